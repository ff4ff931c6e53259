#include "calc/capacity/PlanLayout.h"

#include "calc/capacity/ChosenModels.h"
#include "calc/frame/ResultFrame.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/SteadyReads.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/NumberFields.h"

#include <set>

#include <sys/stat.h>

bool PlanLayout::Defined(int netugen) const
{
    return (netugen == 1 || netugen == 2) && Netugen[std::size_t(netugen - 1)].NetugenSystemKubunID.Int() != 0;
}

int PlanLayout::FloorAt(int floorId) const
{
    for (std::size_t f = 0; f < Floors.size(); ++f)
        if (Floors[f].FloorID == floorId) return int(f);
    return -1;
}

int PlanLayout::GroupOf(int floorId) const
{
    for (std::size_t f = Floors.size(); f-- > 1;)
        if (Floors[f].FloorID == floorId) return int(f);
    return 0;
}

const PlanLayout::System* PlanLayout::FindSystem(int floor, int keitouId, int netugen) const
{
    if (floor < 0 || floor >= int(Floors.size())) return nullptr;
    for (const System& s : Floors[std::size_t(floor)].Systems)
        if (s.KeitouID == keitouId && (netugen == 0 || s.Netugen == netugen)) return &s;
    return nullptr;
}

const PlanLayout::Room* PlanLayout::FindRoom(int floor, int shituNo) const
{
    if (floor < 0 || floor >= int(Floors.size())) return nullptr;
    for (const Room& r : Floors[std::size_t(floor)].Rooms)
        if (r.ShituNo == shituNo) return &r;
    return nullptr;
}

namespace {

PlanLayout ReadLayoutFiles(int plan)
{
    // Read as blanks, damaged files would give the plan other floors,
    // rooms or systems, and its results would be blamed for it.
    RequireWholePlanDesign({DesignCopy::Tatemono, DesignCopy::Heimenz1, DesignCopy::System, DesignCopy::Keitou,
                            DesignCopy::Heimenz3},
                           plan);
    PlanLayout layout;
    const std::string& work = App().WorkDir;
    {
        WorkFileHandle system(work + GetPlanFileName("SYSTEM.WK", plan), true);
        for (int i = 0; i < 2; ++i) {
            GetNetugenSystemRec(system, SystemRecords::NetugenMain + i, layout.Netugen[std::size_t(i)]);
            GetKuucyouSystemRec(system, SystemRecords::KuucyouMain + i, layout.Scheme[std::size_t(i)]);
        }
    }
    WorkFileHandle keitou(work + GetPlanFileName("KEITOU.WK", plan), true);
    WorkFileHandle rooms(work + "HEIMENZ1.WK$", true);
    WorkFileHandle assigned(work + GetPlanFileName("HEIMENZ3.WK", plan), true);
    for (const ResultFloor& rf : ReadResultFloors()) {
        PlanLayout::Floor floor{rf.FloorID, rf.FloorFrom, rf.FloorTo, {}, {}};
        // A group's systems fill its records from the first; the first blank ends them.
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            KeitouRecord r;
            GetKeitouRec(keitou, SystemRecords::Keitou(rf.FloorID, k), r);
            if (WorkFileEOF(keitou) || r.KeitouID.Int() == 0) break;
            floor.Systems.push_back({r.KeitouID.Int(), r.NetugenSystemNo.Int(), r.KuucyoukiKubun.Int(),
                                     r.GaikiSyoriFloorID.Int(), r.GaikiSyoriKeitouID.Int()});
        }
        for (int slot = 0; slot < HeimenzuRecords::RoomsPerFloor; ++slot) {
            ShituRecord r;
            GetHeimenzu1Rec(rooms, HeimenzuRecords::Shitu(rf.FloorID, slot), r);
            if (WorkFileEOF(rooms) || r.ShituNo.Int() == 0) break;
            if (r.ShituType.Int() != 0) continue;
            PlanLayout::Room room;
            room.ShituNo = r.ShituNo.Int();
            room.ShituCount = std::max(1, r.KuucyouShitu.ShituCount.Int());
            GetHeimenzu3Rec(assigned, HeimenzuRecords::Shitu(rf.FloorID, slot), room.Assigned);
            floor.Rooms.push_back(room);
        }
        layout.Floors.push_back(std::move(floor));
    }
    return layout;
}

}  // namespace

