// The heat-source window's grid model over the sample master: the cascade,
// loading and saving plans, and the stage flags a save makes stale.
#include "base/ByteLength.h"
#include "core/modUtilities.h"
#include "core/modFileBukken.h"
#include "core/records/SystemRecords.h"
#include "design/systems/SystemSenteiModel.h"
#include "platform/dao.h"
#include "tests/support/FailingDisk.h"
#include "design/systems/SenteiCellOps.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

class SenteiModelTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().SmallProject();
        Build().Header("1111111");
    }
    void Load() { m.LoadPlans(); }
    std::string Names(int plan, int row) const
    {
        std::string s;
        for (const auto& e : m.Cell(plan, row).entries) s += (s.empty() ? "" : ",") + Trim(e.substr(0, 50));
        return s;
    }
    std::string Selected(int plan, int row) const { return Trim(m.Cell(plan, row).Text().substr(0, 50)); }
    std::string Flags() const
    {
        BukkenHeaderRecord h;
        ReadHeaderFile(WorkPath("HEADER.WK$"), h);
        std::string s;
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) s += h.StageFlag(i).Text();
        return s;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(WorkPath(name)); }

    SystemSenteiModel m;
};

TEST_F(SenteiModelTest, LoadShowsTheStoredPlanAndLocksTheOthers)
{
    Load();
    EXPECT_EQ(Selected(1, 1), "空冷ヒートポンプチラー");
    EXPECT_TRUE(m.IsSameSource(1, 1));
    EXPECT_EQ(m.Cell(1, 3).text, "屋外 屋上");
    EXPECT_EQ(m.Cell(1, 6).text, "屋外 屋上");
    EXPECT_EQ(Selected(1, 7), "なし");
    EXPECT_EQ(Selected(1, 13), "単独");
    EXPECT_FALSE(m.ExistsSystem(1, 2));
    EXPECT_FALSE(m.Cell(1, 14).locked);
    for (int plan : {2, 3}) {
        EXPECT_FALSE(m.ExistsSystem(plan, 1));
        EXPECT_FALSE(m.Cell(plan, 1).locked);
        for (int row = 2; row <= 25; ++row) EXPECT_TRUE(m.Cell(plan, row).locked) << plan << "/" << row;
        EXPECT_TRUE(m.IsSameSource(plan, 1)) << "two empty type cells read alike";
    }
    EXPECT_TRUE(m.CheckEntry());
}

TEST_F(SenteiModelTest, SameSourceLocksHeatingRowsAndMirrorsThePosition)
{
    Load();
    ASSERT_TRUE(m.ChooseCode(2, 1, 1));
    // The heating type is the same machine: its rows are tied to the cooling rows.
    EXPECT_EQ(Selected(2, 4), "空冷ヒートポンプチラー");
    EXPECT_TRUE(m.Cell(2, 4).locked);
    EXPECT_TRUE(m.Cell(2, 5).locked);
    EXPECT_EQ(m.Cell(2, 5).entries.size(), 1u);
    EXPECT_EQ(m.Cell(2, 5).Text(), m.Cell(2, 2).Text());
    EXPECT_EQ(m.Cell(2, 6).text, m.Cell(2, 3).text);
    EXPECT_EQ(m.Work(2, 1).BunruiCode[1], "000100");
    // A later position change of the cooling source follows into heating.
    m.SetPosition(2, 3, {1, 1, 2});
    EXPECT_EQ(m.Cell(2, 3).text, "屋外 2F");
    EXPECT_EQ(m.Cell(2, 6).text, "屋外 2F");
    EXPECT_EQ(m.Work(2, 1).Secchi[1], (SecchiPosition{1, 1, 2}));
    EXPECT_EQ(m.Cell(2, 3).background, kSenteiPositionBack);
    // Rows 20-21 (the sub's storage) never open.
    for (int row : {20, 21}) EXPECT_TRUE(m.Cell(2, row).locked);
}

TEST_F(SenteiModelTest, StorageRowsFollowTheTank)
{
    Load();
    // Same source with a water tank: the (冷暖房) item is offered; なし keeps row 8 shut, row 13 open.
    EXPECT_EQ(Names(1, 7), "なし,水蓄熱槽(冷房),水蓄熱槽(冷暖房)");
    EXPECT_TRUE(m.Cell(1, 8).locked);
    EXPECT_FALSE(m.Cell(1, 13).locked);
    m.Choose(1, 7, 1);  // a water tank opens row 8 and closes row 13
    EXPECT_FALSE(m.Cell(1, 8).locked);
    EXPECT_EQ(Selected(1, 8), "なし");
    EXPECT_TRUE(m.Cell(1, 13).locked);
    EXPECT_EQ(m.Cell(1, 13).selection, -1);
    m.Choose(1, 7, 0);
    EXPECT_TRUE(m.Cell(1, 8).locked);
    EXPECT_EQ(Selected(1, 13), "単独");

    // Different types with an ice tank: the tank for cooling, or none, as
    // with a water tank; none first, which keeps row 13 open.
    ASSERT_TRUE(m.ChooseCode(2, 1, 2));
    EXPECT_EQ(Selected(2, 4), "蒸気ボイラ");
    EXPECT_FALSE(m.Cell(2, 4).locked);
    EXPECT_EQ(Names(2, 7), "なし,氷蓄熱槽(冷房)");
    EXPECT_EQ(Selected(2, 7), "なし");
    EXPECT_FALSE(m.Cell(2, 13).locked);
    m.Choose(2, 7, 1);
    EXPECT_EQ(Selected(2, 7), "氷蓄熱槽(冷房)");
    EXPECT_TRUE(m.Cell(2, 8).locked);
    EXPECT_TRUE(m.Cell(2, 13).locked);
    EXPECT_FALSE(m.Cell(2, 9).locked);  // cooling tower
    EXPECT_EQ(Selected(2, 9), "開放式");
}

