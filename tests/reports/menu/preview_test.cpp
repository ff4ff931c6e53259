// The preview without its window: the sheet, scales and scroll ranges against
// sheets worked by hand, and the paging that renders each entry once.
#include "reports/menu/PreviewGeometry.h"
#include "reports/menu/PrintPreviewModel.h"

#include "tests/reports/engine/EngineFixture.h"
#include "tests/reports/menu/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

// Letter paper with a printable area 0.25 inch in from each edge.
PrinterPageMetrics Letter()
{
    PrinterPageMetrics m;
    m.OffsetX = m.OffsetY = 360;
    m.PaperWidth = 12240;
    m.PaperHeight = 15840;
    m.PrintableWidth = 11520;
    m.PrintableHeight = 15120;
    return m;
}

TEST(PreviewGeometryTest, FittedSheetsAreCentredAndScaledByTheTighterSide)
{
    struct Case {
        int viewW, viewH;
        PreviewSheet sheet;
    };
    // 800 x 600: 584 / 15840 is tighter than 784 / 12240, so the height
    // fills: width 12240 x 584 / 15840 = 451.27 -> 451, left (800 - 451) / 2
    // = 174.5 -> 174 (halves to even); kx = 451 / 12240, ky = 584 / 15840;
    // extent 11520 kx = 424.47, 15120 ky = 557.45; origin 174 + 360 kx =
    // 187.26, 8 + 360 ky = 21.27.
    // 500 x 1000: 484 / 12240 is tighter: height 15840 x 484 / 12240 =
    // 626.35 -> 626, width 484, left 8, top (1000 - 626) / 2 = 187; kx =
    // 484 / 12240, ky = 626 / 15840; extent 455.53, 597.55; origin 8 + 14.24,
    // 187 + 14.23.
    const Case cases[] = {
        {800, 600, {174, 8, 451, 584, 451.0 / 12240, 584.0 / 15840, 424, 557, 187, 21}},
        {500, 1000, {8, 187, 484, 626, 484.0 / 12240, 626.0 / 15840, 456, 598, 22, 201}},
    };
    for (const Case& c : cases) {
        const PreviewSheet s = PreviewSheetFor(Letter(), 0, c.viewW, c.viewH, 50, 50);
        EXPECT_EQ(s.Left, c.sheet.Left) << c.viewW;
        EXPECT_EQ(s.Top, c.sheet.Top) << c.viewW;
        EXPECT_EQ(s.Width, c.sheet.Width) << c.viewW;
        EXPECT_EQ(s.Height, c.sheet.Height) << c.viewW;
        EXPECT_DOUBLE_EQ(s.Kx, c.sheet.Kx) << c.viewW;
        EXPECT_DOUBLE_EQ(s.Ky, c.sheet.Ky) << c.viewW;
        EXPECT_EQ(s.ExtentWidth, c.sheet.ExtentWidth) << c.viewW;
        EXPECT_EQ(s.ExtentHeight, c.sheet.ExtentHeight) << c.viewW;
        EXPECT_EQ(s.OriginX, c.sheet.OriginX) << c.viewW;
        EXPECT_EQ(s.OriginY, c.sheet.OriginY) << c.viewW;
    }
}

TEST(PreviewGeometryTest, EnlargedSheetsScaleByTheZoomAndMoveWithTheBars)
{
    // 2.4 times at 15 twips a pixel: 0.16 pixel a twip; 12240 -> 1958.4,
    // 15840 -> 2534.4; the 0.25-inch border 57.6 pixels.
    const PreviewSheet s = PreviewSheetFor(Letter(), 2, 1200, 1400, 100, 30);
    EXPECT_EQ(s, (PreviewSheet{-84, -14, 1958, 2534, 2.4 / 15, 2.4 / 15, 1843, 2419, -26, 44}));
    const PreviewSheet s12 = PreviewSheetFor(Letter(), 1, 1200, 1400, 0, 0);
    EXPECT_EQ(s12, (PreviewSheet{16, 16, 979, 1267, 1.2 / 15, 1.2 / 15, 922, 1210, 45, 45}));
}

TEST(PreviewGeometryTest, BarsAreOffAt12AndOnAt24InAViewBetweenTheTwoSheets)
{
    // At 1.2: 979.2 + 32 - 1200 and 1267.2 + 32 - 1400 are negative; at 2.4:
    // 1990.4 - 1200 = 790.4 and 2566.4 - 1400 = 1166.4.
    const PreviewScroll at12 = PreviewScrollFor(Letter(), 1, 1200, 1400);
    EXPECT_FALSE(at12.Fitted);
    EXPECT_FALSE(at12.EnabledX);
    EXPECT_FALSE(at12.EnabledY);
    EXPECT_EQ(at12.MaxX, -189);
    EXPECT_EQ(at12.MaxY, -101);
    const PreviewScroll at24 = PreviewScrollFor(Letter(), 2, 1200, 1400);
    EXPECT_EQ(at24, (PreviewScroll{false, 790, 1166, true, true, 300, 600, 350, 700}));
    EXPECT_TRUE(PreviewScrollFor(Letter(), 0, 1200, 1400).Fitted);
}

