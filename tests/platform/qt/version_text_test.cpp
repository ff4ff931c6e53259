/*
 * Pins the padding: minor to two digits, revision to four, and longer numbers kept whole.
 */
#include "platform/qt/VersionInfo.h"

#include <gtest/gtest.h>

TEST(VersionText, MinorTwoDigitsRevisionFour)
{
    EXPECT_EQ(FormatVersionText({3, 30, 2}), "Version 3.30.0002");
    EXPECT_EQ(FormatVersionText({3, 5, 12}), "Version 3.05.0012");
    EXPECT_EQ(FormatVersionText({10, 123, 12345}), "Version 10.123.12345");
}
