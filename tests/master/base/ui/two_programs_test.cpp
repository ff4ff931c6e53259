// Vrk and VrkM on one master folder at once: while the maintenance program is
// open with an editor, another process creates a project and loads its
// building overview from the master as Vrk does; the maintenance program's
// exit then leaves the master as it was.
#include "core/modFileBukkenInit.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "design/building/TatemonoGaiyouModel.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "platform/profile.h"
#include "tests/master/base/ui/StubEditor.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QMdiArea>

#include <filesystem>

namespace {

// The main program's steps, in a process of their own (no windows there).
int VrkCreatesAProject(const std::string& workDir)
{
    try {
        App().WorkDir = workDir;
        std::string message;
        if (!CheckMasterFile(App().MasterDir + "Vrk33.mdb", message)) return 1;
        InitNewBukken();
        TatemonoGaiyouModel overview;
        overview.LoadMasterLists();
        overview.LoadTatemono();
        return overview.KisyouChikuList.empty() ? 3 : 0;
    } catch (const std::exception&) {
        return 2;
    }
}

}  // namespace

TEST(TwoPrograms, VrkWorksOnTheMasterWhileVrkMIsOpen)
{
    MasterFolder folder;
    WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
    const std::string work = folder.Dir() + "work/";
    std::filesystem::create_directories(work);
    const std::string before = MasterFolder::Bytes(folder.Master());
    const timespec time = MasterFolder::ModTime(folder.Master());
    StubEditor::Reset();
    vrkm::ClearMasterEditors();
    vrkm::RegisterMasterEditor("mnuMasterCalcKeisuuOther", [](QWidget*) { return new StubEditor; });

    ScriptedPrompts prompts;
    {
        vrkm::frmMain main("");
        ShowWindow(&main);
        main.FirstActivation();
        main.ShowEditor("mnuMasterCalcKeisuuOther");
        ASSERT_EQ(main.MdiArea()->subWindowList().size(), 1);

        const pid_t vrk = fork();
        if (vrk == 0) _exit(VrkCreatesAProject(work));
        int status = 0;
        waitpid(vrk, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(std::filesystem::exists(work + "SHITUYOU.WK$"));

        EXPECT_TRUE(CloseWindow(&main));
    }
    vrkm::ClearMasterEditors();
    EXPECT_FALSE(folder.Exists(folder.Copy()));
    EXPECT_EQ(MasterFolder::Bytes(folder.Master()), before);
    EXPECT_EQ(MasterFolder::ModTime(folder.Master()).tv_sec, time.tv_sec);
    EXPECT_EQ(MasterFolder::ModTime(folder.Master()).tv_nsec, time.tv_nsec);
}
