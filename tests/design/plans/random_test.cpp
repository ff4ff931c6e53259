// Random grid-snapped drawing and deleting with a fixed seed: the model stays
// sound after every step, a refused step leaves it unchanged, and a floor
// written and read back is the same plan.
#include "PlanFixture.h"

#include "core/ShituDetail.h"
#include "base/VrkError.h"
#include "tests/support/ProjectFixture.h"

#include <random>

namespace {

// Run draws, deletes and checks step by step on a fresh plan, then writes floor 3 and reads it
// back. The tests differ in the seed, the share of diagonals and what they expect of the counts.
class RandomPlans : public vrktest::ProjectFixture {
protected:
    FixedPlanCanvas canvas;

    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        Build().Header("1111111");
    }

    // One sequence of 30 steps; diagonal is the share of diagonal walls.
    void Run(std::mt19937& rng, double diagonal, int& applied, int& refused)
    {
        clsHeimenzuDrawObject plan;
        std::uniform_int_distribution<int> cell(0, 8), len(1, 6), pct(0, 99);
        const std::string detail = modCalcFuka::RecordToKeyString(modKakukaiHeimenzu::UnpackShituData(" 1 1 1"));
        for (int step = 0; step < 30; ++step) {
            const std::string before = Dump(plan);
            try {
                // About a quarter of the steps delete, once there are lines. The slot drawn may be
                // a dead one below the bound; such a step changes nothing and still counts as
                // applied.
                if (pct(rng) < 25 && plan.gloShituLineUBound() >= 0) {
                    std::uniform_int_distribution<int> slot(0, plan.gloShituLineUBound());
                    const int16_t s = static_cast<int16_t>(slot(rng));
                    if (plan.IsLiveShituLine(s)) plan.DeleteShituLine(canvas, s);
                } else {
                    const int32_t x1 = cell(rng) * 1000, y1 = cell(rng) * 1000;
                    int32_t x2, y2;
                    // A share of 0.3 takes the draws 0 to 29, and 0.0 takes none. Both ends are
                    // free grid points here, so the wall may also turn out straight.
                    if (pct(rng) < diagonal * 100) {
                        x2 = cell(rng) * 1000;
                        y2 = cell(rng) * 1000;
                    } else if (pct(rng) < 50) {
                        x2 = x1 + len(rng) * 1000 * (pct(rng) < 50 ? 1 : -1);
                        y2 = y1;
                    } else {
                        x2 = x1;
                        y2 = y1 + len(rng) * 1000 * (pct(rng) < 50 ? 1 : -1);
                    }
                    if (plan.AddShituLine(canvas, static_cast<int16_t>(pct(rng) < 20), x1, y1, x2, y2, 1) == 0)
                        plan.AddShituLine(canvas, static_cast<int16_t>(pct(rng) < 20), x1, y1, x2, y2, 0);
                }
                ++applied;
            } catch (const VrkError& e) {
                // Only the integrity refusal is accepted, and it must leave the plan as it was. A
                // failed ASSERT leaves Run but not the test, so the callers' loops look at
                // HasFatalFailure.
                ASSERT_STREQ(e.what(), clsHeimenzuDrawObject::kIntegrityMessage);
                ASSERT_EQ(Dump(plan), before) << "step " << step;
                ++refused;
            }
            ASSERT_EQ(plan.CheckIntegrity(), "") << "step " << step;
            // Now and then a room gets a type and a name.
            if (pct(rng) < 20 && plan.gloShituUBound() >= 0) {
                std::uniform_int_distribution<int> slot(0, plan.gloShituUBound());
                const int16_t r = static_cast<int16_t>(slot(rng));
                if (plan.IsLiveShitu(r)) plan.SetShitu(canvas, r, 0, 0, "室" + std::to_string(step), -1, detail);
            }
        }
        // The sequences of a test write the same floor in the same folder, so a smaller plan must
        // also clear what a larger one left there.
        plan.WriteHeimenzu(3, false);
        clsHeimenzuDrawObject back;
        std::string message;
        ASSERT_EQ(back.ReadHeimenzu(3, message), HeimenzuReadResult::Ok) << message;
        ASSERT_EQ(Dump(back, false), Dump(plan, false));
        ASSERT_EQ(back.CheckIntegrity(), "");
    }
};

TEST_F(RandomPlans, GridSnappedWallsAlwaysApply)
{
    std::mt19937 rng(17);
    int applied = 0, refused = 0;
    // One generator runs through all the sequences, so each goes on where the last one stopped.
    for (int i = 0; i < 400 && !HasFatalFailure(); ++i) Run(rng, 0.0, applied, refused);
    EXPECT_EQ(refused, 0);
}

TEST_F(RandomPlans, DiagonalWallsApplyOrLeaveTheModelUnchanged)
{
    std::mt19937 rng(1717);
    int applied = 0, refused = 0;
    for (int i = 0; i < 400 && !HasFatalFailure(); ++i) Run(rng, 0.3, applied, refused);
    // Refusals are expected here, but of the 400 times 30 steps, 12000 in all, more than half must
    // go through, so a model that refused everything would fail.
    EXPECT_GT(applied, refused);
    std::cout << "applied " << applied << ", refused " << refused << "\n";
}

}  // namespace
