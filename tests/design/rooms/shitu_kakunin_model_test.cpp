// The room settings review without its window: the rows and their order,
// the lists of a plan, the cell-change rules, the plan change and the saves,
// which write only what changed and keep codes the lists cannot show.
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "design/rooms/ShituKakuninModel.h"
#include "tests/support/NumberKeysAsTyped.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Model = ShituKakuninModel;
namespace fs = std::filesystem;

class ShituKakunin : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        // Uses 1 事務室 (8-18) and 2 会議室 (9-17); every room of the
        // plan-editor project on use 1, holiday 1, 8 to 18.
        Build().PlanEditorProject().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 2, "会議室");
        Build().EditShituYouto(2, [](ShituYoutoRecord& r) {
            r.UntenJikan1.SetInt(9);
            r.UntenJikan2.SetInt(17);
        });
        for (auto [floor, n] : {std::pair{1, 0}, {1, 1}, {2, 0}, {4, 0}}) Build().RoomCommon(floor, n, 1, 1, 8, 18);
    }
    Model Opened()
    {
        Model m;
        m.Open();
        return m;
    }
    std::vector<std::string> Names(const Model& m)
    {
        std::vector<std::string> names;
        for (int r = 0; r < m.RowCount(); ++r) names.push_back(m.Text(r, Model::ColName));
        return names;
    }
    int RowOf(const Model& m, const std::string& name)
    {
        for (int r = 0; r < m.RowCount(); ++r)
            if (m.Text(r, Model::ColName) == name) return r;
        ADD_FAILURE() << name;
        return -1;
    }
    // A second plan as a copy of plan 1's files.
    void CopyPlan1To2()
    {
        for (const char* f : {"SYSTEM.WK", "KEITOU.WK", "HEIMENZ3.WK"})
            fs::copy_file(WorkPath(std::string(f) + "1"), WorkPath(std::string(f) + "2"));
    }
};

TEST_F(ShituKakunin, RowsRoofFirstGroupsInTableOrderNamesBySjisBytes)
{
    // 会 (0x89EF) sorts before 事 (0x8E96) in Shift-JIS but after it in UTF-8.
    Build().Room(1, 0, 0, "会議室").Room(0, 0, 0, "塔屋");
    Build().Room(2, 3, 1, "吹抜").Room(2, 4, 1, "中庭").Room(2, 0, 0, "応接室");
    // A room behind an empty slot is not reached.
    Build().EditRoom(1, 7, [](ShituRecord& r) {
        r.ShituNo.SetInt(8);
        r.ShituType.SetInt(0);
        r.ShituName.SetText("離れ");
    });
    Model m = Opened();
    EXPECT_EQ(Names(m), (std::vector<std::string>{"塔屋", "倉庫", "会議室", "事務室A", "事務室B", "応接室", "事務室C"}));
    const std::vector<std::string> floors{"RF", "B1F", "1F", "1F", "1F", "2F", "2F"};
    const std::vector<bool> ends{true, true, false, false, true, false, true};
    for (int r = 0; r < m.RowCount(); ++r) {
        EXPECT_EQ(m.Text(r, Model::ColFloor), floors[static_cast<size_t>(r)]) << r;
        EXPECT_EQ(m.RowAt(r).GroupEnd, ends[static_cast<size_t>(r)]) << r;
        EXPECT_EQ(m.Text(r, Model::ColTilde), "～");
    }
    // The row data moves with the sorted row: 会議室 is slot 4 of 1F.
    EXPECT_EQ(m.RowAt(RowOf(m, "会議室")).Data, 1 * 500 + 4);
    EXPECT_EQ(m.RowAt(RowOf(m, "応接室")).Data, 2 * 500 + 3);
    EXPECT_THROW(m.RowAt(m.RowCount()), VrkError);
}

