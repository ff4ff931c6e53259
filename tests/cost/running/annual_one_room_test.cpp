// The annual heat-load method on the one-room project in Tokyo (16
// calculation days, December not air-conditioned): the room's loads of 8
// April against the load library and against reference/annual_one_room.py,
// the day's listing blocks against expected files, NENFUKA against the
// heat-source listing.
#include "tests/cost/running/RunningCostFixture.h"

#include "base/cp932.h"
#include "calc/loads/OutouKeisuu.h"
#include "calc/loads/ShituFuka.h"
#include "cost/running/AnnualLoadDay.h"
#include "cost/running/ClimateSpline.h"
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using runningtest::RunningCostFixture;

const char* const kListings[3] = {"年間熱負荷(室).txt", "年間熱負荷(系統).txt", "年間熱負荷(熱源).txt"};

class AnnualOneRoomTest : public RunningCostFixture {
protected:
    void SetUp() override
    {
        RunningCostFixture::SetUp();
        Build().OneRoomProject().CostJyouken(1, 1, 1, 1, 2).CostHouhou(1).KuucyouMonths("111111111110");
        // The capacities: the main's chiller and its spare row.
        Build().NetuyouStorage(1, 0, 0, 0, 0).NetuyouRows(
            1, {{.code = "000100", .kubun = 3}, {.code = "000100", .kubun = 3, .kikaku = " 0", .suuryou = "    0"}});
        SampleTariffs();
        Run();
    }

    // The run's results, read before they are committed or discarded.
    void Run()
    {
        clsCalcRunningCost engine;
        ScriptedProgress progress;
        int16_t position = 1;
        EXPECT_TRUE(engine.CalcRunningCost(progress, engine.GetGaugeCount(), position));
        for (int i = 0; i < 3; ++i) listing_[i] = ReadFile(ResultCommit::TemporaryPath(kListings[i]));
        nenfuka_ = ReadFile(ResultCommit::TemporaryPath("NENFUKA.WK1"));
        model_ = engine.Model();
        engine.FixResultFiles(false);
    }

    // The lines of listing i, UTF-8, CR LF checked and taken off.
    std::vector<std::string> Lines(int i) const
    {
        std::vector<std::string> lines;
        const std::string& bytes = listing_[i];
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(cp932::FromSjis(bytes.substr(start, end - start)));
        EXPECT_EQ(start, bytes.size()) << "listing " << i << " ends without CR LF";
        return lines;
    }

    // The raw bytes of the block of the day whose line is `date`, from that
    // line to the empty line that closes the day, inclusive.
    std::string DayBlock(int i, const std::string& date) const
    {
        const std::string& bytes = listing_[i];
        const std::string start = cp932::ToSjis(date) + "\r\n";
        const std::size_t from = bytes.find(start);
        if (from == std::string::npos) return {};
        const std::size_t next = bytes.find(cp932::ToSjis("【"), from + start.size());
        return bytes.substr(from, (next == std::string::npos ? bytes.size() : next) - from);
    }

    // The numbers of a listing line after its "h時".
    static std::vector<double> Numbers(const std::string& line)
    {
        std::vector<double> v;
        std::stringstream in(line.substr(line.find("時") + std::string("時").size()));
        std::string cell;
        while (std::getline(in, cell, '\t'))
            if (!cell.empty()) v.push_back(std::stod(cell));
        return v;
    }

    std::string listing_[3];
    std::string nenfuka_;
    RunningCostModel model_;
};

TEST_F(AnnualOneRoomTest, AprilRoomLoadsEqualTheLoadLibraryWithTheAnnualSettings)
{
    const std::vector<std::string> lines = Lines(0);
    const auto day = std::find(lines.begin(), lines.end(), "【4月8日】");
    ASSERT_NE(day, lines.end());
    ASSERT_EQ(model_.Days[3].Hi, 8);
    ASSERT_EQ(model_.Days[3].KisetuID, 1);

    const DayClimate c = GetDayClimate(MakeTukiClimate(model_.Kisyou), 98);
    SekkeiKishou weather;
    modCalcFuka::MakeSekkeiKishou(4, 8, 1, {c.MinDB, c.ZettaiSitudo}, {c.MaxDB, c.ZettaiSitudo}, model_.Kisyou,
                                  weather, model_.Hekitai);
    FukaShitu shitu = MakeRunningFukaShitu(model_, 1, 0);
    modCalcFuka::CalcShituOutouKeisuu(model_.Jouken, model_.Hekitai[0], shitu);
    std::array<ShituFukaBlock, 2> direct{};
    for (int mode : {kModeReibou, kModeDanbou})
        modCalc::CalcShituJikokuFuka(mode, 1, model_.Kisyou, weather, model_.Jouken, model_.Hekitai[0], shitu,
                                     direct[std::size_t(mode)]);

    ASSERT_EQ(*(day + 1), "［室: 1F - 事務室］");
    for (int k = 0; k < 2; ++k) {
        const auto block = day + 2 + k * 26;
        EXPECT_EQ(*block, k == 0 ? "［冷房］" : "［暖房］");
        for (int h = 0; h < 24; ++h) {
            const JikokuFuka& j = direct[std::size_t(k)].Jikoku[std::size_t(h)];
            std::vector<double> expected;
            for (int32_t v : {j.GlassNissya, j.GlassKantuu, j.Gaiheki, j.Naiheki, j.ChikaDoma, j.Syoumei,
                              j.JintaiKennetu, j.JintaiSennetu, j.Kiki, j.Chikunetu, j.ShitunaiGoukei, j.GaikiKennetu,
                              j.GaikiSennetu, j.GaikiGoukei, j.Goukei})
                expected.push_back(v);
            EXPECT_EQ(Numbers(*(block + 2 + h)), expected) << "block " << k << " hour " << h;
        }
    }
    // The storage load of the preceding days is part of the room total.
    EXPECT_NE(direct[0].Jikoku[8].Chikunetu, 0);
}

