// "エネルギーコスト" (F24) and its monthly dialog offscreen on the cost project.
#include "cost/compare/frmEnergyHi.h"

#include "cost/compare/MonthlyEnergyCells.h"
#include "cost/compare/frmEnergyMonthly.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>

namespace {

// Drives the energy cost window and its monthly dialog offscreen with clicks and keys, then reads
// back the plan list, arrows, grid and focus. Refused openings are tried inside an MDI area,
// because the window has to disappear from it again; the other tests show the window on its own.
// The dialog is modal, so its checks run in a callback that must be registered before the click
// that opens it and must end by closing it.
class EnergyHiWindowTest : public vrktest::ProjectFixture {
protected:
    // Opens the window inside an MDI area as the menu window does; true when it stays.
    bool OpensInArea(QMdiArea& area)
    {
        // QPointer turns null once the window is deleted, so a window that removed itself can be
        // detected without touching freed memory.
        QPointer<QWidget> window = new frmEnergyHi;
        area.addSubWindow(window)->show();
        ShowWindow(&area);
        ProcessEvents();
        // A second round lets events posted during the first one run before the result is read.
        ProcessEvents();
        return !window.isNull() && !area.subWindowList().isEmpty();
    }
};

TEST_F(EnergyHiWindowTest, RefusedOpeningsLeaveNoWindow)
{
    struct Case {
        bool plans;
        const char* warning;
    };
    for (const Case& k : {Case{false, "熱源システム選定でプランが設定されていません。"},
                          Case{true, "コスト計算処理がされていません。"}}) {
        // Both cases share one work folder, so the case without plans must come first: once built,
        // the project stays for the next.
        if (k.plans) Build().CostProject();
        // Removing a file that does not exist only returns false, so this also passes in the case
        // without a project.
        for (int p : {1, 3}) std::filesystem::remove(WorkPath("ENERGY.WK" + std::to_string(p)));
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(k.warning, vb::vbOK);
        QMdiArea area;
        EXPECT_FALSE(OpensInArea(area)) << k.warning;
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].title, "エネルギーコスト");
        // The style is masked because it may carry other flags; comparing with the whole constant
        // requires all of its bits.
        EXPECT_EQ(prompts.ShownPrompts()[0].style & vb::vbExclamation, vb::vbExclamation);
    }
}

TEST_F(EnergyHiWindowTest, ShowsAPlanAndStepsToTheNext)
{
    Build().CostProject();
    frmEnergyHi w;
    ShowWindow(&w);
    ASSERT_EQ(w.cmbPlan->count(), 2);
    EXPECT_EQ(w.cmbPlan->itemText(1), QStringLiteral("プラン３"));
    EXPECT_EQ(w.ssEnergy->GetText(1, 3), "24,800");
    EXPECT_EQ(w.ssEnergy->GetText(6, 18), "             6,635,933");
    // With two entries each end disables one arrow: the first plan has no way back, the last no
    // way on.
    EXPECT_FALSE(w.cmdArrow[0]->isEnabled());
    EXPECT_TRUE(w.cmdArrow[1]->isEnabled());
    w.cmdArrow[1]->click();
    EXPECT_EQ(w.cmbPlan->currentIndex(), 1);
    EXPECT_EQ(w.ssEnergy->GetText(1, 3), "27,800");
    EXPECT_EQ(w.ssEnergy->GetText(1, 10), "");
    EXPECT_TRUE(w.cmdArrow[0]->isEnabled());
    EXPECT_FALSE(w.cmdArrow[1]->isEnabled());
    EXPECT_TRUE(w.cmbPlan->hasFocus());
}

TEST_F(EnergyHiWindowTest, EnterOpensThePlanListAndASecondEnterMovesToTheGrid)
{
    Build().CostProject();
    frmEnergyHi w;
    ShowWindow(&w);
    w.cmbPlan->setFocus();
    PressKey(w.cmbPlan, Qt::Key_Return);
    ProcessEvents();
    ASSERT_TRUE(w.cmbPlan->view()->isVisible());
    // This only moves the highlight to plan 3; the Enter that follows makes the choice and closes
    // the list.
    w.cmbPlan->view()->setCurrentIndex(w.cmbPlan->model()->index(1, 0));
    PressKey(w.cmbPlan->view(), Qt::Key_Return);
    ProcessEvents();
    EXPECT_FALSE(w.cmbPlan->view()->isVisible());
    EXPECT_EQ(w.Frame().ShownPlan(), 3);
    EXPECT_TRUE(w.ssEnergy->hasFocus());
}

