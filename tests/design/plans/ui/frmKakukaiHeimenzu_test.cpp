// The floor-plan editor on the offscreen platform over the shared project
// (RF, B1F, 1F, 2F, 3～5F): opening, the drawing tools driven by mouse
// events on the canvas, the text box, floor changes, saving and closing.
#include "design/plans/frmKakukaiHeimenzu.h"

#include "design/plans/frmHeimenzuCopy.h"
#include "design/plans/frmSetHeimenzuOption.h"
#include "design/plans/frmSetKikaishitu.h"
#include "design/plans/frmSetKuucyoushitu.h"
#include "design/plans/frmSetOtherShitu.h"
#include "design/plans/frmSetKikaishitu.h"
#include "design/plans/frmSetKuucyoushitu.h"
#include "design/plans/frmSetOtherShitu.h"
#include "design/plans/frmSetShaft.h"
#include "design/plans/frmToolSakuzu.h"
#include "design/rooms/frmEditKeitou.h"
#include "design/rooms/frmEditShituYouto.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/records/HeimenzuRecords.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellState.h"
#include "shell/WorkFormRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

constexpr int16_t kShownFloor = 3;  // 3～5F, the last entry

// Mouse events on the canvas at plan points (mm), as the pointer gives them.
struct Pointer {
    frmKakukaiHeimenzu* w;

    // The plan point the window reads from the pixel of (x, y).
    QPointF MmOf(double x, double y) const
    {
        const QPoint p = w->PixelOf(x, y);
        const PlanView::Viewport& v = w->Model().View;
        return {v.ScaleLeft + p.x() / v.PixelsPerMmX(), v.ScaleTop + p.y() / v.PixelsPerMmY()};
    }
    void Send(QEvent::Type type, double x, double y, Qt::MouseButton button) const
    {
        const QPointF p = w->PixelOf(x, y);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, p, w->picDraw->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(w->picDraw, &e);
    }
    void Press(double x, double y, Qt::MouseButton b = Qt::LeftButton) const { Send(QEvent::MouseButtonPress, x, y, b); }
    void Move(double x, double y, Qt::MouseButton held = Qt::NoButton) const { Send(QEvent::MouseMove, x, y, held); }
    void Release(double x, double y, Qt::MouseButton b = Qt::LeftButton) const
    {
        Send(QEvent::MouseButtonRelease, x, y, b);
    }
    void Click(double x, double y) const
    {
        Press(x, y);
        Release(x, y);
    }
    void Key(QWidget* target, int key) const
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
};

int LiveLines(const clsHeimenzuDrawObject& p)
{
    int n = 0;
    for (int16_t s = 0; s <= p.gloShituLineUBound(); ++s) n += p.IsLiveShituLine(s);
    return n;
}

int LiveRooms(const clsHeimenzuDrawObject& p)
{
    int n = 0;
    for (int16_t s = 0; s <= p.gloShituUBound(); ++s) n += p.IsLiveShitu(s);
    return n;
}

class PlanEditorWindow : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().PlanEditorProject();
        InstallPlanTableEditors();
    }
    void TearDown() override
    {
        prompts.Verify();
        if (w) {
            // Whatever a test left, the window closes without asking.
            w->hide();
            w.reset();
        }
        ProjectFixture::TearDown();
    }
    // Writes a plan as a floor before the window opens.
    static void StoreFloor(clsHeimenzuDrawObject& plan, int16_t floorId) { plan.WriteHeimenzu(floorId, false); }
    void Open()
    {
        w = std::make_unique<frmKakukaiHeimenzu>();
        w->resize(900, 640);
        ShowWindow(w.get());
        ProcessEvents();
        mouse.w = w.get();
    }
    void Mode(int16_t mode, int16_t type = 0)
    {
        w->Model().SetEditObjectType(type);
        w->Model().SetEditObjectClass(mode);
    }

    ScriptedPrompts prompts;
    std::unique_ptr<frmKakukaiHeimenzu> w;
    Pointer mouse{nullptr};
    FixedPlanCanvas fixed;
};

TEST_F(PlanEditorWindow, OpensOnTheLastFloorInTheRoomModeWithTheReferenceOff)
{
    Open();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("各階平面図"));
    QStringList floors;
    for (int i = 0; i < w->cmbFloor->count(); ++i) floors << w->cmbFloor->itemText(i);
    EXPECT_EQ(floors, (QStringList{"RF", "B1F", "1F", "2F", QString::fromUtf8("3～5F")}));
    EXPECT_EQ(w->cmbFloor->currentIndex(), 4);
    EXPECT_EQ(w->Model().CurrentFloorID(), kShownFloor);
    EXPECT_EQ(w->Model().EditObjectClass(), 4);
    EXPECT_EQ(w->Model().EditObjectType(), 0);
    EXPECT_EQ(w->Model().CurrentPlanNum(), 1);
    // The last entry is its own reference floor: nothing is drawn underneath.
    EXPECT_TRUE(w->Model().RefDraw);
    EXPECT_EQ(w->pnlStatus->text(), QString::fromUtf8("参照: なし"));
    EXPECT_FALSE(w->mnuEditDelete->isEnabled());
    EXPECT_TRUE(w->mnuViewZoomIn->isEnabled());
    EXPECT_FALSE(w->mnuViewZoomOut->isEnabled());
    EXPECT_EQ(w->DrawCount(), 1);
    // The palette shows beside it with its first room button down and the view's intervals.
    ASSERT_NE(w->Tool(), nullptr);
    EXPECT_TRUE(w->Tool()->isVisible());
    EXPECT_TRUE(w->Tool()->rbnShitu[0]->isChecked());
    EXPECT_EQ(w->Tool()->lblKenchiKankaku->text(), "1.00");
    EXPECT_EQ(w->Tool()->lblGridWidth->text(), "5");
    // The picture is the view's size and is drawn: the compass stands at (1 m, 1 m).
    const PlanView::Viewport& v = w->Model().View;
    EXPECT_EQ(w->Canvas().Image().size(), QSize(v.Width, v.Height));
    EXPECT_EQ(w->picDraw->size(), QSize(v.Width, v.Height));

    // The up-down steps through the list and the floor change reads the reference floor.
    w->updnFloorUp->click();
    EXPECT_EQ(w->Model().CurrentFloorID(), 2);
    EXPECT_EQ(w->pnlStatus->text(), QString::fromUtf8("参照: 3～5F"));
    w->updnFloorDown->click();
    w->updnFloorDown->click();
    EXPECT_EQ(w->Model().CurrentFloorID(), kShownFloor);
}

