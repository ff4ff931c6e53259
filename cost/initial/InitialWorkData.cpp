/*
 * Loads the work files an initial-cost estimate draws on into per-floor lists and load figures,
 * and answers lookups and distances over them. ReadCostJouken has to come first because it builds
 * Floors; ReadShituList then fills each floor's rooms, which ReadShituKeitouList and
 * MakeKeitouList rely on. Entry 0 of Floors is a placeholder, so real floor rows start at 1. The
 * lookups return positions in these lists rather than numbers from the files, so positions held by
 * a caller go stale when a list is rebuilt.
 */
#include "cost/initial/InitialWorkData.h"

#include "cost/initial/KoujiKakerituModel.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/loads/LoadRecords.h"
#include "calc/loads/Psychrometrics.h"
#include "calc/loads/ShituFuka.h"
#include "core/FloorList.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/TatemonoRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using modCalcFuka::Fail;

std::string Work(const std::string& name) { return App().WorkDir + name; }

// Names file and record for failure messages, so that a value out of range can be traced to its
// place in the data.
std::string RecordName(const std::string& file, int32_t n) { return file + " レコード " + std::to_string(n); }

int16_t Small(double value, const std::string& what) { return modCalcFuka::ToInteger(value, what); }

// The values of one hour of a load record.
InitialWorkData::FukaData HourValues(const FukaValues& v, int hour, const std::string& what)
{
    InitialWorkData::FukaData d;
    d.ShitunaiKennetu = modCalcFuka::ToLong(v.ShitunaiKennetu.Value(), what);
    d.ShitunaiGoukei = modCalcFuka::ToLong(v.ShitunaiGoukei.Value(), what);
    d.GaikiKennetu = modCalcFuka::ToLong(v.GaikiKennetu.Value(), what);
    d.GaikiGoukei = modCalcFuka::ToLong(v.GaikiGoukei.Value(), what);
    d.Goukei = modCalcFuka::ToLong(v.Goukei.Value(), what);
    d.KashituRyou = v.KashituRyou.Value();
    d.SaidaiJikoku = int16_t(hour);
    return d;
}

// The peak hour of a day; outside 0-23 it cannot address an hour.
int PeakHour(const Maxfuka2Day& day, const std::string& what)
{
    const int h = day.SaidaiJikoku.Int();
    if (h < 0 || h > 23) Fail(RuntimeError::OutOfRange, what + " 最大負荷時刻 " + std::to_string(h));
    return h;
}

}  // namespace

