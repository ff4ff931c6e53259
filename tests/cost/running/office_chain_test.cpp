// The three-storey office through the whole chain as a user runs it on the
// sample master (tests/support/OfficeChain.h), then the running cost by both
// methods.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ScriptedProgress.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileMaster.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/dao.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunRunningCost.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SampleTariffs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kArea = 3 * 20 * 25.0;  // m² air-conditioned

// The master's 事務所 full-load hours [cooling, heating], January first.
const std::array<std::array<double, 2>, 12> kZenfukaHours = {{{0.0, 112.5}, {0.0, 99.0}, {7.0, 63.0}, {21.0, 18.0},
                                                              {56.0, 0.0}, {105.0, 0.0}, {154.0, 0.0}, {168.0, 0.0},
                                                              {119.0, 0.0}, {56.0, 4.5}, {14.0, 40.5}, {0.0, 112.5}}};

class OfficeChainTest : public vrktest::OfficeChainFixture {
protected:
    // The running cost by the method (1 annual loads, 2 full-load hours):
    // the engine's accumulator, the results committed.
    TukiEnergyTable RunningCost(int houhou)
    {
        Build().CostHouhou(houhou, kZenfukaHours);
        clsCalcRunningCost engine;
        ScriptedProgress progress;
        int16_t position = 1;
        EXPECT_TRUE(engine.CalcRunningCost(progress, engine.GetGaugeCount(), position));
        EXPECT_TRUE(engine.FixResultFiles(true));
        return engine.Energy();
    }

    RunningCostModel Model()
    {
        clsCalcKeisuu keisuu;
        dao::Database master = OpenMaster();
        clsCalcRunningCost engine;
        engine.ReadModel(master, keisuu);
        return engine.Model();
    }
};

TEST_F(OfficeChainTest, AnnualLoadsGiveTheSubsTowerMakeUpWaterWheneverItsUnitCools)
{
    const TukiEnergyTable energy = RunningCost(1);
    int coolingMonths = 0;
    for (int month = 0; month < 12; ++month) {
        const TukiEnergy& sub = energy[0][1][std::size_t(month)];
        if (sub.UntenJikan[0][0] > 0) {
            ++coolingMonths;
            EXPECT_GT(sub.Mizu[0], 0) << month + 1;
            EXPECT_NEAR(sub.Mizu[1], sub.Mizu[0] * 0.3, 1e-6) << month + 1;  // coefficient 403
        } else {
            EXPECT_EQ(sub.Mizu[0], 0) << month + 1;
        }
    }
    EXPECT_GE(coolingMonths, 6);
    const EnergyNenkanRecord year = Read<EnergyNenkanRecord>("ENERGY.WK1", 2);
    EXPECT_GT(year.MizuShiyouryou[0].Value(), 0);
}

TEST_F(OfficeChainTest, FullLoadHoursChargeTheDesignLoadOnceSplitAsTheCombinationSplitsIt)
{
    const TukiEnergyTable energy = RunningCost(2);
    // The design cooling load: the main heat source's peak; the combination
    // gives the main 50 % at its peak hour (inside 8 to 18 h), the sub the rest.
    const Maxfuka2Record loads = Read<Maxfuka2Record>("MAXFUKA2.WK1", 1);
    double design = 0;
    int peak = 0;
    for (int h = 0; h < 24; ++h)
        if (loads.ReiDan[0].Jikoku[h].Goukei.Value() > design) {
            design = loads.ReiDan[0].Jikoku[h].Goukei.Value();
            peak = h;
        }
    ASSERT_GE(peak, 8);
    ASSERT_LT(peak, 18);
    const double mainPart = std::floor(50 * design / 100 + 0.5);
    const double part[2] = {mainPart / 1000, (design - mainPart) / 1000};  // kW
    // The installed cooling capacity of each system's units.
    double capacity[2] = {0, 0};
    const RunningCostModel model = Model();
    for (const RccbBuzai& e : model.Rccb[0])
        if (e.NetugenKikiFLG)
            for (const RccbKikakuData& k : e.KikakuList)
                capacity[e.NetugenSystemNo - 1] += k.Kikaku[0] * k.Suuryou * e.Kaisuu;
    ASSERT_GT(capacity[0], 0);
    ASSERT_GT(capacity[1], 0);
    for (int month = 0; month < 12; ++month) {
        const double hours = kZenfukaHours[std::size_t(month)][0];
        double capacityHours = 0;
        for (int g = 0; g < 2; ++g) {
            const double run = energy[0][std::size_t(g)][std::size_t(month)].UntenJikan[0][0];
            EXPECT_NEAR(capacity[g] * run, part[g] * hours, 1e-6) << "month " << month + 1 << " system " << g + 1;
            capacityHours += capacity[g] * run;
        }
        EXPECT_NEAR(capacityHours, design / 1000 * hours, 1e-6) << month + 1;
    }
}

