/*
 * Gathers what the building overview shows: project header and building fields, the region's
 * climate figures, and a row for each room use found. Work files supply the project's side, the
 * master database the rest. Rooms are first summed by use together with their distinct operating
 * conditions, then sorted, and ReadBuildingOverviewData joins each summary to its room use record,
 * body heat figures and holiday data. A lookup without a match leaves its flag unset, so readers
 * of the result must test the flag before using the fields beside it.
 */
#include "reports/data/BuildingOverviewData.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "calc/loads/LoadRecords.h"
#include "core/DesignCopies.h"
#include "core/ClimateRegion.h"
#include "core/FloorList.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/HeimenzuRecords.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// A master value as the reports take it: the decimal value of its text, 0 when empty.
double MasterNumber(const dao::Recordset& rs, const std::string& field)
{
    const dao::Value v = rs.Get(field);
    return v.IsNull() ? 0.0 : Val(v.ToString());
}

std::string MasterText(const dao::Recordset& rs, const std::string& field)
{
    return Trim(rs.Get(field).ToString());
}

// Selection with exchange: at each place the first entry that no later one
// beats strictly; the exchanges make the order of ties binding.
template <class T, class Beats>
void SelectionSort(std::vector<T>& items, Beats beats)
{
    // Writing p + 1 < size() instead of p < size() - 1 keeps an empty list from wrapping the
    // unsigned size.
    for (std::size_t p = 0; p + 1 < items.size(); ++p) {
        std::size_t candidate = p;
        for (std::size_t j = p + 1; j < items.size(); ++j)
            if (beats(items[j], items[candidate])) candidate = j;
        if (candidate != p) std::swap(items[p], items[candidate]);
    }
}

// Passes over an unmatched region or month in silence; the caller has to refuse such regions
// beforehand.
void ReadClimate(dao::Database& master, int chikuID, BuildingOverviewData& data)
{
    dao::Recordset region = master.OpenTable("KisyouChiku");
    region.SetIndex("MainKey");
    region.Seek("=", {dao::Value(chikuID)});
    if (!region.NoMatch()) {
        data.ChikuFound = true;
        data.ChikuName = MasterText(region, "ChikuName");
        data.SekkeiOndoMaxDB1 = MasterNumber(region, "SekkeiOndoMaxDB1");
        data.SekkeiOndoX1 = MasterNumber(region, "SekkeiOndoX1");
        data.SekkeiOndoMinDB2 = MasterNumber(region, "SekkeiOndoMinDB2");
        data.SekkeiOndoX2 = MasterNumber(region, "SekkeiOndoX2");
    }
    // Each month goes to its own row: a missing month stays blank and moves no other.
    dao::Recordset months = master.OpenTable("KisyouChikuMeisai");
    months.SetIndex("MainKey");
    for (int m = 1; m <= 12; ++m) {
        // The key is the pair region and month, so both values are given; month 12 lands in
        // Months[11].
        months.Seek("=", {dao::Value(chikuID), dao::Value(m)});
        if (months.NoMatch()) continue;
        ClimateMonth& month = data.Months[std::size_t(m - 1)];
        month.Present = true;
        month.MinDB = MasterNumber(months, "TukiHeikinMinDB");
        month.MaxDB = MasterNumber(months, "TukiHeikinMaxDB");
        month.RH = MasterNumber(months, "TukiHeikinRH");
    }
}

// The room use's record in "SHITUYOU.WK$"; false when records 1 to 100 do not hold it.
bool FindShituYouto(int16_t shituyou, int16_t id, ShituYoutoRecord& found)
{
    for (int32_t n = 1; n <= 100; ++n) {
        ShituYoutoRecord r;
        GetShituyouRec(shituyou, n, r);
        const int32_t rid = r.ShituYoutoID.Int();
        // A zero ID ends the list, and it is tested before the match, so asking for id 0 gives
        // false.
        if (rid == 0) return false;
        if (rid == id) {
            found = r;
            return true;
        }
    }
    return false;
}

