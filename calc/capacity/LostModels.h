#pragma once
// A unit whose chosen model the master no longer holds: the kind's list ends
// before its stored position, or the position names another model while the
// one chosen is nowhere in the list (deleted, or its figures changed, a
// keeper's slip included). Such a unit is never sized, priced or charged
// with the model left out: the open names it, and every later run refuses
// it, with the step that cures it: the capacity run for a model it chose
// from the loads (it chooses again), the capacity window's pick for a model
// and count the user entered there (no run replaces them), and, where the
// model at its position now holds a figure out of line with its kind, the
// master's own mend, after which the unit is as it was chosen.
#include "calc/capacity/ChosenModels.h"

#include <string>
#include <vector>

struct LostModel {
    int Plan = 0;
    YouryouKind Kind = YouryouKind::Netuyou;
    std::string Line;      // the unit, as "プラン1 ﾒｲﾝ 空調機 1F 系統1"
    std::string Recorded;  // the model chosen, by its figures ("180kW"); "" not known
    double Units = 0;
    std::string Now;       // the model its position names now ("1800kW"); "" none
    Evidence Known = Evidence::Whole;
    UserMark Mark = UserMark::None;
    // Where the model at the position holds a figure out of line: the
    // figure with its caption and the figures beside it.
    std::string OutOfLine;
};

// The plan's units whose chosen model is lost, in file order; `rows` and
// `models` the plan's rows and their records.
std::vector<LostModel> FindLostModels(int plan, const std::vector<StoredChoice>& rows,
                                      const std::vector<ChosenModel>& models, CatalogueKinds& kinds,
                                      dao::Database& master);

inline const char* const kLostModelsNamed = "次の機器は、選んだ機種がいまのマスターにないため、計算に使えません。";
inline const char* const kLostModelsRefused = "選んだ機種がいまのマスターにない機器があるため、計算を行いません。";
// `lead` then each unit, then the steps that cure them.
std::string LostModelsText(const std::vector<LostModel>& lost, const std::string& lead);
