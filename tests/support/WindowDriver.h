#pragma once
// Drives windows in tests on the offscreen platform: show a window, type, press
// keys, click buttons, answer a modal dialog, close. Events are sent directly,
// so nothing waits.
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QAbstractButton;
class QComboBox;
class vaSpread;

// Shows the window, makes it the active window and lets pending events run.
void ShowWindow(QWidget* window);
// Lets posted events run (queued calls, deferred layout).
void ProcessEvents();
// Runs `action` on the modal dialog the next statement opens, once it shows.
void WhenModalShown(std::function<void(QWidget* dialog)> action);

// A button under `root` whose text, without its "&" mnemonic marks and "(&X)"
// suffix, is `text` (or the text exactly); fails the test when there is none.
QAbstractButton* FindButton(QWidget* root, const QString& text);
// Clicks that button.
void ClickButton(QWidget* root, const QString& text);
// Presses and releases the left mouse button at the widget's centre (a
// label or picture that acts on a click).
void ClickWidget(QWidget* widget);
// The same as the window system delivers a user's click: the press moves
// the focus first (to a widget that takes it on a click), then reaches the
// widget; a button clicked so runs only if nothing took the press back.
void ClickAsUser(QWidget* widget, QPoint at = QPoint(-1, -1));
// A user's click on a grid cell, the same way.
void ClickCellAsUser(vaSpread* grid, int col, int row);
// A user's click on a widget of another window of the program (the menu
// window): the window system makes that window the active one first, then
// the click arrives as above.
void ClickInOtherWindowAsUser(QWidget* widget, QPoint at = QPoint(-1, -1));
// Sends a key press and release to the widget that has the focus under `target`
// (or to `target`).
void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Ctrl+Tab as the keyboard sends it to the widget with the focus (else
// `target`): Control pressed, Tab pressed and released, Control released,
// the events in hand done after each.
void PressCtrlTab(QWidget* target);
// Types the text character by character as key presses.
void TypeInto(QWidget* target, const QString& text);
// Commits the text as an input method would (how Japanese text arrives).
void CommitInput(QWidget* target, const QString& text);
// Grid cells, as the user reaches them.
void ClickCell(vaSpread* grid, int col, int row, Qt::MouseButton button = Qt::LeftButton);
void DoubleClickCell(vaSpread* grid, int col, int row);
// Clicks the cell and types the text into it (Japanese text arrives as an input
// method commits it); the edit stays open until Enter or a move.
void TypeIntoCell(vaSpread* grid, int col, int row, const QString& text);
// Clicks the combo cell, opens its list, picks the entry and lets the grid end the edit.
void PickComboEntry(vaSpread* grid, int col, int row, int index);
// The same without a failure: false when the cell's list did not open (a row not yet entered, a locked cell).
bool TryPickComboEntry(vaSpread* grid, int col, int row, int index);
// The open list of the grid's combo cell, or null.
QWidget* OpenComboPopup(vaSpread* grid);

// How a drop-down's open list is closed without a choice: Escape, a click
// elsewhere, or Enter before any move in the list, the list opened from the
// keyboard (Alt+Down) or by a click on the box.
enum class CloseList { Escape, ClickElsewhere, EnterWithoutMove, MouseOpenThenEnter };
inline constexpr CloseList kEveryCloseList[] = {CloseList::Escape, CloseList::ClickElsewhere,
                                                CloseList::EnterWithoutMove, CloseList::MouseOpenThenEnter};
const char* CloseListName(CloseList how);
// Drops the list down (as a click on its button does, or as `how` opens it),
// then closes it without a choice; false (and a test failure) when the list
// did not open or stays open.
bool DropDownAndClose(QComboBox* combo, CloseList how);
// The same on a grid's combo cell: the cell reached (clicked, or made
// active from the keyboard), its list opened, closed without a choice, the
// edit left to end. False without a failure when the cell does not drop its
// list there (a row not yet entered).
bool DropDownCellAndClose(vaSpread* grid, int col, int row, CloseList how);

// Closes the window as the close box does; false when the window refused.
bool CloseWindow(QWidget* window);
// Closes the window as the window system's close box does (its close event
// spontaneous); false when it stays.
bool CloseAsUser(QWidget* window);
