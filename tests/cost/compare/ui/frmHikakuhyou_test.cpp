// The comparison table offscreen on the cost project (plans 1 and 3) with
// the comparison headings of a new project.
#include "cost/compare/frmHikakuhyou.h"

#include "core/ProjectFile.h"
#include "core/modFileBukkenInit.h"
#include "core/modGlobal.h"
#include "cost/compare/frmHikakuTokuchoubun.h"
#include "platform/qt/vaSpread.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

#include <filesystem>

namespace {

// Drives the comparison table, whose three grids (systems with diagrams, item entries with
// ratings, cost figures) share one current plan that also decides which commands are enabled.
// Tests click, type and pick as a user would, then check cells, focus, stored records or file
// times. The diagram dialog is replaced by a hook that notes the plan asked for in diagramAskedFor
// and answers with changedDiagrams, so a test sets that array before opening the diagram.
class HikakuhyouTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        App().PictureDir = std::string(VRK_BINARY_DIR) + "/bin/";
        Build().CostProject();
        InitNewBukken();
        frmHikakuhyou::SetSystemZuDialog([this](QWidget*, int plan) {
            diagramAskedFor.push_back(plan);
            return changedDiagrams;
        });
    }
    void TearDown() override
    {
        // The hook is static and captures this fixture, so it must be gone before the fixture is,
        // or a later window would call into a dead object.
        frmHikakuhyou::SetSystemZuDialog(nullptr);
        ProjectFixture::TearDown();
    }
    static bool CommandsOn(const frmHikakuhyou& w)
    {
        // One button stands for the group: the other two and the three menu actions must agree
        // with it, so the result speaks for all six. Closing has to stay possible in either state.
        const bool on = w.cmdSystemZu->isEnabled();
        for (const QPushButton* b : {w.cmdBikou, w.cmdGraph}) EXPECT_EQ(b->isEnabled(), on);
        for (const QAction* a : {w.mnuFileSystemZu, w.mnuFileBikou, w.mnuFileGraph}) EXPECT_EQ(a->isEnabled(), on);
        EXPECT_TRUE(w.cmdClose->isEnabled());
        return on;
    }
    // A bitmap of w × h: red, with a blue top-left pixel.
    void StoreDiagram(int plan, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(Qt::red);
        image.setPixelColor(0, 0, Qt::blue);
        // A failed ASSERT leaves only this helper; the calling test would run on.
        ASSERT_TRUE(image.save(QString::fromStdString(WorkPath("SYSTEMZU.WK" + std::to_string(plan))), "BMP"));
    }

    ScriptedPrompts prompts;
    std::vector<int> diagramAskedFor;
    // Index 0 is plan 1, so {false, false, true} reports plan 3 as changed.
    std::array<bool, 3> changedDiagrams{};
};

