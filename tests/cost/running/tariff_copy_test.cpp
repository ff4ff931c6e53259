// The tariff set filled from the tariff masters.
#include "platform/MasterValue.h"
#include "cost/running/TariffCopy.h"
#include "cost/running/TariffLists.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "base/cp932.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "tests/support/UserTextScan.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <string>

namespace R = EnergyRyoRecords;

namespace {

class TariffCopyTest : public vrktest::ProjectFixture {
protected:
    // Record n's Shift-JIS bytes as stored (blanks past the end of the file).
    std::string Text(int n)
    {
        const auto r = Read<GasRyoukinRecord>("ENERGYRY.WK$", n);
        return std::string(RecordImage(r));
    }
    bool Blank(int n) { return RTrim(Text(n)).empty(); }
};

const char* const kOilAndWater = R"(
INSERT INTO AburaRyoukin (AburaTypeID, AburaName, Hatuneturyou, Tanka) VALUES (1, 'KEROSENE', 37, 110), (2, 'A-OIL', 39.1, 95);
INSERT INTO MizuKihonRyoukin (KihonRyoukinID, KihonRyoukinName, KihonRyoukin1, KihonRyoukin2) VALUES
  (1, 'BORE13', 1600, 960), (2, 'BORE20', 2300, NULL), (3, 'BORE25', 3400, 960);
INSERT INTO MizuJyuuryouRyoukin (ShiyouryouKukaku, JyuuryouRyoukin1, JyuuryouRyoukin2) VALUES
  (0, 500, 300), (20, 250, 150), (1000, 330, 220);
)";

TEST_F(TariffCopyTest, NewSetHasBlankHeadersAndListsThenOilAndWater)
{
    MakeMaster(kOilAndWater);
    ASSERT_FALSE(std::filesystem::exists(EnergyRyoPath()));
    EXPECT_TRUE(CopyAburaRyoukin().changed);
    const TariffCopyResult water = CopyMizuRyoukin();
    EXPECT_TRUE(water.changed);
    EXPECT_TRUE(water.leftOut.empty());

    // Each group is written to its end, blank records too, so that the file
    // ends where the water's group ends; 1 to 222 stand blank.
    EXPECT_EQ(std::filesystem::file_size(EnergyRyoPath()), 255u * 100u);
    for (int n = 1; n <= 222; ++n) ASSERT_TRUE(Blank(n)) << n;
    EXPECT_EQ(RTrim(Text(223)), "KEROSENE                  37   110");
    EXPECT_EQ(RTrim(Text(224)), "A-OIL                   39.1    95");
    EXPECT_TRUE(Blank(225));
    EXPECT_EQ(RTrim(Text(226)), "BORE13                  1600   960");
    EXPECT_EQ(RTrim(Text(227)), "BORE20                  2300");  // a Null charge is an empty field
    EXPECT_EQ(RTrim(Text(228)), "BORE25                  3400   960");
    for (int n = 229; n <= 240; ++n) EXPECT_TRUE(Blank(n)) << n;
    // Bounds left-aligned, ascending; the master's bound 0 (never priced) goes last.
    EXPECT_EQ(RTrim(Text(241)), "20       250   150");
    EXPECT_EQ(RTrim(Text(242)), "1000     330   220");
    EXPECT_EQ(RTrim(Text(243)), "0        500   300");
    for (int n = 244; n <= 255; ++n) EXPECT_TRUE(Blank(n)) << n;

    EXPECT_EQ(ReadAburaNames(), (std::vector<std::string>{"KEROSENE", "A-OIL"}));
    EXPECT_EQ(ReadMizuKihonNames(), (std::vector<std::string>{"BORE13", "BORE20", "BORE25"}));
    EXPECT_TRUE(ReadDenkiKeiyakuList().empty());
    EXPECT_TRUE(ReadGasKeiyakuNames().empty());
    // Copying again changes nothing.
    EXPECT_FALSE(CopyAburaRyoukin().changed);
    EXPECT_FALSE(CopyMizuRyoukin().changed);
}