// A choice the estimate cannot price is not offered: on a master whose
// pair set lacks what the choice brings, the row offers the rest.
TEST_F(SenteiModelTest, AChoiceThePairsSetCannotPriceIsNotOffered)
{
    const struct {
        const char* what;
        const char* sql;
        int plan, type, row;
        const char* tank;     // picked first ("" none)
        const char* offered;  // the row's entries
    } cases[] = {
        {"the tank's exchanger in the set", "", 1, 1, 8, "水蓄熱槽(冷房)", "なし,あり"},
        {"no exchanger", "DELETE FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 1 AND BunruiCode = '030000';", 1, 1, 8,
         "水蓄熱槽(冷房)", "なし"},
        {"both towers", "", 2, 2, 9, "", "開放式,密閉式"},
        {"no closed tower", "DELETE FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 2 AND BunruiCode = '010001';", 2, 2,
         9, "", "開放式"},
        {"no open tower", "DELETE FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 2 AND BunruiCode = '010000';", 2, 2,
         9, "", "密閉式"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseSampleMaster();
        if (*c.sql) Sql(c.sql);
        m = SystemSenteiModel{};
        Load();
        if (c.type != 1) {
            ASSERT_TRUE(m.ChooseCode(c.plan, 1, c.type));
        }
        if (*c.tank) {
            const auto& entries = m.Cell(c.plan, 7).entries;
            int at = -1;
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (Trim(entries[i].substr(0, 50)) == c.tank) at = int(i);
            ASSERT_GE(at, 0);
            m.Choose(c.plan, 7, at);
        }
        EXPECT_FALSE(m.Cell(c.plan, c.row).locked);
        EXPECT_EQ(Names(c.plan, c.row), c.offered);
        EXPECT_GE(m.Cell(c.plan, c.row).selection, 0) << "a choice stands";
    }
    // Two pumps need the secondary pumps in the set.
    UseSampleMaster();
    Sql("DELETE FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 1 AND BunruiCode = '010305';");
    m = SystemSenteiModel{};
    Load();
    EXPECT_TRUE(m.Cell(1, 11).locked);
}

TEST_F(SenteiModelTest, AWaterLoopChosenOpensItsTowerWithAKindAndAPlace)
{
    // Heat pumps on a water loop reject the loop's heat through a tower: its
    // rows open as a chiller's do, with a kind and a place to save.
    Load();
    ASSERT_TRUE(m.ChooseCode(2, 1, 7));
    EXPECT_EQ(Selected(2, 4), "蒸気ボイラ");
    for (int row : {9, 10}) EXPECT_FALSE(m.Cell(2, row).locked) << row;
    EXPECT_EQ(Names(2, 9), "開放式,密閉式");
    EXPECT_FALSE(Selected(2, 9).empty());
    EXPECT_FALSE(Trim(m.Cell(2, 10).text).empty());
    EXPECT_TRUE(m.CheckEntry());
    m.SavePlans();
    const NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK2", 1);
    EXPECT_NE(r.ReikyakutouType.Int(), 0);
}

TEST_F(SenteiModelTest, EnergyChangesRebuildOnlyWhenTheCodeChanges)
{
    Load();
    m.Choose(1, 7, 2);
    m.Choose(1, 11, 1);
    const int repaints = m.Repaints();
    m.Choose(1, 2, 0);  // the same energy again
    EXPECT_EQ(Selected(1, 7), "水蓄熱槽(冷暖房)");
    EXPECT_EQ(Selected(1, 11), "ツーポンプ");
    EXPECT_EQ(m.Repaints(), repaints + 1);  // one repaint for the whole change

    ASSERT_TRUE(m.ChooseCode(2, 1, 2));
    EXPECT_EQ(m.Work(2, 1).BunruiCode[1], "005100");
    ASSERT_TRUE(m.ChooseCode(2, 5, 3));  // oil: this pair has no tank
    EXPECT_EQ(m.Work(2, 1).BunruiCode[1], "005101");
    EXPECT_TRUE(m.Cell(2, 7).locked);
    EXPECT_EQ(m.Cell(2, 7).selection, -1);
    ASSERT_TRUE(m.ChooseCode(2, 5, 2));  // gas again: the tank is back at its first item
    EXPECT_FALSE(m.Cell(2, 7).locked);
    EXPECT_EQ(m.Cell(2, 7).selection, 0);
}

TEST_F(SenteiModelTest, SubSystemListsAndCombinedUse)
{
    Load();
    EXPECT_EQ(Names(1, 14), "なし,吸収式冷温水機,空冷ヒートポンプチラー,水冷チラー,氷蓄熱ユニット,水熱源ヒートポンプ");
    ASSERT_TRUE(m.ChooseCode(1, 14, 3));
    EXPECT_TRUE(m.ExistsSystem(1, 2));
    EXPECT_FALSE(m.Cell(1, 24).locked);
    m.Choose(1, 13, 1);  // combined with the main: class-1 types only, never an ice-storage unit
    EXPECT_EQ(Names(1, 14), "吸収式冷温水機,空冷ヒートポンプチラー,水冷チラー");
    EXPECT_EQ(Selected(1, 14), "吸収式冷温水機");
    EXPECT_TRUE(m.Cell(1, 24).locked);  // the sub takes the main's pump rows
    m.Choose(1, 13, 0);
    EXPECT_FALSE(m.Cell(1, 24).locked);
    EXPECT_NE(Names(1, 14).find("氷蓄熱ユニット"), std::string::npos);
}

TEST_F(SenteiModelTest, CheckEntryAndEditMenu)
{
    Load();
    EXPECT_TRUE(m.CheckEntry());
    m.Cell(1, 2).selection = -1;  // an open energy row left empty
    EXPECT_FALSE(m.CheckEntry());

    const auto onMain = m.RefreshEditMenu(1, 13);  // row 13 counts with the main system
    EXPECT_TRUE(onMain.del);
    EXPECT_TRUE(onMain.copy);
    EXPECT_TRUE(onMain.systemZu);
    EXPECT_EQ(m.DeleteTarget(1, 13), 1);  // no sub: the whole plan
    const auto onSub = m.RefreshEditMenu(1, 14);
    EXPECT_FALSE(onSub.del);
    EXPECT_FALSE(onSub.copy);
    ASSERT_TRUE(m.ChooseCode(2, 1, 1));
    ASSERT_TRUE(m.ChooseCode(3, 1, 3));
    EXPECT_FALSE(m.RefreshEditMenu(1, 1).copy);  // no free plan
}

TEST_F(SenteiModelTest, SaveWithoutChangeKeepsTheFileAndTheFlags)
{
    const std::string before = ReadFile(WorkPath("SYSTEM.WK1"));
    WriteFile(WorkPath("SYUKIKI.WK1"), "text");
    Load();
    m.DetectSystemChanges();
    m.SavePlans();
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK1")), before);
    EXPECT_EQ(Flags(), "1111111");
    EXPECT_TRUE(Exists("SYUKIKI.WK1"));
    EXPECT_FALSE(Exists("SYSTEM.WK2"));
}

TEST_F(SenteiModelTest, FirstSaveWritesTheRecordAndAsksForInitialisation)
{
    Load();
    ASSERT_TRUE(m.ChooseCode(2, 1, 2));
    m.SavePlans();
    ASSERT_TRUE(Exists("SYSTEM.WK2"));
    const auto r = Read<NetugenSystemRecord>("SYSTEM.WK2", 1);
    const std::string bytes(reinterpret_cast<const char*>(&r), sizeof r);
    // Water chiller, electric, indoors on 1F (the first single storey its
    // kind allows); gas boiler alike; class 1, no tank (the pair's ice tank
    // is offered, never imposed), open tower outdoors on the roof, one pump,
    // stand-alone.
    EXPECT_EQ(bytes.substr(0, 7), " 2121 1");
    EXPECT_EQ(bytes.substr(7, 6), "000200");
    EXPECT_EQ(bytes.substr(13, 3), " 42");
    EXPECT_EQ(bytes.substr(20, 6), "005100");
    EXPECT_EQ(bytes.substr(26, 5), " 1001");  // class 1, no tank, no exchanger, open tower
    EXPECT_EQ(bytes.substr(31, 4), "11 0");
    EXPECT_EQ(bytes.substr(35, 11), "000  0 0 00");
    EXPECT_TRUE(IsBlankRecord(Read<NetugenSystemRecord>("SYSTEM.WK2", 2)));
    EXPECT_TRUE(IsBlankRecord(Read<KuucyouSystemRecord>("SYSTEM.WK2", 4)));
    // The new system's air-conditioning record and systems come from the catalogue.
    const auto ac = Read<KuucyouSystemRecord>("SYSTEM.WK2", 3);
    const std::string acBytes(reinterpret_cast<const char*>(&ac), 20);
    EXPECT_EQ(acBytes, "0200  22 0100202   1");
    std::string systems;
    for (int group : {0, 4, 1, 2, 3})
        for (int slot = 0; slot < 10; ++slot) {
            const auto k = Read<KeitouRecord>("KEITOU.WK2", SystemRecords::Keitou(group, slot));
            if (k.KeitouID.Int() == 0) break;
            systems += std::to_string(group) + ":" + std::to_string(k.KeitouID.Int()) + "/" +
                       std::to_string(k.KuucyoukiKubun.Int()) + "/" + std::to_string(k.HaikanKeitou1.Int()) + "/" +
                       std::to_string(k.HaikanKeitou2.Int()) + " ";
        }
    EXPECT_EQ(systems, "4:1/1/1/1 4:2/2/1/1 1:1/1/1/2 1:2/2/1/2 2:1/1/1/3 2:2/2/1/3 3:1/1/1/4 3:2/2/1/4 ");
}

TEST_F(SenteiModelTest, RemovingTheSubBlanksItsRecordsAndSystems)
{
    NetugenSystemRecord sub = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    Build().NetugenSystem(1, 2, sub);
    KuucyouSystemRecord ac = Read<KuucyouSystemRecord>("SYSTEM.WK1", 3);
    Build().KuucyouSystem(1, 2, ac);
    Build().Keitou(1, 2, 3, 2, 1, 5, 1);
    WriteFile(WorkPath("SYUKIKI.WK1"), "text");
    Load();
    ASSERT_TRUE(m.ExistsSystem(1, 2));
    m.DeletePlanOrSub(1, 2);
    EXPECT_FALSE(m.ExistsSystem(1, 2));
    m.SavePlans();
    EXPECT_TRUE(IsBlankRecord(Read<NetugenSystemRecord>("SYSTEM.WK1", 2)));
    EXPECT_TRUE(IsBlankRecord(Read<KuucyouSystemRecord>("SYSTEM.WK1", 4)));
    EXPECT_FALSE(IsBlankRecord(Read<KuucyouSystemRecord>("SYSTEM.WK1", 3)));
    for (int slot = 0; slot < 10; ++slot) {
        const auto k = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(2, slot));
        if (k.KeitouID.Int() == 0) break;
        EXPECT_NE(k.NetugenSystemNo.Int(), 2);
    }
    EXPECT_EQ(Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(2, 1)).KeitouID.Int(), 2);
    EXPECT_EQ(Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(2, 2)).KeitouID.Int(), 0);
    EXPECT_FALSE(Exists("SYUKIKI.WK1"));
    EXPECT_EQ(Flags().substr(4, 1), "0");
}

