// The drawing tool palette against a fake editor: the three button groups,
// delete and zoom, the previews and swatches, the close box and its place.
#include "core/modGlobal.h"
#include "design/plans/frmToolSakuzu.h"
#include "platform/FormPlacement.h"
#include "platform/profile.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/WindowDriver.h"

#include <QImage>
#include <QKeyEvent>
#include <QApplication>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

using vrktest::FakePlanEditor;

// Puts the real palette in front of a fake editor. The tests click its buttons, previews and
// swatches, then compare what reached the editor (Mode, Type, Scale) with the buttons left down. A
// test that needs the window on screen shows the owner first, then the palette.
class ToolPalette : public vrktest::ProjectFixture {
protected:
    QWidget owner;
    FakePlanEditor editor;
    // Declared after owner and editor, which the palette is given by address, so it is destroyed
    // before them.
    std::unique_ptr<frmToolSakuzu> tool;

    void SetUp() override
    {
        // The palette takes its saved place from the ini file while it is constructed, so the base
        // set-up has to come first.
        ProjectFixture::SetUp();
        owner.resize(800, 600);
        tool = std::make_unique<frmToolSakuzu>(&owner, editor);
    }
    void TearDown() override
    {
        tool.reset();
        ProjectFixture::TearDown();
    }
    // Adds up the checked buttons, each counting 0 or 1. The group is a bare array, so n must not
    // exceed its length.
    int DownCount(QToolButton* const* group, int n) const
    {
        int down = 0;
        for (int i = 0; i < n; ++i) down += group[i]->isChecked();
        return down;
    }
};

TEST_F(ToolPalette, ALineTypeGivesLineModeUnlessTheRectangleToolIsOn)
{
    struct Case {
        const char* name;
        std::function<void(frmToolSakuzu&)> enter;
        // Expected mode after the line click. Less one, it is also the index of the drawing button
        // that must then be down.
        int16_t mode;
    };
    const Case cases[] = {
        {"room", [](frmToolSakuzu& t) { t.rbnShitu[1]->click(); }, 1},
        {"text", [](frmToolSakuzu& t) { t.rbnSakuzu[2]->click(); }, 1},
        {"select", [](frmToolSakuzu& t) { t.rbnSakuzu[3]->click(); }, 1},
        {"rectangle", [](frmToolSakuzu& t) { t.rbnSakuzu[1]->click(); }, 2},
    };
    // The cases share one palette, so each starts from the state the one before left, with line
    // type 0 down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter(*tool);
        tool->rbnLine[2]->click();
        EXPECT_EQ(editor.Mode, c.mode);
        EXPECT_EQ(editor.Type, 2);
        EXPECT_EQ(DownCount(tool->rbnShitu, 6), 0);
        EXPECT_EQ(DownCount(tool->rbnSakuzu, 4), 1);
        EXPECT_TRUE(tool->rbnSakuzu[c.mode - 1]->isChecked());
        EXPECT_EQ(DownCount(tool->rbnLine, 3), 1);
        // A click on the preview acts as its button.
        ClickWidget(tool->picLine[0]);
        EXPECT_EQ(editor.Type, 0);
        EXPECT_TRUE(tool->rbnLine[0]->isChecked());
    }
}

TEST_F(ToolPalette, RoomKindsAndTheWayBack)
{
    // Line type 1 rather than 0, so that the return to drawing at the end shows a remembered type
    // and not a default.
    tool->rbnLine[1]->click();
    EXPECT_EQ(editor.Mode, 1);
    tool->rbnShitu[0]->click();
    EXPECT_EQ(editor.Mode, 4);
    EXPECT_EQ(editor.Type, 0);
    EXPECT_EQ(DownCount(tool->rbnSakuzu, 4), 0);
    // A second click keeps the button down.
    tool->rbnShitu[0]->click();
    EXPECT_TRUE(tool->rbnShitu[0]->isChecked());

    // "Remove" by its swatch: type -1, the swatch in the background colour.
    HeimenzuOption o;
    // Green reads the same in either byte order, so this checks that the colour arrives, not how
    // it is unpacked.
    o.BackColor = 0x00FF00;
    ApplyOptionToTool(o, *tool);
    ClickWidget(tool->lblShitu[5]);
    EXPECT_EQ(editor.Type, -1);
    EXPECT_EQ(DownCount(tool->rbnShitu, 6), 1);
    EXPECT_TRUE(tool->lblShitu[5]->styleSheet().contains(QStringLiteral("#00ff00")));

    // Back to drawing: the line type whose button is down.
    tool->rbnSakuzu[1]->click();
    EXPECT_EQ(editor.Mode, 2);
    EXPECT_EQ(editor.Type, 1);
    EXPECT_EQ(DownCount(tool->rbnShitu, 6), 0);
}

