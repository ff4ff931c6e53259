// The plan editor's services without its window: removing a system from
// rooms, the use check of a room use, room numbers of other floors, the
// default system of a new room, removing a machine room, and the small
// services of the editor's tool bar and text box.
#include "core/ShituDetail.h"
#include "design/plans/PlanEditorModel.h"
#include "design/plans/RoomSettingNotes.h"
#include "tests/design/plans/PlanFixture.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The fake the windows opened from the editor are tested with stands in for it whole.
static_assert(!std::is_abstract_v<vrktest::FakePlanEditor>);

using vrktest::KeitouRef;
using vrktest::ProjectFixture;

// Stands in for the window and keeps what the model asks of it, so a test can check the requests.
// The redraws are counted and the two vectors hold each call in order, while status holds only the
// last text.
struct RecordingView : PlanEditorView {
    int redraws = 0;
    std::vector<bool> deleteEnabled;
    std::string status;
    std::vector<int> selected;
    void Redraw() override { ++redraws; }
    void SetDeleteEnabled(bool on) override { deleteEnabled.push_back(on); }
    void SetStatusText(const std::string& text) override { status = text; }
    void SelectFloor(int index) override { selected.push_back(index); }
};

// A room detail with a use and plan 1's systems.
std::string Detail(int use, KeitouRef ac, int unitType, KeitouRef outdoor)
{
    // Passes no slab argument, so the rooms made here take RoomDetail's default of false.
    return RoomDetail(use, ac, unitType, outdoor);
}

// Puts an editor model on a real plan model, a fixed-metric canvas and a recording view. Tests
// draw into plan directly and then call the editor, which works on that same object. The work
// files are a second copy of the floors, and many tests compare the two.
class EditorServices : public ProjectFixture {
protected:
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan;
    RecordingView view;
    // Must stay below plan, canvas and view: members are built in the order they are declared, and
    // the editor is handed all three.
    PlanEditorModel editor{plan, canvas, &view};
    // Left edge of the next room in mm. It moves on 10 m for a 5 m room, so neighbours keep a 5 m
    // gap and share no wall, which would change how the outlines join.
    int nextX = 0;

    // A 5 m square room of its own, right of the last one.
    int16_t AddRoom(int16_t type, int16_t typeId, const std::string& name, const std::string& detail = {})
    {
        return AddRoomTo(plan, type, typeId, name, detail);
    }
    // Draws the four walls, finds the enclosed room by its centre and sets it. The second room of
    // a test, for example, spans x = 10000 to 15000 and is looked up at (12500, 2500). nextX is
    // shared by all the models a test fills, so positions go on counting from one model to the
    // next.
    int16_t AddRoomTo(clsHeimenzuDrawObject& model, int16_t type, int16_t typeId, const std::string& name,
                      const std::string& detail = {})
    {
        const int32_t x = nextX;
        nextX += 10000;
        // The first corner is repeated at the end, so that wall i runs from c[i] to c[i + 1] and
        // the fourth one closes the outline.
        const int32_t c[5][2] = {{x, 0}, {x + 5000, 0}, {x + 5000, 5000}, {x, 5000}, {x, 0}};
        for (int i = 0; i < 4; ++i) {
            // A last argument of 1 only checks the wall and 0 adds it; the check has to come
            // first, while the wall is not there yet.
            EXPECT_EQ(model.AddShituLine(canvas, 0, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], 1), 0);
            model.AddShituLine(canvas, 0, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], 0);
        }
        const int16_t slot = model.GetShituAtPoint(canvas, x + 2500, 2500);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_GE(slot, 0);
        model.SetShitu(canvas, slot, type, typeId, name, -1, detail);
        return slot;
    }
    // Selects the floor by its ID, since the index depends on the list LoadFloors builds. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void Show(int floorId)
    {
        editor.LoadFloors();
        for (size_t i = 0; i < editor.Floors.size(); ++i)
            if (editor.Floors[i].FloorID == floorId) editor.SelectedFloor = static_cast<int>(i);
        ASSERT_EQ(editor.CurrentFloorID(), floorId);
    }
    // Plan 1's systems of a room as the model in memory has them; Stored reads the same record
    // from the work file.
    KuucyouShituPlan ModelPlan(int16_t slot) const
    {
        return modKakukaiHeimenzu::UnpackShituData(plan.ShituAt(slot).Detail).Plan[0];
    }
    static KuucyouShituPlan Stored(int floorId, int ordinal)
    {
        return Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(floorId, ordinal));
    }
    // The record's first ten characters, two to a number: the air-conditioning system's floor,
    // number and unit type, then the outdoor-air system's floor and number. " 0 0 0 1 3" has no
    // air-conditioning system and outdoor-air system 3 of floor 1.
    static std::string Fields(const KuucyouShituPlan& p) { return std::string(RecordImage(p).substr(0, 10)); }
    // Maps each file name in the work folder to its full contents, so comparing two maps shows a
    // changed byte as well as a file added or removed.
    std::map<std::string, std::string> WorkFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(Root() / "work"))
            files[e.path().filename().string()] = ReadFile(e.path().string());
        return files;
    }
};

