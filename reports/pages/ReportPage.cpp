/*
 * Holds what report pages have in common: a one-entry page list, the frame around printing a kind,
 * and the header box. PrintOut runs the page's own PrintPages and turns a stop or an exception
 * into false.
 */
#include "reports/pages/ReportPage.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/DesignCopies.h"
#include "core/modFileBukken.h"
#include "core/modPrinter.h"
#include "core/modGlobal.h"
#include "core/records/BukkenHeaderRecord.h"
#include "platform/MessageService.h"
#include "platform/RuntimeErrorNumber.h"
#include "reports/data/ReportChoices.h"
#include "reports/engine/ReportTemplate.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"

#include <exception>

int ReportPage::GetPageList(const PrintChoices&)
{
    modPrinter::PageList() = {{title_ + "ページ", 0}};
    return 0;
}

// A lost plan is raised as an exception inside the try, so it ends in the same message box as a
// failure in PrintPages. A stop discards the document without a message, and is polled only after
// PrintPages and where StopFailsKind() holds.
bool ReportPage::PrintOut(const PrintChoices& choices, CalcProgress& form, long pageCode)
{
    try {
        if (modPrinterUtility::GetPrintMode() == modPrinterUtility::PrinterMode) form.SetMessageTitle(title_);
        // A plan whose systems are lost is named, never printed as no plan.
        if (const std::string lost = LostPlanSystemsText(); !lost.empty()) throw VrkError(lost);
        PrintPages(choices, pageCode);
        if (StopFailsKind() && modPrinter::PollStopStatus()) {
            modPrinterUtility::KillDoc();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        // What the failed page drew so far is never output.
        if (modPrinterUtility::HasDevice()) modPrinterUtility::KillDoc();
        // The cause in the words it was raised in: the file and the run that makes it again.
        MsgBox(title_ + "を印刷できません。\r\n" + CauseText(e), vb::vbExclamation, kProgramTitle);
        return false;
    }
}

std::string ReportBukkenName() { return RTrim(ReportHeader().BukkenName.Text()); }

void PutPageHeader(std::vector<std::string>& rows, const std::string& title, const std::string& bukkenName,
                   const PrintChoices& choices)
{
    using reporttemplate::Put;
    // Short templates grow to five rows. Those five are then blanked, so anything already in them
    // is lost, while later rows stay.
    if (rows.size() < 5) rows.resize(5);
    for (int r = 0; r < 5; ++r) rows[static_cast<size_t>(r)] = std::string(180, ' ');
    reporttemplate::PutBorder(rows, 1, "┏", "━", "┓");
    for (int r = 2; r <= 4; ++r) {
        Put(rows, r, 1, "┃");
        Put(rows, r, 179, "┃");
    }
    Put(rows, 3, 111, "物件名称［");
    Put(rows, 3, 161, "］");
    reporttemplate::PutBorder(rows, 5, "┗", "━", "┛");
    Put(rows, 3, 5, title);
    // 40 bytes from column 121 end at 160, just before the closing bracket at 161.
    Put(rows, 3, 121, CutByteLength(RTrim(bukkenName), 40));
    const std::string date = ReportDateText(choices);
    if (!date.empty()) Put(rows, 3, 166, date);
}
