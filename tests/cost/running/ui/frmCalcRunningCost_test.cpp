// The running-cost window offscreen: its settings load and save, the energy
// grids and their tariff copies, the coefficient grids, the months, and the
// run of both engines under one commit.
#include "cost/running/frmCalcRunningCost.h"

#include "calc/frame/frmCalcDlg.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/MainWindowServices.h"
#include "core/ProjectFile.h"
#include "core/clsCalcKeisuu.h"
#include "core/modFileBukken.h"
#include "cost/running/AnnualEnergy.h"
#include "cost/running/frmEnergyRyoukin.h"
#include "platform/KeyRefusal.h"
#include "platform/qt/vaSpread.h"
#include "tests/cost/running/RunningCostFixture.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/DayModeReference.h"
#include "tests/support/FailingResultOps.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/ProgressWatch.h"
#include "tests/support/RunToEstimate.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <functional>

namespace {

namespace R = EnergyRyoRecords;
using runningtest::RunningCostFixture;
using vrktest::ProjectBuilder;

enum { kDenkiGaisya = 1, kGasGaisya = 3, kGasChiku = 4, kAbura = 5, kMizu = 6 };

class RecordingMain : public MainWindowServices {
public:
    RecordingMain() { SetMainServices(this); }
    ~RecordingMain() override { SetMainServices(nullptr); }
    std::vector<std::string> calls;
    void SetDoingMenuEnabled(bool enabled) override { calls.push_back(enabled ? "menus on" : "menus off"); }
    bool SaveBukkenFile() override { return true; }
    void RefreshMenu() override { calls.push_back("refresh"); }
};

class CalcRunningCostTest : public RunningCostFixture {
protected:
    std::string Flag6() { return Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag(6).Text(); }
    void SetFlag6(const char* flag)
    {
        UpdateHeader([flag](BukkenHeaderRecord& h) { h.StageFlag(6).SetText(flag); });
    }
    CostJyoukenRecord CostJyo() { return Read<CostJyoukenRecord>("COSTJYO.WK$", 1); }
    CostJyoukenPlanRecord CostJyoP(int plan = 1) { return Read<CostJyoukenPlanRecord>(GetPlanFileName("COSTJYOP.WK", plan), 1); }
    static void Coefficient(int id, double value)
    {
        clsCalcKeisuu keisuu;
        keisuu.SetValue(id, value);
        keisuu.Save();
    }
    static timespec ModTime(const std::string& path)
    {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mtim;
    }
    // The energy row's ID as the window stores it.
    static std::string Cell(vaSpread* g, int col, int row) { return g->GetText(col, row); }

    // Plan 1 on electricity only: no gas, oil or water anywhere.
    void ElectricOnly()
    {
        Build().CostJyoukenPlan(1, {"1000", "1000"}, {0, 0}, {0, 3}, 150, 1);
    }
};

// ---------------------------------------------------------------- load and save

// A new project's blank choices are shown as their defaults; closing the
// window without an edit stores none of them (a run stores what the window
// shows) and resets nothing. Only the tariff set, which the project lacked,
// is made: blank suppliers and the master's oil and water.
TEST_F(CalcRunningCostTest, ABlankProjectShowsTheDefaultsAndAnUnchangedCloseStoresNothing)
{
    Build().SmallProject();
    Build().Header("1111111");
    Build().CostJyoukenPlan(1, {"1000", "    "}, {0, 0}, {0, 0}, 40, 0);
    {
        // The builder writes a share of 100: the record is blank as a new project's.
        CostJyoukenPlanRecord r = CostJyoP();
        r.KeiyakuRitu.Clear();
        r.DenkiKeiyakuIndex.Clear();
        ProjectBuilder::Write(GetPlanFileName("COSTJYOP.WK", 1), 1, r);
    }
    {
        frmCalcRunningCost w;
        ShowWindow(&w);
        EXPECT_EQ(w.ssEnergy->ComboCurSel(1, kDenkiGaisya), -1);
        EXPECT_EQ(w.ssEnergy->ComboItems(1, kDenkiGaisya).size(), 2u);
        EXPECT_EQ(w.ssEnergyDenki->GetText(2, 1), "100");
        EXPECT_TRUE(w.optEnergyCostCalcType[0]->isChecked());
        // Blank months show "しない".
        EXPECT_EQ(w.ssKuucyouKikan->GetText(1, 1), "しない");
        // The tariff set shown: blank suppliers, the master's oil and water.
        EXPECT_EQ(RecordOf(EnergyRyoPath(), 1, 100), std::string(100, ' '));
        EXPECT_NE(RecordOf(EnergyRyoPath(), R::AburaFirst, 100), std::string(100, ' '));
        EXPECT_TRUE(CloseWindow(&w));
    }
    const CostJyoukenRecord c = CostJyo();
    EXPECT_EQ(c.CalcHouhou.Text(), "  ");
    EXPECT_EQ(c.DenkiGaisyaIndex.Text() + c.GasGaisyaIndex.Text() + c.GasChikuIndex.Text() + c.AburaIndex.Text() +
                  c.MizuKihonIndex.Text(),
              std::string(10, ' '));
    EXPECT_EQ(CostJyoP().KeiyakuRitu.Text(), "   ");
    EXPECT_EQ(CostJyoP().DenkiKeiyakuIndex.Text(), "  ");
    EXPECT_EQ(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).KuucyouFLG[0].Text(), " ");
    EXPECT_EQ(Flag6(), "1");
    // Made only to be shown, the tariff set goes with the unedited close: the
    // project is as it was, and the next open copies it again.
    EXPECT_FALSE(std::filesystem::exists(EnergyRyoPath()));

    // Opened and closed again without an edit: nothing is rewritten.
    SetFlag6("1");
    const char* files[] = {"COSTJYO.WK$", "COSTJYOP.WK1", "TATEMONO.WK$", "CALCKEIS.WK$", "HEADER.WK$"};
    std::map<std::string, std::pair<std::string, timespec>> before;
    for (const char* f : files) before[f] = {ReadFile(WorkPath(f)), ModTime(WorkPath(f))};
    {
        frmCalcRunningCost w;
        ShowWindow(&w);
        EXPECT_TRUE(CloseWindow(&w));
    }
    for (const char* f : files) {
        EXPECT_EQ(ReadFile(WorkPath(f)), before[f].first) << f;
        const timespec t = ModTime(WorkPath(f));
        EXPECT_TRUE(t.tv_sec == before[f].second.tv_sec && t.tv_nsec == before[f].second.tv_nsec) << f;
    }
    EXPECT_FALSE(std::filesystem::exists(EnergyRyoPath()));
    EXPECT_EQ(Flag6(), "1");

