// The heat-load review's pages: the system list, the page of a record and the bars.
#include "calc/heatload/NetuFukaKakunin.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/LoadResultRecords.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the page functions against work files that a test writes for itself, or against a stored
// result file copied into the work folder. The golden values are cut out of the raw bytes by
// position, not read through the record classes, so a slip in a record layout cannot hide by
// affecting both sides of a comparison.
class NetuFukaKakuninTest : public vrktest::ProjectFixture {
protected:
    static std::string Golden() { return std::string(VRK_SOURCE_DIR) + "/tests/calc/heatload/golden/one_room_MAXFUKA2.WK1"; }
    // A field of the golden file read straight from its bytes.
    static double GoldenField(int record, int day, int hour, int offset)
    {
        const std::string bytes = ReadFile(Golden());
        // Records count from 1 and hold two day blocks of 1274 bytes: 24 hours of 53 bytes, then a
        // two-byte peak hour. Record 13, day 1, hour 8, offset 36 gives 30576 + 1274 + 424 + 36 =
        // 32310.
        const std::size_t at = std::size_t(record - 1) * 2548 + std::size_t(day) * 1274 + std::size_t(hour) * 53 + offset;
        // std::stod skips leading blanks but throws on an all-blank field, so an empty golden
        // value stops the test instead of passing as 0.
        return std::stod(bytes.substr(at, 9));
    }
    static int GoldenPeak(int record, int day)
    {
        const std::string bytes = ReadFile(Golden());
        // 1272 is 24 * 53, the first byte after the day's hourly values.
        return std::stoi(bytes.substr(std::size_t(record - 1) * 2548 + std::size_t(day) * 1274 + 1272, 2));
    }
    // A MAXFUKA2 record whose hourly totals are the given cooling and heating loads.
    void WriteTotals(int plan, int recordNo, const std::array<double, 24>& cool, const std::array<double, 24>& heat)
    {
        Maxfuka2Record r;
        for (int h = 0; h < 24; ++h) {
            r.ReiDan[0].Jikoku[h].Goukei.SetInt(static_cast<int64_t>(cool[std::size_t(h)]));
            r.ReiDan[1].Jikoku[h].Goukei.SetInt(static_cast<int64_t>(heat[std::size_t(h)]));
        }
        // The peak hours are fixed, not searched for in the arrays, so a caller that wants a
        // consistent record puts its largest cooling load at 14 and its largest heating load at 8.
        r.ReiDan[0].SaidaiJikoku.SetInt(14);
        r.ReiDan[1].SaidaiJikoku.SetInt(8);
        Build().Write("MAXFUKA2.WK" + std::to_string(plan), recordNo, r);
    }
};

