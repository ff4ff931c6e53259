/*
 * Fills a NetuFukaInput from the project's work files and the open master, and answers lookups
 * over the floor and system lists. ReadInputData empties the structure, then reads the building
 * record, climate, room uses and floor rows, checks the wall layers, works out the response
 * factors, and after that makes the two design days and reads the plans' SYSTEM records.
 * MakeKeitouList is a separate step that must follow it, because it walks the floor list and
 * PlanExists. The floor list holds the roof at index 0 while the construction list has no roof, so
 * floor i goes with construction i - 1.
 */
#include "calc/heatload/NetuFukaInput.h"

#include "calc/heatload/clsCalcNetuFuka.h"

#include "calc/loads/Psychrometrics.h"
#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/TatemonoRecords.h"

#include <cstdlib>

namespace {

const char* const kNoLayers = "構成材料が設定されていない壁体があります。";

std::string Work(const std::string& name) { return App().WorkDir + name; }

// Every kind 3 to 8 with a coefficient needs layers for its response
// factors; without them the run would stop on an index error mid-way.
void CheckLayers(const std::vector<FloorData>& floors, const std::vector<HekitaiSet>& sets)
{
    // The roof has no construction set, so a gap in sets[0] is reported under the label of
    // floors[1], the first floor row.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        for (int kind = kHekitaiGaiheki; kind <= kHekitaiDomaYuka; ++kind) {
            const HekitaiKeisuu& h = sets[i].Hekitai[kind];
            // A kind whose K is 0 passes without layers. The first kind that fails throws, so the
            // message names one floor and one kind even when several lack layers.
            if (h.K != 0 && h.Layers.empty())
                throw VrkError(std::string(kNoLayers) + "\n" + floors[i + 1].Label + " " +
                               modCalcFuka::HekitaiKindName(kind) + "\n" + modCalcFuka::NoLayersStep());
        }
    }
}

}  // namespace

int16_t FindFloorIndex(const std::vector<FloorData>& floors, int floorId)
{
    // The test compares before it decrements: with 3 floors the body sees i = 2, then i = 1, and
    // stops. Index 0 is never compared, and an empty list ends at once. Where two rows share a
    // FloorID, the later row wins.
    for (std::size_t i = floors.size(); i-- > 1;)
        if (floors[i].FloorID == floorId) return int16_t(i);
    // The result 0 stands both for the roof and for an ID not found, so a caller that needs a real
    // floor row must test for 1 or more, as ShituStoreyRecords::Parts does.
    return 0;
}

int16_t FindKeitou(const std::vector<FloorData>& floors, int plan, int floorIndex, int keitouId)
{
    // A plan or floor index out of range gives the same -1 as a system not found, so callers need
    // one test for both.
    if (plan < 1 || plan > kPlanCount || floorIndex < 0 || floorIndex >= int(floors.size())) return -1;
    const std::vector<KeitouData>& list = floors[floorIndex].KeitouList[plan - 1];
    // Unlike FindFloorIndex, this loop does reach index 0, since a system list has no reserved
    // first entry.
    for (std::size_t k = list.size(); k-- > 0;)
        if (list[k].KeitouID == keitouId) return int16_t(k);
    return -1;
}

namespace {

// Returns a pointer into the floors passed in, so it holds only while those lists stay unchanged;
// nullptr when the system is not found. A floorId without a row gives index 0, and the search then
// runs over the roof's list.
const KeitouData* Find(const std::vector<FloorData>& floors, int plan, int floorId, int keitouId)
{
    const int index = FindFloorIndex(floors, floorId);
    const int k = FindKeitou(floors, plan, index, keitouId);
    return k < 0 ? nullptr : &floors[index].KeitouList[plan - 1][k];
}

// sK = -99 marks a nested call; sF then holds the calling system's kind.
int32_t Keiro(const std::vector<FloorData>& floors, int plan, int sF, int sK, int oF, int oK)
{
    // Both inner calls pass -99, which is not above 0, so a nested call skips the block for the
    // room's own system. It makes no further call itself either, so the path is followed one step
    // beyond the first unit and circular references between systems cannot loop.
    const bool nested = sK == -99;
    int32_t flags = 0;
    if (sK > 0) {
        if (const KeitouData* s = Find(floors, plan, sF, sK)) {
            // For an AC unit the unit's own outdoor-air source is followed too. With
            // GaicyouKeitouID = -1 the nested call returns 0x020, and the flags become 0x001 |
            // 0x020 = 0x021.
            if (s->KikiKubun == 1)
                flags = kKeiroKuucyouki | Keiro(floors, plan, 1, -99, s->GaicyouFloorID, s->GaicyouKeitouID);
            else
                flags = kKeiroSonota;
        }
    }
    // -1 means an own total heat exchanger, and the flag depends on whose it is: the room's
    // (0x200), the AC unit's (0x020) when sF is 1, or the outdoor-air unit's (0x080) otherwise.
    if (oK == -1) {
        if (!nested) flags |= kKeiroShituZennetu;
        else flags |= sF == 1 ? kKeiroKuucyoukiJizen : kKeiroGaicyoukiJizen;
        return flags;
    }
    // An oK of 0 adds no flag, nor does a system that is not found or whose kind is neither 3 nor
    // 4.
    if (oK > 0) {
        if (const KeitouData* o = Find(floors, plan, oF, oK)) {
            if (o->KikiKubun == 3) {
                // Example: the room's outdoor air comes from a kind 3 unit, which itself passes to
                // a kind 4 system. This adds 0x004, the nested call adds 0x100, together 0x104.
                if (!nested)
                    flags |= kKeiroGaicyouki | Keiro(floors, plan, 3, -99, o->GaicyouFloorID, o->GaicyouKeitouID);
                else
                    flags |= kKeiroGaicyoukiGaicyou;
            } else if (o->KikiKubun == 4) {
                if (!nested) flags |= kKeiroZennetu;
                else flags |= sF == 1 ? kKeiroKuucyoukiZennetu : kKeiroGaicyoukiZennetu;
            }
        }
    }
    return flags;
}

}  // namespace

