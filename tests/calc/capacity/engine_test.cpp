// The capacity engine on small hand-made projects and the test catalogue:
// central and per-system heat sources, air handlers, distributed units, the
// run's gauge and its failures. Expected figures are worked by hand from
// the catalogue (see CapacityFixture.h) or from formulas written out here.
#include "tests/calc/capacity/CapacityFixture.h"

#include "calc/capacity/KikiYouryouPage.h"
#include "calc/loads/ShituFuka.h"
#include "platform/ScriptedMessages.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>

namespace {

using namespace capacitytest;
using LoadResultRecords::Maxfuka2Keitou;

class CapacityEngineTest : public CapacityFixture {
protected:
    void SetUp() override
    {
        CapacityFixture::SetUp();
        // The heat sources' totals the heat-load run writes for plan 1: no
        // load unless a test gives one.
        for (int32_t rec : {LoadResultRecords::NetugenMain, LoadResultRecords::NetugenSub})
            Totals(1, rec, Flat(0), Flat(0));
    }
    static NetuyouKikiRecord Kiki(int n, int plan = 1)
    {
        return Read<NetuyouKikiRecord>("NETUYOU.WK" + std::to_string(plan), n);
    }
    static KuuyouRecord Kuuyou(int n, int plan = 1) { return Read<KuuyouRecord>("KUUYOU.WK" + std::to_string(plan), n); }
    static int Records(const std::string& name) { return int(ReadFile(App().WorkDir + name).size() / 40); }
};

TEST_F(CapacityEngineTest, CentralUnitsWithTheirDittoRow)
{
    struct Case {
        int32_t peak;
        int model, count;
    } cases[] = {{350000, 2, 2}, {80000, 1, 1}};
    for (const Case& c : cases) {
        ForgetChoices();
        Build().NetugenSystem(1, 1, Source("000200", "000200"));
        Totals(1, 1, Flat(c.peak), Flat(20000));
        ASSERT_TRUE(Run()) << error;
        EXPECT_EQ(ReadFile(WorkPath("NETUYOU.WK1")).substr(0, 40), "     0" + std::string(34, ' '));
        ASSERT_EQ(Records("NETUYOU.WK1"), 3) << c.peak;
        const NetuyouKikiRecord first = Kiki(2), ditto = Kiki(3);
        EXPECT_EQ(first.BunruiCode.Text(), "000200");
        EXPECT_EQ(first.ReiDanKubunID.Int(), 1);
        EXPECT_EQ(first.KikakuNo.Int(), c.model) << c.peak;
        EXPECT_EQ(first.Suuryou.Int(), c.count) << c.peak;
        EXPECT_EQ(first.Fuka[0].Int(), c.peak);
        EXPECT_EQ(first.Fuka[1].Int(), 20000);
        EXPECT_EQ(ditto.KikakuNo.Text(), " 0");
        EXPECT_EQ(ditto.Suuryou.Text(), "    0");
        EXPECT_EQ(ditto.Fuka[0].Int(), c.peak);
        EXPECT_EQ(Records("KUUYOU.WK1"), 0);
    }
}

// Storage sizes the cooling units on the day's peak-cut level. A tank
// charged for cooling only (storage codes "11" water, "21" ice) leaves the
// heating unit on the heating peak; one that serves heating too ("10",
// "20") sizes heating on the heating day's own cut level, never on 0.
TEST_F(CapacityEngineTest, ThermalStorageCutsCoolingAndSizesHeatingOnItsOwnBasis)
{
    SetCoefficient(103, "0.9");
    // The day's heat over the efficiency x 10 + loaded hours, to the nearest
    // watt: cooling 10 h x 150 kW (the 100 kW unit chosen on the cut leaves
    // the tank 50 kW of each hour), heating 6 h x 150 kW.
    const int32_t coolingCut = int32_t(std::nearbyint(150000.0 * 10 / (0.9 * 10 + 10)));
    const int32_t heatingCut = int32_t(std::nearbyint(150000.0 * 6 / (0.9 * 10 + 6)));
    ASSERT_EQ(coolingCut, 78947);
    ASSERT_EQ(heatingCut, 60000);
    // The clinic's case: 36.79 kW of heating under a cooling-only ice tank is
    // 36 790 x 3.6 / 2257 = 58.7 kg/h of steam, 59 (0.059 t/h): the 0.1 t/h boiler.
    const int32_t clinicSteam = int32_t(std::trunc(36790 * 3.6 / 2257 + 0.5));
    ASSERT_EQ(clinicSteam, 59);
    struct Case {
        const char* name;
        int type, kubun;
        const char* heater;
        int32_t heatingPeak;
        int32_t heatingLoad;  // as written on the heating unit's row
        int model;
    } cases[] = {
        {"water, cooling only", 1, 1, "009900", 150000, 150000, 2},
        {"ice, cooling only", 2, 1, "009900", 150000, 150000, 2},
        {"water, cooling and heating", 1, 0, "009900", 150000, heatingCut, 1},
        {"ice, cooling and heating", 2, 0, "009900", 150000, heatingCut, 1},
        {"ice, cooling only, steam boiler", 2, 1, "005100", 36790, clinicSteam, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetChoices();
        NetugenSystemRecord sys = Source("000200", c.heater);
        sys.ChikunetusouTypeID.SetInt(c.type);
        sys.ChikunetuReiDanKubun.SetInt(c.kubun);
        Build().NetugenSystem(1, 1, sys);
        Totals(1, 1, Flat(150000, 8, 17), Flat(c.heatingPeak, 7, 12));
        ASSERT_TRUE(Run()) << error;
        ASSERT_EQ(Records("NETUYOU.WK1"), 5);
        EXPECT_EQ(Kiki(2).Fuka[0].Int(), coolingCut);
        EXPECT_EQ(Kiki(2).KikakuNo.Int(), 1);
        EXPECT_EQ(Kiki(2).Suuryou.Int(), 1);
        EXPECT_EQ(Kiki(4).BunruiCode.Text(), c.heater);
        EXPECT_EQ(Kiki(4).Fuka[1].Int(), c.heatingLoad);
        EXPECT_EQ(Kiki(4).KikakuNo.Int(), c.model);
        EXPECT_EQ(Kiki(4).Suuryou.Int(), 1);
    }
}

// A tank beside units that meet the peak by themselves stores nothing: 10 h
// x 100 kW of cooling cut to 52.6 kW takes the 100 kW unit, which meets the
// 100 kW peak. The system is sized and shown as one without a tank: the
// full peaks (the heating one too, where the tank would serve heating), and
// F15 shows them without the note that they are peak-cut values. 101 kW
// leaves the tank 1 kW of each of 10 hours: the loads are cut and the note
// shown.
TEST_F(CapacityEngineTest, ATankThatStoresNothingLeavesTheFullPeaksShownWithoutTheNote)
{
    SetCoefficient(103, "0.9");
    // The chiller-heater heats too: chosen on both loads. With the tank
    // charged for cooling only the 150 kW heating peak takes the 200 kW unit,
    // which meets the cooling peak alone; with the tank serving heating the
    // 100 kW unit meets both cut levels but the cooling peak by itself, so
    // the tank stores nothing and both full peaks take the 200 kW unit.
    const struct {
        int32_t coolingPeak;
        int kubun;
        bool stores;
        int model;
        int32_t cooling, heating;  // the loads written, W
        const char* shown;         // the cooling load on the page, kW
    } cases[] = {
        {100000, 1, false, 2, 100000, 150000, "100.000"},
        {100000, 0, false, 2, 100000, 150000, "100.000"},
        {101000, 0, true, 1, 53158, 60000, "53.158"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coolingPeak) + " " + std::to_string(c.kubun));
        ForgetChoices();
        NetugenSystemRecord sys = Source("000100", "000100");
        sys.ChikunetusouTypeID.SetInt(2);
        sys.ChikunetuReiDanKubun.SetInt(c.kubun);
        Build().NetugenSystem(1, 1, sys);
        Totals(1, 1, Flat(c.coolingPeak, 8, 17), Flat(150000, 7, 12));
        ScriptedPrompts prompts;
        ASSERT_TRUE(Run()) << error;
        EXPECT_TRUE(prompts.ShownPrompts().empty()) << "nothing short of its heating";
        EXPECT_EQ(Kiki(2).KikakuNo.Int(), c.model);
        EXPECT_EQ(Kiki(2).Suuryou.Int(), 1);
        EXPECT_EQ(Kiki(2).Fuka[0].Int(), c.cooling);
        EXPECT_EQ(Kiki(2).Fuka[1].Int(), c.heating);

        const std::vector<YouryouListEntry> list = MakeNetugenList(1, 0);
        ASSERT_EQ(list.size(), 1u);
        YouryouPage page = ShowNetuyou(1, 0, list[0], ReadSekkeiOndo());
        ASSERT_GE(page.RowCount(), 1);
        EXPECT_EQ(page.NoteVisible, c.stores);
        EXPECT_EQ(page.Rows[0].Text[7], c.shown);
        // Picked back, the run's model comes with the run's count, loads and note.
        const auto shown = page.Rows[0].Text;
        ASSERT_EQ(ChangeModel(page, 1, c.model), "");
        EXPECT_EQ(page.Rows[0].Text, shown);
        EXPECT_EQ(page.NoteVisible, c.stores);
    }
}

TEST_F(CapacityEngineTest, AnIceStorageUnitIsSizedOnTheDaysHeat)
{
    // The catalogue's ice storage holds 1000 or 2000 MJ a unit; the load is the
    // day's positive hourly totals in Wh x 3.6 kJ, compared in MJ.
    struct Case {
        Hours cooling;
        int32_t kj;
        int model, count;
    } cases[] = {
        // 10 h x 100 kW = 1 000 000 Wh = 3 600 000 kJ: 3600 / 2000 needs 2 units; 1000 x 2 < 3600.
        {Flat(100000, 8, 17), 3600000, 2, 2},
        // 4 h x 20 kW = 80 000 Wh = 288 000 kJ: one unit of the smallest.
        {Flat(20000, 10, 13), 288000, 1, 1},
        // 9 h x 50 kW, the night's negative hours left out: 1 620 000 kJ, above
        // 1000 MJ and below 2000 MJ: one unit of the larger.
        {[] {
             Hours h = Flat(50000, 9, 17);
             for (int i = 0; i < 8; ++i) h[std::size_t(i)] = -5000;
             return h;
         }(),
         1620000, 2, 1},
    };
    for (const Case& c : cases) {
        ForgetChoices();
        Build().NetugenSystem(1, 1, Source("000700", "000700"));
        // 3 h x 10 kW of heating = 108 000 kJ, recorded but not sized (a cooling-season source).
        Totals(1, 1, c.cooling, Flat(10000, 6, 8));
        ASSERT_TRUE(Run()) << error;
        ASSERT_EQ(Records("NETUYOU.WK1"), 3) << c.kj;
        const NetuyouKikiRecord row = Kiki(2);
        EXPECT_EQ(row.BunruiCode.Text(), "000700");
        EXPECT_EQ(row.Fuka[0].Int(), c.kj);
        EXPECT_EQ(row.Fuka[1].Int(), 108000);
        EXPECT_EQ(row.KikakuNo.Int(), c.model) << c.kj;
        EXPECT_EQ(row.Suuryou.Int(), c.count) << c.kj;
    }
}

// A steam boiler is sized on its heating peak as steam, whatever the plan's
// humidifiers: where they take the boiler's steam, the peak already holds
// the outdoor air's latent heating that steam meets. A peak of 124 000 W is
// 197.8 kg/h: the 0.2 t/h model, where adding the humidifiers' 5.5 kg/h
// (3.0 + 2.5 at the peaks) would have chosen the next one.
TEST_F(CapacityEngineTest, SteamBoilerOnItsHeatingPeakWhateverTheHumidifiers)
{
    for (const auto& [method, source] : {std::pair{2, 0}, std::pair{3, 1}, std::pair{3, 0}}) {
        SCOPED_TRACE(std::to_string(method) + "/" + std::to_string(source));
        Build().NetugenSystem(1, 1, Source("000200", "005100"));
        KuucyouSystemRecord scheme = Scheme("", "", "");
        scheme.KashitukiHoushiki.SetInt(method);
        scheme.KashitukiNetugen.SetInt(source);
        Build().KuucyouSystem(1, 1, scheme);
        Totals(1, 1, Flat(0), Flat(124000), 0, 3.0);
        Totals(1, 2, Flat(0), Flat(0), 0, 2.5);
        ASSERT_TRUE(Run()) << error;
        // kg/h = W x 3.6 / (kJ/kg), coefficient 102 = 2257.
        const int32_t expected = int32_t(std::trunc(124000 * 3.6 / 2257 + 0.5));
        EXPECT_EQ(expected, 198);
        ASSERT_EQ(Records("NETUYOU.WK1"), 3);
        EXPECT_EQ(Kiki(2).Fuka[1].Int(), expected);
        EXPECT_EQ(Kiki(2).KikakuNo.Int(), 2);
        EXPECT_EQ(Kiki(2).Suuryou.Int(), 1);
    }
}

TEST_F(CapacityEngineTest, KindSixDeductsThePerFloorHeatPumpsInput)
{
    Build().NetugenSystem(1, 1, Source("001200", "009900", 6));
    Build().Keitou(1, 1, 1, 1, 2);
    Totals(1, Maxfuka2Keitou(1, 1), Flat(5000), Flat(8000));
    Totals(1, 1, Flat(0), Flat(200000));
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(Records("NETUYOU.WK1"), 4);
    const NetuyouKikiRecord perFloor = Kiki(2);
    EXPECT_EQ(perFloor.BunruiCode.Text(), "001200");
    EXPECT_EQ(perFloor.FloorID.Int(), 1);
    EXPECT_EQ(perFloor.KeitouID.Int(), 1);
    EXPECT_EQ(perFloor.KikakuNo.Int(), 1);
    EXPECT_EQ(perFloor.Suuryou.Int(), 1);
    EXPECT_EQ(perFloor.Fuka[1].Int(), 8000);
    // One unit of 10 000 W taking 2 kW: the loop supplies L x (1 - 2000 / 10000).
    const int32_t expected = 200000 - int32_t(std::floor(2.0 * 1000 * 200000 / 10000 + 0.5));
    EXPECT_EQ(expected, 160000);
    EXPECT_EQ(Kiki(3).Fuka[1].Int(), expected);
    EXPECT_EQ(Kiki(3).KikakuNo.Int(), 2);
}

// Heat pumps of the loop that cool and heat (both ratings in kW, as every
// kind rated both ways), chosen on both loads of their system: 15 kW of
// cooling and 8 kW of heating take one 20/22 kW unit (two of 10 for
// cooling). The loop's boiler is relieved of what their input makes of
// its heating: 4.8 kW of 22 kW.
TEST_F(CapacityEngineTest, KindSixDeductsTheInputOfHeatPumpsRatedBothWays)
{
    Sql("UPDATE BuzaiBunrui SET ReiDanKubunID = 3 WHERE BunruiCode = '001200';"
        "UPDATE BuzaiKikaku SET Kikaku2 = '11', EnergySyouhiryou11 = 2.2, EnergySyouhiryou12 = 2.4 "
        "WHERE BuzaiIDL = 5 AND KikakuID = 1;"
        "UPDATE BuzaiKikaku SET Kikaku2 = '22', EnergySyouhiryou11 = 4.4, EnergySyouhiryou12 = 4.8 "
        "WHERE BuzaiIDL = 5 AND KikakuID = 2;");
    Build().NetugenSystem(1, 1, Source("001200", "009900", 6));
    Build().Keitou(1, 1, 1, 1, 2);
    Totals(1, Maxfuka2Keitou(1, 1), Flat(15000), Flat(8000));
    Totals(1, 1, Flat(0), Flat(200000));
    ASSERT_TRUE(Run()) << error;
    const NetuyouKikiRecord perFloor = Kiki(2);
    EXPECT_EQ(perFloor.BunruiCode.Text(), "001200");
    EXPECT_EQ(perFloor.KikakuNo.Int(), 2);
    EXPECT_EQ(perFloor.Suuryou.Int(), 1);
    const int32_t expected = 200000 - int32_t(std::floor(4.8 * 1000 * 200000 / 22000 + 0.5));
    EXPECT_EQ(expected, 156364);
    EXPECT_EQ(Kiki(3).Fuka[1].Int(), expected);
}

// Per-system units rated both ways ("001000", cooling 100/200/300 kW,
// uncorrected; its heating rating the third value, as the capacity window
// shows it) are chosen on both loads, count and model together: 150 kW of
// cooling and 250 kW of heating. Heating 80/160/240: no single unit meets
// 250, two of 200/160 meet both (400 and 320). Heating 100/200/300: one
// 300. Heating 300 kW corrected by 0.8 is 240: two of 200. Without heating
// ratings, or without a heating load, cooling alone: one 200.
TEST_F(CapacityEngineTest, PerSystemUnitsRatedBothWaysMeetBothLoads)
{
    const struct {
        const char* heatingRatings;  // Kikaku3 of the three models; "" none
        double heatingFactor;
        int32_t heating;
        int model, count;
    } cases[] = {
        {"80,160,240", 1, 250000, 2, 2}, {"100,200,300", 1, 250000, 3, 1}, {"100,200,300", 0.8, 250000, 2, 2},
        {"", 1, 250000, 2, 1},           {"100,200,300", 1, 0, 2, 1},
    };
    Build().NetugenSystem(1, 1, Source("001000", "001000"));
    Build().Keitou(1, 1, 1, 1, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.heatingRatings) + " x " + std::to_string(c.heatingFactor) + " / " +
                     std::to_string(c.heating));
        ForgetChoices();
        const std::string r = c.heatingRatings;
        for (int k = 1; k <= 3; ++k) {
            std::string value = "NULL";
            if (!r.empty()) {
                std::size_t from = 0;
                for (int i = 1; i < k; ++i) from = r.find(',', from) + 1;
                value = "'" + r.substr(from, r.find(',', from) - from) + "'";
            }
            Sql("UPDATE BuzaiKikaku SET Kikaku3 = " + value + " WHERE BuzaiIDL = 8 AND KikakuID = " +
                std::to_string(k) + ";");
        }
        Sql("UPDATE NouryokuTokusei SET DanbouNouryoku3 = " + std::to_string(c.heatingFactor) +
            " WHERE NouryokuTokuseiID = 1;");
        Totals(1, Maxfuka2Keitou(1, 1), Flat(150000), Flat(c.heating));
        // Without heating ratings the unit is then named short.
        ScriptedMessages anyPrompt([](const std::string&) {});
        ASSERT_TRUE(Run()) << error;
        EXPECT_EQ(Kiki(2).BunruiCode.Text(), "001000");
        EXPECT_EQ(Kiki(2).KikakuNo.Int(), c.model);
        EXPECT_EQ(Kiki(2).Suuryou.Int(), c.count);
    }
}

