#pragma once
// The hand figure of a plan's steam humidifiers for one month, worked by
// tests/cost/running/reference/humidifier_steam.py (which never calls the
// program) on what the plan holds: the annual method's room listing, each
// humidifying system's design steam from the heat loads, and the rating of
// the boiler that makes the steam, read from the estimate's equipment list
// and the master.
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "cost/running/EnergyCost.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace vrktest {

// A system that humidifies: the room headings of the listing it serves, its
// row's storeys, its design steam a storey (kg/h); with electrode
// humidifiers, the rated output (kg/h) and input (kW) of a storey's units;
// with a plant worked too, its label in the system listing ("1-1").
struct HandSteamSystem {
    std::vector<std::string> Rooms;
    int Storeys = 1;
    double Design = 0;
    double ElectrodeOutput = 0, ElectrodeInput = 0;
    std::string Heading = {};
    double Days = 0;  // the days it runs on the calculation day; 0: the job's
};

// One model of the heating entry of what heats the systems, from the
// estimate's list and the master: its units, its rating (a steam boiler's
// t/h, else heating kW), its heating input a unit [kW, m³/h, L/h], its main
// energy, its characteristic (kind, heating capacity, input-ratio and
// part-load curves) and whether its entry heats whatever the day leans to.
struct HandPlantUnit {
    int Count = 0;
    double SteamTph = 0, Kw = 0;
    std::array<double, 3> Input{};
    int Main = 0;
    int Kubun = 0;
    std::array<double, 3> HeatCap{}, HeatIn{}, PartLoad{};
    bool HeatingOnly = false;
};

// What heats the systems: the plan's block of the heat-source and system
// listings, the start limit (coefficient 401, %), the tower water
// (coefficient 106) and the entry's models.
struct HandPlant {
    int Plan = 1;
    std::string Block = "［メイン］";
    double C401 = 0, C106 = 0;
    double Days = 0;  // the days it carries the calculation day's loads; 0: the job's
    double AuxKw = 0;  // the electricity of what runs the machine's hours with it (an oil pump), kW
    std::vector<HandPlantUnit> Units;
};

// The boiler that makes the steam: rated steam (kg/h) and inputs [kW, m³/h,
// L/h] of all its units; a generator of the humidifiers' own is capped.
struct HandSteamBoiler {
    double Steam = 0;
    std::array<double, 3> Input{};
    bool Capped = false;
};

// By method (0 annual loads, 1 full-load hours; 2 the whole year's steam by
// the annual loads, when asked): the steam (kg), its energies [kWh, m³, L],
// the plant's heating energies with the steam's heat taken off and without
// (0 without a plant), the month's gas charge with them (0 when not asked)
// and, with the group's month as a base, its charges [gas, electricity of
// the heat sources' kind, of the secondary side's kind, oil].
struct HandSteamFigures {
    std::array<double, 3> Kg{};
    std::array<std::array<double, 3>, 3> Energy{}, Plant{}, PlantWithout{};
    std::array<double, 3> GasYen{};
    std::array<std::array<double, 4>, 3> Yen{};
};

// The group's month without the humidifiers, by method: [kWh of the heat
// sources' tariff kind, kWh of the secondary side's, m³, L]; and the
// calorific values of gas and oil (MJ/m³, MJ/L) the project's coefficients
// 406 and 407 hold, which turn them into the tariffs' units.
struct HandSteamBase {
    std::array<std::array<double, 4>, 2> Quantity{};
    double GasMJ = 0, OilMJ = 0;
};

// The base of `quantity` with the coefficients of the master at `master`.
inline HandSteamBase HandBase(const std::string& master, const std::array<std::array<double, 4>, 2>& quantity)
{
    auto coefficient = [&](int id) {
        return std::stod(SqlRows(master, "SELECT Value FROM CalcKeisuu WHERE ID = " + std::to_string(id)).at(0));
    };
    return {quantity, coefficient(406), coefficient(407)};
}

// The design steam a storey of a system: its humidifying water at its
// heating peak in MAXFUKA2.WK<plan>.
inline double HandDesignSteam(int plan, int floorId, int keitouId)
{
    const Maxfuka2Record r = ProjectBuilder::Read<Maxfuka2Record>(
        "MAXFUKA2.WK" + std::to_string(plan), LoadResultRecords::Maxfuka2Keitou(floorId, keitouId));
    const int h = r.ReiDan[1].SaidaiJikoku.Int();
    return r.ReiDan[1].Jikoku[h].KashituRyou.Value();
}

