// The air-conditioning window's grid model over the sample master: options
// and cascade, the completeness check, the stage flags and the save with the
// plan's air-conditioning systems.
#include "base/ByteLength.h"
#include "core/HumidifierMethods.h"
#include "core/modUtilities.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "platform/dao.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>

namespace {

using M = KuuchouHoushikiModel;

NetugenSystemRecord Sources(int cooling, int coolingEnergy, int heating, int heatingEnergy, const char* heatingClass,
                            int subUse = 0)
{
    NetugenSystemRecord r;
    r.Source[0].NetugenSystemID.SetInt(cooling);
    r.Source[0].NetugenEnergyID.SetInt(coolingEnergy);
    r.Source[1].NetugenSystemID.SetInt(heating);
    r.Source[1].NetugenEnergyID.SetInt(heatingEnergy);
    r.Source[1].BunruiCode.SetText(heatingClass);
    r.NetugenSystemKubunID.SetInt(1);
    r.SubRiyouKeitai.SetInt(subUse);
    return r;
}

void Place(SecchiIchi& f, int id1, int id2, int floorId)
{
    f.SecchiIchiID1.SetInt(id1);
    f.SecchiIchiID2.SetInt(id2);
    f.SecchiFloorID.SetInt(floorId);
}

class KuuchouModelTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().SmallProject();
        Build().Header("1111111");
        original_ = Stored();
    }
    // The small project's record 3 as stored.
    static KuucyouSystemRecord Stored(int plan = 1, int system = 1)
    {
        return Read<KuucyouSystemRecord>("SYSTEM.WK" + std::to_string(plan), system + 2);
    }
    // Record 3 of plan 1 edited, so that the grid reads back exactly what it holds.
    void EditRecord3(const std::function<void(KuucyouSystemRecord&)>& edit)
    {
        KuucyouSystemRecord r = original_;
        r.KashitukiHoushiki.SetInt(0);
        edit(r);
        Build().KuucyouSystem(1, 1, r);
    }
    // The small project with its outdoor-air system (1, 3) on 1F in record 3 too.
    void WithOutdoorAir(bool totalHeat)
    {
        EditRecord3([&](KuucyouSystemRecord& r) {
            r.GaicyoukiCode.SetText("0201");
            if (totalHeat) r.ZennetuKoukankiCode.SetText("030100");
            Place(r.GaicyoukiSecchi, 2, 1, 1);
        });
        if (totalHeat) Build().Keitou(1, 1, 4, 1, 4);
    }
    std::string Selected(int plan, int row) const { return Trim(m.Cell(plan, row).Text().substr(0, 50)); }
    std::string Names(int plan, int row) const
    {
        std::string s;
        for (const auto& e : m.Cell(plan, row).entries) s += (s.empty() ? "" : ",") + Trim(e.substr(0, 50));
        return s;
    }
    std::string Flags() const
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(WorkPath("HEADER.WK$"), h);
        std::string s;
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) s += h.StageFlag(i).Text();
        return s;
    }
    // The plan's systems as "group:id/system/kind" in record order.
    std::string Systems(int plan = 1) const
    {
        std::string s;
        for (int g = 0; g <= 5; ++g)
            for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
                const auto r = Read<KeitouRecord>("KEITOU.WK" + std::to_string(plan), SystemRecords::Keitou(g, k));
                if (r.KeitouID.Int() == 0) break;
                s += (s.empty() ? "" : " ") + std::to_string(g) + ":" + std::to_string(r.KeitouID.Int()) + "/" +
                     std::to_string(r.NetugenSystemNo.Int()) + "/" + std::to_string(r.KuucyoukiKubun.Int());
            }
        return s;
    }

    M m;
    KuucyouSystemRecord original_;
};

