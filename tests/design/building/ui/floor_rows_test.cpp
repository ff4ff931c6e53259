// Floor rows changed in the building overview after the floors were drawn:
// the notice of the ticks that no longer fit, its one-step fix, the systems
// of a copied or split row, and a floor copy onto the new row, as the user
// meets them: the overview's rows edited and the window closed, then the
// plan editor's copy and the heat-load run.
#include "tests/design/building/ui/RowChangeFixture.h"

#include <algorithm>

namespace {

TEST_F(FloorRowsTest, ASchoolsTopRowSplitAfterDrawing)
{
    School(3);
    EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "100"));
    Open();
    // 2～3F becomes 2F, and a copy of it 3F.
    const int upper = RowOf(2);
    EnterRange(upper, "2", "2");
    const int copy = CopyRow(upper);
    ASSERT_EQ(Floor()->GetRowItemData(copy), -1);
    EnterRange(copy, "3", "3");
    // The offer to copy 2F's plan to 3F is declined: 3F stays empty.
    Close(-1, vb::vbNo);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].prompt, CopyOffer({"3F ← 2F"}));
    EXPECT_EQ(offers[0].style, vb::vbYesNo + vb::vbQuestion);
    EXPECT_EQ(offers[0].title, "建物概要");
    EXPECT_TRUE(Ticks(3).empty());

    // No room stands over 2F yet: its classrooms keep the roof, 1F its slab, and nothing is asked.
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "100"));
    EXPECT_EQ(Ticks(1), std::vector<std::string>(4, "010"));

    // The new row (FloorID 3) has 2F's systems in both plans, its outdoor-air
    // unit its own.
    for (int plan : {1, 2}) {
        EXPECT_EQ(Systems(plan, 2), (std::vector<std::string>{"1 1 0,0", "2 3 0,0"}));
        EXPECT_EQ(Systems(plan, 3), Systems(plan, 2));
    }
    // A floor copy of 2F onto it leaves no room unset: every room on 3F's own
    // systems; it names the roofs it moves from 2F to 3F.
    const std::string question = CopyFloor({{"RF", 0}, {"3F", 3}, {"2F", 2}, {"1F", 1}}, 2, 3);
    EXPECT_EQ(question, std::string(kCopyAskMessage) +
                            "\r\n\r\n次の室は複写先の階が上または下に重なるため、屋根・土間床の指定を外します。"
                            "\r\n    2F: [1]室1 (屋根を 3F へ移す)\r\n    2F: [2]室2 (屋根を 3F へ移す)"
                            "\r\n    2F: [3]室3 (屋根を 3F へ移す)\r\n    2F: [4]室4 (屋根を 3F へ移す)");
    for (int plan : {1, 2}) EXPECT_EQ(Assignments(plan, 3), std::vector<std::string>(4, "3,1/3,2"));
    EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "100"));
    EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "000"));
}

// A row split after its floor was drawn, as two new users met it: the
// school's 2～6F row made 2～5F and 6F, by copying the row or by typing 6F
// on an empty row. The overview offers to copy 2～5F's plan to 6F. With Yes
// the heat sources carry what the unsplit building gave; with No, 6F is
// left out of the loads and the heat-load run says so.
TEST_F(FloorRowsTest, ASplitRowIsOfferedItsSourcesPlanAndKeepsTheLoads)
{
    School(6);
    HeatLoads();
    const std::string unsplit = HeatSources(1) + HeatSources(2);
    // Plan 1's main heat source at its cooling peak.
    const auto coolingPeak = [] {
        const Maxfuka2Day d = Read<Maxfuka2Record>("MAXFUKA2.WK1", 1).ReiDan[0];
        return d.Jikoku[d.SaidaiJikoku.Int()].Goukei.Int();
    };
    const int64_t unsplitCooling = coolingPeak();
    struct Case {
        const char* name;
        bool typed;
        int answer;
    } cases[] = {{"copied, Yes", false, vb::vbYes},
                 {"typed on an empty row, Yes", true, vb::vbYes},
                 {"copied, No", false, vb::vbNo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        School(6);
        offers.clear();
        Open();
        const int upper = RowOf(2);
        EnterRange(upper, "2", "5");
        EnterRange(c.typed ? RowOf(0) : CopyRow(upper), "6", "6");
        // Declined, 6F holds no room over 2～5F's, which keep their roof: nothing to ask.
        Close(c.answer == vb::vbYes ? vb::vbYes : -1, c.answer);
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0].prompt, CopyOffer({"6F ← 2～5F"}));
        // The new row (FloorID 3) has 2～5F's systems either way.
        for (int plan : {1, 2}) EXPECT_EQ(Systems(plan, 3), Systems(plan, 2));
        if (c.answer == vb::vbNo) {
            EXPECT_TRUE(Ticks(3).empty());
            prompts.AnswerMsgBox(std::string(clsCalcNetuFuka::kRowsWithoutRooms) + "\r\n\r\n    6F\r\n\r\n" +
                                     clsCalcNetuFuka::kRowsWithoutRoomsRemedy,
                                 vb::vbOK);
            HeatLoads();
            const int64_t cooling = coolingPeak();
            std::printf("cooling peak: %lld W unsplit, %lld W with 6F empty\n", static_cast<long long>(unsplitCooling),
                        static_cast<long long>(cooling));
            EXPECT_LT(cooling, unsplitCooling);
            continue;
        }
        // 6F's classrooms under the roof, on 6F's own systems; 2～5F's no longer.
        EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "100"));
        EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "000"));
        for (int plan : {1, 2}) EXPECT_EQ(Assignments(plan, 3), std::vector<std::string>(4, "3,1/3,2"));
        if (c.typed) continue;  // its new row has no outer wall yet
        HeatLoads();
        EXPECT_EQ(HeatSources(1) + HeatSources(2), unsplit);
    }
}