TEST_F(PlanEditorWindow, LinesAndRectanglesByTwoPresses)
{
    Open();
    const clsHeimenzuDrawObject& plan = w->Plan();
    Mode(1, 0);
    // A wall snaps to whole metres here (1 m measures 8 pixels or more).
    ASSERT_EQ(w->Model().KenchiKankaku, 1000);
    mouse.Click(10000, 10000);
    EXPECT_TRUE(w->Model().EditObjectActive);
    mouse.Move(20000, 10000);
    EXPECT_EQ(w->pnlStatus->text(), QString::fromUtf8("10.0 x 0.0"));
    EXPECT_EQ(w->pnlDrawPoint->text(), QString::fromUtf8("20.0, 10.0"));
    mouse.Click(20000, 10000);
    EXPECT_FALSE(w->Model().EditObjectActive);
    ASSERT_EQ(LiveLines(plan), 1);
    const ShituLine& l = plan.ShituLineAt(0);
    EXPECT_EQ((std::array{l.X1, l.Y1, l.X2, l.Y2}), (std::array{10000, 10000, 20000, 10000}));

    // Two presses on the same snapped point: a beep, the band stays where it started.
    mouse.Click(30000, 30000);
    mouse.Click(30040, 29980);
    EXPECT_EQ(w->BeepCount(), 1);
    EXPECT_TRUE(w->Model().EditObjectActive);
    EXPECT_EQ(w->Model().RubberBand.X1, 30000);
    EXPECT_EQ(LiveLines(plan), 1);
    // A right press cancels the line in progress instead of opening the menu.
    mouse.Press(40000, 30000, Qt::RightButton);
    EXPECT_FALSE(w->Model().EditObjectActive);
    EXPECT_FALSE(w->mnuEdit->isVisible());

    // General lines follow the pointer unsnapped.
    Mode(1, 2);
    mouse.Click(10300, 20300);
    mouse.Click(25300, 20300);
    ASSERT_EQ(plan.gloLineUBound(), 0);
    const QPointF a = mouse.MmOf(10300, 20300), b = mouse.MmOf(25300, 20300);
    EXPECT_EQ(plan.LineAt(0).X1, CLng(a.x()));
    EXPECT_EQ(plan.LineAt(0).X2, CLng(b.x()));
    EXPECT_NE(plan.LineAt(0).X1 % 1000, 0);

    // A rectangle of walls makes one unset room; Esc ends the next band.
    Mode(2, 0);
    mouse.Click(40000, 10000);
    mouse.Click(50000, 20000);
    EXPECT_EQ(LiveLines(plan), 5);
    ASSERT_EQ(LiveRooms(plan), 1);
    EXPECT_EQ(plan.ShituAt(plan.GetShituAtPoint(fixed, 45000, 15000)).Type, -1);
    mouse.Click(60000, 10000);
    mouse.Key(w->picDraw, Qt::Key_Escape);
    EXPECT_FALSE(w->Model().EditObjectActive);
    EXPECT_EQ(w->pnlStatus->text(), QString::fromUtf8("参照: なし"));

    // With no band a right press opens the edit menu.
    mouse.Press(60000, 10000, Qt::RightButton);
    EXPECT_TRUE(w->mnuEdit->isVisible());
    w->mnuEdit->hide();
}

// Near the limit of 750 wall lines a rectangle keeps the sides that fit and
// says so once, also when its last side lies along a wall and is skipped.
TEST_F(PlanEditorWindow, ARectangleAtTheLimitKeepsWhatFitsAndSaysSoOnce)
{
    clsHeimenzuDrawObject full;
    // The wall along the rectangle's lower side, then short walls up to 748.
    full.AddShituLine(fixed, 0, 0, 5000, 10000, 5000, 0);
    for (int i = 0; LiveLines(full) < 748; ++i) full.AddShituLine(fixed, 0, i * 1000, 60000, i * 1000 + 500, 60000, 0);
    ASSERT_EQ(full.GetRectFreeSide(0, 0, 10000, 5000), "1302");
    for (int k = 0; k < 48; ++k) full.AddLine(2, k * 1000, 70000, k * 1000 + 500, 70000);
    StoreFloor(full, kShownFloor);
    Open();
    Mode(2, 0);
    prompts.AnswerMsgBox("線(壁体・系統分割)の入力はこれ以上できません。", vb::vbOK);
    mouse.Click(0, 0);
    mouse.Click(10000, 5000);
    prompts.Verify();
    EXPECT_EQ(LiveLines(w->Plan()), 750);
    EXPECT_FALSE(w->Model().EditObjectActive);
    // Nothing fits any more: the band ends with the message.
    prompts.AnswerMsgBox("線(壁体・系統分割)の入力はこれ以上できません。", vb::vbOK);
    mouse.Click(20000, 0);
    mouse.Click(30000, 5000);
    EXPECT_FALSE(w->Model().EditObjectActive);
    EXPECT_EQ(LiveLines(w->Plan()), 750);
    prompts.Verify();

    // With 48 general lines a general rectangle adds sides 0 and 1, then stops.
    Mode(2, 2);
    prompts.AnswerMsgBox("線(一般)の入力はこれ以上できません。", vb::vbOK);
    mouse.Click(40000, 0);
    mouse.Click(50000, 5000);
    ASSERT_EQ(w->Plan().gloLineUBound(), 49);
    const HeimenzuLine& side0 = w->Plan().LineAt(48);
    const HeimenzuLine& side1 = w->Plan().LineAt(49);
    EXPECT_EQ((std::array{side0.X1, side0.Y1, side0.X2, side0.Y2}), (std::array{40000, 0, 50000, 0}));
    EXPECT_EQ((std::array{side1.X1, side1.Y1, side1.X2, side1.Y2}), (std::array{50000, 0, 50000, 5000}));
}