TEST_F(KuuchouModelTest, BlankRecordLoadsWithNothingChosenAndDependentRowsLocked)
{
    Build().KuucyouSystem(1, 1, KuucyouSystemRecord{});
    m.LoadPlans();
    EXPECT_EQ(m.Cell(1, 1).text, "空冷ヒートポンプチラー");
    for (int row : {2, 6, 8, 19}) {
        EXPECT_EQ(Selected(1, row), "なし") << row;
        EXPECT_FALSE(m.Cell(1, row).locked) << row;
    }
    for (int row : {3, 4, 5, 7, 9, 20}) {
        EXPECT_TRUE(m.Cell(1, row).locked) << row;
        EXPECT_EQ(m.Cell(1, row).Text(), "") << row;
    }
    EXPECT_EQ(m.Work(1, 1).Secchi[0], SecchiPosition{});
    EXPECT_EQ(m.Work(1, 1).Secchi[1], SecchiPosition{});
    // No sub system: its block is locked; plans 2 and 3 do not exist.
    for (int row = 10; row <= 18; ++row) EXPECT_TRUE(m.Cell(1, row).locked) << row;
    for (int plan : {2, 3})
        for (int row = 1; row <= M::kRows; ++row) EXPECT_TRUE(m.Cell(plan, row).locked) << plan << "/" << row;
    EXPECT_EQ(m.FirstActiveCell(), (std::pair{1, 1}));
}

TEST_F(KuuchouModelTest, OptionsComeFromTheHeatSourcePair)
{
    // Plan 2: water-cooled chiller with a gas-fired steam boiler, and a sub of
    // absorption chiller-heaters combined with the main (not present here).
    Build().NetugenSystem(2, 1, Sources(2, 1, 4, 2, "005100"));
    Build().NetugenSystem(2, 2, Sources(3, 2, 3, 2, "000000", 1));
    m.LoadPlans();
    EXPECT_TRUE(m.LoadErrors().empty());
    EXPECT_EQ(m.Cell(2, 1).text, "水冷チラー＋蒸気ボイラ");
    EXPECT_EQ(m.Work(2, 1).BuzaiBunruiCode, (EquipmentGroups{"020000", "020200", "020100", "030100"}));
    EXPECT_EQ(Names(2, 2), "なし,空調機");
    EXPECT_EQ(Names(2, 6), "なし,ファンコイル");
    EXPECT_EQ(Names(2, 8), "なし,外調機,大型全熱交,外調機，大型全熱交");
    // No unit chosen yet holds a humidifier; an air handler can.
    EXPECT_EQ(Names(2, 19), "なし");
    m.Choose(2, 2, 1);
    EXPECT_EQ(Names(2, 19), "なし,電極式,気化式,蒸気式");
    EXPECT_EQ(m.Work(2, 1).SecchiIchiBit[0], 62);
    EXPECT_FALSE(m.Present(2, 2));
    for (int row = 10; row <= 18; ++row) EXPECT_TRUE(m.Cell(2, row).locked) << row;

    // The mounting types are the distributed unit's sub-classes, coded from 01.
    m.Choose(2, 6, 1);
    ASSERT_FALSE(m.Cell(2, 7).locked);
    EXPECT_EQ(Names(2, 7).substr(0, 3 * 7), "天井カセット形");
    EXPECT_EQ(m.Cell(2, 7).entries.size(), 4u);
    EXPECT_EQ(CellCode(m.Cell(2, 7)), 1);
    EXPECT_EQ(GetComboCode(m.Cell(2, 7).entries[3]), "04");

    // A steam boiler heats the main system: the humidifier may use it.
    m.Choose(2, 19, 3);
    EXPECT_EQ(Names(2, 20), "単独設置,メイン温熱源を利用");
    EXPECT_EQ(Selected(2, 20), "単独設置");
}

