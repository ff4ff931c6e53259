// Whether the master's row at a project's region number is still the
// project's region: the same place while it stands at the latitude and
// longitude the project recorded, whatever its name and climate became;
// never by a prefix of the name, and never by 所在地.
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
// 札幌 as the sample master has it, and its heating design dry bulb corrected.
const ClimateFigures kSapporo = {"43.06", "141.33", "21.5", "30.7", "16.5", "-10.5", "-3.5", "1.1", "1", "1"};
ClimateFigures Colder(ClimateFigures f)
{
    f[5] = "-11";
    return f;
}
ClimateFigures Moved(ClimateFigures f)
{
    f[0] = "33.56";  // its latitude corrected, past the rounding of the figures shown
    return f;
}
// Its coordinates as a keeper types them again: `ido` and `keido` as stored.
ClimateFigures At(ClimateFigures f, const char* ido, const char* keido)
{
    f[0] = ido;
    f[1] = keido;
    return f;
}
// 仙台 as the sample master has it, and 山形 a station 0.56° west of it.
const ClimateFigures kSendai = {"38.26", "140.9", "24", "32.9", "18.7", "-5.5", "2.5", "1.5", "1", "1"};
const ClimateFigures kYamagata = {"38.25", "140.34", "22.5", "33.7", "18.1", "-7.4", "1.6", "1.3", "1", "1"};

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
    // Renamed in one sitting and its climate corrected in another: the project
    // recorded neither step, and the place stands where it stood.
    {"RenamedAndCorrected", {1, "札幌", true, kSapporo}, {true, "北海道札幌市", Colder(kSapporo)}, RegionMatch::Same},
    {"CoordinatesCorrectedUnderTheSameName", {8, "和歌山県潮岬", true, kShionomisaki},
     {true, "和歌山県潮岬", Moved(kShionomisaki)}, RegionMatch::Same},
    {"CoordinatesAndNameChanged", {8, "和歌山県潮岬", true, kShionomisaki}, {true, "潮岬", Moved(kShionomisaki)},
     RegionMatch::AnotherPlace},
    {"TheRowGone", {8, "和歌山県潮岬", true, kShionomisaki}, {false, "", {}}, RegionMatch::Gone},
    // Renamed in one sitting, a coordinate typed again in another: the same place
    // while each coordinate lies within the rounding of the figures shown (0.05°).
    {"RenamedAndRetypedToOneDecimal", {2, "仙台", true, kSendai}, {true, "宮城県仙台市", At(kSendai, "38.3", "140.9")},
     RegionMatch::Same},
    {"RenamedAndATypoOfTheLastDigitMended", {2, "仙台", true, At(kSendai, "38.26", "140.94")},
     {true, "宮城県仙台市", kSendai}, RegionMatch::Same},
    {"RenamedAtTheRoundingsEdge", {2, "仙台", true, kSendai}, {true, "宮城県仙台市", At(kSendai, "38.21", "140.95")},
     RegionMatch::Same},
    {"RenamedAndPastTheRounding", {2, "仙台", true, kSendai}, {true, "宮城県仙台市", At(kSendai, "38.26", "140.96")},
     RegionMatch::AnotherPlace},
    {"AnotherStationNearby", {2, "仙台", true, kSendai}, {true, "山形", kYamagata}, RegionMatch::AnotherPlace},
    // Stored with more decimals than shown (an imported master), typed again as shown.
    {"MoreDecimalsRetypedAsShown", {2, "仙台", true, At(kSendai, "38.2617", "140.8967")},
     {true, "宮城県仙台市", kSendai}, RegionMatch::Same},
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

TEST_P(ClimateRegionMatch, IsTheSamePlaceWhileItsCoordinatesStay)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(MatchClimateRegion(c.recorded.ChikuID == 1 || c.recorded.ChikuID == 2 ? c.recorded.ChikuID : 8,
                                 c.recorded, c.row),
              c.match);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClimateRegionMatch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(ClimateRegionText, NamesBothNamesAndWhereTheRegionNowIs)
{
    // Gone, nowhere else: registered again under its number, or another chosen.
    EXPECT_EQ(MissingClimateRegionRefusal({8, "盛岡", "", 0, ""}),
              "気象地区 盛岡 (8) がマスターにありません。\r\n\r\n"
              "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で 盛岡 を番号 8 で登録してください。");
    // Another place at the number, this one nowhere: that row stays the other place's.
    EXPECT_EQ(MissingClimateRegionRefusal({8, "和歌山県潮岬", "和歌山県新宮", 0, ""}),
              "気象地区 和歌山県潮岬 (8) がマスターにありません。マスターの番号 8 は 和歌山県新宮 です。\r\n\r\n"
              "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で 和歌山県潮岬 を空いている番号に"
              "登録してから、「建物概要」でその地区を選んでください。");
    // Nothing recorded: the number alone, never the user's address.
    EXPECT_EQ(MissingClimateRegionRefusal({8, "", "", 0, ""}),
              "気象地区 (8) がマスターにありません。\r\n\r\n"
              "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で番号 8 の地区を登録してください。");
    // Moved: named at its new number, where choosing it is the one step.
    EXPECT_EQ(MissingClimateRegionRefusal({8, "盛岡", "", 7, "盛岡"}),
              "気象地区 盛岡 (8) は、マスターでは番号 7 にあります。マスターの番号 8 には地区がありません。\r\n\r\n"
              "「建物概要」で気象地区を 盛岡 (7) に選び直してください。");
    // Moved and renamed, another place at its old number: by the master's names.
    EXPECT_EQ(MissingClimateRegionRefusal({2, "仙台", "山形県山形市", 9, "宮城県仙台市"}),
              "気象地区 仙台 (2) は、マスターでは番号 9 の 宮城県仙台市 です。マスターの番号 2 は 山形県山形市 です。\r\n\r\n"
              "「建物概要」で気象地区を 宮城県仙台市 (9) に選び直してください。");
    EXPECT_EQ(MissingClimateRegionShown({2, "仙台", "山形県山形市", 9, "宮城県仙台市"}),
              "仙台 (2) はマスターの 9 にあります (マスターの 2 は 山形県山形市)");
    EXPECT_EQ(MissingClimateRegionShown({8, "盛岡", "", 0, ""}), "盛岡 (8) がマスターにありません");
}

// An earlier project's region, taken by its number, said as it is taken;
// months not entered, each named with what it lacks, with the maintenance
// program's step.
TEST(ClimateRegionText, SaysTheRegionTakenByNumberAndEachMonthNotEntered)
{
    EXPECT_EQ(ClimateRegionTakenText({8, "新潟県新潟市", "", 0, ""}).rfind("気象地区は番号 8 の 新潟県新潟市 として開きました。", 0),
              0u);
    const std::vector<std::string> all = {"最低気温", "最高気温", "相対湿度", "季節", "日照率"};
    std::vector<UnenteredMonth> months = {{1, {"相対湿度", "日照率"}}};
    for (int m = 3; m <= 12; ++m) months.push_back({m, all});
    EXPECT_EQ(ClimateMonthsRefusal("釧路", months),
              "気象地区 釧路 の月別平年値に、入力されていない月があります。\r\n"
              "    1月: 相対湿度・日照率\r\n"
              "    3月～12月: 最低気温・最高気温・相対湿度・季節・日照率\r\n\r\n"
              "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニューの「気象地区」で 釧路 を選び「地区明細...」で"
              "入力してから、やり直してください。");
}

}  // namespace
