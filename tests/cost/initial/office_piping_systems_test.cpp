// The three-storey office's chilled-and-hot water from its roof chiller,
// with its storeys' air handlers (101, 201, 301: main) piped in F06 as one
// system, as branches at the pipe shaft of one system, and as a system each.
// The risers are worked by hand storey by storey from the air handlers'
// peak loads: each section of 3.5 m, supply and return, carries the water
// of the group's storeys at and below it up to the roof, Q / 1000 x 14.3 / 5
// L/min rounded up, in the sample's first pipe that carries it (20-100 A:
// 12, 25, 50, 75, 150, 280, 450, 900 L/min); a storey a group only passes
// takes the section carrying the storeys below it. D21 lists each size's
// metres x 1.10 (coefficient 205) rounded, priced at Tanka1 x 85 % (the
// kind's price factor) with its insulation.
#include "InitialCostFixture.h"

#include "PhaseModel.h"
#include "base/ByteLength.h"

#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/TatemonoRecords.h"
#include "design/rooms/HaikanKeitouModel.h"
#include "tests/support/SqlRows.h"

#include <cmath>
#include <map>

namespace initialtest {
namespace {

class OfficePipingSystemsTest : public InitialCostFixture {
protected:
    void SetUp() override
    {
        InitialCostFixture::SetUp();
        Build().OfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        // The building's storeys as F01 stores them for the three floors.
        TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        g.MinFloor.SetInt(1);
        g.MaxFloor.SetInt(3);
        Build().Write("TATEMONO.WK$", 1, g);
        clsCalcNetuFuka loads;
        RunAndCommit(loads);
        clsCalcKikiYouryou capacity;
        RunAndCommit(capacity);
    }

    // F06 on plan 1's main: the commands on the rows named, then the close's save.
    static void Piping(const std::vector<std::pair<std::string, bool>>& commands)
    {
        HaikanKeitouModel m;
        ASSERT_TRUE(m.Load());
        m.BuildGrid();
        auto row = [&](const std::string& no) {
            for (int r = 1; r <= m.RowCount(); ++r)
                if (m.Row(r).No == no) return r;
            ADD_FAILURE() << no;
            return 0;
        };
        for (const auto& [no, toSource] : commands) {
            if (toSource) {
                m.BunkiNetu(row(no));
            } else {
                m.BunkiPS(row(no));
                // The branch joins the system of the first air handler (101).
                if (m.BunkiMode == 1) m.BunkiPS(row("101"));
            }
        }
        m.Save();
    }

    // The air handler's load of storey s for chilled-and-hot water, W: the
    // larger of its cooling and heating peaks.
    static double AirHandlerLoad(int storey)
    {
        const auto r = vrktest::ProjectBuilder::Read<Maxfuka2Record>("MAXFUKA2.WK1",
                                                                     LoadResultRecords::Maxfuka2Keitou(storey, 1));
        double load = 0;
        for (int s = 0; s < 2; ++s) {
            const auto& day = r.ReiDan[std::size_t(s)];
            load = std::max(load, day.Jikoku[std::size_t(day.SaidaiJikoku.Int())].Goukei.Value());
        }
        return load;
    }

    // The sample's water pipe (row, from 1) for `watts`.
    int PipeRow(double watts) const
    {
        const int flow = int(std::ceil(std::trunc(watts) / 1000 * 14.3 / 5 - 1e-9));
        for (std::size_t i = 0; i < flows.size(); ++i)
            if (flows[i] >= flow) return int(i + 1);
        return int(flows.size());
    }

    // The hand-worked risers of groups (the storeys each serves): per group
    // its sections as "row x metres", rows ascending.
    std::vector<std::string> HandRisers(const std::vector<std::vector<int>>& groups) const
    {
        std::vector<std::string> bills;
        for (const auto& storeys : groups) {
            std::map<int, double> metres;
            double total = 0;
            for (int s = 1; s <= 3; ++s) {
                if (std::find(storeys.begin(), storeys.end(), s) != storeys.end()) total += load[std::size_t(s)];
                if (total > 0) metres[PipeRow(total)] += 2 * 3.5;
            }
            std::string text;
            for (const auto& [row, m] : metres) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%s%dx%.3f", text.empty() ? "" : " ", row, m);
                text += buf;
            }
            bills.push_back(text);
        }
        return bills;
    }

