// The specification text lines of a kind: the item list, the sample as the
// main program prints it, the lines a kind no longer offers, the save, the
// copy from another kind and the key filters.
#include "base/ByteLength.h"
#include "master/equipment/ShiyouFormatModel.h"
#include "platform/KeyCodes.h"
#include "platform/dao.h"
#include "tests/support/NumberKeysAsTyped.h"
#include "tests/master/equipment/EquipmentFixture.h"

#include <gtest/gtest.h>

using namespace vrkm;

namespace {

// Checks the text lines of a kind: the items on offer, the sample built from a line, the editing
// of cells, and what a save or a copy leaves in the table. Tests that need lines get a model from
// Loaded, which sets the item list before loading the stored lines. Edits stay in the model until
// Save writes them, while Copy works on the stored lines of two kinds. The key filters are tested
// apart, without a database.
class ShiyouFormat : public EquipmentFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the UPDATE below needs kind 2 to exist.
        EquipmentFixture::SetUp();
        ExecSql(folder.Master(), R"(
            INSERT INTO "KikakuName" VALUES (3, '台数');
            UPDATE "Buzai" SET "KikakuNameID3" = 3 WHERE "BuzaiIDL" = 2;
        )");
    }
    dao::Database Open(bool readOnly = true) { return dao::Database(folder.Master(), true, readOnly); }
    ShiyouFormatModel Loaded(int32_t kind, int secchi)
    {
        dao::Database db = Open();
        ShiyouFormatModel model;
        // Load checks the stored items against this list, so it has to be set before. Position 2
        // offers price item 6 alone, 3 offers 6 and 7.
        model.SetItemList(db, kind, secchi);
        model.Load(db, kind);
        return model;
    }
    std::string Lines(int32_t kind) const
    {
        // The fields of a row are kind, line number, item, header, format, footer and spacing.
        return DumpTable(folder.Master(), "BuzaiShiyou", "BuzaiIDL = " + std::to_string(kind));
    }
};

std::vector<int> Items(const ShiyouFormatModel& model)
{
    std::vector<int> ids;
    for (const std::string& e : model.Entries()) ids.push_back(ShiyouEntryItemID(e));
    return ids;
}

