#include "core/WorkFiles.h"

#include "base/ByteLength.h"
#include "base/cp932.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/NumberFields.h"
#include "core/records/SettingsRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

namespace HR = HeimenzuRecords;
namespace ER = EnergyRyoRecords;

constexpr int kFloorIds = 20;  // FloorIDs 1 to 20 and the roof's 0

}  // namespace

// ---- the files

const WorkFileKind& KindOf(WorkFile file)
{
    // Extents as the writers leave them. A window writes a record only where
    // it holds something or where the file already ran past it (a blank is
    // never written past the end), so that a file may end before the last
    // record its layout holds; the records referred to tell what it lost.
    static const std::vector<WorkFileKind> kinds = {
        {WorkFile::Header, "HEADER.WK$", true, BukkenHeaderRecord::Length, Extent::Exactly, 1, {}, -1, Runs({3, 4, 5, 6}), "物件の情報",
         "「ファイル管理」でこの物件を閉じてから開き直してください。読めなかった値は入っていないものとして保存されるので、"
         "物件名は「ﾌｧｲﾙ情報」で、提出先・作成者・日付・プラン名は「印刷」で確かめ、完了していない設計条件は「建物概要」から順に"
         "開いて確かめてください。", 3},
        {WorkFile::Tatemono, "TATEMONO.WK$", true, TatemonoGaiyouRecord::Length, Extent::UpTo, TatemonoChikuRecord::RecordNo,
         {}, -1, Runs({3, 4, 5, 6}), "建物概要",
         "「建物概要」を開いて表示された内容を確かめ、足りないフロアの行や値を入れ直して保存してください。", 3},
        {WorkFile::Hekitaik, "HEKITAIK.WK$", true, HekitaiKouseiRecord::Length, Extent::Open, 0, {}, -1, Runs({3, 6}),
         "建物概要の壁体の構成材料", "「建物概要」を開いて各壁体の構成材料を確かめ、選び直して保存してください。", 3},
        {WorkFile::Shituyou, "SHITUYOU.WK$", true, ShituYoutoRecord::Length, Extent::UpTo, 100, {}, -1, Runs({3, 5, 6}), "室用途",
         "「各階平面図」の「室用途の編集」を開いて室用途の値を確かめ、入れ直して閉じてください。", 3},
        {WorkFile::Heimenz1, "HEIMENZ1.WK$", true, ShituRecord::Length, Extent::UpTo, (kFloorIds + 1) * HR::RoomsPerFloor, {},
         -1, Runs({3, 4, 5, 6}), "各階平面図の室", "「各階平面図」を開いて各階の室を確かめ、描き直して保存してください。", 3},
        {WorkFile::Heimenz2, "HEIMENZ2.WK$", true, HeimenzuLineRecord::Length, Extent::UpTo, (kFloorIds + 1) * HR::DrawingBlock,
         {}, -1, Runs({3, 4, 5, 6}), "各階平面図の線と文字", "「各階平面図」を開いて各階の線と文字を確かめ、描き直して保存してください。", 3},
        {WorkFile::System, "SYSTEM.WK", false, NetugenSystemRecord::Length, Extent::UpTo, 4, {}, -1, Runs({3, 4, 5, 6}),
         "熱源システムと空調システム", "「熱源システム」と「空調システム」を開いて内容を確かめ、選び直して保存してください。", 3},
        {WorkFile::Keitou, "KEITOU.WK", false, KeitouRecord::Length, Extent::UpTo, (kFloorIds + 1) * SystemRecords::KeitouPerFloor,
         {}, -1, Runs({3, 4, 5, 6}), "空調系統", "「各階平面図」の「系統の編集」を開いて各階の空調系統を確かめ、入れ直して閉じてください。", 3},
        {WorkFile::Heimenz3, "HEIMENZ3.WK", false, KuucyouShituPlan::Length, Extent::UpTo, (kFloorIds + 1) * HR::RoomsPerFloor,
         {}, -1, Runs({3, 4, 5, 6}), "各階平面図の空調室の設定",
         "「各階平面図」を開いて各空調室の空調系統と外調系統を確かめ、設定し直して保存してください。", 3},
        {WorkFile::Heimenz4, "HEIMENZ4.WK", false, HeimenzuFloorRecord::Length, Extent::UpTo, kFloorIds + 1, {}, -1, Runs({5, 6}),
         "各階平面図の機械室とシャフト", "「各階平面図」を開いて機械室とシャフトを確かめ、設定し直して保存してください。", 5},
        {WorkFile::Sougou, "SOUGOU.WK$", true, SougouKoumokuRecord::Length, Extent::Exactly, 1, {}, -1, 0, "総合比較表の比較項目",
         "「総合比較表」を開いて比較項目の見出しを確かめ、入れ直して閉じてください。", -1},
        // The results: each its run's, judged by its own whole-reader.
        {WorkFile::Maxfuka1, "MAXFUKA1.WK$", true, 0, Extent::Open, 0, {}, 3, Runs({4, 5}), "", "", 3},
        {WorkFile::Maxfuka2, "MAXFUKA2.WK", false, 0, Extent::Open, 0, {}, 3, Runs({4, 5, 6}), "", "", 3},
        {WorkFile::Netuyou, "NETUYOU.WK", false, 0, Extent::Open, 0, {}, 4, Runs({5, 6}), "", "", 4},
        {WorkFile::Kuuyou, "KUUYOU.WK", false, 0, Extent::Open, 0, {}, 4, Runs({5, 6}), "", "", 4},
        {WorkFile::Sentei, "SENTEI.WK", false, 220, Extent::Open, 0, {}, 4, Runs({5, 6}), "", "", 4},
        {WorkFile::Initial, "INITIAL.WK", false, 200, Extent::UpTo, 1010, {}, 5, Runs({6}), "", "", 5},
        {WorkFile::RccbList, "RCCBLIST.WK", false, 0, Extent::Open, 0, {}, 5, Runs({6}), "", "", 5},
        {WorkFile::CostJyoP, "COSTJYOP.WK", false, 0, Extent::Exactly, 1, {}, 5, Runs({6}), "", "", 5},
        {WorkFile::SougouP, "SOUGOUP.WK", false, 0, Extent::Exactly, 1, {}, 5, Runs({6}), "", "", 5},
        {WorkFile::Energy, "ENERGY.WK", false, 0, Extent::Open, 0, {}, 6, 0, "", "", 6},
        {WorkFile::Nenfuka, "NENFUKA.WK", false, 0, Extent::Open, 0, {}, 6, 0, "", "", 6},
        // The copies. The tariffs are copied a group at a time, each group
        // whole: its rows, then blank rows to the group's end, so that the
        // file always ends where a group ends (the project file keeps no
        // blank record: opening it restores them, WrittenExtent). The rows
        // the cost conditions' choices name, and the bands of every period
        // of what they charge, are referred to (core/TariffChoices).
        {WorkFile::CalcKeis, "CALCKEIS.WK$", true, 0, Extent::Open, 0, {}, -1, Runs({3, 4, 5, 6}), "", "", 3},
        {WorkFile::EnergyRy, "ENERGYRY.WK$", true, 100, Extent::Groups, 0,
         {ER::GasGaisya - 1, ER::AburaFirst - 1, ER::MizuKihonFirst - 1, ER::MizuJyuuryouFirst + ER::MizuJyuuryouCount - 1},
         -1, Runs({6}), "", "", 6},
        {WorkFile::CostJyo, "COSTJYO.WK$", true, CostJyoukenRecord::Length, Extent::Exactly, 1, {}, -1, Runs({5, 6}), "", "", 5},
    };
    return kinds.at(std::size_t(file));
}

