// The file manager's list and commands, without its window.
#include "base/ByteLength.h"
#include "core/ProjectFile.h"
#include "platform/profile.h"
#include "shell/clsFileManager.h"
#include "tests/shell/FileManageFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

// Drives clsFileManager without a window. The fake host stands in for the dialogs: it hands over
// the new name and title, decides whether OK was pressed, and records what it was shown and how
// often it was called. ScriptedPrompts answers the message boxes in the tests that expect them.
class FileManager : public FileManageFolders {
protected:
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& e : manager.Entries()) texts.push_back(e.Text);
        return texts;
    }
    // Selects by full path, since that is what FindListItem looks up. The ASSERT ends just this
    // helper, not the calling test, so a name missing from the list is reported here and the test
    // runs on with nothing selected.
    void SelectName(const std::string& name)
    {
        manager.Select(FindListItem(manager.Entries(), Project(name)));
        ASSERT_NE(manager.Selected(), -1) << name;
    }
    // The directory iterator gives no fixed order, so the result suits a check for emptiness but
    // not a comparison with an ordered list.
    std::vector<std::string> WorkFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(App().WorkDir)) names.push_back(e.path().filename().string());
        return names;
    }

    // Must stay above manager, which is constructed with a reference to it; members are built in
    // the order of declaration.
    FakeFileManageHost host;
    clsFileManager manager{host};
};

TEST_F(FileManager, ListShowsFoldersFirstAndProjectFilesWithTheirHeaders)
{
    MakeProject("b.vrk", "物件B");
    MakeProject("OLD.XOW", "旧物件", "3.30.0001", "XolWIN BF");
    MakeProject("Test.VRK", "test");
    // The extension alone gets this file listed. With no header to read, it ends up as kind Other
    // with an empty title.
    WriteBytes(Project("empty.vrk"), "");
    WriteBytes(Project("notes.txt"), "not a project");
    MakeProject(".hidden.vrk", "hidden");
    fs::create_directory(Project("zeta"));
    fs::create_directory(Project("Alpha"));
    fs::create_directory(Project(".cache"));
    // Gives the file a date of its own, 2024/04/03, so that it cannot be confused with the
    // creation date 2024/04/01 from the header.
    SetFileDay(Project("b.vrk"), 3);

    ASSERT_TRUE(manager.RefreshFileList(""));
    // Folders come first, and each group is sorted without regard to case: by bytes, "OLD.XOW"
    // would stand before "b.vrk". The all-capital name is displayed as "Old.xow", while the
    // mixed-case "Test.VRK" stays as it is.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Alpha", "zeta", "b.vrk", "empty.vrk", "Old.xow", "Test.VRK"}));
    const auto& e = manager.Entries();
    EXPECT_EQ(e[0].Kind, FileEntryKind::Folder);
    EXPECT_EQ(e[2].Kind, FileEntryKind::Xol);
    EXPECT_EQ(e[2].Title, "物件B");
    EXPECT_EQ(e[2].CreateDate, "2024/04/01");
    EXPECT_EQ(e[2].FileDate, "2024/04/03");
    EXPECT_EQ(e[3].Kind, FileEntryKind::Other);
    EXPECT_EQ(e[3].Title, "");
    EXPECT_EQ(e[4].Kind, FileEntryKind::Xol);
    EXPECT_EQ(e[4].Name, "OLD.XOW") << "the real name stays for every path";
    EXPECT_EQ(manager.Selected(), -1);
    const FileCommandStates none = manager.ButtonStates();
    EXPECT_FALSE(none.Open || none.Close || none.Copy || none.Delete || none.Info);
}

