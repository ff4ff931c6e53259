// The energy charges of a run, priced on the sample tariffs.
#include "cost/running/EnergyCost.h"
#include "cost/running/TariffCopy.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace R = EnergyRyoRecords;

namespace {

// Runs WriteEnergyCost for plan 1 on small project files and compares the fixed-width records of
// ENERGY.TM1, or the error text, with expected strings. SetUp copies the sample tariffs into the
// project and keeps the bytes of that file. A test then edits single tariff records, stores the
// plan's conditions with PutCost, passes the monthly energy in memory and starts the run. Results
// are read back by record number and byte offset. Tests that loop over cases restore the tariffs
// before each edit, because edits stay on disk.
class EnergyCostTest : public vrktest::ProjectFixture {
public:
    // Public because the case tables call it through an EnergyCostTest reference from inside
    // TEST_F bodies, which are derived classes and could not reach a protected member that way.
    template <class Record, class Edit>
    void EditTariff(int n, Edit edit)
    {
        // The whole record is read, changed and written back under the same number, so the fields
        // the edit leaves alone keep the values copied from the sample tariffs.
        Record r = Read<Record>("ENERGYRY.WK$", n);
        edit(r);
        vrktest::ProjectBuilder::Write("ENERGYRY.WK$", n, r);
    }
    // Sets the field `at` picks in each of the records to a text.
    template <class Record, class At>
    static std::function<void(EnergyCostTest&, const std::string&)> FieldOf(std::vector<int> records, At at)
    {
        // The records and the picker are captured by value because the returned function is called
        // long after FieldOf has ended. The picker has to return a reference, hence the "-> auto&"
        // of its callers: with a plain auto the text would go into a temporary copy and the record
        // would be written back unchanged.
        return [records, at](EnergyCostTest& t, const std::string& v) {
            for (int n : records) t.EditTariff<Record>(n, [&](Record& r) { at(r).SetRightText(v); });
        };
    }

protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        CopyDenkiRyoukin(1);   // サンプル電力: 高圧小口 first
        CopyGasRyoukin(1, 1);  // サンプルガス, 45 MJ/m³: 一般契約, 空調用契約, 大口契約
        CopyAburaRyoukin();
        CopyMizuRyoukin();
        // Taken after all four copies, so RestoreTariffs brings back electricity, gas, oil and
        // water together.
        tariffs_ = ReadFile(EnergyRyoPath());
    }

    // Record n of ENERGY.TM1 with its trailing blanks cut.
    std::string Energy(int n) { return RTrim(RecordOf(WorkPath("ENERGY.TM1"), n, 240)); }
    std::string Field(int n, std::size_t offset, std::size_t width)
    {
        const std::string r = RecordOf(WorkPath("ENERGY.TM1"), n, 240);
        return r.empty() ? "<none>" : r.substr(offset, width);
    }
    // Puts back the file as SetUp left it. Without this a case would run on the tariff edits of
    // the cases before it.
    void RestoreTariffs() { WriteFile(EnergyRyoPath(), tariffs_); }

    // Builds the conditions of one plan. Each flag string needs four characters, one per kind of
    // energy, with electricity first and gas second; the first string is for the main group and
    // the second for the sub group. A contract or gas kind of 0 leaves its field unset, which is
    // how a test states that nothing was chosen.
    static CostJyoukenPlanRecord Cost(const std::string& mainFlags, const std::string& subFlags, int contract,
                                      int mainKind, int subKind, const std::string& base = "",
                                      const std::string& share = "100")
    {
        CostJyoukenPlanRecord c;
        for (int j = 0; j < 4; ++j) {
            c.EnergyFLG[0][j].SetText(mainFlags.substr(std::size_t(j), 1));
            c.EnergyFLG[1][j].SetText(subFlags.substr(std::size_t(j), 1));
        }
        if (contract) c.DenkiKeiyakuIndex.SetInt(contract);
        if (mainKind) c.Keiyaku[0].GasKeiyakuIndex.SetInt(mainKind);
        if (subKind) c.Keiyaku[1].GasKeiyakuIndex.SetInt(subKind);
        c.KeiyakuDenryokuBase.SetRightText(base);
        c.KeiyakuRitu.SetRightText(share);
        return c;
    }
    // Record 1 belongs to plan 1, the plan number these tests pass to WriteEnergyCost. It has to
    // be written before the run, since the conditions reach the run only through this file and not
    // as an argument.
    static void PutCost(const CostJyoukenPlanRecord& c) { vrktest::ProjectBuilder::Write("COSTJYOP.WK1", 1, c); }

