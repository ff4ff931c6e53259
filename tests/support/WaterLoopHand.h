#pragma once
// The hand figures of a water-source heat pump plan, month by month by both
// methods, worked by tests/cost/running/reference/water_loop.py (which
// never calls the program) on what the plan holds: the annual method's
// listings, each loop system's rooms, storeys, days and hours, its heat
// pump's models, the loop's boiler and tower from the estimate's equipment
// list and the master, the humidifiers' design steam and what makes it.
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/HumidifierMethods.h"
#include "core/records/CostResultRecords.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"
#include "cost/running/EnergyCost.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "tests/support/HumidifierSteamHand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace vrktest {

// One model of a loop heat pump: its units, cooling and heating kW, inputs
// [cooling, heating] kW and part-load curve.
struct HandHeatPump {
    int Count = 0;
    double Cool = 0, Heat = 0;
    std::array<double, 2> Input{};
    std::array<double, 3> PartLoad{};
};

// A system of the loop: as HandSteamSystem, with its heat pump's models;
// its floor row and system (its MAXFUKA2 record).
struct HandLoopSystem {
    HandSteamSystem Steam;
    std::vector<HandHeatPump> Units;
    int FloorID = 0, KeitouID = 0;
};

// A tower model: units, input (kW) and capacity (kW).
struct HandTower {
    int Count = 0;
    double Kw = 0, Cap = 0;
};

struct HandLoopJob {
    std::string Master, Listing;
    int Plan = 1;
    std::vector<int> Months;
    std::array<std::array<double, 2>, 12> Hours{};
    std::vector<HandLoopSystem> Systems;
    enum MakerKind { None, ByElectrode, ByGenerator, ByPlant } Maker = None;
    HandSteamBoiler Generator;
    std::vector<HandPlantUnit> Boiler;
    std::array<double, 12> PlantDays{};
    std::vector<HandTower> Tower;
    double GasMJ = 45, OilMJ = 39.1;
    std::string GasContract = "ippan";  // the sample's gas contract: "ippan" 一般契約, "kuuchou" 空調用契約
};

// By method (0 annual loads, 1 full-load hours) and month: the heat pumps'
// kWh, the boiler's [kWh, m³, L], the tower's kWh, its make-up and sewage
// water (m³), the steam maker's [kWh, m³, L], and the month's charges [gas,
// electricity of the heat sources' kind, oil, water, sewage].
struct HandLoopMonth {
    double HeatPumps = 0;
    std::array<double, 3> Boiler{};
    double Tower = 0, Water = 0, Sewage = 0;
    std::array<double, 3> Maker{};
    std::array<double, 5> Yen{};
    // What the run charges the heat-source kind of the plan's main system.
    double Denki() const { return HeatPumps + Boiler[0] + Tower + Maker[0]; }
    double Gas() const { return Boiler[1] + Maker[1]; }
    double Oil() const { return Boiler[2] + Maker[2]; }
};
using HandLoopYear = std::array<std::array<HandLoopMonth, 12>, 2>;

// The models of plan `plan`'s loop heat pump on floor position `floor`,
// system `keitou` ("001200" in RCCBLIST), from the master at `master`.
inline std::vector<HandHeatPump> HandHeatPumpsOf(int plan, const std::string& master, int floor, int keitou)
{
    std::vector<HandHeatPump> units;
    for (const RccbListRecord& r : HandEnergyList(plan)) {
        if (r.BunruiCode.Text().substr(0, 4) != "0012" || r.FloorID.Int() != floor || r.KeitouID.Int() != keitou)
            continue;
        const std::string idl =
            SqlRows(master, "SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" + r.BunruiCode.Text().substr(0, 6) + "'")
                .at(0);
        const std::vector<double> curve = HandNumbers(
            SqlRows(master, "SELECT t.BubunFukaTokusei1, t.BubunFukaTokusei2, t.BubunFukaTokusei3 FROM Buzai b JOIN "
                            "NouryokuTokusei t ON t.NouryokuTokuseiID = b.NouryokuTokuseiID WHERE b.BuzaiIDL = " + idl)
                .at(0));
        for (const RccbKikaku& k : r.Kikaku) {
            if (k.KikakuID.IsBlank() || k.KikakuID.Int() == 0) break;
            const std::vector<double> v = HandNumbers(
                SqlRows(master, "SELECT Kikaku1, Kikaku2, EnergySyouhiryou11, EnergySyouhiryou12 FROM BuzaiKikaku "
                                "WHERE BuzaiIDL = " + idl + " AND KikakuID = " + std::to_string(k.KikakuID.Int()))
                    .at(0));
            units.push_back({k.Suuryou.Int(), v[0], v[1], {v[2], v[3]}, {curve[0], curve[1], curve[2]}});
        }
    }
    return units;
}

