// The water side and the rooms of buildings entered two ways, run as the
// user runs them: heat loads, capacities, the initial cost and the running
// cost. A row that stands for several storeys, or rooms served from another
// row, give the main, the risers, the pumps' heads and motors and the
// secondary energy of the same building entered as rows of one storey each,
// and each storey's room its own outlets, grilles, branches and room units.
// Each building is StoreyRowsProject's: an office of 200 m² on every row, a
// machine room and a shaft beside it, a gas absorption chiller-heater in the
// lowest row's machine room (StoreyRowsPlantRooms).
#include "InitialCostFixture.h"

#include "PhaseModel.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/dao.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace initialtest {
namespace {

using Row = ProjectBuilder::StoreyRow;

// What serves the rows' offices: each row's own air handler, or the first
// row's fan-coil units or air handler.
enum class Units { OwnRows, FirstRowFanCoils, FirstRowAirHandler };

// The estimate's lines of plan 1's main system: "type name size unit" to the quantity.
std::map<std::string, std::string> EstimateLines()
{
    std::map<std::string, std::string> lines;
    WorkFileHandle initial(App().WorkDir + "INITIAL.WK1", true);
    for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t)
        for (int k = 0; k < CostResultRecords::UchiwakeLines; ++k) {
            InitialUchiwakeRecord r;
            GetInitialUchiwakeRec(initial, CostResultRecords::InitialUchiwake(t, 1, k), r);
            std::string name = r.BunruiName.Text();
            while (!name.empty() && name.back() == ' ') name.pop_back();
            if (name.empty()) continue;
            std::string size = r.Kikaku1.Text();
            size.erase(0, size.find_first_not_of(' '));
            std::string unit = r.KikakuTani.Text();
            unit.erase(unit.find_last_not_of(' ') + 1);
            std::string quantity = r.Suuryou.Text();
            quantity.erase(0, quantity.find_first_not_of(' '));
            lines[std::to_string(t) + " " + name + " " + size + unit] = quantity;
        }
    return lines;
}

// The distributed units' capacity rows of plan 1 by FloorID: their loads (cooling, heating).
std::map<int, std::array<double, 2>> RoomUnitLoads()
{
    std::map<int, std::array<double, 2>> loads;
    const std::string path = App().WorkDir + "KUUYOU.WK1";
    const auto rows = int32_t(std::filesystem::file_size(path) / KuuyouRecord::Length);
    for (int32_t n = 1; n <= rows; ++n) {
        const KuuyouRecord r = ProjectBuilder::Read<KuuyouRecord>("KUUYOU.WK1", n);
        if (r.ShituNo.Int() == 1) loads[r.FloorID.Int()] = {r.Fuka[0].Value(), r.Fuka[1].Value()};
    }
    return loads;
}

// What a building's water side came to.
struct WaterSide {
    std::string MainAndRisers;  // piping group 1's main and risers: pipe row x metres
    std::string Pumps;          // the main system's pumps: code, models and units
    double Loss = 0;            // the largest friction loss of the group, kPa: the pumps' head
    int Model = 0;              // the chilled and hot water pump's model
    double Flow = 0;            // the plant's cooling peak, W
    double Secondary = 0;       // kWh a year of the secondary side
    std::map<std::string, std::string> Estimate;  // EstimateLines
    clsInitialBuzai Ducts;                        // the main system's bill after the duct phase
};

