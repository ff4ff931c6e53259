// Humidifiers of the five-storey office as the user meets them: the plan's
// method chosen, then heat loads, capacities and the initial cost. Each run
// names exactly the humidifiers it left out, and nothing else.
#include "InitialCostFixture.h"

#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/HeatSourceCatalogue.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/IncompletePlans.h"
#include "core/ScriptedProgress.h"
#include "cost/initial/WholeInputs.h"
#include "cost/running/RunningCostRun.h"
#include "design/rooms/ShituKakuninModel.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace initialtest {
namespace {

class HumidifierRunTest : public InitialCostFixture {
protected:
    void SetUp() override
    {
        InitialCostFixture::SetUp();
        Build().FiveStoreyOfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        StoreTodaysMultiSplitClass();
    }
    // The plan's humidifier method, its steam from a generator of its own.
    void Method(int plan, int method)
    {
        KuucyouSystemRecord ac = Read<KuucyouSystemRecord>("SYSTEM.WK" + std::to_string(plan), 3);
        ac.KashitukiHoushiki.SetInt(method);
        ac.KashitukiNetugen.SetInt(0);
        Build().KuucyouSystem(plan, 1, ac);
    }
    // Heat loads, capacities and the initial cost; the notice lines.
    std::vector<std::string> RunEveryStep()
    {
        clsCalcNetuFuka loads;
        RunAndCommit(loads);
        clsCalcKikiYouryou capacity;
        RunAndCommit(capacity);
        ScriptedPrompts prompts;  // no error box
        EXPECT_TRUE(Run()) << error;
        std::vector<std::string> lines;
        for (const RunNotices::Notice& n : notices.Items())
            lines.push_back("プラン" + std::to_string(n.Plan) + " " + n.Where + " " + n.What);
        return lines;
    }
    // The running cost by the annual method on the sample's contracts: the
    // lines of its notices that speak of humidifiers.
    std::vector<std::string> RunningCostHumidifierNotices()
    {
        vrktest::AnnualMethodOnSampleContracts(Build(), 3);
        Build().CostHouhou(2, vrktest::kOfficeZenfukaHours);
        RunNotices said;
        ScriptedPrompts prompts;
        RunningCostRun engine(nullptr, &said);
        std::string failure;
        EXPECT_TRUE(vrktest::RunAndCommit(engine, failure)) << failure;
        std::vector<std::string> lines;
        for (const RunNotices::Notice& n : said.Items())
            if (n.What.find("加湿") != std::string::npos)
                lines.push_back("プラン" + std::to_string(n.Plan) + " " + n.Where + " " + n.What);
        return lines;
    }
    // Quantity × price of the plan's lines named `name`, main system.
    double Priced(int plan, const std::string& name) const
    {
        double amount = 0;
        ForEachLineNamed(plan, name, [&](int, const InitialUchiwakeRecord& r) { amount += r.Suuryou.Value() * r.Tanka.Value(); });
        return amount;
    }
};

// Steam humidifiers on steam of their own stored on the air-cooled chiller
// and the multi-split pair: they take their humidifiers, generator and
// steam pipes whatever the pair, so no kind is named as one the pair cannot
// price; each system that would hold one and was given none yet is named as
// without one: plan 1's roof outdoor-air unit, plan 3's outdoor-air units
// of 1F and 5F.
TEST_F(HumidifierRunTest, AStoredSteamHumidifierOnItsOwnSteamIsPricedOnEveryPair)
{
    Method(1, 3);
    Method(3, 3);
    const std::string without = " 加湿器なし (系統の編集で加湿器をありにすると計上されます)";
    EXPECT_EQ(RunEveryStep(), (std::vector<std::string>{"プラン1 RF 系統1" + without, "プラン3 1F 系統2" + without,
                                                        "プラン3 5F 系統2" + without}));
}

// The multi-split plan as the user meets it in the air-conditioning window:
// it is offered the methods its set prices, 蒸気式 too (on steam of its
// own, whatever the pair); the method chosen
// reaches its outdoor-air units, which are priced with their humidifiers
// and nothing is left out.
TEST_F(HumidifierRunTest, TheMultiSplitPlanIsOfferedWhatItsSetPrices)
{
    KuuchouHoushikiModel window;
    window.LoadPlans();
    std::vector<std::string> offered;
    for (const std::string& e : window.Cell(3, KuuchouHoushikiModel::kHumidifierRow).entries)
        offered.push_back(e.substr(0, e.find(' ')));
    EXPECT_EQ(offered, (std::vector<std::string>{"なし", "電極式", "気化式", "蒸気式"}));
    ASSERT_TRUE(window.ChooseCode(3, KuuchouHoushikiModel::kHumidifierRow, 1));
    window.SavePlans();
    EXPECT_EQ(RunEveryStep(), std::vector<std::string>{});
    EXPECT_GT(Priced(3, "電極式加湿器"), 0);
}

// The multi-split plan whose outdoor air the user gives to total heat
// exchangers, or to nothing: no system of it can hold a humidifier, so the
// window offers none, and a method chosen while it had outdoor-air units
// goes back to なし; the estimate then names nothing. Outdoor-air units
// again, the methods come back.
TEST_F(HumidifierRunTest, AMultiSplitPlanWhoseSystemsCanHoldNoneIsOfferedNone)
{
    KuuchouHoushikiModel window;
    window.LoadPlans();
    auto offered = [&] {
        std::vector<std::string> names;
        for (const std::string& e : window.Cell(3, KuuchouHoushikiModel::kHumidifierRow).entries)
            names.push_back(e.substr(0, e.find(' ')));
        return names;
    };
    const std::vector<std::string> none{"なし"}, priced{"なし", "電極式", "気化式", "蒸気式"};
    ASSERT_EQ(offered(), priced);
    ASSERT_TRUE(window.ChooseCode(3, KuuchouHoushikiModel::kHumidifierRow, 2));
    for (int outdoor : {2, 0}) {
        SCOPED_TRACE(outdoor);
        ASSERT_TRUE(window.ChooseCode(3, 8, outdoor));
        EXPECT_EQ(offered(), none);
        EXPECT_EQ(window.Cell(3, KuuchouHoushikiModel::kHumidifierRow).Text().substr(0, 6), "なし");
    }
    ASSERT_TRUE(window.ChooseCode(3, 8, 1));
    EXPECT_EQ(offered(), priced);
    ASSERT_TRUE(window.ChooseCode(3, 8, 2));
    window.SavePlans();
    EXPECT_EQ(Read<KuucyouSystemRecord>("SYSTEM.WK3", 3).KashitukiHoushiki.Int(), 0);
    EXPECT_EQ(RunEveryStep(), std::vector<std::string>{});
    EXPECT_EQ(Priced(3, "気化式加湿器") + Priced(3, "電極式加湿器"), 0);
}

// Vaporizing humidifiers on the multi-split plan whose outdoor air goes
// through total heat exchangers: no system of it can hold one, so each
// multi-split system is named; the exchangers serve rooms but hold none.
TEST_F(HumidifierRunTest, AMultiSplitPlanWithHeatExchangersNamesItsSystems)
{
    Method(3, 2);
    KuucyouSystemRecord ac = Read<KuucyouSystemRecord>("SYSTEM.WK3", 3);
    ac.GaicyoukiCode.SetText("");
    ac.ZennetuKoukankiCode.SetText("030100");
    Build().KuucyouSystem(3, 1, ac);
    for (int group : {1, 3}) Build().EditKeitou(3, group, 1, [](KeitouRecord& r) { r.KuucyoukiKubun.SetInt(4); });
    const std::string nowhere = "加湿器を設けられる空調機・外調機がないため計上されていません"
                                " (「空調システム」で外調機を選び、「室設定内容確認」でこの系統の室に外調機系統を選ぶと計上されます)";
    EXPECT_EQ(RunEveryStep(), (std::vector<std::string>{"プラン3 1F 系統1 " + nowhere, "プラン3 2～4F 系統1 " + nowhere,
                                                        "プラン3 5F 系統1 " + nowhere}));
    // Every view, page and export of the plans' totals marks plan 3 alone
    // (they all ask this), and the percent comparison takes plan 1.
    const auto marked = [] { return std::vector<bool>{IsPlanIncomplete(1), IsPlanIncomplete(2), IsPlanIncomplete(3)}; };
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(FirstCompletePlan(), 1);
    // The running cost names the same systems: their humidification is charged nowhere.
    const std::string left = "加湿器を設けられる空調機・外調機がないため、加湿器は見積にもランニングコストにも計上されていません"
                             " (「空調システム」で外調機を選び、「室設定内容確認」でこの系統の室に外調機系統を選ぶと計上されます)";
    EXPECT_EQ(RunningCostHumidifierNotices(), (std::vector<std::string>{"プラン3 1F 系統1 " + left,
                                                                        "プラン3 2～4F 系統1 " + left,
                                                                        "プラン3 5F 系統1 " + left}));
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true})) << "kept by the running cost";

    // The step taken: an outdoor-air unit chosen in 空調システム, the rooms
    // given its system in 室設定内容確認; the humidifiers are then priced.
    KuuchouHoushikiModel window;
    window.LoadPlans();
    ASSERT_TRUE(window.ChooseCode(3, 8, 1));
    window.SavePlans();
    ShituKakuninModel review;
    review.Open();
    const auto at = std::find(review.Plans().begin(), review.Plans().end(), 3);
    ASSERT_NE(at, review.Plans().end());
    review.SelectPlan(int(at - review.Plans().begin()));
    int given = 0;
    for (int row = 0; row < review.RowCount(); ++row) {
        const std::vector<std::string> items = review.Items(row, ShituKakuninModel::ColGaicyouki);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].find("外調機") != std::string::npos) {
                review.Choose(row, ShituKakuninModel::ColGaicyouki, int(i));
                ++given;
                break;
            }
    }
    ASSERT_GT(given, 0);
    review.Close();
    for (const std::string& line : RunEveryStep()) EXPECT_EQ(line.find("加湿器を設けられる"), std::string::npos) << line;
    EXPECT_GT(Priced(3, "気化式加湿器"), 0);
}

