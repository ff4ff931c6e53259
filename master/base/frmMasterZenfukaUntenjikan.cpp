/*
 * Edits building uses in the left grid and the monthly cooling and heating hours of one use in the
 * right grid. The model's shown use ties them together: entering another row runs ChangeYouto,
 * which stores the hours on display before it loads the next ones, and ShowHours then redraws the
 * right grid. Edits pass through the Change handlers into the model, whose text is written back.
 * MarkShownUse keeps the row highlighted while the focus is outside the left grid.
 */
#include "master/base/frmMasterZenfukaUntenjikan.h"

#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"

#include <QApplication>
#include <QPalette>

namespace vrkm {

namespace {
constexpr int kMargin = 120;  // twips
constexpr int kHeadingHeight = 540;
constexpr int kRowHeight = 225;
}  // namespace

frmMasterZenfukaUntenjikan::frmMasterZenfukaUntenjikan(QWidget* parent)
    : MasterEditor(QStringLiteral("全負荷相当運転時間"), parent)
{
    setObjectName(QStringLiteral("frmMasterZenfukaUntenjikan"));
    ssYouto = new vaSpread(Body());
    ssYouto->setObjectName(QStringLiteral("ssYouto"));
    vaSpread* u = ssYouto;
    u->SetMaxCols(1);
    u->SetMaxRows(ZenfukaUntenjikanModel::kUses);
    u->SetText(0, 0, "No");
    u->SetText(1, 0, "建物用途");
    u->SetColWidth(1, 1845);
    u->SetRowHeight(-1, kRowHeight);
    u->SetRowHeight(0, kHeadingHeight);
    u->SetCol(1), u->SetRow(-1), u->SetBlockMode(false);
    u->SetTypeHAlign(spread::HAlign::Left);
    u->SetTypeMaxEditLen(ZenfukaUntenjikanModel::kNameBytes);
    // The use grid gets its final size here, because the hour grid is placed to the right of its
    // width further down.
    u->SetAutoSize(true);
    u->SetVisibleRows(ZenfukaUntenjikanModel::kUses);
    u->move(dialogunits::Px(kMargin), dialogunits::Py(kMargin));

    ssUntenJikan = new vaSpread(Body());
    ssUntenJikan->setObjectName(QStringLiteral("ssUntenJikan"));
    vaSpread* h = ssUntenJikan;
    h->SetMaxCols(2);
    h->SetMaxRows(ZenfukaUntenjikanModel::kTotalRow);
    h->SetText(0, 0, "月");
    h->SetText(1, 0, "冷房");
    h->SetText(2, 0, "暖房");
    for (int m = 1; m <= ZenfukaUntenjikanModel::kMonths; ++m) h->SetText(0, m, std::to_string(m) + "月");
    h->SetText(0, ZenfukaUntenjikanModel::kTotalRow, "計");
    h->SetRowHeight(-1, kRowHeight);
    h->SetRowHeight(0, kHeadingHeight);
    // Block mode spans both hour columns over all rows, so one alignment and one length limit
    // cover them. It is switched off again before single cells are addressed.
    h->SetCol(1), h->SetCol2(2), h->SetRow(-1), h->SetRow2(-1), h->SetBlockMode(true);
    h->SetTypeHAlign(spread::HAlign::Right);
    h->SetTypeMaxEditLen(ZenfukaUntenjikanModel::HourRule().maxChars);
    h->SetBlockMode(false);
    h->SetLockBackColor(QColor(255, 255, 225));
    // The totals are calculated by the model, so their cells are locked and take the lock colour
    // set above.
    for (int col = 1; col <= 2; ++col) h->SetLock(col, ZenfukaUntenjikanModel::kTotalRow, true);
    h->SetEditModeReplace(true);
    h->SetAutoSize(true);
    h->SetVisibleRows(ZenfukaUntenjikanModel::kTotalRow);
    h->move(u->x() + u->width() + dialogunits::Px(kMargin), u->y());
    // The hour grid starts in read mode and becomes editable while it has the focus.
    h->SetOperationMode(spread::OperationModeRead);

    // Connected after the setup, so that filling headings and formats runs none of the handlers.
    connect(u, &vaSpread::Change, this, &frmMasterZenfukaUntenjikan::OnUseChange);
    connect(u, &vaSpread::LeaveCell, this, &frmMasterZenfukaUntenjikan::OnUseLeaveCell);
    connect(u, &vaSpread::GotFocus, this, [this] { MarkShownUse(true); });
    connect(u, &vaSpread::LostFocus, this, [this] { MarkShownUse(false); });
    connect(h, &vaSpread::Change, this, &frmMasterZenfukaUntenjikan::OnHourChange);
    connect(h, &vaSpread::LeaveCell, this, &frmMasterZenfukaUntenjikan::OnHourLeaveCell);
    connect(h, &vaSpread::KeyDown, this, &frmMasterZenfukaUntenjikan::OnHourKeyDown);
    connect(h, &vaSpread::KeyPress, this, &frmMasterZenfukaUntenjikan::OnHourKeyPress);
    // Each time the focus arrives, entry begins at the first month's cooling cell, whichever cell
    // was active before.
    connect(h, &vaSpread::GotFocus, this, [h] {
        h->SetOperationMode(spread::OperationModeNormal);
        h->SetActiveCell(1, 1);
    });
    connect(h, &vaSpread::LostFocus, this, [h] { h->SetOperationMode(spread::OperationModeRead); });
}

void frmMasterZenfukaUntenjikan::Load(dao::Database& copy)
{
    model_.LoadUses(copy);
    ssYouto->SetReDraw(false);
    for (int row = 1; row <= ZenfukaUntenjikanModel::kUses; ++row) ssYouto->SetText(1, row, model_.UseText(row));
    ssYouto->SetReDraw(true);
    ssYouto->SetActiveCell(1, 1);
    // The first use's hours come with the same step.
    model_.LoadHours(copy, 1);
    ShowHours();
    // Uses the active row, so it has to follow SetActiveCell above.
    MarkShownUse(false);
}

void frmMasterZenfukaUntenjikan::Save(dao::Database& copy)
{
    // Open edits in both grids are closed first, since typed values enter the model only through
    // the Change handlers.
    for (vaSpread* g : {ssYouto, ssUntenJikan})
        if (g->EditMode()) g->SetEditMode(false);
    model_.SaveHours(copy);
    model_.SaveUses(copy);
}

// With use 3 shown and 5 entered, the hours of 3 are stored, then those of 5 are loaded and drawn.
// With no use shown (0), or the same one, the store is skipped. If the store fails, nothing is
// loaded, so the unstored hours stay in the model; false tells the caller to stay on the row.
bool frmMasterZenfukaUntenjikan::ChangeYouto(int u)
{
    const int shown = model_.ShownUse();
    if (shown != 0 && shown != u &&
        !RunOnCopy(false, "の保存", [this](dao::Database& copy) { model_.SaveHours(copy); }))
        return false;
    if (!RunOnCopy(true, "の読込", [this, u](dao::Database& copy) { model_.LoadHours(copy, u); })) return false;
    ShowHours();
    return true;
}

void frmMasterZenfukaUntenjikan::ShowHours()
{
    vaSpread* h = ssUntenJikan;
    h->SetReDraw(false);
    for (int m = 1; m <= ZenfukaUntenjikanModel::kTotalRow; ++m)
        for (int col = 1; col <= 2; ++col) h->SetText(col, m, model_.HourText(m, col));
    h->SetReDraw(true);
    const int shown = model_.ShownUse();
    // Hours belong to a named use, so the grid is disabled while the shown use has no name or none
    // is shown.
    h->setEnabled(shown >= 1 && !model_.UseName(shown).empty());
}

void frmMasterZenfukaUntenjikan::MarkShownUse(bool focused)
{
    // Without the focus the shown use stays marked while its hours are edited.
    vaSpread* u = ssYouto;
    // The operation mode changes even if there is no active row; only the colouring below needs
    // one.
    u->SetOperationMode(focused ? spread::OperationModeNormal : spread::OperationModeRead);
    const int row = u->ActiveRow();
    if (row < 1) return;
    u->SetCol(1), u->SetRow(row), u->SetBlockMode(false);
    const QPalette& p = QApplication::palette();
    // An invalid QColor gives the cell back the grid's own colours, so the highlight goes when the
    // focus returns.
    u->SetBackColor(focused ? QColor() : p.color(QPalette::Highlight));
    u->SetForeColor(focused ? QColor() : p.color(QPalette::HighlightedText));
}

void frmMasterZenfukaUntenjikan::OnUseChange(int col, int row)
{
    if (col != 1 || row < 1 || row > ZenfukaUntenjikanModel::kUses) return;
    // Hours are loaded just when the model asks for it by returning true. The redraw below runs in
    // both cases, because a changed name can also enable or disable the hour grid.
    if (model_.EndUseEdit(row, ssYouto->GetText(col, row)))
        RunOnCopy(true, "の読込", [this, row](dao::Database& copy) { model_.LoadHours(copy, row); });
    ssYouto->SetText(col, row, model_.UseText(row));
    ShowHours();
}

void frmMasterZenfukaUntenjikan::OnUseLeaveCell(int, int row, int newCol, int newRow, bool* cancel)
{
    if (newCol < 0 || newRow < 0) return;  // the grid loses the focus
    // Refused before any colour is touched, so a cancelled move leaves the row looking as it did.
    if (newCol < 1 || !model_.CanEnterUse(newRow)) {
        *cancel = true;
        return;
    }
    // The colours of the row left go back to the grid's own.
    ssYouto->SetCol(1), ssYouto->SetRow(row), ssYouto->SetBlockMode(false);
    ssYouto->SetBackColor(QColor());
    ssYouto->SetForeColor(QColor());
    // A move within the same row needs no change of hours. When the store or the load fails, the
    // move is cancelled and the active row stays where it was.
    if (newRow != row && !ChangeYouto(newRow)) *cancel = true;
}

void frmMasterZenfukaUntenjikan::OnHourChange(int col, int row)
{
    // Cells that take no hours are ignored, and so is a change while no use is shown, as there
    // would be nothing to attach it to.
    if (!ZenfukaUntenjikanModel::CanEnterHour(row, col) || model_.ShownUse() == 0) return;
    model_.EndHourEdit(row, col, ssUntenJikan->GetText(col, row));
    ssUntenJikan->SetText(col, row, model_.HourText(row, col));
    // A changed month alters the total of its own column, so that one cell is refreshed instead of
    // the whole grid.
    ssUntenJikan->SetText(col, ZenfukaUntenjikanModel::kTotalRow,
                          model_.HourText(ZenfukaUntenjikanModel::kTotalRow, col));
}

void frmMasterZenfukaUntenjikan::OnHourLeaveCell(int, int, int newCol, int newRow, bool* cancel)
{
    if (newCol < 0 || newRow < 0) return;
    if (!ZenfukaUntenjikanModel::CanEnterHour(newRow, newCol)) *cancel = true;
}

void frmMasterZenfukaUntenjikan::OnHourKeyDown(int* keyCode, int)
{
    // Enter is consumed even where no move follows, so the grid never applies its own Enter action
    // here.
    if (*keyCode != vbKeyReturn) return;
    *keyCode = 0;
    vaSpread* h = ssUntenJikan;
    // Closing the edit first finishes the typed value on its own cell before the active cell
    // moves.
    if (h->EditMode()) h->SetEditMode(false);
    int month = h->ActiveRow(), col = h->ActiveCol();
    if (!ZenfukaUntenjikanModel::CanEnterHour(month, col)) return;
    // EnterMove updates month and column in place. The model's order is month, column and the
    // grid's is column, row: month 1 of heating is (1, 2) for the model and SetActiveCell(2, 1)
    // for the grid.
    ZenfukaUntenjikanModel::EnterMove(month, col);
    h->SetActiveCell(col, month);
}

void frmMasterZenfukaUntenjikan::OnHourKeyPress(int* keyAscii)
{
    vaSpread* h = ssUntenJikan;
    // Cooling and heating share one rule, so the column does not have to be looked up.
    FilterGridKey(ZenfukaUntenjikanModel::HourRule(), {h->EditText(), h->EditSelStart(), h->EditSelLength()},
                  *keyAscii);
}

}  // namespace vrkm
