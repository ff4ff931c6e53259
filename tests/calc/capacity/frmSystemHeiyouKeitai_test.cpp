// "システム併用形態" (F13) offscreen: typing shares and hours, the slider,
// plans that are not combined, and saving when the plan changes or the window closes.
#include "calc/capacity/frmSystemHeiyouKeitai.h"

#include "core/records/LoadResultRecords.h"
#include "tests/support/NumberEntrySweep.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

namespace {

// Opens the real window over plan files written beforehand, then checks both what its controls
// show and what reaches SYSTEM.WK. Each test calls Plan before it constructs the window, because
// the plan list and the first values shown come from those files. Edits are saved when the window
// closes or another plan is chosen, so a test closes the window before it looks for new values in
// the records.
class SystemHeiyouWindowTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().Header("1111100");
    }
    // Writes plan p as two SYSTEM records, main and sub, plus a load curve. Only the main record
    // carries the combined setting. Loads exist from hour 8 to 17 (hour 9 gives 20000 + 2000 * 4 =
    // 28000, the peak), which is why the window proposes the hours 8 and 18.
    void Plan(int p, bool combined)
    {
        NetugenSystemRecord main, sub;
        for (NetugenSource& s : main.Source) s.NetugenSystemID.SetInt(1);
        for (NetugenSource& s : sub.Source) s.NetugenSystemID.SetInt(6);
        main.SubRiyouKeitai.SetInt(combined ? 1 : 0);
        Build().NetugenSystem(p, 1, main).NetugenSystem(p, 2, sub);
        Maxfuka2Record r;
        for (int h = 8; h <= 17; ++h) r.ReiDan[0].Jikoku[h].Goukei.SetInt(20000 + 2000 * (h % 5));
        Build().Write("MAXFUKA2.WK" + std::to_string(p), 1, r);
    }
    // Cuts out three characters of share, two of start hour and two of end hour, each padded with
    // blanks on the left: " 70 818" is 70 % from 8 to 18.
    std::string Stored(int p, int n) { return RecordOf(WorkPath("SYSTEM.WK" + std::to_string(p)), n, 50).substr(38, 7); }
};

TEST_F(SystemHeiyouWindowTest, TypedShareMovesTheSliderAndClosingStoresBothRecords)
{
    Plan(1, true);
    Plan(3, false);
    frmSystemHeiyouKeitai w;
    ShowWindow(&w);
    // Plan 2 was not written, so the second entry is plan 3; the plan number has to come from the
    // item data, not from the index.
    ASSERT_EQ(w.cmbPlan->count(), 2);
    EXPECT_EQ(w.cmbPlan->itemText(1), QStringLiteral("プラン３"));
    EXPECT_EQ(w.cmbPlan->itemData(1).toInt(), 3);
    EXPECT_FALSE(w.cmdArrow[0]->isEnabled());
    EXPECT_TRUE(w.cmdArrow[1]->isEnabled());
    EXPECT_EQ(w.lblSystemName[0]->text(), QStringLiteral("空冷ヒートポンプチラー"));
    EXPECT_EQ(w.txtTekiyouHani[0]->text(), QStringLiteral("100"));
    EXPECT_EQ(w.txtTime[0]->text(), QStringLiteral("8"));
    EXPECT_EQ(w.txtTime[1]->text(), QStringLiteral("18"));

    TypeAndLeave(w.txtTekiyouHani[0], QStringLiteral("70"));
    EXPECT_EQ(w.txtTekiyouHani[1]->text(), QStringLiteral("30"));
    // The slider carries the sub share, 100 - 70 = 30, not the main one.
    EXPECT_EQ(w.sldMainSub->value(), 30);
    ASSERT_TRUE(CloseWindow(&w));
    EXPECT_EQ(Stored(1, 1), " 70 818");
    // The sub system runs in the hours the main one leaves, so its start and end are the main
    // hours swapped: 18 to 8.
    EXPECT_EQ(Stored(1, 2), " 3018 8");
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$"))[194], '0');
}

TEST_F(SystemHeiyouWindowTest, AShareAbove100IsRefusedWholeAsItIsEntered)
{
    Plan(1, true);
    frmSystemHeiyouKeitai w;
    ShowWindow(&w);
    QLineEdit* box = w.txtTekiyouHani[0];
    box->setFocus();
    const QString held = box->text();
    box->selectAll();
    TypeInto(box, QStringLiteral("101"));
    EXPECT_EQ(box->text(), QStringLiteral("101")) << "every digit shown";
    // The range is checked on leaving the box, not at each key: 101 stays visible until Tab, which
    // puts the held value back and keeps the focus.
    PressKey(box, Qt::Key_Tab);
    EXPECT_EQ(box->text(), held) << "never the 10 before the 1";
    EXPECT_TRUE(box->hasFocus());
    box->selectAll();
    TypeInto(box, QStringLiteral("100"));
    EXPECT_EQ(box->text(), QStringLiteral("100"));
}

