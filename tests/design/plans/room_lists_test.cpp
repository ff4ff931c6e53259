// The lists the room dialogs, the room review and the piping window share:
// floor groups, unit names and types, the 59-byte system entries and the
// systems and outdoor-air systems offered to a room.
#include "base/ByteLength.h"
#include "core/records/SystemRecords.h"
#include "design/plans/FloorGroups.h"
#include "design/plans/HeimenzuCells.h"
#include "design/plans/KeitouList.h"
#include "design/plans/PlanUnits.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using vrktest::ProjectFixture;

class RoomLists : public ProjectFixture {};

std::vector<std::pair<int, int>> Keys(const std::vector<KeitouListEntry>& entries)
{
    std::vector<std::pair<int, int>> keys;
    for (const KeitouListEntry& e : entries) keys.emplace_back(e.FloorID, e.KeitouID);
    return keys;
}

TEST_F(RoomLists, FloorGroupsStartWithTheRoofAndCountStoreys)
{
    Build().SmallProject().Floor(2, 6, 6).Floor(25, 7, 7);
    const std::vector<FloorGroup> g = ReadFloorGroups();
    ASSERT_EQ(g.size(), 6u);  // FloorID 25 indexes no record: left out
    const int expected[6][4] = {{0, 0, 0, 1}, {4, -1, -1, 1}, {1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 5, 3}, {2, 6, 6, 1}};
    for (size_t i = 0; i < g.size(); ++i) {
        EXPECT_EQ(g[i].FloorID, expected[i][0]) << i;
        EXPECT_EQ(g[i].FloorFrom, expected[i][1]) << i;
        EXPECT_EQ(g[i].FloorTo, expected[i][2]) << i;
        EXPECT_EQ(g[i].StoreyCount, expected[i][3]) << i;
    }
    // The machine-room dialog's search runs from the last group down to 1.
    EXPECT_EQ(FloorIndexFromLast(g, 2), 5);
    EXPECT_EQ(FloorIndexFromLast(g, 0), 0);
    EXPECT_EQ(FloorIndexFromLast(g, 9), 0);
    // The piping window's counts from 1, the roof first.
    EXPECT_EQ(FloorNumberFromFirst(g, 2), 4);
    EXPECT_EQ(FloorNumberFromFirst(g, 0), 1);
    EXPECT_EQ(FloorNumberFromFirst(g, 9), 0);
}

TEST_F(RoomLists, UnitNamesAndTypesOfBothSchemesFromTheSampleMaster)
{
    UseSampleMaster();
    Build().PlanEditorProject();
    const auto units = ReadPlanUnits(1);
    const PlanUnitScheme& main = units[0];
    EXPECT_EQ(main.DefaultKeishikiID, 1);
    EXPECT_EQ(main.Unit(1)->Name, "空調機");
    EXPECT_EQ(main.Unit(1)->Types, std::vector<std::string>{"空調機"});
    EXPECT_EQ(main.Unit(2)->Name, "ﾌｧﾝｺｲﾙ");
    EXPECT_EQ(main.Unit(2)->Types,
              (std::vector<std::string>{"天井カセット形", "天井埋込ダクト形", "壁掛形", "床置形"}));
    // The outdoor-air unit the offices take their air from, as the scheme holds it.
    EXPECT_EQ(main.Unit(3)->Name, "外調機");
    EXPECT_TRUE(main.Unit(4)->Types.empty());
    EXPECT_EQ(main.Unit(0), nullptr);
    EXPECT_EQ(main.Unit(5), nullptr);

    const PlanUnitScheme& sub = units[1];
    EXPECT_EQ(sub.DefaultKeishikiID, 2);
    EXPECT_EQ(sub.Unit(2)->Name, "ﾏﾙﾁ室内機");
    EXPECT_EQ(sub.Unit(2)->Types.size(), 3u);
    EXPECT_EQ(sub.Unit(3)->Name, "外調機");
    EXPECT_EQ(sub.Unit(4)->Name, "大型全熱交");
}

TEST_F(RoomLists, EveryFamilyASchemeCanNameHasANameAndTypesInTheSampleMaster)
{
    UseSampleMaster();
    BunruiNames names;
    for (const char* family : {"0200", "0201", "0202", "0203", "0204", "0205", "0206", "0207", "0208", "0209", "0301"}) {
        const PlanUnit u = names.Lookup(std::string(family) + "00", UnitNameLookup::Family);
        EXPECT_NE(u.Name, "") << family;
        EXPECT_FALSE(u.Types.empty()) << family;
    }
}