// The rating of the holders of RCCBLIST.WK<plan> that `pick` chooses, each
// model's Kikaku1 a steam boiler's t/h, from the master at `master`.
inline HandSteamBoiler HandBoilerRating(int plan, const std::string& master,
                                        const std::function<bool(const RccbListRecord&)>& pick, bool capped)
{
    HandSteamBoiler b;
    b.Capped = capped;
    const std::string path = App().WorkDir + "RCCBLIST.WK" + std::to_string(plan);
    const auto records = int32_t(std::filesystem::file_size(path) / sizeof(RccbListRecord));
    for (int32_t n = 1; n <= records; ++n) {
        const RccbListRecord r = ProjectBuilder::Read<RccbListRecord>("RCCBLIST.WK" + std::to_string(plan), n);
        if (!pick(r)) continue;
        const std::vector<std::string> idl = SqlRows(
            master, "SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" + r.BunruiCode.Text().substr(0, 6) + "'");
        EXPECT_EQ(idl.size(), 1u);
        if (idl.size() != 1) continue;
        for (const RccbKikaku& k : r.Kikaku) {
            if (k.KikakuID.IsBlank() || k.KikakuID.Int() == 0) break;
            const std::vector<std::string> rated =
                SqlRows(master, "SELECT Kikaku1, EnergySyouhiryou12, EnergySyouhiryou13, EnergySyouhiryou22, "
                                "EnergySyouhiryou32 FROM BuzaiKikaku WHERE BuzaiIDL = " +
                                    idl[0] + " AND KikakuID = " + std::to_string(k.KikakuID.Int()));
            EXPECT_EQ(rated.size(), 1u);
            if (rated.size() != 1) continue;
            std::vector<double> v;
            std::stringstream cells(rated[0]);
            for (std::string c; std::getline(cells, c, '|');) v.push_back(c == "NULL" ? 0 : std::stod(c));
            const double units = k.Suuryou.Value();
            b.Steam += units * v[0] * 1000;
            b.Input[0] += units * (v[1] != 0 ? v[1] : v[2]);
            b.Input[1] += units * v[3];
            b.Input[2] += units * v[4];
        }
    }
    return b;
}

// The models of the heating entry of RCCBLIST.WK<plan> that `pick` chooses,
// each with its master rows (BuzaiKikaku, Buzai, NouryokuTokusei) from the
// master at `master`; `steam` when its rating is a steam boiler's t/h, else
// the heating kW in column `column` (1..4).
inline std::vector<HandPlantUnit> HandPlantUnits(int plan, const std::string& master,
                                                 const std::function<bool(const RccbListRecord&)>& pick, bool steam,
                                                 int column, bool heatingOnly)
{
    std::vector<HandPlantUnit> units;
    auto numbers = [](const std::string& row) {
        std::vector<double> v;
        std::stringstream cells(row);
        for (std::string c; std::getline(cells, c, '|');) v.push_back(c == "NULL" || c.empty() ? 0 : std::stod(c));
        return v;
    };
    const std::string path = App().WorkDir + "RCCBLIST.WK" + std::to_string(plan);
    const auto records = int32_t(std::filesystem::file_size(path) / sizeof(RccbListRecord));
    for (int32_t n = 1; n <= records; ++n) {
        const RccbListRecord r = ProjectBuilder::Read<RccbListRecord>("RCCBLIST.WK" + std::to_string(plan), n);
        if (!pick(r)) continue;
        const std::string idl = SqlRows(
            master, "SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" + r.BunruiCode.Text().substr(0, 6) + "'")
                                    .at(0);
        const std::vector<double> kind =
            numbers(SqlRows(master, "SELECT MainEnergyID, NouryokuTokuseiID FROM Buzai WHERE BuzaiIDL = " + idl).at(0));
        std::vector<double> curve(13, 0.0);
        if (kind[1] != 0)
            curve = numbers(SqlRows(master, "SELECT KubunID, DanbouNouryoku1, DanbouNouryoku2, DanbouNouryoku3, "
                                            "DanbouNyuuryokuhi1, DanbouNyuuryokuhi2, DanbouNyuuryokuhi3, "
                                            "BubunFukaTokusei1, BubunFukaTokusei2, BubunFukaTokusei3 FROM "
                                            "NouryokuTokusei WHERE NouryokuTokuseiID = " +
                                                std::to_string(int(kind[1])))
                                .at(0));
        for (const RccbKikaku& k : r.Kikaku) {
            if (k.KikakuID.IsBlank() || k.KikakuID.Int() == 0) break;
            const std::vector<double> v = numbers(
                SqlRows(master, "SELECT Kikaku" + std::to_string(column) +
                                    ", EnergySyouhiryou12, EnergySyouhiryou22, EnergySyouhiryou32 FROM BuzaiKikaku "
                                    "WHERE BuzaiIDL = " + idl + " AND KikakuID = " + std::to_string(k.KikakuID.Int()))
                    .at(0));
            HandPlantUnit u;
            u.Count = k.Suuryou.Int();
            (steam ? u.SteamTph : u.Kw) = v[0];
            u.Input = {v[1], v[2], v[3]};
            u.Main = int(kind[0]);
            u.Kubun = int(curve[0]);
            u.HeatCap = {curve[1], curve[2], curve[3]};
            u.HeatIn = {curve[4], curve[5], curve[6]};
            u.PartLoad = kind[1] != 0 ? std::array<double, 3>{curve[7], curve[8], curve[9]}
                                      : std::array<double, 3>{0, 0, 1};
            if (kind[1] == 0) u.HeatCap = {0, 0, 1};
            u.HeatingOnly = heatingOnly;
            units.push_back(u);
        }
    }
    return units;
}

