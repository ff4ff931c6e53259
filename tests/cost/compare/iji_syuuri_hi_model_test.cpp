// The maintenance-cost editor's model on the cost project's plans 1 and 3.
#include "cost/compare/IjiSyuuriHiModel.h"

#include "core/ProjectFile.h"
#include "core/records/CostResultRecords.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/ProjectFixture.h"

#include <filesystem>
#include <string>

namespace {

using Model = IjiSyuuriHiModel;

class IjiSyuuriHiModelTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    // The key typed into an editor holding `text` with the caret at its end.
    static int Type(const Model& m, int row, int col, const std::string& text, char key)
    {
        int code = key;
        ScriptedMessages said([](const std::string&) {});
        m.KeyPress(row, col, {text, int(text.size()), 0}, code);
        return code;
    }
    // The totals after a figure of the staff or repair was changed, as the
    // closing step makes them again.
    static void Totalled(SougouPRecord& r)
    {
        r.IjiHi.SetNumber(r.JinkenHi.Value() + r.SyuuriHi.Value());
        r.IjiKanriHi.SetNumber(r.SozeiHokenGoukei.Value() + r.IjiHi.Value());
        r.NenkanGoukei.SetNumber(r.EnergyHi.Value() + r.ShihonHi.Value() + r.IjiKanriHi.Value());
    }
};

TEST_F(IjiSyuuriHiModelTest, TheFormulaGivesTheStaffAndLabourCostOfEachPlan)
{
    Build().CostProject();
    Model m;
    ASSERT_EQ(m.Load(), "");
    EXPECT_EQ(m.Mode(), 0);
    EXPECT_FALSE(m.GridEnabled());
    EXPECT_EQ(m.AreaLabel(), "10,000");
    EXPECT_EQ(m.RateLabels(), (std::array<std::string, 4>{"1.4", "0.3", "4.4", "0.1"}));
    // s = 10000: m = 10000 / 3000 = 3.33 → 3 persons at 6,000 thousand yen.
    const char* plan1[] = {"", "350", "3", "6,000,000", "18,000,000", "2,450,000", "20,450,000",
                           "", "", "", "10,675,000", "", "200,000", "10,875,000"};
    const char* plan3[] = {"", "280", "3", "6,000,000", "18,000,000", "1,800,000", "19,800,000",
                           "", "", "", "7,686,000", "", "144,000", "7,830,000"};
    for (int r = 1; r <= Model::Rows; ++r) {
        EXPECT_EQ(m.Text(r, 1), plan1[r - 1]) << r;
        EXPECT_EQ(m.Text(r, 2), "") << r;
        EXPECT_EQ(m.Text(r, 3), plan3[r - 1]) << r;
        for (int c = 1; c <= 3; ++c) EXPECT_TRUE(m.Locked(r, c)) << r << "/" << c;
    }
    EXPECT_FALSE(m.PlanShown(2));
}

TEST_F(IjiSyuuriHiModelTest, ABuildingAreaOfZeroNeedsNoStaff)
{
    Build().CostProject();
    for (int p : {1, 3}) Build().EditSougouP(p, [](SougouPRecord& r) { r.NobeYukaMenseki.SetInt(0); });
    Model m;
    ASSERT_EQ(m.Load(), "");
    EXPECT_EQ(m.Text(3, 1), "0");
    EXPECT_EQ(m.Text(5, 1), "0");
    EXPECT_EQ(m.Text(7, 1), "2,450,000");
}

TEST_F(IjiSyuuriHiModelTest, EachModeLocksAndFillsItsRows)
{
    Build().CostProject();
    Model m;
    ASSERT_EQ(m.Load(), "");
    // Staff entered: the formula's staff stands in row 3, now open.
    m.ChooseMode(1);
    EXPECT_TRUE(m.GridEnabled());
    EXPECT_EQ(m.Text(3, 1), "3");
    EXPECT_FALSE(m.Locked(3, 1));
    EXPECT_TRUE(m.Locked(3, 2));
    EXPECT_TRUE(m.Locked(5, 1));
    m.ChangeCell(3, 3, "5");
    EXPECT_EQ(m.Text(5, 3), "30,000,000");
    EXPECT_EQ(m.Text(7, 3), "31,800,000");
    // Labour cost entered: rows 3 and 4 empty, row 5 open with the last labour cost.
    m.ChooseMode(2);
    EXPECT_EQ(m.Text(3, 3), "");
    EXPECT_EQ(m.Text(4, 3), "");
    EXPECT_TRUE(m.Locked(3, 3));
    EXPECT_FALSE(m.Locked(5, 3));
    EXPECT_EQ(m.Text(5, 3), "30,000,000");
    EXPECT_EQ(m.EditStartText(5, 3, "30,000,000"), "30000000");
    m.ChangeCell(5, 3, "1234567");
    EXPECT_EQ(m.Text(5, 3), "1,234,567");
    EXPECT_EQ(m.Text(7, 3), "3,034,567");
    // Back to mode 1 from the staff of the last entry; back to 0 from the formula.
    m.ChooseMode(1);
    EXPECT_EQ(m.Text(3, 3), "5");
    m.ChooseMode(0);
    EXPECT_EQ(m.Text(3, 3), "3");
    EXPECT_EQ(m.Text(5, 3), "18,000,000");
    EXPECT_FALSE(m.GridEnabled());
}

