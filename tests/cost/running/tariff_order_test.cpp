// The one tariff order and the one bracket look-up of gas and water.
#include "cost/running/TariffOrder.h"

#include "base/ByteLength.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A bound of 0 leaves the bound field blank instead of storing a zero, so a named record with no
// bound stands for an unbounded bracket, and an empty name with 0 gives a wholly blank row.
GasRyoukinRecord Gas(const std::string& name, double bound)
{
    GasRyoukinRecord r;
    r.KubunName.SetText(name);
    if (bound != 0) r.ShiyouryouKukaku.SetNumber(bound);
    return r;
}

// A block of ten gas brackets: the named ones first, the rest blank.
std::array<GasRyoukinRecord, 10> GasBlock(const std::vector<double>& bounds)
{
    std::array<GasRyoukinRecord, 10> block;
    // Names run A, B, C by position, since a row counts as used by its name. Callers must pass at
    // most ten bounds, as the index is not checked against the block.
    for (std::size_t i = 0; i < bounds.size(); ++i) block[i] = Gas(std::string(1, char('A' + i)), bounds[i]);
    return block;
}

std::array<MizuJyuuryouRecord, 15> WaterBrackets(const std::vector<double>& bounds)
{
    std::array<MizuJyuuryouRecord, 15> list;
    // Water rows get no name here, so the bound text alone marks a row as used. The cast drops any
    // fraction, so bounds should be whole numbers, at most fifteen of them.
    for (std::size_t i = 0; i < bounds.size(); ++i) list[i].ShiyouryouKukaku.SetText(std::to_string(int(bounds[i])));
    return list;
}

const std::vector<double> kIppan = {20, 80, 200, 500, 800, 99999999};  // the sample's 一般契約

TEST(TariffBracketTest, GasBasisFallsInTheFirstBracketWhoseBoundReachesIt)
{
    struct Case {
        std::vector<double> bounds;
        double basis;
        int expected;
    };
    const Case cases[] = {
        {kIppan, 0, 0},
        {kIppan, 20, 0},
        {kIppan, 20.5, 1},
        {kIppan, 800, 4},
        {kIppan, 800.1, 5},
        {kIppan, 99999999, 5},
        {kIppan, 100000000, 5},       // above every bound: the last used bracket
        {{20, 80, 200}, 5000, 2},     // no unbounded bracket: the last used one, not a blank at 0 yen
        {{20, 0}, 1e12, 1},           // a named bracket without a bound takes any basis
        {{}, 10, -1},                 // nothing used: nothing charged
    };
    for (const Case& c : cases) {
        const auto block = GasBlock(c.bounds);
        // The bracket count and basis are printed on failure because all the cases share one loop.
        EXPECT_EQ(FindGasBracket(block, c.basis), c.expected) << c.bounds.size() << " brackets, basis " << c.basis;
    }
}

