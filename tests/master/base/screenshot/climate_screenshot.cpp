// Pictures of the climate-region editor with the sample regions and of
// Tokyo's monthly dialog over it, inside the maintenance program's main
// window on a copy of the sample master, then -500.5 typed into January's
// maximum and Enter: the number refused whole with the column's range, the
// cell as it was. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/climate_screenshot out
// writes out-regions.png, out-months.png and out-refused.png.
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/base/frmMasterKisyouchiku.h"
#include "master/base/frmMasterKisyouchikuMeisai.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "tests/master/base/screenshot/ShotMaster.h"

#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: climate_screenshot <prefix>\n");
        return 2;
    }
    const std::string prefix = argv[1];
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    const std::string dir = MakeShotMaster("vrkm-climate", "20,20,1100,700,0");
    if (dir.empty()) return 1;
    vrkm::RegisterMasterEditor("mnuMasterKisyouChiku", [](QWidget*) { return new vrkm::frmMasterKisyouchiku; });

    vrkm::frmMain main("");
    main.show();
    main.FirstActivation();
    vrkm::frmMasterKisyouchiku* editor = nullptr;
    QTimer::singleShot(300, [&] {
        main.MenuItem(QStringLiteral("mnuMasterKisyouChiku"))->trigger();
        if (QMdiSubWindow* frame = main.EditorWindow("mnuMasterKisyouChiku"))
            editor = qobject_cast<vrkm::frmMasterKisyouchiku*>(frame->widget());
        if (editor) editor->Grid()->SetActiveCell(1, 3);
    });
    QTimer::singleShot(900, [&] {
        GrabScreen(prefix + "-regions.png");
        // The dialog is modal: the picture is taken while it shows.
        QTimer::singleShot(600, [&] {
            GrabScreen(prefix + "-months.png");
            if (!editor) return;
            // -500.5 typed into January's maximum as a keeper types it, then Enter.
            vaSpread* months = editor->MonthlyDialog()->Grid();
            months->SetActiveCell(2, 1);
            months->setFocus();
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : months;
            for (const char* key : {"-", "5", "0", "0", ".", "5", "\r"}) {
                const int code = key[0] == '-'    ? Qt::Key_Minus
                                 : key[0] == '.'  ? Qt::Key_Period
                                 : key[0] == '\r' ? Qt::Key_Return
                                                  : Qt::Key_0 + (key[0] - '0');
                QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString::fromLatin1(key));
                QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &press);
                QApplication::processEvents();
            }
            QTimer::singleShot(300, [&] {
                GrabScreen(prefix + "-refused.png");
                editor->MonthlyDialog()->hide();
                QTimer::singleShot(100, [&] {
                    main.close();
                    app.quit();
                });
            });
        });
        if (editor) editor->ChikuMeisai();
    });
    const int code = app.exec();
    std::filesystem::remove_all(dir);
    return code;
}
