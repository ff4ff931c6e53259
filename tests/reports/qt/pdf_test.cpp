// Pages printed to PDF through the test driver and read back with
// poppler-utils: one A4 page, text at its grid column, ink on ruled rows.
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunProgram.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace {

const std::string kDriver = std::string(VRK_BINARY_DIR) + "/tests/report_pdf";

class PdfTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        for (const char* tool : {"/usr/bin/pdfinfo", "/usr/bin/pdftotext", "/usr/bin/pdftoppm"})
            ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " missing: scripts/setup.sh installs poppler-utils";
        Build().Header().BukkenName("テスト物産");
    }

    // Prints the kinds into Root()/out.pdf through the driver.
    std::string Print(std::vector<std::string> kinds)
    {
        const std::string pdf = (Root() / "out.pdf").string();
        std::vector<std::string> args = {App().WorkDir, pdf, "--date", "2006", "5", "3", "--addressee", "x"};
        args.insert(args.end(), kinds.begin(), kinds.end());
        const ProgramRun run = RunProgram(kDriver, args, Root().string(), Root());
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        return pdf;
    }

    std::string Run(const std::string& tool, const std::vector<std::string>& args)
    {
        const ProgramRun run = RunProgram(tool, args, Root().string(), Root());
        EXPECT_EQ(run.exitStatus, 0) << tool << ": " << run.err;
        return run.out;
    }
};

TEST_F(PdfTest, CoverIsOneA4PageWithTextAtItsGridColumn)
{
    const std::string pdf = Print({"0"});
    const std::string info = Run("/usr/bin/pdfinfo", {pdf});
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: .* pts \\(A4\\)"))) << info;

    // "件  名" at row 28, column 43 of the cover; A4 without a printer puts
    // the grid's left edge at 1272 twips with 57-twip columns.
    const std::string bbox = (Root() / "bbox.html").string();
    Run("/usr/bin/pdftotext", {"-bbox", pdf, bbox});
    const std::string html = fileio::ReadAll(bbox);
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>件</word>)re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(html, m, word)) << html;
    EXPECT_NEAR(std::stod(m[1].str()), (1272 + 57 * (43 - 1)) / 20.0, 0.1);
    EXPECT_NE(html.find(">Tellavo計算書<"), std::string::npos);
    EXPECT_NE(html.find(">平成<"), std::string::npos);
}

TEST_F(PdfTest, RuledPageShowsInkOnItsThickLineRows)
{
    const std::string pdf = Print({"ruled", "0"});
    EXPECT_TRUE(std::regex_search(Run("/usr/bin/pdfinfo", {pdf}), std::regex("Pages: +2\n")));
    const std::string stem = (Root() / "ruled").string();
    Run("/usr/bin/pdftoppm", {"-r", "144", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, stem});
    const QImage image(QString::fromStdString(stem + ".png"));
    ASSERT_FALSE(image.isNull());
    if (const char* shots = std::getenv("VRK_SHOTS")) image.save(QString::fromUtf8(shots) + "/71-ruled-page.png");

    // Rows of 190 twips from 1159: the header box's thick lines stand in the
    // middle of rows 1 and 5; at 144 dpi a twip is 0.1 pixel.
    auto inkAcross = [&image](double yTwips) {
        int best = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            const int y = static_cast<int>(std::lround(yTwips / 10)) + dy;
            int n = 0;
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) ++n;
            best = std::max(best, n);
        }
        return best;
    };
    const double gridTop = 1159, row = 190;
    const int lineLength = 88 * 2 * 57 / 10;  // from the centre of ┏ to that of ┓
    EXPECT_GT(inkAcross(gridTop + row / 2), lineLength * 9 / 10);
    EXPECT_GT(inkAcross(gridTop + 4 * row + row / 2), lineLength * 9 / 10);
    // Between them only the two sides and the header's text are inked.
    EXPECT_LT(inkAcross(gridTop + 1 * row + row / 2), lineLength / 10);
}

TEST_F(PdfTest, LoadGraphBarsAreHatchedInsideTheirBoxAndBlankBesideIt)
{
    // Cooling: the main 200 kW from 8 to 18 h, the sub 100 kW at noon, so
    // noon's bar is the whole 30 columns, 20 of them main; the other hours 20.
    Build().CostProject();
    Build().Totals(1, 1, vrktest::Flat(200000, 8, 18), {}).Totals(1, 2, vrktest::Flat(100000, 12, 12), {});
    const std::string pdf = Print({"--plans", "1", "0", "0", "9"});
    const std::string stem = (Root() / "bars").string();
    Run("/usr/bin/pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", pdf, stem});
    const QImage image(QString::fromStdString(stem + ".png"));
    ASSERT_FALSE(image.isNull());
    if (const char* shots = std::getenv("VRK_SHOTS")) image.save(QString::fromUtf8(shots) + "/73-load-bars.png");

    // A4 without a printer: rows of 190 twips from 1159, columns of 57 from
    // 1272; at 300 dpi a twip is 300 / 1440 pixel. Hour h is grid row 21 + h.
    const double k = 300.0 / 1440, top = 1159, row = 190, left = 1272, col = 57;
    const double x0 = left + 56 * col, mainEnd = x0 + 20 * col, subEnd = x0 + 30 * col, border = left + 87 * col;
    // Where the middle line of hour h's row is inked between two x (twips), 4 pixels in from each.
    auto inked = [&](int h, double from, double to) {
        const int y = int(std::lround((top + (20 + h) * row + row / 2) * k));
        std::vector<int> starts;
        bool dark = false;
        for (int x = int(std::ceil(from * k)) + 4; x <= int(to * k) - 4; ++x) {
            const bool d = qGray(image.pixel(x, y)) < 200;
            if (d && !dark) starts.push_back(x);
            dark = d;
        }
        return starts;
    };
    EXPECT_TRUE(inked(12, subEnd, border).empty()) << "beside the full bar";
    EXPECT_TRUE(inked(8, mainEnd, border).empty()) << "beside a main-only bar";
    EXPECT_FALSE(inked(8, x0, mainEnd).empty()) << "inside the main bar";

    // The sub part alone carries the rising hatch: lines 80 twips apart, no beats.
    const std::vector<int> rising = inked(12, mainEnd, subEnd);
    ASSERT_GE(rising.size(), 5u);
    for (std::size_t i = 1; i < rising.size(); ++i) {
        EXPECT_NEAR(rising[i] - rising[i - 1], 80 * k, 1.5) << i;
    }
}

TEST_F(PdfTest, AWholeReportReadsBackAsTypedNotAsLookAlikeRadicals)
{
    // Every page kind of the cost project, both costed plans: the CJK face
    // shares the glyphs of 月, 工, 水, 比 and ・ with radicals and ‧.
    UseSampleMaster();
    Build().CostProject();
    const std::string pdf = Print({"--master", std::filesystem::path(MasterPath()).parent_path().string(), "--plans",
                                   "1", "0", "1", "0", "1", "2", "3", "4", "5", "6", "7", "8"});
    std::string text = Run("/usr/bin/pdftotext", {pdf, "-"});
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
    for (const char* typed : {"工事", "月", "比較", "水", "建物概要・設計条件", "仕様・規格", "１月"})
        EXPECT_NE(text.find(typed), std::string::npos) << typed;
    const std::u32string chars = QString::fromStdString(text).toStdU32String();
    std::size_t lookAlikes = 0;
    for (char32_t c : chars)
        if ((c >= 0x2E80 && c <= 0x2FDF) || c == 0x2027) ++lookAlikes;
    EXPECT_EQ(lookAlikes, 0u);
}

}  // namespace
