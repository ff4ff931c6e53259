// The running-cost run end to end on the hand-worked project, its stops and
// its failures.
#include "tests/cost/running/RunningCostFixture.h"

#include "base/cp932.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/running/AnnualEnergy.h"
#include "tests/support/DatabaseHeldElsewhere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace {

using runningtest::RunningCostFixture;

// Printed by tests/cost/running/reference/running_cost_reference.py: records
// 1 to 26 of ENERGY.WK1 of RunningCostProject.
const char* const kExpected[26] = {
    "   105   53632       0  107904       0  161536   1559192         0   3578529         0   5137721     0       0       0       0         0         0         0       0         0       0       0         0         0         0   5137721",
    "   105    9722       0   13930       0   23652    179859         0    242382         0    422241    28   19089   11011   30100   2170010   1244061   3414071       0         0     900     271    308760     52170    360930   4197242",
    "    435628    8550       0    5624   14174    148770         0     97858    435628                                                                                                                  0.0  0.0112.5  0.0190.0",
    "    412625    7524       0    5328   12852    130918         0     92707    412625                                                                                                                  0.0  0.0 99.0  0.0180.0",
    "    390213    5348       0    6216   11564     93055         0    108158    390213                                                                                                                  7.0  0.0 63.0  0.0210.0",
    "    350193    3048       0    6216    9264     53035         0    108158    350193                                                                                                                 21.0  0.0 18.0  0.0210.0",
    "    359659    4480       0    5328    9808     77952         0     92707    359659                                                                                                                 56.0  0.0  0.0  0.0180.0",
    "    448469    8400       0    6512   14912    146160         0    113309    448469                                                                                                                105.0  0.0  0.0  0.0220.0",
    "    531916   12320       0    6216   18536    227920         0    114996    531916                                                                                                                154.0  0.0  0.0  0.0210.0",
    "    552636   13440       0    6216   19656    248640         0    114996    552636                                                                                                                168.0  0.0  0.0  0.0210.0",
    "    474640    9520       0    5920   15440    176120         0    109520    474640                                                                                                                119.0  0.0  0.0  0.0200.0",
    "    381061    4822       0    6216   11038     83903         0    108158    381061                                                                                                                 56.0  0.0  4.5  0.0210.0",
    "    359903    4198       0    5624    9822     73045         0     97858    359903                                                                                                                 14.0  0.0 40.5  0.0190.0",
    "    440778    8550       0    5920   14470    148770         0    103008    440778                                                                                                                  0.0  0.0112.5  0.0200.0",
    "    365191     450       0       0     450      7830         0         0      7830    3150     12452         0    341649    354101                         0       0         0         0      3260  0.0  0.0112.5  0.0  0.0",
    "    323253     396       0       0     396      6890         0         0      6890    2772     12452         0    300651    313103                         0       0         0         0      3260  0.0  0.0 99.0  0.0  0.0",
    "    261915     333       0    1575    1908      5794         0     27405     33199    1939     12452         0    210304    222756                         9       3      2250       450      5960  7.0  0.0 63.0  0.0210.0",
    "    168136     314       0    1575    1889      5464         0     27405     32869    1029     12452         0    111605    124057                        27       8      6750      1200     11210 21.0  0.0 18.0  0.0210.0",
    "    223552     644       0    1350    1994     11206         0     23490     34696    1400     12452         0    151844    164296                        72      22     18000      3300     24560 56.0  0.0  0.0  0.0180.0",
    "    400849    1208       0    1650    2858     21019         0     28710     49729    2625     12452         0    284708    297160                       135      41     44550      6150     53960105.0  0.0  0.0  0.0220.0",
    "    569375    1771       0    1575    3346     32764         0     29138     61902    3850     12452         0    417571    430023                       198      59     65340      8850     77450154.0  0.0  0.0  0.0210.0",
    "    617154    1932       0    1575    3507     35742         0     29138     64880    4200     12452         0    455532    467984                       216      65     71280      9750     84290168.0  0.0  0.0  0.0210.0",
    "    448848    1369       0    1500    2869     25327         0     27750     53077    2975     12452         0    322669    335121                       153      46     50490      6900     60650119.0  0.0  0.0  0.0200.0",
    "    241446     662       0    1575    2237     11519         0     27405     38924    1526     12452         0    165510    177962                        72      22     18000      3300     24560 56.0  0.0  4.5  0.0210.0",
    "    212332     323       0    1425    1748      5620         0     24795     30415    1484     12452         0    160955    173407                        18       5      4500       750      8510 14.0  0.0 40.5  0.0190.0",
    "    365191     450       0       0     450      7830         0         0      7830    3150     12452         0    341649    354101                         0       0         0         0      3260  0.0  0.0112.5  0.0  0.0",
};

