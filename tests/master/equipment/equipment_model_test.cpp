// The kind editor's and the specification editor's rules without windows:
// position names, list entries, the end of an edit, headers, the key filter,
// inserting and removing rows, and what a load and a save do to the tables.
#include "base/ByteLength.h"
#include "master/base/CopyTransaction.h"
#include "master/equipment/BuzaiKikakuModel.h"
#include "master/equipment/BuzaiModel.h"
#include "tests/support/NumberKeysAsTyped.h"
#include "tests/master/equipment/EquipmentFixture.h"

using namespace vrkm;

namespace {

TEST(SecchiIchi, NamesOfASet)
{
    const struct {
        int set;
        const char* names;
    } cases[] = {
        {0x0B, "屋外,屋内,地上"}, {0, ""}, {-1, ""}, {0x80, ""}, {0x83, "屋外,屋内"},
        {0x7F, "屋外,屋内,屋上,地上,地下,各階,各室"}, {0x40, "各室"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetSecchiIchiName(c.set), c.names) << c.set;
}

TEST(SecchiIchi, TheDialogsSetFollowsTheBoxes)
{
    SecchiIchiChoice choice;
    choice.Start(0x83);  // bits above 0x40 have no box
    EXPECT_EQ(choice.SecchiIchiBit(), 3);
    EXPECT_TRUE(choice.Ticked(0) && choice.Ticked(1) && !choice.Ticked(2));
    choice.Toggle(1);
    choice.Toggle(6);
    choice.SetTicked(0, true);  // no change
    EXPECT_EQ(choice.SecchiIchiBit(), 1 | 0x40);
    choice.Start(0);
    EXPECT_EQ(choice.SecchiIchiBit(), 0);
    EXPECT_THROW(choice.Toggle(7), VrkError);
}

TEST(EquipmentSession, KindsAsEditedAndBadRows)
{
    EquipmentSession session;
    session.SetKinds({{101, "A", 0x0B}, {102, "B", 2}});
    EXPECT_EQ(session.GetBuzaiSecchiIchiFlg(1), 0x0B);
    session.SetSecchiIchi(2, 3);
    EXPECT_TRUE(HasTwoPrices(session.GetBuzaiSecchiIchiFlg(2)));
    EXPECT_THROW(session.GetBuzaiSecchiIchiFlg(0), VrkError);
    EXPECT_THROW(session.GetBuzaiSecchiIchiFlg(3), VrkError);
    EXPECT_EQ(session.SelectedBuzaiIDL(), 0);
    session.SetSelectedIndex(1);
    EXPECT_EQ(session.SelectedBuzaiIDL(), 102);
    EXPECT_THROW(session.SetSelectedIndex(2), VrkError);
}

class KindEditor : public EquipmentFixture {
protected:
    void Load() { RunInTransaction(folder.Master(), true, [&](dao::Database& db) { model.Load(db); }); }
    void Save() { RunInTransaction(folder.Master(), false, [&](dao::Database& db) { model.Save(db); }); }

    EquipmentSession session;
    BuzaiModel model{session};
};

TEST_F(KindEditor, ListsCutNamesWithoutLosingTheirCodes)
{
    // "A重油ボイラ" is 11 bytes: the cut at 10 would split "ラ".
    ExecSql(folder.Master(), R"(INSERT INTO EnergyType VALUES (1, '電気'), (7, 'A重油ボイラ');
        UPDATE Buzai SET MainEnergyID = 7, NouryokuTokuseiID = 5 WHERE BuzaiIDL = 1;
        UPDATE Buzai SET MainEnergyID = 0 WHERE BuzaiIDL = 2;)");
    Load();
    const GridEntries& energies = model.List(BuzaiModel::ColEnergy);
    ASSERT_EQ(energies.entries.size(), 3u);
    EXPECT_EQ(energies.entries[0], "－－" + std::string(16, ' ') + "0");
    EXPECT_EQ(GetByteLength(energies.entries[2]), 21);
    EXPECT_EQ(model.Code(1, BuzaiModel::ColEnergy), 7);
    EXPECT_EQ(model.Text(2, BuzaiModel::ColEnergy), energies.entries[0]);
    // Characteristic 5 is no entry: an empty cell that keeps its code.
    EXPECT_EQ(model.Selected(1, BuzaiModel::ColTokusei), -1);
    EXPECT_EQ(model.List(BuzaiModel::ColTokusei).entries[0], "－－" + std::string(46, ' ') + "0");
    model.Select(2, BuzaiModel::ColEnergy, 1);
    Save();
    dao::Database db(folder.Master(), true, true);
    dao::Recordset rs = db.OpenRecordset("SELECT MainEnergyID, NouryokuTokuseiID FROM Buzai ORDER BY BuzaiIDL");
    EXPECT_EQ(rs.Get(0).ToLong(), 7);
    EXPECT_EQ(rs.Get(1).ToLong(), 5);
    rs.MoveNext();
    EXPECT_EQ(rs.Get(0).ToLong(), 1);
}

TEST_F(KindEditor, EditsEndAsTheColumnsSayAndUneditedValuesStay)
{
    ExecSql(folder.Master(), R"(UPDATE Buzai SET BuzaiName = '  テスト機器 ', SuuryouTani = '台',
        KoushinNensuu = 15, TankaKakeritu = 95, SecchiIchi = 131 WHERE BuzaiIDL = 1;)");
    Load();
    ASSERT_EQ(model.Rows(), 2);
    EXPECT_EQ(model.Text(1, BuzaiModel::ColName), "テスト機器");
    EXPECT_EQ(session.Kind(1).name, "テスト機器");
    EXPECT_EQ(model.Text(1, BuzaiModel::ColSecchi), "屋外,屋内");
    EXPECT_EQ(model.Text(2, BuzaiModel::ColKakeritu), "");

    model.EndEdit(1, BuzaiModel::ColName, "   ");  // a kind keeps its name
    EXPECT_EQ(model.Text(1, BuzaiModel::ColName), "テスト機器");
    model.EndEdit(2, BuzaiModel::ColName, " 新名称 ");
    EXPECT_EQ(session.Kind(2).name, "新名称");
    model.EndEdit(1, BuzaiModel::ColNensuu, "");
    EXPECT_EQ(model.Text(1, BuzaiModel::ColNensuu), "0");
    model.EndEdit(2, BuzaiModel::ColNensuu, "20");
    model.EndEdit(1, BuzaiModel::ColKakeritu, "");
    model.SetSecchiIchi(2, 0x0B);
    EXPECT_EQ(model.Text(2, BuzaiModel::ColSecchi), "屋外,屋内,地上");
    Save();
    EXPECT_EQ(DumpTable(folder.Master(), "Buzai"),
              "1|テスト機器|台|0|NULL|NULL|131|100|1|2|NULL|NULL|NULL|1|2|NULL|NULL|NULL|\n"
              "2|新名称||20|NULL|NULL|11|100|1|0|NULL|NULL|NULL|0|0|NULL|NULL|NULL|\n");
}

TEST_F(KindEditor, KeyFilterOfTheNumberColumns)
{
    const auto enters = [](int col, const TextEditState& edit, int key) {
        return vrktest::EntersAsTyped([col](const TextEditState& e, int& k) { FilterGridKey(BuzaiModel::Rule(col), e, k); },
                                      edit, key);
    };
    EXPECT_TRUE(enters(BuzaiModel::ColKakeritu, {"99", 2, 0}, '9'));
    EXPECT_FALSE(enters(BuzaiModel::ColKakeritu, {"999", 3, 0}, '9'));  // 9999 past the range, refused at the commit
    EXPECT_FALSE(enters(BuzaiModel::ColNensuu, {"1", 1, 0}, '.'));
}

class SpecificationEditor : public EquipmentFixture {
protected:
    void Load(int kind, int secchiIchi)
    {
        RunInTransaction(folder.Master(), true, [&](dao::Database& db) { model.Load(db, kind, secchiIchi); });
    }
    BuzaiKikakuModel model;
};

TEST_F(SpecificationEditor, HeadersAndLocksOfOneAndTwoPrices)
{
    Load(1, 2);
    EXPECT_EQ(model.Header(1), "能力\r\n[kW]");
    EXPECT_EQ(model.Header(2), "形式");  // a blank unit adds nothing
    EXPECT_EQ(model.Header(3), "");
    EXPECT_TRUE(model.Locked(3) && !model.Locked(2));
    EXPECT_EQ(model.Header(6), "複合単価\r\n[円]");
    EXPECT_EQ(model.Header(7), "");
    EXPECT_TRUE(model.Locked(7));
    EXPECT_EQ(model.Header(19), "油消費量 (暖房) [L/h]");
    EXPECT_EQ(model.MaxEditLen(1), 20);
    EXPECT_EQ(model.Text(2, 6), "200");
    EXPECT_EQ(model.Text(2, 7), "");  // a one-price kind hides its second price
    EXPECT_EQ(model.Text(5, 1), "");
    EXPECT_EQ(model.Tag(4), 4);
    EXPECT_EQ(model.Tag(5), 0);

    Load(1, 3);
    EXPECT_EQ(model.Header(6), "複合単価\r\n(屋外)\r\n[円]");
    EXPECT_EQ(model.Header(7), "複合単価\r\n(屋内)\r\n[円]");
    EXPECT_FALSE(model.Locked(7));
    EXPECT_EQ(model.Text(1, 7), "");  // a blank shows blank, as the estimate takes it
    EXPECT_EQ(model.Text(2, 7), "7");
}

TEST_F(SpecificationEditor, NumberCellsKeyFilterAndFormats)
{
    Load(1, 2);
    const struct {
        int col;
        const char* text;
        int selStart, selLength;
        int key;
        bool passes;
    } keys[] = {
        {6, "1,234", 5, 0, '5', true},
        {6, "999,999,999", 11, 0, '9', false},
        {6, "99,999,999", 10, 0, '9', true},
        {6, "999,999,999", 0, 11, '9', true},  // replaces the selection
        {6, "12", 2, 0, '.', false},
        {11, "999.99", 6, 0, '9', false},
        {11, "99.9", 4, 0, '9', true},
        {11, "1.5", 3, 0, '.', false},
        {11, "15", 2, 0, '.', true},
        {12, "", 0, 0, 'a', false},
        {6, "1", 1, 0, 8, true},
    };
    for (const auto& k : keys) {
        const bool entered = vrktest::EntersAsTyped(
            [&k](const TextEditState& e, int& key) { BuzaiKikakuModel::FilterKey(k.col, e, key); },
            {k.text, k.selStart, k.selLength}, k.key);
        EXPECT_EQ(entered, k.passes) << k.col << " " << k.text << " + " << char(k.key);
    }
    model.EndEdit(1, 6, "1,2345");
    EXPECT_EQ(model.Text(1, 6), "12,345");
    model.EndEdit(1, 12, "1.005");
    EXPECT_EQ(model.Text(1, 12), "1.01");
}

TEST_F(SpecificationEditor, NewRowsStartInColumnOneAndFillTheirNumbers)
{
    Load(1, 2);
    EXPECT_EQ(model.EnterColumn(7, 5), 1);
    EXPECT_EQ(model.EnterColumn(2, 5), 5);
    EXPECT_FALSE(model.EndEdit(7, 1, ""));
    EXPECT_EQ(model.Tag(7), 0);
    EXPECT_TRUE(model.EndEdit(7, 1, "新"));
    EXPECT_EQ(model.Tag(7), -1);
    EXPECT_EQ(model.Text(7, 6), "0");
    EXPECT_EQ(model.Text(7, 7), "");  // locked
    EXPECT_EQ(model.Text(7, 19), "0.00");
    // A cleared name keeps the row.
    model.EndEdit(2, 1, "");
    EXPECT_EQ(model.Tag(2), 2);
}

// A first specification value the user empties is stored blank, never as 0:
// a run that needs it names it (the capacity run, the estimate).
TEST_F(SpecificationEditor, AnEmptiedSpecificationIsStoredBlankNotZero)
{
    Load(1, 2);
    model.EndEdit(2, 1, "");
    EXPECT_EQ(model.Text(2, 1), "");
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { model.Save(db, 1); });
    const std::string specs = Specs(1);
    EXPECT_EQ(specs.substr(specs.find("1|2|"), 9), "1|2||NULL") << specs;
}

// Every price and figure cell the user clears is held and stored blank, so
// that a run needing it refuses it by name; a 0 typed on purpose stays 0.
TEST_F(SpecificationEditor, AClearedNumberIsStoredBlankAndATypedZeroStaysZero)
{
    Load(1, 3);  // two prices: every number column open
    for (int col = BuzaiKikakuModel::ColTanka1; col <= BuzaiKikakuModel::kCols; ++col) model.EndEdit(2, col, "5");
    for (int col = BuzaiKikakuModel::ColTanka1; col <= BuzaiKikakuModel::kCols; ++col) {
        model.EndEdit(2, col, "");
        EXPECT_EQ(model.Text(2, col), "") << col;
        model.EndEdit(3, col, "0");
        EXPECT_EQ(model.Text(3, col), BuzaiKikakuModel::IsPrice(col) ? "0" : "0.00") << col;
    }
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { model.Save(db, 1); });
    std::string nulls, zeros = "0|0|";  // the two prices are whole yen
    for (int n = 0; n < BuzaiKikakuModel::kCols - BuzaiKikakuModel::kTextCols; ++n) nulls += "NULL|";
    for (int n = 2; n < BuzaiKikakuModel::kCols - BuzaiKikakuModel::kTextCols; ++n) zeros += "0.0|";
    const std::string specs = Specs(1);
    EXPECT_NE(specs.find("1|2|S2|NULL|NULL|NULL|NULL|" + nulls + "\n"), std::string::npos) << specs;
    EXPECT_NE(specs.find("1|3|S3|NULL|NULL|NULL|NULL|" + zeros + "\n"), std::string::npos) << specs;
}

