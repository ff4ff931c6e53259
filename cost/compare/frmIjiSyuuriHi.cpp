#include "cost/compare/frmIjiSyuuriHi.h"

#include "platform/KeyRefusal.h"

#include "base/VrkError.h"
#include "core/modUtilitiesSettings.h"
#include "cost/compare/CostViewPanelsQt.h"
#include "cost/compare/TotalCostStep.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/GridFit.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkToolBar.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/vaSpread.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;
using Model = IjiSyuuriHiModel;

constexpr int kToolBarTwips = 495;
constexpr int kGridLeft = 4620, kGridTop = 840, kGridWidth = 3840;
constexpr int kHeaderTwips = 420, kRowTwips = 240;
constexpr int kTitleLeft = 660;
const QColor kLockColor(0xFF, 0xFF, 0xE1);  // &HE1FFFF
const char* const kCloseWithoutSaving = "保存せずに閉じますか?";

bool IsEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

frmIjiSyuuriHi::frmIjiSyuuriHi(QWidget* parent) : QWidget(parent), UpdateTotalCost(&::UpdateTotalCost)
{
    setObjectName(QStringLiteral("frmIjiSyuuriHi"));
    setWindowTitle(Q(Model::kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    const WorkToolBar bar = BuildWorkToolBar(this, kToolBarTwips);
    mnuFile = bar.mnuFile;
    mnuFileClose = bar.mnuFileClose;
    pnlToolBar_ = bar.panel;
    linToolBar_ = bar.line;
    cmdClose = bar.cmdClose;
    // The plans are the grid's columns: no plan list.
    bar.cmbPlan->hide();
    BuildGrid(bar.client);
    connect(cmdClose, &QPushButton::clicked, this, &frmIjiSyuuriHi::CloseWindow);
    connect(mnuFileClose, &QAction::triggered, this, &frmIjiSyuuriHi::CloseWindow);

    BusyCursor busy;
    std::string warning;
    try {
        warning = model_.Load();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, Model::kCaption);
    }
    if (!warning.empty()) {
        MsgBox(warning, vb::vbExclamation, Model::kCaption);
        return;
    }
    cmbHituyouJinin->blockSignals(true);
    cmbHituyouJinin->setCurrentIndex(model_.Mode());
    cmbHituyouJinin->blockSignals(false);
    ShowCells();
}

frmIjiSyuuriHi::~frmIjiSyuuriHi() = default;

void frmIjiSyuuriHi::BuildGrid(QWidget* client)
{
    vaSpread* g = ssPlan = new vaSpread(client);
    g->setObjectName(QStringLiteral("ssPlan"));
    g->setFont(VrkFont("ＭＳ ゴシック", 9));
    g->SetMaxCols(Model::Plans);
    g->SetMaxRows(Model::Rows);
    g->SetColHidden(0, true);
    g->SetRowHeight(0, kHeaderTwips);
    g->SetRowHeight(-1, kRowTwips);
    for (int c = 1; c <= Model::Plans; ++c) {
        g->SetColWidth(c, kGridWidth / Model::Plans - 20);
        g->SetText(c, 0, ResultPlanText(c));
    }
    g->SetCol(-1), g->SetCol2(-1), g->SetRow(-1), g->SetRow2(-1), g->SetBlockMode(true);
    g->SetTypeHAlign(spread::HAlign::Right);
    g->SetLock(true);
    g->SetBlockMode(false);
    g->SetLockBackColor(kLockColor);
    g->SetOperationMode(spread::OperationModeRead);
    g->SetAutoSize(true);
    g->SetVisibleRows(Model::Rows);
    // The staff-mode list sits in its row's title and shows its longest
    // entry whole: the grid stands right of it, however wide the font sets it.
    cmbHituyouJinin = new QComboBox(client);
    cmbHituyouJinin->setObjectName(QStringLiteral("cmbHituyouJinin"));
    for (const std::string& e : Model::ModeEntries()) cmbHituyouJinin->addItem(Q(e));
    cmbHituyouJinin->resize(Px(2200), g->rowHeight(0));
    gridfit::WidenToEntries(*cmbHituyouJinin);
    const int shift = std::max(0, Px(kTitleLeft) + Px(1740) + cmbHituyouJinin->width() - Px(kGridLeft));
    g->move(Px(kGridLeft) + shift, Py(kGridTop));
    connect(g, &vaSpread::GotFocus, this, [this] {
        const auto [col, row] = model_.FocusCell();
        ssPlan->SetActiveCell(col, row);
        ssPlan->SetOperationMode(spread::OperationModeNormal);
    });
    connect(g, &vaSpread::LostFocus, this, [this] { ssPlan->SetOperationMode(spread::OperationModeRead); });
    connect(g, &vaSpread::KeyDown, this, [](int* keyCode, int shift) { CancelShiftSpace(*keyCode, shift); });
    connect(g, &vaSpread::KeyPress, this, [this](int* key) {
        model_.KeyPress(ssPlan->ActiveRow(), ssPlan->ActiveCol(),
                        {ssPlan->EditText(), ssPlan->EditSelStart(), ssPlan->EditSelLength()}, *key);
    });
    g->SetCommitCheck([this](int col, int row, const std::string& text) { return model_.EntryRefusal(row, col, text); });
    connect(g, &vaSpread::EditModeChanged, this, [this](int col, int row, int mode, bool) {
        if (row != Model::kJinkenRow) return;
        if (mode == 1) {
            // Typing over the cell starts from nothing; otherwise from the plain number.
            if (!ssPlan->EditText().empty())
                ssPlan->SetText(col, row, model_.EditStartText(row, col, ssPlan->GetText(col, row)));
        } else {
            ssPlan->SetText(col, row, model_.EditEndText(row, col, ssPlan->GetText(col, row)));
        }
    });
    connect(g, &vaSpread::Change, this, [this](int col, int row) {
        model_.ChangeCell(row, col, ssPlan->GetText(col, row));
        ShowCells();
    });
    connect(g, &vaSpread::LeaveCell, this, [this](int col, int row, int newCol, int newRow, bool* cancel) {
        const Model::Leave leave = model_.LeaveCell(col, row, newCol, newRow);
        if (!leave.cancel) return;
        *cancel = true;
        if (newCol >= 0 && newRow >= 0) ssPlan->SetActiveCell(leave.col, leave.row);
    });

    auto focusGrid = [this] {
        if (ssPlan->isEnabled()) ssPlan->setFocus();
    };
    const int titleLeft = Px(kTitleLeft), titleWidth = GridColLeft(g, 1) - titleLeft;
    ClickLabel* head = HeadingPanel(client, "項目", QRect(Px(120), g->y(), GridColLeft(g, 1) - Px(120),
                                                          GridRowTop(g, 1) - g->y()));
    head->setObjectName(QStringLiteral("pnlTitle0"));
    head->Clicked = focusGrid;
    HeadingPanel(client, "維\n持\n修\n理\n費", GridRows(g, 1, 7, Px(120), titleLeft - Px(120)));
    HeadingPanel(client, "固\n定\n費", GridRows(g, 8, 14, Px(120), titleLeft - Px(120)));
    const char* titles[] = {"建築面積",     "機械室面積", "必要人員", "人件費単価", "管理人件費",
                            "維持修理費",   "  合  計",   "固定資産税率", "都市計画税率", "取得税＋登録税率",
                            "税金",         "保険料率",   "保険料",   "  合  計"};
    std::array<ClickLabel*, Model::Rows> rowTitles{};
    for (int r = 1; r <= Model::Rows; ++r) {
        ClickLabel* t = rowTitles[std::size_t(r - 1)] =
            HeadingPanel(client, std::string(" ") + titles[r - 1], GridRows(g, r, r, titleLeft, titleWidth),
                         Qt::AlignLeft | Qt::AlignVCenter);
        t->setObjectName(QStringLiteral("pnlTitle%1").arg(r));
        t->Clicked = focusGrid;
    }
    // Labels inside the titles: "prefix value suffix" from 1740 twips into the title.
    const int rowHeight = g->rowHeight(0);
    auto inner = [&](int row, const char* prefix, const char* suffix) {
        QWidget* t = rowTitles[std::size_t(row - 1)];
        auto* pre = new QLabel(Q(prefix), t);
        pre->setGeometry(Px(1740), 0, Px(600), rowHeight);
        auto* value = new QLabel(t);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setGeometry(Px(2340), 0, Px(900), rowHeight);
        auto* post = new QLabel(Q(suffix), t);
        post->setGeometry(Px(3300), 0, Px(400), rowHeight);
        return value;
    };
    lblKenchikuMenseki = inner(1, "ｓ＝", "㎡");
    lblKenchikuMenseki->setObjectName(QStringLiteral("lblKenchikuMenseki"));
    const struct {
        int row;
        const char* prefix;
        const char* name;
    } rates[] = {{8, "r2＝", "lblKoteiShisanZeiritu"},
                 {9, "r3＝", "lblToshiKeikakuZeiritu"},
                 {10, "r4＝", "lblSyutokuZeiritu"},
                 {12, "r5＝", "lblHokenryouritu"}};
    for (std::size_t i = 0; i < 4; ++i) {
        lblRates[i] = inner(rates[i].row, rates[i].prefix, "％");
        lblRates[i]->setObjectName(QString::fromLatin1(rates[i].name));
    }
    for (auto [row, text] : {std::pair{11, "ｌm×0.7×(r2＋r3＋r4)"}, std::pair{13, "ｌm×0.8×r5"}}) {
        auto* formula = new QLabel(Q(text), rowTitles[std::size_t(row - 1)]);
        formula->setGeometry(Px(1740), 0, Px(2200), rowHeight);
    }
    auto* tani = new QLabel(Q("単位 [円/年]"), client);
    tani->setObjectName(QStringLiteral("lblTani"));
    tani->setGeometry(TwipsRect(7380, 600, 1200, kRowTwips).translated(shift, 0));

    cmbHituyouJinin->setParent(rowTitles[Model::kJininRow - 1]);
    cmbHituyouJinin->setCurrentIndex(-1);
    cmbHituyouJinin->setGeometry(Px(1740), 0, cmbHituyouJinin->width(), rowHeight);
    cmbHituyouJinin->show();
    // The list first: making it sends events to its combo.
    listView_ = cmbHituyouJinin->view();
    listView_->installEventFilter(this);
    cmbHituyouJinin->installEventFilter(this);
    connect(cmbHituyouJinin, &QComboBox::activated, this, [this](int index) {
        model_.ChooseMode(index);
        ShowCells();
    });
}

void frmIjiSyuuriHi::ShowCells()
{
    vaSpread* g = ssPlan;
    g->SetReDraw(false);
    for (int r = 1; r <= Model::Rows; ++r)
        for (int c = 1; c <= Model::Plans; ++c) {
            if (!(g->EditMode() && c == g->ActiveCol() && r == g->ActiveRow())) g->SetText(c, r, model_.Text(r, c));
            g->SetLock(c, r, model_.Locked(r, c));
        }
    g->SetReDraw(true);
    g->setEnabled(model_.GridEnabled());
    lblKenchikuMenseki->setText(Q(model_.AreaLabel()));
    const auto rates = model_.RateLabels();
    for (std::size_t i = 0; i < 4; ++i) lblRates[i]->setText(Q(rates[i]));
}

bool frmIjiSyuuriHi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbHituyouJinin && IsEnter(event)) {
        cmbHituyouJinin->showPopup();
        listDropped_ = true;
        return true;
    }
    if (watched == listView_ && IsEnter(event)) {
        const int row = cmbHituyouJinin->view()->currentIndex().row();
        cmbHituyouJinin->hidePopup();
        listDropped_ = false;
        if (row >= 0) {
            cmbHituyouJinin->setCurrentIndex(row);
            model_.ChooseMode(row);
            ShowCells();
        }
        if (ssPlan->isEnabled()) ssPlan->setFocus();
        return true;
    }
    if (watched == cmbHituyouJinin && event->type() == QEvent::FocusOut) listDropped_ = false;
    return QWidget::eventFilter(watched, event);
}

void frmIjiSyuuriHi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A refused window closes at its first showing.
    StartWorkWindow(this, model_.Refused());
}

void frmIjiSyuuriHi::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMinimized()) return;
    pnlToolBar_->setGeometry(0, 0, width(), Py(kToolBarTwips));
    linToolBar_->setGeometry(0, pnlToolBar_->y() + pnlToolBar_->height(), width(), 2);
}

void frmIjiSyuuriHi::CloseWindow()
{
    CloseWorkWindow(this);
}

void frmIjiSyuuriHi::closeEvent(QCloseEvent* event)
{
    if (closed_ || model_.Refused()) {
        // A refused window stores nothing and recomputes nothing.
        closed_ = true;
        event->accept();
        return;
    }
    if (ssPlan->EditMode()) ssPlan->SetEditMode(false);
    try {
        BusyCursor busy;
        model_.Save();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, Model::kCaption);
        if (MsgBox(kCloseWithoutSaving, vb::vbYesNo | vb::vbQuestion, Model::kCaption) != vb::vbYes) {
            event->ignore();
            return;
        }
    }
    closed_ = true;
    {
        BusyCursor busy;
        if (UpdateTotalCost) UpdateTotalCost();
    }
    event->accept();
}
