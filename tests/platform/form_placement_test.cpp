/*
 * Checks how a window's place is turned into comma-separated text and back, first on the text
 * alone and then through an ini file. The table test needs no file. The fixture tests write
 * settings into a fresh temporary folder, load a placement while passing the window's current one,
 * and compare the result. Text that is refused leaves the current placement as it was.
 */
#include "platform/FormPlacement.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vrk_placement_XXXXXX").string();
        // mkdtemp fills in the X's inside the buffer it is given, so the folder's real name can be
        // taken from pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ini = dir + "/Vrk.ini";
    }
    void TearDown() override { fs::remove_all(dir); }
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // code under test opens it.
    void WriteIni(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }

    std::string dir;
    std::string ini;
};

TEST(Placement, ParseTable)
{
    struct Case {
        const char* text;
        // nullopt means the text is refused as a whole, which is not the same as a placement of
        // zeros.
        std::optional<FormPlacement> expected;
    };
    const Case cases[] = {
        {"10,20,800,600,0", FormPlacement{10, 20, 800, 600, 0}},
        {"-8,-8,1936,1056,2", FormPlacement{-8, -8, 1936, 1056, 2}},
        {" 5 , 6 ,7,8,1", FormPlacement{5, 6, 7, 8, 1}},
        {"30,40", FormPlacement{30, 40, 0, 0, 0}},  // missing fields read as 0
        {"30,40,,,", FormPlacement{30, 40, 0, 0, 0}},
        {"", std::nullopt},
        {"10,20,800,600,3", std::nullopt},  // no such state
        {"10,20,800,600,-1", std::nullopt},
        {"10,20,-800,600,0", std::nullopt},
        {"ten,20,800,600,0", std::nullopt},
        {"10,20,800px,600,0", std::nullopt},
        {"10,20,800,600,0,7", std::nullopt},
        {"10,20,99999999999,600,0", std::nullopt},
        {"10,-,800,600,0", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePlacement(c.text), c.expected) << c.text;
    EXPECT_EQ(FormatPlacement({10, 20, 800, 600, 0}), "10,20,800,600,0");
}

TEST_F(SettingsFile, PlacementRoundTripsThroughTheSettings)
{
    WriteIni("; window places\n[Other]\nWindow=1,1,1,1,0\n");
    SaveFormPlacementValue(ini, "Main", {12, 34, 1024, 768, 2});
    // Both sections hold a key called Window, so saving under Main must add its own line and leave
    // the one in Other alone.
    EXPECT_EQ(GetPrivateProfileString("Main", "Window", "", 256, ini), "12,34,1024,768,2");
    EXPECT_EQ(GetPrivateProfileString("Other", "Window", "", 256, ini), "1,1,1,1,0");

    const FormPlacement here{100, 100, 900, 700, 0};
    EXPECT_EQ(LoadFormPlacementValue(ini, "Main", here, true, false), (FormPlacement{12, 34, 1024, 768, 2}));
    // A fixed-size dialog gets its position back but keeps its size and state.
    EXPECT_EQ(LoadFormPlacementValue(ini, "Main", here, false, false), (FormPlacement{12, 34, 900, 700, 0}));
}

TEST_F(SettingsFile, MinimisedRestoresNormalOnlyWhenAsked)
{
    WriteIni("[Project]\nWindow=1,2,300,400,1\n");
    const FormPlacement here{0, 0, 10, 10, 0};
    // The last flag turns a stored state 1 into 0; without it the 1 comes back as stored.
    EXPECT_EQ(LoadFormPlacementValue(ini, "Project", here, true, true).State, 0);
    EXPECT_EQ(LoadFormPlacementValue(ini, "Project", here, true, false).State, 1);
}

TEST_F(SettingsFile, MissingOrMalformedPlacementKeepsTheWindowWhereItIs)
{
    const FormPlacement here{100, 50, 640, 480, 2};
    EXPECT_EQ(LoadFormPlacementValue(ini, "Main", here, true, true), here);  // no file at all
    // A state of 7 spoils the whole line, though its first four numbers are good. "30,40" is
    // merely short, so it is accepted and its zeros replace the current 640 by 480.
    WriteIni("[Main]\nWindow=10,20,800,600,7\n[FileManage]\nWindow=garbage\n[HekitaiSelect]\nWindow=30,40\n");
    EXPECT_EQ(LoadFormPlacementValue(ini, "Main", here, true, true), here);
    EXPECT_EQ(LoadFormPlacementValue(ini, "FileManage", here, true, true), here);
    EXPECT_EQ(LoadFormPlacementValue(ini, "HekitaiSelect", here, true, false), (FormPlacement{30, 40, 0, 0, 0}));
}

}  // namespace