// The electricity (kW) of what heat-source system g of RCCBLIST.WK<plan>
// runs by its machine's hours in heating (an oil pump): the holders of the
// kinds charged so that meet heating, each model's units × its input (its
// transport input where that is 0), from the master at `master`.
inline double HandAuxKw(int plan, int g, const std::string& master)
{
    double kw = 0;
    const std::string path = App().WorkDir + "RCCBLIST.WK" + std::to_string(plan);
    const auto records = int32_t(std::filesystem::file_size(path) / sizeof(RccbListRecord));
    for (int32_t n = 1; n <= records; ++n) {
        const RccbListRecord r = ProjectBuilder::Read<RccbListRecord>("RCCBLIST.WK" + std::to_string(plan), n);
        const std::string code = r.BunruiCode.Text().substr(0, 6);
        if (r.NetugenSystemNo.Int() != g ||
            std::string(" 010102 010105 010202 010302 010000 010001 010500 010600 ").find(" " + code + " ") ==
                std::string::npos)
            continue;
        const std::vector<std::string> kind =
            SqlRows(master, "SELECT BuzaiIDL, ReiDanKubunID FROM BuzaiBunrui WHERE BunruiCode = '" + code + "'");
        const std::string idl = kind.at(0).substr(0, kind.at(0).find('|'));
        const int reidan = std::stoi(kind.at(0).substr(kind.at(0).find('|') + 1));
        if (reidan == 1) continue;
        for (const RccbKikaku& k : r.Kikaku) {
            if (k.KikakuID.IsBlank() || k.KikakuID.Int() == 0) break;
            const std::string row = SqlRows(master, "SELECT EnergySyouhiryou12, EnergySyouhiryou13 FROM BuzaiKikaku "
                                                    "WHERE BuzaiIDL = " + idl + " AND KikakuID = " +
                                                        std::to_string(k.KikakuID.Int()))
                                        .at(0);
            const double heating = std::stod(row.substr(0, row.find('|'))), transport = std::stod(row.substr(row.find('|') + 1));
            kw += k.Suuryou.Value() * (heating != 0 ? heating : transport);
        }
    }
    return kw;
}

