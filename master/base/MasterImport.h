#pragma once
// The import of table groups from an older master into the working copy: the
// check of the source file, the groups it offers, and the run that replaces
// every table of the ticked groups inside one workspace transaction. Plain
// C++: the import dialog only shows this model and hands the clicks over;
// messages and the file dialog go through the message service.
#include "platform/dao.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vrkm {

struct ImportGroup {
    const char* key;      // "ID1" ... "ID10" (no "ID7")
    const char* caption;  // as the list shows it
    std::vector<const char*> tables;  // replaced in this order
};

// The nine groups, in the list's order.
const std::vector<ImportGroup>& ImportGroups();

struct ImportTableItem {
    std::string TableName;
    std::string CallBackName;  // empty for a copy by field names
    int32_t CallBackParam = 0;
};

// True for a version that begins with "3.00" or "3.20.0001", or is the
// current master's (a dated copy kept after a crash).
bool IsImportableVersion(const std::string& version);
// False for the groups a "3.00" source does not have (the wall types and the
// calculation coefficients).
bool GroupOfferedBy(const std::string& version, size_t group);

// The tables of one run: the ticked groups' tables in list order; a "3.00"
// source's BuzaiBunruiRendouShizai goes through Import部材CallBack.
std::vector<ImportTableItem> BuildImportTableList(const std::vector<bool>& ticked, const std::string& version);

// Fills the destination's new record from a "3.00" source record: the key
// fields by name and Value from the source's Value1.
void Import部材CallBack(const dao::Recordset& source, dao::Recordset& destination, int32_t param);

struct ImportHooks {
    // After each table: tables done, tables of the run.
    std::function<void(int done, int total)> progress;
    // Called before every single action of the run (tests inject faults here).
    std::function<void(size_t entry, const std::string& table, const char* action)> beforeAction;
};

// Replaces, inside the caller's workspace transaction, each listed table of
// the working copy by the source's. A failed action asks Retry/Cancel (the
// table, an empty line, the error); Retry repeats that action. False when the
// user cancelled: the caller rolls back.
bool ImportTables(const std::string& sourcePath, const std::string& copyPath,
                  const std::vector<ImportTableItem>& list, const ImportHooks& hooks = {});

// The dialog's state and actions.
class MasterImportModel {
public:
    // masterDir: the folder of the master and of its working copy (ending with "/").
    explicit MasterImportModel(std::string masterDir);

    // The chosen source, its version ("" before any), the list's state.
    const std::string& ImportFileName() const { return fileName_; }
    const std::string& ImportFileVersion() const { return version_; }
    // "ファイルバージョン: " + version of the accepted source; empty at first.
    std::string VersionLabel() const;
    size_t GroupCount() const { return available_.size(); }
    bool Available(size_t group) const { return group < available_.size() && available_[group]; }
    bool Ticked(size_t group) const { return group < ticked_.size() && ticked_[group]; }
    // "取り込み" is enabled exactly when a group is ticked.
    bool ImportEnabled() const;

    // The file dialog through the message service (owner: the dialog), then
    // SetImportFile; false when cancelled or refused.
    bool ChooseSource(void* owner = nullptr);
    // Checks the file and, when it is accepted, offers its groups unticked.
    // A refused file shows why and leaves the shown state as it was.
    bool SetImportFile(const std::string& path);
    // Ticks or unticks a group; an unavailable group stays unticked.
    void SetTicked(size_t group, bool ticked);

    // The run in one workspace transaction, with its closing message. True
    // when every table was replaced.
    bool ImportData(const ImportHooks& hooks = {});

private:
    std::string dir_;
    std::string fileName_;
    std::string version_;
    std::string acceptedVersion_;
    std::vector<bool> available_;
    std::vector<bool> ticked_;
    bool chosenOnce_ = false;
};

}  // namespace vrkm