// Every pair the sample master allows, as plan 2's main system with the
// units its set offers chosen (an air handler, else an outdoor-air unit):
// the window offers なし and the humidifier methods whose humidifiers the
// pair's set holds, so that each one offered is priced; a pair with neither
// unit is offered なし alone. A method an earlier release stored that the
// set cannot price is still shown and kept while its row is left alone;
// another method chosen replaces it.
TEST_F(KuuchouModelTest, HumidifierMethodsOfferedAreThoseThePairsSetPrices)
{
    std::vector<std::pair<std::array<int, 4>, std::string>> pairs;
    {
        dao::Database db(MasterPath(), true, true);
        dao::Recordset rows = db.OpenRecordset(
            "SELECT NetugenSystemID1, NetugenEnergyID1, NetugenSystemID2, NetugenEnergyID2 FROM NetugenSystemData");
        for (; !rows.Eof(); rows.MoveNext()) {
            std::array<int, 4> pair{};
            for (int i = 0; i < 4; ++i) pair[std::size_t(i)] = int(rows.Get(i).ToLong());
            std::string expected = "なし";
            dao::Recordset units = db.OpenRecordset(
                "SELECT COUNT(*) FROM NetugenSystemBuzai WHERE NetugenSystemID1 = ? AND NetugenEnergyID1 = ? "
                "AND NetugenSystemID2 = ? AND NetugenEnergyID2 = ? AND BunruiCode IN ('020000', '020100')",
                {dao::Value(pair[0]), dao::Value(pair[1]), dao::Value(pair[2]), dao::Value(pair[3])});
            const bool holds = units.Get(0).ToLong() > 0;
            const std::pair<const char*, const char*> methods[] = {
                {"電極式", "030400"}, {"気化式", "030401"}, {"蒸気式", "030402"}};
            for (const auto& [name, code] : methods) {
                dao::Recordset held = db.OpenRecordset(
                    "SELECT COUNT(*) FROM NetugenSystemBuzai WHERE NetugenSystemID1 = ? AND NetugenEnergyID1 = ? "
                    "AND NetugenSystemID2 = ? AND NetugenEnergyID2 = ? AND BunruiCode = ?",
                    {dao::Value(pair[0]), dao::Value(pair[1]), dao::Value(pair[2]), dao::Value(pair[3]),
                     dao::Value(code)});
                if (holds && held.Get(0).ToLong() > 0) expected += std::string(",") + name;
            }
            pairs.emplace_back(pair, expected);
        }
    }
    ASSERT_GE(pairs.size(), 10u);
    for (const auto& [p, expected] : pairs) {
        Build().NetugenSystem(2, 1, Sources(p[0], p[1], p[2], p[3], ""));
        m.LoadPlans();
        if (!m.Cell(2, 2).locked) m.Choose(2, 2, 1);
        else if (!m.Cell(2, 8).locked) m.ChooseCode(2, 8, 1);
        EXPECT_EQ(Names(2, 19), expected) << p[0] << p[1] << p[2] << p[3];
    }

    // Plan 1, the air-cooled chiller, stored with 蒸気式.
    EditRecord3([](KuucyouSystemRecord& r) { r.KashitukiHoushiki.SetInt(3); });
    m.LoadPlans();
    EXPECT_EQ(Names(1, 19), "なし,電極式,気化式,蒸気式");
    EXPECT_EQ(Selected(1, 19), "蒸気式");
    m.SavePlans();
    EXPECT_EQ(Stored().KashitukiHoushiki.Int(), 3);
    m.LoadPlans();
    m.ChooseCode(1, 19, 2);
    m.SavePlans();
    EXPECT_EQ(Stored().KashitukiHoushiki.Int(), 2);
    m.LoadPlans();
    // Steam of their own serves the air handlers of any plant.
    EXPECT_EQ(Names(1, 19), "なし,電極式,気化式,蒸気式");
}

