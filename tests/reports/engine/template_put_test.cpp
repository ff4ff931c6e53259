// Writing into template rows: the result is byte for byte what the byte
// helper gives, whether the text lands between characters or over half of
// a double-byte one, and a position outside the row fails the same way.
#include "reports/engine/ReportTemplate.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplatePut, WritesAsTheByteHelperDoesWhereverTheTextLands)
{
    const std::string ruled = "│  計  ├──┤ab";  // 2+2+2+2+2+2+2+2+2 = 16 bytes
    const struct {
        std::string row;
        long byte;
        std::string text;
    } cases[] = {
        {"          ", 3, "abc"},
        {"          ", 1, "漢字"},
        {ruled, 5, "合"},           // a full-width character over one
        {ruled, 6, "x"},            // into the second half of 計
        {ruled, 4, "yy"},           // ends in the first half of 計
        {ruled, 5, "ab"},           // over 計, both its bytes
        {ruled, 15, "xyz"},         // cut at the row's end
        {ruled, 15, "漢字"},         // cut at the row's end, between characters
        {ruled, 16, "漢"},           // cut inside its own character
        {ruled, 16, "q"},
        {ruled, 1, ""},
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row + " @" + std::to_string(c.byte) + " " + c.text);
        std::vector<std::string> rows = {c.row};
        std::string expected = c.row;
        bool refused = false;
        try {
            MidBReplace(expected, c.byte, c.text);
        } catch (const VrkError&) {
            refused = true;
        }
        if (refused) {
            EXPECT_THROW(reporttemplate::Put(rows, 1, c.byte, c.text), VrkError);
        } else {
            reporttemplate::Put(rows, 1, c.byte, c.text);
            EXPECT_EQ(rows[0], expected);
        }
    }
    std::vector<std::string> rows = {"abc"};
    for (long byte : {0L, 4L, 10L}) EXPECT_THROW(reporttemplate::Put(rows, 1, byte, "x"), VrkError) << byte;
    EXPECT_THROW(reporttemplate::Put(rows, 2, 1, "x"), VrkError);
}

}  // namespace