TEST_F(CapacityEngineTest, CombinedOperationTakesItsShareOfTheMainTotals)
{
    NetugenSystemRecord main = Source("000200", "000200");
    main.SubRiyouKeitai.SetInt(1);
    main.HeiyouRitu.SetInt(70);
    main.HeiyouJikan[0].SetInt(8);
    main.HeiyouJikan[1].SetInt(18);
    NetugenSystemRecord sub = main;
    Build().NetugenSystem(1, 1, main).NetugenSystem(1, 2, sub);
    Hours day = Flat(50000);
    for (int h = 8; h <= 17; ++h) day[std::size_t(h)] = 120000;
    Totals(1, 1, day, Flat(0));
    Totals(1, 2, Flat(999000), Flat(0));  // the sub's own totals are not used
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(Records("NETUYOU.WK1"), 5);
    // The main takes 70 % of the main peak in hours 8 to 17, capped at the hour's total.
    EXPECT_EQ(Kiki(2).Fuka[0].Int(), int32_t(std::floor(0.7 * 120000 + 0.5)));
    // The sub takes, in its own hours (18 to 8), what is left of the hour over
    // 30 % of the main peak: 50000 - 36000 = 14000; in the main's hours the
    // whole hour: 120000, its peak.
    EXPECT_EQ(Kiki(4).NetugenSystemNo.Int(), 2);
    EXPECT_EQ(Kiki(4).Fuka[0].Int(), 120000);
}

