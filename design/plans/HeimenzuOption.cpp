/*
 * Moves the plan's drawing options between storage and the drawing objects. Loading takes the
 * drawing width and grid from the project's header record and the colours and font from the ini
 * file, while saving writes the sizes to both. Colours pass through hexadecimal text in each
 * direction, and one key table serves loading and saving so that names and members stay paired.
 */
#include "design/plans/HeimenzuOption.h"

#include "base/NumberText.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/BukkenHeaderRecord.h"
#include "design/plans/clsHeimenzuDrawObject.h"
#include "platform/profile.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr const char* kSection = "Heimenzu";
constexpr std::size_t kBuffer = 256;

// The colour keys in the order they are read and written.
std::vector<std::pair<const char*, PlanColor*>> ColorKeys(HeimenzuOption& o)
{
    // The pointers lead into o, so the list must not outlive it. Loading writes through them,
    // saving reads through them.
    return {{"BackColor", &o.BackColor},         {"GridColor", &o.GridColor},
            {"LineColor1", &o.LineColor[0]},     {"LineColor2", &o.LineColor[1]},
            {"LineColor3", &o.LineColor[2]},     {"RefLineColor", &o.RefLineColor},
            {"ShituColor1", &o.ShituColor[0]},   {"ShituColor2", &o.ShituColor[1]},
            {"ShituColor3", &o.ShituColor[2]},   {"ShituColor4", &o.ShituColor[3]},
            {"ShituColor5", &o.ShituColor[4]},   {"TextColor1", &o.TextColor[0]},
            {"TextColor2", &o.TextColor[1]}};
}

// Takes a container of any length, since the line, room and text colours differ in count but the
// setters are all handed vectors.
std::vector<PlanColor> Colors(const auto& values)
{
    return std::vector<PlanColor>(values.begin(), values.end());
}

}  // namespace

std::string ColorText(PlanColor color)
{
    char text[16];
    // No leading zeros are written: 0x00FF00 becomes "FF00" and 0 becomes "0". With the mask there
    // are at most six digits, well within the buffer.
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(color & 0xFFFFFF));
    return text;
}

// Reads hexadecimal digits up to the first other character, so "12G4" gives 0x12, and text with no
// leading digit gives 0.
PlanColor ParseColorText(const std::string& text)
{
    PlanColor value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            break;
        // A colour has 24 bits; digits beyond them cannot overflow the value.
        value = ((value << 4) | static_cast<PlanColor>(digit)) & 0xFFFFFFF;
    }
    // The loop keeps 28 bits, so the last six digits read decide: "1234567" ends as 0x234567.
    return value & 0xFFFFFF;
}

void LoadHeimenzuOption(HeimenzuOption& option, const PlanTextFont& surfaceFont)
{
    BukkenHeaderRecord header;
    ReadHeaderFile(App().WorkDir + "HEADER.WK$", header);
    // 0 or blank would divide by zero in the canvas and never end the grid:
    // such a header reads as a new project's values.
    option.DrawWidth = Val(header.DrawWidth.Text());
    // Widths between 0 and 1, such as 0.5, take the default too.
    if (option.DrawWidth < 1) option.DrawWidth = HeimenzuOption::kDefaultDrawWidth;
    option.GridWidth = CInt(Val(header.GridWidth.Text()));
    if (option.GridWidth < 1) option.GridWidth = HeimenzuOption::kDefaultGridWidth;
    // Derived after the fallback above, so that the height matches the width really used.
    option.DrawHeight = HeimenzuOption::DrawHeightOf(option.DrawWidth);

    HeimenzuOption defaults;
    const auto keys = ColorKeys(option);
    // Both lists come from the same function, so index i names the same colour in each and a key
    // absent from the ini file falls back to its own default.
    const auto defaultKeys = ColorKeys(defaults);
    const std::string& ini = App().IniFile;
    for (std::size_t i = 0; i < keys.size(); ++i)
        *keys[i].second = ParseColorText(
            GetPrivateProfileString(kSection, keys[i].first, ColorText(*defaultKeys[i].second), kBuffer, ini));

    // Line styles and widths are not stored by SaveHeimenzuOption, so each load resets them to the
    // defaults.
    option.LineStyle = defaults.LineStyle;
    option.LineWidth = defaults.LineWidth;

    // Font settings absent from the ini file come from the surface's own font, its size taken as a
    // whole number.
    option.FontName = GetPrivateProfileString(kSection, "FontName", surfaceFont.Name, kBuffer, ini);
    option.FontSize = static_cast<int16_t>(GetPrivateProfileInt(kSection, "FontSize", CInt(surfaceFont.Size), ini));
    option.FontBold = GetPrivateProfileInt(kSection, "FontBold", surfaceFont.Bold ? 1 : 0, ini) != 0;
    option.FontItalic = GetPrivateProfileInt(kSection, "FontItalic", surfaceFont.Italic ? 1 : 0, ini) != 0;
}

void SaveHeimenzuOption(const HeimenzuOption& option)
{
    UpdateHeader([&](BukkenHeaderRecord& h) {
        h.DrawWidth.SetRightText(NumberText(option.DrawWidth));
        h.GridWidth.SetRightText(std::to_string(option.GridWidth));
    });
    const std::string& ini = App().IniFile;
    // LoadHeimenzuOption does not read these two back; it takes both sizes from the header.
    WritePrivateProfileString(kSection, "DrawWidth", NumberText(option.DrawWidth), ini);
    WritePrivateProfileString(kSection, "GridWidth", std::to_string(option.GridWidth), ini);
    // ColorKeys needs a modifiable object, so a copy stands in for the const option; its values
    // are just read.
    HeimenzuOption copy = option;
    for (const auto& [key, value] : ColorKeys(copy)) WritePrivateProfileString(kSection, key, ColorText(*value), ini);
    WritePrivateProfileString(kSection, "FontName", option.FontName, ini);
    WritePrivateProfileString(kSection, "FontSize", std::to_string(option.FontSize), ini);
    WritePrivateProfileString(kSection, "FontBold", option.FontBold ? "1" : "0", ini);
    WritePrivateProfileString(kSection, "FontItalic", option.FontItalic ? "1" : "0", ini);
}

// Kept apart from the line and room colours because CopyHeimenzu needs the font alone, set before
// it refreshes the copy's room values.
void ApplyTextFont(const HeimenzuOption& option, clsHeimenzuDrawObject& model)
{
    model.SetTextFont(Colors(option.TextColor), option.FontName, option.FontSize, option.FontBold, option.FontItalic);
}

void ApplyOptionToDrawObject(const HeimenzuOption& option, clsHeimenzuDrawObject& plan,
                             clsHeimenzuDrawObject& reference)
{
    const std::vector<int16_t> styles(option.LineStyle.begin(), option.LineStyle.end());
    const std::vector<int16_t> widths(option.LineWidth.begin(), option.LineWidth.end());
    plan.SetLineStyle(Colors(option.LineColor), styles, widths);
    plan.SetShituColor(Colors(option.ShituColor));
    ApplyTextFont(option, plan);
    // The reference plan shares the line styles and widths, but its three line colours are all
    // RefLineColor, which sets it apart from the plan being edited. It gets no room colours or
    // font here.
    reference.SetLineStyle(std::vector<PlanColor>(3, option.RefLineColor), styles, widths);
}
