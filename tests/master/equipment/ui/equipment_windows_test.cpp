// The kind editor, its position dialog and the specification editor on the
// offscreen platform: what the user can change, cancel and delete, a copy
// held by another program, and a whole session whose edits reach the master.
#include "core/modGlobal.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "master/equipment/frmMasterBuzaiSecchiIchiDlg.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "tests/master/base/TableDump.h"
#include "tests/support/DatabaseHeldElsewhere.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using vrkm::frmMasterBuzai;
using vrkm::frmMasterBuzaiKikaku;
using vrkm::frmMasterBuzaiSecchiIchiDlg;

namespace {

// A picture of the window when VRK_SHOT_DIR names a folder (run by hand under Xvfb).
void Shot(QWidget* window, const char* name)
{
    if (const char* dir = std::getenv("VRK_SHOT_DIR")) {
        ProcessEvents();
        window->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
}

void Commit(vaSpread* grid)
{
    PressKey(grid, Qt::Key_Return);
}

// The grid row of a kind (rows follow the key order).
int RowOf(const frmMasterBuzai& editor, int32_t kind)
{
    for (int row = 1; row <= editor.Session()->KindCount(); ++row)
        if (editor.Session()->Kind(row).BuzaiIDL == kind) return row;
    return 0;
}

std::string Query(const std::string& path, const std::string& sql)
{
    dao::Database db(path, true, true);
    dao::Recordset rs = db.OpenRecordset(sql);
    std::string out;
    for (; !rs.Eof(); rs.MoveNext()) {
        for (int i = 0; i < rs.FieldCount(); ++i) out += rs.Get(i).ToString() + (i + 1 < rs.FieldCount() ? "|" : "");
        out += "\n";
    }
    return out;
}

class EquipmentWindowTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(folder.Master(), folder.Copy()); }

    std::unique_ptr<frmMasterBuzai> Open()
    {
        auto editor = std::make_unique<frmMasterBuzai>();
        EXPECT_TRUE(editor->LoadEditor());
        editor->resize(1200, 800);
        ShowWindow(editor.get());
        return editor;
    }
    frmMasterBuzaiKikaku* OpenKikaku(frmMasterBuzai& editor, int row)
    {
        ClickCell(editor.Grid(), 1, row);
        ClickButton(&editor, "規格設定...");
        ProcessEvents();
        return editor.KikakuEditor();
    }
    std::string Copy(const std::string& sql) const { return Query(folder.Copy(), sql); }

    MasterFolder folder;
    ScriptedPrompts prompts;
};

TEST_F(EquipmentWindowTest, PositionDialogChangesOnlyWhenConfirmed)
{
    ExecSql(folder.Copy(), "UPDATE Buzai SET SecchiIchi = 131 WHERE BuzaiIDL = 101");
    auto editor = Open();
    vaSpread* g = editor->Grid();
    ASSERT_EQ(RowOf(*editor, 101), 1);
    EXPECT_EQ(g->GetText(6, 1), "屋外,屋内");
    // ｷｬﾝｾﾙ, Esc and the close box leave the row as it was, boxes changed or not.
    const std::function<void(frmMasterBuzaiSecchiIchiDlg*)> leaves[] = {
        [](frmMasterBuzaiSecchiIchiDlg* d) { ClickButton(d, "ｷｬﾝｾﾙ"); },
        [](frmMasterBuzaiSecchiIchiDlg* d) { PressKey(d, Qt::Key_Escape); },
        [](frmMasterBuzaiSecchiIchiDlg* d) { d->close(); },
    };
    for (const auto& leave : leaves) {
        WhenModalShown([&](QWidget* w) {
            auto* d = qobject_cast<frmMasterBuzaiSecchiIchiDlg*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle().toStdString(), "設置位置設定");
            EXPECT_TRUE(d->Box(0)->isChecked() && d->Box(1)->isChecked() && !d->Box(2)->isChecked());
            d->Box(5)->click();
            leave(d);
        });
        DoubleClickCell(g, 6, 1);
        EXPECT_EQ(editor->Session()->GetBuzaiSecchiIchiFlg(1), 131);
    }
    // Enter on column 6 opens it too; Enter on a box flips it.
    ClickCell(g, 6, 2);
    WhenModalShown([](QWidget* w) {
        auto* d = qobject_cast<frmMasterBuzaiSecchiIchiDlg*>(w);
        d->Box(2)->setFocus();
        PressKey(d->Box(2), Qt::Key_Return);
        EXPECT_TRUE(d->Box(2)->isChecked());
        ClickButton(d, "OK");
    });
    PressKey(g, Qt::Key_Return);
    EXPECT_EQ(editor->Session()->GetBuzaiSecchiIchiFlg(2), 26 | 4);
    EXPECT_EQ(g->GetText(6, 2), "屋内,屋上,地上,地下");
    EXPECT_TRUE(CloseWindow(editor.get()));
    EXPECT_EQ(Copy("SELECT SecchiIchi FROM Buzai WHERE BuzaiIDL IN (101, 102) ORDER BY BuzaiIDL"), "131\n30\n");

    // Confirmed, the bits without a box go.
    editor = Open();
    WhenModalShown([](QWidget* w) { ClickButton(w, "OK"); });
    DoubleClickCell(editor->Grid(), 6, 1);
    EXPECT_TRUE(CloseWindow(editor.get()));
    EXPECT_EQ(Copy("SELECT SecchiIchi FROM Buzai WHERE BuzaiIDL = 101"), "3\n");
}

