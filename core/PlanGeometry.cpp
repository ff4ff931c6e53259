/*
 * Holds stateless geometry on integer plan points: how two segments meet, the direction of a
 * vector, the middle of a bounding box and the thinning of outlines. Calculations run in double or
 * 64-bit integers, so differences of 32-bit coordinates do not overflow, and results go back to
 * whole points through ClampLong or CLng. Outlines are closed lists whose last point repeats the
 * first; RemoveCollinearPoint sets that repeat aside, tests each vertex with IsCollinearPoint and
 * closes the result again.
 */
#include "core/PlanGeometry.h"

#include "base/NumberText.h"
#include "core/modUtilitiesSettings.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 4.0 * std::atan(1.0);

bool StrictlyBetween(double v, double a, double b) { return std::min(a, b) < v && v < std::max(a, b); }
bool Within(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

}  // namespace

namespace modCalc {

int32_t MeterToMilli(double meters) { return ClampLong(std::floor(meters * 1000.0)); }

}  // namespace modCalc

namespace modCalcFuka {

// Handles parallel segments first, then a shared end, then the crossing of the two full lines,
// which the range tests accept or reject. The order matters: segments on one line that overlap and
// also share an end give kOverlap.
int16_t CalcKousaten(PlanPoint p1, PlanPoint p2, PlanPoint p3, PlanPoint p4, PlanPoint& common)
{
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const double x3 = p3.x, y3 = p3.y, x4 = p4.x, y4 = p4.y;
    const double dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x4 - x3, dy2 = y4 - y3;

    auto commonEnd = [&]() -> int16_t {
        if (p1 == p3 || p1 == p4) {
            common = p1;
            return kCommonEnd;
        }
        if (p2 == p3 || p2 == p4) {
            common = p2;
            return kCommonEnd;
        }
        return kNone;
    };

    bool parallel;
    // Slopes closer than 0.0017 count as parallel: against a level line, a rise of 1 in 1000 does,
    // 2 in 1000 does not.
    if (dx1 * dx2 != 0)
        parallel = std::fabs(dy1 / dx1 - dy2 / dx2) < 0.0017;
    else
        parallel = dx1 == 0 && dx2 == 0;

    if (parallel) {
        bool oneLine;
        // Compares where the lines meet x = 0: level lines at y 0 and 40 count as one, at 0 and 60
        // not.
        if (dx1 != 0 && dx2 != 0)
            oneLine = std::fabs((y1 - x1 * dy1 / dx1) - (y3 - x3 * dy2 / dx2)) < 50;
        else
            oneLine = x1 == x3;
        if (!oneLine) return kNone;
        const PlanPoint* pick = nullptr;
        // An end strictly inside the other segment shows the overlap; on vertical lines the x
        // tests all fail and y decides. Identical segments have no such end, hence the last case.
        if (StrictlyBetween(x3, x1, x2)) pick = &p3;
        else if (StrictlyBetween(x4, x1, x2)) pick = &p4;
        else if (StrictlyBetween(y3, y1, y2)) pick = &p3;
        else if (StrictlyBetween(y4, y1, y2)) pick = &p4;
        else if (StrictlyBetween(x1, x3, x4)) pick = &p1;
        else if (StrictlyBetween(x2, x3, x4)) pick = &p2;
        else if (StrictlyBetween(y1, y3, y4)) pick = &p1;
        else if (StrictlyBetween(y2, y3, y4)) pick = &p2;
        else if ((p1 == p3 && p2 == p4) || (p1 == p4 && p2 == p3)) pick = &p1;
        if (pick) {
            common = *pick;
            return kOverlap;
        }
        return commonEnd();
    }

    if (int16_t code = commonEnd()) return code;

    // Both coordinates come from the exact crossing of the two lines; taking
    // y from an x already rounded would put it far off on a steep line.
    double x, y;
    // The divisors here are not zero: two vertical segments, and slopes nearly equal, were settled
    // as parallel above.
    if (dx1 == 0) {
        x = x1;
        y = dy2 * (x - x3) / dx2 + y3;
    } else if (dx2 == 0) {
        x = x3;
        y = dy1 * (x - x1) / dx1 + y1;
    } else {
        x = (dx1 * dx2 * (y3 - y1) + dy1 * dx2 * x1 - dx1 * dy2 * x3) / (dy1 * dx2 - dx1 * dy2);
        y = (dy1 * dy2 * (x3 - x1) + dx1 * dy2 * y1 - dy1 * dx2 * y3) / (dx1 * dy2 - dy1 * dx2);
    }
    const PlanPoint c{ClampLong(x), ClampLong(y)};
    const double cx = c.x, cy = c.y;
    if (x1 != x2 && !Within(cx, x1, x2)) return kNone;
    if (y1 != y2 && !Within(cy, y1, y2)) return kNone;
    if (x3 != x4 && !Within(cx, x3, x4)) return kNone;
    if (y3 != y4 && !Within(cy, y3, y4)) return kNone;
    common = c;
    if (c == p1 || c == p2) return kEndOfFirst;
    if (c == p3 || c == p4) return kEndOfSecond;
    return kCross;
}

double GetHoukouKaku(PlanPoint a, PlanPoint b, PlanPoint c)
{
    if (a == b) b = c;
    const double dx = static_cast<double>(b.x) - a.x;
    if (dx == 0) {
        if (b.y < a.y) return kPi / 2;
        if (b.y > a.y) return 3 * kPi / 2;
        return 2 * kPi;
    }
    // y grows downward, so a.y - b.y makes up positive. atan covers only the right half: from
    // (0,0) to (-10,-10) it gives -π/4, and adding π makes 3π/4.
    const double t = std::atan((static_cast<double>(a.y) - b.y) / dx);
    if (b.x < a.x) return t + kPi;
    if (a.y < b.y) return t + 2 * kPi;
    return t;
}

PlanPoint GetPolygonCenter(const std::vector<PlanPoint>& closed)
{
    if (closed.size() < 2) return closed.empty() ? PlanPoint{} : closed.front();
    int64_t minX = closed[0].x, maxX = minX, minY = closed[0].y, maxY = minY;
    for (size_t i = 1; i + 1 < closed.size(); ++i) {
        minX = std::min<int64_t>(minX, closed[i].x);
        maxX = std::max<int64_t>(maxX, closed[i].x);
        minY = std::min<int64_t>(minY, closed[i].y);
        maxY = std::max<int64_t>(maxY, closed[i].y);
    }
    return {CLng((minX + maxX) / 2.0), CLng((minY + maxY) / 2.0)};
}

}  // namespace modCalcFuka

