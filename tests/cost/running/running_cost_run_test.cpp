// The running-cost run end to end on the hand-worked project, its stops and
// its failures.
#include "tests/cost/running/RunningCostFixture.h"

#include "base/cp932.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/running/AnnualEnergy.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/Golden.h"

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
    "   105   39520       0   82516       0  122036   1298120         0   3136778         0   4434898     0       0       0       0         0         0         0       0         0       0       0         0         0         0   4434898",
    "   105    7693       0   12089       0   19782    142323         0    210347         0    352670    28   11525    7040   18565   1348371    813366   2161737       0         0     414     124    131100     30120    161220   2675627",
    "    361243    4275       0    5624    9899     74385         0     97858    361243                                                                                                                  0.0  0.0 56.3  0.0190.0",
    "    347166    3762       0    5328    9090     65459         0     92707    347166                                                                                                                  0.0  0.0 49.5  0.0180.0",
    "    344660    2730       0    6216    8946     47502         0    108158    344660                                                                                                                  4.2  0.0 31.5  0.0210.0",
    "    326599    1692       0    6216    7908     29441         0    108158    326599                                                                                                                 12.6  0.0  9.0  0.0210.0",
    "    328478    2688       0    5328    8016     46771         0     92707    328478                                                                                                                 33.6  0.0  0.0  0.0180.0",
    "    390005    5040       0    6512   11552     87696         0    113309    390005                                                                                                                 63.0  0.0  0.0  0.0220.0",
    "    440748    7392       0    6216   13608    136752         0    114996    440748                                                                                                                 92.4  0.0  0.0  0.0210.0",
    "    453180    8064       0    6216   14280    149184         0    114996    453180                                                                                                                100.8  0.0  0.0  0.0210.0",
    "    404192    5712       0    5920   11632    105672         0    109520    404192                                                                                                                 71.4  0.0  0.0  0.0200.0",
    "    346905    2859       0    6216    9075     49747         0    108158    346905                                                                                                                 33.6  0.0  2.3  0.0210.0",
    "    325329    2211       0    5624    7835     38471         0     97858    325329                                                                                                                  8.4  0.0 20.3  0.0190.0",
    "    366393    4275       0    5920   10195     74385         0    103008    366393                                                                                                                  0.0  0.0 56.3  0.0200.0",
    "    239378     288       0       0     288      5011         0         0      5011    2016     12452         0    218655    231107                         0       0         0         0      3260  0.0  0.0 72.0  0.0  0.0",
    "    212522     253       0       0     253      4402         0         0      4402    1774     12452         0    192408    204860                         0       0         0         0      3260  0.0  0.0 63.4  0.0  0.0",
    "    181761     210       0    1575    1785      3654         0     27405     31059    1234     12452         0    133840    146292                         4       1      1000       150      4410  4.2  0.0 40.3  0.0210.0",
    "    117990     191       0    1575    1766      3323         0     27405     30728     638      6292         0     74110     80402                        12       4      3000       600      6860 12.6  0.0 11.5  0.0210.0",
    "    146774     386       0    1350    1736      6716         0     23490     30206     840     12452         0     91106    103558                        33      10      8250      1500     13010 33.6  0.0  0.0  0.0180.0",
    "    246212     725       0    1650    2375     12615         0     28710     41325    1575     12452         0    170825    183277                        62      19     15500      2850     21610 63.0  0.0  0.0  0.0220.0",
    "    341859    1063       0    1575    2638     19666         0     29138     48804    2310     12452         0    250543    262995                        91      27     22750      4050     30060 92.4  0.0  0.0  0.0210.0",
    "    369111    1159       0    1575    2734     21442         0     29138     50580    2520     12452         0    273319    285771                       100      30     25000      4500     32760100.8  0.0  0.0  0.0210.0",
    "    273152     821       0    1500    2321     15189         0     27750     42939    1785     12452         0    193601    206053                        71      21     17750      3150     24160 71.4  0.0  0.0  0.0200.0",
    "    159684     398       0    1575    1973      6925         0     27405     34330     921     12452         0     99892    112344                        33      10      8250      1500     13010 33.6  0.0  2.9  0.0210.0",
    "    147806     200       0    1425    1625      3480         0     24795     28275     936     12452         0    101519    113971                         8       2      2000       300      5560  8.4  0.0 25.9  0.0190.0",
    "    239378     288       0       0     288      5011         0         0      5011    2016     12452         0    218655    231107                         0       0         0         0      3260  0.0  0.0 72.0  0.0  0.0",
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
    // The full-load hours leave nothing uncharged by a day's mode: no line
    // after the count, the method marked after the loops' marks (none).
    EXPECT_EQ(Energy(27), "   0  2");
    EXPECT_EQ(Energy(28), "");
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Text(), "     7110525");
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