TEST_F(EquipmentWindowTest, KindCellsEndTheirEdits)
{
    auto editor = Open();
    vaSpread* g = editor->Grid();
    EXPECT_EQ(g->GetText(0, 0), "No");
    EXPECT_EQ(g->RowHeight(0), 540);
    EXPECT_EQ(g->ColWidth(6), 3255);
    EXPECT_EQ(g->MaxRows(), editor->Session()->KindCount());
    EXPECT_EQ(g->GetText(3, 1), "15");
    TypeIntoCell(g, 1, 1, " ");
    PressKey(g, Qt::Key_A, Qt::ControlModifier);
    PressKey(g, Qt::Key_Backspace);
    Commit(g);
    EXPECT_EQ(g->GetText(1, 1), "吸収式冷温水機(ガス)");  // a cleared name comes back
    // A number whose digit was refused is refused whole, never the digits before it.
    TypeIntoCell(g, 3, 1, "9x9");  // the "9" after the refused "x" is refused with it
    Commit(g);
    EXPECT_EQ(g->GetText(3, 1), "15");
    TypeIntoCell(g, 3, 1, "9");
    Commit(g);
    EXPECT_EQ(g->GetText(3, 1), "9");
    TypeIntoCell(g, 7, 1, "1000");
    Commit(g);
    EXPECT_EQ(g->GetText(7, 1), "95");
    TypeIntoCell(g, 7, 1, "100");
    Commit(g);
    EXPECT_EQ(g->GetText(7, 1), "100");
    TypeIntoCell(g, 6, 1, "x");  // positions cannot be typed
    EXPECT_FALSE(g->EditMode());
    EXPECT_EQ(g->GetText(6, 1), "屋内,地上,地下");
    PickComboEntry(g, 4, 1, 0);
    EXPECT_EQ(editor->Model().Code(1, 4), 0);
    EXPECT_TRUE(CloseWindow(editor.get()));
    EXPECT_EQ(Copy("SELECT BuzaiName, KoushinNensuu, MainEnergyID, TankaKakeritu FROM Buzai WHERE BuzaiIDL = 101"),
              "吸収式冷温水機(ガス)|9|0|100\n");
}

