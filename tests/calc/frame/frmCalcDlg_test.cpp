// The progress dialog, offscreen.
#include "calc/frame/frmCalcDlg.h"
#include "base/VrkError.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include "platform/qt/QtMessageService.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <set>
#include <utility>

namespace {

// The window title is set because the stop question takes its own title from it.
std::unique_ptr<frmCalcDlg> ShownDialog()
{
    auto dlg = std::make_unique<frmCalcDlg>(nullptr);
    dlg->setWindowTitle(QStringLiteral("熱負荷計算"));
    ShowWindow(dlg.get());
    return dlg;
}

// The bar's colour at the left and the right end of its top line.
std::pair<QRgb, QRgb> BarEnds(frmCalcDlg& dlg)
{
    // The ends of one pixel row are enough: a part-filled bar differs between them, a full one
    // does not.
    const QImage& image = dlg.picGauge->Image();
    return {image.pixel(0, 0), image.pixel(image.width() - 1, 0)};
}

}  // namespace

TEST(frmCalcDlg, LoadsAtZeroAndShowsTextsAtOnce)
{
    auto dlg = ShownDialog();
    EXPECT_EQ(dlg->LastDrawn(), (GaugeFill{0, 0}));
    // Loading paints the empty bar once. The later tests therefore count paints as differences
    // from a value read beforehand.
    EXPECT_EQ(dlg->GaugePaints(), 1);
    EXPECT_FALSE(dlg->StopStatus());
    dlg->SetMessageTitle("【最大熱負荷計算】");
    dlg->SetMessage("3F: [5]事務室");
    EXPECT_EQ(dlg->MessageTitle(), "【最大熱負荷計算】");
    EXPECT_EQ(dlg->lblMessage->text(), QStringLiteral("3F: [5]事務室"));
    dlg->Unload();
}

TEST(frmCalcDlg, MaximumTenStepsByTenPercentToTheWholeWidth)
{
    auto dlg = ShownDialog();
    const int width = dlg->picGauge->Image().width();
    ASSERT_GT(width, 100);
    // The expected colours come from the widget's own palette, so the test holds under any style.
    const QRgb filled = dlg->picGauge->palette().color(QPalette::Highlight).rgb();
    const QRgb empty = dlg->picGauge->palette().color(QPalette::Base).rgb();
    int16_t position = 1;
    for (int step = 1; step <= 10; ++step) {
        // The call draws the position it is given and then advances it: step 1 shows 10 % and
        // leaves position at 2. After step 10 it is 11, which the extra call below uses as a
        // position past the maximum.
        dlg->DrawGauge(10, position);
        EXPECT_EQ(dlg->LastDrawn(), (GaugeFill{step * 10, width * step / 10}));
        EXPECT_EQ(position, step + 1);
        if (step == 4) {
            EXPECT_EQ(BarEnds(*dlg), std::make_pair(filled, empty));
        }
    }
    EXPECT_EQ(BarEnds(*dlg), std::make_pair(filled, filled));
    // Past the maximum it stays full.
    dlg->DrawGauge(10, position);
    EXPECT_EQ(dlg->LastDrawn(), (GaugeFill{100, width}));
    dlg->Unload();
}

TEST(frmCalcDlg, MaximumThreeHundredPaintsOnlyOnChangeYetAlwaysAdvances)
{
    auto dlg = ShownDialog();
    // The bar is expected to paint once for each new pair of percent and width. The set starts
    // with the pair already on screen from loading, which is why 1 is taken off its size. At width
    // 200, position 1 still gives {0, 0} and paints nothing.
    const int width = dlg->picGauge->Image().width();
    // What the bar shows, computed here from the rule: truncated percent and width.
    std::set<std::pair<int, int>> shown = {{0, 0}};
    for (int p = 1; p <= 300; ++p) shown.insert({p < 300 ? p * 100 / 300 : 100, p < 300 ? width * p / 300 : width});
    const int before = dlg->GaugePaints();
    int16_t position = 1;
    for (int call = 1; call <= 300; ++call) dlg->DrawGauge(300, position);
    EXPECT_EQ(position, 301);
    EXPECT_EQ(dlg->GaugePaints() - before, static_cast<int>(shown.size()) - 1);

    // A long run paints far fewer times than it calls.
    const int longBefore = dlg->GaugePaints();
    position = 1;
    for (int call = 1; call <= 30000; ++call) dlg->DrawGauge(30000, position);
    // The bound is 1 paint to go from the full bar back to empty, at most width changes of the
    // width and at most 100 changes of the percent.
    EXPECT_LE(dlg->GaugePaints() - longBefore, width + 101);

    // Position 0 always paints, even twice over the same picture.
    const int painted = dlg->GaugePaints();
    for (int i = 0; i < 2; ++i) {
        // A fresh zero for each round, because the call advances the variable to 1.
        int16_t zero = 0;
        dlg->DrawGauge(300, zero);
        EXPECT_EQ(zero, 1);
    }
    EXPECT_EQ(dlg->GaugePaints(), painted + 2);
    dlg->Unload();
}