// The script's figures for `month` (1..12): one calculation day weighted by
// `days`, `hours` heating full-load hours; gas[method] < 0 asks no charge;
// with yearDays (each month's days, January first) the whole year's steam
// too; with a base, the month's charges; with a plant, its heating staged
// from the annual listings with and without the steam's heat. A boiler of no
// steam: electrode humidifiers.
inline HandSteamFigures HandSteam(double c102, int month, double days, double hours,
                                  const std::vector<HandSteamSystem>& systems, const HandSteamBoiler& boiler,
                                  const std::string& listing, std::array<double, 2> gas = {-1, -1},
                                  const std::vector<double>& yearDays = {}, const HandSteamBase* base = nullptr,
                                  const HandPlant* plant = nullptr)
{
    auto quoted = [](const std::string& s) {
        std::string q = "\"";
        for (char c : s) q += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        return q + "\"";
    };
    auto number = [](double x) {
        char b[64];
        std::snprintf(b, sizeof b, "%.17g", x);
        return std::string(b);
    };
    std::string job = "{\"c102\": " + number(c102) + ", \"listing\": " + quoted(listing) +
                      ", \"month\": " + std::to_string(month) + ", \"days\": " + number(days) +
                      ", \"hours\": " + number(hours) + ", \"systems\": [";
    for (std::size_t i = 0; i < systems.size(); ++i) {
        job += std::string(i ? ", " : "") + "{\"rooms\": [";
        for (std::size_t r = 0; r < systems[i].Rooms.size(); ++r) job += (r ? ", " : "") + quoted(systems[i].Rooms[r]);
        job += "], \"storeys\": " + std::to_string(systems[i].Storeys) + ", \"design\": " + number(systems[i].Design) +
               ", \"heading\": " + quoted(systems[i].Heading) +
               (systems[i].Days > 0 ? ", \"days\": " + number(systems[i].Days) : std::string());
        if (boiler.Steam <= 0)
            job += ", \"electrode\": {\"output\": " + number(systems[i].ElectrodeOutput) +
                   ", \"input\": " + number(systems[i].ElectrodeInput) + "}";
        job += "}";
    }
    job += "]";
    if (boiler.Steam > 0)
        job += ", \"maker\": {\"steam\": " + number(boiler.Steam) + ", \"input\": [" + number(boiler.Input[0]) +
               ", " + number(boiler.Input[1]) + ", " + number(boiler.Input[2]) +
               "], \"capped\": " + (boiler.Capped ? "true" : "false") + "}";
    if (plant) {
        auto triple = [&](const std::array<double, 3>& v) {
            return "[" + number(v[0]) + ", " + number(v[1]) + ", " + number(v[2]) + "]";
        };
        const std::string dir = std::filesystem::path(listing).parent_path().string() + "/";
        job += ", \"plant\": {\"netugen\": " + quoted(dir + clsCalcNetuFuka::kNenkanListings[2]) +
               ", \"keitou\": " + quoted(dir + clsCalcNetuFuka::kNenkanListings[1]) +
               ", \"plan\": " + std::to_string(plant->Plan) + ", \"block\": " + quoted(plant->Block) +
               ", \"c401\": " + number(plant->C401) + ", \"c106\": " + number(plant->C106) +
               (plant->Days > 0 ? ", \"days\": " + number(plant->Days) : std::string()) +
               ", \"aux_kw\": " + number(plant->AuxKw) + ", \"units\": [";
        for (std::size_t i = 0; i < plant->Units.size(); ++i) {
            const HandPlantUnit& u = plant->Units[i];
            job += std::string(i ? ", " : "") + "{\"count\": " + std::to_string(u.Count) +
                   (u.SteamTph > 0 ? ", \"steam_tph\": " + number(u.SteamTph) : ", \"kw\": " + number(u.Kw)) +
                   ", \"input\": " + triple(u.Input) + ", \"main\": " + std::to_string(u.Main) +
                   ", \"kubun\": " + std::to_string(u.Kubun) + ", \"heat_cap\": " + triple(u.HeatCap) +
                   ", \"heat_in\": " + triple(u.HeatIn) + ", \"part_load\": " + triple(u.PartLoad) +
                   ", \"heating_only\": " + (u.HeatingOnly ? "true" : "false") + "}";
        }
        job += "]}";
    }
    if (base) {
        job += ", \"base\": {";
        for (std::size_t m = 0; m < 2; ++m)
            job += std::string(m ? ", " : "") + (m == 0 ? "\"annual\": [" : "\"full\": [") +
                   number(base->Quantity[m][0]) + ", " + number(base->Quantity[m][1]) + ", " +
                   number(base->Quantity[m][2]) + ", " + number(base->Quantity[m][3]) + "]";
        job += "}, \"gas_mj\": " + number(base->GasMJ) + ", \"oil_mj\": " + number(base->OilMJ);
    }
    job += ", \"gas\": {";
    std::string gasItems;
    for (int m = 0; m < 2; ++m)
        if (gas[std::size_t(m)] >= 0)
            gasItems += std::string(gasItems.empty() ? "" : ", ") + (m == 0 ? "\"annual\": " : "\"full\": ") +
                        number(gas[std::size_t(m)]);
    job += gasItems + "}";
    if (!yearDays.empty()) {
        job += ", \"year_days\": [";
        for (std::size_t m = 0; m < yearDays.size(); ++m) job += (m ? ", " : "") + number(yearDays[m]);
        job += "]";
    }
    job += "}";
    const std::string jobPath =
        (std::filesystem::temp_directory_path() / ("vrk_humidifier_steam_" + std::to_string(getpid()) + ".json"))
            .string();
    std::ofstream(jobPath, std::ios::binary | std::ios::trunc) << job;

    HandSteamFigures f;
    const std::string command = std::string("python3 ") + VRK_SOURCE_DIR +
                                "/tests/cost/running/reference/humidifier_steam.py '" + jobPath + "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    EXPECT_NE(out, nullptr) << command;
    if (!out) return f;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    EXPECT_EQ(pclose(out), 0) << command << "\n" << text;
    std::istringstream lines(text);
    int read = 0;
    for (std::string method; lines >> method;) {
        const std::size_t m = method == "annual" ? 0 : method == "full" ? 1 : 2;
        lines >> f.Kg[m];
        for (auto* v : {&f.Energy[m], &f.Plant[m], &f.PlantWithout[m]})
            for (double& x : *v) lines >> x;
        for (double& x : f.Yen[m]) lines >> x;
        f.GasYen[m] = f.Yen[m][0];
        ++read;
    }
    EXPECT_EQ(read, 3) << text;
    return f;
}

