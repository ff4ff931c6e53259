// The calculation coefficients: the pages' rows, ranges, forcing into range
// and the store of changed values and months.
#include "base/cp932.h"
#include "master/base/CalcKeisuuModel.h"
#include "master/base/CopyTransaction.h"
#include "platform/dao.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"

using namespace vrkm;

namespace {

CalcKeisuuModel Load(const std::string& path)
{
    // The model is returned after its transaction has ended, so the tests read and edit it with no
    // file open.
    CalcKeisuuModel m;
    RunInTransaction(path, true, [&](dao::Database& db) { m.Load(db); });
    return m;
}

void Save(const std::string& path, const CalcKeisuuModel& m)
{
    // Saving runs in a transaction of its own and takes the model as const, so a save cannot alter
    // the values a test looks at afterwards.
    RunInTransaction(path, false, [&](dao::Database& db) { m.Save(db); });
}

// (page, row) of an ID.
std::pair<int, int> Find(int id)
{
    // Pages count from 0 and rows from 1, the way the model's calls take them: ID 117 gives {1,
    // 16}, the sixteenth row of the second page. An ID on no page gives {-1, 0}.
    for (int p = 0; p < kCalcKeisuuPages; ++p)
        for (size_t r = 0; r < CalcKeisuuPages()[size_t(p)].rows.size(); ++r)
            if (CalcKeisuuPages()[size_t(p)].rows[r].id == id) return {p, int(r + 1)};
    return {-1, 0};
}

}  // namespace

TEST(CalcKeisuu, PagesOfferTheirRows)
{
    std::vector<size_t> counts;
    for (const CalcKeisuuPage& page : CalcKeisuuPages()) counts.push_back(page.rows.size());
    EXPECT_EQ(counts, (std::vector<size_t>{7, 19, 19, 15, 7}));
    // The IDs on the pages have gaps: 116 is offered nowhere, while 117 is.
    EXPECT_EQ(Find(116).first, -1);
    EXPECT_EQ(Find(117), std::make_pair(1, 16));
    std::vector<int> page5;
    for (const CalcKeisuuRowDef& row : CalcKeisuuPages()[4].rows) page5.push_back(row.id);
    // The rows stand in the order of the page and not of their IDs, so a row number must not be
    // derived from an ID.
    EXPECT_EQ(page5, (std::vector<int>{701, 702, 706, 707, 703, 704, 705}));
    EXPECT_TRUE(CalcKeisuuPages()[0].heating);
    EXPECT_EQ(CalcKeisuuPages()[2].blocks.size(), 3u);
}

TEST(CalcKeisuu, RangesValuesAndForcing)
{
    MasterFolder folder;
    // The heating entry of row 1 gets limits of its own.
    ExecSql(folder.Master(), "UPDATE CalcKeisuu SET MinValue = 0.5, MaxValue = 1.5 WHERE ID = 2;"
                             "DELETE FROM CalcKeisuu WHERE ID = 117");
    CalcKeisuuModel m = Load(folder.Master());
    // The model's row 1 on page 0 holds two entries, ID 1 and the heating entry ID 2, which is why
    // row 2 is already ID 3.
    EXPECT_EQ(CalcKeisuuRangeText(m.Entry(0, 2)), "0～1.00");  // ID 3: min 0 shown "0"
    EXPECT_EQ(CalcKeisuuRangeText(m.Entry(0, 1)), "1.00～2.00");
    // The range sign has to come out of code page 932 as this one double-byte character.
    EXPECT_EQ(cp932::ToSjis("～"), "\x81\x60");
    EXPECT_EQ(m.ValueText(0, 1), "1.10");
    EXPECT_EQ(m.ValueText(0, 2, true), "0.65");
    EXPECT_EQ(m.ValueText(3, 10), "6,000");

    struct Case {
        int page, row;
        bool heating;
        double typed;
        const char* shown;
        bool refused;  // past the range: the entry keeps what it held
    };
    const Case cases[] = {
        {0, 1, false, 9, "1.10", true},     // above the maximum
        {0, 1, false, 0.2, "1.10", true},   // below the minimum
        {0, 1, false, 2, "2.00", false},    // its maximum
        {0, 1, false, 1, "1.00", false},
        {0, 1, true, 0.7, "0.70", false},   // heating: its own range
        {0, 1, true, 1.8, "0.70", true},
        {0, 1, true, 1.5, "1.50", false},
        {1, 1, false, 7.25, "7.3", false},  // rounded to its format
        {3, 10, false, 7000, "7,000", false}, // 603, "#,##0"
    };
    // The cases share one model and their order counts: the refused 1.8 leaves the 0.70 that the
    // case before it set. SetValue answers true when it refuses, not when it succeeds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(m.SetValue(c.page, c.row, c.heating, c.typed), c.refused);
        EXPECT_EQ(m.ValueText(c.page, c.row, c.heating), c.shown);
    }

    // 117 is missing: empty cells, and nothing is added for it.
    const auto [page, row] = Find(117);
    EXPECT_EQ(m.ValueText(page, row), "");
    EXPECT_EQ(CalcKeisuuRangeText(m.Entry(page, row)), "");
    // With no stored row there is no entry to change, so the typed 0.5 is dropped and the value
    // stays 0.
    m.SetValue(page, row, false, 0.5);
    EXPECT_EQ(m.Entry(page, row).value, 0.0);
    Save(folder.Master(), m);
    // ID 117 is asked for and does not come back, so the save added no row. ID 101 holds 7.3, the
    // value rounded to its format, and not the typed 7.25.
    EXPECT_EQ(DumpTable(folder.Master(), "CalcKeisuu", "ID IN (1, 2, 101, 117, 603)"),
              "1|1.0|0.00|1.0|2.0|\n"
              "2|1.5|0.00|0.5|1.5|\n"
              "101|7.3|#0.0|3.0|15.0|\n"
              "603|7000.0|#,##0|0.0|99999.0|\n");
}

