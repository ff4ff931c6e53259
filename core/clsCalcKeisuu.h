#pragma once
// One project's calculation coefficients (groups 0 to 6, items 1 to 30):
// values from the project's "CALCKEIS.WK$", display formats and limits from
// the master table CalcKeisuu. Creating an instance loads both; every window
// and engine keeps its own instance.
#include "base/VrkError.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A coefficient of the project's copy a run cannot use: the run stops
// whole, never goes on without what needed it.
class UnusableCoefficientError : public VrkError {
public:
    using VrkError::VrkError;
};

class clsCalcKeisuu {
public:
    static constexpr int GroupCount = 7;
    static constexpr int ItemCount = 30;
    static constexpr int FieldWidth = 9;

    // Loads; errors of the master or the work file reach the caller.
    clsCalcKeisuu();

    // An ID outside groups 0 to 6 or items 1 to 30 raises VrkError, and so
    // does a value the project's file holds blank, as no number or outside
    // the master's limits: named by the run window that edits it, never
    // taken as 0 or as another number.
    double GetValue(int id) const;
    // Whether the project's file holds the coefficient blank, as no number
    // or outside its limits (until the value is set again).
    bool IsUnusable(int id) const;
    // What GetValue says of such a value.
    std::string UnusableText(int id) const;
    // The stored text of such a value, as the file holds it.
    std::string StoredText(int id) const;
    // ClampText of the value's general text.
    std::string GetText(int id) const;
    std::string GetMinText(int id) const;
    std::string GetMaxText(int id) const;
    std::string GetFormat(int id) const;
    // The number read from the text, held within the limits and formatted.
    std::string ClampText(int id, std::string_view text) const;
    // Whether the number read from the text lies within the limits, so that
    // ClampText keeps it.
    bool WithinLimits(int id, std::string_view text) const;
    // The number read from the text (no clamping).
    void SetText(int id, std::string_view text);
    void SetValue(int id, double value);

    // Writes groups 0 to 6 to "CALCKEIS.WK$"; True when a stored text changed.
    // A value whose formatted text does not fit its 9-byte field is refused
    // with a VrkError naming it, before anything is written.
    bool Save();
    // Clears the table, reads the master, then reads the project file or
    // creates it from the master values. A file that is not whole (a folder
    // or FIFO in its place, cut inside a record, a field that is no number)
    // raises VrkError naming it and the step that makes it again.
    void Load();

    // The project file's path when it is not whole by that rule; "" for a
    // whole file or none (made from the master values when first read).
    static std::string NotWholeFile();
    static std::string NotWholeFileText(const std::string& path);
    // Whether record n (from 1) of the file, its bytes as they stand (a
    // short one reads blank to its length), is one the file holds by that
    // rule: one of its groups, each field blank or a number. For the open,
    // which judges each record as the project file's section passes.
    static bool IsWholeRecord(int32_t n, std::string_view record);

private:
    struct CalcKeisuuItem {
        double Value = 0;
        std::string Format;
        double MinValue = 0;
        double MaxValue = 0;
        bool Unusable = false;  // stored blank, as no number or outside the limits
        std::string Stored;     // its field as the file holds it
    };

    void LoadMaster();
    static int GetGroup(int id);
    static int GetItem(int id);
    const CalcKeisuuItem& Item(int id) const;
    CalcKeisuuItem& Item(int id);
    // The field text of an entry: its value formatted, in Shift-JIS bytes.
    std::string FieldBytes(int id) const;

    std::array<std::array<CalcKeisuuItem, ItemCount>, GroupCount> table_;
};
