// The floor copy onto one floor, onto every floor and onto the roof, the
// preparation of a copied floor's systems and cells, a failing work file,
// and the default reference floor.
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/ShituDetail.h"
#include "design/plans/HeimenzuCopy.h"
#include "design/plans/HeimenzuOption.h"
#include "tests/design/plans/PlanFixture.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace HR = HeimenzuRecords;
using vrktest::ProjectFixture;

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Records first to first + count - 1 of a file of records of length len; a
// record past the end of the file reads as blanks.
std::string Records(const std::string& path, int32_t first, int count, int len)
{
    const std::string all = FileBytes(path);
    const std::size_t from = static_cast<std::size_t>(first - 1) * len, size = static_cast<std::size_t>(count) * len;
    std::string out = from >= all.size() ? std::string() : all.substr(from, size);
    out.resize(size, ' ');
    return out;
}

class HeimenzuCopyTest : public ProjectFixture {
protected:
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject shown;
    PlanEditorModel editor{shown, canvas};
    HeimenzuOption option;
    int nextX = 0;

    void SetUp() override
    {
        ProjectFixture::SetUp();
        // Plan 2 too: on 1F a distributed-unit system 5 of its main system
        // (default unit type 3) with outdoor air from system 6.
        Build().PlanEditorProject();
        KuucyouSystemRecord ac;
        ac.BunsankiToritukeKeishiki.SetInt(3);
        Build().KuucyouSystem(2, 1, ac).Keitou(2, 1, 5, 1, 2).Keitou(2, 1, 6, 1, 3);
        editor.LoadPlans();
        editor.Floors = {{"RF", 0}, {"3～5F", 3}, {"2F", 2}, {"1F", 1}};
        editor.SelectedFloor = 2;

        // The plan shown: an office whose stored wall lengths are wrong and
        // which names the source's systems, machine rooms 3 and 2, shaft 4.
        ShituDetail d;
        for (auto& g : d.Common.HekiNagasa)
            for (auto& o : g) o.SetNumber(99.9, "0.0");
        d.Plan[0].KuucyoukiKeitouFloorID.SetInt(2);
        d.Plan[0].KuucyoukiKeitouID.SetInt(1);
        AddRoom(0, 0, "事務室", modCalcFuka::RecordToKeyString(d));
        AddRoom(1, 3, "機械室(3)");
        AddRoom(1, 2, "機械室(2)");
        AddRoom(2, 4, "ｼｬﾌﾄ(4)");
        shownDump = Dump(shown);
    }

    std::string shownDump;

    // A 5 m square room of its own, right of the last one.
    void AddRoom(int16_t type, int16_t typeId, const std::string& name, const std::string& detail = {})
    {
        const int32_t x = nextX;
        nextX += 10000;
        const int32_t c[5][2] = {{x, 0}, {x + 5000, 0}, {x + 5000, 5000}, {x, 5000}, {x, 0}};
        for (int i = 0; i < 4; ++i) shown.AddShituLine(canvas, 0, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], 0);
        shown.SetShitu(canvas, shown.GetShituAtPoint(canvas, x + 2500, 2500), type, typeId, name, -1, detail);
    }

    static std::vector<int> RoomTypes(int floorId)
    {
        std::vector<int> types;
        for (int n = 0; n < HR::RoomsPerFloor; ++n) {
            const ShituRecord r = Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(floorId, n));
            if (r.ShituNo.Int() == 0) break;
            types.push_back(r.ShituType.Int());
        }
        return types;
    }
    // The ordinal of the floor's first room of the type.
    static int Ordinal(int floorId, int type)
    {
        const std::vector<int> types = RoomTypes(floorId);
        return static_cast<int>(std::find(types.begin(), types.end(), type) - types.begin());
    }
    static std::string Systems(int plan, int floorId)
    {
        std::string out;
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            const KeitouRecord r = Read<KeitouRecord>("KEITOU.WK" + std::to_string(plan), SystemRecords::Keitou(floorId, k));
            if (r.KeitouID.Int() == 0) break;
            out += "[" + r.KikaishituNo.Text() + "|" + r.ShaftNo.Text() + "]";
        }
        return out;
    }
    // Every record of the floor in the plan files, the systems and cells included.
    std::string FloorFiles(int floorId) const
    {
        std::string out = Records(WorkPath("HEIMENZ1.WK$"), HR::Shitu(floorId, 0), HR::RoomsPerFloor, ShituRecord::Length);
        out += Records(WorkPath("HEIMENZ2.WK$"), HR::Line(floorId, 0), 1300, HeimenzuLineRecord::Length);
        for (int plan : {1, 2}) {
            const std::string p = std::to_string(plan);
            out += Records(WorkPath("HEIMENZ3.WK" + p), HR::Shitu(floorId, 0), HR::RoomsPerFloor, KuucyouShituPlan::Length);
            out += Records(WorkPath("KEITOU.WK" + p), SystemRecords::Keitou(floorId, 0), 10, KeitouRecord::Length);
            out += Records(WorkPath("HEIMENZ4.WK" + p), HR::Floor(floorId), 1, HeimenzuFloorRecord::Length);
        }
        return out;
    }
};

