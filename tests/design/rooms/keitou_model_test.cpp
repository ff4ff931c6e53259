// The system table of a plan: loading into floor groups, the commands, the
// row rules and the packed save of "KEITOU.WK" & plan.
#include "base/ByteLength.h"
#include "core/modFileBukken.h"
#include "core/modVrkUtilities.h"
#include "core/records/SystemRecords.h"
#include "design/rooms/KeitouTableModel.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using vrktest::FakePlanEditor;

// Main: AC unit, fan-coil, outdoor-air unit and heat exchanger, combination 1,
// a humidifier and an AC unit of class "0200". Sub: the same four kinds.
std::array<KeitouUnitSet, 2> FullUnits()
{
    std::array<KeitouUnitSet, 2> u;
    u[0] = {true, true, true, 4, {"ｴｱﾊﾝ", "ﾌｧﾝｺｲﾙ", "外調機", "全熱交"}};
    u[1] = {true, true, false, 4, {"ﾏﾙﾁ", "ﾏﾙﾁ室内機", "ｿﾄﾁｮｳ", "ｾﾞﾝﾈﾂ"}};
    return u;
}

class KeitouModelTest : public vrktest::ProjectFixture {
protected:
    FakePlanEditor editor;
    KeitouTableModel model{editor};

    // Roof, B1 (FloorID 4), 1F (1), 2F (2) and 3～5F (3).
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().Header("1111000").Building(5, 1).Floor(4, -1, -1).Floor(1, 1, 1).Floor(2, 2, 2).Floor(3, 3, 5);
        model.LoadFloors();
    }

    int Load(const std::array<KeitouUnitSet, 2>& units = FullUnits(), int show = 1)
    {
        return model.Load(1, show, units);
    }
    KeitouRecord Stored(int group, int slot)
    {
        WorkFileHandle file(WorkPath("KEITOU.WK1"), true);
        KeitouRecord r;
        GetKeitouRec(file, SystemRecords::Keitou(group, slot), r);
        return r;
    }
    std::string Flag3()
    {
        WorkFileHandle file(WorkPath("HEADER.WK$"), true);
        BukkenHeaderRecord h;
        GetRecord(file, 1, h);
        return h.StageFlag3.Text();
    }
    // The first row of the group with that FloorID.
    int RowOf(int floorId, int position = 1)
    {
        for (int r = 0; r < model.RowCount(); ++r)
            if (model.Row(r).FloorID == floorId) return r + position - 1;
        return -1;
    }
    std::vector<std::string> ProviderTexts(int r)
    {
        std::vector<std::string> texts;
        for (const KeitouProvider& p : model.Row(r).Providers) texts.push_back(Trim(p.Text));
        return texts;
    }
    int ProviderKey(int r, const std::string& label)
    {
        for (const KeitouProvider& p : model.Row(r).Providers)
            if (Trim(p.Text) == label) return p.Key;
        return 0;
    }
};

TEST_F(KeitouModelTest, EmptyGroupsShowLockedPlaceholdersAndAddTurnsOneIntoASystem)
{
    // Floor rows B1, 1 and 2～5, no systems.
    model.SetFloors({{0, 0, 0, 1}, {4, -1, -1, 1}, {1, 1, 1, 1}, {2, 2, 5, 4}});
    Load();
    ASSERT_EQ(model.RowCount(), 4);
    const std::vector<std::string> labels{"[RF01]", "[B101]", "[ 101]", "[ 201]"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(model.Label(r), labels[size_t(r)]);
        EXPECT_FALSE(model.Row(r).IsSystem());
        EXPECT_FALSE(model.Row(r).Unit.Open);
        EXPECT_TRUE(model.IsGroupLastRow(r));
        EXPECT_FALSE(model.Buttons(r).Delete);
        EXPECT_FALSE(model.Buttons(r).Copy);
        EXPECT_TRUE(model.Buttons(r).Add);
    }
    EXPECT_EQ(model.Add(3), 3);
    EXPECT_EQ(model.RowCount(), 4);
    EXPECT_EQ(model.Label(3), "[ 201]");
    EXPECT_EQ(model.Row(3).KeitouID, -1);
    EXPECT_EQ(model.Group(2).KeitouCount, 1);
    EXPECT_EQ(model.Row(3).HeatSource, 1);
    EXPECT_EQ(model.Row(3).UnitKind(), 1);
    EXPECT_EQ(model.Row(3).Reidan.Index, 2);  // "冷暖房" for a new system
    EXPECT_EQ(model.Row(3).Shaft, "-");
}

