#pragma once
// The cover: a frame round the page, the title, the subject box with the
// project title, the report date in the Japanese era, the author, and the
// addressee underlined.
#include "reports/pages/ReportPage.h"

#include <string>
#include <vector>

// A date's era name and year: 令和 from 2019-05-01, 平成 from 1989-01-08,
// 昭和 before.
struct EraYear {
    std::string Name;
    int Year = 0;
    bool operator==(const EraYear&) const = default;
};
EraYear JapaneseEra(int year, int month, int day);

class clsPrintHyousi : public ReportPage {
public:
    clsPrintHyousi() : ReportPage("表紙") {}

    // The 65 rows of the cover: frame, subject box and date line. A typed
    // date that is no date raises the runtime's type-mismatch error.
    static std::vector<std::string> Template(const PrintChoices& choices);

protected:
    void PrintPages(const PrintChoices& choices, long pageCode) override;
};
