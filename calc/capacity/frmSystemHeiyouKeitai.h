#pragma once
// "システム併用形態" (F13): per plan the main heat source's hourly cooling
// loads as bars, the share line the slider moves and the boxes for the two
// shares and the main system's hours. The window shows SystemHeiyouModel;
// a plan is saved when another is chosen and when the window closes.
#include "calc/capacity/SystemHeiyouModel.h"

#include <QPixmap>
#include <QWidget>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QSlider;
class QToolButton;

// The bar graph with its share line; while the slider is dragged the line
// is drawn over the last full drawing, which is kept.
class HeiyouGraphPicture : public QWidget {
    Q_OBJECT
public:
    HeiyouGraphPicture(const SystemHeiyouModel& model, QWidget* parent);
    // Draws the graph anew from the model and forgets a dragged line.
    void Redraw();
    // The share line at a dragged slider value over the kept drawing.
    void DragLine(int value);
    int DraggedLine() const { return dragged_; }
    const QPixmap& Drawing() const { return drawing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const SystemHeiyouModel& model_;
    QPixmap drawing_;
    int dragged_ = -1;
};

class frmSystemHeiyouKeitai : public QWidget {
    Q_OBJECT
public:
    explicit frmSystemHeiyouKeitai(QWidget* parent = nullptr);
    ~frmSystemHeiyouKeitai() override;

    const SystemHeiyouModel& Model() const { return model_; }

    QPushButton* cmdClose = nullptr;
    QComboBox* cmbPlan = nullptr;
    std::array<QToolButton*, 2> cmdArrow = {};
    HeiyouGraphPicture* picSaidaiFuka = nullptr;
    QSlider* sldMainSub = nullptr;
    std::array<QLabel*, 2> lblSystemName = {};
    std::array<QLineEdit*, 2> txtTekiyouHani = {};
    std::array<QLineEdit*, 2> txtTime = {};
    QLabel* lblMaxValue = nullptr;
    QLabel* lblHalfValue = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildGraph(QWidget* client);
    void BuildBlocks(QWidget* client);
    void ChoosePlan(int index);
    void ShowPlan();
    void ShowBoxes();
    void SetArrowEnabled();
    bool SaveShown();
    void CloseWindow();

    SystemHeiyouModel model_;
    QWidget* client_ = nullptr;
    QFrame* pnlToolBar_ = nullptr;
    QFrame* linToolBar_ = nullptr;
    int shownIndex_ = -1;
    bool unloaded_ = false;
    bool settingSlider_ = false;
};
