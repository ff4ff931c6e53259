// One day of the annual heat-load method on a small hand-built plan: an
// air-handling unit linked to an outdoor-air unit, a distributed unit whose
// room has a total-heat-exchanger system, on a floor row of five storeys.
#include "cost/running/AnnualLoadDay.h"

#include "calc/heatload/NetuFukaInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

enum : int { kAhu = 1, kOaUnit = 2, kUnit = 3, kZennetu = 4 };

RunningCostModel Model()
{
    RunningCostModel m;
    m.PlanExists = {true, false, false};
    m.ZennetuKoukanKouritu = {0.4, 0.6};
    m.Floor.resize(2);
    m.Plans.resize(2);
    FloorData& f = m.Floor[1];
    f.FloorID = 1;
    f.FloorFrom = 3;
    f.FloorTo = 7;
    f.FloorCount = 5;
    f.Label = "3～7F";
    struct Sys {
        int id, kiki, linkFloor, linkId;
    };
    for (const Sys& s : {Sys{kAhu, 1, 1, kOaUnit}, Sys{kOaUnit, 3, 0, 0}, Sys{kUnit, 2, 0, 0}, Sys{kZennetu, 4, 0, 0}}) {
        KeitouData k;
        k.KeitouID = int16_t(s.id);
        k.NetugenSystemNo = 1;
        k.KikiKubun = int16_t(s.kiki);
        k.GaicyouFloorID = int16_t(s.linkFloor);
        k.GaicyouKeitouID = int16_t(s.linkId);
        f.KeitouList[0].push_back(k);
        CalcKeitou c;
        c.KeitouID = s.id;
        c.NetugenSystemNo = 1;
        c.KikiKubun = s.kiki;
        c.SetuzokuFloorID = s.linkFloor;
        c.SetuzokuKeitouID = s.linkId;
        m.Plans[1].Keitou[0].push_back(c);
    }
    m.Plans[1].Shitu.resize(2);
    ShituKeitouData a;  // served by the AHU, outdoor air through its link
    a.KuucyoukiKeitouFloorID = 1;
    a.KuucyoukiKeitouID = kAhu;
    ShituKeitouData b;  // distributed unit, outdoor air through a heat exchanger
    b.KuucyoukiKeitouFloorID = 1;
    b.KuucyoukiKeitouID = kUnit;
    b.GaicyoukiKeitouFloorID = 1;
    b.GaicyoukiKeitouID = kZennetu;
    m.Plans[1].ShituKeitou[0] = {a, b};
    m.Haikan[0][0].resize(1);
    return m;
}

std::array<ShituFukaBlock, 2> Room(int hour, int32_t room, int32_t sensible, int32_t latent)
{
    std::array<ShituFukaBlock, 2> w{};
    JikokuFuka& h = w[0].Jikoku[std::size_t(hour)];
    h.ShitunaiGoukei = room;
    h.GaikiKennetu = sensible;
    h.GaikiSennetu = latent;
    h.GaikiGoukei = sensible + latent;
    h.Goukei = room + sensible + latent;
    return w;
}

const KeitouDayLoad& Sys(const AnnualLoadDay& d, int id) { return d.Plans[0].Keitou[1][std::size_t(id - 1)]; }

