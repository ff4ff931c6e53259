/*
 * Drives one modal showing: Run lets the derived class fill itself through BeginShowing, places
 * the window and waits in exec until HideDialog calls done. Esc and the close box both end in
 * reject, which clears ReturnValue before hiding. The tab helpers link a tab to its plan by a key
 * kept as tab data, because index and plan number drift apart when a plan is absent.
 */
#include "design/plans/frmRoomDialog.h"

#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

using dialogunits::Q;
using dialogunits::TwipsRect;

frmRoomDialog::frmRoomDialog(QWidget* owner, const char* name, const char* caption, int width, int height)
    : QDialog(owner)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(Q(caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    setFixedSize(TwipsRect(0, 0, width, height).size());
}

bool frmRoomDialog::Run(QPoint mouse)
{
    ReturnValue = false;
    try {
        BeginShowing();
    } catch (const VrkError& e) {
        ShowError(e.what());
        return false;
    }
    // The size is fixed in the constructor, so the position can be corrected against the work area
    // before the window is visible.
    move(mouse);
    FitFormToWorkArea(this);
    // Runs at each showing and so also reaches children added since the last one. Qt keeps a
    // filter once per object, so repeating the call does not handle a key twice.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    exec();
    return ReturnValue;
}

void frmRoomDialog::HideDialog()
{
    done(ReturnValue ? Accepted : Rejected);
}

void frmRoomDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the event stops Qt's own closing; done() then hides the window.
    event->ignore();
    reject();
}

bool frmRoomDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // An open list is a window of its own: its Esc only closes the list.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget && widget->window() == this) {
            reject();
            // Swallows the key, so the control that has the focus does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRoomDialog::reject()
{
    ReturnValue = false;
    HideDialog();
}

void frmRoomDialog::FillPlanTabs(QTabBar* tabs)
{
    // The first tab added becomes current and would emit currentChanged while the bar is still
    // being filled.
    const QSignalBlocker block(tabs);
    while (tabs->count() > 0) tabs->removeTab(0);
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const int i = tabs->addTab(Q(PlanTabText(plan)));
        // With plans 1 and 3 present, the tab at index 1 carries "Plan3".
        tabs->setTabData(i, QStringLiteral("Plan%1").arg(plan));
    }
}

std::string frmRoomDialog::PlanTabText(int plan)
{
    static const char* const digits[] = {"１", "２", "３"};
    return plan >= 1 && plan <= 3 ? std::string("プラン") + digits[plan - 1] : std::string();
}

// Reads the last character of the key, so "Plan2" gives 2; this holds for one-digit plans. An
// index outside the bar has no data and gives 0.
int frmRoomDialog::PlanOfTab(const QTabBar* tabs, int index)
{
    const QString key = tabs->tabData(index).toString();
    return key.isEmpty() ? 0 : key.right(1).toInt();
}

// Answers -1 when the plan has no tab; callers test for it before selecting.
int frmRoomDialog::TabOfPlan(const QTabBar* tabs, int plan)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == QStringLiteral("Plan%1").arg(plan)) return i;
    return -1;
}

void frmRoomDialog::CaretAtEndOnFocus(QLineEdit* box)
{
    TextBoxEvents events;
    events.GotFocus = [box] {
        box->deselect();
        box->end(false);
    };
    InstallTextBoxEvents(box, std::move(events));
}

void frmRoomDialog::ShowError(const std::string& text) const
{
    MsgBox(text, vb::vbCritical, windowTitle().toStdString());
}

QPushButton* frmRoomDialog::MakeButton(const char* name, const char* caption, int left, int top, int width, int height)
{
    auto* b = new QPushButton(Q(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(TwipsRect(left, top, width, height));
    // Keeps Enter for the button the caller makes the default.
    b->setAutoDefault(false);
    return b;
}
