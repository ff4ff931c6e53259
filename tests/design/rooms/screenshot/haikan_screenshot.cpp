// Shows the piping window on the shared small project with its heat source
// on 1F, three piping systems, branches at the pipe shaft and a branch
// waiting for its choice, and saves a
// picture of the screen around it. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/haikan_screenshot out.png
#include "core/records/SystemRecords.h"
#include "design/rooms/frmHaikanKeitou.h"
#include "platform/qt/vaSpread.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <tuple>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: haikan_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string root = (std::filesystem::temp_directory_path() / "vrk-haikan-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    std::filesystem::create_directories(root + "/work");
    App().WorkDir = root + "/work/";
    App().MasterDir = std::string(VRK_BINARY_DIR) + "/bin/";
    App().IniFile = root + "/Vrk.ini";
    vrktest::ProjectBuilder b;
    b.SmallProject();
    NetugenSystemRecord main = vrktest::ProjectBuilder::Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
    for (NetugenSource& s : main.Source) s.Secchi.SecchiFloorID.SetInt(1);
    b.NetugenSystem(1, SystemRecords::NetugenMain, main);
    for (auto [g, s, pipe, member] : {std::tuple{4, 0, 1, 1}, std::tuple{4, 1, 1, 2}, std::tuple{1, 0, 2, 1},
                                      std::tuple{1, 1, 2, 2}, std::tuple{1, 2, 3, 1}, std::tuple{2, 0, 1, 3},
                                      std::tuple{2, 1, 3, 2}, std::tuple{3, 0, 2, 3}, std::tuple{3, 1, 1, 4}})
        b.EditKeitou(1, g, s, [&](KeitouRecord& r) {
            r.HaikanKeitou1.SetInt(pipe);
            r.HaikanKeitou2.SetInt(member);
        });

    int rc = 0;
    {
        frmHaikanKeitou window;
        window.move(60, 60);
        window.resize(800, 480);
        window.show();
        // 1F's AC unit waits for the system to branch from.
        QTimer::singleShot(200, [&] {
            window.ssKeitou->setFocus();
            window.RefreshCommands(4);
            window.cmdBunkiPS->click();
        });
        const QString file = QString::fromLocal8Bit(argv[1]);
        const QRect area(window.x() - 10, window.y() - 40, window.width() + 20, window.height() + 50);
        QTimer::singleShot(500, [&] {
            if (!QApplication::primaryScreen()->grabWindow(0).copy(area).save(file)) rc = 1;
            app.quit();
        });
        app.exec();
    }
    std::filesystem::remove_all(root);
    return rc;
}