TEST_F(EquipmentWindowTest, SpecificationRowsOfAPump)
{
    auto editor = Open();
    const int pump = RowOf(*editor, 211);
    frmMasterBuzaiKikaku* kikaku = OpenKikaku(*editor, pump);
    ASSERT_NE(kikaku, nullptr);
    kikaku->resize(1200, 800);
    ShowWindow(kikaku);
    vaSpread* g = kikaku->Grid();
    EXPECT_EQ(kikaku->KindList()->currentText().toStdString(), "冷温水ポンプ");
    EXPECT_EQ(kikaku->KindList()->count(), editor->Session()->KindCount());
    EXPECT_EQ(g->GetText(1, 0), "口径\r\n[A]");
    EXPECT_EQ(g->GetText(6, 0), "複合単価\r\n(屋外)\r\n[円]");
    EXPECT_EQ(g->GetText(7, 0), "複合単価\r\n(屋内)\r\n[円]");
    EXPECT_EQ(g->GetText(6, 1), "232,000");
    EXPECT_TRUE(g->LockedAt(5, 1));
    Shot(kikaku, "kikaku");

    // "1,234" then F2 and "5" gives "12,345"; typed on the cell, a number replaces it.
    TypeIntoCell(g, 8, 1, "999");
    Commit(g);
    TypeIntoCell(g, 8, 1, "1234");
    Commit(g);
    EXPECT_EQ(g->GetText(8, 1), "1,234");
    ClickCell(g, 8, 1);
    PressKey(g, Qt::Key_F2);
    TypeInto(g, "5");
    // A digit added is asked about, naming both figures as the cell shows them.
    prompts.AnswerMsgBox("保温塗装費の 12,345円 は、入力前の 1,234円 の 10 倍以上です。", vb::vbYes);
    Commit(g);
    EXPECT_EQ(g->GetText(8, 1), "12,345");

    // A new row (after the 50 of the sample) starts in column 1; a digit
    // past the limit is refused.
    ClickCell(g, 5, 51);
    EXPECT_EQ(g->ActiveRow(), 51);
    EXPECT_EQ(g->ActiveCol(), 1);
    TypeIntoCell(g, 1, 51, "X");
    Commit(g);
    EXPECT_EQ(g->GetText(6, 51), "0");
    EXPECT_EQ(g->GetText(19, 51), "0.00");
    TypeIntoCell(g, 6, 51, "9999999999");
    Commit(g);
    EXPECT_EQ(g->GetText(6, 51), "0");  // past the price's nine digits: refused whole
    TypeIntoCell(g, 6, 51, "999999999");
    // Far beyond the model listed before it: asked, and entered on yes.
    prompts.AnswerMsgBox("複合単価 (屋外)の 999,999,999円 は、前に並ぶ規格 (2,812,000円) の 5 倍以上", vb::vbYes);
    Commit(g);
    EXPECT_EQ(g->GetText(6, 51), "999,999,999");

    // Deleting a saved row asks; No keeps it, Yes deletes it at once (the
    // last 32 A model, before the first 40 A one).
    ClickCell(g, 1, 3);
    prompts.AnswerMsgBox("この行を削除してもよろしいですか？", vb::vbNo);
    ClickButton(kikaku, "行削除");
    EXPECT_EQ(g->GetText(1, 3), "32");
    EXPECT_EQ(prompts.ShownPrompts().back().title, "部材規格");
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    prompts.AnswerMsgBox("この行を削除してもよろしいですか？", vb::vbYes);
    ClickButton(kikaku, "行削除");
    EXPECT_EQ(g->GetText(1, 3), "40");
    EXPECT_EQ(g->GetText(1, 50), "X");
    EXPECT_EQ(Copy("SELECT count(*) FROM BuzaiKikaku WHERE BuzaiIDL = 211"), "49\n");

    // 行挿入 is off while row 100 holds a row.
    TypeIntoCell(g, 1, 100, "200");
    Commit(g);
    ClickCell(g, 1, 1);
    EXPECT_FALSE(kikaku->InsertButton()->isEnabled());
    ClickCell(g, 1, 100);
    prompts.AnswerMsgBox("この行を削除してもよろしいですか？", vb::vbYes);
    PressKey(g, Qt::Key_Delete);
    EXPECT_TRUE(kikaku->InsertButton()->isEnabled());

    // The arrows step through the kinds, storing the one shown.
    kikaku->Arrow(1)->click();
    EXPECT_EQ(kikaku->KindList()->currentText().toStdString(), "冷却水ポンプ");
    EXPECT_EQ(Copy("SELECT KikakuID, Kikaku1, Tanka1, HoonTosouHi FROM BuzaiKikaku WHERE BuzaiIDL = 211 "
                   "AND KikakuID IN (1, 50)"),
              "1|32|232000|12345\n50|X|999999999|0\n");
    // Closed, it puts the kind editor's cursor on the kind it showed last.
    EXPECT_TRUE(CloseWindow(kikaku));
    ProcessEvents();
    EXPECT_EQ(editor->KikakuEditor(), nullptr);
    EXPECT_EQ(editor->Grid()->ActiveRow(), RowOf(*editor, 212));
    EXPECT_EQ(editor->Grid()->ActiveCol(), 1);
    EXPECT_TRUE(CloseWindow(editor.get()));
}

