// Catalogue selection: the selection rules against tables worked by hand,
// the capacity correction against the quadratic written out here, the
// loading of a kind's models, and the steam conversions against the unit
// identity 1 W = 3.6 kJ/h.
#include "calc/capacity/KikakuSelection.h"

#include "base/VrkError.h"
#include "core/SteamConversion.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

std::vector<BuzaiKikakuRow> Rows(const std::vector<std::vector<std::string>>& values)
{
    std::vector<BuzaiKikakuRow> rows;
    for (const auto& v : values) {
        BuzaiKikakuRow r;
        for (std::size_t k = 0; k < v.size(); ++k) r.Kikaku[k] = v[k];
        rows.push_back(r);
    }
    return rows;
}

struct DaisuuCase {
    double load;
    int32_t count;
    int16_t model;
};

TEST(SelectKikakuDaisuu, TheWorkedTableOnThreeFiveEight)
{
    const auto rows = Rows({{"3"}, {"5"}, {"8"}});
    const DaisuuCase cases[] = {{0, 0, 0}, {0.5, 1, 1}, {4, 1, 2}, {8, 1, 3}, {10, 2, 2}, {16, 2, 3}, {17, 3, 3}};
    for (const DaisuuCase& c : cases) {
        int16_t model = -1;
        int32_t count = -1;
        modCalc::SelectKikakuDaisuu(rows, 1, 1.0, c.load, 1, model, count);
        EXPECT_EQ(count, c.count) << c.load;
        EXPECT_EQ(model, c.model) << c.load;
    }
}

