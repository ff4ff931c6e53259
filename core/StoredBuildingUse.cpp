#include "core/DesignCopies.h"
#include "core/StoredBuildingUse.h"

#include "base/ByteLength.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/TatemonoRecords.h"
#include "platform/dao.h"

StoredBuildingUse UnmatchedBuildingUse(dao::Database& master)
{
    // A building file not whole names no use: its readers name the file.
    if (!NotWholeDesignCopy(DesignCopy::Tatemono, 0).empty()) return {};
    TatemonoGaiyouRecord r;
    {
        WorkFileHandle file(App().WorkDir + "TATEMONO.WK$", true);
        GetRecord(file, 1, r);
    }
    const StoredBuildingUse use{static_cast<int>(r.TatemonoYoutoID.Int()), Trim(r.TatemonoYoutoName.Text())};
    if (use.ID == 0) return {};
    dao::Recordset rs = master.OpenTable("TatemonoYouto");
    rs.SetIndex("MainKey");
    rs.Seek("=", {dao::Value(use.ID)});
    return rs.NoMatch() ? use : StoredBuildingUse{};
}

std::string UnmatchedBuildingUseText(const StoredBuildingUse& use)
{
    const std::string number = std::to_string(use.ID);
    const std::string label = use.Name.empty() ? "(" + number + ")" : use.Name + " (" + number + ")";
    const std::string text = "建物用途 " + label +
                             " がマスターにありません。\r\n\r\n「建物概要」で建物用途を選び直すか、"
                             "マスターメンテナンスの「全負荷相当運転時間」で";
    if (use.Name.empty()) return text + "番号 " + number + " の用途を登録してください。";
    return text + " " + use.Name + " を番号 " + number + " で登録してください。";
}
