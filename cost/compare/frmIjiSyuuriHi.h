#pragma once
// "維持管理費": the yearly maintenance and management cost of the plans side
// by side, with the staff mode as the only input. Closing stores the staff
// figures and has the annual-cost totals recomputed. A thin window over
// IjiSyuuriHiModel.
#include "cost/compare/IjiSyuuriHiModel.h"

#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class vaSpread;

class frmIjiSyuuriHi : public QWidget {
    Q_OBJECT
public:
    explicit frmIjiSyuuriHi(QWidget* parent = nullptr);
    ~frmIjiSyuuriHi() override;

    const IjiSyuuriHiModel& Model() const { return model_; }
    // What closing runs after the save: the annual-cost totals of every
    // plan (tests put their own in place).
    std::function<void()> UpdateTotalCost;

    QPushButton* cmdClose = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileClose = nullptr;
    QComboBox* cmbHituyouJinin = nullptr;
    vaSpread* ssPlan = nullptr;
    QLabel* lblKenchikuMenseki = nullptr;
    std::array<QLabel*, 4> lblRates = {};  // r2 to r5

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid(QWidget* client);
    void ShowCells();
    void CloseWindow();

    IjiSyuuriHiModel model_;
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
    QWidget* listView_ = nullptr;  // the combo's drop-down list
    bool listDropped_ = false;
    bool closed_ = false;
};