TEST_F(SpecificationEditor, InsertWhileRowHundredIsEmptyAndRemoveLowersTags)
{
    Load(1, 2);
    // Tags 1, -1, 2, 3 (the row tagged 2 at row 3).
    model.Insert(2);
    model.EndEdit(2, 1, "新");
    EXPECT_EQ(model.Tag(1), 1);
    EXPECT_EQ(model.Tag(2), -1);
    EXPECT_EQ(model.Tag(3), 2);
    model.Remove(3, true);
    EXPECT_EQ(model.Tag(1), 1);
    EXPECT_EQ(model.Tag(2), -1);
    EXPECT_EQ(model.Tag(3), 2);
    EXPECT_EQ(model.Text(3, 1), "S3");
    EXPECT_EQ(model.Tag(4), 3);
    EXPECT_EQ(model.Tag(5), 0);
    // An unsaved row goes without touching the others.
    model.Remove(2, false);
    EXPECT_EQ(model.Tag(2), 2);

    EXPECT_TRUE(model.CanInsert());
    model.EndEdit(100, 1, "最後");
    EXPECT_FALSE(model.CanInsert());
    EXPECT_THROW(model.Insert(1), VrkError);
    model.Remove(100, false);
    EXPECT_TRUE(model.CanInsert());
}

