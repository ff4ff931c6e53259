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
    if (i < 0 || i > 11) throw VrkError(std::string(RuntimeError::OutOfRange) + "\n" + what + ": " + NumberText(first));
    for (int n = 0; n < 12; ++n) {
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
        t[size_t(k)] = std::to_string(v);
    } else if (k >= 2 && !boxes.wholeYear) {
        boxes.wholeYear = true;
        t[0] = " 1", t[1] = "12";
        t[2].clear(), t[3].clear();
    } else {
        t[size_t(k)] = atFocus;
    }
    boxes.wholeYear = Month(t[2]) == 0;
    PeriodBoxLeave result;
    result.modeChanged = boxes.wholeYear != before;
    result.focusSecond = result.modeChanged && k == 1 && !boxes.wholeYear;
    return result;
}
