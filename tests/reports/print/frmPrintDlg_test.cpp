// The print progress dialog: the stop question with either answer, Esc and
// the close box, which never close it, and a fresh dialog for the next run.
#include "reports/print/frmPrintDlg.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Puts a print progress dialog through clicks, key presses and close requests, with scripted
// answers to its stop question. The fixture shows an owner window first, and each test builds its
// dialogs over it. Answers are queued before the input that raises the question, and StopStatus
// then tells whether a Yes was taken.
class PrintDlg : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.resize(800, 600);
        ShowWindow(&owner);
    }
    QMainWindow owner;
};

TEST_F(PrintDlg, LoadsCentredWithItsCaptionAndNoStop)
{
    frmPrintDlg dialog(&owner);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷"));
    EXPECT_EQ(dialog.cmdStop->text(), QStringLiteral("中止"));
    EXPECT_TRUE(dialog.cmdStop->isEnabled());
    EXPECT_FALSE(dialog.StopStatus());
    // Checked after show(), since a child of an unshown dialog reports itself invisible anyway.
    EXPECT_FALSE(dialog.picDest->isVisible());
    EXPECT_FALSE(dialog.picTemp->isVisible());
    dialog.SetMessageTitle("部材規格一覧");
    EXPECT_EQ(dialog.lblMessageTitle->text(), QStringLiteral("部材規格一覧"));
    EXPECT_EQ(dialog.MessageTitle(), "部材規格一覧");
    EXPECT_EQ(dialog.lblMessageTitle->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    dialog.Unload();
}

TEST_F(PrintDlg, TheStopAsksWithTheCaptionAndOnlyYesStops)
{
    frmPrintDlg dialog(&owner);
    // A caption other than the initial 印刷 proves that the question is worded from the current one.
    dialog.setWindowTitle(QStringLiteral("テキスト出力"));
    dialog.show();
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("テキスト出力を中止します。", vb::vbNo);
    ClickWidget(dialog.cmdStop);
    EXPECT_FALSE(dialog.StopStatus());
    EXPECT_TRUE(dialog.cmdStop->isEnabled());
    prompts.AnswerMsgBox("テキスト出力を中止します。", vb::vbYes);
    PressKey(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.StopStatus());
    EXPECT_FALSE(dialog.cmdStop->isEnabled());
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "テキスト出力");
    // The second button of a Yes/No box is No, so a stray Enter does not stop the run.
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
    dialog.Unload();
    EXPECT_FALSE(dialog.isVisible());

    // Built after a stopped run, this one must not inherit the Yes given above.
    frmPrintDlg next(&owner);
    EXPECT_FALSE(next.StopStatus());
    EXPECT_TRUE(next.cmdStop->isEnabled());
}

TEST_F(PrintDlg, TheCloseBoxAsksAndNeverCloses)
{
    frmPrintDlg dialog(&owner);
    dialog.show();
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("印刷を中止します。", vb::vbNo);
    prompts.AnswerMsgBox("印刷を中止します。", vb::vbYes);
    // Refused after the No here and after the Yes next.
    EXPECT_FALSE(CloseWindow(&dialog));
    EXPECT_FALSE(CloseWindow(&dialog));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.StopStatus());
    dialog.Unload();
}

}  // namespace
