/*
 * Prepares the contents of the room dialogs from the plan, the floor row and the editor's
 * defaults, and writes the confirmed contents back through SetShitu. For an air-conditioned room
 * the path runs from the floor row and the measured wall lengths through BuildHekitaiGrid to the
 * dialog data, and after OK back into a packed detail string. The load functions change nothing in
 * the plan; a room takes its new type, name and number when the matching save function runs.
 */
#include "design/plans/ShituSettings.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/FloorList.h"
#include "core/ProjectFile.h"
#include "core/ShituDetail.h"
#include "design/plans/clsHeimenzuDrawObject.h"

#include <string>

ShituFloorRow ReadShituFloorRow(int16_t floorId)
{
    ShituFloorRow row;
    row.FloorID = floorId;
    // The roof keeps its FloorID in the result, so that callers can still tell it, but all its
    // figures stay zero.
    if (floorId == 0) return row;
    for (const FloorListEntry& e : ReadFloorList()) {
        const TatemonoFloorRecord& r = e.Record;
        if (r.FloorID.Int() != floorId) continue;
        row.FloorFrom = static_cast<int16_t>(r.FloorFrom.Int());
        row.Kaidaka = r.Kaidaka.Value();
        row.TenjouDaka = r.TenjouDaka.Value();
        row.KyuujituID = static_cast<int16_t>(r.KyuujituID.Int());
        for (size_t i = 0; i < 4; ++i) row.GlassMensekiRitu[i] = r.GlassMensekiRitu[i].Value();
        break;
    }
    return row;
}

HekitaiGridTexts BuildHekitaiGrid(const ShituHekiNagasa& walls, const ShituFloorRow& row, int houiId)
{
    // A direction outside 1 to 8 is treated as 1, north at the top.
    if (houiId < 1 || houiId > 8) houiId = 1;
    HekitaiGridTexts t;
    // Two characters a column: the odd orientations' labels end in a blank.
    const std::string compass = houiId % 2 == 1 ? "N E S W " : "NESESWNW";
    // Whole quarter turns of the drawing. With houiId 3 (east up) r is 1, so column 1 (north)
    // gives k = -1, wrapped to 3, the left side of the drawing. The even directions share the turn
    // of the odd one before them and differ in their labels.
    const int r = (houiId - 1) / 2;
    double ext = 0, court = 0;
    for (int k = 0; k < 4; ++k) {
        ext += walls.HekiNagasa[k][0];
        court += walls.HekiNagasa[k][1];
    }
    for (int c = 1; c <= 4; ++c) {
        const auto ci = static_cast<size_t>(c - 1);
        t.Labels[ci] = MidB(compass, 2 * c - 1, 2);
        int k = c - 1 - r;
        if (k < 0) k += 4;
        for (int g = 0; g < 2; ++g) {
            // Group 0 takes outside and courtyard walls together, group 1 the courtyard walls
            // alone. In a row that starts below ground the outside walls drop out of group 0,
            // leaving the courtyard walls there as well.
            const double walls_k =
                g == 0 && row.FloorFrom >= 0 ? walls.HekiNagasa[k][0] + walls.HekiNagasa[k][1] : walls.HekiNagasa[k][1];
            const double gross = row.Kaidaka * walls_k;
            // The window area is rounded to one decimal first and the net wall is taken from that
            // rounded figure, so the two shown texts fit together. A storey of 4.0 m with 10.0 m
            // of wall and 30 % glass gives 40.0 gross, "12.0" glass and "28.0" net.
            const std::string glass = FormatNumber(gross * row.GlassMensekiRitu[ci] / 100.0, "0.0");
            const double glassValue = Val(glass);
            // Zero areas are shown as blank cells, not as "0.0".
            t.Glass[static_cast<size_t>(g)][ci] = glassValue > 0 ? glass : "";
            const double net = gross - glassValue;
            t.Net[static_cast<size_t>(g)][ci] = net > 0 ? FormatNumber(net, "0.0") : "";
        }
    }
    // Partitions are measured to the ceiling height, whereas the walls above use the storey
    // height.
    const double shikiri = walls.ShikiriNagasa * row.TenjouDaka;
    t.Shikiri = shikiri > 0 ? FormatNumber(shikiri, "0.0") : "";
    t.GaihekiTotal = FormatNumber(ext, "0.0");
    t.NakaniwaTotal = FormatNumber(court, "0.0");
    return t;
}