TEST_F(NetuFukaKakuninTest, ListsTheSystemsOfTheChosenHeatSourceWithTheirLabels)
{
    // Roof slot 2, 1F slots 1 and 3 (slot 2 blank), a basement system, a
    // floor row of 3～5F, a sub system and a total heat exchanger (kind 4).
    Build().Header().Floor(4, -1, -1).Floor(1, 1, 1).Floor(3, 3, 5);
    // slot counts from 0, and each id below is slot + 1. system counts from 1 while the second
    // argument of MakeKeitouList counts from 0, so system 2 belongs to MakeKeitouList(1, 1).
    auto keitou = [&](int group, int slot, int id, int system, int kind, const std::string& name) {
        KeitouRecord r;
        r.KeitouID.SetInt(id);
        r.KeitouName.SetText(name);
        r.NetugenSystemNo.SetInt(system);
        r.KuucyoukiKubun.SetInt(kind);
        Build().Write("KEITOU.WK1", SystemRecords::Keitou(group, slot), r);
    };
    keitou(0, 1, 2, 1, 1, "屋上系統");
    keitou(1, 0, 1, 1, 1, "一階事務室系統の名前がとても長い");
    keitou(1, 2, 3, 1, 2, "FCU");
    keitou(1, 3, 4, 2, 3, "外調機");
    keitou(1, 4, 5, 1, 4, "全熱交換器");
    keitou(4, 0, 1, 1, 1, "地下");
    keitou(3, 0, 1, 1, 1, "基準階");

    const std::vector<NetuFukaKeitouEntry> main = MakeKeitouList(1, 0);
    // The total line plus five systems: of the seven records, the heat exchanger is dropped for
    // its kind and 外調機 for belonging to system 2.
    ASSERT_EQ(main.size(), 6u);
    EXPECT_EQ(main[0].Text, "システム合計(メイン)");
    EXPECT_EQ(main[0].ItemData, -1);
    // The name fills 20 columns, a full-width character counting as two, so ten such characters
    // remain of a long name. Ten blanks and the two-digit group number follow.
    auto entry = [](const std::string& label, const std::string& name20, const std::string& floor) {
        return label + name20 + std::string(10, ' ') + floor;
    };
    EXPECT_EQ(main[1].Text, entry("[RF02]", "屋上系統            ", "00"));
    EXPECT_EQ(main[1].ItemData, MakeLong(0, 2));
    // Group 4 comes before group 1: after the roof the list keeps the order of the Floor calls
    // above, not that of the group numbers. The label takes the floor itself, -1 giving B1, while
    // the tail keeps the group, 04.
    EXPECT_EQ(main[2].Text, entry("[B101]", "地下                ", "04"));
    EXPECT_EQ(main[3].Text, entry("[ 101]", "一階事務室系統の名前", "01"));
    EXPECT_EQ(main[4].Text, entry("[ 103]", "FCU                 ", "01"));
    EXPECT_EQ(main[4].ItemData, MakeLong(1, 3));
    EXPECT_EQ(main[5].Text, entry("[ 301]", "基準階              ", "03"));
    // The list shows label and name only.
    EXPECT_EQ(KeitouListName(main[0]), "システム合計(メイン)");
    EXPECT_EQ(KeitouListName(main[1]), "[RF02]屋上系統");
    EXPECT_EQ(KeitouListName(main[3]), "[ 101]一階事務室系統の名前");

    const std::vector<NetuFukaKeitouEntry> sub = MakeKeitouList(1, 1);
    ASSERT_EQ(sub.size(), 2u);
    EXPECT_EQ(sub[0].Text, "システム合計(サブ)");
    EXPECT_EQ(sub[1].Text, entry("[ 104]", "外調機              ", "01"));
}

TEST_F(NetuFukaKakuninTest, TheGridShowsTheEnginesResultsAtEachPeakHour)
{
    Build().OneRoomProject();
    // The stored result is copied in as plan 1's output, so no calculation runs here.
    WriteFile(WorkPath("MAXFUKA2.WK1"), ReadFile(Golden()));
    const std::vector<NetuFukaKeitouEntry> list = MakeKeitouList(1, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Text.substr(0, 6), "[ 101]");

    struct Case {
        int32_t itemData;
        int record;
    };
    // The total is in record 1 and the project's one system in record 13. With a single system
    // both show the same peak and maximum, which is why the fixed values at the end of the loop
    // hold for either.
    for (const Case& k : {Case{-1, 1}, Case{list[1].ItemData, 13}}) {
        const MaxFukaPage page = ShowMaxFuka(1, 0, k.itemData);
        for (int d = 0; d < 2; ++d) {
            const int peak = GoldenPeak(k.record, d);
            EXPECT_EQ(page.Heading[d], std::string(d == 0 ? "冷房負荷" : "暖房負荷") + "\r\n(" + std::to_string(peak) + "時)");
            // Five nine-byte fields from the start of the hour; the last, at offset 36, is the
            // total that the hourly series below uses too.
            for (int row = 0; row < 5; ++row)
                EXPECT_EQ(page.Values[d][row], GoldenField(k.record, d, peak, row * 9)) << k.record << " " << d << " " << row;
            for (int h = 0; h < 24; ++h) EXPECT_EQ(page.Hourly[d][h], GoldenField(k.record, d, h, 36));
        }
        EXPECT_EQ(page.Heading[0], "冷房負荷\r\n(13時)");
        EXPECT_EQ(page.Maximum, 15894);
        // 15894 W is 15.894 kW, shown as 16; half of it, 7.947 kW, is shown as 8.
        EXPECT_EQ(page.MaxLabel, "16-");
        EXPECT_EQ(page.HalfLabel, "8-");
    }
}