// Its shares and hours typed past their ranges, with Enter and with Tab
// (the sweep every window's number boxes meet): never entered as the digits
// before the refused key; the records keep their bytes.
TEST_F(SystemHeiyouWindowTest, NumbersPastTheirRangesAreRefusedWhole)
{
    Plan(1, true);
    ScriptedPrompts prompts;
    {
        // The builder's records as the window keeps them (its shares and hours filled in).
        frmSystemHeiyouKeitai w;
        ShowWindow(&w);
        ASSERT_TRUE(CloseWindow(&w));
    }
    // Taken after a first open and close, because that alone stores the proposed shares and hours;
    // an earlier copy would differ without any typing.
    const std::string stored = ReadFile(WorkPath("SYSTEM.WK1"));
    {
        frmSystemHeiyouKeitai w;
        ShowWindow(&w);
        const std::vector<NumberEntryMet> met = TypePastEveryRange(&w);
        EXPECT_EQ(NumberEntryTable(met), "txtTekiyouHani0: この欄には 100 までの数を入力できます。\n"
                                         "txtTekiyouHani1: この欄には 100 までの数を入力できます。\n"
                                         "txtTime0: この欄には 24 までの数を入力できます。\n"
                                         "txtTime1: この欄には 24 までの数を入力できます。\n");
        ASSERT_TRUE(CloseWindow(&w));
    }
    EXPECT_TRUE(ReadFile(WorkPath("SYSTEM.WK1")) == stored);
}

TEST_F(SystemHeiyouWindowTest, APlanNotCombinedIsDisabledAndWritesNothing)
{
    Plan(1, true);
    Plan(3, false);
    frmSystemHeiyouKeitai w;
    ShowWindow(&w);
    w.cmdArrow[1]->click();
    EXPECT_EQ(w.cmbPlan->currentIndex(), 1);
    EXPECT_FALSE(w.cmdArrow[1]->isEnabled());
    // Read once plan 3 is on show, so the comparison below covers closing the window on a plan
    // that is not combined.
    const std::string before = ReadFile(WorkPath("SYSTEM.WK3"));
    EXPECT_FALSE(w.txtTekiyouHani[0]->isEnabled());
    EXPECT_FALSE(w.sldMainSub->isEnabled());
    EXPECT_FALSE(w.picSaidaiFuka->isEnabled());
    EXPECT_EQ(w.txtTime[0]->text(), QString());
    EXPECT_EQ(w.lblMaxValue->text(), QStringLiteral("-"));
    EXPECT_EQ(w.lblHalfValue->text(), QStringLiteral("-"));
    ASSERT_TRUE(CloseWindow(&w));
    EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK3")), before);
    // Plan 1 was saved when plan 3 was chosen, unchanged but for its first values.
    EXPECT_EQ(Stored(1, 1), "100 818");
}

TEST_F(SystemHeiyouWindowTest, DraggingDrawsTheShareLineOverTheKeptGraph)
{
    Plan(1, true);
    frmSystemHeiyouKeitai w;
    ShowWindow(&w);
    const QImage before = w.picSaidaiFuka->Drawing().toImage();
    w.sldMainSub->setSliderDown(true);
    w.sldMainSub->setSliderPosition(40);  // a drag step
    // While the slider is held down only the line and the share texts follow it (100 - 40 = 60);
    // the graph's own image must stay as it was.
    EXPECT_EQ(w.picSaidaiFuka->DraggedLine(), 40);
    EXPECT_EQ(w.txtTekiyouHani[0]->text(), QStringLiteral("60"));
    EXPECT_EQ(w.picSaidaiFuka->Drawing().toImage(), before);
    w.sldMainSub->setSliderDown(false);  // the drag ends
    EXPECT_EQ(w.sldMainSub->value(), 40);
    // -1 means no line is being dragged; the graph is then redrawn with the new share.
    EXPECT_EQ(w.picSaidaiFuka->DraggedLine(), -1);
    EXPECT_NE(w.picSaidaiFuka->Drawing().toImage(), before);
}

TEST_F(SystemHeiyouWindowTest, ASaveThatFailsKeepsTheWindowAndTheRecords)
{
    Plan(1, true);
    frmSystemHeiyouKeitai w;
    ShowWindow(&w);
    TypeAndLeave(w.txtTekiyouHani[0], QStringLiteral("55"));
    const std::string before = ReadFile(WorkPath("SYSTEM.WK1"));
    {
        // Holds the file open for this block only, so the first close fails with the message and
        // the second, after the block, can succeed.
        WorkFileHandle held(WorkPath("SYSTEM.WK1"), false);
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("SYSTEM.WK1 にアクセスできません。", vb::vbOK);
        EXPECT_FALSE(CloseWindow(&w));
        EXPECT_EQ(ReadFile(WorkPath("SYSTEM.WK1")), before);
    }
    ASSERT_TRUE(CloseWindow(&w));
    // The 55 typed before the failed save is still in the window and is stored by the later close.
    EXPECT_EQ(Stored(1, 1).substr(0, 3), " 55");
}

}  // namespace
