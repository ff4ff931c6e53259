// "イニシャルコスト内訳" offscreen, opened from the initial-cost view (F22) as
// the user opens it: the view's cell chooses the block, every change of
// system, plan or type stores the block left, closing hands the cell back;
// the grid's editing flows; a file that cannot be written; and an edit of
// the hand-worked estimate through to the annual totals.
#include "cost/initial/frmInitialCostUchiwake.h"

#include "core/clsCalcKeisuu.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/frmInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "platform/MessageService.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <array>
#include <filesystem>
#include <functional>

namespace {

using B = InitialUchiwakeBlock;
using W = frmInitialCostUchiwake;

// A figure as the test writes it, thousands separators and all.
double ToNumber(std::string text)
{
    std::erase(text, ',');
    return std::stod(text);
}

class UchiwakeWindowTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        // The estimate not made yet, as these projects are built by hand.
        Build().Header("1111100");
        frmInitialCost::SetUchiwakeFactory(&W::ShowFor);
    }
    void TearDown() override
    {
        frmInitialCost::SetUchiwakeFactory({});
        ProjectFixture::TearDown();
    }
    void Plan(int plan)
    {
        NetugenSystemRecord r;
        r.NetugenSystemKubunID.SetInt(1);
        Build().NetugenSystem(plan, 1, r);
    }
    // Plan 1, type 1 "機器設備工事": five main lines, the sub amount given (a
    // multiple of 99 999: one sub line of that many units).
    void FiveLines(double sub)
    {
        Plan(1);
        Build().InitialKouji(1, 1, "機器設備工事", 82000, sub);
        Build().InitialLines(1, 1, 1,
                             {{"L1", 1, 1000, 11, 12, 13, 10},
                              {"L2", 2, 2000, 21, 22, 23, 20},
                              {"L3", 3, 12000, 31, 32, 33, 30},
                              {"L4", 4, 4000, 41, 42, 43, 40},
                              {"L5", 5, 5000, 51, 52, 53, -1}});
        // The sub block's lines add up to its amount, as in a whole estimate.
        if (sub != 0) Build().InitialLines(1, 1, 2, {{"サブ", 99999, int64_t(sub / 99999), 0, 0, 0, -1}});
        // And the floor areas (none here) it writes into the plan's totals.
        Build().EditSougouP(1, [](SougouPRecord& r) {
            r.NobeYukaMenseki.SetInt(0);
            r.SecchiMenseki.SetInt(0);
        });
    }
    // The editor as 内訳 opens it on the view's cell (col, row) of the plan entry shown.
    W* Open(frmInitialCost& view, int col, int row)
    {
        ClickCell(view.ssInitialCost, col, row);
        view.cmdUchiwake->click();
        auto* editor = qobject_cast<W*>(view.Uchiwake());
        if (editor) ShowWindow(editor);
        return editor;
    }
    // Types into the cell and ends the edit with Enter.
    static void Enter(vaSpread* grid, int col, int row, const QString& text)
    {
        TypeIntoCell(grid, col, row, text);
        PressKey(grid, Qt::Key_Return);
    }
    InitialKoujiRecord Kouji(int plan, int type)
    {
        return Read<InitialKoujiRecord>(GetPlanFileName("INITIAL.WK", plan), type);
    }
    InitialUchiwakeRecord Line(int plan, int type, int system, int line)
    {
        return Read<InitialUchiwakeRecord>(GetPlanFileName("INITIAL.WK", plan),
                                           CostResultRecords::InitialUchiwake(type, system, line - 1));
    }
    // Lets a closed editor go (it deletes itself once closed).
    static void Released()
    {
        ProcessEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static std::string Cell(vaSpread* grid, int col, int row) { return grid->GetText(col, row); }
    ScriptedPrompts prompts;
};

