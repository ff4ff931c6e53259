// The office with every result, its earlier runs' files damaged one shape at
// a time: the initial cost refuses capacities (NETUYOU, KUUYOU) and the
// running cost capacities (NETUYOU) and an estimate (INITIAL, RCCBLIST) that
// are not whole, before it writes anything, naming the file and the run that
// remakes it. Not whole is also a file that leaves out a floor or system
// the plan has or names one it lacks, and a file its run made that is
// missing (so an empty one is refused the same after a save and reopen). An
// estimate's list of energy users whose holders are whole but fewer or
// other than the estimate lists now, as an earlier build wrote it, is
// stale: named with what differs and the estimate as the step.
#include "calc/capacity/ChosenModels.h"
#include "base/FileErrorText.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "core/ScriptedProgress.h"
#include "core/StageSteps.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/InitialUchiwakeBlock.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/DamagedInitial.h"
#include "tests/support/DamagedRows.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kCapacityAgain =
    "\r\n\r\nファイルが壊れているため読み込めません。「機器容量計算」から計算をやり直してください。";
const std::string kInitialAgain =
    "\r\n\r\nファイルが壊れているため読み込めません。「イニシャルコスト計算」から計算をやり直してください。";

// What a run says of a damaged file: a folder or FIFO in its place, which no
// run remakes, is named with its folder instead, to be moved away before the
// same step.
std::string Refusal(const std::string& path, const std::string& again)
{
    return fileio::IsRegularOrMissing(path) ? path + again
                                            : NotRegularFileText(path) + "そのあと" + again.substr(again.find("「"));
}

// The contract record's refusal goes on to the choices its estimate's run
// writes it without: the running-cost window's contracts.
std::string ContractsAgain(const std::string& path)
{
    return path.find("COSTJYOP") == std::string::npos
               ? std::string()
               : "そのあと「ランニングコスト計算」で、各プランの「契約電力」と「契約種類」を選び直してください。";
}

// What a run says of a file its stage made and that is missing.
std::string MissingText(const std::string& path, const char* run)
{
    return path + "\r\n\r\nファイルが見つかりません。「" + run + "」から計算をやり直してください。";
}

