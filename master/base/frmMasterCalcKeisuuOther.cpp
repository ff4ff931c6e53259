/*
 * Builds a tabbed editor for calculation coefficients from the page table of CalcKeisuuPages and
 * keeps the figures in model_. Load fills the model and ShowGrids copies it into the grids; a
 * finished edit goes back through CellChanged or MonthChanged, which store the figure and rewrite
 * the cell from the model, and Save writes the model. The key handlers refuse single characters
 * during typing, the change handlers judge the whole figure. The page at index 4 has a second
 * grid, ssPo_, with twelve months by three columns. ShowPage keeps tab, page and active cell in
 * step.
 */
#include "master/base/frmMasterCalcKeisuuOther.h"

#include "core/NumberKeys.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/modUtilitiesSettings.h"
#include "platform/KeyRefusal.h"
#include "platform/qt/vaSpread.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace vrkm {

namespace {

// Tells a figure from leftovers of typing: blank text and "-5" pass, a lone "-" or "." does not.
// Blank passes so that the caller hands it to Val like a number.
bool EntersFigure(const std::string& text)
{
    return Trim(text).empty() || text.find_first_of("0123456789") != std::string::npos;
}

// A twip is 1/1440 inch, so 300 twips are 20 pixels at 96 dots per inch.
constexpr int kRowTwips = 300;

QLabel* Panel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

void GridFocusModes(vaSpread* grid)
{
    // Every row shows: no scrolling, the grid as large as its cells.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->SetAutoSize(true);
    grid->SetEditModeReplace(true);
    // The grid rests in read mode; the two handlers below switch it to normal while it has the
    // focus and back afterwards.
    grid->SetOperationMode(spread::OperationModeRead);
    QObject::connect(grid, &vaSpread::GotFocus, grid, [grid] {
        grid->SetSelectBlockOptions(0);
        grid->SetOperationMode(spread::OperationModeNormal);
    });
    QObject::connect(grid, &vaSpread::LostFocus, grid, [grid] { grid->SetOperationMode(spread::OperationModeRead); });
}

}  // namespace

