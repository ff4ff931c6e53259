// "イニシャルコスト計算" (D21) offscreen: its two grids, what closing and a run
// store, the rate cells' rules, runs on the initial-cost hand-worked project,
// and files that cannot be opened. The coefficient grid's own key and clamp
// rules are the calculation-window base's (tests/calc/frame).
#include "cost/initial/frmCalcInitialCost.h"

#include "base/ByteLength.h"
#include "calc/frame/frmCalcDlg.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/capacity/frmKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/StoredModels.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/KillingResultOps.h"
#include "tests/support/MasterRenumbering.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunCalcEngine.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SqlRows.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace {

class CalcInitialCostTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        // With the cost conditions a new project gets: every rate blank.
        Build().InitialCostProject().KoujiKakeritu({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    }
    std::string Flags() const
    {
        BukkenHeaderRecord header;
        ReadHeaderFile(WorkPath("HEADER.WK$"), header);
        std::string flags;
        for (int i = 0; i < 7; ++i) flags += header.StageFlag(i).Text();
        return flags;
    }
    std::string Rates() const { return ReadFile(WorkPath("COSTJYO.WK$")).substr(10, 30); }
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir))
            files[e.path().filename().string()] = ReadFile(e.path().string());
        return files;
    }
    static QLineEdit* CellEditor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
};

TEST_F(CalcInitialCostTest, TheGridsShowCoefficientsTypesAndBlankRatesAs100)
{
    frmCalcInitialCost w;
    ShowWindow(&w);
    EXPECT_EQ(w.windowTitle().toStdString(), "イニシャルコスト計算");
    vaSpread* g = w.ssCalcKeisuu;
    ASSERT_EQ(g->MaxRows(), 19);
    const int ids[19] = {201, 202, 203, 204, 205, 301, 302, 303, 304, 305, 306, 307, 501, 502, 503, 504, 505, 506, 507};
    for (int row = 1; row <= 19; ++row) EXPECT_EQ(g->GetRowItemData(row), ids[row - 1]) << row;
    EXPECT_EQ(g->GetText(1, 13), "搬入据付費  (対機器金額)");
    EXPECT_EQ(g->GetText(3, 13), "％");
    EXPECT_EQ(g->GetText(2, 5), "1.10");
    EXPECT_EQ(w.pnl[1]->text().toStdString(), "配\n管\n計\n算");
    EXPECT_EQ(w.pnl[3]->text().toStdString(), "工\n費\n計\n算");

    vaSpread* r = w.ssKoujiKakeritu;
    ASSERT_EQ(r->MaxRows(), 10);
    EXPECT_EQ(r->GetText(1, 0), "工事費掛率");
    EXPECT_EQ(r->GetText(1, 7), "冷媒・ドレン配管工事");
    for (int row = 1; row <= 10; ++row) {
        EXPECT_EQ(r->GetText(2, row), "100") << row;
        EXPECT_EQ(r->GetText(3, row), "％") << row;
    }
    w.close();
}

