// Opens "熱負荷計算" (D11) on the one-room project inside a main window, runs
// it, and saves a picture of the screen after the run and, when a second
// file is named, one while the progress dialog shows the room. Run under an
// X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/d11_screenshot after.png [during.png]
#include "calc/frame/frmCalcDlg.h"
#include "calc/heatload/frmCalcNetuFuka.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: d11_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    std::string work = (std::filesystem::temp_directory_path() / "vrk-d11-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    std::filesystem::create_directories(work + "/master");
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    App().MasterDir = work + "/master/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", work + "/master/Vrk33.mdb");
    vrktest::ProjectBuilder().OneRoomProject();

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Vrk"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(40, 40, 760, 420);
    main.show();

    auto* window = new frmCalcNetuFuka;
    QMdiSubWindow* frame = area->addSubWindow(window);
    frame->show();

    // Events run after each room: the picture is taken there.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        frmCalcDlg* dialog = window->ProgressDialog();
        if (argc < 3 || !dialog || dialog->Message() != "1F: [1]事務室") return;
        watch.stop();
        // A run this short would end before its dialog shows: shown here for the picture.
        dialog->show();
        QApplication::processEvents();
        QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
    });

    int code = 1;
    QTimer::singleShot(300, [&] {
        watch.start();
        const bool ok = window->cmdKeisanDo_Click();
        std::fprintf(stderr, "run %s; MAXFUKA1.WK$ %s\n", ok ? "committed" : "failed",
                     std::filesystem::exists(work + "/MAXFUKA1.WK$") ? "written" : "missing");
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
