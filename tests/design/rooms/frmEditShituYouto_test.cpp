// The room-use editor on the offscreen platform, driven as a user would:
// typing into the grid, the leave-cell rule, the keys and buttons, the
// messages, and the save and placement on closing.
#include "design/rooms/frmEditShituYouto.h"

#include "core/modGlobal.h"
#include "platform/profile.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>

namespace {

using dialogunits::Px;
using dialogunits::Py;
using Model = ShituYoutoTableModel;

// Drives the room-use window through its grid, keys and buttons, with a fake plan editor to say
// which uses are taken and scripted answers for the message boxes. A test stores its uses, opens
// the window, acts, and then checks cells, row data or the saved files. Row data tells the rows
// apart: 0 for an empty row, -1 for a new use, otherwise the stored use's ID.
class EditShituYoutoWindow : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().Header("1111111");
    }
    void TearDown() override
    {
        // The window goes first, while the editor and prompts it works with still exist, and
        // before Verify so that a message raised on the way out is counted too.
        window.reset();
        prompts.Verify();
        ProjectFixture::TearDown();
    }
    // Stores uses 1 to count, named "use1", "use2" and so on. Call it before Open, because the
    // window loads the table when it is constructed.
    void Uses(int count)
    {
        for (int i = 1; i <= count; ++i) Build().NamedShituYouto(i, i, "use" + std::to_string(i));
    }
    void Open()
    {
        window = std::make_unique<frmEditShituYouto>(editor, nullptr);
        ASSERT_FALSE(window->LoadFailed());
        ShowWindow(window.get());
        // Borrowed from the window, so it is valid no longer than the window is.
        grid = window->ssShituYouto;
    }
    std::string Cell(int col, int row) const { return grid->GetText(col, row); }

    vrktest::FakePlanEditor editor;
    ScriptedPrompts prompts;
    std::unique_ptr<frmEditShituYouto> window;
    vaSpread* grid = nullptr;
};

TEST_F(EditShituYoutoWindow, NameTypedIntoAnEmptyTableFillsTheDefaults)
{
    Open();
    EXPECT_FALSE(window->cmdCopy->isEnabled());
    EXPECT_TRUE(window->cmdInsert->isEnabled());
    TypeIntoCell(grid, 1, 1, QStringLiteral("事務室"));
    PressKey(grid, Qt::Key_Return);
    // One entry per column from 1 to kCols, hence the col - 1 below. Typing the name alone must
    // fill the other twelve.
    const std::vector<std::string> expected = {"事務室", "1", "24", "26", "50", "24", "50", "0.10", "椅座安静",
                                               "0",      "0", "0",  "事務所"};
    for (int col = 1; col <= Model::kCols; ++col) EXPECT_EQ(Cell(col, 1), expected[size_t(col - 1)]) << col;
    EXPECT_EQ(grid->GetRowItemData(1), -1);

    // A move into column 5 of an empty row lands on its name.
    ClickCell(grid, 5, 3);
    EXPECT_EQ(grid->ActiveCol(), 1);
    EXPECT_EQ(grid->ActiveRow(), 3);
    EXPECT_EQ(grid->LeftCol(), 1);
    // Blanks alone start no use.
    TypeIntoCell(grid, 1, 3, QStringLiteral("  "));
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetRowItemData(3), 0);
    EXPECT_EQ(Cell(2, 3), "");

    // Back in the use's row, Copy is offered.
    ClickCell(grid, 1, 1);
    EXPECT_TRUE(window->cmdCopy->isEnabled());
}

