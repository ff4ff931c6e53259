// Loading and saving the building overview: records, layers, floor order,
// floor IDs and the stage flags the save resets.
#include "BuildingFixture.h"

#include "base/ByteLength.h"
#include "core/records/SettingsRecords.h"
#include "core/records/TatemonoRecords.h"
#include "core/FloorList.h"
#include "design/building/FloorRange.h"
#include "design/building/TatemonoGaiyouModel.h"
#include "platform/dao.h"

#include <functional>

namespace {

KouseiZairyouData Layer(int16_t id, const char* name, double d, double lambda, double crho, double r)
{
    return {id, name, d, lambda, crho, r};
}

PickedHekitai Wall(const char* kigou, double k, std::vector<KouseiZairyouData> layers)
{
    PickedHekitai p;
    p.ID = 1;
    p.Kigou = kigou;
    p.K = k;
    p.KouseiZairyou = std::move(layers);
    return p;
}

PickedHekitai Glass(int16_t id, const char* kigou, double k, double sc, int16_t type, const char* name)
{
    PickedHekitai p;
    p.ID = id;
    p.Kigou = kigou;
    p.K = k;
    p.SC = sc;
    p.TypeID = type;
    p.HekitaiName = name;
    return p;
}

void Row(TatemonoGaiyouModel& m, int row, int first, int last, const char* wall, double k)
{
    m.SetFloorRange(row, first, last);
    FloorTableRow& r = m.Floor(row);
    r.Text[colKaidaka] = "4.0";
    r.Text[colTenjouDaka] = "2.7";
    r.Kyuujitu = 0;
    m.PickFloorGaiheki(row, Wall(wall, k, {Layer(11, std::string(wall).append("外装").c_str(), 20, 1.3, 2000, 0.015),
                                           Layer(12, "コンクリート", 150, 1.6, 1934, 0.094)}));
}

// A complete building with two floors entered bottom-up.
void EnterBuilding(TatemonoGaiyouModel& m)
{
    m.KisyouChiku = 2;  // 東京
    m.Syozaichi = "東京都千代田区";
    m.TatemonoYouto = 0;
    m.TatemonoYoutoName = "事務所";
    m.Kaisuu = {"2", ""};
    m.NobeMenseki = "1,234";
    m.TatemonoKouzou = 0;
    m.TatemonoKouzouName = "鉄筋コンクリート造";
    m.Houi = 4;
    const char* kigou[kHekitaiRows] = {"R-1", "I-1", "F-1", "P-1", "D-1", "S-1"};
    // Each construction with its layers (the roof's a waterproofing, the others' a slab), the soil's none.
    for (int n = 1; n <= kHekitaiRows; ++n)
        m.PickHekitai(n, Wall(kigou[n - 1], 0.5 + n,
                              n == 1                ? std::vector{Layer(21, "防水層", 10, 0.11, 1700, 0.091)}
                              : n < kHekitaiRows    ? std::vector{Layer(1, "普通コンクリート", 150, 1.6, 2013, 0.094)}
                                                    : std::vector<KouseiZairyouData>{}));
    m.Hekitai(6).Hekitai.HekitaiName = "一般土壌";
    Row(m, 1, 1, 1, "W-1", 1.1);
    Row(m, 2, 2, 2, "W-2", 2.2);
    m.PickFloorGlass(1, Glass(1, "G-1", 5.9, 0.95, 1, "透明ガラス 6mm"));
    m.PickFloorGlass(2, Glass(4, "G-4", 5.6, 0.65, 2, "熱線反射ガラス 6mm"));
    m.Floor(2).Text[colMadoRitu + 2] = "40";
}

void SaveClosed(TatemonoGaiyouModel& m)
{
    m.EntryComplete = m.CheckTatemonoEntry();
    m.SaveTatemono();
}

}  // namespace

using SaveTatemono = BuildingFixture;

