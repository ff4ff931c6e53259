#pragma once
// The printer the reports go to: the one chosen in the print set-up, else the
// system's default, else (no printer installed) a PDF file beside the
// projects, BukkenDir & the project's name & ".pdf". A run opens one
// document on it: every finished page is replayed in order, so a run is one
// job or one file.
#include "reports/engine/PageRecording.h"

#include <memory>
#include <string>

class ReportDocument {
public:
    virtual ~ReportDocument() = default;
    virtual ReportDevice& Device() = 0;
    // Ends the document; false when it could not be written.
    virtual bool Finish() = 0;
    virtual int Pages() const = 0;
};

namespace reportprinter {

// The printer chosen in the print set-up; empty: the default.
void SetPrinterName(const std::string& name);
std::string PrinterName();
// A printer is installed to print on.
bool HasPrinter();
// The file a run without a printer writes.
std::string PdfPath();
// What the print menu shows: the printer's name, or "PDF: " & the file.
std::string DeviceLabel();
// The page of the current printer; A4 with no offset without one.
PrinterPageMetrics PageMetrics();
// A document for one run on the current printer (or its PDF file).
std::unique_ptr<ReportDocument> OpenDocument();

}  // namespace reportprinter
