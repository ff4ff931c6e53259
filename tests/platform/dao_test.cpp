// The database layer on a fresh copy of the master schema (no data rows).
#include "platform/dao.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/DescriptorsHeldElsewhere.h"
#include "tests/support/FailingDisk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <sstream>

namespace fs = std::filesystem;
using dao::Value;

namespace {

// Binary mode keeps the bytes exactly as stored, so two results can be compared to show that a
// file did not change by even one byte. A file that cannot be opened reads as empty text rather
// than raising.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs fn in a child process and returns its exit code.
int InChild(const std::function<int()>& fn)
{
    // The child starts as a copy of this process, including the objects fn captured and the open
    // descriptors, and then acts on the file as a separate process would.
    const pid_t pid = fork();
    if (pid == 0) {
        // 99 is left standing when fn throws anything it does not catch itself. The callers here
        // return only 0 to 3, so an escaped exception cannot pass for one of their answers.
        int rc = 99;
        try {
            rc = fn();
        } catch (...) {
        }
        // _exit ends the child without static destructors, exit handlers or flushing of inherited
        // stdio buffers, and it never returns into the test runner that fork copied.
        _exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code; -1 matches no value a caller expects, so a
    // crash fails the test.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives the number of the dao::Error that fn raises, or 0 when it returns normally, so comparing
// with 0 asserts success. Exceptions of other types pass through to the test.
int ErrorNumberOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const dao::Error& e) {
        return e.Number();
    }
    return 0;
}

// Gives each test its own folder and database file, built with plain SQLite rather than through
// the layer under test. The database starts with tables and indexes only, so a test adds the rows
// it needs.
class DaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so it needs a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/vrk_dao_XXXXXX";
        dir_ = mkdtemp(tmpl);
        path_ = dir_ + "/Vrk33.mdb";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        // One transaction around the whole schema saves SQLite a separate commit, with its disk
        // syncs, for each statement.
        const std::string schema = "BEGIN;" + ReadText(VRK_SOURCE_DIR "/data/master/schema.sql") + ";COMMIT;";
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_close(db);
    }
    // Runs after the test body has returned, so databases that were locals there are already
    // closed when the folder goes.
    void TearDown() override { fs::remove_all(dir_); }

    // Type, wall and order are the three parts of the table's MainKey, in the sequence in which
    // Seek takes its values; the name is the payload that the tests read back.
    void AddLayer(dao::Recordset& rs, int type, int id, int order, const std::string& name)
    {
        rs.AddNew();
        rs.Set("HekitaiTypeID", type);
        rs.Set("HekitaiID", id);
        rs.Set("Order", order);
        rs.Set("ZairyouName", name);
        rs.Update();
    }

    // The volume is what the FindKey index sorts by and the size is the answer looked up through
    // it, so a test seeks by the second argument and checks the first.
    void AddDuct(dao::Recordset& rs, int size, int volume)
    {
        rs.AddNew();
        rs.Set("MaruDuctSize", size);
        rs.Set("Fuuryou", volume);
        rs.Update();
    }

    std::string dir_;
    std::string path_;
};

TEST_F(DaoTest, CompositeSeekWalksTheLayersOfOneWallInOrder)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenTable("HekitaiKousei");
    // Stored out of order, with neighbours on both sides of the wall asked for.
    AddLayer(rs, 3, 2, 3, "せっこうボード");
    AddLayer(rs, 4, 1, 1, "防水層");
    AddLayer(rs, 3, 2, 1, "モルタル");
    AddLayer(rs, 3, 1, 1, "タイル");
    AddLayer(rs, 3, 2, 2, "普通コンクリート");
    AddLayer(rs, 3, 3, 1, "ALC");

    rs.SetIndex("MainKey");
    // Two values for a three-part key compare on those two parts alone. The seek therefore lands
    // on (3, 2, 1), the first of the wall's layers, passing over (3, 1, 1).
    rs.Seek(">=", {3, 2});
    ASSERT_FALSE(rs.NoMatch());
    std::vector<std::string> names;
    std::vector<int64_t> orders;
    // Eof is tested first because reading a field with no current record raises. The walk ends on
    // (3, 3, 1), whose second part no longer matches, and so never reaches (4, 1, 1).
    while (!rs.Eof() && rs["HekitaiTypeID"].ToLong() == 3 && rs["HekitaiID"].ToLong() == 2) {
        names.push_back(rs["ZairyouName"].ToString());
        orders.push_back(rs["Order"].ToLong());
        rs.MoveNext();
    }
    EXPECT_EQ(orders, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(names, (std::vector<std::string>{"モルタル", "普通コンクリート", "せっこうボード"}));

    rs.Seek("=", {3, 2, 2});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs["ZairyouName"].ToString(), "普通コンクリート");
    // A partial key with "=" must match on the parts given: (4, 1, 1) sorts after (3, 9) but is no
    // answer.
    rs.Seek("=", {3, 9});
    EXPECT_TRUE(rs.NoMatch());
}

TEST_F(DaoTest, SeekComparisonsFindTheFirstOrLastRecordInIndexOrder)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenTable("DuctSize");
    AddDuct(rs, 150, 300);
    AddDuct(rs, 100, 100);
    AddDuct(rs, 125, 200);
    rs.SetIndex("FindKey");
    // By volume the index holds 100, 200 and 300, for sizes 100, 125 and 150. ">=" 150 takes the
    // first entry at or above it, volume 200, so size 125; "<=" 250 takes the last at or below it,
    // again 200; "<" 200 steps down to volume 100.
    struct Case {
        const char* cmp;
        int key;
        int size;  // 0: no match
    } cases[] = {
        {"=", 200, 125}, {"=", 150, 0},  {">=", 150, 125}, {">=", 100, 100}, {">=", 301, 0},
        {">", 200, 150}, {">", 300, 0},  {"<=", 250, 125}, {"<=", 99, 0},    {"<", 200, 100},
        {"<", 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cmp) + " " + std::to_string(c.key));
        rs.Seek(c.cmp, {c.key});
        EXPECT_EQ(rs.NoMatch(), c.size == 0);
        if (c.size) {
            EXPECT_EQ(rs["MaruDuctSize"].ToLong(), c.size);
        }
    }
    // A volume beyond the table: no match, then the last record.
    rs.Seek(">=", {5000});
    EXPECT_TRUE(rs.NoMatch());
    rs.MoveLast();
    EXPECT_EQ(rs["MaruDuctSize"].ToLong(), 150);

    // An operator outside the known five is refused as an error; it does not count as a search
    // without a match.
    EXPECT_EQ(ErrorNumberOf([&] { rs.Seek("=<", {1}); }), dao::errInvalidOperation);
    EXPECT_EQ(ErrorNumberOf([&] { rs.SetIndex("Nothing"); }), dao::errIndexNotFound);
    rs.SetIndex("");
    EXPECT_EQ(ErrorNumberOf([&] { rs.Seek("=", {1}); }), dao::errNoCurrentIndex);
}

