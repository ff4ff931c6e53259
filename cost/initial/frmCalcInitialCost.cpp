/*
 * Sets up the initial-cost calculation window on top of frmCalcWindow: a configuration for the
 * base, a second grid with the construction rates, and panels and buttons placed around both
 * grids. One RunNotices object is shared between the engine the base makes and this form, which
 * reads it after a run. Rates go from KoujiKakerituModel into the grid at construction and back in
 * StoreCoefficients, but only if they were read. The row count of the rate grid has to be set
 * before the rates are read, since it decides how many are asked for.
 */
#include "cost/initial/frmCalcInitialCost.h"

#include "base/VrkError.h"
#include "core/CalcKeisuuPages.h"
#include "core/modFileBukken.h"
#include "core/modUtilitiesSettings.h"
#include "cost/initial/KoujiKakerituModel.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/StoredModels.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"

#include <QLabel>
#include <QPushButton>

#include <exception>

namespace {

using dialogunits::Px;
using dialogunits::Q;

constexpr int kValueCol = 2;
constexpr const char* kCaption = "イニシャルコスト計算";

}  // namespace

CalcWindowConfig CalcInitialCostConfig(std::shared_ptr<RunNotices> notices)
{
    CalcWindowConfig c;
    c.Name = "frmCalcInitialCost";
    c.Caption = kCaption;
    c.Section = "CalcInitialCost";
    c.WidthTwips = 7545;
    c.HeightTwips = 5145;
    c.GridLeftTwips = 480;
    c.Headings = {"係数項目", "設定値", "単位"};
    c.ColumnTwips = {2415, 735, 525};
    c.Rows = CoefficientRows(CalcWindowGridOf("イニシャルコスト計算", "ssCalcKeisuu"));
    c.HeatingColumn = false;
    c.ResetFlag = 5;
    c.Stage = {5, 6};
    c.SaveFirst = false;
    // The lambda holds its own share of the notices, so they live as long as the configuration
    // does, and the engine gets a plain pointer to the same object that AfterRun shows.
    c.MakeEngine = [notices](const CalcStage&) { return std::make_unique<clsCalcInitialCost>(notices.get()); };
    return c;
}

// The base class needs a configuration that already holds the notices, and a member cannot be set
// up before its base. They are therefore made here and passed through the private constructor,
// which copies the pointer into the configuration first and moves it into notices_ afterwards.
frmCalcInitialCost::frmCalcInitialCost(QWidget* parent) : frmCalcInitialCost(std::make_shared<RunNotices>(), parent) {}