// Days 2, 9 and 5 and the titles Zulu, alpha and Mike are chosen so that name, date and title each
// give a different ascending order.
TEST_F(FileManager, ColumnSortTogglesAndKeepsFoldersOnTop)
{
    MakeProject("a.vrk", "Zulu");
    MakeProject("b.vrk", "alpha");
    MakeProject("c.vrk", "Mike");
    SetFileDay(Project("a.vrk"), 2);
    SetFileDay(Project("b.vrk"), 9);
    SetFileDay(Project("c.vrk"), 5);
    fs::create_directory(Project("sub"));
    ASSERT_TRUE(manager.RefreshFileList(Project("c.vrk")));

    manager.SortByColumn(3);  // 更新日
    EXPECT_EQ(Texts(), (std::vector<std::string>{"sub", "a.vrk", "c.vrk", "b.vrk"}));
    // The same column again reverses the order: day 9, 5, 2. The folder does not take part in the
    // reversal and stays on top.
    manager.SortByColumn(3);
    EXPECT_EQ(manager.SortOrder, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"sub", "b.vrk", "c.vrk", "a.vrk"}));
    // Changing the column resets the direction to ascending. The order is alpha, Mike, Zulu; a
    // comparison that minds case would put alpha last, because small letters follow capitals in
    // ASCII.
    manager.SortByColumn(1);  // 物件名, ascending again, letter case ignored
    EXPECT_EQ(manager.SortKey, 1);
    EXPECT_EQ(manager.SortOrder, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"sub", "b.vrk", "c.vrk", "a.vrk"}));
    EXPECT_EQ(manager.SelectedEntry()->Name, "c.vrk") << "the selection follows its entry";

    // A refill sorts by file name again.
    ASSERT_TRUE(manager.RefreshFileList(""));
    EXPECT_EQ(manager.SortKey, 0);
    EXPECT_EQ(manager.SortOrder, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"sub", "a.vrk", "b.vrk", "c.vrk"}));
    EXPECT_EQ(manager.SelectedEntry()->Name, "c.vrk");
}

TEST_F(FileManager, ButtonsAndContextMenuFollowTheSelection)
{
    MakeProject("Open.vrk", "open");
    MakeProject("Closed.vrk", "closed");
    fs::create_directory(Project("sub"));
    OpenProject("Open.vrk");
    ASSERT_TRUE(manager.RefreshFileList(""));

    // With false, the menu offers just the New command while nothing is selected; once an entry is
    // selected, as below, it does not show at all.
    FileMenuState menu = manager.ContextMenu(false);
    EXPECT_TRUE(menu.Show);
    EXPECT_EQ(menu.Visible, (std::vector<std::string>{"mnuFileNew"}));

    SelectName("sub");
    EXPECT_FALSE(manager.ContextMenu(false).Show);
    menu = manager.ContextMenu(true);
    // A folder gets its own command as the default, and none of the project commands appear for
    // it.
    EXPECT_EQ(menu.Visible, (std::vector<std::string>{"mnuFileFolder", "mnuFileLine1", "mnuFileNew"}));
    EXPECT_EQ(menu.Default, "mnuFileFolder");
    EXPECT_FALSE(manager.ButtonStates().Open);

    SelectName("Closed.vrk");
    FileCommandStates states = manager.ButtonStates();
    EXPECT_TRUE(states.Open && states.Copy && states.Delete && states.Info);
    EXPECT_FALSE(states.Close);
    menu = manager.ContextMenu(true);
    EXPECT_EQ(menu.Default, "mnuFileOpen");
    EXPECT_EQ(menu.Visible.front(), "mnuFileOpen");
    // Visible and Enabled are separate answers: the full menu has nine entries, separators
    // included, and Enabled tells which commands can be used at the moment.
    EXPECT_EQ(menu.Visible.size(), 9u);
    EXPECT_FALSE(menu.Enabled.Close);

    SelectName("Open.vrk");
    EXPECT_TRUE(manager.ButtonStates().Close);
    EXPECT_TRUE(manager.Entries()[manager.Selected()].Editing);
}

// While a project is open, its title comes from the header among the work files, not from the
// project file, which still says "on disk" here.
TEST_F(FileManager, OpenProjectShowsTheWorkHeader)
{
    MakeProject("Open.vrk", "on disk");
    OpenProject("Open.vrk");
    BukkenHeaderRecord work;
    // The record is read whole and written back whole, so the title is the one field that changes.
    ReadHeaderFile(Work(kHeaderWorkFile), work);
    work.BukkenName.SetText("edited");
    WriteHeaderFile(Work(kHeaderWorkFile), work);
    ASSERT_TRUE(manager.RefreshFileList(""));
    EXPECT_EQ(manager.Entries()[0].Title, "edited");
    EXPECT_EQ(manager.Entries()[0].Column(4), "編集中");
}

