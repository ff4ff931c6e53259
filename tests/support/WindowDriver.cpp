/*
 * Turns test steps into Qt mouse, key, input-method and close events and delivers them directly to
 * widgets. Key helpers other than PressCtrlTab ask FocusUnder for the receiver just before each
 * event, because the previous one may have opened or ended an editor. Grid helpers turn 1-based
 * cell positions into a point on the viewport and share the mouse and key paths. The drop-down
 * helpers open a list as a CloseList value asks, then leave closing and checking it to
 * CloseOpenList. Failures are recorded without stopping the function, so helpers also return null
 * or false.
 */
#include "tests/support/WindowDriver.h"

#include "platform/qt/vaSpread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <utility>

namespace {

QString WithoutMnemonic(QString text)
{
    // The suffix has to go first: once the "&" is removed the pattern no longer matches.
    // "Close(&C)" becomes "Close", and "&Save" becomes "Save".
    static const QRegularExpression suffix(QStringLiteral("\\(&.\\)$"));
    text.remove(suffix);
    text.remove(QLatin1Char('&'));
    return text;
}

// Picks the receiver of a key: the application's focus widget if it is `target` or lies inside it,
// else the child that `target` remembers as its own focus widget, else `target` itself. Focus in
// another window is thus ignored.
QWidget* FocusUnder(QWidget* target)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == target || target->isAncestorOf(focus))) return focus;
    if (QWidget* own = target->focusWidget()) return own;
    return target;
}

}  // namespace

void ProcessEvents()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

void ShowWindow(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ProcessEvents();
}

void WhenModalShown(std::function<void(QWidget* dialog)> action)
{
    // The zero timer fires in the next event loop that runs, normally the one the dialog starts.
    // Call this directly before the statement that opens the dialog; a ProcessEvents between them
    // would fire it too early and record a failure. A dialog that blocks its caller stays open
    // until `action` closes it.
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal dialog was shown";
            return;
        }
        action(modal);
    });
}

QAbstractButton* FindButton(QWidget* root, const QString& text)
{
    QList<QAbstractButton*> buttons = root->findChildren<QAbstractButton*>();
    // findChildren leaves out the root itself, so a button passed as `root` is added by hand,
    // ahead of its children.
    if (auto* self = qobject_cast<QAbstractButton*>(root)) buttons.prepend(self);
    for (QAbstractButton* b : buttons)
        if (b->text() == text || WithoutMnemonic(b->text()) == text) return b;
    ADD_FAILURE() << "no button \"" << text.toStdString() << "\" in " << root->metaObject()->className();
    return nullptr;
}

void ClickButton(QWidget* root, const QString& text)
{
    // FindButton has already recorded the failure when it gives null, so nothing more is reported
    // here.
    if (QAbstractButton* b = FindButton(root, text)) b->click();
}