TEST_F(ShiyouFormat, ItemListAndEntries)
{
    dao::Database db = Open();
    ShiyouFormatModel one;
    one.SetItemList(db, 1, 2);
    // Item 19 stands between 11 and 12, which keeps the list in column order: these three are in
    // columns 11, 12 and 13.
    EXPECT_EQ(Items(one), (std::vector<int>{0, 1, 2, 6, 8, 9, 10, 11, 19, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(ShiyouEntryCaption(one.Entries()[3]), "複合単価");
    ShiyouFormatModel two;
    two.SetItemList(db, 2, 3);
    EXPECT_EQ(Items(two), (std::vector<int>{0, 1, 3, 6, 7, 8, 9, 10, 11, 19, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(ShiyouEntryCaption(two.Entries()[3]), "複合単価(屋外)");
    // 22 bytes of caption (a long one cut whole characters at a time), then two digits.
    EXPECT_EQ(ShiyouItemEntry("能力", 1), "能力" + std::string(18, ' ') + "01");
    // This caption has 20 bytes and gets 2 blanks; the next has 11 characters of 2 bytes, which
    // fill the 22 exactly.
    EXPECT_EQ(GetByteLength(ShiyouItemEntry("電気消費量(冷房熱源)", 12)), 24);
    EXPECT_EQ(GetByteLength(ShiyouItemEntry("あいうえおかきくけこさ", 5)), 24);
    const std::pair<int, int> cols[] = {{1, 1}, {11, 11}, {12, 13}, {18, 19}, {19, 12}, {0, 0}};
    for (auto [item, col] : cols) EXPECT_EQ(GetItemCol(item), col) << item;
    // With "#" alone a zero prints as blanks; the closing 0 of the price format makes it visible.
    EXPECT_EQ(GetDefaultFormat(3), "##########");
    EXPECT_EQ(GetDefaultFormat(7), "########0");
    EXPECT_EQ(GetDefaultFormat(19), "##0.00");
    EXPECT_EQ(GetDefaultFormat(0), "");
}

TEST_F(ShiyouFormat, Sample)
{
    struct Case {
        int item;
        std::string header, format, futter, space;
        std::string cell;  // the active row's text in the item's column
        std::string sample;
    };
    // With two decimals 12345.6 needs 8 characters, more than the 6 of "##0.00" or the 7 of
    // "###0.00", so one "<" is printed per format character. In "########0", 9 wide, 12345 gets 4
    // blanks in front.
    const Case cases[] = {
        {11, "", "##0.00", "", "", "12345.6", "<<<<<<"},        // wider than its format: marked, as the estimate
        {11, "", "###0.00", "", "", "12345.6", "<<<<<<<"},      // would refuse it; never its last digits
        {1, "", "##########", "", "", "0", std::string(10, ' ')},  // 0 with "#" only: blanks
        {6, "", "########0", "円", "", "12,345", "    12345円"},  // grouping commas ignored
        {0, "  仕様 ", "", "以上", "3", "", "仕様以上   "},        // no value; the header trimmed
        {8, "保温", "", "費", "", "500", "保温費"},               // an empty format prints nothing
        {19, "", "##0.0", "kW", "", "", "  0.0kW"},              // an empty row counts 0
    };
    for (const Case& c : cases) {
        ShiyouFormatModel model = Loaded(2, 3);
        // Choosing the item fills in its own header and format, so it has to come before the edits
        // below or it would overwrite them.
        model.ChooseItem(1, model.EntryOf(c.item));
        model.EndEdit(1, ShiyouFormatModel::ColHeader, c.header);
        model.EndEdit(1, ShiyouFormatModel::ColFormat, c.format);
        model.EndEdit(1, ShiyouFormatModel::ColFutter, c.futter);
        model.EndEdit(1, ShiyouFormatModel::ColSpace, c.space);
        EquipmentSession::RowTexts row{};
        // Columns count from 1, the array from 0: item 19 in column 12 goes to row[11]. Item 0 has
        // column 0 and is skipped, since size_t(-1) would index far past the end.
        if (GetItemCol(c.item) > 0) row[size_t(GetItemCol(c.item) - 1)] = c.cell;
        EXPECT_EQ(model.Sample(row), c.sample) << c.item;
    }
}

TEST_F(ShiyouFormat, ChoosingAnItemAndEditingCells)
{
    ShiyouFormatModel model = Loaded(2, 3);
    model.ChooseItem(1, model.EntryOf(3));
    EXPECT_EQ(model.Text(1, 2), "台数");
    EXPECT_EQ(model.Text(1, 3), "##########");
    EXPECT_FALSE(model.Locked(1, 3));
    model.EndEdit(1, 5, "05");
    EXPECT_EQ(model.Text(1, 5), "05");
    model.EndEdit(1, 4, "台  ");
    model.ChooseItem(1, model.EntryOf(0));
    EXPECT_EQ(model.Text(1, 2), "");
    EXPECT_EQ(model.Text(1, 3), "");
    // Item 0 has no value to format, so its format cell is empty and locked.
    EXPECT_TRUE(model.Locked(1, 3));
    EXPECT_EQ(model.Text(1, 4), "台");  // footer and spacing stay
    model.EndEdit(1, 5, "0");
    EXPECT_EQ(model.Text(1, 5), "");
    // Lines fill from the top, the item first.
    EXPECT_TRUE(model.CanMoveTo(1, 2));
    EXPECT_FALSE(model.CanMoveTo(2, 2));
    EXPECT_FALSE(model.CanMoveTo(1, 3));
    EXPECT_FALSE(model.CanMoveTo(-1, 1));
}

TEST_F(ShiyouFormat, LinesTheKindNoLongerOffersAreHiddenAndDeletedAtSave)
{
    ExecSql(folder.Master(), R"(
        INSERT INTO "BuzaiShiyou" VALUES (2, 1, 1, '能力', '###0', 'kW', 1), (2, 2, 7, '屋内', '#0', '円', 0),
                                         (2, 3, 3, '台数', '#0', '台', 0), (2, 4, 0, ' 備考 ', '', '', 2);
    )");
    // Kind 2 lost its outdoor bit and its caption 3.
    ExecSql(folder.Master(), R"(UPDATE "Buzai" SET "KikakuNameID3" = 0 WHERE "BuzaiIDL" = 2)");
    ShiyouFormatModel model = Loaded(2, 2);
    EXPECT_EQ(model.ItemID(1), 1);
    EXPECT_EQ(model.ItemID(2), ShiyouFormatModel::kNoItem);
    EXPECT_EQ(model.ItemID(3), ShiyouFormatModel::kNoItem);
    EXPECT_EQ(model.ItemID(4), 0);
    EXPECT_EQ(model.Text(4, 2), " 備考");  // stored leading blanks kept, only the right trimmed
    EXPECT_EQ(model.Text(1, 5), "1");
    {
        dao::Database db = Open(false);
        model.Save(db, 2);
        db.Close();
    }
    EXPECT_EQ(Lines(2), "2|1|1|能力|###0|kW|1|\n2|4|0| 備考|||2|\n");
}

TEST_F(ShiyouFormat, RowDeletionMovesTheRowsUp)
{
    ShiyouFormatModel model = Loaded(2, 3);
    // Rows 1 to 3 get items 8, 9 and 10.
    for (int row = 1; row <= 3; ++row) model.ChooseItem(row, model.EntryOf(row + 7));
    model.DeleteRow(2);
    EXPECT_EQ(model.ItemID(1), 8);
    EXPECT_EQ(model.ItemID(2), 10);
    EXPECT_EQ(model.ItemID(3), ShiyouFormatModel::kNoItem);
    EXPECT_EQ(model.ItemID(5), ShiyouFormatModel::kNoItem);
    EXPECT_THROW(model.DeleteRow(6), VrkError);
}

TEST_F(ShiyouFormat, ACopyLeavesOutItemsTheTargetLacks)
{
    // Source kind 2 (two prices): five lines, line 1 with item 7, which kind 1 lacks.
    // Target kind 1: five lines of its own.
    ExecSql(folder.Master(), R"(
        INSERT INTO "BuzaiShiyou" VALUES
            (2, 1, 7, 'A', '#0', '', 0), (2, 2, 1, 'B', '#0', 'kW', 0), (2, 3, 6, 'C', '#0', '円', 0),
            (2, 4, 0, 'D', '', '', 1), (2, 5, 8, 'E', '#0', '', 0),
            (1, 1, 1, 'a', '', '', 0), (1, 2, 1, 'b', '', '', 0), (1, 3, 1, 'c', '', '', 0),
            (1, 4, 1, 'd', '', '', 0), (1, 5, 1, 'e', '', '', 0);
    )");
    const std::string source = Lines(2);
    ShiyouFormatModel model = Loaded(1, 2);
    {
        dao::Database db = Open(false);
        // The target comes first, then the source.
        model.Copy(db, 1, 2);
        db.Close();
    }
    EXPECT_EQ(Lines(1), "1|1|1|B|#0|kW|0|\n1|2|6|C|#0|円|0|\n1|3|0|D|||1|\n1|4|8|E|#0||0|\n");
    EXPECT_EQ(Lines(2), source);
}

TEST(ShiyouFormatKeys, FormatAndSpacing)
{
    struct Case {
        bool format;  // else the spacing
        std::string text;
        int selStart, selLength;
        int key;
        bool accepted;
    };
    // A second "." is refused unless the selection covers the first, as start 1 and length 1 do in
    // "#.0". The spacing takes two digits at most: "9" may become 99, "10" refuses another 0.
    const Case cases[] = {
        {true, "", 0, 0, '#', true},       {true, "", 0, 0, '0', true},     {true, "", 0, 0, ' ', true},
        {true, "#0", 2, 0, '.', true},     {true, "#.0", 3, 0, '.', false}, {true, "#.0", 1, 1, '.', true},
        {true, "", 0, 0, '9', false},      {true, "", 0, 0, 'a', false},    {true, "#", 1, 0, vbKeyBack, true},
        {false, "9", 1, 0, '9', true},     {false, "10", 2, 0, '0', false}, {false, "", 0, 0, '.', false},
        {false, "", 0, 0, '-', false},     {false, "5", 1, 0, vbKeyBack, true},
    };
    for (const Case& c : cases) {
        const TextEditState edit{c.text, c.selStart, c.selLength};
        // The filter returns nothing; its answer comes back through the key, passed by reference.
        const bool entered = vrktest::EntersAsTyped(
            [&c](const TextEditState& e, int& k) {
                if (c.format)
                    ShiyouFormatModel::FormatKey(e, k);
                else
                    ShiyouFormatModel::SpaceKey(e, k);
            },
            edit, c.key);
        EXPECT_EQ(entered, c.accepted) << c.format << " '" << c.text << "' " << char(c.key);
    }
}

}  // namespace