// The project is opened through the real folder and then listed through a symbolic link. The two
// path texts differ although they lead to one file, so comparing strings would miss the Editing
// mark.
TEST_F(FileManager, OpenProjectIsKnownThroughAnotherPathToItsFolder)
{
    MakeProject("Open.vrk", "open");
    OpenProject("Open.vrk");
    fs::create_directory_symlink(Projects(), root_ / "link");
    App().BukkenDir = (root_ / "link").string() + "/";
    ASSERT_TRUE(manager.RefreshFileList(App().BukkenDir + "Open.vrk"));
    EXPECT_TRUE(manager.SelectedEntry()->Editing);
    EXPECT_TRUE(manager.ButtonStates().Close);
}

// New asks the host for a name and title, writes a file holding nothing but the 256-byte header,
// and leaves its path in OpenFile with ReturnValue 1. Opening that file afterwards proves that a
// header alone is a complete project.
TEST_F(FileManager, NewMakesAHeaderOnlyFileThatOpens)
{
    ScriptedPrompts prompts;
    ASSERT_TRUE(manager.RefreshFileList(""));
    host.newTitle = "新しい物件";
    ASSERT_TRUE(manager.New());
    EXPECT_EQ(host.shownCaption, "新規作成");
    EXPECT_EQ(host.shownName, "0001.vrk");
    EXPECT_EQ(host.shownUpdateDate.size(), 10u);
    EXPECT_EQ(manager.ReturnValue, 1);
    EXPECT_EQ(manager.OpenFile, Project("0001.vrk"));

    const std::string bytes = ReadBytes(Project("0001.vrk"));
    ASSERT_EQ(bytes.size(), 256u);
    // The first 20 bytes are two blank-padded fields of 10 bytes each, the magic and the version.
    EXPECT_EQ(bytes.substr(0, 20), "Vrk BFile 3.30.0001 ");
    // The accepted name is stored in the settings as the base for the next proposal. That is why a
    // second manager object below can continue the count.
    EXPECT_EQ(GetPrivateProfileString("Main", "BaseBukkenFileTitle", "", 256, App().IniFile), "0001.vrk");

    OpenProject("0001.vrk");
    BukkenHeaderRecord work;
    ReadHeaderFile(Work(kHeaderWorkFile), work);
    EXPECT_EQ(RTrim(work.BukkenName.Text()), "新しい物件");

    // The next proposal counts on; a changed proposal is counted from.
    clsFileManager again(host);
    // The host replaces the proposed 0002.vrk. The replacement becomes the new base, and since it
    // does not end in a digit, the proposal after it is Site-A~2.vrk instead of a higher number.
    host.newName = "Site-A.vrk";
    ASSERT_TRUE(again.New());
    EXPECT_EQ(host.shownName, "0002.vrk");
    EXPECT_TRUE(fs::exists(Project("Site-A.vrk")));
    host.answerOk = false;
    EXPECT_FALSE(again.New());
    EXPECT_EQ(host.shownName, "Site-A~2.vrk");
    EXPECT_FALSE(fs::exists(Project("Site-A~2.vrk"))) << "a cancelled New writes nothing";
}

// The fake host returns the taken name without checking it, so the refusal has to come from the
// write in New itself. After Cancel no choice is reported, and the existing file keeps its bytes.
TEST_F(FileManager, NewNeverWritesOverAFileThatAppearedMeanwhile)
{
    MakeProject("Taken.vrk", "taken");
    const std::string before = ReadBytes(Project("Taken.vrk"));
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("にアクセスできません。", vb::vbCancel);
    host.newName = "Taken.vrk";  // as if the dialog passed it before the file came
    EXPECT_FALSE(manager.New());
    EXPECT_EQ(manager.ReturnValue, 0);
    EXPECT_EQ(ReadBytes(Project("Taken.vrk")), before);
}

