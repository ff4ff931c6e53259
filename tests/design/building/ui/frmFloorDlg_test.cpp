// The floor-range dialog: its range check, key filters and modal use.
#include "design/building/frmFloorDlg.h"
#include "platform/qt/PasteFilter.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct RangeCase {
    const char* first;
    const char* last;
    bool accepted;
    const char* firstAfter;  // the boxes as OK leaves them
    const char* lastAfter;
};

class FloorDlgTest : public ::testing::Test {
protected:
    void SetUp() override { ShowWindow(&dlg); }
    void Type(int box, const QString& text)
    {
        dlg.txtFloor[box]->setFocus();
        TypeInto(dlg.txtFloor[box], text);
    }
    frmFloorDlg dlg;
};

}  // namespace

TEST_F(FloorDlgTest, OkChecksTheRangeAndOrdersIt)
{
    const RangeCase cases[] = {
        {"", "", false, "", ""},
        {"3", "", true, "3", "3"},
        {"", "3", true, "3", "3"},
        {"5", "2", true, "2", "5"},
        {"-1", "-3", true, "-3", "-1"},
        {"3", "-2", false, "3", "-2"},
        {"0", "4", false, "0", "4"},
        {"60", "60", true, "60", "60"},
        // Beyond the storeys a floor record and the overview can hold.
        {"-10", "-1", false, "-10", "-1"},
        {"-9", "-9", true, "-9", "-9"},
        {"1", "61", false, "1", "61"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.last);
        frmFloorDlg d;
        d.txtFloor[0]->setText(QString::fromUtf8(c.first));
        d.txtFloor[1]->setText(QString::fromUtf8(c.last));
        // A range refused is told what it may be; two empty boxes only beep.
        ScriptedPrompts prompts;
        if (!c.accepted && (*c.first || *c.last)) prompts.AnswerMsgBox(frmFloorDlg::kStoreyRangeText, vb::vbOK);
        d.cmdOk->click();
        EXPECT_EQ(d.ReturnValue, c.accepted ? 1 : 0);
        EXPECT_EQ(d.txtFloor[0]->text().toStdString(), c.firstAfter);
        EXPECT_EQ(d.txtFloor[1]->text().toStdString(), c.lastAfter);
    }
}

TEST_F(FloorDlgTest, KeyFiltersFollowTheFirstStorey)
{
    // Every digit goes in; a storey past the range is refused whole as the box is
    // committed, with the range, never taken as the 6 before the 1.
    {
        ScriptedPrompts said;
        Type(0, "61");
        EXPECT_EQ(dlg.txtFloor[0]->text(), "61");
        PressKey(dlg.txtFloor[0], Qt::Key_Return);
        EXPECT_EQ(dlg.txtFloor[0]->text(), "");
        EXPECT_TRUE(dlg.txtFloor[0]->hasFocus());
        ASSERT_FALSE(said.StatusMessages().empty());
        EXPECT_EQ(said.StatusMessages().back().text, "この欄には -9 から 60 までの数を入力できます。");
    }
    dlg.txtFloor[0]->clear();
    ScriptedPrompts prompts;
    Type(0, "60a.");
    EXPECT_EQ(dlg.txtFloor[0]->text(), "60");
    ASSERT_FALSE(prompts.StatusMessages().empty());
    EXPECT_EQ(prompts.StatusMessages().front().text, frmFloorDlg::kStoreyHowToType) << "the letter";
    // "-" refused in the second box: what follows is refused with it, not read as 61 or 6.
    Type(1, "-61");
    EXPECT_EQ(dlg.txtFloor[1]->text(), "");
    PressKey(dlg.txtFloor[1], Qt::Key_Backspace);  // a key that edits ends the refusal
    Type(1, "6");
    EXPECT_EQ(dlg.txtFloor[1]->text(), "6");
    // A point refused after a digit: what is typed on is refused with it, never read as 15.
    dlg.txtFloor[0]->clear();
    Type(0, "1.5");
    EXPECT_EQ(dlg.txtFloor[0]->text(), "1");

    // A basement first storey: the second box takes only basement storeys.
    dlg.txtFloor[0]->setText("-2");
    dlg.txtFloor[1]->clear();
    dlg.txtFloor[0]->setFocus();
    Type(1, "5");
    PressKey(dlg.txtFloor[1], Qt::Key_Tab);
    EXPECT_EQ(dlg.txtFloor[1]->text(), "");
    EXPECT_EQ(prompts.StatusMessages().back().text, "この欄には -9 から 0 までの数を入力できます。");
    Type(1, "-3");
    EXPECT_EQ(dlg.txtFloor[1]->text(), "-3");
}

