#include "design/plans/FloorMends.h"

#include "base/NumberText.h"
#include "core/ShituDetail.h"
#include "design/plans/RoomSettingNotes.h"
#include "design/plans/ShituHekiNagasa.h"

namespace {

// A value as the record stores it: one decimal.
std::string Stored(double v) { return FormatNumber(v, "0.0"); }

// The room's area as its outline gives it, as stored.
double OutlineArea(const clsHeimenzuDrawObject& plan, int16_t slot)
{
    return Val(Stored(plan.CalcShituMenseki(plan.ShituAt(slot).Edges)));
}

// The stored wall field of group g (0 outside, 1 courtyard; 2 the
// partitions) and orientation k, and what the outline gives for it.
template <class Common>
auto& WallField(Common& c, int g, int k)
{
    return g == 2 ? c.ShikiriNagasa : c.HekiNagasa[g][k];
}

double WallOf(const ShituHekiNagasa& w, int g, int k) { return g == 2 ? w.ShikiriNagasa : w.HekiNagasa[k][g]; }

// A stored figure and a figure of the outline as the question shows them.
std::string Change(const char* what, bool blank, double stored, double outline, const char* unit)
{
    return std::string(what) + " " + (blank ? std::string("(空欄)") : Stored(stored) + " " + unit) + " → " +
           Stored(outline) + " " + unit;
}

}  // namespace

RoomOutline OutlineOf(const clsHeimenzuDrawObject& plan, int16_t slot)
{
    RoomOutline outline;
    std::vector<int16_t> lines, sides;
    plan.GetShituEdge(slot, lines, sides);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int16_t type = 0;
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        plan.GetShituLine(lines[i], type, x1, y1, x2, y2);
        int16_t types[2] = {-2, -2};
        plan.GetShituLineSideType(lines[i], types);
        outline.push_back({x1, y1, x2, y2, types[sides[i] == 0 ? 1 : 0]});
    }
    return outline;
}

std::vector<RoomMend> FloorMends(const clsHeimenzuDrawObject& plan, const std::map<int16_t, ShituRecord>& stored)
{
    std::vector<RoomMend> mends;
    FloorOutlines outlines;
    for (int16_t slot = 0; slot <= plan.gloShituUBound(); ++slot) {
        if (!plan.IsLiveShitu(slot) || plan.ShituAt(slot).Edges.empty()) continue;
        const auto found = stored.find(slot);
        if (found == stored.end()) continue;
        const ShituRecord& r = found->second;
        const Shitu& room = plan.ShituAt(slot);
        std::vector<std::string> changes;
        const double area = OutlineArea(plan, slot);
        if (r.Menseki.IsBlank() || r.Menseki.Value() != area)
            changes.push_back(Change("面積", r.Menseki.IsBlank(), r.Menseki.Value(), area, "㎡"));
        const ShituHekiNagasa walls = room.Type == 0 ? GetShituHekiNagasa(plan, slot, outlines) : ShituHekiNagasa{};
        // Where the lines cannot tell what lies beyond a wall, nothing of the walls is offered.
        if (room.Type == 0 && walls.Known) {
            static const char* const kinds[] = {"外壁", "中庭に面する壁", "間仕切"};
            for (int g = 0; g < 3; ++g) {
                double was = 0, now = 0;
                bool blank = true, differs = false;
                for (int k = 0; k < (g == 2 ? 1 : 4); ++k) {
                    const Field<6>& f = WallField(r.KuucyouShitu, g, k);
                    was += f.Value();
                    now += WallOf(walls, g, k);
                    blank = blank && f.IsBlank();
                    differs = differs || f.IsBlank() || f.Value() != WallOf(walls, g, k);
                }
                if (!differs) continue;
                if (!blank && Stored(was) == Stored(now))
                    changes.push_back(std::string(kinds[g]) + " " + Stored(now) + " m の方位ごとの長さ");
                else
                    changes.push_back(Change(kinds[g], blank, was, now, "m"));
            }
        }
        if (changes.empty()) continue;
        std::string words = RoomLabel(room.Type, room.TypeID, room.Name) + ": ";
        for (std::size_t i = 0; i < changes.size(); ++i) words += (i ? "、" : "") + changes[i];
        mends.push_back({slot, words});
    }
    return mends;
}

std::string FloorMendQuestion(const std::string& floorLabel, const std::vector<RoomMend>& mends)
{
    std::string text = "「" + floorLabel + "」の室に保存されている値は、平面図から求めた値と違います。";
    for (const RoomMend& m : mends) text += "\r\n    " + m.Words;
    return text +
           "\r\n\r\n平面図から求めた値で保存しますか? 保存すると「熱負荷計算」からやり直しになります。"
           "\r\n(「いいえ」では、この階を描き直さない限り、保存されている値を変えません。)";
}

void RefreshRoomValues(clsHeimenzuDrawObject& plan, const std::map<int16_t, KeptRoom>& kept)
{
    FloorOutlines outlines;  // the room values set below leave every outline as it is
    for (int16_t slot = plan.gloShituUBound(); slot >= 0; --slot) {
        if (!plan.IsLiveShitu(slot) || plan.ShituAt(slot).Edges.empty()) continue;
        const Shitu& room = plan.ShituAt(slot);
        const auto k = kept.find(slot);
        const ShituRecord* keep = k != kept.end() && OutlineOf(plan, slot) == k->second.Outline ? &k->second.Stored : nullptr;
        double area = OutlineArea(plan, slot);
        if (keep && !keep->Menseki.IsBlank()) area = keep->Menseki.Value();
        std::string detail = room.Detail;
        if (room.Type == 0) {
            ShituDetail d = modKakukaiHeimenzu::UnpackShituData(detail);
            const ShituHekiNagasa walls = GetShituHekiNagasa(plan, slot, outlines);
            for (int g = 0; g < 3; ++g)
                for (int i = 0; i < (g == 2 ? 1 : 4); ++i) {
                    Field<6>& f = WallField(d.Common, g, i);
                    if (keep && !WallField(keep->KuucyouShitu, g, i).IsBlank())
                        f = WallField(keep->KuucyouShitu, g, i);
                    else if (!walls.Known && !f.IsBlank())
                        continue;  // the lines cannot tell: the room keeps what it holds
                    else
                        f.SetNumber(WallOf(walls, g, i), "0.0");
                }
            detail = modCalcFuka::RecordToKeyString(d);
        }
        plan.SetShituValues(slot, area, detail);
    }
}
