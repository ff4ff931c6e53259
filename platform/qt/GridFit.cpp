#include "platform/qt/GridFit.h"

#include "platform/qt/vaSpread.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>

#include <algorithm>

namespace gridfit {

namespace {

// The text as drawn: trailing blanks of byte-padded entries take no room.
int Advance(const QFontMetrics& metrics, const std::string& text)
{
    QString s = QString::fromStdString(text);
    while (!s.isEmpty() && (s.back() == QLatin1Char(' ') || s.back() == QChar(0x3000))) s.chop(1);
    int width = 0;
    for (const QString& line : s.split(QLatin1Char('\n'))) width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// The width a combo cell's editor needs for a text: its own arrow and
// margins, which the style may make wider than the arrow the cell is drawn with.
int EditorWidth(const vaSpread& grid, int text, int rowPx)
{
    QStyleOptionComboBox option;
    option.initFrom(&grid);
    option.frame = false;
    option.editable = false;
    return grid.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, rowPx), &grid).width();
}

}  // namespace

int NeededWidth(const vaSpread& grid, int col)
{
    const QFontMetrics cells(grid.font());
    const QFontMetrics heading(col == 0 ? grid.verticalHeader()->font() : grid.horizontalHeader()->font());
    // The cell's margins as the grid draws them, and the grid line.
    constexpr int kCellMargins = 2 + 2 + 1;
    const int headingMargins = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &grid) + 1;
    // A heading stays on its own lines: one wrapped between its words looks cut.
    int width = Advance(heading, grid.GetText(col, 0)) + headingMargins;
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        int text = Advance(col == 0 ? heading : cells, grid.GetText(col, row));
        if (col != 0 && grid.CellTypeAt(col, row) == spread::CellType::ComboBox) {
            for (const std::string& entry : grid.ComboItems(col, row)) text = std::max(text, Advance(cells, entry));
            const int rowPx = grid.TwipsToPixelsY(grid.RowHeight(row));
            // The active cell's editor shows the same entries beside its own arrow.
            // The grid line, and a pixel for the editor's own rounding of advances.
            width = std::max(width, EditorWidth(grid, text, rowPx) + 2);
            text += std::min(rowPx, 16) + 2;  // the arrow button, with air
        }
        width = std::max(width, text + (col == 0 ? headingMargins : kCellMargins));
    }
    return width;
}

void WidenToText(vaSpread& grid, std::initializer_list<int> cols)
{
    for (int col : cols) {
        const int needed = NeededWidth(grid, col);
        int twips = grid.ColWidth(col);
        if (grid.TwipsToPixelsX(twips) >= needed) continue;
        // The smallest width in twips that the grid shows at least this wide.
        twips = needed * 1440 / 96;
        while (twips > 0 && grid.TwipsToPixelsX(twips - 1) >= needed) --twips;
        while (grid.TwipsToPixelsX(twips) < needed) ++twips;
        grid.SetColWidth(col, twips);
    }
}

void WidenToText(QTreeView& list, std::initializer_list<int> cols)
{
    for (int col : cols) {
        // Public on the item view: the tree's own measure of its rows.
        const QAbstractItemView& view = list;
        const int needed = std::max(view.sizeHintForColumn(col), list.header()->sectionSizeHint(col));
        if (list.columnWidth(col) < needed) list.setColumnWidth(col, needed);
    }
}

void WidenToEntries(QComboBox& box, int maxWidth)
{
    // The hint of a box that adjusts to its contents holds its widest entry.
    const QComboBox::SizeAdjustPolicy policy = box.sizeAdjustPolicy();
    box.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    int needed = box.sizeHint().width();
    box.setSizeAdjustPolicy(policy);
    if (maxWidth > 0) needed = std::min(needed, maxWidth);
    if (box.width() < needed) box.resize(needed, box.height());
}

}  // namespace gridfit
