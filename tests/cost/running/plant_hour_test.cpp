// The plant as it runs by the hour, on whole projects run as a user runs
// them on the sample master (heat loads, capacities, the estimate, then the
// running cost): the Naha clinic whose ice tank stores nothing, the Sendai
// school whose ice tank stores, and a Nagoya building whose round-the-clock
// computer room keeps its central plant cooling every day of the year.
#include "calc/capacity/KikiYouryouPage.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/frame/ResultFrame.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>

namespace {

// The master's 事務所 full-load hours [cooling, heating], January first.
const std::array<std::array<double, 2>, 12> kZenfukaHours = {{{0.0, 112.5}, {0.0, 99.0}, {7.0, 63.0}, {21.0, 18.0},
                                                              {56.0, 0.0}, {105.0, 0.0}, {154.0, 0.0}, {168.0, 0.0},
                                                              {119.0, 0.0}, {56.0, 4.5}, {14.0, 40.5}, {0.0, 112.5}}};

// The largest hourly cooling total of a heat-source record of MAXFUKA2, W.
double CoolingPeak(const Maxfuka2Record& r)
{
    double peak = 0;
    for (const FukaValues& h : r.ReiDan[0].Jikoku) peak = std::max(peak, h.Goukei.Value());
    return peak;
}

class PlantHourTest : public vrktest::ProjectFixture {
protected:
    // The project on the sample master up to its estimate, and the running
    // cost's choices on the sample contracts for its two plans.
    void Prepare(vrktest::ProjectBuilder& (vrktest::ProjectBuilder::*project)())
    {
        UseSampleMaster();
        (Build().*project)();
        RunToTheEstimate();
        vrktest::AnnualMethodOnSampleContracts(Build(), 2);
    }
    // Heat loads, capacities and the estimate, the estimate's notices kept.
    void RunToTheEstimate()
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcNetuFuka heatLoad;
        ASSERT_TRUE(vrktest::RunAndCommit(heatLoad));
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
        clsCalcInitialCost initial(&estimate);
        ASSERT_TRUE(vrktest::RunAndCommit(initial));
    }
    // The running cost by the method (1 annual loads, 2 full-load hours).
    bool RunningCost(int method)
    {
        Build().CostHouhou(method, kZenfukaHours);
        clsCalcRunningCost engine(nullptr, nullptr, &running);
        return vrktest::RunAndCommit(engine);
    }
    RunNotices estimate, running;
};

// The Naha clinic's plan 2 is plan 1 (a water chiller and a gas steam boiler
// with an open tower) with the pair's ice tank. The smallest chiller meets
// the clinic's peak, so the tank comes out at 0 m³ and stores nothing: it
// is no tank in the estimate, in F15 and in both running-cost methods.
class NahaClinicTest : public PlantHourTest {
protected:
    void SetUp() override
    {
        PlantHourTest::SetUp();
        Prepare(&vrktest::ProjectBuilder::NahaClinicProject);
    }
};

TEST_F(NahaClinicTest, TheEstimateAndF15TreatTheTankThatStoresNothingAsNoTank)
{
    // Said, not left out: the estimate is whole.
    EXPECT_TRUE(estimate.Empty()) << estimate.MessageText();
    ASSERT_EQ(estimate.Remarks().size(), 1u) << estimate.MessageText();
    EXPECT_EQ(estimate.Remarks()[0].rfind("プラン2 ﾒｲﾝ: 熱源機器の能力がピーク負荷以上のため、蓄熱槽は蓄熱しません。", 0),
              0u)
        << estimate.Remarks()[0];
    EXPECT_EQ(Read<NetuyouChikunetuRecord>("NETUYOU.WK2", 1).ChikunetusouYouryou.Value(), 0);
    for (const char* name : {"RCCBLIST.WK", "INITIAL.WK"})
        EXPECT_EQ(ReadFile(WorkPath(std::string(name) + "2")), ReadFile(WorkPath(std::string(name) + "1"))) << name;

    // The chiller's row carries the full cooling peak, as without a tank.
    const NetuyouKikiRecord chiller = Read<NetuyouKikiRecord>("NETUYOU.WK2", 2);
    ASSERT_EQ(chiller.BunruiCode.Text(), "000200");
    const double peak = CoolingPeak(Read<Maxfuka2Record>("MAXFUKA2.WK2", LoadResultRecords::NetugenMain));
    EXPECT_GT(peak, 0);
    EXPECT_EQ(chiller.Fuka[0].Value(), peak);
    EXPECT_EQ(ReadFile(WorkPath("NETUYOU.WK2")).substr(40), ReadFile(WorkPath("NETUYOU.WK1")).substr(40));
    const std::vector<YouryouListEntry> list = MakeNetugenList(2, 0);
    ASSERT_FALSE(list.empty());
    const YouryouPage page = ShowNetuyou(2, 0, list[0], ReadSekkeiOndo());
    ASSERT_GE(page.RowCount(), 1);
    EXPECT_FALSE(page.NoteVisible);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.3f", peak / 1000);
    EXPECT_EQ(page.Rows[0].Text[7], shown);
}

