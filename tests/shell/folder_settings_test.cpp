// The folder settings without their dialog.
#include "platform/profile.h"
#include "shell/modFolderSettings.h"
#include "tests/shell/FileManageFixture.h"

#include <gtest/gtest.h>

namespace {

using FolderSettings = FileManageFolders;

TEST_F(FolderSettings, LoadStoreAndMakeEffective)
{
    WritePrivateProfileString("Main", "MasterDir", "/srv/master", App().IniFile);
    FolderTexts texts = LoadFolderSettings();
    EXPECT_EQ(texts[0], App().AppPath) << "a missing key reads as the program folder";
    EXPECT_EQ(texts[1], "/srv/master");

    texts = {"  /data/projects ", "/srv/master/", "", "/tmp/work"};
    StoreFolderSettings(texts);
    EXPECT_EQ(App().BukkenDir, "/data/projects/");
    EXPECT_EQ(App().MasterDir, "/srv/master/");
    EXPECT_EQ(App().PictureDir, App().AppPath);
    EXPECT_EQ(App().WorkDir, "/tmp/work/");
    const FolderTexts stored = LoadFolderSettings();
    EXPECT_EQ(stored, (FolderTexts{"/data/projects/", "/srv/master/", App().AppPath, "/tmp/work/"}));
}

TEST_F(FolderSettings, OpenProjectKeepsItsWorkFolder)
{
    App().CurrentBukkenFile = Project("Open.vrk");
    const std::string work = App().WorkDir;
    StoreFolderSettings({"/a", "/b", "/c", "/elsewhere"});
    EXPECT_EQ(App().WorkDir, work);
    EXPECT_EQ(GetPrivateProfileString("Main", "WorkDir", "(none)", 256, App().IniFile), "(none)");
    EXPECT_EQ(App().PictureDir, "/c/");
}

TEST(FolderLabel, PickerCaptionAndShortenedFolder)
{
    EXPECT_EQ(FolderPickerCaption(kFolderRows[0].Label), "物件ﾃﾞｰﾀフォルダ");
    EXPECT_EQ(FolderPickerCaption(kFolderRows[3].Label), "ﾜｰｸﾃﾞｰﾀフォルダ");

    auto within = [](std::size_t n) { return [n](const std::string& s) { return s.size() <= n; }; };
    EXPECT_EQ(ShortenFolderLabel("/a/very/long/folder/name/", within(100)), "/a/very/long/folder/name");
    EXPECT_EQ(ShortenFolderLabel("/a/very/long/folder/name/", within(16)), "/.../folder/name");
    EXPECT_EQ(ShortenFolderLabel("/a/very/long/folder/name/", within(10)), "/.../name");
    EXPECT_EQ(ShortenFolderLabel("/a/very/long/folder/name/", within(3)), "/...name");
}

}  // namespace
