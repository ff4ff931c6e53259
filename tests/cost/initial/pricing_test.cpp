#include "InitialCostFixture.h"

#include "base/cp932.h"
#include "core/records/CostResultRecords.h"

namespace initialtest {
namespace {

class PricingTest : public InitialCostFixture {};

TEST_F(PricingTest, Dump)
{
    Build().InitialCostProject();
    ASSERT_TRUE(Run()) << error;
    const std::string initial = ReadFile(WorkPath("INITIAL.WK1"));
    for (std::size_t r = 0; r * 200 < initial.size(); ++r) {
        std::string rec = initial.substr(r * 200, 200);
        if (rec.find_first_not_of(' ') == std::string::npos) continue;
        printf("%4zu|%s|\n", r + 1, cp932::FromSjis(rec).c_str());
    }
    const std::string rccb = ReadFile(WorkPath("RCCBLIST.WK1"));
    for (std::size_t r = 0; r * 816 < rccb.size(); ++r) printf("R|%s|\n", rccb.substr(r * 816, 60).c_str());
    printf("C|%s|\n", ReadFile(WorkPath("COSTJYOP.WK1")).c_str());
    printf("S|%s|\n", cp932::FromSjis(ReadFile(WorkPath("SYUKIKIC.WK1"))).c_str());
    printf("P|%s|\n", ReadFile(WorkPath("SOUGOUP.WK1")).substr(360, 40).c_str());
}

}  // namespace
}  // namespace initialtest
