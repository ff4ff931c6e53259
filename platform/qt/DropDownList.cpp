#include "platform/qt/DropDownList.h"

#include "platform/qt/vaSpread.h"

#include <QAbstractItemView>

void VrkDropDownList::showPopup()
{
    if (DropDown) DropDown();
    QComboBox::showPopup();
    if (currentIndex() < 0 && count() > 0) view()->setCurrentIndex(model()->index(0, modelColumn(), rootModelIndex()));
}

std::string KeptValueText(long number, const std::string& name)
{
    if (number == 0 && name.empty()) return {};
    return (name.empty() ? std::string() : name + " ") + "(" + std::to_string(number) + ") 一覧にありません";
}

void ShowEntryOrKept(QComboBox* box, int index, const std::string& kept)
{
    box->setPlaceholderText(index < 0 ? QString::fromStdString(kept) : QString());
    box->setCurrentIndex(index);
}

void ShowCellEntryOrKept(vaSpread& grid, int col, int row, int index, const std::string& kept)
{
    grid.SetComboCurSel(col, row, index);
    // Words no entry has: the cell shows them with no entry chosen.
    if (grid.ComboCurSel(col, row) < 0 && !kept.empty()) grid.SetText(col, row, kept);
}
