#include "core/modVrkUtilities.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "base/ByteLength.h"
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

std::string GetBuzaiSpecItemText(dao::Recordset& formatTable, const dao::Recordset& equipment, int16_t line)
{
    if (!HasCurrentRecord(equipment)) return {};
    formatTable.SetIndex("MainKey");
    formatTable.Seek("=", {equipment.Get("BuzaiIDL"), dao::Value(static_cast<int>(line))});
    if (formatTable.NoMatch()) return {};

    const char* field = SpecValueField(formatTable.Get("ItemID").ToLong());
    const double value = *field ? equipment.Get(field).ToDouble() : 0.0;
    const dao::Value header = formatTable.Get("Header");
    const dao::Value format = formatTable.Get("Format");
    const dao::Value space = formatTable.Get("Space");
    if (header.IsNull() || format.IsNull()) throw VrkError(RuntimeError::InvalidUseOfNull);
    const int64_t spaces = space.ToLong();
    if (spaces < 0) throw VrkError(RuntimeError::InvalidArgument);

    const std::string pattern = format.ToString();
    const long width = GetByteLength(pattern);
    std::string text = header.ToString();
    text += RightB(std::string(static_cast<size_t>(width), ' ') + FormatNumber(value, pattern), width);
    text += formatTable.Get("Futter").ToString();
    text.append(static_cast<size_t>(spaces), ' ');
    return text;
}

std::string GetBuzaiSpecText(dao::Recordset& formatTable, const dao::Recordset& equipment)
{
    std::string text;
    for (int16_t line = 1; line <= 5; ++line) {
        std::string item = GetBuzaiSpecItemText(formatTable, equipment, line);
        if (Trim(item).empty()) break;
        text += item;
    }
    return RTrim(text);
}
