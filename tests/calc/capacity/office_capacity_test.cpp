// The capacity run on the five-storey office of the shared fixture, after
// its heat load, as the user makes them. Central heat pumps are chosen on
// cooling; at Tokyo's winter design temperature (-2.0 °C) they can fall
// short on heating. Multi-split outdoor units, rated both ways, are chosen on
// both loads. The expected shortfalls and choices are worked out here from
// the rows the run wrote, the catalogue's ratings and the published
// characteristics (multi-split outdoor units -0.01 x + 1.35 in cooling at
// Tokyo's 34.8 °C and 0.025 x + 0.825 in heating, air-cooled chillers
// 0.02 x + 0.86 at x = -2.0 °C; the other kinds uncorrected), not by the
// capacity pages' code.
#include "calc/capacity/KikiYouryouPage.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ScriptedProgress.h"
#include "core/records/LoadResultRecords.h"
#include "platform/MessageService.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Answers every message box with its default button and keeps the prompts.
class RecordedMessages : public MessageService {
public:
    RecordedMessages() : previous_(SetMessageService(this)) {}
    ~RecordedMessages() override { SetMessageService(previous_); }
    int MsgBox(const std::string& prompt, int style, const std::string&) override
    {
        prompts.push_back(prompt);
        return DefaultMsgBoxAnswer(style);
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void SetStatusMessage(const std::string&, int, bool) override {}
    void SetBusy(bool) override {}
    std::vector<std::string> prompts;

private:
    MessageService* previous_;
};

// "1,234.50" from 1234.5 with d decimals.
std::string Grouped(double v, int d)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", d, v);
    std::string s = buffer;
    const std::size_t dot = s.find('.');
    for (int at = int(dot) - 3; at > 0; at -= 3) s.insert(std::size_t(at), ",");
    return s;
}

class OfficeCapacityTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().FiveStoreyOfficeProject();
    }
    template <class Engine>
    void Run(Engine& engine)
    {
        ScriptedProgress progress;
        const int16_t maximum = engine.GetGaugeCount();
        int16_t position = 1;
        const bool ok = engine.Calc(progress, maximum, position);
        ASSERT_TRUE(engine.FixResultFiles(ok) && ok);
    }
    // The heating capacity of one unit of the category's model, corrected.
    double HeatingUnit(const std::string& code, int model)
    {
        const std::vector<std::string> rows = SqlRows(
            MasterPath(), "SELECT k.Kikaku2, b.BuzaiIDL FROM BuzaiBunrui b JOIN BuzaiKikaku k ON k.BuzaiIDL = b.BuzaiIDL "
                          "WHERE b.BunruiCode = '" + code + "' AND k.KikakuID = " + std::to_string(model));
        if (rows.size() != 1) return -1;
        const double rated = std::atof(rows[0].c_str());
        const int kind = std::atoi(rows[0].substr(rows[0].find('|') + 1).c_str());
        const double x = -2.0;
        const double f = kind == 151 ? 0.025 * x + 0.825 : kind == 111 ? 0.02 * x + 0.86 : 1.0;
        return f == 1.0 ? rated : std::floor(f * rated * 100) / 100;
    }
    // "capacity|load" of every equipment run short on heating in the plan's
    // file: a row with a heating load and the rows of the same category that
    // follow it with a load of their own but no units (a central unit's copy).
    std::vector<std::string> ExpectedShort(const std::string& file)
    {
        const std::string bytes = ReadFile(WorkPath(file));
        const std::size_t first = file.rfind("NETUYOU", 0) == 0 ? 40 : 0;
        std::vector<std::string> out;
        for (std::size_t at = first; at + 40 <= bytes.size(); at += 40) {
            const std::string r = bytes.substr(at, 40);
            const std::string code = r.substr(1, 6);
            const bool perRoom = file.rfind("KUUYOU", 0) == 0;
            const int kubun = std::atoi(r.substr(7, 1).c_str());
            const int keitou = std::atoi(r.substr(10, 2).c_str());
            const int model = std::atoi(r.substr(perRoom ? 14 : 12, 2).c_str());
            const int units = std::atoi(r.substr(perRoom ? 16 : 14, 5).c_str());
            const int heat = std::atoi(r.substr(perRoom ? 30 : 28, 9).c_str());
            if (kubun != 3 || heat <= 0) continue;
            double capacity = units * HeatingUnit(code, model);
            // A central unit's copy row (no units) shows no load of its own.
            if (!perRoom && keitou == 0 && units == 0) continue;
            if (capacity < heat / 1000.0) out.push_back(Grouped(capacity, 2) + "|" + Grouped(heat / 1000.0, 3));
        }
        return out;
    }
};