    std::string tariffs_;
};

// The accumulator of tests/cost/running/reference/energy_reference.py.
TukiEnergyTable HandFilled()
{
    // The indexes are plan, system (0 main, 1 sub) and month from January = 0. Value-initialised,
    // so quantities not set below stay 0, such as the main group's oil and water.
    TukiEnergyTable t{};
    for (int m = 0; m < 12; ++m) {
        TukiEnergy& a = t[0][0][std::size_t(m)];
        // The fractions are chosen to show the rounding of quantities. January's 8000.25 is
        // printed as 8000 and 1500.5 as 1501, where rounding halves to even would have given 1500.
        a.Denki[0] = 8000.25 + 250.5 * m;
        a.Denki[1] = 1500.5 + 10 * m;
        a.Denki[2] = 2000.0 + 100.25 * m;
        a.Gas = 300.4 + 55.5 * m;
        // The record prints the hours with the first index running fastest: [0][0], [1][0],
        // [0][1], [1][1], then the secondary side. With one decimal each, 150.25 shows as 150.3.
        a.UntenJikan[0][0] = 200.0 + m;
        a.UntenJikan[1][0] = 80.5;
        a.UntenJikan[0][1] = 150.25;
        a.UntenJikan[1][1] = 60.0;
        a.NijigawaUntenJikan = 240.0 + 2 * m;

        // The sub group uses all four kinds of energy, with gas volumes far above the main
        // group's, and leaves Denki[1] at 0 so that a zero discounted quantity is printed too.
        TukiEnergy& b = t[0][1][std::size_t(m)];
        b.Denki[0] = 1200.0 + 30.5 * m;
        b.Denki[2] = 400.5 + 5 * m;
        b.Gas = 9000.5 + 1500 * m;
        b.Abura = 500.25 + 20 * m;
        b.Mizu[0] = 50.5 + 40 * m;
        b.Mizu[1] = 40.4 + 32 * m;
        b.UntenJikan[0][0] = 100.0;
        b.UntenJikan[0][1] = 120.0 + m;
        // August gets 31 × 24 = 744 hours, the most a month can have. As "744.0" it fills its
        // five-character field, so it touches the field before it in record 22.
        b.NijigawaUntenJikan = m == 7 ? 744.0 : 310.0;
    }
    // Replaces the loop's values for July (9503.25 for the first) with ones that round to 10,000,
    // 2,001 and 3,000, so the month's charge can be checked by hand.
    t[0][0][6].Denki[0] = 10000.4;  // July
    t[0][0][6].Denki[1] = 2000.5;
    t[0][0][6].Denki[2] = 3000.0;
    // Lifts January's volume from 300.4 to 1234.4, which moves it to a higher fixed charge: 12,452
    // against the 1,892 of February's 356 m³.
    t[0][0][0].Gas = 1234.4;  // January
    return t;
}

