// The water side of buildings entered two ways, run as the user runs them:
// heat loads, capacities, the initial cost and the running cost. A row that
// stands for several storeys, or rooms served from another row, give the
// main, the risers, the pumps' heads and motors and the secondary energy of
// the same building entered as rows of one storey each. Each building is
// StoreyRowsProject's: an office of 200 m² on every row, a machine room and
// a shaft beside it, a gas absorption chiller-heater in the lowest row's
// machine room (StoreyRowsPlantRooms).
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
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace initialtest {
namespace {

using Row = ProjectBuilder::StoreyRow;

// What a building's water side came to.
struct WaterSide {
    std::string MainAndRisers;  // piping group 1's main and risers: pipe row x metres
    std::string Pumps;          // the main system's pumps: code, models and units
    double Loss = 0;            // the largest friction loss of the group, kPa: the pumps' head
    int Model = 0;              // the chilled and hot water pump's model
    double Flow = 0;            // the plant's cooling peak, W
    double Secondary = 0;       // kWh a year of the secondary side
};

class StoreyWaterSideTest : public InitialCostFixture {
protected:
    void Fresh(std::vector<Row> rows, bool onFirstRowUnits)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = ProjectBuilder();
        rows.front().slab = true;
        rows.back().roof = true;
        Build().StoreyRowsProject(rows).StoreyRowsPlantRooms(int(rows.size()));
        if (onFirstRowUnits) Build().StoreyRowsOnFirstRowUnits(int(rows.size()));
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
            };
            ScriptedProgress progress;
            int16_t position = 1;
            const bool ok = engine.CalcInitialCost(progress, engine.GetGaugeCount(), position);
            EXPECT_TRUE(engine.FixResultFiles(ok) && ok);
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
        bool onFirstRowUnits;
    } cases[] = {
        {"a 1～3F row", {{1, 3}}, {{1, 1}, {2, 2}, {3, 3}}, false},
        {"rooms of 1F, 2～3F and 4～6F on 1F's fan-coil units", {{1, 1}, {2, 3}, {4, 6}}, sixRows, true},
        {"1F and a 2～6F row", {{1, 1}, {2, 6}}, sixRows, false},
        {"1F and a 2～7F row", {{1, 1}, {2, 7}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.rows, c.onFirstRowUnits);
        const WaterSide rows = Run();
        Fresh(c.single, c.onFirstRowUnits);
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
    Fresh({{1, 1}, {2, 7}}, false);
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

}  // namespace
}  // namespace initialtest
