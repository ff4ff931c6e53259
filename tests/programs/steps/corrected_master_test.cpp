// A keeper's slip in the master that a run committed on, then mended: the
// users' Sendai school and a Morioka care home (its region 盛岡 entered by
// the keeper), each run through from the menu's windows as its user runs
// it. The keeper types the region's winter design minimum as −50 ℃ in VrkM;
// the heat loads commit on it; the capacity run refuses it with the heat
// loads as the step, for they were computed at −50 ℃ too. The keeper types
// the figure back. The capacity run taken again as before is refused, and
// so is the open, naming the heat loads' climate against the master's; the
// step taken as the words say (the heat loads, then each run after them)
// gives the bytes the same project gives run on the whole master.
#include "tests/programs/MissingRegionFixture.h"
#include "tests/programs/steps/MaintenanceSteps.h"

#include <QRadioButton>

namespace {

namespace fs = std::filesystem;

struct FieldCase {
    const char* name;
    const char* file;
    const char* region;     // as the climate editor lists it
    const char* design;     // its winter design minimum, as the master holds it
    const char* master;     // what the keeper entered besides ("" nothing)
};

class CorrectedMasterTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<FieldCase> {
protected:
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        if (*GetParam().master) Sql(GetParam().master);
    }
    // A fresh copy of the user's project under `as`.
    std::string Copy(const std::string& as)
    {
        const std::string path = (Root() / "projects" / as).string();
        fs::create_directories(Root() / "projects");
        fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/" + GetParam().file, path,
                      fs::copy_options::overwrite_existing);
        return path;
    }
    // Opened in the file manager; what the open said.
    std::string Open(const std::string& path)
    {
        SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        EXPECT_EQ(App().CurrentBukkenFile, path);
        std::string text;
        for (const auto& p : said.ShownPrompts()) text += p.prompt + "\n";
        return text;
    }
    void Close()
    {
        ScriptedMessages any([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }
    // The run of the menu's item from its window; what it said first.
    bool Run(const char* item, std::string& said)
    {
        ScriptedMessages prompts([](const std::string&) {});
        std::unique_ptr<QWidget> made(FindWorkForm(item)());
        auto* w = dynamic_cast<frmCalcWindow*>(made.get());
        EXPECT_NE(w, nullptr) << item;
        if (!w) return false;
        ShowWindow(w);
        const bool committed = w->cmdKeisanDo_Click();
        said = prompts.ShownPrompts().empty() ? "" : prompts.ShownPrompts()[0].prompt;
        CloseWindow(w);
        return committed;
    }
    // From `first` on, each run in the user's order; true when all committed.
    bool RunFrom(const char* first)
    {
        static const char* const items[] = {"D11", "D14", "D21", "D23"};
        bool from = false, all = true;
        for (const char* item : items) {
            from = from || std::string(item) == first;
            if (!from) continue;
            std::string said;
            const bool committed = Run(item, said);
            EXPECT_TRUE(committed) << item << ": " << said;
            all = all && committed;
        }
        return all;
    }
    // What the runs leave: every file of the work folder but the listings, which repeat the loads.
    static std::map<std::string, std::string> Results()
    {
        std::map<std::string, std::string> files = vrktest::WorkFolderBytes();
        std::erase_if(files, [](const auto& f) { return f.first.find(".txt") != std::string::npos; });
        return files;
    }
    static std::vector<std::string> Differing(const std::map<std::string, std::string>& a,
                                              const std::map<std::string, std::string>& b)
    {
        return vrktest::ChangedWorkFiles(a, b);
    }
};

TEST_P(CorrectedMasterTest, TheStepAfterACorrectedDesignClimateMakesWhatTheWholeMasterMakes)
{
    const FieldCase& c = GetParam();
    const std::string region = c.region;
    // The project run through on the whole master.
    Open(Copy("whole.vrk"));
    ASSERT_TRUE(RunFrom("D11"));
    const auto whole = Results();
    Close();

    const std::string path = Copy("user.vrk");
    Open(path);
    keeper::MendRegion(region, keeper::kWinterDesignMinimum, "-50");
    std::string said;
    ASSERT_TRUE(Run("D11", said)) << said;
    const auto slip = Results();
    EXPECT_FALSE(Run("D14", said));
    EXPECT_NE(said.find("「気象地区」 " + region + " の「冬期設計温度の日最低」: -50\n"), std::string::npos) << said;
    EXPECT_NE(said.find("「気象地区」で、" + region + " の冬期設計温度の日最低を確かめて直してから、"
                        "「熱負荷計算」から計算をやり直してください。"),
              std::string::npos)
        << said;

    // The keeper types the figure back; the capacity run taken again alone.
    keeper::MendRegion(region, keeper::kWinterDesignMinimum, c.design);
    const std::string named = "熱負荷計算の結果は、気象地区 " + region +
                              " の値がマスターで直される前の値で計算されています。\r\n「気象地区」 " + region +
                              " の「冬期設計温度 日最低」: 熱負荷計算では -50、いまのマスターでは " + c.design +
                              "\r\n\r\n「熱負荷計算」から計算をやり直してください。";
    EXPECT_FALSE(Run("D14", said));
    EXPECT_EQ(said, named);
    // Said at the open too, until the heat loads are computed again.
    Close();
    const std::string opened = Open(path);
    EXPECT_NE(opened.find(named), std::string::npos) << opened;
    EXPECT_EQ(vrktest::StageFlags().substr(3, 2), "10") << "the refused capacity stays undone";

    // The step as written.
    ASSERT_TRUE(RunFrom("D11"));
    const auto mended = Results();
    EXPECT_EQ(Differing(whole, mended), std::vector<std::string>{});
    std::cout << c.name << ": the heat loads at -50 ℃ differ in " << Differing(whole, slip).size()
              << " files; after the step " << Differing(whole, mended).size() << " of " << whole.size() << " differ\n";
    Close();
    EXPECT_EQ(Open(path).find("熱負荷計算の結果は"), std::string::npos) << "nothing more to say";
}

INSTANTIATE_TEST_SUITE_P(Users, CorrectedMasterTest,
                         ::testing::Values(FieldCase{"SendaiSchool5F", "sendai-school-5f.vrk", "仙台", "-5.5", ""},
                                           FieldCase{"MoriokaCareHome", "morioka-care-home.vrk", "盛岡", "-10.5",
                                                     regiontest::kMoriokaSql}),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

}  // namespace
