// The options dialog: the two number boxes, the colour and font dialogs,
// OK's range checks, the close box, and the editor's command that saves.
#include "core/modGlobal.h"
#include "design/plans/frmSetHeimenzuOption.h"
#include "shell/modFileManage.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using vrktest::ProjectFixture;

// The old text is selected first so that the typed characters replace it; otherwise they would
// join what the box already holds. Focus stays in the box, so the caller can send Tab next.
void Retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    TypeInto(box, text);
}

TEST(OptionDialog, BoxesTakeDigitsUpToTheirMaximaOnly)
{
    frmSetHeimenzuOption dlg;
    ShowWindow(&dlg);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("オプション"));
    // Every digit goes in; Tab enters the number in range, and refuses one
    // past it whole (the box keeps what it held), never the digits before the last.
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* shown;
        // True when Tab keeps the typed number, false when Tab must bring back the text held
        // before typing.
        bool entered;
    };
    // The cases run on one dialog, so each starts from the result of the one before. After 200 is
    // entered, "1.5-" shows 1 while typing and Tab brings back 200; likewise 999 gives way to the
    // 100 entered just before it. Reordering them changes what is restored.
    for (const Case& c : {Case{dlg.txtDrawWidth, "201", "201", false}, Case{dlg.txtDrawWidth, "200", "200", true},
                          Case{dlg.txtDrawWidth, "1.5-", "1", false} /* never 15, nor the 1 before the point */,
                          Case{dlg.txtGridWidth, "101", "101", false}, Case{dlg.txtGridWidth, "100", "100", true},
                          Case{dlg.txtGridWidth, "999", "999", false}}) {
        SCOPED_TRACE(c.typed);
        // Read before Retype, since this is the text a refused entry must return to.
        const QString before = c.box->text();
        Retype(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
        PressKey(c.box, Qt::Key_Tab);
        EXPECT_EQ(c.box->text(), c.entered ? QString::fromLatin1(c.shown) : before);
    }
    // The up-down steps within 1 to 100 and selects the whole text.
    struct Step {
        const char* from;
        int button;
        const char* to;
    };
    // Button 0 steps up and button 1 steps down. 100 stays at 100 and 1 stays at 1, so neither end
    // wraps round, and stepping up from an empty box gives 1.
    for (const Step& s : {Step{"5", 0, "6"}, Step{"100", 0, "100"}, Step{"1", 1, "1"}, Step{"", 0, "1"}}) {
        dlg.txtGridWidth->setText(QString::fromLatin1(s.from));
        dlg.updnGridWidth[s.button]->click();
        EXPECT_EQ(dlg.txtGridWidth->text(), QString::fromLatin1(s.to));
        EXPECT_EQ(dlg.txtGridWidth->selectedText(), dlg.txtGridWidth->text());
    }
    dlg.reject();
}

