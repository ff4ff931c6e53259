#pragma once
// The print options "印刷オプション" without the dialog: the report face and
// the four margins as section "PrintMenu" of the settings keeps them, the
// boxes' texts, and the face the sample is shown in.
#include <array>
#include <string>

struct PrintOptions {
    std::string FontName = "ＭＳ ゴシック";
    bool FontBold = false;
    bool FontItalic = false;
    // Top, bottom, left, right as the boxes show them.
    std::array<std::string, 4> Margins;

    // A margin below 0 shows 0, one of 100 or more 99.
    static PrintOptions Load(const std::string& iniFile);
    // The seven keys; the margins as their boxes' texts without surrounding blanks.
    void Save(const std::string& iniFile) const;
};

// The face the sample label shows a face name in: "ＭＳ 明朝" for a name
// containing "明朝", else "ＭＳ ゴシック", with the "@" of a vertical face kept.
std::string PrintOptionSampleFace(const std::string& faceName);

inline constexpr const char* kMarginKeys[4] = {"Margin_Top", "Margin_Bottom", "Margin_Left", "Margin_Right"};