TEST_F(FloorDlgTest, EnterWalksToOkWithoutPressingIt)
{
    Type(0, "2");
    PressKey(dlg.txtFloor[0], Qt::Key_Return);
    EXPECT_TRUE(dlg.txtFloor[1]->hasFocus());
    EXPECT_EQ(dlg.txtFloor[0]->text(), "2");
    Type(1, "4");
    PressKey(dlg.txtFloor[1], Qt::Key_Return);
    EXPECT_TRUE(dlg.cmdOk->hasFocus());
    EXPECT_EQ(dlg.ReturnValue, 0);
    EXPECT_TRUE(dlg.isVisible());
    // The next Enter presses the button that has the focus.
    PressKey(dlg.cmdOk, Qt::Key_Return);
    EXPECT_EQ(dlg.ReturnValue, 1);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(FloorDlgTest, EnterOnCancelCancels)
{
    dlg.cmdCancel->setFocus();
    PressKey(dlg.cmdCancel, Qt::Key_Return);
    EXPECT_EQ(dlg.ReturnValue, 0);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(FloorDlgTest, LeavingABoxNormalisesIt)
{
    Type(0, "07");
    dlg.txtFloor[1]->setFocus();
    EXPECT_EQ(dlg.txtFloor[0]->text(), "7");
    Type(1, "0");
    dlg.txtFloor[0]->setFocus();
    EXPECT_EQ(dlg.txtFloor[1]->text(), "");
    dlg.txtFloor[0]->setText("-03");
    dlg.txtFloor[1]->setFocus();
    EXPECT_EQ(dlg.txtFloor[0]->text(), "-3");
}

TEST(FloorDlgModal, OkHidesAndTheCloseBoxCancels)
{
    frmFloorDlg ok;
    ok.txtFloor[0]->setText("1");
    ok.txtFloor[1]->setText("3");
    WhenModalShown([&](QWidget* shown) {
        EXPECT_EQ(shown, &ok);
        ok.cmdOk->click();
    });
    ok.exec();
    EXPECT_EQ(ok.ReturnValue, 1);
    EXPECT_FALSE(ok.isVisible());
    EXPECT_EQ(ok.Storey(0), 1);
    EXPECT_EQ(ok.Storey(1), 3);

    frmFloorDlg closed;
    closed.txtFloor[0]->setText("2");
    WhenModalShown([&](QWidget*) { closed.close(); });
    closed.exec();
    EXPECT_EQ(closed.ReturnValue, 0);
    EXPECT_EQ(closed.txtFloor[0]->text(), "2");

    frmFloorDlg escaped;
    WhenModalShown([&](QWidget*) { PressKey(&escaped, Qt::Key_Escape); });
    escaped.exec();
    EXPECT_EQ(escaped.ReturnValue, 0);
}

// A basement typed as "B1" is refused with what to type, never read as
// storey 1: the letter is kept out with a word and the digit typed on after
// it with it, and text that is no storey (set there) stays for OK to refuse
// with the same word.
TEST_F(FloorDlgTest, ABasementTypedWithALetterIsRefusedWithWhatToType)
{
    ScriptedPrompts prompts;
    Type(0, "B1");
    EXPECT_EQ(dlg.txtFloor[0]->text(), "");
    ASSERT_EQ(prompts.StatusMessages().size(), 2u);
    EXPECT_EQ(prompts.StatusMessages()[0].text, frmFloorDlg::kStoreyHowToType);
    EXPECT_EQ(prompts.StatusMessages()[1].text, frmFloorDlg::kStoreyHowToType);

    dlg.txtFloor[0]->setText("B1");
    dlg.txtFloor[1]->setFocus();
    EXPECT_EQ(dlg.txtFloor[0]->text(), "B1") << "not emptied on leaving";
    prompts.AnswerMsgBox(frmFloorDlg::kStoreyHowToType, vb::vbOK);
    dlg.cmdOk->click();
    EXPECT_EQ(dlg.ReturnValue, 0);
    EXPECT_EQ(dlg.txtFloor[0]->text(), "B1");
    EXPECT_EQ(dlg.txtFloor[1]->text(), "");

    dlg.txtFloor[0]->setText("-1");
    dlg.cmdOk->click();
    EXPECT_EQ(dlg.ReturnValue, 1);
    EXPECT_EQ(dlg.txtFloor[1]->text(), "-1");
}

// The word of a refused key stands beside the box where it hides neither
// button nor the other box, so the first click on OK, キャンセル or the other
// box reaches it; the status line's word goes with the dialog.
TEST_F(FloorDlgTest, TheRefusalTipHidesNoButtonAndItsWordGoesWithTheDialog)
{
    ScriptedPrompts prompts;
    for (int box : {0, 1}) {
        Type(box, "B");
        QWidget* tip = ShownRefusalTip();
        ASSERT_NE(tip, nullptr) << box;
        const QRect shown = tip->geometry();
        for (QWidget* w : std::initializer_list<QWidget*>{dlg.cmdOk, dlg.cmdCancel, dlg.txtFloor[0], dlg.txtFloor[1]})
            EXPECT_FALSE(shown.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
                << box << " " << w->objectName().toStdString();
    }
    EXPECT_EQ(prompts.StatusText(), frmFloorDlg::kStoreyHowToType);
    dlg.cmdCancel->click();
    EXPECT_EQ(prompts.StatusText(), "");
}
