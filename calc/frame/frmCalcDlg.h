#pragma once
// "計算中", the one progress dialog of every calculation: the phase title, the
// item being worked on, a percentage bar, and "中止". The engine drives it
// through CalcProgress; the dialog knows nothing of the calculations. It is
// modeless and owned by the main window, and only its caller's Unload closes
// it: any other close request asks the stop question instead.
#include "core/CalcProgress.h"

#include <QDialog>
#include <QFrame>
#include <QImage>

class QLabel;
class QPushButton;

// The bar: a picture that repaints from its own image.
class CalcGauge : public QFrame {
public:
    explicit CalcGauge(QWidget* parent);
    // The picture, sized to the inner area (also before the bar is first shown).
    QImage& Image();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

class frmCalcDlg : public QDialog, public CalcProgress {
    Q_OBJECT
public:
    // Loads the dialog over the owner (the main window), centred on it and
    // within the work area, with the bar at 0 %. The caller shows it.
    explicit frmCalcDlg(QWidget* owner);
    ~frmCalcDlg() override;

    std::string MessageTitle() const override;
    void SetMessageTitle(const std::string& text) override;
    std::string Message() const override;
    void SetMessage(const std::string& text) override;
    void DrawGauge(int16_t maximum, int16_t& position) override;
    bool StopStatus() override;
    void SetStopStatus(bool stop) { stop_ = stop; }

    // The caller's unload: the only close the dialog accepts.
    void Unload();
    // Shows the dialog once a run has taken this long: a short run ends
    // without it flashing up (the timer runs while the engine lets events run).
    void ShowWhenSlow(int milliseconds);
    // The user stopped the run.
    bool StopRequested() const { return stop_; }

    // What the bar shows: the last drawn percentage and width, and how often
    // it was painted.
    GaugeFill LastDrawn() const { return last_; }
    int GaugePaints() const { return paints_; }

    QLabel* lblMessageTitle = nullptr;
    QLabel* lblMessage = nullptr;
    CalcGauge* picGauge = nullptr;
    QPushButton* cmdStop = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc presses the cancel button "中止".
    void reject() override;

private:
    void cmdStop_Click();
    void PaintGauge(int percent, int width);

    GaugeFill last_;
    int paints_ = 0;
    bool stop_ = false;
    bool unloading_ = false;
};
