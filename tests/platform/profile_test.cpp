/*
 * Pins down how single settings are read from and written to an ini file, and what comes back when
 * one is absent. Each test gets its own temporary folder; Write puts exact bytes into the file,
 * the calls under test read or change a key, and Get or Read shows the outcome. Comparing the
 * whole file, not just the value, proves that the lines around a changed key survive.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vrk_profile_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ini = (fs::path(dir) / "Vrk.ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& text)
    {
        std::ofstream out(ini, std::ios::binary);
        out << text;
    }
    // Binary mode brings back line ends and a leading byte order mark exactly as stored, so tests
    // can compare the file byte for byte.
    std::string Read() const
    {
        std::ifstream in(ini, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The default "DEF" tells a missing key from one that is present but empty, which reads as "".
    std::string Get(const char* section, const char* key, const char* def = "DEF", size_t size = 256)
    {
        return GetPrivateProfileString(section, key, def, size, ini);
    }

    std::string dir;
    std::string ini;
};

TEST_F(ProfileTest, MissingFileSectionOrKeyReadsTheDefault)
{
    EXPECT_EQ(Get("Main", "MasterDir", "/opt/vrk/"), "/opt/vrk/");
    EXPECT_EQ(Get("Main", "MasterDir", "dir   "), "dir");  // trailing blanks of the default go
    EXPECT_EQ(GetPrivateProfileInt("Project", "Visible", 1, ini), 1);

    Write("[Main]\nBukkenDir=/data/\n");
    EXPECT_EQ(Get("Other", "BukkenDir"), "DEF");
    EXPECT_EQ(Get("Main", "MasterDir"), "DEF");
    EXPECT_EQ(GetPrivateProfileInt("Main", "MasterDir", -7, ini), -7);
}

TEST_F(ProfileTest, SectionsAndKeysMatchWhateverTheirCase)
{
    Write("[main]\nbukkendir = /data/projects/ \n[PROJECT]\nVISIBLE=0\n");
    EXPECT_EQ(Get("Main", "BukkenDir"), "/data/projects/");
    EXPECT_EQ(Get("MAIN", "BUKKENDIR"), "/data/projects/");
    EXPECT_EQ(GetPrivateProfileInt("Project", "Visible", 1, ini), 0);
}

TEST_F(ProfileTest, ValuesAreTrimmedUnquotedAndCutToTheBuffer)
{
    // One pair of double or single quotes is taken off, and blanks inside it stay, unlike the
    // blanks around a bare value.
    Write("; settings\r\n[PrintMenu]\r\nPrintCompanyName=\"  株式会社テラ  \"\r\nFontName='ＭＳ 明朝'\r\n"
          "Long=0123456789\r\nKanji=漢字漢字\r\nEmpty=\r\nMargin_Top=12mm\r\nNeg= -15\r\nJunk=abc\r\n");
    EXPECT_EQ(Get("PrintMenu", "PrintCompanyName"), "  株式会社テラ  ");
    EXPECT_EQ(Get("PrintMenu", "FontName"), "ＭＳ 明朝");
    // The size counts a closing null as a C buffer would, so 5 leaves room for four bytes.
    EXPECT_EQ(Get("PrintMenu", "Long", "", 5), "0123");
    EXPECT_EQ(Get("PrintMenu", "Long", "", 0), "");
    EXPECT_EQ(Get("PrintMenu", "Kanji", "", 8), "漢字");  // 7 bytes hold two characters, not a half
    EXPECT_EQ(Get("PrintMenu", "Empty"), "");

    // An empty value gives the default 9, but text without leading digits gives 0, and "12mm"
    // gives the 12 it starts with.
    EXPECT_EQ(GetPrivateProfileInt("PrintMenu", "Empty", 9, ini), 9);
    EXPECT_EQ(GetPrivateProfileInt("PrintMenu", "Margin_Top", 0, ini), 12);
    EXPECT_EQ(GetPrivateProfileInt("PrintMenu", "Neg", 0, ini), -15);
    EXPECT_EQ(GetPrivateProfileInt("PrintMenu", "Junk", 9, ini), 0);
}

TEST_F(ProfileTest, FirstOfDuplicateSectionsAndKeysWins)
{
    Write("[Main]\nWorkDir=/a/\nworkdir=/b/\n[Main]\nWorkDir=/c/\n");
    EXPECT_EQ(Get("Main", "WorkDir"), "/a/");
    ASSERT_TRUE(WritePrivateProfileString("Main", "WORKDIR", "/z/", ini));
    // Only the first match changes, and it keeps the file's spelling WorkDir although the call
    // said WORKDIR.
    EXPECT_EQ(Read(), "[Main]\nWorkDir=/z/\nworkdir=/b/\n[Main]\nWorkDir=/c/\n");
}

TEST_F(ProfileTest, WriteCreatesTheFileAndTheSection)
{
    ASSERT_TRUE(WritePrivateProfileString("Main", "Window", "10,20,800,600,0", ini));
    EXPECT_EQ(Read(), "[Main]\nWindow=10,20,800,600,0\n");
    ASSERT_TRUE(WritePrivateProfileString("Project", "Visible", "0", ini));
    // A new section goes at the end, set off by a blank line.
    EXPECT_EQ(Read(), "[Main]\nWindow=10,20,800,600,0\n\n[Project]\nVisible=0\n");
    EXPECT_EQ(Get("Main", "Window"), "10,20,800,600,0");
}

TEST_F(ProfileTest, WriteKeepsCommentsOtherSectionsAndLineEnds)
{
    const std::string before =
        "\xEF\xBB\xBF; Tellavo settings\r\n"
        "[Main]\r\n"
        "; where projects live\r\n"
        "BukkenDir=/data/\r\n"
        "WorkDir = /tmp/work/\r\n"
        "\r\n"
        "[Heimenzu]\r\n"
        "BackColor=FFFFFF\r\n";
    Write(before);

    ASSERT_TRUE(WritePrivateProfileString("main", "WORKDIR", "/var/work/", ini));
    // A new key goes after the last key of its section, ahead of the blank line before the next
    // one, and takes the file's \r\n line end.
    ASSERT_TRUE(WritePrivateProfileString("Main", "LastBukkenFile", "/data/a.vrk", ini));
    ASSERT_TRUE(WritePrivateProfileString("Heimenzu", "GridWidth", "1000", ini));
    EXPECT_EQ(Read(),
              "\xEF\xBB\xBF; Tellavo settings\r\n"
              "[Main]\r\n"
              "; where projects live\r\n"
              "BukkenDir=/data/\r\n"
              "WorkDir=/var/work/\r\n"
              "LastBukkenFile=/data/a.vrk\r\n"
              "\r\n"
              "[Heimenzu]\r\n"
              "BackColor=FFFFFF\r\n"
              "GridWidth=1000\r\n");
    // A file of this name, built from the process id, must not remain beside the settings after a
    // write.
    EXPECT_FALSE(fs::exists(ini + ".~" + std::to_string(getpid())));
}

TEST_F(ProfileTest, UnchangedValueLeavesTheFileAlone)
{
    Write("[Main]\nBukkenDir=/data/\n");
    auto before = fs::last_write_time(ini);
    // Moving the time back an hour makes a rewrite show up, even where file times are too coarse
    // to tell two quick writes apart.
    fs::last_write_time(ini, before - std::chrono::hours(1));
    ASSERT_TRUE(WritePrivateProfileString("Main", "BukkenDir", "/data/", ini));
    EXPECT_EQ(fs::last_write_time(ini), before - std::chrono::hours(1));
}

TEST_F(ProfileTest, LineBreaksCannotInjectKeys)
{
    Write("[Main]\nMasterDir=/opt/master/\n");
    // Written as it stands, this value would add a second MasterDir line. An equals sign in a key
    // or a bracket in a section name would likewise be read back as something else, so all three
    // calls must fail and change nothing.
    EXPECT_FALSE(WritePrivateProfileString("Main", "BukkenDir", "/x/\nMasterDir=/evil/", ini));
    EXPECT_FALSE(WritePrivateProfileString("Main", "A=B", "1", ini));
    EXPECT_FALSE(WritePrivateProfileString("Ma]in", "A", "1", ini));
    EXPECT_EQ(Read(), "[Main]\nMasterDir=/opt/master/\n");
}

TEST_F(ProfileTest, UnwritableFolderReportsFailure)
{
    // A missing parent folder is reported as failure, not created.
    EXPECT_FALSE(WritePrivateProfileString("Main", "A", "1", dir + "/missing/Vrk.ini"));
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    Write("[Main]\nA=0\n");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WritePrivateProfileString("Main", "A", "1", ini));
    // Write permission has to return before TearDown, which could not delete the file from a
    // read-only folder.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(Read(), "[Main]\nA=0\n");
}

TEST_F(ProfileTest, AWriteKeepsTheFilesPermissionsAndLeavesNothingBeside)
{
    Write("[Main]\nA=0\n");
    // Owner-only access differs from what a newly created file usually gets, so a write that
    // swapped in a new file without copying the permissions would be noticed.
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WritePrivateProfileString("Main", "A", "1", ini));
    ASSERT_TRUE(WritePrivateProfileString("Main", "B", "2", ini));
    EXPECT_EQ(Read(), "[Main]\nA=1\nB=2\n");
    EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Listing the folder catches a leftover under any name, after one write that changed a key and
    // one that added a key.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Vrk.ini"});
}

}  // namespace
