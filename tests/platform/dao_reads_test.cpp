// What a recorder keeps of a run's reads of one database file: the fields
// taken with their rows' keys and values, and the moves whose outcome was
// used; rows read whole count as they are taken, and so does the walk that
// found them where it is a walk a run chooses from.
#include "platform/dao.h"
#include "platform/dao_reads.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

class DaoReadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vrk_dao_reads_XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = dir_ + "/Vrk33.mdb";
        other_ = dir_ + "/other.mdb";
        for (const std::string& path : {path_, other_}) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            std::ifstream in(VRK_SOURCE_DIR "/data/master/schema.sql");
            const std::string sql = "BEGIN;" + std::string(std::istreambuf_iterator<char>(in), {}) +
                                    ";INSERT INTO KisyouChiku (ChikuID, ChikuName, Ido) VALUES (1, 'A', 43.1), (2, 'B', 38.3);"
                                    "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1) VALUES"
                                    " (7, 1, '10', 100), (7, 2, '20', 200), (8, 1, '5', 50);COMMIT;";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string dir_, path_, other_;
};

const dao::ObservedRow* RowOf(const dao::ReadRecorder& r, const std::string& table, int64_t key)
{
    const auto t = r.Tables().find(table);
    if (t == r.Tables().end()) return nullptr;
    for (const auto& [rowid, row] : t->second.Rows)
        if (row.Key.front().ToLong() == key) return &row;
    return nullptr;
}

// The names of the fields of `row` read.
std::string ReadFields(const dao::ReadRecorder& r, const std::string& table, const dao::ObservedRow* row)
{
    std::string names;
    if (!row) return "(none)";
    const auto& fields = r.Tables().at(table).Fields;
    for (std::size_t i = 0; i < row->Read.size(); ++i)
        if (row->Read[i]) names += (names.empty() ? "" : " ") + fields[i].Name;
    return names;
}

TEST_F(DaoReadsTest, KeepsTheFieldsAndMovesARunTakesOfItsFile)
{
    dao::ReadRecorder recorder(path_);
    {
        dao::Database db(path_, false, true);
        dao::Recordset rs = db.OpenTable("KisyouChiku");  // opens on row 1: a move nobody used
        rs.SetIndex("MainKey");
        rs.Seek("=", {dao::Value(2)});
        EXPECT_EQ(rs.Get("Ido").ToDouble(), 38.3);
        rs.Get("ChikuID");  // the key tells nothing a move does not
        rs.Seek("=", {dao::Value(9)});
        EXPECT_TRUE(rs.NoMatch());
        {
            const dao::UnrecordedReads judging;
            rs.Seek("=", {dao::Value(1)});
            rs.Get("ChikuName");
        }
        dao::Database other(other_, false, true);
        dao::Recordset elsewhere = other.OpenTable("KisyouChiku");
        elsewhere.Get("ChikuName");
    }
    ASSERT_EQ(recorder.Tables().size(), 1u);
    const dao::ObservedTable& t = recorder.Tables().at("KisyouChiku");
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_EQ(ReadFields(recorder, "KisyouChiku", RowOf(recorder, "KisyouChiku", 2)), "Ido");
    EXPECT_EQ(RowOf(recorder, "KisyouChiku", 2)->Values[2].ToDouble(), 38.3);
    // The two seeks whose outcome was used: the row found, and none.
    ASSERT_EQ(t.Moves.size(), 2u);
    int found = 0;
    for (const auto& [key, m] : t.Moves) {
        EXPECT_EQ(m.Move, dao::ObservedMove::Seek);
        EXPECT_EQ(m.Index, "MainKey");
        if (m.Found) {
            ++found;
            EXPECT_EQ(m.Reached.front().ToLong(), 2);
        }
    }
    EXPECT_EQ(found, 1);
}