TEST_F(PlanEditorWindow, BandsAndDragPreviewsRepaintWithoutDrawingThePlan)
{
    // A dense floor: 320 rooms of 1.5 m in a grid.
    clsHeimenzuDrawObject dense;
    for (int i = 0; i <= 20; ++i) dense.AddShituLine(fixed, 0, i * 1500, 0, i * 1500, 24000, 0);
    for (int j = 0; j <= 16; ++j) dense.AddShituLine(fixed, 0, 0, j * 1500, 30000, j * 1500, 0);
    StoreFloor(dense, kShownFloor);
    Open();
    ASSERT_GT(LiveRooms(w->Plan()), 300);
    Mode(-1);
    const int draws = w->DrawCount(), repaints = w->RepaintCount();
    mouse.Press(1000, 45000);
    for (int i = 1; i <= 50; ++i) mouse.Move(1000 + i * 1500, 45000 - i * 800, Qt::LeftButton);
    EXPECT_EQ(w->DrawCount(), draws);
    EXPECT_GE(w->RepaintCount(), repaints + 50);
    // The band shows over the picture without changing it.
    EXPECT_NE(w->Canvas().Picture(), w->Canvas().Image());
    mouse.Release(76000, 5000);
    EXPECT_EQ(w->DrawCount(), draws + 1);
    EXPECT_GT(w->Plan().SelectObjCount, 0);
    EXPECT_TRUE(w->mnuEditDelete->isEnabled());
    EXPECT_EQ(w->Canvas().Picture(), w->Canvas().Image());

    // A line tool's band likewise.
    Mode(1, 0);
    const int before = w->DrawCount();
    mouse.Click(10000, 50000);
    for (int i = 1; i <= 20; ++i) mouse.Move(10000 + i * 1000, 50000);
    EXPECT_EQ(w->DrawCount(), before);
}

TEST_F(PlanEditorWindow, DraggingMovesSelectedTextsAndGeneralLinesInsideTheView)
{
    clsHeimenzuDrawObject plan;
    plan.AddShituLine(fixed, 0, 10000, 10000, 10000, 30000, 0);
    plan.AddLine(2, 20000, 12000, 30000, 12000);
    plan.SetText(plan.GetFreeTextIndex(), 1, 20000, 20000, "ABC", -1);
    StoreFloor(plan, kShownFloor);
    Open();
    const clsHeimenzuDrawObject& p = w->Plan();
    Mode(-1);
    // A band over all three selects them.
    mouse.Press(5000, 5000);
    mouse.Move(40000, 35000, Qt::LeftButton);
    mouse.Release(40000, 35000);
    EXPECT_EQ(p.SelectObjCount, 3);

    // A press on the selected text and a drag: text and general line move by
    // the pointer's offset in whole mm, the wall loses its selection and stays.
    const QPointF grab = mouse.MmOf(20300, 20300), drop = mouse.MmOf(23300, 24300);
    mouse.Press(20300, 20300);
    const int draws = w->DrawCount();
    mouse.Move(23300, 24300, Qt::LeftButton);
    EXPECT_EQ(w->DrawCount(), draws);
    mouse.Release(23300, 24300);
    EXPECT_EQ(p.SelectObjCount, 2);
    EXPECT_TRUE(w->mnuEditDelete->isEnabled());
    const int32_t dx = CLng(drop.x() - grab.x()), dy = CLng(drop.y() - grab.y());
    EXPECT_EQ(p.TextAt(0).X, 20000 + dx);
    EXPECT_EQ(p.TextAt(0).Y, 20000 + dy);
    EXPECT_EQ(p.LineAt(0).X1, 20000 + dx);
    EXPECT_EQ(p.ShituLineAt(0).X1, 10000);
    EXPECT_EQ(p.ShituLineAt(0).Selected, 0);

    // A release where the drag started moves nothing.
    const int32_t x = p.TextAt(0).X;
    mouse.Press(x + 300, p.TextAt(0).Y + 300);
    mouse.Release(x + 300, p.TextAt(0).Y + 300);
    EXPECT_EQ(p.TextAt(0).X, x);

    // Far past the right edge the selection stops inside the view.
    const PlanView::Viewport& v = w->Model().View;
    mouse.Press(x + 300, p.TextAt(0).Y + 300);
    mouse.Move(v.ScaleLeft + v.ScaleWidth * 3, p.TextAt(0).Y + 300, Qt::LeftButton);
    mouse.Release(v.ScaleLeft + v.ScaleWidth * 3, p.TextAt(0).Y + 300);
    PlanPixelRect r;
    PlanCanvasQt probe;
    probe.SetViewport(v);
    ASSERT_TRUE(p.GetSelectObjectRect(probe, r));
    EXPECT_GT(p.TextAt(0).X, x + 10000);
    EXPECT_NEAR(r.X2 - v.ScaleLeft * v.PixelsPerMmX(), v.Width, 2);

    // Another mode deselects everything and redraws.
    const int before = w->DrawCount();
    Mode(1, 0);
    EXPECT_EQ(p.SelectObjCount, 0);
    EXPECT_EQ(w->DrawCount(), before + 1);
    EXPECT_FALSE(w->mnuEditDelete->isEnabled());

    // Selected by a band again and deleted after the question.
    Mode(-1);
    mouse.Press(5000, 5000);
    mouse.Release(v.ScaleLeft + v.ScaleWidth - 1000, 35000);
    ASSERT_TRUE(w->mnuEditDelete->isEnabled());
    prompts.AnswerMsgBox("選択されているオブジェクトを削除します。", vb::vbYes);
    w->mnuEditDelete->trigger();
    EXPECT_EQ(LiveLines(p), 0);
    EXPECT_TRUE(p.gloTextUBound() < 0 || p.TextAt(0).Type == clsHeimenzuDrawObject::kFreeSlot);
    EXPECT_TRUE(p.gloLineUBound() < 0 || p.LineAt(0).Type == clsHeimenzuDrawObject::kFreeSlot);
    EXPECT_FALSE(w->mnuEditDelete->isEnabled());
    EXPECT_FALSE(w->Tool()->rbnDelete->isEnabled());
}

