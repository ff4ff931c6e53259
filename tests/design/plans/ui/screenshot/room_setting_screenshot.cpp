// Shows the floor-plan editor on 1F with a room of every type, each in its
// colour, then types a new room in the room-setting mode so that the
// air-conditioned room dialog opens at the pointer, and saves two pictures
// of the screen. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/room_setting_screenshot floor.png dialog.png
#include "design/plans/frmKakukaiHeimenzu.h"
#include "design/plans/frmToolSakuzu.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ProjectFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <filesystem>

namespace {

void Rect(clsHeimenzuDrawObject& p, PlanCanvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    p.AddShituLine(c, 0, x1, y1, x2, y1, 0);
    p.AddShituLine(c, 0, x2, y1, x2, y2, 0);
    p.AddShituLine(c, 0, x2, y2, x1, y2, 0);
    p.AddShituLine(c, 0, x1, y2, x1, y1, 0);
}

void Room(clsHeimenzuDrawObject& p, PlanCanvas& c, int32_t x, int32_t y, int16_t type, int16_t id, const char* name)
{
    const int16_t slot = p.GetShituAtPoint(c, x, y);
    if (slot >= 0) p.SetShitu(c, slot, type, id, name, -1, "");
}

bool Grab(const QString& file)
{
    return QApplication::primaryScreen()->grabWindow(0).copy(QRect(0, 0, 1270, 970)).save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: room_setting_screenshot <floor.png> <dialog.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string root = (std::filesystem::temp_directory_path() / "vrk-roomsetting-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    std::filesystem::create_directories(root + "/work");
    App().WorkDir = root + "/work/";
    App().MasterDir = std::string(VRK_BINARY_DIR) + "/bin/";
    App().IniFile = root + "/Vrk.ini";
    vrktest::ProjectBuilder().PlanEditorProject().ThirdPlan().NamedShituYouto(1, 1, "事務室");

    {
        // 1F: a row of six 6 x 6 m rooms: unset, AC, machine room, shaft, atrium, courtyard.
        clsHeimenzuDrawObject p;
        FixedPlanCanvas c;
        for (int i = 0; i < 6; ++i) Rect(p, c, 4000 + 6000 * i, 4000, 10000 + 6000 * i, 10000);
        Room(p, c, 13000, 7000, 0, 0, "事務室");
        Room(p, c, 19000, 7000, 1, 1, "機械室(1)");
        Room(p, c, 25000, 7000, 2, 1, "ｼｬﾌﾄ(1)");
        Room(p, c, 31000, 7000, 3, 0, "吹抜");
        Room(p, c, 37000, 7000, 4, 0, "中庭");
        p.WriteHeimenzu(1, false);
    }

    int rc = 0;
    {
        frmKakukaiHeimenzu window;
        window.resize(1020, 900);
        window.move(30, 40);
        window.show();
        const QString floorFile = QString::fromLocal8Bit(argv[1]);
        const QString dialogFile = QString::fromLocal8Bit(argv[2]);
        QTimer::singleShot(300, [&] {
            window.cmbFloor->setCurrentIndex(2);  // 1F
            window.mnuViewZoomIn->trigger();
            if (window.Tool()) window.Tool()->move(1080, 60);
        });
        QTimer::singleShot(900, [&] {
            if (!Grab(floorFile)) rc = 1;
            // The release over the unset room, as the pointer gives it, in the AC room mode.
            window.Model().SetEditObjectType(0);
            window.Model().SetEditObjectClass(4);
            QTimer::singleShot(700, [&] {
                if (!Grab(dialogFile)) rc = 1;
                if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dlg->reject();
                QTimer::singleShot(0, [] { QApplication::exit(0); });
            });
            const QPointF at = window.PixelOf(7000, 7000);
            for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent e(t, at, window.picDraw->mapToGlobal(at), Qt::LeftButton,
                              t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(window.picDraw, &e);
            }
        });
        app.exec();
        window.hide();
    }
    CloseAllWorkFiles();
    std::filesystem::remove_all(root);
    return rc;
}
