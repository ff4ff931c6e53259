#pragma once
// The heat-transmission coefficient K of a layered construction by its kind
// (HekitaiTypeID 3 outer wall to 8 slab on ground): K = 1 / (ΣR + Σ 1/α),
// α the surface coefficients of the kind's two sides, rounded half up to
// three decimals as the layer editor and the overview keep it.
#include <cstddef>
#include <string>
#include <vector>

// The surface coefficient (W/m²K) of a side (0 the first, 1 the second) of
// a construction kind, with its label ("αo", "αi", ...); 0 for none.
double HekitaiFilm(int kind, int side, std::string& label);

// K of the layers' resistances; 0 for no layers.
double HekitaiK(int kind, const std::vector<double>& rs);

// How far K computed from layers written to three decimals may stand from
// a K written to three decimals for the same construction.
double HekitaiKSlack(double k, std::size_t layers);
