// The multi-split plan (plan 3) of the five-storey office, run as the user
// runs it: heat loads, capacities, then the initial cost. Its refrigerant
// and drain pipes are checked against figures worked by hand from the floor
// plan, the unit counts and the sample master's pipe rows.
#include "InitialCostFixture.h"

#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/HeatSourceCatalogue.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/StoredModels.h"
#include "cost/running/RunningCostRun.h"
#include "design/systems/StoredClassCheck.h"
#include "tests/support/MasterRenumbering.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/SqlRows.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

namespace initialtest {
namespace {

namespace cr = CostResultRecords;

class MultiSplitPlanTest : public InitialCostFixture {
protected:
    void SetUp() override
    {
        InitialCostFixture::SetUp();
        Build().FiveStoreyOfficeProject();
        StoreTodaysMultiSplitClass();
    }
    // Heat loads, capacities and the initial cost, each committed; the plan's estimate.
    std::string RunEveryStep()
    {
        clsCalcNetuFuka heatLoad;
        RunAndCommit(heatLoad);
        clsCalcKikiYouryou capacity;
        RunAndCommit(capacity);
        ScriptedPrompts prompts;
        EXPECT_TRUE(Run()) << error;
        return ReadFile(WorkPath("INITIAL.WK3"));
    }
    // Starts the work folder again with the five-storey office as saved.
    void BuildAgain()
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove(e.path());
        Build() = ProjectBuilder();
        Build().FiveStoreyOfficeProject();
    }
    // The units the capacity run placed in room `shituNo` of floor row `floorId`.
    static double Units(int floorId, int shituNo)
    {
        for (int n = 1;; ++n) {
            const KuuyouRecord r = Read<KuuyouRecord>("KUUYOU.WK3", n);
            if (r.BunruiCode.IsBlank()) return 0;
            if (r.BunruiCode.Text().rfind("0205", 0) == 0 && r.FloorID.Int() == floorId && r.ShituNo.Int() == shituNo)
                return r.Suuryou.Value();
        }
    }
    // Metres of a category by (floor row index, ShituNo) and by (floor row
    // index, size position) in a bill of materials.
    struct Lengths {
        std::map<std::pair<int, int>, double> ByRoom, BySize;
    };
    static Lengths Measure(clsInitialBuzai b, const std::string& code)
    {
        Lengths l;
        b.SelectBuzai(code);
        for (int k = 0; k < b.GetKikakuCount(); ++k) {
            b.SetKikakuIndex(k);
            for (int e = 0; e < b.GetSuuryouCount(); ++e) {
                b.SetSuuryouIndex(e);
                l.ByRoom[{b.GetKikakuKey(1), b.GetKikakuKey(5)}] += b.GetSuuryou();
                l.BySize[{b.GetKikakuKey(1), b.GetSuuryouKey()}] += b.GetSuuryou();
            }
        }
        return l;
    }
    // The quantities of the estimate's lines named `name` in plan 3's
    // refrigerant-and-drain block (construction type 7) of the main system.
    std::vector<double> Lines(const std::string& name) const
    {
        std::vector<double> q;
        WorkFileHandle initial(WorkPath("INITIAL.WK3"), true);
        for (int k = 0; k < cr::UchiwakeLines; ++k) {
            InitialUchiwakeRecord r;
            GetInitialUchiwakeRec(initial, cr::InitialUchiwake(7, 1, k), r);
            if (r.BunruiName.IsBlank()) break;
            std::string text = r.BunruiName.Text();
            text.erase(text.find_last_not_of(' ') + 1);
            if (text == name) q.push_back(r.Suuryou.Value());
        }
        return q;
    }
};

// Worked by hand. Every floor row has the same plan (x east, y south, m):
// the office 0-20 × 0-20, the meeting room 20-30 × 0-10, the shaft PS
// 20-30 × 18-20 (centre 25, 19), from which the multi-split system of the
// row runs, its outdoor units standing on the roof.
//
// Refrigerant "040004", laid once, sized in kW:
// - Routes from the shaft. The office's centre (10, 10) lies 15 m off in x
//   and 9 m in y: a trunk westward at y = 10 from x = 25, entering the office
//   at its east wall x = 20: 9 m across to the trunk and 5 m along it, 14 m;
//   the trunk crosses the office, so its branch is 0. The meeting room's
//   centre (25, 5) lies straight south: a trunk at x = 25 down to its north
//   wall y = 10, 9 m, branch 0. 23 m a row.
// - In the rooms, the units in a grid of Int(√(n × long / short) + 0.5)
//   columns: the office (20 × 20 m, 9 units) 3 × 3 at 6.667 m, along each
//   row 6.667 + 6.667 + 3.333 m, three rows 50 m, across the rows 2 × 6.667 m,
//   the connection 3.333 m: 66.667 m. The meeting room (10 × 10 m, 2 units)
//   one column of 2 rows 5 m apart: along 2 × 5 m, across 5 m, connection
//   2.5 m: 17.5 m.
// - Risers from the roof down to each storey (4 m a storey), one per system
//   with outdoor units: 1F 20 m for the multi-split and 20 m for the
//   outdoor-air units, 2～4F 16, 12 and 8 m for its storeys 2, 3 and 4 (12 m
//   on each of its three storeys), 5F 4 m and 4 m.
// A row: 1F 23 + 84.167 + 40 = 147.167 m, 2～4F 23 + 84.167 + 12 = 119.167 m
// for each of its three storeys, 5F 23 + 84.167 + 8 = 115.167 m; the plan
// 147.167 + 3 × 119.167 + 115.167 = 619.833 m, as the five rows of one
// storey each would lay it.
//
// Drains "040008", per storey: 11 units over the 500 m² of the two rooms,
// a square of side √500 = 22.361 m; Int(√11) = 3 columns, 3 full rows and a
// row of 2, so 4 rows: DX = 7.454 m, DY = 5.590 m. Riser cells of 20 m:
// CLng(22.361 + 19) \ 20 = 2 by 2. Sizes by the units drained (sample rows
// 20 A 1, 25 A 3, 32 A 6, 40 A 12) between 25 A (coefficient 203) and the
// riser's 50 A (201): positions 2 to 5.
// - Cell (1, 1) holds every unit (row centres 2.8 to 19.6 m): the three full
//   rows 3 × 3 × DX after 1, 2 and 3 units and the row of 2, 2 × DX, all at
//   25 A; the collecting drain 4 × DY carrying 2, 5, 8 and 11 units: 25, 32,
//   40 and 40 A.
// - Cell (1, 2), east of 20 m, has no unit column: its collecting drain
//   3 × DY carries nothing, at 25 A.
// - Cells (2, 1) and (2, 2), south of 20 m, hold no row.
// - Each cell its riser, 4 m at 50 A.
// A storey: 25 A 11 DX + 4 DY = 104.350 m, 32 A DY = 5.590 m, 40 A 2 DY =
// 11.180 m, 50 A 16 m: 137.120 m; five storeys 685.6 m.
TEST_F(MultiSplitPlanTest, RefrigerantAndDrainPipesFollowTheRoutesRoomsAndUnits)
{
    {
        clsCalcNetuFuka heatLoad;
        RunAndCommit(heatLoad);
        clsCalcKikiYouryou capacity;
        RunAndCommit(capacity);
    }
    // The unit counts the figures rest on.
    for (int floorId : {1, 2, 3}) {
        EXPECT_EQ(Units(floorId, 1), 9) << floorId;
        EXPECT_EQ(Units(floorId, 2), 2) << floorId;
    }

    std::optional<clsInitialBuzai> bill;
    afterStep = [&](int step, const clsInitialBuzai& b) {
        if (step == 3 && b.ExistsBuzai("001100")) bill = b;
    };
    ScriptedPrompts prompts;
    ASSERT_TRUE(Run()) << error;
    ASSERT_TRUE(bill.has_value());

    // Floor row indexes 1 (1F), 2 (2～4F, three storeys), 3 (5F); ShituNo 0 the
    // routes and risers of the row, 1 the office, 2 the meeting room.
    const Lengths refrigerant = Measure(*bill, "040004");
    const std::map<std::pair<int, int>, double> rooms = {
        {{1, 0}, 23 + 40.0}, {{2, 0}, 23 + 12.0}, {{3, 0}, 23 + 8.0},
        {{1, 1}, 200 / 3.0}, {{2, 1}, 200 / 3.0}, {{3, 1}, 200 / 3.0},
        {{1, 2}, 17.5},      {{2, 2}, 17.5},      {{3, 2}, 17.5},
    };
    ASSERT_EQ(refrigerant.ByRoom.size(), rooms.size());
    double plan = 0;
    for (const auto& [at, metres] : rooms) {
        EXPECT_NEAR(refrigerant.ByRoom.at(at), metres, 1e-9) << "row " << at.first << " room " << at.second;
        plan += (at.first == 2 ? 3 : 1) * metres;
    }
    EXPECT_NEAR(plan, 619.833, 0.001);

    const double dx = std::sqrt(500.0) / 3, dy = std::sqrt(500.0) / 4;
    const Lengths drains = Measure(*bill, "040008");
    ASSERT_EQ(drains.BySize.size(), 12u);
    for (int row : {1, 2, 3}) {
        EXPECT_NEAR(drains.BySize.at({row, 2}), 11 * dx + 4 * dy, 1e-9) << row;
        EXPECT_NEAR(drains.BySize.at({row, 3}), dy, 1e-9) << row;
        EXPECT_NEAR(drains.BySize.at({row, 4}), 2 * dy, 1e-9) << row;
        EXPECT_NEAR(drains.BySize.at({row, 5}), 16, 1e-9) << row;
    }

    // The estimate lists them with the 1.10 allowance (coefficient 205), each
    // size rounded: 681.8 m of refrigerant pipe and 754.2 m of drain pipe.
    for (const auto& [name, metres] : {std::pair<std::string, double>{"冷媒配管", 619.833 * 1.1},
                                       std::pair<std::string, double>{"ドレン配管", (11 * dx + 7 * dy + 16) * 5 * 1.1}}) {
        const std::vector<double> q = Lines(name);
        ASSERT_FALSE(q.empty()) << name;
        double sum = 0;
        for (double x : q) sum += x;
        EXPECT_NEAR(sum, metres, 0.5 * double(q.size())) << name;
    }
}

// The same building saved while the sample master gave the pair class 3: run
// as stored, the estimate keeps the earlier class (no drains); once the user
// takes the master's class at open, the rerun gives exactly the estimate of
// the building made with today's class.
TEST_F(MultiSplitPlanTest, TheEarlierClassTakenOnYesPipesAsTodaysClass)
{
    const std::string today = RunEveryStep();
    ASSERT_FALSE(Lines("ドレン配管").empty());

    BuildAgain();
    ASSERT_EQ(Read<NetugenSystemRecord>("SYSTEM.WK3", 1).NetugenSystemKubunID.Int(), 3);
    const std::string earlier = RunEveryStep();
    EXPECT_NE(earlier, today);
    EXPECT_TRUE(Lines("ドレン配管").empty()) << "the earlier class lays no drains";
    // The run says which class it priced on, as the open did.
    EXPECT_TRUE(notices.Empty());
    EXPECT_NE(notices.MessageText().find("次のシステムは物件の組合せ区分で計算しました (マスターの区分と異なります)。\r\n"
                                         "　プラン3 メインシステム (ビル用マルチ): 物件 3、マスター 5"),
              std::string::npos)
        << notices.MessageText();

    BuildAgain();
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("プラン3 メインシステム (ビル用マルチ): 物件 3、マスター 5", vb::vbYes)
            .AnswerMsgBox("組合せ区分をマスターに合わせました。", vb::vbOK);
        ASSERT_TRUE(AskStoredClassDifferences());
    }
    EXPECT_EQ(RunEveryStep(), today);
}