TEST(frmCalcDlg, APositionOf32767CannotAdvance)
{
    auto dlg = ShownDialog();
    // The largest int16_t value. The call must throw rather than wrap round to a negative
    // position.
    int16_t position = 32767;
    EXPECT_THROW(dlg->DrawGauge(10, position), VrkError);
    dlg->Unload();
}

TEST(frmCalcDlg, EscAndTheCloseBoxAskToStopAndNeverClose)
{
    ScriptedPrompts prompts;
    auto dlg = ShownDialog();
    prompts.AnswerMsgBox("計算を中止します。", vb::vbNo);
    PressKey(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->StopStatus());
    EXPECT_TRUE(dlg->cmdStop->isEnabled());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "熱負荷計算");
    // The second button is the default, so pressing Enter by accident answers No and the run goes
    // on.
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2);

    prompts.AnswerMsgBox("計算を中止します。", vb::vbNo);
    EXPECT_FALSE(CloseWindow(dlg.get()));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->StopStatus());

    prompts.AnswerMsgBox("計算を中止します。", vb::vbYes);
    // Even after Yes the close is refused. The dialog only records the wish to stop and stays up
    // until the run calls Unload.
    EXPECT_FALSE(CloseWindow(dlg.get()));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->StopStatus());
    EXPECT_FALSE(dlg->cmdStop->isEnabled());

    // The button cannot ask twice; a later close request still asks, and Yes changes nothing.
    PressKey(dlg.get(), Qt::Key_Escape);
    prompts.AnswerMsgBox("計算を中止します。", vb::vbYes);
    EXPECT_FALSE(CloseWindow(dlg.get()));
    EXPECT_TRUE(dlg->StopStatus());
    // Two answers of No and two of Yes. The Escape pressed after the first Yes adds none, because
    // it acts through the stop button, which is disabled by then.
    EXPECT_EQ(prompts.ShownPrompts().size(), 4u);
    prompts.Verify();

    dlg->Unload();
    EXPECT_FALSE(dlg->isVisible());
}

TEST(frmCalcDlg, TheStopButtonAsksTheSameQuestion)
{
    ScriptedPrompts prompts;
    auto dlg = ShownDialog();
    prompts.AnswerMsgBox("計算を中止します。", vb::vbYes);
    ClickButton(dlg.get(), QStringLiteral("中止"));
    EXPECT_TRUE(dlg->StopStatus());
    EXPECT_FALSE(dlg->cmdStop->isEnabled());
    dlg->Unload();
}

TEST(frmCalcDlg, ABoxTheRunShowsFirstStaysOnTopWithTheKeyboard)
{
    // A run reports an error before its progress dialog is due; the
    // dialog's delay runs out while the box waits for the user.
    QtMessageService service;
    // The real Qt service is needed here, since scripted prompts open no window that could hold
    // the focus. The previous one is put back before the first ASSERT, so an early return cannot
    // leave a pointer to the local service.
    MessageService* previous = SetMessageService(&service);
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Vrk"));
    ShowWindow(&owner);
    frmCalcDlg dlg(&owner);
    // With no delay the dialog falls due as soon as the box's own event loop runs.
    dlg.ShowWhenSlow(0);
    QWidget* box = nullptr;
    QWidget* active = nullptr;
    QWidget* focus = nullptr;  // the window holding the keyboard
    int settled = 0;
    QTimer poll;
    // MsgBox blocks until it is answered, so the checks must run from inside its event loop. An
    // interval of 0 fires on every round of that loop.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        box = QApplication::activeModalWidget();
        // Once the dialog is up, a few rounds more for the activation.
        if (!box || !dlg.isVisible() || ++settled < 5) return;
        active = QApplication::activeWindow();
        // The focus lies on a child such as the button, so its window is taken for the comparison
        // with the box.
        focus = QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
        poll.stop();
        // Pressing the default button ends the box and lets MsgBox return. After that, box is only
        // compared as an address and not used.
        static_cast<QMessageBox*>(box)->defaultButton()->click();
    });
    poll.start();
    MsgBox("マスターを開けません。", vb::vbCritical, "熱負荷計算");
    SetMessageService(previous);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(active, box);
    EXPECT_EQ(focus, box);
    dlg.Unload();
}
