// The climate-region grid and the monthly grid without windows: what they
// show, which cell can be entered, the key filters, and what load and save
// leave in the tables.
#include "platform/ScriptedMessages.h"
#include "master/base/KisyouchikuModel.h"
#include "base/ByteLength.h"
#include "tests/support/NumberKeysAsTyped.h"
#include "tests/support/MasterFolder.h"

#include <sqlite3.h>

#include <string>
#include <vector>

using vrkm::KisyouchikuMeisaiModel;
using vrkm::KisyouchikuModel;

namespace {

void Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// One row of a query as texts joined by "|" (sqlite's own text of each value).
std::vector<std::string> Rows(const std::string& path, const std::string& sql)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (i) row += "|";
                const unsigned char* t = sqlite3_column_text(st, i);
                row += t ? reinterpret_cast<const char*>(t) : "NULL";
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

const char* const kRegionColumns =
    "SELECT ChikuID, ChikuName, Ido, Keido, SekkeiOndoMinDB1, SekkeiOndoMaxDB1, SekkeiOndoX1, SekkeiOndoMinDB2, "
    "SekkeiOndoMaxDB2, SekkeiOndoX2, HendourituID1, HendourituID2 FROM KisyouChiku";
const char* const kMonthColumns =
    "SELECT ChikuID, Tuki, TukiHeikinMinDB, TukiHeikinMaxDB, TukiHeikinRH, KisetuID, KuucyouFLG, NissyouRitu "
    "FROM KisyouChikuMeisai";

// A small master: the schema and the patterns, with the regions and months given.
class ClimateMaster : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.UseSmallMaster();
        Exec(Path(),
             "INSERT INTO MujigenNichiHendouritu (ReiDanKubun, MujigenNichiHendourituID, PatternName) VALUES "
             "(1, 1, '標準'), (1, 2, '海洋'), (2, 1, '冬型'), (2, 2, '冬海'), (2, 3, '寒冷');");
    }
    std::string Path() const { return folder.Master(); }
    void LoadRegions(KisyouchikuModel& model)
    {
        dao::Database db(Path(), true, true);
        model.Load(db);
    }
    void SaveRegions(const KisyouchikuModel& model)
    {
        dao::Database db(Path(), true, false);
        model.Save(db);
    }
    void LoadMonths(KisyouchikuMeisaiModel& months, int id)
    {
        dao::Database db(Path(), true, true);
        months.Load(db, id);
    }
    void SaveMonths(const KisyouchikuMeisaiModel& months, int id)
    {
        dao::Database db(Path(), true, false);
        months.Save(db, id);
    }
    MasterFolder folder;
};

}  // namespace

TEST(KisyouchikuEntries, NameCutToItsBytesWithoutSplittingThenBlanksAndCode)
{
    struct Case {
        const char* name;
        long width;
        int code;
        const char* entry;
    } cases[] = {
        {"標準", 4, 1, "標準          1"},
        {"冷房標準", 4, 12, "冷房          12"},  // cut to 4 bytes
        {"a標準", 4, 3, "a標           3"},        // the split character becomes a blank
        {"夏", 6, 2, "夏              2"},         // padded to 6 bytes
        {"", 4, 7, "              7"},
    };
    for (const Case& c : cases) {
        vrkm::GridEntries list;
        list.Add(c.name, c.code, c.width);
        ASSERT_EQ(list.entries.size(), 1u);
        EXPECT_EQ(list.entries[0], c.entry) << c.name;
        EXPECT_EQ(GetByteLength(list.entries[0]), c.width + 10 + static_cast<long>(std::to_string(c.code).size()));
        EXPECT_EQ(vrkm::GridEntryCode(list.entries[0], c.width), c.code) << c.name;
    }
    EXPECT_EQ(vrkm::GridEntryCode("", 4), 0);
}