// A new project's rates are blank, shown as 100: a window only looked at
// writes nothing, so the blanks stay and no flag is reset (the main program
// would otherwise save a project the user never changed); an edited rate is
// stored alone and resets both cost flags.
TEST_F(CalcInitialCostTest, AnUnchangedCloseWritesNothingAndAnEditedRateIsStoredAlone)
{
    Build().Header("1111111");
    clsCalcKeisuu();  // the project's coefficients, as every project the program makes has them
    const auto before = Snapshot();
    {
        frmCalcInitialCost w;
        ShowWindow(&w);
        EXPECT_TRUE(CloseWindow(&w));
    }
    const auto after = Snapshot();
    for (const auto& [name, bytes] : after)
        EXPECT_TRUE(before.count(name) && before.at(name) == bytes) << name << " written";
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(Flags(), "1111111");

    {
        frmCalcInitialCost w;
        ShowWindow(&w);
        TypeIntoCell(w.ssKoujiKakeritu, 2, 2, QStringLiteral("90"));
        PressKey(w.ssKoujiKakeritu, Qt::Key_Return);
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_EQ(Rates().substr(0, 6), "    90");
    EXPECT_EQ(RTrim(Rates().substr(6)), "");
    EXPECT_EQ(Flags(), "1111100");
}

TEST_F(CalcInitialCostTest, RatesTakeWholeNumbersUpTo100)
{
    Build().KoujiKakeritu({90, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    frmCalcInitialCost w;
    ShowWindow(&w);
    vaSpread* r = w.ssKoujiKakeritu;
    ASSERT_EQ(r->GetText(2, 1), "90");
    // "." and "-" are refused as typed; every digit goes in, and the rate past
    // 100 is refused whole at Enter: the cell keeps 90, never the 10 before the 1.
    TypeIntoCell(r, 2, 1, QStringLiteral("10"));
    TypeInto(r, QStringLiteral("1.-"));
    EXPECT_EQ(r->EditText(), "101");
    PressKey(r, Qt::Key_Return);
    EXPECT_EQ(r->GetText(2, 1), "90");
    TypeIntoCell(r, 2, 1, QStringLiteral("10"));
    PressKey(r, Qt::Key_Return);
    EXPECT_EQ(r->GetText(2, 1), "10");
    // An emptied cell becomes "0", a leading zero goes.
    TypeIntoCell(r, 2, 2, QStringLiteral("0"));
    ASSERT_NE(CellEditor(), nullptr);
    CellEditor()->setText(QString());
    PressKey(r, Qt::Key_Return);
    EXPECT_EQ(r->GetText(2, 2), "0");
    TypeIntoCell(r, 2, 3, QStringLiteral("050"));
    PressKey(r, Qt::Key_Return);
    EXPECT_EQ(r->GetText(2, 3), "50");
    // The active cell never leaves the value column.
    ClickCell(r, 1, 4);
    EXPECT_EQ(r->ActiveCol(), 2);
    // Only the focused grid can be edited.
    EXPECT_EQ(r->OperationMode(), spread::OperationModeNormal);
    ClickCell(w.ssCalcKeisuu, 2, 1);
    EXPECT_EQ(r->OperationMode(), spread::OperationModeRead);
    EXPECT_EQ(w.ssCalcKeisuu->OperationMode(), spread::OperationModeNormal);
    EXPECT_TRUE(CloseWindow(&w));
    EXPECT_EQ(Rates().substr(0, 9), " 10  0 50");
}

TEST_F(CalcInitialCostTest, ARunPricesThePlanAndSetsTheFlagsAStopChangesNothing)
{
    Build().Header("1111100");
    Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("計算を中止します。", vb::vbYes);
        frmCalcInitialCost w;
        ShowWindow(&w);
        const auto before = Snapshot();
        QTimer::singleShot(0, &w, [&w] {
            if (w.ProgressDialog()) w.ProgressDialog()->cmdStop->click();
        });
        EXPECT_FALSE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_EQ(Flags(), "1111100");
        EXPECT_TRUE(CloseWindow(&w));
    }
    ScriptedPrompts prompts;
    frmCalcInitialCost w;
    ShowWindow(&w);
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_EQ(Flags(), "1111110");
    InitialKoujiRecord total;
    {
        WorkFileHandle initial(WorkPath("INITIAL.WK1"), true);
        GetInitialKoujiRec(initial, 1, total);
    }
    EXPECT_EQ(total.KoujiName.Text().substr(0, 18), "機器設備工事");
    EXPECT_GT(total.GoukeiKingaku.Value(), 0);
    EXPECT_TRUE(prompts.ShownPrompts().empty());  // nothing left out
    EXPECT_TRUE(CloseWindow(&w));

    // Blank rates, as a new project's, price as the 100 % the window shows,
    // and the run leaves them blank.
    const std::string priced = ReadFile(WorkPath("INITIAL.WK1"));
    Build().KoujiKakeritu({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    frmCalcInitialCost blank;
    ShowWindow(&blank);
    EXPECT_TRUE(blank.cmdKeisanDo_Click());
    EXPECT_EQ(ReadFile(WorkPath("INITIAL.WK1")), priced);
    EXPECT_EQ(Rates(), std::string(30, ' '));
    EXPECT_TRUE(CloseWindow(&blank));
}

TEST_F(CalcInitialCostTest, AResultThatCannotBeWrittenIsNamedAndNothingChanges)
{
    Build().Header("1111100");
    Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    {
        ScriptedPrompts prompts;
        frmCalcInitialCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
    }
    ASSERT_EQ(Flags(), "1111110");
    // A copy of the master whose air handlers lost their price factor.
    Sql("UPDATE Buzai SET TankaKakeritu = NULL WHERE BuzaiIDL = "
        "(SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '020000');");
    frmCalcInitialCost w;
    ShowWindow(&w);
    const auto before = Snapshot();
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("「単価掛率」", vb::vbOK);
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);  // once, not once per system
    const auto& shown = prompts.ShownPrompts()[0];
    EXPECT_NE(shown.prompt.find("「部材」 空調機 の「単価掛率」: 空欄\n"), std::string::npos) << shown.prompt;
    EXPECT_EQ(shown.prompt.substr(shown.prompt.rfind('\n')), "\nプラン1 ﾒｲﾝ") << shown.prompt;
    EXPECT_EQ(shown.style & vb::vbCritical, vb::vbCritical);
    EXPECT_EQ(shown.title, "【イニシャルコスト計算】");
    // Refused: nothing written but its own stage, left undone.
    auto refused = before;
    refused.at("HEADER.WK$")[offsetof(BukkenHeaderRecord, StageFlag0) + 5] = '0';
    EXPECT_TRUE(Snapshot() == refused);
    EXPECT_EQ(Flags(), "1111100");
    EXPECT_TRUE(CloseWindow(&w));
}

// The program killed while a commit moved its results (the estimate's own,
// or the capacities' it reads): the run button finishes that commit before
// anything of the run looks at its inputs, the window's own check of the
// chosen models included, and the run completes with the estimate of the
// capacities that stand.
TEST_F(CalcInitialCostTest, TheRunButtonAfterAKilledCommitFinishesItAndCompletes)
{
    Build().Header("1111100");
    Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    const struct {
        const char* name;
        bool capacities;  // the commit of the run before, whose results the estimate reads
        std::function<std::unique_ptr<CalcEngine>(ResultFileOps*)> make;
    } runs[] = {
        {"イニシャルコスト計算", false,
         [](ResultFileOps* ops) { return std::make_unique<clsCalcInitialCost>(nullptr, ops); }},
        {"機器容量計算", true,
         [](ResultFileOps* ops) { return std::make_unique<clsCalcKikiYouryou>(CalcStage{4, 5}, ops); }},
    };
    {
        ScriptedPrompts prompts;
        clsCalcInitialCost engine;
        ASSERT_TRUE(vrktest::RunAndCommit(engine));
    }
    const auto committed = Snapshot();
    for (const auto& run : runs) {
        vrktest::KillingResultOps counting(0);
        {
            ScriptedMessages quiet([](const std::string&) {});
            ASSERT_TRUE(vrktest::RunAndCommit(*run.make(&counting)));
        }
        for (const int k : {3, counting.calls / 2, counting.calls - 1}) {
            SCOPED_TRACE(std::string(run.name) + " killed before step " + std::to_string(k) + " of " +
                         std::to_string(counting.calls));
            for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) std::filesystem::remove(e.path());
            for (const auto& [name, bytes] : committed) WriteFile(WorkPath(name), bytes);
            const pid_t child = ::fork();
            if (child == 0) {
                ScriptedMessages quiet([](const std::string&) {});
                vrktest::KillingResultOps ops(k);
                ::_exit(vrktest::RunAndCommit(*run.make(&ops)) ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));
            // Past its final step the capacities' commit stands, and the estimate is of them.
            const bool capacitiesRenewed = run.capacities && std::filesystem::exists(WorkPath("COMMIT.JD$"));
            ScriptedMessages prompts([](const std::string&) {});
            frmCalcInitialCost w;
            ShowWindow(&w);
            EXPECT_TRUE(w.cmdKeisanDo_Click());
            for (const auto& shown : prompts.ShownPrompts())
                EXPECT_NE(shown.prompt.find("前回の計算処理が途中で中断されていたため"), std::string::npos)
                    << shown.prompt;
            if (!capacitiesRenewed) {
                EXPECT_TRUE(Snapshot() == committed);
            }
            EXPECT_TRUE(CloseWindow(&w));
        }
    }
}

TEST_F(CalcInitialCostTest, WhatACommittedRunLeftOutIsShownOnce)
{
    // The air handlers' category has no construction type.
    Sql("UPDATE BuzaiBunrui SET KoujiID = 0 WHERE BunruiCode = '020000';");
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(RunNotices::kHeading, vb::vbOK);
    frmCalcInitialCost w;
    ShowWindow(&w);
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "イニシャルコスト計算");
    EXPECT_NE(prompts.ShownPrompts()[0].prompt.find("プラン1 ﾒｲﾝ 工事種別 0 空調機"), std::string::npos)
        << prompts.ShownPrompts()[0].prompt;
    EXPECT_EQ(prompts.ShownPrompts()[0].style & vb::vbExclamation, vb::vbExclamation);
    EXPECT_TRUE(CloseWindow(&w));
}

// What the user meets after a run that priced less than was chosen: an error
// box of a phase that went on, or units the plan's set cannot take. The
// notice lists what was left out and the status line never calls the
// estimate complete; a whole run says it is complete.
TEST_F(CalcInitialCostTest, ARunThatLeftSomethingOutSaysSoOnTheStatusLine)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::vector<const char*> boxes;  // titles, in order
        const char* listed;              // in the notice
    };
    const Case cases[] = {
        {"a whole run", [] {}, {}, nullptr},
        // 天井埋込ダクト形 fan-coil units in a copy of the master whose chiller set lacks them.
        {"a unit type the set lacks",
         [this] {
             for (int f : {1, 2}) Build().RoomPlan(1, f, 3, {f, 2}, 2);
             Build().KuuyouRows(
                 1, {{.code = "020000", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = " 4"},
                     {.code = "020000", .kubun = 3, .floorId = 2, .keitouId = 1, .kikaku = " 5"},
                     {.code = "020201", .kubun = 3, .floorId = 1, .shituNo = 4, .kikaku = " 3", .suuryou = "    8"},
                     {.code = "020201", .kubun = 3, .floorId = 2, .shituNo = 4, .kikaku = " 3", .suuryou = "    8"}});
             Sql("DELETE FROM NetugenSystemBuzai WHERE BunruiCode = '020201';");
         },
         {"イニシャルコスト計算"},
         "プラン1 ﾒｲﾝ ファンコイルユニット天井埋込ダクト形 24台"},
        // The air handlers' supply duct missing from the set: the duct phase's box, then the notice.
        {"a phase that shows an error box",
         [this] { Sql("DELETE FROM NetugenSystemBuzai WHERE BunruiCode = '041000';"); },
         {"ダクト", "イニシャルコスト計算"},
         "プラン1 ﾒｲﾝ ダクト エラーのため"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        c.spoil();
        ScriptedPrompts prompts;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) prompts.AnswerMsgBox("", vb::vbOK);
        frmCalcInitialCost w;
        ShowWindow(&w);
        EXPECT_TRUE(w.cmdKeisanDo_Click()) << c.name;
        ASSERT_EQ(prompts.ShownPrompts().size(), c.boxes.size()) << c.name;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(prompts.ShownPrompts()[i].title, c.boxes[i]) << c.name;
            EXPECT_EQ(prompts.ShownPrompts()[i].prompt.find("プロシージャの呼び出し"), std::string::npos) << c.name;
        }
        const std::string status = prompts.StatusMessages().back().text.substr(5);
        if (c.listed) {
            const std::string& notice = prompts.ShownPrompts().back().prompt;
            EXPECT_EQ(notice.rfind(RunNotices::kHeading, 0), 0u) << c.name;
            EXPECT_NE(notice.find(c.listed), std::string::npos) << c.name << ": " << notice;
            EXPECT_EQ(status, " イニシャルコスト計算は完了しましたが、見積は不完全です。計上されていない項目があります。")
                << c.name;
        } else {
            EXPECT_EQ(status, " イニシャルコスト計算が完了しました。") << c.name;
        }
        EXPECT_TRUE(CloseWindow(&w));
    }
}

