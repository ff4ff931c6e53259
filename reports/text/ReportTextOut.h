#pragma once
// What every report kind written as a text file shares: the progress title,
// the grid sized for the kind, the file named after the kind and the
// project, and the error message of a failed export.
#include "core/CalcProgress.h"
#include "reports/data/ReportChoices.h"
#include "reports/text/clsTextOutObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Plan `plan`'s report name as an export writes it: as stored, or with
// "(不完全)" after it where the plan exists and was priced or charged without
// a unit, so that no export compares its totals unmarked.
std::string ExportPlanName(const std::string& stored, int plan);

// The rows of a note (RunningCostNote: what the plan's running cost leaves
// to be said), every one, in column 1 from `row`, after a blank row where
// there is a note; the row after the last written.
long PutNoteRows(clsTextOutObject& grid, long row, const std::vector<std::string>& note);
// The note of an export of the totals of `plans`: what the incomplete ones
// leave out (IncompleteNote), then, where `runningCost`, what their running
// cost leaves to be said; each line after its plan's name where `planNames`.
std::vector<std::string> PlanTotalsNoteRows(const std::vector<int>& plans, bool planNames, bool runningCost);

class ReportTextOut {
public:
    ReportTextOut(std::string title, std::string fileWord, long rows, long cols)
        : title_(std::move(title)), fileWord_(std::move(fileWord)), rows_(rows), cols_(cols)
    {
    }
    virtual ~ReportTextOut() = default;
    ReportTextOut(const ReportTextOut&) = delete;
    ReportTextOut& operator=(const ReportTextOut&) = delete;

    const std::string& Title() const { return title_; }
    // folder & file word & the project file's title & ".TXT".
    std::string FileName(const std::string& folder) const;

    // Fills the grid and writes the file into folder (ending in a separator).
    // A failure shows "<title>のテキスト出力でエラーが発生しました。" with the
    // error's number and text and gives false; the file is written whole or
    // not at all, and every work file read is closed again.
    bool OutputText(CalcProgress& form, const std::string& folder, const PrintChoices& choices);

    // The grid as the last OutputText left it.
    const clsTextOutObject& Grid() const { return grid_; }

protected:
    virtual void SetData(const PrintChoices& choices) = 0;
    clsTextOutObject grid_;

private:
    std::string title_, fileWord_;
    long rows_, cols_;
};

// A new text export of print-menu kind index (0 to 9); null for a kind that
// is not exported.
std::unique_ptr<ReportTextOut> CreateTextOutKind(int index);
