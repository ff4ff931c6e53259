// The sequences the generator found, each shrunk to the shortest that
// failed and kept as a case: taken again step by step by the same runner,
// every rule must hold. A case KnownFindings.h lists is this branch's
// still, and is skipped with its words.
#include "tests/programs/sequences/KnownFindings.h"
#include "tests/programs/sequences/SequenceRunner.h"
#include "tests/programs/sequences/Steps.h"
#include "tests/support/MainProgramFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct FoundCase {
    const char* name;
    const char* project;
    const char* rule;   // the rule it broke when found
    const char* steps;  // as the generator printed them
};

void PrintTo(const FoundCase& c, std::ostream* os) { *os << c.name; }

const FoundCase kFound[] = {
    // A heat-source system's own machine taken out of its set in VrkM: the running cost calls the estimate's file
    // damaged, with its path.
    {"OwnMachineOut", "fukuoka-hotel.vrk", "path-shown", "own-machine-out plan=1; run D21 yes; run D23 yes"},
    {"OwnMachineOutReopened", "sendai-school-3f.vrk", "path-shown", "own-machine-out plan=1; reopen"},
    // A sub run together with the main, its share 0 %: the estimate calls the capacities' file damaged.
    {"CombinedShareZero", "office", "path-shown", "share plan=1 main=0; run D14 yes; run D21 yes"},
    // A file cut short opened without a word of what it lost, and saved so.
    {"CutFileSavedSmaller", "morioka-care-home.vrk", "saved-smaller", "damage cut=37"},
    // The header's stage flags garbled in the file: every open names the work folder's header by its path,
    // and its step, closing and opening again, brings the same words back.
    {"GarbledStageFlags", "office", "path-shown", "damage header=stages; reopen"},
    // A byte of a floor plan inverted: the open names the work folder's file by its path.
    {"FlippedFloorPlan", "morioka-care-home.vrk", "path-shown", "damage flip=85"},
    // … of the building's walls' layers, the room uses, the rooms.
    {"FlippedWallLayers", "morioka-care-home.vrk", "path-shown", "damage flip=20"},
    {"FlippedRoomUses", "morioka-care-home.vrk", "path-shown", "damage flip=40"},
    {"FlippedRooms", "morioka-care-home.vrk", "path-shown", "damage flip=53"},
    // A chosen model deleted in 部材規格: what the open names as the step does not give what a run from the
    // start gives.
    {"ChosenModelDeleted", "niigata-office.vrk", "step-not-cured", "master delete F16 plan=1 group=0 row=1 yes; reopen"},
    // A figure of a model the estimate prices typed ten times over, kept: priced without a word.
    {"ModelFigureTimes10", "sendai-school-5f.vrk", "slip-taken", "master x10 F16 plan=1 group=0 row=1 col=1 yes; run D21 yes"},
    // A linked material deleted in 資材設定: its add list does not offer it back.
    // A model the engineer picked in F15, its capacity typed ten times over in VrkM and kept: the capacity
    // run replaces the pick.
    {"PickedModelSlip", "sendai-school-5f.vrk", "slip-taken",
     "pick F15 plan=1 group=0 row=1 entry=3; master x10 F15 plan=1 group=0 row=1 col=0 yes; run D14 yes"},
    // The same model's capacity typed ten times over after the runs: the open says nothing of it.
    {"PickedModelFigureUnnamed", "sendai-school-5f.vrk", "unnamed-change",
     "pick F15 plan=1 group=0 row=1 entry=3; run D14 yes; master x10 F15 plan=1 group=0 row=1 col=0 yes; reopen"},
    // A model added before the chosen one, which the capacity run now chooses: the open names the chosen
    // model's new place only, and its はい leaves every stage done.
    {"ModelAddedBeforeChosen", "fukuoka-hotel.vrk", "step-not-cured", "master insert F15 plan=1 group=0 row=1 yes; reopen"},
    // A byte of the heat loads' results inverted in the file: opened without a word, every stage standing.
    {"FlippedResultUnnamed", "niigata-office.vrk", "unnamed-change", "damage flip=115; reopen"},
    // The header's stage flags garbled: a look at the heat-source window writes the header.
    {"GarbledStageFlagsLookWrites", "niigata-office.vrk", "look-wrote", "damage header=stages; look F02"},
    // … and once the estimate is run again on it, no open names anything.
    {"ChosenModelDeletedUnnamed", "sendai-school-3f.vrk", "unnamed-change",
     "master delete F16 plan=1 group=1 row=2 yes; run D21 yes; reopen"},
    // A model the engineer picked, moved down by a model added before it: the open names the estimate as the
    // step, which does not make what a run from the start makes.
    {"PickedModelMovedStep", "niigata-office.vrk", "step-not-cured",
     "pick F15 plan=1 group=0 row=1 entry=1; master insert F15 plan=1 group=0 row=1 yes; reopen"},
    // The combined sub's share left blank: a run from the start calls the capacities' file damaged.
    {"CombinedShareBlank", "office", "path-shown", "share plan=1 main=blank; reopen"},
    // A price typed ten times over in 部材規格: no question, and the estimate prices it without a word.
    {"PriceTimes10", "fukuoka-hotel.vrk", "slip-unasked", "master x10 F15 plan=1 group=0 row=1 col=2 yes; run D21 yes"},
    {"LinkDeleted", "office", "link-not-put-back", "master link-out F15 plan=1 group=0 row=1 entry=1 yes"},
    // A byte inverted in a section the open's check does not judge byte by byte: a floor plan, the heat
    // loads' inputs; the open or D11 names the work folder's file.
    {"FlippedFloorPlanAfterPair", "office", "path-shown", "pair plan=1 row=1 entry=0; damage flip=168"},
    {"FlippedLoadInputs", "sendai-school-5f.vrk", "path-shown", "damage flip=92; run D11 yes"},
    // The set's own machine taken out under a model the engineer picked: the open names nothing, yet the
    // capacities differ from a run from the start.
    {"OwnMachineOutUnderPick", "office", "unnamed-change",
     "pick F15 plan=1 group=0 row=1 entry=0; own-machine-out plan=1; reopen"},
    // … and with the estimate run after it: the capacities' file differs, unnamed.
    {"OwnMachineOutEstimateReopened", "sendai-school-3f.vrk", "unnamed-change",
     "own-machine-out plan=1; run D21 yes; reopen"},
    // … and a look at the comparison writes its file.
    {"OwnMachineOutLookWrites", "sendai-school-5f.vrk", "look-wrote", "own-machine-out plan=1; run D21 yes; look F22"},
    // … and with a capacity slip kept too: D23 refuses, its step D21 taken, D23 refuses the same.
    {"OwnMachineOutAndSlipSameRefusal", "sendai-school-5f.vrk", "same-refusal",
     "own-machine-out plan=1; master x100 F15 plan=1 group=0 row=1 col=1 yes; run D21 yes; run D23 yes"},
    // Not the set's alone: any estimate run again left its view's close to make the annual totals, so a look
    // at it wrote them.
    {"EstimateAgainLookWrites", "sendai-school-5f.vrk", "look-wrote",
     "count F16 plan=1 group=0 row=1 n=7; run D14 yes; run D21 yes; look F22"},
    // A unit count typed in F16: the open names nothing, yet the results differ from a run from the start.
    {"CountTypedUnnamed", "sendai-school-5f.vrk", "unnamed-change", "count F16 plan=1 group=0 row=1 n=0; reopen"},
    // A model added after the last of a kind chosen on both ratings (two air handlers of 100 kW, one of the
    // next size up now enough): the open names nothing, yet a run from the start takes the new model.
    {"ModelAddedAfterLast", "sendai-school-5f.vrk", "unnamed-change", "master append F16 plan=1 group=0 row=1 yes; reopen"},
    // A storey count typed in the overview: the open names nothing, and the results must stand as a run from
    // the start makes them (found where a window left open over the close carried one sequence into the next).
    {"StoreysTypedUnnamed", "sendai-school-5f.vrk", "unnamed-change", "figure F01 box=0 value=6; reopen"},
    {"StoreysTypedThenLinkOut", "fukuoka-hotel.vrk", "step-not-cured",
     "figure F01 box=0 value=20; run D21 yes; run D23 yes; run D21 yes; "
     "master link-out F15 plan=1 group=0 row=1 entry=0 yes; reopen"},
    {"StoreysTypedPickDeleted", "niigata-office.vrk", "same-refusal",
     "pick F15 plan=1 group=0 row=1 entry=2; figure F01 box=0 value=20; master delete F15 plan=1 group=1 row=1 yes; "
     "run D21 no"},
    {"StoreysTypedAfterPick", "sendai-school-3f.vrk", "unnamed-change",
     "run D14 no; run D23 yes; reopen; pick F15 plan=1 group=0 row=2 entry=0; figure F01 box=0 value=20; reopen"},
    // A model picked in F15 for a system's second row, then the estimate: the open names nothing, yet the
    // row's design load differs from what a run from the start gives it with the same pick kept.
    {"PickedSecondRowUnnamed", "sendai-school-5f.vrk", "unnamed-change",
     "pick F15 plan=1 group=0 row=2 entry=2; run D21 yes; reopen"},
    // Storeys fewer than the floor rows hold: the overview will not close until they are typed back, and the
    // next project opened must not find it standing over its own.
    // A file cut where a section ends, before the results the header says stand: opened without the sections
    // after the cut and saved so.
    {"CutAtSectionEndSavedSmaller", "fukuoka-hotel.vrk", "saved-smaller", "damage cut=100"},
    // A unit picked in F16 undoes the estimate; then the price of the heat source's model typed ten times
    // over and kept, which the estimate refuses: the open names nothing, for the capacity run never read it,
    // and the tank NETUYOU's first record holds is the undone estimate's, made again with it.
    {"PickThenSlipUnnamed", "sendai-school-5f.vrk", "unnamed-change",
     "pick F16 plan=1 group=0 row=1 entry=0; master x10 F15 plan=1 group=0 row=1 col=1 yes; reopen"},
    // The same without a pick: the estimate refused on that price leaves its tank behind, undone.
    {"SlipRefusedTankLeftUndone", "sendai-school-5f.vrk", "unnamed-change",
     "master x10 F15 plan=1 group=0 row=1 col=1 yes; run D21 yes; reopen"},
    // A byte of the running cost's conditions inverted: the open took it, and the estimate named the file by path.
    {"FlippedRunningCostConditions", "sendai-school-5f.vrk", "path-shown", "damage flip=96; reopen"},
    {"StoreysBelowRowsTypedBack", "niigata-office.vrk", "window-left-open", "figure F01 box=0 value=1; run D11 yes; reopen"},
};

class FoundSequencesTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(FoundSequencesTest, TheRulesHold)
{
    const FoundCase& c = GetParam();
    // VRK_SEQUENCE_KNOWN set: the cases of this branch's findings run too, each failing as it was found.
    if (sequences::IsKnownCase(c.name) && !std::getenv("VRK_SEQUENCE_KNOWN"))
        GTEST_SKIP() << c.rule << ": not mended on this branch yet";
    sequences::SequenceRunner runner(*main, Root());
    runner.Start(c.project);
    for (const sequences::Step& step : sequences::ParseSteps(c.steps)) {
        const auto f = runner.Take(step);
        ASSERT_FALSE(f) << sequences::Text(step) << "\n" << f->rule << ": " << f->detail;
    }
}

INSTANTIATE_TEST_SUITE_P(Found, FoundSequencesTest, ::testing::ValuesIn(kFound),
                         [](const ::testing::TestParamInfo<FoundCase>& info) { return std::string(info.param.name); });

// A model picked in F15 on each row of a central unit (the unit's own row and the spare under it), none,
// small and large, then the estimate: beside a tank the loads the unit is sized on follow what its units leave
// the tank to store, and the reopened project must hold them as a run from the start with that pick does.
struct PickedRow {
    const char* project;
    int row, entry;
};