TEST_F(HikakuhyouTest, TheGridsShowSystemsDiagramsItemsAndFiguresOfTheExistingPlans)
{
    // Only the distribution code is set, so plan 3's name in row 3 has a single part, where plan
    // 1's has two joined by ＋.
    KuucyouSystemRecord fanCoil;
    fanCoil.BunsankiCode.SetText("0202");
    Build().KuucyouSystem(3, 1, fanCoil);
    frmHikakuhyou w;
    ShowWindow(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("総合比較表"));
    EXPECT_FALSE(w.Refused());
    const char* plan1[] = {"空冷ヒートポンプチラー", "空冷ヒートポンプチラー", "空調機＋ファンコイル",
                           "ビル用マルチ", "ビル用マルチ", "空調機＋マルチ室内機"};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(w.ssSystem->GetText(1, r), plan1[r - 1]) << r;
        EXPECT_EQ(w.ssSystem->GetText(2, r), "") << r;
    }
    EXPECT_EQ(w.ssSystem->GetText(3, 3), "ファンコイル") << "a distributed unit alone has no ＋";
    EXPECT_EQ(w.ssSystem->GetText(2, 0), "プラン２");

    // Each existing plan's standard diagram, drawn once; plan 2's cell is locked.
    EXPECT_EQ(w.DiagramDraws(1), 1);
    EXPECT_EQ(w.DiagramDraws(2), 0);
    EXPECT_EQ(w.DiagramDraws(3), 1);
    EXPECT_TRUE(w.ssSystem->LockedAt(2, 7));
    EXPECT_FALSE(w.ssSystem->LockedAt(1, 7));
    // The grid's own calls count cells from 1 with the headings at 0, whereas Qt's columnWidth and
    // rowHeight count from 0: the diagram cell (1, 7) is column 0, row 6.
    EXPECT_EQ(w.Diagram(1).size(), QSize(w.ssSystem->columnWidth(0), w.ssSystem->rowHeight(6)));

    EXPECT_EQ(w.ssSeinou->GetText(1, 1), "経済性");
    EXPECT_EQ(w.ssSeinou->GetText(2, 8), "騒音・振動");
    // Columns 1 and 2 hold the headings; plan p has its entry in column 2p + 1 and its rating in
    // 2p + 2, so plan 3 uses 7 and 8.
    EXPECT_EQ(w.ssSeinou->ComboItems(3, 1), (std::vector<std::string>{"他案より安価", "標準的", "他案より高価"}));
    // Locked for two different reasons: column 4 is plan 1's rating, which has no entry yet to
    // rate, and column 5 belongs to the missing plan 2.
    EXPECT_TRUE(w.ssSeinou->LockedAt(4, 1));
    EXPECT_TRUE(w.ssSeinou->LockedAt(5, 1));
    EXPECT_TRUE(w.ssSeinou->ColHidden(9));
    // The figure is in thousands of yen: plan 1's initial cost of 250,000,000 shows as 250,000.
    EXPECT_EQ(w.ssHyouka->GetText(1, 1), "    250,000 千円   ");
    EXPECT_EQ(w.ssHyouka->GetText(3, 4), "        280 ㎡     ");
    EXPECT_TRUE(w.ssHyouka->LockedAt(2, 5));
    EXPECT_EQ(w.ssHyouka->ComboItems(1, 5)[2], "            ◎");
    EXPECT_EQ(w.CurrentPlan(), 1);
    EXPECT_TRUE(CommandsOn(w));
}

// A plan whose running cost leaves something to be said (the day's mode's
// lines) is marked ※ beside its energy cost and annual total, as the
// printed table marks it, the note under the figures saying why; the
// initial cost and the other plan are not.
TEST_F(HikakuhyouTest, APlansRunningCostWithLimitsIsMarkedBesideItsFigures)
{
    Build().UnchargedLines(1, {{1, 1, "メインシステム (1～3F)", 2000, 20000, 50}});
    frmHikakuhyou w;
    ShowWindow(&w);
    for (int row : {2, 3}) {
        // Sizes are in UTF-8 bytes: the space and the three-byte mark make a tail of 4, which must
        // be the very end of the text, with no padding after it.
        EXPECT_EQ(w.ssHyouka->GetText(1, row).substr(w.ssHyouka->GetText(1, row).size() - std::string(" ※").size()),
                  " ※")
            << row;
        EXPECT_EQ(w.ssHyouka->GetText(3, row).find("※"), std::string::npos) << row;
    }
    EXPECT_EQ(w.ssHyouka->GetText(1, 1).find("※"), std::string::npos);
}

// Beside a plan marked (不完全) the ※ shows whole: the figure's padding
// gives way, never a mark.
TEST_F(HikakuhyouTest, BesideAnIncompletePlanTheMarkShowsWhole)
{
    Build().UnchargedLines(1, {{1, 1, "メインシステム (1～3F)", 2000, 20000, 50}});
    Build().EditSougouP(1, [](SougouPRecord& r) { r.FukanzenFLG.SetText("1"); });
    frmHikakuhyou w;
    ShowWindow(&w);
    const QFontMetrics metrics(w.ssHyouka->font());
    for (int row : {1, 2, 3}) {
        const std::string text = w.ssHyouka->GetText(1, row);
        EXPECT_EQ(text.rfind("(不完全)", 0), 0u) << text;
        if (row > 1) {
            EXPECT_EQ(text.substr(text.size() - std::string(" ※").size()), " ※") << text;
        }
        // Trailing blanks may be cut off unseen, so only the text up to the last visible character
        // has to fit.
        QString drawn = QString::fromStdString(text);
        while (drawn.endsWith(QLatin1Char(' '))) drawn.chop(1);
        // Measured in the grid's own font, with 5 pixels to spare inside plan 1's column.
        EXPECT_LE(metrics.horizontalAdvance(drawn) + 5, w.ssHyouka->columnWidth(0)) << text;
    }
}

