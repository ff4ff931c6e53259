// Deleting and renumbering specifications with their linked materials, on a
// small master with two classes whose link records carry an extra field.
#include "master/base/CopyTransaction.h"
#include "master/equipment/BuzaiKikakuModel.h"
#include "master/equipment/BuzaiKikakuRenumber.h"
#include "tests/master/equipment/EquipmentFixture.h"

#include <functional>
#include <map>
#include <vector>

using namespace vrkm;

namespace {

// Checks that deleting, inserting or saving specifications leaves them numbered 1, 2, 3 and so on,
// with the link records of both classes moved along. A test deletes directly in the master, or
// edits a loaded model and saves it, then reads names and links back through a new connection.
// Values and notes from the fixture tell which number a record started with, so a misplaced one
// shows. Number 0 holds a class's own list and has to stay put.
class Renumbering : public EquipmentFixture {
protected:
    void Run(const std::function<void(dao::Database&)>& step) { RunInTransaction(folder.Master(), false, step); }

    BuzaiKikakuModel Loaded(int kind)
    {
        BuzaiKikakuModel model;
        RunInTransaction(folder.Master(), true, [&](dao::Database& db) { model.Load(db, kind, 2); });
        return model;
    }

    // One class's links by number: "material=value(note) ..." per number.
    std::map<int, std::string> LinksOf(const std::string& code) const
    {
        // A number without links gets no entry, so size() counts the numbers that have links, 0
        // included.
        std::map<int, std::string> out;
        dao::Database db(folder.Master(), true, true);
        dao::Recordset rs = db.OpenRecordset(
            "SELECT KikakuID, RendouBunruiCode, Value, Bikou FROM BuzaiBunruiRendouShizai WHERE BunruiCode = ? "
            "ORDER BY KikakuID, RendouBunruiCode",
            {code});
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string& s = out[int(rs.Get(0).ToLong())];
            s += (s.empty() ? "" : " ") + rs.Get(1).ToString() + "=" + rs.Get(2).ToString() + "(" + rs.Get(3).ToString() + ")";
        }
        return out;
    }
    // What the fixture stores for number k of a class, noted as number `note`.
    static std::string Stored(const std::string& code, int k, int note = -1)
    {
        // Value and note both tell the origin: Stored("900000", 3) is "910000=30(900000/3)
        // 910001=31(900000/3)".
        const std::string n = code + "/" + std::to_string(note < 0 ? k : note);
        return "910000=" + std::to_string(k * 10) + "(" + n + ") 910001=" + std::to_string(k * 10 + 1) + "(" + n + ")";
    }
    // Kind 1's "KikakuID:Kikaku1" in key order.
    std::string Names(int kind = 1) const
    {
        std::string out;
        dao::Database db(folder.Master(), true, true);
        dao::Recordset rs =
            db.OpenRecordset("SELECT KikakuID, Kikaku1 FROM BuzaiKikaku WHERE BuzaiIDL = ? ORDER BY KikakuID", {kind});
        for (; !rs.Eof(); rs.MoveNext()) out += rs.Get(0).ToString() + ":" + rs.Get(1).ToString() + " ";
        return out;
    }
};

TEST_F(Renumbering, DeletionClosesTheGapInBothClasses)
{
    bool found = false;
    Run([&](dao::Database& db) { found = DeleteBuzaiKikaku(db, 1, 2); });
    EXPECT_TRUE(found);
    EXPECT_EQ(Names(), "1:S1 2:S3 3:S4 ");
    EXPECT_EQ(Names(2), "1:T1 2:T2 ");
    for (const char* c : {"900000", "900001"}) {
        const auto links = LinksOf(c);
        ASSERT_EQ(links.size(), 4u) << c;
        EXPECT_EQ(links.at(0), Stored(c, 0));
        EXPECT_EQ(links.at(1), Stored(c, 1));
        // Old 3 keeps its values 30 and 31 under its new number 2.
        EXPECT_EQ(links.at(2), Stored(c, 3));  // the extra field came along
        EXPECT_EQ(links.at(3), Stored(c, 4));
    }
}

