// The floor table and wall-kind table edits of the building overview model.
#include "base/ByteLength.h"
#include "design/building/FloorRange.h"
#include "design/building/TatemonoGaiyouModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

// Fills what a complete row without windows needs. Glass and window ratios are left as they were,
// so a case that wants them has to set them itself.
void FillRow(TatemonoGaiyouModel& m, int row, int first, int last, int32_t value = -1)
{
    FloorTableRow& r = m.Floor(row);
    // Value is 0 for an empty row, -1 for a new row not yet saved, and the floor ID for a saved
    // one.
    r.Value = value;
    r.Text[colFloor] = FloorRangeText(first, last);
    r.Text[colKaidaka] = "3.5";
    r.Text[colTenjouDaka] = "2.6";
    r.Kyuujitu = 0;
    r.Text[colGaihekiKigou] = "W1";
    r.Text[colGaihekiK] = "1.200";
    // The K typed above is not enough: without a layer here the row would count as incomplete.
    r.Gaiheki.KouseiZairyou = {{1, "普通コンクリート", 150, 1.6, 2013, 0.094}};
    r.Gaiheki.KouseiZairyouCount = 1;
}

// The smallest overview that passes the check, with one floor row for storeys 1 to 3. The
// completeness tests spoil copies of it, so a new required field must be filled here or their
// cases fail for the wrong reason.
TatemonoGaiyouModel CompleteModel()
{
    TatemonoGaiyouModel m;
    m.KyuujituList = {{"土日祝", 1}, {"日祝", 2}};
    m.KisyouChiku = 0;
    m.TatemonoYouto = 0;
    m.TatemonoKouzou = 0;
    m.Houi = 0;
    m.NobeMenseki = "1,234";
    for (int n = 1; n <= kHekitaiRows; ++n) {
        m.Hekitai(n).K = "1.000";
        // The soil has a figure, not layers.
        if (n < kHekitaiRows) m.Hekitai(n).Hekitai.KouseiZairyou = {{1, "普通コンクリート", 150, 1.6, 2013, 0.094}};
    }
    FillRow(m, 1, 1, 3);
    return m;
}

}  // namespace

// Each number is padded to three places and the two full-width characters count two bytes each, so
// the text is 3 + 2 + 3 + 2 = 10 bytes whatever the storeys. An empty text reads as 0, which is no
// storey.
TEST(FloorRange, TextAndStoreys)
{
    EXPECT_EQ(FloorRangeText(1, 3), "  1～  3階");
    EXPECT_EQ(FloorRangeText(-2, -1), " -2～ -1階");
    EXPECT_EQ(FloorRangeText(10, 60), " 10～ 60階");
    EXPECT_EQ(GetByteLength(FloorRangeText(-9, -9)), 10);
    EXPECT_EQ(FloorRangeFirst(" -2～ -1階"), -2);
    EXPECT_EQ(FloorRangeLast(" -2～ -1階"), -1);
    EXPECT_EQ(FloorRangeFirst(""), 0);
    EXPECT_EQ(FloorRangeLast(""), 0);
}

