// Air handlers placed on every storey of a row of several storeys, run as
// the user runs them (heat loads, then capacities) on the sample master. The
// row's system record is its mean storey, but the roof (top storey) and a
// slab on ground (lowest) load one storey alone: each storey's unit must meet
// the storey that needs the most, as the same building entered row by row
// shows storey by storey. The heat-source totals stay those of the rows.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/modFileBukken.h"
#include "core/records/LoadResultRecords.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A per-system unit row of KUUYOU.WK1.
struct Unit {
    int Model = 0, Count = 0;
    std::array<double, 2> Load{};
};

class StoreyUnitTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }

    // The project of `rows`, run to its capacities: the air handlers by the
    // FloorID of their row, and the heat-source records' peaks.
    struct Result {
        std::map<int, Unit> Units;
        std::array<double, 4> Sources{};
    };
    // Each office of 340 m², where 3F's roof takes its unit a model above
    // 1F's and 2F's (51,166 W against 48,253 W cooling; the mean 49,224 W).
    Result Run(const std::vector<vrktest::ProjectBuilder::StoreyRow>& rows)
    {
        CloseAllWorkFiles();
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove_all(e.path());
        Build() = vrktest::ProjectBuilder();
        Build().StoreyRowsProject(rows);
        for (int id = 1; id <= int(rows.size()); ++id)
            Build().EditRoom(id, 0, [](ShituRecord& r) { r.Menseki.SetNumber(340, "0.0"); });
        {
            ScriptedMessages anyPrompt([](const std::string&) {});
            clsCalcNetuFuka heatLoad;
            EXPECT_TRUE(vrktest::RunAndCommit(heatLoad));
            clsCalcKikiYouryou capacity;
            EXPECT_TRUE(vrktest::RunAndCommit(capacity));
        }
        Result out;
        WorkFileHandle kuuyou(WorkPath("KUUYOU.WK1"), true);
        for (int32_t n = LoadResultRecords::KuuyouFirst;; ++n) {
            KuuyouRecord r;
            GetKuuyouRec(kuuyou, n, r);
            if (WorkFileEOF(kuuyou)) break;
            if (r.KeitouID.Int() != 1 || r.ShituNo.Int() != 0) continue;
            out.Units[r.FloorID.Int()] = {r.KikakuNo.Int(), r.Suuryou.Int(), {r.Fuka[0].Value(), r.Fuka[1].Value()}};
        }
        for (int source = 0; source < 2; ++source) {
            const auto r = Read<Maxfuka2Record>("MAXFUKA2.WK1", LoadResultRecords::NetugenMain + source);
            for (int s = 0; s < 2; ++s) {
                const Maxfuka2Day& day = r.ReiDan[s];
                out.Sources[std::size_t(2 * source + s)] = day.Jikoku[day.SaidaiJikoku.Int()].Goukei.Value();
            }
        }
        return out;
    }
};

TEST_F(StoreyUnitTest, AUnitOnEveryStoreyOfARowMeetsItsStoreyThatNeedsTheMost)
{
    using Row = vrktest::ProjectBuilder::StoreyRow;
    struct Case {
        const char* name;
        std::vector<Row> row, single;
        bool storeysDiffer;  // the storeys entered apart get different models
    } cases[] = {
        {"1～3F, the roof on 3F", {{1, 3, true}}, {{1, 1}, {2, 2}, {3, 3, true}}, true},
        {"1～3F on ground", {{1, 3, false, true}}, {{1, 1, false, true}, {2, 2}, {3, 3}}, false},
        {"1～4F with roof and ground", {{1, 4, true, true}}, {{1, 1, false, true}, {2, 3}, {4, 4, true}}, true},
        {"B2～B1 on ground", {{-2, -1, false, true, true}}, {{-2, -2, false, true, true}, {-1, -1, false, false, true}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result row = Run(c.row);
        const Result single = Run(c.single);
        ASSERT_EQ(row.Units.size(), 1u);
        ASSERT_EQ(single.Units.size(), c.single.size());
        const Unit& unit = row.Units.begin()->second;

        // What each storey entered on its own needs, season by season.
        Unit most;
        for (const auto& [floor, u] : single.Units) {
            most.Model = std::max(most.Model, u.Model);
            most.Count = std::max(most.Count, u.Count);
            for (std::size_t s = 0; s < 2; ++s) most.Load[s] = std::max(most.Load[s], u.Load[s]);
        }
        for (std::size_t s = 0; s < 2; ++s) EXPECT_NEAR(unit.Load[s], most.Load[s], 1.0) << "season " << s;
        EXPECT_EQ(unit.Model, most.Model);
        if (c.storeysDiffer) {
            EXPECT_LT(single.Units.begin()->second.Model, unit.Model);
        }
        EXPECT_EQ(unit.Count, most.Count);
        // The totals still count each storey once.
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(row.Sources[i], single.Sources[i], 2.0) << "source " << i;
    }
}

}  // namespace
