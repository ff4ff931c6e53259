// The component loads and the 24 hourly loads of a room on small hand-built
// inputs, each expected value worked by hand in the comment beside it.
#include "calc/loads/ShituFuka.h"
#include "calc/loads/ShituReader.h"

#include "base/VrkError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace modCalcFuka;
using modCalc::CalcShituJikokuFuka;

// A 100 m² room of use 1 (26 °C/10.5 g cooling, 22 °C/6.5 g heating), every
// schedule hour 10, every rate 100 %, factors 1; no walls unless a case adds them.
struct Room {
    KisyouData kisyou;
    SekkeiKishou day;
    FukaCalcJouken jouken;
    HekitaiSet hekitai;
    FukaShitu shitu;

    Room()
    {
        ShituYoutoData use;
        use.SekkeiShitunai[0] = {26, 10.5};
        use.SekkeiShitunai[1] = {22, 6.5};
        use.JininSagyouJyoutaiID = 3;
        use.FukaPatternID = 1;
        jouken.ShituYouto = {use};
        jouken.KennetuWarimashi = {1.0, 1.0};
        jouken.HansouKouritu = {1.0, 1.0};
        for (auto& g : jouken.HatunetuKiyoRitu) g = {100, 100};
        kisyou.FukaPattern[0].fill(10);
        kisyou.SagyouJyoutai[2] = {{70, 85}, {60, 45}};
        day.ETD.resize(1);
        for (auto& h : day.JikokuKisyou) h = {30, 15};
        day.ChichuuOndoSa = 15.9;
        shitu.ShituYoutoID = 1;
        shitu.UntenJikan = {8, 18};
        shitu.Menseki = 100;
        shitu.Kaidaka = 3.5;
        shitu.TenjouDaka = 2.6;
        shitu.Label = "1F 事務室";
    }
    ShituYoutoData& Use() { return jouken.ShituYouto[0]; }
    ShituFukaBlock Run(int mode, int season)
    {
        ShituFukaBlock b;
        CalcShituJikokuFuka(mode, season, kisyou, day, jouken, hekitai, shitu, b);
        return b;
    }
    std::string Failure(int mode = 0)
    {
        try {
            Run(mode, mode == 0 ? 2 : 4);
        } catch (const VrkError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST(RoomLoads, OperatingWindowsAndThePeakHour)
{
    Room r;
    r.Use().SyoumeiHatunetu = 20;  // 20 × 100 × 1.16 = 2320 at schedule 10
    r.kisyou.FukaPattern[0][3] = 5;
    r.kisyou.FukaPattern[0][9] = 5;

    r.shitu.UntenJikan = {8, 8};  // the whole day, searched from 8
    ShituFukaBlock b = r.Run(0, 2);
    for (int h = 0; h < 24; ++h) EXPECT_EQ(b.Jikoku[h].Syoumei, h == 3 || h == 9 ? 1160 : 2320) << h;
    EXPECT_EQ(b.SaidaiJikoku, 8);  // equal totals keep the first hour of the loop

    r.shitu.UntenJikan = {22, 6};
    b = r.Run(0, 2);
    for (int h = 0; h < 24; ++h) {
        const bool in = h >= 22 || h < 6;
        EXPECT_EQ(b.Jikoku[h].Goukei, !in ? 0 : h == 3 ? 1160 : 2320) << h;
    }
    EXPECT_EQ(b.SaidaiJikoku, 22);

    r.kisyou.FukaPattern[0][1] = 11;  // 2552 at 1:00, after midnight in loop order
    b = r.Run(0, 2);
    EXPECT_EQ(b.SaidaiJikoku, 1);
}

TEST(RoomLoads, SafetyFactorAndTransportDivisor)
{
    Room r;
    r.Use().SyoumeiHatunetu = 20;  // 2320
    r.Use().JininMitudo = 0.15;    // 15 persons: 1050 sensible, 900 latent
    r.Use().GaikiRyou = 25;        // 375 m³/h: 4 × 375 × 0.33 = 495, 375 × 0.83 × 4.5 = 1400.625 → 1401
    r.jouken.KennetuWarimashi = {1.1, 1.2};
    r.jouken.HansouKouritu = {0.8, 1.0};
    ShituFukaBlock b = r.Run(0, 2);
    const JikokuFuka& j = b.Jikoku[10];
    EXPECT_EQ(j.Syoumei, 2320);
    EXPECT_EQ(j.JintaiKennetu, 1050);
    EXPECT_EQ(j.JintaiSennetu, 900);
    EXPECT_EQ(j.GaikiKennetu, 495);
    EXPECT_EQ(j.GaikiSennetu, 1401);
    EXPECT_EQ(j.ShitunaiKennetu, 3707);  // 3370 × 1.1
    EXPECT_EQ(j.ShitunaiSennetu, 900);
    EXPECT_EQ(j.ShitunaiGoukei, 5759);   // 4607 / 0.8 = 5758.75
    EXPECT_EQ(j.GaikiGoukei, 2370);      // 1896 / 0.8
    EXPECT_EQ(j.Goukei, 8129);
    EXPECT_EQ(j.Chikunetu, 0);
    EXPECT_DOUBLE_EQ(j.KashituRyou, -2.0);  // -4.5 × 375 × 1.2 / 1000 = -2.025
    EXPECT_EQ(b.Jikoku[7].Goukei, 0);
    EXPECT_EQ(b.Jikoku[18].Syoumei, 0);
}

TEST(RoomLoads, InternalGainsBySeasonAndMode)
{
    Room r;
    r.shitu.Menseki = 50;
    r.Use().SyoumeiHatunetu = 20;  // 20 × 50 × 1.16 = 1160
    r.Use().JininMitudo = 0.2;     // 10 persons
    r.Use().KikiHatunetu = 25;     // 1250
    r.jouken.HatunetuKiyoRitu = {{{100, 50}, {100, 0}, {80, 40}}};
    struct Case {
        int mode, season;
        int light, sensible, latent, kiki;
    } cases[] = {
        {0, 2, 1160, 700, 600, 1000},  // column 0, SH(0) 70, LH(0) 60
        {1, 4, -580, 0, 0, -500},      // heating: column 1, negated
        // between seasons: the mean rates 75 %, 50 %, 60 % and the mean
        // people heat 77.5 and 52.5 per person: 775 × 0.5 = 387.5 → 388
        {0, 3, 870, 388, 263, 750},
    };
    for (const Case& c : cases) {
        JikokuFukaDay d{};
        CalcNaibuHatunetu(c.season, c.mode, r.kisyou, r.jouken, r.shitu, d);
        EXPECT_EQ(d[12].Syoumei, c.light) << c.mode << c.season;
        EXPECT_EQ(d[12].JintaiKennetu, c.sensible) << c.mode << c.season;
        EXPECT_EQ(d[12].JintaiSennetu, c.latent) << c.mode << c.season;
        EXPECT_EQ(d[12].Kiki, c.kiki) << c.mode << c.season;
        EXPECT_EQ(d[7].Syoumei, 0);
    }
    // Heating with the people column 1 at full rate: 85 × 10 → -850, 45 × 10 → -450.
    r.jouken.HatunetuKiyoRitu[1] = {100, 100};
    JikokuFukaDay d{};
    CalcNaibuHatunetu(4, 1, r.kisyou, r.jouken, r.shitu, d);
    EXPECT_EQ(d[12].JintaiKennetu, -850);
    EXPECT_EQ(d[12].JintaiSennetu, -450);
}

TEST(RoomLoads, OutdoorAirHourInBothUnitsWithAndWithoutTheCut)
{
    // A cool night: 20 °C/8 g outside a room at 26 °C/10.5 g, 375 m³/h.
    const KisyouTen out{20, 8}, in{26, 10.5};
    struct Case {
        int mode, tani, cut;
        double sensible, latent;
    } cases[] = {
        {0, 0, 0, -743, -778},  // -6 × 375 × 0.33 = -742.5; 375 × 0.83 × -2.5 = -778.125
        {0, 0, 1, 0, 0},
        {0, 1, 0, -653, -675},  // × 0.29 = -652.5; × 0.72 = -675
        {1, 0, 1, 743, 778},    // heating is never cut
    };
    for (const Case& c : cases) {
        double s = 0, l = 0, w = 0;
        const double total = CalcGaikiFukaJikoku(c.mode, 375, out, in, c.tani, c.cut, s, l, w);
        EXPECT_EQ(s, c.sensible) << c.mode << c.tani << c.cut;
        EXPECT_EQ(l, c.latent) << c.mode << c.tani << c.cut;
        EXPECT_EQ(total, s + l);
        EXPECT_DOUBLE_EQ(w, 1.1);  // 2.5 × 375 × 1.2 / 1000 = 1.125, whatever the mode
    }
}

TEST(RoomLoads, ConductionInWattsAndKcalWithTheCut)
{
    Room r;
    r.shitu.HekiNagasa[0][2] = 10;  // south, HouiID 1: surface 4
    r.shitu.ShikiriNagasa = 10;     // 26 m² of partition
    r.hekitai.GlassMensekiRitu[2] = 40;  // 14 m² of glass, 21 m² of wall
    r.hekitai.Hekitai[kHekitaiGlass].K = 5.9;
    r.hekitai.Hekitai[kHekitaiGlass].SC = 0.95;
    r.hekitai.Hekitai[kHekitaiGlass].GlassTypeID = 1;
    r.hekitai.Hekitai[kHekitaiGaiheki].K = 0.827;
    r.hekitai.Hekitai[kHekitaiNaiheki].K = 2.057;
    r.day.ETD[0][0][12 * 10 + 4] = 5.5;
    r.day.GlassNissyaRyou[0][12][4] = 177.5;
    r.day.JikokuKisyou[12] = {34.8, 20.4};
    r.day.JikokuKisyou[2] = {22, 12};
    struct Case {
        int tani, cut, hour;
        int glass, wall, inner, solar;
    } cases[] = {
        // 5.9 × 14 = 82.6 × 8.8 = 726.88; 0.827 × 21 = 17.367 → 17.4 × 5.5 = 95.7;
        // 2.057 × 26 = 53.482 → 53.5 × 4.4 = 235.4; 178 × 13.3 = 2367.4
        {0, 0, 12, 727, 96, 235, 2367},
        // kcal: 71.036 → 71.0 × 8.8 = 624.8; 14.93562 → 14.9 × 5.5 = 81.95;
        // 45.99 → 46.0 × 4.4 = 202.4; 177.5 × 0.86 = 152.65 → 153 × 13.3 = 2034.9
        {1, 0, 12, 625, 82, 202, 2035},
        // A cool night hour: 82.6 × -4 = -330.4; the wall's ETD is 0 there;
        // 53.5 × -2 = -107; no sun
        {0, 0, 2, -330, 0, -107, 0},
        {0, 1, 2, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        r.jouken.TaniFLG = int16_t(c.tani);
        r.jouken.MinusCutFLG = int16_t(c.cut);
        JikokuFukaDay d{};
        CalcKantuuFuka(2, 0, r.day, r.jouken, r.hekitai, r.shitu, d);
        CalcGlassNissyaFuka(2, 0, r.day, r.jouken, r.hekitai, r.shitu, d);
        EXPECT_EQ(d[c.hour].GlassKantuu, c.glass) << c.tani << c.cut << c.hour;
        EXPECT_EQ(d[c.hour].Gaiheki, c.wall) << c.tani << c.cut << c.hour;
        EXPECT_EQ(d[c.hour].Naiheki, c.inner) << c.tani << c.cut << c.hour;
        EXPECT_EQ(d[c.hour].GlassNissya, c.solar) << c.tani << c.cut << c.hour;
    }
    // Heating: the solar gain is negated, the wall's ETD too.
    r.jouken.TaniFLG = 0;
    r.jouken.MinusCutFLG = 0;
    JikokuFukaDay d{};
    CalcKantuuFuka(4, 1, r.day, r.jouken, r.hekitai, r.shitu, d);
    CalcGlassNissyaFuka(4, 1, r.day, r.jouken, r.hekitai, r.shitu, d);
    EXPECT_EQ(d[12].GlassNissya, -2367);
    EXPECT_EQ(d[12].Gaiheki, -165);       // 17.4 × -(5.5 + (26 - 22)) = -165.3
    EXPECT_EQ(d[12].GlassKantuu, -1057);  // 82.6 × (22 - 34.8) = -1057.28
}

TEST(RoomLoads, AFloorAbovePilotisConductsOnItsOwnEtd)
{
    Room r;
    r.shitu.PirotyFLG = true;
    r.hekitai.Hekitai[kHekitaiPiroty].K = 0.53;  // x 100 m² = 53.0 W/K, 45.58 → 45.6 kcal/hK
    r.hekitai.Hekitai[kHekitaiYane].K = 9.9;      // no roof here: never used
    r.day.ETD[0][2][14 * 10 + 9] = 4.2;
    r.day.ETD[0][2][3 * 10 + 9] = -1.0;
    r.day.ETD[0][2][6 * 10 + 9] = -6.0;
    r.day.ETD[0][1][14 * 10 + 8] = 30;  // the roof's: never used
    struct Case {
        int season, mode, tani, cut, hour, floor;
    } cases[] = {
        // Cooling, 26 °C inside: D = ETD. 53.0 x 4.2 = 222.6; 45.6 x 4.2 = 191.52.
        {2, 0, 0, 0, 14, 223},
        {2, 0, 1, 0, 14, 192},
        // A negative hour, kept or cut: 53.0 x -1.0.
        {2, 0, 0, 0, 3, -53},
        {2, 0, 0, 1, 3, 0},
        // Heating, 22 °C inside: D = -(ETD + (26 - 22)) = -(-6.0 + 4) = 2.0; 53.0 x 2.0.
        {4, 1, 0, 0, 6, 106},
    };
    for (const Case& c : cases) {
        r.jouken.TaniFLG = int16_t(c.tani);
        r.jouken.MinusCutFLG = int16_t(c.cut);
        JikokuFukaDay d{};
        CalcKantuuFuka(c.season, c.mode, r.day, r.jouken, r.hekitai, r.shitu, d);
        EXPECT_EQ(d[c.hour].Gaiheki, c.floor) << c.season << c.tani << c.cut << c.hour;
    }
    // Without an area there is no floor to conduct through.
    r.shitu.Menseki = 0;
    r.jouken.TaniFLG = 0;
    r.jouken.MinusCutFLG = 0;
    JikokuFukaDay d{};
    CalcKantuuFuka(2, 0, r.day, r.jouken, r.hekitai, r.shitu, d);
    EXPECT_EQ(d[14].Gaiheki, 0);
}

TEST(RoomLoads, BasementAndGroundContact)
{
    Room r;
    r.shitu.FloorNo = -1;
    r.shitu.HekiNagasa[0][2] = 10;
    r.hekitai.GlassMensekiRitu[2] = 40;
    r.hekitai.Hekitai[kHekitaiGlass] = {5.9, 0.95, 1, 0, {}, {}, {}, {}};
    r.hekitai.Hekitai[kHekitaiGaiheki].K = 0.827;
    r.hekitai.Hekitai[kHekitaiDojou].DojouK = 1.0;
    r.day.GlassNissyaRyou[0][12][4] = 177.5;
    r.day.ETD[0][0][12 * 10 + 4] = 5.5;

    // Below ground with exterior walls only: no glass, no outer wall, no ground loss.
    for (int mode : {0, 1}) {
        ShituFukaBlock b = r.Run(mode, mode == 0 ? 2 : 4);
        for (const JikokuFuka& j : b.Jikoku) {
            EXPECT_EQ(j.GlassNissya, 0);
            EXPECT_EQ(j.GlassKantuu, 0);
            EXPECT_EQ(j.Gaiheki, 0);
            EXPECT_EQ(j.ChikaDoma, 0);
        }
    }
    // Underground walls: Kw = 0.88 + 0.95 = 1.83; 18.3 / 0.86 = 21.28 → 21.3 × 15.9 = 338.67.
    r.shitu.ChikahekiFLG = true;
    EXPECT_EQ(r.Run(1, 4).Jikoku[12].ChikaDoma, 339);
    EXPECT_EQ(r.Run(0, 2).Jikoku[12].ChikaDoma, 0);
    EXPECT_EQ(r.Run(1, 3).Jikoku[12].ChikaDoma, 0);  // only the heating season
    // Slab on grade over the perimeter, exterior and courtyard: Kf = 0.41 + 0.72 = 1.13;
    // 15 m: 16.95 / 0.86 = 19.71 → 19.7 × 15.9 = 313.23, whatever the area.
    r.shitu.ChikahekiFLG = false;
    r.shitu.DomayukaFLG = true;
    r.shitu.HekiNagasa[1][0] = 5;
    r.shitu.Menseki = 400;
    EXPECT_EQ(r.Run(1, 4).Jikoku[12].ChikaDoma, 313);
}

TEST(RoomLoads, BadInputsNameTheRoom)
{
    struct Case {
        const char* what;
        std::function<void(Room&)> spoil;
        const char* text;
    } cases[] = {
        {"use 0", [](Room& r) { r.shitu.ShituYoutoID = 0; }, "室用途が選ばれていない室があります。"},
        {"use 2", [](Room& r) { r.shitu.ShituYoutoID = 2; }, "室用途 2"},
        {"glass kind",
         [](Room& r) {
             r.shitu.HekiNagasa[0][0] = 10;
             r.hekitai.GlassMensekiRitu[0] = 30;
             r.hekitai.Hekitai[kHekitaiGlass].GlassTypeID = 3;
         },
         "窓があるのにガラスが選ばれていない室があります。"},
        {"glass left open",
         [](Room& r) {
             r.shitu.HekiNagasa[0][0] = 10;
             r.hekitai.GlassMensekiRitu[0] = 30;
             r.hekitai.Hekitai[kHekitaiGlass].GlassTypeID = 0;
         },
         "(窓面積率 30%)\n「建物概要」でこの室のフロアの行のガラスの記号をダブルクリックしてガラスを選ぶか、"},
        // A master row no use can name: refused in the maintenance program's words, by the row.
        {"schedule", [](Room& r) { r.Use().FukaPatternID = 11; }, "「室内発熱負荷パターン」 11 行目"},
        {"activity", [](Room& r) { r.Use().JininSagyouJyoutaiID = 0; }, "「作業状態」"},
        {"32-bit sum",
         [](Room& r) {
             r.Use().SyoumeiHatunetu = 999;
             r.Use().KikiHatunetu = 999;
             r.shitu.Menseki = 1.5e6;
         },
         "オーバーフローしました。"},
        {"hours", [](Room& r) { r.shitu.UntenJikan = {25, 3}; }, "運転時間"},
    };
    for (const Case& c : cases) {
        Room r;
        c.spoil(r);
        const std::string message = r.Failure();
        EXPECT_NE(message.find(c.text), std::string::npos) << c.what << ": " << message;
        if (std::string(c.what) != "hours") {
            EXPECT_EQ(message.find(RuntimeError::OutOfRange), std::string::npos) << c.what;
        }
        if (std::string(c.text).rfind("「", 0) != 0) {
            EXPECT_NE(message.find("1F 事務室"), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(LoadReduction, ReductionHumidifierAndMainSubSplit)
{
    EXPECT_EQ(ApplyGenshouRitu(1000, 0.65), 350);
    EXPECT_EQ(ApplyGenshouRitu(-1001, 0.5), -501);  // halves away from zero
    EXPECT_EQ(ApplyGenshouRitu(0, 0.3), 0);

    EXPECT_DOUBLE_EQ(CalcKashituRyou(12.3, 1, 1, 0), 12.3);
    EXPECT_DOUBLE_EQ(CalcKashituRyou(12.3, 3, 1, 0), 24.6);
    EXPECT_DOUBLE_EQ(CalcKashituRyou(12.3, 3, 2, 0), 49.2);
    EXPECT_DOUBLE_EQ(CalcKashituRyou(12.3, 1, 2, 0), 24.6);
    EXPECT_DOUBLE_EQ(CalcKashituRyou(10, 1, 1, 0.65), 3.5);

    const std::array<int16_t, 2> day{8, 18};
    struct Case {
        int kind, share, hour;
        int32_t cap, result;
    } cases[] = {
        {1, 70, 10, 500, 500},  // 700 capped by the hour's load
        {1, 70, 10, 900, 700},
        {1, 70, 20, 900, 0},
        {2, 70, 10, 900, 900},  // outside the reversed window 18..8
        {2, 70, 20, 900, 600},  // 900 - 300
        {2, 70, 20, 200, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcHeiyouBunpai(c.kind, c.share, day, 1000, c.hour, c.cap), c.result)
            << c.kind << " " << c.hour << " " << c.cap;
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(CalcHeiyouBunpai(1, 100, {5, 5}, 1000, h, 800), 800);
        EXPECT_EQ(CalcHeiyouBunpai(1, 100, {5, 5}, 1000, h, 1200), 1000);
    }
    EXPECT_THROW(CalcHeiyouBunpai(1, 100, day, 30000000, 10, 1), VrkError);
}

}  // namespace

// A room on a row of several storeys as each storey has it (StoreyParts, and
// the part each storey position reads): the roof on the top storey alone,
// the slab on ground and the pilotis floor on the lowest alone, the
// underground walls on every storey; a room on a row of one storey, or
// without those ticks, is the room as entered on every storey.
TEST(RoomLoads, EachStoreyOfARowHasTheTicksOfThatStoreyAlone)
{
    struct Ticks {
        bool roof, slab, pilotis, underground;
    };
    const Ticks cases[] = {{true, false, false, false}, {false, true, false, false}, {false, false, true, false},
                           {true, true, false, false},  {true, false, true, true},   {false, false, false, true}};
    using modCalcFuka::RowStorey;
    for (const Ticks& t : cases)
        for (int storeys : {1, 2, 3, 5}) {
            SCOPED_TRACE(std::to_string(t.roof) + std::to_string(t.slab) + std::to_string(t.pilotis) +
                         std::to_string(t.underground) + " on " + std::to_string(storeys));
            FukaShitu room;
            room.YaneFLG = t.roof;
            room.DomayukaFLG = t.slab;
            room.PirotyFLG = t.pilotis;
            room.ChikahekiFLG = t.underground;
            const std::vector<StoreyPart> parts = StoreyParts(room, storeys);
            int counted = 0;
            for (const StoreyPart& p : parts) counted += p.Count;
            EXPECT_EQ(counted, storeys);
            const auto expect = [&](RowStorey at, bool roof, bool ground) {
                const FukaShitu& s = StoreyPartAt(parts, at).Shitu;
                EXPECT_EQ(s.YaneFLG, roof && t.roof) << int(at);
                EXPECT_EQ(s.DomayukaFLG, ground && t.slab) << int(at);
                EXPECT_EQ(s.PirotyFLG, ground && t.pilotis) << int(at);
                EXPECT_EQ(s.ChikahekiFLG, t.underground) << int(at);
            };
            if (storeys == 1) {
                EXPECT_EQ(parts.size(), 1u);
                expect(RowStorey::Every, true, true);
                continue;
            }
            expect(RowStorey::Top, true, false);
            expect(RowStorey::Lowest, false, true);
            if (storeys > 2) expect(RowStorey::Middle, false, false);
        }
}
