// The cover: its character grid and its recording as golden files, the date
// line in the era of the date, the addressee's underline, and a typed date
// that is no date.
#include "tests/reports/engine/EngineFixture.h"

#include "base/ByteLength.h"
#include "core/ScriptedProgress.h"
#include "platform/ScriptedMessages.h"
#include "reports/engine/ReportTemplate.h"
#include "reports/pages/PageKinds.h"
#include "reports/pages/clsPrintHyousi.h"
#include "tests/support/ProjectFixture.h"

namespace {

using enginetest::EngineOutput;

// Mode 1 selects the typed date. The parts stay text so that a test can pass a leading zero or a
// day that does not exist.
PrintChoices TypedDate(const std::string& y, const std::string& m, const std::string& d)
{
    PrintChoices c;
    c.DateMode = 1;
    c.DateTexts = {y, m, d};
    return c;
}

class CoverTest : public vrktest::ProjectFixture, public EngineOutput {
protected:
    // UseDevice puts the report settings back to their defaults, so a test that needs its own
    // margins has to set them after this has run.
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().Header().BukkenName("テスト物件");
        UseDevice();
    }

    // Prints the cover; true when PrintOut did.
    bool PrintCover(const PrintChoices& choices)
    {
        ScriptedProgress progress;
        return clsPrintHyousi().PrintOut(choices, progress, -1);
    }

    // Sees finished pages only, in drawing order, because the device hands a page to `pages` when
    // it ends. PrintOut has ended it by then, so unlike EndAndTake this does not call EndPrint.
    std::vector<RecordedOp> Ops(RecordedOp::Kind kind) const
    {
        std::vector<RecordedOp> out;
        for (const PageRecording& p : pages)
            for (const RecordedOp& op : p.Ops)
                if (op.kind == kind) out.push_back(op);
        return out;
    }
};

TEST_F(CoverTest, TemplateIsTheGoldenGridWithTheDateInItsEra)
{
    PrintChoices c = TypedDate("2006", "05", "3");
    const std::vector<std::string> rows = clsPrintHyousi::Template(c);
    ASSERT_EQ(rows.size(), 65u);
    for (const std::string& row : rows) EXPECT_EQ(GetByteLength(row), 180);
    // Row 50. MidB counts bytes from 1 and a full-width character takes two, so the era name fills
    // bytes 77 to 80. The year is 2006 - 1988 = 18; the typed "05" loses its zero and is padded
    // with a blank.
    EXPECT_EQ(MidB(rows[49], 77, 4), "平成");
    EXPECT_EQ(MidB(rows[49], 84, 2), "18");
    EXPECT_EQ(MidB(rows[49], 92, 2), " 5");
    EXPECT_EQ(MidB(rows[49], 100, 2), " 3");
    // With VRK_UPDATE_GOLDEN set the file is rewritten before it is read, so the dump is compared
    // with itself; only a run without it checks anything.
    EXPECT_EQ(reporttemplate::DumpTemplate(rows), enginetest::Golden("cover_template.txt",
                                                                      reporttemplate::DumpTemplate(rows)));

    // Today's date: 2025 is 令和 7, never 平成 7.
    c.DateMode = 0;
    // tm counts years from 1900 and months from 0: month 5 is June and has to come out as " 6".
    c.Today.tm_year = 2025 - 1900;
    c.Today.tm_mon = 5;
    c.Today.tm_mday = 30;
    const std::vector<std::string> today = clsPrintHyousi::Template(c);
    EXPECT_EQ(MidB(today[49], 77, 4), "令和");
    EXPECT_EQ(MidB(today[49], 84, 2), " 7");
    EXPECT_EQ(MidB(today[49], 92, 2), " 6");
    EXPECT_EQ(MidB(today[49], 100, 2), "30");
}

TEST(JapaneseEraTest, ErasChangeOnTheirFirstDays)
{
    // Both changes are tried on the last day of the old era and the first of the new one, since
    // the year alone cannot decide: 2019 is 平成 31 until 30 April and 令和 1 from 1 May.
    const struct {
        int y, m, d;
        EraYear era;
    } cases[] = {
        {2025, 1, 1, {"令和", 7}},   {2019, 5, 1, {"令和", 1}}, {2019, 4, 30, {"平成", 31}},
        {1989, 1, 8, {"平成", 1}},   {1989, 1, 7, {"昭和", 64}}, {2006, 5, 3, {"平成", 18}},
    };
    for (const auto& c : cases) EXPECT_EQ(JapaneseEra(c.y, c.m, c.d), c.era) << c.y << "-" << c.m << "-" << c.d;
}