TEST_F(SpecificationEditor, SaveWritesEveryCellTheRowHoldsAndKeepsUneditedBlanks)
{
    ExecSql(folder.Master(), "UPDATE BuzaiKikaku SET SecchiMenseki = 1.234 WHERE BuzaiIDL = 1 AND KikakuID = 1");
    Load(1, 2);
    model.Insert(1);
    model.EndEdit(1, 1, "S0");
    model.EndEdit(1, 6, "1,2345");
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { model.Save(db, 1); });
    // The new row is written whole; old 1 moved to 2 with its own unseen
    // second price, unrounded area and blanks; old 2 keeps its second price
    // 7 at number 3. Blanks stay blank until the user types into them.
    auto blanks = [](int n) {
        std::string out;
        while (n-- > 0) out += "NULL|";
        return out;
    };
    const std::string saved = "1|1|S0|||||12345|0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|\n"
                              "1|2|S1|" + blanks(4) + "100|" + blanks(4) + "1.234|" + blanks(8) + "\n"
                              "1|3|S2|" + blanks(4) + "200|7|" + blanks(12) + "\n"
                              "1|4|S3|" + blanks(4) + "300|" + blanks(13) + "\n"
                              "1|5|S4|" + blanks(4) + "400|" + blanks(13) + "\n";
    EXPECT_EQ(Specs(1), saved);
    // Saved again without an edit, nothing changes; an edited text is trimmed.
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { model.Save(db, 1); });
    EXPECT_EQ(Specs(1), saved);
    model.EndEdit(3, 2, " 5 ");
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { model.Save(db, 1); });
    const std::string after = Specs(1);
    EXPECT_EQ(after.substr(after.find("1|3|"), 16), "1|3|S2|5|NULL|NU");
}

}  // namespace
