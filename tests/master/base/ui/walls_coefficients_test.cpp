// The wall-type editor, the build-up dialog and the coefficient editor,
// driven offscreen on a working copy of the sample master.
#include "core/modGlobal.h"
#include "design/building/HekitaiMaster.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/base/frmMasterCalcKeisuuOther.h"
#include "master/base/frmMasterHekitaiType.h"
#include "master/base/frmMasterHekitaiTypeKouseiZairyou.h"
#include "platform/KeyCodes.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace vrkm;

namespace {

// Gives each test its own folder holding the sample master and a working copy beside it. Editors
// and dialogs are created directly, without the main window, and fed by synthetic keys and clicks.
// A test looks at the grid for the immediate effect, then reads the tables of the working copy to
// see what was stored.
class WallsTest : public ::testing::Test {
protected:
    // copy_file throws when the target exists, so the folder must start out without a working
    // copy.
    void SetUp() override { std::filesystem::copy_file(folder.Master(), folder.Copy()); }
    // The condition is SQL on HekitaiKousei. The result has a line per layer with "|" after each
    // column, and is empty when no layer matches, so a whole set of layers can be compared as one
    // string.
    std::string Layers(const std::string& where) { return DumpTable(folder.Copy(), "HekitaiKousei", where); }
    MasterFolder folder;
};

// Column comes before row, as in GetText. Return ends the edit, and range checks and number
// formats show in the cell after that. Return can also move the active cell, so callers read the
// result by explicit column and row.
void Enter(vaSpread* grid, int col, int row, const QString& text)
{
    TypeIntoCell(grid, col, row, text);
    PressKey(grid, Qt::Key_Return);
}

}  // namespace

TEST_F(WallsTest, BuildUpRowRuleAndCancel)
{
    // Taken before the dialog exists, so the comparison after Cancel covers the layers of every
    // wall and not just W-1.
    const std::string before = Layers("");
    frmMasterHekitaiTypeKouseiZairyou dialog;
    // ASSERT rather than EXPECT: without the material list and the layers, the grid checks below
    // would have nothing to work on.
    ASSERT_TRUE(dialog.LoadZairyouList());
    ASSERT_TRUE(dialog.GetKouseiData(3, 1, "W-1"));
    ShowWindow(&dialog);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "W-1 - 構成材料");
    EXPECT_EQ(dialog.MaterialList()->item(0)->text().toStdString(), "[001] 普通コンクリート");
    EXPECT_EQ(dialog.KGrid()->GetText(0, 1), "熱通過率 Ｋ [W/㎡h℃] (αo = 23, αi = 9)");
    // Column 0 of this grid holds the labels and column 1 the figures. The figure follows edits of
    // the layers while the dialog is open, which the check before Cancel uses.
    EXPECT_EQ(dialog.KGrid()->GetText(1, 1), "2.107");
    EXPECT_EQ(dialog.DirectionLabel(0)->text().toStdString(), "↑ 室外");
    vaSpread* g = dialog.Grid();
    // Columns run 1 material number, 2 name, 3 thickness d, 4 λ, 5 cρ, 6 resistance R. Row 3 has a
    // listed material, so its R comes from the other figures and is locked against typing.
    EXPECT_EQ(g->GetText(6, 3), "0.094");
    EXPECT_TRUE(g->LockedAt(6, 3));

    // R alone locks d, λ and cρ.
    Enter(g, 2, 6, QStringLiteral("空気層"));
    // No material number is given for this row, just a name, so R can be typed directly. It is
    // shown with three decimals, 0.2 as 0.200.
    Enter(g, 6, 6, QStringLiteral("0.2"));
    EXPECT_TRUE(g->LockedAt(3, 6));
    EXPECT_TRUE(g->LockedAt(5, 6));
    EXPECT_FALSE(g->LockedAt(6, 6));
    EXPECT_EQ(g->GetText(6, 6), "0.200");
    // A material with λ 0 fills R; 0 empties the number; one beyond the list is refused.
    Enter(g, 1, 7, QStringLiteral("19"));
    EXPECT_EQ(g->GetText(2, 7), "空気層(密閉)");
    // Nothing was typed here but the number 19: the name and the R of 0.150 both come from the
    // material list.
    EXPECT_EQ(g->GetText(6, 7), "0.150");
    Enter(g, 1, 7, QStringLiteral("0"));
    EXPECT_EQ(g->GetText(1, 7), "");
    Enter(g, 1, 3, QStringLiteral("99"));
    // The cell goes back to the material it held before, number 1.
    EXPECT_EQ(g->GetText(1, 3), "1");
    // The 0.2 added in row 6 must have changed K by now. This shows that Cancel really has edits
    // to throw away.
    EXPECT_NE(dialog.KGrid()->GetText(1, 1), "2.107");

    ClickButton(&dialog, QStringLiteral("ｷｬﾝｾﾙ"));
    // False tells the caller that there is no new K to take over.
    EXPECT_FALSE(dialog.ReturnValue());
    EXPECT_EQ(Layers(""), before);
    // Comes last, after ReturnValue has been read from the dialog.
    dialog.Unload();
}