TEST_F(DaoReadsTest, TheLatestRecorderKeepsAndOneEndedKeepsNothingMore)
{
    dao::Database db(path_, false, true);
    dao::Recordset rs = db.OpenTable("KisyouChiku");
    dao::ReadRecorder outer(path_);
    {
        dao::ReadRecorder inner(path_);
        rs.Get("Ido");
        EXPECT_EQ(inner.Tables().size(), 1u);
        EXPECT_TRUE(outer.Tables().empty());
    }
    rs.Get("ChikuName");
    EXPECT_EQ(ReadFields(outer, "KisyouChiku", RowOf(outer, "KisyouChiku", 1)), "ChikuName");
}

TEST_F(DaoReadsTest, RowsReadWholeCountAsTheRunTakesThem)
{
    for (const auto walk : {dao::ProvisionalReads::Walk::WithRows, dao::ProvisionalReads::Walk::Never}) {
        SCOPED_TRACE(walk == dao::ProvisionalReads::Walk::WithRows ? "a walk chosen from" : "a walk filling slots");
        dao::ReadRecorder recorder(path_);
        dao::Database db(path_, false, true);
        std::vector<dao::RowMark> marks;
        {
            const dao::ProvisionalReads whole(walk);
            dao::Recordset rs = db.OpenTable("BuzaiKikaku");
            rs.SetIndex("MainKey");
            rs.Seek("=", {dao::Value(7)});
            for (; !rs.NoMatch() && !rs.Eof() && rs.Get("BuzaiIDL").ToLong() == 7; rs.MoveNext()) {
                rs.Get("Kikaku1");
                rs.Get("Tanka1");
                marks.push_back(rs.Mark());
                // Taken while the whole is read: the reader judging its rows among themselves.
                dao::Confirm(marks.back(), "Kikaku1");
            }
        }
        ASSERT_EQ(marks.size(), 2u);
        const dao::ObservedTable& t = recorder.Tables().at("BuzaiKikaku");
        EXPECT_TRUE(t.Moves.empty());
        for (const auto& [rowid, row] : t.Rows) EXPECT_EQ(ReadFields(recorder, "BuzaiKikaku", &row), "");
        // The second model's price taken: that field, and the walk where it counts.
        dao::Confirm(marks[1], "Tanka1");
        std::size_t read = 0;
        for (const auto& [rowid, row] : t.Rows) {
            const std::string fields = ReadFields(recorder, "BuzaiKikaku", &row);
            if (fields.empty()) continue;
            ++read;
            EXPECT_EQ(row.Key[1].ToLong(), 2);
            EXPECT_EQ(fields, "Tanka1");
        }
        EXPECT_EQ(read, 1u);
        // Seek, the move to model 2 and the move past it to kind 8.
        EXPECT_EQ(t.Moves.size(), walk == dao::ProvisionalReads::Walk::WithRows ? 3u : 0u);
    }
    // A mark of a recorder that has ended confirms nothing in the next.
    dao::RowMark stale;
    {
        dao::ReadRecorder first(path_);
        dao::Database db(path_, false, true);
        dao::Recordset rs = db.OpenTable("BuzaiKikaku");
        stale = rs.Mark();
    }
    dao::ReadRecorder next(path_);
    dao::Confirm(stale, "Tanka1");
    EXPECT_TRUE(next.Tables().empty());
}

TEST(DaoValueOrder, AsTheFilesIndexesOrderThem)
{
    EXPECT_LT(dao::CompareValues(dao::Value(), dao::Value(-5)), 0);
    EXPECT_EQ(dao::CompareValues(dao::Value(3), dao::Value(3.0)), 0);
    EXPECT_LT(dao::CompareValues(dao::Value(2.5), dao::Value(3)), 0);
    EXPECT_LT(dao::CompareValues(dao::Value(99999), dao::Value("0")), 0);
    EXPECT_LT(dao::CompareValues(dao::Value("010100"), dao::Value("0102")), 0);
    EXPECT_GT(dao::CompareValues(dao::Value("ab"), dao::Value("a")), 0);
}

}  // namespace
