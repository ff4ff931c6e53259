// "グラフ確認" offscreen on the cost project's plans 1 and 3.
#include "cost/compare/frmHikakuGraph.h"

#include "base/NumberText.h"
#include "core/clsCalcKeisuu.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "platform/MessageService.h"
#include "tests/support/DamagedInitial.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include <filesystem>

namespace {

// The estimate done, as its run leaves it: a file of it missing or not
// whole is then named as such, not as a run not done.
void EstimateDone()
{
    BukkenHeaderRecord h;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, h);
    for (int s : {3, 4, 5}) h.StageFlag(s).SetText("1");
    WriteHeaderFile(App().WorkDir + kHeaderWorkFile, h);
}

class HikakuGraphWindowTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().CostProject();
    }
};

TEST_F(HikakuGraphWindowTest, DrawsPlansOneAndThreeAndRedrawsOnlyOnAnotherScale)
{
    // A pump of life 5 renews within the sample's 15 years (the chiller's 15 never does).
    // Its type's amount follows, as a run writes it.
    Build().InitialKouji(1, 4, "自動制御設備工事", 40000000, 0);
    Build().InitialLines(1, 4, 1, {vrktest::ProjectBuilder::UchiwakeLine("ポンプ", 1, 40000000, 0, 0, 0, 5)});
    frmHikakuGraph w;
    ASSERT_FALSE(w.Refused());
    const int n = w.Years();
    EXPECT_EQ(n, CInt(clsCalcKeisuu().GetValue(601)));
    const std::vector<int> entries = CostGraphScaleEntries(n);
    ASSERT_EQ(w.cmbScale->count(), int(entries.size()));
    EXPECT_EQ(w.cmbScale->currentIndex(), w.cmbScale->count() - 1);
    EXPECT_EQ(w.cmbScale->itemText(0).toStdString(), std::to_string(entries[0]) + "年後");
    EXPECT_EQ(w.DrawCount(), 1);
    EXPECT_TRUE(w.cmdArrow[0]->isEnabled());
    EXPECT_FALSE(w.cmdArrow[1]->isEnabled());
    EXPECT_FALSE(w.Geometry().Curves[0].empty());
    EXPECT_TRUE(w.Geometry().Curves[1].empty());
    EXPECT_FALSE(w.Geometry().Curves[2].empty());

    // Plan 1's renewal: a blue vertical step at one x over two y.
    const auto& curve = w.Geometry().Curves[0];
    bool stepped = false;
    for (std::size_t j = 2; j < curve.size() && !stepped; j += 2) {
        if (curve[j - 1].Y - curve[j].Y < 4) continue;
        stepped = true;
        ASSERT_DOUBLE_EQ(curve[j - 1].X, curve[j].X);
        const QColor mid = w.Picture().pixelColor(int(curve[j].X), int((curve[j - 1].Y + curve[j].Y) / 2));
        EXPECT_EQ(mid, QColor(0, 0, 255));
    }
    EXPECT_TRUE(stepped);
    // Legend bands 1 and 3 carry their colours, band 2 stays empty.
    const QImage& key = w.Legend();
    auto bandHas = [&](int band, const QColor& colour) {
        const int y = int(CostGraphLegendCentre(key.height(), band));
        for (int x = key.width() / 2; x < key.width() * 9 / 10; ++x)
            if (key.pixelColor(x, y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(bandHas(1, QColor(0, 0, 255)));
    EXPECT_FALSE(bandHas(2, QColor(0, 255, 0)));
    EXPECT_TRUE(bandHas(3, QColor(255, 0, 0)));

    w.cmbScale->setCurrentIndex(w.cmbScale->count() - 1);
    EXPECT_EQ(w.DrawCount(), 1);
    w.cmdArrow[0]->click();
    EXPECT_EQ(w.DrawCount(), 2);
    EXPECT_EQ(w.cmbScale->currentIndex(), w.cmbScale->count() - 2);
    EXPECT_EQ(w.Geometry().PixelsPerYear, float(480.0 / entries[entries.size() - 2]));
}

// The suite runs this test again at a screen scale of 2: the picture is then
// drawn in two pixels a point, not enlarged (blurred) from one.
TEST_F(HikakuGraphWindowTest, DrawnInTheScreensOwnPixels)
{
    frmHikakuGraph w;
    ASSERT_FALSE(w.Refused());
    ShowWindow(&w);
    const qreal ratio = w.picGraph->devicePixelRatioF();
    if (qgetenv("QT_SCALE_FACTOR") == "2") {
        EXPECT_EQ(ratio, 2.0);
    }
    EXPECT_EQ(w.Picture().devicePixelRatio(), ratio);
    EXPECT_EQ(w.Picture().size(), w.picGraph->size() * ratio);
    EXPECT_EQ(w.Legend().devicePixelRatio(), ratio);
    EXPECT_EQ(w.Legend().size(), w.picPlanStr->size() * ratio);
    // Plan 1's curve passes through the device pixels of its points.
    const auto& curve = w.Geometry().Curves[0];
    ASSERT_GE(curve.size(), 2u);
    const QPointF mid((curve[0].X + curve[1].X) / 2 * ratio, (curve[0].Y + curve[1].Y) / 2 * ratio);
    bool blue = false;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            blue |= w.Picture().pixelColor(int(mid.x()) + dx, int(mid.y()) + dy) == QColor(0, 0, 255);
    EXPECT_TRUE(blue) << mid.x() << "," << mid.y();
    EXPECT_TRUE(CloseWindow(&w));
}

TEST_F(HikakuGraphWindowTest, AMissingResultFileIsNamedAndItsPlanGetsNoCurve)
{
    EstimateDone();
    CloseAllWorkFiles();
    std::filesystem::remove(App().WorkDir + "SOUGOUP.WK3");
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("SOUGOUP.WK3", vb::vbOK);
    frmHikakuGraph w;
    EXPECT_FALSE(w.Refused());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_FALSE(w.Geometry().Curves[0].empty());
    EXPECT_TRUE(w.Geometry().Curves[2].empty());
}

TEST_F(HikakuGraphWindowTest, AnEstimateNotWholeIsNamedAndItsPlanGetsNoCurve)
{
    EstimateDone();
    const std::string path = WorkPath("INITIAL.WK3");
    const std::string whole = ReadFile(path);
    auto shapes = vrktest::DamagedInitialShapes(whole, {1});
    for (const auto& [what, bytes] : vrktest::DamagedInitialFiles(whole)) shapes.emplace_back(what, bytes);
    for (const auto& [what, bytes] : shapes) {
        SCOPED_TRACE(what);
        CloseAllWorkFiles();
        WriteFile(path, bytes);
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(path + "\r\n\r\nファイルが壊れているため読み込めません。「イニシャルコスト計算」から"
                                    "計算をやり直してください。",
                             vb::vbOK);
        frmHikakuGraph w;
        EXPECT_FALSE(w.Refused());
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_FALSE(w.Geometry().Curves[0].empty());
        EXPECT_TRUE(w.Geometry().Curves[2].empty());
        EXPECT_TRUE(CloseWindow(&w));
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

}  // namespace
