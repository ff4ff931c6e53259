// The estimate's list of energy users as its writers write it, on the users'
// projects. A master whose ビル用マルチ set no longer holds 全熱交換器 (the
// Sendai school's plan 3 takes in outdoor air through exchangers): run from
// the start, every run commits, the estimate listing what the running cost
// then takes; run before the change, the running cost refuses the estimate
// it finished with by what differs, the estimate as the step, never calling
// a file damaged, and the step taken gives the bytes of the run from the
// start. The Fukuoka hotel and the Sendai 3-storey school as delivered (an
// earlier build's estimate, which listed fewer units), the running cost run
// before the estimate: stale, never damaged, and the step cures.
#include "tests/support/MainProgramFixture.h"
#include "tests/support/WorkFolderBytes.h"
#include "tests/support/WorkFolderState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What a refusal says of a file that does not read whole.
bool CallsAFileDamaged(const std::string& text) { return text.find("壊れている") != std::string::npos; }

// The work folder but the load listings, which repeat the loads.
std::map<std::string, std::string> Results()
{
    std::map<std::string, std::string> files = vrktest::WorkFolderBytes();
    std::erase_if(files, [](const auto& f) { return f.first.find(".txt") != std::string::npos; });
    return files;
}

constexpr const char* kWithoutExchanger =
    "DELETE FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 6 AND BunruiCode = '030100';";

class EstimateListStaleTest : public vrktest::MainProgramFixture {
protected:
    // The runs from `first` on, in the user's order; true when each committed.
    bool RunFrom(const char* first)
    {
        bool from = false, all = true;
        for (const char* item : {"D11", "D14", "D21", "D23"}) {
            from = from || std::string(item) == first;
            if (!from) continue;
            std::string said;
            const bool committed = RunItem(item, said);
            EXPECT_TRUE(committed) << item << ": " << said;
            EXPECT_FALSE(CallsAFileDamaged(said)) << item << ": " << said;
            all = all && committed;
        }
        return all;
    }
};

TEST_F(EstimateListStaleTest, ASetWithoutTheExchangerFromTheStartAndUnderFinishedResults)
{
    // Run through before the keeper's change, on the whole master.
    const std::string finished = CopyFieldProject("sendai-school-5f.vrk", "finished.vrk");
    OpenProjectFile(finished);
    ASSERT_TRUE(RunFrom("D11"));
    CloseProject();

    Sql(kWithoutExchanger);
    // From the start on the changed master: every run commits.
    OpenProjectFile(CopyFieldProject("sendai-school-5f.vrk", "start.vrk"));
    ASSERT_TRUE(RunFrom("D11"));
    const auto fromTheStart = Results();
    CloseProject();

    // Under the finished results the running cost refuses the estimate by
    // the exchangers it lists and the estimate would not, the estimate as the
    // step, writing nothing.
    RecordProperty("open", OpenProjectFile(finished));
    const auto opened = vrktest::WorkFolderBytes();
    std::string said;
    EXPECT_FALSE(RunItem("D23", said));
    RecordProperty("D23", said);
    EXPECT_FALSE(CallsAFileDamaged(said)) << said;
    EXPECT_NE(said.find("全熱交換器"), std::string::npos) << said;
    EXPECT_NE(said.find("「イニシャルコスト計算」"), std::string::npos) << said;
    EXPECT_EQ(said.find(App().WorkDir), std::string::npos) << said;
    for (const std::string& name : vrktest::ChangedWorkFiles(opened, vrktest::WorkFolderBytes()))
        EXPECT_EQ(name, kHeaderWorkFile) << "only the refused stage left undone";
    // The step as worded: the estimate, then the running cost, which gives
    // what the project run from the start on this master gives.
    ASSERT_TRUE(RunFrom("D21"));
    EXPECT_EQ(vrktest::ChangedWorkFiles(fromTheStart, Results()), std::vector<std::string>{});
    CloseProject();
}

TEST_F(EstimateListStaleTest, AnEarlierBuildsListIsStaleNeverDamaged)
{
    for (const char* file : {"fukuoka-hotel.vrk", "sendai-school-3f.vrk"}) {
        SCOPED_TRACE(file);
        OpenProjectFile(CopyFieldProject(file));
        ASSERT_EQ(vrktest::StageFlags(), "1111111") << "delivered with every stage done";
        const auto opened = vrktest::WorkFolderBytes();
        std::string said;
        EXPECT_FALSE(RunItem("D23", said));
        RecordProperty(file, said);
        EXPECT_FALSE(CallsAFileDamaged(said)) << said;
        EXPECT_NE(said.find("の前回のイニシャルコストの機器の台数が、イニシャルコスト計算がいま書く台数と異なります。"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("「イニシャルコスト計算」をやり直してから、この計算をやり直してください。"), std::string::npos)
            << said;
        EXPECT_EQ(said.find(App().WorkDir), std::string::npos) << said;
        for (const std::string& name : vrktest::ChangedWorkFiles(opened, vrktest::WorkFolderBytes()))
            EXPECT_EQ(name, kHeaderWorkFile) << "only the refused stage left undone";
        // The step as worded.
        ASSERT_TRUE(RunFrom("D21"));
        CloseProject();
    }
}

}  // namespace
