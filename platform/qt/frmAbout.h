#pragma once
// The about window: program title, version, legal notice and the machine's
// physical memory.
#include "platform/MessageService.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // title: the program's title shown beside the icon (each program has its own).
    explicit frmAbout(QWidget* owner, const std::string& title = kProgramTitle);

    QString AppNameText() const;
    QString VersionText() const;
    QString MemoryText() const;

private:
    QLabel* appName_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
    QLabel* windowsInfo_ = nullptr;
};

// "全物理メモリ: 523,764KB" for 536,334,336 bytes.
std::string FormatMemoryLine(uint64_t totalBytes);
// The machine's physical memory in bytes (0 when it cannot be read).
uint64_t TotalPhysicalMemory();
