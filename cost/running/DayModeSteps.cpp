#include "cost/running/DayModeSteps.h"

#include "base/NumberText.h"
#include "calc/loads/LoadRecords.h"
#include "calc/loads/ShituReader.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/modVrkUtilities.h"

#include <algorithm>
#include <cmath>

void HolderYearDays::Add(const HolderDay& day)
{
    Day d;
    d.Staged = day.Staged;
    d.Weight = day.Weight;
    d.CanServe = day.CanServe;
    d.EveryDay = day.EveryDay;
    for (std::size_t i = 0; i < day.Rooms.size(); ++i) {
        const RoomShare& r = day.Rooms[i];
        const std::pair<int, int> key{r.Floor, r.Room};
        // Each day lists a holder's rooms in the same order: the i-th is mostly the i-th met.
        std::size_t n = i;
        if (n >= Rooms.size() || Rooms[n] != key) {
            const auto [at, added] = RoomAt.emplace(key, Rooms.size());
            n = at->second;
            if (added) Rooms.push_back(key);
        }
        if (d.Wh.size() <= n) d.Wh.resize(n + 1);
        for (std::size_t m = 0; m < 2; ++m) d.Wh[n][m] += r.Wh[m];
    }
    Days.push_back(std::move(d));
}

std::array<double, 2> LeftByDayMode(const HolderYearDays& year, const std::vector<int>& group, int which)
{
    std::array<double, 2> left{};
    for (const HolderYearDays::Day& d : year.Days) {
        std::array<double, 2> sums{};
        for (std::size_t n = 0; n < d.Wh.size(); ++n)
            if ((n < group.size() ? group[n] : 0) == which)
                for (std::size_t m = 0; m < 2; ++m) sums[m] += d.Wh[n][m];
        const std::size_t mode = sums[0] >= sums[1] ? 0 : 1;
        for (std::size_t m = 0; m < 2; ++m)
            if (m != mode && d.CanServe[m] && !d.EveryDay[m] && sums[m] > 0)
                left[m] += sums[m] * d.Staged[m] * d.Weight / 1000;
    }
    return left;
}

