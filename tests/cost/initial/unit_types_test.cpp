// The five-storey office with the distributed units of every plan switched
// to their second mounting (fan-coil units 天井埋込ダクト形 in the chiller and
// absorber plans, multi-split indoor units 天井埋込形 in the multi-split
// plan), run as the user runs it: heat loads, capacities, initial cost. Every
// unit the capacity run chose is priced with its drains and pipes; a master
// whose set lacks the type leaves them out and says so, never with an
// internal error text.
#include "InitialCostFixture.h"

#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/HeatSourceCatalogue.h"
#include "core/records/CostResultRecords.h"
#include "platform/ScriptedMessages.h"

#include <cmath>
#include <optional>

namespace initialtest {
namespace {

struct Line {
    int Type = 0;
    double Quantity = 0, Price = 0;
};

class UnitTypesTest : public InitialCostFixture {
protected:
    void SetUp() override
    {
        InitialCostFixture::SetUp();
        Build().FiveStoreyOfficeProject().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        StoreTodaysMultiSplitClass();
        // The rooms on distributed units take mounting 2 (the window's second entry).
        for (int p : {1, 2, 3}) {
            KuucyouSystemRecord ac = Read<KuucyouSystemRecord>("SYSTEM.WK" + std::to_string(p), 3);
            ac.BunsankiToritukeKeishiki.SetInt(2);
            Build().KuucyouSystem(p, 1, ac);
        }
        for (int f : {1, 2, 3}) {
            const int group = f == 3 ? 3 : 1;
            const int outdoor = f == 3 ? 3 : 1;
            Build().RoomPlan(1, f, 1, {group, 2}, 2, {0, 1});
            Build().RoomPlan(2, f, 1, {f, 2}, 2);
            Build().RoomPlan(3, f, 0, {f, 1}, 2, {outdoor, 2});
            Build().RoomPlan(3, f, 1, {f, 1}, 2, {outdoor, 2});
        }
    }
    void LoadsAndCapacities()
    {
        clsCalcNetuFuka loads;
        RunAndCommit(loads);
        clsCalcKikiYouryou capacity;
        RunAndCommit(capacity);
    }
    // Units of a category the capacity run placed in a plan, every storey counted.
    double Units(int plan, const std::string& code) const
    {
        const int storeys[] = {0, 1, 3, 1};  // floor rows 1F, 2～4F, 5F
        double n = 0;
        for (int r = 1;; ++r) {
            const KuuyouRecord k = Read<KuuyouRecord>("KUUYOU.WK" + std::to_string(plan), r);
            if (k.BunruiCode.IsBlank()) return n;
            if (k.BunruiCode.Text().rfind(code, 0) == 0) n += k.Suuryou.Value() * storeys[k.FloorID.Int()];
        }
    }
    // The estimate's lines named `name`, main system, every construction type.
    std::vector<Line> Lines(int plan, const std::string& name) const
    {
        std::vector<Line> lines;
        ForEachLineNamed(plan, name, [&](int t, const InitialUchiwakeRecord& r) {
            lines.push_back({t, r.Suuryou.Value(), r.Tanka.Value()});
        });
        return lines;
    }
    // Quantity × price of the lines, and whether each is priced.
    static double Priced(const std::vector<Line>& lines)
    {
        double amount = 0;
        for (const Line& l : lines) {
            EXPECT_GT(l.Quantity, 0);
            EXPECT_GT(l.Price, 0);
            amount += l.Quantity * l.Price;
        }
        return amount;
    }
};

TEST_F(UnitTypesTest, EveryChosenUnitIsPricedWithItsDrainsAndPipes)
{
    LoadsAndCapacities();
    ScriptedPrompts prompts;  // nothing to report
    ASSERT_TRUE(Run()) << error;
    EXPECT_TRUE(notices.Empty()) << notices.MessageText();

    const struct {
        int plan;
        const char* code;
        const char* unit;
        const char* pipe;
    } plans[] = {
        {1, "020201", "ファンコイルユニット天井埋込ダクト形", "冷温水配管"},
        {2, "020201", "ファンコイルユニット天井埋込ダクト形", "冷温水配管"},
        {3, "020501", "ビル用マルチ室内機天井埋込形", "冷媒配管"},
    };
    for (const auto& p : plans) {
        const double units = Units(p.plan, p.code);
        ASSERT_GT(units, 0) << p.plan;
        const std::vector<Line> lines = Lines(p.plan, p.unit);
        ASSERT_FALSE(lines.empty()) << p.plan;
        double priced = 0;
        for (const Line& l : lines) priced += l.Quantity;
        EXPECT_EQ(priced, units) << p.plan;
        EXPECT_GT(Priced(lines), 0) << p.plan;
        const std::vector<Line> drains = Lines(p.plan, "ドレン配管");
        ASSERT_FALSE(drains.empty()) << p.plan;
        EXPECT_EQ(drains[0].Type, 7) << p.plan;
        EXPECT_GT(Priced(drains), 0) << p.plan;
        EXPECT_GT(Priced(Lines(p.plan, p.pipe)), 0) << p.plan;
    }
}

// A user's master whose chiller set lacks the mounting: plan 1's fan-coil
// units are left out with their drains and named, plans 2 and 3 are whole.
TEST_F(UnitTypesTest, AUnitTypeTheSetLacksIsNamedWithWhatItTookAlong)
{
    LoadsAndCapacities();
    Sql("DELETE FROM NetugenSystemBuzai WHERE NetugenSystemID1 = 1 AND BunruiCode = '020201';");
    const double units = Units(1, "020201");
    ScriptedPrompts prompts;  // no error box: the run goes on and says what it left out
    ASSERT_TRUE(Run()) << error;
    ASSERT_EQ(notices.Items().size(), 1u) << notices.MessageText();
    const std::string text = notices.MessageText();
    EXPECT_EQ(text.rfind(RunNotices::kHeading, 0), 0u);
    EXPECT_NE(text.find("プラン1 ﾒｲﾝ ファンコイルユニット天井埋込ダクト形 " + NumberText(units) +
                        "台 (熱源システムの機器構成にない分類のため、機器・ドレン・配管とも計上されていません)"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("プロシージャ"), std::string::npos);
    EXPECT_EQ(text.find("020201"), std::string::npos) << "no internal code";
    EXPECT_TRUE(Lines(1, "ファンコイルユニット天井埋込ダクト形").empty());
    EXPECT_TRUE(Lines(1, "ドレン配管").empty());
    // The air handlers and their outdoor-air units stay priced.
    EXPECT_GT(Priced(Lines(1, "空調機")), 0);
    EXPECT_GT(Priced(Lines(2, "ファンコイルユニット天井埋込ダクト形")), 0);
    EXPECT_GT(Priced(Lines(3, "ビル用マルチ室内機天井埋込形")), 0);
}

}  // namespace
}  // namespace initialtest