class StoreyWaterSideTest : public InitialCostFixture {
protected:
    void Fresh(std::vector<Row> rows, Units units = Units::OwnRows)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = ProjectBuilder();
        rows.front().slab = true;
        rows.back().roof = true;
        Build().StoreyRowsProject(rows).StoreyRowsPlantRooms(int(rows.size()));
        if (units == Units::FirstRowFanCoils) Build().StoreyRowsOnFirstRowUnits(int(rows.size()));
        if (units == Units::FirstRowAirHandler) Build().StoreyRowsOnFirstRowAirHandler(int(rows.size()));
    }

    WaterSide Run()
    {
        clsCalcNetuFuka loads;
        RunAndCommit(loads);
        clsCalcKikiYouryou capacity;
        RunAndCommit(capacity);
        WaterSide w;
        {
            clsInitialBuzai pipes, pumps;
            clsCalcInitialCost engine(&notices);
            engine.AfterStep = [&](int step, const clsInitialBuzai& b) {
                if (engine.Data().CurrentSystem != 1) return;
                if (step == 3) {
                    pipes = b;
                    w.Loss = engine.Haikan()[0].Item.at(0)[0];
                }
                if (step == 5) pumps = b;
                if (step == 6) w.Ducts = b;
            };
            ScriptedProgress progress;
            int16_t position = 1;
            const bool ok = engine.CalcInitialCost(progress, engine.GetGaugeCount(), position);
            EXPECT_TRUE(engine.FixResultFiles(ok) && ok);
            w.Estimate = EstimateLines();
            w.MainAndRisers = Entries(pipes, "040002", {-1, 0, 1, 0, 0});
            for (const char* code : {"010300", "010500"})
                w.Pumps += std::string(code) + " " + Entries(pumps, code, {-1, code[3] == '3' ? 2 : 1, 0, 0, 0}) + "; ";
            if (pumps.ExistsBuzai("010300") && pumps.GetKikakuCount("010300") > 0) {
                pumps.SelectBuzai("010300");
                pumps.SetKikakuIndex(0);
                pumps.SetSuuryouIndex(0);
                w.Model = pumps.GetSuuryouKey();
            }
        }
        const Maxfuka2Record plant = Read<Maxfuka2Record>("MAXFUKA2.WK1", LoadResultRecords::NetugenMain);
        w.Flow = plant.ReiDan[0].Jikoku[plant.ReiDan[0].SaidaiJikoku.Int()].Goukei.Value();
        EXPECT_TRUE(notices.Empty()) << notices.MessageText();

        vrktest::AnnualMethodOnSampleContracts(Build(), 1);
        ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
        clsCalcRunningCost running;
        EXPECT_TRUE(vrktest::RunAndCommit(running));
        for (int r = 3; r < 3 + 24; ++r) w.Secondary += Read<EnergyTukiRecord>("ENERGY.WK1", r).DenkiShiyouryou[2].Value();
        return w;
    }
};

TEST_F(StoreyWaterSideTest, BuildingsEnteredTwoWaysGetTheSameMainsRisersAndPumps)
{
    const std::vector<Row> sixRows = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    const struct {
        const char* name;
        std::vector<Row> rows, single;
        Units units;
    } cases[] = {
        {"a 1～3F row", {{1, 3}}, {{1, 1}, {2, 2}, {3, 3}}, Units::OwnRows},
        {"rooms of 1F, 2～3F and 4～6F on 1F's fan-coil units", {{1, 1}, {2, 3}, {4, 6}}, sixRows,
         Units::FirstRowFanCoils},
        {"1F and a 2～6F row", {{1, 1}, {2, 6}}, sixRows, Units::OwnRows},
        {"1F and a 2～7F row", {{1, 1}, {2, 7}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}},
         Units::OwnRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.rows, c.units);
        const WaterSide rows = Run();
        Fresh(c.single, c.units);
        const WaterSide single = Run();
        std::printf("%s: %s | %s| loss %.3f kPa | secondary %.0f kWh\n", c.name, rows.MainAndRisers.c_str(),
                    rows.Pumps.c_str(), rows.Loss, rows.Secondary);
        ASSERT_GT(single.Loss, 0);
        EXPECT_EQ(rows.MainAndRisers, single.MainAndRisers);
        EXPECT_EQ(rows.Pumps, single.Pumps);
        EXPECT_NEAR(rows.Loss, single.Loss, 1e-9);
        EXPECT_NEAR(rows.Secondary, single.Secondary, 1.0 + 1e-4 * single.Secondary);
    }
}