namespace {

// The storeys of the rooms whose loads go to heat-source system g of the
// plan (through their AC or outdoor-air system): "1～6F", "B1～6F"; "RF"
// where only the roof's are.
std::string PlantStoreys(const RunningCostModel& model, int plan, int g)
{
    const std::size_t p = std::size_t(plan - 1);
    int low = 0, high = 0;
    bool floors = false, roof = false;
    for (std::size_t f = 0; f < model.Plans.size() && f < model.Floor.size(); ++f) {
        const CalcFloorPlans& row = model.Plans[f];
        bool serves = false;
        for (std::size_t j = 0; j < row.ShituKeitou[p].size() && !serves; ++j) {
            const ShituKeitouData& k = row.ShituKeitou[p][j];
            for (const auto& [floorId, keitouId] : {std::pair{k.KuucyoukiKeitouFloorID, k.KuucyoukiKeitouID},
                                                    std::pair{k.GaicyoukiKeitouFloorID, k.GaicyoukiKeitouID}}) {
                const int fi = FindFloorIndex(model.Floor, floorId);
                const int i = FindKeitou(model.Floor, plan, fi, keitouId);
                serves = serves || (i >= 0 && model.Plans[std::size_t(fi)].Keitou[p][std::size_t(i)].NetugenSystemNo == g);
            }
        }
        if (!serves) continue;
        const FloorData& storeys = model.Floor[f];
        if (f == 0 || storeys.FloorFrom == 0) {
            roof = true;
            continue;
        }
        const int a = std::min(storeys.FloorFrom, storeys.FloorTo), b = std::max(storeys.FloorFrom, storeys.FloorTo);
        low = floors ? std::min(low, a) : a;
        high = floors ? std::max(high, b) : b;
        floors = true;
    }
    if (!floors) return roof ? "RF" : "";
    const std::string range = GetFloorRangeText(int16_t(low), int16_t(high));
    return roof ? range + "・RF" : range;
}

// A holder as the notices name it: a plant by its heat-source system and the
// storeys it serves, a system's own units by its floor row, its place there
// (as the capacity pages number it) and its name.
std::string HolderWords(const RunningCostModel& model, int plan, const std::pair<int, int>& where)
{
    if (where.first < 0) {
        const std::string storeys = PlantStoreys(model, plan, where.second);
        return std::string(where.second == 2 ? "サブシステム" : "メインシステム") +
               (storeys.empty() ? "" : " (" + storeys + ")");
    }
    const std::size_t f = std::size_t(where.first), i = std::size_t(where.second);
    const CalcKeitou& k = model.Plans.at(f).Keitou[std::size_t(plan - 1)].at(i);
    return model.Floor.at(f).Label + " 系統" + std::to_string(i + 1) + (k.Name.empty() ? "" : " " + k.Name);
}


// What the rooms of `group` (1 the rooms moved, 0 those left) charge of
// each mode against `before`, each part a holder of its own.
std::array<double, 2> Gain(const HolderYearDays& year, const std::vector<int>& group, const std::array<double, 2>& before)
{
    const std::array<double, 2> a = LeftByDayMode(year, group, 0), b = LeftByDayMode(year, group, 1);
    return {before[0] - a[0] - b[0], before[1] - a[1] - b[1]};
}

bool BothParts(const std::vector<int>& group)
{
    const auto moved = std::count(group.begin(), group.end(), 1);
    return moved > 0 && std::size_t(moved) < group.size();
}

// The split of the holder's rooms into two systems that charges most of
// what the day's mode leaves, by the run's own rule: from `start`, one room
// moved at a time while that charges more.
std::vector<int> Improved(const HolderYearDays& year, std::vector<int> group, const std::array<double, 2>& before)
{
    const std::size_t rooms = group.size();
    const auto value = [&](const std::vector<int>& g) {
        if (!BothParts(g)) return -1e300;
        const std::array<double, 2> gain = Gain(year, g, before);
        return gain[0] + gain[1];
    };
    double best = value(group);
    for (int pass = 0; pass < 8; ++pass) {
        bool better = false;
        for (std::size_t n = 0; n < rooms; ++n) {
            group[n] = 1 - group[n];
            const double v = value(group);
            if (v > best + 1e-9) {
                best = v;
                better = true;
            } else {
                group[n] = 1 - group[n];
            }
        }
        if (!better) break;
    }
    return group;
}

// The rooms whose share leans to mode `mode` over the days the holder left it.
std::vector<int> Leaning(const HolderYearDays& year, int mode)
{
    const std::size_t rooms = year.Rooms.size();
    std::vector<double> lean(rooms, 0);
    for (const HolderYearDays::Day& d : year.Days) {
        std::array<double, 2> sums{};
        for (const auto& wh : d.Wh)
            for (std::size_t m = 0; m < 2; ++m) sums[m] += wh[m];
        const int dayMode = sums[0] >= sums[1] ? 0 : 1;
        if (dayMode == mode || !d.CanServe[std::size_t(mode)] || d.EveryDay[std::size_t(mode)]) continue;
        for (std::size_t n = 0; n < d.Wh.size(); ++n)
            lean[n] += (d.Wh[n][std::size_t(mode)] - d.Wh[n][std::size_t(1 - mode)]) * d.Weight;
    }
    std::vector<int> group(rooms, 0);
    for (std::size_t n = 0; n < rooms; ++n) group[n] = lean[n] > 0 ? 1 : 0;
    return group;
}

// A room as the step names it: its row where another than the holder's.
std::string RoomWords(const RunningCostModel& model, int holderRow, const std::pair<int, int>& room)
{
    const std::size_t f = std::size_t(room.first), j = std::size_t(room.second);
    if (f >= model.Plans.size() || j >= model.Plans[f].Shitu.size()) return {};
    const std::string label = modCalcFuka::ShituLabel(model.Plans[f].Shitu[j]);
    return room.first == holderRow ? label : model.Floor.at(f).Label + " " + label;
}

// The rooms as the step names them: rooms of one row and one name together
// ("2～4F 客室 (室 3、4、5)"), in the order met.
std::vector<std::string> RoomsWords(const RunningCostModel& model, int holderRow,
                                    const std::vector<std::pair<int, int>>& rooms)
{
    struct Named {
        int Row;
        std::string Name;
        std::vector<std::pair<int, int>> Rooms;
    };
    std::vector<Named> groups;
    for (const auto& room : rooms) {
        const std::size_t f = std::size_t(room.first), j = std::size_t(room.second);
        if (f >= model.Plans.size() || j >= model.Plans[f].Shitu.size()) continue;
        const std::string& name = model.Plans[f].Shitu[j].ShituName;
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Named& x) { return x.Row == room.first && x.Name == name && !name.empty(); });
        if (g == groups.end()) g = groups.insert(groups.end(), Named{room.first, name, {}});
        g->Rooms.push_back(room);
    }
    std::vector<std::string> words;
    for (const Named& g : groups) {
        if (g.Rooms.size() == 1) {
            words.push_back(RoomWords(model, holderRow, g.Rooms.front()));
            continue;
        }
        std::string numbers;
        for (const auto& room : g.Rooms)
            numbers += (numbers.empty() ? "" : "、") +
                       std::to_string(model.Plans[std::size_t(room.first)].Shitu[std::size_t(room.second)].ShituNo);
        words.push_back((g.Row == holderRow ? std::string() : model.Floor.at(std::size_t(g.Row)).Label + " ") + g.Name +
                        " (室 " + numbers + ")");
    }
    return words;
}