void InitialWorkData::ReadCostJouken(const clsCalcKeisuu& keisuu)
{
    {
        WorkFileHandle file(Work("COSTJYO.WK$"), true);
        CostJyoukenRecord r;
        GetCostJyoRec(file, 1, r);
        // A blank rate is 100 %, as the window shows it.
        for (int i = 0; i < 10; ++i)
            KoujiKakeritu[std::size_t(i)] = Small(KoujiKakerituModel::StoredRate(r.KoujiKakeritu[i]), "COSTJYO.WK$");
    }
    KeisanNensuu = CInt(keisuu.GetValue(601));
    Kinri = keisuu.GetValue(604);

    {
        WorkFileHandle file(Work("TATEMONO.WK$"), true);
        TatemonoGaiyouRecord g;
        GetTatemonoGaiyouRec(file, 1, g);
        ChikuID = Small(g.ChikuID.Value(), "TATEMONO.WK$");
        NobeMenseki = modCalcFuka::ToLong(g.NobeMenseki.Value(), "TATEMONO.WK$");
        FloorRange = {Small(g.MinFloor.Value(), "TATEMONO.WK$"), Small(g.MaxFloor.Value(), "TATEMONO.WK$")};
        // Drops the floors of an earlier read and puts the placeholder at 0. GetFloorIndex returns
        // that position for an unknown floor, so it must stay in front of the real rows.
        Floors.assign(1, FloorData{});
        for (const FloorListEntry& e : ReadFloorList(file)) {
            FloorData f;
            f.Index = int16_t(Floors.size());
            f.FloorID = Small(e.Record.FloorID.Value(), "TATEMONO.WK$");
            f.FloorFrom = Small(e.Record.FloorFrom.Value(), "TATEMONO.WK$");
            f.FloorTo = Small(e.Record.FloorTo.Value(), "TATEMONO.WK$");
            // Both ends count and their order does not matter: storeys 3 to 5 give 3, and -2 to -1
            // give 2.
            f.FloorCount = int16_t(std::abs(f.FloorTo - f.FloorFrom) + 1);
            f.Kaidaka = e.Record.Kaidaka.Value();
            Floors.push_back(std::move(f));
        }
    }

    // Cleared first because the loop below stops at the first unused record, and uses not listed
    // would otherwise keep figures from an earlier read.
    YoutoGaikiRyou.fill(0);
    YoutoZettaiSitudo.fill(0);
    {
        WorkFileHandle file(Work("SHITUYOU.WK$"), true);
        for (int n = 1; n <= 100; ++n) {
            ShituYoutoRecord r;
            GetShituyouRec(file, n, r);
            const double id = r.ShituYoutoID.Value();
            if (id == 0) break;
            // The tables are indexed by the use's own ID less one, not by its record number, so ID
            // 1 goes to entry 0 and ID 100 to entry 99.
            const int32_t i = CLng(id - 1);
            // A use outside the table's hundred entries cannot be stored.
            if (i < 0 || i > 99)
                Fail(RuntimeError::OutOfRange, RecordName("SHITUYOU.WK$", n) + " 室用途 " + NumberText(id));
            // The product is rounded to one decimal by formatting it and reading it back: 20 ×
            // 0.162 = 3.24 is kept as 3.2. Later sums use the rounded figure.
            YoutoGaikiRyou[std::size_t(i)] = Val(FormatNumber(r.GaikiRyou.Value() * r.JininMitudo.Value(), "0.0"));
            YoutoZettaiSitudo[std::size_t(i)] =
                modCalcFuka::CalcZettaiSitudo(r.SekkeiShitunaiDB2.Value(), r.SekkeiShitunaiRH2.Value());
        }
    }
    ZennetuKouritu = {keisuu.GetValue(3), keisuu.GetValue(4)};
}

void InitialWorkData::ReadShituList(int16_t heimenz1, int16_t heimenz2)
{
    for (FloorData& f : Floors) {
        f.Shitu.clear();
        const FloorLines lines = modCalcFuka::ReadFloorLines(heimenz2, f.FloorID);
        for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor; ++slot) {
            ShituData d;
            // The first slot that yields no room ends the floor.
            if (!modCalcFuka::ReadShituData(heimenz1, lines, slot, d)) break;
            // Rooms of other types are dropped, so a position in Shitu can differ from the slot in
            // the file; ShituIndex, not the position, has to be used to address the file again.
            if (d.ShituType >= 0 && d.ShituType <= 2) f.Shitu.push_back(std::move(d));
        }
    }
}

void InitialWorkData::ReadShituKeitouList(int16_t heimenz3)
{
    for (FloorData& f : Floors) {
        // Keeps ShituKeitou parallel to Shitu: entry j of one belongs to entry j of the other.
        // Rebuilding or reordering the rooms therefore means running this again.
        f.ShituKeitou.assign(f.Shitu.size(), ShituKeitouData{});
        for (std::size_t j = 0; j < f.Shitu.size(); ++j)
            modCalcFuka::ReadShituKeitou(heimenz3, f.FloorID, f.Shitu[j].ShituIndex, f.ShituKeitou[j]);
    }
}

