#pragma once
// One cell of the system windows' grids as plain data: the window shows it
// in its grid cell and hands the engineer's edits back to the model.
#include <cstdint>
#include <string>
#include <vector>

struct SenteiCell {
    enum Kind { Combo, Static, Edit };
    Kind kind = Combo;
    std::vector<std::string> entries;  // combo items, codes from byte 51 (MakeComboEntry)
    int selection = -1;                // -1: none, text empty
    bool locked = true;
    std::string text;                  // static/edit text; a list cell's stored value its list lacks, shown with none chosen
    uint32_t background = 0;           // 0: the grid's default for the lock state

    std::string Text() const;          // the selected entry or the cell text
    bool operator==(const SenteiCell&) const = default;
};

inline constexpr uint32_t kSenteiPositionBack = 0xFBFBFB;  // RGB(251, 251, 251)
inline constexpr uint32_t kSenteiLockedBack = 0xFFFFE1;    // RGB(255, 255, 225)
