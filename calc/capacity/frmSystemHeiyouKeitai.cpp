/*
 * Shows, plan by plan, how the cooling load is divided between a main and a sub system, and lets
 * the user change the shares and the main system's running hours. The model holds the values: the
 * slider and the boxes write into it, are filled again from it, and the graph is redrawn from it.
 * Changing the plan or closing the window saves the plan on screen first, and a failed save keeps
 * that plan there. Values the code itself puts into the slider must not come back as user moves,
 * so a flag or blocked signals hold them off.
 */
#include "calc/capacity/frmSystemHeiyouKeitai.h"

#include "base/VrkError.h"
#include "core/DesignCopies.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkToolBar.h"
#include "platform/qt/WorkWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

constexpr const char* kCaption = "システム併用形態";
constexpr int kToolBarTwips = 495;
const QColor kNavy(0, 0, 128);
const QColor kCyan(0, 255, 255);

// Matches the main Return key and the keypad's Enter, on the press only; the release goes its
// normal way.
bool IsEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// ---- the graph ----

HeiyouGraphPicture::HeiyouGraphPicture(const SystemHeiyouModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
}

void HeiyouGraphPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The stored picture has the widget's size, so a new size needs a new picture, not just a
    // repaint.
    Redraw();
}

// Lays the graph out from the model into a stored pixmap, which paintEvent then only copies. It
// has to be called after each change of the model or of the enabled state, as neither reaches the
// pixmap by itself.
void HeiyouGraphPicture::Redraw()
{
    // The new picture holds the share line at its settled place, so the line of a drag is dropped.
    dragged_ = -1;
    drawing_ = QPixmap(size());
    // A disabled graph is an empty field in the button colour. The colour is taken from the active
    // group, so the palette's disabled shades play no part.
    const QPalette::ColorRole ground = isEnabled() ? QPalette::Base : QPalette::Button;
    drawing_.fill(palette().color(QPalette::Active, ground));
    // Without a width the scale below would divide by zero, and a pixmap without an area can't be
    // painted on.
    if (isEnabled() && width() > 0 && height() > 0) {
        QPainter p(&drawing_);
        // The graph's scale: width in twips, height 100 from the top.
        const double scaleWidth = width() * 15.0;
        // Turns layout units into pixels: sx comes to 1/15, so a bar at 300 twips starts at pixel
        // 20; in a graph 200 pixels high, a value of 40 lies at y = 80.
        const double sx = width() / scaleWidth, sy = height() / 100.0;
        const HeiyouGraph g = LayoutHeiyouGraph(model_, scaleWidth);
        p.setPen(Qt::NoPen);
        for (const HeiyouBar& b : g.Bars) {
            const double left = b.Left * sx, w = (b.Right - b.Left) * sx;
            // Values count down from the top. With Top 20 and NavyTop 60 in 200 pixels, cyan fills
            // y 40 to 120 and navy y 120 to 200; a part without height is not drawn.
            if (b.Top < b.NavyTop) {
                p.setBrush(kCyan);
                p.drawRect(QRectF(left, b.Top * sy, w, (b.NavyTop - b.Top) * sy));
            }
            if (b.NavyTop < 100) {
                p.setBrush(kNavy);
                p.drawRect(QRectF(left, b.NavyTop * sy, w, (100 - b.NavyTop) * sy));
            }
        }
        p.setPen(QPen(Qt::black, 1));
        for (double x : g.WindowLines) p.drawLine(QPointF(x * sx, 0), QPointF(x * sx, height()));
        // The share line is drawn last so that the bars do not cover it.
        p.setPen(QPen(Qt::red, 1));
        p.drawLine(QPointF(0, g.ShareLine * sy), QPointF(width(), g.ShareLine * sy));
    }
    update();
}

// Moves only the line of a running drag and leaves the bars as they were last laid out. The next
// Redraw ends it.
void HeiyouGraphPicture::DragLine(int value)
{
    dragged_ = value;
    update();
}

void HeiyouGraphPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Copying the whole picture first also removes the drag line of the paint before.
    p.drawPixmap(0, 0, drawing_);
    if (dragged_ >= 0) {
        // The dragged line inverts what lies under it, as a rubber band does.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // Under XOR a white pen flips every colour bit, so the line shows on navy, on cyan and on
        // the ground alike.
        p.setPen(QPen(Qt::white, 1));
        const double y = dragged_ * height() / 100.0;
        p.drawLine(QPointF(0, y), QPointF(width(), y));
    }
}

// ---- the window ----

frmSystemHeiyouKeitai::frmSystemHeiyouKeitai(QWidget* parent) : QWidget(parent)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmSystemHeiyouKeitai"));
    setWindowTitle(Q(kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    BuildWindow();
    resize(Px(11880), Py(7200));
    cmbPlan->blockSignals(true);
    for (std::size_t i = 0; i < model_.Plans().size(); ++i)
        cmbPlan->addItem(Q(model_.PlanEntries()[i]), model_.Plans()[i]);
    // The first item added to an empty combo box becomes current by itself; taking that back
    // leaves no plan selected while the message below is open.
    cmbPlan->setCurrentIndex(-1);
    cmbPlan->blockSignals(false);
    // A plan whose systems are lost is named, never left out of the list.
    if (const std::string lost = LostPlanSystemsText(); !lost.empty()) MsgBox(lost, vb::vbCritical, kCaption);
    if (!model_.Plans().empty()) {
        cmbPlan->blockSignals(true);
        cmbPlan->setCurrentIndex(0);
        cmbPlan->blockSignals(false);
        // Setting the index in code does not emit activated, the signal ChoosePlan hangs on, so
        // the first plan is loaded by a direct call.
        ChoosePlan(0);
    }
}

frmSystemHeiyouKeitai::~frmSystemHeiyouKeitai() = default;

void frmSystemHeiyouKeitai::BuildWindow()
{
    const WorkToolBar bar = BuildWorkToolBar(this, kToolBarTwips);
    mnuFile = bar.mnuFile;
    mnuFileClose = bar.mnuFileClose;
    client_ = bar.client;
    pnlToolBar_ = bar.panel;
    cmdClose = bar.cmdClose;
    cmbPlan = bar.cmbPlan;
    linToolBar_ = bar.line;
    // The filter swallows Enter on the plan list.
    cmbPlan->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        cmdArrow[i] = new QToolButton(pnlToolBar_);
        cmdArrow[i]->setObjectName(QStringLiteral("cmdArrow%1").arg(i));
        cmdArrow[i]->setGeometry(TwipsRect(i == 0 ? 10860 : 11175, 120, 300, 300));
        cmdArrow[i]->setIcon(PlanArrowIcon(i == 1));
        cmdArrow[i]->setIconSize(QSize(7, 11));
        // A click on an arrow leaves the focus in the box being typed in, so its LostFocus does
        // not run; SaveShown takes that text itself.
        cmdArrow[i]->setFocusPolicy(Qt::NoFocus);
        connect(cmdArrow[i], &QToolButton::clicked, this, [this, i] {
            const int index = cmbPlan->currentIndex();
            const int next = i == 0 ? index - 1 : index + 1;
            // The arrows stop at both ends of the list and do not wrap; with no plan selected the
            // index is -1 and the click does nothing.
            if (index < 0 || next < 0 || next >= cmbPlan->count()) return;
            cmbPlan->blockSignals(true);
            // The list moves before ChoosePlan runs, because the arrows are enabled from the
            // list's index; a failed save puts the index back.
            cmbPlan->setCurrentIndex(next);
            cmbPlan->blockSignals(false);
            ChoosePlan(next);
        });
    }

    BuildGraph(client_);
    BuildBlocks(client_);

    connect(cmbPlan, &QComboBox::activated, this, &frmSystemHeiyouKeitai::ChoosePlan);
    connect(mnuFileClose, &QAction::triggered, this, &frmSystemHeiyouKeitai::CloseWindow);
    connect(cmdClose, &QPushButton::clicked, this, &frmSystemHeiyouKeitai::CloseWindow);
}

