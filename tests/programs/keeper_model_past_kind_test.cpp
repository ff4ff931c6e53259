// A model a keeper adds whose figure lies far beyond its kind and past its
// format (a return grille of 1000×500 mm and 1,234,567 m³/h beside the
// sample's largest of 2,300), on the users' Fukuoka hotel, after an estimate
// that chose the kind's other models: the estimate again (D21, its window)
// reaches it for the rooms whose return air needs more than 2,300 m³/h a
// grille, and refuses it naming the model as it refuses every figure too
// wide for its format, never pricing a smaller grille in its place, and
// writes nothing. The format widened as the refusal says, the estimate
// prints that grille whole where it is reached.
#include "base/ByteLength.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "tests/support/LeftOutRecount.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class KeeperModelPastKindTest : public vrktest::MainProgramFixture {
protected:
    std::string Estimate(bool done = true)
    {
        frmCalcInitialCost w;
        std::string said;
        for (const std::string& box : RunFromWindow(w, done)) said += box + "\n";
        return said;
    }
    // The grilles the plan's estimate priced, by their size and air volume.
    std::vector<std::string> Grilles(int plan) const
    {
        std::vector<std::string> out;
        const std::string initial = vrktest::ReadBytes(WorkPath("INITIAL.WK" + std::to_string(plan)));
        for (int type = 1; type <= CostResultRecords::KoujiTypes; ++type)
            for (int line = 0; line < CostResultRecords::UchiwakeLines; ++line) {
                const int32_t n = CostResultRecords::InitialUchiwake(type, 1, line);
                if (std::size_t(n) * sizeof(InitialUchiwakeRecord) > initial.size()) continue;
                const auto r = WorkRecordAt<InitialUchiwakeRecord>(initial, n);
                if (Trim(r.BunruiName.Text()) == "還気吸込口") out.push_back(Trim(r.BuzaiShiyou.Text()));
            }
        return out;
    }
};

TEST_F(KeeperModelPastKindTest, IsRefusedByTheEstimateWhereReachedNeverPricedSmaller)
{
    OpenFieldProject("fukuoka-hotel.vrk");
    RunLoadsAndCapacities();
    Estimate();
    // The largest the sample lists, already priced where the rooms need it.
    bool largest = false;
    for (int plan = 1; plan <= 3; ++plan)
        for (const std::string& g : Grilles(plan)) largest = largest || g.find("2,300m3/h") != std::string::npos;
    ASSERT_TRUE(largest) << "a room needs the largest grille";
    Sql(R"(INSERT INTO BuzaiKikaku SELECT BuzaiIDL, 6, '1000', '500', '1234567', Kikaku4, Kikaku5, Tanka1, Tanka2,
           HoonTosouHi, TekkyoHi, SyuuzenHi, SecchiMenseki, TeikakuSyuturyoku, EnergySyouhiryou11,
           EnergySyouhiryou12, EnergySyouhiryou13, EnergySyouhiryou21, EnergySyouhiryou22, EnergySyouhiryou31,
           EnergySyouhiryou32 FROM BuzaiKikaku WHERE BuzaiIDL = 812 AND KikakuID = 5;)");
    const auto before = vrktest::WorkFolderBytes();
    const std::string said = Estimate(false);
    RecordProperty("D21", said);
    EXPECT_NE(said.find("還気吸込口"), std::string::npos) << said;
    EXPECT_NE(said.find("1234567"), std::string::npos) << said;
    EXPECT_EQ(said.find('<'), std::string::npos) << said;
    // Nothing written but the stage the refused run leaves undone.
    for (const std::string& name : vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()))
        EXPECT_EQ(name, "HEADER.WK$");

    // The step as the refusal names it: the format widened; the grille then printed whole where reached.
    Sql("UPDATE BuzaiShiyou SET Format = '#,###,##0' WHERE BuzaiIDL = 812 AND ShiyouID = 3;");
    const std::string again = Estimate();
    EXPECT_EQ(again.find("表示形式の桁に収まらない"), std::string::npos) << again;
    bool priced = false;
    for (int plan = 1; plan <= 3; ++plan)
        for (const std::string& g : Grilles(plan)) priced = priced || g.find("1,234,567m3/h") != std::string::npos;
    EXPECT_TRUE(priced);
}

// The same grille at 999,999 m3/h, which its format prints whole (435 times
// the kind's largest, 2,300): refused where reached as far beyond its kind,
// naming the model and the figure as the one too wide for its format is
// named, never priced; the figure mended in 部材規格 (here 2,400), the
// estimate prices it.
TEST_F(KeeperModelPastKindTest, FarBeyondItsKindButWithinItsFormatIsNamedTooNeverPriced)
{
    OpenFieldProject("fukuoka-hotel.vrk");
    RunLoadsAndCapacities();
    Estimate();
    Sql(R"(INSERT INTO BuzaiKikaku SELECT BuzaiIDL, 6, '1000', '500', '999999', Kikaku4, Kikaku5, Tanka1, Tanka2,
           HoonTosouHi, TekkyoHi, SyuuzenHi, SecchiMenseki, TeikakuSyuturyoku, EnergySyouhiryou11,
           EnergySyouhiryou12, EnergySyouhiryou13, EnergySyouhiryou21, EnergySyouhiryou22, EnergySyouhiryou31,
           EnergySyouhiryou32 FROM BuzaiKikaku WHERE BuzaiIDL = 812 AND KikakuID = 5;)");
    const auto before = vrktest::WorkFolderBytes();
    const std::string said = Estimate(false);
    RecordProperty("D21", said);
    EXPECT_NE(said.find("還気吸込口"), std::string::npos) << said;
    EXPECT_NE(said.find("999999"), std::string::npos) << said;
    for (const std::string& name : vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()))
        EXPECT_EQ(name, "HEADER.WK$");
    for (int plan = 1; plan <= 3; ++plan)
        for (const std::string& g : Grilles(plan)) EXPECT_EQ(g.find("999,999"), std::string::npos) << g;

    Sql("UPDATE BuzaiKikaku SET Kikaku3 = '2400' WHERE BuzaiIDL = 812 AND KikakuID = 6;");
    const std::string again = Estimate();
    EXPECT_EQ(again.find("999999"), std::string::npos) << again;
    bool priced = false;
    for (int plan = 1; plan <= 3; ++plan)
        for (const std::string& g : Grilles(plan)) priced = priced || g.find("2,400m3/h") != std::string::npos;
    EXPECT_TRUE(priced);
}

}  // namespace
