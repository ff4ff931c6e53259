// The construction catalogue: load and save of a kind, and the renumbering of
// constructions with their layers.
#include "master/base/CopyTransaction.h"
#include "master/base/HekitaiTypeModel.h"
#include "platform/dao.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"

#include <stdexcept>

using namespace vrkm;

namespace {

// The model comes back by value after its transaction has ended, so it holds the loaded rows
// without an open database. Each later write therefore is handed a database of its own.
HekitaiTypeModel LoadKind(const std::string& path, int kind)
{
    HekitaiTypeModel m;
    RunInTransaction(path, true, [&](dao::Database& db) { m.Load(db, kind); });
    return m;
}

std::string Walls(const std::string& path)
{
    return DumpTable(path, "Hekitai") + DumpTable(path, "HekitaiKousei");
}

}  // namespace

TEST(HekitaiType, KindsAndLoad)
{
    std::string keys;
    // The ids are joined without a separator: 13456782 stands for 1, 3, 4, 5, 6, 7, 8 and then 2,
    // so the test fixes the order of the kinds too.
    for (const HekitaiKind& k : HekitaiKinds()) keys += std::to_string(k.typeId);
    EXPECT_EQ(keys, "13456782");
    EXPECT_EQ(HekitaiKHeading(2), "熱伝導率λ\r\n[W/ｍh℃]");
    EXPECT_EQ(HekitaiKHeading(3), "熱通過率Ｋ\r\n[W/㎡h℃]");

    MasterFolder folder;
    ExecSql(folder.Master(), "INSERT INTO Hekitai VALUES (1, 101, 'G-X', 'x', 1, 1, 1)");
    HekitaiTypeModel glass = LoadKind(folder.Master(), 1);
    EXPECT_EQ(glass.CellText(4, 1), "G-4");
    EXPECT_EQ(glass.CellText(4, 3), "5.600");
    EXPECT_EQ(glass.CellText(4, 4), "0.650");
    EXPECT_EQ(glass.CellText(4, 5), "反射ｶﾞﾗｽ");
    // Row 9 holds no construction yet. Column 1, the symbol, can be entered there, while column 2
    // is closed.
    EXPECT_FALSE(glass.InUse(9));
    EXPECT_FALSE(glass.CanBuildUp(1));
    EXPECT_FALSE(glass.CanEnter(2, 9));
    EXPECT_TRUE(glass.CanEnter(1, 9));

    // A new glass row gets its defaults.
    ASSERT_TRUE(glass.SetSymbol(9, "G-9"));
    EXPECT_EQ(glass.CellText(9, 3), "0.000");
    EXPECT_EQ(glass.CellText(9, 4), "0.000");
    EXPECT_EQ(glass.CellText(9, 5), "透明ｶﾞﾗｽ");
    // A symbol of blanks is refused and the row keeps the one it had.
    EXPECT_FALSE(glass.SetSymbol(9, "  "));
    EXPECT_EQ(glass.CellText(9, 1), "G-9");
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { glass.Save(db); });
    // Row 9 is stored with an empty name and with 1 in the last field for 透明ｶﾞﾗｽ, as row 4 has 2
    // there for 反射ｶﾞﾗｽ. Row 101 was added by SQL and must survive the save unchanged.
    EXPECT_EQ(DumpTable(folder.Master(), "Hekitai", "HekitaiTypeID = 1 AND HekitaiID IN (4, 9, 101)"),
              "1|4|G-4|熱線反射ガラス 6mm|5.6|0.65|2|\n"
              "1|9|G-9||0.0|0.0|1|\n"
              "1|101|G-X|x|1.0|1.0|1|\n");

    HekitaiTypeModel outer = LoadKind(folder.Master(), 3);
    EXPECT_TRUE(outer.CanBuildUp(2));
    EXPECT_FALSE(outer.CanBuildUp(8));
    outer.SetK(2, 0.514);
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { outer.Save(db); });
    EXPECT_EQ(DumpTable(folder.Master(), "Hekitai", "HekitaiTypeID = 3 AND HekitaiID <= 2"),
              "3|1|W-1|RC150 タイル張|2.107|0.0|0|\n"
              "3|2|W-2|RC150 断熱25|0.514|0.0|0|\n");
}