bool RoundTheClockRoom(const RunningCostModel& model, const std::pair<int, int>& room)
{
    const std::size_t f = std::size_t(room.first), j = std::size_t(room.second);
    if (f >= model.Plans.size() || j >= model.Plans[f].Shitu.size()) return false;
    const ShituData& r = model.Plans[f].Shitu[j];
    return modCalcFuka::UntenJikanPerDay(r.UntenJikan[0], r.UntenJikan[1]) == 24;
}

// Whether a move charges, of a mode the holder's lines say, more than a
// small share of the holder's year.
bool ChargesAShare(const std::array<double, 2>& charged, const std::array<bool, 2>& listed,
                   const PlanDayLoad::ModeLoads& y)
{
    for (std::size_t m = 0; m < 2; ++m)
        if (listed[m] && charged[m] > kUnchargedModeShare * y.Total[m] / 1000) return true;
    return false;
}

// Whether a move is worth a step: it charges a share of a mode the lines
// say, and net of what it leaves that was charged, more than a small share
// of what the lines say is left.
bool Offered(const std::array<double, 2>& charged, const std::array<bool, 2>& listed, const PlanDayLoad::ModeLoads& y)
{
    double left = 0;
    for (std::size_t m = 0; m < 2; ++m)
        if (listed[m]) left += y.Uncharged[m] / 1000;
    return ChargesAShare(charged, listed, y) && charged[0] + charged[1] > kUnchargedModeShare * left;
}

