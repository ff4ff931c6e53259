#include "design/rooms/frmHaikanKeitou.h"

#include "base/VrkError.h"
#include "core/modVrkBukkenUtilities.h"
#include "platform/KeyCodes.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/vaSpread.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

constexpr const char* kCaption = "配管系統";
constexpr int kToolBarTwips = 495;
constexpr int kRowPx = 18;  // one grid row with its line, as designed; a taller font makes it grow
constexpr int kGridTopTwips = 1620;

QLabel* Panel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

void PaintHaikanPicture(QImage& pixmap, const std::vector<HaikanDrawOp>& ops, const QColor& background,
                        const QColor& buttonFace)
{
    pixmap.fill(background);
    QPainter p(&pixmap);
    auto color = [&](HaikanColor c) {
        switch (c) {
        case HaikanColor::Purple: return QColor(192, 0, 192);
        case HaikanColor::Magenta: return QColor(255, 0, 255);
        case HaikanColor::ButtonFace: return buttonFace;
        case HaikanColor::Background: return background;
        case HaikanColor::Black: break;
        }
        return QColor(Qt::black);
    };
    for (const HaikanDrawOp& o : ops) {
        const QColor c = color(o.Color);
        switch (o.kind) {
        case HaikanDrawOp::Fill:
            p.fillRect(QRectF(QPointF(o.X1, o.Y1), QPointF(o.X2, o.Y2)), c);
            break;
        case HaikanDrawOp::Outline:
            p.setPen(QPen(c, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(QPointF(o.X1, o.Y1), QPointF(o.X2 - 1, o.Y2 - 1)));
            break;
        case HaikanDrawOp::Line:
            p.setPen(QPen(c, o.Width, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(o.X1, o.Y1), QPointF(o.X2, o.Y2));
            break;
        }
    }
}

void HaikanPictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Pixmap);
}

