#include "design/plans/DrawnBuilding.h"

#include "core/ShituDetail.h"
#include "base/ByteLength.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "design/plans/FloorGroups.h"
#include "design/plans/clsHeimenzuDrawObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

namespace HR = HeimenzuRecords;

// ---- places on the plan ----

using Polygon = std::vector<PlanPoint>;

struct Box {
    double x0, y0, x1, y1;
};

Box BoundsOf(const Polygon& p)
{
    Box b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
          std::numeric_limits<double>::lowest()};
    for (const PlanPoint& q : p) {
        b.x0 = std::min(b.x0, double(q.x));
        b.y0 = std::min(b.y0, double(q.y));
        b.x1 = std::max(b.x1, double(q.x));
        b.y1 = std::max(b.y1, double(q.y));
    }
    return b;
}

// The stretches of the vertical line at x inside the polygon (even-odd), lowest first.
std::vector<std::pair<double, double>> Stretches(const Polygon& p, double x)
{
    std::vector<double> ys;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const PlanPoint a = p[i], b = p[(i + 1) % p.size()];
        if ((a.x < x) == (b.x < x)) continue;
        ys.push_back(a.y + (x - a.x) * double(b.y - a.y) / double(b.x - a.x));
    }
    std::sort(ys.begin(), ys.end());
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i + 1 < ys.size(); i += 2) out.emplace_back(ys[i], ys[i + 1]);
    return out;
}

// The area two polygons share, mm². Between the x of their corners and of
// their edges' crossings no edge begins, ends or crosses another, so the
// shared length of a vertical line is linear in x there and its value at the
// middle gives the strip's area exactly.
double SharedArea(const Polygon& a, const Polygon& b)
{
    if (a.size() < 3 || b.size() < 3) return 0;
    const Box ba = BoundsOf(a), bb = BoundsOf(b);
    if (ba.x1 <= bb.x0 || bb.x1 <= ba.x0 || ba.y1 <= bb.y0 || bb.y1 <= ba.y0) return 0;
    std::vector<double> xs;
    for (const Polygon* p : {&a, &b})
        for (const PlanPoint& q : *p) xs.push_back(q.x);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const PlanPoint p1 = a[i], p2 = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            const PlanPoint q1 = b[j], q2 = b[(j + 1) % b.size()];
            const double dx1 = double(p2.x) - p1.x, dy1 = double(p2.y) - p1.y;
            const double dx2 = double(q2.x) - q1.x, dy2 = double(q2.y) - q1.y;
            const double d = dx1 * dy2 - dy1 * dx2;
            if (d == 0) continue;
            const double t = ((double(q1.x) - p1.x) * dy2 - (double(q1.y) - p1.y) * dx2) / d;
            const double u = ((double(q1.x) - p1.x) * dy1 - (double(q1.y) - p1.y) * dx1) / d;
            if (t > 0 && t < 1 && u > 0 && u < 1) xs.push_back(p1.x + t * dx1);
        }
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    double area = 0;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        const double x0 = std::max(xs[k], std::max(ba.x0, bb.x0)), x1 = std::min(xs[k + 1], std::min(ba.x1, bb.x1));
        if (x1 <= x0) continue;
        const double x = (x0 + x1) / 2;
        const auto sa = Stretches(a, x), sb = Stretches(b, x);
        double length = 0;
        for (std::size_t i = 0, j = 0; i < sa.size() && j < sb.size();) {
            length += std::max(0.0, std::min(sa[i].second, sb[j].second) - std::max(sa[i].first, sb[j].first));
            (sa[i].second < sb[j].second ? i : j)++;
        }
        area += length * (x1 - x0);
    }
    return area;
}

