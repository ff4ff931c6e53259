// The running-cost model's own operations on hand-built data: the calendar,
// the operating patterns, the accumulator and the full-load-hours method.
#include "cost/running/RunningCostModel.h"
#include "cost/running/ZenfukaEnergy.h"

#include "base/VrkError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Each day becomes one number, the zero-based month × 100 plus the day, so 208 is 8 March and 16
// is 16 January. The calendar's order is kept, and comparing whole vectors therefore checks the
// order and the count of the days as well as the dates.
std::vector<int> DaysOf(const std::vector<KeisanBi>& days)
{
    std::vector<int> d;
    for (const KeisanBi& b : days) d.push_back(b.Tuki * 100 + b.Hi);
    return d;
}

// Method 2 takes one day near the middle of each month: the 16th of a 31-day month, the 15th of a
// 30-day month, 14 February. Method 1 gives a month of season 1 or 3 two days instead: the 8th and
// 23rd for 31 days, the 8th and 22nd for 30. The Tokyo-like year thus has 12 days by method 2 and
// 17 by method 1.
TEST(RunningCostCalendar, CalculationDaysByMethodAndSeason)
{
    const std::array<bool, 12> all{true, true, true, true, true, true, true, true, true, true, true, true};
    // Tokyo-like seasons: five months of spring or autumn.
    const std::array<int, 12> seasons{4, 4, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4};
    struct Case {
        int method;
        std::array<int, 12> seasons;
        std::vector<int> days;  // month index × 100 + day
    } cases[] = {
        {2, seasons, {16, 114, 216, 315, 416, 515, 616, 716, 815, 916, 1015, 1116}},
        {1, seasons, {16, 114, 208, 223, 308, 322, 408, 423, 515, 616, 716, 808, 822, 908, 923, 1015, 1116}},
        // A 28-day month of season 1 gives 7 and 21; a region without rows keeps season 0.
        {1, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {8, 23, 107, 121, 216, 315, 416, 515, 616, 716, 815, 916, 1015, 1116}},
    };
    for (const Case& c : cases) EXPECT_EQ(DaysOf(MakeKeisanBi(c.method, c.seasons, all)), c.days) << c.method;

    // An unconditioned month keeps its day, flagged.
    std::array<bool, 12> noAugust = all;
    // Index 7 is August. By method 2 the calendar has one day per month, so position 7 in the
    // result is August too. The day must stay in the list, because the day counts and patterns are
    // held by position in this calendar and dropping it would shift every later month.
    noAugust[7] = false;
    const auto days = MakeKeisanBi(2, seasons, noAugust);
    ASSERT_EQ(days.size(), 12u);
    EXPECT_FALSE(days[7].KuucyouFLG);
    EXPECT_EQ(days[7].Hi, 16);
    EXPECT_TRUE(days[6].KuucyouFLG);
    EXPECT_EQ(days[6].KisetuID, 2);
}

// Months are counted from 1 here, unlike the zero-based Tuki of a calculation day. 16 March is 31
// + 28 + 16 = 75 and 16 December is 334 + 16 = 350; February has 28 days, with no leap year. Month
// 13 answers 31 instead of raising an error.
TEST(RunningCostCalendar, DaysOfTheYearAndMonths)
{
    EXPECT_EQ(GetTuusanbi(1, 16), 16);
    EXPECT_EQ(GetTuusanbi(3, 16), 75);
    EXPECT_EQ(GetTuusanbi(4, 15), 105);
    EXPECT_EQ(GetTuusanbi(12, 16), 350);
    EXPECT_EQ(GetTukiNissuu(2), 28);
    EXPECT_EQ(GetTukiNissuu(11), 30);
    EXPECT_EQ(GetTukiNissuu(13), 31);
    int total = 0;
    for (int m = 1; m <= 12; ++m) total += GetTukiNissuu(m);
    EXPECT_EQ(total, 365);
}

