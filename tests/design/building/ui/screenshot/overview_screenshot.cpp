// The main program as a new user meets it: a fresh home, no settings, a new
// project, the building overview opened from the menu window, a few fields
// chosen. Saves a picture of the whole screen. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/overview_screenshot out.png
// With "floor" after the file name, the floor-range dialog is shown over it
// with "1.5" typed into its first box, refused with its word.
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "design/building/frmFloorDlg.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "platform/MessageService.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/VrkFonts.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "shell/modFileManage.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: overview_screenshot <file.png>\n");
        return 2;
    }
    char home[] = "/tmp/vrk-shot-XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("HOME", home, 1);
    unsetenv("XDG_CACHE_HOME");

    QApplication app(argc, argv);
    ProgramState& state = App();
    // The sample master is built into bin/, the program folder of Vrk.
    state.AppPath = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toStdString() + "/";
    state.IniFile = std::string(home) + "/Vrk.ini";
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }
    InstallFontSubstitutions();
    InstallQtTranslations(&app);
    QtMessageService messages;
    SetMessageService(&messages);
    RegisterWorkForm("F01", [] { return new frmTatemonoGaiyou; });

    frmMain main;
    main.show();
    // The file manager's New, without its dialog: a project file of a new header.
    SetFileManagerDialog([](QWidget*, const std::string&) {
        BukkenHeaderRecord header = MakeNewBukkenHeader();
        header.BukkenName.SetText("本社ビル新築工事");
        const std::string path = App().BukkenDir + "0001.vrk";
        WriteHeaderFile(path, header);
        return FileManagerAnswer{1, path};
    });
    QTimer::singleShot(200, [&] {
        main.FileManage();
        main.ProjectWindow()->ShowWorkForm("F01");
    });
    QTimer::singleShot(600, [&] {
        auto* w = qobject_cast<frmTatemonoGaiyou*>(CurrentWorkForm().data());
        if (!w) return;
        w->cmbKisyouChiku->setCurrentIndex(2);
        w->cmbTatemonoYouto->setCurrentIndex(0);
        w->cmbTatemonoKouzou->setCurrentIndex(w->cmbTatemonoKouzou->count() - 1);
        w->txtKaisuu[0]->setText("12");
        w->txtKaisuu[1]->setText("2");
        w->txtNobeMenseki->setText("24,800");
        w->cmbHoui->setCurrentIndex(1);
        w->txtSyozaichi->setFocus();
    });
    if (argc > 2 && std::string(argv[2]) == "floor")
        QTimer::singleShot(900, [&] {
            auto* floor = new frmFloorDlg(&main);
            floor->move(main.geometry().center() - QPoint(60, 40));
            floor->show();
            floor->activateWindow();
            floor->txtFloor[0]->setFocus();
            QTimer::singleShot(300, floor, [floor] {
            // A basement typed with a letter: the word says how to type it.
            for (QChar c : QStringLiteral("B1")) {
                for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    const int code = c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                     : c == QLatin1Char('.') ? Qt::Key_Period
                                                             : Qt::Key_A + (c.toUpper().unicode() - 'A');
                    QKeyEvent key(type, code, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(floor->txtFloor[0], &key);
                }
            }
            });
        });
    const QString file = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(1500, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(file);
        std::printf("project folder %s, work folder %s\n", App().BukkenDir.c_str(), App().WorkDir.c_str());
        std::fflush(stdout);
        // The picture is all this program is for: no close questions.
        std::_Exit(0);
    });
    const int code = app.exec();
    SetMessageService(nullptr);
    return code;
}