TEST_F(CapacityEngineTest, ACombinedPlanNeedsItsCombinationBeforeSizing)
{
    // Plan 1 combined, its share never saved: a 120 kW cooling peak would
    // size no central unit on either source.
    NetugenSystemRecord main = Source("000200", "000200");
    main.SubRiyouKeitai.SetInt(1);
    Build().NetugenSystem(1, 1, main).NetugenSystem(1, 2, main);
    Totals(1, 1, Flat(120000, 8, 17), Flat(0));
    const std::string header = ReadFile(WorkPath("HEADER.WK$")), system = ReadFile(WorkPath("SYSTEM.WK1"));
    EXPECT_FALSE(Run());
    const std::string unset = "プラン1 のシステム併用形態が設定されていません。\r\n"
                              "「システム併用形態」でメインの負担率と運転時間帯を設定してから、機器容量計算を行ってください。";
    EXPECT_EQ(error, unset);
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK1")), system);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("NETUYOU.WK1")));
    // A sub made combined in the heat-source window, its share not saved
    // yet, beside a main the window left at 0 %: the sub would take nothing.
    {
        NetugenSystemRecord saved = main, sub = main;
        saved.HeiyouRitu.SetInt(0);
        saved.HeiyouJikan[0].SetInt(0);
        saved.HeiyouJikan[1].SetInt(0);
        Build().NetugenSystem(1, 1, saved).NetugenSystem(1, 2, sub);
        error.clear();
        EXPECT_FALSE(Run());
        EXPECT_EQ(error, unset);
        EXPECT_FALSE(std::filesystem::exists(WorkPath("NETUYOU.WK1")));
    }

    // Saved as a standalone sub left it (main 0 %, hours 0～0): asked once,
    // naming the plan; stopping changes nothing, going on sizes the sub alone.
    struct Case {
        int share, from, to;
    } const doubtful[] = {{0, 8, 18}, {60, 0, 0}};
    for (const Case& c : doubtful) {
        main.HeiyouRitu.SetInt(c.share);
        main.HeiyouJikan[0].SetInt(c.from);
        main.HeiyouJikan[1].SetInt(c.to);
        Build().NetugenSystem(1, 1, main).NetugenSystem(1, 2, main);
        const std::string question =
            "プラン1 のシステム併用形態はメインの負担率が 0 % か、併用時間が 0～0 です。メインの負担率と運転時間帯は"
            "「システム併用形態」で設定します (負担率 0 % のメインシステムには熱源機器を選定しません)。\r\n計算を続けますか?";
        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox(question, vb::vbNo);
            error.clear();
            EXPECT_FALSE(Run());
            EXPECT_TRUE(error.empty()) << error;
            EXPECT_FALSE(std::filesystem::exists(WorkPath("NETUYOU.WK1")));
        }
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(question, vb::vbYes);
        EXPECT_TRUE(Run()) << error;
        std::filesystem::remove(WorkPath("NETUYOU.WK1"));
        std::filesystem::remove(WorkPath("KUUYOU.WK1"));
    }

    // Saved in the combination window: both sources sized, nothing asked.
    main.HeiyouRitu.SetInt(60);
    main.HeiyouJikan[0].SetInt(8);
    main.HeiyouJikan[1].SetInt(18);
    Build().NetugenSystem(1, 1, main).NetugenSystem(1, 2, main);
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(Kiki(2).NetugenSystemNo.Int(), 1);
    EXPECT_EQ(Kiki(4).NetugenSystemNo.Int(), 2);
    EXPECT_GT(Kiki(2).Suuryou.Int(), 0);
    EXPECT_GT(Kiki(4).Suuryou.Int(), 0);
}

