#include "design/plans/ShituHekiNagasa.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

const double kPi = 4.0 * std::atan(1.0);

}  // namespace

double HekiNagasaMeters(double mm) { return Val(FormatNumber(CLng(mm) / 1000.0, "0.0")); }

namespace {

struct Point {
    double x, y;
};

// A room's outline as it is walked round: each edge from its start to its end.
struct Walked {
    std::vector<std::pair<Point, Point>> edges;
    double signedArea = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // the outline's box
};

Walked WalkedOutline(const clsHeimenzuDrawObject& plan, int16_t room)
{
    Walked w;
    std::vector<int16_t> lines, sides;
    plan.GetShituEdge(room, lines, sides);
    for (size_t i = 0; i < lines.size(); ++i) {
        int16_t type;
        int32_t x1, y1, x2, y2;
        plan.GetShituLine(lines[i], type, x1, y1, x2, y2);
        const Point a{double(x1), double(y1)}, b{double(x2), double(y2)};
        w.edges.push_back(sides[i] == 0 ? std::make_pair(a, b) : std::make_pair(b, a));
    }
    for (const auto& [a, b] : w.edges) w.signedArea += a.x * b.y - b.x * a.y;
    if (!w.edges.empty()) {
        w.minX = w.maxX = w.edges[0].first.x;
        w.minY = w.maxY = w.edges[0].first.y;
    }
    for (const auto& [a, b] : w.edges)
        for (const Point& c : {a, b}) {
            w.minX = std::min(w.minX, c.x), w.maxX = std::max(w.maxX, c.x);
            w.minY = std::min(w.minY, c.y), w.maxY = std::max(w.maxY, c.y);
        }
    return w;
}

bool Inside(const Walked& w, Point p)
{
    bool in = false;
    for (const auto& [a, b] : w.edges)
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    return in;
}

// What lies beyond a stretch of a wall whose line has no room beyond it:
// the mm of the stretch that run along another room's own lines, by that
// room's type; false where a room's lines run inside the room instead.
struct Beyond {
    std::vector<std::pair<double, int16_t>> runs;  // length, type of the room beyond
    bool known = true;
};

Beyond AlongOtherRooms(const clsHeimenzuDrawObject& plan, int16_t room, const Walked& own, Point p, Point q,
                       const std::vector<std::pair<int16_t, Walked>>& others)
{
    Beyond beyond;
    const double dx = q.x - p.x, dy = q.y - p.y, length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return beyond;
    const Point dir{dx / length, dy / length};
    // Outward: the room lies to the left of its walk when its signed area is positive.
    const Point out = own.signedArea > 0 ? Point{dir.y, -dir.x} : Point{-dir.y, dir.x};
    std::vector<std::pair<double, double>> taken;
    for (const auto& [slot, w] : others) {
        if (slot == room) continue;
        // A room whose box keeps clear of the stretch has no line along it.
        if (w.maxX < std::min(p.x, q.x) - 1 || w.minX > std::max(p.x, q.x) + 1 || w.maxY < std::min(p.y, q.y) - 1 ||
            w.minY > std::max(p.y, q.y) + 1)
            continue;
        for (const auto& [c, d] : w.edges) {
            const double crossC = dx * (c.y - p.y) - dy * (c.x - p.x), crossD = dx * (d.y - p.y) - dy * (d.x - p.x);
            if (std::fabs(crossC) > 0.5 * length || std::fabs(crossD) > 0.5 * length) continue;  // not on the line
            const double tc = (c.x - p.x) * dir.x + (c.y - p.y) * dir.y, td = (d.x - p.x) * dir.x + (d.y - p.y) * dir.y;
            const double lo = std::max(0.0, std::min(tc, td)), hi = std::min(length, std::max(tc, td));
            if (hi - lo < 1) continue;
            const double mid = (lo + hi) / 2;
            const Point at{p.x + dir.x * mid, p.y + dir.y * mid};
            if (!Inside(w, {at.x + out.x, at.y + out.y})) {
                beyond.known = false;  // the other room lies on this room's side
                return beyond;
            }
            for (const auto& [a, b] : taken)
                if (std::min(b, hi) - std::max(a, lo) >= 1) {
                    beyond.known = false;  // two rooms beyond the same stretch
                    return beyond;
                }
            taken.emplace_back(lo, hi);
            beyond.runs.emplace_back(hi - lo, plan.ShituAt(slot).Type);
        }
    }
    return beyond;
}

}  // namespace

