#include "design/plans/ShituHekiNagasa.h"

#include "base/NumberText.h"

#include <cmath>

namespace {

const double kPi = 4.0 * std::atan(1.0);

}  // namespace

double HekiNagasaMeters(double mm) { return Val(FormatNumber(CLng(mm) / 1000.0, "0.0")); }

ShituHekiNagasa GetShituHekiNagasa(const clsHeimenzuDrawObject& plan, int16_t room)
{
    ShituHekiNagasa result;
    std::vector<int16_t> lines, sides;
    plan.GetShituEdge(room, lines, sides);
    for (size_t i = 0; i < lines.size(); ++i) {
        int16_t type;
        int32_t x1, y1, x2, y2;
        plan.GetShituLine(lines[i], type, x1, y1, x2, y2);
        int16_t types[2];
        if (!plan.GetShituLineSideType(lines[i], types)) continue;
        const double dx = double(x2) - x1, dy = double(y2) - y1;
        const double length = std::sqrt(dx * dx + dy * dy);
        const int16_t other = types[sides[i] == 0 ? 1 : 0];
        int g;
        if (other == -2) g = 0;
        else if (other == 4) g = 1;
        else {
            if (other == -1 || other == 1 || other == 2) result.ShikiriNagasa += length;
            continue;
        }
        const PlanPoint a{x1, y1}, b{x2, y2};
        const double theta = sides[i] == 0 ? modCalcFuka::GetHoukouKaku(a, b, b) : modCalcFuka::GetHoukouKaku(b, a, a);
        double shifted = theta - 7 * kPi / 4;
        if (shifted < 0) shifted += 2 * kPi;
        const double deg = shifted * 180 / kPi;
        const int k = deg < 90 ? 0 : deg < 180 ? 3 : deg < 270 ? 2 : 1;
        result.HekiNagasa[k][g] += length;
    }
    for (auto& row : result.HekiNagasa)
        for (double& v : row) v = HekiNagasaMeters(v);
    result.ShikiriNagasa = HekiNagasaMeters(result.ShikiriNagasa);
    return result;
}