TEST_F(PlanEditorWindow, TypedTextsLandInTheTextBlockOfTheFloor)
{
    Open();
    Mode(3);
    mouse.Click(20000, 20000);
    ASSERT_TRUE(w->txtDrawText->isVisible());
    CommitInput(w->txtDrawText, QString::fromUtf8("事務室Ａ"));
    // Enter commits and opens the next line below.
    const double top = w->Model().TextBox.Top;
    PressKey(w->txtDrawText, Qt::Key_Return);
    EXPECT_GT(w->Model().TextBox.Top, top);
    EXPECT_TRUE(w->txtDrawText->text().isEmpty());
    ASSERT_EQ(w->Plan().gloTextUBound(), 0);
    EXPECT_EQ(w->Plan().TextAt(0).Text, "事務室Ａ");

    // Full-width text stops at 40 bytes without a split character.
    CommitInput(w->txtDrawText, QString("a") + QString(25, QChar(0x3042)));
    EXPECT_EQ(w->txtDrawText->text(), QString("a") + QString(19, QChar(0x3042)));
    // Esc drops it.
    PressKey(w->txtDrawText, Qt::Key_Escape);
    EXPECT_FALSE(w->txtDrawText->isVisible());
    EXPECT_EQ(w->Plan().gloTextUBound(), 0);

    // At the bottom of the view Enter does nothing.
    const PlanView::Viewport& v = w->Model().View;
    const double bottom = v.ScaleTop + v.ScaleHeight - w->Model().TextBox.Height * 1.5;
    mouse.Click(30000, bottom);
    CommitInput(w->txtDrawText, "B");
    PressKey(w->txtDrawText, Qt::Key_Return);
    EXPECT_NEAR(w->Model().TextBox.Top, mouse.MmOf(30000, bottom).y(), 1);
    EXPECT_EQ(w->Plan().gloTextUBound(), 0);
    // A press elsewhere commits it.
    mouse.Click(40000, 10000);
    EXPECT_EQ(w->Plan().gloTextUBound(), 1);

    // The floor change writes them into HEIMENZ2's text block of the floor.
    w->cmbFloor->setCurrentIndex(3);
    const auto t0 = Read<HeimenzuTextRecord>("HEIMENZ2.WK$", HeimenzuRecords::Text(kShownFloor, 0));
    const auto t1 = Read<HeimenzuTextRecord>("HEIMENZ2.WK$", HeimenzuRecords::Text(kShownFloor, 1));
    EXPECT_EQ(Trim(t0.Text.Text()), "事務室Ａ");
    EXPECT_EQ(t0.TextType.Int(), 1);
    EXPECT_EQ(Trim(t1.Text.Text()), "B");
}

TEST_F(PlanEditorWindow, FloorChangesAndClosingSaveWhatWasEdited)
{
    Open();
    // Nothing edited: floor changes write nothing, not even a floor's empty plan.
    const auto before = vrktest::WorkFolderBytes();
    for (int index : {3, 4, 3, 4}) w->cmbFloor->setCurrentIndex(index);
    EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});

    Mode(1, 0);
    mouse.Click(10000, 10000);
    mouse.Click(20000, 10000);
    w->cmbFloor->setCurrentIndex(2);
    ASSERT_TRUE(fs::exists(WorkPath("HEIMENZ2.WK$")));
    EXPECT_EQ(Read<HeimenzuLineRecord>("HEIMENZ2.WK$", HeimenzuRecords::Line(kShownFloor, 0)).X2.Int(), 20000);
    EXPECT_EQ(w->Model().CurrentFloorID(), 1);
    EXPECT_EQ(LiveLines(w->Plan()), 0);
    // The edit mode stays.
    EXPECT_EQ(w->Model().EditObjectClass(), 1);

    // 平面図のクリア answered No changes nothing.
    mouse.Click(10000, 20000);
    mouse.Click(10000, 30000);
    prompts.AnswerMsgBox("表示されている平面図をクリアします。", vb::vbNo);
    w->mnuEditClear->trigger();
    EXPECT_EQ(LiveLines(w->Plan()), 1);
    // Closing saves the floor shown.
    EXPECT_TRUE(CloseWindow(w.get()));
    EXPECT_EQ(Read<HeimenzuLineRecord>("HEIMENZ2.WK$", HeimenzuRecords::Line(1, 0)).Y2.Int(), 30000);
}

// The tests run as root, where a read-only mode stops no write: a folder in
// the file's place makes the write fail as a read-only file would.
TEST_F(PlanEditorWindow, AFloorThatCannotBeWrittenStaysShown)
{
    Open();
    Mode(1, 0);
    mouse.Click(10000, 10000);
    mouse.Click(20000, 10000);
    fs::remove(WorkPath("HEIMENZ1.WK$"));
    fs::create_directory(WorkPath("HEIMENZ1.WK$"));
    prompts.AnswerMsgBox("各階平面図の[3～5F]を書き込み中にエラーが発生しました。", vb::vbOK);
    w->cmbFloor->setCurrentIndex(2);
    prompts.Verify();
    EXPECT_EQ(w->cmbFloor->currentIndex(), 4);
    EXPECT_EQ(w->Model().CurrentFloorID(), kShownFloor);
    EXPECT_EQ(LiveLines(w->Plan()), 1);

    // Closing asks; No keeps the window and its drawing.
    prompts.AnswerMsgBox("書き込み中にエラー", vb::vbOK).AnswerMsgBox("保存せずに終了しますか?", vb::vbNo);
    EXPECT_FALSE(CloseWindow(w.get()));
    EXPECT_EQ(w->Model().EditObjectClass(), 1);
    prompts.AnswerMsgBox("書き込み中にエラー", vb::vbOK).AnswerMsgBox("保存せずに終了しますか?", vb::vbYes);
    EXPECT_TRUE(CloseWindow(w.get()));
}

TEST_F(PlanEditorWindow, AFloorThatCannotBeReadIsNeverWrittenBack)
{
    fs::create_directory(WorkPath("HEIMENZ2.WK$"));
    prompts.AnswerMsgBox("各階平面図の[3～5F]を読み込み中にエラーが発生しました。", vb::vbOK);
    Open();
    EXPECT_TRUE(w->Model().ShownFloorUnreadable());
    // The floor change does not write the empty floor (that would fail loudly here).
    prompts.AnswerMsgBox("各階平面図の[2F]を読み込み中にエラーが発生しました。", vb::vbOK)
        .AnswerMsgBox("各階平面図の[3～5F]を読み込み中にエラーが発生しました。", vb::vbOK);
    w->cmbFloor->setCurrentIndex(3);
    EXPECT_EQ(w->Model().CurrentFloorID(), 2);
}

