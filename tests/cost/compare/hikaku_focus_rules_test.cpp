// The comparison table's focus and key rules, one case per rule, with plans
// 1 and 3 (plan 2 disables the commands).
#include "cost/compare/HikakuFocusRules.h"

#include <gtest/gtest.h>

namespace {

using Rules = HikakuFocusRules;
using G = HikakuGrid;
using C = HikakuCommand;

// Each case sets the current plan through GotFocus, sends one key with KeyDown and compares all
// five parts of the returned action.
TEST(HikakuFocusRules, EveryKeyOfEveryGridFromItsActiveCell)
{
    // In the G::Seinou grid plan p has its entry in column 2p+1 and its rating in column 2p+2; in
    // the other two grids the column is the plan number. So Down from the diagram of plan 3 lands
    // in column 7, and Up from column 4 lands in column 1.
    const struct Case {
        const char* name;
        G grid;
        int key, col, row;
        bool editMode, locked, alt;
        bool consume;
        C command;
        // G::None means that the focus stays in the grid that got the key.
        G focus;
        // With focus G::None a nonzero cell is a step inside the same grid, as from 4,3 to 5,3;
        // 0,0 means no move.
        int toCol, toRow;
    } cases[] = {
        {"diagram Enter opens the diagram dialog", G::System, Rules::Enter, 3, 7, false, false, false, true, C::SystemZu, G::None, 0, 0},
        {"diagram Enter on plan 2 does nothing", G::System, Rules::Enter, 2, 7, false, false, false, false, C::None, G::None, 0, 0},
        {"diagram Down enters the plan's first entry", G::System, Rules::Down, 3, 7, false, false, false, false, C::None, G::Seinou, 7, 1},
        {"Enter on a locked cell steps right", G::Seinou, Rules::Enter, 4, 3, false, true, false, true, C::Activate, G::None, 5, 3},
        {"Enter on a locked heading row steps right", G::Seinou, Rules::Enter, 1, 2, false, true, false, true, C::Activate, G::None, 2, 2},
        {"Enter on the last locked rating stays", G::Seinou, Rules::Enter, 8, 5, false, true, false, true, C::None, G::None, 0, 0},
        {"Enter on a list cell drops its list", G::Seinou, Rules::Enter, 3, 2, false, false, false, true, C::DropList, G::None, 0, 0},
        {"Enter while editing takes its course", G::Seinou, Rules::Enter, 3, 2, true, false, false, false, C::None, G::None, 0, 0},
        {"Up from an entry's first row", G::Seinou, Rules::Up, 7, 1, false, false, false, false, C::None, G::System, 3, 7},
        {"Up from a rating's first row", G::Seinou, Rules::Up, 4, 1, false, false, false, false, C::None, G::System, 1, 7},
        {"Up from a heading goes to plan 1", G::Seinou, Rules::Up, 1, 1, false, false, false, false, C::None, G::System, 1, 7},
        {"Up from a sub-heading goes to plan 1", G::Seinou, Rules::Up, 2, 1, false, false, false, false, C::None, G::System, 1, 7},
        {"Up while editing stays", G::Seinou, Rules::Up, 3, 1, true, false, false, false, C::None, G::None, 0, 0},
        {"Up below the first row stays", G::Seinou, Rules::Up, 3, 2, false, false, false, false, C::None, G::None, 0, 0},
        {"Down from the last row to the figures", G::Seinou, Rules::Down, 6, 8, false, false, false, false, C::None, G::Hyouka, 2, 1},
        {"Alt+Down opens the list instead", G::Seinou, Rules::Down, 5, 8, false, false, true, false, C::None, G::None, 0, 0},
        {"Down from a sub-heading stays", G::Seinou, Rules::Down, 2, 8, false, false, false, false, C::None, G::None, 0, 0},
        {"Enter on the first figure opens the remarks", G::Hyouka, Rules::Enter, 3, 1, false, true, false, true, C::Bikou, G::None, 0, 0},
        {"Enter below the first figure", G::Hyouka, Rules::Enter, 3, 5, false, false, false, false, C::None, G::None, 0, 0},
        {"Up from the first figure", G::Hyouka, Rules::Up, 2, 1, false, false, false, false, C::None, G::Seinou, 5, 8},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps the current plan of one case out of the next. Bit p-1
        // of the mask stands for plan p, so 0b101 leaves out plan 2.
        Rules rules(0b101);
        rules.GotFocus(c.grid, c.col, c.row);  // the current plan follows the column
        const Rules::KeyAction got = rules.KeyDown(c.grid, c.key, {c.col, c.row, c.editMode, c.locked, c.alt});
        EXPECT_EQ(got.consume, c.consume) << c.name;
        EXPECT_EQ(got.command, c.command) << c.name;
        EXPECT_EQ(got.focus, c.focus) << c.name;
        EXPECT_EQ(got.cell.col, c.toCol) << c.name;
        EXPECT_EQ(got.cell.row, c.toRow) << c.name;
    }
}

// One Rules object runs through nearly all the steps, so each expectation depends on the calls
// before it and their order matters.
TEST(HikakuFocusRules, EnteringAColumnSetsTheCurrentPlanAndTheCommands)
{
    Rules r(0b101);
    EXPECT_EQ(r.CurrentPlan(), 1);
    EXPECT_TRUE(r.CommandsEnabled());

    // The systems grid: rows 1 to 6 are refused; getting the focus goes to row 7.
    EXPECT_FALSE(r.LeaveCell(G::System, 2, 3));
    // A refused move must leave the current plan alone, though column 2 would have chosen plan 2.
    EXPECT_EQ(r.CurrentPlan(), 1);
    // LeaveCell is given the cell being entered, not the one being left. Plan 2 becomes current
    // although its bit is clear, and that turns the commands off.
    EXPECT_TRUE(r.LeaveCell(G::System, 2, 7));
    EXPECT_FALSE(r.CommandsEnabled());
    const Rules::Cell moved = r.GotFocus(G::System, 3, 2);
    EXPECT_EQ(moved.col, 3);
    EXPECT_EQ(moved.row, 7);
    EXPECT_TRUE(r.CommandsEnabled());
    // Column 0 says that no correction is needed, as the focus is already on row 7.
    EXPECT_EQ(r.GotFocus(G::System, 3, 7).col, 0);

    // The comparison grid: columns 1 and 2 keep the plan; 5 and 6 are plan 2;
    // the hidden column and negative moves are refused.
    EXPECT_TRUE(r.LeaveCell(G::Seinou, 6, 1));
    EXPECT_EQ(r.CurrentPlan(), 2);
    EXPECT_TRUE(r.LeaveCell(G::Seinou, 1, 1));
    EXPECT_TRUE(r.LeaveCell(G::Seinou, 2, 4));
    // Plan 2 was set by column 6 and outlasts the moves into both heading columns.
    EXPECT_EQ(r.CurrentPlan(), 2);
    EXPECT_TRUE(r.LeaveCell(G::Seinou, 7, 4));
    EXPECT_EQ(r.CurrentPlan(), 3);
    EXPECT_FALSE(r.LeaveCell(G::Seinou, 9, 4));
    EXPECT_EQ(r.CurrentPlan(), 3);
    EXPECT_FALSE(r.LeaveCell(G::Seinou, -1, 4));
    // Column 1 is valid here, so the negative row alone causes the refusal.
    EXPECT_FALSE(r.LeaveCell(G::Hyouka, 1, -1));

    // The figures grid follows its column.
    r.GotFocus(G::Hyouka, 2, 5);
    // Column 2 is plan 2 in this grid, whereas in G::Seinou it is a sub-heading that keeps the
    // plan.
    EXPECT_FALSE(r.CommandsEnabled());
    EXPECT_TRUE(r.LeaveCell(G::Hyouka, 1, 5));
    EXPECT_TRUE(r.CommandsEnabled());

    // With no plan in the mask there is no current plan, shown as 0, and the commands are off from
    // the start.
    EXPECT_EQ(Rules(0).CurrentPlan(), 0);
    EXPECT_FALSE(Rules(0).CommandsEnabled());
}

}  // namespace
