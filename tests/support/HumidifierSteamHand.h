#pragma once
// The hand figures of a plan's humidifiers, month by month, worked by
// tests/cost/running/reference/humidifier_steam.py (which never calls the
// program) on what the plan holds: the annual method's listings, each
// humidifying system's design steam from the heat loads, the days of its
// holiday pattern, and the ratings and curves of what makes the steam and
// of the plant that heats the systems, read from the estimate's equipment
// list and the master.
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"
#include "cost/running/EnergyCost.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace vrktest {

// A system that humidifies: the room headings of the listing it serves, its
// row's storeys, its design steam a storey (kg/h); with electrode
// humidifiers, the rated output (kg/h) and input (kW) of a storey's units;
// its label in the system listing ("101") and the days it runs in each
// month.
struct HandSteamSystem {
    std::vector<std::string> Rooms;
    int Storeys = 1;
    double Design = 0;
    double ElectrodeOutput = 0, ElectrodeInput = 0;
    std::string Heading = {};
    std::array<double, 12> Days{};
    std::array<int, 2> Hours{};  // [from, to): the hours it runs, all day where equal
};

// One model of a heating entry, from the estimate's list and the master:
// its units, its rating (a steam boiler's t/h, else heating kW), its
// heating input a unit [kW, m³/h, L/h], its main energy, its characteristic
// (kind, heating capacity, input-ratio and part-load curves; the heating's
// own part-load curve where the master holds one).
struct HandPlantUnit {
    int Count = 0;
    double SteamTph = 0, Kw = 0;
    std::array<double, 3> Input{};
    int Main = 0;
    int Kubun = 0;
    std::array<double, 3> HeatCap{}, HeatIn{}, PartLoad{};
};

// What heats the systems: the plan's block of the heat-source listing, its
// systems (their labels in the system listing and storeys), the days it
// carries each month's loads, whether it heats whatever the day's loads
// lean to (a boiler beside a chiller), the electricity of what runs the
// machine's hours with it (an oil pump, kW) and its heating entry's models.
struct HandPlant {
    int Plan = 1;
    std::string Block = "［メイン］";
    std::vector<std::pair<std::string, int>> Systems;
    std::array<double, 12> Days{};
    bool HeatingOnly = false;
    double AuxKw = 0;
    // The secondary side's heating-only pumps (kW), which beside a cooling
    // source run the hours a heating unit ran, at most the plant's hours a day.
    double HeatingPumpKw = 0;
    int HoursADay = 24;
    std::vector<HandPlantUnit> Units;
};

// The generator of the humidifiers' own: rated steam (kg/h) and inputs [kW,
// m³/h, L/h] of all its units, and its models.
struct HandSteamBoiler {
    double Steam = 0;
    std::array<double, 3> Input{};
    std::vector<HandPlantUnit> Units;
};

// The group's months without the humidifiers, by method and month: [kWh of
// the heat sources' tariff kind, kWh of the secondary side's, m³, L]; and
// the calorific values of gas and oil (MJ/m³, MJ/L) the project's
// coefficients 406 and 407 hold, which turn them into the tariffs' units.
struct HandSteamBase {
    std::array<std::array<std::array<double, 4>, 12>, 2> Quantity{};
    double GasMJ = 0, OilMJ = 0;
};

// What the script works: the master and the run's room listing, the months
// worked, the heating full-load hours of each month, the climate region,
// the humidifying systems and what makes their steam (electrode units, the
// generator, or the plant's steam boiler), and optionally the plant that
// heats them and the group's months without the humidifiers.
struct HandSteamJob {
    std::string Master, Listing;
    std::vector<int> Months;
    std::array<std::array<double, 2>, 12> Hours{};
    int Chiku = 0;
    std::vector<HandSteamSystem> Systems;
    enum MakerKind { ByElectrode, ByGenerator, ByPlant } Maker = ByElectrode;
    HandSteamBoiler Generator;
    std::optional<HandPlant> Plant;
    std::optional<HandSteamBase> Base;
};

