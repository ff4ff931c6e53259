// The room-use table without its window: new uses and their defaults, the
// save's record order and IDs, the heat-load flag, the use check before a
// delete, the key filters, and the limit of 99 new IDs.
#include "core/ShituDetail.h"
#include "design/plans/PlanCanvas.h"
#include "design/plans/PlanEditorModel.h"
#include "design/rooms/ShituYoutoTableModel.h"
#include "tests/support/NumberKeysAsTyped.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Model = ShituYoutoTableModel;

// Works on raw files in the work folder: a test prepares SHITUYOU.WK$ and HEADER.WK$ through
// Build(), loads a model, edits it, saves, and reads the bytes back. Files must be ready before
// Loaded() is called.
class RoomUseTable : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        // The flags start as '1', so a '0' read by HeatLoadFlag() later shows that the save
        // cleared it.
        Build().Header("1111111");
    }
    // Uses "use01" … in records 1 to count with IDs 1 to count.
    void Uses(int count)
    {
        // Record number and ID are the same here, so after a load use n also stands in row n until
        // a row is inserted or deleted.
        for (int i = 1; i <= count; ++i) Build().NamedShituYouto(i, i, Name(i));
    }
    static std::string Name(int i) { return std::string("use") + (i < 10 ? "0" : "") + std::to_string(i); }
    Model Loaded()
    {
        Model m;
        m.Load();
        return m;
    }
    std::string Table() const { return ReadFile(WorkPath("SHITUYOU.WK$")); }
    // Byte 193, counted from 0, is '1' while the flag stands and '0' once a save has cleared it. A
    // header shorter than that makes at() throw rather than read past the end.
    char HeatLoadFlag() const { return ReadFile(WorkPath("HEADER.WK$")).at(193); }
    // Starts at column 2, after the name, so element 0 of the result is column 2.
    std::vector<std::string> RowTexts(const Model& m, int row) const
    {
        std::vector<std::string> texts;
        for (int col = 2; col <= Model::kCols; ++col) texts.push_back(m.Text(row, col));
        return texts;
    }
};

// A record as the file holds it: fields of the layout's widths, numbers right-aligned.
std::string Record(const std::string& id, const std::string& name, const std::string& values)
{
    // Lengths are in bytes: 3 for the ID, 20 for the name, 29 for the values used here and 8
    // blanks make 60. A name over 20 bytes would wrap the unsigned subtraction and make the string
    // constructor throw.
    std::string r = id + name + std::string(20 - name.size(), ' ') + values;
    return r + std::string(60 - r.size(), ' ');
}
// The fixture's office values, as stored.
const std::string kOffice = " 818265022400.15 3 20 25 25 1";
// A new use's defaults where the file had no record: its zeros written, so
// that a blank still means a value never entered.
const std::string kNewUse = " 124265024500.10 1  0  0  0 1";

TEST_F(RoomUseTable, NameInAnEmptyRowStartsAUseWithTheDefaults)
{
    Model m = Loaded();
    // Tag 0 marks an empty row, -1 a use added since the load, and a positive tag a use that came
    // from the file.
    EXPECT_EQ(m.Tag(1), 0);
    // The arguments are column, then row: column 5 of empty row 1 is turned back to column 1. Once
    // the row has a use, the same call gives 5, while row 2, still empty, gives 1.
    EXPECT_EQ(m.EnterColumn(5, 1), 1) << "an empty row is entered at its name";
    EXPECT_EQ(m.CellChanged(1, 1, "   "), Model::Edit::Kept) << "blanks start no use";
    EXPECT_EQ(m.Tag(1), 0);
    EXPECT_FALSE(m.CopyEnabled(1));

    EXPECT_EQ(m.CellChanged(1, 1, "事務室"), Model::Edit::NewUse);
    EXPECT_EQ(m.Tag(1), -1);
    // Numbers show without their stored padding, and the list columns 9 and 13 show the master's
    // text for the stored code 1.
    EXPECT_EQ(RowTexts(m, 1), (std::vector<std::string>{"1", "24", "26", "50", "24", "50", "0.10", "椅座安静", "0",
                                                         "0", "0", "事務所"}));
    EXPECT_EQ(m.EnterColumn(5, 1), 5);
    EXPECT_EQ(m.EnterColumn(5, 2), 1);
    EXPECT_TRUE(m.CopyEnabled(1));
    EXPECT_TRUE(m.InsertEnabled());

    EXPECT_TRUE(m.Save());
    const auto saved = Read<ShituYoutoRecord>("SHITUYOU.WK$", 1);
    // The name takes 6 bytes in Shift-JIS, two for each character, so 14 blanks fill the 20-byte
    // field.
    EXPECT_EQ(saved.ShituYoutoName.Text(), "事務室" + std::string(14, ' '));
    EXPECT_EQ(Table().size(), 60u);
    // The values begin after 3 bytes of ID and 20 of name. Their 29 bytes and 8 blanks reach the
    // record's end at 60.
    EXPECT_EQ(Table().substr(23), kNewUse + std::string(8, ' '));
    EXPECT_EQ(Table().substr(0, 3), "  1");
    EXPECT_EQ(HeatLoadFlag(), '0');
}

