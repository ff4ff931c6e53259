// The plan display settings: header and settings-file values with their
// defaults, the save order, and how the settings reach the two plan models.
#include "base/VrkError.h"
#include "core/records/BukkenHeaderRecord.h"
#include "design/plans/HeimenzuOption.h"
#include "design/plans/clsHeimenzuDrawObject.h"
#include "platform/profile.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vrktest::ProjectFixture;

// Reads in binary, so line ends take part in the comparisons below. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HeimenzuOptionTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().Header();
    }
    // The texts are stored as given, padding included, so a test can also put blanks, zeros and
    // fractions into the header.
    void Header(const std::string& drawWidth, const std::string& gridWidth)
    {
        UpdateHeader([&](BukkenHeaderRecord& h) {
            h.DrawWidth.SetRightText(drawWidth);
            h.GridWidth.SetRightText(gridWidth);
        });
    }
    void Ini(const char* key, const std::string& value)
    {
        ASSERT_TRUE(WritePrivateProfileString("Heimenzu", key, value, App().IniFile));
    }
};

TEST_F(HeimenzuOptionTest, WithoutTheSectionEverySettingTakesItsDefault)
{
    Header("150", " 10");
    HeimenzuOption o;
    o.BackColor = 1;  // every field is read, none kept from before
    o.FontName = "x";
    LoadHeimenzuOption(o);
    EXPECT_EQ(o.DrawWidth, 150);
    // The height follows from the width in the ratio 210 to 297: a width of 150 gives about
    // 106.06. The 150.0 keeps the division in floating point.
    EXPECT_DOUBLE_EQ(o.DrawHeight, 150.0 * 210 / 297);
    EXPECT_EQ(o.GridWidth, 10);
    EXPECT_EQ(o.BackColor, 0xFFFFFFu);
    EXPECT_EQ(o.GridColor, 0xC0C0C0u);
    EXPECT_EQ(o.LineColor, (std::array<PlanColor, 3>{0xA00000, 0xA00000, 0}));
    EXPECT_EQ(o.RefLineColor, 0xC0C0C0u);
    EXPECT_EQ(o.ShituColor, (std::array<PlanColor, 5>{0xFFFFC0, 0xC0FFFF, 0xC0FFC0, 0xC0C000, 0xC0}));
    EXPECT_EQ(o.TextColor, (std::array<PlanColor, 2>{0, 0}));
    EXPECT_EQ(o.LineStyle, (std::array<int16_t, 3>{0, 2, 0}));
    EXPECT_EQ(o.LineWidth, (std::array<int16_t, 3>{2, 1, 1}));
    // The drawing surface's font: 8.25 points reads as 8.
    EXPECT_EQ(o.FontName, "ＭＳ Ｐ明朝");
    EXPECT_EQ(o.FontSize, 8);
    EXPECT_FALSE(o.FontBold);
    EXPECT_FALSE(o.FontItalic);
}

TEST_F(HeimenzuOptionTest, HeaderValues)
{
    struct Case {
        const char* drawWidth;
        const char* gridWidth;
        double expectedDraw;
        int expectedGrid;
    };
    // A width or interval of 0 or blank would divide by zero in the canvas:
    // it reads as a new project's value. The interval rounds halves to even.
    for (const Case& c : {Case{"", "", 100, 5}, Case{"  0", "  0", 100, 5}, Case{"200", "100", 200, 100},
                          Case{"999", "2.5", 999, 2}, Case{" 12", "3.5", 12, 4}, Case{"  1", "  1", 1, 1}}) {
        SCOPED_TRACE(std::string("[") + c.drawWidth + "] [" + c.gridWidth + "]");
        // Each case rewrites both fields of the same project, so no case depends on the one before
        // it.
        Header(c.drawWidth, c.gridWidth);
        HeimenzuOption o;
        LoadHeimenzuOption(o);
        EXPECT_EQ(o.DrawWidth, c.expectedDraw);
        // The pair 2.5 and 3.5 pins the rounding: they must give 2 and 4. Rounding halves up would
        // give 3 and 4, cutting off the fraction 2 and 3.
        EXPECT_EQ(o.GridWidth, c.expectedGrid);
    }
}