// The air-cooled chiller's rows as the user meets them: the capacity (free
// text), a price and an area, each clicked and typed over, then extended
// after a click on the active cell and F2; a key a number column refuses, or
// a key typed on a list of the kind editor, stores nothing.
TEST_F(EquipmentWindowTest, ClickedCellsAreTypedOverAndF2AddsAtTheEnd)
{
    auto editor = Open();
    const int chiller = RowOf(*editor, 111);
    const std::string energy = editor->Grid()->GetText(4, chiller);
    ClickCell(editor->Grid(), 3, chiller);
    PressKey(editor->Grid(), Qt::Key_Right);  // a click would open the list
    TypeInto(editor->Grid(), "x");
    EXPECT_FALSE(editor->Grid()->EditMode());
    EXPECT_EQ(editor->Grid()->GetText(4, chiller), energy);

    frmMasterBuzaiKikaku* kikaku = OpenKikaku(*editor, chiller);
    ASSERT_NE(kikaku, nullptr);
    kikaku->resize(1200, 800);
    ShowWindow(kikaku);
    vaSpread* g = kikaku->Grid();
    ASSERT_EQ(g->GetText(1, 0).rfind("冷凍能力", 0), 0u);
    ASSERT_EQ(g->GetText(1, 1), "60");
    struct Case {
        int col;
        const char* typed;
        const char* replaced;
        const char* added;  // after F2 (none: the column's decimals are full)
        const char* appended;
        const char* refused;  // a first key the column refuses
        const char* asked;    // what typing over asks, or null
        const char* askedToo; // what the digit added asks, or null
    };
    const Case cases[] = {
        {1, "6", "6", "5", "65", nullptr, "冷凍能力の 6kW は、入力前の 60kW の 10 分の 1 以下で、", nullptr},
        {6, "5000000", "5,000,000", "1", "50,000,001", ".", nullptr, "複合単価の 50,000,001円 は、入力前の 5,000,000円 の 10 倍以上"},
        {11, "12.5", "12.50", nullptr, nullptr, "x", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.col));
        ClickCell(g, c.col, 2);
        ClickCell(g, c.col, 1);
        TypeInto(g, c.typed);
        if (c.asked) prompts.AnswerMsgBox(c.asked, vb::vbYes);
        Commit(g);
        EXPECT_EQ(g->GetText(c.col, 1), c.replaced);
        if (c.added) {
            ClickCell(g, c.col, 1);
            ClickCell(g, c.col, 1);  // active: the click selects the text
            PressKey(g, Qt::Key_F2);
            TypeInto(g, c.added);
            if (c.askedToo) prompts.AnswerMsgBox(c.askedToo, vb::vbYes);
            Commit(g);
            EXPECT_EQ(g->GetText(c.col, 1), c.appended);
        }
        if (c.refused) {
            const std::string shown = g->GetText(c.col, 2);
            ClickCell(g, c.col, 1);
            ClickCell(g, c.col, 2);
            TypeInto(g, c.refused);
            Commit(g);
            EXPECT_EQ(g->GetText(c.col, 2), shown);
        }
    }
    EXPECT_TRUE(CloseWindow(kikaku));
    EXPECT_EQ(Copy("SELECT Kikaku1, Tanka1, SecchiMenseki FROM BuzaiKikaku WHERE BuzaiIDL = 111 AND KikakuID = 1"),
              "65|50000001|12.5\n");
    EXPECT_TRUE(CloseWindow(editor.get()));
}

// Every price and figure cell of a two-price kind, cleared as a user does
// (F2, select all, BackSpace, Enter), shows and stores blank, never 0, so
// that the estimate refuses it by name; a 0 typed on purpose stays 0.
TEST_F(EquipmentWindowTest, ClearedPricesAndFiguresStayBlankATypedZeroStays)
{
    auto editor = Open();
    frmMasterBuzaiKikaku* kikaku = OpenKikaku(*editor, RowOf(*editor, 211));
    ASSERT_NE(kikaku, nullptr);
    kikaku->resize(1200, 800);
    ShowWindow(kikaku);
    vaSpread* g = kikaku->Grid();
    auto clear = [&](int col, int row) {
        ClickCell(g, col, row);
        PressKey(g, Qt::Key_F2);
        PressKey(g, Qt::Key_A, Qt::ControlModifier);
        PressKey(g, Qt::Key_Backspace);
        Commit(g);
    };
    std::string blank, zero, yes;
    for (int col = 6; col <= 19; ++col) {
        const std::string field = vrkm::BuzaiKikakuModel::Field(col);
        SCOPED_TRACE(field);
        ASSERT_NE(g->GetText(col, 1), "");
        clear(col, 1);
        EXPECT_EQ(g->GetText(col, 1), "");
        TypeIntoCell(g, col, 2, "0");
        Commit(g);
        EXPECT_EQ(g->GetText(col, 2), col <= 10 ? "0" : "0.00");
        const std::string comma = col == 6 ? "" : ", ";
        blank += comma + field + " IS NULL";
        zero += comma + field + " = 0";
        yes += std::string(col == 6 ? "" : "|") + "1";
    }
    EXPECT_TRUE(CloseWindow(kikaku));
    EXPECT_EQ(Copy("SELECT " + blank + " FROM BuzaiKikaku WHERE BuzaiIDL = 211 AND KikakuID = 1"), yes + "\n");
    EXPECT_EQ(Copy("SELECT " + zero + " FROM BuzaiKikaku WHERE BuzaiIDL = 211 AND KikakuID = 2"), yes + "\n");
    EXPECT_TRUE(CloseWindow(editor.get()));
}

