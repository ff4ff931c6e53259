// The system table editor on the offscreen platform, driven as a user would:
// the opening at the editor's floor, the commands and keys, cell changes,
// the plan list and its arrows, and the save on closing.
#include "design/rooms/frmEditKeitou.h"

#include "design/plans/PlanEditorModel.h"

#include "base/ByteLength.h"
#include "core/modFileBukken.h"
#include "core/modVrkUtilities.h"
#include "core/modGlobal.h"
#include "core/records/SystemRecords.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/FakePlanEditor.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using W = frmEditKeitou;

class EditKeitouWindow : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        // Rows: roof 1, B1 2, 1F 3, 2F 2, 3～5F 2.
        Build().PlanEditorProject();
    }
    void TearDown() override
    {
        window.reset();
        prompts.Verify();
        ProjectFixture::TearDown();
    }
    void Open()
    {
        window = std::make_unique<frmEditKeitou>(editor, nullptr);
        ASSERT_FALSE(window->LoadFailed());
        ShowWindow(window.get());
        grid = window->ssKeitou;
    }
    KeitouRecord Stored(int plan, int group, int slot)
    {
        WorkFileHandle file(WorkPath("KEITOU.WK" + std::to_string(plan)), true);
        KeitouRecord r;
        GetKeitouRec(file, SystemRecords::Keitou(group, slot), r);
        return r;
    }
    int RowOf(int floorId) const
    {
        for (int r = 1; r <= grid->MaxRows(); ++r)
            if ((grid->GetRowItemData(r) >> 16) == floorId) return r;
        return 0;
    }

    vrktest::FakePlanEditor editor;
    ScriptedPrompts prompts;
    std::unique_ptr<frmEditKeitou> window;
    vaSpread* grid = nullptr;
};

TEST_F(EditKeitouWindow, OpensOnTheEditorsFloorWithTheGroupsLabelled)
{
    editor.FloorID = 2;
    Open();
    EXPECT_EQ(window->windowTitle().toStdString(), "系統の編集");
    ASSERT_EQ(grid->MaxRows(), 10);
    const std::vector<std::string> labels{"[RF01]", "[B101]", "[B102]", "[ 101]", "[ 102]",
                                          "[ 103]", "[ 201]", "[ 202]", "[ 301]", "[ 302]"};
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(grid->GetText(0, r), labels[size_t(r - 1)]) << r;
    EXPECT_EQ(grid->GetText(0, 0), "系統No");
    for (int col : {5, 8, 11}) EXPECT_TRUE(grid->ColHidden(col)) << col;
    EXPECT_EQ(grid->LockBackColor(), QColor(255, 255, 225));
    EXPECT_EQ(grid->ActiveRow(), RowOf(2));
    EXPECT_EQ(grid->ActiveCol(), 1);
    EXPECT_EQ(grid->GetRowItemData(RowOf(2)), (2 << 16) | 1);
    // The roof's system is on the sub heat source, a multi-split AC unit.
    EXPECT_EQ(grid->GetText(2, 1), "ｻﾌﾞ");
    EXPECT_EQ(grid->GetText(9, RowOf(1)), "1");
    EXPECT_TRUE(grid->LockedAt(9, 1));
    // One plan: both arrows off.
    EXPECT_EQ(window->cmbPlan->count(), 1);
    EXPECT_FALSE(window->cmdArrow[0]->isEnabled());
    EXPECT_FALSE(window->cmdArrow[1]->isEnabled());
    EXPECT_FALSE(window->cmdArrow[0]->icon().isNull());
}

