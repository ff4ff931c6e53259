#include "core/ClimateRegion.h"

#include "core/DesignCopies.h"
#include "core/MasterRanges.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/SteadyReads.h"
#include "core/StageSteps.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "platform/MasterValue.h"
#include "platform/MessageLists.h"
#include "platform/dao.h"
#include "platform/dao_reads.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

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

// A coordinate as a figure; none where the text holds none.
std::optional<double> Degrees(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The same coordinate within the rounding of the figures a keeper sees and
// types again: a figure retyped as shown, or a slip of the last digit, stays
// the same place; the next station is further away than this.
bool SameDegrees(const std::string& recorded, const std::string& now)
{
    if (recorded == now) return true;
    const std::optional<double> a = Degrees(recorded), b = Degrees(now);
    return a && b && std::fabs(*a - *b) <= kSamePlaceDegrees + 1e-9;
}

// Whether the row stands where the project recorded its region. A name kept
// without a climate (an earlier release's building record) tells nothing of
// the place.
bool SameCoordinates(const RecordedClimateRegion& recorded, const MasterClimateRegion& row)
{
    if (!recorded.HasClimate) return true;
    return SameDegrees(recorded.Climate[kIdo], row.Climate[kIdo]) &&
           SameDegrees(recorded.Climate[kKeido], row.Climate[kKeido]);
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

// How far a row stands from the recorded coordinates, in degrees (the sum of both).
double Distance(const RecordedClimateRegion& recorded, const MasterClimateRegion& row)
{
    double d = 0;
    for (std::size_t i : {kIdo, kKeido}) {
        const std::optional<double> a = Degrees(recorded.Climate[i]), b = Degrees(row.Climate[i]);
        d += a && b ? std::fabs(*a - *b) : 0;
    }
    return d;
}

PlaceRow RowOfPlace(dao::Database& master, const RecordedClimateRegion& recorded, int except)
{
    if (recorded.ChikuID == 0) return {};
    dao::Recordset rs = master.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    if (rs.Eof()) return {};
    PlaceRow byName, byPlace;
    double nearest = 0;
    const bool placed = recorded.HasClimate && !recorded.Climate[kIdo].empty();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int id = static_cast<int>(rs["ChikuID"].ToLong());
        if (id == except) continue;
        const MasterClimateRegion row = RowOf(rs);
        // The row standing nearest the recorded coordinates, within their rounding.
        if (placed && SameCoordinates(recorded, row)) {
            const double d = Distance(recorded, row);
            if (byPlace.ChikuID == 0 || d < nearest) {
                byPlace = {id, row.Name};
                nearest = d;
            }
        }
        if (byName.ChikuID == 0 && IsRecordedPlace(recorded, row)) byName = {id, row.Name};
    }
    return byPlace.ChikuID != 0 ? byPlace : byName;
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
        r.HeatLoads = record.HeatLoads.Int() == 1;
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
    const dao::UnrecordedReads judging;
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
    // The record of the region the project took; the loads read their climate themselves.
    const dao::UnrecordedReads recording;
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
    const dao::UnrecordedReads recording;
    if (!std::filesystem::exists(TatemonoPath())) return false;
    const ProjectRegion project = ReadProjectRegion();
    if (project.ChikuID == 0) return false;
    const MasterClimateRegion row = ReadMasterClimateRegion(master, project.ChikuID);
    if (MatchClimateRegion(project.ChikuID, project.Recorded, row) != RegionMatch::Same) return false;
    if (SameNameAndClimate(project.Recorded, row)) return false;
    if (project.Recorded.HeatLoads && project.Recorded.HasClimate && IsStageComplete(3)) {
        // The heat loads stand on the climate recorded: it stays, so that a
        // correction since is named until they are computed again. A rename follows.
        if (project.Recorded.Name == row.Name || GetByteLength(row.Name) > long(decltype(TatemonoChikuRecord::ChikuName)::Width))
            return false;
        WorkFileHandle file(TatemonoPath(), false);
        TatemonoChikuRecord record;
        GetRecord(file, TatemonoChikuRecord::RecordNo, record);
        record.ChikuName.SetText(row.Name);
        return PutRecord(file, TatemonoChikuRecord::RecordNo, record);
    }
    return RecordClimateRegion(master, project.ChikuID);
}

std::string ClimateFigureField(int i)
{
    return i >= 0 && i < TatemonoChikuRecord::FigureCount ? kFigureFields[i] : "";
}

std::string ClimateRegionLabel(const StoredClimateRegion& region)
{
    const std::string number = "(" + std::to_string(region.ChikuID) + ")";
    return region.Name.empty() ? number : region.Name + " " + number;
}

std::string MissingClimateRegionText(const StoredClimateRegion& region)
{
    const std::string number = std::to_string(region.ChikuID);
    std::string text;
    if (region.NowAt == 0) {
        text = "気象地区 " + ClimateRegionLabel(region) + " がマスターにありません。";
    } else {
        // The place stands at another number: named there, by the master's name for it.
        text = "気象地区 " + ClimateRegionLabel(region) + " は、マスターでは番号 " + std::to_string(region.NowAt);
        text += !region.NowAtName.empty() && region.NowAtName != region.Name ? " の " + region.NowAtName + " です。"
                                                                             : " にあります。";
    }
    if (!region.MasterName.empty()) text += "マスターの番号 " + number + " は " + region.MasterName + " です。";
    else if (region.NowAt != 0) text += "マスターの番号 " + number + " には地区がありません。";
    return text;
}

std::string MissingClimateRegionShown(const StoredClimateRegion& region)
{
    const std::string number = std::to_string(region.ChikuID);
    const std::string other = region.MasterName.empty() ? std::string() : " (マスターの " + number + " は " + region.MasterName + ")";
    if (region.NowAt == 0) return ClimateRegionLabel(region) + " がマスターにありません" + other;
    return ClimateRegionLabel(region) + " はマスターの " + std::to_string(region.NowAt) + " にあります" + other;
}

namespace {

// The steps that cure it. The row at the project's number that holds another
// place is that place's: no step turns it into the project's.
std::string Steps(const StoredClimateRegion& region)
{
    const std::string number = std::to_string(region.ChikuID);
    const std::string nowAt = region.NowAtName.empty() ? region.Name : region.NowAtName;
    // Where the master holds the place, choosing it there is the cure.
    if (region.NowAt != 0)
        return "「建物概要」で気象地区を " + nowAt + " (" + std::to_string(region.NowAt) + ") に選び直してください。";
    const std::string master = "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で";
    if (!region.MasterName.empty())
        return master + " " + region.Name + " を空いている番号に登録してから、「建物概要」でその地区を選んでください。";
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
    // Which place the project's region is: a check, no figure a result takes.
    const dao::UnrecordedReads judging;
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
    // Whether the region is the project's and whole: a check, no figure a result takes.
    const dao::UnrecordedReads judging;
    if (chikuID == 0) throw VrkError("気象地区が選ばれていません。\r\n\r\n「建物概要」で気象地区を選んでください。");
    const MasterClimateRegion row = ReadMasterClimateRegion(master, chikuID);
    const ProjectRegion project = ReadProjectRegion();
    // Another number than the project's (a caller's own) has nothing recorded beside it.
    const RecordedClimateRegion recorded = project.ChikuID == chikuID ? project.Recorded : RecordedClimateRegion{};
    const RegionMatch match = MatchClimateRegion(chikuID, recorded, row);
    if (match != RegionMatch::Same)
        throw MissingClimateRegionError(MissingClimateRegionRefusal(Unmatched(master, chikuID, recorded, row, match)));
    RequireClimateMonths(master, chikuID);
}

StoredClimateRegion ClimateRegionTakenByNumber(dao::Database& master)
{
    const dao::UnrecordedReads judging;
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
           "違う地区のときは「建物概要」で気象地区を選び直してください。「熱負荷計算」を実行するか、変更したプロジェクトを閉じると、この地区として記録します。";
}

std::string ClimateRegionName(dao::Database& master, int chikuID)
{
    // For words: a rename is followed silently.
    const dao::UnrecordedReads naming;
    const MasterClimateRegion row = ReadMasterClimateRegion(master, chikuID);
    return row.Name.empty() ? "(" + std::to_string(chikuID) + ")" : row.Name;
}

namespace {

// A month's figures as 地区明細 captions them, and whether each holds one.
// A row added in the maintenance program holds 0 until it is entered: a
// temperature may be 0, but not both of a month's; a month's mean humidity,
// sunshine and season are never 0.
struct MonthFigure {
    const char* Field;
    const char* Caption;
};
constexpr MonthFigure kMonthFigures[] = {{"TukiHeikinMinDB", "最低気温"},
                                         {"TukiHeikinMaxDB", "最高気温"},
                                         {"TukiHeikinRH", "相対湿度"},
                                         {"KisetuID", "季節"},
                                         {"NissyouRitu", "日照率"}};
constexpr std::size_t kMinDB = 0, kMaxDB = 1;

// The figure a value holds: none where it is blank; a text no figure reads
// is there (the run that reads it names it).
std::optional<double> FigureOf(const dao::Value& v, bool& there)
{
    there = false;
    if (v.IsNull()) return std::nullopt;
    if (v.IsNumber()) {
        there = true;
        return v.ToDouble();
    }
    const std::string text = Trim(v.ToString());
    if (text.empty()) return std::nullopt;
    there = true;
    return Degrees(text);
}

// The captions of the figures a stored month lacks (every one where it has no row).
std::vector<std::string> MissingFigures(dao::Recordset* month)
{
    std::vector<std::string> missing;
    std::optional<double> figures[std::size(kMonthFigures)];
    bool there[std::size(kMonthFigures)] = {};
    if (month)
        for (std::size_t i = 0; i < std::size(kMonthFigures); ++i)
            figures[i] = FigureOf((*month)[kMonthFigures[i].Field], there[i]);
    const bool temperatures =
        there[kMinDB] && there[kMaxDB] && !(figures[kMinDB] == 0.0 && figures[kMaxDB] == 0.0);
    for (std::size_t i = 0; i < std::size(kMonthFigures); ++i) {
        const bool held = i == kMinDB || i == kMaxDB ? temperatures : there[i] && figures[i] != 0.0;
        if (!held) missing.push_back(kMonthFigures[i].Caption);
    }
    return missing;
}

std::string Joined(const std::vector<std::string>& words, const char* between)
{
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : between) + w;
    return text;
}

std::string MonthsText(int first, int last)
{
    return std::to_string(first) + "月" + (last == first ? "" : "～" + std::to_string(last) + "月");
}

}  // namespace

std::vector<UnenteredMonth> UnenteredClimateMonths(dao::Database& master, int chikuID)
{
    std::vector<UnenteredMonth> months;
    dao::Recordset rs = master.OpenTable("KisyouChikuMeisai");
    rs.SetIndex("MainKey");
    for (int month = 1; month <= 12; ++month) {
        rs.Seek("=", {dao::Value(chikuID), dao::Value(month)});
        std::vector<std::string> missing = MissingFigures(rs.NoMatch() ? nullptr : &rs);
        if (!missing.empty()) months.push_back({month, std::move(missing)});
    }
    return months;
}

std::string ClimateMonthsRefusal(const std::string& regionName, const std::vector<UnenteredMonth>& months)
{
    // Months lacking the same figures on one line: "2月～12月: 最低気温・…".
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < months.size();) {
        std::size_t j = i;
        while (j + 1 < months.size() && months[j + 1].Month == months[j].Month + 1 &&
               months[j + 1].Figures == months[i].Figures)
            ++j;
        lines.push_back(MonthsText(months[i].Month, months[j].Month) + ": " + Joined(months[i].Figures, "・"));
        i = j + 1;
    }
    return "気象地区 " + regionName + " の月別平年値に、入力されていない月があります。" + ListedLines(lines, "    ") +
           "\r\n\r\nマスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「気象地区」で " + regionName +
           " を選び「地区明細...」で入力してから、やり直してください。";
}

void RequireClimateMonths(dao::Database& master, int chikuID)
{
    const std::vector<UnenteredMonth> months = UnenteredClimateMonths(master, chikuID);
    if (months.empty()) return;
    throw MissingClimateRegionError(ClimateMonthsRefusal(ClimateRegionName(master, chikuID), months));
}
