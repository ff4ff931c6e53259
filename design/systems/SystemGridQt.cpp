/*
 * Carries one cell of the system grid model into the spread widget, and lets the model ask for a
 * position through the dialog. ShowSenteiCell sets the type first, then the combo list, then the
 * selection and its text, because each depends on the one before. DialogSecchiChooser hands the
 * model's position to the dialog and returns its answer.
 */
#include "design/systems/SystemGridQt.h"

#include "base/ByteLength.h"
#include "design/systems/frmSecchiFloorDlg.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/vaSpread.h"

#include <QColor>
#include <QStringList>

namespace {

// Colour 0 means no colour of its own and gives an invalid QColor; 0xFF8000 becomes 255, 128, 0.
QColor Background(uint32_t rgb)
{
    if (rgb == 0) return {};
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

QString ComboEntryName(const std::string& entry)
{
    return QString::fromStdString(RTrim(LeftB(entry, 50)));
}

void ShowSenteiCell(vaSpread* grid, int col, int row, const SenteiCell& cell)
{
    const spread::CellType type = cell.kind == SenteiCell::Combo    ? spread::CellType::ComboBox
                                  : cell.kind == SenteiCell::Static ? spread::CellType::StaticText
                                                                    : spread::CellType::Edit;
    if (grid->CellTypeAt(col, row) != type) grid->SetCellType(col, row, type);
    // The list and colour setters below take no position, so the cell must be made current first.
    grid->SetCol(col);
    grid->SetRow(row);
    if (cell.kind == SenteiCell::Combo) {
        std::vector<std::string> names;
        for (const std::string& e : cell.entries) names.push_back(ComboEntryName(e).toStdString());
        if (grid->ComboItems(col, row) != names) {
            std::string list;
            for (std::size_t i = 0; i < names.size(); ++i) list += (i ? "\t" : "") + names[i];
            grid->SetTypeComboBoxList(list);
        }
        // A new list under the same index keeps the old entry's text: the
        // cell must show the entry the model will store.
        const bool listed = cell.selection >= 0 && cell.selection < static_cast<int>(names.size());
        // An index outside the list, such as -1, falls back on the model's own text.
        const std::string shown = listed ? names[std::size_t(cell.selection)] : cell.text;
        if (grid->ComboCurSel(col, row) != cell.selection || grid->GetText(col, row) != shown)
            ShowCellEntryOrKept(*grid, col, row, listed ? cell.selection : -1, shown);
    } else if (grid->GetText(col, row) != cell.text) {
        grid->SetText(col, row, cell.text);
    }
    if (grid->LockedAt(col, row) != cell.locked) grid->SetLock(col, row, cell.locked);
    grid->SetBackColor(Background(cell.background));
}

bool DialogSecchiChooser::Choose(int16_t bits, SecchiPosition& position)
{
    std::string text;
    return EditSecchiIchi(owner_, table_, bits, position, text);
}
