#pragma once
// The heat-source systems "熱源システム" (work item F02): a column per plan,
// the main and the sub system's rows, over SystemSenteiModel. The window
// shows the model and hands every edit to it; closing checks completeness,
// writes the stage flag, marks later stages stale and saves.
#include "design/systems/SystemSenteiModel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class vaSpread;

class frmSystemSentei : public QWidget {
    Q_OBJECT
public:
    // Loads the window: the floor table and every plan from the work files.
    explicit frmSystemSentei(QWidget* parent = nullptr);
    ~frmSystemSentei() override;

    // The heat-source stage flag of the open project (header character 191).
    static int16_t EntryOKFlg();
    static void SetEntryOKFlg(int16_t value);

    const SystemSenteiModel& Model() const { return model_; }
    // What the close says of the models and counts the user left in the
    // capacity windows that the plans it saved can no longer hold (given
    // the plans; "" none): the capacity layer tells it, the program installs it.
    using UserRowsCheck = std::string (*)(const std::vector<int>& plans);
    static void SetUserRowsCheck(UserRowsCheck check);
    // Positions are asked of this (the dialog unless a test gives another).
    void SetSecchiChooser(std::unique_ptr<SecchiChooser> chooser);

    // The commands on the active cell.
    void mnuEditDelete_Click();
    void mnuEditCopy_Click();
    void mnuEditSystemZu_Click();

    vaSpread* ssSystem = nullptr;
    // 0 the empty top-left panel, then block, group and item captions.
    std::vector<QLabel*> pnlTitle;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuEditDelete = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditSystemZu = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdSystemZu = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildGrid();
    void BuildTitles();
    void PlaceTitles();
    void ShowModel();
    void RefreshEditMenu(int col, int row);
    // Runs a model action; a failure is reported and the grid shows the model as it is.
    bool Run(const std::function<void()>& action);

    void GridChange(int col, int row);
    void GridDblClick(int col, int row);
    void GridKeyDown(int* keyCode, int shift);
    void GridLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void PositionCell(int col, int row);

    SystemSenteiModel model_;
    std::unique_ptr<SecchiChooser> chooser_;
    QWidget* client_ = nullptr;
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
    struct Title {
        QLabel* Panel;
        int Column;  // 0 block, 1 group, 2 item, 3 group and item together
        int First, Last;
    };
    std::vector<Title> titles_;
    bool loadFailed_ = false;
    bool unloaded_ = false;
};
