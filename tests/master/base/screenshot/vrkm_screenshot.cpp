// Shows the maintenance program's main window on a copy of the sample master,
// started with "/V", with its master menu open, then saves a picture of the
// screen. Run under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/vrkm_screenshot out.png
#include "master/base/frmMain.h"
#include "platform/qt/VrkFonts.h"
#include "tests/master/base/screenshot/ShotMaster.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vrkm_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    const std::string dir = MakeShotMaster("vrkm-shot", "40,30,800,600,0");
    if (dir.empty()) return 1;

    vrkm::frmMain main("/V");
    main.show();
    main.FirstActivation();
    QTimer::singleShot(300, [&] {
        QMenu* menu = main.TopMenu(QStringLiteral("mnuMaster"));
        const QRect item = main.menuBar()->actionGeometry(menu->menuAction());
        menu->popup(main.menuBar()->mapToGlobal(item.bottomLeft()));
        menu->setActiveAction(main.MenuItem(QStringLiteral("mnuMasterCalcKeisuuOther")));
    });
    QTimer::singleShot(900, [&] {
        GrabScreen(argv[1]);
        main.TopMenu(QStringLiteral("mnuMaster"))->close();
        main.close();
        app.quit();
    });
    const int code = app.exec();
    std::filesystem::remove_all(dir);
    return code;
}
