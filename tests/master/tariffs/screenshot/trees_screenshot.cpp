// Pictures of the comparison-item editor and the two "/V" windows inside the
// maintenance program's main window on a copy of the sample master. Run under
// an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/trees_screenshot out
// writes out-hikaku.png, out-bunrui.png and out-netugen.png.
#include "core/modGlobal.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/equipment/frmMasterHideOptBuzaiBunrui.h"
#include "master/equipment/frmMasterHideOptBuzaiBunruiAdd.h"
#include "master/equipment/frmMasterHideOptNetugenSystemBuzai.h"
#include "master/tariffs/frmMasterSystemHikakuKoumoku.h"
#include "platform/profile.h"
#include "platform/qt/VrkFonts.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>

namespace {

void Grab(const std::string& file)
{
    // Window 0 is the whole screen, so the picture holds the main window together with any dialog
    // in front of it, as painted at that moment.
    QApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file));
}

template <typename T>
T* Child(vrkm::frmMain& main)
{
    // Looks through the open MDI windows for the first whose content is a T. Null means the menu
    // command opened no such window, and the callers then skip their stage's setup.
    for (QMdiSubWindow* sub : main.findChild<QMdiArea*>()->subWindowList())
        if (auto* w = qobject_cast<T*>(sub->widget())) return w;
    return nullptr;
}

}  // namespace

// Prepares a throwaway folder, then works in timed stages at 300, 900 and 1500 ms. Each stage
// opens and fills one window, and the next begins by taking its picture, which gives the event
// loop time to paint in between.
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
    // mkdtemp replaces the six X in place and needs them at the end of the name, so the slash is
    // added only afterwards.
    if (!mkdtemp(dir.data())) return 1;
    dir += "/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", dir + "Vrk33.mdb");
    App().AppPath = dir;
    App().IniFile = dir + "Vrk.ini";
    // The settings go into an ini file inside the temporary folder, and before frmMain is built,
    // so that it starts with them.
    WritePrivateProfileString("Main", "MasterDir", dir, App().IniFile);
    WritePrivateProfileString("Main", "Window", "20,20,1000,760,0", App().IniFile);
    // The key is the name of the menu action triggered later; the editor registered under it is
    // the one that opens.
    vrkm::RegisterMasterEditor("mnuMasterSystemHikakuKoumoku",
                               [](QWidget*) { return new vrkm::frmMasterSystemHikakuKoumoku; });
    vrkm::RegisterMasterEditor("mnuMasterHideOptBuzaiBunrui",
                               [](QWidget*) { return new vrkm::frmMasterHideOptBuzaiBunrui; });
    vrkm::RegisterMasterEditor("mnuMasterHideOptNSB",
                               [](QWidget*) { return new vrkm::frmMasterHideOptNetugenSystemBuzai; });

    vrkm::frmMain main("/V");
    main.show();
    main.FirstActivation();
    QTimer::singleShot(300, [&] {
        main.MenuItem(QStringLiteral("mnuMasterSystemHikakuKoumoku"))->trigger();
        if (auto* w = Child<vrkm::frmMasterSystemHikakuKoumoku>(main)) {
            QTreeWidgetItem* main1 = w->Tree()->topLevelItem(0)->child(0)->child(1);
            main1->setExpanded(true);
            w->Tree()->setCurrentItem(main1->child(1));
            // As a click: the commands follow the comment's level.
            const QPoint at = w->Tree()->visualItemRect(main1->child(1)).center();
            // visualItemRect gives viewport coordinates, so the release is sent to the viewport
            // and not to the tree itself.
            QMouseEvent release(QEvent::MouseButtonRelease, at, w->Tree()->viewport()->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w->Tree()->viewport(), &release);
        }
    });
    QTimer::singleShot(900, [&] {
        Grab(prefix + "-hikaku.png");
        main.MenuItem(QStringLiteral("mnuMasterHideOptBuzaiBunrui"))->trigger();
        if (auto* w = Child<vrkm::frmMasterHideOptBuzaiBunrui>(main)) {
            QTreeWidgetItem* root = w->Tree()->topLevelItem(0);
            for (int i = 0; i < root->childCount(); ++i) root->child(i)->setExpanded(true);
            QTreeWidgetItem* fanCoils = nullptr;
            // Found by its text, so its place in the sample list does not matter; without it
            // nothing is selected.
            for (int i = 0; i < root->childCount(); ++i)
                if (root->child(i)->text(0) == QStringLiteral("ファンコイルユニット")) fanCoils = root->child(i);
            if (fanCoils) {
                w->Tree()->setCurrentItem(fanCoils);
                // setCurrentItem does not emit itemClicked, so the click is signalled by hand.
                emit w->Tree()->itemClicked(fanCoils, 0);
            }
        }
    });
    QTimer::singleShot(1500, [&] {
        Grab(prefix + "-bunrui.png");
        main.MenuItem(QStringLiteral("mnuMasterHideOptNSB"))->trigger();
        if (auto* w = Child<vrkm::frmMasterHideOptNetugenSystemBuzai>(main)) {
            const char* pick[4] = {"水冷チラー", "電気", "蒸気ボイラ", "都市ガス"};
            // The order matches pick: system, then energy, for the first side and then the second.
            QComboBox* lists[4] = {w->SystemList(0), w->EnergyList(0), w->SystemList(1), w->EnergyList(1)};
            for (int i = 0; i < 4; ++i) {
                const int at = lists[i]->findText(QString::fromUtf8(pick[i]));
                lists[i]->setCurrentIndex(at);
                // activated is emitted only for a user's choice, not by setCurrentIndex, so it is
                // emitted here.
                emit lists[i]->activated(at);
            }
            w->ClassList()->setCurrentRow(2);
            // Both timers are set before AddCommand, because the dialog it opens holds up this
            // function until closed. They run meanwhile: two entries are ticked at 500 ms, and at
            // 1000 ms the picture is taken and the dialog rejected, which lets the cleanup below
            // go on.
            QTimer::singleShot(500, [&main] {
                if (auto* d = main.findChild<vrkm::frmMasterHideOptBuzaiBunruiAdd*>()) {
                    for (int i : {1, 4}) d->List()->item(i)->setCheckState(Qt::Checked);
                }
            });
            QTimer::singleShot(1000, [&main, &prefix] {
                Grab(prefix + "-netugen.png");
                if (auto* d = main.findChild<vrkm::frmMasterHideOptBuzaiBunruiAdd*>()) d->reject();
            });
            w->AddCommand();
        }
        std::error_code ignored;
        // The main window closes before its folder is removed. The error code keeps a failed
        // removal from throwing, as a leftover temporary folder does not spoil the pictures.
        main.close();
        std::filesystem::remove_all(dir, ignored);
        app.quit();
    });
    return app.exec();
}