TEST(KisyouchikuKeys, FiltersOfTheNumberColumns)
{
    struct Case {
        int col;  // region grid column; 0 + month column for the monthly grid
        bool months;
        const char* text;
        int selStart, selLength;
        char key;
        bool accepted;
    } cases[] = {
        {2, false, "", 0, 0, '-', false},      // latitude: no minus
        {2, false, "38", 2, 0, '.', true},     // the decimals the master holds
        {2, false, "38.2", 4, 0, '6', true},   // 38.26
        {2, false, "38.26", 5, 0, '1', false}, // a third decimal would be rounded away
        {3, false, "99", 2, 0, '9', false},    // longitude: 180 is the most
        {3, false, "19", 2, 0, '3', false},    // 193
        {3, false, "140.9", 5, 0, '0', true},  // 140.90
        {3, false, "18", 2, 0, '0', true},
        {2, false, "9", 1, 0, '1', false},     // latitude: 90 is the most
        {6, true, "10", 1, 0, '1', false},     // 110 passes 100 wherever the digit goes
        {4, false, "59.", 3, 0, '9', true},    // 59.9: a temperature the earth has
        {4, false, "6", 1, 0, '0', true},      // 60 ℃
        {4, false, "6", 1, 0, '1', false},     // 61 ℃ the earth has not had
        {4, false, "99", 2, 0, '9', false},    // 999 passes 60
        {5, false, "", 0, 0, '-', true},       // minus at the start
        {5, false, "1", 1, 0, '-', false},     // elsewhere refused
        {5, false, "12", 0, 2, '-', true},     // over a selection from the start
        {7, false, "1.5", 3, 0, '.', false},   // a second point
        {6, false, "", 0, 0, '-', false},      // humidity: no minus
        {4, false, "", 0, 0, 'a', false},
        {3, true, "", 0, 0, '-', false},       // relative humidity
        {6, true, "", 0, 0, '-', false},       // sunshine
        {3, true, "10", 2, 0, '0', true},      // 100
        {3, true, "10", 2, 0, '1', false},     // 101
        {1, true, "", 0, 0, '-', true},
        {2, true, "-9", 2, 0, '0', true},      // -90 ℃
        {2, true, "-9", 2, 0, '9', false},     // -99 below the earth's: refused, never raised
        {1, true, "-50", 3, 0, '0', false},    // -500 is refused whole with its word (never the -50
                                               // before the last 0, nor -50.5 from -500.5: the window test)
    };
    for (const Case& c : cases) {
        const vrkm::GridNumberRule& rule =
            c.months ? KisyouchikuMeisaiModel::Rule(c.col) : KisyouchikuModel::Rule(c.col);
        const bool entered = vrktest::EntersAsTyped(
            [&rule](const TextEditState& e, int& k) { vrkm::FilterGridKey(rule, e, k); }, {c.text, c.selStart, c.selLength},
            c.key);
        EXPECT_EQ(entered, c.accepted) << (c.months ? "month " : "region ") << c.col << " '" << c.text << "' + "
                                        << c.key;
    }
}

TEST(KisyouchikuSample, ShowsTheSampleRegionsAndPatternsByKind)
{
    MasterFolder folder;
    KisyouchikuModel model;
    dao::Database db(folder.Master(), true, true);
    model.Load(db);
    EXPECT_EQ(model.FirstUnnamedRow(), 8);
    EXPECT_EQ(model.Text(3, 1), "東京");
    EXPECT_EQ(model.Text(3, 2), "35.69");  // the decimals the master holds
    EXPECT_EQ(model.Text(3, 3), "139.75");
    EXPECT_EQ(model.Text(3, 5), "34.8");
    EXPECT_EQ(model.Text(1, 7), "-10.5");
    // The sample's patterns are told apart within the 4 bytes the list shows.
    ASSERT_EQ(model.Cooling().entries.size(), 2u);
    EXPECT_NE(LeftB(model.Cooling().entries[0], 4), LeftB(model.Cooling().entries[1], 4));
    EXPECT_EQ(model.Text(7, 10), model.Cooling().entries[1]);
}

