// The comparison-item editor inside the maintenance program, driven as the
// user drives it, on a copy of the sample master.
#include "core/modGlobal.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/tariffs/frmMasterSystemHikakuKoumoku.h"
#include "platform/profile.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vrkm::frmMain;
using vrkm::frmMasterSystemHikakuKoumoku;

namespace {

// Each test runs the real main window with the comparison-item editor as its one registered
// editor. The helpers send the mouse and key events, and what was stored is read back with SQL,
// mostly after the main window has closed, because closing is what saves the tree.
class HikakuWindow : public ::testing::Test {
protected:
    // The ini entry and the registration must be in place before a test opens the editor from the
    // menu. The registry is emptied first, so the menu name can only lead to the factory given
    // here.
    void SetUp() override
    {
        WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
        vrkm::ClearMasterEditors();
        vrkm::RegisterMasterEditor("mnuMasterSystemHikakuKoumoku",
                                   [](QWidget*) { return new frmMasterSystemHikakuKoumoku; });
    }
    // The registry outlives the fixture, so it is emptied again to keep this factory out of later
    // tests.
    void TearDown() override { vrkm::ClearMasterEditors(); }

    // Goes through the menu action rather than building the editor directly. Null means that no
    // editor window remained after the trigger, which the failed-load test expects. The unchecked
    // cast relies on SetUp registering this one class under the name.
    frmMasterSystemHikakuKoumoku* Open(frmMain& main)
    {
        ShowWindow(&main);
        main.FirstActivation();
        main.MenuItem("mnuMasterSystemHikakuKoumoku")->trigger();
        QMdiSubWindow* frame = main.EditorWindow("mnuMasterSystemHikakuKoumoku");
        if (!frame) return nullptr;
        ProcessEvents();
        return static_cast<frmMasterSystemHikakuKoumoku*>(frame->widget());
    }
    // The open in-place editor, or null.
    static QLineEdit* LabelEditor(frmMasterSystemHikakuKoumoku* w)
    {
        // The tree may also own line edits that are hidden, so only a visible one counts as an
        // open edit.
        for (QLineEdit* e : w->Tree()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Types the text into the open label editor and ends the edit with Enter.
    static void Type(frmMasterSystemHikakuKoumoku* w, const QString& text)
    {
        QLineEdit* e = LabelEditor(w);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without the edit.
        ASSERT_TRUE(e);
        // With everything selected, the new text replaces the old one instead of being added to
        // it.
        e->selectAll();
        CommitInput(e, text);
        PressKey(e, Qt::Key_Return);
        ProcessEvents();
    }
    static QTreeWidgetItem* Root(frmMasterSystemHikakuKoumoku* w) { return w->Tree()->topLevelItem(0); }
    static void Select(frmMasterSystemHikakuKoumoku* w, QTreeWidgetItem* item)
    {
        // A rectangle can be asked only for an item that is laid out. Scrolling opens closed
        // parents as well, so a comment below a closed main content can be clicked.
        w->Tree()->scrollToItem(item);
        ClickItem(w, item);
    }
    static void ClickItem(frmMasterSystemHikakuKoumoku* w, QTreeWidgetItem* item)
    {
        QTreeWidget* t = w->Tree();
        // The rectangle is in viewport coordinates, and so both events go to the viewport and not
        // to the tree widget itself.
        const QPoint at = t->visualItemRect(item).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, t->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, t->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t->viewport(), &release);
        ProcessEvents();
    }
    static QString Caption(frmMasterSystemHikakuKoumoku* w, const char* action)
    {
        QAction* a = w->EditMenu()->findChild<QAction*>(QString::fromLatin1(action));
        // A missing action gives an empty caption, so the comparison in the test fails instead of
        // a null pointer being followed.
        return a ? a->text() : QString();
    }

    // Google Test builds a new fixture for each test, so edits in one test do not reach the next.
    // The folder also outlives the main window, which is local to the test body.
    MasterFolder folder;
};

}  // namespace

// The session: a new first item, a main content and a comment below it, the
// third item deleted, a comment renamed; the program's end stores the tree
// renumbered in the master.
TEST_F(HikakuWindow, ASessionStoresTheTreeRenumberedInTheMaster)
{
    // A path has nine digits, three for each level: 001000000 is an item, 001001000 its first main
    // content and 001001001 the first comment below that. Six closing zeros therefore pick the
    // items alone.
    const std::vector<std::string> before =
        SqlRows(folder.Master(), "SELECT Item FROM SystemHikakuKoumoku WHERE Path LIKE '%000000' ORDER BY ID");
    // The test deletes the sample's second item and then expects its third in that place, so three
    // are needed.
    ASSERT_GE(before.size(), 3u);
    const std::vector<std::string> firstBelow =
        SqlRows(folder.Master(), "SELECT Path, Item FROM SystemHikakuKoumoku WHERE Path LIKE '001%' ORDER BY ID");

    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterSystemHikakuKoumoku* w = Open(main);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("システム比較項目"));
    QTreeWidgetItem* root = Root(w);
    EXPECT_EQ(root->text(0), QStringLiteral("システム比較項目"));
    EXPECT_EQ(w->Tree()->currentItem(), root);
    EXPECT_EQ(int(root->childCount()), int(before.size()));
    // Items with main contents are open; main contents stay closed.
    EXPECT_TRUE(root->child(0)->isExpanded());
    EXPECT_FALSE(root->child(0)->child(0)->isExpanded());
    // The root has no siblings, so nothing can be inserted before it. Adding below it is still
    // offered, and the caption names the level that would be added.
    EXPECT_FALSE(w->findChild<QPushButton*>("cmdInsert")->isEnabled());
    EXPECT_EQ(Caption(w, "mnuEditAdd"), QStringLiteral("項目の追加(&A)"));