void frmSystemHeiyouKeitai::BuildGraph(QWidget* client)
{
    auto* panel = new QFrame(client);
    panel->setObjectName(QStringLiteral("pnlReiDanFuka"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(TwipsRect(300, 720, 7140, 4500));

    auto label = [&](const QString& name, const char* text, QRect rect, Qt::Alignment align) {
        auto* l = new QLabel(Q(text), panel);
        l->setObjectName(name);
        l->setGeometry(rect);
        l->setAlignment(align);
        return l;
    };
    label(QStringLiteral("lblTitle"), "最大冷房負荷", TwipsRect(960, 240, 5400, 240), Qt::AlignHCenter | Qt::AlignTop);
    label(QStringLiteral("lblTani"), "[kW]", TwipsRect(300, 240, 600, 240), Qt::AlignLeft | Qt::AlignTop);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each value label is 180 twips high and centred on its level of the graph, which spans 540 to
    // 3540: 450 + 90 = 540 at the top, 1950 + 90 = 2040 halfway, 3450 + 90 = 3540 at zero.
    lblMaxValue = label(QStringLiteral("lblMaxValue"), "", TwipsRect(120, 450, 840, 180), right);
    lblHalfValue = label(QStringLiteral("lblHalfValue"), "", TwipsRect(120, 1950, 840, 180), right);
    QLabel* zero = label(QStringLiteral("lblZero"), "0-", TwipsRect(120, 3450, 840, 180), right);
    for (QLabel* l : {lblMaxValue, lblHalfValue, zero}) l->setStyleSheet(QStringLiteral("color: blue"));

    picSaidaiFuka = new HeiyouGraphPicture(model_, panel);
    picSaidaiFuka->setObjectName(QStringLiteral("picSaidaiFuka"));
    picSaidaiFuka->setGeometry(TwipsRect(960, 540, 5400, 3000));
    // Hour marks under the bars of hours 0, 2 … 22 (bar pitch (5400 - 120) / 24 = 220).
    for (int i = 0; i < 12; ++i)
        label(QStringLiteral("lblTime%1").arg(i), std::to_string(2 * i).c_str(),
              TwipsRect(960 + 60 + 440 * i - 60, 3600, 340, 200), Qt::AlignHCenter | Qt::AlignTop);

    sldMainSub = new QSlider(Qt::Vertical, panel);
    sldMainSub->setObjectName(QStringLiteral("sldMainSub"));
    // The same 0 to 100 from the top as the graph's height, so a slider value is also the height
    // of the dragged line.
    sldMainSub->setRange(0, 100);
    sldMainSub->setInvertedAppearance(true);  // 0 at the top, 100 at the bottom
    // Turns the keys and the wheel round along with the scale, so that Up still moves the handle
    // up.
    sldMainSub->setInvertedControls(true);
    // During a drag only sliderMoved comes; valueChanged, which lays the whole graph out again,
    // waits for the release.
    sldMainSub->setTracking(false);           // Change only at the end of a drag
    sldMainSub->setGeometry(TwipsRect(6480, 420, 420, 3240));
    sldMainSub->installEventFilter(this);
    connect(sldMainSub, &QSlider::sliderMoved, this, [this](int value) {
        // The model follows the drag at once so the boxes show the running shares, while the graph
        // moves just its line.
        model_.MoveSlider(value);
        ShowBoxes();
        picSaidaiFuka->DragLine(value);
    });
    connect(sldMainSub, &QSlider::valueChanged, this, [this](int value) {
        // A value set from the model is not handed back to it as a move; only the display is
        // brought up to date.
        if (!settingSlider_) model_.MoveSlider(value);
        ShowBoxes();
        picSaidaiFuka->Redraw();
    });
}

void frmSystemHeiyouKeitai::BuildBlocks(QWidget* client)
{
    auto label = [&](const char* text, QRect rect) {
        auto* l = new QLabel(Q(text), client);
        l->setGeometry(rect);
        return l;
    };
    // Sub block above, main block below, as the share line divides the bars.
    const int top[2] = {3300, 960};  // main, sub
    const char* heads[2] = {"メインシステム：", "サブシステム："};
    const char* colourNames[2] = {"lblMainColor", "lblSubColor"};
    for (int i = 0; i < 2; ++i) {
        const int t = top[i];
        label(heads[i], TwipsRect(7620, t, 1800, 240));
        lblSystemName[i] = label("", TwipsRect(7800, t + 300, 3600, 480));
        lblSystemName[i]->setObjectName(QStringLiteral("lblSystemName%1").arg(i));
        lblSystemName[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label("適用範囲", TwipsRect(7800, t + 900, 900, 240));
        auto* colour = new QLabel(client);
        colour->setObjectName(QString::fromLatin1(colourNames[i]));
        colour->setGeometry(TwipsRect(8760, t + 900, 300, 240));
        // A label paints no background of its own unless told to; without this the colour sample
        // would stay blank.
        colour->setAutoFillBackground(true);
        QPalette pal = colour->palette();
        pal.setColor(QPalette::Window, i == 0 ? kNavy : kCyan);
        colour->setPalette(pal);
        colour->setFrameShape(QFrame::Box);
        txtTekiyouHani[i] = new QLineEdit(client);
        txtTekiyouHani[i]->setObjectName(QStringLiteral("txtTekiyouHani%1").arg(i));
        txtTekiyouHani[i]->setGeometry(TwipsRect(9180, t + 870, 600, 300));
        // Three characters are enough for 100, the largest share.
        txtTekiyouHani[i]->setMaxLength(3);
        txtTekiyouHani[i]->setAlignment(Qt::AlignRight);
        label("％", TwipsRect(9840, t + 900, 300, 240));
    }
    label("メインシステム運転時間帯", TwipsRect(960, 5400, 2400, 240));
    for (int i = 0; i < 2; ++i) {
        txtTime[i] = new QLineEdit(client);
        txtTime[i]->setObjectName(QStringLiteral("txtTime%1").arg(i));
        txtTime[i]->setGeometry(TwipsRect(3420 + 1020 * i, 5370, 420, 300));
        txtTime[i]->setMaxLength(2);
        txtTime[i]->setAlignment(Qt::AlignRight);
    }
    label("時～", TwipsRect(3900, 5400, 480, 240));
    label("時", TwipsRect(4920, 5400, 300, 240));
    // The tab order runs down the window: sub share, main share, hours.
    setTabOrder(txtTekiyouHani[1], txtTekiyouHani[0]);
    // Each call places its second box right after its first, so the chain has to be built in this
    // order.
    setTabOrder(txtTekiyouHani[0], txtTime[0]);
    setTabOrder(txtTime[0], txtTime[1]);

    for (int i = 0; i < 2; ++i) {
        TextBoxEvents share;
        share.GotFocus = [this, i] { txtTekiyouHani[i]->selectAll(); };
        share.KeyPress = [this, i](int& key) {
            // The key press is dropped here so that Enter does not count as input; the move to the
            // next box is made in KeyDown.
            if (key == vbKeyReturn) {
                key = 0;
                return;
            }
            NumericKeyPress(EditStateOf(txtTekiyouHani[i]), key, "###", 100, 0);
        };
        share.LostFocus = [this, i] {
            // Disabling a box that has the focus also takes the focus away. ShowPlan does this
            // when the model already holds the next plan and the box still the old text, which
            // must not be stored.
            if (!txtTekiyouHani[i]->isEnabled()) return;
            model_.LeaveShare(i, txtTekiyouHani[i]->text().toStdString());
            // Both shares are shown again from the model, so the typed text gives way to what the
            // model made of it.
            ShowBoxes();
            // The flag keeps the slider's valueChanged from passing this share to MoveSlider.
            settingSlider_ = true;
            sldMainSub->setValue(model_.Slider());
            settingSlider_ = false;
            // The slider emits nothing when its value stays the same, so the redraw can't be left
            // to its handler.
            picSaidaiFuka->Redraw();
        };
        // Enter moves on as Tab does, once the box's own key filter let it pass
        // (a share past 100 is refused whole there: the box keeps its share and stays).
        share.KeyDown = [this](int& code, int) {
            if (code != vbKeyReturn) return;
            // The key is used up before the focus moves; the move then runs LostFocus, which
            // stores the share.
            code = 0;
            focusNextChild();
        };
        InstallTextBoxEvents(txtTekiyouHani[i], std::move(share));

        TextBoxEvents hour;
        hour.GotFocus = [this, i] { txtTime[i]->selectAll(); };
        hour.KeyPress = [this, i](int& key) {
            if (key == vbKeyReturn) {
                key = 0;
                return;
            }
            NumericKeyPress(EditStateOf(txtTime[i]), key, "##", 24, 0);
        };
        hour.LostFocus = [this, i] {
            // As for the shares: a box disabled by a change of plan still holds the old plan's
            // hour.
            if (!txtTime[i]->isEnabled()) return;
            model_.LeaveHour(i, txtTime[i]->text().toStdString());
            txtTime[i]->setText(Q(model_.HourText(i)));
            // The graph is laid out from the model, so a new hour shows only after a redraw.
            picSaidaiFuka->Redraw();
        };
        hour.KeyDown = [this](int& code, int) {
            if (code != vbKeyReturn) return;
            code = 0;
            focusNextChild();
        };
        InstallTextBoxEvents(txtTime[i], std::move(hour));
    }
}

// ---- plans ----

bool frmSystemHeiyouKeitai::SaveShown()
{
    // With no plan shown there is nothing to save, and the caller may go on. False means the save
    // failed and was reported, and the caller has to keep the plan on screen.
    if (shownIndex_ < 0 || shownIndex_ >= static_cast<int>(model_.Plans().size())) return true;
    // A box still being typed in counts as left.
    for (int i = 0; i < 2; ++i) {
        // An arrow click or a close can come without the box losing the focus, so its text has not
        // reached the model yet.
        if (txtTekiyouHani[i]->hasFocus() && txtTekiyouHani[i]->isEnabled())
            model_.LeaveShare(i, SettledText(txtTekiyouHani[i]).toStdString());
        if (txtTime[i]->hasFocus() && txtTime[i]->isEnabled())
            model_.LeaveHour(i, SettledText(txtTime[i]).toStdString());
    }
    try {
        BusyCursor busy;
        // The plan is taken from shownIndex_, not from the list, whose index has already moved to
        // the new plan by now.
        model_.SavePlan(model_.Plans()[std::size_t(shownIndex_)]);
    } catch (const VrkError& e) {
        MsgBox(e.what(), vb::vbCritical, kCaption);
        return false;
    }
    return true;
}

void frmSystemHeiyouKeitai::ChoosePlan(int index)
{
    // Choosing the plan already shown neither saves nor loads it, so edits on screen stay as they
    // are.
    if (index == shownIndex_ || index < 0 || index >= static_cast<int>(model_.Plans().size())) return;
    // The save has to come before LoadPlan, since the one model holds the shown plan's edits until
    // then.
    if (!SaveShown()) {
        // The plan that could not be saved stays on screen.
        cmbPlan->blockSignals(true);
        // The list goes back to the plan still shown; the arrows were not touched and still fit
        // it.
        cmbPlan->setCurrentIndex(shownIndex_);
        cmbPlan->blockSignals(false);
        return;
    }
    shownIndex_ = index;
    {
        BusyCursor busy;
        try {
            model_.LoadPlan(model_.Plans()[std::size_t(index)]);
        } catch (const VrkError& e) {
            MsgBox(e.what(), vb::vbCritical, kCaption);
        }
    }
    ShowPlan();
    SetArrowEnabled();
}

void frmSystemHeiyouKeitai::ShowBoxes()
{
    for (int i = 0; i < 2; ++i) {
        txtTekiyouHani[i]->setText(Q(model_.ShareText(i)));
        txtTime[i]->setText(Q(model_.HourText(i)));
    }
}

void frmSystemHeiyouKeitai::ShowPlan()
{
    // A plan without a combination has its boxes and slider disabled and its graph left empty.
    const bool on = model_.Combined();
    for (int i = 0; i < 2; ++i) lblSystemName[i]->setText(Q(model_.SystemName(i)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    picSaidaiFuka->setEnabled(on);
    // The boxes are disabled before they get their new texts, and their LostFocus handlers check
    // for this state.
    for (QLineEdit* box : {txtTekiyouHani[0], txtTekiyouHani[1], txtTime[0], txtTime[1]}) box->setEnabled(on);
    sldMainSub->setEnabled(on);
    lblMaxValue->setText(Q(model_.MaxLabel()));
    lblHalfValue->setText(Q(model_.HalfLabel()));
    ShowBoxes();
    settingSlider_ = true;
    // With the signals blocked the valueChanged handler does not run at all; the boxes are already
    // filled and the graph is redrawn below.
    sldMainSub->blockSignals(true);
    sldMainSub->setValue(model_.Slider());
    sldMainSub->blockSignals(false);
    settingSlider_ = false;
    // Comes after setEnabled, because Redraw picks the ground and decides on the bars by the
    // enabled state.
    picSaidaiFuka->Redraw();
}

void frmSystemHeiyouKeitai::SetArrowEnabled()
{
    const int index = cmbPlan->currentIndex();
    // With three plans, index 0 leaves only the forward arrow, index 1 both and index 2 only the
    // back arrow; index -1 disables both.
    cmdArrow[0]->setEnabled(index > 0);
    cmdArrow[1]->setEnabled(index >= 0 && index < cmbPlan->count() - 1);
}

// ---- keys, layout and closing ----

bool frmSystemHeiyouKeitai::eventFilter(QObject* watched, QEvent* event)
{
    // This filter sits on the plan list and the slider; the text boxes handle Enter in their own
    // KeyDown.
    if (IsEnter(event)) {
        // Enter moves on as Tab does; on the plan list it does nothing.
        if (watched != cmbPlan) focusNextChild();
        // True ends the event here, so the watched control never sees the key.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSystemHeiyouKeitai::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    StartWorkWindow(this, false);
}

void frmSystemHeiyouKeitai::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimized window has no useful width, so the bar keeps its last one.
    if (isMinimized()) return;
    const int w = client_->width();
    // Only the bar and the line under it follow the window's width; the graph and the blocks keep
    // their fixed places.
    pnlToolBar_->setGeometry(0, 0, w, Py(kToolBarTwips));
    linToolBar_->setGeometry(0, pnlToolBar_->y() + pnlToolBar_->height(), w, 2);
}

void frmSystemHeiyouKeitai::CloseWindow()
{
    CloseWorkWindow(this);
}

void frmSystemHeiyouKeitai::closeEvent(QCloseEvent* event)
{
    // Once a close has been accepted, a further close event does not save the plan again.
    if (!unloaded_ && !SaveShown()) {
        // The plan stays on screen with its values.
        event->ignore();
        return;
    }
    unloaded_ = true;
    event->accept();
}