namespace {

int16_t FieldInt(int32_t value) { return static_cast<int16_t>(value); }

}  // namespace

// Fills one detail record first, either unpacked from the room or built from defaults, and then
// reads the dialog fields from that record, so both cases share the same conversion. Name and
// hours are filled in just for a room that is already air-conditioned.
KuucyoushituDlgData LoadKuucyoushituDlg(const clsHeimenzuDrawObject& plan, const PlanEditorModel& editor,
                                        int16_t slot, const ShituFloorRow& row, int16_t selectedUse)
{
    int16_t type = -1, typeId = 0;
    std::string name, detailText;
    double menseki = 0;
    plan.GetShitu(slot, type, typeId, name, menseki, detailText);

    ShituDetail d;
    if (type == 0) {
        d = modKakukaiHeimenzu::UnpackShituData(detailText);
    } else {
        // The previous detail of a room of another type is not read; its slot contributes the area
        // and the outline alone.
        d = modKakukaiHeimenzu::UnpackShituData("");
        d.Common.ShituYoutoID.SetInt(selectedUse == 0 ? 1 : selectedUse);
        d.Common.ShituCount.SetInt(1);
        d.Common.KyuujituID.SetInt(row.KyuujituID);
        for (auto* f : {&d.Common.YaneFLG, &d.Common.PirotyFLG, &d.Common.DomayukaFLG, &d.Common.ChikahekiFLG})
            f->SetInt(0);
        for (int p = 1; p <= 3; ++p) {
            if (!ExistsPlan(p)) continue;
            const ShituKeitouDefault k = editor.GetDefaultShituKeitou(p, row.FloorID);
            KuucyouShituPlan& part = d.Plan[p - 1];
            part.KuucyoukiKeitouFloorID.SetInt(k.KuucyoukiKeitouFloorID);
            part.KuucyoukiKeitouID.SetInt(k.KuucyoukiKeitouID);
            part.BunsankiKeishikiID.SetInt(k.BunsankiKeishikiID);
            part.GaicyoukiKeitouFloorID.SetInt(k.GaicyoukiKeitouFloorID);
            part.GaicyoukiKeitouID.SetInt(k.GaicyoukiKeitouID);
        }
    }

    KuucyoushituDlgData data;
    data.ShituYoutoID = FieldInt(d.Common.ShituYoutoID.Int());
    data.KeepNameAndHours = type != 0;
    if (type == 0) {
        data.ShituName = RTrim(name);
        for (size_t i = 0; i < 2; ++i) data.UntenJikan[i] = Trim(d.Common.UntenJikan[i].Text());
    }
    data.ShituCount = Trim(d.Common.ShituCount.Text());
    // A blank count also evaluates to 0 and is shown as 1.
    if (Val(data.ShituCount) == 0) data.ShituCount = "1";
    data.KyuujituID = FieldInt(d.Common.KyuujituID.Int());
    data.Menseki = FormatNumber(menseki, "0.0");

    // The lengths are measured from the lines as drawn now, not taken from the stored detail, so
    // the grid follows wall edits made since the room was last saved.
    const ShituHekiNagasa walls = GetShituHekiNagasa(plan, slot);
    data.Grid = BuildHekitaiGrid(walls, row, editor.HouiID);
    double ext = 0, court = 0;
    for (int k = 0; k < 4; ++k) {
        ext += walls.HekiNagasa[k][0];
        court += walls.HekiNagasa[k][1];
    }
    data.Yane = d.Common.YaneFLG.Int() != 0;
    data.Piroty = d.Common.PirotyFLG.Int() != 0;
    data.Chikaheki = d.Common.ChikahekiFLG.Int() != 0;
    data.Domayuka = d.Common.DomayukaFLG.Int() != 0;
    // The underground tick needs a wall facing outside; the slab tick is content with a courtyard
    // wall. This matches the conditions in TicksOf for the floor copy.
    data.ChikahekiEnabled = ext != 0;
    data.DomayukaEnabled = ext + court != 0;

    for (int p = 1; p <= 3; ++p) {
        if (!ExistsPlan(p)) continue;
        const KuucyouShituPlan& part = d.Plan[p - 1];
        ShituKeitouDefault k;
        k.KuucyoukiKeitouFloorID = CInt(part.KuucyoukiKeitouFloorID.Value());
        k.KuucyoukiKeitouID = CInt(part.KuucyoukiKeitouID.Value());
        k.BunsankiKeishikiID = CInt(part.BunsankiKeishikiID.Value());
        k.GaicyoukiKeitouFloorID = CInt(part.GaicyoukiKeitouFloorID.Value());
        k.GaicyoukiKeitouID = CInt(part.GaicyoukiKeitouID.Value());
        data.Plans[static_cast<size_t>(p - 1)] = k;
    }
    return data;
}

