/*
 * Works the project-file list without a window: a refresh reads the folders and files of
 * App().BukkenDir into entries_, sorts them and finds the selection again, and the commands then
 * act on the selected entry. The selection is an index into entries_, so code that refills, sorts
 * or shortens the list must set it again. File access that may be retried runs as a lambda under
 * RetryOnAccessError; such a lambda can run more than once and must cope with what its failed run
 * left behind.
 */
#include "shell/clsFileManager.h"

#include "base/FileIO.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "core/ProjectFile.h"
#include "platform/MessageService.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

// True for a regular file only. stat follows symbolic links, so a link to a file counts, while a
// folder or a dangling link gives false.
bool FileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Renames without ever replacing a file of the new name.
void RenameNoReplace(const std::string& from, const std::string& to)
{
    // RENAME_NOREPLACE makes the test for the new name and the rename one step in the kernel.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    int err = errno;
    // The kernel or the file system may not know the flag; the test is then made separately.
    if (err == EINVAL || err == ENOSYS) {
        struct stat st {};
        // lstat does not follow links, so even a dangling link counts as a name already taken.
        if (::lstat(to.c_str(), &st) == 0) RaiseFileError(EEXIST);
        if (::rename(from.c_str(), to.c_str()) == 0) return;
        err = errno;
    }
    RaiseFileError(err);
}

// Copies the file byte for byte into a new file that must not exist yet.
void CopyToNewFile(const std::string& from, const std::string& to, bool& created)
{
    fileio::UniqueFd in = fileio::Open(from, O_RDONLY);
    struct stat st {};
    ::fstat(in.Get(), &st);
    // O_EXCL refuses a name that exists. Adding 0600 keeps the copy readable and writable for its
    // owner: a source of mode 0444 asks for 0644, before the umask.
    fileio::UniqueFd out = fileio::Open(to, O_WRONLY | O_CREAT | O_EXCL, (st.st_mode & 0777) | 0600);
    // Set only once the open has succeeded, so the caller knows that the target is its own to
    // remove; a name already taken leaves it false.
    created = true;
    char buffer[65536];
    while (const std::size_t n = fileio::ReadFull(in.Get(), buffer, sizeof buffer)) fileio::WriteAll(out.Get(), buffer, n);
    out.Close();
}

// Makes an empty file that must not exist yet.
void CreateNewFile(const std::string& path)
{
    fileio::Open(path, O_WRONLY | O_CREAT | O_EXCL).Close();
}

// Opens the folder only to learn whether it can be read, so that ShowFolder can ask before it
// changes anything.
void CheckFolderReadable(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) RaiseFileError(errno);
    ::closedir(dir);
}

}  // namespace

void clsFileManager::Select(int index)
{
    // An index outside the list becomes -1, which is why SelectedEntry needs to test only the
    // sign.
    selected_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1;
}

const FileEntry* clsFileManager::SelectedEntry() const
{
    // Points into entries_: after a refill or an erase the pointer must not be used, and after a
    // sort it may show another entry.
    return selected_ >= 0 ? &entries_[static_cast<std::size_t>(selected_)] : nullptr;
}

std::string clsFileManager::SelectedPath() const
{
    const FileEntry* entry = SelectedEntry();
    // The name is appended as it is, so BukkenDir must end in "/"; ShowFolder sees to that.
    return entry ? App().BukkenDir + entry->Name : std::string();
}

// ---- the list ---------------------------------------------------------------

bool clsFileManager::RefreshFileList(const std::string& selectPath)
{
    BusyCursor busy;
    const std::string folder = App().BukkenDir;
    // Worked out before the list is cleared, as SelectedPath reads the selected entry.
    std::string select = selectPath.empty() ? SelectedPath() : selectPath;
    entries_.clear();
    selected_ = -1;

    std::vector<std::string> names;
    if (!RetryOnAccessError(folder, [&] { names = ListSubFolders(folder); })) return false;
    for (const auto& name : names) {
        FileEntry entry;
        entry.Name = name;
        entry.Text = GetDisplayFileName(name);
        entry.Kind = FileEntryKind::Folder;
        entries_.push_back(std::move(entry));
    }
    if (!RetryOnAccessError(folder, [&] { names = ListProjectFiles(folder); })) return false;
    for (const auto& name : names) {
        FileEntry entry;
        // Each file has its own retry. A cancel returns before the sort below, so the entries read
        // so far stay unsorted with nothing selected.
        if (!RetryOnAccessError(folder, [&] { entry = ReadFileEntry(name); })) return false;
        entries_.push_back(std::move(entry));
    }

    SortKey = 0;
    SortOrder = 0;
    SortFileEntries(entries_, SortKey, SortOrder);
    if (!select.empty()) selected_ = FindListItem(entries_, select);
    return true;
}

bool clsFileManager::ShowFolder(const std::string& folder)
{
    std::string path = folder.empty() ? std::string("./") : folder;
    if (path.back() != '/') path += '/';
    // Tested before BukkenDir is changed, so a cancel leaves both the folder and the list as they
    // were.
    if (!RetryOnAccessError(path, [&] { CheckFolderReadable(path); })) return false;
    App().BukkenDir = path;
    // The result is not passed on: true from here means that the folder was changed, even if
    // reading its entries was then cancelled.
    RefreshFileList(OpenFile);
    return true;
}

