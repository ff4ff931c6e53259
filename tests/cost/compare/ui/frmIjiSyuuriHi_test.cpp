// "維持管理費" (F25) driven offscreen on the cost project.
#include "cost/compare/frmIjiSyuuriHi.h"

#include "core/records/BukkenHeaderRecord.h"
#include "core/records/CostResultRecords.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/DamagedInitial.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <filesystem>
#include <map>

namespace {

// Operates the maintenance-cost window as a user would, choosing a staff mode and typing into the
// plan grid, then compares cells, stored records and file times. In the grid, columns are plans,
// row 3 is the staff, row 5 the labour cost and row 7 the upkeep. Mode 0 calculates the staff by
// formula, mode 1 opens the staff row and mode 2 the labour row. Closing the window stores the
// records and runs the totals, so tests read files only after that. Each test builds its own
// project, as SetUp supplies only the master.
class IjiSyuuriHiWindowTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
    }
    static std::map<std::string, std::filesystem::file_time_type> Times()
    {
        std::map<std::string, std::filesystem::file_time_type> t;
        for (const auto& e : std::filesystem::directory_iterator(App().WorkDir))
            t[e.path().filename().string()] = e.last_write_time();
        return t;
    }
    // Picks the staff mode as the user does.
    static void ChooseMode(frmIjiSyuuriHi& w, int mode)
    {
        w.cmbHituyouJinin->setCurrentIndex(mode);
        // Qt sends activated only when a user picks an entry, not from setCurrentIndex, so it is
        // emitted by hand.
        emit w.cmbHituyouJinin->activated(mode);
    }
    std::string Cell(frmIjiSyuuriHi& w, int col, int row) { return w.ssPlan->GetText(col, row); }
    ScriptedPrompts prompts;
};

TEST_F(IjiSyuuriHiWindowTest, TheFormulaModeShowsThreePersonsAndTheirLabourCost)
{
    Build().CostProject();
    frmIjiSyuuriHi w;
    ShowWindow(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("維持管理費"));
    EXPECT_EQ(w.cmbHituyouJinin->currentIndex(), 0);
    EXPECT_EQ(w.cmbHituyouJinin->itemText(0), QStringLiteral("ｍ＝ｓ÷(0.05×ｓ＋2500)"));
    EXPECT_EQ(w.lblKenchikuMenseki->text(), QStringLiteral("10,000"));
    // With s = 10,000 the formula gives 10,000 ÷ (500 + 2,500) = 3.33, shown as 3 persons; at
    // 6,000,000 yen each that is the 18,000,000 in row 5.
    EXPECT_EQ(Cell(w, 1, 3), "3");
    EXPECT_EQ(Cell(w, 1, 5), "18,000,000");
    // Plan 2 does not exist, so its column stays blank.
    EXPECT_EQ(Cell(w, 2, 5), "");
    EXPECT_FALSE(w.ssPlan->isEnabled());
    // The formula shows whole in its row's title, left of the grid.
    QComboBox* box = w.cmbHituyouJinin;
    const QFontMetrics metrics(box->font());
    QStyleOptionComboBox option;
    option.initFrom(box);
    // The frame takes room from the edit field, so the option has to carry the box's real setting
    // for the rectangle to be right.
    option.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    EXPECT_GE(field.width(), metrics.horizontalAdvance(box->itemText(0)));
    // Both edges are converted to window coordinates, since the box and the grid may have
    // different parents.
    EXPECT_LE(box->mapTo(&w, QPoint(box->width(), 0)).x(), w.ssPlan->mapTo(&w, QPoint(0, 0)).x());
}

