// A configured work folder that is missing when the program starts and
// appears later (a network drive connected after start-up) holding the work
// files a crashed copy left: the user's first open keeps that work in a
// recovery project file, names it, and then opens the project chosen.
#include "core/ProjectFile.h"
#include "core/WorkFolderLock.h"
#include "shell/ShellDialogs.h"
#include "shell/frmMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace shelltest;

std::string Building()
{
    WorkFileHandle file(App().WorkDir + "TATEMONO.WK$", true, 260);
    std::string record(260, ' ');
    GetRecordBytes(file, 1, record);
    return record.substr(0, record.find_last_not_of(' ') + 1);
}

class LateWorkFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitWorkFileList(list, 0);
        crashed = folder.MakeProject("site.vrk", Header("現場", "1000000"), true, "SAVED");
        chosen = folder.MakeProject("chosen.vrk", Header("選んだ物件", "1000000"), false, "CHOSEN");
        // Start-up: the work folder is not there yet.
        fs::remove_all(App().WorkDir);
        ASSERT_TRUE(ProgramWorkFolderLock().Hold(App().WorkDir));
        main = std::make_unique<frmMain>();
        main->FirstActivation();
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, chosen}; });

        // The folder appears holding the work of a copy that crashed in site.vrk.
        fs::create_directory(App().WorkDir);
        std::string notice;
        ASSERT_TRUE(ReadBukkenFile(crashed, list, notice));
        ShellFolder::PutText("TATEMONO.WK$", 260, 1, "UNSAVED");
        ShellFolder::WriteMain("LastBukkenFile", crashed);
    }
    void TearDown() override
    {
        main.reset();
        SetFileManagerDialog({});
        ProgramWorkFolderLock().Release();
    }

    ShellFolder folder;
    WorkFileList list;
    std::string crashed, chosen;
    std::unique_ptr<frmMain> main;
};

TEST_F(LateWorkFolder, TheFirstOpenKeepsTheLeftoversInANamedFileThenOpensTheChosenProject)
{
    const std::string packed = ReadFile(crashed);
    const std::string recovered = folder.Project("site~2.vrk");
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("前回の終了時に保存されていない作業データがありました。\r\n次のファイルに保存しました。\r\n\r\n" +
                                 recovered,
                             vb::vbOK);
        main->FileManage();
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u) << "no other box";
        EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbInformation);
    }
    EXPECT_EQ(App().CurrentBukkenFile, chosen);
    EXPECT_EQ(Building(), "CHOSEN");
    EXPECT_FALSE(fs::exists(folder.Work("SYSTEM.WK1"))) << "nothing of the leftovers stays beside it";
    EXPECT_EQ(ReadFile(crashed), packed) << "the crashed copy's project file is left as it was";
    WorkFolderLock other;
    EXPECT_FALSE(other.Hold(App().WorkDir)) << "the folder is held from its first use";

    // The recovery file holds the unsaved work, plan and all.
    ASSERT_TRUE(main->CloseBukkenFile());
    std::string notice;
    ASSERT_TRUE(ReadBukkenFile(recovered, list, notice));
    EXPECT_EQ(Building(), "UNSAVED");
    EXPECT_TRUE(fs::exists(folder.Work("SYSTEM.WK1")));
}

// When the leftovers cannot be kept, they stay where they are, the user is
// told where, and nothing is unpacked over them. The save's own box names
// the projects folder that stood in its way (a file in its place, no leave
// to write).
TEST_F(LateWorkFolder, LeftoversThatCannotBeKeptStopTheOpenAndStay)
{
    const std::string before = ReadFile(folder.Work("TATEMONO.WK$"));
    const struct {
        const char* what;
        std::function<std::string()> block;  // the first box's text
        bool asSuperuserToo = true;
    } cases[] = {
        {"a file in the projects folder's place",
         [&] {
             std::ofstream(folder.Folder("app") + "blocked") << "x";
             App().BukkenDir = folder.Folder("app") + "blocked/";
             return "パスが見つかりません。\r\n\r\nファイル: " + App().BukkenDir + "site~2.vrk\r\nフォルダー: " +
                    App().BukkenDir;
         }},
        {"a projects folder that may not be written",
         [&] {
             fs::permissions(App().BukkenDir, fs::perms::owner_read | fs::perms::owner_exec);
             return "パス名が無効です。\r\n\r\nファイル: " + App().BukkenDir + "site~2.vrk\r\nフォルダー: " +
                    App().BukkenDir;
         },
         false},
    };
    const std::string projects = App().BukkenDir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.asSuperuserToo && ::geteuid() == 0) continue;  // the superuser writes into any folder
        const std::string first = c.block();
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(first, vb::vbAbort);
        prompts.AnswerMsgBox("前回の終了時に保存されていない作業データを保存できませんでした。", vb::vbOK);
        main->FileManage();
        ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
        EXPECT_EQ(prompts.ShownPrompts()[0].prompt, first);
        EXPECT_EQ(App().CurrentBukkenFile, "");
        EXPECT_EQ(ReadFile(folder.Work("TATEMONO.WK$")), before);
        EXPECT_NE(prompts.ShownPrompts().back().prompt.find(App().WorkDir), std::string::npos);
        // The way cleared again for the next case.
        fs::permissions(projects, fs::perms::owner_all);
        App().BukkenDir = projects;
        ShellFolder::WriteMain("LastBukkenFile", crashed);
    }
}

}  // namespace
