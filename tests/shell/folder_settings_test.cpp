// The folder settings without their dialog.
#include "platform/profile.h"
#include "shell/clsFileManager.h"
#include "shell/modFolderSettings.h"
#include "tests/shell/FileManageFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using FolderSettings = FileManageFolders;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Passing a null value removes the variable for the life of the object, which differs from
    // setting it to an empty string. The old value is copied before the change because the pointer
    // from getenv may not survive a later setenv or unsetenv.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty optional means the variable did not exist before, so it is removed again. A
        // variable that existed with an empty value is put back as empty.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the tests pass
    // string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(FolderSettings, LoadStoreAndMakeEffective)
{
    WritePrivateProfileString("Main", "MasterDir", "/srv/master", App().IniFile);
    // Loading returns the stored text as it stands: "/srv/master" comes back without a closing
    // slash. The slash is added on storing.
    FolderTexts texts = LoadFolderSettings();
    EXPECT_EQ(texts[0], DefaultFolder(0)) << "a missing key reads as the row's default";
    EXPECT_EQ(texts[2], App().AppPath) << "pictures default to the program folder";
    EXPECT_EQ(texts[1], "/srv/master");

    // The rows are projects, master data, pictures and work, in that order. Between them the
    // inputs cover blanks to trim, a slash that must not be doubled, an empty text that falls back
    // to the default, and a missing slash.
    texts = {"  /data/projects ", "/srv/master/", "", "/tmp/work"};
    StoreFolderSettings(texts);
    EXPECT_EQ(App().BukkenDir, "/data/projects/");
    EXPECT_EQ(App().MasterDir, "/srv/master/");
    EXPECT_EQ(App().PictureDir, App().AppPath);
    EXPECT_EQ(App().WorkDir, "/tmp/work/");
    // Reading back shows that the cleaned-up folders were written to the settings file, not the
    // text as typed.
    const FolderTexts stored = LoadFolderSettings();
    EXPECT_EQ(stored, (FolderTexts{"/data/projects/", "/srv/master/", App().AppPath, "/tmp/work/"}));
}

TEST_F(FolderSettings, OpenProjectKeepsItsWorkFolder)
{
    // A path in CurrentBukkenFile is enough to count as an open project. While one is set, the
    // work folder must not move, but the other rows are still stored.
    App().CurrentBukkenFile = Project("Open.vrk");
    const std::string work = App().WorkDir;
    StoreFolderSettings({"/a", "/b", "/c", "/elsewhere"});
    EXPECT_EQ(App().WorkDir, work);
    // "(none)" is the fallback handed to the read, so getting it back shows that the WorkDir key
    // was not written at all.
    EXPECT_EQ(GetPrivateProfileString("Main", "WorkDir", "(none)", 256, App().IniFile), "(none)");
    EXPECT_EQ(App().PictureDir, "/c/");
}

TEST_F(FolderSettings, DefaultsLieOutsideTheProgramFolder)
{
    const std::string home = (root_ / "home").string();
    // A null Home or Cache means the variable is unset. The rows check that a closing slash on the
    // home is not doubled, that a relative cache folder is passed over for home/.cache, and that
    // without a home both defaults become the program folder, unless an absolute cache folder such
    // as "/c" still gives "/c/Vrk/".
    struct Case {
        const char* Home;
        const char* Cache;
        std::string Projects, Work;
    } cases[] = {
        {home.c_str(), nullptr, home + "/Tellavo/", home + "/.cache/Vrk/"},
        {"/u/ann/", "/var/cache/ann", "/u/ann/Tellavo/", "/var/cache/ann/Vrk/"},
        {"/u/ann", "relative", "/u/ann/Tellavo/", "/u/ann/.cache/Vrk/"},
        {nullptr, nullptr, App().AppPath, App().AppPath},
        {"", "/c", App().AppPath, "/c/Vrk/"},
    };
    for (const Case& c : cases) {
        // Both guards end with each pass of the loop, so no case sees the variables of the one
        // before.
        ScopedEnv h("HOME", c.Home);
        ScopedEnv x("XDG_CACHE_HOME", c.Cache);
        EXPECT_EQ(DefaultFolder(0), c.Projects) << (c.Home ? c.Home : "(no home)");
        EXPECT_EQ(DefaultFolder(kWorkDirRow), c.Work) << (c.Home ? c.Home : "(no home)");
        EXPECT_EQ(DefaultFolder(1), App().AppPath);
        EXPECT_EQ(DefaultFolder(2), App().AppPath);
    }
}