TEST(AnnualLoadDay, RoomsReachTheirSystemsAndHeatSource)
{
    const RunningCostModel m = Model();
    AnnualLoadDay day;
    ResetAnnualLoadDay(m, day);
    const KisyouTen indoor{26, 10.5};
    std::array<ShituFukaBlock, 2> a = Room(10, 500, -150, -50);
    a[0].Jikoku[11] = Room(11, -100, 250, 50)[0].Jikoku[11];
    AddShituFuka(m, 1, 0, a, 1, indoor, day);
    const std::array<ShituFukaBlock, 2> b = Room(10, 1000, 800, 200);
    AddShituFuka(m, 1, 1, b, 1, KisyouTen{24, 9.5}, day);

    // The AHU takes only room parts; its outdoor air goes to the linked unit.
    EXPECT_EQ(Sys(day, kAhu).Fuka[0].Jikoku[10].ShitunaiGoukei, 300);
    EXPECT_EQ(Sys(day, kAhu).Fuka[0].Jikoku[10].GaikiGoukei, 0);
    EXPECT_EQ(Sys(day, kAhu).Fuka[0].Jikoku[11].Goukei, 0);
    EXPECT_EQ(Sys(day, kOaUnit).Fuka[0].Jikoku[11].GaikiGoukei, 200);
    EXPECT_EQ(Sys(day, kOaUnit).Fuka[0].Jikoku[11].ShitunaiGoukei, 0);
    EXPECT_EQ(Sys(day, kOaUnit).ShitunaiHeikinCount, 1);
    // The heat exchanger's room: outdoor air reduced by the cooling ratio on
    // a copy; the exchanger itself receives nothing.
    EXPECT_EQ(Sys(day, kUnit).Fuka[0].Jikoku[10].GaikiGoukei, 600);
    EXPECT_EQ(Sys(day, kUnit).Fuka[0].Jikoku[10].Goukei, 1600);
    EXPECT_EQ(b[0].Jikoku[10].GaikiGoukei, 1000);
    EXPECT_EQ(Sys(day, kZennetu).Fuka[0].Jikoku[10].Goukei, 0);
    EXPECT_EQ(Sys(day, kZennetu).ShitunaiHeikinCount, 0);

    SekkeiKishou weather;
    SumKeitouFuka(m, 1, weather, day);
    const HourlySum& main = day.Plans[0].Netugen[0];
    EXPECT_EQ(main[0][10], 5 * (300 + 1600));
    EXPECT_EQ(main[0][11], 5 * 200);
    EXPECT_EQ(day.Plans[0].Haikan[0][0][0][10], main[0][10]);
    EXPECT_EQ(main[1][10], 0);

    // A new day starts from zero.
    ResetAnnualLoadDay(m, day);
    EXPECT_EQ(Sys(day, kUnit).Fuka[0].Jikoku[10].Goukei, 0);
    EXPECT_EQ(day.Plans[0].Netugen[0][0][10], 0);
}

TEST(AnnualLoadDay, OutdoorAirCoolingLowersTheRoomPartAtTheMeanIndoorCondition)
{
    RunningCostModel m = Model();
    CalcKeitou& unit = m.Plans[1].Keitou[0][kUnit - 1];
    unit.GaikiReibouFLG = true;
    unit.Fuuryou = 1000;
    AnnualLoadDay day;
    ResetAnnualLoadDay(m, day);
    AddShituFuka(m, 1, 1, Room(10, 5000, 0, 0), 1, KisyouTen{26, 10.5}, day);
    AddShituFuka(m, 1, 1, Room(10, 3000, 0, 0), 1, KisyouTen{24, 9.5}, day);
    EXPECT_DOUBLE_EQ(Sys(day, kUnit).ShitunaiHeikin.DB, 25);
    SekkeiKishou weather;
    weather.JikokuKisyou[10] = {19, 8.0};
    SumKeitouFuka(m, 1, weather, day);
    // Watts: 0.33 W per m³/h and K sensible, 0.83 W per m³/h and g/kg latent.
    const double q = std::round(0.33 * 1000 * (19 - 25)) + std::round(0.83 * 1000 * (8.0 - 10.0));
    EXPECT_EQ(Sys(day, kUnit).Fuka[0].Jikoku[10].ShitunaiGoukei, int32_t(8000 + q));
    EXPECT_EQ(day.Plans[0].Netugen[0][0][10], 5 * int32_t(8000 + q));
}

