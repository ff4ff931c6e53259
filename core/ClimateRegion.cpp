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

// The coordinates among the figures.
constexpr std::size_t kIdo = 0, kKeido = 1;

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

// Whether the row stands where the project recorded its region. A name kept
// without a climate (an earlier release's building record) tells nothing of
// the place.
bool SameCoordinates(const RecordedClimateRegion& recorded, const MasterClimateRegion& row)
{
    if (!recorded.HasClimate) return true;
    return recorded.Climate[kIdo] == row.Climate[kIdo] && recorded.Climate[kKeido] == row.Climate[kKeido];
}

bool SameNameAndClimate(const RecordedClimateRegion& recorded, const MasterClimateRegion& row)
{
    return recorded.Name == row.Name && recorded.HasClimate && recorded.Climate == row.Climate;
}

// The row `rs` stands on.
MasterClimateRegion RowOf(dao::Recordset& rs)
{
    MasterClimateRegion row;
    row.Found = true;
    const dao::Value name = rs["ChikuName"];
    row.Name = name.IsNull() ? std::string() : Trim(name.ToString());
    for (int i = 0; i < TatemonoChikuRecord::FigureCount; ++i) row.Climate[std::size_t(i)] = FigureText(rs[kFigureFields[i]]);
    return row;
}

// Where the master holds the recorded place other than at `except`: a row
// at its recorded coordinates, or else one of its name; none where nothing
// was recorded.
struct PlaceRow {
    int ChikuID = 0;
    std::string Name;
};
bool IsRecordedPlace(const RecordedClimateRegion& recorded, const MasterClimateRegion& row)
{
    if (recorded.HasClimate && !recorded.Climate[kIdo].empty() && SameCoordinates(recorded, row)) return true;
    return !recorded.Name.empty() && row.Name == recorded.Name;
}

PlaceRow RowOfPlace(dao::Database& master, const RecordedClimateRegion& recorded, int except)
{
    if (recorded.ChikuID == 0) return {};
    dao::Recordset rs = master.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    if (rs.Eof()) return {};
    PlaceRow byName;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int id = static_cast<int>(rs["ChikuID"].ToLong());
        if (id == except) continue;
        const MasterClimateRegion row = RowOf(rs);
        if (recorded.HasClimate && !recorded.Climate[kIdo].empty() && SameCoordinates(recorded, row))
            return {id, row.Name};
        if (byName.ChikuID == 0 && IsRecordedPlace(recorded, row)) byName = {id, row.Name};
    }
    return byName;
}

struct ProjectRegion {
    int ChikuID = 0;
    bool HasRecord = false;  // record 22 of the number: saved with its record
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
        out.HasRecord = true;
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
    const bool own = recorded.ChikuID == chikuID;
    StoredClimateRegion region{chikuID, own ? recorded.Name : std::string(), {}, 0, {}};
    if (match == RegionMatch::AnotherPlace) region.MasterName = row.Name;
    if (own) {
        const PlaceRow now = RowOfPlace(master, recorded, chikuID);
        region.NowAt = now.ChikuID;
        region.NowAtName = now.Name;
    }
    return region;
}

}  // namespace

RegionMatch MatchClimateRegion(int chikuID, const RecordedClimateRegion& recorded, const MasterClimateRegion& row)
{
    if (!row.Found) return RegionMatch::Gone;
    if (recorded.ChikuID != chikuID) return RegionMatch::Same;
    // A place is where it is: a rename, a corrected climate, both in any
    // number of sittings, or coordinates corrected under the same name.
    const bool renamed = !recorded.Name.empty() && recorded.Name != row.Name;
    return renamed && !SameCoordinates(recorded, row) ? RegionMatch::AnotherPlace : RegionMatch::Same;
}

MasterClimateRegion ReadMasterClimateRegion(dao::Database& master, int chikuID)
{
    MasterClimateRegion row;
    dao::Recordset rs = master.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    rs.Seek("=", {dao::Value(chikuID)});
    if (rs.NoMatch()) return row;
    return RowOf(rs);
}