    // D21 on the piping as F06 left it: the risers of groups 1 to `groups`
    // from the bill, and the chilled-and-hot water lines' metres by size and
    // yen of plan 1's main.
    struct Costed {
        std::vector<std::string> Risers;
        std::map<int, double> Bill;      // the bill's metres by size row, every piece
        std::map<std::string, int> Metres;  // D21's lines by size
        long long Yen = 0;
        long long Main = 0;  // 配管設備工事, the main's
    };
    Costed Cost(int groups)
    {
        Costed c;
        clsInitialBuzai bill;
        bool captured = false;
        afterStep = [&](int step, const clsInitialBuzai& b) {
            if (step == 3 && !captured) bill = b, captured = true;
        };
        EXPECT_TRUE(Run()) << error;
        EXPECT_TRUE(captured);
        for (int g = 1; g <= groups; ++g) c.Risers.push_back(Entries(bill, "040002", {-1, 0, g, 0, 0}));
        bill.SelectBuzai("040002");
        for (int row = 1; row <= int(flows.size()); ++row) c.Bill[row] = bill.GetKeySuuryou(row);
        c.Main = Read<InitialKoujiRecord>("INITIAL.WK1", CostResultRecords::InitialKouji(2)).Kingaku[0].Int();
        for (int line = 0; line < CostResultRecords::UchiwakeLines; ++line) {
            const auto r = Read<InitialUchiwakeRecord>("INITIAL.WK1", CostResultRecords::InitialUchiwake(2, 1, line));
            if (Trim(r.BunruiName.Text()) != "冷温水配管") continue;
            c.Metres[Trim(r.Kikaku1.Text())] = r.Suuryou.Int();
            c.Yen += (long long)r.Suuryou.Int() * (r.Tanka.Int() + r.HoonTosouHi.Int());
            // The master's price: Tanka1 x 85 %, the insulation as listed.
            const auto price = SqlRows(
                MasterPath(), "SELECT Tanka1, HoonTosouHi FROM BuzaiKikaku WHERE BuzaiIDL = 601 AND Kikaku1 = '" +
                                  Trim(r.Kikaku1.Text()) + "'");
            EXPECT_EQ(price.size(), 1u);
            if (price.size() == 1) {
                const std::string& p = price[0];
                EXPECT_EQ(r.Tanka.Int(), std::llround(std::stod(p.substr(0, p.find('|'))) * 0.85));
                EXPECT_EQ(r.HoonTosouHi.Int(), std::llround(std::stod(p.substr(p.find('|') + 1)) * 0.85));
            }
        }
        return c;
    }

    void ReadHand()
    {
        for (const std::string& row : SqlRows(
                 MasterPath(), "SELECT Kikaku1, Kikaku2 FROM BuzaiKikaku WHERE BuzaiIDL = 601 ORDER BY KikakuID")) {
            sizes.push_back(row.substr(0, row.find('|')));
            flows.push_back(std::stoi(row.substr(row.find('|') + 1)));
        }
        for (int s = 1; s <= 3; ++s) load[std::size_t(s)] = AirHandlerLoad(s);
    }

    std::vector<int> flows;
    std::vector<std::string> sizes;
    std::array<double, 4> load{};
};

TEST_F(OfficePipingSystemsTest, SeparateSystemsRiseFromEachStoreyToTheRoofAndNeverCostLess)
{
    ReadHand();
    ASSERT_GT(load[1], 0);

    // One system, as an earlier release stored it: F06 opened and closed keeps it.
    for (int storey : {1, 2, 3})
        Build().EditKeitou(1, storey, 0, [](KeitouRecord& r) {
            r.HaikanKeitou1.SetInt(1);
            r.HaikanKeitou2.SetInt(1);
        });
    Piping({});
    for (int s : {1, 2, 3}) ASSERT_EQ(Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(s, 0)).HaikanKeitou1.Int(), 1);
    const Costed one = Cost(1);
    EXPECT_EQ(one.Risers, HandRisers({{1, 2, 3}}));