// By method (0 annual loads, 1 full-load hours) and month (January first):
// the steam (kg), its energies [kWh, m³, L], the plant's heating energies
// with the steam and without (0 without a plant), the month's charges [gas,
// electricity of the heat sources' kind, of the secondary side's kind, oil]
// and the plant's heating as NENFUKA holds it (kWh); over the year, by mode,
// the load the plant can serve, what its day's mode leaves uncharged (kWh)
// and the days it leaves some; and the hours of the heat-source listing
// that differ from the plant's load worked by hand.
struct HandSteamMonth {
    double Kg = 0;
    std::array<double, 3> Energy{}, Plant{}, PlantWithout{};
    std::array<double, 4> Yen{};
    double Nenfuka = 0;
    double Secondary = 0;  // the change of the secondary side's electricity with the steam, kWh
};
struct HandSteamFigures {
    std::array<std::array<HandSteamMonth, 12>, 2> Months{};
    std::array<double, 2> ModeTotal{}, ModeUncharged{}, ModeDays{};
    int ListingMismatches = -1;
};

// A coefficient of the master at `master`.
inline double HandKeisuu(const std::string& master, int id)
{
    return std::stod(SqlRows(master, "SELECT Value FROM CalcKeisuu WHERE ID = " + std::to_string(id)).at(0));
}

// The air-conditioned days of each month of holiday pattern `pattern`.
inline std::array<double, 12> HandPatternDays(const std::string& master, int pattern)
{
    std::array<double, 12> days{};
    for (int m = 1; m <= 12; ++m)
        days[std::size_t(m - 1)] =
            std::stod(SqlRows(master, "SELECT KuucyouNissuu" + std::to_string(m) + " FROM Kyuujitu WHERE KyuujituID = " +
                                          std::to_string(pattern))
                          .at(0));
    return days;
}

// The base of `quantity` with the coefficients of the master at `master`.
inline HandSteamBase HandBase(const std::string& master,
                              const std::array<std::array<std::array<double, 4>, 12>, 2>& quantity)
{
    return {quantity, HandKeisuu(master, 406), HandKeisuu(master, 407)};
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

// The rows of RCCBLIST.WK<plan>.
inline std::vector<RccbListRecord> HandEnergyList(int plan)
{
    std::vector<RccbListRecord> list;
    const std::string path = App().WorkDir + "RCCBLIST.WK" + std::to_string(plan);
    const auto records = int32_t(std::filesystem::file_size(path) / sizeof(RccbListRecord));
    for (int32_t n = 1; n <= records; ++n)
        list.push_back(ProjectBuilder::Read<RccbListRecord>("RCCBLIST.WK" + std::to_string(plan), n));
    return list;
}

// The cells of a master row, blank or NULL as 0.
inline std::vector<double> HandNumbers(const std::string& row)
{
    std::vector<double> v;
    std::stringstream cells(row);
    for (std::string c; std::getline(cells, c, '|');) v.push_back(c == "NULL" || c.empty() ? 0 : std::stod(c));
    return v;
}

// The models of the holders of RCCBLIST.WK<plan> that `pick` chooses, each
// with its master rows (BuzaiKikaku, Buzai, NouryokuTokusei) from the
// master at `master`; `steam` when its rating is a steam boiler's t/h, else
// the heating kW in column `column` (1..4).
inline std::vector<HandPlantUnit> HandPlantUnits(int plan, const std::string& master,
                                                 const std::function<bool(const RccbListRecord&)>& pick, bool steam,
                                                 int column)
{
    std::vector<HandPlantUnit> units;
    for (const RccbListRecord& r : HandEnergyList(plan)) {
        if (!pick(r)) continue;
        const std::string idl = SqlRows(
            master, "SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" + r.BunruiCode.Text().substr(0, 6) + "'")
                                    .at(0);
        const std::vector<double> kind =
            HandNumbers(SqlRows(master, "SELECT MainEnergyID, NouryokuTokuseiID FROM Buzai WHERE BuzaiIDL = " + idl).at(0));
        std::vector<double> curve(13, 0.0);
        if (kind[1] != 0) {
            // The heating's own part-load curve where the master holds one, else the one curve.
            curve = HandNumbers(SqlRows(master, "SELECT KubunID, DanbouNouryoku1, DanbouNouryoku2, DanbouNouryoku3, "
                                                "DanbouNyuuryokuhi1, DanbouNyuuryokuhi2, DanbouNyuuryokuhi3, "
                                                "COALESCE(DanbouBubunFukaTokusei1, BubunFukaTokusei1), "
                                                "COALESCE(DanbouBubunFukaTokusei2, BubunFukaTokusei2), "
                                                "COALESCE(DanbouBubunFukaTokusei3, BubunFukaTokusei3) FROM "
                                                "NouryokuTokusei WHERE NouryokuTokuseiID = " +
                                                    std::to_string(int(kind[1])))
                                    .at(0));
        }
        for (const RccbKikaku& k : r.Kikaku) {
            if (k.KikakuID.IsBlank() || k.KikakuID.Int() == 0) break;
            const std::vector<double> v = HandNumbers(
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
            units.push_back(u);
        }
    }
    return units;
}

// The rating of the holders of RCCBLIST.WK<plan> that `pick` chooses, each
// model's Kikaku1 a steam boiler's t/h (or an electrode unit's kg/h ÷
// 1000), its heating input (its transport input where that is 0), from the
// master at `master`; with their models.
inline HandSteamBoiler HandBoilerRating(int plan, const std::string& master,
                                        const std::function<bool(const RccbListRecord&)>& pick)
{
    HandSteamBoiler b;
    for (const RccbListRecord& r : HandEnergyList(plan)) {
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
            const std::vector<double> v = HandNumbers(rated[0]);
            const double units = k.Suuryou.Value();
            b.Steam += units * v[0] * 1000;
            b.Input[0] += units * (v[1] != 0 ? v[1] : v[2]);
            b.Input[1] += units * v[3];
            b.Input[2] += units * v[4];
        }
    }
    b.Units = HandPlantUnits(plan, master, pick, true, 1);
    return b;
}

// The electricity (kW) of what heat-source system g of RCCBLIST.WK<plan>
// runs by its machine's hours in heating (an oil pump): the holders of the
// kinds charged so that meet heating, each model's units × its input (its
// transport input where that is 0), from the master at `master`.
inline double HandAuxKw(int plan, int g, const std::string& master)
{
    double kw = 0;
    for (const RccbListRecord& r : HandEnergyList(plan)) {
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
            const std::vector<double> v = HandNumbers(SqlRows(master, "SELECT EnergySyouhiryou12, EnergySyouhiryou13 "
                                                                      "FROM BuzaiKikaku WHERE BuzaiIDL = " + idl +
                                                                          " AND KikakuID = " +
                                                                          std::to_string(k.KikakuID.Int()))
                                                          .at(0));
            kw += k.Suuryou.Value() * (v[0] != 0 ? v[0] : v[1]);
        }
    }
    return kw;
}

