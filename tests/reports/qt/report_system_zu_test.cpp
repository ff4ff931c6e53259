// The comparison page's diagrams drawn with Qt: a plan's own bitmap at its
// size, the standard diagram from the sample master's pictures otherwise,
// and an empty cell for an own file that is no bitmap.
#include "reports/qt/ReportSystemZu.h"

#include "reports/pages/PageKinds.h"
#include "reports/pages/clsPrintSougouHikakuHyou.h"
#include "tests/reports/pages/PagesFixture.h"

#include <QImage>

namespace {

class ReportSystemZuTest : public pagestest::PagesTest {
protected:
    void TearDown() override
    {
        clsPrintSougouHikakuHyou::SetDiagramSource({});
        PagesTest::TearDown();
    }

    // The pictures of the one printed page: width × height in plan order.
    std::vector<std::string> PrintedPictures()
    {
        pages.clear();
        EXPECT_TRUE(Print(*CreatePageKind(2), pagestest::FixedDate()));
        std::vector<std::string> out;
        if (pages.size() != 1) return out;
        for (const RecordedOp& op : pages[0].Ops)
            if (op.kind == RecordedOp::Kind::Image)
                out.push_back(std::to_string(op.Image->Width) + "x" + std::to_string(op.Image->Height));
        return out;
    }
};

TEST_F(ReportSystemZuTest, OwnBitmapAtItsSizeElseTheStandardDiagram)
{
    UseSampleMaster();
    App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
    Build().CostProject();
    QImage own(300, 150, QImage::Format_RGB888);
    own.fill(Qt::red);
    ASSERT_TRUE(own.save(QString::fromStdString(WorkPath("SYSTEMZU.WK1")), "BMP"));
    InstallReportSystemZu();
    EXPECT_EQ(PrintedPictures(), (std::vector<std::string>{"300x150", "390x330"}));

    // An own file that is no bitmap still takes the standard one's place: the cell stays empty.
    WriteFile(WorkPath("SYSTEMZU.WK3"), "not a bitmap");
    EXPECT_EQ(PrintedPictures(), (std::vector<std::string>{"300x150"}));
}

}  // namespace
