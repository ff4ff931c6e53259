#include "base/VrkError.h"
#include "core/modVrkUtilities.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"
#include "tests/core/project_fixture.h"

#include <gtest/gtest.h>

namespace {

// Kind 10: capacity, flow and price lines; kind 20: line 2 missing; kind 30:
// a line whose value is Null; kinds 40, 50, 60: a Null header, format, space;
// kind 70: a text where the value is due; kind 80: an empty indoor price.
const char* const kSpecRows = R"sql(
INSERT INTO "BuzaiKikaku" ("BuzaiIDL", "KikakuID", "Kikaku1", "Kikaku2", "Tanka1", "TeikakuSyuturyoku") VALUES
  (10, 1, '1234', '12.5', 980000, 350.0),
  (10, 2, '90', NULL, 50000, 7.25),
  (20, 1, '5', '6', 1, 2),
  (30, 1, '5', NULL, 1, 2),
  (40, 1, '5', '6', 1, 2),
  (50, 1, '5', '6', 1, 2),
  (60, 1, '5', '6', 1, 2),
  (70, 1, '5', '6x', 1, 2),
  (80, 1, '5', '6', 1, 2);
INSERT INTO "BuzaiShiyou" VALUES
  (10, 1, 1, '能力', '##0', 'kW', 1),
  (10, 2, 19, '出力', '###0.00', NULL, 2),
  (10, 3, 6, '', '#,###,##0', '円', 0),
  (10, 4, 99, '予備', '0', '', 0),
  (20, 1, 1, 'A', '0', '', 0),
  (20, 3, 2, 'C', '0', '', 0),
  (20, 4, 2, 'D', '0', '', 0),
  (30, 1, 2, 'X', '0', '', 0),
  (40, 1, 1, NULL, '0', '', 0),
  (50, 1, 1, 'F', NULL, '', 0),
  (60, 1, 1, 'S', '0', '', NULL),
  (70, 1, 2, 'T', '0', '', 0),
  (80, 1, 7, '屋内', '0', '円', 0);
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

// A figure fills its format's width, right-aligned; one too wide for it
// prints "<" over the width, never its last digits as another figure.
TEST_F(BuzaiSpecTextTest, LinesFillTheFormatWidthAndMarkAFigureTooWide)
{
    Model(10, 1);
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 1), "能力<<<kW ");  // 1234 in "##0"
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 2), "出力 350.00  ");
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 3), "  980,000円");
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 4), "予備0");  // no such value: 0
    EXPECT_EQ(GetBuzaiSpecItemText(spec, models, 5), "");
    EXPECT_EQ(GetBuzaiSpecText(spec, models), "能力<<<kW 出力 350.00    980,000円予備0");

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

// A blank or unusable format or value is named where it lives, never the
// bare Null error; an empty indoor price is 0.
TEST_F(BuzaiSpecTextTest, ANullValueHeaderFormatOrSpaceIsNamed)
{
    const struct {
        int kind;
        const char* named;
    } cases[] = {
        {30, "マスター BuzaiKikaku (BuzaiIDL 30, KikakuID 1) Kikaku2 値 Null"},
        {40, "マスター BuzaiShiyou (BuzaiIDL 40, ShiyouID 1) Header 値 Null"},
        {50, "マスター BuzaiShiyou (BuzaiIDL 50, ShiyouID 1) Format 値 Null"},
        {60, "マスター BuzaiShiyou (BuzaiIDL 60, ShiyouID 1) Space 値 Null"},
        {70, "マスター BuzaiKikaku (BuzaiIDL 70, KikakuID 1) Kikaku2 値 \"6x\""},
    };
    for (const auto& c : cases) {
        Model(c.kind, 1);
        try {
            GetBuzaiSpecText(spec, models);
            ADD_FAILURE() << c.kind << " read";
        } catch (const MasterValueError& e) {
            EXPECT_EQ(e.Details(), c.named);
        }
    }
    Model(80, 1);
    EXPECT_EQ(GetBuzaiSpecText(spec, models), "屋内0円");
}

}  // namespace
