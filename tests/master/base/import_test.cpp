// The import of table groups from an older master into the working copy.
#include "master/base/MasterImport.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using vrkm::ImportGroups;
using vrkm::MasterImportModel;

namespace {

const std::string kImportDir = std::string(VRK_SOURCE_DIR) + "/tests/master/base/import/";
const char* const kUnsupported = "指定したファイルには対応していません。";
const char* const kSameFile = "指定したファイルは、取込先ファイルと同じです。";
const char* const kDone = "データの取り込みが終了しました。";
const char* const kFailed = "データを正しく取り込めませんでした。";

// Runs a script of one or more statements, and creates the file if there is none. ASSERT_EQ only
// leaves this function, so after a failed open the calling test still goes on, marked as failed.
void Sql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every row of a table as text, in a fixed order; "missing" without the table.
std::string Dump(const std::string& path, const std::string& table)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string text;
    sqlite3_stmt* stmt = nullptr;
    // Any failure to prepare is reported as "missing". Sorting by columns 1, 2 and 3 is such a
    // failure in a table with fewer than three columns, so the helper is for tables with at least
    // three.
    if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY 1, 2, 3").c_str(), -1, &stmt,
                           nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "missing";
    }
    // The query leaves rows that agree in the first three columns in no fixed order, so the
    // finished texts are sorted again. A multiset keeps equal rows apart; a set would hide a
    // doubled row.
    std::multiset<std::string> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* v = sqlite3_column_text(stmt, c);
            // sqlite3_column_text gives a null pointer for an SQL NULL, which is written out as
            // NULL. The column name goes in front of each value, so a dump also differs when a
            // column is renamed, and a test can search for text like Ido=12.34;
            row += std::string(sqlite3_column_name(stmt, c)) + "=" + (v ? reinterpret_cast<const char*>(v) : "NULL") + ";";
        }
        rows.insert(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    for (const auto& r : rows)
        text += r + "\n";
    return text;
}

std::vector<std::string> Tables(const std::string& path)
{
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
}

std::map<std::string, std::string> DumpAll(const std::string& path)
{
    std::map<std::string, std::string> all;
    for (const auto& t : Tables(path))
        all[t] = Dump(path, t);
    return all;
}

// Tests name a group by its key and not by position, because ID7 does not exist: ID6 is at index 5
// and ID8 at 6. An unknown key fails the test and then gives 0, a valid index, so the run can
// continue.
size_t GroupIndex(const std::string& key)
{
    for (size_t g = 0; g < ImportGroups().size(); ++g)
        if (key == ImportGroups()[g].key)
            return g;
    ADD_FAILURE() << key;
    return 0;
}

// Each test gets a folder of its own in which the working copy starts equal to the master. Answers
// are queued in prompts before the call that asks; the expected text may be part of the prompt, as
// with kSameFile, which is shown below the path of the file.
class MasterImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(folder.Master(), folder.Copy());
    }
    std::string Old300() { return folder.MakeMaster("old300.mdb", {kImportDir + "rows.sql", kImportDir + "v300.sql"}); }
    std::string Old320() { return folder.MakeMaster("old320.mdb", {kImportDir + "rows.sql", kImportDir + "v320.sql"}); }

    MasterFolder folder;
    ScriptedPrompts prompts;
};

}  // namespace

