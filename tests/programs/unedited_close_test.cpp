// The cost windows opened and closed without an edit, as a user looks at
// them, on the projects users have: an office whose capacities were run but
// never estimated (its construction rates still blank, as a new project's)
// and the earlier release's offices (never estimated, costed, rows picked
// since their estimate). The work files stay as they were, stage
// flags included, so that closing the project saves nothing and its file
// stays byte for byte what it was. Before, D21 wrote its ten blank rates as
// "100" and the close saved the project without a word; D23 blanked the
// choices of energies no plan burns and reset the running cost.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ProjectFile.h"
#include "shell/frmProject.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

std::string FixturePath(const std::string& name) { return std::string(VRK_SOURCE_DIR) + "/tests/data/projects/" + name; }

// The work files whose bytes differ, or that came or went.
std::string Changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    std::string names;
    for (const auto& [name, bytes] : after)
        if (!before.count(name) || before.at(name) != bytes) names += " " + name;
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) names += " " + name + "(gone)";
    return names;
}

class UneditedCloseTest : public vrktest::MainProgramFixture {
protected:
    // Opens the project file as the file manager does; each question of the
    // open is answered with its default (No).
    void Open(const std::string& file)
    {
        SetFileManagerDialog([file](QWidget*, const std::string&) { return FileManagerAnswer{2, file}; });
        ScriptedMessages prompts([](const std::string&) {});
        for (int i = 0; i < 3; ++i) prompts.AnswerMsgBox("", vb::vbNo);
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, file);
    }
    // The window of the item opened from the project window and closed again.
    void Look(const char* item)
    {
        SCOPED_TRACE(item);
        ScriptedPrompts prompts;
        frmProject* project = main->ProjectWindow();
        ASSERT_NE(project, nullptr);
        project->ShowWorkForm(item);
        QApplication::processEvents();
        EXPECT_EQ(project->CurrentFormIDS().toStdString(), item);
        EXPECT_TRUE(project->UnloadWorkForm());
        QApplication::processEvents();
        EXPECT_TRUE(prompts.ShownPrompts().empty());
    }
};

TEST_F(UneditedCloseTest, AnOfficeSizedButNeverEstimatedIsLeftAsItWasByD21)
{
    // COSTJYO as a new project's: every rate blank.
    Build().OfficeProject().KoujiKakeritu({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    {
        ScriptedMessages quiet([](const std::string&) {});
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
    const std::string path = (Root() / "projects" / "0001.vrk").string();
    WorkFileList list;
    InitWorkFileList(list, 0);
    ASSERT_TRUE(WriteBukkenFile(path, list));
    ASSERT_TRUE(DeleteWorkFiles(list));
    const std::string saved = ReadFile(path);

    Open(path);
    const auto files = vrktest::WorkFolderBytes();
    Look("D21");
    EXPECT_EQ(Changed(files, vrktest::WorkFolderBytes()), "");
    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_EQ(ReadFile(path).size(), saved.size());
    EXPECT_TRUE(ReadFile(path) == saved) << "the close saved a project nobody changed";
}

TEST_F(UneditedCloseTest, TheEarlierReleasesOfficesAreLeftAsTheyWereByD21AndD23)
{
    for (const char* fixture : {"office-earlier-release.vrk", "office-costs-pending-earlier-release.vrk",
                                "office-no-estimate-earlier-release.vrk", "office-picked-after-estimate-earlier-release.vrk",
                                "sapporo-picked-after-estimate-earlier-release.vrk"}) {
        SCOPED_TRACE(fixture);
        const std::string path = (Root() / "projects" / fixture).string();
        std::filesystem::copy_file(FixturePath(fixture), path, std::filesystem::copy_options::overwrite_existing);
        const std::string saved = ReadFile(path);
        Open(path);
        // The open records the models the project chose, in the work folder: that is not an edit.
        const auto files = vrktest::WorkFolderBytes();
        for (const char* item : {"D21", "D23"}) {
            Look(item);
            EXPECT_EQ(Changed(files, vrktest::WorkFolderBytes()), "") << item;
        }
        ASSERT_TRUE(main->CloseBukkenFile());
        EXPECT_EQ(ReadFile(path).size(), saved.size());
        EXPECT_TRUE(ReadFile(path) == saved) << "the close saved a project nobody changed";
    }
}

}  // namespace
