// Wall lines and room tracing: adding a line splits it and the lines it meets
// so that lines meet only at end points, and the faces beside changed lines
// are traced again into rooms.
#include "design/plans/clsHeimenzuDrawObject.h"

#include "base/NumberText.h"
#include "base/VrkError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using modCalcFuka::CalcKousaten;
using modCalcFuka::GetHoukouKaku;

namespace {

const double kPi = 4.0 * std::atan(1.0);
// Limit on the edges of one trace. A walk that reaches it has not come back to its start, so
// TraceShituEdge gives up and sets integrityLost_.
constexpr size_t kTraceLimit = 1500;
// Pieces of an overlapping line are added again at most this deep; a piece
// that still overlaps there is left out rather than looping.
constexpr int kOverlapDepth = 4;

// Packs a point into one map key, x in the high 32 bits and y in the low. The casts through
// uint32_t keep a negative y from spreading its sign over x: (1, -1) gives 0x00000001FFFFFFFF.
uint64_t NodeKey(PlanPoint p)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y);
}

// Widened to 64 bits before subtracting, as the difference of two int32 coordinates may not fit in
// 32.
int64_t Manhattan(PlanPoint a, PlanPoint b)
{
    return std::llabs(int64_t(a.x) - b.x) + std::llabs(int64_t(a.y) - b.y);
}

}  // namespace

// ---- node index ----

std::vector<int16_t> clsHeimenzuDrawObject::NodeLines(PlanPoint p) const
{
    auto it = d_.nodes.find(NodeKey(p));
    return it == d_.nodes.end() ? std::vector<int16_t>{} : it->second;
}

// Creates the node when the point is new. A line already listed there is not listed twice, so
// callers may add the same end again.
void clsHeimenzuDrawObject::AddNode(PlanPoint p, int16_t line)
{
    std::vector<int16_t>& list = d_.nodes[NodeKey(p)];
    if (std::find(list.begin(), list.end(), line) == list.end()) list.push_back(line);
}

// Finds the nodes through the line's present end points, so it has to run before those coordinates
// are changed. It does not look at Type, so a slot already freed can still be removed. A node left
// without lines is erased.
void clsHeimenzuDrawObject::RemoveNodeLine(int16_t line)
{
    const ShituLine& l = heimenzu::At(d_.lines, line);
    for (PlanPoint p : {l.Start(), l.End()}) {
        auto it = d_.nodes.find(NodeKey(p));
        if (it == d_.nodes.end()) continue;
        auto& list = it->second;
        auto pos = std::find(list.begin(), list.end(), line);
        if (pos == list.end()) continue;
        list.erase(pos);
        if (list.empty()) d_.nodes.erase(it);
    }
}

// Rebuilds the index from the live lines alone: both ends of each line, then the common point of
// each pair that meets.
void clsHeimenzuDrawObject::MakeNodeIndex()
{
    d_.nodes.clear();
    const int ub = gloShituLineUBound();
    for (int b = 0; b <= ub; ++b) {
        if (!IsLiveShituLine(b)) continue;
        const ShituLine& lb = d_.lines[b];
        AddNode(lb.Start(), b);
        AddNode(lb.End(), b);
        for (int c = b + 1; c <= ub; ++c) {
            if (!IsLiveShituLine(c)) continue;
            const ShituLine& lc = d_.lines[c];
            PlanPoint common;
            if (CalcKousaten(lb.Start(), lb.End(), lc.Start(), lc.End(), common) != 0)
                AddNode(common, static_cast<int16_t>(c));
        }
    }
}

// Index of the first point at least as far from start as q, or the size when there is none. The
// points lie along one line from start, so Manhattan distance orders them as true distance would.
// From (0,0) with points (0,0) and (30,40), q (15,20) has distance 35 and gets index 1, as 70 >=
// 35.
size_t clsHeimenzuDrawObject::FindPointPosition(PlanPoint start, PlanPoint q, const std::vector<PlanPoint>& points)
{
    const int64_t dq = Manhattan(start, q);
    for (size_t i = 0; i < points.size(); ++i)
        if (Manhattan(start, points[i]) >= dq) return i;
    return points.size();
}

