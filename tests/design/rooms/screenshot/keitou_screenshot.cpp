// Shows the system table editor on a plan with systems on three floors, an
// air-handling unit taking its outdoor air from an outdoor-air unit with a
// humidifier (shown inherited, the provider's row in cyan), and saves a
// picture of the screen around it. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/keitou_screenshot out.png
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "design/rooms/frmEditKeitou.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: keitou_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string root = (std::filesystem::temp_directory_path() / "vrk-keitou-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    std::filesystem::create_directories(root + "/work");
    App().WorkDir = root + "/work/";
    App().MasterDir = std::string(VRK_BINARY_DIR) + "/bin/";
    App().IniFile = root + "/Vrk.ini";
    vrktest::ProjectBuilder b;
    b.Header("1111111").Building(5, 1).Floor(4, -1, -1).Floor(1, 1, 1).Floor(2, 2, 2).Floor(3, 3, 5);
    b.FullSchemeMain(1);
    // 1F: an AC unit served by the outdoor-air unit (1, 3), which humidifies; a multi unit.
    b.Keitou(1, 1, 1, 1, 1).Keitou(1, 1, 2, 1, 2).Keitou(1, 1, 3, 1, 3);
    b.KeitouAir(1, 1, 0, 1, 3, false).KeitouAir(1, 1, 2, 0, 0, true);
    // 2F: an AC unit with the built-in heat exchanger, and a heat exchanger; 3～5F: an AC unit.
    b.Keitou(1, 2, 1, 1, 1).Keitou(1, 2, 2, 1, 4).KeitouAir(1, 2, 0, 0, -1, false);
    b.Keitou(1, 3, 1, 1, 1);
    const char* names[][3] = {{"事務室系統", "個別空調", "外調機系統"}, {"会議室系統", "全熱交換"}, {"上階系統"}};
    const int groups[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 3 && names[i][s]; ++s)
            b.EditKeitou(1, groups[i], s, [&](KeitouRecord& r) {
                r.KeitouName.SetText(names[i][s]);
                r.KikaishituNo.SetInt(s == 1 && i == 0 ? 0 : 1);
            });

    int rc = 0;
    {
        vrktest::FakePlanEditor editor;
        editor.FloorID = 4;
        frmEditKeitou window(editor, nullptr);
        if (window.LoadFailed()) return 1;
        window.resize(window.width(), window.height() + 60);
        window.move(60, 60);
        window.show();
        const QString file = QString::fromLocal8Bit(argv[1]);
        const QRect area(window.x() - 10, window.y() - 40, window.width() + 20, window.height() + 50);
        QTimer::singleShot(500, [&] {
            // The grab is in screen pixels: twice the points at a screen scale of 2.
            const QPixmap shot = QApplication::primaryScreen()->grabWindow(0);
            const qreal r = shot.devicePixelRatio();
            if (!shot.copy(QRect(area.topLeft() * r, area.size() * r)).save(file)) rc = 1;
            app.quit();
        });
        app.exec();
    }
    CloseAllWorkFiles();
    std::filesystem::remove_all(root);
    return rc;
}