TEST_F(WallsTest, BuildUpStoresOnClose)
{
    frmMasterHekitaiTypeKouseiZairyou dialog;
    ASSERT_TRUE(dialog.LoadZairyouList());
    ASSERT_TRUE(dialog.GetKouseiData(3, 2, "W-2"));
    ShowWindow(&dialog);
    vaSpread* g = dialog.Grid();
    Enter(g, 3, 4, QStringLiteral("50"));  // the insulation 25 → 50 mm
    // R is d in metres divided by λ: 0.050 / 0.034 = 1.4706, shown as 1.471. The stored row
    // checked below carries the same three figures.
    EXPECT_EQ(g->GetText(6, 4), "1.471");
    EXPECT_EQ(dialog.KGrid()->GetText(1, 1), "0.514");
    // Twelve layers: no insert.
    for (int row = 7; row <= 12; ++row) Enter(g, 2, row, QStringLiteral("層"));
    EXPECT_FALSE(FindButton(&dialog, QStringLiteral("行挿入"))->isEnabled());
    ScriptedPrompts prompts;
    // Each deletion asks for confirmation, so six answers are queued before the first click.
    for (int i = 0; i < 6; ++i) prompts.AnswerMsgBox("選択されている行を削除します。", vb::vbYes);
    for (int i = 0; i < 6; ++i) {
        // Row 7 every time: a deletion moves the rows below up by one, so the next of the six
        // added layers is there again. Counting the row upwards would skip layers.
        ClickCell(g, 2, 7);
        ClickButton(&dialog, QStringLiteral("行削除"));
    }
    EXPECT_TRUE(FindButton(&dialog, QStringLiteral("行挿入"))->isEnabled());
    // The close box acts as "閉じる".
    EXPECT_FALSE(CloseWindow(&dialog));
    EXPECT_TRUE(dialog.ReturnValue());
    // The K handed back is the figure rounded to three decimals, as the grid shows it, and not a
    // longer unrounded value.
    EXPECT_DOUBLE_EQ(dialog.HekitaiK(), 0.514);
    // Order is an SQL keyword and must be quoted. The expected row reads type 3, wall 2, layer 4,
    // material 7, name, d, λ, cρ and R.
    EXPECT_EQ(Layers("HekitaiTypeID = 3 AND HekitaiID = 2 AND \"Order\" = 4"),
              "3|2|4|7|硬質ウレタンフォーム(吹付)|50.0|0.034|47.0|1.471|\n");
    dialog.Unload();
}