    // The tariff dialog looked at and cancelled writes no tariff set either.
    {
        frmCalcRunningCost w;
        ShowWindow(&w);
        WhenModalShown([](QWidget* shown) {
            auto* dlg = qobject_cast<frmEnergyRyoukin*>(shown);
            ASSERT_NE(dlg, nullptr);
            dlg->reject();
        });
        w.cmdEnergyRyoukin->click();
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_FALSE(std::filesystem::exists(EnergyRyoPath()));
}

TEST_F(CalcRunningCostTest, SavingKeepsWhatOthersWroteWhileTheWindowWasOpen)
{
    Build().RunningCostProject();
    frmCalcRunningCost w;
    ShowWindow(&w);
    // The full-load hours dialog and an initial-cost run write these meanwhile.
    Build().CostHouhou(1, {{{1.5, 2.5}}});
    Build().CostJyoukenPlan(1, {"1100", "1101"}, {7, 28}, {0, 1}, 222, 1);
    // The user changes a month: the window stores its own fields.
    PickComboEntry(w.ssKuucyouKikan, 1, 1, w.ssKuucyouKikan->ComboCurSel(1, 1) == 0 ? 1 : 0);
    EXPECT_TRUE(CloseWindow(&w));
    const CostJyoukenRecord c = CostJyo();
    EXPECT_EQ(c.ZenfukaUntenJikan[0][0].Text(), "  1.5");
    EXPECT_EQ(c.ZenfukaUntenJikan[1][0].Text(), "  2.5");
    EXPECT_EQ(c.CalcHouhou.Text(), " 2");  // the window's own field: its option
    const CostJyoukenPlanRecord p = CostJyoP();
    EXPECT_EQ(p.KeiyakuDenryokuBase.Text(), "   222");
    EXPECT_EQ(p.EnergyFLG[0][1].Text(), "1");
    EXPECT_EQ(p.Keiyaku[0].GasSyouhiryou.Text(), "     7");
}

TEST_F(CalcRunningCostTest, ThePowerColumnFollowsTheContractRatio)
{
    struct Case {
        double ratio, base;
        const char* heading;
        const char* power;
    };
    const Case cases[] = {{80, 123, "空調動力\r\n(×80％)", "98kW"}, {100, 1000, "空調動力\r\n(×100％)", "1,000kW"}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build().RunningCostProject();
        Build().CostJyoukenPlan(1, {"1000", "1101"}, {0, 28}, {0, 1}, c.base, 1);
        Coefficient(602, c.ratio);
        frmCalcRunningCost w;
        ShowWindow(&w);
        EXPECT_EQ(w.ssEnergyDenki->GetText(1, 0), c.heading);
        EXPECT_EQ(w.ssEnergyDenki->GetText(1, 1), c.power);
        // サンプル電力: up to 500 kW 高圧小口, up to 2000 kW 高圧大口.
        EXPECT_EQ(w.ssEnergyDenki->GetText(4, 1), c.base < 500 ? "高圧小口" : "高圧大口");
        EXPECT_TRUE(CloseWindow(&w));
    }
}

TEST_F(CalcRunningCostTest, TypingIntoTheGridsKeepsValuesWithinTheirLimits)
{
    Sql("UPDATE CalcKeisuu SET MaxValue = 200 WHERE ID IN (6, 8);");
    Build().RunningCostProject();
    SetFlag6("1");
    frmCalcRunningCost w;
    ShowWindow(&w);
    const std::string calckeis = ReadFile(WorkPath("CALCKEIS.WK$"));

    // The share: 0 or a digit past 100 is refused whole, with the range: the row keeps its share.
    vaSpread* d = w.ssEnergyDenki;
    const std::string share = d->GetText(2, 1), demand = d->GetText(3, 1);
    TypeIntoCell(d, 2, 1, QStringLiteral("0"));
    PressKey(d, Qt::Key_Return);
    EXPECT_EQ(d->GetText(2, 1), share);
    TypeIntoCell(d, 2, 1, QStringLiteral("10"));
    TypeInto(d, QStringLiteral("1"));
    PressKey(d, Qt::Key_Return);
    EXPECT_EQ(d->GetText(2, 1), share);
    EXPECT_EQ(d->GetText(3, 1), demand);
    TypeIntoCell(d, 2, 1, QStringLiteral("1"));
    PressKey(d, Qt::Key_Return);
    EXPECT_EQ(d->GetText(2, 1), "1");
    // 150 kW under the sample ratio of 70 % is 105 kW: at 1 % a demand of 10,500 kW.
    EXPECT_EQ(d->GetText(3, 1), "10,500kW");
    EXPECT_EQ(d->GetText(4, 1), "特別高圧");
    TypeIntoCell(d, 2, 1, QStringLiteral("10"));
    PressKey(d, Qt::Key_Return);
    EXPECT_EQ(d->GetText(2, 1), "10");
    EXPECT_EQ(d->GetText(3, 1), "1,050kW");
    EXPECT_EQ(d->GetText(4, 1), "高圧大口");
    EXPECT_EQ(d->GetRowItemData(1), 2);

    // The annual-load grid's heating column takes the cooling row's limits
    // (the heating coefficients of this master allow more): past it, refused whole.
    vaSpread* a = w.ssNenkanNetuFuka;
    const std::string first = a->GetText(3, 1), second = a->GetText(3, 2);
    TypeIntoCell(a, 3, 1, QStringLiteral("150"));
    PressKey(a, Qt::Key_Return);
    EXPECT_EQ(a->GetText(3, 1), first);
    // A value that arrives otherwise (a paste) is judged by the cooling maximum too.
    TypeIntoCell(a, 3, 2, QStringLiteral("1"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("180"));
    PressKey(a, Qt::Key_Return);
    EXPECT_EQ(a->GetText(3, 2), second);
    TypeIntoCell(a, 3, 1, QStringLiteral("85"));
    PressKey(a, Qt::Key_Return);
    EXPECT_EQ(Val(a->GetText(3, 1)), 85);
    EXPECT_TRUE(CloseWindow(&w));
    EXPECT_EQ(CostJyoP().KeiyakuRitu.Text(), " 10");
    EXPECT_EQ(CostJyoP().DenkiKeiyakuIndex.Text(), " 2");
    EXPECT_NE(ReadFile(WorkPath("CALCKEIS.WK$")), calckeis);
    EXPECT_EQ(Flag6(), "0");
}

TEST_F(CalcRunningCostTest, ACoefficientChangedAloneRewritesTheCoefficientsAndMarksTheRunStale)
{
    Build().RunningCostProject();
    {
        frmCalcRunningCost w;
        ShowWindow(&w);
        EXPECT_TRUE(CloseWindow(&w));
    }
    SetFlag6("1");
    const std::string costjyo = ReadFile(WorkPath("COSTJYO.WK$"));
    const std::string calckeis = ReadFile(WorkPath("CALCKEIS.WK$"));
    frmCalcRunningCost w;
    ShowWindow(&w);
    TypeIntoCell(w.ssCalcKeisuu, 2, 8, QStringLiteral("20"));  // 計算年数
    PressKey(w.ssCalcKeisuu, Qt::Key_Return);
    EXPECT_TRUE(CloseWindow(&w));
    EXPECT_NE(ReadFile(WorkPath("CALCKEIS.WK$")), calckeis);
    EXPECT_EQ(ReadFile(WorkPath("COSTJYO.WK$")), costjyo);
    EXPECT_EQ(clsCalcKeisuu().GetValue(601), 20);
    EXPECT_EQ(Flag6(), "0");
}

// Coefficients typed key by key on their cells: a refused first key refuses
// the digits typed on after it, so 計算年数 keeps its 15 years for ".5",
// "-3" or "a5"; the labour rate, shown grouped, reads "7,500" as 7500 and
// refuses "7,50"; "0" years, below the least, is refused whole with the range.
TEST_F(CalcRunningCostTest, ACoefficientTypedKeyByKeyIsTheNumberTypedOrKeepsTheOldOne)
{
    Build().RunningCostProject();
    struct Case {
        int row;  // 8: 601 計算年数, 10: 603 人件費単価
        const char* typed;
        double stored;
        const char* word;
    } cases[] = {
        {8, ".5", 15, "整数で入力してください"},
        {8, "-3", 15, "マイナス (-) は入力できません"},
        {8, "a5", 15, "数字だけ"},
        {8, "20", 20, ""},
        // Below the range: refused whole, with the range; never brought to its limit.
        {8, "0", 15, "計算年数は 1～30 の範囲で入力してください。15 のままです。"},
        {10, "7,500", 7500, ""},
        {10, "7,50", 6000, "3桁ごと"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPrompts prompts;
        frmCalcRunningCost w;
        ShowWindow(&w);
        ClickCell(w.ssCalcKeisuu, 2, c.row);
        TypeInto(w.ssCalcKeisuu, QString::fromUtf8(c.typed));
        PressKey(w.ssCalcKeisuu, Qt::Key_Return);
        if (*c.word) {
            ASSERT_FALSE(prompts.StatusMessages().empty());
            EXPECT_NE(prompts.StatusMessages().back().text.find(c.word), std::string::npos)
                << prompts.StatusMessages().back().text;
        }
        EXPECT_TRUE(CloseWindow(&w));
        EXPECT_EQ(clsCalcKeisuu().GetValue(c.row == 8 ? 601 : 603), c.stored);
        // Each case from the sample's values.
        Coefficient(601, 15);
        Coefficient(603, 6000);
    }
}

TEST_F(CalcRunningCostTest, InitialMonthsComeFromTheRegionAfterAYes)
{
    struct Case {
        const char* name;
        int answer;
        int region;
        const char* stored;  // the months after closing
    };
    const Case cases[] = {
        {"no", vb::vbNo, 3, "101010101010"},
        {"yes", vb::vbYes, 3, "111111111111"},
        {"a region the master lacks", vb::vbYes, 77, "101010101010"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build().RunningCostProject();
        Build().KuucyouMonths("101010101010");
        {
            TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
            g.ChikuID.SetInt(c.region);
            ProjectBuilder::Write("TATEMONO.WK$", 1, g);
        }
        frmCalcRunningCost w;
        ShowWindow(&w);
        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox("設定をマスターデータの値に戻します。", c.answer);
            // A region the master lacks is named; the months stay.
            if (c.region == 77) prompts.AnswerMsgBox("気象地区 (77) がマスターにありません。", vb::vbOK);
            ClickButton(&w, QStringLiteral("初期値"));
            EXPECT_EQ(prompts.ShownPrompts().at(0).style, vb::vbYesNo | vb::vbDefaultButton2 | vb::vbExclamation);
        }
        EXPECT_EQ(w.ssKuucyouKikan->GetText(1, 2), c.stored[1] == '1' ? "空調する" : "しない") << c.name;
        EXPECT_TRUE(CloseWindow(&w));
        std::string months;
        for (const auto& f : Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).KuucyouFLG) months += f.Text();
        EXPECT_EQ(months, c.stored) << c.name;
    }
}

// A choice no plan uses now (the sub's gas kind, the gas supplier, oil and
// water) is locked, and kept as stored whatever else is changed: a window
// only looked at writes nothing, and a plan that burns gas again finds its
// choice.
TEST_F(CalcRunningCostTest, EnergiesNoPlanUsesStayLockedAndKeepWhatIsStored)
{
    Build().RunningCostProject();
    ElectricOnly();
    const CostJyoukenRecord stored = CostJyo();
    const std::string storedKind = CostJyoP().Keiyaku[1].GasKeiyakuIndex.Text();
    ASSERT_EQ(storedKind, " 3");
    frmCalcRunningCost w;
    ShowWindow(&w);
    for (int row : {kGasGaisya, kGasChiku, kAbura, kMizu}) {
        EXPECT_TRUE(w.ssEnergy->LockedAt(1, row)) << row;
        EXPECT_TRUE(w.ssEnergy->ComboItems(1, row).empty()) << row;
    }
    EXPECT_TRUE(w.ssEnergyGas->LockedAt(2, 1));
    EXPECT_EQ(w.ssEnergy->LockBackColor(), QColor(255, 255, 225));
    // The tariff dialog opens without the gas, oil and water tabs.
    WhenModalShown([](QWidget* dialog) {
        auto* d = qobject_cast<frmEnergyRyoukin*>(dialog);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->tabEnergy->count(), 1);
        d->reject();
    });
    ClickButton(&w, QStringLiteral("料金単価..."));
    // An edit elsewhere in the window stores it, the locked choices as they were.
    w.optEnergyCostCalcType[stored.CalcHouhou.Int() == 2 ? 0 : 1]->setChecked(true);
    EXPECT_TRUE(CloseWindow(&w));
    const CostJyoukenRecord c = CostJyo();
    EXPECT_NE(c.CalcHouhou.Text(), stored.CalcHouhou.Text());
    EXPECT_EQ(c.GasGaisyaIndex.Text() + c.GasChikuIndex.Text() + c.AburaIndex.Text() + c.MizuKihonIndex.Text(),
              stored.GasGaisyaIndex.Text() + stored.GasChikuIndex.Text() + stored.AburaIndex.Text() +
                  stored.MizuKihonIndex.Text());
    EXPECT_EQ(c.DenkiGaisyaIndex.Text(), " 1");
    EXPECT_EQ(CostJyoP().Keiyaku[1].GasKeiyakuIndex.Text(), storedKind);
}

TEST_F(CalcRunningCostTest, AStoredSupplierSelectsTheEntryCarryingItsId)
{
    Sql("DELETE FROM DenkiRyoukin WHERE DenkiGaisyaID = 2; UPDATE DenkiGaisya SET DenkiGaisyaID = 3 WHERE DenkiGaisyaID = 2;"
        "INSERT INTO DenkiRyoukin (DenkiGaisyaID, DenkiKeiyakuID, TekiyouKeiyakuDenryoku, DenkiKeiyakuName, KihonRyoukin,"
        " DenkiRyoukin1, DenkiRyoukin2) VALUES (3, 1, 99999, '高圧', 1700, 17.0, 0);");
    struct Case {
        int stored;
        int position;
        const char* saved;
    };
    // A supplier the master lacks selects nothing; the project keeps it
    // until the user chooses another (nothing is removed without a choice).
    for (const Case& c : {Case{3, 1, " 3"}, Case{2, -1, " 2"}}) {
        TearDown();
        SetUp();
        Sql("DELETE FROM DenkiRyoukin WHERE DenkiGaisyaID = 2; UPDATE DenkiGaisya SET DenkiGaisyaID = 3 WHERE DenkiGaisyaID = 2;");
        Build().RunningCostProject();
        Build().CostJyouken(c.stored, 1, 1, 1, 2);
        SampleTariffs();
        frmCalcRunningCost w;
        ShowWindow(&w);
        EXPECT_EQ(w.ssEnergy->ComboCurSel(1, kDenkiGaisya), c.position) << c.stored;
        EXPECT_TRUE(CloseWindow(&w));
        EXPECT_EQ(CostJyo().DenkiGaisyaIndex.Text(), c.saved) << c.stored;
    }
}

TEST_F(CalcRunningCostTest, ChoosingASupplierCopiesItsTariffsAndRecomputesTheContracts)
{
    Build().RunningCostProject();
    Build().CostJyouken(0, 1, 1, 1, 2);
    Build().CostJyoukenPlan(1, {"1000", "1101"}, {0, 28}, {0, 1}, 1000, 0);
    frmCalcRunningCost w;
    ShowWindow(&w);
    SetFlag6("1");
    EXPECT_EQ(w.ssEnergyDenki->GetText(4, 1), "");
    PickComboEntry(w.ssEnergy, 1, kDenkiGaisya, 0);
    EXPECT_EQ(Trim(Read<DenkiKeiyakuRecord>("ENERGYRY.WK$", 2).DenkiKeiyakuName.Text()), "高圧小口");
    EXPECT_EQ(Trim(Read<DenkiKeiyakuRecord>("ENERGYRY.WK$", 4).DenkiKeiyakuName.Text()), "特別高圧");
    for (int n = 5; n <= 11; ++n) EXPECT_EQ(RecordOf(EnergyRyoPath(), n, 100), std::string(100, ' ')) << n;
    EXPECT_EQ(w.ssEnergyDenki->GetText(3, 1), "700kW");  // 1000 kW at 70 %
    EXPECT_EQ(w.ssEnergyDenki->GetText(4, 1), "高圧大口");
    EXPECT_EQ(Flag6(), "0");

    // A gas supplier takes its first district and lists its kinds.
    SetFlag6("1");
    PickComboEntry(w.ssEnergy, 1, kGasGaisya, 0);
    EXPECT_EQ(w.ssEnergy->ComboCurSel(1, kGasChiku), 0);
    EXPECT_EQ(w.ssEnergyGas->ComboItems(2, 1).at(0), "一般契約");
    EXPECT_EQ(Flag6(), "1");  // the same tariffs as before: nothing changed
    {
        // The kinds' conditions are in the tariff dialog: the status line says so while the grid has the focus.
        ScriptedPrompts prompts;
        ClickCell(w.ssEnergyGas, 2, 1);
        ASSERT_FALSE(prompts.StatusMessages().empty());
        EXPECT_EQ(prompts.StatusMessages().back().text, "ガス契約種類の適用条件は、料金単価を参照してください。");
        EXPECT_EQ(prompts.StatusMessages().back().style, vb::vbInformation);
        ClickCell(w.ssEnergyDenki, 2, 1);
        EXPECT_EQ(prompts.StatusMessages().back().text, "");
    }
    EXPECT_TRUE(CloseWindow(&w));
    EXPECT_EQ(CostJyo().DenkiGaisyaIndex.Text(), " 1");
    EXPECT_EQ(CostJyoP().DenkiKeiyakuIndex.Text(), " 2");
}

TEST_F(CalcRunningCostTest, AnOpenEnergyWithoutAChoiceRefusesTheRun)
{
    struct Case {
        const char* name;
        std::function<void(ProjectBuilder&)> spoil;
        const char* grid;
        int col, row;
    };
    const Case cases[] = {
        {"no gas kind", [](ProjectBuilder& b) { b.CostJyoukenPlan(1, {"1000", "1101"}, {0, 28}, {0, 0}, 150, 1); },
         "ssEnergyGas", 2, 1},
        {"no water kind", [](ProjectBuilder& b) { b.CostJyouken(1, 1, 1, 1, 0); }, "ssEnergy", 1, kMizu},
        {"no contract", [](ProjectBuilder& b) { b.CostJyouken(0, 1, 1, 1, 2); }, "ssEnergy", 1, kDenkiGaisya},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Build().RunningCostProject();
        c.spoil(Build());
        SampleTariffs();
        frmCalcRunningCost w;
        ShowWindow(&w);
        const auto before = Snapshot();
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("エネルギーの設定を確認してください。", vb::vbOK);
        RecordingMain main;
        EXPECT_FALSE(w.cmdKeisanDo_Click()) << c.name;
        EXPECT_TRUE(main.calls.empty()) << c.name;
        EXPECT_EQ(prompts.ShownPrompts().at(0).title, "ランニングコスト計算");
        auto* grid = w.findChild<vaSpread*>(QString::fromLatin1(c.grid));
        EXPECT_EQ(grid->ActiveCol(), c.col) << c.name;
        EXPECT_EQ(grid->ActiveRow(), c.row) << c.name;
        EXPECT_TRUE(Snapshot() == before) << c.name;
        prompts.Verify();
        ScriptedPrompts quiet;
        w.close();
    }
}

// ---------------------------------------------------------------- the run

// The energy methods a run is checked with: full-load hours, annual loads.
constexpr int kMethods[] = {2, 1};
// The start of the notice of a load the day's mode left uncharged.
constexpr const char* kUnchargedNotice = "熱源機器は1日ごとに冷房と暖房の負荷の大きい方で運転するため";

class CalcRunningCostRunTest : public CalcRunningCostTest {
protected:
    void SetUp() override
    {
        CalcRunningCostTest::SetUp();
        Build().RunningCostProject();
        SampleTariffs();
        // An estimate for the totals: one line of 10 million yen (a lump
        // sum: a line named as a unit's category would be taken for its model).
        Build().InitialKouji(1, 1, "空調設備", 10000000, 0);
        Build().InitialLines(1, 1, 1, {{"機器一式", 1, 10000000, 0, 0, 100000, 15}});
    }
};

TEST_F(CalcRunningCostRunTest, ARunCommitsTheEnergyAndTheTotalsAsTheHeadlessRunDoes)
{
    for (int method : kMethods) {
        SCOPED_TRACE("method " + std::to_string(method));
        TearDown();
        SetUp();
        {
            frmCalcRunningCost w;
            ShowWindow(&w);
            w.optEnergyCostCalcType[method - 1]->setChecked(true);
            EXPECT_TRUE(CloseWindow(&w));
        }
        // The same settings run without the window in a copy of the folder.
        const std::filesystem::path headless = Root() / "headless";
        std::filesystem::copy(App().WorkDir, headless);
        ScriptedProgress progress;
        ASSERT_TRUE(vrktest::RunRunningCost(headless.string() + "/", App().MasterDir, progress));

        RecordingMain main;
        frmCalcRunningCost w;
        ShowWindow(&w);
        // The hand-worked project heats a little on days that cool more.
        ScriptedPrompts notice;
        if (method == 1) notice.AnswerMsgBox(kUnchargedNotice, vb::vbOK);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_EQ(Flag6(), "1");
        std::vector<std::string> results = {"ENERGY.WK1", "NENFUKA.WK1"};
        for (const char* listing : clsCalcNetuFuka::kNenkanListings) results.push_back(listing);
        // Only the annual heat-load method computes loads and lists them.
        EXPECT_EQ(ReadFile(WorkPath("NENFUKA.WK1")).empty(), method == 2);
        for (const char* listing : clsCalcNetuFuka::kNenkanListings)
            EXPECT_EQ(std::filesystem::exists(WorkPath(listing)), method == 1) << listing;
        for (const std::string& name : results) {
            EXPECT_EQ(std::filesystem::exists(WorkPath(name)), std::filesystem::exists(headless / name)) << name;
            EXPECT_EQ(ReadFile(WorkPath(name)), ReadFile((headless / name).string())) << name;
        }
        const SougouPRecord s = Read<SougouPRecord>("SOUGOUP.WK1", 1);
        // The headless run leaves the totals out: only its energy cost is compared.
        EXPECT_EQ(s.EnergyHi.Text(), ReadFile((headless / "SOUGOUP.WK1").string()).substr(337, 12));
        EXPECT_GT(s.EnergyHi.Value(), 0);
        EXPECT_GT(s.ShihonHi.Value(), 0);
        EXPECT_EQ(s.NenkanGoukei.Value(), s.EnergyHi.Value() + s.ShihonHi.Value() + s.IjiKanriHi.Value());
        for (const char* t : {"ENERGY.TM1", "NENFUKA.TM1", "SOUGOUP.TM1"})
            EXPECT_FALSE(std::filesystem::exists(WorkPath(t))) << t;
        EXPECT_EQ(main.calls, (std::vector<std::string>{"menus off", "menus on", "refresh"}));
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(w.ProgressDialog(), nullptr);
        w.close();
    }
}

TEST_F(CalcRunningCostRunTest, AStoppedOrFailedRunKeepsTheOldResults)
{
    {
        frmCalcRunningCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        w.close();
    }
    SetFlag6("1");
    const auto before = Snapshot();
    {
        // A stop at the first poll the dialog serves.
        RecordingMain main;
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("計算を中止します。", vb::vbYes);
        frmCalcRunningCost w;
        ShowWindow(&w);
        frmCalcRunningCost* window = &w;
        int polls = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (window->ProgressDialog() && ++polls == 1) window->ProgressDialog()->cmdStop->click();
        });
        poll.start(0);
        EXPECT_FALSE(w.cmdKeisanDo_Click());
        poll.stop();
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_TRUE(w.isEnabled());
        w.close();
    }
    {
        // The totals fail without the estimate.
        const std::string initial = ReadFile(WorkPath("INITIAL.WK1"));
        std::filesystem::remove(WorkPath("INITIAL.WK1"));
        const auto without = Snapshot();
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("INITIAL.WK1", vb::vbOK);
        frmCalcRunningCost w;
        ShowWindow(&w);
        EXPECT_FALSE(w.cmdKeisanDo_Click());
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
        // Refused: its stage left undone, nothing else written.
        EXPECT_EQ(Flag6(), "0");
        SetFlag6("1");
        EXPECT_TRUE(Snapshot() == without);
        w.close();
        WriteFile(WorkPath("INITIAL.WK1"), initial);
    }
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(CalcRunningCostRunTest, AFailedCommitStepLeavesEveryOldResult)
{
    for (int method : kMethods) {
        SCOPED_TRACE("method " + std::to_string(method));
        TearDown();
        SetUp();
        if (method == 1) Build().CostHouhou(1);
        ScriptedPrompts notice;
        if (method == 1) notice.AnswerMsgBox(kUnchargedNotice, vb::vbOK).AnswerMsgBox(kUnchargedNotice, vb::vbOK);
        {
            frmCalcRunningCost w;
            ShowWindow(&w);
            ASSERT_TRUE(w.cmdKeisanDo_Click());
            w.close();
        }
        SetFlag6("1");
        int steps = 0;
        {
            vrktest::FailingResultOps counting(0);
            frmCalcRunningCost w(nullptr, &counting);
            ShowWindow(&w);
            ASSERT_TRUE(w.cmdKeisanDo_Click());
            steps = counting.calls;
            w.close();
        }
        ASSERT_GT(steps, 6);
        const auto before = Snapshot();
        int restored = 0;
        for (int k = 1; k <= steps; ++k) {
            ScriptedMessages prompts([](const std::string&) {});
            vrktest::FailingResultOps failing(k);
            frmCalcRunningCost w(nullptr, &failing);
            ShowWindow(&w);
            const bool ok = w.cmdKeisanDo_Click();
            w.close();
            if (ok) break;  // the commit's tidying up: the new set stands
            ++restored;
            EXPECT_EQ(prompts.ShownPrompts().size(), 1u) << "step " << k;
            EXPECT_TRUE(Snapshot() == before) << "step " << k;
        }
        EXPECT_GT(restored, 6);
    }
}

