#include "cost/compare/TotalCostStep.h"

void UpdateTotalCost()
{
}