// KuucyouNissuu runs by calculation day, not by month. In the two-day calendar positions 2 and 3
// are both March, whose 21 days split into 10 and 11; in the one-day calendar position 2 is the
// whole of March, 21. The method number passed and the calendar must belong together.
TEST(RunningCostCalendar, HolidayWeightsHalveOnTwoDayMonths)
{
    const std::array<int, 12> seasons{4, 4, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4};
    std::array<bool, 12> all{};
    all.fill(true);
    const std::array<double, 12> month{19, 18, 21, 21, 18, 22, 21, 21, 20, 21, 19, 20};
    const auto two = MakeKeisanBi(1, seasons, all);
    const CalcKyuujitu k = MakeCalcKyuujitu(month, 241, 1, two);
    EXPECT_EQ(k.KuucyouNissuu[0], 19);  // January, one day
    EXPECT_EQ(k.KuucyouNissuu[2], 10);  // March, 8th
    EXPECT_EQ(k.KuucyouNissuu[3], 11);  // March, 23rd takes the odd day
    EXPECT_EQ(k.NenkanKuucyouNissuu, 241);
    const CalcKyuujitu one = MakeCalcKyuujitu(month, 241, 2, MakeKeisanBi(2, seasons, all));
    EXPECT_EQ(one.KuucyouNissuu[2], 21);
}

// Whatever a pattern's count of a month, the month's calculation days stand
// for exactly that count once the runs have rounded them to whole days, and
// a pattern that never closes runs the year's 8,760 hours. The counts are the
// sample master's (year-round and closed at weekends and holidays).
TEST(RunningCostCalendar, TwoDayMonthsKeepTheMonthsDaysOfEveryPattern)
{
    const std::array<int, 12> seasons{4, 4, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4};
    std::array<bool, 12> all{};
    all.fill(true);
    const auto calendar = MakeKeisanBi(1, seasons, all);
    struct Case {
        const char* name;
        std::array<double, 12> months;
        int year;
    } cases[] = {
        {"year-round", {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}, 365},
        {"weekdays", {19, 18, 21, 21, 18, 22, 21, 21, 20, 21, 19, 20}, 241},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The split must already be in whole days. Halving a 31-day month into 15.5 and 15.5 would
        // become 16 and 16 under the half-to-even rounding of the merge, 32 days in all, and a
        // 21-day month would become 10 and 10, one short.
        const CalcKyuujitu k = MakeCalcKyuujitu(c.months, c.year, 1, calendar);
        UntenPattern room, run;
        room.UntenFLG.fill(true);
        room.UntenNissuu = k.KuucyouNissuu;
        MergeUntenPattern(room, run);  // the rounding every holder's pattern goes through
        std::array<double, 12> perMonth{};
        // Tuki is zero-based, so it indexes the month's sum directly; both days of a two-day month
        // land in the same sum.
        for (std::size_t l = 0; l < calendar.size(); ++l) perMonth[std::size_t(calendar[l].Tuki)] += run.UntenNissuu[l];
        double year = 0;
        for (std::size_t m = 0; m < 12; ++m) {
            EXPECT_EQ(perMonth[m], c.months[m]) << "month " << m + 1;
            EXPECT_LE(perMonth[m] * 24, GetTukiNissuu(int(m) + 1) * 24) << "month " << m + 1;
            year += perMonth[m];
        }
        EXPECT_EQ(year, c.year);
        if (c.year == 365) {
            EXPECT_EQ(year * 24, 8760);
        }
    }
}

// The category code decides the pair: 000700 gives {2, 3} whether the second argument is 3 or 1.
// The 010100 case gives the same position twice.
TEST(RunningCostModel, CapacityPositionsByCategory)
{
    struct Case {
        const char* code;
        int kubun;
        std::array<int, 2> expected;
    } cases[] = {{"000700", 3, {2, 3}}, {"001000", 3, {1, 2}}, {"000100", 3, {0, 1}}, {"010100", 1, {0, 0}},
                 {"000700", 1, {2, 3}}};
    for (const Case& c : cases) EXPECT_EQ(NouryokuKikakuNo(c.code, c.kubun), c.expected) << c.code;
}