TEST_F(PlanEditorWindow, ZoomFollowsTheScaleIndex)
{
    Open();
    const int32_t width = w->Model().View.D;
    const struct {
        bool In;
        int16_t Scale;
        bool ZoomIn, ZoomOut;
    } steps[] = {{true, 1, true, true},   {true, 2, true, true},    {true, 3, false, true}, {true, 3, false, true},
                 {false, 2, true, true}, {false, 1, true, true}, {false, 0, true, false}, {false, 0, true, false}};
    for (const auto& s : steps) {
        (s.In ? w->mnuViewZoomIn : w->mnuViewZoomOut)->trigger();
        EXPECT_EQ(w->Model().ScaleIndex(), s.Scale);
        EXPECT_EQ(w->mnuViewZoomIn->isEnabled(), s.ZoomIn) << s.Scale;
        EXPECT_EQ(w->mnuViewZoomOut->isEnabled(), s.ZoomOut) << s.Scale;
        EXPECT_EQ(w->Model().View.D, CLng(width * std::pow(2.0, s.Scale)));
    }

    // Zoomed in, the scroll bars move the view and redraw it.
    w->mnuViewZoomIn->trigger();
    ASSERT_TRUE(w->sclhDraw->isVisibleTo(w.get()));
    const int draws = w->DrawCount();
    w->sclhDraw->setValue(w->sclhDraw->maximum() / 2);
    EXPECT_EQ(w->DrawCount(), draws + 1);
    const PlanView::Viewport& v = w->Model().View;
    EXPECT_NEAR(v.ScaleLeft, (w->sclhDraw->maximum() / 2) / v.PixelsPerMmX(), 1e-6);
    EXPECT_EQ(w->pnlStatus->text(), QString::fromUtf8("参照: なし"));
}

TEST_F(PlanEditorWindow, TheWheelScrollsAndCtrlWheelZoomsAboutThePointer)
{
    Open();
    auto wheel = [&](QPoint pixel, int turn, Qt::KeyboardModifiers modifiers) {
        QWheelEvent e(pixel, w->picDraw->mapToGlobal(pixel), QPoint(), QPoint(0, turn), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->picDraw, &e);
    };
    auto mmAt = [&](QPoint pixel) {
        const PlanView::Viewport& v = w->Model().View;
        return QPointF(v.ScaleLeft + pixel.x() / v.PixelsPerMmX(), v.ScaleTop + pixel.y() / v.PixelsPerMmY());
    };
    const QPoint at(200, 150);
    const QPointF point = mmAt(at);
    // Ctrl+wheel: one zoom step a notch, the point under the pointer staying there.
    wheel(at, 120, Qt::ControlModifier);
    EXPECT_EQ(w->Model().ScaleIndex(), 1);
    EXPECT_TRUE(w->mnuViewZoomOut->isEnabled());
    const double pixelMm = 1 / w->Model().View.PixelsPerMmX();
    EXPECT_NEAR(mmAt(at).x(), point.x(), 2 * pixelMm);
    EXPECT_NEAR(mmAt(at).y(), point.y(), 2 * pixelMm);
    // Half notches add up to one.
    wheel(at, 60, Qt::ControlModifier);
    EXPECT_EQ(w->Model().ScaleIndex(), 1);
    wheel(at, 60, Qt::ControlModifier);
    EXPECT_EQ(w->Model().ScaleIndex(), 2);

    // The wheel scrolls down and up, Shift+wheel across: three small steps a notch.
    const int down = w->sclvDraw->value(), across = w->sclhDraw->value();
    const int draws = w->DrawCount();
    wheel(at, -120, Qt::NoModifier);
    EXPECT_EQ(w->sclvDraw->value(), down + 3 * w->sclvDraw->singleStep());
    EXPECT_EQ(w->sclhDraw->value(), across);
    EXPECT_GT(w->DrawCount(), draws) << "the view is drawn where it now stands";
    wheel(at, 120, Qt::NoModifier);
    EXPECT_EQ(w->sclvDraw->value(), down);
    wheel(at, -120, Qt::ShiftModifier);
    EXPECT_EQ(w->sclhDraw->value(), across + 3 * w->sclhDraw->singleStep());
    EXPECT_EQ(w->sclvDraw->value(), down);
    EXPECT_NEAR(w->Model().View.ScaleLeft, w->sclhDraw->value() / w->Model().View.PixelsPerMmX(), 1e-6);

    // Out again, and no further than the whole drawing.
    wheel(at, -5 * 120, Qt::ControlModifier);
    EXPECT_EQ(w->Model().ScaleIndex(), 0);
    EXPECT_FALSE(w->mnuViewZoomOut->isEnabled());
}

TEST_F(PlanEditorWindow, ThePaletteOpensBesideTheDrawingNotOverIt)
{
    w = std::make_unique<frmKakukaiHeimenzu>();
    w->setGeometry(320, 60, 440, 360);
    ShowWindow(w.get());
    ProcessEvents();
    ASSERT_NE(w->Tool(), nullptr);
    ASSERT_TRUE(w->Tool()->isVisible());
    const PlanView::Viewport& v = w->Model().View;
    const QRect drawing(w->picDraw->mapToGlobal(QPoint(0, 0)), QSize(std::min(v.D, v.Width), std::min(v.E, v.Height)));
    EXPECT_FALSE(w->Tool()->frameGeometry().intersects(drawing))
        << "palette at " << w->Tool()->x() << "," << w->Tool()->y() << " width " << w->Tool()->frameGeometry().width()
        << "; drawing from " << drawing.x() << "," << drawing.y() << " width " << drawing.width();
}

