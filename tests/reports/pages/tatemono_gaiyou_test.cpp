// The building overview page and the data it gathers: room-use summaries
// over the floor rows, their binding order, the master's region, months,
// activity levels and holiday patterns, and the one-page table.
#include "core/ClimateRegion.h"
#include "tests/reports/pages/PagesFixture.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/modPrinter.h"
#include "platform/ScriptedMessages.h"
#include "reports/data/BuildingOverviewData.h"
#include "reports/pages/PageKinds.h"
#include "reports/pages/clsPrintTatemonoGaiyou.h"

#include <algorithm>

namespace {

using pagestest::PagesTest;

// A master with region 9 (its months stored out of order), activity level 3
// and holiday pattern 1 of 240 days.
const char* kSmallMaster =
    "INSERT INTO KisyouChiku (ChikuID, ChikuName, SekkeiOndoMaxDB1, SekkeiOndoX1, SekkeiOndoMinDB2, SekkeiOndoX2) "
    "VALUES (9, ' 試験地区 ', 34.8, 20.4, -2.0, 1.6);"
    "INSERT INTO KisyouChikuMeisai (ChikuID, Tuki, TukiHeikinMinDB, TukiHeikinMaxDB, TukiHeikinRH, KisetuID, "
    "NissyouRitu) VALUES "
    "(9, 1, 1.0, 10.0, 51.0, 4, 40), (9, 2, 2.0, 11.0, 52.0, 4, 40), (9, 3, 3.0, 12.0, 53.0, 4, 40), "
    "(9, 4, 4.0, 13.0, 54.0, 1, 40), (9, 6, 6.0, 15.0, 56.0, 2, 40), (9, 7, 7.0, 16.0, 57.0, 2, 40), "
    "(9, 8, 8.0, 17.0, 58.0, 2, 40), (9, 9, 9.0, 18.0, 59.0, 2, 40), (9, 10, 10.0, 19.0, 60.0, 3, 40), "
    "(9, 11, 11.0, 20.0, 61.0, 3, 40), (9, 12, 12.0, 21.0, 62.0, 4, 40), (9, 5, 5.0, 14.0, 55.0, 1, 40);"
    "INSERT INTO SagyouJyoutai (SagyouJyoutaiID, SagyouJyoutaiName, JintaiHatunetuSH1, JintaiHatunetuSH2, "
    "JintaiHatunetuLH1, JintaiHatunetuLH2) VALUES (3, '事務作業', 70, 85, 60, 45);"
    "INSERT INTO Kyuujitu (KyuujituID, KyuujituName, NenkanKuucyouNissuu) VALUES (1, '土日祝日休', 240);";

class TatemonoGaiyouTest : public PagesTest {
protected:
    // Header, a building of region 9 and room use 1 (an office) in SHITUYOU.
    void SmallProject()
    {
        MakeMaster(kSmallMaster);
        Build().Header().BukkenName("概要試験").Building(3, 0).Site(9, 1);
        Build().NamedShituYouto(1, 1, "事務室");
    }
    // An air-conditioned room of use `use` on the floor, of `area` m².
    void Office(int floorId, int use, double area, int kyuujitu = 1, int from = 8, int to = 18)
    {
        int n = 0;
        Build().Room(floorId, 0, 0, "室", &n);
        Build().EditRoom(floorId, n, [&](ShituRecord& r) { r.Menseki.SetNumber(area, "0.0"); });
        Build().RoomCommon(floorId, n, use, kyuujitu, from, to);
    }
};

std::vector<int> Ids(const std::vector<ShituYoutoSummary>& s)
{
    std::vector<int> ids;
    for (const ShituYoutoSummary& e : s) ids.push_back(e.ShituYoutoID);
    return ids;
}

TEST(ShituYoutoOrder, AreaFirstWithTiesWhereTheTwoPassesLeaveThem)
{
    const struct {
        std::vector<double> areas;  // of room uses 1, 2, 3 in that order of appearance
        std::vector<int> order;
    } cases[] = {
        {{5, 3, 5}, {1, 3, 2}},
        {{3, 3, 5}, {3, 2, 1}},
        {{1, 2, 3}, {3, 2, 1}},
        {{4, 4, 4}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        std::vector<ShituYoutoSummary> s;
        for (std::size_t i = 0; i < c.areas.size(); ++i) s.push_back({int16_t(i + 1), c.areas[i], {}});
        SortShituYoutoSummaries(s);
        EXPECT_EQ(Ids(s), c.order) << c.areas[0] << " " << c.areas[1] << " " << c.areas[2];
    }
    // Met in the order 3, 1, 2 with equal areas: the ID pass decides.
    std::vector<ShituYoutoSummary> s{{3, 7, {}}, {1, 7, {}}, {2, 7, {}}};
    SortShituYoutoSummaries(s);
    EXPECT_EQ(Ids(s), (std::vector<int>{1, 2, 3}));
}

TEST_F(TatemonoGaiyouTest, SummariesCountStoreysAirConditionedRoomsAndDistinctConditions)
{
    SmallProject();
    // Storeys 2 to 5, one single storey, a basement -2 to -1; after a blank
    // FloorID a row that is never read.
    Build().Floor(1, 2, 5).Floor(2, 1, 1).Floor(3, -2, -1);
    Build().Floor(0, 0, 0).Floor(4, 6, 6);
    Office(1, 1, 10);
    Office(2, 1, 10);
    Office(3, 2, 7, 2, 8, 18);
    Office(3, 2, 3, 1, 8, 18);  // another holiday pattern: a second condition
    Office(1, 2, 1, 2, 8, 18);  // the same condition on another floor: no new one
    Build().Room(2, 1, 1, "機械室").Room(2, 2, 1, "PS");
    Office(4, 1, 1000);  // on the row after the blank one
    // A slot with room number 0 ends the floor: the room after it is not read.
    int n = 0;
    Build().Room(2, 0, 0, "空き", &n);
    Build().EditRoom(2, n, [](ShituRecord& r) { r.ShituNo.SetInt(0); });
    Office(2, 1, 500);

    const std::vector<ShituYoutoSummary> s = ReadShituYoutoSummaries();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].ShituYoutoID, 1);
    EXPECT_DOUBLE_EQ(s[0].KuucyouMenseki, 10 * 4 + 10 * 1);
    ASSERT_EQ(s[0].UntenJyouken.size(), 1u);
    EXPECT_EQ(s[1].ShituYoutoID, 2);
    EXPECT_DOUBLE_EQ(s[1].KuucyouMenseki, 7 * 2 + 3 * 2 + 1 * 4);
    ASSERT_EQ(s[1].UntenJyouken.size(), 2u);
    EXPECT_EQ(s[1].UntenJyouken[0].KyuujituID, 2);
    EXPECT_EQ(s[1].UntenJyouken[1].KyuujituID, 1);
}