TEST_F(SaveTatemono, NewProjectStoresRegion0Direction1AndResetsTheHeatLoad)
{
    TatemonoGaiyouModel m;
    m.LoadTatemono();
    EXPECT_EQ(m.KisyouChiku, -1);
    EXPECT_EQ(m.TatemonoYouto, -1);
    EXPECT_EQ(m.Houi, 0);
    EXPECT_GE(m.KisyouChikuList.size(), 7u);
    EXPECT_EQ(m.KyuujituList.at(0).ItemData, 1);
    EXPECT_EQ(m.Floor(1).Value, 0);
    EditCommands c = m.RefreshEditCommands(1);
    EXPECT_TRUE(c.Delete && c.Insert);
    EXPECT_FALSE(c.Copy);
    EXPECT_FALSE(m.CheckTatemonoEntry());

    SaveClosed(m);
    auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    EXPECT_EQ(r.ChikuID.Text(), " 0");
    EXPECT_EQ(r.HouiID.Text(), " 1");
    EXPECT_EQ(r.MinFloor.Text(), "99");
    EXPECT_EQ(r.MaxFloor.Text(), "-9");
    EXPECT_TRUE(Read<TatemonoFloorRecord>("TATEMONO.WK$", 2).FloorFrom.IsBlank());
    EXPECT_EQ(StageFlags(), "0110111");
    EXPECT_EQ(TatemonoGaiyouModel::EntryOKFlg(), 0);
}

TEST_F(SaveTatemono, RowsAreStoredInTheTablesOrderWithTheirOwnWalls)
{
    TatemonoGaiyouModel m;
    m.LoadTatemono();
    EnterBuilding(m);
    SaveClosed(m);
    EXPECT_TRUE(m.EntryComplete);
    // Complete; the storeys at the floor positions changed (1 and 3), the region
    // (3) and the area (5).
    EXPECT_EQ(StageFlags(), "1010101");
    EXPECT_EQ(TatemonoGaiyouModel::EntryOKFlg(), 1);

    auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    EXPECT_EQ(r.NobeMenseki.Text(), "  1234");
    EXPECT_EQ(r.MinFloor.Text(), " 1");
    EXPECT_EQ(r.MaxFloor.Text(), " 2");
    EXPECT_EQ(r.ChikuID.Text(), " 3");
    EXPECT_EQ(r.HouiID.Text(), " 5");
    EXPECT_EQ(RTrim(r.DojouName.Text()), "一般土壌");
    // Entered bottom-up, stored bottom-up: the next opening shows them where the user saw them.
    auto bottom = Read<TatemonoFloorRecord>("TATEMONO.WK$", 2);
    auto top = Read<TatemonoFloorRecord>("TATEMONO.WK$", 3);
    EXPECT_EQ(top.FloorFrom.Int(), 2);
    EXPECT_EQ(top.FloorID.Int(), 2);  // new rows are numbered in save order
    EXPECT_EQ(top.Gaiheki.HekitaiKigou.Text(), "W-2     ");
    EXPECT_EQ(top.Gaiheki.K.Text(), "  2.200");
    EXPECT_EQ(top.Glass.HekitaiKigou.Text(), "G-4     ");
    EXPECT_EQ(top.GlassTypeID.Text(), "2");
    EXPECT_EQ(top.GlassMensekiRitu[2].Text(), " 40");
    EXPECT_EQ(bottom.FloorFrom.Int(), 1);
    EXPECT_EQ(bottom.FloorID.Int(), 1);
    EXPECT_EQ(bottom.Gaiheki.HekitaiKigou.Text(), "W-1     ");
    EXPECT_EQ(bottom.GlassSC.Text(), "  0.950");
    EXPECT_EQ(bottom.KyuujituID.Text(), " 1");
    EXPECT_TRUE(Read<TatemonoFloorRecord>("TATEMONO.WK$", 4).FloorFrom.IsBlank());

    // Layers: the building's kinds (owner 0, roof to slab), then the floors in record order by FloorID.
    auto roof = Read<HekitaiKouseiRecord>("HEKITAIK.WK$", 1);
    EXPECT_EQ(roof.HekitaiTypeID.Int(), 4);
    EXPECT_EQ(RTrim(roof.ZairyouName.Text()), "防水層");
    EXPECT_EQ(Read<HekitaiKouseiRecord>("HEKITAIK.WK$", 5).HekitaiTypeID.Int(), 8);
    auto l2 = Read<HekitaiKouseiRecord>("HEKITAIK.WK$", 6);
    EXPECT_EQ(l2.FloorID.Int(), 1);
    EXPECT_EQ(l2.HekitaiTypeID.Int(), 3);
    EXPECT_EQ(RTrim(l2.ZairyouName.Text()), "W-1外装");
    EXPECT_EQ(RTrim(Read<HekitaiKouseiRecord>("HEKITAIK.WK$", 8).ZairyouName.Text()), "W-2外装");
    EXPECT_EQ(Read<HekitaiKouseiRecord>("HEKITAIK.WK$", 8).FloorID.Int(), 2);

    // The next opening shows the rows in record order with their layers.
    TatemonoGaiyouModel n;
    n.LoadTatemono();
    EXPECT_EQ(n.NobeMenseki, "1,234");
    EXPECT_EQ(n.KisyouChiku, 2);
    EXPECT_EQ(n.Houi, 4);
    EXPECT_EQ(n.Floor(2).Value, 2);
    EXPECT_EQ(n.Floor(2).Text[colFloor], "  2～  2階");
    EXPECT_EQ(n.Floor(2).Text[colGaihekiKigou], "W-2");
    EXPECT_EQ(n.Floor(2).Gaiheki.KouseiZairyouCount, 2);
    EXPECT_EQ(n.Floor(2).Gaiheki.KouseiZairyou.at(1).CRho, 1934);
    EXPECT_EQ(n.Floor(2).Glass.HekitaiName, "熱線反射ガラス 6mm");
    EXPECT_EQ(n.Floor(1).Value, 1);
    EXPECT_EQ(n.Floor(1).Gaiheki.KouseiZairyou.at(0).ZairyouName, "W-1外装");
    EXPECT_EQ(n.Hekitai(1).Hekitai.KouseiZairyouCount, 1);
    EXPECT_EQ(n.Hekitai(6).Hekitai.HekitaiName, "一般土壌");
    EXPECT_EQ(n.Hekitai(6).K, "6.500");
    EXPECT_EQ(n.UsedFloorIDs, (CodeList{1, 2}));
    EXPECT_TRUE(n.CheckTatemonoEntry());

    // Saving again unchanged touches no file, so the project is not repacked.
    timespec t1 = ModTime(Work("TATEMONO.WK$")), t2 = ModTime(Work("HEKITAIK.WK$")),
             t3 = ModTime(Work("HEADER.WK$"));
    SaveClosed(n);
    EXPECT_TRUE(ModTime(Work("TATEMONO.WK$")) == t1);
    EXPECT_TRUE(ModTime(Work("HEKITAIK.WK$")) == t2);
    EXPECT_TRUE(ModTime(Work("HEADER.WK$")) == t3);
}

