#pragma once
// One step of a generated sequence, as a user or a keeper takes it, and its
// text: the text is what a failing sequence prints and what a kept case
// reads back, so a shrunk sequence pastes into a case as printed. Figures a
// step carries (a plan, a row, an entry) are taken modulo what the window
// offers when the step is taken, so every generated step means something on
// every project and a shrunk one still does.
#include <string>
#include <vector>

namespace sequences {

enum class Act {
    Run,            // a run of the menu (item), every question answered yes or no
    Reopen,         // saved, closed, opened again
    Look,           // a window (item) opened from the menu and closed unedited
    Pair,           // F02: plan's column, row, entry picked
    Share,          // F13: plan's main share typed (value; -1 blank)
    Pick,           // F15/F16 (item): plan, group, row, model entry picked
    Count,          // F15/F16: a count typed
    Master,         // VrkM: what (below) on the model of a row of F15/F16
    Cell,           // F01's floor rows (holiday patterns) or F05's rooms (their systems): a list cell's entry picked
    Figure,         // F01: a figure box (value) typed
    OwnMachineOut,  // VrkM 熱源システム部材: the plan's main set without its own machine
    Damage,         // the saved project file damaged, then opened and closed
};

// What a keeper does to the model a row of F15/F16 chose.
enum class Keeper {
    Delete,      // the model's row deleted in 部材規格
    Times10,     // a figure of the model (column `value`) typed ten times over
    Times100,    // … a hundred times over
    LinkOut,     // a linked material of the model's class deleted in 資材設定 (entry `value`)
    Insert,      // a model added before it in 部材規格: its figures, the first a tenth larger
    Append,      // a model added after its kind's last in 部材規格: the last's figures, the first two half as large again
};

// How the file is damaged.
enum class Harm {
    Cut,          // cut at `value` per mille of its length
    Flip,         // the byte at `value` per mille inverted
    HeaderField,  // header field `value` (of those listed in Steps.cpp) garbled
    PointerAndFlip,  // where-the-records-start moved and a byte before the records inverted (`value` gives both)
};

struct Step {
    Act act = Act::Run;
    std::string item;  // "D11" … for Run and Look, "F15" or "F16" for rows
    bool yes = true;   // Run: the answer to every question; Master: the answer VrkM's questions get
    int plan = 1;
    int group = 0;     // the capacity window's group (its list entry)
    int row = 1;
    int col = 1;       // Cell: the grid's column; Figure: the box
    int value = 0;     // the entry, count, share, column, figure or per mille
    Keeper keeper = Keeper::Delete;
    Harm harm = Harm::Cut;
};

std::string Text(const Step& step);
std::string Text(const std::vector<Step>& steps);
// The step a text names; throws std::invalid_argument on any other text.
Step ParseStep(const std::string& text);
// Steps separated by "; ".
std::vector<Step> ParseSteps(const std::string& text);

// The header's fields a damage step may garble, by their offset and length.
struct HeaderField {
    const char* name;
    int at, length;
};
const std::vector<HeaderField>& DamagedHeaderFields();

}  // namespace sequences