// The sample's chilled and hot water pipes "040002": nominal size, the
// largest flow (L/min) and the friction loss (kPa/m) of each row.
struct Pipe {
    int size;
    double flow, loss;
};
constexpr Pipe kPipes[] = {{20, 12, 0.50},  {25, 25, 0.45},  {32, 50, 0.45},   {40, 75, 0.40},
                           {50, 150, 0.40}, {65, 280, 0.40}, {80, 450, 0.35},  {100, 900, 0.35},
                           {125, 1600, 0.30}, {150, 2600, 0.30}, {200, 5500, 0.30}};
// The pipe that carries a flow; its row from 1.
int PipeRow(double litresPerMinute)
{
    for (int i = 0; i < int(std::size(kPipes)); ++i)
        if (kPipes[i].flow >= litresPerMinute) return i + 1;
    return int(std::size(kPipes));
}
// Water at ΔT 5 K carrying q W: q / (4.186 kJ/kgK × 5 K) kg/s, in L/min.
double Flow(double watts) { return watts / 1000 / (4.186 * 5) * 60; }

// The 7-storey building with its plant room on 1F and a 2～7F row, worked
// by hand from the loads the heat-load run gave: the main carries 1F's
// system and six storeys of the row's; the riser a section on each storey,
// 4 m high, from storey 7 (the row's storey that needs the most) down to
// storey 1; the pump head the largest loss over 9.81 times the joints' and
// valves' factor (coefficient 204, 1.5) plus 5 m; the motor the smallest of
// the pump's size that gives flow × head / (0.5 × 6120) kW (efficiency,
// coefficient 111, 0.5).
TEST_F(StoreyWaterSideTest, ThePlantOfASevenStoreyBuildingWorkedByHand)
{
    Fresh({{1, 1}, {2, 7}});
    const WaterSide w = Run();
    // A system's load for the pipes: the larger of its cooling and heating peaks.
    const auto load = [&](int32_t record) {
        const Maxfuka2Record r = Read<Maxfuka2Record>("MAXFUKA2.WK1", record);
        double most = 0;
        for (const auto& day : r.ReiDan) most = std::max(most, day.Jikoku[day.SaidaiJikoku.Int()].Goukei.Value());
        return most;
    };
    const double first = load(LoadResultRecords::Maxfuka2Keitou(1, 1));
    const double mean = load(LoadResultRecords::Maxfuka2Keitou(2, 1));
    const double top = std::max(mean, load(LoadResultRecords::Maxfuka2KeitouStorey(2, 1)));
    const double rest = (6 * mean - top) / 5;
    ASSERT_GT(top, mean) << "the roof storey needs the most";

    // The main from the machine room (23, 2.5) to the shaft (27, 9): 10.5 m,
    // supply and return.
    std::map<int, double> metres;
    const int mainRow = PipeRow(Flow(first + 6 * mean));
    metres[mainRow] += 2 * 10.5;
    double loss = kPipes[mainRow - 1].loss * 10.5;
    double carried = 0;
    for (int storey = 7; storey >= 1; --storey) {
        carried += storey == 7 ? top : storey == 1 ? first : rest;
        const int row = PipeRow(Flow(carried));
        metres[row] += 2 * 4.0;
        loss += kPipes[row - 1].loss * 4.0;
    }
    // The row's branch, machine room to shaft, sized for its storey 7.
    loss += kPipes[PipeRow(Flow(top)) - 1].loss * 10.5;
    EXPECT_EQ(kPipes[mainRow - 1].size, 100);
    std::string expected;
    for (const auto& [row, m] : metres) expected += (expected.empty() ? "" : " ") + std::to_string(row) + "x" + std::to_string(int(m));
    // The bill's entries ("row x metres"), in row order.
    std::map<int, double> byRow;
    for (std::size_t at = 0; at < w.MainAndRisers.size();) {
        std::size_t end = w.MainAndRisers.find(' ', at);
        if (end == std::string::npos) end = w.MainAndRisers.size();
        const std::string e = w.MainAndRisers.substr(at, end - at);
        byRow[std::stoi(e.substr(0, e.find('x')))] += std::stod(e.substr(e.find('x') + 1));
        at = end + 1;
    }
    std::string got;
    for (const auto& [row, m] : byRow) got += (got.empty() ? "" : " ") + std::to_string(row) + "x" + std::to_string(int(m));
    EXPECT_EQ(got, expected);
    EXPECT_NEAR(w.Loss, loss, 1e-9);

    // The pump: the plant's cooling peak through one chiller-heater.
    const double head = loss / 9.81 * 1.5 + 5;
    const double flow = Flow(w.Flow);
    const double output = flow * head / (0.5 * 6120);
    const int size = kPipes[PipeRow(flow) - 1].size;
    dao::Database db(MasterPath(), true, true);
    dao::Recordset pumps = db.OpenRecordset(
        "SELECT KikakuID, Kikaku3 FROM BuzaiKikaku WHERE BuzaiIDL = 211 AND CAST(Kikaku1 AS REAL) = ? "
        "AND CAST(Kikaku3 AS REAL) >= ? ORDER BY CAST(Kikaku3 AS REAL)",
        {dao::Value(size), dao::Value(output)});
    ASSERT_FALSE(pumps.Eof());
    EXPECT_EQ(w.Model, int(pumps.Get(0).ToLong())) << size << " A, " << output << " kW, head " << head << " m";
}