TEST_F(CoverTest, RecordingIsGoldenWithTitleAndUnderlinedAddressee)
{
    PrintChoices c = TypedDate("2006", "5", "3");
    c.Author = "  株式会社テラボ設計  ";
    // The blanks must be trimmed: x is expected at column 10, and a kept leading blank would push
    // it to column 11.
    c.Addressee = " x ";
    ASSERT_TRUE(PrintCover(c));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(DumpRecording(pages[0]), enginetest::Golden("cover_recording.txt", DumpRecording(pages[0])));

    // A reference to the engine's own grid, read after printing so that it holds the cover's fit.
    // The literal 232 and 57 below are valid only for 65 rows on the worked example's page, hence
    // the ASSERT.
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    ASSERT_EQ(g.RowHeight, 232);
    // The title, centred at double size from column 78.
    const std::vector<RecordedOp> texts = Ops(RecordedOp::Kind::Text);
    const auto title = std::find_if(texts.begin(), texts.end(), [](const RecordedOp& op) { return op.Text == "T"; });
    ASSERT_NE(title, texts.end());
    EXPECT_EQ(title->X1, g.GridLeft + 77 * 57);
    EXPECT_EQ(title->Y1, g.GridTop + 15 * 232 + 2 * g.TextOffsetY);
    // 6.27 x 2 = 12.54 points is 250.8 twips; rounded to 251 twips it becomes 12.55 points.
    EXPECT_DOUBLE_EQ(title->Font.Size, 12.55);
    // "x 御中" at row 5, column 10, and under it 12 columns of width 2,
    // 1.1 rows below the bottom of row 6.
    const auto x = std::find_if(texts.begin(), texts.end(), [](const RecordedOp& op) { return op.Text == "x"; });
    ASSERT_NE(x, texts.end());
    EXPECT_EQ(x->X1, g.GridLeft + 9 * 57);
    std::vector<RecordedOp> underlines;
    // The pen width tells the underline from the cover's other lines, so no other line may use
    // width 2.
    for (const RecordedOp& op : Ops(RecordedOp::Kind::Line))
        if (op.Pen.Width == 2) underlines.push_back(op);
    ASSERT_EQ(underlines.size(), 1u);
    // 1.1 rows are 255.2 twips, one full row and 23.2 more, which gives seven rows and 23.2 from
    // the grid's top.
    const double y = g.GridTop + 7 * 232 + 23.2;
    EXPECT_DOUBLE_EQ(underlines[0].X1, g.GridLeft + 9 * 57);
    EXPECT_DOUBLE_EQ(underlines[0].X2, g.GridLeft + 21 * 57);
    EXPECT_DOUBLE_EQ(underlines[0].Y1, y);
    EXPECT_DOUBLE_EQ(underlines[0].Y2, y);
}

TEST_F(CoverTest, NoAddresseeNoUnderlineAndNoAuthorNoText)
{
    ASSERT_TRUE(PrintCover(TypedDate("2006", "5", "3")));
    ASSERT_EQ(pages.size(), 1u);
    for (const RecordedOp& op : Ops(RecordedOp::Kind::Line)) EXPECT_NE(op.Pen.Width, 2);
    // Rows 53 and 54 are the author's place: text starting from 12064 up to, but not including,
    // 12528 twips below the grid's top.
    const double row53 = modPrinter::Grid().GridTop + 52 * 232;
    for (const RecordedOp& op : Ops(RecordedOp::Kind::Text)) {
        EXPECT_NE(op.Text, "御");
        EXPECT_FALSE(op.Y1 >= row53 && op.Y1 < row53 + 2 * 232) << op.Text;
    }
}

TEST_F(CoverTest, TypedDateThatIsNoDateFailsTheCover)
{
    ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
    prompts.AnswerMsgBox("", vb::vbOK);
    // All three parts are numbers, but February has no 30th, so the date has to be checked as a
    // whole.
    EXPECT_FALSE(PrintCover(TypedDate("2006", "2", "30")));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt,
              "表紙を印刷できません。\r\n日付が正しくありません。\r\n正しい日付を入力して下さい。");
    EXPECT_TRUE(pages.empty());
}

TEST_F(CoverTest, HugeMarginsShowOneMessageAndOutputNothing)
{
    ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
    prompts.AnswerMsgBox("印刷用紙余白が大きすぎます.", vb::vbOK);
    // 300 mm of side margins are about 17008 twips, more than the 11906 of the paper's width.
    modPrinter::Settings().MarginLeftMM = 150;
    modPrinter::Settings().MarginRightMM = 150;
    PrintChoices c = TypedDate("2006", "5", "3");
    c.Caption = "印刷プレビュー";
    c.Addressee = "x";
    // Still true: margins that leave no room stop the printing, which shows in StopStatus, and do
    // not count as a failed page. A bad date, by contrast, gives false.
    EXPECT_TRUE(PrintCover(c));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "印刷プレビュー");
    EXPECT_TRUE(modPrinter::StopStatus());
    EXPECT_TRUE(pages.empty());
}

TEST_F(CoverTest, OnePageListEntryAndTheRegistry)
{
    clsPrintHyousi cover;
    EXPECT_EQ(cover.GetPageList(PrintChoices{}), 0);
    // The whole list is compared, so a second entry or one left from before would fail too.
    EXPECT_EQ(modPrinter::PageList(), (std::vector<modPrinter::PageListEntry>{{"表紙ページ", 0}}));
    ASSERT_NE(CreatePageKind(0), nullptr);
    EXPECT_EQ(CreatePageKind(0)->Title(), "表紙");
    EXPECT_EQ(PageKindTitle(9), "空調負荷グラフ");
    // Kinds outside the registry give null instead of throwing, so a caller must test the pointer
    // before using it.
    EXPECT_EQ(CreatePageKind(10), nullptr);
    EXPECT_EQ(CreatePageKind(-1), nullptr);
}

}  // namespace