TEST_F(WallsTest, WallTypeEditor)
{
    frmMasterHekitaiType editor;
    ASSERT_TRUE(editor.LoadEditor());
    ShowWindow(&editor);
    std::vector<std::string> tabs;
    for (int i = 0; i < editor.Tabs()->count(); ++i) tabs.push_back(editor.Tabs()->tabText(i).toStdString());
    // The tab index is not the HekitaiTypeID: glass is tab 0 with type 1, the outer walls are tab
    // 1 with type 3. The tests below choose a tab by index but query the tables by type.
    EXPECT_EQ(tabs, (std::vector<std::string>{"ガラス", "外壁", "屋根", "内壁", "天井・床", "ﾋﾟﾛﾃｨｰ天井", "土間床", "土壌"}));
    vaSpread* g = editor.Grid();
    // One grid serves the tabs and shows or hides columns to suit. Column 5, the glass kind,
    // belongs to glass, which has no build-up to open, so the action is off.
    EXPECT_FALSE(g->ColHidden(5));
    EXPECT_FALSE(editor.KouseiAction()->isEnabled());
    // A new glass row gets its defaults.
    Enter(g, 1, 9, QStringLiteral("G-9"));
    EXPECT_EQ(g->GetText(3, 9), "0.000");
    EXPECT_EQ(g->GetText(4, 9), "0.000");
    EXPECT_EQ(g->GetText(5, 9), "透明ｶﾞﾗｽ");

    editor.Tabs()->setCurrentIndex(1);  // outer walls; the glass is saved
    // The row number became the HekitaiID, 9. The name is empty, and the glass kind shown as text
    // in the grid is stored as the number 1.
    EXPECT_EQ(DumpTable(folder.Copy(), "Hekitai", "HekitaiTypeID = 1 AND HekitaiID = 9"), "1|9|G-9||0.0|0.0|1|\n");
    EXPECT_TRUE(g->ColHidden(2));
    // This wall's K comes from its layers, so it cannot be typed over. The same column was open
    // for typing on the glass tab.
    EXPECT_TRUE(g->LockedAt(3, 2));
    ClickCell(g, 1, 2);
    EXPECT_TRUE(editor.KouseiAction()->isEnabled());
    // A double click on the locked K opens the build-up; "閉じる" writes K.
    WhenModalShown([](QWidget* dialog) {
        auto* d = qobject_cast<frmMasterHekitaiTypeKouseiZairyou*>(dialog);
        // A failed ASSERT returns from the lambda alone, and it compiles here because the lambda
        // returns nothing.
        ASSERT_TRUE(d);
        TypeIntoCell(d->Grid(), 3, 4, QStringLiteral("50"));
        PressKey(d->Grid(), Qt::Key_Return);
        ClickButton(d, QStringLiteral("閉じる"));
    });
    // The handler above has to be registered first: the double click runs the modal dialog, and
    // control comes back here after the dialog has closed.
    DoubleClickCell(g, 3, 2);
    // The same edit as in BuildUpStoresOnClose, so the same K. Here it travels from the dialog
    // into the editor's grid.
    EXPECT_EQ(g->GetText(3, 2), "0.514");

    // Insert at row 3 moves W-3's layers with it; delete restores.
    const std::string w3 = Layers("HekitaiTypeID = 3 AND HekitaiID = 3");
    ClickCell(g, 1, 3);
    // The new row goes in above the active one, so W-3 moves from row 3 to row 4. Its layers are
    // tied to it by HekitaiID and must be renumbered in the table at the same moment, or they
    // would belong to the empty row.
    ClickButton(&editor, QStringLiteral("行挿入"));
    EXPECT_EQ(g->GetText(1, 4), "W-3");
    EXPECT_EQ(g->GetText(1, 3), "");
    EXPECT_EQ(Layers("HekitaiTypeID = 3 AND HekitaiID = 3"), "");
    // The dumps cannot be equal, since each line now carries wall number 4 instead of 3. Both are
    // one digit, so equal length shows that no layer was lost.
    EXPECT_EQ(Layers("HekitaiTypeID = 3 AND HekitaiID = 4").size(), w3.size());
    ClickCell(g, 1, 3);
    ClickButton(&editor, QStringLiteral("行削除"));  // an empty row goes unasked
    // Deleting the empty row brings W-4's number back to 3, so here the full text must match
    // again.
    EXPECT_EQ(Layers("HekitaiTypeID = 3 AND HekitaiID = 3"), w3);

    EXPECT_TRUE(CloseWindow(&editor));
    // K was stored with the row. The name still speaks of 25 although the insulation is now 50 mm:
    // it is plain text and does not follow the layers.
    EXPECT_EQ(DumpTable(folder.Copy(), "Hekitai", "HekitaiTypeID = 3 AND HekitaiID = 2"),
              "3|2|W-2|RC150 断熱25|0.514|0.0|0|\n");
}

