// A user's project (the Sendai school, tests/data/projects/field) on a
// master its keeper tidied over two sittings: 仙台 renamed 宮城県仙台市 in
// VrkM's 気象地区, then moved to number 9 with 山形 put at 2. The open
// names the school's place at its new number; the step it names, taken in
// the building overview, keeps 所在地 and the school's own air-conditioned
// months (every month, where 仙台's row has none in May and October) as
// Enter answers the question, and the runs give what they gave on the
// untidied master.
#include "tests/programs/MissingRegionFixture.h"

#include <QRadioButton>

namespace {

using namespace regiontest;

// 山形 as a keeper enters it in VrkM: position and design conditions after
// the national building-services design standard's table for Yamagata,
// months after the Japan Meteorological Agency's 1991-2020 normals for the
// station, the sunshine ratio its normal duration over the possible one.
constexpr const char* kYamagataAt2 = R"(
INSERT INTO KisyouChiku VALUES (2, '山形県山形市', 38.25, 140.35, 22.5, 33.7, 18.1, -7.4, 1.6, 1.3, 1, 1);
INSERT INTO KisyouChikuMeisai (ChikuID, Tuki, TukiHeikinMinDB, TukiHeikinMaxDB, TukiHeikinRH, KisetuID, KuucyouFLG,
  NissyouRitu) VALUES
  (2,  1, -4.1,  3.1, 80.0, 4, 1, 24), (2,  2, -3.9,  4.1, 78.0, 4, 1, 32), (2,  3, -1.2,  8.4, 71.0, 4, 1, 41),
  (2,  4,  3.9, 15.7, 65.0, 1, 1, 47), (2,  5,  9.6, 21.6, 68.0, 1, 0, 47), (2,  6, 14.6, 25.1, 74.0, 2, 1, 39),
  (2,  7, 19.1, 28.5, 79.0, 2, 1, 34), (2,  8, 20.1, 30.3, 77.0, 2, 1, 43), (2,  9, 15.8, 25.7, 79.0, 2, 1, 39),
  (2, 10,  9.0, 19.4, 78.0, 3, 0, 43), (2, 11,  3.1, 12.1, 78.0, 3, 1, 35), (2, 12, -1.5,  5.6, 80.0, 4, 1, 25);
)";

class FieldRegionTest : public vrktest::MainProgramFixture {
protected:
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        path = (Root() / "projects" / "sendai-school-5f.vrk").string();
        std::filesystem::create_directories(Root() / "projects");
        std::filesystem::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/sendai-school-5f.vrk", path);
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    }

    // What the open said.
    std::vector<ScriptedMessages::Shown> Open()
    {
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        EXPECT_EQ(App().CurrentBukkenFile, path);
        return said.ShownPrompts();
    }
    // The runs in the user's order from their windows; what they leave. With
    // `everyMonth` the running-cost window's 空調期間 is first set to every
    // month, as the school's user set it.
    std::map<std::string, std::string> Run(bool everyMonth = false)
    {
        const std::function<frmCalcWindow*()> runs[] = {
            [] { return new frmCalcNetuFuka; }, [] { return new frmCalcKikiYouryou; },
            [] { return new frmCalcInitialCost; }, [] { return new frmCalcRunningCost; }};
        for (const auto& make : runs) {
            ScriptedMessages said([](const std::string&) {});
            std::unique_ptr<frmCalcWindow> w(make());
            ShowWindow(w.get());
            if (auto* d23 = dynamic_cast<frmCalcRunningCost*>(w.get()); d23 && everyMonth)
                for (int m = 1; m <= 12; ++m) d23->ssKuucyouKikan->SetComboCurSel(1, m, 1);
            EXPECT_TRUE(w->cmdKeisanDo_Click()) << (said.ShownPrompts().empty() ? "" : said.ShownPrompts()[0].prompt);
            CloseWindow(w.get());
        }
        std::map<std::string, std::string> out{{"MAXFUKA1.WK$", ReadFile(WorkPath("MAXFUKA1.WK$"))}};
        for (int plan = 1; plan <= 3; ++plan)
            for (const char* name : {"MAXFUKA2.WK", "NETUYOU.WK", "KUUYOU.WK", "INITIAL.WK", "ENERGY.WK"}) {
                const std::string file = name + std::to_string(plan);
                if (std::filesystem::exists(WorkPath(file))) out[file] = ReadFile(WorkPath(file));
            }
        return out;
    }
    void Close()
    {
        ScriptedMessages any([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }

    std::string path;
};

TEST_F(FieldRegionTest, TheSchoolsPlaceMovedInTwoSittingsIsNamedThereAndItsStepKeepsAddressAndMonths)
{
    Open();
    const auto before = Run(true);
    const TatemonoGaiyouRecord site = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    for (const auto& month : site.KuucyouFLG) ASSERT_EQ(month.Text(), "1");
    Close();

    // The keeper's sittings: a rename in the editor, then the row moved and its number given to 山形.
    vrktest::EditRegionInVrkM(2, vrkm::KisyouchikuModel::ColName, "宮城県仙台市");
    Sql("UPDATE KisyouChiku SET ChikuID = 9 WHERE ChikuID = 2; UPDATE KisyouChikuMeisai SET ChikuID = 9 WHERE ChikuID = 2;");
    Sql(kYamagataAt2);

    const auto shown = Open();
    std::string said;
    for (const auto& s : shown) said += s.prompt + "\n";
    // Saved with its region's record, the school is named at its place's new number; an
    // earlier one's region is taken by its number, and the notice says which.
    const bool recorded = said.find("気象地区は番号 2 の 山形県山形市 として開きました。") == std::string::npos;
    if (recorded) {
        EXPECT_NE(said.find("気象地区 仙台 (2) は、マスターでは番号 9 の 宮城県仙台市 です。マスターの番号 2 は 山形県山形市 です。"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("「建物概要」で気象地区を 宮城県仙台市 (9) に選び直してください。"), std::string::npos) << said;
    }
    EXPECT_EQ(said.find("戻して"), std::string::npos) << "no step turns 山形's row into 仙台: " << said;
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("\r\n    5月: 空調する → しない\r\n    10月: 空調する → しない\r\n", vb::vbNo);
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        const int sendai = f01.cmbKisyouChiku->findText(QString::fromUtf8("宮城県仙台市"));
        ASSERT_GE(sendai, 0);
        f01.cmbKisyouChiku->setCurrentIndex(sendai);
        EXPECT_TRUE(CloseWindow(&f01));
    }
    const TatemonoGaiyouRecord stepped = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    EXPECT_EQ(stepped.ChikuID.Int(), 9);
    EXPECT_EQ(stepped.Syozaichi.Text(), site.Syozaichi.Text());
    for (int m = 0; m < 12; ++m) EXPECT_EQ(stepped.KuucyouFLG[m].Text(), site.KuucyouFLG[m].Text()) << m + 1 << "月";

    const auto after = Run();
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name;
    Close();
    for (const auto& s : Open())
        EXPECT_EQ(s.prompt.find("気象地区"), std::string::npos) << "the region is the school's again: " << s.prompt;
}

}  // namespace
