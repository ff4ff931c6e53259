// The office with every result, its earlier runs' files damaged one shape at
// a time: the initial cost refuses capacities (NETUYOU, KUUYOU) and the
// running cost an estimate (INITIAL, RCCBLIST) that are not whole, before it
// writes anything, naming the file and the run that remakes it.
#include "core/ScriptedProgress.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "tests/support/DamagedInitial.h"
#include "tests/support/DamagedRows.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kCapacityAgain =
    "\r\n\r\nファイルが壊れているため読み込めません。「機器容量計算」から計算をやり直してください。";
const std::string kInitialAgain =
    "\r\n\r\nファイルが壊れているため読み込めません。「イニシャルコスト計算」から計算をやり直してください。";

class WholeInputsTest : public vrktest::OfficeChainFixture {
protected:
    // Every construction type at its full rate, so that the estimate's
    // amounts are the sums of priced lines.
    void ChangePlant() override { Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100}); }

    // The initial-cost run as the window makes it; the error that ended it.
    bool RunInitialCost(std::string& error)
    {
        RunNotices notices;
        clsCalcInitialCost engine(&notices);
        ScriptedProgress progress;
        int16_t position = 1;
        bool ok = false;
        try {
            ok = engine.CalcInitialCost(progress, engine.GetGaugeCount(), position);
        } catch (const std::exception& e) {
            error = e.what();
        }
        return engine.FixResultFiles(ok) && ok;
    }

    // Each shape in the file's place: the shared reader names the file, and
    // `run` (which checks the run's word) leaves the work folder byte for
    // byte, the damaged file too.
    template <class Run>
    void EachShapeIsRefused(WholeInput file, const std::string& name, const std::vector<vrktest::DamagedShape>& shapes,
                            Run run)
    {
        const std::string path = WorkPath(name);
        const std::string whole = ReadFile(path);
        ASSERT_TRUE(NotWholeInput(file, 1).empty());
        for (const vrktest::DamagedShape& shape : shapes) {
            SCOPED_TRACE(name + ": " + shape.what);
            ASSERT_TRUE(vrktest::PlaceShape(path, shape));
            EXPECT_EQ(NotWholeInput(file, 1), path);
            const auto before = vrktest::WorkFolderBytes();
            run(path);
            EXPECT_TRUE(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()).empty());
            EXPECT_EQ(std::filesystem::status(path).type(), shape.special == 1   ? std::filesystem::file_type::directory
                                                            : shape.special == 2 ? std::filesystem::file_type::fifo
                                                                                 : std::filesystem::file_type::regular);
        }
        std::filesystem::remove_all(path);
        WriteFile(path, whole);
    }
};

TEST_F(WholeInputsTest, TheInitialCostRefusesCapacitiesThatAreNotWhole)
{
    const std::string initial = ReadFile(WorkPath("INITIAL.WK1"));
    for (const char* name : {"NETUYOU.WK1", "KUUYOU.WK1"}) {
        const bool netuyou = std::string(name) == "NETUYOU.WK1";
        const std::string whole = ReadFile(WorkPath(name));
        const auto shapes = vrktest::DamagedRowShapes(whole, netuyou ? 40 : 0, 40, netuyou ? 12 : 14);
        EachShapeIsRefused(netuyou ? WholeInput::Netuyou : WholeInput::Kuuyou, name, shapes, [&](const std::string& path) {
            std::string error;
            EXPECT_FALSE(RunInitialCost(error));
            EXPECT_EQ(error, path + kCapacityAgain);
        });
    }
    // The files as the capacity run wrote them read whole: the estimate is made again, unchanged.
    std::string error;
    EXPECT_TRUE(RunInitialCost(error)) << error;
    EXPECT_EQ(ReadFile(WorkPath("INITIAL.WK1")), initial);
}

TEST_F(WholeInputsTest, TheRunningCostRefusesAnEstimateThatIsNotWhole)
{
    const auto run = [](const std::string& path) {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(path + kInitialAgain, vb::vbOK);
        RunningCostRun engine;
        ScriptedProgress progress;
        int16_t position = 1;
        const bool ok = engine.Calc(progress, engine.GetGaugeCount(), position);
        EXPECT_FALSE(engine.FixResultFiles(ok) && ok);
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].prompt, path + kInitialAgain);
    };
    const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
    EachShapeIsRefused(WholeInput::RccbList, "RCCBLIST.WK1", vrktest::DamagedRowShapes(rccb, 0, sizeof(RccbListRecord), 16), run);

    const std::string initial = ReadFile(WorkPath("INITIAL.WK1"));
    std::vector<vrktest::DamagedShape> shapes;
    for (const auto& [what, bytes] : vrktest::DamagedInitialFiles(initial)) shapes.push_back({what, bytes});
    for (const auto& [what, bytes] : vrktest::DamagedInitialShapes(initial, {1, 10, 11, 300}))
        shapes.push_back({what, bytes});
    shapes.push_back({"doubled", initial + initial});
    shapes.push_back({"-1 only", "-1"});
    shapes.push_back({"a folder in its place", "", 1});
    shapes.push_back({"a FIFO in its place", "", 2});
    EachShapeIsRefused(WholeInput::Initial, "INITIAL.WK1", shapes, run);

    // Whole again, the run goes to its end.
    Build().CostHouhou(2);
    ScriptedMessages anyPrompt([](const std::string&) {});
    RunningCostRun engine;
    ScriptedProgress progress;
    int16_t position = 1;
    const bool ok = engine.Calc(progress, engine.GetGaugeCount(), position);
    EXPECT_TRUE(engine.FixResultFiles(ok) && ok);
}

}  // namespace