TEST_F(HeimenzuOptionTest, ColoursAreTheLeadingHexDigitsOfTheirText)
{
    struct Case {
        const char* text;
        PlanColor expected;
    };
    // "zz" and the empty text give 0 and not the default 0xC0C0C0: a key that is present counts
    // even if it holds no digit. Reading stops at the first other character, so "80FF00 ; green"
    // gives 0x80FF00, and ten F digits come out as 0xFFFFFF.
    for (const Case& c : {Case{"zz", 0}, Case{"", 0}, Case{"c0", 0xC0}, Case{"80FF00 ; green", 0x80FF00},
                          Case{"0000A0", 0xA0}, Case{"FFFFFFFFFF", 0xFFFFFF}}) {
        SCOPED_TRACE(c.text);
        Ini("GridColor", c.text);
        HeimenzuOption o;
        LoadHeimenzuOption(o);
        EXPECT_EQ(o.GridColor, c.expected);
        // The section exists now but has no BackColor key, so defaults apply key by key and not
        // only when the whole section is absent.
        EXPECT_EQ(o.BackColor, 0xFFFFFFu);
    }
    for (PlanColor c : {0u, 0xC0u, 0xA00000u, 0xFFFFFFu, 0x0102u}) EXPECT_EQ(ParseColorText(ColorText(c)), c);
    // The text has no leading zeros. That loses nothing on reading back, as "102" is 0x0102 again.
    EXPECT_EQ(ColorText(0x0102), "102");
}

TEST_F(HeimenzuOptionTest, FontKeysOverrideTheSurfaceFont)
{
    Ini("FontName", "Noto Sans CJK JP");
    Ini("FontSize", "12");
    Ini("FontBold", "1");
    Ini("FontItalic", "0");
    HeimenzuOption o;
    // The second argument stands in for the drawing surface's font. Each of its values differs
    // from its key, and FontItalic "0" has to turn the surface's true into false, so a stored 0
    // must not be taken for a missing key.
    LoadHeimenzuOption(o, {"ＭＳ ゴシック", 10, false, true});
    EXPECT_EQ(o.FontName, "Noto Sans CJK JP");
    EXPECT_EQ(o.FontSize, 12);
    EXPECT_TRUE(o.FontBold);
    EXPECT_FALSE(o.FontItalic);
}

TEST_F(HeimenzuOptionTest, SaveWritesTheHeaderAndAllNineteenKeysInOrder)
{
    // The header starts with other values than 150 and 20, so the check of its bytes below passes
    // only if the save wrote both fields.
    Header("100", "  5");
    HeimenzuOption o;
    o.DrawWidth = 150;
    o.GridWidth = 20;
    o.LineColor[1] = 0x0000FF;
    o.FontName = "Noto Serif CJK JP";
    o.FontSize = 11;
    o.FontItalic = true;
    SaveHeimenzuOption(o);

    // The comparison is byte for byte, so it covers the order of the keys as well as their values.
    // Settings not assigned above are saved with the values a new HeimenzuOption holds, so
    // changing one of those means changing the golden file too.
    EXPECT_EQ(ReadAll(App().IniFile), ReadAll(std::string(VRK_SOURCE_DIR) + "/tests/design/plans/data/heimenzu.ini.golden"));
    const std::string header = ReadAll(WorkPath("HEADER.WK$"));
    // This must end the test on a short file, because substr throws when its start lies past the
    // end.
    ASSERT_GE(header.size(), 190u);
    // Two fields of three characters each, right-aligned: the width from offset 184 and the
    // interval from 187, so 20 is stored as " 20".
    EXPECT_EQ(header.substr(184, 6), "150 20");

    // Read back: the same settings.
    HeimenzuOption back;
    LoadHeimenzuOption(back);
    EXPECT_EQ(back.DrawWidth, 150);
    EXPECT_EQ(back.GridWidth, 20);
    EXPECT_EQ(back.LineColor, o.LineColor);
    EXPECT_EQ(back.ShituColor, o.ShituColor);
    EXPECT_EQ(back.FontName, o.FontName);
    EXPECT_EQ(back.FontSize, 11);
    EXPECT_TRUE(back.FontItalic);

    // A second confirmation rewrites the keys in place.
    SaveHeimenzuOption(o);
    // A save that appended its keys again would leave a longer file than the golden one.
    EXPECT_EQ(ReadAll(App().IniFile), ReadAll(std::string(VRK_SOURCE_DIR) + "/tests/design/plans/data/heimenzu.ini.golden"));
}