// Every storey of a row lays out its room on its own loads: the roof only on
// the top storey, the slab or the pilotis only on the lowest (the heat-load
// run keeps the room as entered, with both). The estimate's lines are those
// of the building entered row by row: outlets, grilles, branch ducts and
// dampers, risers to rooms served from another row, in-room pipes; a room
// unit on every storey of the row is chosen for the storey that needs the
// most in each season, never for the roof and the slab or pilotis together.
TEST_F(StoreyWaterSideTest, BuildingsEnteredTwoWaysGetTheSameRooms)
{
    const std::vector<Row> sixRows = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    Row overPilotis{2, 4}, secondOverPilotis{2, 2};
    overPilotis.pilotis = secondOverPilotis.pilotis = true;
    const std::vector<Row> pilotisRows = {{1, 1}, secondOverPilotis, {3, 3}, {4, 4}};
    const struct {
        const char* name;
        std::vector<Row> rows, single;
        Units units;
    } cases[] = {
        {"a 1～3F row, its roof and slab", {{1, 3}}, {{1, 1}, {2, 2}, {3, 3}}, Units::OwnRows},
        {"1F and a 2～6F row", {{1, 1}, {2, 6}}, sixRows, Units::OwnRows},
        {"B1 and a 1～3F row", {{-1, -1, false, false, true}, {1, 3}},
         {{-1, -1, false, false, true}, {1, 1}, {2, 2}, {3, 3}}, Units::OwnRows},
        {"1F and a 2～4F row over a pilotis", {{1, 1}, overPilotis}, pilotisRows, Units::OwnRows},
        {"1F and a 2～6F row on 1F's air handler", {{1, 1}, {2, 6}}, sixRows, Units::FirstRowAirHandler},
        {"1F and a 2～4F row over a pilotis on 1F's fan-coil units", {{1, 1}, overPilotis}, pilotisRows,
         Units::FirstRowFanCoils},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.rows, c.units);
        const WaterSide rows = Run();
        const std::map<int, std::array<double, 2>> rowUnits = RoomUnitLoads();
        Fresh(c.single, c.units);
        const WaterSide single = Run();
        const std::map<int, std::array<double, 2>> singleUnits = RoomUnitLoads();
        ASSERT_FALSE(single.Estimate.empty());
        for (const auto& [line, quantity] : single.Estimate) {
            const auto it = rows.Estimate.find(line);
            EXPECT_TRUE(it != rows.Estimate.end() && it->second == quantity)
                << line << ": " << (it == rows.Estimate.end() ? "none" : it->second) << " against " << quantity;
        }
        for (const auto& [line, quantity] : rows.Estimate)
            EXPECT_TRUE(single.Estimate.count(line)) << line << ": " << quantity << " against none";
        if (c.units != Units::FirstRowFanCoils) continue;
        // Each row's room units carry its storey that needs the most, season by season.
        ASSERT_EQ(rowUnits.size(), c.rows.size());
        int floorId = 1, storey = 1;
        for (const Row& r : c.rows) {
            std::array<double, 2> most{};
            for (int s = r.from; s <= r.to; ++s, ++storey)
                for (std::size_t d = 0; d < 2; ++d) most[d] = std::max(most[d], singleUnits.at(storey)[d]);
            EXPECT_EQ(rowUnits.at(floorId), most) << "FloorID " << floorId;
            ++floorId;
        }
    }
}