TEST_F(CapacityEngineTest, AStandaloneSubSystemNoRoomUsesIsNamedAfterTheRun)
{
    Build().NetugenSystem(1, 1, Source("000200", "000200")).NetugenSystem(1, 2, Source("000100", "000100"));
    Totals(1, 1, Flat(100000), Flat(0));
    Totals(1, 2, Flat(0), Flat(0));
    // What the work folder held when the notice showed: the results already in place.
    struct Witness : ScriptedPrompts {
        int MsgBox(const std::string& prompt, int style, const std::string& title) override
        {
            committed = std::filesystem::exists(App().WorkDir + "NETUYOU.WK1") &&
                        !std::filesystem::exists(ResultCommit::TemporaryPath("NETUYOU.WK1"));
            return ScriptedPrompts::MsgBox(prompt, style, title);
        }
        bool committed = false;
    } prompts;
    prompts.AnswerMsgBox(std::string(clsCalcKikiYouryou::kUnusedSystems) + "\r\n\r\nプラン1 サブシステム", vb::vbOK);
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "機器容量計算");
    EXPECT_TRUE(prompts.committed);
}

TEST_F(CapacityEngineTest, GaugeOfTwoPlansAndTheSameSourceSizedOnce)
{
    for (int plan : {1, 2})
        Build().NetugenSystem(plan, 1, Source("000100", "000100")).NetugenSystem(plan, 2, Source("000100", "000100"));
    for (int plan : {1, 2}) Totals(plan, 1, Flat(150000), Flat(90000));
    clsCalcKikiYouryou engine;
    EXPECT_EQ(engine.GetGaugeCount(), 21);
    // No room uses either sub system: they are named after the run.
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(std::string(clsCalcKikiYouryou::kUnusedSystems) +
                             "\r\n\r\nプラン1 サブシステム\r\nプラン2 サブシステム",
                         vb::vbOK);
    ScriptedProgress progress;
    ASSERT_TRUE(Run(progress)) << error;
    EXPECT_EQ(progress.GaugeCalls(), 21);
    EXPECT_EQ(progress.Texts(ScriptedProgress::Kind::Message),
              (std::vector<std::string>{"処理中", "プラン1, ﾒｲﾝ", "プラン1, ｻﾌﾞ", "プラン2, ﾒｲﾝ", "プラン2, ｻﾌﾞ"}));
    // The main's one pair of rows; the sub's totals are 0: no row.
    ASSERT_EQ(Records("NETUYOU.WK1"), 3);
    EXPECT_EQ(Kiki(2).Suuryou.Int(), 1);
    EXPECT_EQ(Kiki(2).KikakuNo.Int(), 2);
}

TEST_F(CapacityEngineTest, AirHandlersPerSystem)
{
    Build().NetugenSystem(1, 1, Source("000200", "000200"));
    Build().KuucyouSystem(1, 1, Scheme("0200", "", "0201"));
    Build().Keitou(1, 1, 1, 1, 1).Keitou(1, 1, 2, 1, 3).Keitou(1, 1, 3, 2, 1);
    Totals(1, Maxfuka2Keitou(1, 1), Flat(45000), Flat(30000));
    Totals(1, Maxfuka2Keitou(1, 2), Flat(50000), Flat(10000), 25000);
    Totals(1, Maxfuka2Keitou(1, 3), Flat(45000), Flat(30000));  // on the sub: not sized
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(Records("KUUYOU.WK1"), 2);
    const KuuyouRecord ac = Kuuyou(1), oa = Kuuyou(2);
    EXPECT_EQ(ac.BunruiCode.Text(), "020000");
    EXPECT_EQ(ac.KeitouID.Int(), 1);
    EXPECT_EQ(ac.ShituNo.Int(), 0);
    EXPECT_EQ(ac.KikakuNo.Int(), 2);  // 45 / 40 gives 2 units; 28 x 2 >= 45
    EXPECT_EQ(ac.Suuryou.Int(), 2);
    EXPECT_EQ(ac.Fuka[0].Int(), 45000);
    EXPECT_EQ(ac.Fuka[1].Int(), 30000);
    EXPECT_EQ(oa.BunruiCode.Text(), "020100");
    EXPECT_EQ(oa.KeitouID.Int(), 2);
    EXPECT_EQ(oa.Fuka[0].Int(), 25000);  // the outdoor-air total
    EXPECT_EQ(oa.KikakuNo.Int(), 2);
    EXPECT_EQ(oa.Suuryou.Int(), 1);
}

