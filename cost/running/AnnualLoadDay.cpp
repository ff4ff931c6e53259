/*
 * Builds one calculation day's hourly cooling and heating loads for each existing plan. Room loads
 * are calculated once, then AddShituFuka spreads them over the systems serving the room in a plan,
 * and SumKeitouFuka turns the filled systems into piping-group and heat-source totals. The shared
 * state is the AnnualLoadDay, which must be reset before the first room and summed once after the
 * last, because the summing also rewrites the systems' own hours. CalcNitijiFuka does this in one
 * pass, or keeps the room loads so that SumDayShituLoads can sum chosen rooms later. AddNenfuka
 * finally weights the heat-source totals by days into the monthly records.
 */
#include "cost/running/AnnualLoadDay.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/heatload/NetuFukaInput.h"
#include "calc/loads/OutouKeisuu.h"
#include "calc/loads/Psychrometrics.h"
#include "calc/loads/ShituFuka.h"
#include "calc/loads/ShituReader.h"
#include "cost/running/AnnualLoadSums.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

// Names a system for error messages by its KeitouID, not by its place i in the list. The plan is
// 1-based here, while the model's arrays are 0-based.
std::string KeitouName(const RunningCostModel& model, int plan, std::size_t floor, std::size_t i)
{
    const FloorData& f = model.Floor[floor];
    return "プラン" + std::to_string(plan) + " " + f.Label + " 系統 " +
           std::to_string(model.Plans[floor].Keitou[std::size_t(plan - 1)][i].KeitouID);
}

}  // namespace

// Gives the accumulators the same shape as the model's lists, so the later steps can index them
// with the model's own floor, system and piping indexes. Plans that do not exist keep empty lists
// and must not be indexed.
void ResetAnnualLoadDay(const RunningCostModel& model, AnnualLoadDay& day)
{
    for (int p = 0; p < kPlanCount; ++p) {
        PlanDayLoad& d = day.Plans[std::size_t(p)];
        // Assigning a fresh value clears the whole plan, including run hours, mode loads and
        // holder maps, so nothing of the previous day carries over.
        d = PlanDayLoad{};
        if (!model.PlanExists[std::size_t(p)]) continue;
        d.Keitou.resize(model.Plans.size());
        for (std::size_t f = 0; f < model.Plans.size(); ++f)
            d.Keitou[f].assign(model.Plans[f].Keitou[std::size_t(p)].size(), KeitouDayLoad{});
        for (std::size_t j = 0; j < 2; ++j) d.Haikan[j].assign(model.Haikan[std::size_t(p)][j].size(), HourlySum{});
    }
}

// Treats the room as a single part that stands for all storeys of its own row. On a system whose
// row has another number of storeys, that part still lands in Others.
void AddShituFuka(const RunningCostModel& model, int floor, int room, const std::array<ShituFukaBlock, 2>& work,
                  int plan, const KisyouTen& indoor, AnnualLoadDay& day)
{
    AddShituFuka(model, floor, room, StoreyLoads{{model.Floor.at(std::size_t(floor)).FloorCount, &work}}, plan, indoor,
                 day);
}