TEST_F(KeitouModelTest, DeletingPacksTheSlotsAndTheFreedNumberIsGivenAgain)
{
    for (int id : {1, 2, 3}) Build().Keitou(1, 1, id, 1, 1, id, id + 10);
    Build().EditKeitou(1, 1, 2, [](KeitouRecord& r) {
        r.KikaishituNo.SetInt(7);
        r.ShaftNo.SetInt(8);
    });
    Load();
    const int first = RowOf(1);
    EXPECT_EQ(model.Delete(first + 1), first + 1);
    ASSERT_EQ(editor.DeletedKeitou.size(), 1u);
    EXPECT_EQ(editor.DeletedKeitou[0], (std::array<int16_t, 3>{1, 1, 2}));
    EXPECT_EQ(model.Label(first + 1), "[ 102]");
    model.Save();

    EXPECT_EQ(Stored(1, 0).KeitouID.Int(), 1);
    const KeitouRecord second = Stored(1, 1);
    EXPECT_EQ(second.KeitouID.Int(), 3);
    // Machine room, shaft and piping travel with the system: bytes 32 to 43.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&second) + 32, 12), "  7  8  3 13");
    EXPECT_TRUE(IsBlankRecord(Stored(1, 2)));
    EXPECT_EQ(Flag3(), "0");

    const int added = model.Add(first + 1);
    EXPECT_EQ(added, first + 2);
    model.Save();
    EXPECT_EQ(Stored(1, 2).KeitouID.Int(), 2);
    EXPECT_EQ(Stored(1, 2).KikaishituNo.Text(), "  0");
}

TEST_F(KeitouModelTest, NewSystemsTakeTheFreeNumbersInGridOrder)
{
    for (int id : {1, 3}) Build().Keitou(1, 2, id, 1, 1);
    Load();
    const int top = RowOf(2);
    model.Add(top);         // below system 3
    model.Insert(top);      // above system 1
    model.Save();
    std::vector<int> ids;
    for (int s = 0; s < 4; ++s) ids.push_back(Stored(2, s).KeitouID.Int());
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 3, 4}));
}

TEST_F(KeitouModelTest, AProviderAddedInTheSameSessionIsSavedWithItsRealNumber)
{
    for (int id : {1, 2}) Build().Keitou(1, 1, id, 1, 1);
    Load();
    const int top = RowOf(1);
    const int outdoor = model.Add(top);
    model.SetUnitKind(outdoor, 3);
    const int unit = model.Add(top);
    model.SetProvider(unit, ProviderKey(unit, "[ 103] 外調機"));
    ASSERT_NE(model.Row(unit).Provider, 0);
    model.Save();
    EXPECT_EQ(Stored(1, 2).KeitouID.Int(), 3);
    EXPECT_EQ(Stored(1, 3).GaikiSyoriFloorID.Int(), 1);
    EXPECT_EQ(Stored(1, 3).GaikiSyoriKeitouID.Int(), 3);

    // The saved reference is offered and chosen again when the plan is next loaded.
    Load();
    const KeitouRow& again = model.Row(RowOf(1, 4));
    EXPECT_EQ(again.Provider, model.Row(RowOf(1, 3)).Serial);
}

TEST_F(KeitouModelTest, ACombinedSubOffersOnlyTheMainAndItsSystemsAreSavedOnTheMain)
{
    Build().Keitou(1, 1, 1, 2, 1);
    auto units = FullUnits();
    units[1].UnitCount = 0;
    units[1].UnitName = {};
    Load(units);
    const int r = RowOf(1);
    EXPECT_EQ(model.HeatSources(), std::vector<int>{1});
    EXPECT_EQ(model.Row(r).HeatSource, 1);
    // Unedited, the row keeps the sub it was stored with, and the results stay current.
    model.Save();
    EXPECT_EQ(Stored(1, 0).NetugenSystemNo.Int(), 2);
    EXPECT_EQ(Flag3(), "1");
    // Once the user edits the row it is saved on the main.
    model.SetName(r, "AC-1");
    model.Save();
    EXPECT_EQ(Stored(1, 0).NetugenSystemNo.Int(), 1);
    EXPECT_EQ(Flag3(), "0");
}