TEST_F(SaveTatemono, NewRowsTakeTheLowestFreeFloorID)
{
    TatemonoGaiyouModel m;
    m.LoadTatemono();
    EnterBuilding(m);
    m.Floor(1).Value = 4;
    m.Floor(2).Value = 1;
    Row(m, 3, 3, 3, "W-3", 1);
    m.Floor(3).Value = 2;
    AddIdToList(m.UsedFloorIDs, 4);
    AddIdToList(m.UsedFloorIDs, 1);
    AddIdToList(m.UsedFloorIDs, 2);
    Row(m, 4, 5, 6, "W-4", 1);
    SaveClosed(m);
    // Stored in the table's order.
    EXPECT_EQ(Read<TatemonoFloorRecord>("TATEMONO.WK$", 2).FloorID.Int(), 4);
    EXPECT_EQ(Read<TatemonoFloorRecord>("TATEMONO.WK$", 3).FloorID.Int(), 1);
    EXPECT_EQ(Read<TatemonoFloorRecord>("TATEMONO.WK$", 4).FloorID.Int(), 2);
    EXPECT_EQ(Read<TatemonoFloorRecord>("TATEMONO.WK$", 5).FloorID.Int(), 3);  // storeys 5-6
}

// A new row is made from the saved row it was copied from, or from the one
// whose stored storeys it was typed over (a row split); the save names it so
// (CopiedRows) that the row gets that row's systems and the offer of its plan.
// Stored: 2～6F (FloorID 1) and 1F (2); the new rows take FloorID 3.
TEST_F(SaveTatemono, ANewRowIsMadeFromTheRowItWasCopiedOrSplitFrom)
{
    {
        TatemonoGaiyouModel m;
        m.LoadTatemono();
        EnterBuilding(m);
        m.SetFloorRange(1, 2, 6);
        m.SetFloorRange(2, 1, 1);
        SaveClosed(m);
    }
    const std::string tatemono = ReadBytes(Work("TATEMONO.WK$")), hekitaik = ReadBytes(Work("HEKITAIK.WK$"));
    using Copied = std::vector<std::pair<int16_t, int16_t>>;
    struct Case {
        const char* name;
        void (*edit)(TatemonoGaiyouModel&);  // row 1 holds 2～6F, row 2 1F
        Copied copied;
    } cases[] = {
        {"copied, then split",
         [](TatemonoGaiyouModel& n) {
             const int copy = n.CopyRow(1);
             n.SetFloorRange(1, 2, 5);
             n.SetFloorRange(copy, 6, 6);
         },
         {{3, 1}}},
        {"typed over the top storey",
         [](TatemonoGaiyouModel& n) {
             n.SetFloorRange(1, 2, 5);
             Row(n, 3, 6, 6, "W-3", 1);
         },
         {{3, 1}}},
        {"typed above the building", [](TatemonoGaiyouModel& n) { Row(n, 3, 7, 7, "W-3", 1); }, {}},
        {"typed over a row deleted first",
         [](TatemonoGaiyouModel& n) {
             n.DeleteRow(1);
             Row(n, 2, 2, 6, "W-3", 1);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Work("TATEMONO.WK$"), tatemono);
        WriteBytes(Work("HEKITAIK.WK$"), hekitaik);
        TatemonoGaiyouModel n;
        n.LoadTatemono();
        ASSERT_EQ(n.Floor(1).Value, 1);
        c.edit(n);
        SaveClosed(n);
        EXPECT_EQ(n.CopiedRows, c.copied);
    }
}

TEST_F(SaveTatemono, AnEmptyRowBetweenDataRowsIsSkippedAndTheLastPositionsBlanked)
{
    TatemonoGaiyouModel m;
    m.LoadTatemono();
    EnterBuilding(m);
    Row(m, 3, 3, 3, "W-3", 1);
    SaveClosed(m);
    ASSERT_FALSE(Read<TatemonoFloorRecord>("TATEMONO.WK$", 4).FloorFrom.IsBlank());
    std::string layersBefore = ReadBytes(Work("HEKITAIK.WK$"));

    TatemonoGaiyouModel n;
    n.LoadTatemono();
    // Rows 1, 2, 3 (storeys) as entered; clear the middle one as an empty row.
    n.Floor(2) = FloorTableRow{};
    SaveClosed(n);
    EXPECT_EQ(Read<TatemonoFloorRecord>("TATEMONO.WK$", 2).FloorFrom.Int(), 1);
    EXPECT_EQ(Read<TatemonoFloorRecord>("TATEMONO.WK$", 3).FloorFrom.Int(), 3);
    EXPECT_TRUE(IsBlankRecord(Read<TatemonoFloorRecord>("TATEMONO.WK$", 4)));
    // Fewer layers: the records behind the last one are blank, the length stays.
    std::string layers = ReadBytes(Work("HEKITAIK.WK$"));
    EXPECT_EQ(layers.size(), layersBefore.size());
    EXPECT_EQ(layers.substr(layers.size() - 200), std::string(200, ' '));
}

TEST_F(SaveTatemono, EachChangeResetsOnlyItsStageFlags)
{
    struct Case {
        const char* what;
        void (*change)(TatemonoGaiyouModel&);
        const char* flags;
    };
    const Case cases[] = {
        {"nothing", [](TatemonoGaiyouModel&) {}, "1111111"},
        {"holiday pattern", [](TatemonoGaiyouModel& m) { m.Floor(1).Kyuujitu = 2; }, "1111111"},
        {"location", [](TatemonoGaiyouModel& m) { m.Syozaichi = "横浜市"; }, "1111111"},
        {"structure and storey counts",
         [](TatemonoGaiyouModel& m) {
             m.TatemonoKouzou = 2;
             m.Kaisuu[1] = "1";
         },
         "1111111"},
        {"wall symbol with the same K", [](TatemonoGaiyouModel& m) { m.Hekitai(2).Kigou = "I-9"; }, "1111111"},
        {"K in another spelling", [](TatemonoGaiyouModel& m) { m.Hekitai(2).K = "2.5"; }, "1111111"},
        {"a wall kind's K", [](TatemonoGaiyouModel& m) { m.Hekitai(2).K = "0.800"; }, "1110111"},
        {"floor area", [](TatemonoGaiyouModel& m) { m.NobeMenseki = "2,000"; }, "1111101"},
        {"storey height", [](TatemonoGaiyouModel& m) { m.Floor(2).Text[colKaidaka] = "3.8"; }, "1110111"},
        {"window ratio", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colMadoRitu] = "20"; }, "1110111"},
        {"glass kind",
         [](TatemonoGaiyouModel& m) {
             m.PickFloorGlass(2, Glass(3, "G-3", 5.9, 0.95, 2, "熱線吸収ガラス 6mm"));
         },
         "1110111"},
        {"direction", [](TatemonoGaiyouModel& m) { m.Houi = 1; }, "1110111"},
        {"region", [](TatemonoGaiyouModel& m) { m.KisyouChiku = 0; }, "1110111"},
        {"storey range", [](TatemonoGaiyouModel& m) { m.SetFloorRange(2, 2, 3); }, "1010111"},
        {"use", [](TatemonoGaiyouModel& m) { m.TatemonoYouto = 3; }, "1111111"},
        {"incomplete", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colTenjouDaka] = "0.0"; }, "0110111"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Work("TATEMONO.WK$"));
        std::filesystem::remove(Work("HEKITAIK.WK$"));
        TatemonoGaiyouModel m;
        m.LoadTatemono();
        EnterBuilding(m);
        SaveClosed(m);
        SetStageFlags("1111111");

        TatemonoGaiyouModel n;
        n.LoadTatemono();
        c.change(n);
        SaveClosed(n);
        EXPECT_EQ(StageFlags(), c.flags) << c.what;
    }
}

