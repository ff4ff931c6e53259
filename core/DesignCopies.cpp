#include "core/DesignCopies.h"

#include "base/ByteLength.h"
#include "base/FileErrorText.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "base/cp932.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/SteadyReads.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/NumberFields.h"
#include "core/records/SettingsRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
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

std::shared_ptr<const SteadyFile> ReadSteadyWorkFile(const std::string& path)
{
    return SteadyReads::Shared<SteadyFile>("WorkFile " + path, [&] {
        SteadyFile f;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return f;
        f.There = true;
        f.Regular = ReadRegularWorkFile(path, f.Bytes);
        return f;
    });
}

std::shared_ptr<const std::string> SteadyWorkFileBytes(const std::string& path)
{
    const std::shared_ptr<const SteadyFile> f = ReadSteadyWorkFile(path);
    if (!f->Regular) return nullptr;
    return {f, &f->Bytes};
}

namespace {

namespace HR = HeimenzuRecords;

constexpr int kFloorIds = 20;

// A file's bytes as the steady reads keep them; null for none.
using Bytes = std::shared_ptr<const std::string>;

std::string PathOf(DesignCopy file, int plan) { return WorkFilePath(file, plan); }

// What a file's own bytes hold that its writers never write: why ("" when
// whole), and whether it is a value no writer leaves blank left blank where
// nothing else is lost or garbled, with the step that sets it when its
// file's would not.
struct Fault {
    std::string Why;
    bool NotSet = false;
    const char* Step = nullptr;
    Fault() = default;
    Fault(std::string why) : Why(std::move(why)) {}
    Fault(const char* why) : Why(why) {}
};

// A value not set: whose it is and the field's name in its window.
Fault NotSetFault(const std::string& whose, const FieldValues& field)
{
    Fault f(whose + "の「" + field.Caption + "」が入っていません。");
    f.NotSet = true;
    f.Step = field.Step;
    return f;
}

// The record's fault: a value not set where that is all, else `damaged`;
// "" when it holds its values.
template <class Record>
Fault RecordFault(const Record& r, const std::function<std::string()>& whose, const char* damaged,
                  const RecordValues& values = ValuesOf<Record>())
{
    const char* bytes = reinterpret_cast<const char*>(&r);
    if (!FieldNotAsWritten(bytes, values)) return {};
    if (const FieldValues* f = FieldNotSet(bytes, values)) return NotSetFault(whose(), *f);
    return damaged;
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

// Whether record n is in the bytes at all (a record past the end reads
// blank, but is not there to be referred to).
bool IsThere(const std::string& bytes, int32_t n, int length)
{
    return n >= 1 && std::size_t(n) * std::size_t(length) <= bytes.size();
}

// The bytes of a file another's judge looks at, read once while steady:
// null where it is not a regular file or cannot be read.
Bytes ReadOther(DesignCopy file, int plan)
{
    try {
        return SteadyWorkFileBytes(PathOf(file, plan));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// ---- the header: read once a run, judged before anything it marks

// The program has a project open while its header is not there: the header
// lost, named like a damaged one, never taken for no project at all.
bool HeaderLost() { return !IsBukkenOpen() && !App().CurrentBukkenFile.empty(); }

// Whether there is a project to judge: one open, or one whose header was lost.
bool ProjectThere() { return IsBukkenOpen() || HeaderLost(); }

std::string HeaderFault(const std::string& bytes) { return HeaderNotAsWritten(bytes); }

// The header's stage flags, read once while steady: a header that is not
// whole marks nothing done (it is named before anything is judged by it).
bool StageDone(int stage)
{
    return SteadyReads::Kept<bool>("StageDone " + std::to_string(stage), [&] {
        const Bytes bytes = ReadOther(WorkFile::Header, 0);
        if (!bytes || !HeaderFault(*bytes).empty()) return false;
        return IsStageComplete(stage);
    });
}

// ---- the building as the readers take it

// The building's floor rows as the readers take them (FloorList), with
// what TATEMONO's judge found.
struct Building {
    bool Read = false;  // TATEMONO holds its values
    std::vector<TatemonoFloorRecord> Rows;
    std::set<int> FloorIds;  // the rows' IDs and the roof's 0
    // The constructions with a coefficient that the heat load takes layers
    // of: owner FloorID (0 the building's), kind, symbol and the overview's
    // words for it.
    struct Construction {
        int Owner = 0, Kind = 0;
        std::string Symbol;
        std::string Words;
    };
    std::vector<Construction> Constructions;
};

Fault Intrinsic(DesignCopy file, int plan);

// The overview's captions of the building's constructions (kinds 4 to 8).
const char* const kBuildingConstructions[] = {"屋根", "内壁", "天井・床", "ピロティ天井", "土間床"};

Building ReadBuildingNow()
{
    Building b;
    const Bytes read = Intrinsic(DesignCopy::Tatemono, 0).Why.empty() ? ReadOther(DesignCopy::Tatemono, 0) : nullptr;
    if (!read) return b;
    const std::string& bytes = *read;
    b.Read = true;
    b.FloorIds.insert(0);
    auto named = [](const std::string& caption, const std::string& symbol) {
        return "「建物概要」の" + caption + (symbol.empty() ? std::string() : "「" + symbol + "」");
    };
    for (int32_t n = TatemonoFloorRecord::FirstRecord; n < TatemonoFloorRecord::FirstRecord + TatemonoFloorRecord::MaxRows;
         ++n) {
        const TatemonoFloorRecord r = At<TatemonoFloorRecord>(bytes, n);
        if (r.FloorID.Int() == 0) break;
        b.Rows.push_back(r);
        b.FloorIds.insert(r.FloorID.Int());
        if (r.Gaiheki.K.Value() != 0) {
            const std::string symbol = Trim(r.Gaiheki.HekitaiKigou.Text());
            b.Constructions.push_back(
                {r.FloorID.Int(), 3, symbol,
                 named("「" + GetFloorRangeText(int16_t(r.FloorFrom.Int()), int16_t(r.FloorTo.Int())) + "」の外壁",
                       symbol)});
        }
    }
    // The building's roof, inner wall, ceiling and floor, pilotis and slab (kinds 4 to 8).
    const TatemonoGaiyouRecord g = At<TatemonoGaiyouRecord>(bytes, 1);
    for (int e = tatemono::kHekitaiYane; e <= tatemono::kHekitaiDomayuka; ++e)
        if (g.Hekitai[e].K.Value() != 0) {
            const std::string symbol = Trim(g.Hekitai[e].HekitaiKigou.Text());
            b.Constructions.push_back(
                {0, 4 + e, symbol, named(std::string("「") + kBuildingConstructions[e] + "」", symbol)});
        }
    return b;
}

// The building, read once while steady and shared by every judge: a
// judge takes it once and hands it to what it asks per record.
std::shared_ptr<const Building> ReadBuilding()
{
    return SteadyReads::Shared<Building>("Building", [] { return ReadBuildingNow(); });
}

// The words of a floor's ID as the windows show its row ("1～3F"); the roof's "RF".
std::string FloorWords(const Building& b, int floorId)
{
    if (floorId == 0) return "RF";
    for (const TatemonoFloorRecord& r : b.Rows)
        if (r.FloorID.Int() == floorId) return GetFloorRangeText(int16_t(r.FloorFrom.Int()), int16_t(r.FloorTo.Int()));
    return "フロア " + std::to_string(floorId);
}

// ---- the lists of records in use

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

// The rooms in use of HEIMENZ1, each with its floor.
struct Room {
    int32_t Record = 0;
    int Floor = 0;
    ShituRecord R;
};

std::vector<Room> RoomsInUseNow(const std::string& bytes)
{
    std::vector<Room> rooms;
    for (int32_t n : InUse(bytes, ShituRecord::Length, HR::RoomsPerFloor, [](int id) { return HR::Shitu(id, 0); },
                           [&](int32_t n) { return EndsList(At<ShituRecord>(bytes, n).ShituNo); }))
        rooms.push_back({n, BlockOf(n, HR::RoomsPerFloor), At<ShituRecord>(bytes, n)});
    return rooms;
}

// The rooms in use of HEIMENZ1's bytes, found once while steady: every
// judge that walks the rooms walks these. (Kept under one key: in a steady
// scope every judge has the same bytes of HEIMENZ1.)
std::shared_ptr<const std::vector<Room>> RoomsInUse(const std::string& bytes)
{
    return SteadyReads::Shared<std::vector<Room>>("RoomsInUse", [&] { return RoomsInUseNow(bytes); });
}

// The systems in use of KEITOU.
std::vector<int32_t> SystemsInUse(const std::string& bytes)
{
    return InUse(bytes, KeitouRecord::Length, SystemRecords::KeitouPerFloor,
                 [](int id) { return SystemRecords::Keitou(id, 0); },
                 [&](int32_t n) { return EndsList(At<KeitouRecord>(bytes, n).KeitouID); });
}

// ---- each file's own records: what they hold, and where they stand

bool MadeByNow(DesignCopy file, int plan);

std::string RoomWords(const ShituRecord& r);
std::string SystemWords(const Building& building, int floor, const KeitouRecord& r);

Fault TatemonoFault(const std::string& bytes)
{
    const TatemonoGaiyouRecord g = At<TatemonoGaiyouRecord>(bytes, 1);
    // No building yet, unless the project has been drawn on it.
    if (IsBlankRecord(bytes, 1, TatemonoGaiyouRecord::Length))
        return MadeByNow(DesignCopy::Tatemono, 0) ? "建物の記録がありません。" : "";
    // The overview saves an incomplete building as typed; complete, each row has its storeys and heights.
    const bool complete = StageDone(0);
    if (Fault f = RecordFault(g, [] { return std::string("建物概要の建物"); }, "建物の記録の値が読めません。");
        !f.Why.empty())
        return f;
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
        const std::string damaged = row + "の値が読めません。";
        if (Fault f = RecordFault(r, [&] { return "建物概要の" + row; }, damaged.c_str(),
                                  complete ? CompleteFloorRowValues() : ValuesOf<TatemonoFloorRecord>());
            !f.Why.empty())
            return f;
        const int id = r.FloorID.Int(), from = r.FloorFrom.Int(), to = r.FloorTo.Int();
        if (id < 1 || !ids.insert(id).second ||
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
    if (!IsBlankRecord(bytes, TatemonoChikuRecord::RecordNo, TatemonoChikuRecord::Length) &&
        !HoldsItsValues(At<TatemonoChikuRecord>(bytes, TatemonoChikuRecord::RecordNo)))
        return "気象地区の記録の値が読めません。";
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

Fault HekitaikFault(const std::string& bytes)
{
    // Every layer is read by its key (owner, kind), the first run of it: a
    // run repeated or a blank between runs reads the same layers.
    for (int32_t n = 1; n <= Records<HekitaiKouseiRecord>(bytes); ++n) {
        if (IsBlankRecord(bytes, n, HekitaiKouseiRecord::Length)) continue;
        const HekitaiKouseiRecord r = At<HekitaiKouseiRecord>(bytes, n);
        const auto whose = [&] {
            const std::string name = Trim(r.ZairyouName.Text());
            return "建物概要の壁体の構成材料" + (name.empty() ? std::string() : "「" + name + "」");
        };
        if (Fault f = RecordFault(r, whose, "構成材料の値が読めません。"); !f.Why.empty()) return f;
    }
    return {};
}

Fault ShituyouFault(const std::string& bytes)
{
    std::set<int> ids;
    bool ended = false;
    for (int32_t n = 1; n <= Records<ShituYoutoRecord>(bytes); ++n) {
        const ShituYoutoRecord r = At<ShituYoutoRecord>(bytes, n);
        if (IsBlankRecord(bytes, n, ShituYoutoRecord::Length)) {
            ended = true;
            continue;
        }
        if (ended) return "室用途が空いた記録のあとにあります。";
        const std::string damaged = std::to_string(n) + "行目の室用途の値が読めません。";
        const auto whose = [&] {
            const std::string name = Trim(r.ShituYoutoName.Text());
            return name.empty() ? std::to_string(n) + "行目の室用途" : "室用途「" + name + "」";
        };
        if (Fault f = RecordFault(r, whose, damaged.c_str()); !f.Why.empty()) return f;
        if (!ids.insert(r.ShituYoutoID.Int()).second) return damaged;
    }
    return {};
}

Fault Heimenz1Fault(const std::string& bytes)
{
    const std::shared_ptr<const Building> held = ReadBuilding();
    const Building& building = *held;
    if (LackingFloorWritten(bytes, ShituRecord::Length, HR::RoomsPerFloor, building))
        return "建物にないフロアの室があります。";
    const std::shared_ptr<const std::vector<Room>> inUse = RoomsInUse(bytes);
    for (const Room& room : *inUse) {
        const auto whose = [&] { return "「" + FloorWords(building, room.Floor) + "」の" + RoomWords(room.R); };
        if (Fault f = RecordFault(room.R, whose, "室の値が読めません。"); !f.Why.empty()) return f;
        if (building.Read && !building.FloorIds.count(room.Floor)) return "建物にないフロアの室があります。";
    }
    return {};
}

Fault Heimenz2Fault(const std::string& bytes)
{
    const std::shared_ptr<const Building> held = ReadBuilding();
    const Building& building = *held;
    if (LackingFloorWritten(bytes, HeimenzuLineRecord::Length, HR::DrawingBlock, building))
        return "建物にないフロアの線か文字があります。";
    const auto block = [&](auto record, const char* what, int offset, int count, auto ends) -> Fault {
        for (int32_t n : InUse(bytes, HeimenzuLineRecord::Length, count,
                               [offset](int id) { return id * HR::DrawingBlock + offset + 1; }, ends)) {
            const auto whose = [&] {
                return "「" + FloorWords(building, BlockOf(n, HR::DrawingBlock)) + "」の" + what;
            };
            if (Fault f = RecordFault(At<decltype(record)>(bytes, n), whose, "線か文字の値が読めません。");
                !f.Why.empty())
                return f;
            if (building.Read && !building.FloorIds.count(BlockOf(n, HR::DrawingBlock)))
                return "建物にないフロアの線か文字があります。";
        }
        return {};
    };
    Fault fault = block(HeimenzuLineRecord{}, "壁の線", 0, HR::LinesPerFloor,
                        [&](int32_t n) { return EndsList(At<HeimenzuLineRecord>(bytes, n).LineNo); });
    if (fault.Why.empty())
        fault = block(HeimenzuTextRecord{}, "文字", HR::LinesPerFloor, HR::TextsPerFloor,
                      [&](int32_t n) { return EndsList(At<HeimenzuTextRecord>(bytes, n).TextNo); });
    if (fault.Why.empty())
        fault = block(HeimenzuFreeLineRecord{}, "一般の線", HR::LinesPerFloor + HR::TextsPerFloor, HR::FreeLinesPerFloor,
                      [&](int32_t n) { return EndsList(At<HeimenzuFreeLineRecord>(bytes, n).LineNo); });
    return fault;
}

Fault SystemFault(const std::string& bytes)
{
    for (int32_t n = 1; n <= Records<NetugenSystemRecord>(bytes); ++n) {
        const std::string which = n % 2 == 1 ? "メインの" : "サブの";
        const Fault f = n <= 2 ? RecordFault(At<NetugenSystemRecord>(bytes, n), [&] { return which + "熱源システム"; },
                                             n == 1 ? "メインの熱源システムの値が読めません。"
                                                    : "サブの熱源システムの値が読めません。")
                               : RecordFault(At<KuucyouSystemRecord>(bytes, n), [&] { return which + "空調方式"; },
                                             n == 3 ? "メインの空調方式の値が読めません。"
                                                    : "サブの空調方式の値が読めません。");
        if (!f.Why.empty()) return f;
    }
    return {};
}

Fault KeitouFault(const std::string& bytes)
{
    const std::shared_ptr<const Building> held = ReadBuilding();
    const Building& building = *held;
    if (LackingFloorWritten(bytes, KeitouRecord::Length, SystemRecords::KeitouPerFloor, building))
        return "建物にないフロアの空調系統があります。";
    std::set<std::pair<int, int>> ids;
    for (int32_t n : SystemsInUse(bytes)) {
        const KeitouRecord r = At<KeitouRecord>(bytes, n);
        const int floor = BlockOf(n, SystemRecords::KeitouPerFloor);
        if (Fault f = RecordFault(r, [&] { return SystemWords(building, floor, r); }, "空調系統の値が読めません。"); !f.Why.empty())
            return f;
        if (!ids.insert({floor, r.KeitouID.Int()}).second) return "空調系統の値が読めません。";
        if (building.Read && !building.FloorIds.count(floor)) return "建物にないフロアの空調系統があります。";
    }
    return {};
}

std::string Heimenz3Settings(const std::string& bytes, int plan);

Fault Heimenz3Fault(const std::string& bytes, int plan)
{
    if (LackingFloorWritten(bytes, KuucyouShituPlan::Length, HR::RoomsPerFloor, *ReadBuilding()))
        return "建物にないフロアの室の設定があります。";
    for (int32_t n = 1; n <= Records<KuucyouShituPlan>(bytes); ++n)
        if (!IsBlankRecord(bytes, n, KuucyouShituPlan::Length) && !HoldsItsValues(At<KuucyouShituPlan>(bytes, n)))
            return "空調室の設定の値が読めません。";
    return Heimenz3Settings(bytes, plan);
}

Fault Heimenz4Fault(const std::string& bytes)
{
    const std::shared_ptr<const Building> held = ReadBuilding();
    const Building& building = *held;
    for (int32_t n = 1; n <= Records<HeimenzuFloorRecord>(bytes); ++n) {
        if (IsBlankRecord(bytes, n, HeimenzuFloorRecord::Length)) continue;
        if (!HoldsItsValues(At<HeimenzuFloorRecord>(bytes, n))) return "機械室かシャフトの値が読めません。";
        if (building.Read && !building.FloorIds.count(n - 1)) return "建物にないフロアの機械室かシャフトがあります。";
    }
    return {};
}

Fault SougouFault(const std::string& bytes)
{
    if (!HoldsItsValues(At<SougouKoumokuRecord>(bytes, 1))) return "比較項目の見出しが読めません。";
    return {};
}

// Whether the file is there with a record that is not blank.
bool HasRecords(const std::string& path)
{
    try {
        const Bytes bytes = SteadyWorkFileBytes(path);
        return bytes && bytes->find_first_not_of(' ') != std::string::npos;
    } catch (const std::exception&) {
        return false;
    }
}

// The room uses the air-conditioned rooms name, each with the first room
// that names it; found once while steady.
std::shared_ptr<const std::map<int, std::string>> UsedRoomUses()
{
    return SteadyReads::Shared<std::map<int, std::string>>("UsedRoomUses", [] {
        std::map<int, std::string> used;
        const Bytes read = ReadOther(DesignCopy::Heimenz1, 0);
        if (!read) return used;
        const std::string& rooms = *read;
        for (int32_t n = 1; n <= Records<ShituRecord>(rooms); ++n) {
            const ShituRecord r = At<ShituRecord>(rooms, n);
            if (r.ShituType.Int() == 0 && r.ShituNo.Int() > 0 && IsNumberField(r.KuucyouShitu.ShituYoutoID) &&
                r.KuucyouShitu.ShituYoutoID.Int() > 0 && !used.count(r.KuucyouShitu.ShituYoutoID.Int()))
                used.emplace(r.KuucyouShitu.ShituYoutoID.Int(), Trim(r.ShituName.Text()));
        }
        return used;
    });
}

// The systems rooms are assigned to in the plan (floor group, system), from
// the room settings that read as numbers.
std::set<std::pair<int, int>> AssignedSystems(int plan)
{
    std::set<std::pair<int, int>> assigned;
    const Bytes roomsRead = ReadOther(DesignCopy::Heimenz1, 0), settingsRead = ReadOther(DesignCopy::Heimenz3, plan);
    if (!roomsRead || !settingsRead) return assigned;
    const std::string &rooms = *roomsRead, &settings = *settingsRead;
    for (int32_t n = 1; n <= Records<ShituRecord>(rooms); ++n) {
        const ShituRecord r = At<ShituRecord>(rooms, n);
        if (r.ShituNo.IsBlank() || r.ShituType.Int() != 0) continue;
        const KuucyouShituPlan a = At<KuucyouShituPlan>(settings, n);
        if (AreNumberFields(a.KuucyoukiKeitouFloorID, a.KuucyoukiKeitouID) && a.KuucyoukiKeitouID.Int() > 0)
            assigned.insert({a.KuucyoukiKeitouFloorID.Int(), a.KuucyoukiKeitouID.Int()});
    }
    return assigned;
}

// The FloorIDs whose first room was traced from wall lines.
std::vector<int> FloorsWithTracedRooms()
{
    std::vector<int> floors;
    const Bytes read = ReadOther(DesignCopy::Heimenz1, 0);
    if (!read) return floors;
    const std::string& rooms = *read;
    for (int id = 0; id <= kFloorIds; ++id) {
        const ShituRecord first = At<ShituRecord>(rooms, HR::Shitu(id, 0));
        if (first.ShituNo.Int() > 0 && first.EdgeCount.Int() > 0) floors.push_back(id);
    }
    return floors;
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
    case DesignCopy::Shituyou: return !UsedRoomUses()->empty();
    case DesignCopy::Sougou: return IsBukkenOpen();
    // The building, once complete and drawn on or loaded; its layers, once
    // it has a construction with a coefficient.
    case DesignCopy::Tatemono:
        return StageDone(0) && (fileio::Exists(App().WorkDir + "HEIMENZ1.WK$") || fileio::Exists(App().WorkDir + "MAXFUKA1.WK$"));
    case DesignCopy::Hekitaik: return StageDone(0) && !ReadBuilding()->Constructions.empty();
    // A plan is there while its systems are: another file of the plan
    // without them is the plan's systems lost. (A plan deleted goes with
    // all its files.)
    case DesignCopy::System:
        return HasRecords(PathOf(DesignCopy::Keitou, plan)) || HasRecords(PathOf(DesignCopy::Heimenz3, plan));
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
               HasRecords(PathOf(DesignCopy::Keitou, plan)) && !UsedRoomUses()->empty();
    // The header, while the project's other files are there.
    case DesignCopy::Header: return HeaderLost();
    default: break;  // no machine room or shaft set yet
    }
    return false;
}

// Why the bytes of the file do not hold what its writers write; "".
Fault OwnFault(DesignCopy file, int plan, const std::string& bytes)
{
    const WorkFileKind& k = KindOf(file);
    if (bytes.size() % std::size_t(k.Length) != 0) return "最後の記録が途中で切れています。";
    const std::size_t records = bytes.size() / std::size_t(k.Length);
    if ((k.Runs == Extent::UpTo || k.Runs == Extent::Exactly) && records > std::size_t(k.Records))
        return "記録が多すぎます。";
    switch (file) {
    case DesignCopy::Header: return HeaderFault(bytes);
    case DesignCopy::Tatemono: return bytes.empty() && MadeByNow(file, 0) ? "ファイルが空です。" : TatemonoFault(bytes);
    case DesignCopy::Hekitaik: return HekitaikFault(bytes);
    case DesignCopy::Shituyou: return bytes.empty() ? "ファイルが空です。" : ShituyouFault(bytes);
    case DesignCopy::Heimenz1: return Heimenz1Fault(bytes);
    case DesignCopy::Heimenz2: return Heimenz2Fault(bytes);
    case DesignCopy::System: return SystemFault(bytes);
    case DesignCopy::Keitou: return KeitouFault(bytes);
    case DesignCopy::Heimenz3: return Heimenz3Fault(bytes, plan);
    case DesignCopy::Heimenz4: return Heimenz4Fault(bytes);
    case DesignCopy::Sougou: return bytes.empty() ? "ファイルが空です。" : SougouFault(bytes);
    default: break;
    }
    return {};
}

// Why the file, on its own, is not whole: "missing", "not regular", or
// what its bytes hold that no writer writes; "" when whole (or missing and
// not made yet).
Fault IntrinsicNow(DesignCopy file, int plan)
{
    std::shared_ptr<const SteadyFile> read;
    try {
        read = ReadSteadyWorkFile(PathOf(file, plan));
    } catch (const std::exception&) {
        return "ファイルが読み込めません。";
    }
    if (!read->There) return MadeByNow(file, plan) ? "missing" : std::string();
    if (!read->Regular) return "not regular";
    return OwnFault(file, plan, read->Bytes);
}

Fault Intrinsic(DesignCopy file, int plan)
{
    return SteadyReads::Kept<Fault>("Intrinsic " + std::to_string(int(file)) + " " + std::to_string(plan),
                                    [&] { return IntrinsicNow(file, plan); });
}

// The bytes of a file that holds its own values, to look up the records
// it refers to; null for any other.
Bytes ReadWhole(DesignCopy file, int plan)
{
    return Intrinsic(file, plan).Why.empty() ? ReadOther(file, plan) : nullptr;
}

// The plans whose files exist.
std::vector<int> Plans()
{
    std::vector<int> plans;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) plans.push_back(p);
    return plans;
}

// ---- what the records of one file refer to in another

// Rooms → their uses: every use an air-conditioned room names is in the
// table, with the values a room's load takes from it.
std::string LostRoomUses(int)
{
    const Bytes roomsRead = ReadWhole(DesignCopy::Heimenz1, 0);
    const Bytes usesRead = roomsRead ? ReadWhole(DesignCopy::Shituyou, 0) : nullptr;
    if (!roomsRead || !usesRead) return {};
    const std::string &rooms = *roomsRead, &uses = *usesRead;
    std::map<int, ShituYoutoRecord> table;
    for (int32_t n = 1; n <= Records<ShituYoutoRecord>(uses); ++n)
        if (!IsBlankRecord(uses, n, ShituYoutoRecord::Length)) {
            const ShituYoutoRecord r = At<ShituYoutoRecord>(uses, n);
            table.emplace(r.ShituYoutoID.Int(), r);
        }
    const std::shared_ptr<const std::vector<Room>> inUse = RoomsInUse(rooms);
    for (const Room& room : *inUse) {
        const int use = room.R.KuucyouShitu.ShituYoutoID.Int();
        if (room.R.ShituType.Int() != 0 || use <= 0) continue;
        const auto found = table.find(use);
        if (found == table.end())
            return "空調室「" + Trim(room.R.ShituName.Text()) + "」の室用途 (" + std::to_string(use) +
                   ") が室用途の表にありません。";
    }
    return {};
}

// A room as the plan shows it: its name, or its kind with its number.
std::string RoomWords(const ShituRecord& r)
{
    static const char* const kinds[] = {"空調室", "機械室", "シャフト", "吹抜", "中庭"};
    const int type = r.ShituType.Int();
    const std::string name = Trim(r.ShituName.Text());
    const std::string kind = type >= 0 && type <= 4 ? kinds[type] : "室";
    if (type >= 1)
        return kind + (name.empty() || name == kind ? std::string() : "「" + name + "」") + " (" + std::to_string(r.TypeID.Int()) +
               ")";
    return kind + "「" + name + "」";
}

// Rooms → their drawing: a room traced from wall lines has each of its
// edges in a line of its floor (the line's side naming the room and the
// edge's place in its list) and its label among the floor's texts, as the
// plan reads them back; a floor whose lines were cut, whole or in part,
// leaves its rooms open.
std::string LostDrawing(int)
{
    const Bytes roomsRead = ReadWhole(DesignCopy::Heimenz1, 0);
    const Bytes drawingRead = roomsRead ? ReadWhole(DesignCopy::Heimenz2, 0) : nullptr;
    if (!roomsRead || !drawingRead) return {};
    const std::string &rooms = *roomsRead, &drawing = *drawingRead;
    const std::shared_ptr<const Building> building = ReadBuilding();
    std::map<int, std::vector<const Room*>> byFloor;
    const std::shared_ptr<const std::vector<Room>> inUse = RoomsInUse(rooms);
    for (const Room& room : *inUse) byFloor[room.Floor].push_back(&room);
    for (const auto& [id, floorRooms] : byFloor) {
        std::set<std::pair<int, int>> edges;  // (room slot + 1, edge)
        for (int k = 0; k < HR::LinesPerFloor; ++k) {
            const int32_t n = HR::Line(id, k);
            if (IsBlankRecord(drawing, n, HeimenzuLineRecord::Length)) break;
            const HeimenzuLineRecord l = At<HeimenzuLineRecord>(drawing, n);
            if (l.LineNo.Int() == 0) break;
            edges.insert({l.ShituNo1.Int(), l.EdgeNo1.Int()});
            edges.insert({l.ShituNo2.Int(), l.EdgeNo2.Int()});
        }
        std::set<int> texts;
        for (int k = 0; k < HR::TextsPerFloor; ++k) {
            const int32_t n = HR::Text(id, k);
            if (IsBlankRecord(drawing, n, HeimenzuTextRecord::Length)) break;
            const HeimenzuTextRecord t = At<HeimenzuTextRecord>(drawing, n);
            if (t.TextNo.Int() == 0) break;
            texts.insert(t.TextNo.Int());
        }
        const std::string floor = "「" + FloorWords(*building, id) + "」の";
        for (const Room* room : floorRooms) {
            const int slot = room->R.ShituNo.Int(), count = room->R.EdgeCount.Int();
            for (int e = 0; e < count; ++e)
                if (!edges.count({slot, e})) return floor + RoomWords(room->R) + "を囲む線がありません。";
            if (room->R.TextNo.Int() > 0 && !texts.count(room->R.TextNo.Int()))
                return floor + RoomWords(room->R) + "の名前の文字がありません。";
        }
    }
    return {};
}

// Rooms → their settings in the plan: once the heat loads were made, every
// air-conditioned room has its settings.
std::string LostRoomSettings(int plan)
{
    if (!StageDone(3)) return {};
    const Bytes roomsRead = ReadWhole(DesignCopy::Heimenz1, 0);
    const Bytes settingsRead = roomsRead ? ReadWhole(DesignCopy::Heimenz3, plan) : nullptr;
    if (!roomsRead || !settingsRead) return {};
    const std::string &rooms = *roomsRead, &settings = *settingsRead;
    const std::shared_ptr<const std::vector<Room>> inUse = RoomsInUse(rooms);
    for (const Room& room : *inUse)
        if (room.R.ShituType.Int() == 0 && IsBlankRecord(settings, room.Record, KuucyouShituPlan::Length))
            return "空調室「" + Trim(room.R.ShituName.Text()) + "」の設定がありません。";
    return {};
}

// The rooms of a floor by their numbers.
struct FloorRooms {
    std::set<int> Numbers;
};

std::map<int, FloorRooms> RoomsByFloor(const std::string& rooms)
{
    std::map<int, FloorRooms> floors;
    const std::shared_ptr<const std::vector<Room>> inUse = RoomsInUse(rooms);
    for (const Room& room : *inUse) {
        FloorRooms& f = floors[room.Floor];
        f.Numbers.insert(room.R.ShituNo.Int());
    }
    return floors;
}

// Lines, texts and settings → the rooms: a room the drawing bounds or
// labels, or a plan sets, is among the rooms of its floor. (A machine room
// a plan's cells name is kept to the rooms by the plan's editor, and a
// cell it cannot find is placed by the runs where the plan stands.)
std::string LostRooms(int)
{
    const Bytes roomsRead = ReadWhole(DesignCopy::Heimenz1, 0);
    if (!roomsRead) return {};
    const std::string& rooms = *roomsRead;
    const std::map<int, FloorRooms> floors = RoomsByFloor(rooms);
    const std::shared_ptr<const Building> held = ReadBuilding();
    const Building& building = *held;
    auto has = [&](int floor, int number) {
        const auto f = floors.find(floor);
        return f != floors.end() && f->second.Numbers.count(number) > 0;
    };
    auto lost = [&](int floor, const std::string& what) {
        return "「" + FloorWords(building, floor) + "」の" + what + "がありません。";
    };
    if (const Bytes drawingRead = ReadWhole(DesignCopy::Heimenz2, 0)) {
        const std::string& drawing = *drawingRead;
        for (int id = 0; id <= kFloorIds; ++id) {
            // The room a text labels, by the text's words.
            for (int k = 0; k < HR::TextsPerFloor; ++k) {
                const int32_t n = HR::Text(id, k);
                if (IsBlankRecord(drawing, n, HeimenzuTextRecord::Length)) break;
                const HeimenzuTextRecord t = At<HeimenzuTextRecord>(drawing, n);
                if (t.TextNo.Int() == 0) break;
                if (t.ShituNo.Int() > 0 && !has(id, t.ShituNo.Int()))
                    return lost(id, "平面図に描かれた室「" + Trim(t.Text.Text()) + "」");
            }
            for (int k = 0; k < HR::LinesPerFloor; ++k) {
                const int32_t n = HR::Line(id, k);
                if (IsBlankRecord(drawing, n, HeimenzuLineRecord::Length)) break;
                const HeimenzuLineRecord l = At<HeimenzuLineRecord>(drawing, n);
                if (l.LineNo.Int() == 0) break;
                for (int s : {l.ShituNo1.Int(), l.ShituNo2.Int()})
                    if (s > 0 && !has(id, s)) return lost(id, "平面図の線で囲まれた室 (" + std::to_string(s) + ")");
            }
        }
    }
    // A room's settings past the end of the rooms: the rooms were cut. (A
    // setting where the rooms hold a blank record is the settings' own.)
    for (int plan : Plans()) {
        if (const Bytes settingsRead = ReadWhole(DesignCopy::Heimenz3, plan))
            for (int32_t n = 1; n <= Records<KuucyouShituPlan>(*settingsRead); ++n)
                if (!IsBlankRecord(*settingsRead, n, KuucyouShituPlan::Length) &&
                    !IsThere(rooms, n, ShituRecord::Length))
                    return lost(BlockOf(n, HR::RoomsPerFloor), "プラン" + std::to_string(plan) + "で設定された空調室");
    }
    return {};
}

// The systems of a plan's KEITOU by (floor, number), with their records.
std::map<std::pair<int, int>, KeitouRecord> SystemsOf(const std::string& bytes)
{
    std::map<std::pair<int, int>, KeitouRecord> systems;
    for (int32_t n : SystemsInUse(bytes)) {
        const KeitouRecord r = At<KeitouRecord>(bytes, n);
        systems.emplace(std::make_pair(BlockOf(n, SystemRecords::KeitouPerFloor), r.KeitouID.Int()), r);
    }
    return systems;
}

// A system as the system table shows it: its floor, its number and its name.
std::string SystemWords(const Building& building, int floor, const KeitouRecord& r)
{
    const std::string name = Trim(r.KeitouName.Text());
    return "「" + FloorWords(building, floor) + "」の空調系統 " + std::to_string(r.KeitouID.Int()) +
           (name.empty() ? std::string() : "「" + name + "」");
}

// Whether a floor group's systems may have been cut off or blanked: its
// list is empty or runs to the file's end (a list the system table ends
// writes a blank record after it, or fills the group).
bool GroupRunsToEnd(const std::string& keitou, int group)
{
    int k = 0;
    while (k < SystemRecords::KeitouPerFloor) {
        const int32_t n = SystemRecords::Keitou(group, k);
        if (IsBlankRecord(keitou, n, KeitouRecord::Length) || EndsList(At<KeitouRecord>(keitou, n).KeitouID)) break;
        ++k;
    }
    // A floor whose list holds no system at all, while rooms name one there,
    // lost its systems (blanked), as a list is never written empty under them.
    if (k == 0) return true;
    return k < SystemRecords::KeitouPerFloor && !IsThere(keitou, SystemRecords::Keitou(group, k), KeitouRecord::Length);
}

// What a room's setting names in the plan's systems: "" when the system is
// there or the systems' file lost it (cut inside the floor's list: named
// with the systems); else why the setting names what no system table wrote.
std::string SettingNamesNoSystem(const Building& building, const std::string& keitou,
                                 const std::map<std::pair<int, int>, KeitouRecord>& systems, int floor, int id,
                                 bool* systemsCut)
{
    if (id <= 0) return {};
    const auto words = [&](int f) { return "「" + FloorWords(building, f) + "」の空調系統 " + std::to_string(id); };
    // The runs find a FloorID the rows lack on the roof's group.
    if (!building.FloorIds.count(floor)) {
        if (systems.count({0, id})) return {};
        return "建物にないフロアの空調系統 " + std::to_string(id);
    }
    if (systems.count({floor, id})) return {};
    if (systemsCut && GroupRunsToEnd(keitou, floor)) *systemsCut = true;
    return words(floor);
}

// Rooms' settings and systems → the systems: the system each air-
// conditioned room is set to, the system treating its outdoor air, and the
// system treating a system's outdoor air, are among the plan's systems. A
// room's system is the systems' loss only where their floor's list runs to
// the file's end; elsewhere the setting names what the system table never
// wrote, and the settings are named (Heimenz3Settings).
std::string LostSystems(int plan)
{
    const Bytes keitouRead = ReadWhole(DesignCopy::Keitou, plan);
    if (!keitouRead) return {};
    const std::string& keitou = *keitouRead;
    const auto systems = SystemsOf(keitou);
    const std::shared_ptr<const Building> held = ReadBuilding();
    const Building& building = *held;
    const Bytes settings = ReadOther(DesignCopy::Heimenz3, plan);
    const Bytes rooms = settings ? ReadWhole(DesignCopy::Heimenz1, 0) : nullptr;
    const std::shared_ptr<const std::vector<Room>> inUse =
        settings && rooms ? RoomsInUse(*rooms) : std::make_shared<const std::vector<Room>>();
    for (const Room& room : *inUse) {
        if (room.R.ShituType.Int() != 0) continue;
        const KuucyouShituPlan a = At<KuucyouShituPlan>(*settings, room.Record);
        if (!HoldsItsValues(a)) continue;  // the settings' own fault
        // The room's name, made only for the room named.
        const auto name = [&] { return "空調室「" + Trim(room.R.ShituName.Text()) + "」"; };
        bool cut = false;
        std::string what = SettingNamesNoSystem(building, keitou, systems, a.KuucyoukiKeitouFloorID.Int(),
                                                a.KuucyoukiKeitouID.Int(), &cut);
        if (cut) return name() + "の" + what + "がありません。";
        cut = false;
        what = SettingNamesNoSystem(building, keitou, systems, a.GaicyoukiKeitouFloorID.Int(),
                                    a.GaicyoukiKeitouID.Int(), &cut);
        if (cut) return name() + "の外調系統 (" + what + ") がありません。";
    }
    auto there = [&](int floor, int id) {
        const int group = building.FloorIds.count(floor) ? floor : 0;
        return systems.count({group, id}) > 0;
    };
    auto words = [&](int floor, int id) {
        return "「" + FloorWords(building, floor) + "」の空調系統 " + std::to_string(id);
    };
    for (const auto& [key, r] : systems)
        if (r.GaikiSyoriKeitouID.Int() > 0 && !there(r.GaikiSyoriFloorID.Int(), r.GaikiSyoriKeitouID.Int()))
            return SystemWords(building, key.first, r) + "の外気を処理する" +
                   words(r.GaikiSyoriFloorID.Int(), r.GaikiSyoriKeitouID.Int()) + "がありません。";
    return {};
}

// A plan's room settings against the rooms and systems they name: a
// setting where the rooms hold no room, or naming a system the systems'
// file never held (on a floor the building lacks, or past the end of a
// floor's list that the file ends), is no setting a window wrote.
std::string Heimenz3Settings(const std::string& bytes, int plan)
{
    const Bytes roomsRead = ReadWhole(DesignCopy::Heimenz1, 0);
    if (!roomsRead) return {};
    const std::string& rooms = *roomsRead;
    const std::shared_ptr<const Building> held = ReadBuilding();
    const Building& building = *held;
    for (int32_t n = 1; n <= Records<KuucyouShituPlan>(bytes); ++n)
        if (!IsBlankRecord(bytes, n, KuucyouShituPlan::Length) && IsThere(rooms, n, ShituRecord::Length) &&
            IsBlankRecord(rooms, n, ShituRecord::Length))
            return "「" + FloorWords(building, BlockOf(n, HR::RoomsPerFloor)) + "」の、室のない記録に空調室の設定があります。";
    const Bytes keitouRead = ReadWhole(DesignCopy::Keitou, plan);
    if (!keitouRead) return {};
    const std::string& keitou = *keitouRead;
    const auto systems = SystemsOf(keitou);
    const std::shared_ptr<const std::vector<Room>> inUse = RoomsInUse(rooms);
    for (const Room& room : *inUse) {
        if (room.R.ShituType.Int() != 0) continue;
        const KuucyouShituPlan a = At<KuucyouShituPlan>(bytes, room.Record);
        const auto name = [&] { return "空調室「" + Trim(room.R.ShituName.Text()) + "」"; };
        bool cut = false;
        std::string what = SettingNamesNoSystem(building, keitou, systems, a.KuucyoukiKeitouFloorID.Int(),
                                                a.KuucyoukiKeitouID.Int(), &cut);
        if (!what.empty() && !cut) return name() + "の空調系統に、ない" + what + "が設定されています。";
        cut = false;
        what = SettingNamesNoSystem(building, keitou, systems, a.GaicyoukiKeitouFloorID.Int(),
                                    a.GaicyoukiKeitouID.Int(), &cut);
        if (!what.empty() && !cut) return name() + "の外調系統に、ない" + what + "が設定されています。";
    }
    return {};
}

// The systems the plan's air-conditioned rooms name, as the runs find
// them (a FloorID the rows lack on the roof's group): each room's system and
// the system treating its outdoor air, and the system treating the outdoor
// air of a system named.
std::set<std::pair<int, int>> NamedSystems(int plan, const std::map<std::pair<int, int>, KeitouRecord>& systems)
{
    std::set<std::pair<int, int>> named;
    const Bytes settingsRead = ReadWhole(DesignCopy::Heimenz3, plan);
    const Bytes roomsRead = settingsRead ? ReadWhole(DesignCopy::Heimenz1, 0) : nullptr;
    if (!settingsRead || !roomsRead) return named;
    const std::string &settings = *settingsRead, &rooms = *roomsRead;
    const std::shared_ptr<const Building> held = ReadBuilding();
    const Building& building = *held;
    auto name = [&](int floor, int id) {
        if (id > 0) named.insert({building.FloorIds.count(floor) ? floor : 0, id});
    };
    const std::shared_ptr<const std::vector<Room>> inUse = RoomsInUse(rooms);
    for (const Room& room : *inUse) {
        if (room.R.ShituType.Int() != 0) continue;
        const KuucyouShituPlan a = At<KuucyouShituPlan>(settings, room.Record);
        name(a.KuucyoukiKeitouFloorID.Int(), a.KuucyoukiKeitouID.Int());
        name(a.GaicyoukiKeitouFloorID.Int(), a.GaicyoukiKeitouID.Int());
    }
    for (const auto& key : std::set<std::pair<int, int>>(named)) {
        const auto s = systems.find(key);
        if (s != systems.end()) name(s->second.GaikiSyoriFloorID.Int(), s->second.GaikiSyoriKeitouID.Int());
    }
    return named;
}

// The scheme's category code of a unit kind (1 AC unit, 2 distributed
// unit, 3 outdoor-air unit, 4 total heat exchanger) and its name as the
// scheme window shows it.
const Field<6>* SchemeCode(const KuucyouSystemRecord& scheme, int kind, const char*& words)
{
    switch (kind) {
    case 1: words = "空調機"; return &scheme.KuucyoukiCode;
    case 2: words = "分散機"; return &scheme.BunsankiCode;
    case 3: words = "外調機"; return &scheme.GaicyoukiCode;
    case 4: words = "全熱交換器"; return &scheme.ZennetuKoukankiCode;
    default: return nullptr;
    }
}

// Systems → the plan's heat-source systems and their schemes: a system's
// heat source has its record (the main's defined: the windows never leave
// systems without it; a sub may go and leave systems no room names), and
// the main's systems their scheme's record, which the scheme window writes
// with them. A system rooms name has its heat source defined and, in that
// source's scheme, the code of its unit kind: the scheme window makes a
// kind's systems only with its code and deletes them with it, and the runs
// size and price a system's units by that code, a blank one leaving them
// out. A main run together with its sub has the sub's record.
std::string LostSchemes(int plan)
{
    const Bytes keitouRead = ReadWhole(DesignCopy::Keitou, plan);
    const Bytes systemRead = keitouRead ? ReadWhole(DesignCopy::System, plan) : nullptr;
    if (!keitouRead || !systemRead) return {};
    const std::string &keitou = *keitouRead, &system = *systemRead;
    const std::shared_ptr<const Building> building = ReadBuilding();
    const NetugenSystemRecord main = At<NetugenSystemRecord>(system, SystemRecords::NetugenMain);
    const auto defined = [&](int source) {
        return IsThere(system, source, NetugenSystemRecord::Length) &&
               At<NetugenSystemRecord>(system, source).NetugenSystemKubunID.Int() > 0;
    };
    if (main.NetugenSystemKubunID.Int() > 0 && main.SubRiyouKeitai.Int() == 1 && !defined(SystemRecords::NetugenSub))
        return "メインの熱源システムはサブと併用する組み合わせですが、サブの熱源システムがありません。";
    const auto systems = SystemsOf(keitou);
    for (const auto& [key, r] : systems) {
        const int source = r.NetugenSystemNo.Int();
        const std::string which = source == 1 ? "メイン" : "サブ";
        if (!IsThere(system, source, NetugenSystemRecord::Length) || (source == 1 && !defined(source)))
            return SystemWords(*building, key.first, r) + "の" + which + "の熱源システムがありません。";
        if (source == 1 && !IsThere(system, SystemRecords::KuucyouMain, KuucyouSystemRecord::Length))
            return SystemWords(*building, key.first, r) + "のメインの空調方式がありません。";
    }
    for (const auto& key : NamedSystems(plan, systems)) {
        const auto found = systems.find(key);
        if (found == systems.end()) continue;  // the systems' own loss, named with them
        const KeitouRecord& r = found->second;
        const int source = r.NetugenSystemNo.Int();
        const std::string which = source == 1 ? "メイン" : "サブ";
        if (!defined(source))
            return SystemWords(*building, key.first, r) + "の" + which + "の熱源システムがありません。";
        const int record = source == 1 ? SystemRecords::KuucyouMain : SystemRecords::KuucyouSub;
        const char* unit = "";
        const KuucyouSystemRecord scheme = At<KuucyouSystemRecord>(system, record);
        const Field<6>* code = SchemeCode(scheme, r.KuucyoukiKubun.Int(), unit);
        if (code && (!IsThere(system, record, KuucyouSystemRecord::Length) || Trim(code->Text()).empty()))
            return SystemWords(*building, key.first, r) + "が使う" + which + "の空調方式の" + unit + "がありません。";
    }
    return {};
}

// Constructions → their layers: each construction of the building with a
// coefficient has its layers (the first run of its key, as the heat load
// reads them). The coefficient is never held against them: the overview
// lets the user type it over, and a typed K is the user's figure whatever
// the layers give. A construction whose layers are all gone is named; one
// that lost some but not all of them reads as one of fewer layers, which
// no byte tells from a K typed over.
std::string LostLayers(int)
{
    const std::shared_ptr<const Building> held = ReadBuilding();
    const Building& building = *held;
    const Bytes read = building.Read ? ReadWhole(DesignCopy::Hekitaik, 0) : nullptr;
    if (!read) return {};
    const std::string& bytes = *read;
    std::set<std::pair<int, int>> keys;
    for (int32_t n = 1; n <= Records<HekitaiKouseiRecord>(bytes); ++n) {
        if (IsBlankRecord(bytes, n, HekitaiKouseiRecord::Length)) continue;
        const HekitaiKouseiRecord r = At<HekitaiKouseiRecord>(bytes, n);
        keys.insert({r.FloorID.Int(), r.HekitaiTypeID.Int()});
    }
    for (const Building::Construction& c : building.Constructions)
        if (!keys.count({c.Owner, c.Kind})) return c.Words + "の構成材料がありません。";
    return {};
}

}  // namespace

const std::vector<WorkFileReference>& WorkFileReferences()
{
    static const std::vector<WorkFileReference> references = {
        {WorkFile::Tatemono, WorkFile::Hekitaik, "壁体の構成材料", LostLayers},
        {WorkFile::Heimenz1, WorkFile::Shituyou, "室の室用途", LostRoomUses},
        {WorkFile::Heimenz2, WorkFile::Heimenz1, "線と文字の室", LostRooms},
        {WorkFile::Heimenz3, WorkFile::Heimenz1, "空調室の設定の室", LostRooms},
        {WorkFile::Heimenz1, WorkFile::Heimenz2, "室を描いた線", LostDrawing},
        {WorkFile::Keitou, WorkFile::System, "空調系統の熱源システムと空調方式", LostSchemes},
        {WorkFile::Heimenz3, WorkFile::Keitou, "空調室の空調系統と外調系統", LostSystems},
        {WorkFile::Keitou, WorkFile::Keitou, "外気を処理する空調系統", LostSystems},
        {WorkFile::Heimenz1, WorkFile::Heimenz3, "空調室の設定", LostRoomSettings},
    };
    return references;
}

namespace {

// What is found of a file: the file to name, and why.
struct Verdict {
    WorkFile File = WorkFile::Header;
    int Plan = 0;
    std::string Why;   // "missing", "not regular", or why it is not whole
    bool Lost = false;  // it lacks records another file refers to
    bool NotSet = false;          // a value no writer leaves blank is blank, nothing else amiss
    const char* Step = nullptr;   // the step that sets it, where not the file's
    bool Whole() const { return Why.empty(); }
};

Verdict OfFault(DesignCopy file, int plan, const Fault& f)
{
    Verdict v{file, plan, f.Why};
    v.NotSet = f.NotSet;
    v.Step = f.Step;
    return v;
}

Verdict JudgeNow(DesignCopy file, int plan)
{
    // Nothing of the project is judged by a header that cannot be read.
    if (file != WorkFile::Header)
        if (Fault f = Intrinsic(WorkFile::Header, 0); !f.Why.empty()) return OfFault(WorkFile::Header, 0, f);
    if (Fault f = Intrinsic(file, plan); !f.Why.empty()) return OfFault(file, plan, f);
    // The records other files refer to, each reference once.
    std::set<std::string (*)(int)> asked;
    for (const WorkFileReference& r : WorkFileReferences()) {
        if (r.To != file || !asked.insert(r.Lost).second) continue;
        if (std::string why = r.Lost(plan); !why.empty()) return {file, plan, why, true};
    }
    return {file, plan, {}};
}

Verdict Judge(DesignCopy file, int plan)
{
    return SteadyReads::Kept<Verdict>("Judge " + std::to_string(int(file)) + " " + std::to_string(plan),
                                      [&] { return JudgeNow(file, plan); });
}

std::string TextOf(const Verdict& v)
{
    const WorkFileKind& f = KindOf(v.File);
    const std::string path = PathOf(v.File, v.Plan);
    const std::string then =
        f.RedoFrom < 0 ? std::string() : "そのあと「" + StageStepName(f.RedoFrom) + "」から計算をやり直してください。";
    if (v.Why == "not regular") return NotRegularFileText(path) + f.Step + then;
    // The comparison headings an earlier release never made: not made, with the step that makes them.
    if (v.Why == "missing" && v.File == WorkFile::Sougou)
        return "このプロジェクトには総合比較表の比較項目がまだ作られていません。\r\n"
               "「総合比較表」を開き、マスターのシステム比較項目を見出しとして入れて閉じると作られます。";
    const std::string head = path + "\r\n\r\n" + f.Holds + "のファイル";
    if (v.Why == "missing") return head + "が見つかりません。" + f.Step + then;
    if (v.Lost) return head + "から記録がなくなっています。" + v.Why + "\r\n" + f.Step + then;
    if (v.NotSet) return head + "に、入っていない値があります。" + v.Why + "\r\n" + (v.Step ? v.Step : f.Step) + then;
    return head + "が壊れているため読み込めません。" + v.Why + "\r\n" + f.Step + then;
}

}  // namespace

const std::vector<DesignCopy>& DesignCopyList()
{
    static const std::vector<DesignCopy> list = {
        DesignCopy::Header,   DesignCopy::Tatemono, DesignCopy::Hekitaik, DesignCopy::Shituyou,
        DesignCopy::Heimenz1, DesignCopy::Heimenz2, DesignCopy::System,   DesignCopy::Keitou,
        DesignCopy::Heimenz3, DesignCopy::Heimenz4, DesignCopy::Sougou};
    return list;
}

std::string DesignCopyName(DesignCopy file) { return KindOf(file).Name; }

bool IsProjectDesignCopy(DesignCopy file) { return KindOf(file).Common; }

std::string DesignCopyPath(DesignCopy file, int plan) { return PathOf(file, plan); }

std::string NotWholeDesignCopy(DesignCopy file, int plan)
{
    const SteadyReads call{SteadyReads::Call{}};
    if (!ProjectThere()) return {};
    const Verdict v = Judge(file, IsProjectDesignCopy(file) ? 0 : plan);
    return v.Whole() ? std::string() : PathOf(v.File, v.Plan);
}

std::string NotWholeDesignCopyText(DesignCopy file, const std::string& path)
{
    const SteadyReads call{SteadyReads::Call{}};
    // The path says which file is named (the header's, for any file judged
    // by a header that cannot be read).
    WorkFile named = file;
    int plan = 0;
    if (!WorkFileOfPath(path, named, plan)) named = file;
    Verdict v = Judge(named, plan);
    if (v.File != named || v.Plan != plan) v = Judge(v.File, v.Plan);
    if (v.Whole()) v = {named, plan, "ファイルが読み込めません。"};
    return TextOf(v);
}

void RequireWholeDesignCopy(DesignCopy file, int plan)
{
    const SteadyReads call{SteadyReads::Call{}};
    const std::string path = NotWholeDesignCopy(file, plan);
    if (!path.empty()) throw VrkError(NotWholeDesignCopyText(file, path));
}

void RequireWholeDesignCopies(std::initializer_list<DesignCopy> files)
{
    const std::string text = NotWholeDesignText(files);
    if (!text.empty()) throw VrkError(text);
}

void RequireWholeDesignForRun(int stage)
{
    const SteadyReads call{SteadyReads::Call{}};
    for (DesignCopy file : DesignCopyList()) {
        if (!RunStandsOn(stage, file)) continue;
        for (int plan = 0; plan <= 3; ++plan) {
            if (IsProjectDesignCopy(file) != (plan == 0)) continue;
            if (plan > 0 && !ExistsPlan(plan) && !(file == DesignCopy::System && MadeByNow(file, plan))) continue;
            const Verdict v = Judge(file, plan);
            if (!v.Whole()) throw VrkError(TextOf(v));
        }
    }
}

void RequireWholePlanDesign(std::initializer_list<DesignCopy> files, int plan)
{
    const SteadyReads call{SteadyReads::Call{}};
    RequireWholeDesignCopy(DesignCopy::Header, 0);
    for (DesignCopy file : DesignCopyList())
        if (std::find(files.begin(), files.end(), file) != files.end() && (IsProjectDesignCopy(file) || plan > 0))
            RequireWholeDesignCopy(file, IsProjectDesignCopy(file) ? 0 : plan);
}

std::string LostPlanSystemsText()
{
    const SteadyReads call{SteadyReads::Call{}};
    if (!ProjectThere()) return {};
    for (int plan = 1; plan <= 3; ++plan)
        if (!ExistsPlan(plan) && MadeByNow(DesignCopy::System, plan))
            return TextOf({DesignCopy::System, plan, "missing"});
    return {};
}

std::string NotWholeDesignText(std::initializer_list<DesignCopy> files)
{
    const SteadyReads call{SteadyReads::Call{}};
    if (!ProjectThere()) return {};
    // In the list's order, so that a file is judged with those before it
    // whole; the header always first.
    for (DesignCopy file : DesignCopyList()) {
        if (file != DesignCopy::Header && std::find(files.begin(), files.end(), file) == files.end()) continue;
        for (int plan = 0; plan <= 3; ++plan) {
            if (IsProjectDesignCopy(file) != (plan == 0)) continue;
            // A plan without its systems is no plan, unless its other files say it was.
            if (plan > 0 && !ExistsPlan(plan) && !(file == DesignCopy::System && MadeByNow(file, plan))) continue;
            const Verdict v = Judge(file, plan);
            if (!v.Whole()) return TextOf(v);
        }
    }
    return {};
}

bool IsDamagedDesignRecord(DesignCopy file, int32_t n, std::string_view record)
{
    const RecordValues* layout = LayoutOfRecord(file, n);
    if (!layout) return false;
    // Past its bytes a record reads blank, which every field may hold.
    for (const FieldValues& f : layout->Fields) {
        if (f.At >= record.size()) continue;
        const std::string_view bytes = record.substr(f.At, f.Width);
        switch (f.What) {
        case Holds::Number:
        case Holds::Figure:
        case Holds::Cell:
            if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return c < 0x20 || c > 0x7E; })) return true;
            break;
        case Holds::Text:
        case Holds::Code:
            if (!IsWrittenText(bytes.data(), bytes.size())) return true;
            break;
        case Holds::Blank:
            if (bytes.find_first_not_of(' ') != std::string_view::npos) return true;
            break;
        }
    }
    return false;
}

std::string DamagedDesignCopy()
{
    if (!ProjectThere()) return {};
    for (DesignCopy file : DesignCopyList())
        for (int plan = 0; plan <= 3; ++plan) {
            if (IsProjectDesignCopy(file) != (plan == 0) || (plan > 0 && !ExistsPlan(plan))) continue;
            std::string bytes;
            if (!ReadRegularWorkFile(PathOf(file, plan), bytes)) continue;
            if (file == DesignCopy::Header) {
                if (!HeaderNotAsWritten(bytes).empty()) return DesignCopyName(file);
                continue;
            }
            const std::size_t length = std::size_t(KindOf(file).Length);
            for (std::size_t at = 0; at + length <= bytes.size(); at += length)
                if (IsDamagedDesignRecord(file, int32_t(at / length) + 1, std::string_view(bytes).substr(at, length)))
                    return fileio::NameOf(PathOf(file, plan));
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