TEST_F(HeimenzuOptionTest, AHeaderThatCannotBeWrittenStopsBeforeTheSettings)
{
    // A directory under the header's name cannot be opened as a file for writing. The file has to
    // go first, since create_directory does not replace it.
    std::filesystem::remove(WorkPath("HEADER.WK$"));
    std::filesystem::create_directory(WorkPath("HEADER.WK$"));
    EXPECT_THROW(SaveHeimenzuOption(HeimenzuOption{}), VrkError);
    // This fixes the order of a save: the header goes first, so when it fails no settings file is
    // created.
    EXPECT_FALSE(std::filesystem::exists(App().IniFile));
    HeimenzuOption o;
    // Loading fails as well. Defaults replace blank or zero header values, not a header that
    // cannot be read.
    EXPECT_THROW(LoadHeimenzuOption(o), VrkError);
}

// Records the pens and colours a model draws with.
struct PenCanvas : FixedPlanCanvas {
    // Pens are kept in drawing order without their coordinates, so a test can count styles
    // whatever order the lines are drawn in.
    std::vector<PlanPen> pens;
    std::vector<PlanColor> fills, texts;
    void DrawLineMm(double, double, double, double, const PlanPen& pen) override { pens.push_back(pen); }
    void FillPolygonPixels(const std::vector<PlanPoint>&, PlanColor c) override { fills.push_back(c); }
    void DrawTextPixels(int32_t, int32_t, const PlanTextFont&, const std::string&, PlanColor fore, PlanColor) override
    {
        texts.push_back(fore);
    }
};

TEST(HeimenzuOptionApply, PlanAndReferenceModelsTakeTheirStyles)
{
    PenCanvas canvas;
    clsHeimenzuDrawObject plan, reference;
    for (clsHeimenzuDrawObject* m : {&plan, &reference}) {
        // The first corner is repeated at the end, so side i runs from c[i] to c[i + 1] without a
        // special case for the last one.
        const int32_t c[5][2] = {{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}, {0, 0}};
        // The left side (i = 3) gets line type 1 and the other three type 0, which is where the
        // counts of 3 and 1 below come from.
        for (int i = 0; i < 4; ++i) m->AddShituLine(canvas, i == 3 ? 1 : 0, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], 0);
        // The room is found by a point inside it, so this has to follow the line that closes the
        // outline. Its type 2 selects the fill colour.
        m->SetShitu(canvas, m->GetShituAtPoint(canvas, 2500, 2500), 2, 1, "PS", -1, "");
    }
    HeimenzuOption o;
    o.LineColor = {0x11, 0x22, 0x33};
    o.RefLineColor = 0x44;
    o.ShituColor = {1, 2, 3, 4, 5};
    o.TextColor = {0x66, 0x77};
    // The options arrive after the lines and the room were entered and still show, so the styles
    // take effect at drawing time.
    ApplyOptionToDrawObject(o, plan, reference);

    plan.DrawAllObject(canvas);
    // The room type indexes ShituColor: type 2 takes the third entry, 3.
    EXPECT_EQ(canvas.fills, std::vector<PlanColor>{3});
    EXPECT_EQ(canvas.texts, std::vector<PlanColor>{0x66});
    ASSERT_EQ(canvas.pens.size(), 4u);
    // A pen is colour, style and width, each picked by line type. Type 0 gives 0x11 with the
    // default style 0 and width 2, type 1 gives 0x22 with style 2 and width 1.
    EXPECT_EQ(std::count(canvas.pens.begin(), canvas.pens.end(), (PlanPen{0x11, 0, 2})), 3);
    EXPECT_EQ(std::count(canvas.pens.begin(), canvas.pens.end(), (PlanPen{0x22, 2, 1})), 1);

    canvas.pens.clear();
    reference.DrawShituLine(canvas);
    // In the reference model RefLineColor replaces the colour of both line types, while style and
    // width still follow the type.
    EXPECT_EQ(std::count(canvas.pens.begin(), canvas.pens.end(), (PlanPen{0x44, 0, 2})), 3);
    EXPECT_EQ(std::count(canvas.pens.begin(), canvas.pens.end(), (PlanPen{0x44, 2, 1})), 1);
}

}  // namespace