// A mark shows whole beside its arrow, also in the active cell's editor,
// and each plan's two columns stay in line with the plan's column above.
TEST_F(HikakuhyouTest, TheMarksShowWholeAndThePlanColumnsStayInLine)
{
    // An entry with its rating opens plan 1's first rating cell, which stays locked while the
    // entry is empty.
    Build().EditSougouP(1, [](SougouPRecord& r) {
        r.Seinou[0][0].Text.SetText("他案より安価");
        r.Seinou[0][0].Hyouka.SetText("3");
    });
    frmHikakuhyou w;
    ShowWindow(&w);
    vaSpread* g = w.ssSeinou;
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(g->columnWidth(2 * p) + g->columnWidth(2 * p + 1), w.ssSystem->columnWidth(p - 1)) << p;
    const int rating = 4;  // plan 1
    int row = 1;
    // Looks for the first open list cell in the rating column instead of assuming its row; the
    // bound is tested first so no row past the last is read, and the ASSERT below catches a search
    // that found none.
    while (row <= g->MaxRows() && (g->CellTypeAt(rating, row) != spread::CellType::ComboBox || g->LockedAt(rating, row)))
        ++row;
    ASSERT_LE(row, g->MaxRows());
    ClickCell(g, rating, row);
    QComboBox* editor = nullptr;
    // The grid may own several combo boxes; the visible one is the active cell's editor.
    for (QComboBox* c : g->findChildren<QComboBox*>())
        if (c->isVisible()) editor = c;
    ASSERT_NE(editor, nullptr);
    ASSERT_GT(editor->count(), 1);
    // With this policy the size hint covers the longest entry plus the arrow, so a hint no wider
    // than the box means that no mark is cut.
    editor->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    EXPECT_LE(editor->sizeHint().width(), editor->width());
    PressKey(g, Qt::Key_Escape);
    PressKey(g, Qt::Key_Escape);
}

TEST_F(HikakuhyouTest, EnteringPlanTwosColumnsDisablesTheCommands)
{
    frmHikakuhyou w;
    ShowWindow(&w);
    // Locked cells only: a click on an open list cell drops its list.
    const struct {
        vaSpread* grid;
        int col, row, plan;
    } steps[] = {{w.ssSeinou, 5, 2, 2}, {w.ssSeinou, 8, 2, 3}, {w.ssSeinou, 1, 4, 3}, {w.ssSeinou, 6, 4, 2},
                 {w.ssSeinou, 1, 2, 2}, {w.ssHyouka, 3, 2, 3}, {w.ssHyouka, 2, 2, 2}, {w.ssSystem, 1, 7, 1},
                 {w.ssSystem, 2, 7, 2}};
    // The order of the steps matters. A heading column keeps the plan that was current: column 1
    // gives 3 after the click on column 8, and 2 after the one on column 6. In the system and
    // figure grids the column number is the plan itself.
    for (const auto& s : steps) {
        ClickCell(s.grid, s.col, s.row);
        EXPECT_EQ(w.CurrentPlan(), s.plan) << s.grid->objectName().toStdString() << " " << s.col;
        EXPECT_EQ(CommandsOn(w), s.plan != 2) << s.grid->objectName().toStdString() << " " << s.col;
    }
    // The name rows take no active cell.
    ClickCell(w.ssSystem, 3, 2);
    // Still the cell of the last step above.
    EXPECT_EQ(w.ssSystem->ActiveRow(), 7);
    EXPECT_EQ(w.ssSystem->ActiveCol(), 2);
}