// Keeps the list ordered from start and free of duplicates, so that no piece of zero length is cut
// from it.
void clsHeimenzuDrawObject::InsertPoint(PlanPoint start, PlanPoint q, std::vector<PlanPoint>& points)
{
    const size_t pos = FindPointPosition(start, q, points);
    if (pos < points.size() && points[pos] == q) return;
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(pos), q);
}

// Reuses the first free slot, else appends one. The slot stays marked kFreeSlot until the caller
// sets Type, so a second call before that returns the same slot.
int16_t clsHeimenzuDrawObject::GetFreeShituLineIndex()
{
    int16_t slot = -1;
    for (size_t i = 0; i < d_.lines.size(); ++i)
        if (d_.lines[i].Type == kFreeSlot) {
            slot = static_cast<int16_t>(i);
            break;
        }
    if (slot < 0) {
        slot = static_cast<int16_t>(d_.lines.size());
        d_.lines.emplace_back();
        d_.lines[slot].Type = kFreeSlot;
    }
    d_.lines[slot].Selected = 0;
    return slot;
}

// Stores the line as given: nothing is split and no room is traced.
int16_t clsHeimenzuDrawObject::PutShituLineForTest(const ShituLine& line)
{
    int16_t slot = GetFreeShituLineIndex();
    d_.lines[slot] = line;
    AddNode(line.Start(), slot);
    AddNode(line.End(), slot);
    return slot;
}

// ---- tracing ----

int16_t clsHeimenzuDrawObject::TraceShituEdge(int16_t a, int16_t b, std::vector<ShituEdge>& edges)
{
    // Walks round the face beside side b of line a and lists its edges. Side 0 runs from Start to
    // End, side 1 back. Returns -1 for an enclosed face, 1 for an outer one, 0 when the limit is
    // hit.
    edges.clear();
    double total = 0;
    int16_t c = a, s = b;
    for (;;) {
        if (edges.size() >= kTraceLimit) {
            integrityLost_ = true;
            edges.clear();
            return 0;
        }
        const ShituLine& lc = heimenzu::At(d_.lines, c);
        const PlanPoint from = s == 0 ? lc.Start() : lc.End();
        const PlanPoint to = s == 0 ? lc.End() : lc.Start();
        edges.push_back({c, static_cast<int8_t>(s)});
        const double back = GetHoukouKaku(to, from, from);
        // With no other line at the node the walk turns a full circle and comes back along the
        // other side of the same line.
        int16_t next = c;
        double turn = 2 * kPi;
        auto it = d_.nodes.find(NodeKey(to));
        if (it != d_.nodes.end() && it->second.size() > 1) {
            bool found = false;
            for (int16_t g : it->second) {
                if (g == c) continue;
                const ShituLine& lg = heimenzu::At(d_.lines, g);
                const double theta = GetHoukouKaku(to, lg.Start(), lg.End());
                double delta = theta - back;
                // Keeps the turn above 0 and up to a full circle, so a line leading straight back
                // is the last choice. The smallest turn wins, which keeps the walk on one face.
                if (delta <= 0) delta += 2 * kPi;
                if (!found || delta < turn) {
                    found = true;
                    turn = delta;
                    next = g;
                }
            }
        }
        total += turn;
        // The side follows from which end of the next line lies at this node.
        s = to == heimenzu::At(d_.lines, next).Start() ? 0 : 1;
        c = next;
        if (c == a && s == b) break;
    }
    // The corners inside n edges add up to (n - 2) pi, those outside to (n + 2) pi, so n pi
    // separates the two. A square gives 2 pi inside and 6 pi outside, against 4 pi.
    const double n = static_cast<double>(edges.size());
    if (edges.empty()) return 0;
    return n * kPi > total ? -1 : 1;
}

