// The editor's room-setting mode: the room dialogs filled from the room,
// shown at the pointer and stored back after OK.
#include "core/ProjectFile.h"
#include "design/plans/ShituSettings.h"
#include "design/plans/frmKakukaiHeimenzu.h"
#include "design/plans/frmSetKikaishitu.h"
#include "design/plans/frmSetKuucyoushitu.h"
#include "design/plans/frmSetOtherShitu.h"
#include "design/plans/frmSetShaft.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/qt/vaSpread.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// Runs the room dialogs of the plan editor from a canvas action to the stored result.
// EditObjectShitu passes the action to the model along with the form itself, whose Edit methods
// each take a room slot, load its values from the plan, fill a dialog, run it at the last pointer
// position and save what the user left there. A false return means nothing was saved. Small scoped
// helpers handle the wait cursor and the placing of message boxes, so both are undone on every way
// out of a block.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* box) { return box->text().toStdString(); }

// The hourglass while a dialog is filled.
struct WaitPointer {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; that is why
    // copying is disabled, as a copy would restore twice.
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// SetText takes the column first, then the row. Columns 1 to 4 hold the per-wall texts from the
// zero-based arrays, and the last column holds the totals.
void FillGrid(vaSpread& grid, const HekitaiGridTexts& t)
{
    const int last = grid.MaxCols();
    for (int c = 1; c <= 4; ++c) {
        const auto ci = static_cast<size_t>(c - 1);
        grid.SetText(c, 0, t.Labels[ci]);
        for (int g = 0; g < 2; ++g) {
            // Each group takes two rows, net above glass: group 0 fills rows 3 and 4, group 1 rows
            // 5 and 6.
            grid.SetText(c, 2 * g + 3, t.Net[static_cast<size_t>(g)][ci]);
            grid.SetText(c, 2 * g + 4, t.Glass[static_cast<size_t>(g)][ci]);
        }
    }
    grid.SetText(last, 1, t.Shikiri);
    grid.SetText(last, 3, t.GaihekiTotal);
    grid.SetText(last, 5, t.NakaniwaTotal);
}

// While it lives, a message box about the clicked room opens beside the
// pointer (and so beside the room), not at the far side of the window.
class MessageAtPointer : public QObject {
public:
    // Installed on the application object, the filter sees the events of every widget, so it finds
    // message boxes that other code creates.
    explicit MessageAtPointer(QPoint pointer) : pointer_(pointer) { qApp->installEventFilter(this); }
    ~MessageAtPointer() override { qApp->removeEventFilter(this); }
    MessageAtPointer(const MessageAtPointer&) = delete;
    MessageAtPointer& operator=(const MessageAtPointer&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        // A message box embedded in another widget is left alone, because its position would be
        // relative to its parent.
        if (box && event->type() == QEvent::Show && box->isWindow()) {
            const int gap = box->fontMetrics().height();
            box->move(pointer_ + QPoint(gap, gap));
            FitFormToWorkArea(box);
        }
        // Returning false lets the show event go on to the box; true would swallow it.
        return false;
    }

private:
    QPoint pointer_;
};

}  // namespace

void frmKakukaiHeimenzu::EditObjectShitu(int16_t button, float x, float y, int16_t action)
{
    // Must stay a named local: it has to outlive the model call below for boxes opened during it
    // to be moved.
    MessageAtPointer near(mouse_);
    model_.EditObjectShitu(*this, button, x, y, action);
}

