// The plant as the user left it in F15/F16, also when the loads move: the
// users' Fukuoka hotel (tests/data/projects/field), models picked and counts
// typed on every kind of row (a central heat-pump chiller and absorber, an
// air handler, a fan coil, a multi-split outdoor unit and indoor units),
// then the capacity run (D14) again through its window after the loads were
// raised (室内顕熱割増係数 1.10 → 1.40 in D11) and after the master's
// climate was corrected (VrkM's 気象地区), as a user meets it. Each row is
// checked by hand: its rating times the characteristic's factor at the
// design temperature, times the units, against the loads the page shows; a
// row is kept while that meets both loads, raised to the fewest that meet
// them and named with both counts when it does not, and every row kept
// against the run's own choice is listed. 「(負荷から選ぶ)」, the notice's
// step, gives the row back to the run.
#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "calc/capacity/ReplacedModels.h"
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/ProjectFile.h"
#include "master/base/KisyouchikuModel.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellDialogs.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/VrkMRegionEdit.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string FieldPath(const std::string& name)
{
    return std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/" + name;
}

// The sample master's capacity characteristics (75_models.sql) at a design
// temperature t: f = a t + c, worked here from the published coefficients.
enum class Curve { None, AirSource, MultiSplit };
double CoolingFactor(Curve c, double t) { return c == Curve::None ? 1 : 1.35 - 0.01 * t; }
double HeatingFactor(Curve c, double t)
{
    return c == Curve::None ? 1 : c == Curve::AirSource ? 0.86 + 0.02 * t : 0.825 + 0.025 * t;
}
// As the page shows a corrected capacity: to the hundredth below.
double Corrected(double rating, double f) { return std::floor(rating * f * 100 + 1e-9) / 100; }

// One row the user left: where it is, the model's ratings, the curve its
// kind corrects them by, and what the user did (a pick, then a count typed).
struct UsersRow {
    bool airSide;
    int plan;
    const char* group;
    int row;
    int pick;         // the model's entry in the row's list (0: not picked)
    const char* typed;  // the count typed ("": the pick's count)
    double cooling, heating;  // kW
    Curve curve;
    const char* unit;   // as the notices name the unit
    const char* model;  // and its model
    double left;        // the count it is left with
};

// A building: its rows, its design temperatures (cooling, heating) in the
// sample master, and a climate corrected in VrkM's 気象地区 (row, column,
// figure) that lowers its loads.
struct Building {
    std::vector<UsersRow> rows;
    double coolingT, heatingT;
    int region, column;
    double corrected;
};

class KeptChoicesTest : public vrktest::MainProgramFixture {
protected:
    // A project opened as the file manager opens it: one of the field's
    // (copied first) or one saved in the projects folder.
    void Open(const std::string& file, bool field = true)
    {
        const std::string path = (Root() / "projects" / file).string();
        std::filesystem::create_directories(Root() / "projects");
        if (field)
            std::filesystem::copy_file(FieldPath(file), path, std::filesystem::copy_options::overwrite_existing);
        SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages quiet([](const std::string&) {});
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }
    // A run's window, `before` done on it, its run; the boxes it showed.
    std::vector<std::string> Run(frmCalcWindow& w, const std::function<void(frmCalcWindow&)>& before = {})
    {
        ScriptedMessages anyBox([](const std::string&) {});
        ShowWindow(&w);
        if (before) before(w);
        EXPECT_TRUE(w.cmdKeisanDo_Click());
        CloseWindow(&w);
        std::vector<std::string> said;
        for (const auto& p : anyBox.ShownPrompts()) said.push_back(p.prompt);
        return said;
    }
    // The heat loads, with 室内顕熱割増係数 typed as `factor` ("" as it is), then the capacities.
    std::vector<std::string> Loads(const char* factor = "")
    {
        frmCalcNetuFuka loads;
        Run(loads, [&](frmCalcWindow& w) {
            if (!*factor) return;
            for (int col : {2, 3}) {
                TypeIntoCell(w.ssCalcKeisuu, col, 1, QString::fromUtf8(factor));
                PressKey(w.ssCalcKeisuu, Qt::Key_Return);
            }
        });
        return Capacities();
    }
    std::vector<std::string> Capacities()
    {
        frmCalcKikiYouryou capacities;
        return Run(capacities);
    }
    // On the page of row `c`, `act` on the grid and the window; saved on close.
    void OnPage(const UsersRow& c, const std::function<void(frmKikiYouryou&, vaSpread*)>& act)
    {
        std::unique_ptr<frmKikiYouryou> window;
        if (c.airSide)
            window = std::make_unique<frmKuuchoukiNouryokuSettei>();
        else
            window = std::make_unique<frmNetugenYouryouSettei>();
        bool found = false;
        ScriptedPrompts none;
        vrktest::WalkCapacityPages(*window, c.plan, [&](int e) {
            if (YouryouListName(window->Entries().at(std::size_t(e))).find(c.group) == std::string::npos) return true;
            found = true;
            act(*window, window->Grid());
            return false;
        });
        EXPECT_TRUE(found) << c.group;
        EXPECT_TRUE(CloseWindow(window.get()));
    }
    // The row as its page shows it.
    YouryouRow Shown(const UsersRow& c)
    {
        YouryouRow row;
        OnPage(c, [&](frmKikiYouryou& w, vaSpread*) { row = w.Page().Rows.at(std::size_t(c.row - 1)); });
        return row;
    }
    // What the user does on the row.
    void Leave(const UsersRow& c, const char* count = nullptr)
    {
        OnPage(c, [&](frmKikiYouryou&, vaSpread* g) {
            if (!count && c.pick > 0) PickComboEntry(g, 3, c.row, c.pick);
            const char* typed = count ? count : c.typed;
            if (*typed) {
                TypeIntoCell(g, 5, c.row, QString::fromUtf8(typed));
                PressKey(g, Qt::Key_Return);
            }
        });
    }