// The count starts at the copied file and passes over names in use: Proj009 leads to Proj010,
// which exists, so the copy becomes Proj011.
TEST_F(FileManager, CopyOfAClosedProjectTakesTheNextNumber)
{
    MakeProject("Proj009.vrk", "nine");
    MakeProject("Proj010.vrk", "ten");
    ASSERT_TRUE(manager.RefreshFileList(Project("Proj009.vrk")));
    ScriptedPrompts prompts;
    // Answers are used in the order they are queued: the first Copy is declined and must write
    // nothing, the second is confirmed.
    prompts.AnswerMsgBox("ファイルを複写します。よろしいですか?", vb::vbNo)
        .AnswerMsgBox("ファイルを複写します。よろしいですか?", vb::vbYes);
    manager.Copy();
    EXPECT_FALSE(fs::exists(Project("Proj011.vrk")));
    manager.Copy();
    EXPECT_EQ(prompts.ShownPrompts().at(1).prompt,
              "ファイルを複写します。よろしいですか?\r\n\r\nﾌｧｲﾙ名:\tProj009.vrk\r\n物件名:\tnine");
    // The copy is byte for byte, so it keeps the title "nine" and the dates in its header.
    EXPECT_EQ(ReadBytes(Project("Proj011.vrk")), ReadBytes(Project("Proj009.vrk")));
    EXPECT_EQ(manager.SelectedEntry()->Name, "Proj011.vrk");
    // Copying selects the new file in the list but chooses nothing for the caller, so ReturnValue
    // stays 0.
    EXPECT_EQ(manager.ReturnValue, 0);
}

// The refusal comes in place of the confirmation. Open~2.vrk is the name a copy would have
// received, and the list must still have its single entry.
TEST_F(FileManager, CopyOfTheOpenProjectIsRefused)
{
    MakeProject("Open.vrk", "open");
    OpenProject("Open.vrk");
    ASSERT_TRUE(manager.RefreshFileList(Project("Open.vrk")));
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("ファイルは編集中ですので複写できません。", vb::vbOK);
    manager.Copy();
    EXPECT_EQ(prompts.ShownPrompts().at(0).style, vb::vbOKOnly + vb::vbCritical);
    EXPECT_FALSE(fs::exists(Project("Open~2.vrk")));
    EXPECT_EQ(manager.Entries().size(), 1u);
}

// The selection keeps its position rather than its entry. Removing b at position 1 moves c there;
// removing c leaves nothing at position 1, so the selection falls back to a, now the last.
TEST_F(FileManager, DeleteOfAClosedProject)
{
    MakeProject("a.vrk", "a");
    MakeProject("b.vrk", "b");
    MakeProject("c.vrk", "c");
    ASSERT_TRUE(manager.RefreshFileList(Project("b.vrk")));
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("ファイルを削除します。", vb::vbNo)
        .AnswerMsgBox("ファイルを削除します。", vb::vbYes)
        .AnswerMsgBox("ファイルを削除します。", vb::vbYes);
    manager.Delete();
    EXPECT_TRUE(fs::exists(Project("b.vrk")));
    manager.Delete();
    EXPECT_FALSE(fs::exists(Project("b.vrk")));
    EXPECT_EQ(manager.SelectedEntry()->Name, "c.vrk") << "the entry now at the place is selected";
    manager.Delete();
    EXPECT_EQ(manager.SelectedEntry()->Name, "a.vrk") << "the last one when the last went";
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a.vrk"}));
    // The main window's menus are refreshed when the open project goes, not for a closed one.
    EXPECT_EQ(host.menuRefreshes, 0);
}

// Deleting the open project also has to end the editing: the work files are removed,
// CurrentBukkenFile is emptied and the menus are refreshed once. The host's close is not called,
// since there is no file left worth saving to.
TEST_F(FileManager, DeleteOfTheOpenProjectDropsItsWorkWithoutSaving)
{
    MakeProject("Open.vrk", "open");
    OpenProject("Open.vrk");
    // An additional work file besides the header, so the check for an empty work folder covers
    // more than the file that opening is known to create.
    WriteBytes(Work("TATEMONO.WK$"), std::string(300, 'x'));
    ASSERT_TRUE(manager.RefreshFileList(Project("Open.vrk")));
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("ファイルを削除します。", vb::vbYes);
    manager.Delete();
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_EQ(App().CurrentBukkenFile, "");
    EXPECT_FALSE(fs::exists(Project("Open.vrk")));
    EXPECT_EQ(host.menuRefreshes, 1);
    EXPECT_EQ(host.closes, 0) << "nothing is saved";
    EXPECT_TRUE(manager.Entries().empty());
    EXPECT_EQ(manager.Selected(), -1);
    EXPECT_EQ(GetPrivateProfileString("Main", "LastBukkenFile", "", 256, App().IniFile), "");
}