const std::vector<WorkFile>& AllWorkFiles()
{
    static const std::vector<WorkFile> list = {
        WorkFile::Header,   WorkFile::Tatemono, WorkFile::Hekitaik, WorkFile::Shituyou, WorkFile::Heimenz1,
        WorkFile::Heimenz2, WorkFile::System,   WorkFile::Keitou,   WorkFile::Heimenz3, WorkFile::Heimenz4,
        WorkFile::Sougou,   WorkFile::Maxfuka1, WorkFile::Maxfuka2, WorkFile::Netuyou,  WorkFile::Kuuyou,
        WorkFile::Sentei,   WorkFile::Initial,  WorkFile::RccbList, WorkFile::CostJyoP, WorkFile::SougouP,
        WorkFile::Energy,   WorkFile::Nenfuka,  WorkFile::CalcKeis, WorkFile::EnergyRy, WorkFile::CostJyo};
    return list;
}

bool RunStandsOn(int stage, WorkFile file)
{
    // The bits of the stages up to this one.
    return (KindOf(file).ReadBy & ((2u << stage) - 1)) != 0;
}

int32_t WrittenExtent(WorkFile file, int32_t records)
{
    const WorkFileKind& k = KindOf(file);
    if (k.Runs != Extent::Groups || records <= 0) return records;
    for (int end : k.Ends)
        if (end >= records) return end;
    return records;
}

bool IsDesignFile(WorkFile file) { return file >= WorkFile::Tatemono && file <= WorkFile::Sougou; }

std::string WorkFilePath(WorkFile file, int plan)
{
    const WorkFileKind& k = KindOf(file);
    return App().WorkDir + GetPlanFileName(k.Name, k.Common ? 0 : plan);
}

bool WorkFileOfPath(const std::string& path, WorkFile& file, int& plan)
{
    for (WorkFile f : AllWorkFiles())
        for (int p = 0; p <= 3; ++p) {
            if (KindOf(f).Common != (p == 0)) continue;
            if (WorkFilePath(f, p) == path) {
                file = f;
                plan = p;
                return true;
            }
        }
    return false;
}

// ---- the values

bool IsWrittenText(const char* b, std::size_t n)
{
    bool ascii = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(b[i]) < 0x20 || b[i] == 0x7F) return false;
        ascii = ascii && static_cast<unsigned char>(b[i]) < 0x80;
    }
    // Printable ASCII is itself in Shift-JIS.
    return ascii || cp932::Decodes(std::string_view(b, n));
}

