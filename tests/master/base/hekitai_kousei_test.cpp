// The build-up of a layered construction: K, the row rule and the store.
#include "base/NumberText.h"
#include "master/base/CopyTransaction.h"
#include "master/base/HekitaiKouseiModel.h"
#include "platform/dao.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"

#include <cmath>

using namespace vrkm;

namespace {

// The textbook formula, coded apart: K = 1 / (ΣR + 1/α1 + 1/α2), the
// surface coefficients written out per kind, rounded half up to 0.001.
double ReferenceK(double sumR, double alphaTop, double alphaBottom)
{
    // A coefficient of 0 means that the side has no surface resistance and is left out, which also
    // avoids dividing by zero. For 0.257 between 23 and 9 the sum is 0.257 + 0.0435 + 0.1111 =
    // 0.4116, and K is 2.430.
    double sum = sumR;
    if (alphaTop > 0) sum += 1.0 / alphaTop;
    if (alphaBottom > 0) sum += 1.0 / alphaBottom;
    return std::floor(1000.0 / sum + 0.5) / 1000.0;
}

std::vector<KouseiMaterial> Materials()
{
    // The fields after the name are λ, cρ and R. The air space has no λ and brings a fixed R; the
    // other two have λ and get their R from the thickness typed.
    return {{1, "コンクリート", 1.400, 2013, 0}, {2, "空気層", 0, 0, 0.150}, {3, "断熱材", 0.034, 47, 0}};
}

}  // namespace

TEST(HekitaiKousei, KOfAConstruction)
{
    struct Case {
        int kind;
        std::vector<double> rs;
        double alphaTop, alphaBottom;
        double expected;  // hand-computed
    };
    // The kind alone tells CalcHekitaiK which coefficients to use. Kinds 3 and 7 have the same two
    // in opposite order and so give the same K.
    const Case cases[] = {
        {3, {0.107, 0.150}, 23, 9, 2.430},  // concrete 150 / 1.400 and an air space
        {4, {0.107, 0.150}, 23, 9, 2.430},
        {5, {0.057, 0.150, 0.057}, 9, 9, 2.057},
        {6, {0.5}, 9, 9, 1.385},
        {7, {0.107, 0.150}, 9, 23, 2.430},
        {8, {0.143}, 9, 0, 3.935},  // slab on ground: only the room side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        double sum = 0;
        for (double r : c.rs) sum += r;
        // The hand-computed figure is first checked against the reference formula, so that a slip
        // in the table is not mistaken for an error of the model.
        EXPECT_DOUBLE_EQ(ReferenceK(sum, c.alphaTop, c.alphaBottom), c.expected);
        EXPECT_DOUBLE_EQ(CalcHekitaiK(c.kind, c.rs), c.expected);
    }
    // Without layers the result is 0 and not the K that the two surfaces alone would give.
    EXPECT_EQ(CalcHekitaiK(3, {}), 0.0);

    EXPECT_EQ(KouseiKLabel(3), "熱通過率 Ｋ [W/㎡h℃] (αo = 23, αi = 9)");
    EXPECT_EQ(KouseiKLabel(5), "熱通過率 Ｋ [W/㎡h℃] (αi1 = 9, αi2 = 9)");
    EXPECT_EQ(KouseiKLabel(7), "熱通過率 Ｋ [W/㎡h℃] (αi = 9, αo = 23)");
    EXPECT_EQ(KouseiKLabel(8), "熱通過率 Ｋ [W/㎡h℃] (αi1 = 9, αi2 = なし)");
    const std::array<std::string, 2> outer{"↑ 室外", "↓ 室内"}, slab{"↑ 室内", "↓ 土"}, floor{"↑ 上", "↓ 下"};
    EXPECT_EQ(KouseiDirectionLabels(3), outer);
    EXPECT_EQ(KouseiDirectionLabels(8), slab);
    EXPECT_EQ(KouseiDirectionLabels(6), floor);
    // The number is filled up to three digits with zeros.
    EXPECT_EQ(KouseiMaterialEntry({7, "合板", 0.16, 716, 0}), "[007] 合板");
}

