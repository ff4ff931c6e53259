// Shows the system diagram window with the small project's plan 1 and its
// standard diagram drawn from the sample master and the generated pictures,
// and saves a picture of the screen around it. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/systemzu_screenshot out.png
#include "design/systems/frmSystemZu.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ProjectFixture.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: systemzu_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string root = (std::filesystem::temp_directory_path() / "vrk-systemzu-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    std::filesystem::create_directories(root + "/work");
    App().WorkDir = root + "/work/";
    App().MasterDir = std::string(VRK_BINARY_DIR) + "/bin/";
    App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
    vrktest::ProjectBuilder().SmallProject();

    int rc = 0;
    {
        frmSystemZu window;
        window.SelectPlan(1);
        window.move(200, 150);
        window.show();
        const QString file = QString::fromLocal8Bit(argv[1]);
        const QRect area(window.x() - 20, window.y() - 40, window.width() + 40, window.height() + 60);
        QTimer::singleShot(400, [&] {
            if (!QApplication::primaryScreen()->grabWindow(0).copy(area).save(file)) rc = 1;
            app.quit();
        });
        app.exec();
    }
    CloseAllWorkFiles();
    std::filesystem::remove_all(root);
    return rc;
}
