// The tariff dialog driven offscreen on tariff sets copied from the sample
// tariffs, with scripted messages.
#include "cost/running/frmEnergyRyoukin.h"

#include "base/ByteLength.h"
#include "base/cp932.h"
#include "core/modFileBukken.h"
#include "cost/running/TariffCopy.h"
#include "platform/MessageService.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/SampleTariffs.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

namespace R = EnergyRyoRecords;

namespace {

std::string S(const QString& text) { return text.toStdString(); }

class TariffDialogTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        Build().Header("1111111");
        UseSampleMaster();
        vrktest::CopySampleTariffs();
    }
    std::unique_ptr<frmEnergyRyoukin> Opened()
    {
        auto d = std::make_unique<frmEnergyRyoukin>();
        EXPECT_TRUE(d->Open());
        ShowWindow(d.get());
        return d;
    }
    // Types into a box as the user does: the focus in (its text selected),
    // the keys, the focus out to another box.
    static void TypeInBox(QLineEdit* box, const QString& text, QLineEdit* next)
    {
        box->setFocus();
        box->selectAll();
        if (text.isEmpty()) PressKey(box, Qt::Key_Backspace);
        TypeInto(box, text);
        next->setFocus();
    }
    // Empties a text cell: F2, all of it selected, Backspace, Enter.
    static void ClearCell(vaSpread* g, int col, int row)
    {
        ClickCell(g, col, row);
        PressKey(g, Qt::Key_F2);
        PressKey(g, Qt::Key_A, Qt::ControlModifier);
        PressKey(g, Qt::Key_Backspace);
        PressKey(g, Qt::Key_Return);
    }
    static std::array<std::string, 4> Months(const frmEnergyRyoukin& d)
    {
        return {S(d.txtDenkiKikanKaki[0]->text()), S(d.txtDenkiKikanKaki[1]->text()),
                S(d.txtDenkiKikanTaki[0]->text()), S(d.txtDenkiKikanTaki[1]->text())};
    }
    // Record n of the tariff set as text.
    std::string Text(int n) { return cp932::FromSjis(RTrim(RecordOf(EnergyRyoPath(), n, 100))); }
    std::string Start(int n, const std::string& prefix) { return Text(n).substr(0, prefix.size()); }
    std::string Flag6()
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(WorkPath("HEADER.WK$"), h);
        return h.StageFlag6.Text();
    }
    ScriptedPrompts prompts;
};

TEST_F(TariffDialogTest, OpensOnTheElectricityPageWithTheSampleTariffs)
{
    auto d = Opened();
    EXPECT_EQ(d->windowTitle(), "エネルギー料金単価");
    EXPECT_EQ(S(d->lblDenkiGaisya->text()), "サンプル電力");
    EXPECT_EQ(Months(*d), (std::array<std::string, 4>{"7", "9", "10", "6"}));
    EXPECT_EQ(S(d->txtDenkiChikunetuWaribikiritu[0]->text()), "0.250");
    EXPECT_EQ(d->ssDenkiRyoukin->GetText(2, 2), "2,000");
    EXPECT_EQ(d->ssDenkiRyoukin->GetText(4, 3), "16.80");
    EXPECT_TRUE(d->framEnergy[0]->isEnabled());
    EXPECT_FALSE(d->framEnergy[1]->isEnabled());
    // The first activation puts the focus on the contract grid, which is then editable.
    EXPECT_TRUE(d->ssDenkiRyoukin->hasFocus());
    EXPECT_EQ(d->ssDenkiRyoukin->OperationMode(), spread::OperationModeNormal);
    EXPECT_EQ(d->ssDenkiRyoukin->SelectBlockOptions(), 0);
    EXPECT_EQ(S(d->lblGasChiku->text()), "45 MJ/h");
    EXPECT_EQ(d->cmbGasKeiyakuSyurui->count(), 3);
    EXPECT_EQ(S(d->txtTekiyouJyouken->toPlainText()), "他の契約に該当しない場合");
    EXPECT_EQ(d->ssGasRyoukin->GetText(2, 6), "99,999,999");
    EXPECT_EQ(d->ssGasRyoukin->GetText(2, 0), "使用量\r\n[m3/月]\r\n以下");
    // A tab change enables the page, focuses its first input and sets the one left read-only.
    d->tabEnergy->setCurrentIndex(2);
    EXPECT_TRUE(d->framEnergy[2]->isEnabled());
    EXPECT_FALSE(d->framEnergy[0]->isEnabled());
    EXPECT_TRUE(d->ssAburaRyoukin->hasFocus());
    EXPECT_EQ(d->ssDenkiRyoukin->OperationMode(), spread::OperationModeRead);
    EXPECT_EQ(d->ssAburaRyoukin->GetText(1, 2), "Ａ重油");
}

