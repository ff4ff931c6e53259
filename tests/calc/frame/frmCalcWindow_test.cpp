// The calculation-window base, offscreen, with a stub engine.
#include "calc/frame/frmCalcDlg.h"
#include "calc/frame/frmCalcWindow.h"
#include "core/MainWindowServices.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "tests/calc/frame/CalcFrameFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

#include <algorithm>

using namespace calcframe;

namespace {

// It registers itself as the main window's services for its own lifetime. The tests declare it
// before the calculation window, so it is destroyed after that window and no call reaches a dead
// object.
class RecordingMain : public MainWindowServices {
public:
    RecordingMain() { SetMainServices(this); }
    ~RecordingMain() override { SetMainServices(nullptr); }
    std::vector<std::string> calls;
    void SetDoingMenuEnabled(bool enabled) override { calls.push_back(enabled ? "menus on" : "menus off"); }
    bool SaveBukkenFile() override
    {
        calls.push_back("save");
        return true;
    }
    void RefreshMenu() override { calls.push_back("refresh"); }
};

// The heat-load window's shape: cooling and heating side by side.
CalcWindowConfig TwoValueConfig(int steps = 4)
{
    CalcWindowConfig c;
    c.Name = "frmCalcTest";
    c.Caption = "熱負荷計算";
    c.Section = "CalcTest";
    c.Headings = {"係数項目", "冷房時", "暖房時"};
    // Each row gives a caption, a coefficient number and a unit. The number becomes the grid row's
    // item data: row 2 returns 3.
    c.Rows = {{"室内顕熱割増係数", 1, ""}, {"全熱交換器効率", 3, ""}};
    c.HeatingColumn = true;
    c.ResetFlag = 3;
    c.Stage = {3, 4};
    c.SaveFirst = true;
    // steps is copied, because the engine is made long after this function has returned. The stage
    // passed in is not used by the stub.
    c.MakeEngine = [steps](const CalcStage&) { return std::make_unique<StubEngine>(steps); };
    return c;
}

// The capacity window's shape: one value and its unit.
CalcWindowConfig UnitConfig()
{
    // Stage and engine are taken over from the other shape; only what differs is set below.
    CalcWindowConfig c = TwoValueConfig();
    c.Headings = {"係数項目", "設定値", "単位"};
    c.Rows = {{"冷却塔出口水温", 106, "℃"}, {"換気回数", 113, "回/h"}};
    // Column 3 then shows the unit instead of a second value, so it must not become the active
    // cell.
    c.HeatingColumn = false;
    c.ResetFlag = 4;
    c.SaveFirst = false;
    return c;
}

class CalcWindowTest : public CalcFolderTest {
protected:
    void SetUp() override
    {
        CalcFolderTest::SetUp();
        UseSampleMaster();
    }
    std::string Calckeis() const { return ReadFile(Work("CALCKEIS.WK$")); }
    static timespec ModTime(const std::string& path)
    {
        // The nanoseconds are kept, so a rewrite with identical bytes still shows. st starts
        // zeroed, so a failed stat gives a time of 0.
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mtim;
    }
};

// Null when nothing has the focus or when the focused widget is not a line edit, so callers check
// it before use.
QLineEdit* CellEditor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

}  // namespace

TEST_F(CalcWindowTest, ShowsTheCoefficientsWithTheirFormats)
{
    frmCalcWindow w(TwoValueConfig());
    ShowWindow(&w);
    vaSpread* g = w.ssCalcKeisuu;
    // Column 1 holds the captions, 2 and 3 the values, and row 0 the headings. The decimals belong
    // to the coefficient: here 1.1 is shown as 1.10.
    EXPECT_EQ(g->GetText(2, 1), "1.10");
    EXPECT_EQ(g->GetText(3, 1), "1.10");
    EXPECT_EQ(g->GetText(2, 2), "0.60");
    EXPECT_EQ(g->GetText(3, 2), "0.65");
    EXPECT_EQ(g->GetRowItemData(2), 3);
    EXPECT_EQ(g->GetText(2, 0), "冷房時");
    w.close();
}

