/*
 * Turns stored values into cell text and ended edits back into values. Show fills a number cell
 * from a record and clears changed; Take and TakeBlank replace the value and set the flag, which
 * the header's write helpers go by. FilterGridKey judges single keys, GridValueWithin the whole
 * text at the end of the edit. The entries and codes of a list run in parallel, so an index into
 * one is valid for the other.
 */
#include "master/base/MasterGridCells.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/NumberKeys.h"
#include "core/TariffPeriods.h"
#include "core/modUtilities.h"
#include "core/modUtilitiesSettings.h"
#include "platform/KeyRefusal.h"

#include <algorithm>

namespace vrkm {

void GridNumber::Show(const dao::Value& stored, const char* format)
{
    // The exact value is kept beside the rounded text: 1.26 under "0.0" shows "1.3", yet ToWrite
    // still returns 1.26. Take differs, holding 1.3.
    value = stored;
    changed = false;
    if (stored.IsNull()) {
        text.clear();
        return;
    }
    double v = 0;
    try {
        v = stored.ToDouble();
    } catch (const dao::Error&) {
        // A text that is no number: shown as stored, kept unless edited.
        text = stored.ToString();
        return;
    }
    text = *format ? FormatNumber(v, format) : NumberText(v);
}

void GridNumber::Take(double v, const char* format)
{
    changed = true;
    text = *format ? FormatNumber(v, format) : NumberText(v);
    // Held with the precision it is shown with ("1,234" is 1234).
    value = dao::Value(*format ? TariffNumber(text) : v);
}

void GridNumber::TakeBlank()
{
    changed = true;
    text.clear();
    value = dao::Value();
}

bool TakeClearedPrice(GridNumber& cell, const std::string& text)
{
    if (!Trim(text).empty()) return false;
    // Without this test, merely passing through a cell whose stored 0 is shown empty would mark it
    // changed and save Null over the 0.
    if (!Trim(cell.text).empty()) cell.TakeBlank();
    return true;
}

dao::Value GridNumber::ToWrite() const
{
    return value.IsNull() ? dao::Value(0.0) : value;
}

void GridEntries::Add(const std::string& name, int code, long nameWidth)
{
    entries.push_back(MakeComboEntry(name, nameWidth, nameWidth + 11, std::to_string(code)));
    codes.push_back(code);
}

long GridChoice::Kept() const
{
    return selected < 0 && code.IsNumber() ? long(code.ToDouble()) : 0;
}

int GridEntries::IndexOf(const dao::Value& code) const
{
    if (!code.IsNumber()) return -1;
    const double c = code.ToDouble();
    // Compared as doubles, so a stored 2.5 matches no entry instead of being cut to 2.
    auto it = std::find_if(codes.begin(), codes.end(), [c](int k) { return k == c; });
    return it == codes.end() ? -1 : int(it - codes.begin());
}

std::string GridEntries::Joined() const
{
    std::string joined;
    for (const std::string& e : entries) joined += (joined.empty() ? "" : "\t") + e;
    return joined;
}

int GridEntryCode(const std::string& entry, long nameWidth)
{
    // With nameWidth 20 the name fills bytes 1 to 20, the blanks 21 to 30, and the code starts at
    // byte 31. The width must be the one given to Add.
    return int(Val(MidB(entry, nameWidth + 11, 10)));
}

void FilterGridKey(const GridNumberRule& rule, const TextEditState& edit, int& key)
{
    // A column shown with grouping commas takes them in their places.
    const bool grouping = std::string_view(rule.format).find(',') != std::string_view::npos;
    // The maximum goes in before the minimum here, the reverse of NumberRangeWord below.
    const std::string word = NumericKeyRefusal(edit, key, grouping ? GroupingTemplate(rule.keyTemplate) : rule.keyTemplate,
                                               rule.maximum, rule.minimum);
    if (!word.empty()) RefuseKey(key, word);
}

bool GridValueWithin(const GridNumberRule& rule, const std::string& text, double& value)
{
    // What is left of a figure whose digits were refused (a lone "-") enters nothing.
    if (!Trim(text).empty() && text.find_first_of("0123456789") == std::string::npos) return false;
    // Written before the range is tested, so the caller may use value only when the result is
    // true.
    value = TariffNumber(text);
    if (value >= rule.minimum && value <= rule.maximum) return true;
    TellInputRefused(NumberRangeWord(rule.minimum, rule.maximum));
    return false;
}

std::string GridName(const std::string& text, long bytes)
{
    // Trimmed first so that leading blanks use up none of the bytes, and again because the cut can
    // end just after a blank inside the name.
    return Trim(CutByteLength(Trim(text), bytes));
}

}  // namespace vrkm
