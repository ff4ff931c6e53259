#include "master/base/modMainQt.h"

#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "master/base/frmMain.h"
#include "platform/MessageService.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/SingleInstance.h"
#include "platform/UserFolders.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>

#include <cmath>

namespace vrkm {

namespace {

void RaiseWindow(frmMain* main)
{
    if (main->isMinimized()) main->showNormal();
    main->show();
    main->raise();
    main->activateWindow();
}

}  // namespace

int VrkMMain(QApplication& app)
{
    ProgramState& state = App();
    std::string appPath = QCoreApplication::applicationDirPath().toStdString();
    if (appPath.empty() || appPath.back() != '/') appPath += '/';
    state.AppPath = appPath;
    state.IniFile = appPath + "Vrk.ini";

    // The command line as one text, without the program's own name.
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    const std::string cache = UserCacheFolder();
    SingleInstance instance(QStringLiteral("VrkM"), cache.empty() ? appPath : cache);
    if (!instance.TryLock()) {
        instance.ActivateRunning(arguments);
        return 0;
    }
    instance.Listen();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        state.TwipsPerPixelX = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchX()));
        state.TwipsPerPixelY = static_cast<int>(std::lround(1440.0 / screen->logicalDotsPerInchY()));
    }
    const std::string commandLine = arguments.join(QLatin1Char(' ')).toStdString();

    InstallFontSubstitutions();
    InstallDropDownGuard();
    // Qt's own texts (the import's file dialog, the buttons) in Japanese.
    InstallQtTranslations(&app);
    SetDoEventsHandler([] { QCoreApplication::processEvents(); });
    QtMessageService messages;
    messages.SetStatusHook([](const std::string& text, int style, bool blink) {
        if (frmMain* main = MainForm()) main->SetStatusMessage(text, style, blink);
    });
    MessageService* previous = SetMessageService(&messages);

    int exitCode = 0;
    {
        frmMain main(commandLine);
        QObject::connect(&instance, &SingleInstance::activationRequested, &main, [&main] { RaiseWindow(&main); });
        QObject::connect(&main, &frmMain::exited, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        app.setQuitOnLastWindowClosed(false);
        main.show();
        exitCode = app.exec();
    }
    SetMessageService(previous);
    return exitCode;
}

}  // namespace vrkm
