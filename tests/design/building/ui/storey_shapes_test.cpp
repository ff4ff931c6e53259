// Row changes on buildings whose storeys differ in shape: a penthouse over
// part of the top storey, a pilotis under part of 2F, a basement under part
// of 1F, a setback whose every storey has its roof elsewhere, rooms partly
// under the storey above (covered where it takes half or more). Each change is
// made in the building overview (and F04's floor copy) as a user makes it,
// every question answered by Enter (the user's own choices apart); the
// questions name the rooms and storeys whose roof, slab or pilotis they
// move, and every result of the chain (heat loads, capacities, the estimate,
// both running-cost methods) equals that of the building drawn so from the
// start, byte for byte. One test per shape, so that they run side by side.
#include "tests/design/building/ui/RowChangeFixture.h"

#include "design/plans/frmHeimenzuCopy.h"
#include "design/plans/frmKakukaiHeimenzu.h"

namespace {

using Shape = std::vector<ProjectBuilder::GridStoreys>;
// Cells of the 2 × 2 grid: the whole storey, its left (0, 2) and right (1, 3) halves, its top (0, 1) half.
const std::vector<int> kAll{0, 1, 2, 3}, kLeft{0, 2}, kRight{1, 3}, kTop{0, 1}, kNone{};

class StoreyShapes : public FloorRowsTest {
protected:
    struct Case {
        const char* name;
        Shape start;
        std::function<void()> change;  // in the overview opened on the start, or after it
        Shape drawnSo;
        // Lines the questions raised by the change name, each as a room's line ("2～5F: [1]室1 (5F の屋根を付ける)").
        std::vector<std::string> named;
        std::vector<std::pair<std::string, int>> choices = {};  // the user's own answers
        // The drawn-so rows in the order the changed table stores them (a copied row last); none: top down.
        ProjectBuilder::RowOrder order = {};
        // Ticks the user drew otherwise than the builder, on the start and on the building drawn so.
        std::function<void(ProjectBuilder&)> startTicks = {}, drawnTicks = {};
    };

    void Run(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The deletion confirmed, as the user confirms it.
            std::vector<std::pair<std::string, int>> choices = c.choices;
            choices.emplace_back("この行を削除します。", vb::vbYes);
            ExpectChangedAsDrawnSo(
                c.name,
                [&] {
                    Build().GridStoreysProject(c.drawnSo, c.order);
                    if (c.drawnTicks) c.drawnTicks(Build());
                },
                [&] {
                    Build().GridStoreysProject(c.start);
                    if (c.startTicks) c.startTicks(Build());
                },
                c.change, choices, int(c.drawnSo.size()), [&](const EnterOnEveryQuestion& enter) {
                    std::string questions;
                    for (const char* start : {kTicksQuestion, kCopyAskMessage})
                        for (const auto& a : enter.Asked(start)) questions += a.prompt + "\r\n";
                    for (const std::string& line : c.named)
                        EXPECT_NE(questions.find("\r\n    " + line + "\r\n"), std::string::npos) << line << "\n" << questions;
                    if (c.named.empty()) {
                        EXPECT_EQ(questions, "") << "nothing to move";
                    }
                });
        }
    }

    // The overview's row changes as the user makes them.
    void Split(int floorId, const char* from, const char* to, const char* newFrom, const char* newTo)
    {
        EnterRange(RowOf(floorId), from, to);
        ClickCell(Floor(), colKaidaka, RowOf(floorId));
        w->mnuEditCopy_Click();
        Activate();
        EnterRange(RowOf(-1), newFrom, newTo);
    }
    void Merge(int deleted, int kept, const char* from, const char* to)
    {
        DeleteRowOf(deleted);
        EnterRange(RowOf(kept), from, to);
    }
    void CopyOnto(int floorId, const char* storeys, const char* above)
    {
        TypeStoreys(0, above);
        ClickCell(Floor(), colKaidaka, RowOf(floorId));
        w->mnuEditCopy_Click();
        Activate();
        EnterRange(RowOf(-1), storeys, storeys);
    }
    // F04's floor copy as the user makes it, the overview closed first: the
    // floor plans opened on the source row, 複写 pressed, the destination
    // chosen and OK; the plans closed.
    void FloorCopy(const char* source, const char* dest)
    {
        if (w->isVisible()) {
            ASSERT_TRUE(CloseWindow(w));
        }
        frmKakukaiHeimenzu plans;
        plans.resize(900, 640);
        ShowWindow(&plans);
        const int at = plans.cmbFloor->findText(QString::fromUtf8(source));
        ASSERT_GE(at, 0) << source;
        plans.cmbFloor->setCurrentIndex(at);
        WhenModalShown([dest](QWidget* shown) {
            auto* dlg = qobject_cast<frmHeimenzuCopy*>(shown);
            ASSERT_NE(dlg, nullptr);
            dlg->cmbDestFloor->setCurrentIndex(dlg->cmbDestFloor->findText(QString::fromUtf8(dest)));
            dlg->cmdOk->click();
        });
        plans.cmdCopy->click();
        ASSERT_TRUE(CloseWindow(&plans));
    }
};