class RunningCostRunTest : public RunningCostFixture {
protected:
    void SetUp() override
    {
        RunningCostFixture::SetUp();
        Build().RunningCostProject();
        SampleTariffs();
    }
    std::string Energy(int n) { return RTrim(RecordOf(WorkPath("ENERGY.WK1"), n, 240)); }
    static std::string RTrim(std::string s)
    {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

TEST_F(RunningCostRunTest, PricesTheHandWorkedProjectAsTheReferenceScript)
{
    ScriptedProgress progress;
    ASSERT_TRUE(Run(progress));
    for (int n = 1; n <= 26; ++n) EXPECT_EQ(Energy(n), kExpected[n - 1]) << "record " << n;
    EXPECT_EQ(Energy(27), "");
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Text(), "     9334963");
    // The full-load-hours method computes no loads.
    EXPECT_TRUE(std::filesystem::exists(WorkPath("NENFUKA.WK1")));
    EXPECT_EQ(ReadFile(WorkPath("NENFUKA.WK1")), "");
    EXPECT_FALSE(std::filesystem::exists(WorkPath("ENERGY.TM1")));
    EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag(6).Text(), "1");

    // Twelve days with their texts, one gauge step each besides the first and the writing.
    const auto texts = progress.Texts(ScriptedProgress::Kind::Message);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "全負荷相当運転時間計算:  1月16日"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "全負荷相当運転時間計算:  2月14日"), texts.end());
    EXPECT_EQ(progress.GaugeCalls(), 14);
    EXPECT_EQ(texts.back(), "データ書き込み");
}

TEST_F(RunningCostRunTest, JulyAnchorsMatchAnIndependentCalculation)
{
    clsCalcRunningCost engine;
    ScriptedProgress progress;
    int16_t position = 1;
    ASSERT_TRUE(engine.CalcRunningCost(progress, engine.GetGaugeCount(), position));
    const TukiEnergy& july = engine.Energy()[0][0][6];
    // The chillers: 2 × 40.0 kW × 154.0 h; the air handler of 2～4F: 5.5 kW ×
    // 10 h × 21 days × 3 storeys, within the secondary side.
    EXPECT_DOUBLE_EQ(july.Denki[0], 2 * 40.0 * 154.0);
    const double ahu1F = 3.7 * 10 * 21, ahu2to4F = 5.5 * 10 * 21 * 3, pumps = 2 * 3.7 * 10 * 21,
                 fanCoils = 10 * 0.05 * 10 * 21 * 4;
    EXPECT_DOUBLE_EQ(ahu2to4F, 3465.0);
    EXPECT_NEAR(july.Denki[2], ahu1F + ahu2to4F + pumps + fanCoils, 1e-9);
    EXPECT_EQ(july.UntenJikan[0][0], 154.0);
    EXPECT_EQ(july.NijigawaUntenJikan, 210.0);
    engine.FixResultFiles(false);
}

TEST_F(RunningCostRunTest, ASharedCommitIsLeftToItsOwner)
{
    ResultCommit shared(clsCalcRunningCost::kTitle, {6, -1});
    {
        clsCalcRunningCost engine(&shared);
        ScriptedProgress progress;
        int16_t position = 1;
        ASSERT_TRUE(engine.CalcRunningCost(progress, engine.GetGaugeCount(), position));
        EXPECT_TRUE(engine.FixResultFiles(true));
        EXPECT_FALSE(std::filesystem::exists(WorkPath("ENERGY.WK1")));
        EXPECT_TRUE(std::filesystem::exists(WorkPath("ENERGY.TM1")));
    }
    EXPECT_TRUE(shared.FixResultFiles(true));
    EXPECT_TRUE(std::filesystem::exists(WorkPath("ENERGY.WK1")));
    EXPECT_TRUE(std::filesystem::exists(WorkPath("SOUGOUP.WK1")));
    EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag(6).Text(), "1");
}

