// The main program as it starts: its item-code table registered, the main
// window and the menu window up, the one-room project open with its results.
// Every registered work window opens from the menu window and closes again.
#include "programs/Vrk/WorkForms.h"
#include "cost/initial/frmInitialCost.h"
#include "cost/initial/frmInitialCostUchiwake.h"
#include "platform/qt/vaSpread.h"
#include "cost/compare/frmHikakuhyou.h"
#include "design/systems/frmSystemZu.h"
#include "tests/support/WindowDriver.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "platform/profile.h"
#include "tests/support/ProjectFixture.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Answers every question as a user who wants the window closed would, and
// keeps what was shown: an error shown while a window opens fails the test.
class ClosingUser : public MessageService {
public:
    ClosingUser() : previous_(SetMessageService(this)) {}
    ~ClosingUser() override { SetMessageService(previous_); }
    struct Shown {
        std::string prompt;
        int style;
    };
    std::vector<Shown> shown;

    int MsgBox(const std::string& prompt, int style, const std::string&) override
    {
        shown.push_back({prompt, style});
        switch (style & 7) {
        case vb::vbOKCancel: return vb::vbOK;
        case vb::vbAbortRetryIgnore: return vb::vbIgnore;
        case vb::vbYesNoCancel:
        case vb::vbYesNo: return vb::vbYes;
        case vb::vbRetryCancel: return vb::vbCancel;
        default: return vb::vbOK;
        }
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void SetStatusMessage(const std::string&, int, bool) override {}
    void SetBusy(bool) override {}

private:
    MessageService* previous_;
};

// Every item of the menu window, in its order.
const char* const kItems[] = {"F01", "F02", "F03", "F04", "F05", "F06", "D11", "F12", "F13", "D14", "F15", "F16",
                              "D21", "F22", "D23", "F24", "F25", "F26", "D31"};

class WorkFormsTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        // The main window reads its folders from the settings: every one in
        // the test's own folder, never the user's.
        std::filesystem::create_directories(Root() / "projects");
        App().AppPath = (Root() / "").string();
        const std::pair<const char*, std::string> folders[] = {
            {"BukkenDir", (Root() / "projects" / "").string()},
            {"MasterDir", App().MasterDir},
            {"WorkDir", App().WorkDir},
            {"PictureDir", std::string(VRK_BINARY_DIR) + "/bin/"},
        };
        for (const auto& [key, folder] : folders) ASSERT_TRUE(WritePrivateProfileString("Main", key, folder, App().IniFile));
        ClearWorkForms();
        RegisterWorkForms();
        // The main window's first activation clears work files left behind:
        // the project is unpacked after it, as opening a project does.
        main = std::make_unique<frmMain>();
        main->show();
        main->FirstActivation();
        ASSERT_EQ(App().WorkDir, (Root() / "work" / "").string());
        Build().OneRoomProject();
        // With its calculated results, so that the result windows have something to show.
        const std::string golden = std::string(VRK_SOURCE_DIR) + "/tests/calc/";
        for (const char* name : {"MAXFUKA1.WK$", "MAXFUKA2.WK1"})
            WriteFile(WorkPath(name), ReadFile(golden + "heatload/golden/one_room_" + name));
        for (const char* name : {"NETUYOU.WK1", "KUUYOU.WK1"})
            WriteFile(WorkPath(name), ReadFile(golden + "capacity/golden/one_room_" + name));
        Build().InitialCostResults(1);
        // Energy and annual-cost results of plan 1, for the cost views.
        Build().SampleTariffs().CostJyouken(1, 1, 1, 1, 1).EnergyResults(1, 0, 40, 0, {});
        Build().SougouTotals(1, 100, 10, 12e6, 900000, 150000, 0);
        App().CurrentBukkenFile = (Root() / "one-room.vrk").string();
        main->RefreshMenu();
        project = main->ProjectWindow();
    }
    void TearDown() override
    {
        main.reset();
        ClearWorkForms();
        ProjectFixture::TearDown();
    }

    std::unique_ptr<frmMain> main;
    frmProject* project = nullptr;
};

TEST_F(WorkFormsTest, EveryRegisteredWorkWindowOpensFromTheMenuAndClosesAgain)
{
    ASSERT_NE(project, nullptr);
    int opened = 0;
    for (const char* code : kItems) {
        if (!FindWorkForm(code)) continue;
        SCOPED_TRACE(code);
        ClosingUser user;
        project->ShowWorkForm(code);
        QApplication::processEvents();
        for (const auto& shown : user.shown)
            EXPECT_NE(shown.style & 0x70, int(vb::vbCritical)) << "shown as the window opened: " << shown.prompt;
        EXPECT_EQ(project->CurrentFormIDS().toStdString(), code);
        QPointer<QWidget> form = CurrentWorkForm();
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        // A window that finds input unfinished asks before it closes: the user goes on.
        EXPECT_TRUE(project->UnloadWorkForm());
        QApplication::processEvents();
        EXPECT_EQ(project->CurrentFormIDS().toStdString(), "");
        EXPECT_TRUE(CurrentWorkForm().isNull());
        ++opened;
    }
    // The windows the program has today; a new one is opened here as soon as it registers.
    EXPECT_GE(opened, 12);
}

