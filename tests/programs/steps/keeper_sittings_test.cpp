// A master keeper's sittings in the maintenance program's own windows under
// finished projects, each project then opened and run in the main program's
// windows as its engineer does: the users' Sendai schools, Fukuoka hotel and
// Niigata office, and a Nagoya hospital whose engineer typed its units in
// 「熱源機器容量」 (a heat-pump chiller 180 kW × 3, a gas absorber 176 kW × 2).
// - A catalogue update drops the largest air handler and multi-split outdoor
//   unit, which the schools' capacity runs chose: each is named at the open
//   with 「機器容量計算」 as the step, no cost run prices or charges the plan
//   without it, and the step taken gives the bytes a run from the start gives.
// - A slip of ten on the chiller's capacity: asked at the commit; kept, the
//   hospital's typed unit is named with its figure and refused by every run,
//   never replaced; the hotel, which chose the same model from its loads,
//   hears of it too. Mended, both run to what they held.
// - A slip of ten on its price: asked naming both figures as the cell shows
//   them; kept, the estimate refuses it. Mended, the estimates are as before.
// - The gas absorber's 防振架台 deleted in 資材設定 and made again there.
// After each edit is put back, every project is as it was.
#include "calc/capacity/LostModels.h"
#include "calc/capacity/KikakuSelection.h"
#include "core/records/CostResultRecords.h"
#include "platform/qt/vaSpread.h"
#include "tests/programs/steps/MaintenanceSteps.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int32_t kHeatPumpChiller = 111;  // 空冷ヒートポンプチラー: 60 … 180, 236 … 475 kW
constexpr int32_t kGasAbsorber = 101;      // 吸収式冷温水機(ガス)
constexpr int32_t kAirHandler = 301;       // 空調機: … 125, 150 kW
constexpr int32_t kOutdoorUnit = 151;      // ビル用マルチ室外機: … 67, 85 kW

const char* const kRuns[] = {"D11", "D14", "D21", "D23"};

