// Automatic names, typed names and the project-file check of the file manager.
#include "platform/profile.h"
#include "shell/modFileManage.h"
#include "tests/shell/FileManageFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

using FileNames = FileManageFolders;

// The naming rule alone, with no files that could take a name. A number at the end is raised and
// keeps its leading zeros: 0999 gives 1000, and Proj9 grows to Proj10. A name without a final
// number gets "~2". A number that cannot be raised, such as nine nines or one of eleven digits,
// gets "~1".
TEST_F(FileNames, AutomaticNameTable)
{
    // base is the name counted from, with or without an extension; first is the proposal expected
    // in an empty folder.
    struct Case {
        const char* base;
        const char* first;
    };
    const Case cases[] = {
        {"", "0001.vrk"},
        {"   ", "0001.vrk"},
        {"0001.vrk", "0002.vrk"},
        {"Proj009", "Proj010.vrk"},
        {"0999", "1000.vrk"},
        {"Proj9", "Proj10.vrk"},
        {"Proj", "Proj~2.vrk"},
        {"A999999999", "A999999999~1.vrk"},
        {"B12345678901", "B12345678901~1.vrk"},
        {"Site-A.vrk", "Site-A~2.vrk"},
        {"site.a.vrk", "site.a~2.vrk"},
        {"site.a", "site~2.vrk"},  // a copy passes the file title, which the rule shortens once more
        {"Old.xow", "Old~2.vrk"},
        {"007x", "007x~2.vrk"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetNewFileName(c.base), c.first) << "base '" << c.base << "'";
}

// 0002 is taken by a file, 0003 by a file whose extension is in capitals, and 0004 by a folder, so
// 0005 is the first free name.
TEST_F(FileNames, AutomaticNameSkipsTakenNamesWhateverTheirCase)
{
    MakeProject("0002.vrk", "");
    MakeProject("0003.VRK", "");
    fs::create_directory(Project("0004.vrk"));
    EXPECT_EQ(GetNewFileName("0001"), "0005.vrk");

    // Past the last number the name grows a "~" and counts from 1 again.
    MakeProject("A999999999.vrk", "");
    // The count reaches A999999999, finds it taken and cannot go higher, so it continues at ~1.
    // With that taken as well, the next call arrives at ~2.
    EXPECT_EQ(GetNewFileName("A999999998"), "A999999999~1.vrk");
    MakeProject("A999999999~1.vrk", "");
    EXPECT_EQ(GetNewFileName("A999999999"), "A999999999~2.vrk");
}

// The folder path is filled up to 250 bytes; the slash makes 251 and "Proj~2.vrk" adds 10, so the
// full path has 261 bytes, one too many. The refusal is an empty name, which callers have to tell
// apart from a proposal.
TEST_F(FileNames, AutomaticNameRefusesAPathOver260Bytes)
{
    std::string deep = Projects();
    while (deep.size() < 250) deep += "d";
    fs::create_directories(deep);
    App().BukkenDir = deep + "/";
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("パス名が長すぎます。", vb::vbOK);
    EXPECT_EQ(GetNewFileName("Proj"), "");
    EXPECT_EQ(prompts.ShownPrompts().at(0).prompt, "パス名が長すぎます。\r\n\r\n" + App().BukkenDir + "Proj~2.vrk");
    EXPECT_EQ(prompts.ShownPrompts().at(0).title, "ファイル管理");
}

TEST_F(FileNames, BaseTitleComesFromTheSettings)
{
    // With nothing stored the base is "0000", which is why the first proposal ever made is
    // 0001.vrk.
    EXPECT_EQ(GetBaseFileTitle(), "0000");
    SetBaseFileTitle("Site-A.vrk");
    EXPECT_EQ(GetPrivateProfileString("Main", "BaseBukkenFileTitle", "", 256, App().IniFile), "Site-A.vrk");
    EXPECT_EQ(GetNewFileName(GetBaseFileTitle()), "Site-A~2.vrk");
}

// A name without small letters is shown in small letters with a capital at the front; one that
// already has a small letter is left alone. In the last display case the first character is not a
// Latin letter, so the A behind it becomes small too.
TEST(FileNameText, DisplayAndCompletedNames)
{
    EXPECT_EQ(GetDisplayFileName("SAMPLE.VRK"), "Sample.vrk");
    EXPECT_EQ(GetDisplayFileName("0001.VRK"), "0001.vrk");
    EXPECT_EQ(GetDisplayFileName("OLD.XOW"), "Old.xow");
    EXPECT_EQ(GetDisplayFileName("Sample.VRK"), "Sample.VRK");
    EXPECT_EQ(GetDisplayFileName("Test.VRK"), "Test.VRK");
    EXPECT_EQ(GetDisplayFileName("物件A.VRK"), "物件a.vrk");

    EXPECT_EQ(CompleteFileName("Kanri"), "Kanri.vrk");
    EXPECT_EQ(CompleteFileName("kanri.VRK"), "kanri.VRK");
    EXPECT_EQ(CompleteFileName("old.xow"), "old.xow");
    // Just the known project extensions count as such, in either case; anything else is taken as
    // part of the name and .vrk is added.
    EXPECT_EQ(CompleteFileName("plan.txt"), "plan.txt.vrk");
    // An empty input becomes ".vrk", which IsValidFileName rejects below, so leaving the name
    // blank is caught there.
    EXPECT_EQ(CompleteFileName(""), ".vrk");
}

TEST(FileNameText, NamesThatCannotNameAFileOfTheFolder)
{
    // Covers an empty name or stem, path separators, two dots in a row, control characters and the
    // characters Windows reserves. The check looks at the text alone and needs no folder.
    for (const char* bad : {".vrk", "", "../up.vrk", "a/b.vrk", "a\\b.vrk", "..vrk", "a..b.vrk", "tab\there.vrk",
                            "q?.vrk", "star*.vrk", "c:.vrk", "pipe|.vrk", "\x7f.vrk"})
        EXPECT_FALSE(IsValidFileName(bad)) << bad;
    // Blanks, single dots inside the name and characters outside ASCII are allowed, and an
    // extension is not required at this stage.
    for (const char* good : {"Kanri.vrk", "物件 A.vrk", "v1.2.vrk", "a", "Site-A~2.vrk"})
        EXPECT_TRUE(IsValidFileName(good)) << good;
}

// The arguments are the typed name, the name the dialog showed at first and the caption for
// messages. Text errors, taken names and a failed probe each lead to a message and false.
TEST_F(FileNames, NewNameCheck)
{
    MakeProject("A.vrk", "a");
    MakeProject("Other.vrk", "other");
    const std::string before = ReadBytes(Project("Other.vrk"));
    ScriptedPrompts prompts;

    // The name shown at first, in any case, passes untested.
    EXPECT_TRUE(CheckNewFileName("a.vrk", "A.vrk", "ファイル情報"));
    EXPECT_TRUE(CheckNewFileName("Fresh.vrk", "A.vrk", "ファイル情報"));
    EXPECT_FALSE(fs::exists(Project("Fresh.vrk"))) << "the probe leaves no file behind";

    prompts.AnswerMsgBox("ﾌｧｲﾙ名は既に同じ名前で存在します。", vb::vbOK)
        .AnswerMsgBox("ﾌｧｲﾙ名は既に同じ名前で存在します。", vb::vbOK)
        .AnswerMsgBox("ﾌｧｲﾙ名に誤りがあります。", vb::vbOK)
        .AnswerMsgBox("ﾌｧｲﾙ名に誤りがあります。", vb::vbOK)
        .AnswerMsgBox("ﾌｧｲﾙ名に誤りがあります。", vb::vbOK);
    EXPECT_FALSE(CheckNewFileName("Other.vrk", "A.vrk", "ファイル情報"));
    // No file has exactly this spelling, but names that differ from an existing one just in case
    // count as taken.
    EXPECT_FALSE(CheckNewFileName("OTHER.VRK", "A.vrk", "ファイル情報"));
    EXPECT_FALSE(CheckNewFileName("q?.vrk", "A.vrk", "ファイル情報"));
    EXPECT_FALSE(CheckNewFileName("../Escape.vrk", "A.vrk", "ファイル情報"));
    EXPECT_FALSE(CheckNewFileName(".vrk", "", "新規作成"));
    EXPECT_EQ(prompts.ShownPrompts().at(0).style, vb::vbOKOnly + vb::vbExclamation);
    EXPECT_EQ(prompts.ShownPrompts().at(4).title, "新規作成");

    // Neither the probe nor a refused name may have left a trace: the existing file is unchanged
    // and nothing was created, also not in the parent folder.
    EXPECT_EQ(ReadBytes(Project("Other.vrk")), before);
    EXPECT_FALSE(fs::exists(Project("q?.vrk")));
    EXPECT_FALSE(fs::exists(root_ / "Escape.vrk"));
}

TEST_F(FileNames, NewNameProbeNeverTouchesAFileItCannotRead)
{
    // A file the probe cannot open for reading is still a file: refused, kept whole.
    MakeProject("Locked.vrk", "locked");
    const std::string before = ReadBytes(Project("Locked.vrk"));
    fs::permissions(Project("Locked.vrk"), fs::perms::none);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("ﾌｧｲﾙ名は既に同じ名前で存在します。", vb::vbOK);
    EXPECT_FALSE(CheckNewFileName("Locked.vrk", "", "新規作成"));
    // The rights have to come back before ReadBytes can compare the content.
    fs::permissions(Project("Locked.vrk"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(Project("Locked.vrk")), before);
}

TEST_F(FileNames, NewNameInAFolderThatRefusesFiles)
{
    // Permission bits do not hold back root, so the probe would succeed and the expected message
    // would never come.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
    // Reading and searching the folder still work, so the name is found to be free and the failure
    // comes from creating the probe file.
    fs::permissions(Projects(), fs::perms::owner_read | fs::perms::owner_exec);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("ﾌｧｲﾙ名に誤りがあります。", vb::vbOK);
    EXPECT_FALSE(CheckNewFileName("New.vrk", "", "新規作成"));
    fs::permissions(Projects(), fs::perms::owner_all);
}

// Fields have a fixed width: the version is padded with a blank to 10 bytes, and the grid width is
// set to the right in 3 bytes.
TEST_F(FileNames, NewHeader)
{
    BukkenHeaderRecord h = MakeNewBukkenHeader("2024/05/06");
    EXPECT_EQ(h.Magic.Text(), "Vrk BFile ");
    EXPECT_EQ(h.FileVersion.Text(), "3.30.0001 ");
    EXPECT_TRUE(h.BukkenName.IsBlank());
    EXPECT_EQ(h.CreateDate.Text(), "2024/05/06");
    EXPECT_EQ(h.DateMode.Text(), "0");
    EXPECT_EQ(h.Syuuhasuu.Text(), "0");
    EXPECT_EQ(h.DrawWidth.Text(), "100");
    EXPECT_EQ(h.GridWidth.Text(), "  5");
    for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) EXPECT_EQ(h.StageFlag(i).Text(), "0");
    EXPECT_TRUE(h.Filler.IsBlank());
    EXPECT_TRUE(h.PlanName[0].IsBlank() && h.PlanName[2].IsBlank() && h.Teisyutusaki.IsBlank());

    WritePrivateProfileString("Heimenzu", "DrawWidth", "1234", App().IniFile);
    WritePrivateProfileString("Heimenzu", "GridWidth", "25", App().IniFile);
    h = MakeNewBukkenHeader();
    // The field holds three characters, so "1234" from the settings is cut to "123", while "25" is
    // padded on the left.
    EXPECT_EQ(h.DrawWidth.Text(), "123");
    EXPECT_EQ(h.GridWidth.Text(), " 25");
    // Without an argument the date is supplied by the function, so just its length is checked.
    EXPECT_EQ(h.CreateDate.Text().size(), 10u);
}

TEST_F(FileNames, FileInfoFieldsOfAHeader)
{
    BukkenHeaderRecord h = Header("");
    // 20 single-byte letters and 10 characters counted as 2 bytes each fill the field to its
    // limit, and the whole title must come back.
    h.BukkenName.SetText(std::string(20, 'x') + "全角文字を十文字です");  // 40 bytes exactly
    h.Syuuhasuu.SetRightText("1");
    const FileInfoFields f = GetFileInfoFields(h);
    EXPECT_EQ(f.Title, std::string(20, 'x') + "全角文字を十文字です");
    EXPECT_EQ(f.CreateDate, "2024/04/01");
    EXPECT_EQ(f.FileVersion, "3.30.0001 ");
    EXPECT_EQ(f.Syuuhasuu, 1);

    // More than 40 bytes never reach the header, and no half character either.
    SetFileInfoFields(h, std::string(39, 'y') + "全", 0);
    EXPECT_EQ(h.BukkenName.Text(), std::string(39, 'y') + " ");
    EXPECT_EQ(h.Syuuhasuu.Text(), "0");
}

// The second argument decides whether an older version needs confirmation: with true the user is
// asked, with false it passes silently. A foreign magic or a newer version is refused with a
// message; the newer file is refused even with false.
TEST_F(FileNames, ProjectFileCheck)
{
    MakeProject("Current.vrk", "current");
    MakeProject("Older.vrk", "older", "3.20.0001");
    MakeProject("Newer.vrk", "newer", "3.40.0001");
    MakeProject("Sibling.xow", "sibling", "3.30.0001", "XolWIN BF");
    WriteBytes(Project("Foreign.vrk"), std::string(300, 'z'));
    ScriptedPrompts prompts;

    EXPECT_TRUE(CheckFileFormat(Project("Current.vrk"), true, "Current.vrk", "current"));
    EXPECT_TRUE(CheckFileFormat(Project("Sibling.xow"), true, "Sibling.xow", "sibling"));
    EXPECT_TRUE(CheckFileFormat(Project("Older.vrk"), false, "Older.vrk", "older"));

    prompts.AnswerMsgBox("", vb::vbNo).AnswerMsgBox("", vb::vbYes);
    EXPECT_FALSE(CheckFileFormat(Project("Older.vrk"), true, "Older.vrk", "older"));
    EXPECT_TRUE(CheckFileFormat(Project("Older.vrk"), true, "Older.vrk", "older"));
    // The second button, No, is the default, so pressing Enter without reading does not accept the
    // old file.
    EXPECT_EQ(prompts.ShownPrompts().at(0).style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);

    prompts.AnswerMsgBox("で作成したものではありません。", vb::vbOK).AnswerMsgBox("現在対応していません。", vb::vbOK);
    EXPECT_FALSE(CheckFileFormat(Project("Foreign.vrk"), true, "Foreign.vrk", ""));
    EXPECT_FALSE(CheckFileFormat(Project("Newer.vrk"), false, "Newer.vrk", "newer"));
    EXPECT_EQ(prompts.ShownPrompts().at(2).prompt, std::string("'") + Project("Foreign.vrk") + "' は Tellavo で作成したものではありません。");
    EXPECT_EQ(prompts.ShownPrompts().at(3).prompt,
              "ファイルは旧バージョンの Tellavo で作成したものですが、\r\n現在対応していません。\r\n\r\n"
              "ﾌｧｲﾙ名:\tNewer.vrk\r\n物件名:\tnewer\r\nﾊﾞｰｼﾞｮﾝ:\t3.40.0001 ");
    EXPECT_EQ(prompts.ShownPrompts().at(3).title, "ファイル管理");

    // A file that cannot be read: Retry reads again, Cancel gives up.
    prompts.AnswerMsgBox("にアクセスできません。", vb::vbRetry).AnswerMsgBox("にアクセスできません。", vb::vbCancel);
    EXPECT_FALSE(CheckFileFormat(Project("Gone.vrk"), true, "Gone.vrk", ""));
    EXPECT_EQ(prompts.ShownPrompts().at(4).prompt.rfind(Project("Gone.vrk") + " にアクセスできません。", 0), 0u);

    // The open project is never read here.
    App().CurrentBukkenFile = Project("Gone.vrk");
    EXPECT_TRUE(CheckFileFormat(Project("Gone.vrk"), true, "Gone.vrk", ""));
}

}  // namespace
