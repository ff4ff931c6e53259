#pragma once
// A project in a temporary folder with the page engine recording its pages,
// and the golden character grids of the pages.
#include "core/ScriptedProgress.h"
#include "reports/engine/ReportTemplate.h"
#include "reports/pages/ReportPage.h"
#include "tests/reports/engine/EngineFixture.h"
#include "tests/support/Golden.h"
#include "tests/support/ProjectFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pagestest {

// The typed date 2006/ 4/ 1, so that the grids do not change with the day.
// What a page says of a result file missing while its run stands done: the
// path, then the run that makes it again.
inline std::string MissingResultSaid(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const char* run = name.rfind("MAXFUKA", 0) == 0                                 ? "熱負荷計算"
                      : name.rfind("ENERGY", 0) == 0 || name.rfind("NENFUKA", 0) == 0 ? "ランニングコスト計算"
                                                                                       : "イニシャルコスト計算";
    return path + "\r\n\r\nファイルが見つかりません。「" + run + "」から計算をやり直してください。";
}

inline PrintChoices FixedDate()
{
    PrintChoices c;
    c.DateMode = 1;
    c.DateTexts = {"2006", "4", "1"};
    return c;
}

// The numbered rows of each page, each headed by its page number, against
// tests/reports/pages/golden/<name>.
inline void ExpectGoldenPages(const std::string& name, const std::vector<std::vector<std::string>>& pages)
{
    std::string actual;
    for (std::size_t i = 0; i < pages.size(); ++i)
        actual += "page " + std::to_string(i + 1) + "\n" + reporttemplate::DumpTemplate(pages[i]);
    EXPECT_EQ(actual, vrktest::GoldenBytes(std::string(VRK_SOURCE_DIR) + "/tests/reports/pages/golden/" + name,
                                           actual))
        << name;
}

// The numbered rows against tests/reports/pages/golden/<name>.
inline void ExpectGoldenGrid(const std::string& name, const std::vector<std::string>& rows)
{
    const std::string actual = reporttemplate::DumpTemplate(rows);
    EXPECT_EQ(actual, vrktest::GoldenBytes(std::string(VRK_SOURCE_DIR) + "/tests/reports/pages/golden/" + name,
                                           actual))
        << name;
}

// The recordings of the pages, one after another, against
// tests/reports/pages/golden/<name>.
inline void ExpectGoldenRecording(const std::string& name, const std::vector<PageRecording>& pages)
{
    std::string actual;
    for (const PageRecording& page : pages) actual += DumpRecording(page);
    EXPECT_EQ(actual, vrktest::GoldenBytes(std::string(VRK_SOURCE_DIR) + "/tests/reports/pages/golden/" + name,
                                           actual))
        << name;
}

class PagesTest : public vrktest::ProjectFixture, public enginetest::EngineOutput {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseDevice();
    }

    // With VRK_REPORT_PROJECT set, the work folder and the master are copied
    // to <that folder>/<name>/ for printing with report_pdf.
    void KeepProject(const std::string& name) const
    {
        const char* out = std::getenv("VRK_REPORT_PROJECT");
        if (!out || !*out) return;
        const std::filesystem::path to = std::filesystem::path(out) / name;
        std::filesystem::remove_all(to);
        std::filesystem::create_directories(to);
        std::filesystem::copy(Root() / "work", to / "work", std::filesystem::copy_options::recursive);
        std::filesystem::copy(Root() / "master", to / "master", std::filesystem::copy_options::recursive);
    }

    bool Print(ReportPage& page, const PrintChoices& choices, long code = -1)
    {
        ScriptedProgress progress;
        return page.PrintOut(choices, progress, code);
    }
};

}  // namespace pagestest
