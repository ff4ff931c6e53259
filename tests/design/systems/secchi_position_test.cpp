// Installation positions: fitting a position to allowed bits, and what the
// position dialog offers and hands back.
#include "design/systems/NetugenSystemWork.h"
#include "design/systems/SecchiFloorModel.h"
#include "design/systems/SecchiPosition.h"

#include <gtest/gtest.h>

namespace {

// The small project's table: RF, B1F (4), 1F (1), 2F (2), 3～5F (3).
FloorTable SmallTable()
{
    return {{0, 0, 0}, {4, -1, -1}, {1, 1, 1}, {2, 2, 2}, {3, 3, 5}};
}

std::string Show(const SecchiPosition& p)
{
    return std::to_string(p.ID1) + "," + std::to_string(p.ID2) + "," + std::to_string(p.FloorID);
}

std::string Items(const std::vector<SecchiFloorItem>& list)
{
    std::string s;
    for (const auto& i : list) s += (s.empty() ? "" : " ") + i.Text + ":" + std::to_string(i.FloorID);
    return s;
}

}  // namespace

TEST(FitSecchiIchi, FitsHeldPositionsAndTakesDefaultsInOrder)
{
    using namespace SecchiBit;
    struct Case {
        const char* what;
        FloorTable table;
        int16_t bits;
        SecchiPosition held, fitted;
    } cases[] = {
        {"no bits: outdoor on the roof", SmallTable(), 0, {2, 2, 3}, {1, 1, 0}},
        {"default roof", SmallTable(), Outdoor | Roof | Above | EachFloor, {0, 0, 0}, {1, 1, 0}},
        {"default each floor", SmallTable(), Indoor | Above | EachFloor | EachRoom, {0, 0, 0}, {2, 2, 0}},
        {"default each room", SmallTable(), Indoor | Above | EachRoom, {0, 0, 0}, {2, 3, 0}},
        {"default first storey above ground", SmallTable(), Indoor | Above | Basement, {0, 0, 0}, {2, 1, 1}},
        {"default first basement", SmallTable(), Indoor | Basement, {0, 0, 0}, {2, 1, 4}},
        {"outdoor dropped, indoor taken", SmallTable(), Indoor | EachFloor, {1, 2, 0}, {2, 2, 0}},
        {"indoor dropped, outdoor taken", SmallTable(), Outdoor | Roof, {2, 1, 0}, {1, 1, 0}},
        {"neither allowed: none", SmallTable(), Roof, {2, 1, 0}, {0, 1, 0}},
        {"held storey kept", SmallTable(), Indoor | Roof | Above, {2, 1, 2}, {2, 1, 2}},
        {"held basement kept", SmallTable(), Indoor | Roof | Basement, {2, 1, 4}, {2, 1, 4}},
        {"held basement not allowed", SmallTable(), Indoor | Roof | Above, {2, 1, 4}, {2, 1, 0}},
        {"a 3～5F row never survives", SmallTable(), Indoor | Above | EachFloor, {2, 1, 3}, {2, 2, 0}},
        {"a FloorID not in the table", SmallTable(), Indoor | Roof | Above, {2, 1, 9}, {2, 1, 0}},
        {"each floor not allowed", SmallTable(), Indoor | Roof, {2, 2, 0}, {2, 1, 0}},
        {"each room not allowed", SmallTable(), Indoor | EachFloor, {2, 3, 0}, {2, 2, 0}},
        {"each room kept", SmallTable(), Indoor | EachRoom, {2, 3, 0}, {2, 3, 0}},
        // Only floor bits and no single storey to offer: the kind stays
        // unset so the closing check catches it, never the roof.
        {"no storey above ground", {{0, 0, 0}, {1, 1, 3}}, Above, {0, 0, 0}, {0, 0, 0}},
        {"above ground missing, basement taken", {{0, 0, 0}, {1, 1, 3}, {2, -1, -1}}, Indoor | Above | Basement,
         {0, 0, 0}, {2, 1, 2}},
        {"roof alone in the table", {{0, 0, 0}}, Indoor | Above | Basement, {2, 1, 0}, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SecchiPosition p = c.held;
        FitSecchiIchi(c.table, c.bits, p);
        EXPECT_EQ(Show(p), Show(c.fitted));
    }
}

TEST(FitSecchiIchi, FloorValueAndTextComeFromTheTable)
{
    const FloorTable t = SmallTable();
    EXPECT_EQ(GetFloorValue(t, 4), -1);
    EXPECT_EQ(GetFloorValue(t, 3), 3);
    EXPECT_EQ(GetFloorValue(t, 9), 0);
    EXPECT_EQ(SecchiIchiText(t, {2, 1, 4}), "屋内 B1F");
    EXPECT_EQ(SecchiIchiText(t, {1, 1, 2}), "屋外 2F");
    EXPECT_EQ(SecchiIchiText(t, {1, 1, 9}), "屋外 屋上");
    EXPECT_EQ(SecchiIchiText(t, {2, 2, 0}), "屋内 各階");
}

TEST(FitSecchiIchi, FloorRowsOutsideTheFloorGroupsAreLeftOut)
{
    TatemonoFloorRecord a, b;
    a.FloorID.SetInt(1);
    a.FloorFrom.SetInt(1);
    a.FloorTo.SetInt(1);
    b.FloorID.SetInt(25);
    b.FloorFrom.SetInt(2);
    b.FloorTo.SetInt(2);
    const FloorTable t = MakeFloorTable({a, b});
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].FloorID, 1);
}