TEST_F(AnnualOneRoomTest, AprilComponentsMatchTheHandWorkedReference)
{
    // Printed by reference/annual_one_room.py: mode, hour, glass solar,
    // lighting, people sensible, people latent, outdoor-air sensible, latent.
    const int expected[][8] = {
        {0, 8, 904, 1160, 582, 394, -1644, -856},   {0, 10, 1955, 2320, 1163, 788, -1235, -856},
        {0, 12, 2328, 1160, 582, 394, -872, -856},  {0, 14, 1689, 2320, 1163, 788, -718, -856},
        {0, 17, 346, 2320, 1163, 788, -1021, -856}, {1, 8, -904, -1160, -638, -338, 1644, 856},
        {1, 13, -2115, -2320, -1275, -675, 759, 856},
    };
    const std::vector<std::string> lines = Lines(0);
    const auto day = std::find(lines.begin(), lines.end(), "【4月8日】");
    ASSERT_NE(day, lines.end());
    for (const auto& e : expected) {
        const std::vector<double> v = Numbers(*(day + 4 + e[0] * 26 + e[1]));
        ASSERT_EQ(v.size(), 15u);
        EXPECT_EQ(v[0], e[2]) << "glass, mode " << e[0] << " hour " << e[1];
        EXPECT_EQ(v[5], e[3]) << "lighting, mode " << e[0] << " hour " << e[1];
        EXPECT_EQ(v[6], e[4]) << "people sensible, mode " << e[0] << " hour " << e[1];
        EXPECT_EQ(v[7], e[5]) << "people latent, mode " << e[0] << " hour " << e[1];
        EXPECT_EQ(v[11], e[6]) << "outdoor sensible, mode " << e[0] << " hour " << e[1];
        EXPECT_EQ(v[12], e[7]) << "outdoor latent, mode " << e[0] << " hour " << e[1];
    }
}

TEST_F(AnnualOneRoomTest, AprilBlocksOfTheThreeListingsAsExpected)
{
    const std::string dir = std::string(VRK_SOURCE_DIR) + "/tests/cost/running/golden/";
    const char* const names[3] = {"nenkan_shitu_0408.txt", "nenkan_keitou_0408.txt", "nenkan_netugen_0408.txt"};
    for (int i = 0; i < 3; ++i) {
        const std::string block = DayBlock(i, "【4月8日】");
        ASSERT_FALSE(block.empty()) << names[i];
        const std::string expected = vrktest::GoldenBytes(dir + names[i], block);
        EXPECT_EQ(block, expected) << names[i];
    }
    // Titles, and no day of the month without air-conditioning.
    EXPECT_EQ(Lines(1).front(), "○年間熱負荷(系統)");
    EXPECT_EQ(Lines(2)[1], "");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(DayBlock(i, "【12月16日】"), "") << i;
}

TEST_F(AnnualOneRoomTest, NenfukaSumsTheMonthsPositiveHeatSourceHours)
{
    ASSERT_EQ(nenfuka_.size(), 2u * 192u);
    const std::vector<std::string> lines = Lines(2);
    // From the heat-source listing: per day the positive hours of the main
    // source times the day's weight, in kWh, summed over the month's days.
    double sum[12][2] = {};
    int dayIndex = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("【", 0) != 0) continue;
        const int month = std::stoi(lines[i].substr(std::string("【").size()));
        do ++dayIndex;
        while (model_.Days[std::size_t(dayIndex)].Tuki + 1 != month || !model_.Days[std::size_t(dayIndex)].KuucyouFLG);
        ASSERT_EQ(lines[i + 2], "［メイン］");
        const double weight = model_.Netugen[0][0].Pattern.UntenNissuu[std::size_t(dayIndex)];
        for (int k = 0; k < 2; ++k) {
            double positive = 0;
            // "h時", value, "h時", value: the second hour reads as a number too.
            for (int h = 0; h < 24; ++h) positive += std::max(0.0, Numbers(lines[i + 4 + h])[k == 0 ? 0 : 2]);
            sum[month - 1][k] += std::floor(positive * weight / 1000 + 0.5);
        }
    }
    EXPECT_EQ(model_.Days.size(), 16u);
    EXPECT_EQ(dayIndex, 14);  // the last, December, not air-conditioned
    for (int m = 0; m < 12; ++m)
        for (int k = 0; k < 2; ++k) {
            const std::string field = nenfuka_.substr(std::size_t(96 * k + 8 * m), 8);
            const std::string sub = nenfuka_.substr(std::size_t(192 + 96 * k + 8 * m), 8);
            if (m == 11) {
                EXPECT_EQ(field, "        ");
                EXPECT_EQ(sub, "        ");
                continue;
            }
            EXPECT_EQ(std::stod(field), sum[m][k]) << "month " << m + 1 << " mode " << k;
            EXPECT_EQ(sub, "       0") << "month " << m + 1 << " mode " << k;
        }
    EXPECT_GT(sum[0][1], 0);
    EXPECT_GT(sum[7][0], 0);
}

}  // namespace
