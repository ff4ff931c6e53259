#pragma once
// The window-free part of the folder settings: the four folders of the
// program-wide state as the settings hold them, and the text that shows a
// long folder in a narrow label.
#include <array>
#include <functional>
#include <string>

struct FolderSettingRow {
    const char* Label;  // the row's caption
    const char* Key;    // key in section Main, the same name as the program-wide value
};

// Project files, master database, standard system diagrams, work data.
inline constexpr int kFolderRowCount = 4;
extern const std::array<FolderSettingRow, kFolderRowCount> kFolderRows;
inline constexpr int kWorkDirRow = 3;

using FolderTexts = std::array<std::string, kFolderRowCount>;

// The folder of a row when the settings name none. The program folder is
// rebuilt and cleaned with the checkout, so projects go to "Tellavo" in the
// user's home and work files to a per-user folder under the cache directory;
// the master and the pictures stay in the program folder, where they are built.
// Without a home, the program folder.
std::string DefaultFolder(int row);

// The four folders from [Main] as stored (each defaulting to DefaultFolder).
FolderTexts LoadFolderSettings();
// Makes the four folders effective at start: a folder from the settings wins;
// a default project or work folder is created when it is missing.
void LoadProgramFolders();
// Makes the folders effective and writes them to [Main]: each trimmed,
// ending with "/", and the row's default when left empty. While a project is open its
// work folder is left as it is. False, with nothing written, when a folder is
// too long to keep (FindTooLongFolder) or the new work folder is held by
// another running copy (WorkFolderInUseText); the work folder held stays.
bool StoreFolderSettings(const FolderTexts& texts);
// The first row whose folder the settings could not keep whole, or -1.
int FindTooLongFolder(const FolderTexts& texts);
// The folder a typed text stands for: trimmed, ending with "/"; `empty` when empty.
std::string NormalizeFolder(const std::string& text, const std::string& empty);

// The picker's caption for a row: its label without the colon, then "フォルダ".
std::string FolderPickerCaption(const std::string& label);

// The folder as the picker's label shows it: whole when it fits, otherwise
// "/..." followed by the longest tail that starts at a "/" and fits, or by
// the last component when none fits.
std::string ShortenFolderLabel(const std::string& folder, const std::function<bool(const std::string&)>& fits);
