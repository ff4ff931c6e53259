// Master defaults of the building use and the climate region, and the wall
// layers of HEKITAIK.WK$.
#include "BuildingFixture.h"

#include "core/records/SettingsRecords.h"
#include "core/records/TatemonoRecords.h"
#include "design/building/HekitaiKousei.h"
#include "design/building/HekitaiMaster.h"
#include "design/building/TatemonoDefaults.h"
#include "base/ByteLength.h"
#include "base/cp932.h"
#include "platform/dao.h"

namespace {

// Changes the private master copy: deletes the rows (key, month) listed and
// adds rows with the values given.
void DeleteMonths(const std::string& master, const char* table, int key, std::initializer_list<int> months)
{
    dao::Database db(master, true, false);
    dao::Recordset rs = db.OpenTable(table);
    // Seek searches the current index, so it must be chosen first; the key values then follow its
    // order, id before month.
    rs.SetIndex("MainKey");
    for (int m : months) {
        rs.Seek("=", {key, m});
        // A row missing from the sample master is reported here with table, key and month, not
        // later as a puzzling wrong value.
        ASSERT_FALSE(rs.NoMatch()) << table << " " << key << " " << m;
        rs.Delete();
    }
    rs.Close();
    db.Close();
}

void AddRow(const std::string& master, const char* table, std::vector<std::pair<const char*, dao::Value>> fields)
{
    dao::Database db(master, true, false);
    dao::Recordset rs = db.OpenTable(table);
    rs.AddNew();
    for (auto& [name, value] : fields) rs.Set(name, value);
    // AddNew only starts an edit buffer; the row reaches the table with Update, and closing before
    // it would drop the row.
    rs.Update();
    rs.Close();
    db.Close();
}

// Joins the flags in array order, January first, so that one string comparison checks the whole
// year by position.
std::string Months(const TatemonoGaiyouRecord& r)
{
    std::string s;
    for (const auto& f : r.KuucyouFLG) s += f.Text();
    return s;
}

}  // namespace

using Defaults = BuildingFixture;

// With March and December gone the rows left are 1, 2, 4 to 11. They fill slots 0 to 9 without a
// gap, so April lands in slot 2 and November in slot 9, while slots 10 and 11 get nothing. The
// 999.0 of month 13 must not turn up as an eleventh row.
TEST_F(Defaults, OperatingHoursFillSlotsByRowPositionAndKeepTheRest)
{
    // Office rows for ten months only, plus a row that names no month.
    DeleteMonths(Master(), "ZenfukaSoutouUntenJikan", 1, {3, 12});
    AddRow(Master(), "ZenfukaSoutouUntenJikan",
           {{"TatemonoYoutoID", 1}, {"Tuki", 13}, {"UntenJikan1", 999.0}, {"UntenJikan2", 999.0}});

    // Every slot starts at 7.7 and CalcHouhou at 2, so a slot that was skipped differs from one
    // written as 0.0, and damage to a neighbouring field shows.
    CostJyoukenRecord before;
    before.CalcHouhou.SetInt(2);
    for (auto& block : before.ZenfukaUntenJikan)
        for (auto& slot : block) slot.SetRightText("7.7");
    Write("COSTJYO.WK$", 1, before);

    SetDefaultZenfukaUntenJikan(1);
    auto r = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
    EXPECT_EQ(r.ZenfukaUntenJikan[0][0].Text(), "  0.0");  // hours of 0 are written
    EXPECT_EQ(r.ZenfukaUntenJikan[1][0].Text(), "112.5");
    EXPECT_EQ(r.ZenfukaUntenJikan[1][1].Text(), " 99.0");
    EXPECT_EQ(r.ZenfukaUntenJikan[0][2].Text(), " 21.0");  // April's row in slot 2
    EXPECT_EQ(r.ZenfukaUntenJikan[0][9].Text(), " 14.0");  // the tenth row, November
    EXPECT_EQ(r.ZenfukaUntenJikan[0][10].Text(), "  7.7");
    EXPECT_EQ(r.ZenfukaUntenJikan[1][11].Text(), "  7.7");
    EXPECT_EQ(r.CalcHouhou.Text(), " 2");

    // A use without master rows, and no use at all, change nothing.
    std::string bytes = ReadBytes(Work("COSTJYO.WK$"));
    SetDefaultZenfukaUntenJikan(0);
    SetDefaultZenfukaUntenJikan(99);
    EXPECT_EQ(ReadBytes(Work("COSTJYO.WK$")), bytes);
}

