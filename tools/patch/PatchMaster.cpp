#include "tools/patch/PatchMaster.h"

#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "platform/dao.h"

#include <exception>

namespace {

constexpr int kPatchValue = 100;
constexpr int kPatchedIds[] = {706, 707};

// The master folder as Vrk and VrkM read it, so that all three programs mean the same file.
void ReadMasterDir(const std::string& appPath)
{
    ProgramState& state = App();
    state.AppPath = appPath;
    state.IniFile = appPath + "Vrk.ini";
    state.MasterDir = GetFolderSetting("Main", "MasterDir", appPath);
}

}  // namespace

PatchResult PatchMaster(const std::string& appPath)
{
    dao::Database db;
    dao::Recordset rs;
    PatchResult failure;
    try {
        std::string folder = appPath;
        if (folder.empty() || folder.back() != '/') folder += '/';
        ReadMasterDir(folder);
        db.Open(MasterFilePath(), true, false);
        rs = db.OpenTable("CalcKeisuu");
        rs.SetIndex("MainKey");
        for (int id : kPatchedIds) {
            rs.Seek("=", {dao::Value(id)});
            if (rs.NoMatch()) continue;
            rs.Edit();
            rs.Set("Value", dao::Value(kPatchValue));
            rs.Update();
        }
        rs.Close();
        db.Close();
        return {};
    } catch (const dao::Error& e) {
        failure = {false, e.Number(), e.Description()};
    } catch (const std::exception& e) {
        failure = {false, dao::errEngine, e.what()};
    }
    // Closing stores what was updated before the failure, as each update would have been written at once.
    rs.Close();
    try {
        db.Close();
    } catch (const std::exception&) {
        // The first failure is the one to report.
    }
    return failure;
}

std::string PatchFailureText(const PatchResult& result)
{
    return result.description + "(" + std::to_string(result.number) + ")";
}

void ShowPatchFailure(const PatchResult& result)
{
    MsgBox(PatchFailureText(result), vb::vbOKOnly + vb::vbCritical, kPatchTitle);
}