TEST(Completeness, BuildingFieldsWallKindsAndRows)
{
    // The unspoiled model has to pass first; otherwise the failures below would prove nothing
    // about their own fault.
    EXPECT_TRUE(CompleteModel().CheckTatemonoEntry());

    // Each failure alone makes the overview incomplete.
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // on the model passed in.
        void (*spoil)(TatemonoGaiyouModel&);
    };
    // Several cases sit just past a limit: 61 storeys above ground and 10 below are each one
    // beyond the range -9 to 60, and a ceiling height of 100 or a window ratio of 999 fits its
    // cell but not its range.
    const Case cases[] = {
        {"no region", [](TatemonoGaiyouModel& m) { m.KisyouChiku = -1; }},
        {"no use", [](TatemonoGaiyouModel& m) { m.TatemonoYouto = -1; }},
        {"no structure", [](TatemonoGaiyouModel& m) { m.TatemonoKouzou = -1; }},
        {"no direction", [](TatemonoGaiyouModel& m) { m.Houi = -1; }},
        {"area 0", [](TatemonoGaiyouModel& m) { m.NobeMenseki.assign(1, '0'); }},
        {"area empty", [](TatemonoGaiyouModel& m) { m.NobeMenseki.clear(); }},
        {"area above 999999", [](TatemonoGaiyouModel& m) { m.NobeMenseki = "1,000,000"; }},
        {"storeys above ground 61", [](TatemonoGaiyouModel& m) { m.Kaisuu[0] = "61"; }},
        {"storeys below ground 10", [](TatemonoGaiyouModel& m) { m.Kaisuu[1] = "10"; }},
        {"storeys not a number", [](TatemonoGaiyouModel& m) { m.Kaisuu[0] = "-5"; }},
        {"a wall kind's K not a number", [](TatemonoGaiyouModel& m) { m.Hekitai(2).K = "1.2x"; }},
        {"storey height -77", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colKaidaka] = "-77"; }},
        {"storey height -77abc", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colKaidaka] = "-77abc"; }},
        {"ceiling height 100", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colTenjouDaka] = "100"; }},
        {"window ratio 999", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colMadoRitu + 2] = "999"; }},
        {"glass K above 999.999", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colGlassK] = "1000"; }},
        {"SC with two points", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colGlassSC] = "0.5.1"; }},
        {"a wall kind without K", [](TatemonoGaiyouModel& m) { m.Hekitai(6).K = "  "; }},
        {"no floor rows", [](TatemonoGaiyouModel& m) { m.Floor(1) = FloorTableRow{}; }},
        {"storey height 0", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colKaidaka] = "0.0"; }},
        {"ceiling height empty", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colTenjouDaka] = ""; }},
        {"no holiday", [](TatemonoGaiyouModel& m) { m.Floor(1).Kyuujitu = -1; }},
        {"no outer-wall K", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colGaihekiK] = " "; }},
        // A K typed with no construction chosen: nothing for the heat load to take the time lag from.
        {"an outer wall without layers", [](TatemonoGaiyouModel& m) { m.Floor(1).Gaiheki = HekitaiData{}; }},
        {"a pilotis ceiling without layers", [](TatemonoGaiyouModel& m) { m.Hekitai(4).Hekitai = HekitaiData{}; }},
        // Windows need their glass: its kind and its K.
        {"windows without glass", [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colMadoRitu] = "30"; }},
        {"windows of a glass without its kind",
         [](TatemonoGaiyouModel& m) {
             FloorTableRow& r = m.Floor(1);
             // A single direction with windows is enough to require the glass. Symbol and K are
             // given here, so the missing kind is the only fault.
             r.Text[colMadoRitu + 3] = "5";
             r.Text[colGlassKigou] = "G-9";
             r.Text[colGlassK] = "3.000";
         }},
        {"windows of a glass without K",
         [](TatemonoGaiyouModel& m) {
             FloorTableRow& r = m.Floor(1);
             r.Text[colMadoRitu + 1] = "20";
             // The counterpart of the case above: the kind is there and the K is missing.
             r.Glass.TypeID = 2;
         }},
        {"overlap at storey 3",
         [](TatemonoGaiyouModel& m) {
             // Row 1 holds storeys 1 to 3 and row 2 holds 3 to 5. Both rows are complete in
             // themselves, so only the shared storey fails.
             FillRow(m, 2, 3, 5);
         }},
        {"a damaged storey outside -9..60",
         [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colFloor] = " 99～ 99階"; }},
        {"a damaged range far below",
         [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colFloor] = "-99～  1階"; }},
    };
    for (const Case& c : cases) {
        // A fresh model for each case keeps one fault from hiding whether the next is detected.
        TatemonoGaiyouModel m = CompleteModel();
        c.spoil(m);
        EXPECT_FALSE(m.CheckTatemonoEntry()) << c.what;
    }
}

TEST(Completeness, WhatIsNotRequired)
{
    TatemonoGaiyouModel m = CompleteModel();
    // "1,234" reads as 1, which is above 0; the glass of a row without windows, and the
    // soil's layers, are optional.
    FillRow(m, 3, -2, -1);
    // Ratios of 0 mean no windows, so the row passes although its glass symbol is empty.
    for (int col = colMadoRitu; col <= kFloorCols; ++col) m.Floor(3).Text[col] = "0";
    m.Hekitai(kHekitaiRows).Hekitai = HekitaiData{};
    // A kind the building lacks (its K 0) needs no layers.
    m.Hekitai(4).Hekitai = HekitaiData{};
    // The K of 0 is what lifts the demand for layers. The same row with its K of 1.000 and no
    // layers is a failing case in the test before.
    m.Hekitai(4).K = "0.000";
    // Rows 2 and 4 stay empty. The filled rows hold 1 to 3, -2 to -1 and 4 to 60, which do not
    // meet, and 60 is still accepted as a storey.
    FillRow(m, 5, 4, 60, 7);  // an empty row between data rows
    EXPECT_TRUE(m.CheckTatemonoEntry());
    FloorTableRow& r = m.Floor(3);
    EXPECT_TRUE(r.Text[colGlassKigou].empty());
    // A range held counting down is walked downwards.
    r.Text[colFloor] = " -1～ -2階";
    EXPECT_TRUE(m.CheckTatemonoEntry());
    EXPECT_TRUE(m.IsFloorRowComplete(3));
    // An empty row is not complete by itself, yet the overview passes: the overall check skips
    // empty rows instead of demanding them.
    EXPECT_FALSE(m.IsFloorRowComplete(2));
}

