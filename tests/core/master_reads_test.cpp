// What a run read of the master, kept as its commit keeps it, judged
// against the master as a keeper left it: a value changed names it, the
// same value written back or a row the run never read names nothing, a row
// added where the run's walk up a kind went names it, one beyond where the
// walk stopped (another kind) does not.
#include "core/MasterReads.h"
#include "core/modFileMaster.h"
#include "tests/core/project_fixture.h"

#include "platform/dao.h"
#include "platform/dao_reads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two kinds of three and two models, three regions.
const char* const kRows =
    "INSERT INTO Buzai (BuzaiIDL, BuzaiName) VALUES (100, '水冷チラー'), (200, '冷却塔');"
    "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1) VALUES"
    " (100, 1, '200', 10000), (100, 2, '300', 14000), (100, 3, '400', 18000), (200, 1, '50', 900), (200, 2, '80', 1200);"
    "INSERT INTO KisyouChiku (ChikuID, ChikuName, SekkeiOndoMinDB2) VALUES"
    " (1, '札幌', -10.2), (2, '仙台 %若林 区', -5.5), (3, '那覇', 8.4);";

class MasterReadsTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        MakeMaster(kRows);
        Build().Header("1111000");
    }

    // What a run reads as runs read: the chillers walked for the smallest
    // of 300 or more, its price taken; the region's winter minimum and
    // name; another region's minimum only judged. Its ledger is committed
    // as the ledger of each of `stages`.
    void Run(std::initializer_list<int> stages = {3})
    {
        std::unique_ptr<dao::ReadRecorder> recorder = std::make_unique<dao::ReadRecorder>(MasterFilePath());
        {
            dao::Database master = OpenMaster();
            dao::Recordset kinds = master.OpenTable("BuzaiKikaku");
            kinds.SetIndex("MainKey");
            kinds.Seek("=", {dao::Value(100)});
            int chosen = 0;
            for (; !kinds.NoMatch() && !kinds.Eof() && kinds.Get("BuzaiIDL").ToLong() == 100; kinds.MoveNext()) {
                const double capacity = std::stod(kinds.Get("Kikaku1").ToString());
                if (chosen == 0 && capacity >= 300) {
                    // Where the choice stopped: its place is what it took.
                    chosen = int(kinds.Get("KikakuID").ToLong());
                    dao::Confirm(kinds.Mark(), "KikakuID");
                }
            }
            kinds.Seek("=", {dao::Value(100), dao::Value(chosen)});
            price_ = kinds.Get("Tanka1").ToLong();
            dao::Recordset region = master.OpenTable("KisyouChiku");
            region.SetIndex("MainKey");
            region.Seek("=", {dao::Value(2)});
            region.Get("ChikuName");
            region.Get("SekkeiOndoMinDB2");
            {
                const dao::UnrecordedReads judging;
                region.Seek("=", {dao::Value(3)});
                region.Get("SekkeiOndoMinDB2");
            }
        }
        for (int stage : stages) WriteFile(WorkPath(MasterReadsFile(stage)), MasterReadsText(stage, recorder->Tables()));
    }

    std::vector<MasterReadChange> Changed()
    {
        dao::Database master = OpenMaster();
        return ChangedMasterReads(master, 7);
    }

    int64_t price_ = 0;
};

struct Edit {
    const char* name;
    const char* sql;
    // What is named: "" nothing, else the kind, table and key of each change.
    std::vector<std::string> named;
};

std::string Named(const MasterReadChange& c)
{
    static const char* const kinds[] = {"value", "gone", "added", "order"};
    std::string key;
    for (const dao::Value& v : c.Key) key += " " + v.ToString();
    return std::string(kinds[c.What]) + " " + c.Table + key + (c.Field.empty() ? "" : " " + c.Field);
}