TEST_F(KeitouModelTest, AnUneditedRowMovedUpByADeleteKeepsItsStoredRecord)
{
    Build().Keitou(1, 1, 1, 1, 1).Keitou(1, 1, 2, 2, 3);
    auto units = FullUnits();
    units[1].UnitCount = 0;
    units[1].UnitName = {};
    Load(units);
    const KeitouRecord sub = Stored(1, 1);
    model.Delete(RowOf(1));
    model.Save();
    const KeitouRecord moved = Stored(1, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&moved), KeitouRecord::Length),
              std::string(reinterpret_cast<const char*>(&sub), KeitouRecord::Length));
    EXPECT_TRUE(IsBlankRecord(Stored(1, 1)));
    // A system went: the heat loads are to be run again.
    EXPECT_EQ(Flag3(), "0");
}

TEST_F(KeitouModelTest, ProvidersFollowKindHeatSourceAndFloor)
{
    // 3～5F: an AC unit, an outdoor-air unit and a heat exchanger of the main,
    // a heat exchanger of the sub. 1F: an outdoor-air unit. 2F: an AC unit.
    Build().Keitou(1, 3, 1, 1, 1).Keitou(1, 3, 2, 1, 3).Keitou(1, 3, 3, 1, 4).Keitou(1, 3, 4, 2, 4);
    Build().Keitou(1, 1, 1, 1, 3).Keitou(1, 2, 1, 1, 1).Keitou(1, 2, 2, 1, 3);
    Load();
    const int ac = RowOf(3), oa = RowOf(3, 2), ac2 = RowOf(2);
    EXPECT_EQ(ProviderTexts(ac), (std::vector<std::string>{"(なし)", "組込全熱交換器", "[ 101] 外調機", "[ 202] 外調機",
                                                          "[ 302] 外調機", "[ 303] 全熱交"}));
    // An outdoor-air unit takes only heat exchangers.
    EXPECT_EQ(ProviderTexts(oa), (std::vector<std::string>{"(なし)", "組込全熱交換器", "[ 303] 全熱交"}));
    // The outdoor-air unit of 3～5F serves only its own group; 1F's serves every group.
    EXPECT_EQ(ProviderTexts(ac2), (std::vector<std::string>{"(なし)", "組込全熱交換器", "[ 101] 外調機", "[ 202] 外調機"}));
    // Kinds 2 and 4 have no provider.
    model.SetUnitKind(ac2, 2);
    EXPECT_FALSE(model.Row(ac2).ProviderOpen);
    EXPECT_TRUE(model.Row(ac2).MachineRoom.empty());
    EXPECT_FALSE(model.Row(ac2).Kashituki.Open);
}

TEST_F(KeitouModelTest, AnAirHandlingUnitShowsItsProvidersHumidifier)
{
    Build().Keitou(1, 1, 1, 1, 1).Keitou(1, 1, 2, 1, 3).KeitouAir(1, 1, 1, 0, 0, true);
    Build().KeitouAir(1, 1, 0, 1, 2, true);  // system 1 takes its air from system 2, which humidifies
    Load();
    const int ac = RowOf(1), oa = RowOf(1, 2);
    EXPECT_TRUE(model.Row(ac).KashitukiInherited);
    EXPECT_FALSE(model.Row(ac).Kashituki.Open);
    EXPECT_EQ(model.Row(ac).Kashituki.Index, 1);  // "(あり)"
    EXPECT_TRUE(model.Row(oa).Cyan);
    EXPECT_FALSE(model.Row(ac).Cyan);
    model.SetName(ac, "AC-1");
    model.Save();
    EXPECT_EQ(Stored(1, 0).Kashituki.Int(), 0);
    EXPECT_EQ(Stored(1, 0).GaikiSyoriKeitouID.Int(), 2);

    // The provider's humidifier follows; without a provider the cell is the row's own again.
    model.SetKashituki(oa, 0);
    EXPECT_EQ(model.Row(ac).Kashituki.Index, 0);
    model.SetProvider(ac, 0);
    EXPECT_FALSE(model.Row(ac).KashitukiInherited);
    EXPECT_TRUE(model.Row(ac).Kashituki.Open);
    EXPECT_FALSE(model.Row(oa).Cyan);
}

