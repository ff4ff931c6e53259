#pragma once
// The two control helpers of the maintenance editors: the depth of a tree's
// selected node and the move of a grid's active cell.
#include <cstdint>

class QTreeWidget;
class vaSpread;

namespace vrkm {

// The depth of the tree's current node: -1 with none, 0 for a top-level node,
// 1 for its child. Counted by parent links, so a separator inside a caption
// does not matter.
int16_t GetTreeNodeLevel(const QTreeWidget* tree);

// True when the active cell lies above or left of the scrolled view.
inline bool ActiveCellOutOfView(int activeRow, int activeCol, int topRow, int leftCol)
{
    return activeRow < topRow || activeCol < leftCol;
}

// Makes (col, row) the grid's active cell; refreshes the grid when the active
// cell lay above or left of the scrolled view before the move.
void ActivateSpreadCell(vaSpread* grid, int32_t col, int32_t row);

}  // namespace vrkm