namespace {

// The steps that set a value again where the file's own step would not.
// The floor plan gives a room's area and walls from its outline, and asks
// before it stores them (PlanEditorModel: FloorMends).
const char* const kFloorPlanMend =
    "「各階平面図」を開いてその室のフロアを表示し、平面図から求めた値で保存するかの問いに「はい」と答えてください。";
// The overview's close offers to save what it shows, its storeys recomputed from its rows.
const char* const kOverviewResave =
    "「建物概要」を開いて閉じ、表示している内容で保存し直すかの問いに「はい」と答えてください。";
const char* const kUseActivity = "「各階平面図」の「室用途の編集」を開いて、この室用途の「作業状態」を選んで閉じてください。";
const char* const kRoomDialog =
    "「各階平面図」を開いてその室のフロアを表示し、その室を空調室として設定し直して「OK」で閉じてください。";
// A use whose number is lost is a new use once its name is typed again; the
// rooms that had it are given it again.
const char* const kUseNumber =
    "「各階平面図」の「室用途の編集」を開いてこの室用途の名前を入れ直して閉じ、この室用途だった室に「各階平面図」で"
    "室用途を選び直してください。";
// The heat-source window gives each source its class, and asks before it stores one stored blank.
const char* const kSourceClass = "「熱源システム」を開いて閉じ、熱源の分類を保存するかの問いに「はい」と答えてください。";
const char* const kUsePattern = "「各階平面図」の「室用途の編集」を開いて、この室用途の「負荷パターン」を選んで閉じてください。";

bool IsSpaces(const char* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] != ' ') return false;
    return true;
}

// Whether the field of the record reads a value: neither blank nor 0.
bool Reads(const char* record, std::size_t at, std::size_t width)
{
    return !IsSpaces(record + at, width) && recordfield::GetValue(record + at, width) != 0;
}

bool NeededIn(const char* record, const FieldValues& f)
{
    if (f.What != Holds::Figure && f.What != Holds::Code) return false;
    const Needed& w = f.Where;
    if (w.Width == 0) return true;
    if (w.Any) return Reads(record, w.At, w.Width);
    return !IsSpaces(record + w.At, w.Width) && recordfield::GetValue(record + w.At, w.Width) == w.Value;
}

// The field of the record holds its values; `blankSet` takes a needed
// field that is blank for one that holds them.
bool Holding(const char* record, const FieldValues& f, bool blankSet = false)
{
    const char* b = record + f.At;
    const bool blankNeeded = IsSpaces(b, f.Width) && NeededIn(record, f);
    if (blankNeeded) return blankSet;
    switch (f.What) {
    case Holds::Blank: return IsSpaces(b, f.Width);
    case Holds::Text:
    case Holds::Code: return IsWrittenText(b, f.Width);
    case Holds::Cell: {
        const std::string_view text(b, f.Width);
        if (text.find_first_not_of(" -") == std::string_view::npos) return true;
        [[fallthrough]];
    }
    case Holds::Number:
    case Holds::Figure: {
        if (!recordfield::IsNumberText(b, f.Width)) return false;
        if (IsSpaces(b, f.Width)) return true;
        // A field of no range holds any number its width holds.
        if (f.Min <= -1e300 && f.Max >= 1e300) return true;
        const double v = recordfield::GetValue(b, f.Width);
        return v >= f.Min && v <= f.Max;
    }
    }
    return false;
}

// Shorthands for the tables.
FieldValues Num(std::size_t at, std::size_t width, double min = -1e300, double max = 1e300)
{
    return {at, width, Holds::Number, min, max};
}
FieldValues Fig(std::size_t at, std::size_t width, double min = -1e300, double max = 1e300)
{
    return {at, width, Holds::Figure, min, max};
}
FieldValues Txt(std::size_t at, std::size_t width) { return {at, width, Holds::Text}; }
FieldValues CodeOf(std::size_t at, std::size_t width) { return {at, width, Holds::Code}; }
FieldValues Nil(std::size_t at, std::size_t width) { return {at, width, Holds::Blank}; }
FieldValues CellOf(std::size_t at, std::size_t width) { return {at, width, Holds::Cell, 0, 999}; }

// A field of a layout nested at `base` (what it depends on is given where
// it stands in the whole record).
FieldValues At(std::size_t base, FieldValues f)
{
    f.At += base;
    return f;
}

// A field no writer leaves blank, with its name in the window that sets
// it, where it is needed and the step that sets it where not its file's.
FieldValues Named(FieldValues f, const char* caption, Needed where = {}, const char* step = nullptr)
{
    if (f.What == Holds::Number) f.What = Holds::Figure;
    if (f.What == Holds::Text) f.What = Holds::Code;
    f.Caption = caption;
    f.Where = where;
    f.Step = step;
    return f;
}

// Needed where the field at (at, width) of the record reads a value, or reads `value`.
Needed WhereSet(std::size_t at, std::size_t width) { return {at, width, true, 0}; }
Needed WhereIs(std::size_t at, std::size_t width, double value) { return {at, width, false, value}; }

#define NUM(R, M, ...) Num(VRK_FIELD(R, M) __VA_OPT__(, ) __VA_ARGS__)
#define FIG(R, M, ...) Fig(VRK_FIELD(R, M) __VA_OPT__(, ) __VA_ARGS__)
#define TXT(R, M) Txt(VRK_FIELD(R, M))
#define NIL(R, M) Nil(VRK_FIELD(R, M))
#define CELL(R, M) CellOf(VRK_FIELD(R, M))
#define CODE(R, M) CodeOf(VRK_FIELD(R, M))

