// The tariff periods shared by the maintenance editors and the main program:
// the rest of the year, the whole-year test, number texts and the month boxes.
#include "core/TariffPeriods.h"

#include "base/VrkError.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// The other period runs from the month after the last one to the month before the first one, both
// wrapping at 12: for 7 to 9 that is 9 + 1 = 10 to 7 - 1 = 6. A period that already fills the
// year, such as 5 to 4, leaves two empty texts, while a first month of 0 or blank gives the other
// period the whole year, 1 to 12.
TEST(TariffPeriods, TheOtherPeriodIsTheRestOfTheYear)
{
    struct Case {
        const char* first;
        const char* last;
        const char* otherFirst;
        const char* otherLast;
    } cases[] = {
        {"7", "9", "10", "6"},   // summer 7 to 9
        {"12", "1", "2", "11"},  // across the new year
        {"12", "3", "4", "11"},  // an other season of 12 to 3
        {"4", "10", "11", "3"},
        {"1", "12", "", ""},  // all twelve months
        {"4", "3", "", ""},
        {"5", "4", "", ""},
        {"0", "9", "1", "12"},  // no first month
        {"", "", "1", "12"},
        {"1", "1", "2", "12"},
        {"12", "12", "1", "11"},
    };
    // The results are compared as texts, so a month must come back as plain digits with no blank
    // or zero before it.
    for (const Case& c : cases) {
        const auto other = SetTakiKikan(c.first, c.last);
        EXPECT_EQ(other[0], c.otherFirst) << c.first << "-" << c.last;
        EXPECT_EQ(other[1], c.otherLast) << c.first << "-" << c.last;
    }
}

