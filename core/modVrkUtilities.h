#pragma once
// Item codes are digit strings of two-character levels.
#include <cstdint>
#include <string>
#include <string_view>

namespace dao {
class Recordset;
}

std::string LeftWide(std::string_view code, int levels);
int WideCount(int levels);

// Text of an installation position: "屋外" (1) or "屋内" (2), then for kind 1
// the floor (" 屋上", " B2F", " 3F"), for kind 2 " 各階", for kind 3 " 各室".
std::string GetSecchiIchiText(int indoorOutdoor, int kind, int floor);

// One model-data line of the equipment row's model (line 1 to 5), as its
// kind's format row in BuzaiShiyou describes it: header, the value in the
// last format-width bytes of its formatted text, footer and spacing. Empty
// when the equipment row has no current record or the line has no format row.
// A line whose figure its format cannot hold: the line (1 to 5), the
// figure with its caption and unit ("風量 12000m3/h") and the format.
struct SpecTooWide {
    int Line = 0;  // 0: none
    std::string Figure;
    std::string Format;
};
// `kindName` names the kind, and `modelName` the model as the windows tell
// it ("空調機 125kW"), in a refusal of a value it cannot read. A figure too
// wide for its format prints "<" marks; `tooWide`, when given and not yet
// set, then gets the line, for a caller that must print it whole.
std::string GetBuzaiSpecItemText(dao::Recordset& formatTable, const dao::Recordset& equipment, int16_t line,
                                 const std::string& kindName = {}, const std::string& modelName = {},
                                 SpecTooWide* tooWide = nullptr);
// Lines 1 to 5 joined, up to the first empty one, trailing spaces removed;
// `tooWide` as above, of the first line too narrow.
std::string GetBuzaiSpecText(dao::Recordset& formatTable, const dao::Recordset& equipment,
                             const std::string& kindName = {}, const std::string& modelName = {},
                             SpecTooWide* tooWide = nullptr);