// The nested form is not for outside callers: an sK of -99 passed here would be taken for the
// marker and sF for a unit kind.
int32_t GetGaikiKeiro(const std::vector<FloorData>& floors, int plan, int sF, int sK, int oF, int oK)
{
    return Keiro(floors, plan, sF, sK, oF, oK);
}


// Collects the layers of one owner and kind in file order. They must stand in consecutive records:
// reading stops at the first foreign record after the run, so a second run further on is not
// picked up. The list is empty when nothing matches.
std::vector<HekitaiLayer> clsCalcNetuFuka::ReadHekitaiLayers(int16_t hekitaiFile, int owner, int kind)
{
    std::vector<HekitaiLayer> layers;
    bool inRun = false;
    for (int32_t n = 1;; ++n) {
        HekitaiKouseiRecord r;
        GetHekitaiRec(hekitaiFile, n, r);
        // The end is tested after the read, so the blank record from past the end is not taken for
        // a layer.
        if (WorkFileEOF(hekitaiFile)) break;
        const bool mine = r.FloorID.Int() == owner && r.HekitaiTypeID.Int() == kind;
        if (!mine) {
            if (inRun) break;
            continue;
        }
        inRun = true;
        layers.push_back({r.D.Value(), r.Lambda.Value(), r.CRho.Value(), r.R.Value()});
    }
    return layers;
}

// Fills the room-use table, in which use ID n stands at n - 1, and sets the fixed conditions of
// the run. Reading ends at the first ID of 0 or after 100 records.
void clsCalcNetuFuka::ReadShituYoutoData(int houi, FukaCalcJouken& jouken)
{
    WorkFileHandle file(Work("SHITUYOU.WK$"), true);
    // Starts with one default entry, so the table is not empty even when the file has no room use.
    jouken.ShituYouto.assign(1, ShituYoutoData{});
    for (int32_t n = 1; n <= 100; ++n) {
        ShituYoutoRecord r;
        GetShituyouRec(file, n, r);
        if (WorkFileEOF(file)) break;
        const int id = r.ShituYoutoID.Int();
        if (id == 0) break;
        if (id < 0) modCalcFuka::Fail(RuntimeError::OutOfRange, "室用途 " + std::to_string(id));
        // The table only grows, and gaps keep default values: IDs 1 and 4 give four entries, with
        // 2 and 3 at their defaults. A repeated ID replaces the earlier entry.
        if (int(jouken.ShituYouto.size()) < id) jouken.ShituYouto.resize(id);
        ShituYoutoData& u = jouken.ShituYouto[id - 1];
        u = ShituYoutoData{};
        u.SekkeiShitunai[0].DB = r.SekkeiShitunaiDB1.Value();
        // The record holds temperature and relative humidity; X is derived from the pair, so both
        // must come from the same season's fields.
        u.SekkeiShitunai[0].X = modCalcFuka::CalcZettaiSitudo(r.SekkeiShitunaiDB1.Value(), r.SekkeiShitunaiRH1.Value());
        u.SekkeiShitunai[1].DB = r.SekkeiShitunaiDB2.Value();
        u.SekkeiShitunai[1].X = modCalcFuka::CalcZettaiSitudo(r.SekkeiShitunaiDB2.Value(), r.SekkeiShitunaiRH2.Value());
        u.JininMitudo = r.JininMitudo.Value();
        u.JininSagyouJyoutaiID = int16_t(r.JininSagyouJyoutaiID.Int());
        u.SyoumeiHatunetu = r.SyoumeiHatunetu.Value();
        u.KikiHatunetu = r.KikiHatunetu.Value();
        u.GaikiRyou = int16_t(r.GaikiRyou.Int());
        // A pattern of 0 is read as pattern 1.
        u.FukaPatternID = int16_t(r.FukaPatternID.Int() == 0 ? 1 : r.FukaPatternID.Int());
    }
    jouken.TaniFLG = 0;
    jouken.MinusCutFLG = 0;
    for (auto& g : jouken.HatunetuKiyoRitu) g = {100, 0};
    jouken.HansouKouritu = {1.0, 1.0};
    jouken.HouiID = int16_t(houi);
    // With this flag at 0, CalcShituDesignDays skips the room's response factors.
    jouken.ChikunetuFLG = 0;
}