void ClickWidget(QWidget* widget)
{
    const QPointF pos(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, pos, widget->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, widget->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void ClickAsUser(QWidget* widget, QPoint at)
{
    // The press can run code that deletes the widget; the guarded pointer tells whether the
    // release still has a receiver.
    QPointer<QWidget> w(widget);
    // A negative x selects the centre, whatever y is: a widget of 80 by 20 is then clicked at (40,
    // 10).
    const QPointF pos = at.x() < 0 ? QPointF(widget->width() / 2.0, widget->height() / 2.0) : QPointF(at);
    QMouseEvent press(QEvent::MouseButtonPress, pos, widget->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Spontaneous, as the window system's: the application gives the focus first.
    QSpontaneKeyEvent::setSpontaneous(&press);
    // Calls notify directly because sendEvent clears the spontaneous mark, and without that mark
    // the press would not move the focus.
    QApplication::instance()->notify(widget, &press);
    if (!w) return;
    QMouseEvent release(QEvent::MouseButtonRelease, pos, widget->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::instance()->notify(widget, &release);
    ProcessEvents();
}

void ClickInOtherWindowAsUser(QWidget* widget, QPoint at)
{
    QWidget* window = widget->window();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ProcessEvents();
    ClickAsUser(widget, at);
}

void ClickCellAsUser(vaSpread* grid, int col, int row)
{
    // Columns and rows count from 1 here and from 0 in the model, so col 3, row 2 is index(1, 2).
    // An empty rectangle records a failure, but the click is still sent.
    const QRect r = grid->visualRect(grid->model()->index(row - 1, col - 1));
    if (r.isEmpty()) ADD_FAILURE() << "cell (" << col << ", " << row << ") is not on screen";
    ClickAsUser(grid->viewport(), r.center());
}

void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers)
{
    // These keys carry the character a keyboard would send with them; other keys, such as the
    // arrows, go out with empty text.
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape) text = QString(QChar(27));
    else if (key == Qt::Key_Backspace) text = QString(QChar(8));
    else if (key == Qt::Key_Tab) text = QStringLiteral("\t");
    else if (key == Qt::Key_Space) text = QStringLiteral(" ");
    QWidget* w = FocusUnder(target);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    // Looked up again because the press may have moved the focus or destroyed the widget that
    // received it, as when Return ends a cell's edit.
    QWidget* after = FocusUnder(target);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(after, &release);
}

void PressCtrlTab(QWidget* target)
{
    const std::pair<QEvent::Type, int> keys[] = {{QEvent::KeyPress, Qt::Key_Control},
                                                 {QEvent::KeyPress, Qt::Key_Tab},
                                                 {QEvent::KeyRelease, Qt::Key_Tab},
                                                 {QEvent::KeyRelease, Qt::Key_Control}};
    for (const auto& [type, key] : keys) {
        // Uses the application's focus wherever it is, not FocusUnder, since Ctrl+Tab may move it
        // out of `target` between two of these events.
        QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        // Control counts as held from its own press through the release of Tab, and is dropped on
        // its own release.
        const Qt::KeyboardModifiers held =
            type == QEvent::KeyRelease && key == Qt::Key_Control ? Qt::NoModifier : Qt::ControlModifier;
        QKeyEvent e(type, key, held, key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
        QApplication::sendEvent(w, &e);
        ProcessEvents();
    }
}

void TypeInto(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        // Qt's codes for ASCII letters and digits equal the upper-case character, so "a" gives 65,
        // Key_A, and "7" gives 55, Key_7. Characters with no case here keep key 0 and are carried
        // by the event's text alone.
        int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : 0;
        if (c == QLatin1Char(' ')) key = Qt::Key_Space;
        if (c == QLatin1Char('.')) key = Qt::Key_Period;
        if (c == QLatin1Char('-')) key = Qt::Key_Minus;
        // Asked for each character: the first may open an editor in a grid, and the rest must then
        // go to that editor.
        QWidget* w = FocusUnder(target);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(FocusUnder(target), &release);
    }
}

void CommitInput(QWidget* target, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(FocusUnder(target), &event);
}

namespace {

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QPoint CellCentre(vaSpread* grid, int col, int row)
{
    QRect r = grid->visualRect(grid->model()->index(row - 1, col - 1));
    if (r.isEmpty()) ADD_FAILURE() << "cell (" << col << ", " << row << ") is not on screen";
    return r.center();
}

}  // namespace

void ClickCell(vaSpread* grid, int col, int row, Qt::MouseButton button)
{
    QPoint pos = CellCentre(grid, col, row);
    SendMouse(grid->viewport(), QEvent::MouseButtonPress, pos, button, button);
    SendMouse(grid->viewport(), QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void DoubleClickCell(vaSpread* grid, int col, int row)
{
    QPoint pos = CellCentre(grid, col, row);
    QWidget* v = grid->viewport();
    SendMouse(v, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    SendMouse(v, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    // In Qt's sequence for a double click, this event takes the place of the second press.
    SendMouse(v, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    SendMouse(v, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

void TypeIntoCell(vaSpread* grid, int col, int row, const QString& text)
{
    ClickCell(grid, col, row);
    bool ascii = true;
    // One character outside ASCII sends the whole text by way of the input method. Empty text
    // counts as ASCII, so the cell is clicked and nothing is typed.
    for (QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii) {
        TypeInto(grid, text);
        return;
    }
    // The first character starts the edit; the rest arrives in the editor.
    CommitInput(grid, text.left(1));
    if (text.size() > 1) CommitInput(grid, text.mid(1));
}

QWidget* OpenComboPopup(vaSpread* grid)
{
    for (QComboBox* combo : grid->findChildren<QComboBox*>())
        if (combo->view()->isVisible()) return combo->view();
    return nullptr;
}

bool TryPickComboEntry(vaSpread* grid, int col, int row, int index)
{
    ClickCell(grid, col, row);
    // The click alone may have opened the list, so Alt+Down is sent just when it has not.
    if (!OpenComboPopup(grid)) PressKey(grid, Qt::Key_Down, Qt::AltModifier);
    ProcessEvents();
    auto* view = qobject_cast<QAbstractItemView*>(OpenComboPopup(grid));
    if (!view) return false;
    // `index` counts the list's entries from 0. Making the entry current does not choose it yet;
    // the Enter sent to the view does.
    view->setCurrentIndex(view->model()->index(index, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(view, &enter);
    ProcessEvents();
    return true;
}

void PickComboEntry(vaSpread* grid, int col, int row, int index)
{
    if (!TryPickComboEntry(grid, col, row, index))
        ADD_FAILURE() << "the combo list of cell (" << col << ", " << row << ") did not open";
}

bool CloseAsUser(QWidget* window)
{
    // The native window belongs to the top-level widget, so a child may be passed too. It is null
    // until the window has been created, for instance before it is first shown.
    QWindow* handle = window->window()->windowHandle();
    if (!handle) {
        ADD_FAILURE() << "the window has no window of the system's";
        return false;
    }
    // As the window system delivers its close box: to the window, spontaneous.
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::sendEvent(handle, &close);
    ProcessEvents();
    return close.isAccepted();
}

bool CloseWindow(QWidget* window)
{
    bool closed = window->close();
    ProcessEvents();
    return closed;
}

namespace {

bool CloseOpenList(QComboBox* box, CloseList how)
{
    ProcessEvents();
    // A grid's editor is gone once its edit has ended.
    QPointer<QComboBox> combo(box);
    // Copied now, because the box may no longer exist when a failure message needs its name.
    const std::string name = box->objectName().toStdString();
    QAbstractItemView* view = combo->view();
    if (!view->isVisible()) {
        ADD_FAILURE() << "the list of " << name << " did not open";
        return false;
    }
    if (how == CloseList::Escape) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
        QApplication::sendEvent(view, &escape);
    } else if (how == CloseList::EnterWithoutMove || how == CloseList::MouseOpenThenEnter) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(view, &enter);
    } else {
        // A press outside the open list, as a click on another part of the window.
        QWidget* popup = view->window();
        // Measured from the popup's own corner and past its far edges: a popup of 200 by 100 gets
        // the press at (240, 140).
        const QPoint outside(popup->width() + 40, popup->height() + 40);
        SendMouse(popup, QEvent::MouseButtonPress, outside, Qt::LeftButton, Qt::LeftButton);
        SendMouse(popup, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    }
    ProcessEvents();
    // A combo that has been deleted counts as closed. A list that stays open is hidden after the
    // failure, so that it does not catch the events of later steps.
    if (combo && combo->view()->isVisible()) {
        ADD_FAILURE() << "the list of " << name << " stays open";
        combo->hidePopup();
        return false;
    }
    return true;
}

}  // namespace

const char* CloseListName(CloseList how)
{
    switch (how) {
    case CloseList::Escape: return "Escape";
    case CloseList::ClickElsewhere: return "a click elsewhere";
    case CloseList::EnterWithoutMove: return "Enter without a move";
    case CloseList::MouseOpenThenEnter: return "opened by a click, Enter";
    }
    return "";
}

bool DropDownAndClose(QComboBox* combo, CloseList how)
{
    // Each way of closing needs its own opening: a click on the box, the keyboard with tab focus,
    // or showPopup with mouse focus. Both Enter cases close alike and differ in this step.
    if (how == CloseList::MouseOpenThenEnter) {
        ClickWidget(combo);
    } else if (how == CloseList::EnterWithoutMove) {
        combo->setFocus(Qt::TabFocusReason);
        PressKey(combo, Qt::Key_Down, Qt::AltModifier);
    } else {
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
    }
    return CloseOpenList(combo, how);
}

bool DropDownCellAndClose(vaSpread* grid, int col, int row, CloseList how)
{
    if (how == CloseList::EnterWithoutMove) {
        // Reached from the keyboard: the cell made active, its list opened by Alt+Down.
        grid->setFocus(Qt::TabFocusReason);
        grid->SetActiveCell(col, row);
        ProcessEvents();
        // The grid may not move to the requested cell; that gives false without a test failure, as
        // for a cell whose list does not drop.
        if (grid->ActiveCol() != col || grid->ActiveRow() != row) return false;
    } else {
        ClickCell(grid, col, row);
    }
    ProcessEvents();
    if (!OpenComboPopup(grid)) PressKey(grid, Qt::Key_Down, Qt::AltModifier);
    ProcessEvents();
    for (QComboBox* combo : grid->findChildren<QComboBox*>())
        if (combo->view()->isVisible()) {
            // Returns straight after the first visible list, because ending the edit may delete
            // editors that the remaining pointers of this loop refer to.
            const bool closed = CloseOpenList(combo, how);
            ProcessEvents();
            return closed;
        }
    return false;
}