frmHaikanKeitou::frmHaikanKeitou(QWidget* parent) : QWidget(parent)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmHaikanKeitou"));
    setWindowTitle(Q(kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    BuildWindow();
    resize(Px(11880), Py(8265));
    try {
        if (!model_.Load()) {
            closeOnActivate_ = true;
            unloaded_ = true;
            MsgBox("熱源システム選定でプランが設定されていません。\r\nプランを設定してから処理を行って下さい。",
                   vb::vbOKOnly + vb::vbExclamation, kCaption);
            return;
        }
    } catch (const VrkError& e) {
        closeOnActivate_ = true;
        unloaded_ = true;
        MsgBox(e.what(), vb::vbCritical, kCaption);
        return;
    }
    if (!model_.UnitNameError.empty()) MsgBox(model_.UnitNameError, vb::vbExclamation, kCaption);
    for (int f = 1; f <= model_.FloorCount(); ++f) {
        const FloorGroup& g = model_.Floors[static_cast<size_t>(f - 1)];
        QLabel* l = Panel(Q(GetFloorRangeText(g.FloorFrom, g.FloorTo)), client_);
        l->setObjectName(QStringLiteral("pnlFloor%1").arg(f));
        l->installEventFilter(this);
        pnlFloor.push_back(l);
    }
    const char* digits[] = {"１", "２", "３"};
    for (int p : model_.Plans) cmbPlan->addItem(Q("プラン") + Q(digits[p - 1]), p);
    cmbPlan->setCurrentIndex(0);
    ChoosePlan(0);
    optNetugen[0]->setChecked(true);
    ChooseNetugen(0);
}

void frmHaikanKeitou::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    layout->addWidget(client_);

    mnuFile = new QMenu(Q("ﾌｧｲﾙ(&F)"), this);
    mnuFileClose = mnuFile->addAction(Q("閉じる(&C)"));
    mnuEdit = new QMenu(Q("編集(&E)"), this);
    mnuEditBunkiNetu = mnuEdit->addAction(Q("熱源に接続(&N)"));
    mnuEditBunkiPS = mnuEdit->addAction(Q("ＰＳで分岐(&S)"));
    SetChildMenus(this, {mnuFile, mnuEdit});

    pnlToolBar_ = new QFrame(client_);
    pnlToolBar_->setObjectName(QStringLiteral("pnlToolBar"));
    pnlToolBar_->setGeometry(0, 0, Px(12000), Py(kToolBarTwips));
    auto button = [&](const char* name, const char* text, int x, int w) {
        auto* b = new QPushButton(Q(text), pnlToolBar_);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(TwipsRect(x, 60, w, 375));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    cmdClose = button("cmdClose", "閉じる", 120, 735);
    cmdBunkiNetu = button("cmdBunkiNetu", "熱源に接続", 960, 1155);
    cmdBunkiPS = button("cmdBunkiPS", "ＰＳで分岐", 2220, 1155);
    cmbPlan = new QComboBox(pnlToolBar_);
    cmbPlan->setObjectName(QStringLiteral("cmbPlan"));
    cmbPlan->setGeometry(Px(9720), Py(120), Px(1095), Py(300));
    for (int i = 0; i < 2; ++i) {
        cmdArrow[static_cast<size_t>(i)] = new QToolButton(pnlToolBar_);
        QToolButton* a = cmdArrow[static_cast<size_t>(i)];
        a->setObjectName(QStringLiteral("cmdArrow%1").arg(i));
        a->setGeometry(TwipsRect(i == 0 ? 10860 : 11175, 120, 300, 300));
        a->setIcon(PlanArrowIcon(i == 1));
        a->setIconSize(QSize(7, 11));
        a->setFocusPolicy(Qt::NoFocus);
        connect(a, &QToolButton::clicked, this, [this, i] {
            const int next = cmbPlan->currentIndex() + (i == 0 ? -1 : 1);
            if (next >= 0 && next < cmbPlan->count()) {
                cmbPlan->setCurrentIndex(next);
                ChoosePlan(next);
            }
            ssKeitou->setFocus();
        });
    }
    linToolBar_ = new QFrame(client_);
    linToolBar_->setFrameShape(QFrame::HLine);
    linToolBar_->setFrameShadow(QFrame::Sunken);

    auto* frame = new QFrame(client_);
    frame->setObjectName(QStringLiteral("framNetugenSyurui"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(TwipsRect(120, 600, 1995, 495));
    const char* names[] = {"メイン", "サブ"};
    for (int i = 0; i < 2; ++i) {
        QRadioButton*& o = optNetugen[static_cast<size_t>(i)];
        o = new QRadioButton(Q(names[i]), frame);
        o->setObjectName(QStringLiteral("optNetugen%1").arg(i));
        o->setGeometry(TwipsRect(i == 0 ? 180 : 1140, 100, 855, 255));
        connect(o, &QRadioButton::clicked, this, [this, i] {
            ChooseNetugen(i);
            ssKeitou->setFocus();
        });
    }

    const char* titles[] = {"フロア", "熱源", "ＰＳ", "No", "系統名", "熱源", "空調機"};
    const int x[] = {120, 900, 2400, 4500, 5040, 6900, 7440}, w[] = {795, 1515, 2115, 555, 1875, 555, 975};
    for (size_t i = 0; i < 7; ++i) {
        pnlTitle[i] = Panel(Q(titles[i]), client_);
        pnlTitle[i]->setObjectName(QStringLiteral("pnlTitle%1").arg(i));
        pnlTitle[i]->setGeometry(TwipsRect(x[i], 1260, w[i], 375));
        pnlTitle[i]->installEventFilter(this);
    }
    // The heat-source column and its box follow the width of the title over it.
    const float title = static_cast<float>(pnlTitle[1]->width());
    geo_.NetugenAreaLeft = 0;
    geo_.NetugenAreaRight = title - 2;
    geo_.NetugenBoxLeft = static_cast<float>(pnlTitle[1]->width() / 4);
    geo_.NetugenBoxRight = geo_.NetugenBoxLeft * 3 - 1;

    picKeitou = new HaikanPictureBox(client_);
    picKeitou->setObjectName(QStringLiteral("picKeitou"));
    picKeitou->setGeometry(Px(900), Py(kGridTopTwips), Px(3615), 1);
    geo_.PictureWidth = static_cast<float>(picKeitou->width());

    ssKeitou = new vaSpread(client_);
    vaSpread* g = ssKeitou;
    g->setObjectName(QStringLiteral("ssKeitou"));
    g->SetMaxCols(4);
    g->SetMaxRows(1);
    g->SetColWidth(0, 0);
    g->SetColHidden(0, true);
    const int cols[] = {555, 1875, 555, 975};
    for (int c = 1; c <= 4; ++c) g->SetColWidth(c, cols[c - 1] - 15);
    g->SetRowHeight(0, 0);  // the titles stand in panels above
    g->SetRowHeight(-1, kRowPx * 15);
    g->SetLockBackColor(QColor(255, 255, 225));
    g->SetSelectBlockOptions(0);
    g->SetOperationMode(spread::OperationModeRead);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->move(Px(4500), Py(kGridTopTwips));
    g->SetAutoSize(true);
    // The picture's rows follow the grid's rows as they turned out.
    geo_.RowPitch = g->verticalHeader()->defaultSectionSize();

    connect(mnuFileClose, &QAction::triggered, this, &frmHaikanKeitou::CloseWindow);
    connect(cmdClose, &QPushButton::clicked, this, &frmHaikanKeitou::CloseWindow);
    auto netu = [this] {
        const int row = ssKeitou->ActiveRow();
        Command(model_.BunkiNetu(row), row);
    };
    auto ps = [this] {
        const int row = ssKeitou->ActiveRow();
        Command(model_.BunkiPS(row), row);
    };
    connect(mnuEditBunkiNetu, &QAction::triggered, this, netu);
    connect(cmdBunkiNetu, &QPushButton::clicked, this, netu);
    connect(mnuEditBunkiPS, &QAction::triggered, this, ps);
    connect(cmdBunkiPS, &QPushButton::clicked, this, ps);
    connect(cmbPlan, &QComboBox::activated, this, [this](int index) { ChoosePlan(index); });
    cmbPlan->installEventFilter(this);
    cmbPlan->view()->installEventFilter(this);
    for (QRadioButton* o : optNetugen) o->installEventFilter(this);
    connect(g, &vaSpread::GotFocus, this, [this] { RefreshCommands(ssKeitou->ActiveRow()); });
    connect(g, &vaSpread::LostFocus, this, [this] { RefreshCommands(ssKeitou->ActiveRow()); });
    connect(g, &vaSpread::LeaveCell, this, [this](int, int, int, int newRow, bool* cancel) {
        if (newRow < 1) {
            *cancel = true;
            return;
        }
        RefreshCommands(newRow);
    });
    connect(g, &vaSpread::DblClick, this, [this](int col, int row) {
        if (row < 1) return;
        ssKeitou->SetActiveCell(std::max(col, 1), row);
        if ((col == 1 || col == 2) && !ssKeitou->EditMode() && model_.BunkiMode == 1) Command(model_.BunkiPS(row), row);
    });
    connect(g, &vaSpread::EditModeChanged, this, [this](int, int, int mode, bool) {
        if (mode) ssKeitou->SetEditMode(false);
    });
    connect(g, &vaSpread::KeyDown, this, [this](int* key, int shift) {
        if (*key == vbKeySpace && shift != 0) {
            *key = 0;
        } else if (*key == vbKeyEscape && model_.BunkiMode != 0) {
            CancelBunki();
        }
    });
    connect(g, &vaSpread::MouseUp, this, [this](int button, int, QPoint globalPos) {
        if (button != 2) return;
        if (model_.BunkiMode != 0) {
            CancelBunki();
            return;
        }
        mnuEdit->popup(globalPos);
    });
    connect(g, &vaSpread::TopLeftChange, this, [this](int, int) {
        if (!pictureResizing_) RedrawPicture();
    });
}

void frmHaikanKeitou::ChoosePlan(int index)
{
    if (index < 0 || index >= cmbPlan->count()) return;
    model_.CurrentPlan = cmbPlan->itemData(index).toInt();
    RefreshArrows();
    if (shownNetugen_ != -1 && (shownNetugen_ != model_.CurrentNetugen || model_.CurrentPlan != shownPlan_)) BuildKeitouGrid();
    shownPlan_ = model_.CurrentPlan;
}

void frmHaikanKeitou::ChooseNetugen(int s)
{
    model_.CurrentNetugen = s;
    if (shownNetugen_ != -1 && (shownNetugen_ != s || model_.CurrentPlan != shownPlan_)) BuildKeitouGrid();
    shownNetugen_ = s;
}

void frmHaikanKeitou::RefreshArrows()
{
    const int i = cmbPlan->currentIndex();
    cmdArrow[0]->setEnabled(i > 0);
    cmdArrow[1]->setEnabled(i != cmbPlan->count() - 1);
}

void frmHaikanKeitou::BuildKeitouGrid()
{
    BusyCursor busy;
    try {
        model_.BuildGrid();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        return;
    }
    // A rebuilt grid ends a waiting branch: its row colours and the prompt go too.
    highlighted_ = 0;
    Messages().SetStatusMessage("", 0, false);
    vaSpread* g = ssKeitou;
    g->SetReDraw(false);
    g->SetMaxRows(std::max(1, model_.RowCount()));
    g->ClearText(1, 1, 4, g->MaxRows());
    g->SetRowHeight(-1, kRowPx * 15);
    for (int r = 1; r <= model_.RowCount(); ++r) {
        const HaikanRow& row = model_.Row(r);
        g->SetText(0, r, std::to_string(row.Floor));
        g->SetText(1, r, row.No);
        g->SetText(2, r, row.Name);
        g->SetText(3, r, row.Netugen);
        g->SetText(4, r, row.Kiki);
        g->SetCol(-1);  // the whole row
        g->SetRow(r);
        g->SetBackColor(QColor());
        g->SetForeColor(QColor());
        g->SetLock(row.Locked);
        const bool first = model_.FloorTopRow(model_.CurrentPlan, row.Floor) == r;
        g->SetCellBorder(spread::BorderTop, first ? spread::BorderStyle::Solid : spread::BorderStyle::None);
        if (first) {
            g->SetCol(2);
            g->SetCellBorder(spread::BorderLeft, spread::BorderStyle::Solid);
        }
    }
    g->SetActiveCell(1, 1);
    g->SetTopRow(1);
    g->SetReDraw(true);
    SetLinePictureSize(-1);
    RefreshCommands(1);
}

void frmHaikanKeitou::SetLinePictureSize(int preVisibleRows)
{
    vaSpread* g = ssKeitou;
    const int available = client_->height() - Py(kGridTopTwips) - Py(120) - 1;
    const int n = std::max(1, available / geo_.RowPitch);
    if (n == preVisibleRows) return;
    pictureResizing_ = true;
    const int rows = std::max(1, model_.RowCount());
    g->SetVisibleRows(n);
    if (rows < n + g->TopRow() - 1) g->SetTopRow(std::max(1, rows - n + 1));
    picKeitou->resize(picKeitou->width(), 1 + geo_.RowPitch * std::min(n, rows));
    pictureResizing_ = false;
    RedrawPicture();
}

void frmHaikanKeitou::RedrawPicture(bool afterCommand)
{
    if (model_.RowCount() == 0) return;
    const int shown = std::min(ssKeitou->VisibleRows(), model_.RowCount());
    picture_ = ComposeHaikanPicture(model_, geo_, ssKeitou->TopRow(), shown, afterCommand);
    if (!afterCommand) {
        const int top = ssKeitou->y();
        for (size_t i = 0; i < pnlFloor.size() && i < picture_.Labels.size(); ++i) {
            const HaikanFloorLabel& l = picture_.Labels[i];
            pnlFloor[i]->setVisible(l.Shown);
            pnlFloor[i]->setEnabled(l.Shown);
            if (l.Shown) pnlFloor[i]->setGeometry(Px(120), top + l.Top, Px(795), l.Height);
        }
    }
    picKeitou->Pixmap = QImage(picKeitou->width(), picKeitou->height(), QImage::Format_RGB32);
    PaintHaikanPicture(picKeitou->Pixmap, picture_.Ops, palette().color(QPalette::Base),
                       palette().color(QPalette::Button));
    picKeitou->update();
}

void frmHaikanKeitou::RefreshCommands(int row)
{
    if (row >= 1 && row <= ssKeitou->MaxRows()) ssKeitou->SetActiveCell(1, row);
    const bool netu = model_.CanBunkiNetu(row), ps = model_.CanBunkiPS(row);
    mnuEditBunkiNetu->setEnabled(netu);
    mnuEditBunkiPS->setEnabled(ps);
    cmdBunkiNetu->setEnabled(netu);
    cmdBunkiPS->setEnabled(ps);
    if (model_.BunkiMode == 1) Messages().SetStatusMessage(kPrompt, 64, true);
}

void frmHaikanKeitou::ShowHighlight()
{
    const int want = model_.BunkiMode == 1 && model_.BunkiHighlight ? model_.BunkiRow : 0;
    if (want == highlighted_) return;
    auto paint = [&](int row, bool on) {
        if (row < 1 || row > ssKeitou->MaxRows()) return;
        ssKeitou->SetCol(-1);
        ssKeitou->SetRow(row);
        ssKeitou->SetBackColor(on ? palette().color(QPalette::Highlight) : QColor());
        ssKeitou->SetForeColor(on ? palette().color(QPalette::HighlightedText) : QColor());
    };
    paint(highlighted_, false);
    paint(want, true);
    highlighted_ = want;
}

void frmHaikanKeitou::Command(const HaikanKeitouModel::Outcome& outcome, int row)
{
    if (outcome.Beep) {
        QApplication::beep();
        return;
    }
    ShowHighlight();
    if (outcome.Redraw) {
        RedrawPicture(true);
        if (model_.BunkiMode == 0) Messages().SetStatusMessage("", 0, false);
    }
    RefreshCommands(row);
}

void frmHaikanKeitou::CancelBunki()
{
    model_.CancelBunki();
    ShowHighlight();
    RefreshCommands(ssKeitou->ActiveRow());
    Messages().SetStatusMessage("", 0, false);
}

void frmHaikanKeitou::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!StartWorkWindow(this, closeOnActivate_) || closeOnActivate_) return;
    if (firstActivate_) {
        firstActivate_ = false;
        BuildKeitouGrid();
    }
}

void frmHaikanKeitou::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMinimized() || closeOnActivate_) return;
    const int w = client_->width();
    pnlToolBar_->setGeometry(0, 0, w, Py(kToolBarTwips));
    linToolBar_->setGeometry(0, pnlToolBar_->y() + pnlToolBar_->height(), w, 2);
    if (!firstActivate_) SetLinePictureSize(ssKeitou->VisibleRows());
}

