// Shows the air-conditioning system window on the small project with plan 1's
// main system and a sub system of its own (water-cooled chiller with a steam
// boiler, an AC unit on 2F, outdoor air and total-heat exchangers, steam
// humidifier) and plan 2 a multi-split system, and saves a picture of the
// screen around it; with "humidifiers" after the file, plan 2's list of
// humidifier methods open; with "stored", plan 1's main changed since to a
// gas absorber, its humidifiers still stored as 蒸気式 on the main's steam:
// the box the window names that with at opening (to <file>-notice.png), then
// the window showing what is stored with plan 1's list of steam sources
// open, which does not offer it. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/kuuchou_screenshot out.png [humidifiers|stored]
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kuuchou_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    std::string root = (std::filesystem::temp_directory_path() / "vrk-kuuchou-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    std::filesystem::create_directories(root + "/work");
    App().WorkDir = root + "/work/";
    App().MasterDir = std::string(VRK_BINARY_DIR) + "/bin/";
    App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
    vrktest::ProjectBuilder b;
    b.SmallProject();
    NetugenSystemRecord sub;
    sub.Source[0].NetugenSystemID.SetInt(2);
    sub.Source[0].NetugenEnergyID.SetInt(1);
    sub.Source[1].NetugenSystemID.SetInt(4);
    sub.Source[1].NetugenEnergyID.SetInt(2);
    sub.Source[1].BunruiCode.SetText("005100");
    sub.NetugenSystemKubunID.SetInt(1);
    sub.SubRiyouKeitai.SetInt(0);
    b.NetugenSystem(1, 2, sub);
    KuucyouSystemRecord ac;
    ac.KuucyoukiCode.SetText("0200");
    ac.KuucyoukiSecchi.SecchiIchiID1.SetInt(2);
    ac.KuucyoukiSecchi.SecchiIchiID2.SetInt(1);
    ac.KuucyoukiSecchi.SecchiFloorID.SetInt(2);
    ac.DuctHoushiki.SetInt(1);
    ac.VavSeigyo.SetInt(1);
    ac.GaicyoukiCode.SetText("0201");
    ac.ZennetuKoukankiCode.SetText("030100");
    ac.GaicyoukiSecchi.SecchiIchiID1.SetInt(2);
    ac.GaicyoukiSecchi.SecchiIchiID2.SetInt(1);
    ac.GaicyoukiSecchi.SecchiFloorID.SetInt(0);
    b.KuucyouSystem(1, 2, ac);
    KuucyouSystemRecord main = vrktest::ProjectBuilder::Read<KuucyouSystemRecord>("SYSTEM.WK1", 3);
    main.KashitukiHoushiki.SetInt(3);
    main.KashitukiNetugen.SetInt(2);
    b.KuucyouSystem(1, 1, main);
    NetugenSystemRecord multi = vrktest::ProjectBuilder::AirCooledChiller();
    for (NetugenSource& s : multi.Source) {
        s.NetugenSystemID.SetInt(6);
        s.BunruiCode.SetText("001100");
    }
    multi.NetugenSystemKubunID.SetInt(5);
    b.NetugenSystem(2, 1, multi);
    KuucyouSystemRecord units;
    units.BunsankiCode.SetText("0205");
    units.BunsankiToritukeKeishiki.SetInt(1);
    b.KuucyouSystem(2, 1, units);
    const bool humidifiers = argc > 2 && std::string(argv[2]) == "humidifiers";
    const bool stored = argc > 2 && std::string(argv[2]) == "stored";
    if (stored) {
        NetugenSystemRecord absorber = vrktest::ProjectBuilder::IndoorGasAbsorber();
        b.NetugenSystem(1, 1, absorber);
        main.KashitukiNetugen.SetInt(1);
        b.KuucyouSystem(1, 1, main);
    }

    int rc = 0;
    // The program's own boxes, as the user sees them.
    QtMessageService messages;
    if (stored) SetMessageService(&messages);
    const QString notice = QString::fromLocal8Bit(argv[1]).replace(".png", "-notice.png");
    if (stored) {
        // The box at opening, pictured while it stands, then closed as the user closes it.
        WhenModalShown([&](QWidget* box) {
            QTimer::singleShot(300, [&, box] {
                const QRect area = box->frameGeometry().adjusted(-10, -10, 10, 10);
                if (!QApplication::primaryScreen()->grabWindow(0).copy(area).save(notice)) rc = 1;
                box->close();
            });
        });
    }
    {
        frmKuuchouHoushikiSettei window;
        window.resize(1100, 760);
        window.move(60, 60);
        window.show();
        if (humidifiers || stored) {
            // Plan 2's methods; or plan 1's steam sources, which lack the one stored.
            ClickCell(window.ssKuuchouHoushiki, stored ? 1 : 2, stored ? 20 : 19);
            PressKey(window.ssKuuchouHoushiki, Qt::Key_Down, Qt::AltModifier);
        }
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