frmMasterCalcKeisuuOther::frmMasterCalcKeisuuOther(QWidget* parent) : MasterEditor(QStringLiteral("各種計算係数"), parent)
{
    setObjectName(QStringLiteral("frmMasterCalcKeisuuOther"));
    tabCalcKeisuu_ = new QTabBar(Body());
    tabCalcKeisuu_->setObjectName(QStringLiteral("tabCalcKeisuu"));
    pages_ = new QStackedWidget(Body());
    for (int p = 0; p < kCalcKeisuuPages; ++p) {
        const CalcKeisuuPage& def = CalcKeisuuPages()[size_t(p)];
        tabCalcKeisuu_->addTab(QString::fromUtf8(def.tab));
        auto* page = new QWidget(pages_);
        page->setObjectName(QStringLiteral("fraCalcKeisuu%1").arg(p));
        auto* pageLayout = new QVBoxLayout(page);
        if (p == 4) pageLayout->addWidget(new QLabel(QStringLiteral("日射およびＥＴＤ計算のための係数:"), page));

        auto* g = new vaSpread(page);
        g->setObjectName(QStringLiteral("ssCalcKeisuu%1").arg(p));
        ssCalcKeisuu_[size_t(p)] = g;
        // Columns are caption, range, one or two values, unit and three hidden ones. With heating
        // the values are 3 and 4, the unit 5 and the hidden ones 6 to 8; without it the value is
        // 3, the unit 4 and the hidden ones 5 to 7. ValueKind and ShowGrids rely on the same
        // numbers.
        const int valueCols = def.heating ? 2 : 1;
        const int unitCol = 3 + valueCols;
        g->SetMaxCols(unitCol + 3);
        g->SetMaxRows(int(def.rows.size()));
        g->SetColHidden(0, true);
        g->SetText(1, 0, "設定項目");
        g->SetText(2, 0, "範囲");
        g->SetText(3, 0, def.heating ? "冷房時" : "設定値");
        if (def.heating) g->SetText(4, 0, "暖房時");
        g->SetText(unitCol, 0, "単位");
        g->SetColWidth(1, 3600);
        g->SetColWidth(2, 1600);
        for (int c = 3; c < unitCol; ++c) g->SetColWidth(c, 1000);
        g->SetColWidth(unitCol, 900);
        for (int c = unitCol + 1; c <= unitCol + 3; ++c) g->SetColHidden(c, true);
        for (int c = 1; c <= unitCol; ++c) {
            g->SetCol(c);
            g->SetRow(-1);
            const bool value = c >= 3 && c < unitCol;
            g->SetLock(!value);
            if (value) g->SetTypeHAlign(spread::HAlign::Right);
        }
        g->SetLockBackColor(g->palette().color(QPalette::Base));
        g->SetRowHeight(-1, kRowTwips);
        for (size_t r = 0; r < def.rows.size(); ++r) {
            const int row = int(r + 1);
            g->SetRowItemData(row, def.rows[r].id);
            g->SetText(1, row, def.rows[r].caption);
            g->SetText(unitCol, row, def.rows[r].unit);
        }
        GridFocusModes(g);
        // Each handler captures its own p, since the signals carry no page number.
        connect(g, &vaSpread::Change, this, [this, p](int col, int row) { CellChanged(p, col, row); });
        connect(g, &vaSpread::KeyPress, this, [this, p](int* key) { KeyPressed(p, key); });
        // Refuses a move to a caption, range or unit cell, so the active cell stays on a value.
        connect(g, &vaSpread::LeaveCell, this, [this, p](int, int, int newCol, int, bool* cancel) {
            if (ValueKind(p, newCol) < 0) *cancel = true;
        });
        connect(g, &vaSpread::GotFocus, this, [this, p] {
            vaSpread* grid = ssCalcKeisuu_[size_t(p)];
            // Focus may arrive with the active cell outside the value columns; it then goes to
            // column 3 of the same row, or of row 1 when no row is active.
            if (ValueKind(p, grid->ActiveCol()) < 0) grid->SetActiveCell(3, std::max(grid->ActiveRow(), 1));
        });

        // Title blocks beside their rows, under an empty corner panel.
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        if (!def.blocks.empty()) {
            auto* blocks = new QVBoxLayout;
            blocks->setSpacing(0);
            // Each row takes one more pixel for its grid line, which the title blocks must count
            // to stay beside their rows.
            const int rowPx = g->TwipsToPixelsY(kRowTwips) + 1;
            auto* corner = Panel(QString(), page);
            corner->setFixedSize(g->TwipsToPixelsX(1200), g->horizontalHeader()->sizeHint().height() + 1);
            blocks->addWidget(corner);
            for (const CalcKeisuuBlock& b : def.blocks) {
                QLabel* title = Panel(QString::fromUtf8(b.title), page);
                title->setObjectName(QStringLiteral("pnlTitle"));
                // Both ends count: a block from row 2 to row 4 covers three rows, and with
                // 20-pixel rows it is 3 x 21 + 1 = 64 pixels high.
                title->setFixedSize(g->TwipsToPixelsX(1200), (b.last - b.first + 1) * rowPx + 1);
                blocks->addWidget(title);
            }
            blocks->addStretch(1);
            row->addLayout(blocks);
        }
        row->addWidget(g, 0, Qt::AlignTop);
        row->addStretch(1);
        pageLayout->addLayout(row);

        if (p == 4) {
            pageLayout->addWidget(new QLabel(QStringLiteral("大気透過率の係数:"), page));
            ssPo_ = new vaSpread(page);
            ssPo_->setObjectName(QStringLiteral("ssPo"));
            ssPo_->SetMaxCols(3);
            ssPo_->SetMaxRows(12);
            ssPo_->SetRowHidden(0, true);
            ssPo_->SetColWidth(0, 600);
            for (int c = 1; c <= 3; ++c) {
                ssPo_->SetColWidth(c, 1000);
                ssPo_->SetCol(c);
                ssPo_->SetRow(-1);
                ssPo_->SetTypeHAlign(spread::HAlign::Right);
                ssPo_->SetTypeMaxEditLen(CalcKeisuuMonthColumns()[size_t(c - 1)].maxLength);
            }
            ssPo_->SetRowHeight(-1, kRowTwips);
            GridFocusModes(ssPo_);
            ssPo_->SetVisibleRows(12);
            connect(ssPo_, &vaSpread::Change, this, &frmMasterCalcKeisuuOther::MonthChanged);
            connect(ssPo_, &vaSpread::KeyPress, this, &frmMasterCalcKeisuuOther::MonthKeyPressed);
            // Heading panels above the grid: "月", "Ｐo" over "設計値" and "平均値", "ａ".
            auto* heads = new QGridLayout;
            heads->setSpacing(0);
            // The widths repeat the grid's column widths of 600 and 1000 twips plus a pixel for
            // the grid line, so a changed column width has to be changed here too.
            const int w0 = ssPo_->TwipsToPixelsX(600) + 1, w = ssPo_->TwipsToPixelsX(1000) + 1;
            const int h = ssPo_->TwipsToPixelsY(kRowTwips);
            QLabel* month = Panel(QStringLiteral("月"), page);
            month->setFixedSize(w0, 2 * h);
            heads->addWidget(month, 0, 0, 2, 1);
            QLabel* po = Panel(QStringLiteral("Ｐo"), page);
            po->setFixedSize(2 * w, h);
            heads->addWidget(po, 0, 1, 1, 2);
            QLabel* design = Panel(QStringLiteral("設計値"), page);
            design->setFixedSize(w, h);
            heads->addWidget(design, 1, 1);
            QLabel* mean = Panel(QStringLiteral("平均値"), page);
            mean->setFixedSize(w, h);
            heads->addWidget(mean, 1, 2);
            QLabel* a = Panel(QStringLiteral("ａ"), page);
            a->setFixedSize(w, 2 * h);
            heads->addWidget(a, 0, 3, 2, 1);
            heads->setColumnStretch(4, 1);
            pageLayout->addLayout(heads);
            auto* poRow = new QHBoxLayout;
            poRow->addWidget(ssPo_, 0, Qt::AlignTop);
            poRow->addStretch(1);
            pageLayout->addLayout(poRow);
        }
        pageLayout->addStretch(1);
        pages_->addWidget(page);
    }
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(tabCalcKeisuu_);
    layout->addWidget(pages_, 1);
    // Connected last: QTabBar already reports a current tab when the first one is added, and
    // ShowPage needs the pages and grids to exist.
    connect(tabCalcKeisuu_, &QTabBar::currentChanged, this, &frmMasterCalcKeisuuOther::ShowPage);
}

