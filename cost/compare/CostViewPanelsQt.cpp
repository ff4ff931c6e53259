#include "cost/compare/CostViewPanelsQt.h"

#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>

ClickLabel* HeadingPanel(QWidget* parent, const std::string& text, const QRect& rect, Qt::Alignment align)
{
    auto* panel = new ClickLabel(dialogunits::Q(text), parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAlignment(align);
    panel->setGeometry(rect);
    return panel;
}

int GridRowTop(const vaSpread* grid, int row)
{
    int y = grid->y() + grid->frameWidth();
    if (!grid->RowHidden(0)) y += grid->horizontalHeader()->minimumHeight();
    for (int r = 1; r < row && r <= grid->MaxRows(); ++r) y += grid->rowHeight(r - 1);
    return y;
}

int GridColLeft(const vaSpread* grid, int col)
{
    int x = grid->x() + grid->frameWidth();
    if (!grid->ColHidden(0)) x += grid->verticalHeader()->minimumWidth();
    for (int c = 1; c < col && c <= grid->MaxCols(); ++c) x += grid->columnWidth(c - 1);
    return x;
}

QRect GridRows(const vaSpread* grid, int first, int last, int x, int width)
{
    const int top = GridRowTop(grid, first);
    return QRect(x, top, width, GridRowTop(grid, last + 1) - top);
}

QRect GridCols(const vaSpread* grid, int first, int last, int y, int height)
{
    const int left = GridColLeft(grid, first);
    return QRect(left, y, GridColLeft(grid, last + 1) - left, height);
}

QLabel* UnchargedNoteLabel(QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("scrUncharged"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("lblUncharged"));
    label->setStyleSheet(QStringLiteral("color: rgb(204, 0, 0);"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    area->setWidget(label);
    area->setVisible(false);
    return label;
}

QScrollArea* UnchargedNoteArea(const QLabel* label)
{
    for (QWidget* w = label->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
    return nullptr;
}

void PlaceUnchargedNote(QLabel* label, const QRect& rect)
{
    if (QScrollArea* area = UnchargedNoteArea(label)) area->setGeometry(rect);
}

void SetUnchargedNote(QLabel* label, const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows) text += (text.empty() ? "" : "\n") + row;
    label->setText(dialogunits::Q(text));
    if (QScrollArea* area = UnchargedNoteArea(label)) area->setVisible(!rows.empty());
}
