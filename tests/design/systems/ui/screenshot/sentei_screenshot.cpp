// The main program with the heat-source systems window opened from the menu
// window on the small project (plan 1 an air-cooled heat-pump chiller, plan 2
// with a water tank and two pumps). Saves a picture of the whole screen. Run
// under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/sentei_screenshot out.png [lacking]
// With "lacking" plan 2 holds a water chiller with the gas steam boiler and
// the project's master lacks every boiler class: the window opens with its
// notice. With "steam" the Sapporo clinic instead, its humidifiers stored
// as 蒸気式 on the steam of plan 1's gas steam boiler: the main made a gas
// absorption chiller-heater in the grid and the window closed, the picture
// is the box its close says that with.
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "design/systems/SenteiCellOps.h"
#include "design/systems/frmSystemSentei.h"
#include "platform/MessageService.h"
#include "platform/dao.h"
#include "platform/profile.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/support/ProjectFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    const bool lacking = argc >= 3 && std::string(argv[2]) == "lacking";
    const bool steam = argc >= 3 && std::string(argv[2]) == "steam";
    if (argc < 2) {
        std::fprintf(stderr, "usage: sentei_screenshot <file.png> [lacking|steam]\n");
        return 2;
    }
    char home[] = "/tmp/vrk-shot-XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("HOME", home, 1);
    unsetenv("XDG_CACHE_HOME");
    const std::string root = home;
    for (const char* sub : {"work", "projects", "master"}) std::filesystem::create_directories(root + "/" + sub);

    QApplication app(argc, argv);
    ProgramState& state = App();
    const std::string bin = std::string(VRK_BINARY_DIR) + "/bin/";
    state.AppPath = bin;
    state.IniFile = root + "/Vrk.ini";
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"BukkenDir", root + "/projects/"},
                                     {"WorkDir", root + "/work/"}, {"MasterDir", lacking ? root + "/master/" : bin},
                                     {"PictureDir", bin}})
        WritePrivateProfileString("Main", key, value, state.IniFile);
    state.WorkDir = root + "/work/";
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }
    InstallFontSubstitutions();
    InstallQtTranslations(&app);
    QtMessageService messages;
    SetMessageService(&messages);
    RegisterWorkForm("F02", [] { return new frmSystemSentei; });

    // The project: the small one, and a second plan with storage and two pumps.
    vrktest::ProjectBuilder build;
    if (steam) {
        build.SapporoClinicProject().Header("1110000");
        KuucyouSystemRecord scheme = vrktest::ProjectBuilder::Read<KuucyouSystemRecord>("SYSTEM.WK1", 3);
        scheme.KashitukiHoushiki.SetInt(3);
        scheme.KashitukiNetugen.SetInt(1);
        build.KuucyouSystem(1, 1, scheme);
    } else {
        build.SmallProject().Header("1100000");
    }
    if (!steam) {
        NetugenSystemRecord plan2 = vrktest::ProjectBuilder::Read<NetugenSystemRecord>("SYSTEM.WK1", 1);
        plan2.ChikunetusouTypeID.SetInt(1);
        plan2.ChikunetuReiDanKubun.SetInt(0);
        plan2.MizuNetukoukanki.SetInt(1);
        plan2.PumpHoushiki.SetInt(1);
        plan2.PumpSeigyo.SetInt(3);
        build.NetugenSystem(2, 1, plan2);
        build.KuucyouSystem(2, 1, vrktest::ProjectBuilder::Read<KuucyouSystemRecord>("SYSTEM.WK1", 3));
    }
    if (lacking) {
        build.NetugenSystem(2, 1, vrktest::ProjectBuilder::WaterChillerWithGasBoiler());
        const std::string master = root + "/master/Vrk33.mdb";
        std::filesystem::copy_file(bin + "Vrk33.mdb", master);
        dao::Database db(master, true, false);
        dao::Recordset bunrui = db.OpenTable("BuzaiBunrui");
        bunrui.SetIndex("MainKey");
        for (const char* code : {"005100", "005101"}) {
            bunrui.Seek("=", {dao::Value(std::string(code))});
            if (!bunrui.NoMatch()) bunrui.Delete();
        }
        bunrui.Close();
        db.Close();
    }
    const std::string path = root + "/projects/本社ビル.vrk";
    {
        WorkFileList list;
        InitWorkFileList(list, 0);
        if (!WriteBukkenFile(path, list) || !DeleteWorkFiles(list)) return 1;
    }

    frmMain main;
    main.show();
    SetFileManagerDialog([&](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    QTimer::singleShot(200, [&] {
        main.FileManage();
        main.ProjectWindow()->ShowWorkForm("F02");
    });
    QTimer::singleShot(700, [&] {
        auto* w = qobject_cast<frmSystemSentei*>(CurrentWorkForm().data());
        if (!w) return;
        w->ssSystem->setFocus();
        if (!steam) {
            w->ssSystem->SetActiveCell(2, 7);
            return;
        }
        // Plan 1's main made a gas absorption chiller-heater (3, 2, 3, 2), row by row, then the window closed.
        for (const auto& [row, code] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{4, 3}, std::pair{5, 2}}) {
            const int at = IndexOfCode(w->Model().Cell(1, row), code);
            if (at < 0 || at == w->Model().Cell(1, row).selection) continue;
            w->ssSystem->SetComboCurSel(1, row, at);
            emit w->ssSystem->Change(1, row);
        }
        QTimer::singleShot(300, [w] { w->cmdClose->click(); });
    });
    const QString file = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(steam ? 2500 : 1500, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(file);
        // The picture is all this program is for: no close questions.
        std::_Exit(0);
    });
    const int code = app.exec();
    SetMessageService(nullptr);
    return code;
}
