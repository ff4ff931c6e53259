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
#include "core/StageSteps.h"
#include "platform/MasterValue.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/UserTextScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

std::set<std::string> g_heard;
// Each value heard with the first run (its stage) that read it.
std::map<std::string, int> g_firstRun;
int g_running = -1;

void Heard(const std::string& where)
{
    g_heard.insert(where);
    g_firstRun.emplace(where, g_running);
}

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
        g_running = run < 3 ? run + 3 : 6;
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
    g_firstRun.clear();
    const MasterUseListener before = SetMasterUseListener(Heard);
    for (int run = 0; run < 3; ++run) ASSERT_TRUE(Run(run)) << run;
    // The running-cost window's tariff copy reads the master's tariffs.
    g_running = 6;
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

    // The step of each value, refused by any later run, is the earliest run
    // that read it: taken as written, every result computed on the value is
    // made again. The heat loads read every month of the region but take
    // only January's and July's minimum (the ground's temperature): a
    // month's other figures are the running cost's. The coefficients'
    // ranges are read by every run for its own coefficients, whose figures
    // are the project's: the run that refuses one redoes itself.
    std::map<std::string, int> first;
    std::map<std::string, std::string> heardAs;
    for (const auto& [where, stage] : g_firstRun) {
        const std::size_t at = where.find("マスター ");
        const std::size_t open = where.find(" (", at), close = where.find(')', open);
        const std::string table = where.substr(at + std::string("マスター ").size(), open - at - std::string("マスター ").size());
        std::string rest = where.substr(close + 1);
        if (rest.rfind(" 「", 0) == 0) rest = rest.substr(rest.find("」") + std::string("」").size());
        const std::string field = rest.substr(1, rest.find(' ', 1) == std::string::npos ? std::string::npos : rest.find(' ', 1) - 1);
        std::string tuki;
        if (table == "KisyouChikuMeisai") {
            const std::size_t t = where.find("Tuki ", open);
            tuki = where.substr(t, where.find_first_of("),", t) - t);
        }
        const std::string key = table + "|" + field + "|" + tuki;
        const auto found = first.find(key);
        if (found == first.end() || stage < found->second) first[key] = stage;
        heardAs.emplace(key, where);
    }
    for (const auto& [key, heard] : first) {
        const std::string table = key.substr(0, key.find('|'));
        const std::string field = key.substr(key.find('|') + 1, key.rfind('|') - key.find('|') - 1);
        const std::string tuki = key.substr(key.rfind('|') + 1);
        SCOPED_TRACE(heardAs[key]);
        if (table == "CalcKeisuu") {
            EXPECT_EQ(EarliestRunReading(table, tuki, field), -1);
            continue;
        }
        int expected = heard;
        if (table == "KisyouChikuMeisai" && !(field == "TukiHeikinMinDB" && (tuki == "Tuki 1" || tuki == "Tuki 7")))
            expected = 6;
        // Read by the capacity run in projects these two do not hold: every
        // figure of a kind's models (its catalogue rows are read whole, and
        // some kinds are sized by other figures than the rating), the heating
        // input of heat pumps on each floor.
        if ((table == "BuzaiKikaku" && field.rfind("Kikaku", 0) == 0) ||
            (table == "BuzaiKikaku" && field == "EnergySyouhiryou12"))
            expected = std::min(expected, 4);
        EXPECT_EQ(EarliestRunReading(table, tuki, field), expected) << key;
        // Refused by each later run, the step names that run.
        for (int refusing = expected + 1; refusing <= 6; ++refusing) {
            const RunReadingMaster run(refusing, &StageStepName);
            const std::string text = ValueRefusalText(MasterValueWords(heardAs[key]), heardAs[key] + " 値 \"-5\"");
            EXPECT_NE(text.find("「" + StageStepName(expected) + "」から計算をやり直してください。"), std::string::npos)
                << refusing << ": " << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Projects, MasterWordsTest, ::testing::Values("office", "clinic"));

}  // namespace