std::string PlanFields(const KuucyouShituPlan& p)
{
    return std::string(reinterpret_cast<const char*>(&p), 10);
}

TEST_F(HeimenzuCopyTest, OneFloorGetsThePlanWithItsOwnSystemsRoomsAndWallLengths)
{
    const std::string before2F = FloorFiles(2);
    CopyHeimenzu(editor, shown, canvas, option, 1);

    EXPECT_EQ(RoomTypes(1), (std::vector<int>{0, 1, 1, 2}));
    const int office = Ordinal(1, 0);
    // Every plan's default for 1F, not the source's (2, 1): plan 1 the AC
    // unit (1, 1); plan 2 the distributed units (1, 5) of type 3 with
    // outdoor air (1, 6).
    EXPECT_EQ(PlanFields(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HR::Shitu(1, office))), " 1 1 0 0 0");
    EXPECT_EQ(PlanFields(Read<KuucyouShituPlan>("HEIMENZ3.WK2", HR::Shitu(1, office))), " 1 5 3 1 6");
    // A lone 5 m square: 5 m of outer wall each way, no partition.
    const ShituRecord room = Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(1, office));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(room.KuucyouShitu.HekiNagasa[0][k].Text(), "   5.0") << k;
        EXPECT_EQ(room.KuucyouShitu.HekiNagasa[1][k].Text(), "   0.0") << k;
    }
    EXPECT_EQ(room.KuucyouShitu.ShikiriNagasa.Text(), "   0.0");

    // 1F's systems: its smallest machine room 2 (none for distributed
    // units) and its shaft 4; the cells that named machine room 1 and
    // shaft 1, which the copy lacks, too.
    EXPECT_EQ(Systems(1, 1), "[  2|  4][  0|  4][  2|  4]");
    EXPECT_EQ(Systems(2, 1), "[  0|  4][  2|  4]");
    const HeimenzuFloorRecord cells = Read<HeimenzuFloorRecord>("HEIMENZ4.WK1", HR::Floor(1));
    EXPECT_EQ(cells.KikaishituNo[0][0].Text(), "  2");
    EXPECT_EQ(cells.ShaftNo[1][0].Text(), "  4");
    EXPECT_EQ(cells.ShaftNo[1][1].Text(), "  4");

    // The plan shown and its floor are untouched.
    EXPECT_EQ(Dump(shown), shownDump);
    EXPECT_EQ(FloorFiles(2), before2F);
}

TEST_F(HeimenzuCopyTest, AllFloorsSkipsTheFloorShownAndTheRoof)
{
    const std::string roof = FloorFiles(0), shownFloor = FloorFiles(2);
    CopyHeimenzu(editor, shown, canvas, option, kAllFloors);
    EXPECT_EQ(FloorFiles(0), roof);
    EXPECT_EQ(FloorFiles(2), shownFloor);
    for (int floorId : {3, 1}) {
        SCOPED_TRACE(floorId);
        EXPECT_EQ(RoomTypes(floorId), (std::vector<int>{0, 1, 1, 2}));
        const std::string own = floorId == 3 ? " 3 1 0 0 0" : " 1 1 0 0 0";
        EXPECT_EQ(PlanFields(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HR::Shitu(floorId, Ordinal(floorId, 0)))), own);
    }
    EXPECT_EQ(Systems(1, 3), "[  2|  4][  0|  4]");

    // With the roof the only other entry, nothing is written.
    editor.Floors = {{"RF", 0}, {"2F", 2}};
    editor.SelectedFloor = 1;
    const std::string all = FileBytes(WorkPath("HEIMENZ1.WK$"));
    CopyHeimenzu(editor, shown, canvas, option, kAllFloors);
    EXPECT_EQ(FileBytes(WorkPath("HEIMENZ1.WK$")), all);
}