// The outlets of a 1～3F row (its office ticked for roof and slab), worked by
// hand from each storey's own loads: the room loads of the same building
// entered as three rows. A storey's supply air is its larger room load over
// 1.2 kg/m³ × 1005 J/kgK × 10 K (coefficient 112), in m³/h rounded up; the
// office (20 × 10 m) has outlet positions every 3 m (coefficient 304),
// 6 × 3 of them; the outlet is the smallest anemostat of the sample (200,
// 350, 550, 800, 1100 m³/h) that takes the air of one position, and the
// count the storey's air over that outlet's, rounded up. The estimate
// counts them with the duct allowance (coefficient 307, 1.1).
TEST_F(StoreyWaterSideTest, TheOutletsOfARowWorkedByHandFromEachStorey)
{
    constexpr double kOutlets[] = {200, 350, 550, 800, 1100};
    struct Storey {
        double size = 0;
        int count = 0;
    };
    const auto outlets = [&](const Maxfuka1Record& r) {
        const double load = std::max(r.ReiDan[0].Fuka.ShitunaiGoukei.Value(), r.ReiDan[1].Fuka.ShitunaiGoukei.Value());
        const double air = std::ceil(load / (1005.0 / 3600.0 * 1.2 * 10));
        Storey s;
        for (double capacity : kOutlets)
            if (capacity >= air / 18) {
                s.size = capacity;
                break;
            }
        s.count = int(std::ceil(air / s.size));
        return s;
    };

    Fresh({{1, 1}, {2, 2}, {3, 3}});
    clsCalcNetuFuka singleLoads;
    RunAndCommit(singleLoads);
    int expected = 0;
    for (int floorId = 1; floorId <= 3; ++floorId) {
        const Storey s = outlets(Read<Maxfuka1Record>("MAXFUKA1.WK$", 500 * floorId + 1));
        EXPECT_EQ(s.size, 550) << "250 mm on storey " << floorId;
        expected += s.count;
    }

    Fresh({{1, 3}});
    const WaterSide row = Run();
    // The room as the heat-load run keeps it, roof and slab together, would
    // give every storey more.
    EXPECT_GT(3 * outlets(Read<Maxfuka1Record>("MAXFUKA1.WK$", 500 + 1)).count, expected);

    clsInitialBuzai bill = row.Ducts;
    double counted = 0;
    bill.SelectBuzai("041009");
    for (int k = 0; k < bill.GetKikakuCount(); ++k) {
        bill.SetKikakuIndex(k);
        if (bill.GetKikakuKey(1) != 1 || bill.GetKikakuKey(5) != 1) continue;
        for (int e = 0; e < bill.GetSuuryouCount(); ++e) {
            bill.SetSuuryouIndex(e);
            EXPECT_EQ(bill.GetSuuryouKey(), 3) << "the third anemostat, 550 m³/h";
            counted += 3 * bill.GetSuuryou();  // the row's entry counts on each of its three storeys
        }
    }
    EXPECT_NEAR(counted, expected, 1e-9);
    EXPECT_EQ(row.Estimate.at("3 給気吹出口 250mm"), std::to_string(int(std::floor(1.1 * expected + 0.5))));
}

}  // namespace
}  // namespace initialtest
