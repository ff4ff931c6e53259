// Opens "システム併用形態" (F13) on a plan whose main and sub systems are
// combined, sets the main share to 70 % and the hours 9 to 17, and saves a
// picture of the screen. Run under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/f13_screenshot f13.png
#include "calc/capacity/frmSystemHeiyouKeitai.h"
#include "core/modGlobal.h"
#include "core/records/LoadResultRecords.h"
#include "platform/qt/VrkFonts.h"
#include "tests/support/ProjectBuilder.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: f13_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string work = (std::filesystem::temp_directory_path() / "vrk-f13-shot-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    std::filesystem::create_directories(work + "/master");
    App().WorkDir = work + "/";
    App().IniFile = work + "/Vrk.ini";
    App().MasterDir = work + "/master/";
    std::filesystem::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", work + "/master/Vrk33.mdb");

    vrktest::ProjectBuilder b;
    b.Header("1111100");
    NetugenSystemRecord main, sub;
    for (NetugenSource& s : main.Source) s.NetugenSystemID.SetInt(1);
    sub.Source[0].NetugenSystemID.SetInt(6);
    sub.Source[1].NetugenSystemID.SetInt(4);
    main.SubRiyouKeitai.SetInt(1);
    main.HeiyouRitu.SetNumber(70);
    main.HeiyouJikan[0].SetNumber(9);
    main.HeiyouJikan[1].SetNumber(17);
    b.NetugenSystem(1, 1, main).NetugenSystem(1, 2, sub);
    Maxfuka2Record r;
    // An office day: the load climbs to the afternoon peak.
    const int loads[24] = {0, 0, 0, 0, 0, 0, 0, 0, 62000, 71000, 78000, 84000,
                           80000, 92000, 100000, 97000, 90000, 76000, 0, 0, 0, 0, 0, 0};
    for (int h = 0; h < 24; ++h) r.ReiDan[0].Jikoku[h].Goukei.SetInt(loads[h]);
    b.Write("MAXFUKA2.WK1", 1, r);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vrk"));
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.setGeometry(20, 20, 900, 640);
    window.show();
    area->addSubWindow(new frmSystemHeiyouKeitai)->show();

    QTimer::singleShot(500, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]));
        app.quit();
    });
    app.exec();
    std::filesystem::remove_all(work);
    return 0;
}
