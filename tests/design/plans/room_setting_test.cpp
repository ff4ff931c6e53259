// The room-setting tool and what it fills into the room dialogs and stores
// from them: the wall grid, a new air-conditioned room, numbered rooms,
// atria, removal and the roof.
#include "base/ByteLength.h"
#include "core/ShituDetail.h"
#include "core/records/RecordField.h"
#include "design/plans/PlanEditorModel.h"
#include "design/plans/ShituSettings.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vrktest::ProjectFixture;

// ---- the wall grid, against areas worked by hand ----

// Outside walls 10, 5, 10, 5 m (up, right, down, left on the drawing), 2 m
// of courtyard wall on the right, 8 m of partitions.
ShituHekiNagasa Walls()
{
    ShituHekiNagasa w;
    const double ext[4] = {10, 5, 10, 5};
    for (int k = 0; k < 4; ++k) w.HekiNagasa[k][0] = ext[k];
    // The second index keeps courtyard walls (1) apart from outside walls (0); the first is the
    // side of the drawing, clockwise from the top.
    w.HekiNagasa[1][1] = 2;
    w.ShikiriNagasa = 8;
    return w;
}

// houi turns the drawing against the compass, and a negative floorFrom marks a basement. Texts
// ending in 0 belong to the grid's first row pair, those ending in 1 to the courtyard pair; an
// empty text stands for a zero area.
struct GridCase {
    const char* what;
    int houi;
    int16_t floorFrom;
    double kaidaka;
    std::array<double, 4> ratio;
    std::array<const char*, 4> labels;
    std::array<const char*, 4> net0, glass0, net1, glass1;
};

// With east up, the north column takes the drawing's left side: 4.0 x 5 m = 20 m², of which 30 %
// is 6.0 glass and 14.0 net. With north-east up, the first column is the top side again, only
// under another label.
TEST(HekitaiGrid, AreasPerCompassColumn)
{
    // gross = storey height x length; glass = gross x ratio; net = gross - glass.
    const GridCase cases[] = {
        {"north up, 30 %", 1, 1, 4.0, {30, 30, 30, 30}, {"N ", "E ", "S ", "W "},
         {"28.0", "19.6", "28.0", "14.0"}, {"12.0", "8.4", "12.0", "6.0"}, {"", "5.6", "", ""}, {"", "2.4", "", ""}},
        {"east up: column N shows orientation 3", 3, 1, 4.0, {30, 30, 30, 30}, {"N ", "E ", "S ", "W "},
         {"14.0", "28.0", "19.6", "28.0"}, {"6.0", "12.0", "8.4", "12.0"}, {"", "", "5.6", ""}, {"", "", "2.4", ""}},
        {"the ratio follows the compass column", 3, 1, 4.0, {30, 0, 0, 0}, {"N ", "E ", "S ", "W "},
         {"14.0", "40.0", "28.0", "40.0"}, {"6.0", "", "", ""}, {"", "", "8.0", ""}, {"", "", "", ""}},
        {"north-east up", 2, 1, 4.0, {0, 0, 0, 0}, {"NE", "SE", "SW", "NW"},
         {"40.0", "28.0", "40.0", "20.0"}, {"", "", "", ""}, {"", "8.0", "", ""}, {"", "", "", ""}},
        {"basement: only courtyard walls", 1, -1, 4.5, {30, 30, 30, 30}, {"N ", "E ", "S ", "W "},
         {"", "6.3", "", ""}, {"", "2.7", "", ""}, {"", "6.3", "", ""}, {"", "2.7", "", ""}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShituFloorRow row;
        row.FloorID = 1;
        row.FloorFrom = c.floorFrom;
        row.Kaidaka = c.kaidaka;
        row.TenjouDaka = 2.7;
        row.GlassMensekiRitu = c.ratio;
        const HekitaiGridTexts t = BuildHekitaiGrid(Walls(), row, c.houi);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(t.Labels[i], c.labels[i]);
            // The first pair includes the courtyard walls: the right side is 4.0 x (5 + 2) = 28.0,
            // split into 19.6 and 8.4. In the basement case the 5 m of outside wall drop out,
            // leaving 4.5 x 2 = 9.0, split into 6.3 and 2.7.
            EXPECT_EQ(t.Net[0][i], c.net0[i]);
            EXPECT_EQ(t.Glass[0][i], c.glass0[i]);
            // The second pair holds the courtyard part alone, 4.0 x 2 = 8.0 split into 5.6 and
            // 2.4, so adding the two pairs would count it twice.
            EXPECT_EQ(t.Net[1][i], c.net1[i]);
            EXPECT_EQ(t.Glass[1][i], c.glass1[i]);
        }
        EXPECT_EQ(t.Shikiri, "21.6");  // 8 m x 2.7 m
        // The totals are lengths in metres, not areas, so orientation, storey height and the
        // basement rule leave them alone. The courtyard's 2 m are not part of the 30.
        EXPECT_EQ(t.GaihekiTotal, "30.0");
        EXPECT_EQ(t.NakaniwaTotal, "2.0");
    }
}

