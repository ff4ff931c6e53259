// The oil-price and water-tariff grids without windows: what they show, what
// an edit leaves, where a move goes and what a save writes.
#include "master/tariffs/AburaModel.h"
#include "master/tariffs/YousuiModel.h"
#include "tests/support/NumberKeysAsTyped.h"
#include "tests/master/tariffs/TariffTestMaster.h"

using vrkm::AburaModel;
using vrkm::YousuiModel;

namespace {
using OilTest = TariffMaster;
using WaterTest = TariffMaster;
constexpr auto K = YousuiModel::Kihon;
constexpr auto J = YousuiModel::Jyuuryou;
}  // namespace

TEST_F(OilTest, SampleOpensAndClosesUnchanged)
{
    const std::string before = Dump("AburaRyoukin");
    AburaModel m;
    Load(m);
    EXPECT_EQ(m.Text(1, 2), "Ａ重油");
    EXPECT_EQ(m.Text(2, 2), "39.00000");
    EXPECT_EQ(m.Text(3, 1), "110");
    Save(m);
    EXPECT_EQ(Dump("AburaRyoukin"), before);
}

TEST_F(OilTest, EditsShowAndSaveAsTheGridShowsThem)
{
    Sql("DELETE FROM AburaRyoukin; INSERT INTO AburaRyoukin VALUES (1, '灯油', 36.7, 98.6), (3, 'Ｃ重油', 0, 0), "
        "(4, '軽油', 38, 120);");
    AburaModel m;
    Load(m);
    EXPECT_EQ(m.Text(3, 1), "99");  // a fraction is shown whole
    EXPECT_EQ(m.Text(2, 3), "0.00000");
    EXPECT_EQ(m.Text(3, 3), "0");
    EXPECT_EQ(m.BeginEdit(3, 1), "99");
    m.EndEdit(3, 1, "1234");
    EXPECT_EQ(m.Text(3, 1), "1,234");
    EXPECT_EQ(m.BeginEdit(3, 1), "1234");  // edited without grouping
    m.EndEdit(1, 1, "  ");                 // a name cannot be cleared
    EXPECT_EQ(m.Text(1, 1), "灯油");
    m.EndEdit(2, 3, "0");
    EXPECT_EQ(m.Text(2, 3), "");
    // Row 2 has no name: a move into it lands on its name; row 3 stays reachable.
    int col = 3, row = 2;
    ASSERT_TRUE(m.MoveTarget(col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(1, 2));
    col = 2, row = 3;
    ASSERT_TRUE(m.MoveTarget(col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(2, 3));
    col = -1, row = 1;
    EXPECT_FALSE(m.MoveTarget(col, row));
    m.EndEdit(3, 3, "90");
    Save(m);
    // The empty row 2 is skipped, row 3 still written; record 4 untouched;
    // the unedited heating value keeps its stored fraction.
    EXPECT_EQ(Dump("AburaRyoukin"), "1|灯油|36.7|1234.0|\n3|Ｃ重油|0.0|90.0|\n4|軽油|38.0|120.0|\n");
    m.EndEdit(1, 2, "Ｂ重油");
    m.EndEdit(2, 2, "40.123456");
    Save(m);
    // A price nobody typed is no price: stored blank, never as 0.
    EXPECT_EQ(Dump("AburaRyoukin", "AburaTypeID = 2"), "2|Ｂ重油|40.12346|NULL|\n");
}

TEST(OilKeys, TheFiltersOfTheNumberColumns)
{
    struct Case {
        int col;
        const char* text;
        int key;
        bool passes;
    } cases[] = {
        {2, "12.5", '.', false},  // a second decimal point
        {2, "999.9999", '9', true}, {2, "999.99999", '9', false}, {2, "1000", '0', false},
        {3, "99999", '9', true},   {3, "999999", '9', false},     {3, "12", '.', false},
        {3, "1", 'a', false},
    };
    for (const Case& c : cases) {
        const bool entered = vrktest::EntersAsTyped(
            [&c](const TextEditState& e, int& k) { vrkm::FilterGridKey(AburaModel::Rule(c.col), e, k); },
            {c.text, int(std::string(c.text).size()), 0}, c.key);
        EXPECT_EQ(entered, c.passes) << c.col << " " << c.text << " " << char(c.key);
    }
}

TEST_F(WaterTest, SampleOpensAndClosesUnchanged)
{
    const std::string kihon = Dump("MizuKihonRyoukin"), brackets = Dump("MizuJyuuryouRyoukin");
    YousuiModel m;
    Load(m);
    EXPECT_EQ(m.Text(K, 1, 7), "口径100mm");
    EXPECT_EQ(m.Text(K, 2, 7), "43,000");
    EXPECT_EQ(m.Text(J, 1, 3), "999999");
    EXPECT_EQ(m.Text(J, 2, 1), "250");
    Save(m);
    EXPECT_EQ(Dump("MizuKihonRyoukin"), kihon);
    EXPECT_EQ(Dump("MizuJyuuryouRyoukin"), brackets);
}

TEST_F(WaterTest, BracketsComeBackSortedAndUnseenRecordsStay)
{
    std::string sql = "DELETE FROM MizuJyuuryouRyoukin; DELETE FROM MizuKihonRyoukin;";
    for (int v = 1; v <= 16; ++v) {
        sql += "INSERT INTO MizuJyuuryouRyoukin VALUES (" + std::to_string(v * 1000) + ", 100, 50);";
        sql += "INSERT INTO MizuKihonRyoukin VALUES (" + std::to_string(v) + ", '口径" + std::to_string(v) +
               "', 1000, 0);";
    }
    Sql(sql);
    YousuiModel m;
    Load(m);
    EXPECT_EQ(m.Text(K, 3, 1), "");  // a charge of 0 shows empty
    EXPECT_EQ(m.Text(J, 1, 15), "15000");
    // Rows 3 to 15 of the brackets replaced by 50, 10, 30 and emptied rows.
    for (int r = 1; r <= 15; ++r) m.EndEdit(J, 1, r, "");  // a cleared volume comes back
    EXPECT_EQ(m.Text(J, 1, 1), "1000");
    m.EndEdit(J, 1, 1, "50");
    m.EndEdit(J, 1, 2, "10");
    m.EndEdit(J, 1, 3, "30");
    m.EndEdit(J, 2, 3, "1234");
    EXPECT_EQ(m.Text(J, 2, 3), "1,234");
    m.EndEdit(J, 1, 4, "10");  // the same volume twice: the later row's charges win
    m.EndEdit(J, 3, 4, "0");
    EXPECT_EQ(m.Text(J, 3, 4), "");
    m.EndEdit(K, 2, 2, "123456");
    EXPECT_EQ(m.Text(K, 2, 2), "123,456");
    Save(m);
    YousuiModel again;
    Load(again);
    const char* volumes[] = {"10", "30", "50", "5000", "6000"};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(again.Text(J, 1, r), volumes[r - 1]) << r;
    EXPECT_EQ(Dump("MizuJyuuryouRyoukin", "ShiyouryouKukaku = 10"), "10.0|100.0|0.0|\n");
    EXPECT_EQ(Dump("MizuJyuuryouRyoukin", "ShiyouryouKukaku = 30"), "30.0|1234.0|50.0|\n");
    // The 16th bracket and base charge, never shown, stay.
    EXPECT_EQ(Dump("MizuJyuuryouRyoukin", "ShiyouryouKukaku = 16000"), "16000.0|100.0|50.0|\n");
    EXPECT_EQ(Dump("MizuKihonRyoukin", "KihonRyoukinID = 16"), "16|口径16|1000.0|0.0|\n");
    EXPECT_EQ(again.Text(K, 2, 2), "123,456");
}

TEST_F(WaterTest, EmptyBaseRowIsSkippedAndMovesFillInOrder)
{
    Sql("DELETE FROM MizuKihonRyoukin; INSERT INTO MizuKihonRyoukin VALUES (1, 'A', 1, 1), (2, 'B', 2, 2), "
        "(4, 'D', 4, 4);");
    YousuiModel m;
    Load(m);
    int col = 2, row = 3;
    ASSERT_TRUE(m.MoveTarget(K, col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(1, 3));
    col = 3, row = 9;
    ASSERT_TRUE(m.MoveTarget(J, col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(1, 4));
    m.EndEdit(K, 3, 4, "44");
    Save(m);
    EXPECT_EQ(Dump("MizuKihonRyoukin", "KihonRyoukinID >= 3"), "4|D|4.0|44.0|\n");
    EXPECT_TRUE(YousuiModel::EnterPasses(3, 15));
    EXPECT_FALSE(YousuiModel::EnterPasses(3, 14));
}

TEST_F(WaterTest, AVolumeOfZeroIsABracket)
{
    YousuiModel m;
    Load(m);
    m.EndEdit(J, 1, 4, "0");
    EXPECT_EQ(m.Text(J, 1, 4), "0");
    Save(m);
    YousuiModel again;
    Load(again);
    EXPECT_EQ(again.Text(J, 1, 1), "0");
    EXPECT_EQ(Dump("MizuJyuuryouRyoukin", "ShiyouryouKukaku = 0"), "0.0|NULL|NULL|\n");  // no charges typed
}
