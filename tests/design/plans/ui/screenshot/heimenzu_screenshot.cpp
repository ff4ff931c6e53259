// Shows the floor-plan editor on the shared project with 3～5F drawn: an
// office floor of walls and split lines, rooms of every kind, a free text
// and a general line, over the grid and the compass, and saves a picture of
// the screen. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/heimenzu_screenshot out.png
#include "design/plans/frmKakukaiHeimenzu.h"
#include "design/plans/frmToolSakuzu.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ProjectFixture.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

void Wall(clsHeimenzuDrawObject& p, PlanCanvas& c, int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    p.AddShituLine(c, type, x1, y1, x2, y2, 0);
}

void Room(clsHeimenzuDrawObject& p, PlanCanvas& c, int32_t x, int32_t y, int16_t type, int16_t id, const char* name)
{
    const int16_t slot = p.GetShituAtPoint(c, x, y);
    if (slot >= 0) p.SetShitu(c, slot, type, id, name, -1, "");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: heimenzu_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string root = (std::filesystem::temp_directory_path() / "vrk-heimenzu-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    std::filesystem::create_directories(root + "/work");
    App().WorkDir = root + "/work/";
    App().MasterDir = std::string(VRK_BINARY_DIR) + "/bin/";
    App().IniFile = root + "/Vrk.ini";
    vrktest::ProjectBuilder().PlanEditorProject();

    {
        // 3～5F: a 36 x 18 m office floor, a corridor, rooms on both sides.
        clsHeimenzuDrawObject p;
        FixedPlanCanvas c;
        const int32_t L = 4000, T = 4000, R = 40000, B = 22000;
        Wall(p, c, 0, L, T, R, T);
        Wall(p, c, 0, R, T, R, B);
        Wall(p, c, 0, R, B, L, B);
        Wall(p, c, 0, L, B, L, T);
        Wall(p, c, 0, L, 11000, R, 11000);
        Wall(p, c, 0, L, 14000, R, 14000);
        for (int32_t x : {16000, 28000}) Wall(p, c, 0, x, T, x, 11000);
        for (int32_t x : {10000, 14000, 28000}) Wall(p, c, 0, x, 14000, x, B);
        Wall(p, c, 1, 22000, T, 22000, 11000);
        Room(p, c, 8000, 7000, 0, 1, "事務室1");
        Room(p, c, 20000, 7000, 0, 2, "事務室2");
        Room(p, c, 25000, 7000, 0, 3, "会議室");
        Room(p, c, 34000, 7000, 0, 4, "役員室");
        Room(p, c, 7000, 18000, 1, 1, "機械室");
        Room(p, c, 12000, 18000, 2, 1, "PS");
        Room(p, c, 20000, 18000, 3, 1, "吹抜");
        Room(p, c, 34000, 18000, 0, 5, "食堂");
        p.SetText(p.GetFreeTextIndex(), 1, 18000, 24000, "基準階平面図", -1);
        p.AddLine(2, 18000, 26000, 30000, 26000);
        p.WriteHeimenzu(3, false);
    }

    int rc = 0;
    {
        frmKakukaiHeimenzu window;
        // Room on the right for the palette, which places itself beside the drawing.
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        window.resize(std::min(1020, screen.width() - 240), std::min(900, screen.height() - 60));
        window.move(30, 40);
        window.show();
        QTimer::singleShot(300, [&] {
            // One zoom step in, as the palette's button gives it.
            window.mnuViewZoomIn->trigger();
        });
        const QString file = QString::fromLocal8Bit(argv[1]);
        QTimer::singleShot(900, [&] {
            if (!QApplication::primaryScreen()->grabWindow(0).save(file)) rc = 1;
            QApplication::exit(0);
        });
        app.exec();
        window.hide();
    }
    CloseAllWorkFiles();
    std::filesystem::remove_all(root);
    return rc;
}