TEST_F(RoomUseTable, SaveClosesTheTableUpAndGivesFreedIdsFirstInRowOrder)
{
    Uses(10);
    Model m = Loaded();
    m.Delete(3);  // use03
    // Deleting use03 moved use06 up to row 5, and the insert pushes it back to row 6. The uses
    // then end in row 10, so the new ones go into rows 11 and 12.
    m.Insert(5);  // an empty row between use05 and use06, left empty
    ASSERT_EQ(m.Tag(5), 0);
    ASSERT_EQ(m.Tag(6), 6);
    EXPECT_EQ(m.CellChanged(11, 1, "newA"), Model::Edit::NewUse);
    EXPECT_EQ(m.CellChanged(12, 1, "newB"), Model::Edit::NewUse);
    m.Save();

    std::string expected;
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10})
        expected += Record(std::string(i < 10 ? "  " : " ") + std::to_string(i), Name(i), kOffice);
    // IDs 1, 2 and 4 to 10 are in use, so newA, the upper row, gets the freed 3 and newB gets the
    // next free one, 11. Records follow row order, not ID order.
    expected += Record("  3", "newA", kNewUse);
    expected += Record(" 11", "newB", kNewUse);
    EXPECT_EQ(Table(), expected);
}

TEST_F(RoomUseTable, BlankRecordAmongTheUsesShowsAnEmptyRowAndIsClosedUp)
{
    Uses(3);
    // Blanks out the 60 bytes of record 2 and leaves records 1 and 3 where they are.
    WriteFile(WorkPath("SHITUYOU.WK$"), Table().substr(0, 60) + std::string(60, ' ') + Table().substr(120));
    Model m = Loaded();
    EXPECT_EQ(m.Tag(2), 0);
    EXPECT_EQ(m.Text(2, 1), "");
    EXPECT_EQ(m.Tag(3), 3);
    // Save() returns whether a change of values cleared the heat-load flag, not whether it wrote:
    // here it returns false although the file is rewritten.
    EXPECT_FALSE(m.Save()) << "only the place of use03 changed";
    // The file keeps its length: the record after the uses is blanked.
    EXPECT_EQ(Table(), Record("  1", "use01", kOffice) + Record("  3", "use03", kOffice) + std::string(60, ' '));
}

