// The room settings review on the offscreen platform, driven as a user would:
// the rows and their lines, choosing a use and typing hours, the cells the
// active cell never stands in, the plan list and arrows, and closing.
#include "design/rooms/frmShituKakunin.h"

#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using M = ShituKakuninModel;
namespace fs = std::filesystem;

// Drives the room settings window over a project with four rooms and a sample master, checking the
// grid cells, the combo lists and the records written back. SetUp prepares the files, tests add
// plan copies or remove the master, and Open then loads and shows the window. Edits reach the
// files when the window closes or another plan is chosen, so tests read records after one of these
// steps. TearDown closes a window that is still alive while the scripted prompts and project files
// exist.
class ShituKakuninWindow : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().PlanEditorProject().NamedShituYouto(1, 1, "事務室").NamedShituYouto(2, 2, "会議室");
        // Use 2 runs from 9 to 17 while the rooms are stored with 8 to 18, so choosing it visibly
        // changes both hour cells.
        Build().EditShituYouto(2, [](ShituYoutoRecord& r) {
            r.UntenJikan1.SetInt(9);
            r.UntenJikan2.SetInt(17);
        });
        // Floor 4 is B1F. Its room is written last but heads the list, which shows that rows
        // follow the building's floors and not the floor numbers.
        for (auto [floor, n] : {std::pair{1, 0}, {1, 1}, {2, 0}, {4, 0}}) Build().RoomCommon(floor, n, 1, 1, 8, 18);
        Build().Header("1111111");
    }
    void TearDown() override
    {
        // The pointer is null when a test has already released the window or opened none.
        if (window) CloseWindow(window.get());
        window.reset();
        prompts.Verify();
        ProjectFixture::TearDown();
    }
    void Open()
    {
        window = std::make_unique<frmShituKakunin>();
        ASSERT_FALSE(window->LoadFailed());
        ShowWindow(window.get());
        grid = window->ssShituList;
    }

    ScriptedPrompts prompts;
    std::unique_ptr<frmShituKakunin> window;
    vaSpread* grid = nullptr;
};

TEST_F(ShituKakuninWindow, ShowsTheRoomsWithTheirFloorsAndLines)
{
    Open();
    EXPECT_EQ(window->windowTitle().toStdString(), M::kCaption);
    ASSERT_EQ(grid->MaxRows(), 4);
    const char* names[] = {"倉庫", "事務室A", "事務室B", "事務室C"};
    const char* floors[] = {"B1F", "1F", "1F", "2F"};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(grid->GetText(M::ColName, row), names[row - 1]);
        // Column 0 stands left of the data columns and carries the floor name.
        EXPECT_EQ(grid->GetText(0, row), floors[row - 1]);
        EXPECT_EQ(grid->GetText(M::ColTilde, row), "～");
        EXPECT_EQ(grid->GetText(M::ColUse, row), "事務室");
        EXPECT_EQ(grid->GetText(M::ColStart, row), "8");
    }
    EXPECT_EQ(grid->GetRowItemData(2), 500);
    EXPECT_EQ(grid->LockBackColor(), QColor(255, 255, 225));
    EXPECT_GE(grid->ColWidth(M::ColSystem), 2385);
    EXPECT_EQ(grid->ComboItems(M::ColKeishiki, 3).size(), 4u);
    EXPECT_EQ(grid->ComboItems(M::ColGaicyouki, 2).size(), 2u);  // in the AC unit, or 1F's outdoor-air unit
    // List positions count from 0, so 1 is the second entry, the outdoor-air unit.
    EXPECT_EQ(grid->ComboCurSel(M::ColGaicyouki, 2), 1);
    EXPECT_EQ(window->pnl[8]->text().toStdString(), "運転時間");
    EXPECT_EQ(window->cmbPlan->count(), 1);
    EXPECT_EQ(window->cmbPlan->itemText(0).toStdString(), "プラン１");
    // One plan: both arrows disabled.
    EXPECT_FALSE(window->cmdArrow[0]->isEnabled());
    EXPECT_FALSE(window->cmdArrow[1]->isEnabled());
}

// What a newcomer met: "ﾒｲﾝ ﾌｧﾝｺ" and "天井カセ". Each list column is as wide
// as its longest entry beside the arrow, also in the active cell's editor;
// a system ends in its unit's whole name; the captions follow the columns.
TEST_F(ShituKakuninWindow, ListColumnsShowTheirEntriesWhole)
{
    Open();
    const QFontMetrics metrics(grid->font());
    bool fanCoil = false;
    for (int col : {int(M::ColUse), int(M::ColHoliday), int(M::ColSystem), int(M::ColKeishiki), int(M::ColGaicyouki)})
        for (int row = 1; row <= grid->MaxRows(); ++row)
            for (const std::string& e : grid->ComboItems(col, row)) {
                // The text needs 18 pixels beside it, so an entry 60 pixels wide asks for a column
                // of at least 78. Grid columns count from 1 and Qt's from 0, hence col - 1.
                EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(e)) + 16 + 2, grid->columnWidth(col - 1)) << e;
                // Remembers whether a full unit name turned up at all; without it the width check
                // would also pass on lists of shortened names.
                fanCoil |= e.ends_with("ﾒｲﾝ ﾌｧﾝｺｲﾙ");
            }
    EXPECT_TRUE(fanCoil);
    ClickCell(grid, M::ColKeishiki, 3);
    QComboBox* editor = nullptr;
    // The grid may own several combo boxes; the visible one is the active cell's editor.
    for (QComboBox* c : grid->findChildren<QComboBox*>())
        if (c->isVisible()) editor = c;
    ASSERT_NE(editor, nullptr);
    // With this policy the size hint covers the widest entry, so a hint within the editor's width
    // means that no entry is cut off.
    editor->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    EXPECT_LE(editor->sizeHint().width(), editor->width());
    PressKey(grid, Qt::Key_Escape);
    PressKey(grid, Qt::Key_Escape);
    // The "系統" caption spans its column's new width.
    EXPECT_GE(window->pnl[4]->width(), grid->columnWidth(M::ColSystem - 1));
}

