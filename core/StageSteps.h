#pragma once
// The step that completes each stage flag of the project header, as the menu
// and the messages name it, and the result files of those steps that later
// runs read.
#include <string>

// Flag 0 to 6: "建物概要" … "ランニングコスト計算"; empty for another number.
std::string StageStepName(int stage);

// A stage flag counts as done when it reads as a number other than 0 ("1" to "9").
bool IsStageDone(char flag);
// Whether the open project's header marks the stage done; false without a project.
bool IsStageComplete(int stage);

// The stage whose run writes a result file that later runs read, by its name
// without the plan digit ("MAXFUKA2.WK", "KUUYOU.WK"); -1 for any other file.
int ResultFileStage(const std::string& name);

// The path of such a result file of the plan (0 for a common file) when it is
// missing while its stage is done: a run reading it would take it for an
// empty file and price nothing. "" otherwise.
std::string MissingResultFile(const std::string& name, int plan);

// The path, then that it is missing and the run that makes it again.
std::string MissingResultFileText(const std::string& path, int stage);
