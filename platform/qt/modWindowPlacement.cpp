/*
 * Saves, restores and corrects window positions. Each public function first turns the window into
 * the widget that really moves, its MDI frame if it has one, and then works on that widget's
 * rectangle. Top-level windows are measured in screen coordinates, MDI frames in those of the
 * document area's viewport.
 */
#include "platform/qt/modWindowPlacement.h"

#include "platform/FormPlacement.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

// The widget that is moved: a work window's frame inside the main window.
QWidget* Frame(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub;
    return window;
}

bool IsMdiChild(QWidget* frame)
{
    return qobject_cast<QMdiSubWindow*>(frame) != nullptr;
}

// A top-level window is measured with its title bar and borders; a child widget's geometry is its
// whole rectangle already.
QRect OuterRect(QWidget* frame)
{
    return frame->isWindow() ? frame->frameGeometry() : frame->geometry();
}

// move() of a window places its outer frame, as the outer rectangle is measured.
void MoveOuter(QWidget* frame, int left, int top)
{
    frame->move(left, top);
}

// Falls back from the window's own screen to the primary one, and to a 1024 by 768 rectangle when
// there is no screen.
QRect WorkArea(QWidget* frame)
{
    QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The right and bottom edges are corrected before the left and top, so a window too large for the
// area ends with its title in view. QRect's right() is the last pixel inside, hence the + 1: in an
// area 1024 wide, a window 300 wide at 900 moves to 724.
void FitInside(QWidget* frame, const QRect& area)
{
    const QRect rect = OuterRect(frame);
    int left = rect.x();
    int top = rect.y();
    if (left + rect.width() > area.right() + 1) left = area.right() + 1 - rect.width();
    if (left < area.left()) left = area.left();
    if (top + rect.height() > area.bottom() + 1) top = area.bottom() + 1 - rect.height();
    if (top < area.top()) top = area.top();
    MoveOuter(frame, left, top);
}

}  // namespace

void CenterForm(QWidget* window, QWidget* owner)
{
    QWidget* frame = Frame(window);
    const QRect rect = OuterRect(frame);
    if (!owner) {
        QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect area = screen->geometry();
        MoveOuter(frame, area.x() + (area.width() - rect.width()) / 2, area.y() + (area.height() - rect.height()) / 2);
        return;
    }
    // For an MDI child the owner's rectangle is not used: the frame is centred in its own parent,
    // where its coordinates start at 0.
    if (IsMdiChild(frame)) {
        QWidget* inner = frame->parentWidget();
        MoveOuter(frame, (inner->width() - rect.width()) / 2, (inner->height() - rect.height()) / 2);
        return;
    }
    const QRect ownerRect = OuterRect(owner);
    MoveOuter(frame, ownerRect.x() + (ownerRect.width() - rect.width()) / 2,
              ownerRect.y() + (ownerRect.height() - rect.height()) / 2);
}

void FitFormToWorkArea(QWidget* window)
{
    QWidget* frame = Frame(window);
    FitInside(frame, WorkArea(frame));
}

void FitFormInParent(QWidget* window, QWidget* container)
{
    QWidget* inner = container;
    // The viewport leaves out the area's scroll bars and borders, and the frames' coordinates are
    // relative to it.
    if (auto* area = qobject_cast<QMdiArea*>(container)) inner = area->viewport();
    FitInside(Frame(window), QRect(QPoint(0, 0), inner->size()));
}

namespace {

int StateOf(QWidget* frame)
{
    if (frame->isMinimized()) return 1;
    if (frame->isMaximized()) return 2;
    return 0;
}

// A window the user can size: the main window, or any window whose size is not fixed.
bool IsSizable(QWidget* frame)
{
    // A fixed size makes the minimum and the maximum equal.
    return frame->minimumSize() != frame->maximumSize();
}

}  // namespace

void SaveFormPlacement(QWidget* window, const std::string& iniFile, const std::string& section)
{
    QWidget* frame = Frame(window);
    const int state = StateOf(frame);
    // The normal rectangle, so that a minimised or maximised window keeps its restored size.
    QRect rect = frame->isWindow() && state != 0 ? frame->normalGeometry() : frame->geometry();
    // A window may have no normal rectangle yet; its present one is saved rather than an empty
    // one.
    if (rect.isEmpty()) rect = frame->geometry();
    SaveFormPlacementValue(iniFile, section, {rect.x(), rect.y(), rect.width(), rect.height(), state});
}

void LoadFormPlacement(QWidget* window, const std::string& iniFile, const std::string& section,
                       bool restoreMinimizedAsNormal)
{
    QWidget* frame = Frame(window);
    const QRect rect = frame->geometry();
    const bool sizable = IsSizable(frame);
    // The present place goes in as the default, so missing settings come back as the same value
    // and the next check leaves the window untouched.
    const FormPlacement current{rect.x(), rect.y(), rect.width(), rect.height(), StateOf(frame)};
    const FormPlacement placement =
        LoadFormPlacementValue(iniFile, section, current, sizable, restoreMinimizedAsNormal);
    if (placement == current) return;
    if (sizable)
        frame->setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
    else
        frame->move(placement.Left, placement.Top);
    if (!sizable) return;
    // The geometry is set before the state, so that a maximised window has the saved rectangle to
    // return to. The opposite flag is cleared each time because the two states are separate bits
    // that could both stand.
    switch (placement.State) {
    case 1:
        frame->setWindowState((frame->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        break;
    case 2:
        frame->setWindowState((frame->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    default:
        frame->setWindowState(frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    }
}
