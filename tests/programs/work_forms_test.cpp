// The main program as it starts: its item-code table registered, the main
// window and the menu window up, the one-room project open. Every registered
// work window opens from the menu window and closes again.
#include "programs/Vrk/WorkForms.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every item of the menu window, in its order.
const char* const kItems[] = {"F01", "F02", "F03", "F04", "F05", "F06", "D11", "F12", "F13", "D14", "F15", "F16",
                              "F21", "D22", "F23", "F24", "F25", "F26", "D31"};

class WorkFormsTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        ClearWorkForms();
        RegisterWorkForms();
        // The main window's first activation clears work files left behind:
        // the project is unpacked after it, as opening a project does.
        main = std::make_unique<frmMain>();
        main->FirstActivation();
        Build().OneRoomProject();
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
        ScriptedPrompts prompts;
        project->ShowWorkForm(code);
        QApplication::processEvents();
        EXPECT_EQ(project->CurrentFormIDS().toStdString(), code);
        QPointer<QWidget> form = CurrentWorkForm();
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(project->UnloadWorkForm());
        QApplication::processEvents();
        EXPECT_EQ(project->CurrentFormIDS().toStdString(), "");
        EXPECT_TRUE(CurrentWorkForm().isNull());
        ++opened;
    }
    // The windows the program has today; a new one is opened here as soon as it registers.
    EXPECT_GE(opened, 12);
}

}  // namespace