// Traces the face beside one side of a line and replaces the rooms recorded along it by at most
// one new room. The mark -2 means the side waits for tracing, -1 that it has no room.
void clsHeimenzuDrawObject::ReTraceShitu(PlanCanvas& canvas, int16_t line, int16_t side)
{
    std::vector<ShituEdge> edges;
    const int16_t r = TraceShituEdge(line, side, edges);
    if (r == 0) return;
    bool haveData = false;
    Shitu room;
    for (const ShituEdge& e : edges) {
        int16_t& held = d_.lines[e.Line].Shitu[e.Side];
        if (held == -2) {
            held = -1;
        } else if (held >= 0) {
            const int16_t old = held;
            // Type, name and settings come from the first old room met on the walk and must be
            // read before DeleteShitu. Further old rooms are deleted without passing anything on.
            if (!haveData) {
                const Shitu& o = heimenzu::At(d_.rooms, old);
                room.Type = o.Type;
                room.TypeID = o.TypeID;
                room.Name = o.Name;
                room.Detail = o.Detail;
                room.Setting = o.Setting;
                haveData = true;
            }
            DeleteShitu(old);
        }
    }
    // An outer face gets no room, but its marks have been cleared and its old rooms deleted by
    // now.
    if (r == 1) return;
    room.Menseki = CalcShituMenseki(edges);
    room.TextNo = -1;
    room.ParentShituNo = -1;
    room.Edges = std::move(edges);
    AddShitu(canvas, room);
}

// ---- adding a line ----

int16_t clsHeimenzuDrawObject::AddShituLine(PlanCanvas& canvas, int16_t type, int32_t x1, int32_t y1, int32_t x2,
                                            int32_t y2, int16_t checkOnly)
{
    // Returns -1 for a line without length. With checkOnly set the plan stays as it is and the
    // answer is 0, or -2 when slots would run out. Otherwise the answer is the slot of the last
    // line split off, or 0 when none was.
    const PlanPoint p1{x1, y1}, p2{x2, y2};
    if (p1 == p2) return -1;
    if (checkOnly != 0) return CheckShituLine(canvas, type, p1, p2);
    // The whole plan data is copied first, so a failed add or integrity check can put everything
    // back before VrkError is raised.
    const Data before = d_;
    integrityLost_ = false;
    int16_t result = 0;
    bool sound;
    try {
        result = AddShituLineImpl(canvas, type, p1, p2, 0);
        sound = CheckIntegrity().empty();
    } catch (const std::exception&) {
        sound = false;
    }
    if (!sound) {
        d_ = before;
        throw VrkError(kIntegrityMessage);
    }
    return result;
}

int16_t clsHeimenzuDrawObject::CheckShituLine(PlanCanvas& canvas, int16_t type, PlanPoint p1, PlanPoint p2)
{
    // Counts the slots the add would take: one for the line itself, plus the extra pieces each
    // meeting makes. Crossing two lines in their middle needs 1 + 2 + 2 = 5: two split-off halves
    // and three pieces of the new line.
    int needed = 1, free = 0;
    const int ub = gloShituLineUBound();
    for (int j = 0; j <= ub; ++j) {
        const ShituLine& l = d_.lines[j];
        if (l.Type == kFreeSlot) {
            ++free;
            continue;
        }
        PlanPoint c;
        switch (CalcKousaten(l.Start(), l.End(), p1, p2, c)) {
        case 16: {
            // The uncovered parts of an overlapping line need slots too: count
            // them by adding the line to a copy.
            clsHeimenzuDrawObject trial(*this);
            try {
                trial.AddShituLineImpl(canvas, type, p1, p2, 0);
            } catch (const std::exception&) {
                return 0;  // the add itself will report it
            }
            return trial.gloShituLineUBound() + 1 > kMaxShituLines ? -2 : 0;
        }
        // Code 8 cuts both lines. Codes 2 and 4 cut just one of them, and code 1, end on end, cuts
        // none.
        case 8: needed += 2; break;
        case 2:
        case 4: needed += 1; break;
        default: break;
        }
    }
    // Free slots inside the list plus those that can still be appended before kMaxShituLines.
    const int available = free + kMaxShituLines - (ub + 1);
    return available < needed ? -2 : 0;
}

