// The monthly energy table and its summer months.
#include "cost/compare/MonthlyEnergyCells.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/ScriptedProgress.h"
#include "core/records/CostResultRecords.h"
#include "cost/running/EnergyCost.h"
#include "reports/pages/clsPrintEnergyCost.h"
#include "reports/text/ReportTextOut.h"
#include "reports/text/clsTextOutObject.h"
#include "tests/support/ProjectFixture.h"

#include <filesystem>
#include <string>

namespace {

class MonthlyEnergyCellsTest : public vrktest::ProjectFixture {};

TEST(SeasonFlagsTest, SummerMonthsFollowTheTariffSetsOtherPeriod)
{
    // Electricity: the other season runs Kikan21 to Kikan22, summer is the rest.
    struct Case {
        int first, last;
        const char* flags;
        bool error;
    };
    const Case cases[] = {
        {10, 6, "      111   ", false},   // summer July to September
        {3, 10, "11        11", false},   // summer November to February, over the year end
        {8, 6, "      1     ", false},    // one summer month
        {9, 9, "11111111 111", false},    // first = last: one month in the other season
        {0, 0, "111111111111", false},    // one season all year
        {13, 6, "111111111111", true},    // a month past December: a data error, all summer
    };
    for (const Case& c : cases) {
        DenkiGaisyaRecord d;
        d.Kikan21.SetInt(c.first);
        d.Kikan22.SetInt(c.last);
        const SeasonFlags f = DenkiSummerFlags(d);
        EXPECT_EQ(f.flags, c.flags) << c.first << "-" << c.last;
        EXPECT_EQ(f.error.empty(), !c.error) << c.first << "-" << c.last;
    }
    // Gas: winter December to March, the summer rows take April to November.
    GasGaisyaRecord g;
    g.Kikan21.SetInt(12);
    g.Kikan22.SetInt(3);
    EXPECT_EQ(GasSummerFlags(g).flags, "   11111111 ");
}

TEST_F(MonthlyEnergyCellsTest, MonthsLandInTheRowsOfTheirSeason)
{
    Build().CostProject();
    const MonthlyEnergyTable t = MonthlyEnergyCells(1, 0);
    EXPECT_EQ(t.denki.flags, "      111   ");
    EXPECT_EQ(t.gas.flags, "   11111111 ");
    // July (column 7) in the summer rows 3, 7 and 10; October in 4, 8 and 11.
    struct Cell {
        int row, col;
        const char* text;
    };
    const Cell cells[] = {
        {3, 7, "7,100"}, {4, 7, ""}, {7, 7, "1,800"}, {8, 7, ""}, {10, 7, "1,600"}, {11, 7, ""},
        {3, 10, ""}, {4, 10, "1,800"}, {7, 10, ""}, {8, 10, "350"}, {10, 10, ""}, {11, 10, "1,000"},
        {12, 7, "10,500"},
        // Gas: April in the summer row, December in the other.
        {13, 4, "400"}, {14, 4, ""}, {13, 12, ""}, {14, 12, "1,700"},
        {15, 1, "600"}, {15, 3, ""}, {16, 7, "250"}, {17, 7, "120"},
        // Hours as stored; 0.0 leaves the cell blank.
        {1, 7, "123.5"}, {1, 6, "250.0"}, {1, 1, ""}, {2, 1, "180.0"}, {5, 7, " 60.0"}, {6, 7, ""},
        {9, 4, "220.0"},
    };
    for (const Cell& c : cells) EXPECT_EQ(t.At(c.row, c.col), c.text) << c.row << "/" << c.col;
}

TEST_F(MonthlyEnergyCellsTest, ASystemWithoutFiguresOrAPlanWithoutResultsStaysBlank)
{
    Build().CostProject();
    std::filesystem::remove(WorkPath("ENERGY.WK1"));
    for (auto [plan, system] : {std::pair{3, 1}, std::pair{1, 0}, std::pair{2, 0}}) {
        const MonthlyEnergyTable t = MonthlyEnergyCells(plan, system);
        for (int r = 1; r <= MonthlyEnergyTable::Rows; ++r)
            for (int c = 1; c <= MonthlyEnergyTable::Cols; ++c)
                EXPECT_EQ(t.At(r, c), "") << plan << "/" << system << " " << r << "/" << c;
    }
    EXPECT_FALSE(std::filesystem::exists(WorkPath("ENERGY.WK1")));
    EXPECT_FALSE(std::filesystem::exists(WorkPath("ENERGY.WK2")));
}

// A month no supplier window writes: the tariff copy is named with the
// months, as every run names it, never read as some other season.
TEST_F(MonthlyEnergyCellsTest, ASupplierMonthOutOfRangeIsNamedAsTheTariffCopys)
{
    Build().CostProject();
    auto d = Read<DenkiGaisyaRecord>("ENERGYRY.WK$", EnergyRyoRecords::DenkiGaisya);
    d.Kikan21.SetInt(13);
    vrktest::ProjectBuilder::Write("ENERGYRY.WK$", EnergyRyoRecords::DenkiGaisya, d);
    try {
        MonthlyEnergyCells(1, 0);
        ADD_FAILURE() << "read";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("料金単価の「電気」の夏季・他季の月が正しくありません。"), std::string::npos)
            << e.what();
    }
}

