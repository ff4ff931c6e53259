/*
 * Runs the main window: it builds the menus, holds the work-file list and carries the project
 * commands to modBukkenFile. Work items in the menus start grey; choosing one goes through
 * ShowWorkForm to the menu window project_, which opens the work window and sets the enabling.
 * project_ is made in FirstActivation, not in the constructor, so code that can run earlier tests
 * it for null. Closing runs in a fixed order: the work window, then the project, then this window,
 * and a refusal by the work window stops the rest.
 */
#include "shell/frmMain.h"

#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "base/ByteLength.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "shell/modBukkenFile.h"
#include "shell/modFolderSettings.h"
#include "shell/ProjectOpenChecks.h"
#include "shell/ShellDialogs.h"
#include "platform/qt/ProgramPictures.h"
#include "platform/qt/frmAbout.h"
#include "shell/frmProject.h"
#include "platform/qt/StatusMessagePanel.h"
#include "platform/qt/modWindowPlacement.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {
// Set by the constructor and cleared by the destructor of the same window, so MainForm() does not
// hand out a window that is gone.
frmMain* mainForm = nullptr;

QString Q(const char* text)
{
    return QString::fromUtf8(text);
}
}  // namespace

frmMain* MainForm()
{
    return mainForm;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    mainForm = this;
    SetMainServices(this);
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Q(kProgramTitle));

    InitWorkFileList(workFiles_, 0);
    LoadProgramFolders();

    mdi_ = new QMdiArea(this);
    mdi_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdi_);

    BuildMenus();
    childMenus_ = new MdiChildMenus(menuBar(), mdi_);

    // Panel 1: sign picture and message; panel 2: the project title.
    statusPanel_ = new StatusMessagePanel(this);
    // The stretch of 1 gives the message panel all spare width; the project title, as a permanent
    // widget, stays at the right.
    statusBar()->addWidget(statusPanel_, 1);
    bukkenName_ = new QLabel(this);
    bukkenName_->setMinimumWidth(260);
    statusBar()->addPermanentWidget(bukkenName_);
    statusBar()->setSizeGripEnabled(true);

    // At least 800 x 600, centred, then the saved place, kept on the screen.
    setMinimumSize(800, 600);
    resize(800, 600);
    CenterForm(this, nullptr);
    LoadFormPlacement(this, App().IniFile, "Main", true);
    FitFormToWorkArea(this);
}

frmMain::~frmMain()
{
    // Each pointer is cleared only while it still names this window, so a window registered later
    // keeps its place.
    if (mainForm == this) mainForm = nullptr;
    if (MainServices() == this) SetMainServices(nullptr);
}

// The object name is the key twice over: items_ finds the action by it, and frmProject::MenuItem
// searches the menu bar for it. Names must therefore be unique, as a second insert under the same
// name would replace the first entry.
QAction* frmMain::AddItem(QMenu* menu, const char* name, const QString& caption, bool enabled)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    items_.insert(action->objectName(), action);
    return action;
}

