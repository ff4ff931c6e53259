// The main program as it starts: its item-code table registered, the main
// window and the menu window up, the one-room project open with its results.
// Every registered work window opens from the menu window and closes again.
#include "programs/Vrk/WorkForms.h"
#include "calc/frame/frmCalcWindow.h"
#include "calc/frame/frmResultFrame.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "cost/running/TariffCopy.h"
#include "cost/initial/frmInitialCost.h"
#include "cost/initial/frmInitialCostUchiwake.h"
#include "platform/qt/vaSpread.h"
#include "cost/compare/frmHikakuhyou.h"
#include "design/systems/frmSystemZu.h"
#include "tests/support/WindowDriver.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/ProjectOpenChecks.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "platform/profile.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/SampleTariffs.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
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

// What a user looking through a window does: every entry of its plan, list
// and floor selectors, every arrow and main/sub button, and in each grid the
// cells reached with the arrow keys, an edit begun with F2 and cancelled
// with Escape on each. Nothing here is an edit.
void StepThrough(QWidget* form)
{
    const QPointer<QWidget> alive(form);
    const auto isSelector = [](const QObject* w) {
        const QString name = w->objectName();
        return name == QLatin1String("cmbPlan") || name == QLatin1String("cmbFloor") ||
               name.startsWith(QLatin1String("cmdArrow")) || name.startsWith(QLatin1String("optNetugen"));
    };
    QList<QComboBox*> combos;
    for (QComboBox* c : form->findChildren<QComboBox*>())
        if (isSelector(c)) combos << c;
    if (auto* frame = qobject_cast<frmResultFrame*>(form))
        if (frame->cmbList && !combos.contains(frame->cmbList)) combos << frame->cmbList;
    for (QComboBox* c : combos) {
        const QPointer<QComboBox> combo(c);
        for (int i = 0; combo && alive && i < combo->count(); ++i) {
            if (!combo->isEnabled() || !combo->isVisible()) break;
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            QApplication::processEvents();
        }
        if (combo && alive && combo->isEnabled() && combo->count() > 0) {
            combo->setCurrentIndex(0);
            emit combo->activated(0);
            QApplication::processEvents();
        }
    }
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (!isSelector(b)) continue;
        const QPointer<QAbstractButton> button(b);
        for (int i = 0; i < 12 && button && alive && button->isEnabled() && button->isVisible(); ++i) {
            button->click();
            QApplication::processEvents();
        }
    }
    if (!alive) return;
    for (vaSpread* g : form->findChildren<vaSpread*>()) {
        const QPointer<vaSpread> grid(g);
        if (!grid->isVisible() || !grid->isEnabled() || grid->focusPolicy() == Qt::NoFocus) continue;
        grid->setFocus();
        QApplication::processEvents();
        const int rows = std::min(grid->MaxRows(), 12), cols = std::min(grid->MaxCols(), 12);
        for (int r = 1; r <= rows && grid; ++r) {
            for (int c = 1; c < cols && grid; ++c) {
                PressKey(grid, Qt::Key_F2);
                if (grid && grid->EditMode()) PressKey(grid, Qt::Key_Escape);
                if (grid) PressKey(grid, Qt::Key_Right);
            }
            if (grid) PressKey(grid, Qt::Key_Home);
            if (grid) PressKey(grid, Qt::Key_Down);
        }
        if (!alive) return;
    }
}