struct FloorOutlines::Rooms {
    std::vector<std::pair<int16_t, Walked>> walked;
};

FloorOutlines::FloorOutlines() = default;
FloorOutlines::~FloorOutlines() = default;

ShituHekiNagasa GetShituHekiNagasa(const clsHeimenzuDrawObject& plan, int16_t room)
{
    FloorOutlines outlines;
    return GetShituHekiNagasa(plan, room, outlines);
}

ShituHekiNagasa GetShituHekiNagasa(const clsHeimenzuDrawObject& plan, int16_t room, FloorOutlines& outlines)
{
    ShituHekiNagasa result;
    std::vector<int16_t> lines, sides;
    plan.GetShituEdge(room, lines, sides);
    const Walked* own = nullptr;  // this room's walk, taken from the pass's outlines at its first outside wall
    Walked ownApart;
    for (size_t i = 0; i < lines.size(); ++i) {
        int16_t type;
        int32_t x1, y1, x2, y2;
        plan.GetShituLine(lines[i], type, x1, y1, x2, y2);
        int16_t types[2];
        if (!plan.GetShituLineSideType(lines[i], types)) continue;
        const double dx = double(x2) - x1, dy = double(y2) - y1;
        double length = std::sqrt(dx * dx + dy * dy);
        const int16_t other = types[sides[i] == 0 ? 1 : 0];
        const PlanPoint a{x1, y1}, b{x2, y2};
        const double theta = sides[i] == 0 ? modCalcFuka::GetHoukouKaku(a, b, b) : modCalcFuka::GetHoukouKaku(b, a, a);
        double shifted = theta - 7 * kPi / 4;
        if (shifted < 0) shifted += 2 * kPi;
        const double deg = shifted * 180 / kPi;
        const int k = deg < 90 ? 0 : deg < 180 ? 3 : deg < 270 ? 2 : 1;
        const auto count = [&](int16_t beyond, double mm) {
            if (beyond == -2) result.HekiNagasa[k][0] += mm;
            else if (beyond == 4) result.HekiNagasa[k][1] += mm;
            else if (beyond == -1 || beyond == 1 || beyond == 2) result.ShikiriNagasa += mm;
        };
        if (other == -2) {
            // Every room's outline, read once for the pass (this room's own is skipped where looked along).
            if (!outlines.rooms) {
                outlines.rooms = std::make_unique<FloorOutlines::Rooms>();
                for (int16_t s = 0; s <= plan.gloShituUBound(); ++s)
                    if (plan.IsLiveShitu(s) && !plan.ShituAt(s).Edges.empty())
                        outlines.rooms->walked.emplace_back(s, WalkedOutline(plan, s));
            }
            if (!own) {
                const auto& walked = outlines.rooms->walked;
                const auto it = std::lower_bound(walked.begin(), walked.end(), room,
                                                 [](const auto& e, int16_t s) { return e.first < s; });
                if (it != walked.end() && it->first == room) own = &it->second;
                else own = &(ownApart = WalkedOutline(plan, room));
            }
            const auto& [p, q] = own->edges[i];
            const Beyond beyond = AlongOtherRooms(plan, room, *own, p, q, outlines.rooms->walked);
            if (!beyond.known) result.Known = false;
            for (const auto& [mm, t] : beyond.runs) {
                count(t, mm);
                length -= mm;
            }
        }
        count(other, std::max(0.0, length));
    }
    for (auto& row : result.HekiNagasa)
        for (double& v : row) v = HekiNagasaMeters(v);
    result.ShikiriNagasa = HekiNagasaMeters(result.ShikiriNagasa);
    return result;
}
