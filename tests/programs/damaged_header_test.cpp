// The project's header (HEADER.WK$) damaged as a kill, a disk or a hand
// edit leaves it, or lost, on a project a user made: every run and every
// page names the header, never another file, and neither commits nor prints
// a cover or heading from it. The heat load, which saves the project before
// it runs, saves nothing when refused: the project file stays as it was
// last saved. The step the refusal names, taken as the user takes it (the
// project closed and opened again in the file manager), keeps the header
// the project file last saved whole, never the refused one, and never
// converts current files as an earlier release's: the project comes back
// with its tariffs and coefficients, and the chain completes.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "calc/frame/frmCalcWindow.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/DesignCopies.h"
#include "core/ScriptedProgress.h"
#include "core/StageSteps.h"
#include "core/records/BukkenHeaderRecord.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "platform/ScriptedMessages.h"
#include "reports/pages/PageKinds.h"
#include "shell/ShellState.h"
#include "shell/frmProject.h"
#include "tests/reports/engine/EngineFixture.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What a run or a page said, and whether the run committed.
struct Said {
    bool Done = false;
    std::string Text;
};

Said RunStage(int stage)
{
    ScriptedMessages messages([](const std::string&) {});
    Said said;
    auto run = [&](CalcEngine& e) {
        try {
            said.Done = vrktest::RunAndCommit(e, said.Text);
        } catch (const std::exception& x) {
            said.Text = x.what();
        }
    };
    if (stage == 3) {
        clsCalcNetuFuka e;
        run(e);
    } else if (stage == 4) {
        clsCalcKikiYouryou e;
        run(e);
    } else if (stage == 5) {
        RunNotices notices;
        clsCalcInitialCost e(&notices);
        run(e);
    } else {
        RunningCostRun e;
        run(e);
    }
    for (const auto& shown : messages.ShownPrompts()) said.Text += "\n" + shown.prompt;
    return said;
}

Said Print(int kind)
{
    ScriptedMessages messages([](const std::string&) {});
    PrintChoices c;
    c.Kinds.fill(true);
    for (auto& plans : c.Plans) plans = {1, 0, 0};
    ScriptedProgress progress;
    Said said;
    said.Done = CreatePageKind(kind)->PrintOut(c, progress, -1);
    for (const auto& shown : messages.ShownPrompts()) said.Text += "\n" + shown.prompt;
    return said;
}

class DamagedHeaderTest : public vrktest::MainProgramFixture, public enginetest::EngineOutput {
protected:
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        UseDevice();
    }
    void Open()
    {
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path_}; });
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path_);
    }
    std::string path_;
};