// A row over a pilotis split after drawing: the school's 2～4F row, its
// classrooms over a pilotis (P-1), made 2F and 3～4F either way round. The
// pilotis lies under 2F: the row holding 2F keeps it, the other has none
// (the copy gets none; the saved row's rooms are named and set on Yes), and
// the heat sources carry what the unsplit building gave.
TEST_F(FloorRowsTest, ASplitRowKeepsItsPilotisUnderTheStoreyItLiesUnder)
{
    const auto school = [this] {
        School(4);
        Build().BuildingWall(tatemono::kHekitaiPiloty, 1, 0.9, "P-1").Layer(0, 7, 150, 1.6, 2013, 0.094);
        Build().Layer(0, 7, 25, 0.028, 45, 0.893);
        for (int n = 0; n < 4; ++n) Build().EditRoom(2, n, [](ShituRecord& r) { r.KuucyouShitu.PirotyFLG.SetInt(1); });
    };
    // The rooms' roof and slab ticks and pilotis ("10/1": a roof and a pilotis).
    const auto floorsOf = [](int floorId) {
        std::vector<std::string> out;
        for (int n = 0; n < 4; ++n) {
            const KuucyouShituCommon c = Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(floorId, n)).KuucyouShitu;
            out.push_back(c.YaneFLG.Text() + c.DomayukaFLG.Text() + "/" + c.PirotyFLG.Text());
        }
        return out;
    };
    school();
    HeatLoads();
    const std::string unsplit = HeatSources(1) + HeatSources(2);
    const struct {
        const char* name;
        const char *saved[2], *made[2];
        const char* named;  // the rooms' line of the ticks' notice
        std::vector<std::string> savedRooms, madeRooms;
    } cases[] = {
        {"2F kept, 3～4F made", {"2", "2"}, {"3", "4"}, "2F: [1]室1 (屋根を 3～4F へ移す)", std::vector<std::string>(4, "00/1"),
         std::vector<std::string>(4, "10/0")},
        {"3～4F kept, 2F made", {"3", "4"}, {"2", "2"}, "3～4F: [1]室1 (ピロティを 2F へ移す)", std::vector<std::string>(4, "10/0"),
         std::vector<std::string>(4, "00/1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        school();
        offers.clear();
        notices.clear();
        Open();
        const int row = RowOf(2);
        EnterRange(row, c.saved[0], c.saved[1]);
        EnterRange(CopyRow(row), c.made[0], c.made[1]);
        Close(vb::vbYes, vb::vbYes);
        ASSERT_EQ(offers.size(), 1u);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].prompt.find(std::string("\r\n    ") + c.named + "\r\n"), std::string::npos)
            << notices[0].prompt;
        EXPECT_EQ(DefaultMsgBoxAnswer(notices[0].style), vb::vbYes) << "they move with the storey: Enter moves them";
        EXPECT_EQ(floorsOf(2), c.savedRooms);
        EXPECT_EQ(floorsOf(3), c.madeRooms);
        HeatLoads();
        EXPECT_EQ(HeatSources(1) + HeatSources(2), unsplit);
    }
}

// A 1F + 2～3F school whose upper classrooms stand over a pilotis (under 2F)
// and under the roof (over 3F), split into 2F and 3F, 2F's plan copied to 3F:
// the ticks question names the roofs that move to 3F and asks by default to
// move them, so that Enter on both questions gives the loads of the school
// drawn storey by storey from the start (pilotis under 2F, roof over 3F).
TEST_F(FloorRowsTest, ASplitWithItsPlanCopiedKeepsTheRoofOnTopAndThePilotisBelowByDefault)
{
    const auto pilotis = [this] {
        Build().BuildingWall(tatemono::kHekitaiPiloty, 1, 0.9, "P-1").Layer(0, 7, 150, 1.6, 2013, 0.094);
        Build().Layer(0, 7, 25, 0.028, 45, 0.893);
    };
    // Drawn storey by storey: 3F (FloorID 3) a floor copy of 2F, its roof on, 2F's off; the pilotis under 2F alone.
    School(2);
    pilotis();
    Build().Building(3, 0).Floor(3, 3, 3).FloorWalls(2, 3.5, 2.6, 0.827, 5.9, 0.95, 1, {0, 0, 40, 0}).OuterWallLayers(3);
    for (int plan : {1, 2}) {
        Build().Keitou(plan, 3, 1, 1, 1).Keitou(plan, 3, 2, 2, 3);
        Build().KeitouAir(plan, 3, 0, 0, 0, true).KeitouAir(plan, 3, 1, 0, 0, true);
    }
    for (int n = 0; n < 4; ++n)
        Build().EditRoom(2, n, [](ShituRecord& r) {
            r.KuucyouShitu.YaneFLG.SetInt(0);
            r.KuucyouShitu.PirotyFLG.SetInt(1);
        });
    CopyFloor({{"RF", 0}, {"3F", 3}, {"2F", 2}, {"1F", 1}}, 2, 3);
    for (int n = 0; n < 4; ++n) Build().EditRoom(3, n, [](ShituRecord& r) { r.KuucyouShitu.PirotyFLG.SetInt(0); });
    const auto fromStart = HeatLoads();
    const int64_t heating = PeakLoad(1);

    // 2～3F drawn as one row, then split in the overview, both questions answered by Enter.
    struct Path {
        const char* name;
        int ticks;
    } paths[] = {{"Enter twice", vb::vbYes}, {"No to the ticks", vb::vbNo}};
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        StartAgain();
        School(3);
        pilotis();
        for (int n = 0; n < 4; ++n) Build().EditRoom(2, n, [](ShituRecord& r) { r.KuucyouShitu.PirotyFLG.SetInt(1); });
        offers.clear();
        notices.clear();
        Open();
        const int upper = RowOf(2);
        EnterRange(upper, "2", "2");
        EnterRange(CopyRow(upper), "3", "3");
        Close(p.ticks, vb::vbYes);
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(DefaultMsgBoxAnswer(offers[0].style), vb::vbYes);
        ASSERT_EQ(notices.size(), 1u) << "one question: every tick named moves";
        EXPECT_EQ(notices[0].prompt,
                  "階の構成が変わったため、次の室の屋根・土間床・ピロティは、平面図を複写した階へ移ります。\r\n"
                  "    2F: [1]室1 (屋根を 3F へ移す)\r\n    2F: [2]室2 (屋根を 3F へ移す)\r\n"
                  "    2F: [3]室3 (屋根を 3F へ移す)\r\n    2F: [4]室4 (屋根を 3F へ移す)\r\n\r\n"
                  "元の階の室の指定を移しますか? (いいえ: 元の階にも残します)");
        EXPECT_EQ(DefaultMsgBoxAnswer(notices[0].style), vb::vbYes);
        const auto loads = HeatLoads();
        if (p.ticks == vb::vbYes) {
            EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "000"));
            EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "100"));
            ExpectSameLoads(loads, fromStart);
            continue;
        }
        // Kept on 2F as well: a roof too many, as Enter gave before.
        EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "100"));
        std::printf("heating peak: %lld W drawn so, %lld W with the roof kept on 2F too\n",
                    static_cast<long long>(heating), static_cast<long long>(PeakLoad(1)));
        EXPECT_GT(PeakLoad(1), heating);
    }
}

