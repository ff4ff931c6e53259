// Whether a storey drawn above a room covers its place: most of the room's
// area (half or more) under the rooms of the storey above, however the
// outlines are shaped; the room then gives up the roof it was drawn with
// before that storey stood there. Areas worked out by hand below.
#include "core/records/HeimenzuRecords.h"
#include "design/plans/DrawnBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outline = std::vector<PlanPoint>;

DrawnRoom Room(int slot, int16_t type, Outline outline, bool roof = false)
{
    DrawnRoom r = MakeDrawnRoom(slot, slot + 1, "室", type, KuucyouShituCommon{}, std::move(outline));
    r.Ticks.Roof = roof;
    return r;
}

Outline Rect(int x0, int y0, int x1, int y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

TEST(DrawnBuilding, AStoreyAboveTakesTheRoofOfTheRoomsWhosePlaceItMostlyCovers)
{
    // 1F: a 10 m square office, and an L: the square less its top-right 5 m quarter (75 m²).
    const Outline square = Rect(0, 0, 10000, 10000);
    const Outline ell{{0, 0}, {5000, 0}, {5000, 5000}, {10000, 5000}, {10000, 10000}, {0, 10000}};
    const struct {
        const char* name;
        Outline room;
        std::vector<DrawnRoom> above;  // the rooms of 2F
        bool covered;
    } cases[] = {
        {"the right half, 50 m² of 100", square, {Room(0, 0, Rect(5000, 0, 10000, 10000))}, true},
        {"40 m² of 100", square, {Room(0, 0, Rect(6000, 0, 10000, 10000))}, false},
        {"two rooms of 30 m², 60 of 100", square,
         {Room(0, 0, Rect(0, 0, 3000, 10000)), Room(1, 1, Rect(7000, 0, 10000, 10000))}, true},
        {"a triangle over the diagonal, 50 m² of 100", square, {Room(0, 0, {{0, 0}, {10000, 0}, {0, 10000}})}, true},
        {"a triangle of 12.5 m² over a corner", square, {Room(0, 0, {{0, 0}, {5000, 0}, {0, 5000}})}, false},
        {"a courtyard over all of it", square, {Room(0, 4, square)}, false},
        {"the L's missing quarter, 0 of 75", ell, {Room(0, 0, Rect(5000, 0, 10000, 5000))}, false},
        {"the L's lower half, 50 of 75", ell, {Room(0, 0, Rect(0, 5000, 10000, 10000))}, true},
        {"the L's left half, 50 of 75", ell, {Room(0, 0, Rect(0, 0, 5000, 10000))}, true},
        {"37.5 of the L's 75, half", ell, {Room(0, 0, Rect(0, 5000, 7500, 10000))}, true},
        {"the L's top-left quarter, 25 of 75", ell, {Room(0, 0, Rect(0, 0, 5000, 5000))}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn with the roof while 2F did not stand there; 2F now does.
        const DrawnRow office{1, 1, 1, {Room(0, 0, c.room, true)}};
        const DrawnBuilding before{office};
        const DrawnBuilding after{office, DrawnRow{2, 2, 2, c.above}};
        // 1F's rooms (2F's own ticks are not asked here).
        std::vector<DrawnTickChange> changes;
        for (const DrawnTickChange& t : FollowDrawnTicks(before, after))
            if (t.FloorID == 1) changes.push_back(t);
        if (!c.covered) {
            EXPECT_TRUE(changes.empty());
            continue;
        }
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].FloorID, 1);
        EXPECT_TRUE(changes[0].Now.Roof);
        EXPECT_FALSE(changes[0].Wanted.Roof);
        EXPECT_EQ(changes[0].Above, 2);
    }
}