void PrintTo(const PickedRow& c, std::ostream* os) { *os << c.project << " row " << c.row << " entry " << c.entry; }

class PickedLoadsTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<PickedRow> {};

TEST_P(PickedLoadsTest, LoadsAsARunFromTheStartHoldsThem)
{
    const PickedRow& c = GetParam();
    sequences::SequenceRunner runner(*main, Root());
    runner.Start(c.project);
    const std::string steps = "pick F15 plan=1 group=0 row=" + std::to_string(c.row) +
                              " entry=" + std::to_string(c.entry) + "; run D21 yes; reopen";
    for (const sequences::Step& step : sequences::ParseSteps(steps)) {
        const auto f = runner.Take(step);
        ASSERT_FALSE(f) << sequences::Text(step) << "\n" << f->rule << ": " << f->detail;
    }
}

INSTANTIATE_TEST_SUITE_P(Picks, PickedLoadsTest,
                         ::testing::Values(PickedRow{"sendai-school-5f.vrk", 1, 0}, PickedRow{"sendai-school-5f.vrk", 1, 1},
                                           PickedRow{"sendai-school-5f.vrk", 1, 5},
                                           PickedRow{"sendai-school-5f.vrk", 2, 1}, PickedRow{"sendai-school-5f.vrk", 2, 5},
                                           PickedRow{"fukuoka-hotel.vrk", 2, 3}));

