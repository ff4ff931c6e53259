// A model a keeper adds whose figure lies far beyond its kind (a return
// grille of 1000×500 mm and 1,234,567 m³/h beside the sample's largest of
// 2,300, past its format; then 999,999 m³/h, within it), on the users'
// Fukuoka hotel, after an estimate that chose the kind's other models: the
// estimate again (D21, its window) reaches it for the rooms whose return air
// needs more than 2,300 m³/h a grille, and refuses it naming the model, its
// figure and the step, never pricing it nor a smaller grille in its place,
// and writes nothing. The figure mended as the refusal says, the estimate
// prices that grille where it is reached.
#include "base/ByteLength.h"
#include "calc/capacity/KikakuSelection.h"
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
    // Past its format (1,234,567 under ###,##0) or within it (999,999, 435
    // times 2,300): named alike, as far beyond its kind, with the figure.
    for (const char* figure : {"1234567", "999999"}) {
        SCOPED_TRACE(figure);
        Sql(std::string("UPDATE BuzaiKikaku SET Kikaku3 = '") + figure + "' WHERE BuzaiIDL = 812 AND KikakuID = 6;");
        const auto before = vrktest::WorkFolderBytes();
        const std::string said = Estimate(false);
        RecordProperty(std::string("D21-") + figure, said);
        EXPECT_NE(said.find(modCalc::FarBeyondLead()), std::string::npos) << said;
        EXPECT_NE(said.find("吸込口 1000mm の「風量」: " + std::string(figure)), std::string::npos) << said;
        EXPECT_NE(said.find("「規格設定...」で直してから"), std::string::npos) << said;
        EXPECT_EQ(said.find('<'), std::string::npos) << said;
        // Nothing written but the stage the refused run leaves undone.
        for (const std::string& name : vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()))
            EXPECT_EQ(name, "HEADER.WK$");
    }

    // The step as the refusal names it: the figure mended in 部材規格; the grille then priced where reached.
    Sql("UPDATE BuzaiKikaku SET Kikaku3 = '2400' WHERE BuzaiIDL = 812 AND KikakuID = 6;");
    const std::string again = Estimate();
    EXPECT_EQ(again.find(modCalc::FarBeyondLead()), std::string::npos) << again;
    bool priced = false;
    for (int plan = 1; plan <= 3; ++plan)
        for (const std::string& g : Grilles(plan)) priced = priced || g.find("2,400m3/h") != std::string::npos;
    EXPECT_TRUE(priced);
}

}  // namespace