// One floor row (FloorID 1) with rooms on AC system 1 and outdoor-air
// system 2 of plan 1, both on the main heat source, piping group 0.
RunningCostModel OneFloor(const std::vector<std::array<int, 3>>& rooms)  // from, to, holiday pattern
{
    // Floor and Plans are filled at index 1 and their entry 0 stays default, so the tests read
    // index 1 as well.
    RunningCostModel m;
    m.PlanExists = {true, false, false};
    m.Floor.resize(2);
    m.Floor[1].FloorID = 1;
    m.Floor[1].Label = "1F";
    m.Plans.resize(2);
    // Each system is entered twice under the same ID, in the floor's list and in the calculation's
    // list. ID 1 gets KikiKubun 1 and ID 2 gets 3, and both name heat source 1, which leaves the
    // second heat source without any system.
    for (int id : {1, 2}) {
        KeitouData k;
        k.KeitouID = int16_t(id);
        k.NetugenSystemNo = 1;
        m.Floor[1].KeitouList[0].push_back(k);
        CalcKeitou c;
        c.KeitouID = id;
        c.NetugenSystemNo = 1;
        c.KikiKubun = id == 1 ? 1 : 3;
        m.Plans[1].Keitou[0].push_back(c);
    }
    for (const auto& r : rooms) {
        ShituData s;
        // Taken before the push, so rooms are numbered from 1.
        s.ShituNo = int16_t(m.Plans[1].Shitu.size() + 1);
        s.UntenJikan = {int16_t(r[0]), int16_t(r[1])};
        s.KyuujituID = int16_t(r[2]);
        s.ShituYoutoID = 1;
        m.Plans[1].Shitu.push_back(s);
        // Pushed once per room, so ShituKeitou[0] stays parallel to Shitu: a test changes the
        // second room's systems through ShituKeitou[0][1].
        ShituKeitouData ref;
        ref.KuucyoukiKeitouFloorID = 1;
        ref.KuucyoukiKeitouID = 1;
        ref.GaicyoukiKeitouFloorID = 1;
        ref.GaicyoukiKeitouID = 2;
        m.Plans[1].ShituKeitou[0].push_back(ref);
    }
    m.Haikan[0][0].resize(1);
    // The holiday table has this one pattern, so a room may name pattern 1, while 4 lies beyond
    // the table. The counts 10.5 and 11.5 are chosen because half-to-even rounding moves them in
    // opposite directions, to 10 and 12.
    CalcKyuujitu k;
    k.KuucyouNissuu[0] = 10.5;
    k.KuucyouNissuu[1] = 11.5;
    k.KuucyouNissuu[2] = 20;
    m.Kyuujitu = {k};
    return m;
}

// Hours come out in clock order, not in running order: a room running from 22 to 6 reads 0 to 5,
// then 22 and 23.
std::vector<int> Hours(const UntenPattern& p)
{
    std::vector<int> h;
    for (int i = 0; i < 24; ++i)
        if (p.UntenFLG[std::size_t(i)]) h.push_back(i);
    return h;
}

// The closing hour is not run: 8 to 18 marks hours 8 to 17. A start later than the end runs past
// midnight, and equal hours, 0 to 0, mean the whole day rather than none.
TEST(RunningCostPattern, RoomHoursAndDaysReachSystemsPipingAndHeatSource)
{
    struct Case {
        int from, to;
        std::vector<int> hours;
    } cases[] = {{8, 18, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
                 {22, 6, {0, 1, 2, 3, 4, 5, 22, 23}},
                 {0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}}};
    for (const Case& c : cases) {
        // A new model for each case, so that hours marked by the case before cannot stay in the
        // patterns.
        RunningCostModel m = OneFloor({{c.from, c.to, 1}});
        SetUntenPattern(m, 1);
        // Both the AC system and the outdoor-air system are marked.
        for (const CalcKeitou& k : m.Plans[1].Keitou[0]) EXPECT_EQ(Hours(k.Pattern), c.hours) << c.from;
        EXPECT_EQ(Hours(m.Haikan[0][0][0].Pattern), c.hours);
        EXPECT_EQ(Hours(m.Netugen[0][0].Pattern), c.hours);
        // 10.5 days give 10 and 11.5 give 12 (halves to even).
        const UntenPattern& p = m.Plans[1].Keitou[0][0].Pattern;
        EXPECT_EQ(p.UntenNissuu[0], 10);
        EXPECT_EQ(p.UntenNissuu[1], 12);
        EXPECT_EQ(m.Netugen[0][0].Pattern.UntenNissuu[2], 20);
        // Neither system names the second heat source, so no hour may reach it.
        EXPECT_TRUE(Hours(m.Netugen[0][1].Pattern).empty());
    }
}