TEST_F(SaveTatemono, UseAndRegionChangesBringTheirMasterDefaults)
{
    TatemonoGaiyouModel m;
    m.LoadTatemono();
    EnterBuilding(m);
    SaveClosed(m);
    // The first save of a use fills the operating hours, of a region the months.
    auto cost = Read<CostJyoukenRecord>("COSTJYO.WK$", 1);
    EXPECT_EQ(cost.ZenfukaUntenJikan[0][0].Text(), "  0.0");    // office, January cooling
    EXPECT_EQ(cost.ZenfukaUntenJikan[1][0].Text(), "112.5");    // January heating
    EXPECT_EQ(cost.ZenfukaUntenJikan[0][7].Text(), "168.0");    // August cooling
    auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    std::string months;
    for (auto& f : r.KuucyouFLG) months += f.Text();
    EXPECT_EQ(months.size(), 12u);
    EXPECT_EQ(months.find_first_not_of("01"), std::string::npos);

    // Edits made elsewhere stay while use and region stay.
    cost.ZenfukaUntenJikan[0][0].SetRightText("9.9");
    Write("COSTJYO.WK$", 1, cost);
    TatemonoGaiyouModel n;
    n.LoadTatemono();
    n.Syozaichi = "別の所在地";
    SaveClosed(n);
    EXPECT_EQ(Read<CostJyoukenRecord>("COSTJYO.WK$", 1).ZenfukaUntenJikan[0][0].Text(), "  9.9");

    // Another region (Sapporo has none in June and September) refills the months only on the user's yes.
    const auto stored = [this] {
        std::string text;
        for (auto& f : Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).KuucyouFLG) text += f.Text();
        return text;
    };
    n.KisyouChiku = 0;
    SaveClosed(n);
    EXPECT_EQ(stored(), months) << "answered no";
    TatemonoGaiyouModel back;
    back.LoadTatemono();
    back.KisyouChiku = 2;
    EXPECT_EQ(back.MonthsOfChosenRegion().What, RegionMonths::Stay) << "Tokyo's months are the project's";
    SaveClosed(back);
    TatemonoGaiyouModel again;
    again.LoadTatemono();
    again.KisyouChiku = 0;
    EXPECT_EQ(again.MonthsOfChosenRegion().What, RegionMonths::Ask);
    again.TakeRegionMonths = true;
    SaveClosed(again);
    EXPECT_EQ(stored(), "111110110111");
}

