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
#include "calc/capacity/LostModels.h"
#include "base/FileIO.h"
#include "core/StageSteps.h"

#include <QRadioButton>

namespace {

namespace fs = std::filesystem;

// What the runs leave: every file of the work folder but the listings, which repeat the loads.
std::map<std::string, std::string> Results()
{
    std::map<std::string, std::string> files = vrktest::WorkFolderBytes();
    std::erase_if(files, [](const auto& f) { return f.first.find(".txt") != std::string::npos; });
    return files;
}

struct FieldCase {
    const char* name;
    const char* file;
    const char* region;     // as the climate editor lists it
    const char* design;     // its winter design minimum, as the master holds it
    const char* master;     // what the keeper entered besides ("" nothing)
};

class ChangedMasterTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<FieldCase> {
protected:
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        if (*GetParam().master) Sql(GetParam().master);
    }
    // A fresh copy of the user's project under `as`.
    std::string Copy(const std::string& as) { return CopyFieldProject(GetParam().file, as); }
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
        return EachRunFrom(first, [this](const char* item, std::string& said) { return Run(item, said); });
    }
};

TEST_P(ChangedMasterTest, TheStepAfterAChangedDesignClimateMakesWhatTheWholeMasterMakes)
{
    const FieldCase& c = GetParam();
    const std::string region = c.region;
    // The project run through on the whole master.
    OpenProjectFile(Copy("whole.vrk"));
    ASSERT_TRUE(RunFrom("D11"));
    const auto whole = Results();
    CloseProject();

    const std::string path = Copy("user.vrk");
    OpenProjectFile(path);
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
    const std::string named = "熱負荷計算の結果は、マスターで変更される前の値で計算されています。\r\n「気象地区」 " +
                              region + " の「冬期設計温度 日最低」: 熱負荷計算では -50、いまのマスターでは " +
                              c.design + "\r\n\r\n「熱負荷計算」から計算をやり直してください。";
    EXPECT_FALSE(Run("D14", said));
    EXPECT_EQ(said, named);
    // Said at the open too, until the heat loads are computed again.
    CloseProject();
    const std::string opened = OpenProjectFile(path);
    EXPECT_NE(opened.find(named), std::string::npos) << opened;
    EXPECT_EQ(vrktest::StageFlags().substr(3, 2), "10") << "the refused capacity stays undone";

    // The step as written.
    ASSERT_TRUE(RunFrom("D11"));
    const auto mended = Results();
    EXPECT_EQ(vrktest::ChangedWorkFiles(whole, mended), std::vector<std::string>{});
    std::cout << c.name << ": the heat loads at -50 ℃ differ in " << vrktest::ChangedWorkFiles(whole, slip).size()
              << " files; after the step " << vrktest::ChangedWorkFiles(whole, mended).size() << " of " << whole.size() << " differ\n";
    CloseProject();
    EXPECT_EQ(OpenProjectFile(path).find("熱負荷計算の結果は"), std::string::npos) << "nothing more to say";
}

INSTANTIATE_TEST_SUITE_P(Users, ChangedMasterTest,
                         ::testing::Values(FieldCase{"SendaiSchool5F", "sendai-school-5f.vrk", "仙台", "-5.5", ""},
                                           FieldCase{"MoriokaCareHome", "morioka-care-home.vrk", "盛岡", "-10.5",
                                                     regiontest::kMoriokaSql}),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

}  // namespace