// An installation position (the windows' choices: outdoors or indoors, a
// given floor or each floor, the floor's ID).
void Secchi(std::vector<FieldValues>& out, std::size_t base)
{
    out.push_back(At(base, NUM(SecchiIchi, SecchiIchiID1, 0, 2)));
    out.push_back(At(base, NUM(SecchiIchi, SecchiIchiID2, 0, 2)));
    out.push_back(At(base, NUM(SecchiIchi, SecchiFloorID, 0, kFloorIds)));
}

// A construction of the overview: the master's number, its symbol, its K.
void Hekitai(std::vector<FieldValues>& out, std::size_t base)
{
    out.push_back(At(base, NUM(HekitaiEntry, HekitaiID, 0)));
    out.push_back(At(base, TXT(HekitaiEntry, HekitaiKigou)));
    out.push_back(At(base, NUM(HekitaiEntry, K, 0)));
}

}  // namespace

const FieldValues* FieldNotAsWritten(const char* record, const RecordValues& values)
{
    for (const FieldValues& f : values.Fields)
        if (!Holding(record, f)) return &f;
    return nullptr;
}

bool IsNeeded(const char* record, const FieldValues& field) { return NeededIn(record, field); }

const FieldValues* FieldNotSet(const char* record, const RecordValues& values)
{
    const FieldValues* blank = nullptr;
    for (const FieldValues& f : values.Fields) {
        if (Holding(record, f)) continue;
        // Anything else not as written is the record's damage, never a value
        // not set; so is a blank key of a list (no window names it).
        if (!Holding(record, f, true) || !f.Caption) return nullptr;
        if (!blank) blank = &f;
    }
    return blank;
}

// The header as the new project writes it and the windows keep it: the
// magic of this program or its older sibling, the version the open
// converts to, the report texts as typed, the date mode and frequency
// chosen, the drawing's widths, each stage "0" or "1".
template <>
const RecordValues& ValuesOf<BukkenHeaderRecord>()
{
    static const RecordValues v = [] {
        using R = BukkenHeaderRecord;
        RecordValues r{"BukkenHeaderRecord", R::Length,
                       {TXT(R, Magic), TXT(R, FileVersion), TXT(R, BukkenName), TXT(R, CreateDate),
                        TXT(R, Teisyutusaki), TXT(R, Sakuseisya), NUM(R, DateMode, 0, 2), TXT(R, DateYear),
                        TXT(R, DateMonth), TXT(R, DateDay)}};
        for (int n = 0; n < 3; ++n) r.Fields.push_back(TXT(R, PlanName[n]));
        r.Fields.push_back(NUM(R, Syuuhasuu, 0, 1));
        r.Fields.push_back(NUM(R, DrawWidth, 0));
        r.Fields.push_back(NUM(R, GridWidth, 0));
        for (int i = 0; i < R::StageCount; ++i)
            r.Fields.push_back({offsetof(R, StageFlag0) + std::size_t(i), 1, Holds::Figure, 0, 1});
        // The filler is read by none, and the project file carries its bytes as they are.
        return r;
    }();
    return v;
}

void KeepWrittenHeaderValues(BukkenHeaderRecord& header)
{
    BukkenHeaderRecord fresh;
    fresh.Magic.SetText(kBukkenMagic);
    fresh.FileVersion.SetText(kBukkenFileVersion);
    fresh.DateMode.SetRightText("0");
    fresh.Syuuhasuu.SetRightText("0");
    for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) fresh.StageFlag(i).SetText("0");
    char* at = reinterpret_cast<char*>(&header);
    const char* with = reinterpret_cast<const char*>(&fresh);
    for (const FieldValues& f : ValuesOf<BukkenHeaderRecord>().Fields)
        if (!Holding(at, f)) std::memcpy(at + f.At, with + f.At, f.Width);
    if (!CheckBFileHeader(header.Magic.Bytes())) header.Magic = fresh.Magic;
    if (!IsOpenedHeaderVersion(header.FileVersion.Text())) header.FileVersion = fresh.FileVersion;
}

bool IsOpenedHeaderVersion(const std::string& version)
{
    // The open converts a project to this program's version before anything reads it.
    return Trim(version) == kBukkenFileVersion;
}

std::string HeaderNotAsWritten(const std::string& bytes)
{
    if (bytes.size() != std::size_t(BukkenHeaderRecord::Length)) return "記録の長さが違います。";
    BukkenHeaderRecord h;
    SetRecordImage(h, bytes);
    if (!CheckBFileHeader(h.Magic.Bytes()) || !IsOpenedHeaderVersion(h.FileVersion.Text()))
        return "物件ファイルの記録ではありません。";
    if (!HoldsItsValues(h)) return "物件の情報の値が読めません。";
    return {};
}

