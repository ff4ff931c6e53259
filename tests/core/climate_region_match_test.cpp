// Whether the master's row at a project's region number is still the
// project's region: by what the project recorded of it (its whole name and
// its design climate), never by a prefix of the name, and never by 所在地.
#include "core/ClimateRegion.h"

#include <gtest/gtest.h>

namespace {

// Design figures as the record keeps them: latitude, longitude, the cooling
// and heating design conditions and the two daily profiles.
const ClimateFigures kShionomisaki = {"33.45", "135.76", "24.5", "32.5", "20.1", "1.5", "8", "2.7", "1", "1"};
const ClimateFigures kShingu = {"33.73", "135.99", "24", "33.8", "20.3", "-0.5", "8.5", "2.6", "1", "1"};
ClimateFigures Corrected(ClimateFigures f)
{
    f[3] = "32.8";  // the cooling design dry bulb corrected
    return f;
}

struct MatchCase {
    const char* name;
    RecordedClimateRegion recorded;
    MasterClimateRegion row;
    RegionMatch match;
};

const MatchCase kCases[] = {
    {"TheSameRow", {8, "和歌山県潮岬", true, kShionomisaki}, {true, "和歌山県潮岬", kShionomisaki}, RegionMatch::Same},
    {"ARenameAlone", {8, "和歌山県潮岬", true, kShionomisaki}, {true, "潮岬", kShionomisaki}, RegionMatch::Same},
    {"AClimateCorrectedAlone", {8, "和歌山県潮岬", true, kShionomisaki},
     {true, "和歌山県潮岬", Corrected(kShionomisaki)}, RegionMatch::Same},
    // Another place of the same prefecture: its first eight bytes are the same.
    {"AnotherPlaceOfTheSamePrefix", {8, "和歌山県潮岬", true, kShionomisaki}, {true, "和歌山県新宮", kShingu},
     RegionMatch::AnotherPlace},
    {"AnotherPlaceWhoseNameStartsTheSame", {8, "潮岬", true, kShionomisaki}, {true, "潮岬沖", kShingu},
     RegionMatch::AnotherPlace},
    {"TheRowGone", {8, "和歌山県潮岬", true, kShionomisaki}, {false, "", {}}, RegionMatch::Gone},
    // An earlier project recorded nothing: its number holds, whatever the row is called.
    {"NothingRecorded", {}, {true, "和歌山県新宮", kShingu}, RegionMatch::Same},
    {"NothingRecordedAndGone", {}, {false, "", {}}, RegionMatch::Gone},
    // A name kept without a climate (an earlier release's building record) tells no other place alone.
    {"ANameWithoutClimate", {8, "盛岡", false, {}}, {true, "青森", kShingu}, RegionMatch::Same},
    // A record of another number than the project's is stale: the number holds.
    {"ARecordOfAnotherNumber", {7, "和歌山県潮岬", true, kShionomisaki}, {true, "和歌山県新宮", kShingu},
     RegionMatch::Same},
};

class ClimateRegionMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ClimateRegionMatch, IsTheSamePlaceWhileNameOrClimateStays)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(MatchClimateRegion(8, c.recorded, c.row), c.match);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClimateRegionMatch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(ClimateRegionText, NamesBothNamesAndWhereTheRegionNowIs)
{
    EXPECT_EQ(MissingClimateRegionRefusal({8, "盛岡", "", 7}),
              "気象地区 盛岡 (8) がマスターにありません。盛岡 はマスターの番号 7 にあります。\r\n\r\n"
              "「建物概要」で気象地区を 盛岡 (7) に選び直すか、マスターメンテナンスの「気象地区」で 盛岡 を番号 8 "
              "で登録してください。");
    EXPECT_EQ(MissingClimateRegionRefusal({8, "和歌山県潮岬", "和歌山県新宮", 0}),
              "気象地区 和歌山県潮岬 (8) がマスターにありません。マスターの番号 8 は 和歌山県新宮 です。\r\n\r\n"
              "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で番号 8 の 和歌山県新宮 を "
              "和歌山県潮岬 の地区に戻してください。");
    // Nothing recorded: the number alone, never the user's address.
    EXPECT_EQ(MissingClimateRegionRefusal({8, "", "", 0}),
              "気象地区 (8) がマスターにありません。\r\n\r\n"
              "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で番号 8 の地区を登録してください。");
}

}  // namespace
