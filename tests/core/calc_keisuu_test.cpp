#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/clsCalcKeisuu.h"
#include "core/modVrkBukkenUtilities.h"
#include "tests/core/project_fixture.h"
#include "tests/support/FailingDisk.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const char* const kCoefficients = R"sql(
INSERT INTO "CalcKeisuu" ("ID", "Value", "Format", "MinValue", "MaxValue") VALUES
  (  1, 1.10, '0.00', 1.00, 2.00),
  (  2, 0.65, '0.00', 0.00, 1.00),
  (101,    5, '#0',      1,   20),
  (103, 0.90, '0.00', 0.10, 1.00),
  (130,    3, '0',       0,    9),
  (205, 1.10, '',        1,    2),
  (501,    5, '##0',     0,  100),
  (601,   15, '##0',     1,  100),
  (603, 6000, '#,##0',   0, 99999),
  (604,  2.5, '##0.0',   0, 99999999),
  (701, 1367, '0',    1000, 2000),
  (707,  100, NULL,      0,  100);
)sql";

std::string Field(const std::string& record, int k) { return record.substr(9 * k, 9); }
std::string PadLeft9(const std::string& s) { return std::string(9 - std::min<size_t>(9, s.size()), ' ') + s; }

class CalcKeisuuTest : public ProjectFixture {
protected:
    std::string Calckeis() const { return WorkPath("CALCKEIS.WK$"); }
    std::string Record(int r) const { return RecordOf(Calckeis(), r, 270); }
};

TEST_F(CalcKeisuuTest, NewProjectGetsTheMasterValuesOfEveryFormattedCoefficient)
{
    MakeMaster(kCoefficients);
    clsCalcKeisuu keisuu;

    EXPECT_EQ(ReadFile(Calckeis()).size(), 7u * 270);  // group 6 has values, so 1 to 6 are filled in
    EXPECT_EQ(Field(Record(1), 0), "     1.10");
    EXPECT_EQ(Field(Record(1), 1), "     0.65");
    EXPECT_EQ(Field(Record(1), 2), "         ");  // no master row
    EXPECT_EQ(Field(Record(2), 0), "        5");
    EXPECT_EQ(Field(Record(2), 2), "     0.90");
    EXPECT_EQ(Field(Record(2), 29), "        3");
    EXPECT_EQ(Field(Record(3), 4), "         ");  // no display format: never written
    EXPECT_EQ(Field(Record(6), 0), "        5");
    EXPECT_EQ(Field(Record(7), 3), "      2.5");
    EXPECT_EQ(Record(3), std::string(270, ' '));

    EXPECT_DOUBLE_EQ(keisuu.GetValue(1), 1.1);
    EXPECT_DOUBLE_EQ(keisuu.GetValue(205), 1.1);  // in the table, though not in the file
    EXPECT_EQ(keisuu.GetText(2), "0.65");
    EXPECT_EQ(keisuu.GetFormat(604), "##0.0");
    EXPECT_EQ(keisuu.GetMinText(103), "0.1");
    EXPECT_EQ(keisuu.GetMaxText(604), "99999999");
    EXPECT_DOUBLE_EQ(keisuu.GetValue(30), 0);
}

TEST_F(CalcKeisuuTest, TheProjectFileWinsAlsoWhereItIsBlank)
{
    MakeMaster(kCoefficients);
    std::string group0(270, ' ');
    group0.replace(0, 9, "     1.35");
    group0.replace(2 * 9, 9, "     7.00");  // a value for an ID without a master row
    WriteFile(Calckeis(), group0);

    clsCalcKeisuu keisuu;
    EXPECT_DOUBLE_EQ(keisuu.GetValue(1), 1.35);
    // Blank: never the master's 0.65 nor 0 (a divisor), but refused by name.
    EXPECT_THROW(keisuu.GetValue(2), UnusableCoefficientError);
    EXPECT_TRUE(keisuu.IsUnusable(2));
    EXPECT_DOUBLE_EQ(keisuu.GetValue(3), 7);
    EXPECT_THROW(keisuu.GetValue(101), UnusableCoefficientError);
    EXPECT_EQ(keisuu.GetFormat(101), "#0");  // formats and limits always from the master
}

TEST_F(CalcKeisuuTest, SaveReportsOnlyRealChanges)
{
    MakeMaster(kCoefficients);
    { clsCalcKeisuu create; }
    const std::string before = ReadFile(Calckeis());
    struct stat st{};
    stat(Calckeis().c_str(), &st);
    const auto modified = st.st_mtim;

    clsCalcKeisuu keisuu;
    EXPECT_FALSE(keisuu.Save());
    for (int id : {1, 2, 101, 103, 130, 501, 601, 604}) keisuu.SetText(id, keisuu.GetText(id));
    EXPECT_FALSE(keisuu.Save());
    keisuu.SetValue(205, 1.9);  // not stored: no display format
    EXPECT_FALSE(keisuu.Save());
    EXPECT_EQ(ReadFile(Calckeis()), before);
    stat(Calckeis().c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, modified.tv_sec);
    EXPECT_EQ(st.st_mtim.tv_nsec, modified.tv_nsec);

    keisuu.SetText(101, "12");
    EXPECT_TRUE(keisuu.Save());
    EXPECT_EQ(Field(Record(2), 0), "       12");
    EXPECT_DOUBLE_EQ(clsCalcKeisuu().GetValue(101), 12);

    // More decimals than the format holds: one change, then the stored text is the same.
    keisuu.SetValue(1, 1.234);
    EXPECT_TRUE(keisuu.Save());
    EXPECT_EQ(Field(Record(1), 0), "     1.23");
    EXPECT_FALSE(keisuu.Save());
}