TEST_F(UchiwakeWindowTest, OpensOnTheViewsCellAndStoresEveryBlockItLeaves)
{
    Plan(1);
    Plan(3);
    Build().InitialCostResults(1);
    Build().InitialKouji(1, 4, "自動制御設備工事", 1330000, 250000);
    Build().InitialLines(1, 4, 2, {{"中央監視装置", 1, 200000, 0, 0, 0, 15}, {"リモート端末", 5, 10000, 0, 0, 0, 10}});
    for (int k = 1; k <= 3; ++k) Build().InitialKoujiWithLumps(3, k, "工事", 900000, 0);
    Build().InitialKouji(3, 4, "自動制御設備工事", 900000, 0);
    Build().InitialLines(3, 4, 1, {{"自動制御設備工事", 1, 900000, 0, 0, 0, -1}});
    const std::string before = ReadFile(WorkPath("INITIAL.WK1"));

    frmInitialCost view;
    ShowWindow(&view);
    QPointer<W> editor = Open(view, 3, 4);
    ASSERT_TRUE(editor);
    vaSpread* g = editor->ssInitialCostUchiwake;
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("イニシャルコスト内訳"));
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(editor->cmbPlan->currentIndex(), 0);
    EXPECT_EQ(editor->cmbList->currentIndex(), 3) << "type 4 from row 4";
    EXPECT_EQ(editor->cmbList->currentText(), QStringLiteral("自動制御設備工事"));
    EXPECT_TRUE(editor->optNetugen[1]->isChecked()) << "サブ from column 3";
    EXPECT_EQ(Cell(g, 1, 1), "中央監視装置");
    EXPECT_EQ(Cell(g, 7, 2), "50,000");
    EXPECT_EQ(Cell(editor->ssGoukei, 1, 1), "250,000");
    EXPECT_EQ(ReadFile(WorkPath("INITIAL.WK1")), before) << "no block stored on the way to the first";

    // Leaving the sub block for メイン stores it: its amount and the type's total only.
    Enter(g, 4, 2, "7");
    EXPECT_EQ(Cell(g, 7, 2), "70,000");
    EXPECT_EQ(Cell(editor->ssGoukei, 1, 1), "270,000");
    const InitialKoujiRecord k4 = Kouji(1, 4);
    editor->optNetugen[0]->click();
    const InitialKoujiRecord stored = Kouji(1, 4);
    EXPECT_EQ(stored.Kingaku[1].Text(), "      270000");
    EXPECT_EQ(stored.GoukeiKingaku.Text(), "     1600000");
    EXPECT_EQ(stored.KoujiName.Text(), k4.KoujiName.Text());
    EXPECT_EQ(stored.Kingaku[0].Text(), k4.Kingaku[0].Text());
    EXPECT_EQ(stored.Yobi.Text(), k4.Yobi.Text());
    EXPECT_EQ(Line(1, 4, 2, 2).Suuryou.Text(), "    7");
    EXPECT_EQ(editor->cmbList->currentIndex(), 3) << "the same type on the main system";
    EXPECT_EQ(Cell(g, 1, 1), "自動制御設備工事");
    EXPECT_EQ(Cell(g, 6, 1), "1,330,000");

    // A plan change stores the plan shown and keeps the type.
    Enter(g, 4, 1, "2");
    editor->cmdArrow[1]->click();
    EXPECT_EQ(Kouji(1, 4).Kingaku[0].Text(), "     2660000");
    EXPECT_EQ(Kouji(1, 4).GoukeiKingaku.Text(), "     2930000");
    EXPECT_EQ(editor->cmbPlan->currentIndex(), 1);
    EXPECT_EQ(editor->cmbList->currentIndex(), 3);
    EXPECT_EQ(Cell(g, 6, 1), "900,000");

    // Closing stores plan 3's block and gives the view plan 3 with the main cell of type 4.
    Enter(g, 4, 1, "3");
    editor->cmdClose->click();
    Released();
    EXPECT_TRUE(editor.isNull()) << "released";
    EXPECT_EQ(view.Uchiwake(), nullptr);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(Kouji(3, 4).Kingaku[0].Value(), 2700000);
    EXPECT_EQ(view.cmbPlan->currentIndex(), 1);
    EXPECT_EQ(view.ssInitialCost->ActiveRow(), 4);
    EXPECT_EQ(view.ssInitialCost->ActiveCol(), 2);
    EXPECT_EQ(Cell(view.ssInitialCost, 2, 4), "2,700,000") << "the view reads the plan afresh";
    EXPECT_TRUE(CloseWindow(&view));
}

