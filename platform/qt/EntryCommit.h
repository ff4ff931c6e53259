#pragma once
// What the user does next commits the entry being typed (a number box or a
// grid cell) first. A press of the mouse elsewhere (but on キャンセル), a
// button's or a menu's keys, and the window system's close box of the
// entry's window (閉じる and the program's end come by a press or keys)
// each commit it; where the entry refuses its commit (a number
// past its range, a key refused, a window's own check), the action stops
// there: the press or the keys do nothing, the window stays open, the focus
// stays in the entry and the word is said. A press that only moved the focus
// out of a refused entry is taken back the same way. Keys that end an entry
// (Enter, Tab) are judged by the entries themselves.
#include <Qt>

#include <functional>

class QWidget;

struct EntryCommit {
    // Commits what the entry holds as leaving it would; true when it refused
    // (its word said, its value kept).
    std::function<bool()> settle;
    // Gives the focus back to the entry after a refused commit took it away.
    std::function<void()> refocus;
    // The focus left the entry after all (no press to take back followed):
    // what leaving it does besides the commit.
    std::function<void()> gone;
};

// Registers the entry (a box, or a grid with its editors inside it); it is
// forgotten when the widget goes.
void RegisterEntry(QWidget* entry, EntryCommit commit);

// Told by an entry whose commit was refused as the focus left it: where the
// focus left for a mouse press, the press is taken back (it does nothing) and
// the focus returns to the entry; true then (the entry may hold back what
// leaving it does, its `gone` told if no press follows after all).
bool EntryRefusedAsFocusLeft(QWidget* entry);

// Why the focus last left a widget (a mouse press, Tab, a popup).
Qt::FocusReason LastFocusOutReason();
