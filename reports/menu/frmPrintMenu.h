#pragma once
// "印刷" (D31): the report texts, the printer, the page kinds and their plans,
// and the three runs: print, preview and text output. The window shows the
// print menu's model and hands every click and edit to it; the runs go
// through the shared progress dialog, one document a print run.
#include "reports/menu/PrintMenuModel.h"
#include "reports/menu/PrintRun.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmPrintDlg;

class frmPrintMenu : public QWidget, public PrintRunHost {
    Q_OBJECT
public:
    explicit frmPrintMenu(QWidget* parent = nullptr);
    ~frmPrintMenu() override;

    const PrintMenuModel& Model() const { return model_; }
    // The page and text objects of the runs (tests give their own).
    ReportKinds Kinds = ReportKinds::Registered();

    // The three runs.
    void PrintPages();
    void ShowPreview();
    void OutputTexts();

    // The run's progress dialog while it is shown.
    frmPrintDlg* ProgressDialog() const { return dialog_; }

    std::array<QGroupBox*, 3> fram = {};
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtTeisyutusaki = nullptr;
    QLineEdit* txtCompany = nullptr;
    QComboBox* cmbDate = nullptr;
    std::array<QLineEdit*, 3> txtDate = {};
    std::array<QLineEdit*, 3> txtPlanName = {};
    QLabel* lblPrinterName = nullptr;
    QPushButton* cmdPrinterSetting = nullptr;
    std::array<QCheckBox*, 10> chkPrintItem = {};
    std::array<QCheckBox*, 3> chkPlan1 = {}, chkPlan2 = {}, chkPlan3 = {};
    std::array<QRadioButton*, 2> optKeishiki = {};
    QPushButton* cmdAllSet = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdTextOut = nullptr;
    QPushButton* cmdOption = nullptr;
    QPushButton* cmdCancel = nullptr;

    // A plan name's field in the header, and what a longer one is told.
    static constexpr int kPlanNameBytes = 8;
    static constexpr const char* kPlanNameLimitText =
        "プラン名称は半角8文字 (全角4文字) 以内で入力してください。";

    // PrintRunHost
    void SetDoingMenuEnabled(bool enabled) override;
    CalcProgress& LoadProgress(const std::string& caption) override;
    void UnloadProgress() override;
    void SetCallerEnabled(bool enabled) override;
    void DoEvents() override;
    bool SaveHeaderTexts() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void TellPlanNameLimit();
    QCheckBox* PlanBox(int row, int k) const;
    // Shows the model's boxes, dates and run buttons.
    void ShowState();
    void TakeTexts();
    // False (the user told, the box holding the fault focused) for an edited
    // date that does not exist.
    bool CheckDate();
    // The status line at the end of a run, naming where its output went.
    void ShowRunEnd(const std::string& what, const RunOutcome& outcome, bool written, const std::string& where);
    void ShowPrinterName();
    void LoadPrintSettings();
    void cmdPrinterSetting_Click();
    void cmdOption_Click();
    void cmbDate_Click();

    PrintMenuModel model_;
    frmPrintDlg* dialog_ = nullptr;
    bool placed_ = false;
    bool running_ = false;
    bool closed_ = false;
    bool planNameLimitTold_ = false;
};