TEST(MasterImportGroups, NineGroupsAndTheTablesOfARun)
{
    ASSERT_EQ(ImportGroups().size(), 9u);
    std::string keys;
    for (const auto& g : ImportGroups())
        keys += std::string(g.key) + " ";
    EXPECT_EQ(keys, "ID1 ID2 ID3 ID4 ID5 ID6 ID8 ID9 ID10 ");

    struct Case {
        const char* version;
        bool accepted;
    };
    // 3.00 and 3.20.0001 are accepted as beginnings, so 3.00x and 3.20.00012 pass. 3.30.0001 has
    // to match in full, and 3.30.00012 does not. A leading blank spoils the match as well.
    for (const Case& c : {Case{"3.00", true}, Case{"3.00.0005", true}, Case{"3.00x", true}, Case{"3.20.0001", true},
                          Case{"3.20.00012", true}, Case{"3.20.0002", false}, Case{"3.30.0001", true}, Case{"3.30.00012", false},
                          Case{"3.0", false}, Case{"", false}, Case{" 3.00", false}})
        EXPECT_EQ(vrkm::IsImportableVersion(c.version), c.accepted) << c.version;

    for (size_t g = 0; g < 9; ++g) {
        const std::string key = ImportGroups()[g].key;
        EXPECT_EQ(vrkm::GroupOfferedBy("3.00.0005", g), key != "ID2" && key != "ID9") << key;
        EXPECT_TRUE(vrkm::GroupOfferedBy("3.20.0001", g)) << key;
    }

    // ID6 is ticked before ID1, but the list comes out in the order of the groups: the two tables
    // of ID1, then the five of ID6.
    std::vector<bool> ticked(9, false);
    ticked[GroupIndex("ID6")] = true;
    ticked[GroupIndex("ID1")] = true;
    for (const char* version : {"3.00.0005", "3.20.0001"}) {
        const auto list = vrkm::BuildImportTableList(ticked, version);
        std::string names;
        for (const auto& item : list) {
            // An entry with a callback is written as name, star and parameter, for example
            // BuzaiBunruiRendouShizai*1. Without a callback the parameter has to be 0.
            names += item.TableName + (item.CallBackName.empty() ? "" : "*" + std::to_string(item.CallBackParam)) + " ";
            if (item.CallBackName.empty()) {
                EXPECT_EQ(item.CallBackParam, 0);
            }
        }
        // Character 2 is the first digit after the point: 0 in 3.00.0005 and 2 in 3.20.0001. Only
        // the 3.00 list expects the callback, on the one table whose Value1 has to become Value.
        EXPECT_EQ(names, std::string("KisyouChiku KisyouChikuMeisai Buzai BuzaiBunrui BuzaiKikaku BuzaiShiyou ") +
                             (version[2] == '0' ? "BuzaiBunruiRendouShizai*1 " : "BuzaiBunruiRendouShizai "))
            << version;
    }
}

TEST_F(MasterImport, RefusedSourcesChangeNothing)
{
    const std::string accepted = Old320();
    const std::string dir = folder.Dir();
    // Starts from an ordinary master and changes only what the script names, so the refusal can be
    // put down to that change.
    auto make = [&](const std::string& name, const std::string& script) {
        const std::string path = folder.MakeMaster(name, {});
        Sql(path, script);
        return path;
    };
    auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = dir + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    std::filesystem::create_symlink(folder.Copy(), dir + "link.mdb");
    char cwd[4096];
    // The ./ case needs the master's folder as the current directory. The old one is noted first
    // and set again once the cases are done.
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    ASSERT_EQ(chdir(dir.c_str()), 0);

    struct Case {
        std::string what;
        std::string path;
        std::string message;
        std::string version;  // ImportFileVersion after the refusal
    };
    // SetImportFile has to see through other spellings of the same file: a relative path, a path
    // with .. and a symbolic link. The Jet header contains null bytes, so its length is given: 4
    // bytes, 15 characters of text and 1 null make 20.
    const Case cases[] = {
        {"another version", make("v310.mdb", "UPDATE Information SET Version = '3.10.0002'"), kUnsupported, "3.10.0002"},
        {"Null version", make("null.mdb", "UPDATE Information SET Version = NULL"), kUnsupported, ""},
        {"empty Information", make("empty.mdb", "DELETE FROM Information"), kUnsupported, ""},
        {"no identity table", make("none.mdb", "DROP TABLE Information"), "'Version'", ""},
        {"text file", write("notes.mdb", "3.00.0005 is not a database\n"), kUnsupported, ""},
        {"Jet file", write("jet.mdb", std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(2000, '\0')), kUnsupported, ""},
        {"empty file", write("zero.mdb", ""), kUnsupported, ""},
        {"the master", folder.Master(), kSameFile, ""},
        {"the working copy", folder.Copy(), kSameFile, ""},
        {"the master by ./", "./Vrk33.mdb", kSameFile, ""},
        {"the copy by another path", dir + "app/../Vrk33.~db", kSameFile, ""},
        {"a link to the copy", dir + "link.mdb", kSameFile, ""},
    };
    MasterImportModel model(dir);
    // An accepted source and a tick come first, so that each refusal has a state it could spoil.
    ASSERT_TRUE(model.SetImportFile(accepted));
    model.SetTicked(GroupIndex("ID2"), true);
    const auto copyBefore = MasterFolder::Bytes(folder.Copy());
    const auto masterBefore = MasterFolder::Bytes(folder.Master());
    for (const Case& c : cases) {
        prompts.AnswerMsgBox(c.message, vb::vbOK);
        EXPECT_FALSE(model.SetImportFile(c.path)) << c.what;
        prompts.Verify();
        // The version is that of the refused file, 3.10.0002 in the first case and empty in the
        // others, while the file name, label and tick stay with the accepted source.
        EXPECT_EQ(model.ImportFileVersion(), c.version) << c.what;
        EXPECT_EQ(model.ImportFileName(), accepted) << c.what;
        EXPECT_EQ(model.VersionLabel(), "ファイルバージョン: 3.20.0001") << c.what;
        EXPECT_TRUE(model.Ticked(GroupIndex("ID2"))) << c.what;
        EXPECT_TRUE(model.ImportEnabled()) << c.what;
    }
    const int expectedIcons[] = {vb::vbCritical, vb::vbExclamation};
    EXPECT_EQ(prompts.ShownPrompts().back().style, expectedIcons[1]);
    EXPECT_EQ(prompts.ShownPrompts().front().style, expectedIcons[0]);
    // The prompt shows the path as it was given, that of the link and not of its target.
    EXPECT_EQ(prompts.ShownPrompts().back().prompt, dir + "link.mdb\r\n\r\n" + kSameFile);
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(MasterFolder::Bytes(folder.Copy()), copyBefore);
    EXPECT_EQ(MasterFolder::Bytes(folder.Master()), masterBefore);
}

