// The plan editor's room-setting tool (mode 4).
#include "design/plans/PlanEditorModel.h"
#include "design/plans/ShituSettings.h"

#include "platform/MessageService.h"

#include <cmath>

namespace {
constexpr const char* kRemoveQuestion = "設定されている室を削除します。\r\nよろしいですか?";
constexpr const char* kRoofMessage = "屋上に空調室は設定できません。";
}  // namespace

// Finds the room under the pointer, highlights it, and then either removes its setting or opens
// the dialog for its type. When nothing was changed the highlight call is repeated before the
// repaint; after a change the whole view is redrawn instead.
void PlanEditorModel::EditObjectShitu(ShituDialogHost& host, int16_t /*button*/, float x, float y, int16_t action)
{
    if (action != 2) return;
    const int16_t slot = plan_.GetShituAtPoint(canvas_, static_cast<int32_t>(std::lround(x)),
                                               static_cast<int32_t>(std::lround(y)));
    if (slot < 0) return;
    int16_t type = -1, typeId = 0;
    std::string name, detail;
    double menseki = 0;
    if (!plan_.GetShitu(slot, type, typeId, name, menseki, detail)) return;

    if (editType_ == -1) {
        // An unset room has no setting to remove, so no question is asked.
        if (type == -1) return;
        plan_.DrawShituHighlight(canvas_, slot);
        view_->RepaintCanvas();
        if (MsgBox(kRemoveQuestion, vb::vbYesNo | vb::vbDefaultButton2 | vb::vbExclamation, kCaption) == vb::vbYes) {
            // A machine room is removed through its own routine. For the other types the empty
            // name also deletes the label, and the area stays.
            if (type == 1)
                RemoveKikaishitu(slot);
            else
                plan_.SetShitu(canvas_, slot, -1, 0, "", -1, "");
            view_->Redraw();
        } else {
            plan_.DrawShituHighlight(canvas_, slot);
            view_->RepaintCanvas();
        }
        return;
    }

    // A room already set opens the dialog of its own type; the chosen tool type counts only for an
    // unset room.
    const int16_t t = type == -1 ? editType_ : type;
    plan_.DrawShituHighlight(canvas_, slot);
    view_->RepaintCanvas();
    bool stored = false;
    switch (t) {
    case 0:
        // The refusal leaves stored false, so the highlight is handled as after Cancel.
        if (CurrentFloorID() == 0)
            MsgBox(kRoofMessage, vb::vbInformation, kCaption);
        else
            stored = host.EditKuucyoushitu(slot);
        break;
    case 1: stored = host.EditKikaishitu(slot); break;
    case 2: stored = host.EditShaft(slot); break;
    case 3:
    case 4: stored = host.EditOtherShitu(slot, t); break;
    default: break;
    }
    if (stored) {
        view_->Redraw();
    } else {
        plan_.DrawShituHighlight(canvas_, slot);
        view_->RepaintCanvas();
    }
}