bool frmKakukaiHeimenzu::EditKuucyoushitu(int16_t slot)
{
    frmSetKuucyoushitu* dlg = nullptr;
    {
        // The inner block ends before the dialog runs, so the hourglass is gone by the time the
        // user can type.
        WaitPointer wait;
        dlg = roomDialogs_.Kuucyoushitu();
        if (!dlg) return false;
        const KuucyoushituDlgData d =
            LoadKuucyoushituDlg(plan_, model_, slot, ReadShituFloorRow(model_.CurrentFloorID()), dlg->ShituYoutoID());
        // Selecting the use lets the dialog propose its name and hours.
        dlg->SelectShituYouto(d.ShituYoutoID);
        // This must follow the selection of the use, or the proposed name and hours would
        // overwrite the room's own. With KeepNameAndHours set, the dialog's values stay.
        if (!d.KeepNameAndHours) {
            dlg->txtShituName->setText(Q(d.ShituName));
            for (size_t i = 0; i < 2; ++i) dlg->txtUntenJikan[i]->setText(Q(d.UntenJikan[i]));
        }
        dlg->txtShituCount->setText(Q(d.ShituCount));
        dlg->SelectKyuujitu(d.KyuujituID);
        dlg->lblMenseki->setText(Q(d.Menseki));
        FillGrid(*dlg->ssHekitaiMenseki, d.Grid);
        frmSetKuucyoushitu::SetFlag(dlg->chkYane, d.Yane);
        frmSetKuucyoushitu::SetFlag(dlg->chkPiroty, d.Piroty);
        dlg->chkChikaheki->setEnabled(d.ChikahekiEnabled);
        frmSetKuucyoushitu::SetFlag(dlg->chkChikaheki, d.Chikaheki);
        dlg->chkDomayuka->setEnabled(d.DomayukaEnabled);
        frmSetKuucyoushitu::SetFlag(dlg->chkDomayuka, d.Domayuka);
        for (int16_t p = 1; p <= 3; ++p) {
            const auto& k = d.Plans[static_cast<size_t>(p - 1)];
            // Plans 1 to 3 sit at indexes 0 to 2; an empty entry leaves the dialog's choices for
            // that plan as they are.
            if (!k) continue;
            dlg->SetKuucyoukiKeitou(p, k->KuucyoukiKeitouFloorID, k->KuucyoukiKeitouID, k->BunsankiKeishikiID);
            dlg->SetGaicyoukiKeitou(p, k->GaicyoukiKeitouFloorID, k->GaicyoukiKeitouID);
        }
    }
    if (!dlg->Run(mouse_)) return false;

    // Starts from a fresh record, so fields that only serve the filling, such as the grid texts
    // and the enabled states, keep their defaults here.
    KuucyoushituDlgData d;
    d.ShituName = dlg->ShituName();
    d.Menseki = dlg->lblMenseki->text().toStdString();
    d.ShituYoutoID = dlg->ShituYoutoID();
    d.ShituCount = S(dlg->txtShituCount);
    for (size_t i = 0; i < 2; ++i) d.UntenJikan[i] = S(dlg->txtUntenJikan[i]);
    d.KyuujituID = dlg->KyuujituID();
    d.Yane = frmSetKuucyoushitu::Flag(dlg->chkYane);
    d.Piroty = frmSetKuucyoushitu::Flag(dlg->chkPiroty);
    d.Domayuka = frmSetKuucyoushitu::Flag(dlg->chkDomayuka);
    d.Chikaheki = frmSetKuucyoushitu::Flag(dlg->chkChikaheki);
    for (int16_t p = 1; p <= 3; ++p) {
        // A plan that does not exist keeps an empty entry instead of a default-built one.
        if (!ExistsPlan(p)) continue;
        ShituKeitouDefault k;
        dlg->GetKuucyoukiKeitou(p, k.KuucyoukiKeitouFloorID, k.KuucyoukiKeitouID, k.BunsankiKeishikiID);
        dlg->GetGaicyoukiKeitou(p, k.GaicyoukiKeitouFloorID, k.GaicyoukiKeitouID);
        d.Plans[static_cast<size_t>(p - 1)] = k;
    }
    SaveKuucyoushituDlg(plan_, canvas_, slot, d);
    return true;
}

// Shared by the two callers below, which differ only in the dialog and in ownType; the same
// ownType must go to both load and save.
bool frmKakukaiHeimenzu::EditNumberedShitu(frmRoomAssign& dlg, int16_t slot, int16_t ownType)
{
    {
        WaitPointer wait;
        const NumberedShitu room = LoadNumberedShituDlg(plan_, slot, ownType);
        dlg.SetRoom(room.TypeID, room.Name);
    }
    if (!dlg.Run(mouse_)) return false;
    SaveNumberedShituDlg(plan_, canvas_, slot, ownType, {dlg.TypeID(), dlg.ShituName()});
    return true;
}

bool frmKakukaiHeimenzu::EditKikaishitu(int16_t slot)
{
    return EditNumberedShitu(roomDialogs_.Kikaishitu(), slot, 1);
}

bool frmKakukaiHeimenzu::EditShaft(int16_t slot)
{
    return EditNumberedShitu(roomDialogs_.Shaft(), slot, 2);
}

// The type is fixed by the caller: only the name is read back from the dialog.
bool frmKakukaiHeimenzu::EditOtherShitu(int16_t slot, int16_t type)
{
    frmSetOtherShitu& dlg = roomDialogs_.OtherShitu();
    dlg.SetRoom(type, true, LoadOtherShituName(plan_, slot, type));
    if (!dlg.Run(mouse_)) return false;
    SaveOtherShituDlg(plan_, canvas_, slot, type, dlg.ShituName());
    return true;
}