    // Insert before the first item and name it.
    Select(w, root->child(0));
    EXPECT_EQ(Caption(w, "mnuEditInsert"), QStringLiteral("項目の挿入(&A)"));
    EXPECT_TRUE(w->findChild<QPushButton*>("cmdInsert")->isEnabled());
    PressKey(w->Tree(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(LabelEditor(w));
    // The new node is already in the tree under its default text while its editor is open.
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("新しい項目"));
    Type(w, QStringLiteral("環境性"));
    QTreeWidgetItem* item = root->child(0);
    EXPECT_EQ(item->text(0), QStringLiteral("環境性"));

    // A main content below it, then a comment below that.
    ClickButton(w, QStringLiteral("追加"));
    Type(w, QStringLiteral("騒音"));
    // The added node becomes the current one, so the next add goes one level deeper without a
    // click.
    EXPECT_EQ(w->Tree()->currentItem()->text(0), QStringLiteral("騒音"));
    EXPECT_EQ(Caption(w, "mnuEditAdd"), QStringLiteral("コメントの追加(&A)"));
    w->findChild<QAction*>("mnuEditAdd")->trigger();
    Type(w, QStringLiteral("小さい"));
    QTreeWidgetItem* comment = item->child(0)->child(0);
    EXPECT_EQ(comment->text(0), QStringLiteral("小さい"));

    // Delete the third item (the sample's second).
    Select(w, root->child(2));
    prompts.AnswerMsgBox("この項目の配下の内容を全て削除してもよろしいですか？", vb::vbYes);
    ClickButton(w, QStringLiteral("削除"));
    // One item inserted and one deleted leave the count as it was. The sample's third item moves
    // up into the gap and becomes the current one.
    EXPECT_EQ(root->childCount(), int(before.size()));
    EXPECT_EQ(root->child(2)->text(0).toStdString(), before[2]);
    EXPECT_EQ(w->Tree()->currentItem(), root->child(2));

    // Rename the comment: Enter on a comment opens its editor.
    Select(w, comment);
    PressKey(w->Tree(), Qt::Key_Return);
    Type(w, QStringLiteral("気にならない"));
    EXPECT_EQ(comment->text(0), QStringLiteral("気にならない"));

    EXPECT_TRUE(CloseWindow(&main));
    // The delete was the only question asked, so the close stored the tree without a prompt.
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, "システム比較項目");

