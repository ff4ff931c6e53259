// What the day's mode leaves uncharged, on every kind of plan the sample
// master builds, run as the user runs it by the annual method: a central
// plant, a plant with a computer room round the clock, separate cooling and
// heating sources, a chiller alone, storage, a main and sub run together,
// multi-split units of each system over single and multi-storey rows, and a
// computer room on units of its own beside the plant. Each plan's loads the
// units can serve, the part left uncharged and its days are those
// reference/day_mode.py works out from the run's listings
// (reference/day_mode.txt), to the Wh, and the notice says them in its words.
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/RunNotices.h"
#include "cost/running/AnnualEnergy.h"
#include "cost/running/DayModeSteps.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/DayModeReference.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

class DayModeTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    void Fresh()
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
    }
    // The running cost by the annual method; the work folder is kept for
    // the reference script under $VRK_DAY_MODE_RUNS/<name> when that is set.
    // The run's year by plan, and holder by holder under the labels the
    // script gives them: the plant メイン, a system's own units its label in
    // the system listing (its row's first storey and its place, "201").
    using Holders = std::map<std::string, PlanDayLoad::ModeLoads>;
    void Run(const std::string& name, RunNotices& notices, std::array<PlanDayLoad::ModeLoads, kPlanCount>& year,
             std::array<Holders, kPlanCount>& holders)
    {
        ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
        clsCalcRunningCost engine(nullptr, nullptr, &notices);
        ASSERT_TRUE(vrktest::RunAndCommit(engine));
        year = engine.ModeYear();
        // The steps' rule run on all of a holder's rooms leaves what the run left.
        for (std::size_t p = 0; p < kPlanCount; ++p)
            for (const auto& [where, days] : engine.HolderDays()[p]) {
                const PlanDayLoad::ModeLoads& y = engine.HolderModeYear()[p].at(where);
                const std::array<double, 2> left = LeftByDayMode(days, std::vector<int>(days.Rooms.size(), 0), 0);
                for (std::size_t m = 0; m < 2; ++m)
                    EXPECT_NEAR(left[m], y.Uncharged[m] / 1000, 1e-6 * std::max(1.0, y.Uncharged[m] / 1000))
                        << name << " plan " << p + 1 << " (" << where.first << ", " << where.second << ") mode " << m;
            }
        for (std::size_t p = 0; p < kPlanCount; ++p)
            for (const auto& [where, loads] : engine.HolderModeYear()[p]) {
                std::string label = where.second == 1 ? "メイン" : "サブ";
                if (where.first >= 0) {
                    const int from = engine.Model().Floor.at(std::size_t(where.first)).FloorFrom;
                    char place[16];
                    std::snprintf(place, sizeof place, "%02d", (where.second + 1) % 100);
                    label = (from == 0  ? std::string("RF")
                             : from < 0 ? "B" + std::to_string(-from % 10)
                                        : std::to_string(from % 100)) +
                            place;
                }
                holders[p][label] = loads;
            }
        if (const char* runs = std::getenv("VRK_DAY_MODE_RUNS")) {
            const std::filesystem::path to = std::filesystem::path(runs) / name;
            std::filesystem::create_directories(to);
            std::filesystem::copy(App().WorkDir, to,
                                  std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        }
    }
};