TEST_F(CalcKeisuuTest, ThousandsSeparatorsReadBackAsTheSameNumber)
{
    MakeMaster(kCoefficients);
    { clsCalcKeisuu create; }
    EXPECT_EQ(Field(Record(7), 2), "    6,000");
    clsCalcKeisuu keisuu;
    EXPECT_DOUBLE_EQ(keisuu.GetValue(603), 6000);
    EXPECT_EQ(keisuu.GetText(603), "6,000");
    keisuu.SetText(603, keisuu.GetText(603));
    EXPECT_DOUBLE_EQ(keisuu.GetValue(603), 6000);
    EXPECT_FALSE(keisuu.Save());
    EXPECT_EQ(keisuu.ClampText(603, "123,456"), "99,999");
}

TEST_F(CalcKeisuuTest, ClampAndReadTexts)
{
    MakeMaster(kCoefficients);
    clsCalcKeisuu keisuu;
    EXPECT_EQ(keisuu.ClampText(1, "5"), "2.00");
    EXPECT_EQ(keisuu.ClampText(1, "0.5"), "1.00");
    EXPECT_EQ(keisuu.ClampText(1, "abc"), "1.00");  // read as 0, then clamped
    EXPECT_EQ(keisuu.ClampText(2, "abc"), "0.00");
    EXPECT_EQ(keisuu.ClampText(2, "0.555"), "0.56");
    keisuu.SetText(101, "12kg");
    EXPECT_DOUBLE_EQ(keisuu.GetValue(101), 12);
    keisuu.SetText(101, "50");  // no clamping on SetText
    EXPECT_DOUBLE_EQ(keisuu.GetValue(101), 50);
    EXPECT_EQ(keisuu.GetText(101), "20");
}

TEST_F(CalcKeisuuTest, IdsOutsideGroupsZeroToSixAreErrors)
{
    MakeMaster(kCoefficients);
    clsCalcKeisuu keisuu;
    for (int id : {0, 31, 100, 701, 707, 731, -1, 1000}) {
        EXPECT_THROW(keisuu.GetValue(id), VrkError) << id;
        EXPECT_THROW(keisuu.SetValue(id, 1), VrkError) << id;
    }
    EXPECT_NO_THROW(keisuu.GetValue(630));
}