// Every text of the table shows whole in the font in use: the headings on
// their lines, the cells and a list cell's entries beside its arrow; the
// dialog is wide enough for the grid.
TEST_F(EditKeitouWindow, EveryColumnIsWideEnoughForItsTexts)
{
    Open();
    const QFontMetrics cells(grid->font());
    const QFontMetrics headings(grid->horizontalHeader()->font());
    auto advance = [](const QFontMetrics& m, const std::string& text) {
        int w = 0;
        for (const QString& line : QString::fromStdString(text).trimmed().split(QLatin1Char('\n')))
            w = std::max(w, m.horizontalAdvance(line));
        return w;
    };
    for (int c = 1; c <= grid->MaxCols(); ++c) {
        if (grid->isColumnHidden(c - 1)) continue;
        const int width = grid->columnWidth(c - 1);
        EXPECT_LE(advance(headings, grid->GetText(c, 0)), width) << "heading of column " << c;
        for (int r = 1; r <= grid->MaxRows(); ++r) {
            const bool list = grid->CellTypeAt(c, r) == spread::CellType::ComboBox;
            int text = advance(cells, grid->GetText(c, r));
            if (list)
                for (const std::string& e : grid->ComboItems(c, r)) text = std::max(text, advance(cells, e));
            EXPECT_LE(text + 4 + (list ? 16 : 0), width) << "column " << c << ", row " << r;
        }
    }
    EXPECT_LE(grid->geometry().right(), window->width());
}

TEST_F(EditKeitouWindow, CommandsKeysAndTheDeleteQuestion)
{
    Open();
    const int b1 = RowOf(4);
    ClickCell(grid, 1, b1);
    window->cmdAdd->click();
    EXPECT_EQ(grid->MaxRows(), 11);
    EXPECT_EQ(grid->ActiveRow(), b1 + 2);
    EXPECT_EQ(grid->GetText(0, b1 + 2), "[B103]");
    EXPECT_EQ(grid->GetRowItemData(b1 + 2), (4 << 16) | 0xFFFF);

    // No keeps the row; Yes deletes it, a stored system through the plan editor.
    ClickCell(grid, 1, b1);
    prompts.AnswerMsgBox("この行を削除します。よろしいですか?", vb::vbNo);
    PressKey(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->MaxRows(), 11);
    EXPECT_TRUE(editor.DeletedKeitou.empty());
    prompts.AnswerMsgBox("この行を削除します。よろしいですか?", vb::vbYes);
    window->cmdDelete->click();
    EXPECT_EQ(grid->MaxRows(), 10);
    ASSERT_EQ(editor.DeletedKeitou.size(), 1u);
    EXPECT_EQ(editor.DeletedKeitou[0], (std::array<int16_t, 3>{1, 4, 1}));
    EXPECT_EQ(grid->GetText(0, b1), "[B101]");

    // The Insert key puts a new system before the active row.
    ClickCell(grid, 1, RowOf(2));
    PressKey(grid, Qt::Key_Insert);
    EXPECT_EQ(grid->GetRowItemData(RowOf(2)) & 0xFFFF, 0xFFFF);
    EXPECT_EQ(grid->GetText(0, RowOf(2) + 2), "[ 203]");
}

// Over the real plan editor: deleting a system names the rooms that lose it;
// a system whose stored number was used twice gets a new number at the save,
// and a room that named that number (a system long gone) is told and left
// without, never handed the renumbered system.
TEST_F(EditKeitouWindow, RoomsThatLoseTheirSystemAreNamedAndLeftUnset)
{
    Build().Keitou(1, 2, 2, 1, 2).RoomPlan(1, 2, 0, {2, 3}, 1);
    FixedPlanCanvas canvas;
    clsHeimenzuDrawObject shown;
    PlanEditorModel planEditor(shown, canvas);
    planEditor.LoadFloors();  // 3～5F shown, without rooms
    window = std::make_unique<frmEditKeitou>(planEditor, nullptr);
    ASSERT_FALSE(window->LoadFailed());
    ShowWindow(window.get());
    grid = window->ssKeitou;

    ClickCell(grid, 1, RowOf(1) + 1);  // 1F's system 2, 事務室B's
    prompts.AnswerMsgBox("この行を削除します。よろしいですか?\r\n\r\n次の室のこの系統の設定が解除されます。\r\n"
                         "    1F: 事務室B",
                         vb::vbYes);
    window->cmdDelete->click();
    const KuucyouShituPlan b = Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 1));
    EXPECT_EQ(b.KuucyoukiKeitouID.Int(), 0);
    EXPECT_EQ(b.GaicyoukiKeitouID.Int(), 3) << "its outdoor-air system stays";

    prompts.AnswerMsgBox("次の室が指していた系統番号を新しい系統に付けたため、その室の系統の設定を解除しました。\r\n"
                         "    2F: 事務室C",
                         vb::vbOK);
    EXPECT_TRUE(CloseWindow(window.get()));
    EXPECT_EQ(Stored(1, 2, 2).KeitouID.Int(), 3);
    EXPECT_EQ(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(2, 0)).KuucyoukiKeitouID.Int(), 0);
    EXPECT_EQ(Read<KuucyouShituPlan>("HEIMENZ3.WK1", HeimenzuRecords::Shitu(1, 0)).KuucyoukiKeitouID.Int(), 1)
        << "rooms of the systems kept keep them";
}