frmCalcInitialCost::frmCalcInitialCost(std::shared_ptr<RunNotices> notices, QWidget* parent)
    : frmCalcWindow(CalcInitialCostConfig(notices), parent), notices_(std::move(notices))
{
    vaSpread* g = ssCalcKeisuu;
    g->move(Px(480), Px(60));

    // The rate grid right of the coefficients, under the same cell rules.
    ssKoujiKakeritu = new vaSpread(this);
    ssKoujiKakeritu->setObjectName(QStringLiteral("ssKoujiKakeritu"));
    vaSpread* r = ssKoujiKakeritu;
    r->SetMaxCols(3);
    r->SetMaxRows(0);
    r->SetColHidden(0, true);
    const char* headings[3] = {"工事費掛率", "設定値", "単位"};
    const int widths[3] = {1950, 675, 510};
    for (int col = 1; col <= 3; ++col) {
        r->SetColWidth(col, widths[col - 1]);
        r->SetText(col, 0, headings[col - 1]);
    }
    r->SetEditModeReplace(true);
    r->SetAutoSize(true);
    // Without its coefficients the window closes at once, having said why.
    if (!LoadFailed()) SetKoujiTypeRows();
    r->move(Px(4320), Px(60));

    // The group labels beside the header row and the three groups of rows.
    const int top = g->y();
    // Edges of the four panels relative to the grid's top: the corner reaches down to row 1, then
    // come rows 1 to 5, 6 to 12 and 13 to 19, which makes 5 + 7 + 7 = 19 coefficients. A change to
    // the order or number of rows has to be followed here.
    const int bounds[5] = {0, g->CellRect(1, 1).y(), g->CellRect(1, 6).y(), g->CellRect(1, 13).y(),
                           g->CellRect(1, 19).y() + g->CellRect(1, 19).height()};
    const char* captions[4] = {"", "配管計算", "ダクト計算", "工費計算"};
    for (int i = 0; i < 4; ++i) {
        auto* p = new QLabel(this);
        p->setObjectName(QStringLiteral("pnl%1").arg(i));
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setAlignment(Qt::AlignCenter);
        QString text;
        // Puts a line break before each character but the first, so the caption runs down the
        // narrow panel.
        for (QChar ch : Q(captions[i])) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + ch;
        p->setText(text);
        // Below the corner each panel is one pixel taller than its rows and so overlaps the border
        // of the next one.
        p->setGeometry(Px(60), top + bounds[i], Px(435) - 2, bounds[i + 1] - bounds[i] + (i == 0 ? 0 : 1));
        pnl[i] = p;
    }

    // The buttons right, under the rate grid.
    const int right = r->x() + r->width();
    // The window first grows to hold the coefficient grid, because the buttons are placed from the
    // final height upwards. The width follows last, from the right edge of the rate grid.
    const int bottom = std::max(height(), g->y() + g->height() + Px(60));
    if (bottom > height()) setFixedHeight(bottom);
    const int left = right - Px(1335);
    cmdClose->setGeometry(left, height() - Px(60 + 375), Px(1335), Px(375));
    cmdKeisanDo->setGeometry(left, cmdClose->y() - Px(105 + 375), Px(1335), Px(375));
    if (right + Px(90) > width()) setFixedWidth(right + Px(90));

    connect(r, &vaSpread::KeyPress, this, &frmCalcInitialCost::RateKeyPress);
    connect(r, &vaSpread::Change, this, &frmCalcInitialCost::RateChange);
    // Keeps the cursor in the value column; a negative new column is let through.
    connect(r, &vaSpread::LeaveCell, this, [](int, int, int newCol, int, bool* cancel) {
        if (newCol >= 0 && newCol != kValueCol) *cancel = true;
    });
    connect(r, &vaSpread::GotFocus, this, [r] {
        if (r->ActiveCol() != kValueCol) r->SetActiveCell(kValueCol, std::max(1, r->ActiveRow()));
        r->SetOperationMode(spread::OperationModeNormal);
    });
    connect(r, &vaSpread::LostFocus, this, [r] { r->SetOperationMode(spread::OperationModeRead); });
    // An unfocused grid offers no cell for editing, the coefficients' too.
    connect(g, &vaSpread::GotFocus, this, [g] { g->SetOperationMode(spread::OperationModeNormal); });
    connect(g, &vaSpread::LostFocus, this, [g] { g->SetOperationMode(spread::OperationModeRead); });

    // Runs after SetKoujiTypeRows, whose row count tells ReadRates how many rates to ask for.
    if (!LoadFailed()) ReadRates();
    if (r->MaxRows() > 0) r->SetActiveCell(kValueCol, 1);
    r->SetOperationMode(spread::OperationModeRead);
    if (!g->hasFocus()) g->SetOperationMode(spread::OperationModeRead);
}

