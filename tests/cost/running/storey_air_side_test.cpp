// The air side of buildings entered two ways, run as the user runs them:
// heat loads, capacities, the initial cost, then the running cost by the
// annual method. A building whose rows stand for several storeys, or whose
// rooms are served from another row, moves the air of every storey: its
// fans, outdoor-air units, ducts and the fans' energy are those of the same
// building entered row by row, or differ only where the plant differs.
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "cost/running/clsCalcRunningCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace cr = CostResultRecords;

std::string Trimmed(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// What a plan's runs gave.
struct AirSide {
    // The estimate's equipment (type 1) and duct (type 3) lines of the main
    // system: "name size unit" to the quantity.
    std::map<std::string, std::string> Equipment, Ducts;
    // The heads of the air side's entries in the list of energy-consuming
    // models (fans 0302, outdoor-air units 0201, total heat exchangers
    // 0301): system, code, floor index, slot, system, room, model, count.
    std::set<std::string> Units;
    double Secondary = 0;    // kWh a year of the secondary side
    double Electricity = 0;  // kWh a year
    double Charges = 0;      // yen a year
};

// The heads of the entries on the roof (floor index 0).
std::set<std::string> Roof(const AirSide& a)
{
    std::set<std::string> roof;
    for (const std::string& head : a.Units)
        if (head.substr(7, 2) == " 0") roof.insert(head);
    return roof;
}

void ExpectSameLines(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b,
                     const char* what)
{
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        EXPECT_TRUE(it != b.end() && it->second == value)
            << what << " " << key << ": " << value << " against " << (it == b.end() ? "none" : it->second);
    }
    for (const auto& [key, value] : b)
        EXPECT_TRUE(a.count(key)) << what << " " << key << ": none against " << value;
}

class StoreyAirSideTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }

    // A fresh work folder holding the project `build` writes.
    void Fresh(const std::function<void(vrktest::ProjectBuilder&)>& build)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        build(Build());
    }

    // Every run in the user's order, then the figures of plan `plan`.
    AirSide Run(int plan, int plans)
    {
        EXPECT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), plans);
        ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
        clsCalcRunningCost running;
        EXPECT_TRUE(vrktest::RunAndCommit(running));
        return Figures(plan);
    }

    AirSide Figures(int plan) const
    {
        AirSide a;
        const std::string n = std::to_string(plan);
        {
            WorkFileHandle initial(WorkPath("INITIAL.WK" + n), true);
            for (int t : {1, 3})
                for (int k = 0; k < cr::UchiwakeLines; ++k) {
                    InitialUchiwakeRecord r;
                    GetInitialUchiwakeRec(initial, cr::InitialUchiwake(t, 1, k), r);
                    const std::string name = Trimmed(r.BunruiName.Text());
                    if (name.empty()) continue;
                    const std::string key = name + " " + Trimmed(r.Kikaku1.Text()) + Trimmed(r.KikakuTani.Text());
                    (t == 1 ? a.Equipment : a.Ducts)[key] = Trimmed(r.Suuryou.Text());
                }
        }
        {
            const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK" + n));
            for (std::size_t at = 0; at + RccbListRecord::Length <= rccb.size(); at += RccbListRecord::Length) {
                const std::string rec = rccb.substr(at, RccbListRecord::Length);
                const std::string code = rec.substr(1, 6), family = code.substr(0, 4);
                if (family != "0302" && family != "0201" && family != "0301") continue;
                a.Units.insert(rec.substr(0, 24));
            }
        }
        a.Electricity = Read<EnergyNenkanRecord>("ENERGY.WK" + n, 1).DenkiShiyouryouGoukei.Value();
        a.Charges = Read<EnergyNenkanRecord>("ENERGY.WK" + n, 1).NenkanRyoukinGoukei.Value();
        for (int r = 3; r < 3 + 24; ++r) a.Secondary += Read<EnergyTukiRecord>("ENERGY.WK" + n, r).DenkiShiyouryou[2].Value();
        return a;
    }

    static void Print(const char* what, const AirSide& a)
    {
        std::printf("%s: secondary %.0f kWh, electricity %.0f kWh, charges %.0f yen\n", what, a.Secondary,
                    a.Electricity, a.Charges);
        for (const std::string& head : a.Units) std::printf("  %s\n", head.c_str());
    }
};

