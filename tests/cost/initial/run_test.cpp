// The initial-cost run: the hand-worked project's bill of materials after the
// heat-source and air-conditioner phases, the storage recomputation, and the
// run's progress, stops, failures and commit.
#include "InitialCostFixture.h"
#include "calc/capacity/LostModels.h"
#include "cost/initial/clsCalcTotalCost.h"

#include "core/ProjectFile.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/FailingResultOps.h"

#include <cmath>
#include <map>

namespace initialtest {
namespace {

using vrktest::EquipmentRow;

class InitialRunTest : public InitialCostFixture {
protected:
    // The bill of materials of plan 1's main system after step `step`.
    void Capture(int step)
    {
        afterStep = [this, step](int s, const clsInitialBuzai& b) {
            if (s == step && bom.empty()) bom = vrktest::BillOfMaterialsText(b);
        };
    }
    // Plan 1's sub system: the main system's pair, standalone, with its own
    // loads; its units as given.
    void SubSystem(const std::vector<EquipmentRow>& netuyou)
    {
        NetugenSystemRecord sub = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
        Build().NetugenSystem(1, 2, sub);
        Build().Totals(1, LoadResultRecords::NetugenSub, Flat(50000, 8, 17), Flat(40000, 8, 17));
        std::vector<EquipmentRow> rows{
            {.code = "000100", .kubun = 3, .kikaku = " 5", .suuryou = "    1", .cool = 200000, .heat = 150000},
            {.code = "000100", .kubun = 3, .kikaku = " 0", .suuryou = "    0", .cool = 200000, .heat = 150000}};
        rows.insert(rows.end(), netuyou.begin(), netuyou.end());
        Build().NetuyouRows(1, rows);
    }
    std::vector<std::string> Temporaries() const
    {
        std::vector<std::string> left;
        for (const auto& [name, bytes] : Snapshot())
            if (name.find(".TM") != std::string::npos || name.find(".BK") != std::string::npos) left.push_back(name);
        return left;
    }
    std::string bom;
};

TEST_F(InitialRunTest, HandWorkedProjectAfterTheHeatSourceAndAirConditionerPhases)
{
    Build().InitialCostProject();
    Capture(2);
    notices.Add(1, 1, "left from", "an earlier run");
    ASSERT_TRUE(Run()) << error;
    // The set of pair (1, 1, 1, 1) in the sample (steam humidifiers and their
    // pipes with it: a generator of their own serves any plant); the chiller of model 5
    // outdoors (1) on the roof entry (0), its zero copy row passed over; the
    // air handlers indoors (2) per floor row and system 1; the fan-coil units
    // per room (ShituNo 4), position 0, eight of model 3 on each floor row.
    EXPECT_EQ(bom,
              "000100 (7 models)\n"
              "  [0 1 0 0 0] 5x1\n"
              "  total 5x1\n"
              "010300 (50 models)\n"
              "010301 (50 models)\n"
              "010302 (50 models)\n"
              "010303 (50 models)\n"
              "010304 (50 models)\n"
              "010305 (50 models)\n"
              "020000 (8 models)\n"
              "  [1 2 0 1 0] 4x1\n"
              "  [2 2 0 1 0] 5x1\n"
              "  total 4x1 5x1\n"
              "020100 (7 models)\n"
              "020200 (6 models)\n"
              "  [1 0 0 0 4] 3x8\n"
              "  [2 0 0 0 4] 3x8\n"
              "  total 3x16\n"
              "020201 (8 models)\n"
              "020202 (4 models)\n"
              "020203 (6 models)\n"
              "030000 (6 models)\n"
              "030100 (7 models)\n"
              "030200 (6 models)\n"
              "030201 (4 models)\n"
              "030400 (5 models)\n"
              "030401 (5 models)\n"
              "030402 (5 models)\n"
              "040000 (11 models)\n"
              "040002 (11 models)\n"
              "040008 (10 models)\n"
              "040009 (11 models)\n"
              "040101 (11 models)\n"
              "041000 (5 models)\n"
              "041002 (5 models)\n"
              "041003 (5 models)\n"
              "041005 (5 models)\n"
              "041006 (5 models)\n"
              "041007 (5 models)\n"
              "041008 (6 models)\n"
              "041009 (5 models)\n"
              "041010 (5 models)\n"
              "041011 (5 models)\n"
              "041012 (5 models)\n"
              "041100 (6 models)\n"
              "050000 (1 models)\n"
              "050100 (1 models)\n"
              "060000 (5 models)\n");

    // The commit: stage 5 done and 6 not, the comparison figures written,
    // the main-equipment text created, no temporary left.
    BukkenHeaderRecord h;
    ReadHeaderFile(WorkPath("HEADER.WK$"), h);
    EXPECT_EQ(h.StageFlag(5).Text(), "1");
    EXPECT_EQ(h.StageFlag(6).Text(), "0");
    const SougouPRecord s = Read<SougouPRecord>("SOUGOUP.WK1", 1);
    EXPECT_EQ(s.NobeYukaMenseki.Text(), "  1200");
    EXPECT_EQ(s.SecchiMenseki.Text(), "    18");  // the indoor air handlers, 1 x 5.0 + 2 x 6.5
    EXPECT_TRUE(std::filesystem::exists(WorkPath("SYUKIKI.WK1")));
    EXPECT_TRUE(Temporaries().empty());
    EXPECT_TRUE(notices.Empty());
}

TEST_F(InitialRunTest, StorageFiguresComeFromTheChosenUnitsInWatts)
{
    Build().InitialCostProject();
    NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    main.ChikunetusouTypeID.SetInt(1);
    Build().NetugenSystem(1, 1, main);
    Build().Totals(1, LoadResultRecords::NetugenMain, Flat(300000, 8, 17), Flat(150000, 8, 17));
    ASSERT_TRUE(Run()) << error;

    // Reference: the peak cut with the cut level in W. The chiller's model 5
    // has 236 kW, corrected by its capacity characteristic at region 3's
    // design temperature (read from the master here).
    double a = 0, b = 0, c = 0, x = 0;
    {
        dao::Database db(MasterPath(), false, true);
        dao::Recordset t = db.OpenRecordset(
            "SELECT KubunID, ReibouNouryoku1, ReibouNouryoku2, ReibouNouryoku3 FROM NouryokuTokusei "
            "WHERE NouryokuTokuseiID = (SELECT NouryokuTokuseiID FROM Buzai WHERE BuzaiIDL = 111)");
        ASSERT_FALSE(t.Eof());
        a = t.Get(1).ToDouble(), b = t.Get(2).ToDouble(), c = t.Get(3).ToDouble();
        const int kind = int(t.Get(0).ToLong());
        dao::Recordset r = db.OpenRecordset("SELECT SekkeiOndoMaxDB1 FROM KisyouChiku WHERE ChikuID = 3");
        clsCalcKeisuu k;
        x = kind == 1 ? r.Get(0).ToDouble() : kind == 2 || kind == 3 ? std::nearbyint(k.GetValue(106)) : 0;
    }
    clsCalcKeisuu k;
    const double f = a * x * x + b * x + c;
    const double cut = std::trunc(236 * f * 1000);
    const double excess = 10 * std::max(0.0, 300000 - cut);
    const double volume = std::floor(excess / 1.163 / (k.GetValue(103) * k.GetValue(104) * 1000) + 0.5);
    ASSERT_GT(volume, 0);
    const NetuyouChikunetuRecord r = Read<NetuyouChikunetuRecord>("NETUYOU.WK1", 1);
    EXPECT_EQ(r.ChikunetusouYouryou.Value(), volume);
    EXPECT_EQ(r.ChikunetusouYouryou2.Value(), volume);
    EXPECT_EQ(r.ChikunetuRyou.Value(), std::floor(excess + 0.5));
    EXPECT_EQ(r.ChikunetusouNetsuryou.Value(), volume * k.GetValue(103) * k.GetValue(105) * 1000);
}

// An ice tank beside a chiller whose smallest choice already meets the
// peak (236 kW against 100 kW) comes out at 0 m³: it stores nothing, so
// neither the tank nor storage pumps are priced, and the remark says so:
// nothing is left out, the estimate is whole. The estimate is byte for
// byte that of the same plant without a tank.
TEST_F(InitialRunTest, AnIceTankThatStoresNothingIsLeftOutWithItsPumps)
{
    std::map<std::string, std::string> bytes[2];
    for (const int tank : {0, 2}) {
        TearDown();
        SetUp();
        Build().InitialCostProject();
        NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
        main.ChikunetusouTypeID.SetInt(tank);
        main.ChikunetuReiDanKubun.SetInt(tank == 0 ? 0 : 1);
        Build().NetugenSystem(1, 1, main);
        Build().Totals(1, LoadResultRecords::NetugenMain, Flat(100000, 8, 17), Flat(80000, 8, 17));
        ASSERT_TRUE(Run()) << error;
        for (const char* name : {"INITIAL.WK1", "RCCBLIST.WK1", "COSTJYOP.WK1"})
            bytes[tank == 0 ? 0 : 1][name] = ReadFile(WorkPath(name));
        if (tank == 0) {
            EXPECT_TRUE(notices.Empty()) << notices.MessageText();
            continue;
        }
        EXPECT_EQ(Read<NetuyouChikunetuRecord>("NETUYOU.WK1", 1).ChikunetusouYouryou.Value(), 0);
        EXPECT_TRUE(notices.Empty()) << notices.MessageText();
        ASSERT_EQ(notices.Remarks().size(), 1u) << notices.MessageText();
        EXPECT_EQ(notices.Remarks()[0], "プラン1 ﾒｲﾝ: 熱源機器の能力がピーク負荷以上のため、蓄熱槽は蓄熱しません。"
                                        "蓄熱槽なしとして計算しました (蓄熱槽・蓄熱ポンプは計上していません)。");
    }
    for (const auto& [name, content] : bytes[0]) EXPECT_EQ(bytes[1][name], content) << name;
}

TEST_F(InitialRunTest, GaugeCountEqualsTheStepsDrawn)
{
    struct Case {
        const char* name;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"main only", [] {}},
        {"main and sub", [this] { SubSystem({{.netugen = 2, .code = "000100", .kubun = 3, .kikaku = " 2"}}); }},
        {"a sub without units (skipped)", [this] { SubSystem({}); }},
        {"a plan without systems", [this] {
             Build().NetugenSystem(3, 1, NetugenSystemRecord{});
             Build().Totals(3, 1, Flat(0), Flat(0)).KuuyouRows(3, {}).NetuyouStorage(3, 0, 0, 0, 0);
             ProjectFixture::WriteFile(WorkPath("KUUYOU.WK3"), "");
         }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build().InitialCostProject();
        c.build();
        ScriptedProgress progress;
        ASSERT_TRUE(Run(progress)) << c.name << ": " << error;
        EXPECT_EQ(finalPosition - 1, gaugeCount) << c.name;
    }
}

// A system without heat-source units goes through every phase: what only
// its units would need is not priced (there is nothing to size it on), and
// its air side is priced as a multi-split system's indoor units are without
// their outdoor unit. Nothing of it is left out that the run would name.
TEST_F(InitialRunTest, ASystemWithoutHeatSourceUnitsKeepsItsAirSide)
{
    Build().InitialCostProject();
    SubSystem({});
    ScriptedProgress progress;
    ASSERT_TRUE(Run(progress)) << error;
    const std::vector<std::string> texts = progress.Texts(ScriptedProgress::Kind::Message);
    auto shown = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(shown("プラン1, ﾒｲﾝ: データ読込"));
    EXPECT_TRUE(shown("プラン1, ｻﾌﾞ: 熱源機器"));
    EXPECT_TRUE(shown("プラン1, ｻﾌﾞ: 空調機"));
    EXPECT_TRUE(shown("プラン1, ｻﾌﾞ: データ書込"));
    EXPECT_EQ(texts.back(), "プラン1, ｻﾌﾞ: 工事合計計算");
    EXPECT_EQ(progress.MessageTitle(), clsCalcInitialCost::kTitle);
    EXPECT_EQ(progress.GaugeCalls(), gaugeCount);
    EXPECT_TRUE(notices.Empty()) << notices.MessageText();
}

TEST_F(InitialRunTest, AStopAtAnyPointLeavesEveryResultAsItWas)
{
    Build().InitialCostProject();
    NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    main.ChikunetusouTypeID.SetInt(1);
    Build().NetugenSystem(1, 1, main);
    SubSystem({{.netugen = 2, .code = "000100", .kubun = 3, .kikaku = " 2"}});
    const auto before = Snapshot();
    int polls = 0;
    {
        ScriptedProgress progress;
        ASSERT_TRUE(Run(progress)) << error;
        polls = progress.StopPolls();
    }
    ASSERT_GT(polls, 20);
    for (int k = 1; k <= polls; ++k) {
        TearDown();
        SetUp();
        Build().InitialCostProject();
        Build().NetugenSystem(1, 1, main);
        SubSystem({{.netugen = 2, .code = "000100", .kubun = 3, .kikaku = " 2"}});
        ScriptedProgress progress;
        progress.StopAtPoll(k);
        EXPECT_FALSE(Run(progress)) << "stop at poll " << k;
        EXPECT_EQ(error, "") << k;
        const auto after = Snapshot();
        for (const auto& [name, bytes] : after)
            if (!before.count(name) || before.at(name) != bytes) ADD_FAILURE() << "stop at poll " << k << ": " << name;
        for (const auto& [name, bytes] : before)
            if (!after.count(name)) ADD_FAILURE() << "stop at poll " << k << ": " << name << " gone";
    }
}

using FailingOps = vrktest::FailingResultOps;

TEST_F(InitialRunTest, AFailedCommitStepRestoresEverything)
{
    Build().InitialCostProject();
    Build().NetuyouStorage(1, 5, 5, 100, 200);
    ProjectFixture::WriteFile(WorkPath("INITIAL.WK1"), std::string(200, 'x'));
    const auto before = Snapshot();
    int steps = 0;
    {
        FailingOps counting(0);
        ScriptedProgress progress;
        ASSERT_TRUE(Run(progress, &counting)) << error;
        steps = counting.calls;
    }
    ASSERT_GT(steps, 10);
    // A failure up to the commit's final step puts the old set back; one
    // after it (tidying up) leaves the new set standing.
    bool newSetStands = false;
    for (int k = 1; k <= steps; ++k) {
        TearDown();
        SetUp();
        Build().InitialCostProject();
        Build().NetuyouStorage(1, 5, 5, 100, 200);
        ProjectFixture::WriteFile(WorkPath("INITIAL.WK1"), std::string(200, 'x'));
        ScriptedMessages prompts([](const std::string&) {});  // the message is looked at below
        FailingOps failing(k);
        ScriptedProgress progress;
        const bool ok = Run(progress, &failing);
        if (ok) newSetStands = true;
        if (newSetStands) {
            EXPECT_TRUE(prompts.ShownPrompts().empty()) << "step " << k;
            EXPECT_TRUE(ok) << "step " << k << " fails after a later one left the new set";
            EXPECT_NE(ReadFile(WorkPath("INITIAL.WK1")), std::string(200, 'x')) << "step " << k;
            continue;
        }
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u) << "step " << k;
        EXPECT_NE(prompts.ShownPrompts()[0].prompt.find("デバイス I/O エラーです。"), std::string::npos);
        EXPECT_NE(prompts.ShownPrompts()[0].prompt.find(App().WorkDir), std::string::npos) << "names the file";
        EXPECT_EQ(prompts.ShownPrompts()[0].style & vb::vbCritical, vb::vbCritical);
        EXPECT_TRUE(Snapshot() == before) << "step " << k;
    }
}

TEST_F(InitialRunTest, RunsThatCannotStartChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string message;  // part of the run's error; empty: no error
    };
    const Case cases[] = {
        // The plan deleted as the heat-source window deletes one: all its files.
        {"no plan",
         [this] {
             WorkFileList list;
             InitWorkFileList(list, 1);
             for (const WorkFileEntry& e : list) std::filesystem::remove(WorkPath(e.FileName));
         },
         ""},
        {"no heat-load results", [this] { std::filesystem::remove(WorkPath("MAXFUKA2.WK1")); },
         "MAXFUKA2.WK1"},
        {"no capacity results", [this] { std::filesystem::remove(WorkPath("KUUYOU.WK1")); },
         "KUUYOU.WK1"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build().InitialCostProject();
        c.spoil();
        error.clear();
        const auto before = Snapshot();
        EXPECT_FALSE(Run()) << c.name;
        if (c.message.empty()) {
            EXPECT_EQ(error, "") << c.name;
        } else {
            EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        }
        EXPECT_TRUE(Snapshot() == before) << c.name;
    }
}

TEST_F(InitialRunTest, AMasterHeldByAnotherProcessFailsTheRun)
{
    Build().InitialCostProject();
    const auto before = Snapshot();
    DatabaseHeldElsewhere other(MasterPath(), true, true);
    ASSERT_TRUE(other.Holding());
    EXPECT_FALSE(Run());
    EXPECT_NE(error.find("Vrk33.mdb"), std::string::npos) << error;
    other.Release();
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(InitialRunTest, APhaseErrorIsShownUnderItsTitleAndTheRunGoesOn)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* title;
        const char* record;
        const char* skipped;  // a step of the main system that no longer runs
    };
    const Case cases[] = {
        // The supply duct of the offices' air handlers is selected untested.
        {"an air handler's room without its supply duct",
         [this] { Sql("DELETE FROM NetugenSystemBuzai WHERE BunruiCode = '041000';"); }, "ダクト",
         "分類コード 041000", nullptr},
    };
    // The drain risers' spacing stored as 0 in the project's coefficients is
    // past its limits: refused before the run, never a phase left out.
    {
        Build().InitialCostProject();
        clsCalcKeisuu keisuu;
        keisuu.SetValue(202, 0);
        keisuu.Save();
        EXPECT_FALSE(Run());
        EXPECT_NE(error.find("「ﾄﾞﾚﾝ縦管の配置間隔」"), std::string::npos) << error;
    }
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build().InitialCostProject();
        c.spoil();
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(c.record, vb::vbOK);
        ScriptedProgress progress;
        EXPECT_TRUE(Run(progress)) << c.name << ": " << error;
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u) << c.name;
        EXPECT_EQ(prompts.ShownPrompts()[0].title, c.title) << c.name;
        EXPECT_EQ(prompts.ShownPrompts()[0].style & vb::vbExclamation, vb::vbExclamation);
        const auto texts = progress.Texts(ScriptedProgress::Kind::Message);
        if (c.skipped) {
            EXPECT_EQ(std::find(texts.begin(), texts.end(), c.skipped), texts.end()) << c.name;
        }
        // The estimate is incomplete, and the notice says which phase left what out.
        ASSERT_EQ(notices.Items().size(), 1u) << c.name;
        EXPECT_EQ(notices.Items()[0].Where, c.title) << c.name;
        EXPECT_NE(notices.MessageText().find(std::string("プラン1 ﾒｲﾝ ") + c.title + " エラーのため"), std::string::npos)
            << c.name << ": " << notices.MessageText();
    }
}