// The overview's building record: the region, use and structure chosen
// with their names, the storeys, the plan's direction, the months
// air-conditioned ("1", "0" or blank), the building's constructions.
template <>
const RecordValues& ValuesOf<TatemonoGaiyouRecord>()
{
    static const RecordValues v = [] {
        using R = TatemonoGaiyouRecord;
        RecordValues r{"TatemonoGaiyouRecord", R::Length,
                       {NUM(R, ChikuID, 0), TXT(R, Syozaichi), NUM(R, TatemonoYoutoID, 0), TXT(R, TatemonoYoutoName),
                        NUM(R, ChijouKaisuu, 0), NUM(R, ChikaKaisuu, 0), NUM(R, NobeMenseki, 0),
                        NUM(R, TatemonoKouzouID, 0), TXT(R, TatemonoKouzouName), NUM(R, HouiID, 0, 8),
                        // The storeys the overview computes from its rows at every save; an
                        // earlier release that never recorded them left both blank.
                        Named(NUM(R, MinFloor), "最下階", WhereSet(VRK_FIELD(R, MaxFloor)), kOverviewResave),
                        Named(NUM(R, MaxFloor), "最上階", WhereSet(VRK_FIELD(R, MinFloor)), kOverviewResave)}};
        for (int m = 0; m < 12; ++m) r.Fields.push_back(NUM(R, KuucyouFLG[m], 0, 1));
        for (int e = 0; e < tatemono::kTatemonoHekitaiCount; ++e) Hekitai(r.Fields, offsetof(R, Hekitai) + 18 * std::size_t(e));
        r.Fields.push_back(TXT(R, DojouName));
        r.Fields.push_back(TXT(R, ChikuName));
        return r;
    }();
    return v;
}

// A floor row as the overview writes it (its storeys and heights are the
// overview's to require of a complete building).
template <>
const RecordValues& ValuesOf<TatemonoFloorRecord>()
{
    static const RecordValues v = [] {
        using R = TatemonoFloorRecord;
        RecordValues r{"TatemonoFloorRecord", R::Length,
                       {NUM(R, FloorID, 0, kFloorIds), NUM(R, FloorFrom), NUM(R, FloorTo), NUM(R, Kaidaka, 0),
                        NUM(R, TenjouDaka, 0), NUM(R, KyuujituID, 0)}};
        Hekitai(r.Fields, offsetof(R, Gaiheki));
        Hekitai(r.Fields, offsetof(R, Glass));
        r.Fields.push_back(TXT(R, GlassName));
        r.Fields.push_back(NUM(R, GlassSC, 0));
        r.Fields.push_back(NUM(R, GlassTypeID, 0));
        for (int i = 0; i < 4; ++i) r.Fields.push_back(NUM(R, GlassMensekiRitu[i], 0, 100));
        r.Fields.push_back(NIL(R, Filler));
        return r;
    }();
    return v;
}

const RecordValues& CompleteFloorRowValues()
{
    static const RecordValues v = [] {
        using R = TatemonoFloorRecord;
        RecordValues r = ValuesOf<R>();
        r.Layout = "TatemonoFloorRecord (complete)";
        const std::pair<FieldValues, const char*> set[] = {
            {NUM(R, FloorFrom), "階"}, {NUM(R, FloorTo), "階"}, {NUM(R, Kaidaka, 0), "階高"}, {NUM(R, TenjouDaka, 0), "天井高"}};
        for (const auto& [f, caption] : set)
            for (FieldValues& g : r.Fields)
                if (g.At == f.At) g = Named(f, caption);
        return r;
    }();
    return v;
}

// The climate region's record past the rows, as the overview writes it.
template <>
const RecordValues& ValuesOf<TatemonoChikuRecord>()
{
    static const RecordValues v = [] {
        using R = TatemonoChikuRecord;
        RecordValues r{"TatemonoChikuRecord", R::Length, {NUM(R, ChikuID), TXT(R, ChikuName)}};
        for (int i = 0; i < R::FigureCount; ++i) r.Fields.push_back(TXT(R, Climate[i]));
        r.Fields.push_back(NUM(R, HeatLoads, 1, 1));
        r.Fields.push_back(NIL(R, Filler));
        return r;
    }();
    return v;
}

// A layer as the overview copies it from the master's construction: the
// owner (0 the building, else the floor row's ID), the kind (1 glass to 8
// slab), the material and its figures.
template <>
const RecordValues& ValuesOf<HekitaiKouseiRecord>()
{
    using R = HekitaiKouseiRecord;
    static const RecordValues v{"HekitaiKouseiRecord", R::Length,
                                {FIG(R, FloorID, 0, kFloorIds), FIG(R, HekitaiTypeID, 1, 8),
                                 Named(FIG(R, ZairyouID), "材料"), TXT(R, ZairyouName), Named(FIG(R, D), "厚さ"),
                                 Named(FIG(R, Lambda), "熱伝導率"), Named(FIG(R, CRho), "容積比熱"),
                                 Named(FIG(R, R), "熱抵抗"), NIL(R, Filler)}};
    return v;
}

