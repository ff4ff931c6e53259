// A keeper's extra zeros (ten, a hundred, a thousand times) on a water
// chiller's capacity and a steam boiler's output, which the users' Sendai
// school's plan 1 runs on, and on a return grille's air volume, which the
// Fukuoka hotel's rooms take, typed in the maintenance program's 部材規格 as
// a keeper types them, after the project's estimate. The commit asks, naming
// the figures listed beside it; 「いいえ」 keeps the cell as it was,
// 「はい」 enters the figure. Saved so, it is never chosen or priced on: the
// estimate refuses it, and so does the capacity run where it chooses the
// kind, naming the model, the figure and the step, and writing nothing but
// the refused stage. The figure put back as the words say, the runs give the
// bytes they gave before.
#include "calc/capacity/KikakuSelection.h"
#include "calc/capacity/LostModels.h"
#include "tests/programs/steps/MaintenanceSteps.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Slip {
    const char* name;
    const char* file;
    int32_t kind;
    const char* model;    // the row's first figure, as 部材規格 shows it
    const char* caption;  // the column typed in
    const char* figure;   // as the master holds it
    const char* typed;
    const char* beside;   // the figures listed before and after it, as the question names them
    const char* row;      // the model as a refusal names it, with the figure typed
    bool chosenByCapacity;
    const char* unit;
};

const Slip kSlips[] = {
    {"ChillerTimes10", "sendai-school-5f.vrk", 121, "264", "冷凍能力", "264", "2640", "(176kW、352kW)", "水冷チラー 2640kW", true, "kW"},
    {"ChillerTimes100", "sendai-school-5f.vrk", 121, "264", "冷凍能力", "264", "26400", "(176kW、352kW)", "水冷チラー 26400kW", true, "kW"},
    {"ChillerTimes1000", "sendai-school-5f.vrk", 121, "264", "冷凍能力", "264", "264000", "(176kW、352kW)", "水冷チラー 264000kW", true, "kW"},
    {"BoilerTimes10", "sendai-school-5f.vrk", 131, "0.75", "蒸発量", "0.75", "7.5", "(0.5t/h、1t/h)", "蒸気ボイラ(ガス) 7.5t/h", true, "t/h"},
    {"BoilerTimes100", "sendai-school-5f.vrk", 131, "0.75", "蒸発量", "0.75", "75", "(0.5t/h、1t/h)", "蒸気ボイラ(ガス) 75t/h", true, "t/h"},
    {"BoilerTimes1000", "sendai-school-5f.vrk", 131, "0.75", "蒸発量", "0.75", "750", "(0.5t/h、1t/h)", "蒸気ボイラ(ガス) 750t/h", true, "t/h"},
    {"GrilleTimes10", "fukuoka-hotel.vrk", 812, "500", "風量", "900", "9000", "(550m3/h、1300m3/h)", "吸込口 500mm", false, "m3/h"},
    {"GrilleTimes100", "fukuoka-hotel.vrk", 812, "500", "風量", "900", "90000", "(550m3/h、1300m3/h)", "吸込口 500mm", false, "m3/h"},
    {"GrilleTimes1000", "fukuoka-hotel.vrk", 812, "500", "風量", "900", "900000", "(550m3/h、1300m3/h)", "吸込口 500mm", false, "m3/h"},
};

// A case named in the test's output by its name, not its bytes.
void PrintTo(const Slip& s, std::ostream* os) { *os << s.name; }

// The work folder but the load listings, which repeat the loads.
std::map<std::string, std::string> Results()
{
    std::map<std::string, std::string> files = vrktest::WorkFolderBytes();
    std::erase_if(files, [](const auto& f) { return f.first.find(".txt") != std::string::npos; });
    return files;
}

class KeeperExtraZeroTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<Slip> {
protected:
    // The run refused over the figure: named with the figures beside it and
    // the step, nothing written but the stage it leaves undone. Where the
    // project chose the model, the runs after the capacity run name the
    // unit whose model the master no longer holds, with the same figures.
    void Refuses(const char* item, const char* first = "", const char* step = "")
    {
        SCOPED_TRACE(item);
        const Slip& s = GetParam();
        const auto [committed, said, changed] = RunItemSaying(item);
        EXPECT_FALSE(committed);
        RecordProperty(item, said);
        const std::string beside = std::string(s.beside).substr(1, std::string(s.beside).size() - 2);
        if (std::string(first) == kLostModelsRefused) {
            EXPECT_EQ(said.rfind(kLostModelsRefused, 0), 0u) << said;
            EXPECT_NE(said.find("「" + std::string(s.caption) + "」の " + s.typed + s.unit + " が前後の規格 (" + beside +
                                ") から大きく外れています"),
                      std::string::npos)
                << said;
            EXPECT_NE(said.find("「部材」で部材を選び「規格設定...」で直してください"), std::string::npos) << said;
        } else {
            EXPECT_EQ(said.rfind(modCalc::FarBeyondLead(), 0), 0u) << said;
            EXPECT_NE(said.find("「部材規格」 " + std::string(s.row) + " の「" + s.caption + "」: " + s.typed + s.unit +
                                " (前後の規格: " + beside + ")"),
                      std::string::npos)
                << said;
            EXPECT_NE(said.find("「部材」で部材を選び「規格設定...」で直してから、" + std::string(step)), std::string::npos)
                << said;
        }
        for (const std::string& name : changed) EXPECT_EQ(name, kHeaderWorkFile);
    }
};

TEST_P(KeeperExtraZeroTest, AskedAtCommitAndSavedAnywayNeverChosenOrPriced)
{
    const Slip& s = GetParam();
    OpenFieldProject(s.file);
    for (const char* item : {"D11", "D14", "D21"}) {
        std::string said;
        ASSERT_TRUE(RunItem(item, said)) << item << ": " << said;
    }
    const auto finished = Results();

    // Asked at the commit: no keeps the cell, yes enters the figure.
    const auto typed = keeper::TypeSpecification(s.kind, s.model, s.caption, {s.typed, s.typed}, {vb::vbNo, vb::vbYes});
    ASSERT_EQ(typed.size(), 2u);
    for (const keeper::TypedSpecification& t : typed) {
        EXPECT_NE(t.asked.find(std::string(s.caption) + "の " + s.typed), std::string::npos) << t.asked;
        EXPECT_NE(t.asked.find(s.beside), std::string::npos) << t.asked;
    }
    RecordProperty("asked", typed[0].asked);
    EXPECT_EQ(typed[0].shown, s.figure);
    EXPECT_EQ(typed[1].shown, s.typed);

    // Saved so: refused where it would be chosen or priced, with the run
    // that first takes it as the step.
    if (s.chosenByCapacity) {
        Refuses("D21", kLostModelsRefused);
        Refuses("D14", "", "この計算をやり直してください。");
    } else {
        Refuses("D21", "", "この計算をやり直してください。");
        std::string said;
        EXPECT_TRUE(RunItem("D14", said)) << "the capacity run never reads the kind: " << said;
        Refuses("D21", "", "この計算をやり直してください。");
    }

    // The figure put back as the words say: the runs give what they gave.
    const std::string now = std::string(s.model) == s.figure ? s.typed : s.model;
    const auto mended = keeper::TypeSpecification(s.kind, now, s.caption, {s.figure}, {0});
    ASSERT_EQ(mended.size(), 1u);
    EXPECT_EQ(mended[0].asked, "");
    for (const char* item : {"D14", "D21"}) {
        std::string said;
        EXPECT_TRUE(RunItem(item, said)) << item << ": " << said;
    }
    EXPECT_EQ(vrktest::ChangedWorkFiles(finished, Results()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Slips, KeeperExtraZeroTest, ::testing::ValuesIn(kSlips),
                         [](const ::testing::TestParamInfo<Slip>& info) { return std::string(info.param.name); });

}  // namespace