const std::pair<std::string, int> kCopyNo{kCopyOffer, vb::vbNo};
// F04's question: Enter (its default) cancels the copy, which the user wants.
const std::pair<std::string, int> kFloorCopyYes{kCopyAskMessage, vb::vbYes};

// Lines "row: [n]室k (words)" for the rooms given as (n, k).
std::vector<std::string> Lines(const char* row, const std::vector<std::pair<int, int>>& rooms, const char* words)
{
    std::vector<std::string> out;
    for (const auto& [n, k] : rooms)
        out.push_back(std::string(row) + ": [" + std::to_string(n) + "]室" + std::to_string(k) + " (" + words + ")");
    return out;
}

// A 6F penthouse over the right half of 5F.
TEST_F(StoreyShapes, APenthouseOverPartOfTheTopStoreyLeavesTheRestRoofedThroughEveryChange)
{
    const Shape office{{1, 1, kAll}, {2, 5, kAll}, {6, 6, kRight}};
    const Shape split{{1, 1, kAll}, {2, 4, kAll}, {6, 6, kRight}, {5, 5, kAll, 1}};
    Run({
        {"4～5F deleted and 2～3F made 2～5F", {{1, 1, kAll}, {2, 3, kAll}, {6, 6, kRight}, {4, 5, kAll}},
         [this] { Merge(4, 2, "2", "5"); }, office, Lines("2～5F", {{1, 1}, {3, 3}}, "5F の屋根を付ける")},
        {"2～5F split into 2～4F and 5F, its plan copied", office,
         [this] { Split(2, "2", "4", "5", "5"); }, split,
         Lines("2～4F", {{1, 1}, {3, 3}}, "屋根を 5F へ移す"), {}, {3, 2, 1, 4}},
        {"the same split, the copy declined", office, [this] { Split(2, "2", "4", "5", "5"); },
         {{1, 1, kAll}, {2, 4, kAll}, {6, 6, kRight}, {5, 5, kNone, 1}}, {}, {kCopyNo}, {3, 2, 1, 4}},
        {"the copy declined, then F04's floor copy of 2～4F onto 5F", office,
         [this] {
             Split(2, "2", "4", "5", "5");
             FloorCopy("2～4F", "5F");
         },
         split, Lines("2～4F", {{1, 1}, {3, 3}}, "屋根を 5F へ移す"), {kCopyNo, kFloorCopyYes}, {3, 2, 1, 4}},
        {"the penthouse deleted", office, [this] { DeleteRowOf(3); }, {{1, 1, kAll}, {2, 5, kAll}},
         Lines("2～5F", {{2, 2}, {4, 4}}, "5F の屋根を付ける")},
        {"the penthouse copied onto a new 7F", office, [this] { CopyOnto(3, "7", "7"); },
         {{1, 1, kAll}, {2, 5, kAll}, {6, 6, kRight}, {7, 7, kRight, 1}}, Lines("6F", {{1, 2}, {2, 4}}, "屋根を 7F へ移す"),
         {}, {3, 2, 1, 4}},
    });
}

// 1F a lobby under the right half of 2F, whose left half stands over a pilotis.
TEST_F(StoreyShapes, APilotisStaysUnderTheStoreyItWasDrawnUnder)
{
    const Shape school{{1, 1, kRight}, {2, 5, kAll}};
    Run({
        {"3～5F deleted and 2F made 2～5F", {{1, 1, kRight}, {2, 2, kAll}, {3, 5, kAll}},
         [this] { Merge(3, 2, "2", "5"); }, school,
         Lines("2～5F", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, "5F の屋根を付ける")},
        {"2～5F split into 2F and 3～5F, its plan copied", school,
         [this] { Split(2, "2", "2", "3", "5"); }, {{1, 1, kRight}, {2, 2, kAll}, {3, 5, kAll, 1}},
         Lines("2F", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, "屋根を 3～5F へ移す"), {}, {2, 1, 3}},
        {"2F deleted between the lobby and 3～5F", {{1, 1, kRight}, {3, 5, kAll}, {2, 2, kAll}},
         [this] { DeleteRowOf(3); }, {{1, 1, kRight}, {3, 5, kAll}},
         Lines("3～5F", {{1, 1}, {3, 3}}, "3F のピロティを付ける")},
    });
}