// Every group of master columns the runs read, one value of each: the
// keeper's slip, a run committed on it from the run that first reads the
// value, the value put back. The open names it in the maintenance
// program's words with both values and the run to take again; every later
// run refuses with the same words; the step taken as worded gives the
// bytes the project gives run from the start on the master as it is (the
// control). The slip put back before any run names nothing, and so does an
// edit to a row of the same column that no result read. The copies the
// project keeps of its own (full-load hours, tariffs, room uses, wall
// types) name nothing: their own windows take the master's. On the users'
// Sendai school and on a Sapporo clinic of a gas-fired and an oil-fired
// plan, each case a test of its own.
namespace {

struct ReadCase {
    const char* building;   // "SendaiSchool" or "SapporoClinic"
    const char* name;
    const char* slip;       // the keeper's slip
    const char* mend;       // the value put back
    const char* elsewhere;  // the same column in a row no result read ("" none)
    int earliest;           // the run that reads the value first (0: none, a copy of the project's own)
    const char* line;       // how the open names it ("": the model a project chose, asked by its own record)
    // What the later runs say first where another check speaks before them
    // (the record of the model a project chose, with its own step); null: the line's words.
    const char* laterRuns;
};

const char* const kRuns[] = {"D11", "D14", "D21", "D23"};
// How the open asks where the record of the model a project chose no longer finds it.
const char* const kChosenModelQuestion = "プロジェクトで選んだ機種と異なる機種を指しています。";
// What the open says first where the later runs refuse so: a model the
// master lists elsewhere is asked about; one it holds nowhere is named.
std::string OpenWord(const char* laterRuns)
{
    return laterRuns && std::string(laterRuns) == kLostModelsRefused ? kLostModelsNamed : kChosenModelQuestion;
}

// A folder kept for the test program's life: each building's project run
// through once on the whole master, and what that run left.
struct Control {
    std::string file;
    std::map<std::string, std::string> results;
};
std::map<std::string, Control>& Controls()
{
    static std::map<std::string, Control> controls;
    return controls;
}
const fs::path& KeptFolder()
{
    static const struct Kept {
        fs::path path;
        Kept()
        {
            std::string pattern = (fs::temp_directory_path() / "vrk-changed-master-XXXXXX").string();
            path = mkdtemp(pattern.data());
        }
        ~Kept() { fs::remove_all(path); }
    } kept;
    return kept.path;
}

class MasterReadTableTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<ReadCase> {
protected:
    std::string Open(const std::string& path)
    {
        SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        EXPECT_EQ(App().CurrentBukkenFile, path);
        std::string text;
        opened_.clear();
        for (const auto& p : said.ShownPrompts()) {
            opened_ += p.prompt + "\n";
            if (p.prompt.find("マスターで変更される前の値") != std::string::npos) text += p.prompt;
        }
        return text;
    }
    bool Run(int stage, std::string& said)
    {
        ScriptedMessages prompts([](const std::string&) {});
        std::unique_ptr<QWidget> made(FindWorkForm(kRuns[stage - 3])());
        auto* w = dynamic_cast<frmCalcWindow*>(made.get());
        EXPECT_NE(w, nullptr);
        if (!w) return false;
        ShowWindow(w);
        const bool committed = w->cmdKeisanDo_Click();
        said.clear();
        // Where the project's record of a model's choice asks first (its own step), the
        // run's refusal follows it: what the run said is its last box.
        for (const auto& p : prompts.ShownPrompts()) said = p.prompt;
        CloseWindow(w);
        return committed;
    }
    // The runs from `first` on in the user's order, the Sapporo clinic's
    // contracts chosen before its first running cost; true when all committed.
    bool RunFrom(int first, bool contracts = false)
    {
        bool all = true;
        for (int stage = first; stage <= 6; ++stage) {
            if (stage == 6 && contracts) vrktest::SampleContracts(Build(), 2);
            std::string said;
            const bool committed = Run(stage, said);
            EXPECT_TRUE(committed) << kRuns[stage - 3] << ": " << said;
            all = all && committed;
        }
        return all;
    }
    // A copy of the building's project as its control run left it.
    std::string Copy(const std::string& as)
    {
        const Control& control = ControlOf(GetParam().building);
        const std::string path = (Root() / "projects" / as).string();
        fs::create_directories(Root() / "projects");
        fs::copy_file(control.file, path, fs::copy_options::overwrite_existing);
        return path;
    }
    // The building's project as its user left it, run on the master as it
    // is from the run `first` (the heat loads: from the start): what that
    // run left, and its file under `as`. A users' project keeps the results
    // an earlier release made: from the capacities on, its heat loads keep
    // no record of their own.
    std::map<std::string, std::string> RunFromTheStart(const std::string& building, const std::string& as, int first = 3)
    {
        fs::create_directories(Root() / "projects");
        const std::string path = (Root() / "projects" / as).string();
        const bool sapporo = building == "SapporoClinic";
        if (sapporo) {
            Build().SapporoClinicGasAndOilProject().CeilingFloorLayers();
            WorkFileList list;
            InitWorkFileList(list, 0);
            EXPECT_TRUE(WriteBukkenFile(path, list));
            EXPECT_TRUE(DeleteWorkFiles(list));
        } else {
            CopyFieldProject(building.rfind("FukuokaHotel", 0) == 0 ? "fukuoka-hotel.vrk" : "sendai-school-5f.vrk", as);
        }
        Open(path);
        EXPECT_TRUE(RunFrom(first, sapporo));
        std::map<std::string, std::string> results = Results();
        CloseProject();
        return results;
    }
    const Control& ControlOf(const std::string& building)
    {
        auto found = Controls().find(building);
        if (found != Controls().end()) return found->second;
        const std::string path = (Root() / "projects" / (building + ".vrk")).string();
        Control control;
        control.results = RunFromTheStart(building, building + ".vrk", building == "FukuokaHotelEarlierLoads" ? 4 : 3);
        control.file = (KeptFolder() / (building + ".vrk")).string();
        fs::copy_file(path, control.file, fs::copy_options::overwrite_existing);
        return Controls().emplace(building, control).first->second;
    }
    std::string opened_;  // every box the last open showed
    static std::string Named(int earliest, const std::string& line)
    {
        return StageStepName(earliest) + "の結果は、マスターで変更される前の値で計算されています。\r\n" + line +
               "\r\n\r\n「" + StageStepName(earliest) + "」から計算をやり直してください。";
    }
};

TEST_P(MasterReadTableTest, NamedAtOpenAndByEachLaterRunAndTheStepMakesTheControl)
{
    const ReadCase& c = GetParam();
    const Control& control = ControlOf(c.building);

    // Changed and put back before any run: nothing is said.
    if (*c.mend) {
        Sql(c.slip);
        Sql(c.mend);
        EXPECT_EQ(Open(Copy("back.vrk")), "");
        CloseProject();
    }
    // The same column in a row no result read: nothing is said.
    if (*c.elsewhere) {
        Sql(c.elsewhere);
        EXPECT_EQ(Open(Copy("elsewhere.vrk")), "");
        CloseProject();
        UseSampleMaster();
    }
    if (c.earliest == 0) {
        // A copy of the project's own: the slip names nothing either.
        Sql(c.slip);
        EXPECT_EQ(Open(Copy("copy.vrk")), "");
        CloseProject();
        return;
    }

    // The slip, an engineer's run on it from the run that reads it first, the value put back.
    Sql(c.slip);
    const std::string path = Copy("slip.vrk");
    Open(path);
    ASSERT_TRUE(RunFrom(c.earliest));
    const auto slipped = Results();
    CloseProject();
    Sql(c.mend);
    // A line of none: the record of the model a project chose asks (its own
    // step), and the ledger says nothing more of the model.
    const std::string named = *c.line ? Named(c.earliest, c.line) : std::string();
    EXPECT_EQ(Open(path), named);
    if (!*c.line) {
        EXPECT_NE(opened_.find(OpenWord(c.laterRuns)), std::string::npos) << opened_;
    }
    // Each later run refuses in the same words, writing nothing.
    const auto opened = vrktest::WorkFolderBytes();
    for (int stage = c.earliest + 1; stage <= 6; ++stage) {
        std::string said;
        EXPECT_FALSE(Run(stage, said)) << kRuns[stage - 3];
        if (c.laterRuns)
            EXPECT_EQ(said.rfind(c.laterRuns, 0), 0u) << kRuns[stage - 3] << ": " << said;
        else
            EXPECT_EQ(said, named) << kRuns[stage - 3];
        for (const auto& [name, bytes] : opened)
            if (name != kHeaderWorkFile) fileio::ReplaceFile(App().WorkDir + name, bytes);
        fileio::ReplaceFile(App().WorkDir + kHeaderWorkFile, opened.at(kHeaderWorkFile));
    }
    // The step as worded.
    ASSERT_TRUE(RunFrom(c.earliest));
    EXPECT_EQ(vrktest::ChangedWorkFiles(control.results, Results()), std::vector<std::string>{});
    std::cout << c.building << " " << c.name << ": the slip's results differed in "
              << vrktest::ChangedWorkFiles(control.results, slipped).size() << " files\n";
    CloseProject();
    EXPECT_EQ(Open(path), "") << "nothing more to say";
}

// A model kept aside while it is away, so that it comes back as it was.
#define KEEP_MODEL(kind, model)                                                                        \
    "CREATE TABLE Kept AS SELECT * FROM BuzaiKikaku WHERE BuzaiIDL = " kind " AND KikakuID = " model ";" \
    "DELETE FROM BuzaiKikaku WHERE BuzaiIDL = " kind " AND KikakuID = " model
#define PUT_BACK "INSERT INTO BuzaiKikaku SELECT * FROM Kept; DROP TABLE Kept"
// A model copied from another of its kind with a rating of its own.
#define ADD_MODEL(kind, model, from, rating)                                                              \
    "INSERT INTO BuzaiKikaku SELECT BuzaiIDL, " model ", '" rating "', Kikaku2, Kikaku3, Kikaku4, Kikaku5, "   \
    "Tanka1, Tanka2, HoonTosouHi, TekkyoHi, SyuuzenHi, SecchiMenseki, TeikakuSyuturyoku, EnergySyouhiryou11, " \
    "EnergySyouhiryou12, EnergySyouhiryou13, EnergySyouhiryou21, EnergySyouhiryou22, EnergySyouhiryou31, "    \
    "EnergySyouhiryou32 FROM BuzaiKikaku WHERE BuzaiIDL = " kind " AND KikakuID = " from

const ReadCase kReadCases[] = {
    // The Sendai school (仙台, three plans: a water chiller, an absorption chiller-heater, multi-split units).
    {"SendaiSchool", "PriceFactor", "UPDATE Buzai SET TankaKakeritu = 59 WHERE BuzaiIDL = 121",
     "UPDATE Buzai SET TankaKakeritu = 95 WHERE BuzaiIDL = 121",
     "UPDATE Buzai SET TankaKakeritu = 59 WHERE BuzaiIDL = 111", 5,
     "「部材」 水冷チラー の「単価掛率」: イニシャルコスト計算では 59、いまのマスターでは 95", nullptr},
    // A price mistyped in line with its kind: the run takes it (one out of line it refuses).
    {"SendaiSchool", "ModelPrice", "UPDATE BuzaiKikaku SET Tanka1 = 11364000 WHERE BuzaiIDL = 121 AND KikakuID = 2",
     "UPDATE BuzaiKikaku SET Tanka1 = 10364000 WHERE BuzaiIDL = 121 AND KikakuID = 2",
     "UPDATE BuzaiKikaku SET Tanka1 = 25354000 WHERE BuzaiIDL = 121 AND KikakuID = 6", 5,
     "「部材規格」 水冷チラー 264kW の「複合単価」: イニシャルコスト計算では 11,364,000円、いまのマスターでは 10,364,000円",
     nullptr},
    // The chosen model's rating changed back: the model the capacity run
    // chose is no longer in the master, named with the run that chooses again.
    {"SendaiSchool", "ModelRating", "UPDATE BuzaiKikaku SET Kikaku1 = '246' WHERE BuzaiIDL = 121 AND KikakuID = 2",
     "UPDATE BuzaiKikaku SET Kikaku1 = '264' WHERE BuzaiIDL = 121 AND KikakuID = 2",
     "UPDATE BuzaiKikaku SET Kikaku1 = '246' WHERE BuzaiIDL = 111 AND KikakuID = 2", 4, "", kLostModelsRefused},
    // A model added past the kind's largest, or the largest taken away,
    // where the chiller chosen meets its load with the fewest units: the
    // largest decided nothing, and a run from the start gives the same results.
    {"SendaiSchool", "ModelAdded", ADD_MODEL("121", "7", "6", "1055"),
     "DELETE FROM BuzaiKikaku WHERE BuzaiIDL = 121 AND KikakuID = 7", ADD_MODEL("111", "9", "1", "2000"), 0, "",
     nullptr},
    {"SendaiSchool", "ModelTakenAway", KEEP_MODEL("121", "6"), PUT_BACK, "", 0, "", nullptr},
    {"SendaiSchool", "Characteristic",
     "UPDATE NouryokuTokusei SET ReibouNouryoku2 = -0.005 WHERE NouryokuTokuseiID = 3",
     "UPDATE NouryokuTokusei SET ReibouNouryoku2 = -0.015 WHERE NouryokuTokuseiID = 3", "", 4,
     "「能力特性」 水冷チラー の「冷房能力特性の係数 2」: 機器容量計算では -0.005、いまのマスターでは -0.015", nullptr},
    {"SendaiSchool", "PartLoad", "UPDATE NouryokuTokusei SET BubunFukaTokusei2 = 1.5 WHERE NouryokuTokuseiID = 3",
     "UPDATE NouryokuTokusei SET BubunFukaTokusei2 = 1.1 WHERE NouryokuTokuseiID = 3", "", 6,
     "「能力特性」 水冷チラー の「部分負荷特性の係数 2」: ランニングコスト計算では 1.5、いまのマスターでは 1.1", nullptr},
    {"SendaiSchool", "LoadPattern", "UPDATE FukaPattern SET Jikoku10 = 9 WHERE FukaPatternID = 7",
     "UPDATE FukaPattern SET Jikoku10 = 10 WHERE FukaPatternID = 7",
     "UPDATE FukaPattern SET Jikoku10 = 9 WHERE FukaPatternID = 2", 3,
     "「室内発熱負荷パターン」 学校 の「10 時」: 熱負荷計算では 9、いまのマスターでは 10", nullptr},
    {"SendaiSchool", "Activity", "UPDATE SagyouJyoutai SET JintaiHatunetuSH1 = 56 WHERE SagyouJyoutaiID = 2",
     "UPDATE SagyouJyoutai SET JintaiHatunetuSH1 = 65 WHERE SagyouJyoutaiID = 2",
     "UPDATE SagyouJyoutai SET JintaiHatunetuSH1 = 56 WHERE SagyouJyoutaiID = 7", 3,
     "「作業状態」 椅座軽作業 の「人体発熱 顕熱 (冷房)」: 熱負荷計算では 56、いまのマスターでは 65", nullptr},
    {"SendaiSchool", "SolarConstant", "UPDATE CalcKeisuu SET Value = 1390 WHERE ID = 701",
     "UPDATE CalcKeisuu SET Value = 1367 WHERE ID = 701", "UPDATE CalcKeisuu SET Value = 6 WHERE ID = 101", 3,
     "「各種計算係数」 日射量計算 太陽定数Ｊo の「設定値」: 熱負荷計算では 1390、いまのマスターでは 1367", nullptr},
    {"SendaiSchool", "DesignTransmittance", "UPDATE TaikitoukarituKeisuu SET SekkeiPo = 0.6 WHERE Tuki = 7",
     "UPDATE TaikitoukarituKeisuu SET SekkeiPo = 0.66 WHERE Tuki = 7",
     "UPDATE TaikitoukarituKeisuu SET SekkeiPo = 0.6 WHERE Tuki = 4", 3,
     "「各種計算係数」 7 月 の「大気透過率の係数 Ｐo 設計値」: 熱負荷計算では 0.6、いまのマスターでは 0.66", nullptr},
    {"SendaiSchool", "MeanTransmittance", "UPDATE TaikitoukarituKeisuu SET HeikinPo = 0.5 WHERE Tuki = 8",
     "UPDATE TaikitoukarituKeisuu SET HeikinPo = 0.58 WHERE Tuki = 8", "", 6,
     "「各種計算係数」 8 月 の「大気透過率の係数 Ｐo 平均値」: ランニングコスト計算では 0.5、いまのマスターでは 0.58", nullptr},
    {"SendaiSchool", "DesignWinterMinimum", "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -7.5 WHERE ChikuID = 2",
     "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -5.5 WHERE ChikuID = 2",
     "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -7.5 WHERE ChikuID = 3", 3,
     "「気象地区」 仙台 の「冬期設計温度 日最低」: 熱負荷計算では -7.5、いまのマスターでは -5.5", nullptr},
    {"SendaiSchool", "JanuaryMinimum",
     "UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = -17 WHERE ChikuID = 2 AND Tuki = 1",
     "UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = -1.7 WHERE ChikuID = 2 AND Tuki = 1",
     "UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = -17 WHERE ChikuID = 1 AND Tuki = 1", 3,
     "「地区明細」 仙台 1 月 の「最低気温」: 熱負荷計算では -17、いまのマスターでは -1.7", nullptr},
    {"SendaiSchool", "MonthHumidity", "UPDATE KisyouChikuMeisai SET TukiHeikinRH = 71 WHERE ChikuID = 2 AND Tuki = 8",
     "UPDATE KisyouChikuMeisai SET TukiHeikinRH = 81 WHERE ChikuID = 2 AND Tuki = 8",
     "UPDATE KisyouChikuMeisai SET TukiHeikinRH = 71 WHERE ChikuID = 3 AND Tuki = 8", 6,
     "「地区明細」 仙台 8 月 の「相対湿度」: ランニングコスト計算では 71、いまのマスターでは 81", nullptr},
    {"SendaiSchool", "DailyProfile",
     "UPDATE MujigenNichiHendouritu SET Hendouritu14 = 0.9 WHERE ReiDanKubun = 1 AND MujigenNichiHendourituID = 1",
     "UPDATE MujigenNichiHendouritu SET Hendouritu14 = 0.97 WHERE ReiDanKubun = 1 AND MujigenNichiHendourituID = 1",
     "UPDATE MujigenNichiHendouritu SET Hendouritu14 = 0.9 WHERE ReiDanKubun = 1 AND MujigenNichiHendourituID = 2", 3,
     "「無次元日変動率」 冷房 1 番目 の「14 時」: 熱負荷計算では 0.9、いまのマスターでは 0.97", nullptr},
    // The school's rooms keep the school's holidays; a pattern no room uses is no read.
    {"SendaiSchool", "Holidays", "UPDATE Kyuujitu SET KuucyouNissuu7 = 12 WHERE KyuujituID = 5",
     "UPDATE Kyuujitu SET KuucyouNissuu7 = 14 WHERE KyuujituID = 5",
     "UPDATE Kyuujitu SET KuucyouNissuu7 = 12 WHERE KyuujituID = 1", 6,
     "「休日」 学校(長期休暇) の「7 月の空調日数」: ランニングコスト計算では 12、いまのマスターでは 14", nullptr},
    {"SendaiSchool", "LinkedMaterial",
     "UPDATE BuzaiBunruiRendouShizai SET Value = 12 WHERE BunruiCode = '000000' AND KikakuID = 0 AND "
     "RendouBunruiCode = '040000'",
     "UPDATE BuzaiBunruiRendouShizai SET Value = 10 WHERE BunruiCode = '000000' AND KikakuID = 0 AND "
     "RendouBunruiCode = '040000'",
     "", 5, "「資材設定」 吸収式冷温水機(ガス) の 冷水配管 の「数量」: イニシャルコスト計算では 12、いまのマスターでは 10",
     nullptr},
    {"SendaiSchool", "DuctSize", "UPDATE DuctSize SET Fuuryou = 95 WHERE MaruDuctSize = 100",
     "UPDATE DuctSize SET Fuuryou = 85 WHERE MaruDuctSize = 100", "", 5,
     "「ダクトサイズ」 100mm の「風量」: イニシャルコスト計算では 95、いまのマスターでは 85", nullptr},
    {"SendaiSchool", "SpecFormat", "UPDATE BuzaiShiyou SET Format = '##,##0' WHERE BuzaiIDL = 121 AND ShiyouID = 1",
     "UPDATE BuzaiShiyou SET Format = '##,##0.0' WHERE BuzaiIDL = 121 AND ShiyouID = 1",
     "UPDATE BuzaiShiyou SET Format = '##,##0' WHERE BuzaiIDL = 111 AND ShiyouID = 1", 4,
     "「仕様設定」 水冷チラー 1 行目 の「表示形式」: 機器容量計算では ##,##0、いまのマスターでは ##,##0.0", nullptr},
    {"SendaiSchool", "ConstructionType", "UPDATE KoujiType SET KoujiName = '配管工事' WHERE KoujiID = 2",
     "UPDATE KoujiType SET KoujiName = '配管設備工事' WHERE KoujiID = 2", "", 5,
     "「工事区分」 配管設備工事 の「名称」: イニシャルコスト計算では 配管工事、いまのマスターでは 配管設備工事", nullptr},
    {"SendaiSchool", "ClassConstruction", "UPDATE BuzaiBunrui SET KoujiID = 9 WHERE BunruiCode = '000200'",
     "UPDATE BuzaiBunrui SET KoujiID = 1 WHERE BunruiCode = '000200'",
     "UPDATE BuzaiBunrui SET KoujiID = 9 WHERE BunruiCode = '000100'", 4,
     "「部材分類」 水冷チラー の「工事区分」: 機器容量計算では 9、いまのマスターでは 1", nullptr},
    // The copies the project keeps of its own, each with its own window's step.
    {"SendaiSchool", "FullLoadHours", "UPDATE ZenfukaSoutouUntenJikan SET UntenJikan1 = UntenJikan1 + 10", "", "", 0,
     "", nullptr},
    {"SendaiSchool", "Tariff", "UPDATE DenkiRyoukin SET KihonRyoukin = KihonRyoukin * 2", "", "", 0, "", nullptr},
    {"SendaiSchool", "RoomUse", "UPDATE ShituYouto SET SyoumeiHatunetu = SyoumeiHatunetu + 5", "", "", 0, "", nullptr},
    {"SendaiSchool", "WallType", "UPDATE HekitaiKousei SET \"λ\" = \"λ\" * 2", "", "", 0, "", nullptr},

    // The Sapporo clinic (札幌): a water chiller with a gas-fired steam boiler, and with an oil-fired one.
    {"SapporoClinic", "PriceFactor", "UPDATE Buzai SET TankaKakeritu = 59 WHERE BuzaiIDL = 121",
     "UPDATE Buzai SET TankaKakeritu = 95 WHERE BuzaiIDL = 121",
     "UPDATE Buzai SET TankaKakeritu = 59 WHERE BuzaiIDL = 111", 5,
     "「部材」 水冷チラー の「単価掛率」: イニシャルコスト計算では 59、いまのマスターでは 95", nullptr},
    {"SapporoClinic", "GasInput",
     "UPDATE BuzaiKikaku SET EnergySyouhiryou22 = 14.35 WHERE BuzaiIDL = 131 AND KikakuID = 1",
     "UPDATE BuzaiKikaku SET EnergySyouhiryou22 = 16.35 WHERE BuzaiIDL = 131 AND KikakuID = 1",
     "UPDATE BuzaiKikaku SET EnergySyouhiryou22 = 128.8 WHERE BuzaiIDL = 131 AND KikakuID = 6", 5,
     "「部材規格」 蒸気ボイラ(ガス) 0.25t/h の「ガス消費量 (暖房)」: イニシャルコスト計算では 14.35m3/h、いまのマスターでは 16.35m3/h",
     nullptr},
    {"SapporoClinic", "OilInput",
     "UPDATE BuzaiKikaku SET EnergySyouhiryou32 = 18.807 WHERE BuzaiIDL = 132 AND KikakuID = 1",
     "UPDATE BuzaiKikaku SET EnergySyouhiryou32 = 18.07 WHERE BuzaiIDL = 132 AND KikakuID = 1",
     "UPDATE BuzaiKikaku SET EnergySyouhiryou32 = 148.58 WHERE BuzaiIDL = 132 AND KikakuID = 6", 5,
     "「部材規格」 蒸気ボイラ(油) 0.25t/h の「油消費量 (暖房)」: イニシャルコスト計算では 18.807L/h、いまのマスターでは 18.07L/h",
     nullptr},
    {"SapporoClinic", "BoilerTakenAway", KEEP_MODEL("131", "6"), PUT_BACK, "", 0, "", nullptr},
    {"SapporoClinic", "DesignWinterMinimum", "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -15.5 WHERE ChikuID = 1",
     "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -10.5 WHERE ChikuID = 1",
     "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -15.5 WHERE ChikuID = 2", 3,
     "「気象地区」 札幌 の「冬期設計温度 日最低」: 熱負荷計算では -15.5、いまのマスターでは -10.5", nullptr},
    {"SapporoClinic", "JanuaryMinimum",
     "UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = -64 WHERE ChikuID = 1 AND Tuki = 1",
     "UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = -6.4 WHERE ChikuID = 1 AND Tuki = 1",
     "UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = -64 WHERE ChikuID = 2 AND Tuki = 1", 3,
     "「地区明細」 札幌 1 月 の「最低気温」: 熱負荷計算では -64、いまのマスターでは -6.4", nullptr},
    {"SapporoClinic", "MonthHumidity", "UPDATE KisyouChikuMeisai SET TukiHeikinRH = 59 WHERE ChikuID = 1 AND Tuki = 1",
     "UPDATE KisyouChikuMeisai SET TukiHeikinRH = 69 WHERE ChikuID = 1 AND Tuki = 1",
     "UPDATE KisyouChikuMeisai SET TukiHeikinRH = 59 WHERE ChikuID = 2 AND Tuki = 1", 6,
     "「地区明細」 札幌 1 月 の「相対湿度」: ランニングコスト計算では 59、いまのマスターでは 69", nullptr},
    {"SapporoClinic", "BoilerCharacteristic",
     "UPDATE NouryokuTokusei SET BubunFukaTokusei2 = 0.9 WHERE NouryokuTokuseiID = 6",
     "UPDATE NouryokuTokusei SET BubunFukaTokusei2 = 0.98 WHERE NouryokuTokuseiID = 6", "", 6,
     "「能力特性」 蒸気ボイラ の「部分負荷特性の係数 2」: ランニングコスト計算では 0.9、いまのマスターでは 0.98", nullptr},
    {"SapporoClinic", "OilTariff", "UPDATE AburaRyoukin SET Tanka = Tanka * 2", "", "", 0, "", nullptr},
    {"SapporoClinic", "GasTariff", "UPDATE GasRyoukin SET JyuuryouRyoukin = JyuuryouRyoukin * 2", "", "", 0, "", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, MasterReadTableTest, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.building) + "_" + info.param.name;
                         });

}  // namespace