TEST_F(ShituKakunin, NewUseResetsHoursAndHourCellsStayWithin0To24)
{
    Model m = Opened();
    const int r = RowOf(m, "事務室A");
    EXPECT_EQ(m.Text(r, Model::ColUse), "事務室");
    m.SetHour(r, Model::ColStart, "6");
    m.Choose(r, Model::ColUse, 1);
    EXPECT_EQ(m.Text(r, Model::ColUse), "会議室");
    EXPECT_EQ(m.Text(r, Model::ColStart), "9");
    EXPECT_EQ(m.Text(r, Model::ColEnd), "17");
    m.Choose(r, Model::ColUse, -1);  // a cleared list takes its first entry
    EXPECT_EQ(m.Text(r, Model::ColUse), "事務室");
    EXPECT_EQ(m.Text(r, Model::ColStart), "8");

    struct Hour {
        const char* typed;
        const char* kept;
    };
    for (const Hour& h : {Hour{"30", "24"}, {"-3", "0"}, {"", "0"}, {"7", "7"}, {"24", "24"}}) {
        m.SetHour(r, Model::ColEnd, h.typed);
        EXPECT_EQ(m.Text(r, Model::ColEnd), h.kept) << h.typed;
    }
    // "3" then "0" keeps "3"; "2" then "4" makes 24.
    struct Key {
        const char* text;
        int key;
        bool passes;
    };
    for (const Key& k : {Key{"3", '0', false}, {"2", '4', true}, {"2", '5', false}, {"", 'a', false},
                         {"3", vbKeyBack, true}}) {
        // The key goes in, and the hour it makes is entered at the commit.
        const bool entered = vrktest::EntersAsTyped([](const TextEditState& e, int& key) { Model::FilterHourKey(e, key); },
                                                    {k.text, 1, 0}, k.key);
        EXPECT_EQ(entered, k.passes) << k.text << " " << k.key;
    }
    // The name and "～" columns never hold the active cell.
    EXPECT_EQ(Model::EnterColumn(3, 1), 2);
    EXPECT_EQ(Model::EnterColumn(4, 5), 6);
    EXPECT_EQ(Model::EnterColumn(6, 5), 4);
    EXPECT_EQ(Model::EnterColumn(2, 7), 7);
    EXPECT_TRUE(Model::ReplacesOnTyping(4) && Model::ReplacesOnTyping(6) && !Model::ReplacesOnTyping(2));
}

TEST_F(ShituKakunin, SystemListsOfAFloorAndItsOutdoorAir)
{
    // 2F loses its AC unit: it is offered those of the single-storey groups
    // (roof, B1F, 1F), not 3～5F's. (1, 2) takes its outdoor air from (1, 3).
    Build().EditKeitou(1, 2, 0, [](KeitouRecord& r) { r.KuucyoukiKubun.SetInt(2); });
    Build().KeitouAir(1, 1, 1, 1, 3, false);
    Model m = Opened();
    const auto keys = [&](int row, int col) {
        std::vector<std::pair<int, int>> k;
        const auto& items = col == Model::ColSystem ? m.SystemItems(row) : m.RowAt(row).Gaicyouki->Items;
        for (const KeitouListEntry& e : items) k.emplace_back(e.FloorID, e.KeitouID);
        return k;
    };
    using Keys = std::vector<std::pair<int, int>>;
    const int a = RowOf(m, "事務室A"), b = RowOf(m, "事務室B"), c = RowOf(m, "事務室C");
    EXPECT_EQ(keys(a, Model::ColSystem), (Keys{{1, 1}, {1, 2}}));
    EXPECT_EQ(keys(c, Model::ColSystem), (Keys{{2, 1}, {2, 2}, {0, 1}, {4, 1}, {1, 1}}));
    EXPECT_EQ(&m.SystemItems(a), &m.SystemItems(b));  // one list per floor

    // (1, 3) provides (1, 2)'s outdoor air, so no room is offered it.
    EXPECT_EQ(keys(a, Model::ColGaicyouki), (Keys{{0, 0}}));
    EXPECT_EQ(m.Items(a, Model::ColGaicyouki), (std::vector<std::string>{"(空調系統に含む)"}));
    EXPECT_EQ(m.Items(b, Model::ColGaicyouki), (std::vector<std::string>{"(天井扇)", "(全熱交換器)"}));
    EXPECT_TRUE(m.Locked(b, Model::ColGaicyouki));
    EXPECT_FALSE(m.Locked(a, Model::ColGaicyouki));
    // Its stored (1, 3) is not among the items: shown empty, kept on saving.
    EXPECT_EQ(m.Selected(a, Model::ColGaicyouki), -1);

    // Unit types: the fan-coil's four, position 2 kept; the AC unit's one.
    EXPECT_EQ(m.Items(b, Model::ColKeishiki).size(), 4u);
    EXPECT_EQ(m.Selected(b, Model::ColKeishiki), 1);
    m.Choose(b, Model::ColSystem, 0);  // the AC unit (1, 1): position 2 is beyond its list
    EXPECT_EQ(m.Items(b, Model::ColKeishiki), (std::vector<std::string>{"空調機"}));
    EXPECT_EQ(m.Selected(b, Model::ColKeishiki), 0);
    EXPECT_EQ(m.Selected(b, Model::ColGaicyouki), 0);
    m.Choose(b, Model::ColSystem, 1);  // back to the fan-coil: the room's type comes back
    EXPECT_EQ(m.Selected(b, Model::ColKeishiki), 1);
    EXPECT_TRUE(m.NotKept().empty()) << "a move and back loses nothing";
    m.Choose(b, Model::ColKeishiki, 3);
    m.Choose(b, Model::ColGaicyouki, 1);  // locked: ignored
    EXPECT_EQ(m.Selected(b, Model::ColGaicyouki), 0);

    // 2F's fan-coil (2, 2) has no provider: "(全熱交換器)" stores (0, -1).
    m.Choose(c, Model::ColSystem, 1);
    m.Choose(c, Model::ColGaicyouki, 1);
    EXPECT_EQ(m.Text(c, Model::ColGaicyouki), "(全熱交換器)");
    EXPECT_TRUE(m.SavePlan(1));
    const auto rec = Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(2, 0));
    EXPECT_EQ(rec.KuucyoukiKeitouFloorID.Int(), 2);
    EXPECT_EQ(rec.KuucyoukiKeitouID.Int(), 2);
    EXPECT_EQ(std::string(rec.GaicyoukiKeitouFloorID.Bytes()), " 0");
    EXPECT_EQ(std::string(rec.GaicyoukiKeitouID.Bytes()), "-1");
    const auto recB = Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 1));
    EXPECT_EQ(recB.BunsankiKeishikiID.Int(), 4);
    const auto recA = Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 0));
    EXPECT_EQ(recA.GaicyoukiKeitouID.Int(), 3);
    EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag3.Text(), "0");
}