TEST_F(SenteiModelTest, AStoredTypeNoLongerOfferedShowsEmptyAndIsKept)
{
    NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    for (auto& s : r.Source) s.NetugenSystemID.SetInt(9);
    Build().NetugenSystem(2, 1, r);
    const std::string before = ReadFile(WorkPath("SYSTEM.WK2"));
    Load();
    EXPECT_FALSE(m.ExistsSystem(2, 1));
    m.DetectSystemChanges();
    m.SavePlans();
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK2")), before);
}

// The class of a family whose equipment burns the energy, read from the
// master apart from the window's own catalogue code.
std::string ClassOf(const std::string& master, int type, int energy)
{
    dao::Database db(master, false, true);
    dao::Recordset r = db.OpenRecordset(
        "SELECT b.BunruiCode FROM BuzaiBunrui b JOIN Buzai z ON z.BuzaiIDL = b.BuzaiIDL "
        "JOIN NetugenSystem n ON substr(b.BunruiCode, 1, 4) = n.BunruiCode "
        "WHERE n.NetugenSystemID = ? AND z.MainEnergyID = ? AND length(b.BunruiCode) = 6",
        {type, energy});
    std::string code = r.Eof() ? "" : r.Get(0).ToString();
    r.Close();
    db.Close();
    return code;
}