// Makes one row for each construction type, with the name and the unit locked and the value open
// for editing. If the names cannot be read, the message is shown and the grid is left with no
// rows, though it keeps the height of one.
void frmCalcInitialCost::SetKoujiTypeRows()
{
    vaSpread* r = ssKoujiKakeritu;
    std::vector<std::string> names;
    try {
        names = KoujiKakerituModel::ReadKoujiNames();
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbExclamation, kCaption);
    }
    r->SetMaxRows(int(names.size()));
    for (int row = 1; row <= int(names.size()); ++row) {
        r->SetText(1, row, names[std::size_t(row - 1)]);
        r->SetCellType(1, row, spread::CellType::StaticText);
        r->SetLock(1, row, true);
        r->SetCellType(kValueCol, row, spread::CellType::Edit);
        r->SetText(3, row, "％");
        r->SetCellType(3, row, spread::CellType::StaticText);
        r->SetLock(3, row, true);
    }
    // Right-aligns the value column as one block instead of cell by cell. Block mode is switched
    // off again so that later calls address single cells.
    r->SetCol(kValueCol);
    r->SetRow(-1);
    r->SetCol2(kValueCol);
    r->SetRow2(-1);
    r->SetBlockMode(true);
    r->SetTypeHAlign(spread::HAlign::Right);
    r->SetBlockMode(false);
    r->SetVisibleRows(std::max(1, int(names.size())));
}

void frmCalcInitialCost::ReadRates()
{
    vaSpread* r = ssKoujiKakeritu;
    try {
        const std::vector<std::string> rates = KoujiKakerituModel::ReadRates(r->MaxRows());
        for (int row = 1; row <= int(rates.size()); ++row) r->SetText(kValueCol, row, rates[std::size_t(row - 1)]);
        // Reached only when all rates are in the grid. After a failure the flag stays false, and
        // StoreCoefficients does not write the blank cells over the stored rates.
        ratesRead_ = true;
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbExclamation, kCaption);
    }
}

void frmCalcInitialCost::StoreCoefficients()
{
    bool changed = SaveCoefficientGrid();
    // A failure with the rates is held back, because the coefficients saved just before may have
    // changed and their flags must still be reset. It is thrown again at the end for the caller.
    std::exception_ptr failure;
    try {
        vaSpread* r = ssKoujiKakeritu;
        if (r->EditMode()) r->SetEditMode(false);  // an edit in progress counts as entered
        if (ratesRead_) {
            std::vector<std::string> rates;
            for (int row = 1; row <= r->MaxRows(); ++row) rates.push_back(r->GetText(kValueCol, row));
            // StoreRates stands left of the || on purpose: the other way round, a change in the
            // coefficients would skip storing the rates.
            changed = KoujiKakerituModel::StoreRates(rates) || changed;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Results priced with other coefficients or rates are stale, and so are
    // the running costs that rest on them.
    if (changed)
        UpdateHeader([](BukkenHeaderRecord& h) {
            h.StageFlag(5).SetText("0");
            h.StageFlag(6).SetText("0");
        });
    if (failure) std::rethrow_exception(failure);
}

void frmCalcInitialCost::RateKeyPress(int* keyAscii)
{
    vaSpread* r = ssKoujiKakeritu;
    if (r->ActiveCol() != kValueCol) return;
    TextEditState edit;
    // Outside edit mode the state stays empty, so the key is judged as the first one typed into
    // the cell.
    if (r->EditMode()) edit = {r->EditText(), r->EditSelStart(), r->EditSelLength()};
    NumericKeyPress(edit, *keyAscii, "##0", 100, 0);
}

void frmCalcInitialCost::RateChange(int col, int row)
{
    // Row 0 holds the headings and is left alone; a value cell is rewritten in the form RateText
    // gives it.
    if (col != kValueCol || row < 1) return;
    ssKoujiKakeritu->SetText(col, row, KoujiKakerituModel::RateText(ssKoujiKakeritu->GetText(col, row)));
}

bool frmCalcInitialCost::CheckBeforeRun()
{
    return ConfirmStoredModelsBeforeRun(kCaption);
}

// Any notice left by the engine makes the run count as incomplete.
bool frmCalcInitialCost::RunIncomplete() const { return !notices_->Empty(); }

void frmCalcInitialCost::AfterRun(bool committed)
{
    // Notices of a run that was not committed are not shown, since its results were not kept.
    if (committed) ShowRunNotices(*notices_, kCaption);
}