// A 5F penthouse row typed over the school's 2～4F row, its plan not drawn
// yet: nothing stands over 4F's classrooms, so they keep their roof and
// nothing is asked; the loads are those of the school whose penthouse row
// was there, still empty, from the start.
TEST_F(FloorRowsTest, AnEmptyPenthouseRowTypedOverTheTopRowAsksNothingAndKeepsTheRoof)
{
    School(4);
    Build().Building(5, 0).Floor(3, 5, 5);
    const std::string empty5F = std::string(clsCalcNetuFuka::kRowsWithoutRooms) + "\r\n\r\n    5F\r\n\r\n" +
                                clsCalcNetuFuka::kRowsWithoutRoomsRemedy;
    prompts.AnswerMsgBox(empty5F, vb::vbOK);
    const auto fromStart = HeatLoads();

    StartAgain();
    School(4);
    Open();
    TypeStoreys(0, "5");
    EnterRange(RowOf(0), "5", "5");
    Close(-1);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "100"));
    prompts.AnswerMsgBox(empty5F, vb::vbOK);
    ExpectSameLoads(HeatLoads(), fromStart);
}

TEST_F(FloorRowsTest, ABasementAddedAfterDrawingLoadsAsIfDrawnFromTheStart)
{
    // The building drawn from the start with its basement: B1 (FloorID 3)
    // copied from 1F, whose rooms then stand on no ground slab.
    School(2);
    Build().Building(2, 1).Floor(3, -1, -1).FloorWalls(2, 3.5, 2.6, 0.827, 5.9, 0.95, 1, {0, 0, 40, 0}).OuterWallLayers(3);
    for (int plan : {1, 2}) {
        Build().Keitou(plan, 3, 1, 1, 1).Keitou(plan, 3, 2, 2, 3);
        Build().KeitouAir(plan, 3, 0, 0, 0, true).KeitouAir(plan, 3, 1, 0, 0, true);
    }
    for (int n = 0; n < 4; ++n) Build().EditRoom(1, n, [](ShituRecord& r) { r.KuucyouShitu.DomayukaFLG.SetInt(0); });
    CopyFloor({{"RF", 0}, {"2F", 2}, {"1F", 1}, {"B1F", 3}}, 1, 3);
    EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "011"));
    const auto fromStart = HeatLoads();

    // The same school drawn without it; the basement row then added in the
    // overview as a copy of 1F, whose plan the overview offers to copy.
    StartAgain();
    School(2);
    Open();
    TypeStoreys(1, "1");
    const int basement = CopyRow(RowOf(1));
    EnterRange(basement, "-1", "-1");
    Close(vb::vbYes, vb::vbYes);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].prompt, CopyOffer({"B1F ← 1F"}));
    // The notice names 1F's classrooms, which stand on the ground no longer.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].prompt,
              "階の構成が変わったため、次の室の屋根・土間床・ピロティは、平面図を複写した階へ移ります。\r\n"
              "    1F: [1]室1 (土間床を B1F へ移す)\r\n    1F: [2]室2 (土間床を B1F へ移す)\r\n"
              "    1F: [3]室3 (土間床を B1F へ移す)\r\n    1F: [4]室4 (土間床を B1F へ移す)\r\n\r\n"
              "元の階の室の指定を移しますか? (いいえ: 元の階にも残します)");
    EXPECT_EQ(DefaultMsgBoxAnswer(notices[0].style), vb::vbYes) << "Enter moves them";
    EXPECT_EQ(Ticks(1), std::vector<std::string>(4, "000"));
    EXPECT_EQ(Systems(1, 3), Systems(1, 1));
    EXPECT_EQ(Systems(2, 3), Systems(2, 1));

    // The basement drawn by the overview's copy of 1F: the loads of every
    // room, system and heat source are those of the building drawn with it
    // from the start.
    EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "011"));
    ExpectSameLoads(HeatLoads(), fromStart);
}

