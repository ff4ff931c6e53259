/*
 * Shows one floor's plan for editing and links Qt's events to the editor model, which holds the
 * view, the floors and the active tool. Pointer and key events become plan coordinates and an
 * action number for the model's EditObject; the model gets this window at construction and has it
 * redraw, move the text box or enable commands. The constructor builds the widgets and loads the
 * floor list and options, but the first plan is read in FirstActivate, queued after the first
 * show. Until then firstActivate_ holds back resizing, pointer input and saving. While syncing_ is
 * set, changes the code makes to widgets are not taken for user input.
 */
#include "design/plans/frmKakukaiHeimenzu.h"

#include "base/VrkError.h"
#include "design/plans/HeimenzuCopy.h"
#include "design/plans/frmHeimenzuCopy.h"
#include "design/plans/frmSetHeimenzuOption.h"
#include "design/plans/frmToolSakuzu.h"
#include "platform/KeyCodes.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyle>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace {

// The editors for the room-use and system tables, given from outside as callbacks. They stay empty
// until SetPlanTableEditors is called, and the menu commands test for that.
struct PlanTableEditors {
    PlanTableEditor ShituYouto, Keitou;
};

// One set shared by all windows of this kind, created at first use.
PlanTableEditors& TableEditors()
{
    static PlanTableEditors editors;
    return editors;
}

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

constexpr const char* kCaption = PlanEditorModel::kCaption;
constexpr int kToolBarHeight = 495;  // twips
// The text box takes at most this many Shift-JIS bytes, as a text record holds.
constexpr int kTextBytes = 40;

// The canvas: the persistent picture and the overlay over it, nothing drawn here.
class PlanDrawArea : public QWidget {
public:
    // Keeps a reference to the window's canvas, not a copy, so each paint shows its present
    // picture.
    PlanDrawArea(const PlanCanvasQt& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas)
    {
        // Qt does not clear the background first, which avoids flicker but leaves the whole area
        // to the canvas to paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Moves are needed without a button held too, for the position display and the active
        // tool.
        setMouseTracking(true);
        // A click gives the area the focus, so that Escape reaches the event filter.
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        canvas_.Paint(p);
    }

private:
    const PlanCanvasQt& canvas_;
};

// The one button that caused a press or release: 1 left, 2 right, 4 middle, 0 for others.
int16_t ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The same values added up for all buttons held, so left and right together give 3.
int16_t ButtonsOf(Qt::MouseButtons b)
{
    return static_cast<int16_t>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                                (b & Qt::MiddleButton ? 4 : 0));
}

}  // namespace

void SetPlanTableEditors(PlanTableEditor shituYouto, PlanTableEditor keitou)
{
    // Replaces both editors at once. Open windows use the new ones from the next command on, as
    // they look them up at each click.
    TableEditors() = {std::move(shituYouto), std::move(keitou)};
}

// ---- Loading --------------------------------------------------------------------