// Sorts a column into 0 for the setting or cooling value, 1 for the heating value and -1 for the
// rest. Column 4 is a value with heating and the unit without it, so the page has to be known.
int frmMasterCalcKeisuuOther::ValueKind(int page, int col) const
{
    const bool heating = CalcKeisuuPages()[size_t(page)].heating;
    if (col == 3) return 0;
    if (col == 4 && heating) return 1;
    return -1;
}

void frmMasterCalcKeisuuOther::Load(dao::Database& copy)
{
    model_.Load(copy);
    ShowGrids();
}

void frmMasterCalcKeisuuOther::Save(dao::Database& copy)
{
    // An edit still open is ended first, so that its figure can reach the model through the Change
    // handlers before the model is written.
    for (vaSpread* g : ssCalcKeisuu_)
        if (g->EditMode()) g->SetEditMode(false);
    if (ssPo_->EditMode()) ssPo_->SetEditMode(false);
    model_.Save(copy);
}

void frmMasterCalcKeisuuOther::ShowGrids()
{
    for (int p = 0; p < kCalcKeisuuPages; ++p) {
        const CalcKeisuuPage& def = CalcKeisuuPages()[size_t(p)];
        vaSpread* g = ssCalcKeisuu_[size_t(p)];
        // First of the three hidden columns, which hold the format, the minimum and the maximum of
        // the row.
        const int hidden = def.heating ? 6 : 5;
        for (int row = 1; row <= int(def.rows.size()); ++row) {
            const CalcKeisuuEntry& e = model_.Entry(p, row);
            g->SetText(2, row, CalcKeisuuRangeText(e));
            g->SetText(3, row, model_.ValueText(p, row));
            g->SetCol(3);
            g->SetRow(row);
            // The format's length is the typing limit: "##0.0" would give five characters. An
            // entry that was not found gets 0.
            g->SetTypeMaxEditLen(e.found ? int(e.format.size()) : 0);
            if (def.heating) {
                g->SetText(4, row, model_.ValueText(p, row, true));
                g->SetCol(4);
                g->SetTypeMaxEditLen(6);
            }
            g->SetText(hidden, row, e.found ? e.format : "");
            g->SetText(hidden + 1, row, e.found ? NumberText(e.min) : "");
            g->SetText(hidden + 2, row, e.found ? NumberText(e.max) : "");
        }
        g->SetVisibleRows(int(def.rows.size()));
    }
    for (int month = 1; month <= 12; ++month)
        for (int col = 1; col <= 3; ++col) ssPo_->SetText(col, month, model_.MonthText(month, col));
}

