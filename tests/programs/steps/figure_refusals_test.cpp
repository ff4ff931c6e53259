// A keeper's slip kept in the master under the users' finished Sendai 5F
// school, on a figure of a model the school has: the first of its kind (the
// 22.4 kW multi-split outdoor unit), one in the middle (the 264 kW water
// chiller, the 0.75 t/h gas boiler) and the last (the 150 kW air handler);
// its capacity, price, area and inputs; ten times, a thousand times, or a
// tenth. Every run that takes the figure refuses before choosing, pricing or
// charging on it, naming it as 部材規格 shows it, and writes nothing but the
// stage it leaves undone: the capacity run the capacities, the estimate the
// prices, areas and inputs, the running cost the inputs; the cost runs name
// a slipped capacity as the model the project chose that the master no
// longer holds. A figure alone in its column (機器基礎's one area) has
// nothing beside it to be judged by: asked in 部材規格 (figure_slips_test),
// and named at the open once a run has taken it.
#include "calc/capacity/KikakuSelection.h"
#include "calc/capacity/LostModels.h"
#include "base/NumberText.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Slip {
    const char* name;
    int32_t kind;
    int position;
    const char* field;
    double factor;
    const char* shown;                // the figure as the refusal writes it
    std::vector<const char*> runs;    // the runs that take it, in order
};

void PrintTo(const Slip& s, std::ostream* os) { *os << s.name; }

const Slip kSlips[] = {
    {"FirstCapacityTimes10", 151, 1, "Kikaku1", 10, "224kW", {"D14", "D21", "D23"}},
    {"FirstCapacityTenth", 151, 1, "Kikaku1", 0.1, "2.24kW", {"D14", "D21", "D23"}},
    {"MiddleCapacityTimes10", 121, 2, "Kikaku1", 10, "2640kW", {"D14", "D21", "D23"}},
    {"MiddleCapacityTimes1000", 121, 2, "Kikaku1", 1000, "264000kW", {"D14", "D21", "D23"}},
    {"MiddleCapacityTenth", 121, 2, "Kikaku1", 0.1, "26.4kW", {"D14", "D21", "D23"}},
    {"LastCapacityTimes10", 301, 8, "Kikaku1", 10, "1500kW", {"D14", "D21", "D23"}},
    {"LastCapacityTenth", 301, 8, "Kikaku1", 0.1, "15kW", {"D14", "D21", "D23"}},
    {"FirstPriceTimes10", 151, 1, "Tanka1", 10, "22,000,000円", {"D21"}},
    {"MiddlePriceTenth", 121, 2, "Tanka1", 0.1, "1,036,400円", {"D21"}},
    {"LastPriceTimes10", 301, 8, "Tanka1", 10, "95,000,000円", {"D21"}},
    {"FirstPriceTimes100", 151, 1, "Tanka1", 100, "220,000,000円", {"D21"}},
    {"MiddleAreaTimes10", 121, 2, "SecchiMenseki", 10, "88.00㎡", {"D21"}},
    {"MiddleAreaTenth", 121, 2, "SecchiMenseki", 0.1, "0.88㎡", {"D21"}},
    {"LastFanInputTimes10", 301, 8, "EnergySyouhiryou13", 10, "90.00kW/h", {"D21", "D23"}},
    {"MiddleGasInputTimes10", 131, 3, "EnergySyouhiryou22", 10, "490.50m3/h", {"D21", "D23"}},
    {"MiddleGasInputTenth", 131, 3, "EnergySyouhiryou22", 0.1, "4.905m3/h", {"D21", "D23"}},
};

// The school finished once on the sample master, kept for the test program's life.
const std::string& FinishedSchool()
{
    static const struct Kept {
        fs::path folder;
        std::string file;
        Kept()
        {
            std::string pattern = (fs::temp_directory_path() / "vrk-figure-refusals-XXXXXX").string();
            folder = mkdtemp(pattern.data());
            file = (folder / "sendai-school-5f.vrk").string();
        }
        ~Kept() { fs::remove_all(folder); }
    } kept;
    return kept.file;
}

class FigureRefusalsTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<Slip> {
protected:
    std::string Finished()
    {
        const std::string path = (Root() / "projects" / "school.vrk").string();
        if (!fs::exists(FinishedSchool())) {
            OpenProjectFile(CopyFieldProject("sendai-school-5f.vrk", "school.vrk"));
            for (const char* item : {"D11", "D14", "D21", "D23"}) {
                std::string said;
                EXPECT_TRUE(RunItem(item, said)) << item << ": " << said;
            }
            CloseProject();
            fs::copy_file(path, FinishedSchool());
        }
        fs::create_directories(Root() / "projects");
        fs::copy_file(FinishedSchool(), path, fs::copy_options::overwrite_existing);
        return path;
    }
};

TEST_P(FigureRefusalsTest, EveryRunThatTakesTheFigureRefusesItWritingNothing)
{
    const Slip& s = GetParam();
    const std::string path = Finished();
    const std::string where = " WHERE BuzaiIDL = " + std::to_string(s.kind) + " AND KikakuID = " + std::to_string(s.position);
    const std::vector<std::string> held = SqlRows(MasterPath(), std::string("SELECT ") + s.field + " FROM BuzaiKikaku" + where);
    ASSERT_EQ(held.size(), 1u);
    const double figure = std::stod(held[0]) * s.factor;
    const bool text = std::string(s.field).rfind("Kikaku", 0) == 0;
    Sql(std::string("UPDATE BuzaiKikaku SET ") + s.field + " = " +
        (text ? "'" + NumberText(figure) + "'" : NumberText(figure)) + where);
    OpenProjectFile(path);
    for (const char* item : s.runs) {
        SCOPED_TRACE(item);
        const auto [committed, said, changed] = RunItemSaying(item);
        EXPECT_FALSE(committed);
        RecordProperty(item, said);
        // The cost runs name a slipped capacity as a chosen model the master
        // no longer holds, with the figure out of line; any other figure is
        // refused as it stands.
        const bool chosen = text && std::string(item) != "D14";
        EXPECT_EQ(said.rfind(chosen ? kLostModelsRefused : modCalc::FarBeyondLead(), 0), 0u) << said;
        EXPECT_NE(said.find(chosen ? std::string("の ") + s.shown + " が前後の規格 (" : std::string(": ") + s.shown + " (前後の規格: "),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("「部材」で部材を選び「規格設定...」で直し"), std::string::npos) << said;
        for (const std::string& name : changed) EXPECT_EQ(name, kHeaderWorkFile);
    }
    CloseProject();
}

INSTANTIATE_TEST_SUITE_P(Slips, FigureRefusalsTest, ::testing::ValuesIn(kSlips),
                         [](const ::testing::TestParamInfo<Slip>& info) { return std::string(info.param.name); });

}  // namespace
