// The model's invariants, checked after every edit of the line graph and
// before a floor is written.
#include "design/plans/clsHeimenzuDrawObject.h"

#include <algorithm>
#include <string>

namespace {

using Wide = __int128;

// Gives the sign of the cross product (b - a) x (c - a): 0 when the three points lie on one line,
// otherwise which side of a-b holds c. For a=(0,0), b=(10,0), c=(5,3) it is 10*3 - 0*5 = 30, so 1.
int Orient(PlanPoint a, PlanPoint b, PlanPoint c)
{
    // Differences of 32-bit coordinates need 33 bits and their products can pass 64, so the
    // products are taken in 128 bits; rounding or overflow here would flip a sign.
    const Wide v = Wide(int64_t(b.x) - a.x) * (int64_t(c.y) - a.y) - Wide(int64_t(b.y) - a.y) * (int64_t(c.x) - a.x);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool SharesEnd(const ShituLine& a, const ShituLine& b)
{
    return a.Start() == b.Start() || a.Start() == b.End() || a.End() == b.Start() || a.End() == b.End();
}

// True when the two segments have no point in common but, at most, one end
// point of each (exact integer arithmetic).
bool TouchOnlyAtEnds(const ShituLine& a, const ShituLine& b)
{
    const PlanPoint p = a.Start(), q = a.End(), r = b.Start(), s = b.End();
    const int o1 = Orient(p, q, r), o2 = Orient(p, q, s), o3 = Orient(r, s, p), o4 = Orient(r, s, q);
    // This branch also takes a segment without length, as its orientations are 0 for every point;
    // CheckStructure rejects such lines before the geometry is tested.
    if (o1 == 0 && o2 == 0) {
        // On one line: the extents along the line may meet in one point only.
        const bool byX = p.x != q.x;
        // The segments are compared by x, or by y when the line is vertical and x would collapse
        // to one value. Extents 0..10 and 5..20 give lo=5, hi=10, an overlap; 0..10 and 10..20
        // give lo=hi=10, a single common point.
        auto coord = [byX](PlanPoint v) { return byX ? int64_t(v.x) : int64_t(v.y); };
        const int64_t lo = std::max(std::min(coord(p), coord(q)), std::min(coord(r), coord(s)));
        const int64_t hi = std::min(std::max(coord(p), coord(q)), std::max(coord(r), coord(s)));
        if (lo < hi) return false;
        if (lo > hi) return true;
        return SharesEnd(a, b);
    }
    // Each segment's ends must lie on different sides of the other's line, or on it. With
    // (0,0)-(10,0) and (5,0)-(5,5) the products are 0 and -1, so they meet; no end is shared, so a
    // wall ending in the middle of another is refused.
    const bool meet = o1 * o2 <= 0 && o3 * o4 <= 0;
    return !meet || SharesEnd(a, b);
}

std::string Slot(const char* what, int slot) { return std::string(what) + " " + std::to_string(slot); }

}  // namespace

std::string clsHeimenzuDrawObject::CheckIntegrity() const
{
    // The order matters: the geometry test relies on lines having length, which the structure test
    // establishes. Only the first problem found is returned.
    std::string problem = CheckStructure();
    if (problem.empty()) problem = CheckGeometry();
    return problem;
}

std::string clsHeimenzuDrawObject::CheckStructure() const
{
    // The limits apply to table sizes, so free slots count as well.
    if (d_.lines.size() > static_cast<size_t>(kMaxShituLines)) return "more than 750 line slots";
    if (d_.freeLines.size() > static_cast<size_t>(kMaxLines)) return "more than 50 general lines";
    if (d_.texts.size() > static_cast<size_t>(kMaxTexts)) return "more than 500 texts";
    if (d_.rooms.size() > static_cast<size_t>(kMaxShitu)) return "more than 500 room slots";

    std::vector<uint8_t> seen(d_.lines.size() * 2, 0);
    for (size_t r = 0; r < d_.rooms.size(); ++r) {
        const Shitu& room = d_.rooms[r];
        if (room.Type == kFreeSlot) continue;
        if (room.Edges.size() > static_cast<size_t>(kMaxEdges)) return Slot("more than 999 edges in room", r);
        for (const ShituEdge& e : room.Edges) {
            // Tested before the line table and the marks are indexed, so a bad slot or side ends
            // the check instead of reading out of bounds.
            if (!IsLiveShituLine(e.Line) || (e.Side != 0 && e.Side != 1))
                return Slot("room edge on no line, room", r);
            if (d_.lines[e.Line].Shitu[e.Side] != static_cast<int16_t>(r))
                return Slot("room edge not held by its side, room", r);
            uint8_t& mark = seen[e.Line * 2 + e.Side];
            if (mark) return Slot("a line side in two edges, line", e.Line);
            mark = 1;
        }
        if (room.TextNo >= 0) {
            if (room.TextNo >= static_cast<int>(d_.texts.size()) || d_.texts[room.TextNo].Type == kFreeSlot ||
                d_.texts[room.TextNo].ShituNo != static_cast<int16_t>(r))
                return Slot("label not owned by its room, room", r);
        }
    }
    for (size_t l = 0; l < d_.lines.size(); ++l) {
        const ShituLine& line = d_.lines[l];
        if (line.Type == kFreeSlot) continue;
        if (line.Start() == line.End()) return Slot("line without length", l);
        for (int s = 0; s < 2; ++s) {
            const int16_t held = line.Shitu[s];
            if (held == -1) continue;
            if (held < -1) return Slot("untraced side, line", l);
            // A mark is set only after the edge's room matched the side's room, so a set mark
            // proves that this very room lists the side. This closes the agreement in the other
            // direction.
            if (!IsLiveShitu(held) || !seen[l * 2 + s]) return Slot("side not in its room's edges, line", l);
        }
        for (PlanPoint p : {line.Start(), line.End()}) {
            const std::vector<int16_t> at = NodeLines(p);
            if (std::find(at.begin(), at.end(), static_cast<int16_t>(l)) == at.end())
                return Slot("end point not in the node index, line", l);
        }
    }
    for (const auto& [key, list] : d_.nodes) {
        if (list.empty()) return "empty node";
        // The key holds x in its upper 32 bits and y in its lower 32; going through uint32_t
        // brings negative values back. A key of 0x00000005FFFFFFFF is the point (5, -1).
        const PlanPoint p{static_cast<int32_t>(static_cast<uint32_t>(key >> 32)),
                          static_cast<int32_t>(static_cast<uint32_t>(key))};
        for (int16_t l : list)
            if (!IsLiveShituLine(l) || !(d_.lines[l].Start() == p || d_.lines[l].End() == p))
                return Slot("node holds a line that does not end there, line", l);
    }
    return {};
}

std::string clsHeimenzuDrawObject::CheckGeometry() const
{
    struct Span {
        int64_t minX, maxX, minY, maxY;
        int16_t slot;
    };
    std::vector<Span> spans;
    for (size_t l = 0; l < d_.lines.size(); ++l) {
        const ShituLine& a = d_.lines[l];
        if (a.Type == kFreeSlot) continue;
        spans.push_back({std::min<int64_t>(a.X1, a.X2), std::max<int64_t>(a.X1, a.X2), std::min<int64_t>(a.Y1, a.Y2),
                         std::max<int64_t>(a.Y1, a.Y2), static_cast<int16_t>(l)});
    }
    // Sorted by left edge, the inner loop can stop at the first span starting beyond the current
    // right edge, since all later ones start no earlier. Equal bounds stay in, because lines that
    // merely touch must be tested too.
    std::sort(spans.begin(), spans.end(), [](const Span& u, const Span& v) { return u.minX < v.minX; });
    for (size_t i = 0; i < spans.size(); ++i) {
        for (size_t j = i + 1; j < spans.size() && spans[j].minX <= spans[i].maxX; ++j) {
            if (spans[j].minY > spans[i].maxY || spans[j].maxY < spans[i].minY) continue;
            if (!TouchOnlyAtEnds(d_.lines[spans[i].slot], d_.lines[spans[j].slot]))
                return "lines " + std::to_string(spans[i].slot) + " and " + std::to_string(spans[j].slot) +
                       " meet away from their end points";
        }
    }
    return {};
}

namespace {

// Strictly inside the closed polygon (even-odd rule, exact arithmetic); a
// point on its boundary is not inside.
bool StrictlyInside(PlanPoint p, const std::vector<PlanPoint>& poly)
{
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is included. An empty
    // outline never enters the loop and yields false.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const PlanPoint a = poly[j], b = poly[i];
        if (Orient(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
            std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y))
            return false;
        // A corner exactly at p's height counts as not above it, so a boundary passing through
        // that height at a corner is counted once, not twice.
        if ((b.y > p.y) != (a.y > p.y)) {
            // The crossing's x lies right of p when the orientation agrees with the edge's direction.
            const int o = Orient(a, b, p);
            // For p=(5,5), the edge (10,0) to (10,10) gives o=1 while rising and toggles; (0,10)
            // to (0,0) gives o=1 while falling and does not.
            if ((b.y > a.y) ? o > 0 : o < 0) inside = !inside;
        }
    }
    return inside;
}

}  // namespace