// The floor plans' room-use and system tables, opened from their menu and
// closed, stepped through when `step`.
void LookAtTables(QWidget* form, bool step)
{
    for (const char* name : {"mnuEditShituYouto", "mnuEditKeitou"}) {
        SCOPED_TRACE(name);
        auto* table = form->findChild<QAction*>(QString::fromLatin1(name));
        if (!table) return;  // not the floor plans
        ASSERT_TRUE(table->isEnabled());
        bool shown = false;
        WhenModalShown([&shown, step](QWidget* dialog) {
            shown = true;
            if (step) StepThrough(dialog);
            dialog->close();
        });
        table->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(shown);
    }
}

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
        BuildProject();
        if (HasFatalFailure()) return;
        App().CurrentBukkenFile = (Root() / "one-room.vrk").string();
        main->RefreshMenu();
        project = main->ProjectWindow();
    }
    // The one-room project with its calculated results.
    virtual void BuildProject()
    {
        Build().OneRoomProject();
        // With its calculated results, so that the result windows have something to show.
        const std::string golden = std::string(VRK_SOURCE_DIR) + "/tests/calc/";
        for (const char* name : {"MAXFUKA1.WK$", "MAXFUKA2.WK1"})
            WriteFile(WorkPath(name), ReadFile(golden + "heatload/golden/one_room_" + name));
        for (const char* name : {"NETUYOU.WK1", "KUUYOU.WK1"})
            WriteFile(WorkPath(name), ReadFile(golden + "capacity/golden/one_room_" + name));
        Build().InitialCostResults(1);
        // Energy and annual-cost results of plan 1 (both systems, as the run writes them), for the cost views.
        Build().SampleTariffs().CostJyouken(1, 1, 1, 1, 1).EnergyResults(1, 0, 40, 0, {}).EnergyResults(1, 1, 0, 0, {});
        Build().CostJyoukenPlan(1, {"1000", "0000"}, {0, 0}, {0, 0}, 40, 1);
        Build().SougouTotals(1, 100, 10, 12e6, 900000, 150000, 0);
    }
    void TearDown() override
    {
        main.reset();
        ClearWorkForms();
        // RegisterWorkForms registers the open's checks as well: a later test
        // registering again would run each of them twice.
        ClearProjectOpenChecks();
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

// The three-storey office with every result of the chain, calculated on the
// sample master as the user's runs make them: heat loads, capacities, the
// initial cost and the running cost by the annual loads.
class UnchangedByLookingTest : public WorkFormsTest {
protected:
    // The office's input, and the running-cost conditions its run window
    // takes: the sample suppliers and the first contracts of each kind.
    void BuildProject() override
    {
        Build().OfficeProject();
        // Its air-conditioning systems are chosen: every stage before the runs is done.
        UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag2.SetText("1"); });
        vrktest::OfficeRunningCostChoices(Build());
        Build().CostHouhou(1);
    }
    // The project as the program keeps it: each input window closed once
    // (the builder's records are not byte for byte what they store), then
    // every result made by its own run window, in the user's order.
    void SetUp() override
    {
        WorkFormsTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(project, nullptr);
        ClosingUser user;
        for (const char* code : {"D11", "D14", "D21", "D23"}) {
            SCOPED_TRACE(code);
            project->ShowWorkForm(code);
            QApplication::processEvents();
            auto* run = qobject_cast<frmCalcWindow*>(CurrentWorkForm().data());
            ASSERT_NE(run, nullptr);
            ASSERT_TRUE(run->cmdKeisanDo_Click()) << (user.shown.empty() ? "" : user.shown.back().prompt);
            ASSERT_TRUE(project->UnloadWorkForm());
            QApplication::processEvents();
        }
        for (const auto& shown : user.shown)
            ASSERT_NE(shown.style & 0x70, int(vb::vbCritical)) << shown.prompt;
        BukkenHeaderRecord header;
        ReadHeaderFile(WorkPath("HEADER.WK$"), header);
        std::string flags;
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) flags += header.StageFlag(i).Text();
        ASSERT_EQ(flags, "1111111") << "every result made";
    }

    // Every file of the work folder with its bytes.
    std::map<std::string, std::string> WorkFolder() const { return WorkFolderFiles(); }
};

// Each work window opened on the finished office, stepped through what it
// offers to look at, and closed without an edit: not one byte of the work
// folder changes, stage flags included, and no file appears or goes.
class EveryWorkWindow : public UnchangedByLookingTest, public ::testing::WithParamInterface<const char*> {};

// The builder's building, plan and system records are not byte for byte
// what these input windows store (blank positions, unnumbered piping, no
// room lines, sub-system rows the plan's units do not offer), and its
// project has no comparison headings, as an earlier release's has none (F26
// offers a new project's and, taken, stores them): each stores its own form
// once, and the look that counts is the next one.
const char* const kStoresBuilderRecords[] = {"F01", "F03", "F04", "F06", "F26"};

TEST_P(EveryWorkWindow, ClosedWithoutAnEditWritesNothing)
{
    ASSERT_NE(project, nullptr);
    const std::string code = GetParam();
    ASSERT_NE(FindWorkForm(code.c_str()), nullptr) << "not registered";
    ASSERT_TRUE(WorkFolder().count("SOUGOUP.WK1") && WorkFolder().count("ENERGY.WK1"));
    if (std::find(std::begin(kStoresBuilderRecords), std::end(kStoresBuilderRecords), code) !=
        std::end(kStoresBuilderRecords)) {
        ClosingUser settling;
        project->ShowWorkForm(code.c_str());
        QApplication::processEvents();
        StepThrough(CurrentWorkForm());
        LookAtTables(CurrentWorkForm(), false);
        ASSERT_TRUE(project->UnloadWorkForm());
        QApplication::processEvents();
    }
    const std::map<std::string, std::string> before = WorkFolder();
    ClosingUser user;
    project->ShowWorkForm(code.c_str());
    QApplication::processEvents();
    QPointer<QWidget> form = CurrentWorkForm();
    ASSERT_FALSE(form.isNull());
    StepThrough(form);
    ASSERT_FALSE(form.isNull()) << "closed by looking";
    if (auto* view = qobject_cast<frmInitialCost*>(form.data())) {
        // The breakdown editor is looked through too: every type of every system.
        view->cmdUchiwake->click();
        QApplication::processEvents();
        auto* editor = qobject_cast<frmInitialCostUchiwake*>(view->Uchiwake());
        ASSERT_NE(editor, nullptr);
        StepThrough(editor);
        editor->cmdClose->click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    LookAtTables(form, true);
    EXPECT_TRUE(project->UnloadWorkForm());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<std::string> changed;
    const std::map<std::string, std::string> after = WorkFolder();
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        if (was == before.end()) changed.push_back("made " + name);
        else if (was->second != bytes) {
            const auto at = std::mismatch(bytes.begin(), bytes.end(), was->second.begin(), was->second.end());
            changed.push_back("wrote " + name + " from byte " + std::to_string(at.first - bytes.begin()));
        }
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) changed.push_back("deleted " + name);
    EXPECT_EQ(changed, std::vector<std::string>{});
    for (const auto& shown : user.shown)
        EXPECT_NE(shown.style & 0x70, int(vb::vbCritical)) << "shown on a look: " << shown.prompt;
}

INSTANTIATE_TEST_SUITE_P(Vrk, EveryWorkWindow, ::testing::ValuesIn(kItems),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
