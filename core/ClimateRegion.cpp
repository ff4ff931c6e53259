#include "core/DesignCopies.h"
#include "core/ClimateRegion.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "platform/dao.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kFigureFields[TatemonoChikuRecord::FigureCount] = {
    "Ido",          "Keido",           "SekkeiOndoMinDB1", "SekkeiOndoMaxDB1", "SekkeiOndoX1",
    "SekkeiOndoMinDB2", "SekkeiOndoMaxDB2", "SekkeiOndoX2", "HendourituID1",    "HendourituID2"};

// A building record of an earlier release kept the name cut to 8 bytes: a
// name that short can only be whole when a cut would have left more.
constexpr long kLegacyWholeBytes = decltype(TatemonoGaiyouRecord::ChikuName)::Width - 2;

std::string TatemonoPath() { return App().WorkDir + "TATEMONO.WK$"; }

// A figure as the record keeps it: the same text for the same value.
std::string FigureText(const dao::Value& v)
{
    if (v.IsNull()) return {};
    if (!v.IsNumber()) return Trim(v.ToString());
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", v.ToDouble());
    return text;
}

bool SameNameAndClimate(const RecordedClimateRegion& recorded, const MasterClimateRegion& row)
{
    return recorded.Name == row.Name && recorded.HasClimate && recorded.Climate == row.Climate;
}

// The number of a row the master holds under `name`, other than `except`; 0 none.
int NumberOfName(dao::Database& master, const std::string& name, int except)
{
    if (name.empty()) return 0;
    dao::Recordset rs = master.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    if (rs.Eof()) return 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const dao::Value n = rs["ChikuName"];
        const int id = static_cast<int>(rs["ChikuID"].ToLong());
        if (id != except && !n.IsNull() && Trim(n.ToString()) == name) return id;
    }
    return 0;
}

struct ProjectRegion {
    int ChikuID = 0;
    RecordedClimateRegion Recorded;
};

ProjectRegion ReadProjectRegion()
{
    ProjectRegion out;
    const std::string path = TatemonoPath();
    if (!std::filesystem::exists(path)) return out;
    WorkFileHandle file(path, true);
    TatemonoGaiyouRecord building;
    GetRecord(file, 1, building);
    TatemonoChikuRecord record;
    GetRecord(file, TatemonoChikuRecord::RecordNo, record);
    out.ChikuID = building.ChikuID.Int();
    if (out.ChikuID == 0) return out;
    // A record of another number is stale, and so is the building record's name beside it.
    if (!record.ChikuID.IsBlank() && record.ChikuID.Int() != out.ChikuID) return out;
    if (!record.ChikuID.IsBlank()) {
        RecordedClimateRegion& r = out.Recorded;
        r.ChikuID = out.ChikuID;
        r.Name = Trim(record.ChikuName.Text());
        for (int i = 0; i < TatemonoChikuRecord::FigureCount; ++i) {
            r.Climate[std::size_t(i)] = Trim(record.Climate[i].Text());
            r.HasClimate = r.HasClimate || !r.Climate[std::size_t(i)].empty();
        }
        return out;
    }
    const std::string legacy = Trim(building.ChikuName.Text());
    if (!legacy.empty() && GetByteLength(legacy) <= kLegacyWholeBytes) out.Recorded = {out.ChikuID, legacy, false, {}};
    return out;
}

StoredClimateRegion Unmatched(dao::Database& master, int chikuID, const RecordedClimateRegion& recorded,
                              const MasterClimateRegion& row, RegionMatch match)
{
    StoredClimateRegion region{chikuID, recorded.ChikuID == chikuID ? recorded.Name : std::string(), {}, 0};
    if (match == RegionMatch::AnotherPlace) region.MasterName = row.Name;
    region.NowAt = NumberOfName(master, region.Name, chikuID);
    return region;
}

}  // namespace

RegionMatch MatchClimateRegion(int chikuID, const RecordedClimateRegion& recorded, const MasterClimateRegion& row)
{
    if (!row.Found) return RegionMatch::Gone;
    if (recorded.ChikuID != chikuID) return RegionMatch::Same;
    // A rename alone, or a climate corrected alone, is the same place.
    const bool renamed = !recorded.Name.empty() && recorded.Name != row.Name;
    const bool climateChanged = recorded.HasClimate && recorded.Climate != row.Climate;
    return renamed && climateChanged ? RegionMatch::AnotherPlace : RegionMatch::Same;
}

MasterClimateRegion ReadMasterClimateRegion(dao::Database& master, int chikuID)
{
    MasterClimateRegion row;
    dao::Recordset rs = master.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    rs.Seek("=", {dao::Value(chikuID)});
    if (rs.NoMatch()) return row;
    row.Found = true;
    const dao::Value name = rs["ChikuName"];
    row.Name = name.IsNull() ? std::string() : Trim(name.ToString());
    for (int i = 0; i < TatemonoChikuRecord::FigureCount; ++i) row.Climate[std::size_t(i)] = FigureText(rs[kFigureFields[i]]);
    return row;
}

