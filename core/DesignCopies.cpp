#include "core/DesignCopies.h"

#include "base/ByteLength.h"
#include "base/FileErrorText.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "base/cp932.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/SteadyReads.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/NumberFields.h"
#include "core/records/SettingsRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

bool ReadRegularWorkFile(const std::string& path, std::string& bytes)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    WorkFileHandle file(path, true);  // not being written
    bytes = fileio::ReadAll(path);
    return true;
}

namespace {

namespace HR = HeimenzuRecords;

struct CopyFile {
    const char* Name;      // as GetPlanFileName takes it
    bool Common;           // one file of the project
    int Length;            // its record length
    int32_t MaxRecords;    // the records its layout holds; 0 open-ended
    const char* Holds;     // what the user keeps in it
    const char* Step;      // the window that holds it and what to do there
    int Stage;             // the stage to run again from after the step; -1 none
};

constexpr int kFloorIds = 20;

CopyFile Of(DesignCopy file)
{
    switch (file) {
    case DesignCopy::Tatemono:
        return {"TATEMONO.WK$", true, TatemonoGaiyouRecord::Length, TatemonoChikuRecord::RecordNo, "建物概要",
                "「建物概要」を開いて表示された内容を確かめ、足りないフロアの行や値を入れ直して保存してください。", 3};
    case DesignCopy::Hekitaik:
        return {"HEKITAIK.WK$", true, HekitaiKouseiRecord::Length, 0, "建物概要の壁体の構成材料",
                "「建物概要」を開いて各壁体の構成材料を確かめ、選び直して保存してください。", 3};
    case DesignCopy::Shituyou:
        return {"SHITUYOU.WK$", true, ShituYoutoRecord::Length, 100, "室用途",
                "「各階平面図」の「室用途の編集」を開いて室用途の値を確かめ、入れ直して閉じてください。", 3};
    case DesignCopy::Heimenz1:
        return {"HEIMENZ1.WK$", true, ShituRecord::Length, (kFloorIds + 1) * HR::RoomsPerFloor, "各階平面図の室",
                "「各階平面図」を開いて各階の室を確かめ、描き直して保存してください。", 3};
    case DesignCopy::Heimenz2:
        return {"HEIMENZ2.WK$", true, HeimenzuLineRecord::Length, (kFloorIds + 1) * HR::DrawingBlock,
                "各階平面図の線と文字", "「各階平面図」を開いて各階の線と文字を確かめ、描き直して保存してください。", 3};
    case DesignCopy::System:
        return {"SYSTEM.WK", false, NetugenSystemRecord::Length, 4, "熱源システムと空調システム",
                "「熱源システム」と「空調システム」を開いて内容を確かめ、選び直して保存してください。", 3};
    case DesignCopy::Keitou:
        return {"KEITOU.WK", false, KeitouRecord::Length, (kFloorIds + 1) * SystemRecords::KeitouPerFloor,
                "空調系統", "「各階平面図」の「系統の編集」を開いて各階の空調系統を確かめ、入れ直して閉じてください。", 3};
    case DesignCopy::Heimenz3:
        return {"HEIMENZ3.WK", false, KuucyouShituPlan::Length, (kFloorIds + 1) * HR::RoomsPerFloor,
                "各階平面図の空調室の設定",
                "「各階平面図」を開いて各空調室の空調系統と外調系統を確かめ、設定し直して保存してください。", 3};
    case DesignCopy::Heimenz4:
        return {"HEIMENZ4.WK", false, HeimenzuFloorRecord::Length, kFloorIds + 1, "各階平面図の機械室とシャフト",
                "「各階平面図」を開いて機械室とシャフトを確かめ、設定し直して保存してください。", 5};
    case DesignCopy::Sougou: break;
    }
    return {"SOUGOU.WK$", true, SougouKoumokuRecord::Length, 1, "総合比較表の比較項目",
            "「総合比較表」を開いて比較項目の見出しを確かめ、入れ直して閉じてください。", -1};
}

std::string PathOf(DesignCopy file, int plan)
{
    const CopyFile f = Of(file);
    return App().WorkDir + GetPlanFileName(f.Name, f.Common ? 0 : plan);
}

// The plan of a plan's file by its path (its last character); 0 for a project's.
int PlanOfPath(DesignCopy file, const std::string& path)
{
    if (Of(file).Common || path.empty()) return 0;
    const char last = path.back();
    return last >= '1' && last <= '3' ? last - '0' : 0;
}

// Record n (from 1) of the bytes; blank where they end before it.
template <class Record>
Record At(const std::string& bytes, int32_t n)
{
    return WorkRecordAt<Record>(bytes, n);
}

template <class Record>
int32_t Records(const std::string& bytes)
{
    return int32_t(bytes.size() / sizeof(Record));
}

bool IsBlankRecord(const std::string& bytes, int32_t n, int length)
{
    const std::size_t at = std::size_t(n - 1) * std::size_t(length);
    if (at >= bytes.size()) return true;
    const std::size_t end = std::min(bytes.size(), at + std::size_t(length));
    for (std::size_t i = at; i < end; ++i)
        if (bytes[i] != ' ') return false;
    return true;
}

// A text as the windows write it: printable Shift-JIS, no byte that does
// not decode.
template <std::size_t N>
bool IsText(const Field<N>& field)
{
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<unsigned char>(field.b[i]) < 0x20 || field.b[i] == 0x7F) return false;
    const std::string utf8 = cp932::FromSjis(std::string_view(field.b, N));
    // Bytes that do not decode come back as U+F700 + byte (EF 9C 80 .. EF 9F BF).
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i)
        if (static_cast<unsigned char>(utf8[i]) == 0xEF && static_cast<unsigned char>(utf8[i + 1]) >= 0x9C &&
            static_cast<unsigned char>(utf8[i + 1]) <= 0x9F)
            return false;
    return true;
}

