// Opens "機器容量計算" (D14) inside a main window on the one-room project whose
// heat load has been calculated, runs it, and saves a picture of the screen
// after the run. Given an SQL statement as well, it first runs that on the
// project's copy of the master and takes the picture while the run's box is
// up (a capacity left blank, say). Run under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/d14_screenshot after.png
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/d14_screenshot box.png
//       "UPDATE BuzaiKikaku SET Kikaku1 = '' WHERE BuzaiIDL = 111"
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ScriptedProgress.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: d14_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    std::string work = (std::filesystem::temp_directory_path() / "vrk-d14-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    std::filesystem::create_directories(work + "/master");
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    App().MasterDir = work + "/master/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", work + "/master/Vrk33.mdb");
    vrktest::ProjectBuilder().OneRoomProject();
    {
        clsCalcNetuFuka heatLoad;
        ScriptedProgress progress;
        const int16_t maximum = heatLoad.GetGaugeCount();
        int16_t position = 1;
        const bool ok = heatLoad.CalcNetuFuka(progress, maximum, position);
        if (!heatLoad.FixResultFiles(ok) || !ok) return 1;
    }

    if (argc >= 3) {
        sqlite3* db = nullptr;
        if (sqlite3_open((work + "/master/Vrk33.mdb").c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, argv[2], nullptr, nullptr, nullptr) != SQLITE_OK)
            return 1;
        sqlite3_close(db);
    }

    // The program's own boxes, as the user sees them, where one is pictured.
    QtMessageService messages;
    if (argc >= 3) SetMessageService(&messages);

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Vrk"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(40, 40, 760, 620);
    main.show();

    auto* window = new frmCalcKikiYouryou;
    QMdiSubWindow* frame = area->addSubWindow(window);
    frame->show();

    int code = 1;
    QTimer::singleShot(300, [&] {
        if (argc >= 3) {
            // The run's box is modal: pictured while it is up, then closed.
            QTimer::singleShot(900, [&] {
                QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
                if (QWidget* box = QApplication::activeModalWidget()) box->close();
            });
        }
        const bool ok = window->cmdKeisanDo_Click();
        if (argc >= 3) {
            std::fprintf(stderr, "run %s\n", ok ? "committed" : "refused");
            code = ok ? 1 : 0;
            app.quit();
            return;
        }
        std::fprintf(stderr, "run %s; NETUYOU.WK1 %s\n", ok ? "committed" : "failed",
                     std::filesystem::exists(work + "/NETUYOU.WK1") ? "written" : "missing");
        QTimer::singleShot(300, [&, ok] {
            QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
            code = ok ? 0 : 1;
            app.quit();
        });
    });
    app.exec();
    std::filesystem::remove_all(work);
    return code;
}