RecordedClimateRegion ReadRecordedClimateRegion()
{
    return ReadProjectRegion().Recorded;
}

bool MakeClimateRegionRecord(dao::Database& master, int chikuID, TatemonoChikuRecord& record)
{
    const MasterClimateRegion row = ReadMasterClimateRegion(master, chikuID);
    ClearRecord(record);
    if (!row.Found) return false;
    record.ChikuID.SetInt(chikuID);
    // A name the field cannot hold whole is not kept: a cut one would be
    // another name's beginning.
    if (GetByteLength(row.Name) <= long(decltype(record.ChikuName)::Width)) record.ChikuName.SetText(row.Name);
    for (int i = 0; i < TatemonoChikuRecord::FigureCount; ++i) {
        const std::string& figure = row.Climate[std::size_t(i)];
        if (GetByteLength(figure) <= long(record.Climate[i].Width)) record.Climate[i].SetRightText(figure);
    }
    return true;
}

bool RecordClimateRegion(dao::Database& master, int chikuID)
{
    TatemonoChikuRecord record;
    if (!MakeClimateRegionRecord(master, chikuID, record)) return false;
    WorkFileHandle file(TatemonoPath(), false);
    return PutRecord(file, TatemonoChikuRecord::RecordNo, record);
}

bool RecordTakenClimateRegion(dao::Database& master)
{
    if (!std::filesystem::exists(TatemonoPath())) return false;
    const ProjectRegion project = ReadProjectRegion();
    if (project.ChikuID == 0) return false;
    const MasterClimateRegion row = ReadMasterClimateRegion(master, project.ChikuID);
    if (MatchClimateRegion(project.ChikuID, project.Recorded, row) != RegionMatch::Same) return false;
    if (SameNameAndClimate(project.Recorded, row)) return false;
    return RecordClimateRegion(master, project.ChikuID);
}

std::string ClimateRegionLabel(const StoredClimateRegion& region)
{
    const std::string number = "(" + std::to_string(region.ChikuID) + ")";
    return region.Name.empty() ? number : region.Name + " " + number;
}

std::string MissingClimateRegionText(const StoredClimateRegion& region)
{
    std::string text = "気象地区 " + ClimateRegionLabel(region) + " がマスターにありません。";
    if (!region.MasterName.empty())
        text += "マスターの番号 " + std::to_string(region.ChikuID) + " は " + region.MasterName + " です。";
    if (region.NowAt != 0) text += region.Name + " はマスターの番号 " + std::to_string(region.NowAt) + " にあります。";
    return text;
}

namespace {

std::string Steps(const StoredClimateRegion& region)
{
    const std::string number = std::to_string(region.ChikuID);
    const std::string choose =
        region.NowAt != 0 ? "「建物概要」で気象地区を " + region.Name + " (" + std::to_string(region.NowAt) + ") に選び直すか、"
                          : std::string("「建物概要」で気象地区を選び直すか、");
    const std::string master = choose + "マスターメンテナンスの「気象地区」で";
    if (!region.MasterName.empty()) {
        const std::string whose = region.Name.empty() ? "このプロジェクト" : region.Name;
        return master + "番号 " + number + " の " + region.MasterName + " を " + whose + " の地区に戻してください。";
    }
    if (region.Name.empty()) return master + "番号 " + number + " の地区を登録してください。";
    return master + " " + region.Name + " を番号 " + number + " で登録してください。";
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
    const ProjectRegion project = ReadProjectRegion();
    if (project.ChikuID == 0) return {};
    const MasterClimateRegion row = ReadMasterClimateRegion(master, project.ChikuID);
    const RegionMatch match = MatchClimateRegion(project.ChikuID, project.Recorded, row);
    if (match == RegionMatch::Same) return {};
    return Unmatched(master, project.ChikuID, project.Recorded, row, match);
}

void RequireClimateRegion(dao::Database& master, int chikuID)
{
    if (chikuID == 0) throw VrkError("気象地区が選ばれていません。\r\n\r\n「建物概要」で気象地区を選んでください。");
    const MasterClimateRegion row = ReadMasterClimateRegion(master, chikuID);
    const ProjectRegion project = ReadProjectRegion();
    // Another number than the project's (a caller's own) has nothing recorded beside it.
    const RecordedClimateRegion recorded = project.ChikuID == chikuID ? project.Recorded : RecordedClimateRegion{};
    const RegionMatch match = MatchClimateRegion(chikuID, recorded, row);
    if (match == RegionMatch::Same) return;
    throw MissingClimateRegionError(MissingClimateRegionRefusal(Unmatched(master, chikuID, recorded, row, match)));
}