TEST_F(WallsTest, WallTypeKeysPastesAndWholeRows)
{
    frmMasterHekitaiType editor;
    ASSERT_TRUE(editor.LoadEditor());
    editor.resize(900, 611);
    ShowWindow(&editor);
    vaSpread* g = editor.Grid();
    // The grid shows whole rows only, as many as fit above the bottom inset.
    auto fits = [&] {
        const int rowPx = g->rowHeight(0);
        // What the grid spends on its frame, top and bottom, and on the header. The height left
        // over must divide evenly by the row height.
        const int chrome = 2 * g->frameWidth() + g->horizontalHeader()->height();
        EXPECT_EQ((g->height() - chrome) % rowPx, 0);
        EXPECT_LE(g->geometry().bottom(), editor.Body()->height() - 4);
        // Together with the line above this pins the largest fit: the bottom edge respects the
        // inset of 4, and one more row would pass it. With a body of 500 and rows of 20 pixels,
        // the bottom would have to lie between 477 and 496.
        EXPECT_GT(g->geometry().bottom() + rowPx, editor.Body()->height() - 4);
    };
    fits();
    editor.resize(900, 777);
    // Lets the resize reach the grid before it is measured again.
    ProcessEvents();
    fits();

    // Enter on an empty cell starts its edit; on a filled one it moves on.
    ClickCell(g, 1, 9);
    PressKey(g, Qt::Key_Return);
    EXPECT_TRUE(g->EditMode());
    EXPECT_EQ(g->ActiveRow(), 9);
    PressKey(g, Qt::Key_Escape);
    ClickCell(g, 1, 2);
    PressKey(g, Qt::Key_Return);
    EXPECT_FALSE(g->EditMode());
    // The filled cell in row 2 keeps its text and the active cell goes down one row.
    EXPECT_EQ(g->ActiveRow(), 3);
    // Enter on the glass kind opens its list.
    ClickCell(g, 4, 2);
    // The kind cell is reached by the arrow key, and its list is confirmed closed, so the opening
    // checked below can come from Return alone.
    PressKey(g, Qt::Key_Right);
    ASSERT_EQ(g->ActiveCol(), 5);
    ASSERT_FALSE(g->ComboListOpen());
    PressKey(g, Qt::Key_Return);
    ProcessEvents();
    EXPECT_TRUE(g->ComboListOpen());
    // The key goes to the popup, a widget of its own, and closes the list before the paste cases
    // use the grid.
    PressKey(OpenComboPopup(g), Qt::Key_Escape);
    ProcessEvents();

    // A paste passes the key filter as typing does, whole: one character
    // refused leaves the cell as it was (null: unchanged).
    struct Case {
        int col;
        const char* pasted;
        const char* shown;
    } cases[] = {{3, "1.5a", nullptr}, {3, "-2", nullptr}, {4, "0.7.5", nullptr}, {3, "123", nullptr},
                 {3, "１．５", "1.500"}, {4, "0.75", "0.750"}};
    for (const Case& c : cases) {
        // Read anew for each case, because an accepted paste changes the cell for those after it.
        // The refused ones cover a letter, a sign, a second decimal point and a number too large;
        // none may be cut down to its acceptable part. Full-width digits are accepted and come out
        // as 1.500.
        const std::string before = g->GetText(c.col, 2);
        ClickCell(g, c.col, 2);
        PressKey(g, Qt::Key_F2);
        // Selects the present text so that the paste replaces it instead of being inserted into
        // it.
        PressKey(g, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        PressKey(g, Qt::Key_V, Qt::ControlModifier);
        PressKey(g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(c.col, 2), c.shown ? c.shown : before) << c.col << " " << c.pasted;
    }
    EXPECT_TRUE(CloseWindow(&editor));
}

TEST_F(WallsTest, CoefficientEditor)
{
    // Takes away December's row, so the editor has to open with a month missing from the table.
    ExecSql(folder.Copy(), "DELETE FROM TaikitoukarituKeisuu WHERE Tuki = 12");
    frmMasterCalcKeisuuOther editor;
    ASSERT_TRUE(editor.LoadEditor());
    ShowWindow(&editor);
    // Column 2 shows the permitted range of a coefficient, column 3 its value. The range uses the
    // value's number of decimals.
    EXPECT_EQ(editor.Grid(0)->GetText(2, 1), "1.00～2.00");
    EXPECT_EQ(editor.Grid(0)->GetText(2, 2), "0～1.00");
    EXPECT_EQ(editor.Grid(3)->GetText(3, 10), "6,000");
    editor.Tabs()->setCurrentIndex(3);
    // Read from the grid rather than written here as a number, since the check is that the refused
    // entry leaves whatever was there.
    const std::string rate = editor.Grid(3)->GetText(3, 11);
    Enter(editor.Grid(3), 3, 11, QStringLiteral("99"));  // 金利: the second 9 would pass 20.00: never 9
    EXPECT_EQ(editor.Grid(3)->GetText(3, 11), rate);
    Enter(editor.Grid(3), 3, 11, QStringLiteral("9"));
    EXPECT_EQ(editor.Grid(3)->GetText(3, 11), "9.00");
    Enter(editor.Grid(3), 3, 10, QStringLiteral("7000"));
    EXPECT_EQ(editor.Grid(3)->GetText(3, 10), "7,000");
    editor.Tabs()->setCurrentIndex(1);
    Enter(editor.Grid(1), 3, 2, QStringLiteral("1"));  // below 2000: refused, kept
    EXPECT_EQ(editor.Grid(1)->GetText(3, 2), "2257");
    editor.Tabs()->setCurrentIndex(4);
    EXPECT_EQ(editor.Grid(4)->GetRowItemData(3), 706);
    EXPECT_EQ(editor.MonthGrid()->GetText(3, 1), "-0.0005");
    // The missing month shows as an empty row, where row 12 stands for December.
    EXPECT_EQ(editor.MonthGrid()->GetText(1, 12), "");
    EXPECT_TRUE(CloseWindow(&editor));
    // Rows 10 and 11 of page 3 are stored as IDs 603 and 604, each with value, format, lower and
    // upper limit. The 7,000 on screen is stored as the plain number 7000, and the limit of 20.0
    // is what refused 99.
    EXPECT_EQ(DumpTable(folder.Copy(), "CalcKeisuu", "ID IN (603, 604)"),
              "603|7000.0|#,##0|0.0|99999.0|\n604|9.0|#0.00|0.0|20.0|\n");
    // Closing writes the missing month back as a row of zeros.
    EXPECT_EQ(DumpTable(folder.Copy(), "TaikitoukarituKeisuu", "Tuki = 12"), "12|0.0|0.0|0.0|\n");
}

// A value typed past a coefficient's range is refused with a word on the
// status line, the cell keeping what it held (never brought to the nearer
// limit); a digit that takes a figure below a range under 0 is refused as
// it is typed; a value within the range says nothing.
TEST_F(WallsTest, ACoefficientTypedPastItsRangeIsRefusedWithAWord)
{
    frmMasterCalcKeisuuOther editor;
    ASSERT_TRUE(editor.LoadEditor());
    ShowWindow(&editor);
    const struct {
        int page;  // 5: the monthly grid of the last page
        int col, row;
        const char* typed;
        const char* shown;
        const char* word;  // nullptr: none
    } cases[] = {
        {0, 3, 3, "12", "95", "配管・ダクトの熱搬送効率 (冷房時)は 50～100 の範囲で入力してください。95 のままです。"},  // 熱搬送効率
        {0, 3, 3, "60", "60", nullptr},
        {1, 3, 2, "1", "2257", "飽和蒸気の蒸発潜熱は 2000～2500 の範囲で入力してください。2257 のままです。"},  // 蒸発潜熱
        {5, 3, 1, "-2", "-0.0005", "この欄には -1 から 1 までの数を入力できます。"},  // ａ: the 2 refused as typed
        {5, 3, 1, "-1", "-1.0000", nullptr},
    };
    // The cases share one editor and run in order, so the 95 that survives the first is replaced
    // by 60 in the second, and -0.0005 by -1 in the last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new recorder for each case, so that a message from the previous one cannot satisfy or
        // spoil the checks below.
        ScriptedPrompts prompts;
        // The monthly grid lies on tab 4 beside that page's own grid; 5 exists in the table above
        // but not as a tab.
        editor.Tabs()->setCurrentIndex(c.page == 5 ? 4 : c.page);
        vaSpread* g = c.page == 5 ? editor.MonthGrid() : editor.Grid(c.page);
        // Typing 60 passes through 6, below the limit of 50, so too small a figure can be judged
        // only when Return ends the entry. Below zero each further digit leads away from the
        // range, so with a limit of -1 the 2 of -2 can be refused at once.
        Enter(g, c.col, c.row, QString::fromUtf8(c.typed));
        EXPECT_EQ(g->GetText(c.col, c.row), c.shown);
        if (c.word) {
            // Must be an ASSERT, because back() on an empty list is undefined.
            ASSERT_FALSE(prompts.StatusMessages().empty());
            EXPECT_EQ(prompts.StatusMessages().back().text, c.word);
            EXPECT_EQ(prompts.StatusMessages().back().style, vb::vbExclamation);
        } else {
            EXPECT_TRUE(prompts.StatusMessages().empty());
        }
    }
    EXPECT_TRUE(CloseWindow(&editor));
    // The accepted 60 reaches the table. The refused 1 does not, and ID 102 still has 2257.
    EXPECT_EQ(DumpTable(folder.Copy(), "CalcKeisuu", "ID IN (5, 102)"), "5|60.0|##0|50.0|100.0|\n102|2257.0|###0|2000.0|2500.0|\n");
}

