/*
 * Turns the floor plan records of a project into the room data the load calculation takes. A
 * floor's lines are read once into FloorLines, and ReadShituData then picks out those that border
 * a given room, rebuilds its outline from them and derives its sides and perimeter. MakeFukaShitu
 * reduces that room to the load input, and StoreyParts divides the input when one row stands for
 * several storeys. The system assignment is read separately, from a plan's own file, by the same
 * floor and slot.
 */
#include "calc/loads/ShituReader.h"

#include "calc/loads/LoadRecords.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/records/HeimenzuRecords.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace modCalcFuka {

namespace {

const char* const kBrokenOutline = "室の形状が正しくありません。";

// What cures an outline the lines do not close: the floor's plan drawn again.
std::string BrokenOutline(const std::string& label)
{
    return std::string(kBrokenOutline) + "\n" + label +
           "\n「各階平面図」でこの室のフロアを開き、室を描き直して保存してから、「熱負荷計算」からやり直してください。";
}

int32_t Coordinate(double value, const std::string& what) { return ToLong(value, what); }

}  // namespace

// The number comes first even for a named room, so rooms sharing a name stay apart in messages: "室
// 12 会議室", or just "室 12" when unnamed.
std::string ShituLabel(const ShituData& room)
{
    std::string label = "室 " + std::to_string(room.ShituNo);
    if (!room.ShituName.empty()) label += " " + room.ShituName;
    return label;
}

FloorLines ReadFloorLines(int16_t linesFile, int floorId)
{
    FloorLines floor;
    floor.FloorID = int16_t(floorId);
    for (int k = 0; k < HeimenzuRecords::LinesPerFloor; ++k) {
        HeimenzuLineRecord r;
        GetHeimenzuLineRec(linesFile, HeimenzuRecords::Line(floorId, k), r);
        // A gap in the records would drop the lines behind it, and a room bordered by them would
        // then fail in ReadShituData for a corner not set.
        if (r.LineNo.Int() == 0) break;
        FloorLine line;
        const std::string what = "線 " + std::to_string(k + 1);
        line.Start = {Coordinate(r.X1.Value(), what), Coordinate(r.Y1.Value(), what)};
        line.End = {Coordinate(r.X2.Value(), what), Coordinate(r.Y2.Value(), what)};
        line.ShituNo = {int16_t(r.ShituNo1.Int()), int16_t(r.ShituNo2.Int())};
        line.EdgeNo = {int16_t(r.EdgeNo1.Int()), int16_t(r.EdgeNo2.Int())};
        floor.Lines.push_back(line);
    }
    return floor;
}