// A price cleared in the tariff dialog where the plan's choices charge it
// (plan 1's contract's base charge) is refused at OK in the dialog's words,
// the dialog staying with the edit and nothing written; キャンセル leaves the
// copy as it was and the run charges what it charged. A price nothing
// charges (特別高圧's, a contract no plan falls under) is taken at OK,
// stored blank, and the run charges the same.
TEST_F(CalcRunningCostRunTest, APriceClearedInTheTariffDialogIsRefusedAtOkWhereTheChoicesChargeIt)
{
    RecordingMain main;
    frmCalcRunningCost w;
    ShowWindow(&w);
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    const double charged = Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value();
    ASSERT_GT(charged, 0);
    const std::string copy = ReadFile(EnergyRyoPath());

    // The base charge of a contract row cleared as a user clears it, then OK;
    // `refused` is the dialog's word, or empty where OK takes it.
    const auto clearBaseCharge = [&w](int row, const char* name, const std::string& refused) {
        WhenModalShown([=](QWidget* shown) {
            auto* dlg = qobject_cast<frmEnergyRyoukin*>(shown);
            ASSERT_NE(dlg, nullptr);
            ShowWindow(dlg);
            vaSpread* g = dlg->ssDenkiRyoukin;
            ASSERT_EQ(g->GetText(1, row), name);
            ClickCell(g, 3, row);
            PressKey(g, Qt::Key_F2);
            PressKey(g, Qt::Key_A, Qt::ControlModifier);
            PressKey(g, Qt::Key_Backspace);
            PressKey(g, Qt::Key_Return);
            ScriptedPrompts prompts;
            if (!refused.empty()) prompts.AnswerMsgBox(refused, vb::vbOK);
            ClickButton(dlg, "OK");
            if (refused.empty()) return;
            EXPECT_TRUE(dlg->isVisible()) << "OK went on over a price the plan is charged";
            ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
            EXPECT_EQ(prompts.ShownPrompts()[0].prompt, refused);
            dlg->cmdCancel->click();
        });
        w.cmdEnergyRyoukin->click();
    };
    clearBaseCharge(1, "高圧小口",
                    "「電気」の契約「高圧小口」の基本料金が空欄です。プラン1の契約です。\r\n料金を入力してから「OK」を押すか、"
                    "「キャンセル」で変更を取り消してください。");
    EXPECT_TRUE(ReadFile(EnergyRyoPath()) == copy) << "a refused OK wrote";
    EXPECT_FALSE(w.lblTariffMaster->isVisible());
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value(), charged);

    clearBaseCharge(3, "特別高圧", "");
    EXPECT_EQ(Trim(Read<DenkiKeiyakuRecord>("ENERGYRY.WK$", R::DenkiKeiyakuFirst + 2).KihonRyoukin.Text()), "");
    EXPECT_EQ(w.lblTariffMaster->text().toStdString(), "料金単価 (電気) がマスターと異なります。");
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value(), charged);
    w.close();
}