void frmMain::BuildMenus()
{
    auto top = [this](const char* name, const char* caption) {
        QMenu* menu = menuBar()->addMenu(Q(caption));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        menus_.insert(menu->objectName(), menu);
        return menu;
    };
    // Adds an item that opens a work window. It starts disabled, and frmProject::RefreshMenu
    // enables it by the menu rule. The connection keeps the formIDS pointer, not a copy of the
    // text, so pass a string literal.
    auto work = [this](QMenu* menu, const char* name, const char* caption, const char* formIDS) {
        QAction* action = AddItem(menu, name, Q(caption), false);
        connect(action, &QAction::triggered, this, [this, formIDS] { ShowWorkForm(formIDS); });
    };

    QMenu* file = top("mnuFile", "ファイル(&F)");
    connect(AddItem(file, "mnuFileManage", Q("ファイル管理(&M)..."), true), &QAction::triggered, this,
            &frmMain::FileManage);
    file->addSeparator();
    work(file, "mnuFilePrint", "印刷(&P)...", "D31");
    file->addSeparator();
    connect(AddItem(file, "mnuFileSetEnv", Q("環境設定(&E)..."), true), &QAction::triggered, this,
            &frmMain::SetEnv);
    file->addSeparator();
    // Leaves by close(), so the menu item passes the same checks in closeEvent as the close box.
    connect(AddItem(file, "mnuFileExit", Q(kProgramTitle) + Q("の終了(&X)"), true), &QAction::triggered, this,
            &QWidget::close);

    QMenu* view = top("mnuView", "表示(&V)");
    connect(AddItem(view, "mnuViewProject", Q("メニューウィンドウ(&M)"), true), &QAction::triggered, this,
            &frmMain::ShowProjectWindow);

    QMenu* sekkei = top("mnuSekkei", "設計条件(&D)");
    work(sekkei, "mnuSekkeiTatemono", "建物概要(&O)", "F01");
    work(sekkei, "mnuSekkeiNetugenSystem", "熱源システム(&H)", "F02");
    work(sekkei, "mnuSekkeiKuucyouSystem", "空調システム(&A)", "F03");
    sekkei->addSeparator();
    work(sekkei, "mnuSekkeiHeimenzu", "各階平面図(&D)", "F04");
    work(sekkei, "mnuSekkeiShituKakunin", "室設定内容確認(&Z)", "F05");
    sekkei->addSeparator();
    work(sekkei, "mnuSekkeiHaikanKeitou", "配管系統(&P)", "F06");

    QMenu* sysKen = top("mnuSysKen", "システム検討(&S)");
    work(sysKen, "mnuSysKenNetuFukaCalc", "熱負荷計算(&L)...", "D11");
    work(sysKen, "mnuSysKenNetuFukaKakunin", "熱負荷確認(&O)", "F12");
    work(sysKen, "mnuSysKenSystemHeiyouKeitai", "システム併用形態(&S)", "F13");
    sysKen->addSeparator();
    work(sysKen, "mnuSysKenKikiYouryouCalc", "機器容量計算(&C)...", "D14");
    work(sysKen, "mnuSysKenNetugenYouryou", "熱源機器容量(&H)", "F15");
    work(sysKen, "mnuSysKenKuucyoukiNouryoku", "空調機能力(&A)", "F16");

    QMenu* cost = top("mnuCost", "コスト確認(&C)");
    work(cost, "mnuCostInitialCalc", "イニシャルコスト計算(&C)...", "D21");
    work(cost, "mnuCostInitial", "イニシャルコスト(&I)", "F22");
    cost->addSeparator();
    work(cost, "mnuCostRunningCalc", "ランニングコスト計算(&R)...", "D23");
    work(cost, "mnuCostEnergy", "エネルギーコスト(&E)", "F24");
    work(cost, "mnuCostIjikanruHi", "維持管理費(&U)", "F25");
    cost->addSeparator();
    work(cost, "mnuCostSougouHikaku", "総合比較表(&T)", "F26");

    QMenu* help = top("mnuHelp", "ヘルプ(&H)");
    connect(AddItem(help, "mnuHelpAbout", Q("バージョン情報(&A)"), true), &QAction::triggered, this,
            &frmMain::ShowAbout);
}

QAction* frmMain::MenuItem(const QString& name) const
{
    // Null for an unknown name.
    return items_.value(name, nullptr);
}

QMenu* frmMain::TopMenu(const QString& name) const
{
    return menus_.value(name, nullptr);
}

void frmMain::ShowWorkForm(const char* formIDS)
{
    // Before the first activation there is no menu window and the request is dropped.
    if (project_) project_->ShowWorkForm(formIDS);
}

void frmMain::FileManage()
{
    std::string message;
    if (!CheckMasterFile(MasterFilePath(), message)) {
        MsgBox(message, vb::vbCritical);
        return;
    }
    const FileManagerDialog& dialog = GetFileManagerDialog();
    if (!dialog) return;
    ProgramState& state = App();
    // The file to preselect is the open project, or else the last one remembered in the settings.
    // The signature comes back from the same call and is not used here.
    std::string openFile = state.CurrentBukkenFile;
    if (openFile.empty()) {
        std::string signature;
        modBukkenFile::ReadLastBukkenKeys(openFile, signature);
    }
    const FileManagerAnswer answer = dialog(this, openFile);
    // Lets pending events, such as repainting where the dialog stood, run before the slower
    // closing and opening.
    QCoreApplication::processEvents();
    if (answer.ReturnValue == 0) return;
    // Choosing the project that is already open leaves it as it is, without a close and reopen.
    if (modBukkenFile::IsSameBukkenFile(answer.OpenFile, state.CurrentBukkenFile)) return;
    // The old project is closed only now, after the choice is made, so Cancel leaves it open. If
    // the opening below then fails, no project is open, and CloseBukkenFile has already refreshed
    // the menus to say so.
    if (!CloseBukkenFile()) return;
    std::string notice;
    if (!modBukkenFile::OpenBukkenFile(answer.OpenFile, answer.ReturnValue, workFiles_, notice)) return;
    RefreshMenu();
    if (!notice.empty()) MsgBox(notice, vb::vbInformation);
    // When the checks answer true the enabling is worked out a second time, since the first
    // refresh ran before them.
    if (RunProjectOpenChecks()) RefreshMenu();
}

bool frmMain::SaveBukkenFile()
{
    return modBukkenFile::SaveBukkenFile(workFiles_);
}

// Keeps a write by the program itself from counting as unsaved work. The question must come before
// write(), which changes the files' dates. If they were unchanged, the remembered date is moved to
// the new one; if the user already had unsaved changes, it is left alone and they still count as
// changed.
void frmMain::WriteKeepingSaved(const std::function<void()>& write)
{
    const bool unchanged = !modBukkenFile::IsWorkFileChanged(workFiles_);
    write();
    if (unchanged) modBukkenFile::WriteWorkBukkenFileDateTime(modBukkenFile::GetWorkFileDateTime(workFiles_));
}