// Plan 1 with the roof outdoor-air unit humidifying every room and an air
// handler made for 2～4F that serves no room: the humidifier is priced and
// nothing is named, though the air handlers have none.
TEST_F(HumidifierRunTest, UnusedAndOutdoorAirFedSystemsAreNotItemsLeftOut)
{
    Method(1, 2);
    Build().EditKeitou(1, 0, 0, [](KeitouRecord& r) { r.Kashituki.SetInt(1); });
    Build().Keitou(1, 2, 1, 1, 1, 1, 6);
    EXPECT_EQ(RunEveryStep(), std::vector<std::string>{});
    EXPECT_GT(Priced(1, "気化式加湿器"), 0);
}

// The natural order: the heat-source window made plan 2's systems while the
// plan had no humidifier; then 気化式 is chosen in the air-conditioning
// window. Every air handler serving rooms has a humidifier and is priced;
// only the fan-coil systems, whose rooms have no outdoor-air unit, are named.
TEST_F(HumidifierRunTest, AMethodChosenAfterTheSystemsWereMadeReachesEveryAirHandler)
{
    KuuchouHoushikiModel window;
    window.LoadPlans();
    window.Choose(2, KuuchouHoushikiModel::kHumidifierRow, 2);
    window.SavePlans();
    for (int group : {1, 2, 3}) {
        const KeitouRecord unit = Read<KeitouRecord>("KEITOU.WK2", SystemRecords::Keitou(group, 0));
        ASSERT_EQ(unit.KuucyoukiKubun.Int(), 1);
        EXPECT_EQ(unit.Kashituki.Int(), 1) << group;
    }
    const std::string nowhere = "加湿器を設けられる空調機・外調機がないため計上されていません"
                                " (「空調システム」で外調機を選び、「室設定内容確認」でこの系統の室に外調機系統を選ぶと計上されます)";
    EXPECT_EQ(RunEveryStep(), (std::vector<std::string>{"プラン2 1F 系統2 " + nowhere, "プラン2 2～4F 系統2 " + nowhere,
                                                        "プラン2 5F 系統2 " + nowhere}));
    EXPECT_GT(Priced(2, "気化式加湿器"), 0);
}

