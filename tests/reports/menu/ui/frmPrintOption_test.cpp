// The print options: what the settings show, OK writing the seven keys and
// Cancel nothing, the margin keys, and the font dialog through the message
// service with the sample face it picks.
#include "reports/menu/frmPrintOption.h"

#include "core/modGlobal.h"
#include "platform/profile.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>

namespace {

// Works the print option dialog as a user would, over the INI file named by App().IniFile, and
// compares its boxes and font label with the keys stored there. That file is the state shared
// between dialogs: what one writes on OK is what the next one opened in the same test shows.
// Stored values a test relies on must therefore be in place before its dialog opens.
class PrintOptionTest : public vrktest::ProjectFixture {
protected:
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before a dialog reads it.
    void Ini(const std::string& text) { std::ofstream(App().IniFile) << text; }
    // The "(none)" default tells a missing key from one stored empty, which would read as "".
    std::string Key(const char* key) { return GetPrivateProfileString("PrintMenu", key, "(none)", 80, App().IniFile); }
    // The boxes run top, bottom, left, right, the order of the Margin_ keys.
    std::vector<QString> Margins(const frmPrintOption& d)
    {
        std::vector<QString> m;
        for (QLineEdit* box : d.txtInsatuYoushiYohaku) m.push_back(box->text());
        return m;
    }
};

TEST_F(PrintOptionTest, WithoutTheSectionItShowsTheDefaultsAndOkWritesThemAll)
{
    frmPrintOption d;
    ShowWindow(&d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("印刷オプション"));
    EXPECT_EQ(d.lblFontName->text(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_FALSE(d.lblFontName->font().bold());
    EXPECT_FALSE(d.lblFontName->font().italic());
    EXPECT_EQ(Margins(d), (std::vector<QString>{"20", "5", "20", "5"}));
    ClickButton(&d, QStringLiteral("OK"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const std::pair<const char*, const char*> keys[] = {{"FontName", "ＭＳ ゴシック"}, {"FontBold", "0"},
                                                        {"FontItalic", "0"},         {"Margin_Top", "20"},
                                                        {"Margin_Bottom", "5"},      {"Margin_Left", "20"},
                                                        {"Margin_Right", "5"}};
    for (const auto& [key, value] : keys) EXPECT_EQ(Key(key), value) << key;
}

TEST_F(PrintOptionTest, OutOfRangeMarginsShowClampedOkStoresWhatIsShownCancelNothing)
{
    // Left and right are left out, so their defaults 20 and 5 appear beside the clamped 99 and 0.
    Ini("[PrintMenu]\nMargin_Top=150\nMargin_Bottom=-3\n");
    {
        frmPrintOption d;
        ShowWindow(&d);
        EXPECT_EQ(Margins(d), (std::vector<QString>{"99", "0", "20", "5"}));
        ClickButton(&d, QStringLiteral("ｷｬﾝｾﾙ"));
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    // The 99 was only on screen: after Cancel the file still holds 150.
    EXPECT_EQ(Key("Margin_Top"), "150");
    EXPECT_EQ(Key("FontName"), "(none)");
    {
        frmPrintOption d;
        ShowWindow(&d);
        d.txtInsatuYoushiYohaku[2]->clear();  // an empty box writes an empty value
        ClickButton(&d, QStringLiteral("OK"));
    }
    EXPECT_EQ(Key("Margin_Top"), "99");
    EXPECT_EQ(Key("Margin_Bottom"), "0");
    EXPECT_EQ(Key("Margin_Left"), "");
    // An empty value is no number, so the integer read falls back to its default of 20.
    EXPECT_EQ(GetPrivateProfileInt("PrintMenu", "Margin_Left", 20, App().IniFile), 20);
}

TEST_F(PrintOptionTest, MarginBoxesTakeTwoDigitsUpTo99)
{
    frmPrintOption d;
    ShowWindow(&d);
    QLineEdit* box = d.txtInsatuYoushiYohaku[0];
    box->setFocus();
    // Taken before typing, as this is the text that must come back once 100 is refused.
    const QString held = box->text();
    box->selectAll();
    TypeInto(box, QStringLiteral("100"));
    // The range is not enforced during typing; the third digit stays until the box is left.
    EXPECT_EQ(box->text(), QStringLiteral("100"));
    // Past 99: refused whole as the box is left, never the 10 before the last 0.
    PressKey(box, Qt::Key_Tab);
    EXPECT_EQ(box->text(), held);
    EXPECT_TRUE(box->hasFocus());
    box->clear();
    TypeInto(box, QStringLiteral("-5.a9"));
    EXPECT_EQ(box->text(), QString()) << "what follows a refused key is refused with it, never 59";
}

TEST_F(PrintOptionTest, TheFontDialogChoosesFaceAndStyleButNotTheSize)
{
    struct Case {
        FontChoice chosen;
        // The face the sample is drawn in, which may differ from the chosen name: "@ＭＳ Ｐ明朝" keeps
        // its @ but gives "@ＭＳ 明朝".
        const char* sampleFace;
    };
    const Case cases[] = {
        {{"Noto Serif CJK JP", 40, true, false}, "ＭＳ ゴシック"},  // no "明朝" in the name
        {{"ＭＳ 明朝", 8, false, true}, "ＭＳ 明朝"},
        {{"@ＭＳ Ｐ明朝", 24, false, false}, "@ＭＳ 明朝"},
    };
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        // Queued before the click, since the dialog asks for the font while the click is handled.
        prompts.AnswerFont(c.chosen);
        {
            frmPrintOption d;
            ShowWindow(&d);
            ClickButton(&d, QStringLiteral("ﾌｫﾝﾄの指定..."));
            EXPECT_EQ(d.lblFontName->text().toStdString(), c.chosen.name);
            EXPECT_EQ(d.lblFontName->property("sampleFace").toString().toStdString(), c.sampleFace);
            EXPECT_EQ(d.lblFontName->font().bold(), c.chosen.bold);
            EXPECT_EQ(d.lblFontName->font().italic(), c.chosen.italic);
            ClickButton(&d, QStringLiteral("OK"));
        }
        EXPECT_EQ(Key("FontName"), c.chosen.name);
        EXPECT_EQ(Key("FontBold"), c.chosen.bold ? "1" : "0");
        EXPECT_EQ(Key("FontItalic"), c.chosen.italic ? "1" : "0");
        // The cases choose sizes 40, 8 and 24, yet OK stores no size.
        EXPECT_EQ(Key("FontSize"), "(none)");
    }
    // A cancelled font dialog leaves the choice as it was.
    ScriptedPrompts prompts;
    prompts.AnswerFont(std::nullopt);
    frmPrintOption d;
    ShowWindow(&d);
    ClickButton(&d, QStringLiteral("ﾌｫﾝﾄの指定..."));
    // This name comes from the last case, whose OK left it in the file.
    EXPECT_EQ(d.lblFontName->text(), QStringLiteral("@ＭＳ Ｐ明朝"));
}

}  // namespace
