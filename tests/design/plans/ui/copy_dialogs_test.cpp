// The floor copy and reference floor dialogs and the editor's two commands.
#include "design/plans/HeimenzuCopy.h"
#include "design/plans/HeimenzuOption.h"
#include "design/plans/frmHeimenzuCopy.h"
#include "tests/design/plans/PlanFixture.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks what a user sees and what the callers get back when a plan is copied to other floors or
// another floor is shown for reference. The first test works on a copy dialog directly; the others
// run a command, which opens its dialog modally and hands the result back through its return value
// and the editor model. Answers to message boxes and handlers for modal windows therefore have to
// be set up before the click or command that needs them. The copy command tests also work on
// project files, one of them with a file that cannot be written.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// Listed from the top floor down, so a place in the list is not an ID: 3～5F stands at index 1 but
// has ID 3.
const std::vector<PlanFloorEntry> kFloors{{"RF", 0}, {"3～5F", 3}, {"2F", 2}, {"1F", 1}};

TEST(CopyDialog, ListsTheOtherFloorsAndAsksBeforeItCopies)
{
    ScriptedPrompts prompts;
    frmHeimenzuCopy dlg;
    // 2 is both the ID of 2F and its index in kFloors, so this call does not tell the two apart.
    dlg.Fill(kFloors, 2);
    ShowWindow(&dlg);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("平面図の複写"));
    EXPECT_EQ(dlg.lblSourceFloor->text(), QStringLiteral("2F"));
    EXPECT_EQ(Items(dlg.cmbDestFloor), QStringList({"RF", QString::fromUtf8("3～5F"), "1F", "(All)"}));
    EXPECT_EQ(dlg.cmbDestFloor->currentIndex(), 0);
    EXPECT_EQ(dlg.DestFloorID(), 0);
    // The three other floors take indexes 0 to 2, so 3 is (All), which yields kAllFloors instead
    // of a floor's ID.
    dlg.cmbDestFloor->setCurrentIndex(3);
    EXPECT_EQ(dlg.DestFloorID(), kAllFloors);

    prompts.AnswerMsgBox("平面図の複写を実行します。\r\nよろしいですか?", vb::vbNo);
    dlg.cmdOk->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    // The second button, No, is the default, so a stray Enter does not start the copy.
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "平面図の複写");
    prompts.AnswerMsgBox("平面図の複写", vb::vbYes);
    dlg.cmdOk->click();
    EXPECT_TRUE(dlg.ReturnValue);
    EXPECT_FALSE(dlg.isVisible());

    // The close box is ｷｬﾝｾﾙ.
    ShowWindow(&dlg);
    // ReturnValue is still True from the OK above, so the check after this shows that a cancelled
    // showing does not keep the old answer.
    EXPECT_FALSE(CloseWindow(&dlg));
    EXPECT_FALSE(dlg.ReturnValue);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(RefDialog, OpensOnItsFirstEntryAndTheBoxEnablesTheList)
{
    QWidget owner;
    ShowWindow(&owner);
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan;
    PlanEditorModel editor(plan, canvas);
    editor.Floors = kFloors;
    editor.SelectedFloor = 2;
    // Any value but 0 will do: the dialog must open on entry 0 regardless of it.
    editor.RefFloorIndex = 3;
    editor.RefDraw = false;

    WhenModalShown([](QWidget* w) {
        auto* dlg = qobject_cast<frmHeimenzuRef*>(w);
        // A failed ASSERT leaves only this handler, not the test around it.
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("平面図の参照"));
        EXPECT_FALSE(dlg->chkRefDraw->isChecked());
        EXPECT_FALSE(dlg->cmbRefFloor->isEnabled());
        EXPECT_EQ(Items(dlg->cmbRefFloor), QStringList({"RF", QString::fromUtf8("3～5F"), "1F"}));
        EXPECT_EQ(dlg->cmbRefFloor->currentIndex(), 0);
        dlg->chkRefDraw->click();
        EXPECT_TRUE(dlg->cmbRefFloor->isEnabled());
        dlg->cmbRefFloor->setCurrentIndex(1);
        dlg->cmdOk->click();
    });
    ASSERT_TRUE(HeimenzuRefCommand(&owner, editor));
    EXPECT_TRUE(editor.RefDraw);
    EXPECT_EQ(editor.RefFloorIndex, 1);

    // Cancelled, and opened again on the first entry, not on the reference floor.
    WhenModalShown([](QWidget* w) {
        auto* dlg = qobject_cast<frmHeimenzuRef*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->chkRefDraw->isChecked());
        EXPECT_EQ(dlg->cmbRefFloor->currentIndex(), 0);
        // The box is changed before cancelling, so RefDraw staying true below proves that the edit
        // was dropped.
        dlg->chkRefDraw->click();
        EXPECT_FALSE(CloseWindow(dlg));
    });
    EXPECT_FALSE(HeimenzuRefCommand(&owner, editor));
    EXPECT_TRUE(editor.RefDraw);
    EXPECT_EQ(editor.RefFloorIndex, 1);
}