TEST(RunningCostPattern, RoomsWithoutSystemOrPatternAndBadPatterns)
{
    // The first room has no holiday pattern: its hours 8 and 9 are marked but it brings 0 days.
    // The second has pattern 1 but no system to reach, so had its hours 12 and 13 or its 10.5 days
    // leaked into system 1, the two checks below would show it.
    RunningCostModel m = OneFloor({{8, 10, 0}, {12, 14, 1}});
    m.Plans[1].ShituKeitou[0][1].KuucyoukiKeitouID = 9;  // a system the plan lacks
    m.Plans[1].ShituKeitou[0][1].GaicyoukiKeitouID = 0;
    SetUntenPattern(m, 1);
    EXPECT_EQ(Hours(m.Plans[1].Keitou[0][0].Pattern), (std::vector<int>{8, 9}));
    EXPECT_EQ(m.Plans[1].Keitou[0][0].Pattern.UntenNissuu[0], 0);

    // A holiday pattern beyond the master's table is a data error naming the room.
    RunningCostModel bad = OneFloor({{8, 18, 4}});
    try {
        SetUntenPattern(bad, 1);
        FAIL() << "no error";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("休日パターン 4"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("1F"), std::string::npos) << e.what();
    }
}

// The first pattern is merged into the second. Hours are united; days are not added but the larger
// count is kept, position by position: 2.5 rounds to 2 and loses to 3, while 7.6 rounds to 8 and
// wins over 1.
TEST(RunningCostPattern, MergeKeepsTheLargerRoundedDaysAndEveryHour)
{
    UntenPattern a, b;
    a.UntenFLG[3] = true;
    a.UntenNissuu[0] = 2.5;  // 2
    a.UntenNissuu[1] = 7.6;  // 8
    b.UntenFLG[5] = true;
    b.UntenNissuu[0] = 3;
    b.UntenNissuu[1] = 1;
    MergeUntenPattern(a, b);
    EXPECT_EQ(Hours(b), (std::vector<int>{3, 5}));
    EXPECT_EQ(b.UntenNissuu[0], 3);
    EXPECT_EQ(b.UntenNissuu[1], 8);
}