class KeeperSittingsTest : public vrktest::MainProgramFixture {
protected:
    // What the runs leave: every file of the work folder but the listings, which repeat the loads.
    static std::map<std::string, std::string> Results()
    {
        std::map<std::string, std::string> files = vrktest::WorkFolderBytes();
        std::erase_if(files, [](const auto& f) { return f.first.find(".txt") != std::string::npos; });
        return files;
    }
    // The runs from `first` on in the user's order, each from its window; all committed.
    void RunFrom(const char* first)
    {
        bool from = false;
        for (const char* item : kRuns) {
            from = from || std::string(item) == first;
            if (!from) continue;
            std::string said;
            EXPECT_TRUE(RunItem(item, said)) << item << ": " << said;
        }
    }
    // The runs after the step refuse as `lead` says, each writing nothing but its stage.
    void LaterRunsRefuse(const std::vector<const char*>& items, const std::string& lead, const std::string& part)
    {
        for (const char* item : items) {
            SCOPED_TRACE(item);
            const auto [committed, said, changed] = RunItemSaying(item);
            EXPECT_FALSE(committed);
            EXPECT_EQ(said.rfind(lead, 0), 0u) << said;
            EXPECT_NE(said.find(part), std::string::npos) << said;
            for (const std::string& name : changed) EXPECT_EQ(name, kHeaderWorkFile);
        }
    }
    // A users' project run through on the master as it is and saved: finished, as its engineer left it.
    std::string Finished(const std::string& file)
    {
        const std::string path = CopyFieldProject(file);
        OpenProjectFile(path);
        RunFrom("D11");
        results_[path] = Results();
        CloseProject();
        return path;
    }
    // The Nagoya hospital, its units typed in 「熱源機器容量」 and the project finished.
    std::string FinishedHospital()
    {
        Build().NagoyaHospitalProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        vrktest::SampleContracts(Build(), 2);
        OpenBuiltProject("nagoya-hospital.vrk");
        std::string said;
        EXPECT_TRUE(RunItem("D11", said)) << said;
        EXPECT_TRUE(RunItem("D14", said)) << said;
        Type(1, "チラー", 4, "3");  // 180 kW × 3
        Type(2, "吸収", 1, "2");    // 176 kW × 2
        RunFrom("D14");
        const std::string path = App().CurrentBukkenFile;
        results_[path] = Results();
        CloseProject();
        return path;
    }
    // Plan's first unit in 「熱源機器容量」's group `group`: model entry `entry`, `count` typed.
    static void Type(int plan, const char* group, int entry, const char* count)
    {
        ScriptedPrompts none;
        EXPECT_TRUE(vrktest::OnCapacityPage(false, plan, group, [&](frmKikiYouryou& w) {
            vaSpread* g = w.Grid();
            PickComboEntry(g, 3, 1, entry);
            TypeIntoCell(g, 5, 1, QString::fromUtf8(count));
            PressKey(g, Qt::Key_Return);
        })) << group;
    }
    // The first row of plan's group in 「熱源機器容量」: its model cell and count.
    static std::pair<std::string, std::string> Shown(int plan, const char* group)
    {
        std::pair<std::string, std::string> shown;
        ScriptedMessages any([](const std::string&) {});
        vrktest::OnCapacityPage(false, plan, group, [&](frmKikiYouryou& w) {
            shown = {w.Grid()->GetText(3, 1), w.Grid()->GetText(5, 1)};
        });
        return shown;
    }
    // What the open said, where a box of it speaks of the master ("" where none does).
    std::string OpenedSaying(const std::string& path)
    {
        const std::string all = OpenProjectFile(path);
        for (const char* lead : {kLostModelsNamed, "マスターで変更される前の値", "プロジェクトで選んだ機種と異なる"})
            if (all.find(lead) != std::string::npos) return all;
        return {};
    }
    // Opened and closed with nothing run: nothing said of the master, the file as it was.
    void OpensAsItWas(const std::string& path)
    {
        const std::string bytes = ReadFile(path);
        EXPECT_EQ(OpenedSaying(path), "") << path;
        CloseProject();
        EXPECT_TRUE(ReadFile(path) == bytes) << path;
    }
    // The estimate's total of a plan (the sum of its construction types), yen.
    static double Total(int plan)
    {
        double sum = 0;
        for (int t = 1; t <= CostResultRecords::KoujiTypes; ++t)
            sum += Read<InitialKoujiRecord>("INITIAL.WK" + std::to_string(plan), CostResultRecords::InitialKouji(t))
                       .GoukeiKingaku.Value();
        return sum;
    }
    // A model's cells as 部材規格 holds them, for a keeper to type back.
    std::vector<std::string> ModelCells(int32_t kind, int position) const
    {
        const char* fields =
            "Kikaku1, Kikaku2, Kikaku3, Kikaku4, Kikaku5, Tanka1, Tanka2, HoonTosouHi, TekkyoHi, SyuuzenHi, "
            "SecchiMenseki, TeikakuSyuturyoku, EnergySyouhiryou11, EnergySyouhiryou12, EnergySyouhiryou13, "
            "EnergySyouhiryou21, EnergySyouhiryou22, EnergySyouhiryou31, EnergySyouhiryou32";
        const auto rows = SqlRows(MasterPath(), std::string("SELECT ") + fields + " FROM BuzaiKikaku WHERE BuzaiIDL = " +
                                                    std::to_string(kind) + " AND KikakuID = " + std::to_string(position));
        std::vector<std::string> cells;
        if (rows.empty()) return cells;
        std::string row = rows[0];
        for (std::size_t at = 0;;) {
            const std::size_t bar = row.find('|', at);
            std::string cell = row.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
            // The one-price kinds' hidden second price, blanks and figures of 0
            // are no cells to type; a price is typed in whole yen.
            if (cells.size() == 6 || cell == "NULL" || cell == "0" || cell == "0.0") cell.clear();
            if (cells.size() >= 5 && cells.size() <= 9 && cell.size() > 2 && cell.compare(cell.size() - 2, 2, ".0") == 0)
                cell.resize(cell.size() - 2);
            cells.push_back(cell);
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        return cells;
    }

    std::map<std::string, std::map<std::string, std::string>> results_;
};

// Sitting 1: the largest air handler (150 kW) and multi-split outdoor unit
// (85 kW) dropped from the catalogue; the Sendai 5F school's plan 1 and the
// Sendai 3F school's plan 3 chose them from their loads. One copy of each
// takes the step; the other waits for the keeper to type the rows back.
TEST_F(KeeperSittingsTest, AModelDroppedIsNamedWithTheCapacityRunAndTheStepGivesARunFromTheStart)
{
    const struct {
        const char* file;
        int plan;
        const char* unit;  // a line of the words
    } projects[] = {{"sendai-school-5f.vrk", 1, "プラン1 ﾒｲﾝ 空調機 2～3F 系統1: 機器容量計算で選んだ 150kW × 1 は、いまのマスターにありません"},
                    {"sendai-school-3f.vrk", 3, "プラン3 ﾒｲﾝ ビル用マルチ室外機 3F 系統1: 機器容量計算で選んだ 85kW × "}};
    std::vector<std::string> waiting, stepping;
    for (const auto& p : projects) {
        waiting.push_back(Finished(p.file));
        stepping.push_back(CopyFieldProject(p.file, std::string("step-") + p.file));
        fs::copy_file(waiting.back(), stepping.back(), fs::copy_options::overwrite_existing);
        results_[stepping.back()] = results_.at(waiting.back());
    }
    const std::vector<std::string> airHandler = ModelCells(kAirHandler, 8), outdoor = ModelCells(kOutdoorUnit, 8);
    EXPECT_EQ(keeper::DeleteSpecification(kAirHandler, "150"), "この行を削除してもよろしいですか？");
    keeper::DeleteSpecification(kOutdoorUnit, "85");

    for (std::size_t i = 0; i < std::size(projects); ++i) {
        SCOPED_TRACE(projects[i].file);
        for (const std::string& path : {waiting[i], stepping[i]}) {
            const std::string opened = OpenedSaying(path);
            EXPECT_NE(opened.find(kLostModelsNamed), std::string::npos) << opened;
            EXPECT_NE(opened.find(projects[i].unit), std::string::npos) << opened;
            EXPECT_NE(opened.find("「機器容量計算」から計算をやり直してください"), std::string::npos) << opened;
            EXPECT_EQ(opened.find("マスターで変更される前の値"), std::string::npos) << "one box, one step: " << opened;
            // No cost run prices or charges the plan without the unit.
            LaterRunsRefuse({"D21", "D23"}, kLostModelsRefused, projects[i].unit);
            CloseProject();
        }
        // The step as written, then every later run.
        OpenProjectFile(stepping[i]);
        const double before = Total(projects[i].plan);
        RunFrom("D14");
        const auto stepped = Results();
        const double after = Total(projects[i].plan);
        CloseProject();
        EXPECT_EQ(OpenedSaying(stepping[i]), "") << "nothing more to say";
        CloseProject();
        // A run from the start on the master as it now is.
        const std::string control = CopyFieldProject(projects[i].file, "control.vrk");
        OpenProjectFile(control);
        RunFrom("D11");
        EXPECT_EQ(vrktest::ChangedWorkFiles(Results(), stepped), std::vector<std::string>{});
        CloseProject();
        std::cout << projects[i].file << " plan " << projects[i].plan << ": " << std::fixed << before
                  << " yen on the whole catalogue, " << after << " yen after the step\n";
    }

    // The rows typed back as they were: the projects that waited say nothing
    // more and the cost runs their refusals left undone give what they held.
    // The window writes an empty cell as empty text, where the sample master
    // holds blank: the records of the master's reads show that, nothing else.
    keeper::PutBackSpecification(kAirHandler, "", airHandler);
    keeper::PutBackSpecification(kOutdoorUnit, "", outdoor);
    for (const std::string& path : waiting) {
        SCOPED_TRACE(path);
        EXPECT_EQ(OpenedSaying(path), "");
        RunFrom("D21");
        std::vector<std::string> changed = vrktest::ChangedWorkFiles(results_.at(path), Results());
        std::erase_if(changed, [](const std::string& name) { return name.rfind("MREAD", 0) == 0; });
        EXPECT_EQ(changed, std::vector<std::string>{});
        CloseProject();
        EXPECT_EQ(OpenedSaying(path), "");
        CloseProject();
    }
}

// Sitting 2: the heat-pump chiller's 180 kW typed 1800. The hospital's
// engineer typed 180 kW × 3; the Fukuoka hotel chose the model from its loads.
TEST_F(KeeperSittingsTest, ACapacitySlipNeverReplacesTheTypedUnitAndEveryRunNamesIt)
{
    const std::string hospital = FinishedHospital();
    const std::string hotel = Finished("fukuoka-hotel.vrk");
    OpenProjectFile(hospital);
    const auto typed = Shown(1, "チラー");
    CloseProject();
    ASSERT_EQ(typed.second, "3");

    const auto slip = keeper::TypeSpecification(kHeatPumpChiller, "180", "冷凍能力", {"1800"}, {vb::vbYes});
    ASSERT_EQ(slip.size(), 1u);
    EXPECT_EQ(slip[0].asked.rfind("冷凍能力の 1800kW は、入力前の 180kW の 10 倍以上で、前後に並ぶ規格 (118kW、236kW) "
                                  "の大きいほうの 5 倍以上で、",
                                  0),
              0u)
        << slip[0].asked;
    EXPECT_NE(slip[0].asked.find("この値を直すまで計算を行いません。"), std::string::npos) << slip[0].asked;
    EXPECT_EQ(slip[0].shown, "1800");

    const std::string figure = "「冷凍能力」の 1800kW が前後の規格 (118kW、236kW) から大きく外れています";
    {
        const std::string opened = OpenedSaying(hospital);
        EXPECT_NE(opened.find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: 「熱源機器容量」で入力した 180kW × 3 は、いまのマスターにありません "
                              "(機種の番号は、いまは 1800kW を指しています)。" +
                              figure),
                  std::string::npos)
            << opened;
        EXPECT_NE(opened.find("「部材」で部材を選び「規格設定...」で直してください。直せば、選んだ機種と台数のまま計算できます。"),
                  std::string::npos)
            << opened;
        // Every run refuses naming the unit and the figure; the pick stays as typed.
        const auto files = Results();
        LaterRunsRefuse({"D14", "D21", "D23"}, kLostModelsRefused, "180kW × 3 は、いまのマスターにありません");
        EXPECT_EQ(vrktest::ChangedWorkFiles(files, Results()), std::vector<std::string>{kHeaderWorkFile});
        EXPECT_EQ(Shown(1, "チラー").second, "3");
        CloseProject();
    }
    {
        const std::string opened = OpenedSaying(hotel);
        EXPECT_NE(opened.find("空冷ヒートポンプチラー: 機器容量計算で選んだ 180kW × 1 は、いまのマスターにありません"),
                  std::string::npos)
            << opened;
        EXPECT_NE(opened.find(figure), std::string::npos) << opened;
        CloseProject();
    }