TEST_F(UchiwakeWindowTest, GridEditingFlows)
{
    FiveLines(999990000000);  // leaves the main block under ten million yen
    frmInitialCost view;
    ShowWindow(&view);
    QPointer<W> editor = Open(view, 2, 1);
    ASSERT_TRUE(editor);
    vaSpread* g = editor->ssInitialCostUchiwake;
    EXPECT_EQ(Cell(g, 0, 0), "No");
    EXPECT_EQ(Cell(g, 8, 0).substr(0, 6), "仕様");
    EXPECT_TRUE(g->LockedAt(7, 50));
    EXPECT_EQ(editor->ssGoukei->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Cell(editor->ssGoukei, 0, 1), "小  計");
    EXPECT_EQ(Cell(editor->ssGoukei, 1, 1), "82,000");
    EXPECT_TRUE(editor->cmdDelete->isEnabled());
    EXPECT_TRUE(editor->cmdInsert->isEnabled());

    // A new line starts in its name, below the last one only.
    ClickCell(g, 4, 6);
    EXPECT_EQ(g->ActiveCol(), 1);
    EXPECT_EQ(g->ActiveRow(), 6);
    EXPECT_FALSE(editor->cmdDelete->isEnabled());
    EXPECT_FALSE(editor->cmdInsert->isEnabled());
    EXPECT_FALSE(editor->mnuEdit->menuAction()->isEnabled());
    ClickCell(g, 1, 8);
    EXPECT_EQ(g->ActiveRow(), 6);
    Enter(g, 1, 6, QStringLiteral("追加行"));
    EXPECT_EQ(editor->Block().LastLine(), 6);
    EXPECT_EQ(Cell(g, 7, 6), "");

    // Quantity and price take digits only, within their maximum, and replace
    // the cell; the price shows separators and is edited without them.
    ClickCell(g, 4, 2);
    EXPECT_TRUE(g->EditModeReplace());
    // A refused key refuses what is typed on after it: never joined into
    // another number, nor entered as the 1 before it (the quantity stays).
    const std::string quantity = Cell(g, 4, 2);
    Enter(g, 4, 2, QStringLiteral("1a-2.3"));
    EXPECT_EQ(Cell(g, 4, 2), quantity);
    Enter(g, 4, 2, QStringLiteral("123"));
    EXPECT_EQ(Cell(g, 4, 2), "123");
    Enter(g, 6, 3, QStringLiteral("1234567"));
    EXPECT_EQ(Cell(g, 6, 3), "1,234,567");
    EXPECT_EQ(Cell(g, 7, 3), "3,703,701");
    PressKey(g, Qt::Key_Up);  // Enter moved down a row
    PressKey(g, Qt::Key_F2);
    EXPECT_EQ(g->EditText(), "1234567");
    PressKey(g, Qt::Key_Escape);
    EXPECT_EQ(Cell(g, 6, 3), "1,234,567");
    ClickCell(g, 2, 1);
    EXPECT_FALSE(g->EditModeReplace());
    // A spec cell holds 10 bytes: five full-width characters.
    Enter(g, 2, 1, QStringLiteral("あいうえおか"));
    EXPECT_EQ(Cell(g, 2, 1), "あいうえお");
    // A paste is limited alike: two full-width characters fill the unit's four bytes.
    QGuiApplication::clipboard()->setText(QStringLiteral("キロワット"));
    ClickCell(g, 5, 6);
    PressKey(g, Qt::Key_V, Qt::ControlModifier);
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(Cell(g, 5, 6), "キロ");

    // A total past twelve digits is refused with a message; the cell keeps its text.
    prompts.AnswerMsgBox(B::kTooLargeText, vb::vbOK);
    Enter(g, 6, 1, QStringLiteral("999999999"));
    EXPECT_EQ(Cell(g, 6, 1), "1,000");
    EXPECT_EQ(prompts.ShownPrompts().back().title, W::kCaption);

    // Delete asks, No the default; Insert opens an empty row with the hidden costs moved down.
    ClickCell(g, 1, 2);
    prompts.AnswerMsgBox(W::kDeleteQuestion, vb::vbNo);
    PressKey(g, Qt::Key_Delete);
    const auto& asked = prompts.ShownPrompts().back();
    EXPECT_EQ(asked.title, W::kCaption);
    EXPECT_EQ(asked.style, vb::vbYesNo | vb::vbDefaultButton2 | vb::vbExclamation);
    EXPECT_EQ(Cell(g, 1, 2), "L2");
    PressKey(g, Qt::Key_Insert);
    EXPECT_EQ(Cell(g, 1, 2), "");
    EXPECT_EQ(Cell(g, 1, 3), "L2");
    EXPECT_EQ(editor->Block().LineAt(3).SyuuzenHi, 23);
    EXPECT_EQ(editor->Block().LastLine(), 7);
    prompts.AnswerMsgBox(W::kDeleteQuestion, vb::vbYes);
    editor->cmdDelete->click();
    EXPECT_EQ(Cell(g, 1, 2), "L2");
    EXPECT_EQ(editor->Block().LastLine(), 6);
    const std::string subtotal = Cell(editor->ssGoukei, 1, 1);
    EXPECT_EQ(subtotal, "3,991,701");  // 1 000 + 123 x 2 000 + 3 x 1 234 567 + 16 000 + 25 000

    // The grid's pop-up is the edit menu.
    ClickCell(g, 1, 3, Qt::RightButton);
    EXPECT_TRUE(editor->mnuEdit->isVisible());
    editor->mnuEdit->hide();

    // However low the window, the grid shows a row and the strip stands under it.
    editor->resize(editor->width(), 120);
    ProcessEvents();
    EXPECT_GE(g->height(), g->horizontalHeader()->height() + g->rowHeight(0));
    EXPECT_EQ(editor->ssGoukei->y(), g->y() + g->height());

    editor->cmdClose->click();
    ProcessEvents();
    const InitialUchiwakeRecord spec = Line(1, 1, 1, 1);
    EXPECT_EQ(spec.Kikaku1.Text(), "あいうえお");
    EXPECT_EQ(Line(1, 1, 1, 6).BunruiName.Text().substr(0, 9), "追加行");
    EXPECT_EQ(Kouji(1, 1).Kingaku[0].Value(), 3991701);
    prompts.AnswerMsgBox("年間経常費の計算結果が記録できる桁を超えています。", vb::vbOK);  // the totals of that sub amount
    EXPECT_TRUE(CloseWindow(&view));
}

