// The equipment set of a heat-source system: the categories of its source
// combination and their linked categories, read from the catalogue.
#include "InitialCostFixture.h"

#include "core/modFileMaster.h"
#include "cost/initial/NetugenSystemBuzai.h"
#include "platform/dao.h"
#include "tests/support/Golden.h"

#include <tuple>

namespace initialtest {
namespace {

class EquipmentSetTest : public InitialCostFixture {
protected:
    static NetugenSystemRecord Pair(int c, int ce, int h, int he)
    {
        NetugenSystemRecord r;
        r.Source[0].NetugenSystemID.SetInt(c);
        r.Source[0].NetugenEnergyID.SetInt(ce);
        r.Source[1].NetugenSystemID.SetInt(h);
        r.Source[1].NetugenEnergyID.SetInt(he);
        return r;
    }
    // The categories of a pair's set with their number of models.
    std::string SetOf(const NetugenSystemRecord& pair)
    {
        dao::Database master = OpenMaster();
        InitialMasterTables tables;
        tables.Open(master);
        clsInitialBuzai buzai;
        ScriptedProgress progress;
        ReadNetugenSystemBuzai(progress, pair, tables, buzai);
        return vrktest::BillOfMaterialsText(buzai);
    }
};

// Every pair of the sample master: its categories in code order, each with
// its name and number of models. Later issues that complete the sample's
// sets update the listing through the suite's golden switch.
TEST_F(EquipmentSetTest, EverySamplePairsSetMatchesTheListing)
{
    std::vector<std::tuple<int, int, int, int>> pairs;
    std::map<std::string, std::string> names;
    {
        dao::Database master = OpenMaster();
        dao::Recordset rows = master.OpenTable("NetugenSystemBuzai");
        rows.SetIndex("MainKey");
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
            const auto key = std::make_tuple(int(rows.Get("NetugenSystemID1").ToLong()),
                                             int(rows.Get("NetugenEnergyID1").ToLong()),
                                             int(rows.Get("NetugenSystemID2").ToLong()),
                                             int(rows.Get("NetugenEnergyID2").ToLong()));
            if (pairs.empty() || pairs.back() != key) pairs.push_back(key);
        }
        dao::Recordset bunrui = master.OpenTable("BuzaiBunrui");
        for (bunrui.MoveFirst(); !bunrui.Eof(); bunrui.MoveNext())
            names[bunrui.Get("BunruiCode").ToString()] = bunrui.Get("BunruiName").ToString();
    }
    ASSERT_FALSE(pairs.empty());
    std::string listing;
    for (const auto& [c, ce, h, he] : pairs) {
        listing += "pair " + std::to_string(c) + " " + std::to_string(ce) + " " + std::to_string(h) + " " +
                   std::to_string(he) + "\n";
        const std::string set = SetOf(Pair(c, ce, h, he));
        std::size_t at = 0;
        while (at < set.size()) {
            const std::size_t end = set.find('\n', at);
            const std::string line = set.substr(at, end - at);
            listing += "  " + line + " " + names[line.substr(0, 6)] + "\n";
            at = end + 1;
        }
    }
    const std::string golden = std::string(VRK_SOURCE_DIR) + "/tests/cost/initial/golden/equipment_sets.txt";
    EXPECT_EQ(listing, vrktest::GoldenBytes(golden, listing));
}

TEST_F(EquipmentSetTest, CatalogueGapsLeaveCategoriesAndTheirLinksOut)
{
    // 020000 loses its first model and 020100 its material; 030100 has no
    // models in the sample. The chiller 000100 gets links to a missing
    // category and to 020200, which the set lists itself, and a model-bound
    // link; the gaps get links of their own.
    Sql("DELETE FROM BuzaiKikaku WHERE BuzaiIDL = (SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '020000') "
        "AND KikakuID = 1;"
        "DELETE FROM Buzai WHERE BuzaiIDL = (SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '020100');"
        "INSERT INTO BuzaiBunruiRendouShizai (BunruiCode, KikakuID, RendouBunruiCode, Value) VALUES "
        "('000100', 0, '099999', 1), ('000100', 0, '020200', 1), ('000100', 2, '005100', 1), "
        "('020000', 0, '005101', 1), ('020100', 0, '005101', 1), ('030100', 0, '005101', 1);");
    const std::string set = SetOf(Pair(1, 1, 1, 1));
    for (const char* absent : {"020000", "020100", "030100", "099999", "005100", "005101"})
        EXPECT_EQ(set.find(absent), std::string::npos) << absent;
    for (const char* present : {"000100", "040000", "060000", "010300"})
        EXPECT_NE(set.find(present), std::string::npos) << present;
    EXPECT_EQ(set.find("020200"), set.rfind("020200")) << "listed and linked: once";
}

TEST_F(EquipmentSetTest, AnUnknownCombinationHasAnEmptySet)
{
    // (1, 1, 1, 2) lies between the sample's rows: the seek reaches (2, 1, 0, 0) first.
    EXPECT_EQ(SetOf(Pair(1, 1, 1, 2)), "");
    EXPECT_EQ(SetOf(Pair(9, 9, 9, 9)), "");
}

TEST_F(EquipmentSetTest, SeekBuzaiStandsOnTheCategoryItsMaterialAndItsFirstModel)
{
    Sql("UPDATE BuzaiBunrui SET BuzaiIDL = NULL WHERE BunruiCode = '020100';");
    dao::Database master = OpenMaster();
    InitialMasterTables t;
    t.Open(master);
    ASSERT_TRUE(SeekBuzai("000100", t.BuzaiBunrui, t.Buzai, t.BuzaiKikaku));
    EXPECT_EQ(t.Buzai.Get("BuzaiIDL").ToLong(), t.BuzaiBunrui.Get("BuzaiIDL").ToLong());
    EXPECT_EQ(t.BuzaiKikaku.Get("KikakuID").ToLong(), 1);
    EXPECT_FALSE(SeekBuzai("099999", t.BuzaiBunrui, t.Buzai, t.BuzaiKikaku));
    EXPECT_FALSE(SeekBuzai("020100", t.BuzaiBunrui, t.Buzai, t.BuzaiKikaku)) << "a category without a material";
}

// The sample's construction types and the categories an estimate prices.
TEST_F(EquipmentSetTest, SampleConstructionTypesAndPricedCategories)
{
    dao::Database master = OpenMaster();
    // KoujiType 1-10 read back in order, as the cost window and the totals seek them.
    dao::Recordset types = master.OpenTable("KoujiType");
    types.SetIndex("MainKey");
    std::vector<std::string> names;
    for (int id = 1; id <= 11; ++id) {
        types.Seek("=", {dao::Value(id)});
        if (types.NoMatch()) break;
        names.push_back(types.Get("KoujiName").ToString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"機器設備工事", "配管設備工事", "ダクト設備工事", "自動制御設備工事",
                                               "電気設備工事", "冷却水配管工事", "冷媒・ドレン配管工事", "蓄熱槽工事",
                                               "付帯工事", "その他工事"}));