// A tariff price left blank in the master reaches the project's copy blank,
// or the copy holds a negative figure or one that is no number: it is never
// charged as 0 or paid back.
// The run fails naming plan, system, tariff, band and field, and commits
// nothing; with the value back the same run prices again.
TEST_F(OfficeChainTest, ABlankNegativeOrGarbledTariffPriceFailsTheRunByName)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* named;
    };
    const std::string master = ReadFile(MasterPath());
    auto blank = [this](const char* sql) {
        Sql(sql);
        vrktest::CopySampleTariffs();
    };
    const Case cases[] = {
        {"a blank energy charge",
         [&] { blank("UPDATE DenkiRyoukin SET DenkiRyoukin1 = NULL WHERE DenkiGaisyaID = 1;"); },
         "プラン1 メイン: 夏季 電気料金 (高圧小口) 値 \"\""},
        {"a blank base charge",
         [&] { blank("UPDATE DenkiRyoukin SET KihonRyoukin = NULL WHERE DenkiGaisyaID = 1;"); },
         "プラン1 メイン: 基本料金 (高圧小口) 値 \"\""},
        {"a blank gas volume charge",
         [&] { blank("UPDATE GasRyoukin SET JyuuryouRyoukin = NULL WHERE GasGaisyaID = 1;"); },
         "プラン1 サブ: 冬期 従量料金 (一般契約 区分 "},
        // A negative price in the copy (the master's copy refuses one; an
        // older copy may hold one) is no price either: never paid back.
        {"a negative base charge in the copy",
         [&] {
             DenkiKeiyakuRecord contract = Read<DenkiKeiyakuRecord>("ENERGYRY.WK$", EnergyRyoRecords::DenkiKeiyakuFirst);
             contract.KihonRyoukin.SetRightText("-5");
             Build().Write("ENERGYRY.WK$", EnergyRyoRecords::DenkiKeiyakuFirst, contract);
         },
         "プラン1 メイン: 基本料金 (高圧小口) 値 \"-5\""},
        {"a garbled energy charge in the copy",
         [&] {
             DenkiKeiyakuRecord contract = Read<DenkiKeiyakuRecord>("ENERGYRY.WK$", EnergyRyoRecords::DenkiKeiyakuFirst);
             contract.DenkiRyoukin1.SetRightText("18,50");
             Build().Write("ENERGYRY.WK$", EnergyRyoRecords::DenkiKeiyakuFirst, contract);
         },
         "夏季 電気料金 (高圧小口) 値 \"18,50\""},
    };
    Build().CostHouhou(2, kZenfukaHours);
    ScriptedProgress first;
    ASSERT_TRUE(vrktest::RunRunningCost(App().WorkDir, App().MasterDir, first));
    const double charged = Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value();
    ASSERT_GT(charged, 0);
    for (const Case& c : cases) {
        c.spoil();
        const auto before = WorkFolderFiles();
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("", vb::vbOK);
        ScriptedProgress progress;
        EXPECT_FALSE(vrktest::RunRunningCost(App().WorkDir, App().MasterDir, progress)) << c.name;
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u) << c.name;
        const std::string shown = prompts.ShownPrompts().front().prompt;
        EXPECT_EQ(shown.rfind("料金単価の値が空欄か不正です。\r\n", 0), 0u) << c.name << ": " << shown;
        EXPECT_NE(shown.find(c.named), std::string::npos) << c.name << ": " << shown;
        EXPECT_TRUE(WorkFolderFiles() == before) << c.name;

        // The master as it was, its tariffs copied again: the same charge.
        WriteFile(MasterPath(), master);
        vrktest::CopySampleTariffs();
        ScriptedProgress again;
        ASSERT_TRUE(vrktest::RunRunningCost(App().WorkDir, App().MasterDir, again)) << c.name;
        EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value(), charged) << c.name;
    }
}

