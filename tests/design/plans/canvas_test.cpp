// The plan drawn by the Qt canvas, checked pixel by pixel: fills, selected
// lines and texts, grid, compass, the highlight and the drag preview.
#include "PlanFixture.h"
#include "design/plans/PlanCanvasQt.h"

#include <QDir>
#include <QImage>

#include <cstdlib>

namespace {

constexpr PlanColor kBack = 0xFFFFFF, kGrid = 0x808080, kWall = 0x000080, kSplit = 0x008000, kFree = 0x800000;
constexpr PlanColor kRoom[5] = {0xC0FFFF, 0xC0C0FF, 0xFFC0C0, 0xC0FFC0, 0x40A0A0};
constexpr PlanColor kLabel = 0x0000FF, kFreeText = 0xFF0000;

class Canvas : public PlanFixture {
protected:
    PlanCanvasQt qt;
    PlanDrawSettings settings;
    int16_t big = -1, island = -1, plain = -1, freeText = -1;

    void SetUp() override
    {
        // 12 m over 600 pixels: 20 mm a pixel.
        PlanView::Viewport v;
        v.DrawWidth = 12;
        v.D = v.Width = 600;
        v.E = v.Height = 424;
        v.ScaleWidth = 12000;
        v.ScaleHeight = v.DrawHeight() * 1000;
        qt.SetViewport(v);
        plan.SetLineStyle({kWall, kSplit, kFree}, {0, 2, 0}, {2, 1, 1});
        plan.SetShituColor({kRoom[0], kRoom[1], kRoom[2], kRoom[3], kRoom[4]});
        plan.SetTextFont({kLabel, kFreeText}, "ＭＳ Ｐ明朝", 9, false, false);
        settings = {kBack, kGrid, 5, PlanView::SnapInterval(v.PixelsPerMmX(), 5, 1000), 3};

        Rectangle(2000, 2000, 6000, 6000);
        Rectangle(3000, 3000, 4000, 4000);  // a courtyard inside, not joined to its walls
        Rectangle(7000, 2000, 11000, 6000);
        for (int16_t r : Rooms()) {
            const double a = plan.CalcShituMenseki(plan.ShituAt(r).Edges);
            const bool left = plan.GetShituPoints(plan.ShituAt(r).Edges)[0].x < 6500;
            (a < 15 ? island : left ? big : plain) = r;
        }
        plan.SetShitu(qt, big, 0, 1, "事務室", -1, "");
        plan.SetShitu(qt, island, 4, 1, "", -1, "");
        plan.AddLine(2, 7000, 7000, 11000, 7500);
        freeText = plan.GetFreeTextIndex();
        plan.SetText(freeText, 1, 7400, 6400, "自由", -1);
    }
    void Render() { DrawPlanObject(qt, settings, plan, nullptr); }
    PlanColor At(int x, int y) const
    {
        const QRgb c = qt.Image().pixel(x, y);
        return PlanColor(qRed(c)) | PlanColor(qGreen(c)) << 8 | PlanColor(qBlue(c)) << 16;
    }
    int CountIn(QRect r, PlanColor c) const
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += At(x, y) == c;
        return n;
    }
};

TEST_F(Canvas, DrawsTheFixturePlan)
{
    EXPECT_EQ(settings.KenchiKankaku, 500);  // 500 mm are 25 pixels
    plan.SelectObjectInRect(qt, 9000, 2000, 9000, 2000);  // the right room's top wall
    const int16_t wall = plan.HitTestObject(qt, 9000, 2000, 9000, 2000).Slot;
    ASSERT_EQ(plan.ShituLineAt(wall).Selected, -1);
    plan.SelectObjectInRect(qt, 7500, 6500, 7500, 6500);
    plan.SelectObjectInRect(qt, 7500, 6500, 7500, 6500);
    ASSERT_EQ(plan.TextAt(freeText).Selected, -1);
    Render();
    if (const char* dir = std::getenv("VRK_SHOT_DIR"))
        qt.Picture().save(QDir(dir).filePath("plan_canvas.png"));

    // Fills: the unset room stays empty, the courtyard shows over its room.
    EXPECT_EQ(At(463, 213), kBack);
    EXPECT_EQ(At(170, 260), kRoom[0]);
    EXPECT_EQ(At(163, 185), kRoom[4]);
    // The selected wall: its colour inverted on a band of the inverted background.
    const QRect across(450, 95, 1, 11);
    EXPECT_GE(CountIn(across, kWall ^ 0xFFFFFF), 2);
    EXPECT_GE(CountIn(across, kBack ^ 0xFFFFFF), 1);
    EXPECT_EQ(CountIn(across, kWall), 0);
    EXPECT_GE(CountIn(QRect(250, 98, 1, 5), kWall), 2);  // an unselected wall
    // The selected free text: inverted colour on an inverted ground.
    const QRect text(372, 322, 20, 8);
    EXPECT_GT(CountIn(text, kBack ^ 0xFFFFFF), 20);
    EXPECT_GT(CountIn(text, kFreeText ^ 0xFFFFFF), 0);
    EXPECT_EQ(CountIn(text, kBack), 0);
    // Grid: a dotted line every 5 m (column 250 below the rooms), dots every 0.5 m.
    const QRect gridColumn(250, 350, 1, 60);
    EXPECT_GT(CountIn(gridColumn, kGrid), 20);
    EXPECT_GT(CountIn(gridColumn, kBack), 20);
    EXPECT_EQ(At(575, 400), kGrid);
    EXPECT_EQ(At(576, 400), kBack);
    EXPECT_EQ(At(575, 401), kBack);
    // The compass of HouiID 3 at (1000 mm, 1000 mm) points left; its white leaves the dot under it.
    EXPECT_EQ(At(63, 69), 0u);
    EXPECT_EQ(At(77, 69), kBack);
    EXPECT_EQ(At(50, 50), kGrid);
}

TEST_F(Canvas, GridInTheBackgroundColourDrawsOnlyTheCompass)
{
    settings.GridColor = kBack;
    Render();
    EXPECT_EQ(CountIn(QRect(250, 310, 1, 110), kBack), 110);
    EXPECT_EQ(At(63, 69), 0u);
    settings.HouiID = 1;  // north up
    Render();
    EXPECT_EQ(At(69, 63), 0u);
    EXPECT_EQ(At(69, 77), kBack);
}

TEST_F(Canvas, HighlightAndDragPreviewGiveThePictureBack)
{
    Render();
    const QImage before = qt.Image().copy();
    plan.DrawShituHighlight(qt, big);
    EXPECT_NE(qt.Image(), before);
    EXPECT_GT(CountIn(QRect(150, 240, 20, 20), kRoom[0] ^ 0xFFFFFF), 10);  // the hatch
    plan.DrawShituHighlight(qt, big);
    EXPECT_EQ(qt.Image(), before);

    plan.SelectObjectInRect(qt, 6900, 6300, 11100, 7600);
    ASSERT_EQ(plan.SelectObjCount, 2);
    plan.DrawSelectObjectDrag(qt, 0, 0);
    plan.DrawSelectObjectDrag(qt, 0, 0);
    plan.DrawSelectObjectDrag(qt, 500, 500);
    EXPECT_NE(qt.Picture(), before);
    EXPECT_EQ(qt.Image(), before);  // a preview never touches the picture
    plan.DrawSelectObjectDrag(qt, 500, 500);
    EXPECT_EQ(qt.Picture(), before);
}

}  // namespace