TEST_F(TariffDialogTest, MonthBoxesFollowTheComplementAndWholeYearRules)
{
    auto d = Opened();
    QLineEdit* const* kaki = d->txtDenkiKikanKaki.data();
    QLineEdit* rate = d->txtDenkiChikunetuWaribikiritu[0];
    struct Case {
        int box;  // of row 1
        const char* typed;
        std::array<std::string, 4> months;
        const char* caption;
    };
    // One session, each case from where the one before left the boxes.
    const Case cases[] = {
        {1, "8", {"7", "8", "9", "6"}, "夏季:"},
        {1, "9", {"7", "9", "10", "6"}, "夏季:"},  // 7 and 9: 10 to 6, two periods
        {0, "4", {"4", "9", "10", "3"}, "夏季:"},
        {1, "3", {"4", "3", "4", "3"}, "通年:"},  // 4 and 3: the whole year, as typed
        {0, "7", {"7", "3", "4", "6"}, "夏季:"},
        {1, "12", {"7", "12", "1", "6"}, "夏季:"},  // a summer ending in 12: the other season from 1
        {1, "9", {"7", "9", "10", "6"}, "夏季:"},
        {0, "1", {"1", "9", "10", "12"}, "夏季:"},  // a summer from 1: the other season to 12
    };
    for (const Case& c : cases) {
        TypeInBox(kaki[c.box], QString::fromUtf8(c.typed), rate);
        EXPECT_EQ(Months(*d), c.months) << c.typed;
        EXPECT_EQ(S(d->lblDenkiKikanKaki[0]->text()), c.caption) << c.typed;
        EXPECT_EQ(d->txtDenkiKikanTaki[0]->isEnabled(), std::string(c.caption) != "通年:") << c.typed;
    }
    // The row-2 box left complements row 1.
    TypeInBox(d->txtDenkiKikanTaki[0], "11", rate);
    EXPECT_EQ(Months(*d), (std::array<std::string, 4>{"1", "10", "11", "12"}));

    // Key filters: digits go in (a month past 12 or an hour past 24 is refused
    // whole as the box is left), rates "#.###" up to 1.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* shown;
    } keys[] = {{d->txtDenkiKikanKaki[1], "13", "13"}, {d->txtDenkiKikanKaki[1], "20", "20"},
                {d->txtDenkiKikanKaki[1], "0", "0"},   {d->txtDenkiChikunetuWaribikiJikan[0], "25", "25"},
                // A key typed on after a refused one is refused with it, never joined.
                {rate, "0.2.3", "0.2"},                {rate, "-a5", "0.2"}};
    for (const auto& k : keys) {
        k.box->setFocus();
        k.box->selectAll();
        TypeInto(k.box, QString::fromUtf8(k.typed));
        EXPECT_EQ(S(k.box->text()), k.shown) << k.typed;
    }
    // The hour 25 left: refused whole, the box as it was.
    QLineEdit* hour = d->txtDenkiChikunetuWaribikiJikan[0];
    hour->setFocus();
    const std::string heldHour = S(hour->text());
    hour->selectAll();
    TypeInto(hour, "25");
    PressKey(hour, Qt::Key_Tab);
    EXPECT_EQ(S(hour->text()), heldHour);
    // A rate ".2" shows "0.200" once left (entered afresh: leaving the box ends the refusal).
    d->txtDenkiChikunetuWaribikiJikan[0]->setFocus();
    TypeInBox(rate, ".2", d->txtDenkiChikunetuWaribikiJikan[0]);
    EXPECT_EQ(S(rate->text()), "0.200");
}