// The capacity run and the running cost say so as the initial cost does,
// once their results are in place; on today's class none of them does.
TEST_F(MultiSplitPlanTest, EveryRunSaysWhenItRanOnTheEarlierClass)
{
    const std::string remark = "次のシステムは物件の組合せ区分で計算しました (マスターの区分と異なります)。\r\n"
                               "　プラン3 メインシステム (ビル用マルチ): 物件 3、マスター 5";
    for (bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "the earlier class" : "today's class");
        if (earlier) BuildAgain();
        clsCalcNetuFuka heatLoad;
        RunAndCommit(heatLoad);
        // `before`: what the run tells first (its own notice).
        auto runSays = [&](CalcEngine& engine, const char* caption, const char* before) {
            ScriptedPrompts prompts;
            if (before) prompts.AnswerMsgBox(before, vb::vbOK);
            if (earlier) prompts.AnswerMsgBox(remark, vb::vbOK);
            EXPECT_TRUE(vrktest::RunAndCommit(engine));
            ASSERT_EQ(prompts.ShownPrompts().size(), (before ? 1u : 0u) + (earlier ? 1u : 0u));
            if (earlier) {
                EXPECT_EQ(prompts.ShownPrompts().back().prompt, remark);
                EXPECT_EQ(prompts.ShownPrompts().back().title, caption);
            }
        };
        // Every unit, plan 3's outdoor units too, meets its heating load: no
        // notice of its own.
        clsCalcKikiYouryou capacity;
        runSays(capacity, "機器容量計算", nullptr);
        {
            ScriptedPrompts prompts;
            ASSERT_TRUE(Run()) << error;
        }
        EXPECT_EQ(notices.MessageText().find(remark) != std::string::npos, earlier) << notices.MessageText();
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
        RunningCostRun running;
        runSays(running, "ランニングコスト計算", nullptr);
    }
}

