#pragma once
// The menu window: a tree of the work items. It is the one place that opens
// and closes work windows (one at a time) and that enables the steps from the
// project's stage flags.
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

#include <string>

class QAction;
class QMainWindow;
class QMdiArea;
class QTreeWidget;
class QTreeWidgetItem;

// The frame of a work window inside the main window. It reports as soon as
// the work window has agreed to close.
class WorkFormWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit WorkFormWindow(QWidget* form);

signals:
    // The shown work window has gone.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Unloaded();

    bool closeSeen_ = false;    // the work window got a close request of its own
    bool formClosed_ = false;   // ... and accepted it
};

class frmProject : public QWidget {
    Q_OBJECT
public:
    // Loads the window, owned by the main window (whose central widget is the
    // work windows' area): placement, Visible, tree.
    explicit frmProject(QMainWindow* owner);
    ~frmProject() override;

    // Closes the open work window (it may refuse) and opens the item's window.
    // The open item itself is left alone.
    void ShowWorkForm(const std::string& formIDS);
    // True when no work window is open afterwards; false when it refused.
    bool UnloadWorkForm();
    // The open work window has gone.
    void UnloadedWorkForm();
    // Enables the items from the stage flags, in the tree and in the main menu.
    void RefreshMenu();
    // Caption "ﾒﾆｭｰｳｨﾝﾄﾞｳ - name", or the bare caption for an empty name.
    void SetProjectName(const std::string& name);

    // Shows the window in its normal state (the View menu's command).
    void ShowNormalOwned();
    // Whether the settings asked for the window at start.
    bool StartVisible() const { return startVisible_; }
    // The program is ending: close the work window and the menu window for good.
    void CloseForProgramEnd();

    // Enter on a node, or a mouse press on it.
    void ChooseNode(const QString& key);

    QString CurrentFormIDS() const { return currentFormIDS_; }
    // The image a node shows: 1 root, 2 group, 4 available, 5 open, 6 not available.
    int NodeImage(const QString& key) const;
    QTreeWidget* Tree() const { return tree_; }
    bool IsMenuVisible() const { return menuVisible_; }

signals:
    // The open work window has closed; the main window updates its menus.
    void workFormUnloaded();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int FittingWidth() const;
    void MakeRoomFor(QWidget* form, QMdiArea* area);
    void PlaceBeside(QWidget* owner);
    void BuildTree();
    void OpenWorkForm(const std::string& formIDS);
    // The status line names the earlier step that keeps the item shut.
    void TellUnavailable(const QString& key);
    QTreeWidgetItem* Node(const QString& key) const;
    void SetNodeImage(QTreeWidgetItem* node, int image);
    void SelectCurrentNode();
    void SaveSettings();

    QAction* MenuItem(const char* name) const;

    QMainWindow* owner_;
    QTreeWidget* tree_ = nullptr;
    QString currentFormIDS_;
    QString baseCaption_;
    bool openingForm_ = false;
    bool menuVisible_ = false;
    bool startVisible_ = true;
    bool programEnding_ = false;
};