TEST_F(RunningCostRunTest, StopAtTheFirstPollReturnsBeforeTheMasterOpens)
{
    // The master held by another program would fail the run once it opened it.
    DatabaseHeldElsewhere holder(MasterPath(), true, false);
    ScriptedProgress progress;
    progress.StopAtPoll(1);
    EXPECT_FALSE(Run(progress));
    EXPECT_FALSE(std::filesystem::exists(WorkPath("ENERGY.WK1")));
}

TEST_F(RunningCostRunTest, StopOnAnyDayKeepsTheOldResults)
{
    ASSERT_TRUE(Run());
    const auto before = Snapshot();
    for (int day : {1, 7, 12}) {
        ScriptedProgress progress;
        progress.StopAtPoll(1 + day);
        EXPECT_FALSE(Run(progress)) << "day " << day;
        EXPECT_EQ(Snapshot(), before) << "day " << day;
    }
}

TEST_F(RunningCostRunTest, AnnualLoadsStopBetweenRoomsKeepsTheOldResults)
{
    ASSERT_TRUE(Run());
    Build().CostHouhou(1);
    const auto before = Snapshot();
    // Polls: the run's first, the first day's, then one before each room.
    for (int poll : {3, 4, 6}) {
        ScriptedProgress progress;
        progress.StopAtPoll(poll);
        EXPECT_FALSE(Run(progress)) << "poll " << poll;
        EXPECT_EQ(Snapshot(), before) << "poll " << poll;
    }
}

TEST_F(RunningCostRunTest, TheAnnualMethodCommitsItsListingsAndTheOtherKeepsThem)
{
    Build().CostHouhou(1);
    ASSERT_TRUE(Run());
    std::map<std::string, std::string> listings;
    for (const char* name : clsCalcNetuFuka::kNenkanListings) {
        listings[name] = ReadFile(WorkPath(name));
        EXPECT_NE(listings[name].find(cp932::ToSjis("【12月16日】")), std::string::npos) << name;
        EXPECT_FALSE(std::filesystem::exists(ResultCommit::TemporaryPath(name))) << name;
    }
    EXPECT_EQ(ReadFile(WorkPath("NENFUKA.WK1")).size(), 2u * 192u);

    // The full-load-hours method writes no listing and leaves these alone.
    Build().CostHouhou(2);
    ASSERT_TRUE(Run());
    for (const auto& [name, bytes] : listings) EXPECT_EQ(ReadFile(WorkPath(name)), bytes) << name;
    EXPECT_EQ(ReadFile(WorkPath("NENFUKA.WK1")), "");
}

TEST_F(RunningCostRunTest, TheSampleChillerAtHalfLoadDrawsTheSampleCurvesShare)
{
    // Model 1 of the sample's air-cooled heat-pump chillers, characteristic
    // 1: at half the load of one unit it draws 0.1 + 0.55 - 0.05 = 0.60 of
    // its rated input (the flat curve landed before gave 1.0).
    RccbListRecord r = Read<RccbListRecord>("RCCBLIST.WK1", 1);
    r.Kikaku[0].KikakuID.SetInt(1);
    vrktest::ProjectBuilder::Write("RCCBLIST.WK1", 1, r);
    Build().NetuyouStorage(1, 0, 0, 0, 1000);
    const RunningCostModel model = ReadModel();
    const RccbBuzai& chiller = model.Rccb[0][0];
    ASSERT_EQ(chiller.BunruiCode, "000100");
    ASSERT_EQ(chiller.NouryokuTokuseiID, 1);
    const RccbKikakuData& k = chiller.KikakuList[0];
    TukiEnergyTable energy{};
    bool ran = false;
    StageNetugenKiki(chiller, 1, 6, 0, int64_t(k.Kikaku[0] * 1000 / 2), 1.0, 1.0, 1.0, false, model,
                     AnnualEnergyKeisuu{}, ran, energy);
    EXPECT_NEAR(energy[0][0][6].Denki[0], 0.60 * k.EnergySyouhiryou[0][0], 1e-12);
    EXPECT_GT(k.EnergySyouhiryou[0][0], 0);
    // NETUYOU's tank heat (kcal) is read in Wh.
    EXPECT_DOUBLE_EQ(model.ChikunetuData[0][1], 1163);
}

TEST_F(RunningCostRunTest, MasterHeldElsewhereFailsWithItsMessageAndChangesNothing)
{
    ASSERT_TRUE(Run());
    const auto before = Snapshot();
    DatabaseHeldElsewhere holder(MasterPath(), true, false);
    EXPECT_NE(FailedRun(), "<none>");
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