TEST_F(EnergyHiWindowTest, TheMonthlyDialogTakesThePlanAndSwitchesSystems)
{
    Build().CostProject();
    frmEnergyHi w;
    ShowWindow(&w);
    // Steps to plan 3 first, so that index 1 in the dialog can only come from the view and not
    // from a default of 0.
    w.cmdArrow[1]->click();
    // Set inside the callback: if no dialog opened, its checks would be skipped silently and only
    // this flag would tell.
    bool seen = false;
    WhenModalShown([&](QWidget* dialog) {
        auto* d = qobject_cast<frmEnergyMonthly*>(dialog);
        ASSERT_NE(d, nullptr);
        seen = true;
        ShowWindow(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("月別エネルギー消費量"));
        EXPECT_EQ(d->cmbPlan->count(), 2);
        EXPECT_EQ(d->cmbPlan->currentIndex(), 1);
        EXPECT_TRUE(d->optNetugen[0]->isChecked());
        // A single fill shows that setting the starting plan and system does not load the grid
        // repeatedly.
        EXPECT_EQ(d->Fills(), 1);
        EXPECT_EQ(d->ssMonthly->GetText(7, 3), "8,100");  // plan 3's July, day
        // The primary side's hours are said to be equivalent hours, under the grid.
        EXPECT_TRUE(d->lblSoutouJikan->isVisible());
        EXPECT_EQ(d->lblSoutouJikan->text(), QString::fromUtf8(kSoutouJikanNote));
        // The note has to start below the grid, end inside the dialog and be wide enough for its
        // text, or part of it would be cut off.
        EXPECT_GE(d->lblSoutouJikan->y(), d->ssMonthly->geometry().bottom());
        EXPECT_LE(d->lblSoutouJikan->geometry().bottom(), d->height());
        EXPECT_LE(d->lblSoutouJikan->sizeHint().width(), d->lblSoutouJikan->width());
        EXPECT_FALSE(d->cmdArrow[1]->isEnabled());
        // The shown option clicked again only moves to the grid.
        ClickWidget(d->optNetugen[0]);
        EXPECT_EQ(d->Fills(), 1);
        EXPECT_TRUE(d->ssMonthly->hasFocus());
        // The sub system of plan 3 has no figures.
        ClickWidget(d->optNetugen[1]);
        EXPECT_EQ(d->Fills(), 2);
        EXPECT_EQ(d->ssMonthly->GetText(7, 3), "");
        // Back to plan 1 with the sub still chosen: its sub system's gas.
        d->cmdArrow[0]->click();
        // Each real change costs one fill: 1 on opening, 2 for the sub system, 3 for the plan.
        EXPECT_EQ(d->Fills(), 3);
        EXPECT_EQ(d->ssMonthly->GetText(7, 13), "2,000");
        EXPECT_TRUE(d->cmbPlan->hasFocus());
        // Enter after a choice from the list moves to the chosen option.
        PressKey(d->cmbPlan, Qt::Key_Return);
        ProcessEvents();
        // The first Enter opened the list; this one accepts the entry already current, so plan 1
        // stays and only the focus moves.
        PressKey(d->cmbPlan->view(), Qt::Key_Return);
        ProcessEvents();
        EXPECT_TRUE(d->optNetugen[1]->hasFocus());
        PressKey(d->optNetugen[1], Qt::Key_Return);
        EXPECT_TRUE(d->ssMonthly->hasFocus());
        d->cmdClose->click();
    });
    w.cmdMonthly->click();
    EXPECT_TRUE(seen);
    // The view keeps its plan.
    EXPECT_EQ(w.Frame().ShownPlan(), 3);
}

}  // namespace