TEST_F(SaveTatemono, GoldenFilesReadAndWriteBackIdentically)
{
    const std::string data = std::string(VRK_SOURCE_DIR) + "/tests/design/building/data/";
    const std::string tatemono = ReadBytes(data + "TATEMONO.WK$");
    const std::string hekitaik = ReadBytes(data + "HEKITAIK.WK$");

    // The building entered bottom-up is written byte for byte as the golden files (bottom-up, as the table shows it).
    TatemonoGaiyouModel m;
    m.LoadTatemono();
    EnterBuilding(m);
    SaveClosed(m);
    EXPECT_TRUE(ReadBytes(Work("TATEMONO.WK$")) == tatemono);
    EXPECT_TRUE(ReadBytes(Work("HEKITAIK.WK$")) == hekitaik);

    // Loaded from the golden files and saved, they come back unchanged.
    std::filesystem::remove(Work("COSTJYO.WK$"));
    WriteBytes(Work("TATEMONO.WK$"), tatemono);
    WriteBytes(Work("HEKITAIK.WK$"), hekitaik);
    TatemonoGaiyouModel n;
    n.LoadTatemono();
    EXPECT_EQ(n.Syozaichi, "東京都千代田区");
    EXPECT_EQ(n.Floor(1).Text[colGlassSC], "0.950");  // 1F, first as entered
    SaveClosed(n);
    EXPECT_TRUE(ReadBytes(Work("TATEMONO.WK$")) == tatemono);
    EXPECT_TRUE(ReadBytes(Work("HEKITAIK.WK$")) == hekitaik);
    EXPECT_FALSE(Exists(Work("COSTJYO.WK$")));  // the use did not change
}