TEST_F(DaoTest, SeekOnTextKeysAndNullKeysFollowsIndexOrder)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenTable("BuzaiBunrui");
    const char* codes[] = {"010002", "010000", "020000", "000700", "010001"};
    for (const char* c : codes) {
        rs.AddNew();
        rs.Set("BunruiCode", c);
        // Code 020000 is the one row without a Path, which gives the index on that field a single
        // Null key to place.
        rs.Set("Path", std::string(c) == "020000" ? Value() : Value(std::string("P") + c));
        rs.Update();
    }
    rs.SetIndex("MainKey");
    // A text sorts before any longer text that it begins, so "0100" lies just below "010000" and
    // above "000700". The seek thus lands on the first code with the prefix.
    rs.Seek(">", {"0100"});  // the codes under a prefix, from the first
    std::vector<std::string> got;
    // rfind with position 0 can match only at the start, which makes it a prefix test; 020000 ends
    // the walk.
    while (!rs.Eof() && rs["BunruiCode"].ToString().rfind("0100", 0) == 0) {
        got.push_back(rs["BunruiCode"].ToString());
        rs.MoveNext();
    }
    EXPECT_EQ(got, (std::vector<std::string>{"010000", "010001", "010002"}));

    // A Null key sorts first; moves in both directions pass it.
    rs.SetIndex("Path");
    rs.MoveFirst();
    EXPECT_TRUE(rs["Path"].IsNull());
    rs.MoveNext();
    EXPECT_EQ(rs["Path"].ToString(), "P000700");
    rs.MovePrevious();
    EXPECT_TRUE(rs["Path"].IsNull());
    // The row with the Null key is the only one below P000700, so "<" has to find it rather than
    // report no match.
    rs.Seek("<", {"P000700"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs["BunruiCode"].ToString(), "020000");
    // Null is a key like another here, unlike in an SQL comparison, where it would match nothing.
    // As the lowest key it is also the first at or above itself.
    rs.Seek(">=", {Value()});
    EXPECT_EQ(rs["BunruiCode"].ToString(), "020000");
}

TEST_F(DaoTest, MovesAndTheirLimits)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenTable("KikakuTani");
    // With no rows the position is before the first and after the last record at once, and both
    // moves and reads have nothing to stand on.
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(ErrorNumberOf([&] { rs.MoveFirst(); }), dao::errNoCurrentRecord);
    EXPECT_EQ(ErrorNumberOf([&] { rs.Get("KikakuTani"); }), dao::errNoCurrentRecord);
    EXPECT_EQ(ErrorNumberOf([&] { rs.MoveNext(); }), dao::errNoCurrentRecord);

    // Storing 3, 1, 2 keeps key order and stored order apart: the index walk gives 1, 2, 3, while
    // the walk without an index starts at 3 and ends at 2.
    for (int id : {3, 1, 2}) {
        rs.AddNew();
        rs.Set("KikakuTaniID", id);
        rs.Set("KikakuTani", "u" + std::to_string(id));
        rs.Update();
    }
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.SetIndex("MainKey");
    rs.MoveFirst();
    EXPECT_FALSE(rs.Bof());
    std::string forward;
    for (; !rs.Eof(); rs.MoveNext())
        forward += rs["KikakuTani"].ToString();
    EXPECT_EQ(forward, "u1u2u3");
    // A move past the end raises but leaves the position there, so the MovePrevious that starts
    // the backward walk lands on record 3 and not on 2.
    EXPECT_EQ(ErrorNumberOf([&] { rs.MoveNext(); }), dao::errNoCurrentRecord);
    std::string backward;
    for (rs.MovePrevious(); !rs.Bof(); rs.MovePrevious())
        backward += rs["KikakuTani"].ToString();
    EXPECT_EQ(backward, "u3u2u1");
    // The same holds at the front: after the refused move the recordset still stands before the
    // first record, from where the next move forward reaches 1.
    EXPECT_EQ(ErrorNumberOf([&] { rs.MovePrevious(); }), dao::errNoCurrentRecord);
    rs.MoveNext();  // from before the first record to the first
    EXPECT_EQ(rs["KikakuTaniID"].ToLong(), 1);

    // Stored order without an index.
    rs.SetIndex("");
    rs.MoveFirst();
    EXPECT_EQ(rs["KikakuTaniID"].ToLong(), 3);
    rs.MoveLast();
    EXPECT_EQ(rs["KikakuTaniID"].ToLong(), 2);
}

TEST_F(DaoTest, DeleteThenMoveNextReachesTheFollowingRecord)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenTable("KikakuName");
    for (int id = 1; id <= 6; ++id) {
        rs.AddNew();
        rs.Set("KikakuNameID", id);
        rs.Update();
    }
    rs.SetIndex("MainKey");
    // Every other record, then all that are left.
    rs.MoveFirst();
    // Delete stays on the deleted record's place, so each round needs exactly one MoveNext whether
    // it deleted or not. If Delete advanced by itself, the loop would skip records. Of 1 to 6, the
    // odd ones remain.
    while (!rs.Eof()) {
        if (rs["KikakuNameID"].ToLong() % 2 == 0)
            rs.Delete();
        rs.MoveNext();
    }
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MoveFirst();
    rs.Delete();
    // Until the next move the recordset stands on a record that is gone; reading it and deleting
    // it again both raise the same error.
    EXPECT_EQ(ErrorNumberOf([&] { rs.Get("KikakuNameID"); }), dao::errRecordDeleted);
    EXPECT_EQ(ErrorNumberOf([&] { rs.Delete(); }), dao::errRecordDeleted);
    // From the place of the deleted 1, the following record is 3, because 2 went in the first
    // pass.
    rs.MoveNext();
    EXPECT_EQ(rs["KikakuNameID"].ToLong(), 3);
    while (!rs.Eof()) {
        rs.Delete();
        rs.MoveNext();
    }
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(DaoTest, EditedKeyMovesTheRecordAndTheWalkGoesOnFromThere)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenTable("EnergyType");
    for (int id : {1, 2, 3, 4}) {
        rs.AddNew();
        rs.Set("EnergyID", id);
        rs.Set("EnergyName", "e" + std::to_string(id));
        rs.Update();
    }
    rs.SetIndex("MainKey");
    rs.Seek("=", {2});
    rs.Edit();
    rs.Set("EnergyID", 9);
    EXPECT_EQ(rs["EnergyID"].ToLong(), 9);  // the edit buffer
    // The new key 9 re-sorts the record behind 3 and 4, leaving the order 1, 3, 4, 9. The walk
    // continues from the new place, so the next move meets the end and not 3.
    rs.Update();
    EXPECT_EQ(rs["EnergyName"].ToString(), "e2");  // still current, at its new place
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // The first step back goes from the end to 9, the second to 4.
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(rs["EnergyID"].ToLong(), 4);

    // AddNew leaves the current record current; CancelUpdate drops the edit.
    rs.AddNew();
    rs.Set("EnergyID", 5);
    rs.Update();
    EXPECT_EQ(rs["EnergyID"].ToLong(), 4);
    rs.Edit();
    rs.Set("EnergyName", "changed");
    rs.CancelUpdate();
    EXPECT_EQ(rs["EnergyName"].ToString(), "e4");
    // CancelUpdate also ends the edit, so Update and Set are refused until a new Edit or AddNew.
    EXPECT_EQ(ErrorNumberOf([&] { rs.Update(); }), dao::errUpdateWithoutEdit);
    EXPECT_EQ(ErrorNumberOf([&] { rs.Set("EnergyName", "x"); }), dao::errUpdateWithoutEdit);
    // The name was never set when record 5 was added, and a field left out is stored as Null.
    rs.Seek("=", {5});
    EXPECT_TRUE(rs["EnergyName"].IsNull());
}