// The arguments are energy kind, plan, system, month, index and amount. Plan and system count from
// 1 but the month from 0, so (2, 2, 5) lands in t[1][1][5] and the error text calls it month 6.
// The index picks the element of Denki or Mizu.
TEST(RunningCostAccumulator, AddsAndKeepsMaxima)
{
    TukiEnergyTable t{};
    AddEnergy(1, 2, 2, 5, 1, 10.5, t);
    AddEnergy(1, 2, 2, 5, 1, 1.0, t);
    AddEnergy(2, 2, 2, 5, 9, 3.0, t);  // index ignored for gas
    AddEnergy(4, 2, 2, 5, 1, 4.0, t);
    AddEnergy(5, 2, 2, 5, 0, 99.0, t);  // no such kind: nothing
    // A reference into the table, so the gas check after the refused charge reads the entry as it
    // then stands.
    const TukiEnergy& e = t[1][1][5];
    EXPECT_EQ(e.Denki[1], 11.5);
    EXPECT_EQ(e.Gas, 3.0);
    EXPECT_EQ(e.Mizu[1], 4.0);
    EXPECT_EQ(e.Denki[0] + e.Denki[2] + e.Abura + e.Mizu[0], 0);
    // A negative amount (a curve turned negative) is never charged: the run
    // stops naming plan, system, month and energy, the table as it was.
    try {
        AddEnergy(2, 2, 2, 5, 0, -367.5, t);
        ADD_FAILURE() << "a negative charge added";
    } catch (const VrkError& x) {
        const std::string what = x.what();
        // Found at position 0, which means the text starts with this sentence.
        EXPECT_EQ(what.rfind("エネルギー消費量が負になりました。", 0), 0u) << what;
        EXPECT_NE(what.find("プラン2 ｻﾌﾞ 6 月 ガス -367.5"), std::string::npos) << what;
    }
    EXPECT_EQ(e.Gas, 3.0);

    // The values come as 120, 300, 200, so that keeping the last one (200) or adding them up (620)
    // would fail. The pair 2, -1 reaches the secondary side's hours, and 1, 0 reaches
    // UntenJikan[1][0].
    SetMaxUntenJikan(1, 1, 0, 2, -1, 120, t);
    SetMaxUntenJikan(1, 1, 0, 2, -1, 300, t);
    SetMaxUntenJikan(1, 1, 0, 2, -1, 200, t);
    SetMaxUntenJikan(1, 1, 0, 1, 0, 40, t);
    EXPECT_EQ(t[0][0][0].NijigawaUntenJikan, 300);
    EXPECT_EQ(t[0][0][0].UntenJikan[1][0], 40);

    // Outside the table: an error, never another entry.
    EXPECT_THROW(AddEnergy(1, 1, 3, 0, 0, 1.0, t), VrkError);
    // Plan 4 is past the three plans, and month 12 below is past December, which is index 11.
    EXPECT_THROW(AddEnergy(1, 4, 1, 0, 0, 1.0, t), VrkError);
    EXPECT_THROW(SetMaxUntenJikan(1, 1, 12, 2, -1, 1.0, t), VrkError);
}

// ---- the full-load-equivalent-hours method ----

RccbKikakuData Model(int units, double e11, double e12, double e13, double gas = 0, double kikaku1 = 0)
{
    // The first two inputs are electricity for cooling and for heating, and e13 is the transport
    // input. One gas figure serves both modes. The last value is the first size column, which the
    // tower test uses as the tower's capacity in kW.
    RccbKikakuData k;
    k.Suuryou = units;
    k.EnergySyouhiryou[0][0] = e11;
    k.EnergySyouhiryou[0][1] = e12;
    k.EnergySyouhiryou13 = e13;
    k.EnergySyouhiryou[1][0] = gas;
    k.EnergySyouhiryou[1][1] = gas;
    k.Kikaku[0] = kikaku1;
    return k;
}

RccbBuzai Entry(const std::string& code, int kubun, bool source, bool ac, std::vector<RccbKikakuData> models,
                int kaisuu = 1, double hours = 10, double days = 20)
{
    // Entries belong to the main heat source unless a test changes it.
    RccbBuzai e;
    e.NetugenSystemNo = 1;
    e.BunruiCode = code;
    e.ReiDanKubunID = kubun;
    e.NetugenKikiFLG = source;
    e.KuucyouKikiFLG = ac;
    e.KikakuList = std::move(models);
    e.Kaisuu = kaisuu;
    e.UntenJikansuu = hours;
    // The days stand at position 0 while Zenfuka puts the full-load hours and reads the result at
    // month index 3; they match the 0 and the 3 it passes on. With the defaults the secondary side
    // runs 10 × 20 = 200 hours.
    e.Pattern.UntenNissuu[0] = days;
    return e;
}

struct Month {
    double cooling, heating;
};

// The default coefficients are, in order, 107 and 108 (the tower's temperature difference, 5 K or
// 6.5 K), 402 (1.5 % of the circulating water) and 403 (30 % of that amount). The entry returned
// is the first plan's main system, so a sub system's energy would not appear in it.
TukiEnergy Zenfuka(std::vector<RccbBuzai> list, Month h, const ZenfukaKeisuu& c = {5, 6.5, 1.5, 30})
{
    RunningCostModel m;
    m.PlanExists = {true, false, false};
    m.Rccb[0] = std::move(list);
    m.ZenfukaUntenJikan[3][0] = h.cooling;
    m.ZenfukaUntenJikan[3][1] = h.heating;
    TukiEnergyTable t{};
    CalcZenfukaEnergy(m, 0, 3, c, t);
    return t[0][0][3];
}

