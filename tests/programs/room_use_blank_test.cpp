// An air-conditioned room whose use is blank (as an earlier release or a
// hand edit leaves it; the room's dialog writes the use chosen) in the
// users' Sendai school: the heat-load run from its window names the room
// and the step in the windows' words, never an index error, and writes
// nothing but its stage undone. The step as the words give it: the floor
// plans opened on the room's floor, the room double-clicked with the
// room-setting tool, its use chosen in 空調室の設定, the plans closed; the
// run then gives the loads of the school as its user drew it.
#include "calc/loads/ShituReader.h"
#include "design/plans/frmKakukaiHeimenzu.h"
#include "design/plans/frmSetKuucyoushitu.h"
#include "core/modVrkBukkenUtilities.h"
#include "tests/programs/MissingRegionFixture.h"
#include "tests/support/WindowRuns.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace {

namespace fs = std::filesystem;

class RoomUseBlankTest : public vrktest::MainProgramFixture {
protected:
    void SetUp() override
    {
        MainProgramFixture::SetUp();
        path = (Root() / "projects" / "sendai-school-5f.vrk").string();
        fs::create_directories(Root() / "projects");
        fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/sendai-school-5f.vrk", path);
        SetFileManagerDialog([this](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }
    // The heat-load run from its window: whether it committed, what it said, the files it changed.
    static std::tuple<bool, std::string, std::vector<std::string>> HeatLoad()
    {
        return vrktest::RunFromWindowSaying([] { return new frmCalcNetuFuka; });
    }

    std::string path;
};

TEST_F(RoomUseBlankTest, TheRunNamesTheRoomAndItsDialogGivesTheUseBack)
{
    const auto [intactRun, intactSaid, intactFiles] = HeatLoad();
    ASSERT_TRUE(intactRun) << intactSaid;
    const std::string loads = ReadFile(WorkPath("MAXFUKA1.WK$"));

    // The first air-conditioned room of the floor rows in their order, its use left blank.
    TatemonoFloorRecord row;
    ShituRecord room;
    int floorId = 0, slot = -1;
    for (int n = TatemonoFloorRecord::FirstRecord; slot < 0 && n < TatemonoFloorRecord::FirstRecord + kFloorRows; ++n) {
        row = Read<TatemonoFloorRecord>("TATEMONO.WK$", n);
        floorId = row.FloorID.Int();
        for (int k = 0; floorId != 0 && k < HeimenzuRecords::RoomsPerFloor; ++k) {
            room = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, k));
            if (room.ShituNo.Int() == 0) break;
            if (room.ShituType.Int() == 0) {
                slot = k;
                break;
            }
        }
    }
    ASSERT_GE(slot, 0) << "an air-conditioned room";
    const int use = room.KuucyouShitu.ShituYoutoID.Int();
    ASSERT_GT(use, 0);
    room.KuucyouShitu.ShituYoutoID.SetText("");
    vrktest::ProjectBuilder::Write("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, slot), room);
    UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag3.SetText("1"); });

    const auto [refused, said, changed] = HeatLoad();
    EXPECT_FALSE(refused);
    const std::string label = GetFloorRangeText(int16_t(row.FloorFrom.Int()), int16_t(row.FloorTo.Int())) + " 室 " +
                              std::to_string(room.ShituNo.Int()) + " " + RTrim(room.ShituName.Text());
    EXPECT_EQ(said, "室用途が選ばれていない室があります。\n" + label +
                        "\n「各階平面図」でこの室をダブルクリックし、「空調室の設定」で室用途を選んで保存してから、"
                        "「熱負荷計算」からやり直してください。\n");
    EXPECT_EQ(said.find(RuntimeError::OutOfRange), std::string::npos);
    EXPECT_EQ(changed, std::vector<std::string>{"HEADER.WK$"}) << "its stage undone, nothing else";

    // The step: the floor plans on the room's floor, the room double-clicked with the room tool.
    PlanPoint centre{};
    {
        WorkFileHandle lines(WorkPath("HEIMENZ2.WK$"), true);
        WorkFileHandle rooms(WorkPath("HEIMENZ1.WK$"), true);
        ShituData shape;
        ASSERT_TRUE(modCalcFuka::ReadShituData(rooms, modCalcFuka::ReadFloorLines(lines, floorId), slot, shape));
        centre = shape.ChuushinTen;
    }
    {
        ScriptedMessages answered([](const std::string&) {});
        frmKakukaiHeimenzu f04;
        ShowWindow(&f04);
        f04.cmbFloor->setCurrentIndex(f04.cmbFloor->findData(floorId));
        f04.Model().SetEditObjectType(0);
        f04.Model().SetEditObjectClass(4);
        bool shown = false;
        WhenModalShown([&](QWidget* d) {
            auto* dlg = qobject_cast<frmSetKuucyoushitu*>(d);
            ASSERT_NE(dlg, nullptr);
            shown = true;
            EXPECT_EQ(dlg->ShituYoutoID(), 0) << "no use shown";
            dlg->SelectShituYouto(int16_t(use));
            dlg->cmdOk->click();
        });
        const QPointF at = f04.PixelOf(centre.x, centre.y);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, f04.picDraw->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(f04.picDraw, &e);
        }
        EXPECT_TRUE(shown);
        EXPECT_TRUE(CloseWindow(&f04));
    }
    EXPECT_EQ(Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, slot)).KuucyouShitu.ShituYoutoID.Int(), use);
    const auto [cured, none, results] = HeatLoad();
    EXPECT_TRUE(cured) << none;
    EXPECT_TRUE(ReadFile(WorkPath("MAXFUKA1.WK$")) == loads) << "the loads of the school as drawn";
}

}  // namespace
