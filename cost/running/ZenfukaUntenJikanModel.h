#pragma once
// The full-load hours dialog as plain C++: the monthly cooling and heating
// hours of COSTJYO.WK$ record 1 as grid texts with their totals, the reset
// to the master hours of the building use, and the save of that block only.
#include "platform/KeyCodes.h"

#include <array>
#include <string>

class ZenfukaUntenJikanModel {
public:
    static constexpr int kMonths = 12;
    static constexpr int kTotalRow = 12;
    static constexpr const char* kCaption = "全負荷相当運転時間";
    static constexpr const char* kResetQuestion = "設定をマスターデータの値に戻します。\r\nよろしいですか?";

    // Reads the building use (TATEMONO.WK$) and the hours (COSTJYO.WK$) as
    // stored; a file that cannot be read gives its path & " にアクセスできません。".
    void Load();
    // A cell typed: shown in "0.0", the totals again. Row 0-11, column 0
    // cooling, 1 heating.
    void SetCell(int row, int col, const std::string& text);
    const std::string& Cell(int row, int col) const;
    // The key filter of a cell: digits while the value stays at most 999.9,
    // one ".", Backspace and Escape.
    static bool KeyAccepted(const TextEditState& edit, int key);
    // The master hours of the building use over the months it has rows for.
    // A master that cannot be read raises its error and leaves the grid as it was.
    void ResetToMaster();
    // OK: the texts into the hours block of record 1, nothing else; true when
    // a byte changed, and then the running-cost stage flag is set to "0".
    bool Save();

    std::string youtoName;  // the building use, at most 20 bytes
    int youtoID = 0;

private:
    void Totals();
    std::array<std::array<std::string, 2>, kMonths + 1> cells_;
};