TEST_F(NahaClinicTest, BothRunningCostMethodsChargeThePlanAsTheSamePlanWithoutATank)
{
    for (int method : {1, 2}) {
        SCOPED_TRACE("method " + std::to_string(method));
        ASSERT_TRUE(RunningCost(method));
        const std::string energy = ReadFile(WorkPath("ENERGY.WK2"));
        ASSERT_FALSE(energy.empty());
        EXPECT_EQ(energy, ReadFile(WorkPath("ENERGY.WK1")));
        EXPECT_EQ(ReadFile(WorkPath("NENFUKA.WK2")), ReadFile(WorkPath("NENFUKA.WK1")));
        // Nothing is charged at the storage tariff.
        EXPECT_EQ(Read<EnergyNenkanRecord>("ENERGY.WK2", 1).DenkiShiyouryouKikan1[1].Value(), 0);
        EXPECT_EQ(Read<EnergyNenkanRecord>("ENERGY.WK2", 1).DenkiShiyouryouKikan2[1].Value(), 0);
    }
}

// The Sendai school's plan 2 is plan 1 (a water chiller and a gas steam
// boiler in 1F's machine room, an open tower on the roof) with the pair's ice
// tank. The chiller chosen on the tank's peak cut is well below the
// building's cooling peak: up to its own capacity it meets the peak hour,
// the tank the rest, and its tower is sized on it; so is its cooling water.
class SendaiSchoolTest : public PlantHourTest {
protected:
    void SetUp() override
    {
        PlantHourTest::SetUp();
        Prepare(&vrktest::ProjectBuilder::SendaiSchoolProject);
    }
    // The first row of the sample's category whose `column` reaches `value`
    // among the rows `where` picks: its KikakuID, Kikaku1 and Kikaku3.
    std::vector<std::string> FirstRow(const std::string& code, const std::string& column, double value,
                                      const std::string& where = "1 = 1")
    {
        return SqlRows(MasterPath(),
                       "SELECT k.KikakuID, k.Kikaku1, k.Kikaku3 FROM BuzaiKikaku k JOIN BuzaiBunrui b ON b.BuzaiIDL = "
                       "k.BuzaiIDL WHERE b.BunruiCode = '" + code + "' AND CAST(k." + column + " AS REAL) >= " +
                       std::to_string(value) + " AND " + where + " ORDER BY k.KikakuID LIMIT 1");
    }
    // The plan's cooling-water pump as the estimate listed it: its row's
    // KikakuID, Kikaku1 and Kikaku3, and the count.
    std::pair<std::vector<std::string>, int> CoolingWaterPump(int plan)
    {
        const std::string bytes = ReadFile(WorkPath("RCCBLIST.WK" + std::to_string(plan)));
        for (std::size_t at = 0; at + sizeof(RccbListRecord) <= bytes.size(); at += sizeof(RccbListRecord)) {
            RccbListRecord r;
            std::memcpy(&r, bytes.data() + at, sizeof r);
            if (r.BunruiCode.Text() != "010500") continue;
            return {SqlRows(MasterPath(), "SELECT k.KikakuID, k.Kikaku1, k.Kikaku3 FROM BuzaiKikaku k JOIN BuzaiBunrui "
                                          "b ON b.BuzaiIDL = k.BuzaiIDL WHERE b.BunruiCode = '010500' AND k.KikakuID "
                                          "= " + std::to_string(r.Kikaku[0].KikakuID.Int())),
                    r.Kikaku[0].Suuryou.Int()};
        }
        return {};
    }
};