TEST_F(DaoTest, ValuesAreConvertedToTheFieldType)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenTable("BuzaiKikaku");
    rs.AddNew();
    rs.Set("BuzaiIDL", "70001");          // number text to Long
    // KikakuID is a whole number field: 2.5 lies midway between 2 and 3 and goes to the even one,
    // 2. Tanka1 rounds alike, 1234567.5 becoming 1234568.
    rs.Set("KikakuID", 2.5);              // halves to even
    rs.Set("SecchiMenseki", "12.25");
    rs.Set("Tanka1", 1234567.5);
    rs.Set("Kikaku1", 12.5);              // number to text
    rs.Set("Kikaku2", "１２３４５６７８９０");  // 20 Shift-JIS bytes: fits exactly
    // The limits are tried just past their edge. 32768 is one above the largest 16-bit integer,
    // and -32768.6 rounds to -32769, one below the smallest; 3e9 exceeds 32 bits. Ten full-width
    // characters take 20 Shift-JIS bytes, so one more letter makes 21 in a field of 20.
    struct Bad {
        const char* field;
        Value value;
        int error;
    } bad[] = {
        {"KikakuID", 32768, dao::errNumericOverflow},
        {"KikakuID", -32768.6, dao::errNumericOverflow},
        {"Tanka1", 3e9, dao::errNumericOverflow},
        {"SecchiMenseki", "12m", dao::errConversion},
        {"SecchiMenseki", "", dao::errConversion},
        {"Kikaku3", "１２３４５６７８９０A", dao::errFieldTooSmall},
        {"NoSuchField", 1, dao::errNotInCollection},
    };
    // A refused Set raises at once and leaves the pending record as it was. The checks after
    // Update rely on this: KikakuID is still 2, SecchiMenseki still 12.25 and Kikaku3 still Null.
    for (const auto& b : bad) {
        SCOPED_TRACE(b.field);
        EXPECT_EQ(ErrorNumberOf([&] { rs.Set(b.field, b.value); }), b.error);
    }
    rs.Update();
    rs.MoveFirst();
    EXPECT_EQ(rs["BuzaiIDL"], Value(70001));
    EXPECT_EQ(rs["KikakuID"], Value(2));
    EXPECT_EQ(rs["Tanka1"], Value(1234568));
    EXPECT_EQ(rs["SecchiMenseki"], Value(12.25));
    EXPECT_EQ(rs["Kikaku1"], Value("12.5"));
    EXPECT_EQ(rs["Kikaku2"].ToString(), "１２３４５６７８９０");
    EXPECT_TRUE(rs["Kikaku3"].IsNull());
    // Null has no numeric value and raises here, whereas ToString gives empty text for it.
    EXPECT_EQ(ErrorNumberOf([&] { rs["Kikaku3"].ToDouble(); }), dao::errInvalidUseOfNull);
    EXPECT_EQ(rs["kikaku1"].ToString(), "12.5");  // names match whatever their case
    EXPECT_EQ(rs.Field("Kikaku1").Size, 20);
    EXPECT_EQ(rs.Field("KikakuID").Type, dao::dbInteger);
}

TEST_F(DaoTest, KeysRefuseDuplicatesAndNulls)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenTable("CalcKeisuu");
    rs.AddNew();
    rs.Set("ID", 101);
    rs.Update();
    rs.AddNew();
    rs.Set("ID", 101);
    // Keys are checked when the record is stored, not when the field is set: the Set of a second
    // 101 went through, and so does the Set of Null further down.
    EXPECT_EQ(ErrorNumberOf([&] { rs.Update(); }), dao::errDuplicateKey);
    EXPECT_EQ(rs.EditMode(), dao::dbEditAdd);  // still pending: the caller may fix it
    rs.Set("ID", Value());
    EXPECT_EQ(ErrorNumberOf([&] { rs.Update(); }), dao::errNullKey);
    // The same pending record is corrected and stored, with no new AddNew. The count of 2 shows
    // that neither refused attempt left a row behind.
    rs.Set("ID", 102);
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 2);
}

TEST_F(DaoTest, QuotesAndSqlInValuesAreStoredAndFoundUnchanged)
{
    // The single quote would end an SQL text literal and the double quote a quoted name, so
    // careless building of a statement from this value would break or run the DROP.
    const std::string nasty = "O'Brien\"; DROP TABLE \"Item\"; --";
    dao::Database db(path_, true, false);
    {
        auto rs = db.OpenTable("SystemHikakuKoumoku");
        rs.AddNew();
        rs.Set("ID", 1000000);
        rs.Set("Path", "001000000");
        rs.Set("Item", nasty);
        rs.Update();
    }
    // The values are bound to the question marks in order, so the text never becomes part of the
    // statement.
    auto found = db.OpenRecordset(
        "SELECT \"ID\", \"Item\" FROM \"SystemHikakuKoumoku\" WHERE \"Item\" = ? AND \"ID\" >= ?", {nasty, 1});
    ASSERT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(found["Item"].ToString(), nasty);
    EXPECT_EQ(found["ID"].ToLong(), 1000000);
    EXPECT_TRUE(db.TableExists("SystemHikakuKoumoku"));

    auto rs = db.OpenTable("SystemHikakuKoumoku");
    rs.SetIndex("MainKey");
    rs.Seek("=", {1000000});
    EXPECT_EQ(rs["Item"].ToString(), nasty);

    // Only one statement that reads.
    EXPECT_EQ(ErrorNumberOf([&] { db.OpenRecordset("DELETE FROM \"SystemHikakuKoumoku\""); }),
              dao::errInvalidOperation);
    // A statement that reads does not excuse a second one after it; the whole text is refused
    // before either takes effect.
    EXPECT_EQ(ErrorNumberOf([&] { db.OpenRecordset("SELECT 1; DELETE FROM \"SystemHikakuKoumoku\""); }),
              dao::errInvalidOperation);
    // One question mark but no value: the missing parameter is an error instead of being read as
    // Null.
    EXPECT_EQ(ErrorNumberOf([&] { db.OpenRecordset("SELECT ?", {}); }), dao::errInvalidOperation);
    // The row is still there, so neither refused DELETE was carried out.
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(DaoTest, SqlRecordsetMovesOverItsRows)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenRecordset("SELECT 1 AS a UNION ALL SELECT 2 ORDER BY a");
    // A recordset from SQL opens on its first row, with no MoveFirst needed.
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs["a"].ToLong(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs["a"].ToLong(), 2);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(ErrorNumberOf([&] { rs.MoveNext(); }), dao::errNoCurrentRecord);
    // Back on a row, so the refusals that follow come from the kind of recordset and not from its
    // position.
    rs.MoveFirst();
    EXPECT_EQ(ErrorNumberOf([&] { rs.AddNew(); }), dao::errNotUpdatable);
    EXPECT_EQ(ErrorNumberOf([&] { rs.Seek("=", {1}); }), dao::errInvalidOperation);
    auto empty = db.OpenRecordset("SELECT * FROM \"Buzai\" WHERE \"BuzaiIDL\" = ?", {1});
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
}