TEST_F(UchiwakeWindowTest, AFileThatCannotBeWrittenKeepsTheBlockAndAsksBeforeClosing)
{
    FiveLines(0);
    frmInitialCost view;
    ShowWindow(&view);
    QPointer<W> editor = Open(view, 2, 1);
    ASSERT_TRUE(editor);
    vaSpread* g = editor->ssInitialCostUchiwake;
    Enter(g, 4, 1, "9");
    std::filesystem::remove(WorkPath("INITIAL.WK1"));
    const std::string denied = WorkPath("INITIAL.WK1") + " にアクセスできません。";

    prompts.AnswerMsgBox(denied, vb::vbOK);
    editor->optNetugen[1]->click();
    EXPECT_TRUE(editor->optNetugen[0]->isChecked()) << "back on the block that was not stored";
    EXPECT_EQ(Cell(g, 4, 1), "9");
    EXPECT_EQ(Cell(g, 7, 1), "9,000");

    // Closing the view closes the editor first: kept open, both stay.
    prompts.AnswerMsgBox(denied, vb::vbOK).AnswerMsgBox("保存せずに閉じますか?", vb::vbNo);
    EXPECT_FALSE(CloseWindow(&view));
    EXPECT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Cell(g, 4, 1), "9");

    prompts.AnswerMsgBox(denied, vb::vbOK).AnswerMsgBox("保存せずに閉じますか?", vb::vbYes);
    editor->cmdClose->click();
    Released();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(std::filesystem::exists(WorkPath("INITIAL.WK1"))) << "never created";
    EXPECT_TRUE(CloseWindow(&view));
}

