// The one-room project from its work files to its 24 hourly loads, against
// the hand-worked values of reference/one_room.py (run it to see them).
#include "calc/heatload/NetuFukaInput.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "calc/loads/ShituFuka.h"
#include "calc/loads/ShituReader.h"

#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "platform/dao.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace modCalcFuka;

// The outputs of reference/one_room.py.
struct Expected {
    // Index into the block's Jikoku array, 0 to 23.
    int hour;
    int glassNissya, glassKantuu, gaiheki, naiheki, chikaDoma, syoumei, jintaiKennetu, jintaiSennetu, kiki;
    int gaikiKennetu, gaikiSennetu;
    double kashituRyou;
    int shitunaiKennetu, shitunaiGoukei, gaikiGoukei, goukei;
};

// The columns add up by row. At 13 the sensible items sum to 9874, which times the 1.1 margin is
// 10861; plus 900 latent is 11761; plus 4139 of outdoor air is 15900. A changed item therefore
// needs its row's totals changed too. The halved internal gains at 12 keep that hour below 10 and
// 13.
const Expected kCooling[] = {
    {10, 1729, 460, 904, 149, 0, 2320, 1050, 900, 2500, 688, 3081, -4.5, 10023, 10923, 3769, 14692},
    {12, 2367, 651, 955, 211, 0, 1160, 525, 450, 1250, 976, 3081, -4.5, 7831, 8281, 4057, 12338},
    {13, 2062, 706, 1007, 229, 0, 2320, 1050, 900, 2500, 1058, 3081, -4.5, 10861, 11761, 4139, 15900},
    {14, 1436, 727, 1080, 235, 0, 2320, 1050, 900, 2500, 1089, 3081, -4.5, 10283, 11183, 4170, 15353},
};
// A loss is positive here, so the sun through the glass enters as a negative item, and the
// internal gains count as 0: 5117 * 1.1 = 5629, plus 4368 is 9997.
const Expected kHeating[] = {
    {8, -186, 1877, 2279, 608, 539, 0, 0, 0, 0, 2812, 1556, 2.3, 5629, 5629, 4368, 9997},
};
constexpr int kCoolingPeak = 13, kHeatingPeak = 8;

// The outer wall and roof go through the response factors, the reference
// through the exact periodic response: they may differ by a tenth of a
// kelvin of ETD, a few watts on these areas (0.5 %).
double WallTolerance(int expected) { return std::max(6.0, 0.005 * std::abs(expected)); }