TEST_F(TariffDialogTest, WholeYearElectricityOpensLockedAndSavesNoSecondPeriod)
{
    CopyDenkiRyoukin(2);
    auto d = Opened();
    EXPECT_EQ(S(d->lblDenkiKikanKaki[0]->text()), "通年:");
    EXPECT_EQ(Months(*d), (std::array<std::string, 4>{"1", "12", "1", "12"}));
    for (QWidget* w : {static_cast<QWidget*>(d->txtDenkiKikanTaki[0]), static_cast<QWidget*>(d->txtDenkiKikanTaki[1]),
                       static_cast<QWidget*>(d->lblDenkiKikanTaki[0]),
                       static_cast<QWidget*>(d->lblDenkiChikunetuWaribikirituTaki),
                       static_cast<QWidget*>(d->txtDenkiChikunetuWaribikiritu[1]),
                       static_cast<QWidget*>(d->pnlDenkiRyoukinTaki)})
        EXPECT_FALSE(w->isEnabled()) << S(w->objectName());
    EXPECT_EQ(S(d->lblDenkiChikunetuWaribikirituKaki->text()), "通年割引率:");
    EXPECT_EQ(S(d->pnlDenkiRyoukinKaki->text()), "通年");
    for (int row = 1; row <= 10; ++row) {
        EXPECT_EQ(d->ssDenkiRyoukin->GetText(5, row), "");
        EXPECT_TRUE(d->ssDenkiRyoukin->LockedAt(5, row));
    }
    EXPECT_EQ(d->ssDenkiRyoukin->GetText(4, 1), "17.90");
    ClickButton(d.get(), "OK");
    EXPECT_FALSE(d->isVisible());
    const auto r = Read<DenkiGaisyaRecord>("ENERGYRY.WK$", R::DenkiGaisya);
    EXPECT_TRUE(r.Kikan21.IsBlank());
    EXPECT_TRUE(r.Kikan22.IsBlank());
}

TEST_F(TariffDialogTest, GridCellsKeepTheirRulesAsTheUserTypes)
{
    auto d = Opened();
    vaSpread* g = d->ssDenkiRyoukin;
    // Number cells: digits up to the column's largest value, "." only where
    // decimals show, as many decimals as show; a number past them is refused
    // whole, never entered as the digits before the refused key.
    const std::string base = g->GetText(3, 1), price = g->GetText(4, 1), band = g->GetText(2, 1);
    TypeIntoCell(g, 3, 1, "1234567");
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->GetText(3, 1), base);
    TypeIntoCell(g, 3, 1, "123456");
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->GetText(3, 1), "123,456");
    TypeIntoCell(g, 4, 1, "12.345.6");
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->GetText(4, 1), price);  // never 12.34 nor 12.35
    TypeIntoCell(g, 4, 1, "12.3");
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->GetText(4, 1), "12.30");
    TypeIntoCell(g, 2, 1, "5.5x");
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->GetText(2, 1), band);  // the "5" after the refused "." is refused with it: never 5
    // Name cells take their field's bytes: 10 here, 22 for oil and water.
    TypeIntoCell(g, 1, 4, "業務用電力ABC");
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->GetText(1, 4), "業務用電力");
    EXPECT_EQ(g->GetText(2, 4), "0");
    EXPECT_EQ(g->GetText(5, 4), "0.00");
    // Clearing a name clears its row; the demand column of that row sends the cursor back to the name.
    ClearCell(g, 1, 2);
    for (int col = 1; col <= 5; ++col) EXPECT_EQ(g->GetText(col, 2), "") << col;
    ClickCell(g, 2, 2);
    EXPECT_EQ(g->ActiveCol(), 1);
    EXPECT_EQ(g->ActiveRow(), 2);

    // A gas bracket renamed keeps "1,000" and "12.50".
    d->tabEnergy->setCurrentIndex(1);
    vaSpread* gas = d->ssGasRyoukin;
    TypeIntoCell(gas, 2, 2, "1000");
    PressKey(gas, Qt::Key_Return);
    TypeIntoCell(gas, 5, 2, "12.5");
    PressKey(gas, Qt::Key_Return);
    TypeIntoCell(gas, 1, 2, "B2");
    PressKey(gas, Qt::Key_Return);
    EXPECT_EQ(gas->GetText(2, 2), "1,000");
    EXPECT_EQ(gas->GetText(5, 2), "12.50");

    // A water volume row given the bound 0 is cleared at once.
    d->tabEnergy->setCurrentIndex(3);
    vaSpread* w = d->ssMizuJyuuryouRyoukin;
    TypeIntoCell(w, 1, 2, "0");
    PressKey(w, Qt::Key_Return);
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(w->GetText(col, 2), "") << col;
    TypeIntoCell(d->ssMizuKihonRyoukin, 1, 8, "口径150mm大口径メーター用");  // 26 bytes
    PressKey(d->ssMizuKihonRyoukin, Qt::Key_Return);
    EXPECT_EQ(d->ssMizuKihonRyoukin->GetText(1, 8), "口径150mm大口径メータ");
}