// Printed by energy_reference.py: records 1 to 26 of ENERGY.TM1.
const char* const kExpected[26] = {
    "    86   38262    5153  105787   13959  163161   1172247     71498   3233891    194310   4671946    36    5288    2912    8200    663875    357180   1021055       0         0       0       0         0         0         0   5693001",
    "    86    5549       0   16009       0   21558    102658         0    278552         0    381210    12  150008   57004  207012  13092280   5590384  18682664    7719    849090    3252    2592   1089400    573920   1663320  21576284",
    "    495986    8000    1501    2000   11501    139200     20894     34800    349694    1234     12452         0    133840    146292                                                                200.0 80.5150.3 60.0240.0",
    "    402318    8251    1511    2100   11862    143567     21033     36540    355940     356      1892         0     44486     46378                                                                201.0 80.5150.3 60.0242.0",
    "    415437    8501    1521    2201   12223    147917     21172     38297    362186     411      1892         0     51359     53251                                                                202.0 80.5150.3 60.0244.0",
    "    428682    8752    1531    2301   12584    152285     21312     40037    368434     467      1892         0     58356     60248                                                                203.0 80.5150.3 60.0246.0",
    "    441591    9002    1541    2401   12944    156635     21451     41777    374663     522      6292         0     60636     66928                                                                204.0 80.5150.3 60.0248.0",
    "    454341    9253    1551    2501   13305    161002     21590     43517    380909     578      6292         0     67140     73432                                                                205.0 80.5150.3 60.0250.0",
    "    502885   10000    2001    3000   15001    185000     27764     55500    423064     633      6292         0     73529     79821                                                                206.0 80.5150.3 60.0252.0",
    "    493360    9754    1571    2702   14027    180449     21798     49987    407034     689      6292         0     80034     86326                                                                207.0 80.5150.3 60.0254.0",
    "    506362   10004    1581    2802   14387    185074     21936     51837    413647     744      6292         0     86423     92715                                                                208.0 80.5150.3 60.0256.0",
    "    505099   10255    1591    2902   14748    178437     22147     50495    405879     800      6292         0     92928     99220                                                                209.0 80.5150.3 60.0258.0",
    "    517310   10505    1601    3003   15109    182787     22286     52252    412125     855     12452         0     92733    105185                                                                210.0 80.5150.3 60.0260.0",
    "    529630   10756    1611    3103   15470    187154     22425     53992    418371     911     12452         0     98807    111259                                                                211.0 80.5150.3 60.0262.0",
    "   1003533    1200       0     401    1601     20880         0      6977     27857    9001     25000     10200    860496    895696     527     57970      51      40     12750      6000     22010100.0  0.0120.0  0.0310.0",
    "   1164669    1231       0     406    1637     21419         0      7064     28483   10501     25000     10200   1003896   1039096     548     60280      91      72     22750     10800     36810100.0  0.0121.0  0.0310.0",
    "   1343548    1261       0     411    1672     21941         0      7151     29092   12001     25000     10200   1147296   1182496     569     62590     131     104     43230     22880     69370100.0  0.0122.0  0.0310.0",
    "   1372524    1292       0     416    1708     22481         0      7238     29719   13501     25000     10200   1152985   1188185     591     65010     171     136     56430     29920     89610100.0  0.0123.0  0.0310.0",
    "   1523783    1322       0     421    1743     23003         0      7325     30328   15001     25000     10200   1281085   1316285     612     67320     211     168     69630     36960    109850100.0  0.0124.0  0.0310.0",
    "   1675059    1353       0     426    1779     23542         0      7412     30954   16501     25000     10200   1409185   1444385     633     69630     251     200     82830     44000    130090100.0  0.0125.0  0.0310.0",
    "   1828315    1383       0     431    1814     25586         0      7974     33560   18001     25000     10200   1537285   1572485     654     71940     291     232     96030     51040    150330100.0  0.0126.0  0.0310.0",
    "   1979630    1414       0     436    1850     26159         0      8066     34225   19501     25000     10200   1665385   1700585     675     74250     331     264    109230     58080    170570100.0  0.0127.0  0.0744.0",
    "   2130928    1444       0     441    1885     26714         0      8159     34873   21001     25000     10200   1793485   1828685     696     76560     371     296    122430     65120    190810100.0  0.0128.0  0.0310.0",
    "   2280130    1475       0     446    1921     25665         0      7760     33425   22501     25000     10200   1921585   1956785     717     78870     411     328    135630     72160    211050100.0  0.0129.0  0.0310.0",
    "   2431389    1505       0     451    1956     26187         0      7847     34034   24001     25000     10200   2049685   2084885     738     81180     451     360    148830     79200    231290100.0  0.0130.0  0.0310.0",
    "   2842776    1536       0     456    1992     26726         0      7934     34660   25501     25000     10200   2437896   2473096     759     83490     491     392    162030     86240    251530100.0  0.0131.0  0.0310.0",
};

// The coefficient 45 equals the sample district's 45 MJ/m³, so gas volumes pass through unchanged
// and 1234.4 is printed as 1234. The 70 is a percentage of the power the contract demand is based
// on.
const EnergyPricing kPricing{45, 39, 70, 1, 1, 2};  // 406, 407, 602; gas supplier 1, 灯油, 口径20mm