    // Mended, as the words say: nothing asked, nothing more to say, and the
    // runs give what the projects held.
    keeper::MendSpecification(kHeatPumpChiller, "1800", "冷凍能力", "180");
    for (const std::string& path : {hospital, hotel}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(OpenedSaying(path), "");
        RunFrom("D14");
        EXPECT_EQ(vrktest::ChangedWorkFiles(results_.at(path), Results()), std::vector<std::string>{});
        if (path == hospital) {
            EXPECT_EQ(Shown(1, "チラー"), typed);
        }
        CloseProject();
        OpensAsItWas(path);
    }
}

// The absorber the hospital's engineer typed, its figure corrected in the
// master (176 kW now 158.4): one box at the open, naming the pick in
// 「熱源機器容量」, which cures.
TEST_F(KeeperSittingsTest, ATypedModelTheMasterCorrectsIsNamedWithThePick)
{
    const std::string hospital = FinishedHospital();
    keeper::MendSpecification(kGasAbsorber, "176", "冷凍能力", "158.4");
    const std::string opened = OpenedSaying(hospital);
    EXPECT_NE(opened.find("プラン2 ﾒｲﾝ 吸収式冷温水機(ガス): 「熱源機器容量」で入力した 176kW × 2 は、いまのマスターにありません"),
              std::string::npos)
        << opened;
    EXPECT_NE(opened.find("「熱源機器容量」で、入力した機器の機種を選び直してください"), std::string::npos) << opened;
    EXPECT_EQ(opened.find("マスターで変更される前の値"), std::string::npos) << "no second box: " << opened;
    EXPECT_EQ(opened.find("「イニシャルコスト計算」から"), std::string::npos) << opened;
    LaterRunsRefuse({"D14", "D21"}, kLostModelsRefused, "176kW × 2");
    // The step: the model picked again (the one the master holds now), two typed.
    Type(2, "吸収", 1, "2");
    RunFrom("D14");
    CloseProject();
    EXPECT_EQ(OpenedSaying(hospital), "");
    CloseProject();
}