// The school's top row split and a basement added after the floors were
// drawn reset the system stages; the heat-source and air-conditioning
// windows, each opened and closed once without an edit, complete them again
// and write nothing else, so the floor plans and the heat-load run open.
TEST_F(FloorRowsTest, TheSystemWindowsLookedAtOnceCompleteTheStagesARowChangeReset)
{
    // The school as its windows left it complete: its use, area, structure and slabs named, an air-
    // cooled chiller on the roof, the outdoor-air units on the main system.
    School(3);
    Complete();
    Build().Header("1111111");
    for (int plan : {1, 2}) {
        Build().NetugenSystem(plan, SystemRecords::NetugenMain, ProjectBuilder::AirCooledChiller());
        Build().NetugenSystem(plan, SystemRecords::NetugenMain + 1, NetugenSystemRecord{});
        KuucyouSystemRecord ac = Read<KuucyouSystemRecord>("SYSTEM.WK" + std::to_string(plan), 3);
        for (SecchiIchi* at : {&ac.KuucyoukiSecchi, &ac.GaicyoukiSecchi}) {
            at->SecchiIchiID1.SetInt(2);
            at->SecchiIchiID2.SetInt(2);
            at->SecchiFloorID.SetInt(0);
        }
        ac.DuctHoushiki.SetInt(1);
        ac.VavSeigyo.SetInt(0);
        Build().KuucyouSystem(plan, 1, ac);
        for (int floorId : {1, 2}) Build().EditKeitou(plan, floorId, 1, [](KeitouRecord& r) { r.NetugenSystemNo.SetInt(1); });
    }
    Open();
    const int upper = RowOf(2);
    EnterRange(upper, "2", "2");
    EnterRange(CopyRow(upper), "3", "3");
    TypeStoreys(1, "1");
    EnterRange(CopyRow(RowOf(1)), "-1", "-1");
    // The close names the stages the new rows set back and the windows they wait for;
    // the plans not copied, no room stands over 2F or under 1F yet: no tick to move.
    Close(-1, vb::vbNo);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].prompt, CopyOffer({"3F ← 2F", "B1F ← 1F"}));
    const ScriptedMessages::Shown& told = prompts.ShownPrompts().back();
    EXPECT_EQ(told.prompt, std::string(kStagesResetNotice) +
                               "\r\n    「熱源システム」\r\n    「空調システム」\r\n    「熱負荷計算」\r\n\r\n"
                               "「熱源システム」「空調システム」の順に画面を開いて行の系統と機器の置き場所を確かめ、閉じてください。"
                               "閉じるまで「各階平面図」から後の作業は開けません。そのあと「熱負荷計算」から計算をやり直してください。");
    EXPECT_EQ(told.style, vb::vbInformation);
    const std::string reset = StageFlags();
    ASSERT_EQ(reset.substr(0, 4), "1000") << "the system and heat-load stages start again";
    const int floorPlans = FindWorkItem("F04"), heatLoad = FindWorkItem("D11");
    EXPECT_EQ(UnavailableReason(floorPlans, true, reset, true), "「各階平面図」は開けません。「熱源システム」が完了していません。");

    // Both windows in the user's order, looked at and closed.
    const std::string systems = ReadFile(WorkPath("SYSTEM.WK1")) + ReadFile(WorkPath("KEITOU.WK1")) +
                                ReadFile(WorkPath("SYSTEM.WK2")) + ReadFile(WorkPath("KEITOU.WK2"));
    const std::size_t asked = prompts.ShownPrompts().size();
    LookAtTheSystemWindows();
    EXPECT_EQ(prompts.ShownPrompts().size(), asked) << "nothing to confirm";
    const std::string done = StageFlags();
    EXPECT_EQ(done, "111" + reset.substr(3));
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK1")) + ReadFile(WorkPath("KEITOU.WK1")) + ReadFile(WorkPath("SYSTEM.WK2")) +
                  ReadFile(WorkPath("KEITOU.WK2")),
              systems);
    EXPECT_EQ(UnavailableReason(floorPlans, true, done, true), "");
    EXPECT_EQ(UnavailableReason(heatLoad, true, done, true), "");

    // Looked at again with the stages complete: nothing is written, the header included.
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    LookAtTheSystemWindows();
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);

    // The basement drawn by a floor copy of 1F, and the loads run: they
    // leave out 3F, whose plan is still empty, and say so.
    CopyFloor({{"RF", 0}, {"3F", 3}, {"2F", 2}, {"1F", 1}, {"B1F", 4}}, 1, 4);
    prompts.AnswerMsgBox(std::string(clsCalcNetuFuka::kRowsWithoutRooms) + "\r\n\r\n    3F\r\n\r\n" +
                             clsCalcNetuFuka::kRowsWithoutRoomsRemedy,
                         vb::vbOK);
    HeatLoads();
}

// A split whose plan copy is declined leaves every room as drawn, and asks
// nothing of their ticks; saved again without a change of rows, nothing is
// offered or asked.
TEST_F(FloorRowsTest, ASplitWithItsCopyDeclinedChangesNoRoom)
{
    School(3);
    const std::string rooms = ReadFile(WorkPath("HEIMENZ1.WK$"));
    const std::string plans = ReadFile(WorkPath("HEIMENZ3.WK1")) + ReadFile(WorkPath("HEIMENZ3.WK2"));
    const std::string lines = ReadFile(WorkPath("HEIMENZ2.WK$"));
    Open();
    EnterRange(RowOf(2), "2", "2");
    EnterRange(CopyRow(RowOf(2)), "3", "3");
    Close(-1, vb::vbNo);
    EXPECT_TRUE(notices.empty());
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ1.WK$")), rooms);
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ2.WK$")), lines);
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ3.WK1")) + ReadFile(WorkPath("HEIMENZ3.WK2")), plans);
    Open();
    Close(-1);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(offers.size(), 1u);
}

// A row moved below ground after its floor was drawn: the school's 3F row
// (a copy of 2F, under the roof) typed as B1. Its rooms now stand under 1F
// in the soil; 1F's stand on it, 2F's under the sky: Enter names and sets
// each so.
TEST_F(FloorRowsTest, ARowMovedBelowGroundTakesTheSoilAndLeavesTheRoofToTheStoreyNowOnTop)
{
    School(2);
    Complete();
    EmptyRowOver(3);
    CopyFloor({{"RF", 0}, {"3F", 3}, {"2F", 2}, {"1F", 1}}, 2, 3);
    for (int n = 0; n < 4; ++n) Build().EditRoom(2, n, [](ShituRecord& r) { r.KuucyouShitu.YaneFLG.SetInt(0); });
    EnterOnEveryQuestion enter({});
    Open();
    TypeStoreys(1, "1");
    EnterRange(RowOf(3), "-1", "-1");
    ASSERT_TRUE(CloseWindow(w));
    const auto asked = enter.Asked(kTicksQuestion);
    ASSERT_EQ(asked.size(), 1u);
    std::string lines;
    for (int n = 1; n <= 4; ++n) lines += "\r\n    2F: [" + std::to_string(n) + "]室" + std::to_string(n) + " (屋根を付ける)";
    for (int n = 1; n <= 4; ++n) lines += "\r\n    1F: [" + std::to_string(n) + "]室" + std::to_string(n) + " (土間床を外す)";
    for (int n = 1; n <= 4; ++n)
        lines += "\r\n    B1F: [" + std::to_string(n) + "]室" + std::to_string(n) + " (屋根を外す・土間床を付ける・地下壁を付ける)";
    EXPECT_EQ(asked[0].prompt, "階の構成が変わったため、次の室の屋根・土間床・ピロティ・地下壁の指定が、上下の階に描かれた室と合っていません。" +
                                   lines + "\r\n\r\n描かれた階と場所に合わせて指定し直しますか? (いいえ: 今の指定のままにします)");
    EXPECT_EQ(DefaultMsgBoxAnswer(asked[0].style), vb::vbYes);
    EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "100"));
    EXPECT_EQ(Ticks(1), std::vector<std::string>(4, "000"));
    EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "011"));
}

