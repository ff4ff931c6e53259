/*
 * Checks that Windows' Japanese faces resolve to Noto CJK faces, both through Qt's font matching
 * and in the fonts VrkFont returns.
 */
#include "platform/qt/VrkFonts.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(VrkFonts, WindowsFacesResolveToTheNotoFaces)
{
    // The test main installs the substitutions as the programs do.
    struct Case {
        const char* face;
        const char* resolved;
    };
    const Case cases[] = {
        {"ＭＳ ゴシック", "Noto Sans Mono CJK JP"},
        {"ＭＳ Ｐゴシック", "Noto Sans CJK JP"},
        {"ＭＳ 明朝", "Noto Serif CJK JP"},
        {"@ＭＳ 明朝", "Noto Serif CJK JP"},
    };
    for (const Case& c : cases) {
        // QFontInfo gives the face matched, family() below only the name the font holds.
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(c.face))).family(), QString::fromUtf8(c.resolved)) << c.face;
        EXPECT_EQ(VrkFont(c.face, 12, true).family(), QString::fromUtf8(c.resolved)) << c.face;
    }
}