TEST_F(MasterReadsTest, AValueTheResultsReadIsNamedAndNothingElse)
{
    const Edit edits[] = {
        {"nothing", "", {}},
        {"the winter minimum", "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -50 WHERE ChikuID = 2",
         {"value KisyouChiku 2 SekkeiOndoMinDB2"}},
        {"changed and changed back",
         "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -50 WHERE ChikuID = 2;"
         "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -5.5 WHERE ChikuID = 2",
         {}},
        {"another region", "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = 0 WHERE ChikuID IN (1, 3)", {}},
        {"the chosen model's price", "UPDATE BuzaiKikaku SET Tanka1 = 15000 WHERE BuzaiIDL = 100 AND KikakuID = 2",
         {"value BuzaiKikaku 100 2 Tanka1"}},
        {"another model's price", "UPDATE BuzaiKikaku SET Tanka1 = 1 WHERE BuzaiIDL = 100 AND KikakuID <> 2", {}},
        // A model the walk compared retyped, before or past the one the
        // choice took, is another model in the list it took: the one it
        // read is gone, another stands there.
        {"a figure the walk compared past the model taken",
         "UPDATE BuzaiKikaku SET Kikaku1 = '410' WHERE BuzaiIDL = 100 AND KikakuID = 3",
         {"gone BuzaiKikaku 100 ", "added BuzaiKikaku 100 3"}},
        {"a figure the walk compared", "UPDATE BuzaiKikaku SET Kikaku1 = '210' WHERE BuzaiIDL = 100 AND KikakuID = 1",
         {"gone BuzaiKikaku 100 ", "added BuzaiKikaku 100 1"}},
        {"a model added among those the walk compared, the kind renumbered",
         "UPDATE BuzaiKikaku SET KikakuID = -(KikakuID + 1) WHERE BuzaiIDL = 100 AND KikakuID >= 2;"
         "UPDATE BuzaiKikaku SET KikakuID = -KikakuID WHERE KikakuID < 0;"
         "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1) VALUES (100, 2, '250', 12000)",
         {"added BuzaiKikaku 100 2"}},
        {"a model added to another kind",
         "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1) VALUES (200, 3, '120', 1500)", {}},
        {"a kind added after the kind walked",
         "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1) VALUES (150, 1, '10', 100)", {}},
        {"a model read taken away", "DELETE FROM BuzaiKikaku WHERE BuzaiIDL = 100 AND KikakuID = 1",
         {"gone BuzaiKikaku 100 "}},  // named by its figures: its place is no model's
        {"the kind rewritten in another order",
         "CREATE TEMP TABLE k AS SELECT * FROM BuzaiKikaku; DELETE FROM BuzaiKikaku;"
         "INSERT INTO BuzaiKikaku SELECT * FROM k ORDER BY BuzaiIDL DESC, KikakuID DESC",
         {}},
        {"the region's name the run read", "UPDATE KisyouChiku SET ChikuName = '仙台' WHERE ChikuID = 2",
         {"value KisyouChiku 2 ChikuName"}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        std::filesystem::remove(MasterPath());
        MakeMaster(kRows);
        Run();
        EXPECT_EQ(price_, 14000);
        if (*e.sql) Sql(e.sql);
        std::vector<std::string> named;
        for (const MasterReadChange& c : Changed()) named.push_back(Named(c));
        EXPECT_EQ(named, e.named);
    }
}

// A choice that compares a kind's whole list (fewest units on both ratings)
// marks where the list ended: a model added after the last names the run,
// unless a model compared has at least its figure, which no choice would
// take over it. An earlier build's record, without the mark, names none.
TEST_F(MasterReadsTest, AModelAddedAfterAListComparedWholeIsNamedWhereAChoiceCouldTakeIt)
{
    struct Case {
        const char* name;
        bool marked;  // the record marks the list's end
        const char* sql;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"a larger model after the last", true,
         "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1) VALUES (100, 4, '500', 22000)",
         {"added BuzaiKikaku 100 4"}},
        {"a smaller model after the last", true,
         "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1) VALUES (100, 4, '350', 16000)", {}},
        {"a model after another kind's last", true,
         "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1) VALUES (200, 3, '120', 1500)", {}},
        {"an earlier build's record", false,
         "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1) VALUES (100, 4, '500', 22000)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(MasterPath());
        MakeMaster(kRows);
        Build().Header("1111100");
        {
            // The capacity run's choice: every chiller compared, the second taken.
            dao::ReadRecorder recorder(MasterFilePath());
            {
                dao::Database master = OpenMaster();
                dao::Recordset models = master.OpenTable("BuzaiKikaku");
                models.SetIndex("MainKey");
                dao::RowMark last;
                for (int place = 1; place <= 3; ++place) {
                    models.Seek("=", {dao::Value(100), dao::Value(place)});
                    dao::Confirm(models.Mark(), "Kikaku1");
                    if (place == 2) dao::Confirm(models.Mark(), "KikakuID");
                    last = models.Mark();
                }
                if (c.marked) dao::ConfirmListEnd(last);
            }
            WriteFile(WorkPath(MasterReadsFile(4)), MasterReadsText(4, recorder.Tables()));
        }
        EXPECT_EQ(ReadFile(WorkPath(MasterReadsFile(4))).find(" TListed") != std::string::npos, c.marked) << "the end marked";
        Sql(c.sql);
        std::vector<std::string> named;
        for (const MasterReadChange& change : Changed()) named.push_back(Named(change));
        EXPECT_EQ(named, c.named);
    }
}

TEST_F(MasterReadsTest, ANamedValueCarriesThenAndNowAndTheEarliestRunThatReadIt)
{
    // The estimate read the region's minimum too; the heat loads read it first.
    Run({3, 5});
    Sql("UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -50 WHERE ChikuID = 2");
    const std::vector<MasterReadChange> changes = Changed();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Stage, 3);
    EXPECT_EQ(changes[0].Then.ToDouble(), -5.5);
    EXPECT_EQ(changes[0].Now.ToDouble(), -50);
    // A run of the capacities judges the heat loads', not its own, ledger.
    dao::Database master = OpenMaster();
    EXPECT_EQ(ChangedMasterReads(master, 4).size(), 1u);
    EXPECT_TRUE(ChangedMasterReads(master, 3).empty());
}

