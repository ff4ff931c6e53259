#pragma once
// "グラフ確認": the cumulative cost of every existing plan over the
// evaluation period, with a scale that shows only the first years, enlarged.
// The picture is painted once per scale into a cached image from
// CostGraphGeometry; the window only places labels by it.
#include "cost/compare/CostGraphGeometry.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

class frmHikakuGraph : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "グラフ確認";

    explicit frmHikakuGraph(QWidget* parent = nullptr);
    ~frmHikakuGraph() override;

    // No plan, or the series could not be read: the dialog closes when shown.
    bool Refused() const { return refused_; }
    int Years() const { return years_; }
    double Maximum() const { return ymax_; }
    const CostHikakuData& Series() const { return series_; }
    const CostGraphGeometry& Geometry() const { return geometry_; }
    const QImage& Picture() const { return picture_; }
    const QImage& Legend() const { return legend_; }
    int DrawCount() const { return drawCount_; }

    QLabel* picGraph = nullptr;
    QLabel* picPlanStr = nullptr;
    QComboBox* cmbScale = nullptr;
    std::array<QToolButton*, 2> cmdArrow = {};
    QLabel* lblTani = nullptr;
    QLabel* lblMaxTotalKeijouhi = nullptr;
    QLabel* lblHalfTotalKeijouhi = nullptr;
    std::vector<QLabel*> lblYear;  // 0 the origin, then one per scale entry
    QLabel* lblKeisanNensuu = nullptr;
    // Where a plan marked incomplete is: the note that names what it leaves out.
    QLabel* lblIncomplete = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void MakeGraphData();
    void SetScaleList();
    void DrawGraph();
    void RedrawForScreen();
    void SetArrowButtons();
    void ScaleClick(int index);

    bool refused_ = false;
    std::array<bool, 3> plans_{};
    int years_ = 0;
    double ymax_ = 0;
    int previousScale_ = -1;
    int drawCount_ = 0;
    CostHikakuData series_;
    CostGraphGeometry geometry_;
    QImage picture_, legend_;
};
