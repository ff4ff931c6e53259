#pragma once
// A recording device with fixed text widths, installed as the page engine's
// output for one test, and the worked example's printer page.
#include "reports/engine/PageRecording.h"
#include "reports/engine/modPrinter.h"
#include "reports/engine/modPrinterUtility.h"
#include "base/cp932.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

// Every byte of a character is `byteEm` em wide; text is one em high.
class FixedMetrics : public TextMetrics {
public:
    explicit FixedMetrics(double byteEm = 0.5) : byteEm_(byteEm) {}
    double TextWidth(const ReportFont& font, std::string_view utf8) override
    {
        return static_cast<double>(cp932::ToSjis(utf8).size()) * Em(font) * byteEm_;
    }
    double TextHeight(const ReportFont& font, std::string_view) override { return Em(font); }
    static double Em(const ReportFont& font) { return std::round(font.Size * 20); }

private:
    double byteEm_;
};

// Paper 11906 x 16838 twips, printing offset 340 x 340, printable 11226 x 16158.
inline PrinterPageMetrics WorkedExamplePage()
{
    PrinterPageMetrics m;
    m.OffsetX = m.OffsetY = 340;
    m.PaperWidth = 11906;
    m.PaperHeight = 16838;
    m.PrintableWidth = 11226;
    m.PrintableHeight = 16158;
    return m;
}

// The engine's output for one test; the engine is left without a device after it.
class EngineOutput {
public:
    ~EngineOutput()
    {
        modPrinterUtility::SetPrintTarget(nullptr, 0);
        modPrinter::SetWatchForm({});
        modPrinter::Settings() = {};
    }

    // Installs a recording device on the page; the default report settings.
    // colorMode: 1 monochrome, 2 colour.
    void UseDevice(const PrinterPageMetrics& page = WorkedExamplePage(), double byteEm = 0.5, int mode = 0,
                   int colorMode = 2)
    {
        metrics_ = std::make_unique<FixedMetrics>(byteEm);
        device_ = std::make_unique<RecordingDevice>(
            page, *metrics_, [this](PageRecording&& p) { pages.push_back(std::move(p)); }, colorMode);
        modPrinterUtility::SetPrintTarget(device_.get(), mode);
        modPrinter::SetWatchForm({});
        modPrinter::Settings() = {};
        modPrinterUtility::SetFillBrush(std::nullopt);
    }

    // An 80 x 180 grid set up and a page started at its top-left.
    void StartGridPage(int rows = 80)
    {
        modPrinter::SetPageGrid(rows, 180, 0, 0);
        ASSERT_TRUE(modPrinter::SetupPrintPage("印刷"));
        modPrinter::StartPage();
    }

    // Ends the page and gives its operations of one kind.
    std::vector<RecordedOp> EndAndTake(RecordedOp::Kind kind)
    {
        modPrinter::EndPrint();
        std::vector<RecordedOp> ops;
        if (pages.empty()) return ops;
        for (const RecordedOp& op : pages.back().Ops)
            if (op.kind == kind) ops.push_back(op);
        return ops;
    }

    std::vector<PageRecording> pages;
    RecordingDevice& Device() { return *device_; }

private:
    std::unique_ptr<FixedMetrics> metrics_;
    std::unique_ptr<RecordingDevice> device_;
};

// "x1,y1 x2,y2 wN" of a line, in twips to one decimal.
inline std::string LineText(const RecordedOp& op)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g,%g %g,%g w%d", op.X1, op.Y1, op.X2, op.Y2, op.Pen.Width);
    return buf;
}

inline std::vector<std::string> LineTexts(const std::vector<RecordedOp>& ops)
{
    std::vector<std::string> out;
    for (const RecordedOp& op : ops) out.push_back(LineText(op));
    return out;
}

class EngineTest : public ::testing::Test, public EngineOutput {};

// The golden file's text; with VRK_UPDATE_GOLDEN set it is rewritten from actual first.
inline std::string Golden(const std::string& name, const std::string& actual)
{
    const std::string path = std::string(VRK_SOURCE_DIR) + "/tests/reports/engine/golden/" + name;
    if (std::getenv("VRK_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace enginetest
