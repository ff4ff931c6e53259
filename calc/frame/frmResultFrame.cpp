/*
 * Wires the controls of a result window to a ResultFrame, which holds the selection. A choice by
 * combo, arrow, button or keyboard goes through Run into frame_; the frame calls back through
 * three hooks to refill the list, fill a page or save one, and Sync then copies its state to the
 * controls. The hooks reach virtual functions of the derived window, so OpenFrame belongs at the
 * end of that window's constructor. The flag unloaded_ links opening and closing: once set, a
 * close no longer asks the frame to unload.
 */
#include "calc/frame/frmResultFrame.h"

#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkToolBar.h"
#include "platform/qt/WorkWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using dialogunits::Q;
using dialogunits::TwipsRect;

// Sizes the bar when it is built and again in resizeEvent, so both must use this one value.
constexpr int kToolBarTwips = 495;
const char* const kCloseWithoutSaving = "保存せずに閉じますか?";

// Accepts the main Return key and the keypad's Enter. The type test comes first because the cast
// holds only for key events.
bool IsEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// The hooks use cmbList, which is null until BuildFrame has run, and call pure virtual functions,
// so none may run during this constructor.
frmResultFrame::frmResultFrame(const ResultFrameConfig& config, QWidget* parent)
    : QWidget(parent), config_(config),
      frame_(config.Kind, config.ResultFile,
             ResultFrame::Hooks{[this] {
                                    // Fetched before the signals are blocked: if ListEntries
                                    // throws, the combo keeps its old items and its signals still
                                    // work.
                                    const std::vector<std::string> entries = ListEntries();
                                    cmbList->blockSignals(true);
                                    cmbList->clear();
                                    for (const std::string& e : entries) cmbList->addItem(Q(e));
                                    // Qt selects the first item added to an empty combo; -1 undoes
                                    // that until the page hook or Sync sets the frame's index.
                                    cmbList->setCurrentIndex(-1);
                                    cmbList->blockSignals(false);
                                    return static_cast<int>(entries.size());
                                },
                                [this] {
                                    // The combo moves before the page is filled, so it already
                                    // names the frame's entry if FillPage throws.
                                    cmbList->blockSignals(true);
                                    cmbList->setCurrentIndex(frame_.ListIndex());
                                    cmbList->blockSignals(false);
                                    FillPage();
                                },
                                [this](int p, int n, int i) { SavePage(p, n, i); }})
{
    frame_.KeepEntry(config.KeepEntry);
    setWindowTitle(Q(config.Caption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    BuildFrame();
}

frmResultFrame::~frmResultFrame() = default;

void frmResultFrame::BuildFrame()
{
    const bool review = config_.Kind == ResultFrameKind::Review;
    const WorkToolBar bar = BuildWorkToolBar(this, kToolBarTwips);
    mnuFile = bar.mnuFile;
    mnuFileClose = bar.mnuFileClose;
    client_ = bar.client;
    pnlToolBar_ = bar.panel;
    cmdClose = bar.cmdClose;
    cmbPlan = bar.cmbPlan;
    linToolBar_ = bar.line;

    framNetugenSyurui_ = new QFrame(client_);
    framNetugenSyurui_->setObjectName(QStringLiteral("framNetugenSyurui"));
    framNetugenSyurui_->setFrameShape(QFrame::Box);
    framNetugenSyurui_->setFrameShadow(QFrame::Sunken);
    framNetugenSyurui_->setGeometry(review ? TwipsRect(300, 540, 1995, 495) : TwipsRect(120, 600, 1995, 495));
    const char* names[] = {"メイン", "サブ"};
    const QRect optRects[] = {TwipsRect(180, 180, 855, 255), TwipsRect(1140, 180, 735, 255)};
    for (int i = 0; i < 2; ++i) {
        optNetugen[i] = new QRadioButton(Q(names[i]), framNetugenSyurui_);
        optNetugen[i]->setObjectName(QStringLiteral("optNetugen%1").arg(i));
        optNetugen[i]->setGeometry(optRects[i].translated(0, -optRects[i].height() / 3));
        optNetugen[i]->installEventFilter(this);
        // A change toggles both buttons, and only the one switched on counts. This also drops the
        // signal of the button that goes off when Sync checks the other, since Sync silences only
        // the one it checks.
        connect(optNetugen[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            Run([&] { frame_.ChooseNetugen(i); });
            // Only a choice made with the mouse moves the focus on; with the arrow keys it stays
            // on the buttons.
            if (optionMouseDown_) {
                optionMouseDown_ = false;
                if (QWidget* target = FocusTarget()) target->setFocus();
            }
        });
    }

    cmbList = new QComboBox(client_);
    cmbList->setObjectName(QString::fromLatin1(config_.ListName));
    cmbList->setFont(VrkFont("ＭＳ ゴシック", 9));
    cmbList->setGeometry(review ? TwipsRect(3600, 720, 2715, 300) : TwipsRect(2520, 780, 3975, 300));
    if (config_.ListTitle) {
        auto* title = new QLabel(Q(config_.ListTitle), client_);
        title->setObjectName(QStringLiteral("lblTitle0"));
        title->setGeometry(TwipsRect(3120, 780, 480, 240));
    }

    // Arrows 0 and 1 step the plan from the tool bar, 2 and 3 step the list; even numbers go back,
    // odd ones forward.
    const int arrowLeft[4] = {10860, 11175, review ? 6360 : 6540, review ? 6675 : 6855};
    for (int i = 0; i < 4; ++i) {
        cmdArrow[i] = new QToolButton(i < 2 ? static_cast<QWidget*>(pnlToolBar_) : client_);
        cmdArrow[i]->setObjectName(QStringLiteral("cmdArrow%1").arg(i));
        const int top = i < 2 ? 120 : (review ? 720 : 780);
        cmdArrow[i]->setGeometry(TwipsRect(arrowLeft[i], top, 300, 300));
        cmdArrow[i]->setIcon(PlanArrowIcon(i % 2 == 1));
        cmdArrow[i]->setIconSize(QSize(7, 11));
        cmdArrow[i]->setFocusPolicy(Qt::NoFocus);
        connect(cmdArrow[i], &QToolButton::clicked, this, [this, i] {
            // Stays false when Step throws, so a failed step does not move the focus.
            bool stepped = false;
            Run([&] { stepped = frame_.Step(i); });
            if (stepped && config_.Kind == ResultFrameKind::Capacity)
                if (QWidget* target = FocusTarget()) target->setFocus();
        });
    }

    // The lists first: making one sends events to its combo.
    views_ = {cmbPlan->view(), cmbList->view()};
    for (QWidget* view : views_) view->installEventFilter(this);
    for (QComboBox* combo : {cmbPlan, cmbList}) combo->installEventFilter(this);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, but also when the
    // entry already shown is picked again.
    connect(cmbPlan, &QComboBox::activated, this, [this](int index) { Run([&] { frame_.ChoosePlan(index); }); });
    connect(cmbList, &QComboBox::activated, this, [this](int index) { Run([&] { frame_.ChooseEntry(index); }); });
    connect(mnuFileClose, &QAction::triggered, this, &frmResultFrame::CloseWindow);
    connect(cmdClose, &QPushButton::clicked, this, &frmResultFrame::CloseWindow);
}

void frmResultFrame::OpenFrame()
{
    // Plan p becomes bit p - 1: with plans 1 and 3 present, bits is 1 | 4 = 5.
    int bits = 0;
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) bits |= 1 << (p - 1);
    OpenFrame(bits, ResultFrame::Start{});
}

void frmResultFrame::OpenFrame(int planBits, const ResultFrame::Start& start)
{
    BusyCursor busy;
    std::string warning;
    try {
        warning = frame_.Open(planBits, [this](int p) { return frame_.HasResult(p); }, start);
    } catch (const VrkError& e) {
        // The first page could not be read: the window stays with what it has.
        MsgBox(e.what(), vb::vbCritical, config_.Caption);
    }
    // A warning means there is nothing to show: unloaded_ makes showEvent close the window and
    // closeEvent skip the unload. After an exception the warning is empty, so the plan combo is
    // still filled below.
    if (!warning.empty()) {
        MsgBox(warning, vb::vbExclamation, config_.Caption);
        unloaded_ = true;
        return;
    }
    cmbPlan->blockSignals(true);
    cmbPlan->clear();
    for (const ResultPlanEntry& e : frame_.Plans()) cmbPlan->addItem(Q(e.Text), e.Plan);
    cmbPlan->blockSignals(false);
    Sync();
}

// Only VrkError is caught here; other exceptions pass to the caller and skip Sync.
template <class Action>
void frmResultFrame::Run(Action action)
{
    {
        BusyCursor busy;
        try {
            action();
        } catch (const VrkError& e) {
            MsgBox(e.what(), vb::vbCritical, config_.Caption);
        }
    }
    // Runs after a failure too: a combo the user has already moved returns to the entry the frame
    // really holds.
    Sync();
}

// The controls show the frame's state; their signals stay quiet meanwhile.
void frmResultFrame::Sync()
{
    cmbPlan->blockSignals(true);
    cmbPlan->setCurrentIndex(frame_.PlanIndex());
    cmbPlan->blockSignals(false);
    cmbList->blockSignals(true);
    cmbList->setCurrentIndex(frame_.ListIndex());
    cmbList->blockSignals(false);
    QRadioButton* on = optNetugen[std::size_t(frame_.SelectedNetugen())];
    if (!on->isChecked()) {
        on->blockSignals(true);
        on->setChecked(true);
        on->blockSignals(false);
    }
    // The argument true asks about the plan, false about the list entry.
    cmdArrow[0]->setEnabled(frame_.PreviousEnabled(true));
    cmdArrow[1]->setEnabled(frame_.NextEnabled(true));
    cmdArrow[2]->setEnabled(frame_.PreviousEnabled(false));
    cmdArrow[3]->setEnabled(frame_.NextEnabled(false));
}

// An override may return null; the callers here test for it and then leave the focus alone.
QWidget* frmResultFrame::FocusTarget()
{
    return cmbList;
}

int frmResultFrame::ListIndex() const
{
    return frame_.ListIndex();
}

// Enter leads through the window: plan combo, its open list, the selected main/sub button, the
// list combo, its open list and, in capacity windows, FocusTarget. Returning true consumes the
// key; other events go on to the base class.
bool frmResultFrame::eventFilter(QObject* watched, QEvent* event)
{
    const bool capacity = config_.Kind == ResultFrameKind::Capacity;
    for (int c = 0; c < 2; ++c) {
        QComboBox* combo = c == 0 ? cmbPlan : cmbList;
        if (watched == combo && IsEnter(event)) {
            // Enter on a closed list opens it.
            combo->showPopup();
            listDropped_ = true;
            return true;
        }
        if (watched == views_[std::size_t(c)] && IsEnter(event)) {
            // Enter on the open list takes the entry and moves on.
            const int row = combo->view()->currentIndex().row();
            combo->hidePopup();
            listDropped_ = false;
            if (row >= 0) {
                if (combo == cmbPlan)
                    Run([&] { frame_.ChoosePlan(row); });
                else
                    Run([&] { frame_.ChooseEntry(row); });
            }
            if (combo == cmbPlan)
                optNetugen[std::size_t(frame_.SelectedNetugen())]->setFocus();
            else if (capacity)
                if (QWidget* target = FocusTarget()) target->setFocus();
            // Consuming the key keeps the combo from acting on it as well and choosing the entry a
            // second time.
            return true;
        }
        if (watched == combo && event->type() == QEvent::FocusOut) listDropped_ = false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != optNetugen[std::size_t(i)]) continue;
        if (IsEnter(event)) {
            cmbList->setFocus();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            optionMouseDown_ = true;
            // Pressing the button already shown sends no toggled signal, so the focus moves here
            // instead of in that handler.
            if (i == frame_.ShownNetugen()) {
                optionMouseDown_ = false;
                if (QWidget* target = FocusTarget()) target->setFocus();
            }
        }
        // Forgets an unfinished mouse press, so a later choice by keyboard is not taken for a
        // mouse choice.
        if (event->type() == QEvent::FocusOut) optionMouseDown_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

void frmResultFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window that failed its checks closes at its first showing.
    StartWorkWindow(this, unloaded_);
}

void frmResultFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimized window keeps the bar's last geometry.
    if (isMinimized()) return;
    const int w = client_->width();
    pnlToolBar_->setGeometry(0, 0, w, Py(kToolBarTwips));
    linToolBar_->setGeometry(0, pnlToolBar_->y() + pnlToolBar_->height(), w, 2);
}

void frmResultFrame::CloseWindow()
{
    CloseWorkWindow(this);
}

// An ignored close leaves unloaded_ false, so the next attempt tries the save again. Closing
// without saving sets it, as a successful unload does.
void frmResultFrame::closeEvent(QCloseEvent* event)
{
    if (!unloaded_) {
        try {
            // Ends with the try block, so the messages below appear without the busy cursor.
            BusyCursor busy;
            frame_.Unload();
        } catch (const VrkError& e) {
            // A page that could not be saved stays on screen with its edits,
            // unless the user chooses to close without them.
            MsgBox(e.what(), vb::vbCritical, config_.Caption);
            if (MsgBox(kCloseWithoutSaving, vb::vbYesNo | vb::vbQuestion, config_.Caption) != vb::vbYes) {
                event->ignore();
                return;
            }
        }
    }
    unloaded_ = true;
    event->accept();
}
