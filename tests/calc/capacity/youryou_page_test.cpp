// The pages of the heat-source and air-handler capacity windows: group lists,
// page fills, edits, cursor rules and saves, on the capacity engine's fixture.
#include "calc/capacity/KikiYouryouPage.h"

#include "YouryouFixture.h"
#include "base/VrkError.h"

#include <filesystem>

namespace {

using YouryouPageTest = youryoutest::YouryouFixture;
using youryoutest::Row;

TEST_F(YouryouPageTest, CentralGroupShowsDittoRowsAndCountsTheirLoadOnce)
{
    const Row chiller{.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000};
    Netuyou({chiller, chiller, chiller, {.netugen = 2, .code = "000200"}});
    const YouryouPage page = Netugen();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Text, PadByteLength("冷凍機", 40) + std::string(10, ' ') + "0" + "0002");
    EXPECT_EQ(list[0].ItemData, 2);
    ASSERT_EQ(page.RowCount(), 3);
    EXPECT_EQ(page.Layout, YouryouLayout::Central);
    EXPECT_TRUE(page.Col1Hidden());
    EXPECT_EQ(page.Heading[2], "熱源機器名");
    EXPECT_EQ(page.Heading[3], "冷却能力\r\n(定格)\r\n[kW]");
    EXPECT_EQ(page.Heading[7], "冷房負荷\r\n[kW]");
    EXPECT_EQ(page.Heading[8], "－");
    const std::vector<std::array<std::string, 4>> expected = {
        {"1", "冷凍機", "150.000", kNotApplicable}, {"2", kDitto, "", kNotApplicable}, {"3", kDitto, "", kNotApplicable}};
    for (int r = 1; r <= 3; ++r) {
        const auto& e = expected[std::size_t(r - 1)];
        EXPECT_EQ(page.Cell(r, 0), e[0]);
        EXPECT_EQ(page.Cell(r, 2), e[1]);
        EXPECT_EQ(page.Cell(r, 7), e[2]);
        EXPECT_EQ(page.Cell(r, 9), e[3]);
        EXPECT_EQ(page.Cell(r, 4), "100.00");
        EXPECT_EQ(page.Cell(r, 6), "200.00");
        EXPECT_EQ(GetByteLength(page.Cell(r, 3)), 60);
    }
    EXPECT_EQ(page.Cell(4, 2), "建物合計");
    EXPECT_EQ(page.Cell(4, 3), "600.00");
    EXPECT_EQ(page.Cell(4, 5), "6");
    EXPECT_EQ(page.Cell(4, 6), "600.00");
    EXPECT_EQ(page.Cell(4, 7), "150.000");
    EXPECT_EQ(page.Cell(4, 8), kNotApplicable);
}

TEST_F(YouryouPageTest, PerSystemRowLabelsTheFloorAndCountsItsStoreys)
{
    Build().Floor(2, 3, 7).Keitou(1, 2, 4, 1, 1).Keitou(1, 2, 5, 1, 1);
    Build().EditKeitou(1, 2, 1, [](KeitouRecord& r) { r.KeitouName.SetText("系統B"); });
    Netuyou({{.code = "000200", .floorId = 2, .keitouId = 5, .suuryou = "    2", .cool = 180000}});
    const YouryouPage page = Netugen();
    ASSERT_EQ(page.RowCount(), 1);
    EXPECT_EQ(page.Layout, YouryouLayout::PerSystem);
    EXPECT_EQ(page.Heading[2], "系統名");
    EXPECT_EQ(page.Cell(1, 0), "[ 302]");
    EXPECT_EQ(page.Cell(1, 1), "5");
    EXPECT_EQ(page.Cell(1, 2), "系統B");
    EXPECT_EQ(page.Cell(2, 5), "10");
    EXPECT_EQ(page.Cell(2, 7), "900.000");
}