TEST_F(EditorServices, StoringAFloorWithARoomInsideAnotherWarnsOnce)
{
    // A courtyard standing free inside an office is stored with one warning that names both rooms;
    // a wall from the office's side to the courtyard ends the warning.
    Build().SmallProject();
    Show(1);
    auto rectangle = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        const int32_t c[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
        for (int i = 0; i < 4; ++i) plan.AddShituLine(canvas, 0, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], 0);
        // Looks half a metre inside the edge at y1, not at the centre: (10000, 500) for the
        // office, which is clear of the courtyard's place from y = 3000 on.
        return plan.GetShituAtPoint(canvas, (x1 + x2) / 2, y1 + 500);
    };
    const int16_t office = rectangle(0, 0, 20000, 10000);
    plan.SetShitu(canvas, office, 0, 1, "事務室", -1, "");
    const int16_t court = rectangle(8000, 3000, 12000, 7000);
    plan.SetShitu(canvas, court, 4, 1, "中庭", -1, "");
    {
        // The block ends this set of prompts before the next one is made, so the second save is
        // judged by its own list.
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(std::string(PlanEditorModel::kEnclosedRooms) + "\r\n1F: 中庭 (事務室 の内側)",
                             vb::vbOK);
        editor.SaveFloorPlan();
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(prompts.ShownPrompts()[0].title, "各階平面図");
    }
    // Joined by a wall, the rooms share walls: stored without a word.
    plan.AddShituLine(canvas, 0, 0, 5000, 8000, 5000, 0);
    // No answer is scripted here, since this save is expected to ask nothing.
    ScriptedPrompts prompts;
    editor.SaveFloorPlan();
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

TEST_F(EditorServices, CurrentFloorIsTheSelectedEntryAndTheRoofOrNothingReadZero)
{
    Build().SmallProject();
    editor.LoadFloors();
    ASSERT_EQ(editor.Floors.size(), 5u);
    EXPECT_EQ(editor.Floors[0].Label, "RF");
    EXPECT_EQ(editor.Floors[4].Label, "3～5F");
    // Loading the list also selects an entry, here the last one.
    EXPECT_EQ(editor.SelectedFloor, 4);
    // An entry standing for several storeys gives the ID of the first, so 3～5F reads 3.
    EXPECT_EQ(editor.CurrentFloorID(), 3);
    editor.SelectedFloor = 0;
    EXPECT_EQ(editor.CurrentFloorID(), 0);
    editor.SelectedFloor = -1;
    // The roof and an empty selection both read 0, so the ID alone cannot tell them apart.
    EXPECT_EQ(editor.CurrentFloorID(), 0);
    editor.SetCurrentPlanNum(2);
    EXPECT_EQ(editor.CurrentPlanNum(), 2);
}