TEST_F(KuuchouModelTest, CascadeOfTheAcUnitOutdoorAirAndHumidifier)
{
    Build().KuucyouSystem(1, 1, KuucyouSystemRecord{});
    m.LoadPlans();
    m.Choose(1, 2, 1);
    EXPECT_EQ(m.Cell(1, 3).text, "屋内 各階");
    EXPECT_EQ(m.Cell(1, 3).background, kSenteiPositionBack);
    EXPECT_FALSE(m.Cell(1, 4).locked);
    EXPECT_EQ(Selected(1, 4), "単一ダクト");
    EXPECT_EQ(Selected(1, 5), "なし");

    m.Choose(1, 4, 2);
    m.SetPosition(1, 3, {2, 1, 2});  // a given floor: the duct scheme is fixed
    EXPECT_EQ(m.Cell(1, 3).text, "屋内 2F");
    EXPECT_TRUE(m.Cell(1, 4).locked);
    EXPECT_EQ(Selected(1, 4), "単一ダクト");

    m.Choose(1, 2, 0);
    for (int row : {3, 4, 5}) {
        EXPECT_TRUE(m.Cell(1, row).locked) << row;
        EXPECT_EQ(m.Cell(1, row).Text(), "") << row;
    }
    m.Choose(1, 2, 1);  // the default position again, not the last one
    EXPECT_EQ(m.Cell(1, 3).text, "屋内 各階");
    EXPECT_FALSE(m.Cell(1, 4).locked);

    m.ChooseCode(1, 8, 1);
    EXPECT_EQ(m.Cell(1, 9).text, "屋内 屋上");
    EXPECT_FALSE(m.Cell(1, 9).locked);
    m.ChooseCode(1, 8, 0);
    EXPECT_TRUE(m.Cell(1, 9).locked);
    EXPECT_EQ(m.Cell(1, 9).text, "");

    // The steam source row follows the method; plan 2, a water chiller with
    // a gas-fired steam boiler, is offered 蒸気式.
    Build().NetugenSystem(2, 1, Sources(2, 1, 4, 2, "005100"));
    m.LoadPlans();
    m.Choose(2, 2, 1);
    m.ChooseCode(2, 19, 3);  // 蒸気式
    EXPECT_FALSE(m.Cell(2, 20).locked);
    EXPECT_EQ(Selected(2, 20), "単独設置");
    m.ChooseCode(2, 19, 1);  // 電極式
    EXPECT_TRUE(m.Cell(2, 20).locked);
    EXPECT_TRUE(m.Cell(2, 20).entries.empty());
    m.ChooseCode(2, 19, 3);
    EXPECT_FALSE(m.Cell(2, 20).locked);
    EXPECT_EQ(Selected(2, 20), "単独設置");
}

TEST_F(KuuchouModelTest, EditingMovingAndThePositionChooser)
{
    Build().KuucyouSystem(1, 1, KuucyouSystemRecord{});
    m.LoadPlans();
    // Locked position cells, list cells and the name row offer no chooser.
    EXPECT_FALSE(m.CanChoosePosition(1, 3));
    EXPECT_FALSE(m.CanChoosePosition(1, 2));
    EXPECT_FALSE(m.CanChoosePosition(1, 1));
    m.Choose(1, 2, 1);
    EXPECT_TRUE(m.CanChoosePosition(1, 3));
    EXPECT_EQ(m.PositionBits(1, 3) & SecchiBit::EachRoom, 0);
    struct Script : SecchiChooser {
        int asked = 0;
        int16_t bits = 0;
        SecchiPosition held, answer{2, 1, 4};
        bool Choose(int16_t b, SecchiPosition& p) override
        {
            ++asked;
            bits = b;
            held = p;
            p = answer;
            return true;
        }
    } script;
    EXPECT_FALSE(m.EditPosition(1, 9, script));  // locked: nothing is asked
    EXPECT_FALSE(m.EditPosition(1, 4, script));
    EXPECT_EQ(script.asked, 0);
    ASSERT_TRUE(m.EditPosition(1, 3, script));
    EXPECT_EQ(script.held, (SecchiPosition{2, 2, 0}));
    EXPECT_EQ(script.bits, 62);
    EXPECT_EQ(m.Cell(1, 3).text, "屋内 B1F");
    EXPECT_TRUE(m.Cell(1, 4).locked);
    EXPECT_FALSE(m.CanEdit(1, 3));  // position text is never typed
    EXPECT_FALSE(m.CanEdit(1, 1));
    EXPECT_TRUE(m.CanEdit(1, 2));
    EXPECT_FALSE(m.CanEdit(1, 7));  // locked

    struct Move {
        int row, newCol, newRow;
        std::optional<int> lands;
    };
    for (const Move& c : {Move{9, 1, 10, 11}, Move{11, 1, 10, 9}, Move{2, 1, 1, std::nullopt},
                          Move{4, 2, 4, 4}, Move{4, -1, 4, std::nullopt}, Move{4, 1, -1, std::nullopt},
                          Move{1, 2, 1, 1}})
        EXPECT_EQ(M::LeaveCellRow(c.row, c.newCol, c.newRow), c.lands) << c.row << "->" << c.newRow;
    EXPECT_TRUE(m.SystemZuEnabled(1));
    EXPECT_FALSE(m.SystemZuEnabled(2));
}