TEST_F(RoomUseTable, HeatLoadFlagFollowsValueChangesOfTheUses)
{
    struct Case {
        const char* what;
        std::function<void()> files;
        std::function<void(Model&)> edit;
        char flag;
    };
    const auto uses = [this] { Uses(3); };
    // The flag must ignore names, a value retyped in another form (".15" for 0.15) and the loss of
    // the last use, but fall for a changed number or list choice and for an added use.
    const std::vector<Case> cases = {
        {"names only", uses, [](Model& m) { m.CellChanged(2, 1, "会議室"), m.CellChanged(3, 1, ""); }, '1'},
        {"nothing", uses, [](Model&) {}, '1'},
        {"a number", uses, [](Model& m) { m.CellChanged(2, 10, "30"); }, '0'},
        {"a number typed back as it was", uses, [](Model& m) { m.CellChanged(2, 8, ".15"); }, '1'},
        {"a list choice", uses, [](Model& m) { m.ChooseEntry(2, 13, 1); }, '0'},
        {"only the last use deleted", uses, [](Model& m) { m.Delete(3); }, '1'},
        {"a use added after the last", uses, [](Model& m) { m.CellChanged(4, 1, "食堂"); }, '0'},
        // Use 2 differs from use 1 in its lighting only. With use 1 deleted,
        // use 2 moves onto use 1's record and takes its lighting: its record
        // then reads as before at that place, but use 2 itself changed.
        {"a use given the values of the use deleted above it",
         [this] {
             Uses(2);
             // Use 1 keeps the fixture's 20 in this field, shown in column 10. After the delete,
             // use 2 stands in row 1, and typing 20 there must count as a change from its own 30.
             Build().EditShituYouto(2, [](ShituYoutoRecord& r) { r.SyoumeiHatunetu.SetInt(30); });
         },
         [](Model& m) {
             m.Delete(1);
             m.CellChanged(1, 10, "20");
         },
         '0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run within one SetUp(), so each needs the table removed and the header's flags
        // set again, or it would start from the previous case's result.
        std::filesystem::remove(WorkPath("SHITUYOU.WK$"));
        Build().Header("1111111");
        c.files();
        Model m = Loaded();
        c.edit(m);
        EXPECT_EQ(m.Save(), c.flag == '0');
        EXPECT_EQ(HeatLoadFlag(), c.flag);
    }
}

TEST_F(RoomUseTable, ListCodeBeyondTheMasterListShowsNothingAndIsKept)
{
    Uses(2);
    Build().EditShituYouto(1, [](ShituYoutoRecord& r) { r.FukaPatternID.SetInt(42); });
    Model m = Loaded();
    EXPECT_EQ(m.Selected(1, 13), -1);
    EXPECT_EQ(m.Text(1, 13), "");
    // Renaming makes the save write the record, which shows that a code without a list entry
    // survives a write and isn't replaced by a default.
    m.CellChanged(1, 1, "renamed");
    EXPECT_FALSE(m.Save());
    EXPECT_EQ(Read<ShituYoutoRecord>("SHITUYOU.WK$", 1).FukaPatternID.Int(), 42);

    Model again = Loaded();
    // Entries count from 0 while the stored codes start at 1, so choosing entry 2 stores code 3.
    again.ChooseEntry(1, 13, 2);
    EXPECT_TRUE(again.Save());
    EXPECT_EQ(Read<ShituYoutoRecord>("SHITUYOU.WK$", 1).FukaPatternID.Int(), 3);
}

TEST_F(RoomUseTable, NumbersAreNormalisedWhenTheirEditEnds)
{
    Uses(1);
    Model m = Loaded();
    // Each case is column, typed text and shown text, all applied in turn to row 1. Empty input
    // becomes 0, "7.6" rounds to 8, "99" in column 2 is cut to 24, and column 8 keeps two
    // decimals.
    const std::vector<std::tuple<int, std::string, std::string>> cases = {
        {2, "24", "24"}, {3, "0", "0"},   {2, "", "0"},       {3, "7.6", "8"},     {8, "1.5", "1.50"},
        {8, ".", "0.00"}, {4, "05", "5"}, {12, "999", "999"}, {2, "99", "24"},
    };
    for (const auto& [col, typed, shown] : cases) {
        m.CellChanged(1, col, typed);
        EXPECT_EQ(m.Text(1, col), shown) << col << " " << typed;
    }
    m.CellChanged(1, 8, "1.5");
    m.Save();
    EXPECT_EQ(std::string(Read<ShituYoutoRecord>("SHITUYOU.WK$", 1).JininMitudo.Bytes()), "1.50");
}

TEST_F(RoomUseTable, KeyFiltersOfTheColumns)
{
    struct Case {
        int col;
        std::string text;
        int selStart, selLength;
        char key;
        bool passes;
    };
    // The key acts on the text with its selection replaced. In column 2, "2" and '5' would make
    // 25, above 24, but '4' makes 24. In column 8 a second point is refused, yet it passes when
    // the whole "1.5" is selected. Column 4 holds two digits, column 10 three.
    const std::vector<Case> cases = {
        {2, "2", 1, 0, '5', false},   {2, "2", 1, 0, '4', true},  {3, "", 0, 0, '-', false},
        {8, "1.", 2, 0, '.', false},  {8, "1.5", 0, 3, '.', true}, {8, "1", 1, 0, '.', true},
        {4, "9", 1, 0, '9', true},    {4, "99", 0, 0, '1', false}, {10, "99", 2, 0, '9', true},
        {10, "1", 1, 0, 'a', false},  {12, "", 0, 0, '.', false},
    };
    for (const Case& c : cases) {
        // The key goes in, and the number it makes is entered at the commit.
        const bool entered = vrktest::EntersAsTyped(
            [&c](const TextEditState& e, int& key) { Model::FilterKey(c.col, e, key); }, {c.text, c.selStart, c.selLength},
            c.key);
        EXPECT_EQ(entered, c.passes) << c.col << " '" << c.text << "' + " << c.key;
    }
    // The name column and the two list columns aren't numeric, so the filter must leave even a
    // letter unchanged.
    for (int col : {1, 9, 13}) {
        int key = 'x';
        Model::FilterKey(col, {"", 0, 0}, key);
        EXPECT_EQ(key, 'x') << col;
    }
}

TEST_F(RoomUseTable, CopyInsertAndDeleteKeepOneHundredRows)
{
    Uses(3);
    Model m = Loaded();
    // The copy goes into the first empty row, 4, with the same name and tag -1. It has no ID until
    // the save, which gives it 4, the lowest one free.
    EXPECT_EQ(m.Copy(2), Model::Copied::Done);
    EXPECT_EQ(m.Tag(4), -1);
    EXPECT_EQ(m.Text(4, 1), "use02");
    EXPECT_TRUE(m.Insert(1));
    EXPECT_EQ(m.Tag(1), 0);
    EXPECT_EQ(m.Tag(5), -1);
    m.Delete(1);
    EXPECT_EQ(m.Tag(1), 1);
    // Rows that move up after a delete leave an empty row at the bottom, so the table keeps its
    // row count.
    EXPECT_EQ(m.Tag(Model::kRows), 0);
    m.Save();
    EXPECT_EQ(Read<ShituYoutoRecord>("SHITUYOU.WK$", 4).ShituYoutoID.Int(), 4);
    EXPECT_EQ(Read<ShituYoutoRecord>("SHITUYOU.WK$", 4).ShituYoutoName.Text().substr(0, 5), "use02");
}

TEST_F(RoomUseTable, AFullTableTakesNoInsertOrCopy)
{
    // IDs 1 to 98 and the older master's 100.
    for (int i = 1; i <= 98; ++i) Build().NamedShituYouto(i, i, Name(i));
    // The last two records hold IDs 100 and 99 in that order, so every row is filled and no ID
    // from 1 to 99 is free.
    Build().NamedShituYouto(99, 100, "use100");
    Build().NamedShituYouto(100, 99, "use99");
    Model m = Loaded();
    EXPECT_FALSE(m.InsertEnabled());
    EXPECT_FALSE(m.CopyEnabled(1));
    // Both limits apply here, and the missing row is the one reported. NoFreeId appears only when
    // there is still an empty row.
    EXPECT_EQ(m.Copy(1), Model::Copied::NoEmptyRow);
    EXPECT_FALSE(m.Insert(1));
    const std::string before = Table();
    EXPECT_FALSE(m.Save());
    EXPECT_EQ(Table(), before) << "ID 100 is kept";
}

TEST_F(RoomUseTable, NoNewUseOnceIds1To99AreTaken)
{
    for (int i = 1; i <= 99; ++i) Build().NamedShituYouto(i, i, Name(i));
    Model m = Loaded();
    EXPECT_TRUE(m.InsertEnabled());
    // Row 100 is empty, but no ID is left for a new use. The refused name must not stay in the
    // cell, and the row stays empty.
    EXPECT_EQ(m.CellChanged(100, 1, "食堂"), Model::Edit::Refused);
    EXPECT_EQ(m.Tag(100), 0);
    EXPECT_EQ(m.Text(100, 1), "");
    EXPECT_EQ(m.Copy(5), Model::Copied::NoFreeId);
    EXPECT_EQ(m.Tag(100), 0);

    // A deleted use frees its ID for a new one.
    m.Delete(50);
    EXPECT_EQ(m.CellChanged(99, 1, "食堂"), Model::Edit::NewUse);
    // The new use in row 99 already counts against the one freed ID, 50, although that ID is
    // written only at the save. Without this, two new uses could compete for it.
    EXPECT_EQ(m.CellChanged(100, 1, "倉庫"), Model::Edit::Refused);
    m.Save();
    EXPECT_EQ(Read<ShituYoutoRecord>("SHITUYOU.WK$", 99).ShituYoutoID.Int(), 50);
}

TEST_F(RoomUseTable, UseNamedByARoomOfAStoredFloorOrOfTheShownModelStays)
{
    Build().SmallProject();
    Uses(10);
    // The room is changed in the file before LoadFloors(), so the editor model reads use 7 from
    // there.
    Build().EditRoom(2, 0, [](ShituRecord& r) { r.KuucyouShitu.ShituYoutoID.SetInt(7); });
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan;
    PlanEditorModel editor(plan, canvas);
    editor.LoadFloors();
    vrktest::FakePlanEditor fake;
    fake.UsedShituYouto = {4};

    Model m = Loaded();
    EXPECT_FALSE(m.MayDelete(7, editor)) << "2F's stored room";
    EXPECT_TRUE(m.MayDelete(8, editor));
    EXPECT_FALSE(m.MayDelete(4, fake)) << "a room only in the editor's unsaved plan";
    m.CellChanged(11, 1, "new");
    // -1 is also the tag of the new row, so the delete would be refused if the tag were looked up
    // among the used IDs.
    fake.UsedShituYouto = {0, -1};
    EXPECT_TRUE(m.MayDelete(11, fake)) << "a new row is not asked about";
}

TEST_F(RoomUseTable, UnreadableTableOrMasterFailsTheLoad)
{
    // A directory in the file's place makes opening it fail. It is removed again before the master
    // goes, so that the second error can only come from the master.
    std::filesystem::create_directory(WorkPath("SHITUYOU.WK$"));
    EXPECT_THROW(Loaded(), VrkError);
    std::filesystem::remove(WorkPath("SHITUYOU.WK$"));
    std::filesystem::remove(MasterPath());
    EXPECT_THROW(Loaded(), VrkError);
}

TEST_F(RoomUseTable, FailedWriteLeavesTheFlagAlone)
{
    Uses(2);
    Model m = Loaded();
    m.CellChanged(1, 10, "99");
    // The table is blocked only after the load, so the failure falls in the save. The flag still
    // reads '1' afterwards: it must not be cleared for values that never reached the table.
    std::filesystem::remove(WorkPath("SHITUYOU.WK$"));
    std::filesystem::create_directory(WorkPath("SHITUYOU.WK$"));
    EXPECT_THROW(m.Save(), VrkError);
    EXPECT_EQ(HeatLoadFlag(), '1');
}

TEST_F(RoomUseTable, HeaderThatCouldNotBeWrittenIsMarkedAtTheNextSave)
{
    Uses(2);
    Model m = Loaded();
    m.CellChanged(1, 10, "99");
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    std::filesystem::remove(WorkPath("HEADER.WK$"));
    std::filesystem::create_directory(WorkPath("HEADER.WK$"));
    // The table is written before the header, so the new value 99 is already stored when this
    // throws.
    EXPECT_THROW(m.Save(), VrkError);
    EXPECT_EQ(Read<ShituYoutoRecord>("SHITUYOU.WK$", 1).SyoumeiHatunetu.Int(), 99);
    std::filesystem::remove(WorkPath("HEADER.WK$"));
    WriteFile(WorkPath("HEADER.WK$"), header);
    // Model and file now agree, so comparing them would find nothing to mark. The model has to
    // remember the flag it still owes from the failed save.
    EXPECT_TRUE(m.Save()) << "the table already holds the change";
    EXPECT_EQ(HeatLoadFlag(), '0');
}

}  // namespace