frmKakukaiHeimenzu::frmKakukaiHeimenzu(QWidget* parent) : QWidget(parent), model_(plan_, canvas_, this)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmKakukaiHeimenzu"));
    setWindowTitle(Q(kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    // The model and DrawObject share this one reference plan.
    model_.Reference = &reference_;
    // BuildMenus connects the toolbar buttons and ApplyOption colours the text box, so the widgets
    // have to exist first.
    BuildWindow();
    BuildMenus();
    resize(Px(11880), Py(8265));
    // After a failure the message is shown and the window still opens with what has been read so
    // far.
    try {
        model_.Load();
        LoadHeimenzuOption(option_);
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
    }
    // The direction setting comes from the model and replaces the one in the options.
    option_.HouiID = model_.HouiID;
    ApplyOption();
    // Adding the first item makes it current and sends currentIndexChanged, which FloorChosen must
    // not take for a choice.
    syncing_ = true;
    for (const PlanFloorEntry& f : model_.Floors) cmbFloor->addItem(Q(f.Label), int(f.FloorID));
    cmbFloor->setCurrentIndex(model_.SelectedFloor);
    syncing_ = false;
}

frmKakukaiHeimenzu::~frmKakukaiHeimenzu()
{
    // The palette belongs to the main window but calls this window.
    delete tool_.data();
}

// Null until FirstActivate has made the palette.
frmToolSakuzu* frmKakukaiHeimenzu::Tool() const
{
    return tool_.data();
}

void frmKakukaiHeimenzu::BuildWindow()
{
    pnlToolBar = new QWidget(this);
    pnlToolBar->setObjectName(QStringLiteral("pnlToolBar"));
    // Caption, object name and left edge in twips for each button, so one loop builds them all.
    const struct {
        QPushButton** Button;
        const char* Name;
        const char* Caption;
        int Left;
    } buttons[] = {{&cmdClose, "cmdClose", "閉じる", 120},
                   {&cmdOption, "cmdOption", "ｵﾌﾟｼｮﾝ", 900},
                   {&cmdCopy, "cmdCopy", "複写", 1680},
                   {&cmdShituYouto, "cmdShituYouto", "室用途", 2460},
                   {&cmdKeitou, "cmdKeitou", "系統", 3240}};
    // The toolbar controls take no focus, so a click on them does not draw the keyboard away from
    // the plan or the text box.
    for (const auto& b : buttons) {
        *b.Button = new QPushButton(Q(b.Caption), pnlToolBar);
        (*b.Button)->setObjectName(QString::fromLatin1(b.Name));
        (*b.Button)->setGeometry(TwipsRect(b.Left, 60, 735, 375));
        (*b.Button)->setFocusPolicy(Qt::NoFocus);
    }
    cmbFloor = new QComboBox(pnlToolBar);
    cmbFloor->setObjectName(QStringLiteral("cmbFloor"));
    cmbFloor->setGeometry(TwipsRect(4200, 75, 1275, 345));
    cmbFloor->setFocusPolicy(Qt::NoFocus);
    updnFloor = new QWidget(pnlToolBar);
    updnFloor->setObjectName(QStringLiteral("updnFloor"));
    updnFloor->setGeometry(TwipsRect(5490, 60, 255, 375));
    updnFloorUp = new QToolButton(updnFloor);
    updnFloorUp->setObjectName(QStringLiteral("updnFloorUp"));
    updnFloorUp->setArrowType(Qt::UpArrow);
    updnFloorDown = new QToolButton(updnFloor);
    updnFloorDown->setObjectName(QStringLiteral("updnFloorDown"));
    updnFloorDown->setArrowType(Qt::DownArrow);
    // An odd pixel goes to the lower button: a height of 25 gives 12 and 13.
    const int half = updnFloor->height() / 2;
    updnFloorUp->setGeometry(0, 0, updnFloor->width(), half);
    updnFloorDown->setGeometry(0, half, updnFloor->width(), updnFloor->height() - half);
    for (QToolButton* b : {updnFloorUp, updnFloorDown}) b->setFocusPolicy(Qt::NoFocus);

    auto panel = [this](const char* name, int left, int width) {
        auto* p = new QLabel(pnlToolBar);
        p->setObjectName(QString::fromLatin1(name));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setAlignment(Qt::AlignCenter);
        p->setGeometry(TwipsRect(left, 75, width, 345));
        return p;
    };
    pnlDrawPoint = panel("pnlDrawPoint", 5940, 1500);
    pnlStatus = panel("pnlStatus", 7560, 2400);
    pnlStatus->hide();

    picDraw = new PlanDrawArea(canvas_, this);
    picDraw->setObjectName(QStringLiteral("picDraw"));
    // Pointer, wheel and Escape events of the canvas are handled in eventFilter.
    picDraw->installEventFilter(this);
    sclhDraw = new QScrollBar(Qt::Horizontal, this);
    sclhDraw->setObjectName(QStringLiteral("sclhDraw"));
    sclvDraw = new QScrollBar(Qt::Vertical, this);
    sclvDraw->setObjectName(QStringLiteral("sclvDraw"));
    sclhDraw->hide();
    sclvDraw->hide();
    for (QScrollBar* bar : {sclhDraw, sclvDraw}) {
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
    }

    // A child of the canvas, so the pixel positions from PixelOf can be used as they are.
    txtDrawText = new QLineEdit(picDraw);
    txtDrawText->setObjectName(QStringLiteral("txtDrawText"));
    txtDrawText->setFrame(false);
    txtDrawText->hide();
    SetMaxByteLength(txtDrawText, kTextBytes);
    TextBoxEvents keys;
    // Setting the key code to 0 uses the key up. Escape and Enter are decided by the model, which
    // then updates the box through TextBoxChanged.
    keys.KeyDown = [this](int& keyCode, int) {
        if (keyCode == vbKeyEscape) {
            keyCode = 0;
            model_.TextBoxEscape();
        } else if (keyCode == vbKeyReturn) {
            keyCode = 0;
            try {
                model_.TextBoxEnter();
            } catch (const VrkError& e) {
                MsgBox(e.what(), vb::vbCritical, kCaption);
            }
        }
    };
    // The characters of the same two keys are swallowed as well, so they have no effect as text
    // input.
    keys.KeyPress = [](int& keyAscii) {
        if (keyAscii == vbKeyEscape || keyAscii == vbKeyReturn) keyAscii = 0;
    };
    InstallTextBoxEvents(txtDrawText, keys);
    // Typed text goes straight to the model. Text the model itself has put in is held back by
    // syncing_.
    connect(txtDrawText, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!syncing_) model_.TextBox.Text = text.toStdString();
    });

    connect(cmdClose, &QPushButton::clicked, this, &frmKakukaiHeimenzu::CloseWindow);
    connect(cmbFloor, &QComboBox::currentIndexChanged, this, &frmKakukaiHeimenzu::FloorChosen);
    connect(updnFloorUp, &QToolButton::clicked, this, [this] { model_.StepFloor(false); });
    connect(updnFloorDown, &QToolButton::clicked, this, [this] { model_.StepFloor(true); });
}