// Every row change a user makes after the floors were drawn, each question
// it raises answered by Enter (the user's own choices apart: the deletion
// confirmed, a copy declined where the case says so): each roof and slab
// stays with the storey and place it was drawn on (an empty row holds no
// rooms, so the roof stays on the top storey drawn), and every
// result of the chain equals that of the building drawn so from the start,
// byte for byte: the room, system and heat-source loads, the capacities,
// the estimate's lines and yen, the annual loads and the charges of both
// running-cost methods. F04's floor copy is the plan editor's.
TEST_F(FloorRowsTest, EveryRowChangeAnsweredByEnterLoadsAsTheBuildingDrawnSo)
{
    const std::pair<std::string, int> deleteYes{"この行を削除します。", vb::vbYes};
    const std::pair<std::string, int> copyNo{kCopyOffer, vb::vbNo};
    const std::string standsQuestion = "階の構成が変わったため、次の室の屋根・土間床・ピロティの指定が、上下の階に描かれた室と合っていません。";
    struct Case {
        const char* name;
        std::function<void()> start;    // the school as drawn before the change
        std::function<void()> change;   // in the overview (and the plan editor), the window then closed
        std::function<void()> drawnSo;  // the school drawn so from the start
        std::vector<std::pair<std::string, int>> choices;
        const char* ticksQuestion;      // the start of the one ticks question Enter answers; null: none is asked
    };
    const auto fourStoreys = [this] {
        School(4);
        Complete();
    };
    const auto threeStoreysUnder = [this](int above) {
        return [this, above] {
            School(3);
            Complete();
            Build().Building(above, 0);
        };
    };
    const auto split = [this] {
        EnterRange(RowOf(2), "2", "3");
        ClickCell(Floor(), colKaidaka, RowOf(2));
        w->mnuEditCopy_Click();
        Activate();
        EnterRange(RowOf(-1), "4", "4");
    };
    const auto splitDrawnSoEmpty = [this] {
        School(3);
        Complete();
        EmptyRowOver(4);
    };
    const Case cases[] = {
        {"2～4F split, its plan copied", fourStoreys, split, [this] { ThreeRows(); }, {deleteYes}, "階の構成が変わったため、次の室の屋根・土間床・ピロティは"},
        {"2～4F split, the copy declined", fourStoreys, split, splitDrawnSoEmpty, {deleteYes, copyNo}, nullptr},
        {"2～4F split, the copy declined, then F04's floor copy", fourStoreys,
         [&] {
             split();
             ASSERT_TRUE(CloseWindow(w));
             const std::string question = CopyFloor({{"RF", 0}, {"4F", 3}, {"2～3F", 2}, {"1F", 1}}, 2, 3);
             EXPECT_EQ(question, std::string(kCopyAskMessage) +
                                     "\r\n\r\n次の室は複写先の階が上または下に重なるため、屋根・土間床の指定を外します。"
                                     "\r\n    2～3F: [1]室1 (屋根を 4F へ移す)\r\n    2～3F: [2]室2 (屋根を 4F へ移す)"
                                     "\r\n    2～3F: [3]室3 (屋根を 4F へ移す)\r\n    2～3F: [4]室4 (屋根を 4F へ移す)");
         },
         [this] { ThreeRows(); }, {deleteYes, copyNo}, nullptr},
        {"2～3F copied onto a new 4F", threeStoreysUnder(4),
         [this] {
             ClickCell(Floor(), colKaidaka, RowOf(2));
             w->mnuEditCopy_Click();
             Activate();
             EnterRange(RowOf(-1), "4", "4");
         },
         [this] { ThreeRows(); }, {deleteYes}, "階の構成が変わったため、次の室の屋根・土間床・ピロティは"},
        {"4F deleted and 2～3F made 2～4F", [this] { ThreeRows(); },
         [this] {
             DeleteRowOf(3);
             EnterRange(RowOf(2), "2", "4");
         },
         fourStoreys, {deleteYes}, standsQuestion.c_str()},
        {"the top row 4F deleted", [this] { ThreeRows(); }, [this] { DeleteRowOf(3); }, threeStoreysUnder(4), {deleteYes},
         standsQuestion.c_str()},
        {"the bottom row 1F deleted", [this] { ThreeRows(); }, [this] { DeleteRowOf(1); }, [this] { ThreeRowsWithout1F(); },
         {deleteYes}, standsQuestion.c_str()},
        {"the top row 4F deleted under an empty 5F penthouse row",
         [this] {
             ThreeRows();
             EmptyRowOver(5, 4, 3);
         },
         [this] { DeleteRowOf(3); },
         [this] {
             School(3);
             Complete();
             EmptyRowOver(5, 4, 2);
         },
         {deleteYes}, standsQuestion.c_str()},
        {"地上階数 lowered to 3 under 4F, then 4F deleted", [this] { ThreeRows(); },
         [this] {
             TypeStoreys(0, "3");
             ClickCell(Floor(), colKaidaka, RowOf(1));
             // Refused at the close as the range would be when typed; the row goes.
             EXPECT_FALSE(CloseWindow(w));
             DeleteRowOf(3);
         },
         threeStoreysUnder(3), {deleteYes}, standsQuestion.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectChangedAsDrawnSo(c.name, c.drawnSo, c.start, c.change, c.choices, 3, [&](const EnterOnEveryQuestion& enter) {
            const auto ticks = enter.Asked(kTicksQuestion);
            ASSERT_EQ(ticks.size(), c.ticksQuestion ? 1u : 0u);
            if (c.ticksQuestion) {
                EXPECT_EQ(ticks[0].prompt.rfind(c.ticksQuestion, 0), 0u) << ticks[0].prompt;
            }
        });
    }
}

// The top or the bottom row deleted and the question answered No: the
// building is left without its roof (or its slab), as Enter left it before,
// and its heating peak falls short of the building drawn so.
TEST_F(FloorRowsTest, NoToTheQuestionAfterADeletionLeavesTheBuildingOpenAndSaysWhatItLoses)
{
    const struct {
        const char* name;
        int deleted;
        bool penthouse;     // an empty 5F row over 4F
        const char* named;  // the first room's line of the question
    } cases[] = {{"4F deleted", 3, false, "2～3F: [1]室1 (3F の屋根を付ける)"},
                 {"1F deleted", 1, false, "2～3F: [1]室1 (2F の土間床を付ける)"},
                 {"4F deleted under an empty 5F row", 3, true, "2～3F: [1]室1 (3F の屋根を付ける)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto school = [&] {
            ThreeRows();
            if (c.penthouse) EmptyRowOver(5, 4, 3);
        };
        StartAgain();
        school();
        EnterOnEveryQuestion enter({{"この行を削除します。", vb::vbYes}, {kTicksQuestion, vb::vbNo}});
        Open();
        DeleteRowOf(c.deleted);
        ASSERT_TRUE(CloseWindow(w));
        const auto ticks = enter.Asked(kTicksQuestion);
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_NE(ticks[0].prompt.find(std::string("\r\n    ") + c.named + "\r\n"), std::string::npos) << ticks[0].prompt;
        EXPECT_EQ(DefaultMsgBoxAnswer(ticks[0].style), vb::vbYes) << "Enter gives the building as it will stand";
        HeatLoads();
        const int64_t open = PeakLoad(1);
        // The same answered Yes.
        StartAgain();
        school();
        EnterOnEveryQuestion yes({{"この行を削除します。", vb::vbYes}});
        Open();
        DeleteRowOf(c.deleted);
        ASSERT_TRUE(CloseWindow(w));
        HeatLoads();
        std::printf("%s: heating peak %lld W as it stands, %lld W answered No (%.1f %%)\n", c.name,
                    static_cast<long long>(PeakLoad(1)), static_cast<long long>(open),
                    100.0 * double(open - PeakLoad(1)) / double(PeakLoad(1)));
        EXPECT_LT(open, PeakLoad(1));
    }
}


// The storey counts are no run's input but the check of the rows against
// them: the school of rows 1F and 2～3F gives every figure of the chain
// alike whether the overview says 3 storeys above ground, or 4 as it still
// does after its 4F row was deleted, or 1 below ground it has no row for.
TEST_F(FloorRowsTest, StoreysNoRowStandsForChangeNoFigure)
{
    vrktest::ChainResults counted;
    for (const auto& [above, below] : {std::pair{3, 0}, std::pair{4, 0}, std::pair{3, 1}}) {
        SCOPED_TRACE(std::to_string(above) + " above, " + std::to_string(below) + " below");
        StartAgain();
        School(3);
        Complete();
        Build().Building(above, below).StoreyExtent();
        EnterOnEveryQuestion enter({});
        const vrktest::ChainResults now = Chain();
        if (counted.Files.empty()) {
            counted = now;
            continue;
        }
        ExpectSameResults(now, counted);
    }
}

// An earlier release stored rows the building cannot have: on the 3-storey
// school a 24F row, a basement it lacks, 2F a second time, and a 9F row
// drawn with rooms. The open names them, every run refuses to count them,
// the overview refuses its close row by row, and once the rows are gone the
// runs count the building's own storeys.
TEST_F(FloorRowsTest, RowsPastTheBuildingFromAnEarlierReleaseAreNamedRefusedAndNeverCounted)
{
    School(3);
    Complete();
    Build().Floor(3, 24, 24).Floor(4, -1, -1).Floor(5, 2, 2).Floor(6, 9, 9);
    for (int n = 0; n < 2; ++n) Build().Room(6, 0, 1, "室" + std::to_string(n + 1));
    const std::string named =
        "建物概要のフロアに、この建物にない階または他の行と重なる階の行があります。\r\n"
        "\r\n    24F (地上階数 3 階、地下階数 0 階の建物にない階)"
        "\r\n    B1F (地上階数 3 階、地下階数 0 階の建物にない階)"
        "\r\n    2F (2～3F と重なっています)"
        "\r\n    9F (地上階数 3 階、地下階数 0 階の建物にない階)"
        "\r\n\r\nこれらの行を直すまで、熱負荷・機器容量・コストの計算はできません。"
        "「建物概要」で行の階を直すか行を削除するか、地上階数・地下階数を直してください。";
    // Named at open.
    prompts.AnswerMsgBox(named, vb::vbOK);
    EXPECT_FALSE(TellFloorRowsPastBuilding());
    ASSERT_FALSE(prompts.ShownPrompts().empty());
    EXPECT_EQ(prompts.ShownPrompts().back().prompt, named);
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbExclamation);

    // No run counts them: each refuses before it reads a result, with the same words.
    const auto refusal = [](CalcEngine& engine) {
        ScriptedProgress progress;
        int16_t position = 1;
        try {
            engine.Calc(progress, 10, position);
        } catch (const VrkError& e) {
            return std::string(e.what());
        }
        return std::string("(counted)");
    };
    {
        // The runs after it refuse alike (floor_rows_runs_test).
        clsCalcNetuFuka heatLoad;
        EXPECT_EQ(refusal(heatLoad), named);
    }

    // The overview refuses its close at each such row in turn, in the range
    // dialog's words, and the row deleted cures it.
    Open();
    const struct {
        int floorId;
        const char* refusal;
    } rows[] = {
        {3, "24～24階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。\r\n\r\n建物の階の範囲で入力するか、先に地上階数・地下階数を直してください。"},
        {4, "-1～-1階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。\r\n\r\n建物の階の範囲で入力するか、先に地上階数・地下階数を直してください。"},
        {5, "2～2階 は 2行目のフロア 2～3階 と重なっています。\r\n\r\n1 つの階は 1 行にだけ入力してください。"},
        {6, "9～9階 はこの建物の階ではありません (地上階数 3 階、地下階数 0 階)。\r\n\r\n建物の階の範囲で入力するか、先に地上階数・地下階数を直してください。"},
    };
    for (const auto& r : rows) {
        const std::string row = std::to_string(RowOf(r.floorId)) + "行目";
        // An overlap names the way to free the storeys for the row: the other row narrowed first.
        const std::string step = r.floorId != 5 ? "" :
            "2行目の階を使うときは、先に 2行目のフロアをダブルクリックして 2行目の階を狭めてから、" + row + "の階を入力してください。";
        const std::string text = "フロア " + row + "の階を確定できません。\r\n\r\n" + r.refusal + step;
        prompts.AnswerMsgBox(text, vb::vbOK);
        EXPECT_FALSE(CloseWindow(w)) << r.refusal;
        EXPECT_EQ(prompts.ShownPrompts().back().prompt, text);
        EXPECT_EQ(Floor()->ActiveRow(), RowOf(r.floorId)) << "the row refused is the one shown";
        prompts.AnswerMsgBox("この行を削除します。", vb::vbYes);
        DeleteRowOf(r.floorId);
    }
    ASSERT_TRUE(CloseWindow(w));
    EXPECT_TRUE(FindFloorRowsPastBuilding().empty());
    // The school's own storeys are counted, as drawn without those rows.
    const auto loads = HeatLoads();
    StartAgain();
    School(3);
    Complete();
    ExpectSameLoads(HeatLoads(), loads);
}