TEST_F(EditKeitouWindow, ChoosingAHeatSourceOffersItsUnits)
{
    Open();
    const int row = RowOf(2);
    PickComboEntry(grid, 2, row, 1);  // the sub
    EXPECT_EQ(window->Model().Row(row - 1).HeatSource, 2);
    EXPECT_EQ(grid->ComboItems(3, row).size(), 4u);
    EXPECT_EQ(grid->ComboCurSel(3, row), 0);
    // The sub's combination is not 1: no provider, outdoor-air cooling or piping method.
    EXPECT_TRUE(grid->LockedAt(4, row));
    EXPECT_TRUE(grid->LockedAt(7, row));
    PickComboEntry(grid, 3, row, 1);  // its distributed unit
    EXPECT_EQ(grid->GetText(9, row), "");
}

TEST_F(EditKeitouWindow, ClosingSavesTheTableAndThePlacement)
{
    Open();
    const int row = RowOf(3);
    TypeIntoCell(grid, 1, row, QStringLiteral("上階系統"));
    PressKey(grid, Qt::Key_Return);
    EXPECT_TRUE(CloseWindow(window.get()));
    EXPECT_EQ(RTrim(Stored(1, 3, 0).KeitouName.Text()), "上階系統");
    EXPECT_FALSE(GetPrivateProfileString("KeitouEdit", "Window", "", 256, App().IniFile).empty());
}

TEST_F(EditKeitouWindow, AnotherPlanSavesTheShownOneAndTheEditorFollows)
{
    Build().NetugenSystem(2, 1, [] {
        NetugenSystemRecord r;
        r.NetugenSystemKubunID.SetInt(1);
        return r;
    }());
    KuucyouSystemRecord ac;
    ac.KuucyoukiCode.SetText("0200");
    Build().KuucyouSystem(2, 1, ac);
    Open();
    ASSERT_EQ(window->cmbPlan->count(), 2);
    EXPECT_TRUE(window->cmdArrow[1]->isEnabled());
    window->cmdAdd->click();  // on the active row's group (1F)
    window->cmdArrow[1]->click();
    EXPECT_EQ(editor.PlanNum, 2);
    EXPECT_EQ(window->Model().LoadedPlan(), 2);
    EXPECT_EQ(Stored(1, 1, 3).KeitouID.Int(), 4);
    EXPECT_EQ(grid->MaxRows(), 5);  // plan 2 has no systems
    EXPECT_TRUE(window->cmdArrow[0]->isEnabled());
    EXPECT_FALSE(window->cmdArrow[1]->isEnabled());
    window->cmdArrow[0]->click();
    EXPECT_EQ(editor.PlansSet, (std::vector<int16_t>{1, 2, 1}));
}

TEST_F(EditKeitouWindow, AMasterThatCannotBeReadGivesTheErrorAndWritesNothing)
{
    std::filesystem::remove(MasterPath());
    const auto before = std::filesystem::last_write_time(WorkPath("KEITOU.WK1"));
    prompts.AnswerMsgBox("", vb::vbOK);
    window = std::make_unique<frmEditKeitou>(editor, nullptr);
    EXPECT_TRUE(window->LoadFailed());
    EXPECT_EQ(prompts.ShownPrompts().back().title, "系統の編集");
    EXPECT_TRUE(CloseWindow(window.get()));
    EXPECT_EQ(std::filesystem::last_write_time(WorkPath("KEITOU.WK1")), before);
}

}  // namespace