TEST_F(ClimateMaster, ListsHoldOnlyTheirKind)
{
    KisyouchikuModel model;
    LoadRegions(model);
    EXPECT_EQ(model.Cooling().codes, (std::vector<int>{1, 2}));
    EXPECT_EQ(model.Heating().codes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(model.Heating().entries[2], "寒冷          3");
}

TEST_F(ClimateMaster, OpeningAndSavingWithoutAChangeKeepsEveryStoredValue)
{
    Exec(Path(),
         "INSERT INTO KisyouChiku VALUES (1, '東京', 35.69, 139.75, 26.54, 34.8, 20.4, -2.0, 6.5, 1.6, 1, 9),"
         "(2, '仙台', NULL, 140.9, 24.0, 32.9, 18.7, -5.5, 2.5, 1.5, 2, 2);"
         "INSERT INTO KisyouChikuMeisai VALUES (1, 1, 1.24, 9.85, 52.3, 4, -1, 45.6), (1, 2, 2.0, 10.0, 50.0, 7, 0, NULL),"
         "(1, 3, 3.0, 11.0, 55.0, 1, 9, 50.0);");
    const auto regions = Rows(Path(), kRegionColumns);
    const auto months = Rows(Path(), kMonthColumns);
    KisyouchikuModel model;
    LoadRegions(model);
    EXPECT_EQ(model.Text(1, 2), "35.69");
    EXPECT_EQ(model.Text(1, 11), "");  // pattern 9 matches no entry
    EXPECT_EQ(model.Text(2, 2), "");
    SaveRegions(model);
    EXPECT_EQ(Rows(Path(), kRegionColumns), regions);

    KisyouchikuMeisaiModel month;
    LoadMonths(month, 1);
    EXPECT_EQ(month.Text(1, 1), "1.2");
    EXPECT_EQ(month.Text(1, 6), "46");
    EXPECT_EQ(month.Selected(1, 4), 3);
    EXPECT_EQ(month.Selected(2, 4), -1);  // season 7
    EXPECT_EQ(month.Selected(1, 5), 1);   // yes/no's true as earlier releases stored it
    EXPECT_EQ(month.Selected(2, 5), 0);
    EXPECT_EQ(month.Selected(3, 5), -1);  // 9: no entry stands for it,
    EXPECT_EQ(month.KeptCode(3, 5), 9);   // shown by its number
    EXPECT_EQ(month.Text(4, 1), "");  // a month without a record
    // A look writes nothing: no flag made 1, no month added.
    SaveMonths(month, 1);
    EXPECT_EQ(Rows(Path(), kMonthColumns), months);
    // An edit writes the twelve months, each value not edited as it was read.
    month.Select(2, KisyouchikuMeisaiModel::Kuucyou, 1);
    SaveMonths(month, 1);
    const auto after = Rows(Path(), kMonthColumns + std::string(" WHERE Tuki <= 3"));
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], months[0]);
    EXPECT_EQ(after[1], "1|2|2.0|10.0|50.0|7|1|NULL");
    EXPECT_EQ(after[2], months[2]);
    // The months missing are written as zeros, no season, air-conditioned.
    EXPECT_EQ(Rows(Path(), kMonthColumns + std::string(" WHERE Tuki = 12")),
              std::vector<std::string>{"1|12|0.0|0.0|0.0|0|1|0.0"});
}

TEST_F(ClimateMaster, RowsBelowTheFirstUnnamedRowCannotBeEnteredAndStayAsStored)
{
    Exec(Path(), "INSERT INTO KisyouChiku VALUES (1, '札幌', 43, 141, 21.5, 30.7, 16.5, -10.5, -3.5, 1.1, 1, 1),"
                 "(2, '仙台', 38, 140, 24, 32.9, 18.7, -5.5, 2.5, 1.5, 1, 1),"
                 "(4, '名古屋', 35.17, 136.97, 26, 35.4, 18.4, -3, 5.5, 1.8, 1, 1),"
                 "(31, '外', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);");
    const auto before = Rows(Path(), kRegionColumns + std::string(" WHERE ChikuID > 2"));
    KisyouchikuModel model;
    LoadRegions(model);
    EXPECT_EQ(model.Text(4, 1), "名古屋");
    EXPECT_EQ(model.FirstUnnamedRow(), 3);
    struct Move {
        int col, row, toCol, toRow;
    } moves[] = {{3, 4, 1, 3}, {1, 10, 1, 3}, {5, 3, 1, 3}, {10, 3, 1, 3}, {5, 2, 5, 2}, {1, 1, 1, 1}};
    for (const Move& m : moves) {
        int col = m.col, row = m.row;
        model.Redirect(col, row);
        EXPECT_EQ(col, m.toCol) << m.col << "," << m.row;
        EXPECT_EQ(row, m.toRow) << m.col << "," << m.row;
    }
    model.EndEdit(2, 2, "39");
    SaveRegions(model);
    EXPECT_EQ(Rows(Path(), kRegionColumns + std::string(" WHERE ChikuID > 2")), before);
    EXPECT_EQ(Rows(Path(), "SELECT Ido FROM KisyouChiku WHERE ChikuID = 2"), std::vector<std::string>{"39.0"});
}

