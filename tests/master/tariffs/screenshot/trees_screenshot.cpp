// Pictures of the comparison-item editor inside the maintenance program's
// main window on a copy of the sample master. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/trees_screenshot out
// writes out-hikaku.png.
#include "core/modGlobal.h"
#include "master/base/MasterEditorRegistry.h"
#include "master/base/frmMain.h"
#include "master/tariffs/frmMasterSystemHikakuKoumoku.h"
#include "platform/profile.h"
#include "platform/qt/VrkFonts.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>

namespace {

void Grab(const std::string& file)
{
    QApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file));
}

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
        std::fprintf(stderr, "usage: trees_screenshot <prefix>\n");
        return 2;
    }
    const std::string prefix = argv[1];
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    std::string dir = (std::filesystem::temp_directory_path() / "vrkm-trees-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;
    dir += "/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", dir + "Vrk33.mdb");
    App().AppPath = dir;
    App().IniFile = dir + "Vrk.ini";
    WritePrivateProfileString("Main", "MasterDir", dir, App().IniFile);
    WritePrivateProfileString("Main", "Window", "20,20,1000,760,0", App().IniFile);
    vrkm::RegisterMasterEditor("mnuMasterSystemHikakuKoumoku",
                               [](QWidget*) { return new vrkm::frmMasterSystemHikakuKoumoku; });

    vrkm::frmMain main("/V");
    main.show();
    main.FirstActivation();
    QTimer::singleShot(300, [&] {
        main.MenuItem(QStringLiteral("mnuMasterSystemHikakuKoumoku"))->trigger();
        if (auto* w = Child<vrkm::frmMasterSystemHikakuKoumoku>(main)) {
            QTreeWidgetItem* main1 = w->Tree()->topLevelItem(0)->child(0)->child(1);
            main1->setExpanded(true);
            w->Tree()->setCurrentItem(main1->child(1));
        }
    });
    QTimer::singleShot(900, [&] {
        Grab(prefix + "-hikaku.png");
        std::error_code ignored;
        main.close();
        std::filesystem::remove_all(dir, ignored);
        app.quit();
    });
    return app.exec();
}
