#include "cost/compare/HikakuFocusRules.h"

#include <algorithm>

namespace {

// The plan of a comparison-grid column; columns 1 and 2 belong to none.
int SeinouPlan(int col)
{
    return (col - 1) / 2;
}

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
    KeyAction a;
    switch (grid) {
    case HikakuGrid::System:
        if (key == Enter && s.row == kDiagramRow && CommandsEnabled()) {
            a.consume = true;
            a.command = HikakuCommand::SystemZu;
        } else if (key == Down && s.row == kDiagramRow) {
            a.focus = HikakuGrid::Seinou;
            a.cell = {2 * s.col + 1, 1};
        }
        break;
    case HikakuGrid::Seinou:
        if (key == Enter && s.col >= 1 && s.col <= kSeinouLastCol) {
            if (s.locked) {
                // The last plan's rating stays put: right of it lies the hidden column.
                a.consume = true;
                if (s.col < kSeinouLastCol) {
                    a.command = HikakuCommand::Activate;
                    a.cell = {s.col + 1, s.row};
                }
            } else if (!s.editMode) {
                a.consume = true;
                a.command = HikakuCommand::DropList;
            }
        } else if (key == Up && s.row == 1 && !s.editMode) {
            a.focus = HikakuGrid::System;
            a.cell = {std::max(1, SeinouPlan(s.col)), kDiagramRow};
        } else if (key == Down && !s.alt && s.row == kSeinouRows && s.col >= 3 && !s.editMode) {
            a.focus = HikakuGrid::Hyouka;
            a.cell = {SeinouPlan(s.col), 1};
        }
        break;
    case HikakuGrid::Hyouka:
        if (key == Enter && s.row == 1) {
            a.consume = true;
            a.command = HikakuCommand::Bikou;
        } else if (key == Up && s.row == 1) {
            a.focus = HikakuGrid::Seinou;
            a.cell = {2 * s.col + 1, kSeinouRows};
        }
        break;
    default:
        break;
    }
    return a;
}