// The electricity (kW) of heat-source system g's heating-only pumps of the
// secondary side in RCCBLIST.WK<plan>: each model's units × its transport
// input, from the master at `master`.
inline double HandHeatingPumpKw(int plan, int g, const std::string& master)
{
    double kwh = 0;
    for (const RccbListRecord& r : HandEnergyList(plan)) {
        const std::string code = r.BunruiCode.Text().substr(0, 6);
        if (r.NetugenSystemNo.Int() != g || std::string(" 010100 010200 010300 010305 010400 ").find(" " + code + " ") ==
                                                std::string::npos)
            continue;
        const std::vector<double> kind = HandNumbers(
            SqlRows(master, "SELECT BuzaiIDL, ReiDanKubunID FROM BuzaiBunrui WHERE BunruiCode = '" + code + "'").at(0));
        if (int(kind[1]) != 2) continue;
        for (const RccbKikaku& k : r.Kikaku) {
            if (k.KikakuID.IsBlank() || k.KikakuID.Int() == 0) break;
            kwh += k.Suuryou.Value() *
                   HandNumbers(SqlRows(master, "SELECT EnergySyouhiryou13 FROM BuzaiKikaku WHERE BuzaiIDL = " +
                                                   std::to_string(int(kind[0])) +
                                                   " AND KikakuID = " + std::to_string(k.KikakuID.Int()))
                                   .at(0))[0];
        }
    }
    return kwh;
}