// Reads the system in a 0-based slot of a floor. It returns false for a slot past the end of the
// file or with ID 0, and leaves result untouched then.
bool clsCalcNetuFuka::ReadKeitou(int16_t keitouFile, int floorId, int slot, KeitouData& result)
{
    KeitouRecord r;
    GetKeitouRec(keitouFile, SystemRecords::Keitou(floorId, slot), r);
    if (WorkFileEOF(keitouFile) || r.KeitouID.Int() == 0) return false;
    result.KeitouID = int16_t(r.KeitouID.Int());
    result.NetugenSystemNo = int16_t(r.NetugenSystemNo.Int());
    result.KikiKubun = int16_t(r.KuucyoukiKubun.Int());
    result.GaicyouFloorID = int16_t(r.GaikiSyoriFloorID.Int());
    result.GaicyouKeitouID = int16_t(r.GaikiSyoriKeitouID.Int());
    result.ReidanKubun = int16_t(r.ReidanKubun.Int());
    result.KashitukiFLG = r.Kashituki.Int() != 0;
    result.GaikiReibouFLG = r.GaikiReibou.Int() != 0;
    return true;
}

void clsCalcNetuFuka::MakeKeitouList(NetuFukaInput& input)
{
    for (int p = 1; p <= kPlanCount; ++p) {
        if (!input.PlanExists[p - 1]) continue;
        WorkFileHandle file(Work("KEITOU.WK" + std::to_string(p)), true);
        // The roof is included, with its FloorID of 0, so its systems can be found as outdoor-air
        // sources too.
        for (FloorData& floor : input.Floor) {
            std::vector<KeitouData>& list = floor.KeitouList[p - 1];
            list.clear();
            for (int slot = 0; slot < SystemRecords::KeitouPerFloor; ++slot) {
                KeitouData k;
                // The first blank slot ends the floor's list, so a system's position in the list
                // equals its slot number.
                if (!ReadKeitou(file, floor.FloorID, slot, k)) break;
                list.push_back(k);
            }
        }
    }
}

// Builds the floor and construction lists in step, one entry of each per row, after putting the
// roof into the floor list alone. The first row with FloorID 0 ends the reading.
void clsCalcNetuFuka::ReadFloorRows(int16_t tatemonoFile, int16_t hekitaiFile, const TatemonoGaiyouRecord& gaiyou,
                                     std::vector<FloorData>& floors, std::vector<HekitaiSet>& hekitai)
{
    floors.clear();
    hekitai.clear();
    FloorData roof;
    roof.Label = "RF";
    floors.push_back(roof);
    for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
        TatemonoFloorRecord r;
        GetTatemonoFloorRec(tatemonoFile, TatemonoFloorRecord::FirstRecord + i, r);
        if (r.FloorID.Int() == 0) break;
        FloorData f;
        f.FloorID = int16_t(r.FloorID.Int());
        f.FloorFrom = int16_t(r.FloorFrom.Int());
        f.FloorTo = int16_t(r.FloorTo.Int());
        // Counts both ends and accepts either order: 3 to 5 gives |5 - 3| + 1 = 3, and so does 5
        // to 3.
        f.FloorCount = int16_t(std::abs(f.FloorTo - f.FloorFrom) + 1);
        f.Kaidaka = r.Kaidaka.Value();
        f.TenjouDaka = r.TenjouDaka.Value();
        f.Label = GetFloorRangeText(f.FloorFrom, f.FloorTo);
        floors.push_back(f);

        HekitaiSet set;
        auto& h = set.Hekitai;
        h[kHekitaiGlass].K = r.Glass.K.Value();
        h[kHekitaiGlass].SC = r.GlassSC.Value();
        h[kHekitaiGlass].GlassTypeID = int16_t(r.GlassTypeID.Int());
        // The ground's coefficient comes from the building record, so it is the same for all rows,
        // and it goes into DojouK instead of K.
        h[kHekitaiDojou].DojouK = gaiyou.Hekitai[tatemono::kHekitaiDojou].K.Value();
        h[kHekitaiGaiheki].K = r.Gaiheki.K.Value();
        h[kHekitaiGaiheki].Layers = ReadHekitaiLayers(hekitaiFile, f.FloorID, kHekitaiGaiheki);
        h[kHekitaiGaiheki].Kigou = Trim(r.Gaiheki.HekitaiKigou.Text());
        // The building-wide kinds 4..8 are the roof .. slab entries of record 1.
        for (int kind = kHekitaiYane; kind <= kHekitaiDomaYuka; ++kind) {
            // The record numbers its entries by constants of its own, so the kind is turned into a
            // distance from the roof entry: the kind after kHekitaiYane takes the entry after
            // tatemono::kHekitaiYane.
            h[kind].K = gaiyou.Hekitai[tatemono::kHekitaiYane + (kind - kHekitaiYane)].K.Value();
            // Layers of the building-wide kinds are filed under owner 0, so each floor row
            // receives the same list.
            h[kind].Layers = ReadHekitaiLayers(hekitaiFile, 0, kind);
            h[kind].Kigou = Trim(gaiyou.Hekitai[tatemono::kHekitaiYane + (kind - kHekitaiYane)].HekitaiKigou.Text());
        }
        for (int q = 0; q < 4; ++q) set.GlassMensekiRitu[q] = int16_t(r.GlassMensekiRitu[q].Int());
        hekitai.push_back(set);
    }
}