// A capacity file that F15 calls damaged, met as the user meets it: the run
// names that file and the run that remakes it in one box, blames nothing
// else, says the run did not finish and writes nothing.
TEST_F(CalcInitialCostTest, ACapacityFileNotWholeStopsTheRunByName)
{
    Build().Header("1111100");
    Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    const std::string path = WorkPath("NETUYOU.WK1");
    WriteFile(path, ReadFile(path).substr(0, 40));  // its storage record only
    frmCalcInitialCost w;
    ShowWindow(&w);
    const auto before = Snapshot();
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(path, vb::vbOK);
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt,
              path + "\r\n\r\nファイルが壊れているため読み込めません。「機器容量計算」から計算をやり直してください。");
    EXPECT_EQ(prompts.ShownPrompts()[0].style & vb::vbCritical, vb::vbCritical);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "【イニシャルコスト計算】");
    ASSERT_FALSE(prompts.StatusMessages().empty());
    EXPECT_EQ(prompts.StatusMessages().back().text.substr(5), " イニシャルコスト計算は完了していません。");
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(Flags(), "1111100");
    EXPECT_TRUE(CloseWindow(&w));
}

TEST_F(CalcInitialCostTest, FilesThatCannotBeOpenedAreNamedAndNothingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::function<std::string()> path;
        int rows;  // of the rate grid
    };
    const Case cases[] = {
        {"no COSTJYO", [this] { std::filesystem::remove(WorkPath("COSTJYO.WK$")); },
         [this] { return WorkPath("COSTJYO.WK$"); }, 10},
        {"no KoujiType", [this] { Sql("DROP TABLE KoujiType;"); }, [this] { return MasterPath(); }, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build().Header("1111111");
        c.spoil();
        { clsCalcKeisuu coefficients; coefficients.Save(); }  // the project's coefficients, as a project has them
        const auto before = Snapshot();
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(c.path() + " にアクセスできません。", vb::vbOK);
        frmCalcInitialCost w;
        ShowWindow(&w);
        EXPECT_EQ(w.ssKoujiKakeritu->MaxRows(), c.rows) << c.name;
        EXPECT_TRUE(w.isVisible()) << c.name;  // still usable
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u) << c.name;
        // Closing stores the unchanged coefficients: no rate file made up, no flag reset.
        EXPECT_TRUE(CloseWindow(&w)) << c.name;
        EXPECT_EQ(Flags(), "1111111") << c.name;
        const auto after = Snapshot();
        for (const auto& [name, bytes] : after)
            if (!before.count(name) || before.at(name) != bytes) ADD_FAILURE() << c.name << ": " << name;
    }

    // Without the master the coefficients cannot load: the base's message,
    // and the window closes.
    TearDown();
    SetUp();
    std::filesystem::remove(MasterPath());
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("", vb::vbOK);
    auto* w = new frmCalcInitialCost;
    w->setAttribute(Qt::WA_DeleteOnClose);
    ShowWindow(w);
    ProcessEvents();
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
}