void SaveKuucyoushituDlg(clsHeimenzuDrawObject& plan, PlanCanvas& canvas, int16_t slot,
                         const KuucyoushituDlgData& data)
{
    // Starting from an empty record means that whatever the dialog data does not carry is dropped
    // from the stored detail, the wall lengths among them.
    ShituDetail d = modKakukaiHeimenzu::UnpackShituData("");
    d.Common.ShituYoutoID.SetInt(data.ShituYoutoID);
    d.Common.ShituCount.SetRightText(data.ShituCount);
    for (size_t i = 0; i < 2; ++i) d.Common.UntenJikan[i].SetRightText(data.UntenJikan[i]);
    d.Common.KyuujituID.SetInt(data.KyuujituID);
    d.Common.YaneFLG.SetInt(data.Yane != 0);
    d.Common.PirotyFLG.SetInt(data.Piroty != 0);
    d.Common.DomayukaFLG.SetInt(data.Domayuka != 0);
    d.Common.ChikahekiFLG.SetInt(data.Chikaheki != 0);
    for (size_t p = 0; p < 3; ++p) {
        // A plan without contents keeps the blank part of the empty record.
        if (!data.Plans[p]) continue;
        const ShituKeitouDefault& k = *data.Plans[p];
        KuucyouShituPlan& part = d.Plan[p];
        part.KuucyoukiKeitouFloorID.SetInt(k.KuucyoukiKeitouFloorID);
        part.KuucyoukiKeitouID.SetInt(k.KuucyoukiKeitouID);
        part.BunsankiKeishikiID.SetInt(k.BunsankiKeishikiID);
        part.GaicyoukiKeitouFloorID.SetInt(k.GaicyoukiKeitouFloorID);
        part.GaicyoukiKeitouID.SetInt(k.GaicyoukiKeitouID);
    }
    // The area goes back as the text shown, so it is stored with one decimal: 123.46 becomes
    // 123.5.
    plan.SetShitu(canvas, slot, 0, 0, RTrim(data.ShituName), Val(data.Menseki), modCalcFuka::RecordToKeyString(d));
}

NumberedShitu LoadNumberedShituDlg(const clsHeimenzuDrawObject& plan, int16_t slot, int16_t ownType)
{
    int16_t type = -1, typeId = 0;
    std::string name, detail;
    double menseki = 0;
    plan.GetShitu(slot, type, typeId, name, menseki, detail);
    if (type == ownType) return {typeId, name};
    // The number is only proposed here. It is not reserved, and counts as taken once
    // SaveNumberedShituDlg has stored the room.
    const int16_t n = plan.GetFreeTypeID(ownType);
    return {n, std::string(ownType == 1 ? "機械室(" : "ｼｬﾌﾄ(") + std::to_string(n) + ")"};
}

void SaveNumberedShituDlg(clsHeimenzuDrawObject& plan, PlanCanvas& canvas, int16_t slot, int16_t ownType,
                          const NumberedShitu& data)
{
    // An area of -1 tells SetShitu to keep the present one; the empty detail removes settings left
    // from an earlier type.
    plan.SetShitu(canvas, slot, ownType, data.TypeID, RTrim(data.Name), -1, "");
}

std::string LoadOtherShituName(const clsHeimenzuDrawObject& plan, int16_t slot, int16_t type)
{
    int16_t own = -1, typeId = 0;
    std::string name, detail;
    double menseki = 0;
    plan.GetShitu(slot, own, typeId, name, menseki, detail);
    if (own == type) return name;
    return type == 3 ? "吹抜" : "中庭";
}

void SaveOtherShituDlg(clsHeimenzuDrawObject& plan, PlanCanvas& canvas, int16_t slot, int16_t type,
                       const std::string& name)
{
    // These kinds are not numbered, so the number is 0; area and detail are handled as for a
    // numbered room.
    plan.SetShitu(canvas, slot, type, 0, RTrim(name), -1, "");
}
