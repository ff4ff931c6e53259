// The file manager, the project-information dialog and the folder settings on
// the offscreen screen.
#include "base/ByteLength.h"
#include "core/modUtilitiesSettings.h"
#include "platform/profile.h"
#include "shell/frmEnvDlg.h"
#include "shell/frmFileInfoDlg.h"
#include "shell/frmFileManageDlg.h"
#include "shell/modFolderSettings.h"
#include "tests/shell/FileManageFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Gives UTF-8, so texts from widgets compare directly with the literals in these tests.
std::string Text(const QString& s)
{
    return s.toStdString();
}

// Sends one event straight to the widget, with the position in that widget's own coordinates.
// sendEvent returns after the handlers have run, so a test can check the result at once.
void Mouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButton button)
{
    // Qt expects the buttons still held after the event, so a release reports none.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// For a list or a header the target has to be its viewport, since that is the widget which
// receives the mouse there.
void Click(QWidget* target, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(target, QEvent::MouseButtonPress, pos, button);
    Mouse(target, QEvent::MouseButtonRelease, pos, button);
}

class FileManageWindow : public FileManageFolders {
protected:
    // Reads the rows from top to bottom as they are currently sorted, folders included.
    std::vector<std::string> Column(frmFileManageDlg& dialog, int column) const
    {
        std::vector<std::string> texts;
        QTreeWidget* list = dialog.lvwBukken;
        for (int i = 0; i < list->topLevelItemCount(); ++i) texts.push_back(Text(list->topLevelItem(i)->text(column)));
        return texts;
    }
    // Gives a viewport position 8 pixels inside the column and halfway down the row. Row numbers
    // follow the current sort order, so a point taken before sorting may hit another entry
    // afterwards.
    QPoint RowPoint(frmFileManageDlg& dialog, int row, int column = 0) const
    {
        QTreeWidget* list = dialog.lvwBukken;
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        return QPoint(list->header()->sectionViewportPosition(column) + 8, rect.center().y());
    }
    // Clicks 5 pixels inside the section, because a press right on its edge would start resizing
    // the column instead of sorting.
    void ClickHeader(frmFileManageDlg& dialog, int column) const
    {
        QHeaderView* header = dialog.lvwBukken->header();
        Click(header->viewport(), QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // Right-clicks the list and returns the visible items of the menu that
    // popped up ("-" for a separator; a "*" marks the default item), or
    // nothing when no menu came.
    std::vector<std::string> RightClickMenu(frmFileManageDlg& dialog, const QPoint& pos) const
    {
        std::vector<std::string> shown;
        bool popped = false;
        // Takes the place of the real popup, which would wait for the user. It is installed anew
        // on each call because it fills this call's own variables.
        dialog.PopupMenu = [&](QMenu* menu, const QPoint&) {
            popped = true;
            for (QAction* a : menu->actions()) {
                // Hidden entries are left out, so the result is what a user would see; disabled
                // ones are still listed.
                if (!a->isVisible()) continue;
                shown.push_back(a->isSeparator() ? "-" : Text(a->text()) + (menu->defaultAction() == a ? "*" : ""));
            }
        };
        // The click is handled before this returns, so the list of texts is complete by the next
        // line.
        Click(dialog.lvwBukken->viewport(), pos, Qt::RightButton);
        // Keeps "no menu came" apart from a menu that came without visible items.
        if (!popped) shown.push_back("(no menu)");
        return shown;
    }
};

TEST_F(FileManageWindow, ListFoldersFirstSortedByDateAndTheContextMenus)
{
    MakeProject("a.vrk", "Alpha");
    MakeProject("b.vrk", "Bravo");
    MakeProject("C.VRK", "Charlie");
    // The days 2, 9 and 5 give a date order that differs from the name order, so sorting by date
    // cannot pass by accident.
    SetFileDay(Project("a.vrk"), 2);
    SetFileDay(Project("b.vrk"), 9);
    SetFileDay(Project("C.VRK"), 5);
    fs::create_directory(Project("sub"));
    fs::create_directory(Project("Zeta"));

    frmFileManageDlg dialog(nullptr);
    ShowWindow(&dialog);
    ProcessEvents();
    // Names sort without regard to case: "sub" comes before "Zeta", which a plain byte comparison
    // would turn round. The extension is shown in lower case, "C.VRK" as "C.vrk".
    EXPECT_EQ(Column(dialog, 0), (std::vector<std::string>{"sub", "Zeta", "a.vrk", "b.vrk", "C.vrk"}));
    EXPECT_EQ(Column(dialog, 1), (std::vector<std::string>{"", "", "Alpha", "Bravo", "Charlie"}));
    // The kind of each row is kept as a text under UserRole in the first column: "Folder" for a
    // folder, "Xol" for a project file.
    EXPECT_EQ(Text(dialog.lvwBukken->topLevelItem(0)->data(0, Qt::UserRole).toString()), "Folder");
    EXPECT_EQ(Text(dialog.lvwBukken->topLevelItem(2)->data(0, Qt::UserRole).toString()), "Xol");
    // Nothing is selected yet, so there is no file to open, while making a new one needs no
    // selection.
    EXPECT_FALSE(FindButton(&dialog, "ﾌｧｲﾙを開く")->isEnabled());
    EXPECT_TRUE(FindButton(&dialog, "新規作成...")->isEnabled());

    ClickHeader(dialog, 3);  // 更新日: ascending
    ClickHeader(dialog, 3);  // again: descending
    // Turning the order round affects the files alone: 9, 5, 2. The folders stay on top in their
    // own order.
    EXPECT_EQ(Column(dialog, 0), (std::vector<std::string>{"sub", "Zeta", "b.vrk", "C.vrk", "a.vrk"}));
    EXPECT_EQ(Column(dialog, 3)[2], "2024/04/09");

    // Empty space below the rows: New alone.
    const QPoint empty(20, dialog.lvwBukken->viewport()->height() - 4);
    EXPECT_EQ(RightClickMenu(dialog, empty), (std::vector<std::string>{"新規作成(&N)..."}));
    // The right click on empty space leaves no entry selected, which is why the menu has nothing
    // but New to offer.
    EXPECT_EQ(dialog.Manager().Selected(), -1);

    // A folder: enter it (the default) or make a new file.
    EXPECT_EQ(RightClickMenu(dialog, RowPoint(dialog, 0)),
              (std::vector<std::string>{"選択(&S)*", "-", "新規作成(&N)..."}));

    // A file row, but right of its name: the row is selected, no menu comes.
    EXPECT_EQ(RightClickMenu(dialog, RowPoint(dialog, 2, 3)), (std::vector<std::string>{"(no menu)"}));
    // Row 2 is b.vrk because of the descending date order set above.
    EXPECT_EQ(dialog.Manager().SelectedEntry()->Name, "b.vrk");
    EXPECT_TRUE(FindButton(&dialog, "ﾌｧｲﾙを開く")->isEnabled());
    EXPECT_FALSE(FindButton(&dialog, "ﾌｧｲﾙを閉じる")->isEnabled());

    // The same row again, but with the point in the name column, where the menu does come.
    const std::vector<std::string> fileMenu = RightClickMenu(dialog, RowPoint(dialog, 2));
    EXPECT_EQ(fileMenu.front(), "ﾌｧｲﾙを開く(&O)*");
    // Separators count here too, as RightClickMenu lists them as "-".
    EXPECT_EQ(fileMenu.size(), 9u);
    EXPECT_FALSE(dialog.MenuItem("mnuFileClose")->isEnabled());
}

// A file and its copy, once both "sapporo...": every name shows whole.
TEST_F(FileManageWindow, TheNameColumnShowsAFileAndItsCopyWhole)
{
    // The two names differ only in the "1" before the extension, so cutting them short at the end
    // would make the rows look alike.
    MakeProject("sapporo-kita-office.vrk", "札幌北オフィス");
    MakeProject("sapporo-kita-office1.vrk", "札幌北オフィス");
    frmFileManageDlg dialog(nullptr);
    ShowWindow(&dialog);
    ProcessEvents();
    QTreeWidget* list = dialog.lvwBukken;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QFontMetrics metrics(list->font());
    // A list without an icon size of its own reports an invalid one; the style's small icon size
    // is then taken.
    const int icon = list->iconSize().isValid() ? list->iconSize().width() : list->style()->pixelMetric(QStyle::PM_SmallIconSize);
    // What is left for the text once the icon and 8 pixels of spacing are taken from the column.
    const int room = list->columnWidth(0) - icon - 8;
    for (const std::string& name : Column(dialog, 0)) {
        const QString text = QString::fromStdString(name);
        // elidedText gives the text back unchanged when it fits, so equality means that nothing
        // was cut.
        EXPECT_EQ(metrics.elidedText(text, Qt::ElideRight, room), text);
    }
}

TEST_F(FileManageWindow, DoubleClickEntersAFolderAndOpensAFile)
{
    fs::create_directory(Project("sub"));
    // The name may lead into a sub-folder, which therefore has to be made first.
    MakeProject("sub/Inner.vrk", "inner");
    const std::string inner = Projects() + "sub/Inner.vrk";
    frmFileManageDlg dialog(nullptr);
    ShowWindow(&dialog);
    ProcessEvents();
    Mouse(dialog.lvwBukken->viewport(), QEvent::MouseButtonDblClick, RowPoint(dialog, 0), Qt::LeftButton);
    // Ends the first double click with a release, so the list no longer takes the button as held
    // when the next one arrives.
    Mouse(dialog.lvwBukken->viewport(), QEvent::MouseButtonRelease, RowPoint(dialog, 0), Qt::LeftButton);
    EXPECT_EQ(Column(dialog, 0), (std::vector<std::string>{"Inner.vrk"}));
    // Entering a folder changes App().BukkenDir itself. The label shows the same folder without
    // its closing slash.
    EXPECT_EQ(Text(dialog.findChild<QLabel*>("lblFullPath")->text()), RemoveLastBackslash(App().BukkenDir));

    Mouse(dialog.lvwBukken->viewport(), QEvent::MouseButtonDblClick, RowPoint(dialog, 0), Qt::LeftButton);
    // The dialog reports 2 for an existing file that was opened, 1 for a newly made one and 0 when
    // it was cancelled; the tests below check the other two.
    EXPECT_EQ(dialog.ReturnValue(), 2);
    EXPECT_EQ(dialog.OpenFile(), inner);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(FileManageWindow, PresetFileIsSelectedAndTheDeleteKeyDeletes)
{
    MakeProject("a.vrk", "a");
    MakeProject("b.vrk", "b");
    frmFileManageDlg dialog(nullptr);
    // OpenFile gives a reference and takes a full path. It is set before the window is shown, so
    // that the row can be selected when the list first appears.
    dialog.OpenFile() = Project("b.vrk");
    ShowWindow(&dialog);
    ProcessEvents();
    ASSERT_EQ(dialog.lvwBukken->selectedItems().size(), 1);
    EXPECT_EQ(Text(dialog.lvwBukken->selectedItems().first()->text(0)), "b.vrk");

    ScriptedPrompts prompts;
    // The answer has to be ready before the key press, because the question is asked while the key
    // is being handled.
    prompts.AnswerMsgBox("ファイルを削除します。", vb::vbYes);
    dialog.lvwBukken->setFocus();
    PressKey(dialog.lvwBukken, Qt::Key_Delete);
    EXPECT_FALSE(fs::exists(Project("b.vrk")));
    EXPECT_EQ(Column(dialog, 0), (std::vector<std::string>{"a.vrk"}));
    // The selection moves on to the remaining row instead of being lost with the deleted one.
    EXPECT_EQ(Text(dialog.lvwBukken->selectedItems().first()->text(0)), "a.vrk");
}

TEST_F(FileManageWindow, NewThroughTheInformationDialog)
{
    frmFileManageDlg dialog(nullptr);
    ShowWindow(&dialog);
    ProcessEvents();
    // Has to be set up before the button is clicked: the click does not return until the
    // information dialog has been closed, and this handler is what closes it.
    WhenModalShown([](QWidget* info) {
        EXPECT_EQ(Text(info->windowTitle()), "新規作成");
        auto* name = info->findChild<QLineEdit*>("txtFileTitle");
        EXPECT_EQ(Text(name->text()), "0001.vrk");
        // Typed without an extension; the file that results is Kanri.vrk.
        name->setText(QStringLiteral("Kanri"));
        CommitInput(info->findChild<QLineEdit*>("txtTitle"), QString::fromUtf8("管理棟"));
        ClickButton(info, "OK");
    });
    ClickButton(&dialog, "新規作成...");
    EXPECT_EQ(dialog.ReturnValue(), 1);
    EXPECT_EQ(dialog.OpenFile(), Project("Kanri.vrk"));
    EXPECT_FALSE(dialog.isVisible());
    // Stops the test here if the new file is not 256 bytes long, before its header is read and
    // compared.
    ASSERT_EQ(ReadBytes(Project("Kanri.vrk")).size(), 256u);
    BukkenHeaderRecord h;
    ReadHeaderFile(Project("Kanri.vrk"), h);
    EXPECT_EQ(RTrim(h.BukkenName.Text()), "管理棟");
    // The settings keep the title of the last new file without its folder.
    EXPECT_EQ(GetPrivateProfileString("Main", "BaseBukkenFileTitle", "", 256, App().IniFile), "Kanri.vrk");
}

TEST_F(FileManageWindow, CloseBoxCancelsAndTheListSettingsAreKept)
{
    MakeProject("a.vrk", "a");
    {
        frmFileManageDlg dialog(nullptr);
        ShowWindow(&dialog);
        ProcessEvents();
        // Columns count from 0 here but from 1 in the settings, so this width is stored as
        // ColWidth2.
        dialog.lvwBukken->setColumnWidth(1, 150);
        ClickHeader(dialog, 2);
        EXPECT_TRUE(CloseWindow(&dialog));
        EXPECT_EQ(dialog.ReturnValue(), 0);
    }
    // Widths are stored in twips, not pixels: with 15 twips to a pixel, 150 would be saved as
    // 2250.
    EXPECT_EQ(GetPrivateProfileInt("FileManage", "ColWidth2", 0, App().IniFile), 150 * App().TwipsPerPixelX);
    EXPECT_EQ(GetPrivateProfileInt("FileManage", "ColWidth1", 0, App().IniFile), 1335);
    // SortKey counts columns from 0, unlike the width keys. One click on a new column sorts
    // ascending, stored as 0. The fallback of -1 matches neither value, so a missing key cannot
    // pass.
    EXPECT_EQ(GetPrivateProfileInt("FileManage", "SortKey", -1, App().IniFile), 2);
    EXPECT_EQ(GetPrivateProfileInt("FileManage", "SortOrder", -1, App().IniFile), 0);
    EXPECT_FALSE(GetPrivateProfileString("FileManage", "Window", "", 256, App().IniFile).empty());

    // This second dialog is never shown, so the saved widths must already be applied by its
    // constructor.
    frmFileManageDlg again(nullptr);
    EXPECT_EQ(again.lvwBukken->columnWidth(1), 150);
}

TEST_F(FileManageWindow, ButtonsFollowTheRightEdgeAndTheListFillsTheRest)
{
    frmFileManageDlg dialog(nullptr);
    ShowWindow(&dialog);
    ProcessEvents();
    QAbstractButton* open = FindButton(&dialog, "ﾌｧｲﾙを開く");
    QAbstractButton* info = FindButton(&dialog, "ﾌｧｲﾙ情報...");
    dialog.resize(900, 500);
    ProcessEvents();
    // The left edge of the list serves as the margin for the whole layout.
    const int m = dialog.lvwBukken->x();
    EXPECT_EQ(open->x(), 900 - (m + open->width()));
    EXPECT_EQ(info->x(), open->x());
    // The list starts at m and ends at the button's x less 2m, which leaves a gap of two margins
    // between them.
    EXPECT_EQ(dialog.lvwBukken->width(), open->x() - 3 * m);
    EXPECT_EQ(dialog.lvwBukken->height(), 500 - (dialog.lvwBukken->y() + m));
    const int listWidth = dialog.lvwBukken->width();
    // Without this, a minimum size of the dialog could stop the next resize short of 60 pixels.
    dialog.setMinimumSize(0, 0);
    dialog.resize(60, 500);
    ProcessEvents();
    EXPECT_EQ(dialog.lvwBukken->width(), listWidth) << "too narrow: the list keeps its width";
}

TEST_F(FileManageWindow, AFolderThatCannotBeShownAtFirstEndsTheDialog)
{
    App().BukkenDir = Projects() + "missing/";
    ScriptedPrompts prompts;
    // Prepared before the window is shown, because the folder is read, and the question asked,
    // during the first display.
    prompts.AnswerMsgBox("にアクセスできません。", vb::vbCancel);
    frmFileManageDlg dialog(nullptr);
    ShowWindow(&dialog);
    ProcessEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.ReturnValue(), 0);
    // at() throws if no prompt was shown, so a missing message fails the test instead of reading
    // past the end.
    EXPECT_EQ(prompts.ShownPrompts().at(0).title, "ファイル管理");
}

TEST_F(FileManageWindow, InformationDialogChecksTheNameAndKeepsTheTitleWithin40Bytes)
{
    MakeProject("Other.vrk", "other");
    BukkenHeaderRecord header = Header("old");
    std::string name = "Mine.vrk";
    ScriptedPrompts prompts;
    // Answers the refusal that the first click on OK brings up inside the handler below.
    prompts.AnswerMsgBox("ﾌｧｲﾙ名は既に同じ名前で存在します。", vb::vbOK);
    WhenModalShown([](QWidget* info) {
        EXPECT_EQ(Text(info->windowTitle()), "ファイル情報");
        EXPECT_EQ(Text(info->findChild<QLabel*>("lblCreateDate")->text()), "2024/04/01");
        EXPECT_EQ(Text(info->findChild<QLabel*>("lblUpDateDate")->text()), "2024/05/01");
        auto* name = info->findChild<QLineEdit*>("txtFileTitle");
        auto* title = info->findChild<QLineEdit*>("txtTitle");
        EXPECT_EQ(info->focusWidget(), title);
        // The blanks are trimmed and case is ignored, so this clashes with the existing Other.vrk.
        name->setText(QStringLiteral("  other.VRK "));
        ClickButton(info, "OK");  // refused: the name is taken
        EXPECT_TRUE(info->isVisible());
        // After the refusal the dialog stays open and puts the focus on the field to be corrected.
        EXPECT_EQ(info->focusWidget(), name);
        name->setText(QStringLiteral("Renamed"));
        title->setText(QString());
        CommitInput(title, QString::fromUtf8("あいうえおかきくけこさしすせそたちつてとなにぬ"));
        // GetByteLength counts a full-width character as two bytes. The 23 characters entered
        // would take 46, so the first 20 are kept, exactly 40.
        EXPECT_EQ(GetByteLength(title->text().toStdString()), 40);
        // A full-width character that no longer fits whole is left out, never cut in half.
        title->setText(QStringLiteral("A"));
        // Puts the cursor behind the "A", so that the next input is added to it.
        title->end(false);
        CommitInput(title, QString::fromUtf8("あいうえおかきくけこさしすせそたちつてと"));
        // "A" and 19 full-width characters make 39 bytes. The twentieth would make 41, so it is
        // dropped and one byte stays unused.
        EXPECT_EQ(Text(title->text()), "Aあいうえおかきくけこさしすせそたちつて");
        title->setText(QString());
        CommitInput(title, QString::fromUtf8("あいうえおかきくけこさしすせそたちつてとなにぬ"));
        ClickButton(info, "OK");
    });
    // Runs the dialog and returns once it is closed. The name and the header are passed in and,
    // after OK, carry the edited values back; the date is merely displayed.
    ASSERT_TRUE(EditFileInfo(nullptr, "", name, header, "2024/05/01"));
    EXPECT_EQ(name, "Renamed.vrk");
    EXPECT_EQ(RTrim(header.BukkenName.Text()), "あいうえおかきくけこさしすせそたちつてと");

    WhenModalShown([](QWidget* info) {
        info->findChild<QLineEdit*>("txtFileTitle")->setText(QStringLiteral("Changed"));
        EXPECT_TRUE(CloseWindow(info));
    });
    // Closing by the close box returns false and leaves the caller's name alone, although
    // "Changed" had been typed.
    EXPECT_FALSE(EditFileInfo(nullptr, "", name, header, ""));
    EXPECT_EQ(name, "Renamed.vrk");
}

TEST_F(FileManageWindow, FolderSettingsAndThePicker)
{
    fs::create_directories(root_ / "elsewhere" / "inner");
    WritePrivateProfileString("Main", "MasterDir", "/srv/master", App().IniFile);
    MakeProject("Open.vrk", "open");
    // Marks a project as open, which is what disables the work folder row and its button below.
    App().CurrentBukkenFile = Project("Open.vrk");
    const std::string work = App().WorkDir;

    frmEnvDlg dialog(nullptr);
    EXPECT_EQ(Text(dialog.txtDirName[1]->text()), "/srv/master");
    EXPECT_EQ(Text(dialog.txtDirName[0]->text()), DefaultFolder(0)) << "a folder not set shows its default";
    EXPECT_FALSE(dialog.txtDirName[3]->isEnabled());
    EXPECT_FALSE(dialog.cmdSetDir[3]->isEnabled());

    // The picker: a typed location, then a sub-folder, then OK.
    const std::string elsewhere = (root_ / "elsewhere").string();
    WhenModalShown([&](QWidget* shown) {
        auto* picker = static_cast<frmDirSelectDlg*>(shown);
        EXPECT_EQ(Text(picker->windowTitle()), "ﾏｽﾀｰﾃﾞｰﾀフォルダ");
        picker->txtLocation->setText(QString::fromStdString(elsewhere));
        picker->txtLocation->setFocus();
        // Return in the location field must go to the typed folder and not set off the OK button,
        // hence the check that the picker is still open.
        PressKey(picker->txtLocation, Qt::Key_Return);
        EXPECT_TRUE(picker->isVisible());
        // "inner" is the one folder inside "elsewhere", so the typed location was really entered.
        ASSERT_EQ(picker->dirlst->count(), 1);
        // Emits the signal directly in place of a double click on the sub-folder; the picker then
        // moves into it.
        emit picker->dirlst->itemActivated(picker->dirlst->item(0));
        ClickButton(picker, "OK");
    });
    // Does not return until the picker is closed. The chosen folder goes into the text box alone;
    // the program's folders change when OK is clicked further down.
    dialog.SetDir(1);
    EXPECT_EQ(Text(dialog.txtDirName[1]->text()), elsewhere + "/inner/");

    // A folder that cannot be shown keeps the one shown; the close box cancels.
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("にアクセスできません。", vb::vbCancel);
    WhenModalShown([&](QWidget* shown) {
        auto* picker = static_cast<frmDirSelectDlg*>(shown);
        // The picker opens at the folder in the text box and keeps its path without the closing
        // slash.
        EXPECT_EQ(picker->Path(), elsewhere + "/inner");
        picker->txtLocation->setText(QString::fromStdString(elsewhere + "/missing"));
        PressKey(picker->txtLocation, Qt::Key_Return);
        // The failed move leaves the picker where it was, not at the missing folder or at an empty
        // path.
        EXPECT_EQ(picker->Path(), elsewhere + "/inner");
        EXPECT_TRUE(CloseWindow(picker));
    });
    dialog.SetDir(1);
    EXPECT_EQ(Text(dialog.txtDirName[1]->text()), elsewhere + "/inner/");

    // The typed folder has blanks around it and no closing slash; both are put right when it is
    // stored.
    dialog.txtDirName[0]->setText(QString::fromStdString("  " + elsewhere + " "));
    ClickButton(&dialog, "OK");
    EXPECT_EQ(App().BukkenDir, elsewhere + "/");
    EXPECT_EQ(App().MasterDir, elsewhere + "/inner/");
    EXPECT_EQ(App().WorkDir, work) << "the open project's work folder stays";
    EXPECT_EQ(GetPrivateProfileString("Main", "BukkenDir", "", 256, App().IniFile), elsewhere + "/");
}

TEST_F(FileManageWindow, ALongFolderIsShownAndSavedWholeAndATooLongOneIsRefused)
{
    // 306 bytes: longer than the 255 a short read would keep.
    const std::string deep = "/srv/" + std::string(300, 'a') + "/";
    ASSERT_EQ(deep.size(), 306u);
    WritePrivateProfileString("Main", "MasterDir", deep, App().IniFile);

    frmEnvDlg dialog(nullptr);
    EXPECT_EQ(Text(dialog.txtDirName[1]->text()), deep);
    // The text already ends in a slash and has no blanks, so OK must store all 306 bytes
    // unchanged.
    ClickButton(&dialog, "OK");
    EXPECT_EQ(App().MasterDir, deep);
    // The size argument limits what is returned, so this read asks for 4096 where shorter folders
    // make do with 256.
    EXPECT_EQ(GetPrivateProfileString("Main", "MasterDir", "", 4096, App().IniFile), deep);

    frmEnvDlg again(nullptr);
    // The leading slash and kMaxFolderLength letters make the text one byte longer than that
    // constant.
    again.txtDirName[2]->setText(QString::fromStdString("/" + std::string(kMaxFolderLength, 'x')));
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("フォルダ名が長すぎます。", vb::vbOK);
    ClickButton(&again, "OK");
    EXPECT_FALSE(again.result() == QDialog::Accepted);
    EXPECT_EQ(App().PictureDir, App().AppPath) << "nothing was made effective";
    // The key already exists because the first dialog's OK stored the default for this row. The
    // refused text must not replace it.
    EXPECT_EQ(GetPrivateProfileString("Main", "PictureDir", "", 4096, App().IniFile), App().AppPath);
    // The refusal covers all rows, so the long folder saved earlier is still there as well.
    EXPECT_EQ(GetPrivateProfileString("Main", "MasterDir", "", 4096, App().IniFile), deep);
}

}  // namespace