template <class... Fields>
bool AreTexts(const Fields&... fields)
{
    return (IsText(fields) && ...);
}

// A cell of the machine rooms and shafts: blank, "-" or a room's number.
template <std::size_t N>
bool IsCell(const Field<N>& field)
{
    return IsNumberField(field) || recordfield::GetText(field.b, N).find_first_not_of(" -") == std::string::npos;
}

// The building's floor rows as the readers take them (FloorList), with
// what TATEMONO's whole-reader found.
struct Building {
    bool Read = false;  // TATEMONO read whole
    std::vector<TatemonoFloorRecord> Rows;
    std::set<int> FloorIds;  // the rows' IDs and the roof's 0
    // The constructions with a coefficient that the heat load takes layers
    // of: (owner FloorID, kind, symbol); the building's own are owner 0.
    std::vector<std::tuple<int, int, std::string>> Constructions;
};

Building ReadBuilding()
{
    Building b;
    std::string bytes;
    if (!NotWholeDesignCopy(DesignCopy::Tatemono, 0).empty() || !ReadRegularWorkFile(PathOf(DesignCopy::Tatemono, 0), bytes))
        return b;
    b.Read = true;
    b.FloorIds.insert(0);
    for (int32_t n = TatemonoFloorRecord::FirstRecord; n < TatemonoFloorRecord::FirstRecord + TatemonoFloorRecord::MaxRows;
         ++n) {
        const TatemonoFloorRecord r = At<TatemonoFloorRecord>(bytes, n);
        if (r.FloorID.Int() == 0) break;
        b.Rows.push_back(r);
        b.FloorIds.insert(r.FloorID.Int());
        if (r.Gaiheki.K.Value() != 0) b.Constructions.emplace_back(r.FloorID.Int(), 3, Trim(r.Gaiheki.HekitaiKigou.Text()));
    }
    // The building's roof, inner wall, ceiling and floor, pilotis and slab (kinds 4 to 8).
    const TatemonoGaiyouRecord g = At<TatemonoGaiyouRecord>(bytes, 1);
    for (int e = tatemono::kHekitaiYane; e <= tatemono::kHekitaiDomayuka; ++e)
        if (g.Hekitai[e].K.Value() != 0) b.Constructions.emplace_back(0, 4 + e, Trim(g.Hekitai[e].HekitaiKigou.Text()));
    return b;
}

// ---- the whole-readers: each gives why its file is not whole, "" when it is

bool MadeByNow(DesignCopy file, int plan);

std::string TatemonoFault(const std::string& bytes)
{
    const TatemonoGaiyouRecord g = At<TatemonoGaiyouRecord>(bytes, 1);
    // No building yet, unless the project has been drawn on it.
    if (IsBlankRecord(bytes, 1, TatemonoGaiyouRecord::Length))
        return MadeByNow(DesignCopy::Tatemono, 0) ? "建物の記録がありません。" : "";
    // The overview saves an incomplete building as typed; complete, each row has its storeys and heights.
    const bool complete = IsStageComplete(0);
    if (!AreNumberFields(g.ChikuID, g.TatemonoYoutoID, g.ChijouKaisuu, g.ChikaKaisuu, g.NobeMenseki,
                         g.TatemonoKouzouID, g.HouiID, g.MinFloor, g.MaxFloor) ||
        !AreTexts(g.Syozaichi, g.TatemonoYoutoName, g.TatemonoKouzouName, g.DojouName, g.ChikuName))
        return "建物の記録の値が読めません。";
    for (const auto& flag : g.KuucyouFLG)
        if (!flag.IsBlank() && flag.Text() != "0" && flag.Text() != "1") return "空調月の値が読めません。";
    for (const HekitaiEntry& e : g.Hekitai)
        if (!AreNumberFields(e.HekitaiID, e.K) || !IsText(e.HekitaiKigou)) return "壁体設定の値が読めません。";
    // The rows as the readers take them: up to the first without an ID.
    int32_t n = TatemonoFloorRecord::FirstRecord;
    const int32_t end = TatemonoFloorRecord::FirstRecord + TatemonoFloorRecord::MaxRows;
    std::set<int> ids;
    int low = 99, high = -99;
    for (; n < end; ++n) {
        const TatemonoFloorRecord r = At<TatemonoFloorRecord>(bytes, n);
        if (!IsNumberField(r.FloorID)) return "フロアの行が読めません。";
        if (r.FloorID.Int() == 0) break;
        const std::string row = "フロア " + std::to_string(n - 1) + "行目";
        if (!AreNumberFields(r.FloorFrom, r.FloorTo, r.Kaidaka, r.TenjouDaka) ||
            (complete && !AreFilledNumbers(r.FloorFrom, r.FloorTo, r.Kaidaka, r.TenjouDaka)) ||
            !AreNumberFields(r.KyuujituID, r.Gaiheki.HekitaiID, r.Gaiheki.K, r.Glass.HekitaiID, r.Glass.K, r.GlassSC,
                             r.GlassTypeID, r.GlassMensekiRitu[0], r.GlassMensekiRitu[1], r.GlassMensekiRitu[2],
                             r.GlassMensekiRitu[3]) ||
            !AreTexts(r.Gaiheki.HekitaiKigou, r.Glass.HekitaiKigou, r.GlassName) || !r.Filler.IsBlank())
            return row + "の値が読めません。";
        const int id = r.FloorID.Int(), from = r.FloorFrom.Int(), to = r.FloorTo.Int();
        if (id < 1 || id > kFloorIds || !ids.insert(id).second ||
            (complete && (from == 0 || to == 0 || r.Kaidaka.Value() <= 0 || r.TenjouDaka.Value() <= 0)))
            return row + "の値が読めません。";
        low = std::min({low, from, to});
        high = std::max({high, from, to});
    }
    // After the rows, nothing: a row left there would come back with a new one.
    for (; n < end && n <= Records<TatemonoFloorRecord>(bytes); ++n)
        if (!IsBlankRecord(bytes, n, TatemonoFloorRecord::Length)) return "フロアの行のあとに記録があります。";
    // The climate region's record past the rows: blank in an earlier
    // release's file (which ends with the rows), else its number, name and
    // figures as the overview writes them.
    if (!IsBlankRecord(bytes, TatemonoChikuRecord::RecordNo, TatemonoChikuRecord::Length)) {
        const TatemonoChikuRecord c = At<TatemonoChikuRecord>(bytes, TatemonoChikuRecord::RecordNo);
        bool whole = IsNumberField(c.ChikuID) && IsText(c.ChikuName) && c.Filler.IsBlank();
        for (const auto& figure : c.Climate) whole = whole && IsText(figure);
        if (!whole) return "気象地区の記録の値が読めません。";
    }
    // The lowest and highest storeys the overview saved with its rows: a
    // row lost since leaves them where they were.
    // A file whose writer never recorded them (both 0) is held to its
    // storey counts: its rows reach the top storey and the lowest.
    int top = g.MaxFloor.Int(), bottom = g.MinFloor.Int();
    if (top == 0 && bottom == 0 && g.ChijouKaisuu.Int() > 0) {
        top = g.ChijouKaisuu.Int();
        bottom = g.ChikaKaisuu.Int() > 0 ? -g.ChikaKaisuu.Int() : 1;
    }
    // Rows short of them lost a row; rows past them are the runs' own to
    // name as rows past the building.
    if (complete && !ids.empty() && (top != 0 || bottom != 0) && (low > bottom || high < top))
        return "フロアの行が足りません (" + std::to_string(bottom) + "～" + std::to_string(top) + "階の建物)。";
    // Storeys recorded and no row left: the rows are lost.
    if (complete && ids.empty() && (g.MinFloor.Int() != 0 || g.MaxFloor.Int() != 0) && g.MinFloor.Int() != 99)
        return "フロアの行がありません。";
    return {};
}