TEST_F(WorkFormsTest, TheInitialCostViewsBreakdownOpensInTheDocumentAreaAndClosesWithTheView)
{
    ASSERT_NE(project, nullptr);
    ClosingUser user;
    project->ShowWorkForm("F22");
    QApplication::processEvents();
    auto* view = qobject_cast<frmInitialCost*>(CurrentWorkForm().data());
    ASSERT_NE(view, nullptr);
    view->cmdUchiwake->click();
    QApplication::processEvents();
    QPointer<QWidget> editor = view->Uchiwake();
    ASSERT_FALSE(editor.isNull());
    auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mdiArea(), main->MdiArea());
    EXPECT_EQ(main->MdiArea()->activeSubWindow(), frame);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(CurrentWorkForm().data(), view) << "the view stays the open work window";
    QStringList menus;
    for (QAction* a : main->menuBar()->actions()) menus << a->text();
    EXPECT_TRUE(menus.contains(QStringLiteral("編集(&E)"))) << menus.join(' ').toStdString();

    EXPECT_TRUE(project->UnloadWorkForm());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull()) << "closed with the view";
    EXPECT_TRUE(CurrentWorkForm().isNull());
    for (const auto& shown : user.shown) EXPECT_NE(shown.style & 0x70, int(vb::vbCritical)) << shown.prompt;
}

// The breakdown editor closed: the view is the active window of the area
// again, on the cell the editor handed back, with the keys in its grid,
// whether it opened straight from a fresh view or after a click in the grid.
TEST_F(WorkFormsTest, TheInitialCostViewIsActiveOnTheHandedBackCellOnceItsBreakdownCloses)
{
    ASSERT_NE(project, nullptr);
    ClosingUser user;
    ShowWindow(main.get());
    for (const bool clicked : {false, true}) {
        SCOPED_TRACE(clicked ? "after a click in the grid" : "a fresh view");
        project->ShowWorkForm("F22");
        QApplication::processEvents();
        auto* view = qobject_cast<frmInitialCost*>(CurrentWorkForm().data());
        ASSERT_NE(view, nullptr);
        auto* viewFrame = qobject_cast<QMdiSubWindow*>(view->parentWidget());
        ASSERT_NE(viewFrame, nullptr);
        vaSpread* grid = view->ssInitialCost;
        if (clicked) {
            ClickCell(grid, 2, 2);
            PressKey(grid, Qt::Key_Return);
        } else {
            view->cmdUchiwake->click();
        }
        QApplication::processEvents();
        auto* editor = qobject_cast<frmInitialCostUchiwake*>(view->Uchiwake());
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->Frame().ListIndex(), clicked ? 1 : 0);
        // Another construction type chosen in the editor, then closed.
        editor->cmbList->setCurrentIndex(3);
        emit editor->cmbList->activated(3);
        editor->cmdClose->click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(view->Uchiwake() == nullptr);
        EXPECT_EQ(main->MdiArea()->activeSubWindow(), viewFrame);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(std::pair(grid->ActiveCol(), grid->ActiveRow()), std::pair(2, 4));
        // The keys go to the grid: Down moves to the next construction type.
        PressKey(grid, Qt::Key_Down);
        EXPECT_EQ(grid->ActiveRow(), 5);
        EXPECT_TRUE(project->UnloadWorkForm());
        QApplication::processEvents();
    }
}

TEST_F(WorkFormsTest, TheComparisonTableOpensTheDiagramDialogOnThePlanOfItsColumn)
{
    ASSERT_NE(project, nullptr);
    ClosingUser user;
    project->ShowWorkForm("F26");
    auto* table = qobject_cast<frmHikakuhyou*>(CurrentWorkForm().data());
    ASSERT_NE(table, nullptr);
    QString shown;
    WhenModalShown([&](QWidget* dialog) {
        auto* diagram = qobject_cast<frmSystemZu*>(dialog);
        ASSERT_NE(diagram, nullptr);
        shown = diagram->cmbPlan->currentText();
        diagram->close();
    });
    table->cmdSystemZu->click();
    EXPECT_EQ(shown, QStringLiteral("プラン１"));
    EXPECT_EQ(table->DiagramDraws(1), 1) << "an unchanged diagram is not drawn again";
    EXPECT_TRUE(project->UnloadWorkForm());
}

}  // namespace
