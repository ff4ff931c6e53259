// The sample master's air-side units as the running cost charges them: every
// unit has a transport (fan) input, and a unit without a compressor of its
// own has no cooling or heating electricity besides it; the pumps and
// ice-storage units hold what the annual heat-load method reads.
#include "tests/support/ProjectFixture.h"

#include "platform/dao.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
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

// Every kind of the sample master that draws energy, as the running cost
// reads it: a heat-source unit its main energy's input in each mode its
// class serves; the pumps and towers that run with the heat source their
// electricity of the mode or, where that is 0, the transport input
// (EnergySyouhiryou13); the secondary side (air-side units, fans, heat
// exchangers, humidifiers and the load-following and secondary pumps)
// only the transport input. Storage tanks store heat and draw nothing.
TEST_F(SampleAirSideTest, EveryKindTheRunningCostChargesHoldsItsInputWhereItIsRead)
{
    dao::Database db(MasterPath(), true, true);
    dao::Recordset rows = db.OpenRecordset(
        "SELECT b.BunruiCode, b.ReiDanKubunID, z.MainEnergyID, k.KikakuID, k.EnergySyouhiryou11, "
        "k.EnergySyouhiryou12, k.EnergySyouhiryou13, k.EnergySyouhiryou21, k.EnergySyouhiryou22, "
        "k.EnergySyouhiryou31, k.EnergySyouhiryou32 FROM BuzaiBunrui b JOIN Buzai z ON z.BuzaiIDL = b.BuzaiIDL "
        "JOIN BuzaiKikaku k ON k.BuzaiIDL = b.BuzaiIDL WHERE length(b.BunruiCode) = 6 AND z.MainEnergyID <> 0");
    const auto in = [](const std::string& s, std::initializer_list<const char*> list) {
        for (const char* x : list)
            if (s == x) return true;
        return false;
    };
    std::set<std::string> kinds;
    for (; !rows.Eof(); rows.MoveNext()) {
        const std::string code = rows.Get(0).ToString(), family = code.substr(0, 4);
        const int modes = int(Number(rows.Get(1))), energy = int(Number(rows.Get(2)));
        const std::string what = code + " model " + rows.Get(3).ToString();
        // [kind 0 electricity, 1 gas, 2 oil][mode 0 cooling, 1 heating]; transport.
        const double input[3][2] = {{Number(rows.Get(4)), Number(rows.Get(5))},
                                    {Number(rows.Get(7)), Number(rows.Get(8))},
                                    {Number(rows.Get(9)), Number(rows.Get(10))}};
        const double transport = Number(rows.Get(6));
        kinds.insert(code);
        if (family == "0500") {
            for (const auto& kind : input) EXPECT_EQ(kind[0] + kind[1], 0) << what;
            EXPECT_EQ(transport, 0) << what;
            continue;
        }
        const bool source = in(family, {"0000", "0001", "0002", "0007", "0011", "0012", "0051"});
        const bool secondary = family.compare(0, 2, "02") == 0 || in(family, {"0301", "0302", "0304"}) ||
                               in(code, {"010305", "010400", "010303", "010304", "010100", "010200", "010300"});
        for (int m = 0; m < 2; ++m) {
            if (modes != 3 && modes != m + 1) continue;
            if (source) {
                EXPECT_GT(input[energy - 1][m], 0) << what << " mode " << m;
            } else if (!secondary) {
                EXPECT_GT(input[0][m] > 0 ? input[0][m] : transport, 0) << what << " mode " << m;
            }
        }
        if (secondary) {
            EXPECT_GT(transport, 0) << what;
        }
    }
    // The electrode humidifier among them, the vaporizing and steam kinds
    // drawing nothing of their own.
    EXPECT_TRUE(kinds.count("030400"));
    EXPECT_FALSE(kinds.count("030401"));
    EXPECT_GT(kinds.size(), 40u);
}

}  // namespace