TEST_F(IjiSyuuriHiModelTest, TypingIsBoundedByTheFieldsTheFiguresGoTo)
{
    Build().CostProject();
    Build().EditSougouP(3, [](SougouPRecord& r) {
        r.SyuuriHi.SetInt(0);
        Totalled(r);
    });
    Model m;
    ASSERT_EQ(m.Load(), "");
    // The keys: a digit goes in (past the range too, for the commit to judge); a
    // locked cell, a plan not shown and what is no digit take none. The whole
    // text as the edit ends: refused when its figures would not fit their fields.
    struct Case {
        int mode, row, col;
        std::string text;
        char key;
        bool taken;
        bool tooLong;  // the text with the key, judged whole
    };
    const Case cases[] = {
        {1, 3, 1, "123", '4', true, false},
        {1, 3, 1, "166", '6', true, false},          // 1666 persons: 9,996,000,000 yen still fits
        {1, 3, 1, "166", '7', true, true},           // 1667: the labour cost passes 10 digits
        {1, 3, 1, "16", '7', true, false},           // 167: never judged on the way to 1675
        {1, 3, 1, "12", 'a', false, false},
        {1, 3, 2, "", '1', false, false},            // no plan 2
        {2, 5, 3, "999999999", '9', true, false},    // 9999999999 with a repair cost of 0
        {2, 5, 1, "999999999", '9', true, true},     // the subtotal would pass 10 digits
        {2, 5, 3, "12", '.', false, false},
    };
    for (const Case& c : cases) {
        m.ChooseMode(c.mode);
        EXPECT_EQ(Type(m, c.row, c.col, c.text, c.key) != 0, c.taken) << c.text << c.key;
        EXPECT_EQ(m.EntryRefusal(c.row, c.col, c.text + c.key), c.tooLong ? Model::kTooLong : "") << c.text << c.key;
    }
}

TEST_F(IjiSyuuriHiModelTest, MovesSkipLockedCellsInTheirDirection)
{
    Build().CostProject();
    Model m;
    ASSERT_EQ(m.Load(), "");
    m.ChooseMode(1);
    EXPECT_EQ(m.FocusCell(), (std::pair<int, int>{1, 3}));
    struct Case {
        int col, row, newCol, newRow;
        bool cancel;
        int toCol, toRow;
    };
    const Case cases[] = {
        {1, 3, 2, 3, true, 3, 3},  // right over plan 2's column
        {3, 3, 2, 3, true, 1, 3},  // left
        {1, 3, 1, 4, true, 1, 3},  // down: every row below is locked
        {1, 3, 1, 2, true, 1, 3},  // up
        {1, 3, 3, 3, false, 1, 3}, // onto an open cell: the move stands
        {1, 3, -1, -1, true, 1, 3},
    };
    for (const Case& c : cases) {
        const Model::Leave l = m.LeaveCell(c.col, c.row, c.newCol, c.newRow);
        EXPECT_EQ(l.cancel, c.cancel) << c.newCol << "/" << c.newRow;
        if (l.cancel) {
            EXPECT_EQ((std::pair{l.col, l.row}), (std::pair{c.toCol, c.toRow})) << c.newCol << "/" << c.newRow;
        }
    }
    m.ChooseMode(2);
    EXPECT_EQ(m.FocusCell(), (std::pair<int, int>{1, 5}));
    const Model::Leave up = m.LeaveCell(1, 5, 1, 4);
    EXPECT_EQ((std::pair{up.col, up.row}), (std::pair{1, 5}));
}