TEST(HekitaiType, InsertAndDeleteMoveLayersWithTheirConstruction)
{
    MasterFolder folder;
    ExecSql(folder.Master(), "INSERT INTO Hekitai VALUES (3, 101, 'W-X', 'x', 1, 0, 0);"
                             "INSERT INTO HekitaiKousei VALUES (3, 101, 1, 1, 'x', 1, 1, 1, 1)");
    // Taken after the extra row 101 went into both tables, so the comparison at the end includes
    // it.
    const std::string before = Walls(folder.Master());
    const std::string w3layers = DumpTable(folder.Master(), "HekitaiKousei", "HekitaiTypeID = 3 AND HekitaiID = 3");
    HekitaiTypeModel outer = LoadKind(folder.Master(), 3);
    // InsertRecord renumbers the stored rows and InsertRow then shifts the rows in the model. Both
    // are called with the same row, since one without the other would leave model and tables
    // numbered differently.
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { outer.InsertRecord(db, 3); });
    outer.InsertRow(3);
    EXPECT_EQ(outer.CellText(4, 1), "W-3");
    EXPECT_FALSE(outer.InUse(3));
    std::string ids;
    // Ids 1 to 7 were stored. Inserting at 3 turns 3 to 7 into 4 to 8, and the new empty row gets
    // no record, so 3 is the gap.
    for (int id = 1; id <= 8; ++id)
        if (!DumpTable(folder.Master(), "Hekitai", "HekitaiTypeID = 3 AND HekitaiID = " + std::to_string(id)).empty())
            ids += std::to_string(id);
    EXPECT_EQ(ids, "1245678");
    // W-3's layers now under 4, none under 3.
    std::string moved = w3layers;
    // Each dumped layer starts with kind and construction, so 3|3| becomes 3|4|. Moving on by four
    // characters starts the next search behind the text just replaced.
    for (size_t at = 0; (at = moved.find("3|3|", at)) != std::string::npos; at += 4) moved.replace(at, 4, "3|4|");
    EXPECT_EQ(DumpTable(folder.Master(), "HekitaiKousei", "HekitaiTypeID = 3 AND HekitaiID = 4"), moved);
    EXPECT_EQ(DumpTable(folder.Master(), "HekitaiKousei", "HekitaiTypeID = 3 AND HekitaiID = 3"), "");

    // Deleting the empty row 3 is the exact reverse: 4 to 8 go back to 3 to 7 with their layers.
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { outer.DeleteRecord(db, 3); });
    outer.DeleteRow(3);
    EXPECT_EQ(outer.CellText(3, 1), "W-3");
    EXPECT_EQ(Walls(folder.Master()), before);  // 101 untouched throughout
}

TEST(HekitaiType, AFailedRenumberingLeavesBothTablesAsTheyWere)
{
    MasterFolder folder;
    HekitaiTypeModel outer = LoadKind(folder.Master(), 3);
    outer.SetSymbol(8, "W-8");
    const std::string before = MasterFolder::Bytes(folder.Master());
    const std::string tables = Walls(folder.Master());
    for (bool insert : {true, false}) {
        SCOPED_TRACE(insert);
        int steps = 0;
        // The callback throws at its second call, which breaks the renumbering off partway. The
        // count checked below shows that this point was reached and that no further step called
        // it.
        auto fault = [&steps] {
            if (++steps == 2) throw std::runtime_error("injected");
        };
        EXPECT_THROW(RunInTransaction(folder.Master(), false,
                                      [&](dao::Database& db) {
                                          if (insert)
                                              outer.InsertRecord(db, 3, fault);
                                          else
                                              outer.DeleteRecord(db, 3, fault);
                                      }),
                     std::runtime_error);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(Walls(folder.Master()), tables);
        // Byte for byte past the file header (whose change counter the
        // engine moves on any write transaction, rolled back or not).
        EXPECT_TRUE(MasterFolder::Bytes(folder.Master()).substr(100) == before.substr(100));
    }
    // The renumbering keeps both tables whole by itself, also when its caller
    // holds no transaction.
    for (bool insert : {true, false}) {
        SCOPED_TRACE(insert);
        int steps = 0;
        {
            // Opened directly, without RunInTransaction, so the two functions must undo a broken
            // run themselves. The inner block ends the connection before Walls reads the tables.
            dao::Database db(folder.Master(), true, false);
            auto fault = [&steps] {
                if (++steps == 3) throw std::runtime_error("injected");
            };
            EXPECT_THROW(insert ? InsertHekitaiRecord(db, 3, 2, fault) : DeleteHekitaiRecord(db, 3, 2, fault),
                         std::runtime_error);
            db.Close();
        }
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(Walls(folder.Master()), tables);
    }
}

TEST(HekitaiType, LayersOfAnUnsavedRowMoveWithIt)
{
    MasterFolder folder;
    HekitaiTypeModel outer = LoadKind(folder.Master(), 3);
    outer.SetSymbol(8, "W-8");
    // The build-up stored layers for row 8 before the kind was saved.
    ExecSql(folder.Master(), "INSERT INTO HekitaiKousei VALUES (3, 8, 1, 1, 'c', 150, 1.6, 2013, 0.094)");
    // Inserting at 1 moves every row up by one, so the unsaved row 8 and its layer both become 9.
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { outer.InsertRecord(db, 1); });
    EXPECT_EQ(DumpTable(folder.Master(), "HekitaiKousei", "HekitaiTypeID = 3 AND HekitaiID = 9"),
              "3|9|1|1|c|150.0|1.6|2013.0|0.094|\n");
    // The renumbering itself has stored W-8, though Save was not called. Its name is NULL, where
    // Save writes an empty text.
    EXPECT_EQ(DumpTable(folder.Master(), "Hekitai", "HekitaiTypeID = 3 AND HekitaiID = 9"), "3|9|W-8|NULL|0.0|0.0|0|\n");
}