// The towers of plan `plan` ("010000" or "010001" in RCCBLIST).
inline std::vector<HandTower> HandTowersOf(int plan, const std::string& master)
{
    std::vector<HandTower> towers;
    for (const RccbListRecord& r : HandEnergyList(plan)) {
        const std::string code = r.BunruiCode.Text().substr(0, 6);
        if (code != "010000" && code != "010001") continue;
        const std::string idl = SqlRows(master, "SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" + code + "'").at(0);
        for (const RccbKikaku& k : r.Kikaku) {
            if (k.KikakuID.IsBlank() || k.KikakuID.Int() == 0) break;
            const std::vector<double> v =
                HandNumbers(SqlRows(master, "SELECT Kikaku1, EnergySyouhiryou11, EnergySyouhiryou13 FROM BuzaiKikaku "
                                            "WHERE BuzaiIDL = " + idl + " AND KikakuID = " +
                                            std::to_string(k.KikakuID.Int()))
                                .at(0));
            towers.push_back({k.Suuryou.Int(), v[1] != 0 ? v[1] : v[2], v[0]});
        }
    }
    return towers;
}

// The script's figures for the job.
inline HandLoopYear HandLoop(const HandLoopJob& j)
{
    const auto number = HandJsonNumber;
    const auto quoted = HandJsonText;
    const auto list = [](const auto& v) { return HandJsonList(v); };
    std::string job = "{\"c102\": " + number(HandKeisuu(j.Master, 102)) +
                      ", \"c401\": " + number(HandKeisuu(j.Master, 401)) +
                      ", \"c106\": " + number(HandKeisuu(j.Master, 106)) +
                      ", \"c107\": " + number(HandKeisuu(j.Master, 107)) +
                      ", \"c402\": " + number(HandKeisuu(j.Master, 402)) +
                      ", \"c403\": " + number(HandKeisuu(j.Master, 403)) + ", \"listing\": " + quoted(j.Listing) +
                      ", \"plan\": " + std::to_string(j.Plan) + ", \"months\": " + list(j.Months) + ", \"hours\": [";
    for (std::size_t m = 0; m < 12; ++m) job += (m ? ", " : "") + list(j.Hours[m]);
    job += "], \"systems\": [";
    for (std::size_t i = 0; i < j.Systems.size(); ++i) {
        const HandSteamSystem& s = j.Systems[i].Steam;
        job += std::string(i ? ", " : "") + "{\"rooms\": [";
        for (std::size_t r = 0; r < s.Rooms.size(); ++r) job += (r ? ", " : "") + quoted(s.Rooms[r]);
        job += "], \"storeys\": " + std::to_string(s.Storeys) + ", \"design\": " + number(s.Design) +
               ", \"heading\": " + quoted(s.Heading) + ", \"days\": " + list(s.Days) + ", \"hours\": " + list(s.Hours);
        if (j.Maker == HandLoopJob::ByElectrode)
            job += ", \"electrode\": {\"output\": " + number(s.ElectrodeOutput) +
                   ", \"input\": " + number(s.ElectrodeInput) + "}";
        job += ", \"units\": [";
        for (std::size_t u = 0; u < j.Systems[i].Units.size(); ++u) {
            const HandHeatPump& p = j.Systems[i].Units[u];
            job += std::string(u ? ", " : "") + "{\"count\": " + std::to_string(p.Count) + ", \"cool\": " +
                   number(p.Cool) + ", \"heat\": " + number(p.Heat) + ", \"input\": " + list(p.Input) +
                   ", \"part_load\": " + list(p.PartLoad) + "}";
        }
        job += "]}";
    }
    job += "], \"maker\": {\"kind\": ";
    if (j.Maker == HandLoopJob::ByGenerator)
        job += "\"generator\", \"steam\": " + number(j.Generator.Steam) + ", \"input\": " + list(j.Generator.Input) +
               ", \"units\": " + HandJsonUnits(j.Generator.Units) + "}";
    else
        job += std::string(j.Maker == HandLoopJob::ByElectrode ? "\"electrode\"}"
                           : j.Maker == HandLoopJob::ByPlant   ? "\"plant\"}"
                                                               : "\"none\"}");
    job += ", \"boiler\": {\"days\": " + list(j.PlantDays) + ", \"units\": " + HandJsonUnits(j.Boiler) +
           "}, \"tower\": {\"units\": [";
    for (std::size_t i = 0; i < j.Tower.size(); ++i)
        job += std::string(i ? ", " : "") + "{\"count\": " + std::to_string(j.Tower[i].Count) +
               ", \"kw\": " + number(j.Tower[i].Kw) + ", \"cap\": " + number(j.Tower[i].Cap) + "}";
    job += "]}, \"gas_mj\": " + number(j.GasMJ) + ", \"oil_mj\": " + number(j.OilMJ) +
           ", \"gas_contract\": " + quoted(j.GasContract) + "}";

    HandLoopYear year{};
    std::istringstream lines(HandScriptOutput("water_loop", job));
    std::size_t read = 0;
    for (std::string what; lines >> what;) {
        int month = 0;
        lines >> month;
        if (month < 1 || month > 12) break;
        HandLoopMonth& m = year[what == "annual" ? 0 : 1][std::size_t(month - 1)];
        lines >> m.HeatPumps;
        for (double& x : m.Boiler) lines >> x;
        lines >> m.Tower >> m.Water >> m.Sewage;
        for (double& x : m.Maker) lines >> x;
        for (double& x : m.Yen) lines >> x;
        ++read;
    }
    EXPECT_EQ(read, 2 * j.Months.size());
    return year;
}