TEST_F(KeitouModelTest, CellsOpenByUnitKindAndHeatSourceCombination)
{
    auto units = FullUnits();
    units[1].NetugenKubun1 = false;
    units[0].Kuucyouki0200 = true;
    Build().Keitou(1, 1, 1, 1, 1).Keitou(1, 1, 2, 1, 2).Keitou(1, 1, 3, 1, 3).Keitou(1, 1, 4, 1, 4);
    Build().Keitou(1, 1, 5, 2, 1).Keitou(1, 1, 6, 2, 2);
    Load(units);
    struct Case {
        int Position;
        bool Provider, Reidan, Kashituki, Reibou, Haikan;
    };
    const Case cases[] = {
        {1, true, true, true, true, true},      // main, AC unit
        {2, false, true, false, false, true},   // main, fan-coil
        {3, true, false, true, false, true},    // main, outdoor-air unit
        {4, false, false, false, false, false}, // main, heat exchanger
        {5, false, true, true, false, false},   // sub of another combination, AC unit
        {6, false, false, false, false, false}, // sub, distributed unit
    };
    for (const Case& c : cases) {
        const KeitouRow& row = model.Row(RowOf(1, c.Position));
        SCOPED_TRACE(c.Position);
        EXPECT_EQ(row.ProviderOpen, c.Provider);
        EXPECT_EQ(row.Reidan.Open, c.Reidan);
        EXPECT_EQ(row.Kashituki.Open, c.Kashituki);
        EXPECT_EQ(row.GaikiReibou.Open, c.Reibou);
        EXPECT_EQ(row.Haikan.Open, c.Haikan);
    }
}

TEST_F(KeitouModelTest, UnitsAreListedByTheirPlaceInTheScheme)
{
    auto units = FullUnits();
    units[0].UnitName[1].clear();  // no distributed unit in the main scheme
    units[0].UnitCount = 3;
    Load(units);
    std::vector<int> kinds;
    for (const auto& e : model.UnitEntries(1)) kinds.push_back(e.Kind);
    EXPECT_EQ(kinds, (std::vector<int>{1, 3, 4}));
    const int r = model.Add(RowOf(1));
    model.SetUnitKind(r, 2);  // not offered: nothing changes
    EXPECT_EQ(model.Row(r).UnitKind(), 1);
    model.SetUnitKind(r, 3);
    model.Save();
    EXPECT_EQ(Stored(1, 0).KuucyoukiKubun.Int(), 3);
}

TEST_F(KeitouModelTest, ChangingTheUnitKindResetsTheProvider)
{
    Build().Keitou(1, 1, 1, 1, 1).Keitou(1, 1, 2, 1, 4);
    Load();
    const int r = RowOf(1);
    model.SetProvider(r, ProviderKey(r, "[ 102] 全熱交"));
    ASSERT_NE(model.Row(r).Provider, 0);
    model.SetUnitKind(r, 3);
    EXPECT_EQ(model.Row(r).Provider, 0);
    model.SetProvider(r, ProviderKey(r, "[ 102] 全熱交"));
    model.SetUnitKind(r, 1);
    EXPECT_EQ(model.Row(r).Provider, 0);
    // Deleting a provider leaves its users with "(なし)".
    model.SetProvider(r, ProviderKey(r, "[ 102] 全熱交"));
    model.Delete(RowOf(1, 2));
    EXPECT_EQ(model.Row(r).Provider, 0);
}

