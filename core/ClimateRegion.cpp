#include "core/DesignCopies.h"
#include "core/ClimateRegion.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/TatemonoRecords.h"
#include "platform/dao.h"

namespace {

constexpr long kSyozaichiBytes = decltype(TatemonoGaiyouRecord::Syozaichi)::Width;

// The master's name of region `chikuID`; `found` false when the master lacks the row.
std::string MasterRegionName(dao::Database& master, int chikuID, bool& found)
{
    dao::Recordset rs = master.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    rs.Seek("=", {dao::Value(chikuID)});
    found = !rs.NoMatch();
    if (!found) return {};
    const dao::Value name = rs["ChikuName"];
    return name.IsNull() ? std::string() : Trim(name.ToString());
}

}  // namespace

bool StoredNameNamesRow(const std::string& stored, const std::string& masterName, long fieldBytes)
{
    const std::string text = Trim(stored), name = Trim(masterName);
    if (text.empty() || name.empty()) return true;
    return text.find(name) != std::string::npos || Trim(CutByteLength(name, fieldBytes)) == text;
}

std::string RecordedRegionName(const std::string& masterName)
{
    return Trim(CutByteLength(Trim(masterName), decltype(TatemonoGaiyouRecord::ChikuName)::Width));
}

bool IsProjectsRegion(const std::string& recordedName, const std::string& syozaichi, const std::string& masterName)
{
    const std::string recorded = Trim(recordedName);
    if (!recorded.empty()) return recorded == RecordedRegionName(masterName);
    return StoredNameNamesRow(syozaichi, masterName, kSyozaichiBytes);
}

namespace {

TatemonoGaiyouRecord ReadGaiyou()
{
    WorkFileHandle file(App().WorkDir + "TATEMONO.WK$", true);
    TatemonoGaiyouRecord r;
    GetRecord(file, 1, r);
    return r;
}

}  // namespace

StoredClimateRegion ReadStoredClimateRegion()
{
    const TatemonoGaiyouRecord r = ReadGaiyou();
    return {static_cast<int>(r.ChikuID.Int()), Trim(r.Syozaichi.Text()), {}};
}

std::string ClimateRegionLabel(const StoredClimateRegion& region)
{
    const std::string number = "(" + std::to_string(region.ChikuID) + ")";
    return region.Name.empty() ? number : region.Name + " " + number;
}

bool MasterHasClimateRegion(dao::Database& master, int chikuID)
{
    bool found = false;
    MasterRegionName(master, chikuID, found);
    return found;
}

std::string MissingClimateRegionText(const StoredClimateRegion& region)
{
    std::string text = "気象地区 " + ClimateRegionLabel(region) + " がマスターにありません。";
    if (!region.MasterName.empty())
        text += "マスターの番号 " + std::to_string(region.ChikuID) + " は " + region.MasterName + " です。";
    return text;
}

namespace {

std::string Steps(const StoredClimateRegion& region)
{
    const std::string number = std::to_string(region.ChikuID);
    const std::string choose = "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で";
    if (!region.MasterName.empty())
        return choose + "番号 " + number + " の " + region.MasterName + " を " + region.Name + " の地区に戻してください。";
    if (region.Name.empty()) return choose + "番号 " + number + " の地区を登録してください。";
    return choose + " " + region.Name + " を番号 " + number + " で登録してください。";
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
    // A building file not whole names no region: its readers name the file.
    if (!NotWholeDesignCopy(DesignCopy::Tatemono, 0).empty()) return {};
    StoredClimateRegion region = ReadStoredClimateRegion();
    if (region.ChikuID == 0) return {};
    bool found = false;
    const std::string masterName = MasterRegionName(master, region.ChikuID, found);
    if (!found) return region;
    if (IsProjectsRegion(ReadGaiyou().ChikuName.Text(), region.Name, masterName)) return {};
    region.MasterName = masterName;
    return region;
}

void RefuseMissingClimateRegion(int chikuID)
{
    if (chikuID == 0) throw VrkError("気象地区が選ばれていません。\r\n\r\n「建物概要」で気象地区を選んでください。");
    StoredClimateRegion region = ReadStoredClimateRegion();
    // Another number than the project's (a caller's own) has no stored name.
    if (region.ChikuID != chikuID) region = {chikuID, {}, {}};
    throw MissingClimateRegionError(MissingClimateRegionRefusal(region));
}

void RefuseRenamedClimateRegion(int chikuID, const std::string& masterName)
{
    if (chikuID == 0) return;
    StoredClimateRegion region = ReadStoredClimateRegion();
    if (region.ChikuID != chikuID || IsProjectsRegion(ReadGaiyou().ChikuName.Text(), region.Name, masterName)) return;
    region.MasterName = Trim(masterName);
    throw MissingClimateRegionError(MissingClimateRegionRefusal(region));
}

void RequireClimateRegion(dao::Database& master, int chikuID)
{
    bool found = false;
    const std::string masterName = MasterRegionName(master, chikuID, found);
    if (!found) RefuseMissingClimateRegion(chikuID);
    RefuseRenamedClimateRegion(chikuID, masterName);
}