TEST_F(CapacityEngineTest, AHeatingAirHandlerWithoutHeatingPeakGetsNoRow)
{
    Build().NetugenSystem(1, 1, Source("000200", "000200"));
    Build().KuucyouSystem(1, 1, Scheme("0210", "", ""));
    Build().Keitou(1, 1, 1, 1, 1);
    Totals(1, Maxfuka2Keitou(1, 1), Flat(45000), Flat(0));
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(Records("KUUYOU.WK1"), 0);
}

TEST_F(CapacityEngineTest, TheCharacteristicCorrectsTheAirHandlersCapacities)
{
    // Characteristic 2 gives 1.25 - 0.01 x 35 = 0.9: 52 kW needs 2 units; 28 x 0.9 x 2 = 50.4 < 52.
    Sql("UPDATE Buzai SET NouryokuTokuseiID = 2 WHERE BuzaiIDL = 6;");
    Build().NetugenSystem(1, 1, Source("000200", "000200"));
    Build().KuucyouSystem(1, 1, Scheme("0200", "", ""));
    Build().Keitou(1, 1, 1, 1, 1);
    Totals(1, Maxfuka2Keitou(1, 1), Flat(52000), Flat(0));
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(Kuuyou(1).KikakuNo.Int(), 3);
    EXPECT_EQ(Kuuyou(1).Suuryou.Int(), 2);
}

class DistributedUnitTest : public CapacityEngineTest {
protected:
    void SetUp() override
    {
        CapacityEngineTest::SetUp();
        SetCoefficient(114, "3");
        SetCoefficient(115, "5");
        Build().NetugenSystem(1, 1, Source("000200", "000200"));
        Build().Keitou(1, 1, 1, 1, 2);
        // The heat-load run's records of the systems the rooms are served by: not read here.
        SystemLoads({1});
    }
    // Those records for the group's systems of the IDs given.
    void SystemLoads(std::initializer_list<int> ids)
    {
        for (int keitou : ids) Totals(1, Maxfuka2Keitou(1, keitou), Flat(0), Flat(0));
    }
    // A room of the distributed system with its unit type and outdoor-air system.
    int Room(double chouhen, double tanpen, int count, int unitType, KeitouRef outdoor = {})
    {
        int n = 0;
        RectRoom(1, chouhen, tanpen, count, &n);
        Build().RoomPlan(1, 1, n, {1, 1}, unitType, outdoor);
        return n + 1;
    }
};

TEST_F(DistributedUnitTest, TheWorkedTableOfACeilingCategory)
{
    Build().KuucyouSystem(1, 1, Scheme("", "0202", ""));
    const int32_t loads[] = {16000, 40000, 6000, 0};
    for (int32_t l : loads) RoomLoads(1, Room(12, 6, 1, 1), {{{l, l, 0, 0}, {l / 2, l / 2, 0, 0}}});
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(Records("KUUYOU.WK1"), 3);
    const int expected[3][3] = {{1, 2, 8}, {2, 4, 12}, {3, 1, 5}};  // room, model, units
    for (int i = 0; i < 3; ++i) {
        const KuuyouRecord r = Kuuyou(i + 1);
        EXPECT_EQ(r.BunruiCode.Text(), "020200");
        EXPECT_EQ(r.FloorID.Int(), 1);
        EXPECT_EQ(r.KeitouID.Int(), 0);
        EXPECT_EQ(r.ShituNo.Int(), expected[i][0]);
        EXPECT_EQ(r.KikakuNo.Int(), expected[i][1]) << i;
        EXPECT_EQ(r.Suuryou.Int(), expected[i][2]) << i;
        EXPECT_EQ(r.Fuka[0].Int(), loads[i]);
        EXPECT_EQ(r.Fuka[1].Int(), loads[i] / 2);
    }
}

TEST_F(DistributedUnitTest, DividedRoomsFloorStandingSpacingsAndASmallRoom)
{
    Build().KuucyouSystem(1, 1, Scheme("", "0202", ""));
    // Two 6 x 6 rooms: 2 x 2 units each on 8 kW: 2.0 kW a unit, model 2, (8000 + 2199) \ 2200 = 4, twice.
    RoomLoads(1, Room(12, 6, 2, 1), {{{16000, 16000, 0, 0}, {0, 0, 0, 0}}});
    // Floor-standing (type 4, "020203"), 12 \ 5 = 2 in one row: 3 kW a unit, model 4, (6000 + 3599) \ 3600 = 2.
    RoomLoads(1, Room(12, 6, 1, 4), {{{6000, 6000, 0, 0}, {0, 0, 0, 0}}});
    // 2 x 2 m under a 3 m spacing: layout 0, taken as 1: model 2 for 2 kW, one unit.
    RoomLoads(1, Room(2, 2, 1, 1), {{{2000, 2000, 0, 0}, {0, 0, 0, 0}}});
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(Records("KUUYOU.WK1"), 3);
    EXPECT_EQ(Kuuyou(1).KikakuNo.Int(), 2);
    EXPECT_EQ(Kuuyou(1).Suuryou.Int(), 8);
    EXPECT_EQ(Kuuyou(2).BunruiCode.Text(), "020203");
    EXPECT_EQ(Kuuyou(2).KikakuNo.Int(), 4);
    EXPECT_EQ(Kuuyou(2).Suuryou.Int(), 2);
    EXPECT_EQ(Kuuyou(3).KikakuNo.Int(), 2);
    EXPECT_EQ(Kuuyou(3).Suuryou.Int(), 1);

}

TEST_F(DistributedUnitTest, SpacingsAsTheyConvert)
{
    Build().KuucyouSystem(1, 1, Scheme("", "0202", ""));
    RoomLoads(1, Room(12, 6, 1, 1), {{{16000, 16000, 0, 0}, {0, 0, 0, 0}}});
    const struct {
        const char* spacing;
        int model, units;
    } cases[] = {{"2.5", 1, 12}, {"3.5", 4, 5}};
    for (const auto& c : cases) {
        ForgetChoices();
        SetCoefficient(114, c.spacing);
        ASSERT_TRUE(Run()) << error;
        EXPECT_EQ(Kuuyou(1).KikakuNo.Int(), c.model) << c.spacing;
        EXPECT_EQ(Kuuyou(1).Suuryou.Int(), c.units) << c.spacing;
    }
}

