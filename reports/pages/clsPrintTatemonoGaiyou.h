#pragma once
// The building overview and design conditions page: the building, the
// design outdoor conditions with the monthly normals of its climate region,
// and the indoor conditions of the room uses of the air-conditioned rooms
// with their operating conditions, 30 table rows at most.
#include "reports/data/BuildingOverviewData.h"
#include "reports/pages/ReportPage.h"

#include <string>
#include <vector>

class clsPrintTatemonoGaiyou : public ReportPage {
public:
    clsPrintTatemonoGaiyou() : ReportPage("建物概要・設計条件") {}

    // The 80 rows of the page for the data; the area total of row 26 covers
    // the room uses that got a table row.
    static std::vector<std::string> Template(const PrintChoices& choices, const BuildingOverviewData& data);

protected:
    void PrintPages(const PrintChoices& choices, long pageCode) override;
};