TEST_F(PlanEditorWindow, TheReferenceFloorIsDrawnUnderneathAndTheCopyWritesTheFloorShown)
{
    clsHeimenzuDrawObject plan;
    plan.AddShituLine(fixed, 0, 10000, 10000, 30000, 10000, 0);
    StoreFloor(plan, kShownFloor);
    Open();
    // 1F shown, 3～5F chosen as reference: its walls are drawn under the plan.
    w->cmbFloor->setCurrentIndex(2);
    const QImage empty = w->Canvas().Image();
    WhenModalShown([](QWidget* d) {
        auto* dlg = qobject_cast<frmHeimenzuRef*>(d);
        ASSERT_NE(dlg, nullptr);
        if (!dlg->chkRefDraw->isChecked()) dlg->chkRefDraw->click();
        dlg->cmbRefFloor->setCurrentIndex(dlg->cmbRefFloor->findText(QString::fromUtf8("3～5F")));
        dlg->cmdOk->click();
    });
    w->mnuEditRef->trigger();
    EXPECT_EQ(w->pnlStatus->text(), QString::fromUtf8("参照: 3～5F"));
    EXPECT_NE(w->Canvas().Image(), empty);
    EXPECT_EQ(LiveLines(w->Plan()), 0);

    // The copy writes the floor shown (1F, one wall drawn) onto 2F.
    Mode(1, 0);
    mouse.Click(5000, 5000);
    mouse.Click(5000, 15000);
    WhenModalShown([](QWidget* d) {
        auto* dlg = qobject_cast<frmHeimenzuCopy*>(d);
        ASSERT_NE(dlg, nullptr);
        dlg->cmbDestFloor->setCurrentIndex(dlg->cmbDestFloor->findText("2F"));
        dlg->cmdOk->click();
    });
    prompts.AnswerMsgBox("平面図の複写を実行します。", vb::vbYes);
    w->cmdCopy->click();
    EXPECT_EQ(Read<HeimenzuLineRecord>("HEIMENZ2.WK$", HeimenzuRecords::Line(2, 0)).Y2.Int(), 15000);
    EXPECT_EQ(w->Model().CurrentFloorID(), 1);
}

TEST_F(PlanEditorWindow, NewDisplaySettingsResizeRedrawAndRestartTheTool)
{
    Open();
    Mode(3);
    mouse.Click(20000, 20000);
    ASSERT_TRUE(w->txtDrawText->isVisible());
    const int32_t width = w->Model().View.D;
    const double scaleWidth = w->Model().View.ScaleWidth;
    const int draws = w->DrawCount();
    WhenModalShown([](QWidget* d) {
        auto* dlg = qobject_cast<frmSetHeimenzuOption*>(d);
        ASSERT_NE(dlg, nullptr);
        dlg->txtDrawWidth->setText(QStringLiteral("50"));
        dlg->txtGridWidth->setText(QStringLiteral("10"));
        dlg->cmdOK->click();
    });
    w->cmdOption->click();
    // The same pixels now show half the width; the grid interval reaches the palette.
    EXPECT_EQ(w->Model().View.D, width);
    EXPECT_NEAR(w->Model().View.ScaleWidth, scaleWidth / 2, 1);
    EXPECT_EQ(w->Tool()->lblGridWidth->text(), "10");
    EXPECT_GT(w->DrawCount(), draws);
    // The text tool ended and began again: the box is dropped, the mode kept.
    EXPECT_FALSE(w->txtDrawText->isVisible());
    EXPECT_EQ(w->Model().EditObjectClass(), 3);
}

// Opened from the menu window as F04.
TEST_F(PlanEditorWindow, RoomUseButtonOpensTheRoomUseEditorThatAsksTheEditor)
{
    Build().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 2, "会議室");
    Build().EditRoom(2, 0, [](ShituRecord& r) { r.KuucyouShitu.ShituYoutoID.SetInt(2); });
    Open();
    bool opened = false;
    WhenModalShown([&](QWidget* d) {
        auto* dlg = qobject_cast<frmEditShituYouto*>(d);
        ASSERT_NE(dlg, nullptr);
        opened = true;
        ClickCell(dlg->ssShituYouto, 1, 2);
        dlg->cmdDelete->click();
        dlg->cmdClose->click();
    });
    prompts.AnswerMsgBox(ShituYoutoTableModel::kUsedByRoom, vb::vbOK);
    // The air-conditioned room dialog reads the room uses again at its next showing.
    QPointer<QDialog> room = w->RoomSettingDialogs().Kuucyoushitu();
    QPointer<QDialog> machine = &w->RoomSettingDialogs().Kikaishitu();
    ASSERT_TRUE(room);
    w->cmdShituYouto->click();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(room);
    EXPECT_TRUE(machine);
    EXPECT_EQ(Read<ShituYoutoRecord>("SHITUYOU.WK$", 2).ShituYoutoID.Int(), 2);
}

TEST_F(PlanEditorWindow, SystemButtonOpensTheSystemEditorOnTheEditorsPlanAndFloor)
{
    Open();
    bool opened = false;
    WhenModalShown([&](QWidget* d) {
        auto* dlg = qobject_cast<frmEditKeitou*>(d);
        ASSERT_NE(dlg, nullptr);
        opened = true;
        EXPECT_EQ(dlg->Model().LoadedPlan(), 1);
        const int row = dlg->ssKeitou->ActiveRow();
        EXPECT_EQ(dlg->ssKeitou->GetRowItemData(row) >> 16, w->Model().CurrentFloorID());
        dlg->cmdAdd->click();
        dlg->cmdClose->click();
    });
    QPointer<QDialog> shaft = &w->RoomSettingDialogs().Shaft();
    QPointer<QDialog> atrium = &w->RoomSettingDialogs().OtherShitu();
    w->mnuEditKeitou->trigger();
    EXPECT_TRUE(opened);
    // The system lists are read again; the name dialog has none.
    EXPECT_FALSE(shaft);
    EXPECT_TRUE(atrium);
    const int16_t floorId = w->Model().CurrentFloorID();
    // The new system closes its floor group's systems: the group had three on 1F, two elsewhere.
    const int slot = floorId == 1 ? 3 : floorId == 0 ? 1 : 2;
    EXPECT_EQ(Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(floorId, slot)).KeitouID.Int(), slot + 1);
}

class PlanEditorSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearWorkForms();
        RegisterWorkForm("F04", [] { return new frmKakukaiHeimenzu; });
        main = std::make_unique<frmMain>();
        ShowWindow(main.get());
        main->FirstActivation();
        vrktest::ProjectBuilder b;
        b.PlanEditorProject();
        b.Header("1110000");
    }
    void TearDown() override
    {
        main.reset();
        ClearWorkForms();
    }
    shelltest::ShellFolder folder;
    ScriptedPrompts prompts;
    std::unique_ptr<frmMain> main;
};