void AddShituFuka(const RunningCostModel& model, int floor, int room, const StoreyLoads& parts, int plan,
                  const KisyouTen& indoor, AnnualLoadDay& day)
{
    const std::size_t p = std::size_t(plan - 1);
    const ShituKeitouData& k = model.Plans[std::size_t(floor)].ShituKeitou[p][std::size_t(room)];
    // These flags describe the path from the room's AC system to its outdoor-air system. They
    // decide the heat-exchanger reduction once for the room, whichever system then receives the
    // load.
    const int f0 = GetGaikiKeiro(model.Floor, plan, k.KuucyoukiKeitouFloorID, k.KuucyoukiKeitouID,
                                 k.GaicyoukiKeitouFloorID, k.GaicyoukiKeitouID);
    // The reduction works on copies because the caller passes the same blocks again for the next
    // plan, whose path may have no exchanger.
    std::vector<std::pair<int, std::array<ShituFukaBlock, 2>>> reduced;
    for (const auto& part : parts) {
        reduced.emplace_back(part.first, *part.second);
        for (std::size_t g = 0; g < 2; ++g) {
            // Cooling and heating have their own efficiency, and 0.0 stands for a path without a
            // total heat exchanger.
            const double r = (f0 & kGaikiZennetuMask) != 0 ? model.ZennetuKoukanKouritu[g] : 0.0;
            for (JikokuFuka& h : reduced.back().second[g].Jikoku) ReduceGaikiFuka(h, r);
        }
    }

    struct Target {
        int floorId, keitouId;
    };
    // The middle entry is the linked system and stays 0, 0 until the AC system has been found, so
    // the AC system has to come first in this order.
    std::array<Target, 3> targets{{{k.KuucyoukiKeitouFloorID, k.KuucyoukiKeitouID}, {0, 0},
                                   {k.GaicyoukiKeitouFloorID, k.GaicyoukiKeitouID}}};
    for (std::size_t t = 0; t < targets.size(); ++t) {
        const int fi = FindFloorIndex(model.Floor, targets[t].floorId);
        const int i = FindKeitou(model.Floor, plan, fi, targets[t].keitouId);
        if (i < 0) continue;
        const CalcKeitou& sys = model.Plans[std::size_t(fi)].Keitou[p][std::size_t(i)];
        // The linked system counts only through a found AC system.
        if (t == 0) targets[1] = {sys.SetuzokuFloorID, sys.SetuzokuKeitouID};
        // This test comes after the linked system has been noted, so an AC system of kind 4 takes
        // no load itself but still passes the room on to its linked system.
        if (sys.KikiKubun == 4) continue;
        // Unlike f0, these flags start from the target system, so the same room can bring
        // different parts of its load to different systems.
        const int flags = sys.KikiKubun == 3 ? 0
                                             : GetGaikiKeiro(model.Floor, plan, targets[t].floorId, targets[t].keitouId,
                                                             k.GaicyoukiKeitouFloorID, k.GaicyoukiKeitouID);
        KeitouDayLoad& acc = day.Plans[p].Keitou[std::size_t(fi)][std::size_t(i)];
        // A running mean that needs no list of rooms: with one room at 26 degrees counted, a
        // second at 28 gives 1 * 26 / 2 + 28 / 2 = 27. A room enters once per target, however many
        // storey parts it has and whatever its size.
        const double c = acc.ShitunaiHeikinCount;
        acc.ShitunaiHeikin.DB = c * acc.ShitunaiHeikin.DB / (c + 1) + indoor.DB / (c + 1);
        acc.ShitunaiHeikin.X = c * acc.ShitunaiHeikin.X / (c + 1) + indoor.X / (c + 1);
        acc.ShitunaiHeikinCount += 1;
        const std::string name = KeitouName(model, plan, std::size_t(fi), std::size_t(i));
        const int storeys = model.Floor[std::size_t(fi)].FloorCount;
        // The room's share of the unit's day: a part of other storeys counts
        // as the sums carry it, count / storeys times.
        if (acc.Rooms.empty() || acc.Rooms.back().Floor != floor || acc.Rooms.back().Room != room)
            acc.Rooms.push_back({floor, room, {0, 0}, {0, 0}, {0, 0}});
        // Looking at the last entry is enough to find the room's share, since one call handles a
        // single room. If two targets are the same system, both add to this one entry.
        RoomShare& share = acc.Rooms.back();
        for (std::size_t n = 0; n < reduced.size(); ++n) {
            const auto& part = reduced[n];
            // A part counted as often as the system's row has storeys goes straight into the
            // unit's own load. Other counts are kept apart by count, so that SumKeitouFuka can
            // multiply them by their true number of storeys.
            std::array<ShituFukaBlock, 2>* into = &acc.Fuka;
            if (part.first != storeys) {
                auto other = std::find_if(acc.Others.begin(), acc.Others.end(),
                                          [&part](const auto& o) { return o.first == part.first; });
                if (other == acc.Others.end()) {
                    acc.Others.emplace_back(part.first, std::array<ShituFukaBlock, 2>{});
                    // The iterator is fetched again because emplace_back may have moved the
                    // vector's elements.
                    other = std::prev(acc.Others.end());
                }
                into = &other->second;
            }
            // Brings a part to the scale of one unit: 2 storeys on a system whose row has 4 weigh
            // 2 / 4 = 0.5, so 1000 Wh count as 500. A row without storeys gets 1.0 here to avoid
            // dividing by zero; SumKeitouFuka fails on it if such parts exist.
            const double weight = part.first == storeys || storeys < 1 ? 1.0 : double(part.first) / storeys;
            for (std::size_t g = 0; g < 2; ++g) {
                int64_t added = 0;
                for (std::size_t h = 0; h < 24; ++h) {
                    JikokuFuka& to = (*into)[g].Jikoku[h];
                    // AddShituJikoku chooses what to add from the system's kind and flags, so the
                    // room's share is measured as the change in the total rather than taken from
                    // the room's load.
                    const int32_t before = to.Goukei;
                    AddShituJikoku(part.second[g].Jikoku[h], sys.KikiKubun, flags, to, name);
                    added += int64_t(to.Goukei) - before;
                }
                const double wh = double(added) * weight;
                share.Wh[g] += wh;
                // Target 1 is the linked system and target 2 the outdoor-air system, so Link is
                // always a part of Other.
                if (t > 0) share.Other[g] += wh;
                if (t == 1) share.Link[g] += wh;
            }
        }
    }
}