std::vector<std::pair<int16_t, int16_t>> clsHeimenzuDrawObject::FindEnclosedShitu() const
{
    std::vector<std::pair<int16_t, int16_t>> found;
    std::vector<std::vector<PlanPoint>> outline(d_.rooms.size());
    // Free rooms keep an empty outline, which excludes them from both roles below.
    for (size_t s = 0; s < d_.rooms.size(); ++s)
        if (IsLiveShitu(static_cast<int16_t>(s))) outline[s] = GetShituPoints(d_.rooms[s].Edges);
    for (size_t in = 0; in < d_.rooms.size(); ++in) {
        if (outline[in].empty()) continue;
        for (size_t out = 0; out < d_.rooms.size(); ++out) {
            if (out == in || outline[out].size() < 3) continue;
            bool shared = false;
            for (const ShituEdge& e : d_.rooms[in].Edges) {
                const ShituLine& l = d_.lines[static_cast<size_t>(e.Line)];
                shared = shared || l.Shitu[0] == int16_t(out) || l.Shitu[1] == int16_t(out);
            }
            if (shared) continue;
            // Testing corners alone is enough only while walls meet nowhere but at their end
            // points; otherwise a wall could leave a concave outline between two inside corners.
            const bool inside = std::all_of(outline[in].begin(), outline[in].end(),
                                            [&](PlanPoint p) { return StrictlyInside(p, outline[out]); });
            if (!inside) continue;
            // A room nested more than one deep lies inside every room around
            // it: only the innermost one, the smallest, is named.
            if (!found.empty() && found.back().first == int16_t(in)) {
                // Pairs for one inner room are built in a single pass, so an earlier find is
                // always the last entry. With areas 100 and 40 around it, the 40 is kept; on equal
                // areas the lower slot stays.
                if (d_.rooms[out].Menseki < d_.rooms[static_cast<size_t>(found.back().second)].Menseki)
                    found.back().second = int16_t(out);
            } else {
                found.emplace_back(int16_t(in), int16_t(out));
            }
        }
    }
    return found;
}