// Saved with the earlier class, then met by a master with a model inserted
// above a chosen unit of plan 3: the open asks about the class, then about
// the models, whatever the yes to the class reset.
TEST_F(MultiSplitPlanTest, YesToTheClassNeverDropsTheModelsQuestion)
{
    BuildAgain();
    RunEveryStep();
    const StoredChoice unit = [] {
        for (const StoredChoice& c : ReadStoredChoices(3))
            if (c.KikakuNo > 0 && c.Suuryou > 0) return c;
        return StoredChoice{};
    }();
    ASSERT_GT(unit.KikakuNo, 0);
    const auto idl = SqlRows(MasterPath(), "SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" + unit.Code + "'");
    ASSERT_EQ(idl.size(), 1u);
    Sql(vrktest::InsertKikakuAboveSql(std::stoi(idl[0]), unit.KikakuNo, "0.1", "0.1", 1000));

    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("マスターの区分に合わせますか?", vb::vbYes)
        .AnswerMsgBox("組合せ区分をマスターに合わせました。", vb::vbOK)
        .AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
    ASSERT_TRUE(AskStoredClassDifferences());
    EXPECT_TRUE(ConfirmStoredModels({}));
    ASSERT_EQ(prompts.ShownPrompts().size(), 3u);
    for (const StoredChoice& c : ReadStoredChoices(3)) {
        if (c.File == unit.File && c.Record == unit.Record) {
            EXPECT_EQ(c.KikakuNo, unit.KikakuNo + 1);
        }
    }
    EXPECT_TRUE(FindRepointedModels().empty());
}

}  // namespace
}  // namespace initialtest
