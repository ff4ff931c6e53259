#include "core/modFileMaster.h"

#include "core/modGlobal.h"
#include "platform/dao.h"

#include <sys/stat.h>

std::string MasterFilePath()
{
    return App().MasterDir + kMasterFileName;
}

dao::Database OpenMaster()
{
    return dao::Database(MasterFilePath(), true, true);
}

bool CheckMasterFile(const std::string& path, std::string& message, const std::string& programTitle)
{
    // The message and the existence test name the master path even when the
    // caller passes another file to open.
    const std::string masterPath = MasterFilePath();
    struct stat st;
    if (::stat(masterPath.c_str(), &st) != 0) {
        message = masterPath + "\r\n\r\n" + "マスターファイルが見つかりません。" + "\r\n" + "環境設定を確認してください。";
        return false;
    }
    try {
        dao::Database db(path, true, true);
        dao::Recordset rs = db.OpenTable("Information");
        rs.MoveFirst();
        // A Null identity is no identity: it fails like a wrong one.
        const dao::Value id = rs.Get("ID");
        if (id.IsNull() || id.ToString() != kMasterID) {
            message = masterPath + "\r\n\r\n" + programTitle + "が使用するファイルではありません。";
            return false;
        }
        const dao::Value version = rs.Get("Version");
        if (version.IsNull() || version.ToString() != kMasterVersion) {
            message = masterPath + "\r\n\r\n" + "旧バージョン用のファイルですので使用できません。";
            return false;
        }
        rs.Close();
        db.Close();
    } catch (const dao::Error& e) {
        message = e.what();
        return false;
    }
    message.clear();
    return true;
}