TEST_F(HikakuhyouTest, TheDiagramRowOpensTheDiagramDialogAndRedrawsOnlyChangedDiagrams)
{
    frmHikakuhyou w;
    ShowWindow(&w);
    ClickCell(w.ssSystem, 3, 7);
    changedDiagrams = {false, false, true};
    // The picture must be on disk before Return, because the redraw follows as soon as the hook
    // reports plan 3 as changed.
    StoreDiagram(3, 40, 10);
    PressKey(w.ssSystem, Qt::Key_Return);
    EXPECT_EQ(diagramAskedFor, std::vector<int>{3});
    EXPECT_EQ(w.DiagramDraws(1), 1);
    // One draw on opening and one after the dialog; plan 1, reported unchanged, stays at one.
    EXPECT_EQ(w.DiagramDraws(3), 2);
    // The stored 40 × 10 bitmap fills the width, centred down the cell.
    const QImage& d = w.Diagram(3);
    // At full width the picture is a quarter as high as it is wide: a cell of 173 × 156 would get
    // 173 × 43 starting near row 56. So the centre is red, while row 1 is still the grid's base
    // colour.
    EXPECT_EQ(d.pixelColor(d.width() / 2, d.height() / 2), QColor(Qt::red));
    EXPECT_EQ(d.pixelColor(d.width() / 2, 1), w.ssSystem->palette().color(QPalette::Base));

    changedDiagrams = {true, false, false};
    DoubleClickCell(w.ssSystem, 1, 7);
    EXPECT_EQ(diagramAskedFor, (std::vector<int>{3, 1}));
    EXPECT_EQ(w.DiagramDraws(1), 2);
    EXPECT_EQ(w.DiagramDraws(3), 2);
    // Nothing on the column of the missing plan.
    DoubleClickCell(w.ssSystem, 2, 7);
    // The double click has left plan 2's cell active, so the key is tried on the missing plan as
    // well.
    PressKey(w.ssSystem, Qt::Key_Return);
    EXPECT_EQ(diagramAskedFor.size(), 2u);
}

TEST_F(HikakuhyouTest, KeysCarryTheFocusBetweenTheGridsAndEnterOpensTheRemarks)
{
    frmHikakuhyou w;
    ShowWindow(&w);
    ClickCell(w.ssSystem, 3, 7);
    PressKey(w.ssSystem, Qt::Key_Down);
    ASSERT_TRUE(w.ssSeinou->hasFocus());
    // Row 7 is the last of the system grid; Down from plan 3 arrives in that plan's entry column,
    // 2 × 3 + 1 = 7.
    EXPECT_EQ(w.ssSeinou->ActiveCol(), 7);
    EXPECT_EQ(w.ssSeinou->ActiveRow(), 1);
    // Enter on a locked rating steps right, but the last one stays in column 8.
    ClickCell(w.ssSeinou, 8, 1);
    PressKey(w.ssSeinou, Qt::Key_Return);
    EXPECT_EQ(w.ssSeinou->ActiveCol(), 8);
    EXPECT_EQ(w.CurrentPlan(), 3);
    ClickCell(w.ssSeinou, 4, 1);
    PressKey(w.ssSeinou, Qt::Key_Return);
    // Column 5 is plan 2's, so this step also turns the commands off.
    EXPECT_EQ(w.ssSeinou->ActiveCol(), 5);
    EXPECT_FALSE(CommandsOn(w));
    // Up from the sub-heading column goes to plan 1's diagram.
    for (int i = 0; i < 3; ++i) PressKey(w.ssSeinou, Qt::Key_Left);
    ASSERT_EQ(w.ssSeinou->ActiveCol(), 2);
    PressKey(w.ssSeinou, Qt::Key_Up);
    ASSERT_TRUE(w.ssSystem->hasFocus());
    EXPECT_EQ(w.ssSystem->ActiveCol(), 1);
    EXPECT_EQ(w.CurrentPlan(), 1);

    ClickCell(w.ssSystem, 3, 7);
    PressKey(w.ssSystem, Qt::Key_Down);
    // From row 1, seven steps reach row 8, the last; the next Down leaves for the figures, where
    // entry column 7 becomes plan column 3.
    for (int i = 0; i < 7; ++i) PressKey(w.ssSeinou, Qt::Key_Down);
    ASSERT_EQ(w.ssSeinou->ActiveRow(), 8);
    PressKey(w.ssSeinou, Qt::Key_Down);
    ASSERT_TRUE(w.ssHyouka->hasFocus());
    EXPECT_EQ(w.ssHyouka->ActiveCol(), 3);
    EXPECT_EQ(w.ssHyouka->ActiveRow(), 1);
    int shownPlan = 0;
    // Set up before Return is pressed: the memo runs modally, so the key press comes back only
    // after the callback has rejected the dialog.
    WhenModalShown([&](QWidget* dialog) {
        auto* memo = qobject_cast<frmHikakuTokuchoubun*>(dialog);
        ASSERT_TRUE(memo);
        EXPECT_EQ(memo->windowTitle(), QStringLiteral("備考"));
        shownPlan = memo->ShownPlan();
        memo->reject();
    });
    PressKey(w.ssHyouka, Qt::Key_Return);
    EXPECT_EQ(shownPlan, 3);
    ShowWindow(&w);  // active again, as after any modal dialog
    PressKey(w.ssHyouka, Qt::Key_Up);
    ASSERT_TRUE(w.ssSeinou->hasFocus());
    // The way back mirrors the way down: plan 3's column again, entered at the bottom row.
    EXPECT_EQ(w.ssSeinou->ActiveCol(), 7);
    EXPECT_EQ(w.ssSeinou->ActiveRow(), 8);
}

