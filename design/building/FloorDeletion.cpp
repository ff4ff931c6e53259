#include "design/building/FloorDeletion.h"

#include "base/VrkError.h"
#include "core/modGlobal.h"
#include "core/ProjectFile.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "core/modFileBukken.h"

namespace {

constexpr int kPlans = 3;
constexpr int kMaxFloorId = 20;

std::string PlanPath(const char* name, int plan)
{
    return App().WorkDir + GetPlanFileName(name, plan);
}

// A position on the deleted floor: on one given floor (not on each floor),
// and that floor is the deleted row. The system windows store the floor
// row's FloorID there, so the ID is compared, not a storey.
bool ClearIfOnFloor(SecchiIchi& s, int16_t floorId)
{
    if (s.SecchiIchiID2.Int() != 1 || s.SecchiFloorID.Int() != floorId) return false;
    s.SecchiFloorID.Clear();
    return true;
}

template <class Record>
void BlankRecords(int16_t fileNo, int32_t first, int32_t last)
{
    Record blank;
    ClearRecord(blank);
    for (int32_t n = first; n <= last; ++n) PutRecord(fileNo, n, blank);
}

void DeleteFloorInPlan(int plan, int16_t floorId, int16_t rooms, StageMarks& marks)
{
    using namespace SystemRecords;
    WorkFileHandle system(PlanPath("SYSTEM.WK", plan), false);
    WorkFileHandle keitou(PlanPath("KEITOU.WK", plan), false);
    WorkFileHandle assignments(PlanPath("HEIMENZ3.WK", plan), false);
    WorkFileHandle cells(PlanPath("HEIMENZ4.WK", plan), false);

    for (int32_t j : {NetugenMain, NetugenSub}) {
        NetugenSystemRecord n;
        GetRecord(system, j, n);
        if (n.NetugenSystemKubunID.Int() == 0) continue;  // not set up
        for (SecchiIchi* s : {&n.Source[0].Secchi, &n.Source[1].Secchi, &n.ReikyakuSecchi})
            if (ClearIfOnFloor(*s, floorId)) marks.ResetNetugen = true;
        PutRecord(system, j, n);

        KuucyouSystemRecord u;
        GetRecord(system, j + 2, u);
        for (SecchiIchi* s : {&u.KuucyoukiSecchi, &u.GaicyoukiSecchi})
            if (ClearIfOnFloor(*s, floorId)) marks.ResetKuucyou = true;
        PutRecord(system, j + 2, u);
    }

    // Each deletion removes the group's first system and moves the rest up.
    for (int i = 0; i < KeitouPerFloor; ++i) {
        KeitouRecord k;
        GetRecord(keitou, Keitou(floorId, 0), k);
        int16_t id = static_cast<int16_t>(k.KeitouID.Int());
        if (id == 0) break;
        DeleteKeitou(system, keitou, rooms, assignments, cells, floorId, id);
    }

    using namespace HeimenzuRecords;
    BlankRecords<KuucyouShituPlan>(assignments, Shitu(floorId, 0), Shitu(floorId, RoomsPerFloor - 1));
    BlankRecords<HeimenzuFloorRecord>(cells, Floor(floorId), Floor(floorId));
}

}  // namespace

StageMarks DeleteFloorInWorkFiles(int16_t floorId)
{
    // Every record block and shaft cell exists for floors 1 to 20 only.
    if (floorId < 1 || floorId > kMaxFloorId) throw VrkError(RuntimeError::OutOfRange);
    StageMarks marks;
    // The heat load (and what the cleared positions feed) is stale from now
    // on, whether or not the overview is saved afterwards, and also when the
    // deletion stops halfway: a position cleared before the failure is not
    // found again by a second attempt.
    marks.ResetNetuFuka = true;
    try {
        WorkFileHandle rooms(App().WorkDir + "HEIMENZ1.WK$", false);
        WorkFileHandle drawing(App().WorkDir + "HEIMENZ2.WK$", false);
        for (int plan = 1; plan <= kPlans; ++plan)
            if (ExistsPlan(plan)) DeleteFloorInPlan(plan, floorId, rooms, marks);

        using namespace HeimenzuRecords;
        BlankRecords<ShituRecord>(rooms, Shitu(floorId, 0), Shitu(floorId, RoomsPerFloor - 1));
        BlankRecords<HeimenzuLineRecord>(drawing, Line(floorId, 0), Line(floorId, DrawingBlock - 1));
    } catch (...) {
        try {
            WriteStageMarks(marks);
        } catch (...) {
        }
        throw;
    }
    WriteStageMarks(marks);
    return marks;
}