// How much of room r's place room q takes, 0 to 1. A room drawn without an
// outline has its slot for a place: the same slot on a plan copied from the
// same one is the same room.
double Share(const DrawnRoom& r, const DrawnRoom& q)
{
    if (r.Outline.size() < 3 && q.Outline.size() < 3) return r.Slot == q.Slot ? 1 : 0;
    if (r.Area <= 0 || q.Outline.size() < 3) return 0;
    return SharedArea(r.Outline, q.Outline) / r.Area;
}

// Half a room's place or more counts as the place.
constexpr double kMost = 0.5 - 1e-9;

// ---- storeys ----

bool Holds(const DrawnRow& row, int storey)
{
    return row.Lowest <= storey && storey <= row.Top;
}

const DrawnRow* RowHolding(const DrawnBuilding& building, int storey)
{
    for (const DrawnRow& row : building)
        if (Holds(row, storey)) return &row;
    return nullptr;
}

// The row of the storey drawn next above (or below) the row: the nearest row
// holding rooms; a row without rooms, or a storey no row holds, is passed over.
const DrawnRow* NextDrawn(const DrawnBuilding& building, const DrawnRow& row, bool above)
{
    const DrawnRow* next = nullptr;
    for (const DrawnRow& r : building) {
        if (r.Rooms.empty() || &r == &row) continue;
        if (above ? r.Lowest > row.Top && (!next || r.Lowest < next->Lowest)
                  : r.Top < row.Lowest && (!next || r.Top > next->Top))
            next = &r;
    }
    return next;
}

// How much of the room's place the rooms of `over` take (a courtyard is open to the sky), 0 to 1.
double CoveredShare(const DrawnRow* over, const DrawnRoom& room)
{
    if (!over) return 0;
    double share = 0;
    for (const DrawnRoom& q : over->Rooms)
        if (q.Type != 4) share += Share(room, q);
    return std::min(share, 1.0);
}

// Whether they take most of it.
bool Covers(const DrawnRow* over, const DrawnRoom& room)
{
    return CoveredShare(over, room) >= kMost;
}

constexpr double kWhole = 1e-9;

// Partly covered: neither wholly open nor wholly covered.
bool Partly(double share)
{
    return share > kWhole && share < 1 - kWhole;
}

// The room itself as `before` drew it at a storey of its own: an
// air-conditioned room of the row whose top (`top`) or lowest storey that
// is, standing on exactly the room's place. A room that merely stood at its
// place (another outline, another row's plan) is not it.
const DrawnRoom* SameRoom(const DrawnBuilding& before, int storey, bool top, const DrawnRoom& room, const DrawnRow*& row)
{
    row = RowHolding(before, storey);
    if (!row || (top ? row->Top : row->Lowest) != storey) return nullptr;
    for (const DrawnRoom& q : row->Rooms)
        if (q.Type == 0 && Share(room, q) >= 1 - kWhole && Share(q, room) >= 1 - kWhole) return &q;
    return nullptr;
}

// The room of the row at the room's place: the one taking most of it.
const DrawnRoom* RoomAt(const DrawnRow* row, const DrawnRoom& room)
{
    if (!row) return nullptr;
    const DrawnRoom* best = nullptr;
    double most = kMost;
    for (const DrawnRoom& q : row->Rooms) {
        const double s = Share(room, q);
        if (s >= most) {
            most = s;
            best = &q;
        }
    }
    return best;
}

// What lies under a room's lowest storey at its place: a storey drawn
// below, the ground (under storey 1 and the basements, and under the lowest
// storey drawn), or outdoor air (under a higher storey: a pilotis).
enum class Under { Storey, Ground, Air };

int LowestDrawn(const DrawnBuilding& building)
{
    int lowest = std::numeric_limits<int>::max();
    for (const DrawnRow& row : building)
        if (!row.Rooms.empty()) lowest = std::min<int>(lowest, row.Lowest);
    return lowest;
}

Under UnderOf(const DrawnBuilding& building, const DrawnRow& row, const DrawnRoom& room)
{
    if (Covers(NextDrawn(building, row, false), room)) return Under::Storey;
    return row.Lowest <= 1 || row.Lowest == LowestDrawn(building) ? Under::Ground : Under::Air;
}

