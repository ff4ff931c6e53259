// The report kinds written as text files: the builder's cost project against
// golden files (CP932 bytes), the cases of each kind's layout, and failed
// exports that leave an earlier file whole.
#include "base/cp932.h"
#include "core/ScriptedProgress.h"
#include "core/UnchargedModeLoads.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "core/records/TatemonoRecords.h"
#include "reports/text/ReportTextOut.h"
#include "tests/support/DamagedInitial.h"
#include "tests/support/Golden.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

class TextExportsTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        App().CurrentBukkenFile = (Root() / "本社ビル.VRK").string();
        folder_ = (Root() / "out").string() + "/";
        std::filesystem::create_directories(folder_);
        choices_.DateMode = 1;
        choices_.DateTexts = {"2006", "4", "1"};
        choices_.Plans[0] = {1, 0, 1};
        choices_.Plans[1] = {1, 0, 1};
    }
    void TearDown() override
    {
        App().CurrentBukkenFile.clear();
        ProjectFixture::TearDown();
    }

    void PlanNames(const std::string& a, const std::string& b, const std::string& c)
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(WorkPath("HEADER.WK$"), h);
        h.PlanName[0].SetText(a);
        h.PlanName[1].SetText(b);
        h.PlanName[2].SetText(c);
        WriteHeaderFile(WorkPath("HEADER.WK$"), h);
    }

    // Exports kind `kind`; the grid it filled stays in `grid`.
    bool Export(int kind, clsTextOutObject* grid = nullptr)
    {
        std::unique_ptr<ReportTextOut> out = CreateTextOutKind(kind);
        EXPECT_NE(out, nullptr) << kind;
        if (!out) return false;
        ScriptedProgress progress;
        const bool ok = out->OutputText(progress, folder_, choices_);
        EXPECT_EQ(progress.MessageTitle(), out->Title());
        if (grid) *grid = out->Grid();
        path_ = out->FileName(folder_);
        return ok;
    }

    std::string Written() const
    {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The written file's lines, decoded, without their CR LF.
    std::vector<std::string> Lines() const
    {
        const std::string text = cp932::FromSjis(Written());
        std::vector<std::string> lines;
        std::size_t at = 0;
        for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        EXPECT_EQ(at, text.size()) << "every line ends in CR LF";
        return lines;
    }
    int Temporaries() const
    {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder_))
            if (e.path().string() != path_) ++n;
        return n;
    }

    std::string folder_, path_;
    PrintChoices choices_;
};

// The builder's cost project: plans 1 and 3, each with a main and a sub
// system; plan 3's sub system has no energy figures.
class CostExportsTest : public TextExportsTest {
protected:
    void SetUp() override
    {
        TextExportsTest::SetUp();
        Build().CostProject().Stages("1111111");  // its runs done, as they leave it
        Build().BukkenName("テスト物件 本社ビル新築工事");
        PlanNames("標準案", "比較案", "全電化案");
    }
};

TEST_F(CostExportsTest, EveryKindOfTheCostProjectAgainstItsGoldenFile)
{
    const struct {
        int kind;
        const char* file;  // the name on disk, UTF-8
        const char* golden;
    } kinds[] = {
        {4, "イニシャルコスト合計表本社ビル.TXT", "initial_cost_total.txt"},
        {5, "イニシャルコスト内訳書本社ビル.TXT", "initial_cost_breakdown.txt"},
        {6, "エネルギーコスト合計表本社ビル.TXT", "energy_cost_total.txt"},
        {7, "エネルギーコスト内訳書本社ビル.TXT", "energy_cost_breakdown.txt"},
        {8, "年間経常費本社ビル.TXT", "nenkan_keijyouhi.txt"},
    };
    for (const auto& k : kinds) {
        ASSERT_TRUE(Export(k.kind)) << k.kind;
        EXPECT_EQ(path_, folder_ + k.file);
        ASSERT_TRUE(std::filesystem::exists(path_)) << k.file;
        const std::string bytes = Written();
        EXPECT_EQ(bytes, vrktest::GoldenBytes(std::string(VRK_SOURCE_DIR) + "/tests/reports/text/golden/" + k.golden,
                                              bytes))
            << k.golden;
    }
    for (int kind : {0, 2, 3, 9}) EXPECT_EQ(CreateTextOutKind(kind), nullptr) << kind;
}