TEST(HekitaiKousei, TypedLayersGiveRAndK)
{
    HekitaiKouseiModel m;
    m.SetMaterials(Materials());
    m.SetConstruction(3, 1);
    // An empty construction shows no K at all, while K() gives 0.
    EXPECT_EQ(m.KText(), "");
    EXPECT_EQ(m.K(), 0.0);

    ASSERT_TRUE(m.SetName(1, "コンクリート"));
    m.SetNumber(1, kColD, 150);
    EXPECT_EQ(m.CellText(1, kColR), "");  // d without λ adds nothing
    m.SetNumber(1, kColLambda, 1.4);
    EXPECT_EQ(m.CellText(1, kColD), "150.0");
    EXPECT_EQ(m.CellText(1, kColLambda), "1.400");
    // 150 mm is 0.150 m, and 0.150 / 1.4 = 0.10714 is shown as 0.107. R is now derived from d and
    // λ, so its cell is locked.
    EXPECT_EQ(m.CellText(1, kColR), "0.107");
    EXPECT_TRUE(m.Locked(1, kColR));

    ASSERT_TRUE(m.SetName(2, "空気層"));
    // Typing R directly is the other way to fill a row; it locks d, λ and cρ, so the two ways
    // cannot contradict each other.
    m.SetNumber(2, kColR, 0.15);
    EXPECT_EQ(m.Lock(2), KouseiRowLock::ByR);
    for (int col : {kColD, kColLambda, kColCRho}) EXPECT_TRUE(m.Locked(2, col)) << col;
    EXPECT_FALSE(m.Locked(2, kColR));
    EXPECT_EQ(m.KText(), "2.430");
    m.SetNumber(2, kColR, 0);  // emptying R opens the row again
    EXPECT_EQ(m.Lock(2), KouseiRowLock::Open);
    // The layers add up with R already rounded: 0.107 + 1/23 + 1/9 = 0.26159 gives 3.823, while
    // the unrounded 0.10714 would give 3.821.
    EXPECT_EQ(m.KText(), "3.823");

    // A blanked name stays.
    EXPECT_FALSE(m.SetName(1, ""));
    EXPECT_EQ(m.Layer(1).name, "コンクリート");
}

TEST(HekitaiKousei, MaterialNumbers)
{
    HekitaiKouseiModel m;
    m.SetMaterials(Materials());
    m.SetConstruction(3, 1);
    m.SetNumber(1, kColD, 50);
    ASSERT_TRUE(m.SetMaterialNumber(1, 3));  // keeps the typed d
    EXPECT_EQ(m.CellText(1, kColZairyouName), "断熱材");
    // The 50 mm typed before the material was chosen are used with its λ: 0.050 / 0.034 = 1.471.
    EXPECT_EQ(m.CellText(1, kColR), "1.471");
    ASSERT_TRUE(m.SetMaterialNumber(1, 2));  // λ 0: R from the list, d λ cρ emptied
    EXPECT_EQ(m.CellText(1, kColD), "");
    EXPECT_EQ(m.CellText(1, kColLambda), "");
    EXPECT_EQ(m.CellText(1, kColR), "0.150");
    EXPECT_EQ(m.Lock(1), KouseiRowLock::ByR);

    // The list has three materials, so 4 is refused and the row keeps number 2 with everything it
    // held.
    EXPECT_FALSE(m.SetMaterialNumber(1, 4));  // beyond the list
    EXPECT_EQ(m.CellText(1, kColZairyouNo), "2");
    // Number 0 takes the row off the list but leaves its name, as for a layer typed by hand.
    ASSERT_TRUE(m.SetMaterialNumber(1, 0));
    EXPECT_EQ(m.CellText(1, kColZairyouNo), "");
    EXPECT_EQ(m.CellText(1, kColZairyouName), "空気層");

    // With a layer in every row there is no room to insert, since the last one would be pushed
    // out. Deleting row 12 frees a place, and the insertion then moves row 1 down to row 2.
    for (int row = 2; row <= kKouseiRows; ++row) m.SetName(row, "層");
    EXPECT_FALSE(m.CanInsert());
    EXPECT_FALSE(m.InsertRow(1));
    m.DeleteRow(12);
    EXPECT_TRUE(m.InsertRow(1));
    EXPECT_EQ(m.Layer(1).name, "");
    EXPECT_EQ(m.Layer(2).name, "空気層");
}

