#include "cost/initial/KeiroNetwork.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/loads/LoadRecords.h"
#include "cost/initial/InitialWorkData.h"

#include <cstdlib>
#include <utility>

namespace initialcost {
namespace {

const ShituData& Room(const InitialWorkData& data, int floor, int shitu)
{
    if (floor < 0 || floor >= int(data.Floors.size()))
        modCalcFuka::Fail(RuntimeError::OutOfRange, "経路 階 " + std::to_string(floor));
    const auto& rooms = data.Floors[std::size_t(floor)].Shitu;
    if (shitu < 0 || shitu >= int(rooms.size()))
        modCalcFuka::Fail(RuntimeError::OutOfRange, "経路 室 " + std::to_string(shitu));
    return rooms[std::size_t(shitu)];
}

bool AlongX(int16_t houkou) { return houkou == HoukouRight || houkou == HoukouLeft; }

// The far end of a trunk ray from its start point.
PlanPoint FarPoint(int16_t houkou, PlanPoint start)
{
    switch (houkou) {
    case HoukouUp: return {start.x, 0};
    case HoukouRight: return {2147483647, start.y};
    case HoukouDown: return {start.x, 2147483647};
    default: return {0, start.y};
    }
}

void PlaceBranch(int16_t houkou, const KansenRecord& trunk, const ShituData& room, BunkiRecord& b)
{
    const PlanPoint start{trunk.KitenX, trunk.KitenY};
    const PlanPoint far = FarPoint(houkou, start);
    const auto& outline = room.Chouten;
    b.Kousa = false;
    int64_t best = 0;
    for (std::size_t j = 0; j + 1 < outline.size(); ++j) {
        PlanPoint p;
        const int16_t r = modCalcFuka::CalcKousaten(start, far, outline[j], outline[j + 1], p);
        // No common point, or an edge lying on the trunk: no crossing.
        if (r == 0 || r == 16) continue;
        const int64_t d = AlongTrunk(houkou, trunk, p.x, p.y);
        if (!b.Kousa || d < best) {
            b.BunkiX = p.x;
            b.BunkiY = p.y;
            b.Kousa = true;
            best = d;
        }
    }
    if (b.Kousa) return;
    bool found = false;
    for (std::size_t j = 0; j + 1 < outline.size(); ++j) {
        const int64_t d = std::llabs(int64_t(start.x) - outline[j].x) + std::llabs(int64_t(start.y) - outline[j].y);
        if (!found || d < best) {
            b.BunkiX = outline[j].x;
            b.BunkiY = outline[j].y;
            best = d;
            found = true;
        }
    }
}

}  // namespace

int64_t AlongTrunk(int16_t houkou, const KansenRecord& trunk, int32_t x, int32_t y)
{
    return AlongX(houkou) ? std::llabs(int64_t(x) - trunk.KitenX) : std::llabs(int64_t(y) - trunk.KitenY);
}

int64_t AcrossTrunk(int16_t houkou, const KansenRecord& trunk, int32_t x, int32_t y)
{
    return AlongX(houkou) ? std::llabs(int64_t(y) - trunk.KitenY) : std::llabs(int64_t(x) - trunk.KitenX);
}

int16_t KeiroHoukou(PlanPoint from, PlanPoint to)
{
    const int64_t dx = std::llabs(int64_t(from.x) - to.x);
    const int64_t dy = std::llabs(int64_t(from.y) - to.y);
    if (dx > dy) return from.x < to.x ? HoukouRight : HoukouLeft;
    return from.y < to.y ? HoukouDown : HoukouUp;
}

std::string TwoDigits(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

void AddKeiro(const InitialWorkData& data, const std::string& key, int floor, int kiten, int shitu, double ryou,
              const std::string& code1, const std::string& code2, KeiroList& list)
{
    if (kiten < 0) return;
    const ShituData& start = Room(data, floor, kiten);
    const ShituData& served = Room(data, floor, shitu);

    KeiroRecord* route = nullptr;
    for (KeiroRecord& r : list.Keiro)
        if (r.KeiroKey == key) {
            route = &r;
            break;
        }
    if (!route) {
        list.Keiro.push_back({key, int16_t(kiten), {}});
        route = &list.Keiro.back();
    }

    const int16_t houkou = KeiroHoukou(start.ChuushinTen, served.ChuushinTen);
    KeiroHoukouRecord* group = nullptr;
    for (KeiroHoukouRecord& g : route->Houkou)
        if (g.HoukouCode == houkou) {
            group = &g;
            break;
        }
    if (!group) {
        route->Houkou.push_back({houkou, {}});
        group = &route->Houkou.back();
    }

    for (const std::string* code : {&code1, &code2}) {
        if (code->empty()) continue;
        KansenRecord* trunk = nullptr;
        for (KansenRecord& t : group->Kansen)
            if (t.BunruiCode == *code) {
                trunk = &t;
                break;
            }
        if (!trunk) {
            group->Kansen.push_back({*code, 0, 0, {}});
            trunk = &group->Kansen.back();
        }
        BunkiRecord b;
        b.ShituIndex = int16_t(shitu);
        b.BunkiRyou = ryou;
        trunk->Bunki.push_back(b);
    }
}

void CalcKeiro(const InitialWorkData& data, int floor, KeiroList& list)
{
    for (KeiroRecord& route : list.Keiro) {
        const ShituData& start = Room(data, floor, route.KitenShitu);
        for (KeiroHoukouRecord& group : route.Houkou) {
            const int16_t d = group.HoukouCode;
            for (KansenRecord& trunk : group.Kansen) {
                int64_t sx = 0, sy = 0;
                for (const BunkiRecord& b : trunk.Bunki) {
                    const ShituData& r = Room(data, floor, b.ShituIndex);
                    sx += r.ChuushinTen.x;
                    sy += r.ChuushinTen.y;
                }
                const double n = double(trunk.Bunki.size());
                trunk.KitenX = CLng(double(sx) / n);
                trunk.KitenY = CLng(double(sy) / n);
                if (AlongX(d))
                    trunk.KitenX = start.ChuushinTen.x;
                else
                    trunk.KitenY = start.ChuushinTen.y;

                for (BunkiRecord& b : trunk.Bunki) PlaceBranch(d, trunk, Room(data, floor, b.ShituIndex), b);

                auto distance = [&](const BunkiRecord& b) { return AlongTrunk(d, trunk, b.BunkiX, b.BunkiY); };
                auto& branches = trunk.Bunki;
                for (std::size_t k = 0; k + 1 < branches.size(); ++k) {
                    int64_t reference = distance(branches[k]);
                    for (std::size_t m = k + 1; m < branches.size(); ++m) {
                        const int64_t dm = distance(branches[m]);
                        if (dm > reference) {
                            std::swap(branches[k], branches[m]);
                            reference = dm;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace initialcost