void clsCalcNetuFuka::ReadInputData(dao::Database& master, const clsCalcKeisuu& keisuu, NetuFukaInput& input)
{
    // Clears everything from an earlier read, system lists included, so MakeKeitouList has to run
    // again afterwards.
    input = NetuFukaInput{};
    {
        WorkFileHandle tatemono(Work("TATEMONO.WK$"), true);
        WorkFileHandle hekitaik(Work("HEKITAIK.WK$"), true);
        TatemonoGaiyouRecord gaiyou;
        GetTatemonoGaiyouRec(tatemono, 1, gaiyou);
        ReadKisyouData(master, gaiyou.ChikuID.Int(), input.Kisyou, true);
        ReadShituYoutoData(modCalcFuka::CheckHouiID(gaiyou.HouiID.Int()), input.Jouken);

        ReadFloorRows(tatemono, hekitaik, gaiyou, input.Floor, input.Hekitai);
    }
    CheckLayers(input.Floor, input.Hekitai);
    modCalcFuka::CalcHekitaiOutouKeisuu(input.Hekitai);

    // The design days take their months' mean minimum for the ground's
    // temperature, and a sunshine of their own.
    UseMonth(input.Kisyou, 7, {"TukiHeikinMinDB"});
    UseMonth(input.Kisyou, 1, {"TukiHeikinMinDB"});
    // Months are stored from index 0, so [6] is July and [0] January. Each value must be set
    // before the MakeSekkeiKishou call for its month, which reads Kisyou, and it stays in Kisyou
    // afterwards.
    input.Kisyou.NissyouRitu[6] = 100;
    modCalcFuka::MakeSekkeiKishou(7, 23, kSeasonReibou, input.Kisyou.SekkeiTen[0][0], input.Kisyou.SekkeiTen[0][1],
                                  input.Kisyou, input.Sekkei[0], input.Hekitai);
    input.Kisyou.NissyouRitu[0] = 0;
    modCalcFuka::MakeSekkeiKishou(1, 23, kSeasonDanbou, input.Kisyou.SekkeiTen[1][0], input.Kisyou.SekkeiTen[1][1],
                                  input.Kisyou, input.Sekkei[1], input.Hekitai);

    for (int p = 1; p <= kPlanCount; ++p) {
        input.PlanExists[p - 1] = ExistsPlan(p);
        if (!input.PlanExists[p - 1]) continue;
        // Records 1 and 2 fill the NetugenSystem pair and 3 and 4 the KuucyouSystem pair. A plan
        // that does not exist keeps default records.
        WorkFileHandle system(Work("SYSTEM.WK" + std::to_string(p)), true);
        GetNetugenSystemRec(system, 1, input.NetugenSystem[p - 1][0]);
        GetNetugenSystemRec(system, 2, input.NetugenSystem[p - 1][1]);
        GetKuucyouSystemRec(system, 3, input.KuucyouSystem[p - 1][0]);
        GetKuucyouSystemRec(system, 4, input.KuucyouSystem[p - 1][1]);
    }
    // Coefficients 1 and 2 go to the conditions, 3 and 4 to the heat exchanger's efficiency for
    // cooling and heating.
    input.Jouken.KennetuWarimashi = {keisuu.GetValue(1), keisuu.GetValue(2)};
    input.ZennetuKoukanKouritu = {keisuu.GetValue(3), keisuu.GetValue(4)};
}

