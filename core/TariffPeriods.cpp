/*
 * Turns a supplier's first and last months into a period for each calendar month, and keeps the
 * two rows of month boxes complementary while they are edited. Month reads a box's text, with 0
 * standing for empty, and SetTakiKikan works out the rest of the year for the other row.
 * LeavePeriodBox does the whole update when a box is left; TypePeriodBox and SettlePeriodBox split
 * it between typing and leaving, sharing FollowRow. The state is the caller's PeriodBoxes, whose
 * wholeYear flag is kept in step with the texts.
 */
#include "core/TariffPeriods.h"

#include "base/NumberText.h"
#include "base/VrkError.h"

double TariffNumber(std::string_view text)
{
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != ',') digits += c;
    return Val(digits);
}

bool IsWholeYear(int first, int last)
{
    return (first == 1 && last == 12) || first == last + 1;
}

std::array<int, 12> MonthPeriods(double first, double last, const std::string& what)
{
    std::array<int, 12> period{};
    if (first == 0) return period;
    int i = CInt(first) - 1;
    // Guards the index into period; the range is checked after CInt has converted the month.
    if (i < 0 || i > 11) throw VrkError(std::string(RuntimeError::OutOfRange) + "\n" + what + ": " + NumberText(first));
    for (int n = 0; n < 12; ++n) {
        // Marked before the end test, so the last month is included. 11 to 2 marks indexes 10, 11,
        // 0 and 1, then stops as 1 equals last - 1.
        period[std::size_t(i)] = 1;
        if (i == last - 1) break;
        i = i == 11 ? 0 : i + 1;
    }
    return period;
}

std::array<int, 12> DenkiSeasons(const DenkiGaisyaRecord& supplier)
{
    return MonthPeriods(supplier.Kikan21.Value(), supplier.Kikan22.Value(), "ENERGYRY.WK$ レコード 1 Kikan21");
}

std::array<int, 12> GasPeriods(const GasGaisyaRecord& supplier)
{
    return MonthPeriods(supplier.Kikan21.Value(), supplier.Kikan22.Value(), "ENERGYRY.WK$ レコード 12 Kikan21");
}

namespace {
int Month(std::string_view text)
{
    return int(TariffNumber(text));
}
}  // namespace

std::array<std::string, 2> SetTakiKikan(std::string_view first, std::string_view last)
{
    const int s = Month(first), e = Month(last);
    if (s == 0) return {"1", "12"};
    if ((s <= e && e - s + 1 == 12) || (s > e && e + 12 - s + 1 == 12)) return {"", ""};
    // Both ends wrap around the year: 7 to 12 gives 1 to 6, and 1 to 6 gives 7 to 12.
    const int start = e + 1 > 12 ? 1 : e + 1;
    const int end = s - 1 < 1 ? 12 : s - 1;
    return {std::to_string(start), std::to_string(end)};
}

PeriodBoxLeave LeavePeriodBox(PeriodBoxes& boxes, int k, const std::string& atFocus)
{
    if (k < 0 || k > 3) throw VrkError(RuntimeError::OutOfRange);
    auto& t = boxes.text;
    const bool before = boxes.wholeYear;
    const int v = Month(t[size_t(k)]);
    if (v != 0) {
        if (IsWholeYear(Month(t[0]), Month(t[1]))) {
            boxes.wholeYear = true;
            t[2].clear(), t[3].clear();
        } else if (k >= 2) {
            const auto other = SetTakiKikan(t[2], t[3]);
            t[0] = other[0], t[1] = other[1];
        } else {
            const auto other = SetTakiKikan(t[0], t[1]);
            t[2] = other[0], t[3] = other[1];
        }
        // Written after the branches, which may have cleared this very box; "07" becomes "7".
        t[size_t(k)] = std::to_string(v);
    } else if (k >= 2 && !boxes.wholeYear) {
        boxes.wholeYear = true;
        t[0] = " 1", t[1] = "12";
        t[2].clear(), t[3].clear();
    } else {
        // Also reached by an emptied second-period box when the year was already whole.
        t[size_t(k)] = atFocus;
    }
    // Box 2 alone decides the flag in the end, whatever the branches set.
    boxes.wholeYear = Month(t[2]) == 0;
    PeriodBoxLeave result;
    result.modeChanged = boxes.wholeYear != before;
    // Typing 4 to 9 over a whole year fills the second row with 10 to 3 and moves the focus there.
    result.focusSecond = result.modeChanged && k == 1 && !boxes.wholeYear;
    return result;
}