// A figure refused as a button commits it stops the button there, the range
// said: 金利 25.5 then 計算実行 runs nothing; 夏季割引率 15 in the tariff
// dialog then OK keeps the dialog and writes nothing. Typed in range, each goes on.
TEST_F(CalcRunningCostRunTest, AFigureRefusedAsARunOrOkCommitsItStopsThem)
{
    RecordingMain main;
    frmCalcRunningCost w;
    ShowWindow(&w);
    const auto charged = [] { return Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Text(); };
    const std::string before = charged();
    vaSpread* k = w.ssCalcKeisuu;
    ASSERT_EQ(k->GetText(1, 11), "金利");
    const std::string rate = k->GetText(2, 11);
    ClickCell(k, 2, 11);
    if (k->EditMode()) k->SetEditMode(false);
    TypeInto(k, "25.5");
    TellInputRefused("");
    ClickAsUser(w.cmdKeisanDo);
    EXPECT_EQ(charged(), before) << "the run went on over 金利 25.5";
    EXPECT_EQ(k->GetText(2, 11), rate);
    EXPECT_NE(LastInputRefusedWord().find(" 20 "), std::string::npos) << LastInputRefusedWord();
    EXPECT_EQ(std::make_pair(k->ActiveCol(), k->ActiveRow()), std::make_pair(2, 11));
    ClickAsUser(w.cmdKeisanDo);
    EXPECT_NE(charged(), before) << "the run, the figure as it was";

    const std::string copy = ReadFile(EnergyRyoPath());
    WhenModalShown([&](QWidget* shown) {
        auto* d = static_cast<frmEnergyRyoukin*>(shown);
        ShowWindow(d);
        QLineEdit* summer = d->txtDenkiChikunetuWaribikiritu[0];
        summer->setFocus(Qt::TabFocusReason);
        ProcessEvents();
        summer->selectAll();
        TypeInto(summer, "15");
        TellInputRefused("");
        ClickAsUser(d->cmdOk);
        EXPECT_TRUE(d->isVisible()) << "OK went on over 15";
        EXPECT_EQ(LastInputRefusedWord(), "この欄には 1 までの数を入力できます。");
        EXPECT_EQ(QApplication::focusWidget(), summer);
        EXPECT_TRUE(ReadFile(EnergyRyoPath()) == copy);
        summer->selectAll();
        TypeInto(summer, "0.3");
        ClickAsUser(d->cmdOk);
        EXPECT_FALSE(d->isVisible());
    });
    w.cmdEnergyRyoukin->click();
    EXPECT_EQ(Trim(Read<DenkiGaisyaRecord>("ENERGYRY.WK$", R::DenkiGaisya).YakanWaribikiRitu1.Text()), "0.300");
    w.close();
}