TEST(SecchiFloorDialog, FloorListFollowsBitsAndTheOutdoorChoice)
{
    using namespace SecchiBit;
    struct Case {
        const char* what;
        FloorTable table;
        int16_t bits;
        int16_t kubun;  // written after the bits
        const char* list;
    } cases[] = {
        {"roof alone, bit 4", {{0, 0, 0}}, Roof | Above, 0, "RF:0"},
        {"roof alone, no bit 4", {{0, 0, 0}}, Above | Basement, 0, ""},
        {"every level, outdoor chosen", SmallTable(), Outdoor | Indoor | Roof | Above | Basement, 1, "RF:0 1F:1 2F:2"},
        {"every level, indoor chosen", SmallTable(), Outdoor | Indoor | Roof | Above | Basement, 2,
         "RF:0 B1F:4 1F:1 2F:2"},
        {"nothing chosen, outdoor allowed", SmallTable(), Outdoor | Indoor | Basement, 0, ""},
        {"outdoor not allowed", SmallTable(), Indoor | Basement, 0, "B1F:4"},
        {"each floor only", SmallTable(), Indoor | EachFloor, 2, ""},
        {"bit 6 alone", SmallTable(), EachRoom, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SecchiFloorModel m(c.table);
        m.SetSecchiIchiBit(c.bits);
        m.SetSecchiIchiID1(c.kubun);
        EXPECT_EQ(Items(m.FloorList()), c.list);
    }
    SecchiFloorModel m(SmallTable());
    m.SetSecchiIchiBit(EachRoom);
    EXPECT_FALSE(m.OutdoorEnabled() || m.IndoorEnabled() || m.GivenFloorEnabled() || m.EachFloorEnabled());
}

TEST(SecchiFloorDialog, CallingProtocolHandsBackThePosition)
{
    using namespace SecchiBit;
    // A held indoor basement position; the user switches to outdoor, which
    // drops the basement entry: the first entry takes its place.
    SecchiFloorModel m(SmallTable());
    m.SetSecchiIchiBit(Outdoor | Indoor | Roof | Above | Basement);
    m.SetSecchiIchiID1(2);
    m.SetSecchiIchiID2(1);
    m.SetSecchiIchiFloorID(4);
    EXPECT_EQ(m.SecchiIchiFloorID(), 4);
    EXPECT_EQ(m.SecchiIchiFloorValue(), -1);
    m.ClickKubun(1);
    EXPECT_EQ(Show(m.Position()), "1,1,0");
    // The chosen floor survives a rebuild that still offers it.
    m.SelectFloor(2);
    m.ClickKubun(2);
    EXPECT_EQ(Show(m.Position()), "2,1,2");
    EXPECT_EQ(m.SecchiIchiFloorValue(), 2);

    // A held position the new bits do not allow is not taken over.
    SecchiFloorModel n(SmallTable());
    n.SetSecchiIchiBit(Indoor | EachFloor);
    n.SetSecchiIchiID1(1);
    n.SetSecchiIchiID2(1);
    n.SetSecchiIchiFloorID(2);
    EXPECT_EQ(Show(n.Position()), "0,0,0");
    n.SetSecchiIchiID1(0);  // a position never set: nothing selected, no error
    n.SetSecchiIchiID2(2);
    EXPECT_EQ(Show(n.Position()), "0,2,0");
    EXPECT_EQ(n.SecchiIchiFloorValue(), 0);
    EXPECT_TRUE(n.OkEnabled());
}

TEST(SecchiFloorDialog, GivenFloorOverAnEmptyListRefusesOk)
{
    using namespace SecchiBit;
    // Bit 3 without a single storey above ground: "指定階" is enabled over
    // an empty list; OK would hand back the roof, which is not allowed.
    SecchiFloorModel m({{0, 0, 0}, {1, 1, 3}});
    m.SetSecchiIchiBit(Indoor | Above);
    EXPECT_TRUE(m.GivenFloorEnabled());
    EXPECT_TRUE(m.OkEnabled());
    m.DropDownFloorList();
    EXPECT_EQ(m.SecchiIchiID2(), 1);
    EXPECT_FALSE(m.OkEnabled());
    m.ClickFloorKind(2);  // not enabled: nothing changes
    EXPECT_FALSE(m.OkEnabled());
}

TEST(NetugenSystemRecords, ARecordDescribesASystemOnlyWithItsCombinationClass)
{
    NetugenSystemRecord r;
    EXPECT_FALSE(DescribesSystem(r));
    r.Source[0].NetugenSystemID.SetInt(3);
    r.Source[0].Secchi.SecchiIchiID1.SetInt(2);
    r.NetugenSystemKubunID.SetInt(0);
    EXPECT_FALSE(DescribesSystem(r));
    r.NetugenSystemKubunID.SetInt(1);
    EXPECT_TRUE(DescribesSystem(r));
    // The position's four characters read back as three integers, blanks as 0.
    EXPECT_EQ(ReadSecchi(r.Source[0].Secchi), (SecchiPosition{2, 0, 0}));
    WriteSecchi(r.Source[1].Secchi, {1, 1, 12});
    EXPECT_EQ(r.Source[1].Secchi.SecchiIchiID1.Bytes(), "1");
    EXPECT_EQ(r.Source[1].Secchi.SecchiFloorID.Bytes(), "12");
    EXPECT_EQ(ReadSecchi(r.Source[1].Secchi), (SecchiPosition{1, 1, 12}));
}
