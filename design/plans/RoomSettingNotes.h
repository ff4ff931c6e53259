#pragma once
// What a wall edit does to the rooms' settings, put into words before and
// after: a deletion clears the settings of the rooms beside the deleted
// walls, and a new wall may leave a setting on the smaller part of a room.
#include "design/plans/RoomChoiceLists.h"
#include "design/plans/clsHeimenzuDrawObject.h"

#include <cstdint>
#include <string>
#include <vector>

// A room with a setting (any type but unset), as it stood.
struct SetRoom {
    int16_t Type = -1;
    int16_t TypeID = 0;
    std::string Name;
    double Menseki = 0;
    std::string Detail;
    uint32_t Setting = 0;  // the setting's identity (Shitu::Setting)
};

// The live rooms with a setting, by kind and number (rooms without a number
// in slot order).
std::vector<SetRoom> SetRoomsOf(const clsHeimenzuDrawObject& plan);
// The rooms with a setting beside a selected wall or split line: deleting
// the selection clears them. By kind and number, each once.
std::vector<SetRoom> RoomsBesideSelectedLines(const clsHeimenzuDrawObject& plan);

// "[1] 機械室(1)" for a machine room or shaft, which are numbered within
// their kind on the floor; the name alone for the other kinds, which all
// carry the number 0.
std::string RoomLabel(int16_t type, int16_t typeId, const std::string& name);

// "[1] 機械室(1)" for a machine room or shaft, by its number and name;
// "事務室 (事務所, 400.0㎡)" for a room that has no number (an air-conditioned
// room, an atrium, a courtyard), by its name, its use where that says more
// (the room use, or the kind of the room) and its area.
std::string SetRoomText(const SetRoom& room, const std::vector<ShituYoutoItem>& uses);

// The deletion's question, naming the rooms whose settings go.
std::string DeleteSelectionQuestion(const std::vector<SetRoom>& cleared, const std::vector<ShituYoutoItem>& uses);

// A setting now on a room less than half its former size, or gone, after an
// edit: one sentence each; empty when nothing of the kind happened. Settings
// are followed by their identity, so rooms of one kind never pass for each
// other.
std::string MovedSettingsNote(const std::vector<SetRoom>& before, const std::vector<SetRoom>& after,
                              const std::vector<ShituYoutoItem>& uses);