// A plan's job: the master and the annual method's room listing in the work
// folder, the office's full-load hours, what makes the steam of humidifier
// `method` with steam source `source`, the coefficients' calorific values.
inline HandLoopJob HandLoopJobOf(const std::string& master, int plan, int method, int source)
{
    HandLoopJob j;
    j.Master = master;
    j.Listing = App().WorkDir + clsCalcNetuFuka::kNenkanListings[0];
    j.Plan = plan;
    const bool makes = method == kashituki::kDenkyoku || method == kashituki::kJouki;
    j.Maker = !makes                           ? HandLoopJob::None
              : method == kashituki::kDenkyoku ? HandLoopJob::ByElectrode
              : source == kashituki::kOwnSteam ? HandLoopJob::ByGenerator
                                               : HandLoopJob::ByPlant;
    j.GasMJ = HandKeisuu(master, 406);
    j.OilMJ = HandKeisuu(master, 407);
    return j;
}

// System `keitou` of floor row `floor` (its position `position` in the
// overview's order) of the job's plan, its rooms, days and hours filled by
// the caller: its design steam where it humidifies, its electrode units'
// rating, its heat pump; the plant's days raised to its own.
inline void AddHandLoopSystem(HandLoopJob& j, HandLoopSystem s, int position, int floor, int keitou)
{
    s.FloorID = floor;
    s.KeitouID = keitou;
    s.Steam.Design = j.Maker != HandLoopJob::None ? HandDesignSteam(j.Plan, floor, keitou) : 0;
    if (j.Maker == HandLoopJob::ByElectrode) {
        const HandSteamBoiler units = HandBoilerRating(j.Plan, j.Master, [&](const RccbListRecord& x) {
            return x.BunruiCode.Text() == "030400" && x.FloorID.Int() == position && x.KeitouID.Int() == keitou;
        });
        s.Steam.ElectrodeOutput = units.Steam / 1000;
        s.Steam.ElectrodeInput = units.Input[0];
    }
    s.Units = HandHeatPumpsOf(j.Plan, j.Master, position, keitou);
    for (std::size_t t = 0; t < 12; ++t) j.PlantDays[t] = std::max(j.PlantDays[t], s.Steam.Days[t]);
    j.Systems.push_back(s);
}

