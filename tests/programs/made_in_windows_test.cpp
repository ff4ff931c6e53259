// Projects made from nothing in this release's windows: their building and
// room uses as the overview and the room-use table store them, then the
// heat sources picked in F02, the air-conditioning scheme F03 made of them
// closed as shown, and every room drawn in F04 as a rectangle of walls and
// set with the air-conditioned room's dialog (a hospital's wards on its fan
// coils, its other rooms left on the floor's air handler as the dialog
// offers them; an office's rooms on the first system of each plan). F02 and
// 室設定内容確認 opened on each, and on the users' five projects, ask about
// nothing and write nothing: no category missing where a heat source is
// chosen as none, no unit type "not in the list" that a window wrote. The
// heat loads then run on them.
#include "base/ByteLength.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/ProjectFile.h"
#include "core/records/HeimenzuRecords.h"
#include "design/plans/frmKakukaiHeimenzu.h"
#include "design/plans/frmSetKuucyoushitu.h"
#include "design/rooms/frmShituKakunin.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "design/systems/frmSystemSentei.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Pair = std::array<int, 4>;

// A room to draw: its floor, its rectangle (m), its use (record of
// SHITUYOU.WK$) and, per plan, the system entry to pick in the dialog
// (its place in the list; -1 leaves the dialog's own choice).
struct DrawnRoom {
    int floorId;
    std::array<int, 4> box;  // x0, y0, x1, y1
    int use;
    std::array<int, 2> system;
};

class MadeInWindows : public vrktest::MainProgramFixture {
protected:
    // The building of `storeys` single-storey rows in Sendai, as the
    // overview stores it, with the room uses given; saved and opened.
    void NewBuilding(int storeys, const std::function<void()>& uses)
    {
        Build().Header("1000000").Building(storeys, 0).Site(2, 1);
        for (int f = 1; f <= storeys; ++f) {
            Build().Floor(f, f, f);
            Build().FloorWalls(f - 1, 4.0, 2.7, 0.827, 5.9, 0.95, 1, {30, 0, 30, 0}).OuterWallLayers(f);
        }
        Build().BuildingWalls().BuildingLayers().CompleteOverview(1, "事務所", 600 * storeys);
        Build().KuucyouMonths("111111111111");
        uses();
        OpenBuiltProject("new.vrk");
    }
    // F02: each plan's main pair picked; F03 closed as it shows the scheme.
    void Plant(const std::vector<Pair>& plans)
    {
        ScriptedMessages said([](const std::string&) {});
        auto* f02 = static_cast<frmSystemSentei*>(OpenedWorkForm("F02"));
        ASSERT_NE(f02, nullptr);
        for (std::size_t p = 0; p < plans.size(); ++p) {
            const int plan = int(p) + 1;
            for (const auto& [row, code] : std::vector<std::pair<int, int>>{
                     {1, plans[p][0]}, {2, plans[p][1]}, {4, plans[p][2]}, {5, plans[p][3]}}) {
                if (f02->Model().Cell(plan, row).locked) continue;
                const int at = IndexOfCode(f02->Model().Cell(plan, row), code);
                ASSERT_GE(at, 0) << plan << " " << row;
                if (at != f02->Model().Cell(plan, row).selection) PickComboEntry(f02->ssSystem, plan, row, at);
            }
        }
        ASSERT_TRUE(ClosedByItsButton());
        ASSERT_NE(OpenedWorkForm("F03"), nullptr);
        ASSERT_TRUE(ClosedByItsButton());
    }
    // Each room drawn with the rectangle tool on its floor and set with the
    // air-conditioned room's dialog: its use, and per plan the system asked.
    void DrawRooms(const std::vector<DrawnRoom>& rooms)
    {
        ScriptedMessages said([](const std::string&) {});
        // The floor plans as the user opens them on the screen's size.
        ASSERT_NE(OpenedWorkForm("F04"), nullptr) << "the menu offers the floor plans";
        ASSERT_TRUE(ClosedByItsButton());
        frmKakukaiHeimenzu window;
        frmKakukaiHeimenzu* f04 = &window;
        f04->resize(1000, 700);
        ShowWindow(f04);
        QApplication::processEvents();
        const auto send = [&](QEvent::Type type, double x, double y) {
            const QPointF at = f04->PixelOf(x, y);
            QMouseEvent e(type, at, f04->picDraw->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(f04->picDraw, &e);
        };
        const auto click = [&](double x, double y) {
            send(QEvent::MouseButtonPress, x, y);
            send(QEvent::MouseButtonRelease, x, y);
        };
        for (const DrawnRoom& r : rooms) {
            f04->cmbFloor->setCurrentIndex(f04->cmbFloor->findData(r.floorId));
            QApplication::processEvents();
            f04->Model().SetEditObjectType(0);
            f04->Model().SetEditObjectClass(2);
            click(r.box[0] * 1000, r.box[1] * 1000);
            click(r.box[2] * 1000, r.box[3] * 1000);
            f04->Model().SetEditObjectType(0);
            f04->Model().SetEditObjectClass(4);
            bool shown = false;
            WhenModalShown([&](QWidget* d) {
                auto* dlg = qobject_cast<frmSetKuucyoushitu*>(d);
                ASSERT_NE(dlg, nullptr);
                shown = true;
                dlg->SelectShituYouto(int16_t(r.use));
                for (int plan = 1; plan <= 2 && plan <= dlg->tabPlan->count(); ++plan) {
                    const int at = r.system[std::size_t(plan - 1)];
                    if (at < 0) continue;
                    dlg->tabPlan->setCurrentIndex(plan - 1);
                    EXPECT_LT(at, dlg->cmbKuucyoukiKeitou->count());
                    dlg->cmbKuucyoukiKeitou->setCurrentIndex(at);
                }
                dlg->cmdOk->click();
            });
            click((r.box[0] + r.box[2]) * 500.0, (r.box[1] + r.box[3]) * 500.0);
            EXPECT_TRUE(shown) << "room at " << r.box[0] << "," << r.box[1];
        }
        ASSERT_TRUE(CloseWindow(f04));
    }
    // F02 and the room review opened (each plan of the review shown) and
    // closed: what they asked or said, and whether they wrote anything.
    void LookedAt(const std::string& project)
    {
        SCOPED_TRACE(project);
        const auto before = vrktest::WorkFolderBytes();
        {
            ScriptedMessages said([](const std::string&) {});
            ASSERT_NE(OpenedWorkForm("F02"), nullptr);
            EXPECT_TRUE(ClosedByItsButton());
            for (const auto& p : said.ShownPrompts()) ADD_FAILURE() << "F02: " << p.prompt;
        }
        {
            ScriptedMessages said([](const std::string&) {});
            auto* f05 = static_cast<frmShituKakunin*>(OpenedWorkForm("F05"));
            ASSERT_NE(f05, nullptr);
            for (int i = 0; i < f05->cmbPlan->count(); ++i) {
                f05->cmbPlan->setCurrentIndex(i);
                QApplication::processEvents();
            }
            EXPECT_TRUE(ClosedByItsButton());
            for (const auto& p : said.ShownPrompts()) ADD_FAILURE() << "F05: " << p.prompt;
        }
        EXPECT_TRUE(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()).empty());
    }
    // The heat loads from their window: what it said.
    std::string HeatLoads()
    {
        frmCalcNetuFuka loads;
        std::string said;
        for (const std::string& box : RunFromWindow(loads)) said += box;
        return said;
    }
};