// Must run once per reset, after the last room: it folds Others into Fuka in place, so a second
// run would count them again, and outdoor-air cooling needs the finished mean of the indoor
// conditions.
void SumKeitouFuka(const RunningCostModel& model, int plan, const SekkeiKishou& weather, AnnualLoadDay& day)
{
    const std::size_t p = std::size_t(plan - 1);
    PlanDayLoad& d = day.Plans[p];
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const std::vector<CalcKeitou>& list = model.Plans[f].Keitou[p];
        const int kaisuu = model.Floor[f].FloorCount;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const CalcKeitou& sys = list[i];
            KeitouDayLoad& acc = d.Keitou[f][i];
            const std::string name = KeitouName(model, plan, f, i);
            // System numbers 1 and 2 become indexes 0 and 1. Anything else, or a piping index
            // outside the group list, stops the run before it is used as an index.
            const int src = sys.NetugenSystemNo - 1;
            if (src < 0 || src > 1 || sys.HaikanIndex < 0 || std::size_t(sys.HaikanIndex) >= d.Haikan[std::size_t(src)].size())
                throw VrkError("系統の熱源システムまたは配管系統がありません。\n" + name);
            // The storeys of the row divide the Others below, so a count under 1 is an error only
            // when there are any.
            if (!acc.Others.empty() && kaisuu < 1)
                modCalcFuka::Fail(RuntimeError::DivisionByZero, name + " 階数 " + std::to_string(kaisuu));
            HourlySum& haikan = d.Haikan[std::size_t(src)][std::size_t(sys.HaikanIndex)];
            HourlySum& netugen = d.Netugen[std::size_t(src)];
            for (std::size_t g = 0; g < 2; ++g) {
                for (std::size_t h = 0; h < 24; ++h) {
                    JikokuFuka& hour = acc.Fuka[g].Jikoku[h];
                    // Kept before the Others are folded in, because the unrounded sums below need
                    // the own row's load alone.
                    const int32_t ownRow = hour.Goukei;
                    // The unit's share of what it carries for other storey counts.
                    if (!acc.Others.empty()) {
                        // Storey-weighted sums are held in 64 bits; only the share of one unit
                        // goes back through ToLong, which reports the system by name.
                        int64_t room = 0, air = 0;
                        for (const auto& other : acc.Others) {
                            room += int64_t(other.first) * other.second[g].Jikoku[h].ShitunaiGoukei;
                            air += int64_t(other.first) * other.second[g].Jikoku[h].GaikiGoukei;
                        }
                        // Spreads the other rooms over the row's units: a room of 300 W counted 2
                        // times on a system with 4 storeys adds 600 / 4 = 150 W to each unit. Room
                        // and outdoor-air parts are rounded separately and the total is rebuilt
                        // from them, so the three stay consistent.
                        hour.ShitunaiGoukei = modCalcFuka::ToLong(
                            double(hour.ShitunaiGoukei) + double(std::llround(double(room) / kaisuu)), name);
                        hour.GaikiGoukei = modCalcFuka::ToLong(
                            double(hour.GaikiGoukei) + double(std::llround(double(air) / kaisuu)), name);
                        hour.Goukei = modCalcFuka::ToLong(double(hour.ShitunaiGoukei) + hour.GaikiGoukei, name);
                    }
                    // Outdoor-air cooling applies to cooling alone and acts on the unit's combined
                    // load, so here the rounded share has to be used. The reduced hour then goes
                    // on to the common sums below the branches.
                    if (g == 0 && sys.Fuuryou > 0 && sys.GaikiReibouFLG) {
                        double sensible = 0, latent = 0, water = 0;
                        const double q = modCalcFuka::CalcGaikiFukaJikoku(kModeReibou, sys.Fuuryou,
                                                                          weather.JikokuKisyou[h], acc.ShitunaiHeikin,
                                                                          0, 0, sensible, latent, water);
                        ApplyGaikiReibou(hour, CLng(q));
                    } else if (!acc.Others.empty()) {
                        // Without outdoor-air cooling every room's own count, unrounded.
                        for (HourlySum* sum : {&haikan, &netugen}) {
                            // Avoids the rounding of the unit's share: 100 W counted once on a
                            // system with 3 storeys would be 33 W a unit and return as 99 W, while
                            // adding it by its own count keeps 100 W.
                            AddPositiveJikoku((*sum)[g][h], ownRow, kaisuu, name);
                            for (const auto& other : acc.Others)
                                AddPositiveJikoku((*sum)[g][h], other.second[g].Jikoku[h].Goukei, other.first, name);
                        }
                        // The hour is already in both sums, so falling through would count it
                        // twice.
                        continue;
                    }
                    // The piping group and the heat source receive the same amounts, so a heat
                    // source's load equals the sum over its piping groups.
                    AddPositiveJikoku(haikan[g][h], hour.Goukei, kaisuu, name);
                    AddPositiveJikoku(netugen[g][h], hour.Goukei, kaisuu, name);
                }
            }
        }
    }
}