// By hand, on the sample's coefficients: the cooling water carries what the
// tower rejects, the load x 1.25 (109) at the tower's 5 K (107), 14.3 L/min
// per kW and K, rounded up; the head is 1.5 (204) + 5 m and the 4 m of
// storey 1 up to the roof; the pipe "040003" the first that carries the
// flow, the pump "010500" the first of its size whose motor reaches
// flow x head / (0.5 (111) x 6120). The water chiller's characteristic at
// the 32 °C tower water (106) is -0.015 x 32 + 1.48 = 1.00, so the 264 kW
// chiller carries 264 kW at the peak hour: 944 L/min, 125 A, 3.24 kW → the
// 3.7 kW pump. Plan 1, without a tank, carries the peak itself (about
// 520 kW: 1,858 L/min, 150 A, 6.38 kW → 7.5 kW), which plan 2 took as well
// before.
TEST_F(SendaiSchoolTest, TheIcePlansCoolingWaterPumpIsSizedOnWhatItsChillerCarries)
{
    EXPECT_TRUE(estimate.Empty()) << estimate.MessageText();
    EXPECT_GT(Read<NetuyouChikunetuRecord>("NETUYOU.WK2", 1).ChikunetusouYouryou.Value(), 0);
    const double peak = CoolingPeak(Read<Maxfuka2Record>("MAXFUKA2.WK2", LoadResultRecords::NetugenMain)) / 1000;
    const NetuyouKikiRecord chiller = Read<NetuyouKikiRecord>("NETUYOU.WK2", 2);
    ASSERT_EQ(chiller.BunruiCode.Text(), "000200");
    ASSERT_EQ(chiller.Suuryou.Int(), 1);
    const std::vector<std::string> rated =
        SqlRows(MasterPath(), "SELECT Kikaku1 FROM BuzaiKikaku WHERE BuzaiIDL = 121 AND KikakuID = " +
                                  std::to_string(chiller.KikakuNo.Int()));
    ASSERT_EQ(rated, std::vector<std::string>{"264"});
    ASSERT_GT(peak, 500);

    const double factor = -0.015 * 32 + 1.48;
    const double head = 1.5 + 5 + 4.0;
    const struct {
        int plan;
        double carried;  // kW at the peak hour
        const char* size;
        const char* motor;
    } cases[] = {{2, 264 * factor, "125", "3.7"}, {1, peak, "150", "7.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("plan " + std::to_string(c.plan));
        const double flow = std::ceil(c.carried * 1.25 * 14.3 / 5);
        const std::vector<std::string> pipe = FirstRow("040003", "Kikaku2", flow);
        ASSERT_EQ(pipe.size(), 1u);
        const std::string size = pipe[0].substr(pipe[0].find('|') + 1, pipe[0].rfind('|') - pipe[0].find('|') - 1);
        EXPECT_EQ(size, c.size);
        const std::vector<std::string> pump =
            FirstRow("010500", "Kikaku3", flow * head / (0.5 * 6120), "k.Kikaku1 = '" + size + "'");
        ASSERT_EQ(pump.size(), 1u);
        EXPECT_EQ(pump[0].substr(pump[0].rfind('|') + 1), c.motor);
        EXPECT_EQ(CoolingWaterPump(c.plan), std::pair(pump, 1));
    }
    EXPECT_EQ(std::ceil(264 * factor * 1.25 * 14.3 / 5), 944);
}

// A mixed-use building in Nagoya whose 24-hour computer room shares the
// central plant with the offices (plan 1 a gas absorption chiller-heater,
// plan 2 an air-cooled heat-pump chiller): the computer room's cooling
// outweighs the offices' heating every day, so the day's mode is cooling
// all year and the heating load is never charged. The run says so per plan.
class NightLoadTest : public PlantHourTest {
protected:
    void SetUp() override
    {
        PlantHourTest::SetUp();
        Prepare(&vrktest::ProjectBuilder::NightLoadProject);
    }
};

TEST_F(NightLoadTest, TheRunSaysHowMuchHeatingTheDaysModeLeftUnchargedPerPlan)
{
    ASSERT_TRUE(RunningCost(1));
    const std::string text = running.MessageText();
    EXPECT_TRUE(running.Empty());
    for (int plan = 1; plan <= 2; ++plan) {
        SCOPED_TRACE("plan " + std::to_string(plan));
        const std::string n = std::to_string(plan);
        // No month charges a heating hour.
        for (int month = 0; month < 12; ++month) {
            const EnergyTukiRecord r = Read<EnergyTukiRecord>("ENERGY.WK" + n, 3 + month);
            EXPECT_EQ(r.UntenJikan[kUntenDanbou][kUntenHiruma].Value(), 0) << month + 1;
        }
        // The year's heating load of the plan's heat source, all of it uncharged.
        const NenfukaRecord loads = Read<NenfukaRecord>("NENFUKA.WK" + n, 1);
        double heating = 0;
        for (int month = 0; month < 12; ++month) heating += loads.ReiDan[1].Tuki[month].Value();
        ASSERT_GT(heating, 0);
        const std::regex line("プラン" + n + " メインシステム \\(1F\\) 暖房負荷 ([0-9,]+) kWh \\(年間の暖房負荷の 100\\.0 %、([0-9,]+) 日\\)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, line)) << text;
        std::string kwh = m[1].str(), days = m[2].str();
        kwh.erase(std::remove(kwh.begin(), kwh.end(), ','), kwh.end());
        // The listing rounds each calculation day's load to a kWh: at most 24 halves apart.
        EXPECT_NEAR(std::stod(kwh), heating, 12.0) << text;
        EXPECT_GT(std::stod(days), 0);
        EXPECT_LE(std::stod(days), 365);
    }
    EXPECT_EQ(text.find(" 冷房負荷 "), std::string::npos) << text;
    // The round-the-clock room onto a sub heat source of its own, in the windows that take it.
    EXPECT_NE(text.find("24時間運転の 1F 室 2 電算室 の負荷で1日の運転モードが決まりますが、「熱源システム」でサブシステムに"),
              std::string::npos)
        << text;

    // The full-load-hours method has no day's mode and says nothing.
    ASSERT_TRUE(RunningCost(2));
    EXPECT_TRUE(running.Empty());
    EXPECT_TRUE(running.Remarks().empty()) << running.MessageText();
}

// The machine hours the monthly view shows are the heat-source unit's own,
// whatever the pump arrangement: with two pumps the primary pump circulates
// every hour the plant runs, and those hours are not the machine's. The
// absorber meets the computer room's night load running part of each hour,
// so its hours stay below the month's.
TEST_F(NightLoadTest, TheMachineHoursAreTheUnitsOwnWithOneOrTwoPumps)
{
    const auto machineHours = [this] {
        EXPECT_TRUE(RunningCost(1));
        std::array<std::array<double, 12>, 2> hours{};
        for (int plan = 1; plan <= 2; ++plan)
            for (int month = 0; month < 12; ++month) {
                const EnergyTukiRecord r = Read<EnergyTukiRecord>("ENERGY.WK" + std::to_string(plan), 3 + month);
                hours[std::size_t(plan - 1)][std::size_t(month)] = r.UntenJikan[kUntenReibou][kUntenHiruma].Value();
            }
        return hours;
    };
    const auto onePump = machineHours();
    for (int plan = 1; plan <= 2; ++plan) {
        NetugenSystemRecord s = Read<NetugenSystemRecord>("SYSTEM.WK" + std::to_string(plan), 1);
        ASSERT_EQ(s.PumpHoushiki.Int(), 0);
        s.PumpHoushiki.SetInt(1);
        Build().NetugenSystem(plan, SystemRecords::NetugenMain, s);
    }
    RunToTheEstimate();
    const auto twoPumps = machineHours();
    EXPECT_EQ(twoPumps, onePump);
    EXPECT_GT(onePump[0][0], 300);
    EXPECT_LT(onePump[0][0], 31 * 24);
}

}  // namespace