// Takes a one-room project from its work files to hourly loads. SetUp reads the inputs and copies
// the room and its floor into shitu_ field by field, Run calculates one design day from them, and
// Check compares one hour with an expected row.
class OneRoomTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        UseSampleMaster();
        Build().OneRoomProject();
        clsCalcKeisuu keisuu;
        dao::Database db(MasterPath(), true, true);
        clsCalcNetuFuka::ReadInputData(db, keisuu, input_);
        db.Close();
        // Has to follow ReadInputData: it fills the system lists of the floors just read, which
        // GetGaikiKeiro searches.
        clsCalcNetuFuka::MakeKeitouList(input_);

        WorkFileHandle rooms(WorkPath("HEIMENZ1.WK$"), true);
        WorkFileHandle lines(WorkPath("HEIMENZ2.WK$"), true);
        ShituData room;
        // A fatal failure in SetUp keeps the test body from running, so no loads are calculated
        // for a half-filled room.
        ASSERT_TRUE(ReadShituData(rooms, ReadFloorLines(lines, 1), 0, room));
        const int f = FindFloorIndex(input_.Floor, 1);
        // FindFloorIndex falls back to 0, the roof, for an unknown floor, so the index is checked
        // before use.
        ASSERT_EQ(f, 1);
        shitu_.FloorNo = input_.Floor[f].FloorFrom;
        // The wall tables have no roof entry, so Floor[1] goes with Hekitai[0].
        shitu_.FloorIndex = int16_t(f - 1);
        shitu_.ShituYoutoID = room.ShituYoutoID;
        shitu_.UntenJikan = room.UntenJikan;
        shitu_.Menseki = room.Menseki;
        shitu_.Kaidaka = input_.Floor[f].Kaidaka;
        shitu_.TenjouDaka = input_.Floor[f].TenjouDaka;
        shitu_.HekiNagasa = room.HekiNagasa;
        shitu_.ShikiriNagasa = room.ShikiriNagasa;
        shitu_.YaneFLG = room.YaneFLG;
        shitu_.DomayukaFLG = room.DomayukaFLG;
        shitu_.ShuuChou = room.ShuuChou;
        shitu_.Label = input_.Floor[f].Label + " " + ShituLabel(room);
    }
    // mode picks the season as well as the design day, so the two cannot disagree. 0 is cooling,
    // and the value also has to be an index of Sekkei.
    ShituFukaBlock Run(int mode)
    {
        ShituFukaBlock b;
        modCalc::CalcShituJikokuFuka(mode, mode == 0 ? kSeasonReibou : kSeasonDanbou, input_.Kisyou,
                                     input_.Sekkei[mode], input_.Jouken, input_.Hekitai[shitu_.FloorIndex], shitu_, b);
        return b;
    }
    static void Check(const JikokuFuka& j, const Expected& e)
    {
        SCOPED_TRACE("hour " + std::to_string(e.hour));
        EXPECT_EQ(j.GlassNissya, e.glassNissya);
        EXPECT_EQ(j.GlassKantuu, e.glassKantuu);
        EXPECT_NEAR(j.Gaiheki, e.gaiheki, WallTolerance(e.gaiheki));
        EXPECT_EQ(j.Naiheki, e.naiheki);
        EXPECT_EQ(j.ChikaDoma, e.chikaDoma);
        EXPECT_EQ(j.Syoumei, e.syoumei);
        EXPECT_EQ(j.JintaiKennetu, e.jintaiKennetu);
        EXPECT_EQ(j.JintaiSennetu, e.jintaiSennetu);
        EXPECT_EQ(j.Kiki, e.kiki);
        EXPECT_EQ(j.GaikiKennetu, e.gaikiKennetu);
        EXPECT_EQ(j.GaikiSennetu, e.gaikiSennetu);
        EXPECT_DOUBLE_EQ(j.KashituRyou, e.kashituRyou);
        // The sums carry the wall's deviation through the 1.1 margin, plus 1 W for rounding. A
        // wall load of 2279 W has a tolerance of 11.4 W, so the sum may differ by 13.5 W; up to
        // 1200 W the minimum of 6 W applies and gives 7.6 W.
        EXPECT_NEAR(j.ShitunaiKennetu, e.shitunaiKennetu, 1.1 * WallTolerance(e.gaiheki) + 1);
        EXPECT_NEAR(j.ShitunaiGoukei, e.shitunaiGoukei, 1.1 * WallTolerance(e.gaiheki) + 1);
        // Outdoor air has no wall share, so it must match exactly.
        EXPECT_EQ(j.GaikiGoukei, e.gaikiGoukei);
        EXPECT_NEAR(j.Goukei, e.goukei, 1.1 * WallTolerance(e.gaiheki) + 1);
        EXPECT_EQ(j.ShitunaiSennetu, j.JintaiSennetu);
        EXPECT_EQ(j.Chikunetu, 0);
    }

    NetuFukaInput input_;
    FukaShitu shitu_;
};

TEST_F(OneRoomTest, CoolingDayAgainstTheHandWorkedValues)
{
    // One design-day value is checked before the loads, so a wrong input shows here and not as a
    // wrong glass load.
    EXPECT_DOUBLE_EQ(input_.Sekkei[0].GlassNissyaRyou[0][12][4], 177.5);
    // The two zeros assign no outdoor-air system, which leaves the air-conditioner flag by itself.
    EXPECT_EQ(GetGaikiKeiro(input_.Floor, 1, 1, 1, 0, 0), kKeiroKuucyouki);
    const ShituFukaBlock b = Run(kModeReibou);
    for (const Expected& e : kCooling) Check(b.Jikoku[e.hour], e);
    EXPECT_EQ(b.SaidaiJikoku, kCoolingPeak);
    // The total has to be exactly 0 at these hours, without any tolerance.
    for (int h : {0, 7, 18, 23}) EXPECT_EQ(b.Jikoku[h].Goukei, 0) << h;
}

TEST_F(OneRoomTest, HeatingDayAgainstTheHandWorkedValues)
{
    const ShituFukaBlock b = Run(kModeDanbou);
    for (const Expected& e : kHeating) Check(b.Jikoku[e.hour], e);
    // One heating hour is worked out by hand; the peak check brings in the other hours of the day.
    EXPECT_EQ(b.SaidaiJikoku, kHeatingPeak);
    // Solar gain through the glass lowers the heating load.
    EXPECT_LT(b.Jikoku[12].GlassNissya, 0);
}

}  // namespace
