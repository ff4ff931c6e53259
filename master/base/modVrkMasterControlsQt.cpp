#include "master/base/modVrkMasterControlsQt.h"

#include "platform/qt/vaSpread.h"

#include <QTreeWidget>

namespace vrkm {

int16_t GetTreeNodeLevel(const QTreeWidget* tree)
{
    const QTreeWidgetItem* node = tree ? tree->currentItem() : nullptr;
    if (!node) return -1;
    int16_t level = 0;
    while ((node = node->parent())) ++level;
    return level;
}

void ActivateSpreadCell(vaSpread* grid, int32_t col, int32_t row)
{
    if (!grid) return;
    const bool outOfView = ActiveCellOutOfView(grid->ActiveRow(), grid->ActiveCol(), grid->TopRow(), grid->LeftCol());
    grid->SetCol(col);
    grid->SetRow(row);
    grid->ActivateCell();
    if (outOfView) grid->viewport()->update();
}

}  // namespace vrkm
