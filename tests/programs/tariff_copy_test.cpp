// The project's tariff copy damaged as a user meets it on the office with
// every result: the running-cost window says what the copy lacks when it
// opens, its run names a band blanked or moved out of its columns by the
// tariff dialog's page, the bands of a period the chosen kind is charged in
// blank or the copy cut short as the tariff copy, and "マスターの料金にする"
// takes every energy in use back, the choices that were lost with it too:
// the run then charges the intact figures to the yen. The tariff dialog
// refuses at OK what no run could price.
#include "base/ByteLength.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "cost/running/RunningCostRun.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/frmCalcRunningCost.h"
#include "cost/running/frmEnergyRyoukin.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <filesystem>
#include <iostream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace R = EnergyRyoRecords;

// The question asked before the master's tariffs come back, answered はい.
void AnswerTakeMaster()
{
    if (auto* scripted = dynamic_cast<ScriptedMessages*>(&Messages()))
        scripted->AnswerMsgBox("マスターの料金にしますか", vb::vbYes);
}

class TariffCopyTest : public vrktest::OfficeChainFixture {
protected:
    void SetUp() override
    {
        OfficeChainFixture::SetUp();
        RunTheRunningCostByAnnualLoads();
        if (HasFatalFailure()) return;
        charged_ = Charged();
        copy_ = ReadFile(EnergyRyoPath());
    }

    double Charged() const { return Read<SougouPRecord>("SOUGOUP.WK1", 1).EnergyHi.Value(); }

    // The copy with record n (from 1) replaced.
    std::string WithRecord(int n, const std::string& record) const
    {
        std::string bytes = copy_;
        bytes.replace(std::size_t(n - 1) * 100, 100, record);
        return bytes;
    }

    double charged_ = 0;
    std::string copy_;
};

// The copy all blanks: the window names, as it opens, every energy whose
// chosen tariff the copy lacks, by its rows, never by a work file's path,
// and the master button it shows beside the word; that step takes them all
// back from the master, and with them the sub's gas contract kind and the
// water kind chosen before, so the run completes at the intact charges.
TEST_F(TariffCopyTest, ACopyOfBlanksIsNamedAtOpenAndTheMastersTariffsRestoreEveryChoice)
{
    WriteFile(EnergyRyoPath(), std::string(copy_.size(), ' '));
    ScriptedMessages said([](const std::string&) {});
    frmCalcRunningCost w;
    ShowWindow(&w);
    ASSERT_FALSE(said.ShownPrompts().empty());
    const std::string open = said.ShownPrompts().front().prompt;
    for (const char* energy : {"「電気」", "「ガス」", "「上水」", "マスターの料金にする"})
        EXPECT_NE(open.find(energy), std::string::npos) << open;
    EXPECT_EQ(open.find("ENERGYRY"), std::string::npos) << open;
    ASSERT_TRUE(w.cmdTariffMaster->isVisible());
    AnswerTakeMaster();
    w.cmdTariffMaster->click();
    EXPECT_GE(w.ssEnergyGas->ComboCurSel(2, 1), 0) << "the sub's gas contract kind";
    EXPECT_GE(w.ssEnergy->ComboCurSel(1, 6), 0) << "the water kind";
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    CloseWindow(&w);
    EXPECT_EQ(Charged(), charged_);
}

// A gas band blanked amid the sub's bands, a water band moved out of its
// columns: the run names the band by the tariff dialog's page and row and
// writes nothing; the master's tariffs taken, it charges the intact figures.
TEST_F(TariffCopyTest, ABandBlankedOrMovedIsNamedByItsPageAndTheMastersTariffsCureIt)
{
    const std::string water = copy_.substr(std::size_t(R::MizuJyuuryouFirst - 1) * 100, 100);
    struct Case {
        std::string what;
        std::string bytes;
        std::string page;
    };
    const std::vector<Case> cases = {
        {"the first band of the sub's gas kind blanked", WithRecord(R::GasRyoukin(1, 1, 0), std::string(100, ' ')),
         "「料金単価...」の「ガス」"},
        {"the first water band moved two places on", WithRecord(R::MizuJyuuryouFirst, "  " + water.substr(0, 98)),
         "「料金単価...」の「水」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(EnergyRyoPath(), c.bytes);
        {
            ScriptedMessages said([](const std::string&) {});
            RunningCostRun running;
            std::string error;
            EXPECT_FALSE(vrktest::RunAndCommit(running, error));
            for (const auto& shown : said.ShownPrompts()) error += shown.prompt;
            EXPECT_NE(error.find(c.page), std::string::npos) << error;
            EXPECT_NE(error.find("区分"), std::string::npos) << error;
            EXPECT_NE(error.find("マスターの料金にする"), std::string::npos) << error;
        }
        ScriptedMessages said([](const std::string&) {});
        frmCalcRunningCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdTariffMaster->isVisible());
        AnswerTakeMaster();
        w.cmdTariffMaster->click();
        EXPECT_TRUE(w.cmdKeisanDo_Click());
        CloseWindow(&w);
        EXPECT_EQ(Charged(), charged_);
    }
}