TEST_F(HeimenzuCopyTest, OntoTheRoofTheOfficesAreWrittenUnsetAndThatIsSaidOnce)
{
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("屋上に空調室は設定できません。", vb::vbOK);
    CopyHeimenzu(editor, shown, canvas, option, 0);
    EXPECT_EQ(RoomTypes(0), (std::vector<int>{-1, 1, 1, 2}));
    const ShituRecord unset = Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(0, Ordinal(0, -1)));
    EXPECT_EQ(unset.ShituName.Text().find_first_not_of(' '), std::string::npos);
    // The roof's system is an AC unit: its machine room is the roof's first.
    EXPECT_EQ(Systems(1, 0), "[  2|  4]");
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbInformation);
}

TEST_F(HeimenzuCopyTest, AWorkFileThatCannotBeWrittenStopsTheCopy)
{
    std::filesystem::remove(WorkPath("HEIMENZ3.WK1"));
    std::filesystem::create_directory(WorkPath("HEIMENZ3.WK1"));
    const std::string systems = Systems(1, 1);
    try {
        CopyHeimenzu(editor, shown, canvas, option, kAllFloors);
        FAIL() << "no error";
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("HEIMENZ3.WK1"), std::string::npos) << e.what();
    }
    // Neither destination was prepared.
    EXPECT_EQ(Systems(1, 1), systems);
    EXPECT_TRUE(RoomTypes(3).empty());
}

TEST_F(HeimenzuCopyTest, ReferenceFloorFollowsTheFloorShown)
{
    editor.RefDraw = true;
    struct Case {
        int shownIndex;
        int expected;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 3}, Case{3, 3}}) {
        editor.SelectedFloor = c.shownIndex;
        editor.RefFloorIndex = 0;
        SetDefaultRefFloor(editor);
        EXPECT_EQ(editor.RefFloorIndex, c.expected);
        EXPECT_TRUE(editor.RefDraw);
    }
    // On the last entry it is the floor shown: nothing is drawn.
    struct StatusView : PlanEditorView {
        std::string status;
        void SetStatusText(const std::string& text) override { status = text; }
    } view;
    PlanEditorModel withView(shown, canvas, &view);
    withView.Floors = editor.Floors;
    withView.SelectedFloor = 3;
    withView.RefDraw = true;
    SetDefaultRefFloor(withView);
    EXPECT_FALSE(withView.ShowRefStatus());
    EXPECT_EQ(view.status, "参照: なし");
    withView.SelectedFloor = 2;
    SetDefaultRefFloor(withView);
    EXPECT_TRUE(withView.ShowRefStatus());
    EXPECT_EQ(view.status, "参照: 1F");
}