// A region the master lacks (an earlier user's own, 盛岡 (8)) is kept as the
// project stores it: the overview is complete and a save without an edit
// writes nothing, stage flags included; a region chosen takes its place.
TEST_F(SaveTatemono, ARegionTheMasterLacksIsKeptAsStoredUntilAnotherIsChosen)
{
    TatemonoGaiyouModel m;
    m.LoadTatemono();
    EnterBuilding(m);
    m.Syozaichi = "盛岡";
    SaveClosed(m);
    auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    r.ChikuID.SetInt(8);
    Write("TATEMONO.WK$", 1, r);
    SetStageFlags("1111111");
    const std::string tatemono = ReadBytes(Work("TATEMONO.WK$")), header = ReadBytes(Work("HEADER.WK$"));

    TatemonoGaiyouModel n;
    n.LoadTatemono();
    EXPECT_EQ(n.KisyouChiku, -1);
    EXPECT_EQ(n.MissingKisyouChiku.ChikuID, 8);
    EXPECT_EQ(n.MissingKisyouChiku.Name, "") << "nothing recorded of region 8; 所在地 names no region";
    EXPECT_TRUE(n.CheckTatemonoEntry());
    SaveClosed(n);
    EXPECT_TRUE(ReadBytes(Work("TATEMONO.WK$")) == tatemono);
    EXPECT_TRUE(ReadBytes(Work("HEADER.WK$")) == header);

    // 札幌 chosen: stored with its months, the heat load to be run again.
    n.KisyouChiku = 0;
    SaveClosed(n);
    EXPECT_EQ(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).ChikuID.Int(), 1);
    EXPECT_EQ(StageFlags(), "1110111");
}

