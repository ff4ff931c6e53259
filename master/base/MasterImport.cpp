/*
 * Replaces whole tables of the working copy with the rows of another master file. SetImportFile
 * checks the file and decides by its version which groups may be ticked; ImportData expands the
 * ticks into a table list and runs ImportTables inside one transaction, committed only when every
 * table went through. ImportRun wraps the database actions so that a failed one can be retried by
 * itself. Until SetImportFile has accepted a file no group is available, and SetTicked cannot set
 * a tick.
 */
#include "master/base/MasterImport.h"

#include "platform/MasterValue.h"

#include "core/modFileMaster.h"

#include "master/base/WorkingCopy.h"
#include "master/base/modVrkMasterUtility.h"
#include "platform/MessageService.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

namespace vrkm {

namespace {

const char* const kCallBackName = "Import部材CallBack";
const char* const kUnsupported = "指定したファイルには対応していません。";

bool StartsWith(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix compares as unequal and does not throw, as position 0 is
    // valid even in an empty string.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool IsVersion300(const std::string& version)
{
    return StartsWith(version, "3.00");
}

// Only an SQLite file can be an older master here; a Jet file, a text file or
// an empty one is refused before the engine reads it.
bool HasDatabaseHeader(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    // A file of fewer than 16 bytes fails here, so an empty one never reaches the comparison.
    if (!in.read(header, sizeof header))
        return false;
    // The 15 characters and the literal's closing zero byte make up the 16 bytes compared.
    return std::memcmp(header, "SQLite format 3", 16) == 0;
}

// Compares device and inode, so another spelling of the path or a link to the file is still
// recognised. ImportTables empties each target table before it reads the source rows, so a file
// imported into itself would lose them. A path that cannot be examined counts as different.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

// A group's position here is its index in the ticked and available vectors, and need not follow
// its key: index 6 is "ID8". Tables are imported in the order listed.
const std::vector<ImportGroup>& ImportGroups()
{
    static const std::vector<ImportGroup> groups = {
        {"ID1", "気象地区", {"KisyouChiku", "KisyouChikuMeisai"}},
        {"ID2", "壁体", {"Hekitai", "HekitaiKousei"}},
        {"ID3", "室用途", {"ShituYouto"}},
        {"ID4", "室内発熱負荷パターン", {"FukaPattern"}},
        {"ID5", "全負荷相当運転時間", {"TatemonoYouto", "ZenfukaSoutouUntenJikan"}},
        {"ID6", "部材", {"Buzai", "BuzaiBunrui", "BuzaiKikaku", "BuzaiShiyou", "BuzaiBunruiRendouShizai"}},
        {"ID8",
         "エネルギー料金",
         {"DenkiGaisya", "DenkiRyoukin", "GasGaisya", "GasChiku", "GasKeiyaku", "GasRyoukin", "AburaRyoukin",
          "MizuJyuuryouRyoukin", "MizuKihonRyoukin"}},
        {"ID9", "各種計算係数", {"CalcKeisuu", "TaikitoukarituKeisuu"}},
        {"ID10", "システム比較項目", {"SystemHikakuKoumoku"}},
    };
    return groups;
}

bool IsImportableVersion(const std::string& version)
{
    // A master of this version too: a dated copy kept after a crash holds
    // edits that are brought back this way.
    return IsVersion300(version) || StartsWith(version, "3.20.0001") || version == kMasterVersion;
}

bool GroupOfferedBy(const std::string& version, size_t group)
{
    if (group >= ImportGroups().size() || !IsImportableVersion(version))
        return false;
    const std::string key = ImportGroups()[group].key;
    // Files of the 3.00 line do not offer "ID2" and "ID9"; the other groups are open to every
    // importable version.
    return !(IsVersion300(version) && (key == "ID2" || key == "ID9"));
}

// Ticks 0 and 5 on a 3.00 file give seven items: the two tables of "ID1", then the five of "ID6",
// the last of which carries the callback. On a later version the same seven come without it. A
// ticked vector shorter than the group list leaves the remaining groups out.
std::vector<ImportTableItem> BuildImportTableList(const std::vector<bool>& ticked, const std::string& version)
{
    std::vector<ImportTableItem> list;
    for (size_t g = 0; g < ImportGroups().size() && g < ticked.size(); ++g) {
        if (!ticked[g])
            continue;
        for (const char* table : ImportGroups()[g].tables) {
            ImportTableItem item;
            item.TableName = table;
            if (std::strcmp(table, "BuzaiBunruiRendouShizai") == 0 && IsVersion300(version)) {
                item.CallBackName = kCallBackName;
                item.CallBackParam = 1;
            }
            list.push_back(std::move(item));
        }
    }
    return list;
}

// Used for a 3.00 source, where the figure stored here as Value is read from Value1. The fields
// are set by name, and only these four.
void Import部材CallBack(const dao::Recordset& source, dao::Recordset& destination, int32_t)
{
    destination.Set("BunruiCode", source.Get("BunruiCode"));
    destination.Set("KikakuID", source.Get("KikakuID"));
    destination.Set("RendouBunruiCode", source.Get("RendouBunruiCode"));
    destination.Set("Value", source.Get("Value1"));
}

namespace {

// One run of ImportTables: every action goes through Do, which asks
// Retry/Cancel on a failure.
class ImportRun {
public:
    // ImportData has begun its transaction before this is built, so level_ includes it: with 1 at
    // the start, a later 0 means that transaction is gone.
    ImportRun(const ImportHooks& hooks) : hooks_(hooks), level_(dao::TransactionLevel()) {}

    // False when the user cancelled (or the engine gave up the transaction).
    template <class Action>
    bool Do(const char* name, Action&& action)
    {
        // A retry runs the whole action again from its beginning, so each action passed in must
        // bear being repeated after stopping halfway. An exception from the beforeAction hook is
        // treated like a failure of the action itself.
        for (;;) {
            std::string error;
            try {
                if (hooks_.beforeAction)
                    hooks_.beforeAction(entry_, table_, name);
                action();
                return true;
            } catch (const std::exception& e) {
                error = e.what();
            }
            // The hourglass is taken off while the question is on screen and put back before the
            // next try.
            Messages().SetBusy(false);
            // The table by what it holds, and the database's words put in the windows' words.
            const int answer = MasterMsgBox(MasterTableWords(table_) + " の取り込み\r\n\r\n" + MasterErrorWords(error),
                                            vb::vbRetryCancel + vb::vbExclamation);
            Messages().SetBusy(true);
            // A transaction the engine has already rolled back cannot go on.
            if (answer != vb::vbRetry || dao::TransactionLevel() < level_)
                return false;
        }
    }

    void At(size_t entry, const std::string& table)
    {
        entry_ = entry;
        table_ = table;
    }

private:
    const ImportHooks& hooks_;
    int level_;
    size_t entry_ = 0;
    std::string table_;
};

dao::Error MissingField(const std::string& table, const std::string& field)
{
    return dao::Error(dao::errNotInCollection,
                      "取込元のマスターの" + MasterTableWords(table) + "の表に、取り込む値の欄がありません。");
}

}  // namespace

bool ImportTables(const std::string& sourcePath, const std::string& copyPath,
                  const std::vector<ImportTableItem>& list, const ImportHooks& hooks)
{
    BusyCursor busy;
    ImportRun run(hooks);
    // Names the first table before the files are opened, so that a failure to open them has a
    // table to show in its message.
    if (!list.empty())
        run.At(0, list.front().TableName);
    dao::Database source;
    dao::Database copy;
    if (!run.Do("open", [&] { source.OpenForeign(sourcePath); }) ||
        !run.Do("open", [&] { copy.Open(copyPath, true, false); }))
        return false;

    const int total = int(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const ImportTableItem& item = list[i];
        const std::string& table = item.TableName;
        run.At(i, table);
        dao::Recordset from;
        dao::Recordset to;
        std::vector<std::string> fields;  // the destination's, by position
        if (!run.Do("open", [&] { from = source.OpenTable(table); }) ||
            !run.Do("open", [&] { to = copy.OpenTable(table); }))
            return false;
        // The source's fields are looked up by the destination's own names,
        // so nothing from the source's schema reaches a statement.
        const bool callBack = !item.CallBackName.empty();
        // Every needed field is looked up before the first delete, so a source lacking one is
        // noticed while the target table still has its rows. Extra source fields are ignored. The
        // list is cleared first because a retry would otherwise append the names a second time.
        if (!run.Do("fields", [&] {
                fields.clear();
                for (int j = 0; j < to.FieldCount(); ++j)
                    fields.push_back(to.Field(j).Name);
                for (const std::string& name : fields) {
                    // The callback reads Value1, so that is the name to look for in place of
                    // Value.
                    const std::string wanted = callBack && name == "Value" ? "Value1" : name;
                    try {
                        from.Field(wanted);
                    } catch (const dao::Error&) {
                        throw MissingField(table, wanted);
                    }
                }
            }))
            return false;

        // Empty tables are fine on either side: the loops simply do not run.
        if (!run.Do("move", [&] {
                if (!to.Eof())
                    to.MoveFirst();
            }))
            return false;
        while (!to.Eof()) {
            // Two steps, so that retrying a failed move does not delete another record.
            if (!run.Do("delete", [&] { to.Delete(); }) || !run.Do("move", [&] { to.MoveNext(); }))
                return false;
        }

        if (!run.Do("move", [&] {
                if (!from.Eof())
                    from.MoveFirst();
            }))
            return false;
        // Add, copy, update and move are separate steps, so a retry repeats just the one that
        // failed. As a single step, a failed move would add the same row twice.
        while (!from.Eof()) {
            if (!run.Do("add", [&] {
                    // Drops a new record still pending from a failed try before starting another.
                    if (to.EditMode() != dao::dbEditNone)
                        to.CancelUpdate();
                    to.AddNew();
                }) ||
                !run.Do("copy", [&] {
                    if (callBack)
                        Import部材CallBack(from, to, item.CallBackParam);
                    else
                        for (size_t j = 0; j < fields.size(); ++j)
                            to.Set(int(j), from.Get(fields[j]));
                }) ||
                !run.Do("update", [&] { to.Update(); }) || !run.Do("move", [&] { from.MoveNext(); }))
                return false;
        }
        if (!run.Do("close", [&] {
                from.Close();
                to.Close();
            }))
            return false;
        // Reported after the table is closed, as a count from 1: the first of seven tables gives 1
        // and 7.
        if (hooks.progress)
            hooks.progress(int(i) + 1, total);
    }
    // A cancel at this last step also returns false, and ImportData then rolls back all the tables
    // already copied.
    return run.Do("close", [&] {
        source.Close();
        copy.Close();
    });
}

// masterDir must end in a path separator, since file names are appended to it directly. Both
// vectors get one element per group and keep that size.
MasterImportModel::MasterImportModel(std::string masterDir)
    : dir_(std::move(masterDir)), available_(ImportGroups().size(), false), ticked_(ImportGroups().size(), false)
{
}

std::string MasterImportModel::VersionLabel() const
{
    return fileName_.empty() ? std::string() : "ファイルバージョン: " + acceptedVersion_;
}

bool MasterImportModel::ImportEnabled() const
{
    for (bool t : ticked_)
        if (t)
            return true;
    return false;
}

bool MasterImportModel::ChooseSource(void* owner)
{
    FileDialogRequest request;
    request.owner = owner;
    request.filter = "ﾏｽﾀｰﾃﾞｰﾀﾌｧｲﾙ (*.mdb)|*.mdb|すべてのﾌｧｲﾙ (*.*)|*.*|";
    // The master folder the first time; afterwards the dialog's remembered one.
    if (!chosenOnce_)
        request.initDir = dir_;
    request.flags = ofn::HideReadOnly | ofn::FileMustExist | ofn::LongNames;
    std::optional<FileDialogResult> chosen = Messages().FileDialog(request);
    if (!chosen || chosen->fileName.empty())
        return false;
    // Set as soon as the dialog returns a name, even if SetImportFile then refuses the file.
    chosenOnce_ = true;
    return SetImportFile(chosen->fileName);
}

// version_ follows the file being tried, while fileName_, acceptedVersion_ and the group flags
// change only after every check has passed. A refused file therefore leaves the earlier accepted
// one and its ticks usable.
bool MasterImportModel::SetImportFile(const std::string& path)
{
    version_.clear();
    const std::string master = dir_ + "Vrk33.mdb";
    const std::string copyPath = dir_ + kWorkingCopyName;
    if (SameFile(path, master) || SameFile(path, copyPath)) {
        MasterMsgBox(path + "\r\n\r\n指定したファイルは、取込先ファイルと同じです。", vb::vbExclamation);
        return false;
    }
    struct stat st {};
    // Only an existing regular file is tested for the header; any other path is left to
    // OpenForeign below.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !HasDatabaseHeader(path)) {
        MasterMsgBox(kUnsupported, vb::vbCritical);
        return false;
    }
    std::string version;
    bool hasVersion = false;
    try {
        dao::Database db;
        db.OpenForeign(path);
        // The table differs between masters, but the field read is Version in both. Only the first
        // record counts; an empty table or a Null leaves hasVersion false and the file is refused.
        const char* table = db.TableExists("Information") ? "Information" : "Version";
        dao::Recordset rs = db.OpenTable(table);
        if (!rs.Eof()) {
            const dao::Value value = rs.Get("Version");
            hasVersion = !value.IsNull();
            version = value.ToString();
        }
        rs.Close();
        db.Close();
    } catch (const dao::Error& e) {
        MasterMsgBox(e.what(), vb::vbCritical);
        return false;
    }
    version_ = version;
    if (!hasVersion || !IsImportableVersion(version)) {
        MasterMsgBox(kUnsupported, vb::vbCritical);
        return false;
    }
    fileName_ = path;
    acceptedVersion_ = version;
    for (size_t g = 0; g < available_.size(); ++g) {
        available_[g] = GroupOfferedBy(version, g);
        // Ticks made for the previous file are dropped, as the new one may not offer the same
        // groups.
        ticked_[g] = false;
    }
    return true;
}

void MasterImportModel::SetTicked(size_t group, bool ticked)
{
    // An index past the end is ignored. A group the file does not offer stays unticked, while
    // removing a tick works for any group.
    if (group < ticked_.size())
        ticked_[group] = ticked && available_[group];
}

bool MasterImportModel::ImportData(const ImportHooks& hooks)
{
    // The groups shown belong to the accepted file: its version decides, not
    // that of a file refused since.
    const std::vector<ImportTableItem> list = BuildImportTableList(ticked_, acceptedVersion_);
    // Taken before BeginTrans, so a higher level afterwards means our transaction is still open.
    // From 0 it rises to 1; if it is back at 0 after ImportTables, there is nothing left to
    // commit, and the import counts as failed whatever ImportTables returned.
    const int level = dao::TransactionLevel();
    dao::BeginTrans();
    bool done = false;
    try {
        done = ImportTables(fileName_, dir_ + kWorkingCopyName, list, hooks);
    } catch (const std::exception&) {
        done = false;
    }
    try {
        if (dao::TransactionLevel() > level) {
            if (done)
                dao::CommitTrans();
            else
                dao::Rollback();
        } else {
            done = false;
        }
    } catch (const dao::Error&) {
        // A commit that failed can leave the transaction open; it is rolled back here so that
        // later work does not run inside it. A failure of this rollback is swallowed, as the
        // import is reported as failed anyway.
        if (dao::TransactionLevel() > level) {
            try {
                dao::Rollback();
            } catch (const dao::Error&) {
            }
        }
        done = false;
    }
    if (done)
        MasterMsgBox("データの取り込みが終了しました。", vb::vbInformation);
    else
        MasterMsgBox("データを正しく取り込めませんでした。", vb::vbExclamation);
    return done;
}

}  // namespace vrkm