TEST_F(YouryouPageTest, CorrectionFactorsAndKindsByCategory)
{
    Sql("UPDATE Buzai SET NouryokuTokuseiID = 3 WHERE BuzaiIDL = 3;");
    Netuyou({{.code = "000400", .kubun = 3, .kikaku = " 1", .suuryou = "    1", .cool = 1000, .heat = 1000},
             {.code = "000700", .kubun = 3, .kikaku = " 1", .suuryou = "    1"},
             {.code = "009900", .kubun = 2, .kikaku = " 2", .suuryou = "    1", .heat = 90000},
             {.code = "000999", .kubun = 1, .kikaku = " 1"}});
    YouryouPage page = Netugen(0);
    // 0.95 × 200 = 190 exactly; the heating factor 1 leaves 210 as stored.
    EXPECT_EQ(page.Cell(1, 4), "190.00");
    EXPECT_EQ(page.Cell(1, 10), "210.00");
    page = Netugen(1);
    EXPECT_EQ(page.Cell(1, 4), "1,000.00") << "the ice storage stays uncorrected";
    page = Netugen(2);
    EXPECT_EQ(page.Heading[6], "－");
    EXPECT_EQ(page.Heading[8], "冷却能力\r\n(合計)\r\n[kW]") << "the first spec value on a heating-only category";
    EXPECT_EQ(page.Cell(1, 6), kNotApplicable);
    EXPECT_EQ(page.Cell(1, 7), kNotApplicable);
    EXPECT_EQ(page.Cell(1, 8), "200.00");
    // A category the catalogue lacks: no name, only "(なし)", factors 1.
    page = Netugen(3);
    EXPECT_EQ(page.Cell(1, 2), "");
    EXPECT_EQ(page.Rows[0].Models.size(), 1u);
    EXPECT_EQ(page.Rows[0].Model, -1);
    EXPECT_EQ(page.Rows[0].Hosei, (std::array<double, 2>{1, 1}));
}

