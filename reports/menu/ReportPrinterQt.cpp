#include "reports/menu/ReportPrinterQt.h"

#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "reports/qt/PagedOutput.h"
#include "reports/qt/QtTextMetrics.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

std::string& ChosenName()
{
    static std::string name;
    return name;
}

QPrinterInfo CurrentInfo()
{
    if (!ChosenName().empty()) {
        QPrinterInfo chosen = QPrinterInfo::printerInfo(QString::fromStdString(ChosenName()));
        if (!chosen.isNull()) return chosen;
    }
    return QPrinterInfo::defaultPrinter();
}

class PdfDocument : public ReportDocument {
public:
    explicit PdfDocument(const std::string& path)
        : pdf_(QString::fromStdString(path)),
          output_(pdf_, A4PageMetrics()),
          device_(A4PageMetrics(), metrics_, output_.Sink())
    {
        pdf_.setCreator(QString::fromUtf8(kProgramTitle));
    }
    ReportDevice& Device() override { return device_; }
    bool Finish() override { return output_.Finish(); }
    int Pages() const override { return output_.Pages(); }

private:
    QPdfWriter pdf_;
    PagedOutput output_;
    QtTextMetrics metrics_;
    RecordingDevice device_;
};

class PrinterDocument : public ReportDocument {
public:
    explicit PrinterDocument(const QPrinterInfo& info)
        : printer_(info, QPrinter::HighResolution),
          output_(printer_),
          device_(PrinterPageMetricsOf(&printer_), metrics_, output_.Sink(),
                  printer_.colorMode() == QPrinter::GrayScale ? 1 : 2)
    {
        printer_.setDocName(QString::fromUtf8(kProgramTitle));
    }
    ReportDevice& Device() override { return device_; }
    bool Finish() override { return output_.Finish(); }
    int Pages() const override { return output_.Pages(); }

private:
    QPrinter printer_;
    PagedOutput output_;
    QtTextMetrics metrics_;
    RecordingDevice device_;
};

}  // namespace

namespace reportprinter {

void SetPrinterName(const std::string& name)
{
    ChosenName() = name;
}

std::string PrinterName()
{
    return CurrentInfo().printerName().toStdString();
}

bool HasPrinter()
{
    return !CurrentInfo().isNull();
}

std::string PdfPath()
{
    std::string name = GetFileTitle(App().CurrentBukkenFile);
    if (name.empty()) name = kProgramTitle;  // a project not saved yet
    return App().BukkenDir + name + ".pdf";
}

std::string DeviceLabel()
{
    return HasPrinter() ? PrinterName() : "PDF: " + PdfPath();
}

PrinterPageMetrics PageMetrics()
{
    if (!HasPrinter()) return A4PageMetrics();
    QPrinter printer(CurrentInfo(), QPrinter::HighResolution);
    return PrinterPageMetricsOf(&printer);
}

std::unique_ptr<ReportDocument> OpenDocument()
{
    if (!HasPrinter()) return std::make_unique<PdfDocument>(PdfPath());
    return std::make_unique<PrinterDocument>(CurrentInfo());
}

}  // namespace reportprinter