bool ReadShituData(int16_t roomsFile, const FloorLines& lines, int slot, ShituData& room)
{
    ShituRecord r;
    GetHeimenzu1Rec(roomsFile, HeimenzuRecords::Shitu(lines.FloorID, slot), r);
    if (WorkFileEOF(roomsFile) || r.ShituNo.Int() == 0) return false;

    // Filled as a local and moved into the caller's room only at the end, so a throw on a broken
    // outline leaves that room as it was.
    ShituData s;
    s.ShituIndex = int16_t(slot);
    s.ShituNo = int16_t(r.ShituNo.Int());
    s.ShituName = r.ShituName.Text();
    while (!s.ShituName.empty() && s.ShituName.back() == ' ') s.ShituName.pop_back();
    s.ShituType = int16_t(r.ShituType.Int());
    s.TypeID = int16_t(r.TypeID.Int());
    s.Menseki = r.Menseki.Value();
    const KuucyouShituCommon& c = r.KuucyouShitu;
    s.ShituYoutoID = int16_t(c.ShituYoutoID.Int());
    // A count of 0 becomes 1 because the long side is divided by it below.
    s.ShituCount = int16_t(c.ShituCount.Int() == 0 ? 1 : c.ShituCount.Int());
    s.KyuujituID = int16_t(c.KyuujituID.Int());
    s.UntenJikan = {int16_t(c.UntenJikan[0].Int()), int16_t(c.UntenJikan[1].Int())};
    // The room windows take hours 0 to 24 in both boxes: a start at 24 is the day's 0.
    if (s.UntenJikan[0] == 24) s.UntenJikan[0] = 0;
    // Must follow the 24 to 0 change above: 24 to 0 has become 0 to 0 by now, and like a blank
    // window it ends as the whole day, 0 to 24.
    if (s.UntenJikan[0] == 0 && s.UntenJikan[1] == 0) s.UntenJikan[1] = 24;
    for (int g = 0; g < 2; ++g)
        for (int o = 0; o < 4; ++o) s.HekiNagasa[g][o] = c.HekiNagasa[g][o].Value();
    s.ShikiriNagasa = c.ShikiriNagasa.Value();
    s.YaneFLG = c.YaneFLG.Int() != 0;
    s.PirotyFLG = c.PirotyFLG.Int() != 0;
    s.DomayukaFLG = c.DomayukaFLG.Int() != 0;
    s.ChikahekiFLG = c.ChikahekiFLG.Int() != 0;
    const std::string label = lines.Label.empty() ? ShituLabel(s) : lines.Label + " " + ShituLabel(s);

    const int edgeCount = r.EdgeCount.Int();
    // Checked before the cast below, where a negative count would wrap.
    if (edgeCount < 0) throw VrkError(BrokenOutline(label));
    // One slot more than there are edges: the last one closes the outline with a copy of corner 0.
    std::vector<PlanPoint> points(std::size_t(edgeCount) + 1);
    std::vector<bool> set(points.size(), false);
    int32_t minX = 2147483647, maxX = 0;
    // The starting sum is larger than that of ordinary plan corners, so the first corner met
    // replaces it.
    s.KijunTen = {2147483647, 0};
    for (const FloorLine& line : lines.Lines) {
        for (int side = 0; side < 2; ++side) {
            if (line.ShituNo[side] != s.ShituNo) continue;
            const int e = line.EdgeNo[side];
            // An edge the room's count lacks (the count blank, or lines of another drawing).
            if (e < 0 || e > edgeCount) throw VrkError(BrokenOutline(label));
            // Two rooms sharing a line go round it in opposite directions, so edge e begins at
            // Start for the room on side 0 and at End for the one on side 1. Each line thus sets
            // one corner per room.
            const PlanPoint p = side == 0 ? line.Start : line.End;
            points[e] = p;
            set[e] = true;
            // Summed in 64 bits, since two 32-bit coordinates can overflow. On a tie the corner
            // met first stays.
            if (int64_t(p.x) + p.y < int64_t(s.KijunTen.x) + s.KijunTen.y) s.KijunTen = p;
            if (p.x < minX) minX = p.x;
            if (p.x > maxX) maxX = p.x;
        }
    }
    // A corner no line sets would enter the outline at (0, 0): a broken plan.
    for (int e = 0; e < edgeCount; ++e)
        if (!set[e]) throw VrkError(BrokenOutline(label));
    points.back() = points.front();

    // With no edges there is nothing to simplify: the outline stays a single point, and the width
    // and depth below become 0.
    s.Chouten = edgeCount > 0 ? modKakukaiHeimenzu::RemoveCollinearPoint(points) : points;
    s.ChuushinTen = GetPolygonCenter(s.Chouten);
    s.Haba = edgeCount > 0 ? (double(maxX) - double(minX)) / 1000 : 0;
    // The depth is that of a rectangle with the room's area and width, not a measured extent: 48
    // over a width of 8 gives 6, also for an L-shaped room.
    s.Okuyuki = s.Haba != 0 ? s.Menseki / s.Haba : 0;
    s.Chouhen = s.Haba;
    s.Tanpen = s.Okuyuki;
    if (s.Chouhen < s.Tanpen) std::swap(s.Chouhen, s.Tanpen);
    // The long side is shared among the identical rooms, which can make it the shorter one, hence
    // the second swap: 8 by 6 for two rooms gives 4 by 6, kept as 6 by 4.
    s.BunkatuChouhen = s.Chouhen / s.ShituCount;
    s.BunkatuTanpen = s.Tanpen;
    if (s.BunkatuChouhen < s.BunkatuTanpen) std::swap(s.BunkatuChouhen, s.BunkatuTanpen);
    double length = 0;
    // The outline repeats its first corner at the end, so starting at 1 still counts the closing
    // side.
    for (std::size_t i = 1; i < s.Chouten.size(); ++i)
        length += std::hypot(double(s.Chouten[i].x) - s.Chouten[i - 1].x, double(s.Chouten[i].y) - s.Chouten[i - 1].y);
    s.ShuuChou = ToTenths(ToWholeUnits(length) / 1000);
    room = std::move(s);
    return true;
}

