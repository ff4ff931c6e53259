/*
 * Turns the building's seasons, holiday patterns and rooms into the days and hours that each
 * plan's systems run, and collects the energy they use by month. MakeKeisanBi sets the calendar,
 * MakeCalcKyuujitu weights its days, and SetUntenPattern reads those weights through
 * KuucyouNissuu, so calendar, patterns, rooms and systems must be in the model before it runs.
 * AddEnergy and SetMaxUntenJikan then fill one shared monthly table through the same range check.
 * The remaining functions answer questions about a plan's equipment without changing it.
 */
#include "cost/running/RunningCostModel.h"

#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/SteamConversion.h"
#include "core/modVrkBukkenUtilities.h"
#include "platform/MasterValue.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Family(const std::string& code) { return code.substr(0, std::min<std::size_t>(4, code.size())); }

// Plan and group count from 1 but month from 0, so plan 2, sub system, April is [1][1][3]. Both
// accumulator updates go through this check, which keeps a bad index from writing outside the
// table; the message shows the month as 1..12.
TukiEnergy& Entry(int plan, int group, int month, TukiEnergyTable& energy)
{
    if (plan < 1 || plan > 3 || group < 1 || group > 2 || month < 0 || month > 11)
        modCalcFuka::Fail(RuntimeError::OutOfRange, "プラン" + std::to_string(plan) + " 熱源システム " +
                                                        std::to_string(group) + " " + std::to_string(month + 1) +
                                                        "月");
    return energy[std::size_t(plan - 1)][std::size_t(group - 1)][std::size_t(month)];
}

}  // namespace

// Merging takes the union of the hours and the larger day count, not a sum, because the rooms'
// days overlap. Merging the same pattern twice therefore changes nothing. Shut is not carried
// over.
void MergeUntenPattern(const UntenPattern& from, UntenPattern& into)
{
    for (std::size_t h = 0; h < 24; ++h) into.UntenFLG[h] = into.UntenFLG[h] || from.UntenFLG[h];
    for (std::size_t l = 0; l < 24; ++l) {
        // Halves go to the even neighbour: 10.5 days count as 10, 11.5 as 12.
        const double days = CInt(from.UntenNissuu[l]);
        if (days > into.UntenNissuu[l]) into.UntenNissuu[l] = days;
    }
}