// 2F's air handler as an earlier release could leave it, its model kept and
// its units 0: the estimate leaves it out and says so, and the running cost,
// which then charges it nothing, says so too, each with the window to mend it.
TEST_F(OfficeChainTest, AUnitWithAModelAndNoUnitsIsNamedByTheEstimateAndTheRunningCost)
{
    bool found = false;
    for (int32_t n = LoadResultRecords::KuuyouFirst; !found; ++n) {
        KuuyouRecord r = Read<KuuyouRecord>("KUUYOU.WK1", n);
        if (r.NetugenSystemNo.IsBlank()) break;
        if (r.NetugenSystemNo.Int() != 1 || r.FloorID.Int() != 2 || r.KeitouID.Int() != 1) continue;
        ASSERT_GT(r.KikakuNo.Int(), 0);
        r.Suuryou.SetRightText("0");
        Build().Write("KUUYOU.WK1", n, r);
        found = true;
    }
    ASSERT_TRUE(found);
    const std::string said = "2F 系統1 数量が 0 のため計上していません。「空調機能力」の画面で数量を入力してください。";
    RunNotices estimate;
    {
        clsCalcInitialCost initial(&estimate);
        ASSERT_TRUE(Run(initial));
    }
    EXPECT_NE(estimate.MessageText().find("プラン1 ﾒｲﾝ "), std::string::npos);
    EXPECT_NE(estimate.MessageText().find(said), std::string::npos) << estimate.MessageText();
    RunNotices running;
    ScriptedMessages anyPrompt([](const std::string&) {});
    clsCalcRunningCost engine(nullptr, nullptr, &running);
    ASSERT_TRUE(vrktest::RunAndCommit(engine));
    // Named as a unit left out, which makes the run incomplete.
    EXPECT_FALSE(running.Empty());
    EXPECT_NE(running.MessageText().find("プラン1 ﾒｲﾝ "), std::string::npos);
    EXPECT_NE(running.MessageText().find(said), std::string::npos) << running.MessageText();
}

TEST_F(OfficeChainTest, PumpsDrawWhatTheirFlowsAndHeadsNeed)
{
    // Each pump's catalogue row lifts its flow at a plausible efficiency, and
    // together they draw well under the 5 W/m² that offices usually need
    // (this project has no pipe runs: its heads are the fittings' 5 m).
    double input = 0;
    int pumps = 0;
    const RunningCostModel model = Model();
    for (const RccbBuzai& e : model.Rccb[0]) {
        if (e.BunruiCode.rfind("01", 0) != 0 || e.BunruiCode.rfind("0100", 0) == 0) continue;
        for (const RccbKikakuData& k : e.KikakuList) {
            EXPECT_LE(k.Kikaku[1] * k.Kikaku[3] / 6120, 0.75 * k.Kikaku[2]) << e.BunruiCode;
            input += k.Suuryou * k.EnergySyouhiryou13 * e.Kaisuu;
            ++pumps;
        }
    }
    EXPECT_EQ(pumps, 3);  // the main's and the sub's primary pumps, the sub's cooling water
    EXPECT_LT(input * 1000 / kArea, 5.0);
}

// The sample's gas steam boilers (BuzaiIDL 131): evaporation t/h and gas m³/h.
struct Boiler {
    double tonnes, gas;
};
constexpr Boiler kBoilers[] = {{0.25, 16.35}, {0.5, 32.70}, {0.75, 49.05}, {1, 65.40}, {1.5, 98.10}, {2, 130.80}};

// A plant whose ice tank is charged for cooling only and whose heating comes
// from a separate gas steam boiler: plan 1 runs a water-cooled chiller
// "000200" with 氷蓄熱槽(冷房) (storage code "21") and the gas steam boiler
// "005100", both indoors on 1F, with an open tower on the roof and no sub
// system. Expected figures are worked here from the heat-load results and
// the sample catalogue's rows.
class StorageHeatingChainTest : public OfficeChainTest {
protected:
    void ChangePlant() override
    {
        NetugenSystemRecord main = vrktest::ProjectBuilder::WaterChillerWithGasBoiler();
        for (NetugenSource& s : main.Source) {
            s.Secchi.SecchiIchiID1.SetInt(2);
            s.Secchi.SecchiFloorID.SetInt(1);
        }
        main.ChikunetusouTypeID.SetInt(2);
        main.ChikunetuReiDanKubun.SetInt(1);
        main.ReikyakutouType.SetInt(1);
        main.ReikyakuSecchi.SecchiIchiID1.SetInt(1);
        main.ReikyakuSecchi.SecchiIchiID2.SetInt(1);
        main.ReikyakuSecchi.SecchiFloorID.SetInt(0);
        Build().NetugenSystem(1, SystemRecords::NetugenMain, main);
        NetugenSystemRecord none = vrktest::ProjectBuilder::AirCooledChiller();
        none.NetugenSystemKubunID.SetInt(0);
        for (NetugenSource& s : none.Source) {
            s.NetugenSystemID.SetInt(0);
            s.BunruiCode.SetText("");
        }
        Build().NetugenSystem(1, SystemRecords::NetugenSub, none);
        Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    }
    void SetUp() override
    {
        OfficeChainTest::SetUp();
        // The boiler burns the main's gas on the first gas contract.
        CostJyoukenPlanRecord plan = Read<CostJyoukenPlanRecord>("COSTJYOP.WK1", 1);
        plan.Keiyaku[0].GasKeiyakuIndex.SetInt(1);
        Build().Write("COSTJYOP.WK1", 1, plan);
    }