// Lowered storey counts and 複写 make rows the building cannot have without
// typing their storeys: each is named where it comes in.
TEST_F(FloorRowsTest, RowsMadeByALoweredCountOrACopyAreNamedWhereTheyComeIn)
{
    School(3);
    Complete();
    Open();
    prompts.AnswerMsgBox("地上階数 2 階、地下階数 0 階の建物にない階の行があります。\r\n    フロア 2行目 (2～3階)\r\n\r\n"
                         "行の階を直すか行を削除するか、階数を直してください。このままでは建物概要を閉じられません。",
                         vb::vbOK);
    TypeStoreys(0, "2");
    ClickCell(Floor(), colKaidaka, 1);
    EXPECT_EQ(prompts.Unanswered(), 0u) << "the lowered count is named as it is left";
    TypeStoreys(0, "3");
    ClickCell(Floor(), colKaidaka, 1);

    prompts.AnswerMsgBox("フロア 2行目を 3行目に複写しました。\r\n\r\n3行目は 2行目と同じ 2～  3階 です。1 つの階は 1 行にだけ入力できるため、"
                         "3行目のフロアをダブルクリックして階を入力してください。2行目の階を使うときは、先に 2行目のフロアを"
                         "ダブルクリックして 2行目の階を狭めてから、3行目の階を入力してください。",
                         vb::vbOK);
    ClickCell(Floor(), colKaidaka, 2);
    w->mnuEditCopy_Click();
    Activate();
    EXPECT_EQ(prompts.Unanswered(), 0u);
    prompts.AnswerMsgBox("フロア 3行目の階を確定できません。", vb::vbOK);
    EXPECT_FALSE(CloseWindow(w));
}

