#pragma once
// The print preview "印刷プレビュー" without its window: the ticked kinds and
// the page entries of the chosen kind, each entry rendered once into
// recordings when it is chosen, and the paging across recordings, entries
// and kinds. The window shows the current recording; zooming and scrolling
// never render again.
#include "core/CalcProgress.h"
#include "reports/data/ReportChoices.h"
#include "reports/engine/PageRecording.h"
#include "reports/engine/modPrinter.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ReportPage;

// The title of kind 0 to 9 in the preview's kind list.
std::string PreviewKindTitle(int kind);
inline constexpr const char* kNoPageEntry = "(なし)";

class PrintPreviewModel {
public:
    using PageFactory = std::function<std::unique_ptr<ReportPage>(int kind)>;

    // The ticked kinds of choices on a page of these metrics, text measured by metrics.
    PrintPreviewModel(PrintChoices choices, const PrinterPageMetrics& page, TextMetrics& metrics,
                      PageFactory factory);
    ~PrintPreviewModel();
    PrintPreviewModel(const PrintPreviewModel&) = delete;
    PrintPreviewModel& operator=(const PrintPreviewModel&) = delete;

    struct Kind {
        int kind = 0;
        std::string title;
    };
    const std::vector<Kind>& Kinds() const { return kinds_; }
    // The entries of the chosen kind; empty for a kind without any (its list
    // shows "(なし)" and is disabled).
    const std::vector<modPrinter::PageListEntry>& Entries() const { return entries_; }
    // Positions in the two lists; -1 before the first choice.
    int TitleIndex() const { return lastTitle_; }
    int PageIndex() const { return lastPage_; }
    // The number of positions in the page list ("(なし)" is one).
    int PagePositions() const { return entries_.empty() ? 1 : static_cast<int>(entries_.size()); }

    // Builds the page list of the kind at pos; false when it is the one chosen.
    bool SelectTitle(int pos);
    // Renders the entry at pos into new recordings, releasing the old ones;
    // false (nothing rendered) when it is the entry chosen.
    bool SelectPage(int pos);

    int RecordingCount() const { return static_cast<int>(recordings_.size()); }
    std::shared_ptr<const PageRecording> Recording(int index) const;
    // The recording shown; -1 until the first is shown.
    int Current() const { return current_; }
    void SetCurrent(int index) { current_ = index; }
    std::shared_ptr<const PageRecording> CurrentRecording() const { return Recording(current_); }

    // Through every recording of an entry, then the entries, then the kinds;
    // false at the end.
    bool Next();
    bool Previous();
    bool PreviousEnabled() const;
    bool NextEnabled() const;

    // Drops every recording (at close).
    void Release();
    // Entries rendered so far.
    int Renders() const { return renders_; }

    const PrinterPageMetrics& Page() const { return page_; }

private:
    ReportPage* PageObject(int kind);

    PrintChoices choices_;
    PrinterPageMetrics page_;
    TextMetrics& metrics_;
    PageFactory factory_;
    std::vector<Kind> kinds_;
    std::array<std::unique_ptr<ReportPage>, 10> pages_;
    std::vector<modPrinter::PageListEntry> entries_;
    std::vector<std::shared_ptr<const PageRecording>> recordings_;
    int lastTitle_ = -1;
    int lastPage_ = -1;
    int current_ = -1;
    int renders_ = 0;
};