TEST_F(PlanEditorSession, OpensMaximisedOnTheLastFloorAndClosesSaving)
{
    main->ProjectWindow()->ShowWorkForm("F04");
    ProcessEvents();
    auto* f = qobject_cast<frmKakukaiHeimenzu*>(CurrentWorkForm().data());
    ASSERT_NE(f, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(f->cmbFloor->count(), 5);
    EXPECT_EQ(f->cmbFloor->currentText(), QString::fromUtf8("3～5F"));
    EXPECT_EQ(f->Model().EditObjectClass(), 4);
    EXPECT_GT(f->Model().View.Width, 100);
    f->cmdClose->click();
    ProcessEvents();
    EXPECT_TRUE(CurrentWorkForm().isNull());
    EXPECT_TRUE(fs::exists(folder.Work("HEIMENZ1.WK$")));
}

// ---- the room-setting mode and its dialogs ----

class RoomSettingWindow : public PlanEditorWindow {
protected:
    void SetUp() override
    {
        PlanEditorWindow::SetUp();
        Build().ThirdPlan().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 5, "会議室");
        Open();
    }
    // A 6 x 4 m room drawn with the rectangle tool at (x, 10 m), left unset.
    void Room(double x)
    {
        Mode(2);
        mouse.Click(x, 10000);
        mouse.Click(x + 6000, 14000);
    }
    void Type(int16_t type, double x)
    {
        Mode(4, type);
        mouse.Click(x + 3000, 12000);
    }
    const Shitu& RoomAt(double x) const
    {
        return w->Plan().ShituAt(w->Plan().GetShituAtPoint(fixed, int32_t(x + 3000), 12000));
    }
};

TEST_F(RoomSettingWindow, NoAirConditionedRoomOnTheRoofAndTheImageStaysAsItWas)
{
    w->cmbFloor->setCurrentIndex(0);
    Room(10000);
    Mode(4, 0);
    ProcessEvents();
    const QImage before = w->Canvas().Image().copy();
    prompts.AnswerMsgBox("屋上に空調室は設定できません。", vb::vbOK);
    mouse.Click(13000, 12000);
    EXPECT_EQ(w->Canvas().Image(), before);
    EXPECT_EQ(RoomAt(10000).Type, -1);
}

// A message about the clicked room opens at the pointer, beside the room.
TEST_F(RoomSettingWindow, AMessageAboutTheClickedRoomOpensBesideThePointer)
{
    w->cmbFloor->setCurrentIndex(0);
    Room(10000);
    Mode(4, 0);
    ProcessEvents();
    QtMessageService service;
    MessageService* scripted = SetMessageService(&service);
    QString text;
    QPoint at;
    WhenModalShown([&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        ASSERT_NE(box, nullptr);
        text = box->text();
        at = box->pos();
        ClickButton(box, QStringLiteral("OK"));
    });
    mouse.Click(13000, 12000);
    SetMessageService(scripted);
    EXPECT_EQ(text, QString::fromUtf8("屋上に空調室は設定できません。"));
    const QPoint pointer = w->picDraw->mapToGlobal(w->PixelOf(13000, 12000));
    EXPECT_LE((at - pointer).manhattanLength(), 4 * w->fontMetrics().height())
        << "box at " << at.x() << "," << at.y() << ", pointer at " << pointer.x() << "," << pointer.y();
}

TEST_F(RoomSettingWindow, ANewAirConditionedRoomIsStoredWithItsPlansAndWrittenOnTheFloorChange)
{
    w->cmbFloor->setCurrentIndex(2);  // 1F
    ASSERT_EQ(w->Model().CurrentFloorID(), 1);
    Room(10000);
    QPoint at;
    WhenModalShown([&](QWidget* shown) {
        auto* dlg = qobject_cast<frmSetKuucyoushitu*>(shown);
        ASSERT_NE(dlg, nullptr);
        at = dlg->pos();
        EXPECT_EQ(dlg->lblMenseki->text(), "24.0");
        EXPECT_EQ(dlg->txtShituCount->text(), "1");
        EXPECT_EQ(dlg->ShituYoutoID(), 1);
        EXPECT_EQ(dlg->txtShituName->text(), QString::fromUtf8("事務室"));  // the use's name
        EXPECT_EQ(dlg->ssHekitaiMenseki->GetText(5, 3), "20.0");         // the perimeter
        EXPECT_EQ(dlg->chkYane->checkState(), Qt::Unchecked);
        dlg->cmdOk->click();
    });
    Type(0, 10000);
    const QPoint pointer = w->picDraw->mapToGlobal(w->PixelOf(13000, 12000));
    EXPECT_LE((at - pointer).manhattanLength(), 1) << at.x() << "," << at.y();
    const Shitu& r = RoomAt(10000);
    EXPECT_EQ(r.Type, 0);
    EXPECT_EQ(r.Name, "事務室");
    EXPECT_DOUBLE_EQ(r.Menseki, 24.0);
    ASSERT_EQ(r.Detail.size(), 128u);
    EXPECT_EQ(r.Detail.substr(4, 2), " 1");                     // the floor row's holidays
    EXPECT_EQ(r.Detail.substr(64, 4), "0000");
    EXPECT_EQ(r.Detail.substr(88, 20), std::string(20, ' '));   // no plan 2

    w->cmbFloor->setCurrentIndex(3);
    int n = 0;  // the room's record: the one of 24 m²
    while (n < 50 && Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(1, n)).Menseki.Value() != 24.0) ++n;
    ASSERT_LT(n, 50);
    const ShituRecord stored = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(1, n));
    EXPECT_EQ(stored.ShituType.Int(), 0);
    EXPECT_EQ(stored.KuucyouShitu.HekiNagasa[0][0].Value(), 6.0);
    EXPECT_EQ(stored.KuucyouShitu.HekiNagasa[0][1].Value(), 4.0);
    for (const char* file : {"HEIMENZ3.WK1", "HEIMENZ3.WK3"})
        EXPECT_EQ(Read<KuucyouShituPlan>(file, HeimenzuRecords::Shitu(1, n)).KuucyoukiKeitouID.Int(), 1) << file;
}