// The answer gives the field kind and, for table cells, the row and column counted from 1.
// Building fields have 0 for both. In the wall-kind table missing layers point to column 1 and a
// missing K to column 2.
TEST(Completeness, FirstFieldWantingInTheEnterOrder)
{
    using F = IncompleteField;
    EXPECT_EQ(CompleteModel().FirstIncompleteField().Field, F::None);
    struct Case {
        const char* what;
        void (*spoil)(TatemonoGaiyouModel&);
        F::Kind field;
        int row, col;
    };
    const Case cases[] = {
        {"use and area", [](TatemonoGaiyouModel& m) { m.TatemonoYouto = -1; m.NobeMenseki.assign(1, '0'); }, F::TatemonoYouto, 0, 0},
        {"storeys below ground", [](TatemonoGaiyouModel& m) { m.Kaisuu[1] = "12"; }, F::Kaisuu1, 0, 0},
        {"area", [](TatemonoGaiyouModel& m) { m.NobeMenseki.clear(); }, F::NobeMenseki, 0, 0},
        {"wall kind 4", [](TatemonoGaiyouModel& m) { m.Hekitai(4).K.clear(); }, F::HekitaiCell, 4, 2},
        {"ratio before height of a later row",
         [](TatemonoGaiyouModel& m) {
             FillRow(m, 2, 3, 5);
             // FillRow's 3 to 5 would overlap row 1 and be reported first, so the range is moved
             // to 7 to 8.
             m.Floor(2).Text[colFloor] = FloorRangeText(7, 8);
             m.Floor(2).Text[colMadoRitu + 1] = "101";
             // The glass gets a kind and a K because missing glass is reported before a bad ratio.
             // With both present, the ratio of 101 is the first thing wrong in row 2.
             m.Floor(2).Glass.TypeID = 1;
             m.Floor(2).Text[colGlassK] = "5.900";
             m.Floor(3) = m.Floor(2);
             m.Floor(3).Text[colFloor] = FloorRangeText(9, 9);
             // Row 3 also inherits the ratio of 101, but the answer stays on row 2: a row is
             // looked through to its last column before the next one begins.
             m.Floor(3).Text[colKaidaka] = "-77";
         },
         F::FloorCell, 2, colMadoRitu + 1},
        {"overlapping range", [](TatemonoGaiyouModel& m) { FillRow(m, 4, 3, 5); }, F::FloorCell, 4, colFloor},
        {"the roof's layers before any K", [](TatemonoGaiyouModel& m) {
             // Two faults in different rows: the roof lacks its layers and row 2 lacks its K. The
             // roof in row 1 must be named.
             m.Hekitai(1).Hekitai = HekitaiData{};
             m.Hekitai(2).K.clear();
         }, F::HekitaiCell, 1, 1},
        {"the outer wall's layers", [](TatemonoGaiyouModel& m) { m.Floor(1).Gaiheki = HekitaiData{}; }, F::FloorCell, 1,
         colGaihekiKigou},
        {"windows' glass before their ratio",
         [](TatemonoGaiyouModel& m) { m.Floor(1).Text[colMadoRitu + 2] = "101"; }, F::FloorCell, 1, colGlassKigou},
        {"no rows", [](TatemonoGaiyouModel& m) { m.Floor(1) = FloorTableRow{}; }, F::FloorCell, 1, colFloor},
    };
    for (const Case& c : cases) {
        TatemonoGaiyouModel m = CompleteModel();
        c.spoil(m);
        const IncompleteField f = m.FirstIncompleteField();
        EXPECT_EQ(f.Field, c.field) << c.what;
        EXPECT_EQ(f.Row, c.row) << c.what;
        EXPECT_EQ(f.Col, c.col) << c.what;
    }
    // A row copied and left on its source's storeys: the close question says which row holds them.
    TatemonoGaiyouModel m = CompleteModel();
    // The copy lands in row 2, the first empty row, and keeps storeys 1 to 3. The message
    // therefore names row 2 as the one to change and row 1 as the holder.
    m.CopyRow(1);
    EXPECT_EQ(m.IncompleteFieldName(m.FirstIncompleteField()), "フロア 2行目 (1～  3階) フロア (1行目と重なっています)");

    // What is wanting of a construction or a window is said with the step that gives it.
    m = CompleteModel();
    // A symbol that is set appears in the message after the wall kind, so the user can find the
    // construction whose layers are missing.
    m.Hekitai(1).Kigou = "R-2";
    m.Hekitai(1).Hekitai = HekitaiData{};
    EXPECT_EQ(m.IncompleteFieldName(m.FirstIncompleteField()),
              "壁体設定 屋根 R-2 (構成材料がありません。記号をダブルクリックして屋根を選んでください)");
    m = CompleteModel();
    m.Floor(1).Gaiheki = HekitaiData{};
    EXPECT_EQ(m.IncompleteFieldName(m.FirstIncompleteField()),
              "フロア 1行目 (1～  3階) 外壁 (構成材料がありません。外壁の記号をダブルクリックして外壁を選んでください)");
    m = CompleteModel();
    // No glass symbol is set yet, so the message says that no glass was chosen.
    m.Floor(1).Text[colMadoRitu] = "30";
    EXPECT_EQ(m.IncompleteFieldName(m.FirstIncompleteField()),
              "フロア 1行目 (1～  3階) ガラス (窓面積率が入っていますが、ガラスが選ばれていません。"
              "ガラスの記号をダブルクリックしてガラスを選ぶか、窓面積率をすべて 0 にしてください)");
    // With a symbol but still no kind, the message changes: a glass was chosen, and what it lacks
    // is its kind.
    m.Floor(1).Text[colGlassKigou] = "G-9";
    EXPECT_EQ(m.IncompleteFieldName(m.FirstIncompleteField()),
              "フロア 1行目 (1～  3階) ガラス G-9 (ガラスの種類 (透明ｶﾞﾗｽ・反射ｶﾞﾗｽ) がありません。"
              "ガラスの記号をダブルクリックして種類のあるガラスを選ぶか、窓面積率をすべて 0 にしてください)");
}

