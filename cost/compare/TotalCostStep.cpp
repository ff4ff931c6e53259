/*
 * Runs the totals calculation once; the position variable is discarded afterwards.
 */
#include "cost/compare/TotalCostStep.h"

#include "cost/initial/clsCalcTotalCost.h"

void UpdateTotalCost()
{
    clsCalcTotalCost totals;
    int16_t position = 0;
    totals.CalcTotalCost(nullptr, 0, position);
}
