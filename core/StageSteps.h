#pragma once
// The step that completes each stage flag of the project header, as the menu
// and the messages name it, and the result files of those steps that later
// runs read.
#include <string>

// Flag 0 to 6: "建物概要" … "ランニングコスト計算"; empty for another number.
std::string StageStepName(int stage);

// A stage flag counts as done when it reads "1", as every writer writes it;
// any other figure is no flag a writer writes (the header is refused whole).
bool IsStageDone(char flag);
// Whether the open project's header marks the stage done; false without a project.
bool IsStageComplete(int stage);

// After a run of the stage was refused: the stage marked not done, so that
// no later run commits on its results, where the header is whole and marks
// it done. The project file keeps what was saved but for that flag, which
// it takes at once (the stage stays undone across close and open); the mark
// alone does not make the project count as changed.
void LeaveStageUndone(int stage);

// Whether the stage stands done: its own flag and, for a run's stage, the
// flags of the runs before it from the heat loads on, whose results it is
// made from (a change of the design undoes the heat loads). A result of a
// stage that does not stand is stale, not damaged.
bool IsStageStanding(int stage);

// What a reader says of a result of the stage while the stage does not
// stand (cleared, undone, never run): that the stage is not done, and the
// step to take, from the first stage not done.
std::string NotDoneStageText(int stage);

// The stage whose run makes a result file later steps read, named as
// GetPlanFileName takes it ("INITIAL.WK", "MAXFUKA1.WK$"); -1 for any other file.
int ResultFileStage(const std::string& name);

// The path, then that it is missing and the run that makes it again; the
// stage's not-done text while it does not stand.
std::string MissingResultFileText(const std::string& path, int stage);

// What a run or window says of a result file of the stage's run that it
// will not read: the path, then that it is missing (when nothing is there)
// or damaged, and the run that makes it again. A folder, a FIFO or a device
// in its place, which no run remakes, is named with its folder and to be
// moved away before that run. A result of a stage that does not stand is
// called not done (NotDoneStageText), never damaged.
std::string NotWholeResultFileText(const std::string& path, int stage);