TEST_F(ShituKakunin, APlanChangeWritesThePlanLeft)
{
    CopyPlan1To2();
    Model m = Opened();
    ASSERT_EQ(m.Plans(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Model::PlanText(2), "プラン２");
    EXPECT_EQ(m.CurrentPlanIndex(), 0);
    EXPECT_FALSE(m.PreviousEnabled());
    EXPECT_TRUE(m.NextEnabled());
    const int b = RowOf(m, "事務室B");
    m.Choose(b, Model::ColKeishiki, 2);
    const std::string plan2 = ReadFile(WorkPath("HEIMENZ3.WK2"));
    m.SelectPlan(1);
    EXPECT_TRUE(m.PreviousEnabled());
    EXPECT_FALSE(m.NextEnabled());
    EXPECT_EQ(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 1)).BunsankiKeishikiID.Int(), 3);
    EXPECT_EQ(m.Selected(b, Model::ColKeishiki), 1);  // plan 2 as stored
    m.SelectPlan(0);
    EXPECT_EQ(m.Selected(b, Model::ColKeishiki), 2);
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ3.WK2")), plan2);  // plan 2 left unchanged
}

TEST_F(ShituKakunin, OpeningAndClosingWithoutEditsChangesNothing)
{
    // Codes today's lists lack: use 42, holiday 99, 1F's room on 3～5F's
    // system (1F has its own), its outdoor air from a system gone.
    Build().RoomCommon(1, 1, 42, 99, 7, 19);
    Build().RoomPlan(1, 1, 1, {3, 1}, 1, {9, 9});
    Build().Header("1111111");
    const auto time = [&](const char* f) { return fs::last_write_time(WorkPath(f)); };
    const std::string h1 = ReadFile(WorkPath("HEIMENZ1.WK$")), h3 = ReadFile(WorkPath("HEIMENZ3.WK1"));
    const auto t1 = time("HEIMENZ1.WK$"), t3 = time("HEIMENZ3.WK1"), th = time("HEADER.WK$");
    {
        Model m = Opened();
        const int b = RowOf(m, "事務室B");
        EXPECT_EQ(m.Selected(b, Model::ColUse), -1);
        EXPECT_EQ(m.Selected(b, Model::ColHoliday), -1);
        EXPECT_EQ(m.Selected(b, Model::ColSystem), -1);
        EXPECT_TRUE(m.Locked(b, Model::ColKeishiki));
        m.Close();
    }
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ1.WK$")), h1);
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ3.WK1")), h3);
    EXPECT_EQ(time("HEIMENZ1.WK$"), t1);
    EXPECT_EQ(time("HEIMENZ3.WK1"), t3);
    EXPECT_EQ(time("HEADER.WK$"), th);
    EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag3.Text(), "1");
}