TEST_F(KuuchouModelTest, CompletenessCheck)
{
    // FloorID 3 is the floor row 3～5F: equipment on it stands on no single storey.
    struct Case {
        const char* what;
        std::function<void(KuucyouSystemRecord&)> edit;
        bool complete;
    };
    const Case cases[] = {
        {"as stored", [](KuucyouSystemRecord&) {}, true},
        {"unit on 2F", [](KuucyouSystemRecord& r) { Place(r.KuucyoukiSecchi, 2, 1, 2); }, true},
        {"unit on the roof", [](KuucyouSystemRecord& r) { Place(r.KuucyoukiSecchi, 2, 1, 0); }, true},
        {"unit on 3～5F", [](KuucyouSystemRecord& r) { Place(r.KuucyoukiSecchi, 2, 1, 3); }, false},
        {"outdoor air on 3～5F",
         [](KuucyouSystemRecord& r) {
             r.GaicyoukiCode.SetText("0201");
             Place(r.GaicyoukiSecchi, 2, 1, 3);
         },
         false},
        {"distributed unit only", [](KuucyouSystemRecord& r) { r.KuucyoukiCode.Clear(); }, true},
        {"neither unit",
         [](KuucyouSystemRecord& r) {
             r.KuucyoukiCode.Clear();
             r.BunsankiCode.Clear();
         },
         false},
    };
    for (const Case& c : cases) {
        EditRecord3(c.edit);
        m.LoadPlans();
        EXPECT_EQ(!m.FindIncomplete().has_value(), c.complete) << c.what;
    }
    // A system heated only (cooling type 0) takes no part.
    Build().NetugenSystem(2, 1, Sources(0, 0, 4, 2, "005100"));
    m.LoadPlans();
    EXPECT_EQ(m.Cell(2, 1).text, "蒸気ボイラ");
    EXPECT_EQ(m.FindIncomplete(), (std::pair{1, 1}));
    EditRecord3([](KuucyouSystemRecord&) {});
    m.LoadPlans();
    EXPECT_FALSE(m.FindIncomplete().has_value());

    M::SetEntryOKFlg(0);
    EXPECT_EQ(M::EntryOKFlg(), 0);
    EXPECT_EQ(Flags(), "1101111");
}

TEST_F(KuuchouModelTest, StageFlagsClearedByWhatChanged)
{
    // Plan 2 a copy of plan 1; plan 1's sub combined with the main, its record 4 stale.
    EditRecord3([](KuucyouSystemRecord&) {});
    Build().NetugenSystem(2, 1, Read<NetugenSystemRecord>("SYSTEM.WK1", 1)).KuucyouSystem(2, 1, Stored());
    Build().NetugenSystem(1, 2, Sources(1, 1, 1, 1, "000100", 1));
    const KuucyouSystemRecord stale = original_;
    Build().KuucyouSystem(1, 2, stale);
    struct Case {
        const char* what;
        std::function<void(M&)> edit;
        const char* flags;
    };
    const Case cases[] = {
        {"nothing", [](M&) {}, "1111111"},
        {"duct only", [](M& m) { m.ChooseCode(1, 4, 2); }, "1111101"},
        {"VAV only", [](M& m) { m.Choose(1, 5, 1); }, "1111101"},
        {"unit outdoors", [](M& m) { m.SetPosition(1, 3, {1, 2, 0}); }, "1111101"},
        {"unit floor", [](M& m) { m.SetPosition(1, 3, {2, 1, 1}); }, "1110111"},
        {"unit removed", [](M& m) { m.Choose(1, 2, 0); }, "1110111"},
        {"outdoor air added", [](M& m) { m.ChooseCode(1, 8, 2); }, "1110111"},
        {"mounting type", [](M& m) { m.ChooseCode(1, 7, 3); }, "1111111"},
        {"humidifier method", [](M& m) { m.ChooseCode(1, 19, 2); }, "1110111"},
        {"humidifier method and back",
         [](M& m) {
             const int stored = m.Cell(1, 19).selection;
             m.ChooseCode(1, 19, 2);
             m.Choose(1, 19, stored);
         },
         "1111111"},
        {"cost in plan 1, load in plan 2",
         [](M& m) {
             m.ChooseCode(1, 4, 3);
             m.SetPosition(2, 3, {2, 1, 2});
         },
         "1110111"},
    };
    for (const Case& c : cases) {
        Build().Header("1111111");
        m.LoadPlans();
        c.edit(m);
        m.DetectSystemChanges();
        EXPECT_EQ(Flags(), c.flags) << c.what;
    }
    // The combined sub's record is kept by the save.
    m.SavePlans();
    EXPECT_EQ(RecordOf(WorkPath("SYSTEM.WK1"), 4, 50),
              std::string(reinterpret_cast<const char*>(&stale), sizeof stale));
}

