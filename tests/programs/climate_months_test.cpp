// A region is used only when every month holds its figures. The Morioka
// office on its user's master, whose 盛岡 a keeper has half made (one month
// entered), half cleared (January cleared) or entered in part (temperatures
// only): every run, window, page and export that reads the climate refuses
// it, naming the region and each month with what it lacks and 地区明細 as
// the step, and writes no result. The paths are the table below, which the
// code decides: every place that opens the master's region or month table
// is a row's, or says why it is none.
#include "tests/programs/MissingRegionFixture.h"

#include "reports/pages/PageKinds.h"
#include "reports/text/clsTextOutTatemonoGaiyou.h"
#include "tests/reports/engine/EngineFixture.h"
#include "tests/support/ProgramSources.h"

#include <QRadioButton>

#include <regex>

namespace {

using namespace regiontest;
namespace fs = std::filesystem;

// What a path told the user; empty where it went on without a word.
using Path = std::function<std::string()>;

std::string Told(const ScriptedMessages& said)
{
    std::string text;
    for (const auto& s : said.ShownPrompts()) text += (text.empty() ? "" : "\n") + s.prompt;
    return text;
}

// A run started from its window as the menu opens it; D23 on the method given (0, 1).
std::string RunFrom(const std::function<frmCalcWindow*()>& make, int method = -1)
{
    ScriptedMessages said([](const std::string&) {});
    std::unique_ptr<frmCalcWindow> w(make());
    ShowWindow(w.get());
    if (method >= 0) static_cast<frmCalcRunningCost&>(*w).optEnergyCostCalcType[method]->click();
    const bool done = w->cmdKeisanDo_Click();
    CloseWindow(w.get());
    return done ? std::string() : Told(said);
}

template <class Window>
std::string Opened()
{
    ScriptedMessages said([](const std::string&) {});
    Window w;
    ShowWindow(&w);
    CloseWindow(&w);
    return Told(said);
}

// D23's 空調期間 set back to the master's months (「初期値」, answered yes).
std::string MastersMonths()
{
    ScriptedMessages said([](const std::string&) {});
    said.AnswerMsgBox("設定をマスターデータの値に戻します。", vb::vbYes);
    frmCalcRunningCost w;
    ShowWindow(&w);
    w.cmdKuucyouKikanInit_Click();
    CloseWindow(&w);
    std::string text;
    for (const auto& s : said.ShownPrompts())
        if (s.prompt.find("設定をマスターデータの値に戻します。") == std::string::npos) text += s.prompt;
    return text;
}

std::string PrintedOverview()
{
    ScriptedMessages said([](const std::string&) {});
    int kind = 0;
    while (kind < kPageKindCount && PageKindTitle(kind) != "建物概要・設計条件") ++kind;
    PrintChoices c;
    c.Kinds.fill(true);
    for (auto& plans : c.Plans) plans = {1, 0, 0};
    ScriptedProgress progress;
    const bool done = CreatePageKind(kind)->PrintOut(c, progress, -1);
    return done ? std::string() : Told(said);
}

std::string ExportedOverview(const fs::path& folder)
{
    ScriptedMessages said([](const std::string&) {});
    ScriptedProgress progress;
    clsTextOutTatemonoGaiyou text;
    fs::create_directories(folder);
    PrintChoices choices;
    choices.DateMode = 1;
    choices.DateTexts = {"2026", "12", "15"};
    return text.OutputText(progress, folder.string() + "/", choices) ? std::string() : Told(said);
}

struct Row {
    const char* name;
    Path path;
};

std::vector<Row> Rows(const fs::path& root)
{
    return {
        {"熱負荷計算", [] { return RunFrom([] { return new frmCalcNetuFuka; }); }},
        {"機器容量計算", [] { return RunFrom([] { return new frmCalcKikiYouryou; }); }},
        {"イニシャルコスト計算", [] { return RunFrom([] { return new frmCalcInitialCost; }); }},
        {"ランニングコスト計算 (年間熱負荷計算法)", [] { return RunFrom([] { return new frmCalcRunningCost; }, 0); }},
        {"ランニングコスト計算 (全負荷相当運転時間法)", [] { return RunFrom([] { return new frmCalcRunningCost; }, 1); }},
        {"ランニングコスト計算 空調期間の初期値", MastersMonths},
        {"熱源容量設定", Opened<frmNetugenYouryouSettei>},
        {"空調機能力設定", Opened<frmKuuchoukiNouryokuSettei>},
        {"建物概要・設計条件の印刷", PrintedOverview},
        {"建物概要のテキスト出力", [root] { return ExportedOverview(root / "export"); }},
    };
}

// Every place in the code that opens the region or month table, and the
// rows that reach it, or why it is none.
struct Place {
    const char* source;
    std::vector<std::string> rows;
    const char* why = "";
};

const Place kPlaces[] = {
    {"core/ClimateRegion.cpp", {}, "the guard itself: the place and its months"},
    {"calc/loads/KisyouData.cpp",
     {"熱負荷計算", "ランニングコスト計算 (年間熱負荷計算法)", "ランニングコスト計算 (全負荷相当運転時間法)"}},
    {"calc/capacity/clsCalcKikiYouryou.cpp", {"機器容量計算"}},
    {"calc/frame/ResultFrame.cpp", {"熱源容量設定", "空調機能力設定", "機器容量計算", "イニシャルコスト計算"}},
    {"cost/initial/EquipmentPhases.cpp", {"イニシャルコスト計算"}},
    {"cost/running/clsCalcRunningCost.cpp",
     {"ランニングコスト計算 (年間熱負荷計算法)", "ランニングコスト計算 (全負荷相当運転時間法)"}},
    {"cost/running/RunningCostSettei.cpp", {"ランニングコスト計算 空調期間の初期値"}},
    {"reports/data/BuildingOverviewData.cpp", {"建物概要・設計条件の印刷", "建物概要のテキスト出力"}},
    {"design/building/TatemonoGaiyouModel.cpp", {}, "F01's list of the regions' names, where one is chosen"},
    {"design/building/TatemonoDefaults.cpp", {},
     "the months F01 takes for a region chosen: none from a row not whole (SaveTatemono)"},
    {"master/base/KisyouchikuModel.cpp", {}, "VrkM's 気象地区 and 地区明細, where the figures are entered"},
};

// The sources that open the master's region or month table.
std::set<std::string> SourcesOpeningTheClimate()
{
    const std::regex opens(R"((OpenTable|OpenKeyed|ReadMasterList)\([^"]*"KisyouChiku(Meisai)?")");
    std::set<std::string> found;
    vrktest::ForEachSourceLine(VRK_SOURCE_DIR, [&](const std::string& source, std::string& line) {
        if (std::regex_search(line, opens)) found.insert(source);
    });
    return found;
}