// Whole-number counterpart of MasterNumber: null becomes 0 too, but the value is converted by
// ToLong, not read from its text.
int MasterInt(const dao::Recordset& rs, const std::string& field)
{
    const dao::Value v = rs.Get(field);
    return v.IsNull() ? 0 : int(v.ToLong());
}

}  // namespace

// Walks floors and their rooms once, adding each type 0 room to the entry of its use. Entries
// stand in order of first appearance, which the caller then sorts. Without floors it returns
// before the room file is opened.
std::vector<ShituYoutoSummary> ReadShituYoutoSummaries()
{
    std::vector<ShituYoutoSummary> summaries;
    const std::vector<FloorListEntry> floors = ReadFloorList();
    if (floors.empty()) return summaries;
    WorkFileHandle heimenzu(App().WorkDir + "HEIMENZ1.WK$", true, ShituRecord::Length);
    for (const FloorListEntry& floor : floors) {
        const int floorId = floor.Record.FloorID.Int();
        // One floor entry can stand for several storeys, both ends included: from 2 to 5 gives 4,
        // so a room of 50 adds 200. The absolute value makes 5 to 2 count the same.
        const int storeys = std::abs(floor.Record.FloorTo.Int() - floor.Record.FloorFrom.Int()) + 1;
        for (int k = 0; k < HeimenzuRecords::RoomsPerFloor; ++k) {
            ShituRecord room;
            GetHeimenzu1Rec(heimenzu, HeimenzuRecords::Shitu(floorId, k), room);
            // Room number 0 ends this floor's rooms, while a room of another type is only skipped.
            if (room.ShituNo.Int() == 0) break;
            if (room.ShituType.Int() != 0) continue;
            const KuucyouShituCommon& c = room.KuucyouShitu;
            const auto id = int16_t(c.ShituYoutoID.Int());
            auto it = summaries.begin();
            while (it != summaries.end() && it->ShituYoutoID != id) ++it;
            if (it == summaries.end()) {
                summaries.push_back({id, 0.0, {}});
                // push_back may move the elements, so the iterator is taken anew.
                it = summaries.end() - 1;
            }
            // The count of identical rooms does not enter the area.
            it->KuucyouMenseki += room.Menseki.Value() * storeys;
            const auto kyuujitu = int16_t(c.KyuujituID.Int());
            const auto from = int16_t(c.UntenJikan[0].Int());
            const auto to = int16_t(c.UntenJikan[1].Int());
            bool known = false;
            for (const UntenJyoukenEntry& e : it->UntenJyouken)
                known = known || (e.KyuujituID == kyuujitu && e.UntenJikanFrom == from && e.UntenJikanTo == to);
            // Conditions count as equal only when holiday ID, start and end all agree; a
            // difference in one of them adds an entry.
            if (!known) {
                UntenJyoukenEntry e;
                e.KyuujituID = kyuujitu;
                e.UntenJikanFrom = from;
                e.UntenJikanTo = to;
                it->UntenJyouken.push_back(e);
            }
        }
    }
    return summaries;
}

// Orders by area, largest first, after a pass by ID that fixes the starting order. Equal areas
// need not stay in ID order: IDs 1, 2, 3 with areas 10, 10, 20 come out as 3, 2, 1, because the
// exchange that brings 3 forward sends 1 to the end. A stable library sort would give 3, 1, 2.
void SortShituYoutoSummaries(std::vector<ShituYoutoSummary>& summaries)
{
    SelectionSort(summaries, [](const ShituYoutoSummary& a, const ShituYoutoSummary& b) {
        return a.ShituYoutoID < b.ShituYoutoID;
    });
    SelectionSort(summaries, [](const ShituYoutoSummary& a, const ShituYoutoSummary& b) {
        return a.KuucyouMenseki > b.KuucyouMenseki;
    });
}

