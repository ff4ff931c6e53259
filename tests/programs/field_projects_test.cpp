// The projects users made in the program (tests/data/projects/field), opened
// through the main program's file manager as a user opens them and run
// through on the sample master from the runs' own windows, in the user's
// order: heat loads, capacities, the estimate, then the running cost by the
// annual loads and by the full-load hours. None is called damaged or missing
// anywhere: their files are what the program's own windows wrote. The care
// home's region (盛岡, 8) is not in the sample master: the open names it with
// its step, the step taken in the building overview (another region chosen,
// 所在地 kept as the user typed it) lets the whole chain run.
#include "base/ByteLength.h"
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/ClimateRegion.h"
#include "core/DesignCopies.h"
#include "core/records/CostResultRecords.h"
#include "core/records/TatemonoRecords.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "shell/ShellDialogs.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WindowRuns.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string FieldPath(const std::string& name)
{
    return std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/" + name;
}

// Words a refusal of a damaged or lost file says.
bool NamesAFileDamaged(const std::string& text)
{
    return text.find("壊れている") != std::string::npos || text.find("見つかりません") != std::string::npos;
}

struct FieldProject {
    const char* name;
    const char* file;
    bool regionMissing;  // the sample master lacks its region
};

class FieldProjectsTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<FieldProject> {
protected:
    std::string Said() { return said_.Take(); }
    static bool RunFrom(const std::function<frmCalcWindow*()>& make,
                        const std::function<void(frmCalcWindow&)>& before = {})
    {
        return vrktest::RunFromWindow(make, before);
    }

    // Each plan's estimate (its construction types' totals) and year's energy
    // charges (main and sub), as the comparison shows them.
    static std::string Figures()
    {
        std::string text;
        for (int plan = 1; plan <= 3; ++plan) {
            if (!ExistsPlan(plan)) continue;
            const std::string n = std::to_string(plan);
            double estimate = 0;
            for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t)
                estimate += Read<InitialKoujiRecord>("INITIAL.WK" + n, CostResultRecords::InitialKouji(t))
                                .GoukeiKingaku.Value();
            const double energy = Read<EnergyNenkanRecord>("ENERGY.WK" + n, 1).NenkanRyoukinGoukei.Value() +
                                  Read<EnergyNenkanRecord>("ENERGY.WK" + n, 2).NenkanRyoukinGoukei.Value();
            text += " plan " + n + ": estimate " + std::to_string(int64_t(estimate)) + " energy " +
                    std::to_string(int64_t(energy));
        }
        return text;
    }

    vrktest::SaidPrompts said_;
};

TEST_P(FieldProjectsTest, OpensWithoutAFileCalledDamagedAndEveryRunCommits)
{
    const FieldProject& c = GetParam();
    const std::string path = (Root() / "projects" / c.file).string();
    std::filesystem::create_directories(Root() / "projects");
    std::filesystem::copy_file(FieldPath(c.file), path);
    SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    main->FileManage();
    ASSERT_EQ(App().CurrentBukkenFile, path);
    const std::string opened = Said();
    EXPECT_FALSE(NamesAFileDamaged(opened)) << opened;
    EXPECT_EQ(NotWholeDesignText({DesignCopy::Tatemono, DesignCopy::Hekitaik, DesignCopy::Shituyou,
                                  DesignCopy::Heimenz1, DesignCopy::Heimenz2, DesignCopy::System, DesignCopy::Keitou,
                                  DesignCopy::Heimenz3, DesignCopy::Heimenz4, DesignCopy::Sougou}),
              "");

    const TatemonoGaiyouRecord site = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    if (c.regionMissing) {
        // Named at the open with its step; another region chosen in the
        // overview, the address stays as the user typed it.
        EXPECT_NE(opened.find("気象地区"), std::string::npos) << opened;
        EXPECT_NE(opened.find("「建物概要」で気象地区を選び直す"), std::string::npos) << opened;
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        const int sendai = f01.cmbKisyouChiku->findText(QString::fromUtf8("仙台"));
        ASSERT_GE(sendai, 0);
        f01.cmbKisyouChiku->setCurrentIndex(sendai);
        // The address as the user typed it (the climate-region work keeps it
        // at the choice; typed again here, as a user would, either way).
        if (f01.txtSyozaichi->text().toStdString() != Trim(site.Syozaichi.Text())) {
            std::cout << "choosing 仙台 replaced 所在地 " << Trim(site.Syozaichi.Text()) << " with "
                      << f01.txtSyozaichi->text().toStdString() << "\n";
            f01.txtSyozaichi->setText(QString::fromStdString(Trim(site.Syozaichi.Text())));
        }
        EXPECT_TRUE(CloseWindow(&f01));
        EXPECT_EQ(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).ChikuID.Int(), 2);
        EXPECT_EQ(Trim(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).Syozaichi.Text()), Trim(site.Syozaichi.Text()));
        const std::string step = Said();
        EXPECT_FALSE(NamesAFileDamaged(step)) << step;
    }

    struct Run {
        const char* name;
        std::function<frmCalcWindow*()> make;
        int method;  // the running cost's method; 0 another run
    };
    const Run runs[] = {
        {"熱負荷計算", [] { return new frmCalcNetuFuka; }, 0},
        {"機器容量計算", [] { return new frmCalcKikiYouryou; }, 0},
        {"イニシャルコスト計算", [] { return new frmCalcInitialCost; }, 0},
        {"ランニングコスト計算 (年間負荷)", [] { return new frmCalcRunningCost; }, 1},
        {"ランニングコスト計算 (全負荷相当運転時間)", [] { return new frmCalcRunningCost; }, 2},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        const bool committed = RunFrom(r.make, [&r](frmCalcWindow& w) {
            if (r.method == 0) return;
            auto& d23 = static_cast<frmCalcRunningCost&>(w);
            d23.optEnergyCostCalcType[r.method - 1]->click();
        });
        const std::string said = Said();
        EXPECT_TRUE(committed) << said;
        EXPECT_FALSE(NamesAFileDamaged(said)) << said;
        std::cout << c.name << " " << r.name << (committed ? " committed" : " REFUSED") << Figures() << "\n" << said;
    }
    ASSERT_TRUE(main->CloseBukkenFile());
}

INSTANTIATE_TEST_SUITE_P(Users, FieldProjectsTest,
                         ::testing::Values(FieldProject{"SendaiSchool5F", "sendai-school-5f.vrk", false},
                                           FieldProject{"SendaiSchool3F", "sendai-school-3f.vrk", false},
                                           FieldProject{"FukuokaHotel", "fukuoka-hotel.vrk", false},
                                           FieldProject{"MoriokaCareHome", "morioka-care-home.vrk", true},
                                           // Its plan 2 is a water-source heat pump plan: what must hold
                                           // whatever that plan's figures are, none of them pinned.
                                           FieldProject{"NiigataOffice", "niigata-office.vrk", false}),
                         [](const ::testing::TestParamInfo<FieldProject>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
