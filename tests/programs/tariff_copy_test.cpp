// The project's tariff copy damaged as a user meets it on the office with
// every result: the running-cost window says what the copy lacks when it
// opens, its run names a band blanked or moved out of its columns by the
// tariff dialog's page, and "マスターの料金にする" takes every energy in use
// back, the choices that were lost with it too: the run then charges the
// intact figures to the yen.
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "cost/running/RunningCostRun.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/frmCalcRunningCost.h"
#include "platform/ScriptedMessages.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <string>

namespace {

namespace R = EnergyRyoRecords;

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

}  // namespace