// A room use as the room-use table writes it: its number, name and the
// figures typed. A figure blank is a 0 the table (of this release or an
// earlier one) left unwritten over a blank record, and reads 0; the
// activity and the load pattern are picked from lists, and the table
// writes the entry picked.
template <>
const RecordValues& ValuesOf<ShituYoutoRecord>()
{
    using R = ShituYoutoRecord;
    static const RecordValues v{"ShituYoutoRecord", R::Length,
                                {Named(FIG(R, ShituYoutoID, 1, 999), "番号", {}, kUseNumber), TXT(R, ShituYoutoName),
                                 NUM(R, UntenJikan1, 0, 24),
                                 NUM(R, UntenJikan2, 0, 24), NUM(R, SekkeiShitunaiDB1), NUM(R, SekkeiShitunaiRH1, 0, 100),
                                 NUM(R, SekkeiShitunaiDB2), NUM(R, SekkeiShitunaiRH2, 0, 100), NUM(R, JininMitudo, 0),
                                 Named(NUM(R, JininSagyouJyoutaiID, 0), "作業状態", {}, kUseActivity),
                                 NUM(R, SyoumeiHatunetu, 0), NUM(R, KikiHatunetu, 0), NUM(R, GaikiRyou, 0),
                                 Named(NUM(R, FukaPatternID, 0), "負荷パターン", {}, kUsePattern), NIL(R, Filler)}};
    return v;
}

// A room as the floor plan writes it: its slot's number, its type (-1
// unset to 4 courtyard), its number within the type, name, label, edges,
// enclosing room, area and the settings of an air-conditioned room. The
// plan writes every room's area from its outline, and an air-conditioned
// room's walls from its outline and its dialog's holiday and ticks; an
// earlier release left a room's label and enclosing room blank.
template <>
const RecordValues& ValuesOf<ShituRecord>()
{
    static const RecordValues v = [] {
        using R = ShituRecord;
        using C = KuucyouShituCommon;
        const std::size_t c = offsetof(R, KuucyouShitu);
        const Needed airConditioned = WhereIs(VRK_FIELD(R, ShituType), 0);
        RecordValues r{"ShituRecord", R::Length,
                       {FIG(R, ShituNo, 1, HR::RoomsPerFloor), Named(FIG(R, ShituType, -1, 4), "室の種類"), NUM(R, TypeID, 0),
                        TXT(R, ShituName), NUM(R, TextNo, 0, HR::TextsPerFloor), NUM(R, EdgeCount, 0, HR::LinesPerFloor),
                        NUM(R, ParentShituNo, 0, HR::RoomsPerFloor), Named(NUM(R, Menseki, 0), "面積", {}, kFloorPlanMend),
                        At(c, NUM(C, ShituYoutoID, 0)), At(c, NUM(C, ShituCount, 0)),
                        Named(At(c, NUM(C, KyuujituID, 0)), "休日", airConditioned, kRoomDialog),
                        At(c, NUM(C, UntenJikan[0], 0, 24)), At(c, NUM(C, UntenJikan[1], 0, 24))}};
        for (int g = 0; g < 2; ++g)
            for (int o = 0; o < 4; ++o)
                r.Fields.push_back(Named(At(c, NUM(C, HekiNagasa[g][o], 0)), g == 0 ? "外壁の長さ" : "中庭に面する壁の長さ",
                                         airConditioned, kFloorPlanMend));
        r.Fields.push_back(Named(At(c, NUM(C, ShikiriNagasa, 0)), "間仕切の長さ", airConditioned, kFloorPlanMend));
        const std::pair<FieldValues, const char*> ticks[] = {{NUM(C, YaneFLG, 0, 1), "屋根"},
                                                             {NUM(C, PirotyFLG, 0, 1), "ピロティ"},
                                                             {NUM(C, DomayukaFLG, 0, 1), "土間床"},
                                                             {NUM(C, ChikahekiFLG, 0, 1), "地下壁"}};
        for (const auto& [f, caption] : ticks) r.Fields.push_back(Named(At(c, f), caption, airConditioned, kRoomDialog));
        return r;
    }();
    return v;
}

// A wall or split line, a text and a general line of the plan, each with
// its number in its list; a line's sides name the rooms it bounds (0 none),
// each with the place of the line in that room's outline. The plan writes
// every figure of them (its number a list's key: blank, the list ends).
template <>
const RecordValues& ValuesOf<HeimenzuLineRecord>()
{
    using R = HeimenzuLineRecord;
    static const RecordValues v{
        "HeimenzuLineRecord", R::Length,
        {FIG(R, LineNo, 1, HR::LinesPerFloor), Named(FIG(R, LineType, 0), "線の種類"), Named(FIG(R, X1), "位置"),
         Named(FIG(R, Y1), "位置"), Named(FIG(R, X2), "位置"), Named(FIG(R, Y2), "位置"),
         Named(NUM(R, ShituNo1, 0, HR::RoomsPerFloor), "囲む室"), Named(NUM(R, EdgeNo1, 0), "囲む室の辺"),
         Named(NUM(R, ShituNo2, 0, HR::RoomsPerFloor), "囲む室"), Named(NUM(R, EdgeNo2, 0), "囲む室の辺")}};
    return v;
}