TEST_F(TatemonoGaiyouTest, AnnualHoursCountTheHoursTheLoadsRunAndUnknownPatternsSortLast)
{
    SmallProject();
    Build().Floor(1, 1, 1);
    const struct {
        int from, to, hours;
    } cases[] = {{8, 18, 2400}, {22, 6, 1920}, {0, 0, 5760}, {9, 10, 240}};
    for (const auto& c : cases) Office(1, 1, 10, 1, c.from, c.to);
    Office(1, 1, 10, 7, 8, 18);  // pattern 7 is not in the master
    const BuildingOverviewData d = ReadBuildingOverviewData();
    ASSERT_EQ(d.Rows.size(), 1u);
    const std::vector<UntenJyoukenEntry>& u = d.Rows[0].Summary.UntenJyouken;
    ASSERT_EQ(u.size(), 5u);
    // Largest first; the unknown pattern with 0 hours and no name last.
    const int expected[][3] = {{0, 0, 5760}, {8, 18, 2400}, {22, 6, 1920}, {9, 10, 240}, {8, 18, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(u[i].UntenJikanFrom, expected[i][0]) << i;
        EXPECT_EQ(u[i].UntenJikanTo, expected[i][1]) << i;
        EXPECT_EQ(u[i].NenkanUntenJikan, expected[i][2]) << i;
    }
    EXPECT_EQ(u[0].KyuujituName, "土日祝日休");
    EXPECT_FALSE(u[4].KyuujituFound);
    EXPECT_EQ(u[4].KyuujituName, "");
    EXPECT_TRUE(d.Rows[0].JintaiFound);
    EXPECT_EQ(d.Rows[0].JintaiHatunetu, (std::array<int, 4>{70, 60, 85, 45}));
}

TEST_F(TatemonoGaiyouTest, MonthsGoToTheirOwnRowsAndAMissingRegionIsRefusedAsTheRunsRefuseIt)
{
    SmallProject();
    Build().Floor(1, 1, 1);
    Office(1, 1, 12.5);
    BuildingOverviewData d = ReadBuildingOverviewData();
    EXPECT_EQ(d.ChikuName, "試験地区");
    std::vector<std::string> rows = clsPrintTatemonoGaiyou::Template(pagestest::FixedDate(), d);
    // Each month in its own row, month 5 (stored last) included.
    EXPECT_EQ(MidB(rows[28], 119, 50), "│  5 │     5.0    │    14.0    │    55.0    │");
    EXPECT_EQ(MidB(rows[29], 125, 42), "│     6.0    │    15.0    │    56.0    ");
    EXPECT_EQ(MidB(rows[35], 125, 42), "│    12.0    │    21.0    │    62.0    ");
    EXPECT_EQ(MidB(rows[16], 73, 8), "試験地区");
    EXPECT_EQ(MidB(rows[17], 119, 50), "│    34.8  │    20.4  │    -2.0  │     1.6  │");
    EXPECT_EQ(MidB(rows[26], 41, 10), "12.5 ㎡   ");
    ASSERT_EQ(d.Rows.size(), 1u);

    // Region 8 is not in the master: the page is refused as every run that
    // reads the region is, by its words, never printed blank as if whole.
    Build().Site(8, 1);
    try {
        ReadBuildingOverviewData();
        ADD_FAILURE() << "printed over a region the master lacks";
    } catch (const MissingClimateRegionError& e) {
        EXPECT_EQ(std::string(e.what()), MissingClimateRegionRefusal({8, "", "", 0, ""}));
    }

    // A month the region lacks: the page is refused naming it, never printed with a blank row.
    Build().Site(9, 1);
    Sql("DELETE FROM KisyouChikuMeisai WHERE ChikuID = 9 AND Tuki = 5;");
    try {
        ReadBuildingOverviewData();
        ADD_FAILURE() << "printed a region without its May";
    } catch (const MissingClimateRegionError& e) {
        EXPECT_NE(std::string(e.what()).find("\r\n    5月: 最低気温・最高気温・相対湿度・季節・日照率\r\n"), std::string::npos)
            << e.what();
    }
    Sql("INSERT INTO KisyouChikuMeisai (ChikuID, Tuki, TukiHeikinMinDB, TukiHeikinMaxDB, TukiHeikinRH, KisetuID, "
        "NissyouRitu) VALUES (9, 5, 5.0, 14.0, 55.0, 1, 40);");

    // A room's use the room-use table lost: the page names that table, never
    // a row without the room.
    Office(1, 5, 99);
    try {
        ReadBuildingOverviewData();
        ADD_FAILURE() << "read a room whose use is lost";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find(WorkPath("SHITUYOU.WK$") + "\r\n"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("室用途 (5) が室用途の表にありません"), std::string::npos) << e.what();
    }
}

// A room use with `conditions` operating conditions, of area `area`.
ShituYoutoRow UseRow(int id, double area, int conditions)
{
    ShituYoutoRow r;
    r.Summary.ShituYoutoID = int16_t(id);
    r.Summary.KuucyouMenseki = area;
    r.Youto.ShituYoutoID.SetInt(id);
    r.Youto.ShituYoutoName.SetText("用途" + std::to_string(id));
    for (int i = 0; i < conditions; ++i) {
        UntenJyoukenEntry e;
        e.UntenJikanFrom = int16_t(i);
        e.UntenJikanTo = int16_t(i + 8);
        e.NenkanUntenJikan = 1000 - i;
        r.Summary.UntenJyouken.push_back(e);
    }
    return r;
}

TEST(TatemonoGaiyouPage, TheTableEndsAtRow74AndTheTotalCoversThePrintedRows)
{
    const struct {
        std::vector<int> conditions;  // per room use, each of 10 m² times its number
        int lastFilledRow;
        double total;
    } cases[] = {
        // 29 uses of one row, then one of three: its first row is 74, its area counts.
        {std::vector<int>(29, 1), 73, 4350},
        {[] { auto v = std::vector<int>(29, 1); v.push_back(3); v.push_back(1); return v; }(), 74, 4650},
        // 31 uses of one row: the 31st is dropped with its area.
        {std::vector<int>(31, 1), 74, 4650},
        // Two conditions each: 15 uses fill the 30 rows.
        {std::vector<int>(16, 2), 74, 1200},
    };
    for (const auto& c : cases) {
        BuildingOverviewData d;
        for (std::size_t i = 0; i < c.conditions.size(); ++i)
            d.Rows.push_back(UseRow(int(i + 1), 10.0 * double(i + 1), c.conditions[i]));
        const std::vector<std::string> rows = clsPrintTatemonoGaiyou::Template(pagestest::FixedDate(), d);
        ASSERT_EQ(rows.size(), 80u);
        for (int r = 45; r <= 74; ++r)
            EXPECT_EQ(MidB(rows[std::size_t(r)], 122, 2) != "  ", r <= c.lastFilledRow) << r;
        EXPECT_EQ(MidB(rows[75], 13, 2), "└");
        EXPECT_EQ(Trim(MidB(rows[26], 41, 14)), Trim(FormatFixed(c.total, "#,###,##0.0")) + " ㎡");
    }
}

TEST(TatemonoGaiyouPage, BuildingFieldsInTheirFormats)
{
    BuildingOverviewData d;
    d.BukkenName = "物件";
    d.ChijouKaisuu = 12;
    d.ChikaKaisuu = 0;
    d.NobeMenseki = 12345;
    std::vector<std::string> rows = clsPrintTatemonoGaiyou::Template(pagestest::FixedDate(), d);
    EXPECT_EQ(MidB(rows[22], 41, 27), "地上  12 階      地下    階");
    EXPECT_EQ(MidB(rows[24], 41, 10), "12,345 ㎡ ");
    // No air-conditioned room: an empty table and a total of 0.0.
    EXPECT_EQ(MidB(rows[26], 41, 8), "0.0 ㎡  ");
    EXPECT_EQ(MidB(rows[45], 13, 24), "│                    │");
    EXPECT_EQ(MidB(rows[2], 166, 10), "2006/ 4/ 1");
}

TEST_F(TatemonoGaiyouTest, BuilderProjectGridIsGolden)
{
    UseSampleMaster();
    Build().InitialCostProject();
    Build().BukkenName("テスト物件 本社ビル新築工事");
    Build().BuildingUse(1, "事務所");
    Build().EditShituYouto(1, [](ShituYoutoRecord& r) { r.ShituYoutoName.SetText("事務室"); });
    Build().NamedShituYouto(2, 2, "会議室");
    TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    g.Syozaichi.SetText("東京都千代田区");
    g.TatemonoKouzouName.SetText("ＲＣ造");
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
    // 事務室B: a meeting room on 1F (weekdays, 8-18 h) and on 2～3F (every
    // day, 22-6 h): one use with two conditions, whose area ties with the office's.
    Build().RoomCommon(1, 3, 2, 1, 8, 18).RoomCommon(2, 3, 2, 3, 22, 6);

    const BuildingOverviewData d = ReadBuildingOverviewData();
    const std::vector<std::string> rows = clsPrintTatemonoGaiyou::Template(pagestest::FixedDate(), d);
    ASSERT_EQ(rows.size(), 80u);
    for (const std::string& row : rows) ASSERT_EQ(GetByteLength(row), 180);
    pagestest::ExpectGoldenGrid("tatemono_gaiyou.txt", rows);
    KeepProject("tatemono");

    // The page prints that grid on one page.
    clsPrintTatemonoGaiyou page;
    ASSERT_TRUE(Print(page, pagestest::FixedDate()));
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(page.GetPageList(PrintChoices{}), 0);
    EXPECT_EQ(modPrinter::PageList(), (std::vector<modPrinter::PageListEntry>{{"建物概要・設計条件ページ", 0}}));
    ASSERT_NE(CreatePageKind(1), nullptr);
    EXPECT_EQ(CreatePageKind(1)->Title(), "建物概要・設計条件");
}

TEST_F(TatemonoGaiyouTest, ALongLocationIsCutBeforeTheBracketedRegion)
{
    UseSampleMaster();
    Build().InitialCostProject();
    Build().BukkenName("テスト物件 本社ビル新築工事");
    // Twenty bytes, the field's width: it ran over "（" before.
    TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    g.Syozaichi.SetText("東京都千代田区丸の内");
    ASSERT_EQ(GetByteLength(g.Syozaichi.Text()), 20);
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);

    const BuildingOverviewData d = ReadBuildingOverviewData();
    ASSERT_TRUE(d.ChikuFound);
    const std::vector<std::string> rows = clsPrintTatemonoGaiyou::Template(pagestest::FixedDate(), d);
    for (const std::string& row : rows) ASSERT_EQ(GetByteLength(row), 180);
    EXPECT_EQ(MidB(rows[16], 41, 20), "東京都千代田区丸（  ");
    EXPECT_EQ(MidB(rows[16], 61, 8), "計算地区");
    EXPECT_EQ(Trim(MidB(rows[16], 73, 9)), d.ChikuName);
    EXPECT_EQ(MidB(rows[16], 82, 2), "）");
    pagestest::ExpectGoldenGrid("tatemono_gaiyou_long_location.txt", rows);
}

TEST_F(TatemonoGaiyouTest, AMasterThatCannotBeOpenedFailsThePage)
{
    Build().Header().Floor(1, 1, 1);
    ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
    prompts.AnswerMsgBox("", vb::vbOK);
    clsPrintTatemonoGaiyou page;
    EXPECT_FALSE(Print(page, pagestest::FixedDate()));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt.rfind("建物概要・設計条件を印刷できません。\r\n", 0), 0u)
        << prompts.ShownPrompts()[0].prompt;
    EXPECT_TRUE(pages.empty());
}

}  // namespace