    // The heat-source system's peak of a season (W), from the heat-load results.
    static double Peak(int season)
    {
        const Maxfuka2Record loads = Read<Maxfuka2Record>("MAXFUKA2.WK1", 1);
        double peak = 0;
        for (int h = 0; h < 24; ++h) peak = std::max(peak, loads.ReiDan[season].Jikoku[h].Goukei.Value());
        return peak;
    }
    // The boiler's row of NETUYOU.WK1.
    static NetuyouKikiRecord BoilerRow()
    {
        for (int32_t n = LoadResultRecords::NetuyouKikiFirst;; ++n) {
            const NetuyouKikiRecord r = Read<NetuyouKikiRecord>("NETUYOU.WK1", n);
            if (r.BunruiCode.Text().rfind("005100", 0) == 0 && r.Suuryou.Value() > 0) return r;
            if (r.NetugenSystemNo.Int() == 0) break;
        }
        ADD_FAILURE() << "no boiler row";
        return {};
    }
    // The lines of the plan's initial cost whose category name begins `name`.
    std::vector<InitialUchiwakeRecord> Lines(const std::string& name) const
    {
        std::vector<InitialUchiwakeRecord> lines;
        const std::string bytes = ReadFile(WorkPath("INITIAL.WK1"));
        for (int32_t n = 11; std::size_t(n) * 200 <= bytes.size(); ++n) {
            const InitialUchiwakeRecord r = Read<InitialUchiwakeRecord>("INITIAL.WK1", n);
            if (r.BunruiName.Text().rfind(name, 0) == 0) lines.push_back(r);
        }
        return lines;
    }
};

// The boiler is sized on the heating peak (the tank serves cooling only):
// steam = peak W x 3.6 / 2257 kg/h, the smallest boiler that makes it.
TEST_F(StorageHeatingChainTest, TheBoilerIsSizedOnTheHeatingPeakAndItsPumpsArePriced)
{
    const double peak = Peak(1);
    ASSERT_GT(peak, 0);
    const int32_t steam = int32_t(std::trunc(peak * 3.6 / 2257 + 0.5));
    const NetuyouKikiRecord boiler = BoilerRow();
    EXPECT_EQ(boiler.Fuka[1].Int(), steam);
    int model = 1;
    while (kBoilers[model - 1].tonnes < steam / 1000.0) ++model;
    EXPECT_EQ(boiler.KikakuNo.Int(), model);
    EXPECT_EQ(boiler.Suuryou.Int(), 1);

    // The initial cost prices the boiler, its hot-water pump and the chiller's
    // cooling-water pump, each a line of its own with a unit price.
    for (const char* name : {"蒸気ボイラ(ガス)", "温水ポンプ", "冷却水ポンプ"}) {
        const std::vector<InitialUchiwakeRecord> lines = Lines(name);
        ASSERT_FALSE(lines.empty()) << name;
        for (const InitialUchiwakeRecord& l : lines) {
            EXPECT_GT(l.Suuryou.Value(), 0) << name;
            EXPECT_GT(l.Tanka.Value(), 0) << name;
        }
    }
}

