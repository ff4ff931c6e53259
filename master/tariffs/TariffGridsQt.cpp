// Shared set-up of the tariff windows' grids and boxes (in the window library).
#include "master/tariffs/TariffGridsQt.h"

#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"

#include "platform/qt/TextBoxKeys.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>

namespace vrkm {

vaSpread* MakeTariffGrid(QWidget* parent, const char* name, int rows, const std::vector<TariffColumn>& columns)
{
    auto* g = new vaSpread(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->SetMaxCols(int(columns.size()));
    g->SetMaxRows(rows);
    g->SetText(0, 0, "No");
    g->SetColWidth(0, 450);
    g->SetRowHeight(-1, 225);
    g->SetLockBackColor(QColor(255, 255, 225));
    for (int col = 1; col <= int(columns.size()); ++col) {
        // Grid columns count from 1 because column 0 holds the row numbers; the vector counts from
        // 0.
        const TariffColumn& c = columns[size_t(col - 1)];
        g->SetText(col, 0, c.heading);
        g->SetColWidth(col, c.twips);
        // Row -1 addresses the whole column, so the alignment and length set next apply to each of
        // its cells.
        g->SetCol(col), g->SetRow(-1);
        g->SetTypeHAlign(c.right ? spread::HAlign::Right : spread::HAlign::Left);
        g->SetTypeMaxEditLen(c.maxChars);
    }
    for (int row = 1; row <= rows; ++row) g->SetText(0, row, std::to_string(row));
    g->SetSelectBlockOptions(0);
    g->SetAutoSize(true);
    return g;
}

void PlaceTariffGrid(vaSpread* g, int left, int top, int headingTwips)
{
    g->SetRowHeight(0, headingTwips);
    g->SetVisibleRows(g->MaxRows());
    g->move(dialogunits::Px(left), dialogunits::Py(top));
}

void FollowFocus(vaSpread* g, bool highlight)
{
    // One lambda serves both focus events and the initial state; its parameters are captured by
    // value because the connections outlive this call.
    const auto mark = [g, highlight](bool focused) {
        g->SetOperationMode(focused ? spread::OperationModeNormal : spread::OperationModeRead);
        g->SetSelectBlockOptions(0);
        // Without an active data cell there is nothing to colour, and the headings must keep their
        // own colours.
        if (!highlight || g->ActiveRow() < 1 || g->ActiveCol() < 1) return;
        g->SetCol(g->ActiveCol()), g->SetRow(g->ActiveRow());
        const QPalette& p = QApplication::palette();
        // An invalid QColor takes the cell's own colour away, so the grid's normal colours show
        // again.
        g->SetBackColor(focused ? QColor() : p.color(QPalette::Highlight));
        g->SetForeColor(focused ? QColor() : p.color(QPalette::HighlightedText));
    };
    QObject::connect(g, &vaSpread::GotFocus, g, [mark] { mark(true); });
    QObject::connect(g, &vaSpread::LostFocus, g, [mark] { mark(false); });
    // A cell left keeps no highlight of its own.
    QObject::connect(g, &vaSpread::LeaveCell, g, [g, highlight](int col, int row, int, int, bool*) {
        // This clears the cell being left, whose position the event passes; the active cell is
        // marked again when the focus goes.
        if (!highlight || col < 1 || row < 1) return;
        g->SetCol(col), g->SetRow(row);
        g->SetBackColor(QColor());
        g->SetForeColor(QColor());
    });
    // Puts the grid into its unfocused state at once, since no LostFocus has come yet.
    mark(false);
}

void ReplaceNumbersFrom(vaSpread* g, int firstNumber)
{
    // The replace mode belongs to the grid and not to a column, so it is set anew from the active
    // column at each key.
    QObject::connect(g, &vaSpread::KeyDown, g,
                     [g, firstNumber](int*, int) { g->SetEditModeReplace(g->ActiveCol() >= firstNumber); });
    // Covers an edit begun before the first key, taking column 1 as the active one.
    g->SetEditModeReplace(firstNumber <= 1);
}

void FitTariffRows(vaSpread* g, const QWidget* area)
{
    const dialogunits::TwipsScale scale = dialogunits::ScreenTwips(area);
    // The extra scale.Y is the pixel of the grid line. With 15 twips a pixel, an area 6000 high, a
    // top of 120 and rows of 225, (6000 - 120 - 120) / 240 gives 24 rows.
    const int rows = (scale.TwipsY(area->height()) - scale.TwipsY(g->y()) - 120) / (g->RowHeight(1) + scale.Y);
    // A very low window still shows one row, and a tall one no more than the grid has.
    g->SetVisibleRows(std::clamp(rows, 1, g->MaxRows()));
}

QLabel* MakeTariffLabel(QWidget* parent, const char* name, const char* text, const QRect& twips)
{
    auto* label = new QLabel(dialogunits::Q(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(dialogunits::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return label;
}

QLineEdit* MakeTariffBox(QWidget* parent, const char* name, const QRect& twips, int maxBytes)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setGeometry(dialogunits::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // The limit counts bytes and not characters, so a text of multi-byte characters reaches it
    // sooner.
    SetMaxByteLength(box, maxBytes);
    return box;
}

}  // namespace vrkm