// Every price cell of the tariff dialog holding a figure, cleared one by one
// as a user clears it, then OK: refused where the plan's choices charge it,
// taken where nothing does. The project's plan 1 runs an air-cooled chiller
// (electricity, under 高圧小口 by its power) and a gas absorber for its sub
// with a cooling tower (gas under 一般契約, both periods; water under the
// base charge chosen and every volume band); it burns no oil.
TEST_F(CalcRunningCostRunTest, EveryPriceCellClearedIsRefusedAtOkWhereChargedAndTakenWhereNot)
{
    RecordingMain main;
    frmCalcRunningCost w;
    ShowWindow(&w);
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    const std::string copy = ReadFile(EnergyRyoPath());
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    struct Cell {
        const char* page;
        int kind, period;  // gas: the contract kind and period shown
        vaSpread* frmEnergyRyoukin::*grid;
        int col, row;
        std::string name;  // the page, its row and column, for the table
    };
    // The cells holding a figure, as the dialog shows them.
    std::vector<Cell> cells;
    WhenModalShown([&](QWidget* shown) {
        auto* d = static_cast<frmEnergyRyoukin*>(shown);
        const auto add = [&](const char* page, int kind, int period, vaSpread* frmEnergyRyoukin::*grid,
                             std::vector<std::pair<int, const char*>> cols) {
            vaSpread* g = d->*grid;
            const std::string place =
                std::string(page) +
                (kind < 0 ? "" : " " + d->cmbGasKeiyakuSyurui->itemText(kind).toStdString() + (period ? " 冬期" : " 他期"));
            for (int row = 1; row <= g->MaxRows(); ++row)
                for (const auto& [col, caption] : cols)
                    if (!Trim(g->GetText(1, row)).empty() && !Trim(g->GetText(col, row)).empty())
                        cells.push_back({page, kind, period, grid, col, row,
                                         place + " " + Trim(g->GetText(1, row)) + " " + caption});
        };
        add("電気", -1, 0, &frmEnergyRyoukin::ssDenkiRyoukin, {{3, "基本料金"}, {4, "夏季"}, {5, "他季"}});
        for (int k = 0; k < d->cmbGasKeiyakuSyurui->count(); ++k)
            for (int p = 0; p < 2; ++p) {
                d->cmbGasKeiyakuSyurui->setCurrentIndex(k);
                d->optGasRyoukinKikan[size_t(p)]->click();
                add("ガス", k, p, &frmEnergyRyoukin::ssGasRyoukin, {{3, "定額基本料金"}, {4, "流量基本料金"}, {5, "従量料金"}});
            }
        add("油", -1, 0, &frmEnergyRyoukin::ssAburaRyoukin, {{3, "単価"}});
        add("水", -1, 0, &frmEnergyRyoukin::ssMizuKihonRyoukin, {{2, "基本 上水道"}, {3, "基本 下水道"}});
        add("水", -1, 0, &frmEnergyRyoukin::ssMizuJyuuryouRyoukin, {{2, "m3以下 上水道"}, {3, "m3以下 下水道"}});
        d->cmdCancel->click();
    });
    w.cmdEnergyRyoukin->click();
    // 3 contracts, 10 gas bands in each period, 3 oils, 7 base charges, 3 volume bands.
    ASSERT_EQ(cells.size(), 9u + 60u + 3u + 14u + 6u);
    std::string table;
    int refusedCount = 0;
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.name);
        std::string said;
        bool stayed = false;
        WhenModalShown([&](QWidget* shown) {
            auto* d = static_cast<frmEnergyRyoukin*>(shown);
            ShowWindow(d);
            for (int i = 0; i < d->tabEnergy->count(); ++i)
                if (d->tabEnergy->tabText(i) == QString::fromUtf8(c.page)) d->tabEnergy->setCurrentIndex(i);
            if (c.kind >= 0) {
                d->cmbGasKeiyakuSyurui->setCurrentIndex(c.kind);
                d->optGasRyoukinKikan[size_t(c.period)]->click();
            }
            vaSpread* g = d->*c.grid;
            ClickCell(g, c.col, c.row);
            PressKey(g, Qt::Key_F2);
            PressKey(g, Qt::Key_A, Qt::ControlModifier);
            PressKey(g, Qt::Key_Backspace);
            PressKey(g, Qt::Key_Return);
            ScriptedMessages prompts([](const std::string&) {});
            ClickButton(d, "OK");
            for (const auto& shownPrompt : prompts.ShownPrompts()) said += shownPrompt.prompt;
            stayed = d->isVisible();
            if (stayed) d->cmdCancel->click();
        });
        w.cmdEnergyRyoukin->click();
        const bool refused = !said.empty();
        EXPECT_EQ(stayed, refused) << said;
        // Charged: plan 1's contract (its power 150 kW under 高圧小口's 500), every band of
        // the sub's gas kind 一般契約 in both periods, the water base charge chosen (口径20mm)
        // and every volume band; no system burns oil.
        const bool charged = c.name.rfind("電気 高圧小口 ", 0) == 0 || c.name.rfind("ガス 一般契約 ", 0) == 0 ||
                             c.name.rfind("水 口径20mm ", 0) == 0 || c.name.find(" m3以下 ") != std::string::npos;
        EXPECT_EQ(refused, charged) << said;
        if (refused) {
            ++refusedCount;
            EXPECT_TRUE(ReadFile(EnergyRyoPath()) == copy) << "a refused OK wrote";
            EXPECT_NE(said.find("が空欄です。"), std::string::npos) << said;
        } else if (std::string(c.page) != "油") {  // the oil page is not saved where no system burns oil
            EXPECT_FALSE(ReadFile(EnergyRyoPath()) == copy) << "the cleared price was not stored";
        }
        table += c.name + ": " + (refused ? "refused" : "taken") + "\n";
        // Each from the copy as it was.
        WriteFile(EnergyRyoPath(), copy);
        WriteFile(WorkPath("HEADER.WK$"), header);
    }
    std::cout << table << cells.size() << " price cells, " << refusedCount << " refused\n";
    EXPECT_EQ(refusedCount, 3 + 36 + 2 + 6);
    w.close();
}