class CopyCommand : public vrktest::ProjectFixture {};

TEST_F(CopyCommand, AWorkFileFailureIsShownOnce)
{
    Build().PlanEditorProject();
    // The file has to go first, as create_directory cannot make a folder where a file of that name
    // exists.
    std::filesystem::remove(WorkPath("HEIMENZ3.WK1"));
    std::filesystem::create_directory(WorkPath("HEIMENZ3.WK1"));
    QWidget owner;
    ShowWindow(&owner);
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan;
    PlanEditorModel editor(plan, canvas);
    editor.Floors = kFloors;
    editor.SelectedFloor = 2;
    HeimenzuOption option;
    int repaints = 0;

    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("平面図の複写を実行します。", vb::vbYes);
    prompts.AnswerMsgBox("HEIMENZ3.WK1", vb::vbOK);
    WhenModalShown([](QWidget* w) {
        auto* dlg = qobject_cast<frmHeimenzuCopy*>(w);
        ASSERT_NE(dlg, nullptr);
        // The last entry is (All), three floors here, so a failure reported per floor would bring
        // more than the two prompts expected below.
        dlg->cmbDestFloor->setCurrentIndex(dlg->cmbDestFloor->count() - 1);
        dlg->cmdOk->click();
    });
    EXPECT_FALSE(HeimenzuCopyCommand(&owner, editor, plan, canvas, option, [&] { ++repaints; }));
    // The repaint callback runs once even though the command reports failure.
    EXPECT_EQ(repaints, 1);
    prompts.Verify();
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    EXPECT_EQ(prompts.ShownPrompts()[1].style, vb::vbCritical);
}

// The rooms that will not keep their systems are named in OK's question,
// while No still leaves the dialog open and nothing written.
TEST_F(CopyCommand, TheQuestionNamesTheRoomsThatFallBackToDefaults)
{
    Build().FloorCopyProject();
    QWidget owner;
    ShowWindow(&owner);
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan;
    // Two closed 5 m squares, x from 0 to 5000 and from 10000 to 15000. The gap keeps them from
    // sharing a wall, and the points 2500 and 12500 used below are their centres.
    for (int32_t x : {0, 10000}) {
        plan.AddShituLine(canvas, 0, x, 0, x + 5000, 0, 0);
        plan.AddShituLine(canvas, 0, x + 5000, 0, x + 5000, 5000, 0);
        plan.AddShituLine(canvas, 0, x + 5000, 5000, x, 5000, 0);
        plan.AddShituLine(canvas, 0, x, 5000, x, 0, 0);
    }
    plan.SetShitu(canvas, plan.GetShituAtPoint(canvas, 2500, 2500), 0, 0, "会議室", -1,
                  RoomDetail(5, {1, 2}, 2, {0, 1}));
    plan.SetShitu(canvas, plan.GetShituAtPoint(canvas, 12500, 2500), 0, 0, "休憩室", -1,
                  RoomDetail(6, {1, 3}, 1, {0, 0}));
    PlanEditorModel editor(plan, canvas);
    editor.Floors = {{"RF", 0}, {"1F", 1}, {"2～4F", 2}, {"5F", 3}};
    editor.SelectedFloor = 1;
    HeimenzuOption option;

    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("平面図の複写を実行します。\r\nよろしいですか?\r\n\r\n"
                         "次の室は複写先の階に同じ系統がないため、その階の次の系統になります。\r\n"
                         "    2～4F: 休憩室 (プラン１) → [ 201] ﾒｲﾝ、外気 (天井扇)",
                         vb::vbNo);
    WhenModalShown([](QWidget* w) {
        auto* dlg = qobject_cast<frmHeimenzuCopy*>(w);
        ASSERT_NE(dlg, nullptr);
        // Looked up by name because the dialog leaves out the source floor: 2～4F is index 2 in
        // Floors but index 1 here.
        dlg->cmbDestFloor->setCurrentIndex(dlg->cmbDestFloor->findText(QString::fromUtf8("2～4F")));
        dlg->cmdOk->click();
        EXPECT_TRUE(dlg->isVisible());
        // After No the dialog is still open, and the command returns only once it is closed.
        dlg->cmdCancel->click();
    });
    EXPECT_FALSE(HeimenzuCopyCommand(&owner, editor, plan, canvas, option));
    // Floor 2 is the ID of 2～4F, the destination picked in the dialog.
    EXPECT_EQ(Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(2, 0)).ShituNo.Int(), 0);
}

}  // namespace
