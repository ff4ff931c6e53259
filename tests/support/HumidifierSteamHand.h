#pragma once
// The hand figure of a plan's steam humidifiers for one month, worked by
// tests/cost/running/reference/humidifier_steam.py (which never calls the
// program) on what the plan holds: the annual method's room listing, each
// humidifying system's design steam from the heat loads, and the rating of
// the boiler that makes the steam, read from the estimate's equipment list
// and the master.
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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
// humidifiers, the rated output (kg/h) and input (kW) of a storey's units.
struct HandSteamSystem {
    std::vector<std::string> Rooms;
    int Storeys = 1;
    double Design = 0;
    double ElectrodeOutput = 0, ElectrodeInput = 0;
};

// The boiler that makes the steam: rated steam (kg/h) and inputs [kW, m³/h,
// L/h] of all its units; a generator of the humidifiers' own is capped.
struct HandSteamBoiler {
    double Steam = 0;
    std::array<double, 3> Input{};
    bool Capped = false;
};

// By method (0 annual loads, 1 full-load hours; 2 the whole year by the
// annual loads, when asked): the steam (kg), energies [kWh, m³, L], the
// month's gas charge with them (0 when not asked) and, with the making
// group's month as a base, its charges [gas, electricity of the kind, oil].
struct HandSteamFigures {
    std::array<double, 3> Kg{};
    std::array<std::array<double, 3>, 3> Energy{};
    std::array<double, 3> GasYen{};
    std::array<std::array<double, 3>, 3> Yen{};
};

// The making group's month without the humidifiers, by method: [kWh of the
// tariff kind their electricity is charged on, m³, L]; and the calorific
// values of gas and oil (MJ/m³, MJ/L) the project's coefficients 406 and 407
// hold, which turn them into the tariffs' units.
struct HandSteamBase {
    std::array<std::array<double, 3>, 2> Quantity{};
    double GasMJ = 0, OilMJ = 0;
};

// The base of `quantity` with the coefficients of the master at `master`.
inline HandSteamBase HandBase(const std::string& master, const std::array<std::array<double, 3>, 2>& quantity)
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

// The script's figures for `month` (1..12): one calculation day weighted by
// `days`, `hours` heating full-load hours; gas[method] < 0 asks no charge;
// with yearDays (each month's days, January first) the whole year too; with
// a base, the month's charges. A boiler of no steam: electrode humidifiers.
inline HandSteamFigures HandSteam(double c102, int month, double days, double hours,
                                  const std::vector<HandSteamSystem>& systems, const HandSteamBoiler& boiler,
                                  const std::string& listing, std::array<double, 2> gas = {-1, -1},
                                  const std::vector<double>& yearDays = {}, const HandSteamBase* base = nullptr)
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
        job += "], \"storeys\": " + std::to_string(systems[i].Storeys) + ", \"design\": " + number(systems[i].Design);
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
    if (base) {
        job += ", \"base\": {";
        for (std::size_t m = 0; m < 2; ++m)
            job += std::string(m ? ", " : "") + (m == 0 ? "\"annual\": [" : "\"full\": [") +
                   number(base->Quantity[m][0]) + ", " + number(base->Quantity[m][1]) + ", " +
                   number(base->Quantity[m][2]) + "]";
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
        lines >> f.Kg[m] >> f.Energy[m][0] >> f.Energy[m][1] >> f.Energy[m][2] >> f.Yen[m][0] >> f.Yen[m][1] >>
            f.Yen[m][2];
        f.GasYen[m] = f.Yen[m][0];
        ++read;
    }
    EXPECT_EQ(read, 3) << text;
    return f;
}

}  // namespace vrktest
