#pragma once
// The comprehensive comparison table: the three plans side by side with
// their heat-source and air-conditioning systems and the system diagram, the
// comparison items with the plans' entries and ratings, the costs as amounts
// or as percentages of the cheapest plan, the machine-room area, the
// remarks and the overall rating.
#include "reports/engine/ReportDevice.h"
#include "reports/pages/ReportPage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class clsPrintSougouHikakuHyou : public ReportPage {
public:
    clsPrintSougouHikakuHyou() : ReportPage("総合比較表") {}

    // A plan's diagram, its own or the standard one, as a picture; null
    // leaves the cell empty. The Qt side installs it; pages stay Qt-free.
    using DiagramSource = std::function<std::shared_ptr<const ReportImage>(int plan)>;
    static void SetDiagramSource(DiagramSource source);

    // The 80 rows of the page: the table, the items and every existing
    // plan's texts, in amount or percent form as chosen.
    static std::vector<std::string> Template(const PrintChoices& choices);
    // The page and the pages after it that carry, whole, the limits of the
    // figures it ranks (RunningCostNoteItems), the first row over the table
    // saying where they stand.
    static std::vector<std::vector<std::string>> Pages(const PrintChoices& choices);

    // The rating mark of a one-byte rating field: "△", "○", "◎" for 1 to 3,
    // nothing otherwise.
    static std::string RatingMark(const std::string& field);

    // Lays the raw Shift-JIS text out in lines of `width` bytes from
    // template row `row` + 1 (page rows numbered from 1) in the plan's
    // column; a full-width character never splits, a tab prints as a space
    // and lines after the last are dropped.
    static void SetMemoText(std::vector<std::string>& rows, int row, int plan, int width, int maxLines,
                            const std::string& sjisBytes);

    // The image's place when fitted into the cells, its aspect kept and
    // centred in the other direction, in twips as whole pixels of a 600-dpi
    // printer: x1, y1, x2, y2. Nothing for an image of no size.
    struct Placement {
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };
    static bool FitPicture(int imageWidth, int imageHeight, int row, int col, int rows, int cols, Placement& out);

protected:
    void PrintPages(const PrintChoices& choices, long pageCode) override;
};