TEST_F(EditorServices, DeleteKeitouClearsTheShownRoomsAndEveryStoredFloor)
{
    // The system deleted is number 2 of floor 1, used by room A in the model, by a stored room of
    // floor 1 and by a room added to floor 2. A system's floor is part of its key and need not be
    // the floor of the room using it.
    Build().SmallProject().Header("1111000");
    int second = 0;
    Build().Room(2, 0, 0, "事務室D", &second).RoomPlan(1, 2, second, {1, 2}, 2, {1, 3});
    Show(1);
    const int16_t a = AddRoom(0, 0, "事務室A", Detail(1, {1, 2}, 2, {1, 3}));
    const int16_t b = AddRoom(0, 0, "事務室B", Detail(1, {1, 1}, 1, {1, 3}));
    AddRoom(1, 1, "機械室");
    // Taken before the deletion, as the proof that a room of floor 2 with another system keeps its
    // record.
    const std::string otherFloorRoom = Fields(Stored(2, 0));

    // The arguments are the plan, the system's floor and its number.
    editor.DeleteKeitou(1, 1, 2);
    EXPECT_EQ(Fields(ModelPlan(a)), " 0 0 0 1 3");  // its outdoor-air system stays
    EXPECT_EQ(Fields(ModelPlan(b)), " 1 1 1 1 3");
    // A cleared number is blank in the files but 0 in the model, hence the different expected
    // strings for the same deletion.
    EXPECT_EQ(Fields(Stored(2, second)), "       1 3");
    EXPECT_EQ(Fields(Stored(1, 1)), "       1 3");  // the stored copy of the floor shown too
    EXPECT_EQ(Fields(Stored(2, 0)), otherFloorRoom);
    // The floor records lose their entry for the system too, on both floors. The second index is
    // the system's number less one: [1][1] belongs to system 2 and goes blank, [1][0] to system 1
    // and stays.
    for (int floor : {1, 2}) {
        const auto cells = Read<HeimenzuFloorRecord>("HEIMENZ4.WK1", HeimenzuRecords::Floor(floor));
        EXPECT_EQ(cells.ShaftNo[1][1].Bytes(), "   ") << floor;
        EXPECT_EQ(cells.ShaftNo[1][0].Bytes(), "  1") << floor;
    }
    // Of the seven header characters at offset 190, the fourth falls from 1 to 0 with the
    // deletion.
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")).substr(190, 7), "1110000");

    // And the reverse: the outdoor-air system goes, the systems stay.
    editor.DeleteKeitou(1, 1, 3);
    EXPECT_EQ(Fields(ModelPlan(a)), " 0 0 0 0 0");
    EXPECT_EQ(Fields(ModelPlan(b)), " 1 1 1 0 0");
    // Again blanks in the file where the model has zeros, with the three numbers of the
    // air-conditioning system kept.
    EXPECT_EQ(Fields(Stored(1, 0)), " 1 1 1    ");
}

TEST_F(EditorServices, DeleteKeitouOfASystemNoRoomUsesChangesNoByte)
{
    Build().SmallProject().Header("1111000");
    Show(1);
    AddRoom(0, 0, "事務室A", Detail(1, {1, 2}, 2, {1, 3}));
    const std::string before = Dump(plan);
    const auto files = WorkFiles();
    // Room A uses system 2 of floor 1, so number 2 of floor 3 differs in the floor alone; a match
    // needs both.
    editor.DeleteKeitou(1, 3, 2);
    // One argument is out of range in each of these calls: the number, then the plan, then the
    // floor.
    editor.DeleteKeitou(1, 1, 11);  // numbers outside their ranges change nothing
    editor.DeleteKeitou(4, 1, 2);
    editor.DeleteKeitou(1, 21, 2);
    EXPECT_EQ(Dump(plan), before);
    EXPECT_EQ(WorkFiles(), files);
}

TEST_F(EditorServices, IsUsedShituYoutoCountsTheShownModelAndEveryStoredFloor)
{
    // Each use stands in one place only, so each answer tests one source: 7 the stored copy of the
    // shown floor, 9 another stored floor, 3 the model. 5 and 6 belong to machine rooms, which do
    // not count, and 8 is nowhere.
    Build().SmallProject();
    Build().EditRoom(1, 0, [](ShituRecord& r) { r.KuucyouShitu.ShituYoutoID.SetInt(7); });
    Build().EditRoom(2, 0, [](ShituRecord& r) { r.KuucyouShitu.ShituYoutoID.SetInt(9); });
    Build().EditRoom(1, 2, [](ShituRecord& r) { r.KuucyouShitu.ShituYoutoID.SetInt(5); });  // a machine room
    Show(1);
    AddRoom(0, 0, "事務室A", Detail(3, {1, 1}, 1, {}));
    AddRoom(1, 1, "機械室", Detail(6, {}, 0, {}));
    for (auto [use, used] : std::vector<std::pair<int, bool>>{{3, true}, {7, true}, {9, true}, {5, false}, {6, false},
                                                             {8, false}})
        EXPECT_EQ(editor.IsUsedShituYouto(static_cast<int16_t>(use)), used) << use;
}