TEST_F(EditShituYoutoWindow, NumberCellsFilterTheirKeysAndReplaceTheText)
{
    Uses(2);
    Open();
    ClickCell(grid, 2, 1);
    TypeInto(grid, QStringLiteral("25"));
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(Cell(2, 1), "8") << "25 past the range refused whole: the 8 stays, never the 2 before the 5";
    TypeInto(grid, QStringLiteral("2"));
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(Cell(2, 1), "2") << "typing replaced the 8";

    ClickCell(grid, 8, 1);
    // The second point is dropped and the rest kept, unlike the number past its range above; 1.5
    // is then shown with two decimals.
    TypeInto(grid, QStringLiteral("1.5."));
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(Cell(8, 1), "1.50");

    // Values at the edge that must be accepted: 24 in column 2, where 25 was refused, and a plain
    // 0 in column 3.
    for (auto [col, typed] : {std::pair{2, "24"}, std::pair{3, "0"}}) {
        ClickCell(grid, col, 2);
        TypeInto(grid, QString::fromUtf8(typed));
        PressKey(grid, Qt::Key_Return);
        EXPECT_EQ(Cell(col, 2), typed);
    }

    // The name column too is typed over after a click; F2 on the active
    // cell, clicked again, adds at the end, in a name as in a number.
    ClickCell(grid, 1, 2);
    TypeInto(grid, QStringLiteral("hall"));
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(Cell(1, 2), "hall");
    for (auto [col, expected] : {std::pair{1, "hall0"}, std::pair{2, "20"}}) {
        // The row is 2 for the name column and 1 for the number column, where "hall" and "2" were
        // left above. Appending 0 therefore gives "hall0" and "20".
        ClickCell(grid, col, 1 + (col == 1));
        ClickCell(grid, col, 1 + (col == 1));
        PressKey(grid, Qt::Key_F2);
        TypeInto(grid, QStringLiteral("0"));
        PressKey(grid, Qt::Key_Return);
        EXPECT_EQ(Cell(col, 1 + (col == 1)), expected);
    }
    // A list takes no typing: its entry stays.
    const std::string activity = Cell(Model::ColActivity, 2);
    // Reaches the list by keyboard from the column on its left, so that no click lands on the list
    // cell itself.
    ClickCell(grid, Model::ColActivity - 1, 2);
    PressKey(grid, Qt::Key_Right);
    TypeInto(grid, QStringLiteral("x"));
    EXPECT_FALSE(grid->EditMode());
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(Cell(Model::ColActivity, 2), activity);
}

TEST_F(EditShituYoutoWindow, DeleteAsksThePlanEditorOnlyForStoredUses)
{
    Uses(3);
    // The fake editor reports use 2 as taken by a room, so deleting it is refused outright,
    // without the delete question.
    editor.UsedShituYouto = {2};
    Open();
    ClickCell(grid, 1, 2);
    prompts.AnswerMsgBox(Model::kUsedByRoom, vb::vbOK);
    PressKey(grid, Qt::Key_Delete);
    EXPECT_EQ(Cell(1, 2), "use2");
    EXPECT_EQ(grid->GetRowItemData(2), 2);
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbCritical);
    EXPECT_EQ(prompts.ShownPrompts().back().title, Model::kCaption);

    // A copy is new: it goes after the question alone, even with the answer No first.
    window->cmdCopy->click();
    // Three uses are stored, so the copy lands in row 4, the first empty one.
    EXPECT_EQ(Cell(1, 4), "use2");
    ClickCell(grid, 1, 4);
    // Marks -1 and 0 as used as well. If the window asked the editor about the new row under its
    // row data, the refusal would appear in place of the question.
    editor.UsedShituYouto = {-1, 0, 2};
    prompts.AnswerMsgBox(Model::kDeleteQuestion, vb::vbNo);
    window->cmdDelete->click();
    EXPECT_EQ(Cell(1, 4), "use2");
    prompts.AnswerMsgBox(Model::kDeleteQuestion, vb::vbYes);
    window->cmdDelete->click();
    EXPECT_EQ(Cell(1, 4), "");
    EXPECT_EQ(grid->GetRowItemData(4), 0);

    // The Insert key inserts an empty row before the active one.
    ClickCell(grid, 3, 1);
    // Pressed in column 3, but the new row is empty, so the cursor must end up on its name.
    PressKey(grid, Qt::Key_Insert);
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(1, 2), "use1");
    EXPECT_EQ(grid->ActiveCol(), 1);
}

TEST_F(EditShituYoutoWindow, FullTableOffersNoInsertOrCopy)
{
    Uses(100);
    Open();
    EXPECT_FALSE(window->cmdInsert->isEnabled());
    EXPECT_FALSE(window->cmdCopy->isEnabled());
    // The key does not pass through the disabled button, so it needs the limit of 100 rows too.
    PressKey(grid, Qt::Key_Insert);
    EXPECT_EQ(Cell(1, 1), "use1");
}

TEST_F(EditShituYoutoWindow, NoNameInTheLastEmptyRowOnceIds1To99AreTaken)
{
    // Leaves row 100 free but no ID to give it. The typed name is taken back and the row stays
    // empty, with row data 0.
    Uses(99);
    Open();
    prompts.AnswerMsgBox(Model::kNewUseRefused, vb::vbOK);
    TypeIntoCell(grid, 1, 100, QStringLiteral("食堂"));
    PressKey(grid, Qt::Key_Return);
    EXPECT_EQ(Cell(1, 100), "");
    EXPECT_EQ(grid->GetRowItemData(100), 0);
}