// The row index must be 1 or more, because floor - 1 is passed on as the storey index. Row 0 is
// the roof, which CheckShituYouto bars from having rooms.
FukaShitu MakeRunningFukaShitu(const RunningCostModel& model, std::size_t floor, std::size_t room)
{
    const FloorData& f = model.Floor[floor];
    const ShituData& r = model.Plans[floor].Shitu[room];
    return modCalcFuka::MakeFukaShitu(r, f.FloorFrom, int16_t(floor - 1), f.Kaidaka, f.TenjouDaka,
                                      f.Label + " " + modCalcFuka::ShituLabel(r));
}

// CalcNitijiFuka relies on this check: it uses the room-use ID minus 1 and the floor row minus 1
// as indexes without testing them.
void CheckShituYouto(const RunningCostModel& model)
{
    for (std::size_t f = 0; f < model.Plans.size(); ++f)
        for (const ShituData& r : model.Plans[f].Shitu) {
            const std::string label = model.Floor[f].Label + " " + modCalcFuka::ShituLabel(r);
            if (f == 0) throw VrkError("屋上に空調室は設定できません。\n" + label);
            if (r.ShituYoutoID < 1 || std::size_t(r.ShituYoutoID) > model.Jouken.ShituYouto.size())
                throw VrkError("室用途が室用途表にありません。\n" + label + " (室用途 " +
                               std::to_string(r.ShituYoutoID) + ")");
        }
}

// Room loads do not depend on the plan, so they are calculated once and then handed to each
// existing plan. With keep set, the day is still reset but stays empty.
bool CalcNitijiFuka(const RunningCostModel& model, int season, const SekkeiKishou& weather, AnnualLoadDay& day,
                    const std::function<bool()>& stop, const RoomLoadSink& onRoom, DayShituLoads* keep)
{
    ResetAnnualLoadDay(model, day);
    if (keep) {
        keep->resize(model.Plans.size());
        for (std::size_t f = 0; f < model.Plans.size(); ++f) (*keep)[f].resize(model.Plans[f].Shitu.size());
    }
    bool stopped = false;
    std::array<ShituFukaBlock, 2> work{};
    std::vector<std::array<ShituFukaBlock, 2>> partWork;
    for (std::size_t f = 0; f < model.Plans.size() && !stopped; ++f) {
        for (std::size_t j = 0; j < model.Plans[f].Shitu.size(); ++j) {
            if (stop && stop()) {
                stopped = true;
                break;
            }
            FukaShitu shitu = MakeRunningFukaShitu(model, f, j);
            const HekitaiSet& hekitai = model.Hekitai[f - 1];
            // The indoor condition is taken for cooling only, since its later use is the
            // outdoor-air cooling in SumKeitouFuka.
            KisyouTen indoor;
            modCalcFuka::GetShitunaiJouken(model.Jouken.ShituYouto[std::size_t(shitu.ShituYoutoID - 1)].SekkeiShitunai,
                                           season, kModeReibou, indoor);
            // The response factors are worked out on the room before its loads, and once for both
            // modes. A storey part is a different room in this respect and goes through the same
            // steps.
            auto calc = [&](FukaShitu& s, std::array<ShituFukaBlock, 2>& into) {
                modCalcFuka::CalcShituOutouKeisuu(model.Jouken, hekitai, s);
                modCalc::CalcShituJikokuFuka(kModeReibou, season, model.Kisyou, weather, model.Jouken, hekitai, s,
                                             into[0]);
                modCalc::CalcShituJikokuFuka(kModeDanbou, season, model.Kisyou, weather, model.Jouken, hekitai, s,
                                             into[1]);
            };
            calc(shitu, work);
            // The sink gets the loads of the room as entered, before any split into storey parts
            // and before the heat-exchanger reduction.
            if (onRoom) onRoom(f, j, work);
            // The storeys of the row without the room's roof or ground, where it has them.
            std::vector<modCalcFuka::StoreyPart> storeyParts = modCalcFuka::StoreyParts(shitu, model.Floor[f].FloorCount);
            if (keep) {
                DayShituLoad& kept = (*keep)[f][j];
                kept.Indoor = indoor;
                kept.Parts.resize(storeyParts.size());
                for (std::size_t n = 0; n < storeyParts.size(); ++n) {
                    kept.Parts[n].first = storeyParts[n].Count;
                    // A part marked Whole equals the room as entered, so its loads are copied
                    // instead of calculated again.
                    if (storeyParts[n].Whole) kept.Parts[n].second = work;
                    else calc(storeyParts[n].Shitu, kept.Parts[n].second);
                }
                continue;
            }
            // Sized before the loop because parts holds pointers into it; growing it inside the
            // loop could move the blocks and leave those pointers dangling.
            partWork.resize(storeyParts.size());
            StoreyLoads parts;
            for (std::size_t n = 0; n < storeyParts.size(); ++n) {
                if (!storeyParts[n].Whole) calc(storeyParts[n].Shitu, partWork[n]);
                parts.emplace_back(storeyParts[n].Count, storeyParts[n].Whole ? &work : &partWork[n]);
            }
            for (int p = 1; p <= kPlanCount; ++p)
                if (model.PlanExists[std::size_t(p - 1)]) AddShituFuka(model, int(f), int(j), parts, p, indoor, day);
        }
    }
    // Nothing was added to the accumulators in this mode, so there is nothing to sum;
    // SumDayShituLoads does that from the kept loads.
    if (keep) return !stopped;
    for (int p = 1; p <= kPlanCount; ++p)
        if (model.PlanExists[std::size_t(p - 1)]) SumKeitouFuka(model, p, weather, day);
    return !stopped;
}