TEST_F(EditorServices, GetMinTypeIDReadsOtherFloorsFromTheWorkFiles)
{
    Build().PlanEditorProject();
    // 2F: machine rooms 4 and 2, shaft 3, written as the editor writes a floor.
    clsHeimenzuDrawObject secondFloor;
    AddRoomTo(secondFloor, 1, 4, "機械室(4)");
    AddRoomTo(secondFloor, 1, 2, "機械室(2)");
    AddRoomTo(secondFloor, 2, 3, "ｼｬﾌﾄ(3)");
    // Floor 2 has to be in the work files before the queries below, as the editor's own model
    // holds floor 1.
    secondFloor.WriteHeimenzu(2, false);
    Show(1);
    AddRoom(1, 5, "機械室(5)");
    // The arguments are the floor and the room type, 1 for machine rooms and 2 for shafts. Room 5
    // was only drawn, never stored, so this answer comes from the model.
    EXPECT_EQ(editor.GetMinTypeID(1, 1), 5);
    EXPECT_EQ(editor.GetMinTypeID(2, 1), 2);
    EXPECT_EQ(editor.GetMinTypeID(2, 2), 3);
    // 0 stands for no such room and also for a floor number out of range.
    EXPECT_EQ(editor.GetMinTypeID(3, 1), 0);
    EXPECT_EQ(editor.GetMinTypeID(21, 1), 0);
}

TEST_F(EditorServices, DefaultSystemOfANewRoom)
{
    Build().PlanEditorProject();
    // The arguments are plan, floor, number, sub and kind. As the cases below show, kind 1 is an
    // AC unit, 2 a distributed unit and 3 an outdoor-air unit.
    Build().Keitou(1, 5, 1, 1, 3).Keitou(1, 5, 2, 2, 3);
    Build().Keitou(1, 6, 1, 1, 3).Keitou(1, 6, 2, 1, 1).Keitou(1, 6, 3, 1, 2);
    Build().Keitou(1, 7, 1, 2, 2).Keitou(1, 7, 2, 1, 4).Keitou(1, 7, 3, 1, 3).Keitou(1, 7, 4, 2, 3);
    // Four records that must be skipped: numbers 11 and 12, kind 7 and sub 5. Only 4 and 5 remain,
    // a distributed unit of sub 1 and an outdoor-air unit, giving {8, 4, 1, 8, 5}.
    Build().Keitou(1, 8, 11, 1, 1).Keitou(1, 8, 2, 1, 7).Keitou(1, 8, 3, 5, 2).Keitou(1, 8, 12, 1, 3);
    Build().Keitou(1, 8, 4, 1, 2).Keitou(1, 8, 5, 1, 3);
    editor.LoadPlans();
    EXPECT_EQ(editor.CurrentPlanNum(), 1);
    // Indexed by plan and then by sub, both less one. Floor 7's first system is a distributed unit
    // of sub 2, so its rooms get unit type 2.
    EXPECT_EQ(editor.DefaultUnitTypes[0], (std::array<int16_t, 2>{1, 2}));
    EXPECT_EQ(editor.DefaultUnitTypes[1], (std::array<int16_t, 2>{0, 0}));

    struct Case {
        int plan, floorId;
        // The five numbers are the system's floor, number and unit type, then the outdoor-air
        // system's floor and number, with 0 for none.
        ShituKeitouDefault expected;
    };
    for (const Case& c : std::vector<Case>{
             {1, 5, {0, 0, 0, 0, 0}},  // outdoor-air units only
             {1, 6, {6, 2, 0, 0, 0}},  // an AC unit: no unit type, no outdoor-air system
             {1, 7, {7, 1, 2, 7, 3}},  // distributed units of the sub: its default type, the first outdoor-air unit
             {1, 8, {8, 4, 1, 8, 5}},  // records outside their ranges are passed over
             {1, 1, {1, 1, 0, 0, 0}},
             {1, 9, {0, 0, 0, 0, 0}},
             {2, 1, {0, 0, 0, 0, 0}},  // a plan without systems
             {4, 1, {0, 0, 0, 0, 0}},
             {1, 21, {0, 0, 0, 0, 0}},
         })
        EXPECT_EQ(editor.GetDefaultShituKeitou(c.plan, c.floorId), c.expected) << c.plan << "/" << c.floorId;
}