// A new project's first visit to the running cost, on the office whose sub
// burns gas: nothing chosen yet, no tariff copy yet. Nothing is lost, so
// nothing is said (no word on a gas tariff before a gas supplier is
// chosen). The user then chooses the sample suppliers, the water kind and
// the sub's gas kind as the office's choices are stored, and the run
// charges what those stored choices charge, to the yen.
TEST_F(TariffCopyTest, ANewProjectsFirstVisitSaysNothingAndRunsOnceTheUserHasChosen)
{
    {
        CostJyoukenRecord c = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
        for (auto* f : {&c.DenkiGaisyaIndex, &c.GasGaisyaIndex, &c.GasChikuIndex, &c.AburaIndex, &c.MizuKihonIndex,
                        &c.CalcHouhou})
            f->Clear();
        vrktest::ProjectBuilder::Write("COSTJYO.WK$", 1, c);
        CostJyoukenPlanRecord p = Read<CostJyoukenPlanRecord>("COSTJYOP.WK1", 1);
        p.KeiyakuRitu.Clear();
        p.DenkiKeiyakuIndex.Clear();
        for (auto& k : p.Keiyaku) k.GasKeiyakuIndex.Clear();
        vrktest::ProjectBuilder::Write("COSTJYOP.WK1", 1, p);
        std::filesystem::remove(EnergyRyoPath());
    }
    ScriptedMessages said([](const std::string&) {});
    frmCalcRunningCost w;
    ShowWindow(&w);
    for (const auto& shown : said.ShownPrompts()) ADD_FAILURE() << "said at the first visit: " << shown.prompt;
    EXPECT_EQ(w.ssEnergy->ComboCurSel(1, 3), -1) << "no gas supplier chosen";
    EXPECT_FALSE(w.cmdTariffMaster->isVisible());

    PickComboEntry(w.ssEnergy, 1, 1, 0);     // 電気
    PickComboEntry(w.ssEnergy, 1, 3, 0);     // ガス, its first district with it
    PickComboEntry(w.ssEnergy, 1, 6, 1);     // 上水: the second water kind
    PickComboEntry(w.ssEnergyGas, 2, 1, 0);  // plan 1's sub: the first gas kind
    w.optEnergyCostCalcType[0]->setChecked(true);
    const std::size_t before = said.ShownPrompts().size();
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    for (std::size_t i = before; i < said.ShownPrompts().size(); ++i)
        EXPECT_EQ(said.ShownPrompts()[i].prompt.find("料金がありません"), std::string::npos) << said.ShownPrompts()[i].prompt;
    EXPECT_TRUE(CloseWindow(&w));
    EXPECT_EQ(Charged(), charged_);
    EXPECT_EQ(Read<CostJyoukenRecord>("COSTJYO.WK$", 1).GasGaisyaIndex.Int(), 1);
}

