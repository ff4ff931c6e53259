// The day's mode run again on part of a holder's rooms, and the step D23
// offers from it. Each case is a few calculation days of two or three rooms
// whose shares are chosen so that the figures can be worked by hand in the
// comments: a holder's mode each day is that of its larger day sum (cooling
// on a tie), the other mode's load is left uncharged. A step is offered
// only where, taken as worded, it charges by that rule more than 5 % of the
// holder's year, net of what it leaves of the other mode; one sentence a
// holder, never the other method as the cure.
#include "cost/running/DayModeSteps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A day of a holder: each room's {cooling, heating} share in kWh (stored
// as Wh), over `weight` days and storeys.
HolderDay Day(const std::vector<std::array<double, 2>>& rooms, double weight = 10, std::array<bool, 2> everyDay = {},
              std::array<double, 2> staged = {1, 1})
{
    HolderDay d;
    for (std::size_t n = 0; n < rooms.size(); ++n)
        d.Rooms.push_back({1, int(n), {rooms[n][0] * 1000, rooms[n][1] * 1000}});
    d.Weight = weight;
    d.CanServe = {true, true};
    d.EveryDay = everyDay;
    d.Staged = staged;
    return d;
}

HolderYearDays Year(const std::vector<HolderDay>& days)
{
    HolderYearDays y;
    for (const HolderDay& d : days) y.Add(d);
    return y;
}

// Day A: the first room cools more (30 / 10), the second heats more
// (5 / 20); together they cool (35 / 30). Day B: both heat more (8 / 12,
// 2 / 30), together 10 / 42.
const std::vector<HolderDay> kTwoRooms = {Day({{30, 10}, {5, 20}}), Day({{8, 12}, {2, 30}})};

TEST(DayModeSteps, TheDaysModeRunOnPartOfTheRoomsLeavesWhatTheRuleLeaves)
{
    const struct {
        const char* what;
        std::vector<HolderDay> days;
        std::vector<int> group;
        int which;
        std::array<double, 2> left;  // kWh: cooling, heating
    } cases[] = {
        // Together: day A cools, leaving 30 × 10 of heating; day B heats, leaving 10 × 10 of cooling.
        {"both rooms together", kTwoRooms, {0, 0}, 0, {100, 300}},
        // Alone, the first room cools on A (leaves 10 × 10) and heats on B (leaves 8 × 10).
        {"the first room alone", kTwoRooms, {0, 1}, 0, {80, 100}},
        // The second heats on both days: 5 × 10 and 2 × 10 of cooling left.
        {"the second room alone", kTwoRooms, {0, 1}, 1, {70, 0}},
        // Units that heat every day leave no heating: only day B's cooling.
        {"heating served every day", {Day({{30, 10}, {5, 20}}, 10, {false, true}), Day({{8, 12}, {2, 30}}, 10, {false, true})},
         {0, 0}, 0, {100, 0}},
        // Half of the heating is the humidifiers' steam made apart: 30 × 0.5 × 10.
        {"the units stage half the heating", {Day({{30, 10}, {5, 20}}, 10, {}, {1, 0.5})}, {0, 0}, 0, {0, 150}},
        // A tie cools: 20 / 20 leaves the heating, 20 × 4.
        {"a tie is a cooling day", {Day({{20, 20}}, 4)}, {0}, 0, {0, 80}},
        // A room met only on the second day counts from then: day 2 alone heats (1 / 9), leaving 1 × 10.
        {"a room met later", {Day({{3, 1}}), Day({{3, 1}, {1, 9}})}, {0, 1}, 1, {10, 0}},
    };
    for (const auto& c : cases) {
        const std::array<double, 2> left = LeftByDayMode(Year(c.days), c.group, c.which);
        EXPECT_NEAR(left[0], c.left[0], 1e-9) << c.what;
        EXPECT_NEAR(left[1], c.left[1], 1e-9) << c.what;
    }
}

