#pragma once
// A drop-down list that reports when it drops its list down. Dropping the
// list down chooses nothing: with no entry chosen (a stored value the list
// lacks) it opens with nothing chosen, and the list closed without a choice
// (Enter without a move, Escape, a click elsewhere) leaves the box as it was.
#include <QComboBox>

#include <functional>
#include <string>

class vaSpread;

class VrkDropDownList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> DropDown;
    void showPopup() override;
};

// What a drop-down shows for a stored value its list lacks: its number, after
// the name the project stores beside it where there is one
// ("(99) 一覧にありません", "研究所 (99) 一覧にありません"); nothing for 0
// without a name, which stores no value.
std::string KeptValueText(long number, const std::string& name = {});

// Shows entry `index` of `box`; with none (-1), `kept` in its place, offered
// by no entry: a stored value the list lacks stays shown, and stored, until
// the user picks an entry. An empty `kept` shows nothing there.
void ShowEntryOrKept(QComboBox* box, int index, const std::string& kept);
// The same for a grid's combo cell: entry `index`, or `kept` as the cell's
// text with no entry chosen.
void ShowCellEntryOrKept(vaSpread& grid, int col, int row, int index, const std::string& kept);

// Every drop-down list of the program (combo boxes and grid combo cells
// alike), opened over a stored value it lacks (no entry chosen), opens with
// nothing chosen; Enter before the user moves in the list (a key or the
// mouse) closes it choosing nothing, as Escape does, instead of taking the
// entry the list would put under the cursor. Installed once on the
// application, after it exists.
void InstallDropDownGuard();