// A building of rows 1F, 2～4F and 5F as a new user enters it
// (FloorCopyProject: a per-floor AC unit and two fan-coil systems on 1F, one
// fan-coil system on each other row, the roof's outdoor-air unit for every
// row). 1F holds an office on the AC unit, a
// meeting room on the first fan coils with the roof's outdoor air, a rest
// room on the second fan coils and a store without a system; the office
// stands on the ground.
class StackedFloorCopy : public HeimenzuCopyTest {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().FloorCopyProject();
        editor.LoadPlans();
        editor.Floors = {{"RF", 0}, {"1F", 1}, {"2～4F", 2}, {"5F", 3}};
        editor.SelectedFloor = 1;
        AddRoom(0, 0, "事務室", RoomDetail(1, {1, 1}, 0, {0, 0}, true));
        AddRoom(0, 0, "会議室", RoomDetail(5, {1, 2}, 2, {0, 1}, true));
        AddRoom(0, 0, "休憩室", RoomDetail(6, {1, 3}, 1, {0, 0}, true));
        AddRoom(0, 0, "倉庫", RoomDetail(1, {0, 0}, 0, {0, 0}, true));
    }

    // Plan 1's systems of the floor's rooms in slot order.
    static std::vector<std::string> Assignments(int floorId)
    {
        std::vector<std::string> out;
        for (std::size_t n = 0; n < RoomTypes(floorId).size(); ++n)
            out.push_back(PlanFields(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HR::Shitu(floorId, int(n)))));
        return out;
    }
    // "roof slab" ticks of the floor's rooms, as "10" for roof without slab.
    static std::vector<std::string> Ticks(int floorId)
    {
        std::vector<std::string> out;
        for (std::size_t n = 0; n < RoomTypes(floorId).size(); ++n) {
            const KuucyouShituCommon c = Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(floorId, int(n))).KuucyouShitu;
            out.push_back(c.YaneFLG.Text() + c.DomayukaFLG.Text());
        }
        return out;
    }
};

TEST_F(StackedFloorCopy, RoomsKeepTheirSystemsWhereTheRowHasThemAndTheRestAreNamed)
{
    const FloorCopyPlan plan = PlanFloorCopy(editor, shown, kAllFloors);
    EXPECT_EQ(plan.Destinations, (std::vector<int16_t>{2, 3}));
    // Only the rest room's second fan-coil system has no counterpart on the
    // upper rows; the store had no system to keep.
    EXPECT_EQ(FloorCopyQuestion(plan),
              "平面図の複写を実行します。\r\nよろしいですか?\r\n\r\n"
              "次の室は複写先の階に同じ系統がないため、その階の次の系統になります。\r\n"
              "    2～4F: 休憩室 (プラン１) → [ 201] ﾒｲﾝ、外気 (天井扇)\r\n"
              "    5F: 休憩室 (プラン１) → [ 501] ﾒｲﾝ、外気 (天井扇)");

    CopyHeimenzu(editor, shown, canvas, option, kAllFloors);
    // The office keeps the 1F AC unit its row's rooms are offered; the meeting
    // room takes its row's fan coils (5F's numbered 2) with the unit type and
    // the roof's outdoor air; the rest room and the store the row's default.
    EXPECT_EQ(Assignments(2), (std::vector<std::string>{" 1 1 0 0 0", " 2 1 2 0 1", " 2 1 1 0 0", " 2 1 1 0 0"}));
    EXPECT_EQ(Assignments(3), (std::vector<std::string>{" 1 1 0 0 0", " 3 2 2 0 1", " 3 2 1 0 0", " 3 2 1 0 0"}));
    EXPECT_EQ(Assignments(1), std::vector<std::string>{}) << "the floor shown is not written";

    // Onto 1F every system is offered: the question is the plain one.
    editor.SelectedFloor = 3;
    EXPECT_EQ(FloorCopyQuestion(PlanFloorCopy(editor, shown, 1)), kCopyAskMessage);
}

// The copied rooms take the roof where no storey is drawn above them and
// the slab where none is drawn below; a copy that comes to stand over
// another row's rooms takes their roof.
TEST_F(StackedFloorCopy, RoofAndSlabFollowTheStoreysDrawnAboveAndBelow)
{
    // From 1F up onto 2～4F, 5F not drawn yet: 2～4F is the top storey drawn.
    CopyHeimenzu(editor, shown, canvas, option, 2);
    EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "10"));
    // Then onto 5F, whose rooms stand over 2～4F's: the roof moves up.
    const FloorCopyPlan plan = PlanFloorCopy(editor, shown, 3);
    ASSERT_EQ(plan.Covered.size(), 4u);
    EXPECT_EQ(plan.Covered[0].Room, "2～4F: [1]事務室 (屋根を 5F へ移す)");
    CopyHeimenzu(editor, shown, canvas, option, 3);
    EXPECT_EQ(Ticks(3), std::vector<std::string>(4, "10"));
    EXPECT_EQ(Ticks(2), std::vector<std::string>(4, "00"));
    // From 5F down onto 1F: the slab on grade under 2～4F's rooms, no roof.
    editor.SelectedFloor = 3;
    CopyHeimenzu(editor, shown, canvas, option, 1);
    EXPECT_EQ(Ticks(1), std::vector<std::string>(4, "01"));
    // The rooms keep their systems from whichever row they were copied.
    EXPECT_EQ(Assignments(1), (std::vector<std::string>{" 1 1 0 0 0", " 1 2 2 0 1", " 1 3 1 0 0", " 1 1 0 0 0"}));
}

