#include "core/modVrkUtilities.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "base/ByteLength.h"
#include "core/modPrinter.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

#include <cstdlib>
#include <iterator>

int WideCount(int levels)
{
    if (levels > 16383 || levels < -16384) throw VrkError(RuntimeError::Overflow);
    return 2 * levels;
}

std::string LeftWide(std::string_view code, int levels)
{
    int n = WideCount(levels);
    if (n < 0) throw VrkError(RuntimeError::InvalidArgument);
    // Item codes are ASCII digits, so characters and bytes agree.
    return std::string(code.substr(0, static_cast<size_t>(n)));
}

std::string GetSecchiIchiText(int indoorOutdoor, int kind, int floor)
{
    std::string text = indoorOutdoor == 1 ? "屋外" : indoorOutdoor == 2 ? "屋内" : "";
    switch (kind) {
    case 1:
        if (floor == 0) text += " 屋上";
        else {
            text += floor < 0 ? " B" : " ";
            text += std::to_string(std::labs(floor));
            text += 'F';
        }
        break;
    case 2: text += " 各階"; break;
    case 3: text += " 各室"; break;
    default: break;
    }
    return text;
}

namespace {

// The field of BuzaiKikaku a format row's ItemID shows; empty for none.
const char* SpecValueField(int64_t itemId)
{
    static const char* const fields[] = {
        "Kikaku1",  "Kikaku2",       "Kikaku3",  "Kikaku4",  "Kikaku5",
        "Tanka1",   "Tanka2",        "HoonTosouHi", "TekkyoHi", "SyuuzenHi",
        "SecchiMenseki", "EnergySyouhiryou11", "EnergySyouhiryou12", "EnergySyouhiryou13",
        "EnergySyouhiryou21", "EnergySyouhiryou22", "EnergySyouhiryou31", "EnergySyouhiryou32",
        "TeikakuSyuturyoku",
    };
    if (itemId < 1 || itemId > static_cast<int64_t>(std::size(fields))) return "";
    return fields[itemId - 1];
}

bool HasCurrentRecord(const dao::Recordset& rs)
{
    if (rs.Eof() || rs.Bof()) return false;
    try {
        rs.Get("BuzaiIDL");
    } catch (const dao::Error& e) {
        if (e.Number() == dao::errNoCurrentRecord) return false;
        throw;
    }
    return true;
}

}  // namespace

std::string GetBuzaiSpecItemText(dao::Recordset& formatTable, const dao::Recordset& equipment, int16_t line,
                                 const std::string& kindName, const std::string& modelName, SpecTooWide* tooWide)
{
    if (!HasCurrentRecord(equipment)) return {};
    formatTable.SetIndex("MainKey");
    const dao::Value kind = equipment.Get("BuzaiIDL");
    formatTable.Seek("=", {kind, dao::Value(static_cast<int>(line))});
    if (formatTable.NoMatch()) return {};

    // The line's format as the editor stores it: an empty header or format is
    // one, a Null is not; the footer may be Null (nothing).
    const std::string where =
        MasterRow("BuzaiShiyou", "BuzaiIDL " + kind.ToString() + ", ShiyouID " + std::to_string(line), kindName);
    const char* field = SpecValueField(MasterWhole(formatTable, "ItemID", where, 0, 32767));
    const std::string header = MasterText(formatTable, "Header", where, MasterBlank::Fails);
    const std::string pattern = MasterText(formatTable, "Format", where, MasterBlank::Fails);
    const std::string footer = MasterText(formatTable, "Futter", where, MasterBlank::IsEmpty);
    const int spaces = MasterWhole(formatTable, "Space", where, 0, 32767);
    // The value shown, read as the runs read it: only an empty indoor price
    // and an empty transport input count as 0; a specification figure (a
    // capacity, a size, a flow) is above 0, since no model has one of 0.
    const bool blankIsZero = std::string(field) == "Tanka2" || std::string(field) == "EnergySyouhiryou13";
    const std::string model =
        MasterRow("BuzaiKikaku", "BuzaiIDL " + kind.ToString() + ", KikakuID " + equipment.Get("KikakuID").ToString(),
                  modelName.empty() ? kindName : modelName);
    const double value =
        *field ? MasterNumber(equipment, field, model, blankIsZero ? MasterBlank::IsZero : MasterBlank::Fails) : 0.0;
    if (std::string(field).rfind("Kikaku", 0) == 0 && !(value > 0))
        FailMasterValue(model + " " + field, MasterValueText(equipment.Get(field)));

    // A figure too wide for its format is never cut to its last digits: it
    // prints "<" over the format's width.
    const std::string figure = FormatFixed(value, pattern);
    if (tooWide && tooWide->Line == 0 && figure.find('<') != std::string::npos) {
        tooWide->Line = line;
        tooWide->Figure = (Trim(header).empty() ? "" : Trim(header) + " ") + NumberText(value) + Trim(footer);
        tooWide->Format = pattern;
    }
    std::string text = header;
    text += figure;
    text += footer;
    text.append(static_cast<size_t>(spaces), ' ');
    return text;
}

std::string GetBuzaiSpecText(dao::Recordset& formatTable, const dao::Recordset& equipment,
                             const std::string& kindName, const std::string& modelName, SpecTooWide* tooWide)
{
    std::string text;
    for (int16_t line = 1; line <= 5; ++line) {
        std::string item = GetBuzaiSpecItemText(formatTable, equipment, line, kindName, modelName, tooWide);
        if (Trim(item).empty()) break;
        text += item;
    }
    return RTrim(text);
}