TEST_F(RoomSettingWindow, MachineRoomsAreProposedTheLowestFreeNumberAndAnACRoomKeepsItsDialog)
{
    w->cmbFloor->setCurrentIndex(3);  // 2F
    Room(10000);
    WhenModalShown([&](QWidget* shown) {
        auto* dlg = qobject_cast<frmSetKikaishitu*>(shown);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->lblTypeID->text(), "1");
        EXPECT_EQ(dlg->txtShituName->text(), QString::fromUtf8("機械室(1)"));
        dlg->cmdOk->click();
    });
    Type(1, 10000);
    EXPECT_EQ(RoomAt(10000).Type, 1);
    EXPECT_EQ(RoomAt(10000).Name, "機械室(1)");

    prompts.AnswerMsgBox("設定されている室を削除します。", vb::vbNo);
    Type(-1, 10000);
    EXPECT_EQ(RoomAt(10000).Type, 1);
    prompts.AnswerMsgBox("設定されている室を削除します。", vb::vbYes);
    Type(-1, 10000);
    EXPECT_EQ(RoomAt(10000).Type, -1);
    WhenModalShown([&](QWidget* shown) {
        auto* dlg = qobject_cast<frmSetKikaishitu*>(shown);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->txtShituName->text(), QString::fromUtf8("機械室(1)"));
        dlg->cmdCancel->click();
    });
    Type(1, 10000);
    EXPECT_EQ(RoomAt(10000).Type, -1);

    // An atrium opens with its own name; the machine-room type on an AC room opens the AC dialog.
    WhenModalShown([&](QWidget* shown) {
        auto* dlg = qobject_cast<frmSetOtherShitu*>(shown);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("吹抜の設定"));
        dlg->txtShituName->setText(QString::fromUtf8("大吹抜"));
        dlg->cmdOk->click();
    });
    Type(3, 10000);
    WhenModalShown([&](QWidget* shown) {
        auto* dlg = qobject_cast<frmSetOtherShitu*>(shown);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->txtShituName->text(), QString::fromUtf8("大吹抜"));
        dlg->cmdCancel->click();
    });
    Type(1, 10000);
    Room(20000);
    WhenModalShown([&](QWidget* shown) {
        auto* dlg = qobject_cast<frmSetKuucyoushitu*>(shown);
        ASSERT_NE(dlg, nullptr);
        dlg->cmdOk->click();
    });
    Type(0, 20000);
    ASSERT_EQ(RoomAt(20000).Type, 0);
    const std::string detail = RoomAt(20000).Detail;
    WhenModalShown([&](QWidget* shown) {
        EXPECT_NE(qobject_cast<frmSetKuucyoushitu*>(shown), nullptr);
        static_cast<QDialog*>(shown)->reject();
    });
    Type(1, 20000);  // Cancel changes nothing
    EXPECT_EQ(RoomAt(20000).Type, 0);
    EXPECT_EQ(RoomAt(20000).Detail, detail);
}

// An office of 400 m² and a meeting room of 100 m² beside it, set through
// their dialogs; the wall between them selected and deleted. The question
// names both rooms, the notice after Yes says both settings were dropped, and
// the room that remains opens as a new room.
TEST_F(RoomSettingWindow, DeletingTheWallBetweenTwoRoomsNamesThemAndSaysWhereTheirSettingsWent)
{
    w->cmbFloor->setCurrentIndex(2);  // 1F
    Mode(2);
    mouse.Click(10000, 10000);
    mouse.Click(30000, 30000);
    mouse.Click(30000, 10000);
    mouse.Click(35000, 30000);
    auto set = [&](double x, int use) {
        WhenModalShown([use](QWidget* shown) {
            auto* dlg = qobject_cast<frmSetKuucyoushitu*>(shown);
            ASSERT_NE(dlg, nullptr);
            dlg->SelectShituYouto(int16_t(use));
            dlg->cmdOk->click();
        });
        Mode(4, 0);
        mouse.Click(x, 20000);
    };
    set(20000, 1);
    set(32500, 5);
    const clsHeimenzuDrawObject& plan = w->Plan();
    auto at = [&](double x) -> const Shitu& { return plan.ShituAt(plan.GetShituAtPoint(fixed, int32_t(x), 20000)); };
    ASSERT_EQ(at(20000).Name, "事務室");
    ASSERT_EQ(at(32500).Name, "会議室");
    ASSERT_DOUBLE_EQ(at(20000).Menseki, 400.0);

    Mode(-1);
    mouse.Click(30000, 12000);  // on the wall, clear of the labels
    ASSERT_TRUE(w->mnuEditDelete->isEnabled());
    prompts.AnswerMsgBox("選択されているオブジェクトを削除します。\r\n\r\n次の室の設定が解除されます。\r\n"
                         "    事務室 (400.0㎡)\r\n    会議室 (100.0㎡)",
                         vb::vbYes);
    const std::size_t shown = prompts.StatusMessages().size();
    w->mnuEditDelete->trigger();
    ASSERT_EQ(prompts.StatusMessages().size(), shown + 1);
    EXPECT_EQ(prompts.StatusMessages().back().text,
              "事務室 (400.0㎡) の設定が解除されました。 会議室 (100.0㎡) の設定が解除されました。");

    // As the notice says: one unset room of 500 m², which opens as a new room.
    EXPECT_EQ(at(20000).Type, -1);
    EXPECT_DOUBLE_EQ(at(20000).Menseki, 500.0);
    WhenModalShown([&](QWidget* d) {
        auto* dlg = qobject_cast<frmSetKuucyoushitu*>(d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->lblMenseki->text(), "500.0");
        EXPECT_EQ(dlg->ShituYoutoID(), 5) << "a new room's: the use chosen last, not the office's";
        dlg->cmdOk->click();
    });
    Mode(4, 0);
    mouse.Click(20000, 20000);
    // The room set again: the word of the deletion is gone from the status line.
    EXPECT_EQ(at(20000).Type, 0);
    EXPECT_EQ(prompts.StatusText(), "");
}

// A store inside an office inside a hall, none sharing a wall with the room
// around it: the warning on writing the floor names each inner room once.
TEST_F(RoomSettingWindow, ARoomNestedTwoDeepIsNamedOnceInTheWarning)
{
    w->cmbFloor->setCurrentIndex(2);  // 1F
    Mode(2);
    for (const auto& r : {std::array<double, 4>{10000, 10000, 40000, 40000}, std::array<double, 4>{15000, 15000, 35000, 35000},
                          std::array<double, 4>{20000, 20000, 25000, 25000}}) {
        mouse.Click(r[0], r[1]);
        mouse.Click(r[2], r[3]);
    }
    prompts.AnswerMsgBox("他の室と壁を共有せずにその内側にある室があります。", vb::vbOK);
    w->cmbFloor->setCurrentIndex(3);  // the floor change writes 1F
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].prompt,
              std::string(PlanEditorModel::kEnclosedRooms) + "\r\n1F: 400.0㎡ の室 (900.0㎡ の室 の内側)" +
                  "\r\n1F: 25.0㎡ の室 (400.0㎡ の室 の内側)");
}

}  // namespace
