#pragma once
// The equipment list "部材規格一覧.TXT": every kind of the working copy with
// the captions and units of its specification values, and one line per
// specification with its prices, costs, area, output and consumptions.
// It reads the working copy only and writes nothing but the text file.
#include "reports/text/clsTextOutObject.h"

#include <cstdint>
#include <string>

class CalcProgress;

namespace dao {
class Database;
}

namespace vrkm {

inline const char* const kBuzaiKikakuTitle = "部材規格一覧";

class clsTextOutBuzaiKikaku {
public:
    static constexpr long kCols = 21;

    // The working copy read; by default the program's.
    clsTextOutBuzaiKikaku();
    explicit clsTextOutBuzaiKikaku(std::string copyPath) : copyPath_(std::move(copyPath)) {}

    // Builds the table and writes DestDir & "部材規格一覧.TXT" (DestDir ends
    // with "/"). True when the file was written, also after a stop; False
    // after a failure, which has been shown already and leaves an earlier
    // file whole. The dialog's stop is honoured before each kind.
    bool Main(CalcProgress& frmParentWindow, const std::string& DestDir);

    // Lists all kinds into the grid; the grid's Row ends on the last line.
    void OutputBuzai();
    // One kind's two heading lines and data lines, the grid's Row standing
    // on heading line 1.
    void OutputBuzaiKikaku(dao::Database& copy, int32_t BuzaiIDL, int32_t SecchiIchi);

    const clsTextOutObject& Grid() const { return grid_; }

private:
    std::string copyPath_;
    CalcProgress* dialog_ = nullptr;
    clsTextOutObject grid_;
};

}  // namespace vrkm