TEST(TariffBracketTest, GasBasisAboveTheNinthBoundTakesTheTenthBracketWhereNineWereSearched)
{
    const auto block = GasBlock({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    // 95 is past the ninth bound, 90, but within the tenth, 100, which gives index 9.
    EXPECT_EQ(FindGasBracket(block, 95), 9);
    EXPECT_EQ(FindGasBracket(block, 1000), 9);
}

TEST(TariffBracketTest, BlankGasRowsBetweenUsedOnesAreSkipped)
{
    auto block = GasBlock({20, 80});
    // Index 2 stays blank between B (80) and D (500). A basis of 100 passes 80 and must reach D at
    // index 3; 600 exceeds every bound and falls back to the last used row, again index 3.
    block[3] = Gas("D", 500);
    EXPECT_EQ(FindGasBracket(block, 100), 3);
    EXPECT_EQ(FindGasBracket(block, 600), 3);
}

TEST(TariffBracketTest, WaterSearchesAllFifteenAndTakesTheLastAboveItsBound)
{
    const auto sample = WaterBrackets({100, 1000, 999999});
    EXPECT_EQ(FindMizuBracket(sample, 0), 0);
    EXPECT_EQ(FindMizuBracket(sample, 100), 0);
    // Bounds are inclusive: 100 still belongs to the first bracket and 101 starts the second.
    EXPECT_EQ(FindMizuBracket(sample, 101), 1);
    EXPECT_EQ(FindMizuBracket(sample, 1000000), 2);
    std::vector<double> fifteen;
    for (int i = 1; i <= 15; ++i) fifteen.push_back(100.0 * i);
    // 1450 passes the fourteenth bound, 1400, and fits the fifteenth, 1500, so the search must
    // reach index 14.
    EXPECT_EQ(FindMizuBracket(WaterBrackets(fifteen), 1450), 14);
    EXPECT_EQ(FindMizuBracket(WaterBrackets(fifteen), 99999), 14);
    EXPECT_EQ(FindMizuBracket(WaterBrackets({}), 5), -1);
}

TEST(TariffOrderTest, ContractsAscendByDemandWithUnnamedRowsLast)
{
    auto contract = [](const std::string& name, const std::string& demand) {
        DenkiKeiyakuRecord r;
        r.DenkiKeiyakuName.SetText(name);
        r.TekiyouKeiyakuDenryoku.SetRightText(demand);
        return r;
    };
    // The unnamed row with demand 10 would come first by demand alone, so the name has to be
    // tested before it. Demands must compare as numbers: by characters, 2000 would precede 49.6.
    std::vector<DenkiKeiyakuRecord> rows = {contract("", "10"), contract("大口", "2000"), contract("", ""),
                                            contract("小口", "500"), contract("特高", "99999999"),
                                            contract("低圧", "49.6")};
    SortContracts(rows);
    std::vector<std::string> order;
    for (const auto& r : rows) order.push_back(Trim(r.DenkiKeiyakuName.Text()) + "|" + Trim(r.TekiyouKeiyakuDenryoku.Text()));
    EXPECT_EQ(order[0], "低圧|49.6");
    EXPECT_EQ(order[1], "小口|500");
    EXPECT_EQ(order[2], "大口|2000");
    EXPECT_EQ(order[3], "特高|99999999");
    // Only the blank names are checked, so the order of the two unnamed rows between themselves is
    // left open.
    EXPECT_TRUE(rows[4].DenkiKeiyakuName.IsBlank());
    EXPECT_TRUE(rows[5].DenkiKeiyakuName.IsBlank());
}

TEST(TariffOrderTest, BracketsAscendByBoundWithUnboundedThenUnusedLast)
{
    // The nameless row with bound 5 counts as unused despite its bound, while Z, named but
    // unbounded, goes after C and before the unused rows.
    std::vector<GasRyoukinRecord> gas = {Gas("Z", 0), Gas("", 0), Gas("C", 200), Gas("", 5), Gas("A", 20)};
    SortGasBrackets(gas);
    std::string names;
    for (const auto& r : gas) names += r.KubunName.IsBlank() ? '-' : r.KubunName.Text()[0];
    EXPECT_EQ(names, "ACZ--");

    std::vector<MizuJyuuryouRecord> water(4);
    // Row 1 is left blank and must end last. Compared as text, 1000 would sort before 20.
    water[0].ShiyouryouKukaku.SetText("1000");
    water[2].ShiyouryouKukaku.SetText("20");
    water[3].ShiyouryouKukaku.SetText("100");
    SortMizuBrackets(water);
    // The text comes back padded with spaces to the field's six characters, so the expected
    // strings carry the padding.
    EXPECT_EQ(water[0].ShiyouryouKukaku.Text(), "20    ");
    EXPECT_EQ(water[1].ShiyouryouKukaku.Text(), "100   ");
    EXPECT_EQ(water[2].ShiyouryouKukaku.Text(), "1000  ");
    EXPECT_TRUE(water[3].ShiyouryouKukaku.IsBlank());
}

}  // namespace