TEST_F(DamagedHeaderTest, EveryShapeIsNamedAsTheHeaderByRunsAndPagesAndReopeningCuresIt)
{
    path_ = (Root() / "sendai-school-3f.vrk").string();
    fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/sendai-school-3f.vrk", path_);
    Open();
    for (int stage = 3; stage <= 6; ++stage) ASSERT_TRUE(RunStage(stage).Done) << stage;
    const std::string header = App().WorkDir + kHeaderWorkFile;
    const std::string whole = ReadBytes(header);
    ASSERT_EQ(whole.size(), 256u);
    std::string flag = whole, nine = whole, shifted = whole.substr(3) + whole.substr(0, 3);
    flag[193] = 'x';
    // A figure, but none a writer writes: a stage is "0" or "1".
    nine[193] = '9';
    // One character of the version garbled: a version no release wrote, and
    // an earlier release's, whose conversion would rebuild the tariffs and
    // coefficients from the master.
    const auto version = [&](const char* text) { return whole.substr(0, 10) + text + whole.substr(19); };
    const struct {
        std::string what;
        std::optional<std::string> bytes;  // none: the file is gone
    } shapes[] = {
        {"empty", ""},
        {"blanks", std::string(256, ' ')},
        {"cut inside its record", whole.substr(0, 249)},
        {"the heat load's stage garbled", flag},
        {"the heat load's stage 9", nine},
        {"its bytes shifted", shifted},
        {"doubled", whole + whole},
        {"version 3.30.0002", version("3.30.0002")},
        {"version 3.3O.0001", version("3.3O.0001")},
        {"version 3.20.0001", version("3.20.0001")},
        {"missing", std::nullopt},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const std::string saved = ReadBytes(path_);
        const std::string coefficients = ReadBytes(App().WorkDir + "CALCKEIS.WK$");
        const std::string tariffs = ReadBytes(App().WorkDir + "ENERGYRY.WK$");
        ASSERT_FALSE(tariffs.empty());
        if (shape.bytes)
            WriteBytes(header, *shape.bytes);
        else
            fs::remove(header);
        const auto before = vrktest::WorkFolderBytes();
        {
            // From its window, which saves the project before the run: not when refused.
            ScriptedMessages said([](const std::string&) {});
            frmCalcNetuFuka d11;
            ShowWindow(&d11);
            EXPECT_FALSE(d11.cmdKeisanDo_Click());
            CloseWindow(&d11);
            EXPECT_EQ(ReadBytes(path_), saved);
        }
        for (int stage = 3; stage <= 6; ++stage) {
            const Said said = RunStage(stage);
            EXPECT_FALSE(said.Done) << StageStepName(stage);
            EXPECT_NE(said.Text.find(header + "\r\n"), std::string::npos) << StageStepName(stage) << ": " << said.Text;
            EXPECT_NE(said.Text.find("「ファイル管理」でこの物件を閉じてから開き直してください"), std::string::npos)
                << said.Text;
        }
        // Every page: nothing printed, the header named.
        for (int kind = 1; kind <= 9; ++kind) {
            const Said said = Print(kind);
            EXPECT_FALSE(said.Done) << PageKindTitle(kind);
            EXPECT_NE(said.Text.find(header + "\r\n"), std::string::npos) << PageKindTitle(kind) << ": " << said.Text;
        }
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
        // The step: the project closed and opened again.
        {
            ScriptedMessages said([](const std::string&) {});
            ASSERT_TRUE(main->CloseBukkenFile());
            for (const auto& p : said.ShownPrompts()) ADD_FAILURE() << p.prompt;
        }
        Open();
        EXPECT_EQ(NotWholeDesignCopy(WorkFile::Header, 0), "");
        EXPECT_EQ(ReadBytes(App().WorkDir + "CALCKEIS.WK$"), coefficients);
        EXPECT_EQ(ReadBytes(App().WorkDir + "ENERGYRY.WK$"), tariffs);
        for (int stage = 3; stage <= 6; ++stage) {
            const Said said = RunStage(stage);
            EXPECT_TRUE(said.Done) << StageStepName(stage) << ": " << said.Text;
        }
    }
}

// The running cost's window, opened from the menu on a header whose stage
// reads '9': the header named once, as the window opens, and nothing
// offered to run on what it could not read.
TEST_F(DamagedHeaderTest, TheRunningCostWindowNamesTheHeaderOnce)
{
    path_ = (Root() / "sendai-school-3f.vrk").string();
    fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/sendai-school-3f.vrk", path_);
    Open();
    const std::string header = App().WorkDir + kHeaderWorkFile;
    std::string nine = ReadBytes(header);
    nine[193] = '9';
    WriteBytes(header, nine);
    ScriptedMessages said([](const std::string&) {});
    main->ProjectWindow()->ShowWorkForm("D23");
    QApplication::processEvents();
    auto* w = dynamic_cast<frmCalcWindow*>(CurrentWorkForm().data());
    ASSERT_NE(w, nullptr);
    ClickButton(w, "計算実行");
    QApplication::processEvents();
    ASSERT_EQ(said.ShownPrompts().size(), 1u);
    EXPECT_EQ(said.ShownPrompts()[0].prompt.rfind(header + "\r\n", 0), 0u) << said.ShownPrompts()[0].prompt;
}

}  // namespace