bool InitialWorkData::ReadKeitouData(int16_t keitouFile, const std::string& file, int floorId, int slot,
                                     KeitouData& d) const
{
    const int32_t n = SystemRecords::Keitou(floorId, slot);
    KeitouRecord r;
    GetKeitouRec(keitouFile, n, r);
    // An ID of 0 marks an unused slot. The caller takes the false as the end of the floor's list,
    // and d is still untouched.
    if (r.KeitouID.Int() == 0) return false;
    const std::string what = RecordName(file, n);
    d.KeitouID = Small(r.KeitouID.Value(), what);
    d.NetugenSystemNo = Small(r.NetugenSystemNo.Value(), what);
    // The phases address the heat-source system's records by this number.
    if (d.NetugenSystemNo != 1 && d.NetugenSystemNo != 2)
        Fail(RuntimeError::OutOfRange, what + " 熱源システム " + std::to_string(d.NetugenSystemNo));
    d.Kubun1 = Small(r.KuucyoukiKubun.Value(), what);
    d.Kubun2 = Small(r.GaikiSyoriFloorID.Value(), what);
    d.Kubun3 = Small(r.GaikiSyoriKeitouID.Value(), what);
    d.ReidanKubun = Small(r.ReidanKubun.Value(), what);
    d.Umu1 = r.Kashituki.Int() != 0;
    d.Umu2 = r.GaikiReibou.Int() != 0;
    d.Kanshiki = Small(r.HaikanHoushiki.Value(), what);
    d.KikaishituNo = Small(r.KikaishituNo.Value(), what);
    d.ShaftNo = Small(r.ShaftNo.Value(), what);
    d.HaikanKeitou = Small(r.HaikanKeitou1.Value(), what);
    d.Fuka = {0, 0};
    // Kubun1 of 2 gets no machine room. The others look on their floor for a type 1 room with the
    // wanted number, then for number 1, then for whichever type 1 room comes first. If number 3 is
    // wanted and the floor has only 1 and 2, room 1 is taken. The index remains -1 when the floor
    // has no such room, so users of KikaishituIndex must allow for that.
    if (d.Kubun1 == 2) {
        d.KikaishituIndex = -1;
    } else {
        const int f = GetFloorIndex(floorId);
        int k = FindShitu(f, 1, d.KikaishituNo);
        if (k < 0) k = FindShitu(f, 1, 1);
        if (k < 0) k = FindShitu(f, 1, -1);
        d.KikaishituIndex = int16_t(k);
    }
    return true;
}

// Lists each floor's entries that belong to CurrentSystem and renumbers their piping codes from 0
// without gaps, so that a code can index work.Item. It has to run again when CurrentSystem
// changes.
void InitialWorkData::MakeKeitouList(int16_t keitouFile, const std::string& file, HaikanKeitouData& work)
{
    std::vector<int16_t> codes;
    for (FloorData& f : Floors) {
        f.Keitou.clear();
        for (int slot = 0; slot < SystemRecords::KeitouPerFloor; ++slot) {
            KeitouData d;
            if (!ReadKeitouData(keitouFile, file, f.FloorID, slot, d)) break;
            // Entries of the other heat-source system are skipped, not taken as the end, since
            // both systems share a floor's slots.
            if (d.NetugenSystemNo != CurrentSystem) continue;
            if (std::find(codes.begin(), codes.end(), d.HaikanKeitou) == codes.end()) codes.push_back(d.HaikanKeitou);
            f.Keitou.push_back(d);
        }
    }
    // Codes become their order of first appearance: 5, 3, 5 turns into 0, 1, 0, with two entries
    // in work.Item. The search cannot miss, because the first pass recorded the code of each entry
    // it kept.
    for (FloorData& f : Floors)
        for (KeitouData& d : f.Keitou)
            d.HaikanKeitou = int16_t(std::find(codes.begin(), codes.end(), d.HaikanKeitou) - codes.begin());
    work.Item.assign(codes.size(), {0, 0});
}