const char* const kDenki = R"(
INSERT INTO DenkiGaisya VALUES (1, 'POWER CO', 7, 9, 10, 6, 22, 8, 0.25, 0.2), (2, 'FLAT CO', 1, 12, 0, 0, NULL, NULL, 0.2, NULL);
INSERT INTO DenkiRyoukin (DenkiGaisyaID, DenkiKeiyakuID, TekiyouKeiyakuDenryoku, DenkiKeiyakuName, KihonRyoukin, DenkiRyoukin1, DenkiRyoukin2) VALUES
  (1, 1, 2000, 'LARGE', 1950, 17.6, 16.5),
  (1, 1, 99999999, 'EXTRA', 1900, 16.8, 15.7),
  (1, 2, 500, 'SMALL', 1800, 18.5, 17.4),
  (2, 1, 500, 'FLAT', 1750, 17.9, 0);
)";

TEST_F(TariffCopyTest, ElectricitySupplierFillsItsContractsInDemandOrderAndBlanksTheRest)
{
    MakeMaster(kDenki);
    CopyDenkiRyoukin(2);  // one contract, then replaced by three
    const TariffCopyResult r = CopyDenkiRyoukin(1);
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.leftOut.empty());
    EXPECT_EQ(RTrim(Text(1)), "POWER CO             7 910 622 80.2500.200");
    EXPECT_EQ(RTrim(Text(2)), "SMALL          500  1800  18.50  17.40");
    EXPECT_EQ(RTrim(Text(3)), "LARGE         2000  1950  17.60  16.50");
    EXPECT_EQ(RTrim(Text(4)), "EXTRA     99999999  1900  16.80  15.70");
    for (int n = 5; n <= 11; ++n) EXPECT_TRUE(Blank(n)) << n;
    const auto list = ReadDenkiKeiyakuList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "SMALL");
    EXPECT_EQ(list[2].tekiyouKeiyakuDenryoku, 99999999);

    EXPECT_FALSE(CopyDenkiRyoukin(1).changed);
    CopyDenkiRyoukin(2);
    EXPECT_EQ(RTrim(Text(1)), "FLAT CO              112 0 0    0.200");
    EXPECT_TRUE(Blank(3));
    // A supplier the master does not hold: blank header and contracts.
    EXPECT_TRUE(CopyDenkiRyoukin(9).changed);
    for (int n = 1; n <= 11; ++n) EXPECT_TRUE(Blank(n)) << n;
}

TEST_F(TariffCopyTest, TwelveContractsKeepTheTenLowestWithOneMessage)
{
    std::string rows = "INSERT INTO DenkiGaisya (DenkiGaisyaID, DenkiGaisyaName) VALUES (1, 'BIG CO');\n";
    for (int i = 12; i >= 1; --i)
        rows += "INSERT INTO DenkiRyoukin VALUES (1, 1, " + std::to_string(100 * i) + ", 'C" + std::to_string(i) +
                "', 1000, 10, 9);\n";
    MakeMaster(rows);
    const TariffCopyResult r = CopyDenkiRyoukin(1);
    ASSERT_EQ(r.leftOut.size(), 1u);
    EXPECT_NE(r.leftOut[0].find("DenkiRyoukin"), std::string::npos) << r.leftOut[0];
    const auto list = ReadDenkiKeiyakuList();
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front().tekiyouKeiyakuDenryoku, 100);
    EXPECT_EQ(list.back().tekiyouKeiyakuDenryoku, 1000);
    EXPECT_FALSE(Blank(R::GasGaisya - 1));
    EXPECT_TRUE(Blank(R::GasGaisya));  // nothing written past the range
}