template <>
const RecordValues& ValuesOf<HeimenzuTextRecord>()
{
    using R = HeimenzuTextRecord;
    static const RecordValues v{"HeimenzuTextRecord", R::Length,
                                {FIG(R, TextNo, 1, HR::TextsPerFloor), Named(FIG(R, TextType, 0), "文字の種類"),
                                 Named(FIG(R, X), "位置"), Named(FIG(R, Y), "位置"),
                                 Named(NUM(R, ShituNo, 0, HR::RoomsPerFloor), "名前を付けた室"), TXT(R, Text)}};
    return v;
}

template <>
const RecordValues& ValuesOf<HeimenzuFreeLineRecord>()
{
    using R = HeimenzuFreeLineRecord;
    static const RecordValues v{"HeimenzuFreeLineRecord", R::Length,
                                {FIG(R, LineNo, 1, HR::FreeLinesPerFloor), Named(FIG(R, LineType, 0), "線の種類"),
                                 Named(FIG(R, X1), "位置"), Named(FIG(R, Y1), "位置"), Named(FIG(R, X2), "位置"),
                                 Named(FIG(R, Y2), "位置")}};
    return v;
}

// A heat-source system as the heat-source window writes it: each source's
// type (0 for none) wherever it sets the system's combination, its energy,
// position and category code (the window writes the class of every type it
// sets, and refuses a type the master gives no class), the combination,
// storage, exchanger, tower, pumps and the sub's use with the main.
template <>
const RecordValues& ValuesOf<NetugenSystemRecord>()
{
    static const RecordValues v = [] {
        using R = NetugenSystemRecord;
        RecordValues r{"NetugenSystemRecord", R::Length, {}};
        for (int i = 0; i < 2; ++i) {
            const std::size_t s = offsetof(R, Source) + sizeof(NetugenSource) * std::size_t(i);
            r.Fields.push_back(Named(At(s, NUM(NetugenSource, NetugenSystemID, 0)),
                                     i == 0 ? "冷房熱源の種類" : "暖房熱源の種類", WhereSet(VRK_FIELD(R, NetugenSystemKubunID))));
            r.Fields.push_back(At(s, NUM(NetugenSource, NetugenEnergyID, 0)));
            Secchi(r.Fields, s + offsetof(NetugenSource, Secchi));
            r.Fields.push_back(Named(At(s, CODE(NetugenSource, BunruiCode)), i == 0 ? "冷房熱源の分類" : "暖房熱源の分類",
                                     WhereSet(s + offsetof(NetugenSource, NetugenSystemID), 2),
                                     kSourceClass));
        }
        for (FieldValues f : {NUM(R, NetugenSystemKubunID, 0), NUM(R, ChikunetusouTypeID, 0, 2),
                              NUM(R, MizuNetukoukanki, 0), NUM(R, ReikyakutouType, 0)})
            r.Fields.push_back(f);
        Secchi(r.Fields, offsetof(R, ReikyakuSecchi));
        for (FieldValues f : {NUM(R, PumpHoushiki, 0), NUM(R, PumpSeigyo, 0), NUM(R, SubRiyouKeitai, 0, 1),
                              NUM(R, HeiyouRitu, 0, 100), NUM(R, HeiyouJikan[0], 0, 24), NUM(R, HeiyouJikan[1], 0, 24),
                              NUM(R, ChikunetuReiDanKubun, 0, 3), NIL(R, Filler)})
            r.Fields.push_back(f);
        return r;
    }();
    return v;
}

// An air-conditioning scheme as the scheme window writes it: each unit
// kind's category code (blank: the scheme has none) and its settings, the
// humidifier.
template <>
const RecordValues& ValuesOf<KuucyouSystemRecord>()
{
    static const RecordValues v = [] {
        using R = KuucyouSystemRecord;
        RecordValues r{"KuucyouSystemRecord", R::Length, {TXT(R, KuucyoukiCode)}};
        Secchi(r.Fields, offsetof(R, KuucyoukiSecchi));
        for (FieldValues f : {NUM(R, DuctHoushiki, 0), NUM(R, VavSeigyo, 0), TXT(R, BunsankiCode),
                              NUM(R, BunsankiToritukeKeishiki, 0), TXT(R, GaicyoukiCode), TXT(R, ZennetuKoukankiCode)})
            r.Fields.push_back(f);
        Secchi(r.Fields, offsetof(R, GaicyoukiSecchi));
        r.Fields.push_back(NUM(R, KashitukiHoushiki, 0, 3));
        r.Fields.push_back(NUM(R, KashitukiNetugen, 0));
        r.Fields.push_back(NIL(R, Filler));
        return r;
    }();
    return v;
}

