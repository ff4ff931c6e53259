// A master value a run of the office uses, spoilt: the run's window refuses
// it in the user's words (the model by its kind and figures, the kind, the
// region's month, the pattern, the characteristic or activity by its name;
// the column; the value) and names the maintenance program's window that
// holds it, or, for a table no window edits, the master to put back. That
// step taken as the user takes it (the row, the button, the model's or
// month's row, the column headed as the words say, the value typed, the
// program closed; or the master put back), the window's run and the runs
// after it give the bytes the master whole gave. A row no room use of the
// project names (an activity) is never read, whatever it holds.
#include "calc/capacity/KikakuSelection.h"
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/modGlobal.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "platform/MasterValue.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/vaSpread.h"
#include "tests/programs/steps/MaintenanceSteps.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QComboBox>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

class MasterValueStepTest : public vrktest::ProjectFixture {
protected:
    // The window's run as the user starts it; the one prompt it showed, if any.
    template <class Window>
    bool RunWindow(std::string& shown)
    {
        ScriptedMessages prompts([](const std::string&) {});
        Window w;
        ShowWindow(&w);
        const bool ok = w.cmdKeisanDo_Click();
        shown = prompts.ShownPrompts().empty() ? "" : prompts.ShownPrompts()[0].prompt;
        w.close();
        return ok;
    }
    bool RunStage(int stage, std::string& shown)
    {
        switch (stage) {
        case 0: return RunWindow<frmCalcNetuFuka>(shown);
        case 1: return RunWindow<frmCalcKikiYouryou>(shown);
        case 2: return RunWindow<frmCalcInitialCost>(shown);
        default: return RunWindow<frmCalcRunningCost>(shown);
        }
    }
    // The run a refusal's step names: the earliest that read the value
    // ("「熱負荷計算」から…"), or the refused one itself ("この計算を…").
    // The work files that differ from `before`, but for what the runs read of the master: a kind
    // given another characteristic of the same figures reads other rows to the same results.
    static std::vector<std::string> ResultsChanged(const std::map<std::string, std::string>& before)
    {
        std::vector<std::string> changed = vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes());
        std::erase_if(changed, [](const std::string& f) { return f.rfind("MREAD", 0) == 0; });
        return changed;
    }
    static int NamedRun(const std::string& words, int refused)
    {
        const char* const runs[] = {"「熱負荷計算」から", "「機器容量計算」から", "「イニシャルコスト計算」から"};
        for (int stage = 0; stage < 3; ++stage)
            if (words.find(runs[stage]) != std::string::npos) return stage;
        return refused;
    }

    std::string Value(const std::string& sql)
    {
        std::string value;
        sqlite3* db = nullptr;
        sqlite3_open(MasterPath().c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }

    // The words the maintenance program's status line gave while the step was taken.
    std::vector<std::string> said_;

    static void MendSpecification(int32_t kind, const std::string& model, const std::string& caption,
                                  const std::string& value)
    {
        keeper::MendSpecification(kind, model, caption, value);
    }
    void MendKind(int32_t kind, const std::string& caption, const std::string& value)
    {
        keeper::MendKind(kind, caption, value, &said_);
    }
    static void MendKindChoice(int32_t kind, const std::string& caption, const std::string& entry)
    {
        keeper::MendKindChoice(kind, caption, entry);
    }
    void MendPattern(int pattern, int hour, const std::string& value) { keeper::MendPattern(pattern, hour, value, &said_); }
    void MendTransmittance(int month, int col, const std::string& value)
    {
        keeper::MendTransmittance(month, col, value, &said_);
    }
    void MendMonth(const std::string& region, int month, const std::string& value)
    {
        keeper::MendMonth(region, month, value, &said_);
    }
    static void MendRegion(const std::string& region, int col, const std::string& value)
    {
        keeper::MendRegion(region, col, value);
    }
};

