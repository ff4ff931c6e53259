/*
 * Edits the load patterns in a grid and draws the hours of one row as a bar chart below it. Load
 * fills the model and the grid is written from it; an edit goes from the cell to the model and
 * comes back as the model's own text, so the two agree after a change. Changing a cell or moving
 * to another row also redraws the chart, and a resize places it anew from the grid's geometry.
 * Save writes what the model holds, which is why an open edit is closed first.
 */
#include "master/base/frmMasterFukaPattern.h"

#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"

#include <QLabel>
#include <QPainter>
#include <QLayout>
#include <QResizeEvent>

namespace vrkm {

namespace {
constexpr int kNameWidth = 2400;  // twips
constexpr int kHourWidth = 420;
}  // namespace

// The chart area: white, the bars of the charted row in the window's
// background colour with black outlines.
class FukaPatternChart : public QWidget {
public:
    explicit FukaPatternChart(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("picFukaPattern"));
        // Without this a child widget does not paint its own background, and the white set below
        // would not show.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    void SetValues(const std::array<double, 24>& values, const QColor& fill)
    {
        values_ = values;
        fill_ = fill;
        update();
    }
    const std::array<double, 24>& Values() const { return values_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(fill_);
        // A one-pixel outline is drawn on the right and bottom edge coordinates themselves, so the
        // bars get one pixel less each way: in a widget 200 wide the last usable column is 199.
        for (const ChartBox& box : PatternBars(values_, width() - 1, height() - 1))
            painter.drawRect(QRectF(box.left, box.top, box.width, box.height));
    }

private:
    std::array<double, 24> values_{};
    QColor fill_;
};

frmMasterFukaPattern::frmMasterFukaPattern(QWidget* parent)
    : MasterEditor(QStringLiteral("室内発熱負荷パターン"), parent)
{
    setObjectName(QStringLiteral("frmMasterFukaPattern"));
    QWidget* body = Body();
    ssFukaPattern = new vaSpread(body);
    ssFukaPattern->setObjectName(QStringLiteral("ssFukaPattern"));
    vaSpread* g = ssFukaPattern;
    g->SetMaxCols(FukaPatternModel::kCols);
    g->SetMaxRows(FukaPatternModel::kRows);
    g->SetText(0, 0, "No");
    g->SetText(1, 0, "負荷パターン名");
    g->SetColWidth(1, kNameWidth);
    // Column 1 holds the name, so hour h sits in column h + 1: hour 1 in column 2, hour 24 in
    // column 25.
    for (int h = 1; h <= FukaPatternModel::kHours; ++h) {
        g->SetText(h + 1, 0, std::to_string(h));
        g->SetColWidth(h + 1, kHourWidth);
    }
    // Row -1 addresses the whole column; the property calls that follow act on the cells chosen
    // here.
    g->SetCol(1), g->SetRow(-1), g->SetBlockMode(false);
    g->SetTypeHAlign(spread::HAlign::Left);
    g->SetTypeMaxEditLen(FukaPatternModel::kNameBytes);
    // Block mode spreads the next two settings over all hour columns. It is switched off again
    // afterwards so that later calls address single cells.
    g->SetCol(2), g->SetCol2(FukaPatternModel::kCols), g->SetRow(-1), g->SetRow2(-1), g->SetBlockMode(true);
    g->SetTypeHAlign(spread::HAlign::Right);
    g->SetTypeMaxEditLen(FukaPatternModel::HourRule().maxChars);
    g->SetBlockMode(false);
    g->SetEditEnterAction(spread::EnterNext);
    g->SetAutoSize(true);
    g->SetVisibleRows(FukaPatternModel::kRows);
    g->move(dialogunits::Px(120), dialogunits::Py(120));
    connect(g, &vaSpread::Change, this, &frmMasterFukaPattern::OnChange);
    connect(g, &vaSpread::LeaveCell, this, &frmMasterFukaPattern::OnLeaveCell);
    connect(g, &vaSpread::KeyPress, this, &frmMasterFukaPattern::OnKeyPress);
    connect(g, &vaSpread::GotFocus, this, [g] {
        g->SetOperationMode(spread::OperationModeNormal);
        g->SetSelectBlockOptions(0);
    });
    connect(g, &vaSpread::LostFocus, this, [g] { g->SetOperationMode(spread::OperationModeRead); });

    lblFukaPatternName = new QLabel(body);
    lblFukaPatternName->setObjectName(QStringLiteral("lblFukaPatternName"));
    lblFukaPatternName->setText(QStringLiteral(":"));
    picFukaPattern = new FukaPatternChart(body);
    // This comes last because the chart takes its place from the grid's final columns, height and
    // position.
    PlaceChart();
}

QWidget* frmMasterFukaPattern::Chart() const
{
    return picFukaPattern;
}

void frmMasterFukaPattern::PlaceChart()
{
    vaSpread* g = ssFukaPattern;
    // Under the hour columns, as wide as the 24 of them: each bar stands under its hour.
    const int left = g->x() + g->CellRect(2, 1).left();
    // The right edge of a rectangle is its last pixel, hence the + 1: from 100 to 771 is 672
    // pixels.
    const int width = g->CellRect(FukaPatternModel::kCols, 1).right() - g->CellRect(2, 1).left() + 1;
    const int top = g->y() + g->height() + dialogunits::Py(120);
    lblFukaPatternName->setGeometry(left, top, width, lblFukaPatternName->sizeHint().height());
    const int chartTop = lblFukaPatternName->geometry().bottom() + dialogunits::Py(60);
    // The chart reaches down to 120 units above the body's lower edge but keeps a height of at
    // least 1500, so in a low window it runs past that edge.
    const int bottom = std::max(chartTop + dialogunits::Py(1500), Body()->height() - dialogunits::Py(120));
    picFukaPattern->setGeometry(left, chartTop, width, bottom - chartTop);
}

void frmMasterFukaPattern::resizeEvent(QResizeEvent* event)
{
    MasterEditor::resizeEvent(event);
    // The body takes its new size first.
    if (layout()) layout()->activate();
    PlaceChart();
}

void frmMasterFukaPattern::Load(dao::Database& copy)
{
    model_.Load(copy);
    Fill();
}

void frmMasterFukaPattern::Fill()
{
    vaSpread* g = ssFukaPattern;
    g->SetReDraw(false);
    for (int row = 1; row <= FukaPatternModel::kRows; ++row) ShowRow(row);
    g->SetReDraw(true);
    g->SetActiveCell(1, 1);
    // The chart starts on the row that was just made active.
    DrawFukaPattern(1);
}

void frmMasterFukaPattern::ShowRow(int row)
{
    for (int col = 1; col <= FukaPatternModel::kCols; ++col) ssFukaPattern->SetText(col, row, model_.Text(row, col));
}

void frmMasterFukaPattern::Save(dao::Database& copy)
{
    // An edit in progress counts as entered.
    if (ssFukaPattern->EditMode()) ssFukaPattern->SetEditMode(false);
    model_.Save(copy);
}

void frmMasterFukaPattern::DrawFukaPattern(int row)
{
    // A row outside the grid, such as a heading, leaves the last chart and chartedRow_ as they
    // were.
    if (row < 1 || row > FukaPatternModel::kRows) return;
    chartedRow_ = row;
    lblFukaPatternName->setText(QString::fromStdString(model_.ChartLabel(row)));
    picFukaPattern->SetValues(model_.Hours(row), palette().color(QPalette::Window));
}

void frmMasterFukaPattern::OnChange(int col, int row)
{
    if (row < 1 || row > FukaPatternModel::kRows) return;
    const std::string text = ssFukaPattern->GetText(col, row);
    if (col == 1)
        model_.EndNameEdit(row, text);
    else if (col >= 2 && col <= FukaPatternModel::kCols)
        model_.EndHourEdit(row, col, text);
    // The cell shows what the model holds after the edit, which need not be the text typed.
    ssFukaPattern->SetText(col, row, model_.Text(row, col));
    DrawFukaPattern(row);
}

void frmMasterFukaPattern::OnLeaveCell(int, int, int newCol, int newRow, bool* cancel)
{
    if (newCol < 0 || newRow < 0) return;  // the grid loses the focus
    // The chart is redrawn before the move is judged, so it can change even when the move is then
    // cancelled.
    DrawFukaPattern(model_.ChartRowFor(newRow));
    if (newCol < 1 || !model_.CanEnter(newRow))
        *cancel = true;
    else
        ssFukaPattern->SetEditModeReplace(newCol >= 2);  // a typed hour replaces, a name is edited
}

void frmMasterFukaPattern::OnKeyPress(int* keyAscii)
{
    vaSpread* g = ssFukaPattern;
    // Names take any key; just the hour columns are filtered.
    if (g->ActiveCol() < 2) return;
    FilterGridKey(FukaPatternModel::HourRule(), {g->EditText(), g->EditSelStart(), g->EditSelLength()}, *keyAscii);
}

}  // namespace vrkm
