// Which figure of a column a keeper's slip leaves out of line: the slip
// itself, never the model listed beside it, whichever end it stands at; a
// model left blank between loosens the judgement by a step; and the words
// write a figure as 部材規格 shows it, with its unit.
#include "core/KindCatalogueNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The places (from 0) whose own figure stands out of line.
std::vector<int> OutOfLine(const std::vector<double>& figures)
{
    const std::vector<FigureBound> bounds = ColumnBounds(figures);
    std::vector<int> out;
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (bounds[i].OutOf(figures[i])) out.push_back(int(i));
    return out;
}

TEST(FigureBounds, OnlyTheSlipStandsOutOfLine)
{
    const struct {
        const char* name;
        std::vector<double> figures;
        std::vector<int> out;
    } cases[] = {
        {"a water chiller's catalogue", {176, 264, 352, 527, 703, 879}, {}},
        {"the second typed ten times: the first beside it stays in line", {176, 2640, 352, 527}, {1}},
        {"the first typed ten times", {1760, 264, 352, 527}, {0}},
        {"the first a tenth", {17.6, 264, 352, 527}, {0}},
        {"the last typed ten times", {176, 264, 352, 5270}, {3}},
        {"the next to last a tenth: the last beside it stays in line", {176, 264, 35.2, 527}, {2}},
        {"the last a tenth", {176, 264, 352, 52.7}, {3}},
        {"a grille's third typed ten times: the first two stay in line", {300, 550, 9000, 1300, 2200}, {2}},
        // The 2.2 kW after it stands out with it: its other neighbour starts a new series.
        {"a pump's motors starting a new series, then one a tenth", {0.4, 0.75, 1.5, 0.4, 0.75, 0.15, 2.2, 0.4}, {5, 6}},
        // Five times across one model is a slip; across a blank model, a step of each.
        {"a pad's load with a model left blank between", {2, 0, 10, 20, 30}, {}},
        {"and a slip beside the blank", {2, 0, 200, 20, 30}, {2}},
        {"a figure alone in its column", {0, 0, 25000, 0}, {}},
        {"the largest step the sample holds (9,999 over 2,200)", {900, 1300, 2200, 9999}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(OutOfLine(c.figures), c.out) << c.name;
}

TEST(FigureBounds, AFigureIsWrittenAsTheSpecificationEditorShowsIt)
{
    const ModelFigureColumn* price = ModelFigureColumnOf("Tanka1");
    const ModelFigureColumn* gas = ModelFigureColumnOf("EnergySyouhiryou22");
    const ModelFigureColumn* area = ModelFigureColumnOf("SecchiMenseki");
    ASSERT_TRUE(price && gas && area);
    EXPECT_EQ(ModelFigureText(126600000, *price), "126,600,000円");
    EXPECT_EQ(ModelFigureText(16.35, *gas), "16.35m3/h");
    EXPECT_EQ(ModelFigureText(1.635, *gas), "1.635m3/h") << "never read as another figure";
    EXPECT_EQ(ModelFigureText(1, *area), "1.00㎡");
    EXPECT_EQ(ModelFigureText(1234.5, *area), "1,234.50㎡");
    EXPECT_EQ(ModelTextFigure("180", "kW"), "180kW");
    EXPECT_EQ(ModelTextFigure("80A", "mm"), "80A") << "a text that is no figure takes no unit";
    EXPECT_EQ(ModelFigureColumnOf("Kikaku1"), nullptr);
}

}  // namespace