// A look writes nothing: a room whose stored unit type its system's list no
// longer has (the list changed in the system windows) is shown with the
// list's default and named, and written only on the user's yes; settings
// left blank by a system's removal read as the "none" they show and stay.
TEST_F(ShituKakunin, RowsShownOtherThanStoredAreNamedAndWrittenOnlyWhenAskedTo)
{
    Build().RoomPlan(1, 1, 1, {1, 2}, 7);  // 事務室B: type 7 of the fan coil's four
    // 事務室A: its outdoor air cleared, as a system's removal clears it.
    KuucyouShituPlan a = Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 0));
    a.GaicyoukiKeitouFloorID.Clear();
    a.GaicyoukiKeitouID.Clear();
    vrktest::ProjectBuilder::Write("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 0), a);
    Build().Header("1111111");
    const std::string h3 = ReadFile(WorkPath("HEIMENZ3.WK1")), header = ReadFile(WorkPath("HEADER.WK$"));
    {
        Model m = Opened();
        EXPECT_EQ(m.Selected(RowOf(m, "事務室B"), Model::ColKeishiki), 0) << "the list's default shown";
        EXPECT_EQ(m.Mends(), (std::vector<std::string>{"1F: 事務室B (取付型式)"}));
        m.Close();
    }
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ3.WK1")), h3);
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
    {
        Model m = Opened();
        m.Close(true);
    }
    EXPECT_EQ(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 1)).BunsankiKeishikiID.Int(), 1);
    EXPECT_TRUE(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 0)).GaicyoukiKeitouID.IsBlank());
    EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag3.Text(), "0");
    Model again = Opened();
    EXPECT_TRUE(again.Mends().empty());
}

TEST_F(ShituKakunin, SavesNormaliseRoomCountAndWriteOnlyChangedRecords)
{
    // Both rooms' counts blank (the runs read 1): the edited room's is
    // written as 1 with its hours, the other room, left alone, is not touched.
    for (int floor : {2, 4}) Build().EditRoom(floor, 0, [](ShituRecord& r) { r.KuucyouShitu.ShituCount.SetText(""); });
    Build().Header("1111111");
    Model m = Opened();
    m.SetHour(RowOf(m, "事務室C"), Model::ColEnd, "20");
    const std::string before = ReadFile(WorkPath("HEIMENZ1.WK$"));
    EXPECT_TRUE(m.SaveRooms());
    const auto c = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(2, 0)).KuucyouShitu;
    EXPECT_EQ(std::string(c.UntenJikan[1].Bytes()), "20");
    EXPECT_EQ(std::string(c.ShituCount.Bytes()), " 1");
    EXPECT_EQ(std::string(Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(4, 0)).KuucyouShitu.ShituCount.Bytes()),
              "  ");
    EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag3.Text(), "0");
    // Only that record differs.
    const std::string after = ReadFile(WorkPath("HEIMENZ1.WK$"));
    ASSERT_EQ(before.size(), after.size());
    std::vector<size_t> changed;
    for (size_t i = 0; i < before.size(); i += ShituRecord::Length)
        if (before.compare(i, ShituRecord::Length, after, i, ShituRecord::Length) != 0)
            changed.push_back(i / ShituRecord::Length + 1);
    EXPECT_EQ(changed, (std::vector<size_t>{size_t(HeimenzuRecords::Shitu(2, 0))}));
    EXPECT_FALSE(m.SaveRooms());
}

TEST_F(ShituKakunin, MissingPlanFilesReadBlankAndAreNotCreated)
{
    // Plan 2 with a SYSTEM file only; no room is air-conditioned on plan 2's
    // systems, so nothing needs writing.
    fs::copy_file(WorkPath("SYSTEM.WK1"), WorkPath("SYSTEM.WK2"));
    Model m = Opened();
    m.SelectPlan(1);
    EXPECT_EQ(m.Selected(0, Model::ColSystem), -1);
    EXPECT_TRUE(m.SystemItems(0).empty());
    m.Close();
    EXPECT_FALSE(fs::exists(WorkPath("HEIMENZ3.WK2")));
    EXPECT_FALSE(fs::exists(WorkPath("KEITOU.WK2")));
}

TEST_F(ShituKakunin, WithoutAirConditionedRoomsTheGridIsEmptyAndNothingIsWritten)
{
    for (auto [floor, n] : {std::pair{1, 0}, {1, 1}, {2, 0}, {4, 0}})
        Build().EditRoom(floor, n, [](ShituRecord& r) { r.ShituType.SetInt(3); });
    const auto t1 = fs::last_write_time(WorkPath("HEIMENZ1.WK$"));
    Model m = Opened();
    EXPECT_EQ(m.RowCount(), 0);
    m.Close();
    EXPECT_EQ(fs::last_write_time(WorkPath("HEIMENZ1.WK$")), t1);
}

TEST_F(ShituKakunin, ARoomUseAbove99IsNotOffered)
{
    Build().NamedShituYouto(3, 100, "大会議室");
    Model m = Opened();
    ASSERT_EQ(m.ShituYoutoItems().size(), 2u);
    EXPECT_EQ(m.KyuujituItems().front().Name, "土日祝日休");
}

TEST_F(ShituKakunin, AMissingMasterRaisesItsError)
{
    fs::remove(MasterPath());
    Model m;
    EXPECT_THROW(m.Open(), VrkError);
}

}  // namespace