// The moves of rooms as the words name them, among the rooms `among` marks:
// each room alone, the rooms of one row and one name together, and all of
// them.
std::vector<std::vector<int>> NamedMoves(const RunningCostModel& model, const HolderYearDays& year,
                                         const std::vector<int>& among)
{
    const std::size_t rooms = year.Rooms.size();
    std::vector<std::vector<int>> moves;
    std::map<std::pair<int, std::string>, std::vector<int>> named;
    for (std::size_t n = 0; n < rooms; ++n) {
        if (!among[n]) continue;
        std::vector<int> alone(rooms, 0);
        alone[n] = 1;
        moves.push_back(alone);
        const auto [f, j] = year.Rooms[n];
        if (std::size_t(f) >= model.Plans.size() || std::size_t(j) >= model.Plans[std::size_t(f)].Shitu.size()) continue;
        const std::string& name = model.Plans[std::size_t(f)].Shitu[std::size_t(j)].ShituName;
        if (name.empty()) continue;
        std::vector<int>& group = named[{f, name}];
        if (group.empty()) group.assign(rooms, 0);
        group[n] = 1;
    }
    for (auto& [key, group] : named)
        if (std::count(group.begin(), group.end(), 1) > 1) moves.push_back(group);
    moves.push_back(among);
    return moves;
}

DayModeStep StepFor(const RunningCostModel& model, int plan, const std::pair<int, int>& where,
                    const PlanDayLoad::ModeLoads& y, const std::array<bool, 2>& listed, const HolderYearDays* year)
{
    DayModeStep step;
    const std::size_t p = std::size_t(plan - 1);
    const bool plant = where.first < 0;
    const bool combined = Val(model.NetugenSystem[p][0].SubRiyouKeitai.Text()) != 0;
    step.Combined = plant && combined;
    if (!year) return step;
    const std::size_t rooms = year->Rooms.size();
    const std::array<double, 2> before = LeftByDayMode(*year, std::vector<int>(rooms, 0), 0);
    std::vector<int> clock(rooms, 0);
    for (std::size_t n = 0; n < rooms; ++n) clock[n] = RoundTheClockRoom(model, year->Rooms[n]) ? 1 : 0;
    step.AllRoundTheClock = rooms > 0 && std::count(clock.begin(), clock.end(), 1) == std::ptrdiff_t(rooms);
    // Separate cooling and heating machines run every day on their own mode.
    const bool sources = plant && !combined && !SeparateSources(model, plan, where.second);
    // Rooms go onto units of their own: a system's own units on a new
    // system of their row; a plant's through a sub heat source, where the
    // plan has none yet. A plant's step moves round-the-clock rooms only.
    const bool sub = plant && where.second == 1 && !combined &&
                     CInt(Val(model.NetugenSystem[p][1].NetugenSystemKubunID.Text())) == 0;
    std::vector<std::vector<int>> moves;
    // The rooms that lean to the mode left first: of two moves that charge
    // alike the first stays.
    if (!plant) {
        const int mode = listed[1] && (!listed[0] || y.Uncharged[1] >= y.Uncharged[0]) ? 1 : 0;
        moves.push_back(Leaning(*year, mode));
        moves.push_back(Leaning(*year, 1 - mode));
    }
    if (BothParts(clock) && (!plant || sub)) {
        const std::vector<std::vector<int>> clockMoves = NamedMoves(model, *year, clock);
        moves.insert(moves.end(), clockMoves.begin(), clockMoves.end());
    }
    if (!plant) {
        const std::vector<std::vector<int>> any = NamedMoves(model, *year, std::vector<int>(rooms, 1));
        moves.insert(moves.end(), any.begin(), any.end() - 1);
    }
    // The move the rule charges most by, the one of fewer rooms where two
    // charge alike; a system's own units also as one room at a time more
    // or fewer betters it.
    std::vector<int> best;
    double bestNet = 0;
    std::array<double, 2> bestGain{};
    double traded = 0;
    const auto consider = [&](const std::vector<int>& move) {
        if (!BothParts(move)) return;
        const std::array<double, 2> gain = Gain(*year, move, before);
        if (!Offered(gain, listed, y)) {
            // A move that charges a share of one mode and leaves about as
            // much of the other: said where no step is offered.
            const double gross = std::max(listed[0] ? gain[0] : 0.0, listed[1] ? gain[1] : 0.0);
            if (ChargesAShare(gain, listed, y) && gross > traded) {
                traded = gross;
                step.Traded = gain;
            }
            return;
        }
        const double net = gain[0] + gain[1];
        const auto moved = [](const std::vector<int>& g) { return std::count(g.begin(), g.end(), 1); };
        if (best.empty() || net > bestNet + 0.5 || (net > bestNet - 0.5 && moved(move) < moved(best))) {
            best = move;
            bestNet = net;
            bestGain = gain;
        }
    };
    for (const std::vector<int>& move : moves) consider(move);
    if (!plant) {
        if (!best.empty()) consider(Improved(*year, best, before));
        for (int mode = 0; mode < 2; ++mode) consider(Improved(*year, Leaning(*year, mode), before));
    }
    if (!best.empty()) {
        const auto named = [&](int which) {
            std::vector<std::pair<int, int>> list;
            for (std::size_t n = 0; n < rooms; ++n)
                if (best[n] == which) list.push_back(year->Rooms[n]);
            return list;
        };
        // The rooms moved: round-the-clock rooms where those are all of
        // them, else the fewer.
        bool clockOnly = true;
        for (std::size_t n = 0; n < rooms; ++n) clockOnly = clockOnly && (best[n] == 0 || clock[n]);
        const auto moved = std::count(best.begin(), best.end(), 1);
        const int which = clockOnly || std::size_t(moved) * 2 <= rooms ? 1 : 0;
        step.What = clockOnly ? DayModeStep::Kind::RoundTheClock : DayModeStep::Kind::Split;
        step.Rooms = RoomsWords(model, where.first, named(which));
        step.Charged = bestGain;
        step.ThroughSub = plant;
        step.AlsoSources = sources;
        step.SourcesCharged = before;
        return step;
    }
    if (sources) {
        step.What = DayModeStep::Kind::Sources;
        step.Charged = before;
    }
    return step;
}

