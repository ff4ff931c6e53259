/*
 * Renders the chosen page entry into recordings and pages through them. SelectTitle builds a
 * kind's entries through modPrinter's shared page list, and SelectPage then draws one entry on a
 * RecordingDevice; a title must be selected first. Next and Previous call these two when the
 * recordings of an entry run out. Selecting leaves current_ alone: the paging methods set it
 * afterwards, other callers use SetCurrent.
 */
#include "reports/menu/PrintPreviewModel.h"

#include "reports/engine/modPrinterUtility.h"
#include "reports/pages/PageKinds.h"
#include "reports/pages/ReportPage.h"

#include <algorithm>

std::string PreviewKindTitle(int kind)
{
    // The kind list writes the overview's middle dot half-width.
    if (kind == 1) return "建物概要･設計条件";
    return PageKindTitle(kind);
}

PrintPreviewModel::PrintPreviewModel(PrintChoices choices, const PrinterPageMetrics& page, TextMetrics& metrics,
                                     PageFactory factory)
    : choices_(std::move(choices)), page_(page), metrics_(metrics), factory_(std::move(factory))
{
    choices_.Caption = "印刷プレビュー";
    // Positions in kinds_ are not kinds: with 0 and 5 ticked, position 1 is kind 5.
    for (int kind = 0; kind < 10; ++kind)
        if (choices_.Kinds[std::size_t(kind)]) kinds_.push_back({kind, PreviewKindTitle(kind)});
}

PrintPreviewModel::~PrintPreviewModel()
{
    Release();
}

ReportPage* PrintPreviewModel::PageObject(int kind)
{
    auto& page = pages_[std::size_t(kind)];
    // Made on first use and kept for the model's life. The result is null without a factory or
    // when the factory gives nothing, so callers test it.
    if (!page && factory_) page = factory_(kind);
    return page.get();
}

bool PrintPreviewModel::SelectTitle(int pos)
{
    if (pos == lastTitle_ || pos < 0 || pos >= static_cast<int>(kinds_.size())) return false;
    entries_.clear();
    // The list is shared, so it is emptied before the page adds its entries and again once they
    // are copied.
    modPrinter::PageList().clear();
    if (ReportPage* page = PageObject(kinds_[std::size_t(pos)].kind)) {
        page->GetPageList(choices_);
        entries_ = modPrinter::PageList();
    }
    modPrinter::PageList().clear();
    // Without this SelectPage(0) could take the new kind's first entry for the one already chosen
    // and render nothing.
    lastPage_ = -1;
    lastTitle_ = pos;
    return true;
}

bool PrintPreviewModel::SelectPage(int pos)
{
    if (lastTitle_ < 0 || pos == lastPage_ || pos < 0 || pos >= PagePositions()) return false;
    // A recording that a caller still holds through its shared_ptr outlives this.
    recordings_.clear();
    // A kind without entries has the one position 0, which can be chosen but leaves no recordings.
    if (!entries_.empty()) {
        if (ReportPage* page = PageObject(kinds_[std::size_t(lastTitle_)].kind)) {
            RecordingDevice device(page_, metrics_, [this](PageRecording&& recording) {
                recordings_.push_back(std::make_shared<const PageRecording>(std::move(recording)));
            });
            modPrinterUtility::SetPrintTarget(&device, modPrinterUtility::PreviewMode);
            // Rendering shows no title, and the preview offers no stop.
            NoProgressDialog form;
            modPrinter::SetWatchForm([&form] { return form.StopStatus(); });
            page->PrintOut(choices_, form, entries_[std::size_t(pos)].Code);
            modPrinter::SetWatchForm({});
            // The device and the form live in this block, so the target and the watch callback
            // that refer to them are both reset before it ends.
            modPrinterUtility::SetPrintTarget(nullptr, modPrinterUtility::PreviewMode);
            ++renders_;
        }
    }
    lastPage_ = pos;
    return true;
}

std::shared_ptr<const PageRecording> PrintPreviewModel::Recording(int index) const
{
    if (index < 0 || index >= RecordingCount()) return nullptr;
    return recordings_[std::size_t(index)];
}

bool PrintPreviewModel::Next()
{
    // Innermost level first: at the last of three recordings the next entry is rendered, and after
    // the last entry the next kind is chosen.
    if (current_ < RecordingCount() - 1) {
        ++current_;
        return true;
    }
    if (lastPage_ < PagePositions() - 1) {
        SelectPage(lastPage_ + 1);
    } else if (lastTitle_ < static_cast<int>(kinds_.size()) - 1) {
        SelectTitle(lastTitle_ + 1);
        SelectPage(0);
    } else {
        return false;
    }
    current_ = 0;
    return true;
}

bool PrintPreviewModel::Previous()
{
    if (current_ > 0) {
        --current_;
        return true;
    }
    if (lastPage_ > 0) {
        SelectPage(lastPage_ - 1);
    } else if (lastTitle_ > 0) {
        SelectTitle(lastTitle_ - 1);
        // PagePositions is read after SelectTitle, so it counts the entries of the kind just
        // chosen.
        SelectPage(PagePositions() - 1);
    } else {
        return false;
    }
    // Going back lands on the last recording of the entry; without recordings the index is 0 and
    // CurrentRecording gives null.
    current_ = std::max(0, RecordingCount() - 1);
    return true;
}

bool PrintPreviewModel::PreviousEnabled() const
{
    // Comparing with <= 0 also covers the -1 of a list where nothing is chosen yet.
    return !(lastTitle_ <= 0 && lastPage_ <= 0 && current_ <= 0);
}

bool PrintPreviewModel::NextEnabled() const
{
    // Off only when kind, entry and recording are all at their last.
    return !(lastTitle_ >= static_cast<int>(kinds_.size()) - 1 && lastPage_ >= PagePositions() - 1 &&
             current_ >= RecordingCount() - 1);
}

void PrintPreviewModel::Release()
{
    // The chosen positions stay, so SelectPage does not render the same entry again after this.
    recordings_.clear();
}
