// A master category the capacity run would size in neither season (its
// cooling-and-heating kind 0): the run refuses it in the user's words and
// commits nothing, rather than commit the plan without its chiller and let
// the initial cost blame the capacities' file (which the capacity run, run
// again, would write the same way). Mended in the master, the capacity run
// completes and the estimate with it.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

class UnsizedUnitTest : public vrktest::ProjectFixture {
protected:
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir))
            files[e.path().filename().string()] = ReadFile(e.path().string());
        return files;
    }
};

TEST_F(UnsizedUnitTest, ACategorySizedInNeitherSeasonIsRefusedAndTheMendedMasterCuresIt)
{
    UseSampleMaster();
    Build().OfficeProject();
    ScriptedMessages quiet([](const std::string&) {});
    clsCalcNetuFuka loads;
    ASSERT_TRUE(vrktest::RunAndCommit(loads));
    Sql("UPDATE BuzaiBunrui SET ReiDanKubunID = 0 WHERE BunruiCode = '000100';");

    const auto before = Snapshot();
    {
        clsCalcKikiYouryou capacity;
        std::string error;
        EXPECT_FALSE(vrktest::RunAndCommit(capacity, error));
        EXPECT_EQ(error,
                  "マスターの値が空欄か不正です。\n「部材分類」 空冷ヒートポンプチラー (分類コード 000100) の「冷暖区分」: 0\n"
                  "冷暖区分が 0 で、冷房にも暖房にも機器を選べません。冷暖区分を 1 (冷房)、2 (暖房) か 3 (冷暖房) "
                  "にした正しいマスターを入れ直してから、機器容量計算をやり直してください。\n"
                  "プラン1 ﾒｲﾝ");
    }
    EXPECT_TRUE(Snapshot() == before) << "nothing committed, no stage flag set";

    // The step the refusal names: the master mended, the capacity run again.
    Sql("UPDATE BuzaiBunrui SET ReiDanKubunID = 3 WHERE BunruiCode = '000100';");
    clsCalcKikiYouryou capacity;
    ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    RunNotices notices;
    clsCalcInitialCost initial(&notices);
    std::string error;
    EXPECT_TRUE(vrktest::RunAndCommit(initial, error)) << error;
    EXPECT_EQ(error, "");
}

}  // namespace
