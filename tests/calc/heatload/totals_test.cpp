// The room peak record and the system and heat-source totals with their
// listings, from hand-made room results: every expected figure is worked out
// in the test from the rules (sums, storey counts, signs), not taken from
// the code.
#include "calc/heatload/LoadListing.h"
#include "calc/heatload/MaxFukaResult.h"

#include "base/cp932.h"
#include "core/modFileBukken.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <array>

#include <string>
#include <vector>

namespace {

using vrktest::ProjectFixture;

// A result whose every hour of both days carries the given room and
// outdoor-air totals (sensible = total, no latent part).
ShituFukaResult Uniform(int32_t shitunai, int32_t gaiki, double kashitu = 0)
{
    ShituFukaResult r;
    for (ShituFukaBlock& b : r)
        for (JikokuFuka& j : b.Jikoku) {
            j.ShitunaiKennetu = j.ShitunaiGoukei = shitunai;
            j.GaikiKennetu = j.GaikiGoukei = gaiki;
            j.Goukei = shitunai + gaiki;
            j.KashituRyou = kashitu;
        }
    return r;
}

KeitouData System(int id, int netugen, int kind, int gaicyouFloor = 0, int gaicyouId = 0, bool kashituki = false)
{
    KeitouData k;
    k.KeitouID = int16_t(id);
    k.NetugenSystemNo = int16_t(netugen);
    k.KikiKubun = int16_t(kind);
    k.GaicyouFloorID = int16_t(gaicyouFloor);
    k.GaicyouKeitouID = int16_t(gaicyouId);
    k.ReidanKubun = 3;
    k.KashitukiFLG = kashituki;
    return k;
}

ShituKeitouData Assign(int unitFloor, int unitId, int oaFloor = 0, int oaId = 0)
{
    ShituKeitouData a;
    a.KuucyoukiKeitouFloorID = int16_t(unitFloor);
    a.KuucyoukiKeitouID = int16_t(unitId);
    a.GaicyoukiKeitouFloorID = int16_t(oaFloor);
    a.GaicyoukiKeitouID = int16_t(oaId);
    return a;
}

class TotalsTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The roof and floor rows 1 (storey 1) and 2 (storeys 2 to 5).
        FloorData roof;
        roof.Label = "RF";
        FloorData one;
        one.FloorID = 1;
        one.FloorFrom = one.FloorTo = 1;
        one.Label = "1F";
        FloorData rows;
        rows.FloorID = 2;
        rows.FloorFrom = 2;
        rows.FloorTo = 5;
        rows.FloorCount = 4;
        rows.Label = "2～5F";
        input_.Floor = {roof, one, rows};
        input_.PlanExists = {true, false, false};
        input_.ZennetuKoukanKouritu = {0.6, 0.65};
        input_.NetugenSystem[0][0].NetugenSystemKubunID.SetInt(1);
        input_.KuucyouSystem[0][0].KashitukiHoushiki.SetInt(1);
    }
    std::vector<KeitouData>& List(int floorIndex) { return input_.Floor[std::size_t(floorIndex)].KeitouList[0]; }

    // Runs the plan's totals and keeps the file and the two listings.
    void Write(KeitouShuukei& totals)
    {
        {
            LoadListing keitou(WorkPath("keitou.txt")), netugen(WorkPath("netugen.txt"));
            WorkFileHandle file(WorkPath("MAXFUKA2.TM1"), false);
            totals.Write(file, "MAXFUKA2.WK1", keitou, netugen);
            keitou.Close();
            netugen.Close();
        }
        keitouListing_ = cp932::FromSjis(ReadFile(WorkPath("keitou.txt")));
        netugenListing_ = cp932::FromSjis(ReadFile(WorkPath("netugen.txt")));
    }
    Maxfuka2Record Record(int n) const { return Read<Maxfuka2Record>("MAXFUKA2.TM1", n); }
    static std::string Field(const ::Field<9>& f) { return std::string(f.Bytes()); }

    NetuFukaInput input_;
    std::string keitouListing_, netugenListing_;
};

