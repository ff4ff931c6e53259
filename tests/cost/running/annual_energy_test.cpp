// The energy of a calculation day by the annual heat-load method on small
// hand-built plans: staging on the part-load curve, storage, combined
// operation and the auxiliaries. Expected figures are worked by hand in the
// comments from the Part's rules each test names.
#include "cost/running/AnnualEnergy.h"

#include "base/VrkError.h"

#include <gtest/gtest.h>

#include <map>

#include <cmath>
#include <string>

namespace {

constexpr int kDay = 3;       // calculation day l
constexpr int kMonth = 3;     // April
constexpr double kWt = 10.0;  // the days it stands for

// Electric part load 0.1 + 1.1x - 0.2x² (characteristic 1, no capacity or
// input correction: kind 0); characteristic 2 like 1 with kind 1 and an
// input ratio of 1 + 0.01 (x - 35) in cooling.
double Pf(double x) { return 0.1 + 1.1 * x - 0.2 * x * x; }

RunningCostModel Model()
{
    RunningCostModel m;
    m.PlanExists = {true, false, false};
    NouryokuTokusei flat;
    flat.KubunID = 0;
    flat.Reibou = flat.Danbou = {0, 0, 1};
    flat.BubunFuka = {-0.2, 1.1, 0.1};
    NouryokuTokusei air = flat;
    air.KubunID = 1;
    air.Nyuuryokuhi[0] = {0, 0.01, 0.65};
    air.Nyuuryokuhi[1] = {0, -0.01, 1.07};
    m.CalcNouryokuTokusei = {flat, air};
    m.YakanWaribikiJikan = {22, 8};
    m.Floor.resize(2);
    m.Plans.resize(2);
    m.Floor[1].FloorID = 1;
    m.Floor[1].FloorCount = 1;
    m.Haikan[0][0].resize(1);
    for (auto& g : m.Netugen[0])
        for (int h = 8; h < 18; ++h) g.Pattern.UntenFLG[std::size_t(h)] = true;
    return m;
}

RccbKikakuData Kikaku(double kw, int units, double input, double input13 = 0)
{
    RccbKikakuData k;
    k.Kikaku = {kw, kw, 0, 0, 0};
    k.EnergySyouhiryou[0][0] = k.EnergySyouhiryou[0][1] = input;
    k.EnergySyouhiryou13 = input13;
    k.Suuryou = units;
    return k;
}

RccbBuzai Unit(const std::string& code, std::vector<RccbKikakuData> models, int reiDan = 3, int group = 1)
{
    RccbBuzai e;
    e.NetugenSystemNo = group;
    e.BunruiCode = code;
    e.ReiDanKubunID = reiDan;
    e.MainEnergyID = 1;
    e.NouryokuTokuseiID = 1;
    e.ShozokuKubun = 1;
    e.NouryokuKikakuNo = {0, 1};
    e.KikakuList = std::move(models);
    e.Pattern.UntenNissuu[kDay] = kWt;
    e.NetugenKikiFLG = true;
    return e;
}

// Equipment running with the heat source.
RccbBuzai Aux(const std::string& code, std::vector<RccbKikakuData> models, int reiDan = 3)
{
    RccbBuzai e = Unit(code, std::move(models), reiDan);
    e.NetugenKikiFLG = false;
    e.UntenJikansuu = 10;
    return e;
}

AnnualEnergyKeisuu Keisuu()
{
    AnnualEnergyKeisuu k;
    k.c101 = 5;
    k.c102 = 2257;
    k.c103 = 0.9;
    k.c105 = 5;
    k.c107 = 5;
    k.c108 = 6.5;
    k.c109 = 1.25;
    k.c110 = 2.0;
    k.c401 = 20;
    k.c402 = 1.5;
    k.c403 = 30;
    k.c404 = 40;
    k.c405 = 30;
    return k;
}

struct Day {
    AnnualLoadDay day;
    SekkeiKishou weather;
    TukiEnergyTable energy{};
    explicit Day(const RunningCostModel& m)
    {
        ResetAnnualLoadDay(m, day);
        for (auto& h : weather.JikokuKisyou) h = {25.0, 10.0};
    }
    HourlySum& Main() { return day.Plans[0].Netugen[0]; }
    const TukiEnergy& Month(int group = 1) const { return energy[0][std::size_t(group - 1)][kMonth]; }
    void Run(const RunningCostModel& m) { CalcEnergySyouhiryou(m, kDay, kMonth, weather, Keisuu(), day, energy); }
};

// ---- staging ----------------------------------------------------------------

TEST(AnnualEnergyStaging, ModelsInOrderFamily0004AndTheStartLimit)
{
    const RunningCostModel m = Model();
    const AnnualEnergyKeisuu c = Keisuu();
    struct Case {
        const char* what;
        std::string code;
        std::vector<RccbKikakuData> models;
        int64_t load, rest;
        double kwh;
    };
    const Case cases[] = {
        // 2 × 100 kW exceeded: both at full load, the 50 kW rest on 2 of the
        // 40 kW units at pf(50 / 80).
        {"two models", "000100", {Kikaku(100, 2, 30), Kikaku(40, 3, 12)}, 250000, 0,
         (Pf(1.0) * 30 * 2 + Pf(50.0 / 80) * 12 * 2) * kWt},
        // One unit of "0004" is charged at its full rated input.
        {"0004", "000400", {Kikaku(100, 3, 30)}, 250000, 0, (Pf(1.25) * 30 * 2 + 30) * kWt},
        // 15 % of a unit is below the 20 % start limit: nothing runs.
        {"below c401", "000100", {Kikaku(100, 1, 30)}, 15000, 15000, 0},
        // More than every unit: all at full load, the rest left over.
        {"short", "000100", {Kikaku(100, 1, 30)}, 130000, 30000, Pf(1.0) * 30 * kWt},
    };
    for (const Case& x : cases) {
        TukiEnergyTable energy{};
        bool ran = false;
        const RccbBuzai e = Unit(x.code, x.models);
        const int64_t rest =
            StageNetugenKiki(e, 1, kMonth, 0, x.load, 1.0, 1.0, kWt, x.code == "000400", m, c, ran, energy);
        EXPECT_EQ(rest, x.rest) << x.what;
        EXPECT_EQ(ran, x.kwh > 0) << x.what;
        EXPECT_NEAR(energy[0][0][kMonth].Denki[0], x.kwh, 1e-9) << x.what;
    }
}

TEST(AnnualEnergyStaging, SteamUnitsAreRatedThroughTheLatentHeat)
{
    // 0.5 t/h at 2257 kJ/kg carries 500 × 2257 / 3.6 = 313,472 W (the Part's
    // 2257 × 3.6 × 500 = 4,062,600 W was 12.96 times too large).
    const RunningCostModel m = Model();
    RccbBuzai e = Unit("005100", {Kikaku(0.5, 1, 0)});
    e.KikakuList[0].EnergySyouhiryou[1][1] = 28.5;  // gas m³/h
    e.MainEnergyID = 2;
    for (int64_t load : {int64_t(313472), int64_t(313473)}) {
        TukiEnergyTable energy{};
        bool ran = false;
        const int64_t rest = StageNetugenKiki(e, 1, kMonth, 1, load, 1.0, 1.07, kWt, false, m, Keisuu(), ran, energy);
        EXPECT_EQ(rest, load - 313472);
        // Gas is the unit's main energy: corrected by the input ratio.
        EXPECT_NEAR(energy[0][0][kMonth].Gas, Pf(1.0) * 28.5 * 1.07 * kWt, 1e-9);
    }
}

TEST(AnnualEnergyStaging, RestIsCarriedIntoTheNextHourWithLoadAndTiesAreCoolingDays)
{
    RunningCostModel m = Model();
    m.Rccb[0] = {Unit("000100", {Kikaku(100, 1, 30)}), Unit("000200", {Kikaku(100, 1, 20)}, 2)};
    Day d(m);
    d.Main()[0][8] = 130000;  // beyond the unit: 30 kW left over
    d.Main()[0][10] = 35000;  // with the carried 30 kW: 65 %
    d.Main()[1][9] = 165000;  // the same heating sum: a cooling day
    d.Run(m);
    // Only the cooling unit ran; the heating-only unit still marks the day's mode.
    EXPECT_NEAR(d.Month().Denki[0], (Pf(1.0) + Pf(0.65)) * 30 * kWt, 1e-9);
    EXPECT_TRUE(d.day.Plans[0].Run[0].ReiDanFLG[0]);
    EXPECT_FALSE(d.day.Plans[0].Run[0].ReiDanFLG[1]);
    EXPECT_EQ(d.Month().UntenJikan[0][0], 2 * kWt);
}

// Where no unit can start, the smallest unit meets the load running at its
// start limit (20 %) for part of the hour: the input is the load over the
// efficiency at that part load, x · n / (Pf(x) · p), and the machine runs
// that part of the hour.
TEST(AnnualEnergyStaging, ALoadBelowEveryStartLimitIsMetIntermittently)
{
    const double x = 0.2;
    struct Case {
        const char* what;
        std::vector<RccbKikakuData> models;
        std::string code;
        int32_t load;
        double share, kwh;
    } cases[] = {
        // 15 kW on a 100 kW unit: runs 15 / 20 of the hour at Pf(0.2) × 30 kW.
        {"one model", {Kikaku(100, 1, 30)}, "000100", 15000, 15.0 / 20, 15.0 / (x * 100) * Pf(x) * 30},
        // The smaller model (40 kW, 12 kW input) takes it: 5 / 8 of the hour.
        {"smallest model", {Kikaku(100, 2, 30), Kikaku(40, 1, 12)}, "000100", 5000, 5.0 / 8,
         5.0 / (x * 40) * Pf(x) * 12},
        // A unit of "0004" draws its full input while it runs.
        {"0004", {Kikaku(100, 1, 30)}, "000400", 15000, 15.0 / 20, 15.0 / (x * 100) * 30},
    };
    for (const Case& c : cases) {
        RunningCostModel m = Model();
        m.Rccb[0] = {Unit(c.code, c.models)};
        Day d(m);
        d.Main()[0][9] = c.load;
        d.Main()[0][11] = c.load;
        d.Run(m);
        EXPECT_NEAR(d.Month().Denki[0], 2 * c.kwh * kWt, 1e-9) << c.what;
        EXPECT_NEAR(d.Month().UntenJikan[0][0], 2 * c.share * kWt, 1e-12) << c.what;
        // The circulation runs both hours.
        EXPECT_EQ(d.day.Plans[0].Run[0].UntenJikanGoukei[0], 2 * kWt) << c.what;
    }

    // Combined operation: neither the main's 100 kW nor the sub's 50 kW
    // starts on 8 kW; the sub's unit, the smaller, meets it.
    RunningCostModel m = Model();
    m.NetugenSystem[0][0].SubRiyouKeitai.SetText("1");
    m.Rccb[0] = {Unit("000100", {Kikaku(100, 1, 30)}), Unit("000000", {Kikaku(50, 1, 4)}, 3, 2)};
    Day d(m);
    d.Main()[0][9] = 8000;
    d.Run(m);
    EXPECT_EQ(d.Month(1).Denki[0], 0);
    EXPECT_NEAR(d.Month(2).Denki[0], 8.0 / (x * 50) * Pf(x) * 4 * kWt, 1e-9);
    EXPECT_EQ(d.day.Plans[0].Run[1].FutanFuka[0][9], 8000);
    EXPECT_NEAR(d.Month(2).UntenJikan[0][0], 8.0 / 10 * kWt, 1e-12);
    EXPECT_EQ(d.day.Plans[0].Run[1].UntenJikanGoukei[0], 1 * kWt);
}

// A 176 kW gas absorption unit meets a computer room's 20 kW through the
// night, below its start output of 20 % × 176 = 35.2 kW: it runs 20 / 35.2
// of each of those 14 hours and 120 kW through the 10 daytime hours. What
// runs only with it, its cooling-water pump (7.5 kW) and its tower's fan
// (3.7 kW), runs those parts of the night hours; the circulating pumps,
// the primary pump with the heat source's hours (2.2 kW) and the constant
// chilled-water pump (5.5 kW, on the clock all day), run every hour.
TEST(AnnualEnergyStaging, WhatRunsOnlyWithAnIntermittentMachineRunsItsPartOfTheHour)
{
    const double night = 20.0 / (0.2 * 176), hours = 10 + 14 * night;
    RccbBuzai absorber = Unit("000000", {Kikaku(176, 1, 2.6)}, 3);
    absorber.KikakuList[0].EnergySyouhiryou[1][0] = 10.83;
    absorber.MainEnergyID = 2;
    RccbBuzai chilledWater = Aux("010300", {Kikaku(0, 1, 0, 5.5)});
    chilledWater.UntenJikansuu = 24;
    const struct {
        const char* what;
        RccbBuzai aux;
        int kind;  // 0: the month's Denki(0), 2: Denki(2)
        double kwh;
    } cases[] = {
        {"cooling-water pump", Aux("010500", {Kikaku(0, 1, 7.5)}), 0, 7.5 * hours},
        {"tower fan", Aux("010000", {Kikaku(500, 1, 3.7)}), 0, 3.7 * hours},
        {"primary pump", Aux("010301", {Kikaku(0, 1, 2.2)}), 0, 2.2 * 24},
        {"chilled-water pump", chilledWater, 2, 5.5 * 24},
    };
    const auto month = [](const RunningCostModel& m) {
        Day d(m);
        for (int h = 0; h < 24; ++h) d.Main()[0][std::size_t(h)] = h >= 8 && h < 18 ? 120000 : 20000;
        d.Run(m);
        return d.Month();
    };
    RunningCostModel m = Model();
    m.Rccb[0] = {absorber};
    const TukiEnergy alone = month(m);
    EXPECT_NEAR(alone.UntenJikan[0][0], hours * kWt, 1e-9);
    for (const auto& c : cases) {
        m.Rccb[0] = {absorber, c.aux};
        const TukiEnergy with = month(m);
        EXPECT_NEAR(with.Denki[c.kind] - alone.Denki[c.kind], c.kwh * kWt, 1e-9) << c.what;
        EXPECT_EQ(with.Gas, alone.Gas) << c.what;
    }
}

// The Naha clinic's second plan: a water chiller beside an ice tank that
// stores nothing (the estimate sized it at 0 m³) and a gas steam boiler of
// the sample (0.25 t/h, 14.25 m³/h of gas and 1.10 kW when heating, part
// load 0.1 + 1.1x - 0.2x²), with a 0.4 kW heating pump and a 0.75 kW
// cooling pump on the clock all day. The boiler carries 250 kg/h × 2257
// kJ/kg = 156.7 kW, its start limit 31.3 kW is above every hour's heating
// load, so it runs intermittently at that limit: 20 % of its output for
// 0.312 of its input, an efficiency of 0.2 × 156.7 / (0.312 × 14.25) = 7.05
// kWh of heat per m³ of gas. The tank is no tank: the chiller is staged
// hour by hour on its part-load curve, as without one.
TEST(AnnualEnergyStaging, TheNahaPlantWithATankThatStoresNothingRunsAsWithoutOne)
{
    const double heatPerM3 = 0.2 * (250 * 2257 / 3600.0) / ((0.1 + 1.1 * 0.2 - 0.2 * 0.04) * 14.25);
    RunningCostModel m = Model();
    NetugenSystemRecord& s = m.NetugenSystem[0][0];
    s.Source[0].NetugenSystemID.SetInt(2);
    s.Source[1].NetugenSystemID.SetInt(4);
    s.ChikunetuReiDanKubun.SetText("1");
    m.ChikunetuData[0][0] = 500000;  // what a tank would store: not used at 0 m³
    RccbBuzai boiler = Unit("005100", {Kikaku(0.25, 1, 0)}, 2);
    boiler.KikakuList[0].EnergySyouhiryou[0][1] = 1.10;
    boiler.KikakuList[0].EnergySyouhiryou[1][1] = 14.25;
    boiler.MainEnergyID = 2;
    RccbBuzai heatingPump = Aux("010200", {Kikaku(0, 1, 0, 0.4)}, 2);
    RccbBuzai coolingPump = Aux("010100", {Kikaku(0, 1, 0, 0.75)}, 1);
    heatingPump.UntenJikansuu = coolingPump.UntenJikansuu = 24;
    m.Rccb[0] = {Unit("000300", {Kikaku(100, 1, 20)}, 1), boiler, heatingPump, coolingPump};

    struct Case {
        const char* what;
        std::vector<std::pair<int, int32_t>> heating, cooling;
        int boilerHours;
    } cases[] = {
        {"a winter morning", {{6, 7200}, {7, 5000}, {8, 3000}, {9, 1000}}, {}, 4},
        {"a summer day", {}, {{10, 40000}, {11, 40000}, {12, 40000}, {13, 40000}, {14, 40000}, {15, 40000},
                              {16, 40000}, {17, 40000}}, 0},
        {"both", {{7, 6000}, {8, 2500}}, {{13, 90000}, {14, 90000}}, 2},
    };
    for (const Case& c : cases) {
        std::array<TukiEnergy, 2> month;  // [0 tank kind chosen at 0 m³, 1 no tank]
        for (const char* kind : {"2", "0"}) {
            s.ChikunetusouTypeID.SetText(kind);
            Day d(m);
            for (auto [h, q] : c.heating) d.Main()[1][std::size_t(h)] = q;
            for (auto [h, q] : c.cooling) d.Main()[0][std::size_t(h)] = q;
            d.Run(m);
            month[kind[0] == '0' ? 1 : 0] = d.Month();
        }
        const TukiEnergy& e = month[0];
        double heat = 0, chiller = 0;
        for (auto [h, q] : c.heating) heat += q / 1000.0;
        for (auto [h, q] : c.cooling) chiller += Pf(q / 100000.0) * 20;
        // Every kWh of heat is charged: the hours' loads over the efficiency.
        EXPECT_NEAR(e.Gas, heat / heatPerM3 * kWt, 1e-3 * (heat / heatPerM3 * kWt) + 1e-12) << c.what;
        // The pumps run only in the hours a unit of their mode ran.
        EXPECT_NEAR(e.Denki[2], (0.4 * c.boilerHours + 0.75 * c.cooling.size()) * kWt, 1e-9) << c.what;
        const double boiler = 1.10 * heat / heatPerM3 / 14.25 * kWt;
        EXPECT_NEAR(e.Denki[0], chiller * kWt + boiler, 1e-9 + 1e-3 * boiler) << c.what;
        EXPECT_EQ(e.Denki[1], 0) << c.what;
        // Byte for byte the plant without a tank.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(e.Denki[k], month[1].Denki[k]) << c.what << " " << k;
        EXPECT_EQ(e.Gas, month[1].Gas) << c.what;
        for (int d = 0; d < 2; ++d)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(e.UntenJikan[d][x], month[1].UntenJikan[d][x]) << c.what;
    }
}

// A water chiller with a separate gas steam boiler: on a day whose cooling
// outweighs its heating the boiler still meets the morning's heat. 10 h of
// 60 kW cooling (600 kWh) against 100 and 40 kW of heating at 8 and 9 h
// (140 kWh). The boiler's 0.25 t/h carries 250 × 2257 / 3.6 = 156,736 W:
// load ratios 0.638 and 0.255, both above the 20 % start, each hour
// Pf(x) × 14.25 m³/h of gas; the chiller Pf(0.6) × 20 kW for 10 h.
TEST(AnnualEnergyStaging, ASeparateHeatingSourceHeatsOnADayThatCoolsMore)
{
    RunningCostModel m = Model();
    NetugenSystemRecord& s = m.NetugenSystem[0][0];
    s.Source[0].NetugenSystemID.SetInt(2);
    s.Source[1].NetugenSystemID.SetInt(4);
    RccbBuzai boiler = Unit("005100", {Kikaku(0.25, 1, 0)}, 2);
    boiler.KikakuList[0].EnergySyouhiryou[1][1] = 14.25;
    boiler.MainEnergyID = 2;
    m.Rccb[0] = {Unit("000200", {Kikaku(100, 1, 20)}, 1), boiler};
    Day d(m);
    for (int h = 8; h < 18; ++h) d.Main()[0][std::size_t(h)] = 60000;
    d.Main()[1][8] = 100000;
    d.Main()[1][9] = 40000;
    d.Run(m);
    const double capacity = 156736;
    EXPECT_NEAR(d.Month().Gas, (Pf(100000 / capacity) + Pf(40000 / capacity)) * 14.25 * kWt, 1e-9);
    EXPECT_NEAR(d.Month().Denki[0], Pf(0.6) * 20 * 10 * kWt, 1e-9);
    EXPECT_TRUE(d.day.Plans[0].Run[0].ReiDanFLG[0]);
    EXPECT_TRUE(d.day.Plans[0].Run[0].ReiDanFLG[1]);
    EXPECT_EQ(d.Month().UntenJikan[0][0], 10 * kWt);
    EXPECT_EQ(d.Month().UntenJikan[0][1], 2 * kWt);

    // One source for both modes keeps to the day's mode: the heat is not charged.
    s.Source[1].NetugenSystemID.SetInt(2);
    Day one(m);
    for (int h = 8; h < 18; ++h) one.Main()[0][std::size_t(h)] = 60000;
    one.Main()[1][8] = 100000;
    one.Run(m);
    EXPECT_EQ(one.Month().Gas, 0);
}

// A plant of one mode (a water chiller alone, a boiler alone) has no other
// mode to run: on a day whose loads lean to the mode it cannot serve it
// still meets its own, and the day's mode leaves nothing of it uncharged.
// The same day as above, the chiller's 600 kWh against 700 kWh of heat
// (100 kW at 8 to 14 h) and the boiler's 140 kWh against the 600 kWh of cooling.
TEST(AnnualEnergyStaging, APlantOfOneModeMeetsItsModeOnDaysThatLeanToTheOther)
{
    RccbBuzai boiler = Unit("005100", {Kikaku(0.25, 1, 0)}, 2);
    boiler.KikakuList[0].EnergySyouhiryou[1][1] = 14.25;
    boiler.MainEnergyID = 2;
    const double capacity = 156736;
    const struct {
        const char* what;
        RccbBuzai unit;
        int coolingType, heatingType;
        std::vector<int> heatHours;
        double gas, electricity;
    } cases[] = {
        {"a chiller alone", Unit("000200", {Kikaku(100, 1, 20)}, 1), 2, 0, {8, 9, 10, 11, 12, 13, 14}, 0,
         Pf(0.6) * 20 * 10 * kWt},
        {"a boiler alone", boiler, 0, 4, {8}, Pf(100000 / capacity) * 14.25 * kWt, 0},
    };
    for (const auto& c : cases) {
        RunningCostModel m = Model();
        m.NetugenSystem[0][0].Source[0].NetugenSystemID.SetInt(c.coolingType);
        m.NetugenSystem[0][0].Source[1].NetugenSystemID.SetInt(c.heatingType);
        m.Rccb[0] = {c.unit};
        Day d(m);
        for (int h = 8; h < 18; ++h) d.Main()[0][std::size_t(h)] = 60000;
        for (int h : c.heatHours) d.Main()[1][std::size_t(h)] = 100000;
        d.Run(m);
        EXPECT_NEAR(d.Month().Gas, c.gas, 1e-9) << c.what;
        EXPECT_NEAR(d.Month().Denki[0], c.electricity, 1e-9) << c.what;
        const PlanDayLoad::ModeLoads& y = d.day.Plans[0].Modes;
        EXPECT_EQ(y.Uncharged[0], 0) << c.what;
        EXPECT_EQ(y.Uncharged[1], 0) << c.what;
        EXPECT_EQ(y.Days[0] + y.Days[1], 0) << c.what;
    }
}

// What the day's mode leaves uncharged: a day of 600 kWh of cooling and
// 140 kWh of heating. One source for both modes cools: its 140 kWh of
// heating go uncharged for the day's 10 days. Separate sources, or a plant
// that has no heating unit, leave nothing uncharged by the day's mode.
TEST(AnnualEnergyStaging, TheDaysModeCountsTheLoadItLeavesUncharged)
{
    RccbBuzai boiler = Unit("005100", {Kikaku(0.25, 1, 0)}, 2);
    boiler.KikakuList[0].EnergySyouhiryou[1][1] = 14.25;
    boiler.MainEnergyID = 2;
    const struct {
        const char* what;
        std::vector<RccbBuzai> units;
        int coolingType, heatingType;
        double totalHeating, unchargedHeating, days;
    } cases[] = {
        {"one source", {Unit("000100", {Kikaku(100, 1, 30)})}, 1, 1, 140, 140, kWt},
        {"separate sources", {Unit("000200", {Kikaku(100, 1, 20)}, 1), boiler}, 2, 4, 140, 0, 0},
        {"no heating unit", {Unit("000200", {Kikaku(100, 1, 20)}, 1)}, 2, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        RunningCostModel m = Model();
        m.NetugenSystem[0][0].Source[0].NetugenSystemID.SetInt(c.coolingType);
        m.NetugenSystem[0][0].Source[1].NetugenSystemID.SetInt(c.heatingType);
        m.Rccb[0] = c.units;
        Day d(m);
        for (int h = 8; h < 18; ++h) d.Main()[0][std::size_t(h)] = 60000;
        d.Main()[1][8] = 100000;
        d.Main()[1][9] = 40000;
        d.Run(m);
        const PlanDayLoad::ModeLoads& y = d.day.Plans[0].Modes;
        EXPECT_NEAR(y.Total[0], 600000 * kWt, 1e-6) << c.what;
        EXPECT_EQ(y.Uncharged[0], 0) << c.what;
        EXPECT_NEAR(y.Total[1], c.totalHeating * 1000 * kWt, 1e-6) << c.what;
        EXPECT_NEAR(y.Uncharged[1], c.unchargedHeating * 1000 * kWt, 1e-6) << c.what;
        EXPECT_EQ(y.Days[1], c.days) << c.what;
    }
}

TEST(AnnualEnergyStaging, InputRatioFollowsTheOutdoorAirAlsoAtZeroDegrees)
{
    // Characteristic 2: kind 1, input ratio 0.65 + 0.01 x in cooling and
    // 1.07 - 0.01 x in heating; at 0.0 °C the curve gives 1.07, not 1.0.
    const RunningCostModel m = Model();
    EXPECT_DOUBLE_EQ(GetNyuuryokuhiHosei(m, 2, 0, 35), 1.0);
    EXPECT_DOUBLE_EQ(GetNyuuryokuhiHosei(m, 2, 1, 0), 1.07);
    EXPECT_DOUBLE_EQ(GetNyuuryokuhiHosei(m, 1, 1, 0), 1.0);  // kind 0 names no variable
    EXPECT_DOUBLE_EQ(GetNyuuryokuhiHosei(m, 0, 0, 20), 1.0);
    EXPECT_DOUBLE_EQ(GetTokuseiX(m, 2, 31.5, 32), 31.5);
    EXPECT_DOUBLE_EQ(GetTokuseiX(m, 1, 31.5, 32), 0);
    EXPECT_DOUBLE_EQ(GetBubunFukaHosei(m, 0, 1, 0.3), 1.0);
    EXPECT_THROW(GetBubunFukaHosei(m, 3, 0, 0.3), VrkError);
}

// A characteristic with a heating part-load curve of its own (a fired
// chiller-heater, 0.03 + 0.97 x) heats on it, at part load, at full load and
// below its start limit; it cools on its one curve, and a characteristic
// without one heats on that too.
TEST(AnnualEnergyStaging, HeatingRunsOnItsOwnPartLoadCurveWhereTheCharacteristicHasOne)
{
    RunningCostModel m = Model();
    m.CalcNouryokuTokusei[0].DanbouBubunFuka = std::array<double, 3>{0, 0.97, 0.03};
    const auto heating = [](double x) { return 0.03 + 0.97 * x; };
    struct Case {
        const char* what;
        int tokusei, mode;
        int32_t load;
        double kwh;
    } const cases[] = {
        {"heating at 40 %", 1, 1, 40000, heating(0.4) * 30 * kWt},
        {"heating at full load", 1, 1, 100000, heating(1.0) * 30 * kWt},
        // 10 %: the unit meets it at its 20 % start limit half the hour.
        {"heating below the start limit", 1, 1, 10000, heating(0.2) * 30 * 0.5 * kWt},
        {"cooling at 40 %", 1, 0, 40000, Pf(0.4) * 30 * kWt},
        {"no heating curve", 2, 1, 40000, Pf(0.4) * 30 * kWt},
    };
    for (const Case& c : cases) {
        RccbBuzai e = Unit("000100", {Kikaku(100, 1, 30)}, c.mode + 1);
        e.NouryokuTokuseiID = c.tokusei;
        m.Rccb[0] = {e};
        Day d(m);
        d.Main()[std::size_t(c.mode)][10] = c.load;
        d.Run(m);
        // Characteristic 2's input ratio at 25 °C is 1.0 in neither mode: taken off.
        const double rIn = c.tokusei == 2 ? GetNyuuryokuhiHosei(m, 2, c.mode, 25) : 1.0;
        EXPECT_NEAR(d.Month().Denki[0], c.kwh * rIn, 1e-9) << c.what;
    }
}

// ---- storage and combined operation ----------------------------------------

struct StorageCase : ::testing::Test {
    RunningCostModel m = Model();
    void Tank(double cooling, double heating, const char* reiDan = "0")
    {
        m.NetugenSystem[0][0].ChikunetusouTypeID.SetText("1");
        m.ChikunetusouYouryou[0] = 60;
        m.NetugenSystem[0][0].ChikunetuReiDanKubun.SetText(reiDan);
        m.ChikunetuData[0][0] = cooling;
        m.ChikunetuData[0][1] = heating;
    }
};

TEST_F(StorageCase, EnoughNightCapacityChargesOnlyTheStorageTariff)
{
    // 100 kW × 0.9 stored per night hour; the day's 300 kWh take 3 h 20 min,
    // charged from 7 h backwards, at pf(1.0), all in Denki(1).
    Tank(500000, 0);
    m.Rccb[0] = {Unit("000100", {Kikaku(100, 1, 30)})};
    Day d(m);
    for (int h = 8; h < 14; ++h) d.Main()[0][std::size_t(h)] = 50000;
    d.Run(m);
    const double hours = 300000.0 / 90000.0;
    EXPECT_NEAR(d.Month().Denki[1], 30 * Pf(1.0) * hours * kWt, 1e-9);
    EXPECT_EQ(d.Month().Denki[0], 0);
    EXPECT_NEAR(d.Month().UntenJikan[1][0], hours * kWt, 1e-9);
    // The equipment that runs with the heat source: every hour with load.
    EXPECT_EQ(d.day.Plans[0].Run[0].UntenJikanGoukei[0], 6 * kWt);
}

TEST_F(StorageCase, AShortNightIsFollowedByTheLastDaytimeHoursBackwards)
{
    // 2 units × 10 kW × 0.9 over the 10 night hours store 180 kWh of the
    // day's 300; the 120 kWh rest is served at full capacity (20 kW) from
    // 17 h backwards: 6 whole hours, 17 h to 12 h.
    Tank(500000, 0);
    m.Rccb[0] = {Unit("000100", {Kikaku(10, 2, 3)})};
    Day d(m);
    for (int h = 8; h < 18; ++h) d.Main()[0][std::size_t(h)] = 30000;
    d.Run(m);
    EXPECT_NEAR(d.Month().Denki[1], 3 * 2 * 10 * kWt, 1e-9);
    EXPECT_NEAR(d.Month().Denki[0], 3 * 2 * 6 * kWt, 1e-9);
    EXPECT_NEAR(d.Month().UntenJikan[1][0], 10 * kWt, 1e-9);
    EXPECT_NEAR(d.Month().UntenJikan[0][0], 6 * kWt, 1e-9);
}

TEST_F(StorageCase, NightHoursAreTakenModuloTheDay)
{
    // 22-8 gives 10 hours at most, 24-8 the 8 hours from 0 to 7 (the Part
    // walked for ever from an hour of 24), and 8-8 the whole day, never more.
    m.Rccb[0] = {Unit("000100", {Kikaku(1, 1, 1)})};
    Tank(1e9, 0);
    for (auto [from, to, hours] : {std::tuple{22, 8, 10}, std::tuple{24, 8, 8}, std::tuple{8, 8, 24}}) {
        m.YakanWaribikiJikan = {from, to};
        Day d(m);
        for (int h = 8; h < 18; ++h) d.Main()[0][std::size_t(h)] = 1000000;
        d.Run(m);
        EXPECT_NEAR(d.Month().UntenJikan[1][0], hours * kWt, 1e-9) << from << "-" << to;
    }
}

TEST_F(StorageCase, HeatingDaysOfCoolingOnlyStorageRunHourByHour)
{
    Tank(500000, 500000, "1");
    m.Rccb[0] = {Unit("000100", {Kikaku(100, 1, 30)})};
    Day d(m);
    d.Main()[1][8] = 50000;
    d.Run(m);
    EXPECT_EQ(d.Month().Denki[1], 0);
    EXPECT_NEAR(d.Month().Denki[0], Pf(0.5) * 30 * kWt, 1e-9);
}

TEST_F(StorageCase, TankHeatOnHeatingDaysIsTakenInWattHours)
{
    // The tank's heat of a heating day in Wh (the engine reads NETUYOU's
    // kcal × 1.163, where the Part compared kcal with Wh): 116,300 Wh, less
    // than the day's 200 kWh, go into the night.
    Tank(500000, 100000 * 1.163);
    m.Rccb[0] = {Unit("000100", {Kikaku(100, 1, 30)})};
    Day d(m);
    for (int h = 8; h < 12; ++h) d.Main()[1][std::size_t(h)] = 50000;
    d.Run(m);
    EXPECT_NEAR(d.Month().Denki[1], 30 * Pf(1.0) * 116300.0 / 90000.0 * kWt, 1e-9);
}

TEST_F(StorageCase, BuiltInStorageOnAHeatingDayIsScaledByTheWaterTemperatureDifference)
{
    // "000700": 360 MJ of storage (Kikaku5) = 100,000 Wh; on a heating day
    // × 5 / 40 = 12,500 Wh, charged at 20 kW × 0.9 (Kikaku4, heating).
    RccbKikakuData k = Kikaku(0, 1, 6);
    k.Kikaku = {400, 440, 24, 20, 360};
    RccbBuzai e = Unit("000700", {k});
    e.NouryokuKikakuNo = {2, 3};
    m.Rccb[0] = {e};
    Day d(m);
    for (int h = 8; h < 18; ++h) d.Main()[1][std::size_t(h)] = 5000;
    d.Run(m);
    EXPECT_NEAR(d.Month().Denki[1], 6 * Pf(1.0) * 12500.0 / 18000.0 * kWt, 1e-9);
    // The rest, 37.5 kWh, at 20 kW from 17 h backwards: 1.875 hours.
    EXPECT_NEAR(d.Month().Denki[0], 6 * Pf(1.0) * 37500.0 / 20000.0 * kWt, 1e-9);
}

TEST(AnnualEnergyHeiyou, SubAloneInsideTheWindowWhenItCoversAndOnlyTheSubOutside)
{
    RunningCostModel m = Model();
    NetugenSystemRecord& main = m.NetugenSystem[0][0];
    main.SubRiyouKeitai.SetText("1");
    main.HeiyouJikan[0].SetInt(8);
    main.HeiyouJikan[1].SetInt(18);
    m.Rccb[0] = {Unit("000100", {Kikaku(100, 2, 30)}), Unit("000000", {Kikaku(50, 1, 4)}, 3, 2)};
    m.Rccb[0][1].MainEnergyID = 2;
    m.Rccb[0][1].KikakuList[0].EnergySyouhiryou[1][0] = 10;
    Day d(m);
    d.Main()[0][9] = 40000;   // the sub covers it alone
    d.Main()[0][10] = 150000; // main 2 units at pf(0.75), then the sub idle
    d.Main()[0][20] = 80000;  // outside: the sub at full load, 30 kW carried
    d.Main()[0][21] = 10000;  // 40 kW: the sub at pf(0.8)
    d.Run(m);
    EXPECT_NEAR(d.Month(1).Denki[0], Pf(0.75) * 30 * 2 * kWt, 1e-9);
    EXPECT_NEAR(d.Month(2).Gas, (Pf(0.8) + Pf(1.0) + Pf(0.8)) * 10 * kWt, 1e-9);
    EXPECT_NEAR(d.Month(2).Denki[0], (Pf(0.8) + Pf(1.0) + Pf(0.8)) * 4 * kWt, 1e-9);
    EXPECT_EQ(d.Month(2).UntenJikan[0][0], 3 * kWt);
    EXPECT_EQ(d.Month(1).UntenJikan[0][0], 1 * kWt);
}

TEST(AnnualEnergyHeiyou, AGroupWithoutAUnitServesNothing)
{
    RunningCostModel m = Model();
    m.NetugenSystem[0][0].SubRiyouKeitai.SetText("1");
    RccbBuzai pump = Unit("010100", {Kikaku(1, 1, 0, 1.5)});
    pump.NetugenKikiFLG = false;
    m.Rccb[0] = {pump};
    Day d(m);
    d.Main()[0][9] = 40000;
    d.Run(m);
    EXPECT_EQ(d.Month().Denki[0], 0);
    EXPECT_EQ(d.Month().UntenJikan[0][0], 0);
}

// A plan whose sub (an electric chiller) runs together with its main (a gas
// steam boiler of 0.5 t/h: 500 kg/h × 2257 kJ/kg / 3.6 = 313,472 W), the
// boiler making the steam of one air handler's humidifier (蒸気式 on the
// main's steam). The steam's heat equals the outdoor air's latent heating
// load, the handler's design steam being larger.
TEST(AnnualEnergyHeiyou, TheBoilerMakesTheHumidifiersSteamWhateverTheDaysMode)
{
    RunningCostModel m = Model();
    NetugenSystemRecord& main = m.NetugenSystem[0][0];
    main.SubRiyouKeitai.SetText("1");
    main.HeiyouJikan[0].SetInt(8);
    main.HeiyouJikan[1].SetInt(18);
    m.Netugen[0][0].Pattern.UntenNissuu[kDay] = kWt;
    m.KuucyouSystem[0][0].KashitukiHoushiki.SetText("3");
    m.KuucyouSystem[0][0].KashitukiNetugen.SetText("1");
    CalcKeitou handler;
    handler.NetugenSystemNo = 1;
    handler.Kashituki = true;
    handler.KashituRyou = 1000;
    handler.Pattern.UntenNissuu[kDay] = kWt;
    for (int h = 8; h < 18; ++h) handler.Pattern.UntenFLG[std::size_t(h)] = true;
    m.Plans[1].Keitou[0] = {handler};
    RccbBuzai boiler = Unit("005100", {Kikaku(0.5, 1, 0)}, 2);
    boiler.MainEnergyID = 2;
    boiler.KikakuList[0].EnergySyouhiryou[1][1] = 28.5;  // gas m³/h
    m.Rccb[0] = {boiler, Unit("000100", {Kikaku(200, 1, 60)}, 1, 2)};
    const double rating = 313472;  // to the watt

    // A cooling day: the chiller alone meets the 150 kW (inside the hours it
    // covers them), the boiler makes 94,042 W of steam from 9 to 16 h all the same.
    {
        Day d(m);
        KeitouDayLoad& k = d.day.Plans[0].Keitou[1][0];
        for (int h = 9; h < 17; ++h) {
            d.Main()[0][std::size_t(h)] = 150000;
            k.Fuka[1].Jikoku[std::size_t(h)].GaikiSennetu = 94042;
        }
        d.Run(m);
        EXPECT_NEAR(d.Month(2).Denki[0], 8 * Pf(0.75) * 60 * kWt, 1e-9);
        EXPECT_NEAR(d.Month(1).Gas, 8 * Pf(94042 / rating) * 28.5 * kWt, 1e-9);
        EXPECT_EQ(d.Month(1).UntenJikan[0][1], 8 * kWt);
        // The day's mode leaves no heating: the steam is charged.
        EXPECT_EQ(d.day.Plans[0].Modes.Uncharged[1], 0);
        // What the plant is charged for: the steam on the boiler's heating.
        EXPECT_EQ(d.day.Plans[0].Netugen[0][1][9], 94042);
    }
    // A heating day: the system's 100 kW of heating holds 60 kW of steam,
    // the boiler meets both as one (the steam counted once). At 17 h the
    // system brings 20 kW and its humidifier takes 80 kW: the boiler makes
    // all of it.
    {
        Day d(m);
        KeitouDayLoad& k = d.day.Plans[0].Keitou[1][0];
        for (int h = 9; h < 17; ++h) {
            d.Main()[1][std::size_t(h)] = 100000;
            k.Fuka[1].Jikoku[std::size_t(h)].GaikiSennetu = 60000;
            k.Fuka[1].Jikoku[std::size_t(h)].Goukei = 100000;
        }
        d.Main()[1][17] = 20000;
        k.Fuka[1].Jikoku[17].GaikiSennetu = 80000;
        k.Fuka[1].Jikoku[17].Goukei = 20000;
        d.Run(m);
        EXPECT_NEAR(d.Month(1).Gas, (8 * Pf(100000 / rating) + Pf(80000 / rating)) * 28.5 * kWt, 1e-9);
        EXPECT_EQ(d.Month(2).Denki[0], 0);
        EXPECT_EQ(d.Month(1).UntenJikan[0][1], 9 * kWt);
        EXPECT_EQ(d.day.Plans[0].Netugen[0][1][9], 100000);
        EXPECT_EQ(d.day.Plans[0].Netugen[0][1][17], 80000);
    }
}

// The steam made by the other heat-source system: a heat pump (main, 200 kW,
// 60 kW in) cools and heats the air handler, the sub's gas steam boiler
// (313,472 W) makes its humidifier's steam (蒸気式 on the sub's steam). On a
// cooling day the boiler makes the steam alone; on a heating day the 70 kW
// of steam leaves the heat pump 50 kW of the system's 120 kW.
TEST(AnnualEnergyStaging, TheOtherSystemsBoilerMakesTheSteamOnEveryDay)
{
    RunningCostModel m = Model();
    for (auto& g : m.Netugen[0]) g.Pattern.UntenNissuu[kDay] = kWt;
    m.KuucyouSystem[0][0].KashitukiHoushiki.SetText("3");
    m.KuucyouSystem[0][0].KashitukiNetugen.SetText("2");
    CalcKeitou handler;
    handler.NetugenSystemNo = 1;
    handler.Kashituki = true;
    handler.KashituRyou = 1000;
    handler.Pattern.UntenNissuu[kDay] = kWt;
    for (int h = 8; h < 18; ++h) handler.Pattern.UntenFLG[std::size_t(h)] = true;
    m.Plans[1].Keitou[0] = {handler};
    RccbBuzai boiler = Unit("005100", {Kikaku(0.5, 1, 0)}, 2, 2);
    boiler.MainEnergyID = 2;
    boiler.KikakuList[0].EnergySyouhiryou[1][1] = 28.5;  // gas m³/h
    m.Rccb[0] = {Unit("000100", {Kikaku(200, 1, 60)}), boiler};
    const double rating = 313472;  // to the watt
    for (bool cooling : {true, false}) {
        SCOPED_TRACE(cooling ? "a cooling day" : "a heating day");
        Day d(m);
        KeitouDayLoad& k = d.day.Plans[0].Keitou[1][0];
        for (int h = 9; h < 17; ++h) {
            d.Main()[cooling ? 0 : 1][std::size_t(h)] = cooling ? 150000 : 120000;
            k.Fuka[1].Jikoku[std::size_t(h)].GaikiSennetu = 70000;
            k.Fuka[1].Jikoku[std::size_t(h)].Goukei = cooling ? 0 : 120000;
        }
        d.Run(m);
        EXPECT_NEAR(d.Month(1).Denki[0], 8 * (cooling ? Pf(0.75) : Pf(0.25)) * 60 * kWt, 1e-9);
        EXPECT_NEAR(d.Month(2).Gas, 8 * Pf(70000 / rating) * 28.5 * kWt, 1e-9);
        EXPECT_EQ(d.Month(2).UntenJikan[0][1], 8 * kWt);
        EXPECT_EQ(d.day.Plans[0].Modes.Uncharged[1], 0);
        EXPECT_EQ(d.day.Plans[0].Netugen[1][1][9], 70000);
        EXPECT_EQ(d.day.Plans[0].Netugen[0][1][9], cooling ? 0 : 50000);
    }
}

// ---- auxiliaries ---------------------------------------------------------------

TEST(AnnualEnergyAux, LoadFollowingPumpsByTheirControl)
{
    // 14.3 L/min per kW at 5 K, rounded up: 80,419 W need 230 L/min, 2.3
    // units of 100 L/min (Kikaku2); 90,909 W need 260 L/min.
    struct Case {
        const char* control;
        int32_t load;
        int units;
        double charged;
    };
    const Case cases[] = {
        {"2", 80419, 4, 3}, {"1", 80419, 4, 2.4}, {"3", 80419, 4, 2.4},
        {"1", 90909, 4, 2.6}, {"2", 90909, 2, 2}, {"1", 0, 4, 0},
    };
    for (const Case& x : cases) {
        RunningCostModel m = Model();
        m.NetugenSystem[0][0].PumpSeigyo.SetText(x.control);
        RccbKikakuData k = Kikaku(50, x.units, 0, 2.2);
        k.Kikaku[1] = 100;
        m.Rccb[0] = {Unit("000100", {Kikaku(100, 1, 30)}), Aux("010303", {k})};
        Day d(m);
        d.Main()[0][12] = x.load;
        d.Run(m);
        // One operating hour has the load; the other nine of the pattern none.
        EXPECT_NEAR(d.Month().Denki[2], x.charged * 2.2 * kWt, 1e-9) << x.control << " " << x.load;
        EXPECT_EQ(d.Month().NijigawaUntenJikan, 10 * kWt);
    }
}

TEST(AnnualEnergyAux, InverterFanIsChargedAtItsLowestRatioAtLeast)
{
    RunningCostModel m = Model();
    m.KuucyouSystem[0][0].KuucyoukiCode.SetText("020000");
    m.KuucyouSystem[0][0].VavSeigyo.SetText("1");
    CalcKeitou sys;
    sys.KeitouID = 1;
    sys.NetugenSystemNo = 1;
    sys.Pattern.UntenFLG[9] = sys.Pattern.UntenFLG[10] = true;
    m.Plans[1].Keitou[0] = {sys};
    RccbBuzai fan = Aux("020000", {Kikaku(50, 1, 0, 4.0)});
    fan.KuucyouKikiFLG = true;
    fan.ShozokuKubun = 3;
    fan.FloorIndex = 1;
    fan.ShozokuIndex = 0;
    m.Rccb[0] = {Unit("000100", {Kikaku(100, 1, 30)}), fan};
    Day d(m);
    d.day.Plans[0].Keitou[1][0].Fuka[0].Jikoku[9].Goukei = 5000;    // 10 %: charged at 30 %
    d.day.Plans[0].Keitou[1][0].Fuka[0].Jikoku[10].Goukei = 40000;  // 80 %
    d.Main()[0][9] = 5000;
    d.Run(m);
    EXPECT_NEAR(d.Month().Denki[2], 4.0 * (0.3 + 0.8) * kWt, 1e-9);
    EXPECT_EQ(d.Month().NijigawaUntenJikan, 2 * kWt);

    m.Rccb[0][1].KikakuList[0].Kikaku = {0, 0, 0, 0, 0};
    Day zero(m);
    zero.Main()[0][9] = 5000;
    try {
        zero.Run(m);
        FAIL() << "a fan of no capacity";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("020000"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("規格 1"), std::string::npos) << e.what();
    }
}

TEST(AnnualEnergyAux, TowersWithTheHeatSourceHoursAndTheirWater)
{
    // The open tower's make-up water: 1.5 % of the water circulating the
    // heat the tower rejects, 30 % of it to the sewer; the closed tower uses
    // none. 43 kW of cooling: a compression unit rejects 1.25 × 43 kW at the
    // tower's 5 K, 14.3 × 53.75 / 5 = 153.7 L/min, taken as 154; an
    // absorption unit 2.00 × 43 kW at 6.5 K, 14.3 × 86 / 6.5 = 189.2, taken
    // as 190. Both towers are charged 7.5 kW × the unit's 1 hour.
    struct Case {
        const char* code;
        const char* unit;
        double flow;
    } cases[] = {
        {"010000", "000100", 154}, {"010000", "000000", 190}, {"010001", "000100", 0}, {"010001", "000000", 0}};
    for (const Case& c : cases) {
        RunningCostModel m = Model();
        m.Rccb[0] = {Unit(c.unit, {Kikaku(100, 1, 30)}), Aux(c.code, {Kikaku(500, 1, 7.5)})};
        Day d(m);
        d.Main()[0][12] = 43000;
        d.Run(m);
        const double water = 1.5 / 100 * c.flow * 60 / 1000 * kWt;
        EXPECT_NEAR(d.Month().Mizu[0], water, 1e-12) << c.code << " " << c.unit;
        EXPECT_NEAR(d.Month().Mizu[1], water * 0.3, 1e-12) << c.code << " " << c.unit;
        EXPECT_NEAR(d.Month().Denki[0], Pf(0.43) * 30 * kWt + 7.5 * 1 * kWt, 1e-9) << c.code << " " << c.unit;
    }
}

TEST(AnnualEnergyHeiyou, TheSubsTowerAndPumpsFollowTheLoadItsUnitsCarried)
{
    // The sub's own group has no load of its own; its units carry 40 kW at
    // 9 h, nothing at 10 h (the main takes 150 kW), 50 kW at 20 h and the
    // 30 kW carried over with 10 kW at 21 h.
    RunningCostModel m = Model();
    NetugenSystemRecord& main = m.NetugenSystem[0][0];
    main.SubRiyouKeitai.SetText("1");
    main.HeiyouJikan[0].SetInt(8);
    main.HeiyouJikan[1].SetInt(18);
    m.NetugenSystem[0][1].PumpSeigyo.SetText("2");
    m.Netugen[0][1].Pattern = {};  // the sub serves no room of its own
    RccbBuzai tower = Aux("010000", {Kikaku(500, 1, 7.5)});
    RccbBuzai pump = Aux("010303", {Kikaku(50, 4, 0, 2.2)});
    pump.KikakuList[0].Kikaku[1] = 100;
    for (RccbBuzai* e : {&tower, &pump}) e->NetugenSystemNo = 2;
    m.Rccb[0] = {Unit("000100", {Kikaku(100, 2, 30)}), Unit("000000", {Kikaku(50, 1, 4)}, 3, 2), tower, pump};
    Day d(m);
    d.Main()[0][9] = 40000;
    d.Main()[0][10] = 150000;
    d.Main()[0][20] = 80000;
    d.Main()[0][21] = 10000;
    d.Run(m);
    // Make-up water of 1.5 % of the circulating water, per hour: the sub's
    // absorption unit rejects 2.00 × its load at the tower's 6.5 K, 176 L/min
    // for 40 kW and 220 L/min for 50 kW.
    double water = 0;
    for (double flow : {176.0, 220.0, 176.0}) water += 1.5 / 100 * flow * 60 / 1000 * kWt;
    EXPECT_NEAR(d.Month(2).Mizu[0], water, 1e-12);
    EXPECT_NEAR(d.Month(2).Mizu[1], water * 0.3, 1e-12);
    EXPECT_EQ(d.Month(1).Mizu[0], 0);
    // In the main's hours (8 to 18) only 9 h has a flow: 115 L/min, 1.15 of
    // the 100 L/min pumps, run as 2 under unit control.
    EXPECT_NEAR(d.Month(2).Denki[2], 2 * 2.2 * kWt, 1e-9);
    EXPECT_EQ(d.Month(2).NijigawaUntenJikan, 10 * kWt);
}

TEST(AnnualEnergyAux, StorageHoursGoToTheStorageTariffAndHoursKeepTheDaysLargest)
{
    RunningCostModel m = Model();
    m.NetugenSystem[0][0].ChikunetusouTypeID.SetText("1");
    m.ChikunetusouYouryou[0] = 60;
    m.ChikunetuData[0][0] = 1e9;
    // A class-1 pump and two secondary entries offering 120 h and 300 h.
    RccbBuzai fan1 = Aux("030100", {Kikaku(1, 1, 0, 0.5)});
    fan1.UntenJikansuu = 12;
    RccbBuzai fan2 = Aux("030100", {Kikaku(1, 1, 0, 0.5)});
    fan2.UntenJikansuu = 30;
    m.Rccb[0] = {Unit("000100", {Kikaku(100, 1, 30)}), Aux("010102", {Kikaku(1, 2, 3.7)}), fan1, fan2};
    Day d(m);
    for (int h = 8; h < 12; ++h) d.Main()[0][std::size_t(h)] = 45000;  // 180 kWh: two night hours
    d.Run(m);
    d.Run(m);  // a second day of the month: its largest hours add (the Part kept the month's largest)
    EXPECT_NEAR(d.Month().Denki[1], 2 * (30 * 2 + 2 * 3.7 * 2) * kWt, 1e-9);
    EXPECT_EQ(d.Month().Denki[0], 0);
    EXPECT_EQ(d.Month().NijigawaUntenJikan, 2 * 300.0);
    EXPECT_EQ(d.Month().UntenJikan[1][0], 2 * 2 * kWt);
}

TEST(AnnualEnergyAux, ARoomWhoseSystemRanNoUnitTodayHasNoHeatSourceHours)
{
    // A room-held class-2 entry follows its AC system's unit; that system's
    // unit did not run (the Part failed the run here).
    RunningCostModel m = Model();
    KeitouData k;
    k.KeitouID = 1;
    k.NetugenSystemNo = 1;
    m.Floor[1].KeitouList[0] = {k};
    CalcKeitou sys;
    sys.KeitouID = 1;
    sys.NetugenSystemNo = 1;
    m.Plans[1].Keitou[0] = {sys};
    m.Plans[1].Shitu.resize(1);
    ShituKeitouData ref;
    ref.KuucyoukiKeitouFloorID = 1;
    ref.KuucyoukiKeitouID = 1;
    m.Plans[1].ShituKeitou[0] = {ref};
    RccbBuzai other = Aux("050000", {Kikaku(1, 1, 2.0)});
    other.ShozokuKubun = 4;
    other.FloorIndex = 1;
    other.ShozokuIndex = 0;
    m.Rccb[0] = {Unit("000100", {Kikaku(100, 1, 30)}), other};
    Day d(m);
    d.Main()[0][12] = 50000;
    d.Run(m);
    EXPECT_NEAR(d.Month().Denki[0], Pf(0.5) * 30 * kWt, 1e-9);
}

}  // namespace