// What every run reads of the tariff copy, damaged as a disk or a hand edit
// leaves it: the winter bands of the gas kind the sub is charged by blank
// (charged nothing from December to March before, the year's energy
// −9.0 %), the copy cut after its first water band (the volume charged at
// that band's price). Each run names the tariff copy with what it lacks and
// commits nothing; the step it names, taken as written, cures it. A gas
// supplier of one period leaves the winter bands unused: blank, they are
// none of the run's concern.
TEST_F(TariffCopyTest, EveryPeriodsBandsAndTheCopysEndAreCheckedAndTheStepCures)
{
    std::string winter = copy_;
    for (int b = 0; b < R::GasRyoukinBrackets; ++b)
        winter.replace(std::size_t(R::GasRyoukin(1, 2, b) - 1) * 100, 100, std::string(100, ' '));
    ASSERT_EQ(copy_.size(), std::size_t(R::MizuJyuuryouFirst + R::MizuJyuuryouCount - 1) * 100) << "to the water's end";
    struct Case {
        std::string what;
        std::string bytes;
        std::string said;
        std::function<void()> step;
    };
    const std::string path = EnergyRyoPath();
    const auto takeMaster = [] {
        ScriptedMessages said([](const std::string&) {});
        frmCalcRunningCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdTariffMaster->isVisible());
        AnswerTakeMaster();
        w.cmdTariffMaster->click();
        CloseWindow(&w);
    };
    const auto months = [&](const char* what, int record, int at, const char* text, const char* page,
                            const char* periods, const char* why) {
        std::string bytes = copy_;
        bytes.replace(std::size_t(record - 1) * 100 + std::size_t(at), 2, text);
        return Case{what, bytes,
                    path + "\r\n\r\n料金単価のファイルの月が、どの画面も書かない形になっています。料金単価の「" + page + "」の" +
                        periods + "の月が正しくありません。" + why +
                        "\r\n「ランニングコスト計算」の「マスターの料金にする」で料金単価をマスターから写し直すか、「料金単価...」"
                        "で入れ直してから、「ランニングコスト計算」をやり直してください。",
                    takeMaster};
    };
    const std::vector<Case> cases = {
        {"the sub's gas kind's winter bands blank", winter,
         path + "\r\n\r\n料金単価のファイルから記録がなくなっています。料金単価の「ガス」に、プラン1 サブで選ばれている契約種類"
                "「一般契約」の冬期の料金の区分がありません。\r\n「ランニングコスト計算」の「マスターの料金にする」で料金単価を"
                "マスターから写し直すか、「料金単価...」で入れ直してから、「ランニングコスト計算」をやり直してください。",
         takeMaster},
        // Months no window writes, each read as other periods than shown: the
        // copy's fault, cured by taking the master's tariffs again.
        months("the gas winter's first month blank", R::GasGaisya, 33, "  ", "ガス", "他期・冬期", "冬期の始めの月が空欄か 0 です。"),
        months("the gas winter's last month blank", R::GasGaisya, 35, "  ", "ガス", "他期・冬期", "冬期の終わりの月が空欄か 0 です。"),
        months("the gas other period not the rest of the year", R::GasGaisya, 29, " 5", "ガス", "他期・冬期",
               "他期の月が冬期の残りの月になっていません。"),
        months("the electricity's other season starting at 0", R::DenkiGaisya, 24, " 0", "電気", "夏季・他季",
               "他季の始めの月が空欄か 0 です。"),
        {"the copy cut after its first water band", copy_.substr(0, std::size_t(R::MizuJyuuryouFirst) * 100),
         path + "\r\n\r\n料金単価のファイルが途中で切れています。このファイルを別の場所へ移動し、「ランニングコスト計算」を開くと、"
                "選ばれている供給会社と地区の料金単価がマスターから写されます。料金単価を「料金単価...」で変えていた場合は入れ直し、"
                "「ランニングコスト計算」をやり直してください。",
         [&path] { std::filesystem::rename(path, path + ".cut"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.bytes);
        for (int method : {1, 2}) {
            Build().CostHouhou(method);
            const auto before = vrktest::WorkFolderBytes();
            ScriptedMessages said([](const std::string&) {});
            RunningCostRun running;
            std::string error;
            EXPECT_FALSE(vrktest::RunAndCommit(running, error)) << method;
            for (const auto& shown : said.ShownPrompts()) error += shown.prompt;
            EXPECT_EQ(error, c.said) << method;
            EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{}) << method;
        }
        Build().CostHouhou(1);
        c.step();
        ScriptedMessages said([](const std::string&) {});
        frmCalcRunningCost w;
        ShowWindow(&w);
        EXPECT_TRUE(w.cmdKeisanDo_Click());
        CloseWindow(&w);
        EXPECT_EQ(Charged(), charged_);
        EXPECT_EQ(ReadFile(path), copy_);
    }

    // One gas period all year, as the windows write it (1 to 12, no winter):
    // the winter bands are no band of the charges.
    std::string wholeYear = winter;
    wholeYear.replace(std::size_t(R::GasGaisya - 1) * 100 + 29, 8, " 112    ");
    WriteFile(path, wholeYear);
    RunningCostRun running;
    std::string error;
    EXPECT_TRUE(vrktest::RunAndCommit(running, error)) << error;
}