// The run names exactly the units whose corrected heating capacity falls
// short: on this office none, the multi-split outdoor units being chosen on
// both ratings (two of 1F's outdoor-air units and 5F's fell short when they
// were chosen on cooling alone), so the run says nothing of heating, and F15
// marks none of the multi-split page's rows.
TEST_F(OfficeCapacityTest, TheUnitsShortOnHeatingAreNamedAndMarked)
{
    clsCalcNetuFuka heatLoad;
    Run(heatLoad);
    RecordedMessages messages;
    clsCalcKikiYouryou capacity;
    Run(capacity);

    std::vector<std::string> expected;
    for (int plan : {1, 2, 3})
        for (const char* file : {"NETUYOU.WK", "KUUYOU.WK"})
            for (const std::string& e : ExpectedShort(file + std::to_string(plan))) expected.push_back(e);
    EXPECT_TRUE(expected.empty());

    const auto notice = std::find_if(messages.prompts.begin(), messages.prompts.end(), [](const std::string& p) {
        return p.rfind(kHeatingShortfall, 0) == 0;
    });
    ASSERT_EQ(notice == messages.prompts.end(), expected.empty());
    if (notice == messages.prompts.end()) return;
    std::vector<std::string> named;
    std::size_t at = 0;
    while ((at = notice->find("暖房能力 ", at)) != std::string::npos) {
        at += std::string("暖房能力 ").size();
        const std::string capacityText = notice->substr(at, notice->find_first_of(" ,", at) - at);
        const std::size_t load = notice->find("暖房負荷 ", at) + std::string("暖房負荷 ").size();
        const std::string loadText = notice->substr(load, notice->find_first_of(" \r", load) - load);
        named.push_back(capacityText + "|" + loadText);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, expected) << *notice;
}

// F15 of the multi-split plan after the run: none of its outdoor units, nor
// the building's total, is marked short on heating.
TEST_F(OfficeCapacityTest, F15MarksNoMultiSplitOutdoorUnitShort)
{
    clsCalcNetuFuka heatLoad;
    Run(heatLoad);
    RecordedMessages messages;
    clsCalcKikiYouryou capacity;
    Run(capacity);

    // F15 of plan 3: the multi-split outdoor units, per system, none short.
    const CapacityBasis basis = ReadSekkeiOndo();
    const std::vector<YouryouListEntry> list = MakeNetugenList(3, 0);
    ASSERT_EQ(list.size(), 1u);
    const YouryouPage page = ShowNetuyou(3, 0, list[0], basis);
    ASSERT_EQ(page.RowCount(), 5);
    for (int r = 1; r <= page.RowCount(); ++r) EXPECT_FALSE(page.Rows[std::size_t(r - 1)].HeatingShort) << r;
    EXPECT_FALSE(page.TotalHeatingShort);
}