TEST_F(FolderSettings, FreshHomeGetsItsProjectFolderAndNothingLandsInTheProgramFolder)
{
    const fs::path home = root_ / "home";
    fs::create_directories(home);
    ScopedEnv h("HOME", home.c_str());
    // Unset so that a cache folder configured on the machine running the test cannot move the
    // expected work folder.
    ScopedEnv x("XDG_CACHE_HOME", nullptr);
    // With no settings file, each folder below has to come from its default.
    ASSERT_FALSE(fs::exists(App().IniFile));
    LoadProgramFolders();
    EXPECT_EQ(App().BukkenDir, home.string() + "/Tellavo/");
    EXPECT_EQ(App().WorkDir, home.string() + "/.cache/Vrk/");
    EXPECT_EQ(App().MasterDir, App().AppPath);
    EXPECT_EQ(App().PictureDir, App().AppPath);
    EXPECT_TRUE(fs::is_directory(App().BukkenDir)) << "made at first start";
    EXPECT_TRUE(fs::is_directory(App().WorkDir));

    FakeFileManageHost host;
    clsFileManager manager(host);
    ScriptedPrompts prompts;
    ASSERT_TRUE(manager.RefreshFileList(""));
    ASSERT_TRUE(manager.New());
    EXPECT_EQ(manager.OpenFile, home.string() + "/Tellavo/0001.vrk");
    OpenProject("0001.vrk");
    EXPECT_TRUE(fs::exists(Work("HEADER.WK$")));
    // Looks at the top level of the root alone. The home folder may hold anything, as that is
    // where the defaults belong.
    for (const auto& e : fs::directory_iterator(root_)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "home" || name == "projects" || name == "work" || name == "Vrk.ini")
            << name << " written into the program folder";
    }
}

TEST_F(FolderSettings, AFolderFromTheSettingsWinsAndNoDefaultIsMade)
{
    const fs::path home = root_ / "home";
    ScopedEnv h("HOME", home.c_str());
    // Both folders are written without a closing slash and must come out of LoadProgramFolders
    // with one.
    WritePrivateProfileString("Main", "BukkenDir", (root_ / "projects").string(), App().IniFile);
    WritePrivateProfileString("Main", "WorkDir", (root_ / "work").string(), App().IniFile);
    LoadProgramFolders();
    EXPECT_EQ(App().BukkenDir, (root_ / "projects").string() + "/");
    EXPECT_EQ(App().WorkDir, (root_ / "work").string() + "/");
    EXPECT_FALSE(fs::exists(home / "Tellavo"));
}

TEST(FolderLabel, PickerCaptionAndShortenedFolder)
{
    EXPECT_EQ(FolderPickerCaption(kFolderRows[0].Label), "物件ﾃﾞｰﾀフォルダ");
    EXPECT_EQ(FolderPickerCaption(kFolderRows[3].Label), "ﾜｰｸﾃﾞｰﾀフォルダ");

    // Builds the "does it fit" test that ShortenFolderLabel asks. Counting bytes instead of
    // measuring a font makes the results the same on every machine.
    auto within = [](std::size_t n) { return [n](const std::string& s) { return s.size() <= n; }; };
    EXPECT_EQ(ShortenFolderLabel("/a/very/long/folder/name/", within(100)), "/a/very/long/folder/name");
    // "/.../folder/name" is exactly 16 bytes and just fits; keeping "long" as well would take 21.
    // With a limit of 10, only "/.../name" at 9 bytes is left.
    EXPECT_EQ(ShortenFolderLabel("/a/very/long/folder/name/", within(16)), "/.../folder/name");
    EXPECT_EQ(ShortenFolderLabel("/a/very/long/folder/name/", within(10)), "/.../name");
    // Nothing fits into 3 bytes, so the shortest form comes back although it is 8 bytes long.
    EXPECT_EQ(ShortenFolderLabel("/a/very/long/folder/name/", within(3)), "/...name");
}

}  // namespace

namespace {

// Another copy of the program, as far as the lock can tell: locks belong to
// their open file, not to the process.
TEST_F(FolderSettings, AWorkFolderAnotherCopyHoldsIsNeverTakenOver)
{
    const fs::path shared = root_ / "shared";
    const fs::path link = root_ / "link";
    fs::create_directories(shared);
    fs::create_directory_symlink(shared, link);
    const std::string work = App().WorkDir;
    // The program must hold its own work folder first, or the later checks that it stays held
    // would prove nothing.
    ASSERT_TRUE(ProgramWorkFolderLock().Hold(work));

    WorkFolderLock other;
    ASSERT_TRUE(other.Hold(shared.string() + "/"));
    EXPECT_TRUE(other.Hold(link.string())) << "the folder it holds, by another name";
    EXPECT_FALSE(WorkFolderLock().Hold(shared.string())) << "a third copy";

    for (const fs::path& folder : {shared, link}) {
        SCOPED_TRACE(folder.string());
        // One refused row refuses the whole call: "/a", "/b" and "/c" are valid but must not be
        // applied either.
        EXPECT_FALSE(StoreFolderSettings({"/a", "/b", "/c", folder.string()}));
        EXPECT_EQ(App().WorkDir, work);
        EXPECT_EQ(App().BukkenDir, Projects()) << "nothing made effective";
        EXPECT_EQ(GetPrivateProfileString("Main", "WorkDir", "(none)", 256, App().IniFile), "(none)");
        EXPECT_EQ(ProgramWorkFolderLock().Folder(), work) << "the folder in use stays held";
    }
    EXPECT_FALSE(WorkFolderLock().Hold(work)) << "still held by this copy";

    // Once the other copy has ended, the folder can be moved to; the old one is let go.
    other.Release();
    EXPECT_TRUE(StoreFolderSettings({"/a", "/b", "/c", shared.string()}));
    EXPECT_EQ(App().WorkDir, shared.string() + "/");
    EXPECT_TRUE(WorkFolderLock().Hold(work));
    // The program now holds the shared folder, so asking for it through the link is refused too.
    EXPECT_FALSE(WorkFolderLock().Hold(link.string()));
    EXPECT_NE(WorkFolderInUseText(shared.string() + "/").find(shared.string() + "/\r\n"), std::string::npos);
}

}  // namespace