std::string HekitaikFault(const std::string& bytes)
{
    // Every layer is read by its key (owner, kind), the first run of it: a
    // run repeated or a blank between runs reads the same layers.
    const Building building = ReadBuilding();
    std::set<std::pair<int, int>> seen;
    for (int32_t n = 1; n <= Records<HekitaiKouseiRecord>(bytes); ++n) {
        if (IsBlankRecord(bytes, n, HekitaiKouseiRecord::Length)) continue;
        const HekitaiKouseiRecord r = At<HekitaiKouseiRecord>(bytes, n);
        if (!AreFilledNumbers(r.FloorID, r.HekitaiTypeID, r.ZairyouID, r.D, r.Lambda, r.CRho, r.R) ||
            !IsText(r.ZairyouName) || !r.Filler.IsBlank())
            return "構成材料の値が読めません。";
        const std::pair<int, int> key{r.FloorID.Int(), r.HekitaiTypeID.Int()};
        if (key.second < 1 || key.second > 8 || key.first < 0 || key.first > kFloorIds)
            return "構成材料の値が読めません。";
        seen.insert(key);
    }
    // Each construction of the building with a coefficient has its layers
    // (the overview saves them together): none there, the heat load would
    // have no response of it.
    if (building.Read)
        for (const auto& [owner, kind, symbol] : building.Constructions)
            if (!seen.count({owner, kind})) return "壁体「" + symbol + "」の構成材料がありません。";
    return {};
}

// The values a room's heat load takes from its use, by the editor's columns.
std::string ShituyouBlank(const ShituYoutoRecord& r)
{
    // (Its operating hours are only the rooms' defaults: each room keeps its own.)
    const std::pair<const char*, bool> needed[] = {
        {"冷房 乾球温度", r.SekkeiShitunaiDB1.IsBlank()}, {"冷房 相対湿度", r.SekkeiShitunaiRH1.IsBlank()},
        {"暖房 乾球温度", r.SekkeiShitunaiDB2.IsBlank()}, {"暖房 相対湿度", r.SekkeiShitunaiRH2.IsBlank()},
        {"人員密度", r.JininMitudo.IsBlank()},            {"作業状態", r.JininSagyouJyoutaiID.IsBlank()},
        {"照明発熱", r.SyoumeiHatunetu.IsBlank()},        {"機器発熱", r.KikiHatunetu.IsBlank()},
        {"外気量", r.GaikiRyou.IsBlank()},
    };
    for (const auto& [caption, blank] : needed)
        if (blank) return caption;
    return {};
}

// The room uses the air-conditioned rooms name, each with the first room
// that names it.
std::map<int, std::string> UsedRoomUses()
{
    std::map<int, std::string> used;
    std::string rooms;
    if (!ReadRegularWorkFile(PathOf(DesignCopy::Heimenz1, 0), rooms)) return used;
    for (int32_t n = 1; n <= Records<ShituRecord>(rooms); ++n) {
        const ShituRecord r = At<ShituRecord>(rooms, n);
        if (r.ShituType.Int() == 0 && r.ShituNo.Int() > 0 && IsNumberField(r.KuucyouShitu.ShituYoutoID) &&
            r.KuucyouShitu.ShituYoutoID.Int() > 0)
            used.emplace(r.KuucyouShitu.ShituYoutoID.Int(), Trim(r.ShituName.Text()));
    }
    return used;
}

