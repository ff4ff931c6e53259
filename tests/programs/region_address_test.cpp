// Projects in region 3 (東京) whose 所在地 holds what users type there: an
// address, a ward, another city, the region's name with spaces or
// full-width characters. Saved as an earlier release saved them (nothing
// recorded beside the region's number) or as this release saves them (the
// region recorded when chosen in the overview), and opened through the file
// manager on the sample master or on one whose 東京 a master keeper renamed
// in VrkM. Each opens without a word of its address (an earlier project says
// which region it took by its number, and only that); the overview shows the
// master's region beside 所在地 as typed and closes writing nothing; the heat
// loads run; the building overview's printout has the region and its design
// conditions.
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ClimateRegion.h"
#include "core/ProjectFile.h"
#include "core/modFileMaster.h"
#include "core/records/TatemonoRecords.h"
#include "design/building/TatemonoGaiyouModel.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "reports/data/BuildingOverviewData.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/VrkMRegionEdit.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct AddressCase {
    std::string name;
    const char* syozaichi;
    bool recorded;  // the region chosen in this release's overview
    bool renamed;   // 東京 renamed in VrkM before the project is opened
};

std::vector<AddressCase> Cases()
{
    const struct {
        const char* name;
        const char* text;
    } addresses[] = {
        {"Ward", "千代田区丸の内"},
        {"AnotherCity", "神奈川県横浜市西区"},
        {"PrefectureAndWard", "東京都港区芝"},
        {"NameWithASpace", "東 京"},
        {"NameInFullWidthSpaces", "　東京　都"},
    };
    std::vector<AddressCase> out;
    for (const auto& a : addresses)
        for (bool recorded : {false, true})
            for (bool renamed : {false, true})
                out.push_back({std::string(a.name) + (recorded ? "Recorded" : "Earlier") + (renamed ? "Renamed" : ""),
                               a.text, recorded, renamed});
    return out;
}

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class RegionAddressTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(RegionAddressTest, OpensWithoutAWordAndRuns)
{
    const AddressCase& c = GetParam();
    // The one-room office with its overview complete, as its user left it.
    Build().OneRoomProject().Header("1110000").CompleteOverview(1, "事務所", 100);
    TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    g.Syozaichi.SetText(c.syozaichi);
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
    // 東京 is recorded as the overview records the region the user chooses
    // (the builder's site); an earlier release recorded its number alone.
    if (!c.recorded) Build().NoRegionRecord();
    {
        TatemonoGaiyouModel overview;
        overview.LoadTatemono();
        ASSERT_EQ(overview.FirstIncompleteField().Field, IncompleteField::None)
            << overview.IncompleteFieldName(overview.FirstIncompleteField());
    }
    const std::string path = (Root() / "projects" / "東京事務所.vrk").string();
    std::filesystem::create_directories(Root() / "projects");
    WorkFileList list;
    InitWorkFileList(list, 0);
    ASSERT_TRUE(WriteBukkenFile(path, list));
    ASSERT_TRUE(DeleteWorkFiles(list));
    if (c.renamed) vrktest::EditRegionInVrkM(3, vrkm::KisyouchikuModel::ColName, "東京都心");
    const std::string region = c.renamed ? "東京都心" : "東京";

    SetFileManagerDialog([&](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    {
        ScriptedPrompts prompts;
        const std::string taken = "気象地区は番号 3 の " + region + " として開きました。";
        if (!c.recorded) prompts.AnswerMsgBox(taken, vb::vbOK);
        main->FileManage();
        EXPECT_EQ(App().CurrentBukkenFile, path);
        EXPECT_EQ(prompts.ShownPrompts().size(), c.recorded ? 0u : 1u);
    }
    const auto files = vrktest::WorkFolderBytes();
    {
        ScriptedPrompts prompts;
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        EXPECT_EQ(f01.cmbKisyouChiku->currentText().toStdString(), region);
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), c.syozaichi);
        EXPECT_TRUE(CloseWindow(&f01));
        EXPECT_TRUE(prompts.ShownPrompts().empty());
    }
    EXPECT_TRUE(vrktest::WorkFolderBytes() == files) << "the overview closed unedited writes nothing";
    {
        ScriptedPrompts prompts;
        clsCalcNetuFuka heatLoad;
        EXPECT_TRUE(vrktest::RunAndCommit(heatLoad));
        EXPECT_TRUE(prompts.ShownPrompts().empty());
    }
    const BuildingOverviewData printed = ReadBuildingOverviewData();
    EXPECT_TRUE(printed.ChikuFound);
    EXPECT_EQ(printed.ChikuName, region);
    EXPECT_EQ(printed.Syozaichi, c.syozaichi);
}

INSTANTIATE_TEST_SUITE_P(Addresses, RegionAddressTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<AddressCase>& info) { return info.param.name; });

}  // namespace