// The systems of heat-source system `group` of plan `plan` as the system
// listing labels them (a row's first storey and the system's place: "101",
// "RF01", "B102"), each with its row's storeys; total heat exchangers, which
// the listing leaves out, are left out.
inline std::vector<std::pair<std::string, int>> HandPlantSystems(int plan, int group)
{
    std::vector<std::pair<int, std::pair<int, int>>> rows = {{0, {0, 0}}};  // floor ID, storeys from and to
    for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
        const TatemonoFloorRecord r =
            ProjectBuilder::Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + i);
        if (r.FloorFrom.IsBlank() || r.FloorFrom.Int() == 0) break;
        rows.push_back({r.FloorID.Int(), {r.FloorFrom.Int(), r.FloorTo.Int()}});
    }
    std::vector<std::pair<std::string, int>> systems;
    for (const auto& [id, storeys] : rows) {
        const auto [from, to] = storeys;
        int count = 0;
        for (int w = std::min(from, to); w <= std::max(from, to); ++w) count += w != 0 || from == 0;
        std::string label = from == 0 ? "RF" : from < 0 ? "B" + std::to_string(-from % 10) : std::to_string(from % 100);
        for (int slot = 0; slot < SystemRecords::KeitouPerFloor; ++slot) {
            const KeitouRecord k =
                ProjectBuilder::Read<KeitouRecord>("KEITOU.WK" + std::to_string(plan), SystemRecords::Keitou(id, slot));
            if (k.KeitouID.Int() == 0) break;
            if (k.NetugenSystemNo.Int() != group || k.KuucyoukiKubun.Int() == 4) continue;
            char place[8];
            std::snprintf(place, sizeof place, "%02d", slot + 1);
            systems.push_back({label + place, count});
        }
    }
    return systems;
}

// A job's parts as JSON: a quoted text, a number that reads back the same,
// a list of numbers, a heating entry's models.
inline std::string HandJsonText(const std::string& s)
{
    std::string q = "\"";
    for (char c : s) q += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return q + "\"";
}
inline std::string HandJsonNumber(double x)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.17g", x);
    return std::string(b);
}
template <class List>
std::string HandJsonList(const List& v)
{
    std::string s = "[";
    for (std::size_t i = 0; i < std::size(v); ++i) s += (i ? ", " : "") + HandJsonNumber(double(v[i]));
    return s + "]";
}
inline std::string HandJsonUnits(const std::vector<HandPlantUnit>& us)
{
    std::string s = "[";
    for (std::size_t i = 0; i < us.size(); ++i) {
        const HandPlantUnit& u = us[i];
        s += std::string(i ? ", " : "") + "{\"count\": " + std::to_string(u.Count) +
             (u.SteamTph > 0 ? ", \"steam_tph\": " + HandJsonNumber(u.SteamTph) : ", \"kw\": " + HandJsonNumber(u.Kw)) +
             ", \"input\": " + HandJsonList(u.Input) + ", \"main\": " + std::to_string(u.Main) +
             ", \"kubun\": " + std::to_string(u.Kubun) + ", \"heat_cap\": " + HandJsonList(u.HeatCap) +
             ", \"heat_in\": " + HandJsonList(u.HeatIn) + ", \"part_load\": " + HandJsonList(u.PartLoad) + "}";
    }
    return s + "]";
}

// What reference script `script` (tests/cost/running/reference) prints for
// JSON job `job`; a failed script fails the test.
inline std::string HandScriptOutput(const std::string& script, const std::string& job)
{
    const std::string jobPath = (std::filesystem::temp_directory_path() /
                                 ("vrk_" + script + "_" + std::to_string(getpid()) + ".json"))
                                    .string();
    std::ofstream(jobPath, std::ios::binary | std::ios::trunc) << job;
    const std::string command = std::string("python3 ") + VRK_SOURCE_DIR + "/tests/cost/running/reference/" + script +
                                ".py '" + jobPath + "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    EXPECT_NE(out, nullptr) << command;
    if (!out) return {};
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    EXPECT_EQ(pclose(out), 0) << command << "\n" << text;
    std::filesystem::remove(jobPath);
    return text;
}