// The Naha clinic after its heat loads and capacities, as the user comes to
// the estimate: plan 2's ice tank stores nothing, which the run says once it
// committed; nothing is left out, so the status line says the run completed.
class StoresNothingRunTest : public CalcInitialCostTest {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().NahaClinicProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
};

TEST_F(StoresNothingRunTest, ATankThatStoresNothingIsSaidAndTheEstimateEndsPlainly)
{
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("蓄熱槽は蓄熱しません", vb::vbOK);
    frmCalcInitialCost w;
    ShowWindow(&w);
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    const std::string& remark = prompts.ShownPrompts()[0].prompt;
    EXPECT_EQ(remark, "プラン2 ﾒｲﾝ: 熱源機器の能力がピーク負荷以上のため、蓄熱槽は蓄熱しません。"
                      "蓄熱槽なしとして計算しました (蓄熱槽・蓄熱ポンプは計上していません)。");
    EXPECT_EQ(prompts.StatusMessages().back().text.substr(5), " イニシャルコスト計算が完了しました。");
    EXPECT_TRUE(CloseWindow(&w));
}

// The Sendai school after its heat loads and capacities, as the user comes
// to F15: plan 2's water chiller, chosen on its ice tank's peak cut, leaves
// the tank something to store, and the page says its load is that cut.
class PeakCutPickTest : public CalcInitialCostTest {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().SendaiSchoolProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
    // A load as F15 shows it, from W.
    static std::string Shown(double watts)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", watts / 1000);
        return text;
    }
    // F15 on plan 2.
    static void OpenPlan2(frmNetugenYouryouSettei& f15)
    {
        ShowWindow(&f15);
        ASSERT_EQ(f15.cmbPlan->count(), 2);
        f15.cmbPlan->setCurrentIndex(1);
        emit f15.cmbPlan->activated(1);
        ProcessEvents();
    }
};