    // By hand: the fewest units of the row's model meeting both loads the
    // page shows, per divided room, at the design temperatures.
    static double Fewest(const UsersRow& c, const YouryouRow& row, double coolingT, double heatingT)
    {
        const double cool = Corrected(c.cooling, CoolingFactor(c.curve, coolingT));
        const double heat = Corrected(c.heating, HeatingFactor(c.curve, heatingT));
        const double lc = CellNumber(row.Text[7]), lh = CellNumber(row.Text[9]);
        const int d = std::max(1, row.Bunkatsu);
        const double n = std::max({1.0, std::ceil(lc / d / cool - 1e-12), std::ceil(lh / d / heat - 1e-12)});
        return n * d;
    }
    static double CellNumber(std::string text)
    {
        std::erase(text, ',');
        return Trim(text).empty() ? 0 : std::stod(text);
    }
    static std::string Said(const std::vector<std::string>& said, const char* heading)
    {
        for (const std::string& s : said)
            if (s.find(heading) != std::string::npos) return s;
        return {};
    }

    // Every row after a run: kept where the count left meets both loads,
    // else the fewest that do, named; `left` the counts the user left.
    void CheckByHand(const std::vector<UsersRow>& rows, const std::vector<std::string>& said,
                     std::vector<double>& left, double coolingT, double heatingT)
    {
        const std::string raised = Said(said, kRaisedCounts);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const UsersRow& c = rows[i];
            SCOPED_TRACE(std::string(c.group) + " plan " + std::to_string(c.plan));
            const YouryouRow row = Shown(c);
            ASSERT_GT(row.Model, 0);
            EXPECT_EQ(row.Model, models_[i]) << "the user's model stays";
            const double need = Fewest(c, row, coolingT, heatingT);
            const double count = CellNumber(row.Text[5]);
            const std::string unit = "プラン" + std::to_string(c.plan);
            if (left[i] >= need) {
                EXPECT_EQ(count, left[i]) << "kept while it meets both loads";
            } else {
                EXPECT_EQ(count, need) << "the fewest that meet them";
                const std::string line = std::string(c.model) + " × " + NumberText(left[i]) + " → " + c.model +
                                         " × " + NumberText(need);
                EXPECT_NE(raised.find(line), std::string::npos) << line << "\n" << raised;
            }
            left[i] = count;
        }
    }
    std::vector<int> models_;  // the models the user left, by row

    // The walk: the rows left, the capacities again over the same loads,
    // raised loads, a climate corrected, a count typed below the loads, and
    // the kept notice's step taken.
    void Walk(const Building& b)
    {
        const std::vector<UsersRow>& rows = b.rows;
        Loads();
        std::vector<double> left;
        for (const UsersRow& c : rows) {
            SCOPED_TRACE(c.unit);
            Leave(c);
            const YouryouRow row = Shown(c);
            left.push_back(CellNumber(row.Text[5]));
            models_.push_back(row.Model);
            // Each left as the user means it: a pick counted on the loads, a count typed.
            EXPECT_EQ(left.back(), c.left);
        }

        // The same loads: every row stays, each listed against the run's own choice.
        std::vector<std::string> said = Capacities();
        const std::string kept = Said(said, kKeptChoices);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string line =
                std::string(rows[i].unit) + ": " + rows[i].model + " × " + NumberText(left[i]) + " (負荷から選ぶと ";
            EXPECT_NE(kept.find(line), std::string::npos) << line << "\n" << kept;
        }
        EXPECT_EQ(Said(said, kReplacedModels), "");
        EXPECT_EQ(Said(said, kRaisedCounts), "");
        CheckByHand(rows, said, left, b.coolingT, b.heatingT);

        // Loads raised: what still meets them stays, the rest is raised and named.
        said = Loads("1.4");
        CheckByHand(rows, said, left, b.coolingT, b.heatingT);

        // The climate corrected in the master: lower loads, every row as left.
        vrktest::EditRegionInVrkM(b.region, b.column, NumberText(b.corrected));
        const double coolingT = b.column == vrktest::kCoolingDesignColumn ? b.corrected : b.coolingT;
        const double heatingT = b.column == vrktest::kCoolingDesignColumn ? b.heatingT : b.corrected;
        said = Loads();
        CheckByHand(rows, said, left, coolingT, heatingT);
        EXPECT_EQ(Said(said, kRaisedCounts), "");

        // A count typed below the loads: raised and named with both counts.
        Leave(rows[0], "1");
        left[0] = 1;
        said = Capacities();
        CheckByHand(rows, said, left, coolingT, heatingT);
        EXPECT_NE(Said(said, kRaisedCounts).find(std::string(rows[0].unit) + ": " + rows[0].model + " × 1 → "),
                  std::string::npos)
            << Said(said, kRaisedCounts);

        // The notice's step: 「(負荷から選ぶ)」, and the run chooses again from the loads.
        OnPage(rows[1], [&](frmKikiYouryou& w, vaSpread* g) {
            PickComboEntry(g, 3, rows[1].row, w.Page().Rows.at(std::size_t(rows[1].row - 1)).FromLoadsEntry());
        });
        said = Capacities();
        EXPECT_EQ(Said(said, kReplacedModels).find(rows[1].unit), std::string::npos) << Said(said, kReplacedModels);
        EXPECT_EQ(Said(said, kKeptChoices).find(rows[1].unit), std::string::npos);
        EXPECT_GT(Shown(rows[1]).Model, 0) << "chosen by the run";
    }
};