// B1 under the top half of 1F, B2 under B1's left cell.
TEST_F(StoreyShapes, ABasementUnderPartOfTheGroundStoreyKeepsEachSlabWhereItLies)
{
    Run({
        {"B1 deleted, the bottom row", {{1, 1, kAll}, {2, 3, kAll}, {-1, -1, kTop}},
         [this] { DeleteRowOf(3); }, {{1, 1, kAll}, {2, 3, kAll}},
         Lines("1F", {{1, 1}, {2, 2}}, "土間床を付ける")},
        {"B1 deleted between B2 and 1F", {{1, 1, kAll}, {2, 3, kAll}, {-2, -2, {0}}, {-1, -1, kTop}},
         [this] { DeleteRowOf(4); }, {{1, 1, kAll}, {2, 3, kAll}, {-2, -2, {0}}},
         Lines("1F", {{2, 2}}, "土間床を付ける")},
        {"B2～B1 split into B2 and B1, its plan copied", {{1, 1, kAll}, {2, 3, kAll}, {-2, -1, kTop}},
         [this] { Split(3, "-2", "-2", "-1", "-1"); },
         {{1, 1, kAll}, {2, 3, kAll}, {-2, -2, kTop}, {-1, -1, kTop, 1}}, {}, {}, {2, 1, 3, 4}},
    });
}

// 1F whole, 2F without its bottom right cell, 3F its top left cell alone.
TEST_F(StoreyShapes, ASetbackKeepsEachStoreysRoofWhereItWasDrawn)
{
    const Shape setback{{1, 1, kAll}, {2, 2, {0, 1, 2}}, {3, 3, {0}}};
    Run({
        {"3F deleted, the top row", setback, [this] { DeleteRowOf(3); },
         {{1, 1, kAll}, {2, 2, {0, 1, 2}}}, Lines("2F", {{1, 1}}, "屋根を付ける")},
        {"3F copied onto a new 4F", setback, [this] { CopyOnto(3, "4", "4"); },
         {{1, 1, kAll}, {2, 2, {0, 1, 2}}, {3, 3, {0}}, {4, 4, {0}, 1}}, Lines("3F", {{1, 1}}, "屋根を 4F へ移す"), {},
         {3, 2, 1, 4}},
        {"3F deleted and 2F made 2～3F", setback, [this] { Merge(3, 2, "2", "3"); },
         {{1, 1, kAll}, {2, 3, {0, 1, 2}}}, Lines("2～3F", {{1, 1}}, "3F の屋根を付ける")},
        {"F04's floor copy of 3F onto an empty 4F row", {{1, 1, kAll}, {2, 2, {0, 1, 2}}, {3, 3, {0}}, {4, 4, kNone}},
         [this] { FloorCopy("3F", "4F"); },
         {{1, 1, kAll}, {2, 2, {0, 1, 2}}, {3, 3, {0}}, {4, 4, {0}}}, Lines("3F", {{1, 1}}, "屋根を 4F へ移す"),
         {kFloorCopyYes}},
    });
}

// A storey of rooms 20 m deep on the west end of the site: its grid lines, mm, and its cells.
ProjectBuilder::GridStoreys RoomsSideBySide(int from, int to, std::vector<int> xs, std::vector<int> ys = {0, 20000},
                                    std::vector<int> cells = {0}, int piping = 0)
{
    return {from, to, std::move(cells), piping, std::move(xs), std::move(ys)};
}
// One room `width` mm wide.
ProjectBuilder::GridStoreys OneRoom(int from, int to, int width)
{
    return RoomsSideBySide(from, to, {0, width});
}
// The room's roof (or none) as the user drew it against the storey above.
std::function<void(ProjectBuilder&)> RoofDrawn(int floorId, bool roof)
{
    return [floorId, roof](ProjectBuilder& b) {
        b.EditRoom(floorId, 0, [roof](ShituRecord& r) { r.KuucyouShitu.YaneFLG.SetInt(roof ? 1 : 0); });
    };
}