std::vector<int> RowsOfRecordedPlace(dao::Database& master, const RecordedClimateRegion& recorded)
{
    std::vector<int> ids;
    if (recorded.ChikuID == 0) return ids;
    dao::Recordset rs = master.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    if (rs.Eof()) return ids;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (IsRecordedPlace(recorded, RowOf(rs))) ids.push_back(static_cast<int>(rs["ChikuID"].ToLong()));
    return ids;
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
    if (region.NowAt != 0) {
        text += region.Name + " はマスターの番号 " + std::to_string(region.NowAt) + " に";
        if (!region.NowAtName.empty() && region.NowAtName != region.Name) text += " " + region.NowAtName + " として";
        text += "あります。";
    }
    return text;
}

namespace {

std::string Steps(const StoredClimateRegion& region)
{
    const std::string number = std::to_string(region.ChikuID);
    const std::string nowAt = region.NowAtName.empty() ? region.Name : region.NowAtName;
    const std::string choose =
        region.NowAt != 0 ? "「建物概要」で気象地区を " + nowAt + " (" + std::to_string(region.NowAt) + ") に選び直すか、"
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

StoredClimateRegion ClimateRegionTakenByNumber(dao::Database& master)
{
    if (!NotWholeDesignCopy(DesignCopy::Tatemono, 0).empty()) return {};
    const ProjectRegion project = ReadProjectRegion();
    if (project.ChikuID == 0 || project.HasRecord) return {};
    const MasterClimateRegion row = ReadMasterClimateRegion(master, project.ChikuID);
    if (MatchClimateRegion(project.ChikuID, project.Recorded, row) != RegionMatch::Same) return {};
    return {project.ChikuID, row.Name, {}, 0, {}};
}

std::string ClimateRegionTakenText(const StoredClimateRegion& region)
{
    return "気象地区は番号 " + std::to_string(region.ChikuID) + " の " + region.Name +
           " として開きました。\r\n\r\nこのプロジェクトには気象地区の記録がないため、マスターのこの番号の地区で計算します。"
           "違う地区のときは「建物概要」で気象地区を選び直してください。プロジェクトを保存すると、この地区として記録します。";
}

std::string ClimateRegionName(dao::Database& master, int chikuID)
{
    const MasterClimateRegion row = ReadMasterClimateRegion(master, chikuID);
    return row.Name.empty() ? "(" + std::to_string(chikuID) + ")" : row.Name;
}

namespace {

constexpr const char* kMonthFields[] = {"TukiHeikinMinDB", "TukiHeikinMaxDB", "TukiHeikinRH", "KisetuID",
                                        "NissyouRitu"};

// Whether a month's figure holds anything: blank and 0 are what a row
// added in the maintenance program holds until its months are entered.
bool Entered(const dao::Value& v)
{
    if (v.IsNull()) return false;
    if (v.IsNumber()) return v.ToDouble() != 0;
    const std::string text = Trim(v.ToString());
    return !text.empty() && text != "0";
}

}  // namespace

bool ClimateMonthsEntered(dao::Database& master, int chikuID)
{
    dao::Recordset rs = master.OpenTable("KisyouChikuMeisai");
    rs.SetIndex("MainKey");
    for (int month = 1; month <= 12; ++month) {
        rs.Seek("=", {dao::Value(chikuID), dao::Value(month)});
        if (rs.NoMatch()) continue;
        for (const char* field : kMonthFields)
            if (Entered(rs[field])) return true;
    }
    return false;
}

std::string ClimateMonthsRefusal(const std::string& regionName)
{
    return "気象地区 " + regionName +
           " の月別平年値 (最低気温・最高気温・相対湿度・季節・日照率) が入力されていません。\r\n\r\n"
           "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「気象地区」で " + regionName +
           " を選び「地区明細...」で入力してから、この計算をやり直してください。";
}

void RequireClimateMonths(dao::Database& master, int chikuID)
{
    if (ClimateMonthsEntered(master, chikuID)) return;
    throw MissingClimateRegionError(ClimateMonthsRefusal(ClimateRegionName(master, chikuID)));
}
