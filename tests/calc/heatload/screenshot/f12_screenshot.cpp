// Opens "熱負荷確認" (F12) on the one-room project's engine results inside a
// main window and saves a picture of the screen. Run under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/f12_screenshot f12.png
#include "calc/heatload/frmNetuFukaKakunin.h"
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
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: f12_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string work = (std::filesystem::temp_directory_path() / "vrk-f12-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    vrktest::ProjectBuilder().OneRoomProject();
    std::filesystem::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/calc/heatload/golden/one_room_MAXFUKA2.WK1",
                               work + "/MAXFUKA2.WK1");

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Vrk"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(20, 20, 900, 640);
    main.show();
    area->addSubWindow(new frmNetuFukaKakunin)->show();

    QTimer::singleShot(500, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
        app.quit();
    });
    app.exec();
    std::filesystem::remove_all(work);
    return 0;
}