TEST_F(DistributedUnitTest, TheThreeOutdoorAirPathsOnTotalAndOnSensibleLoads)
{
    SetCoefficient(3, "0.6");
    // The main scheme's multi indoor units on totals, the sub's fan-coil units on sensible loads.
    Build().NetugenSystem(1, 2, Source("000200", "000200"));
    // The outdoor-air handlers' systems with their schemes' handler, as the scheme window makes them.
    Build().KuucyouSystem(1, 1, Scheme("", "0205", "0201")).KuucyouSystem(1, 2, Scheme("", "0202", "0201"));
    Build().Keitou(1, 1, 2, 1, 3).Keitou(1, 1, 3, 2, 2).Keitou(1, 1, 4, 2, 3);
    SystemLoads({2, 3, 4});
    const KeitouRef paths[2][3] = {{{1, 2}, {0, -1}, {}}, {{1, 4}, {0, -1}, {}}};
    for (int system = 0; system < 2; ++system) {
        for (const KeitouRef& o : paths[system]) {
            int n = 0;
            RectRoom(1, 12, 6, 1, &n);
            Build().RoomPlan(1, 1, n, {1, system == 0 ? 1 : 3}, 1, o);
            RoomLoads(1, n + 1, {{{8000, 10000, 3000, 5000}, {0, 0, 0, 0}}});
        }
    }
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(Records("KUUYOU.WK1"), 6);
    for (int system = 0; system < 2; ++system) {
        const bool sensible = system == 1;
        // Room load alone; plus the outdoor-air load less 60 %; the whole load.
        const int32_t room = sensible ? 8000 : 10000, outdoor = sensible ? 3000 : 5000;
        const int32_t expected[] = {room, room + int32_t(std::floor(0.4 * outdoor + 0.5)), room + outdoor};
        for (int i = 0; i < 3; ++i) {
            const KuuyouRecord r = Kuuyou(system * 3 + i + 1);
            EXPECT_EQ(r.BunruiCode.Text(), sensible ? "020200" : "020500");
            EXPECT_EQ(r.Fuka[0].Int(), expected[i]) << system << i;
        }
    }
}

TEST_F(DistributedUnitTest, OutdoorAirThroughAHandlerThatTakesItsAirFromAnotherSystem)
{
    SetCoefficient(3, "0.6");
    KuucyouSystemRecord scheme = Scheme("", "0205", "0201");
    scheme.ZennetuKoukankiCode.SetText("030100");
    Build().KuucyouSystem(1, 1, scheme);
    // System 1 (slot 0) is the rooms' own; 2 an outdoor-air handler; 3 a heat exchanger.
    Build().Keitou(1, 1, 2, 1, 3).Keitou(1, 1, 3, 1, 4);
    SystemLoads({2});  // a heat exchanger has none
    struct Case {
        const char* path;
        KeitouRef handlerAir;  // where the handler itself takes its air
        KeitouRef roomAir;
        int32_t expected;
    } cases[] = {
        // The handler treats the outdoor air whatever feeds it: the room load alone.
        {"handler fed by the heat exchanger", {1, 3}, {1, 2}, 10000},
        {"handler fed straight from outside", {0, -1}, {1, 2}, 10000},
        {"handler fed by itself", {1, 2}, {1, 2}, 10000},
        // The heat exchanger alone: the room plus the outdoor air less 60 %, 10000 + 0.4 x 5000.
        {"heat exchanger only", {}, {1, 3}, 12000},
    };
    for (const Case& c : cases) {
        Build().KeitouAir(1, 1, 1, c.handlerAir.Group, c.handlerAir.ID, false);
        int n = 0;
        RectRoom(1, 12, 6, 1, &n);
        Build().RoomPlan(1, 1, n, {1, 1}, 1, c.roomAir);
        RoomLoads(1, n + 1, {{{8000, 10000, 3000, 5000}, {0, 0, 0, 0}}});
        ASSERT_TRUE(Run()) << c.path << ": " << error;
        const int rows = Records("KUUYOU.WK1");
        ASSERT_GE(rows, 1) << c.path;
        EXPECT_EQ(Kuuyou(rows).ShituNo.Int(), n + 1) << c.path;
        EXPECT_EQ(Kuuyou(rows).Fuka[0].Int(), c.expected) << c.path;
    }
}

TEST_F(DistributedUnitTest, AMissingCategorySkipsItsRoomsOnly)
{
    Build().KuucyouSystem(1, 1, Scheme("", "0205", ""));
    RoomLoads(1, Room(12, 6, 1, 2), {{{4000, 4000, 0, 0}, {0, 0, 0, 0}}});
    RoomLoads(1, Room(12, 6, 1, 3), {{{4000, 4000, 0, 0}, {0, 0, 0, 0}}});  // "020502" is not in the catalogue
    RoomLoads(1, Room(12, 6, 1, 2), {{{4000, 4000, 0, 0}, {0, 0, 0, 0}}});
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(Records("KUUYOU.WK1"), 2);
    EXPECT_EQ(Kuuyou(1).BunruiCode.Text(), "020501");
    EXPECT_EQ(Kuuyou(2).ShituNo.Int(), 3);
}

TEST_F(DistributedUnitTest, AHeatingOnlyCategoryComparesItsOwnCapacity)
{
    Build().KuucyouSystem(1, 1, Scheme("", "0206", ""));
    RoomLoads(1, Room(12, 6, 1, 1), {{{0, 0, 0, 0}, {16000, 16000, 0, 0}}});
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(Records("KUUYOU.WK1"), 1);
    // As on the cooling pass: Kikaku1 x 1000 x f, 2200 W: (16000 + 2199) \ 2200 = 8.
    EXPECT_EQ(Kuuyou(1).KikakuNo.Int(), 2);
    EXPECT_EQ(Kuuyou(1).Suuryou.Int(), 8);
}

TEST_F(DistributedUnitTest, SubOnlyPlanSizesItsRoomsWithItsOwnAssignments)
{
    Build().NetugenSystem(1, 1, NetugenSystemRecord{});
    Build().NetugenSystem(1, 2, Source("000200", "000200"));
    Build().KuucyouSystem(1, 2, Scheme("", "0202", ""));
    Build().EditKeitou(1, 1, 0, [](KeitouRecord& r) { r.NetugenSystemNo.SetInt(2); });
    RoomLoads(1, Room(12, 6, 1, 1), {{{16000, 16000, 0, 0}, {0, 0, 0, 0}}});
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(Records("KUUYOU.WK1"), 1);
    EXPECT_EQ(Kuuyou(1).NetugenSystemNo.Int(), 2);
    EXPECT_EQ(Kuuyou(1).Suuryou.Int(), 8);
}

TEST_F(DistributedUnitTest, FailuresInsteadOfCutFieldsOrRuntimeErrors)
{
    Build().KuucyouSystem(1, 1, Scheme("", "0202", ""));
    const int n = Room(12, 6, 1, 1);
    RoomLoads(1, n, {{{16000, 16000, 0, 0}, {0, 0, 0, 0}}});
    const std::string before = ReadFile(WorkPath("HEADER.WK$"));

    SetCoefficient(114, "0.4");
    EXPECT_FALSE(Run());
    EXPECT_NE(error.find("分散型空調機配置間隔(天井型)"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(WorkPath("KUUYOU.WK1")));
    SetCoefficient(114, "3");

    // 900 MW on 3.6 kW units: 250 000 units do not fit the five digits.
    RoomLoads(1, n, {{{900000000, 900000000, 0, 0}, {0, 0, 0, 0}}});
    EXPECT_FALSE(Run());
    EXPECT_NE(error.find("プラン1 「空調機能力」の台数: 250000"), std::string::npos) << error;

    // A room numbered 100 or more cannot be recorded: named.
    RoomLoads(1, n, {{{16000, 16000, 0, 0}, {0, 0, 0, 0}}});
    int m = 0;
    Build().Room(1, 0, 1, "大部屋", &m);
    Build().EditRoom(1, m, [](ShituRecord& r) {
        r.ShituNo.SetInt(123);
        r.Menseki.SetNumber(72, "0.0");
        r.KuucyouShitu.ShituCount.SetInt(1);
    });
    Build().Outline(1, m, {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}});
    Build().RoomPlan(1, 1, m, {1, 1}, 1);
    RoomLoads(1, 123, {{{16000, 16000, 0, 0}, {0, 0, 0, 0}}});
    EXPECT_FALSE(Run());
    EXPECT_NE(error.find("室番号が100以上"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), before);
}

