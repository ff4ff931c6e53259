#pragma once
// "印刷", the small dialog over the main window while reports are printed or
// written as text files: the title of the page in progress and "中止". The
// stop only raises a flag that the work looks at between steps; only the
// owner's Unload closes the dialog, any other close asks the stop question.
#include "core/CalcProgress.h"

#include <QDialog>

class QLabel;
class QPushButton;

class frmPrintDlg : public QDialog, public CalcProgress {
    Q_OBJECT
public:
    // Loads the dialog centred on the owner (the main window) and within the
    // work area, StopStatus False. The owner shows it.
    explicit frmPrintDlg(QWidget* owner);
    ~frmPrintDlg() override;

    // Shows the text in the title label at once.
    std::string MessageTitle() const override;
    void SetMessageTitle(const std::string& text) override;
    // The dialog shows no item text and no bar: they are kept, not drawn.
    std::string Message() const override { return message_; }
    void SetMessage(const std::string& text) override { message_ = text; }
    void DrawGauge(int16_t maximum, int16_t& position) override;
    // Lets pending window events run, then tells whether a stop was confirmed.
    bool StopStatus() override;
    void SetStopStatus(bool stop) { stop_ = stop; }

    // The owner's unload: the only close the dialog accepts.
    void Unload();

    QLabel* lblMessageTitle = nullptr;
    QPushButton* cmdStop = nullptr;
    // Hidden pictures that page classes draw in.
    QLabel* picDest = nullptr;
    QLabel* picTemp = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc presses "中止".
    void reject() override;

private:
    void cmdStop_Click();

    std::string message_;
    bool stop_ = false;
    bool unloading_ = false;
};