void frmKakukaiHeimenzu::BuildMenus()
{
    // Creates a menu item and registers it with the window too.
    auto item = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(Q(text));
        a->setObjectName(QString::fromLatin1(name));
        // Their shortcuts work in the window itself too, not only from the menu bar.
        addAction(a);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        return a;
    };
    mnuFile = new QMenu(Q("ﾌｧｲﾙ(&F)"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileClose = item(mnuFile, "mnuFileClose", "閉じる(&C)");
    mnuEdit = new QMenu(Q("編集(&E)"), this);
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditDelete = item(mnuEdit, "mnuEditDelete", "削除(&D)");
    mnuEditDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    mnuEdit->addSeparator();
    mnuEditClear = item(mnuEdit, "mnuEditClear", "平面図のクリア(&L)");
    mnuEditRef = item(mnuEdit, "mnuEditRef", "平面図の参照(&R)...");
    mnuEditCopy = item(mnuEdit, "mnuEditCopy", "平面図の複写(&O)...");
    mnuEdit->addSeparator();
    mnuEditShituYouto = item(mnuEdit, "mnuEditShituYouto", "室用途の編集(&S)...");
    mnuEditKeitou = item(mnuEdit, "mnuEditKeitou", "系統の編集(&K)...");
    mnuView = new QMenu(Q("表示(&V)"), this);
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewZoomIn = item(mnuView, "mnuViewZoomIn", "拡大(&I)");
    mnuViewZoomOut = item(mnuView, "mnuViewZoomOut", "縮小(&O)");
    // Zooming out stays off until SetZoomOutEnabled turns it on.
    mnuViewZoomOut->setEnabled(false);
    mnuView->addSeparator();
    mnuViewTool = item(mnuView, "mnuViewTool", "作図ツールウィンドウ(&S)");
    mnuOption = new QMenu(Q("ｵﾌﾟｼｮﾝ(&O)"), this);
    mnuOption->setObjectName(QStringLiteral("mnuOption"));
    mnuOptionOption = item(mnuOption, "mnuOptionOption", "オプション(&O)...");
    SetChildMenus(this, {mnuFile, mnuEdit, mnuView, mnuOption});

    connect(mnuFileClose, &QAction::triggered, this, &frmKakukaiHeimenzu::CloseWindow);
    connect(mnuEditDelete, &QAction::triggered, this, [this] {
        if (mnuEditDelete->isEnabled()) model_.EditObjectDelete();
    });
    connect(mnuEditClear, &QAction::triggered, this, &frmKakukaiHeimenzu::mnuEditClear_Click);
    connect(mnuEditRef, &QAction::triggered, this, &frmKakukaiHeimenzu::mnuEditRef_Click);
    connect(mnuEditCopy, &QAction::triggered, this, &frmKakukaiHeimenzu::mnuEditCopy_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmKakukaiHeimenzu::mnuEditCopy_Click);
    connect(mnuViewZoomIn, &QAction::triggered, this, [this] { mnuViewZoom_Click(true); });
    connect(mnuViewZoomOut, &QAction::triggered, this, [this] { mnuViewZoom_Click(false); });
    // The palette does not exist before the first activation.
    connect(mnuViewTool, &QAction::triggered, this, [this] {
        if (tool_) tool_->ShowTool();
    });
    connect(mnuOptionOption, &QAction::triggered, this, &frmKakukaiHeimenzu::mnuOptionOption_Click);
    connect(cmdOption, &QPushButton::clicked, this, &frmKakukaiHeimenzu::mnuOptionOption_Click);
    // The room-use editor is made anew at each opening, so it reads the table afresh.
    // The room dialogs read the tables again at their next showing.
    connect(mnuEditShituYouto, &QAction::triggered, this, [this] {
        // Looked up at each click. Without an editor the command goes on to refresh the room
        // dialogs and does nothing else.
        if (TableEditors().ShituYouto) TableEditors().ShituYouto(window(), model_);
        roomDialogs_.AfterShituYoutoEdit();
    });
    // The button triggers the menu item, so both take the same path.
    connect(cmdShituYouto, &QPushButton::clicked, mnuEditShituYouto, &QAction::trigger);
    // The system editor too is made anew at each opening; it may change the editor's plan.
    connect(mnuEditKeitou, &QAction::triggered, this, [this] {
        if (TableEditors().Keitou) TableEditors().Keitou(window(), model_);
        roomDialogs_.AfterKeitouEdit();
    });
    connect(cmdKeitou, &QPushButton::clicked, mnuEditKeitou, &QAction::trigger);
}

// ---- Activation and sizing ------------------------------------------------------------

void frmKakukaiHeimenzu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A false answer means there is nothing to start, and the first activation is not queued.
    if (!StartWorkWindow(this, false, true)) return;
    // Queued so that it runs after the show event has been dealt with, when the window has its
    // real size.
    QMetaObject::invokeMethod(this, &frmKakukaiHeimenzu::FirstActivate, Qt::QueuedConnection);
}