class WholeInputsTest : public vrktest::OfficeChainFixture {
protected:
    // Every construction type at its full rate, so that the estimate's
    // amounts are the sums of priced lines.
    void ChangePlant() override { Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100}); }

    // The initial-cost and the capacity run as their windows make them; the error that ended them.
    static bool RunInitialCost(std::string& error)
    {
        RunNotices notices;
        clsCalcInitialCost engine(&notices);
        return vrktest::RunAndCommit(engine, error);
    }
    static bool RunCapacity(std::string& error)
    {
        clsCalcKikiYouryou engine;
        return vrktest::RunAndCommit(engine, error);
    }
    // The running cost as its window makes it, refused with exactly that one box.
    static void RunningCostRefuses(const std::string& text)
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("", vb::vbOK);
        RunningCostRun engine;
        EXPECT_FALSE(vrktest::RunAndCommit(engine));
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].prompt, text);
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
        auto shapes = vrktest::DamagedRowShapes(whole, netuyou ? 40 : 0, 40, netuyou ? 12 : 14, 8, 10);
        if (netuyou) {
            // A central unit's row dropped, the spare row the run writes under it left.
            ASSERT_EQ(whole.substr(40, 15), "10001003 0 0 3 ");
            ASSERT_EQ(whole.substr(120, 15), "20000003 0 0 1 ");
            shapes.push_back({"the main chiller's row dropped, its spare row left", whole.substr(0, 40) + whole.substr(80)});
            shapes.push_back({"the sub absorber's row dropped, its spare row left", whole.substr(0, 120) + whole.substr(160)});
        }
        EachShapeIsRefused(netuyou ? WholeInput::Netuyou : WholeInput::Kuuyou, name, shapes, [&](const std::string& path) {
            std::string error;
            EXPECT_FALSE(RunInitialCost(error));
            EXPECT_EQ(error, Refusal(path, kCapacityAgain));
            // The running cost reads the storage figures of NETUYOU.
            if (netuyou) RunningCostRefuses(Refusal(path, kCapacityAgain));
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
        prompts.AnswerMsgBox(Refusal(path, kInitialAgain), vb::vbOK);
        RunningCostRun engine;
        EXPECT_FALSE(vrktest::RunAndCommit(engine));
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].prompt, Refusal(path, kInitialAgain) + ContractsAgain(path));
    };
    const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
    constexpr std::size_t kHolder = sizeof(RccbListRecord);
    auto holders = vrktest::DamagedRowShapes(rccb, 0, kHolder, 16, 7, 11);
    // Whole holders, fewer or other than the estimate lists now, are what an
    // earlier build of the estimate writes (it listed fewer units): stale,
    // never called damaged. The running cost names what differs, with the
    // estimate as the step, and writes nothing.
    std::vector<vrktest::DamagedShape> stale;
    for (auto at = holders.begin(); at != holders.end();)
        if (at->what == "a floor's rows dropped") {
            stale.push_back(*at);
            at = holders.erase(at);
        } else {
            ++at;
        }
    // An energy user's holder dropped: the main chiller's (the list's first),
    // an air handler's on the third floor.
    ASSERT_EQ(rccb.substr(0, 16), "1000100 0 0 0  0");
    ASSERT_EQ(rccb.substr(4 * kHolder, 16), "1020000 3 0 1  0");
    holders.push_back({"the main chiller's holder dropped", rccb.substr(kHolder)});
    stale.push_back({"a 3F air handler's holder dropped", rccb.substr(0, 4 * kHolder) + rccb.substr(5 * kHolder)});
    // The one holder of its category in its system, which no capacity row
    // names: the estimate's line for it does.
    const auto without = [&](std::size_t n) { return rccb.substr(0, n * kHolder) + rccb.substr((n + 1) * kHolder); };
    ASSERT_EQ(rccb.substr(kHolder, 7), "1010300");
    ASSERT_EQ(rccb.substr(9 * kHolder, 7), "2010000");
    ASSERT_EQ(rccb.substr(11 * kHolder, 7), "2010500");
    holders.push_back({"the main's chilled-water pump's holder dropped", without(1)});
    holders.push_back({"the sub's cooling tower's holder dropped", without(9)});
    holders.push_back({"the sub's cooling-water pump's holder dropped", without(11)});
    // A holder's units changed: the main chiller's 1 to 0 or 2 (NETUYOU
    // chose one), the chilled-water pump's 1 to 0 (the run lists a model
    // only with units of it).
    const auto units = [&](std::size_t n, const char* count) {
        std::string bytes = rccb;
        bytes.replace(n * kHolder + 19, 5, count);
        return bytes;
    };
    ASSERT_EQ(rccb.substr(19, 5), "    1");
    ASSERT_EQ(rccb.substr(kHolder + 19, 5), "    1");
    holders.push_back({"the main chiller's units 1 to 0", units(0, "    0")});
    stale.push_back({"the main chiller's units 1 to 2", units(0, "    2")});
    holders.push_back({"the chilled-water pump's units 1 to 0", units(1, "    0")});
    // A storey's fan dropped beside the other storeys' fans of its model:
    // each storey's system takes in its outdoor air with a fan of its own.
    ASSERT_EQ(rccb.substr(5 * kHolder, 16), "1030200 1 0 1  0");
    ASSERT_EQ(rccb.substr(6 * kHolder, 16), "1030200 2 0 1  0");
    ASSERT_EQ(rccb.substr(7 * kHolder, 16), "1030200 3 0 1  0");
    stale.push_back({"1F's fan dropped", without(5)});
    stale.push_back({"2F's fan dropped", without(6)});
    stale.push_back({"3F's fan dropped", without(7)});
    EachShapeIsRefused(WholeInput::RccbList, "RCCBLIST.WK1", holders, run);
    for (const vrktest::DamagedShape& shape : stale) {
        SCOPED_TRACE("RCCBLIST.WK1: " + shape.what);
        WriteFile(WorkPath("RCCBLIST.WK1"), shape.bytes);
        EXPECT_EQ(NotWholeInput(WholeInput::RccbList, 1), "");
        const auto before = vrktest::WorkFolderBytes();
        ScriptedMessages boxes([](const std::string&) {});
        RunningCostRun engine;
        EXPECT_FALSE(vrktest::RunAndCommit(engine));
        ASSERT_EQ(boxes.ShownPrompts().size(), 1u);
        const std::string& said = boxes.ShownPrompts()[0].prompt;
        EXPECT_EQ(said.rfind("プラン1 の前回のイニシャルコストの機器の台数が、イニシャルコスト計算がいま書く台数と異なります。\n", 0), 0u)
            << said;
        EXPECT_NE(said.find("「イニシャルコスト計算」をやり直してから"), std::string::npos) << said;
        EXPECT_EQ(said.find("壊れている"), std::string::npos) << said;
        EXPECT_TRUE(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()).empty());
    }
    WriteFile(WorkPath("RCCBLIST.WK1"), rccb);

    // The step the refusal names, taken: the estimate run again lists
    // every holder with its units, and the running cost reads it whole.
    for (const auto& [what, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"2F's fan dropped", without(6)},
             {"the main chiller's units 1 to 2", units(0, "    2")},
             {"the chilled-water pump's units 1 to 0", units(1, "    0")}}) {
        SCOPED_TRACE(what);
        WriteFile(WorkPath("RCCBLIST.WK1"), bytes);
        std::string error;
        EXPECT_TRUE(RunInitialCost(error)) << error;
        EXPECT_EQ(ReadFile(WorkPath("RCCBLIST.WK1")), rccb);
        EXPECT_EQ(NotWholeInput(WholeInput::RccbList, 1), "");
    }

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

    // The estimate's energy flags and contract figures: read as blanks, no
    // energy would be charged at all.
    const std::string costjyop = ReadFile(WorkPath("COSTJYOP.WK1"));
    ASSERT_EQ(costjyop.size(), sizeof(CostJyoukenPlanRecord));
    ASSERT_EQ(costjyop.substr(0, 8), "10001101");
    auto with = [&](std::size_t at, const std::string& text) { return costjyop.substr(0, at) + text + costjyop.substr(at + text.size()); };
    const std::vector<vrktest::DamagedShape> conditions = {
        {"empty", ""},
        {"cut", costjyop.substr(0, 39)},
        {"the running-cost window's choices alone", std::string(24, ' ') + costjyop.substr(24)},
        {"a flag blank", with(4, " ")},
        {"a flag of 2", with(0, "2")},
        {"the sub's gas flow blank", with(16, "      ")},
        {"the base garbled", with(24, "   1x3")},
        {"the base below 0", with(24, "    -5")},
        {"a folder in its place", "", 1},
    };
    EachShapeIsRefused(WholeInput::CostJyoP, "COSTJYOP.WK1", conditions, run);

    // Whole again, the run goes to its end.
    Build().CostHouhou(2);
    ScriptedMessages anyPrompt([](const std::string&) {});
    RunningCostRun engine;
    EXPECT_TRUE(vrktest::RunAndCommit(engine));
}