TEST_F(CapacityEngineTest, DataErrorsFailTheRunNamingWhatWasRead)
{
    struct Case {
        std::string source;
        std::string sql;
        int peakHour;
        const char* expected;
    } cases[] = {
        // A characteristic the master lacks: named as a blank one is.
        {"009700", "", 0, "「能力特性」 の「名称」: 空欄"},
        // An hour past the day's: the loads are not whole.
        {"000200", "", 25, "MAXFUKA2.WK1\r\n\r\nファイルが壊れているため読み込めません。「熱負荷計算」"},
        {"000200", "DELETE FROM BuzaiKikaku WHERE BuzaiIDL = 1 AND KikakuID = 2;", 0,
         "マスターの「部材規格」 冷温水機 の機種が 1 番目から順に並んでいません。"},
    };
    for (const Case& c : cases) {
        if (!c.sql.empty()) {
            Sql(c.sql);
        }
        Build().NetugenSystem(1, 1, Source(c.source, c.source));
        Totals(1, 1, Flat(350000), Flat(0));
        if (c.peakHour) {
            Maxfuka2Record r = Read<Maxfuka2Record>("MAXFUKA2.WK1", 1);
            r.ReiDan[0].SaidaiJikoku.SetInt(c.peakHour);
            ProjectBuilder::Write("MAXFUKA2.WK1", 1, r);
        }
        error.clear();
        EXPECT_FALSE(Run()) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(CapacityEngineTest, AModelBeyondTheNinetyNinthFails)
{
    std::string sql = "BEGIN; INSERT INTO Buzai (BuzaiIDL, BuzaiName, NouryokuTokuseiID, SecchiIchi) VALUES (50, '大', 1, 2);"
                      "INSERT INTO BuzaiBunrui (BunruiCode, BuzaiIDL, BunruiName, ReiDanKubunID) VALUES "
                      "('009600', 50, '大', 1);";
    for (int k = 1; k <= 100; ++k)
        sql += "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Tanka1, TeikakuSyuturyoku, EnergySyouhiryou11, "
               "EnergySyouhiryou12, EnergySyouhiryou21, EnergySyouhiryou22, EnergySyouhiryou31, EnergySyouhiryou32) "
               "VALUES (50, " + std::to_string(k) + ", '" + std::to_string(k) + "', 1, 0, 0, 0, 0, 0, 0, 0);";
    Sql(sql + "COMMIT;");
    Build().NetugenSystem(1, 1, Source("009600", "009600"));
    Totals(1, 1, Flat(99500), Flat(0));
    EXPECT_FALSE(Run());
    EXPECT_EQ(error.rfind("選ばれた機種を記録できません。プラン1 「熱源機器容量」の部材の機種が 99 件を超えています。", 0), 0u)
        << error;
}

TEST_F(CapacityEngineTest, ASourceClassTheCatalogueLacksFailsNamingPlanSystemAndClass)
{
    // A gas boiler chosen before the catalogue lost its class (005101 is not
    // in the test catalogue): a 200 kW heating load must not pass unsized.
    Build().NetugenSystem(1, 1, Source("000200", "005101"));
    Totals(1, 1, Flat(100000), Flat(200000));
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    EXPECT_FALSE(Run());
    // Named as the windows name it, with the step: no internal code.
    EXPECT_EQ(error, "熱源機器がマスターにありません。\nプラン1 メインシステム (暖房熱源)。「熱源システム」で熱源を選び直すか、"
                     "その熱源の機器を含むマスターを入れ直してください");
    EXPECT_FALSE(std::filesystem::exists(WorkPath("NETUYOU.WK1")));
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
}

TEST_F(CapacityEngineTest, ARunWithoutAPlanSaysSo)
{
    EXPECT_FALSE(Run());
    EXPECT_EQ(error, clsCalcKikiYouryou::kNoPlan);
}

TEST_F(CapacityEngineTest, TheQuestionForASourceWithoutCharacteristic)
{
    Build().NetugenSystem(1, 1, Source("009800", "009800"));
    Totals(1, 1, Flat(50000), Flat(0));
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("熱源機器に能力特性が設定されていません。\r\n計算を続けますか?\r\n\r\n【能力特性なし】",
                             vb::vbNo);
        EXPECT_FALSE(Run());
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_FALSE(std::filesystem::exists(WorkPath("NETUYOU.WK1")));
    }
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("熱源機器に能力特性が設定されていません。\r\n計算を続けますか?\r\n\r\n【能力特性なし】", vb::vbYes);
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(Kiki(2).Suuryou.Int(), 1);
}

}  // namespace

namespace {

// A unit whose heating capacity falls short of its heating load is named
// once the results are in place. The chiller-heater that heats and the air
// handler take the count and model that meet both loads, and are named only
// for a heating load no listed model meets: here a catalogue whose air
// handlers carry no heating rating.
TEST_F(CapacityEngineTest, AUnitShortOfItsHeatingLoadIsNamedAfterTheRun)
{
    const std::string unit = "プラン1 ﾒｲﾝ 空調機 [ 101] 事務室系統: 暖房能力 0.00 [kW], 暖房負荷 45.000 [kW]";
    struct Case {
        int32_t centralHeating, unitHeating;
        bool unrated;  // the air handlers' heating ratings cleared
        int centralModel, unitModel, unitCount;
        std::vector<std::string> named;
    } cases[] = {
        // 150 kW of cooling with 250 kW of heating takes the 300 kW unit
        // (the 200 kW one chosen on cooling alone fell short).
        {250000, 20000, false, 3, 2, 1, {}},
        {150000, 45000, false, 2, 2, 2, {}},  // two 28 kW units meet 25 and 45 kW
        {250000, 45000, false, 3, 2, 2, {}},
        {200000, 28000, false, 2, 2, 1, {}},
        {200000, 35000, false, 2, 3, 1, {}},
        {250000, 45000, true, 3, 2, 1, {unit}},  // on cooling alone: one 28 kW unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.centralHeating) + " / " + std::to_string(c.unitHeating));
        ForgetChoices();
        Build().NetugenSystem(1, 1, Source("000100", "000100"));
        Build().KuucyouSystem(1, 1, Scheme("0200", "", ""));
        if (!std::filesystem::exists(WorkPath("KEITOU.WK1"))) {
            Build().Keitou(1, 1, 1, 1, 1);
            Build().EditKeitou(1, 1, 0, [](KeitouRecord& r) { r.KeitouName.SetText("事務室系統"); });
        }
        if (c.unrated) Sql("UPDATE BuzaiKikaku SET Kikaku2 = '' WHERE BuzaiIDL = 6;");
        Totals(1, 1, Flat(150000), Flat(c.centralHeating));
        Totals(1, Maxfuka2Keitou(1, 1), Flat(25000), Flat(c.unitHeating));
        ScriptedPrompts prompts;
        if (!c.named.empty()) {
            std::string text = std::string(kHeatingShortfall) + "\r\n";
            for (const std::string& line : c.named) text += "\r\n" + line;
            text += std::string("\r\n\r\n") + kHeatingShortfallRemedy;
            prompts.AnswerMsgBox(text, vb::vbOK);
        }
        ASSERT_TRUE(Run()) << error;
        EXPECT_EQ(Kiki(2).KikakuNo.Int(), c.centralModel);
        EXPECT_EQ(Kiki(2).Suuryou.Int(), 1);
        EXPECT_EQ(Kuuyou(1).KikakuNo.Int(), c.unitModel);
        EXPECT_EQ(Kuuyou(1).Suuryou.Int(), c.unitCount);
        if (!c.named.empty()) {
            ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
            EXPECT_EQ(prompts.ShownPrompts()[0].title, "機器容量計算");
            EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbExclamation);
        } else {
            EXPECT_TRUE(prompts.ShownPrompts().empty());
        }
    }
}