// A system as the system table, the heat-source window's new systems and
// the piping window write it: its number in its floor's list, name, heat
// source (1 main, 2 sub), unit kind (1 AC unit, 2 distributed unit, 3
// outdoor-air unit, 4 heat exchanger), the system treating its outdoor
// air, cooling and heating (1 to 3; 0 where the kind has none, blank as
// earlier releases left it), humidifier, outdoor-air cooling, piping, its
// machine room and shaft, its piping system.
template <>
const RecordValues& ValuesOf<KeitouRecord>()
{
    using R = KeitouRecord;
    static const RecordValues v{
        "KeitouRecord", R::Length,
        {FIG(R, KeitouID, 1, SystemRecords::KeitouPerFloor), TXT(R, KeitouName),
         Named(FIG(R, NetugenSystemNo, 1, 2), "熱源"), Named(FIG(R, KuucyoukiKubun, 1, 4), "機器区分"),
         NUM(R, GaikiSyoriFloorID, 0, kFloorIds),
         NUM(R, GaikiSyoriKeitouID, -1, SystemRecords::KeitouPerFloor), NUM(R, ReidanKubun, 0, 3), NUM(R, Kashituki, 0),
         NUM(R, GaikiReibou, 0), NUM(R, HaikanHoushiki, 0), CELL(R, KikaishituNo), CELL(R, ShaftNo),
         NUM(R, HaikanKeitou1, 0), NUM(R, HaikanKeitou2, 0), NIL(R, Filler)}};
    return v;
}

// A room's settings in a plan: the floor and number of its system, its
// unit's type, and the system treating its outdoor air ((0, 0) a ceiling
// fan or the system's own, (0, -1) a heat exchanger).
template <>
const RecordValues& ValuesOf<KuucyouShituPlan>()
{
    using R = KuucyouShituPlan;
    static const RecordValues v{"KuucyouShituPlan", R::Length,
                                {NUM(R, KuucyoukiKeitouFloorID, 0, kFloorIds),
                                 NUM(R, KuucyoukiKeitouID, 0, SystemRecords::KeitouPerFloor), NUM(R, BunsankiKeishikiID, 0),
                                 NUM(R, GaicyoukiKeitouFloorID, 0, kFloorIds),
                                 NUM(R, GaicyoukiKeitouID, -1, SystemRecords::KeitouPerFloor), NIL(R, Filler)}};
    return v;
}

// A floor's machine-room and shaft cells: each a room's number within its
// type, "-" or blank.
template <>
const RecordValues& ValuesOf<HeimenzuFloorRecord>()
{
    static const RecordValues v = [] {
        using R = HeimenzuFloorRecord;
        RecordValues r{"HeimenzuFloorRecord", R::Length, {}};
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) r.Fields.push_back(CELL(R, KikaishituNo[j][k]));
        for (int g = 0; g <= kFloorIds; ++g)
            for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) r.Fields.push_back(CELL(R, ShaftNo[g][k]));
        return r;
    }();
    return v;
}

// The comparison headings: four items with their two details each, and
// the flag a new project sets.
template <>
const RecordValues& ValuesOf<SougouKoumokuRecord>()
{
    static const RecordValues v = [] {
        using R = SougouKoumokuRecord;
        RecordValues r{"SougouKoumokuRecord", R::Length, {}};
        for (int g = 0; g < 4; ++g) {
            const std::size_t k = offsetof(R, Koumoku) + sizeof(SougouKoumoku) * std::size_t(g);
            r.Fields.push_back(At(k, TXT(SougouKoumoku, KoumokuName)));
            r.Fields.push_back(At(k, TXT(SougouKoumoku, SyousaiName[0])));
            r.Fields.push_back(At(k, TXT(SougouKoumoku, SyousaiName[1])));
        }
        r.Fields.push_back(FIG(R, KoumokuFLG, 1, 1));
        return r;
    }();
    return v;
}

const RecordValues* LayoutOfRecord(WorkFile file, int32_t n)
{
    if (n < 1) return nullptr;
    switch (file) {
    case WorkFile::Header: return n == 1 ? &ValuesOf<BukkenHeaderRecord>() : nullptr;
    case WorkFile::Tatemono:
        if (n == 1) return &ValuesOf<TatemonoGaiyouRecord>();
        if (n == TatemonoChikuRecord::RecordNo) return &ValuesOf<TatemonoChikuRecord>();
        return n < TatemonoFloorRecord::FirstRecord + TatemonoFloorRecord::MaxRows ? &ValuesOf<TatemonoFloorRecord>() : nullptr;
    case WorkFile::Hekitaik: return &ValuesOf<HekitaiKouseiRecord>();
    case WorkFile::Shituyou: return &ValuesOf<ShituYoutoRecord>();
    case WorkFile::Heimenz1: return &ValuesOf<ShituRecord>();
    case WorkFile::Heimenz2: {
        const int32_t k = (n - 1) % HR::DrawingBlock;
        if (k < HR::LinesPerFloor) return &ValuesOf<HeimenzuLineRecord>();
        if (k < HR::LinesPerFloor + HR::TextsPerFloor) return &ValuesOf<HeimenzuTextRecord>();
        return &ValuesOf<HeimenzuFreeLineRecord>();
    }
    case WorkFile::System:
        return n <= SystemRecords::NetugenSub ? &ValuesOf<NetugenSystemRecord>()
                                              : n <= SystemRecords::KuucyouSub ? &ValuesOf<KuucyouSystemRecord>() : nullptr;
    case WorkFile::Keitou: return &ValuesOf<KeitouRecord>();
    case WorkFile::Heimenz3: return &ValuesOf<KuucyouShituPlan>();
    case WorkFile::Heimenz4: return &ValuesOf<HeimenzuFloorRecord>();
    case WorkFile::Sougou: return n == 1 ? &ValuesOf<SougouKoumokuRecord>() : nullptr;
    default: return nullptr;
    }
}