TEST_F(TotalsTest, TheRoomPeakRecordFields)
{
    ShituFukaResult r = Uniform(0, 0);
    r[0].Jikoku[14].Goukei = -1234;
    r[0].Jikoku[14].ShitunaiKennetu = 987654321;
    r[0].SaidaiJikoku = 14;
    r[1].Jikoku[8].KashituRyou = 0;
    r[1].SaidaiJikoku = 8;
    {
        LoadListing listing(WorkPath("room.txt"));
        WorkFileHandle file(WorkPath("MAXFUKA1.TM$"), false);
        WriteShituResult(file, "MAXFUKA1.WK$", 3, 7, r, "3F", "会議室", listing);
        listing.Close();
    }
    EXPECT_EQ(Maxfuka1RecordNo(3, 7), 1507);
    const std::string bytes = RecordOf(WorkPath("MAXFUKA1.TM$"), 1507, 110);
    ASSERT_EQ(bytes.size(), 110u);
    EXPECT_EQ(bytes.substr(53, 2), "14");
    EXPECT_EQ(bytes.substr(55 + 53, 2), " 8");
    EXPECT_EQ(bytes.substr(55 + 45, 8), "     0.0");
    EXPECT_EQ(bytes.substr(36, 9), "    -1234");
    EXPECT_EQ(bytes.substr(0, 9), "987654321");
    // Nothing before the room's record but blank records.
    EXPECT_EQ(ReadFile(WorkPath("MAXFUKA1.TM$")).substr(0, 1506 * 110), std::string(1506 * 110, ' '));

    const std::string text = cp932::FromSjis(ReadFile(WorkPath("room.txt")));
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "［室: 3F - 会議室］");
    EXPECT_NE(text.find("\r\n 0 時\t 0 \t 0 "), std::string::npos);
    EXPECT_NE(text.find("\r\n 14 時\t 0 \t"), std::string::npos);
    EXPECT_NE(text.find("\t 0 \t-1234 \r\n"), std::string::npos);
}

TEST_F(TotalsTest, ALoadWiderThanItsFieldFailsNamingFileRecordAndValue)
{
    ShituFukaResult r = Uniform(0, 0);
    r[1].Jikoku[0].Goukei = -1000000000;
    LoadListing listing(WorkPath("room.txt"));
    WorkFileHandle file(WorkPath("MAXFUKA1.TM$"), false);
    try {
        WriteShituResult(file, "MAXFUKA1.WK$", 1, 2, r, "1F", "室", listing);
        FAIL() << "no error";
    } catch (const VrkError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("MAXFUKA1.WK$"), std::string::npos) << what;
        EXPECT_NE(what.find("502"), std::string::npos) << what;
        EXPECT_NE(what.find("-1000000000"), std::string::npos) << what;
    }
}

// Rules A and B: the room's AC unit (1, 1) and its outdoor-air unit (1, 2).
TEST_F(TotalsTest, SplitBetweenTheUnitAndTheOutdoorAirUnit)
{
    List(1) = {System(1, 1, 1), System(2, 1, 3)};
    struct Case {
        int32_t shitunai, gaiki;
        std::string unit, outdoor;  // ShitunaiGoukei of (1,1), GaikiGoukei of (1,2) as stored
    } cases[] = {
        {500, 300, "      500", "      300"},
        {500, -800, "         ", "     -300"},
        {500, -500, "         ", "         "},
        {-900, 400, "     -500", "         "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shitunai) + "/" + std::to_string(c.gaiki));
        std::filesystem::remove(WorkPath("MAXFUKA2.TM1"));
        KeitouShuukei totals(input_, 1);
        totals.AddShitu(Assign(1, 1, 1, 2), Uniform(c.shitunai, c.gaiki), 1);
        Write(totals);
        const Maxfuka2Record unit = Record(LoadResultRecords::Maxfuka2Keitou(1, 1));
        const Maxfuka2Record outdoor = Record(LoadResultRecords::Maxfuka2Keitou(1, 2));
        EXPECT_EQ(Field(unit.ReiDan[0].Jikoku[10].ShitunaiGoukei), c.unit);
        EXPECT_EQ(Field(outdoor.ReiDan[1].Jikoku[10].GaikiGoukei), c.outdoor);
        // The unit never takes outdoor air, the outdoor-air unit never room load.
        EXPECT_TRUE(unit.ReiDan[0].Jikoku[10].GaikiGoukei.IsBlank());
        EXPECT_TRUE(outdoor.ReiDan[0].Jikoku[10].ShitunaiGoukei.IsBlank());
    }
}