// Every holder's units as the estimate gives them, the units it sizes itself
// (pumps, fans, the sub's tower and pumps) as well as the capacity run's: one
// unit more on any holder is refused by name with the estimate as the step,
// and the estimate run again brings the running cost back to its figures.
TEST_F(WholeInputsTest, EveryHoldersUnitsAreThoseTheEstimateGivesIt)
{
    const auto runningCost = [](std::vector<std::string>& shown) {
        ScriptedMessages boxes([](const std::string&) {});
        RunningCostRun engine;
        const bool committed = vrktest::RunAndCommit(engine);
        for (const auto& p : boxes.ShownPrompts()) shown.push_back(p.prompt);
        return committed;
    };
    Build().CostHouhou(2);
    std::vector<std::string> shown;
    ASSERT_TRUE(runningCost(shown));
    const auto results = vrktest::WorkFolderBytes();
    const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
    constexpr std::size_t kHolder = sizeof(RccbListRecord);
    int byCount = 0;
    for (std::size_t n = 0; (n + 1) * kHolder <= rccb.size(); ++n) {
        const std::string holder = rccb.substr(n * kHolder, 16);
        if (rccb.substr(n * kHolder + 19, 5) != "    1") continue;
        SCOPED_TRACE(holder);
        std::string bytes = rccb;
        bytes.replace(n * kHolder + 19, 5, "    2");
        WriteFile(WorkPath("RCCBLIST.WK1"), bytes);
        const auto before = vrktest::WorkFolderBytes();
        shown.clear();
        EXPECT_FALSE(runningCost(shown));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
        if (NotWholeInput(WholeInput::RccbList, 1).empty()) {
            // Not refused as a file not whole: the count is named against the estimate's.
            ++byCount;
            EXPECT_EQ(shown[0].rfind("プラン1 の前回のイニシャルコストの機器の台数が、イニシャルコスト計算がいま書く台数と異なります。\n", 0), 0u)
                << shown[0];
            // The unit as the windows show it: its kind and figures, never its category code or position.
            EXPECT_EQ(shown[0].find(holder.substr(1, 6)), std::string::npos) << shown[0];
            EXPECT_EQ(shown[0].find("No."), std::string::npos) << shown[0];
            EXPECT_EQ(shown[0].find("規格"), std::string::npos) << shown[0];
            // The unit by its kind's name and rating, never by the codes of the files.
            EXPECT_EQ(shown[0].find("分類"), std::string::npos) << shown[0];
            EXPECT_EQ(shown[0].find("規格 No."), std::string::npos) << shown[0];
            EXPECT_NE(shown[0].find("プラン1 "), std::string::npos) << shown[0];
            EXPECT_NE(shown[0].find(": 2 台 (イニシャルコスト計算では 1 台)"), std::string::npos) << shown[0];
            EXPECT_NE(shown[0].find("「イニシャルコスト計算」をやり直してから"), std::string::npos) << shown[0];
        }
        // The step taken: the estimate again, then the running cost's figures as before to the yen.
        std::string error;
        EXPECT_TRUE(RunInitialCost(error)) << error;
        EXPECT_EQ(ReadFile(WorkPath("RCCBLIST.WK1")), rccb);
        shown.clear();
        EXPECT_TRUE(runningCost(shown));
        EXPECT_EQ(vrktest::ChangedWorkFiles(results, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    }
    // The pumps, fans and the sub's plant, which the file's own check cannot size.
    EXPECT_GE(byCount, 5);
}

// The heat loads cut, garbled or without a record the heat-load run writes
// (a room's, a system's, a heat source's totals): read as blanks they would
// size no unit. Every run that reads them stops naming the file and the
// heat-load run, before it writes anything.
TEST_F(WholeInputsTest, HeatLoadsThatAreNotWholeAreRefusedByEveryRunThatReadsThem)
{
    const std::string kLoadsAgain =
        "\r\n\r\nファイルが壊れているため読み込めません。「熱負荷計算」から計算をやり直してください。";
    for (const bool rooms : {true, false}) {
        const std::string name = rooms ? "MAXFUKA1.WK$" : "MAXFUKA2.WK1";
        const std::size_t length = rooms ? sizeof(Maxfuka1Record) : sizeof(Maxfuka2Record);
        const std::string whole = ReadFile(WorkPath(name));
        ASSERT_EQ(whole.size() % length, 0u);
        auto with = [&](std::size_t at, const std::string& text) {
            return whole.substr(0, at) + text + whole.substr(at + text.size());
        };
        // The last record: 3F's last room, or the 3F air handler's system.
        const std::size_t last = whole.size() - length;
        const std::size_t peak = rooms ? 53 : 1272;  // the cooling day's peak hour
        std::vector<vrktest::DamagedShape> shapes = {
            {"empty", ""},
            {"cut inside a record", whole.substr(0, whole.size() - 1)},
            {"the last record dropped", whole.substr(0, last)},
            {"the last record blank", with(last, std::string(length, ' '))},
            {"a figure garbled", with(last + 9, "   12x456")},
            {"a peak hour past the day", with(last + peak, "25")},
            {"a folder in its place", "", 1},
        };
        if (!rooms) {
            shapes.push_back({"the main's totals blank", with(0, std::string(length, ' '))});
            // Records in slots of systems and storeys the plan lacks: the
            // file written twice over, 1F's air handler's record copied to a
            // system 9 and to the storey record of a one-storey row.
            const std::string handler = whole.substr(std::size_t(LoadResultRecords::Maxfuka2Keitou(1, 1) - 1) * length, length);
            ASSERT_NE(handler.find_first_not_of(' '), std::string::npos);
            auto at = [&](int32_t n) {
                std::string bytes = whole;
                const std::size_t from = std::size_t(n - 1) * length;
                if (bytes.size() < from + length) bytes.resize(from + length, ' ');
                return bytes.replace(from, length, handler);
            };
            shapes.push_back({"written twice over", whole + whole});
            shapes.push_back({"a record for a system the plan lacks", at(LoadResultRecords::Maxfuka2Keitou(1, 9))});
            shapes.push_back({"a storey's record for a one-storey row", at(LoadResultRecords::Maxfuka2KeitouStorey(1, 1))});
        }
        EachShapeIsRefused(rooms ? WholeInput::Maxfuka1 : WholeInput::Maxfuka2, name, shapes,
                           [&](const std::string& path) {
                               for (bool capacity : {true, false}) {
                                   std::string error;
                                   EXPECT_FALSE(capacity ? RunCapacity(error) : RunInitialCost(error));
                                   EXPECT_EQ(error, Refusal(path, kLoadsAgain));
                               }
                               if (!rooms) RunningCostRefuses(Refusal(path, kLoadsAgain));
                           });
    }
}

// The breakdown editor may change what the estimate wrote: a quantity
// raised on a pump's line or lowered on a fan's, a line typed in with the
// name and rating of an energy user the system has no holder of, a line
// renamed, a line deleted. None is a holder missing from the list: the
// running cost completes by both methods after each, charging the units the
// list holds, as it did before the edits.
TEST_F(WholeInputsTest, TheBreakdownEditorsChangesLeaveTheListWhole)
{
    // The energy charges by each method: the run completes without a word.
    const auto charges = [this] {
        std::array<std::string, 2> energy;
        for (int method : {1, 2}) {
            SCOPED_TRACE(method == 1 ? "annual loads" : "full-load hours");
            Build().CostHouhou(method, vrktest::kJimushoZenfukaHours);
            ScriptedMessages prompts([](const std::string&) {});
            RunningCostRun engine;
            std::string failure;
            EXPECT_TRUE(vrktest::RunAndCommit(engine, failure)) << failure;
            for (const auto& shown : prompts.ShownPrompts()) ADD_FAILURE() << shown.prompt;
            energy[std::size_t(method - 1)] = ReadFile(WorkPath("ENERGY.WK1"));
        }
        return energy;
    };
    const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
    const std::array<std::string, 2> charged = charges();

    // The main's lines of equipment, and of the fans' construction type.
    InitialUchiwakeBlock block;
    block.Read(1, 1, 0);
    ASSERT_EQ(block.Text(2, InitialUchiwakeBlock::ColName), "冷温水ポンプ");
    int fanType = 0, fanLine = 0;
    for (int type = 1; type <= CostResultRecords::KoujiTypes && fanLine == 0; ++type) {
        block.Read(1, type, 0);
        for (int row = 1; row <= block.LastLine(); ++row)
            if (block.Text(row, InitialUchiwakeBlock::ColName) == "送風機") fanType = type, fanLine = row;
    }
    ASSERT_NE(fanLine, 0);
    block.Read(1, fanType, 0);
    ASSERT_EQ(block.Text(fanLine, InitialUchiwakeBlock::ColSuuryou), "3");  // one on each storey

    const struct {
        const char* what;
        int type;
        std::function<void(InitialUchiwakeBlock&)> edit;
    } edits[] = {
        {"the pump's quantity raised", 1,
         [](InitialUchiwakeBlock& b) { b.EndEdit(2, InitialUchiwakeBlock::ColSuuryou, "3"); }},
        {"the fans' quantity lowered", fanType,
         [&](InitialUchiwakeBlock& b) { b.EndEdit(fanLine, InitialUchiwakeBlock::ColSuuryou, "1"); }},
        {"a tower's line typed in", 1,
         [](InitialUchiwakeBlock& b) {
             b.InsertLine(3);
             b.EndEdit(3, InitialUchiwakeBlock::ColName, "開放式冷却塔");
             b.EndEdit(3, InitialUchiwakeBlock::ColKikaku, "450");
             b.EndEdit(3, InitialUchiwakeBlock::ColSuuryou, "1");
         }},
        {"the pump's line renamed", 1,
         [](InitialUchiwakeBlock& b) { b.EndEdit(2, InitialUchiwakeBlock::ColName, "冷温水ポンプ (予備共)"); }},
        {"the fans' line deleted", fanType, [&](InitialUchiwakeBlock& b) { b.DeleteLine(fanLine); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        const std::string before = ReadFile(WorkPath("INITIAL.WK1"));
        block.Read(1, e.type, 0);
        e.edit(block);
        block.Store();
        EXPECT_NE(ReadFile(WorkPath("INITIAL.WK1")), before);
        EXPECT_EQ(NotWholeInput(WholeInput::Initial, 1), "");
        EXPECT_EQ(NotWholeInput(WholeInput::RccbList, 1), "");
        EXPECT_EQ(charges(), charged);
        EXPECT_EQ(ReadFile(WorkPath("RCCBLIST.WK1")), rccb);
    }
}

// Each result file a run reads, missing once its stage is complete: every run
// that reads it stops naming it and the run that makes it, and writes
// nothing; missing before its stage is complete, it is nobody's concern yet.
TEST_F(WholeInputsTest, AMissingResultFileIsRefusedByEveryRunThatReadsIt)
{
    const struct {
        const char* name;
        WholeInput file;
        int stage;  // the stage whose run makes it
        bool capacity, initial, running;
    } cases[] = {
        {"MAXFUKA1.WK$", WholeInput::Maxfuka1, 3, true, true, false},
        {"MAXFUKA2.WK1", WholeInput::Maxfuka2, 3, true, true, true},
        {"NETUYOU.WK1", WholeInput::Netuyou, 4, false, true, true},
        {"KUUYOU.WK1", WholeInput::Kuuyou, 4, false, true, false},
        {"INITIAL.WK1", WholeInput::Initial, 5, false, false, true},
        {"RCCBLIST.WK1", WholeInput::RccbList, 5, false, false, true},
        {"COSTJYOP.WK1", WholeInput::CostJyoP, 5, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WorkPath(c.name);
        const std::string bytes = ReadFile(path);
        std::filesystem::remove(path);
        const std::string text = MissingText(path, StageStepName(c.stage).c_str()) + ContractsAgain(path);
        EXPECT_EQ(NotWholeInput(c.file, 1), path);
        EXPECT_EQ(NotWholeInputText(c.file, path), text);
        const auto before = vrktest::WorkFolderBytes();
        if (c.capacity) {
            std::string error;
            EXPECT_FALSE(RunCapacity(error));
            EXPECT_EQ(error, text);
        }
        if (c.initial) {
            std::string error;
            EXPECT_FALSE(RunInitialCost(error));
            EXPECT_EQ(error, text);
        }
        if (c.running) RunningCostRefuses(text);
        EXPECT_TRUE(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()).empty());
        EXPECT_FALSE(std::filesystem::exists(path)) << "never made by a run that reads it";
        // Before its run has made it, a missing file is taken for none.
        UpdateHeader([&](BukkenHeaderRecord& h) { h.StageFlag(c.stage).SetText("0"); });
        EXPECT_EQ(NotWholeInput(c.file, 1), "");
        UpdateHeader([&](BukkenHeaderRecord& h) { h.StageFlag(c.stage).SetText("1"); });
        WriteFile(path, bytes);
    }
}

// RCCBLIST and NETUYOU left empty are refused by name, and the same after
// the project is saved and opened again: the empty file is kept in the
// project file. One saved by an earlier build, which left empty files out,
// comes back without them and is refused as missing.
TEST_F(WholeInputsTest, AnEmptyResultFileIsRefusedTheSameAfterASaveAndReopen)
{
    for (const char* name : {"RCCBLIST.WK1", "NETUYOU.WK1"}) {
        SCOPED_TRACE(name);
        const bool netuyou = std::string(name) == "NETUYOU.WK1";
        const std::string path = WorkPath(name);
        const std::string whole = ReadFile(path);
        const std::string damaged = path + (netuyou ? kCapacityAgain : kInitialAgain);
        auto refused = [&](const std::string& text) {
            if (netuyou) {
                std::string error;
                EXPECT_FALSE(RunInitialCost(error));
                EXPECT_EQ(error, text);
            }
            RunningCostRefuses(text);
        };
        WriteFile(path, "");
        refused(damaged);
        ASSERT_TRUE(SaveAndReopen("office.vrk"));
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        refused(damaged);

        // As an earlier build saved it: the empty file's section left out.
        const std::string section = std::string(name) + "\r\n\x0C\r\n";
        ASSERT_TRUE(SaveAndReopen("earlier.vrk", [&](std::string bytes) {
            const std::size_t at = bytes.find(section);
            EXPECT_NE(at, std::string::npos);
            return at == std::string::npos ? bytes : bytes.erase(at, section.size());
        }));
        EXPECT_FALSE(std::filesystem::exists(path));
        refused(MissingText(path, netuyou ? "機器容量計算" : "イニシャルコスト計算"));
        WriteFile(path, whole);
    }
}

// A project an earlier release saved (tests/data/projects: three plans of
// central, per-room and outdoor-air units, a multi-split plan) reads whole in
// every result file of every plan; the same file with a floor's rows, or a
// holder, left out of plan 2 is named: a holder no build leaves out as a
// file not whole, any other by what differs from the estimate's list now.
class EarlierReleaseTest : public vrktest::ProjectFixture {};

TEST_F(EarlierReleaseTest, ItsResultFilesReadWholeAndAFloorOrHolderLeftOutIsNamed)
{
    UseSampleMaster();
    WorkFileList list;
    InitWorkFileList(list, 0);
    std::string notice;
    const std::string fixture = std::string(VRK_SOURCE_DIR) + "/tests/data/projects/sapporo-five-storey-earlier-release.vrk";
    ASSERT_TRUE(ReadBukkenFile(fixture, list, notice));
    // The program's open records the models its estimate chose.
    RecordOldChoices();
    // (The fixture's project was made without comparison headings, which
    // only the comparison page and window read.)
    for (int plan = 1; plan <= 3; ++plan)
        for (WholeInput file : WholeInputList())
            if (file != WholeInput::Sougou) {
                EXPECT_EQ(NotWholeInput(file, plan), "") << "plan " << plan << ", file " << WholeInputName(file);
            }

    const std::string kuuyou = ReadFile(WorkPath("KUUYOU.WK2"));
    for (const auto& shape : vrktest::DamagedRowShapes(kuuyou, 0, 40, 14, 8, 10)) {
        if (shape.what != "a floor's rows dropped") continue;
        WriteFile(WorkPath("KUUYOU.WK2"), shape.bytes);
        EXPECT_EQ(NotWholeInput(WholeInput::Kuuyou, 2), WorkPath("KUUYOU.WK2"));
    }
    WriteFile(WorkPath("KUUYOU.WK2"), kuuyou);
    // Its estimate listed fewer units than the estimate lists now (the
    // pumps it sizes itself): stale, named by what differs, with the
    // estimate as the step; taken, the lists agree.
    const auto counted = [] {
        ScriptedProgress progress;
        int16_t position = 1;
        std::string refusal;
        EXPECT_TRUE(CheckEstimateCounts(progress, EstimateCountsGaugeCount(), position, refusal));
        return refusal;
    };
    const std::string stale = counted();
    EXPECT_NE(stale.find("の前回のイニシャルコストの機器の台数が、イニシャルコスト計算がいま書く台数と異なります。"),
              std::string::npos)
        << stale;
    EXPECT_NE(stale.find("「イニシャルコスト計算」をやり直してから"), std::string::npos) << stale;
    {
        ScriptedMessages quiet([](const std::string&) {});
        RunNotices notices;
        clsCalcInitialCost estimate(&notices);
        std::string error;
        ASSERT_TRUE(vrktest::RunAndCommit(estimate, error)) << error;
    }
    ASSERT_EQ(counted(), "");
    const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK2"));
    // Each holder left out in turn is missed: one its category has no other
    // holder of in its system (the absorption unit's, a pump's, a tower's),
    // which no build leaves out, by the estimate's lines as a file not whole;
    // any other (an air handler's, a room's fan-coil unit's, a storey's duct
    // fan, a room's ceiling fan) by what differs from the estimate's list now.
    std::set<std::string> unitCategories;
    const std::string netuyou = ReadFile(WorkPath("NETUYOU.WK2"));
    for (std::size_t at = 40; at + 40 <= netuyou.size(); at += 40) unitCategories.insert(netuyou.substr(at + 1, 6));
    for (std::size_t at = 0; at + 40 <= kuuyou.size(); at += 40) unitCategories.insert(kuuyou.substr(at + 1, 6));
    std::multiset<std::string> categories;  // system and category of each holder
    for (std::size_t at = 0; at < rccb.size(); at += sizeof(RccbListRecord)) categories.insert(rccb.substr(at, 7));
    int named = 0, alone = 0, beside = 0;
    for (std::size_t at = 0; at < rccb.size(); at += sizeof(RccbListRecord)) {
        SCOPED_TRACE(rccb.substr(at, 16));
        WriteFile(WorkPath("RCCBLIST.WK2"), rccb.substr(0, at) + rccb.substr(at + sizeof(RccbListRecord)));
        const bool unit = unitCategories.count(rccb.substr(at + 1, 6)) > 0;
        const bool only = categories.count(rccb.substr(at, 7)) == 1;
        if (only) {
            EXPECT_EQ(NotWholeInput(WholeInput::RccbList, 2), WorkPath("RCCBLIST.WK2"));
        } else {
            EXPECT_EQ(NotWholeInput(WholeInput::RccbList, 2), "");
            const std::string refusal = counted();
            EXPECT_EQ(refusal.rfind("プラン2 の前回のイニシャルコストの機器の台数が", 0), 0u) << refusal;
            EXPECT_NE(refusal.find(": 0 台 (イニシャルコスト計算では "), std::string::npos) << refusal;
        }
        named += unit;
        alone += only && !unit;
        beside += !only && !unit;
    }
    WriteFile(WorkPath("RCCBLIST.WK2"), rccb);
    EXPECT_EQ(named, 7);   // the absorption unit, three air handlers, three rooms' fan-coil units
    EXPECT_EQ(alone, 3);   // the tower, the chilled-water and the cooling-water pumps
    EXPECT_EQ(beside, 6);  // three storeys' duct fans and three rooms' ceiling fans
}

}  // namespace
