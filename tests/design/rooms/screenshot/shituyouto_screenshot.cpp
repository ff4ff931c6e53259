// Shows the room-use editor on the sample master's room uses (as a new
// project copies them into SHITUYOU.WK$) and saves a picture of the screen
// around it. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/shituyouto_screenshot out.png
#include "core/modFileBukkenInit.h"
#include "design/rooms/frmEditShituYouto.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectFixture.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: shituyouto_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string root = (std::filesystem::temp_directory_path() / "vrk-shituyouto-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    std::filesystem::create_directories(root + "/work");
    App().WorkDir = root + "/work/";
    App().MasterDir = std::string(VRK_BINARY_DIR) + "/bin/";
    App().IniFile = root + "/Vrk.ini";
    vrktest::ProjectBuilder b;
    b.Header("1111111");
    InitNewBukken();

    int rc = 0;
    {
        vrktest::FakePlanEditor editor;
        frmEditShituYouto window(editor, nullptr);
        window.move(60, 60);
        window.show();
        const QString file = QString::fromLocal8Bit(argv[1]);
        const QRect area(window.x() - 10, window.y() - 40, window.width() + 20, window.height() + 50);
        QTimer::singleShot(500, [&] {
            if (!QApplication::primaryScreen()->grabWindow(0).copy(area).save(file)) rc = 1;
            app.quit();
        });
        app.exec();
    }
    CloseAllWorkFiles();
    std::filesystem::remove_all(root);
    return rc;
}