std::string ShituyouFault(const std::string& bytes)
{
    std::set<int> ids;
    bool ended = false;
    std::map<int, ShituYoutoRecord> uses;
    for (int32_t n = 1; n <= Records<ShituYoutoRecord>(bytes); ++n) {
        const ShituYoutoRecord r = At<ShituYoutoRecord>(bytes, n);
        if (IsBlankRecord(bytes, n, ShituYoutoRecord::Length)) {
            ended = true;
            continue;
        }
        if (ended || n > 100) return "室用途が空いた記録のあとにあります。";
        if (!AreFilledNumbers(r.ShituYoutoID) ||
            !AreNumberFields(r.UntenJikan1, r.UntenJikan2, r.SekkeiShitunaiDB1, r.SekkeiShitunaiRH1,
                             r.SekkeiShitunaiDB2, r.SekkeiShitunaiRH2, r.JininMitudo, r.JininSagyouJyoutaiID,
                             r.SyoumeiHatunetu, r.KikiHatunetu, r.GaikiRyou, r.FukaPatternID) ||
            !IsText(r.ShituYoutoName) || !r.Filler.IsBlank())
            return std::to_string(n) + "行目の室用途の値が読めません。";
        const int id = r.ShituYoutoID.Int();
        if (id < 1 || !ids.insert(id).second) return std::to_string(n) + "行目の室用途の値が読めません。";
        uses.emplace(id, r);
    }
    // A value a room's load needs, of a use a room has.
    const std::map<int, std::string> used = UsedRoomUses();
    // The rooms name uses and the table has none: the table is lost (a
    // room's own use the table lacks is the room's, named by the runs).
    if (uses.empty() && !used.empty())
        return "空調室「" + used.begin()->second + "」の室用途 (" + std::to_string(used.begin()->first) +
               ") が室用途の表にありません。";
    for (const auto& [id, room] : used) {
        (void)room;
        const auto use = uses.find(id);
        if (use == uses.end()) continue;
        const std::string blank = ShituyouBlank(use->second);
        if (!blank.empty())
            return "室用途「" + Trim(use->second.ShituYoutoName.Text()) + "」の「" + blank + "」が空欄です。";
    }
    return {};
}

// A record cleared: nothing but blanks and zeros (a number reading 0).
bool IsClearedRecord(const std::string& bytes, int32_t n, int length)
{
    const std::size_t at = std::size_t(n - 1) * std::size_t(length);
    if (at >= bytes.size()) return true;
    const std::size_t end = std::min(bytes.size(), at + std::size_t(length));
    return bytes.find_first_not_of(" 0.", at) >= end;
}

// The records in use of each FloorID's block (its first record `first(id)`,
// `count` records): from the first up to the first that ends the list
// (`ends`: blank, or its number reading 0 with nothing else in it), as
// every reader takes them. Records after the end are never read. A record
// whose number reads 0 beside other figures ends no list: it is in use,
// and is no record a window writes (its fields moved, a hand edit).
template <class First, class Ends>
std::vector<int32_t> InUse(const std::string& bytes, int length, int count, First first, Ends ends)
{
    std::vector<int32_t> used;
    const int32_t records = int32_t(bytes.size() / std::size_t(length));
    for (int id = 0; id <= kFloorIds; ++id) {
        const int32_t from = first(id);
        for (int k = 0; k < count && from + k <= records; ++k) {
            if (IsBlankRecord(bytes, from + k, length) || (ends(from + k) && IsClearedRecord(bytes, from + k, length)))
                break;
            used.push_back(from + k);
        }
    }
    return used;
}

// Whether a block of a FloorID the building lacks holds anything: the
// windows never write one, and blank it whole when a floor is deleted.
bool LackingFloorWritten(const std::string& bytes, int length, int blockRecords, const Building& building)
{
    if (!building.Read) return false;
    const int32_t records = int32_t(bytes.size() / std::size_t(length));
    for (int32_t n = 1; n <= records; ++n)
        if (!building.FloorIds.count(int((n - 1) / blockRecords)) && !IsBlankRecord(bytes, n, length)) return true;
    return false;
}

// The FloorID whose block holds record n.
int BlockOf(int32_t n, int blockRecords) { return int((n - 1) / blockRecords); }

// A key number that ends a list: a number reading 0 (a blank record ends it too).
template <std::size_t N>
bool EndsList(const Field<N>& key)
{
    return IsNumberField(key) && key.Int() == 0;
}

std::string Heimenz1Fault(const std::string& bytes)
{
    const Building building = ReadBuilding();
    const std::vector<int32_t> rooms = InUse(
        bytes, ShituRecord::Length, HR::RoomsPerFloor, [](int id) { return HR::Shitu(id, 0); },
        [&](int32_t n) { return EndsList(At<ShituRecord>(bytes, n).ShituNo); });
    if (LackingFloorWritten(bytes, ShituRecord::Length, HR::RoomsPerFloor, building))
        return "建物にないフロアの室があります。";
    for (int32_t n : rooms) {
        const ShituRecord r = At<ShituRecord>(bytes, n);
        const KuucyouShituCommon& c = r.KuucyouShitu;
        const int type = r.ShituType.Int();
        if (!AreFilledNumbers(r.ShituNo, r.ShituType) ||
            !AreNumberFields(r.TypeID, r.TextNo, r.EdgeCount, r.ParentShituNo, r.Menseki, c.ShituYoutoID, c.ShituCount,
                             c.KyuujituID, c.UntenJikan[0], c.UntenJikan[1], c.ShikiriNagasa, c.YaneFLG, c.PirotyFLG,
                             c.DomayukaFLG, c.ChikahekiFLG) ||
            !IsText(r.ShituName) || r.ShituNo.Int() < 1 || r.ShituNo.Int() > HR::RoomsPerFloor || type < -1 || type > 4)
            return "室の値が読めません。";
        for (const auto& side : c.HekiNagasa)
            for (const auto& length : side)
                if (!IsNumberField(length)) return "室の値が読めません。";
        if (building.Read && !building.FloorIds.count(BlockOf(n, HR::RoomsPerFloor)))
            return "建物にないフロアの室があります。";
    }
    // The heat loads were made from rooms: none left, the plans lost them.
    if (IsStageComplete(3) && bytes.find_first_not_of(' ') == std::string::npos) return "室がありません。";
    return {};
}