// Heat sources and other equipment follow the month's full-load hours and are charged to Denki[0]:
// 2 × 40 × 100 + 2 × 38 × 50 = 11,800 in the first case. AC units, pumps and the other secondary
// families follow their own hours and days and go to Denki[2]: 10 × 0.05 × 5 × 200 = 500 for the
// five-storey row. A cooling-only pump still needs a month with cooling hours.
TEST(RunningCostZenfuka, HeatSourceAndSecondarySideCases)
{
    struct Case {
        const char* what;
        std::vector<RccbBuzai> list;
        Month hours;
        // In the order the cases list them. They are written as products of units, input, storeys
        // and hours, so that a failure can be traced to its factor.
        double denki0, denki2, gas;
    } cases[] = {
        {"heat source, both modes", {Entry("000100", 3, true, false, {Model(2, 40, 38, 0)})}, {100, 50},
         2 * 40 * 100 + 2 * 38 * 50, 0, 0},
        {"electricity input 0 takes the transport input",
         {Entry("000000", 3, true, false, {Model(1, 0, 0, 3.5, 25)}, 2)}, {100, 0}, 3.5 * 2 * 100, 0, 25 * 2 * 100},
        {"cooling-only entry in a heating month", {Entry("000100", 1, true, false, {Model(1, 40, 38, 0)})}, {0, 50},
         0, 0, 0},
        {"kind 0 counts in both modes", {Entry("000100", 0, true, false, {Model(1, 10, 20, 0)})}, {3, 4},
         10 * 3 + 20 * 4, 0, 0},
        {"gas input 0 is not replaced", {Entry("000000", 3, true, false, {Model(1, 4, 4, 9, 0)})}, {10, 0}, 40, 0,
         0},
        {"AC unit in a month without full-load hours", {Entry("020000", 3, false, true, {Model(1, 0, 0, 5.5)})},
         {0, 0}, 0, 5.5 * 10 * 20, 0},
        {"a 5-storey row counts 5 times", {Entry("020200", 3, false, true, {Model(10, 0, 0, 0.05)}, 5)}, {0, 0}, 0,
         10 * 0.05 * 5 * 10 * 20, 0},
        {"cooling-only pump in a heating month adds nothing", {Entry("010100", 1, false, false, {Model(1, 0, 0, 3.7)})},
         {0, 50}, 0, 0, 0},
        {"cooling-only pump in a cooling month", {Entry("010100", 1, false, false, {Model(1, 0, 0, 3.7)})},
         {10, 0}, 0, 3.7 * 10 * 20, 0},
        {"secondary family other than a pump", {Entry("030100", 3, false, false, {Model(1, 0, 0, 0.4)})}, {0, 0}, 0,
         0.4 * 10 * 20, 0},
        {"other equipment runs with the heat source", {Entry("060000", 3, false, false, {Model(1, 0, 0, 1.5)})},
         {10, 20}, 1.5 * 30, 0, 0},
    };
    for (const Case& c : cases) {
        const TukiEnergy e = Zenfuka(c.list, c.hours);
        EXPECT_DOUBLE_EQ(e.Denki[0], c.denki0) << c.what;
        EXPECT_DOUBLE_EQ(e.Denki[2], c.denki2) << c.what;
        EXPECT_DOUBLE_EQ(e.Gas, c.gas) << c.what;
        EXPECT_EQ(e.Denki[1], 0) << c.what;
    }
}