// The hand-worked estimate of plan 1: the fan-coil units 16 → 18 in 機器設備工事;
// in 配管設備工事 弁類 deleted and a drain pipe added. Then the view closes with
// the editor open, which stores the block before the annual totals run.
TEST_F(UchiwakeWindowTest, HandWorkedEditThroughToTheAnnualTotals)
{
    Build().InitialCostProject().InitialCostResults(1);
    {
        clsCalcKeisuu keisuu;
        keisuu.SetValue(601, 30);  // 30 years at the sample's 2 %
        keisuu.Save();
    }
    frmInitialCost view;
    ShowWindow(&view);
    QPointer<W> editor = Open(view, 2, 1);
    ASSERT_TRUE(editor);
    vaSpread* g = editor->ssInitialCostUchiwake;
    ASSERT_EQ(Cell(g, 1, 3), "ファンコイルユニット");
    Enter(g, 4, 3, "18");
    EXPECT_EQ(Cell(editor->ssGoukei, 1, 1), "13,806,000");

    editor->cmdArrow[3]->click();
    ASSERT_EQ(Cell(g, 1, 2), "弁類");
    ClickCell(g, 1, 2);
    prompts.AnswerMsgBox(W::kDeleteQuestion, vb::vbYes);
    PressKey(g, Qt::Key_Delete);
    Enter(g, 1, 3, QStringLiteral("ドレン配管"));
    Enter(g, 4, 3, "40");
    Enter(g, 5, 3, "m");
    Enter(g, 6, 3, "3500");
    EXPECT_EQ(Cell(g, 7, 3), "140,000");
    EXPECT_EQ(Cell(editor->ssGoukei, 1, 1), "1,119,000");  // 960 000 + 19 000 + 140 000

    EXPECT_TRUE(CloseWindow(&view));
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());

    // The summary records: each type's main amount and total; the others as they were.
    const double totals[] = {13806000, 1119000, 1980000, 1330000, 831000};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(Kouji(1, k).Kingaku[0].Value(), totals[k - 1]) << k;
        EXPECT_EQ(Kouji(1, k).GoukeiKingaku.Value(), totals[k - 1]) << k;
    }
    EXPECT_EQ(Line(1, 1, 1, 3).Suuryou.Text(), "   18");
    EXPECT_EQ(Line(1, 1, 1, 3).SyuuzenHi.Text(), "      1000");
    EXPECT_EQ(Line(1, 2, 1, 2).BunruiName.Text().substr(0, 18), "スリーブ入れ");
    const InitialUchiwakeRecord drain = Line(1, 2, 1, 3);
    EXPECT_EQ(drain.Suuryou.Text(), "   40");
    EXPECT_EQ(drain.Tanka.Text(), "      3500");
    EXPECT_EQ(drain.SuuryouTani.Text(), "m   ");
    EXPECT_EQ(drain.TekkyoHi.Text(), "         0");
    EXPECT_EQ(drain.KoushinNensuu.Text(), " 0");
    EXPECT_TRUE(IsBlankRecord(Line(1, 2, 1, 4)));

    // The annual totals by hand, n = 30, i = 2 %, CRF 0.0446499 (the estimate's
    // figures worked in the totals' own test; only the changes here):
    //   fan coil  19 009 a unit, now 18 units
    //   drain     P = 1.17 x 3 500 = 4 095, life 0 = 15, k 1: Int(182.84) + Int(135.85) = 317 x 40
    //   弁類      a lump sum (life -1): no capital, only lm
    // A = 660 368 + 2 x 124 233 + 18 x 19 009 + 120 x 507 + 300 x 639 + 40 x 317
    const double A = 660368 + 2 * 124233 + 18 * 19009 + 120 * 507 + 300 * 639 + 40 * 317.0;
    const double R = 80000 + 2 * 15000 + 18 * 1000 + 120 * 50 + 300 * 30.0;  // the drain repairs nothing
    const double lm = 13806000 + 1119000 + 1980000 + 1330000 + 831000.0;
    const double sozei = 814118;  // 6.1 % of 70 % of 19 066 000 = 814 118.2
    const double hoken = 15253;   // 0.1 % of 80 % = 15 252.8
    const SougouPRecord r = Read<SougouPRecord>("SOUGOUP.WK1", 1);
    EXPECT_EQ(r.ShokiHiyou.Value(), lm);
    EXPECT_EQ(r.ShihonHi.Value(), A);
    EXPECT_EQ(r.SyuuriHi.Value(), R);
    EXPECT_EQ(r.SozeiKouka.Value(), sozei);
    EXPECT_EQ(r.Hokenryou.Value(), hoken);
    EXPECT_EQ(r.NenkanGoukei.Value(), A + sozei + hoken + R);  // no energy cost, no staff at 1200 m²
}

