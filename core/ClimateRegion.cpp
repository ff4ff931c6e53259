#include "core/ClimateRegion.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/TatemonoRecords.h"
#include "platform/dao.h"

StoredClimateRegion ReadStoredClimateRegion()
{
    WorkFileHandle file(App().WorkDir + "TATEMONO.WK$", true);
    TatemonoGaiyouRecord r;
    GetRecord(file, 1, r);
    return {static_cast<int>(r.ChikuID.Int()), Trim(r.Syozaichi.Text())};
}

std::string ClimateRegionLabel(const StoredClimateRegion& region)
{
    const std::string number = "(" + std::to_string(region.ChikuID) + ")";
    return region.Name.empty() ? number : region.Name + " " + number;
}

bool MasterHasClimateRegion(dao::Database& master, int chikuID)
{
    dao::Recordset rs = master.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    rs.Seek("=", {dao::Value(chikuID)});
    return !rs.NoMatch();
}

std::string MissingClimateRegionText(const StoredClimateRegion& region)
{
    return "気象地区 " + ClimateRegionLabel(region) + " がマスターにありません。";
}

namespace {

std::string Steps(const StoredClimateRegion& region)
{
    return "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で " + ClimateRegionLabel(region) +
           " を登録してください。";
}

}  // namespace

std::string MissingClimateRegionRefusal(const StoredClimateRegion& region)
{
    return MissingClimateRegionText(region) + "\r\n\r\n" + Steps(region);
}

std::string MissingClimateRegionNotice(const StoredClimateRegion& region)
{
    return MissingClimateRegionText(region) +
           "\r\n\r\n気象地区を使う計算 (熱負荷計算・機器容量計算・ランニングコスト計算など) は実行できません。\r\n" +
           Steps(region);
}

StoredClimateRegion MissingClimateRegion(dao::Database& master)
{
    const StoredClimateRegion region = ReadStoredClimateRegion();
    if (region.ChikuID == 0 || MasterHasClimateRegion(master, region.ChikuID)) return {};
    return region;
}

void RefuseMissingClimateRegion(int chikuID)
{
    if (chikuID == 0) throw VrkError("気象地区が選ばれていません。\r\n\r\n「建物概要」で気象地区を選んでください。");
    StoredClimateRegion region = ReadStoredClimateRegion();
    // Another number than the project's (a caller's own) has no stored name.
    if (region.ChikuID != chikuID) region = {chikuID, {}};
    throw MissingClimateRegionError(MissingClimateRegionRefusal(region));
}