TEST_F(DaoTest, BookmarkReturnsToItsRecordAfterAdditions)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenTable("KoujiType");
    for (int id : {5, 6}) {
        rs.AddNew();
        rs.Set("KoujiID", id);
        rs.Update();
    }
    rs.SetIndex("MainKey");
    rs.Seek("=", {6});
    // The bookmark stands for the record, not its rank. Adding 1, 2 and 3 moves record 6 from
    // second place to fifth in the index, and the mark must still lead to it.
    const int64_t mark = rs.Bookmark();
    for (int id : {1, 2, 3}) {
        rs.AddNew();
        rs.Set("KoujiID", id);
        rs.Update();
    }
    rs.MoveFirst();
    rs.SetBookmark(mark);
    EXPECT_EQ(rs["KoujiID"].ToLong(), 6);
    // Returning by bookmark keeps the index in use, so the step back follows key order to 5 and
    // not stored order, where 3 came last.
    rs.MovePrevious();
    EXPECT_EQ(rs["KoujiID"].ToLong(), 5);
}

TEST_F(DaoTest, MetadataNamesTablesFieldsAndIndexesPerTable)
{
    dao::Database db(path_, true, true);
    const auto tables = db.TableNames();
    // The first name and the count are tied to schema.sql; a table added to or removed from the
    // schema has to be followed here.
    EXPECT_EQ(tables.front(), "Information");
    EXPECT_EQ(tables.size(), 46u);
    EXPECT_TRUE(db.TableExists("hekitaikousei"));
    // SQLite's own catalogue table is present in the file but is not reported as one of the
    // database's tables.
    EXPECT_FALSE(db.TableExists("sqlite_master"));

    const auto fields = db.Fields("HekitaiKousei");
    // Fields are listed from 0 in column order, so the positions checked below move if the schema
    // gains a column ahead of them.
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[6].Name, "λ");
    EXPECT_EQ(fields[6].Type, dao::dbDouble);
    EXPECT_EQ(fields[4].Type, dao::dbText);
    EXPECT_TRUE(fields[2].Required);

    // SQLite needs index names to be unique within a file, and this one is stored as
    // NetugenSystem.Order. The layer reports just the part after the table's name, which is how
    // every table can have a MainKey.
    const auto indexes = db.Indexes("NetugenSystem");
    ASSERT_EQ(indexes.size(), 2u);
    EXPECT_EQ(indexes[0].Name, "MainKey");
    EXPECT_TRUE(indexes[0].Primary);
    EXPECT_TRUE(indexes[0].Unique);
    EXPECT_EQ(indexes[1].Name, "Order");
    EXPECT_FALSE(indexes[1].Primary);
    // Every table has its own "MainKey".
    for (const auto& t : tables) {
        const auto idx = db.Indexes(t);
        ASSERT_FALSE(idx.empty()) << t;
        EXPECT_EQ(idx[0].Name, "MainKey") << t;
    }
    auto rs = db.OpenTable("HekitaiKousei");
    // The lookup ignores case but answers with the name as the schema spells it.
    EXPECT_EQ(rs.Field("D").Name, "d");
    EXPECT_EQ(rs.FieldCount(), 9);
    EXPECT_EQ(ErrorNumberOf([&] { db.OpenTable("NoTable"); }), dao::errTableNotFound);
}

// A table's columns and indexes are read once per connection: tables
// opened again and again, by names in any case, keep their own, and a
// missing table is refused every time.
TEST_F(DaoTest, TablesOpenedAgainKeepTheirOwnColumnsAndIndexes)
{
    dao::Database db(path_, false, true);
    for (int round = 0; round < 2; ++round) {
        auto layers = db.OpenTable(round == 0 ? "HekitaiKousei" : "hekitaikousei");
        EXPECT_EQ(layers.FieldCount(), 9);
        EXPECT_EQ(layers.Field("D").Name, "d");
        auto systems = db.OpenTable("NetugenSystem");
        systems.SetIndex("Order");
        EXPECT_EQ(db.Indexes("NetugenSystem").size(), 2u);
        EXPECT_EQ(ErrorNumberOf([&] { db.OpenTable("NoTable"); }), dao::errTableNotFound);
    }
}

