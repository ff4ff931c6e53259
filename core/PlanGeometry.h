#pragma once
// Geometry on plan points in whole millimetres (x to the right, y downward as
// drawn), shared by the floor-plan editor, the heat-load room reader and the
// cost engine. Angles are radians counter-clockwise as drawn, in [0, 2π).
#include <cstdint>
#include <vector>

struct PlanPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const PlanPoint&, const PlanPoint&) = default;
};

namespace modCalc {
// Whole millimetres, rounded toward minus infinity.
int32_t MeterToMilli(double meters);
}  // namespace modCalc

namespace modCalcFuka {

// Relation of two segments: 0 no contact (or parallel on different lines),
// 1 a common end point, 2 the crossing is an end point of the second segment,
// 4 an end point of the first, 8 a proper crossing, 16 parallel on one line
// and overlapping.
enum KousatenCode : int16_t { kNone = 0, kCommonEnd = 1, kEndOfSecond = 2, kEndOfFirst = 4, kCross = 8, kOverlap = 16 };

// The relation of segment p1-p2 to segment p3-p4 and their common point
// (left unchanged for code 0).
int16_t CalcKousaten(PlanPoint p1, PlanPoint p2, PlanPoint p3, PlanPoint p4, PlanPoint& common);

// Direction of the vector from a to b (c takes b's place when a equals b);
// 2π only when all three coincide.
double GetHoukouKaku(PlanPoint a, PlanPoint b, PlanPoint c);

// Centre of the bounding box of a closed list (the last point repeats the
// first and is not counted). An empty list gives (0, 0).
PlanPoint GetPolygonCenter(const std::vector<PlanPoint>& closed);

}  // namespace modCalcFuka

namespace modKakukaiHeimenzu {

// Whether vertex p lies on the line from q (before it) to r (after it), by
// slopes: an outline that turns back on itself counts as collinear.
bool IsCollinearPoint(PlanPoint p, PlanPoint q, PlanPoint r);

// The closed list without its collinear vertices, starting at the first
// vertex that is not collinear and closed again with it.
std::vector<PlanPoint> RemoveCollinearPoint(const std::vector<PlanPoint>& closed);

}  // namespace modKakukaiHeimenzu