TEST_F(IjiSyuuriHiModelTest, TheStaffModeComesFromTheLowestPlanWithResults)
{
    // Plans 2 and 3 only, both in mode 2 with typed labour costs: reading
    // plan 1 alone would start in mode 0 and overwrite them on closing.
    Build().CostProject();
    {
        // Plan 1 deleted as the heat-source window deletes one: all its files.
        WorkFileList list;
        InitWorkFileList(list, 1);
        for (const WorkFileEntry& e : list) std::filesystem::remove(WorkPath(e.FileName));
    }
    std::filesystem::copy_file(WorkPath("SYSTEM.WK3"), WorkPath("SYSTEM.WK2"));
    std::filesystem::copy_file(WorkPath("SOUGOUP.WK3"), WorkPath("SOUGOUP.WK2"));
    for (int p : {2, 3})
        Build().EditSougouP(p, [p](SougouPRecord& r) {
            r.JininMode.SetInt(2);
            r.Jinin.Clear();
            r.JinkenHi.SetInt(p * 1000000);
            Totalled(r);
        });
    Model m;
    ASSERT_EQ(m.Load(), "");
    EXPECT_EQ(m.Mode(), 2);
    EXPECT_EQ(m.Text(5, 2), "2,000,000");
    EXPECT_EQ(m.Text(5, 3), "3,000,000");
    EXPECT_EQ(m.FocusCell(), (std::pair<int, int>{2, 5}));
}

TEST_F(IjiSyuuriHiModelTest, SavingWritesTheStaffFieldsOfThePlansWithResultsOnly)
{
    Build().CostProject();
    // Plan 2 exists without cost results: it gets no file.
    std::filesystem::copy_file(WorkPath("SYSTEM.WK3"), WorkPath("SYSTEM.WK2"));
    Build().EditSougouP(1, [](SougouPRecord& r) { r.JininMode.Clear(); });
    Model m;
    ASSERT_EQ(m.Load(), "");
    EXPECT_TRUE(m.PlanShown(1) && !m.PlanShown(2) && m.PlanShown(3));
    for (int r = 1; r <= Model::Rows; ++r) EXPECT_EQ(m.Text(r, 2), "");
    // Saving without an edit writes nothing: a blank mode stays blank.
    const std::string unedited = ReadFile(WorkPath("SOUGOUP.WK1"));
    m.Save();
    EXPECT_EQ(ReadFile(WorkPath("SOUGOUP.WK1")), unedited);
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).JininMode.Bytes(), " ");
    m.ChooseMode(1);
    m.ChangeCell(3, 3, "4");
    m.Save();
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.WK2")));
    const auto p1 = Read<SougouPRecord>("SOUGOUP.WK1", 1), p3 = Read<SougouPRecord>("SOUGOUP.WK3", 1);
    EXPECT_EQ(p1.JininMode.Bytes(), "1");
    EXPECT_EQ(p1.Jinin.Bytes(), "   3");
    EXPECT_EQ(p3.Jinin.Bytes(), "   4");
    EXPECT_EQ(p3.JinkenHi.Bytes(), "  24000000");
    EXPECT_EQ(p3.IjiHi.Bytes(), "  25800000");
    // Mode 2 blanks the staff and keeps the typed cost.
    m.ChooseMode(2);
    m.ChangeCell(5, 1, "9,876,543");
    m.Save();
    const auto q1 = Read<SougouPRecord>("SOUGOUP.WK1", 1);
    EXPECT_EQ(q1.JininMode.Bytes(), "2");
    EXPECT_EQ(q1.Jinin.Bytes(), "    ");
    EXPECT_EQ(q1.JinkenHi.Bytes(), "   9876543");
    EXPECT_EQ(q1.IjiHi.Bytes(), "  12326543");
}

TEST_F(IjiSyuuriHiModelTest, RefusalsStoreNothing)
{
    struct Case {
        bool plans;
        const char* warning;
    };
    const Case cases[] = {
        {false, "熱源システム選定でプランが設定されていません。\r\nプランを設定してから処理を行って下さい。"},
        {true, "コスト計算処理がされていません。\r\nコスト計算を行ってから処理を行って下さい。"},
    };
    for (const Case& c : cases) {
        if (c.plans) Build().CostProject();
        for (int p : {1, 3}) std::filesystem::remove(WorkPath("SOUGOUP.WK" + std::to_string(p)));
        Model m;
        EXPECT_EQ(m.Load(), c.warning);
        EXPECT_TRUE(m.Refused());
        m.Save();
        EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.WK1")));
    }
}

}  // namespace
