#include "calc/capacity/PlanLayout.h"

#include "calc/frame/ResultFrame.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"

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

PlanLayout ReadPlanLayout(int plan)
{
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
            floor.Systems.push_back({r.KeitouID.Int(), r.NetugenSystemNo.Int(), r.KuucyoukiKubun.Int()});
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
