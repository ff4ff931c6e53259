#pragma once

class QAction;
class QComboBox;
class QFrame;
class QMenu;
class QPushButton;
class QWidget;

// The frame the plan-switching work windows share: "ﾌｧｲﾙ(&F)" with "閉じる(&C)"
// for the main window's menu bar, a client area filling the window, and a
// tool bar with 閉じる, the plan list and the line under it.
struct WorkToolBar {
    QMenu* mnuFile = nullptr;
    QAction* mnuFileClose = nullptr;
    QWidget* client = nullptr;
    QFrame* panel = nullptr;
    QPushButton* cmdClose = nullptr;
    QComboBox* cmbPlan = nullptr;
    QFrame* line = nullptr;
};

// Builds it on window (which gets a margin-free layout); toolBarTwips is the
// tool bar's height.
WorkToolBar BuildWorkToolBar(QWidget* window, int toolBarTwips);