TEST_F(KeitouModelTest, ANewSystemStartsInTheFloorsFirstMachineRoom)
{
    editor.MinTypeIDs[{1, 1}] = 2;  // machine rooms 2 and 5 on 1F
    Load();
    const int r = model.Add(RowOf(1));
    EXPECT_EQ(model.Row(r).MachineRoom, "2");
    EXPECT_EQ(model.Row(model.Add(RowOf(2))).MachineRoom, "-");
    model.Save();
    EXPECT_EQ(Stored(1, 0).KikaishituNo.Int(), 2);
}

// In a plan with a humidifier method a system made now has a humidifier,
// which the user can still take away; a stored system keeps what it has; a
// plan without one offers none.
TEST_F(KeitouModelTest, ASystemMadeInAHumidifyingPlanStartsWithAHumidifier)
{
    Build().Keitou(1, 1, 1, 1, 1);
    Load();
    const int stored = RowOf(1);
    EXPECT_EQ(model.Row(stored).Kashituki.Index, 0);
    const int added = model.Add(stored);
    EXPECT_TRUE(model.Row(added).Kashituki.Open);
    EXPECT_EQ(model.Row(added).Kashituki.Index, 1);
    const int outdoor = model.Add(stored);
    model.SetUnitKind(outdoor, 3);
    EXPECT_EQ(model.Row(outdoor).Kashituki.Index, 1);
    model.SetKashituki(outdoor, 0);
    model.Save();
    EXPECT_EQ(Stored(1, 0).Kashituki.Int(), 0);
    EXPECT_EQ(Stored(1, 1).Kashituki.Int(), 1);
    EXPECT_EQ(Stored(1, 2).Kashituki.Int(), 0);

    auto dry = FullUnits();
    dry[0].GaikiSyori = false;
    Load(dry);
    const int r = model.Add(RowOf(1));
    EXPECT_FALSE(model.Row(r).Kashituki.Open);
    EXPECT_EQ(model.Row(r).Kashituki.Index, 0);
}

TEST_F(KeitouModelTest, RenamingAloneKeepsTheHeatLoadFlagAndAnUnchangedTableIsNotWritten)
{
    Build().Keitou(1, 1, 1, 1, 1);
    Load();
    model.Save();  // brings the record to this editor's form
    Build().Header("1111000");
    const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(WorkPath("KEITOU.WK1"), stamp);
    Load();
    model.Save();
    EXPECT_EQ(std::filesystem::last_write_time(WorkPath("KEITOU.WK1")), stamp);
    model.SetName(RowOf(1), "事務室系統");
    model.Save();
    EXPECT_EQ(RTrim(Stored(1, 0).KeitouName.Text()), "事務室系統");
    EXPECT_EQ(Flag3(), "1");
}

TEST_F(KeitouModelTest, TenSystemsInAGroupStopAddInsertAndCopy)
{
    for (int id = 1; id <= 10; ++id) Build().Keitou(1, 1, id, 1, 1);
    Load();
    for (int p = 1; p <= 10; ++p) {
        const KeitouButtons b = model.Buttons(RowOf(1, p));
        EXPECT_TRUE(b.Delete);
        EXPECT_FALSE(b.Add || b.Insert || b.Copy);
    }
    EXPECT_TRUE(model.Buttons(RowOf(2)).Add);
    model.Delete(RowOf(1, 4));
    const KeitouButtons b = model.Buttons(RowOf(1));
    EXPECT_TRUE(b.Delete && b.Add && b.Insert && b.Copy);
}

TEST_F(KeitouModelTest, BadNumbersLoadAsNewSystemsAndNothingIsDropped)
{
    Build().Keitou(1, 1, 2, 1, 1).Keitou(1, 1, 2, 1, 1).Keitou(1, 1, 12, 1, 1);
    Build().EditKeitou(1, 1, 0, [](KeitouRecord& r) { r.HaikanHoushiki.SetInt(1); });
    Load();
    EXPECT_EQ(model.Row(RowOf(1, 2)).KeitouID, -1);
    EXPECT_EQ(model.Row(RowOf(1, 3)).KeitouID, -1);
    model.Save();
    EXPECT_EQ(Stored(1, 0).KeitouID.Int(), 2);
    EXPECT_EQ(Stored(1, 1).KeitouID.Int(), 1);
    EXPECT_EQ(Stored(1, 2).KeitouID.Int(), 3);
    EXPECT_EQ(Stored(1, 0).HaikanHoushiki.Int(), 1);  // a piping method of 1 is kept
}