TEST_F(StackedFloorCopy, ARowWithoutACounterpartSystemNamesTheRoomsLeftWithoutOne)
{
    // 2～4F without a system of its own: its rooms are offered 1F's AC unit
    // only, so the fan-coil rooms have nothing to go to.
    Build().EditKeitou(1, 2, 0, [](KeitouRecord& r) { ClearRecord(r); });
    const FloorCopyPlan plan = PlanFloorCopy(editor, shown, 2);
    EXPECT_EQ(FloorCopyQuestion(plan),
              "平面図の複写を実行します。\r\nよろしいですか?\r\n\r\n"
              "次の室は複写先の階に空調系統がないため、空調系統が設定されません。\r\n"
              "    2～4F: 会議室 (プラン１)\r\n    2～4F: 休憩室 (プラン１)");

    // The question holds: the office keeps the AC unit, the others are left unset.
    CopyHeimenzu(editor, shown, canvas, option, 2);
    EXPECT_EQ(Assignments(2), (std::vector<std::string>{" 1 1 0 0 0", " 0 0 0 0 0", " 0 0 0 0 0", " 0 0 0 0 0"}));
}

TEST_F(StackedFloorCopy, ARowWithItsOwnOutdoorAirUnitGivesItsRoomsThatUnit)
{
    // 2～4F gets an outdoor-air unit (2, 2): the roof's unit, which the
    // meeting room takes on 1F, is then no longer offered there.
    Build().Keitou(1, 2, 2, 1, 3);
    const FloorCopyPlan plan = PlanFloorCopy(editor, shown, 2);
    EXPECT_EQ(FloorCopyQuestion(plan),
              "平面図の複写を実行します。\r\nよろしいですか?\r\n\r\n"
              "次の室は複写先の階に同じ系統がないため、その階の次の系統になります。\r\n"
              "    2～4F: 会議室 (プラン１) → [ 201] ﾒｲﾝ、外気 [ 202] ﾒｲﾝ\r\n"
              "    2～4F: 休憩室 (プラン１) → [ 201] ﾒｲﾝ、外気 [ 202] ﾒｲﾝ");

    CopyHeimenzu(editor, shown, canvas, option, 2);
    EXPECT_EQ(Assignments(2), (std::vector<std::string>{" 1 1 0 0 0", " 2 1 2 2 2", " 2 1 1 2 2", " 2 1 1 2 2"}));
}

TEST_F(StackedFloorCopy, ABasementRowGetsUndergroundWallsAndTheSlab)
{
    // A basement row B1 (FloorID 4) under 1F: the lowest row, below ground.
    Build().Floor(4, -1, -1);
    editor.Floors = {{"RF", 0}, {"5F", 3}, {"2～4F", 2}, {"1F", 1}, {"B1F", 4}};
    editor.SelectedFloor = 3;
    CopyHeimenzu(editor, shown, canvas, option, 4);
    for (int n = 0; n < 4; ++n) {
        const KuucyouShituCommon c = Read<ShituRecord>("HEIMENZ1.WK$", HR::Shitu(4, n)).KuucyouShitu;
        EXPECT_EQ(c.YaneFLG.Text() + c.DomayukaFLG.Text() + c.ChikahekiFLG.Text(), "011") << n;
    }
    // 1F over it stands on it: a copy onto it has no slab, and the roof while nothing is drawn above.
    editor.SelectedFloor = 4;
    CopyHeimenzu(editor, shown, canvas, option, 1);
    EXPECT_EQ(Ticks(1), std::vector<std::string>(4, "10"));
}

TEST_F(HeimenzuCopyTest, NeverOntoTheFloorShown)
{
    const std::string before = FloorFiles(2);
    CopyHeimenzu(editor, shown, canvas, option, 2);
    EXPECT_EQ(FloorFiles(2), before);
}

}  // namespace