// A walk forward reads rows ahead of the one it stands on; what is written
// meanwhile through the file's connection (another recordset's addition,
// deletion or moved key) is what the walk meets, as if it read row by row.
TEST_F(DaoTest, AWalkForwardMeetsEveryRowInOrderAndEveryChangeMadeAsItGoes)
{
    dao::Database db(path_, true, false);
    auto rs = db.OpenTable("KikakuName");
    for (int i = 0; i < 150; ++i) {  // stored out of key order
        rs.AddNew();
        // 37 and 150 share no factor, so the remainders for i from 0 to 149 are all different and
        // each id from 1 to 150 is stored once. The sequence begins 1, 38, 75, 112, 149, 36.
        rs.Set("KikakuNameID", (i * 37) % 150 + 1);
        rs.Update();
    }
    rs.SetIndex("MainKey");
    // The callback runs while the recordset stands on the row just noted and before the move to
    // the next, so whatever it writes is in place when that move is made.
    const auto walk = [&](const std::function<void(long)>& atEach) {
        std::vector<long> seen;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            seen.push_back(rs["KikakuNameID"].ToLong());
            atEach(seen.back());
        }
        return seen;
    };
    std::vector<long> all;
    for (long id = 1; id <= 150; ++id) all.push_back(id);
    EXPECT_EQ(walk([](long) {}), all);

    // A second recordset on the same database shares its connection but has a position of its own,
    // so its seeks do not disturb the walk.
    auto other = db.OpenTable("KikakuName");
    other.SetIndex("MainKey");
    const std::vector<long> seen = walk([&](long id) {
        if (id == 10) {
            other.Seek("=", {50});
            other.Delete();  // ahead of the walk: never met
            other.AddNew();
            other.Set("KikakuNameID", 200);  // past the end: met last
            other.Update();
        }
        // Record 120 is still ahead when its key becomes 0. It must vanish from its old place, and
        // at its new one, before 1, the walk has already passed.
        if (id == 100) {
            other.Seek("=", {120});
            other.Edit();
            other.Set("KikakuNameID", 0);  // moved behind the walk: not met again
            other.Update();
        }
    });
    // Ids 1 to 150 without 50 and 120 make 148, and the added 200 at the end makes 149.
    std::vector<long> expected;
    for (long id = 1; id <= 150; ++id)
        if (id != 50 && id != 120) expected.push_back(id);
    expected.push_back(200);
    EXPECT_EQ(seen, expected);

    // From a seek, and after a walk stopped short, the next rows in order.
    rs.Seek(">=", {140});
    for (long id : {140, 141, 142}) {
        EXPECT_EQ(rs["KikakuNameID"].ToLong(), id);
        rs.MoveNext();
    }
    rs.Seek("=", {7});
    rs.MoveNext();
    EXPECT_EQ(rs["KikakuNameID"].ToLong(), 8);
    // Turning round after a forward move must count from the current row, 8: two steps back give
    // 6, and the next step forward gives 7 again. Rows fetched ahead earlier must not shift either
    // result.
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(rs["KikakuNameID"].ToLong(), 6);
    rs.MoveNext();
    EXPECT_EQ(rs["KikakuNameID"].ToLong(), 7);
}

// The columns and indexes read are kept by the schema's own words: a file
// put in the place of another, with the same tables but an index dropped
// and a column added, is described as it is.
TEST_F(DaoTest, AFileInThePlaceOfAnotherIsDescribedByItsOwnSchema)
{
    {
        // This first open reads and keeps the schema of the original file, without which the later
        // open would have nothing outdated to confuse it with.
        dao::Database db(path_, false, true);
        EXPECT_EQ(db.Indexes("NetugenSystem").size(), 2u);
        EXPECT_EQ(db.OpenTable("KikakuName").FieldCount(), 2);
    }
    const std::string other = dir_ + "/other.mdb";
    fs::copy_file(path_, other);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &raw), SQLITE_OK);
    // The copy is altered with plain SQLite, so the layer gets no notice of the change through its
    // own calls.
    ASSERT_EQ(sqlite3_exec(raw,
                           "DROP INDEX \"NetugenSystem.Order\"; ALTER TABLE \"KikakuName\" ADD COLUMN \"Memo\" VARCHAR(10)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // The rename puts the altered file under the same path. Had the kept schema been found by path
    // alone, the checks below would still see 2 indexes and 2 fields.
    fs::rename(other, path_);
    dao::Database db(path_, false, true);
    EXPECT_EQ(db.Indexes("NetugenSystem").size(), 1u);
    auto names = db.OpenTable("KikakuName");
    EXPECT_EQ(names.FieldCount(), 3);
    EXPECT_EQ(names.Field(2).Name, "Memo");
}

TEST_F(DaoTest, ReadOnlyOpenRefusesWrites)
{
    dao::Database db(path_, true, true);
    auto rs = db.OpenTable("Buzai");
    // A read-only database refuses as early as AddNew, before any field is filled in.
    EXPECT_EQ(ErrorNumberOf([&] { rs.AddNew(); }), dao::errReadOnly);
    db.Close();
    // The recordset outlives the close of its database; using it then gives a defined error.
    EXPECT_EQ(ErrorNumberOf([&] { rs.MoveFirst(); }), dao::errObjectClosed);
}

TEST_F(DaoTest, OpenFailsOnMissingOrForeignFiles)
{
    dao::Database db;
    EXPECT_EQ(ErrorNumberOf([&] { db.Open(dir_ + "/none.mdb", true, true); }), dao::errFileNotFound);
    // The unnamed stream is destroyed at the end of the statement, so the text is written out
    // before the open reads it.
    std::ofstream(dir_ + "/text.mdb") << "not a database at all, just some text that is long enough";
    EXPECT_EQ(ErrorNumberOf([&] { db.Open(dir_ + "/text.mdb", true, true); }), dao::errNotDatabase);
    // The same open was just shown to raise, so only the wording is checked here.
    try {
        db.Open(dir_ + "/none.mdb", true, true);
    } catch (const dao::Error& e) {
        EXPECT_NE(std::string(e.what()).find("見つかりません"), std::string::npos);
    }
}

TEST_F(DaoTest, ChangesAreStoredWhenTheLastHandleCloses)
{
    {
        dao::Database db(path_, true, false);
        dao::Database again(path_, true, true);  // the same program may open it twice
        auto rs = db.OpenTable("TatemonoKouzou");
        rs.AddNew();
        rs.Set("TatemonoKouzouID", 1);
        rs.Set("TatemonoKouzouName", "ＲＣ造");
        rs.Update();
        db.Close();
        // The row is visible through the other handle as soon as it is written, although that
        // handle was opened before the row existed.
        auto seen = again.OpenTable("TatemonoKouzou");
        EXPECT_EQ(seen["TatemonoKouzouName"].ToString(), "ＲＣ造");
        // This is the last handle on the file in the process, and its close is what the plain
        // SQLite count below depends on.
        again.Close();
    }
    // Counting with a connection of SQLite's own shows that the row reached the file and not just
    // the layer's shared state.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM TatemonoKouzou", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
}

TEST_F(DaoTest, WorkspaceTransactionsNestAndCoverFilesClosedInside)
{
    // Each count opens the file anew and lets it go, so it sees what a later part of the program
    // would see.
    auto count = [&] {
        dao::Database db(path_, true, true);
        return db.OpenTable("TatemonoYouto").RecordCount();
    };
    auto add = [&](int id) {
        dao::Database db(path_, true, false);
        auto rs = db.OpenTable("TatemonoYouto");
        rs.AddNew();
        rs.Set("TatemonoYoutoID", id);
        rs.Update();
        db.Close();  // inside a transaction the file stays held
    };
    EXPECT_EQ(ErrorNumberOf([] { dao::CommitTrans(); }), dao::errNoTransaction);
    EXPECT_EQ(ErrorNumberOf([] { dao::Rollback(); }), dao::errNoTransaction);

    dao::BeginTrans();
    add(1);
    dao::BeginTrans();
    add(2);
    // Both rows are visible to a fresh open although nothing is committed and both adding
    // databases were closed.
    EXPECT_EQ(count(), 2);
    dao::Rollback();  // the inner level only
    EXPECT_EQ(count(), 1);
    // The file is still held by this process until the transaction ends.
    EXPECT_EQ(InChild([&] {
                  try {
                      dao::Database other(path_, true, true);
                      return 0;
                  } catch (const dao::Error& e) {
                      return e.Number() == dao::errFileInUse ? 1 : 2;
                  }
              }),
              1);
    // Ending the outer level also undoes row 1, whose database was closed long before; a close
    // inside a transaction is not final.
    dao::Rollback();
    EXPECT_EQ(dao::TransactionLevel(), 0);
    EXPECT_EQ(count(), 0);

    dao::BeginTrans();
    add(3);
    dao::CommitTrans();
    EXPECT_EQ(count(), 1);
}

TEST_F(DaoTest, ASaveThatThrowsAfterItsFirstWriteLeavesTheFileAsItWas)
{
    {
        dao::Database db(path_, true, false);
        auto rs = db.OpenTable("TatemonoYouto");
        rs.AddNew();
        rs.Set("TatemonoYoutoID", 1);
        rs.Update();
        db.Close();
    }
    const std::string before = ReadText(path_);
    auto save = [&](bool guarded) {
        // The guard is built only when asked for, and declared first it is destroyed last: the
        // throw closes the recordset and the database, and then the guard rolls back.
        std::optional<dao::Transaction> guard;
        if (guarded) guard.emplace();
        else dao::BeginTrans();
        dao::Database db(path_, true, false);
        auto rs = db.OpenTable("TatemonoYouto");
        rs.AddNew();
        rs.Set("TatemonoYoutoID", 2);
        rs.Update();
        throw std::runtime_error("the second write fails");
    };
    EXPECT_THROW(save(true), std::runtime_error);
    EXPECT_EQ(dao::TransactionLevel(), 0);
    EXPECT_EQ(ReadText(path_), before);

    // Without a guard the transaction is never ended: when the program ends
    // with it, the engine rolls it back rather than storing the first write.
    // std::exit, not the helper's _exit: the program's end runs as usual.
    EXPECT_EQ(InChild([&]() -> int {
                  try {
                      save(false);
                  } catch (const std::runtime_error&) {
                  }
                  // Code 0 means that the exception arrived and the transaction was still open at
                  // that point; 3 would mean it had already been ended. std::exit does not destroy
                  // local objects but does run static destructors and exit handlers.
                  std::exit(dao::TransactionLevel() == 1 ? 0 : 3);
              }),
              0);
    EXPECT_EQ(ReadText(path_), before);

    // A guard that commits stores both writes.
    {
        dao::Transaction guard;
        dao::Database db(path_, true, false);
        auto rs = db.OpenTable("TatemonoYouto");
        for (int id : {2, 3}) {
            rs.AddNew();
            rs.Set("TatemonoYoutoID", id);
            rs.Update();
        }
        // The database is closed before the commit, so the guard's Commit is what stores the rows;
        // with row 1 from the start the count is then 3.
        db.Close();
        guard.Commit();
    }
    dao::Database db(path_, true, true);
    EXPECT_EQ(db.OpenTable("TatemonoYouto").RecordCount(), 3);
}

TEST_F(DaoTest, ExclusiveOpenKeepsOtherProcessesOutUntilReleased)
{
    // The child's answer is 0 for opened, 1 for in use and 2 for another dao error.
    auto openInChild = [&](bool exclusive) {
        return InChild([&] {
            try {
                dao::Database db(path_, exclusive, true);
                db.Close();
                return 0;
            } catch (const dao::Error& e) {
                return e.Number() == dao::errFileInUse ? 1 : 2;
            }
        });
    };
    {
        dao::Database held(path_, true, true);
        EXPECT_EQ(openInChild(true), 1);
        EXPECT_EQ(openInChild(false), 1);
    }
    EXPECT_EQ(openInChild(true), 0);
    {
        // A shared hold admits further shared opens but no exclusive one, whereas the exclusive
        // hold above kept out both kinds.
        dao::Database shared(path_, false, true);
        EXPECT_EQ(openInChild(false), 0);
        EXPECT_EQ(openInChild(true), 1);
    }

    // The other way round: a child holds the file until told to let go.
    DatabaseHeldElsewhere other(path_, true, false);
    ASSERT_TRUE(other.Holding());
    // Stays empty if the open wrongly succeeds, which makes the search for the message below fail
    // as well.
    std::string text;
    try {
        dao::Database db(path_, true, true);
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.Number(), dao::errFileInUse);
        text = e.what();
    }
    EXPECT_NE(text.find("使用中"), std::string::npos) << text;
    other.Release();
    dao::Database db(path_, true, true);
    EXPECT_TRUE(db.IsOpen());
}

