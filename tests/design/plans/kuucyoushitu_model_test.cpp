// The air-conditioned room dialog without its window: room uses and the rule
// that applies their defaults, holidays, the unit-type position, the stored
// per-plan choices and the hour boxes' normalisation.
#include "base/VrkError.h"
#include "design/plans/KuucyoushituModel.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vrktest::ProjectFixture;

class KuucyoushituModelTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().PlanEditorProject().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 100, "百番").NamedShituYouto(
            3, 5, "会議室");
        Build().EditShituYouto(3, [](ShituYoutoRecord& r) {
            r.UntenJikan1.SetInt(9);
            r.UntenJikan2.SetInt(21);
        });
        model.Load();
    }
    KuucyoushituModel model;
};

TEST_F(KuucyoushituModelTest, UsesBelow100AreOfferedAndOnlyAnotherUseReplacesNameAndHours)
{
    ASSERT_EQ(model.RoomUses().size(), 2u);
    EXPECT_EQ(model.RoomUses()[0].Name, "事務室");
    EXPECT_EQ(model.RoomUses()[1].ID, 5);
    EXPECT_FALSE(model.Holidays().empty());
    EXPECT_EQ(model.Holidays()[0].ID, 1);

    const auto first = model.ChooseShituYouto(5);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name, "会議室");
    EXPECT_EQ(first->From, "9");
    EXPECT_EQ(first->To, "21");
    // The use applied last again (also at the next showing): typed text stays.
    EXPECT_FALSE(model.ChooseShituYouto(5));
    EXPECT_EQ(model.ChooseShituYouto(1)->To, "18");
    EXPECT_EQ(model.AppliedShituYoutoID(), 1);
}

TEST_F(KuucyoushituModelTest, UnitTypeKeepsItsPositionElseTheDefaultElseTheFirst)
{
    model.ReadPlan(1, 0);  // the roof: its sub AC unit
    ASSERT_FALSE(model.Systems().empty());
    KeitouListEntry multi = model.Systems()[0];
    multi.KuucyoukiKubun = 2;  // the sub's multi indoor units, default type 2
    const auto types = model.KeishikiFor(multi, -1);
    ASSERT_GE(types.Items.size(), 3u);
    EXPECT_EQ(types.Selected, 1);
    EXPECT_EQ(model.KeishikiFor(multi, 2).Selected, 2);
    EXPECT_EQ(model.KeishikiFor(multi, 40).Selected, 1);
    // No scheme for a heat-source number outside 1 and 2: no list.
    multi.NetugenSystemNo = 3;
    EXPECT_EQ(model.KeishikiFor(multi, 0).Selected, -1);
}

TEST_F(KuucyoushituModelTest, StoredChoicesShowAndComeBackAndAPlanWithoutSystemsGivesZeros)
{
    model.ReadPlan(1, 1);
    // 1F offers its own (1,1) and (1,2); the room's outdoor air (1,3).
    ASSERT_EQ(model.Systems().size(), 2u);
    model.PlanKeitou(1) = {1, 2, 1, 1, 3};
    auto s = model.ShowPlanKeitou(1);
    EXPECT_EQ(s.System, 1);
    model.StorePlanKeitou(1, s);
    const KuucyouPlanKeitou& p = model.PlanKeitou(1);
    EXPECT_EQ(p.KuucyoukiKeitouID, 2);
    EXPECT_EQ(p.GaicyoukiKeitouFloorID, 1);
    EXPECT_EQ(p.GaicyoukiKeitouID, 3);

    // A system taken away (or never there) shows nothing chosen, and until
    // the user chooses the room keeps what it had: no first entry slips in.
    for (const KuucyouPlanKeitou& gone : {KuucyouPlanKeitou{7, 7, 0, 7, 7}, KuucyouPlanKeitou{0, 0, 0, 0, 0}}) {
        model.PlanKeitou(1) = gone;
        s = model.ShowPlanKeitou(1);
        EXPECT_EQ(s.System, -1);
        EXPECT_EQ(s.Keishiki, -1);
        EXPECT_EQ(s.Gaicyouki, -1);
        model.StorePlanKeitou(1, s);
        EXPECT_EQ(model.PlanKeitou(1).KuucyoukiKeitouID, gone.KuucyoukiKeitouID);
        EXPECT_EQ(model.PlanKeitou(1).GaicyoukiKeitouID, gone.GaicyoukiKeitouID);
    }
    // A system whose outdoor-air key is gone still falls back to the first entry there.
    model.PlanKeitou(1) = {1, 2, 1, 7, 7};
    s = model.ShowPlanKeitou(1);
    EXPECT_EQ(s.System, 1);
    EXPECT_EQ(s.Gaicyouki, 0);

    // A plan whose only system is an outdoor-air unit offers none.
    Build().Keitou(2, 1, 1, 1, 3);
    model.ReadPlan(2, 1);
    EXPECT_TRUE(model.Systems().empty());
    model.PlanKeitou(2) = {1, 1, 2, 1, 3};
    model.StorePlanKeitou(2, model.ShowPlanKeitou(2));
    const KuucyouPlanKeitou& none = model.PlanKeitou(2);
    EXPECT_EQ(none.KuucyoukiKeitouFloorID + none.KuucyoukiKeitouID + none.BunsankiKeishikiID +
                  none.GaicyoukiKeitouFloorID + none.GaicyoukiKeitouID,
              0);
    EXPECT_THROW(model.PlanKeitou(4), VrkError);
}

TEST(KuucyoushituHours, LeavingAnHourBoxNormalisesIt)
{
    const std::pair<const char*, const char*> cases[] = {{"", "0"}, {"7", "7"}, {"07", "7"}, {"24", "24"},
                                                         {"25", "24"}, {"99", "24"}, {"-3", "0"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(KuucyoushituModel::NormaliseHour(in), out) << in;
}

}  // namespace
