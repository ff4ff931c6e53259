// Rows printed cell by cell: text offsets by character width, the base grid
// under a font scale, the printable edge, and the stop between rows.
#include "tests/reports/engine/EngineFixture.h"

#include "core/ScriptedProgress.h"

namespace {

using enginetest::EngineTest;

std::vector<std::pair<std::string, std::pair<double, double>>> Texts(const std::vector<RecordedOp>& ops)
{
    std::vector<std::pair<std::string, std::pair<double, double>>> out;
    for (const RecordedOp& op : ops) out.push_back({op.Text, {op.X1, op.Y1}});
    return out;
}

TEST_F(EngineTest, CharactersStandAtTheirByteColumnsWithTheirOffsets)
{
    // A half-width glyph 0.3 em wide: "W" is 37.5 twips in a 57-twip column,
    // so the text offset is CInt(9.75) = 10; rows are 189 high for a
    // 125-twip em, so the vertical offset is 32.
    UseDevice(enginetest::WorkedExamplePage(), 0.3);
    StartGridPage();
    ASSERT_EQ(modPrinter::Grid().TextOffsetX, 10);
    ASSERT_EQ(modPrinter::Grid().TextOffsetY, 32);
    modPrinter::Locate(1, 1);
    modPrinter::PrintLine("A件 b　ｶ┃Z");
    // x0 + 57 b + (1 or 2) x offset; blanks and box characters print no text.
    const double y = 849 + 32;
    EXPECT_EQ(Texts(EndAndTake(RecordedOp::Kind::Text)),
              (std::vector<std::pair<std::string, std::pair<double, double>>>{
                  {"A", {909 + 0 * 57 + 10, y}},
                  {"件", {909 + 1 * 57 + 20, y}},
                  {"b", {909 + 4 * 57 + 10, y}},
                  {"ｶ", {909 + 7 * 57 + 10, y}},
                  {"Z", {909 + 10 * 57 + 10, y}},
              }));
}

TEST_F(EngineTest, LocateStaysOnTheBaseGridUnderAFontScale)
{
    UseDevice();
    StartGridPage();
    modPrinter::SetFontScale(2);
    EXPECT_EQ(modPrinter::Grid().CurRowHeight, 378);
    EXPECT_EQ(modPrinter::Grid().CurColWidth, 114);
    EXPECT_DOUBLE_EQ(Device().Font().Size, 12.55);  // 6.27 x 2 in whole twips
    modPrinter::Locate(28, 61);
    EXPECT_EQ(modPrinterUtility::CurrentX(), 909 + 60 * 57);
    EXPECT_EQ(modPrinterUtility::CurrentY(), 849 + 27 * 189);
    // 22 bytes cover base columns 61 to 104.
    modPrinter::PrintLine("1234567890件名件名件名");
    EXPECT_EQ(modPrinterUtility::CurrentX(), 909 + 104 * 57);
    const std::vector<RecordedOp> texts = EndAndTake(RecordedOp::Kind::Text);
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts.back().X1, 909 + 60 * 57 + 20 * 114);
}

TEST_F(EngineTest, CharactersPastThePrintableAreaAreLeftOut)
{
    UseDevice();
    StartGridPage();
    // Column 180 ends at 909 + 180 x 57 = 11169 of 11226; a character from
    // column 181 would end past the printable width.
    modPrinter::Locate(1, 180);
    modPrinter::PrintLine("AB件");
    modPrinter::Locate(86, 1);  // below the last printable row
    modPrinter::PrintLine("C");
    const std::vector<RecordedOp> texts = EndAndTake(RecordedOp::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "A");
}

TEST_F(EngineTest, StopBeforeTheFourthRowKeepsThreeRowsAndDropsThePage)
{
    UseDevice();
    ScriptedProgress progress;
    progress.StopAtPoll(4);
    modPrinter::SetWatchForm([&progress] { return progress.StopStatus(); });
    StartGridPage();
    const std::vector<std::string> rows = {"R1", "R2", "R3", "R4", "R5"};
    modPrinter::PrintTemplate(rows, false);
    EXPECT_EQ(progress.StopPolls(), 4);
    EXPECT_TRUE(modPrinter::StopStatus());
    // Three rows of two characters were drawn on the open page …
    ASSERT_TRUE(Device().PageOpen());
    std::vector<double> rowsDrawn;
    for (const RecordedOp& op : Device().Current().Ops)
        if (rowsDrawn.empty() || rowsDrawn.back() != op.Y1) rowsDrawn.push_back(op.Y1);
    EXPECT_EQ(rowsDrawn, (std::vector<double>{849 + 32, 849 + 189 + 32, 849 + 378 + 32}));
    EXPECT_EQ(Device().Current().Ops.size(), 6u);
    // … and the page's end drops it whole.
    modPrinter::EndPrint();
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(Device().PagesDropped(), 1);
}

}  // namespace
