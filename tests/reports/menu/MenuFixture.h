#pragma once
// Page kinds of a chosen shape for the print runs and the preview: each
// entry prints a given number of pages, each page one line of text naming
// its kind, entry and page, and every call is logged.
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"
#include "reports/pages/ReportPage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace menutest {

class FakeKind : public ReportPage {
public:
    // pagesPerEntry[i]: the pages of entry i (code i + 1).
    FakeKind(int kind, std::vector<int> pagesPerEntry, std::vector<std::string>* log)
        : ReportPage("kind" + std::to_string(kind)), kind_(kind), pages_(std::move(pagesPerEntry)), log_(log)
    {
    }

    int GetPageList(const PrintChoices&) override
    {
        modPrinter::PageList().clear();
        for (std::size_t i = 0; i < pages_.size(); ++i)
            modPrinter::PageList().push_back({Title() + " entry" + std::to_string(i + 1), long(i + 1)});
        return 0;
    }

    // Runs while a page of the kind is being drawn (a stop pressed meanwhile).
    std::function<void()> WhileDrawing;

protected:
    void PrintPages(const PrintChoices&, long code) override
    {
        if (log_) log_->push_back("print " + std::to_string(kind_) + " " + std::to_string(code));
        for (std::size_t e = 0; e < pages_.size(); ++e) {
            if (code > 0 && long(e + 1) != code) continue;
            for (int p = 1; p <= pages_[e]; ++p) {
                if (modPrinter::PollStopStatus()) return;
                ReportDevice& device = modPrinterUtility::Device();
                device.BeginPage();
                device.DrawText(0, 0, Title() + " entry" + std::to_string(e + 1) + " page" + std::to_string(p));
                if (WhileDrawing) WhileDrawing();
                if (modPrinter::PollStopStatus()) {
                    device.DropPage();
                    return;
                }
                device.EndPage();
            }
        }
    }

private:
    int kind_;
    std::vector<int> pages_;
    std::vector<std::string>* log_;
};

}  // namespace menutest
