#pragma once
// The lists an air-conditioned room's settings are chosen from wherever they
// are edited (the room dialog, the room review): the project's room uses
// with their operating hours, and the master's holiday patterns. Also the
// rule an operating-hour cell follows once edited.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ShituYoutoItem {
    int16_t ID = 0;
    std::string Name;     // the name field, trailing blanks removed
    int16_t Hours[2]{};   // operating hours, start and end
};

// A room keeps its use's ID in two characters.
inline constexpr int16_t kLastRoomUseID = 99;

// Records 1 to 100 of "SHITUYOU.WK$" up to the first ID 0; a use whose ID
// a room cannot hold is not offered. A missing file gives no uses.
std::vector<ShituYoutoItem> ReadShituYoutoItems();

struct KyuujituItem {
    int16_t ID = 0;
    std::string Name;
};

// Every row of the master's "Kyuujitu" in table order. Raises the master's
// error when it cannot be opened.
std::vector<KyuujituItem> ReadKyuujituItems();

// An hour as typed, once the cell is left: 0 to 24, "0" for no number.
std::string NormaliseHour(std::string_view text);
