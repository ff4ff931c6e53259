// The full-load hours dialog driven offscreen with scripted messages.
#include "cost/running/frmZenfukaSoutouUntenJikan.h"

#include "core/modFileBukken.h"
#include "platform/MessageService.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the full-load hours dialog through keystrokes and button clicks, then checks grid text,
// recorded prompts and the stored COSTJYO.WK$ record. The fixture writes a project whose building
// use is 事務所 and sets up the sample master before a test opens the dialog. OK is checked by
// reading the record back, キャンセル by comparing the whole file. Answers must be scripted before the
// click that raises the prompt.
class HoursDialogTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        Build().Header("1111111").BuildingUse(1, "事務所");
        CostJyoukenRecord c;
        c.CalcHouhou.SetInt(2);
        vrktest::ProjectBuilder::Write("COSTJYO.WK$", 1, c);
        UseSampleMaster();
    }
    std::unique_ptr<frmZenfukaSoutouUntenJikan> Opened()
    {
        auto d = std::make_unique<frmZenfukaSoutouUntenJikan>();
        EXPECT_TRUE(d->Open());
        ShowWindow(d.get());
        return d;
    }
    // Column comes first. Rows 1 to 12 hold the months and row 13 the column's total, so the
    // stored [0][6] is cell (1, 7).
    std::string Cell(frmZenfukaSoutouUntenJikan& d, int col, int row) { return d.ssUntenJikan->GetText(col, row); }
    std::string File() { return ReadFile(WorkPath("COSTJYO.WK$")); }
    ScriptedPrompts prompts;
};

TEST_F(HoursDialogTest, TypingIsFilteredFormattedAndTotalled)
{
    auto d = Opened();
    EXPECT_EQ(d->lblTatemonoYoutoName->text().toStdString(), "事務所");
    // With its months still blank, a column totals to "0.0" and not to an empty cell.
    EXPECT_EQ(Cell(*d, 1, 13), "0.0");
    const std::string july = Cell(*d, 1, 7);
    TypeIntoCell(d->ssUntenJikan, 1, 7, "1000");  // the fourth digit would pass 999.9: refused whole, never 100
    PressKey(d->ssUntenJikan, Qt::Key_Return);
    EXPECT_EQ(Cell(*d, 1, 7), july);
    TypeIntoCell(d->ssUntenJikan, 1, 7, "100");
    PressKey(d->ssUntenJikan, Qt::Key_Return);
    EXPECT_EQ(Cell(*d, 1, 7), "100.0");
    // A refused "-" refuses the digits typed on after it: the month keeps its hours.
    const std::string before = Cell(*d, 2, 1);
    TypeIntoCell(d->ssUntenJikan, 2, 1, "-12");
    PressKey(d->ssUntenJikan, Qt::Key_Return);
    EXPECT_EQ(Cell(*d, 2, 1), before);
    TypeIntoCell(d->ssUntenJikan, 2, 1, "12");
    PressKey(d->ssUntenJikan, Qt::Key_Return);
    EXPECT_EQ(Cell(*d, 2, 1), "12.0");
    // The total equals the single entry because the column's other months add nothing.
    EXPECT_EQ(Cell(*d, 2, 13), "12.0");
    ClickButton(d.get(), "OK");
    const auto c = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
    EXPECT_EQ(c.ZenfukaUntenJikan[0][6].Text(), "100.0");
    // Stored hours are padded on the left to five characters: 12.0 gains a space, while 100.0
    // already fills the width.
    EXPECT_EQ(c.ZenfukaUntenJikan[1][0].Text(), " 12.0");
}

TEST_F(HoursDialogTest, ResetAsksWithNoFirstThenTakesTheMasterAndCancelKeepsTheFile)
{
    // Taken before the dialog opens, so the final comparison would also catch a write made while
    // opening or resetting.
    const std::string before = File();
    auto d = Opened();
    prompts.AnswerMsgBox("設定をマスターデータの値に戻します。", vb::vbNo);
    ClickButton(d.get(), "初期値");
    EXPECT_EQ(Cell(*d, 1, 7), "");
    ASSERT_FALSE(prompts.ShownPrompts().empty());
    // The second button, No, is the default, so a stray Enter does not replace the hours.
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    EXPECT_EQ(prompts.ShownPrompts().back().title, "全負荷相当運転時間");
    prompts.AnswerMsgBox("よろしいですか?", vb::vbYes);
    ClickButton(d.get(), "初期値");
    EXPECT_EQ(Cell(*d, 1, 7), "154.0");
    EXPECT_EQ(Cell(*d, 1, 13), "700.0");
    EXPECT_EQ(Cell(*d, 2, 13), "450.0");
    ClickButton(d.get(), "ｷｬﾝｾﾙ");
    EXPECT_EQ(File(), before);
}

TEST_F(HoursDialogTest, AHeldMasterIsToldAndTheGridStays)
{
    auto d = Opened();
    // The master is taken only once the dialog is open, so the reset is the step that meets the
    // held database.
    DatabaseHeldElsewhere other(MasterPath(), true, false);
    ASSERT_TRUE(other.Holding());
    prompts.AnswerMsgBox("よろしいですか?", vb::vbYes);
    prompts.AnswerMsgBox("", vb::vbOK);
    ClickButton(d.get(), "初期値");
    // The last prompt must be the error, which comes after the confirmation was answered Yes.
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbCritical);
    EXPECT_EQ(Cell(*d, 1, 7), "");
    EXPECT_TRUE(d->isVisible());
}

}  // namespace