const char* ModeWord(std::size_t m) { return m == 0 ? "冷房" : "暖房"; }

// "暖房負荷 969 kWh が計上されます" and the like for what a step charges
// of the modes the holder's lines say (`listed`), with what it leaves that
// was charged; `more` where the sentence goes on.
std::string ChargedWords(const std::array<double, 2>& charged, const std::array<bool, 2>& listed, bool more = false)
{
    std::string gained, lost;
    for (std::size_t m = 0; m < 2; ++m) {
        const std::string figure = std::string(ModeWord(m)) + "負荷 " + FormatNumber(std::fabs(charged[m]), "#,##0") + " kWh";
        if (charged[m] >= 0.5 && listed[m]) gained += (gained.empty() ? "" : "、") + figure;
        else if (charged[m] <= -0.5) lost += (lost.empty() ? "" : "、") + figure;
    }
    std::string text = gained + (more ? " が計上され" : " が計上されます");
    if (!lost.empty()) text += " (" + lost + " は計上されなくなります)";
    return text;
}

// "暖房負荷 344 kWh が計上されますが、冷房負荷 308 kWh が計上されなくなり"
// for a move that trades one mode for the other.
std::string TradedWords(const std::array<double, 2>& charged, const std::array<bool, 2>& listed)
{
    std::string gained, lost;
    for (std::size_t m = 0; m < 2; ++m) {
        const std::string figure = std::string(ModeWord(m)) + "負荷 " + FormatNumber(std::fabs(charged[m]), "#,##0") + " kWh";
        if (charged[m] >= 0.5 && listed[m]) gained += (gained.empty() ? "" : "、") + figure;
        else if (charged[m] <= -0.5) lost += (lost.empty() ? "" : "、") + figure;
    }
    return gained + " が計上されますが" + (lost.empty() ? std::string() : "、" + lost + " が計上されなくなり");
}

std::string Joined(const std::vector<std::string>& words)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? "、" : "") + words[i];
    return text;
}

}  // namespace