TEST(PreviewGeometryTest, ZoomCyclesAndBarsKeepTheirRelativePlace)
{
    EXPECT_EQ(NextPreviewZoomLevel(0), 1);
    EXPECT_EQ(NextPreviewZoomLevel(1), 2);
    EXPECT_EQ(NextPreviewZoomLevel(2), 0);
    EXPECT_EQ(KeepRelativeScroll(100, 400, 1000), 250);
    EXPECT_EQ(KeepRelativeScroll(1, 4, 2), 0);  // 0.5 -> 0, halves to even
    EXPECT_EQ(KeepRelativeScroll(3, 4, 2), 2);  // 1.5 -> 2
    EXPECT_EQ(KeepRelativeScroll(50, 0, 1000), 0);
    EXPECT_EQ(KeepRelativeScroll(50, -20, 1000), 0);
}

class PreviewModelTest : public ::testing::Test, public enginetest::EngineOutput {
protected:
    // Kind 0: entries of 2 and 1 pages; kind 2: no entry; kind 4: one entry of 3 pages.
    std::unique_ptr<PrintPreviewModel> Open(std::initializer_list<int> kinds)
    {
        PrintChoices c;
        for (int k : kinds) c.Kinds[std::size_t(k)] = true;
        auto model = std::make_unique<PrintPreviewModel>(
            c, enginetest::WorkedExamplePage(), metrics_, [this](int kind) -> std::unique_ptr<ReportPage> {
                const std::vector<int> shapes[] = {{2, 1}, {}, {}, {}, {3}};
                return std::make_unique<menutest::FakeKind>(kind, shapes[kind], &log_);
            });
        model->SelectTitle(0);
        model->SelectPage(0);
        model->SetCurrent(0);
        return model;
    }
    std::string Shown(const PrintPreviewModel& m)
    {
        auto r = m.CurrentRecording();
        return r && !r->Ops.empty() ? r->Ops[0].Text : "none";
    }
    enginetest::FixedMetrics metrics_;
    std::vector<std::string> log_;
};

TEST_F(PreviewModelTest, PagingRunsThroughRecordingsEntriesAndKindsRenderingEachEntryOnce)
{
    auto m = Open({0, 2, 4});
    ASSERT_EQ(m->Kinds().size(), 3u);
    EXPECT_EQ(Shown(*m), "kind0 entry1 page1");
    EXPECT_FALSE(m->PreviousEnabled());
    EXPECT_TRUE(m->NextEnabled());
    const char* forward[] = {"kind0 entry1 page2", "kind0 entry2 page1", "none", "kind4 entry1 page1",
                             "kind4 entry1 page2", "kind4 entry1 page3"};
    for (const char* page : forward) {
        EXPECT_TRUE(m->Next());
        EXPECT_EQ(Shown(*m), page);
    }
    EXPECT_FALSE(m->NextEnabled());
    EXPECT_FALSE(m->Next());
    // Entry 1 of kind 0, entry 2, the empty kind's "(なし)" and kind 4: rendered once each.
    EXPECT_EQ(log_, (std::vector<std::string>{"print 0 1", "print 0 2", "print 4 1"}));

    // Back from the first page of kind 4 over the empty kind to the last page
    // of kind 0's last entry.
    m->SetCurrent(0);
    EXPECT_TRUE(m->Previous());
    EXPECT_EQ(Shown(*m), "none");
    EXPECT_EQ(m->TitleIndex(), 1);
    EXPECT_FALSE(m->Entries().size());
    EXPECT_TRUE(m->Previous());
    EXPECT_EQ(Shown(*m), "kind0 entry2 page1");
    EXPECT_TRUE(m->Previous());
    EXPECT_EQ(Shown(*m), "kind0 entry1 page2");
    EXPECT_TRUE(m->Previous());
    EXPECT_FALSE(m->PreviousEnabled());
}

TEST_F(PreviewModelTest, ChoosingTheSameEntryOrKindRendersNothing)
{
    auto m = Open({0, 4});
    EXPECT_EQ(m->Renders(), 1);
    EXPECT_FALSE(m->SelectPage(0));
    EXPECT_FALSE(m->SelectTitle(0));
    EXPECT_EQ(m->Renders(), 1);
    EXPECT_TRUE(m->SelectPage(1));
    EXPECT_EQ(m->Renders(), 2);
    EXPECT_EQ(m->RecordingCount(), 1);
}

TEST_F(PreviewModelTest, ASingleOnePageEntryDisablesBothButtons)
{
    PrintChoices c;
    c.Kinds[0] = true;
    PrintPreviewModel m(c, enginetest::WorkedExamplePage(), metrics_, [this](int kind) {
        return std::make_unique<menutest::FakeKind>(kind, std::vector<int>{1}, &log_);
    });
    m.SelectTitle(0);
    m.SelectPage(0);
    m.SetCurrent(0);
    EXPECT_FALSE(m.PreviousEnabled());
    EXPECT_FALSE(m.NextEnabled());
}

TEST_F(PreviewModelTest, RecordingsLiveUntilAnotherEntryIsChosenOrThePreviewCloses)
{
    std::vector<std::weak_ptr<const PageRecording>> seen;
    for (int cycle = 0; cycle < 20; ++cycle) {
        auto m = Open({0, 4});
        seen.push_back(m->Recording(0));
        std::weak_ptr<const PageRecording> first = m->Recording(0);
        m->SelectPage(1);
        EXPECT_TRUE(first.expired());
        seen.push_back(m->Recording(0));
        EXPECT_FALSE(seen.back().expired());
    }
    for (const auto& w : seen) EXPECT_TRUE(w.expired());
}

}  // namespace
