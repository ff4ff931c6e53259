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
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <QPushButton>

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
// chosen tariff the copy lacks, with the file; its step takes them all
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
    EXPECT_NE(open.find(EnergyRyoPath()), std::string::npos) << open;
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

}  // namespace