// A database closed here is free again at once, also while a copy of its
// lock's descriptor lives on elsewhere.
TEST_F(DaoTest, AClosedDatabaseIsFreeAtOnceWhileACopyOfItsLockLivesOn)
{
    // Declared outside the block so that the copies outlive the database, but filled inside it,
    // after the open, since the lock's descriptor has to exist before it can be copied.
    std::optional<DescriptorsHeldElsewhere> copies;
    {
        dao::Database held(path_, true, true);
        copies.emplace();
        ASSERT_TRUE(copies->Holding());
    }
    // 0 means that the open raised nothing. The close must therefore have ended the lock itself
    // and not left that to the last descriptor's closing.
    EXPECT_EQ(ErrorNumberOf([&] { dao::Database again(path_, true, true); }), 0);
}

// An exclusive open refused while another process shares the file keeps
// this process's shared hold: a third opener still cannot take it alone.
TEST_F(DaoTest, RefusedExclusiveOpenKeepsTheSharedHold)
{
    dao::Database shared(path_, false, true);
    DatabaseHeldElsewhere other(path_, false, true);
    ASSERT_TRUE(other.Holding());
    EXPECT_EQ(ErrorNumberOf([&] { dao::Database again(path_, true, true); }), dao::errFileInUse);
    // The other process has to let go first; otherwise its hold, and not the one kept here, could
    // be what refuses the third opener.
    other.Release();

    const int third = InChild([&] {
        try {
            dao::Database db(path_, true, true);
            return 0;
        } catch (const dao::Error& e) {
            return e.Number() == dao::errFileInUse ? 1 : 2;
        }
    });
    EXPECT_EQ(third, 1);
    EXPECT_TRUE(shared.IsOpen());
}

