#pragma once
// "印刷オプション": the report face (chosen in the font dialog, shown as a
// sample) and the four margins in millimetres. OK writes the seven settings
// of section "PrintMenu"; Cancel writes nothing.
#include "reports/menu/PrintOptions.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPrintOption : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintOption(QWidget* owner = nullptr);

    const PrintOptions& Options() const { return options_; }

    QGroupBox* framOption = nullptr;
    QLabel* lblFontName = nullptr;
    QPushButton* cmdFontDLG = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLineEdit*, 4> txtInsatuYoushiYohaku = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void ShowFontSample();
    void cmdFontDLG_Click();
    void cmdOK_Click();

    PrintOptions options_;
};
