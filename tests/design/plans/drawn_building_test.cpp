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

}  // namespace