TEST(SelectKikakuDaisuu, MinimumFactorSingleRowAndAnUnusableCapacity)
{
    const auto rows = Rows({{"3"}, {"5"}, {"8"}});
    int16_t model = 0;
    int32_t count = 0;
    modCalc::SelectKikakuDaisuu(rows, 1, 1.0, 4, 2, model, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(model, 1);
    // f 0.9: 10 / 7.2 = 1.39 gives 2 units; 3 x 0.9 x 2 = 5.4 < 10, 5 x 0.9 x 2 = 9 < 10: the last row.
    modCalc::SelectKikakuDaisuu(rows, 1, 0.9, 10, 1, model, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(model, 3);
    // 7.2 exactly one unit of the largest; 5 x 0.9 = 4.5 covers 4.
    modCalc::SelectKikakuDaisuu(rows, 1, 0.9, 4, 1, model, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(model, 2);

    const auto one = Rows({{"10"}});
    modCalc::SelectKikakuDaisuu(one, 1, 1.0, 25, 1, model, count);
    EXPECT_EQ(model, 1);
    EXPECT_EQ(count, 3);
    modCalc::SelectKikakuDaisuu(one, 1, 1.0, 0, 1, model, count);
    EXPECT_EQ(model, 0);
    EXPECT_EQ(count, 0);

    // A capacity no unit can be counted on, where it could be the one
    // chosen, is named; never 99999 units, never the next model.
    for (const char* bad : {"", "0", "-5", "x", "1e3"}) {
        std::vector<std::vector<std::string>> values = {{"3"}, {"5"}, {"8"}};
        values[0] = {bad};
        int16_t m = -1;
        int32_t n = -1;
        EXPECT_THROW(modCalc::SelectKikakuDaisuu(Rows(values), 1, 1.0, 4, 1, m, n), MasterValueError) << bad;
        EXPECT_THROW(modCalc::SelectKikaku(Rows(values), 1, 1.0, 4), MasterValueError) << bad;
    }
    // Only a factor of 0 leaves no count to find.
    modCalc::SelectKikakuDaisuu(rows, 1, 0.0, 1, 1, model, count);
    EXPECT_EQ(model, 3);
    EXPECT_EQ(count, 99999);
    // A count beyond the five digits of the record is kept, never cut.
    modCalc::SelectKikakuDaisuu(rows, 1, 1.0, 8.0 * 150000, 1, model, count);
    EXPECT_EQ(count, 150000);
    EXPECT_EQ(model, 3);
}

// A model whose figure cannot be counted on (blank, 0, negative, no number,
// far beyond its kind) is no model of the catalogue where it cannot change
// the choice: a later model that can be counted on does not meet the load
// either (the catalogue runs from small to large), the largest does not
// change the count, or the project's results show it chose others
// (Passable). Where it could be the one chosen it is named.
TEST(SelectKikakuDaisuu, AModelWithoutAFigureIsNamedOnlyWhereItCouldBeTheOneChosen)
{
    struct Case {
        const char* name;
        std::vector<const char*> capacities;  // 3 5 8 12 with one damaged
        std::size_t damaged;
        bool passable;
        double load;
        int16_t model;  // 0: named
        int32_t count;
    } cases[] = {
        {"two below the choice", {"", "5", "8", "12"}, 0, false, 7, 3, 1},
        {"just below the choice", {"3", "5", "", "12"}, 2, false, 7, 0, 0},
        {"just below, the project chose others", {"3", "5", "", "12"}, 2, true, 7, 4, 1},
        {"the choice itself", {"3", "5", "0", "12"}, 2, false, 8, 0, 0},
        {"above the choice", {"3", "5", "8", "-1"}, 3, false, 7, 3, 1},
        {"the largest, one unit of the next meets", {"3", "5", "8", "x"}, 3, false, 7, 3, 1},
        {"the largest, it decides the count", {"3", "5", "8", ""}, 3, false, 20, 0, 0},
        {"the largest, the project chose others", {"3", "5", "8", ""}, 3, true, 20, 3, 3},
        {"far beyond its kind, not deciding", {"3", "5", "8", "1e12"}, 3, false, 7, 3, 1},
        {"far beyond its kind", {"3", "5", "8", "1e12"}, 3, false, 20, 0, 0},
        // A figure a keeper typed far beyond the kind would meet: named, never
        // passed over for the smaller models' count, whatever the project chose.
        {"far beyond, the project chose others", {"3", "5", "8", "1201"}, 3, true, 20, 0, 0},
        {"far beyond, the project chose others, not deciding", {"3", "5", "8", "1201"}, 3, true, 7, 3, 1},
        {"far beyond, as a figure", {"3", "5", "8", "1201"}, 3, false, 20, 0, 0},
        // Just under five times the model listed before it is a step a
        // catalogue may take; a slip on a model in the middle stands above
        // both its neighbours.
        {"large, yet of its kind", {"3", "5", "8", "39"}, 3, false, 20, 4, 1},
        {"a slip in the middle, reached", {"3", "50", "8", "12"}, 1, false, 7, 0, 0},
        {"a slip in the middle, the project chose others", {"3", "50", "8", "12"}, 1, true, 7, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> values;
        for (const char* v : c.capacities) values.push_back({v});
        std::vector<BuzaiKikakuRow> rows = Rows(values);
        // The largest figure each may hold, as the kind is read.
        std::vector<std::array<std::string, 5>> texts;
        for (const BuzaiKikakuRow& r : rows) texts.push_back(r.Kikaku);
        const auto bounds = FigureBounds(texts);
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Bounds = bounds[i];
        rows[c.damaged].Passable = c.passable;
        int16_t model = -1;
        int32_t count = -1;
        if (c.model == 0) {
            try {
                modCalc::SelectKikakuDaisuu(rows, 1, 1.0, c.load, 1, model, count);
                ADD_FAILURE() << c.name << ": chose " << model << " x " << count;
            } catch (const MasterValueError& e) {
                EXPECT_NE(e.Details().find("Kikaku1"), std::string::npos) << c.name << ": " << e.Details();
            }
            continue;
        }
        modCalc::SelectKikakuDaisuu(rows, 1, 1.0, c.load, 1, model, count);
        EXPECT_EQ(model, c.model) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
    }
}

// Count and model together on the sample's outdoor-air units (cooling /
// heating kW: 10/8, 15/12, 20/16, 30/24, 40/32, 50/40, 60/48, uncorrected).
// The roof unit of 91,746 W cooling and 96,108 W heating: the cooling count
// on the largest model is 2 (91.746 / 60 = 1.53), and 2 x 48 = 96.00 kW is
// short of 96.108 for every model. The fewest units meeting both: 60/48
// needs 3 (3 x 48 = 144), 50/40 needs 3 (3 x 40 = 120 >= 96.108, 3 x 50 =
// 150 >= 91.746), 40/32 needs 4 (3 x 32 = 96 < 96.108); so three of 50/40.
TEST(SelectKikakuDaisuuBoth, CountAndModelMeetBothLoadsTogether)
{
    const auto outdoor =
        Rows({{"10", "8"}, {"15", "12"}, {"20", "16"}, {"30", "24"}, {"40", "32"}, {"50", "40"}, {"60", "48"}});
    struct Case {
        const char* name;
        double cooling, heating, fHeat;
        int32_t minimum;
        int16_t model;
        int32_t count;
    } cases[] = {
        {"the roof unit", 91.746, 96.108, 1, 1, 6, 3},
        {"cooling decides, as on cooling alone", 91.746, 60, 1, 1, 6, 2},
        {"heating takes a second unit, of a smaller model", 55, 50, 1, 1, 5, 2},
        {"heating corrected by 0.8", 55, 40, 0.8, 1, 5, 2},
        {"the same uncorrected", 55, 40, 1, 1, 7, 1},
        {"a minimum of three", 25, 20, 1, 3, 1, 3},
        {"no heating load: cooling alone", 91.746, 0, 1, 1, 6, 2},
    };
    for (const Case& c : cases) {
        int16_t model = 0;
        int32_t count = 0;
        modCalc::SelectKikakuDaisuuBoth(outdoor, 1.0, c.cooling, c.fHeat, c.heating, c.minimum, model, count);
        EXPECT_EQ(model, c.model) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        const BuzaiKikakuRow& r = outdoor[std::size_t(model - 1)];
        EXPECT_GE(r.Value(1) * count, c.cooling) << c.name;
        EXPECT_GE(r.Value(2) * c.fHeat * count, c.heating) << c.name;
    }

    // A model without a heating rating in a kind rated for heating is named
    // where it could be the one chosen, passed over where the project chose
    // others or where its cooling alone needs more units; a kind with none
    // is chosen on cooling alone (and then named short by the run).
    int16_t model = 0;
    int32_t count = 0;
    for (const char* blank : {"", "0", "-8"}) {
        auto rows = Rows({{"20", blank}, {"28", "28"}, {"40", "40"}});
        EXPECT_THROW(modCalc::SelectKikakuDaisuuBoth(rows, 1.0, 18, 1.0, 19, 1, model, count), MasterValueError)
            << blank;
        modCalc::SelectKikakuDaisuuBoth(rows, 1.0, 25, 1.0, 19, 1, model, count);
        EXPECT_EQ(model, 2) << blank;
        rows[0].Passable = true;
        modCalc::SelectKikakuDaisuuBoth(rows, 1.0, 18, 1.0, 19, 1, model, count);
        EXPECT_EQ(model, 2) << blank;
        EXPECT_EQ(count, 1) << blank;
    }
    modCalc::SelectKikakuDaisuuBoth(Rows({{"20", ""}, {"28", ""}, {"40", ""}}), 1.0, 45, 1.0, 60, 1, model, count);
    EXPECT_EQ(model, 2);
    EXPECT_EQ(count, 2);
}

TEST(SelectKikaku, FirstCoveringModel)
{
    const auto rows = Rows({{"3"}, {"5"}, {"8"}});
    EXPECT_EQ(modCalc::SelectKikaku(rows, 1, 1.0, 0), 1);
    EXPECT_EQ(modCalc::SelectKikaku(rows, 1, 1.0, 4), 2);
    EXPECT_EQ(modCalc::SelectKikaku(rows, 1, 1.0, 100), 3);
    EXPECT_EQ(modCalc::SelectKikaku(Rows({{"3"}}), 1, 1.0, 100), 1);
    EXPECT_EQ(modCalc::SelectKikaku({}, 1, 1.0, 100), 1);
    EXPECT_THROW(modCalc::SelectKikaku(rows, 6, 1.0, 4), VrkError);
}

// The last model, taken where none meets, is read as every model reached:
// one whose figure a keeper typed far beyond the kind (a 999,999 or
// 1,234,567 m3/h grille beside 2,300) is named, never priced unread nor
// passed over for a smaller one; one whose figure is blank is passed over
// where the project chose others, else named.
TEST(SelectKikaku, TheLastModelFarBeyondItsKindIsNamedNotPassedOver)
{
    for (const char* far : {"999999", "1234567"})
        for (const bool passable : {false, true}) {
            auto rows = Rows({{"", "", "300"}, {"", "", "900"}, {"", "", "2300"}, {"", "", far}});
            std::vector<std::array<std::string, 5>> texts;
            for (const BuzaiKikakuRow& r : rows) texts.push_back(r.Kikaku);
            const auto bounds = FigureBounds(texts);
            for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Bounds = bounds[i];
            rows[3].Passable = passable;
            EXPECT_THROW(modCalc::SelectKikaku(rows, 3, 1.0, 5000), MasterValueError) << far << " " << passable;
            EXPECT_EQ(modCalc::SelectKikaku(rows, 3, 1.0, 800), 2) << "not reached";
            rows[3].Kikaku[2] = "";
            rows[3].KikakuNull[2] = true;
            if (passable) {
                EXPECT_EQ(modCalc::SelectKikaku(rows, 3, 1.0, 5000), 3) << "blank, passed over";
            } else {
                EXPECT_THROW(modCalc::SelectKikaku(rows, 3, 1.0, 5000), MasterValueError) << "blank";
            }
        }
}

TEST(SelectKikakuByJouken, FirstPassingRowFallbackAndLastRow)
{
    const auto rows = Rows({{"", "100", "1.5"}, {"", "100", "2.2"}, {"", "200", "3.7"}, {"", "200", "5.5"},
                            {"", "300", "7.5"}});
    EXPECT_EQ(modCalc::SelectKikakuByJouken(rows, {{2, 150}, {3, 5.0}}), 4);
    EXPECT_EQ(modCalc::SelectKikakuByJouken(rows, {{2, 150}, {3, 11}}), 4);
    EXPECT_EQ(modCalc::SelectKikakuByJouken(rows, {{2, 400}, {3, 1}}), 5);
    EXPECT_EQ(modCalc::SelectKikakuByJouken(rows, {}), 1);
    EXPECT_EQ(modCalc::SelectKikakuByJouken({}, {{2, 1}}), 0);
    // A figure that cannot be read is named where the model could pass (its
    // other figures do), passed over where another already fails.
    EXPECT_THROW(modCalc::SelectKikakuByJouken(Rows({{"", "200x", "3"}, {"", "300", "3"}}), {{2, 150}, {3, 1}}),
                 MasterValueError);
    EXPECT_EQ(modCalc::SelectKikakuByJouken(Rows({{"", "200x", "0.5"}, {"", "300", "3"}}), {{2, 150}, {3, 1}}), 2);
    auto passed = Rows({{"", "", "3"}, {"", "300", "3"}});
    passed[0].Passable = true;
    EXPECT_EQ(modCalc::SelectKikakuByJouken(passed, {{2, 150}, {3, 1}}), 2);
}

// f = a x^2 + b x + c, written out independently of the routine.
double Quadratic(double a, double b, double c, double x) { return a * x * x + b * x + c; }

TEST(NouryokuHoseiKeisuu, TheQuadraticOnTheRightVariable)
{
    NouryokuTokusei t;
    t.KubunID = 1;
    t.Reibou = {0, -0.01, 1.35};
    t.Danbou = {0.0005, 0.02, 0.86};
    EXPECT_DOUBLE_EQ(modCalc::NouryokuHoseiKeisuu(t, 1, 35, 32), 1.0);
    EXPECT_DOUBLE_EQ(modCalc::NouryokuHoseiKeisuu(t, 2, -2.5, 32), Quadratic(0.0005, 0.02, 0.86, -2.5));
    for (int kubun : {2, 3}) {
        t.KubunID = int16_t(kubun);
        EXPECT_DOUBLE_EQ(modCalc::NouryokuHoseiKeisuu(t, 1, 35, 30), Quadratic(0, -0.01, 1.35, 30)) << kubun;
    }
    t.KubunID = 4;
    EXPECT_DOUBLE_EQ(modCalc::NouryokuHoseiKeisuu(t, 1, 35, 30), 1.35);
    // ID 0 is exactly 1 without a database.
    dao::Database none;
    EXPECT_EQ(modCalc::GetNouryokuHoseiKeisuu(none, 1, 0, 35, 32), 1.0);
}

TEST(Steam, KilogramsPerHourAndBackFromTheUnitIdentity)
{
    // 100 kW = 360 000 kJ/h; at 2257 kJ/kg that is 159.5 kg/h.
    EXPECT_NEAR(SteamKgPerHour(100000, 2257), 360000.0 / 2257, 1e-9);
    EXPECT_NEAR(SteamKgPerHour(100000, 2257), 159.5, 0.05);
    EXPECT_NEAR(SteamWatts(159.503766, 2257), 100000, 0.01);
    EXPECT_EQ(SteamKgPerHour(100000, 0), 0);
}

class ReadBuzaiKikakuTest : public vrktest::ProjectFixture {};

const char* const kKikakuColumns =
    "INSERT INTO BuzaiKikaku (BuzaiIDL, KikakuID, Kikaku1, Kikaku2, Tanka1, Tanka2, TeikakuSyuturyoku, "
    "EnergySyouhiryou11, EnergySyouhiryou12, EnergySyouhiryou21, EnergySyouhiryou22, EnergySyouhiryou31, "
    "EnergySyouhiryou32) VALUES ";

TEST_F(ReadBuzaiKikakuTest, RowsInOrderGapsAndNulls)
{
    MakeMaster(std::string(kKikakuColumns) +
               "(5, 1, '10', NULL, 100, NULL, 1, 0.1, 0.2, 0, 0, 0, 0),"
               "(5, 2, '20', '22', 200, 250, 2, 0.3, 0.4, 0, 0, 0, 0),"
               "(6, 1, '10', NULL, 100, NULL, 1, 0, 0, 0, 0, 0, 0),"
               "(6, 3, '30', NULL, 300, NULL, 3, 0, 0, 0, 0, 0, 0),"
               "(7, 1, '10', NULL, NULL, NULL, 1, 0, 0, 0, 0, 0, 0);");
    dao::Database db(MasterPath(), true, true);
    dao::Recordset rs = db.OpenTable("BuzaiKikaku");
    BuzaiKikakuTable t;
    ASSERT_TRUE(modCalc::ReadBuzaiKikaku(rs, 5, t));
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.Rows[1].Kikaku[1], "22");
    EXPECT_EQ(t.Rows[0].Kikaku[1], "");
    EXPECT_EQ(t.Rows[0].Tanka2, 0);
    EXPECT_EQ(t.Rows[1].Tanka2, 250);
    EXPECT_DOUBLE_EQ(t.Rows[1].EnergySyouhiryou[0][1], 0.4);
    EXPECT_FALSE(modCalc::ReadBuzaiKikaku(rs, 4, t));
    EXPECT_EQ(t.Count(), 0);
    try {
        modCalc::ReadBuzaiKikaku(rs, 6, t, "カテゴリ 999999");
        FAIL() << "a gap must fail";
    } catch (const VrkError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("マスターの「部材規格」 の機種が 1 番目から順に並んでいません。", 0), 0u)
            << e.what();
    }
    // Tanka1 Null: read, as every model is, whatever a run will price.
    ASSERT_TRUE(modCalc::ReadBuzaiKikaku(rs, 7, t));
    EXPECT_NO_THROW(t.Rows[0].Input(0));
}

// A blank input is due where the kind uses that energy (another model
// carries a figure there) and reads as 0 where the kind uses none of it;
// either way only a model a run asks for is refused.
TEST_F(ReadBuzaiKikakuTest, ABlankInputIsDueWhereTheKindUsesThatEnergy)
{
    MakeMaster(std::string(kKikakuColumns) +
               "(5, 1, '10', NULL, 100, NULL, 1, 0.1, 0.2, 0, 0, 0, 0),"
               "(5, 2, '20', NULL, 200, NULL, 2, NULL, 0.4, NULL, 0, NULL, NULL);");
    dao::Database db(MasterPath(), true, true);
    dao::Recordset rs = db.OpenTable("BuzaiKikaku");
    BuzaiKikakuTable t;
    ASSERT_TRUE(modCalc::ReadBuzaiKikaku(rs, 5, t, "BunruiCode 000100"));
    EXPECT_EQ(modCalc::KindInputs(t.Rows), (std::array<bool, 7>{true, true, false, false, false, false, false}));
    EXPECT_EQ(modCalc::KindInputs(rs, 5), modCalc::KindInputs(t.Rows));
    for (int f = 0; f < 7; ++f) EXPECT_NO_THROW(t.Rows[0].Input(f)) << f;
    EXPECT_DOUBLE_EQ(t.Rows[1].Input(1), 0.4);
    EXPECT_EQ(t.Rows[1].Input(3), 0);  // gas, which the kind does not use
    EXPECT_EQ(t.Rows[1].Input(5), 0);
    try {
        t.Rows[1].Input(0);
        ADD_FAILURE() << "a blank cooling input read";
    } catch (const MasterValueError& e) {
        EXPECT_EQ(e.Details(),
                  "マスター BuzaiKikaku (BunruiCode 000100, BuzaiIDL 5, KikakuID 2) 「20」 EnergySyouhiryou11 値 Null");
    }
}

// An input of an energy the kind uses that no figure above 0 can be read
// from fails, when a run asks for the model's input, naming the model by its
// figures and the value as found; reading the kind never does (a model
// nobody chose stops nothing), and an energy the kind does not run on is
// never read.
TEST_F(ReadBuzaiKikakuTest, AnUnusableInputFailsNamingItAndTheValueAsFound)
{
    struct Case {
        const char* input;  // model 1's cooling electricity; model 2 has 0.4
        const char* named;  // after "マスター BuzaiKikaku (BunruiCode 000100, BuzaiIDL 5, KikakuID 1) 「10」 "
    };
    const Case cases[] = {
        {"'１２'", "EnergySyouhiryou11 値 \"１２\""},
        {"NULL", "EnergySyouhiryou11 値 Null"},
        {"0", "EnergySyouhiryou11 値 \"0\""},
        {"-5", "EnergySyouhiryou11 値 \"-5\""},
        {"1000", "EnergySyouhiryou11 値 \"1000\""},
        {"0.5", ""},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Gas and oil: the kind runs on electricity, so their text is never read.
        MakeMaster(std::string(kKikakuColumns) + "(5, 1, '10', NULL, 100, NULL, 1, " + c.input +
                   ", 0, 'x', -1, NULL, 'y'), (5, 2, '20', NULL, 100, NULL, 1, 0.4, 0, 0, 0, 0, 0);"
                   "INSERT INTO Buzai (BuzaiIDL, BuzaiName, MainEnergyID) VALUES (5, 'チラー', 1);");
        dao::Database db(MasterPath(), true, true);
        dao::Recordset rs = db.OpenTable("BuzaiKikaku");
        BuzaiKikakuTable t;
        ASSERT_TRUE(modCalc::ReadBuzaiKikaku(rs, 5, t, "BunruiCode 000100", modCalc::ReadKindLabels(db, 5)));
        for (int f = 3; f < 7; ++f) EXPECT_EQ(t.Rows[0].Input(f), 0) << c.input << " " << f;
        if (!*c.named) {
            EXPECT_EQ(t.Rows[0].Input(0), 0.5);
            continue;
        }
        try {
            t.Rows[0].Input(0);
            ADD_FAILURE() << c.named << " was read";
        } catch (const MasterValueError& e) {
            EXPECT_EQ(e.Details(),
                      "マスター BuzaiKikaku (BunruiCode 000100, BuzaiIDL 5, KikakuID 1) 「チラー 10」 " + std::string(c.named));
        }
    }

    TearDown();
    SetUp();
    MakeMaster(std::string(kKikakuColumns) + "(5, 1, '１２', NULL, 100, NULL, 1, 0, 0, 0, 0, 0, 0),"
                                             "(5, 2, '1,000', ' 22 ', 100, NULL, 1, 0, 0, 0, 0, 0, 0);");
    dao::Database db(MasterPath(), true, true);
    dao::Recordset rs = db.OpenTable("BuzaiKikaku");
    BuzaiKikakuTable t;
    ASSERT_TRUE(modCalc::ReadBuzaiKikaku(rs, 5, t, "BunruiCode 000100"));
    EXPECT_FALSE(t.Rows[0].Rated(2));  // blank: no such rating, and no figure to read
    EXPECT_THROW(t.Rows[0].Value(2), MasterValueError);
    EXPECT_TRUE(t.Rows[1].Rated(2));
    EXPECT_EQ(t.Rows[1].Value(2), 22);
    for (int model : {1, 2}) {
        try {
            t.Rows[std::size_t(model - 1)].Value(1);
            ADD_FAILURE() << "model " << model << " read";
        } catch (const MasterValueError& e) {
            EXPECT_NE(e.Details().find("BuzaiIDL 5, KikakuID " + std::to_string(model) + ") 「"), std::string::npos)
                << e.Details();
            EXPECT_NE(e.Details().find("」 Kikaku1 値 \""), std::string::npos) << e.Details();
        }
    }
    // The choice of a model reads them the same way, never as 1 or 0.
    EXPECT_THROW(modCalc::SelectKikaku(t.Rows, 1, 1.0, 5), MasterValueError);
}

}  // namespace