// The FloorIDs whose first room was traced from wall lines.
std::vector<int> FloorsWithTracedRooms()
{
    std::vector<int> floors;
    std::string rooms;
    if (!ReadRegularWorkFile(PathOf(DesignCopy::Heimenz1, 0), rooms)) return floors;
    for (int id = 0; id <= kFloorIds; ++id) {
        const ShituRecord first = At<ShituRecord>(rooms, HR::Shitu(id, 0));
        if (first.ShituNo.Int() > 0 && first.EdgeCount.Int() > 0) floors.push_back(id);
    }
    return floors;
}

std::string Heimenz2Fault(const std::string& bytes)
{
    const Building building = ReadBuilding();
    const auto block = [&](int offset, int count, auto ends, auto whole) -> std::string {
        for (int32_t n : InUse(bytes, HeimenzuLineRecord::Length, count,
                               [offset](int id) { return id * HR::DrawingBlock + offset + 1; }, ends)) {
            if (!whole(n)) return "線か文字の値が読めません。";
            if (building.Read && !building.FloorIds.count(BlockOf(n, HR::DrawingBlock)))
                return "建物にないフロアの線か文字があります。";
        }
        return {};
    };
    if (LackingFloorWritten(bytes, HeimenzuLineRecord::Length, HR::DrawingBlock, building))
        return "建物にないフロアの線か文字があります。";
    std::string fault = block(
        0, HR::LinesPerFloor, [&](int32_t n) { return EndsList(At<HeimenzuLineRecord>(bytes, n).LineNo); },
        [&](int32_t n) {
            const HeimenzuLineRecord r = At<HeimenzuLineRecord>(bytes, n);
            return AreFilledNumbers(r.LineNo, r.LineType, r.X1, r.Y1, r.X2, r.Y2) && r.LineNo.Int() > 0 &&
                   AreNumberFields(r.ShituNo1, r.EdgeNo1, r.ShituNo2, r.EdgeNo2);
        });
    if (fault.empty())
        fault = block(
            HR::LinesPerFloor, HR::TextsPerFloor,
            [&](int32_t n) { return EndsList(At<HeimenzuTextRecord>(bytes, n).TextNo); },
            [&](int32_t n) {
                const HeimenzuTextRecord r = At<HeimenzuTextRecord>(bytes, n);
                return AreFilledNumbers(r.TextNo, r.TextType, r.X, r.Y) && r.TextNo.Int() > 0 &&
                       AreNumberFields(r.ShituNo) && IsText(r.Text);
            });
    if (fault.empty())
        fault = block(
            HR::LinesPerFloor + HR::TextsPerFloor, HR::FreeLinesPerFloor,
            [&](int32_t n) { return EndsList(At<HeimenzuFreeLineRecord>(bytes, n).LineNo); },
            [&](int32_t n) {
                const HeimenzuFreeLineRecord r = At<HeimenzuFreeLineRecord>(bytes, n);
                return AreFilledNumbers(r.LineNo, r.LineType, r.X1, r.Y1, r.X2, r.Y2) && r.LineNo.Int() > 0;
            });
    if (!fault.empty()) return fault;
    // A room is traced from its floor's wall lines: a floor with rooms and
    // no line lost its drawing.
    for (int id : FloorsWithTracedRooms())
        if (IsBlankRecord(bytes, HR::Line(id, 0), HeimenzuLineRecord::Length)) return "室のある階の線がありません。";
    return {};
}

template <std::size_t N>
bool IsCodeField(const Field<N>& f)
{
    return IsText(f);
}

bool IsSecchi(const SecchiIchi& s) { return AreNumberFields(s.SecchiIchiID1, s.SecchiIchiID2, s.SecchiFloorID); }

// The heat-source systems (1 main, 2 sub) the plan's systems are served by,
// from KEITOU's records that read as systems.
std::set<int> ServedNetugen(int plan)
{
    std::set<int> served;
    std::string bytes;
    if (!ReadRegularWorkFile(PathOf(DesignCopy::Keitou, plan), bytes)) return served;
    for (int32_t n = 1; n <= Records<KeitouRecord>(bytes); ++n) {
        const KeitouRecord r = At<KeitouRecord>(bytes, n);
        if (AreFilledNumbers(r.KeitouID, r.NetugenSystemNo) && r.KeitouID.Int() > 0) served.insert(r.NetugenSystemNo.Int());
    }
    return served;
}