void frmKakukaiHeimenzu::FirstActivate()
{
    // The queued call may arrive after the window was closed, or more than once.
    if (!firstActivate_ || unloaded_) return;
    // Cleared before the work below, which opens the way for resize and pointer events.
    firstActivate_ = false;
    BusyCursor busy;
    // The palette belongs to the main window, beside the editor.
    tool_ = new frmToolSakuzu(window(), model_);
    // Lets the palette hand the keyboard back to the plan window after a click.
    tool_->FocusEditor = [this] {
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    };
    ApplyOptionToTool(option_, *tool_);
    SetDefaultRefFloor(model_);
    // The second argument tells the plan being edited (false) from the reference plan (true).
    model_.LoadFloorPlan(model_.CurrentFloorID(), false);
    // Sets the viewport and font scale that drawing needs, so it comes before DrawObject. The
    // palette is placed further down from the same viewport.
    ResizeDrawArea();
    DrawObject(false);
    model_.RefreshDeleteEnabled();
    // The palette's first room button: the room setting mode for air-conditioned rooms.
    tool_->ClickShitu(0);
    const PlanView::Viewport& v = model_.View;
    tool_->PlaceBeside(QRect(picDraw->mapToGlobal(QPoint(0, 0)), QSize(std::min(v.D, v.Width), std::min(v.E, v.Height))));
    tool_->ShowTool();
    // Showing the palette may have taken the focus.
    setFocus(Qt::OtherFocusReason);
}

void frmKakukaiHeimenzu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The toolbar follows the width at once. The drawing area is worked out only when the window
    // is visible and its first plan has been read.
    pnlToolBar->setGeometry(0, 0, width(), Py(kToolBarHeight));
    if (!isVisible() || isMinimized() || firstActivate_) return;
    ResizeDrawArea();
    DrawObject(true);
}

