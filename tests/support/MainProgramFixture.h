#pragma once
// The main program's window over a project fixture on the sample master, its
// work windows and the checks of an opened project registered as at
// start-up, its folders in the fixture's root: for tests that open project
// files through the file manager as a user does.
#include "programs/Vrk/WorkForms.h"
#include "shell/ProjectOpenChecks.h"
#include "shell/ShellDialogs.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/WorkFolderState.h"

#include <memory>

namespace vrktest {

class MainProgramFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        WriteFolderSettings(Root());
        ClearWorkForms();
        RegisterWorkForms();
        main = std::make_unique<frmMain>();
        main->FirstActivation();
    }
    void TearDown() override
    {
        main.reset();
        SetFileManagerDialog({});
        ClearWorkForms();
        ClearProjectOpenChecks();
        ProjectFixture::TearDown();
    }

    std::unique_ptr<frmMain> main;
};

}  // namespace vrktest
