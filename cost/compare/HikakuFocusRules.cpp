#include "cost/compare/HikakuFocusRules.h"

#include <algorithm>

namespace {

// The plan of a comparison-grid column; columns 1 and 2 belong to none.
int SeinouPlan(int col)
{
    return (col - 1) / 2;
}

using State = HikakuFocusRules::KeyState;
using Action = HikakuFocusRules::KeyAction;
constexpr int kDiagramRow = HikakuFocusRules::kDiagramRow, kLastRow = HikakuFocusRules::kSeinouRows,
              kLastCol = HikakuFocusRules::kSeinouLastCol;

// The key taken no further, with the command to run (Activate: the cell).
Action Consume(HikakuCommand command, HikakuFocusRules::Cell cell = {})
{
    Action a;
    a.consume = true;
    a.command = command;
    a.cell = cell;
    return a;
}

// The focus goes to the grid's cell; the key keeps its course.
Action FocusTo(HikakuGrid grid, int col, int row)
{
    Action a;
    a.focus = grid;
    a.cell = {col, row};
    return a;
}

// One row of the key table: in the grid, the key, when the test on the
// active cell holds, gives the action. The first row that holds counts; a
// key no row takes keeps its normal course.
struct KeyRule {
    HikakuGrid grid;
    int key;
    bool (*applies)(const State& s, bool commandsEnabled);
    Action (*act)(const State& s);
};

const KeyRule kKeyTable[] = {
    // The diagram row: Enter opens the plan's diagram, Down goes to its first entry.
    {HikakuGrid::System, HikakuFocusRules::Enter, [](const State& s, bool on) { return s.row == kDiagramRow && on; },
     [](const State&) { return Consume(HikakuCommand::SystemZu); }},
    {HikakuGrid::System, HikakuFocusRules::Down, [](const State& s, bool) { return s.row == kDiagramRow; },
     [](const State& s) { return FocusTo(HikakuGrid::Seinou, 2 * s.col + 1, 1); }},
    // Enter on a locked cell steps right; the last plan's rating stays, right
    // of it lies the hidden column. On a list cell not being edited it drops the list.
    {HikakuGrid::Seinou, HikakuFocusRules::Enter,
     [](const State& s, bool) { return s.locked && s.col >= 1 && s.col < kLastCol; },
     [](const State& s) { return Consume(HikakuCommand::Activate, {s.col + 1, s.row}); }},
    {HikakuGrid::Seinou, HikakuFocusRules::Enter, [](const State& s, bool) { return s.locked && s.col == kLastCol; },
     [](const State&) { return Consume(HikakuCommand::None); }},
    {HikakuGrid::Seinou, HikakuFocusRules::Enter,
     [](const State& s, bool) { return !s.editMode && s.col >= 1 && s.col <= kLastCol; },
     [](const State&) { return Consume(HikakuCommand::DropList); }},
    // Up from the first row to the plan's diagram (plan 1's from the heading columns).
    {HikakuGrid::Seinou, HikakuFocusRules::Up, [](const State& s, bool) { return s.row == 1 && !s.editMode; },
     [](const State& s) { return FocusTo(HikakuGrid::System, std::max(1, SeinouPlan(s.col)), kDiagramRow); }},
    {HikakuGrid::Seinou, HikakuFocusRules::Down,
     [](const State& s, bool) { return !s.alt && s.row == kLastRow && s.col >= 3 && !s.editMode; },
     [](const State& s) { return FocusTo(HikakuGrid::Hyouka, SeinouPlan(s.col), 1); }},
    // The figures: Enter on the first row opens the remarks, Up goes to the last entry.
    {HikakuGrid::Hyouka, HikakuFocusRules::Enter, [](const State& s, bool) { return s.row == 1; },
     [](const State&) { return Consume(HikakuCommand::Bikou); }},
    {HikakuGrid::Hyouka, HikakuFocusRules::Up, [](const State& s, bool) { return s.row == 1; },
     [](const State& s) { return FocusTo(HikakuGrid::Seinou, 2 * s.col + 1, kLastRow); }},
};

}  // namespace

HikakuFocusRules::Cell HikakuFocusRules::GotFocus(HikakuGrid grid, int col, int row)
{
    switch (grid) {
    case HikakuGrid::System:
        current_ = col;
        if (row != kDiagramRow) return {col, kDiagramRow};
        return {};
    case HikakuGrid::Hyouka:
        current_ = col;
        return {};
    default:
        return {};
    }
}

bool HikakuFocusRules::LeaveCell(HikakuGrid grid, int newCol, int newRow)
{
    if (newCol < 0 || newRow < 0) return false;
    switch (grid) {
    case HikakuGrid::System:
        if (newRow >= 1 && newRow < kDiagramRow) return false;
        current_ = newCol;
        return true;
    case HikakuGrid::Seinou:
        // The hidden path column is no cell to stand on.
        if (newCol > kSeinouLastCol) return false;
        if (newCol >= 3) current_ = SeinouPlan(newCol);
        return true;
    case HikakuGrid::Hyouka:
        current_ = newCol;
        return true;
    default:
        return true;
    }
}

HikakuFocusRules::KeyAction HikakuFocusRules::KeyDown(HikakuGrid grid, int key, const KeyState& s) const
{
    for (const KeyRule& rule : kKeyTable)
        if (rule.grid == grid && rule.key == key && rule.applies(s, CommandsEnabled())) return rule.act(s);
    return {};
}
