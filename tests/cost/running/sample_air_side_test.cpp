// The sample master's air-side units as the running cost charges them: every
// unit has a transport (fan) input, and a unit without a compressor of its
// own has no cooling or heating electricity besides it; the pumps and
// ice-storage units hold what the annual heat-load method reads.
#include "tests/support/ProjectFixture.h"

#include "platform/dao.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SampleAirSideTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
};

double Number(const dao::Value& v) { return v.IsNull() ? 0.0 : v.ToDouble(); }

TEST_F(SampleAirSideTest, FanInputsAreTransportElectricityOnce)
{
    dao::Database db(MasterPath(), true, true);
    // Families "0200" to "0209"; true where the unit has no compressor.
    const struct {
        const char* family;
        bool fanOnly;
    } kinds[] = {{"0200", true},  {"0201", true},  {"0202", true},  {"0203", true},  {"0204", false},
                 {"0205", true},  {"0206", false}, {"0207", false}, {"0208", true},  {"0209", false}};
    int models = 0;
    for (const auto& k : kinds) {
        dao::Recordset rows = db.OpenRecordset(
            "SELECT b.BunruiCode, k.KikakuID, k.EnergySyouhiryou11, k.EnergySyouhiryou12, k.EnergySyouhiryou13 "
            "FROM BuzaiBunrui b JOIN BuzaiKikaku k ON k.BuzaiIDL = b.BuzaiIDL "
            "WHERE length(b.BunruiCode) = 6 AND substr(b.BunruiCode, 1, 4) = ?",
            {dao::Value(k.family)});
        int found = 0;
        for (; !rows.Eof(); rows.MoveNext(), ++found) {
            const std::string what = rows.Get(0).ToString() + " model " + rows.Get(1).ToString();
            EXPECT_GT(Number(rows.Get(4)), 0) << what;
            if (k.fanOnly) {
                EXPECT_EQ(Number(rows.Get(2)), 0) << what;
                EXPECT_EQ(Number(rows.Get(3)), 0) << what;
            } else {
                EXPECT_GT(Number(rows.Get(2)), Number(rows.Get(4))) << what;
            }
        }
        EXPECT_GT(found, 0) << k.family;
        models += found;
    }
    EXPECT_GT(models, 100);

    // The contract demand counts quantity x (cooling electricity + transport):
    // three air handlers of models 1 to 3 (fans of 0.6, 1.2 and 2.1 kW in the
    // makers' ranges) count 3.9 kW, each fan once.
    dao::Recordset ahu = db.OpenRecordset(
        "SELECT SUM(k.EnergySyouhiryou11 + k.EnergySyouhiryou13) FROM BuzaiBunrui b "
        "JOIN BuzaiKikaku k ON k.BuzaiIDL = b.BuzaiIDL WHERE b.BunruiCode = '020000' AND k.KikakuID <= 3");
    EXPECT_NEAR(Number(ahu.Get(0)), 3.9, 1e-9);
}

// What the annual heat-load method divides by or charges with: the load-
// following pumps' unit flow (Kikaku2, L/min) and motor input, and the
// ice-storage units' rated kW (Kikaku3, Kikaku4) and store (Kikaku5, MJ).
TEST_F(SampleAirSideTest, PumpFlowsAndStorageUnitsForTheAnnualMethod)
{
    dao::Database db(MasterPath(), true, true);
    const struct {
        const char* code;
        std::string check;
    } kinds[] = {
        {"010303", "CAST(k.Kikaku2 AS REAL) > 0 AND k.EnergySyouhiryou13 > 0"},
        {"010304", "CAST(k.Kikaku2 AS REAL) > 0 AND k.EnergySyouhiryou13 > 0"},
        {"010305", "CAST(k.Kikaku2 AS REAL) > 0 AND k.EnergySyouhiryou13 > 0"},
        {"000700", "CAST(k.Kikaku3 AS REAL) > 0 AND CAST(k.Kikaku4 AS REAL) > 0 AND CAST(k.Kikaku5 AS REAL) > 0 "
                   "AND k.EnergySyouhiryou11 > 0"},
    };
    for (const auto& k : kinds) {
        dao::Recordset rows = db.OpenRecordset(
            "SELECT COUNT(*), SUM(CASE WHEN " + k.check + " THEN 1 ELSE 0 END) FROM BuzaiBunrui b "
            "JOIN BuzaiKikaku k ON k.BuzaiIDL = b.BuzaiIDL WHERE b.BunruiCode = ?",
            {dao::Value(k.code)});
        EXPECT_GT(Number(rows.Get(0)), 0) << k.code;
        EXPECT_EQ(Number(rows.Get(1)), Number(rows.Get(0))) << k.code;
    }
}

}  // namespace