TEST_F(KuuchouModelTest, SaveWritesTheRecordAndKeepsSystemsInStep)
{
    WithOutdoorAir(true);
    const std::string before = Systems();
    EXPECT_EQ(before, "1:1/1/1 1:2/1/2 1:3/1/3 1:4/1/4 2:1/1/1 2:2/1/2 3:1/1/1 3:2/1/2 4:1/1/1 4:2/1/2");

    // Outdoor-air code 3 to 1: the total-heat exchangers go, the outdoor-air unit stays.
    m.LoadPlans();
    EXPECT_EQ(CellCode(m.Cell(1, 8)), 3);
    m.ChooseCode(1, 8, 1);
    m.SavePlans();
    EXPECT_EQ(Systems(), "1:1/1/1 1:2/1/2 1:3/1/3 2:1/1/1 2:2/1/2 3:1/1/1 3:2/1/2 4:1/1/1 4:2/1/2");
    EXPECT_TRUE(Stored().ZennetuKoukankiCode.IsBlank());
    EXPECT_EQ(Trim(Stored().GaicyoukiCode.Text()), "0201");

    // Outdoors instead of indoors alone touches no system.
    m.LoadPlans();
    m.SetPosition(1, 3, {1, 2, 0});
    m.SavePlans();
    EXPECT_EQ(Systems(), "1:1/1/1 1:2/1/2 1:3/1/3 2:1/1/1 2:2/1/2 3:1/1/1 3:2/1/2 4:1/1/1 4:2/1/2");
    EXPECT_EQ(Stored().KuucyoukiSecchi.SecchiIchiID1.Int(), 1);

    // The AC unit to 2F alone: its systems are made anew there, the rooms lose theirs.
    m.LoadPlans();
    m.SetPosition(1, 3, {1, 1, 2});
    m.SavePlans();
    EXPECT_EQ(Systems(), "1:2/1/2 1:3/1/3 2:2/1/2 2:1/1/1 3:2/1/2 4:2/1/2");
    const auto room = Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 0));
    EXPECT_EQ(room.KuucyoukiKeitouID.Int(), 0);
    EXPECT_EQ(room.GaicyoukiKeitouID.Int(), 3);
    EXPECT_EQ(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 1)).KuucyoukiKeitouID.Int(), 2);
    const KuucyouSystemRecord r = Stored();
    EXPECT_EQ(std::string(r.KuucyoukiSecchi.SecchiIchiID1.Bytes()) + std::string(r.KuucyoukiSecchi.SecchiIchiID2.Bytes()) +
                  std::string(r.KuucyoukiSecchi.SecchiFloorID.Bytes()),
              "11 2");
    EXPECT_EQ(r.DuctHoushiki.Int(), 1);

    // Nothing and the humidifier rows: blanks where rows are locked; with
    // no unit left that could hold one, the method chosen goes back to なし.
    m.LoadPlans();
    m.Choose(1, 19, 1);
    m.Choose(1, 2, 0);
    EXPECT_EQ(Selected(1, 19), "電極式");  // the outdoor-air unit holds it
    m.Choose(1, 6, 0);
    m.ChooseCode(1, 8, 0);
    EXPECT_EQ(Names(1, 19), "なし");
    EXPECT_EQ(Selected(1, 19), "なし");
    m.SavePlans();
    EXPECT_EQ(Systems(), "");
    EXPECT_EQ(RecordOf(WorkPath("SYSTEM.WK1"), 3, 50), std::string(36, ' ') + "0" + std::string(13, ' '));
}