// Every layered construction of the sample gives the K stored with it.
TEST(HekitaiKousei, SampleConstructionsGiveTheirStoredK)
{
    MasterFolder folder;
    dao::Database db(folder.Master(), true, true);
    dao::Recordset walls = db.OpenRecordset(
        "SELECT HekitaiTypeID, HekitaiID, K FROM Hekitai WHERE HekitaiTypeID BETWEEN 3 AND 8 ORDER BY 1, 2");
    int count = 0;
    for (; !walls.Eof(); walls.MoveNext()) {
        const int kind = int(walls.Get("HekitaiTypeID").ToLong());
        const int id = int(walls.Get("HekitaiID").ToLong());
        HekitaiKouseiModel m;
        // A new model for each wall keeps the layers of one from counting in the next.
        m.Load(db, kind, id);
        // Compared as text with three decimals, the precision at which K is worked out and shown.
        EXPECT_EQ(m.KText(), FormatNumber(walls.Get("K").ToDouble(), "0.000")) << kind << "/" << id;
        ++count;
    }
    // The count makes sure that the loop ran: a query without rows would otherwise pass without a
    // single comparison.
    EXPECT_EQ(count, 22);
    // The material number is the list position: the sample's IDs run 1..n.
    HekitaiKouseiModel m;
    m.LoadMaterials(db);
    ASSERT_FALSE(m.Materials().empty());
    for (size_t i = 0; i < m.Materials().size(); ++i) EXPECT_EQ(m.Materials()[i].id, int(i + 1));
}

TEST(HekitaiKousei, SaveNumbersLayersWithoutGaps)
{
    MasterFolder folder;
    const std::string w2 = "HekitaiTypeID = 3 AND HekitaiID = 2";
    // The other constructions are dumped first, because the save must rewrite the layers of this
    // one and touch nothing else in the table.
    const std::string others = DumpTable(folder.Master(), "HekitaiKousei", "NOT (" + w2 + ")");
    HekitaiKouseiModel m;
    RunInTransaction(folder.Master(), true, [&](dao::Database& db) {
        m.LoadMaterials(db);
        m.Load(db, 3, 2);
    });
    ASSERT_EQ(m.Layer(6).name, "せっこうボード");
    EXPECT_EQ(m.KText(), "0.827");
    // The insulation 25 → 50 mm.
    m.SetNumber(4, kColD, 50);
    // The insulation's R goes from 0.735 to 1.471. The whole resistance, 1 / 0.827 = 1.209, grows
    // by 0.736 to 1.945, and its inverse is 0.514.
    EXPECT_EQ(m.KText(), "0.514");
    // 6 layers down to 4, and a name typed into row 6 below two empty rows.
    m.DeleteRow(6);
    m.DeleteRow(5);
    m.SetName(6, "合板");
    m.SetNumber(6, kColD, 12);
    RunInTransaction(folder.Master(), false, [&](dao::Database& db) { m.Save(db); });
    // The name typed into row 6 is stored as layer 5, since empty rows are passed over in the
    // numbering. It has no list number, so 0 is stored, and with no λ its 12 mm give an R of 0.
    EXPECT_EQ(DumpTable(folder.Master(), "HekitaiKousei", w2 + " AND \"Order\" >= 4"),
              "3|2|4|7|硬質ウレタンフォーム(吹付)|50.0|0.034|47.0|1.471|\n"
              "3|2|5|0|合板|12.0|0.0|0.0|0.0|\n");
    EXPECT_EQ(DumpTable(folder.Master(), "HekitaiKousei", "NOT (" + w2 + ")"), others);
}