TEST_F(TariffDialogTest, OkStoresTheRowsInTheTariffOrder)
{
    auto d = Opened();
    vaSpread* g = d->ssDenkiRyoukin;
    // A cleared contract goes, the others close up.
    ClearCell(g, 1, 1);
    d->tabEnergy->setCurrentIndex(2);
    ClearCell(d->ssAburaRyoukin, 1, 1);  // a gap closed up
    d->tabEnergy->setCurrentIndex(3);
    vaSpread* w = d->ssMizuJyuuryouRyoukin;
    TypeIntoCell(w, 1, 2, "0");  // cleared, stored after the bounded rows
    PressKey(w, Qt::Key_Return);
    TypeIntoCell(w, 1, 1, "50");  // still below the bound of the next row in use
    PressKey(w, Qt::Key_Return);
    ClickButton(d.get(), "OK");

    EXPECT_EQ(Start(2, "高圧大口"), "高圧大口");
    EXPECT_EQ(Start(3, "特別高圧"), "特別高圧");
    EXPECT_EQ(Text(4), "");
    EXPECT_EQ(Start(223, "Ａ重油"), "Ａ重油");
    EXPECT_EQ(Start(224, "Ｃ重油"), "Ｃ重油");
    EXPECT_EQ(Text(225), "");
    EXPECT_EQ(Text(241), "50       250   150");
    EXPECT_EQ(Start(242, "999999"), "999999");
    EXPECT_EQ(Text(243), "");
    EXPECT_EQ(Flag6(), "0");
}

