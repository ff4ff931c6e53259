#include "shell/frmMain.h"

#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modUtilities.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "platform/qt/ChildMenus.h"
#include "shell/modBukkenFile.h"
#include "shell/modFolderSettings.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellPictures.h"
#include "shell/frmAbout.h"
#include "shell/frmProject.h"
#include "shell/modStatusSign.h"
#include "shell/modWindowPlacement.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {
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
    setWindowIcon(ProgramIcon());

    InitWorkFileList(m_workFiles, 0);
    LoadProgramFolders();

    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);

    BuildMenus();
    m_childMenus = new MdiChildMenus(menuBar(), m_mdi);

    // Panel 1: sign picture and message; panel 2: the project title.
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    m_statusPicture = new QLabel(panel);
    m_statusPicture->setFixedSize(16, 16);
    m_statusText = new QLabel(panel);
    layout->addWidget(m_statusPicture);
    layout->addWidget(m_statusText, 1);
    statusBar()->addWidget(panel, 1);
    m_bukkenName = new QLabel(this);
    m_bukkenName->setMinimumWidth(260);
    statusBar()->addPermanentWidget(m_bukkenName);
    statusBar()->setSizeGripEnabled(true);

    m_statusTimer = new QTimer(this);
    m_statusTimer->setInterval(300);
    connect(m_statusTimer, &QTimer::timeout, this, &frmMain::StatusBarTimerTick);

    // At least 800 x 600, centred, then the saved place, kept on the screen.
    setMinimumSize(800, 600);
    resize(800, 600);
    CenterForm(this, nullptr);
    LoadFormPlacement(this, "Main", true);
    FitFormToWorkArea(this);
}

frmMain::~frmMain()
{
    if (mainForm == this) mainForm = nullptr;
    if (MainServices() == this) SetMainServices(nullptr);
}

QAction* frmMain::AddItem(QMenu* menu, const char* name, const QString& caption, bool enabled)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    m_items.insert(action->objectName(), action);
    return action;
}

void frmMain::BuildMenus()
{
    auto top = [this](const char* name, const char* caption) {
        QMenu* menu = menuBar()->addMenu(Q(caption));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        m_menus.insert(menu->objectName(), menu);
        return menu;
    };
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
    return m_items.value(name, nullptr);
}

QMenu* frmMain::TopMenu(const QString& name) const
{
    return m_menus.value(name, nullptr);
}

void frmMain::ShowWorkForm(const char* formIDS)
{
    if (m_project) m_project->ShowWorkForm(formIDS);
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
    std::string openFile = state.CurrentBukkenFile;
    if (openFile.empty()) {
        std::string signature;
        modBukkenFile::ReadLastBukkenKeys(openFile, signature);
    }
    const FileManagerAnswer answer = dialog(this, openFile);
    QCoreApplication::processEvents();
    if (answer.ReturnValue == 0) return;
    if (modBukkenFile::IsSameBukkenFile(answer.OpenFile, state.CurrentBukkenFile)) return;
    if (!CloseBukkenFile()) return;
    std::string notice;
    if (!modBukkenFile::OpenBukkenFile(answer.OpenFile, answer.ReturnValue, m_workFiles, notice)) return;
    RefreshMenu();
    if (!notice.empty()) MsgBox(notice, vb::vbInformation);
}

bool frmMain::SaveBukkenFile()
{
    return modBukkenFile::SaveBukkenFile(m_workFiles);
}

bool frmMain::CloseBukkenFile()
{
    if (!modBukkenFile::CloseBukkenFile(m_workFiles)) return false;
    RefreshMenu();
    return true;
}

void frmMain::SetEnv()
{
    if (const EnvDialog& dialog = GetEnvDialog()) dialog(this);
}

void frmMain::ShowProjectWindow()
{
    if (!m_project) return;
    m_project->ShowNormalOwned();
}

void frmMain::ShowAbout()
{
    frmAbout about(this);
    about.exec();
}

void frmMain::SetDoingMenuEnabled(bool enabled)
{
    m_doingMenuEnabled = enabled;
    for (QMenu* menu : std::as_const(m_menus)) menu->menuAction()->setEnabled(enabled);
    m_childMenus->SetEnabled(enabled);
    if (m_project) m_project->setEnabled(enabled);
}

void frmMain::SetBukkenName()
{
    if (!IsBukkenOpen()) {
        m_bukkenName->clear();
        if (m_project) m_project->SetProjectName({});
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
    m_bukkenName->setText(title);
    if (m_project) m_project->SetProjectName(GetFileTitle(App().CurrentBukkenFile));
}

void frmMain::RefreshMenu()
{
    SetBukkenName();
    if (m_project) m_project->RefreshMenu();
}

void frmMain::UnloadMDIChild()
{
    m_childMenus->Refresh();
    setFocus();
    if (m_project) m_project->UnloadedWorkForm();
}

void frmMain::FirstActivation()
{
    if (!m_firstActivation) return;
    m_firstActivation = false;
    m_recovered = modBukkenFile::DeleteLeftWorkFiles(m_workFiles);
    m_project = new frmProject(this);
    RefreshMenu();
    if (m_project->StartVisible()) {
        ShowProjectWindow();
        activateWindow();
    }
}

bool frmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_firstActivation) FirstActivation();
    return QMainWindow::event(event);
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Without a window manager the window may never be activated; the first
    // activation's work must still happen once the window is up.
    if (m_firstActivation)
        QTimer::singleShot(0, this, [this] {
            if (m_firstActivation) FirstActivation();
        });
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // While a long run has the menus greyed, the window cannot be closed.
    if (!m_doingMenuEnabled) {
        event->ignore();
        return;
    }
    // A work window that refuses to close keeps the program open: closing the
    // project under it would let it write into a project that is gone.
    if (m_project && !m_project->UnloadWorkForm()) {
        event->ignore();
        return;
    }
    CloseBukkenFile();
    SaveFormPlacement(this, "Main");
    if (m_project) m_project->CloseForProgramEnd();
    event->accept();
}

// ---- Status bar ---------------------------------------------------------

void frmMain::ShowStatusPicture(int image)
{
    const int resource = image >= 1 && image <= 2 ? m_statusImages[image - 1] : 0;
    m_statusPictureShown = resource;
    m_statusPicture->setPixmap(resource ? StatusBarPicture(resource) : QPixmap());
}

void frmMain::SetStatusMessage(const std::string& text, int style, bool blink)
{
    if (style != 0) {
        m_statusImages[0] = kPictureBlank;
        m_statusImages[1] = StatusSignPicture(style);
        ShowStatusPicture(2);
        m_statusMarker = QStringLiteral("2");
        m_statusText->setText(QString::fromStdString(text));
        if (blink)
            m_statusTimer->start();
        else
            m_statusTimer->stop();
    } else {
        m_statusTimer->stop();
        m_statusText->setText(QString::fromStdString(text));
        m_statusImages[0] = m_statusImages[1] = 0;
        ShowStatusPicture(0);
        m_statusMarker.clear();
    }
    statusBar()->repaint();
}

void frmMain::StatusBarTimerTick()
{
    if (m_statusMarker == QLatin1String("1")) {
        ShowStatusPicture(2);
        m_statusMarker = QStringLiteral("2");
    } else {
        ShowStatusPicture(1);
        m_statusMarker = QStringLiteral("1");
    }
}

QString frmMain::StatusText() const
{
    return m_statusText->text();
}

bool frmMain::IsStatusBlinking() const
{
    return m_statusTimer->isActive();
}

QString frmMain::BukkenNameText() const
{
    return m_bukkenName->text();
}
