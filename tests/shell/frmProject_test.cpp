#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A work window whose answer to a close request the test sets.
class FakeWorkForm : public QWidget {
public:
    explicit FakeWorkForm(int* created) { ++*created; }
    bool refuse = false;
    std::function<void()> onClose;  // what the window saves as it closes

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refuse) {
            event->ignore();
            return;
        }
        if (onClose) onClose();
        event->accept();
    }
};

class frmProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearWorkForms();
        for (const char* code : {"F01", "F02"})
            RegisterWorkForm(code, [this, code] {
                auto* form = new FakeWorkForm(&created);
                form->setObjectName(QString::fromLatin1(code));
                last = form;
                return form;
            });
        main = std::make_unique<frmMain>();
        main->FirstActivation();
        project = main->ProjectWindow();
    }
    void TearDown() override
    {
        if (last) last->refuse = false;
        main.reset();
        ClearWorkForms();
    }

    shelltest::ShellFolder folder;
    int created = 0;
    QPointer<FakeWorkForm> last;
    std::unique_ptr<frmMain> main;
    frmProject* project = nullptr;
};

TEST_F(frmProjectTest, TreeHoldsTheNineteenItemsUnderFourGroups)
{
    EXPECT_EQ(project->windowTitle().toStdString(), "ﾒﾆｭｰｳｨﾝﾄﾞｳ");
    EXPECT_EQ(project->NodeImage("R"), 1);
    for (const char* group : {"A", "B", "C", "P"}) EXPECT_EQ(project->NodeImage(group), 2) << group;
    // No project open: every item unavailable, every work item of the menu grey.
    for (const char* code : {"F01", "F06", "D11", "F26", "D31"}) EXPECT_EQ(project->NodeImage(code), 6) << code;
    EXPECT_FALSE(main->MenuItem("mnuFilePrint")->isEnabled());
    project->ChooseNode("F01");
    EXPECT_EQ(created, 0);
    EXPECT_EQ(project->CurrentFormIDS(), "");
    project->SetProjectName("site");
    EXPECT_EQ(project->windowTitle().toStdString(), "ﾒﾆｭｰｳｨﾝﾄﾞｳ - site");
    project->SetProjectName("");
    EXPECT_EQ(project->windowTitle().toStdString(), "ﾒﾆｭｰｳｨﾝﾄﾞｳ");
}

