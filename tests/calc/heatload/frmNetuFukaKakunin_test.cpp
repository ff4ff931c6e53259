// "熱負荷確認" (F12) offscreen on the one-room project's engine results.
#include "calc/heatload/frmNetuFukaKakunin.h"

#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>

namespace {

class NetuFukaKakuninWindowTest : public vrktest::ProjectFixture {
protected:
    // Copies the engine's expected result file instead of running the engine, so the figures
    // checked below are those of the golden file. Call it before creating the window.
    void OneRoomResults()
    {
        Build().OneRoomProject();
        WriteFile(WorkPath("MAXFUKA2.WK1"),
                  ReadFile(std::string(VRK_SOURCE_DIR) + "/tests/calc/heatload/golden/one_room_MAXFUKA2.WK1"));
    }
    // Opens the window inside an MDI area as the menu window does; true when it stays.
    bool OpensInArea(QMdiArea& area)
    {
        // The window may delete itself when its opening is refused. The QPointer then turns null,
        // where a plain pointer would dangle.
        QPointer<QWidget> window = new frmNetuFukaKakunin;
        area.addSubWindow(window)->show();
        ShowWindow(&area);
        ProcessEvents();
        // A second round handles events that were queued during the first.
        ProcessEvents();
        // Both must hold: the window still exists and the area still has a subwindow for it.
        return !window.isNull() && !area.subWindowList().isEmpty();
    }
};

TEST_F(NetuFukaKakuninWindowTest, ShowsTheFirstPageOfTheEnginesResults)
{
    OneRoomResults();
    frmNetuFukaKakunin w;
    ShowWindow(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("熱負荷確認"));
    ASSERT_EQ(w.cmbPlan->count(), 1);
    EXPECT_EQ(w.cmbPlan->currentText(), QStringLiteral("プラン１"));
    EXPECT_TRUE(w.optNetugen[0]->isChecked());
    // The total of the main system, then the one air-conditioning system of the project.
    ASSERT_EQ(w.cmbList->count(), 2);
    EXPECT_EQ(w.cmbList->currentIndex(), 0);
    EXPECT_EQ(w.cmbList->itemText(0), QStringLiteral("システム合計(メイン)"));
    // The system by its label and name; its floor code stays in the item data.
    EXPECT_TRUE(w.cmbList->itemText(1).startsWith(QStringLiteral("[ 101]"))) << w.cmbList->itemText(1).toStdString();
    EXPECT_FALSE(w.cmbList->itemText(1).endsWith(QStringLiteral("01"))) << w.cmbList->itemText(1).toStdString();
    EXPECT_EQ(w.cmbList->itemText(1), w.cmbList->itemText(1).trimmed());
    vaSpread* g = w.ssMaxFukaValue;
    EXPECT_EQ(g->GetText(1, 0), "熱負荷項目");
    EXPECT_EQ(g->GetText(2, 0), "冷房負荷\r\n(13時)");
    EXPECT_EQ(g->GetText(1, 5), "合  計");
    EXPECT_EQ(g->GetText(2, 5), "15894");
    EXPECT_EQ(w.lblMaxValue->text(), QStringLiteral("16-"));
    // One bar for each hour of the day.
    EXPECT_EQ(w.picReibouFuka->Bars().size(), 24u);
    // Arrows 0 and 1 belong to the plan and are both off with a single plan. Arrows 2 and 3 belong
    // to the list, which stands on its first entry of two.
    EXPECT_FALSE(w.cmdArrow[0]->isEnabled());
    EXPECT_FALSE(w.cmdArrow[1]->isEnabled());
    EXPECT_FALSE(w.cmdArrow[2]->isEnabled());
    EXPECT_TRUE(w.cmdArrow[3]->isEnabled());

    // The system's page: the same loads, as the room is its only one.
    w.cmdArrow[3]->click();
    EXPECT_EQ(w.cmbList->currentIndex(), 1);
    EXPECT_EQ(g->GetText(2, 5), "15894");
    EXPECT_TRUE(w.cmdArrow[2]->isEnabled());
    EXPECT_FALSE(w.cmdArrow[3]->isEnabled());
}

TEST_F(NetuFukaKakuninWindowTest, SubSystemHasOnlyItsTotalAndNoBars)
{
    OneRoomResults();
    frmNetuFukaKakunin w;
    ShowWindow(&w);
    w.optNetugen[1]->click();
    // The project has no system on the sub heat source, so only the total remains, with zero
    // loads, peak hour 0 and no bars.
    ASSERT_EQ(w.cmbList->count(), 1);
    EXPECT_EQ(w.cmbList->itemText(0), QStringLiteral("システム合計(サブ)"));
    EXPECT_EQ(w.ssMaxFukaValue->GetText(3, 0), "暖房負荷\r\n(0時)");
    EXPECT_EQ(w.ssMaxFukaValue->GetText(2, 1), "0");
    EXPECT_EQ(w.lblMaxValue->text(), QStringLiteral("0-"));
    EXPECT_TRUE(w.picReibouFuka->Bars().empty());
    // Choosing the plan on screen again returns to the main system.
    emit w.cmbPlan->activated(0);
    // The test emits activated itself because setting the combo to the index it already has would
    // send no change signal.
    EXPECT_TRUE(w.optNetugen[0]->isChecked());
    EXPECT_EQ(w.cmbList->itemText(0), QStringLiteral("システム合計(メイン)"));
}

TEST_F(NetuFukaKakuninWindowTest, EnterOpensThePlanListAndASecondEnterMovesToTheOption)
{
    OneRoomResults();
    frmNetuFukaKakunin w;
    ShowWindow(&w);
    w.cmbPlan->setFocus();
    PressKey(w.cmbPlan, Qt::Key_Return);
    ProcessEvents();
    // Stops the test here if the list is closed, as the next key is sent to the list's view and
    // not to the combo.
    ASSERT_TRUE(w.cmbPlan->view()->isVisible());
    PressKey(w.cmbPlan->view(), Qt::Key_Return);
    ProcessEvents();
    // The second Enter both closes the list and passes the focus on to the main option; a third
    // moves from there to the list combo.
    EXPECT_FALSE(w.cmbPlan->view()->isVisible());
    EXPECT_TRUE(w.optNetugen[0]->hasFocus());
    PressKey(w.optNetugen[0], Qt::Key_Return);
    EXPECT_TRUE(w.cmbList->hasFocus());
}

TEST_F(NetuFukaKakuninWindowTest, RefusedOpeningsLeaveNoWindow)
{
    struct Case {
        bool plan;
        const char* warning;
    };
    for (const Case& k : {Case{false, "熱源システム選定でプランが設定されていません。"},
                          Case{true, "熱負荷計算処理がされていません。"}}) {
        // The first case needs a folder without a plan. Removing a file that is not there is no
        // error, so this line works in both passes.
        std::filesystem::remove(WorkPath("SYSTEM.WK1"));
        // The project brings a plan, but the result file is not copied, so the opening gets past
        // the plan check and stops at the results.
        if (k.plan) Build().OneRoomProject();
        // Created anew in each pass, so the count of one prompt below covers this case alone.
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(k.warning, vb::vbOK);
        QMdiArea area;
        EXPECT_FALSE(OpensInArea(area)) << k.warning;
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].title, "熱負荷確認");
        // Masked, because the style may carry other bits besides the icon.
        EXPECT_EQ(prompts.ShownPrompts()[0].style & vb::vbExclamation, vb::vbExclamation);
    }
}

}  // namespace
