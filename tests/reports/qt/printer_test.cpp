// A print run on a printer: the printer's page and printing offset fit the
// grid, and the recorded pages replay at the printer's resolution.
#include "core/ScriptedProgress.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"
#include "reports/pages/clsPrintHyousi.h"
#include "reports/qt/PagedOutput.h"
#include "reports/qt/QtTextMetrics.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunProgram.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <regex>

namespace {

class PrinterRunTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().Header().BukkenName("テスト物産");
        modPrinter::Settings() = {};
    }
    void TearDown() override
    {
        modPrinterUtility::SetPrintTarget(nullptr, 0);
        modPrinter::SetWatchForm({});
        ProjectFixture::TearDown();
    }
};

TEST_F(PrinterRunTest, CoverOnAPrinterWithAnUnprintableStrip)
{
    const std::string pdf = (Root() / "printer.pdf").string();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The strip a printer cannot reach: 8 mm all round.
    printer.setPageMargins(QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
    const PrinterPageMetrics page = PrinterPageMetricsOf(&printer);
    const double twipsPerMM = 1440 / 25.4;
    // A PDF printer puts paper and margins on whole points (20 twips).
    EXPECT_NEAR(page.OffsetX, 8 * twipsPerMM, 10);
    EXPECT_NEAR(page.PaperWidth, 210 * twipsPerMM, 10);
    EXPECT_NEAR(page.PrintableWidth, page.PaperWidth - 2 * page.OffsetX, 1);

    PagedOutput output(printer);
    QtTextMetrics metrics;
    RecordingDevice device(page, metrics, output.Sink());
    modPrinterUtility::SetPrintTarget(&device, modPrinterUtility::PrinterMode);
    ScriptedProgress progress;
    modPrinter::SetWatchForm([&progress] { return progress.StopStatus(); });
    PrintChoices choices;
    choices.DateMode = 1;
    choices.DateTexts = {"2006", "5", "3"};
    ASSERT_TRUE(clsPrintHyousi().PrintOut(choices, progress, -1));
    EXPECT_EQ(progress.Texts(ScriptedProgress::Kind::Title), std::vector<std::string>{"表紙"});
    ASSERT_TRUE(output.Finish());
    EXPECT_EQ(output.Pages(), 1);

    // The text stands where the grid puts it, measured from the paper's edge.
    const modPrinter::GridMetrics& g = modPrinter::Grid();
    const ProgramRun run = RunProgram("/usr/bin/pdftotext", {"-bbox", pdf, "-"}, Root().string(), Root());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"re(<word xMin="([0-9.]+)"[^>]*>件</word>)re"))) << run.out;
    EXPECT_NEAR(std::stod(m[1].str()), (page.OffsetX + g.GridLeft + g.ColWidth * 42.0) / 20.0, 0.2);
}

}  // namespace
