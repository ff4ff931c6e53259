// What a capacity run keeps of the models and counts the user left: the
// rule against cases worked by hand (ratings times units against the loads),
// at the edges where a count just meets or just misses a load, on both
// ratings, per divided room, a central unit with its spare row, and beside a
// tank that the units leave something to store or nothing.
#include "calc/capacity/ReplacedModels.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

// Models by position: corrected cooling and heating capacity a unit (kW).
const std::map<int, std::array<double, 2>> kModels = {{1, {118, 106.25}}, {2, {180, 162.35}}, {3, {355, 355}}};

UnitNeed Need(std::array<double, 2> loads, int divided = 1)
{
    UnitNeed n;
    n.Cut = n.Full = loads;
    n.Divided = divided;
    n.Capacity = [](int p) { return kModels.at(p); };
    n.Rated = [](int p) { return kModels.at(p)[0]; };
    return n;
}

UserRow Row(int position, double count, UserMark mark = UserMark::Typed)
{
    UserRow r;
    r.Position = position;
    r.Count = count;
    r.Mark = mark;
    return r;
}

struct Case {
    const char* what;
    std::vector<UserRow> rows;
    std::array<double, 2> loads;
    int divided;
    std::vector<double> after;  // each row's count then
};

TEST(KeepWhileMeeting, KeepsWhatMeetsBothLoadsAndRaisesTheUsersRowToTheFewestThatDo)
{
    const std::vector<Case> cases = {
        // 355 x 3 = 1065 is the heating load exactly: it meets it.
        {"exactly the load", {Row(3, 3)}, {900, 1065}, 1, {3}},
        {"a watt short", {Row(3, 3)}, {900, 1065.001}, 1, {4}},
        // 118 x 2 = 236 cools 230; heating 106.25 x 2 = 212.5 < 250: 3 units.
        {"heating-bound", {Row(1, 2)}, {230, 250}, 1, {3}},
        {"a spare unit stays", {Row(2, 5)}, {150, 90}, 1, {5}},
        {"a picked model and its count", {Row(1, 2, UserMark::Picked)}, {235, 200}, 1, {2}},
        // Two divided rooms of 200 kW each: 2 units each meet, 3 in all leave one room short.
        {"per divided room", {Row(2, 3)}, {400, 100}, 2, {4}},
        {"a count not a multiple that meets", {Row(2, 5)}, {400, 100}, 2, {5}},
        // A central unit and the spare the user added under it: together they meet.
        {"with its spare", {Row(2, 1, UserMark::None), Row(1, 1)}, {290, 150}, 1, {1, 1}},
        // Short together: the user's row takes the units the run's row leaves to it.
        {"the spare raised", {Row(2, 1, UserMark::None), Row(1, 1)}, {420, 150}, 1, {1, 3}},
        {"the first of the user's rows raised", {Row(1, 1), Row(2, 1)}, {420, 150}, 1, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<UserRow> rows = c.rows;
        const KeptRows kept = KeepWhileMeeting(rows, Need(c.loads, c.divided));
        std::vector<double> after;
        for (const UserRow& r : rows) after.push_back(r.Count);
        EXPECT_EQ(after, c.after);
        bool raised = false;
        for (std::size_t i = 0; i < rows.size(); ++i) raised = raised || c.rows[i].Count != rows[i].Count;
        EXPECT_EQ(kept.To > kept.From, raised);
        if (raised) {
            EXPECT_EQ(kept.From, c.rows[kept.Raised].Count);
            EXPECT_EQ(kept.To, rows[kept.Raised].Count);
        }
    }
}

// Beside a tank the units meet the peak-cut level while they leave the
// tank something to store (here: below 400 rated kW), else the full peak.
TEST(KeepWhileMeeting, BesideATankTheCutLevelWhileTheTankStoresElseThePeak)
{
    UnitNeed need = Need({500, 0});
    need.Cut = {250, 0};
    need.Stores = [](double rated) { return rated < 400; };
    const std::vector<std::pair<double, double>> cases = {
        {2, 2},  // 360 kW rated stores; 2 x 180 meets the cut
        {1, 2},  // 180 meets nothing: two, which store and meet the cut
        {3, 3},  // 540 kW rated stores nothing and meets the peak by itself
    };
    for (const auto& [left, kept] : cases) {
        SCOPED_TRACE(left);
        std::vector<UserRow> rows{Row(2, left)};
        const KeptRows k = KeepWhileMeeting(rows, need);
        EXPECT_EQ(rows[0].Count, kept);
        EXPECT_EQ(k.Stores, kept * 180 < 400);
    }
}

}  // namespace