TEST_F(RoomLists, FamilyLookupFallsBackToItsFirstClassAndAtOrAfterStaysInTheFamily)
{
    MakeMaster(R"(INSERT INTO "BuzaiBunrui" ("BunruiCode", "BunruiNameShort") VALUES
        ('0208', 'デシカント'), ('020800', 'ファンコイルユニット天井カセット形'), ('020801', NULL),
        ('020900', 'エアハン１'), ('020902', 'パッケージ'), ('0210', 'ルームエアコン');)");
    BunruiNames names;
    // The family row names the unit; its classes are the types, 20 bytes each.
    PlanUnit u = names.Lookup("020800", UnitNameLookup::Family);
    EXPECT_EQ(u.Name, "ﾃﾞｼｶﾝﾄ");
    EXPECT_EQ(u.Types, (std::vector<std::string>{"ファンコイルユニット", ""}));
    // No family row: the family's "00" class gives the name, and no types.
    u = names.Lookup("020902", UnitNameLookup::Family);
    EXPECT_EQ(u.Name, "ｴｱﾊﾝ1");
    EXPECT_TRUE(u.Types.empty());
    EXPECT_EQ(names.Lookup("021100", UnitNameLookup::Family).Name, "");
    EXPECT_EQ(names.Lookup("      ", UnitNameLookup::Family).Code, "");
    // The key at or after the code, only within the family.
    EXPECT_EQ(names.Lookup("020901", UnitNameLookup::AtOrAfter).Name, "ﾊﾟｯｹｰｼﾞ");
    EXPECT_EQ(names.Lookup("020903", UnitNameLookup::AtOrAfter).Name, "");
    EXPECT_EQ(names.Lookup("020801", UnitNameLookup::AtOrAfter).Name, "");  // a missing name stays empty
    EXPECT_TRUE(names.Lookup("020800", UnitNameLookup::AtOrAfter).Types.empty());
}

TEST(KeitouListEntry, FiftyNineBytesWithCodesAtTheirColumns)
{
    KeitouListEntry e;
    e.Label = "[ 101] 事務室系統";
    e.NetugenSystemNo = 2;
    e.FloorIndex = 12;
    e.FloorID = 3;
    e.KeitouID = 10;
    e.KuucyoukiKubun = 4;
    e.GaikiSyori = true;
    const std::string text = e.Text();
    EXPECT_EQ(text, "[ 101] 事務室系統" + std::string(33, ' ') + "212 310" "41");
    EXPECT_EQ(GetByteLength(text), 59);
    const KeitouListEntry back = KeitouListEntry::Parse(text);
    EXPECT_EQ(back.Label, e.Label);
    EXPECT_EQ(back.Text(), text);
    EXPECT_FALSE(back.Fixed);
    EXPECT_EQ(back.Key(), (3 << 16) | 10);

    // A fixed item: blank codes but its system number.
    KeitouListEntry fixed;
    fixed.Label = "(全熱交換器)";
    fixed.KeitouID = -1;
    fixed.Fixed = true;
    EXPECT_EQ(fixed.Text(), PadByteLength("(全熱交換器)", 50) + "     -1  ");
    const KeitouListEntry f = KeitouListEntry::Parse(fixed.Text());
    EXPECT_TRUE(f.Fixed);
    EXPECT_EQ(f.KeitouID, -1);
    EXPECT_EQ(f.FloorID, 0);
    // A short or empty text reads as blanks.
    EXPECT_EQ(KeitouListEntry::Parse("").KeitouID, 0);
    EXPECT_FALSE(KeitouListEntry::Parse(std::string(50, ' ') + "1 2 1 11").GaikiSyori);
}