TEST_F(EnergyCostTest, PricesHandFilledPlanAsTheReferenceScript)
{
    // A base of 123 kW at a share of 100 gives 123 × 70 / 100 = 86.1, so a demand of 86 kW. The
    // basic charge for it falls on the main group alone: the sub group's January electricity is
    // 20,880 + 6,977 = 27,857 with no demand part.
    CostJyoukenPlanRecord c = Cost("1100", "1111", 1, 1, 3, "123");
    c.Keiyaku[0].GasSyouhiryou.SetRightText("35.6");
    c.Keiyaku[1].GasSyouhiryou.SetRightText("12.5");
    PutCost(c);
    // The other fields are filled beforehand so that the comparison at the end can show that the
    // run replaces EnergyHi and leaves the rest of the record as it was.
    SougouPRecord before;
    before.Seinou[0][0].Text.SetText("ガス焚き吸収式");
    before.ShihonHi.SetInt(123456789);
    before.EnergyHi.SetInt(1);
    vrktest::ProjectBuilder::Write("SOUGOUP.TM1", 1, before);

    WriteEnergyCost(HandFilled(), {1}, kPricing);

    // Records 1 and 2 hold the year of the main and sub groups, 3 to 14 the main group's months
    // and 15 to 26 the sub group's. Month m from 0 is therefore record 3 + m or 15 + m.
    for (int n = 1; n <= 26; ++n) EXPECT_EQ(Energy(n), kExpected[n - 1]) << "record " << n;
    EXPECT_EQ(Energy(27), "");
    // Anchors worked out by hand: July's electricity of the main group
    // (86 kW × 1,800 + 10,000 × 18.50 + 2,001 × 18.50 × 0.75 + 3,000 × 18.50)
    // and January's gas (12,452 + 1,234 × 108.46).
    EXPECT_EQ(Field(3 + 6, 72, 10), "    423064");
    EXPECT_EQ(Field(3 + 0, 120, 10), "    146292");

    // The plan's energy cost is the sum of the two yearly totals that end records 1 and 2:
    // 5,693,001 + 21,576,284 = 27,269,285.
    const SougouPRecord after = Read<SougouPRecord>("SOUGOUP.TM1", 1);
    EXPECT_EQ(after.EnergyHi.Text(), "    27269285");
    SougouPRecord expected = before;
    expected.EnergyHi = after.EnergyHi;
    EXPECT_EQ(RecordImage(after), RecordImage(expected));
    EXPECT_FALSE(std::filesystem::exists(WorkPath("ENERGY.TM2")));
}

// A small plan: the main group with electricity and gas, 100 kWh and 10 m³ a
// month under 高圧小口 and 一般契約, no contract demand.
struct Scenario {
    // The cost record is only a value here; it has no effect on a run until PutCost has stored it.
    CostJyoukenPlanRecord cost;
    TukiEnergyTable energy{};
    // Gas supplier 1 with no oil and no water chosen, which fits the flags "1100" the scenarios
    // start from.
    EnergyPricing pricing{45, 39, 70, 1, 0, 0};
};