// Edits of the tariff dialog that no run could price, made in the
// running-cost window's dialog as a user makes them: OK refuses each in the
// dialog's words with its step, the dialog stays with the edits and writes
// nothing. Taken, the step cures: キャンセル leaves the copy as it was and
// the run charges the intact figures; the rows entered again are taken by
// the run. A row deleted before the chosen one moves it up: the window
// follows it, and the run charges the same kind.
TEST_F(TariffCopyTest, TheTariffDialogRefusesAtOkWhatNoRunCouldPriceAndItsStepCures)
{
    const auto page = [](frmEnergyRyoukin& d, const char* name) {
        for (int i = 0; i < d.tabEnergy->count(); ++i)
            if (d.tabEnergy->tabText(i) == QString::fromUtf8(name)) d.tabEnergy->setCurrentIndex(i);
    };
    // A row's key cleared as the user clears it: its name emptied, or a water band's bound typed 0.
    const auto clear = [](vaSpread* g, int row) {
        ClickCell(g, 1, row);
        PressKey(g, Qt::Key_F2);
        PressKey(g, Qt::Key_A, Qt::ControlModifier);
        PressKey(g, Qt::Key_Backspace);
        PressKey(g, Qt::Key_Return);
    };
    const auto clearRows = [clear](vaSpread* g, int from, int to) {
        for (int r = from; r <= to; ++r) clear(g, r);
    };
    const auto typeRow = [](vaSpread* g, int row, const std::vector<QString>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            TypeIntoCell(g, int(c) + 1, row, cells[c]);
            PressKey(g, Qt::Key_Return);
        }
    };
    struct Case {
        std::string what;
        std::function<void(frmEnergyRyoukin&)> edit;
        std::string said;  // the refusal's first line
        std::function<void(frmEnergyRyoukin&)> cure = {};  // rows entered again; none: キャンセル
    };
    const std::vector<Case> cases = {
        {"every water volume band cleared",
         [&](frmEnergyRyoukin& d) {
             page(d, "水");
             for (int r = 1; r <= 3; ++r) typeRow(d.ssMizuJyuuryouRyoukin, r, {"0"});
         },
         "「水」の従量料金に区分がありません。",
         [&](frmEnergyRyoukin& d) { typeRow(d.ssMizuJyuuryouRyoukin, 1, {"999999", "400", "280"}); }},
        {"the other period's bands of the sub's gas kind cleared",
         [&](frmEnergyRyoukin& d) {
             page(d, "ガス");
             clearRows(d.ssGasRyoukin, 1, 6);
         },
         "「ガス」の契約種類「一般契約」の他期に料金の区分がありません。プラン1 サブで選ばれている契約種類です。"},
        {"the winter bands of the sub's gas kind cleared",
         [&](frmEnergyRyoukin& d) {
             page(d, "ガス");
             d.optGasRyoukinKikan[1]->click();
             clearRows(d.ssGasRyoukin, 1, 6);
         },
         "「ガス」の契約種類「一般契約」の冬期に料金の区分がありません。プラン1 サブで選ばれている契約種類です。",
         [&](frmEnergyRyoukin& d) { typeRow(d.ssGasRyoukin, 1, {"A", "99999999", "759", "0", "145.31"}); }},
        {"the chosen water base charge and those after it cleared",
         [&](frmEnergyRyoukin& d) {
             page(d, "水");
             clearRows(d.ssMizuKihonRyoukin, 2, 7);
         },
         "「水」の基本料金「口径20mm」は、「ランニングコスト計算」の「供給区分」の「上水」で選ばれているため消せません。"},
        {"every electricity contract cleared", [&](frmEnergyRyoukin& d) { clearRows(d.ssDenkiRyoukin, 1, 3); },
         "「電気」に契約がありません。"},
        {"a summer discount of 1.5",
         [](frmEnergyRyoukin& d) {
             QLineEdit* box = d.txtDenkiChikunetuWaribikiritu[0];
             box->setFocus();
             box->setText(QStringLiteral("1.5"));  // pasted: the keys would not take it
             d.txtDenkiKikanKaki[0]->setFocus();
         },
         "「電気」の蓄熱割引の夏季割引率 1.500 は 0 から 1 までの割合ではありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages said([](const std::string&) {});
        frmCalcRunningCost w;
        ShowWindow(&w);
        WhenModalShown([&](QWidget* shown) {
            auto* d = qobject_cast<frmEnergyRyoukin*>(shown);
            ASSERT_NE(d, nullptr);
            ShowWindow(d);
            c.edit(*d);
            ClickButton(d, "OK");
            EXPECT_TRUE(d->isVisible());
            ASSERT_FALSE(said.ShownPrompts().empty());
            const std::string refusal = said.ShownPrompts().back().prompt;
            EXPECT_EQ(refusal.substr(0, refusal.find("\r\n")), c.said);
            EXPECT_NE(refusal.find("「OK」を押すか、「キャンセル」"), std::string::npos) << refusal;
            EXPECT_EQ(ReadFile(EnergyRyoPath()), copy_);
            if (c.cure) {
                c.cure(*d);
                ClickButton(d, "OK");
            } else {
                ClickButton(d, "ｷｬﾝｾﾙ");
            }
            EXPECT_FALSE(d->isVisible());
        });
        w.cmdEnergyRyoukin->click();
        EXPECT_TRUE(w.cmdKeisanDo_Click());
        CloseWindow(&w);
        if (!c.cure) {
            EXPECT_EQ(Charged(), charged_);
        }
        WriteFile(EnergyRyoPath(), copy_);
    }

    // The first water base charge deleted: the chosen 口径20mm moves up one
    // row, the window's choice with it, and the run charges it as before.
    ScriptedMessages said([](const std::string&) {});
    frmCalcRunningCost w;
    ShowWindow(&w);
    WhenModalShown([&](QWidget* shown) {
        auto* d = qobject_cast<frmEnergyRyoukin*>(shown);
        ASSERT_NE(d, nullptr);
        ShowWindow(d);
        page(*d, "水");
        clear(d->ssMizuKihonRyoukin, 1);
        ClickButton(d, "OK");
        EXPECT_FALSE(d->isVisible());
    });
    w.cmdEnergyRyoukin->click();
    EXPECT_EQ(Trim(w.ssEnergy->GetText(1, 6)), "口径20mm");
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    CloseWindow(&w);
    EXPECT_EQ(Read<CostJyoukenRecord>("COSTJYO.WK$", 1).MizuKihonIndex.Int(), 1);
    EXPECT_EQ(Charged(), charged_);
}

}  // namespace

