// The load-pattern, room-use and full-load hours editors without windows:
// rows by number, key filters, ends of edits, the chart's bars, and loads and
// saves that keep what the user did not change.
#include "master/base/FukaPatternModel.h"
#include "master/base/ShituyoutoModel.h"
#include "master/base/ZenfukaUntenjikanModel.h"
#include "tests/support/NumberKeysAsTyped.h"
#include "tests/support/MasterFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using vrkm::FukaPatternModel;
using vrkm::ShituyoutoModel;
using vrkm::ZenfukaUntenjikanModel;

namespace {

// Runs statements on the master as another program would.
void Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    // ASSERT returns from this helper alone, so after a failed open the calling test still runs
    // on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // EXPECT rather than ASSERT, so that the message is freed and the connection closed even after
    // a failed statement; sqlite3_free takes a null pointer, which is what a success leaves.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every row of a table in key order, each value with its storage class.
std::string Dump(const std::string& path, const std::string& table)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string out;
    // Ordering by the first two columns gives tables with a two-part key, such as use and month, a
    // fixed row order, so two dumps can be compared as plain strings.
    const std::string sql = "SELECT * FROM \"" + table + "\" ORDER BY 1, 2";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return "error";
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const unsigned char* text = sqlite3_column_text(st, i);
            // The number before the colon is SQLite's storage class: 1 integer, 2 float, 3 text, 5
            // Null. A 7 stored as an integer dumps as "1:7" and as a float "2:7.0", so a save that
            // changes just the type shows up. Null has no text and leaves the part after the colon
            // empty.
            out += std::to_string(sqlite3_column_type(st, i)) + ":" + (text ? (const char*)text : "") + "|";
        }
        out += "\n";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Loads a model from the master, or saves it there, as an editor does.
template <typename Step>
void OnMaster(const MasterFolder& folder, bool readOnly, Step step)
{
    // Every step opens and closes the master for itself, so a model has to hold in memory whatever
    // its later save needs, and a load sees only what reached the file.
    dao::Database db(folder.Master(), true, readOnly);
    step(db);
    db.Close();
}

// Whether the key typed after the text goes in and the number it makes is entered.
bool Filtered(const vrkm::GridNumberRule& rule, const std::string& text, char typed)
{
    // The caret stands after the last byte. The cast keeps a char with its high bit set from
    // becoming a negative key code.
    return vrktest::EntersAsTyped([&rule](const TextEditState& e, int& k) { vrkm::FilterGridKey(rule, e, k); },
                                  TextEditState{text, int(text.size()), 0}, static_cast<unsigned char>(typed));
}

// ---- load patterns ---------------------------------------------------------

TEST(FukaPatternModel, AnEmptyTableIsFilledFromRowOne)
{
    MasterFolder folder;
    Exec(folder.Master(), "DELETE FROM FukaPattern;");
    FukaPatternModel model;
    OnMaster(folder, true, [&](dao::Database& db) { model.Load(db); });
    // A row can be entered when all rows above it have names. With nothing stored that leaves row
    // 1, and naming it opens row 2.
    EXPECT_TRUE(model.CanEnter(1));
    EXPECT_FALSE(model.CanEnter(2));
    EXPECT_EQ(model.ChartRowFor(1), 1);
    EXPECT_EQ(model.ChartLabel(1), ":");
    // Blanks alone do not count as a name, so row 1 stays unnamed and row 2 stays closed.
    model.EndNameEdit(1, "  ");
    EXPECT_FALSE(model.CanEnter(2));
    model.EndNameEdit(1, "夜間");
    EXPECT_TRUE(model.CanEnter(2));
    EXPECT_FALSE(model.CanEnter(3));
    // Row 3 has no name and cannot be entered yet, so the chart falls back to row 2, the first
    // unnamed one.
    EXPECT_EQ(model.ChartRowFor(3), 2);

    // A name cannot be blanked; the hours typed are stored, empty ones as 0.
    model.EndNameEdit(1, "");
    EXPECT_EQ(model.Name(1), "夜間");
    // The hours start at column 2, so column 3 is hour 2 and the 7 appears as the second hour
    // value of the dump.
    model.EndHourEdit(1, 3, "7");
    OnMaster(folder, false, [&](dao::Database& db) { model.Save(db); });
    const std::string dump = Dump(folder.Master(), "FukaPattern");
    // The first dump line is the row of pattern 1: its key, its name, hours 1 and 2 written out,
    // then 22 zeros for hours 3 to 24.
    EXPECT_EQ(dump.substr(0, dump.find('\n')),
              "1:1|3:夜間|2:0.0|2:7.0|" + [] {
                  std::string zeros;
                  for (int h = 3; h <= 24; ++h) zeros += "2:0.0|";
                  return zeros;
              }());
    // One line break means one stored row: the unnamed rows of the grid are not written.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 1);
}