// Gives the load at the peak hour and the 24-hour mean for both halves of the record. In mean,
// ShitunaiKennetu and SaidaiJikoku are not written and stay as the caller passed them.
void InitialWorkData::ReadNetugenFuka(int16_t maxfuka2, const std::string& file, int system, FukaPair& peak,
                                      FukaPair& mean) const
{
    if (system != 1 && system != 2) Fail(RuntimeError::OutOfRange, file + " 熱源システム " + std::to_string(system));
    const NetugenSystemRecord& sys = NetugenSystem[std::size_t(system - 1)];
    Maxfuka2Record r;
    int32_t n = system;
    if (sys.SubRiyouKeitai.Int() != 0) {
        // A share never saved would read 0: the capacity run refuses it, and
        // so does the estimate of capacities made before it did.
        if (sys.HeiyouRitu.IsBlank() || sys.HeiyouJikan[0].IsBlank() || sys.HeiyouJikan[1].IsBlank())
            throw VrkError("プラン" + std::to_string(CurrentPlan) + " のシステム併用形態が設定されていません。\r\n"
                           "「システム併用形態」でメインの負担率と運転時間帯を設定してから、「機器容量計算」から計算をやり直してください。");
        // With combined use, both systems start from the same main record, and TakeHeiyouPart
        // reduces r to the share of the one asked for. The peak hour is looked up afterwards, so
        // it is read from that share and not from the undivided load.
        n = LoadResultRecords::NetugenMain;
        GetMaxfuka2Rec1(maxfuka2, n, r);
        modCalcFuka::TakeHeiyouPart(r, system, CInt(sys.HeiyouRitu.Value()),
                                    {CInt(sys.HeiyouJikan[0].Value()), CInt(sys.HeiyouJikan[1].Value())},
                                    RecordName(file, n));
    } else {
        GetMaxfuka2Rec1(maxfuka2, n, r);
    }
    const std::string what = RecordName(file, n);
    for (int d = 0; d < 2; ++d) {
        const Maxfuka2Day& day = r.ReiDan[d];
        const int h = PeakHour(day, what);
        peak[std::size_t(d)] = HourValues(day.Jikoku[h], h, what);
        // Summed in 64 bits so that the addition itself cannot overflow before the range check
        // below.
        int64_t sum[4] = {};
        double water = 0;
        for (const FukaValues& v : day.Jikoku) {
            sum[0] += modCalcFuka::ToLong(v.ShitunaiGoukei.Value(), what);
            sum[1] += modCalcFuka::ToLong(v.GaikiKennetu.Value(), what);
            sum[2] += modCalcFuka::ToLong(v.GaikiGoukei.Value(), what);
            sum[3] += modCalcFuka::ToLong(v.Goukei.Value(), what);
            water += v.KashituRyou.Value();
        }
        FukaData& m = mean[std::size_t(d)];
        // Each running sum is a 32-bit figure.
        for (int64_t s : sum) modCalcFuka::ToLong(double(s), what);
        // CLng rounds to a whole number, so a sum of 1000 gives 42; KashituRyou below keeps its
        // fraction.
        m.ShitunaiGoukei = CLng(double(sum[0]) / 24);
        m.GaikiKennetu = CLng(double(sum[1]) / 24);
        m.GaikiGoukei = CLng(double(sum[2]) / 24);
        m.Goukei = CLng(double(sum[3]) / 24);
        m.KashituRyou = water / 24;
    }
}

void InitialWorkData::ReadShituFuka(int16_t maxfuka1, int floorId, int shituNo, FukaPair& result) const
{
    // Each floor ID owns a run of RoomsPerFloor records, and the record number doubles as the
    // cache key. A record found in ShituFukaRead is not read again, so the cache has to be emptied
    // if the load file is rewritten.
    const int32_t n = int32_t(floorId) * HeimenzuRecords::RoomsPerFloor + shituNo;
    if (const auto read = ShituFukaRead.find(n); read != ShituFukaRead.end()) {
        result = read->second;
        return;
    }
    Maxfuka1Record r;
    GetMaxfuka1Rec(maxfuka1, n, r);
    ShituFukaOf(r, n, result);
    // Stored only after the conversion succeeded, so a record that fails leaves no entry behind.
    ShituFukaRead.emplace(n, result);
}

void InitialWorkData::ShituFukaOf(const Maxfuka1Record& r, int32_t n, FukaPair& result) const
{
    const std::string what = RecordName("MAXFUKA1.WK$", n);
    for (int d = 0; d < 2; ++d) {
        // This record carries the values of its peak hour alone, so the hour is passed along as a
        // label and does not index anything, unlike in the system records.
        const int h = r.ReiDan[d].SaidaiJikoku.Int();
        result[std::size_t(d)] = HourValues(r.ReiDan[d].Fuka, h, what);
    }
}

