// "熱負荷計算" (D11) offscreen with the real engine and the real progress dialog.
#include "calc/heatload/frmCalcNetuFuka.h"
#include "calc/frame/frmCalcDlg.h"

#include "core/modFileBukken.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProgressWatch.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using vrktest::ProjectBuilder;

// The project's flags before a run: heat load and capacity done.
const char* const kOldFlags = "1111100";
// After a refused run: its own stage, the heat load, left undone.
const char* const kRefusedFlags = "1110100";

class CalcNetuFukaTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // Old results beside the project, and the flags of a project whose loads are done.
    void OldResults()
    {
        for (const char* name : {"MAXFUKA1.WK$", "MAXFUKA2.WK1", "最大熱負荷(室).txt", "最大熱負荷(系統).txt",
                                 "最大熱負荷(熱源).txt", "年間熱負荷(室).txt"})
            WriteFile(WorkPath(name), std::string("old ") + name);
        UpdateHeader([](BukkenHeaderRecord& h) {
            for (int i = 0; i < 7; ++i) h.StageFlag(i).SetText(std::string(1, kOldFlags[i]));
        });
    }
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Root() / "work"))
            files[entry.path().filename().string()] = ReadFile(entry.path().string());
        return files;
    }
    // The files that differ from `before`: a refused run writes none but its stage.
    std::vector<std::string> Changed(const std::map<std::string, std::string>& before) const
    {
        return vrktest::ChangedWorkFiles(before, Snapshot());
    }
    std::string Flags() const
    {
        BukkenHeaderRecord header;
        ReadHeaderFile(WorkPath("HEADER.WK$"), header);
        std::string flags;
        for (int i = 0; i < 7; ++i) flags += header.StageFlag(i).Text();
        return flags;
    }
};

TEST_F(CalcNetuFukaTest, TheWindowShowsTheHeatLoadCoefficients)
{
    frmCalcNetuFuka w;
    ShowWindow(&w);
    EXPECT_EQ(w.windowTitle().toStdString(), "熱負荷計算");
    vaSpread* g = w.ssCalcKeisuu;
    EXPECT_EQ(g->GetText(1, 1), "室内顕熱割増係数");
    EXPECT_EQ(g->GetText(1, 2), "全熱交換器効率");
    EXPECT_EQ(g->GetText(3, 0), "暖房時");
    EXPECT_EQ(g->GetRowItemData(1), 1);
    EXPECT_EQ(g->GetRowItemData(2), 3);
    EXPECT_EQ(g->GetText(2, 2), "0.60");
    w.close();
}

TEST_F(CalcNetuFukaTest, TheOneRoomProjectRunsAndSetsTheFlags)
{
    Build().OneRoomProject();
    OldResults();
    ScriptedPrompts prompts;
    frmCalcNetuFuka w;
    ShowWindow(&w);
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_EQ(Flags(), "1111000");
    // The run ends with a word on the status line.
    ASSERT_FALSE(prompts.StatusMessages().empty());
    EXPECT_EQ(prompts.StatusMessages().back().text.substr(5), " 熱負荷計算が完了しました。");
    EXPECT_EQ(ReadFile(WorkPath("MAXFUKA1.WK$")).size(), 501u * 110);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("年間熱負荷(室).txt")));
    EXPECT_EQ(w.ProgressDialog(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    w.close();
}

TEST_F(CalcNetuFukaTest, AStopMidRunLeavesEveryResultAndFlag)
{
    ProjectBuilder::GridOptions o;
    o.Cols = 4;
    Build().GridProject(o);
    OldResults();
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("計算を中止します。", vb::vbYes);
    frmCalcNetuFuka w;
    ShowWindow(&w);
    const auto before = Snapshot();

    // Watches the dialog whenever events run; stops at the second room.
    const vrktest::ProgressWatch watch([&] { return w.ProgressDialog(); }, "1F: [2]室2");
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    // Events ran after the start and after each room up to the stop, no further.
    EXPECT_EQ(watch.Seen(), (std::vector<std::string>{"", "処理中", "1F: [1]室1", "1F: [2]室2"}));
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Flags(), kOldFlags);
    w.close();
}

TEST_F(CalcNetuFukaTest, ARoomWithoutASystemInPlanTwoStopsTheRunWithItsName)
{
    Build().OneRoomProject();
    NetugenSystemRecord source;
    source.NetugenSystemKubunID.SetInt(1);
    Build().NetugenSystem(2, 1, source).Keitou(2, 1, 1, 1, 1);
    OldResults();
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("空調系統が設定されていません。", vb::vbOK);
    frmCalcNetuFuka w;
    ShowWindow(&w);
    const auto before = Snapshot();
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt, "空調系統が設定されていません。\r\n\r\n1F: [1]事務室 - プラン2");
    EXPECT_EQ(prompts.ShownPrompts()[0].style & 0xF0, vb::vbCritical);
    EXPECT_EQ(Changed(before), std::vector<std::string>{"HEADER.WK$"});
    EXPECT_EQ(Flags(), kRefusedFlags);
    w.close();
}

TEST_F(CalcNetuFukaTest, AProjectWithoutAirConditionedRoomsIsRefusedOnce)
{
    Build().Header().Building(1, 0).Floor(1, 1, 1).Room(1, 1, 1, "機械室");
    OldResults();
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("空調室が入力されていません。", vb::vbOK);
    frmCalcNetuFuka w;
    ShowWindow(&w);
    const auto before = Snapshot();
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "熱負荷計算");
    EXPECT_EQ(Changed(before), std::vector<std::string>{"HEADER.WK$"});
    EXPECT_EQ(Flags(), kRefusedFlags);
    w.close();
}

}  // namespace