bool frmMain::CloseBukkenFile()
{
    // The project's work window goes first, by its own close: one that
    // refuses (an entry it will not take) keeps the project open under it,
    // never stands over a closed project or the next one opened.
    if (project_ && !project_->UnloadWorkForm()) return false;
    if (!modBukkenFile::CloseBukkenFile(workFiles_)) return false;
    // Must follow the close, because SetBukkenName asks whether a project is open.
    RefreshMenu();
    return true;
}

void frmMain::SetEnv()
{
    if (const EnvDialog& dialog = GetEnvDialog()) dialog(this);
}

void frmMain::ShowProjectWindow()
{
    if (!project_) return;
    project_->ShowNormalOwned();
}

void frmMain::ShowAbout()
{
    frmAbout about(this);
    about.exec();
}

void frmMain::SetDoingMenuEnabled(bool enabled)
{
    doingMenuEnabled_ = enabled;
    for (QMenu* menu : std::as_const(menus_)) menu->menuAction()->setEnabled(enabled);
    childMenus_->SetEnabled(enabled);
    // The tree opens work windows too, so it is blocked together with the menus.
    if (project_) project_->setEnabled(enabled);
}

// The two places show different names: the status bar takes the project name from the header work
// file, without its trailing blanks, and the menu window takes the title of the project file. With
// no project both are emptied.
void frmMain::SetBukkenName()
{
    if (!IsBukkenOpen()) {
        bukkenName_->clear();
        if (project_) project_->SetProjectName({});
        return;
    }
    QString title;
    try {
        BukkenHeaderRecord header;
        ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
        title = QString::fromStdString(RTrim(header.BukkenName.Text()));
    } catch (const VrkError&) {
        // The title stays blank; the menu window's enabling says the same.
        title.clear();
    }
    bukkenName_->setText(title);
    if (project_) project_->SetProjectName(GetFileTitle(App().CurrentBukkenFile));
}

void frmMain::RefreshMenu()
{
    SetBukkenName();
    if (project_) project_->RefreshMenu();
}

// Reached by the workFormUnloaded signal. UnloadedWorkForm clears the current work window and
// refreshes the menus; when the close came from UnloadWorkForm, that method calls it once more,
// which only repeats the same resets.
void frmMain::UnloadMDIChild()
{
    childMenus_->Refresh();
    setFocus();
    if (project_) project_->UnloadedWorkForm();
}

void frmMain::FirstActivation()
{
    if (!firstActivation_) return;
    // Cleared before the work starts, so an activation that arrives during it, for example after a
    // message, does not start it again.
    firstActivation_ = false;
    recovered_ = modBukkenFile::DeleteLeftWorkFiles(workFiles_);
    project_ = new frmProject(this);
    connect(project_, &frmProject::workFormUnloaded, this, &frmMain::UnloadMDIChild);
    RefreshMenu();
    if (project_->StartVisible()) {
        ShowProjectWindow();
        // Showing the menu window can take the activation away; this brings it back to the main
        // window.
        activateWindow();
    }
}

bool frmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && firstActivation_) FirstActivation();
    return QMainWindow::event(event);
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Without a window manager the window may never be activated; the first
    // activation's work must still happen once the window is up.
    if (firstActivation_)
        QTimer::singleShot(0, this, [this] {
            // Asked again when the timer fires, because a normal activation may have come in the
            // meantime.
            if (firstActivation_) FirstActivation();
        });
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // While a long run has the menus greyed, the window cannot be closed.
    if (!doingMenuEnabled_) {
        event->ignore();
        return;
    }
    // A work window that refuses to close keeps the program open: closing the
    // project under it would let it write into a project that is gone.
    if (project_ && !project_->UnloadWorkForm()) {
        event->ignore();
        return;
    }
    // The work window is already gone here, so the work-window step inside CloseBukkenFile passes
    // at once and False comes from closing the project itself.
    if (!CloseBukkenFile()) {
        // The project could not be packed: its work files stay for the next start.
        const std::string question = "プロジェクトを保存できませんでした。\r\n" + modBukkenFile::LeftWorkFilesText() +
                                     "\r\n\r\n終了しますか？";
        // The second button, No, is the default, so a hasty Enter keeps the program open.
        if (MsgBox(question, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2) != vb::vbYes) {
            event->ignore();
            return;
        }
    }
    SaveFormPlacement(this, App().IniFile, "Main");
    // Sets the flag that makes the menu window really close and save its settings; an ordinary
    // close would only hide it.
    if (project_) project_->CloseForProgramEnd();
    event->accept();
}

// ---- Status bar ---------------------------------------------------------

void frmMain::SetStatusMessage(const std::string& text, int style, bool blink)
{
    statusPanel_->SetMessage(text, style, blink);
}

void frmMain::StatusBarTimerTick() { statusPanel_->Tick(); }

QString frmMain::StatusText() const { return statusPanel_->Text(); }

bool frmMain::IsStatusBlinking() const { return statusPanel_->IsBlinking(); }

QString frmMain::BukkenNameText() const
{
    return bukkenName_->text();
}