TEST_F(Renumbering, DeletingTheLastOrAMissingSpecification)
{
    // Nothing follows number 4, so no other number changes.
    Run([](dao::Database& db) { EXPECT_TRUE(DeleteBuzaiKikaku(db, 1, 4)); });
    EXPECT_EQ(Names(), "1:S1 2:S2 3:S3 ");
    EXPECT_EQ(LinksOf("900000").count(4), 0u);
    EXPECT_EQ(LinksOf("900000").at(3), Stored("900000", 3));

    // Not stored: the links stay where they are.
    const std::string before = Links();
    Run([](dao::Database& db) { EXPECT_FALSE(DeleteBuzaiKikaku(db, 1, 9)); });
    // Number 4 went in the first step, so deleting it again finds nothing, like 9.
    Run([](dao::Database& db) { EXPECT_FALSE(DeleteBuzaiKikaku(db, 1, 4)); });
    EXPECT_EQ(Links(), before);
    EXPECT_EQ(Names(), "1:S1 2:S2 3:S3 ");
}

TEST_F(Renumbering, KindWithoutClassChangesItsSpecificationsOnly)
{
    const std::string before = Links();
    Run([](dao::Database& db) { EXPECT_TRUE(DeleteBuzaiKikaku(db, 2, 1)); });
    EXPECT_EQ(Names(2), "1:T2 ");
    BuzaiKikakuModel model = Loaded(2);
    // The new row pushes T2 from row 1 to row 2, so the save has to renumber it upwards.
    model.Insert(1);
    model.EndEdit(1, 1, "T0");
    Run([&](dao::Database& db) { model.Save(db, 2); });
    EXPECT_EQ(Names(2), "1:T0 2:T2 ");
    // Kind 2 uses the numbers 1 and 2 as well; a renumbering that ignored the class would shift
    // kind 1's links.
    EXPECT_EQ(Links(), before);
}

TEST_F(Renumbering, InsertAboveTheFirstMovesEveryNumberUp)
{
    BuzaiKikakuModel model = Loaded(1);
    model.Insert(1);
    EXPECT_TRUE(model.EndEdit(1, 1, "S0"));
    // A new row carries -1 until a save gives it a number; an empty row has 0.
    EXPECT_EQ(model.Tag(1), -1);
    Run([&](dao::Database& db) { model.Save(db, 1); });
    EXPECT_EQ(Names(), "1:S0 2:S1 3:S2 4:S3 5:S4 ");
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(model.Tag(row), row);
    for (const char* c : {"900000", "900001"}) {
        const auto links = LinksOf(c);
        ASSERT_EQ(links.size(), 6u) << c;
        EXPECT_EQ(links.at(0), Stored(c, 0));
        // The new model's sizes: copies of the class's list, quantity 0.
        EXPECT_EQ(links.at(1), std::string("910000=0(") + c + "/0) 910001=0(" + c + "/0)");
        // Number 5 must end with 40 and 41, the values of old 4.
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(links.at(k + 1), Stored(c, k)) << c << " " << k;
    }
    // Saved again unchanged: nothing moves.
    const std::string before = Links();
    Run([&](dao::Database& db) { model.Save(db, 1); });
    EXPECT_EQ(Links(), before);
}

TEST_F(Renumbering, ClassWithoutQuantitiesGivesANewModelNoLinks)
{
    // A new model's links are copied from the class's records under number 0, so class 900001 now
    // has nothing to copy.
    ExecSql(folder.Master(), "DELETE FROM BuzaiBunruiRendouShizai WHERE BunruiCode = '900001' AND KikakuID = 0");
    BuzaiKikakuModel model = Loaded(1);
    model.EndEdit(5, 1, "S5");
    Run([&](dao::Database& db) { model.Save(db, 1); });
    EXPECT_EQ(Names(), "1:S1 2:S2 3:S3 4:S4 5:S5 ");
    // The note /0 shows a copy of number 0, whose 910001 is stored as 1; the quantity is reset to
    // 0, not copied.
    EXPECT_EQ(LinksOf("900000").at(5), "910000=0(900000/0) 910001=0(900000/0)");
    EXPECT_EQ(LinksOf("900001").count(5), 0u);
}