// Resetting first lets the same kept loads be summed repeatedly with a different choice of rooms.
// The loads are read only, as AddShituFuka reduces copies.
void SumDayShituLoads(const RunningCostModel& model, const SekkeiKishou& weather, const DayShituLoads& loads,
                      const std::function<bool(std::size_t floor, std::size_t room)>& open, AnnualLoadDay& day)
{
    ResetAnnualLoadDay(model, day);
    StoreyLoads parts;
    for (std::size_t f = 0; f < loads.size(); ++f)
        for (std::size_t j = 0; j < loads[f].size(); ++j) {
            const DayShituLoad& room = loads[f][j];
            // A room without parts has no loads, as when a stop came before it was reached; open
            // is not asked about it.
            if (room.Parts.empty() || !open(f, j)) continue;
            parts.clear();
            for (const auto& part : room.Parts) parts.emplace_back(part.first, &part.second);
            for (int p = 1; p <= kPlanCount; ++p)
                if (model.PlanExists[std::size_t(p - 1)]) AddShituFuka(model, int(f), int(j), parts, p, room.Indoor, day);
        }
    for (int p = 1; p <= kPlanCount; ++p)
        if (model.PlanExists[std::size_t(p - 1)]) SumKeitouFuka(model, p, weather, day);
}

// k is the calculation day's index, 0 to 23, and month runs from 0 to 11. Both are tested before
// they index the patterns and the monthly records.
void AddNenfuka(const RunningCostModel& model, const AnnualLoadDay& day, int k, int month, NenfukaTable& nenfuka)
{
    if (k < 0 || k >= 24 || month < 0 || month >= 12)
        throw VrkError("計算日が正しくありません。(" + std::to_string(k) + ")");
    for (std::size_t p = 0; p < std::size_t(kPlanCount); ++p) {
        if (!model.PlanExists[p]) continue;
        for (std::size_t j = 0; j < 2; ++j) {
            // Main and sub have their own operating patterns, so the same calculation day may
            // stand for different numbers of days in each.
            const double nissuu = model.Netugen[p][j].Pattern.UntenNissuu[std::size_t(k)];
            const std::string name =
                "NENFUKA.WK" + std::to_string(p + 1) + " レコード " + std::to_string(j + 1);
            for (std::size_t s = 0; s < 2; ++s)
                AddNenfukaTuki(nenfuka[p][j].ReiDan[s].Tuki[month], day.Plans[p].Netugen[j][s], nissuu, name);
        }
    }
}
