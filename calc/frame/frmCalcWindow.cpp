#include "calc/frame/frmCalcWindow.h"

#include "calc/frame/frmCalcDlg.h"
#include "core/MainWindowServices.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "platform/qt/vaSpread.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/modWindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTime>
#include <QTimer>

using dialogunits::Px;
using dialogunits::Q;

namespace {

constexpr int kValueCol = 2;
constexpr int kThirdCol = 3;

}  // namespace

frmCalcWindow::frmCalcWindow(CalcWindowConfig config, QWidget* parent) : QWidget(parent), config_(std::move(config))
{
    BusyCursor busy;
    setObjectName(Q(config_.Name));
    setWindowTitle(Q(config_.Caption));
    // The design's outer size less the frame of a fixed dialog border.
    setFixedSize(Px(config_.WidthTwips) - 6, Px(config_.HeightTwips) - 28);

    const int rows = static_cast<int>(config_.Rows.size());
    ssCalcKeisuu = new vaSpread(this);
    ssCalcKeisuu->setObjectName(QStringLiteral("ssCalcKeisuu"));
    vaSpread* g = ssCalcKeisuu;
    g->SetMaxCols(3);
    g->SetMaxRows(rows);
    g->SetColHidden(0, true);
    for (int col = 1; col <= 3; ++col) {
        g->SetColWidth(col, config_.ColumnTwips[col - 1]);
        g->SetText(col, 0, config_.Headings[col - 1]);
    }
    for (int row = 1; row <= rows; ++row) {
        const CalcCoefficientRow& r = config_.Rows[row - 1];
        g->SetText(1, row, r.Caption);
        g->SetCellType(1, row, spread::CellType::StaticText);
        g->SetLock(1, row, true);
        g->SetCellType(kValueCol, row, spread::CellType::Edit);
        if (config_.HeatingColumn) {
            g->SetCellType(kThirdCol, row, spread::CellType::Edit);
        } else {
            g->SetText(kThirdCol, row, r.Unit);
            g->SetCellType(kThirdCol, row, spread::CellType::StaticText);
            g->SetLock(kThirdCol, row, true);
        }
    }
    g->SetCol(kValueCol);
    g->SetRow(-1);
    g->SetCol2(config_.HeatingColumn ? kThirdCol : kValueCol);
    g->SetRow2(-1);
    g->SetBlockMode(true);
    g->SetTypeHAlign(spread::HAlign::Right);
    g->SetBlockMode(false);
    // Typing into a cell enters a new value, as a number field does.
    g->SetEditModeReplace(true);
    g->SetAutoSize(true);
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

    connect(g, &vaSpread::KeyPress, this, &frmCalcWindow::GridKeyPress);
    connect(g, &vaSpread::Change, this, &frmCalcWindow::GridChange);
    connect(g, &vaSpread::LeaveCell, this, &frmCalcWindow::GridLeaveCell);
    connect(g, &vaSpread::GotFocus, this, &frmCalcWindow::GridGotFocus);

    try {
        FillCoefficientGrid();
    } catch (const std::exception& e) {
        // Nothing can be calculated or stored without the coefficients.
        MsgBox(e.what(), vb::vbCritical, config_.Caption);
        failed_ = true;
        store_.reset();
    }
    g->SetActiveCell(kValueCol, 1);
}

frmCalcWindow::~frmCalcWindow() = default;

clsCalcKeisuu& frmCalcWindow::Store()
{
    if (!store_) store_ = std::make_unique<clsCalcKeisuu>();
    return *store_;
}

bool frmCalcWindow::IsValueColumn(int col) const
{
    return col == kValueCol || (config_.HeatingColumn && col == kThirdCol);
}

int frmCalcWindow::CoefficientId(int col, int row) const
{
    if (!IsValueColumn(col) || row < 1 || row > ssCalcKeisuu->MaxRows()) return 0;
    const int id = ssCalcKeisuu->GetRowItemData(row);
    return col == kThirdCol ? id + 1 : id;
}

void frmCalcWindow::FillCoefficientGrid()
{
    clsCalcKeisuu& store = Store();
    vaSpread* g = ssCalcKeisuu;
    for (int row = 1; row <= g->MaxRows(); ++row) {
        g->SetRowItemData(row, config_.Rows[row - 1].Id);
        g->SetText(kValueCol, row, store.GetText(CoefficientId(kValueCol, row)));
        if (config_.HeatingColumn) g->SetText(kThirdCol, row, store.GetText(CoefficientId(kThirdCol, row)));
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
    vaSpread* g = ssCalcKeisuu;
    if (g->EditMode()) g->SetEditMode(false);  // an edit in progress counts as entered
    clsCalcKeisuu& store = Store();
    for (int row = 1; row <= g->MaxRows(); ++row) {
        for (int col : {kValueCol, kThirdCol})
            if (IsValueColumn(col)) store.SetText(CoefficientId(col, row), g->GetText(col, row));
    }
    return store.Save();
}

// ---- editing --------------------------------------------------------------------

void frmCalcWindow::GridKeyPress(int* keyAscii)
{
    vaSpread* g = ssCalcKeisuu;
    const int id = CoefficientId(g->ActiveCol(), g->ActiveRow());
    if (id == 0 || !store_) return;
    TextEditState edit;
    if (g->EditMode()) edit = {g->EditText(), g->EditSelStart(), g->EditSelLength()};
    NumericKeyPress(edit, *keyAscii, store_->GetFormat(id), Val(store_->GetMaxText(id)), Val(store_->GetMinText(id)));
}

void frmCalcWindow::GridChange(int col, int row)
{
    const int id = CoefficientId(col, row);
    if (id == 0 || !store_) return;
    ssCalcKeisuu->SetText(col, row, store_->ClampText(id, ssCalcKeisuu->GetText(col, row)));
}

void frmCalcWindow::GridLeaveCell(int, int, int newCol, int, bool* cancel)
{
    // Leaving the grid is no move; a caption or unit cell is never entered.
    if (newCol < 0) return;
    if (!IsValueColumn(newCol)) *cancel = true;
}

void frmCalcWindow::GridGotFocus()
{
    vaSpread* g = ssCalcKeisuu;
    if (!IsValueColumn(g->ActiveCol())) g->SetActiveCell(kValueCol, std::max(1, g->ActiveRow()));
}

// ---- the run --------------------------------------------------------------------

bool frmCalcWindow::cmdKeisanDo_Click()
{
    if (failed_ || dialog_) return false;
    CalcRunOptions options;
    options.Caption = config_.Caption;
    options.SaveFirst = config_.SaveFirst;
    options.CanCalculate = config_.CanCalculate;
    options.MakeEngine = [this] { return config_.MakeEngine(config_.Stage); };
    stopped_ = false;
    const bool committed = RunCalculation(*this, options);
    // A run takes a moment: the status line says how it ended, and when.
    const std::string at = QTime::currentTime().toString(QStringLiteral("HH:mm")).toStdString();
    if (committed)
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
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (frame) {
        // A fixed dialog border: no minimise or maximise box.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        frame->show();
    }
    CenterForm(this, area ? static_cast<QWidget*>(area) : nullptr);
    LoadFormPlacement(this, App().IniFile, config_.Section, true);
    if (area) FitFormInParent(this, area);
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
