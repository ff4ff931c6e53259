#pragma once
// The window-free part of the project-file manager: automatic names of new
// files, the checks of a typed file name and of a project file, the header of
// a new project, and the folder listing with its sorting. Everything works in
// App().BukkenDir; message boxes go through the message service.
#include "core/records/BukkenHeaderRecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Caption and message title of the file manager.
inline const char* const kFileManageCaption = "ファイル管理";

// ---- names ----------------------------------------------------------------

// ASCII letters in upper case; other bytes unchanged.
std::string UpperCaseName(std::string_view name);
// A name without lower-case letters shows as its first character and the
// rest in lower case (SAMPLE.VRK: Sample.vrk); any other name as it is.
std::string GetDisplayFileName(std::string_view name);

// The automatic name of a new file in BukkenDir (name with ".vrk", no folder),
// numbered on from the base's file title. Empty, after a message, when the
// path would be longer than 260 bytes. Names taken by any entry of the folder,
// whatever the case of its letters, are skipped.
std::string GetNewFileName(std::string_view baseName);

// [Main] BaseBukkenFileTitle ("0000" when missing) and its writer.
std::string GetBaseFileTitle();
void SetBaseFileTitle(const std::string& fileName);

// The header of a new project file: today's date, the floor-plan widths of
// [Heimenzu], every stage "0".
BukkenHeaderRecord MakeNewBukkenHeader();
BukkenHeaderRecord MakeNewBukkenHeader(const std::string& createDate);

// ---- the file-information dialog's checks ---------------------------------

// ".vrk" appended unless the name ends with ".vrk" or ".xow" in any case.
std::string CompleteFileName(std::string_view name);

// False for a name that cannot name a file of this folder: a "/", "\", "..",
// a control character or a character Windows refuses (\ / : * ? " < > |), or
// an empty part before the extension.
bool IsValidFileName(std::string_view name);

// True when the name may be given to a file in BukkenDir: it is the name
// shown at first (orgFileTitle, letter case ignored), or a valid name that no
// entry of the folder bears (letter case ignored) and that a file can be
// created under. Otherwise shows why (titled with caption) and returns False.
// The probe creates a file only where none was and removes only that one.
bool CheckNewFileName(const std::string& name, const std::string& orgFileTitle, const std::string& caption);

// What the dialog shows of a header, and what it gives back.
struct FileInfoFields {
    std::string Title;        // BukkenName, 40 bytes at most, trailing spaces removed
    std::string CreateDate;   // as stored
    std::string FileVersion;  // as stored
    int Syuuhasuu = 0;        // index of the frequency list
};
FileInfoFields GetFileInfoFields(const BukkenHeaderRecord& header);
void SetFileInfoFields(BukkenHeaderRecord& header, const std::string& title, int syuuhasuu);

// ---- the project-file check -----------------------------------------------

// The two lines that end the manager's questions: file name and title.
std::string FileBlockText(const std::string& fileName, const std::string& title);

// True when the file may be used as a project file; the open project always
// passes. A file that cannot be read offers Retry and Cancel; a foreign file
// or an unsupported version is refused with a message; an older version asks
// before conversion when askConversion is set. fileName and title make the
// file block of the version message.
bool CheckFileFormat(const std::string& path, bool askConversion, const std::string& fileName,
                     const std::string& title);

// True when path is the open project (App().CurrentBukkenFile).
bool IsOpenProject(const std::string& path);

// Repeats the action while it fails and the user answers Retry to the access
// error at path; False after Cancel.
bool RetryOnAccessError(const std::string& path, const std::function<void()>& action,
                        const std::string& title = kFileManageCaption);

// ---- the folder listing ---------------------------------------------------

enum class FileEntryKind { Folder, Xol, Other };

struct FileEntry {
    std::string Name;  // the name in the folder
    std::string Text;  // the name shown
    FileEntryKind Kind = FileEntryKind::Other;
    std::string Title;       // 物件名
    std::string CreateDate;  // 作成日
    std::string FileDate;    // 更新日
    bool Editing = false;    // the open project

    // Column 0 to 4 as the list shows it.
    std::string Column(int column) const;
    bool IsFile() const { return Kind != FileEntryKind::Folder; }
};

inline const int kFileListColumns = 5;

// "yyyy/mm/dd" of a date text stored as year, month and day; other texts
// trimmed as they are.
std::string FormatHeaderDate(std::string_view date);
// The modification date of a file, "yyyy/mm/dd"; empty when it cannot be read.
std::string FileDateText(const std::string& path);

// Sets the entry's columns from a header (kind Xol, title and creation date)
// or, for a header of another kind, marks it Other; the file date and the
// editing mark are set in both cases.
void SetEntryHeader(FileEntry& entry, const BukkenHeaderRecord& header, bool editing);

// Sub-folders (no name starting with ".") and the project files (".vrk",
// ".xow" in any case, no hidden ones) of the folder, folders first. A file
// error is raised as WorkFileError.
std::vector<std::string> ListSubFolders(const std::string& folder);
std::vector<std::string> ListProjectFiles(const std::string& folder);
// The entry of a project file of BukkenDir, its header read from the work
// header when it is the open project.
FileEntry ReadFileEntry(const std::string& name);

// Sorts by the column's text (letter case ignored), ascending for order 0,
// descending otherwise, equal texts keeping their order; then folders first.
void SortFileEntries(std::vector<FileEntry>& entries, int sortKey, int sortOrder);
void MoveFolderItemsTop(std::vector<FileEntry>& entries);
// Index of the entry whose BukkenDir path is path (or, failing that, equals it
// with letter case ignored), searching from the last; -1 when none.
int FindListItem(const std::vector<FileEntry>& entries, const std::string& path);