// The copy cut amid its gas rows, the water's rows lost with it: the run
// refused at 計算実行 names what the copy lost of the choices, never a choice
// not made (上水 is chosen), and leaves the running cost undone, as any run
// refused over the copy does; the master's tariffs taken, it charges as before.
TEST_F(TariffCopyTest, ARunRefusedOverACopyThatLostAChoiceNamesTheCopyAndUndoesItsStage)
{
    WriteFile(EnergyRyoPath(), copy_.substr(0, std::size_t(R::GasKeiyakuFirst + 3) * 100 + 50));
    BukkenHeaderRecord h;
    ReadHeaderFile(WorkPath("HEADER.WK$"), h);
    ASSERT_EQ(h.StageFlag6.Text(), "1");
    ScriptedMessages said([](const std::string&) {});
    frmCalcRunningCost w;
    ShowWindow(&w);
    const std::size_t atOpen = said.ShownPrompts().size();
    EXPECT_FALSE(w.cmdKeisanDo_Click());
    ASSERT_EQ(said.ShownPrompts().size(), atOpen + 1);
    const std::string refused = said.ShownPrompts().back().prompt;
    EXPECT_EQ(refused.rfind("料金単価に、選ばれている 「上水」 の料金がありません。", 0), 0u) << refused;
    EXPECT_NE(refused.find("「マスターの料金にする」"), std::string::npos) << refused;
    ReadHeaderFile(WorkPath("HEADER.WK$"), h);
    EXPECT_EQ(h.StageFlag6.Text(), "0");
    ASSERT_TRUE(w.cmdTariffMaster->isVisible());
    AnswerTakeMaster();
    w.cmdTariffMaster->click();
    EXPECT_TRUE(w.cmdKeisanDo_Click());
    CloseWindow(&w);
    EXPECT_EQ(Charged(), charged_);
}