// The master's gas tariff raised after the project copied it: the copy stays
// and the run charges it, while the window and the tariff dialog say it
// differs from the master's; the dialog's step takes the master's, and the
// run then charges the sub's gas at the raised price, 10 yen more a m³.
TEST_F(CalcRunningCostRunTest, AMasterTariffRaisedAfterTheCopyIsToldAndTakenInOneStep)
{
    RecordingMain main;
    {
        frmCalcRunningCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        w.close();
    }
    const double charged = Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value();
    const double gas = Val(RecordOf(WorkPath("ENERGY.WK1"), 2, 240).substr(118, 8));  // the sub's year, m³
    ASSERT_GT(gas, 0);
    Sql("UPDATE GasRyoukin SET JyuuryouRyoukin = JyuuryouRyoukin + 10 WHERE GasGaisyaID = 1 AND GasChikuID = 1;");

    frmCalcRunningCost w;
    ShowWindow(&w);
    ASSERT_TRUE(w.lblTariffMaster->isVisible());
    EXPECT_EQ(w.lblTariffMaster->text().toStdString(),
              "料金単価 (ガス) がマスターと異なります。");
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value(), charged) << "the copy is kept";

    // The dialog says so too; its button leaves it unsaved and takes the master's.
    WhenModalShown([](QWidget* shown) {
        auto* dlg = qobject_cast<frmEnergyRyoukin*>(shown);
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->lblTariffMaster->isVisible());
        EXPECT_NE(dlg->lblTariffMaster->text().toStdString().find("料金単価 (ガス) がマスターと異なります。"),
                  std::string::npos);
        // Asked first, naming what goes: はい.
        if (auto* scripted = dynamic_cast<ScriptedMessages*>(&Messages()))
            scripted->AnswerMsgBox("マスターの料金にしますか", vb::vbYes);
        dlg->cmdTariffMaster->click();
    });
    w.cmdEnergyRyoukin->click();
    EXPECT_FALSE(w.lblTariffMaster->isVisible());
    EXPECT_EQ(Flag6(), "0");
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_DOUBLE_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value(), charged + 10 * gas);
    w.close();
}