// Works out the viewport for the present window size and zoom step, and passes it to the model,
// the canvas, the scroll bars and the palette's labels. It draws nothing, so callers follow it
// with DrawObject.
void frmKakukaiHeimenzu::ResizeDrawArea()
{
    PlanView::WindowMetrics m;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const QRect main = window()->frameGeometry();
    m.ScreenWidth = avail.width();
    m.ScreenHeight = avail.height();
    m.FrameX = m.FrameY = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    m.MainWidth = main.width();
    m.MainHeight = main.height();
    m.ClientWidth = width();
    m.ClientHeight = height();
    // QRect::bottom() is the last row inside the toolbar, so the canvas begins one below: a
    // toolbar 33 pixels high has bottom 32 and the canvas starts at 33.
    m.CanvasTop = pnlToolBar->geometry().bottom() + 1;
    m.BorderWidth = m.BorderHeight = 0;
    m.VBarWidth = m.HBarHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The old view goes in with the window sizes, and the result replaces it in the model and the
    // canvas alike. The two have to agree, as pointer positions are worked out from the one and
    // the picture from the other.
    const PlanView::Viewport v = PlanView::ResizeDrawArea(m, option_.DrawWidth, model_.ScaleIndex(), model_.View);
    model_.View = v;
    canvas_.SetDevicePixelRatio(picDraw->devicePixelRatioF());
    canvas_.SetViewport(v);
    picDraw->setGeometry(0, m.CanvasTop, v.Width, v.Height);
    // setRange and setValue send valueChanged. Without the flag Scrolled would write half-set bar
    // values back into the view and draw.
    syncing_ = true;
    // Each bar overlaps the picture's last pixel column or row.
    sclvDraw->setGeometry(v.Width - 1, m.CanvasTop, m.VBarWidth, v.Height);
    sclhDraw->setGeometry(0, m.CanvasTop + v.Height - 1, v.Width, m.HBarHeight);
    const struct {
        QScrollBar* Bar;
        const PlanView::ScrollBar& Value;
    } bars[] = {{sclhDraw, v.HBar}, {sclvDraw, v.VBar}};
    for (const auto& b : bars) {
        b.Bar->setRange(0, b.Value.Max);
        b.Bar->setSingleStep(b.Value.SmallChange);
        b.Bar->setPageStep(b.Value.LargeChange);
        b.Bar->setValue(b.Value.Value);
        b.Bar->setVisible(b.Value.Visible);
        b.Bar->raise();
    }
    syncing_ = false;
    // Text grows with the plan, doubling at each zoom step: scale index 3 gives a factor of 8.
    plan_.SetFontScale(std::pow(2.0, model_.ScaleIndex()));
    // The snap interval depends on how many pixels a millimetre takes, so it is worked out again
    // after each size or zoom change. The drawing settings get the same value.
    model_.KenchiKankaku = PlanView::SnapInterval(v.PixelsPerMmX(), settings_.GridWidth, model_.KenchiKankaku);
    settings_.KenchiKankaku = model_.KenchiKankaku;
    if (tool_) {
        tool_->lblGridWidth->setText(Q(PlanView::GridWidthText(model_.KenchiKankaku, option_.GridWidth)));
        tool_->lblKenchiKankaku->setText(Q(PlanView::KenchiKankakuText(model_.KenchiKankaku)));
    }
}

// Passes the options to both plans, the drawing settings and the text box. Nothing is redrawn
// here.
void frmKakukaiHeimenzu::ApplyOption()
{
    ApplyOptionToDrawObject(option_, plan_, reference_);
    settings_.BackColor = option_.BackColor;
    settings_.GridColor = option_.GridColor;
    settings_.GridWidth = option_.GridWidth;
    settings_.HouiID = option_.HouiID;
    // The box takes the plan's text and background colours, so text being typed looks as it does
    // in the drawing.
    QPalette text = txtDrawText->palette();
    text.setColor(QPalette::Text, PlanCanvasQt::ToQColor(option_.TextColor[1]));
    text.setColor(QPalette::Base, PlanCanvasQt::ToQColor(option_.BackColor));
    txtDrawText->setPalette(text);
}

// Plan millimetres to canvas pixels, the reverse of the step in CanvasMouse. With ScaleLeft 1000
// and 0.05 pixels per mm, x = 3000 falls on pixel 100.
QPoint frmKakukaiHeimenzu::PixelOf(double x, double y) const
{
    const PlanView::Viewport& v = model_.View;
    return {int(std::lround((x - v.ScaleLeft) * v.PixelsPerMmX())), int(std::lround((y - v.ScaleTop) * v.PixelsPerMmY()))};
}

void frmKakukaiHeimenzu::Scrolled()
{
    // Bar changes made by ResizeDrawArea are not scrolling by the user.
    if (syncing_) return;
    model_.View.ScrollH(sclhDraw->value());
    model_.View.ScrollV(sclvDraw->value());
    // The canvas needs the moved view before the plan is drawn again.
    canvas_.SetViewport(model_.View);
    DrawObject(false);
}

// ---- Drawing ------------------------------------------------------------------------