// Fukuoka: cooling 35.1 °C, heating -0.5 °C; the cooling design corrected to 32 °C.
TEST_F(KeptChoicesTest, TheHotelKeepsWhatTheUserLeftWhileItMeetsTheLoadsAndRaisesItWhenItDoesNot)
{
    Open("fukuoka-hotel.vrk");
    Walk({{
              {false, 1, "空冷ヒートポンプチラー", 1, 3, "2", 118, 125, Curve::AirSource,
               "プラン1 ﾒｲﾝ 空冷ヒートポンプチラー", "118kW", 2},
              {false, 2, "吸収式冷温水機", 1, 0, "2", 176, 144, Curve::None, "プラン2 ﾒｲﾝ 吸収式冷温水機(ガス)",
               "176kW", 2},
              {true, 1, "空調機", 1, 5, "", 75, 60, Curve::None, "プラン1 ﾒｲﾝ 空調機 B1F 系統2", "75kW", 2},
              {true, 1, "ファンコイルユニット", 9, 4, "", 5.6, 6.2, Curve::None,
               "プラン1 ﾒｲﾝ ファンコイルユニット天井埋込ダクト形 B1F 電気室", "5.6kW", 3},
              {false, 3, "ビル用マルチ室外機", 1, 4, "", 40, 45, Curve::MultiSplit,
               "プラン3 ﾒｲﾝ ビル用マルチ室外機 RF 系統1", "40kW", 2},
              {true, 3, "ビル用マルチ室内機", 9, 0, "5", 11.2, 12.3, Curve::None,
               "プラン3 ﾒｲﾝ ビル用マルチ室内機天井埋込形 1F レストラン", "11.2kW", 5},
          },
          35.1, -0.5, 6, vrktest::kCoolingDesignColumn, 32.0});
}

// Sapporo: cooling 30.7 °C, heating -10.5 °C, where the air-source units are
// bound by heating; the heating design corrected to -8 °C.
TEST_F(KeptChoicesTest, TheSapporoOfficeKeepsWhatTheUserLeftWhileItMeetsTheLoadsAndRaisesItWhenItDoesNot)
{
    Build().FiveStoreyOfficeProject().Site(1, 1);
    Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    {
        // Saved as the program saves a project, and opened as a user opens it.
        WorkFileList list;
        InitWorkFileList(list, 0);
        std::filesystem::create_directories(Root() / "projects");
        ASSERT_TRUE(WriteBukkenFile((Root() / "projects" / "sapporo-office.vrk").string(), list));
        ASSERT_TRUE(DeleteWorkFiles(list));
    }
    Open("sapporo-office.vrk", false);
    Walk({{
              {false, 1, "空冷ヒートポンプチラー", 1, 5, "", 236, 250, Curve::AirSource,
               "プラン1 ﾒｲﾝ 空冷ヒートポンプチラー", "236kW", 3},
              {false, 2, "吸収式冷温水機", 1, 0, "2", 527, 432, Curve::None, "プラン2 ﾒｲﾝ 吸収式冷温水機(ガス)",
               "527kW", 2},
              {true, 1, "空調機", 1, 7, "", 125, 100, Curve::None, "プラン1 ﾒｲﾝ 空調機 1F 系統1", "125kW", 2},
              {true, 1, "ファンコイルユニット", 1, 3, "", 3.6, 4, Curve::None,
               "プラン1 ﾒｲﾝ ファンコイルユニット天井カセット形 1F 会議室", "3.6kW", 4},
              {false, 3, "ビル用マルチ室外機", 1, 6, "", 56, 63, Curve::MultiSplit,
               "プラン3 ﾒｲﾝ ビル用マルチ室外機 1F 系統1", "56kW", 2},
              {true, 3, "外調機", 1, 0, "5", 60, 48, Curve::None, "プラン3 ﾒｲﾝ 外調機 1F 系統2", "60kW", 5},
          },
          30.7, -10.5, 1, 7, -8.0});
}

}  // namespace