// A plan of one floor row 2F (row 1) with `rooms` named rooms on system
// (1, 0) of the main: its own units (multi-split "001100") or the plant's.
RunningCostModel Plan(const std::vector<std::pair<std::string, std::array<int16_t, 2>>>& rooms)
{
    RunningCostModel m;
    m.PlanExists = {true, false, false};
    m.Floor.resize(2);
    m.Plans.resize(2);
    m.Floor[1].FloorID = 2;
    m.Floor[1].FloorFrom = m.Floor[1].FloorTo = 2;
    m.Floor[1].Label = "2F";
    CalcKeitou k;
    k.KeitouID = 1;
    k.NetugenSystemNo = 1;
    k.Name = "事務室";
    m.Plans[1].Keitou[0].push_back(k);
    KeitouData lookup;
    lookup.KeitouID = 1;
    lookup.NetugenSystemNo = 1;
    m.Floor[1].KeitouList[0].push_back(lookup);
    for (std::size_t n = 0; n < rooms.size(); ++n) {
        ShituData r;
        r.ShituNo = int16_t(n + 1);
        r.ShituName = rooms[n].first;
        r.UntenJikan = rooms[n].second;
        m.Plans[1].Shitu.push_back(r);
        m.Plans[1].ShituKeitou[0].push_back(ShituKeitouData{2, 1, 0, 0, 0});
    }
    for (NetugenSource& s : m.NetugenSystem[0][0].Source) s.NetugenSystemID.SetInt(1);
    RccbBuzai units;
    units.NetugenKikiFLG = true;
    units.ShozokuKubun = 3;
    units.FloorIndex = 1;
    units.ShozokuIndex = 0;
    units.BunruiCode = "001100";
    m.Rccb[0].push_back(units);
    return m;
}

// The year of a holder as the run keeps it: the totals given, what the
// days leave of them as left.
PlanDayLoad::ModeLoads Loads(const HolderYearDays& days, std::array<double, 2> totalKwh)
{
    PlanDayLoad::ModeLoads y;
    const std::array<double, 2> left = LeftByDayMode(days, std::vector<int>(days.Rooms.size(), 0), 0);
    for (std::size_t m = 0; m < 2; ++m) {
        y.Total[m] = totalKwh[m] * 1000;
        y.Uncharged[m] = left[m] * 1000;
        y.Days[m] = left[m] > 0 ? 20 : 0;
    }
    return y;
}

const std::vector<std::pair<std::string, std::array<int16_t, 2>>> kOffice = {{"事務室東", {8, 18}},
                                                                            {"事務室西", {8, 18}}};

TEST(DayModeSteps, AStepIsOfferedOnlyWhereTheRunsOwnRuleChargesWhatItSays)
{
    using Kind = DayModeStep::Kind;
    const std::pair<int, int> own{1, 0}, plant{-1, 1};
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::array<int16_t, 2>>> rooms;
        std::pair<int, int> where;
        std::vector<HolderDay> days;
        std::array<double, 2> total;  // kWh of the year
        bool combined;
        Kind kind;
        std::vector<std::string> named;
        std::array<double, 2> charged;
    } cases[] = {
        // kTwoRooms leave 100 / 300 together; the heating room alone
        // leaves 70 of cooling, the other 80 / 100: the split charges
        // 200 of heating and leaves 50 of cooling more (net 150 > 5 % of 400).
        {"a split of own units", kOffice, own, kTwoRooms, {1000, 400}, false, Kind::Split, {"室 2 事務室西"}, {-50, 200}},
        // One room: nothing to split, the rooms cool and heat on the same days.
        {"a holder of one room", {{"事務室東", {8, 18}}}, own, {Day({{30, 10}}), Day({{8, 12}})}, {1000, 400}, false,
         Kind::None, {}, {}},
        // Together they cool (1,100 / 200), leaving 200 × 10 of heating; the
        // first room alone heats, leaving its 100 × 10 of cooling: the split
        // charges 2,000 of heating (above 5 % of the 30,000 of the year) and
        // leaves 1,000 of cooling, net 1,000: offered, both figures said.
        {"a split that trades one mode for the other", kOffice, own, {Day({{100, 200}, {1000, 0}})}, {20000, 30000},
         false, Kind::Split, {"室 1 事務室東"}, {-1000, 2000}},
        // 3,000 of heating left (1,000 and 2,000 on two days), of which a
        // split charges the first day's 1,000 (leaving 100 of cooling), not
        // above 5 % of the 30,000 of the year: no step.
        {"a split that charges a small share", kOffice, own,
         {Day({{10, 100}, {1000, 0}}), Day({{500, 100}, {500, 100}})}, {20000, 30000}, false, Kind::None, {}, {}},
        // A plant whose cooling and heating source is one machine: separate
        // machines run every day and charge all it leaves (100 / 300).
        {"a plant of one source", kOffice, plant, kTwoRooms, {1000, 400}, false, Kind::Sources, {}, {100, 300}},
        // Main and sub together run one mode whatever the sources.
        {"a combined plant", kOffice, plant, kTwoRooms, {1000, 400}, true, Kind::None, {}, {}},
        // A round-the-clock server room (500 and 400 of cooling) makes the
        // office (50 / 300, 40 / 320) cool, leaving (300 + 320) × 10 of
        // heating; the server room on units of its own, the office heats and
        // leaves its (50 + 40) × 10 of cooling.
        {"round-the-clock rooms", {{"サーバー室", {0, 24}}, {"事務室", {8, 18}}}, plant,
         {Day({{500, 0}, {50, 300}}), Day({{400, 0}, {40, 320}})}, {10000, 7000}, false, Kind::RoundTheClock,
         {"2F 室 1 サーバー室"}, {-900, 6200}},
    };
    for (const auto& c : cases) {
        RunningCostModel m = Plan(c.rooms);
        if (c.combined) m.NetugenSystem[0][0].SubRiyouKeitai.SetInt(1);
        const HolderYearDays days = Year(c.days);
        const std::vector<UnchargedHolder> holders =
            UnchargedHolders(m, 1, {{c.where, Loads(days, c.total)}}, {{c.where, days}});
        ASSERT_FALSE(holders.empty()) << c.what;
        for (const UnchargedHolder& h : holders) {
            EXPECT_EQ(h.Step.What, c.kind) << c.what;
            EXPECT_EQ(h.Step.Rooms, c.named) << c.what;
            EXPECT_EQ(h.Step.Combined, c.combined) << c.what;
            if (c.kind == Kind::None) continue;
            EXPECT_NEAR(h.Step.Charged[0], c.charged[0], 1e-6) << c.what;
            EXPECT_NEAR(h.Step.Charged[1], c.charged[1], 1e-6) << c.what;
            // A plant's round-the-clock rooms: separate machines charge all it left as well.
            EXPECT_EQ(h.Step.AlsoSources, c.kind == Kind::RoundTheClock) << c.what;
            if (h.Step.AlsoSources) {
                EXPECT_NEAR(h.Step.SourcesCharged[1], 6200, 1e-6) << c.what;
            }
        }
    }
}

