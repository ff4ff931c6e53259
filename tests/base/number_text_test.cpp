#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

TEST(NumberText, DisplayFormats)
{
    struct Case {
        double value;
        const char* format;
        const char* expected;
    } cases[] = {
        {2.675, "0.00", "2.68"},
        {-2.675, "0.00", "-2.68"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234567, "###,###,##0", "1,234,567"},
        {0, "###,###,##0", "0"},
        {0.000123456, "0.00000", "0.00012"},
        {12.34, "####.#", "12.3"},
        {999.96, "#,##0.0", "1,000.0"},
        {1234, "#,###", "1,234"},
        {0, "#,###", ""},
        {-0.001, "0.00", "0.00"},
        {0.5, "0%", "50%"},
        {7, "\"No.\"00", "No.07"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"zero\"", "zero"},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {3, "0.0#", "3.0"},
        {123, "", "123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberText, ValReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"  12.5abc", 12.5}, {"-3", -3}, {"+4", 4}, {"", 0}, {"      ", 0}, {"abc", 0},
        {"1e3", 1000}, {"1e", 1}, {".5", 0.5}, {"-", 0}, {"  0012", 12}, {"1.2.3", 1.2},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
}

// Every field of every record is read through Val, which reads short
// numbers without strtod: whatever the digits, the value is strtod's to the
// last bit (the sign of a zero included).
TEST(NumberText, ValGivesWhatStrtodGives)
{
    std::mt19937 random(143);
    const auto digits = [&](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += char('0' + random() % 10);
        return text;
    };
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "-0.000",
                                      "0.1",
                                      "0.3",
                                      "9007199254740993",
                                      "999999999999999",
                                      "1234567890123456",
                                      "0.0000000000000000000001",
                                      "123456789012345.6",
                                      "-17.25",
                                      "   42.125",
                                      "+0.5",
                                      "5.",
                                      "00000000000000000000012.5"};
    for (int n = 0; n < 20000; ++n) {
        const int whole = int(random() % 18), fraction = int(random() % 24);
        std::string text = (random() % 3 == 0 ? "-" : "") + digits(whole);
        if (fraction > 0 || whole == 0) text += "." + digits(std::max(fraction, 1));
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const double expected = std::strtod(text.c_str(), nullptr), got = Val(text);
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << text << ": " << got << " for " << expected;
    }
}

TEST(NumberText, IntegerConversions)
{
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(2.6), 3);
    EXPECT_EQ(CInt(40000), 32767);
    EXPECT_EQ(CInt(-40000), -32768);
    EXPECT_EQ(CLng(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CLng(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(WholeUnits(2.5), 3);
    EXPECT_EQ(WholeUnits(-2.5), -2);
    EXPECT_EQ(WholeUnits(2.4999), 2);
}

TEST(NumberText, GeneralText)
{
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {0.1, "0.1"}, {100, "100"}, {-0.0, "0"}, {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"}, {1e15, "1E+15"}, {1.5e-7, "1.5E-07"},
        {0.0001, "0.0001"}, {0.1 + 0.2, "0.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
}

TEST(NumberText, Dates)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    t.tm_sec = 9;
    EXPECT_EQ(FormatDate(t), "2026/01/05");
    EXPECT_EQ(FormatDateTime(t), "2026/01/05 07:03:09");
}