// A hold keeps other processes out of a file that need not exist yet, while
// this process's own opens share it, and lasts beyond them.
TEST_F(DaoTest, HoldWithoutOpeningIsCountedWithTheProcesssOwnOpens)
{
    auto openInChild = [&](const std::string& path) {
        return InChild([&] {
            try {
                dao::Database db(path, false, true);
                return 0;
            } catch (const dao::Error& e) {
                return e.Number() == dao::errFileInUse ? 1 : 2;
            }
        });
    };
    // Takes a hold without opening a database, so it can be tried on a path where no file exists
    // yet. An open there could fail for the missing file instead of the lock.
    auto holdInChild = [&](const std::string& path, bool exclusive) {
        return InChild([&] {
            try {
                dao::FileHold hold(path, exclusive);
                return 0;
            } catch (const dao::Error& e) {
                return e.Number() == dao::errFileInUse ? 1 : 2;
            }
        });
    };
    const std::string copy = dir_ + "/Vrk33.~db";
    dao::FileHold hold(copy, true);
    ASSERT_TRUE(hold.Held());
    EXPECT_EQ(holdInChild(copy, false), 1);
    // copy_file refuses a target that exists, so this step also shows that the hold did not create
    // the file it guards.
    std::filesystem::copy_file(path_, copy);
    {
        dao::Database own(copy, true, false);  // shares the hold
        EXPECT_EQ(openInChild(copy), 1);
    }
    EXPECT_EQ(openInChild(copy), 1);  // the hold outlives the open
    hold.Release();
    EXPECT_EQ(openInChild(copy), 0);

    // A shared hold lets other readers in but no exclusive opener; an own
    // exclusive open upgrades it.
    dao::FileHold shared(path_, false);
    // The child's own shared hold ends with the child, so it does not stand in the way of the
    // upgrade below.
    EXPECT_EQ(holdInChild(path_, false), 0);
    EXPECT_EQ(holdInChild(path_, true), 1);
    dao::Database own(path_, true, true);
    // A shared hold was granted a moment ago and is now refused, which shows that the own
    // exclusive open raised the hold for the whole process.
    EXPECT_EQ(holdInChild(path_, false), 1);
    EXPECT_EQ(ErrorNumberOf([&] { dao::FileHold("/nonexistent-folder/x.mdb", true); }), dao::errCannotOpen);
}

// What a failed store leaves: the rows a fresh open sees, and whether
// another process may have the file (the failed store let it go).
struct AfterFailure {
    std::vector<int> ids;
    bool released = false;
};

// Starts each failure test with row 1 already stored, so "the file as it was" can be told from a
// file that lost everything.
class DaoFailureTest : public DaoTest {
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        dao::Database db(path_, true, false);
        Add(db, 1);
        // The close stores row 1 before a test makes the disk fail.
        db.Close();
    }

    // The recordset is gone when this returns, but the change waits for the database's last close
    // or the end of the transaction, which is where the tests place their faults.
    static void Add(dao::Database& db, int id)
    {
        auto rs = db.OpenTable("TatemonoYouto");
        rs.AddNew();
        rs.Set("TatemonoYoutoID", id);
        rs.Update();
    }

    AfterFailure Look()
    {
        AfterFailure after;
        // The child must try first: the open below would itself hold the file and turn the child
        // away. An error in the child ends it with 99, which counts as not released.
        after.released = InChild([&] {
                             dao::Database other(path_, true, true);
                             return 0;
                         }) == 0;
        dao::Database db(path_, true, true);
        auto rs = db.OpenTable("TatemonoYouto");
        // Reading by key gives the ids in ascending order whatever order they were stored in, so
        // they can be compared with a plain list.
        rs.SetIndex("MainKey");
        for (; !rs.Eof(); rs.MoveNext())
            after.ids.push_back(int(rs["TatemonoYoutoID"].ToLong()));
        return after;
    }
};

// One way for the disk to fail: the text names it in a failing test's trace, the two numbers are
// FailingDisk's flags for the operation refused and the file it concerns.
struct DiskFault {
    const char* what;
    unsigned operation;
    unsigned kind;
};

// Follows the steps of a commit with a rollback journal: the old pages are written to the journal
// and synced, then the database is written and synced, and removing the journal completes it.
// Until that last step the journal can still restore the old content, so each of these faults must
// leave row 1 alone.
const DiskFault kCommitFaults[] = {
    {"the journal cannot be written", vrktest::FailingDisk::Write, vrktest::FailingDisk::Journal},
    {"the journal cannot be synced", vrktest::FailingDisk::Sync, vrktest::FailingDisk::Journal},
    {"the file cannot be written", vrktest::FailingDisk::Write, vrktest::FailingDisk::Database},
    {"the file cannot be synced", vrktest::FailingDisk::Sync, vrktest::FailingDisk::Database},
    {"the journal cannot be removed", vrktest::FailingDisk::Delete, vrktest::FailingDisk::Journal},
};

// The last Close stores the changes: when the disk refuses, Close says so,
// the file holds what it held before (never half of it) and is let go.
TEST_F(DaoFailureTest, ACloseThatCannotStoreRaisesAndLeavesTheFileAsItWas)
{
    for (const DiskFault& fault : kCommitFaults) {
        SCOPED_TRACE(fault.what);
        // Set up before the database is opened and, being declared first, destroyed after it, so
        // it is in place for the database's whole life.
        vrktest::FailingDisk disk;
        dao::Database db(path_, true, false);
        Add(db, 2);
        // The fault begins only after the row is added, so it strikes the store made by Close and
        // not the Add.
        disk.Fail(fault.operation, fault.kind);
        const int number = ErrorNumberOf([&] { db.Close(); });
        // The disk has to work again before Look, which opens the file and reads it.
        disk.Heal();
        // Without a refused operation the round would prove nothing about failure.
        EXPECT_GT(disk.Refused(), 0);
        EXPECT_EQ(number, dao::errEngine);
        // A close that fails still closes; the caller has no open handle left to retry with.
        EXPECT_FALSE(db.IsOpen());
        const AfterFailure after = Look();
        EXPECT_TRUE(after.released);
        EXPECT_EQ(after.ids, std::vector<int>{1});
    }
}

// A workspace commit stores the files closed inside it when it ends.
TEST_F(DaoFailureTest, AWorkspaceCommitThatCannotStoreRaisesEndsAndLeavesTheFileAsItWas)
{
    for (const DiskFault& fault : kCommitFaults) {
        SCOPED_TRACE(fault.what);
        vrktest::FailingDisk disk;
        dao::BeginTrans();
        {
            dao::Database db(path_, true, false);
            Add(db, 2);
            db.Close();
        }
        // Set after the block because the close inside the transaction stores nothing yet; the
        // write comes with CommitTrans.
        disk.Fail(fault.operation, fault.kind);
        const int number = ErrorNumberOf([] { dao::CommitTrans(); });
        disk.Heal();
        EXPECT_EQ(number, dao::errEngine);
        // A failed commit ends the transaction too, so the caller has nothing left to roll back.
        EXPECT_EQ(dao::TransactionLevel(), 0);
        const AfterFailure after = Look();
        EXPECT_TRUE(after.released);
        EXPECT_EQ(after.ids, std::vector<int>{1});
    }
    // The layer goes on working once the disk is well again.
    dao::BeginTrans();
    {
        dao::Database db(path_, true, false);
        Add(db, 3);
        db.Close();
    }
    dao::CommitTrans();
    // Row 2 is absent: what the failed commits could not store does not slip in with a later one
    // that succeeds.
    EXPECT_EQ(Look().ids, (std::vector<int>{1, 3}));
}