namespace {

TEST_F(EditKeitouWindow, AProviderRowIsCyanAndItsUserShowsTheInheritedHumidifier)
{
    // 1F: system 1 (an AC unit) takes its outdoor air from system 3, an outdoor-air unit that humidifies.
    Build().FullSchemeMain(1).KeitouAir(1, 1, 0, 1, 3, false).KeitouAir(1, 1, 2, 0, 0, true);
    Open();
    const int user = RowOf(1), provider = RowOf(1) + 2;
    EXPECT_EQ(grid->GetText(4, user), "[ 103] 外調機");
    EXPECT_EQ(grid->GetText(6, user), "(あり)");
    EXPECT_TRUE(grid->LockedAt(6, user));
    const QImage picture = grid->grab().toImage();
    auto colour = [&](int col, int row) {
        const QRect r = grid->CellRect(col, row);
        return picture.pixelColor(r.left() + 3, r.top() + 3);
    };
    for (int col = 1; col <= 3; ++col) {
        EXPECT_EQ(colour(col, provider), QColor(0, 255, 255)) << col;
        EXPECT_EQ(colour(col, user), QColor(255, 255, 255)) << col;
    }
    EXPECT_EQ(colour(9, user), QColor(255, 255, 225));  // locked
}


// The three-storey office: on every floor an AC unit of the main and an
// outdoor-air unit stored on the sub (cooling and heating), a sub that runs
// combined with the main and so offers no units of its own.
class EditKeitouOffice : public EditKeitouWindow {
protected:
    void SetUp() override
    {
        vrktest::ProjectFixture::SetUp();
        UseSampleMaster();
        Build().OfficeProject();
    }
    // The 50-byte records of the plan's table that differ from `before`.
    static std::vector<int> ChangedRecords(const std::string& before, const std::string& after)
    {
        std::vector<int> changed;
        const size_t n = std::max(before.size(), after.size());
        for (size_t at = 0; at < n; at += KeitouRecord::Length)
            if (before.compare(at, KeitouRecord::Length, after, at, KeitouRecord::Length) != 0)
                changed.push_back(static_cast<int>(at / KeitouRecord::Length) + 1);
        return changed;
    }
};

TEST_F(EditKeitouOffice, SteppedThroughAndClosedWithoutAnEditWritesNothing)
{
    ASSERT_EQ(Stored(1, 1, 1).NetugenSystemNo.Int(), 2);
    const auto before = WorkFolderFiles();
    Open();
    for (int i = 0; i < window->cmbPlan->count(); ++i) {
        window->cmbPlan->setCurrentIndex(i);
        emit window->cmbPlan->activated(i);
        ProcessEvents();
    }
    window->cmbPlan->setCurrentIndex(0);
    emit window->cmbPlan->activated(0);
    ProcessEvents();
    grid->setFocus();
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        for (int c = 1; c < W::kCols; ++c) {
            PressKey(grid, Qt::Key_F2);
            if (grid->EditMode()) PressKey(grid, Qt::Key_Escape);
            PressKey(grid, Qt::Key_Right);
        }
        PressKey(grid, Qt::Key_Home);
        PressKey(grid, Qt::Key_Down);
    }
    EXPECT_TRUE(CloseWindow(window.get()));
    EXPECT_TRUE(WorkFolderFiles() == before) << "the work folder changed";
}

TEST_F(EditKeitouOffice, AnEditedRowIsTheOnlyOneSavedAndTheSubsRowsKeepTheirHeatSource)
{
    const std::string before = ReadFile(WorkPath("KEITOU.WK1"));
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    Open();
    const int row = RowOf(2);
    TypeIntoCell(grid, W::ColName, row, QStringLiteral("2F空調"));
    PressKey(grid, Qt::Key_Return);
    EXPECT_TRUE(CloseWindow(window.get()));
    EXPECT_EQ(ChangedRecords(before, ReadFile(WorkPath("KEITOU.WK1"))),
              std::vector<int>{SystemRecords::Keitou(2, 0)});
    EXPECT_EQ(RTrim(Stored(1, 2, 0).KeitouName.Text()), "2F空調");
    for (int floor = 1; floor <= 3; ++floor) {
        SCOPED_TRACE(floor);
        EXPECT_EQ(Stored(1, floor, 1).NetugenSystemNo.Int(), 2);
        EXPECT_EQ(Stored(1, floor, 1).ReidanKubun.Int(), 3);
    }
    // A new name changes no result.
    EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
}

}  // namespace