TEST_F(MasterImport, OlderSourceDimsItsMissingGroupsAndANewSourceClearsTicks)
{
    MasterImportModel model(folder.Dir());
    EXPECT_EQ(model.VersionLabel(), "");
    EXPECT_FALSE(model.ImportEnabled());
    for (size_t g = 0; g < 9; ++g) EXPECT_FALSE(model.Available(g));

    ASSERT_TRUE(model.SetImportFile(Old320()));
    for (size_t g = 0; g < 9; ++g) {
        EXPECT_TRUE(model.Available(g));
        model.SetTicked(g, true);
    }
    EXPECT_TRUE(model.ImportEnabled());

    const std::string old300 = Old300();
    // Changing the source drops all ticks, and with none left the import is disabled, although
    // seven groups are on offer.
    ASSERT_TRUE(model.SetImportFile(old300));
    EXPECT_EQ(model.ImportFileVersion(), "3.00.0005");
    EXPECT_EQ(model.VersionLabel(), "ファイルバージョン: 3.00.0005");
    EXPECT_EQ(model.ImportFileName(), old300);
    EXPECT_FALSE(model.ImportEnabled());
    for (size_t g = 0; g < 9; ++g) {
        const std::string key = ImportGroups()[g].key;
        EXPECT_FALSE(model.Ticked(g)) << key;
        EXPECT_EQ(model.Available(g), key != "ID2" && key != "ID9") << key;
        // SetTicked has no effect on a group the source does not offer, so ID2 and ID9 stay
        // unticked.
        model.SetTicked(g, true);
        EXPECT_EQ(model.Ticked(g), model.Available(g)) << key;
    }
}

TEST_F(MasterImport, AllGroupsOf320MakeTheirTablesEqualAndLeaveTheRest)
{
    const std::string source = Old320();
    const auto sourceBytes = MasterFolder::Bytes(source);
    const auto before = DumpAll(folder.Copy());
    MasterImportModel model(folder.Dir());
    ASSERT_TRUE(model.SetImportFile(source));
    for (size_t g = 0; g < 9; ++g) model.SetTicked(g, true);
    std::vector<int> progress;
    vrkm::ImportHooks hooks;
    // Called once for each table; the nine groups together have 25 entries. The last call reports
    // 25 of 25.
    hooks.progress = [&](int done, int total) {
        EXPECT_EQ(total, 25);
        progress.push_back(done);
    };
    prompts.AnswerMsgBox(kDone, vb::vbOK);
    EXPECT_TRUE(model.ImportData(hooks));
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbInformation);
    EXPECT_EQ(progress.size(), 25u);
    EXPECT_EQ(progress.back(), 25);

    std::set<std::string> imported;
    for (const auto& g : ImportGroups())
        for (const char* t : g.tables) imported.insert(t);
    const auto after = DumpAll(folder.Copy());
    for (const auto& [table, rows] : after) {
        if (imported.count(table))
            EXPECT_EQ(rows, Dump(source, table)) << table;
        else
            EXPECT_EQ(rows, before.at(table)) << table;
    }
    // The imports really brought something, the source's empty table too.
    EXPECT_NE(after.at("KisyouChikuMeisai"), before.at("KisyouChikuMeisai"));
    EXPECT_NE(after.at("Hekitai"), before.at("Hekitai"));
    // An empty source table empties its counterpart in the copy. The dump is then an empty text,
    // not the word missing.
    EXPECT_EQ(after.at("BuzaiShiyou"), "");
    EXPECT_EQ(MasterFolder::Bytes(source), sourceBytes);
    EXPECT_FALSE(folder.Exists(source + "-journal"));
    EXPECT_EQ(dao::TransactionLevel(), 0);
}

