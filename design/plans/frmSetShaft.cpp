/*
 * Sets up the shared assignment dialog for shafts, with one grid for piping and one for ducts.
 */
#include "design/plans/frmSetShaft.h"

frmSetShaft::frmSetShaft(PlanEditorServices& editor, QWidget* owner)
    : frmRoomAssign(owner, editor, RoomAssignModel::Kind::Shaft, "frmSetShaft", kCaption, "ここに設定",
                    {GridSpec{"配管", {"系統名", "熱源", "機種", "ｼｬﾌﾄ"}, 1},
                     GridSpec{"ダクト", {"系統名", "熱源", "機種", "ｼｬﾌﾄ"}, 2}})
{
}