std::string SystemFault(const std::string& bytes, int plan)
{
    for (int32_t n = 1; n <= Records<NetugenSystemRecord>(bytes); ++n) {
        if (n <= 2) {
            const NetugenSystemRecord r = At<NetugenSystemRecord>(bytes, n);
            bool ok = AreNumberFields(r.NetugenSystemKubunID, r.ChikunetusouTypeID, r.MizuNetukoukanki,
                                      r.ReikyakutouType, r.PumpHoushiki, r.PumpSeigyo, r.SubRiyouKeitai, r.HeiyouRitu,
                                      r.HeiyouJikan[0], r.HeiyouJikan[1], r.ChikunetuReiDanKubun) &&
                      IsSecchi(r.ReikyakuSecchi) && r.Filler.IsBlank();
            for (const NetugenSource& s : r.Source)
                ok = ok && AreNumberFields(s.NetugenSystemID, s.NetugenEnergyID) && IsSecchi(s.Secchi) &&
                     IsCodeField(s.BunruiCode);
            if (!ok) return n == 1 ? "メインの熱源システムの値が読めません。" : "サブの熱源システムの値が読めません。";
        } else {
            const KuucyouSystemRecord r = At<KuucyouSystemRecord>(bytes, n);
            if (!AreNumberFields(r.DuctHoushiki, r.VavSeigyo, r.BunsankiToritukeKeishiki, r.KashitukiHoushiki,
                                 r.KashitukiNetugen) ||
                !IsSecchi(r.KuucyoukiSecchi) || !IsSecchi(r.GaicyoukiSecchi) ||
                !AreTexts(r.KuucyoukiCode, r.BunsankiCode, r.GaicyoukiCode, r.ZennetuKoukankiCode) ||
                !r.Filler.IsBlank())
                return n == 3 ? "メインの空調方式の値が読めません。" : "サブの空調方式の値が読めません。";
        }
    }
    // A plan with systems has its main heat-source system (the windows
    // never leave systems without it; a sub may go and leave its systems).
    if (ServedNetugen(plan).count(1) && At<NetugenSystemRecord>(bytes, 1).NetugenSystemKubunID.Int() <= 0)
        return "空調系統のあるメインの熱源システムがありません。";
    return {};
}

// The systems rooms are assigned to in the plan (floor group, system), from
// the room settings that read as numbers.
std::set<std::pair<int, int>> AssignedSystems(int plan)
{
    std::set<std::pair<int, int>> assigned;
    std::string rooms, settings;
    if (!ReadRegularWorkFile(PathOf(DesignCopy::Heimenz1, 0), rooms) || !ReadRegularWorkFile(PathOf(DesignCopy::Heimenz3, plan), settings))
        return assigned;
    for (int32_t n = 1; n <= Records<ShituRecord>(rooms); ++n) {
        const ShituRecord r = At<ShituRecord>(rooms, n);
        if (r.ShituNo.IsBlank() || r.ShituType.Int() != 0) continue;
        const KuucyouShituPlan a = At<KuucyouShituPlan>(settings, n);
        if (AreNumberFields(a.KuucyoukiKeitouFloorID, a.KuucyoukiKeitouID) && a.KuucyoukiKeitouID.Int() > 0)
            assigned.insert({a.KuucyoukiKeitouFloorID.Int(), a.KuucyoukiKeitouID.Int()});
    }
    return assigned;
}

std::string KeitouFault(const std::string& bytes, int plan)
{
    const Building building = ReadBuilding();
    const std::vector<int32_t> systems = InUse(
        bytes, KeitouRecord::Length, SystemRecords::KeitouPerFloor,
        [](int id) { return SystemRecords::Keitou(id, 0); },
        [&](int32_t n) { return EndsList(At<KeitouRecord>(bytes, n).KeitouID); });
    if (LackingFloorWritten(bytes, KeitouRecord::Length, SystemRecords::KeitouPerFloor, building))
        return "建物にないフロアの空調系統があります。";
    for (int32_t n : systems) {
        const KeitouRecord r = At<KeitouRecord>(bytes, n);
        if (!AreFilledNumbers(r.KeitouID, r.NetugenSystemNo, r.KuucyoukiKubun) ||
            !AreNumberFields(r.ReidanKubun, r.GaikiSyoriFloorID, r.GaikiSyoriKeitouID, r.Kashituki, r.GaikiReibou,
                             r.HaikanHoushiki, r.HaikanKeitou1, r.HaikanKeitou2) ||
            !IsCell(r.KikaishituNo) || !IsCell(r.ShaftNo) || !IsText(r.KeitouName) || !r.Filler.IsBlank())
            return "空調系統の値が読めません。";
        const int id = r.KeitouID.Int(), netugen = r.NetugenSystemNo.Int(), kind = r.KuucyoukiKubun.Int();
        // Cooling/heating (1 to 3) is an air handler's always; the other kinds
        // hold 0 where the system table locks the column (blank in earlier
        // saves), or what they held before a change of the heat source.
        const int reidan = r.ReidanKubun.Int();
        if (id < 1 || id > 99 || (netugen != 1 && netugen != 2) || kind < 1 || kind > 4 || reidan < 0 || reidan > 3 ||
            (kind == 1 && reidan == 0))
            return "空調系統の値が読めません。";
        if (building.Read && !building.FloorIds.count(BlockOf(n, SystemRecords::KeitouPerFloor)))
            return "建物にないフロアの空調系統があります。";
    }
    // Rooms assigned to systems, and none there to serve them.
    if (systems.empty() && !AssignedSystems(plan).empty()) return "空調室に設定された空調系統がありません。";
    return {};
}