TEST_F(MasterValueStepTest, TheRefusalsStepTakenInTheMaintenanceProgramCuresIt)
{
    UseSampleMaster();
    Build().OfficeProject().KoujiKakeritu({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    std::string shown;
    for (int stage = 0; stage < 3; ++stage) ASSERT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
    const auto whole = vrktest::WorkFolderBytes();
    const std::string master = ReadFile(MasterPath());
    const std::string kikaku = "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「部材」で部材を選び"
                               "「規格設定...」で直してから、この計算をやり直してください。\nプラン1 ﾒｲﾝ";
    const std::string month = "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「気象地区」で地区を選び"
                              "「地区明細...」で直してから、この計算をやり直してください。";
    const std::string kind = "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「部材」"
                             "で直してから、この計算をやり直してください。\nプラン1 ﾒｲﾝ";
    const std::string pattern = "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「室内発熱負荷パターン」"
                                "で直してから、この計算をやり直してください。";
    const std::string keisuu = "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「各種計算係数」の"
                               "「日射量計算」で直してから、この計算をやり直してください。";
    const std::string putBack = "この値はマスターメンテナンスでは直せません。お使いのマスターを、プログラムに付いている"
                                "マスターか、この値が正しいマスターの控えと入れ替えてから、この計算をやり直してください。";
    // The step for a table no window edits: the master put back as it was.
    const auto restore = [this, &master](const std::string&) { WriteFile(MasterPath(), master); };
    const struct {
        int stage;          // the run that uses the value: 0 the heat load, 1 the capacity, 2 the estimate
        const char* table;  // where the value is, and the row
        const char* row;
        const char* field;
        const char* spoilt;
        std::string words;  // the refusal after its first line
        std::function<void(const std::string& was)> mend;
    } cases[] = {
        // The office's air handlers: a fan's input of 0 is no fan.
        {2, "BuzaiKikaku", "BuzaiIDL = 301 AND KikakuID = 5", "EnergySyouhiryou13", "0",
         "「部材規格」 空調機 75kW の「電気消費量 (搬送)」: 0\n" + kikaku,
         [this](const std::string& was) { MendSpecification(301, "75", "電気消費量 (搬送)", was); }},
        // The office's chiller, chosen on both ratings: its heating capacity cleared.
        {1, "BuzaiKikaku", "BuzaiIDL = 111 AND KikakuID = 3", "Kikaku2", "NULL",
         "「部材規格」 空冷ヒートポンプチラー 118kW の「加熱能力」: 空欄\n" + kikaku,
         [this](const std::string& was) { MendSpecification(111, "118", "加熱能力", was); }},
        // Its cooling capacity far beyond any chiller's, said to be so.
        {1, "BuzaiKikaku", "BuzaiIDL = 111 AND KikakuID = 3", "Kikaku1", "'1000000000000'",
         modCalc::FarBeyondLead() +
             "\n「部材規格」 空冷ヒートポンプチラー 1000000000000kW の「冷凍能力」: 1000000000000kW (前後の規格: 90kW、180kW)\n" +
             kikaku,
         [this](const std::string& was) { MendSpecification(111, "1000000000000", "冷凍能力", was); }},
        // Its price multiplier past what a price can carry (the editor takes 0 to 999 %).
        {2, "Buzai", "BuzaiIDL = 111", "TankaKakeritu", "99999",
         "「部材」 空冷ヒートポンプチラー の「単価掛率」: 99999\n" + kind,
         [this](const std::string& was) { MendKind(111, "単価掛率", was); }},
        // Tokyo's January at a temperature the earth does not have, named with the region.
        {0, "KisyouChikuMeisai", "ChikuID = 3 AND Tuki = 1", "TukiHeikinMaxDB", "-500",
         "「地区明細」 東京 1 月 の「最高気温」: -500\n" + month,
         [this](const std::string& was) { MendMonth("東京", 1, was); }},
        // The offices' load pattern at 9 o'clock below none.
        {0, "FukaPattern", "FukaPatternID = 1", "Jikoku9", "-5", "「室内発熱負荷パターン」 事務所 の「9 時」: -5\n" + pattern,
         [this](const std::string& was) { MendPattern(1, 9, was); }},
        // January's atmospheric transmittance correction past what the coefficients' window takes.
        {0, "TaikitoukarituKeisuu", "Tuki = 1", "A", "-5", "「各種計算係数」 1 月 の「大気透過率の係数 ａ」: -5\n" + keisuu,
         [this](const std::string& was) { MendTransmittance(1, 3, was); }},
        // A body's heat at office work below none; no window edits it.
        {0, "SagyouJyoutai", "SagyouJyoutaiID = 3", "JintaiHatunetuSH1", "-5",
         "「作業状態」 事務作業 の「人体発熱 顕熱 (冷房)」: -5\n" + putBack, restore},
        // A duct size no duct has: the next size would be priced in its place.
        {2, "DuctSize", "MaruDuctSize = (SELECT MIN(MaruDuctSize) FROM DuctSize WHERE MaruDuctSize > 200)", "Fuuryou",
         "-5", "「ダクトサイズ」 φ250 の「風量」: -5\n" + putBack + "\nプラン1 ﾒｲﾝ", restore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        WriteFile(MasterPath(), master);
        const std::string where = std::string(" FROM ") + c.table + " WHERE " + c.row;
        const std::string was = Value(std::string("SELECT ") + c.field + where);
        ASSERT_FALSE(was.empty());
        Sql(std::string("UPDATE ") + c.table + " SET " + c.field + " = " + c.spoilt + " WHERE " + c.row);
        const auto before = vrktest::WorkFolderBytes();
        EXPECT_FALSE(RunStage(c.stage, shown));
        // The generic first line, unless the case says its cause first.
        EXPECT_EQ(shown, (c.words.rfind("「", 0) == 0 ? std::string(kBadMasterValue) + "\n" : std::string()) + c.words);
        // Nothing written but the run's own stage, left undone.
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{"HEADER.WK$"});

        c.mend(was);
        EXPECT_EQ(Value(std::string("SELECT ") + c.field + where), was);
        for (int stage = c.stage; stage < 3; ++stage) EXPECT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
        EXPECT_EQ(vrktest::ChangedWorkFiles(whole, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    }
}

// A capacity characteristic read where it gives no capacity. Sound at its
// rating, it is the condition that is past what it covers: Tokyo's design
// temperature typed as -50, named where it is kept, with the step to the
// region's row and the heat loads, which were computed at it too; that
// figure typed back in the maintenance program and the step taken cure it.
// Unsound at its rating too (a firm's own row spoilt), the characteristic
// itself is named, with the step of choosing a sound one for the kinds that
// use it, never of replacing the whole master; that choice made in 「部材」
// cures it.
TEST_F(MasterValueStepTest, ACharacteristicsRefusalNamesItsCauseAndItsStepCuresIt)
{
    UseSampleMaster();
    Build().OfficeProject().KoujiKakeritu({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    // The firm's own copy of the air-cooled heat pumps' characteristic, given to the office's chiller.
    Sql("INSERT INTO NouryokuTokusei SELECT 7, '空冷HP (当社)', KubunID, ReibouNouryoku1, ReibouNouryoku2, "
        "ReibouNouryoku3, DanbouNouryoku1, DanbouNouryoku2, DanbouNouryoku3, ReibouNyuuryokuhi1, ReibouNyuuryokuhi2, "
        "ReibouNyuuryokuhi3, DanbouNyuuryokuhi1, DanbouNyuuryokuhi2, DanbouNyuuryokuhi3, BubunFukaTokusei1, "
        "BubunFukaTokusei2, BubunFukaTokusei3, DanbouBubunFukaTokusei1, DanbouBubunFukaTokusei2, "
        "DanbouBubunFukaTokusei3 FROM NouryokuTokusei WHERE NouryokuTokuseiID = 1;"
        "UPDATE Buzai SET NouryokuTokuseiID = 7 WHERE BuzaiIDL = 111");
    std::string shown;
    for (int stage = 0; stage < 3; ++stage) ASSERT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
    const auto whole = vrktest::WorkFolderBytes();

    Sql("UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -50 WHERE ChikuID = 3");
    ASSERT_TRUE(RunStage(0, shown)) << shown;
    EXPECT_FALSE(RunStage(1, shown));
    EXPECT_EQ(shown, "能力特性「空冷HP (当社)」は 外気温 -50 ℃ では暖房能力が定格の -0.14 倍になり、この特性で計算できる"
                     "条件を超えています。\n「気象地区」 東京 の「冬期設計温度の日最低」: -50\n"
                     "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「気象地区」で、東京 の冬期設計温度の"
                     "日最低を確かめて直してから、「熱負荷計算」から計算をやり直してください。\nプラン1 ﾒｲﾝ");
    MendRegion("東京", 7, "-2.0");
    for (int stage = 0; stage < 3; ++stage) EXPECT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
    EXPECT_EQ(vrktest::ChangedWorkFiles(whole, vrktest::WorkFolderBytes()), std::vector<std::string>{});

    Sql("UPDATE NouryokuTokusei SET DanbouNouryoku3 = -5 WHERE NouryokuTokuseiID = 7");
    EXPECT_FALSE(RunStage(1, shown));
    EXPECT_EQ(shown, "能力特性「空冷HP (当社)」は 外気温 -2 ℃ で暖房能力が定格の -5.04 倍になり、使えません。\n"
                     "「能力特性」 空冷HP (当社) の「暖房能力特性」: -5.04 倍 (外気温 -2 ℃)\n"
                     "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「部材」で、能力特性「空冷HP (当社)」"
                     "を使う部材に正しい能力特性を選び直してから、この計算をやり直してください。\nプラン1 ﾒｲﾝ");
    MendKindChoice(111, "能力特性", "空冷ヒートポンプ");
    for (int stage = 1; stage < 3; ++stage) EXPECT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
    EXPECT_EQ(ResultsChanged(whole), std::vector<std::string>{});
}

}  // namespace

namespace {

// Rows no room use of the office names, whatever they hold (an activity, a
// load pattern), and a region the office is not in with its months never
// entered: every run gives the bytes the master whole gave.
TEST_F(MasterValueStepTest, RowsTheProjectDoesNotNameAreNeverRead)
{
    UseSampleMaster();
    Build().OfficeProject().KoujiKakeritu({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    std::string shown;
    for (int stage = 0; stage < 3; ++stage) ASSERT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
    const auto whole = vrktest::WorkFolderBytes();
    const std::string master = ReadFile(MasterPath());
    const char* const spoilt[] = {
        // 中作業: no room use names it.
        "UPDATE SagyouJyoutai SET JintaiHatunetuSH1 = NULL WHERE SagyouJyoutaiID = 7",
        "UPDATE SagyouJyoutai SET JintaiHatunetuLH2 = 'x' WHERE SagyouJyoutaiID = 7",
        "UPDATE SagyouJyoutai SET JintaiHatunetuSH2 = 1e12 WHERE SagyouJyoutaiID = 7",
        // A pattern no room use names, at an hour below none.
        "UPDATE FukaPattern SET Jikoku3 = -5 WHERE FukaPatternID = 7",
        // A region added in the maintenance program, its months never entered.
        "INSERT INTO KisyouChiku VALUES (20, '釧路', 42.98, 144.38, 17.6, 24.5, 13.0, -14.5, -5.0, 0.8, 1, 1)",
    };
    for (const char* sql : spoilt) {
        SCOPED_TRACE(sql);
        WriteFile(MasterPath(), master);
        Sql(sql);
        for (int stage = 0; stage < 3; ++stage) EXPECT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
        EXPECT_EQ(vrktest::ChangedWorkFiles(whole, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    }
}

}  // namespace

namespace {

// The values the runs refuse, typed into the maintenance program's own
// windows as a keeper types them: each is refused as it is typed, with the
// column's range, and the master keeps what it held (never a value brought
// to the column's end).
TEST_F(MasterValueStepTest, TheValuesTheRunsRefuseAreRefusedAtEntryWithTheColumnsRange)
{
    UseSampleMaster();
    Build().OfficeProject();
    const struct {
        const char* table;
        const char* row;
        const char* field;
        const char* word;  // the word the status line gives
        std::function<void()> type;
    } cases[] = {
        {"KisyouChikuMeisai", "ChikuID = 3 AND Tuki = 1", "TukiHeikinMaxDB", "この欄には -90 から 60 までの数を入力できます。",
         [this] { MendMonth("東京", 1, "-500.5"); }},
        {"Buzai", "BuzaiIDL = 111", "TankaKakeritu", "この欄には 999 までの数を入力できます。",
         [this] { MendKind(111, "単価掛率", "10005"); }},
        {"FukaPattern", "FukaPatternID = 1", "Jikoku9", "この欄にはマイナス (-) は入力できません。",
         [this] { MendPattern(1, 9, "-5"); }},
        {"TaikitoukarituKeisuu", "Tuki = 1", "A", "この欄には -1 から 1 までの数を入力できます。",
         [this] { MendTransmittance(1, 3, "-5.5"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.field);
        const std::string where = std::string(" FROM ") + c.table + " WHERE " + c.row;
        c.type();
        EXPECT_NE(std::find(said_.begin(), said_.end(), std::string(c.word)), said_.end())
            << (said_.empty() ? std::string("(nothing said)") : said_.back());
        // Typed on after the key that took it past the range: neither the value
        // the run refuses nor one made of the keys around that key reaches the master.
        const std::string now = Value(std::string("SELECT ") + c.field + where);
        for (const char* never : {"-500.5", "-50.5", "-500", "10005", "-5.5", "-5"})
            EXPECT_NE(now, never);
        EXPECT_NE(now, "-99.9") << "never brought to the column's end";
    }
}

}  // namespace

namespace {

// A value an earlier run committed on, refused by a later one: a heat
// pump's characteristic that gives a cooling capacity at the design maximum
// (the capacity run sizes the chiller on it) and none at its rating nor on
// the cooler hours the running cost charges; and a price multiplier only
// the estimate reads. Each refusal names the earliest run that read the value;
// the value mended in the maintenance program's window and the step taken
// as written (that run, then each after it), the runs give the bytes the
// master whole gave.
TEST_F(MasterValueStepTest, AValueAnEarlierRunCommittedOnIsMendedFromTheRunThatReadItFirst)
{
    UseSampleMaster();
    Build().OfficeProject().KoujiKakeritu({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    // The firm's own copy of the air-cooled heat pumps' characteristic, given to the office's chiller.
    Sql("INSERT INTO NouryokuTokusei SELECT 7, '空冷HP (当社)', KubunID, ReibouNouryoku1, ReibouNouryoku2, "
        "ReibouNouryoku3, DanbouNouryoku1, DanbouNouryoku2, DanbouNouryoku3, ReibouNyuuryokuhi1, ReibouNyuuryokuhi2, "
        "ReibouNyuuryokuhi3, DanbouNyuuryokuhi1, DanbouNyuuryokuhi2, DanbouNyuuryokuhi3, BubunFukaTokusei1, "
        "BubunFukaTokusei2, BubunFukaTokusei3, DanbouBubunFukaTokusei1, DanbouBubunFukaTokusei2, "
        "DanbouBubunFukaTokusei3 FROM NouryokuTokusei WHERE NouryokuTokuseiID = 1;"
        "UPDATE Buzai SET NouryokuTokuseiID = 7 WHERE BuzaiIDL = 111");
    Build().CostHouhou(1, vrktest::kOfficeZenfukaHours);
    std::string shown;
    for (int stage = 0; stage < 3; ++stage) ASSERT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
    vrktest::OfficeRunningCostChoices(Build());
    ASSERT_TRUE(RunStage(3, shown)) << shown;
    const auto whole = vrktest::WorkFolderBytes();
    const std::string master = ReadFile(MasterPath());

    const struct {
        const char* what;
        const char* spoil;
        int refused;      // the run that refuses it: 1 the capacity, 2 the estimate, 3 the running cost
        int named;        // the run its step names
        std::string words;
        std::function<void()> mend;
    } cases[] = {
        // Cooling half its rating at Tokyo's 34.8 ℃ (the chiller sized twice as large), none at its own 35 ℃,
        // more than ten times below 31.8 ℃.
        {"characteristic", "UPDATE NouryokuTokusei SET ReibouNouryoku1 = 0, ReibouNouryoku2 = -3, "
                           "ReibouNouryoku3 = 104.9 WHERE NouryokuTokuseiID = 7",
         3, 1,
         "の「部材」で、能力特性「空冷HP (当社)」を使う部材に正しい能力特性を選び直してから、「機器容量計算」から計算を"
         "やり直してください。",
         [] { keeper::MendKindChoice(111, "能力特性", "空冷ヒートポンプ"); }},
        {"price multiplier", "UPDATE Buzai SET TankaKakeritu = 99999 WHERE BuzaiIDL = 111", 2, 2,
         "「部材」 空冷ヒートポンプチラー の「単価掛率」: 99999\nマスターメンテナンス (VrkM) の「マスターメンテナンス」"
         "メニューの「部材」で直してから、この計算をやり直してください。",
         [this, multiplier = Value("SELECT TankaKakeritu FROM Buzai WHERE BuzaiIDL = 111")] {
             keeper::MendKind(111, "単価掛率", multiplier, &said_);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(MasterPath(), master);
        Sql(c.spoil);
        // The runs before the one that refuses it commit on it.
        for (int stage = 0; stage < c.refused; ++stage) EXPECT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
        const auto committed = vrktest::ChangedWorkFiles(whole, vrktest::WorkFolderBytes());
        std::cout << c.what << ": committed on it, differing from the whole master's:";
        for (const std::string& f : committed) std::cout << " " << f;
        std::cout << "\n";
        EXPECT_FALSE(RunStage(c.refused, shown));
        EXPECT_NE(shown.find(c.words), std::string::npos) << shown;
        EXPECT_EQ(NamedRun(shown, c.refused), c.named) << shown;
        c.mend();
        if (c.named < c.refused) {
            // The refused run alone again is refused once more: the earlier run's results stand on
            // the characteristic the kind used then, and the words name that run as the step.
            EXPECT_FALSE(RunStage(c.refused, shown));
            EXPECT_NE(shown.find("マスターで変更される前の値で計算されています"), std::string::npos) << shown;
            EXPECT_EQ(NamedRun(shown, c.refused), c.named) << shown;
        }
        for (int stage = c.named; stage <= 3; ++stage) EXPECT_TRUE(RunStage(stage, shown)) << stage << ": " << shown;
        EXPECT_EQ(ResultsChanged(whole), std::vector<std::string>{});
    }
}

}  // namespace
