/*
 * Tests the scripted message service and the file dialog class that asks through it. Answers are
 * queued on a ScriptedPrompts, which serves the boxes and dialogs opened while it is alive; they
 * are taken in order, and what was shown is read back afterwards. A script that does not match the
 * boxes becomes a test failure, raised at the box or when the object is destroyed, so the inner
 * blocks decide where that happens.
 */
#include "platform/ScriptedMessages.h"
#include "platform/clsComDlgGetFileName.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ScriptedMessages, AnswersInOrderAndRecordsWhatWasShown)
{
    ScriptedPrompts prompts;
    // An entry quotes only part of its prompt: この行を削除します。 also matches the longer question that
    // goes on with よろしいですか?
    prompts.AnswerMsgBox("この行を削除します。", vb::vbNo)
        .AnswerInputBox("名前", std::string("北棟"))
        .AnswerMsgBox("", vb::vbRetry);
    EXPECT_EQ(MsgBox("この行を削除します。よろしいですか?", vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                     "建物概要"),
              vb::vbNo);
    EXPECT_EQ(Messages().InputBox("名前を入力して下さい。", "", ""), std::optional<std::string>("北棟"));
    EXPECT_EQ(MsgBox("a.vrk にアクセスできません。", vb::vbRetryCancel), vb::vbRetry);
    EXPECT_EQ(prompts.Unanswered(), 0u);
    ASSERT_EQ(prompts.ShownPrompts().size(), 3u);
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "建物概要");
    EXPECT_EQ(prompts.ShownPrompts()[1].title, kProgramTitle);
}

TEST(ScriptedMessages, UnscriptedMessageFailsTheTest)
{
    // The macro accepts exactly one failure, the unscripted box, so the check inside has to hold.
    // Of Yes, No and Cancel the second button is No.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            // Nobody scripted this one: it is answered with its default button and reported.
            EXPECT_EQ(MsgBox("保存しますか?", vb::vbYesNoCancel + vb::vbDefaultButton2), vb::vbNo);
        },
        "unscripted message box: \"保存しますか?\"");
}

TEST(ScriptedMessages, WrongPromptAndUnusedAnswerFailTheTest)
{
    // The wrong box must not use up the entry, or the second box would be unscripted too and add a
    // failure where only one is allowed.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox("削除します", vb::vbYes);
            MsgBox("保存します");
            EXPECT_EQ(MsgBox("削除します", vb::vbYesNo), vb::vbYes);
        },
        "the script expected a message box with \"削除します\"");
    // No dialog is opened, so the failure comes from the destructor at the end of the inner block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.AnswerOpenFile(std::string("/tmp/a.bmp"));
        },
        "a scripted open-file dialog was never shown");
}

TEST(ScriptedMessages, RestoresTheServiceBeforeIt)
{
    ScriptedPrompts outer;
    outer.AnswerMsgBox("外", vb::vbOK);
    {
        ScriptedPrompts inner;
        inner.AnswerMsgBox("内", vb::vbCancel);
        EXPECT_EQ(MsgBox("内", vb::vbOKCancel), vb::vbCancel);
    }
    // Answered by the outer script, whose entry was still waiting while the inner one served.
    EXPECT_EQ(MsgBox("外"), vb::vbOK);
}

TEST(ScriptedMessages, StatusAndBusyAreLoggedNotPrompted)
{
    ScriptedPrompts prompts;
    {
        BusyCursor busy;
        Messages().SetStatusMessage("計算中です。", vb::vbInformation, true);
        EXPECT_EQ(prompts.BusyDepth(), 1);
    }
    EXPECT_EQ(prompts.BusyDepth(), 0);
    ASSERT_EQ(prompts.StatusMessages().size(), 1u);
    EXPECT_TRUE(prompts.StatusMessages()[0].blink);
}

TEST(ComDlgGetFileName, NewInstanceAndFlags)
{
    clsComDlgGetFileName dlg;
    EXPECT_EQ(dlg.FileName(), "");
    EXPECT_EQ(dlg.FileTitle(), "");
    EXPECT_EQ(dlg.Flags(), 0);
    EXPECT_EQ(dlg.FilterIndex(), 0);
    dlg.SetFlags(2103300);
    EXPECT_EQ(dlg.Flags(), 2103300);
    // 255 loses the bits worth 32, 64 and 128, together 224, which leaves 31; 2103300 has none of
    // them and stays whole.
    dlg.SetFlags(255);
    EXPECT_EQ(dlg.Flags(), 31);
}

TEST(ComDlgGetFileName, PassesItsSettingsAndReadsTheChoice)
{
    ScriptedPrompts prompts;
    // The 2 is the filter picked in the dialog, replacing the 1 set below; nullopt is a cancel.
    prompts.AnswerOpenFile(std::string("/data/図/系統図.bmp"), 2).AnswerOpenFile(std::nullopt);
    clsComDlgGetFileName dlg;
    const std::string filter = "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|すべてのﾌｧｲﾙ(*.*)|*.*";
    dlg.SetDialogTitle("ｼｽﾃﾑ図の読み込み");
    dlg.SetFilter(filter);
    dlg.SetFilterIndex(1);
    dlg.SetFlags(ofn::FileMustExist | ofn::HideReadOnly);
    ASSERT_TRUE(dlg.ShowOpen());
    const FileDialogRequest& request = prompts.LastFileRequest();
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.title, "ｼｽﾃﾑ図の読み込み");
    EXPECT_EQ(request.filter, filter);
    EXPECT_EQ(request.flags, ofn::FileMustExist | ofn::HideReadOnly);
    EXPECT_EQ(dlg.FileName(), "/data/図/系統図.bmp");
    EXPECT_EQ(dlg.FileTitle(), "系統図.bmp");
    EXPECT_EQ(dlg.FilterIndex(), 2);
    EXPECT_EQ(dlg.Filter(), filter);

    // A second dialog proposes the first choice; a cancel leaves it.
    EXPECT_FALSE(dlg.ShowOpen());
    EXPECT_EQ(prompts.LastFileRequest().fileName, "/data/図/系統図.bmp");
    EXPECT_EQ(dlg.FileName(), "/data/図/系統図.bmp");
}

TEST(ComDlgGetFileName, LongNameIsCutWithoutSplittingACharacter)
{
    clsComDlgGetFileName dlg;
    // The name holds 260 bytes. Here 図 would need bytes 260 and 261, so it goes entirely; after
    // 258 letters it takes 259 and 260 and stays.
    std::string name = std::string(259, 'a') + "図";  // 261 bytes in Shift-JIS
    dlg.SetFileName(name);
    EXPECT_EQ(dlg.FileName(), std::string(259, 'a'));
    dlg.SetFileName(std::string(258, 'a') + "図");
    EXPECT_EQ(dlg.FileName(), std::string(258, 'a') + "図");
}

TEST(ComDlgGetFileName, AChosenPathLongerThanTheBufferFailsAndKeepsTheName)
{
    ScriptedPrompts prompts;
    const std::string tooLong = "/" + std::string(255, 'a') + "/図.bmp";  // 263 bytes
    prompts.AnswerSaveFile(tooLong).AnswerSaveFile("/" + std::string(252, 'a') + "/図.bmp");
    clsComDlgGetFileName dlg;
    dlg.SetFileName("old.bmp");
    EXPECT_FALSE(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName(), "old.bmp");
    EXPECT_EQ(dlg.FileTitle(), "");
    ASSERT_TRUE(dlg.ShowSave());  // 260 bytes fit
    EXPECT_EQ(dlg.FileTitle(), "図.bmp");
}
