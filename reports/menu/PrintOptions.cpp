/*
 * Moves the report face and the four margins between the settings file and the texts of the option
 * boxes. Load and Save both pair Margins with kMarginKeys by index, so the two must keep the same
 * order. The sample's face is worked out from the face name alone.
 */
#include "reports/menu/PrintOptions.h"

#include "base/ByteLength.h"
#include "platform/profile.h"
#include "reports/menu/PrintMenuModel.h"

#include <algorithm>

PrintOptions PrintOptions::Load(const std::string& iniFile)
{
    PrintOptions o;
    o.FontName = GetPrivateProfileString(kPrintMenuSection, "FontName", "ＭＳ ゴシック", 80, iniFile);
    o.FontBold = GetPrivateProfileInt(kPrintMenuSection, "FontBold", 0, iniFile) != 0;
    o.FontItalic = GetPrivateProfileInt(kPrintMenuSection, "FontItalic", 0, iniFile) != 0;
    // In the order of kMarginKeys: top 20, bottom 5, left 20, right 5.
    const int defaults[4] = {20, 5, 20, 5};
    for (int i = 0; i < 4; ++i) {
        const int value = GetPrivateProfileInt(kPrintMenuSection, kMarginKeys[i], defaults[i], iniFile);
        o.Margins[std::size_t(i)] = std::to_string(std::clamp(value, 0, 99));
    }
    return o;
}

void PrintOptions::Save(const std::string& iniFile) const
{
    WritePrivateProfileString(kPrintMenuSection, "FontName", FontName, iniFile);
    // Written as digits because Load reads the flags back as integers.
    WritePrivateProfileString(kPrintMenuSection, "FontBold", FontBold ? "1" : "0", iniFile);
    WritePrivateProfileString(kPrintMenuSection, "FontItalic", FontItalic ? "1" : "0", iniFile);
    for (int i = 0; i < 4; ++i)
        WritePrivateProfileString(kPrintMenuSection, kMarginKeys[i], Trim(Margins[std::size_t(i)]), iniFile);
}

std::string PrintOptionSampleFace(const std::string& faceName)
{
    std::string face = faceName.find("明朝") != std::string::npos ? "ＭＳ 明朝" : "ＭＳ ゴシック";
    // "@ＭＳ Ｐ明朝" gives "@ＭＳ 明朝"; the test for an empty name protects the access to its first
    // character.
    if (!faceName.empty() && faceName[0] == '@') face = "@" + face;
    return face;
}