// The plan's boiler (its own steam boiler, the heat-source system's), tower
// and, with a generator of the humidifiers' own, that generator.
inline void AddHandLoopPlant(HandLoopJob& j)
{
    if (j.Maker == HandLoopJob::ByGenerator) j.Generator = HandBoilerRating(j.Plan, j.Master, IsOwnGeneratorHolder);
    j.Boiler = HandPlantUnits(
        j.Plan, j.Master,
        [](const RccbListRecord& r) {
            return r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.FloorID.Int() != -1 && r.KeitouID.Int() == 0;
        },
        true, 1);
    j.Tower = HandTowersOf(j.Plan, j.Master);
}

// Humidifier `method` with steam source `source` (none below 0) chosen for
// plans 1 to 3 in the air-conditioning window's model and saved; the
// plant's steam (メイン温熱源を利用) only where a plan of `plantSteam` has a
// boiler that makes it, the others keeping their own.
inline void ChooseHandHumidifiers(int method, int source, const std::vector<int>& plantSteam)
{
    KuuchouHoushikiModel window;
    window.LoadPlans();
    for (int plan : {1, 2, 3}) {
        EXPECT_TRUE(window.ChooseCode(plan, KuuchouHoushikiModel::kHumidifierRow, method)) << plan;
        if (source < 0) continue;
        const bool offered = std::find(plantSteam.begin(), plantSteam.end(), plan) != plantSteam.end();
        EXPECT_EQ(window.ChooseCode(plan, KuuchouHoushikiModel::kHumidifierSourceRow, source),
                  source != kashituki::kMainSteam || offered)
            << plan;
    }
    EXPECT_FALSE(window.FindIncomplete());
    window.DetectSystemChanges();
    window.SavePlans();
}

// What humidifier method `method` (with steam source `source`, or none
// below 0) reads as in a test's trace: "蒸気式 単独設置".
inline std::string HandMethodLabel(int method, int source)
{
    return std::string(kashituki::kNames[std::size_t(method)]) +
           (source < 0 ? "" : std::string(" ") + kashituki::kSourceNames[std::size_t(source)]);
}

// The peak of season s (0 cooling, 1 heating) of MAXFUKA2.WK<plan> record
// `record` (W).
inline double HandPeak(int plan, int record, int s)
{
    const Maxfuka2Record r = ProjectBuilder::Read<Maxfuka2Record>("MAXFUKA2.WK" + std::to_string(plan), record);
    double peak = 0;
    for (int h = 0; h < 24; ++h) peak = std::max(peak, r.ReiDan[s].Jikoku[h].Goukei.Value());
    return peak;
}

// Of models [a, b] (kW), the fewest units of one meeting loads a and b (kW),
// then the smallest such model: {model from 1, count}.
inline std::pair<int, int> HandFewest(const std::vector<std::vector<double>>& rows, double a, double b)
{
    std::pair<int, int> best{0, 0};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int n = int(std::max({1.0, std::ceil(a / rows[i][0] - 1e-12), std::ceil(b / rows[i][1] - 1e-12)}));
        if (best.second == 0 || n < best.second) best = {int(i) + 1, n};
    }
    return best;
}

inline std::vector<std::vector<double>> HandRows(const std::string& master, const std::string& sql)
{
    std::vector<std::vector<double>> rows;
    for (const std::string& r : SqlRows(master, sql)) rows.push_back(HandNumbers(r));
    return rows;
}