// Plan 3 priced and charged with its chiller chosen as none: every export
// of the plans' totals marks it "(不完全)" beside its name, byte for byte;
// plan 1 stays as in the files above.
TEST_F(CostExportsTest, APlanPricedWithoutAUnitIsMarkedInEveryExportOfItsTotals)
{
    Build().NetuyouRows(3, {{.code = "000100", .kubun = 3, .kikaku = "  ", .suuryou = "     ", .cool = 50000}});
    const struct {
        int kind;
        const char* golden;
    } kinds[] = {{4, "initial_cost_total_incomplete.txt"},  {5, "initial_cost_breakdown_incomplete.txt"},
                 {6, "energy_cost_total_incomplete.txt"},   {7, "energy_cost_breakdown_incomplete.txt"},
                 {8, "nenkan_keijyouhi_incomplete.txt"}};
    for (const auto& k : kinds) {
        ASSERT_TRUE(Export(k.kind)) << k.kind;
        const std::string bytes = Written();
        EXPECT_NE(bytes.find(cp932::ToSjis("全電化案(不完全)")), std::string::npos) << k.golden;
        EXPECT_EQ(bytes.find(cp932::ToSjis("標準案(不完全)")), std::string::npos) << k.golden;
        EXPECT_EQ(bytes, vrktest::GoldenBytes(std::string(VRK_SOURCE_DIR) + "/tests/reports/text/golden/" + k.golden,
                                              bytes))
            << k.golden;
    }
}

// What the day's mode left uncharged, kept after the plans' energy
// figures: every export of the running cost says it holder by holder after
// its table (the breakdown a system's own after its block), byte for byte;
// the rows of before stay where they were.
TEST_F(CostExportsTest, EveryRunningCostExportSaysWhatTheDaysModeLeftUnchargedHolderByHolder)
{
    Build().UnchargedLines(1, {{2, 1, "メインシステム (1～3F)", 20756.4, 27238.0, 171},
                               {2, 2, "2～4F 系統3 会議室", 1234.5, 4000.0, 88.5}});
    Build().UnchargedLines(3, {{1, 1, "メインシステム (1～3F)", 21000, 380390.2, 37}});
    const struct {
        int kind;
        const char* golden;
    } kinds[] = {{6, "energy_cost_total_day_mode.txt"},
                 {7, "energy_cost_breakdown_day_mode.txt"},
                 {8, "nenkan_keijyouhi_day_mode.txt"}};
    for (const auto& k : kinds) {
        ASSERT_TRUE(Export(k.kind)) << k.kind;
        const std::string bytes = Written();
        EXPECT_NE(bytes.find(cp932::ToSjis("2～4F 系統3 会議室 暖房負荷 1,235 kWh (年間の暖房負荷の 30.9 %、89 日)")),
                  std::string::npos)
            << k.golden;
        EXPECT_EQ(bytes, vrktest::GoldenBytes(std::string(VRK_SOURCE_DIR) + "/tests/reports/text/golden/" + k.golden,
                                              bytes))
            << k.golden;
    }
}

