#pragma once
// The step that completes each stage flag of the project header, as the menu
// and the messages name it.
#include <string>

// Flag 0 to 6: "建物概要" … "ランニングコスト計算"; empty for another number.
std::string StageStepName(int stage);
