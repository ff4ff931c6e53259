#pragma once
// "全負荷相当運転時間": the project's monthly full-load hours for cooling and
// heating, edited in a grid with its totals, reset to the building use's
// master hours on request. The window only shows ZenfukaUntenJikanModel.
#include "cost/running/ZenfukaUntenJikanModel.h"

#include <QDialog>

class QLabel;
class QPushButton;
class vaSpread;

class frmZenfukaSoutouUntenJikan : public QDialog {
    Q_OBJECT
public:
    explicit frmZenfukaSoutouUntenJikan(QWidget* owner = nullptr);

    // Reads the building use and the hours and places the dialog; a file
    // that cannot be read is told and false returned (the caller then does
    // not show the dialog).
    bool Open();

    const ZenfukaUntenJikanModel& Model() const { return model_; }

    QLabel* lblTatemonoYoutoName = nullptr;
    vaSpread* ssUntenJikan = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdInit = nullptr;

private:
    void ShowCells();
    void OnChange(int col, int row);
    void OnKeyPress(int* keyAscii);
    void Init();
    void Ok();

    QWidget* owner_ = nullptr;
    ZenfukaUntenJikanModel model_;
};