TEST_F(Defaults, AirConditioningMonthsSkipRowsOutsideTheYear)
{
    // Without December, the row for month 13 would be the twelfth counted from January. The x
    // surviving in the last place proves that it is not taken for December.
    DeleteMonths(Master(), "KisyouChikuMeisai", 1, {12});
    AddRow(Master(), "KisyouChikuMeisai", {{"ChikuID", 1}, {"Tuki", 0}, {"KuucyouFLG", 1}});
    AddRow(Master(), "KisyouChikuMeisai", {{"ChikuID", 1}, {"Tuki", 13}, {"KuucyouFLG", 1}});
    // The flag here is an empty Value, so the row has to be skipped by its month without its flag
    // ending up in the record.
    AddRow(Master(), "KisyouChikuMeisai", {{"ChikuID", 1}, {"Tuki", 14}, {"KuucyouFLG", dao::Value()}});

    TatemonoGaiyouRecord r;
    for (auto& f : r.KuucyouFLG) f.SetText("x");
    SetKuucyouFLG(1, r);
    EXPECT_EQ(Months(r), "11111011011x");  // December has no row and keeps its flag

    TatemonoGaiyouRecord none;
    SetKuucyouFLG(0, none);
    EXPECT_TRUE(IsBlankRecord(none));
}

