#pragma once
// The base of every editor of the maintenance program: a child window of the
// main window, shown maximised without control box, with a tool-bar panel
// holding "閉じる" and a file menu with "閉じる(&C)" (shown in the main
// window's menu bar while the editor is the current child). It loads its tables
// from the working copy when it opens and stores them when it closes, each in
// one workspace transaction on the copy opened exclusively for that step,
// with the hourglass meanwhile. A failed load closes the window unwritten; a
// failed save rolls back, keeps the window with its edits and refuses the
// close (so the program's end is cancelled too).
#include <QWidget>

#include <exception>
#include <functional>
#include <string>

class QFrame;
class QMenu;
class QPushButton;

namespace dao {
class Database;
}

namespace vrkm {

class MasterEditor : public QWidget {
    Q_OBJECT
public:
    // caption: the window's caption, also named by its error messages.
    explicit MasterEditor(const QString& caption, QWidget* parent = nullptr);
    ~MasterEditor() override;

    // Loads the tables; false (after the message) when the load failed, and
    // the window must then be thrown away without a save.
    bool LoadEditor();
    // Stores the tables; false (after the message) when the save failed.
    bool SaveEditor();
    // Closes the window as its close button does (its frame too).
    void CloseEditor();

    bool IsLoaded() const { return m_loaded; }
    QMenu* FileMenu() const { return m_fileMenu; }
    QFrame* ToolPanel() const { return m_toolPanel; }
    QPushButton* CloseButton() const { return m_closeButton; }
    // Where the editor puts its controls.
    QWidget* Body() const { return m_body; }

protected:
    // Reads the tables from the working copy (open exclusively, read-only).
    virtual void Load(dao::Database& copy) = 0;
    // Writes the tables into the working copy (open exclusively, read-write).
    virtual void Save(dao::Database& copy) = 0;
    // False for a window that writes only on a command of its own (or never):
    // its close then leaves the working copy alone.
    virtual bool StoresOnClose() const { return true; }

    void closeEvent(QCloseEvent* event) override;

    // Runs one step on the copy inside a transaction, as a load (read-only,
    // action "の読込") or a save ("の保存"); false after the message.
    bool RunOnCopy(bool readOnly, const char* action, const std::function<void(dao::Database&)>& step);

private:
    QMenu* m_fileMenu = nullptr;
    QFrame* m_toolPanel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QWidget* m_body = nullptr;
    bool m_loaded = false;
};

// MasterDir + "Vrk33.~db": the only master file an editor touches.
std::string WorkingCopyPath();

// Runs one step on the working copy in one transaction, with the hourglass;
// on a failure rolls back, shows "<caption><action>でエラーが発生しました。"
// with the error's number and text, and returns false. action: "の読込" or
// "の保存".
bool RunOnWorkingCopy(const QString& caption, bool readOnly, const char* action,
                      const std::function<void(dao::Database&)>& step);
// The message of such a failure.
void ShowWorkingCopyError(const QString& caption, const char* action, const std::exception& e);

}  // namespace vrkm