// After a change each room's roof (slab, pilotis) is the one its own
// outline calls for, half or more covered counting as covered; a room that
// only stood at its place gives nothing. A tick drawn on the room itself
// against that stays while the room stays partly covered on the same side
// of half, and goes once it is wholly open or wholly covered. A 12 × 20 m
// room on storey 2, the storey above (or, for a pilotis, below) 20 m deep
// from the room's west wall; fractions worked out by hand.
TEST(DrawnBuilding, ARoomsTicksFollowItsOwnOutlineAndADrawnTickStaysOnlyWhileThatStaysPartlyCovered)
{
    const Outline room = Rect(0, 0, 12000, 20000);  // 240 m²
    const auto ticked = [](const Outline& o, bool roof, bool pilotis = false) {
        DrawnRoom r = Room(0, 0, o, roof);
        r.Ticks.Pilotis = pilotis;
        return r;
    };
    // The room's row, storey 2 (3 for a pilotis), and a row of rooms `widths` mm wide side by side beside it.
    const auto row = [](int16_t storey, DrawnRoom r) { return DrawnRow{1, storey, storey, {std::move(r)}}; };
    const auto storey = [](int16_t at, std::vector<std::pair<int, int>> spans) {
        DrawnRow r{2, at, at, {}};
        for (const auto& [x0, x1] : spans) r.Rooms.push_back(Room(int(r.Rooms.size()), 0, Rect(x0, 0, x1, 20000)));
        return r;
    };
    const auto above = [&](std::vector<std::pair<int, int>> spans) { return storey(3, std::move(spans)); };
    const auto below = [&](int width) { return storey(2, {{0, width}}); };
    const struct {
        const char* name;
        DrawnBuilding before, after;
        bool changed;
        bool roof, pilotis;  // wanted
    } cases[] = {
        {"a new room 30 % under 3F where a 7.2 m room half under 3F stood unroofed",
         {row(2, ticked(Rect(0, 0, 7200, 20000), false)), above({{0, 3600}})},
         {row(2, ticked(room, false)), above({{0, 3600}})}, true, true, false},
        {"roofed by the user 60 % covered, 3F now over 70 %", {row(2, ticked(room, true)), above({{0, 7200}})},
         {row(2, ticked(room, true)), above({{0, 8400}})}, false, true, false},
        {"roofed by the user 60 % covered, 3F now over all of it", {row(2, ticked(room, true)), above({{0, 7200}})},
         {row(2, ticked(room, true)), above({{0, 12000}})}, true, false, false},
        {"left unroofed by the user 40 % covered, 3F gone", {row(2, ticked(room, false)), above({{0, 4800}})},
         {row(2, ticked(room, false))}, true, true, false},
        {"left unroofed by the user 40 % covered, 3F now over 45 %", {row(2, ticked(room, false)), above({{0, 4800}})},
         {row(2, ticked(room, false)), above({{0, 5400}})}, false, false, false},
        {"unroofed 60 % covered, 3F now over 40 %", {row(2, ticked(room, false)), above({{0, 7200}})},
         {row(2, ticked(room, false)), above({{0, 4800}})}, true, true, false},
        {"roofed open to the sky, two rooms of 3F now over 30 % each", {row(2, ticked(room, true))},
         {row(2, ticked(room, true)), above({{0, 3600}, {8400, 12000}})}, true, false, false},
        {"roofed open to the sky, two rooms of 3F now over 20 % each", {row(2, ticked(room, true))},
         {row(2, ticked(room, true)), above({{0, 2400}, {9600, 12000}})}, false, true, false},
        {"a pilotis drawn by the user 60 % over 2F, 2F now under 70 %", {row(3, ticked(room, true, true)), below(7200)},
         {row(3, ticked(room, true, true)), below(8400)}, false, true, true},
        {"a pilotis drawn by the user 60 % over 2F, 2F now under all of it",
         {row(3, ticked(room, true, true)), below(7200)}, {row(3, ticked(room, true, true)), below(12000)}, true, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DrawnTickChange> changes;
        for (const DrawnTickChange& t : FollowDrawnTicks(c.before, c.after))
            if (t.FloorID == 1) changes.push_back(t);
        if (!c.changed) {
            EXPECT_TRUE(changes.empty());
            continue;
        }
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].Wanted.Roof, c.roof);
        EXPECT_EQ(changes[0].Wanted.Pilotis, c.pilotis);
    }
}

}  // namespace
