#pragma once
// Moist air: saturation pressure, absolute humidity and the indoor design
// state of a room use for a season.
#include "calc/loads/LoadRecords.h"

#include <array>

namespace modCalcFuka {

// Saturation water-vapour pressure in mmHg (Goff-Gratch; over ice below 0 °C).
double CalcHouwaSuijoukiAtu(double t);
// Absolute humidity in g/kg(DA) at 760 mmHg, half up to tenths, 0..99.9.
double CalcZettaiSitudo(double t, double rh);
// The indoor design state for a season code: 2 cooling, 4 heating, any
// other code the mean of the two. The mode takes no part.
void GetShitunaiJouken(const std::array<KisyouTen, 2>& states, int season, int mode, KisyouTen& result);

}  // namespace modCalcFuka