// A stored model past its kind's rows (a master edited since): the run
// prices nothing with the unit left out; it refuses, naming the unit and the
// run that chooses it again, and writes nothing.
TEST_F(InitialRunTest, AStoredModelPastItsKindsRowsIsRefusedWithTheCapacityRun)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* unit;
    };
    const Case cases[] = {
        {"a model beyond the chiller's rows",
         [this] {
             Build().NetuyouRows(1, {{.code = "000100", .kubun = 3, .kikaku = " 8", .suuryou = "    1"}});
         },
         "プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 記録された機種 × 1 は、いまのマスターにありません"},
        {"a model beyond the air handler's rows",
         [this] {
             std::filesystem::remove(WorkPath("KUUYOU.WK1"));  // these rows only
             Build().KuuyouRows(
                 1, {{.code = "020200", .kubun = 3, .floorId = 1, .shituNo = 4, .kikaku = " 3", .suuryou = "    8"},
                     {.code = "020200", .kubun = 3, .floorId = 2, .shituNo = 4, .kikaku = " 3", .suuryou = "    8"},
                     {.code = "020000", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = "99"},
                     {.code = "020000", .kubun = 3, .floorId = 2, .keitouId = 1, .kikaku = " 5"}});
         },
         // Stored past every list, with nothing recorded of its model: no number is shown for it.
         "プラン1 ﾒｲﾝ 空調機 1F 系統1: 記録された機種 × 1 は、いまのマスターにありません"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build().InitialCostProject();
        c.spoil();
        const auto before = Snapshot();
        ScriptedPrompts prompts;
        ScriptedProgress progress;
        EXPECT_FALSE(Run(progress)) << c.name;
        EXPECT_EQ(error.rfind(kLostModelsRefused, 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.unit), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("「機器容量計算」から計算をやり直してください"), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find("No.99"), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(Snapshot() == before) << c.name;
    }
}

TEST_F(InitialRunTest, AResultThatCannotBeWrittenFailsTheRunAndCommitsNothing)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::vector<const char*> named;  // plan, system, file and field
    };
    const Case cases[] = {
        // The air handlers' price factor left empty in a copy of the master.
        {"an empty price factor",
         [this] {
             Sql("UPDATE Buzai SET TankaKakeritu = NULL WHERE BuzaiIDL = "
                 "(SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '020000');");
         },
         {"「部材」 空調機 の「単価掛率」: 空欄\n", "\nプラン1 ﾒｲﾝ"}},
        // 99 999 fan-coil units on a row of two storeys do not fit the five
        // digits of a quantity.
        {"a quantity wider than its field",
         [this] {
             // The fan-coil rows changed, the air handlers' rows kept.
             Build().KuuyouRows(
                 1, {{.code = "020000", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = " 4"},
                     {.code = "020000", .kubun = 3, .floorId = 2, .keitouId = 1, .kikaku = " 5"},
                     {.code = "020200", .kubun = 3, .floorId = 1, .shituNo = 4, .kikaku = " 3", .suuryou = "    8"},
                     {.code = "020200", .kubun = 3, .floorId = 2, .shituNo = 4, .kikaku = " 3", .suuryou = "99999"}});
         },
         {"イニシャルコストの計算結果が記録できる桁を超えています。", "プラン1 ﾒｲﾝ 機器設備工事 ファンコイルユニット天井カセット形 3.6kW の数量: 2000"}},
        // 1 040 fan-coil units at 999 999 999 yen, the largest price 部材規格
        // holds: every line fits, the construction type's total of
        // 1.04 x 10^12 yen does not.
        {"a total wider than its field",
         [this] {
             Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
             // Every model of the kind so priced: none stands out of line with the others.
             Sql("UPDATE BuzaiKikaku SET Tanka1 = 999999999 WHERE BuzaiIDL = "
                 "(SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '020200');");
             Build().KuuyouRows(
                 1, {{.code = "020000", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = " 4"},
                     {.code = "020000", .kubun = 3, .floorId = 2, .keitouId = 1, .kikaku = " 5"},
                     {.code = "020200", .kubun = 3, .floorId = 1, .shituNo = 4, .kikaku = " 3", .suuryou = " 1000"},
                     {.code = "020200", .kubun = 3, .floorId = 2, .shituNo = 4, .kikaku = " 3", .suuryou = "    8"}});
         },
         {"イニシャルコストの計算結果が記録できる桁を超えています。", "プラン1 ﾒｲﾝ 機器設備工事 の"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Results of an earlier run, then the fault.
        Build().InitialCostProject();
        ASSERT_TRUE(Run()) << c.name << ": " << error;
        c.spoil();
        const auto before = Snapshot();
        error.clear();
        ScriptedPrompts prompts;  // no phase reports it and goes on
        EXPECT_FALSE(Run()) << c.name;
        for (const char* part : c.named) EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
        // Old results, the storage figures and the stage flags as they were.
        EXPECT_TRUE(Snapshot() == before) << c.name;
        EXPECT_TRUE(Temporaries().empty()) << c.name;
    }
}

// Master values the run needs, left blank in a copy of the master (or too
// wide for the estimate): the run fails with one text naming, in the user's
// words, the window and column where it is mended, then plan, system, master
// table, key and field, and the work folder stays byte for byte as the
// earlier run left it. A blank indoor price of equipment installed indoors
// is refused like any cleared price, and so is a blank input of a kind that
// runs on that energy.
TEST_F(InitialRunTest, ABlankMasterValueFailsTheRunByName)
{
    struct Case {
        const char* name;
        const char* sql;
        std::vector<const char*> named;  // empty: the run succeeds
    };
    const char* const ahu = "(SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '020000')";
    const std::string sql[] = {
        std::string("UPDATE BuzaiBunrui SET BunruiName = NULL WHERE BunruiCode = '020000';"),
        std::string("UPDATE BuzaiKikaku SET TekkyoHi = NULL WHERE BuzaiIDL = ") + ahu + ";",
        std::string("UPDATE BuzaiKikaku SET EnergySyouhiryou13 = NULL WHERE BuzaiIDL = "
                    "(SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '010300');"),
        std::string("UPDATE BuzaiKikaku SET Kikaku1 = NULL WHERE BuzaiIDL = "
                    "(SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '000100');"),
        std::string("UPDATE BuzaiKikaku SET SecchiMenseki = NULL WHERE BuzaiIDL = ") + ahu + ";",
        std::string("UPDATE Buzai SET TankaKakeritu = 999 WHERE BuzaiIDL = ") + ahu +
            "; UPDATE BuzaiKikaku SET Tanka1 = 2000000000 WHERE BuzaiIDL = " + ahu + ";",
        std::string("UPDATE Buzai SET SecchiIchi = 63 WHERE BuzaiIDL = ") + ahu +
            "; UPDATE BuzaiKikaku SET Tanka2 = NULL WHERE BuzaiIDL = " + ahu + ";",
    };
    const Case cases[] = {
        {"a blank category name", sql[0].c_str(),
         {"マスターの値が空欄か不正です。\n「部材分類」 の「分類名称」: 空欄\n", "「データ取込...」", "\nプラン1 ﾒｲﾝ"}},
        {"a blank removal cost", sql[1].c_str(), {"「部材規格」 空調機 50kW の「撤去費」: 空欄\n", "\nプラン1 ﾒｲﾝ"}},
        // The pumps' kind runs on electricity: a transport input cleared in every model leaves none.
        {"a blank pump transport input", sql[2].c_str(),
         {"「部材規格」 冷温水ポンプ 100A 900L/min 2.2kW の「電気消費量 (搬送)」: 空欄\n"}},
        // The pump phase sizes the chiller's pumps by its capacity.
        {"a blank unit capacity", sql[3].c_str(),
         {"「部材規格」 空冷ヒートポンプチラー (冷凍能力 空欄) 250kW の「冷凍能力」: 空欄\n", "\nプラン1 ﾒｲﾝ"}},
        {"a blank installation area of indoor equipment", sql[4].c_str(),
         {"「部材規格」 空調機 50kW の「設置面積」: 空欄\n"}},
        // A price past the 999,999,999 yen 部材規格 holds was never typed there.
        {"a price past what its window holds", sql[5].c_str(),
         {"「部材規格」 空調機 50kW の「複合単価」: 2000000000\n"}},
        {"a blank indoor price", sql[6].c_str(),
         {"「部材規格」 空調機 50kW の「複合単価 (屋内)」: 空欄\nマスターメンテナンス (VrkM) の"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build().InitialCostProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        ASSERT_TRUE(Run()) << c.name << ": " << error;
        Sql(c.sql);
        const auto before = Snapshot();
        error.clear();
        ScriptedPrompts prompts;  // no phase reports it and goes on
        if (c.named.empty()) {
            ASSERT_TRUE(Run()) << c.name << ": " << error;
            continue;
        }
        EXPECT_FALSE(Run()) << c.name;
        for (const char* part : c.named) EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(Snapshot() == before) << c.name;
        EXPECT_TRUE(Temporaries().empty()) << c.name;
    }
}

// Master values the run needs that no number can be read from: text in a
// number column, full-width digits, a thousands separator, a blank, Null, or
// a negative price or capacity. Each fails the run with the one message,
// naming in the user's words the model by its kind and figures, the column
// and the value as found, the step and the plan and system, and never a
// type mismatch, a count of 0, the value's leading digits or a table, key
// or work file. The model named is the one the run prices; a value the run
// does not use (the rated output the air handlers' specification does not
// show) stops nothing.
TEST_F(InitialRunTest, AnUnusableMasterValueFailsTheRunNamingItAndTheValueAsFound)
{
    struct Case {
        const char* code;   // the category whose models get the value
        const char* field;
        const char* value;  // as SQL
        const char* named;  // the model, column and value as the refusal shows them; "" the run succeeds
    };
    const Case cases[] = {
        // The chiller's capacity sizes its pumps.
        {"000100", "Kikaku1", "'abc'", "空冷ヒートポンプチラー abc 250kW の「冷凍能力」: abc"},
        {"000100", "Kikaku1", "'１２'", "空冷ヒートポンプチラー １２ 250kW の「冷凍能力」: １２"},
        {"000100", "Kikaku1", "'1,000'", "空冷ヒートポンプチラー 1,000 250kW の「冷凍能力」: 1,000"},
        {"000100", "Kikaku1", "'-5'", "空冷ヒートポンプチラー -5kW 250kW の「冷凍能力」: -5"},
        {"020000", "Tanka1", "''", "空調機 50kW の「複合単価」: 空欄"},
        {"020000", "Tanka1", "NULL", "空調機 50kW の「複合単価」: 空欄"},
        {"020000", "Tanka1", "-5", "空調機 50kW の「複合単価」: -5"},
        {"020000", "Tanka1", "'x'", "空調機 50kW の「複合単価」: x"},
        {"020000", "TekkyoHi", "'x'", "空調機 50kW の「撤去費」: x"},
        {"020000", "TekkyoHi", "'１２'", "空調機 50kW の「撤去費」: １２"},
        {"020000", "TeikakuSyuturyoku", "NULL", ""},
        {"020000", "TeikakuSyuturyoku", "'abc'", ""},
        {"010300", "EnergySyouhiryou13", "'abc'", "の「電気消費量 (搬送)」: abc"},
        {"010300", "EnergySyouhiryou13", "-1.5", "の「電気消費量 (搬送)」: -1.5"},
        {"010300", "EnergySyouhiryou13", "0", "の「電気消費量 (搬送)」: 0"},
        // Gas and oil: the pumps run on electricity, so their inputs are never read.
        {"010300", "EnergySyouhiryou21", "'abc'", ""},
        {"010300", "EnergySyouhiryou32", "-1.5", ""},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.field) + " " + c.value;
        TearDown();
        SetUp();
        Build().InitialCostProject();
        ASSERT_TRUE(Run()) << name << ": " << error;
        const auto priced = Snapshot();
        Sql(std::string("UPDATE BuzaiKikaku SET ") + c.field + " = " + c.value +
            " WHERE BuzaiIDL = (SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" + c.code + "');");
        error.clear();
        ScriptedPrompts prompts;  // no phase reports it and goes on
        if (!*c.named) {
            EXPECT_TRUE(Run()) << name << ": " << error;
            EXPECT_TRUE(Snapshot() == priced) << name;
            continue;
        }
        EXPECT_FALSE(Run()) << name;
        EXPECT_EQ(error.rfind("マスターの値が空欄か不正です。\n「部材規格」 ", 0), 0u) << name << ": " << error;
        EXPECT_NE(error.find(std::string(c.named) + "\nマスターメンテナンス (VrkM) の"), std::string::npos)
            << name << ": " << error;
        EXPECT_EQ(error.substr(error.rfind('\n')), "\nプラン1 ﾒｲﾝ") << name << ": " << error;
        for (const char* developer : {"BuzaiKikaku", ".WK", "KikakuID", "型が一致しません"})
            EXPECT_EQ(error.find(developer), std::string::npos) << name << ": " << error;
        EXPECT_TRUE(Snapshot() == priced) << name;
        EXPECT_TRUE(Temporaries().empty()) << name;
    }
}

// The COSTJYOP fields the run owns: flags of both systems, their gas, the
// contract figure.
TEST_F(InitialRunTest, ContractFiguresComeFromThisRunAlone)
{
    // Plan 1 with a gas absorption chiller-heater as standalone sub (pair 3,
    // 2, 3, 2: model 1 burns 10.83 / 13.55 m³/h, so a gas contract of 14).
    auto gasSub = [this] {
        NetugenSystemRecord sub = ProjectBuilder::AirCooledChiller();
        for (NetugenSource& s : sub.Source) {
            s.NetugenSystemID.SetInt(3);
            s.NetugenEnergyID.SetInt(2);
            s.Secchi.SecchiIchiID1.SetInt(2);
            s.BunruiCode.SetText("000000");
        }
        Build().NetugenSystem(1, SystemRecords::NetugenSub, sub);
        Build().KuucyouSystem(1, 2, Read<KuucyouSystemRecord>("SYSTEM.WK1", 3));
        Build().Totals(1, LoadResultRecords::NetugenSub, Flat(150000, 8, 17), Flat(120000, 8, 17));
        Build().NetuyouRows(
            1, {{.code = "000100", .kubun = 3, .kikaku = " 5", .suuryou = "    1", .cool = 200000, .heat = 150000},
                {.netugen = 2, .code = "000000", .kubun = 3, .kikaku = " 1", .suuryou = "    1"}});
    };
    auto owned = [this] {
        const std::string r = RecordOf(WorkPath("COSTJYOP.WK1"), 1, CostJyoukenPlanRecord::Length);
        return r.substr(0, 8) + "|" + r.substr(8, 6) + "|" + r.substr(16, 6) + "|" + r.substr(24, 6);
    };
    struct Case {
        const char* name;
        std::function<void()> change;  // applied to the project with the gas sub
        const char* sub;               // the sub's flags and gas afterwards
    };
    const Case cases[] = {
        // With the capacities made again: the sub's rows gone.
        {"the sub removed",
         [this] {
             Build().NetugenSystem(1, SystemRecords::NetugenSub, NetugenSystemRecord{});
             Build().KuucyouSystem(1, 2, KuucyouSystemRecord{});
             std::filesystem::remove(WorkPath("NETUYOU.WK1"));
             Build().NetuyouStorage(1, 0, 0, 0, 0).NetuyouRows(1, {{.code = "000100", .kubun = 3, .kikaku = " 5",
                                                                      .suuryou = "    1", .cool = 200000, .heat = 150000}});
         },
         "0000|     0"},
        // Skipped with the heat-source phase's message.
        {"the sub's unit missing from its equipment set",
         [this] { Sql("DELETE FROM NetugenSystemBuzai WHERE BunruiCode = '000000';"); }, "0000|     0"},
        // Skipped without a word: the main's unit count 0, as F15 accepts it.
        {"the main's unit count 0",
         [this] {
             Build().NetuyouRows(1, {{.code = "000100", .kubun = 3, .kikaku = " 5", .suuryou = "    0"},
                                     {.netugen = 2, .code = "000000", .kubun = 3, .kikaku = " 1", .suuryou = "    1"}});
         },
         "11|    14"},
    };
    for (const Case& c : cases) {
        const bool message = std::string(c.name).find("equipment set") != std::string::npos;
        auto run = [&](const char* what) {
            ScriptedPrompts prompts;
            if (message) prompts.AnswerMsgBox("がマスターにないため、この熱源システムの機器・配管・ダクトは計上されません。", vb::vbOK);
            EXPECT_TRUE(Run()) << c.name << ", " << what << ": " << error;
        };
        // A fresh copy in the final state, run once.
        TearDown();
        SetUp();
        Build().InitialCostProject();
        gasSub();
        c.change();
        ASSERT_FALSE(std::filesystem::exists(WorkPath("COSTJYOP.WK1")));
        run("fresh");
        const std::string fresh = owned();
        const std::string record = ReadFile(WorkPath("COSTJYOP.WK1"));

        // The same project run with the gas sub first, then changed and run three times.
        TearDown();
        SetUp();
        Build().InitialCostProject();
        gasSub();
        {
            ScriptedPrompts prompts;
            ASSERT_TRUE(Run()) << c.name << ": " << error;
        }
        ASSERT_EQ(owned().substr(4, 2), "11") << owned();  // the sub's electricity and gas
        ASSERT_EQ(owned().substr(9, 6), "     0") << owned();
        ASSERT_EQ(owned().substr(16, 6), "    14") << owned();
        c.change();
        for (int rerun = 1; rerun <= 3; ++rerun) {
            run("rerun");
            EXPECT_EQ(owned(), fresh) << c.name << ", run " << rerun;
            EXPECT_EQ(ReadFile(WorkPath("COSTJYOP.WK1")), record) << c.name << ", run " << rerun;
        }
        const std::string after = owned();
        const std::string sub = c.sub;
        EXPECT_EQ(after.substr(4, sub.find('|')) + "|" + after.substr(16, 6), sub) << c.name;
    }
}

TEST_F(InitialRunTest, AnEditedMainEquipmentTextAndOtherComparisonFieldsAreKept)
{
    Build().InitialCostProject();
    ProjectFixture::WriteFile(WorkPath("SYUKIKI.WK1"), "edited by the engineer");
    // Totals of an earlier estimate, whole: the estimate makes them again
    // from its own result, so that the comparison's view (which makes them
    // on closing) finds nothing to write; the figures not of the estimate stay.
    Build().SougouTotals(1, 1, 0, 123456, 0, 0, 0);
    ASSERT_TRUE(Run()) << error;
    EXPECT_EQ(ReadFile(WorkPath("SYUKIKI.WK1")), "edited by the engineer");
    const std::string committed = ReadFile(WorkPath("SOUGOUP.WK1"));
    const SougouPRecord after = Read<SougouPRecord>("SOUGOUP.WK1", 1);
    EXPECT_NE(after.ShokiHiyou.Int(), 123456);
    EXPECT_EQ(after.NobeYukaMenseki.Int(), 1200);
    int16_t position = 0;
    ASSERT_TRUE(clsCalcTotalCost().CalcTotalCost(nullptr, 0, position));
    EXPECT_EQ(ReadFile(WorkPath("SOUGOUP.WK1")), committed);
}

TEST(RunNoticesText, TwentyLinesAtMostThenTheRest)
{
    struct Case {
        int count;
        int lines;  // besides the heading
        std::string last;
    };
    const Case cases[] = {{1, 1, "プラン1 ﾒｲﾝ 空調設備工事 分類1"}, {20, 20, "プラン1 ﾒｲﾝ 空調設備工事 分類20"},
                          {25, 21, "ほか5件"}};
    for (const Case& c : cases) {
        RunNotices n;
        for (int i = 1; i <= c.count; ++i) n.Add(1, 1, "空調設備工事", "分類" + std::to_string(i));
        const std::string text = n.MessageText();
        EXPECT_EQ(text.rfind(RunNotices::kHeading, 0), 0u);
        int lines = 0;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
        EXPECT_EQ(lines, c.lines) << c.count;
        EXPECT_EQ(text.substr(text.rfind("\r\n") + 2), c.last) << c.count;
    }
    RunNotices sub;
    sub.Add(2, 2, "2F 事務室", "ドレン配管");
    EXPECT_NE(sub.MessageText().find("プラン2 ｻﾌﾞ 2F 事務室 ドレン配管"), std::string::npos);
}

// A plan whose sub runs together with its main, the capacities made while
// the sub's share was never saved (the combination window not yet taken):
// read blank, the share would give the sub none of the load. The estimate
// refuses it, naming the window that sets it and the run that reads it
// first, and writes nothing.
TEST_F(InitialRunTest, ACombinedShareNeverSavedIsRefusedWithTheWindowThatSetsIt)
{
    Build().InitialCostProject();
    SubSystem({{.netugen = 2, .code = "000100", .kubun = 3, .kikaku = " 5", .suuryou = "    1", .cool = 200000,
                .heat = 150000}});
    for (int i : {1, 2}) {
        NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK1", i);
        r.SubRiyouKeitai.SetInt(1);
        if (i == 1) {
            r.HeiyouRitu.SetInt(0);
            for (auto& h : r.HeiyouJikan) h.SetInt(0);
        } else {
            r.HeiyouRitu.SetText("");
            for (auto& h : r.HeiyouJikan) h.SetText("");
        }
        Build().NetugenSystem(1, i, r);
    }
    const auto before = Snapshot();
    EXPECT_FALSE(Run());
    EXPECT_EQ(error, "プラン1 のシステム併用形態が設定されていません。\r\n「システム併用形態」でメインの負担率と運転時間帯を"
                     "設定してから、「機器容量計算」から計算をやり直してください。");
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace initialtest
