// Shows the room settings review on the plan-editor project (rooms on B1F,
// 1F and 2F, Japanese names) with the system list of a room open, prints the
// time from creating the window to its drawn grid, and saves a picture of the
// screen around it. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/shitukakunin_screenshot out.png
#include "design/rooms/frmShituKakunin.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: shitukakunin_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string root = (std::filesystem::temp_directory_path() / "vrk-shitukakunin-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    std::filesystem::create_directories(root + "/work");
    App().WorkDir = root + "/work/";
    App().MasterDir = std::string(VRK_BINARY_DIR) + "/bin/";
    App().IniFile = root + "/Vrk.ini";
    vrktest::ProjectBuilder b;
    b.PlanEditorProject().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 2, "会議室");
    b.Room(1, 0, 0, "会議室").Room(2, 0, 0, "応接室");
    for (auto [floor, n] : {std::pair{1, 0}, {1, 1}, {2, 0}, {4, 0}, {1, 4}, {2, 1}}) b.RoomCommon(floor, n, 1, 1, 8, 18);

    int rc = 0;
    {
        QElapsedTimer clock;
        clock.start();
        frmShituKakunin window;
        window.move(20, 20);
        window.resize(1200, 560);
        window.show();
        QApplication::processEvents();
        window.ssShituList->repaint();
        std::printf("window to drawn grid: %lld ms\n", static_cast<long long>(clock.elapsed()));
        window.ssShituList->setFocus();
        window.ssShituList->SetActiveCell(7, 3);
        window.ssShituList->OpenComboList();
        const QString file = QString::fromLocal8Bit(argv[1]);
        const QRect area(window.x() - 10, window.y() - 10, window.width() + 20, window.height() + 40);
        QTimer::singleShot(800, [&] {
            if (!QApplication::primaryScreen()->grabWindow(0).copy(area).save(file)) rc = 1;
            app.quit();
        });
        app.exec();
    }
    CloseAllWorkFiles();
    std::filesystem::remove_all(root);
    return rc;
}