TEST_F(EditShituYoutoWindow, ClosingSavesTheTableAndThePlacement)
{
    Uses(2);
    Open();
    TypeIntoCell(grid, 1, 3, QStringLiteral("食堂"));
    // Closing with the edit still open takes it.
    EXPECT_TRUE(CloseWindow(window.get()));
    // IDs 1 and 2 are taken, so the new use gets 3 and is stored in record 3.
    EXPECT_EQ(Read<ShituYoutoRecord>("SHITUYOU.WK$", 3).ShituYoutoID.Int(), 3);
    // SetUp built the header with a string of ones; after a changed table is saved, this byte must
    // be '0'.
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")).at(193), '0');
    EXPECT_FALSE(GetPrivateProfileString("ShituYoutoEdit", "Window", "", 256, App().IniFile).empty());
}

TEST_F(EditShituYoutoWindow, SavedSizeCentredGridFollowsTheWindowEscapeKeepsItOpen)
{
    Uses(1);
    // The size of 700 by 400 is honoured, but the position 5,5 is not: the window must open
    // centred on its screen.
    WritePrivateProfileString("ShituYoutoEdit", "Window", "5,5,700,400,0", App().IniFile);
    Open();
    EXPECT_EQ(window->size(), QSize(700, 400));
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_NEAR(window->frameGeometry().center().x(), screen.center().x(), 2);
    // The grid keeps a margin of Px(120) at both sides and Py(120) below, and leaves Py(600) above
    // it. The resize to 800 by 500 must change its size by exactly the same 100 pixels each way.
    EXPECT_EQ(grid->geometry(), QRect(Px(120), Py(600), 700 - 2 * Px(120), 400 - Py(600) - Py(120)));
    window->resize(800, 500);
    ProcessEvents();
    EXPECT_EQ(grid->size(), QSize(800 - 2 * Px(120), 500 - Py(600) - Py(120)));

    // Escape dismisses a QDialog by default, so staying visible takes handling by the window.
    PressKey(window->cmdClose, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(EditShituYoutoWindow, OpenedModallyAndClosedByItsButton)
{
    Uses(1);
    bool shown = false;
    // Registered before the call below, which does not return until the dialog is closed; the
    // callback closes it by clicking its button.
    WhenModalShown([&](QWidget* dialog) {
        shown = dialog->windowTitle() == QString::fromUtf8(Model::kCaption);
        auto* w = static_cast<frmEditShituYouto*>(dialog);
        w->cmdClose->click();
    });
    EXPECT_TRUE(EditShituYouto(nullptr, editor));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(GetPrivateProfileString("ShituYoutoEdit", "Window", "", 256, App().IniFile).empty());
}

TEST_F(EditShituYoutoWindow, MissingMasterKeepsTheWindowClosed)
{
    Uses(1);
    std::filesystem::remove(MasterPath());
    prompts.AnswerMsgBox("", vb::vbOK);
    EXPECT_FALSE(EditShituYouto(nullptr, editor));
    EXPECT_EQ(prompts.ShownPrompts().back().title, Model::kCaption);
    // The table on disk keeps the size that one stored use gives it, so the failed opening has not
    // emptied or extended it.
    EXPECT_EQ(ReadFile(WorkPath("SHITUYOU.WK$")).size(), 60u);
}

TEST_F(EditShituYoutoWindow, FailedSaveKeepsTheWindowOpen)
{
    Uses(1);
    Open();
    std::filesystem::remove(WorkPath("SHITUYOU.WK$"));
    // A directory under the table's name makes writing the file fail, whatever rights the test
    // runs with.
    std::filesystem::create_directory(WorkPath("SHITUYOU.WK$"));
    prompts.AnswerMsgBox("", vb::vbOK);
    EXPECT_FALSE(CloseWindow(window.get()));
    // Removes the empty directory, so the second close can create the file anew. "use1" can then
    // come only from the table the window still held after the failed save.
    std::filesystem::remove(WorkPath("SHITUYOU.WK$"));
    EXPECT_TRUE(CloseWindow(window.get()));
    EXPECT_EQ(Read<ShituYoutoRecord>("SHITUYOU.WK$", 1).ShituYoutoName.Text().substr(0, 4), "use1");
}

}  // namespace