// Gives three plans systems and floor cells that point at machine rooms 1 and 5. Floor 2 also
// points at a room 1, its own, which must keep its references when room 1 of floor 1 goes.
class MachineRoomRemoval : public EditorServices {
protected:
    void SetUp() override
    {
        EditorServices::SetUp();
        Build().PlanEditorProject();
        KuucyouSystemRecord scheme;
        scheme.KuucyoukiCode.SetText("0200");
        // Plans 2 and 3 get a scheme and systems of their own here. On floor 1, system 1 stands in
        // room 1 and system 2 in room 5.
        for (int p = 2; p <= 3; ++p) {
            Build().KuucyouSystem(p, 1, scheme).Keitou(p, 1, 1, 1, 1).Keitou(p, 1, 2, 1, 3).Keitou(p, 2, 1, 1, 1);
            Build().EditKeitou(p, 1, 0, [](KeitouRecord& r) { r.KikaishituNo.SetInt(1); });
            Build().EditKeitou(p, 1, 1, [](KeitouRecord& r) { r.KikaishituNo.SetInt(5); });
        }
        for (int p = 1; p <= 3; ++p) {
            Build().EditKeitou(p, 2, 0, [](KeitouRecord& r) { r.KikaishituNo.SetInt(1); });
            Build().MachineRoomCell(p, 1, 0, 0, 1).MachineRoomCell(p, 1, 0, 1, 5).MachineRoomCell(p, 1, 1, 1, 1);
            Build().MachineRoomCell(p, 2, 0, 0, 1);
        }
        Show(1);
    }
    // Cuts the three-character machine room number out of the raw file. Records are 50 bytes and
    // numbered from 1, so record 1 starts at byte 0 and its number at byte 32.
    static std::string Keitou(int p, int group, int slot)
    {
        return ReadFile(vrktest::ProjectBuilder::Work("KEITOU.WK" + std::to_string(p)))
            .substr(static_cast<size_t>(SystemRecords::Keitou(group, slot) - 1) * 50 + 32, 3);
    }
    // The first four cells, three characters each, in the order [0][0], [0][1], [1][0], [1][1].
    // The fixture leaves [1][0] unset, which shows as three blanks.
    static std::string Cells(int p, int floorId)
    {
        return std::string(RecordImage(
                               Read<HeimenzuFloorRecord>("HEIMENZ4.WK" + std::to_string(p), HeimenzuRecords::Floor(floorId)))
                               .substr(0, 12));
    }
};

TEST_F(MachineRoomRemoval, ItsItemsMoveToTheSmallestRemainingRoom)
{
    const int16_t first = AddRoom(1, 1, "機械室(1)");
    AddRoom(1, 2, "機械室(2)");
    AddRoom(1, 5, "機械室(5)");
    const std::string otherFloor[3] = {Cells(1, 2), Cells(2, 2), Cells(3, 2)};
    editor.RemoveKikaishitu(first);

    // The room loses its type, name and label but can still be read at its slot.
    EXPECT_EQ(plan.ShituAt(first).Type, -1);
    EXPECT_EQ(plan.ShituAt(first).Name, "");
    EXPECT_EQ(plan.ShituAt(first).TextNo, -1);
    // Rooms 2 and 5 remain, so what pointed at 1 now points at 2, in all three plans and not just
    // the current one.
    EXPECT_EQ(Keitou(1, 1, 0), "  2");
    // A system without a machine room holds 0 and is not given one by the move.
    EXPECT_EQ(Keitou(1, 1, 1), "  0");
    EXPECT_EQ(Keitou(1, 1, 2), "  2");
    for (int p = 1; p <= 3; ++p) {
        if (p > 1) {
            EXPECT_EQ(Keitou(p, 1, 0), "  2") << p;
            // References to a room that stays are left alone, here those to room 5.
            EXPECT_EQ(Keitou(p, 1, 1), "  5") << p;
        }
        EXPECT_EQ(Keitou(p, 2, 0), "  1") << p;
        EXPECT_EQ(Cells(p, 1), "  2  5     2") << p;
        EXPECT_EQ(Cells(p, 2), otherFloor[p - 1]) << p;
    }
}