// A copy kept under a dated name after a crash is of the current version: its
// edits come back by the import, group by group.
TEST_F(MasterImport, ADatedCopyKeptAfterACrashBringsItsEditsBack)
{
    const std::string kept = folder.Dir() + "Vrk33.20261213-101500.~db";
    std::filesystem::copy_file(folder.Master(), kept);
    // One value changes in a table of ID1 and all values in a table of ID9, the two groups ticked
    // below.
    Sql(kept, "UPDATE KisyouChiku SET Ido = 12.34 WHERE ChikuID = (SELECT MIN(ChikuID) FROM KisyouChiku);"
              "UPDATE CalcKeisuu SET Value = Value + 1;");
    const auto before = DumpAll(folder.Copy());
    MasterImportModel model(folder.Dir());
    ASSERT_TRUE(model.SetImportFile(kept));
    EXPECT_EQ(model.VersionLabel(), "ファイルバージョン: 3.30.0001");
    for (size_t g = 0; g < 9; ++g) EXPECT_TRUE(model.Available(g)) << g;
    model.SetTicked(GroupIndex("ID1"), true);
    model.SetTicked(GroupIndex("ID9"), true);
    prompts.AnswerMsgBox(kDone, vb::vbOK);
    ASSERT_TRUE(model.ImportData());
    const auto after = DumpAll(folder.Copy());
    for (const auto& [table, rows] : after) {
        const bool imported = table == "KisyouChiku" || table == "KisyouChikuMeisai" || table == "CalcKeisuu" ||
                              table == "TaikitoukarituKeisuu";
        EXPECT_EQ(rows, imported ? Dump(kept, table) : before.at(table)) << table;
    }
    EXPECT_NE(after.at("KisyouChiku").find("Ido=12.34;"), std::string::npos);
    EXPECT_NE(after.at("CalcKeisuu"), before.at("CalcKeisuu"));
}

TEST_F(MasterImport, MaterialsOf300TakeValueFromValue1)
{
    MasterImportModel model(folder.Dir());
    const std::string old300 = Old300();
    ASSERT_TRUE(model.SetImportFile(old300));
    model.SetTicked(GroupIndex("ID6"), true);
    prompts.AnswerMsgBox(kDone, vb::vbOK);
    ASSERT_TRUE(model.ImportData());
    // Every link of the old master, its Value1 as Value.
    std::string expected = Dump(old300, "BuzaiBunruiRendouShizai");
    // Value is five letters long, so erasing one character at at + 5 takes the 1 out of Value1=.
    // The search needs no step forward, since the text it stands on no longer matches.
    for (size_t at = 0; (at = expected.find("Value1=", at)) != std::string::npos;) expected.erase(at + 5, 1);
    const std::string links = Dump(folder.Copy(), "BuzaiBunruiRendouShizai");
    EXPECT_EQ(links, expected);
    EXPECT_NE(links.find("BunruiCode=9001;KikakuID=1;RendouBunruiCode=0000;Value=2.5;\n"
                         "BunruiCode=9001;KikakuID=1;RendouBunruiCode=9001;Value=0.75;\n"),
              std::string::npos);
    EXPECT_EQ(Dump(folder.Copy(), "BuzaiKikaku").find("28kW") != std::string::npos, true);
}

