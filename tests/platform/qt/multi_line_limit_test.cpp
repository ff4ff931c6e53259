// The byte limit of a multi-line box: line breaks kept and counted as CR LF.
#include "platform/qt/TextBoxKeys.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(MultiLineLimitTest, TypedAndPastedTextIsCutBackToTheLimit)
{
    struct Case {
        const char* before;
        const char* entered;
        const char* after;
    };
    // Limit 10: a line break costs 2 bytes, a full-width character 2, and a
    // character split by the limit is dropped whole.
    for (const Case c : {Case{"", "あいうえおか", "あいうえお"}, Case{"", "abc\ndef\ngh", "abc\ndef\n"},
                         Case{"abcd", "\nあいう", "abcd\nあい"}, Case{"abcdefghi", "あ", "abcdefghi"},
                         Case{"", "a\nb", "a\nb"}}) {
        QPlainTextEdit box;
        SetMaxByteLength(&box, 10);
        box.setPlainText(QString::fromUtf8(c.before));
        box.moveCursor(QTextCursor::End);
        box.insertPlainText(QString::fromUtf8(c.entered));
        EXPECT_EQ(box.toPlainText().toStdString(), c.after) << c.before << " + " << c.entered;
        EXPECT_LE(MultiLineByteLength(box.toPlainText()), 10);
    }
}

TEST(MultiLineLimitTest, AStoredLongerTextIsKeptWhole)
{
    QPlainTextEdit box;
    SetMaxByteLength(&box, 4);
    SetUnlimitedText(&box, "abc\ndef");
    EXPECT_EQ(box.toPlainText().toStdString(), "abc\ndef");
    EXPECT_EQ(MultiLineByteLength(box.toPlainText()), 8);
    box.moveCursor(QTextCursor::End);
    box.insertPlainText("x");
    EXPECT_EQ(box.toPlainText().toStdString(), "abc\ndef");
}

}  // namespace
