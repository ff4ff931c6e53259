// The review frame's window with a capacity-style stub content: saves of
// the page left, arrows and the focus after a choice.
#include "calc/frame/frmResultFrame.h"

#include "tests/support/ProjectFixture.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

#include <tuple>
#include <vector>

namespace {

class StubCapacityWindow : public frmResultFrame {
public:
    StubCapacityWindow()
        : frmResultFrame({ResultFrameKind::Capacity, "容量", "NETUYOU.WK", "cmbNetugen", nullptr})
    {
        grid = new QLineEdit(Content());
        grid->setGeometry(10, 200, 100, 20);
        OpenFrame();
    }
    std::vector<std::tuple<int, int, int>> saves;
    int fills = 0;
    QLineEdit* grid = nullptr;

protected:
    std::vector<std::string> ListEntries() override { return {"a", "b", "c"}; }
    void FillPage() override { ++fills; }
    void SavePage(int plan, int netugen, int index) override { saves.emplace_back(plan, netugen, index); }
    QWidget* FocusTarget() override { return grid; }
};

class ResultFrameWindowTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        for (int p : {1, 3}) {
            WriteFile(WorkPath("SYSTEM.WK" + std::to_string(p)), std::string(200, ' '));
            WriteFile(WorkPath("NETUYOU.WK" + std::to_string(p)), std::string(40, ' '));
        }
    }
};

TEST_F(ResultFrameWindowTest, SwitchingMainToSubSavesTheMainPageOnce)
{
    StubCapacityWindow w;
    ShowWindow(&w);
    ASSERT_EQ(w.cmbPlan->count(), 2);
    EXPECT_EQ(w.cmbPlan->itemText(1), QStringLiteral("プラン３"));
    EXPECT_EQ(w.cmbPlan->itemData(1).toInt(), 3);
    EXPECT_EQ(w.fills, 1);
    w.optNetugen[1]->click();
    ASSERT_EQ(w.saves.size(), 1u);
    EXPECT_EQ(w.saves[0], std::make_tuple(1, 0, 0));
    EXPECT_EQ(w.cmbList->currentIndex(), 0);

    // Re-choosing the plan on screen changes nothing.
    emit w.cmbPlan->activated(0);
    EXPECT_EQ(w.saves.size(), 1u);
    EXPECT_TRUE(w.optNetugen[1]->isChecked());

    // The list arrow steps, saves the entry left and hands the focus to the content.
    w.cmdArrow[3]->click();
    EXPECT_EQ(w.saves.back(), std::make_tuple(1, 1, 0));
    EXPECT_EQ(w.cmbList->currentIndex(), 1);
    EXPECT_TRUE(w.grid->hasFocus());

    // The next plan: the page of the plan left, then closing saves the page on screen.
    w.cmdArrow[1]->click();
    EXPECT_EQ(w.saves.back(), std::make_tuple(1, 1, 1));
    EXPECT_FALSE(w.cmdArrow[1]->isEnabled());
    EXPECT_TRUE(w.cmdArrow[0]->isEnabled());
    ASSERT_TRUE(CloseWindow(&w));
    EXPECT_EQ(w.saves.back(), std::make_tuple(3, 1, 0));
    EXPECT_EQ(w.saves.size(), 4u);
}

TEST_F(ResultFrameWindowTest, PressingTheOptionAlreadyOnMovesTheFocusOn)
{
    StubCapacityWindow w;
    ShowWindow(&w);
    QRadioButton* main = w.optNetugen[0];
    const QPoint at = main->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, main->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main, &press);
    EXPECT_TRUE(w.grid->hasFocus());
    EXPECT_TRUE(w.saves.empty());
}

}  // namespace
