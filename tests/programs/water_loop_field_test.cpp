// The users' Niigata office (tests/data/projects/field/niigata-office.vrk),
// whose plan 2 the user changed to water-source heat pumps on a water loop
// with a gas steam boiler, opened as a user opens it and run through from
// the runs' own windows: the loop rejects its heat through a cooling tower
// (the closed one its stored choice names), priced with the loop pump that
// circulates the loop through it and charged with its fan and make-up water
// by both methods; its heat pumps are priced on both ratings and named as
// what they are. With each humidifier method, every month of plan 2 by both
// methods equals reference/water_loop.py's hand figures, set beside the
// office's heat-pump chiller (plan 1) and absorber (plan 3). The tower's fan
// cycles on the loop's temperature: in each hour it draws its input for the
// share of the hour the loop's heat to reject takes of the tower's capacity,
// never its whole input for an hour with a little heat. The same office
// moved to 札幌 in 建物概要 holds to the script's figures the same way.
#include "base/ByteLength.h"
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/HumidifierMethods.h"
#include "core/records/CostResultRecords.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "design/systems/SystemSenteiModel.h"
#include "shell/ShellDialogs.h"
#include "shell/frmProject.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WaterLoopHand.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class WaterLoopFieldTest : public vrktest::MainProgramFixture {
protected:
    // A run's window opened as the menu opens it, `before` done on it, its
    // run started; true when the run committed.
    bool RunFrom(const std::function<frmCalcWindow*()>& make, const std::function<void(frmCalcWindow&)>& before = {})
    {
        ScriptedMessages said([](const std::string&) {});
        std::unique_ptr<frmCalcWindow> w(make());
        ShowWindow(w.get());
        if (before) before(*w);
        const bool committed = w->cmdKeisanDo_Click();
        CloseWindow(w.get());
        if (!committed)
            for (const auto& p : said.ShownPrompts()) ADD_FAILURE() << p.prompt;
        return committed;
    }
    // The estimate's breakdown lines of plan `plan`: "name spec quantity".
    static std::vector<std::string> Lines(int plan)
    {
        std::vector<std::string> lines;
        for (int t = 1; t <= 10; ++t)
            for (int n = 11 + 100 * (t - 1); n < 11 + 100 * t; ++n) {
                const InitialUchiwakeRecord r = Read<InitialUchiwakeRecord>("INITIAL.WK" + std::to_string(plan), n);
                if (Trim(r.BunruiName.Text()).empty()) break;
                lines.push_back(Trim(r.BunruiName.Text()) + " " + Trim(r.Kikaku1.Text()) + Trim(r.KikakuTani.Text()) +
                                " " + Trim(r.Suuryou.Text()) + Trim(r.SuuryouTani.Text()) + " " +
                                Trim(r.BuzaiShiyou.Text()));
            }
        return lines;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& start)
    {
        for (const std::string& l : lines)
            if (l.compare(0, start.size(), start) == 0) return true;
        return false;
    }
    struct Figures {
        vrktest::HandYear Loop;                      // plan 2's main system
        std::array<std::array<double, 2>, 3> Yen{};  // [plan][method]
        // [plan][method]: the year's kWh, m³ of gas and m³ of water, both systems.
        std::array<std::array<std::array<double, 3>, 2>, 3> Year{};
    };
    // The runs from the heat loads on, as the user takes them; the running
    // cost by full-load hours, then by the annual loads (whose listings the
    // hand figures read).
    Figures RunChain()
    {
        Figures f;
        EXPECT_TRUE(RunFrom([] { return new frmCalcNetuFuka; }));
        EXPECT_TRUE(RunFrom([] { return new frmCalcKikiYouryou; }));
        EXPECT_TRUE(RunFrom([] { return new frmCalcInitialCost; }));
        // A plan that burns gas now (the humidifiers' own generator beside
        // the heat-pump chiller) takes the first gas contract, as the user
        // chooses it in the running-cost window when it asks.
        for (int plan = 1; plan <= 3; ++plan) {
            const std::string file = "COSTJYOP.WK" + std::to_string(plan);
            CostJyoukenPlanRecord r = Read<CostJyoukenPlanRecord>(file, 1);
            if (r.EnergyFLG[0][1].Int() == 1 && r.Keiyaku[0].GasKeiyakuIndex.Int() == 0) {
                r.Keiyaku[0].GasKeiyakuIndex.SetInt(1);
                vrktest::ProjectBuilder::Write(file, 1, r);
            }
        }
        for (int method : {2, 1}) {
            EXPECT_TRUE(RunFrom([] { return new frmCalcRunningCost; }, [method](frmCalcWindow& w) {
                static_cast<frmCalcRunningCost&>(w).optEnergyCostCalcType[method - 1]->click();
            }));
            const std::size_t m = std::size_t(method - 1);
            for (std::size_t t = 0; t < 12; ++t) f.Loop.Charged[m][t] = Read<EnergyTukiRecord>("ENERGY.WK2", int(3 + t));
            for (int plan = 1; plan <= 3; ++plan)
                for (int g = 1; g <= 2; ++g) {
                    const EnergyNenkanRecord y = Read<EnergyNenkanRecord>("ENERGY.WK" + std::to_string(plan), g);
                    const std::size_t p = std::size_t(plan - 1);
                    f.Yen[p][m] += y.NenkanRyoukinGoukei.Value();
                    f.Year[p][m][0] += y.DenkiShiyouryouGoukei.Value();
                    f.Year[p][m][1] += y.GasShiyouryouGoukei.Value();
                    f.Year[p][m][2] += y.MizuShiyouryou[0].Value();
                }
        }
        return f;
    }
    // The months of a run as its accumulator held them, from the month
    // records (whole figures): what the hand figures are set against.
    static void Quantities(vrktest::HandYear& y, std::size_t m)
    {
        for (std::size_t t = 0; t < 12; ++t) {
            const EnergyTukiRecord& r = y.Charged[m][t];
            TukiEnergy& e = y.Energy[m][t];
            e.Denki[0] = r.DenkiShiyouryou[0].Value();
            e.Gas = r.GasShiyouryou.Value();
            e.Abura = r.AburaShiyouryou.Value();
            e.Mizu[0] = r.MizuShiyouryou[0].Value();
            e.Mizu[1] = r.MizuShiyouryou[1].Value();
        }
    }
    // What the script works of plan 2: its systems from the rooms the plan
    // puts on them (rooms' holiday patterns and hours, the row's storeys).
    vrktest::HandLoopJob Job(int method, int source) const
    {
        vrktest::HandLoopJob j = vrktest::HandLoopJobOf(MasterPath(), 2, method, source);
        const TatemonoGaiyouRecord site = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        for (int m = 1; m <= 12; ++m)
            if (site.KuucyouFLG[m - 1].Int() == 1) j.Months.push_back(m);
        j.Hours = vrktest::kOfficeZenfukaHours;
        std::vector<TatemonoFloorRecord> rows;
        for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
            const TatemonoFloorRecord row = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + i);
            if (row.FloorFrom.IsBlank() || row.FloorFrom.Int() == 0) break;
            rows.push_back(row);
        }
        std::map<std::pair<int, int>, vrktest::HandLoopSystem> systems;
        for (const TatemonoFloorRecord& row : rows) {
            const int id = row.FloorID.Int(), from = row.FloorFrom.Int(), to = row.FloorTo.Int();
            const std::string label = std::to_string(from) + (from == to ? "" : "～" + std::to_string(to)) + "F";
            for (int n = 1; n <= 500; ++n) {
                const int record = 500 * id + n;
                const ShituRecord room = Read<ShituRecord>("HEIMENZ1.WK$", record);
                if (room.ShituNo.IsBlank() || room.ShituNo.Int() == 0) break;
                if (room.ShituType.Int() != 0) continue;
                const KuucyouShituPlan on = Read<KuucyouShituPlan>("HEIMENZ3.WK2", record);
                if (on.KuucyoukiKeitouID.Int() <= 0) continue;
                vrktest::HandLoopSystem& s = systems[{on.KuucyoukiKeitouFloorID.Int(), on.KuucyoukiKeitouID.Int()}];
                s.Steam.Rooms.push_back("［室: " + label + " - " + Trim(room.ShituName.Text()) + "］");
                const std::array<double, 12> days =
                    vrktest::HandPatternDays(j.Master, room.KuucyouShitu.KyuujituID.Int());
                for (std::size_t t = 0; t < 12; ++t) s.Steam.Days[t] = std::max(s.Steam.Days[t], days[t]);
                const int a = room.KuucyouShitu.UntenJikan[0].Int(), b = room.KuucyouShitu.UntenJikan[1].Int();
                s.Steam.Hours = s.Steam.Rooms.size() == 1
                                    ? std::array<int, 2>{a, b}
                                    : std::array<int, 2>{std::min(s.Steam.Hours[0], a), std::max(s.Steam.Hours[1], b)};
            }
        }
        // Each system in its row's place, with the row's storeys.
        for (std::size_t position = 1; position <= rows.size(); ++position) {
            const TatemonoFloorRecord& row = rows[position - 1];
            const int id = row.FloorID.Int(), from = row.FloorFrom.Int(), to = row.FloorTo.Int();
            for (int slot = 0; slot < SystemRecords::KeitouPerFloor; ++slot) {
                const KeitouRecord k = Read<KeitouRecord>("KEITOU.WK2", SystemRecords::Keitou(id, slot));
                if (k.KeitouID.Int() == 0) break;
                const auto found = systems.find({id, k.KeitouID.Int()});
                if (found == systems.end()) continue;
                vrktest::HandLoopSystem s = found->second;
                char place[8];
                std::snprintf(place, sizeof place, "%02d", slot + 1);
                s.Steam.Heading = std::to_string(from) + place;
                s.Steam.Storeys = std::abs(to - from) + 1;
                vrktest::AddHandLoopSystem(j, s, int(position), id, k.KeitouID.Int());
            }
        }
        vrktest::AddHandLoopPlant(j);
        // The user's gas contract for plan 2: the sample's 空調用契約.
        const int kind = Read<CostJyoukenPlanRecord>("COSTJYOP.WK2", 1).Keiyaku[0].GasKeiyakuIndex.Int();
        EXPECT_EQ(Trim(Read<GasKeiyakuRecord>("ENERGYRY.WK$", 12 + kind).GasKeiyakuName.Text()), "空調用契約");
        j.GasContract = "kuuchou";
        return j;
    }
    // The hand figures as the month records hold them: whole, the heat
    // sources' electricity in one.
    static vrktest::HandLoopYear Whole(vrktest::HandLoopYear whole)
    {
        for (auto& method : whole)
            for (vrktest::HandLoopMonth& x : method) {
                x.HeatPumps = std::floor(x.Denki() + 0.5);
                x.Boiler = {0, std::floor(x.Gas() + 0.5), std::floor(x.Oil() + 0.5)};
                x.Tower = 0;
                x.Maker = {};
                x.Water = std::floor(x.Water + 0.5);
                x.Sewage = std::floor(x.Sewage + 0.5);
            }
        return whole;
    }
    // The hand figures of plan 2 month by month (the tower's fan among
    // them) and the plans' charges, for the record of a run.
    static void PrintMonths(const char* building, const vrktest::HandLoopYear& hand, const Figures& f)
    {
        for (std::size_t m = 0; m < 2; ++m) {
            std::printf("%s, %s, by hand: month, heat pumps kWh, boiler m³, tower fan kWh, make-up m³\n", building,
                        m == 0 ? "annual loads" : "full-load hours");
            double fan = 0;
            for (std::size_t t = 0; t < 12; ++t) {
                const vrktest::HandLoopMonth& x = hand[m][t];
                fan += x.Tower;
                std::printf("  %2zu %10.0f %8.1f %8.1f %7.1f\n", t + 1, x.HeatPumps, x.Boiler[1], x.Tower, x.Water);
            }
            std::printf("  tower fan %.0f kWh a year; a year's charges: plan 1 %.0f, plan 2 %.0f, plan 3 %.0f yen\n", fan,
                        f.Yen[0][m], f.Yen[1][m], f.Yen[2][m]);
        }
    }
};