TEST_F(CalcWindowTest, ANumberOverTheMaximumTypedOrPastedIsRefusedWhole)
{
    frmCalcWindow w(TwoValueConfig());
    ShowWindow(&w);
    vaSpread* g = w.ssCalcKeisuu;
    ClickCell(g, 3, 1);
    const std::string stored = g->GetText(2, 1);
    // 11.5 > 2.00: refused whole at Enter, never the 1.5 around the second 1;
    // the cell keeps its value and stays.
    TypeIntoCell(g, 2, 1, QStringLiteral("11.5"));
    // While typing, the editor holds the raw text. The limit is applied at Enter, which ends the
    // editing and leaves the old value in the cell.
    EXPECT_EQ(g->EditText(), "11.5");
    PressKey(g, Qt::Key_Return);
    EXPECT_FALSE(g->EditMode());
    EXPECT_EQ(g->GetText(2, 1), stored);
    EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(2, 1));
    // Typed without a click first, which works only because the refusal left the active cell at
    // column 2, row 1.
    TypeInto(g, QStringLiteral("1.5"));
    EXPECT_EQ(g->EditText(), "1.5");
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->GetText(2, 1), "1.50");

    // A paste past the limits is refused whole as the cell changes: it keeps its value.
    const std::string held = g->GetText(3, 2);
    // The typed 0 only opens the editor. Its whole text is then replaced at once, as a paste would
    // do, so no single keystroke carries the value past the limit.
    TypeIntoCell(g, 3, 2, QStringLiteral("0"));
    ASSERT_NE(CellEditor(), nullptr);
    CellEditor()->setText(QStringLiteral("7.25"));
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->GetText(3, 2), held);
    w.close();
}

TEST_F(CalcWindowTest, TheActiveCellStaysInTheValueColumns)
{
    {
        frmCalcWindow w(TwoValueConfig());
        ShowWindow(&w);
        vaSpread* g = w.ssCalcKeisuu;
        ClickCell(g, 3, 2);
        EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(3, 2));
        ClickCell(g, 1, 1);  // a caption
        EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(3, 2));
        w.close();
    }
    frmCalcWindow w(UnitConfig());
    ShowWindow(&w);
    vaSpread* g = w.ssCalcKeisuu;
    EXPECT_EQ(g->GetText(2, 1), "32");
    EXPECT_EQ(g->GetText(3, 2), "回/h");
    // An allowed cell is made active first, so that the refused clicks on a unit and on a caption
    // have a known place to stay at.
    ClickCell(g, 2, 2);
    ClickCell(g, 3, 1);  // a unit
    EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(2, 2));
    ClickCell(g, 1, 1);
    EXPECT_EQ(std::make_pair(g->ActiveCol(), g->ActiveRow()), std::make_pair(2, 2));
    w.close();
}

TEST_F(CalcWindowTest, ClosingAfterAChangeStoresTheGridAndResetsTheFlag)
{
    {
        frmCalcWindow w(TwoValueConfig());
        ShowWindow(&w);
        const std::string stored = Calckeis();
        // Equal bytes alone would not show that the file was left alone, so its time is compared
        // too.
        const timespec time = ModTime(Work("CALCKEIS.WK$"));
        const std::string header = ReadFile(Work(kHeaderWorkFile));
        EXPECT_TRUE(CloseWindow(&w));
        // Unchanged: nothing is touched.
        EXPECT_EQ(Calckeis(), stored);
        const timespec after = ModTime(Work("CALCKEIS.WK$"));
        EXPECT_TRUE(after.tv_sec == time.tv_sec && after.tv_nsec == time.tv_nsec);
        EXPECT_EQ(ReadFile(Work(kHeaderWorkFile)), header);
        // The window's entry in the ini file is there after closing even though no coefficient
        // changed.
        EXPECT_EQ(GetPrivateProfileString("CalcTest", "Window", "", 255, App().IniFile).empty(), false);
    }
    frmCalcWindow w(UnitConfig());
    ShowWindow(&w);
    ClickCell(w.ssCalcKeisuu, 2, 2);
    // The new value is stored as text, right-aligned in 9 characters. Item 6 begins at 5 * 9 = 45
    // within its record, and the second record begins at byte 270, so it is read back at byte 315.
    TypeIntoCell(w.ssCalcKeisuu, 2, 1, QStringLiteral("30"));
    PressKey(w.ssCalcKeisuu, Qt::Key_Return);
    EXPECT_TRUE(CloseWindow(&w));
    // Coefficient 106 is group 1 (record 2), item 6: bytes 45 to 53 of the record.
    EXPECT_EQ(Calckeis().substr(270 + 45, 9), "       30");
    EXPECT_EQ(Flags(), "1111000");  // the capacity flag only
}