TEST_F(KeitouModelTest, CopyRepeatsTheRowAsANewSystem)
{
    Build().Keitou(1, 1, 1, 1, 3).Keitou(1, 1, 2, 1, 1);
    Build().EditKeitou(1, 1, 0, [](KeitouRecord& r) {
        r.KeitouName.SetText("外調");
        r.KikaishituNo.SetInt(4);
        r.ShaftNo.SetInt(6);
        r.Kashituki.SetInt(1);
    });
    Load();
    const int copy = model.Copy(RowOf(1));
    EXPECT_EQ(copy, RowOf(1, 3));
    EXPECT_EQ(model.Row(copy).Name, "外調");
    EXPECT_EQ(model.Row(copy).KeitouID, -1);
    EXPECT_EQ(model.Row(copy).Shaft, "6");
    model.Save();
    const KeitouRecord r = Stored(1, 2);
    EXPECT_EQ(r.KeitouID.Int(), 3);
    EXPECT_EQ(r.KuucyoukiKubun.Int(), 3);
    EXPECT_EQ(r.Kashituki.Int(), 1);
    EXPECT_EQ(r.KikaishituNo.Int(), 4);
    EXPECT_EQ(r.ShaftNo.Int(), 0);
}

TEST_F(KeitouModelTest, DeletingTheOnlySystemLeavesAPlaceholderAndBlanksTheGroup)
{
    Build().Keitou(1, 2, 1, 1, 1);
    Load();
    const int r = RowOf(2);
    EXPECT_EQ(model.Delete(r), r);
    EXPECT_FALSE(model.Row(r).IsSystem());
    EXPECT_EQ(model.Label(r), "[ 201]");
    model.Save();
    EXPECT_TRUE(IsBlankRecord(Stored(2, 0)));
}

TEST_F(KeitouModelTest, NoFileNoUnitsAndNoPlan)
{
    // Nothing loaded: nothing written.
    model.Save();
    EXPECT_FALSE(std::filesystem::exists(WorkPath("KEITOU.WK1")));
    // No file: empty groups; the first save with a system creates it.
    Load();
    EXPECT_EQ(model.RowCount(), 5);
    model.Add(RowOf(1));
    model.Save();
    EXPECT_EQ(Stored(1, 0).KeitouID.Int(), 1);
    // Schemes naming no unit offer no heat source: no system can be added.
    Load(std::array<KeitouUnitSet, 2>{});
    EXPECT_TRUE(model.HeatSources().empty());
    const KeitouButtons b = model.Buttons(RowOf(2));
    EXPECT_FALSE(b.Add || b.Insert || b.Copy);
    EXPECT_TRUE(model.Buttons(RowOf(1)).Delete);
    model.Save();  // the stored system keeps its heat source and kind
    EXPECT_EQ(Stored(1, 0).NetugenSystemNo.Int(), 1);
    EXPECT_EQ(Stored(1, 0).KuucyoukiKubun.Int(), 1);
}

class KeitouUnitSetTest : public vrktest::ProjectFixture {};

TEST_F(KeitouUnitSetTest, UnitSetsComeFromTheSystemFileAndTheMaster)
{
    UseSampleMaster();
    Build().PlanEditorProject();
    const auto units = ReadKeitouUnitSets(1);
    EXPECT_TRUE(units[0].NetugenKubun1);
    EXPECT_TRUE(units[0].Kuucyouki0200);
    // The AC unit, the fan coil and the outdoor-air unit the offices take their air from.
    EXPECT_EQ(units[0].UnitCount, 3);
    EXPECT_FALSE(units[0].UnitName[0].empty());
    EXPECT_FALSE(units[0].UnitName[2].empty());
    EXPECT_TRUE(units[0].UnitName[3].empty());
    EXPECT_FALSE(units[1].NetugenKubun1);
    EXPECT_EQ(units[1].UnitCount, 4);
    EXPECT_EQ(units[1].GaikiSyori, units[0].GaikiSyori);
}

}  // namespace