int16_t clsHeimenzuDrawObject::AddShituLineImpl(PlanCanvas& canvas, int16_t type, PlanPoint p1, PlanPoint p2,
                                                int depth)
{
    if (p1 == p2) return -1;
    std::vector<PlanPoint> points;
    std::vector<int16_t> splitList, newList;
    // Fixed before the loop, so halves appended by the splits below are not tested against the new
    // line.
    const int ub = gloShituLineUBound();
    for (int16_t j = 0; j <= ub; ++j) {
        if (d_.lines[j].Type == kFreeSlot) continue;
        PlanPoint c;
        const int16_t code = CalcKousaten(d_.lines[j].Start(), d_.lines[j].End(), p1, p2, c);
        // The rest of the work goes to AddOverlap. Lines before j did not overlap, so it can begin
        // at j, and those already split here are traced now.
        if (code == 16) {
            AddOverlap(canvas, type, p1, p2, j, depth);
            ReTraceSplitAndNew(canvas, splitList, {});
            return splitList.empty() ? 0 : splitList.back();
        }
        if (code == 2 || code == 8) {
            // Taken out of the index while the old end point is still in place. The line keeps its
            // slot for the part from its start to c, and slot k takes the part from c to its end.
            RemoveNodeLine(j);
            const int16_t k = GetFreeShituLineIndex();
            // These references are taken after GetFreeShituLineIndex, as appending a slot could
            // move the lines.
            ShituLine& lj = d_.lines[j];
            ShituLine& lk = d_.lines[k];
            lk.Type = lj.Type;
            // Both halves keep the old room numbers, which is how ReTraceSplitAndNew finds the
            // rooms to trace again.
            lk.Shitu[0] = lj.Shitu[0];
            lk.Shitu[1] = lj.Shitu[1];
            lk.X1 = c.x;
            lk.Y1 = c.y;
            lk.X2 = lj.X2;
            lk.Y2 = lj.Y2;
            lj.X2 = c.x;
            lj.Y2 = c.y;
            AddNode(lj.Start(), j);
            AddNode(c, j);
            AddNode(c, k);
            AddNode(d_.lines[k].End(), k);
            splitList.push_back(k);
            InsertPoint(p1, c, points);
        } else if (code == 1 || code == 4) {
            AddNode(c, j);
            InsertPoint(p1, c, points);
        }
    }
    // The ends go in last and are dropped when a meeting point already lies there.
    InsertPoint(p1, p1, points);
    InsertPoint(p1, p2, points);
    // Each neighbouring pair becomes a line: from x = 0 to 100 with meetings at 30 and 60, three
    // lines.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const PlanPoint a = points[i], b = points[i + 1];
        const int16_t k = GetFreeShituLineIndex();
        ShituLine& lk = d_.lines[k];
        // Clears whatever an earlier line left in a reused slot.
        lk = ShituLine{};
        lk.Type = type;
        lk.X1 = a.x;
        lk.Y1 = a.y;
        lk.X2 = b.x;
        lk.Y2 = b.y;
        AddNode(a, k);
        AddNode(b, k);
        newList.push_back(k);
    }
    // Tracing follows the node index, so it waits until all pieces are entered.
    ReTraceSplitAndNew(canvas, splitList, newList);
    return splitList.empty() ? 0 : splitList.back();
}

void clsHeimenzuDrawObject::ReTraceSplitAndNew(PlanCanvas& canvas, const std::vector<int16_t>& splitList,
                                               const std::vector<int16_t>& newList)
{
    // Split lines come first, as their sides still hold the old room numbers and hand the room
    // data on. Each side is looked at afresh, since an earlier trace may have settled it.
    for (int16_t k : splitList)
        for (int16_t side = 0; side < 2; ++side)
            if (IsLiveShituLine(k) && d_.lines[k].Shitu[side] >= 0) ReTraceShitu(canvas, k, side);
    for (int16_t k : newList)
        for (int16_t side = 0; side < 2; ++side)
            if (IsLiveShituLine(k) && d_.lines[k].Shitu[side] == -2) ReTraceShitu(canvas, k, side);
}

