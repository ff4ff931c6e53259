#include "core/StageSteps.h"

#include <iterator>

std::string StageStepName(int stage)
{
    static constexpr const char* kSteps[] = {"建物概要", "熱源システム", "空調システム", "熱負荷計算",
                                             "機器容量計算", "イニシャルコスト計算", "ランニングコスト計算"};
    return stage >= 0 && stage < static_cast<int>(std::size(kSteps)) ? kSteps[stage] : "";
}
