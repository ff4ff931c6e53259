// The piping window on the offscreen platform: the no-plan message, the
// grid with its rows and locks, the picture kept level with the grid rows,
// and a PS branch chosen with the mouse.
#include "design/rooms/frmHaikanKeitou.h"

#include "core/records/SystemRecords.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <memory>

namespace {

// Runs the piping window against project files written by the fixture and checks three things:
// what the window shows, what its model holds and what is left on disk. A test first adjusts the
// files and queues its message box answers, then calls Open, because the window reads and may
// prompt while it opens. The grid pointer belongs to the window and is valid until TearDown
// destroys it. Commands go through the buttons and mouse or key events, and saved results are read
// back after the window closes.
class HaikanKeitouWindow : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        Build().SmallProject();
        Build().Header("1111111");
    }
    void TearDown() override
    {
        // The window goes before the prompts are verified and the project is torn down, so
        // whatever it does while being destroyed still finds both.
        window.reset();
        prompts.Verify();
        ProjectFixture::TearDown();
    }
    // The height decides how many grid rows fit; the scrolling test passes a small one so that
    // rows are left over.
    void Open(int height = 600)
    {
        window = std::make_unique<frmHaikanKeitou>();
        window->resize(900, height);
        ShowWindow(window.get());
        grid = window->ssKeitou;
    }

    ScriptedPrompts prompts;
    std::unique_ptr<frmHaikanKeitou> window;
    vaSpread* grid = nullptr;
};

TEST_F(HaikanKeitouWindow, NoPlanSaysSoAndClosesWithoutTouchingFiles)
{
    std::filesystem::remove(WorkPath("SYSTEM.WK1"));
    std::filesystem::remove(WorkPath("KEITOU.WK1"));
    // Taken before opening, so the comparison at the end shows that the header was left alone.
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    prompts.AnswerMsgBox("熱源システム選定でプランが設定されていません。\r\nプランを設定してから処理を行って下さい。", vb::vbOK);
    Open();
    // Lets events queued during opening run before visibility is checked.
    ProcessEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prompts.ShownPrompts().at(0).title, "配管系統");
    EXPECT_FALSE(std::filesystem::exists(WorkPath("KEITOU.WK1")));
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
}

TEST_F(HaikanKeitouWindow, GridAndPictureStayLevelWhenScrolled)
{
    prompts.AnswerMsgBox("", vb::vbOK);  // no master for the unit names
    Open(230);
    // One empty roof row plus the nine systems: 1 + 2 + 3 + 2 + 2.
    ASSERT_EQ(grid->MaxRows(), 10);
    EXPECT_EQ(grid->GetText(1, 2), "B101");
    for (int col = 1; col <= 4; ++col) EXPECT_TRUE(grid->LockedAt(col, 1));
    EXPECT_FALSE(grid->LockedAt(4, 2));
    const int shown = grid->VisibleRows();
    // With all ten rows in view there would be nothing to scroll and the rest would prove little.
    ASSERT_LT(shown, 10);
    // 18 pixels as designed, more when the font needs it; the picture follows the grid.
    const int pitch = grid->CellRect(1, 2).top() - grid->CellRect(1, 1).top();
    EXPECT_GE(pitch, 18);
    // Rows share their border lines, so one closing pixel is added: five rows of 18 give 91.
    EXPECT_EQ(window->picKeitou->height(), shown * pitch + 1);
    EXPECT_EQ(window->picKeitou->y(), grid->y());

    grid->SetTopRow(3);
    ProcessEvents();
    const HaikanPicture& p = window->Picture();
    int branches = 0;
    for (const HaikanDrawOp& o : p.Ops) {
        // Magenta is also used for risers and links; a line starting at the picture's right edge
        // is a branch.
        if (o.Color != HaikanColor::Magenta || o.X1 != static_cast<float>(window->picKeitou->width())) continue;
        // The branch runs through the middle of its system's grid row.
        const int j = static_cast<int>(o.Y1) / pitch;
        // The division drops the half row: at a pitch of 18, Y1 = 27 gives j = 1, and 1 * 18 + 9
        // is 27 again.
        EXPECT_EQ(o.Y1, static_cast<float>(j * pitch) + static_cast<float>(pitch) / 2);
        const int row = grid->TopRow() + j;
        EXPECT_FALSE(grid->LockedAt(2, row));
        EXPECT_EQ(grid->CellRect(1, row).top() - grid->CellRect(1, grid->TopRow()).top(), j * pitch);
        ++branches;
    }
    EXPECT_EQ(branches, std::min(shown, 8));  // rows 3 to 10 are all systems
    EXPECT_EQ(grid->TopRow(), 3);
}