TEST_F(ClimateMaster, AFirstNameMakesTheRegionAndItsTwelveMonths)
{
    Exec(Path(), "INSERT INTO KisyouChiku VALUES (1, '札幌', 43, 141, 21.5, 30.7, 16.5, -10.5, -3.5, 1.1, 1, 1);"
                 // a later region with months: the new one still shows zeros
                 "INSERT INTO KisyouChikuMeisai VALUES (5, 1, 1, 2, 3, 1, 1, 4);");
    KisyouchikuModel model;
    LoadRegions(model);
    EXPECT_EQ(model.EndNameEdit(2, "  "), KisyouchikuModel::NameEdit::Restored);
    EXPECT_EQ(model.Text(2, 1), "");
    EXPECT_EQ(model.EndNameEdit(2, "金沢"), KisyouchikuModel::NameEdit::Created);
    EXPECT_EQ(model.Text(2, 2), "0.00");
    EXPECT_EQ(model.Text(2, 4), "0.0");
    EXPECT_EQ(model.Selected(2, 10), 0);
    EXPECT_EQ(model.Selected(2, 11), 0);
    {
        dao::Database db(Path(), true, false);
        model.AddChiku(db, 2);
        KisyouchikuMeisaiModel months;
        months.Load(db, 2);
        EXPECT_EQ(months.Text(1, 1), "0.0");
        EXPECT_EQ(months.Text(12, 6), "0");
        EXPECT_EQ(months.Selected(1, 4), -1);
        months.SaveAll(db, 2);
    }
    EXPECT_EQ(Rows(Path(), "SELECT ChikuName FROM KisyouChiku WHERE ChikuID = 2"),
              std::vector<std::string>{"金沢"});
    const auto months = Rows(Path(), kMonthColumns + std::string(" WHERE ChikuID = 2"));
    ASSERT_EQ(months.size(), 12u);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(months[static_cast<std::size_t>(m - 1)], "2|" + std::to_string(m) + "|0.0|0.0|0.0|0|1|0.0");

    // The values typed, then the close.
    model.EndEdit(2, 2, "36.56");  // stored as typed, two decimals
    model.EndEdit(2, 3, "136.6");
    model.EndEdit(2, 4, "25");
    model.EndEdit(2, 5, "33.5");
    model.EndEdit(2, 6, "19.");
    model.EndEdit(2, 7, "-999");  // past the earth's: refused, the cell keeps what it held
    model.EndEdit(2, 8, "31.26");  // held as shown
    model.Select(2, 11, 2);
    EXPECT_EQ(model.Text(2, 7), "0.0");
    EXPECT_EQ(model.Text(2, 8), "31.3");
    EXPECT_EQ(model.Text(2, 2), "36.56");
    EXPECT_EQ(model.Text(2, 3), "136.60");
    SaveRegions(model);
    EXPECT_EQ(Rows(Path(), kRegionColumns + std::string(" WHERE ChikuID = 2")),
              std::vector<std::string>{"2|金沢|36.56|136.6|25.0|33.5|19.0|0.0|31.3|0.0|1|3"});
}

TEST_F(ClimateMaster, ANameIsNeverBlankedAndARenameWaitsForTheSave)
{
    Exec(Path(), "INSERT INTO KisyouChiku VALUES (1, '札幌', 43, 141, 21.5, 30.7, 16.5, -10.5, -3.5, 1.1, 1, 1);");
    KisyouchikuModel model;
    LoadRegions(model);
    EXPECT_EQ(model.EndNameEdit(1, ""), KisyouchikuModel::NameEdit::Restored);
    EXPECT_EQ(model.Text(1, 1), "札幌");
    EXPECT_EQ(model.EndNameEdit(1, "  旭川 "), KisyouchikuModel::NameEdit::Renamed);
    EXPECT_EQ(Rows(Path(), "SELECT ChikuName FROM KisyouChiku"), std::vector<std::string>{"札幌"});
    SaveRegions(model);
    EXPECT_EQ(Rows(Path(), "SELECT ChikuName FROM KisyouChiku"), std::vector<std::string>{"旭川"});
    // A number typed in a row without a name is erased.
    model.EndEdit(2, 2, "12");
    EXPECT_EQ(model.Text(2, 2), "");
}

TEST_F(ClimateMaster, MonthEditsKeepTheirTextAndRefuseAFigurePastTheRange)
{
    KisyouchikuMeisaiModel months;
    LoadMonths(months, 1);
    months.EndEdit(8, 2, "31.5");
    {
        // A pasted -999 is refused with the range, never turned into its end.
        ScriptedMessages said([](const std::string&) {});
        months.EndEdit(8, 1, "-999");
        ASSERT_FALSE(said.StatusMessages().empty());
        EXPECT_EQ(said.StatusMessages().back().text, "この欄には -90 から 60 までの数を入力できます。");
    }
    months.EndEdit(8, 3, "12.34");
    months.EndEdit(8, 6, "");
    months.Select(8, 4, 1);
    months.Select(8, 5, 0);
    EXPECT_EQ(months.Text(8, 2), "31.5");
    EXPECT_EQ(months.Text(8, 1), "0.0");
    EXPECT_EQ(months.Text(8, 3), "12.34");
    EXPECT_EQ(months.Text(8, 4), "夏季            2");
    EXPECT_EQ(months.Text(8, 5), "しない");
    SaveMonths(months, 1);
    EXPECT_EQ(Rows(Path(), kMonthColumns + std::string(" WHERE Tuki = 8")),
              std::vector<std::string>{"1|8|0.0|31.5|12.34|2|0|0.0"});
    EXPECT_THROW(months.Select(13, 4, 0), VrkError);
    EXPECT_THROW(months.Select(1, 4, 4), VrkError);
    EXPECT_THROW(months.EndEdit(1, 4, "1"), VrkError);
}