const char* const kGas = R"(
INSERT INTO GasGaisya VALUES (1, 'GAS CO', 4, 11, 12, 3);
INSERT INTO GasChiku VALUES (1, 1, 45), (1, 2, 46.04655);
INSERT INTO GasKeiyaku (GasGaisyaID, GasKeiyakuID, GasKeiyakuName, TekiyouJyouken, ShiyouryouTaniID1, ShiyouryouTaniID2) VALUES
  (1, 1, 'GENERAL', 'ANY USE', 1, 1), (1, 3, 'LARGE', 'OVER 100000', 2, 3);
INSERT INTO GasRyoukin VALUES
  (1, 1, 1, 1, 0, 'TOP', 12452, 0, 108.46),
  (1, 1, 1, 1, 20, 'A', 759, 0, 145.31),
  (1, 1, 1, 1, 80, 'B', 1056, 0, 130.46),
  (1, 1, 3, 1, 300000, 'A', 25000, 850, 85.4),
  (1, 1, 3, 2, 300000, 'A', 25000, 850, 95.6),
  (1, 1, 3, 2, 99999999, 'B', 25000, 780, 89.9),
  (1, 2, 1, 1, 20, 'A', 759, 0, 148.65);
)";

TEST_F(TariffCopyTest, GasKindsArePackedAndTheirBracketsFollowThePackedPosition)
{
    MakeMaster(kGas);
    const TariffCopyResult r = CopyGasRyoukin(1, 1);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(RTrim(Text(12)), "GAS CO                     45 41112 3");
    EXPECT_EQ(RTrim(Text(13)), "GENERAL               11ANY USE");
    EXPECT_EQ(RTrim(Text(14)), "LARGE                 23OVER 100000");
    for (int n = 15; n <= 22; ++n) EXPECT_TRUE(Blank(n)) << n;
    EXPECT_EQ(ReadGasKeiyakuNames(), (std::vector<std::string>{"GENERAL", "LARGE"}));

    // Kind 1, period 1: bounded brackets ascending, the master's bound 0 last.
    EXPECT_EQ(RTrim(Text(23)), "A               20   759     0 145.31");
    EXPECT_EQ(RTrim(Text(24)), "B               80  1056     0 130.46");
    EXPECT_EQ(RTrim(Text(25)), "TOP              0 12452     0 108.46");
    for (int n = 26; n <= 42; ++n) EXPECT_TRUE(Blank(n)) << n;
    // The second packed kind (master ID 3): records 43 to 62.
    EXPECT_EQ(RTrim(Text(43)), "A           300000 25000   850  85.40");
    for (int n = 44; n <= 52; ++n) EXPECT_TRUE(Blank(n)) << n;
    EXPECT_EQ(RTrim(Text(53)), "A           300000 25000   850  95.60");
    EXPECT_EQ(RTrim(Text(54)), "B         99999999 25000   780  89.90");
    for (int n = 55; n <= 222; ++n) ASSERT_TRUE(Blank(n)) << n;

    // Another district replaces every bracket; one the master lacks blanks them and the calorific value.
    CopyGasRyoukin(1, 2);
    EXPECT_EQ(RTrim(Text(12)), "GAS CO               46.04655 41112 3");
    EXPECT_EQ(RTrim(Text(23)), "A               20   759     0 148.65");
    EXPECT_TRUE(Blank(24));
    EXPECT_TRUE(Blank(43));
    CopyGasRyoukin(1, 7);
    EXPECT_EQ(RTrim(Text(12)), "GAS CO                        41112 3");
    EXPECT_TRUE(Blank(23));
    EXPECT_EQ(ReadGasKeiyakuNames().size(), 2u);
}

