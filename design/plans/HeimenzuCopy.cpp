#include "design/plans/HeimenzuCopy.h"

#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"
#include "design/plans/FloorGroups.h"
#include "design/plans/HeimenzuCells.h"
#include "design/plans/HeimenzuOption.h"
#include "design/plans/KeitouList.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace HR = HeimenzuRecords;

constexpr const char* kRoofShituMessage = "屋上に空調室は設定できません。";

std::string PlanFile(const char* name, int plan)
{
    return App().WorkDir + GetPlanFileName(name, plan);
}

// The roof takes no air-conditioned room: the editor could never open one there.
bool UnsetKuucyouShitu(clsHeimenzuDrawObject& model, PlanCanvas& canvas)
{
    bool unset = false;
    for (int16_t slot = 0; slot <= model.gloShituUBound(); ++slot) {
        if (!model.IsLiveShitu(slot) || model.ShituAt(slot).Type != 0) continue;
        model.SetShitu(canvas, slot, -1, 0, "", -1, "");
        unset = true;
    }
    return unset;
}

// The smallest number of the set above 0; 0 when none.
int16_t First(const std::set<int16_t>& numbers)
{
    return numbers.empty() ? 0 : *numbers.begin();
}

}  // namespace

void CopyHeimenzu(PlanEditorModel& editor, clsHeimenzuDrawObject& shown, PlanCanvas& canvas,
                  const HeimenzuOption& option, int16_t destFloorId)
{
    std::vector<int16_t> destinations;
    if (destFloorId == kAllFloors) {
        for (std::size_t i = 0; i < editor.Floors.size(); ++i)
            if (static_cast<int>(i) != editor.SelectedFloor && editor.Floors[i].FloorID != 0)
                destinations.push_back(editor.Floors[i].FloorID);
    } else if (destFloorId >= 0 && destFloorId <= kMaxFloorID && destFloorId != editor.CurrentFloorID()) {
        // Never onto the floor shown: its assignments would be written blank.
        destinations.push_back(destFloorId);
    }
    if (destinations.empty()) return;

    BusyCursor busy;
    // The copy is prepared once, on the first destination: written with blank
    // system assignments, read back as the files hold it, and given the wall
    // lengths of its own geometry.
    const int16_t first = destinations.front();
    shown.WriteHeimenzu(first, true);
    clsHeimenzuDrawObject copy;
    std::string message;
    if (copy.ReadHeimenzu(first, message) != HeimenzuReadResult::Ok) throw VrkError(message);
    ApplyTextFont(option, copy);
    RecalcHekiNagasa(copy, canvas);
    const bool roofUnset = first == 0 && UnsetKuucyouShitu(copy, canvas);
    for (int16_t floorId : destinations) {
        copy.WriteHeimenzu(floorId, true);
        InitCopiedFloorKeitou(editor, floorId);
    }
    if (roofUnset) MsgBox(kRoofShituMessage, vb::vbInformation, PlanEditorModel::kCaption);
}

void InitCopiedFloorKeitou(const PlanEditorModel& editor, int16_t floorId)
{
    if (floorId < 0 || floorId > kMaxFloorID) return;
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const ShituKeitouDefault d = editor.GetDefaultShituKeitou(plan, floorId);
        std::set<int16_t> kikaishitu, shaft;
        {
            WorkFileHandle rooms(App().WorkDir + "HEIMENZ1.WK$", true, ShituRecord::Length);
            WorkFileHandle assignments(PlanFile("HEIMENZ3.WK", plan), false, KuucyouShituPlan::Length);
            for (int n = 0; n < HR::RoomsPerFloor; ++n) {
                ShituRecord r;
                GetRecord(rooms, HR::Shitu(floorId, n), r);
                if (r.ShituNo.Int() == 0) break;
                const int type = r.ShituType.Int();
                if (type == 0) {
                    KuucyouShituPlan p;
                    GetRecord(assignments, HR::Shitu(floorId, n), p);
                    p.KuucyoukiKeitouFloorID.SetInt(d.KuucyoukiKeitouFloorID);
                    p.KuucyoukiKeitouID.SetInt(d.KuucyoukiKeitouID);
                    p.BunsankiKeishikiID.SetInt(d.BunsankiKeishikiID);
                    p.GaicyoukiKeitouFloorID.SetInt(d.GaicyoukiKeitouFloorID);
                    p.GaicyoukiKeitouID.SetInt(d.GaicyoukiKeitouID);
                    PutRecord(assignments, HR::Shitu(floorId, n), p);
                } else if ((type == 1 || type == 2) && r.TypeID.Int() > 0) {
                    (type == 1 ? kikaishitu : shaft).insert(static_cast<int16_t>(r.TypeID.Int()));
                }
            }
        }
        const int16_t firstKikaishitu = First(kikaishitu);
        const int16_t firstShaft = First(shaft);
        {
            WorkFileHandle file(PlanFile("KEITOU.WK", plan), false, KeitouRecord::Length);
            for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
                KeitouRecord r;
                GetRecord(file, SystemRecords::Keitou(floorId, k), r);
                if (r.KeitouID.Int() == 0) break;
                if (!IsValidKeitou(r)) continue;
                heimenzucells::SetCellNumber(r.KikaishituNo, r.KuucyoukiKubun.Int() == 2 ? 0 : firstKikaishitu);
                heimenzucells::SetCellNumber(r.ShaftNo, firstShaft);
                PutRecord(file, SystemRecords::Keitou(floorId, k), r);
            }
        }
        // The floor's cells must not name a machine room or shaft the copied
        // plan lacks: the rule above, for the heat sources and the ducts.
        const std::string cellsPath = PlanFile("HEIMENZ4.WK", plan);
        if (!std::filesystem::exists(cellsPath)) continue;
        WorkFileHandle cells(cellsPath, false, HeimenzuFloorRecord::Length);
        HeimenzuFloorRecord r;
        GetRecord(cells, HR::Floor(floorId), r);
        for (int s = 0; s < 2; ++s)
            for (int h = 0; h < 2; ++h) {
                const int16_t n = heimenzucells::KikaishituNo(r, s, h);
                if (n > 0 && !kikaishitu.count(n)) heimenzucells::SetKikaishituNo(r, s, h, firstKikaishitu);
            }
        for (int f = 0; f <= kMaxFloorID; ++f)
            for (int k = 1; k <= kMaxKeitouID; ++k) {
                const int16_t n = heimenzucells::ShaftNo(r, f, k);
                if (n > 0 && !shaft.count(n)) heimenzucells::SetShaftNo(r, f, k, firstShaft);
            }
        PutRecord(cells, HR::Floor(floorId), r);
    }
}

void SetDefaultRefFloor(PlanEditorModel& editor)
{
    const int next = editor.SelectedFloor + 1;
    editor.RefFloorIndex = next < static_cast<int>(editor.Floors.size()) ? next : editor.SelectedFloor;
}