TEST_F(HaikanKeitouWindow, PsBranchChosenByDoubleClickAndSavedOnClose)
{
    // Three piping systems: B1F's AC unit alone on 1, 1F's fan coil on 2, its outdoor-air unit on 3.
    for (auto [g, s, pipe, member] : {std::tuple{4, 0, 1, 1}, std::tuple{4, 1, 4, 1}, std::tuple{1, 0, 4, 2},
                                      std::tuple{1, 1, 2, 1}, std::tuple{1, 2, 3, 1}, std::tuple{2, 0, 4, 3},
                                      std::tuple{2, 1, 4, 4}, std::tuple{3, 0, 4, 5}, std::tuple{3, 1, 4, 6}})
        Build().EditKeitou(1, g, s, [&](KeitouRecord& r) {
            r.HaikanKeitou1.SetInt(pipe);
            r.HaikanKeitou2.SetInt(member);
        });
    prompts.AnswerMsgBox("", vb::vbOK);
    Open();
    // The other six systems share number 4 as members 1 to 6, which makes four piping systems.
    ASSERT_EQ(window->Model().HaikanKeitouCount, 4);
    grid->SetActiveCell(1, 2);
    window->RefreshCommands(2);
    EXPECT_TRUE(window->cmdBunkiPS->isEnabled());
    // With more than one other piping system to join, the command has to wait for a target.
    window->cmdBunkiPS->click();
    EXPECT_EQ(window->Model().BunkiMode, 1);
    EXPECT_FALSE(window->cmdBunkiNetu->isEnabled());
    ASSERT_FALSE(prompts.StatusMessages().empty());
    EXPECT_EQ(prompts.StatusMessages().back().text, frmHaikanKeitou::kPrompt);
    EXPECT_NE(grid->CellRect(1, 2), QRect());
    PressKey(grid, Qt::Key_Escape);  // cancels
    EXPECT_EQ(window->Model().BunkiMode, 0);
    EXPECT_EQ(prompts.StatusMessages().back().text, "");
    EXPECT_TRUE(window->cmdBunkiNetu->isEnabled());
    window->cmdBunkiPS->click();
    ClickCell(grid, 2, 7, Qt::RightButton);  // a right-button release cancels too
    EXPECT_EQ(window->Model().BunkiMode, 0);
    grid->SetActiveCell(1, 2);
    window->RefreshCommands(2);
    window->cmdBunkiPS->click();
    DoubleClickCell(grid, 1, 1);  // locked: keeps waiting
    EXPECT_EQ(window->Model().BunkiMode, 1);
    // Row 5 is 1F's fan coil, member 1 of piping system 2, so the waiting unit of row 2 joins as
    // 2/2.
    DoubleClickCell(grid, 2, 5);
    EXPECT_EQ(window->Model().BunkiMode, 0);
    EXPECT_EQ(prompts.StatusMessages().back().text, "");
    EXPECT_TRUE(CloseWindow(window.get()));
    const KeitouRecord r = Read<KeitouRecord>("KEITOU.WK1", SystemRecords::Keitou(4, 0));
    EXPECT_EQ(r.HaikanKeitou1.Int(), 2);
    EXPECT_EQ(r.HaikanKeitou2.Int(), 2);
    // The header character at this offset reads 0 once changed connections have been saved.
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")).substr(195, 1), "0");
}

TEST_F(HaikanKeitouWindow, AnotherPlanEndsAWaitingBranch)
{
    for (const char* name : {"SYSTEM.WK", "KEITOU.WK"})
        std::filesystem::copy_file(WorkPath(std::string(name) + "1"), WorkPath(std::string(name) + "2"));
    // Edited after the copy, so plan 1 alone gets a third piping system; with two, the branch
    // would move at once instead of waiting.
    Build().EditKeitou(1, 1, 1, [](KeitouRecord& r) { r.HaikanKeitou1.SetInt(3); });  // 1F fan coil
    prompts.AnswerMsgBox("", vb::vbOK);
    Open();
    ASSERT_EQ(window->cmbPlan->count(), 2);
    ASSERT_EQ(window->Model().HaikanKeitouCount, 3);
    grid->SetActiveCell(1, 4);
    window->RefreshCommands(4);
    window->cmdBunkiPS->click();
    ASSERT_EQ(window->Model().BunkiMode, 1);
    // Steps to the second and last plan, which is why this arrow is disabled afterwards and the
    // other enabled.
    window->cmdArrow[1]->click();
    EXPECT_EQ(window->Model().CurrentPlan, 2);
    EXPECT_EQ(window->Model().BunkiMode, 0);
    EXPECT_EQ(prompts.StatusMessages().back().text, "");
    EXPECT_FALSE(window->cmdArrow[1]->isEnabled());
    EXPECT_TRUE(window->cmdArrow[0]->isEnabled());
}

}  // namespace
