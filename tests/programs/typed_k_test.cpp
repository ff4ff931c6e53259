// A K typed over in the building overview is the user's figure: the users'
// Niigata office and Sendai school (tests/data/projects/field) with every
// kind of construction's K typed below (× 0.8), at and above (× 1.25) the K
// its layers give (the glass's and the soil's at and around the figure the
// project holds), in the overview's own cells, then the runs in the user's
// order from their windows: heat loads, capacities, the estimate and the
// running cost all commit, none of them calling a file damaged or records
// lost. The loads are those of the typed K: a room's glass and partition
// conduction (K × A × Δt) scale with the K typed, hour for hour, against
// the run at the build-up's K; the heat source's heating peak rises with K.
#include "base/NumberText.h"
#include "tests/design/building/ui/OverviewDriver.h"
#include "tests/programs/MissingRegionFixture.h"
#include "tests/support/WindowRuns.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// K of a construction's layers as a textbook gives it, 1 / (1/α1 + ΣR + 1/α2),
// the surface coefficients of its kind (W/m²K; a slab on ground has no second
// side), rounded half up to the three decimals the overview shows.
double BuildUpK(int kind, const std::vector<KouseiZairyouData>& layers)
{
    double sum = 0;
    for (const KouseiZairyouData& l : layers) sum += l.R;
    const double outdoor = 1.0 / 23, indoor = 1.0 / 9;
    switch (kind) {
    case 3: case 4: case 7: sum += outdoor + indoor; break;  // outer wall, roof, pilotis ceiling
    case 5: case 6: sum += 2 * indoor; break;               // inner wall, ceiling and floor
    case 8: sum += indoor; break;                           // slab on ground
    default: break;
    }
    return std::floor(1000 / sum + 0.5) / 1000;
}

std::string Three(double k)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::floor(k * 1000 + 0.5) / 1000);
    return text;
}

// The hour lines of the rooms' listing, in order: the fifteen figures of each.
std::vector<std::vector<double>> RoomHours()
{
    std::ifstream in(App().WorkDir + kLoadListingFiles[0], std::ios::binary);
    std::vector<std::vector<double>> hours;
    for (std::string line; std::getline(in, line);) {
        if (line.find('\t') == std::string::npos || line.empty() || !std::isdigit(static_cast<unsigned char>(line[line.find_first_not_of(' ')])))
            continue;
        std::istringstream cells(line.substr(line.find('\t') + 1));
        std::vector<double> figures;
        for (std::string cell; std::getline(cells, cell, '\t');) figures.push_back(std::stod(cell));
        hours.push_back(figures);
    }
    return hours;
}

struct FieldProject {
    const char* name;
    const char* file;
};

class TypedKTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<FieldProject> {
protected:
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        path = (Root() / "projects" / GetParam().file).string();
        fs::create_directories(Root() / "projects");
        fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/" + GetParam().file, path);
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }

    // What each construction's K is typed as: the build-up's (layers) or the
    // project's figure (glass, soil) times `factor`, typed into the overview's
    // cells as the user types them; the K typed, by cell.
    std::map<std::string, double> TypeKs(double factor)
    {
        std::map<std::string, double> typed;
        ScriptedMessages said([](const std::string&) {});
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        OverviewDriver d;
        d.w = &f01;
        const TatemonoGaiyouModel& m = f01.Model();
        // The project's own figures (glass, soil) as it held them before any was typed over.
        auto type = [&](vaSpread* grid, int col, int row, double k, const std::string& what) {
            k = base_.emplace(what, k).first->second;
            const std::string text = Three(k * factor);
            d.TypeCell(grid, col, row, QString::fromStdString(text));
            EXPECT_EQ(grid->GetText(col, row), text) << what;
            typed[what] = std::stod(text);
        };
        for (int row = 1; row <= kHekitaiRows; ++row) {
            const HekitaiTableRow& h = m.Hekitai(row);
            const double k = row < kHekitaiRows ? BuildUpK(HekitaiKindOfRow(row), h.Hekitai.KouseiZairyou) : Val(h.K);
            type(d.Walls(), 2, row, k, "wall kind " + std::to_string(row));
        }
        for (int row = 1; row <= kFloorRows && m.Floor(row).Value != 0; ++row) {
            const FloorTableRow& r = m.Floor(row);
            type(d.Floor(), colGaihekiK, row, BuildUpK(3, r.Gaiheki.KouseiZairyou), "outer wall " + std::to_string(row));
            if (!Trim(r.Text[colGlassK]).empty())
                type(d.Floor(), colGlassK, row, Val(r.Text[colGlassK]), "glass " + std::to_string(row));
        }
        EXPECT_TRUE(f01.Model().CheckTatemonoEntry()) << m.IncompleteFieldName(m.FirstIncompleteField());
        EXPECT_TRUE(CloseWindow(&f01));
        for (const auto& s : said.ShownPrompts()) ADD_FAILURE() << "the overview said: " << s.prompt;
        return typed;
    }

    // The chain from the runs' windows; what each said where it did not commit.
    void RunTheChain()
    {
        const std::function<frmCalcWindow*()> runs[] = {
            [] { return new frmCalcNetuFuka; }, [] { return new frmCalcKikiYouryou; },
            [] { return new frmCalcInitialCost; }, [] { return new frmCalcRunningCost; }};
        for (const auto& make : runs) {
            ScriptedMessages said([](const std::string&) {});
            const bool committed = vrktest::RunFromWindow(make);
            std::string text;
            for (const auto& s : said.ShownPrompts()) text += s.prompt + "\n";
            EXPECT_TRUE(committed) << text;
            EXPECT_EQ(text.find("記録がなくなっています"), std::string::npos) << text;
            EXPECT_EQ(text.find("壊れて"), std::string::npos) << text;
        }
    }

    static int64_t HeatingPeak()
    {
        const Maxfuka2Day d = Read<Maxfuka2Record>("MAXFUKA2.WK1", 1).ReiDan[1];
        return d.Jikoku[d.SaidaiJikoku.Int()].Goukei.Int();
    }

    std::string path;
    std::map<std::string, double> base_;
};

TEST_P(TypedKTest, EveryRunTakesTheKTypedBelowAtOrAboveTheBuildUps)
{
    struct Run {
        std::map<std::string, double> typed;
        std::vector<std::vector<double>> hours;
        int64_t heating = 0;
    };
    std::map<double, Run> runs;
    for (double factor : {1.0, 0.8, 1.25}) {
        SCOPED_TRACE(factor);
        Run& r = runs[factor];
        r.typed = TypeKs(factor);
        RunTheChain();
        r.hours = RoomHours();
        r.heating = HeatingPeak();
        std::cout << GetParam().name << " K × " << factor << ": plan 1 heating peak " << r.heating << " W\n";
    }
    const Run& at = runs.at(1.0);
    // Glass conduction (column 2) and partition conduction (column 4) scale with their K.
    for (double factor : {0.8, 1.25}) {
        const Run& r = runs.at(factor);
        ASSERT_EQ(r.hours.size(), at.hours.size());
        // Every row's glass typed at the same factor of its own (rounding aside).
        const double glass = factor;
        const double partition = r.typed.at("wall kind 2") / at.typed.at("wall kind 2");
        int checked = 0;
        for (std::size_t h = 0; h < at.hours.size(); ++h) {
            for (const auto& [column, ratio] : {std::pair{1, glass}, std::pair{3, partition}}) {
                const double expected = at.hours[h][std::size_t(column)] * ratio;
                if (expected == 0) continue;
                EXPECT_NEAR(r.hours[h][std::size_t(column)], expected, 3 + 0.01 * std::fabs(expected))
                    << "line " << h << " column " << column;
                ++checked;
            }
        }
        EXPECT_GT(checked, 100);
        std::cout << GetParam().name << " K × " << factor << ": " << checked
                  << " glass and partition figures scale with the K typed\n";
    }
    EXPECT_LT(runs.at(0.8).heating, at.heating);
    EXPECT_LT(at.heating, runs.at(1.25).heating);
}

INSTANTIATE_TEST_SUITE_P(Users, TypedKTest,
                         ::testing::Values(FieldProject{"NiigataOffice", "niigata-office.vrk"},
                                           FieldProject{"SendaiSchool5F", "sendai-school-5f.vrk"}),
                         [](const ::testing::TestParamInfo<FieldProject>& info) { return std::string(info.param.name); });

}  // namespace
