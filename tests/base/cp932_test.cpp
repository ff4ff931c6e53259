#include "base/cp932.h"
#include "platform/record_image.h"

#include <gtest/gtest.h>

TEST(Cp932, KnownCharactersMapToTheirCodePage932Bytes)
{
    struct Case {
        const char* utf8;
        std::string sjis;
    } cases[] = {
        {"～", "\x81\x60"},
        {"㎡", "\x87\x75"},
        {"\\", "\x5C"},
        {"ｱｲｳ", "\xB1\xB2\xB3"},
        {"漢字", "\x8A\xBF\x8E\x9A"},
        {"ABC", "ABC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932::ToSjis(c.utf8), c.sjis) << c.utf8;
        EXPECT_EQ(cp932::FromSjis(c.sjis), c.utf8) << c.utf8;
    }
}

TEST(Cp932, UnmappableCharacterBecomesQuestionMark)
{
    EXPECT_EQ(cp932::ToSjis("a😀b"), "a?b");
    EXPECT_EQ(cp932::ToSjis("\xFF"), "?");  // malformed UTF-8
}

TEST(Cp932, InvalidBytesSurviveARoundTrip)
{
    // lone lead byte at the end, lead byte with a bad trail, undefined single bytes
    const std::string cases[] = {"AB\x82", "\x82\x20X", std::string("\x80\xA0\xFD\xFE\xFF"),
                                 std::string("\x00\x01", 2)};
    for (const std::string& raw : cases) {
        std::string text = cp932::FromSjis(raw);
        EXPECT_EQ(cp932::ToSjis(text), raw);
    }
    EXPECT_EQ(cp932::FromSjis("\x82"), "\xEF\x9E\x82");  // U+F782
}

TEST(RecordImage, CopySetAndCompare)
{
    char a[8] = "abcdefg", b[8];
    StructCopy(b, a, 8);
    EXPECT_EQ(StructComp(a, b, 8), -1);
    StructSet(b, 32, 3);
    EXPECT_NE(StructComp(a, b, 8), -1);
    EXPECT_EQ(std::string(b, 7), "   defg");
    MemoryCopy(b, a, 3);
    EXPECT_EQ(StructComp(a, b, 8), -1);
}