TEST_F(Defaults, LayersWriteAndReadBackInRuns)
{
    std::vector<KouseiZairyouData> wall = {{1, "モルタル", 25.04, 1.2994, 2003.456, 0.0194},
                                           {2, "普通コンクリート", 150, 1.6, 1934, 0.094}};
    std::vector<KouseiZairyouData> roof = {{3, "防水層", 10, 0.11, 1700, 0.091}};
    int16_t f = OpenWorkFile(Work("HEKITAIK.WK$"), false);
    // k is the next record number and is advanced by each call: the roof layer takes record 1, the
    // empty call leaves k at 2, and the two wall layers take 2 and 3, which gives 4.
    int32_t k = 1;
    WriteHekitaiKousei(f, 0, 4, roof, 1, k);
    WriteHekitaiKousei(f, 0, 5, {}, 0, k);  // no layers, no record
    WriteHekitaiKousei(f, 3, 3, wall, 2, k);
    WriteHekitaiKousei(f, 0, 0, {}, 0, k);
    EXPECT_EQ(k, 4);
    CloseWorkFile(f);

    std::string bytes = ReadBytes(Work("HEKITAIK.WK$"));
    // Three layers of 100 bytes each; the closing call with 0, 0 adds no record.
    ASSERT_EQ(bytes.size(), 300u);
    // Record 2 starts at byte 100 and holds the first wall layer: 7 bytes of keys and layer
    // number, 40 of name, 28 of figures and 25 blanks. The figures are rounded to their column,
    // 2003.456 to 2003.46, and stand without separators, so a wrong width would shift all that
    // follows.
    EXPECT_EQ(bytes.substr(100, 100), cp932::ToSjis(" 3 3  1" + PadByteLength("モルタル", 40) +
                                                     "  25.0  1.2992003.46   0.019" + std::string(25, ' ')));

    f = OpenWorkFile(Work("HEKITAIK.WK$"), true);
    std::vector<KouseiZairyouData> read;
    // Returns the number of layers found for the key pair. The values come back as rounded in the
    // file, 25.0 for the 25.04 written.
    EXPECT_EQ(ReadHekitaiKousei(f, 3, 3, read), 2);
    EXPECT_EQ(read.at(0).ZairyouName, "モルタル");
    EXPECT_DOUBLE_EQ(read.at(0).D, 25.0);
    EXPECT_DOUBLE_EQ(read.at(0).Lambda, 1.299);
    EXPECT_DOUBLE_EQ(read.at(0).CRho, 2003.46);
    EXPECT_DOUBLE_EQ(read.at(0).R, 0.019);
    EXPECT_EQ(ReadHekitaiKousei(f, 0, 5, read), 0);
    EXPECT_EQ(ReadHekitaiKousei(f, 0, 4, read), 1);  // appended to the list
    // Two wall layers, none for 0, 5 and one roof layer: the reader never clears the list it is
    // given.
    EXPECT_EQ(read.size(), 3u);
    CloseWorkFile(f);

    // A shorter save blanks what the longer one left and keeps the length.
    f = OpenWorkFile(Work("HEKITAIK.WK$"), false);
    k = 1;
    WriteHekitaiKousei(f, 0, 4, roof, 1, k);
    // The roof leaves k at 2; this closing call then blanks the old records 2 and 3 and moves k on
    // to 4. Without it the former wall layers would still be found by a later read.
    WriteHekitaiKousei(f, 0, 0, {}, 0, k);
    EXPECT_EQ(k, 4);
    CloseWorkFile(f);
    bytes = ReadBytes(Work("HEKITAIK.WK$"));
    EXPECT_EQ(bytes.size(), 300u);
    EXPECT_EQ(bytes.substr(100), std::string(200, ' '));

    // More layers asked for than the list holds is refused, not read past its end.
    f = OpenWorkFile(Work("HEKITAIK.WK$"), false);
    // The roof list holds one layer but the count says 2.
    EXPECT_THROW(WriteHekitaiKousei(f, 1, 3, roof, 2, k), VrkError);
    CloseWorkFile(f);
}

TEST_F(Defaults, PickerListsTypesWithKAndTheirLayers)
{
    // A row whose K is 0 must not be offered in the list; the loop below would catch it.
    AddRow(Master(), "Hekitai", {{"HekitaiTypeID", 3}, {"HekitaiID", 99}, {"HekitaiKigou", "W-0"}, {"K", 0.0}});
    std::vector<HekitaiType> walls = ReadHekitaiTypes(3);
    ASSERT_FALSE(walls.empty());
    for (size_t i = 0; i < walls.size(); ++i) {
        EXPECT_NE(walls[i].K, 0);
        if (i > 0) {
            // Strictly rising ids check the sort order and also rule out a type listed twice.
            EXPECT_LT(walls[i - 1].HekitaiID, walls[i].HekitaiID);
        }
    }
    EXPECT_EQ(walls.back().HekitaiID == 99, false);

    std::vector<HekitaiType> glass = ReadHekitaiTypes(1);
    // Stops the test before glass[3] is read from a list that is too short.
    ASSERT_GE(glass.size(), 4u);
    EXPECT_EQ(glass[3].HekitaiKigou, "G-4");
    EXPECT_EQ(glass[3].TypeID, 2);
    EXPECT_DOUBLE_EQ(glass[3].SC, 0.65);

    std::vector<KouseiZairyouData> layers = ReadHekitaiLayers(3, walls[0].HekitaiID);
    ASSERT_FALSE(layers.empty());
    EXPECT_FALSE(layers[0].ZairyouName.empty());
    // The sum lets a layer have zero in one of the two values, but not in both.
    EXPECT_GT(layers[0].D + layers[0].R, 0);
    // Type 99 was added above without any layers, which gives an empty list and not an error.
    EXPECT_TRUE(ReadHekitaiLayers(3, 99).empty());
}
