// Pictures of the wall-type editor (outer walls), W-1's build-up and the
// coefficient editor's last page, inside the maintenance program's main
// window on a copy of the sample master. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/walls_screenshot out
// writes out-walls.png, out-buildup.png and out-coefficients.png.
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/base/frmMasterCalcKeisuuOther.h"
#include "master/base/frmMasterHekitaiType.h"
#include "master/base/frmMasterHekitaiTypeKouseiZairyou.h"
#include "platform/qt/VrkFonts.h"
#include "tests/master/base/screenshot/ShotMaster.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

// Looks through the MDI area's windows for the first whose widget is a T. The result is nullptr
// when that editor did not open, which is why the callers test it before using its tabs.
template <typename T>
T* Child(vrkm::frmMain& main)
{
    for (QMdiSubWindow* sub : main.findChild<QMdiArea*>()->subWindowList())
        if (auto* w = qobject_cast<T*>(sub->widget())) return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: walls_screenshot <prefix>\n");
        return 2;
    }
    const std::string prefix = argv[1];
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    const std::string dir = MakeShotMaster("vrkm-walls", "20,20,1000,760,0");
    if (dir.empty()) return 1;
    // Both editors are registered before the timers trigger their menu items, because an item with
    // no registered editor opens nothing.
    vrkm::RegisterMasterEditor("mnuMasterHekitai", [](QWidget*) { return new vrkm::frmMasterHekitaiType; });
    vrkm::RegisterMasterEditor("mnuMasterCalcKeisuuOther", [](QWidget*) { return new vrkm::frmMasterCalcKeisuuOther; });

    vrkm::frmMain main("");
    main.show();
    main.FirstActivation();
    // Nothing here runs until app.exec() below. Both delays count from about the same moment, so
    // the picture at 900 ms leaves the editor some 600 ms to open and paint.
    QTimer::singleShot(300, [&] {
        main.MenuItem(QStringLiteral("mnuMasterHekitai"))->trigger();
        if (auto* walls = Child<vrkm::frmMasterHekitaiType>(main)) walls->Tabs()->setCurrentIndex(1);
    });
    QTimer::singleShot(900, [&] {
        GrabScreen(prefix + "-walls.png");
        auto* dialog = new vrkm::frmMasterHekitaiTypeKouseiZairyou(&main);
        dialog->LoadZairyouList();
        dialog->GetKouseiData(3, 1, "W-1");
        dialog->show();
        // The dialog pointer is captured by value because it is a local of the enclosing lambda,
        // which has returned when this fires. The prefix, main window and app can go by reference:
        // they live in main() until exec() returns.
        QTimer::singleShot(600, [&, dialog] {
            GrabScreen(prefix + "-buildup.png");
            dialog->Unload();
            main.MenuItem(QStringLiteral("mnuMasterCalcKeisuuOther"))->trigger();
            // Tab pages count from 0, so 4 is the fifth page.
            if (auto* c = Child<vrkm::frmMasterCalcKeisuuOther>(main)) c->Tabs()->setCurrentIndex(4);
            QTimer::singleShot(600, [&] {
                GrabScreen(prefix + "-coefficients.png");
                main.close();
                app.quit();
            });
        });
    });
    const int code = app.exec();
    std::filesystem::remove_all(dir);
    return code;
}