TEST_F(CalcKeisuuTest, ValueTooLongForItsFieldIsRefusedNotCut)
{
    MakeMaster(kCoefficients);
    clsCalcKeisuu keisuu;
    const std::string before = ReadFile(Calckeis());
    keisuu.SetValue(1, 1.5);
    keisuu.SetValue(604, 12345678.9);  // "12345678.9" is ten bytes
    try {
        keisuu.Save();
        FAIL() << "saved a value that does not fit";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("604"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("12345678.9"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(Calckeis()), before);  // nothing written, not even the value that fits
    keisuu.SetValue(604, 1234567.8);
    EXPECT_TRUE(keisuu.Save());
    EXPECT_EQ(Field(Record(7), 3), "1234567.8");
}

TEST_F(CalcKeisuuTest, BadMasterRowsStopTheLoad)
{
    struct Case {
        const char* row;
    } cases[] = {
        {R"(INSERT INTO "CalcKeisuu" VALUES (100, 1, '0', 0, 9);)"},  // item 0
        {R"(INSERT INTO "CalcKeisuu" VALUES (131, 1, '0', 0, 9);)"},  // item 31
        {R"(INSERT INTO "CalcKeisuu" VALUES (5, NULL, '0', 0, 9);)"},
        {R"(INSERT INTO "CalcKeisuu" VALUES (5, 1, NULL, 0, 9);)"},
        {R"(INSERT INTO "CalcKeisuu" VALUES (5, 1, '0', NULL, 9);)"},
        {R"(INSERT INTO "CalcKeisuu" VALUES (5, 1, '0', 0, NULL);)"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(MasterPath());
        MakeMaster(c.row);
        EXPECT_THROW(clsCalcKeisuu(), VrkError) << c.row;
        EXPECT_FALSE(std::filesystem::exists(Calckeis())) << c.row;
    }
    std::filesystem::remove(MasterPath());
    EXPECT_THROW(clsCalcKeisuu(), VrkError);  // no master at all
}

TEST_F(CalcKeisuuTest, SampleMasterFillsANewProject)
{
    UseSampleMaster();
    clsCalcKeisuu keisuu;
    EXPECT_DOUBLE_EQ(keisuu.GetValue(1), 1.10);
    EXPECT_DOUBLE_EQ(keisuu.GetValue(5), 95);
    int formatted = 0;
    for (int g = 0; g < 7; ++g) {
        const std::string record = Record(g + 1);
        for (int k = 0; k < 30; ++k) {
            const int id = g * 100 + k + 1;
            if (keisuu.GetFormat(id).empty()) continue;
            ++formatted;
            ASSERT_EQ(record.size(), 270u);
            EXPECT_EQ(Field(record, k), PadLeft9(FormatNumber(keisuu.GetValue(id), keisuu.GetFormat(id)))) << id;
            EXPECT_EQ(keisuu.ClampText(id, keisuu.GetText(id)), keisuu.GetText(id)) << id;  // within its limits
        }
    }
    EXPECT_GT(formatted, 50);
    EXPECT_FALSE(keisuu.Save());
}

TEST_F(CalcKeisuuTest, RateFactors)
{
    MakeMaster(kCoefficients);
    clsCalcKeisuu keisuu;
    EXPECT_DOUBLE_EQ(GetRateFactor(keisuu, 1), 1.05);
    keisuu.SetValue(502, 2);
    keisuu.SetValue(503, 1);
    keisuu.SetValue(504, 2);
    EXPECT_DOUBLE_EQ(GetRateFactor(keisuu, 2), 1.05);
    keisuu.SetValue(502, 2.5);  // each step rounds, halves to even: 2, 2 + 1.5 = 4, 4 + 2 = 6
    keisuu.SetValue(503, 1.5);
    EXPECT_DOUBLE_EQ(GetRateFactor(keisuu, 2), 1.06);
    keisuu.SetValue(505, 7.5);
    EXPECT_DOUBLE_EQ(GetRateFactor(keisuu, 3), 1.08);
    EXPECT_DOUBLE_EQ(GetRateFactor(keisuu, 4), 1);
    EXPECT_DOUBLE_EQ(GetRateFactor(keisuu, 0), 1);
}

Maxfuka2Record CoolingDay(const char* offHours, const char* onHours)
{
    Maxfuka2Record record;
    ClearRecord(record);
    for (int h = 0; h < 24; ++h) record.ReiDan[0].Jikoku[h].Goukei.SetRightText(h >= 8 && h <= 17 ? onHours : offHours);
    return record;
}

TEST_F(CalcKeisuuTest, StoragePeakCut)
{
    MakeMaster(kCoefficients);
    clsCalcKeisuu keisuu;
    keisuu.SetValue(103, 0.9);
    keisuu.SetValue(104, 5);
    keisuu.SetValue(105, 6);
    const Maxfuka2Record day = CoolingDay("0", "100000");

    int32_t cut = 0, volume = -1, volume2 = -1;
    double stored = -1, tank = -1;
    CalcChikunetuPeakCut(keisuu, day, cut, volume, volume2, stored, tank);
    EXPECT_EQ(cut, 52632);  // 1000000 / 19 = 52631.58
    EXPECT_DOUBLE_EQ(stored, 473680);
    EXPECT_EQ(volume, 91);
    EXPECT_EQ(volume2, 91);
    EXPECT_DOUBLE_EQ(tank, 91 * 0.9 * 6 * 1000);

    cut = 200000;  // above every hour: nothing to store
    CalcChikunetuPeakCut(keisuu, day, cut, volume, volume2, stored, tank);
    EXPECT_EQ(cut, 200000);
    EXPECT_EQ(volume, 0);
    EXPECT_DOUBLE_EQ(stored, 0);
    EXPECT_DOUBLE_EQ(tank, 0);

    cut = 0;  // a blank hourly total is no number
    EXPECT_THROW(CalcChikunetuPeakCut(keisuu, CoolingDay("", "100000"), cut, volume, volume2, stored, tank),
                 VrkError);
    EXPECT_EQ(volume, 0);

    keisuu.SetValue(104, 0);
    cut = 0;
    EXPECT_THROW(CalcChikunetuPeakCut(keisuu, day, cut, volume, volume2, stored, tank), VrkError);
    keisuu.SetValue(104, 5);
    keisuu.SetValue(103, 0);
    cut = 0;
    EXPECT_THROW(CalcChikunetuPeakCut(keisuu, CoolingDay("0", "0"), cut, volume, volume2, stored, tank),
                 VrkError);  // no hour above 0 and no efficiency: divisor 0
}

}  // namespace

// The coefficients are stored before every run: on a full disk the message
// names the file and its folder.
TEST_F(CalcKeisuuTest, AFullDiskNamesTheFileAndTheFolder)
{
    MakeMaster(kCoefficients);
    clsCalcKeisuu keisuu;
    std::filesystem::remove(Calckeis());
    std::string text;
    {
        vrktest::FullWorkDisk full;
        try {
            keisuu.Save();
        } catch (const VrkError& e) {
            text = e.what();
        }
    }
    EXPECT_NE(text.find("ディスクの空き容量が不足しています。"), std::string::npos) << text;
    EXPECT_NE(text.find("ファイル: " + Calckeis()), std::string::npos) << text;
    EXPECT_NE(text.find("フォルダー: " + App().WorkDir), std::string::npos) << text;
}
