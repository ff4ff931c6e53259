#pragma once
// The report page kinds as the print menu and the preview drive them: a page
// list for the preview and PrintOut with the frame every kind shares (the
// progress title, the error message, the failed page dropped) and the common
// header box.
#include "core/CalcProgress.h"
#include "reports/data/ReportChoices.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

class ReportPage {
public:
    explicit ReportPage(std::string title) : title_(std::move(title)) {}
    virtual ~ReportPage() = default;
    ReportPage(const ReportPage&) = delete;
    ReportPage& operator=(const ReportPage&) = delete;

    const std::string& Title() const { return title_; }

    // Fills the engine's page list with the kind's entries; 0. A one-page
    // kind lists its title followed by "ページ" with code 0.
    virtual int GetPageList(const PrintChoices& choices);

    // The kind's pages for pageCode (-1: all of them) on the current device,
    // polling the engine's stop as it goes (modPrinter::SetWatchForm). When
    // printing, the progress shows the page title. A failure shows
    // "<title>の印刷でエラーが発生しました。" with the error's number and text,
    // drops the page being drawn and gives false.
    bool PrintOut(const PrintChoices& choices, CalcProgress& form, long pageCode);

protected:
    // The kind's own pages.
    virtual void PrintPages(const PrintChoices& choices, long pageCode) = 0;
    // Kinds that look at the stop once more at their end (the graphs): a
    // stop then drops the page and PrintOut gives false.
    virtual bool StopFailsKind() const { return false; }

private:
    std::string title_;
};

// The project title for reports: HEADER.WK$ in the work folder, trailing
// blanks cut. A header that cannot be read fails with its file error.
std::string ReportBukkenName();

// Writes the header box over grid rows 1 to 5 of a 180-column template: the
// page title at byte 5, the project title (40 bytes at most) at 121 between
// "物件名称［" and "］", and the report date at 166.
void PutPageHeader(std::vector<std::string>& rows, const std::string& title, const std::string& bukkenName,
                   const PrintChoices& choices);