// The new line lies on one line with existing lines from firstLine on. Those
// lines take the new type; the parts of the new line that none of them covers,
// found by projecting them onto the new line, are added as lines of their own.
void clsHeimenzuDrawObject::AddOverlap(PlanCanvas& canvas, int16_t type, PlanPoint p1, PlanPoint p2,
                                       int16_t firstLine, int depth)
{
    // Positions along the new line are given by t, 0 at p1 and 1 at p2. The callers have ruled out
    // p1 == p2, so len2 is not zero.
    const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
    const double len2 = dx * dx + dy * dy;
    struct Bound {
        double t;
        PlanPoint p;
    };
    auto bound = [&](PlanPoint q) {
        const double t = ((q.x - double(p1.x)) * dx + (q.y - double(p1.y)) * dy) / len2;
        // An end point on the new line is kept as it is, so the pieces meet it exactly.
        const bool onLine = (double(q.x) - p1.x) * dy - (double(q.y) - p1.y) * dx == 0;
        PlanPoint p = onLine ? q : PlanPoint{CLng(p1.x + t * dx), CLng(p1.y + t * dy)};
        return Bound{t, p};
    };
    std::vector<std::pair<Bound, Bound>> covered;
    const int ub = gloShituLineUBound();
    for (int16_t m = firstLine; m <= ub; ++m) {
        ShituLine& l = d_.lines[m];
        if (l.Type == kFreeSlot) continue;
        PlanPoint c;
        if (m != firstLine && CalcKousaten(l.Start(), l.End(), p1, p2, c) != 16) continue;
        // The whole existing line takes the type, also where it reaches beyond the new one.
        l.Type = type;
        Bound a = bound(l.Start()), b = bound(l.End());
        if (b.t < a.t) std::swap(a, b);
        covered.push_back({a, b});
    }
    std::sort(covered.begin(), covered.end(), [](const auto& u, const auto& v) { return u.first.t < v.first.t; });
    std::vector<std::pair<PlanPoint, PlanPoint>> pieces;
    // Sweeps the covered stretches in order of their start. With 20 to 50 covered on a line from 0
    // to 100, the pieces are 0 to 20 and 50 to 100. A stretch that begins before p1 has a negative
    // t and leaves no piece in front.
    double reached = 0;
    PlanPoint from = p1;
    for (const auto& [a, b] : covered) {
        if (a.t > reached && !(a.p == from)) pieces.push_back({from, a.p});
        // A stretch lying inside one already passed must not move the sweep back.
        if (b.t > reached) {
            reached = b.t;
            from = b.p;
        }
    }
    if (reached < 1 && !(from == p2)) pieces.push_back({from, p2});
    if (depth >= kOverlapDepth) return;
    // Pieces go through the full add, so they are split against other lines and traced as well.
    for (const auto& [a, b] : pieces)
        if (!(a == b)) AddShituLineImpl(canvas, type, a, b, depth + 1);
}

// ---- deleting a line ----

void clsHeimenzuDrawObject::DeleteShituLine(PlanCanvas& canvas, int16_t slot)
{
    // A slot without a live line is ignored. The change is rolled back as a whole on failure, as
    // in AddShituLine.
    if (!IsLiveShituLine(slot)) return;
    const Data before = d_;
    integrityLost_ = false;
    bool sound;
    try {
        DeleteShituLineImpl(canvas, slot);
        sound = CheckIntegrity().empty();
    } catch (const std::exception&) {
        sound = false;
    }
    if (!sound) {
        d_ = before;
        throw VrkError(kIntegrityMessage);
    }
}

void clsHeimenzuDrawObject::DeleteShituLineImpl(PlanCanvas& canvas, int16_t l)
{
    // The copy is needed because the slot may be popped below.
    const ShituLine old = d_.lines[l];
    d_.lines[l].Type = kFreeSlot;
    d_.lines[l].Selected = 0;
    // The end points are still needed to take the line out of the index.
    RemoveNodeLine(l);
    // Just the last slot can be dropped: removing an inner one would shift the numbers that nodes
    // and rooms use.
    if (l == gloShituLineUBound()) d_.lines.pop_back();
    std::vector<ShituEdge> around[2];
    // The edge lists are copied before either room is deleted.
    for (int s = 0; s < 2; ++s)
        if (old.Shitu[s] >= 0) around[s] = heimenzu::At(d_.rooms, old.Shitu[s]).Edges;
    for (int s = 0; s < 2; ++s)
        if (old.Shitu[s] >= 0) DeleteShitu(old.Shitu[s]);
    // Marks the sides that lost their room. Sides so marked give ReTraceShitu no old room to take
    // a name from.
    for (auto& list : around)
        for (const ShituEdge& e : list)
            if (e.Line != l) d_.lines[e.Line].Shitu[e.Side] = -2;
    // A trace clears the marks of all sides it passes, so the test keeps the same face from being
    // traced again.
    for (auto& list : around)
        for (const ShituEdge& e : list)
            if (e.Line != l && IsLiveShituLine(e.Line) && d_.lines[e.Line].Shitu[e.Side] == -2)
                ReTraceShitu(canvas, e.Line, e.Side);
}