TEST_F(MadeInWindows, AHospitalAsksNothingInTheHeatSourceWindowOrTheRoomReview)
{
    NewBuilding(2, [&] {
        Build().ShituYouto(1, 1, 24, 50, 22, 45, 0.10, 3, 10, 5, 40, 3).NameAndHours(1, "病室", 0, 24);
        Build().ShituYouto(2, 2, 26, 50, 23, 45, 0.20, 3, 25, 20, 30, 8).NameAndHours(2, "診察室", 9, 18);
        Build().ShituYouto(3, 3, 26, 50, 22, 40, 0.30, 3, 20, 5, 25, 8).NameAndHours(3, "待合", 8, 18);
    });
    // Plan 1: a water chiller with a gas steam boiler (air handlers and fan
    // coils); plan 2: the same chiller cooling only, heating chosen as none.
    Plant({{2, 1, 4, 2}, {2, 1, 0, 0}});
    DrawRooms({{1, {0, 0, 10, 10}, 2, {-1, -1}},
               {1, {10, 0, 20, 10}, 3, {-1, -1}},
               {1, {20, 0, 30, 10}, 2, {-1, -1}},
               {2, {0, 0, 10, 10}, 1, {1, -1}},
               {2, {10, 0, 20, 10}, 1, {1, -1}},
               {2, {20, 0, 30, 10}, 2, {-1, -1}},
               {2, {30, 0, 40, 10}, 3, {-1, -1}}});
    LookedAt("hospital");
    EXPECT_EQ(HeatLoads(), "");
    LookedAt("hospital after its heat loads");
}

TEST_F(MadeInWindows, AnOfficeAsksNothingInTheHeatSourceWindowOrTheRoomReview)
{
    NewBuilding(3, [&] {
        Build().NamedShituYouto(1, 1, "事務室");
        Build().NamedShituYouto(2, 2, "会議室");
    });
    // Plan 1: an air-cooled heat-pump chiller; plan 2: multi-split units.
    Plant({{1, 1, 1, 1}, {6, 1, 6, 1}});
    std::vector<DrawnRoom> rooms;
    for (int f = 1; f <= 3; ++f) {
        rooms.push_back({f, {0, 0, 20, 10}, 1, {-1, -1}});
        rooms.push_back({f, {20, 0, 30, 10}, 2, {-1, -1}});
    }
    DrawRooms(rooms);
    LookedAt("office");
    EXPECT_EQ(HeatLoads(), "");
    LookedAt("office after its heat loads");
}

TEST_F(MadeInWindows, TheUsersProjectsAskNothingInTheHeatSourceWindowOrTheRoomReview)
{
    for (const char* file : {"sendai-school-5f.vrk", "sendai-school-3f.vrk", "fukuoka-hotel.vrk", "morioka-care-home.vrk",
                             "niigata-office.vrk"}) {
        OpenFieldProject(file);
        LookedAt(file);
        // Each plan's heating chosen as none where its pair allows it, then looked at again.
        {
            ScriptedMessages said([](const std::string&) {});
            auto* f02 = static_cast<frmSystemSentei*>(OpenedWorkForm("F02"));
            ASSERT_NE(f02, nullptr);
            for (int plan = 1; plan <= 3; ++plan) {
                const SenteiCell& heating = f02->Model().Cell(plan, 4);
                if (heating.locked) continue;
                const int none = IndexOfCode(heating, 0);
                if (none >= 0 && none != heating.selection) PickComboEntry(f02->ssSystem, plan, 4, none);
            }
            EXPECT_TRUE(ClosedByItsButton());
        }
        {
            ScriptedMessages said([](const std::string&) {});
            ASSERT_NE(OpenedWorkForm("F02"), nullptr);
            EXPECT_TRUE(ClosedByItsButton());
            for (const auto& p : said.ShownPrompts())
                EXPECT_EQ(p.prompt.find("がマスターにありません"), std::string::npos) << file << ": " << p.prompt;
        }
    }
}

}  // namespace