// One heat-source system's January by both methods (0 annual loads, 1
// full-load hours): the run's energies and the charges ENERGY holds.
struct HandMonth {
    std::array<TukiEnergy, 2> Energy{};
    std::array<EnergyTukiRecord, 2> Charged{};
};

// A cell of a plan with humidifiers set against the same plan without:
// the method and, for 蒸気式, whether the steam is their own generator's
// (単独設置, else the plant's); the generator, the humidifying systems, and
// what heats them where the script stages it (else none, with the energies
// its heating draws [kWh, m³, L]).
struct CountedOnceCell {
    int Method = 0;
    bool Own = false;
    HandSteamBoiler Generator;
    std::vector<HandSteamSystem> Systems;
    std::optional<HandPlant> Plant;
    std::array<bool, 3> PlantDraws{true, true, true};
};

// The humidification counted once, January by hand: the plant's own steam
// (メイン/サブ温熱源を利用), vaporizing humidifiers and none burn what the plan
// without humidifiers burns, charges and hours alike; steam of the
// humidifiers' own (a generator, electrode units) adds its maker's energy
// and takes its heat off the plant's heating, staged by the script with
// and without it. Each energy the script works (all of them where it
// stages the plant, else those the plant's heating does not draw) equals
// the run's, and then the month's charges too. Returns the script's figures
// (none for a cell that makes no steam of its own).
inline HandSteamFigures ExpectCountedOnce(const CountedOnceCell& c, const HandMonth& with, const HandMonth& none,
                                          double days, double hours, const std::string& listing,
                                          const std::string& master)
{
    const bool electrode = c.Method == 1, makes = electrode || (c.Method == 3 && c.Own);
    if (!makes) {
        for (std::size_t m = 0; m < 2; ++m) {
            SCOPED_TRACE(m == 0 ? "annual loads" : "full-load hours");
            const TukiEnergy &a = with.Energy[m], &b = none.Energy[m];
            for (int k = 0; k < 3; ++k) EXPECT_EQ(a.Denki[k], b.Denki[k]) << k;
            EXPECT_EQ(a.Gas, b.Gas);
            EXPECT_EQ(a.Abura, b.Abura);
            for (int d = 0; d < 2; ++d)
                for (int e = 0; e < 2; ++e) EXPECT_EQ(a.UntenJikan[d][e], b.UntenJikan[d][e]);
            EXPECT_EQ(std::memcmp(&with.Charged[m], &none.Charged[m], sizeof(EnergyTukiRecord)), 0)
                << "the month's charges moved";
        }
        return {};
    }
    std::array<std::array<double, 4>, 2> quantity{};
    for (std::size_t m = 0; m < 2; ++m)
        quantity[m] = {none.Energy[m].Denki[0], none.Energy[m].Denki[2], none.Energy[m].Gas, none.Energy[m].Abura};
    const HandSteamBase base = HandBase(master, quantity);
    const HandSteamFigures hand = HandSteam(2257.0, 1, days, hours, c.Systems, electrode ? HandSteamBoiler{} : c.Generator,
                                            listing, {-1, -1}, {}, &base, c.Plant ? &*c.Plant : nullptr);
    for (std::size_t m = 0; m < 2; ++m) {
        SCOPED_TRACE(m == 0 ? "annual loads" : "full-load hours");
        const TukiEnergy &a = with.Energy[m], &b = none.Energy[m];
        const std::array<double, 3>& steam = hand.Energy[m];
        std::array<double, 3> change{};
        if (c.Plant) {
            // The script's plant without the steam is the run's without humidifiers.
            const int fuel = c.Plant->Units.at(0).Main;
            if (fuel == 2) {
                EXPECT_NEAR(hand.PlantWithout[m][1], b.Gas, 1e-6);
            }
            if (fuel == 3) {
                EXPECT_NEAR(hand.PlantWithout[m][2], b.Abura, 1e-6);
            }
            for (std::size_t k = 0; k < 3; ++k) change[k] = hand.Plant[m][k] - hand.PlantWithout[m][k];
        }
        const std::array<double, 4> due = {(electrode ? 0 : steam[0]) + change[0], electrode ? steam[0] : 0,
                                           steam[1] + change[1], steam[2] + change[2]};
        const std::array<double, 4> moved = {a.Denki[0] - b.Denki[0], a.Denki[2] - b.Denki[2], a.Gas - b.Gas,
                                             a.Abura - b.Abura};
        const std::array<bool, 4> worked = {!c.PlantDraws[0] || c.Plant.has_value(), true,
                                            !c.PlantDraws[1] || c.Plant.has_value(),
                                            !c.PlantDraws[2] || c.Plant.has_value()};
        static const char* const names[] = {"kWh of the heat sources", "kWh of the secondary side", "m³", "L"};
        for (std::size_t k = 0; k < 4; ++k) {
            if (worked[k]) {
                EXPECT_NEAR(moved[k], due[k], 1e-6) << names[k];
            }
        }
        EXPECT_EQ(a.Denki[1], b.Denki[1]);
        if (!c.Plant) continue;
        const EnergyTukiRecord& charged = with.Charged[m];
        if (b.Gas + due[2] > 0) {
            EXPECT_EQ(charged.GasRyoukinGoukei.Value(), hand.Yen[m][0]);
        }
        if (b.Denki[0] + due[0] > 0) {
            EXPECT_EQ(charged.DenkiRyoukin[0].Value(), hand.Yen[m][1]);
        }
        if (b.Denki[2] + due[1] > 0) {
            EXPECT_EQ(charged.DenkiRyoukin[2].Value(), hand.Yen[m][2]);
        }
        if (b.Abura + due[3] > 0) {
            EXPECT_EQ(charged.AburaRyoukin.Value(), hand.Yen[m][3]);
        }
    }
    return hand;
}