TEST_F(Renumbering, StoredGapsEndNumberedWithoutDuplicatesOrMisplacedLinks)
{
    // Stored as 1, 2, 5 (an import may leave such numbers).
    ExecSql(folder.Master(), R"(
        DELETE FROM BuzaiKikaku WHERE BuzaiIDL = 1 AND KikakuID IN (3, 4);
        INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1) VALUES (1, 5, 'S5', 500);
        DELETE FROM BuzaiBunruiRendouShizai WHERE KikakuID = 3;
        UPDATE BuzaiBunruiRendouShizai SET KikakuID = 5 WHERE KikakuID = 4;)");
    // Rows are placed by stored number: S5 sits in row 5, and row 3 is empty.
    BuzaiKikakuModel model = Loaded(1);
    EXPECT_EQ(model.Tag(1), 1);
    EXPECT_EQ(model.Tag(3), 0);
    EXPECT_EQ(model.Tag(5), 5);
    EXPECT_EQ(model.Text(5, 1), "S5");
    model.EndEdit(5, 6, "555");
    Run([&](dao::Database& db) { model.Save(db, 1); });
    EXPECT_EQ(Names(), "1:S1 2:S2 3:S5 ");
    // The save closes the gap in the file but leaves the grid row where it is, so row 5 now stands
    // for number 3.
    EXPECT_EQ(model.Tag(5), 3);
    for (const char* c : {"900000", "900001"}) {
        const auto links = LinksOf(c);
        ASSERT_EQ(links.size(), 4u) << c;
        EXPECT_EQ(links.at(3), Stored(c, 4, 4)) << "the sizes of old 5 (stored from 4)";
    }
    // A row deleted now lowers the one after it, in the copy and the grid.
    Run([&](dao::Database& db) { EXPECT_TRUE(DeleteBuzaiKikaku(db, 1, 2)); });
    // The model is not loaded again after the deletion, so Remove has to follow it: old row 5
    // moves up to row 4 and its tag drops from 3 to 2. With a stale tag the row would point at a
    // number no longer stored.
    model.Remove(2, true);
    EXPECT_EQ(model.Tag(4), 2);
    EXPECT_EQ(Names(), "1:S1 2:S5 ");
    EXPECT_EQ(LinksOf("900000").at(2), Stored("900000", 4, 4));
    EXPECT_EQ(LinksOf("900000").count(3), 0u);

    // Moving down and up in one save: stored 1, 4 with a new row on top.
    ExecSql(folder.Master(), R"(
        UPDATE BuzaiKikaku SET KikakuID = 4 WHERE BuzaiIDL = 1 AND KikakuID = 2;
        UPDATE BuzaiBunruiRendouShizai SET KikakuID = 4 WHERE KikakuID = 2;)");
    model = Loaded(1);
    model.Insert(1);
    model.EndEdit(1, 1, "N");
    // S1 goes up from 1 to 2 while S5 comes down from 4 to 3, so neither direction may overwrite
    // the other's links.
    Run([&](dao::Database& db) { model.Save(db, 1); });
    EXPECT_EQ(Names(), "1:N 2:S1 3:S5 ");
    EXPECT_EQ(LinksOf("900001").at(2), Stored("900001", 1));
    EXPECT_EQ(LinksOf("900001").at(3), Stored("900001", 4, 4));
    EXPECT_EQ(LinksOf("900001").size(), 4u);
}

TEST_F(Renumbering, AFailureMidSaveLeavesTheFileAsBefore)
{
    // The engine refuses the second copied link record.
    ExecSql(folder.Master(), R"(CREATE TRIGGER refuse BEFORE INSERT ON BuzaiBunruiRendouShizai
        WHEN NEW.BunruiCode = '900001' BEGIN SELECT RAISE(ABORT, 'disk full'); END;
        CREATE TRIGGER refuseMove BEFORE UPDATE ON BuzaiBunruiRendouShizai
        WHEN NEW.BunruiCode = '900001' BEGIN SELECT RAISE(ABORT, 'disk full'); END;)");
    const std::string specs = Specs(1), links = Links();
    BuzaiKikakuModel model = Loaded(1);
    model.Insert(1);
    model.EndEdit(1, 1, "S0");
    // Only class 900001 is refused, so other records may already be written when the error comes.
    // In SQLite, RAISE(ABORT) takes back just the failing statement; undoing the rest is up to the
    // transaction in Run.
    EXPECT_THROW(Run([&](dao::Database& db) { model.Save(db, 1); }), dao::Error);
    EXPECT_EQ(Specs(1), specs);
    EXPECT_EQ(Links(), links);
    // Deleting 1 leaves 2 to 4 to move down, which meets the refusal again.
    EXPECT_THROW(Run([&](dao::Database& db) { DeleteBuzaiKikaku(db, 1, 1); }), dao::Error);
    EXPECT_EQ(Specs(1), specs);
    EXPECT_EQ(Links(), links);
}

}  // namespace
