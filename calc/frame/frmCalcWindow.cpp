#include "calc/frame/frmCalcWindow.h"

#include "calc/frame/frmCalcDlg.h"
#include "core/MainWindowServices.h"
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/CalcKeisuuPages.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "platform/KeyRefusal.h"
#include "platform/MessageService.h"
#include "platform/qt/vaSpread.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/modWindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTime>
#include <QTimer>

using dialogunits::Px;
using dialogunits::Q;

namespace {

constexpr int kValueCol = 2;
constexpr int kThirdCol = 3;

}  // namespace

std::vector<CalcCoefficientRow> CoefficientRows(const CalcWindowGrid& grid)
{
    std::vector<CalcCoefficientRow> rows;
    for (const CalcKeisuuRowDef& r : grid.rows) rows.push_back({r.caption, r.id, r.unit});
    return rows;
}

frmCalcWindow::frmCalcWindow(CalcWindowConfig config, QWidget* parent) : QWidget(parent), config_(std::move(config))
{
    BusyCursor busy;
    setObjectName(Q(config_.Name));
    setWindowTitle(Q(config_.Caption));
    // The design's outer size less the frame of a fixed dialog border.
    setFixedSize(Px(config_.WidthTwips) - 6, Px(config_.HeightTwips) - 28);

    const int rows = static_cast<int>(config_.Rows.size());
    ssCalcKeisuu = BuildGrid("ssCalcKeisuu", config_.Headings, config_.ColumnTwips, config_.Rows, config_.HeatingColumn);
    vaSpread* g = ssCalcKeisuu;
    g->SetVisibleRows(rows);
    g->move(Px(config_.GridLeftTwips), Px(120));
    // Our rows stand a little taller than the design's: the buttons go below
    // the whole grid.
    const int needed = g->y() + g->height() + Px(120 + 375 + 120);
    if (height() < needed) setFixedHeight(needed);

    const int buttonTop = height() - Px(120) - Px(375);
    cmdKeisanDo = new QPushButton(Q("計算実行"), this);
    cmdKeisanDo->setObjectName(QStringLiteral("cmdKeisanDo"));
    cmdKeisanDo->setGeometry(width() - Px(120 + 1095 + 120 + 1095), buttonTop, Px(1095), Px(375));
    cmdClose = new QPushButton(Q("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(width() - Px(120 + 1095), buttonTop, Px(1095), Px(375));
    connect(cmdKeisanDo, &QPushButton::clicked, this, [this] { cmdKeisanDo_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    ConnectGrid(g);
    if (config_.SecondGrid) {
        const CalcSecondGrid& second = *config_.SecondGrid;
        ssSecondGrid = BuildGrid(second.Name, second.Headings, second.ColumnTwips, second.Rows, true);
        ssSecondGrid->SetVisibleRows(static_cast<int>(second.Rows.size()));
        ConnectGrid(ssSecondGrid);
    }

    try {
        FillCoefficientGrid();
    } catch (const std::exception& e) {
        // Nothing can be calculated or stored without the coefficients.
        MsgBox(e.what(), vb::vbCritical, config_.Caption);
        failed_ = true;
        store_.reset();
    }
    g->SetActiveCell(kValueCol, 1);
    if (ssSecondGrid) ssSecondGrid->SetActiveCell(kValueCol, 1);
}

frmCalcWindow::~frmCalcWindow() = default;

vaSpread* frmCalcWindow::BuildGrid(const std::string& name, const std::array<std::string, 3>& headings,
                                   const std::array<int, 3>& widths, const std::vector<CalcCoefficientRow>& rows,
                                   bool heating)
{
    auto* g = new vaSpread(this);
    g->setObjectName(Q(name));
    g->SetMaxCols(3);
    g->SetMaxRows(static_cast<int>(rows.size()));
    g->SetColHidden(0, true);
    for (int col = 1; col <= 3; ++col) {
        g->SetColWidth(col, widths[std::size_t(col - 1)]);
        g->SetText(col, 0, headings[std::size_t(col - 1)]);
    }
    for (int row = 1; row <= g->MaxRows(); ++row) {
        const CalcCoefficientRow& r = rows[std::size_t(row - 1)];
        g->SetText(1, row, r.Caption);
        g->SetCellType(1, row, spread::CellType::StaticText);
        g->SetLock(1, row, true);
        g->SetCellType(kValueCol, row, spread::CellType::Edit);
        if (heating) {
            g->SetCellType(kThirdCol, row, spread::CellType::Edit);
        } else {
            g->SetText(kThirdCol, row, r.Unit);
            g->SetCellType(kThirdCol, row, spread::CellType::StaticText);
            g->SetLock(kThirdCol, row, true);
        }
    }
    g->SetCol(kValueCol);
    g->SetRow(-1);
    g->SetCol2(heating ? kThirdCol : kValueCol);
    g->SetRow2(-1);
    g->SetBlockMode(true);
    g->SetTypeHAlign(spread::HAlign::Right);
    g->SetBlockMode(false);
    // Typing into a cell enters a new value, as a number field does.
    g->SetEditModeReplace(true);
    g->SetAutoSize(true);
    return g;
}

void frmCalcWindow::ConnectGrid(vaSpread* g)
{
    connect(g, &vaSpread::KeyPress, this, [this, g](int* key) { GridKeyPress(g, key); });
    connect(g, &vaSpread::Change, this, [this, g](int col, int row) { GridChange(g, col, row); });
    connect(g, &vaSpread::LeaveCell, this,
            [this, g](int, int, int newCol, int, bool* cancel) { GridLeaveCell(g, newCol, cancel); });
    connect(g, &vaSpread::GotFocus, this, [this, g] { GridGotFocus(g); });
}

clsCalcKeisuu& frmCalcWindow::Store()
{
    if (!store_) store_ = std::make_unique<clsCalcKeisuu>();
    return *store_;
}

bool frmCalcWindow::IsValueColumn(const vaSpread* grid, int col) const
{
    const bool heating = grid == ssSecondGrid || config_.HeatingColumn;
    return col == kValueCol || (heating && col == kThirdCol);
}

int frmCalcWindow::CoefficientId(const vaSpread* grid, int col, int row) const
{
    if (!IsValueColumn(grid, col) || row < 1 || row > grid->MaxRows()) return 0;
    const int id = grid->GetRowItemData(row);
    return col == kThirdCol ? id + 1 : id;
}

int frmCalcWindow::LimitId(const vaSpread* grid, int col, int row) const
{
    // The second grid's heating column takes its cooling coefficient's limits.
    if (grid == ssSecondGrid && IsValueColumn(grid, col) && row >= 1 && row <= grid->MaxRows())
        return grid->GetRowItemData(row);
    return CoefficientId(grid, col, row);
}

void frmCalcWindow::FillCoefficientGrid()
{
    std::string words;
    FillGrid(ssCalcKeisuu, config_.Rows, words);
    if (ssSecondGrid) FillGrid(ssSecondGrid, config_.SecondGrid->Rows, words);
    // A stored value the project's file holds blank or past its limits is
    // shown brought to the nearer limit, never silently; the run or the
    // close stores what is shown.
    if (!words.empty()) MsgBox(words, vb::vbExclamation, config_.Caption);
}

void frmCalcWindow::FillGrid(vaSpread* g, const std::vector<CalcCoefficientRow>& rows, std::string& words)
{
    clsCalcKeisuu& store = Store();
    for (int row = 1; row <= g->MaxRows(); ++row) {
        g->SetRowItemData(row, rows[std::size_t(row - 1)].Id);
        for (int col : {kValueCol, kThirdCol}) {
            if (!IsValueColumn(g, col)) continue;
            const int id = CoefficientId(g, col, row), limit = LimitId(g, col, row);
            const std::string held = store.ClampText(limit, store.GetText(id));
            g->SetText(col, row, held);
            if (!store.IsUnusable(id)) continue;
            std::string caption = Trim(g->GetText(1, row));
            if (IsValueColumn(g, kThirdCol)) caption += " (" + Trim(g->GetText(col, 0)) + ")";
            const std::string stored = store.StoredText(id);
            if (!words.empty()) words += "\r\n\r\n";
            words += caption + " に保存されていた値" + (stored.empty() ? std::string("は空欄でした。") : "「" + stored + "」は使えません。") +
                     RangeLimitWord(caption, store.GetMinText(limit), store.GetMaxText(limit), held);
        }
    }
}

void frmCalcWindow::StoreCoefficientGrid()
{
    if (SaveCoefficientGrid())
        UpdateHeader([&](BukkenHeaderRecord& h) { h.StageFlag(config_.ResetFlag).SetText("0"); });
}

bool frmCalcWindow::SaveCoefficientGrid()
{
    if (failed_) return false;
    clsCalcKeisuu& store = Store();
    for (vaSpread* g : {ssCalcKeisuu, ssSecondGrid}) {
        if (!g) continue;
        if (g->EditMode()) g->SetEditMode(false);  // an edit in progress counts as entered
        for (int row = 1; row <= g->MaxRows(); ++row) {
            for (int col : {kValueCol, kThirdCol})
                if (IsValueColumn(g, col)) store.SetText(CoefficientId(g, col, row), g->GetText(col, row));
        }
    }
    return store.Save();
}

// ---- editing --------------------------------------------------------------------

void frmCalcWindow::GridKeyPress(vaSpread* g, int* keyAscii)
{
    const int id = LimitId(g, g->ActiveCol(), g->ActiveRow());
    if (id == 0 || !store_) return;
    TextEditState edit;
    if (g->EditMode()) edit = {g->EditText(), g->EditSelStart(), g->EditSelLength()};
    NumericKeyPress(edit, *keyAscii, store_->GetFormat(id), Val(store_->GetMaxText(id)), Val(store_->GetMinText(id)));
}

void frmCalcWindow::GridChange(vaSpread* g, int col, int row)
{
    const int id = LimitId(g, col, row);
    if (id == 0 || !store_) return;
    const std::string typed = g->GetText(col, row);
    // A number typed past the limits is refused whole: the cell keeps what it held, and says the range.
    if (!store_->WithinLimits(id, typed)) {
        const std::string kept = g->TextBeforeEdit();
        g->SetText(col, row, kept);
        std::string caption = Trim(g->GetText(1, row));
        if (IsValueColumn(g, kThirdCol)) caption += " (" + Trim(g->GetText(col, 0)) + ")";
        TellInputRefused(RangeRefusalWord(caption, store_->GetMinText(id), store_->GetMaxText(id), kept));
        return;
    }
    g->SetText(col, row, store_->ClampText(id, typed));
    CoefficientChanged(CoefficientId(g, col, row));
}

void frmCalcWindow::GridLeaveCell(vaSpread* g, int newCol, bool* cancel)
{
    // Leaving the grid is no move; a caption or unit cell is never entered.
    if (newCol < 0) return;
    if (!IsValueColumn(g, newCol)) *cancel = true;
}

void frmCalcWindow::GridGotFocus(vaSpread* g)
{
    if (!IsValueColumn(g, g->ActiveCol())) g->SetActiveCell(kValueCol, std::max(1, g->ActiveRow()));
}

// ---- the run --------------------------------------------------------------------

bool frmCalcWindow::cmdKeisanDo_Click()
{
    if (failed_ || dialog_) return false;
    // A commit a kill cut short is finished before anything of the run looks
    // at its inputs, the window's own checks included: half moved, a result
    // would look missing, and the refusal's step would never cure it.
    try {
        RecoverWorkFolder();
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbCritical, config_.Caption);
        return false;
    }
    // The window's own check of what it shows (a choice left open, a No to
    // its question): the run never began, and nothing is written.
    if (!CheckBeforeRun()) return false;
    CalcRunOptions options;
    options.Caption = config_.Caption;
    options.SaveFirst = config_.SaveFirst;
    options.Stage = config_.Stage.Flag;
    options.CanCalculate = config_.CanCalculate;
    options.MakeEngine = [this] { return config_.MakeEngine(config_.Stage); };
    stopped_ = false;
    running_ = true;
    const bool committed = RunCalculation(*this, options);
    running_ = false;
    // A run takes a moment: the status line says how it ended, and when.
    const std::string at = QTime::currentTime().toString(QStringLiteral("HH:mm")).toStdString();
    if (committed && RunIncomplete())
        Messages().SetStatusMessage(at + " " + config_.Caption + "は完了しましたが、" + IncompleteWords(),
                                    vb::vbExclamation, false);
    else if (committed)
        Messages().SetStatusMessage(at + " " + config_.Caption + "が完了しました。", 0, false);
    else if (stopped_)
        Messages().SetStatusMessage(at + " " + config_.Caption + "を中止しました。", vb::vbExclamation, false);
    else
        Messages().SetStatusMessage(at + " " + config_.Caption + "は完了していません。", vb::vbExclamation, false);
    AfterRun(committed);
    return committed;
}

void frmCalcWindow::StoreCoefficients() { StoreCoefficientGrid(); }

void frmCalcWindow::SetDoingMenuEnabled(bool enabled)
{
    if (MainWindowServices* main = MainServices()) main->SetDoingMenuEnabled(enabled);
}

CalcProgress& frmCalcWindow::LoadProgress(const std::string& caption)
{
    // Owned by the main window, so that it stays above it.
    dialog_ = std::make_unique<frmCalcDlg>(window() != this ? window() : nullptr);
    dialog_->setWindowTitle(Q(caption));
    dialog_->SetMessageTitle(kCalcPreparingTitle);
    dialog_->SetMessage("");
    dialog_->ShowWhenSlow(kProgressDelayMs);
    return *dialog_;
}

void frmCalcWindow::UnloadProgress()
{
    if (!dialog_) return;
    stopped_ = dialog_->StopRequested();
    dialog_->Unload();
    dialog_.reset();
}

void frmCalcWindow::SetCallerEnabled(bool enabled) { setEnabled(enabled); }

void frmCalcWindow::DoEvents() { QCoreApplication::processEvents(); }

bool frmCalcWindow::SaveBukkenFile()
{
    MainWindowServices* main = MainServices();
    return !main || main->SaveBukkenFile();
}

void frmCalcWindow::RefreshMenu()
{
    if (MainWindowServices* main = MainServices()) main->RefreshMenu();
}

// ---- loading and unloading --------------------------------------------------------

void frmCalcWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (failed_) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (placed_) return;
    placed_ = true;
    PlaceDialogWorkWindow(this, App().IniFile, config_.Section);
}

void frmCalcWindow::closeEvent(QCloseEvent* event)
{
    // A run in progress ends first; the window closes only between runs.
    if (dialog_) {
        event->ignore();
        return;
    }
    if (unloaded_) {
        event->accept();
        return;
    }
    try {
        StoreCoefficients();  // a window's own store where it has one
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbCritical, config_.Caption);
    }
    if (placed_) SaveFormPlacement(this, App().IniFile, config_.Section);
    store_.reset();
    unloaded_ = true;
    event->accept();
}