TEST_F(MasterImport, AFaultInTheFourthTable)
{
    const std::string source = Old320();
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "Retry" : "Cancel");
        std::filesystem::copy_file(folder.Master(), folder.Copy(), std::filesystem::copy_options::overwrite_existing);
        const auto before = DumpAll(folder.Copy());
        MasterImportModel model(folder.Dir());
        ASSERT_TRUE(model.SetImportFile(source));
        model.SetTicked(GroupIndex("ID1"), true);  // tables 1 and 2
        model.SetTicked(GroupIndex("ID3"), true);  // 3
        model.SetTicked(GroupIndex("ID5"), true);  // 4 and 5: TatemonoYouto first
        // Cleared before the throw, so the fault strikes once and a retry gets through.
        bool faulty = true;
        vrkm::ImportHooks hooks;
        hooks.beforeAction = [&](size_t entry, const std::string& table, const char* action) {
            // Entries count from 0 over all ticked groups: KisyouChiku 0, KisyouChikuMeisai 1,
            // ShituYouto 2, TatemonoYouto 3.
            if (entry == 3 && std::string(action) == "update" && faulty) {
                EXPECT_EQ(table, "TatemonoYouto");
                faulty = false;
                throw dao::Error(dao::errTableLocked, "テーブルはロックされています。");
            }
        };
        prompts.AnswerMsgBox("「建物用途」 の取り込み\r\n\r\nテーブルはロックされています。", retry ? vb::vbRetry : vb::vbCancel);
        prompts.AnswerMsgBox(retry ? kDone : kFailed, vb::vbOK);
        EXPECT_EQ(model.ImportData(hooks), retry);
        prompts.Verify();
        const auto& shown = prompts.ShownPrompts();
        ASSERT_GE(shown.size(), 2u);
        // The last prompt is the result and the one before it the question. Counting from the end
        // is needed because the prompts of the first pass are still in the list.
        EXPECT_EQ(shown[shown.size() - 2].style, vb::vbRetryCancel + vb::vbExclamation);
        const auto after = DumpAll(folder.Copy());
        // Cancel in the fourth table also takes back the three already imported, so the whole run
        // stands or falls together.
        for (const char* t : {"KisyouChiku", "KisyouChikuMeisai", "ShituYouto", "TatemonoYouto", "ZenfukaSoutouUntenJikan"})
            EXPECT_EQ(after.at(t), retry ? Dump(source, t) : before.at(t)) << t;
        EXPECT_EQ(dao::TransactionLevel(), 0);
    }
}

TEST_F(MasterImport, ADestinationFieldTheSourceLacksFailsThatTable)
{
    const std::string source = Old320();
    // An extra source field is left behind; a missing one names itself.
    Sql(source, "ALTER TABLE ShituYouto ADD COLUMN Extra INTEGER; ALTER TABLE TatemonoYouto DROP COLUMN TatemonoYoutoName");
    const auto before = DumpAll(folder.Copy());
    MasterImportModel model(folder.Dir());
    ASSERT_TRUE(model.SetImportFile(source));
    model.SetTicked(GroupIndex("ID3"), true);
    model.SetTicked(GroupIndex("ID5"), true);
    // The column is still absent on the retry, so the question comes twice. The first expectation
    // matches its heading, the second the reason below it.
    prompts.AnswerMsgBox("「建物用途」 の取り込み\r\n\r\n", vb::vbRetry);
    prompts.AnswerMsgBox("取込元のマスターの「建物用途」の表に、取り込む値の欄がありません。", vb::vbCancel);
    prompts.AnswerMsgBox(kFailed, vb::vbOK);
    EXPECT_FALSE(model.ImportData());
    prompts.Verify();
    // ShituYouto was imported before the failing table and has to be undone too.
    EXPECT_EQ(DumpAll(folder.Copy()), before);

    // The same model can run again after a failure. Without ID5 the lacking column no longer
    // matters, and the extra column of ShituYouto is simply not copied.
    model.SetTicked(GroupIndex("ID5"), false);
    prompts.AnswerMsgBox(kDone, vb::vbOK);
    EXPECT_TRUE(model.ImportData());
    EXPECT_NE(Dump(folder.Copy(), "ShituYouto").find("電算室"), std::string::npos);
}