TEST_F(EquipmentWindowTest, CopyHeldElsewhereKeepsTheWindowAndItsEdits)
{
    auto editor = Open();
    frmMasterBuzaiKikaku* kikaku = OpenKikaku(*editor, 1);
    ASSERT_NE(kikaku, nullptr);
    ShowWindow(kikaku);
    EXPECT_FALSE(kikaku->Arrow(0)->isEnabled());  // the first kind
    EXPECT_TRUE(kikaku->Arrow(1)->isEnabled());
    ClickCell(kikaku->Grid(), 6, 1);
    PressKey(kikaku->Grid(), Qt::Key_F2);
    TypeInto(kikaku->Grid(), "5");
    // A digit added to a price is asked about, naming both figures as the cell shows them.
    prompts.AnswerMsgBox("複合単価の 98,000,005円 は、入力前の 9,800,000円 の 10 倍以上", vb::vbYes);
    Commit(kikaku->Grid());
    const std::string before = DumpTable(folder.Copy(), "BuzaiKikaku");
    {
        DatabaseHeldElsewhere other(folder.Copy(), true, false);
        ASSERT_TRUE(other.Holding());
        prompts.AnswerMsgBox("部材規格の保存でエラーが発生しました。\r\n3045:", vb::vbOK);
        EXPECT_FALSE(CloseWindow(editor.get()));  // the specification editor could not store
        EXPECT_NE(editor->KikakuEditor(), nullptr);
        EXPECT_EQ(kikaku->Grid()->GetText(6, 1), "98,000,005");
        ClickCell(kikaku->Grid(), 1, 1);
        prompts.AnswerMsgBox("この行を削除してもよろしいですか？", vb::vbYes);
        prompts.AnswerMsgBox("部材規格の保存でエラーが発生しました。", vb::vbOK);
        ClickButton(kikaku, "行削除");
        EXPECT_EQ(kikaku->Grid()->GetText(6, 1), "98,000,005");
    }
    EXPECT_EQ(DumpTable(folder.Copy(), "BuzaiKikaku"), before);
    EXPECT_TRUE(CloseWindow(editor.get()));
    EXPECT_EQ(Copy("SELECT Tanka1 FROM BuzaiKikaku WHERE BuzaiIDL = 101 AND KikakuID = 1"), "98000005\n");
}

TEST_F(EquipmentWindowTest, AKindThatCannotBeLoadedOpensNoSpecificationEditor)
{
    auto editor = Open();
    ExecSql(folder.Copy(), "DELETE FROM Buzai WHERE BuzaiIDL = 101");
    const std::string specs = DumpTable(folder.Copy(), "BuzaiKikaku");
    prompts.AnswerMsgBox("部材規格の読込でエラーが発生しました。", vb::vbOK);
    EXPECT_EQ(OpenKikaku(*editor, 1), nullptr);
    EXPECT_EQ(prompts.ShownPrompts().back().style, vb::vbExclamation);
    // The kind editor still stores its rows; the kind that is gone is passed over.
    TypeIntoCell(editor->Grid(), 3, 2, "30");
    PressKey(editor->Grid(), Qt::Key_Return);
    EXPECT_TRUE(CloseWindow(editor.get()));
    EXPECT_EQ(DumpTable(folder.Copy(), "BuzaiKikaku"), specs);
    EXPECT_EQ(Copy("SELECT count(*) FROM Buzai WHERE BuzaiIDL = 101"), "0\n");
    EXPECT_EQ(Copy("SELECT KoushinNensuu FROM Buzai WHERE BuzaiIDL = 102"), "30\n");
}