// The script's figures for the job.
inline HandSteamFigures HandSteam(const HandSteamJob& j)
{
    const auto quoted = HandJsonText;
    const auto number = HandJsonNumber;
    const auto list = [](const auto& v) { return HandJsonList(v); };
    const auto units = HandJsonUnits;
    std::string job = "{\"c102\": " + number(HandKeisuu(j.Master, 102)) +
                      ", \"c401\": " + number(HandKeisuu(j.Master, 401)) +
                      ", \"c106\": " + number(HandKeisuu(j.Master, 106)) + ", \"listing\": " + quoted(j.Listing) +
                      ", \"months\": " + list(j.Months) + ", \"chiku\": " + std::to_string(j.Chiku) + ", \"hours\": [";
    for (std::size_t m = 0; m < 12; ++m) job += (m ? ", " : "") + number(j.Hours[m][1]);
    job += "], \"systems\": [";
    for (std::size_t i = 0; i < j.Systems.size(); ++i) {
        const HandSteamSystem& s = j.Systems[i];
        job += std::string(i ? ", " : "") + "{\"rooms\": [";
        for (std::size_t r = 0; r < s.Rooms.size(); ++r) job += (r ? ", " : "") + quoted(s.Rooms[r]);
        job += "], \"storeys\": " + std::to_string(s.Storeys) + ", \"design\": " + number(s.Design) +
               ", \"heading\": " + quoted(s.Heading) + ", \"days\": " + list(s.Days) +
               ", \"hours\": " + list(s.Hours);
        if (j.Maker == HandSteamJob::ByElectrode)
            job += ", \"electrode\": {\"output\": " + number(s.ElectrodeOutput) +
                   ", \"input\": " + number(s.ElectrodeInput) + "}";
        job += "}";
    }
    job += "], \"maker\": {\"kind\": ";
    if (j.Maker == HandSteamJob::ByGenerator)
        job += "\"generator\", \"steam\": " + number(j.Generator.Steam) + ", \"input\": " + list(j.Generator.Input) +
               ", \"units\": " + units(j.Generator.Units) + "}";
    else
        job += j.Maker == HandSteamJob::ByElectrode ? "\"electrode\"}" : "\"plant\"}";
    if (j.Plant) {
        const HandPlant& p = *j.Plant;
        job += ", \"plant\": {\"plan\": " + std::to_string(p.Plan) + ", \"block\": " + quoted(p.Block) +
               ", \"systems\": [";
        for (std::size_t i = 0; i < p.Systems.size(); ++i)
            job += std::string(i ? ", " : "") + "{\"heading\": " + quoted(p.Systems[i].first) +
                   ", \"storeys\": " + std::to_string(p.Systems[i].second) + "}";
        job += "], \"days\": " + list(p.Days) + ", \"heating_only\": " + (p.HeatingOnly ? "true" : "false") +
               ", \"aux_kw\": " + number(p.AuxKw) + ", \"heat_pump_kw\": " + number(p.HeatingPumpKw) +
               ", \"hours_a_day\": " + std::to_string(p.HoursADay) +
               ", \"units\": " + units(p.Units) + "}";
    }
    if (j.Base) {
        job += ", \"base\": {";
        for (std::size_t m = 0; m < 2; ++m) {
            job += std::string(m ? ", " : "") + (m == 0 ? "\"annual\": [" : "\"full\": [");
            for (std::size_t t = 0; t < 12; ++t) job += (t ? ", " : "") + list(j.Base->Quantity[m][t]);
            job += "]";
        }
        job += "}, \"gas_mj\": " + number(j.Base->GasMJ) + ", \"oil_mj\": " + number(j.Base->OilMJ);
    }
    job += "}";
    HandSteamFigures f;
    const std::string text = HandScriptOutput("humidifier_steam", job);
    std::istringstream lines(text);
    std::size_t read = 0;
    for (std::string what; lines >> what;) {
        if (what == "modes") {
            for (auto* v : {&f.ModeTotal, &f.ModeUncharged, &f.ModeDays})
                for (double& x : *v) lines >> x;
            continue;
        }
        if (what == "listing") {
            lines >> f.ListingMismatches;
            continue;
        }
        int month = 0;
        lines >> month;
        HandSteamMonth& m = f.Months[what == "annual" ? 0 : 1].at(std::size_t(month - 1));
        lines >> m.Kg;
        for (auto* v : {&m.Energy, &m.Plant, &m.PlantWithout})
            for (double& x : *v) lines >> x;
        for (double& x : m.Yen) lines >> x;
        lines >> m.Nenfuka >> m.Secondary;
        ++read;
    }
    EXPECT_EQ(read, 2 * j.Months.size()) << text;
    return f;
}

// One heat-source group's year by both methods (0 annual loads, 1 full-load
// hours): the run's energies and the charges ENERGY holds, by month.
struct HandYear {
    std::array<std::array<TukiEnergy, 12>, 2> Energy{};
    std::array<std::array<EnergyTukiRecord, 12>, 2> Charged{};
};

