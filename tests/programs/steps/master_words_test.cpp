// Every master value any run reads, as the runs name it to the master's
// listener on the Tokyo office and on the Sapporo clinic (gas and oil), the
// running cost by both methods: refused, it would be named in the windows'
// words, the window (or what the thing is) with its row and column and the
// step that mends it, and nothing a developer reads (no table, key or column
// name). The table is what the runs read, not a list kept beside them.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "platform/MasterValue.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/UserTextScan.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

std::set<std::string> g_heard;

void Heard(const std::string& where) { g_heard.insert(where); }

// The table and field a value is named by: "KisyouChiku Ido".
std::string TableAndField(const std::string& where)
{
    const std::size_t at = where.find("マスター ");
    if (at == std::string::npos) return where;
    const std::size_t open = where.find(" (", at);
    const std::size_t close = where.find(')', open);
    std::string rest = where.substr(close + 1);
    if (rest.rfind(" 「", 0) == 0) rest = rest.substr(rest.find("」") + std::string("」").size());
    std::string field = rest.substr(1, rest.find(' ', 1) == std::string::npos ? std::string::npos : rest.find(' ', 1) - 1);
    while (!field.empty() && field.back() >= '0' && field.back() <= '9') field.pop_back();
    return where.substr(at + std::string("マスター ").size(), open - at - std::string("マスター ").size()) + " " + field;
}

class MasterWordsTest : public vrktest::ProjectFixture, public ::testing::WithParamInterface<const char*> {
protected:
    bool Run(int run)
    {
        if (run >= 3) Build().CostHouhou(run == 3 ? 1 : 2, vrktest::kOfficeZenfukaHours);
        ScriptedMessages said([](const std::string&) {});
        return vrktest::RunThroughFrame([run, this]() -> std::unique_ptr<CalcEngine> {
            switch (run) {
            case 0: return std::make_unique<clsCalcNetuFuka>();
            case 1: return std::make_unique<clsCalcKikiYouryou>();
            case 2: return std::make_unique<clsCalcInitialCost>(&notices_);
            default: return std::make_unique<RunningCostRun>();
            }
        });
    }
    RunNotices notices_;
};

TEST_P(MasterWordsTest, EveryValueARunReadsIsNamedInTheWindowsWords)
{
    UseSampleMaster();
    const bool office = std::string(GetParam()) == "office";
    if (office)
        Build().OfficeProject();
    else
        Build().SapporoClinicGasAndOilProject().CeilingFloorLayers();
    g_heard.clear();
    const MasterUseListener before = SetMasterUseListener(Heard);
    for (int run = 0; run < 3; ++run) ASSERT_TRUE(Run(run)) << run;
    if (office)
        vrktest::OfficeRunningCostChoices(Build());
    else
        vrktest::SampleContracts(Build(), 2);
    for (int run = 3; run < 5; ++run) ASSERT_TRUE(Run(run)) << run;
    SetMasterUseListener(before);
    ASSERT_FALSE(g_heard.empty());

    // One value of each column: its words as a refusal shows them.
    std::set<std::string> columns;
    for (const std::string& where : g_heard) {
        if (!columns.insert(TableAndField(where)).second) continue;
        SCOPED_TRACE(where);
        const ValueWords words = MasterValueWords(where);
        EXPECT_FALSE(words.caption.empty()) << "no column caption";
        EXPECT_FALSE(words.step.empty()) << "no step";
        const std::string text = ValueRefusalText(words, where + " 値 \"-5\"");
        EXPECT_EQ(vrktest::DevelopersWords(text), std::vector<std::string>{}) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Projects, MasterWordsTest, ::testing::Values("office", "clinic"));

}  // namespace
