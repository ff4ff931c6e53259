#pragma once
// Floor copy and reference floor: writing the plan shown onto other floors,
// giving a copied floor its own default systems, machine rooms and shafts,
// and the reference floor that follows a floor change. Plain C++.
#include "design/plans/PlanEditorModel.h"

#include <cstdint>

struct HeimenzuOption;

// The entry of "(All)" in the copy dialog's list.
inline constexpr int16_t kAllFloors = -1;

// Writes the editor's plan shown onto floor destFloorId, or with kAllFloors
// onto every entry of the editor's floor list but the one shown and the roof,
// with blank system assignments; then gives each destination its wall
// lengths and default systems. Onto the roof the air-conditioned rooms are
// written unset, and that is said once. The plan shown and its floor are not
// changed. The first work-file failure raises VrkError with the message to
// show; floors written before it stay.
void CopyHeimenzu(PlanEditorModel& editor, clsHeimenzuDrawObject& shown, PlanCanvas& canvas,
                  const HeimenzuOption& option, int16_t destFloorId);

// For every existing plan: the floor's stored air-conditioned rooms get the
// floor's default systems, its systems the floor's first machine room (none
// for distributed units) and first shaft, and its machine-room and duct
// cells that name a room the floor lacks take that first room (0 when none).
void InitCopiedFloorKeitou(const PlanEditorModel& editor, int16_t floorId);

// The reference floor becomes the entry after the floor shown, or the floor
// shown itself on the last entry (which draws nothing). RefDraw is kept.
void SetDefaultRefFloor(PlanEditorModel& editor);