// Every energy of the copy, not only electricity and gas: the master's water
// prices doubled while the window is open are said when the user comes back
// to it; the run keeps charging the copy until the step takes the master's,
// and then charges the sub's water at twice its price, base charges and
// volume alike (whole yen, so exactly twice).
TEST_F(CalcRunningCostRunTest, AMasterWaterPriceChangedWhileTheWindowIsOpenIsToldAndTakenByItsStep)
{
    RecordingMain main;
    frmCalcRunningCost w;
    ShowWindow(&w);
    ASSERT_FALSE(w.lblTariffMaster->isVisible());
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    const std::string energy = ReadFile(WorkPath("ENERGY.WK1"));
    const auto waterOfTheSub = [this] { return Val(RecordOf(WorkPath("ENERGY.WK1"), 2, 240).substr(210, 10)); };
    const double water = waterOfTheSub();
    ASSERT_GT(water, 0);
    const double charged = Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value();

    Sql("UPDATE MizuKihonRyoukin SET KihonRyoukin1 = KihonRyoukin1 * 2, KihonRyoukin2 = KihonRyoukin2 * 2;"
        "UPDATE MizuJyuuryouRyoukin SET JyuuryouRyoukin1 = JyuuryouRyoukin1 * 2, JyuuryouRyoukin2 = JyuuryouRyoukin2 * 2;");
    QWidget elsewhere;  // the maintenance program
    ShowWindow(&elsewhere);
    elsewhere.activateWindow();
    ProcessEvents();
    EXPECT_FALSE(w.lblTariffMaster->isVisible()) << "nothing looked yet";
    w.activateWindow();
    ProcessEvents();
    ASSERT_TRUE(w.lblTariffMaster->isVisible());
    EXPECT_EQ(w.lblTariffMaster->text().toStdString(), "料金単価 (水) がマスターと異なります。");
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_EQ(ReadFile(WorkPath("ENERGY.WK1")), energy) << "the copy is kept until the step";

    SetFlag6("1");
    // Asked first, naming every figure the master's replace: はい.
    if (auto* scripted = dynamic_cast<ScriptedMessages*>(&Messages()))
        scripted->AnswerMsgBox("水 基本料金 口径13mm: 上水道 1,600 → 3,200、下水道 960 → 1,920", vb::vbYes);
    w.cmdTariffMaster->click();
    EXPECT_FALSE(w.lblTariffMaster->isVisible());
    EXPECT_EQ(Flag6(), "0") << "results priced at the old tariff are stale";
    EXPECT_FALSE(CompareTariffCopy(1, 1, 1, {true, true, true}).Any());
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_EQ(waterOfTheSub(), 2 * water);
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value(), charged + water);

    w.close();
}

// The master edited in the maintenance program while the window stays open,
// before and after its step took the master's: the word comes at the next
// moment the user meets the window (back to it, a run, the tariff dialog),
// never only at the next opening.
TEST_F(CalcRunningCostRunTest, AMasterEditedWhileTheWindowIsOpenIsToldAtTheNextMoment)
{
    RecordingMain main;
    frmCalcRunningCost w;
    ShowWindow(&w);
    ASSERT_FALSE(w.lblTariffMaster->isVisible());
    const std::string word = "料金単価 (ガス) がマスターと異なります。";
    int raised = 0;
    auto raise = [&] {
        Sql("UPDATE GasRyoukin SET JyuuryouRyoukin = JyuuryouRyoukin + 10 WHERE GasGaisyaID = 1 AND GasChikuID = 1;");
        ++raised;
        ASSERT_FALSE(w.lblTariffMaster->isVisible()) << "nothing looked yet";
    };
    const struct {
        const char* moment;
        std::function<void()> meet;
    } moments[] = {
        {"back to the window", [&] {
             QWidget elsewhere;
             ShowWindow(&elsewhere);
             elsewhere.activateWindow();
             ProcessEvents();
             w.activateWindow();
             ProcessEvents();
             ASSERT_EQ(QApplication::activeWindow(), &w);
         }},
        {"a run", [&] { ASSERT_TRUE(w.cmdKeisanDo_Click()); }},
        {"the tariff dialog", [&] {
             WhenModalShown([&](QWidget* shown) {
                 auto* dlg = qobject_cast<frmEnergyRyoukin*>(shown);
                 ASSERT_NE(dlg, nullptr);
                 EXPECT_TRUE(dlg->lblTariffMaster->isVisible());
                 EXPECT_NE(dlg->lblTariffMaster->text().toStdString().find(word), std::string::npos);
                 ClickButton(dlg, "ｷｬﾝｾﾙ");
             });
             w.cmdEnergyRyoukin->click();
         }},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.moment);
        raise();
        m.meet();
        ASSERT_TRUE(w.lblTariffMaster->isVisible());
        EXPECT_EQ(w.lblTariffMaster->text().toStdString(), word);
        // Its step takes the master's as it stands now, once asked.
        if (auto* scripted = dynamic_cast<ScriptedMessages*>(&Messages()))
            scripted->AnswerMsgBox("マスターの料金にしますか", vb::vbYes);
        w.cmdTariffMaster->click();
        EXPECT_FALSE(w.lblTariffMaster->isVisible());
    }
    EXPECT_EQ(raised, 3);
    w.close();
}

// In the main program the window lies in the main window's work area, and
// coming back from the maintenance program activates that main window, not
// the work window itself: the word comes then too.
TEST_F(CalcRunningCostRunTest, AMasterEditedInAnotherProgramIsToldWhenTheMainWindowIsActiveAgain)
{
    RecordingMain main;
    QMainWindow program;
    auto* area = new QMdiArea(&program);
    program.setCentralWidget(area);
    auto* w = new frmCalcRunningCost;
    QMdiSubWindow* sub = area->addSubWindow(w);
    ShowWindow(&program);
    sub->show();
    ProcessEvents();
    ASSERT_FALSE(w->lblTariffMaster->isVisible());

    QWidget maintenance;  // the other program's window, active while the master is edited
    ShowWindow(&maintenance);
    maintenance.activateWindow();
    ProcessEvents();
    ASSERT_EQ(QApplication::activeWindow(), &maintenance);
    Sql("UPDATE GasRyoukin SET JyuuryouRyoukin = JyuuryouRyoukin + 10 WHERE GasGaisyaID = 1 AND GasChikuID = 1;");
    EXPECT_FALSE(w->lblTariffMaster->isVisible()) << "nothing looked yet";

    program.activateWindow();
    ProcessEvents();
    ASSERT_EQ(QApplication::activeWindow(), &program);
    EXPECT_TRUE(w->lblTariffMaster->isVisible());
    EXPECT_EQ(w->lblTariffMaster->text().toStdString(), "料金単価 (ガス) がマスターと異なります。");
    sub->close();
}

// The tariff set gone while the window is open (a project saved without it,
// a file removed by hand): the run names the file and the step that makes it
// again, never a contract it calls unknown; the step, the window closed and
// opened again, copies the chosen tariffs, and the run charges what it did.
TEST_F(CalcRunningCostRunTest, AMissingTariffSetIsNamedAndOpeningTheWindowAgainMakesIt)
{
    RecordingMain main;
    double charged = 0;
    {
        frmCalcRunningCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        charged = Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value();
        std::filesystem::remove(EnergyRyoPath());
        const auto before = Snapshot();
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("料金単価のファイルがありません。", vb::vbOK);
        EXPECT_FALSE(w.cmdKeisanDo_Click());
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].prompt,
                  "料金単価のファイルがありません。\r\n" + EnergyRyoPath() +
                      "\r\n\r\n「ランニングコスト計算」を閉じて開き直すと、選ばれている供給会社と地区の料金単価が"
                      "マスターから写されます。料金単価を「料金単価...」で変えていた場合は、その後で入れ直してください。");
        // Refused: its stage left undone, nothing else written.
        EXPECT_EQ(Flag6(), "0");
        SetFlag6("1");
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_TRUE(CloseWindow(&w));
    }
    frmCalcRunningCost w;
    ShowWindow(&w);
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value(), charged);
    w.close();
}