TEST_F(MachineRoomRemoval, RemovingTheOnlyOneWritesZero)
{
    // No other machine room is drawn on this floor, so there is none to move to. The files still
    // mention room 5, but the new number is taken from the drawn rooms, hence 0.
    const int16_t only = AddRoom(1, 1, "機械室(1)");
    editor.RemoveKikaishitu(only);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(Keitou(p, 1, 0), "  0") << p;
        EXPECT_EQ(Cells(p, 1), "  0  5     0") << p;
        EXPECT_EQ(Keitou(p, 2, 0), "  1") << p;
    }
}

TEST_F(EditorServices, RefreshRoomValuesWritesTheWallLengthsIntoTheDetails)
{
    // A 5 m square has four walls of 5.0 m, which fill the first four of nine columns six
    // characters wide; the other five read 0.0. The rest of the detail must survive the rewrite,
    // and a shaft's empty detail must stay empty.
    const int16_t room = AddRoom(0, 0, "事務室", Detail(4, {1, 1}, 1, {}));
    const int16_t shaft = AddRoom(2, 1, "PS");
    RefreshRoomValues(plan);
    const ShituDetail d = modKakukaiHeimenzu::UnpackShituData(plan.ShituAt(room).Detail);
    EXPECT_EQ(std::string(RecordImage(d.Common).substr(10, 54)),
              "   5.0   5.0   5.0   5.0   0.0   0.0   0.0   0.0   0.0");
    EXPECT_EQ(d.Common.ShituYoutoID.Int(), 4);
    EXPECT_EQ(d.Plan[0].KuucyoukiKeitouID.Int(), 1);
    EXPECT_EQ(plan.ShituAt(room).Name, "事務室");
    EXPECT_EQ(plan.ShituAt(shaft).Detail, "");
}

TEST_F(EditorServices, EditObjectDeleteAsksFirst)
{
    ScriptedPrompts prompts;
    plan.AddLine(2, 0, 0, 1000, 0);
    plan.SelectObjectInRect(canvas, -100, -100, 1100, 100);
    ASSERT_EQ(plan.SelectObjCount, 1);
    prompts.AnswerMsgBox("選択されているオブジェクトを削除します。", vb::vbNo);
    editor.EditObjectDelete();
    EXPECT_EQ(plan.LineAt(0).Type, 2);
    EXPECT_EQ(view.redraws, 0);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    // The second button is the default, so pressing Enter at the question deletes nothing.
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "各階平面図");

    prompts.AnswerMsgBox("", vb::vbYes);
    editor.EditObjectDelete();
    EXPECT_EQ(plan.gloLineUBound(), -1);
    EXPECT_EQ(view.redraws, 1);
    // Only one entry after two calls: the refused deletion never reached the view.
    EXPECT_EQ(view.deleteEnabled, std::vector<bool>{false});
    // The busy state has been left again by the time the deletion returns.
    EXPECT_EQ(prompts.BusyDepth(), 0);
}

