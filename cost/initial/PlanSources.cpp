/*
 * Answers the sizing phases' questions from what a run already holds open: loads and systems
 * through the work data's readers, machine rooms and shafts from floor records, duct sizes and
 * linked materials from the master tables. Most methods turn their arguments into one record or
 * key look-up. The table look-ups move recordsets shared with the rest of the run, so each sets
 * its index before seeking and callers cannot count on a position surviving. Only the duct sizes
 * are remembered between calls.
 */
#include "cost/initial/PlanSources.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/ProjectFile.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "cost/initial/NetugenSystemBuzai.h"
#include "platform/MasterValue.h"

namespace initialcost {

std::string PlanSources::PlanFile(const char* base) const { return GetPlanFileName(base, files_.Plan); }

InitialWorkData::FukaPair PlanSources::KeitouFuka(int floorId, int keitouId)
{
    InitialWorkData::FukaPair p;
    data_.ReadKeitouFuka(files_.Maxfuka2, PlanFile("MAXFUKA2.WK"), floorId, keitouId, p);
    return p;
}

InitialWorkData::FukaPair PlanSources::KeitouStoreyFuka(int floorId, int keitouId)
{
    InitialWorkData::FukaPair p;
    data_.ReadKeitouStoreyFuka(files_.Maxfuka2, PlanFile("MAXFUKA2.WK"), floorId, keitouId, p);
    return p;
}

InitialWorkData::FukaPair PlanSources::ShituFuka(int floorId, int shituNo)
{
    InitialWorkData::FukaPair p;
    data_.ReadShituFuka(files_.Maxfuka1, floorId, shituNo, p);
    return p;
}

// Floor indexes start at 1 and room indexes at 0, hence the two different limits below. Null also
// covers a run without storey records and a floor or room not found, so the caller needs only one
// test to fall back on the room's own record.
const std::vector<ShituStoreyRecords::Part>* PlanSources::StoreyParts(int floorId, int shituNo)
{
    if (!files_.Storeys) return nullptr;
    const int f = data_.GetFloorIndex(floorId);
    const int r = data_.FindShituByNo(f, shituNo);
    if (f < 1 || r < 0) return nullptr;
    const InitialWorkData::FloorData& floor = data_.Floors[std::size_t(f)];
    const auto& parts = files_.Storeys->Parts(floorId, data_.Storeys(f), floor.Shitu[std::size_t(r)]);
    return parts.empty() ? nullptr : &parts;
}

InitialWorkData::FukaPair PlanSources::ShituFuka(int floorId, int shituNo, modCalcFuka::RowStorey at)
{
    const auto* parts = at == modCalcFuka::RowStorey::Every ? nullptr : StoreyParts(floorId, shituNo);
    if (!parts) return ShituFuka(floorId, shituNo);
    InitialWorkData::FukaPair p;
    data_.ShituFukaOf(modCalcFuka::StoreyPartAt(*parts, at).Record, Maxfuka1RecordNo(floorId, shituNo), p);
    return p;
}

bool PlanSources::ShituStoreysDiffer(int floorId, int shituNo)
{
    // Without storey records no room is said to differ, which agrees with ShituFuka then giving
    // the room's record for whichever storey is asked.
    if (!files_.Storeys) return false;
    const int f = data_.GetFloorIndex(floorId);
    const int r = data_.FindShituByNo(f, shituNo);
    // The two index tests must stay ahead of the array accesses, which rely on && stopping at the
    // first false.
    return f >= 1 && r >= 0 && ShituStoreyRecords::Differ(data_.Storeys(f), data_.Floors[std::size_t(f)].Shitu[std::size_t(r)]);
}

InitialWorkData::FukaPair PlanSources::NetugenFuka(int system)
{
    // The reader fills both pairs in one call; the mean is dropped here.
    InitialWorkData::FukaPair peak, mean;
    data_.ReadNetugenFuka(files_.Maxfuka2, PlanFile("MAXFUKA2.WK"), system, peak, mean);
    return peak;
}

bool PlanSources::KeitouData(int floorId, int slot, InitialWorkData::KeitouData& d)
{
    return data_.ReadKeitouData(files_.Keitou, PlanFile("KEITOU.WK"), floorId, slot, d);
}

int PlanSources::KikaishituNo(int floorId, int system, int source)
{
    // System and source index the record's array directly, and floor row 0 lies in record 1.
    if (floorId < 0 || (system != 1 && system != 2) || (source != 0 && source != 1)) return 0;
    HeimenzuFloorRecord r;
    GetHeimenzu4Rec(files_.Heimenz4, floorId + 1, r);
    return CInt(r.KikaishituNo[system - 1][source].Value());
}

int PlanSources::ShaftNo(int floorId, int systemFloorId, int keitouId)
{
    // Declared ahead of the checks because its array supplies their upper limits.
    HeimenzuFloorRecord r;
    // Cells by the system's FloorID and number, as the floor-plan editor stores them.
    if (floorId < 0 || systemFloorId < 0 || systemFloorId >= int(std::size(r.ShaftNo)) || keitouId < 1 ||
        keitouId > int(std::size(r.ShaftNo[0])))
        return 0;
    GetHeimenzu4Rec(files_.Heimenz4, floorId + 1, r);
    const int n = CInt(r.ShaftNo[systemFloorId][keitouId - 1].Value());
    return n > 0 ? n : 0;
}

int32_t PlanSources::MaruDuctSize(int32_t volume)
{
    if (const auto found = maruDuctSizes_.find(volume); found != maruDuctSizes_.end()) return found->second;
    dao::Recordset& sizes = tables_.DuctSize;
    // Leaves before MoveLast could be asked of a table without rows. The 100 is not remembered.
    if (sizes.RecordCount() == 0) return 100;
    // An empty cache means the table has not been checked yet. The first size found ends that
    // state, so the sweep runs once; if a row raises, nothing is cached and the next call sweeps
    // again.
    if (maruDuctSizes_.empty()) {
        // A duct is found among all the rows by its air volume: a row that is
        // not a positive figure (a size or volume below 1, a text) would be
        // passed over without a word and the next size priced in its place.
        sizes.SetIndex("FindKey");
        for (sizes.MoveFirst(); !sizes.Eof(); sizes.MoveNext()) {
            const dao::Value size = sizes.Get("MaruDuctSize");
            const std::string shown = size.IsNull() ? std::string() : "φ" + Trim(size.ToString());
            const std::string where = MasterRow("DuctSize", "MaruDuctSize " + size.ToString(), shown);
            MasterWhole(sizes, "MaruDuctSize", where, 1, 2147483647);
            MasterWhole(sizes, "Fuuryou", where, 1, 2147483647);
        }
    }
    // Set again because later calls skip the sweep. With rows for 200 and 400 m³/h, a volume of
    // 300 stops at the 400 row, while 500 matches none and takes the last row.
    sizes.SetIndex("FindKey");
    sizes.Seek(">=", {dao::Value(int(volume))});
    if (sizes.NoMatch()) sizes.MoveLast();
    const dao::Value found = sizes.Get("MaruDuctSize");
    const int32_t size = MasterWhole(
        sizes, "MaruDuctSize",
        MasterRow("DuctSize", "MaruDuctSize " + found.ToString(), found.IsNull() ? "" : "φ" + Trim(found.ToString())),
        1, 2147483647);
    maruDuctSizes_.emplace(volume, size);
    return size;
}

// A match leaves the recordset standing on the category's row, which BunruiName relies on.
bool PlanSources::BunruiExists(const std::string& code)
{
    dao::Recordset& bunrui = tables_.BuzaiBunrui;
    bunrui.SetIndex("MainKey");
    bunrui.Seek("=", {dao::Value(code)});
    return !bunrui.NoMatch();
}

std::string PlanSources::BunruiName(const std::string& code)
{
    if (!BunruiExists(code)) return code;
    const std::string name = tables_.BuzaiBunrui.Get("BunruiName").ToString();
    return name.empty() ? code : name;
}

bool PlanSources::RendouValue(const std::string& code, int kikakuId, const std::string& rendouCode, double& value)
{
    dao::Recordset& links = tables_.BuzaiBunruiRendouShizai;
    links.SetIndex("MainKey");
    links.Seek("=", {dao::Value(code), dao::Value(kikakuId), dao::Value(rendouCode)});
    // `value` keeps what the caller put in it when there is no link.
    if (links.NoMatch()) return false;
    value = MasterNumber(links, "Value",
                         "マスター BuzaiBunruiRendouShizai (BunruiCode " + code + ", KikakuID " + std::to_string(kikakuId) +
                             ", RendouBunruiCode " + rendouCode + ")",
                         MasterBlank::IsZero);
    return true;
}

double PlanSources::Keisuu(int id) { return keisuu_.GetValue(id); }

void PlanSources::Notice(const std::string& where, const std::string& what)
{
    // An empty std::function throws when called, so a run given no sink drops its notices here.
    if (notice_) notice_(where, what);
}

}  // namespace initialcost