// A printed sequence tried again as it stands, without making it a case (several, between " | ", in one
// sitting, as a long run takes them):
//   VRK_SEQUENCE_REPLAY='sendai-school-3f.vrk: damage flip=19' build/tests/sequence_tests --gtest_filter='Replay*'
class Replay : public vrktest::MainProgramFixture {};

TEST_F(Replay, FromEnvironment)
{
    const char* printed = std::getenv("VRK_SEQUENCE_REPLAY");
    if (!printed) GTEST_SKIP() << "VRK_SEQUENCE_REPLAY not set";
    sequences::SequenceRunner runner(*main, Root());
    std::string all(printed);
    for (std::size_t from = 0; from < all.size();) {
        const std::size_t bar = std::min(all.find(" | ", from), all.size());
        const std::string text = all.substr(from, bar - from);
        from = bar + 3;
        const auto colon = text.find(':');
        ASSERT_NE(colon, std::string::npos) << "give it as printed: \"<project>: <steps>\"";
        runner.Start(text.substr(0, colon));
        for (const sequences::Step& step : sequences::ParseSteps(text.substr(text.find_first_not_of(" ", colon + 1)))) {
            const auto f = runner.Take(step);
            ASSERT_FALSE(f) << sequences::Text(step) << "\n" << f->rule << ": " << f->detail;
        }
    }
}

// Every step's text reads back as the same step, so a printed sequence is a case as it stands.
TEST(SequenceStepsTest, EveryStepReadsBackFromItsText)
{
    using sequences::Act;
    const char* const texts[] = {
        "run D14 yes", "run D23 no", "reopen", "look F05", "pair plan=2 row=13 entry=1", "share plan=1 main=0",
        "share plan=3 main=blank", "pick F15 plan=1 group=2 row=3 entry=4", "count F16 plan=2 group=0 row=1 n=0",
        "master delete F15 plan=1 group=0 row=1 yes", "master x10 F16 plan=1 group=1 row=2 col=3 no",
        "master link-out F15 plan=1 group=0 row=1 entry=2 yes", "master insert F16 plan=3 group=1 row=2 no", "master append F15 plan=1 group=0 row=1 yes", "cell F05 plan=2 row=3 col=4 entry=1",
        "figure F01 box=2 value=2000", "own-machine-out plan=2", "damage cut=500",
        "damage flip=0", "damage header=records-at", "damage records-at+flip=250"};
    for (const char* text : texts) EXPECT_EQ(sequences::Text(sequences::ParseStep(text)), text);
    EXPECT_THROW(sequences::ParseStep("run"), std::exception);
    EXPECT_THROW(sequences::ParseStep("share plan=1"), std::exception);
    EXPECT_EQ(sequences::ParseSteps("reopen; run D11 yes").size(), 2u);
}

}  // namespace