TEST(HekitaiGrid, NoWallsLeaveTheCellsEmptyAndTheTotalsZero)
{
    ShituFloorRow row;
    row.Kaidaka = 4;
    row.TenjouDaka = 2.7;
    const HekitaiGridTexts t = BuildHekitaiGrid(ShituHekiNagasa{}, row, 1);
    EXPECT_EQ(t.Net[0][0], "");
    EXPECT_EQ(t.Shikiri, "");
    EXPECT_EQ(t.GaihekiTotal, "0.0");
    EXPECT_EQ(t.NakaniwaTotal, "0.0");
}

// ---- the tool and the dialogs' contents ----

struct RecordingView : PlanEditorView {
    // Shows whether a click led to a change: OK redraws once, while Cancel and a refused room
    // leave the count as it was.
    int redraws = 0;
    void Redraw() override { ++redraws; }
};

// Stands in for the dialogs: records what was opened and answers OK or Cancel.
struct FakeDialogs : ShituDialogHost {
    std::vector<std::string> opened;
    bool ok = true;
    bool EditKuucyoushitu(int16_t) override { return Open("kuucyou"); }
    bool EditKikaishitu(int16_t) override { return Open("kikai"); }
    bool EditShaft(int16_t) override { return Open("shaft"); }
    // The type goes into the text so that a test can tell which room type the shared dialog was
    // opened for.
    bool EditOtherShitu(int16_t, int16_t type) override { return Open("other" + std::to_string(type)); }
    bool Open(const std::string& what)
    {
        // Recorded before the answer is given, so a cancelled dialog still appears in the list.
        opened.push_back(what);
        return ok;
    }
};

class RoomSetting : public ProjectFixture {
protected:
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject plan;
    RecordingView view;
    // Members are built in order of declaration, so plan, canvas and view must stay above the
    // editor that is given them.
    PlanEditorModel editor{plan, canvas, &view};
    FakeDialogs dialogs;
    ScriptedPrompts prompts;

    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().PlanEditorProject().ThirdPlan();
    }
    void Show(int floorId)
    {
        editor.LoadFloors();
        // SelectedFloor is an index into Floors, not a floor ID, so the matching row has to be
        // looked up.
        for (size_t i = 0; i < editor.Floors.size(); ++i)
            if (editor.Floors[i].FloorID == floorId) editor.SelectedFloor = static_cast<int>(i);
        // A fatal check in a helper leaves only the helper: the calling test is marked as failed
        // but runs on.
        ASSERT_EQ(editor.CurrentFloorID(), floorId);
    }
    // A w x h mm room with its left top corner at (x, 0).
    int16_t Room(int32_t x, int32_t w, int32_t h, int16_t type = -1, int16_t typeId = 0, const std::string& name = {})
    {
        // The first corner is repeated at the end, so side i runs from c[i] to c[i + 1] and the
        // fourth side closes the room.
        const int32_t c[5][2] = {{x, 0}, {x + w, 0}, {x + w, h}, {x, h}, {x, 0}};
        // A last argument of 1 only checks whether the line can be added; the side is drawn, with
        // 0, when that check returns 0.
        for (int i = 0; i < 4; ++i)
            if (plan.AddShituLine(canvas, 0, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], 1) == 0)
                plan.AddShituLine(canvas, 0, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], 0);
        // The slot is given out by the tracing, so the room is looked up by its centre.
        const int16_t slot = plan.GetShituAtPoint(canvas, x + w / 2, h / 2);
        EXPECT_GE(slot, 0);
        // Type -1 leaves the room unset, as the tracing made it.
        if (type != -1) plan.SetShitu(canvas, slot, type, typeId, name, -1, "");
        return slot;
    }
    void Click(int16_t editType, int32_t x, int32_t y)
    {
        editor.SetEditObjectType(editType);
        // Actions 0, 1 and 3 go in before action 2. The tests count on one dialog or message per
        // click, so no more than one of the four codes may act.
        for (int16_t action : {0, 1, 3}) editor.EditObjectShitu(dialogs, 1, float(x), float(y), action);
        editor.EditObjectShitu(dialogs, 1, float(x), float(y), 2);
    }
    const Shitu& At(int16_t slot) const { return plan.ShituAt(slot); }
};