TEST_F(HikakuhyouTest, ClosingStoresTheChoicesAndAnUnchangedCloseWritesNothing)
{
    const auto times = [&] {
        std::vector<std::filesystem::file_time_type> t;
        for (const char* name : {"SOUGOU.WK$", "SOUGOUP.WK1", "SOUGOUP.WK3"})
            t.push_back(std::filesystem::last_write_time(WorkPath(name)));
        return t;
    };
    // Backdated by an hour, so that even a write within the clock resolution of the file system
    // changes the time. The snapshot is taken after this.
    for (const char* name : {"SOUGOU.WK$", "SOUGOUP.WK1", "SOUGOUP.WK3"})
        std::filesystem::last_write_time(WorkPath(name), std::filesystem::last_write_time(WorkPath(name)) -
                                                             std::chrono::hours(1));
    const auto before = times();
    {
        frmHikakuhyou w;
        ShowWindow(&w);
        // Moving the active cell alone must not count as a change.
        ClickCell(w.ssHyouka, 3, 1);
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_EQ(times(), before);
    {
        frmHikakuhyou w;
        ShowWindow(&w);
        // Picking an entry unlocks its rating, which is then set. The new item chosen in column 1
        // clears both of its rows, and row 2 gets an entry again but no rating. That is why plan 1
        // is stored below with 小さい and a rating position of -1.
        PickComboEntry(w.ssSeinou, 3, 2, 2);
        EXPECT_FALSE(w.ssSeinou->LockedAt(4, 2));
        PickComboEntry(w.ssSeinou, 4, 2, 0);
        PickComboEntry(w.ssHyouka, 1, 5, 2);
        PickComboEntry(w.ssSeinou, 1, 1, 5);  // スペース: both rows' entries go
        EXPECT_EQ(w.ssSeinou->GetText(2, 2), "屋上設置面積");
        PickComboEntry(w.ssSeinou, 3, 2, 0);
        // An entry of one's own, typed from the diagram row down.
        ClickCell(w.ssSystem, 3, 7);
        PressKey(w.ssSystem, Qt::Key_Down);
        CommitInput(w.ssSeinou, "屋上に余裕あり");
        // Return takes over the typed text, and only then does the rating beside it unlock.
        PressKey(w.ssSeinou, Qt::Key_Return);
        EXPECT_EQ(w.ssSeinou->GetText(7, 1), "屋上に余裕あり");
        EXPECT_FALSE(w.ssSeinou->LockedAt(8, 1));
        EXPECT_TRUE(CloseWindow(&w));
    }
    const auto sougou = Read<SougouKoumokuRecord>("SOUGOU.WK$", 1);
    // Fields are padded with blanks to a fixed CP932 width: 4 characters of 2 bytes plus 2 blanks
    // make 10. Entries have 38: 6 + 32 for 小さい, 14 + 24 for plan 3's text.
    EXPECT_EQ(sougou.Koumoku[0].KoumokuName.Text(), "スペース  ");
    const auto plan1 = Read<SougouPRecord>("SOUGOUP.WK1", 1);
    // The first index is the line within the item and the second the item, so grid row 2 is
    // [1][0].
    EXPECT_EQ(plan1.Seinou[1][0].Text.Text(), "小さい" + std::string(32, ' '));
    EXPECT_EQ(HikakuKoumokuModel::RatingPosition(plan1.Seinou[1][0].Hyouka.Text()), -1);
    // Stored counting from 1: list position 2, the third mark, becomes 3.
    EXPECT_EQ(plan1.SougouHyouka.Text(), "3");
    EXPECT_EQ(Read<SougouPRecord>("SOUGOUP.WK3", 1).Seinou[0][0].Text.Text(), "屋上に余裕あり" + std::string(24, ' '));
    // Storing must not create a file for a plan that does not exist.
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.WK2")));
}

TEST_F(HikakuhyouTest, AProjectWithoutPlansIsRefusedAndStoresNothing)
{
    // The plans deleted as the heat-source window deletes one: all their files.
    for (int p : {1, 3}) {
        // The list names every file to delete for the plan; remove just returns false for one that
        // is not there.
        WorkFileList list;
        InitWorkFileList(list, p);
        for (const WorkFileEntry& e : list) std::filesystem::remove(WorkPath(e.FileName));
    }
    const auto before = std::filesystem::last_write_time(WorkPath("SOUGOU.WK$"));
    // The answer has to be ready before the window is constructed, because the refusal happens in
    // the constructor: the window is never shown here.
    prompts.AnswerMsgBox("熱源システム選定でプランが設定されていません。", vb::vbOK);
    {
        frmHikakuhyou w;
        EXPECT_TRUE(w.Refused());
        EXPECT_FALSE(CommandsOn(w));
    }
    EXPECT_EQ(std::filesystem::last_write_time(WorkPath("SOUGOU.WK$")), before);
}

// No estimate made (its stage undone, no plan's estimate file): said as the
// estimate's window says it, and nothing shown or stored.
TEST_F(HikakuhyouTest, WithoutAnEstimateItSaysSoAndStoresNothing)
{
    Build().Header("1111000");
    // Plan 2 has no such file, which remove tolerates.
    for (int p = 1; p <= 3; ++p) std::filesystem::remove(WorkPath("INITIAL.WK" + std::to_string(p)));
    const auto before = std::filesystem::last_write_time(WorkPath("SOUGOU.WK$"));
    prompts.AnswerMsgBox("コスト計算処理がされていません。", vb::vbOK);
    {
        frmHikakuhyou w;
        EXPECT_TRUE(w.Refused());
        EXPECT_FALSE(CommandsOn(w));
    }
    EXPECT_EQ(std::filesystem::last_write_time(WorkPath("SOUGOU.WK$")), before);
}

TEST(HikakuDiagramFit, TheWholePictureIsCentredAlongTheFreeSide)
{
    const QColor ground(0xd4, 0xd0, 0xc8);
    QImage tall(10, 40, QImage::Format_RGB32);
    tall.fill(Qt::red);
    // 10 × 40 into 100 × 80: height 80, width 20, left 40.
    QImage fitted = frmHikakuhyou::FitDiagram(tall, QSize(100, 80), ground);
    EXPECT_EQ(fitted.size(), QSize(100, 80));
    // The picture covers columns 40 to 59; the pixels on both sides of each edge are checked, so a
    // shift by one shows.
    EXPECT_EQ(fitted.pixelColor(39, 40), ground);
    EXPECT_EQ(fitted.pixelColor(40, 0), QColor(Qt::red));
    EXPECT_EQ(fitted.pixelColor(59, 79), QColor(Qt::red));
    EXPECT_EQ(fitted.pixelColor(60, 40), ground);
    // 390 × 330 into 173 × 156: width 173, height 146.38 → 146, top 5.
    QImage standard(390, 330, QImage::Format_RGB32);
    standard.fill(Qt::blue);
    fitted = frmHikakuhyou::FitDiagram(standard, QSize(173, 156), ground);
    EXPECT_EQ(fitted.pixelColor(80, 4), ground);
    EXPECT_EQ(fitted.pixelColor(80, 5), QColor(Qt::blue));
    // The last picture row is 5 + 146 - 1 = 150.
    EXPECT_EQ(fitted.pixelColor(80, 150), QColor(Qt::blue));
    EXPECT_EQ(fitted.pixelColor(80, 151), ground);
    // Nothing to show: the background alone.
    EXPECT_EQ(frmHikakuhyou::FitDiagram(QImage(), QSize(5, 5), ground).pixelColor(2, 2), ground);
}

}  // namespace
