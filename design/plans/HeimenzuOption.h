#pragma once
// The plan display settings: drawable width and grid interval (the
// project's, in its header) and colours and text font (the installation's,
// in section [Heimenzu] of "Vrk.ini"), and how they reach the plan models.
// Plain C++; colours are 0x00BBGGRR values as the settings file keeps them.
#include "design/plans/PlanCanvas.h"

#include <array>
#include <cstdint>
#include <string>

class clsHeimenzuDrawObject;

struct HeimenzuOption {
    static constexpr double kDefaultDrawWidth = 100;  // m, a header of 0 or blank
    static constexpr int16_t kDefaultGridWidth = 5;   // m

    int16_t HouiID = 1;  // drawing orientation, set by the editor itself
    double DrawWidth = kDefaultDrawWidth;
    double DrawHeight = kDefaultDrawWidth * 210 / 297;
    int16_t GridWidth = kDefaultGridWidth;
    PlanColor BackColor = 0xFFFFFF;
    PlanColor GridColor = 0xC0C0C0;
    std::array<PlanColor, 3> LineColor{0xA00000, 0xA00000, 0x0};
    // Wall lines solid, split lines dotted, general lines solid; 2, 1, 1 pixels.
    std::array<int16_t, 3> LineStyle{0, 2, 0};
    std::array<int16_t, 3> LineWidth{2, 1, 1};
    PlanColor RefLineColor = 0xC0C0C0;
    std::array<PlanColor, 5> ShituColor{0xFFFFC0, 0xC0FFFF, 0xC0FFC0, 0xC0C000, 0xC0};
    std::array<PlanColor, 2> TextColor{0x0, 0x0};
    std::string FontName = "ＭＳ Ｐ明朝";
    int16_t FontSize = 8;
    bool FontBold = false;
    bool FontItalic = false;

    static double DrawHeightOf(double drawWidth) { return drawWidth * 210 / 297; }
};

// The font of the editor's drawing surface, the default of the font keys.
inline const PlanTextFont kPlanSurfaceFont{"ＭＳ Ｐ明朝", 8.25, false, false};

// The settings-file form of a colour: upper-case hexadecimal without prefix
// or leading zeros ("A00000", "C0", "0").
std::string ColorText(PlanColor color);
// The leading hexadecimal digits of the text as a colour; none: 0 (black).
PlanColor ParseColorText(const std::string& text);

// Reads WorkDir's "HEADER.WK$" and the [Heimenzu] keys of App().IniFile; a
// missing key takes its default, the font keys those of the surface font. A
// header failure raises VrkError.
void LoadHeimenzuOption(HeimenzuOption& option, const PlanTextFont& surfaceFont = kPlanSurfaceFont);
// Writes width and grid interval into the header, then all 19 keys, changed
// or not. A header failure raises VrkError before any key is written.
void SaveHeimenzuOption(const HeimenzuOption& option);

// Line styles, room fills and text styles to the plan model; the reference
// model's lines all in the reference colour.
void ApplyOptionToDrawObject(const HeimenzuOption& option, clsHeimenzuDrawObject& plan,
                             clsHeimenzuDrawObject& reference);
// The text styles alone.
void ApplyTextFont(const HeimenzuOption& option, clsHeimenzuDrawObject& model);