TEST_F(MonthlyEnergyCellsTest, AMonthsFourHoursAndItsKindsKeepTheirRowsFromTheEngineToThePageAndTheExport)
{
    // January of plan 1's main system as the running-cost engine leaves it,
    // every hour and every kind of electricity different; the engine's
    // accumulator holds the hours [period][mode].
    UseSampleMaster();
    Build().CostProject();
    TukiEnergyTable energy{};
    TukiEnergy& jan = energy[0][0][0];
    jan.Denki[0] = 3100, jan.Denki[1] = 920, jan.Denki[2] = 1200;
    jan.UntenJikan[kUntenHiruma][kUntenReibou] = 11.5;
    jan.UntenJikan[kUntenYakan][kUntenReibou] = 22.5;
    jan.UntenJikan[kUntenHiruma][kUntenDanbou] = 133.5;
    jan.UntenJikan[kUntenYakan][kUntenDanbou] = 44.5;
    jan.NijigawaUntenJikan = 155.5;
    WriteEnergyCost(energy, {1}, EnergyPricing{45, 39, 70, 1, 1, 1});
    std::filesystem::rename(WorkPath("ENERGY.TM1"), WorkPath("ENERGY.WK1"));

    const MonthlyEnergyTable view = MonthlyEnergyCells(1, 0);
    ASSERT_EQ(view.denki.flags[0], ' ') << "January is in the other season";
    PrintChoices choices;
    choices.DateMode = 1;
    choices.DateTexts = {"2006", "4", "1"};
    choices.Plans[1] = {1, 0, 0};
    const std::vector<std::string> page = clsPrintEnergyCost::SystemPage(choices, 1, 1);
    std::unique_ptr<ReportTextOut> out = CreateTextOutKind(7);
    ScriptedProgress progress;
    const std::string folder = (Root() / "out").string() + "/";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(out->OutputText(progress, folder, choices));
    clsTextOutObject grid = out->Grid();

    // The view's rows (昼間 1-4, 夜間 5-8, ２次側 9-11), the page's rows of
    // the month (grid row, day use includes the secondary side) and the
    // export's lines, January's column; 0 where the figure has none.
    struct Figure {
        const char* what;
        int viewRow;
        const char* view;
        int pageRow;
        const char* page;
        long exportLine;
        const char* exported;
    };
    const Figure figures[] = {
        {"昼間 冷房運転", 1, " 11.5", 0, "", 0, ""},
        {"昼間 暖房運転", 2, "133.5", 0, "", 0, ""},
        {"昼間 他季", 4, "3,100", 31, "     4,300", 14, "     4,300"},
        {"夜間 冷房運転", 5, " 22.5", 0, "", 0, ""},
        {"夜間 暖房運転", 6, " 44.5", 0, "", 0, ""},
        {"夜間 他季", 8, "920", 33, "       920", 15, "       920"},
        {"２次側 運転時間", 9, "155.5", 0, "", 0, ""},
        {"２次側 他季", 11, "1,200", 0, "", 0, ""},
        {"夏季 rows stay empty", 3, "", 0, "", 0, ""},
    };
    for (const Figure& f : figures) {
        EXPECT_EQ(view.At(f.viewRow, 1), f.view) << f.what;
        if (f.pageRow) {
            EXPECT_EQ(MidB(page[std::size_t(f.pageRow)], 37, 10), f.page) << f.what;
        }
        if (f.exportLine) {
            EXPECT_EQ(grid.GetCell(f.exportLine, 4), f.exported) << f.what;
        }
    }
    for (int row : {7, 10}) EXPECT_EQ(view.At(row, 1), "") << row;
}

}  // namespace