bool frmHaikanKeitou::eventFilter(QObject* watched, QEvent* event)
{
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (watched == cmbPlan) {
        if (!enter) return QWidget::eventFilter(watched, event);
        cmbPlan->showPopup();
        return true;
    }
    if (watched == cmbPlan->view()) {
        if (!enter) return QWidget::eventFilter(watched, event);
        // Enter in the open list chooses the plan and goes on to the heat source.
        const int index = cmbPlan->view()->currentIndex().row();
        cmbPlan->hidePopup();
        if (index >= 0 && index != cmbPlan->currentIndex()) {
            cmbPlan->setCurrentIndex(index);
            ChoosePlan(index);
        }
        optNetugen[static_cast<size_t>(model_.CurrentNetugen)]->setFocus();
        return true;
    }
    if (watched == optNetugen[0] || watched == optNetugen[1]) {
        if (enter) {
            ssKeitou->setFocus();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // Titles and floor labels hand a click to the grid.
    if (event->type() == QEvent::MouseButtonPress && ssKeitou) ssKeitou->setFocus(Qt::MouseFocusReason);
    return QWidget::eventFilter(watched, event);
}

void frmHaikanKeitou::CloseWindow()
{
    CloseWorkWindow(this);
}

void frmHaikanKeitou::closeEvent(QCloseEvent* event)
{
    if (!unloaded_) {
        unloaded_ = true;
        Messages().SetStatusMessage("", 0, false);
        try {
            // What the grid set by itself is written only when the user says so.
            const std::vector<std::string> mends = model_.Mends();
            bool save = true;
            if (!mends.empty()) {
                std::string text = "次の空調系統は配管系統が設定されていないか、この熱源では使えないため、次のように設定し直しました。";
                for (const std::string& m : mends) text += "\r\n    " + m;
                text += "\r\n\r\n保存すると「イニシャルコスト計算」からやり直しになります。保存しますか?";
                if (model_.Commanded()) text += "\r\n(「いいえ」では、この画面で変えた接続も保存しません。)";
                save = MsgBox(text, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, kCaption) == vb::vbYes;
            }
            BusyCursor busy;
            if (save) model_.Save();
        } catch (const VrkError& e) {
            MsgBox(e.what(), vb::vbCritical, kCaption);
        }
    }
    event->accept();
}
