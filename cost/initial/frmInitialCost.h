#pragma once
// "イニシャルコスト" (F22): the shown plan's initial cost by construction
// type, main and sub system and their sum, with the total line. The window
// shows InitialCostView and writes nothing; it is the way into the breakdown
// editor, which reaches it through InitialCostViewHost. Closing recomputes
// the annual-cost totals of every plan.
#include "cost/initial/InitialCostView.h"
#include "cost/initial/InitialCostViewHost.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class vaSpread;

class frmInitialCost : public QWidget, public InitialCostViewHost {
    Q_OBJECT
public:
    // Makes and shows the breakdown editor for the view's selection; null
    // when it does not open. Set by the program that has the editor.
    using UchiwakeFactory = std::function<QWidget*(InitialCostViewHost& view)>;
    static void SetUchiwakeFactory(UchiwakeFactory factory);

    explicit frmInitialCost(QWidget* parent = nullptr);
    ~frmInitialCost() override;

    const InitialCostView& Model() const { return model_; }
    // True when the window declined to open (its message has been shown).
    bool Refused() const { return model_.Refused(); }
    QWidget* Uchiwake() const { return child_; }

    // ---- InitialCostViewHost ----
    std::vector<ResultPlanEntry> PlanEntries() const override { return model_.Plans(); }
    int SelectedEntry() const override;
    int ActiveRow() const override;
    int ActiveCol() const override;
    void ReturnSelection(int entry, int row, int col) override;
    void TerminateChild() override;

    QPushButton* cmdClose = nullptr;
    QPushButton* cmdUchiwake = nullptr;
    QComboBox* cmbPlan = nullptr;
    std::array<QToolButton*, 2> cmdArrow{};
    QLabel* lblTani = nullptr;
    QLabel* lblIncomplete = nullptr;  // said over the grid of a plan priced without a unit
    std::array<QLabel*, 6> pnlTitle{};
    vaSpread* ssInitialCost = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileUchiwake = nullptr;
    QAction* mnuFileClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildTitles();
    void BuildGrid();
    void PlaceTitles();
    // Runs a plan choice; a file that cannot be read is told, the window stays.
    template <class Action>
    void Choose(Action action);
    void ShowPlan();
    void OpenUchiwake();
    // Makes the view the active window with the focus in its grid.
    void Activate();
    void CloseWindow();

    InitialCostView model_;
    QPointer<QWidget> child_;
    QWidget* client_ = nullptr;
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
    QWidget* views_ = nullptr;  // the plan list's drop-down
    bool listDropped_ = false;
    bool unloaded_ = false;
};
