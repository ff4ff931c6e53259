// The preview window over page kinds of a chosen shape: the first page at
// opening, paging through the buttons with the lists following, the zoom
// with its scroll bars, and every recording released at close.
#include "reports/menu/frmPrintPreview.h"

#include "core/modGlobal.h"
#include "reports/menu/frmPrintMenu.h"
#include "tests/reports/menu/MenuFixture.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>

namespace {

class PreviewWindowTest : public vrktest::ProjectFixture {
protected:
    void TearDown() override
    {
        modPrinterUtility::SetPrintTarget(nullptr, 0);
        ProjectFixture::TearDown();
    }

    PrintChoices Ticked(std::initializer_list<int> kinds)
    {
        PrintChoices c;
        for (int k : kinds) c.Kinds[std::size_t(k)] = true;
        return c;
    }
    // Kind 0: entries of 2 and 1 pages; kind 2: none; kind 4: one of 3 pages.
    PrintPreviewModel::PageFactory Fakes()
    {
        return [this](int kind) -> std::unique_ptr<ReportPage> {
            const std::vector<int> shapes[] = {{2, 1}, {1}, {}, {}, {3}};
            return std::make_unique<menutest::FakeKind>(kind, shapes[kind], &log_);
        };
    }
    std::string Shown(frmPrintPreview& p)
    {
        auto r = p.Model().CurrentRecording();
        return r && !r->Ops.empty() ? r->Ops[0].Text : "none";
    }
    std::vector<std::string> log_;
};

TEST_F(PreviewWindowTest, OpensOnTheFirstPageAndPagesAcrossEntriesAndKinds)
{
    frmPrintPreview p(Ticked({0, 2, 4}), Fakes());
    ShowWindow(&p);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("印刷プレビュー"));
    EXPECT_GE(p.width(), 800);
    EXPECT_EQ(p.cmbInsatuTitle->count(), 3);
    EXPECT_EQ(p.cmbInsatuTitle->itemText(0), QStringLiteral("表紙"));
    EXPECT_EQ(p.cmbInsatuPage->count(), 2);
    EXPECT_EQ(Shown(p), "kind0 entry1 page1");
    EXPECT_FALSE(p.cmdChangePage[0]->isEnabled());
    EXPECT_TRUE(p.cmdChangePage[1]->isEnabled());
    EXPECT_EQ(p.ZoomLevel(), 0);

    ClickWidget(p.cmdChangePage[1]);
    ClickWidget(p.cmdChangePage[1]);
    EXPECT_EQ(Shown(p), "kind0 entry2 page1");
    EXPECT_EQ(p.cmbInsatuPage->currentIndex(), 1);
    ClickWidget(p.cmdChangePage[1]);
    EXPECT_EQ(p.cmbInsatuTitle->currentIndex(), 1);
    EXPECT_EQ(p.cmbInsatuPage->itemText(0), QStringLiteral("(なし)"));
    EXPECT_FALSE(p.cmbInsatuPage->isEnabled());
    ClickWidget(p.cmdChangePage[1]);
    EXPECT_EQ(Shown(p), "kind4 entry1 page1");
    ClickWidget(p.cmdChangePage[0]);
    ClickWidget(p.cmdChangePage[0]);
    EXPECT_EQ(Shown(p), "kind0 entry2 page1");
    EXPECT_EQ(p.cmbInsatuTitle->currentIndex(), 0);

    // Choosing an entry renders it; choosing it again renders nothing.
    const int renders = p.Model().Renders();
    p.cmbInsatuPage->setCurrentIndex(0);
    emit p.cmbInsatuPage->activated(0);
    EXPECT_EQ(Shown(p), "kind0 entry1 page1");
    emit p.cmbInsatuPage->activated(0);
    EXPECT_EQ(p.Model().Renders(), renders + 1);
    p.reject();
}

TEST_F(PreviewWindowTest, TheZoomCyclesAndTheBarsFollowIt)
{
    frmPrintPreview p(Ticked({1}), Fakes());
    p.resize(900, 700);
    ShowWindow(&p);
    EXPECT_FALSE(p.cmdChangePage[0]->isEnabled());
    EXPECT_FALSE(p.cmdChangePage[1]->isEnabled());
    EXPECT_FALSE(p.scrlPreviewX->isEnabled());
    const PreviewSheet fitted = p.Sheet();
    EXPECT_LE(fitted.Height, p.picPreview->height() - 16);
    ClickWidget(p.cmdViewScale);
    ClickWidget(p.cmdViewScale);
    EXPECT_EQ(p.ZoomLevel(), 2);
    // A4 at 2.4 times is far larger than the view: both bars at their start.
    EXPECT_TRUE(p.scrlPreviewX->isEnabled());
    EXPECT_TRUE(p.scrlPreviewY->isEnabled());
    EXPECT_EQ(p.scrlPreviewX->value(), 0);
    p.scrlPreviewY->setValue(p.scrlPreviewY->maximum() / 2);
    EXPECT_EQ(p.Sheet().Top, 16 - p.scrlPreviewY->value());
    ClickWidget(p.picPreview);  // a click on the view acts like 拡大
    EXPECT_EQ(p.ZoomLevel(), 0);
    EXPECT_FALSE(p.scrlPreviewY->isEnabled());
    EXPECT_EQ(p.Sheet(), fitted);
    p.reject();
}

TEST_F(PreviewWindowTest, TwentyOpenAndCloseCyclesLeaveNoRecordingAlive)
{
    std::vector<std::weak_ptr<const PageRecording>> seen;
    for (int cycle = 0; cycle < 20; ++cycle) {
        frmPrintPreview p(Ticked({0, 4}), Fakes());
        ShowWindow(&p);
        ASSERT_EQ(p.Model().RecordingCount(), 2);
        for (int i = 0; i < 2; ++i) seen.push_back(p.Model().Recording(i));
        ClickWidget(p.cmdClose);
        for (const auto& w : seen) EXPECT_TRUE(w.expired()) << cycle;
    }
    EXPECT_EQ(log_.size(), 20u);  // each opening rendered its first entry once
}

}  // namespace
