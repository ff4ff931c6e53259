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
};

// The live rooms with a setting, in slot order.
std::vector<SetRoom> SetRoomsOf(const clsHeimenzuDrawObject& plan);
// The rooms with a setting beside a selected wall or split line: deleting
// the selection clears them. By kind and number, each once.
std::vector<SetRoom> RoomsBesideSelectedLines(const clsHeimenzuDrawObject& plan);

// "[1] 事務室 (会議室)": the number, the name and, where it says more, the
// use (an air-conditioned room's room use, or the kind of the room).
std::string SetRoomText(const SetRoom& room, const std::vector<ShituYoutoItem>& uses);

// The deletion's question, naming the rooms whose settings go.
std::string DeleteSelectionQuestion(const std::vector<SetRoom>& cleared, const std::vector<ShituYoutoItem>& uses);

// A setting now on a room less than half its former size, or gone, after an
// edit: one sentence each; empty when nothing of the kind happened.
std::string MovedSettingsNote(const std::vector<SetRoom>& before, const std::vector<SetRoom>& after,
                              const std::vector<ShituYoutoItem>& uses);
