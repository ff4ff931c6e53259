/*
 * Checks helpers that treat text as byte columns, where a full-width character takes two bytes and
 * a half-width one takes one, whatever its length in memory. Cutting, padding and overwriting must
 * keep to those columns without leaving half a character, and the list entries that carry a code
 * at a fixed byte rely on that. The other tests cover lists of 16-bit codes, numbers set to the
 * width of their format, and the change from full-width to half-width forms.
 */
#include "base/VrkError.h"
#include "core/NarrowText.h"
#include "core/modPrinter.h"
#include "base/ByteLength.h"
#include "core/modUtilities.h"
#include "core/modVrkUtilities.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ByteColumns, MeasureCutAndOverwrite)
{
    EXPECT_EQ(GetByteLength("AB漢字"), 6);
    EXPECT_EQ(GetByteLength("ｱｲｳ"), 3);
    EXPECT_EQ(GetByteLength("㎡～"), 4);
    EXPECT_EQ(LeftB("AB漢字", 4), "AB漢");
    EXPECT_EQ(RightB("AB漢字", 2), "字");
    EXPECT_EQ(MidB("AB漢字", 3, 2), "漢");
    EXPECT_EQ(MidB("ABC", 5), "");
    EXPECT_EQ(MidB("ABCDE", 2), "BCDE");

    EXPECT_EQ(CutByteLength("ABCDE", 3), "ABC");
    EXPECT_EQ(CutByteLength("ABCDE", 9), "ABCDE");
    // The third byte would be the first half of 漢, so a blank takes its place and the result still
    // has three bytes.
    EXPECT_EQ(CutByteLength("AB漢字", 3), "AB ");
    EXPECT_EQ(CutByteLength("AB漢字", 4), "AB漢");
    EXPECT_EQ(CutByteLength("漢字", 0), "");
    EXPECT_EQ(PadByteLength("漢字", 5), "漢字 ");
    EXPECT_EQ(PadByteLength("漢字", 3), "漢 ");

    std::string s = "ABCDEFGH";
    // Overwriting never lengthens the text: from byte 7 of 8 only XY fits, and the Z is dropped.
    MidBReplace(s, 7, "XYZ");
    EXPECT_EQ(s, "ABCDEFXY");
    s = "ABCDEFGH";
    MidBReplace(s, 1, "漢");
    EXPECT_EQ(s, "漢CDEFGH");
}

TEST(ByteColumns, BadArgumentsRaise)
{
    EXPECT_THROW(LeftB("A", -1), VrkError);
    EXPECT_THROW(RightB("A", -1), VrkError);
    EXPECT_THROW(MidB("A", 0), VrkError);
    EXPECT_THROW(CutByteLength("A", -1), VrkError);
    std::string s = "ABC";
    // A start past the end raises here, while MidB gives an empty text for it.
    EXPECT_THROW(MidBReplace(s, 4, "X"), VrkError);
    EXPECT_THROW(MidBReplace(s, 0, "X"), VrkError);
}

TEST(ByteColumns, NoCutSplitsADoubleByteCharacter)
{
    const std::string text = "A漢ｱ字B㎡";
    // The text has 9 bytes, so the last round asks for 10 and must get 9, without padding.
    for (long n = 0; n <= GetByteLength(text) + 1; ++n) {
        std::string cut = CutByteLength(text, n);
        EXPECT_EQ(GetByteLength(cut), std::min(n, GetByteLength(text))) << n;
        EXPECT_EQ(cut.find("\xEF\x9E"), std::string::npos) << n;  // no stray lead byte
    }
}

TEST(ItemCodes, LevelsAreTwoCharacters)
{
    EXPECT_EQ(LeftWide("000100", 2), "0001");
    EXPECT_EQ(LeftWide("07", 2), "07");
    EXPECT_EQ(WideCount(3), 6);
    EXPECT_THROW(WideCount(16384), VrkError);
}