TEST_F(TariffDialogTest, GasKindsPeriodsUnitsAndRemovedTabs)
{
    const std::string before = ReadFile(EnergyRyoPath());
    auto d = Opened();
    d->EnergyTabVisible(3, false);
    d->EnergyTabVisible(1, false);  // electricity always stays
    ASSERT_EQ(d->tabEnergy->count(), 3);
    EXPECT_EQ(S(d->tabEnergy->tabText(2)), "水");
    d->tabEnergy->setCurrentIndex(2);
    EXPECT_TRUE(d->framEnergy[3]->isEnabled());
    EXPECT_FALSE(d->framEnergy[2]->isEnabled());

    d->tabEnergy->setCurrentIndex(1);
    EXPECT_TRUE(d->cmbGasKeiyakuSyurui->hasFocus());
    d->cmbGasKeiyakuSyurui->setCurrentIndex(2);  // 大口契約
    EXPECT_EQ(S(d->txtTekiyouJyouken->toPlainText()), "年間使用量が10万m3以上の場合");
    EXPECT_EQ(d->cmbGasShiyouryouTani->currentIndex(), 1);
    d->optGasRyoukinKikan[1]->click();
    vaSpread* gas = d->ssGasRyoukin;
    EXPECT_EQ(gas->GetText(5, 1), "95.60");
    TypeIntoCell(gas, 5, 1, "99");
    PressKey(gas, Qt::Key_Return);
    d->cmbGasShiyouryouTani->setCurrentIndex(2);  // m3/期間 for the winter of 大口契約
    EXPECT_EQ(gas->GetText(2, 0), "使用量\r\n[m3/期間]\r\n以下");
    // Emptying the winter's first month gives up the second period: whole-year shows the other brackets.
    TypeInBox(d->txtGasKikanTaki[0], "", d->txtGasKikanKaki[0]);
    EXPECT_EQ(S(d->lblGasKikanKaki[0]->text()), "通年:");
    EXPECT_EQ(S(d->optGasRyoukinKikan[0]->text()), "通年");
    EXPECT_TRUE(d->optGasRyoukinKikan[0]->isChecked());
    EXPECT_FALSE(d->optGasRyoukinKikan[1]->isEnabled());
    EXPECT_EQ(gas->GetText(5, 1), "85.40");
    // A bracket of 一般契約 that loses its bound would be charged as another:
    // OK refuses it, naming it, and writes nothing; the bound typed back, OK goes on.
    d->cmbGasKeiyakuSyurui->setCurrentIndex(0);
    const std::string bound = gas->GetText(2, 1);
    TypeIntoCell(gas, 2, 1, "0");
    PressKey(gas, Qt::Key_Return);

    // Oil, its tab removed, is not saved even after an edit of its page.
    d->ssAburaRyoukin->SetText(1, 1, "");
    prompts.AnswerMsgBox("「ガス」の契約種類「一般契約」の通年の料金の区分「A」(1 行目) の使用量が 0 です。", vb::vbOK);
    ClickButton(d.get(), "OK");
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(ReadFile(EnergyRyoPath()) == before) << "a refused OK wrote";
    TypeIntoCell(gas, 2, 1, QString::fromStdString(bound));
    PressKey(gas, Qt::Key_Return);
    ClickButton(d.get(), "OK");
    const std::string after = ReadFile(EnergyRyoPath());
    EXPECT_EQ(Start(223, "灯油"), "灯油");
    // The winter edit of a kind no longer shown is stored; so is its unit.
    EXPECT_EQ(Read<GasRyoukinRecord>("ENERGYRY.WK$", R::GasRyoukin(3, 2, 0)).JyuuryouRyoukin.Value(), 99);
    // The contract kinds differ from before only in the unit bytes 22-23.
    for (int n = R::GasKeiyakuFirst; n < R::GasKeiyakuFirst + R::GasKeiyakuCount; ++n)
        for (int b = 0; b < 100; ++b)
            if (b != 22 && b != 23) {
                ASSERT_EQ(after[size_t((n - 1) * 100 + b)], before[size_t((n - 1) * 100 + b)]) << n << " " << b;
            }
    EXPECT_EQ(RecordOf(EnergyRyoPath(), R::GasKeiyakuFirst + 2, 100).substr(22, 2), "23");
    EXPECT_EQ(Start(R::GasRyoukin(1, 1, 0), "A"), "A");
    EXPECT_TRUE(Read<GasGaisyaRecord>("ENERGYRY.WK$", R::GasGaisya).Kikan21.IsBlank());
}

TEST_F(TariffDialogTest, CancelCloseAndUnchangedOkLeaveTheTariffSetAlone)
{
    const std::string before = ReadFile(EnergyRyoPath());
    const auto time = std::filesystem::last_write_time(EnergyRyoPath());
    const std::function<void(frmEnergyRyoukin&)> ends[] = {
        [](frmEnergyRyoukin& d) { ClickButton(&d, "ｷｬﾝｾﾙ"); },
        [](frmEnergyRyoukin& d) { EXPECT_TRUE(CloseWindow(&d)); },
    };
    for (const auto& end : ends) {
        auto d = Opened();
        TypeIntoCell(d->ssDenkiRyoukin, 3, 1, "9");
        PressKey(d->ssDenkiRyoukin, Qt::Key_Return);
        TypeInBox(d->txtDenkiKikanKaki[0], "4", d->txtDenkiKikanKaki[1]);
        end(*d);
        EXPECT_FALSE(d->isVisible());
    }
    auto d = Opened();
    d->tabEnergy->setCurrentIndex(1);
    d->cmbGasKeiyakuSyurui->setCurrentIndex(1);
    d->optGasRyoukinKikan[1]->click();
    TypeInBox(d->txtDenkiChikunetuWaribikiritu[0], "0.25", d->txtDenkiKikanKaki[0]);  // the value it had
    ClickButton(d.get(), "OK");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(ReadFile(EnergyRyoPath()), before);
    EXPECT_EQ(std::filesystem::last_write_time(EnergyRyoPath()), time);
    EXPECT_EQ(Flag6(), "1");
}