TEST(KeitouLabel, RoomDialogAndRoomReviewFormsKeepTheNamesWhole)
{
    struct Case {
        KeitouLabelForm form;
        int floor, slot, system;
        const char* name;
        const char* unit;
        const char* label;
    };
    const Case cases[] = {
        {KeitouLabelForm::RoomDialog, 0, 1, 1, "事務室系統ABCDEFGHIJ", "ﾌｧﾝｺｲﾙﾕﾆｯﾄ", "[RF01] 事務室系統ABCDEFGHIJ ﾒｲﾝ ﾌｧﾝｺｲﾙﾕﾆｯﾄ"},
        {KeitouLabelForm::RoomDialog, 1, 2, 2, "A事務室系統", "ﾏﾙﾁ室内機", "[ 102] A事務室系統          ｻﾌﾞ ﾏﾙﾁ室内機"},
        {KeitouLabelForm::RoomReview, -2, 10, 2, "事務室系統ABCDEFGHIJ", "空調機", "[B210] 事務室系統ABCDEFGHIJ ｻﾌﾞ 空調機"},
        {KeitouLabelForm::RoomReview, 12, 3, 1, "A事務室系統", "ﾌｧﾝｺｲﾙ", "[1203] A事務室系統 ﾒｲﾝ ﾌｧﾝｺｲﾙ"},
        // Past 50 bytes the label is cut; a double-byte character it would split becomes a blank.
        {KeitouLabelForm::RoomDialog, 3, 1, 1, "系統", "ABCDEFGHIJKLMNOPQ空調", "[ 301] 系統                 ﾒｲﾝ ABCDEFGHIJKLMNOPQ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KeitouRecord r;
        r.KeitouName.SetText(c.name);
        r.NetugenSystemNo.SetInt(c.system);
        EXPECT_EQ(KeitouLabel(c.form, int16_t(c.floor), c.slot, r, c.unit), PadByteLength(c.label, 50));
    }
}

// Floors RF, 1F, 2F, 3～5F and B1F with systems chosen for the offering
// rules; no scheme names (the rules do not depend on them).
class SystemChoices : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().Header().Building(5, 1).Floor(1, 1, 1).Floor(2, 2, 2).Floor(3, 3, 5).Floor(4, -1, -1);
        Build()
            .Keitou(1, 0, 1, 1, 1)   // roof: AC unit
            .Keitou(1, 0, 2, 1, 3)   // roof: outdoor-air unit, provider of (1, 1)
            .Keitou(1, 0, 3, 2, 4)   // roof: heat exchanger
            .Keitou(1, 1, 1, 1, 1)   // 1F: AC unit taking its outdoor air from (0, 2)
            .Keitou(1, 1, 2, 1, 4)   // 1F: heat exchanger
            .Keitou(1, 2, 1, 2, 2)   // 2F: distributed units only
            .Keitou(1, 2, 2, 1, 3)   // 2F: outdoor-air unit
            .Keitou(1, 3, 1, 1, 1)   // 3～5F: AC unit of a multi-storey group
            .Keitou(1, 3, 2, 1, 4)   // 3～5F: heat exchanger of a multi-storey group
            .Keitou(1, 4, 11, 1, 1)  // B1F: three records outside their ranges …
            .Keitou(1, 4, 2, 1, 7)
            .Keitou(1, 4, 3, 5, 2)
            .Keitou(1, 4, 4, 1, 1);  // … and a sound one after them
        Build().EditKeitou(1, 1, 0, [](KeitouRecord& r) {
            r.GaikiSyoriFloorID.SetInt(0);
            r.GaikiSyoriKeitouID.SetInt(2);
        });
        floors = ReadFloorGroups();
        list = ReadPlanKeitouList(1, floors, {}, KeitouLabelForm::RoomDialog);
    }
    KeitouListEntry System(int floorId, int id) const
    {
        for (const KeitouListEntry& e : list.Systems)
            if (e.FloorID == floorId && e.KeitouID == id) return e;
        ADD_FAILURE() << floorId << "," << id;
        return {};
    }
    std::vector<FloorGroup> floors;
    PlanKeitouList list;
};

using Pairs = std::vector<std::pair<int, int>>;