// A coefficient grid without the focus only shows its values.
TEST_F(WallsTest, CoefficientGridsAreReadOnlyWithoutTheFocus)
{
    frmMasterCalcKeisuuOther editor;
    ASSERT_TRUE(editor.LoadEditor());
    ShowWindow(&editor);
    vaSpread* g = editor.Grid(0);
    g->setFocus();
    ProcessEvents();
    EXPECT_EQ(g->OperationMode(), spread::OperationModeNormal);
    // Moves the focus to the tab bar without changing the page, so the grid is still on view when
    // it turns read-only.
    editor.Tabs()->setFocus();
    ProcessEvents();
    EXPECT_EQ(g->OperationMode(), spread::OperationModeRead);
    // This grid was not given the focus in this test, so it is read-only from the start.
    EXPECT_EQ(editor.Grid(1)->OperationMode(), spread::OperationModeRead);
    EXPECT_TRUE(CloseWindow(&editor));
}

TEST_F(WallsTest, OpeningAndClosingChangesNothing)
{
    // The four tables the two editors write to, joined into one text so that a single comparison
    // covers them.
    const std::string before = DumpTable(folder.Copy(), "Hekitai") + Layers("") +
                               DumpTable(folder.Copy(), "CalcKeisuu") + DumpTable(folder.Copy(), "TaikitoukarituKeisuu");
    {
        frmMasterHekitaiType walls;
        ASSERT_TRUE(walls.LoadEditor());
        ShowWindow(&walls);
        // Leaving a tab stores its rows, so walking through them makes the editor write back what
        // it read. A value that is rounded or defaulted on the way would show in the dump.
        for (int i = 0; i < walls.Tabs()->count(); ++i) walls.Tabs()->setCurrentIndex(i);
        EXPECT_TRUE(CloseWindow(&walls));
        frmMasterCalcKeisuuOther coefficients;
        ASSERT_TRUE(coefficients.LoadEditor());
        ShowWindow(&coefficients);
        EXPECT_TRUE(CloseWindow(&coefficients));
    }
    EXPECT_EQ(DumpTable(folder.Copy(), "Hekitai") + Layers("") + DumpTable(folder.Copy(), "CalcKeisuu") +
                  DumpTable(folder.Copy(), "TaikitoukarituKeisuu"),
              before);
}