TEST_F(YouryouPageTest, StorageNoteOnlyForGroupsThatAreNotHeatingOnly)
{
    NetugenSystemRecord s = Source("000200", "009900");
    s.ChikunetusouTypeID.SetInt(2);
    Build().NetugenSystem(1, 1, s);
    Netuyou({{.code = "000200"}, {.code = "009900", .kubun = 2}, {.netugen = 2, .code = "000200"}});
    list = MakeNetugenList(1, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(MidB(list[0].Text, 51, 1), "2");
    EXPECT_EQ(MidB(list[1].Text, 51, 1), "0");
    EXPECT_TRUE(Netugen(0).NoteVisible);
    EXPECT_FALSE(Netugen(1).NoteVisible);
    EXPECT_EQ(MidB(MakeNetugenList(1, 1)[0].Text, 51, 1), "0") << "the sub system has no storage";
}

TEST_F(YouryouPageTest, ASubSystemNoRoomUsesKeepsItsHeadingsAndSaysSo)
{
    // One room on a main system; the capacity run left no sub rows.
    int room = 0;
    RectRoom(1, 10, 5, 1, &room);
    Build().Keitou(1, 1, 1, 1, 1).Keitou(1, 1, 2, 2, 3).RoomPlan(1, 1, room, {1, 1}, 0);
    Netuyou({{.code = "000100"}});
    ASSERT_TRUE(MakeNetugenList(1, 1).empty());
    YouryouPage page = EmptyNetugenPage(1, 1);
    EXPECT_FALSE(page.HasGrid);
    EXPECT_EQ(page.Heading[3], "冷却能力\r\n(定格)\r\n[kW]");
    EXPECT_EQ(page.Heading[8], "加熱能力\r\n(合計)\r\n[kW]");
    EXPECT_EQ(page.Notice, kNoRoomUsesTheSystem);

    // The room's outdoor air through a sub system: the sub is used, the page the plain empty one.
    Build().RoomPlan(1, 1, room, {1, 1}, 0, {1, 2});
    page = EmptyNetugenPage(1, 1);
    EXPECT_TRUE(page.Notice.empty());
    EXPECT_EQ(page.Heading[3], "\r\n(定格)\r\n");
    // So is a system that is not defined.
    NetugenSystemRecord none;
    none.NetugenSystemKubunID.SetInt(0);
    Build().NetugenSystem(1, 2, none).RoomPlan(1, 1, room, {1, 1}, 0);
    EXPECT_TRUE(EmptyNetugenPage(1, 1).Notice.empty());
}

// A model picked counts the units the load calls for in the row's own unit,
// as the capacity run counts them: the fewest whose capacities together
// reach the load, never rounded to whole kW first, and at least one.
TEST_F(YouryouPageTest, ModelChangeSetsTheAutomaticQuantity)
{
    struct Case {
        const char* name;
        Row row;
        int model;
        const char* load;   // column 7 or 9 as the page shows it
        const char* units;
        const char* total;  // column 6 or 8
    };
    const Case cases[] = {
        {"kW, 250.4 on 100", {.code = "000200", .kikaku = "  ", .suuryou = "     ", .cool = 250400}, 1, "250.400", "3",
         "300.00"},
        // Rounded to 200 kW first it would be 2, short of the load.
        {"kW, 200.4 on 100", {.code = "000200", .kikaku = "  ", .suuryou = "     ", .cool = 200400}, 1, "200.400", "3",
         "300.00"},
        {"kW, 200.4 on 300", {.code = "000200", .kikaku = "  ", .suuryou = "     ", .cool = 200400}, 3, "200.400", "1",
         "300.00"},
        {"kW, a load below one kW", {.code = "000200", .kikaku = "  ", .suuryou = "     ", .cool = 400}, 1, "0.400",
         "1", "100.00"},
        // A steam boiler's row is in t/h: 306 kg/h is 0.306 t/h.
        {"t/h, 0.306 on 0.5", {.code = "005100", .kubun = 2, .kikaku = " 3", .heat = 306}, 3, "0.306", "1", "0.50"},
        {"t/h, 0.306 on 0.2", {.code = "005100", .kubun = 2, .kikaku = " 3", .heat = 306}, 2, "0.306", "2", "0.40"},
        {"t/h, 0.306 on 0.1", {.code = "005100", .kubun = 2, .kikaku = " 3", .heat = 306}, 1, "0.306", "4", "0.40"},
        // An ice storage unit's row is the day's heat in MJ: 1 500 000 kJ.
        {"MJ, 1 500 on 1 000", {.code = "000700", .kubun = 3, .cool = 1500000, .heat = 900000}, 1, "1,500.000", "2",
         "2,000.00"},
        {"MJ, 1 500 on 2 000", {.code = "000700", .kubun = 3, .cool = 1500000, .heat = 900000}, 2, "1,500.000", "1",
         "2,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Netuyou({c.row});
        YouryouPage page = Netugen();
        const int col = c.row.kubun == 2 ? 9 : 7;
        ASSERT_EQ(page.Cell(1, col), c.load);
        ASSERT_EQ(ChangeModel(page, 1, c.model), "");
        EXPECT_EQ(page.Cell(1, 5), c.units);
        EXPECT_EQ(page.Cell(1, col - 1), c.total);
        EXPECT_EQ(page.Cell(2, 5), c.units);
        EXPECT_TRUE(page.Unlocked(1, 5));
    }

    // A unit on every storey (per system, kW): 10.4 kW on 10 kW units is 2.
    Build().Keitou(1, 1, 1, 1, 1);
    Netuyou({{.code = "001200", .kubun = 2, .floorId = 1, .keitouId = 1, .heat = 10400}});
    YouryouPage perStorey = Netugen();
    ASSERT_EQ(perStorey.Layout, YouryouLayout::PerSystem);
    ASSERT_EQ(ChangeModel(perStorey, 1, 1), "");
    EXPECT_EQ(perStorey.Cell(1, 5), "2");

    // The spare row under a central unit counts what the unit above leaves
    // of the load, at least one: 250.4 kW with 2 x 100 kW above.
    Netuyou({{.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 250400},
             {.code = "000200", .kikaku = " 0", .suuryou = "    0", .cool = 250400}});
    YouryouPage spare = Netugen();
    ASSERT_EQ(spare.RowCount(), 2);
    ASSERT_EQ(spare.Cell(2, 2), kDitto);
    ASSERT_EQ(ChangeModel(spare, 2, 1), "");
    EXPECT_EQ(spare.Cell(2, 5), "1");
    ASSERT_EQ(ChangeModel(spare, 1, 3), "");
    EXPECT_EQ(spare.Cell(1, 5), "1") << "one 300 kW unit with the spare's 100 meets 250.4";
}

// A count typed, another model tried, the first picked back: the typed count
// comes back with it (and stays the user's); the other model is counted on
// the load each time it is picked.
TEST_F(YouryouPageTest, TheModelWhoseCountWasTypedPickedBackTakesThatCountAgain)
{
    Netuyou({{.code = "000200", .kikaku = "  ", .suuryou = "     ", .cool = 250400}});
    YouryouPage page = Netugen();
    ASSERT_EQ(ChangeModel(page, 1, 1), "");
    ASSERT_EQ(page.Cell(1, 5), "3");
    ChangeQuantity(page, 1, "5", page.Cell(1, 5), nullptr);
    ASSERT_TRUE(page.Rows[0].Typed);
    ASSERT_EQ(ChangeModel(page, 1, 3), "");
    EXPECT_EQ(page.Cell(1, 5), "1");
    EXPECT_FALSE(page.Rows[0].Typed);
    ASSERT_EQ(ChangeModel(page, 1, 1), "");
    EXPECT_EQ(page.Cell(1, 5), "5");
    EXPECT_EQ(page.Cell(1, 6), "500.00");
    EXPECT_TRUE(page.Rows[0].Typed);
    // (なし) and back: still the count typed.
    ASSERT_EQ(ChangeModel(page, 1, 0), "");
    ASSERT_EQ(ChangeModel(page, 1, 1), "");
    EXPECT_EQ(page.Cell(1, 5), "5");
    ASSERT_EQ(ChangeModel(page, 1, 3), "");
    EXPECT_EQ(page.Cell(1, 5), "1");
}

TEST_F(YouryouPageTest, CoolingAndHeatingModelWithFactorsThenQuantities)
{
    Netuyou({{.code = "000300", .kubun = 3, .kikaku = "  ", .cool = 200000, .heat = 150000}});
    YouryouPage page = Netugen();
    ASSERT_EQ(ChangeModel(page, 1, 1), "");
    EXPECT_EQ(page.Cell(1, 4), "108.00");
    EXPECT_EQ(page.Cell(1, 10), "135.00");
    ChangeQuantity(page, 1, "2", page.Cell(1, 5), nullptr);
    EXPECT_EQ(page.Cell(1, 6), "216.00");
    EXPECT_EQ(page.Cell(1, 8), "270.00");
    // 123.45 at 0.9 is 111.10; set the shown capacity directly as an edit reads it.
    page.Rows[0].Text[4] = "123.45";
    ChangeQuantity(page, 1, "3", "2", nullptr);
    EXPECT_EQ(page.Cell(1, 6), "370.35");
    ChangeQuantity(page, 1, "", "3", nullptr);
    EXPECT_EQ(page.Cell(1, 5), "1") << "F15 falls back to one unit";
    // "(なし)" empties the capacities and locks the quantity.
    ASSERT_EQ(ChangeModel(page, 1, 0), "");
    EXPECT_EQ(page.Cell(1, 4), "");
    EXPECT_EQ(page.Cell(1, 5), "");
    EXPECT_EQ(page.Cell(1, 6), "");
    EXPECT_EQ(page.Cell(1, 8), "");
    EXPECT_FALSE(page.Unlocked(1, 5));
    // The total then shows the load met by nothing, not a column that does not apply.
    EXPECT_EQ(page.Cell(2, 3), "0.00");
    EXPECT_EQ(page.Cell(2, 5), "0");
    EXPECT_EQ(page.Cell(2, 6), "0.00");
    EXPECT_EQ(page.Cell(2, 7), "200.000");
    EXPECT_EQ(page.Cell(2, 8), "0.00");
    EXPECT_TRUE(SaveNetuyou(1, 0, list[0], page));
    const std::string rec = ReadFile(WorkPath("NETUYOU.WK1")).substr(40, 40);
    EXPECT_EQ(rec.substr(12, 2), " 0");
    EXPECT_EQ(rec.substr(14, 5), "     ");
}

TEST_F(YouryouPageTest, AQuantityBeyondItsFieldIsRefusedAndTheRowKept)
{
    Netuyou({{.code = "005100", .kubun = 2, .kikaku = " 3", .suuryou = "    1", .heat = 99999000}});
    YouryouPage page = Netugen();
    const YouryouRow before = page.Rows[0];
    // 99 999 kW on a 0.1 model would need 999 990 units.
    EXPECT_NE(ChangeModel(page, 1, 1), "");
    EXPECT_EQ(page.Rows[0].Model, before.Model);
    EXPECT_EQ(page.Rows[0].Text, before.Text);
}

TEST_F(YouryouPageTest, PerRoomQuantitiesAreMultiplesOfTheDividedRooms)
{
    const int room = Room(3);
    struct Case {
        int load;
        const char* units;
        const char* total;
    };
    // 31.4 and 30.4 kW: 10.47 and 10.13 kW a room, 3 units of 5 kW each
    // (30 kW, were 30.4 rounded first, would give 2); 30 kW: 2 each.
    for (const Case& c : {Case{31400, "9", "45.00"}, Case{30400, "9", "45.00"}, Case{30000, "6", "30.00"}}) {
        Kuuyou({{.code = "020400", .kubun = 1, .floorId = 1, .shituNo = room, .kikaku = "  ", .cool = c.load}});
        YouryouPage page = Kuuchouki();
        ASSERT_EQ(page.Layout, YouryouLayout::PerRoom);
        EXPECT_EQ(page.Heading[0], "フロア");
        EXPECT_EQ(page.Heading[2], "室名");
        EXPECT_EQ(page.Cell(1, 0), "1F");
        EXPECT_EQ(page.Rows[0].Bunkatsu, 3);
        ASSERT_EQ(ChangeModel(page, 1, 1), "");
        EXPECT_EQ(page.Cell(1, 5), c.units) << c.load;
        EXPECT_EQ(page.Cell(1, 6), c.total);
    }
    Kuuyou({{.code = "020400", .kubun = 1, .floorId = 1, .shituNo = room, .kikaku = " 1", .suuryou = "    9",
             .cool = 31400}});
    YouryouPage page = Kuuchouki();
    std::string asked;
    ChangeQuantity(page, 1, "10", "9", [&](const std::string& q) {
        asked = q;
        return false;
    });
    EXPECT_EQ(asked, "数量が分割室数の倍数ではありません。よろしいですか?\r\n\r\n数量: 9 → 10\r\n分割室数: 3");
    EXPECT_EQ(page.Cell(1, 5), "9");
    ChangeQuantity(page, 1, "10", "9", [](const std::string&) { return true; });
    EXPECT_EQ(page.Cell(1, 5), "10");
    EXPECT_EQ(page.Cell(1, 6), "50.00");
    ChangeQuantity(page, 1, "", "10", nullptr);
    EXPECT_EQ(page.Cell(1, 5), "3") << "a cleared quantity falls back to the divided rooms";
}

TEST_F(YouryouPageTest, DividedRoomCountBelowOneCountsAsOne)
{
    const int room = Room(0);
    Kuuyou({{.code = "020400", .kubun = 1, .floorId = 1, .shituNo = room, .kikaku = "  ", .cool = 7000}});
    YouryouPage page = Kuuchouki();
    ASSERT_EQ(ChangeModel(page, 1, 1), "");
    EXPECT_EQ(page.Cell(1, 5), "2");
    bool asked = false;
    ChangeQuantity(page, 1, "7", "2", [&](const std::string&) { return asked = true; });
    EXPECT_FALSE(asked);
}

TEST_F(YouryouPageTest, AirHandlerFactorsNoteAndCursor)
{
    Build().Keitou(1, 1, 1, 1, 1);
    Kuuyou({{.code = "020300", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = "  ", .cool = 17000, .heat = 15000},
            {.code = "020200", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = " 1"}});
    list = MakeKuuchoukiList(1, 0);
    ASSERT_EQ(list.size(), 2u);
    YouryouPage page = ShowKuuyou(1, 0, list[0], ReadSekkeiOndo());
    ASSERT_EQ(page.RowCount(), 1) << "the page ends at the next group";
    EXPECT_FALSE(page.NoteVisible);
    EXPECT_EQ(page.Cell(1, 0), "[ 101]");
    ASSERT_EQ(ChangeModel(page, 1, 2), "");
    EXPECT_EQ(page.Cell(1, 4), "8.75");
    EXPECT_EQ(page.Cell(1, 10), "11.00");
    ChangeQuantity(page, 1, "2", page.Cell(1, 5), nullptr);
    EXPECT_EQ(page.Cell(1, 6), "17.50");
    EXPECT_EQ(page.Cell(1, 8), "22.00");
    EXPECT_TRUE(ShowKuuyou(1, 0, list[1], ReadSekkeiOndo()).NoteVisible);
    EXPECT_EQ(MidB(list[1].Text, 51, 1), "1");

    // Cursor: down onto the total row stays; right from a model cell of a row
    // without a model stays; right from a model cell with one reaches the quantity.
    int r = 0, c = 0;
    FindUnlockedCell(page, 1, 5, 2, 5, r, c);
    EXPECT_EQ(std::pair(r, c), std::pair(1, 5));
    FindUnlockedCell(page, 1, 3, 1, 4, r, c);
    EXPECT_EQ(std::pair(r, c), std::pair(1, 5));
    ChangeModel(page, 1, 0);
    FindUnlockedCell(page, 1, 3, 1, 4, r, c);
    EXPECT_EQ(std::pair(r, c), std::pair(1, 3));
    FindUnlockedCell(page, 1, 5, 1, 4, r, c);
    EXPECT_EQ(std::pair(r, c), std::pair(1, 3));
}

TEST_F(YouryouPageTest, SavingWritesOnlyWhatChanged)
{
    Build().Keitou(1, 1, 1, 1, 1);  // the system the third row serves
    Netuyou({{.code = "000200", .kikaku = " 1", .suuryou = "    2", .cool = 150000},
             {.code = "000200", .kikaku = "  ", .suuryou = "     "},
             // A central category holds its row and the spare row under it:
             // a third row of it is one for a system.
             {.code = "000200", .floorId = 1, .keitouId = 1, .kikaku = " 7", .suuryou = "    4"}});
    const std::string stored = ReadFile(WorkPath("NETUYOU.WK1"));
    // Looked at only: nothing is written, a stored model beyond the list included.
    YouryouPage page = Netugen();
    EXPECT_EQ(page.Rows[1].Model, 0);
    EXPECT_EQ(page.Rows[2].Model, -1);
    EXPECT_FALSE(SaveNetuyou(1, 0, list[0], page));
    EXPECT_EQ(ReadFile(WorkPath("NETUYOU.WK1")), stored);
    // An edit saves the page by its rule: the model beyond the list is
    // cleared then, which counts as a change, and a blank model is saved as 0.
    ChangeQuantity(page, 1, "2", "2", nullptr);
    EXPECT_TRUE(SaveNetuyou(1, 0, list[0], page));
    std::string bytes = ReadFile(WorkPath("NETUYOU.WK1"));
    EXPECT_EQ(bytes.substr(120 + 12, 7), std::string(7, ' '));
    EXPECT_EQ(bytes.substr(80 + 12, 7), "       ") << "a blank model and quantity, unchanged, keep their bytes";
    // The cleared row now reads as "(なし)": kept as it is, not a change.
    page = Netugen();
    EXPECT_FALSE(SaveNetuyou(1, 0, list[0], page));
    bytes = ReadFile(WorkPath("NETUYOU.WK1"));

    // Unchanged: same bytes, same file time, flags kept.
    Build().Header("1111100");
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    const auto time = std::filesystem::last_write_time(WorkPath("NETUYOU.WK1"));
    page = Netugen();
    EXPECT_FALSE(SaveNetuyou(1, 0, list[0], page));
    EXPECT_EQ(ReadFile(WorkPath("NETUYOU.WK1")), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(WorkPath("NETUYOU.WK1")), time);
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);

    // One changed quantity: that record and stage flag 5 only.
    ChangeQuantity(page, 1, "3", "2", nullptr);
    EXPECT_TRUE(SaveNetuyou(1, 0, list[0], page));
    const std::string after = ReadFile(WorkPath("NETUYOU.WK1"));
    EXPECT_EQ(after.substr(40 + 14, 5), "    3");
    EXPECT_EQ(after.substr(80, 40), bytes.substr(80, 40));
    // The cleared row, "(なし)", unchanged by this edit, keeps its bytes.
    EXPECT_EQ(after.substr(120), bytes.substr(120));
    const std::string flags = ReadFile(WorkPath("HEADER.WK$"));
    ASSERT_EQ(flags.size(), header.size());
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (i != 195) {
            EXPECT_EQ(flags[i], header[i]) << i;
        }
    EXPECT_EQ(flags[195], '0');
}

// A stored model the catalogue no longer lists (a master edited since): the
// row says so, a page only looked at writes nothing, stage flag included, and
// an edit of the row saves the page as usual.
TEST_F(YouryouPageTest, AModelNoLongerListedIsShownAsSuchAndKeptUntilThePageIsEdited)
{
    const struct {
        YouryouKind kind;
        const char* file;
        std::size_t model;  // KikakuNo of the first row
    } cases[] = {{YouryouKind::Netuyou, "NETUYOU.WK1", 40 + 12}, {YouryouKind::Kuuyou, "KUUYOU.WK1", 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const bool netuyou = c.kind == YouryouKind::Netuyou;
        const Row row{.code = netuyou ? "000300" : "020300", .kubun = 3, .keitouId = netuyou ? 0 : 1,
                      .kikaku = " 5", .suuryou = "    2", .cool = 150000, .heat = 100000};
        netuyou ? Netuyou({row}) : Kuuyou({row});
        if (!netuyou) Build().Keitou(1, 0, 1, 1, 1);  // the system the row serves
        Build().Header("1111111");
        const std::string bytes = ReadFile(WorkPath(c.file));
        const std::string header = ReadFile(WorkPath("HEADER.WK$"));
        YouryouPage page = netuyou ? Netugen() : Kuuchouki();
        ASSERT_EQ(page.RowCount(), 1);
        EXPECT_EQ(page.Cell(1, 3), "(一覧にない機種)");
        EXPECT_EQ(page.Rows[0].NotListed, 5);
        EXPECT_EQ(page.Cell(1, 5), "");
        EXPECT_FALSE(page.Unlocked(1, 5));
        EXPECT_FALSE(netuyou ? SaveNetuyou(1, 0, list[0], page) : SaveKuuyou(1, 0, list[0], page));
        EXPECT_EQ(ReadFile(WorkPath(c.file)), bytes);
        EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);

        // Choosing a model is an edit: the row takes it and the save writes it.
        EXPECT_EQ(ChangeModel(page, 1, 1), "");
        EXPECT_EQ(page.Rows[0].NotListed, 0);
        EXPECT_NE(page.Cell(1, 3), "(一覧にない機種)");
        EXPECT_TRUE(netuyou ? SaveNetuyou(1, 0, list[0], page) : SaveKuuyou(1, 0, list[0], page));
        EXPECT_EQ(ReadFile(WorkPath(c.file)).substr(c.model, 2), " 1");
        EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$"))[195], '0');
    }
}

TEST_F(YouryouPageTest, FilesThatCannotBeOpenedAreReportedAndNothingIsWritten)
{
    Netuyou({{.code = "000200", .cool = 150000}});
    YouryouPage page = Netugen();
    ChangeQuantity(page, 1, "5", "1", nullptr);
    const std::string bytes = ReadFile(WorkPath("NETUYOU.WK1"));
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    std::filesystem::remove(MasterPath());
    std::filesystem::create_directory(MasterPath());
    try {
        MakeNetugenList(1, 0);
        ADD_FAILURE() << "the list built without its master";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("にアクセスできません。"), std::string::npos) << e.what();
    }
    std::filesystem::rename(WorkPath("NETUYOU.WK1"), WorkPath("held"));
    std::filesystem::create_directory(WorkPath("NETUYOU.WK1"));
    EXPECT_THROW(SaveNetuyou(1, 0, list[0], page), VrkError);
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
    std::filesystem::remove(WorkPath("NETUYOU.WK1"));
    std::filesystem::rename(WorkPath("held"), WorkPath("NETUYOU.WK1"));
    EXPECT_EQ(ReadFile(WorkPath("NETUYOU.WK1")), bytes);
}

}  // namespace