// A water loop charged by full-load hours (plan 1's main system): every
// export of the running cost says the method's limits on every plan, and on
// the loop with their causes, byte for byte, after its table (the breakdown
// after the loop system's block), and nothing of a loop for plan 3.
TEST_F(CostExportsTest, EveryRunningCostExportSaysTheFullLoadMethodsLimitsOnALoop)
{
    Build().UnchargedLines(1, {}, {true, false});
    Build().UnchargedLines(3, {}, {false, false}, 2);
    const struct {
        int kind;
        const char* golden;
        const char* who;
    } kinds[] = {{6, "energy_cost_total_full_load_loop.txt", "プラン1 メインシステム"},
                 {7, "energy_cost_breakdown_full_load_loop.txt", "メインシステム"},
                 {8, "nenkan_keijyouhi_full_load_loop.txt", "プラン1 メインシステム"}};
    for (const auto& k : kinds) {
        ASSERT_TRUE(Export(k.kind)) << k.kind;
        const std::string bytes = Written();
        for (const std::string& row : FullLoadLoopNote(k.who))
            EXPECT_NE(bytes.find(cp932::ToSjis(row)), std::string::npos) << k.golden << ": " << row;
        EXPECT_EQ(bytes.find(cp932::ToSjis("プラン3 メインシステムの水熱源")), std::string::npos) << k.golden;
        // Every plan of the run by full-load hours says that method's limits.
        for (const std::string& row : FullLoadNote(k.kind == 7 ? "このプラン" : "プラン1、プラン3")) {
            EXPECT_NE(bytes.find(cp932::ToSjis(row)), std::string::npos) << k.golden << ": " << row;
        }
        EXPECT_EQ(bytes, vrktest::GoldenBytes(std::string(VRK_SOURCE_DIR) + "/tests/reports/text/golden/" + k.golden,
                                              bytes))
            << k.golden;
    }
}

// The building overview of the builder's building project, the one its
// printed page shows: a meeting room use with two operating conditions.
TEST_F(TextExportsTest, BuildingOverviewOfTheBuildingProjectAgainstItsGoldenFile)
{
    Build().InitialCostProject();
    Build().BukkenName("テスト物件 本社ビル新築工事");
    Build().BuildingUse(1, "事務所");
    Build().EditShituYouto(1, [](ShituYoutoRecord& r) { r.ShituYoutoName.SetText("事務室"); });
    Build().NamedShituYouto(2, 2, "会議室");
    TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    g.Syozaichi.SetText("東京都千代田区");
    g.TatemonoKouzouName.SetText("ＲＣ造");
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
    Build().RoomCommon(1, 3, 2, 1, 8, 18).RoomCommon(2, 3, 2, 3, 22, 6);
    ASSERT_TRUE(Export(1));
    EXPECT_EQ(path_, folder_ + "建物概要本社ビル.TXT");
    EXPECT_EQ(Lines().size(), 80u);
    const std::string bytes = Written();
    EXPECT_EQ(bytes, vrktest::GoldenBytes(std::string(VRK_SOURCE_DIR) + "/tests/reports/text/golden/tatemono_gaiyou.txt",
                                          bytes));
}

TEST_F(TextExportsTest, BuildingOverviewListsEveryRoomUseRowWithoutALimit)
{
    Build().Header().BukkenName("概要試験").Building(3, 0).Site(3, 1);
    Build().Floor(1, 1, 1);
    // Twenty room uses with two operating conditions each: forty rows.
    for (int use = 1; use <= 20; ++use) {
        Build().NamedShituYouto(use, use, "用途" + std::to_string(use));
        for (int from : {8, 9}) {
            int n = 0;
            Build().Room(1, 0, 0, "室", &n);
            Build().EditRoom(1, n, [&](ShituRecord& r) { r.Menseki.SetNumber(100 - use, "0.0"); });
            Build().RoomCommon(1, n, use, 1, from, 18);
        }
    }
    clsTextOutObject g;
    ASSERT_TRUE(Export(1, &g));
    EXPECT_EQ(g.GetCell(9, 5), "地下    階");
    EXPECT_EQ(g.GetCell(9, 3), "地上  3 階");
    EXPECT_EQ(g.MaxRow(), 80);
    for (long r = 39; r <= 78; ++r) EXPECT_FALSE(g.GetCell(r, 16).empty()) << r;
    EXPECT_EQ(g.GetCell(39, 2), "用途1");
    EXPECT_EQ(g.GetCell(40, 2), "");
    EXPECT_EQ(g.GetCell(77, 2), "用途20");
    EXPECT_EQ(g.GetCell(79, 16), "");
    // Every listed use counts, twice 99 down to twice 80 m².
    EXPECT_EQ(g.GetCell(11, 3), "   3580.0");

    // A further use of three conditions grows the grid past its 80 rows.
    Build().NamedShituYouto(21, 21, "用途21");
    for (int from : {8, 9, 10}) {
        int n = 0;
        Build().Room(1, 0, 0, "室", &n);
        Build().EditRoom(1, n, [&](ShituRecord& r) { r.Menseki.SetNumber(1, "0.0"); });
        Build().RoomCommon(1, n, 21, 1, from, 18);
    }
    ASSERT_TRUE(Export(1, &g));
    EXPECT_EQ(g.GetCell(79, 2), "用途21");
    EXPECT_EQ(g.GetCell(81, 16), "10～18時");
    EXPECT_EQ(Lines().size(), 81u);
}