TEST_F(CalcRunningCostTest, AMasterHeldElsewhereIsToldAndTheWindowStays)
{
    Build().RunningCostProject();
    SampleTariffs();
    frmCalcRunningCost w;
    ShowWindow(&w);
    const auto before = Snapshot();
    {
        DatabaseHeldElsewhere holder(MasterPath(), true, false);
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("", vb::vbOK);
        PickComboEntry(w.ssEnergy, 1, kDenkiGaisya, 1);
        EXPECT_EQ(prompts.ShownPrompts().at(0).style & 0xF0, vb::vbCritical);
        EXPECT_TRUE(Snapshot() == before);
        prompts.AnswerMsgBox("設定をマスターデータの値に戻します。", vb::vbYes);
        prompts.AnswerMsgBox("", vb::vbOK);
        ClickButton(&w, QStringLiteral("初期値"));
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.ssKuucyouKikan->GetText(1, 1), "空調する");
    EXPECT_TRUE(CloseWindow(&w));

    // Held while the window opens: told once, and closing writes nothing.
    const auto stored = Snapshot();
    DatabaseHeldElsewhere holder(MasterPath(), true, false);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("", vb::vbOK);
    frmCalcRunningCost held;
    ShowWindow(&held);
    EXPECT_TRUE(CloseWindow(&held));
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_TRUE(Snapshot() == stored);
}

// A building whose 24-hour computer room shares the central plant with the
// offices, run as the user runs it: D23's run by the annual method tells,
// once its results are committed, how much heating each plan's day's mode
// left uncharged, and the status line says the run completed.
class RunningCostNoticeTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().NightLoadProject();
        ASSERT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 2);
    }
};

TEST_F(RunningCostNoticeTest, TheRunTellsWhatTheDaysModeLeftUncharged)
{
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox(kUnchargedNotice, vb::vbOK);
    frmCalcRunningCost w;
    ShowWindow(&w);
    ASSERT_TRUE(w.cmdKeisanDo_Click());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    const auto& shown = prompts.ShownPrompts()[0];
    EXPECT_EQ(shown.title, "ランニングコスト計算");
    EXPECT_EQ(shown.style & vb::vbExclamation, vb::vbExclamation);
    // Each plan's plant with its storeys, as the reference works it out; the
    // computer room round the clock is the cause, and its step is given.
    const auto hand = vrktest::ReadDayModeHolders();
    for (int plan : {1, 2}) {
        const std::string key = "nagoya " + std::to_string(plan) + " メイン heating";
        ASSERT_EQ(hand.count(key), 1u);
        const std::string line = vrktest::DayModeNoticeLine(plan, "メインシステム (1F)", 1, hand.at(key));
        EXPECT_NE(shown.prompt.find("\r\n" + line), std::string::npos) << shown.prompt;
    }
    // One sentence each plant: the room named, and the figures the run's
    // own rule gives with it on units of its own, or with separate machines.
    for (int plan : {1, 2}) {
        const std::string who = "\r\nプラン" + std::to_string(plan) + " メインシステム (1F)は24時間運転の 1F 室 2 電算室 ";
        const std::size_t at = shown.prompt.find(who);
        ASSERT_NE(at, std::string::npos) << shown.prompt;
        EXPECT_NE(shown.prompt.find("冷熱源と温熱源に別の機器", at), std::string::npos) << shown.prompt;
    }
    EXPECT_EQ(shown.prompt.find("選んでください"), std::string::npos) << shown.prompt;
    EXPECT_EQ(prompts.StatusMessages().back().text.substr(5), " ランニングコスト計算が完了しました。");
    EXPECT_TRUE(CloseWindow(&w));
}

// The office after its estimate, in D23 as a user runs it: the check of
// the energy list's counts against the estimate shows its phases in the
// progress dialog, and the stop clicked while it walks the main's ducts is
// taken there: the status line says the run was stopped, every file stays
// as it was.
class CountCheckStopTest : public vrktest::OfficeChainFixture {};

TEST_F(CountCheckStopTest, AStopDuringTheCheckIsTakenThereAndSaid)
{
    const std::string ducts = "機器台数の確認 プラン1, ﾒｲﾝ: ダクト";
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("計算を中止します。", vb::vbYes);
    frmCalcRunningCost w;
    ShowWindow(&w);
    const auto before = vrktest::WorkFolderBytes();
    const vrktest::ProgressWatch watch([&] { return w.ProgressDialog(); }, ducts);
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    const std::vector<std::string>& seen = watch.Seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), ducts);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "機器台数の確認 プラン1, ﾒｲﾝ: ポンプ"), seen.end());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.StatusMessages().back().text.substr(5), " ランニングコスト計算を中止しました。");
    EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    EXPECT_TRUE(CloseWindow(&w));
}

// The five-storey office in Osaka, its plan 3 on multi-split units of each
// system with a 2～4F row, run in D23 by the annual method as a user runs
// it after the estimate: the notice gives every plan the heating its units
// left uncharged day by day, with its share and days, as the reference
// works them out from the run's listings; a second run tells the same.
class OsakaDayModeNoticeTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().FiveStoreyOfficeProject().Site(5, 1);
        ASSERT_TRUE(vrktest::RunToTheEstimate());
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
    }
};

TEST_F(OsakaDayModeNoticeTest, EveryPlanIsToldWhatItsUnitsLeftAsTheReferenceHasIt)
{
    frmCalcRunningCost w;
    ShowWindow(&w);
    std::vector<std::string> told;
    for (int run = 0; run < 2; ++run) {
        // After the word on plan 3's class, which the office's builder stores as 3.
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("次のシステムは物件の組合せ区分で計算しました", vb::vbOK).AnswerMsgBox(kUnchargedNotice, vb::vbOK);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        std::vector<std::string> notices;
        for (const auto& p : prompts.ShownPrompts())
            if (p.prompt.find(kUnchargedNotice) == 0) notices.push_back(p.prompt);
        ASSERT_EQ(notices.size(), 1u);
        told.push_back(notices[0]);
    }
    EXPECT_EQ(told[0], told[1]);
    // Holder by holder: each plant, and each system's own multi-split units.
    int lines = 0;
    for (const auto& [key, f] : vrktest::ReadDayModeHolders()) {
        std::istringstream parts(key);
        std::string name, plan, label, mode;
        parts >> name >> plan >> label >> mode;
        if (name != "osaka") continue;
        const bool said = f.Uncharged > kUnchargedModeShare * f.Total;
        // A holder that leaves little is named nowhere in the notice.
        const auto words = vrktest::kDayModeHolderWords.find(name + " " + plan + " " + label);
        if (words == vrktest::kDayModeHolderWords.end()) {
            EXPECT_FALSE(said) << key;
            continue;
        }
        const std::string line = vrktest::DayModeNoticeLine(std::stoi(plan), words->second, mode == "cooling" ? 0 : 1, f);
        EXPECT_EQ(told[0].find("\r\n" + line) != std::string::npos, said) << key << "\n" << told[0];
        lines += said;
    }
    EXPECT_GT(lines, 3);
    // Only the heating is left to say: no cooling line.
    EXPECT_EQ(told[0].substr(0, told[0].find("\r\n\r\n")).find("冷房負荷"), std::string::npos) << told[0];
    EXPECT_TRUE(CloseWindow(&w));
}

TEST_F(CalcRunningCostTest, AWorkFileThatCannotBeOpenedIsNamedAndNothingIsWritten)
{
    Build().RunningCostProject();
    SampleTariffs();
    {
        frmCalcRunningCost w;  // the project's own coefficients
        ShowWindow(&w);
        EXPECT_TRUE(CloseWindow(&w));
    }
    std::filesystem::remove(WorkPath("COSTJYO.WK$"));
    std::filesystem::create_directory(WorkPath("COSTJYO.WK$"));
    const auto before = Snapshot();
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("COSTJYO.WK$ にアクセスできません。", vb::vbOK);
    frmCalcRunningCost w;
    ShowWindow(&w);
    EXPECT_TRUE(CloseWindow(&w));
    EXPECT_TRUE(Snapshot() == before);
}

}  // namespace