TEST_F(TariffCopyTest, ElevenBracketsKeepTenWithOneMessageForTheTable)
{
    std::string rows = "INSERT INTO GasGaisya (GasGaisyaID, GasGaisyaName) VALUES (1, 'GAS CO');\n"
                       "INSERT INTO GasKeiyaku (GasGaisyaID, GasKeiyakuID, GasKeiyakuName) VALUES (1, 1, 'K');\n";
    for (int p = 1; p <= 2; ++p)
        for (int i = 1; i <= 11; ++i)
            rows += "INSERT INTO GasRyoukin VALUES (1, 1, 1, " + std::to_string(p) + ", " + std::to_string(i * 10) +
                    ", 'B" + std::to_string(i) + "', 1, 0, 1);\n";
    MakeMaster(rows);
    const TariffCopyResult r = CopyGasRyoukin(1, 1);
    ASSERT_EQ(r.leftOut.size(), 1u);
    EXPECT_NE(r.leftOut[0].find("GasRyoukin"), std::string::npos);
    EXPECT_EQ(RTrim(Text(32)), "B10            100     1     0   1.00");
    EXPECT_EQ(RTrim(Text(33)), "B1              10     1     0   1.00");
    EXPECT_EQ(RTrim(Text(42)), "B10            100     1     0   1.00");
    EXPECT_TRUE(Blank(43));
}