// What the estimate sizes itself and lists for the running cost where the
// plan puts it, each holder left out of the list in turn: a storey's duct
// fan, a room's ceiling fan, a system's total heat exchanger, a humidifying
// system's electrode humidifier, the humidifiers' own steam generator.
// Plan 1 humidifies with electrode humidifiers, plan 2 with steam from a
// generator of its own, plan 3 takes in outdoor air through exchangers.
// The one holder of a category the estimate's lines price is one no build
// leaves out: the running cost names the list as not whole. Any other is
// whole as a build of the estimate may write it, and stale: the running
// cost names what differs with the estimate as the step. The estimate's run
// lists it again.
TEST_F(HumidifierRunTest, EachHolderOfWhatTheEstimateSizesLeftOutIsNamedAndListedAgain)
{
    Method(1, 1);
    Method(2, 3);
    Method(3, 1);
    for (int plan = 1; plan <= 3; ++plan)
        for (int group = 0; group < 10; ++group)
            for (int slot = 0; slot < SystemRecords::KeitouPerFloor; ++slot) {
                const std::string file = "KEITOU.WK" + std::to_string(plan);
                if (Read<KeitouRecord>(file, SystemRecords::Keitou(group, slot)).KeitouID.Int() == 0) break;
                Build().EditKeitou(plan, group, slot, [](KeitouRecord& r) { r.Kashituki.SetInt(1); });
            }
    // The exchangers' systems with the scheme's exchanger, as the scheme window makes them.
    KuucyouSystemRecord ac = Read<KuucyouSystemRecord>("SYSTEM.WK3", 3);
    ac.ZennetuKoukankiCode.SetText("030100");
    Build().KuucyouSystem(3, 1, ac);
    for (int group : {1, 3}) Build().EditKeitou(3, group, 1, [](KeitouRecord& r) { r.KuucyoukiKubun.SetInt(4); });
    RunEveryStep();

    std::map<std::string, int> left;  // holders left out, by category
    int lost = 0;                     // of them, those no build leaves out
    for (int plan = 1; plan <= 3; ++plan) {
        const std::string path = WorkPath("RCCBLIST.WK" + std::to_string(plan));
        const std::string rccb = ReadFile(path);
        for (std::size_t at = 0; at < rccb.size(); at += sizeof(RccbListRecord)) {
            const std::string code = rccb.substr(at + 1, 6);
            if (code != "030200" && code != "030201" && code != "030100" && code != "030400" && code != "005100")
                continue;
            SCOPED_TRACE(rccb.substr(at, 16));
            ++left[code];
            WriteFile(path, rccb.substr(0, at) + rccb.substr(at + sizeof(RccbListRecord)));
            if (!NotWholeInput(WholeInput::RccbList, plan).empty()) {
                // The one holder of a category the estimate's lines price: no
                // build leaves it out.
                ++lost;
                const std::string text = path +
                                         "\r\n\r\nファイルが壊れているため読み込めません。「イニシャルコスト計算」から"
                                         "計算をやり直してください。";
                ScriptedPrompts prompts;
                prompts.AnswerMsgBox(text, vb::vbOK);
                RunningCostRun engine;
                std::string failure;
                EXPECT_FALSE(vrktest::RunAndCommit(engine, failure));
                ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
                EXPECT_EQ(prompts.ShownPrompts()[0].prompt, text);
            } else {
                // Whole as an earlier build of the estimate may write it:
                // stale, named by what differs, with the estimate as the step.
                ScriptedProgress progress;
                int16_t position = 1;
                std::string refusal;
                EXPECT_TRUE(CheckEstimateCounts(progress, EstimateCountsGaugeCount(), position, refusal));
                EXPECT_EQ(refusal.rfind("プラン" + std::to_string(plan) +
                                            " の前回のイニシャルコストの機器の台数が、イニシャルコスト計算がいま書く台数と異なります。\n",
                                        0),
                          0u)
                    << refusal;
                EXPECT_NE(refusal.find(": 0 台 (イニシャルコスト計算では "), std::string::npos) << refusal;
                EXPECT_NE(refusal.find("「イニシャルコスト計算」をやり直してから"), std::string::npos) << refusal;
            }
            EXPECT_TRUE(Run()) << error;
            EXPECT_EQ(ReadFile(path), rccb);
            EXPECT_EQ(NotWholeInput(WholeInput::RccbList, plan), "");
        }
    }
    // Plan 1: RF's, 1F's and 5F's duct fans, the roof outdoor-air unit's
    // humidifier; plan 2: the three rows' duct fans and ceiling fans, the
    // generator; plan 3: the 1F and 5F exchangers, the three rows'
    // humidifiers.
    EXPECT_EQ(left,
              (std::map<std::string, int>{{"005100", 1}, {"030100", 2}, {"030200", 6}, {"030201", 3}, {"030400", 4}}));
    // The generator and plan 1's one humidifier, each its category's only holder.
    EXPECT_EQ(lost, 2);
}

}  // namespace
}  // namespace initialtest