TEST_F(MasterImport, ACraftedSourceRunsNothing)
{
    const std::string source = Old320();
    // Hekitai is the witness. Unquoted, the new column is named x"); DROP TABLE "Hekitai"; --
    // which would be run as SQL if its name were pasted into a statement as it stands. The trigger
    // on ShituYouto and the view under the name FukaPattern lead to Hekitai as well.
    Sql(source,
        "ALTER TABLE ShituYouto ADD COLUMN \"x\"\"); DROP TABLE \"\"Hekitai\"\"; --\" INTEGER;"
        "CREATE TRIGGER Wipe AFTER INSERT ON ShituYouto BEGIN DELETE FROM Hekitai; END;"
        "CREATE TRIGGER WipeToo BEFORE DELETE ON FukaPattern BEGIN DELETE FROM Hekitai; END;"
        "DROP TABLE FukaPattern; CREATE VIEW FukaPattern AS SELECT * FROM Hekitai;");
    const auto sourceBytes = MasterFolder::Bytes(source);
    const auto before = DumpAll(folder.Copy());
    MasterImportModel model(folder.Dir());
    ASSERT_TRUE(model.SetImportFile(source));
    model.SetTicked(GroupIndex("ID3"), true);
    prompts.AnswerMsgBox(kDone, vb::vbOK);
    EXPECT_TRUE(model.ImportData());
    EXPECT_NE(Dump(folder.Copy(), "ShituYouto").find("電算室"), std::string::npos);

    model.SetTicked(GroupIndex("ID4"), true);  // a view is no table
    prompts.AnswerMsgBox("「室内発熱負荷パターン」 の取り込み\r\n\r\n", vb::vbCancel);
    prompts.AnswerMsgBox(kFailed, vb::vbOK);
    EXPECT_FALSE(model.ImportData());
    prompts.Verify();
    EXPECT_EQ(Dump(folder.Copy(), "Hekitai"), before.at("Hekitai"));
    EXPECT_NE(Dump(source, "Hekitai"), "missing");
    EXPECT_EQ(MasterFolder::Bytes(source), sourceBytes);
}

// The disk fails when the import's transaction ends: storing it (the commit)
// or undoing a cancelled one (the rollback). Either way the import says it
// failed and the working copy, opened again, holds what it held before.
TEST_F(MasterImport, ATransactionEndTheDiskRefusesReportsFailureAndKeepsTheCopy)
{
    using vrktest::FailingDisk;
    const std::string source = Old320();
    const auto before = DumpAll(folder.Copy());
    struct Case {
        const char* what;
        bool cancel;  // a fault in the fourth table, cancelled
        unsigned operations;
    };
    // A commit needs writes and syncs. A rollback reads the journal, writes the old pages back and
    // may truncate, so other operations are refused for it.
    for (const Case& c : {Case{"commit", false, FailingDisk::Sync | FailingDisk::Write},
                          Case{"rollback", true, FailingDisk::Read | FailingDisk::Write | FailingDisk::Truncate}}) {
        SCOPED_TRACE(c.what);
        FailingDisk disk;
        MasterImportModel model(folder.Dir());
        ASSERT_TRUE(model.SetImportFile(source));
        model.SetTicked(GroupIndex("ID1"), true);
        model.SetTicked(GroupIndex("ID5"), true);
        vrkm::ImportHooks hooks;
        bool faulty = c.cancel;
        hooks.beforeAction = [&](size_t, const std::string& table, const char* action) {
            if (faulty && table == "TatemonoYouto" && std::string(action) == "update") {
                faulty = false;
                // Armed just before the throw, so the tables so far are imported normally and the
                // refusal hits the rollback that Cancel starts.
                disk.Fail(c.operations, FailingDisk::Journal);
                throw dao::Error(dao::errTableLocked, "テーブルはロックされています。");
            }
        };
        // After the last table everything is written: the transaction ends next.
        hooks.progress = [&](int done, int total) {
            if (!c.cancel && done == total)
                disk.Fail(c.operations, FailingDisk::Database | FailingDisk::Journal);
        };
        if (c.cancel)
            prompts.AnswerMsgBox("「建物用途」 の取り込み\r\n\r\n", vb::vbCancel);
        prompts.AnswerMsgBox(kFailed, vb::vbOK);
        EXPECT_FALSE(model.ImportData(hooks));
        disk.Heal();
        prompts.Verify();
        // Shows that a refused operation really occurred; otherwise the pass would prove nothing.
        EXPECT_GT(disk.Refused(), 0);
        EXPECT_EQ(dao::TransactionLevel(), 0);
        // The program's next open of the copy, as the maintenance program makes it.
        dao::Database copy(folder.Copy(), true, false);
        copy.Close();
        // DumpAll opens read-only, and SQLite cannot play back a journal left by a failed ending
        // over such a connection. The writable open just before gives it the chance to restore the
        // old pages.
        EXPECT_EQ(DumpAll(folder.Copy()), before);
    }
    prompts.AnswerMsgBox(kDone, vb::vbOK);
    MasterImportModel model(folder.Dir());
    ASSERT_TRUE(model.SetImportFile(source));
    model.SetTicked(GroupIndex("ID5"), true);
    EXPECT_TRUE(model.ImportData());
    EXPECT_EQ(Dump(folder.Copy(), "TatemonoYouto"), Dump(source, "TatemonoYouto"));
}