TEST_F(CostExportsTest, InitialCostTotalLinesAndAmounts)
{
    PlanNames("ABC", "比較案", "全電化案");
    Build().InitialKoujiWithLumps(1, 1, "機器設備工事", 1234567, 0).InitialKoujiWithLumps(1, 2, "配管設備工事", 0, 0);
    choices_.DateTexts[2] = "";
    clsTextOutObject g;
    ASSERT_TRUE(Export(4, &g));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(g.GetCell(2, 1), "2006/ 4/ 0");
    EXPECT_EQ(g.GetCell(3, 2), "ABC     ");
    EXPECT_EQ(g.GetCell(5, 2), "     1,235");
    // A zero amount is ten blanks.
    for (long c = 2; c <= 4; ++c) EXPECT_EQ(g.GetCell(6, c), std::string(10, ' ')) << c;
    EXPECT_EQ(g.GetCell(5, 5), "");  // plan 2 does not exist
}

TEST_F(CostExportsTest, InitialCostBreakdownKeepsUnpricedLinesBeforeTheLastPricedOne)
{
    // Type 9 of plan 1: lines 0 to 4 priced, line 5 blank, line 6 priced.
    for (int l = 0; l <= 4; ++l) Build().InitialUchiwake(1, 9, 1, l, "機器", 1, 1000, 0, 15);
    Build().InitialUchiwake(1, 9, 1, 6, "冷凍機", 2, 1500000, 0, 15);
    Build().InitialKouji(1, 9, "試験工事", 3005000, 0);
    choices_.Plans[0] = {1, 0, 0};
    clsTextOutObject g;
    ASSERT_TRUE(Export(5, &g));
    long row = 0;
    for (long r = 1; r <= g.MaxRow(); ++r)
        if (g.GetCell(r, 1).rfind("9.試験工事", 0) == 0) row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(g.GetCell(row, 1), "9.試験工事" + std::string(40 - 8, ' '));  // the stored 40 bytes
    EXPECT_EQ(g.GetCell(row + 1, 1), "[メイン]");
    const long blank = row + 2 + 5;
    EXPECT_EQ(g.GetCell(blank, 1), "");
    EXPECT_EQ(g.GetCell(blank, 3), "    0");
    EXPECT_EQ(g.GetCell(blank, 5), std::string(12, ' ') + "0");
    EXPECT_EQ(g.GetCell(blank, 6), std::string(14, ' ') + "0");
    EXPECT_EQ(g.GetCell(blank + 1, 3), "    2");
    EXPECT_EQ(g.GetCell(blank + 1, 5), "    1,500,000");
    EXPECT_EQ(g.GetCell(blank + 1, 6), "      3,000,000");
    EXPECT_EQ(g.GetCell(blank + 2, 1), "小計");
    EXPECT_EQ(g.GetCell(blank + 3, 1), "");
    EXPECT_EQ(g.GetCell(blank + 4, 1), " 計 ");
    EXPECT_EQ(g.MaxRow(), blank + 4);  // the last type of the only plan ends the file
}