TEST_F(SystemChoices, SystemsOutsideTheirRangesAreInNoList)
{
    EXPECT_EQ(Keys(list.Systems), (Pairs{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 4}}));
    EXPECT_EQ(Keys(list.Kuucyouki), (Pairs{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 4}}));
    // (0, 2) treats (1, 1)'s outdoor air: not offered to rooms.
    EXPECT_EQ(Keys(list.Gaicyouki), (Pairs{{0, 3}, {1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(System(4, 4).FloorIndex, 4);
    EXPECT_EQ(System(1, 1).Label.substr(0, 6), "[ 101]");
}

TEST_F(SystemChoices, AFloorWithoutAnAcUnitIsOfferedThoseOfSingleStoreyGroups)
{
    EXPECT_EQ(Keys(KuucyoukiChoices(list, floors, 1)), (Pairs{{1, 1}}));
    EXPECT_EQ(Keys(KuucyoukiChoices(list, floors, 2)), (Pairs{{2, 1}, {0, 1}, {1, 1}, {4, 4}}));
    EXPECT_EQ(Keys(KuucyoukiChoices(list, floors, 7)), (Pairs{{0, 1}, {1, 1}, {4, 4}}));
}

TEST_F(SystemChoices, OutdoorAirChoicesByKindProviderAndFloor)
{
    struct Case {
        int floorId;
        std::pair<int, int> system;
        std::vector<std::string> fixed;
        Pairs offered;
        bool locked;
    };
    const std::vector<Case> cases{
        // A distributed-unit system: the floor's outdoor-air unit hides the
        // others'; the floor lacks a heat exchanger, so single-storey groups' come.
        {2, {2, 1}, {"(天井扇)", "(全熱交換器)"}, {{2, 2}, {0, 3}, {1, 2}}, false},
        // An AC unit with a provider: only its fixed item, locked.
        {1, {1, 1}, {"(空調系統に含む)"}, {}, true},
        // An AC unit on a multi-storey group: its own heat exchanger, and the
        // outdoor-air units of single-storey groups (none free but 2F's).
        {3, {3, 1}, {"(空調系統に含む)"}, {{3, 2}, {2, 2}}, false},
    };
    for (const Case& c : cases) {
        const GaicyoukiChoices g = GaicyoukiChoicesFor(list, floors, c.floorId, System(c.system.first, c.system.second));
        ASSERT_GE(g.Items.size(), c.fixed.size());
        for (size_t i = 0; i < c.fixed.size(); ++i) {
            EXPECT_TRUE(g.Items[i].Fixed);
            EXPECT_EQ(g.Items[i].Label, c.fixed[i]);
            EXPECT_EQ(g.Items[i].KeitouID, c.fixed[i] == "(全熱交換器)" ? -1 : 0);
        }
        EXPECT_EQ(Keys(std::vector<KeitouListEntry>(g.Items.begin() + static_cast<long>(c.fixed.size()), g.Items.end())), c.offered)
            << c.floorId;
        EXPECT_EQ(g.Locked, c.locked) << c.floorId;
    }
}

TEST(HeimenzuCells, BlankDashAndZeroReadAsNoneAndNoCellOutsideIsWritten)
{
    HeimenzuFloorRecord r;
    for (const char* text : {"   ", "  -", "  0", " -3"}) {
        r.KikaishituNo[1][0].SetBytes(text);
        EXPECT_EQ(heimenzucells::KikaishituNo(r, 1, 0), 0) << text;
    }
    r.KikaishituNo[1][0].SetBytes("  5");
    EXPECT_EQ(heimenzucells::KikaishituNo(r, 1, 0), 5);
    EXPECT_TRUE(heimenzucells::SetShaftNo(r, 20, 10, 0));
    EXPECT_EQ(r.ShaftNo[20][9].Bytes(), "  0");
    EXPECT_TRUE(heimenzucells::SetShaftNo(r, 0, 1, 12));
    EXPECT_EQ(heimenzucells::ShaftNo(r, 0, 1), 12);

    const std::string before(RecordImage(r));
    for (auto [f, k] : std::vector<std::pair<int, int>>{{21, 1}, {-1, 1}, {0, 0}, {0, 11}}) {
        EXPECT_FALSE(heimenzucells::SetShaftNo(r, f, k, 3));
        EXPECT_EQ(heimenzucells::ShaftNo(r, f, k), 0);
    }
    EXPECT_FALSE(heimenzucells::SetKikaishituNo(r, 2, 0, 3));
    EXPECT_FALSE(heimenzucells::SetKikaishituNo(r, 0, -1, 3));
    EXPECT_FALSE(heimenzucells::SetKikaishituNo(r, 0, 0, 1000));
    EXPECT_EQ(RecordImage(r), before);
}

}  // namespace
