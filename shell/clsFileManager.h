#pragma once
// The project-file manager without its window: the entries of the folder
// shown, the selection, the sort, and the commands New, Open, Close project,
// Delete, Copy, File information and Cancel. The window shows the entries and
// hands clicks here; the main window's project commands and the
// file-information dialog are reached through the host.
#include "core/records/BukkenHeaderRecord.h"
#include "shell/modFileManage.h"

#include <cstdint>
#include <string>
#include <vector>

class FileManageHost {
public:
    virtual ~FileManageHost() = default;
    // The main window's commands (save and close the open project, refresh
    // the menus, show the project's title and file name).
    virtual bool CloseBukkenFile() = 0;
    virtual void RefreshMenu() = 0;
    virtual void SetBukkenName() = 0;
    // The file-information dialog; on OK the file name and the header's title
    // and frequency have been changed in place.
    virtual bool EditFileInfo(const std::string& caption, std::string& fileName, BukkenHeaderRecord& header,
                              const std::string& updateDate) = 0;
};

// Which of the buttons that act on the selection are enabled.
struct FileCommandStates {
    bool Open = false;
    bool Close = false;
    bool Copy = false;
    bool Delete = false;
    bool Info = false;
};

// The context menu to pop up: the names of its visible items in menu order
// ("mnuFileFolder", "mnuFileOpen", "mnuFileClose", "mnuFileLine1",
// "mnuFileNew", "mnuFileLine2", "mnuFileDelete", "mnuFileCopy",
// "mnuFileLine3", "mnuFileInfo"), the default item and the enabled states.
struct FileMenuState {
    bool Show = false;
    std::vector<std::string> Visible;
    std::string Default;
    FileCommandStates Enabled;
};

class clsFileManager {
public:
    explicit clsFileManager(FileManageHost& host) : host_(host) {}

    // In: the file to select when the list is filled. Out: the file created
    // (ReturnValue 1) or chosen (ReturnValue 2).
    std::string OpenFile;
    // 0 cancelled, 1 a new file was created, 2 an existing file was chosen.
    int16_t ReturnValue = 0;
    // Sort column from 0, and 0 ascending or 1 descending.
    int SortKey = 0;
    int SortOrder = 0;

    const std::vector<FileEntry>& Entries() const { return entries_; }
    // The selected entry's index, -1 when none.
    int Selected() const { return selected_; }
    void Select(int index);
    const FileEntry* SelectedEntry() const;
    // BukkenDir & the selected entry's name; empty when nothing is selected.
    std::string SelectedPath() const;

    // Refills the list from BukkenDir and selects selectPath, or keeps the
    // selected entry when it is empty. The list ends sorted by file name.
    // False when a file error was cancelled (the list is filled as far as it got).
    bool RefreshFileList(const std::string& selectPath);
    // Shows another folder: BukkenDir becomes it and the list is refilled.
    // A folder that cannot be read offers Retry; Cancel keeps the folder shown
    // and returns False.
    bool ShowFolder(const std::string& folder);
    // The selected folder entry, or the folder above the one shown.
    bool EnterFolder();
    bool GoParentFolder();
    // The folder above the one shown ("/" for "/").
    static std::string ParentFolder(const std::string& folder);

    // A click on a column header (from 0): the same column toggles the order,
    // another sorts ascending by it; folders stay on top.
    void SortByColumn(int column);

    FileCommandStates ButtonStates() const;
    // The menu for a right click: nothing selected gives New alone; an entry
    // selected but not exactly under the pointer gives no menu.
    FileMenuState ContextMenu(bool entryUnderPointer) const;

    // The commands. New, Open and Cancel return True when the dialog is to be
    // hidden; the others leave it open.
    bool New();
    bool Open();
    void CloseProject();
    void Delete();
    void Copy();
    void EditInfo();
    bool Cancel();

private:
    // Removes the selected file; False when it still exists after Cancel.
    bool RemoveSelectedFile(const std::string& path);

    FileManageHost& host_;
    std::vector<FileEntry> entries_;
    int selected_ = -1;
};