    const std::string master = folder.Master();
    // The ID is the path read as a number, so 001001001 must have the ID 1001001. No row may break
    // this or have a path of another length.
    EXPECT_EQ(SqlRows(master, "SELECT COUNT(*) FROM SystemHikakuKoumoku WHERE ID <> CAST(Path AS INTEGER) OR "
                           "length(Path) <> 9"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(SqlRows(master, "SELECT Path, Item FROM SystemHikakuKoumoku WHERE Path LIKE '001%' ORDER BY ID"),
              (std::vector<std::string>{"001000000|環境性", "001001000|騒音", "001001001|気にならない"}));
    // The former first item moved to 002 with its branch; the former second is gone.
    std::vector<std::string> moved;
    // Only the first three digits change: 001002000 becomes 002002000, and the text after the path
    // stays.
    for (std::string row : firstBelow) moved.push_back("002" + row.substr(3));
    EXPECT_EQ(SqlRows(master, "SELECT Path, Item FROM SystemHikakuKoumoku WHERE Path LIKE '002%' ORDER BY ID"), moved);
    std::vector<std::string> items{"環境性", before[0]};
    // The copy starts at the third entry, which leaves out the deleted second one.
    items.insert(items.end(), before.begin() + 2, before.end());
    EXPECT_EQ(SqlRows(master, "SELECT Item FROM SystemHikakuKoumoku WHERE Path LIKE '%000000' ORDER BY ID"), items);
}

TEST_F(HikakuWindow, AnEmptyTableOpensAsTheRootAloneAndAddingStartsAnEdit)
{
    SqlExec(folder.Master(), "DELETE FROM SystemHikakuKoumoku");
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterSystemHikakuKoumoku* w = Open(main);
    ASSERT_TRUE(w);
    QTreeWidgetItem* root = Root(w);
    EXPECT_EQ(w->Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(w->Tree()->currentItem(), root);
    // The root's text cannot be edited.
    PressKey(w->Tree(), Qt::Key_F2);
    // The key and the menu action are both tried, since either could start an edit.
    w->findChild<QAction*>("mnuEditRename")->trigger();
    EXPECT_FALSE(LabelEditor(w));

    PressKey(w->Tree(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(LabelEditor(w));
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("新しい項目"));
    // A cancelled first edit leaves the default text; the next one counts up within 10 bytes.
    PressKey(LabelEditor(w), Qt::Key_Escape);
    ProcessEvents();
    // The item just added is current, and adding there would make a main content, so the root is
    // selected again.
    Select(w, root);
    ClickButton(w, QStringLiteral("追加"));
    PressKey(LabelEditor(w), Qt::Key_Escape);
    ProcessEvents();
    // The default text is five characters of two bytes, already 10 bytes. A "1" would make 11, so
    // the last character gives way: four characters and the digit are 9 bytes.
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("新しい項1"));
    EXPECT_TRUE(CloseWindow(&main));
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT ID, Path, Item FROM SystemHikakuKoumoku ORDER BY ID"),
              (std::vector<std::string>{"1000000|001000000|新しい項目", "2000000|002000000|新しい項1"}));
}

TEST_F(HikakuWindow, RefusedEditsKeepTheTextAndADuplicateReopensTheEditor)
{
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterSystemHikakuKoumoku* w = Open(main);
    ASSERT_TRUE(w);
    QTreeWidgetItem* main1 = Root(w)->child(0)->child(0);
    const QString sibling = main1->child(0)->text(0);
    QTreeWidgetItem* comment = main1->child(1);
    const QString old = comment->text(0);
    Select(w, comment);
    EXPECT_EQ(Caption(w, "mnuEditRename"), QStringLiteral("コメントの変更(&N)"));

    // Blanks alone and a control character are both refused. The second literal is split because
    // "\x01b" would be read as one escape.
    for (const QString& refused : {QStringLiteral("   "), QStringLiteral("a\x01" "b")}) {
        PressKey(w->Tree(), Qt::Key_F2);
        Type(w, refused);
        EXPECT_EQ(comment->text(0), old);
        // These refusals show no message and leave no editor open, unlike the duplicate below.
        EXPECT_FALSE(LabelEditor(w));
    }

    prompts.AnswerMsgBox("\"" + sibling.toStdString() + "\" この内容はすでに使用されています。", vb::vbOK);
    ClickButton(w, QStringLiteral("変更"));
    Type(w, sibling);
    EXPECT_EQ(comment->text(0), old);
    EXPECT_TRUE(LabelEditor(w));
    // No F2 comes first: the text goes into the editor that the duplicate reopened.
    Type(w, QStringLiteral("１２３４５６７８９０１２３４５６７８９０"));  // 40 bytes, 38 kept
    EXPECT_EQ(comment->text(0), QStringLiteral("１２３４５６７８９０１２３４５６７８９"));
    // The one message is the duplicate's, so the refusals before it and the shortening after it
    // were silent.
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbOKOnly | vb::vbExclamation);

    // The same text under another main content is accepted.
    QTreeWidgetItem* other = Root(w)->child(0)->child(1)->child(0);
    Select(w, Root(w)->child(0)->child(1));
    Select(w, other);
    PressKey(w->Tree(), Qt::Key_F2);
    Type(w, sibling);
    EXPECT_EQ(other->text(0), sibling);

    // A delete answered No keeps the node.
    prompts.AnswerMsgBox("このコメントを削除してもよろしいですか？", vb::vbNo);
    PressKey(w->Tree(), Qt::Key_Delete);
    // The same pointer shows that the node itself stayed and was not removed and built again.
    EXPECT_EQ(Root(w)->child(0)->child(1)->child(0), other);
    EXPECT_TRUE(CloseWindow(&main));
}

TEST_F(HikakuWindow, AFailedLoadClosesTheWindowWithoutWriting)
{
    // With the table renamed, the load's query fails, whereas an empty table loads normally.
    SqlExec(folder.Master(), "ALTER TABLE SystemHikakuKoumoku RENAME TO Elsewhere");
    // The whole file is compared, so even a write that left the rows equal would show.
    const std::string before = MasterFolder::Bytes(folder.Master());
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("システム比較項目の読込でエラーが発生しました。", vb::vbOK);
    frmMain main("");
    EXPECT_EQ(Open(main), nullptr);
    EXPECT_TRUE(CloseWindow(&main));
    EXPECT_EQ(MasterFolder::Bytes(folder.Master()), before);
}

TEST_F(HikakuWindow, ARightClickSelectsAndOpensTheEditMenuADoubleClickEditsALeaf)
{
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterSystemHikakuKoumoku* w = Open(main);
    ASSERT_TRUE(w);
    QTreeWidget* t = w->Tree();
    QTreeWidgetItem* content = Root(w)->child(1)->child(0);
    const QPoint at = t->visualItemRect(content).center();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, t->viewport()->mapToGlobal(at));
    QApplication::sendEvent(t->viewport(), &menu);
    ProcessEvents();
    // No mouse press was sent, so the context menu event alone has to move the selection.
    EXPECT_EQ(t->currentItem(), content);
    EXPECT_TRUE(w->EditMenu()->isVisible());
    EXPECT_EQ(Caption(w, "mnuEditInsert"), QStringLiteral("主内容の挿入(&A)"));
    EXPECT_TRUE(w->findChild<QAction*>("mnuEditInsert")->isVisible());
    w->EditMenu()->hide();