// 盛岡's months as a keeper left them.
struct HalfMade {
    const char* name;
    std::string sql;
    std::string months;  // the line naming the months and what they lack
};

const char* const kNoMorioka =
    "DELETE FROM KisyouChiku WHERE ChikuID = 8; DELETE FROM KisyouChikuMeisai WHERE ChikuID = 8;";
const std::string kZeroed = "TukiHeikinMinDB = 0, TukiHeikinMaxDB = 0, TukiHeikinRH = 0, KisetuID = 0, NissyouRitu = 0";

const HalfMade kHalfMade[] = {
    // A row added in VrkM, only January entered.
    {"OneMonthEntered", "UPDATE KisyouChikuMeisai SET " + kZeroed + " WHERE ChikuID = 8 AND Tuki > 1;",
     "2月～12月: 最低気温・最高気温・相対湿度・季節・日照率"},
    // January's figures cleared in 地区明細 (its season a list, kept).
    {"OneMonthCleared",
     "UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = 0, TukiHeikinMaxDB = 0, TukiHeikinRH = 0, NissyouRitu = 0 "
     "WHERE ChikuID = 8 AND Tuki = 1;",
     "1月: 最低気温・最高気温・相対湿度・日照率"},
    {"OnlyTemperatures",
     "UPDATE KisyouChikuMeisai SET TukiHeikinRH = 0, KisetuID = 0, NissyouRitu = 0 WHERE ChikuID = 8;",
     "1月～12月: 相対湿度・季節・日照率"},
};

class ClimateMonthsTest : public MissingRegionTest, public enginetest::EngineOutput {
protected:
    void SetUp() override
    {
        MissingRegionTest::SetUp();
        UseDevice();
    }
};

TEST_F(ClimateMonthsTest, EveryPathThatReadsTheClimateNamesEachMonthNotEntered)
{
    // The table follows the code.
    const std::set<std::string> opening = SourcesOpeningTheClimate();
    const std::vector<Row> rows = Rows(Root());
    std::set<std::string> listed;
    for (const Place& p : kPlaces) {
        listed.insert(p.source);
        EXPECT_TRUE(opening.count(p.source)) << p.source << " no longer opens the climate: the table is out of date";
        EXPECT_TRUE(p.rows.empty() != std::string(p.why).empty()) << p.source << ": its rows, or why it is none";
        for (const std::string& r : p.rows)
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const Row& x) { return x.name == r; })) << r;
    }
    for (const std::string& source : opening)
        EXPECT_TRUE(listed.count(source)) << source << " opens the climate: give it its rows, or say why it is none";

    for (const HalfMade& h : kHalfMade) {
        SCOPED_TRACE(h.name);
        Sql(kNoMorioka);
        Sql(kMoriokaSql);
        Sql(h.sql);
        OpenNaming("");
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            const std::string told = r.path();
            EXPECT_NE(told.find("気象地区 盛岡 の月別平年値に、入力されていない月があります。"), std::string::npos) << told;
            EXPECT_NE(told.find("\r\n    " + h.months + "\r\n"), std::string::npos) << told;
            EXPECT_NE(told.find("「気象地区」で 盛岡 を選び「地区明細...」で入力してから"), std::string::npos) << told;
            const auto after = Results();
            for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name << " written";
        }
        ScriptedMessages any([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }

    // Its months entered whole again, every path goes on.
    Sql(kNoMorioka);
    Sql(kMoriokaSql);
    OpenNaming("");
    for (const Row& r : rows) EXPECT_EQ(r.path(), "") << r.name;
}

}  // namespace