// Settings never go unseen: the deletion names the rooms it clears, and a
// wall that leaves a setting on a sliver says so on the status line.
TEST_F(EditorServices, WallEditsNameTheRoomSettingsTheyClearOrMove)
{
    // Names for uses 1 and 5, needed because the messages add a room's use when its name differs:
    // 会議A is shown with 会議室, while 事務室 appears without repeating it.
    Build().SmallProject().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 5, "会議室");
    // A 10 m x 5 m outline split in two by the wall at x = 5 m.
    const int32_t c[5][2] = {{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}, {0, 0}};
    for (int i = 0; i < 4; ++i) plan.AddShituLine(canvas, 0, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], 0);
    plan.AddShituLine(canvas, 0, 5000, 0, 5000, 5000, 0);
    const int16_t left = plan.GetShituAtPoint(canvas, 2500, 2500);
    const int16_t right = plan.GetShituAtPoint(canvas, 7500, 2500);
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    plan.SetShitu(canvas, left, 0, 1, "事務室", -1, Detail(1, {1, 1}, 1, {}));
    plan.SetShitu(canvas, right, 0, 2, "会議A", -1, Detail(5, {1, 1}, 1, {}));

    ScriptedPrompts prompts;
    // The rectangle only crosses the wall, which is enough to select it, and is narrow enough to
    // miss the outline.
    plan.SelectObjectInRect(canvas, 4900, 2000, 5100, 3000);  // across the middle wall only
    ASSERT_EQ(plan.SelectObjCount, 1);
    prompts.AnswerMsgBox("", vb::vbNo);
    editor.EditObjectDelete();
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt,
              "選択されているオブジェクトを削除します。\r\n\r\n次の室の設定が解除されます。\r\n"
              "    事務室 (25.0㎡)\r\n    会議A (会議室, 25.0㎡)");
    EXPECT_EQ(SetRoomsOf(plan).size(), 2u) << "No keeps both rooms";

    // The outline alone again, and the notice says so; then set as one meeting room of 50 m².
    prompts.AnswerMsgBox("", vb::vbYes);
    editor.EditObjectDelete();
    ASSERT_FALSE(prompts.StatusMessages().empty());
    EXPECT_EQ(prompts.StatusMessages().back().text,
              "事務室 (25.0㎡) の設定が解除されました。 会議A (会議室, 25.0㎡) の設定が解除されました。");
    // Looked up again, since the two old slots say nothing sure about the merged room's.
    const int16_t whole = plan.GetShituAtPoint(canvas, 2500, 2500);
    ASSERT_GE(whole, 0);
    EXPECT_EQ(plan.ShituAt(whole).Type, -1) << "the merged room is unset, as the question said";
    plan.SetShitu(canvas, whole, 0, 3, "会議室", -1, Detail(5, {1, 1}, 1, {}));
    ASSERT_NEAR(plan.ShituAt(whole).Menseki, 50.0, 1e-9);

    // A wall across, 1 m below the top: the setting goes with the piece split
    // off the right side (the lowest line crossed), the 10 m² strip.
    editor.SetEditObjectClass(1);
    editor.SetEditObjectType(0);
    // Marks where the messages stand now, so that since returns just those the next wall brings.
    const std::size_t shown = prompts.StatusMessages().size();
    const auto since = [&prompts](std::size_t from) {
        std::vector<std::string> texts;
        for (std::size_t i = from; i < prompts.StatusMessages().size(); ++i)
            texts.push_back(prompts.StatusMessages()[i].text);
        return texts;
    };
    // The wall runs from (0, 4000) to (10000, 4000) and cuts the 50 m² room into 40 m² and 10 m².
    editor.EditObject(1, 0, 4000, 0);
    editor.EditObject(1, 10000, 4000, 0);
    editor.EditObject(0, 0, 0, 4);
    // The first press ended the deletion's moment: its word went first.
    EXPECT_EQ(since(shown),
              (std::vector<std::string>{"", "会議室 の設定は 50.0㎡ の室から 10.0㎡ の室に移りました。"}));
    EXPECT_EQ(prompts.StatusMessages().back().style, vb::vbExclamation);

    // A wall through the unset part says nothing of rooms, and its press
    // takes the word before it away.
    const std::size_t moved = prompts.StatusMessages().size();
    // From (1000, 4000) to (1000, 0), wholly within the 40 m² part that lost its setting. The
    // single empty text is the earlier notice being cleared.
    editor.EditObject(1, 1000, 4000, 0);
    editor.EditObject(1, 1000, 0, 0);
    editor.EditObject(0, 0, 0, 4);
    EXPECT_EQ(since(moved), (std::vector<std::string>{""}));
}