    // A node with children opens or closes; one without starts its edit.
    emit t->itemDoubleClicked(content, 0);
    EXPECT_FALSE(LabelEditor(w));
    // Opened explicitly, whichever state the double click left it in, so that the child is on view
    // for its editor.
    content->setExpanded(true);
    emit t->itemDoubleClicked(content->child(0), 0);
    ASSERT_TRUE(LabelEditor(w));
    PressKey(LabelEditor(w), Qt::Key_Escape);
    EXPECT_TRUE(CloseWindow(&main));
}

// A save that fails rolls back, keeps the window with its tree and keeps the
// program running; once the cause is gone the close stores the tree.
TEST_F(HikakuWindow, AFailedSaveKeepsTheTableAndTheWindow)
{
    // The trigger lets the load read the table but aborts every insert, so only the save fails.
    SqlExec(folder.Master(), "CREATE TRIGGER refuse BEFORE INSERT ON SystemHikakuKoumoku "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const std::vector<std::string> before = SqlRows(folder.Master(), "SELECT * FROM SystemHikakuKoumoku ORDER BY ID");
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterSystemHikakuKoumoku* w = Open(main);
    ASSERT_TRUE(w);
    Select(w, Root(w)->child(0));
    prompts.AnswerMsgBox("この項目の配下の内容を全て削除してもよろしいですか？", vb::vbYes);
    ClickButton(w, QStringLiteral("削除"));
    // The tree now differs from the table, so the checks below can tell a kept tree from one
    // loaded again.
    const int items = Root(w)->childCount();

    prompts.AnswerMsgBox("システム比較項目の保存でエラーが発生しました。", vb::vbOK);
    EXPECT_FALSE(CloseWindow(&main));
    EXPECT_NE(main.EditorWindow("mnuMasterSystemHikakuKoumoku"), nullptr);
    EXPECT_EQ(Root(w)->childCount(), items);
    // While the program runs, the edits are stored in the working copy, which must still hold each
    // old row in full.
    EXPECT_EQ(SqlRows(folder.Copy(), "SELECT * FROM SystemHikakuKoumoku ORDER BY ID"), before);

    // The trigger came into the copy with the master's contents, so it is dropped there, where the
    // next save writes.
    SqlExec(folder.Copy(), "DROP TRIGGER refuse");
    EXPECT_TRUE(CloseWindow(&main));
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT COUNT(*) FROM SystemHikakuKoumoku WHERE Path LIKE '%000000'"),
              std::vector<std::string>{std::to_string(items)});
}

TEST_F(HikakuWindow, ClosingDuringAnEditStoresATextThatPasses)
{
    ScriptedPrompts prompts;
    frmMain main("");
    frmMasterSystemHikakuKoumoku* w = Open(main);
    ASSERT_TRUE(w);
    Select(w, Root(w)->child(0));
    PressKey(w->Tree(), Qt::Key_F2);
    QLineEdit* e = LabelEditor(w);
    ASSERT_TRUE(e);
    e->selectAll();
    // Enter is not pressed: the text is still in the open editor when the close begins.
    CommitInput(e, QStringLiteral("経済"));
    EXPECT_TRUE(CloseWindow(&main));
    // ID 1000000 is path 001000000, the first item.
    EXPECT_EQ(SqlRows(folder.Master(), "SELECT Item FROM SystemHikakuKoumoku WHERE ID = 1000000"),
              std::vector<std::string>{"経済"});
}