// Floor rows 1F and 2～4F, one AC system on each, a room on each.
RunningCostModel TwoRows()
{
    RunningCostModel m;
    m.PlanExists = {true, false, false};
    m.Floor.resize(3);
    m.Plans.resize(3);
    for (int f : {1, 2}) {
        FloorData& row = m.Floor[std::size_t(f)];
        row.FloorID = int16_t(f);
        row.FloorFrom = int16_t(f == 1 ? 1 : 2);
        row.FloorTo = int16_t(f == 1 ? 1 : 4);
        row.FloorCount = int16_t(f == 1 ? 1 : 3);
        row.Label = f == 1 ? "1F" : "2～4F";
        KeitouData k;
        k.KeitouID = 1;
        k.NetugenSystemNo = 1;
        k.KikiKubun = 1;
        row.KeitouList[0].push_back(k);
        CalcKeitou c;
        c.KeitouID = 1;
        c.NetugenSystemNo = 1;
        c.KikiKubun = 1;
        m.Plans[std::size_t(f)].Keitou[0].push_back(c);
        m.Plans[std::size_t(f)].Shitu.resize(1);
        m.Plans[std::size_t(f)].ShituKeitou[0].resize(1);
    }
    m.Haikan[0][0].resize(1);
    return m;
}

void Serve(RunningCostModel& m, int roomRow, int systemRow)
{
    ShituKeitouData& a = m.Plans[std::size_t(roomRow)].ShituKeitou[0][0];
    a.KuucyoukiKeitouFloorID = int16_t(systemRow);
    a.KuucyoukiKeitouID = 1;
}

// A room counts in the heat source once for each storey of its own row,
// whichever row's system serves it; the system's unit carries it storeys of
// the room's row / storeys of its own row times.
TEST(AnnualLoadDay, RoomsCountTheStoreysOfTheirOwnRow)
{
    struct Case {
        const char* name;
        int servedBy1F, servedBy24F;
        int32_t unit1F, unit24F, source;
    } cases[] = {
        // 1F room 1000 W, 2～4F room 900 W.
        {"every room on its own row", 1, 2, 1000, 900, 1000 + 3 * 900},
        {"2～4F's room on 1F's system", 1, 1, 1000 + 3 * 900, 0, 1000 + 3 * 900},
        {"1F's room on 2～4F's system", 2, 2, 0, 333 + 900, 1000 + 3 * 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningCostModel m = TwoRows();
        Serve(m, 1, c.servedBy1F);
        Serve(m, 2, c.servedBy24F);
        AnnualLoadDay day;
        ResetAnnualLoadDay(m, day);
        AddShituFuka(m, 1, 0, Room(10, 1000, 0, 0), 1, KisyouTen{26, 10.5}, day);
        AddShituFuka(m, 2, 0, Room(10, 900, 0, 0), 1, KisyouTen{26, 10.5}, day);
        SekkeiKishou weather;
        SumKeitouFuka(m, 1, weather, day);
        EXPECT_EQ(day.Plans[0].Keitou[1][0].Fuka[0].Jikoku[10].Goukei, c.unit1F);
        EXPECT_EQ(day.Plans[0].Keitou[2][0].Fuka[0].Jikoku[10].Goukei, c.unit24F);
        EXPECT_EQ(day.Plans[0].Netugen[0][0][10], c.source);
        EXPECT_EQ(day.Plans[0].Haikan[0][0][0][10], c.source);
    }
}

// A room whose roof, slab or underground walls count on one storey of its
// row reaches the heat source by its parts, each as many times as it stands for.
TEST(AnnualLoadDay, ARoomsStoreyPartsCountTheirOwnStoreys)
{
    RunningCostModel m = TwoRows();
    Serve(m, 1, 1);
    Serve(m, 2, 2);
    AnnualLoadDay day;
    ResetAnnualLoadDay(m, day);
    const std::array<ShituFukaBlock, 2> top = Room(10, 1300, 0, 0), below = Room(10, 900, 0, 0);
    AddShituFuka(m, 2, 0, StoreyLoads{{1, &top}, {2, &below}}, 1, KisyouTen{26, 10.5}, day);
    SekkeiKishou weather;
    SumKeitouFuka(m, 1, weather, day);
    EXPECT_EQ(day.Plans[0].Keitou[2][0].Fuka[0].Jikoku[10].Goukei, 1033);  // (1300 + 2 × 900) / 3
    EXPECT_EQ(day.Plans[0].Netugen[0][0][10], 1300 + 2 * 900);
}

}  // namespace