TEST(CalcKeisuu, UnchangedValuesStayAsStored)
{
    MasterFolder folder;
    // A stored value with more decimals than its format shows.
    ExecSql(folder.Master(), "UPDATE CalcKeisuu SET Value = 1.234 WHERE ID = 1");
    // Both tables go into one string, so one comparison covers the coefficients and the months.
    const std::string before = DumpTable(folder.Master(), "CalcKeisuu") + DumpTable(folder.Master(), "TaikitoukarituKeisuu");
    CalcKeisuuModel m = Load(folder.Master());
    // The cell shows 1.23, but the save must leave 1.234, so an unchanged value may not be written
    // back from its text.
    EXPECT_EQ(m.ValueText(0, 1), "1.23");
    Save(folder.Master(), m);
    EXPECT_EQ(DumpTable(folder.Master(), "CalcKeisuu") + DumpTable(folder.Master(), "TaikitoukarituKeisuu"), before);
}

TEST(CalcKeisuu, MonthlyCoefficients)
{
    MasterFolder folder;
    ExecSql(folder.Master(), "DELETE FROM TaikitoukarituKeisuu WHERE Tuki = 5");
    CalcKeisuuModel m = Load(folder.Master());
    EXPECT_EQ(m.MonthText(1, 1), "0.760");
    EXPECT_EQ(m.MonthText(1, 3), "-0.0005");
    EXPECT_EQ(m.MonthText(5, 1), "");
    EXPECT_FALSE(m.MonthFound(5));
    // As with SetValue, true means refused. The limits belong to the column: the third runs from
    // -1 to 1 and both ends are allowed, the first ends at 1.
    EXPECT_TRUE(m.SetMonth(2, 3, -2));  // ａ: from −1 to 1; refused, kept as it was
    EXPECT_EQ(m.MonthText(2, 3), "-0.0005");
    EXPECT_FALSE(m.SetMonth(2, 3, -1));
    EXPECT_EQ(m.MonthText(2, 3), "-1.0000");
    EXPECT_TRUE(m.SetMonth(2, 1, 1.5));
    EXPECT_EQ(m.MonthText(2, 1), "0.750");
    EXPECT_FALSE(m.SetMonth(2, 1, 1));
    EXPECT_EQ(m.MonthText(2, 1), "1.000");
    // The value is rounded to the column's three decimals when it is set, and the rounded 0.612 is
    // what the save stores.
    m.SetMonth(2, 2, 0.61234);
    EXPECT_EQ(m.MonthText(2, 2), "0.612");
    Save(folder.Master(), m);
    // Unlike a missing coefficient, the missing month 5 is added by the save, with zeros, although
    // nobody typed into it.
    EXPECT_EQ(DumpTable(folder.Master(), "TaikitoukarituKeisuu", "Tuki IN (2, 5)"),
              "2|1.0|0.612|-1.0|\n"
              "5|0.0|0.0|0.0|\n");
}