void frmKakukaiHeimenzu::DrawObject(bool mousePointer)
{
    ++drawCount_;
    // Actions 5 and 6 tell the active tool that the picture is about to be redrawn and that it has
    // been.
    model_.EditObject(0, 0, 0, 5);
    {
        // The busy cursor is created only on request and ends with this block, before the tool is
        // called again.
        std::optional<BusyCursor> busy;
        if (mousePointer) busy.emplace();
        // The reference plan is drawn only when the model says so. A null pointer leaves it out.
        const bool reference = model_.ShowRefStatus();
        DrawPlanObject(canvas_, settings_, plan_, reference ? &reference_ : nullptr);
    }
    model_.EditObject(0, 0, 0, 6);
    picDraw->update();
}

void frmKakukaiHeimenzu::RepaintCanvas()
{
    // Shows the canvas again without drawing the plan anew, which is enough when only the overlay
    // has changed.
    ++repaintCount_;
    picDraw->update();
}

void frmKakukaiHeimenzu::Beep()
{
    ++beepCount_;
    QApplication::beep();
}

void frmKakukaiHeimenzu::SetDeleteEnabled(bool on)
{
    // The menu item and the palette's button are switched together. The palette may not exist yet.
    mnuEditDelete->setEnabled(on);
    if (tool_) tool_->SetDeleteEnabled(on);
}

void frmKakukaiHeimenzu::SetStatusText(const std::string& text)
{
    pnlStatus->setText(Q(text));
    // The panel is hidden from the start and appears with the first text.
    pnlStatus->show();
}

void frmKakukaiHeimenzu::ScaleChanged(int16_t)
{
    // The new scale is read from the model there, so the argument is not used.
    ResizeDrawArea();
    DrawObject(true);
}

void frmKakukaiHeimenzu::SetZoomInEnabled(bool on)
{
    mnuViewZoomIn->setEnabled(on);
}

void frmKakukaiHeimenzu::SetZoomOutEnabled(bool on)
{
    mnuViewZoomOut->setEnabled(on);
}

// ---- The text box --------------------------------------------------------------------

void frmKakukaiHeimenzu::TextBoxChanged()
{
    const PlanEditorModel::TextBoxState& t = model_.TextBox;
    syncing_ = true;
    // Set only when different, since setText would move the cursor to the end while the user is
    // typing.
    if (txtDrawText->text().toStdString() != t.Text) txtDrawText->setText(Q(t.Text));
    syncing_ = false;
    // The font has to be set before PlaceTextBox, which measures the box's width with it.
    txtDrawText->setFont(VrkFont(t.Font.Name, t.Font.Size, t.Font.Bold, t.Font.Italic));
    PlaceTextBox();
    if (t.Visible != txtDrawText->isVisible()) txtDrawText->setVisible(t.Visible);
    if (t.Visible) txtDrawText->setFocus(Qt::OtherFocusReason);
}

void frmKakukaiHeimenzu::PlaceTextBox()
{
    const PlanEditorModel::TextBoxState& t = model_.TextBox;
    const QPoint at = PixelOf(t.Left, t.Top);
    // At least one pixel high, however far the plan is zoomed out.
    const int height = std::max(int(std::lround(t.Height * model_.View.PixelsPerMmY())), 1);
    // Room for the longest text: 40 bytes hold 20 full-width characters of two bytes, measured
    // with the full-width space, and 4 pixels are added.
    const int width = txtDrawText->fontMetrics().horizontalAdvance(QString(kTextBytes / 2, QChar(0x3000))) + 4;
    txtDrawText->setGeometry(at.x(), at.y(), width, height);
}

// ---- The canvas's pointer and keys ----------------------------------------------------

void frmKakukaiHeimenzu::Act(int16_t button, double x, double y, int16_t action)
{
    // Passes one action to the active tool: 0 press, 1 move, 2 release, 3 after a left release, 4
    // Escape. After an error the plan is drawn again, so the screen shows the data as it now
    // stands.
    try {
        model_.EditObject(button, static_cast<float>(x), static_cast<float>(y), action);
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        DrawObject(false);
    }
}

