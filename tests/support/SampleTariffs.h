#pragma once
// The tariffs a project takes from the sample master, as the running-cost
// window copies them: サンプル電力, サンプルガス district 1, oil and water.
#include "cost/running/TariffCopy.h"

namespace vrktest {

inline void CopySampleTariffs()
{
    CopyDenkiRyoukin(1);
    CopyGasRyoukin(1, 1);
    CopyAburaRyoukin();
    CopyMizuRyoukin();
}

}  // namespace vrktest
