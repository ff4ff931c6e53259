#pragma once
// The calculation-window base: a coefficient grid, "計算実行" and "閉じる",
// and the shared run. Each calculation window is this base configured by its
// rows, its settings section, the stage flags it resets and sets, whether it
// saves the project first, an optional "nothing to calculate" check, and its
// engine.
#include "calc/frame/CalcRun.h"
#include "calc/frame/ResultCommit.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class clsCalcKeisuu;
struct CalcWindowGrid;
class frmCalcDlg;
class vaSpread;

struct CalcCoefficientRow {
    std::string Caption;
    int Id = 0;          // the row data; column 2 shows this coefficient
    std::string Unit;    // column 3 when the window has no heating column
};

// The rows of a run window's grid as the coefficients' one table lists them.
std::vector<CalcCoefficientRow> CoefficientRows(const CalcWindowGrid& grid);

// A second coefficient grid of a window, beside the first: cooling in column
// 2 and heating (coefficient ID + 1) in column 3, both held to the limits and
// format of the row's cooling coefficient.
struct CalcSecondGrid {
    std::string Name;  // the grid's object name
    std::array<std::string, 3> Headings;
    std::array<int, 3> ColumnTwips = {1800, 900, 900};
    std::vector<CalcCoefficientRow> Rows;
};

struct CalcWindowConfig {
    std::string Name;     // the window's class name, e.g. "frmCalcNetuFuka"
    std::string Caption;  // e.g. "熱負荷計算"
    std::string Section;  // the settings section of its placement
    int WidthTwips = 3975;
    int HeightTwips = 1710;
    int GridLeftTwips = 120;  // room left of the grid for a subclass's own panels
    std::array<std::string, 3> Headings;
    std::array<int, 3> ColumnTwips = {1800, 900, 900};
    std::vector<CalcCoefficientRow> Rows;
    // Column 3 holds coefficient ID + 1 (heating beside cooling); otherwise
    // it shows the unit and only column 2 is edited.
    bool HeatingColumn = false;
    // A second grid; the window lays it out.
    std::optional<CalcSecondGrid> SecondGrid;
    // The stage flag a changed coefficient resets to "0" (0 to 6).
    int ResetFlag = 3;
    // The flags a successful run sets: its own "1", the next "0".
    CalcStage Stage;
    // Save the project once the run's checks have passed, before its commit.
    bool SaveFirst = false;
    // Given the gauge maximum: False, after its own message, stops the run.
    std::function<bool(int16_t maximum)> CanCalculate;
    std::function<std::unique_ptr<CalcEngine>(const CalcStage& stage)> MakeEngine;
};

class frmCalcWindow : public QWidget, public CalcRunHost {
    Q_OBJECT
public:
    // Loads the window and fills the grid from the project's coefficients. A
    // coefficient store that cannot be loaded is reported and the window
    // closes itself when shown.
    explicit frmCalcWindow(CalcWindowConfig config, QWidget* parent = nullptr);
    ~frmCalcWindow() override;

    const CalcWindowConfig& Config() const { return config_; }

    void FillCoefficientGrid();
    // The grid into the project's "CALCKEIS.WK$"; a changed value resets the
    // window's stage flag. An error passes to the caller.
    void StoreCoefficientGrid();
    // The grid into "CALCKEIS.WK$" without touching a flag; true when the
    // file changed.
    bool SaveCoefficientGrid();
    // "計算実行": the shared run; True when new results were committed.
    bool cmdKeisanDo_Click();

    // A run shorter than this shows no progress dialog.
    static constexpr int kProgressDelayMs = 400;
    // The progress dialog while a run shows it.
    frmCalcDlg* ProgressDialog() const { return dialog_.get(); }

    vaSpread* ssCalcKeisuu = nullptr;
    vaSpread* ssSecondGrid = nullptr;  // with CalcWindowConfig::SecondGrid
    QPushButton* cmdKeisanDo = nullptr;
    QPushButton* cmdClose = nullptr;

    // CalcRunHost
    void StoreCoefficients() override;
    void SetDoingMenuEnabled(bool enabled) override;
    CalcProgress& LoadProgress(const std::string& caption) override;
    void UnloadProgress() override;
    void SetCallerEnabled(bool enabled) override;
    void DoEvents() override;
    bool SaveBukkenFile() override;
    void RefreshMenu() override;

protected:
    // The coefficient store could not be loaded: the window closes when shown.
    bool LoadFailed() const { return failed_; }
    // Within "計算実行": what the window shows is stored for the run to take,
    // edited or not (a close stores only what was edited).
    bool Running() const { return running_; }
    // After every run, committed or not (the window is enabled again).
    virtual void AfterRun(bool committed) { (void)committed; }
    // A committed run that left something out, which the status line must not call complete.
    virtual bool RunIncomplete() const { return false; }
    // What the status line says of such a run after "…は完了しましたが、".
    virtual std::string IncompleteWords() const { return "見積は不完全です。計上されていない項目があります。"; }
    // Before anything of a run: False (having told the user) runs nothing.
    virtual bool CheckBeforeRun() { return true; }
    // A value cell of either grid changed and was held to its limits.
    virtual void CoefficientChanged(int id) { (void)id; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    vaSpread* BuildGrid(const std::string& name, const std::array<std::string, 3>& headings,
                        const std::array<int, 3>& widths, const std::vector<CalcCoefficientRow>& rows, bool heating);
    void ConnectGrid(vaSpread* grid);
    // The coefficient a cell shows; 0 for a caption or unit cell.
    int CoefficientId(const vaSpread* grid, int col, int row) const;
    // The coefficient whose limits and format hold for the cell.
    int LimitId(const vaSpread* grid, int col, int row) const;
    bool IsValueColumn(const vaSpread* grid, int col) const;
    void GridKeyPress(vaSpread* grid, int* keyAscii);
    void GridChange(vaSpread* grid, int col, int row);
    void GridLeaveCell(vaSpread* grid, int newCol, bool* cancel);
    void GridGotFocus(vaSpread* grid);
    void FillGrid(vaSpread* grid, const std::vector<CalcCoefficientRow>& rows, std::string& words);
    clsCalcKeisuu& Store();

    CalcWindowConfig config_;
    std::unique_ptr<clsCalcKeisuu> store_;
    std::unique_ptr<frmCalcDlg> dialog_;
    bool placed_ = false;
    bool failed_ = false;
    bool unloaded_ = false;
    bool stopped_ = false;  // the last run was stopped by the user
    bool running_ = false;
};