// The user picks the chiller that meets the building's peak by itself: the
// page shows the full peak without the note at once (the total too), and
// units that leave the tank something to store again show the cut and the
// note again; saved, the page opens as left. D21 then says the tank stores
// nothing and prices plan 2 without tank or storage pumps.
TEST_F(PeakCutPickTest, APickThatLeavesTheTankNothingToStoreShowsTheFullPeakWithoutTheNote)
{
    double peak = 0;
    for (const FukaValues& h : Read<Maxfuka2Record>("MAXFUKA2.WK2", 1).ReiDan[0].Jikoku)
        peak = std::max(peak, h.Goukei.Value());
    const NetuyouKikiRecord chosen = Read<NetuyouKikiRecord>("NETUYOU.WK2", 2);
    ASSERT_EQ(chosen.BunruiCode.Text(), "000200");
    const double cut = chosen.Fuka[0].Value();
    ASSERT_LT(cut, peak);
    // The water chiller's characteristic at the 32 °C tower water of
    // coefficient 106 is -0.015 x 32 + 1.48 = 1.00: the first model rated at
    // the peak or more meets it alone.
    int meets = 0;
    for (const std::string& row :
         SqlRows(MasterPath(), "SELECT KikakuID, Kikaku1 FROM BuzaiKikaku WHERE BuzaiIDL = 121 ORDER BY KikakuID"))
        if (meets == 0 && std::stod(row.substr(row.find('|') + 1)) * 1000 >= peak) meets = std::stoi(row);
    ASSERT_GT(meets, chosen.KikakuNo.Int());

    ScriptedPrompts prompts;
    {
        frmNetugenYouryouSettei f15;
        OpenPlan2(f15);
        vaSpread* g = f15.Grid();
        ASSERT_EQ(g->MaxRows(), 3);
        EXPECT_TRUE(f15.Note()->isVisible());
        EXPECT_EQ(g->GetText(7, 1), Shown(cut));
        PickComboEntry(g, 3, 1, meets);
        EXPECT_FALSE(f15.Note()->isVisible());
        EXPECT_EQ(g->GetText(7, 1), Shown(peak));
        EXPECT_EQ(g->GetText(7, 3), Shown(peak));
        // The run's chiller picked again is counted as the run counts it, on
        // the cut its units leave the tank: the run's count, the cut and the
        // note again.
        PickComboEntry(g, 3, 1, chosen.KikakuNo.Int());
        EXPECT_EQ(g->GetText(5, 1), std::to_string(chosen.Suuryou.Int()));
        EXPECT_TRUE(f15.Note()->isVisible());
        EXPECT_EQ(g->GetText(7, 1), Shown(cut));
        EXPECT_EQ(g->GetText(7, 3), Shown(cut));
        // Typed, a count that meets the peak leaves the tank nothing; the
        // run's count leaves it the rest again.
        TypeIntoCell(g, 5, 1, QStringLiteral("9"));
        PressKey(g, Qt::Key_Return);
        EXPECT_FALSE(f15.Note()->isVisible());
        EXPECT_EQ(g->GetText(7, 1), Shown(peak));
        TypeIntoCell(g, 5, 1, QString::number(chosen.Suuryou.Int()));
        PressKey(g, Qt::Key_Return);
        EXPECT_TRUE(f15.Note()->isVisible());
        EXPECT_EQ(g->GetText(7, 1), Shown(cut));
        PickComboEntry(g, 3, 1, meets);
        EXPECT_EQ(g->GetText(5, 1), "1");
        EXPECT_FALSE(f15.Note()->isVisible());
        EXPECT_TRUE(CloseWindow(&f15));
    }
    {
        frmNetugenYouryouSettei f15;
        OpenPlan2(f15);
        EXPECT_EQ(f15.Grid()->ComboCurSel(3, 1), meets);
        EXPECT_FALSE(f15.Note()->isVisible());
        EXPECT_EQ(f15.Grid()->GetText(7, 1), Shown(peak));
        EXPECT_TRUE(CloseWindow(&f15));
    }
    EXPECT_TRUE(prompts.ShownPrompts().empty());

    prompts.AnswerMsgBox("蓄熱槽は蓄熱しません", vb::vbOK);
    frmCalcInitialCost w;
    ShowWindow(&w);
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt.rfind("プラン2 ﾒｲﾝ: 熱源機器の能力がピーク負荷以上のため、蓄熱槽は蓄熱しません。", 0),
              0u);
    EXPECT_EQ(Read<NetuyouChikunetuRecord>("NETUYOU.WK2", 1).ChikunetusouYouryou.Value(), 0);
    EXPECT_TRUE(CloseWindow(&w));
}

// Plan 2's heat loads cut short by a kill, or a folder in their place: F15
// shows no page beside the tank without a word. It names the file and the
// heat-load run that makes it again, and a pick on the page is not saved
// (neither the rows due nor the tank's cut can be told); the heat loads and
// capacities run again, the page opens silently with the cut and its note.
TEST_F(PeakCutPickTest, LoadsThatCannotBeReadBesideATankAreNamedAndTheirRunCuresThem)
{
    const std::string path = App().WorkDir + "MAXFUKA2.WK2";
    const std::string whole = ReadFile(path);
    const NetuyouKikiRecord chosen = Read<NetuyouKikiRecord>("NETUYOU.WK2", 2);
    const std::string cut = Shown(chosen.Fuka[0].Value());
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "cut");
        std::filesystem::remove_all(path);
        if (folder) std::filesystem::create_directory(path);
        else WriteFile(path, whole.substr(0, whole.size() - 7));
        const auto before = vrktest::WorkFolderBytes();
        {
            ScriptedMessages said([](const std::string&) {});
            frmNetugenYouryouSettei f15;
            OpenPlan2(f15);
            ASSERT_EQ(said.ShownPrompts().size(), 1u);
            const std::string& told = said.ShownPrompts()[0].prompt;
            EXPECT_NE(told.find(path), std::string::npos) << told;
            EXPECT_NE(told.find("「熱負荷計算」から計算をやり直してください。"), std::string::npos) << told;
            EXPECT_NE(told.find("この画面で変更した内容は保存しません。"), std::string::npos) << told;
            PickComboEntry(f15.Grid(), 3, 1, chosen.KikakuNo.Int() + 1);
            EXPECT_TRUE(CloseWindow(&f15));
        }
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    }
    // The step the words name: the folder moved away, the runs again.
    std::filesystem::remove_all(path);
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
    EXPECT_EQ(ReadFile(path), whole);
    ScriptedPrompts prompts;
    frmNetugenYouryouSettei f15;
    OpenPlan2(f15);
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    EXPECT_TRUE(f15.Note()->isVisible());
    EXPECT_EQ(f15.Grid()->GetText(7, 1), cut);
    EXPECT_TRUE(CloseWindow(&f15));
}

