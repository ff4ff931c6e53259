#pragma once
// Window pieces both system windows (heat source F02, air conditioning F03)
// share: a cell of the grid model shown in its vaSpread cell, and the
// position chooser that asks through the dialog "設置位置".
#include "design/systems/SecchiChooser.h"
#include "design/systems/SenteiCell.h"

#include <QString>

#include <string>

class QWidget;
class vaSpread;

// The name part of a combo entry (its first 50 bytes, trailing blanks cut):
// the grid shows names; the codes stay in the model.
QString ComboEntryName(const std::string& entry);

// Makes the grid cell show the model's cell: type, list, selection, text,
// lock and background. Settings already equal are left alone.
void ShowSenteiCell(vaSpread* grid, int col, int row, const SenteiCell& cell);

// Asks through frmSecchiFloorDlg, centred on the owner's window.
class DialogSecchiChooser : public SecchiChooser {
public:
    DialogSecchiChooser(QWidget* owner, FloorTable table) : owner_(owner), table_(std::move(table)) {}
    bool Choose(int16_t bits, SecchiPosition& position) override;

private:
    QWidget* owner_;
    FloorTable table_;
};
