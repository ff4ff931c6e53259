#include "shell/modMain.h"

#include "core/WorkFolderLock.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/DropDownList.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/SingleInstance.h"
#include "shell/frmCredit.h"
#include "shell/frmFileManageDlg.h"
#include "shell/frmMain.h"
#include "shell/modFolderSettings.h"
#include "shell/frmProject.h"

#include <QApplication>

#include <memory>

namespace {

void RaiseWindow(frmMain* main)
{
    if (main->isMinimized()) main->showNormal();
    main->show();
    main->raise();
    main->activateWindow();
    // The menu window stays above its owner.
    if (frmProject* menu = main->ProjectWindow(); menu && menu->isVisible()) menu->raise();
}

}  // namespace

int VrkMain(QApplication& app)
{
    ProgramState& state = App();
    std::string appPath = QCoreApplication::applicationDirPath().toStdString();
    if (appPath.empty() || appPath.back() != '/') appPath += '/';
    state.AppPath = appPath;
    state.IniFile = appPath + "Vrk.ini";

    // The lock lives in the default work folder, which no setting moves, so
    // that a copy cannot escape it by changing the work folder.
    SingleInstance instance(QStringLiteral("Vrk"), DefaultFolder(kWorkDirRow));
    if (!instance.TryLock()) {
        QStringList arguments = QCoreApplication::arguments();
        if (!arguments.isEmpty()) arguments.removeFirst();
        instance.ActivateRunning(arguments);
        return 0;
    }
    // Every window of the program shows this icon unless it sets its own.
    app.setWindowIcon(ProgramIcon());
    const dialogunits::TwipsScale twips = dialogunits::ScreenTwips();
    state.TwipsPerPixelX = twips.X;
    state.TwipsPerPixelY = twips.Y;

    InstallFontSubstitutions();
    InstallDropDownGuard();
    InstallQtTranslations(&app);
    SetDoEventsHandler([] { QCoreApplication::processEvents(); });
    QtMessageService messages;
    messages.SetStatusHook([](const std::string& text, int style, bool blink) {
        if (frmMain* main = MainForm()) main->SetStatusMessage(text, style, blink);
    });
    MessageService* previous = SetMessageService(&messages);

    // The settings beside the program may send copies of other users to one
    // work folder: the one that holds it works there, before anything there is
    // deleted; another leaves it untouched and ends.
    LoadProgramFolders();
    if (!ProgramWorkFolderLock().Hold(state.WorkDir)) {
        MsgBox(WorkFolderInUseText(state.WorkDir), vb::vbExclamation);
        SetMessageService(previous);
        return 0;
    }
    instance.Listen();
    InstallFileManageDialogs();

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
        WaitTime(400, false);
        // The first activation's work (and any message it shows) runs once
        // the splash has gone.
        main.show();
        splash->raise();
        WaitTime(400, false);
        splash.reset();

        exitCode = app.exec();
    }
    SetMessageService(previous);
    return exitCode;
}