    // Every category a pair's set can hold has a construction type.
    dao::Recordset used = master.OpenRecordset(
        "SELECT b.BunruiCode, b.KoujiID FROM BuzaiBunrui b WHERE b.BunruiCode IN "
        "(SELECT BunruiCode FROM NetugenSystemBuzai UNION SELECT RendouBunruiCode FROM BuzaiBunruiRendouShizai) "
        "ORDER BY b.BunruiCode");
    int count = 0;
    for (; !used.Eof(); used.MoveNext(), ++count) {
        const int64_t type = used.Get(1).IsNull() ? 0 : used.Get(1).ToLong();
        EXPECT_TRUE(type >= 1 && type <= 10) << used.Get(0).ToString() << " " << type;
    }
    EXPECT_GT(count, 20);

    // Towers, tank works and the categories of other equipment and foundations
    // have models, a unit of quantity and a unit of their first value.
    for (const char* code : {"010000", "010001", "030000", "030300", "030301", "050000", "050001", "050100"}) {
        dao::Recordset r = master.OpenRecordset(
            std::string("SELECT COUNT(k.KikakuID), z.SuuryouTani, t.KikakuTani FROM BuzaiBunrui b "
                        "JOIN Buzai z ON z.BuzaiIDL = b.BuzaiIDL "
                        "LEFT JOIN KikakuTani t ON t.KikakuTaniID = z.KikakuTaniID1 "
                        "LEFT JOIN BuzaiKikaku k ON k.BuzaiIDL = b.BuzaiIDL WHERE b.BunruiCode = '") +
            code + "' GROUP BY z.SuuryouTani, t.KikakuTani");
        ASSERT_FALSE(r.Eof()) << code;
        EXPECT_GT(r.Get(0).ToLong(), 0) << code;
        EXPECT_FALSE(r.Get(1).ToString().empty()) << code;
        EXPECT_FALSE(r.Get(2).ToString().empty()) << code;
    }
}

}  // namespace
}  // namespace initialtest