// 複写 in a five-storey school whose rows, 1F and 2～5F, hold every storey:
// the copy is refused every storey of its own while the row it was copied
// from holds them, and the refusals name the way out (that row narrowed
// first). Taken, the step frees the storey and the copy takes it; the
// overview closes complete with 2～4F and 5F, the copy given its row's
// systems.
TEST_F(FloorRowsTest, ACopyOfARowHoldingItsStoreysGetsThemOnceThatRowIsNarrowed)
{
    School(5);
    Complete();
    Open();
    const int upper = RowOf(2);
    ASSERT_EQ(Trim(Floor()->GetText(colFloor, upper)), "2～  5階");
    const std::string source = std::to_string(upper) + "行目";
    const int copy = CopyRow(upper);
    const std::string at = std::to_string(copy) + "行目";
    EXPECT_EQ(prompts.ShownPrompts().back().prompt,
              "フロア " + source + "を " + at + "に複写しました。\r\n\r\n" + at + "は " + source +
                  "と同じ 2～  5階 です。1 つの階は 1 行にだけ入力できるため、" + at +
                  "のフロアをダブルクリックして階を入力してください。" + source + "の階を使うときは、先に " + source +
                  "のフロアをダブルクリックして " + source + "の階を狭めてから、" + at + "の階を入力してください。");
    const std::string step = source + "の階を使うときは、先に " + source + "のフロアをダブルクリックして " + source +
                             "の階を狭めてから、" + at + "の階を入力してください。";

    // The copy's own storey, the top one: refused, naming the step; the copy keeps its row's.
    const std::string refused = "5～5階 は " + source + "のフロア 2～5階 と重なっています。\r\n\r\n1 つの階は 1 行にだけ入力してください。" + step;
    prompts.AnswerMsgBox(refused, vb::vbOK);
    EnterRange(copy, "5", "5");
    EXPECT_EQ(prompts.ShownPrompts().back().prompt, refused);
    EXPECT_EQ(Trim(Floor()->GetText(colFloor, copy)), "2～  5階");
    // A storey past the building is no way out either, and the close refuses the copy alone with the step.
    prompts.AnswerMsgBox("6～6階 はこの建物の階ではありません", vb::vbOK);
    EnterRange(copy, "6", "6");
    const std::string closing = "フロア " + at + "の階を確定できません。\r\n\r\n2～5階 は " + source +
                                "のフロア 2～5階 と重なっています。\r\n\r\n1 つの階は 1 行にだけ入力してください。" + step;
    prompts.AnswerMsgBox(closing, vb::vbOK);
    EXPECT_FALSE(CloseWindow(w));
    EXPECT_EQ(prompts.ShownPrompts().back().prompt, closing);
    EXPECT_EQ(Floor()->ActiveRow(), copy) << "the row refused is the copy";

    // The step as written: the row copied narrowed first (the copy holds nothing back), then the copy's storey.
    const std::size_t before = prompts.ShownPrompts().size();
    EnterRange(upper, "2", "4");
    EXPECT_EQ(Trim(Floor()->GetText(colFloor, upper)), "2～  4階");
    EnterRange(copy, "5", "5");
    EXPECT_EQ(Trim(Floor()->GetText(colFloor, copy)), "5～  5階");
    EXPECT_EQ(prompts.ShownPrompts().size(), before) << "neither range refused";
    EXPECT_TRUE(w->Model().CheckTatemonoEntry());
    Close(-1, vb::vbNo);
    const std::vector<FloorGroup> rows = ReadFloorGroups();
    std::vector<std::array<int, 3>> stored;
    for (const FloorGroup& g : rows)
        if (g.FloorID != 0) stored.push_back({g.FloorID, g.FloorFrom, g.FloorTo});
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<std::array<int, 3>>{{1, 1, 1}, {2, 2, 4}, {3, 5, 5}}));
    for (int plan : {1, 2}) EXPECT_EQ(Systems(plan, 3), Systems(plan, 2)) << "the copy has its row's systems";
    EXPECT_EQ(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).MaxFloor.Int(), 5);
}

