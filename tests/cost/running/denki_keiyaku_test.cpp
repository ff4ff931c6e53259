// The electricity contract a plan's demand falls under, and the contract
// demand and gas flow basis the charges use.
#include "cost/running/EnergyCost.h"
#include "cost/running/TariffLists.h"

#include "core/TariffPeriods.h"

#include <gtest/gtest.h>

namespace {

TEST(DenkiKeiyakuTest, FirstContractWhoseDemandIsAboveTheContractDemandElseTheLast)
{
    const std::vector<DenkiKeiyakuEntry> contracts = {{"低圧", 50}, {"高圧", 2000}, {"特高", 99999999}};
    struct Case {
        double power, share;
        int64_t p;
        int number;
    };
    const Case cases[] = {
        {33, 40, 83, 2},          // Int(82.5 + 0.5)
        {50, 100, 50, 2},         // a demand equal to a bound takes the next contract
        {2000, 100, 2000, 3},
        {0, 100, 0, 1},           // the first bound above 0
        {100, 0, 10000, 3},       // a share of 0 counts as 1
        {100, 250, 100, 2},       // above 100 counts as 100
        {1e9, 100, 1000000000, 3},
    };
    for (const Case& c : cases) {
        const DenkiKeiyakuChoice choice = ChooseDenkiKeiyaku(contracts, c.power, c.share);
        EXPECT_EQ(choice.keiyakuDenryoku, c.p) << c.power << " kW at " << c.share << " %";
        EXPECT_EQ(choice.number, c.number) << c.power << " kW at " << c.share << " %";
    }
    // The window's "1,500kW": the thousands separator does not end the number.
    EXPECT_EQ(ChooseDenkiKeiyaku(contracts, TariffNumber("1,500kW"), 100).keiyakuDenryoku, 1500);
    const DenkiKeiyakuChoice none = ChooseDenkiKeiyaku({}, 33, 0);
    EXPECT_EQ(none.number, 0);
    EXPECT_EQ(none.share, 1);
}

TEST(DenkiKeiyakuTest, ContractDemandFromTheAirConditioningPowerAndItsShare)
{
    struct Case {
        const char* base;
        const char* share;
        double ratio;
        int64_t demand;
    };
    const Case cases[] = {
        {"123", "100", 70, 86},  // Int(86.1 + 0.5)
        {"123", "40", 70, 215},  // 86 × 100 / 40
        {"123", "", 70, 86},     // a blank share counts as 100
        {"123", "0", 70, 86},    // as does 0, where the runtime divided by zero
        {"33", "30", 100, 110},
        {"", "100", 70, 0},
    };
    for (const Case& c : cases) {
        CostJyoukenPlanRecord r;
        r.KeiyakuDenryokuBase.SetRightText(c.base);
        r.KeiyakuRitu.SetRightText(c.share);
        EXPECT_EQ(CalcKeiyakuDenryoku(r, 0, c.ratio).keiyakuDenryoku, c.demand) << c.base << " kW, " << c.share;
    }
    CostJyoukenPlanRecord r;
    r.Keiyaku[0].GasSyouhiryou.SetRightText("12.5");
    r.Keiyaku[1].GasSyouhiryou.SetRightText("13.5");
    EXPECT_EQ(CalcKeiyakuDenryoku(r, 0, 70).gasSaidaiRyuuryou, 12);  // halves to even
    EXPECT_EQ(CalcKeiyakuDenryoku(r, 1, 70).gasSaidaiRyuuryou, 14);
}

}  // namespace