// A heating capacity below the heating load it stands for is marked on its
// row and, for the building, on the total; a central row counts the units of
// the ditto rows under it; an edit that covers the load clears the mark.
TEST_F(YouryouPageTest, AHeatingShortfallIsMarkedOnItsRowAndTheTotal)
{
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::vector<bool> marked;  // per row
        bool total;
    } cases[] = {
        {"100 kW for 120 kW", {{.code = "000100", .kubun = 3, .kikaku = " 1", .cool = 90000, .heat = 120000}},
         {true}, true},
        {"200 kW for 120 kW", {{.code = "000100", .kubun = 3, .kikaku = " 2", .cool = 90000, .heat = 120000}},
         {false}, false},
        {"exactly the load", {{.code = "000100", .kubun = 3, .kikaku = " 1", .cool = 90000, .heat = 100000}},
         {false}, false},
        {"a ditto row's unit makes up the rest",
         {{.code = "000100", .kubun = 3, .kikaku = " 1", .cool = 90000, .heat = 150000},
          {.code = "000100", .kubun = 3, .kikaku = " 1", .cool = 90000, .heat = 150000}},
         {false, false}, false},
        {"a ditto row without units",
         {{.code = "000100", .kubun = 3, .kikaku = " 1", .cool = 90000, .heat = 150000},
          {.code = "000100", .kubun = 3, .kikaku = " 0", .suuryou = "    0", .cool = 90000, .heat = 150000}},
         {true, false}, true},
        {"no heating load", {{.code = "000100", .kubun = 3, .kikaku = " 1", .cool = 90000}}, {false}, false},
        {"a cooling-only unit", {{.code = "000200", .kikaku = " 1", .cool = 150000}}, {false}, false},
        {"a heating-only unit", {{.code = "009900", .kubun = 2, .kikaku = " 1", .heat = 150000}}, {true}, true},
        {"per system: each row on its own, the total over the storeys",
         {{.code = "000100", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = " 1", .cool = 90000, .heat = 150000},
          {.code = "000100", .kubun = 3, .floorId = 2, .keitouId = 1, .kikaku = " 3", .cool = 90000, .heat = 250000}},
         {true, false}, false},
    };
    Build().Floor(2, 2, 5).Keitou(1, 1, 1, 1, 1).Keitou(1, 2, 1, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(WorkPath("NETUYOU.WK1"));
        Netuyou(c.rows);
        const YouryouPage page = Netugen();
        ASSERT_EQ(page.RowCount(), int(c.marked.size()));
        for (int r = 0; r < page.RowCount(); ++r) EXPECT_EQ(page.Rows[std::size_t(r)].HeatingShort, c.marked[std::size_t(r)]) << r;
        EXPECT_EQ(page.TotalHeatingShort, c.total);
    }

    // Two units where one falls short: the mark goes with the edit.
    std::filesystem::remove(WorkPath("NETUYOU.WK1"));
    Netuyou({{.code = "000100", .kubun = 3, .kikaku = " 1", .cool = 90000, .heat = 150000}});
    YouryouPage page = Netugen();
    ASSERT_TRUE(page.Rows[0].HeatingShort);
    ChangeQuantity(page, 1, "2", "1", {});
    EXPECT_EQ(page.Cell(1, 8), "200.00");
    EXPECT_FALSE(page.Rows[0].HeatingShort);
    EXPECT_FALSE(page.TotalHeatingShort);
    ChangeModel(page, 1, 0);
    EXPECT_TRUE(page.Rows[0].HeatingShort);
    EXPECT_TRUE(page.TotalHeatingShort);
}

