#pragma once
// What the user does next commits the entry being typed (a number box or a
// grid cell) first. A button's press or keys, a menu's, the window system's
// close box of the entry's window (閉じる and the program's end come by a
// press or keys), and an item of another window that acts on the entry's
// window (the menu window's) each commit it; where the entry refuses its
// commit (a number past its range, a key refused, a window's own check),
// that action stops there: it does nothing, the window stays open, the
// focus stays in (or comes back to) the entry and the range is said. A press
// onto another cell or box is no such action: the refused entry gets back
// the value it holds, says which figure was refused and which is kept, and
// the press goes on, so that what is typed next lands where the user
// clicked. Keys that end an entry (Enter, Tab, arrows) are judged by the
// entries themselves. A switch to another window of the program leaves the
// entry as typed, to be judged by what comes next.
#include <Qt>

#include <functional>
#include <string>

class QPoint;
class QWidget;

struct EntryCommit {
    // Commits what the entry holds as leaving it would; true when it refused
    // (its word said, its value kept).
    std::function<bool()> settle;
    // Gives the focus back to the entry after a refused commit took it away.
    std::function<void()> refocus;
    // The focus left the entry after all (no press to take back followed,
    // or the press went on to another cell or box): what leaving it does
    // besides the commit.
    std::function<void()> gone;
    // Whether a press at this point (global) of the entry's own widget
    // reaches a cell or box that takes typing, rather than one that acts (a
    // grid's button cell); null: every point does.
    std::function<bool(const QPoint& global)> boxAt;
};

// Registers the entry (a box, or a grid with its editors inside it); it is
// forgotten when the widget goes.
void RegisterEntry(QWidget* entry, EntryCommit commit);

// Told by an entry whose commit was refused as the focus left it: where the
// focus left for a mouse press, the press decides: one that acts is taken
// back (it does nothing) and the focus returns to the entry; one onto
// another cell or box goes on, the entry's word naming the figure refused
// and the value kept. True then (the entry holds back what leaving it does,
// its `gone` told once the focus has gone for good).
bool EntryRefusedAsFocusLeft(QWidget* entry);

// Told by an entry as it refuses a figure and shows the value it keeps
// again (the refused figure empty where a refused key left it as it was):
// what a press onto another cell or box then says.
void NoteRefusedFigure(QWidget* entry, const std::string& refused, const std::string& kept);

// Says what the entry's refused figure became as a press onto another cell
// or box (of its own grid, too) left it: the figure refused and the value
// kept, in the window and beside the entry.
void SayEntryLeft(QWidget* entry);

// Whether the focus leaving the entry for this reason went to another window
// of the program that is not a dialog of its own (the menu window), or to
// another program: the entry is left as typed, judged by what comes next.
bool FocusLeftForAnotherWindow(const QWidget* entry, Qt::FocusReason reason);

// For an action of another window on `window` (the menu window's items
// close the work window): commits the entry that has, or last had, the focus
// in it as the action would. Where it refuses, the window is made active
// again, the focus is back in the entry, the range is said and true is
// returned: the action stops.
bool EntryStopsAction(QWidget* window);

// Why the focus last left a widget (a mouse press, Tab, a popup).
Qt::FocusReason LastFocusOutReason();