TEST_F(IjiSyuuriHiWindowTest, TypingInTheStaffAndLabourRowsIsBounded)
{
    Build().CostProject();
    // With no repair cost the upkeep equals the labour cost, so the largest 10-digit amount typed
    // later still fits the upkeep in row 7.
    Build().EditSougouP(3, [](SougouPRecord& r) {
        r.SyuuriHi.SetInt(0);
        r.IjiHi.SetNumber(r.JinkenHi.Value());  // its upkeep, as the window keeps it
    });
    frmIjiSyuuriHi w;
    ShowWindow(&w);
    ChooseMode(w, 1);
    w.ssPlan->setFocus();
    EXPECT_EQ(w.ssPlan->ActiveCol(), 1);
    EXPECT_EQ(w.ssPlan->ActiveRow(), 3);
    // Past 9999 persons: refused whole, never the 1234 typed before the refused key.
    const std::string persons = Cell(w, 1, 3);
    TypeIntoCell(w.ssPlan, 1, 3, "12345");
    PressKey(w.ssPlan, Qt::Key_Return);
    EXPECT_EQ(Cell(w, 1, 3), persons);
    TypeIntoCell(w.ssPlan, 1, 3, "1234");
    PressKey(w.ssPlan, Qt::Key_Return);
    EXPECT_EQ(Cell(w, 1, 3), "1234");
    // 1234 × 6,000,000, which still fits in 10 digits.
    EXPECT_EQ(Cell(w, 1, 5), "7,404,000,000");
    // 1667 persons would cost more than 10 digits hold: refused with its word, never 166.
    const std::string third = Cell(w, 3, 3);
    // 1667 × 6,000,000 = 10,002,000,000 has 11 digits; 1666 persons would just fit, with
    // 9,996,000,000.
    TypeIntoCell(w.ssPlan, 3, 3, "1667");
    PressKey(w.ssPlan, Qt::Key_Return);
    EXPECT_EQ(prompts.StatusMessages().back().text, "金額が10桁を超えるため入力できません。");
    EXPECT_EQ(Cell(w, 3, 3), third);
    // 166 is valid in itself, so its absence above came from the whole entry being refused.
    TypeIntoCell(w.ssPlan, 3, 3, "166");
    PressKey(w.ssPlan, Qt::Key_Return);
    EXPECT_EQ(Cell(w, 3, 5), "996,000,000");
    // Mode 2: row 5 takes 9999999999 where the repair cost is 0 (the eleventh 9 refused, and the edit with it).
    ChooseMode(w, 2);
    TypeIntoCell(w.ssPlan, 3, 5, "9999999999");
    PressKey(w.ssPlan, Qt::Key_Return);
    EXPECT_EQ(Cell(w, 3, 5), "9,999,999,999");
    EXPECT_EQ(Cell(w, 3, 7), "9,999,999,999");
}

TEST_F(IjiSyuuriHiWindowTest, ArrowKeysSkipTheColumnOfAMissingPlan)
{
    Build().CostProject();
    frmIjiSyuuriHi w;
    ShowWindow(&w);
    ChooseMode(w, 1);
    w.ssPlan->setFocus();
    PressKey(w.ssPlan, Qt::Key_Right);
    EXPECT_EQ(w.ssPlan->ActiveCol(), 3);
    PressKey(w.ssPlan, Qt::Key_Down);
    // Row 3 is the only one open in mode 1, so Down has nowhere to go.
    EXPECT_EQ(w.ssPlan->ActiveRow(), 3);
    PressKey(w.ssPlan, Qt::Key_Left);
    EXPECT_EQ(w.ssPlan->ActiveCol(), 1);
}