TEST_F(CostExportsTest, InitialCostBreakdownLeavesOutATypeTotallingZero)
{
    // Priced lines that cancel out, as a whole estimate may hold them.
    Build().InitialUchiwake(1, 9, 1, 0, "機器", 1, 1000, 0, 15);
    Build().InitialUchiwake(1, 9, 1, 1, "値引", 1, -1000, 0, 15);
    Build().InitialKouji(1, 9, "試験工事", 0, 0);
    clsTextOutObject g;
    ASSERT_TRUE(Export(5, &g));
    for (long r = 1; r <= g.MaxRow(); ++r) EXPECT_EQ(g.GetCell(r, 1).rfind("9.", 0), std::string::npos) << r;
}

TEST_F(CostExportsTest, NenkanKeijyouhiPlanWithoutSubAndThousands)
{
    // An annual total whose thousands round up; the capital cost takes the
    // difference, so that the totals still add up as the run writes them.
    Build().EditSougouP(1, [](SougouPRecord& s) {
        s.NenkanGoukei.SetNumber(99345678);
        s.ShihonHi.SetNumber(99345678 - s.EnergyHi.Value() - s.IjiKanriHi.Value());
    });
    clsTextOutObject g;
    ASSERT_TRUE(Export(8, &g));
    EXPECT_EQ(Lines().size(), 14u);
    EXPECT_EQ(g.GetCell(14, 3), "       99,346");
    // Plan 3's sub system has no energy figures.
    EXPECT_EQ(g.GetCell(8, 5), std::string(12, ' ') + "0");
    EXPECT_EQ(g.GetCell(4, 4), "");
}

TEST_F(CostExportsTest, EnergyCostTotalHasFortyThreeLines)
{
    clsTextOutObject g;
    ASSERT_TRUE(Export(6, &g));
    EXPECT_EQ(Lines().size(), 43u);
    EXPECT_EQ(g.GetCell(5, 1), "メイン");
    EXPECT_EQ(g.GetCell(18, 1), "サ  ブ");
    EXPECT_EQ(g.GetCell(31, 1), "合  計");
    // Plan 3's sub system charges nothing: blanks, and its own total too.
    EXPECT_EQ(g.GetCell(18, 10), std::string(13, ' '));
    EXPECT_EQ(g.GetCell(30, 10), std::string(13, ' '));
    EXPECT_EQ(g.GetCell(43, 8), "");  // plan 2 does not exist
}

TEST_F(CostExportsTest, EnergyCostBlocksFollowTheChosenPlansMainBeforeSub)
{
    clsTextOutObject g;
    ASSERT_TRUE(Export(7, &g));
    EXPECT_EQ(g.GetCell(1, 1), "エネルギーコスト内訳書");
    EXPECT_EQ(g.GetCell(2, 1), "2006/ 4/ 1");
    const struct {
        long row;
        const char* plan;
        const char* system;
    } blocks[] = {{3, "標準案  ", "メインシステム"}, {36, "標準案  ", "サブシステム"}, {69, "全電化案", "メインシステム"},
                  {102, "全電化案", "サブシステム"}};
    for (const auto& b : blocks) {
        EXPECT_EQ(g.GetCell(b.row, 1), b.plan) << b.row;
        EXPECT_EQ(g.GetCell(b.row, 2), b.system) << b.row;
        EXPECT_EQ(g.GetCell(b.row + 32, 1), "月別エネルギー合計料金") << b.row;
    }
    // The base charge is the main system's: the sub block's row shows 0.
    ASSERT_FALSE(g.GetCell(36 + 2, 3).empty()) << "the sub system uses electricity";
    for (long m = 4; m <= 15; ++m) EXPECT_EQ(g.GetCell(36 + 13, m), std::string(9, ' ') + "0") << m;
}