void InitialWorkData::ReadKeitouFuka(int16_t maxfuka2, const std::string& file, int floorId, int keitouId,
                                     FukaPair& result) const
{
    const int32_t n = LoadResultRecords::Maxfuka2Keitou(floorId, keitouId);
    Maxfuka2Record r;
    GetMaxfuka2Rec1(maxfuka2, n, r);
    const std::string what = RecordName(file, n);
    for (int d = 0; d < 2; ++d) {
        // The system record holds every hour of the day, and the peak hour selects one; PeakHour
        // fails on a value that would index outside them.
        const int h = PeakHour(r.ReiDan[d], what);
        result[std::size_t(d)] = HourValues(r.ReiDan[d].Jikoku[h], h, what);
    }
}

void InitialWorkData::ReadKeitouStoreyFuka(int16_t maxfuka2, const std::string& file, int floorId, int keitouId,
                                           FukaPair& result) const
{
    const int32_t n = LoadResultRecords::Maxfuka2KeitouStorey(floorId, keitouId);
    Maxfuka2Record r;
    GetMaxfuka2Rec1(maxfuka2, n, r);
    // A file that ends before this record counts as no load. The result is zeroed first so that
    // the caller does not keep figures from an earlier call, and the end-of-file test must
    // directly follow the read.
    result = {};
    if (WorkFileEOF(maxfuka2)) return;
    const std::string what = RecordName(file, n);
    for (int d = 0; d < 2; ++d) {
        const int h = PeakHour(r.ReiDan[d], what);
        result[std::size_t(d)] = HourValues(r.ReiDan[d].Jikoku[h], h, what);
    }
}

// Searches from the end, so the last of several entries with the same ID wins. Keitou holds only
// entries of the system MakeKeitouList last ran for; others give -1, as does a bad floor index.
int InitialWorkData::FindKeitou(int floorIndex, int keitouId) const
{
    if (floorIndex < 0 || floorIndex >= int(Floors.size())) return -1;
    const auto& list = Floors[std::size_t(floorIndex)].Keitou;
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (list[std::size_t(i)].KeitouID == keitouId) return i;
    return -1;
}

int InitialWorkData::FindShituByNo(int floorIndex, int shituNo) const
{
    if (floorIndex < 0 || floorIndex >= int(Floors.size())) return -1;
    const auto& list = Floors[std::size_t(floorIndex)].Shitu;
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (list[std::size_t(i)].ShituNo == shituNo) return i;
    return -1;
}

// Unlike the two searches above, this one returns the first match. A typeId of -1 accepts every
// number, which ReadKeitouData uses as its last resort.
int InitialWorkData::FindShitu(int floorIndex, int shituType, int typeId) const
{
    if (floorIndex < 0 || floorIndex >= int(Floors.size())) return -1;
    const auto& list = Floors[std::size_t(floorIndex)].Shitu;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].ShituType == shituType && (typeId == -1 || list[i].TypeID == typeId)) return int(i);
    return -1;
}

double InitialWorkData::GetShituKyori(int floorIndex, int a, int b) const
{
    if (a < 0 || b < 0 || floorIndex < 0 || floorIndex >= int(Floors.size())) return 0;
    const auto& list = Floors[std::size_t(floorIndex)].Shitu;
    if (a >= int(list.size()) || b >= int(list.size())) return 0;
    const PlanPoint& p = list[std::size_t(a)].ChuushinTen;
    const PlanPoint& q = list[std::size_t(b)].ChuushinTen;
    // Distance along the axes, not the straight line: centres 3000 apart in x and 4000 in y give
    // 7. An index out of range also gives 0, so 0 does not prove that two rooms coincide.
    return (std::abs(double(p.x) - double(q.x)) + std::abs(double(p.y) - double(q.y))) / 1000;
}

int InitialWorkData::FindFarthestShitu(int floorIndex, int a, int shituType) const
{
    if (floorIndex < 0 || floorIndex >= int(Floors.size())) return -1;
    const auto& list = Floors[std::size_t(floorIndex)].Shitu;
    int best = -1;
    double distance = 0;
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        if (list[std::size_t(i)].ShituType != shituType) continue;
        const double d = GetShituKyori(floorIndex, a, i);
        // Strictly greater than a start of 0, so room a itself is never chosen and a floor with no
        // other room of the type gives -1. Among equally distant rooms the one latest in the list
        // wins.
        if (d > distance) {
            best = i;
            distance = d;
        }
    }
    return best;
}