TEST_F(SaveTatemono, EveryWindowSeesTheSameFloorsAndDamagedValuesLoadAsNone)
{
    auto floor = [](int id, int from, int to, int kyuujitu) {
        TatemonoFloorRecord f;
        f.FloorID.SetInt(id);
        f.FloorFrom.SetInt(from);
        f.FloorTo.SetInt(to);
        f.KyuujituID.SetInt(kyuujitu);
        return f;
    };
    TatemonoGaiyouRecord r;
    r.HouiID.SetInt(9);
    r.ChikuID.SetInt(77);
    Write("TATEMONO.WK$", 1, r);
    Write("TATEMONO.WK$", 2, floor(5, 3, 4, 2));
    Write("TATEMONO.WK$", 3, floor(6, 0, 0, 1));    // no first storey: no floor
    Write("TATEMONO.WK$", 4, floor(7, -2, -1, 9));  // a holiday the master lacks
    Write("TATEMONO.WK$", 5, floor(0, 1, 1, 1));    // FloorID 0 ends the list
    Write("TATEMONO.WK$", 6, floor(8, 2, 2, 1));

    std::vector<FloorListEntry> list = ReadFloorList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].RecordNo, 2);
    EXPECT_EQ(list[1].RecordNo, 4);

    TatemonoGaiyouModel m;
    m.LoadTatemono();
    EXPECT_EQ(m.Houi, 0);
    EXPECT_EQ(m.KisyouChiku, -1);
    EXPECT_EQ(m.Floor(1).Value, 5);
    EXPECT_EQ(m.Floor(1).Kyuujitu, 1);
    EXPECT_EQ(m.Floor(2).Value, 7);
    EXPECT_EQ(m.Floor(2).Text[colFloor], " -2～ -1階");
    EXPECT_EQ(m.Floor(2).Kyuujitu, -1);
    EXPECT_EQ(m.Floor(3).Value, 0);
    EXPECT_EQ(m.UsedFloorIDs, (CodeList{5, 7}));
}

TEST_F(SaveTatemono, ASaveItCannotFinishWritesNothing)
{
    TatemonoGaiyouModel m;
    m.LoadTatemono();
    EnterBuilding(m);
    // Every floor ID taken (a damaged list) and still a new row.
    for (int16_t id = 1; id <= kFloorRows; ++id) AddIdToList(m.UsedFloorIDs, id);
    EXPECT_THROW(m.SaveTatemono(), VrkError);
    EXPECT_FALSE(Exists(Work("TATEMONO.WK$")));
    EXPECT_FALSE(Exists(Work("COSTJYO.WK$")));

    TatemonoGaiyouModel n;
    n.LoadTatemono();
    EnterBuilding(n);
    n.Floor(1).Kyuujitu = 99;
    EXPECT_THROW(n.SaveTatemono(), VrkError);
    EXPECT_FALSE(Exists(Work("TATEMONO.WK$")));
    EXPECT_EQ(StageFlags(), "1111111");
}

namespace {

// A region row added in the maintenance program, only January entered: its
// other months hold the zeros of a new row, every month air-conditioned.
void AddHalfMadeRegion(const std::string& master, int id)
{
    dao::Database db(master, true, false);
    dao::Recordset region = db.OpenTable("KisyouChiku");
    region.AddNew();
    region.Set("ChikuID", id);
    region.Set("ChikuName", "釧路");
    for (const char* f : {"Ido", "Keido", "SekkeiOndoMinDB1", "SekkeiOndoMaxDB1", "SekkeiOndoX1", "SekkeiOndoMinDB2",
                          "SekkeiOndoMaxDB2", "SekkeiOndoX2"})
        region.Set(f, 0.0);
    region.Set("HendourituID1", 1);
    region.Set("HendourituID2", 1);
    region.Update();
    dao::Recordset months = db.OpenTable("KisyouChikuMeisai");
    for (int m = 1; m <= 12; ++m) {
        months.AddNew();
        months.Set("ChikuID", id);
        months.Set("Tuki", m);
        const bool january = m == 1;
        months.Set("TukiHeikinMinDB", january ? -9.8 : 0.0);
        months.Set("TukiHeikinMaxDB", january ? -0.7 : 0.0);
        months.Set("TukiHeikinRH", january ? 68.0 : 0.0);
        months.Set("KisetuID", january ? 4 : 0);
        months.Set("KuucyouFLG", 1);
        months.Set("NissyouRitu", january ? 56.0 : 0.0);
        months.Update();
    }
}

std::string Months(const TatemonoGaiyouRecord& r)
{
    std::string months;
    for (const auto& f : r.KuucyouFLG) months += f.Text();
    return months;
}

}  // namespace