namespace modKakukaiHeimenzu {

bool IsCollinearPoint(PlanPoint p, PlanPoint q, PlanPoint r)
{
    if (p.x == q.x) return r.x == p.x;
    // Keeps the second slope's divisor from being zero.
    if (r.x == p.x) return false;
    const double s1 = (static_cast<double>(p.y) - q.y) / (static_cast<double>(p.x) - q.x);
    const double s2 = (static_cast<double>(r.y) - p.y) / (static_cast<double>(r.x) - p.x);
    // A 90 mm step over 1000 mm beside a level side is 0.09 and still collinear.
    return std::fabs(s1 - s2) < 0.1;
}

std::vector<PlanPoint> RemoveCollinearPoint(const std::vector<PlanPoint>& closed)
{
    if (closed.size() < 2) return closed;
    const size_t n = closed.size() - 1;  // distinct vertices
    auto collinear = [&](size_t i) {
        return IsCollinearPoint(closed[i], closed[(i + n - 1) % n], closed[(i + 1) % n]);
    };
    // Stays 0 when every vertex is collinear; the result is then the first point twice.
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!collinear(i)) {
            start = i;
            break;
        }
    }
    std::vector<PlanPoint> out{closed[start]};
    for (size_t k = 1; k < n; ++k) {
        const size_t i = (start + k) % n;
        if (!collinear(i)) out.push_back(closed[i]);
    }
    out.push_back(closed[start]);
    return out;
}

}  // namespace modKakukaiHeimenzu