TEST_F(TariffDialogTest, ElectricityWithoutASupplierIsDisabledOnceLeft)
{
    CopyDenkiRyoukin(9);  // no such supplier
    auto d = Opened();
    EXPECT_EQ(S(d->lblDenkiGaisya->text()), "(未設定)");
    EXPECT_TRUE(d->framEnergy[0]->isEnabled());
    d->tabEnergy->setCurrentIndex(1);
    d->tabEnergy->setCurrentIndex(0);
    EXPECT_FALSE(d->framEnergy[0]->isEnabled());
}

TEST_F(TariffDialogTest, ATariffSetThatCannotBeReadOrWrittenIsTold)
{
    const std::string path = EnergyRyoPath();
    {
        auto d = Opened();
        TypeIntoCell(d->ssDenkiRyoukin, 3, 1, "9");
        PressKey(d->ssDenkiRyoukin, Qt::Key_Return);
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        prompts.AnswerMsgBox(path + " にアクセスできません。", vb::vbOK);
        ClickButton(d.get(), "OK");
        EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbCritical);
        EXPECT_TRUE(d->isVisible());  // with its edits
        EXPECT_EQ(d->ssDenkiRyoukin->GetText(3, 1), "9");
    }
    frmEnergyRyoukin d;
    prompts.AnswerMsgBox(path + " にアクセスできません。", vb::vbOK);
    EXPECT_FALSE(d.Open());
}

}  // namespace

// A period's other half follows each key, as it will be written: 夏季 6
// typed over 7 shows 他季 10 to 5 before the box is left, and OK at once
// writes that. A start typed first (10 over 7) never resets the end the
// user is about to type, nor the other season's prices, which come back
// as they were once the end makes two periods again.
TEST_F(TariffDialogTest, TheOtherPeriodIsShownAsItWillBeWrittenAndAStartTypedFirstResetsNothing)
{
    {
        auto d = Opened();
        QLineEdit* start = d->txtDenkiKikanKaki[0];
        ClickAsUser(start);
        start->selectAll();
        TypeInto(start, "6");
        EXPECT_EQ(Months(*d), (std::array<std::string, 4>{"6", "9", "10", "5"})) << "not shown before the box is left";
        ClickAsUser(d->cmdOk);
        EXPECT_FALSE(d->isVisible());
        const auto r = Read<DenkiGaisyaRecord>("ENERGYRY.WK$", R::DenkiGaisya);
        EXPECT_EQ(Trim(r.Kikan11.Text()) + " " + Trim(r.Kikan12.Text()) + " " + Trim(r.Kikan21.Text()) + " " +
                      Trim(r.Kikan22.Text()),
                  "6 9 10 5");
    }
    vrktest::CopySampleTariffs();
    auto d = Opened();
    vaSpread* g = d->ssDenkiRyoukin;
    std::vector<std::string> others;
    for (int row = 1; row <= 10; ++row) others.push_back(g->GetText(5, row));
    ASSERT_EQ(others[0], "17.40");
    QLineEdit* start = d->txtDenkiKikanKaki[0];
    QLineEdit* end = d->txtDenkiKikanKaki[1];
    ClickAsUser(start);
    start->selectAll();
    TypeInto(start, "1");
    EXPECT_EQ(Months(*d), (std::array<std::string, 4>{"1", "9", "10", "12"}));
    TypeInto(start, "0");
    // 10 to 9 is the whole year: shown so, the row typed left as it is.
    EXPECT_EQ(Months(*d), (std::array<std::string, 4>{"10", "9", "10", "9"}));
    EXPECT_EQ(S(d->lblDenkiKikanKaki[0]->text()), "通年:");
    EXPECT_FALSE(d->txtDenkiKikanTaki[0]->isEnabled());
    EXPECT_EQ(g->GetText(5, 1), "");
    EXPECT_TRUE(g->LockedAt(5, 1));
    ClickAsUser(end);
    EXPECT_EQ(S(end->text()), "9") << "the box about to be typed was reset";
    EXPECT_EQ(S(start->text()), "10");
    end->selectAll();
    TypeInto(end, "12");
    EXPECT_EQ(Months(*d), (std::array<std::string, 4>{"10", "12", "1", "9"}));
    EXPECT_EQ(S(d->lblDenkiKikanKaki[0]->text()), "夏季:");
    for (int row = 1; row <= 10; ++row) EXPECT_EQ(g->GetText(5, row), others[std::size_t(row - 1)]) << row;
    ClickAsUser(d->cmdOk);
    EXPECT_FALSE(d->isVisible());
    const auto r = Read<DenkiGaisyaRecord>("ENERGYRY.WK$", R::DenkiGaisya);
    EXPECT_EQ(Trim(r.Kikan11.Text()) + " " + Trim(r.Kikan12.Text()) + " " + Trim(r.Kikan21.Text()) + " " +
                  Trim(r.Kikan22.Text()),
              "10 12 1 9");
    EXPECT_EQ(Trim(Read<DenkiKeiyakuRecord>("ENERGYRY.WK$", R::DenkiKeiyakuFirst).DenkiRyoukin2.Text()), "17.40");
}