// A cell's January by both methods as the run and the script give it, and
// the year's energy charges beside the plan's without humidifiers, printed
// for the record.
inline void PrintCountedOnce(const std::string& label, const HandMonth& with, const HandSteamFigures& hand,
                             const std::array<double, 2>& yearYen, const std::array<double, 2>& noneYearYen)
{
    for (std::size_t m = 0; m < 2; ++m) {
        const TukiEnergy& e = with.Energy[m];
        const EnergyTukiRecord& c = with.Charged[m];
        std::printf("%s, %s: January %.3f m³ %.3f L %.3f + %.3f kWh (by hand: steam %.1f kg, %.3f m³ %.3f L %.3f kWh; "
                    "the plant's heating %.3f m³ %.3f L %.3f kWh for %.3f m³ %.3f L %.3f kWh); gas %.0f yen, oil %.0f "
                    "yen, electricity %.0f + %.0f yen; the year %.0f yen (none %.0f)\n",
                    label.c_str(), m == 0 ? "annual" : "full-load", e.Gas, e.Abura, e.Denki[0], e.Denki[2], hand.Kg[m],
                    hand.Energy[m][1], hand.Energy[m][2], hand.Energy[m][0], hand.Plant[m][1], hand.Plant[m][2],
                    hand.Plant[m][0], hand.PlantWithout[m][1], hand.PlantWithout[m][2], hand.PlantWithout[m][0],
                    c.GasRyoukinGoukei.Value(), c.AburaRyoukin.Value(), c.DenkiRyoukin[0].Value(),
                    c.DenkiRyoukin[2].Value(), yearYen[m], noneYearYen[m]);
    }
}

}  // namespace vrktest