PlanLayout ReadPlanLayout(int plan)
{
    return SteadyReads::Kept<PlanLayout>("ReadPlanLayout " + std::to_string(plan), [&] { return ReadLayoutFiles(plan); });
}

namespace {

// Whether a day's figures are numbers (filled when `filled`) and its peak
// hour is an hour of the day (blank allowed when not `filled`).
template <class Day>
bool IsDayWhole(const Day& day, const FukaValues* hours, int count, bool filled)
{
    for (int h = 0; h < count; ++h) {
        const FukaValues& v = hours[h];
        const bool numbers = filled ? AreFilledNumbers(v.ShitunaiKennetu, v.ShitunaiGoukei, v.GaikiKennetu,
                                                       v.GaikiGoukei, v.Goukei, v.KashituRyou)
                                    : AreNumberFields(v.ShitunaiKennetu, v.ShitunaiGoukei, v.GaikiKennetu,
                                                      v.GaikiGoukei, v.Goukei, v.KashituRyou);
        if (!numbers) return false;
    }
    if (day.SaidaiJikoku.IsBlank()) return !filled;
    if (!AreNumberFields(day.SaidaiJikoku)) return false;
    const double hour = day.SaidaiJikoku.Value();
    return hour >= 0 && hour <= 23 && hour == int(hour);
}

// Record n of the bytes; false past the end.
template <class Record>
bool RecordAt(const std::string& bytes, int32_t n, Record& r)
{
    if (n < 1 || std::size_t(n) * sizeof(Record) > bytes.size()) return false;
    r = WorkRecordAt<Record>(bytes, n);
    return true;
}

// The room loads: every record numbers, each air-conditioned room's written.
bool AreRoomLoadsWhole(const std::string& bytes, const PlanLayout& layout)
{
    if (bytes.size() % sizeof(Maxfuka1Record) != 0) return false;
    const int32_t records = int32_t(bytes.size() / sizeof(Maxfuka1Record));
    for (int32_t n = 1; n <= records; ++n) {
        Maxfuka1Record r;
        RecordAt(bytes, n, r);
        for (const Maxfuka1Day& day : r.ReiDan)
            if (!IsDayWhole(day, &day.Fuka, 1, false)) return false;
    }
    for (std::size_t f = 1; f < layout.Floors.size(); ++f) {
        for (const PlanLayout::Room& room : layout.Floors[f].Rooms) {
            Maxfuka1Record r;
            if (!RecordAt(bytes, HeimenzuRecords::RoomsPerFloor * layout.Floors[f].FloorID + room.ShituNo, r)) return false;
            for (const Maxfuka1Day& day : r.ReiDan)
                if (!IsDayWhole(day, &day.Fuka, 1, true)) return false;
        }
    }
    return true;
}

// The system a room's assignment names as the heat-load run finds it: the
// last floor group with that FloorID (the roof's when none has it), on it
// the system with that KeitouID; its MAXFUKA2 record when the run totals
// loads there (a heat exchanger has none).
const PlanLayout::System* Served(const PlanLayout& layout, int floorId, int keitouId, std::set<int32_t>& due)
{
    if (layout.Floors.empty()) return nullptr;
    const std::size_t at = std::size_t(layout.GroupOf(floorId));
    const std::vector<PlanLayout::System>& systems = layout.Floors[at].Systems;
    for (std::size_t k = systems.size(); k-- > 0;) {
        if (systems[k].KeitouID != keitouId) continue;
        if (systems[k].KikiKubun != 4)
            due.insert(LoadResultRecords::Maxfuka2Keitou(layout.Floors[at].FloorID, systems[k].KeitouID));
        return &systems[k];
    }
    return nullptr;
}

// Whether record n of a plan's system loads is one the heat-load run may
// fill for the plan: the heat sources' totals; a system's own record (a
// heat exchanger has none); and, for a system on a row of several storeys,
// the record of its storey that needs the most.
bool IsSlotOfThePlan(int32_t n, const PlanLayout& layout)
{
    if (n == LoadResultRecords::NetugenMain || n == LoadResultRecords::NetugenSub) return true;
    for (const PlanLayout::Floor& floor : layout.Floors)
        for (const PlanLayout::System& s : floor.Systems) {
            if (s.KikiKubun == 4) continue;
            if (n == LoadResultRecords::Maxfuka2Keitou(floor.FloorID, s.KeitouID)) return true;
            if (floor.FloorTo != floor.FloorFrom &&
                n == LoadResultRecords::Maxfuka2KeitouStorey(floor.FloorID, s.KeitouID))
                return true;
        }
    return false;
}

// Whether every record in a slot of a floor or system the plan lacks is
// blank, as the run leaves it: figures there (the file written
// twice over, a system's records left behind) would be read as the loads of
// a system that is not there, or of a storey that has none of its own.
bool AreLackedSlotsBlank(const std::string& bytes, const PlanLayout& layout)
{
    if (layout.Floors.empty()) return true;  // what the plan has could not be read
    const int32_t records = int32_t(bytes.size() / sizeof(Maxfuka2Record));
    for (int32_t n = 1; n <= records; ++n) {
        const std::size_t at = std::size_t(n - 1) * sizeof(Maxfuka2Record);
        if (bytes.find_first_not_of(' ', at) >= at + sizeof(Maxfuka2Record)) continue;
        if (!IsSlotOfThePlan(n, layout)) return false;
    }
    return true;
}

// A plan's system loads: every record numbers; each heat source with systems
// has its totals, and each system a room is served by (its unit's, that
// unit's outdoor-air system's, the room's outdoor-air system's) its record;
// none in a slot of what the plan lacks.
bool AreSystemLoadsWhole(const std::string& bytes, const PlanLayout& layout)
{
    if (bytes.size() % sizeof(Maxfuka2Record) != 0) return false;
    const int32_t records = int32_t(bytes.size() / sizeof(Maxfuka2Record));
    for (int32_t n = 1; n <= records; ++n) {
        Maxfuka2Record r;
        RecordAt(bytes, n, r);
        for (const Maxfuka2Day& day : r.ReiDan)
            if (!IsDayWhole(day, day.Jikoku, 24, false)) return false;
    }
    if (!AreLackedSlotsBlank(bytes, layout)) return false;
    std::set<int32_t> due;
    for (const PlanLayout::Floor& floor : layout.Floors)
        for (const PlanLayout::System& s : floor.Systems)
            if (s.Netugen == 1 || s.Netugen == 2) due.insert(LoadResultRecords::NetugenMain + s.Netugen - 1);
    for (std::size_t f = 1; f < layout.Floors.size(); ++f) {
        for (const PlanLayout::Room& room : layout.Floors[f].Rooms) {
            const KuucyouShituPlan& a = room.Assigned;
            if (const PlanLayout::System* unit =
                    Served(layout, a.KuucyoukiKeitouFloorID.Int(), a.KuucyoukiKeitouID.Int(), due))
                Served(layout, unit->GaikiFloorID, unit->GaikiKeitouID, due);
            Served(layout, a.GaicyoukiKeitouFloorID.Int(), a.GaicyoukiKeitouID.Int(), due);
        }
    }
    // Each has its peak hours; a record may leave out figures none of its
    // rooms gave it.
    for (int32_t n : due) {
        Maxfuka2Record r;
        if (!RecordAt(bytes, n, r)) return false;
        for (const Maxfuka2Day& day : r.ReiDan)
            if (!IsDayWhole(day, day.Jikoku, 0, true)) return false;
    }
    return true;
}

}  // namespace

std::string NotWholeLoadFile(int plan)
{
    const std::string path = App().WorkDir + (plan == 0 ? std::string("MAXFUKA1.WK$") : GetPlanFileName("MAXFUKA2.WK", plan));
    // Read once a run, shared with the run's other checks of the loads.
    std::shared_ptr<const SteadyFile> read;
    try {
        read = ReadSteadyWorkFile(path);
    } catch (const std::exception&) {
        return path;
    }
    if (!read->There) return IsStageComplete(3) ? path : std::string();
    if (!read->Regular) return path;
    const std::string& bytes = read->Bytes;
    // What the plan has comes from its other files: one that cannot be read
    // is named by the run that reads it, and these loads are judged on their
    // own figures.
    PlanLayout layout;
    try {
        layout = ReadPlanLayout(plan);
    } catch (const std::exception&) {
    }
    const bool whole = plan == 0 ? AreRoomLoadsWhole(bytes, layout) : AreSystemLoadsWhole(bytes, layout);
    return whole ? std::string() : path;
}