// Air-conditioned rooms all carry the number 0: an edit of the office must
// not take the meeting room beside it for the office's new place.
TEST_F(EditorServices, AnEditOfOneRoomSaysNothingOfAnotherRoomOfItsKind)
{
    // Both rooms below are set with type 0 and number 0, so those two values cannot tell them
    // apart.
    Build().SmallProject().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 5, "会議室");
    auto rect = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        const int32_t c[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
        for (int i = 0; i < 4; ++i) plan.AddShituLine(canvas, 0, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], 0);
    };
    rect(20000, 0, 25000, 5000);  // the meeting room first, in the lower slot
    rect(0, 0, 10000, 10000);
    const int16_t meeting = plan.GetShituAtPoint(canvas, 22500, 2500);
    plan.SetShitu(canvas, meeting, 0, 0, "会議室", -1, Detail(5, {1, 1}, 1, {}));
    plan.SetShitu(canvas, plan.GetShituAtPoint(canvas, 5000, 5000), 0, 0, "事務室", -1, Detail(1, {1, 1}, 1, {}));

    // A wall from the office's side into it leaves the office as it was.
    ScriptedPrompts prompts;
    editor.SetEditObjectClass(1);
    editor.SetEditObjectType(0);
    // The wall ends at (5000, 5000), the middle of the 10 m square, so it encloses nothing and the
    // office keeps its 100 m². With no earlier notice to clear, the message list stays empty too.
    editor.EditObject(1, 5000, 0, 0);
    editor.EditObject(1, 5000, 5000, 0);
    editor.EditObject(0, 0, 0, 4);
    EXPECT_TRUE(prompts.StatusMessages().empty())
        << (prompts.StatusMessages().empty() ? "" : prompts.StatusMessages().back().text);
    const Shitu& office = plan.ShituAt(plan.GetShituAtPoint(canvas, 2500, 2500));
    EXPECT_EQ(office.Name, "事務室");
    EXPECT_DOUBLE_EQ(office.Menseki, 100.0);
}

TEST_F(EditorServices, FloorSteppingStopsAtEitherEnd)
{
    // true steps to the next index and false to the one before. At index 2 only the step back gets
    // through, at index 0 only the step forward, and both ask the view for index 1.
    editor.Floors = {{"RF", 0}, {"1F", 1}, {"2F", 2}};
    editor.SelectedFloor = 2;
    editor.StepFloor(true);
    editor.StepFloor(false);
    // Set by hand, because the recording view only notes the request and does not change the
    // selection.
    editor.SelectedFloor = 0;
    editor.StepFloor(false);
    editor.StepFloor(true);
    EXPECT_EQ(view.selected, (std::vector<int>{1, 1}));
}

TEST_F(EditorServices, StatusTexts)
{
    EXPECT_EQ(PlanEditorModel::DragSizeText(12500, 3000), "12.5 x 3.0");
    // Sizes go from mm to m without their sign, at one decimal with halves rounded up: 50 mm is
    // 0.05 and shows 0.1, 1949 mm shows 1.9, and 250 mm shows 0.3.
    EXPECT_EQ(PlanEditorModel::DragSizeText(-50, -1949), "0.1 x 1.9");
    EXPECT_EQ(PlanEditorModel::DragSizeText(0, 250), "0.0 x 0.3");
    editor.ShowDragSize(-12500, 3000);
    EXPECT_EQ(view.status, "12.5 x 3.0");

    editor.Floors = {{"RF", 0}, {"1F", 1}, {"2F", 2}};
    editor.SelectedFloor = 2;
    editor.RefFloorIndex = 1;
    // A floor shows as reference only with RefDraw on and an index other than the selected
    // floor's; the result tells whether one is shown. Index 2 below is the selected floor itself
    // and so reads なし.
    EXPECT_FALSE(editor.ShowRefStatus());
    EXPECT_EQ(view.status, "参照: なし");
    editor.RefDraw = true;
    EXPECT_TRUE(editor.ShowRefStatus());
    EXPECT_EQ(view.status, "参照: 1F");
    editor.RefFloorIndex = 2;
    EXPECT_FALSE(editor.ShowRefStatus());
    EXPECT_EQ(view.status, "参照: なし");
}

TEST(PlanTextBox, EnterOpensANextLineOnlyInsideTheVisibleArea)
{
    // The first number plus twice the second may reach, but not pass, the sum of the last two:
    // 1000 + 600 = 1600 fits and 1001 + 600 does not. In the last case 5000 + 600 just meets 4000
    // + 1600.
    EXPECT_TRUE(PlanEditorModel::TextBoxEnterFits(1000, 300, 0, 1600));
    EXPECT_TRUE(PlanEditorModel::TextBoxEnterFits(1000, 300, 0, 1600 - 0.0));
    EXPECT_FALSE(PlanEditorModel::TextBoxEnterFits(1001, 300, 0, 1600));
    EXPECT_TRUE(PlanEditorModel::TextBoxEnterFits(5000, 300, 4000, 1600));
}

}  // namespace