// The slot must be the room's ShituIndex, because both files are addressed by the same record
// number. All five fields of the result are overwritten.
void ReadShituKeitou(int16_t planFile, int floorId, int slot, ShituKeitouData& result)
{
    KuucyouShituPlan r;
    GetHeimenzu3Rec(planFile, HeimenzuRecords::Shitu(floorId, slot), r);
    result.KuucyoukiKeitouFloorID = int16_t(r.KuucyoukiKeitouFloorID.Int());
    result.KuucyoukiKeitouID = int16_t(r.KuucyoukiKeitouID.Int());
    result.GaicyoukiKeitouFloorID = int16_t(r.GaicyoukiKeitouFloorID.Int());
    result.GaicyoukiKeitouID = int16_t(r.GaicyoukiKeitouID.Int());
    result.BunsankiKeishikiID = int16_t(r.BunsankiKeishikiID.Int());
}

// ShituCount and the derived sides are not carried over; of the outline only the perimeter is. The
// label is taken as given, so the caller decides how failures name the room.
FukaShitu MakeFukaShitu(const ShituData& room, int16_t floorNo, int16_t floorIndex, double kaidaka, double tenjouDaka,
                        const std::string& label)
{
    FukaShitu shitu;
    shitu.Label = label;
    shitu.FloorNo = floorNo;
    shitu.FloorIndex = floorIndex;
    shitu.Kaidaka = kaidaka;
    shitu.TenjouDaka = tenjouDaka;
    shitu.ShituYoutoID = room.ShituYoutoID;
    shitu.UntenJikan = room.UntenJikan;
    shitu.KyuujituID = room.KyuujituID;
    shitu.Menseki = room.Menseki;
    shitu.HekiNagasa = room.HekiNagasa;
    shitu.ShikiriNagasa = room.ShikiriNagasa;
    shitu.YaneFLG = room.YaneFLG;
    shitu.PirotyFLG = room.PirotyFLG;
    shitu.DomayukaFLG = room.DomayukaFLG;
    shitu.ChikahekiFLG = room.ChikahekiFLG;
    shitu.ShuuChou = room.ShuuChou;
    return shitu;
}

// The counts of the parts add up to storeys, and Top and Bottom are each set on exactly one part,
// which StoreyPartAt relies on to find a storey.
std::vector<StoreyPart> StoreyParts(const FukaShitu& shitu, int storeys)
{
    // Underground walls stand in the soil on every storey of a basement
    // row; only the roof, a slab on ground and a floor over outdoor air
    // (pilotis) belong to one storey, the floor ones to the lowest.
    const bool top = shitu.YaneFLG;
    const bool bottom = shitu.DomayukaFLG || shitu.PirotyFLG;
    if (storeys <= 1 || (!top && !bottom)) return {{storeys, true, shitu}};
    FukaShitu noRoof = shitu;
    noRoof.YaneFLG = false;
    // Takes its argument by value, so the original room and noRoof keep their floor flags for the
    // other parts.
    auto noSlab = [](FukaShitu s) {
        s.DomayukaFLG = false;
        s.PirotyFLG = false;
        return s;
    };
    // Roof only: over 4 storeys, 1 with the roof and 3 without. The second part holds the middle
    // storeys as well as the lowest, so it is marked Bottom.
    if (!bottom) return {{1, true, shitu, true, false}, {storeys - 1, false, noRoof, false, true}};
    // The mirror case: the room as entered is the lowest storey, and the part without floor flags
    // takes all those above, the top one included.
    if (!top) return {{1, true, shitu, false, true}, {storeys - 1, false, noSlab(shitu), true, false}};
    // With both a roof and a floor flag no storey has the room as entered, so no part is Whole.
    // Five storeys give 1 + 1 + 3, two give only the first two parts.
    std::vector<StoreyPart> parts{{1, false, noSlab(shitu), true, false}, {1, false, noRoof, false, true}};
    if (storeys > 2) parts.push_back({storeys - 2, false, noSlab(noRoof), false, false});
    return parts;
}

}  // namespace modCalcFuka