TEST(OptionDialog, OkRefusesAWidthOrIntervalOutsideItsRange)
{
    ScriptedPrompts prompts;
    frmSetHeimenzuOption dlg;
    HeimenzuOption o;
    dlg.Fill(o);
    ShowWindow(&dlg);
    struct Case {
        const char* draw;
        const char* grid;
        const char* message;
        QLineEdit* focus;
    };
    // Each case spoils one box and keeps the other in range, so the message and the focus can only
    // come from the spoiled one. Empty and 0 are refused alike.
    for (const Case& c : {Case{"", "5", frmSetHeimenzuOption::kDrawWidthMessage, dlg.txtDrawWidth},
                          Case{"0", "5", frmSetHeimenzuOption::kDrawWidthMessage, dlg.txtDrawWidth},
                          Case{"100", "", frmSetHeimenzuOption::kGridWidthMessage, dlg.txtGridWidth},
                          Case{"100", "0", frmSetHeimenzuOption::kGridWidthMessage, dlg.txtGridWidth}}) {
        SCOPED_TRACE(std::string(c.draw) + "/" + c.grid);
        dlg.txtDrawWidth->setText(QString::fromLatin1(c.draw));
        dlg.txtGridWidth->setText(QString::fromLatin1(c.grid));
        // The answer is queued before the click because the message appears while click() is still
        // running.
        prompts.AnswerMsgBox(c.message, vb::vbOK);
        dlg.cmdOK->click();
        prompts.Verify();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_FALSE(dlg.ReturnValue);
        EXPECT_TRUE(c.focus->hasFocus());
    }
    // The upper limits themselves pass, on the same dialog that has just refused four times.
    dlg.txtDrawWidth->setText(QStringLiteral("200"));
    dlg.txtGridWidth->setText(QStringLiteral("100"));
    dlg.cmdOK->click();
    EXPECT_TRUE(dlg.ReturnValue);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(OptionDialog, ColourAndFontDialogsChangeOnlyWhatTheyChose)
{
    ScriptedPrompts prompts;
    frmSetHeimenzuOption dlg;
    HeimenzuOption o;
    dlg.Fill(o);
    ShowWindow(&dlg);

    // An empty optional plays a dialog left without a choice, so the swatch must keep its colour.
    prompts.AnswerColor(std::nullopt);
    dlg.cmdGridColor->click();
    EXPECT_EQ(dlg.lblGridColor->Color(), 0xC0C0C0);

    // A click on a swatch acts as its button.
    prompts.AnswerColor(0x123456);
    ClickWidget(dlg.lblShituColor[4]);
    EXPECT_EQ(dlg.lblShituColor[4]->Color(), 0x123456);
    EXPECT_TRUE(dlg.cmdShituColor[4]->hasFocus());

    prompts.AnswerFont(std::nullopt);
    dlg.cmdSetFont->click();
    EXPECT_EQ(dlg.SampleFont().Name, "ＭＳ Ｐ明朝");
    prompts.AnswerFont(FontChoice{"Noto Sans CJK JP", 12, true, false});
    dlg.cmdSetFont->click();
    prompts.Verify();

    // ReadBack writes into a copy, leaving the options given to Fill untouched. The grid colour
    // must come back as it was, since its dialog was left without a choice.
    HeimenzuOption back = o;
    dlg.ReadBack(back);
    EXPECT_EQ(back.ShituColor[4], 0x123456u);
    EXPECT_EQ(back.GridColor, 0xC0C0C0u);
    EXPECT_EQ(back.FontName, "Noto Sans CJK JP");
    EXPECT_EQ(back.FontSize, 12);
    EXPECT_TRUE(back.FontBold);
    dlg.reject();
}

class OptionCommand : public ProjectFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before Build() adds the header to its project.
        ProjectFixture::SetUp();
        Build().Header();
    }
};

TEST_F(OptionCommand, TheCloseBoxIsCancelAndOkSavesForTheNextNewProject)
{
    QWidget owner;
    ShowWindow(&owner);
    HeimenzuOption o;
    o.DrawWidth = 100;
    // The handler is registered first because EditHeimenzuOption does not return until its modal
    // dialog has closed.
    WhenModalShown([](QWidget* w) {
        auto* dlg = qobject_cast<frmSetHeimenzuOption*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->txtDrawWidth->setText(QStringLiteral("150"));
        EXPECT_FALSE(CloseWindow(dlg));
    });
    EXPECT_FALSE(EditHeimenzuOption(&owner, o));
    // The 150 typed before closing is dropped, and no settings file appears.
    EXPECT_EQ(o.DrawWidth, 100);
    EXPECT_FALSE(std::filesystem::exists(App().IniFile));

    WhenModalShown([](QWidget* w) {
        auto* dlg = qobject_cast<frmSetHeimenzuOption*>(w);
        ASSERT_NE(dlg, nullptr);
        // The second showing starts from o, so it has 100 and not the abandoned 150. The 5 is the
        // grid width a new HeimenzuOption carries, as the test never sets it.
        EXPECT_EQ(dlg->txtDrawWidth->text(), QStringLiteral("100"));
        EXPECT_EQ(dlg->txtGridWidth->text(), QStringLiteral("5"));
        dlg->txtDrawWidth->setText(QStringLiteral("150"));
        dlg->txtGridWidth->setText(QStringLiteral("20"));
        dlg->cmdOK->click();
    });
    ASSERT_TRUE(EditHeimenzuOption(&owner, o));
    EXPECT_EQ(o.DrawWidth, 150);
    // The height follows the width: 150.0 * 210 / 297 is about 106.06. Starting with a double
    // matters, as 210 / 297 alone would be 0 in integers.
    EXPECT_DOUBLE_EQ(o.DrawHeight, 150.0 * 210 / 297);
    EXPECT_EQ(o.GridWidth, 20);
    // Only a date is passed in, so the widths checked below must come from what OK saved, not from
    // o.
    const BukkenHeaderRecord fresh = MakeNewBukkenHeader("2026/01/01");
    EXPECT_EQ(fresh.DrawWidth.Text(), "150");
    // The number is padded on the left to three characters, hence the leading space that 150 does
    // not need.
    EXPECT_EQ(fresh.GridWidth.Text(), " 20");
}

}  // namespace
