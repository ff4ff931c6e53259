// The bill of materials of a heat-source system: category identity and
// order, specs and entries with their totals, and the index checks.
#include "base/VrkError.h"
#include "cost/initial/clsInitialBuzai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

namespace {

BuzaiKikakuTable Rows(int n)
{
    BuzaiKikakuTable t;
    t.Rows.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) t.Rows[std::size_t(i)].Kikaku[0] = std::to_string(10 * (i + 1));
    return t;
}

std::vector<std::string> Codes(clsInitialBuzai& b)
{
    std::vector<std::string> codes;
    for (int i = 0; i < b.GetBuzaiCount(); ++i) {
        b.SetBuzaiIndex(i);
        codes.push_back(b.GetBuzaiCode());
    }
    return codes;
}

// The text of the error an operation raises; empty when it raises none.
template <class F>
std::string ErrorOf(F f)
{
    try {
        f();
    } catch (const VrkError& e) {
        return e.what();
    }
    return {};
}

TEST(InitialBuzai, CategoriesAreOrderedByTextAndFoundByValue)
{
    struct Case {
        std::vector<std::string> added;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"030000", "010001", "010000"}, {"010000", "010001", "030000"}},
        // One value, two texts: the first stays, with its rows.
        {{"010000", "10000"}, {"010000"}},
        // Values beyond 16 bits whose low 16 bits agree stay two categories.
        {{"070000", "004464"}, {"004464", "070000"}},
    };
    for (const Case& c : cases) {
        clsInitialBuzai b;
        for (std::size_t i = 0; i < c.added.size(); ++i) b.AddBuzai(c.added[i], Rows(int(i) + 1));
        EXPECT_EQ(Codes(b), c.expected);
        EXPECT_EQ(b.GetKikakuTable(c.expected.front()).Count(),
                  int(std::find(c.added.begin(), c.added.end(), c.expected.front()) - c.added.begin()) + 1);
    }
    clsInitialBuzai b;
    b.AddBuzai("010000", Rows(2));
    b.AddBuzai("10000", Rows(5));
    EXPECT_TRUE(b.ExistsBuzai("10000"));
    EXPECT_EQ(b.GetKikakuTable("10000").Count(), 2);
    // Any spelling of the value finds it, digits alone or not.
    for (const char* code : {"010000", "0010000", " 010000", "10000.4"}) EXPECT_TRUE(b.ExistsBuzai(code)) << code;
    for (const char* code : {"010001", "1000", ""}) EXPECT_FALSE(b.ExistsBuzai(code)) << code;
    EXPECT_EQ(b.GetBuzaiIndex(), -1) << "adding selects nothing";
}

TEST(InitialBuzai, QuantitiesAddUpPerSpecAndPerKey)
{
    clsInitialBuzai b;
    b.AddBuzai("020000", Rows(3));
    b.SelectBuzai("020000");
    b.AddKikaku(1, 2, 0, 1, 0);
    b.AddSuuryou(2, 1);
    b.AddSuuryou(2, 3);  // same key, same spec: one entry
    b.AddSuuryou(1, 0);  // a quantity of 0 makes no entry
    b.AddKikaku(2, 2, 0, 1, 0);
    b.AddSuuryou(2, 5);  // same key, other spec: own entry, shared total
    b.AddKikaku(3, 2, 0, 1, 0);  // a spec without entries

    EXPECT_EQ(b.GetKikakuCount(), 3);
    b.AddKikaku(1, 2, 0, 1, 0);  // an existing spec becomes current again
    EXPECT_EQ(b.GetKikakuCount(), 3);
    EXPECT_EQ(b.GetKikakuKey(1), 1);
    ASSERT_EQ(b.GetSuuryouCount(), 1);
    b.SetSuuryouIndex(0);
    EXPECT_EQ(b.GetSuuryouKey(), 2);
    EXPECT_EQ(b.GetSuuryou(), 4);
    EXPECT_EQ(b.GetKeySuuryou(2), 9);
    EXPECT_EQ(b.GetKeySuuryou(1), 0);
    EXPECT_EQ(b.GetKeySuuryou(7), 0);

    EXPECT_EQ(b.FindKikaku("020000", 2, 2, 0, 1, 0), 1);
    EXPECT_EQ(b.FindKikaku("020000", 9, 2, 0, 1, 0), -1);
    EXPECT_EQ(b.GetKikakuKey(1), 1) << "FindKikaku changes nothing";
    b.SetKikakuIndex(2);
    EXPECT_EQ(b.GetSuuryouCount(), 0);
}

TEST(InitialBuzai, BadIndexesFailWithTheRuntimeTexts)
{
    clsInitialBuzai b;
    b.AddBuzai("010000", Rows(1));
    const std::string invalid = RuntimeError::InvalidArgument;
    const std::string range = RuntimeError::OutOfRange;
    struct Case {
        const char* name;
        std::function<void()> op;
        std::string text;
    };
    const Case cases[] = {
        {"never added", [&] { b.SelectBuzai("030000"); }, clsInitialBuzai::kNotInSet},
        {"index = count", [&] { b.SetBuzaiIndex(1); }, invalid},
        {"negative index", [&] { b.SetBuzaiIndex(-1); }, invalid},
        {"no current category", [&] { b.AddKikaku(1, 1, 0, 0, 0); }, range},
        {"count of no current category", [&] { b.GetKikakuCount(); }, invalid},
        {"code of no current category", [&] { b.GetBuzaiCode(); }, invalid},
        {"quantity before a spec", [&] { b.AddSuuryou("010000", 1, 1); }, range},
        {"spec index = count", [&] { b.SetKikakuIndex("010000", 0); }, invalid},
        {"key beyond 16 bits", [&] { b.AddKikaku("010000", 40000, 0, 0, 0, 0); }, RuntimeError::Overflow},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.op).substr(0, std::string(c.text).size()), c.text) << c.name;
    EXPECT_FALSE(b.ExistsBuzai("030000"));
    EXPECT_NE(ErrorOf([&] { b.SelectBuzai("030000"); }).find("030000"), std::string::npos) << "names the category";

    b.AddKikaku("010000", 1, 1, 0, 0, 0);
    b.AddSuuryou("010000", 1, 2);
    EXPECT_EQ(ErrorOf([&] { b.SetSuuryouIndex("010000", 1); }).substr(0, invalid.size()), invalid);
    EXPECT_EQ(ErrorOf([&] { b.SetKikakuIndex("010000", 1); }).substr(0, invalid.size()), invalid);
}

}  // namespace