TEST_F(CalcWindowTest, ARunStoresSavesCommitsAndPutsEverythingBack)
{
    ScriptedPrompts prompts;
    RecordingMain main;
    frmCalcWindow w(TwoValueConfig());
    ShowWindow(&w);
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    // The main window is told nothing about storing the coefficients, since the calculation window
    // does that itself.
    EXPECT_EQ(main.calls, (std::vector<std::string>{"menus off", "save", "menus on", "refresh"}));
    EXPECT_EQ(Flags(), kNewFlags);
    EXPECT_EQ(ReadFile(Work(kCommon)), "new-common;");
    // The progress dialog belongs to one run and is gone once the run has ended.
    EXPECT_EQ(w.ProgressDialog(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(prompts.BusyDepth(), 0);
    w.close();
}

TEST_F(CalcWindowTest, NothingToCalculateShowsItsMessageOnce)
{
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("空調室が入力されていません。", vb::vbOK);
    RecordingMain main;
    CalcWindowConfig config = TwoValueConfig();
    config.CanCalculate = [](int16_t maximum) {
        // The stub below has 0 steps, so the maximum is 0 + 2 = 2, just the opening and closing
        // calls. More than 2 therefore means that there is something to calculate.
        if (maximum > 2) return true;
        MsgBox("空調室が入力されていません。", vb::vbCritical, "熱負荷計算");
        return false;
    };
    config.MakeEngine = [](const CalcStage&) { return std::make_unique<StubEngine>(0); };
    frmCalcWindow w(config);
    ShowWindow(&w);
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    // The check shows its own message, so the window must not add a second one for the refused
    // run.
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(main.calls.back(), "refresh");
    ExpectRefused();
    w.close();
}

// Refused by its checks, a run writes nothing: not the coefficient just
// typed, which the window still shows and its close stores, nor the project
// file (the save before the run comes only once the checks pass); its own
// stage is left undone, every other as it was.
TEST_F(CalcWindowTest, ARefusedRunPutsBackWhatItStoredAndSavesNothing)
{
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("テストの計算エラー", vb::vbOK);
    RecordingMain main;
    CalcWindowConfig config = TwoValueConfig();
    config.MakeEngine = [](const CalcStage&) {
        auto e = std::make_unique<StubEngine>(4);
        // The very first step fails, before anything could count as a calculated result.
        e->throwAt = 1;
        return e;
    };
    frmCalcWindow w(config);
    ShowWindow(&w);
    // Read before the typing, as the state the refused run has to leave behind.
    const std::string stored = Calckeis();
    const timespec time = ModTime(Work("CALCKEIS.WK$"));
    TypeIntoCell(w.ssCalcKeisuu, 2, 1, QStringLiteral("1.5"));
    PressKey(w.ssCalcKeisuu, Qt::Key_Return);
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    EXPECT_EQ(std::count(main.calls.begin(), main.calls.end(), "save"), 0);
    EXPECT_EQ(Calckeis(), stored);
    const timespec after = ModTime(Work("CALCKEIS.WK$"));
    // The same time to the nanosecond as well as the same bytes: a refused run may not show as a
    // change to the file.
    EXPECT_TRUE(after.tv_sec == time.tv_sec && after.tv_nsec == time.tv_nsec);
    ExpectRefused();
    EXPECT_EQ(w.ssCalcKeisuu->GetText(2, 1), "1.50");
    EXPECT_TRUE(CloseWindow(&w));
    // The typed 1.5 still counts as a change after the refusal, so closing the window stores it.
    EXPECT_NE(Calckeis(), stored);
}

TEST_F(CalcWindowTest, ALongRunServesEventsAfterEveryStepAndStopsAtTheNextStep)
{
    constexpr int kLong = 10000;
    constexpr int kStopAt = 6000;
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("計算を中止します。", vb::vbYes);
    RecordingMain main;
    CalcWindowConfig config = TwoValueConfig();
    StubRecord record;
    int served = 0;
    int late = 0;
    // The engine maker needs the window, and the window is built from the config that holds the
    // maker. The pointer breaks this circle: it is filled in after construction and read only
    // while a run is going on.
    frmCalcWindow* window = nullptr;
    config.MakeEngine = [&](const CalcStage&) {
        auto e = std::make_unique<StubEngine>(kLong, nullptr, &record);
        e->onStep = [&](int step) {
            // What was posted at the previous step has been served by now.
            if (served != step - 1) ++late;
            // A queued call waits for the event loop, so served grows only if the run serves
            // events between steps. At step 3 it must be 2; any other value is counted in late and
            // checked after the run.
            QMetaObject::invokeMethod(qApp, [&] { ++served; }, Qt::QueuedConnection);
            // The stop is pressed through the queue, behind the increment posted just before it.
            // Both are served after step 6000, so served ends at 6000 and step 6001 never begins.
            if (step == kStopAt)
                QMetaObject::invokeMethod(window->ProgressDialog()->cmdStop, &QPushButton::click, Qt::QueuedConnection);
        };
        return e;
    };
    frmCalcWindow w(config);
    window = &w;
    ShowWindow(&w);
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    EXPECT_EQ(late, 0);
    EXPECT_EQ(served, kStopAt);
    EXPECT_EQ(record.made, 1);
    EXPECT_TRUE(record.fixed);
    EXPECT_FALSE(record.fixedWithOk) << "a stopped run discards its temporaries";
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(w.ProgressDialog(), nullptr);
    ExpectOldResults();
    w.close();
}

// A short run shows no progress dialog; the status line says how the run
// ended, with the time.
TEST_F(CalcWindowTest, TheStatusLineSaysWhetherTheRunWasCommittedStoppedOrFailed)
{
    // One row for each way a run can end. stopAt and throwAt are not used together, so each run
    // has at most one box to answer.
    struct Case {
        const char* name;
        int stopAt;   // the step whose events press 中止 (0: none)
        int throwAt;  // the step that fails (0: none)
        bool committed;
        const char* ending;
        int style;
    };
    const Case cases[] = {
        {"committed", 0, 0, true, " 熱負荷計算が完了しました。", 0},
        {"stopped", 2, 0, false, " 熱負荷計算を中止しました。", vb::vbExclamation},
        {"failed", 0, 3, false, " 熱負荷計算は完了していません。", vb::vbExclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        // Only the box a case really opens gets an answer; the committed case expects none.
        if (c.stopAt) prompts.AnswerMsgBox("計算を中止します。", vb::vbYes);
        if (c.throwAt) prompts.AnswerMsgBox("テストの計算エラー", vb::vbOK);
        RecordingMain main;
        CalcWindowConfig config = TwoValueConfig();
        frmCalcWindow* window = nullptr;
        bool dialogSeen = false;
        config.MakeEngine = [&](const CalcStage&) {
            auto e = std::make_unique<StubEngine>(4);
            e->throwAt = c.throwAt;
            e->onStep = [&](int step) {
                frmCalcDlg* dialog = window->ProgressDialog();
                // Gathered over all steps, so a dialog that shows up only briefly is still
                // noticed.
                dialogSeen = dialogSeen || (dialog && dialog->isVisible());
                // The dialog exists although it is not visible, so its button can be clicked
                // directly. Steps count from 1, so a stopAt of 0 never matches.
                if (step == c.stopAt) dialog->cmdStop->click();
            };
            return e;
        };
        frmCalcWindow w(config);
        window = &w;
        ShowWindow(&w);
        EXPECT_EQ(w.cmdKeisanDo_Click(), c.committed);
        EXPECT_FALSE(dialogSeen) << "a short run needs no progress dialog";
        // back() on an empty list is undefined, so the test stops here if no status was given.
        ASSERT_FALSE(prompts.StatusMessages().empty());
        const auto& status = prompts.StatusMessages().back();
        // "HH:MM" and the ending.
        ASSERT_GT(status.text.size(), 5u);
        EXPECT_EQ(status.text[2], ':');
        // The time takes characters 0 to 4 with the colon at 2, so the ending starts at 5 with its
        // leading space. The time itself is not compared, as it changes from run to run.
        EXPECT_EQ(status.text.substr(5), c.ending);
        EXPECT_EQ(status.style, c.style);
        w.close();
    }
}
