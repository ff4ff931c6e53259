#pragma once
// The monthly climate dialog "気象地区（明細）" of the climate-region editor:
// twelve months of one region on a grid. The editor owns it for its whole
// life, fills its model, shows it modally and stores the months once it is
// hidden; the dialog itself never touches the database.
#include "master/base/KisyouchikuModel.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRect;
class vaSpread;

namespace vrkm {

// A raised heading panel placed in twips, as the climate windows head their grids.
QLabel* MakeHeadingPanel(QWidget* parent, const char* name, const QString& text, const QRect& twips);
// The height of a heading panel of that many lines: the design height, or
// more where the font here needs it.
int HeadingTwips(const QWidget* parent, int lines, int designTwips);

class frmMasterKisyouchikuMeisai : public QDialog {
    Q_OBJECT
public:
    explicit frmMasterKisyouchikuMeisai(QWidget* parent);

    KisyouchikuMeisaiModel& Months() { return months_; }
    vaSpread* Grid() const { return ssKisyouchikuMeisai; }
    // Puts the region's name above the grid.
    void SetRegionName(const std::string& name);
    // Shows the model's months modally, from month 1, column 1; returns once
    // the dialog is hidden (by "閉じる" or the close box).
    void ShowMonths();
    // Shows the model's months in the grid.
    void ShowGrid();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void GridKeyDown(int* keyCode, int shift);
    void GridKeyPress(int* keyAscii);
    void GridEditModeChanged(int col, int row, int mode, bool changeMade);
    void GridChange(int col, int row);

    KisyouchikuMeisaiModel months_;
    vaSpread* ssKisyouchikuMeisai = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* sspnlChikuMeisyou = nullptr;
    bool first_ = false;  // the next activation starts at month 1, column 1
};

}  // namespace vrkm