int GetTukiNissuu(int month)
{
    switch (month) {
    case 2: return 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

int GetTuusanbi(int month, int day)
{
    // Adds the full months before this one: 1 March gives 31 + 28 + 1 = 60.
    int sum = 0;
    for (int m = 1; m < month; ++m) sum += GetTukiNissuu(m);
    return sum + day;
}

std::vector<KeisanBi> MakeKeisanBi(int calcHouhou, const std::array<int, 12>& seasons,
                                   const std::array<bool, 12>& kuucyou)
{
    std::vector<KeisanBi> days;
    for (int m = 1; m <= 12; ++m) {
        const int d = GetTukiNissuu(m);
        KeisanBi b;
        b.Tuki = m - 1;
        // Half of 31 is 15.5, which rounds to the even 16; 30 days give 15 and February 14.
        b.Hi = CInt(d / 2.0);
        b.KisetuID = seasons[std::size_t(m - 1)];
        b.KuucyouFLG = kuucyou[std::size_t(m - 1)];
        // Spring and autumn months get days at one and three quarters of the month: 8 and 23 for
        // 31 days, 8 and 22 for 30. The two entries stay adjacent, which MakeCalcKyuujitu relies
        // on to tell the first from the second. Even if every month were split, the list would
        // hold 24 days, the size of the weight arrays.
        if (calcHouhou == 1 && (b.KisetuID == 1 || b.KisetuID == 3)) {
            b.Hi = CInt(d / 4.0);
            days.push_back(b);
            b.Hi = CInt(d / 4.0 * 3);
        }
        days.push_back(b);
    }
    return days;
}

CalcKyuujitu MakeCalcKyuujitu(const std::array<double, 12>& monthDays, int nenkan, int calcHouhou,
                              const std::vector<KeisanBi>& days)
{
    CalcKyuujitu k;
    // Weights sit at the same positions as the calculation days; positions beyond the calendar
    // stay 0.
    for (std::size_t l = 0; l < days.size() && l < k.KuucyouNissuu.size(); ++l) {
        double v = monthDays[std::size_t(days[l].Tuki)];
        if (calcHouhou == 1 && (days[l].KisetuID == 1 || days[l].KisetuID == 3)) {
            // Whole halves (n and n + 1 for an odd count): the runs round a
            // half day to even, which would lose or gain a day of the month.
            const bool first = l + 1 < days.size() && days[l + 1].Tuki == days[l].Tuki;
            // With 21 days the first entry gets 10 and the second 21 - 10 = 11, so the month's
            // total is kept.
            const double half = std::floor(v / 2);
            v = first ? half : v - half;
        }
        k.KuucyouNissuu[l] = v;
    }
    k.NenkanKuucyouNissuu = nenkan;
    return k;
}

// The result indexes RccbKikakuData::Kikaku. The two codes compared in full have their own
// positions; otherwise a unit for both modes has cooling at 0 and heating at 1, and a unit for one
// mode has its single capacity at 0 for either question.
std::array<int, 2> NouryokuKikakuNo(const std::string& bunruiCode, int reiDanKubunID)
{
    if (bunruiCode == "000700") return {2, 3};
    if (bunruiCode == "001000") return {1, 2};
    if (reiDanKubunID == 3) return {0, 1};
    return {0, 0};
}

double RunningCostModel::KuucyouNissuu(int kyuujituID, int k, const std::string& room) const
{
    // Pattern 0 means no air-conditioned days and needs no master row, so it returns before the
    // range check.
    if (kyuujituID == 0) return 0;
    if (kyuujituID < 0 || kyuujituID > int(Kyuujitu.size()))
        throw VrkError("休日パターンがマスターにありません。\n" + room + " (休日パターン " +
                       std::to_string(kyuujituID) + ")");
    if (k < 0 || k >= 24) modCalcFuka::Fail(RuntimeError::OutOfRange, room);
    const CalcKyuujitu& pattern = Kyuujitu[std::size_t(kyuujituID - 1)];
    // An unusable pattern stops the run only here, when a room asks for it; a bad master row that
    // no room uses does no harm.
    if (!pattern.Unusable.empty()) FailMasterValue(pattern.Unusable);
    // Taken after the checks, so a pattern that was refused is not counted as read.
    TakeKyuujitu(kyuujituID);
    return pattern.KuucyouNissuu[std::size_t(k)];
}

int FindShituIndex(const RunningCostModel& model, int floorIndex, int shituNo)
{
    if (floorIndex < 0 || floorIndex >= int(model.Plans.size())) return -1;
    const std::vector<ShituData>& rooms = model.Plans[std::size_t(floorIndex)].Shitu;
    // Searching from the end makes the last room win when a number occurs twice. The index runs
    // down to 0 without the unsigned counter wrapping.
    for (std::size_t j = rooms.size(); j-- > 0;)
        if (rooms[j].ShituNo == shituNo) return int(j);
    return -1;
}

namespace {

// The position is looked up in model.Floor but used in model.Plans, so both must list floors and
// systems in the same order. Null means that no such system was found, which callers treat as
// nothing to serve.
CalcKeitou* FindCalcKeitou(RunningCostModel& model, int plan, int floorId, int keitouId)
{
    const int f = FindFloorIndex(model.Floor, floorId);
    const int k = FindKeitou(model.Floor, plan, f, keitouId);
    if (k < 0) return nullptr;
    return &model.Plans[std::size_t(f)].Keitou[std::size_t(plan - 1)][std::size_t(k)];
}

}  // namespace

// Patterns flow upward: rooms to systems, systems to linked systems, then to piping groups and
// heat sources. Each stage reads what the one before has finished, so the order of the loops must
// stay. It only adds to the patterns already held, and never clears them.
void SetUntenPattern(RunningCostModel& model, int plan)
{
    const std::size_t p = std::size_t(plan - 1);
    // Rooms to the systems that serve them.
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        const CalcFloorPlans& floor = model.Plans[f];
        for (std::size_t j = 0; j < floor.Shitu.size() && j < floor.ShituKeitou[p].size(); ++j) {
            const ShituData& room = floor.Shitu[j];
            const ShituKeitouData& ref = floor.ShituKeitou[p][j];
            // A room can be served by an air-conditioning system and an outdoor-air system at
            // once; both must run while it is open.
            const std::pair<int, int> targets[2] = {{ref.KuucyoukiKeitouFloorID, ref.KuucyoukiKeitouID},
                                                    {ref.GaicyoukiKeitouFloorID, ref.GaicyoukiKeitouID}};
            for (const auto& [floorId, keitouId] : targets) {
                CalcKeitou* k = FindCalcKeitou(model, plan, floorId, keitouId);
                if (!k) continue;
                for (int h = 0; h < 24; ++h)
                    if (modCalcFuka::IsUntenJikan(room.UntenJikan[0], room.UntenJikan[1], h))
                        k->Pattern.UntenFLG[std::size_t(h)] = true;
                const std::string label = model.Floor[f].Label + " " + modCalcFuka::ShituLabel(room);
                for (int l = 0; l < 24; ++l) {
                    const double days = CInt(model.KuucyouNissuu(room.KyuujituID, l, label));
                    double& into = k->Pattern.UntenNissuu[std::size_t(l)];
                    // Rooms open 20 and 25 days give their system 25 days, since the same days
                    // serve both.
                    into = std::max(into, days);
                }
            }
        }
    }
    // Linked systems, in one pass: a system passes on what it holds when visited.
    for (std::size_t f = 0; f < model.Plans.size(); ++f) {
        for (CalcKeitou& k : model.Plans[f].Keitou[p]) {
            // Both 0 (no link) and -1 (a built-in total heat exchanger) have no system to pass
            // hours on to.
            if (k.SetuzokuKeitouID <= 0) continue;
            CalcKeitou* to = FindCalcKeitou(model, plan, k.SetuzokuFloorID, k.SetuzokuKeitouID);
            if (!to) continue;
            const UntenPattern from = k.Pattern;
            MergeUntenPattern(from, to->Pattern);
        }
    }
    // Systems to their piping groups, piping groups to their heat sources.
    for (const CalcFloorPlans& floor : model.Plans)
        for (const CalcKeitou& k : floor.Keitou[p]) {
            // NetugenSystemNo must be 1 or 2 here, as it is used as an index unchecked; a wrong
            // HaikanIndex throws through at().
            std::vector<CalcHaikanKeitou>& groups = model.Haikan[p][std::size_t(k.NetugenSystemNo - 1)];
            MergeUntenPattern(k.Pattern, groups.at(std::size_t(k.HaikanIndex)).Pattern);
        }
    for (std::size_t s = 0; s < 2; ++s)
        for (const CalcHaikanKeitou& g : model.Haikan[p][s]) MergeUntenPattern(g.Pattern, model.Netugen[p][s].Pattern);
}

void AddEnergy(int kind, int plan, int group, int month, int index, double amount, TukiEnergyTable& energy)
{
    // An unknown kind leaves before the amount is looked at, so even a negative amount is ignored
    // there.
    if (kind < 1 || kind > 4) return;
    // Only a capacity or input curve that turns negative gives a negative
    // amount (every input is read as a figure of 0 or more): never charged.
    if (amount < 0 || !std::isfinite(amount))
        throw VrkError(std::string("エネルギー消費量が負になりました。マスターの能力特性 (NouryokuTokusei) の係数が、"
                                   "この計算の条件で負の能力比・入力比・部分負荷率を与えています。\n"
                                   "マスターメンテナンスでは直せない値です。正しいマスターを入れ直してから、この計算をやり直してください。\n") +
                       "プラン" + std::to_string(plan) + (group == 2 ? " ｻﾌﾞ " : " ﾒｲﾝ ") + std::to_string(month + 1) + " 月 " +
                       (kind == 1 ? "電気" : kind == 2 ? "ガス" : kind == 3 ? "油" : "水") + " " + NumberText(amount));
    TukiEnergy& e = Entry(plan, group, month, energy);
    switch (kind) {
    case 1:
        if (index < 0 || index > 2) modCalcFuka::Fail(RuntimeError::OutOfRange, "電力 " + std::to_string(index));
        e.Denki[index] += amount;
        break;
    case 2: e.Gas += amount; break;
    case 3: e.Abura += amount; break;
    case 4:
        if (index < 0 || index > 1) modCalcFuka::Fail(RuntimeError::OutOfRange, "水 " + std::to_string(index));
        e.Mizu[index] += amount;
        break;
    }
}

// Keeps a maximum rather than a sum, so the order of the calls does not matter. With d 2 the value
// of e is ignored.
void SetMaxUntenJikan(int plan, int group, int month, int d, int e, double hours, TukiEnergyTable& energy)
{
    TukiEnergy& t = Entry(plan, group, month, energy);
    double* field = nullptr;
    if (d == 2) field = &t.NijigawaUntenJikan;
    else if ((d == 0 || d == 1) && (e == 0 || e == 1)) field = &t.UntenJikan[d][e];
    else modCalcFuka::Fail(RuntimeError::OutOfRange, "運転時間 " + std::to_string(d) + ", " + std::to_string(e));
    if (hours > *field) *field = hours;
}

double HeatingCapacity(const RccbBuzai& e, double c102)
{
    double w = 0;
    for (const RccbKikakuData& x : e.KikakuList) {
        // Takes the heating position set by NouryokuKikakuNo. Ratings in kW become W: 50 kW, 2
        // units and a Kaisuu of 3 give 300,000 W. For family "0051" the factor 1000 turns t/h into
        // kg/h before the latent heat is applied.
        const double spec = x.Kikaku.at(std::size_t(e.NouryokuKikakuNo[1]));
        w += (Family(e.BunruiCode) == "0051" ? SteamWatts(spec * 1000, c102) : spec * 1000) * double(x.Suuryou) *
             e.Kaisuu;
    }
    return w;
}

bool HasChikunetusou(const RunningCostModel& model, int plan, int group)
{
    if (plan < 1 || plan > kPlanCount || group < 1 || group > 2)
        modCalcFuka::Fail(RuntimeError::OutOfRange, "プラン" + std::to_string(plan) + " 熱源システム " +
                                                        std::to_string(group));
    const std::size_t p = std::size_t(plan - 1);
    // The tank kind belongs to the system but the volume to the whole plan, so main and sub share
    // one volume and differ only by their kind.
    return Val(model.NetugenSystem[p][std::size_t(group - 1)].ChikunetusouTypeID.Text()) != 0 &&
           model.ChikunetusouYouryou[p] > 0;
}

bool TowerServesAbsorption(const std::vector<RccbBuzai>& plan, int group)
{
    for (const RccbBuzai& e : plan)
        if (e.NetugenKikiFLG && e.NetugenSystemNo == group && e.ReiDanKubunID != 2)
            return Family(e.BunruiCode) == "0000";
    return false;
}

bool ChargedByTransport(const RccbBuzai& e) { return modCalc::ChargedByTransport(e.BunruiCode, e.KuucyouKikiFLG); }

bool OwnUnits(const RunningCostModel& model, int plan, std::size_t f, std::size_t i)
{
    // An entry without an owner has ShozokuIndex -1, which becomes a huge unsigned number and
    // matches no system.
    for (const RccbBuzai& e : model.Rccb[std::size_t(plan - 1)])
        if (e.NetugenKikiFLG && e.ShozokuKubun == 3 && std::size_t(e.FloorIndex) == f && std::size_t(e.ShozokuIndex) == i)
            return true;
    return false;
}


bool SeparateSources(const RunningCostModel& model, int plan, int group)
{
    // Unlike HasChikunetusou, a plan or group out of range is answered with false instead of an
    // error.
    if (plan < 1 || plan > kPlanCount || group < 1 || group > 2) return false;
    const NetugenSystemRecord& s = model.NetugenSystem[std::size_t(plan - 1)][std::size_t(group - 1)];
    const int cooling = CInt(Val(s.Source[0].NetugenSystemID.Text()));
    const int heating = CInt(Val(s.Source[1].NetugenSystemID.Text()));
    // Both sides must be set and differ: types 3 and 5 are separate, while 3 and 3 or 3 and 0 are
    // not.
    return cooling != 0 && heating != 0 && cooling != heating;
}
