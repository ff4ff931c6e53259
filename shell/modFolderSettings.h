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

// The four folders from [Main] as stored (each defaulting to AppPath).
FolderTexts LoadFolderSettings();
// Makes the folders effective and writes them to [Main]: each trimmed,
// ending with "/", and AppPath when left empty. While a project is open its
// work folder is left as it is.
void StoreFolderSettings(const FolderTexts& texts);
// The folder a typed text stands for: trimmed, ending with "/"; AppPath when empty.
std::string NormalizeFolder(const std::string& text);

// The picker's caption for a row: its label without the colon, then "フォルダ".
std::string FolderPickerCaption(const std::string& label);

// The folder as the picker's label shows it: whole when it fits, otherwise
// "/..." followed by the longest tail that starts at a "/" and fits, or by
// the last component when none fits.
std::string ShortenFolderLabel(const std::string& folder, const std::function<bool(const std::string&)>& fits);
