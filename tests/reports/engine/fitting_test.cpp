// Fitting the grid to the paper: the worked example, margins in the ratio of
// their sizes, the unprintable strip, and margins that leave no room.
#include "tests/reports/engine/EngineFixture.h"

#include "base/VrkError.h"
#include "platform/ScriptedMessages.h"

#include <filesystem>
#include <fstream>

namespace {

using enginetest::EngineTest;

TEST_F(EngineTest, WorkedExampleFitsTheReportGridAndTheCover)
{
    UseDevice();
    modPrinter::SetPageGrid(80, 180, 0, 0);
    ASSERT_TRUE(modPrinter::SetupPrintPage("印刷"));
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    EXPECT_EQ(g.RowHeight, 189);
    EXPECT_EQ(g.ColWidth, 57);
    EXPECT_EQ(g.GridTotalHeight, 189 * 81);
    EXPECT_EQ(g.GridTotalWidth, 57 * 181);
    EXPECT_EQ(g.GridTop, 849);
    EXPECT_EQ(g.GridLeft, 909);
    EXPECT_EQ(g.GridBottomGap, 0);
    EXPECT_EQ(g.GridRightGap, 0);
    // The column width limits the font; the row height alone would allow 10.395.
    EXPECT_NEAR(g.CellFontSize, 6.27, 1e-9);
    // Offsets come from the cell font: one em of round(6.27 x 20) = 125 twips.
    EXPECT_EQ(g.TextOffsetY, 32);
    EXPECT_EQ(g.CurRowHeight, 189);

    modPrinter::SetPageGrid(65, 180, 0, 0);
    ASSERT_TRUE(modPrinter::SetupPrintPage("印刷"));
    EXPECT_EQ(g.RowHeight, 232);
    EXPECT_EQ(g.ColWidth, 57);
    EXPECT_NEAR(g.CellFontSize, 6.27, 1e-9);
}

struct MarginCase {
    const char* name;
    PrinterPageMetrics page;
    int top, bottom, left, right;  // mm
    int rowHeight, colWidth, gridTop, bottomGap, gridLeft, rightGap;
};

PrinterPageMetrics Plain(float w, float h)
{
    PrinterPageMetrics m;
    m.PaperWidth = m.PrintableWidth = w;
    m.PaperHeight = m.PrintableHeight = h;
    return m;
}

TEST_F(EngineTest, MarginsShareTheFreePaperInTheirRatio)
{
    // Expected values worked by hand from the fitting rules.
    const MarginCase cases[] = {
        // 10 mm all round: 183 x 81 = 14823 leaves 1177, split in half.
        {"equal margins split the paper", Plain(12000, 16000), 10, 10, 10, 10, 183, 60, 589, 588, 570, 570},
        // No margins: 197 x 81 = 15957 leaves 43 twips, centred.
        {"two zero margins centre the grid", Plain(12000, 16000), 0, 0, 0, 0, 197, 66, 22, 21, 27, 27},
        // 5 mm (283.5 twips) and 0 mm both lie inside the 340-twip strip and
        // give the same column; the ratio of the margins still places it.
        {"a margin inside the strip counts 0", enginetest::WorkedExamplePage(), 20, 5, 5, 5, 189, 62, 849, 0, 2, 2},
        {"no margin at all on that side", enginetest::WorkedExamplePage(), 20, 5, 0, 5, 189, 62, 849, 0, 0, 4},
        {"a margin just past the strip", enginetest::WorkedExamplePage(), 20, 5, 6, 5, 189, 62, 849, 0, 4, 0},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice(c.page);
        modPrinter::Settings().MarginTopMM = c.top;
        modPrinter::Settings().MarginBottomMM = c.bottom;
        modPrinter::Settings().MarginLeftMM = c.left;
        modPrinter::Settings().MarginRightMM = c.right;
        modPrinter::SetPageGrid(80, 180, 0, 0);
        ASSERT_TRUE(modPrinter::SetupPrintPage("印刷"));
        const modPrinter::GridMetrics& g = modPrinter::Grid();
        EXPECT_EQ(g.RowHeight, c.rowHeight);
        EXPECT_EQ(g.ColWidth, c.colWidth);
        EXPECT_EQ(g.GridTop, c.gridTop);
        EXPECT_EQ(g.GridBottomGap, c.bottomGap);
        EXPECT_EQ(g.GridLeft, c.gridLeft);
        EXPECT_EQ(g.GridRightGap, c.rightGap);
    }
}

TEST_F(EngineTest, A4WithoutPrinterFitsFromThePaperEdge)
{
    UseDevice(A4PageMetrics());
    modPrinter::SetPageGrid(80, 180, 0, 0);
    ASSERT_TRUE(modPrinter::SetupPrintPage("印刷"));
    EXPECT_EQ(modPrinter::Grid().RowHeight, 190);
    EXPECT_EQ(modPrinter::Grid().ColWidth, 57);
    EXPECT_EQ(modPrinter::Grid().GridTop, 1159);
    EXPECT_EQ(modPrinter::Grid().GridLeft, 1272);
}

TEST_F(EngineTest, HugeMarginsStopThePageWithOneMessage)
{
    UseDevice();
    ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
    prompts.AnswerMsgBox("印刷用紙余白が大きすぎます.", vb::vbOK);
    modPrinter::Settings().MarginTopMM = 150;
    modPrinter::Settings().MarginBottomMM = 150;
    modPrinter::SetPageGrid(80, 180, 0, 0);
    EXPECT_FALSE(modPrinter::SetupPrintPage("印刷プレビュー"));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt, "印刷用紙余白が大きすぎます.");
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "印刷プレビュー");
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbOKOnly + vb::vbCritical);
    EXPECT_TRUE(modPrinter::StopStatus());

    // The rest of the page draws nothing and its end drops it.
    modPrinter::StartPage();
    modPrinter::PrintTemplate({"┏━━┓", "件名"}, false);
    modPrinter::EndPrint();
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(Device().PagesDropped(), 1);
}

TEST_F(EngineTest, GridBeyondSixteenBitsIsAnOverflow)
{
    UseDevice(Plain(40000, 16000));
    modPrinter::SetPageGrid(80, 180, 0, 0);
    try {
        modPrinter::SetupPrintPage("印刷");
        FAIL() << "no overflow";
    } catch (const VrkError& e) {
        EXPECT_STREQ(e.what(), RuntimeError::Overflow);
    }
}

TEST_F(EngineTest, ReportSettingsComeFromThePrintMenuSection)
{
    const std::string ini = (std::filesystem::temp_directory_path() / "vrk-report-settings.ini").string();
    std::ofstream(ini) << "[PrintMenu]\nFontName=ＭＳ 明朝\nFontBold=2\nFontItalic=0\nMargin_Top=150\nMargin_Right=0\n";
    modPrinter::ReportSettings expected;
    expected.PrintFontName = "ＭＳ 明朝";
    expected.PrintFontBold = true;
    expected.MarginTopMM = 150;
    expected.MarginRightMM = 0;
    EXPECT_EQ(modPrinter::ReadReportSettings(ini), expected);
    std::filesystem::remove(ini);
    // No file: the defaults, ＭＳ ゴシック and 20, 5, 20, 5 mm.
    EXPECT_EQ(modPrinter::ReadReportSettings(ini), modPrinter::ReportSettings{});
}

}  // namespace
