#include "shell/modMain.h"

#include "core/modGlobal.h"
#include "platform/MessageService.h"
#include "shell/ShellMessageService.h"
#include "shell/SingleInstance.h"
#include "shell/frmCredit.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QScreen>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Blocks without letting window events run.
void Wait(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void RaiseWindow(QWidget* window)
{
    if (window->isMinimized()) window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

int VrkMain(QApplication& app)
{
    SingleInstance instance(QStringLiteral("Vrk"));
    if (instance.ActivateRunning()) return 0;
    instance.Listen();

    ProgramState& state = App();
    std::string appPath = QCoreApplication::applicationDirPath().toStdString();
    if (appPath.empty() || appPath.back() != '/') appPath += '/';
    state.AppPath = appPath;
    state.IniFile = appPath + "Vrk.ini";
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }

    MessageService* dialogs = &Messages();
    ShellMessageService shellMessages(*dialogs);
    MessageService* previous = SetMessageService(&shellMessages);

    int exitCode = 0;
    {
        auto splash = std::make_unique<frmCredit>();
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents();

        frmMain main;
        QObject::connect(&instance, &SingleInstance::activationRequested, &main, [&main] { RaiseWindow(&main); });

        // The splash stays above the main window until it goes.
        splash->raise();
        Wait(400);
        main.show();
        splash->raise();
        QCoreApplication::processEvents();
        Wait(400);
        splash.reset();

        exitCode = app.exec();
    }
    SetMessageService(previous);
    return exitCode;
}