TEST_F(DayModeTest, EveryKindOfPlanLeavesWhatItsUnitsDayByDayLeave)
{
    // Each case's project through its estimate, with the annual method.
    const auto estimate = [](int plans) {
        return [plans](vrktest::ProjectBuilder& b) {
            EXPECT_TRUE(vrktest::RunToTheEstimate());
            vrktest::AnnualMethodOnSampleContracts(b, plans);
        };
    };
    const struct Case {
        const char* name;
        int plans;
        std::function<void(vrktest::ProjectBuilder&)> build, prepare;
    } cases[] = {
        {"osaka", 3, [](vrktest::ProjectBuilder& b) { b.FiveStoreyOfficeProject().Site(5, 1); }, estimate(3)},
        {"osaka_chiller", 3,
         [](vrktest::ProjectBuilder& b) { b.FiveStoreyOfficeProject().Site(5, 1).FiveStoreyOfficeChillerAlonePlan2(); },
         estimate(3)},
        {"nagoya", 3, [](vrktest::ProjectBuilder& b) { b.NightLoadOwnUnitsProject(); }, estimate(3)},
        {"sapporo", 1, [](vrktest::ProjectBuilder& b) { b.SapporoClinicProject(); }, estimate(1)},
        {"sendai", 2, [](vrktest::ProjectBuilder& b) { b.SendaiSchoolProject(); }, estimate(2)},
        {"office", 1, [](vrktest::ProjectBuilder& b) { b.OfficeProject(); },
         [](vrktest::ProjectBuilder& b) {
             EXPECT_TRUE(vrktest::RunToTheEstimate());
             vrktest::OfficeRunningCostChoices(b);
             b.CostHouhou(1);
         }},
        {"clock", 1,
         [](vrktest::ProjectBuilder& b) {
             b.StoreyRowsProject({{1, 1, false, true}, {2, 4, true}})
                 .CostJyouken(1, 1, 1, 1, 2)
                 .CostHouhou(1)
                 .KuucyouMonths("111111111111")
                 .StoreyRowsRoundTheClock(2);
         },
         [](vrktest::ProjectBuilder&) {
             vrktest::CopySampleTariffs();
             clsCalcNetuFuka heatLoad;
             EXPECT_TRUE(vrktest::RunAndCommit(heatLoad));
         }},
    };
    const auto reference = vrktest::ReadDayModeReference();
    const auto byHolder = vrktest::ReadDayModeHolders();
    // Writing the runs for the script compares nothing.
    const bool writing = std::getenv("VRK_DAY_MODE_RUNS") != nullptr;
    ASSERT_TRUE(writing || !reference.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.build(Build());
        c.prepare(Build());
        RunNotices notices;
        std::array<PlanDayLoad::ModeLoads, kPlanCount> year{};
        std::array<Holders, kPlanCount> holders{};
        Run(c.name, notices, year, holders);
        const std::string text = notices.MessageText();
        if (writing) continue;
        for (int plan = 1; plan <= c.plans; ++plan) {
            const PlanDayLoad::ModeLoads& y = year[std::size_t(plan - 1)];
            for (int m = 0; m < 2; ++m) {
                const std::string key =
                    std::string(c.name) + " " + std::to_string(plan) + (m == 0 ? " cooling" : " heating");
                SCOPED_TRACE(key);
                ASSERT_EQ(reference.count(key), 1u);
                const vrktest::DayModeFigures& f = reference.at(key);
                EXPECT_NEAR(y.Total[std::size_t(m)] / 1000, f.Total, 0.0005);
                EXPECT_NEAR(y.Uncharged[std::size_t(m)] / 1000, f.Uncharged, 0.0005);
                EXPECT_EQ(y.Days[std::size_t(m)], f.Days);
            }
            // Holder by holder, each said above 5 % of its year in the mode,
            // named with its storeys, in the notice's words; nothing else said.
            const Holders& run = holders[std::size_t(plan - 1)];
            std::size_t seen = 0, said = 0;
            std::set<std::string> saidHolders;
            for (const auto& [key, f] : byHolder) {
                std::istringstream parts(key);
                std::string name, planText, label, mode;
                parts >> name >> planText >> label >> mode;
                if (name != c.name || std::stoi(planText) != plan) continue;
                SCOPED_TRACE(key);
                ++seen;
                ASSERT_EQ(run.count(label), 1u);
                const std::size_t m = mode == "cooling" ? 0 : 1;
                const PlanDayLoad::ModeLoads& h = run.at(label);
                EXPECT_NEAR(h.Total[m] / 1000, f.Total, 0.0005);
                EXPECT_NEAR(h.Uncharged[m] / 1000, f.Uncharged, 0.0005);
                EXPECT_EQ(h.Days[m], f.Days);
                if (!(f.Total > 0 && f.Uncharged > kUnchargedModeShare * f.Total)) continue;
                ++said;
                saidHolders.insert(label);
                const auto named = vrktest::kDayModeHolderWords.find(std::string(c.name) + " " + planText + " " + label);
                if (named == vrktest::kDayModeHolderWords.end()) {
                    ADD_FAILURE() << "no words for the holder\n" << text;
                    continue;
                }
                const std::string line = vrktest::DayModeNoticeLine(plan, named->second, int(m), f);
                EXPECT_NE(text.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << text;
            }
            // The lines, then a sentence a holder.
            const std::string block = text.substr(0, text.find("\r\n\r\n"));
            const std::string steps = text.size() > block.size() ? text.substr(block.size()) : std::string();
            const auto count = [&](const std::string& in) {
                std::size_t n = 0;
                for (std::size_t at = 0; (at = in.find("\r\nプラン" + std::to_string(plan) + " ", at)) != std::string::npos; ++at)
                    ++n;
                return n;
            };
            EXPECT_EQ(count(block), said) << text;
            EXPECT_EQ(count(steps), saidHolders.size()) << text;
            EXPECT_EQ(seen, 2 * run.size());
        }
    }
}

}  // namespace
