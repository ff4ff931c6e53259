/*
 * Sets up the shared assignment dialog for machine rooms, one grid listing air-conditioning
 * systems and one heat sources.
 */
#include "design/plans/frmSetKikaishitu.h"

frmSetKikaishitu::frmSetKikaishitu(PlanEditorServices& editor, QWidget* owner)
    : frmRoomAssign(owner, editor, RoomAssignModel::Kind::Kikaishitu, "frmSetKikaishitu", kCaption, "ここに移動",
                    {GridSpec{"空調機系統", {"系統名", "熱源", "機種", "機械室"}, 0},
                     GridSpec{"熱源機器", {"機器名", "熱源", "機械室", ""}, 0}})
{
}