// Turns a canvas event into plan millimetres and a tool action.
void frmKakukaiHeimenzu::CanvasMouse(QEvent* event)
{
    auto* me = static_cast<QMouseEvent*>(event);
    mouse_ = me->globalPosition().toPoint();
    const PlanView::Viewport& v = model_.View;
    // With ScaleLeft 1000 and 0.05 pixels per mm, pixel 100 is 1000 + 100 / 0.05 = 3000 mm.
    const double x = v.ScaleLeft + me->position().x() / v.PixelsPerMmX();
    const double y = v.ScaleTop + me->position().y() / v.PixelsPerMmY();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const int16_t button = ButtonOf(me->button());
        // The right button opens the edit menu only while no tool operation is under way. During
        // one it goes to the tool like the other buttons.
        if (button == 2 && !model_.EditObjectActive) {
            mnuEdit->popup(me->globalPosition().toPoint());
            return;
        }
        Act(button, x, y, 0);
        break;
    }
    case QEvent::MouseMove:
        pnlDrawPoint->setText(Q(PlanView::PointerText(x, y, model_.KenchiKankaku)));
        // A move reports all buttons held, while press and release report the one that changed.
        Act(ButtonsOf(me->buttons()), x, y, 1);
        break;
    case QEvent::MouseButtonRelease:
        Act(ButtonOf(me->button()), x, y, 2);
        // The left release is followed by action 3, which carries no button or position.
        if (me->button() == Qt::LeftButton) Act(0, 0, 0, 3);
        break;
    default: break;
    }
}

void frmKakukaiHeimenzu::CanvasWheel(QWheelEvent* event)
{
    // Fine-grained wheels send parts of a notch: they add up to whole steps.
    const QPoint delta = event->angleDelta();
    // The vertical turn counts first, the sideways one only when there is no vertical turn.
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    wheelRest_ += turn;
    // A notch is 120 units. Three events of 50 make 150: one notch, with 30 kept for the next
    // event. Division rounds towards zero, so -150 gives -1 and keeps -30.
    const int notches = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0) return;
    if (event->modifiers() & Qt::ControlModifier) {
        // The editor's zoom steps, the plan point under the pointer staying there.
        const QPointF at = event->position();
        const PlanView::Viewport& v = model_.View;
        // The plan point under the pointer is taken before zooming, as v refers to the model's
        // live view.
        const double x = v.ScaleLeft + at.x() / v.PixelsPerMmX();
        const double y = v.ScaleTop + at.y() / v.PixelsPerMmY();
        const int16_t before = model_.ScaleIndex();
        for (int i = 0; i < std::abs(notches); ++i) mnuViewZoom_Click(notches > 0);
        // At the end of the zoom range the scale does not change, and the view must not move
        // either.
        if (model_.ScaleIndex() == before) return;
        const PlanView::Viewport& z = model_.View;
        // Puts the bars where the same plan point lies under the pointer again. For x = 2000 mm at
        // 0.1 pixels per mm and the pointer at pixel 150, the value is 200 - 150 = 50. Scrolled
        // then moves the view and draws.
        sclhDraw->setValue(int(std::lround(x * z.PixelsPerMmX() - at.x())));
        sclvDraw->setValue(int(std::lround(y * z.PixelsPerMmY() - at.y())));
        return;
    }
    // Three small steps a notch; Shift, or a sideways wheel, goes across.
    const bool across = (event->modifiers() & Qt::ShiftModifier) || (delta.y() == 0 && delta.x() != 0);
    QScrollBar* bar = across ? sclhDraw : sclvDraw;
    // A hidden bar means there is nothing to scroll in that direction.
    if (!bar->isVisible()) return;
    // Turning the wheel away from the user gives positive notches and moves towards the start,
    // hence the minus.
    bar->setValue(bar->value() - notches * 3 * bar->singleStep());
}