// The heat source's hours are the month's full-load hours, kept apart for cooling and heating. The
// secondary side's are hours per day × days, 10 × 21 = 210, and have no mode.
TEST(RunningCostZenfuka, HoursKeptPerMode)
{
    const TukiEnergy e = Zenfuka({Entry("000100", 3, true, false, {Model(1, 1, 1, 0)}),
                                  Entry("020000", 3, false, true, {Model(1, 0, 0, 1)}, 1, 10, 21)},
                                 {154, 12});
    EXPECT_EQ(e.UntenJikan[0][0], 154);
    EXPECT_EQ(e.UntenJikan[0][1], 12);
    EXPECT_EQ(e.UntenJikan[1][0] + e.UntenJikan[1][1], 0);
    EXPECT_EQ(e.NijigawaUntenJikan, 210);
}

// Circulating water of a tower of capacity q kW at dT, m³/h: the textbook
// flow 14.3 × q / dT L/min (0.86 kcal per Wh over 60 minutes), rounded up.
double TowerWater(double kw, double dT) { return std::ceil(kw * 14.3 / dT - 1e-9) * 60 / 1000; }

TEST(RunningCostZenfuka, CoolingTowerWaterAndItsTemperatureDifference)
{
    // 500 kW at 5 K is 1,430 L/min or 85.8 m³/h. Over 100 hours that makes 8,580 m³, of which 1.5
    // % is 128.7, and 30 % of that is 38.61.
    const RccbBuzai tower = Entry("010000", 1, false, false, {Model(1, 7.5, 0, 0, 0, 500)});
    const RccbBuzai absorption = Entry("000000", 3, true, false, {Model(1, 4, 4, 0, 25)});
    const RccbBuzai chiller = Entry("001000", 3, true, false, {Model(1, 40, 0, 0)});
    // Copies of the absorption unit that differ in one field each: one on the sub system, one for
    // heating only. Neither may decide the main tower's temperature difference.
    RccbBuzai subAbsorption = absorption, heatingAbsorption = absorption;
    subAbsorption.NetugenSystemNo = 2;
    heatingAbsorption.ReiDanKubunID = 2;
    struct Case {
        const char* what;
        std::vector<RccbBuzai> list;
        // Decided by the first heat source in list order that is on the tower's system and cools:
        // 6.5 K if its code begins with 0000, otherwise 5 K, as also when there is none. The
        // tower's own place in the list does not matter.
        double dT;
    } cases[] = {
        {"no heat source: coefficient 107", {tower}, 5},
        // The tower's own range, as the annual method takes it: 1,100 L/min, not 1,192 at 6 K.
        {"a first \"0000\" source: coefficient 108, 6.5 K", {tower, absorption, chiller}, 6.5},
        {"a first source of another family: coefficient 107", {chiller, absorption, tower}, 5},
        // The tower serves its own system's cooling units.
        {"a sub's \"0000\" source: the main's tower takes 107", {subAbsorption, tower, chiller}, 5},
        {"a heating-only \"0000\" source: coefficient 107", {heatingAbsorption, chiller, tower}, 5},
    };
    for (const Case& c : cases) {
        const TukiEnergy e = Zenfuka(c.list, {100, 0});
        // At 6.5 K the flow is exactly 1,100 L/min; the small allowance in TowerWater keeps a
        // floating-point remainder from rounding it up to 1,101.
        const double water = TowerWater(500, c.dT) * 100;
        EXPECT_NEAR(e.Mizu[0], 1.5 * water / 100, 1e-9) << c.what;
        EXPECT_NEAR(e.Mizu[1], 0.30 * 1.5 * water / 100, 1e-9) << c.what;
    }
    // 1000 m³ of circulating water with 402 = 1.0 and 403 = 80: 10 and 8.
    const RccbBuzai big = Entry("010000", 1, false, false, {Model(1, 0, 0, 0, 0, 349.65)});
    const TukiEnergy e = Zenfuka({big}, {1000.0 / 60, 0}, {5, 6.5, 1.0, 80});
    EXPECT_NEAR(e.Mizu[0], 10, 1e-9);
    EXPECT_NEAR(e.Mizu[1], 8, 1e-9);
    // No water without cooling hours.
    EXPECT_EQ(Zenfuka({tower}, {0, 100}).Mizu[0], 0);
}

}  // namespace
