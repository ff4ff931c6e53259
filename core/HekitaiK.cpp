#include "core/HekitaiK.h"

#include <cmath>

double HekitaiFilm(int kind, int side, std::string& label)
{
    switch (kind) {
    case 3:  // outer wall
    case 4:  // roof
        label = side == 0 ? "αo" : "αi";
        return side == 0 ? 23 : 9;
    case 7:  // pilotis ceiling
        label = side == 0 ? "αi" : "αo";
        return side == 0 ? 9 : 23;
    case 5:  // inner wall
    case 6:  // ceiling and floor
        label = side == 0 ? "αi1" : "αi2";
        return 9;
    case 8:  // slab on ground
        label = side == 0 ? "αi1" : "αi2";
        return side == 0 ? 9 : 0;
    default:
        label.clear();
        return 0;
    }
}

double HekitaiK(int kind, const std::vector<double>& rs)
{
    if (rs.empty()) return 0.0;
    double sum = 0;
    for (double r : rs) sum += r;
    for (int side = 0; side < 2; ++side) {
        std::string label;
        const double alpha = HekitaiFilm(kind, side, label);
        if (alpha != 0) sum += 1.0 / alpha;
    }
    // A build-up of nothing but zero resistances against a soil side.
    if (sum <= 0) return 0.0;
    return std::floor(1.0 / sum * 1000.0 + 0.5) / 1000.0;
}

double HekitaiKSlack(double k, std::size_t layers)
{
    // Each resistance is off by up to half its last place, and so is each K.
    return k * k * 0.0005 * double(layers) + 0.0011;
}
