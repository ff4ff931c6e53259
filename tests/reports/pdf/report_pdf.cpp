// report_pdf <work folder> <out.pdf> [--date yyyy mm dd] [--author text]
//            [--addressee text] [--ini file] [--master folder]
//            [--pictures folder] [--plans p1 p2 p3] [--percent] kind...
// report_pdf <work folder> <out folder> --text [--file project] [options] kind...
// Prints the page kinds (0 to 9, those built so far, or "ruled", a page of
// the header box and a ruled table) of the project whose work files are in
// the folder into one A4 PDF, as a print run without a printer does. Message
// boxes are written to standard error. --plans ticks the plan boxes of the
// breakdown pages and the load graph (1 ticked), --percent prints the comparison
// table's costs as percentages, --master names the master's folder and
// --pictures the folder of the standard diagrams' pictures. Prints "pages: n"; exits 1 when a
// kind fails and 2 on bad arguments. With --text the kinds that are exported
// as text files (1, 4 to 8) are written into the out folder instead, named
// after the project file given by --file; it prints "files: n".
#include "base/ByteLength.h"
#include "core/ScriptedProgress.h"
#include "core/modGlobal.h"
#include "platform/MessageService.h"
#include "platform/qt/VrkFonts.h"
#include "reports/engine/ReportTemplate.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"
#include "reports/pages/PageKinds.h"
#include "reports/qt/PagedOutput.h"
#include "reports/qt/QtTextMetrics.h"
#include "reports/qt/ReportSystemZu.h"
#include "reports/text/ReportTextOut.h"

#include <QGuiApplication>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

class StderrMessages : public MessageService {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override
    {
        std::cerr << "[" << (title.empty() ? kProgramTitle : title) << "] " << prompt << "\n";
        return DefaultMsgBoxAnswer(style);
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void SetStatusMessage(const std::string&, int, bool) override {}
    void SetBusy(bool) override {}
};

// The header box over a thin table, with "件" at column 21 of row 8.
class RuledSample : public ReportPage {
public:
    RuledSample() : ReportPage("罫線見本") {}

protected:
    void PrintPages(const PrintChoices& choices, long) override
    {
        modPrinter::SetPageGrid(80, 180, 0, 0);
        std::vector<std::string> rows = reporttemplate::Blank(80);
        PutPageHeader(rows, Title(), ReportBukkenName(), choices);
        reporttemplate::Put(rows, 7, 11, "┌─────────┬─────────┐");
        reporttemplate::Put(rows, 8, 11, "│        件        │                  │");
        reporttemplate::Put(rows, 9, 11, "├─────────┼─────────┤");
        reporttemplate::Put(rows, 10, 11, "│                  │                  │");
        reporttemplate::Put(rows, 11, 11, "└─────────┴─────────┘");
        modPrinter::SetupPrintPage(choices.Caption);
        modPrinter::StartPage();
        modPrinter::PrintTemplate(rows, false);
        modPrinter::EndPrint();
    }
};

// Writes the text files of the kinds into folder.
int ExportText(std::string folder, const PrintChoices& choices, const std::vector<std::string>& kinds)
{
    if (folder.back() != '/') folder += '/';
    ScriptedProgress progress;
    bool failed = false;
    int files = 0;
    for (const std::string& kind : kinds) {
        char* end = nullptr;
        const long index = std::strtol(kind.c_str(), &end, 10);
        std::unique_ptr<ReportTextOut> out;
        if (end && *end == '\0' && !kind.empty()) out = CreateTextOutKind(static_cast<int>(index));
        if (!out) {
            std::cerr << "no text export of kind " << kind << "\n";
            return 2;
        }
        if (out->OutputText(progress, folder, choices))
            ++files;
        else
            failed = true;
    }
    std::cout << "files: " << files << "\n";
    return failed ? 1 : 0;
}

int Usage()
{
    std::cerr << "usage: report_pdf <work folder> <out.pdf> [--date yyyy mm dd] [--author text] "
                 "[--addressee text] [--ini file] [--master folder] [--pictures folder] [--plans p1 p2 p3] [--percent] kind...\n"
                 "       report_pdf <work folder> <out folder> --text [--file project] [options] kind...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Printing needs no display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    StderrMessages messages;
    SetMessageService(&messages);
    InstallReportSystemZu();

    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 3) return Usage();
    App().WorkDir = args[0].back() == '/' ? args[0] : args[0] + "/";
    const std::string out = args[1];
    PrintChoices choices;
    choices.Today = ReportToday();
    std::vector<std::string> kinds;
    bool text = false;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--date" && i + 3 < args.size()) {
            choices.DateMode = 1;
            choices.DateTexts = {args[i + 1], args[i + 2], args[i + 3]};
            i += 3;
        } else if (a == "--author" && i + 1 < args.size()) {
            choices.Author = args[++i];
        } else if (a == "--addressee" && i + 1 < args.size()) {
            choices.Addressee = args[++i];
        } else if (a == "--master" && i + 1 < args.size()) {
            const std::string& dir = args[++i];
            App().MasterDir = dir.back() == '/' ? dir : dir + "/";
        } else if (a == "--plans" && i + 3 < args.size()) {
            for (int p = 0; p < 3; ++p) {
                const int tick = std::atoi(args[i + 1 + std::size_t(p)].c_str());
                for (auto& row : choices.Plans) row[std::size_t(p)] = tick;
            }
            i += 3;
        } else if (a == "--pictures" && i + 1 < args.size()) {
            const std::string& dir = args[++i];
            App().PictureDir = dir.back() == '/' ? dir : dir + "/";
        } else if (a == "--percent") {
            choices.Percent = true;
        } else if (a == "--text") {
            text = true;
        } else if (a == "--file" && i + 1 < args.size()) {
            App().CurrentBukkenFile = args[++i];
        } else if (a == "--ini" && i + 1 < args.size()) {
            modPrinter::Settings() = modPrinter::ReadReportSettings(args[++i]);
        } else if (a.rfind("--", 0) == 0) {
            return Usage();
        } else {
            kinds.push_back(a);
        }
    }

    if (text) return ExportText(out, choices, kinds);

    QPdfWriter pdf(QString::fromStdString(out));
    pdf.setCreator(QStringLiteral("Tellavo"));
    const PrinterPageMetrics page = A4PageMetrics();
    PagedOutput output(pdf, page);
    QtTextMetrics metrics;
    RecordingDevice device(page, metrics, output.Sink());
    modPrinterUtility::SetPrintTarget(&device, modPrinterUtility::PrinterMode);
    ScriptedProgress progress;
    modPrinter::SetWatchForm([&progress] { return progress.StopStatus(); });

    bool failed = false;
    for (const std::string& kind : kinds) {
        std::unique_ptr<ReportPage> p;
        if (kind == "ruled") {
            p = std::make_unique<RuledSample>();
        } else {
            char* end = nullptr;
            const long index = std::strtol(kind.c_str(), &end, 10);
            if (end && *end == '\0') p = CreatePageKind(static_cast<int>(index));
        }
        if (!p) {
            std::cerr << "no page kind " << kind << "\n";
            return 2;
        }
        if (!p->PrintOut(choices, progress, -1)) failed = true;
        if (modPrinter::StopStatus()) break;
    }
    modPrinterUtility::SetPrintTarget(nullptr, modPrinterUtility::PrinterMode);
    const bool written = output.Finish();
    std::cout << "pages: " << output.Pages() << "\n";
    if (!written && output.Pages() > 0) {
        std::cerr << "the PDF could not be written: " << out << "\n";
        return 1;
    }
    return failed ? 1 : 0;
}