// The user's path on the office's estimate: in 内訳 the chilled-water
// pump's quantity typed over (3 for the 1 the estimate chose) and the fans'
// line deleted, the window closed; then the running cost run from its
// window by each method. It completes without a word of a damaged list, and
// charges the units the list holds, as before the edits.
TEST_F(UchiwakeWindowTest, EditsHereLeaveTheRunningCostItsList)
{
    Build().OfficeProject();
    ASSERT_TRUE(vrktest::RunToTheEstimate());
    vrktest::OfficeRunningCostChoices(Build());
    const auto runningCost = [this](int method) {
        Build().CostHouhou(method, vrktest::kJimushoZenfukaHours);
        ScriptedMessages shown([](const std::string&) {});
        frmCalcRunningCost w;
        ShowWindow(&w);
        EXPECT_TRUE(w.cmdKeisanDo_Click());
        for (const auto& p : shown.ShownPrompts()) EXPECT_EQ(p.prompt.find("RCCBLIST"), std::string::npos) << p.prompt;
        w.close();
        return ReadFile(WorkPath("ENERGY.WK1"));
    };
    const std::string annual = runningCost(1), hours = runningCost(2);

    frmInitialCost view;
    ShowWindow(&view);
    QPointer<W> editor = Open(view, 2, 1);  // 機器設備工事, メイン
    ASSERT_TRUE(editor);
    vaSpread* g = editor->ssInitialCostUchiwake;
    ASSERT_EQ(Cell(g, 1, 2), "冷温水ポンプ");
    Enter(g, 4, 2, "3");
    bool deleted = false;
    for (int type = 1; type < 10 && !deleted; ++type) {
        for (int row = 1; row <= 50 && !Cell(g, 1, row).empty(); ++row)
            if (Cell(g, 1, row) == "送風機") {
                ClickCell(g, 1, row);
                prompts.AnswerMsgBox(W::kDeleteQuestion, vb::vbYes);
                PressKey(g, Qt::Key_Delete);
                deleted = true;
                break;
            }
        if (!deleted) editor->cmdArrow[3]->click();
    }
    ASSERT_TRUE(deleted);
    editor->cmdClose->click();
    Released();
    EXPECT_TRUE(CloseWindow(&view));
    EXPECT_EQ(Line(1, 1, 1, 2).Suuryou.Text(), "    3");

    EXPECT_EQ(runningCost(1), annual);
    EXPECT_EQ(runningCost(2), hours);
}