// The months of `none` as the base of a job.
inline HandSteamBase HandBaseOf(const std::string& master, const HandYear& none)
{
    std::array<std::array<std::array<double, 4>, 12>, 2> quantity{};
    for (std::size_t m = 0; m < 2; ++m)
        for (std::size_t t = 0; t < 12; ++t) {
            const TukiEnergy& e = none.Energy[m][t];
            quantity[m][t] = {e.Denki[0], e.Denki[2], e.Gas, e.Abura};
        }
    return HandBase(master, quantity);
}

// The humidifiers' own generator in RCCBLIST: a "0051" holder of the whole
// plan, on no floor, system or room.
inline bool IsOwnGeneratorHolder(const RccbListRecord& r)
{
    return r.BunruiCode.Text().compare(0, 4, "0051") == 0 && r.FloorID.Int() == -1 && r.SlotNo.Int() == 0 &&
           r.KeitouID.Int() == 0 && r.ShituNo.Int() == 0;
}

// What a building on ProjectBuilder::PlantRowProject shows the script for
// plan `plan`: its rooms (name, holiday pattern and hours; the k-th on
// system (1, k) of floor 1); the maker of the steam (none where `makes` is false:
// then the plant alone, as the run stages it without humidifiers); its main
// heat source's plant, whose heating entry `pick` chooses (`steam` where it
// is rated in t/h, else heating kW in column `column`), heating whatever
// the day's loads lean to where `heatingOnly`; the whole year of region 1 by
// both methods on the office's full-load hours (kOfficeZenfukaHours of
// SampleTariffs.h, `hours`), priced on `none`'s months.
struct PlantRowRoom {
    std::string Name;
    int Pattern = 1;
    std::array<int, 2> Hours{};
};
inline HandSteamJob PlantRowJob(const std::string& master, int plan, const std::vector<PlantRowRoom>& rooms,
                                bool makes, bool electrode,
                                bool own, const std::function<bool(const RccbListRecord&)>& pick, bool steam,
                                int column, bool heatingOnly, const std::array<std::array<double, 2>, 12>& hours,
                                const HandYear& none)
{
    HandSteamJob j;
    j.Master = master;
    j.Listing = App().WorkDir + clsCalcNetuFuka::kNenkanListings[0];
    for (int m = 1; m <= 12; ++m) j.Months.push_back(m);
    j.Hours = hours;
    j.Chiku = 1;
    j.Maker = !makes ? HandSteamJob::ByPlant
              : electrode ? HandSteamJob::ByElectrode
              : own       ? HandSteamJob::ByGenerator
                          : HandSteamJob::ByPlant;
    std::array<double, 12> carried{};
    for (std::size_t k = 1; k <= rooms.size(); ++k) {
        HandSteamSystem s;
        s.Rooms = {"［室: 1F - " + rooms[k - 1].Name + "］"};
        s.Design = makes ? HandDesignSteam(plan, 1, int(k)) : 0;
        s.Heading = "10" + std::to_string(k);
        s.Days = HandPatternDays(master, rooms[k - 1].Pattern);
        s.Hours = rooms[k - 1].Hours;
        for (std::size_t t = 0; t < 12; ++t) carried[t] = std::max(carried[t], s.Days[t]);
        EXPECT_EQ(s.Design > 0, makes) << rooms[k - 1].Name;
        if (j.Maker == HandSteamJob::ByElectrode) {
            const HandSteamBoiler units = HandBoilerRating(plan, master, [&](const RccbListRecord& x) {
                return x.BunruiCode.Text() == "030400" && x.KeitouID.Int() == int(k);
            });
            s.ElectrodeOutput = units.Steam / 1000;
            s.ElectrodeInput = units.Input[0];
            EXPECT_GT(s.ElectrodeOutput, 0) << rooms[k - 1].Name;
        }
        j.Systems.push_back(s);
    }
    if (j.Maker == HandSteamJob::ByGenerator) {
        j.Generator = HandBoilerRating(plan, master, IsOwnGeneratorHolder);
        EXPECT_GT(j.Generator.Steam, 0) << "no generator";
    }
    HandPlant p;
    p.Plan = plan;
    p.Systems = HandPlantSystems(plan, 1);
    p.Days = carried;
    p.HeatingOnly = heatingOnly;
    p.AuxKw = HandAuxKw(plan, 1, master);
    // The plant's hours a day: those of its rooms together.
    int hoursADay = 0;
    for (int h = 0; h < 24; ++h) {
        bool on = false;
        for (const PlantRowRoom& r : rooms) {
            const auto [a, b] = r.Hours;
            on = on || a == b || (a < b ? a <= h && h < b : h >= a || h < b);
        }
        hoursADay += on;
    }
    p.HoursADay = hoursADay;
    p.HeatingPumpKw = HandHeatingPumpKw(plan, 1, master);
    p.Units = HandPlantUnits(plan, master, pick, steam, column);
    EXPECT_FALSE(p.Units.empty()) << plan;
    j.Plant = p;
    j.Base = HandBaseOf(master, none);
    return j;
}