bool clsFileManager::EnterFolder()
{
    const FileEntry* entry = SelectedEntry();
    if (!entry || entry->Kind != FileEntryKind::Folder) return false;
    return ShowFolder(App().BukkenDir + entry->Name + "/");
}

std::string clsFileManager::ParentFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    // With the error code a failure throws nothing; it gives an empty path, which ends as "/"
    // below.
    std::error_code ec;
    // Made absolute first, so that "./" has a parent too. The ".." parts are resolved in the text
    // alone, without following links.
    fs::path path = fs::absolute(fs::path(folder.empty() ? "." : folder), ec).lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    // "/a/b/" has by now become "/a/b"; its last slash is at 2, which gives "/a/". For "/a" the
    // slash is at 0 and the answer is "/".
    const auto slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return text.substr(0, slash + 1);
}

bool clsFileManager::GoParentFolder()
{
    return ShowFolder(ParentFolder(App().BukkenDir));
}

void clsFileManager::SortByColumn(int column)
{
    const FileEntry* selected = SelectedEntry();
    // The name is copied because the sort moves entries, and the pointer may then show a different
    // one. Below, the pointer serves only to tell whether there was a selection.
    const std::string selectedName = selected ? selected->Name : std::string();
    if (column == SortKey) {
        SortOrder = SortOrder == 0 ? 1 : 0;
    } else {
        SortKey = column;
        SortOrder = 0;
    }
    SortFileEntries(entries_, SortKey, SortOrder);
    if (selected) selected_ = FindListItem(entries_, App().BukkenDir + selectedName);
}

FileCommandStates clsFileManager::ButtonStates() const
{
    FileCommandStates states;
    const FileEntry* entry = SelectedEntry();
    // With no selection, or a folder selected, every state stays false.
    if (!entry || !entry->IsFile()) return states;
    states.Open = true;
    states.Close = IsOpenProject(App().BukkenDir + entry->Name);
    states.Copy = states.Delete = states.Info = true;
    return states;
}

FileMenuState clsFileManager::ContextMenu(bool entryUnderPointer) const
{
    FileMenuState menu;
    const FileEntry* entry = SelectedEntry();
    if (!entry) {
        menu.Show = true;
        menu.Visible = {"mnuFileNew"};
        return menu;
    }
    // Show is still false here, so no menu pops up.
    if (!entryUnderPointer) return menu;
    menu.Show = true;
    // For a folder these are all false, which does no harm: none of the items in its menu has a
    // state here.
    menu.Enabled = ButtonStates();
    if (entry->IsFile()) {
        menu.Visible = {"mnuFileOpen", "mnuFileClose", "mnuFileLine1", "mnuFileNew", "mnuFileLine2",
                        "mnuFileDelete", "mnuFileCopy", "mnuFileLine3", "mnuFileInfo"};
        menu.Default = "mnuFileOpen";
    } else {
        menu.Visible = {"mnuFileFolder", "mnuFileLine1", "mnuFileNew"};
        menu.Default = "mnuFileFolder";
    }
    return menu;
}

// ---- the commands -------------------------------------------------------------

bool clsFileManager::New()
{
    std::string name = GetNewFileName(GetBaseFileTitle());
    BukkenHeaderRecord header = MakeNewBukkenHeader();
    if (!host_.EditFileInfo("新規作成", name, header, header.CreateDate.Text())) return false;

    const std::string path = App().BukkenDir + name;
    // Lives outside the lambda: when a retry follows a failed write, the file is already there and
    // creating it again with O_EXCL would fail.
    bool created = false;
    const bool written = RetryOnAccessError(path, [&] {
        // Never written over a file that appeared after the name was checked.
        if (!created) {
            CreateNewFile(path);
            created = true;
        }
        WriteHeaderFile(path, header);
    });
    if (!written) {
        // Removes only a file made here; if the creation itself failed, the name may belong to
        // another file.
        if (created) ::unlink(path.c_str());
        return false;
    }
    SetBaseFileTitle(name);
    OpenFile = path;
    ReturnValue = 1;
    return true;
}

bool clsFileManager::Open()
{
    const FileEntry* entry = SelectedEntry();
    if (!entry || !entry->IsFile()) return false;
    const std::string path = App().BukkenDir + entry->Name;
    if (!CheckFileFormat(path, true, entry->Text, entry->Title)) return false;
    ReturnValue = 2;
    OpenFile = path;
    return true;
}

void clsFileManager::CloseProject()
{
    if (!host_.CloseBukkenFile()) return;
    // The empty path keeps the present selection while the entries are read again.
    RefreshFileList({});
}

