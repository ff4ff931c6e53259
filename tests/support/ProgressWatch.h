#pragma once
// A run's progress dialog watched whenever events run, as the user watches
// it: the messages it showed in turn, and its stop clicked once it shows a
// given message (the stop's question is the test's to answer).
#include "calc/frame/frmCalcDlg.h"

#include <QObject>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vrktest {

class ProgressWatch {
public:
    // dialog: the run's progress dialog, null while none is loaded.
    ProgressWatch(std::function<frmCalcDlg*()> dialog, std::string stopAt)
        : dialog_(std::move(dialog)), stopAt_(std::move(stopAt))
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            frmCalcDlg* dialog = dialog_();
            if (!dialog) return;
            const std::string message = dialog->Message();
            if (seen_.empty() || seen_.back() != message) seen_.push_back(message);
            if (message == stopAt_ && dialog->cmdStop->isEnabled()) dialog->cmdStop->click();
        });
        timer_.start();
    }
    ~ProgressWatch() { timer_.stop(); }
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

    const std::vector<std::string>& Seen() const { return seen_; }

private:
    std::function<frmCalcDlg*()> dialog_;
    std::string stopAt_;
    std::vector<std::string> seen_;
    QTimer timer_;
};

}  // namespace vrktest