TEST_F(SenteiModelTest, EverySourceStoresItsEnergysOwnClass)
{
    Load();
    int checked = 0;
    const int coolingTypes = static_cast<int>(m.Cell(2, 1).entries.size());
    for (int t = 0; t < coolingTypes; ++t) {
        m.Choose(2, 1, t);
        const int heatingTypes = static_cast<int>(m.Cell(2, 4).entries.size());
        for (int h = -1; h < heatingTypes; ++h) {
            if (h >= 0) m.Choose(2, 4, h);
            for (int side = 0; side < 2; ++side) {
                const int row = side == 0 ? 2 : 5;
                if (m.Cell(2, row).locked || m.Code(2, row - 1) == 0) continue;
                for (int e = 0; e < static_cast<int>(m.Cell(2, row).entries.size()); ++e) {
                    m.Choose(2, row, e);
                    const int type = m.Code(2, row - 1), energy = m.Code(2, row);
                    EXPECT_EQ(m.Work(2, 1).BunruiCode[side], ClassOf(MasterPath(), type, energy))
                        << "type " << type << " energy " << energy;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GE(checked, 10);
}

TEST_F(SenteiModelTest, AClassTheCatalogueLacks)
{
    // Plan 2 holds a water chiller with the gas steam boiler.
    Build().NetugenSystem(2, 1, vrktest::ProjectBuilder::WaterChillerWithGasBoiler());
    Load();
    EXPECT_TRUE(m.LoadNotices().empty());

    // An older master without the gas boiler's class: the stored energy is
    // not taken over, the engineer is told and must choose again; the oil
    // boiler is offered alone and is the oil boiler, with its own positions.
    Sql("DELETE FROM BuzaiBunrui WHERE BunruiCode = '005100';");
    Load();
    EXPECT_EQ(m.LoadNotices(),
              std::vector<std::string>{"プラン2 メインシステムの温熱源の機器 (分類 005100) がマスターにありません。"});
    EXPECT_EQ(Names(2, 5), "A重油");
    EXPECT_EQ(m.Cell(2, 5).selection, -1);
    EXPECT_TRUE(m.Work(2, 1).BunruiCode[1].empty());
    EXPECT_FALSE(m.CheckEntry());
    ASSERT_TRUE(m.ChooseCode(3, 1, 2));
    ASSERT_TRUE(m.ChooseCode(3, 4, 4));
    EXPECT_EQ(m.Work(3, 1).BunruiCode[1], "005101");
    EXPECT_NE(m.Cell(3, 6).text, "屋外 屋上");

    // Without any boiler class a boiler cannot be chosen at all, not even as
    // the heating the chiller's choice would bring: the change is refused.
    Sql("DELETE FROM BuzaiBunrui WHERE BunruiCode = '005101';");
    Load();
    try {
        m.ChooseCode(3, 1, 2);
        FAIL();
    } catch (const VrkError& e) {
        EXPECT_EQ(std::string(e.what()), "熱源 蒸気ボイラ の機器 (分類 なし) がマスターにありません。");
    }
    EXPECT_EQ(m.Cell(3, 1).selection, -1);
    EXPECT_FALSE(m.ExistsSystem(3, 1));
}

TEST_F(SenteiModelTest, DeletingAPlanRemovesItsFilesAtOnce)
{
    Load();
    m.DeletePlanOrSub(1, 1);
    EXPECT_FALSE(Exists("SYSTEM.WK1"));
    EXPECT_FALSE(Exists("KEITOU.WK1"));
    EXPECT_FALSE(Exists("HEIMENZ3.WK1"));
    EXPECT_FALSE(m.ExistsSystem(1, 1));
    m.SavePlans();
    EXPECT_FALSE(Exists("SYSTEM.WK1"));
}

// Which stage flag a change marks stale: 2 AC systems (192) … 6 running cost (196).
TEST_F(SenteiModelTest, StageFlagTable)
{
    struct Case {
        const char* what;
        void (*change)(SystemSenteiModel&);
        const char* flags;
        bool plan2Saved = true;  // plan 2 holds a copy of plan 1 on disk
    };
    const Case cases[] = {
        {"no change", [](SystemSenteiModel&) {}, "1111111"},
        {"pump", [](SystemSenteiModel& m) { m.Choose(1, 11, 1); }, "1111101"},
        {"storage なし to 11", [](SystemSenteiModel& m) { m.Choose(1, 7, 1); }, "1111011"},
        {"floor move", [](SystemSenteiModel& m) { m.SetPosition(1, 3, {1, 1, 1}); }, "1110111"},
        {"outdoor to indoor", [](SystemSenteiModel& m) { m.SetPosition(1, 3, {2, 1, 0}); }, "1111101"},
        {"never saved", [](SystemSenteiModel& m) { m.ChooseCode(2, 1, 3); }, "1101111", false},
        // Every system is compared: plan 2's change outweighs plan 1's pump
        // (the new type is refitted indoors on 1F, so heat load is stale too).
        {"pump in 1, type in 2", [](SystemSenteiModel& m) { m.Choose(1, 11, 1); m.ChooseCode(2, 1, 3); }, "1110111"},
        {"pump in 1, tank in 2", [](SystemSenteiModel& m) { m.Choose(1, 11, 1); m.Choose(2, 7, 1); }, "1111011"},
    };
    const std::string plan1 = ReadFile(WorkPath("SYSTEM.WK1"));
    for (const Case& c : cases) {
        Build().Header("1111111");
        if (c.plan2Saved)
            WriteFile(WorkPath("SYSTEM.WK2"), plan1);
        else
            std::filesystem::remove(WorkPath("SYSTEM.WK2"));
        SystemSenteiModel model;
        model.LoadPlans();
        c.change(model);
        model.DetectSystemChanges();
        EXPECT_EQ(Flags(), c.flags) << c.what;
    }
    std::filesystem::remove(WorkPath("SYSTEM.WK2"));
    // 水蓄熱槽(冷房) to (冷暖房): only the second storage digit, the running cost.
    NetugenSystemRecord r = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    r.ChikunetusouTypeID.SetInt(1);
    r.ChikunetuReiDanKubun.SetInt(1);
    Build().NetugenSystem(1, 1, r).Header("1111111");
    SystemSenteiModel model;
    model.LoadPlans();
    ASSERT_EQ(Trim(model.Cell(1, 7).Text().substr(0, 50)), "水蓄熱槽(冷房)");
    model.Choose(1, 7, 2);
    model.DetectSystemChanges();
    EXPECT_EQ(Flags(), "1111110");
}

}  // namespace

namespace {

TEST_F(SenteiModelTest, CopyGoesToTheLowestFreePlanAndCopiesTheFiles)
{
    // Plan 3 is stored with a type the catalogue no longer offers: its column is empty, its files are kept.
    NetugenSystemRecord gone = Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    for (auto& src : gone.Source) src.NetugenSystemID.SetInt(9);
    Build().NetugenSystem(3, 1, gone);
    WriteFile(WorkPath("SYUKIKI.WK1"), "text");
    Load();
    ASSERT_EQ(m.CopyTarget(), 2);
    m.CopyPlan(1, 2);
    for (const char* base : {"SYSTEM.WK", "KEITOU.WK", "HEIMENZ3.WK", "HEIMENZ4.WK", "SYUKIKI.WK"})
        EXPECT_EQ(ReadFile(WorkPath(std::string(base) + "2")), ReadFile(WorkPath(std::string(base) + "1"))) << base;
    EXPECT_EQ(Selected(2, 1), "空冷ヒートポンプチラー");
    EXPECT_EQ(m.Cell(2, 3).text, m.Cell(1, 3).text);
    EXPECT_FALSE(m.ExistsSystem(3, 1));
    EXPECT_EQ(m.CopyTarget(), 0);  // never onto plan 3's stored files
    EXPECT_FALSE(m.RefreshEditMenu(1, 1).copy);
}

// On a full disk the copy says which file it could not write and where; the
// plan copied to keeps no half-written file.
TEST_F(SenteiModelTest, ACopyOntoAFullDiskNamesTheFileAndItsFolder)
{
    Load();
    ASSERT_EQ(m.CopyTarget(), 2);
    std::string text;
    {
        vrktest::FullWorkDisk full;
        try {
            m.CopyPlan(1, 2);
        } catch (const VrkError& e) {
            text = e.what();
        }
    }
    EXPECT_EQ(text, "SYSTEM.WK2 に複写できません。\r\n\r\nディスクの空き容量が不足しています。\r\n\r\nファイル: " +
                        WorkPath("SYSTEM.WK2") + "\r\nフォルダー: " + App().WorkDir);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SYSTEM.WK2")));
}

}  // namespace

namespace {

// Answers the position question as the script says and notes what it was asked.
struct ScriptedChooser : SecchiChooser {
    bool Choose(int16_t b, SecchiPosition& p) override
    {
        ++calls;
        bits = b;
        asked = p;
        if (answer) p = *answer;
        return answer.has_value();
    }
    std::optional<SecchiPosition> answer;
    int calls = 0;
    int16_t bits = -1;
    SecchiPosition asked;
};

TEST_F(SenteiModelTest, PositionEditsAskOnlyForOpenPositionCells)
{
    Load();
    ScriptedChooser chooser;
    chooser.answer = SecchiPosition{2, 1, 2};
    ASSERT_TRUE(m.EditPosition(1, 3, chooser));
    EXPECT_EQ(chooser.asked, (SecchiPosition{1, 1, 0}));
    EXPECT_EQ(chooser.bits, m.Work(1, 1).SecchiIchiBit[0]);
    EXPECT_NE(chooser.bits, 0);
    // One machine for both sides: the heating position follows.
    EXPECT_EQ(m.Cell(1, 3).text, "屋内 2F");
    EXPECT_EQ(m.Cell(1, 6).text, "屋内 2F");
    EXPECT_EQ(m.Work(1, 1).Secchi[1], (SecchiPosition{2, 1, 2}));

    // The tied heating row, a cell without a cooling tower, a combo and a locked plan never ask.
    for (int row : {6, 10, 2, 14}) EXPECT_FALSE(m.EditPosition(1, row, chooser)) << row;
    EXPECT_FALSE(m.EditPosition(2, 3, chooser));
    EXPECT_EQ(chooser.calls, 1);

    // Cancel keeps what was there.
    chooser.answer.reset();
    EXPECT_FALSE(m.EditPosition(1, 3, chooser));
    EXPECT_EQ(m.Cell(1, 3).text, "屋内 2F");
}

// Where plan 1's heat sources stand (its chiller and steam boiler in the
// basement, B1F, the tower on the roof), over every pair F02 offers the
// plan and back: in one sitting each stands where it stood; over two
// sittings (the pair saved, the window closed, opened again and the pair
// put back) each stands where it stood or a close named it, with its place
// then and now. The names are the place texts the position cells show.
TEST_F(SenteiModelTest, APlaceOverEveryPairsRoundTripIsKeptOrNamed)
{
    using Pair = std::array<int, 4>;
    const Pair stored = {2, 1, 4, 2};
    const SecchiPosition basement{2, 1, 4}, roof{1, 1, 0};
    Load();
    ASSERT_TRUE(m.ChooseCode(1, 1, stored[0]));
    ASSERT_TRUE(m.ChooseCode(1, 2, stored[1]));
    ASSERT_TRUE(m.ChooseCode(1, 4, stored[2]));
    ASSERT_TRUE(m.ChooseCode(1, 5, stored[3]));
    m.SetPosition(1, 3, basement);
    m.SetPosition(1, 6, basement);
    m.SetPosition(1, 10, roof);
    m.SavePlans();
    const std::map<std::string, std::string> placed = vrktest::WorkFolderBytes();
    const auto restore = [&] {
        for (const auto& [name, bytes] : placed) std::ofstream(WorkPath(name), std::ios::binary) << bytes;
    };
    // The places as stored: cooling, heating, tower.
    const auto places = [](SystemSenteiModel& model) {
        const NetugenSystemWork& w = model.Work(1, 1);
        return std::array<SecchiPosition, 3>{w.Secchi[0], w.Secchi[1], w.ReikyakuSecchi};
    };
    const auto choose = [](SystemSenteiModel& model, const Pair& p) {
        ASSERT_TRUE(model.ChooseCode(1, 1, p[0]));
        if (!model.Cell(1, 2).locked) {
            ASSERT_TRUE(model.ChooseCode(1, 2, p[1]));
        }
        if (!model.Cell(1, 4).locked) {
            ASSERT_TRUE(model.ChooseCode(1, 4, p[2]));
        }
        if (!model.Cell(1, 5).locked && p[2] > 0) {
            ASSERT_TRUE(model.ChooseCode(1, 5, p[3]));
        }
    };
    const std::array<SecchiPosition, 3> before = [&] {
        SystemSenteiModel fresh;
        fresh.LoadPlans();
        return places(fresh);
    }();
    ASSERT_EQ(before, (std::array<SecchiPosition, 3>{basement, basement, roof}));
    const char* const roles[] = {"冷熱源: ", "温熱源: ", "冷却塔: "};

    // Every pair the column offers: each cooling type and energy with each heating type and energy it offers.
    std::vector<Pair> pairs;
    {
        SystemSenteiModel offer;
        offer.LoadPlans();
        const auto codes = [&](int row) {
            std::vector<int> out;
            for (const std::string& e : offer.Cell(1, row).entries) out.push_back(CodeValue(GetComboCode(e)));
            return out;
        };
        for (int cooling : codes(1)) {
            if (cooling == 0 || !offer.ChooseCode(1, 1, cooling)) continue;
            for (int coolingEnergy : offer.Cell(1, 2).locked ? std::vector<int>{0} : codes(2)) {
                if (!offer.Cell(1, 2).locked) offer.ChooseCode(1, 2, coolingEnergy);
                for (int heating : offer.Cell(1, 4).locked ? std::vector<int>{cooling} : codes(4)) {
                    if (!offer.Cell(1, 4).locked) offer.ChooseCode(1, 4, heating);
                    for (int heatingEnergy : offer.Cell(1, 5).locked || heating == 0 ? std::vector<int>{0} : codes(5))
                        pairs.push_back({cooling, coolingEnergy, heating, heatingEnergy});
                }
            }
        }
    }
    ASSERT_GE(pairs.size(), 6u);
    int named = 0;
    for (const Pair& p : pairs) {
        if (p == stored) continue;
        SCOPED_TRACE(std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
                     std::to_string(p[3]));
        // One sitting: there and back, every place as it stood, nothing named.
        restore();
        {
            SystemSenteiModel sitting;
            sitting.LoadPlans();
            choose(sitting, p);
            choose(sitting, stored);
            EXPECT_EQ(places(sitting), before);
            sitting.SavePlans();
            EXPECT_EQ(sitting.SettingsNotKept(), "");
        }
        // Two sittings: the pair saved and closed, then put back.
        restore();
        std::string there, back;
        std::array<SecchiPosition, 3> between{};
        std::array<bool, 3> gone{}, other{};
        {
            SystemSenteiModel first;
            first.LoadPlans();
            choose(first, p);
            between = places(first);
            const NetugenSystemWork& w = first.Work(1, 1);
            gone = {w.BunruiCode[0].empty(), w.BunruiCode[1].empty(), w.ReikyakuCode.empty()};
            // Another machine in the source's place (its energy aside).
            other = {w.NetugenSystemID[0] != stored[0], w.NetugenSystemID[1] != stored[2], false};
            first.SavePlans();
            there = first.SettingsNotKept();
        }
        {
            SystemSenteiModel second;
            second.LoadPlans();
            choose(second, stored);
            second.SavePlans();
            back = second.SettingsNotKept();
        }
        SystemSenteiModel after;
        after.LoadPlans();
        const std::array<SecchiPosition, 3> now = places(after);
        for (std::size_t slot = 0; slot < 3; ++slot) {
            const std::string line = std::string("プラン1 メインシステムの") + roles[slot];
            // Where the pair between moved it, has no such source or another in its place, the first close said so.
            EXPECT_EQ(there.find(line) != std::string::npos,
                      gone[slot] || other[slot] || !(between[slot] == before[slot]))
                << there;
            if (now[slot] == before[slot]) continue;
            // Not back where it stood: both closes named it.
            EXPECT_NE(there.find(line), std::string::npos) << slot << "\n" << there;
            EXPECT_NE(back.find(line), std::string::npos) << slot << "\n" << back;
            ++named;
        }
        RecordProperty("pair-" + std::to_string(p[0]) + std::to_string(p[1]) + std::to_string(p[2]) +
                           std::to_string(p[3]),
                       there + " / " + back);
    }
    EXPECT_GT(named, 0) << "some pair cannot stand a source in the basement";
}

TEST_F(SenteiModelTest, AChangeTheMasterCannotServeIsAbandoned)
{
    Load();
    const SenteiCell before = m.Cell(2, 1);
    std::filesystem::remove(MasterPath());
    EXPECT_THROW(m.ChooseCode(2, 1, 2), VrkError);
    EXPECT_EQ(m.Cell(2, 1).selection, -1);
    EXPECT_EQ(m.Cell(2, 1).entries, before.entries);
    for (int row = 2; row <= 25; ++row) EXPECT_TRUE(m.Cell(2, row).locked) << row;
    EXPECT_FALSE(m.ExistsSystem(2, 1));
    // Nothing half-changed reaches the disk.
    m.SavePlans();
    EXPECT_FALSE(Exists("SYSTEM.WK2"));
}

TEST_F(SenteiModelTest, EntryOKFlgIsHeaderCharacter191)
{
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    SystemSenteiModel::SetEntryOKFlg(0);
    std::string expected = header;
    expected[191] = '0';
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), expected);
    EXPECT_EQ(SystemSenteiModel::EntryOKFlg(), 0);
    SystemSenteiModel::SetEntryOKFlg(1);
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
    EXPECT_EQ(SystemSenteiModel::EntryOKFlg(), 1);
}

}  // namespace

namespace {

TEST_F(SenteiModelTest, AnEnergyChangeKeepsTheMainEquipmentTextATypeChangeDropsIt)
{
    Load();
    ASSERT_TRUE(m.ChooseCode(2, 1, 2));  // water chiller with a gas boiler
    m.SavePlans();
    WriteFile(WorkPath("SYUKIKI.WK2"), "text");

    SystemSenteiModel energy;
    energy.LoadPlans();
    ASSERT_TRUE(energy.ChooseCode(2, 5, 3));  // the boiler burns oil
    energy.SavePlans();
    EXPECT_EQ(Read<NetugenSystemRecord>("SYSTEM.WK2", 1).Source[1].NetugenEnergyID.Int(), 3);
    EXPECT_TRUE(Exists("SYUKIKI.WK2"));

    SystemSenteiModel type;
    type.LoadPlans();
    ASSERT_TRUE(type.ChooseCode(2, 1, 3));
    type.SavePlans();
    EXPECT_FALSE(Exists("SYUKIKI.WK2"));
}

}  // namespace

namespace {

// A humidifying plan whose air-side systems are made again (a pair's class
// changed): the new air handlers have a humidifier, as systems made in such
// a plan do; the plan keeps its method.
TEST_F(SenteiModelTest, SystemsMadeAgainInAHumidifyingPlanHaveAHumidifier)
{
    KuucyouSystemRecord scheme = Read<KuucyouSystemRecord>("SYSTEM.WK1", 3);
    scheme.KashitukiHoushiki.SetInt(2);
    Build().KuucyouSystem(1, 1, scheme);
    Load();
    {
        WorkFileHandle f(WorkPath("SYSTEM.WK1"), false, KuucyouSystemRecord::Length);
        m.InitKuucyouSystem(f, 1, 1);
    }
    std::string systems;
    for (int group : {0, 4, 1, 2, 3})
        for (int slot = 0; slot < 10; ++slot) {
            const auto k = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(group, slot));
            if (k.KeitouID.Int() == 0) break;
            systems += std::to_string(k.KuucyoukiKubun.Int()) + ":" + std::to_string(k.Kashituki.Int()) + " ";
        }
    EXPECT_EQ(systems, "1:1 2:0 1:1 2:0 1:1 2:0 1:1 2:0 ");
    EXPECT_EQ(Read<KuucyouSystemRecord>("SYSTEM.WK1", 3).KashitukiHoushiki.Int(), 2);
}

}  // namespace