    // A system each, in the user's order: 301 and 201 to the source, 101
    // keeping system 1. Storey 1's pipe rises through storeys 2 and 3,
    // storey 2's through 3.
    Piping({{"301", true}, {"201", true}});
    std::map<int, int> system;
    for (int s : {1, 2, 3}) system[s] = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(s, 0)).HaikanKeitou1.Int();
    ASSERT_EQ(system[1], 1);
    ASSERT_NE(system[2], system[3]);
    ASSERT_NE(system[2], 1);
    ASSERT_NE(system[3], 1);
    const Costed separate = Cost(3);
    // D21 numbers the groups as it meets them, storey by storey.
    const std::vector<std::vector<int>> groups{{1}, {2}, {3}};
    EXPECT_EQ(separate.Risers, HandRisers(groups));

    // Branches at the shaft of 101's system: the same water as one system,
    // the same pipe and price.
    Piping({{"201", false}, {"301", false}});
    for (int s : {2, 3})
        EXPECT_EQ(Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(s, 0)).HaikanKeitou1.Int(), 1) << s;
    const Costed branches = Cost(1);
    EXPECT_EQ(branches.Risers, one.Risers);
    EXPECT_EQ(branches.Metres, one.Metres);
    EXPECT_EQ(branches.Yen, one.Yen);

    // Every size's metres: the one system's pieces, its risers taken out and
    // the separate ones' put in (x 1.10, rounded as D21 lists them); the
    // other pieces (the branches to the machine rooms) are the same.
    auto riserMetres = [&](const std::vector<std::vector<int>>& gs) {
        std::map<int, double> m;
        for (const auto& storeys : gs) {
            double total = 0;
            for (int s = 1; s <= 3; ++s) {
                if (std::find(storeys.begin(), storeys.end(), s) != storeys.end()) total += load[std::size_t(s)];
                if (total > 0) m[PipeRow(total)] += 2 * 3.5;
            }
        }
        return m;
    };
    const auto oneRisers = riserMetres({{1, 2, 3}}), separateRisers = riserMetres(groups);
    long long expectedYen = 0;
    for (int row = 1; row <= int(flows.size()); ++row) {
        const double others = one.Bill.at(row) - (oneRisers.count(row) ? oneRisers.at(row) : 0);
        EXPECT_NEAR(separate.Bill.at(row), others + (separateRisers.count(row) ? separateRisers.at(row) : 0), 1e-9)
            << sizes[std::size_t(row - 1)];
        const double listed = (others + (separateRisers.count(row) ? separateRisers.at(row) : 0)) * 1.10;
        const std::string size = sizes[std::size_t(row - 1)];
        if (listed == 0) {
            EXPECT_EQ(separate.Metres.count(size), 0u) << size;
            continue;
        }
        EXPECT_EQ(separate.Metres.count(size) ? separate.Metres.at(size) : -1, std::llround(listed)) << size;
        const auto price = SqlRows(
            MasterPath(), "SELECT Tanka1, HoonTosouHi FROM BuzaiKikaku WHERE BuzaiIDL = 601 AND KikakuID = " +
                              std::to_string(row));
        const std::string& p = price.at(0);
        expectedYen += std::llround(listed) * (std::llround(std::stod(p.substr(0, p.find('|'))) * 0.85) +
                                                std::llround(std::stod(p.substr(p.find('|') + 1)) * 0.85));
    }
    EXPECT_EQ(separate.Yen, expectedYen);
    // More runs, never less pipe: 3 sections for one system, 3 + 2 + 1 for one each.
    double oneTotal = 0, separateTotal = 0;
    for (const auto& [row, m] : oneRisers) oneTotal += m;
    for (const auto& [row, m] : separateRisers) separateTotal += m;
    EXPECT_EQ(oneTotal, 3 * 7);
    EXPECT_EQ(separateTotal, 6 * 7);
    EXPECT_GE(separate.Yen, one.Yen);
    EXPECT_GE(separate.Main, one.Main);
}

}  // namespace
}  // namespace initialtest