TEST_F(IjiSyuuriHiWindowTest, ClosingStoresTheStaffFieldsAndRunsTheTotals)
{
    Build().CostProject();
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    int totals = 0;
    {
        frmIjiSyuuriHi w;
        // Replaces the totals run by a counter, so only what the window itself stores reaches the
        // records.
        w.UpdateTotalCost = [&] { ++totals; };
        ShowWindow(&w);
        ChooseMode(w, 1);
        // No Return follows: closing has to take over the 5 still in the editor.
        TypeIntoCell(w.ssPlan, 3, 3, "5");
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_EQ(totals, 1);
    const auto p1 = Read<SougouPRecord>("SOUGOUP.WK1", 1), p3 = Read<SougouPRecord>("SOUGOUP.WK3", 1);
    // The mode goes into the record of each existing plan, also the one whose staff was not
    // touched.
    EXPECT_EQ(p1.JininMode.Bytes(), "1");
    EXPECT_EQ(p3.JininMode.Bytes(), "1");
    // Numbers are right-aligned in fixed fields, 4 bytes for the staff and 10 for the amounts.
    EXPECT_EQ(p3.Jinin.Bytes(), "   5");
    EXPECT_EQ(p3.JinkenHi.Bytes(), "  30000000");
    // Labour of 30,000,000 plus 1,800,000 of repair cost.
    EXPECT_EQ(p3.IjiHi.Bytes(), "  31800000");
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.WK2")));
}

TEST_F(IjiSyuuriHiWindowTest, TheAnnualTotalFollowsTheStaffTypedWhenTheWindowCloses)
{
    Build().CostProject();
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    // Each call opens a new window on the stored files, so the second starts from what the first
    // one saved. The totals callback is left alone here, because the annual total is what is being
    // tested.
    auto close = [](int staff3) {
        frmIjiSyuuriHi w;
        ShowWindow(&w);
        ChooseMode(w, 1);
        TypeIntoCell(w.ssPlan, 3, 3, std::to_string(staff3).c_str());
        PressKey(w.ssPlan, Qt::Key_Return);
        EXPECT_TRUE(CloseWindow(&w));
    };
    close(3);
    const double before1 = Read<SougouPRecord>("SOUGOUP.WK1", 1).NenkanGoukei.Value();
    const double before3 = Read<SougouPRecord>("SOUGOUP.WK3", 1).NenkanGoukei.Value();
    // Two more persons in plan 3 at 6,000 thousand yen each.
    close(5);
    const auto p1 = Read<SougouPRecord>("SOUGOUP.WK1", 1), p3 = Read<SougouPRecord>("SOUGOUP.WK3", 1);
    EXPECT_EQ(p3.JinkenHi.Value(), 30000000);
    EXPECT_EQ(p3.NenkanGoukei.Value() - before3, 12000000);
    EXPECT_EQ(p1.NenkanGoukei.Value(), before1);
    EXPECT_EQ(p3.NenkanGoukei.Value(), p3.ShihonHi.Value() + p3.EnergyHi.Value() + p3.IjiKanriHi.Value());
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
}

TEST_F(IjiSyuuriHiWindowTest, ARefusedWindowLeavesEveryFileAsItWas)
{
    Build().CostProject();
    for (int p : {1, 3}) std::filesystem::remove(WorkPath("SOUGOUP.WK" + std::to_string(p)));
    // Taken after the removal, so that only the window's own writes could make a difference.
    const auto before = Times();
    prompts.AnswerMsgBox("コスト計算処理がされていません。", vb::vbOK);
    int totals = 0;
    QMdiArea area;
    // The refused window may be deleted while events run; QPointer then turns null instead of
    // dangling.
    QPointer<frmIjiSyuuriHi> window = new frmIjiSyuuriHi;
    window->UpdateTotalCost = [&] { ++totals; };
    area.addSubWindow(window)->show();
    ShowWindow(&area);
    // Two rounds, so that a close queued during the first is finished before the check.
    ProcessEvents();
    ProcessEvents();
    EXPECT_TRUE(window.isNull() || area.subWindowList().isEmpty());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "維持管理費");
    EXPECT_EQ(totals, 0);
    EXPECT_EQ(Times(), before);
}

}  // namespace

namespace {

TEST_F(IjiSyuuriHiWindowTest, ClosingOverAnEstimateThatCannotBeReadWholeLeavesItsPlansTotals)
{
    Build().CostProject().Stages("1111111");  // its runs done, as they leave it
    const std::string initial = ReadFile(WorkPath("INITIAL.WK1"));
    // Also blank fields, cuts at record boundaries, a line dropped, a total changed.
    std::vector<std::pair<std::string, std::string>> shapes;
    for (const auto& [what, damaged] : vrktest::DamagedInitialFiles(initial)) shapes.emplace_back(what, damaged);
    for (auto& shape : vrktest::DamagedInitialShapes(initial, {1, 4, 10, 11, 12, 111, 211})) shapes.push_back(shape);
    for (const auto& [what, damaged] : shapes) {
        // Names the damage in any failure message from this pass.
        SCOPED_TRACE(what);
        WriteFile(WorkPath("INITIAL.WK1"), damaged);
        const std::string plan1 = ReadFile(WorkPath("SOUGOUP.WK1"));
        const std::string header = ReadFile(WorkPath("HEADER.WK$"));
        // Plan 1's total must have survived the previous shape; otherwise the comparison below
        // would start from a wrong record.
        ASSERT_EQ(Read<SougouPRecord>("SOUGOUP.WK1", 1).ShokiHiyou.Value(), 250e6);
        // Each pass shows the message once more, so each needs its own answer.
        prompts.AnswerMsgBox(WorkPath("INITIAL.WK1") + "\r\n\r\nファイルが壊れているため", vb::vbOK);
        {
            frmIjiSyuuriHi w;
            ShowWindow(&w);
            EXPECT_TRUE(CloseWindow(&w));
        }
        EXPECT_EQ(ReadFile(WorkPath("SOUGOUP.WK1")), plan1);
        EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
        // The damaged file is left exactly as it was found, neither repaired nor rewritten.
        EXPECT_EQ(ReadFile(WorkPath("INITIAL.WK1")), damaged);
        EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK3", 1).ShokiHiyou.Value(), 180e6) << "plan 3 still totalled";
    }
}

}  // namespace