void clsFileManager::Copy()
{
    const FileEntry* entry = SelectedEntry();
    if (!entry || !entry->IsFile()) return;
    // A copy, so the rest of the command does not hang on a pointer into entries_.
    const FileEntry source = *entry;
    const std::string sourcePath = App().BukkenDir + source.Name;
    if (!CheckFileFormat(sourcePath, false, source.Text, source.Title)) return;
    const std::string block = "\r\n\r\n" + FileBlockText(source.Text, source.Title);
    if (IsOpenProject(sourcePath)) {
        MsgBox("ファイルは編集中ですので複写できません。" + block, vb::vbOKOnly + vb::vbCritical, kFileManageCaption);
        return;
    }
    // The second button, No, is the default, so a stray Enter copies nothing.
    if (MsgBox("ファイルを複写します。よろしいですか?" + block, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
               kFileManageCaption) != vb::vbYes)
        return;

    const std::string name = GetNewFileName(GetFileTitle(source.Name));
    if (name.empty()) return;
    const std::string target = App().BukkenDir + name;
    // Ends quietly when the name is taken; a file that appears after this test is caught by the
    // O_EXCL in CopyToNewFile.
    if (FileExists(target)) return;
    bool created = false;
    const bool copied = RetryOnAccessError(target, [&] {
        // A retry first removes its own partial copy, which O_EXCL would otherwise trip over. The
        // flag is reset so that a failed open does not claim the file.
        if (created) {
            ::unlink(target.c_str());
            created = false;
        }
        CopyToNewFile(sourcePath, target, created);
    });
    if (!copied) {
        if (created) ::unlink(target.c_str());
        return;
    }
    RefreshFileList(target);
}

// A file already gone counts as removed, whether lstat misses it or it vanishes just before
// unlink, so its entry can leave the list.
bool clsFileManager::RemoveSelectedFile(const std::string& path)
{
    return RetryOnAccessError(path, [&] {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) RaiseFileError(errno);
    });
}

void clsFileManager::Delete()
{
    const FileEntry* entry = SelectedEntry();
    if (!entry || !entry->IsFile()) return;
    const std::string path = App().BukkenDir + entry->Name;
    if (MsgBox("ファイルを削除します。よろしいですか?\r\n\r\n" + FileBlockText(entry->Text, entry->Title),
               vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kFileManageCaption) != vb::vbYes)
        return;
    const int index = selected_;
    if (IsOpenProject(path)) {
        // Deleted without saving: the project is being thrown away.
        WorkFileList list;
        InitWorkFileList(list, 0);
        DeleteWorkFiles(list);
        // Cleared before the menus are refreshed, so that the refresh runs with no project open.
        App().CurrentBukkenFile.clear();
        host_.RefreshMenu();
        // Cleared now because the project is closed even if the removal below is cancelled and the
        // entry stays in the list.
        entries_[static_cast<std::size_t>(index)].Editing = false;
    }
    if (!RemoveSelectedFile(path)) return;
    // The selection stays at the same place, or moves to the new last entry: of three entries,
    // deleting index 2 selects 1, while deleting index 0 selects the new 0.
    entries_.erase(entries_.begin() + index);
    if (entries_.empty())
        selected_ = -1;
    else
        selected_ = std::min(index, static_cast<int>(entries_.size()) - 1);
}

void clsFileManager::EditInfo()
{
    const FileEntry* entry = SelectedEntry();
    if (!entry || !entry->IsFile()) return;
    const int index = selected_;
    const std::string oldName = entry->Name;
    const std::string path = App().BukkenDir + oldName;
    if (!CheckFileFormat(path, false, entry->Text, entry->Title)) return;
    const bool open = IsOpenProject(path);
    // While the project is open its header is read from and written to the work folder; the
    // project file itself is at most renamed here.
    const std::string source = open ? App().WorkDir + kHeaderWorkFile : path;
    BukkenHeaderRecord header;
    if (!RetryOnAccessError(source, [&] { ReadHeaderFile(source, header); })) return;

    std::string name = oldName;
    if (!host_.EditFileInfo("", name, header, entry->FileDate)) return;

    std::string target = open ? source : path;
    if (name != oldName) {
        const std::string renamed = App().BukkenDir + name;
        // Renamed before the header is written, so a refused name ends the command with the header
        // unchanged.
        if (!RetryOnAccessError(renamed, [&] { RenameNoReplace(path, renamed); })) return;
        // For an open project the stored path must follow the rename, while the header still goes
        // to the work file. A closed one has its header written under the new name.
        if (open)
            App().CurrentBukkenFile = renamed;
        else
            target = renamed;
    }
    if (!RetryOnAccessError(target, [&] { WriteHeaderFile(target, header); })) return;

    // The entry is updated in place, not read again: index and selection stay valid, but a renamed
    // file keeps its place until the next sort or refresh.
    FileEntry& shown = entries_[static_cast<std::size_t>(index)];
    shown.Name = name;
    shown.Text = GetDisplayFileName(name);
    SetEntryHeader(shown, header, open);
    if (open) host_.SetBukkenName();
}

bool clsFileManager::Cancel()
{
    // OpenFile is left as it was, so the caller must go by ReturnValue.
    ReturnValue = 0;
    return true;
}