// Every row of F15 and F16 on the Sendai school, plan 1 without storage and
// plan 2 with its ice tank, picked one model up, one down and back: each
// pick counts the fewest units whose capacity shown (column 4) reaches the
// load the row shows, in the row's own unit (the steam boiler's t/h, the
// others' kW), never 0; on plan 2's chiller the load is the tank's cut
// while the note says so and the full peak without it; picked back, every
// row is as the capacity run left it. D21 then prices the boiler at the
// count F15 shows, and a count of 0 an earlier release stored is named.
TEST_F(PeakCutPickTest, EveryRowPickedUpDownAndBackCountsInItsUnitOnTheLoadItShows)
{
    // The fewest units of `perUnit` (as the page shows it) reaching `load`, at least one.
    auto units = [](const std::string& load, const std::string& perUnit) {
        const auto thousandths = [](std::string t) {
            t.erase(std::remove(t.begin(), t.end(), ','), t.end());
            return std::llround(std::stod(t) * 1000);
        };
        const long long l = thousandths(load), c = thousandths(perUnit);
        return std::to_string(std::max(1LL, (l + c - 1) / c));
    };
    double peak = 0;
    for (const FukaValues& h : Read<Maxfuka2Record>("MAXFUKA2.WK2", 1).ReiDan[0].Jikoku)
        peak = std::max(peak, h.Goukei.Value());
    const double cut = Read<NetuyouKikiRecord>("NETUYOU.WK2", 2).Fuka[0].Value();

    ScriptedPrompts prompts;
    int pages = 0, steamRows = 0, picks = 0;
    auto walk = [&](frmKikiYouryou& window, int plan) {
        vrktest::WalkCapacityPages(window, plan, [&](int e) {
            ++pages;
            vaSpread* g = window.Grid();
            const YouryouPage& page = window.Page();
            const bool steam = page.Heading[9].find("[t/h]") != std::string::npos;
            for (int r = 1; r <= page.RowCount(); ++r) {
                const int stored = g->ComboCurSel(3, r);
                if (stored <= 0) continue;  // the spare row under a unit
                const int models = int(page.Rows[std::size_t(r - 1)].Models.size());
                const int loadCol = page.Heading[7] == "－" ? 9 : 7;
                const std::string before = g->GetText(5, r), load = g->GetText(loadCol, r);
                const bool note = window.Note()->isVisible();
                steamRows += steam;
                for (int pick : {stored + 1, stored - 1, stored}) {
                    if (pick < 1 || pick >= models) continue;
                    SCOPED_TRACE("plan " + std::to_string(plan) + " " + window.cmbList->itemText(e).toStdString() +
                                 " row " + std::to_string(r) + " model " + std::to_string(pick) + " on " +
                                 g->GetText(loadCol, r));
                    PickComboEntry(g, 3, r, pick);
                    ++picks;
                    EXPECT_EQ(g->GetText(5, r), units(g->GetText(loadCol, r), g->GetText(4, r)));
                    if (page.PeakCut.Tank) {
                        EXPECT_EQ(g->GetText(loadCol, r), Shown(window.Note()->isVisible() ? cut : peak));
                    }
                }
                EXPECT_EQ(g->GetText(5, r), before);
                EXPECT_EQ(g->GetText(loadCol, r), load);
                EXPECT_EQ(window.Note()->isVisible(), note);
            }
            return true;
        });
        EXPECT_TRUE(CloseWindow(&window));
    };
    for (int plan : {1, 2}) {
        frmNetugenYouryouSettei f15;
        walk(f15, plan);
        frmKuuchoukiNouryokuSettei f16;
        walk(f16, plan);
    }
    EXPECT_GE(pages, 6);
    EXPECT_EQ(steamRows, 2);
    EXPECT_GT(picks, 20);
    EXPECT_TRUE(prompts.ShownPrompts().empty());

    // Plan 1's boiler picked one size up, saved on close: D21 prices what
    // F15 shows.
    std::string model, count;
    {
        frmNetugenYouryouSettei f15;
        ShowWindow(&f15);
        for (int e = 0; e < f15.cmbList->count(); ++e) {
            f15.cmbList->setCurrentIndex(e);
            emit f15.cmbList->activated(e);
            ProcessEvents();
            if (f15.Page().Heading[9].find("[t/h]") == std::string::npos) continue;
            vaSpread* g = f15.Grid();
            PickComboEntry(g, 3, 1, g->ComboCurSel(3, 1) + 1);
            model = Trim(g->GetText(3, 1));
            count = g->GetText(5, 1);
        }
        EXPECT_TRUE(CloseWindow(&f15));
    }
    ASSERT_FALSE(count.empty());
    ASSERT_NE(count, "0");
    auto boilerLines = [&] {
        std::vector<std::pair<std::string, std::string>> lines;
        for (int line = 0; line < CostResultRecords::UchiwakeLines; ++line) {
            const auto r = Read<InitialUchiwakeRecord>("INITIAL.WK1", CostResultRecords::InitialUchiwake(1, 1, line));
            if (Trim(r.BunruiName.Text()).rfind("蒸気ボイラ", 0) == 0)
                lines.emplace_back(Trim(r.Kikaku1.Text()), Trim(r.Suuryou.Text()));
        }
        return lines;
    };
    // Nothing to say: no box.
    {
        frmCalcInitialCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    const auto priced = boilerLines();
    ASSERT_EQ(priced.size(), 1u);
    EXPECT_EQ(std::stod(priced[0].first), std::stod(model.substr(0, model.find(' '))));
    EXPECT_EQ(priced[0].second, count);

    // The count of 0 an earlier release stored for the boiler: D21 names it
    // with the window that mends it, and prices no boiler.
    for (int32_t n = LoadResultRecords::NetuyouKikiFirst;; ++n) {
        NetuyouKikiRecord r = Read<NetuyouKikiRecord>("NETUYOU.WK1", n);
        if (r.NetugenSystemNo.IsBlank()) break;
        if (Trim(r.BunruiCode.Text()) != "005100" || r.KikakuNo.Int() == 0) continue;
        r.Suuryou.SetRightText("0");
        Build().Write("NETUYOU.WK1", n, r);
    }
    prompts.AnswerMsgBox("数量が 0 のため計上していません。「熱源機器容量」の画面で数量を入力してください。", vb::vbOK);
    {
        frmCalcInitialCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
    }
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_NE(prompts.ShownPrompts()[0].prompt.find("プラン1 ﾒｲﾝ 蒸気ボイラ(ガス) 数量が 0 のため計上していません。"),
              std::string::npos)
        << prompts.ShownPrompts()[0].prompt;
    EXPECT_TRUE(boilerLines().empty());
}

// The office costed on the sample master, then a model inserted at the head
// of its chiller kind, as the maintenance program does: every stored chiller
// position now names the next smaller model.
class RepointedRunTest : public CalcInitialCostTest {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().OfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        RunNotices notices;
        ASSERT_TRUE((vrktest::RunToInitialCost<clsCalcNetuFuka, clsCalcKikiYouryou, clsCalcInitialCost>(&notices)));
        initial_ = ReadFile(WorkPath("INITIAL.WK1"));
        Sql(vrktest::InsertKikakuAboveSql(111, 1, "30", "32", 3000000));
    }
    // The capacity run taken again, as its refusal's step says.
    // `told`: the box it shows, where it keeps a pick.
    static void RerunCapacity(const std::string& told = {})
    {
        ScriptedPrompts prompts;
        if (!told.empty()) prompts.AnswerMsgBox(told, vb::vbOK);
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
        EXPECT_EQ(prompts.ShownPrompts().size(), told.empty() ? 0u : 1u);
    }
    // D21's run button answered No: the run is refused; the boxes as shown.
    static std::vector<ScriptedMessages::Shown> RunAnsweredNo()
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbNo);
        prompts.AnswerMsgBox(kRepointedRefused, vb::vbOK);
        frmCalcInitialCost w;
        ShowWindow(&w);
        EXPECT_FALSE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
        return prompts.ShownPrompts();
    }
    std::string initial_;
};

