// The main program with the Sapporo office an earlier release saved (its
// rooms' walls stored as partitions, its drawing a rectangle a room) open
// in the floor-plan editor: saves a picture of the screen with the editor's
// question naming each room whose stored walls differ from its drawing,
// then answers No. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/floor_mends_screenshot question.png
#include "core/modGlobal.h"
#include "design/plans/frmKakukaiHeimenzu.h"
#include "platform/MessageService.h"
#include "platform/ScriptedMessages.h"
#include "platform/profile.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/VrkFonts.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: floor_mends_screenshot <question.png>\n");
        return 2;
    }
    char home[] = "/tmp/vrk-shot-XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("HOME", home, 1);
    unsetenv("XDG_CACHE_HOME");
    const std::string root = home;
    for (const char* sub : {"work", "projects"}) std::filesystem::create_directories(root + "/" + sub);
    const std::string path = root + "/projects/札幌事務所.vrk";
    std::filesystem::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/sapporo-five-storey-earlier-release.vrk",
                               path);

    QApplication app(argc, argv);
    ProgramState& state = App();
    const std::string bin = std::string(VRK_BINARY_DIR) + "/bin/";
    state.AppPath = bin;
    state.IniFile = root + "/Vrk.ini";
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"BukkenDir", root + "/projects/"},
                                     {"WorkDir", root + "/work/"}, {"MasterDir", bin}, {"PictureDir", bin}})
        WritePrivateProfileString("Main", key, value, state.IniFile);
    state.WorkDir = root + "/work/";
    state.MasterDir = bin;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }
    InstallFontSubstitutions();
    InstallQtTranslations(&app);
    QtMessageService messages;
    messages.SetStatusHook([](const std::string& text, int style, bool blink) {
        if (frmMain* main = MainForm()) main->SetStatusMessage(text, style, blink);
    });
    SetMessageService(&messages);
    RegisterWorkForm("F04", [] { return new frmKakukaiHeimenzu; });

    frmMain main;
    main.resize(1260, 980);
    main.move(0, 0);
    main.show();
    SetFileManagerDialog([&](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    const QString questionFile = QString::fromLocal8Bit(argv[1]);
    int rc = 4;
    QTimer::singleShot(200, [&] {
        {
            // The open's own notices (the region its number took) answered as by default.
            ScriptedMessages quiet([](const std::string&) {});
            main.FileManage();
        }
        // The editor's question comes as it shows its first floor.
        QTimer::singleShot(1500, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) std::_Exit(3);
            rc = QApplication::primaryScreen()->grabWindow(0).save(questionFile) ? 0 : 1;
            for (QAbstractButton* b : box->buttons())
                if (b->text().startsWith(QString::fromUtf8("いいえ"))) b->click();
            // The picture is all this program is for.
            QTimer::singleShot(300, [&] { std::_Exit(rc); });
        });
        main.ProjectWindow()->ShowWorkForm("F04");
    });
    const int code = app.exec();
    SetMessageService(nullptr);
    return code == 0 ? rc : code;
}