TEST_F(RunningCostRunTest, APlanWithOneSourcePerModeKeepsItsFigures)
{
    // Main and sub each on their own: every source is charged its rated
    // input for the month's full hours, byte for byte as before combined
    // plans shared them.
    for (int system : {1, 2}) {
        NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK1", system);
        r.SubRiyouKeitai.SetInt(0);
        Build().NetugenSystem(1, system, r);
    }
    ASSERT_TRUE(Run());
    const std::string energy = ReadFile(WorkPath("ENERGY.WK1"));
    const std::string golden = std::string(VRK_SOURCE_DIR) + "/tests/cost/running/golden/single_source_ENERGY.WK1";
    EXPECT_EQ(energy, vrktest::GoldenBytes(golden, energy));
}

TEST_F(RunningCostRunTest, JulyAnchorsMatchAnIndependentCalculation)
{
    clsCalcRunningCost engine;
    ScriptedProgress progress;
    int16_t position = 1;
    ASSERT_TRUE(engine.CalcRunningCost(progress, engine.GetGaugeCount(), position));
    const TukiEnergy& july = engine.Energy()[0][0][6];
    // The chillers: 2 × 40.0 kW for their half of the 360 kW design load,
    // 180 / 300 of the 154.0 h; the air handler of 2～4F: 5.5 kW × 10 h × 21
    // days × 3 storeys, within the secondary side.
    EXPECT_NEAR(july.Denki[0], 2 * 40.0 * 154.0 * 180 / 300, 1e-9);
    const double ahu1F = 3.7 * 10 * 21, ahu2to4F = 5.5 * 10 * 21 * 3, pumps = 2 * 3.7 * 10 * 21,
                 fanCoils = 10 * 0.05 * 10 * 21 * 4;
    EXPECT_DOUBLE_EQ(ahu2to4F, 3465.0);
    EXPECT_NEAR(july.Denki[2], ahu1F + ahu2to4F + pumps + fanCoils, 1e-9);
    EXPECT_NEAR(july.UntenJikan[0][0], 154.0 * 180 / 300, 1e-9);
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

// A blank input of an energy-using model would drop it from the energy and
// the contract: the run fails naming, in the user's words, the model by its
// kind and figures, the column, the step, the plan and system, and the
// results stay as they were.
TEST_F(RunningCostRunTest, ABlankInputInTheMasterFailsTheRunByName)
{
    ASSERT_TRUE(Run());
    Sql("UPDATE BuzaiKikaku SET EnergySyouhiryou11 = NULL;");
    const auto before = Snapshot();
    const std::string shown = FailedRun();
    EXPECT_EQ(shown, "マスターの値が空欄か不正です。\n「部材規格」 空冷ヒートポンプチラー 150kW の「電気消費量 (冷房熱源)」: 空欄\n"
                     "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「部材」で部材を選び「規格設定...」で直してから、"
                     "この計算をやり直してください。\nプラン1 ﾒｲﾝ");
    EXPECT_EQ(Snapshot(), before);
}

// The same for a value no number can be read from, changed in the master
// after the initial cost: an input or a capacity as text, full-width digits,
// a thousands separator or a negative figure, every model's. The message
// names the model the plan uses, the column and the value as found; the
// gas input of the main's electric chiller is never read, the sub's
// absorber burns gas.
TEST_F(RunningCostRunTest, AnUnusableModelValueInTheMasterFailsTheRunByName)
{
    ASSERT_TRUE(Run());
    const struct {
        const char* field;
        const char* value;
        const char* named;  // the model, column and value
        const char* place;
    } cases[] = {
        {"EnergySyouhiryou13", "'abc'", "冷温水ポンプ 1000A の「電気消費量 (搬送)」: abc", "ﾒｲﾝ"},
        {"EnergySyouhiryou11", "'１２'", "空冷ヒートポンプチラー 150kW の「電気消費量 (冷房熱源)」: １２", "ﾒｲﾝ"},
        {"EnergySyouhiryou12", "'1,000'", "空冷ヒートポンプチラー 150kW の「電気消費量 (暖房熱源)」: 1,000", "ﾒｲﾝ"},
        {"EnergySyouhiryou21", "-1", "吸収式冷温水機(ガス) 300kW の「ガス消費量 (冷房)」: -1", "ｻﾌﾞ"},
        {"Kikaku1", "'abc'", "空冷ヒートポンプチラー abc 160kW の「冷凍能力」: abc", "ﾒｲﾝ"},
        // The heating capacity of the chiller that heats: its loads are shared by it.
        {"Kikaku2", "'0'", "空冷ヒートポンプチラー 150kW の「加熱能力」: 0", "ﾒｲﾝ"},
        {"Kikaku2", "NULL", "空冷ヒートポンプチラー 150kW の「加熱能力」: 空欄", "ﾒｲﾝ"},
    };
    const std::string master = ReadFile(MasterPath());
    for (const auto& c : cases) {
        Sql(std::string("UPDATE BuzaiKikaku SET ") + c.field + " = " + c.value + ";");
        const auto before = Snapshot();
        const std::string shown = FailedRun();
        EXPECT_EQ(shown.rfind("マスターの値が空欄か不正です。\n「部材規格」 " + std::string(c.named) + "\n", 0), 0u) << shown;
        EXPECT_EQ(shown.substr(shown.rfind('\n')), std::string("\nプラン1 ") + c.place) << shown;
        EXPECT_EQ(Snapshot(), before) << c.field;
        WriteFile(MasterPath(), master);
    }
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