// Every way an edit of a cell starts and ends, on a price shown with
// separators, a quantity and a text: the cell and the stored line hold the
// typed value or the old one, never a number cut at a separator; and when
// nothing was changed, the file stays byte for byte as it was.
TEST_F(UchiwakeWindowTest, EveryKeyPathStoresTheTypedValueOrKeepsTheOld)
{
    using Keys = std::function<void(vaSpread*, int col, int row)>;
    const auto paste = [](const char* text) {
        return [text](vaSpread* g, int col, int row) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
            ClickCell(g, col, row);
            PressKey(g, Qt::Key_V, Qt::ControlModifier);
            PressKey(g, Qt::Key_Return);
        };
    };
    const auto typed = [](const char* text, int end) {
        return [text, end](vaSpread* g, int col, int row) {
            TypeIntoCell(g, col, row, QString::fromUtf8(text));
            PressKey(g, end);
        };
    };
    const auto onActive = [](const char* text, int end) {
        return [text, end](vaSpread* g, int col, int row) {
            ClickCell(g, col, row);
            ClickCell(g, col, row);
            TypeInto(g, QString::fromUtf8(text));
            PressKey(g, end);
        };
    };
    const auto f2 = [](const char* text, int end) {
        return [text, end](vaSpread* g, int col, int row) {
            ClickCell(g, col, row);
            PressKey(g, Qt::Key_F2);
            TypeInto(g, QString::fromUtf8(text));
            PressKey(g, end);
        };
    };
    const Keys typedThenClickAway = [](vaSpread* g, int col, int row) {
        TypeIntoCell(g, col, row, QStringLiteral("5"));
        ClickCell(g, B::ColShiyou, row);
    };
    // The cells: 搬入据付費's price (1,698,000 x 1), the piping's quantity
    // (10 x 120,000) and the chiller's name.
    const int price = 0, quantity = 1, name = 2;
    const std::pair<int, int> cells[] = {{B::ColTanka, 1}, {B::ColSuuryou, 3}, {B::ColName, 2}};
    const std::string before[] = {"1,698,000", "10", "冷凍機"};
    struct Case {
        const char* path;
        Keys keys;
        std::array<const char*, 3> kept;  // null: the cell keeps its text
    };
    const Case cases[] = {
        {"typed, Escape", typed("5", Qt::Key_Escape), {}},
        {"typed, Enter", typed("5", Qt::Key_Return), {"5", "5", "5"}},
        {"typed, a click on another cell", typedThenClickAway, {"5", "5", "5"}},
        {"a refused letter, Enter", typed("a", Qt::Key_Return), {nullptr, nullptr, "a"}},
        {"a refused minus, Enter", typed("-", Qt::Key_Return), {nullptr, nullptr, "-"}},
        {"a refused letter, Escape", typed("a", Qt::Key_Escape), {}},
        {"the active cell clicked, typed, Enter", onActive("5", Qt::Key_Return), {"5", "5", "冷凍機5"}},
        {"the active cell clicked, Escape", onActive("", Qt::Key_Escape), {}},
        {"the active cell clicked, typed, Escape", onActive("5", Qt::Key_Escape), {}},
        {"the active cell clicked, Enter", onActive("", Qt::Key_Return), {}},
        {"F2, Escape", f2("", Qt::Key_Escape), {}},
        {"F2, Enter", f2("", Qt::Key_Return), {}},
        {"F2, typed, Escape", f2("5", Qt::Key_Escape), {}},
        {"F2, typed, Enter", f2("5", Qt::Key_Return), {"16,980,005", "105", "冷凍機5"}},
        // The keys typed on after a refused first key are refused with it.
        {"a refused point and a digit, Enter", typed(".5", Qt::Key_Return), {nullptr, nullptr, ".5"}},
        {"a refused minus and a digit, Enter", typed("-3", Qt::Key_Return), {nullptr, nullptr, "-3"}},
        {"a refused letter and a digit, Enter", typed("a5", Qt::Key_Return), {nullptr, nullptr, "a5"}},
        // The price is shown grouped: commas in their places are the number
        // shown, typed or pasted back from the display; one out of place is
        // refused. The quantity is shown plain: its comma is refused, and what
        // follows; the quantity keeps what it held, never the 1 before the comma.
        {"typed with separators, Enter", typed("1,000", Qt::Key_Return), {"1,000", nullptr, "1,000"}},
        {"pasted with separators, Enter", paste("1,234"), {"1,234", nullptr, "1,234"}},
        {"pasted back as shown, Enter", paste("1,698,500"), {"1,698,500", nullptr, "1,698,500"}},
        {"a comma out of place, Enter", typed("1,69,8", Qt::Key_Return), {nullptr, nullptr, "1,69,8"}},
        {"pasted with a comma out of place, Enter", paste("16,98,000"), {nullptr, nullptr, "16,98,000"}},
        // A paste with a character the cell cannot take is refused whole, with a word.
        {"pasted full-width, Enter", paste("１２３４"), {"1,234", "1234", "１２３４"}},
        {"pasted letters only, Enter", paste("abc"), {nullptr, nullptr, "abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (int which : {price, quantity, name}) {
            SCOPED_TRACE(which == price ? "price" : which == quantity ? "quantity" : "name");
            // A fresh estimate for each path and cell.
            std::filesystem::remove(WorkPath("INITIAL.WK1"));
            Plan(1);
            Build().InitialKouji(1, 1, "機器設備工事", 1698000 + 6900000 + 1200000, 0);
            Build().InitialLines(1, 1, 1,
                                 {{"搬入据付費", 1, 1698000, 0, 0, 0, -1},
                                  {"冷凍機", 1, 6900000, 0, 0, 0, 15},
                                  {"配管", 10, 120000, 0, 0, 0, 30, "m"}});
            const std::string file = ReadFile(WorkPath("INITIAL.WK1"));
            frmInitialCost view;
            ShowWindow(&view);
            QPointer<W> editor = Open(view, 2, 1);
            ASSERT_TRUE(editor);
            vaSpread* g = editor->ssInitialCostUchiwake;
            const auto [col, row] = cells[which];
            ASSERT_EQ(Cell(g, col, row), before[which]);
            c.keys(g, col, row);
            ASSERT_FALSE(g->EditMode());
            const char* kept = c.kept[std::size_t(which)];
            const std::string expected = kept ? kept : before[which];
            EXPECT_EQ(Cell(g, col, row), expected);
            // The line's amount follows what the cell keeps.
            const double amounts[] = {1698000, 6900000, 1200000};
            double amount = amounts[row - 1];
            if (kept && which == price) amount = ToNumber(expected);
            if (kept && which == quantity) amount = ToNumber(expected) * 120000;
            EXPECT_EQ(Cell(g, B::ColKingaku, row), B::AmountText(amount));
            editor->cmdClose->click();
            Released();
            const InitialUchiwakeRecord line = Line(1, 1, 1, row);
            if (which == price) {
                EXPECT_EQ(line.Tanka.Value(), amount);
            } else if (which == quantity) {
                EXPECT_EQ(line.Suuryou.Value() * 120000, amount);
            } else {
                EXPECT_EQ(line.BunruiName.Text().substr(0, expected.size()), expected);
            }
            EXPECT_EQ(Kouji(1, 1).Kingaku[0].Value(), 1698000 + 6900000 + 1200000 - amounts[row - 1] + amount);
            if (!kept) {
                EXPECT_EQ(ReadFile(WorkPath("INITIAL.WK1")), file) << "nothing stored";
            }
            EXPECT_TRUE(CloseWindow(&view));
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