TEST_F(KuuchouModelTest, UnchangedDataWritesNothing)
{
    WithOutdoorAir(false);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    const char* files[] = {"SYSTEM.WK1", "KEITOU.WK1", "HEIMENZ1.WK$", "HEIMENZ3.WK1", "HEIMENZ4.WK1", "HEADER.WK$"};
    for (const char* f : files) std::filesystem::last_write_time(WorkPath(f), old);
    m.LoadPlans();
    ASSERT_FALSE(m.FindIncomplete().has_value());
    m.DetectSystemChanges();
    m.SavePlans();
    for (const char* f : files) EXPECT_EQ(std::filesystem::last_write_time(WorkPath(f)), old) << f;
}

TEST_F(KuuchouModelTest, MissingMasterLocksThePlanAndKeepsItsRecords)
{
    std::filesystem::remove(MasterPath());
    const std::string before = RecordOf(WorkPath("SYSTEM.WK1"), 3, 50);
    m.LoadPlans();
    ASSERT_EQ(m.LoadErrors().size(), 1u);
    EXPECT_EQ(m.LoadErrors()[0].rfind("プラン1: ", 0), 0u);
    for (int row = 1; row <= M::kRows; ++row) EXPECT_TRUE(m.Cell(1, row).locked) << row;
    m.DetectSystemChanges();
    m.SavePlans();
    EXPECT_EQ(Flags(), "1111111");
    EXPECT_EQ(RecordOf(WorkPath("SYSTEM.WK1"), 3, 50), before);
    EXPECT_EQ(Systems(), "1:1/1/1 1:2/1/2 1:3/1/3 2:1/1/1 2:2/1/2 3:1/1/1 3:2/1/2 4:1/1/1 4:2/1/2");
}

}  // namespace