// For a closed project the new title goes straight into the header of the renamed file, and the
// list follows both changes.
TEST_F(FileManager, RenameOfAClosedProjectWritesItsHeader)
{
    MakeProject("Old.vrk", "old title");
    MakeProject("Other.vrk", "other");
    ASSERT_TRUE(manager.RefreshFileList(Project("Old.vrk")));
    ScriptedPrompts prompts;
    host.newName = "New.vrk";
    host.newTitle = "new title";
    manager.EditInfo();
    // EditInfo passes no caption, whereas New passes its own.
    EXPECT_EQ(host.shownCaption, "");
    EXPECT_EQ(host.shownName, "Old.vrk");
    EXPECT_FALSE(fs::exists(Project("Old.vrk")));
    BukkenHeaderRecord h;
    ReadHeaderFile(Project("New.vrk"), h);
    EXPECT_EQ(RTrim(h.BukkenName.Text()), "new title");
    EXPECT_EQ(manager.SelectedEntry()->Name, "New.vrk");
    EXPECT_EQ(manager.SelectedEntry()->Title, "new title");
    // The name in the main window belongs to the open project, so renaming a closed one does not
    // ask the host to show it again.
    EXPECT_EQ(host.nameShows, 0);

    // A rename never replaces another file, even one that came after the check.
    host.newName = "Other.vrk";
    prompts.AnswerMsgBox("にアクセスできません。", vb::vbCancel);
    manager.EditInfo();
    BukkenHeaderRecord other;
    ReadHeaderFile(Project("Other.vrk"), other);
    EXPECT_EQ(RTrim(other.BukkenName.Text()), "other");
    EXPECT_TRUE(fs::exists(Project("New.vrk")));
}

// For the open project a rename splits in two: the project file is moved with its bytes untouched,
// and the title goes into the work header. CurrentBukkenFile must follow the move, or the next
// save would go to the old path.
TEST_F(FileManager, RenameOfTheOpenProjectMovesItAndEditsTheWorkHeader)
{
    MakeProject("Open.vrk", "open");
    OpenProject("Open.vrk");
    const std::string packed = ReadBytes(Project("Open.vrk"));
    ASSERT_TRUE(manager.RefreshFileList(Project("Open.vrk")));
    host.newName = "Renamed.vrk";
    host.newTitle = "renamed";
    manager.EditInfo();
    EXPECT_EQ(App().CurrentBukkenFile, Project("Renamed.vrk"));
    EXPECT_FALSE(fs::exists(Project("Open.vrk")));
    EXPECT_EQ(ReadBytes(Project("Renamed.vrk")), packed) << "the project file takes the header at its next save";
    BukkenHeaderRecord work;
    ReadHeaderFile(Work(kHeaderWorkFile), work);
    EXPECT_EQ(RTrim(work.BukkenName.Text()), "renamed");
    // The open project's name changed, so the host is asked once to show it.
    EXPECT_EQ(host.nameShows, 1);
    EXPECT_TRUE(manager.SelectedEntry()->Editing);
    EXPECT_EQ(manager.SelectedEntry()->Title, "renamed");
}

// The other magic, "XolWIN BF", is accepted for listing and opening. Saving writes this system's
// magic instead, while the file keeps its name and its .xow extension.
TEST_F(FileManager, SiblingFileListsOpensAndSavesAsThisSystemsFile)
{
    MakeProject("Sibling.xow", "sibling", "3.30.0001", "XolWIN BF");
    ASSERT_TRUE(manager.RefreshFileList(""));
    ASSERT_EQ(manager.Entries().size(), 1u);
    EXPECT_EQ(manager.Entries()[0].Kind, FileEntryKind::Xol);
    EXPECT_EQ(manager.Entries()[0].Title, "sibling");
    manager.Select(0);
    ASSERT_TRUE(manager.Open());
    // 2 reports an existing file chosen through Open, as against 1 from New and 0 for no choice.
    EXPECT_EQ(manager.ReturnValue, 2);
    EXPECT_EQ(manager.OpenFile, Project("Sibling.xow"));

    OpenProject("Sibling.xow");
    WorkFileList list;
    InitWorkFileList(list, 0);
    ASSERT_TRUE(WriteBukkenFile(App().CurrentBukkenFile, list));
    EXPECT_EQ(ReadBytes(Project("Sibling.xow")).substr(0, 9), "Vrk BFile");
}