TEST_F(RoomSetting, NewAirConditionedRoomIsFilledAndStored)
{
    Show(1);
    const int16_t slot = Room(0, 5000, 4000);
    KuucyoushituDlgData d = LoadKuucyoushituDlg(plan, editor, slot, ReadShituFloorRow(1), 0);
    EXPECT_EQ(d.ShituYoutoID, 1);  // nothing selected yet
    // Set while the room has no stored data, and cleared once the dialog is filled from a saved
    // room.
    EXPECT_TRUE(d.KeepNameAndHours);
    EXPECT_EQ(d.ShituCount, "1");
    EXPECT_EQ(d.KyuujituID, 1);  // the floor row's
    EXPECT_EQ(d.Menseki, "20.0");
    EXPECT_EQ(d.Yane + d.Piroty + d.Domayuka + d.Chikaheki, 0);
    EXPECT_TRUE(d.ChikahekiEnabled);  // all four sides face outside
    // Fatal, because both plans are dereferenced below.
    ASSERT_TRUE(d.Plans[0] && d.Plans[2]);
    EXPECT_FALSE(d.Plans[1]);
    EXPECT_EQ(*d.Plans[0], editor.GetDefaultShituKeitou(1, 1));
    EXPECT_EQ(*d.Plans[2], editor.GetDefaultShituKeitou(3, 1));
    EXPECT_EQ(d.Plans[2]->KuucyoukiKeitouID, 1);
    // The perimeter in metres: 2 x (5 + 4).
    EXPECT_EQ(d.Grid.GaihekiTotal, "18.0");
    // The room use last selected in the dialog is the new room's.
    EXPECT_EQ(LoadKuucyoushituDlg(plan, editor, slot, ReadShituFloorRow(1), 7).ShituYoutoID, 7);

    d.ShituName = "事務室  ";
    d.UntenJikan = {"8", "18"};
    d.Menseki = "20.0";
    SaveKuucyoushituDlg(plan, canvas, slot, d);
    const Shitu& r = At(slot);
    EXPECT_EQ(r.Type, 0);
    EXPECT_EQ(r.TypeID, 0);
    EXPECT_EQ(r.Name, "事務室");
    EXPECT_DOUBLE_EQ(r.Menseki, 20.0);
    // Fatal, since the substr checks below count on the full block.
    ASSERT_EQ(r.Detail.size(), 128u);
    const ShituDetail s = modKakukaiHeimenzu::UnpackShituData(r.Detail);
    EXPECT_EQ(std::string(s.Common.ShituCount.Bytes()), " 1");
    EXPECT_EQ(std::string(s.Common.KyuujituID.Bytes()), " 1");
    // Numbers are stored right-aligned in two characters, so the hours 8 and 18 become " 8" and
    // "18".
    EXPECT_EQ(std::string(s.Common.UntenJikan[0].Bytes()) + std::string(s.Common.UntenJikan[1].Bytes()), " 818");
    EXPECT_EQ(r.Detail.substr(64, 4), "0000");
    EXPECT_EQ(r.Detail.substr(88, 20), std::string(20, ' '));  // no plan 2
    EXPECT_EQ(r.Detail.substr(10, 48), std::string(48, ' '));  // walls: refreshed when written

    // Read back, the stored room fills the dialog with its own values.
    const KuucyoushituDlgData again = LoadKuucyoushituDlg(plan, editor, slot, ReadShituFloorRow(1), 7);
    EXPECT_EQ(again.ShituYoutoID, 1);
    EXPECT_FALSE(again.KeepNameAndHours);
    EXPECT_EQ(again.ShituName, "事務室");
    EXPECT_EQ(again.UntenJikan[1], "18");
    EXPECT_EQ(*again.Plans[2], *d.Plans[2]);

    editor.SaveFloorPlan();
    // The room's position in the file is not taken to be its slot, so the first ten records of
    // floor 1 are searched for type 0.
    int ordinal = -1;
    for (int n = 0; n < 10 && ordinal < 0; ++n)
        if (Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(1, n)).ShituType.Int() == 0) ordinal = n;
    ASSERT_GE(ordinal, 0);
    const ShituRecord stored = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(1, ordinal));
    EXPECT_EQ(RTrim(stored.ShituName.Text()), "事務室");
    // The walls were blank in the packed detail and are filled in when the floor is written: the
    // top side's 5000 mm become 5.0 m.
    EXPECT_EQ(stored.KuucyouShitu.HekiNagasa[0][0].Value(), 5.0);
    EXPECT_EQ(stored.KuucyouShitu.YaneFLG.Text(), "0");
    // The plans go to separate files at the same record position: WK3 holds Plans[2], WK1 holds
    // Plans[0].
    EXPECT_EQ(Read<KuucyouShituPlan>("HEIMENZ3.WK3", HeimenzuRecords::Shitu(1, ordinal)).KuucyoukiKeitouID.Int(), 1);
    EXPECT_EQ(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, ordinal)).KuucyoukiKeitouID.Int(),
              d.Plans[0]->KuucyoukiKeitouID);
}