// 「マスターの料金にする」 stands in a band of its own above the pages, never
// where OK stood in the dialog without it nor over OK and キャンセル; it asks
// first, naming each figure that goes with the master's beside it, and いいえ
// keeps every figure where it is.
TEST_F(TariffDialogTest, TheMastersPricesAreAskedForApartFromOkAndNoKeepsEveryFigure)
{
    const auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    QRect okBefore, cancelBefore;
    {
        auto plain = Opened();
        okBefore = global(plain->cmdOk);
        cancelBefore = global(plain->cmdCancel);
        plain->reject();
    }
    auto d = Opened();
    d->ShowMasterDifference("料金単価 (電気) がマスターと異なります。", [](const std::string& bytes) {
        return TariffMasterChanges(bytes, 1, 1, 1, {true, false, false, false});
    });
    ProcessEvents();
    const QRect master = global(d->cmdTariffMaster);
    ASSERT_TRUE(d->cmdTariffMaster->isVisible());
    for (const QRect& button : {okBefore, cancelBefore, global(d->cmdOk), global(d->cmdCancel)})
        EXPECT_FALSE(master.intersects(button)) << "over OK or キャンセル, or where they stood";
    EXPECT_LT(master.bottom(), global(d->tabEnergy).top()) << "not in a band of its own above the pages";
    EXPECT_LE(d->frameGeometry().height(), 720);

    QLineEdit* rate = d->txtDenkiChikunetuWaribikiritu[0];
    const std::string masterRate = S(rate->text());
    ClickAsUser(rate);
    rate->selectAll();
    TypeInto(rate, "0.22");
    vaSpread* g = d->ssDenkiRyoukin;
    const std::string name = Trim(g->GetText(1, 1)), summer = g->GetText(4, 1);
    ClickCellAsUser(g, 4, 1);
    TypeInto(g, "17.5");
    PressKey(g, Qt::Key_Return);
    prompts.AnswerMsgBox("マスターの料金にしますか", vb::vbNo);
    ClickAsUser(d->cmdTariffMaster);
    ASSERT_FALSE(prompts.ShownPrompts().empty());
    const std::string asked = prompts.ShownPrompts().back().prompt;
    EXPECT_NE(asked.find("夏季割引率 0.220 → " + masterRate), std::string::npos) << asked;
    EXPECT_NE(asked.find("電気 契約 " + name + ": 夏季 17.50 → " + summer), std::string::npos) << asked;
    EXPECT_TRUE(d->isVisible()) << "いいえ closed the dialog";
    EXPECT_EQ(S(rate->text()), "0.220");
    EXPECT_EQ(g->GetText(4, 1), "17.50");
    prompts.AnswerMsgBox("マスターの料金にしますか", vb::vbYes);
    ClickAsUser(d->cmdTariffMaster);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), frmEnergyRyoukin::kTakeMaster);
}