// A key is judged by the number it would make: "1" then "0" gives 10 and passes, "1" then "1"
// gives 11 and does not. Points, signs and letters are refused even in an empty cell, since hours
// are typed as whole numbers.
TEST(FukaPatternModel, HourKeysStayWithinTen)
{
    const auto& rule = FukaPatternModel::HourRule();
    struct Case {
        const char* text;
        char key;
        bool passes;
    } cases[] = {{"", '1', true}, {"1", '1', false}, {"1", '0', true}, {"", 'a', false},
                 {"", '.', false}, {"", '-', false}, {"9", '9', false}, {"", '0', true}};
    for (const Case& c : cases)
        EXPECT_EQ(Filtered(rule, c.text, c.key), c.passes) << c.text << "+" << c.key;
}

TEST(FukaPatternModel, BarsStandUnderTheirHours)
{
    // Independent geometry: a 240 × 100 chart has slots 10 wide, bars 5 wide
    // from a quarter slot in.
    std::array<double, 24> values{};
    values[0] = 10;  // full height
    values[1] = 0;   // no bar
    values[23] = 2.5;
    const auto boxes = vrkm::PatternBars(values, 240, 100);
    // Two hours are above zero and each gives two boxes. ASSERT stops the test here, because the
    // loop below indexes four of them.
    ASSERT_EQ(boxes.size(), 4u);
    // Each bar comes as a pair: first a box moved 1 right and 1 up, then the bar itself, so the
    // order matters for drawing one over the other. For the last hour the slot starts at 23 × 10 =
    // 230, the bar at 230 + 2.5 = 232.5; 2.5 out of 10 is 25 high, so its top lies at 100 - 25 =
    // 75.
    struct Box {
        double left, top, width, height;
    } expected[] = {{3.5, -1, 5, 100}, {2.5, 0, 5, 100}, {233.5, 74, 5, 25}, {232.5, 75, 5, 25}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(boxes[i].left, expected[i].left) << i;
        EXPECT_DOUBLE_EQ(boxes[i].top, expected[i].top) << i;
        EXPECT_DOUBLE_EQ(boxes[i].width, expected[i].width) << i;
        EXPECT_DOUBLE_EQ(boxes[i].height, expected[i].height) << i;
    }
    // With no hour above zero there is nothing to draw, and the list is empty rather than full of
    // flat boxes.
    EXPECT_TRUE(vrkm::PatternBars({}, 240, 100).empty());
}

