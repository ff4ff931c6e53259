#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/modVrkUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(ProjectLabels, RoomLabels)
{
    struct Case {
        int16_t floor, room;
        const char* text;
    } cases[] = {
        {0, 3, "[RF03]"},   {-1, 12, "[B112]"}, {5, 7, "[ 507]"},     {12, 1, "[1201]"},
        {-12, 1, "[B201]"}, {5, 100, "[ 5100]"}, {99, 0, "[9900]"}, {123, 4, "[2304]"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetShituNoText(c.floor, c.room), c.text) << c.floor << "," << c.room;
}

TEST(ProjectLabels, FloorRanges)
{
    struct Case {
        int16_t first, last;
        const char* text;
    } cases[] = {
        {1, 1, "1F"},       {1, 5, "1～5F"}, {-2, -1, "B2～B1F"}, {-1, 3, "B1～3F"},
        {0, 0, "RF"},       {3, 0, "RF"},    {0, 3, "RF"},        {-12, -12, "B12F"},
        {10, 60, "10～60F"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetFloorRangeText(c.first, c.last), c.text) << c.first << "," << c.last;
}

TEST(ProjectLabels, MainAndSub)
{
    EXPECT_EQ(GetMainSubText(1), "ﾒｲﾝ");
    EXPECT_EQ(GetMainSubText(2), "ｻﾌﾞ");
    EXPECT_EQ(GetMainSubText(0), "ｻﾌﾞ");
}

TEST(ProjectLabels, MakeAndSplitLong)
{
    struct Case {
        int16_t high, low;
        int32_t value;
    } cases[] = {
        {1, 2, 65538}, {3, -1, 262143}, {-1, 0, -65536}, {-1, -1, -1}, {0, -32768, 32768}, {-32768, 0, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeLong(c.high, c.low), c.value);
        int16_t high = 0, low = 0;
        SplitLong(c.value, high, low);
        EXPECT_EQ(high, c.high);
        EXPECT_EQ(low, c.low);
    }
}

TEST(EquipmentTexts, InstallationPositions)
{
    struct Case {
        int io, kind, floor;
        const char* text;
    } cases[] = {
        {2, 1, 3, "屋内 3F"}, {1, 1, 0, "屋外 屋上"}, {2, 1, -2, "屋内 B2F"}, {1, 2, 7, "屋外 各階"},
        {2, 3, 0, "屋内 各室"}, {0, 9, 4, ""},       {0, 1, 12, " 12F"},     {1, 0, 3, "屋外"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSecchiIchiText(c.io, c.kind, c.floor), c.text);
}

TEST(LoadFormulas, WaterFlowAirVolumeAndKilowatts)
{
    EXPECT_EQ(CalcMizuRyuuryou(10000, 5), 29);  // 28.6 rounded up
    EXPECT_EQ(CalcMizuRyuuryou(10000, 0), 0);
    EXPECT_EQ(CalcMizuRyuuryou(1000, 13), 2);   // 1.1
    EXPECT_EQ(CalcMizuRyuuryou(0, 5), 0);
    EXPECT_EQ(CalcFuuryou(3000, 10), 896);      // 895.52 rounded up
    EXPECT_EQ(CalcFuuryou(3000, 0), 0);
    EXPECT_EQ(CalcFuuryou(-3000, 10), -895);    // a heating load rounds towards zero
    EXPECT_DOUBLE_EQ(WattToKilowatt(1500), 1.5);
    EXPECT_THROW(CalcFuuryou(2000000000, 1), VrkError);  // beyond a 32-bit result
}

TEST(HeaderFlags, SetOneStageFlagKeepingTheRest)
{
    std::string pattern = (fs::temp_directory_path() / "vrk-flags-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string saved = App().WorkDir;
    App().WorkDir = pattern + "/";
    const std::string path = App().WorkDir + "HEADER.WK$";

    BukkenHeaderRecord header;
    header.Magic.SetText("Vrk BFile");
    header.BukkenName.SetText("事務所ビル");
    for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) header.StageFlag(i).SetText("1");
    WriteHeaderFile(path, header);

    SetHeaderFlag4(0);
    SetHeaderFlag5(12);  // the one-byte field keeps the first character
    BukkenHeaderRecord after;
    ReadHeaderFile(path, after);
    std::string flags;
    for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) flags += after.StageFlag(i).Text();
    EXPECT_EQ(flags, "1111011");
    SetHeaderFlag5(-1);
    ReadHeaderFile(path, after);
    EXPECT_EQ(after.StageFlag5.Text(), "-");
    EXPECT_EQ(after.BukkenName.Text().substr(0, 15), "事務所ビル");

    App().WorkDir = saved;
    fs::remove_all(pattern);
}

}  // namespace