// Whether a tick drawn on the room itself stands: nothing over (or under)
// its place changed, or it is still partly covered and on the same side of
// half as when drawn. A room made wholly open or wholly covered, or moved
// across half, takes its tick from its outline.
bool DrawnTickStands(double then, double now)
{
    if (std::abs(now - then) <= kWhole) return true;
    return Partly(now) && (then >= kMost) == (now >= kMost);
}

RoomTicks WantedTicks(const DrawnBuilding& before, const DrawnBuilding& after, const DrawnRow& row,
                      const DrawnRoom& room)
{
    RoomTicks want = room.Ticks;
    // The roof over the row's top storey: where the storey drawn next above
    // takes less than half the room's place. A roof the user drew on the
    // room itself stands while DrawnTickStands; never one of a room that
    // only stood at its place.
    const double coveredNow = CoveredShare(NextDrawn(after, row, true), room);
    const DrawnRow* was = nullptr;
    const DrawnRoom* same = SameRoom(before, row.Top, true, room, was);
    if (same && DrawnTickStands(CoveredShare(NextDrawn(before, *was, true), room), coveredNow))
        want.Roof = same->Ticks.Roof;
    else
        want.Roof = coveredNow < kMost;
    // A storey below ground has its walls in the soil, as drawn where it was.
    const DrawnRoom* drawn = RoomAt(RowHolding(before, row.Top), room);
    want.Underground = drawn && drawn->Type == 0 ? drawn->Ticks.Underground : row.Top < 0 && room.OuterWalls;

    // The slab or pilotis under its lowest storey likewise, from what lies under its place.
    const Under now = UnderOf(after, row, room);
    const DrawnRow* wasLow = nullptr;
    const DrawnRoom* sameLow = SameRoom(before, row.Lowest, false, room, wasLow);
    if (sameLow && UnderOf(before, *wasLow, room) == now &&
        DrawnTickStands(CoveredShare(NextDrawn(before, *wasLow, false), room),
                        CoveredShare(NextDrawn(after, row, false), room))) {
        want.Slab = sameLow->Ticks.Slab;
        want.Pilotis = sameLow->Ticks.Pilotis;
    } else {
        want.Slab = now == Under::Ground && room.Walls;
        want.Pilotis = now == Under::Air;
    }
    // As the room dialog has them: no underground walls under a roof, no pilotis over a slab.
    if (want.Roof) want.Underground = false;
    if (want.Slab) want.Pilotis = false;
    return want;
}

}  // namespace

DrawnRow DrawnRowOf(const FloorGroup& g, const clsHeimenzuDrawObject& plan)
{
    DrawnRow row{g.FloorID, std::min(g.FloorFrom, g.FloorTo), std::max(g.FloorFrom, g.FloorTo), {}};
    for (int16_t slot = 0; slot <= plan.gloShituUBound(); ++slot) {
        if (!plan.IsLiveShitu(slot)) continue;
        const Shitu& room = plan.ShituAt(slot);
        const KuucyouShituCommon c =
            room.Type == 0 ? modKakukaiHeimenzu::UnpackShituData(room.Detail).Common : KuucyouShituCommon{};
        row.Rooms.push_back(MakeDrawnRoom(slot, slot + 1, room.Name, room.Type, c, plan.GetShituPoints(room.Edges)));
    }
    return row;
}