TEST(FukaPatternModel, PatternsStayInTheRowsOfTheirNumbers)
{
    MasterFolder folder;
    // Patterns 1, 2, 5 and 12, one with a stored decimal hour.
    Exec(folder.Master(), "DELETE FROM FukaPattern WHERE FukaPatternID NOT IN (1, 2, 5);"
                          "UPDATE FukaPattern SET Jikoku3 = 2.5 WHERE FukaPatternID = 2;"
                          "INSERT INTO FukaPattern (FukaPatternID, FukaPatternName, Jikoku1) VALUES (12, '予備', 4);");
    // Taken before the first load: a save without edits must give back exactly this, including the
    // decimal hour and pattern 12, which lies beyond the grid's rows.
    const std::string before = Dump(folder.Master(), "FukaPattern");
    FukaPatternModel model;
    OnMaster(folder, true, [&](dao::Database& db) { model.Load(db); });
    EXPECT_EQ(model.Name(1), "事務所");
    EXPECT_EQ(model.Name(2), "会議室");
    EXPECT_EQ(model.Name(3), "");
    EXPECT_EQ(model.Name(5), "飲食店");
    // Column 4 is hour 3. A stored decimal is shown as it is, although the key rule lets no point
    // be typed.
    EXPECT_EQ(model.Text(2, 4), "2.5");
    EXPECT_EQ(model.Text(1, 11), "10");
    // Row 3 is the first gap, so it can be entered. Row 5 has a name but lies below the unnamed
    // rows 3 and 4, which closes it.
    EXPECT_TRUE(model.CanEnter(3));
    EXPECT_FALSE(model.CanEnter(5));
    EXPECT_EQ(model.ChartRowFor(5), 5);  // shown, though it cannot be entered
    OnMaster(folder, false, [&](dao::Database& db) { model.Save(db); });
    EXPECT_EQ(Dump(folder.Master(), "FukaPattern"), before);

    // A new pattern in row 3 is pattern 3; nothing is renumbered.
    model.EndNameEdit(3, "夜間");
    // This replaces the stored 2.5, so the save has one new row and one changed cell to write.
    model.EndHourEdit(2, 4, "3");
    OnMaster(folder, false, [&](dao::Database& db) { model.Save(db); });
    // A second model can know the edits only from the file, which shows that they were stored and
    // not just remembered.
    FukaPatternModel again;
    OnMaster(folder, true, [&](dao::Database& db) { again.Load(db); });
    EXPECT_EQ(again.Name(3), "夜間");
    EXPECT_EQ(again.Text(2, 4), "3");
    EXPECT_EQ(again.Name(5), "飲食店");
    // Pattern 12 has no row in the grid, yet it must also outlast a save that does write changes.
    EXPECT_NE(Dump(folder.Master(), "FukaPattern").find("1:12|3:予備|2:4.0|"), std::string::npos);
}

TEST(FukaPatternModel, NamesAreCutToTwentyBytes)
{
    // The model is usable without a load: it starts with no names, and row 1 is open.
    FukaPatternModel model;
    // The blanks at the ends go before the cut. The 11 characters left take two bytes each in code
    // page 932, 22 in all, so the eleventh falls off. Cutting first would let the leading blank
    // use up a byte and cost a further character.
    model.EndNameEdit(1, " 一二三四五六七八九十壱 ");
    EXPECT_EQ(model.Name(1), "一二三四五六七八九十");
    // Row 11 and column 26 are each one past the end: there are ten rows, and 24 hours from column
    // 2 on end at column 25. Such a position throws instead of being passed over.
    EXPECT_THROW(model.Text(11, 1), VrkError);
    EXPECT_THROW(model.EndHourEdit(1, 26, "1"), VrkError);
}

// ---- room uses ----------------------------------------------------------------

