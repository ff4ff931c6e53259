// The main program opening a project through its file manager, as a user
// does: the checks the program registered run on the project just opened.
// The office costed on the sample master, its project file opened after the
// master's chiller kind got a model inserted at its head (every stored
// chiller position then names the next smaller model).
#include "programs/Vrk/WorkForms.h"

#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "shell/ShellDialogs.h"
#include "shell/ProjectOpenChecks.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/MasterRenumbering.h"
#include "tests/support/RunCalcEngine.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WorkFolderState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The chiller added stands among those the capacity run compared: the open
// names it with that run as the step, beside the question.
constexpr const char* kAddedBox = "空冷ヒートポンプチラー 30kW: 機器容量計算のあとでマスターに加わった行です";

class OpenChecksTest : public vrktest::MainProgramFixture {
protected:
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        Build().OfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        RunNotices notices;
        ASSERT_TRUE((vrktest::RunToInitialCost<clsCalcNetuFuka, clsCalcKikiYouryou, clsCalcInitialCost>(&notices)));
        netuyou = ReadFile(WorkPath("NETUYOU.WK1"));
        path = (Root() / "projects" / "office.vrk").string();
        WorkFileList list;
        InitWorkFileList(list, 0);
        ASSERT_TRUE(WriteBukkenFile(path, list));
        ASSERT_TRUE(DeleteWorkFiles(list));
        Sql(vrktest::InsertKikakuAboveSql(111, 1, "30", "32", 3000000));
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    }
    std::string path, netuyou;
};

TEST_F(OpenChecksTest, OpeningTheProjectNamesTheRePointedChoicesAndNoKeepsItAsItIs)
{
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(kAddedBox, vb::vbOK);
        prompts.AnswerMsgBox("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 選んだ ", vb::vbNo);
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
        ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
        EXPECT_NE(prompts.ShownPrompts()[0].prompt.find("「機器容量計算」から計算をやり直してください。"), std::string::npos)
            << prompts.ShownPrompts()[0].prompt;
        EXPECT_NE(prompts.ShownPrompts()[1].prompt.find("kW を指しています ("), std::string::npos)
            << prompts.ShownPrompts()[1].prompt;
    }
    EXPECT_EQ(ReadFile(WorkPath("NETUYOU.WK1")), netuyou) << "no: nothing changes";
    ASSERT_TRUE(main->CloseBukkenFile());

    // Opened again, yes: each chiller row names its model again, one further down the list.
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(kAddedBox, vb::vbOK);
    prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
    main->FileManage();
    ASSERT_EQ(App().CurrentBukkenFile, path);
    const std::string after = ReadFile(WorkPath("NETUYOU.WK1"));
    ASSERT_EQ(after.size(), netuyou.size());
    int moved = 0;
    for (std::size_t at = 40; at + 40 <= after.size(); at += 40) {
        const int stored = std::atoi(netuyou.substr(at + 12, 2).c_str());
        if (netuyou.compare(at + 1, 6, "000100") != 0 || stored == 0) {
            EXPECT_EQ(after.substr(at, 40), netuyou.substr(at, 40));
            continue;
        }
        EXPECT_EQ(std::atoi(after.substr(at + 12, 2).c_str()), stored + 1);
        ++moved;
    }
    EXPECT_GT(moved, 0);
}

// Saved with its costs pending (an edit after the last initial cost) and then
// met by the edited master: the open still asks, No its default.
TEST_F(OpenChecksTest, AProjectSavedWithItsCostsPendingIsAskedToo)
{
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(kAddedBox, vb::vbOK);
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbNo);
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }
    UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(5).SetText("0"), h.StageFlag(6).SetText("0"); });
    WorkFileList list;
    InitWorkFileList(list, 0);
    ASSERT_TRUE(WriteBukkenFile(path, list));
    ASSERT_TRUE(main->CloseBukkenFile());

    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(kAddedBox, vb::vbOK);
    prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbNo);
    main->FileManage();
    ASSERT_EQ(App().CurrentBukkenFile, path);
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    EXPECT_EQ(prompts.ShownPrompts()[1].style & (vb::vbDefaultButton2 | vb::vbDefaultButton3), vb::vbDefaultButton2);
    EXPECT_EQ(vrktest::StageFlags().substr(5, 2), "00");
}

}  // namespace