TEST_F(TotalsTest, ATotalHeatExchangerReducesTheOutdoorAirOnItsPathOnly)
{
    List(1) = {System(1, 1, 1), System(2, 1, 1, 0, -1)};
    KeitouShuukei totals(input_, 1);
    ShituFukaResult r = Uniform(0, 1000);
    totals.AddShitu(Assign(1, 1, 0, -1), r, 1);          // the room's own exchanger
    totals.AddShitu(Assign(1, 2), r, 1);                 // the unit's own exchanger
    totals.AddShitu(Assign(1, 1), Uniform(0, 1000), 1);  // no exchanger on the path
    Write(totals);
    const Maxfuka2Record a = Record(LoadResultRecords::Maxfuka2Keitou(1, 1));
    const Maxfuka2Record b = Record(LoadResultRecords::Maxfuka2Keitou(1, 2));
    // (1 - 0.6) x 1000 = 400 on the cooling day, (1 - 0.65) x 1000 = 350 heating;
    // plus the unreduced 1000 of the third room.
    EXPECT_EQ(Field(a.ReiDan[0].Jikoku[3].GaikiKennetu), "     1400");
    EXPECT_EQ(Field(a.ReiDan[1].Jikoku[3].GaikiGoukei), "     1350");
    EXPECT_EQ(Field(b.ReiDan[0].Jikoku[3].GaikiGoukei), "      400");
    EXPECT_EQ(Field(b.ReiDan[1].Jikoku[3].Goukei), "      350");
}

TEST_F(TotalsTest, StoreysMultiplyTheHeatSourceNotTheSystem)
{
    List(2) = {System(1, 1, 1)};
    input_.NetugenSystem[0][1].NetugenSystemKubunID.SetInt(1);
    KeitouShuukei totals(input_, 1);
    ShituFukaResult r = Uniform(0, 0);
    r[0].Jikoku[10].ShitunaiKennetu = r[0].Jikoku[10].ShitunaiGoukei = r[0].Jikoku[10].Goukei = 1000;
    totals.AddShitu(Assign(2, 1), r, 4);
    Write(totals);
    EXPECT_EQ(Field(Record(LoadResultRecords::Maxfuka2Keitou(2, 1)).ReiDan[0].Jikoku[10].Goukei), "     1000");
    const Maxfuka2Record main = Record(1);
    EXPECT_EQ(Field(main.ReiDan[0].Jikoku[10].Goukei), "     4000");
    EXPECT_EQ(Field(main.ReiDan[0].Jikoku[9].Goukei), "        0");
    EXPECT_EQ(main.ReiDan[0].SaidaiJikoku.Text(), "10");
    // Every system feeds the main heat source: the sub record is blank, yet
    // its defined heat source is listed with nine blanks a value.
    EXPECT_TRUE(IsBlankRecord(Record(2)));
    EXPECT_EQ(ReadFile(WorkPath("MAXFUKA2.TM1")).size(), std::size_t(Maxfuka2Record::Length) * 23);
    EXPECT_NE(netugenListing_.find("［サブ］\r\n冷房\t合計\t\t暖房\t合計\r\n 0 時\t         \t\t 0 時\t         \r\n"),
              std::string::npos);
}