// A reflexive Enter on the question leaves the project as it is.
TEST_F(RepointedRunTest, TheQuestionsDefaultButtonIsNo)
{
    const int style = RunAnsweredNo().at(0).style;
    EXPECT_EQ(style & (vb::vbDefaultButton2 | vb::vbDefaultButton3), vb::vbDefaultButton2);
    EXPECT_EQ(style & 7, vb::vbYesNo);
}

TEST_F(RepointedRunTest, TheRunAsksFirstNoPricesNothingAndYesPricesTheChosenModels)
{
    ASSERT_FALSE(FindRepointedModels().empty());
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbNo);
        prompts.AnswerMsgBox(kRepointedRefused, vb::vbOK);
        frmCalcInitialCost w;
        ShowWindow(&w);
        const auto before = Snapshot();
        EXPECT_FALSE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_EQ(prompts.ShownPrompts().at(0).title, "イニシャルコスト計算");
        EXPECT_TRUE(CloseWindow(&w));
    }
    {
        // Yes brings the choice back; the model added stands among those the
        // capacity run compared, which the refusal names as the step.
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("選んだ機種に戻しますか?", vb::vbYes);
        prompts.AnswerMsgBox("空冷ヒートポンプチラー 30kW: 機器容量計算のあとでマスターに加わった行です", vb::vbOK);
        frmCalcInitialCost w;
        ShowWindow(&w);
        EXPECT_FALSE(w.cmdKeisanDo_Click());
        EXPECT_NE(prompts.ShownPrompts().back().prompt.find("「機器容量計算」から計算をやり直してください。"),
                  std::string::npos);
        EXPECT_TRUE(CloseWindow(&w));
    }
    RerunCapacity();
    ScriptedPrompts prompts;
    frmCalcInitialCost w;
    ShowWindow(&w);
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    EXPECT_EQ(ReadFile(WorkPath("INITIAL.WK1")), initial_) << "priced as before the master edit";
    EXPECT_TRUE(CloseWindow(&w));
}