TEST(CodeLists, SlotsAndFreeCodes)
{
    EXPECT_EQ(CharToId(u""), 32);
    EXPECT_EQ(CharToId(IdToChar(-1)), -1);
    // Only the low 16 bits are kept, in the second unit: 70000 - 65536 = 4464.
    CodeList two = IdToStr2(70000);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(two[1], 4464);

    CodeList list;
    for (int16_t c : {1, 2, 4}) AddIdToList(list, c);
    AddIdToList(list, 2);
    EXPECT_EQ(list.size(), 3u);
    // The lowest unused code from 1 up to the limit is returned and also appended; a full list
    // gives 0 and stays as it was.
    EXPECT_EQ(NewIdInList(list, 10), 3);
    EXPECT_EQ(list, (CodeList{1, 2, 4, 3}));
    CodeList full;
    for (int16_t c = 1; c <= 10; ++c) AddIdToList(full, c);
    CodeList before = full;
    EXPECT_EQ(NewIdInList(full, 10), 0);
    EXPECT_EQ(full, before);

    RemoveIdFromList(list, 2);
    EXPECT_EQ(list, (CodeList{1, 4, 3}));
    // The search starts at slot 1, past the 1 in slot 0.
    EXPECT_EQ(FindIdInList(1, list, IdToChar(1)), -1);
    EXPECT_THROW(FindIdInList(0, list, CodeList()), VrkError);
}

TEST(CodeLists, TwoUnitCodesMatchOnlyAtSlotBoundaries)
{
    // slots (0, 5) and (7, 0): the units 5, 7 straddle a boundary
    CodeList list = IdToStr2(5) + IdToStr2(7 << 16 >> 16);
    // The units are now 0, 5, 5, 0. The pair 5, 5 lies across two slots and must not match, and
    // the result counts slots, not units.
    list[2] = 5;
    list[3] = 0;
    EXPECT_EQ(FindIdInList(0, list, CodeList{5, 5}), -1);
    EXPECT_EQ(FindIdInList(0, list, IdToStr2(5)), 0);
    EXPECT_EQ(FindIdInList(0, list, CodeList{5, 0}), 1);
}

TEST(ComboEntries, CodeReadsBackFromByte51)
{
    std::string entry = MakeComboEntry("東京都　事務所", "12");
    EXPECT_EQ(GetByteLength(entry), 52);
    EXPECT_EQ(GetComboCode(entry), "12");
    std::string longName(60, 'x');
    EXPECT_EQ(GetComboCode(MakeComboEntry(longName, "7")), "7");
    // 漢 would take bytes 50 and 51 and push into the code's column, so the name has to be cut
    // before it.
    EXPECT_EQ(GetComboCode(MakeComboEntry(std::string(49, 'x') + "漢", "3")), "3");
}

TEST(FormatFixed, RightAlignsOrFillsWithLessThan)
{
    // The format's length is the width: 5 fills the seven places of "#,##0.0" with blanks, and a
    // number too long for its format becomes "<" throughout.
    struct Case {
        double value;
        const char* format;
        const char* expected;
    } cases[] = {
        {1234.5, "#,##0.0", "1,234.5"},
        {5, "#,##0.0", "    5.0"},
        {12345678, "#,##0", "<<<<<"},
        {1, "", ""},
        {-12, "##0", "-12"},
        {2.675, "0.00", "2.68"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NarrowText, WideAsciiAndKatakanaBecomeHalfWidthAndNothingElseChanges)
{
    // A voiced kana becomes two characters, the base and its mark. Kana with no half-width form,
    // such as ヵ, stay as they are.
    struct Case {
        const char* wide;
        const char* narrow;
    };
    for (const Case& c : std::vector<Case>{
             {"エアハン１", "ｴｱﾊﾝ1"},
             {"ガス", "ｶﾞｽ"},
             {"パッケージ・ヴィラ", "ﾊﾟｯｹｰｼﾞ･ｳﾞｨﾗ"},
             {"ＡＢＣ　ｘｙｚ！～", "ABC xyz!~"},
             {"空調機", "空調機"},
             {"ひらがな", "ひらがな"},
             {"ヵヶヰヱヮ", "ヵヶヰヱヮ"},
             {"ｶﾅ abc", "ｶﾅ abc"},
             {"", ""},
         })
        EXPECT_EQ(NarrowText(c.wide), c.narrow) << c.wide;
    EXPECT_EQ(GetByteLength(NarrowText("エアハン１")), 5);
}
