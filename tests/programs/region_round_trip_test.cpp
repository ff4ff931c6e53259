// A region tried in the building overview and left again, as users try a
// milder or another climate: 所在地 as the user typed it stays whatever
// region is chosen (only a region's own name there follows the choice), and
// the project's air-conditioned months, set by the user in the running
// cost's 空調期間, change only when the question naming the months that
// would change is answered yes. Three projects: the old Tokyo office (an
// earlier release's, its address typed 「東京都千代田区丸の内」) to 札幌 and
// back, the users' Sendai school (仙台市青葉区) to 那覇 and back, and a Sapporo
// hotel (an earlier release's, its address typed 「札市中央区北5条」, 6月 set
// to 空調する beside 札幌's months) to 東京 and back, each choice in a sitting of its own, and once
// there and back in one sitting. The months are the user's throughout; the
// address is the user's on the building overview's report.
#include "tests/programs/MissingRegionFixture.h"

namespace {

namespace fs = std::filesystem;

struct Trip {
    const char* name;
    const char* file;         // under tests/data/projects
    const char* typed;        // 所在地 the user types first; null: the project's own
    const char* home;         // the project's region
    const char* away;         // the region tried
    const char* setMonths;    // 空調期間 as the user sets it ("1" 空調する), January first
};

class RegionRoundTripTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<Trip> {
protected:
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        const Trip& t = GetParam();
        path = (Root() / "projects" / fs::path(t.file).filename()).string();
        fs::create_directories(Root() / "projects");
        fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/" + t.file, path);
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }

    // The overview opened, `edit` done, closed with each question answered
    // as Enter answers it (its default); what it asked, and 所在地 as shown
    // after each region chosen.
    std::vector<std::string> Overview(const std::function<void(frmTatemonoGaiyou&)>& edit)
    {
        ScriptedMessages said([](const std::string&) {});
        // An earlier release's overview may be incomplete (a wall kind without K): closed anyway.
        said.AnswerMsgBox("入力が確定していない所がありますが、終了しますか?", vb::vbYes);
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        edit(f01);
        EXPECT_TRUE(CloseWindow(&f01));
        std::vector<std::string> asked;
        for (const auto& s : said.ShownPrompts())
            if (s.prompt.find("入力が確定していない所") == std::string::npos) asked.push_back(s.prompt);
        return asked;
    }
    static void Choose(frmTatemonoGaiyou& f01, const char* region)
    {
        const int i = f01.cmbKisyouChiku->findText(QString::fromUtf8(region));
        ASSERT_GE(i, 0) << region;
        f01.cmbKisyouChiku->setCurrentIndex(i);
    }
    // 空調期間 as D23's window shows it ("1" 空調する), after `edit` on it; closed, it stores what it shows.
    static std::string ShownMonths(const std::function<void(frmCalcRunningCost&)>& edit = {})
    {
        ScriptedMessages said([](const std::string&) {});
        frmCalcRunningCost d23;
        ShowWindow(&d23);
        if (edit) edit(d23);
        std::string months;
        for (int m = 1; m <= 12; ++m) months += d23.ssKuucyouKikan->ComboCurSel(1, m) > 0 ? "1" : "0";
        CloseWindow(&d23);
        return months;
    }
    static std::string StoredMonths()
    {
        std::string months;
        for (const auto& m : Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).KuucyouFLG) months += m.Int() ? "1" : "0";
        return months;
    }

    std::string path;
};

TEST_P(RegionRoundTripTest, TheTypedAddressAndTheUsersMonthsSurviveTheTrip)
{
    const Trip& t = GetParam();
    if (t.typed)
        Overview([&](frmTatemonoGaiyou& f01) {
            f01.txtSyozaichi->setText(QString::fromUtf8(t.typed));
        });
    const std::string address = t.typed ? t.typed : Trim(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).Syozaichi.Text());
    ASSERT_FALSE(address.empty());
    // The user's months, set in the running cost's window.
    const std::string months = ShownMonths([&](frmCalcRunningCost& d23) {
        for (int m = 1; m <= 12; ++m) d23.ssKuucyouKikan->SetComboCurSel(1, m, t.setMonths[m - 1] == '1' ? 1 : 0);
    });
    ASSERT_EQ(months, t.setMonths);
    ASSERT_EQ(StoredMonths(), months);

    // There, in a sitting of its own: 所在地 stays; the question names the months, Enter keeps them.
    const auto away = Overview([&](frmTatemonoGaiyou& f01) {
        Choose(f01, t.away);
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), address);
    });
    ASSERT_EQ(away.size(), 1u) << "the months' question alone";
    EXPECT_NE(away[0].find(std::string("気象地区を ") + t.away), std::string::npos) << away[0];
    EXPECT_NE(away[0].find("月: "), std::string::npos) << "the months named: " << away[0];
    EXPECT_NE(away[0].find("「いいえ」のときは、このプロジェクトの空調期間のままにします。"), std::string::npos);
    EXPECT_EQ(StoredMonths(), months);
    EXPECT_EQ(Trim(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).Syozaichi.Text()), address);

    // And back, in another sitting: the same.
    const auto back = Overview([&](frmTatemonoGaiyou& f01) {
        Choose(f01, t.home);
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), address);
    });
    ASSERT_EQ(back.size(), 1u) << "the months' question alone";
    EXPECT_NE(back[0].find(std::string("気象地区を ") + t.home), std::string::npos) << back[0];
    EXPECT_EQ(StoredMonths(), months);

    // There and back in one sitting: nothing to ask, nothing changed.
    const auto both = Overview([&](frmTatemonoGaiyou& f01) {
        Choose(f01, t.away);
        Choose(f01, t.home);
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), address);
    });
    EXPECT_TRUE(both.empty()) << both[0];

    EXPECT_EQ(ShownMonths(), months) << "空調期間 as the user set it";
    std::cout << t.name << ": 所在地 " << address << ", months " << months << "\n  asked there: " << away[0]
              << "\n  asked back: " << back[0] << "\n";
    EXPECT_EQ(ReadBuildingOverviewData().Syozaichi, address) << "the report's 所在地";
    EXPECT_EQ(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).ChikuID.Int(),
              std::string(t.home) == "札幌" ? 1 : std::string(t.home) == "仙台" ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Projects, RegionRoundTripTest,
    ::testing::Values(
        // Heated in winter and cooled in high summer only.
        Trip{"OldTokyoOffice", "office-earlier-release.vrk", "東京都千代田区丸の内", "東京", "札幌", "111000110011"},
        // No air conditioning in the school's holidays of May, August and October.
        Trip{"SendaiSchool", "field/sendai-school-5f.vrk", nullptr, "仙台", "那覇", "111101110011"},
        // Sapporo's months with June air-conditioned.
        Trip{"SapporoHotel", "sapporo-as-entered-earlier-release.vrk", "札市中央区北5条", "札幌", "東京", "111111110111"}),
    [](const ::testing::TestParamInfo<Trip>& info) { return std::string(info.param.name); });

}  // namespace