// A group's months with humidifiers set against the same without: where
// nothing makes steam (なし, 気化式) they are the same, energies, hours and
// charges; else what moved is the steam's energy by hand, electricity of
// the heat sources' kind for a generator, of the secondary side's for
// electrode units, with the plant's change worked by hand where the job
// stages it (else only the energies the plant's heating does not draw are
// held to the hand figure: `draws`); then the months' charges too.
inline void ExpectSteamMonths(const HandSteamJob& job, bool makes, const HandSteamFigures& hand, const HandYear& with,
                              const HandYear& none, std::array<bool, 3> draws = {true, true, true})
{
    for (int month : job.Months) {
        const std::size_t t = std::size_t(month - 1);
        for (std::size_t m = 0; m < 2; ++m) {
            SCOPED_TRACE(std::string(m == 0 ? "annual loads" : "full-load hours") + ", month " + std::to_string(month));
            const TukiEnergy &a = with.Energy[m][t], &b = none.Energy[m][t];
            if (!makes) {
                for (int k = 0; k < 3; ++k) EXPECT_EQ(a.Denki[k], b.Denki[k]) << k;
                EXPECT_EQ(a.Gas, b.Gas);
                EXPECT_EQ(a.Abura, b.Abura);
                for (int d = 0; d < 2; ++d)
                    for (int e = 0; e < 2; ++e) EXPECT_EQ(a.UntenJikan[d][e], b.UntenJikan[d][e]);
                EXPECT_EQ(std::memcmp(&with.Charged[m][t], &none.Charged[m][t], sizeof(EnergyTukiRecord)), 0)
                    << "the month's charges moved";
                continue;
            }
            const HandSteamMonth& h = hand.Months[m][t];
            std::array<double, 3> change{};
            for (std::size_t k = 0; k < 3; ++k) change[k] = h.Plant[k] - h.PlantWithout[k];
            const bool electrode = job.Maker == HandSteamJob::ByElectrode;
            const std::array<double, 4> due = {(electrode ? 0 : h.Energy[0]) + change[0],
                                               (electrode ? h.Energy[0] : 0) + h.Secondary, h.Energy[1] + change[1],
                                               h.Energy[2] + change[2]};
            const std::array<double, 4> moved = {a.Denki[0] - b.Denki[0], a.Denki[2] - b.Denki[2], a.Gas - b.Gas,
                                                 a.Abura - b.Abura};
            const bool staged = job.Plant.has_value();
            const std::array<bool, 4> worked = {staged || !draws[0], true, staged || !draws[1], staged || !draws[2]};
            static const char* const names[] = {"kWh of the heat sources", "kWh of the secondary side", "m³", "L"};
            for (std::size_t k = 0; k < 4; ++k)
                if (worked[k]) {
                    EXPECT_NEAR(moved[k], due[k], 1e-6) << names[k];
                }
            EXPECT_EQ(a.Denki[1], b.Denki[1]);
            if (!staged || !job.Base) continue;
            const EnergyTukiRecord& charged = with.Charged[m][t];
            if (b.Gas + due[2] > 0) {
                EXPECT_EQ(charged.GasRyoukinGoukei.Value(), h.Yen[0]);
            }
            if (b.Denki[0] + due[0] > 0) {
                EXPECT_EQ(charged.DenkiRyoukin[0].Value(), h.Yen[1]);
            }
            if (b.Denki[2] + due[1] > 0) {
                EXPECT_EQ(charged.DenkiRyoukin[2].Value(), h.Yen[2]);
            }
            if (b.Abura + due[3] > 0) {
                EXPECT_EQ(charged.AburaRyoukin.Value(), h.Yen[3]);
            }
        }
    }
}

}  // namespace vrktest
