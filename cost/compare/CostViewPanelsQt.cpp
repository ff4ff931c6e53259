#include "cost/compare/CostViewPanelsQt.h"

#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QScrollBar>

#include <algorithm>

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

namespace {

// The label as wide as the frame leaves beside its scroll bar and as tall
// as its wrapped rows: the frame scrolls what does not fit.
void FitNote(QLabel* label)
{
    QScrollArea* area = UnchargedNoteArea(label);
    if (!area) return;
    // Its rows measured in the font it is drawn with.
    label->ensurePolished();
    const int width = std::max(1, area->width() - area->verticalScrollBar()->sizeHint().width());
    label->setFixedWidth(width);
    label->resize(width, label->heightForWidth(width));
}

}  // namespace

QRect PlaceUnchargedNote(QLabel* label, const QRect& rect, int rows)
{
    QScrollArea* area = UnchargedNoteArea(label);
    if (!area) return rect;
    // The height of `rows` lines as the label lays its text out, margins
    // and all, so that no line is cut at the frame's edge.
    label->ensurePolished();
    const QString text = label->text();
    QStringList probe;
    for (int i = 0; i < std::max(1, rows); ++i) probe << QStringLiteral("\u3042");
    label->setText(probe.join(QLatin1Char('\n')));
    const int width = std::max(1, rect.width() - area->verticalScrollBar()->sizeHint().width());
    const int height = label->heightForWidth(width);
    label->setText(text);
    const QRect placed(rect.x(), rect.y(), rect.width(), height > 0 ? height : rect.height());
    area->setGeometry(placed);
    area->verticalScrollBar()->setSingleStep(std::max(1, label->fontMetrics().lineSpacing()));
    FitNote(label);
    return placed;
}

void SetUnchargedNote(QLabel* label, const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows) text += (text.empty() ? "" : "\n") + row;
    label->setText(dialogunits::Q(text));
    // Shown before it is fitted: a frame hidden while its rows grow keeps
    // its scroll bar hidden.
    if (QScrollArea* area = UnchargedNoteArea(label)) area->setVisible(!rows.empty());
    FitNote(label);
}