namespace {

// Fixture for whole sessions run through the main window. Unlike WallsTest it makes no working
// copy, since the session makes and removes its own, and the tests look at the master afterwards.
class WallsSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The main window finds the master through this setting, which must be written before the
        // window is created.
        WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
        // The registry is shared by the whole process. It is emptied before and after each test so
        // that registrations neither pile up nor reach other tests.
        ClearMasterEditors();
        RegisterMasterEditor("mnuMasterHekitai", [](QWidget*) { return new frmMasterHekitaiType; });
        RegisterMasterEditor("mnuMasterCalcKeisuuOther", [](QWidget*) { return new frmMasterCalcKeisuuOther; });
    }
    void TearDown() override { ClearMasterEditors(); }

    // Opens an editor as a user would, through its menu item. Null means that no window appeared
    // or that it holds another type, so callers assert on the result.
    template <typename T>
    static T* Editor(frmMain& main, const char* item)
    {
        main.MenuItem(item)->trigger();
        ProcessEvents();
        QMdiSubWindow* frame = main.EditorWindow(item);
        return frame ? qobject_cast<T*>(frame->widget()) : nullptr;
    }
    // Opens W-<row>'s build-up from the outer-wall tab; edit runs in the dialog before "閉じる".
    static void BuildUp(frmMasterHekitaiType* walls, int row, std::function<void(frmMasterHekitaiTypeKouseiZairyou*)> edit)
    {
        walls->Tabs()->setCurrentIndex(1);
        ClickCell(walls->Grid(), 1, row);
        WhenModalShown([edit](QWidget* dialog) {
            auto* d = qobject_cast<frmMasterHekitaiTypeKouseiZairyou*>(dialog);
            ASSERT_TRUE(d);
            // Null is allowed and means that the dialog is just closed again with its layers as
            // they were.
            if (edit) edit(d);
            ClickButton(d, QStringLiteral("閉じる"));
        });
        // Comes after the handler is registered, as the click does not return until the modal
        // dialog has closed.
        ClickButton(walls, QStringLiteral("構成材料..."));
    }

    MasterFolder folder;
};

}  // namespace