// Full-load hours: the boiler burns its rated gas (the sample row's m³/h)
// for every heating full-load hour of the month. Annual loads: it burns gas
// in each winter month, and, at the part-load curve of its characteristic
// (-0.2 x² + 1.1 x + 0.1 of the rated input, x the load ratio), never more
// gas than its rated input for its heating hours.
TEST_F(StorageHeatingChainTest, HeatingGasIsChargedByBothMethods)
{
    const Boiler b = kBoilers[BoilerRow().KikakuNo.Int() - 1];
    {
        const TukiEnergyTable energy = RunningCost(2);
        double year = 0;
        for (int month = 0; month < 12; ++month) {
            const double gas = energy[0][0][std::size_t(month)].Gas;
            EXPECT_NEAR(gas, b.gas * kZenfukaHours[std::size_t(month)][1], 1e-6) << month + 1;
            year += gas;
        }
        ASSERT_GT(year, 0);
        const EnergyNenkanRecord total = Read<EnergyNenkanRecord>("ENERGY.WK1", 1);
        EXPECT_NEAR(total.GasShiyouryouGoukei.Value(), year, 1);
        EXPECT_GT(total.GasRyoukinGoukei.Value(), 0);
    }
    {
        const TukiEnergyTable energy = RunningCost(1);
        double year = 0;
        for (int month = 0; month < 12; ++month) {
            const double gas = energy[0][0][std::size_t(month)].Gas;
            if (month <= 1 || month == 11) {
                EXPECT_GT(gas, 0) << month + 1;
            }
            EXPECT_LE(gas, b.gas * 24 * 31) << month + 1;
            year += gas;
        }
        // The record sums the months in whole m³: up to half a unit each.
        const EnergyNenkanRecord total = Read<EnergyNenkanRecord>("ENERGY.WK1", 1);
        EXPECT_NEAR(total.GasShiyouryouGoukei.Value(), year, 12 * 0.5);
        EXPECT_GT(total.GasRyoukinGoukei.Value(), 0);
    }
}

// The Naha clinic's case: a boiler whose start limit lies above every hour's
// heating load. Here the 2 t/h model in place of the one sized (2000 kg/h ×
// 2257 kJ/kg = 1,254 kW) with a start limit (coefficient 401) of 60 %:
// 752 kW, above the office's hourly loads (at 20 % its morning warm-up loads
// would start it). It meets each hour running at its start limit, so the
// year's gas is the annual heating load (NENFUKA) over its efficiency there:
// 0.6 × 1,254 kW of heat for Pf(0.6) = 0.608 of its 130.80 m³/h (a
// boiler's part-load curve, 0.02 + 0.98 x).
TEST_F(StorageHeatingChainTest, ABoilerLargerThanEveryHoursLoadBurnsGasForTheHeatingLoad)
{
    const double capacity = 2000 * 2257 / 3600.0;
    ASSERT_LT(Peak(1), 0.6 * capacity * 1000);
    for (int32_t n = LoadResultRecords::NetuyouKikiFirst;; ++n) {
        NetuyouKikiRecord r = Read<NetuyouKikiRecord>("NETUYOU.WK1", n);
        ASSERT_NE(r.NetugenSystemNo.Int(), 0) << "no boiler row";
        if (r.BunruiCode.Text().rfind("005100", 0) != 0 || r.Suuryou.Value() <= 0) continue;
        r.KikakuNo.SetInt(6);
        Build().Write("NETUYOU.WK1", n, r);
        break;
    }
    Build().ChosenModelsOfRows(1);  // the rows' record, rewritten with them as a pick does
    // The estimate made again, as the menu asks after a capacity is edited.
    {
        RunNotices notices;
        clsCalcInitialCost initial(&notices);
        ASSERT_TRUE(Run(initial));
    }
    {
        clsCalcKeisuu k;
        k.SetText(401, "60");
        k.Save();
    }
    const TukiEnergyTable energy = RunningCost(1);
    const NenfukaRecord loads = Read<NenfukaRecord>("NENFUKA.WK1", 1);
    double heat = 0, gas = 0;
    for (int month = 0; month < 12; ++month) {
        const double monthHeat = loads.ReiDan[1].Tuki[month].IsBlank() ? 0 : loads.ReiDan[1].Tuki[month].Value();
        const double monthGas = energy[0][0][std::size_t(month)].Gas;
        EXPECT_EQ(monthGas > 0, monthHeat > 0) << month + 1;
        heat += monthHeat;
        gas += monthGas;
    }
    ASSERT_GT(heat, 0);
    const double perKwh = (0.02 + 0.98 * 0.6) * kBoilers[5].gas / (0.6 * capacity);
    EXPECT_NEAR(gas, heat * perKwh, 0.05 * heat * perKwh);
}

}  // namespace
