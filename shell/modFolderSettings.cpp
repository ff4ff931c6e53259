#include "shell/modFolderSettings.h"

#include "core/WorkFolderLock.h"
#include "core/modGlobal.h"
#include "core/modUtilities.h"
#include "core/modUtilitiesSettings.h"
#include "platform/UserFolders.h"
#include "platform/profile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

const std::array<FolderSettingRow, kFolderRowCount> kFolderRows = {{
    {"物件ﾃﾞｰﾀ:", "BukkenDir"},
    {"ﾏｽﾀｰﾃﾞｰﾀ:", "MasterDir"},
    {"標準ｼｽﾃﾑ図:", "PictureDir"},
    {"ﾜｰｸﾃﾞｰﾀ:", "WorkDir"},
}};

namespace {

std::string& ProgramFolder(int row)
{
    ProgramState& state = App();
    switch (row) {
    case 0: return state.BukkenDir;
    case 1: return state.MasterDir;
    case 2: return state.PictureDir;
    default: return state.WorkDir;
    }
}

std::string TrimBlanks(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::string DefaultFolder(int row)
{
    const std::string home = Environment("HOME");
    if (row == 0 && !home.empty() && home.front() == '/') return WithSlash(home) + "Tellavo/";
    if (row == kWorkDirRow) {
        const std::string cache = UserCacheFolder();
        if (!cache.empty()) return cache;
    }
    return App().AppPath;
}

FolderTexts LoadFolderSettings()
{
    FolderTexts texts;
    for (int i = 0; i < kFolderRowCount; ++i)
        texts[i] = ReadFolderSetting("Main", kFolderRows[i].Key, DefaultFolder(i));
    return texts;
}

void LoadProgramFolders()
{
    for (int i = 0; i < kFolderRowCount; ++i) {
        const std::string fallback = DefaultFolder(i);
        const std::string folder = GetFolderSetting("Main", kFolderRows[i].Key, fallback);
        ProgramFolder(i) = folder;
        if (folder == fallback && folder != App().AppPath) {
            // A folder that cannot be made is reported by the first action that needs it.
            std::error_code ignored;
            std::filesystem::create_directories(folder, ignored);
        }
    }
}

std::string NormalizeFolder(const std::string& text, const std::string& empty)
{
    std::string folder = TrimBlanks(text);
    if (folder.empty()) folder = empty;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

int FindTooLongFolder(const FolderTexts& texts)
{
    for (int i = 0; i < kFolderRowCount; ++i)
        if (IsFolderTooLong(NormalizeFolder(texts[i], DefaultFolder(i)))) return i;
    return -1;
}

bool StoreFolderSettings(const FolderTexts& texts)
{
    if (FindTooLongFolder(texts) >= 0) return false;
    // Another copy's work folder is never taken over: its start-up and close
    // would delete the work files of the project open there.
    if (App().CurrentBukkenFile.empty() &&
        !ProgramWorkFolderLock().Hold(NormalizeFolder(texts[kWorkDirRow], DefaultFolder(kWorkDirRow))))
        return false;
    for (int i = 0; i < kFolderRowCount; ++i) {
        // The open project's work files stay where they were unpacked.
        if (i == kWorkDirRow && !App().CurrentBukkenFile.empty()) continue;
        const std::string folder = NormalizeFolder(texts[i], DefaultFolder(i));
        ProgramFolder(i) = folder;
        WritePrivateProfileString("Main", kFolderRows[i].Key, folder, App().IniFile);
    }
    return true;
}

std::string FolderPickerCaption(const std::string& label)
{
    std::string caption = label;
    // Drop the last character, whole (it may be more than one byte).
    while (!caption.empty()) {
        const unsigned char last = static_cast<unsigned char>(caption.back());
        caption.pop_back();
        if ((last & 0xC0) != 0x80) break;
    }
    return caption + "フォルダ";
}

std::string ShortenFolderLabel(const std::string& folder, const std::function<bool(const std::string&)>& fits)
{
    const std::string path = RemoveLastBackslash(folder);
    if (fits(path)) return path;
    const std::string prefix = "/...";
    std::size_t position = 1;
    for (;;) {
        const std::size_t slash = path.find('/', position);
        if (slash == std::string::npos) break;
        const std::string text = prefix + path.substr(slash);
        if (fits(text)) return text;
        position = slash + 1;
    }
    const std::size_t last = path.rfind('/');
    return prefix + (last == std::string::npos ? path : path.substr(last + 1));
}