// An air handler rated both ways: count and model together, the fewest
// units of one model meeting both loads, then the smallest model at that
// count (test catalogue 20/28/40 kW, corrected by 0.9 in heating under
// characteristic 1's heating curve: 18, 25.2 and 36 kW); a rerun chooses
// the same, and nothing is named short.
TEST_F(CapacityEngineTest, AnAirHandlerMeetsItsCoolingAndItsHeatingLoad)
{
    Sql("UPDATE NouryokuTokusei SET DanbouNouryoku3 = 0.9 WHERE NouryokuTokuseiID = 1;");
    struct Case {
        int32_t cooling, heating;
        int model, count;
    } cases[] = {
        {18000, 17000, 1, 1},  // 20 x 0.9 = 18 >= 17
        {18000, 19000, 2, 1},  // 18 < 19: 28 x 0.9 = 25.2
        {25000, 26000, 3, 1},  // 25.2 < 26: 36
        {45000, 50000, 2, 2},  // two units of 28 (50.4 >= 50) as of 40
        {45000, 60000, 3, 2},  // 2 x 25.2 < 60, 2 x 36 = 72
        {45000, 80000, 3, 3},  // 2 x 36 = 72 < 80; 3 x 36 = 108 (28: 4 units, 20: 5)
        {25000, 0, 2, 1},      // cooling alone
    };
    Build().NetugenSystem(1, 1, Source("000200", "000200"));
    Build().KuucyouSystem(1, 1, Scheme("0200", "", ""));
    Build().Keitou(1, 1, 1, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cooling) + " / " + std::to_string(c.heating));
        ForgetChoices();
        Totals(1, Maxfuka2Keitou(1, 1), Flat(c.cooling), Flat(c.heating));
        for (int run = 0; run < 2; ++run) {
            ScriptedPrompts prompts;
            ASSERT_TRUE(Run()) << error;
            EXPECT_EQ(Kuuyou(1).KikakuNo.Int(), c.model) << "run " << run;
            EXPECT_EQ(Kuuyou(1).Suuryou.Int(), c.count) << "run " << run;
            EXPECT_TRUE(prompts.ShownPrompts().empty()) << "run " << run;
        }
    }
}

// A heat pump behind a tank is held against the heating it was sized on:
// the heating day's cut level where the tank serves heating ("10"), the
// heating peak where it is charged for cooling only ("11"). 10 h x 150 kW of
// cooling cut to 78.9 kW takes one 100 kW unit (100 kW heating), which
// leaves the tank something to store; 6 h x 150 kW of heating cut to
// 150 x 6 / (0.9 x 10 + 6) = 60 kW fits it, the 150 kW peak does not.
TEST_F(CapacityEngineTest, AStoragePlansHeatingIsComparedWithWhatItWasSizedOn)
{
    SetCoefficient(103, "0.9");
    // Chosen on both loads, the unit meets what it is compared with: the
    // cut heating beside a tank serving heating (the 100 kW unit, the tank
    // storing), the 150 kW heating peak beside one charged for cooling only
    // (the 200 kW unit, which meets the cooling peak too: no tank, full peaks).
    for (int kubun : {0, 1}) {
        SCOPED_TRACE(kubun);
        ForgetChoices();
        NetugenSystemRecord sys = Source("000100", "000100");
        sys.ChikunetusouTypeID.SetInt(1);
        sys.ChikunetuReiDanKubun.SetInt(kubun);
        Build().NetugenSystem(1, 1, sys);
        Totals(1, 1, Flat(150000, 8, 17), Flat(150000, 7, 12));
        ScriptedPrompts prompts;
        ASSERT_TRUE(Run()) << error;
        EXPECT_EQ(Kiki(2).KikakuNo.Int(), kubun == 1 ? 2 : 1);
        EXPECT_EQ(Kiki(2).Fuka[0].Int(), kubun == 1 ? 150000 : 78947);
        EXPECT_EQ(Kiki(2).Fuka[1].Int(), kubun == 1 ? 150000 : 60000);
        EXPECT_TRUE(prompts.ShownPrompts().empty());

        // The window's mark agrees with the notice.
        const std::vector<YouryouListEntry> list = MakeNetugenList(1, 0);
        ASSERT_EQ(list.size(), 1u);
        const YouryouPage page = ShowNetuyou(1, 0, list[0], ReadSekkeiOndo());
        ASSERT_GE(page.RowCount(), 1);
        EXPECT_FALSE(page.Rows[0].HeatingShort);
        EXPECT_FALSE(page.TotalHeatingShort);
    }
}

// A central heat source rated both ways that is the plan's heating source
// too is chosen on both loads, count and model together (test catalogue
// 100/200/300 kW both ways); one whose plan heats with another source is
// chosen on cooling. A rerun chooses the same, and nothing is named short.
TEST_F(CapacityEngineTest, AHeatSourceThatHeatsMeetsItsCoolingAndItsHeatingLoad)
{
    struct Case {
        const char* heater;
        int32_t cooling, heating;
        int model, count;
    } cases[] = {
        {"000100", 150000, 250000, 3, 1},  // 200 < 250: the 300 kW unit (cooling alone: 200 kW)
        {"000100", 150000, 190000, 2, 1},
        {"000100", 350000, 550000, 3, 2},  // 2 x 300; cooling alone: 2 x 200 = 400 < 550
        {"000100", 350000, 650000, 3, 3},
        {"000100", 250000, 0, 3, 1},       // cooling alone
        {"009900", 150000, 250000, 2, 1},  // the heater heats: cooling alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.heater) + " " + std::to_string(c.cooling) + " / " + std::to_string(c.heating));
        ForgetChoices();
        Build().NetugenSystem(1, 1, Source("000100", c.heater));
        Totals(1, 1, Flat(c.cooling), Flat(c.heating));
        for (int run = 0; run < 2; ++run) {
            ScriptedPrompts prompts;
            ASSERT_TRUE(Run()) << error;
            EXPECT_EQ(Kiki(2).BunruiCode.Text(), "000100");
            EXPECT_EQ(Kiki(2).KikakuNo.Int(), c.model) << "run " << run;
            EXPECT_EQ(Kiki(2).Suuryou.Int(), c.count) << "run " << run;
            EXPECT_TRUE(prompts.ShownPrompts().empty()) << "run " << run;
        }
    }
}

}  // namespace