std::string Heimenz3Fault(const std::string& bytes, int plan)
{
    std::string rooms;
    const bool roomsRead = NotWholeDesignCopy(DesignCopy::Heimenz1, 0).empty() &&
                           ReadRegularWorkFile(PathOf(DesignCopy::Heimenz1, 0), rooms);
    for (int32_t n = 1; n <= Records<KuucyouShituPlan>(bytes); ++n) {
        if (IsBlankRecord(bytes, n, KuucyouShituPlan::Length)) continue;
        const KuucyouShituPlan r = At<KuucyouShituPlan>(bytes, n);
        if (!AreNumberFields(r.KuucyoukiKeitouFloorID, r.KuucyoukiKeitouID, r.BunsankiKeishikiID,
                             r.GaicyoukiKeitouFloorID, r.GaicyoukiKeitouID) ||
            !r.Filler.IsBlank())
            return "空調室の設定の値が読めません。";
        // The settings of a room that is there.
        if (roomsRead && IsBlankRecord(rooms, n, ShituRecord::Length)) return "各階平面図にない室の設定があります。";
    }
    // The heat loads were made with every air-conditioned room's settings.
    if (roomsRead && IsStageComplete(3))
        for (int32_t n = 1; n <= Records<ShituRecord>(rooms); ++n) {
            const ShituRecord r = At<ShituRecord>(rooms, n);
            if (r.ShituNo.Int() > 0 && r.ShituType.Int() == 0 && IsBlankRecord(bytes, n, KuucyouShituPlan::Length))
                return "空調室「" + Trim(r.ShituName.Text()) + "」の設定がありません。";
        }
    if (!roomsRead || !NotWholeDesignCopy(DesignCopy::Keitou, plan).empty()) return {};
    // Each system a room is assigned to is one of the plan's.
    std::string keitou;
    ReadRegularWorkFile(PathOf(DesignCopy::Keitou, plan), keitou);
    const Building building = ReadBuilding();
    for (const auto& [floorId, keitouId] : AssignedSystems(plan)) {
        // The runs find a FloorID the rows lack on the roof's group.
        const int group = building.FloorIds.count(floorId) ? floorId : 0;
        bool found = false;
        for (int k = 0; k < SystemRecords::KeitouPerFloor && !found; ++k) {
            const KeitouRecord r = At<KeitouRecord>(keitou, SystemRecords::Keitou(group, k));
            found = r.KeitouID.Int() == keitouId;
        }
        if (!found) return "空調室に、その階にない空調系統が設定されています。";
    }
    return {};
}

std::string Heimenz4Fault(const std::string& bytes)
{
    const Building building = ReadBuilding();
    for (int32_t n = 1; n <= Records<HeimenzuFloorRecord>(bytes); ++n) {
        if (IsBlankRecord(bytes, n, HeimenzuFloorRecord::Length)) continue;
        const HeimenzuFloorRecord r = At<HeimenzuFloorRecord>(bytes, n);
        for (const auto& j : r.KikaishituNo)
            for (const auto& cell : j)
                if (!IsCell(cell)) return "機械室の値が読めません。";
        for (const auto& g : r.ShaftNo)
            for (const auto& cell : g)
                if (!IsCell(cell)) return "シャフトの値が読めません。";
        if (building.Read && !building.FloorIds.count(n - 1)) return "建物にないフロアの機械室かシャフトがあります。";
    }
    return {};
}

std::string SougouFault(const std::string& bytes)
{
    const SougouKoumokuRecord r = At<SougouKoumokuRecord>(bytes, 1);
    for (const SougouKoumoku& k : r.Koumoku)
        if (!AreTexts(k.KoumokuName, k.SyousaiName[0], k.SyousaiName[1])) return "比較項目の見出しが読めません。";
    if (r.KoumokuFLG.Text() != "1") return "比較項目の見出しが読めません。";
    return {};
}

// Whether the file is there with a record that is not blank.
bool HasRecords(const std::string& path)
{
    std::string bytes;
    return ReadRegularWorkFile(path, bytes) && bytes.find_first_not_of(' ') != std::string::npos;
}

// Whether a missing file is one the project has made: the room uses and
// the comparison headings from its creation, the building once its
// overview is complete, the plans' systems once theirs are, the plans and
// their room settings once the heat loads were made from them.
bool MadeByNow(DesignCopy file, int plan)
{
    switch (file) {
    // The room uses a room names (a new project's copy of the master's
    // may have failed: the rooms then name none).
    case DesignCopy::Shituyou: return !UsedRoomUses().empty();
    case DesignCopy::Sougou: return IsBukkenOpen();
    // The building, once complete and drawn on or loaded; its layers, once
    // it has a construction with a coefficient.
    case DesignCopy::Tatemono:
        return IsStageComplete(0) &&
               (fileio::Exists(App().WorkDir + "HEIMENZ1.WK$") || fileio::Exists(App().WorkDir + "MAXFUKA1.WK$"));
    case DesignCopy::Hekitaik: return IsStageComplete(0) && !ReadBuilding().Constructions.empty();
    case DesignCopy::System: {
        // A plan is there while its systems are: another file of the
        // plan without them is the plan's systems lost.
        // (A plan deleted goes with all its files.)
        return HasRecords(PathOf(DesignCopy::Keitou, plan)) || HasRecords(PathOf(DesignCopy::Heimenz3, plan));
    }
    // The systems, where rooms are assigned to them.
    case DesignCopy::Keitou: return !AssignedSystems(plan).empty();
    // The rooms, where their drawing or a plan's settings of them are there.
    case DesignCopy::Heimenz1: {
        if (HasRecords(PathOf(DesignCopy::Heimenz2, 0))) return true;
        for (int p = 1; p <= 3; ++p)
            if (HasRecords(PathOf(DesignCopy::Heimenz3, p))) return true;
        return false;
    }
    // The drawing, where a room was traced on it.
    case DesignCopy::Heimenz2: return !FloorsWithTracedRooms().empty();
    // A plan's room settings, once its heat loads were made from its
    // air-conditioned rooms (a plan whose rooms are not set yet has none:
    // the runs name the rooms).
    case DesignCopy::Heimenz3:
        return HasRecords(App().WorkDir + GetPlanFileName("MAXFUKA2.WK", plan)) &&
               HasRecords(PathOf(DesignCopy::Keitou, plan)) && !UsedRoomUses().empty();
    // Its cells: none is a plan without machine rooms or shafts.
    case DesignCopy::Heimenz4: break;
    }
    return false;  // no machine room or shaft set yet
}

