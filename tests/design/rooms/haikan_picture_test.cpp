// The connection picture as coordinates: floor labels, the heat-source
// column, the floor lines and the piping of the shared project.
#include "core/records/SystemRecords.h"
#include "design/rooms/HaikanPicture.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Op = HaikanDrawOp;

class HaikanPictureTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().SmallProject();  // piping systems 1 (all but one) and 2 (the 1F outdoor-air unit)
    }
    void Position(int id2, int floorId)
    {
        NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
        for (NetugenSource& s : r.Source) {
            s.Secchi.SecchiIchiID1.SetInt(id2 == 0 ? 0 : 1);
            s.Secchi.SecchiIchiID2.SetInt(id2);
            s.Secchi.SecchiFloorID.SetInt(floorId);
        }
        Build().NetugenSystem(1, SystemRecords::NetugenMain, r);
    }
    HaikanPicture Compose(int top, int shown)
    {
        if (m.RowCount() == 0) {
            EXPECT_TRUE(m.Load());
            m.BuildGrid();
        }
        return ComposeHaikanPicture(m, g, top, shown);
    }
    static std::vector<Op> Where(const HaikanPicture& p, const std::function<bool(const Op&)>& keep)
    {
        std::vector<Op> out;
        for (const Op& o : p.Ops)
            if (keep(o)) out.push_back(o);
        return out;
    }
    static bool Magenta(const Op& o) { return o.Color == HaikanColor::Magenta; }

    HaikanKeitouModel m;
    HaikanPictureGeometry g;  // 18 px rows, columns 0-99 and 99-241, box 25-74
};

TEST_F(HaikanPictureTest, HeatSourceOnTheRoofPipesDownFromTheRightEdge)
{
    const HaikanPicture p = Compose(1, 40);
    EXPECT_EQ(p.Height, 1 + 18 * 10);
    // Roof label one row, B1F two rows from 18.
    EXPECT_EQ(p.Labels[0].Top, 0);
    EXPECT_EQ(p.Labels[0].Height, 19);
    EXPECT_EQ(p.Labels[1].Top, 18);
    EXPECT_EQ(p.Labels[1].Height, 37);
    const float dx = (241.0f - 99.0f) / 3;
    // Links leave the box row (y -1 to 17) at even heights; x from the right edge inward.
    const auto links = Where(p, [](const Op& o) { return Magenta(o) && o.X2 == 74; });
    ASSERT_EQ(links.size(), 2u);
    EXPECT_FLOAT_EQ(links[0].X1, 241 - dx);
    EXPECT_FLOAT_EQ(links[0].Y1, -1 + 18.0f / 3);
    EXPECT_FLOAT_EQ(links[1].X1, 241 - 2 * dx);
    EXPECT_FLOAT_EQ(links[1].Y1, -1 + 36.0f / 3);
    // The heat source's box sits in the roof's row, white band above the grey column.
    const auto boxes = Where(p, [](const Op& o) { return o.Color == HaikanColor::Purple; });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(boxes[0].Y1, 0);
    EXPECT_FLOAT_EQ(boxes[0].Y2, 17);
    // Each of the nine systems has a branch from the right edge at its row's middle.
    const auto branches = Where(p, [](const Op& o) { return Magenta(o) && o.X1 == 241; });
    ASSERT_EQ(branches.size(), 9u);
    EXPECT_FLOAT_EQ(branches[0].Y1, 18 + 9);
    const auto gaps = Where(p, [](const Op& o) { return o.Width == 5; });
    ASSERT_EQ(gaps.size(), 9u);
    EXPECT_FLOAT_EQ(gaps[0].X2, branches[0].X2 + 4);
}

TEST_F(HaikanPictureTest, HeatSourceFloorBelowTheViewLeavesAGreyColumn)
{
    Position(1, 3);  // 3～5F, grid rows 9 and 10
    const HaikanPicture p = Compose(1, 4);
    EXPECT_EQ(p.Height, 73);
    EXPECT_FALSE(p.Labels[4].Shown);
    EXPECT_TRUE(Where(p, [](const Op& o) { return o.Color == HaikanColor::Purple; }).empty());
    EXPECT_TRUE(Where(p, [](const Op& o) { return o.Color == HaikanColor::Background && o.kind == Op::Fill; }).empty());
    EXPECT_TRUE(Where(p, [](const Op& o) { return Magenta(o) && o.X2 == 74; }).empty());
    // Risers run to the bottom edge: one per connected row of the whole grid.
    const auto risers = Where(p, [](const Op& o) { return Magenta(o) && o.X1 == o.X2; });
    ASSERT_EQ(risers.size(), 9u);
    for (const Op& o : risers) EXPECT_FLOAT_EQ(o.Y2, 73);
    // Rows scrolled out draw a riser from the edge but no branch.
    EXPECT_EQ(Where(p, [](const Op& o) { return Magenta(o) && o.X1 == 241; }).size(), 3u);
}

TEST_F(HaikanPictureTest, HeatSourceOnEachFloorBoxesEveryConnectableRow)
{
    Position(2, 0);
    const HaikanPicture p = Compose(1, 40);
    EXPECT_EQ(Where(p, [](const Op& o) { return o.Color == HaikanColor::Purple; }).size(), 9u);
    const auto lines = Where(p, [](const Op& o) { return Magenta(o); });
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_FLOAT_EQ(lines[0].X1, 241);
    EXPECT_FLOAT_EQ(lines[0].X2, 75);
    EXPECT_FLOAT_EQ(lines[0].Y1, 18 + 9);
}

TEST_F(HaikanPictureTest, NoPositionDrawsOnlyFloorLinesAndTheColumnBorder)
{
    Position(0, 0);
    const HaikanPicture p = Compose(1, 40);
    ASSERT_EQ(p.Ops.size(), 5u);  // four floor lines (not the top floor's) and the border
    for (const Op& o : p.Ops) EXPECT_EQ(o.Color, HaikanColor::Black);
    EXPECT_FLOAT_EQ(p.Ops[0].Y1, 17);
    EXPECT_FLOAT_EQ(p.Ops[4].X1, 99);
}

TEST_F(HaikanPictureTest, BranchesStayLevelWithTheirRowsWhenScrolled)
{
    const HaikanPicture p = Compose(4, 5);  // rows 4 to 8 shown
    EXPECT_EQ(p.Height, 91);
    EXPECT_FALSE(p.Labels[1].Shown);
    EXPECT_EQ(p.Labels[2].Top, 0);
    EXPECT_EQ(p.Labels[3].Top, 54);
    EXPECT_EQ(p.Labels[3].Height, 37);
    const auto branches = Where(p, [](const Op& o) { return Magenta(o) && o.X1 == 241; });
    ASSERT_EQ(branches.size(), 5u);
    for (size_t j = 0; j < 5; ++j) EXPECT_FLOAT_EQ(branches[j].Y1, 18.0f * static_cast<float>(j) + 9);
}

}  // namespace