TEST_F(WaterLoopFieldTest, TheWaterLoopPlanRejectsItsHeatAndChargesItsHeatOnce)
{
    const std::string path = (Root() / "projects" / "niigata-office.vrk").string();
    std::filesystem::create_directories(Root() / "projects");
    std::filesystem::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/niigata-office.vrk", path);
    ScriptedMessages quiet([](const std::string&) {});
    SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    main->FileManage();
    ASSERT_EQ(App().CurrentBukkenFile, path);

    // The loop's tower rows, closed when the user saved plan 2, are open on
    // today's master: 熱源システム shows the closed tower the runs price for
    // the kind stored then, so a look writes nothing and asks nothing.
    {
        const auto files = vrktest::WorkFolderBytes();
        ScriptedMessages notices([](const std::string&) {});
        main->ProjectWindow()->ShowWorkForm("F02");
        QApplication::processEvents();
        EXPECT_TRUE(main->ProjectWindow()->UnloadWorkForm());
        QApplication::processEvents();
        for (const auto& p : notices.ShownPrompts()) EXPECT_EQ(p.style & 0xF, vb::vbOKOnly) << p.prompt;
        EXPECT_TRUE(vrktest::ChangedWorkFiles(files, vrktest::WorkFolderBytes()).empty());
        SystemSenteiModel f02;
        f02.LoadPlans();
        EXPECT_EQ(Trim(f02.Cell(2, 9).Text()).rfind("密閉式", 0), 0u) << f02.Cell(2, 9).Text();
        EXPECT_TRUE(f02.CheckEntry());
        EXPECT_FALSE(f02.Edited());
    }

    // As the user left it (気化式): the loop's plan priced with its tower,
    // whose stored kind (none chosen while the row was closed) the runs take
    // as the closed one, and the loop pump; its heat pumps named as what
    // they are, on both ratings.
    const Figures as = RunChain();
    const std::vector<std::string> lines = Lines(2);
    EXPECT_TRUE(Has(lines, "密閉式冷却塔 ")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "熱源水ポンプ ")) << ::testing::PrintToString(lines);
    for (const std::string& l : lines)
        if (l.find("水熱源ヒートポンプ") != std::string::npos) {
            EXPECT_EQ(l.find("(暖房)"), std::string::npos) << l;
            EXPECT_NE(l.find("冷却能力"), std::string::npos) << l;
            EXPECT_NE(l.find("加熱能力"), std::string::npos) << l;
        }
    // It rejects its heat: water by both methods; it is no longer by far the
    // cheapest plan to run.
    for (std::size_t m = 0; m < 2; ++m) {
        double water = 0;
        for (const EnergyTukiRecord& r : as.Loop.Charged[m]) water += r.MizuShiyouryou[0].Value();
        EXPECT_GT(water, 0) << m;
        EXPECT_GT(as.Yen[1][m], 0.9 * std::min(as.Yen[0][m], as.Yen[2][m])) << m;
    }

    const std::pair<int, int> cells[] = {{kashituki::kKika, -1},
                                         {kashituki::kNone, -1},
                                         {kashituki::kDenkyoku, -1},
                                         {kashituki::kJouki, kashituki::kOwnSteam},
                                         {kashituki::kJouki, kashituki::kMainSteam}};
    for (const auto& [method, source] : cells) {
        const std::string label = vrktest::HandMethodLabel(method, source);
        SCOPED_TRACE(label);
        // Only the loop has a boiler of the plant to make the steam.
        if (method != kashituki::kKika) vrktest::ChooseHandHumidifiers(method, source, {2});
        Figures f = method == kashituki::kKika ? as : RunChain();
        for (std::size_t m = 0; m < 2; ++m) Quantities(f.Loop, m);
        const vrktest::HandLoopJob job = Job(method, source);
        ASSERT_EQ(job.Systems.size(), 5u);
        // Its heat pumps, boiler and closed tower sized by hand.
        const auto [rejected, kg] = vrktest::ExpectLoopSizedByHand(job, 202, 131);
        if (method == kashituki::kKika)
            std::printf("Niigata loop: cooling peak %.0f W, heating peak %.0f W; tower %.0f kW x %d for %.1f kW "
                        "rejected, boiler %.2f t/h for %.0f kg/h\n",
                        vrktest::HandPeak(2, 1, 0), vrktest::HandPeak(2, 1, 1), job.Tower.at(0).Cap,
                        job.Tower.at(0).Count, rejected, job.Boiler.at(0).SteamTph, kg);
        const vrktest::HandLoopYear hand = vrktest::HandLoop(job);
        vrktest::ExpectLoopMonths(job, Whole(hand), f.Loop);
        if (method == kashituki::kKika) PrintMonths("Niigata office", hand, f);
        for (std::size_t m = 0; m < 2; ++m) {
            double year[5] = {};
            for (const vrktest::HandLoopMonth& x : hand[m]) {
                year[0] += x.HeatPumps;
                year[1] += x.Boiler[1];
                year[2] += x.Tower;
                year[3] += x.Water;
                year[4] += x.Maker[1];
            }
            std::printf("Niigata office, %s, %s: heat pumps %.0f kWh, boiler %.1f m³, tower %.0f kWh and %.1f m³ of "
                        "water, generator %.1f m³ by hand; a year's charges: heat-pump chiller %.0f, water loop %.0f, "
                        "absorber %.0f yen\n",
                        label.c_str(), m == 0 ? "annual loads" : "full-load hours", year[0], year[1], year[2], year[3],
                        year[4], f.Yen[0][m], f.Yen[1][m], f.Yen[2][m]);
            for (std::size_t p = 0; p < 3; ++p)
                std::printf("  plan %zu: %.0f kWh, %.0f m³ of gas, %.0f m³ of water\n", p + 1, f.Year[p][m][0],
                            f.Year[p][m][1], f.Year[p][m][2]);
        }
    }
    ASSERT_TRUE(main->CloseBukkenFile());
}