// Sitting 3: the heat-pump chiller's 180 kW price, 12,660,000, typed
// 126,600,000. Asked; kept, named at the hotel's open and refused by the
// estimate it names as the step; mended, every estimate as before.
TEST_F(KeeperSittingsTest, APriceSlipIsAskedAndKeptTheEstimateRefusesIt)
{
    const std::string hotel = Finished("fukuoka-hotel.vrk");
    const auto slip = keeper::TypeSpecification(kHeatPumpChiller, "180", "複合単価", {"126600000", "126600000"},
                                                {vb::vbNo, vb::vbYes});
    ASSERT_EQ(slip.size(), 2u);
    EXPECT_EQ(slip[0].asked.rfind("複合単価の 126,600,000円 は、入力前の 12,660,000円 の 10 倍以上で、前後に並ぶ規格 "
                                  "(8,816,000円、16,132,000円) の大きいほうの 5 倍以上で、",
                                  0),
              0u)
        << slip[0].asked;
    EXPECT_EQ(slip[0].shown, "12,660,000") << "いいえ keeps the cell";
    EXPECT_EQ(slip[1].shown, "126,600,000");

    const std::string opened = OpenedSaying(hotel);
    EXPECT_NE(opened.find("「部材規格」 空冷ヒートポンプチラー 180kW の「複合単価」: イニシャルコスト計算では 12,660,000円、"
                          "いまのマスターでは 126,600,000円"),
              std::string::npos)
        << opened;
    EXPECT_NE(opened.find("「イニシャルコスト計算」から計算をやり直してください。"), std::string::npos) << opened;
    // The step refuses the figure: never priced on it.
    LaterRunsRefuse({"D21"}, modCalc::FarBeyondLead(),
                    "「部材規格」 空冷ヒートポンプチラー 180kW の「複合単価」: 126,600,000円 (前後の規格: 8,816,000円、16,132,000円)");
    CloseProject();

    keeper::MendSpecification(kHeatPumpChiller, "180", "複合単価", "12660000");
    EXPECT_EQ(OpenedSaying(hotel), "");
    RunFrom("D21");
    EXPECT_EQ(vrktest::ChangedWorkFiles(results_.at(hotel), Results()), std::vector<std::string>{});
    CloseProject();
    OpensAsItWas(hotel);
}