TEST_F(RoomSetting, MachineRoomsTakeTheLowestFreeNumberAgainAfterRemoval)
{
    Show(2);
    const int16_t a = Room(0, 5000, 5000);
    Click(1, 2500, 2500);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"kikai"});
    // The fake dialog stores nothing, so the test does that work itself: it loads the proposed
    // number and name, then saves them.
    const NumberedShitu first = LoadNumberedShituDlg(plan, a, 1);
    EXPECT_EQ(first.TypeID, 1);
    EXPECT_EQ(first.Name, "機械室(1)");
    SaveNumberedShituDlg(plan, canvas, a, 1, first);
    EXPECT_EQ(At(a).Type, 1);
    const int16_t b = Room(10000, 5000, 5000);
    // Number 1 is taken by room a, so b is offered 2. Shafts are numbered apart from machine rooms
    // and still start at 1.
    EXPECT_EQ(LoadNumberedShituDlg(plan, b, 1).Name, "機械室(2)");
    EXPECT_EQ(LoadNumberedShituDlg(plan, b, 2).Name, "ｼｬﾌﾄ(1)");
    EXPECT_EQ(LoadNumberedShituDlg(plan, a, 1).Name, "機械室(1)");  // its own

    // The answer has to be scripted before the click that raises the message. After No the room
    // keeps its type.
    prompts.AnswerMsgBox("設定されている室を削除します。", vb::vbNo);
    Click(-1, 2500, 2500);
    EXPECT_EQ(At(a).Type, 1);
    prompts.AnswerMsgBox("設定されている室を削除します。", vb::vbYes);
    Click(-1, 2500, 2500);
    EXPECT_EQ(At(a).Type, -1);
    EXPECT_EQ(At(a).Name, "");
    // Removal freed number 1, so b, which was offered 2 above, now gets 1.
    EXPECT_EQ(LoadNumberedShituDlg(plan, b, 1).TypeID, 1);
    // Removal of an unset room asks nothing.
    Click(-1, 2500, 2500);
    Click(-1, 50000, 50000);  // outside every room
}

TEST_F(RoomSetting, ARoomOpensItsOwnDialogWhateverThePaletteSays)
{
    Show(1);
    const int16_t ac = Room(0, 5000, 5000, 0, 0, "会議室");
    const int16_t atrium = Room(10000, 5000, 5000, 3, 0, "大吹抜");
    const int16_t unset = Room(20000, 5000, 5000);
    // The palette says machine room, but a room already set goes by its own type, 0 here and 3 on
    // the next click. Only the unset third room follows the palette.
    Click(1, 2500, 2500);
    Click(1, 12500, 2500);
    Click(4, 22500, 2500);
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"kuucyou", "other3", "other4"}));
    EXPECT_EQ(view.redraws, 3);
    EXPECT_EQ(LoadOtherShituName(plan, atrium, 3), "大吹抜");
    EXPECT_EQ(LoadOtherShituName(plan, unset, 3), "吹抜");
    EXPECT_EQ(LoadOtherShituName(plan, unset, 4), "中庭");
    // A stored name counts only for the room's own type: ac is type 0, so asking for type 4 gives
    // the default name.
    EXPECT_EQ(LoadOtherShituName(plan, ac, 4), "中庭");
    SaveOtherShituDlg(plan, canvas, unset, 4, "中庭A ");
    EXPECT_EQ(At(unset).Type, 4);
    EXPECT_EQ(At(unset).Name, "中庭A");

    dialogs.ok = false;  // Cancel redraws nothing
    Click(2, 12500, 2500);
    EXPECT_EQ(view.redraws, 3);
}

TEST_F(RoomSetting, NoAirConditionedRoomOnTheRoof)
{
    // Floor ID 0 is the roof.
    Show(0);
    const int16_t unset = Room(0, 5000, 5000);
    const int16_t ac = Room(10000, 5000, 5000, 0, 0, "事務室");
    prompts.AnswerMsgBox("屋上に空調室は設定できません。", vb::vbOK);
    Click(0, 2500, 2500);
    // This refusal has another cause than the one above: the palette asks for a machine room, but
    // the clicked room is itself air-conditioned.
    prompts.AnswerMsgBox("屋上に空調室は設定できません。", vb::vbOK);
    Click(1, 12500, 2500);
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_EQ(At(unset).Type, -1);
    EXPECT_EQ(At(ac).Name, "事務室");
    EXPECT_EQ(view.redraws, 0);
    Click(1, 2500, 2500);  // a machine room is allowed there
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"kikai"});
}

}  // namespace