// The office's air handlers (75 kW, one on each floor) given a model above
// theirs as well: the question and the box that refuses the run after No
// tell every unit apart by plan, floor and system number, and kind.
TEST_F(RepointedRunTest, TheRefusalAfterNoNamesEveryUnitByPlanSystemAndKind)
{
    Sql(vrktest::InsertKikakuAboveSql(301, 1, "5", "4", 1000000));
    const auto shown = RunAnsweredNo();
    ASSERT_EQ(shown.size(), 2u);
    const std::string& question = shown[0].prompt;
    const std::string& refusal = shown[1].prompt;
    EXPECT_EQ(refusal.rfind(kRepointedRefused, 0), 0u);
    EXPECT_EQ(shown[1].title, "イニシャルコスト計算");
    EXPECT_NE(question.find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 選んだ 118kW の記録が、いまは "), std::string::npos)
        << question;
    EXPECT_NE(refusal.find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: "), std::string::npos) << refusal;
    for (const char* floor : {"1F", "2F", "3F"}) {
        const std::string unit = std::string("プラン1 ﾒｲﾝ 空調機 ") + floor + " 系統1: ";
        EXPECT_NE(question.find(unit + "選んだ 75kW の記録が、いまは 50kW を指しています (75kW はマスターにあります)"), std::string::npos)
            << question;
        EXPECT_NE(refusal.find(unit + "50kW (75kW)"), std::string::npos) << refusal;
    }
}

// The user meets the refusal, then accepts in F15 the smaller chiller the
// stored position names now: the pick is recorded, the mark goes, and D21
// prices that chiller without asking.
TEST_F(RepointedRunTest, PickingTheModelNowAtTheStoredPositionInF15EndsTheRefusal)
{
    EXPECT_EQ(RunAnsweredNo().size(), 2u);
    int stored = 0;
    for (const StoredChoice& c : ReadStoredChoices(1))
        if (c.Code == "000100" && c.Suuryou > 0) stored = c.KikakuNo;
    ASSERT_GT(stored, 1);
    const auto now = SqlRows(MasterPath(), "SELECT Kikaku1 FROM BuzaiKikaku WHERE BuzaiIDL = 111 AND KikakuID = " +
                                               std::to_string(stored));
    ASSERT_EQ(now.size(), 1u);
    {
        ScriptedPrompts prompts;
        frmNetugenYouryouSettei f15;
        ShowWindow(&f15);
        vaSpread* g = f15.Grid();
        ASSERT_GE(g->MaxRows(), 2);
        // The marked row: the chosen model's record past the list's entries.
        const auto listed = SqlRows(MasterPath(), "SELECT COUNT(*) FROM BuzaiKikaku WHERE BuzaiIDL = 111");
        EXPECT_EQ(g->ComboCurSel(3, 1), 1 + std::stoi(listed.at(0)));
        EXPECT_EQ(g->GetText(4, 1), "");
        PickComboEntry(g, 3, 1, stored);
        EXPECT_EQ(g->ComboCurSel(3, 1), stored);
        EXPECT_NE(g->GetText(4, 1), "");
        EXPECT_TRUE(CloseWindow(&f15));
        EXPECT_TRUE(prompts.ShownPrompts().empty());
    }
    EXPECT_TRUE(FindRepointedModels().empty());
    EXPECT_EQ(Flags().substr(5, 1), "0") << "the estimate priced the chosen chiller: it is to be run again";
    // The model added stands among those the capacity run compared: taken
    // again, the run keeps the pick and says so.
    RerunCapacity("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: " + now[0] + "kW × 2 (負荷から選ぶと 118kW × 1)");

    ScriptedPrompts prompts;
    frmCalcInitialCost w;
    ShowWindow(&w);
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    bool priced = false;
    for (int32_t n = 11; n <= 1010; ++n) {
        const InitialUchiwakeRecord line = Read<InitialUchiwakeRecord>("INITIAL.WK1", n);
        if (line.BunruiName.Text().rfind("空冷ヒートポンプチラー", 0) != 0) continue;
        EXPECT_EQ(Trim(line.Kikaku1.Text()), now[0]);
        priced = true;
    }
    EXPECT_TRUE(priced);
    EXPECT_TRUE(CloseWindow(&w));
}

// The record of the chosen models damaged (all blanks): F15 and F16 each say
// so once, naming the file and the run that remakes it, however the user
// steps through the systems and pages; no page shows a model or a capacity
// from the positions the record guards, each says why, and nothing is written.
TEST_F(RepointedRunTest, ADamagedRecordIsToldOnceByEachCapacityWindow)
{
    const std::string record = ChosenModelsPath(1);
    WriteFile(record, std::string(ReadFile(record).size(), ' '));
    const std::string told = ChosenModelsNotWholeText(record);
    const std::string notice = "SENTEI.WK1: " + told.substr(told.rfind('\n') + 1);
    const auto files = vrktest::WorkFolderBytes();
    for (const bool f15 : {true, false}) {
        SCOPED_TRACE(f15 ? "F15" : "F16");
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(told, vb::vbOK);
        std::unique_ptr<frmKikiYouryou> w;
        if (f15) w = std::make_unique<frmNetugenYouryouSettei>();
        else w = std::make_unique<frmKuuchoukiNouryokuSettei>();
        ShowWindow(w.get());
        int pages = 0;
        for (int netugen : {0, 1, 0}) {
            w->optNetugen[std::size_t(netugen)]->click();
            for (int i = 0; i < w->cmbList->count(); ++i, ++pages) {
                w->cmbList->setCurrentIndex(i);
                EXPECT_EQ(w->Grid()->MaxRows(), 0);
                EXPECT_TRUE(w->Notice()->isVisible());
                EXPECT_EQ(w->Notice()->text().toStdString(), notice);
            }
        }
        EXPECT_GE(pages, 2);
        EXPECT_TRUE(CloseWindow(w.get()));
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    }
    EXPECT_EQ(vrktest::WorkFolderBytes(), files);
}

}  // namespace