void frmMasterCalcKeisuuOther::CellChanged(int page, int col, int row)
{
    const int kind = ValueKind(page, col);
    if (kind < 0) return;
    vaSpread* g = ssCalcKeisuu_[size_t(page)];
    // What is left of a figure whose digits were refused (a lone "-") enters nothing.
    if (!EntersFigure(g->GetText(col, row))) {
        const CalcKeisuuEntry& e = model_.Entry(page, row, kind == 1);
        g->SetText(col, row, e.found ? model_.ValueText(page, row, kind == 1) : "0");
        return;
    }
    const bool refused = model_.SetValue(page, row, kind == 1, Val(g->GetText(col, row)));
    const CalcKeisuuEntry& e = model_.Entry(page, row, kind == 1);
    // Rewritten from the model whether refused or not, so the cell shows what is stored, in its
    // format. It has to come before the message, which reads the cell again.
    g->SetText(col, row, e.found ? model_.ValueText(page, row, kind == 1) : "0");
    if (refused) {
        const CalcKeisuuPage& def = CalcKeisuuPages()[size_t(page)];
        const std::string caption = Trim(def.rows.at(size_t(row - 1)).caption) +
                                    (def.heating ? (kind == 1 ? " (暖房時)" : " (冷房時)") : "");
        const auto [low, high] = CalcKeisuuRangeEnds(e);
        TellInputRefused(RangeRefusalWord(caption, low, high, g->GetText(col, row)));
    }
}

void frmMasterCalcKeisuuOther::KeyPressed(int page, int* keyAscii)
{
    vaSpread* g = ssCalcKeisuu_[size_t(page)];
    const int kind = ValueKind(page, g->ActiveCol());
    if (kind < 0 || g->ActiveRow() < 1) {
        *keyAscii = 0;
        return;
    }
    const CalcKeisuuEntry& e = model_.Entry(page, g->ActiveRow(), kind == 1);
    // Outside edit mode the state stays empty: the first key replaces the old figure, so it is
    // judged as the start of a new one.
    TextEditState edit;
    if (g->EditMode()) edit = {g->EditText(), g->EditSelStart(), g->EditSelLength()};
    if (const std::string word = NumericKeyRefusal(edit, *keyAscii, e.format, e.max, e.min); !word.empty())
        RefuseKey(*keyAscii, word);
}

void frmMasterCalcKeisuuOther::MonthChanged(int col, int row)
{
    // Keeps col - 1 inside the three captions and the row inside the twelve months.
    if (col < 1 || col > 3 || row < 1 || row > 12) return;
    if (!EntersFigure(ssPo_->GetText(col, row))) {
        ssPo_->SetText(col, row, model_.MonthText(row, col));
        return;
    }
    const bool refused = model_.SetMonth(row, col, Val(ssPo_->GetText(col, row)));
    ssPo_->SetText(col, row, model_.MonthText(row, col));
    if (refused) {
        static const char* const kCaptions[] = {"Ｐo (設計値)", "Ｐo (平均値)", "ａ"};
        const auto [low, high] = CalcKeisuuModel::MonthRangeEnds(col);
        TellInputRefused(RangeRefusalWord(std::to_string(row) + "月の" + kCaptions[col - 1], low, high,
                                          ssPo_->GetText(col, row)));
    }
}

void frmMasterCalcKeisuuOther::MonthKeyPressed(int* keyAscii)
{
    const int col = ssPo_->ActiveCol();
    // Checked before the column table is indexed with col - 1; a key elsewhere is swallowed by
    // setting it to 0.
    if (col < 1 || col > 3) {
        *keyAscii = 0;
        return;
    }
    const CalcKeisuuMonthColumn& c = CalcKeisuuMonthColumns()[size_t(col - 1)];
    TextEditState edit;
    if (ssPo_->EditMode()) edit = {ssPo_->EditText(), ssPo_->EditSelStart(), ssPo_->EditSelLength()};
    if (const std::string word = NumericKeyRefusal(edit, *keyAscii, c.keyFormat, c.max, c.min); !word.empty())
        RefuseKey(*keyAscii, word);
}

void frmMasterCalcKeisuuOther::ShowPage(int page)
{
    if (page < 0 || page >= kCalcKeisuuPages) return;
    // Read before the page changes, since hiding the old page can move the focus.
    const bool tabHadFocus = tabCalcKeisuu_->hasFocus();
    if (tabCalcKeisuu_->currentIndex() != page) {
        // Blocked, or the tab bar's signal would call ShowPage again from within.
        const QSignalBlocker block(tabCalcKeisuu_);
        tabCalcKeisuu_->setCurrentIndex(page);
    }
    pages_->setCurrentIndex(page);
    ssCalcKeisuu_[size_t(page)]->SetActiveCell(3, 1);
    if (page == 4) ssPo_->SetActiveCell(1, 1);
    // When the tab bar had the focus it keeps it, so the arrow keys can go on from tab to tab.
    if (!tabHadFocus) ssCalcKeisuu_[size_t(page)]->setFocus();
}

void frmMasterCalcKeisuuOther::showEvent(QShowEvent* event)
{
    MasterEditor::showEvent(event);
    // Just the first show sets the start cell; a window shown again keeps its page and cell.
    if (firstActivation_) {
        firstActivation_ = false;
        ShowPage(tabCalcKeisuu_->currentIndex());
    }
}

}  // namespace vrkm