// The overview opened and closed without an edit writes nothing, whether its
// rows are stored bottom-up (as the builder and earlier releases stored
// them) or top-down, stage flags included; and shows them, reopened, in the
// order it showed them.
TEST_F(FloorRowsTest, TheOverviewClosedUneditedWritesNothingWhateverTheRowOrder)
{
    for (const bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        StartAgain();
        ThreeRows();
        Build().Header("1111111");
        if (topDown) {
            std::vector<TatemonoFloorRecord> records;
            for (int k = 0; k < 3; ++k)
                records.push_back(Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + k));
            for (int k = 0; k < 3; ++k)
                ProjectBuilder::Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord + k, records[std::size_t(2 - k)]);
        }
        const auto before = vrktest::WorkFolderBytes();
        Open();
        std::vector<int> shown;
        for (int row = 1; row <= 3; ++row) shown.push_back(Floor()->GetRowItemData(row));
        EXPECT_EQ(shown, topDown ? (std::vector<int>{3, 2, 1}) : (std::vector<int>{1, 2, 3}));
        ASSERT_TRUE(CloseWindow(w));
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
        EXPECT_EQ(StageFlags(), "1111111");
    }
}

// The three-storey office of the cost chain as an earlier release stored it:
// its roof, partition, slab and ceiling constructions carry no symbol.
// Closed without an edit, its completeness question answered はい, the
// overview writes its stage flag alone; saved with an edit, it keeps every
// construction's layers, and the heat-load run counts them as before.
TEST_F(FloorRowsTest, ConstructionsWithoutASymbolKeepTheirLayersThroughTheOverview)
{
    Build().OfficeProject().Header("1111111");
    const auto loads = HeatLoads();
    // The layer records as a set: the save writes them in its own order.
    const auto layers = [this] {
        const std::string bytes = ReadFile(WorkPath("HEKITAIK.WK$"));
        std::vector<std::string> records;
        for (std::size_t at = 0; at + HekitaiKouseiRecord::Length <= bytes.size(); at += HekitaiKouseiRecord::Length) {
            const std::string r = bytes.substr(at, HekitaiKouseiRecord::Length);
            if (r.find_first_not_of(' ') != std::string::npos) records.push_back(r);
        }
        std::sort(records.begin(), records.end());
        return records;
    };
    const auto stored = layers();
    ASSERT_EQ(stored.size(), 37u) << "18 of the floors' outer walls, 19 of the building's constructions";

    const auto before = vrktest::WorkFolderBytes();
    const std::string flags = StageFlags();
    Open();
    prompts.AnswerMsgBox("入力が確定していない所がありますが、終了しますか?", vb::vbYes);
    ASSERT_TRUE(CloseWindow(w));
    EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{"HEADER.WK$"});
    EXPECT_EQ(StageFlags(), "0" + flags.substr(1));

    Open();
    w->txtNobeMenseki->setText("1,500");
    prompts.AnswerMsgBox("入力が確定していない所がありますが、終了しますか?", vb::vbYes);
    ASSERT_TRUE(CloseWindow(w));
    EXPECT_EQ(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).NobeMenseki.Int(), 1500);
    EXPECT_EQ(layers(), stored);
    ExpectSameLoads(HeatLoads(), loads);
}

// A row deleted sets stages back at once (its plan's heat sources and units
// that stood on it lose their place), before the close: the close names
// every stage set back since the window opened, with the windows to open and
// the run to take again. The five-storey office's 1F holds plan 2's
// absorber and the outdoor-air units of plans 1 and 3; the school's B1
// holds nothing placed.
TEST_F(FloorRowsTest, TheCloseNamesEveryStageARowDeletionSetBack)
{
    const struct {
        const char* name;
        std::function<void()> build;
        int deleted;
        const char* atDelete;  // the stage flags once the row is deleted
        const char* flags;     // after the close
        const char* named;
    } cases[] = {
        {"the office's 1F", [this] { Build().FiveStoreyOfficeProject().Header("1111111"); }, 1, "1000111", "0000111",
         "\r\n    「熱源システム」\r\n    「空調システム」\r\n    「熱負荷計算」\r\n\r\n"
         "「熱源システム」「空調システム」の順に画面を開いて行の系統と機器の置き場所を確かめ、閉じてください。"
         "閉じるまで「各階平面図」から後の作業は開けません。そのあと「熱負荷計算」から計算をやり直してください。"},
        {"the school's B1",
         [this] { Build().GridStoreysProject({{1, 1}, {2, 3}, {-1, -1}}).Header("1111111"); }, 3, "1110111", "1110111",
         "\r\n    「熱負荷計算」\r\n\r\n「熱負荷計算」から計算をやり直してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        c.build();
        // The office's overview is not entered whole: its close is confirmed.
        EnterOnEveryQuestion enter({{"この行を削除します。", vb::vbYes}, {"入力が確定していない所があります", vb::vbYes}});
        Open();
        DeleteRowOf(c.deleted);
        EXPECT_EQ(StageFlags(), c.atDelete);
        ASSERT_TRUE(CloseWindow(w));
        EXPECT_EQ(StageFlags(), c.flags);
        const auto told = enter.Asked(kStagesResetNotice);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].prompt, std::string(kStagesResetNotice) + c.named);
        EXPECT_EQ(told[0].style, vb::vbInformation);
    }
}

}  // namespace
