#pragma once
// How the comparison table's three grids pass the focus and the current plan
// between them: which cell a grid activates when it gets the focus, which
// moves of the active cell are refused, and what Enter, Up and Down do in
// each grid, the keys as one table of rules. Plain C++: the window asks and
// carries out the answer.
#include <cstdint>

enum class HikakuGrid { None, System, Seinou, Hyouka };
enum class HikakuCommand { None, SystemZu, Bikou, DropList, Activate };

class HikakuFocusRules {
public:
    static constexpr int kDiagramRow = 7, kSeinouRows = 8, kSeinouLastCol = 8;

    explicit HikakuFocusRules(int planBits) : planBits_(planBits), current_(planBits != 0 ? 1 : 0) {}

    // The plan of the column last entered; the commands follow its bit.
    int CurrentPlan() const { return current_; }
    bool CommandsEnabled() const { return current_ >= 1 && current_ <= 3 && (planBits_ >> (current_ - 1) & 1); }

    // A cell to activate: col 0 when none.
    struct Cell {
        int col = 0, row = 0;
    };
    // The grid got the focus with its active cell at (col, row).
    Cell GotFocus(HikakuGrid grid, int col, int row);
    // The active cell would move to (newCol, newRow): false when refused.
    bool LeaveCell(HikakuGrid grid, int newCol, int newRow);

    enum Key : int { Enter = 13, Up = 38, Down = 40 };
    struct KeyState {
        int col = 0, row = 0;  // the active cell
        bool editMode = false, locked = false, alt = false;
    };
    // What a key does: whether the grid takes it no further, the command to
    // run, and the grid and cell the focus goes to (command Activate: the
    // cell to activate in the same grid).
    struct KeyAction {
        bool consume = false;
        HikakuCommand command = HikakuCommand::None;
        HikakuGrid focus = HikakuGrid::None;
        Cell cell;
    };
    KeyAction KeyDown(HikakuGrid grid, int key, const KeyState& state) const;

private:
    int planBits_;
    int current_;
};
