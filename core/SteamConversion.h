#pragma once
// Steam amounts and the heat they carry. 1 W is 3.6 kJ/h, so a heat flow in
// W over the latent heat of saturated steam in kJ/kg is W x 3.6 / r kg/h.
// r is calculation coefficient 102; a latent heat of 0 gives 0, never a
// division by zero (the coefficient's own limits keep it well above).

// Steam in kg/h that carries `watts` at latent heat r (kJ/kg).
inline double SteamKgPerHour(double watts, double r)
{
    return r == 0 ? 0 : watts * 3.6 / r;
}

// Heat in W that `kgPerHour` of steam carries at latent heat r (kJ/kg).
inline double SteamWatts(double kgPerHour, double r)
{
    return kgPerHour * r / 3.6;
}