// The file has the full length of a header, so it is refused for its content and not for its size.
// Delete does not make that check, which leaves a way to get rid of such a file.
TEST_F(FileManager, ForeignFileCanOnlyBeDeleted)
{
    WriteBytes(Project("Foreign.vrk"), std::string(256, 'q'));
    ASSERT_TRUE(manager.RefreshFileList(Project("Foreign.vrk")));
    EXPECT_EQ(manager.SelectedEntry()->Kind, FileEntryKind::Other);
    ScriptedPrompts prompts;
    // One refusal each for Open, Copy and EditInfo; the confirmation queued after them is for
    // Delete.
    for (int i = 0; i < 3; ++i) prompts.AnswerMsgBox("で作成したものではありません。", vb::vbOK);
    prompts.AnswerMsgBox("ファイルを削除します。", vb::vbYes);
    EXPECT_FALSE(manager.Open());
    manager.Copy();
    manager.EditInfo();
    EXPECT_EQ(host.shownName, "") << "the information dialog never showed";
    EXPECT_EQ(manager.ReturnValue, 0);
    manager.Delete();
    EXPECT_FALSE(fs::exists(Project("Foreign.vrk")));
}

// The mark depends on the outcome of the host's close. When that fails the project remains open
// and marked; when it succeeds, the entry stays selected and Close gives way to Open.
TEST_F(FileManager, CloseProjectClearsTheMark)
{
    MakeProject("Open.vrk", "open");
    OpenProject("Open.vrk");
    ASSERT_TRUE(manager.RefreshFileList(Project("Open.vrk")));
    host.closeSucceeds = false;
    manager.CloseProject();
    EXPECT_TRUE(manager.SelectedEntry()->Editing);
    host.closeSucceeds = true;
    manager.CloseProject();
    EXPECT_EQ(host.closes, 2);
    EXPECT_FALSE(manager.SelectedEntry()->Editing);
    EXPECT_EQ(manager.SelectedEntry()->Name, "Open.vrk");
    EXPECT_FALSE(manager.ButtonStates().Close);
    EXPECT_TRUE(manager.ButtonStates().Open);
}

// Entering and leaving a folder changes App().BukkenDir itself, which keeps its closing slash each
// time, because file names are appended to it directly.
TEST_F(FileManager, FoldersAreEnteredAndLeft)
{
    fs::create_directory(Project("sub"));
    MakeProject("sub/Inner.vrk", "inner");
    const std::string top = Projects();
    ASSERT_TRUE(manager.RefreshFileList(""));
    manager.Select(0);
    ASSERT_TRUE(manager.EnterFolder());
    EXPECT_EQ(App().BukkenDir, top + "sub/");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Inner.vrk"}));
    ASSERT_TRUE(manager.GoParentFolder());
    EXPECT_EQ(App().BukkenDir, top);
    // The root is its own parent, so going up repeatedly ends there.
    EXPECT_EQ(clsFileManager::ParentFolder("/"), "/");
    EXPECT_EQ(clsFileManager::ParentFolder("/a/"), "/");

    // A folder that cannot be shown: Cancel keeps the one shown.
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("にアクセスできません。", vb::vbCancel);
    // BukkenDir must still name the old folder after the failure, or later commands would work in
    // a folder that is not the one listed.
    EXPECT_FALSE(manager.ShowFolder(top + "missing/"));
    EXPECT_EQ(App().BukkenDir, top);
}

// Open has already set ReturnValue to 2 here; Cancel must take that back, or the caller would go
// on to open the file.
TEST_F(FileManager, CancelReportsNothingChosen)
{
    MakeProject("a.vrk", "a");
    ASSERT_TRUE(manager.RefreshFileList(Project("a.vrk")));
    ASSERT_TRUE(manager.Open());
    EXPECT_TRUE(manager.Cancel());
    EXPECT_EQ(manager.ReturnValue, 0);
}

}  // namespace
