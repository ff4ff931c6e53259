// The climate loader on the sample master and on masters with bad rows.
#include "core/ClimateRegion.h"
#include "calc/loads/KisyouData.h"

#include "calc/loads/Psychrometrics.h"
#include "base/VrkError.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <cstring>

namespace {

class KisyouDataTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // Changes the copy of the sample master before it is read.
    void Alter(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(MasterPath().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_close(db);
    }
    KisyouData Read(int chiku, bool sekkei = true)
    {
        dao::Database db(MasterPath(), true, true);
        KisyouData k;
        ReadKisyouData(db, chiku, k, sekkei);
        db.Close();
        return k;
    }
    std::string Failure(int chiku)
    {
        try {
            Read(chiku);
        } catch (const MasterValueError& e) {
            return std::string(kBadMasterValue) + "\n" + e.Details();  // the user's words are tested with the runs
        } catch (const VrkError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(KisyouDataTest, SampleRegionTokyo)
{
    KisyouData k = Read(3);
    EXPECT_DOUBLE_EQ(k.Ido, 35.69);
    EXPECT_DOUBLE_EQ(k.Keido, 139.75);
    EXPECT_DOUBLE_EQ(k.SekkeiTen[0][0].DB, 26.5);
    EXPECT_DOUBLE_EQ(k.SekkeiTen[0][1].DB, 34.8);
    EXPECT_DOUBLE_EQ(k.SekkeiTen[0][1].X, 20.4);
    EXPECT_DOUBLE_EQ(k.SekkeiTen[1][0].DB, -2.0);
    EXPECT_DOUBLE_EQ(k.SekkeiTen[1][1].X, 1.6);
    EXPECT_DOUBLE_EQ(k.Hendouritu[0][14], 1.00);  // cooling profile 1, 14 h
    EXPECT_DOUBLE_EQ(k.Hendouritu[1][6], 0.00);   // heating profile 1, 6 h
    EXPECT_DOUBLE_EQ(k.TukiTen[6][0].DB, 22.4);
    EXPECT_DOUBLE_EQ(k.TukiTen[6][1].DB, 29.9);
    EXPECT_DOUBLE_EQ(k.NissyouRitu[0], 62);
    EXPECT_EQ(k.FukaPattern[0][9], 10);
    EXPECT_EQ(k.FukaPattern[6][0], 0);
    EXPECT_EQ(k.SagyouJyoutai[2].JintaiHatunetuSH[0], 70);
    EXPECT_EQ(k.SagyouJyoutai[2].JintaiHatunetuLH[1], 45);
    EXPECT_EQ(k.SagyouJyoutai[9].JintaiHatunetuSH[0], 0);  // no row: zero
    EXPECT_EQ(k.TaiyouTeisuu, 1367);
    EXPECT_DOUBLE_EQ(k.DontenTenkuNissyaRitu, 0.5);
    EXPECT_DOUBLE_EQ(k.GaiNetuDentatuRitu, 23);
    EXPECT_DOUBLE_EQ(k.GlassTenkuNissyaRitu[0], 0.808);
    EXPECT_DOUBLE_EQ(k.GlassTenkuNissyaRitu[1], 0.7);
    EXPECT_DOUBLE_EQ(k.Taikitoukaritu[6].Po, 0.66);
    EXPECT_DOUBLE_EQ(k.Taikitoukaritu[6].A, -0.001);
    EXPECT_DOUBLE_EQ(k.ChokutatuNissyaHosei, 100);
    EXPECT_DOUBLE_EQ(k.TenkuNissyaHosei, 100);
}

TEST_F(KisyouDataTest, MonthlyHumidityIsThatOfTheMeanTemperature)
{
    Alter("UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = 20, TukiHeikinMaxDB = 30, TukiHeikinRH = 70 "
          "WHERE ChikuID = 3 AND Tuki = 8;");
    KisyouData k = Read(3);
    // 25 °C at 70 % is 13.9 g/kg(DA) on the psychrometric chart.
    EXPECT_DOUBLE_EQ(k.TukiTen[7][0].X, 13.9);
    EXPECT_DOUBLE_EQ(k.TukiTen[7][1].X, 13.9);
}

TEST_F(KisyouDataTest, MeanTransmittanceWithoutTheDesignFlag)
{
    KisyouData design = Read(3, true);
    KisyouData mean = Read(3, false);
    const double heikin[12] = {0.70, 0.68, 0.64, 0.61, 0.60, 0.57, 0.57, 0.58, 0.61, 0.64, 0.67, 0.70};
    for (int m = 0; m < 12; ++m) {
        EXPECT_DOUBLE_EQ(mean.Taikitoukaritu[m].Po, heikin[m]) << m;
        EXPECT_DOUBLE_EQ(mean.Taikitoukaritu[m].A, design.Taikitoukaritu[m].A);
        mean.Taikitoukaritu[m].Po = design.Taikitoukaritu[m].Po;
    }
    EXPECT_EQ(std::memcmp(&mean.SekkeiTen, &design.SekkeiTen, sizeof design.SekkeiTen), 0);
    EXPECT_EQ(std::memcmp(&mean.Taikitoukaritu, &design.Taikitoukaritu, sizeof design.Taikitoukaritu), 0);
    EXPECT_EQ(mean.TukiTen[3][1].X, design.TukiTen[3][1].X);
}

TEST_F(KisyouDataTest, SolarConstantRoundsHalfToEven)
{
    Alter("UPDATE CalcKeisuu SET Value = 1366.5 WHERE ID = 701;");
    EXPECT_EQ(Read(3).TaiyouTeisuu, 1366);
    Alter("UPDATE CalcKeisuu SET Value = 1367.5 WHERE ID = 701;");
    EXPECT_EQ(Read(3).TaiyouTeisuu, 1368);
}

TEST_F(KisyouDataTest, CoolingHumidityHeldAllDay)
{
    Alter("UPDATE KisyouChiku SET SekkeiOndoX1 = 18.0 WHERE ChikuID = 5;");
    KisyouData k = Read(5);
    EXPECT_DOUBLE_EQ(k.SekkeiTen[0][0].X, 18.0);
    EXPECT_DOUBLE_EQ(k.SekkeiTen[0][1].X, 18.0);
}

TEST_F(KisyouDataTest, SchedulesAndActivitiesStayAtTheirIDs)
{
    Alter("DELETE FROM FukaPattern WHERE FukaPatternID = 2;"
          "DELETE FROM SagyouJyoutai WHERE SagyouJyoutaiID = 1;");
    KisyouData k = Read(3);
    EXPECT_EQ(k.FukaPattern[1], (std::array<int16_t, 24>{}));  // the gap stays empty
    EXPECT_EQ(k.FukaPattern[2][0], 10);                          // ID 3 (終日) at its own slot
    EXPECT_EQ(k.SagyouJyoutai[0].JintaiHatunetuSH[0], 0);
    EXPECT_EQ(k.SagyouJyoutai[1].JintaiHatunetuSH[0], 65);

    EXPECT_EQ(&FukaPatternOf(k, 3), &k.FukaPattern[2]);
    EXPECT_EQ(&FukaPatternOf(k, 0), &k.FukaPattern[0]);  // a stored 0 reads as 1
    EXPECT_EQ(&SagyouJyoutaiOf(k, 7), &k.SagyouJyoutai[6]);
    // A number the master lacks, and a row a room use names holding what no
    // day or body has: refused when a use names it, never before, in the
    // maintenance program's words.
    const auto refusal = [](const std::function<void()>& use) {
        try {
            use();
        } catch (const MasterValueError& e) {
            return e.Details();
        }
        return std::string("(read)");
    };
    EXPECT_EQ(refusal([&] { FukaPatternOf(k, 11); }), "マスター FukaPattern (FukaPatternID 11) FukaPatternName 値 Null");
    EXPECT_EQ(refusal([&] { FukaPatternOf(k, 2); }), "マスター FukaPattern (FukaPatternID 2) FukaPatternName 値 Null");
    EXPECT_EQ(refusal([&] { SagyouJyoutaiOf(k, 1); }),
              "マスター SagyouJyoutai (SagyouJyoutaiID 1) SagyouJyoutaiName 値 Null");
    EXPECT_THROW(SagyouJyoutaiOf(k, 0), MasterValueError);
    EXPECT_THROW(SagyouJyoutaiOf(k, -1), MasterValueError);
    Alter("UPDATE FukaPattern SET Jikoku3 = -5 WHERE FukaPatternID = 4;"
          "UPDATE SagyouJyoutai SET JintaiHatunetuLH2 = -5 WHERE SagyouJyoutaiID = 7;"
          "UPDATE SagyouJyoutai SET JintaiHatunetuSH1 = 'x' WHERE SagyouJyoutaiID = 6;");
    const KisyouData spoilt = Read(3);
    EXPECT_EQ(refusal([&] { FukaPatternOf(spoilt, 4); }), "マスター FukaPattern (FukaPatternID 4) 「店舗」 Jikoku3 値 \"-5\"");
    EXPECT_EQ(refusal([&] { SagyouJyoutaiOf(spoilt, 7); }),
              "マスター SagyouJyoutai (SagyouJyoutaiID 7) 「中作業」 JintaiHatunetuLH2 値 \"-5\"");
    EXPECT_EQ(refusal([&] { SagyouJyoutaiOf(spoilt, 6); }),
              "マスター SagyouJyoutai (SagyouJyoutaiID 6) 「軽作業」 JintaiHatunetuSH1 値 \"x\"");
    EXPECT_EQ(refusal([&] { FukaPatternOf(spoilt, 3); }), "(read)");
}

const std::vector<std::string> kAll = {"最低気温", "最高気温", "相対湿度", "季節", "日照率"};
std::vector<UnenteredMonth> EveryMonth()
{
    std::vector<UnenteredMonth> months;
    for (int m = 1; m <= 12; ++m) months.push_back({m, kAll});
    return months;
}

TEST_F(KisyouDataTest, BadMasterDataNamesTableAndKey)
{
    struct {
        const char* sql;
        int chiku;
        std::string message;
    } cases[] = {
        // A region the master lacks, by the words every run gives it (no name stored beside it here).
        {"", 99,
         "気象地区 (99) がマスターにありません。\r\n\r\n"
         "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で番号 99 の地区を登録してください。"},
        // A month the master lacks, or a figure of it blank: the region is not whole, named by its months.
        {"DELETE FROM KisyouChikuMeisai WHERE ChikuID = 3 AND Tuki = 5;", 3, ClimateMonthsRefusal("東京", {{5, kAll}})},
        {"UPDATE KisyouChikuMeisai SET TukiHeikinRH = NULL WHERE ChikuID = 3 AND Tuki = 2;", 3,
         ClimateMonthsRefusal("東京", {{2, {"相対湿度"}}})},
        // A daily profile or a coefficient the master lacks: named as a blank one is, by its row.
        {"UPDATE KisyouChiku SET HendourituID2 = 7 WHERE ChikuID = 3;", 3,
         "マスターの値が空欄か不正です。\nマスター KisyouChiku (ChikuID 3) 「東京」 HendourituID2 値 \"7\""},
        {"UPDATE KisyouChiku SET SekkeiOndoMinDB2 = '－２' WHERE ChikuID = 3;", 3,
         "マスターの値が空欄か不正です。\nマスター KisyouChiku (ChikuID 3) 「東京」 SekkeiOndoMinDB2 値 \"－２\""},
        {"UPDATE CalcKeisuu SET Value = NULL WHERE ID = 701;", 3,
         "マスターの値が空欄か不正です。\nマスター CalcKeisuu (ID 701) 「日射量計算 太陽定数Ｊo」 Value 値 Null"},
        {"DELETE FROM CalcKeisuu WHERE ID = 705;", 3,
         "マスターの値が空欄か不正です。\nマスター CalcKeisuu (ID 705) 「日射量計算 反射ガラスの天空日射取得率ｇd」 Value 値 "
         "Null"},
        {"UPDATE CalcKeisuu SET Value = 40000, MaxValue = 50000 WHERE ID = 701;", 3,
         "マスターの値が空欄か不正です。\nマスター CalcKeisuu (ID 701) 「日射量計算 太陽定数Ｊo」 Value 値 40000"},
        {"DELETE FROM TaikitoukarituKeisuu WHERE Tuki = 4;", 3,
         "マスターの値が空欄か不正です。\nマスター TaikitoukarituKeisuu (Tuki 4) SekkeiPo 値 Null"},
        // A region whose months were never entered, by the region's name.
        {"UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = 0, TukiHeikinMaxDB = 0, TukiHeikinRH = 0, KisetuID = 0, "
         "NissyouRitu = 0 WHERE ChikuID = 3;",
         3, ClimateMonthsRefusal("東京", EveryMonth())},
        // A table gone: in the windows' words.
        {"DROP TABLE KisyouChikuMeisai;", 3, "マスターの「地区明細」の表が見つかりません。"},
        // Rows no slot or room use names are never read at all: no word.
        {"INSERT INTO FukaPattern (FukaPatternID, FukaPatternName) VALUES (11, 'x');", 3, "(no error)"},
        {"UPDATE FukaPattern SET Jikoku3 = 40000 WHERE FukaPatternID = 4;", 3, "(no error)"},
        {"INSERT INTO SagyouJyoutai (SagyouJyoutaiID) VALUES (12);", 3, "(no error)"},
        {"INSERT INTO TaikitoukarituKeisuu VALUES (13, 0.7, 0.6, 0);", 3, "(no error)"},
        {"DELETE FROM SagyouJyoutai;", 3, "(no error)"},
    };
    for (auto& c : cases) {
        std::filesystem::remove(MasterPath());
        UseSampleMaster();
        Alter(c.sql);
        EXPECT_EQ(Failure(c.chiku), c.message) << c.sql;
    }
}

}  // namespace
