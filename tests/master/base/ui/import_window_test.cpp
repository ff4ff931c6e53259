// The import dialog "データ取込" on the offscreen platform.
#include "core/modGlobal.h"
#include "master/base/MasterEditorQt.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/base/frmMasterImport.h"
#include "platform/profile.h"
#include "tests/support/MasterFolder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

using vrkm::frmMain;
using vrkm::frmMasterImport;

namespace {

// Runs the import dialog twice: alone, to check its list and buttons against two sources, and from
// the main window while another editor is open. The fixture points the settings at a temporary
// master folder and registers a stub editor and the real dialog, so the main window can open both
// by menu name. File choices and message boxes are answered from a script, and each answer has to
// be queued before the click or key that brings up the prompt. The second test then compares the
// master with the source after the main window has closed.
const std::string kImportDir = std::string(VRK_SOURCE_DIR) + "/tests/master/base/import/";

std::string Text(const QString& s)
{
    return s.toStdString();
}

// Stands for the climate editor: shows Tokyo's name and stores what it shows
// when it closes, as every maintenance editor does.
class ClimateStub : public vrkm::MasterEditor {
public:
    ClimateStub() : MasterEditor(QStringLiteral("気象地区")) {}
    // Static because the registry's factory creates the editor and the test holds no pointer to
    // it; it outlives the window, so a test resets it before counting.
    inline static int saves = 0;
    std::string name;

protected:
    // Keeps the name of region 3 as it stood when the editor opened; Save writes this same value
    // back.
    void Load(dao::Database& copy) override
    {
        dao::Recordset rs = copy.OpenTable("KisyouChiku");
        rs.SetIndex("MainKey");
        rs.Seek("=", {3});
        name = rs.Get("ChikuName").ToString();
    }
    // Writes the loaded name back even if the row has changed since. A save after an import would
    // therefore put the old name over the imported one, which is what the second test watches for.
    void Save(dao::Database& copy) override
    {
        ++saves;
        dao::Recordset rs = copy.OpenTable("KisyouChiku");
        rs.SetIndex("MainKey");
        rs.Seek("=", {3});
        rs.Edit();
        rs.Set("ChikuName", name);
        rs.Update();
    }
};

// Clicks a row either 10 pixels in from its left edge, on the check box, or 10 pixels in from its
// right edge, beside the text. The events go to the viewport because an item view takes its mouse
// input there, and the position is in viewport coordinates.
void ClickItem(QTreeWidget* list, int row, bool onBox)
{
    QTreeWidgetItem* item = list->topLevelItem(row);
    const QRect rect = list->visualItemRect(item);
    const QPoint at = onBox ? QPoint(rect.left() + 10, rect.center().y()) : QPoint(rect.right() - 10, rect.center().y());
    const QPointF global = list->viewport()->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

class ImportWindowTest : public ::testing::Test {
protected:
    // The registry is shared by the whole process, so it is emptied before registering and again
    // in TearDown; otherwise another test's editors could stay behind.
    void SetUp() override
    {
        WritePrivateProfileString("Main", "MasterDir", folder.Dir(), App().IniFile);
        vrkm::ClearMasterEditors();
        vrkm::RegisterMasterEditor("mnuMasterKisyouChiku", [](QWidget*) { return new ClimateStub; });
        vrkm::RegisterMasterEditor("mnuFileImport", [](QWidget* owner) { return new frmMasterImport(owner); },
                                   vrkm::EditorKind::ModalDialog);
    }
    void TearDown() override { vrkm::ClearMasterEditors(); }

    MasterFolder folder;
    ScriptedPrompts prompts;
};

}  // namespace

TEST_F(ImportWindowTest, ControlsAndTheDimmedGroupsOfAn300Source)
{
    // No main window runs in this test, so the working copy is put in place by hand.
    std::filesystem::copy_file(folder.Master(), folder.Copy());
    const std::string old300 = folder.MakeMaster("old300.mdb", {kImportDir + "rows.sql", kImportDir + "v300.sql"});
    const std::string old320 = folder.MakeMaster("old320.mdb", {kImportDir + "rows.sql", kImportDir + "v320.sql"});
    frmMasterImport dialog;
    ShowWindow(&dialog);
    EXPECT_EQ(Text(dialog.windowTitle()), "データ取込");
    auto* list = dialog.DataTypeList();
    auto* import = dialog.findChild<QPushButton*>("cmdImport");
    auto* version = dialog.findChild<QLabel*>("lblVersion");
    auto* file = dialog.findChild<QLineEdit*>("txtImportFileName");
    ASSERT_EQ(list->topLevelItemCount(), 9);
    EXPECT_EQ(Text(list->topLevelItem(8)->text(0)), "システム比較項目");
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(dialog.findChild<QProgressBar*>("prgWait")->isVisible());
    EXPECT_TRUE(file->isReadOnly());
    EXPECT_EQ(Text(version->text()), "");
    EXPECT_NE(Text(dialog.findChild<QLabel*>("lblMessage")->text()).find("[参照]ボタン"), std::string::npos);
    ASSERT_NE(FindButton(&dialog, QStringLiteral("参照(&B)...")), nullptr);
    ASSERT_NE(FindButton(&dialog, QStringLiteral("閉じる")), nullptr);

    // Before any source every group is grey and cannot be ticked.
    ClickItem(list, 0, false);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);

