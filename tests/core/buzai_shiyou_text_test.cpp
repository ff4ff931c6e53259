#include "base/VrkError.h"
#include "core/modVrkUtilities.h"
#include "platform/dao.h"
#include "tests/core/project_fixture.h"

#include <gtest/gtest.h>

namespace {

// Kind 10: capacity, flow and price lines; kind 20: line 2 missing; kind 30:
// a line whose value is Null; kind 40: a Null header.
const char* const kSpecRows = R"sql(
INSERT INTO "BuzaiKikaku" ("BuzaiIDL", "KikakuID", "Kikaku1", "Kikaku2", "Tanka1", "TeikakuSyuturyoku") VALUES
  (10, 1, '1234', '12.5', 980000, 350.0),
  (10, 2, '90', NULL, 50000, 7.25),
  (20, 1, '5', '6', 1, 2),
  (30, 1, '5', NULL, 1, 2),
  (40, 1, '5', '6', 1, 2);
INSERT INTO "BuzaiShiyou" VALUES
  (10, 1, 1, '能力', '##0', 'kW', 1),
  (10, 2, 19, '出力', '###0.00', NULL, 2),
  (10, 3, 6, '', '#,###,##0', '円', 0),
  (10, 4, 99, '予備', '0', '', 0),
  (20, 1, 1, 'A', '0', '', 0),
  (20, 3, 2, 'C', '0', '', 0),
  (20, 4, 2, 'D', '0', '', 0),
  (30, 1, 2, 'X', '0', '', 0),
  (40, 1, 1, NULL, '0', '', 0);
)sql";

class BuzaiSpecTextTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        MakeMaster(kSpecRows);
        db.Open(MasterPath(), true, true);
        spec = db.OpenTable("BuzaiShiyou");
        models = db.OpenTable("BuzaiKikaku");
        models.SetIndex("MainKey");
    }
    void TearDown() override
    {
        spec.Close();
        models.Close();
        db.Close();
        ProjectFixture::TearDown();
    }
    void Model(int kind, int id)
    {
        models.Seek("=", {kind, id});
        ASSERT_FALSE(models.NoMatch());
    }

    dao::Database db;
    dao::Recordset spec;
    dao::Recordset models;
};

TEST_F(BuzaiSpecTextTest, LinesKeepTheLastFormatWidthBytesOfTheValue)
{
    Model(10, 1);
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 1), "能力234kW ");  // 1234 in "##0": only 234 remains
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 2), "出力 350.00  ");
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 3), "  980,000円");
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 4), "予備0");  // no such value: 0
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 5), "");
    EXPECT_EQ(GetBuzaiSpecText(spec, models), "能力234kW 出力 350.00    980,000円予備0");

    Model(10, 2);
    EXPECT_EQ(GetBuzaiSpecText(spec, models), "能力 90kW 出力   7.25     50,000円予備0");
}

TEST_F(BuzaiSpecTextTest, TheTextStopsAtTheFirstMissingLine)
{
    Model(20, 1);
    EXPECT_EQ(GetBuzaiSpecText(spec, models), "A5");
}

TEST_F(BuzaiSpecTextTest, NoCurrentModelGivesNoText)
{
    models.Seek("=", {10, 9});
    ASSERT_TRUE(models.NoMatch());
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 1), "");
    EXPECT_EQ(GetBuzaiSpecText(spec, models), "");
    models.MoveLast();
    models.MoveNext();
    EXPECT_EQ(GetBuzaiSpecText(spec, models), "");
}

TEST_F(BuzaiSpecTextTest, NullValueOrHeaderIsAnError)
{
    Model(30, 1);
    EXPECT_THROW(GetBuzaiSpecText(spec, models), VrkError);
    Model(40, 1);
    EXPECT_THROW(GetBuzaiSpecText(spec, models), VrkError);
}

}  // namespace