std::vector<UnchargedHolder> UnchargedHolders(const RunningCostModel& model, int plan,
                                              const std::map<std::pair<int, int>, PlanDayLoad::ModeLoads>& year,
                                              const std::map<std::pair<int, int>, HolderYearDays>& days)
{
    std::vector<std::pair<std::pair<int, int>, const PlanDayLoad::ModeLoads*>> order;
    for (const auto& [where, loads] : year) order.push_back({where, &loads});
    // The plants, the floor rows in their order, the roof's last.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const auto rank = [](const std::pair<int, int>& w) { return w.first == 0 ? 1 : 0; };
        return rank(a.first) < rank(b.first);
    });
    // A load under a thousandth of the plan's year of its mode moves no
    // figure the plan's views and pages show: no line, no step, no mark.
    std::array<double, 2> planYear{};
    for (const auto& [where, loads] : order)
        for (std::size_t m = 0; m < 2; ++m) planYear[m] += loads->Total[m];
    std::vector<UnchargedHolder> out;
    for (const auto& [where, loads] : order) {
        const PlanDayLoad::ModeLoads& y = *loads;
        std::array<bool, 2> listed{};
        for (std::size_t m = 0; m < 2; ++m)
            listed[m] = y.Total[m] > 0 && y.Uncharged[m] > kUnchargedModeShare * y.Total[m] &&
                        y.Uncharged[m] >= kUnchargedPlanShare * planYear[m];
        if (!listed[0] && !listed[1]) continue;
        const auto held = days.find(where);
        const DayModeStep step = StepFor(model, plan, where, y, listed, held == days.end() ? nullptr : &held->second);
        for (std::size_t m = 0; m < 2; ++m) {
            if (!listed[m]) continue;
            UnchargedHolder h;
            const int netugen = where.first < 0 ? where.second
                                                : model.Plans.at(std::size_t(where.first))
                                                      .Keitou[std::size_t(plan - 1)]
                                                      .at(std::size_t(where.second))
                                                      .NetugenSystemNo;
            h.Line = {int(m), netugen, HolderWords(model, plan, where), y.Uncharged[m] / 1000, y.Total[m] / 1000,
                      y.Days[m]};
            h.Where = where;
            h.OwnUnits = where.first >= 0;
            h.Step = step;
            if (h.OwnUnits)
                for (const RccbBuzai& e : model.Rccb[std::size_t(plan - 1)])
                    if (e.NetugenKikiFLG && e.ShozokuKubun == 3 && e.FloorIndex == where.first &&
                        e.ShozokuIndex == where.second) {
                        h.UnitCode = e.BunruiCode;
                        break;
                    }
            out.push_back(std::move(h));
        }
    }
    return out;
}

