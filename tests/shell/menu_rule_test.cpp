#include "shell/modMenuRule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// How many rows of the rule are available: rows are ordered, so the
// available ones are always a prefix.
int AvailableRows(bool open, const std::string& flags, bool plan)
{
    const auto items = EvaluateMenuRule(open, flags, plan);
    int rows = 0;
    for (int i = 0; i < kWorkItemCount; ++i) {
        if (items[i]) {
            EXPECT_GE(kWorkItems[i].Row, rows) << "rows must be a prefix";
            rows = kWorkItems[i].Row;
        }
    }
    // Every item of an available row is available, every later one not.
    for (int i = 0; i < kWorkItemCount; ++i) EXPECT_EQ(items[i], kWorkItems[i].Row <= rows) << kWorkItems[i].FormIDS;
    return rows;
}

struct RuleCase {
    bool open;
    const char* flags;
    bool plan;
    int rows;
};

TEST(MenuRule, TableOfStageFlagsPlansAndOpenProject)
{
    const RuleCase cases[] = {
        {false, "1111111", true, 0},   // no project: nothing, whatever the flags
        {true, "0000000", true, 1},    // only the building overview
        {true, "       ", true, 1},    // blank flags count as not done
        {true, "1000000", true, 2},
        {true, "1110000", false, 2},   // flags 0-2 done but no plan: F03 and below stay off
        {true, "1100000", true, 3},
        {true, "1110000", true, 4},
        {true, "1111000", true, 5},
        {true, "1111100", true, 6},
        {true, "1111101", true, 6},    // flag 5 not done stops rows 7 and 8 even with flag 6
        {true, "1111110", true, 7},
        {true, "1111111", true, 8},
        {true, "1111111", false, 2},   // no plan cuts everything from row 3 on
        {true, "0111111", true, 1},    // a later flag never skips an earlier one
        {true, "1011111", true, 2},
        {true, "1101111", true, 3},
        {true, "9999999", true, 1},    // a stage is done by "1" alone: no writer writes another digit
        {true, "1x11111", true, 2},    // a letter is not done
        {true, "111", true, 4},        // a short text: the missing flags are not done
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(AvailableRows(c.open, c.flags, c.plan), c.rows)
            << "open=" << c.open << " flags='" << c.flags << "' plan=" << c.plan;
}

TEST(MenuRule, ItemsInTreeOrderWithTheirRows)
{
    const char* order[] = {"F01", "F02", "F03", "F04", "F05", "F06", "D11", "F12", "F13", "D14",
                           "F15", "F16", "D21", "F22", "D23", "F24", "F25", "F26", "D31"};
    for (int i = 0; i < kWorkItemCount; ++i) {
        EXPECT_STREQ(kWorkItems[i].FormIDS, order[i]);
        EXPECT_EQ(FindWorkItem(order[i]), i);
    }
    EXPECT_EQ(FindWorkItem("F07"), -1);
    EXPECT_EQ(kWorkItems[FindWorkItem("D11")].Row, 4);
    EXPECT_EQ(kWorkItems[FindWorkItem("D21")].Row, 6);
    EXPECT_EQ(kWorkItems[FindWorkItem("D31")].Row, 8);
}

TEST(MenuRule, TheReasonNamesTheFirstEarlierStepThatIsNotComplete)
{
    struct ReasonCase {
        const char* item;
        bool open;
        const char* flags;
        bool plan;
        const char* reason;
    };
    const ReasonCase cases[] = {
        {"F02", true, "1000000", true, ""},  // available: no reason
        {"F01", false, "1111111", true, "「建物概要」は開けません。物件ファイルが開かれていません。"},
        {"F02", true, "0111111", true, "「熱源システム」は開けません。「建物概要」が完了していません。"},
        {"F03", true, "1000000", true, "「空調システム」は開けません。「熱源システム」が完了していません。"},
        {"F03", true, "1100000", false, "「空調システム」は開けません。プランが設定されていません。"},
        {"D11", true, "1100000", true, "「熱負荷計算」は開けません。「空調システム」が完了していません。"},
        {"F12", true, "1110000", true, "「熱負荷確認」は開けません。「熱負荷計算」が完了していません。"},
        // The earliest gap wins over a later one.
        {"F15", true, "1101000", true, "「熱源機器容量」は開けません。「空調システム」が完了していません。"},
        {"F16", true, "1111000", true, "「空調機能力」は開けません。「機器容量計算」が完了していません。"},
        {"D23", true, "1111101", true, "「ランニングコスト計算」は開けません。「イニシャルコスト計算」が完了していません。"},
        {"D31", true, "1111110", true, "「印刷」は開けません。「ランニングコスト計算」が完了していません。"},
    };
    for (const ReasonCase& c : cases)
        EXPECT_EQ(UnavailableReason(FindWorkItem(c.item), c.open, c.flags, c.plan), c.reason) << c.item << " " << c.flags;
    EXPECT_EQ(UnavailableReason(-1, true, "0000000", true), "");
}

}  // namespace
