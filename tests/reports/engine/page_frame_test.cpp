// The frame every page kind shares: the progress title when printing, the
// error message with the error's number and text, the failed page dropped
// and the next kind printed.
#include "tests/reports/engine/EngineFixture.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "reports/engine/ReportTemplate.h"
#include "core/ScriptedProgress.h"
#include "platform/ScriptedMessages.h"
#include "reports/pages/clsPrintHyousi.h"
#include "tests/support/UserTextScan.h"
#include "tests/support/ProjectFixture.h"

#include <functional>

namespace {

// A kind that draws a row and then fails as told.
class FailingKind : public ReportPage {
public:
    // The title given to the base is what the frame puts into the error message and the progress
    // title.
    explicit FailingKind(std::function<void()> fail) : ReportPage("テスト頁"), fail_(std::move(fail)) {}

protected:
    // The row is drawn before fail_ runs, so the error strikes with a page open and not empty.
    // When fail_ throws, EndPrint is skipped and dropping the page is left to the frame.
    void PrintPages(const PrintChoices& choices, long) override
    {
        modPrinter::SetPageGrid(80, 180, 0, 0);
        modPrinter::SetupPrintPage(choices.Caption);
        modPrinter::StartPage();
        modPrinter::PrintTemplate({"┏━━┓ 描画済み"}, false);
        fail_();
        modPrinter::EndPrint();
    }

private:
    std::function<void()> fail_;
};

// SetUp installs no device: the tests need different print modes, and the header test works on
// rows alone. A test that prints must call UseDevice first.
class PageFrameTest : public vrktest::ProjectFixture, public enginetest::EngineOutput {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().Header().BukkenName("テスト物件");
    }
};

TEST_F(PageFrameTest, FailingKindNamesItsCauseAndTheNextKindPrints)
{
    // A fault no page foresees, thrown here: the frame names its cause in words, no number.
    const vrktest::InjectedFault injected({RuntimeError::DivisionByZero});
    const std::string missing = App().WorkDir + "ENERGY.WK9";
    const struct {
        const char* name;
        std::function<void()> fail;
        std::string shown;
    } cases[] = {
        {"division by zero", [] { throw VrkError(RuntimeError::DivisionByZero); },
         "テスト頁を印刷できません。\r\n0 で除算しました。"},
        {"work file that cannot be opened",
         [missing] { fileio::ReadAll(missing); },
         "テスト頁を印刷できません。\r\nファイルが見つかりません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice();
        // The previous case left its cover here, which would break the check that the failed page
        // was not output.
        pages.clear();
        ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
        prompts.AnswerMsgBox("を印刷できません。", vb::vbOK);
        ScriptedProgress progress;
        PrintChoices choices;
        choices.DateMode = 1;
        choices.DateTexts = {"2006", "5", "3"};

        FailingKind failing(c.fail);
        EXPECT_FALSE(failing.PrintOut(choices, progress, -1));
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        const ScriptedMessages::Shown& shown = prompts.ShownPrompts()[0];
        // Only the beginning is compared, so text after the cause is allowed and not checked.
        EXPECT_EQ(shown.prompt.substr(0, c.shown.size()), c.shown);
        EXPECT_EQ(shown.style, vb::vbExclamation);
        EXPECT_EQ(shown.title, kProgramTitle);
        EXPECT_TRUE(pages.empty()) << "the failed page was output";

        // Printed on the same device straight after the failure. Exactly one page shows that the
        // failed one neither blocks the next kind nor comes out with it.
        clsPrintHyousi cover;
        EXPECT_TRUE(cover.PrintOut(choices, progress, -1));
        ASSERT_EQ(pages.size(), 1u);
        // Both kinds share one progress, so the failing kind must have set its title too, before
        // it failed.
        EXPECT_EQ(progress.Texts(ScriptedProgress::Kind::Title), (std::vector<std::string>{"テスト頁", "表紙"}));
    }
}

TEST_F(PageFrameTest, PreviewLeavesTheProgressTitleAlone)
{
    UseDevice(enginetest::WorkedExamplePage(), 0.5, modPrinterUtility::PreviewMode);
    ScriptedProgress progress;
    PrintChoices choices;
    choices.DateMode = 2;
    // The date texts are still empty here. Template is called directly because it lets the error
    // through, while PrintOut would turn it into a message and false.
    EXPECT_THROW(clsPrintHyousi::Template(choices), VrkError);  // mode 2 is a typed date too
    choices.DateTexts = {"2006", "5", "3"};
    EXPECT_TRUE(clsPrintHyousi().PrintOut(choices, progress, 0));
    EXPECT_TRUE(progress.Texts(ScriptedProgress::Kind::Title).empty());
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(PageFrameTest, HeaderBoxCarriesTitleProjectAndDate)
{
    PrintChoices choices;
    choices.DateMode = 1;
    choices.DateTexts = {"2006", "05", "3"};
    std::vector<std::string> rows = reporttemplate::Blank(80);
    PutPageHeader(rows, "総合比較表", ReportBukkenName(), choices);
    // 88 bars and two corners of two bytes each make the full 180 bytes of a row.
    EXPECT_EQ(rows[0], "┏" + [] { std::string s; for (int i = 0; i < 88; ++i) s += "━"; return s; }() + "┓");
    EXPECT_EQ(MidB(rows[2], 1, 2), "┃");
    EXPECT_EQ(MidB(rows[2], 5, 10), "総合比較表");
    EXPECT_EQ(MidB(rows[2], 111, 10), "物件名称［");
    // The name's field runs from byte 121 to 160, 40 bytes, and the closing bracket keeps its
    // place at 161 however short the name is.
    EXPECT_EQ(MidB(rows[2], 121, 10), "テスト物件");
    EXPECT_EQ(MidB(rows[2], 161, 2), "］");
    // A typed date is padded with blanks, so "05" becomes " 5"; today's date below is padded with
    // zeros. Both are 10 bytes long.
    EXPECT_EQ(MidB(rows[2], 166, 10), "2006/ 5/ 3");
    EXPECT_EQ(MidB(rows[4], 179, 2), "┛");

    choices.DateMode = 0;
    choices.Today.tm_year = 125;
    choices.Today.tm_mon = 0;
    choices.Today.tm_mday = 9;
    EXPECT_EQ(ReportDateText(choices), "2025/01/09");
    // Mode 3 prints no date: the text is empty even though typed parts and Today are both still
    // filled in.
    choices.DateMode = 3;
    EXPECT_EQ(ReportDateText(choices), "");
}

}  // namespace
