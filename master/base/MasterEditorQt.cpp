/*
 * Builds the frame the editors share, a file menu and a tool bar above an empty body, and carries
 * their table access to the working copy. LoadEditor and SaveEditor hand the derived class's Load
 * and Save as a step through RunOnCopy to RunOnWorkingCopy, which turns a std::exception into a
 * message and false. LoadEditor has to succeed first: it alone sets m_loaded, and closeEvent saves
 * only while that flag is set.
 */
#include "master/base/MasterEditorQt.h"

#include "base/FileIO.h"
#include "core/modGlobal.h"
#include "master/base/CopyTransaction.h"
#include "master/base/WorkingCopy.h"
#include "master/base/modVrkMasterUtility.h"
#include "platform/MessageService.h"
#include "platform/RuntimeErrorNumber.h"
#include "platform/dao.h"
#include "platform/qt/ChildMenus.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrkm {

std::string WorkingCopyPath()
{
    // Joined without a separator, so MasterDir must already end in one.
    return App().MasterDir + kWorkingCopyName;
}

MasterEditor::MasterEditor(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(caption);
    m_fileMenu = new QMenu(QStringLiteral("ファイル(&F)"), this);
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
    QAction* close = m_fileMenu->addAction(QStringLiteral("閉じる(&C)"));
    close->setObjectName(QStringLiteral("mnuFileClose"));
    connect(close, &QAction::triggered, this, &MasterEditor::CloseEditor);

    SetChildMenus(this, {m_fileMenu});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolPanel = new QFrame(this);
    m_toolPanel->setFrameShape(QFrame::StyledPanel);
    auto* tools = new QHBoxLayout(m_toolPanel);
    tools->setContentsMargins(4, 2, 4, 2);
    m_closeButton = new QPushButton(QStringLiteral("閉じる"), m_toolPanel);
    m_closeButton->setObjectName(QStringLiteral("cmdClose"));
    tools->addWidget(m_closeButton);
    tools->addStretch(1);
    connect(m_closeButton, &QPushButton::clicked, this, &MasterEditor::CloseEditor);
    m_body = new QWidget(this);
    layout->addWidget(m_toolPanel);
    layout->addWidget(m_body, 1);
}

MasterEditor::~MasterEditor() = default;

bool RunOnWorkingCopy(const QString& caption, bool readOnly, const char* action,
                      const std::function<void(dao::Database&)>& step)
{
    BusyCursor busy;
    // One workspace transaction: a failure anywhere rolls the whole step back.
    try {
        RunInTransaction(WorkingCopyPath(), readOnly, step);
        return true;
    } catch (const std::exception& e) {
        // The exception has left RunInTransaction by now, so the message box does not hold the
        // transaction open while the user reads it.
        ShowWorkingCopyError(caption, action, e);
    }
    return false;
}

// Caption and action run together: a caption "X" with "の保存" reads "Xの保存でエラーが発生しました。", with number
// and text on the next line.
void ShowWorkingCopyError(const QString& caption, const char* action, const std::exception& e)
{
    int number = ErrorNumber(e);
    if (number == 0) number = 5;  // the runtime's "invalid procedure call"
    MasterMsgBox(caption.toStdString() + action + "でエラーが発生しました。\r\n" + std::to_string(number) + ":" +
                     ErrorText(e),
                 vb::vbExclamation);
}

bool MasterEditor::RunOnCopy(bool readOnly, const char* action, const std::function<void(dao::Database&)>& step)
{
    return RunOnWorkingCopy(windowTitle(), readOnly, action, step);
}

bool MasterEditor::LoadEditor()
{
    // Load is pure virtual here, so call this once the derived object is complete, not from a
    // constructor of this class. A failed reload also clears m_loaded.
    m_loaded = RunOnCopy(true, "の読込", [this](dao::Database& copy) { Load(copy); });
    return m_loaded;
}

bool MasterEditor::SaveEditor()
{
    return RunOnCopy(false, "の保存", [this](dao::Database& copy) { Save(copy); });
}

void MasterEditor::CloseEditor()
{
    // Inside an MDI area the parent is the subwindow; closing it passes the close on to this
    // widget, so closeEvent runs either way. Closing only the widget would leave the frame behind.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void MasterEditor::closeEvent(QCloseEvent* event)
{
    // A window whose load failed holds nothing worth storing: its empty grids
    // would overwrite the tables.
    if (m_loaded && StoresOnClose() && !SaveEditor()) {
        event->ignore();
        return;
    }
    // Cleared so that a second close of the same object does not store again.
    m_loaded = false;
    event->accept();
}

}  // namespace vrkm