// The box: the lines, then one sentence a holder (also where both its
// modes are left), each with its step and figures; where no step charges a
// holder's load, the other method is named once with its own limits, never
// as what to choose.
TEST(DayModeSteps, TheNoticeSaysEachHolderOnceWithItsStep)
{
    RunningCostModel m = Plan(kOffice);
    // A second system on the row, of one room, whose rooms cool and heat on the same days.
    CalcKeitou k = m.Plans[1].Keitou[0][0];
    k.KeitouID = 2;
    k.Name = "会議室";
    m.Plans[1].Keitou[0].push_back(k);
    KeitouData lookup = m.Floor[1].KeitouList[0][0];
    lookup.KeitouID = 2;
    m.Floor[1].KeitouList[0].push_back(lookup);
    RccbBuzai units = m.Rccb[0][0];
    units.ShozokuIndex = 1;
    m.Rccb[0].push_back(units);
    const HolderYearDays split = Year(kTwoRooms), stuck = Year({Day({{30, 10}}), Day({{8, 12}})});
    std::array<std::vector<UnchargedHolder>, kPlanCount> plans;
    plans[0] = UnchargedHolders(m, 1, {{{1, 0}, Loads(split, {1000, 400})}, {{1, 1}, Loads(stuck, {1000, 400})}},
                                {{{1, 0}, split}, {{1, 1}, stuck}});
    const auto name = [](const std::string& code) { return code == "001100" ? "マルチエアコン室外機" : ""; };
    const std::string notice = DayModeNotice(plans, name);
    EXPECT_EQ(notice,
              "熱源機器は1日ごとに冷房と暖房の負荷の大きい方で運転するため、次の負荷はエネルギーに計上されていません。"
              "\r\nプラン1 2F 系統1 事務室 冷房負荷 100 kWh (年間の冷房負荷の 10.0 %、20 日)"
              "\r\nプラン1 2F 系統1 事務室 暖房負荷 300 kWh (年間の暖房負荷の 75.0 %、20 日)"
              "\r\nプラン1 2F 系統2 会議室 冷房負荷 80 kWh (年間の冷房負荷の 8.0 %、20 日)"
              "\r\nプラン1 2F 系統2 会議室 暖房負荷 100 kWh (年間の暖房負荷の 25.0 %、20 日)"
              "\r\n"
              "\r\nプラン1 2F 系統1 事務室のマルチエアコン室外機は 室 2 事務室西 を「各階平面図」の「系統の編集」で作った"
              "新しい系統に「室設定内容確認」で移すと、暖房負荷 200 kWh が計上されます (冷房負荷 50 kWh は計上されなく"
              "なります)。"
              "\r\nプラン1 2F 系統2 会議室のマルチエアコン室外機で計上されていない負荷は冷房の多い日の同じ室の暖房 (朝の予熱"
              "など)と暖房の多い日の同じ室の冷房で、室を別の系統に分けてもほとんど計上されません。"
              "\r\n\r\n全負荷相当運転時間法には日ごとの運転モードはありませんが、熱源機器が月ごとの全負荷相当運転時間のあいだ"
              "定格能力で運転するとして計算し、建物の年間の負荷によらないため、別の限界があります (エネルギーコストの画面と帳票に"
              "記載されます)。その時間は建物用途ごとの値で、地区や気候によらず同じです (「全負荷相当運転時間...」で設定します)。");
    EXPECT_EQ(notice.find("選んでください"), std::string::npos);
    // Every holder with a step: the other method is not named.
    plans[0].pop_back();
    plans[0].pop_back();
    EXPECT_EQ(DayModeNotice(plans, name).find("全負荷相当運転時間法"), std::string::npos);
    EXPECT_EQ(DayModeNotice({}, name), "");
}

}  // namespace