// A rollback that cannot read its journal back must not let the rolled-back
// rows be stored afterwards, whether the file had changes of its own before
// the transaction began (kept open across it) or not.
TEST_F(DaoFailureTest, ARollbackThatFailsNeverStoresWhatItWasToUndo)
{
    for (bool changedBefore : {false, true}) {
        SCOPED_TRACE(changedBefore ? "changed before the transaction" : "changed inside only");
        vrktest::FailingDisk disk;
        dao::Database outer;
        if (changedBefore) {
            outer.Open(path_, true, false);
            // Row 5 is written but not yet stored when the transaction begins, so the rollback has
            // to go back to a state that differs from the file on disk.
            Add(outer, 5);
        }
        dao::BeginTrans();
        {
            dao::Database db(path_, true, false);
            auto rs = db.OpenTable("TatemonoYouto");
            // Ids from 10 to 399 mark the transaction's rows, while rows from outside it, 1 and 5,
            // stay below 10. The later check needs just that limit.
            for (int id = 10; id < 400; ++id) {
                rs.AddNew();
                rs.Set("TatemonoYoutoID", id);
                rs.Set("TatemonoYoutoName", std::string(30, 'x'));
                rs.Update();
            }
            rs.Close();
            db.Close();
        }
        // The flags are combined, so reading the journal back, writing old pages and truncating
        // are all refused during the rollback.
        disk.Fail(vrktest::FailingDisk::Read | vrktest::FailingDisk::Write | vrktest::FailingDisk::Truncate);
        const int number = ErrorNumberOf([] { dao::Rollback(); });
        disk.Heal();
        EXPECT_GT(disk.Refused(), 0);
        EXPECT_EQ(number, dao::errEngine);
        EXPECT_EQ(dao::TransactionLevel(), 0);
        // The outer database may be unable to store after the failed rollback, so its error, if
        // one comes, is left unchecked; what the file holds afterwards decides.
        if (outer.IsOpen())
            ErrorNumberOf([&] { outer.Close(); });
        const AfterFailure after = Look();
        EXPECT_TRUE(after.released);
        // Losing row 5 is allowed here, but no row from 10 up may appear.
        for (int id : after.ids)
            EXPECT_LT(id, 10);
    }
}

TEST(DaoValue, TextAndNumbers)
{
    // Halves go to the even neighbour in both directions: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(Value(2.5).ToLong(), 2);
    EXPECT_EQ(Value(3.5).ToLong(), 4);
    EXPECT_EQ(Value(" 42 ").ToDouble(), 42);
    // Converting unsuitable text directly raises errTypeMismatch, while storing it in a number
    // field raises errConversion.
    EXPECT_EQ(ErrorNumberOf([] { Value("4x").ToDouble(); }), dao::errTypeMismatch);
    // Hexadecimal text is refused, although C's strtod would read it as 16.
    EXPECT_EQ(ErrorNumberOf([] { Value("0x10").ToDouble(); }), dao::errTypeMismatch);
    // The sum is not exactly 0.3 as a double; with 17 significant digits it would show as
    // 0.30000000000000004. The text therefore uses fewer digits.
    EXPECT_EQ(Value(0.1 + 0.2).ToString(), "0.3");
    EXPECT_EQ(Value(1e20).ToString(), "1E+20");
    EXPECT_EQ(Value(1234567.0).ToString(), "1234567");
    EXPECT_EQ(Value().ToString(), "");
}

}  // namespace

TEST_F(DaoTest, ForeignOpenWritesNothingNotEvenALeftOverJournal)
{
    // A file caught in the middle of a transaction: its journal is hot, and a
    // writable open would roll it back into the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // With a cache of one page SQLite cannot keep the changes in memory. It has to write changed
    // pages to the file before the commit, and the old ones to the journal ahead of them, so the
    // half-done state is on disk.
    sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN;", nullptr, nullptr, nullptr);
    for (int i = 0; i < 2000; ++i)
        sqlite3_exec(db, ("INSERT INTO Buzai (BuzaiIDL, BuzaiName) VALUES (" + std::to_string(i) + ", '" +
                          std::string(200, 'x') + "')").c_str(),
                     nullptr, nullptr, nullptr);
    const std::string foreign = dir_ + "/old.mdb";
    fs::copy_file(path_, foreign);
    // Without a journal on disk the copy would be an ordinary file and the test would show
    // nothing.
    ASSERT_TRUE(fs::exists(path_ + "-journal"));
    // SQLite finds a journal by the database's name plus "-journal", so the copy's journal has to
    // carry the copy's name. Both are copied while the transaction is still open.
    fs::copy_file(path_ + "-journal", foreign + "-journal");
    // The original is put back in order here, since it is opened again at the end of the test;
    // only the copy stays caught in mid-transaction.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    const std::string before = ReadText(foreign.c_str()), journal = ReadText((foreign + "-journal").c_str());
    try {
        dao::Database source;
        source.OpenForeign(foreign);
        EXPECT_TRUE(source.ReadOnly());
        dao::Recordset rs = source.OpenTable("Buzai");
        rs.MoveFirst();
    } catch (const dao::Error&) {
        // Refusing to read such a file is fine; changing it is not.
    }
    // The source was destroyed with the try block, so writes made on closing would show up here as
    // well.
    EXPECT_EQ(ReadText(foreign.c_str()), before);
    EXPECT_EQ(ReadText((foreign + "-journal").c_str()), journal);

    // A file this process has open for writing is not opened as foreign.
    dao::Database writable(path_, false, false);
    dao::Database source;
    // A file held by this very process is refused like one held by another, although ordinary
    // opens within the process may share it.
    EXPECT_EQ(ErrorNumberOf([&] { source.OpenForeign(path_); }), dao::errFileInUse);
}

// A disk that is full says which database file, and in which folder, could
// not be written, and the file holds what it held before.
TEST_F(DaoFailureTest, AFullDiskNamesTheFileAndItsFolder)
{
    vrktest::FailingDisk disk;
    dao::Database db(path_, true, false);
    Add(db, 2);
    disk.Fail(vrktest::FailingDisk::FullWrite);
    // Stays empty if Close raises nothing, so the searches below also fail when the full disk goes
    // unreported.
    std::string text;
    try {
        db.Close();
    } catch (const dao::Error& e) {
        text = e.what();
    }
    disk.Heal();
    EXPECT_NE(text.find("ディスクがいっぱいのため、データベースに書き込めません。"), std::string::npos) << text;
    EXPECT_NE(text.find("ファイル: " + path_), std::string::npos) << text;
    // The folder is shown with its closing slash, on its own besides the full path.
    EXPECT_NE(text.find("フォルダー: " + dir_ + "/"), std::string::npos) << text;
    EXPECT_EQ(Look().ids, std::vector<int>{1});
}