namespace {

// The other row from row r's months; an empty box of row r counts as `as`
// where it is box k. Nothing changes where row r is not whole yet.
void FollowRow(PeriodBoxes& boxes, int k, const std::string& as)
{
    auto& t = boxes.text;
    const int r = k / 2;
    const auto month = [&](int i) {
        // Only the box being edited falls back to its old month; its text stays empty.
        const int v = Month(t[size_t(i)]);
        return v == 0 && i == k ? Month(as) : v;
    };
    const int a = month(2 * r), b = month(2 * r + 1);
    if (a == 0 || b == 0 || a > 12 || b > 12) return;
    if (IsWholeYear(a, b)) {
        boxes.wholeYear = true;
        if (r == 0) {
            t[2].clear(), t[3].clear();
        } else {
            // The second row keeps its texts here because it may still be being typed in.
            t[0] = std::to_string(a), t[1] = std::to_string(b);
        }
        return;
    }
    boxes.wholeYear = false;
    const auto other = SetTakiKikan(std::to_string(a), std::to_string(b));
    // Row 0 writes boxes 2 and 3, row 1 writes boxes 0 and 1.
    t[size_t(2 - 2 * r)] = other[0];
    t[size_t(3 - 2 * r)] = other[1];
}

// The second period given up: the first row is the whole year.
void GiveUpSecond(PeriodBoxes& boxes)
{
    boxes.wholeYear = true;
    boxes.text = {" 1", "12", "", ""};
}

}  // namespace

void TypePeriodBox(PeriodBoxes& boxes, int k, const std::string& typed, const std::string& atFocus)
{
    if (k < 0 || k > 3) throw VrkError(RuntimeError::OutOfRange);
    boxes.text[size_t(k)] = typed;
    if (k >= 2 && Month(typed) == 0) {
        // The first row as the emptied box leaves it; the box itself as typed.
        boxes.wholeYear = true;
        boxes.text[0] = " 1", boxes.text[1] = "12";
        // FollowRow is skipped, as it would count the emptied box as atFocus. The row's other box
        // keeps its month, so a new month typed here splits the year again.
        return;
    }
    FollowRow(boxes, k, atFocus);
}

PeriodBoxLeave SettlePeriodBox(PeriodBoxes& boxes, int k, const std::string& atFocus, bool rowLeft)
{
    if (k < 0 || k > 3) throw VrkError(RuntimeError::OutOfRange);
    auto& t = boxes.text;
    const bool before = boxes.wholeYear;
    const int v = Month(t[size_t(k)]);
    if (v != 0) {
        t[size_t(k)] = std::to_string(v);
        FollowRow(boxes, k, atFocus);
    } else if (k < 2) {
        t[size_t(k)] = atFocus;
        FollowRow(boxes, k, atFocus);
    } else if (rowLeft) {
        // While the focus stays in the row nothing changes, leaving the user free to fill it.
        GiveUpSecond(boxes);
    }
    // The second row left holding the whole year: its period given up, its months in the first row.
    if (rowLeft && k >= 2 && boxes.wholeYear) t[2].clear(), t[3].clear();
    PeriodBoxLeave result;
    // TypePeriodBox may already have switched the flag, so this reports only a change made by this
    // call.
    result.modeChanged = boxes.wholeYear != before;
    return result;
}