namespace {

// Systems made while the plan had no humidifier (the heat-source window makes
// them before this window is filled) follow the method once it is chosen;
// afterwards each system's own choice stands.
// Values the heat-source window made unofferable since they were stored:
// plan 2's 蒸気式 on the main's steam, its main changed to a gas absorber
// (which makes no steam), and then 蒸気式 on a water-loop plant whose set
// prices no steam humidifier. Each is shown as stored, named once at
// loading, and stored again unchanged by a window closed as loaded; the
// source's list does not offer the stored one, and the plan is not complete
// until the user picks there. なし then 蒸気式 offers the source only what
// the absorber leaves, and what the user picks is stored.
TEST_F(KuuchouModelTest, AStoredValueTheWindowCannotOfferIsShownAsStoredAndNamed)
{
    Build().NetugenSystem(2, 1, Sources(3, 2, 3, 2, "000000"));
    KuucyouSystemRecord r;
    r.KuucyoukiCode.SetText("0200");
    Place(r.KuucyoukiSecchi, 2, 2, 0);
    r.DuctHoushiki.SetInt(1);
    r.VavSeigyo.SetInt(0);
    r.KashitukiHoushiki.SetInt(3);
    r.KashitukiNetugen.SetInt(1);
    Build().KuucyouSystem(2, 1, r);
    m.LoadPlans();
    EXPECT_EQ(Selected(2, 19), "蒸気式");
    EXPECT_EQ(m.Cell(2, 20).selection, -1);
    EXPECT_EQ(m.Cell(2, 20).text, "メイン温熱源を利用");
    EXPECT_EQ(Names(2, 20), "単独設置");
    EXPECT_FALSE(m.ChooseCode(2, 20, 1));
    ASSERT_EQ(m.StoredNotices().size(), 1u);
    EXPECT_EQ(m.StoredNotices()[0], "プラン2: 加湿器の加湿熱源「メイン温熱源を利用」は、メインの温熱源が蒸気ボイラでないため"
                                    "使えません。加湿熱源を選び直してください (選び直すまで「空調システム」は完了しません)。");
    ASSERT_TRUE(m.FindIncomplete());
    EXPECT_EQ(m.FindIncomplete()->first, 2);
    const std::string before = ReadFile(WorkPath("SYSTEM.WK2"));
    // Another row of the plan edited: the source is stored as it was.
    m.ChooseCode(2, 4, 2);
    EXPECT_TRUE(m.PlanEdited(2));
    m.DetectSystemChanges();
    m.SavePlans();
    EXPECT_EQ(Stored(2).KashitukiNetugen.Int(), kashituki::kMainSteam);
    EXPECT_EQ(Stored(2).DuctHoushiki.Int(), 2);
    m.LoadPlans();
    EXPECT_EQ(m.Cell(2, 20).text, "メイン温熱源を利用");
    m.ChooseCode(2, 4, 1);
    m.SavePlans();
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK2")), before);
    m.LoadPlans();

    m.ChooseCode(2, 19, 0);
    m.ChooseCode(2, 19, 3);
    EXPECT_EQ(Names(2, 20), "単独設置");
    EXPECT_EQ(Selected(2, 20), "単独設置");
    EXPECT_EQ(m.Cell(2, 20).text, "");
    EXPECT_FALSE(m.FindIncomplete());
    m.SavePlans();
    EXPECT_EQ(Stored(2).KashitukiNetugen.Int(), 0);
    m.LoadPlans();
    EXPECT_TRUE(m.StoredNotices().empty());

    // The water loop with a gas steam boiler prices steam humidifiers, and
    // its boiler gives them their steam: nothing stored to name.
    Build().NetugenSystem(2, 1, Sources(7, 1, 4, 2, "005100"));
    r.KashitukiNetugen.SetInt(1);
    Build().KuucyouSystem(2, 1, r);
    m.LoadPlans();
    EXPECT_EQ(Selected(2, 19), "蒸気式");
    EXPECT_EQ(Selected(2, 20), "メイン温熱源を利用");
    EXPECT_EQ(Names(2, 20), "単独設置,メイン温熱源を利用");
    EXPECT_TRUE(m.StoredNotices().empty());
}

TEST_F(KuuchouModelTest, ChoosingAMethodGivesTheSystemsMadeBeforeItAHumidifier)
{
    WithOutdoorAir(true);
    // "kind:humidifier" of every system of plan 1, in record order.
    auto humidifiers = [] {
        std::string s;
        for (int g = 0; g <= 5; ++g)
            for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
                const auto r = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(g, k));
                if (r.KeitouID.Int() == 0) break;
                s += (s.empty() ? "" : " ") + std::to_string(r.KuucyoukiKubun.Int()) + ":" +
                     std::to_string(r.Kashituki.Int());
            }
        return s;
    };
    ASSERT_EQ(humidifiers(), "1:0 2:0 3:0 4:0 1:0 2:0 1:0 2:0 1:0 2:0");

    m.LoadPlans();
    m.Choose(1, 19, 2);  // 気化式
    m.SavePlans();
    EXPECT_EQ(Stored().KashitukiHoushiki.Int(), 2);
    // The air handlers and the outdoor-air unit; distributed units and heat exchangers hold none.
    EXPECT_EQ(humidifiers(), "1:1 2:0 3:1 4:0 1:1 2:0 1:1 2:0 1:1 2:0");

    // The user takes 2F's away; another method keeps that choice, and so does なし.
    Build().EditKeitou(1, 2, 0, [](KeitouRecord& r) { r.Kashituki.SetInt(0); });
    for (int method : {1, 0}) {
        m.LoadPlans();
        m.Choose(1, 19, method);
        m.SavePlans();
        EXPECT_EQ(humidifiers(), "1:1 2:0 3:1 4:0 1:0 2:0 1:1 2:0 1:1 2:0") << method;
    }
}

}  // namespace
