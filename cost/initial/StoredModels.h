#pragma once
// A project stores the equipment it chose as the model's position in its
// kind's list (NETUYOU, KUUYOU, RCCBLIST). A model inserted into or deleted
// from a kind in the master renumbers the kind, so a stored position can come
// to name another model than the one recorded when it was chosen
// (ChosenModels). Nothing is changed without the user's yes; no run prices or
// charges a re-pointed choice, whatever the stage flags say.
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/KikiYouryouPage.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct RepointedModel {
    int Plan = 0;                             // 1..3
    YouryouKind Kind = YouryouKind::Netuyou;  // the file holding the choice
    int32_t Record = 0;                       // its record in that file
    int Netugen = 1;                          // 1 main, 2 sub
    std::string Code;                         // the equipment category
    std::string Name;                         // its name
    std::string Where;                        // its floor and system number, or floor and room (UnitPlaces)
    int Stored = 0;                           // the position stored
    std::string Recorded;                     // the model the project chose: rating and unit
    std::string Now;                          // what the stored position names today; "" past the list
    int Found = 0;                            // the chosen model's position today; 0 when it is gone
    int ListSize = 0;                         // the kind's models today
    // What is known of the choice: recorded when chosen; only the last
    // estimate's line (Recorded is its figure); or not even which of its
    // category's lines was the row's (Recorded lists those left, if any).
    Evidence Known = Evidence::Whole;
    double Units = 0;       // the units the row holds now
    int EstimateUnits = 0;  // a row picked since: the units its estimate priced; 0 not known
};

// The stored choices of every plan whose position does not name the model
// recorded for them: another model, or none while the recorded model is
// listed elsewhere, or a model the last estimate cannot tell. A position
// past the kind's list whose model is gone is not one of these: it stays as
// stored, shown by its recorded figures. Master failures raise VrkError.
std::vector<RepointedModel> FindRepointedModels();

// The question put to the user: what differs, in words that say only what
// is known, and what yes and no do.
std::string RepointedModelsQuestion(const std::vector<RepointedModel>& models);

// Brings each choice back to the model the project chose, where the master
// still has it (NETUYOU / KUUYOU, the running cost's RCCBLIST and the record
// of the choice); a model that is gone is stored past the kind's list
// (kGoneModel), so that it shows by its figures as not in the master and is
// never priced, and the initial and running cost are then to be run again
// (their stage flags reset), as they are after a row picked since the last
// estimate goes back to the estimate's model and units; a row whose model
// the evidence does not tell is left as it is. Returns whether such a reset
// was made.
bool BringBackModels(const std::vector<RepointedModel>& models);

inline const char* const kRepointedRefused =
    "プロジェクトで選んだ機種と異なる機種を指している機器があるため、計算を行いません。";
// The same of units known only by an earlier release's last estimate, which
// cannot tell what the user chose since.
inline const char* const kEstimateDiffersRefused =
    "前回のイニシャルコストと異なる機種を指している機器があるため、計算を行いません。";
// What mends such a refusal, said after the units.
inline const char* const kRepointedRemedy =
    "「熱源機器容量」または「空調機能力」でこれらの機器の機種を選ぶと、計算できます。";

// What stops a run, naming the units; "" when it may go on. Every run that
// prices or charges stored models asks this itself: a re-pointed choice
// stops it, and so does a unit whose chosen model the master no longer holds
// (FindLostModels), with the step that cures it. Master failures raise VrkError.
// `unitKinds`, where given, receives the kinds (BuzaiIDL) of the project's
// units, those whose models the capacity run chooses (CapacityRunKinds).
std::string StoredModelsRefusal(std::set<int64_t>* unitKinds = nullptr);

// What the open says of the units whose chosen model the master no longer
// holds, with the steps that cure them; nothing where there are none.
void TellLostModels();
// The open's check: the re-pointed choices asked about (ConfirmStoredModels),
// then the lost ones told, the rows and the master read once for both.
void ConfirmAndTellStoredModels();

// Asks about the re-pointed choices, if any, under the caption (No the
// default); yes brings them back. True when no re-pointed choice remains. A failure to read or
// write is shown and counts as one remaining.
bool ConfirmStoredModels(const std::string& caption);
// The same before a run: after No a box says the run does not go on, naming
// the units as the run's own refusal does.
bool ConfirmStoredModelsBeforeRun(const std::string& caption);