std::vector<DrawnTickChange> FollowDrawnTicks(const DrawnBuilding& before, const DrawnBuilding& after)
{
    std::vector<const DrawnRow*> rows;
    for (const DrawnRow& row : after) rows.push_back(&row);
    // Top down, as the heat-load listing names floors.
    std::stable_sort(rows.begin(), rows.end(), [](const DrawnRow* a, const DrawnRow* b) { return a->Top > b->Top; });
    std::vector<DrawnTickChange> changes;
    for (const DrawnRow* row : rows) {
        const DrawnRow* above = NextDrawn(after, *row, true);
        const DrawnRow* below = NextDrawn(after, *row, false);
        for (const DrawnRoom& room : row->Rooms) {
            if (room.Type != 0) continue;
            const RoomTicks want = WantedTicks(before, after, *row, room);
            if (want == room.Ticks) continue;
            changes.push_back({row->FloorID, room.Slot, GetFloorRangeText(row->Lowest, row->Top) + ": " + room.Label,
                               row->Lowest, row->Top, room.Ticks, want, int16_t(above ? above->FloorID : 0),
                               int16_t(below ? below->FloorID : 0),
                               Partly(CoveredShare(above, room)) || Partly(CoveredShare(below, room))});
        }
    }
    return changes;
}

DrawnRoom MakeDrawnRoom(int slot, int shituNo, const std::string& name, int16_t type, const KuucyouShituCommon& c,
                 std::vector<PlanPoint> outline)
{
    DrawnRoom r;
    r.Slot = slot;
    r.Type = type;
    r.Label = "[" + std::to_string(shituNo) + "]" + RTrim(name);
    // The corners without the closing repeat of the first, and the area they enclose.
    if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    r.Outline = std::move(outline);
    r.Area = SharedArea(r.Outline, r.Outline);
    if (type != 0) return r;
    for (int g = 0; g < 2; ++g)
        for (const auto& length : c.HekiNagasa[g]) {
            r.Walls = r.Walls || length.Value() > 0;
            if (g == 0) r.OuterWalls = r.OuterWalls || length.Value() > 0;
        }
    r.Ticks = {c.YaneFLG.Int() != 0, c.DomayukaFLG.Int() != 0, c.ChikahekiFLG.Int() != 0, c.PirotyFLG.Int() != 0};
    return r;
}

std::string TickChangeWords(const DrawnTickChange& c, const DrawnBuilding& after,
                            const std::function<bool(int16_t)>& takesIt, bool& moves)
{
    std::string words;
    moves = true;
    // A roof lies on its row's top storey, a slab and a pilotis on the lowest.
    const auto on = [&](int storey) {
        return c.Lowest != c.Top ? GetFloorRangeText(int16_t(storey), int16_t(storey)) + " の" : std::string();
    };
    const auto add = [&](const std::string& w, bool moved) {
        words += (words.empty() ? "" : "・") + w;
        moves = moves && moved;
    };
    const auto tick = [&](const char* name, bool now, bool wanted, int storey, int16_t goesTo) {
        if (now == wanted) return;
        if (wanted) add(on(storey) + name + "を付ける", false);
        else if (goesTo != 0 && takesIt(goesTo)) add(std::string(name) + "を " + RowLabel(after, goesTo) + " へ移す", true);
        else add(on(storey) + name + "を外す", false);
    };
    tick("屋根", c.Now.Roof, c.Wanted.Roof, c.Top, c.Above);
    tick("土間床", c.Now.Slab, c.Wanted.Slab, c.Lowest, c.Below);
    tick("ピロティ", c.Now.Pilotis, c.Wanted.Pilotis, c.Lowest, c.Below);
    if (c.Now.Underground != c.Wanted.Underground) add(c.Wanted.Underground ? "地下壁を付ける" : "地下壁を外す", false);
    return words;
}

DrawnBuilding WithRow(DrawnBuilding building, const DrawnRow& row)
{
    for (DrawnRow& r : building)
        if (r.FloorID == row.FloorID) {
            r = row;
            return building;
        }
    building.push_back(row);
    return building;
}

std::string RowLabel(const DrawnBuilding& building, int16_t floorId)
{
    for (const DrawnRow& r : building)
        if (r.FloorID == floorId) return GetFloorRangeText(r.Lowest, r.Top);
    return {};
}