std::string DayModeNotice(const std::array<std::vector<UnchargedHolder>, kPlanCount>& plans,
                          const std::function<std::string(const std::string&)>& unitName)
{
    std::string lines, steps;
    bool stuck = false;
    for (std::size_t p = 0; p < plans.size(); ++p)
        for (std::size_t i = 0; i < plans[p].size(); ++i) {
            const UnchargedHolder& h = plans[p][i];
            lines += "\r\nプラン" + std::to_string(p + 1) + " " + UnchargedModeText(h.Line);
            // One sentence a holder, after its last line.
            if (i + 1 < plans[p].size() && plans[p][i + 1].Where == h.Where) continue;
            std::array<bool, 2> modes{};
            for (const UnchargedHolder& o : plans[p])
                if (o.Where == h.Where) modes[o.Line.Mode == 0 ? 0 : 1] = true;
            std::string who = "プラン" + std::to_string(p + 1) + " " + h.Line.Holder;
            if (h.OwnUnits) {
                std::string name = unitName ? unitName(h.UnitCode) : std::string();
                who += "の" + (name.empty() ? std::string("空調機") : name);
            }
            const DayModeStep& s = h.Step;
            std::string sentence;
            switch (s.What) {
            case DayModeStep::Kind::Sources:
                sentence = who + "は冷熱源と温熱源が同じ機器で1日を冷房か暖房の一方で運転しますが、「熱源システム」で"
                                 "冷熱源と温熱源に別の機器 (水冷チラーと蒸気ボイラなど) を選ぶと、それぞれが毎日運転し、" +
                           ChargedWords(s.Charged, modes) + "。";
                break;
            case DayModeStep::Kind::RoundTheClock:
                sentence = who + "は24時間運転の " + Joined(s.Rooms) + " の負荷で1日の運転モードが決まりますが、" +
                           (s.ThroughSub ? "「熱源システム」でサブシステムに冷暖房兼用の熱源 (空冷ヒートポンプチラーなど) を、"
                                           "「空調システム」でサブシステムの空調方式を選び、「各階平面図」の「系統の編集」で"
                                           "熱源をサブとする新しい系統を作って、その室を「室設定内容確認」で移すと、"
                                         : "その室を「各階平面図」の「系統の編集」で作った新しい系統に「室設定内容確認」で"
                                           "移すと、") +
                           ChargedWords(s.Charged, modes, s.AlsoSources);
                if (s.AlsoSources)
                    sentence += "、「熱源システム」で冷熱源と温熱源に別の機器 (水冷チラーと蒸気ボイラなど) を選ぶと、"
                                "それぞれが毎日運転し、" +
                                ChargedWords(s.SourcesCharged, modes);
                sentence += "。";
                break;
            case DayModeStep::Kind::Split:
                sentence = who + "は " + Joined(s.Rooms) +
                           " を「各階平面図」の「系統の編集」で作った新しい系統に「室設定内容確認」で移すと、" +
                           ChargedWords(s.Charged, modes) + "。";
                break;
            case DayModeStep::Kind::None: {
                stuck = true;
                std::string what;
                if (modes[1]) what = "暖房負荷";
                if (modes[0]) what += std::string(what.empty() ? "" : "と") + "冷房負荷";
                if (s.Combined)
                    sentence = who + "はメインとサブを併用して1日を冷房か暖房の一方で運転するため、計上されていない" + what +
                               "は熱源の選び方では計上されません。";
                else if (h.OwnUnits) {
                    std::string cause;
                    if (modes[1])
                        cause = std::string("冷房の多い日の同じ室の暖房") +
                                (s.AllRoundTheClock ? " (夜間の暖房など)" : " (朝の予熱など)");
                    if (modes[0]) cause += std::string(cause.empty() ? "" : "と") + "暖房の多い日の同じ室の冷房";
                    if (s.Traded[0] >= 0.5 || s.Traded[1] >= 0.5)
                        sentence = who + "で計上されていない負荷は" + cause + "で、室を別の系統に分けると" +
                                   TradedWords(s.Traded, modes) + "、差し引きではほとんど変わりません。";
                    else
                        sentence = who + "で計上されていない負荷は" + cause + "で、室を別の系統に分けてもほとんど計上されません。";
                } else
                    sentence = who + "で計上されていない" + what + "は、熱源の選び方や系統の分け方では計上されません。";
                break;
            }
            }
            steps += "\r\n" + sentence;
        }
    if (lines.empty()) return {};
    std::string text =
        "熱源機器は1日ごとに冷房と暖房の負荷の大きい方で運転するため、次の負荷はエネルギーに計上されていません。" +
        lines + "\r\n" + steps;
    // The other method, with its own limits: never a cure.
    if (stuck)
        text += "\r\n\r\n全負荷相当運転時間法には日ごとの運転モードはありませんが、熱源機器が月ごとの全負荷相当運転時間の"
                "あいだ定格能力で運転するとして計算し、建物の年間の負荷によらないため、別の限界があります (エネルギーコストの"
                "画面と帳票に記載されます)。その時間は建物用途ごとの値で、地区や気候によらず同じです (「全負荷相当運転時間...」"
                "で設定します)。";
    return text;
}