TEST_F(MasterReadsTest, ALedgerNotWholeOrOfResultsNotStandingNamesNothing)
{
    Run();
    Sql("UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -50 WHERE ChikuID = 2");
    ASSERT_EQ(Changed().size(), 1u);
    const std::string whole = ReadFile(WorkPath(MasterReadsFile(3)));
    for (const std::size_t cut : {whole.size() - 3, whole.size() / 2, std::size_t(5)}) {
        WriteFile(WorkPath(MasterReadsFile(3)), whole.substr(0, cut));
        EXPECT_TRUE(Changed().empty()) << cut;
    }
    WriteFile(WorkPath(MasterReadsFile(3)), whole);
    // The heat loads undone (a design change): their results are not done, not stale.
    Build().Stages("1110000");
    EXPECT_TRUE(Changed().empty());
}

// The same ledgers judged again against the same master are not judged
// afresh; any change to the master's file since (a value written, written
// back, a copy put in its place) or to a ledger is judged again.
TEST_F(MasterReadsTest, AJudgementAskedAgainFollowsEveryChangeSinceTheLast)
{
    Run();
    EXPECT_TRUE(Changed().empty());
    EXPECT_TRUE(Changed().empty());
    Sql("UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -50 WHERE ChikuID = 2");
    EXPECT_EQ(Changed().size(), 1u);
    Sql("UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -5.5 WHERE ChikuID = 2");
    EXPECT_TRUE(Changed().empty());
    // A copy with another price put in the master's place.
    const std::string copy = MasterPath() + ".copy";
    std::filesystem::copy_file(MasterPath(), copy);
    std::filesystem::copy_file(MasterPath(), MasterPath() + ".kept");
    {
        std::filesystem::rename(MasterPath(), MasterPath() + ".old");
        std::filesystem::rename(copy, MasterPath());
        Sql("UPDATE BuzaiKikaku SET Tanka1 = 15000 WHERE BuzaiIDL = 100 AND KikakuID = 2");
    }
    EXPECT_EQ(Changed().size(), 1u);
    std::filesystem::rename(MasterPath() + ".kept", MasterPath());
    EXPECT_TRUE(Changed().empty());
    // The run made again on the changed master: its ledger holds the new value.
    Sql("UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -50 WHERE ChikuID = 2");
    EXPECT_EQ(Changed().size(), 1u);
    Run();
    EXPECT_TRUE(Changed().empty());
}

}  // namespace