TEST_F(TariffCopyTest, ValueWiderThanItsFieldFailsAndWritesNothing)
{
    MakeMaster("INSERT INTO DenkiGaisya (DenkiGaisyaID, DenkiGaisyaName) VALUES (1, 'CO');\n"
               "INSERT INTO DenkiRyoukin VALUES (1, 1, 500, 'C', 1234567, 12345.678, 1);\n");
    try {
        CopyDenkiRyoukin(1);
        FAIL() << "no error";
    } catch (const VrkError& e) {
        // The supplier's contract and band, the column and the figure, in the tariff window's words.
        EXPECT_NE(std::string(e.what()).find("「電気料金」 契約 C 適用 500 kW の「基本料金」: 1234567"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(EnergyRyoPath()));
}

// A master tariff value that is no number (or below 0) is never copied as
// its leading digits or as a blank: the copy fails naming table, supplier,
// contract and band, field and the value as found, and writes nothing. A
// Null stays blank for the run to refuse.
TEST_F(TariffCopyTest, AMasterTariffValueThatIsNoNumberFailsTheCopyByName)
{
    const struct {
        const char* sql;  // run on kGas plus a contract and the oil and water rows
        std::function<void()> copy;
        const char* named;
    } cases[] = {
        {"UPDATE DenkiRyoukin SET DenkiRyoukin1 = 'abc';", [] { CopyDenkiRyoukin(1); },
         "マスター DenkiRyoukin (DenkiGaisyaID 1, 契約 C, 適用 500 kW) DenkiRyoukin1 値 \"abc\""},
        {"UPDATE DenkiRyoukin SET DenkiRyoukin1 = '１８.５';", [] { CopyDenkiRyoukin(1); },
         "マスター DenkiRyoukin (DenkiGaisyaID 1, 契約 C, 適用 500 kW) DenkiRyoukin1 値 \"１８.５\""},
        {"UPDATE DenkiRyoukin SET KihonRyoukin = '1,800';", [] { CopyDenkiRyoukin(1); },
         "マスター DenkiRyoukin (DenkiGaisyaID 1, 契約 C, 適用 500 kW) KihonRyoukin 値 \"1,800\""},
        {"UPDATE DenkiRyoukin SET KihonRyoukin = -5;", [] { CopyDenkiRyoukin(1); },
         "マスター DenkiRyoukin (DenkiGaisyaID 1, 契約 C, 適用 500 kW) KihonRyoukin 値 \"-5\""},
        {"UPDATE GasRyoukin SET JyuuryouRyoukin = 'x' WHERE KubunName = 'B';", [] { CopyGasRyoukin(1, 1); },
         "マスター GasRyoukin (GasGaisyaID 1, GasChikuID 1, 契約 GENERAL, 期間1, 区分 B) JyuuryouRyoukin 値 \"x\""},
        {"UPDATE GasRyoukin SET TeigakuKihonRyoukin = -1 WHERE GasKeiyakuID = 3 AND RyoukinKikanID = 2 "
         "AND KubunName = 'B';",
         [] { CopyGasRyoukin(1, 1); },
         "マスター GasRyoukin (GasGaisyaID 1, GasChikuID 1, 契約 LARGE, 期間2, 区分 B) TeigakuKihonRyoukin 値 \"-1\""},
        {"UPDATE MizuJyuuryouRyoukin SET JyuuryouRyoukin2 = '2O0' WHERE ShiyouryouKukaku = 20;",
         [] { CopyMizuRyoukin(); }, "マスター MizuJyuuryouRyoukin (区分 20) JyuuryouRyoukin2 値 \"2O0\""},
        {"UPDATE AburaRyoukin SET Tanka = 'x' WHERE AburaTypeID = 2;", [] { CopyAburaRyoukin(); },
         "マスター AburaRyoukin (AburaTypeID 2, A-OIL) Tanka 値 \"x\""},
        // A discount is a share: 1.5 would pay the user back for the night's power.
        {"INSERT INTO DenkiGaisya VALUES (1, 'POWER CO', 7, 9, 10, 6, 22, 8, 1.5, 0.2);", [] { CopyDenkiRyoukin(1); },
         "マスター DenkiGaisya (DenkiGaisyaID 1, POWER CO) YakanWaribikiRitu1 値 1.5"},
        {"INSERT INTO DenkiGaisya VALUES (1, 'POWER CO', 7, 9, 10, 6, 22, 8, 0.25, 1.001);", [] { CopyDenkiRyoukin(1); },
         "マスター DenkiGaisya (DenkiGaisyaID 1, POWER CO) YakanWaribikiRitu2 値 1.001"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        MakeMaster(std::string(kGas) + kOilAndWater +
                   "INSERT INTO DenkiRyoukin VALUES (1, 1, 500, 'C', 1800, 18.5, 17.4);\n" + c.sql);
        try {
            c.copy();
            ADD_FAILURE() << c.sql << " copied";
        } catch (const MasterValueError& e) {
            // Where it lives, for whoever mends the master; the words lead, in the windows' words.
            EXPECT_EQ(std::string("マスターの値が空欄か不正です。\n") + e.Details(),
                      std::string("マスターの値が空欄か不正です。\n") + c.named);
            EXPECT_EQ(vrktest::DevelopersWords(e.what()), std::vector<std::string>{}) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(EnergyRyoPath())) << c.sql;
    }
    TearDown();
    SetUp();
    MakeMaster("INSERT INTO DenkiRyoukin VALUES (1, 1, 500, 'C', 1800, NULL, 17.4);\n"
               "INSERT INTO DenkiGaisya VALUES (1, 'POWER CO', 7, 9, 10, 6, 22, 8, 1, 0);\n");
    CopyDenkiRyoukin(1);
    EXPECT_EQ(RTrim(Text(2)), "C              500  1800         17.40");
    EXPECT_EQ(RTrim(Text(1)).substr(20), " 7 910 622 81.0000.000");  // the whole charge off and none: both shares
}

TEST_F(TariffCopyTest, DecimalsGiveWayToFitButIntegerDigitsStay)
{
    MakeMaster("INSERT INTO DenkiRyoukin VALUES (1, 1, 500, 'C', 1800.25, 12345.678, 1);\n");
    CopyDenkiRyoukin(1);
    EXPECT_EQ(RTrim(Text(2)), "C              5001800.312345.7   1.00");
}

// Every energy of the copy is compared with the master's: a master edited
// after the copy (a water price doubled, a price cleared to Null, an oil
// price) is said by the energy's page, for the energies the plans use, and
// the copy functions take the master's, blanks included, so that nothing
// differs afterwards.
TEST_F(TariffCopyTest, EveryEnergyInUseIsComparedWithTheMastersAndTakenWhole)
{
    struct Case {
        const char* edit;
        TariffEnergies used;
        const char* word;
    };
    const TariffEnergies all{true, true, true};
    const Case cases[] = {
        {"", all, ""},
        {"UPDATE DenkiRyoukin SET DenkiRyoukin1 = 19.5 WHERE DenkiGaisyaID = 1 AND TekiyouKeiyakuDenryoku = 500;", all,
         "料金単価 (電気) がマスターと異なります。"},
        {"UPDATE GasRyoukin SET JyuuryouRyoukin = JyuuryouRyoukin + 10 WHERE GasChikuID = 1;", all,
         "料金単価 (ガス) がマスターと異なります。"},
        {"UPDATE GasChiku SET GasChiku = 46 WHERE GasChikuID = 1;", all, "料金単価 (ガス) がマスターと異なります。"},
        {"UPDATE AburaRyoukin SET Tanka = Tanka * 2;", all, "料金単価 (油) がマスターと異なります。"},
        {"UPDATE MizuKihonRyoukin SET KihonRyoukin1 = KihonRyoukin1 * 2, KihonRyoukin2 = KihonRyoukin2 * 2;"
         "UPDATE MizuJyuuryouRyoukin SET JyuuryouRyoukin1 = JyuuryouRyoukin1 * 2, JyuuryouRyoukin2 = JyuuryouRyoukin2 * 2;",
         all, "料金単価 (水) がマスターと異なります。"},
        {"UPDATE MizuKihonRyoukin SET KihonRyoukin1 = NULL WHERE KihonRyoukinID = 1;"
         "UPDATE MizuJyuuryouRyoukin SET JyuuryouRyoukin1 = NULL WHERE ShiyouryouKukaku = 20;",
         all, "料金単価 (水) がマスターと異なります。"},
        {"INSERT INTO MizuJyuuryouRyoukin (ShiyouryouKukaku, JyuuryouRyoukin1, JyuuryouRyoukin2) VALUES (5000, 500, 300);",
         all, "料金単価 (水) がマスターと異なります。"},
        // An energy no plan uses is not priced: its copy is not looked at.
        {"UPDATE AburaRyoukin SET Tanka = Tanka * 2; UPDATE GasRyoukin SET JyuuryouRyoukin = 1;", {false, false, true},
         ""},
        {"UPDATE DenkiRyoukin SET KihonRyoukin = 1; UPDATE GasRyoukin SET JyuuryouRyoukin = 1;"
         "UPDATE AburaRyoukin SET Tanka = 1; UPDATE MizuKihonRyoukin SET KihonRyoukin1 = 1;",
         all, "料金単価 (電気・ガス・油・水) がマスターと異なります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        TearDown();
        SetUp();
        UseSampleMaster();
        for (const TariffCopyResult& r :
             {CopyDenkiRyoukin(1), CopyGasRyoukin(1, 1), CopyAburaRyoukin(), CopyMizuRyoukin()})
            ASSERT_TRUE(r.leftOut.empty());
        const std::string copied = ReadFile(EnergyRyoPath());
        Sql(c.edit);
        const TariffCopyDifference d = CompareTariffCopy(1, 1, 1, c.used);
        EXPECT_EQ(TariffDifferenceWord(d), c.word);
        EXPECT_EQ(ReadFile(EnergyRyoPath()), copied) << "comparing writes nothing";
        if (d.denki) CopyDenkiRyoukin(1);
        if (d.gas) CopyGasRyoukin(1, 1);
        if (d.abura) CopyAburaRyoukin();
        if (d.mizu) CopyMizuRyoukin();
        EXPECT_FALSE(CompareTariffCopy(1, 1, 1, c.used).Any()) << "the master's taken whole";
        // Where the master holds Null the copy holds a blank, never the old price.
        if (std::string(c.edit).find("NULL") != std::string::npos) {
            EXPECT_TRUE(Read<MizuKihonRecord>("ENERGYRY.WK$", R::MizuKihonFirst).KihonRyoukin[0].IsBlank());
        }
    }
}

// The sample master's tariffs, as landed in data/master/90_tariffs.sql.
TEST_F(TariffCopyTest, SampleTariffsFitTheirRangesWithBracketsForEveryKind)
{
    UseSampleMaster();
    for (const TariffCopyResult& r : {CopyAburaRyoukin(), CopyMizuRyoukin(), CopyDenkiRyoukin(1), CopyGasRyoukin(1, 1)})
        EXPECT_TRUE(r.leftOut.empty());

    const auto contracts = ReadDenkiKeiyakuList();
    ASSERT_EQ(contracts.size(), 3u);
    EXPECT_EQ(RTrim(Text(2)), cp932::ToSjis("高圧小口  ") + "     500  1800  18.50  17.40");
    EXPECT_EQ(RTrim(Text(12)).substr(20), "       45 41112 3");

    const auto kinds = ReadGasKeiyakuNames();
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], "一般契約");
    for (int k = 1; k <= int(kinds.size()); ++k)
        for (int p = 1; p <= 2; ++p) EXPECT_FALSE(Blank(R::GasRyoukin(k, p, 0))) << "kind " << k << " period " << p;
    for (int k = int(kinds.size()) + 1; k <= 10; ++k) EXPECT_TRUE(Blank(R::GasRyoukin(k, 1, 0)));
    // 一般契約's last bracket in both periods.
    for (int p = 1; p <= 2; ++p) {
        const auto b = Read<GasRyoukinRecord>("ENERGYRY.WK$", R::GasRyoukin(1, p, 5));
        EXPECT_EQ(b.ShiyouryouKukaku.Value(), 99999999);
        EXPECT_EQ(b.TeigakuKihonRyoukin.Value(), 12452);
        EXPECT_EQ(b.JyuuryouRyoukin.Text(), " 108.46");
        EXPECT_TRUE(Blank(R::GasRyoukin(1, p, 6)));
    }
    EXPECT_EQ(ReadAburaNames().size(), 3u);
    EXPECT_EQ(ReadMizuKihonNames().size(), 7u);

    // Suppliers, districts and kinds are numbered from 1 without gaps, so a
    // list position and an ID agree.
    dao::Database db = OpenMaster();
    // The IDs of a table in key order; with an owner, of the owner's rows only.
    auto ids = [&](const char* table, const char* id, int owner = 0) {
        dao::Recordset rs = db.OpenTable(table);
        rs.SetIndex("MainKey");
        rs.Seek(">=", {owner});
        std::vector<int64_t> found;
        for (; !rs.NoMatch() && !rs.Eof() && (owner == 0 || rs.Get(0).ToLong() == owner); rs.MoveNext())
            found.push_back(rs.Get(id).ToLong());
        return found;
    };
    using V = std::vector<int64_t>;
    EXPECT_EQ(ids("DenkiGaisya", "DenkiGaisyaID"), (V{1, 2}));
    EXPECT_EQ(ids("GasGaisya", "GasGaisyaID"), (V{1}));
    EXPECT_EQ(ids("GasChiku", "GasChikuID", 1), (V{1, 2}));
    EXPECT_EQ(ids("GasKeiyaku", "GasKeiyakuID", 1), (V{1, 2, 3}));
    EXPECT_EQ(ids("AburaRyoukin", "AburaTypeID"), (V{1, 2, 3}));
    EXPECT_EQ(ids("MizuKihonRyoukin", "KihonRyoukinID"), (V{1, 2, 3, 4, 5, 6, 7}));
    db.Close();
    EXPECT_EQ(RTrim(Text(243)), "999999   400   280");
    EXPECT_TRUE(Blank(244));
}

}  // namespace