// A setback whose rooms lie partly under the storey above: 1F 20 m wide
// (400 m²), 2～3F 12 m (240 m², 60 % of 1F), 4F and 5F narrower still on
// the same west end. 4F deleted and 2～3F made 2～4F: the room's roof is
// the one its own outline calls for under 5F (half or more of it covered:
// none), whatever 4F's room at its place had.
TEST_F(StoreyShapes, ASetbackMergedRoofsEachRoomByHowMuchOfItTheStoreyAboveCovers)
{
    struct Top {
        const char* name;
        int fourth;  // 4F's width
        ProjectBuilder::GridStoreys fifth;
        bool roof;
    };
    const Top tops[] = {
        {"4F deleted and 2～3F made 2～4F, 5F over 30 % of it (4F's room over 60 %, half under 5F)", 7200,
         OneRoom(5, 5, 3600), true},
        {"the same, 5F over 40 % (4F over 80 %, half under 5F)", 9600, OneRoom(5, 5, 4800), true},
        {"the same, 5F over half (4F over all of it)", 12000, OneRoom(5, 5, 6000), false},
        {"the same, two rooms of 5F over 60 % (4F over all of it)", 12000,
         RoomsSideBySide(5, 5, {0, 12000}, {0, 6000, 14000, 20000}, {0, 2}), false},
    };
    std::vector<Case> cases;
    for (const Top& t : tops)
        cases.push_back({t.name,
                         {OneRoom(1, 1, 20000), OneRoom(2, 3, 12000), t.fifth, OneRoom(4, 4, t.fourth)},
                         [this] { Merge(4, 2, "2", "4"); },
                         {OneRoom(1, 1, 20000), OneRoom(2, 4, 12000), t.fifth},
                         t.roof ? Lines("2～4F", {{1, 1}}, "4F の屋根を付ける") : std::vector<std::string>{}});
    Run(cases);
}

// Rooms partly under the storey above through a split, a deletion and F04's
// floor copy: each takes the roof and slab its own outline calls for; a
// tick the user drew on a partly covered room stays while it stays partly
// covered, and goes once the room is wholly open or wholly covered.
TEST_F(StoreyShapes, ARoomPartlyUnderTheStoreyAboveKeepsOnlyTheTicksItsOutlineAllowsAfterEachChange)
{
    const Shape copied{OneRoom(1, 1, 20000), OneRoom(2, 3, 20000), OneRoom(4, 4, 6000)};
    Run({
        {"2～4F, roofed by the user under 5F over 60 %, split into 2～3F and 4F, its plan copied",
         {OneRoom(1, 1, 20000), OneRoom(2, 4, 12000), OneRoom(5, 5, 7200)}, [this] { Split(2, "2", "3", "4", "4"); },
         {OneRoom(1, 1, 20000), OneRoom(2, 3, 12000), OneRoom(5, 5, 7200), RoomsSideBySide(4, 4, {0, 12000}, {0, 20000}, {0}, 1)},
         Lines("2～3F", {{1, 1}}, "屋根を 4F へ移す"), {}, {3, 2, 1, 4}, RoofDrawn(2, true), RoofDrawn(4, true)},
        {"2F over 40 % of 1F, which the user left without a roof, deleted", {OneRoom(1, 1, 20000), OneRoom(2, 2, 8000)},
         [this] { DeleteRowOf(2); }, {OneRoom(1, 1, 20000)}, Lines("1F", {{1, 1}}, "屋根を付ける"), {}, {},
         RoofDrawn(1, false)},
        {"F04's floor copy of 1F onto 2～3F, 4F over 30 % of the copy",
         {OneRoom(1, 1, 20000), OneRoom(2, 3, 12000), OneRoom(4, 4, 6000)}, [this] { FloorCopy("1F", "2～3F"); }, copied,
         Lines("2～3F", {{1, 1}}, "3F の屋根を付ける・2F の土間床を外す"), {kFloorCopyYes}},
        {"the same copy, 1F roofed by the user under 2～3F over 60 %",
         {OneRoom(1, 1, 20000), OneRoom(2, 3, 12000), OneRoom(4, 4, 6000)}, [this] { FloorCopy("1F", "2～3F"); }, copied,
         {"1F: [1]室1 (屋根を 2～3F へ移す)", "2～3F: [1]室1 (2F の土間床を外す)"}, {kFloorCopyYes}, {},
         RoofDrawn(1, true)},
    });
}

}  // namespace