double InitialWorkData::CoolingSourcePeak() const
{
    // A positive StoragePeakCut replaces the calculated peak altogether. Otherwise CurrentSystem
    // must be 1 or 2, as it indexes NetugenFuka.
    if (StoragePeakCut > 0) return StoragePeakCut;
    return NetugenFuka[std::size_t(CurrentSystem - 1)][0].Goukei;
}

double InitialWorkData::SumKaidaka(int a, int b) const
{
    // Storey 0 as an argument stands for the level above the top floor. With a top floor of 8,
    // SumKaidaka(7, 0) becomes 7 to 9 and adds storeys 7 and 8.
    const int top = FloorRange[1] + 1;
    if (a == 0) a = top;
    if (b == 0) b = top;
    if (a > b) std::swap(a, b);
    double sum = 0;
    // The lower storey counts and the upper one does not, in whichever order they were given: 2
    // and 5 add storeys 2, 3 and 4. Storeys without a floor row, storey 0 among them, add nothing.
    for (int s = a; s < b; ++s) {
        const int f = GetFloorIndexByStorey(s);
        if (f >= 0) sum += Floors[std::size_t(f)].Kaidaka;
    }
    return sum;
}

int InitialWorkData::GetFloorIndex(int floorId) const
{
    // Stops before entry 0, so the 0 returned for an unknown ID means the placeholder. Testing for
    // a negative result would not detect a missing floor.
    for (int i = int(Floors.size()) - 1; i >= 1; --i)
        if (Floors[std::size_t(i)].FloorID == floorId) return i;
    return 0;
}

std::vector<StoreyGroup> StoreyGroups(int storeys, bool differ)
{
    using modCalcFuka::RowStorey;
    // The counts add up to the storeys of the row: 5 differing storeys give top 1, middle 3,
    // lowest 1, and 2 give top and lowest without a middle. A count below 1 is treated as one
    // storey.
    if (!differ || storeys <= 1) return {{RowStorey::Every, std::max(1, storeys)}};
    std::vector<StoreyGroup> groups{{RowStorey::Top, 1}};
    if (storeys > 2) groups.push_back({RowStorey::Middle, storeys - 2});
    groups.push_back({RowStorey::Lowest, 1});
    return groups;
}

int InitialWorkData::Storeys(int floorIndex) const
{
    // A bad index fails here, whereas the Find lookups answer -1. The result is at least 1, so
    // callers can multiply by it.
    if (floorIndex < 0 || floorIndex >= int(Floors.size())) Fail(RuntimeError::OutOfRange, "階 " + std::to_string(floorIndex));
    return std::max<int>(1, Floors[std::size_t(floorIndex)].FloorCount);
}

modCalcFuka::RowStorey InitialWorkData::StoreyOfRow(int floorIndex, int storey) const
{
    if (floorIndex < 0 || floorIndex >= int(Floors.size())) Fail(RuntimeError::OutOfRange, "階 " + std::to_string(floorIndex));
    const FloorData& row = Floors[std::size_t(floorIndex)];
    // For a row from 3 to 5, storey 5 is top, 3 lowest and 4 middle. In a row of one storey both
    // tests would hold, and top wins by coming first. Whether the storey lies in the row is not
    // checked: one outside counts as middle.
    if (storey == std::max(row.FloorFrom, row.FloorTo)) return modCalcFuka::RowStorey::Top;
    if (storey == std::min(row.FloorFrom, row.FloorTo)) return modCalcFuka::RowStorey::Lowest;
    return modCalcFuka::RowStorey::Middle;
}

int InitialWorkData::GetFloorIndexByStorey(int storey) const
{
    // Floor numbers pass from -1 to 1, so 0 is no storey and is turned away before a row's range
    // can match it.
    if (storey == 0) return -1;
    for (int i = int(Floors.size()) - 1; i >= 0; --i) {
        const FloorData& f = Floors[std::size_t(i)];
        if (f.FloorFrom <= storey && storey <= f.FloorTo) return i;
    }
    return -1;
}