// The project's air-conditioned months (every month) when a region is
// chosen: whatever region it is (another, or the project's chosen again as
// a step: named at open, or an earlier project's taken by its number) they
// are asked about, naming each month, and kept unless the user says yes; a
// new project, with none of its own, takes the region's; a row whose months
// are not all entered gives none.
TEST_F(SaveTatemono, TheMonthsOfAnyRegionChosenAreTheProjectsUnlessTheUserSaysOtherwise)
{
    {
        TatemonoGaiyouModel m;
        m.LoadTatemono();
        EnterBuilding(m);  // 東京
        SaveClosed(m);
    }
    auto site = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    for (auto& f : site.KuucyouFLG) f.SetText("1");
    Write("TATEMONO.WK$", 1, site);
    const std::string tatemono = ReadBytes(Work("TATEMONO.WK$"));
    const std::string sapporo = "111110110111";  // none in June and September

    struct Case {
        const char* name;
        std::function<void()> before;  // what the project and the master hold
        int choose;                    // the entry (0 札幌, 7 the half-made row)
        RegionMonths::Action what;
        bool yes;  // the user's answer where asked
        std::string months;
    };
    const auto stored = [this](int id, bool record) {
        auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        r.ChikuID.SetInt(id);
        Write("TATEMONO.WK$", 1, r);
        if (record) return;
        TatemonoChikuRecord none;
        ClearRecord(none);
        Write("TATEMONO.WK$", TatemonoChikuRecord::RecordNo, none);
    };
    const Case cases[] = {
        {"AnotherRegionNo", [] {}, 0, RegionMonths::Ask, false, "111111111111"},
        {"AnotherRegionYes", [] {}, 0, RegionMonths::Ask, true, sapporo},
        {"AnotherRegionOfTheSameMonths",
         [&] {
             auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
             for (int m = 0; m < 12; ++m) r.KuucyouFLG[m].SetText(sapporo.substr(std::size_t(m), 1));
             Write("TATEMONO.WK$", 1, r);
         },
         0, RegionMonths::Stay, false, sapporo},
        {"TheRegionNamedAtOpenNo", [&] { stored(9, true); }, 0, RegionMonths::Ask, false, "111111111111"},
        {"TheRegionNamedAtOpenYes", [&] { stored(9, true); }, 0, RegionMonths::Ask, true, sapporo},
        {"AnEarlierProjectTakenByItsNumber", [&] { stored(3, false); }, 0, RegionMonths::Ask, false, "111111111111"},
        {"AHalfMadeRow", [this] { AddHalfMadeRegion(Master(), 8); }, 7, RegionMonths::Stay, false, "111111111111"},
        // A new project has no months to keep: it takes what the row holds now, and is told so.
        {"AHalfMadeRowForANewProject",
         [this] {
             AddHalfMadeRegion(Master(), 8);
             auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
             for (auto& f : r.KuucyouFLG) f.SetText("");
             Write("TATEMONO.WK$", 1, r);
         },
         7, RegionMonths::Take, false, "111111111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::copy_file(std::filesystem::path(VRK_BINARY_DIR) / "bin" / "Vrk33.mdb", Master(),
                                   std::filesystem::copy_options::overwrite_existing);
        WriteBytes(Work("TATEMONO.WK$"), tatemono);
        c.before();
        TatemonoGaiyouModel m;
        m.LoadTatemono();
        m.KisyouChiku = c.choose;
        const RegionMonths months = m.MonthsOfChosenRegion();
        EXPECT_EQ(months.What, c.what);
        // A row not whole: the save says the months stayed, with the step that takes them once entered.
        EXPECT_EQ(months.NotEntered, c.choose == 7);
        if (months.NotEntered) {
            EXPECT_EQ(RegionMonthsLaterText(months),
                      std::string("気象地区 釧路 (8) の月別平年値には、入力されていない月があります。ランニングコスト計算の「空調期間」は、") +
                          (c.what == RegionMonths::Take ? "いまマスターにある値にしました。" : "このプロジェクトのままです。") +
                          "\r\n\r\nマスターメンテナンス (VrkM) の「気象地区」で 釧路 (8) を選び"
                          "「地区明細...」で入力したあと、「ランニングコスト計算」の「初期値」でその空調期間にしてください。");
        }
        if (c.what == RegionMonths::Ask) {
            EXPECT_EQ(months.Changes, (std::vector<std::string>{"6月: 空調する → しない", "9月: 空調する → しない"}));
            EXPECT_NE(RegionMonthsQuestion(months).find("気象地区を 札幌 (1) にします。"), std::string::npos);
        }
        m.TakeRegionMonths = c.yes;
        SaveClosed(m);
        const auto r = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        EXPECT_EQ(r.ChikuID.Int(), c.choose == 0 ? 1 : 8);
        EXPECT_EQ(Months(r), c.months);
    }
}