// A room counts in its heat source once for every storey of its own row,
// whichever row's system serves it; the system carries it r / s times
// (rounded to the watt, halves away from zero).
TEST_F(TotalsTest, ARoomCountsItsOwnRowsStoreysWhicheverSystemServesIt)
{
    struct Room {
        int storeys;
        int32_t load;
    };
    struct Case {
        const char* what;
        int systemRow;  // 1: row 1 (one storey), 2: row 2～5 (four)
        std::vector<Room> rooms;
        const char* system;  // hour-10 total of the system record
        const char* main;    // and of the main heat source
    } cases[] = {
        {"a room of its own one-storey row", 1, {{1, 1000}}, "     1000", "     1000"},
        {"a room of its own four-storey row", 2, {{4, 1000}}, "     1000", "     4000"},
        {"rooms of four storeys on a one-storey row's system", 1, {{4, 1000}, {1, 7}}, "     4007", "     4007"},
        {"a one-storey room on a four-storey row's system", 2, {{1, 1000}}, "      250", "     1000"},
        {"a quarter of 1002 is 250.5", 2, {{1, 1002}}, "      251", "     1002"},
        {"a quarter of -1002 is -250.5", 2, {{1, -1002}}, "     -251", "    -1002"},
        {"rooms of both rows on the four-storey row's system", 2, {{4, 1000}, {1, 1000}}, "     1250", "     5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(WorkPath("MAXFUKA2.TM1"));
        List(1) = {};
        List(2) = {};
        List(c.systemRow) = {System(1, 1, 1)};
        KeitouShuukei totals(input_, 1);
        for (const Room& room : c.rooms) {
            ShituFukaResult r = Uniform(0, 0);
            r[0].Jikoku[10].ShitunaiKennetu = r[0].Jikoku[10].ShitunaiGoukei = r[0].Jikoku[10].Goukei = room.load;
            totals.AddShitu(Assign(c.systemRow, 1), r, room.storeys);
        }
        Write(totals);
        const Maxfuka2Record system = Record(LoadResultRecords::Maxfuka2Keitou(c.systemRow, 1));
        EXPECT_EQ(Field(system.ReiDan[0].Jikoku[10].ShitunaiGoukei), c.system);
        EXPECT_EQ(Field(system.ReiDan[0].Jikoku[10].Goukei), c.system);
        EXPECT_EQ(Field(Record(1).ReiDan[0].Jikoku[10].Goukei), c.main);
    }
}

// A system of the four-storey row 2～5 beside its record (the mean storey)
// keeps the storey that needs the most in each season: its own row's room
// storey by storey (its roof on the top storey, its slab on the lowest), a
// room of another row a quarter on each. Storeys alike add no record.
TEST_F(TotalsTest, TheStoreyThatNeedsTheMostBesideTheMeanStorey)
{
    // A room's parts: cooling and heating at hour 10 on its top, lowest and
    // middle storeys; the one-storey room of row 1 adds 1000 W both ways.
    struct Case {
        const char* what;
        std::vector<std::array<int32_t, 3>> parts;  // storeys, cooling, heating
        std::array<int, 2> ends;                    // the parts of the top and lowest storey
        const char* mean[2];
        const char* most[2];  // blank: no record
    } cases[] = {
        {"the roof on the top storey", {{1, 3000, 1600}, {3, 2000, 1000}}, {0, 1}, {"     2500", "     1400"},
         {"     3250", "     1850"}},
        {"a slab under the lowest", {{1, 2000, 2800}, {3, 2000, 1000}}, {1, 0}, {"     2250", "     1700"},
         {"     2250", "     3050"}},
        {"roof and slab", {{1, 3000, 1000}, {1, 2000, 3000}, {2, 2000, 1000}}, {0, 1}, {"     2500", "     1750"},
         {"     3250", "     3250"}},
        {"storeys alike", {{4, 2000, 1000}}, {0, 0}, {"     2250", "     1250"}, {nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(WorkPath("MAXFUKA2.TM1"));
        List(1) = {};
        List(2) = {System(1, 1, 1)};
        KeitouShuukei totals(input_, 1);
        auto result = [](int32_t cooling, int32_t heating) {
            ShituFukaResult r = Uniform(0, 0);
            for (int k = 0; k < 2; ++k) {
                JikokuFuka& j = r[std::size_t(k)].Jikoku[10];
                j.ShitunaiKennetu = j.ShitunaiGoukei = j.Goukei = k == 0 ? cooling : heating;
            }
            return r;
        };
        std::vector<std::pair<int, ShituFukaResult>> parts;
        for (const auto& p : c.parts) parts.emplace_back(p[0], result(p[1], p[2]));
        totals.AddShitu(Assign(2, 1), parts, c.ends);
        totals.AddShitu(Assign(2, 1), result(1000, 1000), 1);
        Write(totals);
        const int32_t n = LoadResultRecords::Maxfuka2KeitouStorey(2, 1);
        const std::string file = ReadFile(WorkPath("MAXFUKA2.TM1"));
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(Field(Record(LoadResultRecords::Maxfuka2Keitou(2, 1)).ReiDan[k].Jikoku[10].Goukei), c.mean[k]);
            if (c.most[k]) {
                ASSERT_EQ(file.size(), std::size_t(Maxfuka2Record::Length) * std::size_t(n));
                EXPECT_EQ(Field(Record(n).ReiDan[k].Jikoku[10].Goukei), c.most[k]);
                EXPECT_EQ(Record(n).ReiDan[k].SaidaiJikoku.Int(), 10);
            } else {
                EXPECT_LT(file.size(), std::size_t(Maxfuka2Record::Length) * std::size_t(n));
            }
        }
    }
}

TEST_F(TotalsTest, TwoRoomsOfARowIntoTheRoofGroupsSystemAndTheEarlierOfTwoPeaks)
{
    List(0) = {System(1, 1, 1)};
    KeitouShuukei totals(input_, 1);
    ShituFukaResult r = Uniform(100, 0);
    r[0].Jikoku[9].ShitunaiGoukei = r[0].Jikoku[15].ShitunaiGoukei = 700;
    // Two rooms of row 2～5 on the roof group's system 1: record 10 x 0 + 1 + 2,
    // each room carried four times by the one-storey roof group.
    totals.AddShitu(Assign(0, 1), Uniform(100, 0), 4);
    totals.AddShitu(Assign(0, 1), r, 4);
    Write(totals);
    const Maxfuka2Record s = Record(3);
    EXPECT_EQ(Field(s.ReiDan[0].Jikoku[9].Goukei), "     3200");
    EXPECT_EQ(Field(s.ReiDan[0].Jikoku[15].Goukei), "     3200");
    EXPECT_EQ(s.ReiDan[0].SaidaiJikoku.Text(), " 9");
    // Negative every hour: the peak hour stays 0.
    KeitouShuukei negative(input_, 1);
    negative.AddShitu(Assign(0, 1), Uniform(-50, -10), 1);
    Write(negative);
    EXPECT_EQ(Record(3).ReiDan[1].SaidaiJikoku.Text(), " 0");
    EXPECT_NE(keitouListing_.find("\r\n 5 時\t-50 \t-10 \t-60 \t\t 5 時\t-50 \t-10 \t-60 \r\n"), std::string::npos);
}

TEST_F(TotalsTest, TheSystemAndHeatSourceListings)
{
    List(0) = {System(1, 1, 4)};
    List(2) = {System(1, 1, 1), System(2, 2, 4)};
    KeitouShuukei totals(input_, 1);
    ShituFukaResult r = Uniform(0, 0);
    r[0].Jikoku[7].ShitunaiGoukei = r[0].Jikoku[7].Goukei = 30864;  // x 4 storeys = 123456
    r[1].Jikoku[7].ShitunaiGoukei = r[1].Jikoku[7].Goukei = -25;
    totals.AddShitu(Assign(2, 1), r, 4);
    Write(totals);
    // The kind-4 systems are not listed; the system on row 2～5 is 201.
    EXPECT_EQ(
        keitouListing_.substr(0, keitouListing_.find("\r\n 1 時")),
        "［プラン: 1 ］\r\n［系統番号: 201］\r\n冷房\t室内合計\t外気合計\t合計\t\t暖房\t室内合計\t外気合計\t合計\r\n"
        " 0 時\t 0 \t 0 \t 0 \t\t 0 時\t 0 \t 0 \t 0 ");
    EXPECT_NE(keitouListing_.find("\r\n 7 時\t 30864 \t 0 \t 30864 \t\t 7 時\t-25 \t 0 \t-25 \r\n"), std::string::npos);
    EXPECT_EQ(keitouListing_.find("系統番号: 202"), std::string::npos);
    // The main heat source only: the sub one is not defined.
    EXPECT_EQ(netugenListing_.substr(0, netugenListing_.find("\r\n 1 時")),
              "［プラン: 1 ］\r\n［メイン］\r\n冷房\t合計\t\t暖房\t合計\r\n 0 時\t        0\t\t 0 時\t        0");
    EXPECT_NE(netugenListing_.find("\r\n 7 時\t   123456\t\t 7 時\t     -100\r\n"), std::string::npos);
    EXPECT_EQ(netugenListing_.find("サブ"), std::string::npos);

    // A plan of total heat exchangers alone: its plan line and nothing else.
    List(2) = {System(2, 2, 4)};
    KeitouShuukei exchangers(input_, 1);
    Write(exchangers);
    EXPECT_EQ(keitouListing_, "［プラン: 1 ］\r\n");
}

TEST_F(TotalsTest, HumidifierWaterAddsInTenthsAndFitsByDecimalsOnly)
{
    // Rule C with the AC unit's kind 1 and humidifier code 1: k = 100, so the
    // room's amount enters unchanged, in tenths after every room.
    List(1) = {System(1, 1, 1, 0, 0, true)};
    KeitouShuukei totals(input_, 1);
    for (int i = 0; i < 3; ++i) totals.AddShitu(Assign(1, 1), Uniform(10, 10, 0.25), 1);
    Write(totals);
    // Each room's 0.25 enters as 0.3 (tenths, half away from zero): 0.9.
    EXPECT_EQ(Record(13).ReiDan[0].Jikoku[0].KashituRyou.Text(), "     0.9");
    EXPECT_EQ(Record(1).ReiDan[0].Jikoku[0].KashituRyou.Text(), "     0.9");

    KeitouShuukei large(input_, 1);
    large.AddShitu(Assign(1, 1), Uniform(10, 10, 1234567.25), 1);
    Write(large);
    EXPECT_EQ(Record(13).ReiDan[0].Jikoku[0].KashituRyou.Text(), " 1234567");
    KeitouShuukei tooLarge(input_, 1);
    EXPECT_THROW(tooLarge.AddShitu(Assign(1, 1), Uniform(10, 10, 123456789), 1), VrkError);
}

TEST_F(TotalsTest, AHeatSourceOtherThanMainOrSubFailsNamingTheSystem)
{
    List(2) = {System(1, 1, 1), System(2, 3, 1)};
    KeitouShuukei totals(input_, 1);
    totals.AddShitu(Assign(2, 1), Uniform(10, 0), 4);
    try {
        Write(totals);
        FAIL() << "no error";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("202"), std::string::npos) << e.what();
    }
}

TEST_F(TotalsTest, ASystemTotalTooWideFailsAtTheRoomThatMakesIt)
{
    // Two rooms of 600 000 000 W: the second makes ten characters, even if a
    // third would bring the sum back.
    List(1) = {System(1, 1, 1)};
    KeitouShuukei totals(input_, 1);
    totals.AddShitu(Assign(1, 1), Uniform(600000000, 0), 1);
    try {
        totals.AddShitu(Assign(1, 1), Uniform(600000000, 0), 1);
        FAIL() << "no error";
    } catch (const VrkError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("MAXFUKA2.WK1 レコード 13: 1200000000"), std::string::npos) << what;
    }
}

}  // namespace