TEST_F(NetuFukaKakuninTest, BothGraphsShareTheLargerMaximum)
{
    Build().Header();
    std::array<double, 24> cool{}, heat{};
    cool[14] = 48000;
    cool[10] = 24000;
    heat[8] = 52000;
    heat[3] = -500;
    WriteTotals(1, 1, cool, heat);
    const MaxFukaPage page = ShowMaxFuka(1, 0, -1);
    EXPECT_EQ(page.Maximum, 52000);
    EXPECT_EQ(page.MaxLabel, "52-");
    EXPECT_EQ(page.HalfLabel, "26-");

    const double width = 244, height = 205;
    const std::vector<FukaBar> c = FukaGraphBars(page.Hourly[0], page.Maximum, width, height);
    const std::vector<FukaBar> h = FukaGraphBars(page.Hourly[1], page.Maximum, width, height);
    ASSERT_EQ(c.size(), 24u);
    EXPECT_DOUBLE_EQ(h[8].Top, 0);                                 // the tallest bar reaches the top
    // Top is measured downwards from the upper edge: 48000 of 52000 leaves 7.7 % of the height
    // free, about 15.8.
    EXPECT_DOUBLE_EQ(c[14].Top, (1 - 48000.0 / 52000.0) * height);  // the cooling bars on the same scale
    EXPECT_DOUBLE_EQ(c[10].Top, (1 - 24000.0 / 52000.0) * height);
    EXPECT_DOUBLE_EQ(c[0].Top, height);                            // no load, no height
    EXPECT_DOUBLE_EQ(h[3].Top, height);                            // below zero, not visible
    // Each hour gets 244 / 24, about 10.17, with 1 left free on the left and 2 on the right: bar 5
    // runs from about 51.8 to 59.
    EXPECT_DOUBLE_EQ(c[5].Left, 5 * width / 24 + 1);
    EXPECT_DOUBLE_EQ(c[5].Right, 6 * width / 24 - 2);
    // Halves round up: 123456 W gives 123- and 62-.
    EXPECT_EQ(KilowattScaleLabel(123456), "123-");
    EXPECT_EQ(KilowattScaleLabel(123456.0 / 2), "62-");
}

TEST_F(NetuFukaKakuninTest, ABlankRecordShowsZerosAndNoBars)
{
    // No result file is written, so the page has to come up with zeros for the total and for a
    // system alike.
    Build().Header();
    for (int32_t item : {-1, MakeLong(2, 1)}) {
        const MaxFukaPage page = ShowMaxFuka(2, 1, item);
        EXPECT_EQ(page.Heading[0], "冷房負荷\r\n(0時)");
        EXPECT_EQ(page.Heading[1], "暖房負荷\r\n(0時)");
        for (const auto& day : page.Values)
            for (double v : day) EXPECT_EQ(v, 0);
        EXPECT_EQ(page.MaxLabel, "0-");
        EXPECT_EQ(page.HalfLabel, "0-");
        // A maximum of 0 gives no scale to divide by, so the list is empty rather than holding 24
        // flat bars.
        EXPECT_TRUE(FukaGraphBars(page.Hourly[0], page.Maximum, 244, 205).empty());
    }
}

TEST_F(NetuFukaKakuninTest, APeakHourOutsideTheDayFailsWithAMessage)
{
    Build().Header();
    Maxfuka2Record r;
    // The hours run from 0 to 23, so 24 is the first value with no hourly entry behind it.
    r.ReiDan[0].SaidaiJikoku.SetInt(24);
    Build().Write("MAXFUKA2.WK1", 1, r);
    EXPECT_THROW(ShowMaxFuka(1, 0, -1), VrkError);
}

}  // namespace