TEST(ShituyoutoModel, KeyFiltersOfTheNumberColumns)
{
    // The limits differ by column. Column 2 is an hour up to 24, so "2" takes a 4 but not a 5.
    // Column 8 takes one point and two decimals but a single whole digit: "9.9" takes another 9,
    // "9" does not. Columns 4 and 12 take no point and column 10 no sign.
    struct Case {
        int col;
        const char* text;
        char key;
        bool passes;
    } cases[] = {
        {2, "2", '5', false}, {2, "2", '4', true}, {3, "", 'x', false}, {4, "9", '9', true},
        {4, "", '.', false},  {12, "1", '.', false}, {8, "", '.', true}, {8, "0.", '.', false},
        {8, "9.9", '9', true}, {8, "9", '9', false}, {10, "", '-', false}, {11, "9", '9', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filtered(ShituyoutoModel::Rule(c.col), c.text, c.key), c.passes)
            << c.col << ":" << c.text << "+" << c.key;
}

TEST(ShituyoutoModel, ANewUseStartsWithZerosAndTheFirstEntries)
{
    MasterFolder folder;
    ShituyoutoModel model;
    OnMaster(folder, true, [&](dao::Database& db) { model.Load(db); });
    // The sample names uses 1 to 12. Row 13 is therefore the first that can take a new name, and
    // row 15 stays closed behind it.
    EXPECT_EQ(model.FirstUnnamedRow(), 13);
    EXPECT_TRUE(model.CanEnter(13));
    EXPECT_FALSE(model.CanEnter(15));
    // Created is the answer for a name in an unnamed row, and it fills the other cells at once. A
    // row that already has a name answers Renamed, or Kept when the text is blank.
    EXPECT_EQ(model.EndNameEdit(13, "倉庫"), ShituyoutoModel::NameEdit::Created);
    // Columns 8, 9 and 13 are left out here: 8 shows two decimals, and 9 and 13 are lists whose
    // choice is a position counted from 0.
    for (int col : {2, 3, 4, 5, 6, 7, 10, 11, 12}) EXPECT_EQ(model.Text(13, col), "0") << col;
    EXPECT_EQ(model.Text(13, 8), "0.00");
    EXPECT_EQ(model.Selected(13, 9), 0);
    EXPECT_EQ(model.Selected(13, 13), 0);
    EXPECT_EQ(model.Text(13, 13), model.Patterns().entries[0]);
    EXPECT_TRUE(model.CanEnter(14));

    // Ends of edits: an hour past 0..24 refused (the cell keeps what it held,
    // never brought to 24), formats of their columns; what is left of a
    // figure whose digits were refused (".") enters nothing.
    struct Case {
        int col;
        const char* typed;
        const char* shown;
    } cases[] = {{2, "30", "0"},    {2, "24", "24"},   {3, "", "0"},      {4, "27", "27"},
                 {8, "1.5", "1.50"}, {8, ".", "1.50"}, {8, "1.235", "1.24"}};
    // The cases run in order on the same row and build on one another: "30" leaves the 0 of the
    // new use, and "." finds the 1.50 that the case before it stored.
    for (const Case& c : cases) {
        model.EndEdit(13, c.col, c.typed);
        EXPECT_EQ(model.Text(13, c.col), c.shown) << c.col;
    }
    // A blank typed over an existing name is dropped and the old name stays, so a use cannot be
    // removed by emptying its cell.
    EXPECT_EQ(model.EndNameEdit(1, ""), ShituyoutoModel::NameEdit::Kept);
    EXPECT_EQ(model.Name(1), "事務室");

    OnMaster(folder, false, [&](dao::Database& db) { model.Save(db); });
    // The density is held as shown.
    const std::string dump = Dump(folder.Master(), "ShituYouto");
    // After key and name the values follow columns 2 to 13. The lists store the code of the chosen
    // entry, here 1, and not its position 0; 1.24 is the rounded figure and not the typed 1.235.
    EXPECT_NE(dump.find("1:13|3:倉庫|1:24|1:0|2:27.0|2:0.0|2:0.0|2:0.0|2:1.24|1:1|2:0.0|2:0.0|2:0.0|1:1|"),
              std::string::npos)
        << dump;
}

TEST(ShituyoutoModel, OpeningAndClosingChangesNothing)
{
    MasterFolder folder;
    // Use 3 points to a pattern and an activity no list has; use 101 lies
    // beyond the grid; use 14 below the first gap.
    Exec(folder.Master(),
         "UPDATE ShituYouto SET FukaPatternID = 42, JininSagyouJyoutaiID = 0, JininMitudo = 0.123 "
         "WHERE ShituYoutoID = 3;"
         "INSERT INTO ShituYouto (ShituYoutoID, ShituYoutoName, UntenJikan1) VALUES (14, '倉庫', 7), (101, '機械室', 5);");
    const std::string before = Dump(folder.Master(), "ShituYouto");
    ShituyoutoModel model;
    OnMaster(folder, true, [&](dao::Database& db) { model.Load(db); });
    // No entry has code 42, so nothing is selected and the cell is blank. The stored 42 must still
    // survive the save below, as must the activity 0.
    EXPECT_EQ(model.Selected(3, 13), -1);
    EXPECT_EQ(model.Text(3, 13), "");
    // The cell shows two decimals of the stored 0.123. A save that wrote the shown text back would
    // turn it into 0.12.
    EXPECT_EQ(model.Text(3, 8), "0.12");
    EXPECT_EQ(model.Name(14), "倉庫");
    // Use 14 is shown in its own row, but the unnamed row 13 above it keeps it closed.
    EXPECT_FALSE(model.CanEnter(14));
    OnMaster(folder, false, [&](dao::Database& db) { model.Save(db); });
    EXPECT_EQ(Dump(folder.Master(), "ShituYouto"), before);

    // A changed cell writes only itself; a choice writes its code.
    model.EndEdit(1, 4, "27");
    // The last argument is the position in the list, so this picks the third pattern.
    model.Select(2, 13, 2);
    OnMaster(folder, false, [&](dao::Database& db) { model.Save(db); });
    ShituyoutoModel again;
    OnMaster(folder, true, [&](dao::Database& db) { again.Load(db); });
    EXPECT_EQ(again.Text(1, 4), "27");
    EXPECT_EQ(again.Text(2, 13), again.Patterns().entries[2]);
    EXPECT_EQ(again.Text(3, 8), "0.12");
    // Use 3 was not edited, so its 0.123 and its activity 0 are still there after a save that
    // changed uses 1 and 2.
    EXPECT_NE(Dump(folder.Master(), "ShituYouto").find("1:3|3:応接室|1:8|1:18|2:26.0|2:50.0|2:22.0|2:40.0|2:0.123|1:0|"),
              std::string::npos);
}

TEST(ShituyoutoModel, ListEntriesHoldTheCodeAtItsBytePosition)
{
    MasterFolder folder;
    Exec(folder.Master(), "INSERT INTO SagyouJyoutai (SagyouJyoutaiID, SagyouJyoutaiName) VALUES "
                          "(8, '非常に長い作業状態の名前で三十バイトを超える');"
                          "INSERT INTO SagyouJyoutai (SagyouJyoutaiID, SagyouJyoutaiName) VALUES (0, '対象外');");
    ShituyoutoModel model;
    OnMaster(folder, true, [&](dao::Database& db) { model.Load(db); });
    // The new activity 8 is the eighth entry. ASSERT guards the reads at position 7 below.
    ASSERT_EQ(model.Activities().entries.size(), 8u);  // key 0 is not listed
    // The name is cut to 30 bytes, 15 characters of two bytes each, then come ten blanks and the
    // code, which so starts after byte 40 whatever the length of the name.
    EXPECT_EQ(model.Activities().entries[7], "非常に長い作業状態の名前で三十" + std::string(10, ' ') + "8");
    EXPECT_EQ(model.Activities().codes[7], 8);
    // Pattern names are filled up to 20 bytes: 6 bytes of name and 14 blanks, then the same ten
    // blanks before the code.
    EXPECT_EQ(model.Patterns().entries[0], "事務所" + std::string(14 + 10, ' ') + "1");
}

TEST(ShituyoutoModel, RowHundredTakesNoNewName)
{
    MasterFolder folder;
    std::string sql = "DELETE FROM ShituYouto; INSERT INTO ShituYouto (ShituYoutoID, ShituYoutoName) VALUES ";
    // The comma goes in front of each entry but the first. The inner parentheses make the right
    // side a std::string, without which two plain character pointers would be added.
    for (int id = 1; id <= 99; ++id) sql += (id > 1 ? "," : "") + ("(" + std::to_string(id) + ", '用途" + std::to_string(id) + "')");
    Exec(folder.Master(), sql + ";");
    ShituyoutoModel model;
    OnMaster(folder, true, [&](dao::Database& db) { model.Load(db); });
    // Row 100 can be entered because the 99 above it are named. The limit shows when the name is
    // ended, which answers Refused and leaves the row empty.
    EXPECT_TRUE(model.CanEnter(100));
    EXPECT_EQ(model.EndNameEdit(100, "倉庫"), ShituyoutoModel::NameEdit::Refused);
    EXPECT_EQ(model.Name(100), "");
    EXPECT_STREQ(ShituyoutoModel::NewRowRefusedText(), "室用途は99件まで登録できます。");

    // A stored use 100 is shown, can be renamed and is kept.
    Exec(folder.Master(), "INSERT INTO ShituYouto (ShituYoutoID, ShituYoutoName, GaikiRyou) VALUES (100, '予備', 30);");
    // Loading again into the same model replaces what it held, so row 100 now has a name and a new
    // text counts as renaming.
    OnMaster(folder, true, [&](dao::Database& db) { model.Load(db); });
    EXPECT_EQ(model.EndNameEdit(100, "予備室"), ShituyoutoModel::NameEdit::Renamed);
    OnMaster(folder, false, [&](dao::Database& db) { model.Save(db); });
    EXPECT_NE(Dump(folder.Master(), "ShituYouto").find("1:100|3:予備室|"), std::string::npos);
    EXPECT_NE(Dump(folder.Master(), "ShituYouto").find("2:30.0|"), std::string::npos);
}

// ---- full-load hours ----------------------------------------------------------

TEST(ZenfukaUntenjikanModel, HoursOfTheSampleOfficeAndTheirTotals)
{
    MasterFolder folder;
    ZenfukaUntenjikanModel model;
    // The uses are loaded before the hours, in one opening of the master; the second argument of
    // LoadHours is the number of the use.
    OnMaster(folder, true, [&](dao::Database& db) {
        model.LoadUses(db);
        model.LoadHours(db, 1);
    });
    EXPECT_EQ(model.UseName(1), "事務所");
    EXPECT_EQ(model.HourText(7, 1), "154.0");
    EXPECT_EQ(model.HourText(1, 2), "112.5");
    // Column sums of the sample, added up by hand.
    EXPECT_EQ(model.HourText(13, 1), "700.0");
    EXPECT_EQ(model.HourText(13, 2), "450.0");
    // Row 13 is the total of the twelve months. It is worked out from them and takes no entry.
    EXPECT_FALSE(ZenfukaUntenjikanModel::CanEnterHour(13, 1));
    model.EndHourEdit(7, 1, "160");
    EXPECT_EQ(model.HourText(7, 1), "160.0");
    // The total follows the edit at once: 700 - 154 + 160 = 706.
    EXPECT_EQ(model.HourText(13, 1), "706.0");
    // An emptied cell counts as 0, so the total of column 2 drops by the 112.5 it held: 450 -
    // 112.5 = 337.5.
    model.EndHourEdit(12, 2, "");
    EXPECT_EQ(model.HourText(12, 2), "0.0");
    EXPECT_EQ(model.HourText(13, 2), "337.5");

    // Only the changed months are written.
    const std::string before = Dump(folder.Master(), "ZenfukaSoutouUntenJikan");
    OnMaster(folder, false, [&](dao::Database& db) { model.SaveHours(db); });
    std::string expected = before;
    auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        // Without the row there is nothing to replace, and std::string::replace would throw at
        // npos; ASSERT leaves the lambda first.
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("1:1|1:7|2:154.0|", "1:1|1:7|2:160.0|");
    replace("1:1|1:12|2:0.0|2:112.5|", "1:1|1:12|2:0.0|2:0.0|");
    EXPECT_EQ(Dump(folder.Master(), "ZenfukaSoutouUntenJikan"), expected);
}

TEST(ZenfukaUntenjikanModel, AUseWithoutHoursGetsTwelveMonthsOfZero)
{
    MasterFolder folder;
    ZenfukaUntenjikanModel model;
    OnMaster(folder, true, [&](dao::Database& db) { model.LoadUses(db); });
    ASSERT_EQ(model.FirstUnnamedUse(), 9);
    EXPECT_TRUE(model.EndUseEdit(9, "倉庫"));
    // The blank text is refused and the name given just before stays, as the save further down
    // shows.
    EXPECT_FALSE(model.EndUseEdit(9, " "));
    // Use 9 is named in the model but not yet in the master, so these zeros cannot come from
    // stored rows.
    OnMaster(folder, true, [&](dao::Database& db) { model.LoadHours(db, 9); });
    for (int month = 1; month <= 13; ++month)
        for (int col = 1; col <= 2; ++col) EXPECT_EQ(model.HourText(month, col), "0.0") << month;
    OnMaster(folder, false, [&](dao::Database& db) {
        model.SaveHours(db);
        model.SaveUses(db);
    });
    const std::string dump = Dump(folder.Master(), "ZenfukaSoutouUntenJikan");
    // The twelve months are written although no hour was typed, since the rows did not exist
    // before.
    for (int month = 1; month <= 12; ++month)
        EXPECT_NE(dump.find("1:9|1:" + std::to_string(month) + "|2:0.0|2:0.0|"), std::string::npos) << month;
    EXPECT_NE(Dump(folder.Master(), "TatemonoYouto").find("1:9|3:倉庫|"), std::string::npos);
    // An unnamed use shows empty cells and writes nothing.
    OnMaster(folder, true, [&](dao::Database& db) { model.LoadHours(db, 10); });
    EXPECT_EQ(model.HourText(1, 1), "");
    // The total is empty as well and not "0.0", which sets an unnamed use apart from one whose
    // hours are all zero.
    EXPECT_EQ(model.HourText(13, 1), "");
}

// Enter goes down one column and from month 12 to month 1 of the other, so the walk runs in a ring
// through the 24 cells and passes by the total in row 13.
TEST(ZenfukaUntenjikanModel, EnterWalksDownThenToTheOtherColumn)
{
    struct Case {
        int month, col, toMonth, toCol;
    } cases[] = {{1, 1, 2, 1}, {11, 2, 12, 2}, {12, 1, 1, 2}, {12, 2, 1, 1}};
    for (const Case& c : cases) {
        // EnterMove changes its arguments in place, hence the copies of the constant case.
        int month = c.month, col = c.col;
        ZenfukaUntenjikanModel::EnterMove(month, col);
        EXPECT_EQ(month, c.toMonth);
        EXPECT_EQ(col, c.toCol);
    }
}

TEST(ZenfukaUntenjikanModel, UsesStayInTheRowsOfTheirNumbers)
{
    MasterFolder folder;
    Exec(folder.Master(), "DELETE FROM TatemonoYouto WHERE TatemonoYoutoID NOT IN (1, 2, 4);"
                          "INSERT INTO ZenfukaSoutouUntenJikan VALUES (1, 13, 5, 5), (1, 0, 5, 5);");
    const std::string uses = Dump(folder.Master(), "TatemonoYouto");
    const std::string hours = Dump(folder.Master(), "ZenfukaSoutouUntenJikan");
    ZenfukaUntenjikanModel model;
    OnMaster(folder, true, [&](dao::Database& db) {
        model.LoadUses(db);
        model.LoadHours(db, 1);
    });
    EXPECT_EQ(model.UseName(4), "ホテル");
    // The stored month 13 must not land in the total row, nor its 5 be added to the sum.
    EXPECT_EQ(model.HourText(13, 1), "700.0");  // months outside 1..12 are ignored
    EXPECT_TRUE(model.CanEnterUse(3));
    // Use 4 has a name but lies below the gap in row 3, so it is shown and cannot be entered.
    EXPECT_FALSE(model.CanEnterUse(4));
    EXPECT_FALSE(model.CanEnterUse(5));
    OnMaster(folder, false, [&](dao::Database& db) {
        model.SaveHours(db);
        model.SaveUses(db);
    });
    EXPECT_EQ(Dump(folder.Master(), "TatemonoYouto"), uses);
    // The rows for months 0 and 13 are ignored on loading, yet the save leaves them where they
    // are.
    EXPECT_EQ(Dump(folder.Master(), "ZenfukaSoutouUntenJikan"), hours);
    // Month 14 is one past the total row and use 11 one past the last use.
    EXPECT_THROW(model.HourText(14, 1), VrkError);
    EXPECT_THROW(model.UseName(11), VrkError);
}

}  // namespace