// Delete is offered even on an empty row. Copy needs a filled row and a free one to receive it,
// and Insert needs room for the rows it pushes down.
TEST(EditCommands, Enabling)
{
    TatemonoGaiyouModel m;
    EditCommands c = m.RefreshEditCommands(1);
    EXPECT_TRUE(c.Delete);
    EXPECT_TRUE(c.Insert);
    EXPECT_FALSE(c.Copy);  // row 1 is empty

    FillRow(m, 1, 1, 1);
    EXPECT_TRUE(m.RefreshEditCommands(1).Copy);
    EXPECT_FALSE(m.RefreshEditCommands(2).Copy);

    // With all rows filled, only Delete is left.
    for (int r = 1; r <= kFloorRows; ++r) FillRow(m, r, r, r);
    c = m.RefreshEditCommands(5);
    EXPECT_TRUE(c.Delete);
    EXPECT_FALSE(c.Insert);
    EXPECT_FALSE(c.Copy);
}

// A new row takes both heights and the holiday from the row above, but not the outer wall, whose K
// stays empty.
TEST(FloorTable, RangeOnAnEmptyRowTakesTheDefaultsFromAbove)
{
    TatemonoGaiyouModel m = CompleteModel();
    m.Floor(1).Kyuujitu = 1;
    // The range is the same as row 1's and is still stored: SetFloorRange does not check for
    // overlaps. Asking FloorRangeRefusal beforehand is the caller's part.
    m.SetFloorRange(2, 1, 3);
    const FloorTableRow& r = m.Floor(2);
    EXPECT_EQ(r.Value, -1);
    EXPECT_EQ(r.Text[colFloor], "  1～  3階");
    EXPECT_EQ(r.Text[colKaidaka], "3.5");
    EXPECT_EQ(r.Text[colTenjouDaka], "2.6");
    EXPECT_EQ(r.Kyuujitu, 1);
    EXPECT_TRUE(r.Text[colGaihekiK].empty());

    // Row 1 takes nothing; an existing row only changes its range.
    TatemonoGaiyouModel n;
    n.SetFloorRange(1, 2, 2);
    EXPECT_EQ(n.Floor(1).Value, -1);
    EXPECT_TRUE(n.Floor(1).Text[colKaidaka].empty());
    // A saved row must keep its ID when its storeys change, since the floor's records in the work
    // files are found by it.
    m.Floor(1).Value = 4;
    m.SetFloorRange(1, 5, 6);
    EXPECT_EQ(m.Floor(1).Value, 4);
    EXPECT_EQ(m.Floor(1).Text[colKaidaka], "3.5");
}

