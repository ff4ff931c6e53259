// The tariff periods shared by the maintenance editors and the main program:
// the rest of the year, the whole-year test, number texts and the month boxes.
#include "core/TariffPeriods.h"

#include <gtest/gtest.h>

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
    for (const Case& c : cases) {
        const auto other = SetTakiKikan(c.first, c.last);
        EXPECT_EQ(other[0], c.otherFirst) << c.first << "-" << c.last;
        EXPECT_EQ(other[1], c.otherLast) << c.first << "-" << c.last;
    }
}

TEST(TariffPeriods, WholeYearAndNumberTexts)
{
    EXPECT_TRUE(IsWholeYear(1, 12));
    EXPECT_TRUE(IsWholeYear(4, 3));
    EXPECT_FALSE(IsWholeYear(7, 9));
    EXPECT_FALSE(IsWholeYear(12, 1));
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
        int box;
        const char* atFocus;
        std::array<std::string, 4> after;
        bool wholeYear;
        bool modeChanged;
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
        const PeriodBoxLeave r = LeavePeriodBox(boxes, c.box, c.atFocus);
        EXPECT_EQ(boxes.text, c.after) << c.what;
        EXPECT_EQ(boxes.wholeYear, c.wholeYear) << c.what;
        EXPECT_EQ(r.modeChanged, c.modeChanged) << c.what;
        EXPECT_EQ(r.focusSecond, c.focusSecond) << c.what;
    }
    PeriodBoxes boxes;
    EXPECT_ANY_THROW(LeavePeriodBox(boxes, 4, ""));
}