bool frmKakukaiHeimenzu::eventFilter(QObject* watched, QEvent* event)
{
    // Before the first activation no plan has been read, so the canvas's events take Qt's normal
    // path.
    if (watched == picDraw && !firstActivate_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        // Returning true ends the event here, so the canvas widget does not handle it a second
        // time.
        case QEvent::MouseButtonRelease: CanvasMouse(event); return true;
        case QEvent::Wheel: CanvasWheel(static_cast<QWheelEvent*>(event)); return true;
        case QEvent::KeyPress:
            // Escape is the one key passed to the tool. Other keys go on as usual.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                Act(0, 0, 0, 4);
                return true;
            }
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Floors and commands ---------------------------------------------------------------

void frmKakukaiHeimenzu::SelectFloor(int index)
{
    // Goes through the list box, so the change takes the same way as a choice by the user and ends
    // in FloorChosen.
    cmbFloor->setCurrentIndex(index);
}

void frmKakukaiHeimenzu::FloorChosen(int index)
{
    // The floor already shown is not read again, which would write and reload it for nothing.
    if (syncing_ || index == model_.SelectedFloor) return;
    // Before the first floor is read nothing is shown to write back: the
    // floor chosen is the one read first.
    if (firstActivate_) {
        model_.SelectedFloor = index;
        return;
    }
    BusyCursor busy;
    // On success the model has moved to the new floor, and the view, picture and delete command
    // are brought in line with it below.
    if (!model_.ChangeFloor(index)) {
        // The floor shown could not be written: it stays, and so does the list.
        syncing_ = true;
        cmbFloor->setCurrentIndex(model_.SelectedFloor);
        syncing_ = false;
        return;
    }
    ResizeDrawArea();
    DrawObject(false);
    model_.RefreshDeleteEnabled();
}

void frmKakukaiHeimenzu::mnuEditClear_Click()
{
    // A false answer ends the command with nothing to redraw.
    if (!model_.ClearPlan()) return;
    DrawObject(true);
    model_.RefreshDeleteEnabled();
}

void frmKakukaiHeimenzu::mnuViewZoom_Click(bool in)
{
    // As the palette's zoom buttons, which keep themselves and these items enabled.
    if (tool_) tool_->DrawScaleClick(in ? 0 : 1, true);
}

void frmKakukaiHeimenzu::mnuEditRef_Click()
{
    // Cancelling leaves the editor and the picture as they are.
    if (!HeimenzuRefCommand(window(), model_)) return;
    BusyCursor busy;
    // The reference plan is read only when it is switched on.
    if (model_.RefDraw) model_.LoadFloorPlan(model_.CurrentFloorID(), true);
    // Painted at once, so the closed dialog leaves no gap while the plan is drawn anew.
    picDraw->repaint();
    ResizeDrawArea();
    DrawObject(false);
}

void frmKakukaiHeimenzu::mnuEditCopy_Click()
{
    // The callback repaints the canvas between the dialog's closing and the copy itself.
    HeimenzuCopyCommand(window(), model_, plan_, canvas_, option_, [this] { picDraw->repaint(); });
}

void frmKakukaiHeimenzu::mnuOptionOption_Click()
{
    // Stays false when the dialog fails with an error, so the options are applied only after a
    // real OK.
    bool ok = false;
    try {
        ok = EditHeimenzuOption(window(), option_);
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
    }
    if (!ok) return;
    ApplyOption();
    // Plans, settings and palette all take the new options before the area is measured and drawn.
    if (tool_) ApplyOptionToTool(option_, *tool_);
    picDraw->repaint();
    ResizeDrawArea();
    DrawObject(true);
    // The tool ends and begins again with the new settings.
    const int16_t mode = model_.EditObjectClass();
    model_.SetEditObjectClass(0);
    model_.SetEditObjectClass(mode);
}

// ---- Closing ---------------------------------------------------------------------

void frmKakukaiHeimenzu::CloseWindow()
{
    CloseWorkWindow(this);
}

void frmKakukaiHeimenzu::closeEvent(QCloseEvent* event)
{
    // Before the first activation no plan has been read, so there is nothing to save. Once
    // unloaded_ is set, a further close event passes straight through.
    if (unloaded_ || firstActivate_) {
        unloaded_ = true;
        event->accept();
        return;
    }
    BusyCursor busy;
    // The active tool is ended before saving, and its mode is remembered in case the window stays
    // open.
    const int16_t mode = model_.EditObjectClass();
    model_.SetEditObjectClass(0);
    try {
        model_.SaveFloorPlan();
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        // What is drawn would be lost: the user decides.
        if (MsgBox("平面図が保存されていません。\r\n保存せずに終了しますか?",
                   vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption) != vb::vbYes) {
            // The user chose to stay, so the tool is started again and the plan remains open for
            // another try.
            model_.SetEditObjectClass(mode);
            event->ignore();
            return;
        }
    }
    // Set only once closing is certain. From here on a queued FirstActivate does nothing.
    unloaded_ = true;
    model_.ClearRoomNote();
    roomDialogs_.UnloadAll();
    if (tool_) {
        // The palette is unloaded now but deleted from the event loop, after handlers still
        // running have returned.
        tool_->Unload();
        tool_->deleteLater();
    }
    event->accept();
}