TEST_F(frmProjectTest, OneWorkWindowAtATimeAndTheOpenOneIsNotReloaded)
{
    project->ShowWorkForm("F01");
    ASSERT_EQ(created, 1);
    EXPECT_EQ(CurrentWorkForm().data(), last.data());
    EXPECT_EQ(project->CurrentFormIDS(), "F01");
    EXPECT_EQ(main->MdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(main->MenuItem("mnuFileManage")->isEnabled());
    EXPECT_FALSE(main->MenuItem("mnuFileSetEnv")->isEnabled());

    project->ShowWorkForm("F01");
    EXPECT_EQ(created, 1);

    QPointer<FakeWorkForm> first = last;
    project->ShowWorkForm("F02");
    EXPECT_EQ(created, 2);
    EXPECT_EQ(project->CurrentFormIDS(), "F02");
    EXPECT_TRUE(first.isNull() || !first->isVisible());

    // An item whose window the program does not have yet: the open one
    // closes and nothing opens.
    project->ShowWorkForm("D11");
    EXPECT_EQ(project->CurrentFormIDS(), "");
    EXPECT_TRUE(CurrentWorkForm().isNull());
    EXPECT_TRUE(main->MenuItem("mnuFileManage")->isEnabled());
    EXPECT_TRUE(main->MenuItem("mnuFileSetEnv")->isEnabled());
}

TEST_F(frmProjectTest, ARefusingWindowKeepsItsPlaceAndTheMainWindowStaysOpen)
{
    project->ShowWorkForm("F01");
    last->refuse = true;
    project->ShowWorkForm("F02");
    EXPECT_EQ(created, 1);
    EXPECT_EQ(project->CurrentFormIDS(), "F01");
    EXPECT_FALSE(project->UnloadWorkForm());

    main->show();
    EXPECT_FALSE(main->close()) << "closing the program while the work window refuses is cancelled";
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(CurrentWorkForm().data(), last.data());

    last->refuse = false;
    EXPECT_TRUE(project->UnloadWorkForm());
    EXPECT_EQ(project->CurrentFormIDS(), "");
    EXPECT_TRUE(main->close());
}

TEST_F(frmProjectTest, AWindowClosedByItsUserReturnsTheMenuToNothingOpen)
{
    project->ShowWorkForm("F02");
    ASSERT_TRUE(last);
    // The window closes itself (its close box, or a refusal to open).
    last->parentWidget()->close();
    EXPECT_EQ(project->CurrentFormIDS(), "");
    EXPECT_TRUE(CurrentWorkForm().isNull());
    EXPECT_TRUE(main->MenuItem("mnuFileManage")->isEnabled());
}

TEST_F(frmProjectTest, AWindowThatRefusesToOpenClosesItselfAndNothingStaysOpen)
{
    project->ShowWorkForm("F01");
    ASSERT_TRUE(last);
    QWidget* frame = last->parentWidget();
    // A window that refuses to open closes itself, not its frame.
    last->close();
    EXPECT_EQ(project->CurrentFormIDS(), "");
    EXPECT_TRUE(CurrentWorkForm().isNull());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(frmProjectTest, CloseBoxOnlyHidesTheMenuWindow)
{
    main->show();
    project->ShowNormalOwned();
    EXPECT_TRUE(project->IsMenuVisible());
    EXPECT_FALSE(project->close());
    EXPECT_FALSE(project->isVisible());
    EXPECT_FALSE(project->IsMenuVisible());
    main->MenuItem("mnuViewProject")->trigger();
    EXPECT_TRUE(project->isVisible());

    // Hidden by its close box when the program ends: the next start leaves it hidden.
    project->close();
    EXPECT_TRUE(main->close());
    EXPECT_EQ(shelltest::ShellFolder::ReadSetting("Project", "Visible"), "0");
}

}  // namespace

namespace {

TEST_F(frmProjectTest, WideEnoughForEveryItemWithTheUnavailableOnesGreyed)
{
    main->show();
    project->show();
    ProcessEvents();
    QTreeWidget* tree = project->Tree();
    EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
    const QColor off = tree->palette().color(QPalette::Disabled, QPalette::Text);
    const QColor on = tree->palette().color(QPalette::Active, QPalette::Text);
    ASSERT_NE(off, on);
    // No project is open: every work item is unavailable and drawn so.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const bool workItem = (*it)->childCount() == 0;
        EXPECT_EQ((*it)->foreground(0).color(), workItem ? off : on) << (*it)->text(0).toStdString();
    }
}

// The building overview saved as incomplete when it closes: the step chosen
// next has just become unavailable, through the tree and through the menu.
TEST_F(frmProjectTest, AStepThatBecameUnavailableAsTheOpenWindowClosedStaysShutWithAReason)
{
    ScriptedPrompts prompts;
    using shelltest::Header;
    for (const bool fromTree : {true, false}) {
        SCOPED_TRACE(fromTree ? "tree" : "menu");
        WriteHeaderFile(folder.Work(kHeaderWorkFile), Header("p", "1000000"));
        project->RefreshMenu();
        ASSERT_EQ(project->NodeImage("F02"), 4);
        project->ShowWorkForm("F01");
        ASSERT_EQ(project->CurrentFormIDS(), "F01");
        last->onClose = [this] { WriteHeaderFile(folder.Work(kHeaderWorkFile), Header("p", "0000000")); };
        const int before = created;
        if (fromTree)
            project->ChooseNode("F02");
        else
            project->ShowWorkForm("F02");
        EXPECT_EQ(created, before) << "the step does not open";
        EXPECT_EQ(project->CurrentFormIDS(), "");
        EXPECT_TRUE(CurrentWorkForm().isNull());
        EXPECT_EQ(project->NodeImage("F02"), 6);
        EXPECT_FALSE(main->MenuItem("mnuSekkeiNetugenSystem")->isEnabled());
        ASSERT_FALSE(prompts.StatusMessages().empty());
        EXPECT_EQ(prompts.StatusMessages().back().text, "「熱源システム」は開けません。「建物概要」が完了していません。");
    }
    // A step still available after the close opens as before.
    WriteHeaderFile(folder.Work(kHeaderWorkFile), Header("p", "1000000"));
    project->RefreshMenu();
    project->ShowWorkForm("F01");
    project->ChooseNode("F02");
    EXPECT_EQ(project->CurrentFormIDS(), "F02");
}

// A step that could not open says why on the status line; the window opened
// next, through the tree or the menu, starts with the line clear.
TEST_F(frmProjectTest, ANewWindowClearsAStaleWarningFromTheStatusLine)
{
    ScriptedPrompts prompts;
    WriteHeaderFile(folder.Work(kHeaderWorkFile), shelltest::Header("p", "1000000"));
    project->RefreshMenu();
    for (const bool fromTree : {true, false}) {
        SCOPED_TRACE(fromTree ? "tree" : "menu");
        project->ChooseNode("F03");
        ASSERT_FALSE(prompts.StatusMessages().empty());
        EXPECT_EQ(prompts.StatusMessages().back().text, "「空調システム」は開けません。「熱源システム」が完了していません。");
        const char* next = fromTree ? "F01" : "F02";
        if (fromTree)
            project->ChooseNode(next);
        else
            project->ShowWorkForm(next);
        ASSERT_EQ(project->CurrentFormIDS(), next);
        EXPECT_EQ(prompts.StatusMessages().back().text, "");
    }
}

}  // namespace