// The loop of plan `job.Plan` sized by hand, as an engineer sizes it: each
// system's heat pump the fewest units of one model meeting its cooling and
// heating peaks; the boiler (kind `boilerIdl`) on the heating peak less what
// the heat pumps' input makes of it (their heating less input, at their
// ratings) as steam, kg/h whole at 2,257 kJ/kg, the first model whose t/h
// carries it; the tower (kind `towerIdl`) on the cooling peak with the heat
// pumps' input, the rooms' heat and the compressors', no chiller factor on
// top. Returns the heat rejected (kW) and the boiler's steam (kg/h).
inline std::pair<double, double> ExpectLoopSizedByHand(const HandLoopJob& job, int towerIdl, int boilerIdl)
{
    const auto pumps = HandRows(job.Master, "SELECT Kikaku1, Kikaku2 FROM BuzaiKikaku WHERE BuzaiIDL = 161 ORDER BY "
                                            "KikakuID");
    double cooling = 0, heating = 0, coolingInput = 0, heatingInput = 0;
    for (const HandLoopSystem& s : job.Systems) {
        SCOPED_TRACE(s.Steam.Heading);
        const int record = LoadResultRecords::Maxfuka2Keitou(s.FloorID, s.KeitouID);
        const auto [model, count] =
            HandFewest(pumps, HandPeak(job.Plan, record, 0) / 1000, HandPeak(job.Plan, record, 1) / 1000);
        EXPECT_EQ(s.Units.size(), 1u);
        if (s.Units.size() != 1) continue;
        const HandHeatPump& u = s.Units[0];
        EXPECT_EQ(u.Cool, pumps[std::size_t(model - 1)][0]);
        EXPECT_EQ(u.Count, count);
        // Their ratings' mean: the units of a row standing for several storeys once.
        cooling += u.Cool * u.Count;
        heating += u.Heat * u.Count;
        coolingInput += u.Input[0] * u.Count;
        heatingInput += u.Input[1] * u.Count;
    }
    const double peak = HandPeak(job.Plan, 1, 1);
    const double loop = peak - std::floor(heatingInput * 1000 * peak / (heating * 1000) + 0.5);
    const double kg = std::trunc(loop * 3.6 / 2257 + 0.5);
    EXPECT_EQ(job.Boiler.size(), 1u);
    if (!job.Boiler.empty()) {
        EXPECT_EQ(job.Boiler[0].Count, 1);
        EXPECT_EQ(job.Boiler[0].SteamTph,
                  std::stod(SqlRows(job.Master, "SELECT min(CAST(Kikaku1 AS REAL)) FROM BuzaiKikaku WHERE BuzaiIDL = " +
                                                    std::to_string(boilerIdl) +
                                                    " AND CAST(Kikaku1 AS REAL) * 1000 >= " + std::to_string(kg))
                                .at(0)));
    }
    const double rejected = HandPeak(job.Plan, 1, 0) / 1000 * (1 + coolingInput / cooling);
    const auto towers = HandRows(job.Master, "SELECT Kikaku1, Kikaku1 FROM BuzaiKikaku WHERE BuzaiIDL = " +
                                                 std::to_string(towerIdl) + " ORDER BY KikakuID");
    const auto [tower, towerCount] = HandFewest(towers, rejected, 0);
    EXPECT_EQ(job.Tower.size(), 1u);
    if (!job.Tower.empty()) {
        EXPECT_EQ(job.Tower[0].Cap, towers[std::size_t(tower - 1)][0]);
        EXPECT_EQ(job.Tower[0].Count, towerCount);
    }
    return {rejected, kg};
}

// A plan's months by both methods against the hand figures: the main
// system's heat-source electricity, gas, oil and water, and the month's
// charges of each.
inline void ExpectLoopMonths(const HandLoopJob& job, const HandLoopYear& hand, const HandYear& run)
{
    const auto near = [](double expected) { return 1e-6 * std::max(1.0, std::abs(expected)); };
    for (int month : job.Months) {
        const std::size_t t = std::size_t(month - 1);
        for (std::size_t m = 0; m < 2; ++m) {
            SCOPED_TRACE(std::string(m == 0 ? "annual loads" : "full-load hours") + ", month " + std::to_string(month));
            const HandLoopMonth& h = hand[m][t];
            const TukiEnergy& e = run.Energy[m][t];
            EXPECT_NEAR(e.Denki[0], h.Denki(), near(h.Denki())) << "kWh of the heat sources";
            EXPECT_NEAR(e.Gas, h.Gas(), near(h.Gas())) << "m³";
            EXPECT_NEAR(e.Abura, h.Oil(), near(h.Oil())) << "L";
            EXPECT_NEAR(e.Mizu[0], h.Water, near(h.Water)) << "make-up water";
            EXPECT_NEAR(e.Mizu[1], h.Sewage, near(h.Sewage)) << "sewage";
            const EnergyTukiRecord& c = run.Charged[m][t];
            if (h.Gas() > 0) {
                EXPECT_EQ(c.GasRyoukinGoukei.Value(), h.Yen[0]);
            }
            EXPECT_EQ(c.DenkiRyoukin[0].Value(), h.Yen[1]);
            if (h.Oil() > 0) {
                EXPECT_EQ(c.AburaRyoukin.Value(), h.Yen[2]);
            }
            EXPECT_EQ(c.MizuRyoukin[0].Value(), h.Yen[3]);
            EXPECT_EQ(c.MizuRyoukin[1].Value(), h.Yen[4]);
        }
    }
}

}  // namespace vrktest