TEST_F(WallsSessionTest, EditsReachTheMasterAndTheMainProgramsPicker)
{
    {
        frmMain main("");
        ShowWindow(&main);
        main.FirstActivation();
        auto* walls = Editor<frmMasterHekitaiType>(main, "mnuMasterHekitai");
        ASSERT_TRUE(walls);
        BuildUp(walls, 2, [](frmMasterHekitaiTypeKouseiZairyou* d) { Enter(d->Grid(), 3, 4, QStringLiteral("50")); });
        EXPECT_EQ(walls->Grid()->GetText(3, 2), "0.514");
        auto* coefficients = Editor<frmMasterCalcKeisuuOther>(main, "mnuMasterCalcKeisuuOther");
        ASSERT_TRUE(coefficients);
        coefficients->Tabs()->setCurrentIndex(1);
        ClickCell(coefficients->Grid(1), 3, 2);
        // Row 1 of page 1 is coefficient 101, the ID read back from the master below.
        Enter(coefficients->Grid(1), 3, 1, QStringLiteral("6"));
        EXPECT_EQ(coefficients->Grid(1)->GetText(3, 1), "6.0");
        // Closing the main window ends the session: the copy is compared with the master, replaces
        // it and is gone afterwards.
        EXPECT_TRUE(CloseWindow(&main));
    }
    EXPECT_FALSE(folder.Exists(folder.Copy()));
    EXPECT_EQ(MasterFolder::Coefficient(folder.Master(), 101), dao::Value(6.0));
    // Stays 0 if W-2 is not among the types read, so a missing wall fails the check as well.
    double k = 0;
    for (const HekitaiType& type : ReadHekitaiTypes(3))
        if (type.HekitaiKigou == "W-2") k = type.K;
    EXPECT_DOUBLE_EQ(k, 0.514);
}

TEST_F(WallsSessionTest, OpeningAndClosingAllThreeLeavesTheMasterAsItWas)
{
    const std::string before = MasterFolder::Bytes(folder.Master());
    // Kept along with the bytes, because rewriting the master with identical content would show in
    // its time alone.
    const timespec time = MasterFolder::ModTime(folder.Master());
    {
        frmMain main("");
        ShowWindow(&main);
        main.FirstActivation();
        auto* walls = Editor<frmMasterHekitaiType>(main, "mnuMasterHekitai");
        ASSERT_TRUE(walls);
        // Closes the dialog with the button that stores, not with Cancel, so the unchanged layers
        // and K go through the saving path.
        BuildUp(walls, 1, nullptr);
        EXPECT_EQ(walls->Grid()->GetText(3, 1), "2.107");
        ASSERT_TRUE(Editor<frmMasterCalcKeisuuOther>(main, "mnuMasterCalcKeisuuOther"));
        EXPECT_TRUE(CloseWindow(&main));
    }
    // Compared inside EXPECT_TRUE so that a failure does not print two whole database files.
    EXPECT_TRUE(MasterFolder::Bytes(folder.Master()) == before);
    const timespec after = MasterFolder::ModTime(folder.Master());
    EXPECT_TRUE(after.tv_sec == time.tv_sec && after.tv_nsec == time.tv_nsec);
}