namespace {

// What the notice says fits the holder: a line under a thousandth of the
// plan's year of its mode is no line (nor a sentence); a move that charges
// a share of one mode and leaves about as much of the other is said with
// both figures where it is no step; a holder whose rooms all run round the
// clock is not told of a morning warm-up.
TEST(DayModeSteps, WhatTheNoticeSaysFitsTheHolder)
{
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::array<int16_t, 2>>> rooms;
        std::vector<HolderDay> days;
        std::array<double, 2> total;  // kWh of the holder's year
        std::string said;             // in the notice, or "" for no line at all
    } cases[] = {
        // 20 of heating left, 10 % of its 200 but under a thousandth of the
        // plan's 100,200 (the other holder's 100,000 with it).
        {"a line under a thousandth of the plan", kOffice, {Day({{30, 1}, {50, 1}})}, {1000, 200}, ""},
        // Together they cool (1,100 / 105), leaving 1,050 of heating; the
        // first room alone heats, leaving 1,000 of cooling: net 50, under
        // 5 % of the 1,050 left.
        {"a trade not worth a step", kOffice, {Day({{100, 105}, {1000, 0}})}, {20000, 2000},
         "室を別の系統に分けると暖房負荷 1,050 kWh が計上されますが、冷房負荷 1,000 kWh が計上されなくなり、差し引きでは"
         "ほとんど変わりません。"},
        // Rooms round the clock that cool and heat alike: heating on cooling days at night.
        {"round-the-clock rooms", {{"客室東", {0, 24}}, {"客室西", {0, 24}}}, {Day({{30, 10}, {30, 10}})},
         {1000, 400}, "冷房の多い日の同じ室の暖房 (夜間の暖房など)で、室を別の系統に分けてもほとんど計上されません。"},
    };
    for (const auto& c : cases) {
        RunningCostModel m = Plan(c.rooms);
        // A second system on the row, of large loads of its own.
        CalcKeitou k = m.Plans[1].Keitou[0][0];
        k.KeitouID = 2;
        m.Plans[1].Keitou[0].push_back(k);
        KeitouData lookup = m.Floor[1].KeitouList[0][0];
        lookup.KeitouID = 2;
        m.Floor[1].KeitouList[0].push_back(lookup);
        const HolderYearDays days = Year(c.days), other = Year({Day({{100, 0}})});
        PlanDayLoad::ModeLoads big;
        big.Total = {100000 * 1000.0, 100000 * 1000.0};
        std::array<std::vector<UnchargedHolder>, kPlanCount> plans;
        plans[0] = UnchargedHolders(m, 1, {{{1, 0}, Loads(days, c.total)}, {{1, 1}, big}}, {{{1, 0}, days}, {{1, 1}, other}});
        const std::string notice = DayModeNotice(plans, [](const std::string&) { return std::string(); });
        if (c.said.empty()) {
            EXPECT_EQ(notice, "") << c.what;
            continue;
        }
        EXPECT_NE(notice.find(c.said), std::string::npos) << c.what << "\n" << notice;
        if (c.rooms[0].second[1] == 24) {
            EXPECT_EQ(notice.find("朝の予熱"), std::string::npos) << c.what;
        }
    }
}

}  // namespace
