#pragma once
// The load-pattern editor ("室内発熱負荷パターン"): the grid of ten patterns
// and the bar chart of the current one under the hour columns. The model
// holds the patterns; the window shows it and hands the user's edits over.
#include "master/base/FukaPatternModel.h"
#include "master/base/MasterEditorQt.h"

class QLabel;
class vaSpread;

namespace vrkm {

class FukaPatternChart;

class frmMasterFukaPattern : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterFukaPattern(QWidget* parent = nullptr);

    vaSpread* Grid() const { return ssFukaPattern; }
    QLabel* NameLabel() const { return lblFukaPatternName; }
    QWidget* Chart() const;
    const FukaPatternModel& Model() const { return model_; }
    int ChartedRow() const { return chartedRow_; }

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fill();
    void ShowRow(int row);
    void DrawFukaPattern(int row);
    void PlaceChart();
    void OnChange(int col, int row);
    void OnLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void OnKeyPress(int* keyAscii);

    vaSpread* ssFukaPattern = nullptr;
    QLabel* lblFukaPatternName = nullptr;
    FukaPatternChart* picFukaPattern = nullptr;
    FukaPatternModel model_;
    int chartedRow_ = -1;
};

}  // namespace vrkm