// A unit the capacity run sizes on both ratings counts, after a pick, the
// fewest units that meet both its loads with the capacities shown: a central
// chiller-heater that is the plan's heating source too ("000100"), a
// system's outdoor-air unit, a unit on every storey or a room's units. A
// central unit of another family than the heating source ("000300": the
// plan heats with "000100") is sized on cooling by the run, and counted so.
// A spare row counts what the unit above leaves of each load.
TEST_F(YouryouPageTest, APickOfAUnitSizedOnBothRatingsMeetsBothLoads)
{
    struct Case {
        const char* what;
        bool airSide;
        std::vector<Row> rows;
        int row, model;
        const char* units;  // column 5 after the pick
        bool both;
    };
    const int room = Room(1);
    Build().Keitou(1, 1, 1, 1, 1);
    // A unit on every storey of a "0010" family states its heating in its third figure.
    Sql("UPDATE BuzaiKikaku SET Kikaku3 = Kikaku2 WHERE BuzaiIDL = 8;");
    const Case cases[] = {
        // 150 / 250 kW on 100 / 100 kW: 2 for cooling, 3 for heating.
        {"heating source, heating binds", false,
         {{.code = "000100", .kubun = 3, .kikaku = "  ", .cool = 150000, .heat = 250000}}, 1, 1, "3", true},
        {"heating source, cooling binds", false,
         {{.code = "000100", .kubun = 3, .kikaku = "  ", .cool = 250000, .heat = 150000}}, 1, 1, "3", true},
        {"heating source, one unit meets both", false,
         {{.code = "000100", .kubun = 3, .kikaku = "  ", .cool = 150000, .heat = 250000}}, 1, 3, "1", true},
        // One 100 kW unit above leaves 50 / 150 kW: two more for heating.
        {"heating source, the spare row", false,
         {{.code = "000100", .kubun = 3, .kikaku = " 1", .suuryou = "    1", .cool = 150000, .heat = 250000},
          {.code = "000100", .kubun = 3, .kikaku = " 0", .suuryou = "    0", .cool = 150000, .heat = 250000}},
         2, 1, "2", true},
        // 120 kW at 0.9 is 108.00 a unit: two for 150 kW, whatever the heating.
        {"another family than the heating source", false,
         {{.code = "000300", .kubun = 3, .kikaku = "  ", .cool = 150000, .heat = 250000}}, 1, 1, "2", false},
        {"a unit on every storey", false,
         {{.code = "001000", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = "  ", .cool = 150000,
           .heat = 250000}},
         1, 1, "3", true},
        // 30 / 50 kW on 20 / 20 kW.
        {"a system's outdoor-air unit", true,
         {{.code = "020100", .kubun = 3, .floorId = 1, .keitouId = 1, .kikaku = "  ", .cool = 30000, .heat = 50000}},
         1, 1, "3", true},
        // 2 / 4 kW on 1.4 / 1.6 kW: 2 for cooling, 3 for heating.
        {"a room's units", true,
         {{.code = "020200", .kubun = 3, .floorId = 1, .shituNo = room, .kikaku = "  ", .cool = 2000, .heat = 4000}},
         1, 1, "3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(WorkPath("NETUYOU.WK1"));
        std::filesystem::remove(WorkPath("KUUYOU.WK1"));
        if (c.airSide)
            Kuuyou(c.rows);
        else
            Netuyou(c.rows);
        YouryouPage page = c.airSide ? Kuuchouki() : Netugen();
        ASSERT_EQ(page.RowCount(), int(c.rows.size()));
        EXPECT_EQ(page.Rows[std::size_t(c.row - 1)].BothRatings, c.both);
        ASSERT_EQ(ChangeModel(page, c.row, c.model), "");
        EXPECT_EQ(page.Cell(c.row, 5), c.units);
        if (c.both) {
            EXPECT_FALSE(page.Rows[0].HeatingShort);
            EXPECT_FALSE(page.TotalHeatingShort);
        }
    }
}
