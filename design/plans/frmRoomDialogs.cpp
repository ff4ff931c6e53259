/*
 * Makes each room dialog on first request and keeps it for later ones. The QPointers turn null by
 * themselves when the owner window deletes a dialog first, so a getter then makes a new one and
 * unloading does not delete it twice.
 */
#include "design/plans/frmRoomDialogs.h"

#include "design/plans/frmSetKikaishitu.h"
#include "design/plans/frmSetKuucyoushitu.h"
#include "design/plans/frmSetOtherShitu.h"
#include "design/plans/frmSetShaft.h"

#include <QWidget>

namespace {

// Deleting null does nothing, so a dialog that was not yet made needs no test.
template <class T>
void Unload(QPointer<T>& dialog)
{
    delete dialog.data();
    dialog.clear();
}

}  // namespace

RoomDialogs::RoomDialogs(PlanEditorServices& editor, QWidget* owner) : editor_(editor), owner_(owner) {}

QWidget* RoomDialogs::Owner() const
{
    // Modal over the main window, whatever holds the editor then.
    return owner_ ? owner_->window() : nullptr;
}

RoomDialogs::~RoomDialogs()
{
    UnloadAll();
}

frmSetKuucyoushitu* RoomDialogs::Kuucyoushitu()
{
    if (!kuucyoushitu_) {
        auto* dlg = new frmSetKuucyoushitu(editor_, Owner());
        // Stored only after a successful Load; a failed dialog is deleted, and the next call
        // starts afresh.
        if (!dlg->Load()) {
            delete dlg;
            return nullptr;
        }
        kuucyoushitu_ = dlg;
    }
    return kuucyoushitu_.data();
}

frmSetKikaishitu& RoomDialogs::Kikaishitu()
{
    if (!kikaishitu_) kikaishitu_ = new frmSetKikaishitu(editor_, Owner());
    return *kikaishitu_;
}

frmSetShaft& RoomDialogs::Shaft()
{
    if (!shaft_) shaft_ = new frmSetShaft(editor_, Owner());
    return *shaft_;
}

frmSetOtherShitu& RoomDialogs::OtherShitu()
{
    if (!other_) other_ = new frmSetOtherShitu(Owner());
    return *other_;
}

void RoomDialogs::AfterShituYoutoEdit()
{
    Unload(kuucyoushitu_);
}

// Pointers and references handed out earlier for these dialogs are invalid afterwards; ask the
// getters again.
void RoomDialogs::AfterKeitouEdit()
{
    Unload(kuucyoushitu_);
    Unload(kikaishitu_);
    Unload(shaft_);
}

void RoomDialogs::UnloadAll()
{
    AfterKeitouEdit();
    Unload(other_);
}