// Starts every case from the same small plan, changes one thing and checks only the fields that
// the change should move, so a failure points at one rule.
TEST_F(EnergyCostTest, SeasonsUnitsFlagsAndRoundingAsTheTariffRulesSay)
{
    struct Expect {
        int record;
        std::size_t offset, width;
        const char* text;
    };
    struct Case {
        const char* name;
        // Gets both the fixture and the scenario because a rule may depend on the tariff file on
        // disk or on the values handed to the run.
        std::function<void(EnergyCostTest&, Scenario&)> edit;
        std::vector<Expect> expect;
    };
    // Byte offsets within a monthly record: the charge for Denki[0], the fixed gas charge, the gas
    // volume and the quantity of Denki[0]. Quantities are 8 bytes wide and charges 10. Records 1
    // and 2 have a layout of their own, so these offsets do not apply to them.
    constexpr std::size_t kDenkiRyoukin0 = 42, kTeigaku = 90, kGasQty = 82, kDenkiQty0 = 10;
    // Record numbers of the main group's months: January is 3, so July is 3 + 6 = 9.
    const int jan = 3, mar = 5, jul = 9, nov = 13, dec = 14;
    // Without a contract demand, 100 kWh cost 100 × 18.50 = 1850 in summer and 100 × 17.40 = 1740
    // in the other season. A season from 12 to 2 runs over the turn of the year, leaving nine
    // summer months, or 900 kWh, and 300 kWh for the rest. Gas of 10 m³ falls in the bracket
    // charged 759 by the month, 1056 by the winter's 4 × 10 m³ and 1232 by the year's 120 m³. In
    // the last case 70 kW × 1,800 + 1,740 = 127,740.
    const Case cases[] = {
        {"other season December to February",
         [](EnergyCostTest& t, Scenario&) {
             t.EditTariff<DenkiGaisyaRecord>(1, [](auto& r) { r.Kikan21.SetInt(12), r.Kikan22.SetInt(2); });
         },
         {{jan, kDenkiRyoukin0, 10, "      1740"}, {mar, kDenkiRyoukin0, 10, "      1850"},
          {nov, kDenkiRyoukin0, 10, "      1850"}, {dec, kDenkiRyoukin0, 10, "      1740"},
          {1, 6, 8, "     900"}, {1, 22, 8, "     300"}}},
        {"Kikan21 blank: summer all year",
         [](EnergyCostTest& t, Scenario&) { t.EditTariff<DenkiGaisyaRecord>(1, [](auto& r) { r.Kikan21.Clear(); }); },
         {{jan, kDenkiRyoukin0, 10, "      1850"}, {dec, kDenkiRyoukin0, 10, "      1850"}}},
        {"Kikan22 blank: the other season all year",
         [](EnergyCostTest& t, Scenario&) {
             t.EditTariff<DenkiGaisyaRecord>(1, [](auto& r) { r.Kikan21.SetInt(4), r.Kikan22.Clear(); });
         },
         {{jan, kDenkiRyoukin0, 10, "      1740"}, {jul, kDenkiRyoukin0, 10, "      1740"}, {1, 6, 8, "       0"}}},
        {"gas unit m3/年: the year's 120 m³ choose one bracket for every month",
         [](EnergyCostTest& t, Scenario&) {
             t.EditTariff<GasKeiyakuRecord>(13, [](auto& r) { r.ShiyouryouTaniID1.SetInt(2), r.ShiyouryouTaniID2.SetInt(2); });
         },
         {{jan, kTeigaku, 10, "      1232"}, {jul, kTeigaku, 10, "      1232"}}},
        {"gas unit m3/期間 in winter: the winter's 40 m³",
         [](EnergyCostTest& t, Scenario&) {
             t.EditTariff<GasKeiyakuRecord>(13, [](auto& r) { r.ShiyouryouTaniID2.SetInt(3); });
         },
         {{jan, kTeigaku, 10, "      1056"}, {jul, kTeigaku, 10, "       759"}}},
        {"district 45 MJ against coefficient 90: twice the volume",
         [](EnergyCostTest&, Scenario& s) { s.pricing.gasNetsuryou = 90; },
         {{jan, kGasQty, 8, "      20"}}},
        {"electricity flag off: monthly fields blank, nothing charged",
         [](EnergyCostTest&, Scenario& s) { s.cost.EnergyFLG[0][0].SetText("0"); },
         {{jan, kDenkiQty0, 8, "        "}, {jan, 72, 10, "          "}, {1, 86, 10, "         0"},
          {jan, 0, 10, "      2212"}}},
        {"gas flag off: monthly fields blank, the annual gas shown",
         [](EnergyCostTest&, Scenario& s) { s.cost.EnergyFLG[0][1].SetText(" "); },
         {{jan, kGasQty, 8, "        "}, {jan, 120, 10, "          "}, {1, 118, 8, "     120"},
          {1, 146, 10, "         0"}}},
        {"0.5 kWh is charged as 1 kWh",
         [](EnergyCostTest&, Scenario& s) { s.energy[0][0][0].Denki[0] = 0.5; },
         {{jan, kDenkiQty0, 8, "       1"}, {jan, kDenkiRyoukin0, 10, "        17"}}},
        {"744 hours fill their field as 744.0",
         [](EnergyCostTest&, Scenario& s) { s.energy[0][0][0].UntenJikan[1][1] = 744; },
         {{jan, 209, 5, "744.0"}, {jan, 194, 5, "  0.0"}}},
        {"no sub system: its records are written with the plan's demand",
         [](EnergyCostTest&, Scenario& s) { s.cost.KeiyakuDenryokuBase.SetInt(100); },
         {{2, 0, 6, "    70"}, {2, 220, 10, "         0"}, {15, 0, 10, "         0"}, {26, 194, 25, "  0.0  0.0  0.0  0.0  0.0"},
          {jan, 72, 10, "    127740"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreTariffs();
        std::filesystem::remove(WorkPath("ENERGY.TM1"));
        Scenario s;
        s.cost = Cost("1100", "0000", 1, 1, 0);
        for (auto& month : s.energy[0][0]) month.Denki[0] = 100, month.Gas = 10;
        // The edit comes after the defaults, which would overwrite it, and before PutCost, since
        // several edits change the cost record that PutCost stores.
        c.edit(*this, s);
        PutCost(s.cost);
        WriteEnergyCost(s.energy, {1}, s.pricing);
        for (const Expect& e : c.expect)
            EXPECT_EQ(Field(e.record, e.offset, e.width), e.text) << "record " << e.record << " at " << e.offset;
    }
}

// A refused run has to leave no trace: no ENERGY.TM1, and the plan's earlier EnergyHi still in
// SOUGOUP.TM1. Each message is matched as a part of the error text, so wording around it may
// change.
TEST_F(EnergyCostTest, BadInputFailsNamingItAndWritesNoEnergyFile)
{
    struct Case {
        const char* message;
        std::function<void(EnergyCostTest&, Scenario&)> edit;
    };
    // Months outside the calendar are refused with their record and field. Contract 11 is reported
    // like a blank one, as not decided, while 4 is reported as missing from a list of three. The
    // last two cases overflow a field: 123456789 has nine digits for eight places, and 999,999 kW
    // gives a demand of 699,999 kW, so nine other-season months come to 9 × (699,999 × 1,800 +
    // 1,740) = 11,339,999,460, eleven digits for ten places.
    const Case cases[] = {
        {"ENERGYRY.WK$ レコード 1 Kikan21: 13",
         [](EnergyCostTest& t, Scenario&) { t.EditTariff<DenkiGaisyaRecord>(1, [](auto& r) { r.Kikan21.SetInt(13); }); }},
        {"ENERGYRY.WK$ レコード 12 Kikan21: -1",
         [](EnergyCostTest& t, Scenario&) { t.EditTariff<GasGaisyaRecord>(12, [](auto& r) { r.Kikan21.SetInt(-1); }); }},
        {"プラン1: 電気の契約が決まっていません。\r\n「ランニングコスト計算」の「契約電力」",
         [](EnergyCostTest&, Scenario& s) { s.cost.DenkiKeiyakuIndex.Clear(); }},
        {"プラン1 サブ: ガスの契約種類が選ばれていません。\r\n「ランニングコスト計算」の「契約種類」で選んでから",
         [](EnergyCostTest&, Scenario& s) { s.cost.EnergyFLG[1][1].SetText("1"); }},
        {"プラン1: 電気の契約が決まっていません。",
         [](EnergyCostTest&, Scenario& s) { s.cost.DenkiKeiyakuIndex.SetInt(11); }},
        {"プラン1: 電気の契約 (4 番目) が「料金単価...」の「電気」にありません。",
         [](EnergyCostTest&, Scenario& s) { s.cost.DenkiKeiyakuIndex.SetInt(4); }},  // three contracts
        {"プラン1 メイン: ガスの契約種類 (4 番目) が「料金単価...」の「ガス」にありません。",
         [](EnergyCostTest&, Scenario& s) { s.cost.Keiyaku[0].GasKeiyakuIndex.SetInt(4); }},
        {"ENERGY.TM1 レコード 3: 123456789",
         [](EnergyCostTest&, Scenario& s) { s.energy[0][0][0].Denki[1] = 123456789; }},
        {"ENERGY.TM1 レコード 1: 11339999460",
         [](EnergyCostTest&, Scenario& s) { s.cost.KeiyakuDenryokuBase.SetInt(999999); }},
    };
    SougouPRecord sougou;
    // A recognisable earlier result; finding 42 again after each case shows that the failed run
    // did not touch it.
    sougou.EnergyHi.SetInt(42);
    vrktest::ProjectBuilder::Write("SOUGOUP.TM1", 1, sougou);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RestoreTariffs();
        Scenario s;
        s.cost = Cost("1100", "0000", 1, 1, 0);
        for (auto& month : s.energy[0][0]) month.Denki[0] = 100, month.Gas = 10;
        c.edit(*this, s);
        PutCost(s.cost);
        try {
            WriteEnergyCost(s.energy, {1}, s.pricing);
            // Reached only if the run did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const VrkError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(WorkPath("ENERGY.TM1")));
        EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.TM1", 1).EnergyHi.Text(), "          42");
    }
}

// Every price and rate a charge reads, blank (an editor's cleared cell) or
// negative, and a calorific value a volume is converted with, blank, 0 or
// negative, or so small that the volumes it gives fit no figure, fails the
// run: never charged as 0, never paid back, never a volume left unconverted
// (a district of -5 MJ/m³ charged minus nine million yen), never an overflow. The refusal says it in the tariff dialog's words: plan and system,
// the page and the field's caption with its contract or band, the value as
// found, that it is the project's own copy, and the step that mends it.
TEST_F(EnergyCostTest, EveryPriceOrCalorificValueBlankOrBelowItsRangeIsRefusedInTheDialogsWords)
{
    using Edit = std::function<void(EnergyCostTest&, const std::string&)>;
    // One price, rate or calorific value: the dialog page and caption the refusal must quote, and
    // the setter that spoils it. The flags widen the values tried and change the text expected.
    struct Field {
        const char* page;
        const char* caption;
        Edit edit;
        bool calorific = false;  // 0 is refused too, and the step takes the master's
        const char* range = nullptr;  // a share: past 1 is refused too, the range said
    };
    const int contract = R::DenkiKeiyakuFirst, supplier = R::DenkiGaisya;
    // Both periods' records of the bracket are spoiled together. The expected captions still say
    // 冬期, the period January falls in.
    const std::vector<int> bracketA = {R::GasRyoukin(1, 1, 0), R::GasRyoukin(1, 2, 0)};  // 一般契約, both periods
    const Field fields[] = {
        {"電気", "基本料金 (高圧小口)",
         FieldOf<DenkiKeiyakuRecord>({contract}, [](auto& r) -> auto& { return r.KihonRyoukin; })},
        {"電気", "夏季 電気料金 (高圧小口)",
         FieldOf<DenkiKeiyakuRecord>({contract}, [](auto& r) -> auto& { return r.DenkiRyoukin1; })},
        {"電気", "他季 電気料金 (高圧小口)",
         FieldOf<DenkiKeiyakuRecord>({contract}, [](auto& r) -> auto& { return r.DenkiRyoukin2; })},
        {"電気", "蓄熱割引 夏季割引率 (サンプル電力)",
         FieldOf<DenkiGaisyaRecord>({supplier}, [](auto& r) -> auto& { return r.YakanWaribikiRitu1; }), false,
         "0 から 1 までの割合"},
        {"電気", "蓄熱割引 他季割引率 (サンプル電力)",
         FieldOf<DenkiGaisyaRecord>({supplier}, [](auto& r) -> auto& { return r.YakanWaribikiRitu2; }), false,
         "0 から 1 までの割合"},
        {"ガス", "冬期 定額基本料金 (一般契約 区分 A)",
         FieldOf<GasRyoukinRecord>(bracketA, [](auto& r) -> auto& { return r.TeigakuKihonRyoukin; })},
        {"ガス", "冬期 流量基本料金 (一般契約 区分 A)",
         FieldOf<GasRyoukinRecord>(bracketA, [](auto& r) -> auto& { return r.RyuuryouKihonRyoukin; })},
        {"ガス", "冬期 従量料金 (一般契約 区分 A)",
         FieldOf<GasRyoukinRecord>(bracketA, [](auto& r) -> auto& { return r.JyuuryouRyoukin; })},
        {"ガス", "地区の発熱量 (サンプルガス)",
         FieldOf<GasGaisyaRecord>({R::GasGaisya}, [](auto& r) -> auto& { return r.GasChiku; }), true},
        {"油", "単価 (灯油)", FieldOf<AburaRyoukinRecord>({R::AburaFirst}, [](auto& r) -> auto& { return r.Tanka; })},
        {"油", "発熱量 (灯油)",
         FieldOf<AburaRyoukinRecord>({R::AburaFirst}, [](auto& r) -> auto& { return r.Hatuneturyou; }), true},
        {"水", "基本料金 上水道 (口径13mm)",
         FieldOf<MizuKihonRecord>({R::MizuKihonFirst}, [](auto& r) -> auto& { return r.KihonRyoukin[0]; })},
        {"水", "基本料金 下水道 (口径13mm)",
         FieldOf<MizuKihonRecord>({R::MizuKihonFirst}, [](auto& r) -> auto& { return r.KihonRyoukin[1]; })},
        {"水", "従量料金 上水道 (100 m3以下)",
         FieldOf<MizuJyuuryouRecord>({R::MizuJyuuryouFirst}, [](auto& r) -> auto& { return r.JyuuryouRyoukin[0]; })},
        {"水", "従量料金 下水道 (100 m3以下)",
         FieldOf<MizuJyuuryouRecord>({R::MizuJyuuryouFirst}, [](auto& r) -> auto& { return r.JyuuryouRyoukin[1]; })},
    };
    // Each month has a quantity of everything priced, so that each field in the table is really
    // read. The 50 in Denki[1] brings in the discount rates, 10 m³ of gas stays in bracket A, and
    // 5 and 4 m³ of water stay in the band up to 100 m³. A quantity outside those bands would take
    // its price from a record the test does not spoil.
    TukiEnergyTable energy{};
    for (auto& month : energy[0][0]) {
        month.Denki[0] = 100, month.Denki[1] = 50, month.Gas = 10, month.Abura = 20;
        month.Mizu[0] = 5, month.Mizu[1] = 4;
    }
    const EnergyPricing pricing{45, 39, 70, 1, 1, 1};  // gas supplier 1, 灯油, 口径13mm
    PutCost(Cost("1111", "0000", 1, 1, 0));
    RestoreTariffs();
    // Shows that the plan can be priced with the tariffs as copied, so a later refusal comes from
    // the edited field. Its result file is removed because the loop checks that none exists.
    WriteEnergyCost(energy, {1}, pricing);  // every price as copied: priced
    std::filesystem::remove(WorkPath("ENERGY.TM1"));
    SougouPRecord sougou;
    // Written after the successful run, which would have replaced the 42 with its own total.
    sougou.EnergyHi.SetInt(42);
    vrktest::ProjectBuilder::Write("SOUGOUP.TM1", 1, sougou);
    for (const Field& f : fields) {
        // A cleared cell, a negative number and a text that is no number; the refusal must quote
        // each of them as found.
        std::vector<std::string> values = {"", "-5", "x"};
        // For gas, 0.00001 turns 10 m³ into 10 × 45 / 0.00001 = 45,000,000 m³ a month. That still
        // fits the eight places of a monthly volume, but the year's 540,000,000 does not.
        if (f.calorific) values.push_back("0");
        // So small that the year's gas it gives fits no figure of the results:
        // named here, never an overflow of a record.
        if (f.calorific && std::string(f.page) == "ガス") values.push_back("0.00001");
        // A discount past the whole charge (the display format holds up to 9.999).
        if (f.range) values.insert(values.end(), {"1.001", "1.500", "5.5"});
        for (const std::string& value : values) {
            SCOPED_TRACE(std::string(f.caption) + " \"" + value + "\"");
            RestoreTariffs();
            f.edit(*this, value);
            try {
                WriteEnergyCost(energy, {1}, pricing);
                ADD_FAILURE() << "priced";
            } catch (const VrkError& e) {
                // Only the gas district's calorific value is mended by copying the master's
                // tariffs. The oil's calorific value, like the prices and rates, is typed into the
                // tariff dialog.
                const std::string mend =
                    f.calorific && std::string(f.page) == "ガス"
                        ? "「ランニングコスト計算」の「マスターの料金にする」で、マスターの地区の発熱量を写してから計算してください。"
                        : "「ランニングコスト計算」の「料金単価...」で値を入力してから、計算してください。";
                const std::string what = e.what();
                // The first paragraph, up to the blank line, is compared in full, so an extra or
                // missing word fails. The allowed range is expected only for the discount rates.
                EXPECT_EQ(what.substr(0, what.find("\r\n\r\n")),
                          "料金単価の値が空欄か不正です。\r\nプラン1 メイン: " + std::string(f.caption) + " 値 \"" + value +
                              "\"" + (f.range ? std::string(" (") + f.range + ")" : std::string()));
                // The later text is only searched for, but as one piece: the page, the note that
                // this is the project's own value and the mending step must follow one another.
                EXPECT_NE(what.find("これはこのプロジェクトの料金単価 (「料金単価...」の「" + std::string(f.page) +
                                    "」) の値で、マスターの値ではありません。\r\n" + mend),
                          std::string::npos)
                    << what;
                // Never a column name or the work file's internal name.
                EXPECT_EQ(what.find("ENERGYRY"), std::string::npos) << what;
                EXPECT_EQ(what.find("Ryoukin"), std::string::npos) << what;
            }
            EXPECT_FALSE(std::filesystem::exists(WorkPath("ENERGY.TM1")));
            EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.TM1", 1).EnergyHi.Text(), "          42");
        }
    }
}

// The month 13 that fails a run in the bad-input test is harmless here, because the last three
// zeros of the pricing choose no gas supplier, oil or water and the gas flag is off.
TEST_F(EnergyCostTest, GasPeriodsAreNotReadWithoutAGasSupplier)
{
    EditTariff<GasGaisyaRecord>(12, [](auto& r) { r.Kikan21.SetInt(13); });
    PutCost(Cost("1000", "0000", 1, 0, 0));
    TukiEnergyTable energy{};
    energy[0][0][0].Gas = 10;
    WriteEnergyCost(energy, {1}, EnergyPricing{45, 39, 70, 0, 0, 0});
    // With no periods to go by, January's 10 m³ is counted in the other period at offset 102,
    // though with the sample supplier January belongs to winter, whose volume stands at offset
    // 110.
    EXPECT_EQ(Field(1, 102, 8), "      10");  // the other period, unconverted
}

}  // namespace
