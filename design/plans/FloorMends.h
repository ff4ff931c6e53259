#pragma once
// What the floor plan stores of a room beyond what is drawn: its area from
// its outline and, for an air-conditioned room, the lengths of its walls
// from the lines around it. A save brings them up to the drawing; where a
// floor's stored rooms hold other values (an earlier release's, or blanks
// the checks refuse), the editor names the rooms and what would change and
// asks before its save changes them: a floor merely looked at is never
// written. Plain C++.
#include "core/records/HeimenzuRecords.h"
#include "design/plans/clsHeimenzuDrawObject.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A room's outline: each edge's ends and the type of the room beyond it
// (-2 none), in the order of its edges.
using RoomOutline = std::vector<std::array<int32_t, 5>>;
RoomOutline OutlineOf(const clsHeimenzuDrawObject& plan, int16_t slot);

// A room whose stored values its outline would change.
struct RoomMend {
    int16_t Slot = -1;
    std::string Words;  // the room and each change, as the question lists it
};

// The rooms of the floor read into `plan` whose stored records (by slot,
// as the file holds them) hold other values than their outlines give.
std::vector<RoomMend> FloorMends(const clsHeimenzuDrawObject& plan, const std::map<int16_t, ShituRecord>& stored);

// The question naming the floor, each room and its change.
std::string FloorMendQuestion(const std::string& floorLabel, const std::vector<RoomMend>& mends);

// A room whose stored values the user chose to keep: its outline as read
// and its record as stored.
struct KeptRoom {
    RoomOutline Outline;
    ShituRecord Stored;
};

// Brings every room's area and every air-conditioned room's wall lengths
// up to its outline; a kept room whose outline is still as read keeps each
// value it stored (a blank one is filled).
void RefreshRoomValues(clsHeimenzuDrawObject& plan, const std::map<int16_t, KeptRoom>& kept = {});