TEST_F(ToolPalette, DeleteAndZoomAreReleasedAtOnceAndZoomKeepsItsMenuItems)
{
    EXPECT_FALSE(tool->rbnDelete->isEnabled());
    tool->SetDeleteEnabled(true);
    tool->rbnDelete->click();
    EXPECT_EQ(editor.EditObjectDeletes, 1);
    EXPECT_FALSE(tool->rbnDelete->isChecked());

    EXPECT_FALSE(tool->rbnDrawScale[1]->isEnabled());
    // Button 0 adds one to the scale and button 1 takes one off, within 0 to 3.
    tool->rbnDrawScale[0]->click();
    EXPECT_EQ(editor.Scale, 1);
    EXPECT_EQ(editor.ZoomOut, true);
    EXPECT_FALSE(editor.ZoomIn.has_value());  // unchanged state: the menu item is left alone
    // Two more steps go from 1 to 3, the upper end, where zooming in is switched off.
    tool->DrawScaleClick(0, true);
    tool->DrawScaleClick(0, true);
    EXPECT_EQ(editor.Scale, 3);
    EXPECT_EQ(editor.ZoomIn, false);
    EXPECT_FALSE(tool->rbnDrawScale[0]->isEnabled());
    // Called directly because click() does nothing on a disabled button; the handler itself must
    // hold the limit.
    tool->DrawScaleClick(0, true);
    EXPECT_EQ(editor.Scale, 3);
    // Three clicks go 3, 2, 1, 0, and both menu states turn round on the way.
    for (int i = 0; i < 3; ++i) tool->rbnDrawScale[1]->click();
    EXPECT_EQ(editor.Scale, 0);
    EXPECT_EQ(editor.ZoomIn, true);
    EXPECT_EQ(editor.ZoomOut, false);
    tool->DrawScaleClick(1, true);
    EXPECT_EQ(editor.Scale, 0);
    EXPECT_FALSE(tool->rbnDrawScale[1]->isChecked());
}

TEST_F(ToolPalette, LinePreviewsArePaintedFromTheSettings)
{
    HeimenzuOption o;
    o.BackColor = 0xFFFFFF;
    // Red sits in the low byte, so 0x0000FF must be painted as qRgb(255, 0, 0).
    o.LineColor = {0x0000FF, 0x00FF00, 0xFF0000};  // red, green, blue
    ApplyOptionToTool(o, *tool);
    const QRgb expected[3] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        const QImage img = tool->picLine[i]->pixmap().toImage();
        const int y = img.height() / 2;
        // Samples the centre column rounded down to an even one: a width of 50 gives 25 - 1 = 24.
        // On the same row, the second pixel from either side must still be background, so the line
        // stops short of the edges.
        EXPECT_EQ(img.pixel(img.width() / 2 - img.width() / 2 % 2, y), expected[i]) << i;
        EXPECT_EQ(img.pixel(1, y), qRgb(255, 255, 255)) << i;
        EXPECT_EQ(img.pixel(img.width() - 2, y), qRgb(255, 255, 255)) << i;
    }
}

TEST_F(ToolPalette, TheCloseBoxHidesAndThePlaceIsKept)
{
    ShowWindow(&owner);
    tool->move(120, 90);
    ShowWindow(tool.get());
    const QPoint place = tool->pos();
    // The close is refused, yet the palette disappears: it is hidden and stays alive for ShowTool.
    EXPECT_FALSE(CloseWindow(tool.get()));
    EXPECT_FALSE(tool->isVisible());
    tool->ShowTool();
    ProcessEvents();
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->pos(), place);

    // Alt hands the focus to the editor.
    int focused = 0;
    tool->FocusEditor = [&] { ++focused; };
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    // Sent to a button and not to the palette itself, so keys aimed at its children must be caught
    // as well.
    QApplication::sendEvent(tool->rbnSakuzu[0], &alt);
    EXPECT_EQ(focused, 1);

    // Unlike the close box, Unload also writes the placement to the ini file.
    tool->Unload();
    EXPECT_FALSE(tool->isVisible());
    const std::optional<FormPlacement> saved =
        ParsePlacement(GetPrivateProfileString("HeimenzuTool", "Window", "", 256, App().IniFile));
    ASSERT_TRUE(saved.has_value());
    // Where it was, give or take the window frame the platform adds.
    EXPECT_LE((QPoint(saved->Left, saved->Top) - place).manhattanLength(), 8);
    // The new palette is constructed before the old one is deleted, so the place it reads must
    // already have been written by Unload.
    tool = std::make_unique<frmToolSakuzu>(&owner, editor);
    EXPECT_EQ(tool->pos(), QPoint(saved->Left, saved->Top));
}

}  // namespace