// Sitting 4: the gas absorber's 防振架台 deleted in 資材設定, the question
// saying what goes; every project with such a plant names it at its open;
// made again in the same window, every project is as it was.
TEST_F(KeeperSittingsTest, ALinkDeletedIsNamedAndMadeAgainInTheSameWindow)
{
    std::vector<std::string> paths;
    for (const char* file : {"sendai-school-5f.vrk", "fukuoka-hotel.vrk", "niigata-office.vrk"}) paths.push_back(Finished(file));
    paths.push_back(FinishedHospital());
    const auto links = SqlRows(MasterPath(), "SELECT * FROM BuzaiBunruiRendouShizai WHERE BunruiCode = '000000' "
                                             "AND RendouBunruiCode = '060000' ORDER BY KikakuID");
    ASSERT_EQ(links.size(), 7u);

    const std::string asked = keeper::DeleteLink(kGasAbsorber, "吸収式冷温水機(ガス)", "防振架台");
    EXPECT_EQ(asked.rfind("「吸収式冷温水機(ガス)」の連動部材「防振架台」を削除します。機器周り数量 (1.0", 0), 0u) << asked;
    EXPECT_NE(asked.find("6 つの規格それぞれの機器周りサイズも削除します。"), std::string::npos) << asked;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::string opened = OpenedSaying(path);
        EXPECT_NE(opened.find("「資材設定」 吸収式冷温水機(ガス) の 防振架台: イニシャルコスト計算で使った行が、"
                              "いまのマスターにありません"),
                  std::string::npos)
            << opened;
        EXPECT_NE(opened.find("「イニシャルコスト計算」から計算をやり直してください。"), std::string::npos) << opened;
        CloseProject();
    }

    keeper::AddLink(kGasAbsorber, "吸収式冷温水機(ガス)", "防振架台", "1", {"3.2", "4.8", "6.3", "9.5", "12.7", "15.8"});
    EXPECT_EQ(SqlRows(MasterPath(), "SELECT * FROM BuzaiBunruiRendouShizai WHERE BunruiCode = '000000' "
                                    "AND RendouBunruiCode = '060000' ORDER BY KikakuID"),
              links);
    for (const std::string& path : paths) OpensAsItWas(path);
}

}  // namespace