// The multi-split outdoor units of plan 3, one row per system, worked by
// hand from the loads the run wrote beside them. The sample's outdoor units
// (cooling / heating kW): 22.4/25, 28/31.5, 33.5/37.5, 40/45, 45/50, 56/63,
// 67/75, 85/95, corrected by 1.002 (-0.01 x 34.8 + 1.35) in cooling and
// 0.775 (0.025 x -2.0 + 0.825) in heating. Each row takes the fewest units
// of one model meeting both loads, and the smallest model at that count.
// 5F's outdoor-air system [ 502] carries 30.582 kW of cooling and 32.036 kW
// of heating: 33.5/37.5 meets the cooling (33.57 kW) but gives 37.5 x 0.775
// = 29.06 kW of heating, so the run takes one 40/45: 45 x 0.775 = 34.875
// kW. 1F's [ 102], 122.328 and 128.144 kW, needs two units of any model
// (85 x 1.002 = 85.17 < 122.328); two 67/75 give 116.25 kW of heating, two
// 85/95 147.25. A rerun chooses the same, and no unit is named short.
TEST_F(OfficeCapacityTest, MultiSplitOutdoorUnitsAreChosenOnBothRatings)
{
    clsCalcNetuFuka heatLoad;
    Run(heatLoad);
    const double rated[][2] = {{22.4, 25}, {28, 31.5}, {33.5, 37.5}, {40, 45},
                               {45, 50},   {56, 63},   {67, 75},     {85, 95}};
    const double fc = -0.01 * 34.8 + 1.35, fh = 0.025 * -2.0 + 0.825;
    // By hand: for each count from 1 up, the first model meeting both loads.
    const auto byHand = [&](double cooling, double heating) {
        for (int n = 1;; ++n)
            for (int m = 0; m < 8; ++m)
                if (rated[m][0] * fc * n >= cooling && rated[m][1] * fh * n >= heating) return std::pair(m + 1, n);
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "run" : "rerun");
        RecordedMessages messages;
        clsCalcKikiYouryou capacity;
        Run(capacity);
        const std::string bytes = ReadFile(WorkPath("NETUYOU.WK3"));
        int rows = 0;
        bool worked = false;
        for (std::size_t at = 40; at + 40 <= bytes.size(); at += 40) {
            const std::string r = bytes.substr(at, 40);
            ASSERT_EQ(r.substr(1, 6), "001100") << r;
            const double cooling = std::atof(r.substr(19, 9).c_str()) / 1000;
            const double heating = std::atof(r.substr(28, 9).c_str()) / 1000;
            const std::pair<int, int> chosen(std::atoi(r.substr(12, 2).c_str()), std::atoi(r.substr(14, 5).c_str()));
            EXPECT_EQ(chosen, byHand(cooling, heating)) << r;
            ++rows;
            if (r.substr(8, 4) == " 3 2") {
                EXPECT_EQ(cooling, 30.582) << r;
                EXPECT_EQ(heating, 32.036) << r;
                EXPECT_EQ(chosen, std::pair(4, 1)) << r;
                worked = true;
            }
            if (r.substr(8, 4) == " 1 2") {
                EXPECT_EQ(chosen, std::pair(8, 2)) << r;
            }
        }
        EXPECT_EQ(rows, 5);
        EXPECT_TRUE(worked);
        for (const std::string& p : messages.prompts) EXPECT_NE(p.rfind(kHeatingShortfall, 0), 0u) << p;
    }
}

// The roof outdoor-air unit of plan 1 on the loads, 91,746 W of
// outdoor-air cooling and 96,108 W of heating at its peak hours: the sample's
// outdoor-air units (020100, uncorrected) give two of 60/48 kW on cooling
// (2 x 48 = 96.00 kW, 0.1 % short), while three of 50/40 kW meet both
// (150 and 120 kW; 40/32 would need four, 3 x 32 = 96). Chosen so on the
// run and on its rerun, and named short on neither.
TEST_F(OfficeCapacityTest, TheRoofOutdoorAirUnitTakesTheCountThatMeetsBothLoads)
{
    clsCalcNetuFuka heatLoad;
    Run(heatLoad);
    const int32_t roof = LoadResultRecords::Maxfuka2Keitou(0, 1);
    Maxfuka2Record r = Read<Maxfuka2Record>("MAXFUKA2.WK1", roof);
    const int32_t loads[2] = {91746, 96108};
    for (int s = 0; s < 2; ++s) r.ReiDan[s].Jikoku[r.ReiDan[s].SaidaiJikoku.Int()].GaikiGoukei.SetInt(loads[s]);
    vrktest::ProjectBuilder::Write("MAXFUKA2.WK1", roof, r);

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "run" : "rerun");
        RecordedMessages messages;
        clsCalcKikiYouryou capacity;
        Run(capacity);
        const std::string bytes = ReadFile(WorkPath("KUUYOU.WK1"));
        std::string row;
        for (std::size_t at = 0; at + 40 <= bytes.size(); at += 40)
            if (bytes.compare(at + 1, 4, "0201") == 0 && bytes.compare(at + 8, 4, " 0 1") == 0)
                row = bytes.substr(at, 40);
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row.substr(14, 2), " 6") << row;
        EXPECT_EQ(row.substr(16, 5), "    3") << row;
        EXPECT_EQ(row.substr(21, 18), "    91746    96108") << row;
        for (const std::string& p : messages.prompts) EXPECT_EQ(p.find("屋上外調機"), std::string::npos) << p;
    }
}

}  // namespace