// A range is refused as it is entered where the building has no such storey
// (by its counts above and below ground) or another row holds one of them.
TEST(FloorTable, RangesPastTheBuildingOrOverAnotherRowAreRefused)
{
    struct Case {
        const char* name;
        const char* above;
        const char* below;
        int row, first, last;
        const char* refusal;  // its first line; null: taken
    } cases[] = {
        {"a storey of a 5-storey building", "5", "", 4, 5, 5, nullptr},
        {"24F on 5 storeys", "5", "", 4, 24, 24, "24～24階 はこの建物の階ではありません (地上階数 5 階、地下階数 0 階)。"},
        {"9F on 3 storeys", "3", "0", 4, 9, 9, "9～9階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。"},
        {"a range running past the top", "5", "", 4, 4, 6, "4～6階 はこの建物の階ではありません (地上階数 5 階、地下階数 0 階)。"},
        {"B1 without a basement", "5", "", 4, -1, -1, "-1～-1階 はこの建物の階ではありません (地上階数 5 階、地下階数 0 階)。"},
        {"B1 with one basement storey", "5", "1", 4, -1, -1, nullptr},
        {"B2～B1 with one", "5", "1", 4, -2, -1, "-2～-1階 はこの建物の階ではありません (地上階数 5 階、地下階数 1 階)。"},
        {"no counts yet", "", "", 4, 1, 1, "1～1階 はこの建物の階ではありません (地上階数 0 階、地下階数 0 階)。"},
        {"2F twice", "5", "", 4, 2, 2, "2～2階 は 2行目のフロア 2～3階 と重なっています。"},
        {"over two rows", "5", "", 4, 1, 2, "1～2階 は 1行目のフロア 1～1階 と重なっています。"},
        {"a row entered again over itself", "5", "", 2, 3, 2, nullptr},
        {"a row moved onto its neighbour", "5", "", 3, 3, 3, "3～3階 は 2行目のフロア 2～3階 と重なっています。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TatemonoGaiyouModel m = CompleteModel();
        // The counts are held as text, and an empty one counts as 0 storeys.
        m.Kaisuu = {c.above, c.below};
        // The rows hold storey 1, storeys 2 to 3 and storey 4, and row 4 is the empty one most
        // cases try to fill. Entering 3 to 2 in row 2 is taken, because a range may count down and
        // a row is not compared with itself.
        FillRow(m, 1, 1, 1, 1);
        FillRow(m, 2, 2, 3, 2);
        FillRow(m, 3, 4, 4, -1);
        // The building's limits are tested before the other rows: 4 to 6 on five storeys also
        // overlaps row 3, yet the refusal speaks of the building. When several rows overlap, the
        // upper one is named, as with 1 to 2 and row 1.
        const std::string refusal = m.FloorRangeRefusal(c.row, c.first, c.last);
        if (!c.refusal) {
            EXPECT_EQ(refusal, "");
            continue;
        }
        // The refusal continues after a blank line with advice to the user. Only the first line is
        // compared here; the full texts follow below.
        EXPECT_EQ(refusal.substr(0, refusal.find("\r\n")), c.refusal);
    }
    // What each refusal asks of the user.
    TatemonoGaiyouModel m = CompleteModel();
    m.Kaisuu = {"3", ""};
    EXPECT_EQ(m.FloorRangeRefusal(2, 9, 9),
              "9～9階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。\r\n\r\n"
              "建物の階の範囲で入力するか、先に地上階数・地下階数を直してください。");
    // Row 1 of the complete model holds 1 to 3, so the advice names both rows: narrow row 1 first,
    // then enter row 2.
    EXPECT_EQ(m.FloorRangeRefusal(2, 1, 1),
              "1～1階 は 1行目のフロア 1～3階 と重なっています。\r\n\r\n1 つの階は 1 行にだけ入力してください。"
              "1行目の階を使うときは、先に 1行目のフロアをダブルクリックして 1行目の階を狭めてから、2行目の階を入力してください。");
}

// The last argument of the change call is the text to fall back on. It is used only for the K of a
// wall, where 0 or an empty entry is no valid figure; other cells are brought to their number of
// decimals.
TEST(FloorTable, CellChangesAreReformatted)
{
    TatemonoGaiyouModel m = CompleteModel();
    struct Case {
        int col;
        const char* typed;
        const char* shown;
    };
    // Heights get one decimal, K and SC three, and ratios none. An empty height becomes 0.0 and an
    // empty ratio 0, while an SC of 0 stays as 0.000 instead of falling back.
    const Case cases[] = {
        {colKaidaka, "12.3", "12.3"}, {colKaidaka, "4", "4.0"},        {colTenjouDaka, "", "0.0"},
        {colGaihekiK, "0", "1.200"},  {colGaihekiK, "", "1.200"},      {colGlassK, "2.5", "2.500"},
        {colGlassSC, "0", "0.000"},   {colMadoRitu, "", "0"},          {colMadoRitu + 3, "40", "40"},
        {colFloor, "x", "x"},
    };
    for (const Case& c : cases) {
        m.Floor(1).Text[c.col] = c.typed;
        m.ChangeFloorCell(1, c.col, "1.200");
        EXPECT_EQ(m.Floor(1).Text[c.col], c.shown) << c.col << " " << c.typed;
    }
    // A row without a holiday gets the first entry of the list once that cell changes.
    m.Floor(2).Kyuujitu = -1;
    m.ChangeFloorCell(2, colKyuujitu, "");
    EXPECT_EQ(m.Floor(2).Kyuujitu, 0);

    // The wall-kind table follows the same rule: 0 brings back 0.450, while 1.5 is kept and shown
    // as 1.500.
    m.Hekitai(1).K = "0";
    m.ChangeHekitaiCell(1, "0.450");
    EXPECT_EQ(m.Hekitai(1).K, "0.450");
    m.Hekitai(1).K = "1.5";
    m.ChangeHekitaiCell(1, "0.450");
    EXPECT_EQ(m.Hekitai(1).K, "1.500");
}

TEST(FloorTable, CopyInsertMoveTheWallEntriesWithTheirRows)
{
    TatemonoGaiyouModel m = CompleteModel();
    for (int r = 1; r <= 5; ++r) {
        FillRow(m, r, r, r, r);
        // Wall ID 10 + r, material ID r and glass ID 20 + r show for each part of a row where it
        // came from after the moves.
        m.Floor(r).Gaiheki.ID = static_cast<int16_t>(10 + r);
        m.Floor(r).Gaiheki.KouseiZairyou = {KouseiZairyouData{static_cast<int16_t>(r), "層", 100, 1.6, 2000, 0.06}};
        m.Floor(r).Gaiheki.KouseiZairyouCount = 1;
        m.Floor(r).Glass.ID = static_cast<int16_t>(20 + r);
    }
    // Rows 1 to 5 are filled, so the copy goes to row 6, and that number is returned. Its Value is
    // -1 because the copy is a new floor and may not share the saved ID of row 3.
    EXPECT_EQ(m.CopyRow(3), 6);
    EXPECT_EQ(m.Floor(6).Value, -1);
    EXPECT_EQ(m.Floor(6).Text[colFloor], m.Floor(3).Text[colFloor]);
    EXPECT_EQ(m.Floor(6).Gaiheki.KouseiZairyou.at(0).ZairyouID, 3);
    EXPECT_EQ(m.Floor(6).Glass.ID, 23);
    EXPECT_FALSE(m.CheckTatemonoEntry());  // storey 3 now stands in two rows
    EXPECT_EQ(m.CopyRow(10), 0);           // an empty row is not copied

    // Rows 2 to 6 move down by one: the former row 2 with wall 12 is now row 3, and the copy is
    // row 7. The opened row must have lost its wall entry as well as its cells.
    m.InsertRow(2);
    EXPECT_EQ(m.Floor(2).Value, 0);
    EXPECT_EQ(m.Floor(2).Gaiheki.ID, 0);
    EXPECT_EQ(m.Floor(3).Value, 2);
    EXPECT_EQ(m.Floor(3).Gaiheki.ID, 12);
    EXPECT_EQ(m.Floor(7).Value, -1);
    EXPECT_EQ(m.Floor(7).Gaiheki.KouseiZairyou.at(0).ZairyouID, 3);

    // With row 20 holding a floor, insert changes nothing.
    FillRow(m, 20, 40, 40, 9);
    TatemonoGaiyouModel before = m;
    // Pushing the rows down would drop row 20 off the table, so the insert does nothing at all.
    m.InsertRow(1);
    EXPECT_EQ(m.Floor(1).Value, before.Floor(1).Value);
    EXPECT_EQ(m.Floor(20).Value, 9);
}

TEST(FloorTable, PicksFillTheCellsAndEntries)
{
    TatemonoGaiyouModel m = CompleteModel();
    m.Floor(1).Gaiheki.ID = 7;
    PickedHekitai wall;
    // The picked ID of 0 leaves the row's 7 in place, while symbol, K and layers are replaced.
    wall.ID = 0;  // the row's own wall kept
    wall.Kigou = "W2";
    wall.K = 0.5;
    wall.KouseiZairyou = {{1, "モルタル", 20, 1.3, 2000, 0.015}, {2, "コンクリート", 150, 1.6, 2000, 0.094}};
    m.PickFloorGaiheki(1, wall);
    // The reference stays bound to row 1, so the checks after the glass pick below see the changed
    // row through it.
    const FloorTableRow& r = m.Floor(1);
    EXPECT_EQ(r.Text[colGaihekiKigou], "W2");
    EXPECT_EQ(r.Text[colGaihekiK], "0.500");
    EXPECT_EQ(r.Gaiheki.ID, 7);
    EXPECT_EQ(r.Gaiheki.KouseiZairyouCount, 2);
    EXPECT_EQ(r.Gaiheki.KouseiZairyou.at(1).ZairyouName, "コンクリート");

    PickedHekitai glass;
    glass.ID = 3;
    glass.Kigou = "G3";
    glass.K = 6.4;
    glass.SC = 0.82;
    glass.TypeID = 2;
    glass.HekitaiName = "熱線反射ガラス";
    glass.KouseiZairyou = {{1, "ガラス", 6, 1, 0, 0}};
    // One direction already has a ratio before the pick. Picking the glass fills the empty ratios
    // with 0 and must leave this 30 alone.
    m.Floor(1).Text[colMadoRitu + 1] = "30";
    m.PickFloorGlass(1, glass);
    EXPECT_EQ(r.Text[colGlassK], "6.400");
    EXPECT_EQ(r.Text[colGlassSC], "0.820");
    EXPECT_EQ(r.Text[colMadoRitu], "0");
    EXPECT_EQ(r.Text[colMadoRitu + 1], "30");
    EXPECT_EQ(r.Glass.ID, 3);
    EXPECT_EQ(r.Glass.TypeID, 2);
    EXPECT_EQ(r.Glass.HekitaiName, "熱線反射ガラス");
    // For glass the number of layers is kept but the layers themselves are not, so count and list
    // differ here on purpose.
    EXPECT_EQ(r.Glass.KouseiZairyouCount, 1);
    EXPECT_TRUE(r.Glass.KouseiZairyou.empty());

    // Soil comes with a K and no layers, so its count becomes 0.
    PickedHekitai soil;
    soil.ID = 2;
    soil.Kigou = "S2";
    soil.K = 1.047;
    soil.HekitaiName = "粘土質";
    m.PickHekitai(6, soil);
    EXPECT_EQ(m.Hekitai(6).Kigou, "S2");
    EXPECT_EQ(m.Hekitai(6).K, "1.047");
    EXPECT_EQ(m.Hekitai(6).Hekitai.ID, 2);
    EXPECT_EQ(m.Hekitai(6).Hekitai.HekitaiName, "粘土質");
    EXPECT_EQ(m.Hekitai(6).Hekitai.KouseiZairyouCount, 0);
}

TEST(Directions, EntriesCaptionsAndKinds)
{
    // The assertion stops the test before entries 0 and 7 are indexed in a list of another size.
    ASSERT_EQ(HouiEntries().size(), 8u);
    // Entries are two full-width characters wide, so the single letter is padded with a full-width
    // space.
    EXPECT_EQ(HouiEntries()[0], "Ｎ　");
    EXPECT_EQ(HouiEntries()[7], "ＮＷ");
    EXPECT_EQ(OrientationCaptions(1), (std::array<std::string, 4>{"NE", "SE", "SW", "NW"}));
    // Entry 4 is not north, yet its captions begin with N: they run clockwise from a fixed start
    // and do not begin at the chosen direction.
    EXPECT_EQ(OrientationCaptions(4), (std::array<std::string, 4>{"N", "E", "S", "W"}));
    // The row in the table is not the kind's code: row 1 has kind 4 and row 6 kind 2. Code that
    // needs the kind has to go through this mapping.
    EXPECT_EQ(HekitaiKindOfRow(1), 4);
    EXPECT_EQ(HekitaiKindOfRow(6), 2);
}

// The order holds indexes from 0 into FloorRows, while Floor counts from 1. Rows 1, 2, 4 and 5 are
// filled, so it starts 0, 1, 3, 4, and the basement is not sorted to the front.
TEST(SaveOrder, TheTablesOrderEmptyRowsLast)
{
    TatemonoGaiyouModel m;
    FillRow(m, 1, 1, 1);
    FillRow(m, 2, 2, 2);
    FillRow(m, 4, -2, -1);
    FillRow(m, 5, 3, 5);
    auto order = FloorSaveOrder(m.FloorRows);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 3);  // basement, where the table shows it
    EXPECT_EQ(order[3], 4);
    // The remaining positions must all point to empty rows, which also shows that the gap at row 3
    // went behind the filled rows.
    for (int p = 4; p < kFloorRows; ++p) EXPECT_EQ(m.FloorRows[order[p]].Value, 0);
}

