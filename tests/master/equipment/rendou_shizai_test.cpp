// The linked materials of a class: what is listed and shown, what a save
// writes (every KikakuID from 0, empty entries as 0), and what a deletion
// removes, on the small equipment master.
#include "core/modUtilitiesSettings.h"
#include "master/equipment/RendouShizaiModel.h"
#include "platform/dao.h"
#include "tests/support/NumberKeysAsTyped.h"
#include "tests/master/equipment/EquipmentFixture.h"

#include <gtest/gtest.h>

using namespace vrkm;

namespace {

class RendouShizai : public EquipmentFixture {
protected:
    void SetUp() override
    {
        EquipmentFixture::SetUp();
        // Linkable classes: every class with a kind, listed in tree order, not code order.
        ExecSql(folder.Master(), R"(
            INSERT INTO "BuzaiBunrui" ("BunruiCode", "BuzaiIDL", "BunruiName", "Path") VALUES
                ('040200', 2, '保温', '0102'), ('040100', 2, '冷媒配管', '0103'),
                ('040300', NULL, '分類のみ', '0101'), ('050100', 2, '他系統', '0100');
            UPDATE "Buzai" SET "SuuryouTani" = 'm' WHERE "BuzaiIDL" = 2;
        )");
    }
    dao::Database Open(bool readOnly = true) { return dao::Database(folder.Master(), true, readOnly); }
    std::string LinkRows(const std::string& where) const
    {
        return DumpTable(folder.Master(), "BuzaiBunruiRendouShizai", where);
    }
};

TEST_F(RendouShizai, ListsAndCaptions)
{
    dao::Database db = Open();
    EXPECT_EQ(ClassesOfKind(db, 1), (std::vector<RendouClass>{{"900000", "A"}, {"900001", "B"}}));
    EXPECT_EQ(ClassesOfKind(db, 3), std::vector<RendouClass>{});
    // Any class with a kind, pipes or not (a pad under a machine), but the class linked to.
    EXPECT_EQ(LinkableClasses(db, "900000"), (std::vector<RendouClass>{{"900001", "B"}, {"050100", "他系統"},
                                                                       {"040200", "保温"}, {"040100", "冷媒配管"}}));

    const RendouClassView view = LoadCalcBunrui(db, "900000");
    EXPECT_EQ(view.linked, (std::vector<RendouClass>{{"910000", "X"}, {"910001", "Y"}}));
    // Caption 1 with its unit, caption 2 with a blank unit kept as stored, no caption 3 or 4.
    EXPECT_EQ(view.captions, (std::array<std::string, 4>{"能力\n[kW]", "形式\n[ ]", "", ""}));
    ASSERT_EQ(view.specs.size(), 4u);
    EXPECT_EQ(view.specs[3][0], "S4");

    // A linked class without a kind: no caption, the unit label kept.
    const RendouMaterialView y = LoadRendouShizaiData(db, "900000", "910001", 4);
    EXPECT_FALSE(y.hasUnit);
    EXPECT_EQ(y.caption, "");
    EXPECT_EQ(y.quantity, "1.0");
    EXPECT_EQ(y.sizes, (std::vector<std::string>{"11.0", "21.0", "31.0", "41.0"}));
    // A linked class with a kind and no records yet: its unit and caption,
    // the quantity 0.0 (not the one shown before) and empty sizes.
    const RendouMaterialView pipe = LoadRendouShizaiData(db, "900000", "040100", 4);
    EXPECT_TRUE(pipe.hasUnit);
    EXPECT_EQ(pipe.unit, "m");
    EXPECT_EQ(pipe.caption, "能力");  // its unit ID is 0
    EXPECT_EQ(pipe.quantity, "0.0");
    EXPECT_EQ(pipe.sizes, std::vector<std::string>(4));
    // No linked material at all: empties.
    const RendouMaterialView none = LoadRendouShizaiData(db, "900000", "", 4);
    EXPECT_TRUE(none.hasUnit);
    EXPECT_EQ(none.unit, "");
}

TEST_F(RendouShizai, ASaveWritesEveryRecordAndEmptyEntriesAsZero)
{
    {
        dao::Database db = Open(false);
        SaveRendouShizaiData(db, "900000", "040100", "1.26", {"", "2", "abc", "3.5"});
        SaveRendouShizaiData(db, "900000", "", "5", {});  // nothing shown: nothing written
        db.Close();
    }
    dao::Database db = Open();
    const RendouMaterialView pipe = LoadRendouShizaiData(db, "900000", "040100", 4);
    EXPECT_EQ(pipe.quantity, "1.3");
    EXPECT_EQ(pipe.sizes, (std::vector<std::string>{"0.0", "2.0", "0.0", "3.5"}));
    db.Close();
    EXPECT_EQ(LinkRows("RendouBunruiCode = '040100'"),
              "900000|0|040100|1.26|NULL|\n900000|1|040100|0.0|NULL|\n900000|2|040100|2.0|NULL|\n"
              "900000|3|040100|0.0|NULL|\n900000|4|040100|3.5|NULL|\n");
}

TEST_F(RendouShizai, ADeletionRemovesTheMaterialOfThatClassOnly)
{
    const std::string others = LinkRows("NOT (BunruiCode = '900000' AND RendouBunruiCode = '910000')");
    {
        dao::Database db = Open(false);
        DeleteRendouShizai(db, "900000", "910000");
        db.Close();
    }
    EXPECT_EQ(LinkRows("BunruiCode = '900000' AND RendouBunruiCode = '910000'"), "");
    EXPECT_EQ(LinkRows(""), others);
}

TEST_F(RendouShizai, NumberEntry)
{
    struct Case {
        std::string before;
        char key;
        bool accepted;
    };
    const Case cases[] = {
        {"1234", '5', false},  // 12345 exceeds 9999.9
        {"9999.", '9', true},  {"1", '.', true},  {"1.2", '.', false}, {"", '-', false}, {"12", 'a', false},
    };
    for (const Case& c : cases) {
        const bool entered = vrktest::EntersAsTyped(
            [](const TextEditState& e, int& k) { NumericKeyPress(e, k, kRendouNumberMask, kRendouNumberMax, 0); },
            {c.before, int(c.before.size()), 0}, c.key);
        EXPECT_EQ(entered, c.accepted) << c.before << c.key;
    }
    EXPECT_EQ(RendouNumberText("1.26"), "1.3");
    EXPECT_EQ(RendouNumberText(""), "0.0");
    EXPECT_EQ(RendouNumberText("9999.9"), "9999.9");
    EXPECT_EQ(BunruiCodeText(40100), "040100");
    EXPECT_THROW(BunruiCodeText(1000000), VrkError);
}

}  // namespace