// Every list a run takes whole: the categories a heat-source system's set
// holds (熱源システム部材), a class's linked materials (資材設定), the models a
// choice stopped among (部材規格). A row taken out of its first, a middle or
// its last place, or added, by the keeper after the project was finished:
// the open names it with the earliest run that took the list, each later
// run refuses in the same words, and the step taken as worded gives the
// bytes the project gives run from the start on the master as it now is.
// Changed and changed back names nothing; nor does the same change to a
// list no result took. On the users' Sendai school.
namespace {

// The kind's models in the order VrkM keeps them, `which` moved `by`, their linked materials with them.
#define OF_KIND(kind) "BunruiCode IN (SELECT BunruiCode FROM BuzaiBunrui WHERE BuzaiIDL = " kind ")"
#define RENUMBER(kind, which, by)                                                                                \
    "UPDATE BuzaiKikaku SET KikakuID = -(KikakuID " by ") WHERE BuzaiIDL = " kind " AND KikakuID " which ";"    \
    "UPDATE BuzaiKikaku SET KikakuID = -KikakuID WHERE KikakuID < 0;"                                            \
    "UPDATE BuzaiBunruiRendouShizai SET KikakuID = -(KikakuID " by ") WHERE KikakuID " which " AND " OF_KIND(kind) \
    ";UPDATE BuzaiBunruiRendouShizai SET KikakuID = -KikakuID WHERE KikakuID < 0;"
// A model taken out of its place, as VrkM's 部材規格 deletes it, kept aside; and put back.
#define TAKE_OUT(kind, place)                                                                                     \
    "CREATE TABLE KeptModel AS SELECT * FROM BuzaiKikaku WHERE BuzaiIDL = " kind " AND KikakuID = " place ";"      \
    "CREATE TABLE KeptLinks AS SELECT * FROM BuzaiBunruiRendouShizai WHERE KikakuID = " place " AND " OF_KIND(kind) \
    ";DELETE FROM BuzaiKikaku WHERE BuzaiIDL = " kind " AND KikakuID = " place ";"                                 \
    "DELETE FROM BuzaiBunruiRendouShizai WHERE KikakuID = " place " AND " OF_KIND(kind) ";" RENUMBER(kind, "> " place, "- 1")
#define PUT_BACK_AT(kind, place)                                                                         \
    RENUMBER(kind, ">= " place, "+ 1")                                                                   \
    "INSERT INTO BuzaiKikaku SELECT * FROM KeptModel; INSERT INTO BuzaiBunruiRendouShizai SELECT * FROM KeptLinks;" \
    "DROP TABLE KeptModel; DROP TABLE KeptLinks"
// A model of its own rating inserted at `place`, its figures and materials those of the model at `from`.
#define ADD_AT(kind, place, from, rating)                                                                          \
    "CREATE TABLE NewModel AS SELECT * FROM BuzaiKikaku WHERE BuzaiIDL = " kind " AND KikakuID = " from ";"         \
    "UPDATE NewModel SET KikakuID = " place ", Kikaku1 = '" rating "';"                                           \
    "CREATE TABLE NewLinks AS SELECT * FROM BuzaiBunruiRendouShizai WHERE KikakuID = " from " AND " OF_KIND(kind)  \
    ";UPDATE NewLinks SET KikakuID = " place ";" RENUMBER(kind, ">= " place, "+ 1")                                \
    "INSERT INTO BuzaiKikaku SELECT * FROM NewModel; INSERT INTO BuzaiBunruiRendouShizai SELECT * FROM NewLinks;"  \
    "DROP TABLE NewModel; DROP TABLE NewLinks"
#define TAKE_OUT_ADDED(kind, place) TAKE_OUT(kind, place) "DROP TABLE KeptModel; DROP TABLE KeptLinks"
// A linked material of a class taken out for every model, as 資材設定 deletes it, kept aside; and put back.
#define LINK_OUT(code, linked)                                                                                       \
    "CREATE TABLE KeptLinks AS SELECT * FROM BuzaiBunruiRendouShizai WHERE BunruiCode = '" code "' AND "              \
    "RendouBunruiCode = '" linked "'; DELETE FROM BuzaiBunruiRendouShizai WHERE BunruiCode = '" code "' AND "         \
    "RendouBunruiCode = '" linked "'"
#define LINK_BACK "INSERT INTO BuzaiBunruiRendouShizai SELECT * FROM KeptLinks; DROP TABLE KeptLinks"
#define LINK_ADD(code, linked, value)                                                                              \
    "INSERT INTO BuzaiBunruiRendouShizai SELECT DISTINCT BunruiCode, KikakuID, '" linked "', " value                 \
    " FROM BuzaiBunruiRendouShizai WHERE BunruiCode = '" code "'"
#define LINK_ADDED_OUT(code, linked) \
    "DELETE FROM BuzaiBunruiRendouShizai WHERE BunruiCode = '" code "' AND RendouBunruiCode = '" linked "'"
// A category of a heat-source combination taken out, put back, added.
#define SET_OUT(k1, e1, k2, e2, code)                                                                              \
    "DELETE FROM NetugenSystemBuzai WHERE NetugenSystemID1 = " k1 " AND NetugenEnergyID1 = " e1                     \
    " AND NetugenSystemID2 = " k2 " AND NetugenEnergyID2 = " e2 " AND BunruiCode = '" code "'"
#define SET_IN(k1, e1, k2, e2, code) \
    "INSERT INTO NetugenSystemBuzai VALUES (" k1 ", " e1 ", " k2 ", " e2 ", '" code "')"

class ListRowTableTest : public MasterReadTableTest {};

// What the later runs say first where the record of the model a project chose speaks before the ledger.
#define kChosenModelRefusal "プロジェクトで選んだ機種と異なる機種を指している機器があるため、計算を行いません。"

TEST_P(ListRowTableTest, ARowTakenOutOrAddedIsNamedWithTheRunThatTookTheListAndTheStepMakesARunFromTheStart)
{
    const ReadCase& c = GetParam();
    ControlOf(c.building);

    // Changed and changed back after the run: nothing is said.
    Sql(c.slip);
    Sql(c.mend);
    EXPECT_EQ(Open(Copy("back.vrk")), "");
    CloseProject();
    // The same change to a list no result took: nothing is said.
    if (*c.elsewhere) {
        Sql(c.elsewhere);
        EXPECT_EQ(Open(Copy("elsewhere.vrk")), "");
        CloseProject();
        UseSampleMaster();
    }

    // The keeper's change under the finished project.
    Sql(c.slip);
    const std::string path = Copy("changed.vrk");
    const std::string named = *c.line ? Named(c.earliest, c.line) : std::string();
    EXPECT_EQ(Open(path), named);
    if (!*c.line) {
        EXPECT_NE(opened_.find(OpenWord(c.laterRuns)), std::string::npos) << opened_;
    }
    const auto opened = vrktest::WorkFolderBytes();
    for (int stage = c.earliest + 1; stage <= 6; ++stage) {
        std::string said;
        EXPECT_FALSE(Run(stage, said)) << kRuns[stage - 3];
        if (c.laterRuns)
            EXPECT_EQ(said.rfind(c.laterRuns, 0), 0u) << kRuns[stage - 3] << ": " << said;
        else
            EXPECT_EQ(said, named) << kRuns[stage - 3];
        std::vector<std::string> wrote = vrktest::ChangedWorkFiles(opened, vrktest::WorkFolderBytes());
        std::erase(wrote, std::string(kHeaderWorkFile));
        EXPECT_EQ(wrote, std::vector<std::string>{}) << kRuns[stage - 3] << " wrote nothing but its stage";
        fileio::ReplaceFile(App().WorkDir + kHeaderWorkFile, opened.at(kHeaderWorkFile));
    }
    // The step as worded.
    ASSERT_TRUE(RunFrom(c.earliest));
    const auto stepped = Results();
    CloseProject();
    EXPECT_EQ(Open(path), "") << "nothing more to say";
    CloseProject();
    const auto fromTheStart = RunFromTheStart(c.building, "start.vrk");
    EXPECT_EQ(vrktest::ChangedWorkFiles(fromTheStart, stepped), std::vector<std::string>{});
}

const ReadCase kListCases[] = {
    // The categories of a heat-source system's set: plan 1's water chiller and
    // gas steam boiler, plan 3's multi-split units; no plan's ice storage.
    {"SendaiSchool", "SetFirstAdded", SET_IN("2", "1", "4", "2", "000000"), SET_OUT("2", "1", "4", "2", "000000"),
     SET_IN("5", "1", "5", "1", "000000"), 5,
     "「熱源システム部材」 冷房 水冷チラー (電気)、暖房 蒸気ボイラ (都市ガス) の 吸収式冷温水機(ガス): "
     "イニシャルコスト計算のあとでマスターに加わった行です",
     nullptr},
    {"SendaiSchool", "SetMiddleTakenOut", SET_OUT("6", "1", "6", "1", "030201"), SET_IN("6", "1", "6", "1", "030201"),
     SET_OUT("5", "1", "5", "1", "030201"), 5,
     "「熱源システム部材」 冷房 ビル用マルチ (電気)、暖房 ビル用マルチ (電気) の 天井扇: "
     "イニシャルコスト計算で使った行が、いまのマスターにありません",
     nullptr},
    {"SendaiSchool", "SetMiddleAdded", SET_IN("6", "1", "6", "1", "030300"), SET_OUT("6", "1", "6", "1", "030300"),
     SET_IN("5", "1", "5", "1", "030300"), 5,
     "「熱源システム部材」 冷房 ビル用マルチ (電気)、暖房 ビル用マルチ (電気) の 地下オイルタンク: "
     "イニシャルコスト計算のあとでマスターに加わった行です",
     nullptr},
    {"SendaiSchool", "SetLastTakenOut", SET_OUT("6", "1", "6", "1", "041100"), SET_IN("6", "1", "6", "1", "041100"),
     SET_OUT("5", "1", "5", "1", "041100"), 5,
     "「熱源システム部材」 冷房 ビル用マルチ (電気)、暖房 ビル用マルチ (電気) の 風量調整ダンパー: "
     "イニシャルコスト計算で使った行が、いまのマスターにありません",
     nullptr},
    {"SendaiSchool", "SetLastAdded", SET_IN("6", "1", "6", "1", "050100"), SET_OUT("6", "1", "6", "1", "050100"),
     SET_IN("5", "1", "5", "1", "050200"), 5,
     "「熱源システム部材」 冷房 ビル用マルチ (電気)、暖房 ビル用マルチ (電気) の 機器基礎: "
     "イニシャルコスト計算のあとでマスターに加わった行です",
     nullptr},
    // The water chiller's linked materials (冷水配管, 冷却水配管, 防振架台),
    // for every model and for the 264 kW chosen; the oil absorption chiller-heater's are no plan's.
    {"SendaiSchool", "LinkFirstTakenOut", LINK_OUT("000200", "040000"), LINK_BACK, LINK_OUT("000001", "040000"), 5,
     "「資材設定」 水冷チラー の 冷水配管: イニシャルコスト計算で使った行が、いまのマスターにありません\r\n"
     "「資材設定」 水冷チラー 264kW の 冷水配管: イニシャルコスト計算で使った行が、いまのマスターにありません",
     nullptr},
    {"SendaiSchool", "LinkMiddleTakenOut", LINK_OUT("000200", "040003"), LINK_BACK, LINK_OUT("000001", "040003"), 5,
     "「資材設定」 水冷チラー の 冷却水配管: イニシャルコスト計算で使った行が、いまのマスターにありません\r\n"
     "「資材設定」 水冷チラー 264kW の 冷却水配管: イニシャルコスト計算で使った行が、いまのマスターにありません",
     nullptr},
    {"SendaiSchool", "LinkLastTakenOut", LINK_OUT("000200", "060000"), LINK_BACK, LINK_OUT("000001", "060000"), 5,
     "「資材設定」 水冷チラー の 防振架台: イニシャルコスト計算で使った行が、いまのマスターにありません\r\n"
     "「資材設定」 水冷チラー 264kW の 防振架台: イニシャルコスト計算で使った行が、いまのマスターにありません",
     nullptr},
    {"SendaiSchool", "LinkAdded", LINK_ADD("000200", "040005", "2"), LINK_ADDED_OUT("000200", "040005"),
     LINK_ADD("000001", "040004", "2"), 5,
     "「資材設定」 水冷チラー の ガス配管: イニシャルコスト計算のあとでマスターに加わった行です\r\n"
     "「資材設定」 水冷チラー 264kW の ガス配管: イニシャルコスト計算のあとでマスターに加わった行です",
     nullptr},
    // The gas steam boilers the capacity run compared (0.25 and 0.5 t/h)
    // before it stopped at 0.75 t/h. The one it stopped at, taken out, is a
    // chosen model the master no longer holds (its own words at the open,
    // the capacity run as the step). Those past it are no model it took,
    // nor are the oil-fired ones no plan has.
    {"SendaiSchool", "ModelFirstTakenOut", TAKE_OUT("131", "1"), PUT_BACK_AT("131", "1"), TAKE_OUT_ADDED("131", "6"), 4,
     "「部材規格」 蒸気ボイラ(ガス) 0.25t/h: 機器容量計算で使った行が、いまのマスターにありません",
     kChosenModelRefusal},
    {"SendaiSchool", "ModelMiddleTakenOut", TAKE_OUT("131", "2"), PUT_BACK_AT("131", "2"), TAKE_OUT_ADDED("131", "5"),
     4, "「部材規格」 蒸気ボイラ(ガス) 0.5t/h: 機器容量計算で使った行が、いまのマスターにありません",
     kChosenModelRefusal},
    {"SendaiSchool", "ModelLastTakenOut", TAKE_OUT("131", "3"), PUT_BACK_AT("131", "3"), "", 4,
     "", kLostModelsRefused},
    // The air handlers chosen on both ratings, every model compared, two of
    // 100 kW on the fourth storey: one added after the kind's last, next size
    // up on both ratings, is compared by a run from the start, which takes
    // one of it. One no choice can take (no more cooling nor heating than
    // the last) names nothing.
    {"SendaiSchool", "ModelAddedAfterLast",
     ADD_AT("301", "9", "8", "225") ";UPDATE BuzaiKikaku SET Kikaku2 = '180' WHERE BuzaiIDL = 301 AND KikakuID = 9",
     TAKE_OUT_ADDED("301", "9"), ADD_AT("301", "9", "8", "145"), 4,
     "「部材規格」 空調機 225kW: 機器容量計算のあとでマスターに加わった行です", nullptr},
    {"SendaiSchool", "ModelAdded", ADD_AT("131", "3", "3", "0.6"), TAKE_OUT_ADDED("131", "3"),
     ADD_AT("132", "7", "6", "2.5"), 4,
     "「部材規格」 蒸気ボイラ(ガス) 0.6t/h: 機器容量計算のあとでマスターに加わった行です",
     kChosenModelRefusal},
};

// The users' Fukuoka hotel: the multi-split plan's last category taken out
// of its set. And with its heat loads as an earlier release made them (no
// record of their own), the later runs made in this one: a load pattern its
// guest rooms use changed names the heat loads as the step, not the later
// run whose record shows it.
const ReadCase kHotelCases[] = {
    {"FukuokaHotel", "SetLastTakenOut", SET_OUT("6", "1", "6", "1", "041100"), SET_IN("6", "1", "6", "1", "041100"), "",
     5,
     "「熱源システム部材」 冷房 ビル用マルチ (電気)、暖房 ビル用マルチ (電気) の 風量調整ダンパー: "
     "イニシャルコスト計算で使った行が、いまのマスターにありません",
     nullptr},
    {"FukuokaHotelEarlierLoads", "LoadPattern", "UPDATE FukaPattern SET Jikoku10 = 4 WHERE FukaPatternID = 6",
     "UPDATE FukaPattern SET Jikoku10 = 3 WHERE FukaPatternID = 6",
     "UPDATE FukaPattern SET Jikoku10 = 4 WHERE FukaPatternID = 7", 3,
     "「室内発熱負荷パターン」 ホテル客室 の「10 時」: 機器容量計算では 3、いまのマスターでは 4", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Hotel, ListRowTableTest, ::testing::ValuesIn(kHotelCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.building) + "_" + info.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(Lists, ListRowTableTest, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.building) + "_" + info.param.name;
                         });

}  // namespace