BuildingOverviewData ReadBuildingOverviewData()
{
    // The building, its rooms and room uses are printed as stored, or named: never as blanks.
    RequireWholeDesignCopies({DesignCopy::Tatemono, DesignCopy::Shituyou, DesignCopy::Heimenz1});
    BuildingOverviewData data;
    BukkenHeaderRecord header;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    data.BukkenName = RTrim(header.BukkenName.Text());

    TatemonoGaiyouRecord building;
    {
        // The block limits the handle to this one read; later steps use the copy in building.
        WorkFileHandle tatemono(App().WorkDir + "TATEMONO.WK$", true, TatemonoGaiyouRecord::Length);
        GetTatemonoGaiyouRec(tatemono, 1, building);
    }
    data.Syozaichi = RTrim(building.Syozaichi.Text());
    data.TatemonoYoutoName = RTrim(building.TatemonoYoutoName.Text());
    data.TatemonoKouzouName = RTrim(building.TatemonoKouzouName.Text());
    data.ChijouKaisuu = building.ChijouKaisuu.Value();
    data.ChikaKaisuu = building.ChikaKaisuu.Value();
    data.NobeMenseki = building.NobeMenseki.Value();

    std::vector<ShituYoutoSummary> summaries = ReadShituYoutoSummaries();
    SortShituYoutoSummaries(summaries);

    dao::Database master = OpenMaster();
    // The page and the export show the region's design conditions and months:
    // over a region the runs refuse (another place at the project's number, a
    // number the master lacks, a month not entered) they are refused as the
    // runs are, never printed blank as if whole.
    if (building.ChikuID.Int() != 0) {
        // Has to precede ReadClimate, which reports no gaps itself. Region ID 0 skips both,
        // leaving the climate fields as constructed.
        RequireClimateRegion(master, building.ChikuID.Int());
        ReadClimate(master, building.ChikuID.Int(), data);
    }

    dao::Recordset sagyou = master.OpenTable("SagyouJyoutai");
    sagyou.SetIndex("MainKey");
    dao::Recordset kyuujitu = master.OpenTable("Kyuujitu");
    kyuujitu.SetIndex("MainKey");
    WorkFileHandle shituyou(App().WorkDir + "SHITUYOU.WK$", true, ShituYoutoRecord::Length);
    for (ShituYoutoSummary& s : summaries) {
        ShituYoutoRow row;
        // A use without a record is dropped whole: it gets no row and its area stays out of the
        // total, which therefore equals the sum over Rows.
        if (!FindShituYouto(shituyou, s.ShituYoutoID, row.Youto)) continue;
        sagyou.Seek("=", {dao::Value(row.Youto.JininSagyouJyoutaiID.Int())});
        if (!sagyou.NoMatch()) {
            row.JintaiFound = true;
            row.JintaiHatunetu = {MasterInt(sagyou, "JintaiHatunetuSH1"), MasterInt(sagyou, "JintaiHatunetuLH1"),
                                  MasterInt(sagyou, "JintaiHatunetuSH2"), MasterInt(sagyou, "JintaiHatunetuLH2")};
        }
        // Taken by reference, as name and yearly hours are written into the entry: 250 days at 10
        // hours a day give 2500. An entry whose holiday ID has no match stays in the list.
        for (UntenJyoukenEntry& e : s.UntenJyouken) {
            kyuujitu.Seek("=", {dao::Value(int(e.KyuujituID))});
            if (kyuujitu.NoMatch()) continue;
            e.KyuujituFound = true;
            e.KyuujituName = MasterText(kyuujitu, "KyuujituName");
            // The hours a day the load calculation runs the rooms.
            e.NenkanUntenJikan = CLng(MasterNumber(kyuujitu, "NenkanKuucyouNissuu") *
                                      modCalcFuka::UntenJikanPerDay(e.UntenJikanFrom, e.UntenJikanTo));
        }
        // Longest yearly hours first; this can only run once the loop above has filled them in.
        SelectionSort(s.UntenJyouken, [](const UntenJyoukenEntry& a, const UntenJyoukenEntry& b) {
            return a.NenkanUntenJikan > b.NenkanUntenJikan;
        });
        data.KuucyouMensekiTotal += s.KuucyouMenseki;
        // The move empties s, so its sort and its share of the total come before; summaries is not
        // read again.
        row.Summary = std::move(s);
        data.Rows.push_back(std::move(row));
    }
    return data;
}