TEST(TariffPeriods, WholeYearAndNumberTexts)
{
    // The year is whole when the month after the last one is the first one again, as 3 + 1 = 4 for
    // 4 to 3. A last month below the first is not enough: 12 to 1 is only two months.
    EXPECT_TRUE(IsWholeYear(1, 12));
    EXPECT_TRUE(IsWholeYear(4, 3));
    EXPECT_FALSE(IsWholeYear(7, 9));
    EXPECT_FALSE(IsWholeYear(12, 1));
    // The number is read from the front of the text: leading blanks and grouping commas are
    // skipped, and reading stops at the unit. A text that starts with no number, such as a dash or
    // an empty one, counts as 0 and raises nothing.
    EXPECT_DOUBLE_EQ(TariffNumber("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(TariffNumber(" 12"), 12);
    EXPECT_DOUBLE_EQ(TariffNumber("18.50 円"), 18.5);
    EXPECT_DOUBLE_EQ(TariffNumber("－     "), 0);
    EXPECT_DOUBLE_EQ(TariffNumber(""), 0);
}

TEST(TariffPeriods, LeavingAMonthBox)
{
    struct Case {
        const char* what;
        PeriodBoxes before;
        // Boxes 0 and 1 hold the first and last month of the first row, 2 and 3 those of the
        // second.
        int box;
        // The text the box held when it was entered. A first-row box left empty gets it back, as
        // the cleared 7 does, but an emptied box in the second row does not: that turns the boxes
        // to the whole year, written as " 1" and "12" with a blank before the 1.
        const char* atFocus;
        // The row that was left decides the other one. Leaving 12 to 3 in the second row rewrites
        // the first as 4 to 11, and 1 to 12 there blanks the first row without setting the
        // whole-year flag.
        std::array<std::string, 4> after;
        bool wholeYear;
        // True when the whole-year flag differs from the one before, in either direction.
        bool modeChanged;
        // Expected only where the whole year is broken up into two periods, not where two periods
        // become the whole year.
        bool focusSecond;
    } cases[] = {
        {"summer to 7-9", {{"7", "9", "", ""}, false}, 1, "8", {"7", "9", "10", "6"}, false, false, false},
        {"summer 1-12", {{"1", "12", "10", "6"}, false}, 1, "9", {"1", "12", "", ""}, true, true, false},
        {"summer 4-3", {{"4", "3", "10", "6"}, false}, 1, "9", {"4", "3", "", ""}, true, true, false},
        {"other 12-3", {{"7", "9", "12", "3"}, false}, 2, "10", {"4", "11", "12", "3"}, false, false, false},
        {"other over the year", {{"7", "9", "1", "12"}, false}, 3, "6", {"", "", "1", "12"}, false, false, false},
        {"other cleared", {{"7", "9", "", "6"}, false}, 2, "10", {" 1", "12", "", ""}, true, true, false},
        {"summer cleared", {{"", "9", "10", "6"}, false}, 0, "7", {"7", "9", "10", "6"}, false, false, false},
        {"whole year ends at 9", {{"1", "9", "", ""}, true}, 1, "12", {"1", "9", "10", "12"}, false, true, true},
        {"whole year box cleared", {{"1", "", "", ""}, true}, 1, "12", {"1", "12", "", ""}, true, false, false},
        {"leading zero shown plain", {{"07", "9", "", ""}, false}, 0, "7", {"7", "9", "10", "6"}, false, false, false},
    };
    for (Case& c : cases) {
        PeriodBoxes boxes = c.before;
        // The boxes are changed in place; the returned value only tells what the window has to
        // follow up.
        const PeriodBoxLeave r = LeavePeriodBox(boxes, c.box, c.atFocus);
        EXPECT_EQ(boxes.text, c.after) << c.what;
        EXPECT_EQ(boxes.wholeYear, c.wholeYear) << c.what;
        EXPECT_EQ(r.modeChanged, c.modeChanged) << c.what;
        EXPECT_EQ(r.focusSecond, c.focusSecond) << c.what;
    }
    // Box numbers end at 3, so 4 must raise rather than reach past the four texts.
    PeriodBoxes boxes;
    EXPECT_ANY_THROW(LeavePeriodBox(boxes, 4, ""));
}

// The boxes as the user types them, key by key: the other row shows at once
// what leaving the box writes, and the row being typed is never reset.
TEST(TariffPeriods, TypingAMonthBoxShowsTheOtherRowAsItWillBeWritten)
{
    struct Key {
        int box;
        const char* text;  // the box's text after the key
        // The typed box shows just what was typed, even when empty, while the other row is worked
        // out as if the box held a month. With 9 deleted from 7 to 9, the second row stays at 10
        // to 6.
        std::array<std::string, 4> after;
        bool wholeYear;
    };
    struct Case {
        const char* what;
        PeriodBoxes before;
        std::vector<Key> keys;
        bool rowLeft;  // then the box left for outside its row
        // The texts after the last box is settled. Leaving the row blanks a second row that has no
        // months of its own under the whole year; moving within the row keeps it so that the
        // typing can go on.
        std::array<std::string, 4> settled;
        bool wholeYear;
    };
    const Case cases[] = {
        {"summer from 6: the other season to 5 at once",
         {{"7", "9", "10", "6"}, false},
         {{0, "6", {"6", "9", "10", "5"}, false}},
         true,
         {"6", "9", "10", "5"},
         false},
        {"a start typed first: 10 over 7, the end 9 kept, then 12",
         {{"7", "9", "10", "6"}, false},
         {{0, "1", {"1", "9", "10", "12"}, false},
          {0, "10", {"10", "9", "", ""}, true},
          {1, "1", {"10", "1", "2", "9"}, false},
          {1, "12", {"10", "12", "1", "9"}, false}},
         true,
         {"10", "12", "1", "9"},
         false},
        {"4 and 3: the whole year, as typed",
         {{"7", "9", "10", "6"}, false},
         {{0, "4", {"4", "9", "10", "3"}, false}, {1, "3", {"4", "3", "", ""}, true}},
         true,
         {"4", "3", "", ""},
         true},
        {"a first-row box emptied counts as what it held",
         {{"7", "9", "10", "6"}, false},
         {{1, "", {"7", "", "10", "6"}, false}},
         true,
         {"7", "9", "10", "6"},
         false},
        {"the other season typed: the summer follows",
         {{"7", "9", "10", "6"}, false},
         {{2, "1", {"7", "12", "1", "6"}, false}, {2, "11", {"7", "10", "11", "6"}, false}},
         true,
         {"7", "10", "11", "6"},
         false},
        {"the other season emptied: the whole year, its row left as typed until left",
         {{"7", "9", "10", "6"}, false},
         {{2, "", {" 1", "12", "", "6"}, true}},
         true,
         {" 1", "12", "", ""},
         true},
        {"the other season over the whole year: its months in the first row",
         {{"7", "9", "10", "6"}, false},
         {{2, "7", {"7", "6", "7", "6"}, true}},
         true,
         {"7", "6", "", ""},
         true},
        {"left for its row's other box: the second row kept to be typed",
         {{"7", "9", "10", "6"}, false},
         {{2, "7", {"7", "6", "7", "6"}, true}},
         false,
         {"7", "6", "7", "6"},
         true},
    };
    for (const Case& c : cases) {
        PeriodBoxes boxes = c.before;
        // No box has been entered yet, so the first key settles nothing.
        int box = -1;
        std::string atFocus;
        for (const Key& k : c.keys) {
            // A key for another box means the user moved there. The old box is settled first, with
            // false because the keys of a case stay within one row.
            if (k.box != box) {
                if (box >= 0) SettlePeriodBox(boxes, box, atFocus, false);
                box = k.box;
                // Taken after the old box is settled and before the key goes in, so it is the text
                // an emptied box falls back on.
                atFocus = boxes.text[std::size_t(box)];
            }
            TypePeriodBox(boxes, k.box, k.text, atFocus);
            EXPECT_EQ(boxes.text, k.after) << c.what << ", typed " << k.text;
            EXPECT_EQ(boxes.wholeYear, k.wholeYear) << c.what << ", typed " << k.text;
        }
        // Each case needs at least one key: without one the box would still be -1, which raises.
        SettlePeriodBox(boxes, box, atFocus, c.rowLeft);
        EXPECT_EQ(boxes.text, c.settled) << c.what;
        EXPECT_EQ(boxes.wholeYear, c.wholeYear) << c.what;
    }
    PeriodBoxes boxes;
    EXPECT_ANY_THROW(TypePeriodBox(boxes, 4, "1", ""));
    EXPECT_ANY_THROW(SettlePeriodBox(boxes, -1, "", true));
}

TEST(TariffPeriods, MonthsOfTheSecondPeriodAsTheChargesSplitThem)
{
    // The months are walked from the first to the last, wrapping after December, and marked 1. For
    // 10 to 6 that marks October to December and January to June; for 4.5 to 5 the first month
    // rounds to 4, so April and May are marked.
    struct Case {
        double first, last;
        const char* periods;  // January to December
    } cases[] = {
        {10, 6, "111111000111"},   // the sample's other season: October to June
        {12, 2, "110000000001"},   // across the new year
        {12, 3, "111000000001"},
        {7, 7, "000000100000"},    // one month
        {0, 6, "000000000000"},    // no second period: one period all year
        {4, 0, "111111111111"},    // a last month never reached: all twelve
        {1, 12, "111111111111"},
        {4.5, 5, "000110000000"},  // months read to the nearest, halves to even
    };
    for (const Case& c : cases) {
        const auto periods = MonthPeriods(c.first, c.last, "test");
        std::string text;
        for (int p : periods) text += char('0' + p);
        EXPECT_EQ(text, c.periods) << c.first << " to " << c.last;
    }
    // 12.6 would round to 13, which is no month. 0.4 is refused although its nearest whole number,
    // 0, is accepted as no second period.
    for (double bad : {13.0, -1.0, 0.4, 12.6}) {
        try {
            MonthPeriods(bad, 3, "ENERGYRY.WK$ レコード 1 Kikan21");
            ADD_FAILURE() << bad;
        } catch (const VrkError& e) {
            // The caller's label has to lead the message, so that the user can find the record and
            // the field that hold the bad month.
            EXPECT_NE(std::string(e.what()).find("ENERGYRY.WK$ レコード 1 Kikan21: "), std::string::npos) << e.what();
        }
    }

    // The record readers give the same twelve marks, indexed by month minus one, so July is 6 and
    // October is 9.
    DenkiGaisyaRecord denki;
    denki.Kikan21.SetInt(10);
    denki.Kikan22.SetInt(6);
    EXPECT_EQ(DenkiSeasons(denki)[6], 0);  // July is summer
    EXPECT_EQ(DenkiSeasons(denki)[9], 1);
    GasGaisyaRecord gas;
    gas.Kikan21.SetInt(12);
    gas.Kikan22.SetInt(3);
    EXPECT_EQ(GasPeriods(gas)[2], 1);  // March is winter
    EXPECT_EQ(GasPeriods(gas)[3], 0);
    gas.Kikan21.SetInt(13);
    EXPECT_THROW(GasPeriods(gas), VrkError);
}