TEST_F(ShituKakuninWindow, ChoosingAUseAndTypingHours)
{
    Open();
    // Position 1 is the second use, 会議室, and its hours replace the room's 8 and 18.
    PickComboEntry(grid, M::ColUse, 2, 1);
    EXPECT_EQ(grid->GetText(M::ColStart, 2), "9");
    EXPECT_EQ(grid->GetText(M::ColEnd, 2), "17");
    // "3" then "0" (past the hours) is refused whole: the 9 stays, never the 3.
    TypeIntoCell(grid, M::ColStart, 2, QStringLiteral("30"));
    // Return ends the edit, so the cell text is read after the input was accepted or refused.
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(M::ColStart, 2), "9");
    TypeIntoCell(grid, M::ColStart, 2, QStringLiteral("3"));
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetText(M::ColStart, 2), "3");
    // Columns 1 and 5 never hold the active cell.
    ClickCell(grid, M::ColName, 3);
    EXPECT_EQ(grid->ActiveCol(), M::ColUse);
    ClickCell(grid, M::ColStart, 3);
    // The click on the tilde moves the active cell on to the end hour and not back to the start.
    ClickCell(grid, M::ColTilde, 3);
    EXPECT_EQ(grid->ActiveCol(), M::ColEnd);
    EXPECT_TRUE(CloseWindow(window.get()));  // closing saves
    // Once released here, TearDown finds no window to close a second time.
    window.reset();
    // Grid row 2 is the first room on 1F, stored as floor 1, room 0.
    const auto c = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(1, 0)).KuucyouShitu;
    EXPECT_EQ(c.ShituYoutoID.Int(), 2);
    // Hours are kept right-aligned in two characters, so a single digit has a leading space.
    EXPECT_EQ(std::string(c.UntenJikan[0].Bytes()), " 3");
    // The flag was 1 in SetUp and drops to 0 because an edit was saved.
    EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag3.Text(), "0");
}

TEST_F(ShituKakuninWindow, ThePlanArrowsSaveThePlanLeft)
{
    // A second set of plan files makes the second plan. They are copied before the edit, so plan 2
    // keeps the original choice.
    for (const char* f : {"SYSTEM.WK", "KEITOU.WK", "HEIMENZ3.WK"})
        fs::copy_file(WorkPath(std::string(f) + "1"), WorkPath(std::string(f) + "2"));
    Open();
    EXPECT_FALSE(window->cmdArrow[0]->isEnabled());
    EXPECT_TRUE(window->cmdArrow[1]->isEnabled());
    // Position 3 is stored as ID 4, since the IDs start at 1.
    PickComboEntry(grid, M::ColKeishiki, 3, 3);
    ClickWidget(window->cmdArrow[1]);
    EXPECT_EQ(window->cmbPlan->currentIndex(), 1);
    EXPECT_TRUE(window->cmdArrow[0]->isEnabled());
    EXPECT_FALSE(window->cmdArrow[1]->isEnabled());
    // The window is still open here, so the value on disk comes from the plan change and not from
    // closing.
    EXPECT_EQ(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 1)).BunsankiKeishikiID.Int(), 4);
    EXPECT_EQ(grid->ComboCurSel(M::ColKeishiki, 3), 1);
    ClickWidget(window->cmdArrow[0]);
    // Returning to plan 1 shows its saved choice again, not the one just shown for plan 2.
    EXPECT_EQ(grid->ComboCurSel(M::ColKeishiki, 3), 3);
}

TEST_F(ShituKakuninWindow, ClosingWithoutEditsWritesNothing)
{
    const std::string h1 = ReadFile(WorkPath("HEIMENZ1.WK$")), h3 = ReadFile(WorkPath("HEIMENZ3.WK1"));
    // Rewriting the same bytes would pass a content comparison; the file time would give it away.
    const auto t1 = fs::last_write_time(WorkPath("HEIMENZ1.WK$"));
    Open();
    ClickWidget(window->cmdClose);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ1.WK$")), h1);
    EXPECT_EQ(ReadFile(WorkPath("HEIMENZ3.WK1")), h3);
    EXPECT_EQ(fs::last_write_time(WorkPath("HEIMENZ1.WK$")), t1);
    EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag3.Text(), "1");
}

TEST_F(ShituKakuninWindow, AMasterThatCannotBeOpenedIsToldAndNothingOpens)
{
    fs::remove(MasterPath());
    prompts.AnswerMsgBox("", vb::vbOK);
    // The failure is already known after construction, without showing the form. It is a local
    // object, so the fixture's window stays null.
    frmShituKakunin form;
    EXPECT_TRUE(form.LoadFailed());
    ASSERT_FALSE(prompts.ShownPrompts().empty());
    EXPECT_EQ(prompts.ShownPrompts().back().title, M::kCaption);
}

}  // namespace
