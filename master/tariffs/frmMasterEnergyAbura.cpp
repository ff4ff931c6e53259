/*
 * Connects the oil-price grid to its model: the grid takes the keys and shows text, while the
 * model decides what an edit stores and where a move may go. Each finished edit goes into the
 * model and the cell is then redrawn from it, so the grid shows what the model accepted. Saving
 * writes the model alone, which is why an open edit has to end first.
 */
#include "master/tariffs/frmMasterEnergyAbura.h"

#include "master/tariffs/TariffGridsQt.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"

namespace vrkm {

frmMasterEnergyAbura::frmMasterEnergyAbura(QWidget* parent) : MasterEditor(QStringLiteral("油料金"), parent)
{
    setObjectName(QStringLiteral("frmMasterEnergyAbura"));
    vaSpread* g = ssAbura = MakeTariffGrid(Body(), "ssAbura", AburaModel::kRows,
                                           {{"種別", 2400, false, AburaModel::kNameBytes},
                                            {"発熱量 [MJ/L]", 1300, true, AburaModel::Rule(2).maxChars},
                                            {"単価 [円/L]", 1100, true, AburaModel::Rule(3).maxChars}});
    PlaceTariffGrid(g, 120, 120, 540);
    connect(g, &vaSpread::EditModeChanged, this, &frmMasterEnergyAbura::OnEditMode);
    connect(g, &vaSpread::LeaveCell, this, &frmMasterEnergyAbura::OnLeaveCell);
    connect(g, &vaSpread::KeyPress, this, &frmMasterEnergyAbura::OnKeyPress);
    ReplaceNumbersFrom(g, 2);
}

void frmMasterEnergyAbura::Load(dao::Database& copy)
{
    model_.Load(copy);
    for (int row = 1; row <= AburaModel::kRows; ++row)
        for (int col = 1; col <= 3; ++col) ssAbura->SetText(col, row, model_.Text(col, row));
    ssAbura->SetActiveCell(1, 1);
}

void frmMasterEnergyAbura::Save(dao::Database& copy)
{
    // Ending the edit raises OnEditMode, which hands the typed text to the model before it is
    // stored.
    if (ssAbura->EditMode()) ssAbura->SetEditMode(false);
    model_.Save(copy);
}

void frmMasterEnergyAbura::OnEditMode(int col, int row, int mode, bool changeMade)
{
    if (col < 1 || row < 1) return;
    if (mode == 1) {
        const std::string text = model_.BeginEdit(col, row);
        // Typed over, the cell starts empty; edited, it starts ungrouped.
        if (!ssAbura->EditText().empty()) ssAbura->SetText(col, row, text);
        return;
    }
    if (changeMade) model_.EndEdit(col, row, ssAbura->GetText(col, row));
    // Shown from the model even without a change, because the edit may have started with an
    // ungrouped text.
    ssAbura->SetText(col, row, model_.Text(col, row));
}

void frmMasterEnergyAbura::OnLeaveCell(int, int, int newCol, int newRow, bool* cancel)
{
    // The model may alter these copies; a difference from the requested cell means the move was
    // redirected.
    int col = newCol, row = newRow;
    if (!model_.MoveTarget(col, row)) {
        *cancel = true;
    } else if (col != newCol || row != newRow) {
        *cancel = true;
        // The requested move is cancelled first, then the permitted cell is made active instead.
        ssAbura->SetActiveCell(col, row);
    }
}

void frmMasterEnergyAbura::OnKeyPress(int* keyAscii)
{
    const int col = ssAbura->ActiveCol();
    // Column 1 holds names, which take any character; the number columns filter each key against
    // the text and selection of the edit.
    if (!ssAbura->EditMode() || col < 2) return;
    FilterGridKey(AburaModel::Rule(col), {ssAbura->EditText(), ssAbura->EditSelStart(), ssAbura->EditSelLength()},
                  *keyAscii);
}

}  // namespace vrkm