// ---- a whole session through the main window -----------------------------------

TEST(EquipmentSessionTest, EditsReachTheMaster)
{
    MasterFolder folder;
    ScriptedPrompts prompts;
    WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
    vrkm::ClearMasterEditors();
    vrkm::RegisterMasterEditor("mnuMasterBuzai", [](QWidget*) { return new frmMasterBuzai; });
    {
        vrkm::frmMain main("");
        main.resize(1200, 800);
        ShowWindow(&main);
        main.FirstActivation();
        main.ShowEditor("mnuMasterBuzai");
        main.ShowEditor("mnuMasterBuzai");  // one instance
        ASSERT_NE(main.EditorWindow("mnuMasterBuzai"), nullptr);
        auto* kinds = qobject_cast<frmMasterBuzai*>(main.EditorWindow("mnuMasterBuzai")->widget());
        ASSERT_NE(kinds, nullptr);
        vaSpread* g = kinds->Grid();
        const int chiller = RowOf(*kinds, 121);
        TypeIntoCell(g, 3, chiller, "20");
        Commit(g);
        WhenModalShown([](QWidget* w) {
            auto* d = qobject_cast<frmMasterBuzaiSecchiIchiDlg*>(w);
            Shot(d, "secchiichi");
            d->Box(2)->click();
            ClickButton(d, "OK");
        });
        DoubleClickCell(g, 6, chiller);
        Shot(&main, "buzai");

        ClickCell(g, 1, chiller);
        ClickButton(kinds, "規格設定...");
        frmMasterBuzaiKikaku* kikaku = kinds->KikakuEditor();
        ASSERT_NE(kikaku, nullptr);
        EXPECT_EQ(kikaku->KindList()->currentIndex(), chiller - 1);
        vaSpread* k = kikaku->Grid();
        TypeIntoCell(k, 6, 1, "1");
        PressKey(k, Qt::Key_A, Qt::ControlModifier);  // the typing replaces the whole price
        TypeInto(k, "9000000");
        Commit(k);
        ClickCell(k, 1, 1);
        ClickButton(kikaku, "行挿入");
        TypeIntoCell(k, 1, 1, "150");
        Commit(k);
        EXPECT_EQ(k->GetText(6, 1), "0");
        // Again: the open editor comes forward on the active row's kind.
        ClickCell(g, 1, chiller - 1);
        ClickButton(kinds, "規格設定...");
        EXPECT_EQ(kinds->KikakuEditor(), kikaku);
        EXPECT_EQ(kikaku->KindList()->currentIndex(), chiller - 2);
        // The program's end closes both, the specifications first.
        EXPECT_TRUE(CloseWindow(&main));
    }
    vrkm::ClearMasterEditors();
    EXPECT_FALSE(folder.Exists(folder.Copy()));
    const std::string master = folder.Master();
    EXPECT_EQ(Query(master, "SELECT KoushinNensuu, SecchiIchi FROM Buzai WHERE BuzaiIDL = 121"), "20|30\n");
    EXPECT_EQ(Query(master, "SELECT KikakuID, Kikaku1, Tanka1 FROM BuzaiKikaku WHERE BuzaiIDL = 121 AND KikakuID <= 3 "
                            "ORDER BY KikakuID"),
              "1|150|0\n2|176|9000000\n3|264|10364000\n");
    EXPECT_EQ(Query(master, "SELECT count(*) FROM BuzaiKikaku WHERE BuzaiIDL = 121"), "7\n");
    EXPECT_EQ(Query(master, "SELECT KikakuID, RendouBunruiCode, Value FROM BuzaiBunruiRendouShizai "
                            "WHERE BunruiCode = '000200' AND KikakuID <= 2 ORDER BY KikakuID, RendouBunruiCode"),
              "0|040000|10\n0|040003|10\n0|060000|1\n"
              "1|040000|0\n1|040003|0\n1|060000|0\n"
              "2|040000|100\n2|040003|100\n2|060000|2.1\n");
    EXPECT_EQ(Query(master, "SELECT max(KikakuID) FROM BuzaiBunruiRendouShizai WHERE BunruiCode = '000200'"), "7\n");
}

}  // namespace