// The same office moved to 札幌 as a user moves it (建物概要's region), run
// again: plan 2 by both methods month by month as the script works it, the
// tower's fan on the loop's heat to reject.
TEST_F(WaterLoopFieldTest, TheSameOfficeInSapporoHoldsToTheHandFiguresByBothMethods)
{
    const std::string path = (Root() / "projects" / "niigata-office.vrk").string();
    std::filesystem::create_directories(Root() / "projects");
    std::filesystem::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/niigata-office.vrk", path);
    ScriptedMessages quiet([](const std::string&) {});
    SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    main->FileManage();
    ASSERT_EQ(App().CurrentBukkenFile, path);
    ChangeRegion("札幌");
    ASSERT_EQ(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).ChikuID.Int(), 1);
    Figures f = RunChain();
    for (std::size_t m = 0; m < 2; ++m) Quantities(f.Loop, m);
    const vrktest::HandLoopJob job = Job(kashituki::kKika, -1);
    ASSERT_EQ(job.Systems.size(), 5u);
    const vrktest::HandLoopYear hand = vrktest::HandLoop(job);
    vrktest::ExpectLoopMonths(job, Whole(hand), f.Loop);
    PrintMonths("Niigata office in Sapporo", hand, f);
    ASSERT_TRUE(main->CloseBukkenFile());
}

}  // namespace
