#pragma once
// A capacity run chooses every unit again from the loads, so a model the
// user picked on F15/F16, or the one a master edit moved, may be replaced.
// The run compares what it chose with the choices recorded before it, and
// its notice names every row whose model it replaced, with the counts. A
// count the user typed is kept unless the loads call for more units; a row
// whose typed count the run had to raise is named with both counts.
#include "calc/capacity/ChosenModels.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

inline const char* const kReplacedModels = "負荷から機種を選び直したため、次の機器は前回と異なる機種になりました。";
inline const char* const kReplacedModelsRemedy =
    "前回の機種に戻すには「熱源機器容量」または「空調機能力」の画面で機種を選んでください。";
// Said of a plan whose record of its choices could not be read before the run.
inline const char* const kRecordUnreadable = "前回選んだ機種の記録を読めないため、選び直した機種と比べていません。";
inline const char* const kRaisedCounts = "入力された台数では負荷を満たせないため、次の機器の台数を増やしました。";
inline const char* const kRaisedCountsRemedy =
    "入力した台数は、負荷を満たす限り機器容量計算で変わりません。台数は「熱源機器容量」または「空調機能力」の画面で変えられます。";

// One line per row of the plan whose model differs from the one recorded for
// its unit before the run ("プラン1 ﾒｲﾝ ユニット形空調機 1F 系統1: 50kW × 2 → 35kW × 3"):
// `before` the rows and records as the run found them, `after` the rows it
// wrote. A unit is the same row when its file, heat-source system, category,
// floor row, system and room are (the n-th of equal rows the n-th); a row
// without a record before says nothing, except a unit the user chose as
// none, which the run chose again ("(なし) → 527kW × 1"), where `before`
// was read whole (a model garbled in a damaged file is no choice of none).
// Master failures raise VrkError.
std::vector<std::string> ReplacedModelLines(int plan, const std::vector<StoredChoice>& before,
                                            const std::vector<ChosenModel>& recorded,
                                            const std::vector<StoredChoice>& after, CatalogueKinds& kinds,
                                            bool beforeWhole = true);

// The counts the user typed that the run keeps: a row of `after` whose model
// is the one recorded for its unit before the run with a typed count takes
// that count where it is not below the run's (Keep: the row with the count
// to write), and is named with both counts where the loads call for more
// (Raised lines, "プラン1 ﾒｲﾝ 水冷チラー: 527kW × 2 → 527kW × 3").
struct TypedCounts {
    std::vector<std::pair<StoredChoice, double>> Keep;
    std::vector<std::string> Raised;
    // The rows of `after` whose count stays one the user typed.
    std::set<std::pair<YouryouKind, int32_t>> Typed() const;
};
TypedCounts KeepTypedCounts(int plan, const std::vector<StoredChoice>& before,
                            const std::vector<ChosenModel>& recorded, const std::vector<StoredChoice>& after,
                            CatalogueKinds& kinds);
