#pragma once
// A capacity run chooses every unit again from the loads, so a model the
// user picked on F15/F16, or the one a master edit moved, may be replaced.
// The run compares what it chose with the choices recorded before it, and
// its notice names every row whose model it replaced.
#include "calc/capacity/ChosenModels.h"

#include <string>
#include <vector>

inline const char* const kReplacedModels = "負荷から機種を選び直したため、次の機器は前回と異なる機種になりました。";
inline const char* const kReplacedModelsRemedy =
    "前回の機種に戻すには「熱源機器容量」または「空調機能力」の画面で機種を選んでください。";
// Said of a plan whose record of its choices could not be read before the run.
inline const char* const kRecordUnreadable = "前回選んだ機種の記録を読めないため、選び直した機種と比べていません。";

// One line per row of the plan whose model differs from the one recorded for
// its unit before the run ("プラン1 ﾒｲﾝ ユニット形空調機 1F 系統1: 50kW → 35kW"):
// `before` the rows and records as the run found them, `after` the rows it
// wrote. A unit is the same row when its file, heat-source system, category,
// floor row, system and room are (the n-th of equal rows the n-th); a row
// without a record before says nothing. Master failures raise VrkError.
std::vector<std::string> ReplacedModelLines(int plan, const std::vector<StoredChoice>& before,
                                            const std::vector<ChosenModel>& recorded,
                                            const std::vector<StoredChoice>& after, CatalogueKinds& kinds);