// One row of several storeys against a row for each storey, with a roof
// outdoor-air unit treating every office's outdoor air: the same plant.
TEST_F(StoreyAirSideTest, ARowOfSeveralStoreysMovesTheAirOfRowsOfOne)
{
    using Row = vrktest::ProjectBuilder::StoreyRow;
    struct Case {
        const char* name;
        std::vector<Row> rows, single;
    } cases[] = {
        {"one 1～3F row", {{1, 3}}, {{1, 1}, {2, 2}, {3, 3}}},
        {"B1 and a 1～3F row", {{-1, -1, false, true, true}, {1, 3}},
         {{-1, -1, false, true, true}, {1, 1}, {2, 2}, {3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh([&](vrktest::ProjectBuilder& b) { b.StoreyRowsProject(c.rows).StoreyRowsRoofOutdoorAir(int(c.rows.size())); });
        const AirSide rows = Run(1, 1);
        Fresh([&](vrktest::ProjectBuilder& b) {
            b.StoreyRowsProject(c.single).StoreyRowsRoofOutdoorAir(int(c.single.size()));
        });
        const AirSide single = Run(1, 1);
        Print(c.name, rows);
        Print("  entered row by row", single);
        ASSERT_EQ(Roof(single).size(), 2u);
        EXPECT_EQ(Roof(rows), Roof(single));
        ASSERT_GT(single.Secondary, 0);
        ExpectSameLines(rows.Equipment, single.Equipment, "equipment");
        ExpectSameLines(rows.Ducts, single.Ducts, "ducts");
        EXPECT_NEAR(rows.Secondary, single.Secondary, 1.0 + 1e-4 * single.Secondary);
        EXPECT_NEAR(rows.Electricity, single.Electricity, 1.0 + 1e-4 * single.Electricity);
        EXPECT_NEAR(rows.Charges, single.Charges, 1.0 + 1e-4 * single.Charges);
    }
}

// The five-storey office with its 2～4F rooms on 1F's air handler (plan 1)
// or their outdoor air on 1F's outdoor-air unit (plan 3), against the same
// building with every row on systems of its own. The roof outdoor-air unit
// of plan 1 treats the same air either way: the same unit and fan. Where a
// unit on 1F serves the three storeys above, the plant differs (one unit
// for four storeys instead of one on each): its fan moves what the row's
// units move together.
TEST_F(StoreyAirSideTest, RoomsServedFromAnotherRowCountEveryStoreyOfTheirRow)
{
    // Plan 3 as entered row by row: 2～4F gets an outdoor-air unit (2, 2)
    // of its own in its machine room.
    const auto ownRowPlan3 = [](vrktest::ProjectBuilder& b) {
        b.Keitou(3, 2, 2, 1, 3, 1, 4);
        b.EditKeitou(3, 2, 1, [](KeitouRecord& r) {
            r.KeitouName.SetText("外調機 2～4F");
            r.KikaishituNo.SetInt(1);
            r.ShaftNo.SetInt(1);
        });
        b.RoomPlan(3, 2, 0, {2, 1}, 1, {2, 2}).RoomPlan(3, 2, 1, {2, 1}, 1, {2, 2});
        b.ShaftCell(3, 2, {1, 2}, 0).ShaftCell(3, 2, {2, 2}, 1);
    };
    Fresh([](vrktest::ProjectBuilder& b) { b.FiveStoreyOfficeProject(); });
    const AirSide natural1 = Run(1, 3), natural3 = Figures(3);
    Fresh([&](vrktest::ProjectBuilder& b) {
        b.FiveStoreyOfficeProject().FiveStoreyOfficeOwnRowPlan1();
        ownRowPlan3(b);
    });
    const AirSide own1 = Run(1, 3), own3 = Figures(3);
    Print("plan 1, 2～4F on 1F's air handler", natural1);
    Print("plan 1, every row on its own systems", own1);
    Print("plan 3, 2～4F's outdoor air on 1F's unit", natural3);
    Print("plan 3, every row on its own systems", own3);

    // The roof unit (floor index 0) and its fan, whoever else serves the rooms.
    ASSERT_EQ(Roof(natural1).size(), 2u);
    EXPECT_EQ(Roof(natural1), Roof(own1));
    for (const auto* a : {&natural1, &own1, &natural3, &own3}) ASSERT_GT(a->Secondary, 0);

    // Worked by hand: a storey's office takes 400 m² × 3.8 = 1520 m³/h of
    // outdoor air (25 m³/h a person at 0.15 a m²), its meeting room 100 m² ×
    // 12.5 = 1250. The sample's fans move 1500, 3000, 5000, 8000, 12 000 and
    // 20 000 m³/h (models 1 to 6); one fan while the largest suffices.
    const struct {
        const char* what;
        const AirSide& plan;
        const char* entry;  // system, code, floor index, slot, system, room, model, count
    } fans[] = {
        // The roof unit: five storeys' offices and meeting rooms, 13 850.
        {"plan 1 roof unit", natural1, "1030200 0 0 1  0  6    1"},
        // 1F's air handler: its own and 2～4F's three offices, 6080.
        {"plan 1 1F air handler", natural1, "1030200 1 0 1  0  4    1"},
        {"plan 1 2～4F's own air handler, each storey 1520", own1, "1030200 2 0 1  0  2    1"},
        // 1F's outdoor-air unit: 1F's and 2～4F's offices and meeting rooms, 11 080.
        {"plan 3 1F outdoor-air unit", natural3, "1030200 1 0 2  0  5    1"},
        {"plan 3 2～4F's own unit, each storey 2770", own3, "1030200 2 0 2  0  2    1"},
    };
    for (const auto& f : fans) EXPECT_TRUE(f.plan.Units.count(f.entry)) << f.what;
}

}  // namespace