std::string Fault(DesignCopy file, int plan, const std::string& bytes)
{
    const CopyFile f = Of(file);
    if (bytes.size() % std::size_t(f.Length) != 0) return "最後の記録が途中で切れています。";
    if (f.MaxRecords > 0 && bytes.size() > std::size_t(f.MaxRecords) * std::size_t(f.Length))
        return "記録が多すぎます。";
    switch (file) {
    case DesignCopy::Tatemono: return bytes.empty() && MadeByNow(file, plan) ? "ファイルが空です。" : TatemonoFault(bytes);
    case DesignCopy::Hekitaik: return HekitaikFault(bytes);
    case DesignCopy::Shituyou: return bytes.empty() ? "ファイルが空です。" : ShituyouFault(bytes);
    case DesignCopy::Heimenz1: return Heimenz1Fault(bytes);
    case DesignCopy::Heimenz2: return Heimenz2Fault(bytes);
    case DesignCopy::System: return SystemFault(bytes, plan);
    case DesignCopy::Keitou: return KeitouFault(bytes, plan);
    case DesignCopy::Heimenz3: return Heimenz3Fault(bytes, plan);
    case DesignCopy::Heimenz4: return Heimenz4Fault(bytes);
    case DesignCopy::Sougou: break;
    }
    return bytes.empty() ? "ファイルが空です。" : SougouFault(bytes);
}

// Why the file at the path is not whole; "" when it is.
std::string Why(DesignCopy file, int plan, const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return MadeByNow(file, plan) ? "missing" : std::string();
    if (!S_ISREG(st.st_mode)) return "not regular";
    try {
        std::string bytes;
        if (!ReadRegularWorkFile(path, bytes)) return "not regular";
        return Fault(file, plan, bytes);
    } catch (const std::exception&) {
        return "ファイルが読み込めません。";
    }
}

}  // namespace

const std::vector<DesignCopy>& DesignCopyList()
{
    static const std::vector<DesignCopy> list = {
        DesignCopy::Tatemono, DesignCopy::Hekitaik, DesignCopy::Shituyou, DesignCopy::Heimenz1, DesignCopy::Heimenz2,
        DesignCopy::System,   DesignCopy::Keitou,   DesignCopy::Heimenz3, DesignCopy::Heimenz4, DesignCopy::Sougou};
    return list;
}

std::string DesignCopyName(DesignCopy file) { return Of(file).Name; }

bool IsProjectDesignCopy(DesignCopy file) { return Of(file).Common; }

std::string DesignCopyPath(DesignCopy file, int plan) { return PathOf(file, plan); }

std::string NotWholeDesignCopy(DesignCopy file, int plan)
{
    if (!IsBukkenOpen()) return {};
    return SteadyReads::Kept<std::string>("NotWholeDesignCopy " + std::to_string(int(file)) + " " + std::to_string(plan),
                                          [&] {
                                              const std::string path = PathOf(file, plan);
                                              return Why(file, plan, path).empty() ? std::string() : path;
                                          });
}

std::string NotWholeDesignCopyText(DesignCopy file, const std::string& path)
{
    const CopyFile f = Of(file);
    const std::string why = Why(file, PlanOfPath(file, path), path);
    const std::string then =
        f.Stage < 0 ? std::string() : "そのあと「" + StageStepName(f.Stage) + "」から計算をやり直してください。";
    if (why == "not regular") return NotRegularFileText(path) + f.Step + then;
    const std::string head = path + "\r\n\r\n" + f.Holds + "のファイル";
    if (why == "missing") return head + "が見つかりません。" + f.Step + then;
    return head + "が壊れているため読み込めません。" + (why.empty() ? std::string() : why) + "\r\n" + f.Step + then;
}

void RequireWholeDesignCopy(DesignCopy file, int plan)
{
    const std::string path = NotWholeDesignCopy(file, plan);
    if (!path.empty()) throw VrkError(NotWholeDesignCopyText(file, path));
}

void RequireWholeDesignCopies(std::initializer_list<DesignCopy> files)
{
    const std::string text = NotWholeDesignText(files);
    if (!text.empty()) throw VrkError(text);
}

void RequireWholePlanDesign(std::initializer_list<DesignCopy> files, int plan)
{
    for (DesignCopy file : DesignCopyList())
        if (std::find(files.begin(), files.end(), file) != files.end() && (IsProjectDesignCopy(file) || plan > 0))
            RequireWholeDesignCopy(file, IsProjectDesignCopy(file) ? 0 : plan);
}

std::string LostPlanSystemsText()
{
    if (!IsBukkenOpen()) return {};
    for (int plan = 1; plan <= 3; ++plan)
        if (!ExistsPlan(plan) && MadeByNow(DesignCopy::System, plan))
            return NotWholeDesignCopyText(DesignCopy::System, PathOf(DesignCopy::System, plan));
    return {};
}

std::string NotWholeDesignText(std::initializer_list<DesignCopy> files)
{
    // In the list's order, so that a file is judged with those before it whole.
    for (DesignCopy file : DesignCopyList()) {
        if (std::find(files.begin(), files.end(), file) == files.end()) continue;
        for (int plan = 0; plan <= 3; ++plan) {
            if (IsProjectDesignCopy(file) != (plan == 0)) continue;
            // A plan without its systems is no plan, unless its other files say it was.
            if (plan > 0 && !ExistsPlan(plan) && !(file == DesignCopy::System && MadeByNow(file, plan))) continue;
            const std::string path = NotWholeDesignCopy(file, plan);
            if (!path.empty()) return NotWholeDesignCopyText(file, path);
        }
    }
    return {};
}

void TrimDesignCopy(const std::string& path, int recordLength, int maxRecords)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || recordLength <= 0) return;
    off_t keep = st.st_size - st.st_size % recordLength;
    if (maxRecords > 0) keep = std::min<off_t>(keep, off_t(maxRecords) * recordLength);
    if (keep != st.st_size && ::truncate(path.c_str(), keep) != 0) RaiseFileError(errno);
}