// A storey as users write it is read as that storey, or as none, never as another.
TEST(StoreyText, IsReadAsItsStoreyOrNone)
{
    // Half-width and full-width digits are read alike, and 地下 or B in either case makes the number
    // negative, so B2 is -2. A minus sign after such a prefix, a basement 0, a fraction or
    // leftover characters give no storey at all.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"3", 3},          {"-3", -3},        {" 12 ", 12},       {"１２階", 12},     {"地下1", -1},
        {"地下１階", -1},  {"B2", -2},        {"ｂ２", -2},       {"Ｂ９", -9},       {"－１", -1},
        {"", std::nullopt}, {"地下", std::nullopt}, {"B", std::nullopt}, {"地下0", std::nullopt},
        {"地下-1", std::nullopt}, {"B-1", std::nullopt}, {"1.5", std::nullopt}, {"3F", std::nullopt},
        {"1階2", std::nullopt}, {"99999", std::nullopt}, {"階", std::nullopt},
    };
    for (const auto& [text, storey] : cases) EXPECT_EQ(ReadStoreyText(text), storey) << text;
}

// 所在地 when a region is chosen: an address typed is the user's, whichever
// region is chosen and however often; a blank one or the name of the region
// left (as a choice put it there, whole or cut to the field's 20 bytes)
// follows the choice.
TEST(RegionChoice, ATypedAddressStaysAndOnlyARegionsOwnNameFollows)
{
    TatemonoGaiyouModel m;
    // The cases give positions in this list counted from 0, not the codes beside the names, and -1
    // stands for no entry. The last name has 12 full-width characters, or 24 bytes, so the field
    // keeps only its first 10.
    m.KisyouChikuList = {{"札幌", 1}, {"仙台", 2}, {"東京", 3}, {"北海道釧路市阿寒町の地区", 9}};
    // The same address can go either way: 東京 is replaced when the region left is entry 2, whose
    // name it is, but stays when entry 0 is left, because then the user typed it. Choosing no
    // entry leaves the address as it is.
    const struct {
        const char* address;
        int from, to;
        const char* after;
    } cases[] = {
        {"東京都千代田区丸の内", 2, 0, "東京都千代田区丸の内"},  // another region
        {"東京都千代田区丸の内", 0, 2, "東京都千代田区丸の内"},  // and back
        {"札市中央区北5条", 0, 0, "札市中央区北5条"},          // the same one again
        {"仙台市青葉区", -1, 1, "仙台市青葉区"},                // over a region kept as stored
        {"盛岡", -1, 1, "盛岡"},                                // a kept region's name is no entry's
        {"東京", 0, 1, "東京"},                                 // another region's name, typed
        {"", -1, 1, "仙台"},
        {"  ", 2, 0, "札幌"},
        {"東京", 2, 0, "札幌"},                                 // the name the choice put there
        {"札幌", 0, 2, "東京"},
        {"北海道釧路市阿寒町の", 3, 0, "札幌"},                  // cut to the field
        {"東京", 2, -1, "東京"},                                // no entry chosen
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.SyozaichiAfterChoice(c.address, c.from, c.to), c.after)
            << c.address << " " << c.from << "→" << c.to;
}