TEST_F(CostExportsTest, EnergyCostTariffIndexOutsideItsRangeLeavesNameAndPriceEmpty)
{
    auto plan = Read<CostJyoukenPlanRecord>("COSTJYOP.WK1", 1);
    plan.DenkiKeiyakuIndex.SetInt(11);
    vrktest::ProjectBuilder::Write("COSTJYOP.WK1", 1, plan);
    auto jyouken = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
    jyouken.AburaIndex.SetInt(4);
    vrktest::ProjectBuilder::Write("COSTJYO.WK$", 1, jyouken);
    choices_.Plans[1] = {1, 0, 0};
    clsTextOutObject g;
    ASSERT_TRUE(Export(7, &g));
    EXPECT_EQ(g.GetCell(4, 3), "サンプル電力");
    EXPECT_EQ(g.GetCell(5, 3), "業務用電力 ");
    EXPECT_EQ(g.GetCell(10, 3), "");  // no oil name
    for (long m = 4; m <= 15; ++m) {
        EXPECT_EQ(g.GetCell(16, m), std::string(9, ' ') + "0") << m;  // base charge
        EXPECT_EQ(g.GetCell(26, m), std::string(9, ' ') + "0") << m;  // oil price
    }
}

TEST_F(CostExportsTest, EnergyCostWithNoChosenPlanIsOneEmptyLine)
{
    choices_.Plans[1] = {0, 0, 0};
    ASSERT_TRUE(Export(7));
    EXPECT_EQ(Written(), "\r\n");
}

TEST_F(CostExportsTest, AMissingResultFileFailsNamingItAndWritesNothing)
{
    std::filesystem::remove(WorkPath("INITIAL.WK1"));
    for (int kind : {4, 8}) {
        ScriptedPrompts prompts;
        // Named by its path, with the run that makes it again.
        prompts.AnswerMsgBox("をテキストに出力できません。\r\n" + WorkPath("INITIAL.WK1") +
                                 "\r\n\r\nファイルが見つかりません。「イニシャルコスト計算」から計算をやり直してください。",
                             vb::vbOK);
        EXPECT_FALSE(Export(kind)) << kind;
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        const auto& shown = prompts.ShownPrompts()[0];
        EXPECT_EQ(shown.style, vb::vbExclamation);
        EXPECT_FALSE(std::filesystem::exists(path_)) << kind;
    }
}

TEST_F(CostExportsTest, AnEstimateNotWholeFailsNamingItAndWritesNothing)
{
    const std::string path = WorkPath("INITIAL.WK1");
    const std::string whole = ReadFile(path);
    auto shapes = vrktest::DamagedInitialShapes(whole, {1, 11});
    for (const auto& [what, bytes] : vrktest::DamagedInitialFiles(whole)) shapes.emplace_back(what, bytes);
    for (const auto& [what, bytes] : shapes) {
        CloseAllWorkFiles();
        WriteFile(path, bytes);
        for (int kind : {4, 5, 8}) {
            SCOPED_TRACE(what + ", kind " + std::to_string(kind));
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox("をテキストに出力できません。\r\n" + path +
                                     "\r\n\r\nファイルが壊れているため読み込めません。「イニシャルコスト計算」から"
                                     "計算をやり直してください。",
                                 vb::vbOK);
            EXPECT_FALSE(Export(kind));
            EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
            EXPECT_FALSE(std::filesystem::exists(path_));
            EXPECT_EQ(Temporaries(), 0);
            EXPECT_EQ(ReadFile(path), bytes);
        }
    }
}

TEST_F(CostExportsTest, AWriteFailingPartWayKeepsTheEarlierFile)
{
    std::unique_ptr<ReportTextOut> probe = CreateTextOutKind(7);
    path_ = probe->FileName(folder_);
    std::ofstream(path_, std::ios::binary) << "earlier";
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("エネルギーコスト内訳書をテキストに出力できません。\r\nディスクの空き容量が不足しています。", vb::vbOK);
    const bool written = Export(7);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(Written(), "earlier");
    EXPECT_EQ(Temporaries(), 0);
}

}  // namespace
