// The heat-source totals of a building whose floor rows stand for several
// storeys, run as the user runs them on the five-storey office: the figures
// are summed in the test from the room listing the run writes, each room
// times its own row's storeys, never taken from the totals code.
#include "calc/heatload/clsCalcNetuFuka.h"

#include "base/cp932.h"
#include "core/ScriptedProgress.h"
#include "core/modFileBukken.h"
#include "core/records/LoadResultRecords.h"
#include "tests/support/Golden.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string GoldenPath(const std::string& name)
{
    return std::string(VRK_SOURCE_DIR) + "/tests/calc/heatload/golden/" + name;
}

// One room of the room listing: its row's label, its name and, per day and
// hour, the room total (室内合計), the outdoor-air total (外気合計) and the total.
struct ListedRoom {
    std::string Floor, Name;
    std::array<std::array<std::array<long, 3>, 24>, 2> Hour{};
};

std::vector<ListedRoom> ParseRoomListing(const std::string& text)
{
    std::vector<ListedRoom> rooms;
    std::istringstream in(text);
    std::string line;
    int day = -1;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("［室: ", 0) == 0) {
            const std::string body = line.substr(std::string("［室: ").size());
            const std::size_t dash = body.find(" - ");
            ListedRoom r;
            r.Floor = body.substr(0, dash);
            r.Name = body.substr(dash + 3, body.size() - dash - 3 - std::string("］").size());
            rooms.push_back(r);
            day = -1;
        } else if (line == "［冷房］") {
            day = 0;
        } else if (line == "［暖房］") {
            day = 1;
        } else if (day >= 0 && !rooms.empty() && line.find("時\t") != std::string::npos) {
            const int hour = std::atoi(line.c_str());
            std::vector<long> v;
            std::istringstream cells(line.substr(line.find('\t') + 1));
            std::string cell;
            while (std::getline(cells, cell, '\t')) v.push_back(std::atol(cell.c_str()));
            if (v.size() != 15) continue;
            rooms.back().Hour[std::size_t(day)][std::size_t(hour)] = {v[10], v[13], v[14]};
        }
    }
    return rooms;
}

int Storeys(const std::string& floorLabel)
{
    static const std::map<std::string, int> rows{{"1F", 1}, {"2～4F", 3}, {"5F", 1}};
    return rows.at(floorLabel);
}

long Goukei(const Maxfuka2Record& r, int day, int hour)
{
    return std::atol(std::string(r.ReiDan[day].Jikoku[hour].Goukei.Bytes()).c_str());
}

class StoreyCountTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().FiveStoreyOfficeProject();
    }
    void RunHeatLoad()
    {
        clsCalcNetuFuka engine;
        ScriptedProgress progress;
        const int16_t maximum = engine.GetGaugeCount();
        int16_t position = 1;
        const bool ok = engine.CalcNetuFuka(progress, maximum, position);
        ASSERT_TRUE(engine.FixResultFiles(ok) && ok);
        rooms_ = ParseRoomListing(cp932::FromSjis(ReadFile(WorkPath("最大熱負荷(室).txt"))));
    }
    Maxfuka2Record Record(int plan, int n) const
    {
        return Read<Maxfuka2Record>("MAXFUKA2.WK" + std::to_string(plan), n);
    }

    std::vector<ListedRoom> rooms_;
};

// Plan 2 serves every room from a system of its own row: its results stay
// byte for byte what they were before rooms counted their own storeys.
TEST_F(StoreyCountTest, ASameRowPlanKeepsItsResultFiles)
{
    RunHeatLoad();
    for (const char* name : {"MAXFUKA2.WK2"}) {
        const std::string bytes = ReadFile(WorkPath(name));
        const std::string expected = vrktest::GoldenBytes(GoldenPath(std::string("office_") + name), bytes);
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(bytes, expected) << name;
    }
    ASSERT_EQ(rooms_.size(), 6u);
    // Its heat source is the plain sum of the rooms times their storeys.
    for (int day = 0; day < 2; ++day)
        for (int h = 0; h < 24; ++h) {
            long expected = 0;
            for (const ListedRoom& r : rooms_) expected += Storeys(r.Floor) * r.Hour[std::size_t(day)][std::size_t(h)][2];
            EXPECT_EQ(Goukei(Record(2, LoadResultRecords::NetugenMain), day, h), expected) << day << " " << h;
        }
}

}  // namespace