    prompts.AnswerOpenFile(old320);
    PressKey(&dialog, Qt::Key_Escape);  // Esc presses "参照"
    prompts.Verify();
    const FileDialogRequest& request = prompts.LastFileRequest();
    EXPECT_EQ(request.filter, "ﾏｽﾀｰﾃﾞｰﾀﾌｧｲﾙ (*.mdb)|*.mdb|すべてのﾌｧｲﾙ (*.*)|*.*|");
    EXPECT_EQ(request.initDir, folder.Dir());
    // Even rows are clicked on the box and odd rows on the text; one click of either kind must
    // tick the row.
    for (int row = 0; row < 9; ++row) ClickItem(list, row, row % 2 == 0);
    for (int row = 0; row < 9; ++row) EXPECT_EQ(list->topLevelItem(row)->checkState(0), Qt::Checked) << row;
    EXPECT_TRUE(import->isEnabled());

    // All nine rows are still ticked here, so the unticked state checked below shows that choosing
    // another source clears the earlier choice.
    prompts.AnswerOpenFile(old300);
    ClickButton(&dialog, QStringLiteral("参照(&B)..."));
    prompts.Verify();
    EXPECT_EQ(prompts.LastFileRequest().initDir, "");  // the dialog's remembered folder now
    EXPECT_EQ(Text(file->text()), old300);
    EXPECT_EQ(Text(version->text()), "ファイルバージョン: 3.00.0005");
    EXPECT_FALSE(import->isEnabled());
    const QColor grey = dialog.palette().color(QPalette::Disabled, QPalette::WindowText);
    for (int row = 0; row < 9; ++row) {
        const std::string caption = Text(list->topLevelItem(row)->text(0));
        const bool dimmed = caption == "壁体" || caption == "各種計算係数";
        EXPECT_EQ(list->topLevelItem(row)->checkState(0), Qt::Unchecked) << caption;
        // Compares both ways: the two dimmed groups must have the disabled colour, and the other
        // seven must not.
        EXPECT_EQ(list->topLevelItem(row)->foreground(0).color() == grey, dimmed) << caption;
        if (dimmed) {
            ClickItem(list, row, true);
            ClickItem(list, row, false);
            EXPECT_EQ(list->topLevelItem(row)->checkState(0), Qt::Unchecked) << caption;
        }
    }
    EXPECT_FALSE(import->isEnabled());
    // The text click ticks the row and the box click unticks it again, with the import button
    // following: enabled at one tick, disabled at none.
    ClickItem(list, 0, false);
    EXPECT_TRUE(import->isEnabled());
    ClickItem(list, 0, true);
    EXPECT_FALSE(import->isEnabled());
}

TEST_F(ImportWindowTest, ImportWithTheClimateEditorOpenThenExit)
{
    const std::string old320 = folder.MakeMaster("old320.mdb", {kImportDir + "rows.sql", kImportDir + "v320.sql"});
    frmMain main("");
    ShowWindow(&main);
    main.FirstActivation();
    ASSERT_EQ(Text(main.CopyPanelText()), "Vrk33.mdb");
    main.ShowEditor("mnuMasterKisyouChiku");
    ASSERT_EQ(main.MdiArea()->subWindowList().size(), 1);

    // A failed ASSERT inside the lambda leaves only the lambda, so this flag tells the test
    // whether the whole dialog session was carried out.
    bool ran = false;
    // Set up before the menu item is triggered, because the modal dialog holds up the trigger call
    // until it closes.
    WhenModalShown([&](QWidget* window) {
        auto* dialog = qobject_cast<frmMasterImport*>(window);
        ASSERT_NE(dialog, nullptr);
        prompts.AnswerOpenFile(old320);
        ClickButton(dialog, QStringLiteral("参照(&B)..."));
        ClickItem(dialog->DataTypeList(), 0, false);
        prompts.AnswerMsgBox("データの取り込みが終了しました。", vb::vbOK);
        ClickButton(dialog, QStringLiteral("取り込み"));
        ran = true;
        dialog->close();
    });
    // Reset after the editor is open and just before the import, so the count covers only what the
    // import and the exit cause.
    ClimateStub::saves = 0;
    main.MenuItem("mnuFileImport")->trigger();
    ProcessEvents();
    prompts.Verify();
    ASSERT_TRUE(ran);
    EXPECT_EQ(ClimateStub::saves, 1);  // stored before the run, not after
    EXPECT_TRUE(main.MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(CloseWindow(&main));
    // Still one: the import closed the editor's window, so the exit finds no editor left to store
    // the old name.
    EXPECT_EQ(ClimateStub::saves, 1);
    for (const char* table : {"KisyouChiku", "KisyouChikuMeisai"}) {
        dao::Database master(folder.Master(), true, true), source(old320, true, true);
        dao::Recordset a = master.OpenTable(table), b = source.OpenTable(table);
        EXPECT_EQ(a.RecordCount(), b.RecordCount()) << table;
    }
    dao::Database master(folder.Master(), true, true);
    dao::Recordset rs = master.OpenTable("KisyouChiku");
    rs.SetIndex("MainKey");
    rs.Seek("=", {3});
    // The name comes from the source, so it also fails if the stub stored its old name after the
    // import.
    EXPECT_EQ(rs.Get("ChikuName").ToString(), "東京81-10");
    dao::Recordset months = master.OpenTable("KisyouChikuMeisai");
    months.SetIndex("MainKey");
    // The monthly table is keyed by region and then month: region 3, August.
    months.Seek("=", {3, 8});
    ASSERT_FALSE(months.NoMatch());
    EXPECT_DOUBLE_EQ(months.Get("TukiHeikinMaxDB").ToDouble(), 30.8);
}
