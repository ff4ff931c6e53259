/*
 * Names, checks, lists and sorts the project files of BukkenDir, and builds and reads the header
 * fields shown for them. Paths are made by joining the folder and a name directly, so BukkenDir
 * must end in its separator. Clashes and lookups compare names upper-cased, so two names that
 * differ only in ASCII case count as one even where the file system keeps them apart. The current
 * project is treated apart: its file is not checked again, and its list entry is read from the
 * header in WorkDir. Folders and settings come from the shared App() state at each call.
 */
#include "shell/modFileManage.h"

#include "base/NumberText.h"
#include "core/clsVersionUpBFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "base/ByteLength.h"
#include "core/modUtilitiesSettings.h"
#include "core/modVrkBukkenUtilities.h"
#include "platform/MessageService.h"
#include "platform/profile.h"
#include "shell/modBukkenFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <set>

namespace {

constexpr long kMaxPathBytes = 260;
constexpr int64_t kMaxAutoNumber = 999999999;
constexpr std::size_t kSettingBuffer = 256;
constexpr const char* kNameExists = "ﾌｧｲﾙ名は既に同じ名前で存在します。";
constexpr const char* kNameInvalid = "ﾌｧｲﾙ名に誤りがあります。";

// The suffix must be given in upper case, since only the end of the name is converted.
bool EndsWithUpper(std::string_view name, std::string_view suffix)
{
    return name.size() >= suffix.size() && UpperCaseName(name.substr(name.size() - suffix.size())) == suffix;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Upper-case forms of every entry of the folder; empty when it cannot be read.
std::set<std::string> UpperCaseEntries(const std::string& folder)
{
    std::set<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    // An unreadable folder gives an empty set, not an error; the callers also look up the exact
    // path, so they still notice a file of that very name.
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) names.insert(UpperCaseName(entry->d_name));
    ::closedir(dir);
    return names;
}

// Uses lstat, so a symbolic link whose target is gone still counts as occupying the name.
bool PathEntryExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Pads with zeros to width but never cuts: 7 with width 4 gives 0007, and 100 with width 2 gives
// 100.
std::string Numbered(const std::string& base, int64_t number, int width)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%0*lld", width, static_cast<long long>(number));
    return base + digits;
}

// The names of the folder's entries of one kind, in the order the folder gives them.
template <class Keep>
std::vector<std::string> ListFolder(const std::string& folder, Keep keep)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) RaiseFileError(errno);
    std::vector<std::string> names;
    // readdir returns null both at the end and on an error; only errno tells them apart, so it
    // must be zero before each call.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        struct stat st {};
        // Entries starting with a dot, among them . and .., are skipped, as is any entry stat
        // cannot follow. Links are judged by their target.
        if (!name.empty() && name[0] != '.' && ::stat((folder + name).c_str(), &st) == 0 && keep(name, st))
            names.push_back(std::move(name));
        // The stat above may have left an errno of its own, which would look like a failed read at
        // the end of the folder.
        errno = 0;
    }
    // Saved first because closedir may change errno.
    const int err = errno;
    ::closedir(dir);
    if (err != 0) RaiseFileError(err);
    return names;
}

}  // namespace

// ---- names ----------------------------------------------------------------

std::string UpperCaseName(std::string_view name)
{
    // Converts only the bytes a to z, whatever the locale; all other bytes stay as they are.
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string GetDisplayFileName(std::string_view name)
{
    // A name with any lower-case letter is shown as it is. One without is shown with only its
    // first character kept: PLAN01.VRK becomes Plan01.vrk.
    if (name.empty() || UpperCaseName(name) != name) return std::string(name);
    std::string shown(name);
    for (std::size_t i = 1; i < shown.size(); ++i)
        if (shown[i] >= 'A' && shown[i] <= 'Z') shown[i] = static_cast<char>(shown[i] - 'A' + 'a');
    return shown;
}

// Proposes a free name by counting up the number at the end of the base title, and returns an
// empty string, after a message, when the path would be too long. Nothing is created, so the name
// is not reserved. For instance, title Plan09 gives Plan10.vrk, Plan gives Plan~2.vrk, and a blank
// base gives 0001.vrk when these are free.
std::string GetNewFileName(std::string_view baseName)
{
    const std::string folder = App().BukkenDir;
    const std::string q = Trim(baseName).empty() ? std::string("0000") : GetFileTitle(baseName);
    std::size_t digitsAt = q.size();
    while (digitsAt > 0 && IsDigit(q[digitsAt - 1])) --digitsAt;
    const std::string p = q.substr(0, digitsAt);
    const std::string d = q.substr(digitsAt);

    std::string base;
    int64_t number = 1;
    int width = 0;
    // Ten digits or more, or nine nines, leave no room to count within kMaxAutoNumber, so a new
    // counter starts at 1 after a tilde. This also keeps stoll below to nine digits at most.
    if (d.size() >= 10 || d == "999999999") {
        base = q + "~";
    } else if (d.empty()) {
        base = q + "~";
        number = 2;
    } else {
        base = p;
        number = std::stoll(d) + 1;
        // A leading zero means the number has a fixed width to keep: 09 is followed by 10, 0009 by
        // 0010.
        if (d[0] == '0') width = static_cast<int>(d.size());
    }

    const std::set<std::string> taken = UpperCaseEntries(folder);
    for (;;) {
        const std::string stem = Numbered(base, number, width);
        const std::string candidate = stem + ".vrk";
        if (GetByteLength(folder + candidate) > kMaxPathBytes) {
            MsgBox("パス名が長すぎます。\r\n\r\n" + folder + candidate, vb::vbOKOnly, kFileManageCaption);
            return {};
        }
        // The set catches names that differ only in case; the direct look covers a folder that
        // could not be listed.
        if (!taken.count(UpperCaseName(candidate)) && !PathEntryExists(folder + candidate)) return candidate;
        if (++number > kMaxAutoNumber) {
            // The range is used up. A base longer than the title already ends in a tilde and gets
            // one more; otherwise the last stem tried becomes the new base, as in Plan999999999~1.
            // The base grows each time, so the path length check ends the search at the latest.
            if (base.size() > q.size()) {
                base += "~";
            } else {
                base = stem + "~";
                width = 0;
            }
            number = 1;
        }
    }
}

std::string GetBaseFileTitle()
{
    return GetPrivateProfileString("Main", "BaseBukkenFileTitle", "0000", kSettingBuffer, App().IniFile);
}

void SetBaseFileTitle(const std::string& fileName)
{
    WritePrivateProfileString("Main", "BaseBukkenFileTitle", fileName, App().IniFile);
}

BukkenHeaderRecord MakeNewBukkenHeader()
{
    return MakeNewBukkenHeader(FormatDate(LocalTime(std::time(nullptr))));
}

BukkenHeaderRecord MakeNewBukkenHeader(const std::string& createDate)
{
    // Keeps at most the first three characters, so 1250 is written as 125.
    auto threeColumns = [](int value) {
        std::string text = std::to_string(value);
        return text.size() > 3 ? text.substr(0, 3) : text;
    };
    BukkenHeaderRecord header;
    header.Magic.SetText(kBukkenMagic);
    header.FileVersion.SetText(kBukkenFileVersion);
    header.CreateDate.SetText(createDate);
    header.DateMode.SetRightText("0");
    header.Syuuhasuu.SetRightText("0");
    header.DrawWidth.SetRightText(threeColumns(GetPrivateProfileInt("Heimenzu", "DrawWidth", 100, App().IniFile)));
    header.GridWidth.SetRightText(threeColumns(GetPrivateProfileInt("Heimenzu", "GridWidth", 5, App().IniFile)));
    // A new project starts with every stage flag at 0.
    for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) header.StageFlag(i).SetText("0");
    return header;
}

// ---- the file-information dialog's checks ---------------------------------

std::string CompleteFileName(std::string_view name)
{
    std::string complete(name);
    // Either extension is accepted in any case; another ending is kept and extended, so plan.v2
    // becomes plan.v2.vrk.
    if (!EndsWithUpper(complete, ".XOW") && !EndsWithUpper(complete, ".VRK")) complete += ".vrk";
    return complete;
}

bool IsValidFileName(std::string_view name)
{
    if (name.find("..") != std::string_view::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    // Refuses an empty name and one whose last dot comes first, such as a bare .vrk. A name
    // without a dot passes.
    const std::size_t dot = name.rfind('.');
    return dot != 0 && !name.empty();
}

bool CheckNewFileName(const std::string& name, const std::string& orgFileTitle, const std::string& caption)
{
    // The file's own name, even with changed case, is accepted before any check, since it would
    // otherwise be found as existing.
    if (UpperCaseName(name) == UpperCaseName(orgFileTitle)) return true;
    const std::string path = App().BukkenDir + name;
    const char* message = nullptr;
    if (!IsValidFileName(name)) {
        message = kNameInvalid;
    } else if (PathEntryExists(path) || UpperCaseEntries(App().BukkenDir).count(UpperCaseName(name))) {
        message = kNameExists;
    } else {
        // Created only where nothing was, so the probe can never harm a file.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.c_str());
            return true;
        }
        // EEXIST here means the entry appeared after the look above; any other failure to create
        // it is reported as an invalid name.
        message = errno == EEXIST ? kNameExists : kNameInvalid;
    }
    MsgBox(message, vb::vbOKOnly + vb::vbExclamation, caption);
    return false;
}

FileInfoFields GetFileInfoFields(const BukkenHeaderRecord& header)
{
    FileInfoFields fields;
    fields.Title = RTrim(LeftB(header.BukkenName.Text(), 40));
    fields.CreateDate = header.CreateDate.Text();
    fields.FileVersion = header.FileVersion.Text();
    fields.Syuuhasuu = static_cast<int>(Val(header.Syuuhasuu.Text()));
    return fields;
}

void SetFileInfoFields(BukkenHeaderRecord& header, const std::string& title, int syuuhasuu)
{
    header.BukkenName.SetText(RTrim(title));
    header.Syuuhasuu.SetRightText(std::to_string(syuuhasuu));
}

// ---- the project-file check -----------------------------------------------

std::string FileBlockText(const std::string& fileName, const std::string& title)
{
    return "ﾌｧｲﾙ名:\t" + fileName + "\r\n物件名:\t" + title;
}

bool IsOpenProject(const std::string& path)
{
    // False while no project is open, because an empty path never matches.
    return modBukkenFile::IsSameBukkenFile(path, App().CurrentBukkenFile);
}

// Runs the action until it succeeds or the user declines to retry. The action may run several
// times, so it must be repeatable; only errors derived from std::exception are caught.
bool RetryOnAccessError(const std::string& path, const std::function<void()>& action, const std::string& title)
{
    for (;;) {
        try {
            action();
            return true;
        } catch (const std::exception& error) {
            if (ShowAccessError(path, error.what(), title) != vb::vbRetry) return false;
        }
    }
}

bool CheckFileFormat(const std::string& path, bool askConversion, const std::string& fileName,
                     const std::string& title)
{
    // The open project passes without its file being touched.
    if (IsOpenProject(path)) return true;
    const bool opened = RetryOnAccessError(path, [&] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) RaiseFileError(errno);
        ::close(fd);
    });
    if (!opened) return false;
    BukkenHeaderRecord header;
    if (!RetryOnAccessError(path, [&] { ReadHeaderFile(path, header); })) return false;

    // The magic is checked before the version, which means nothing in a foreign file.
    if (!CheckBFileHeader(header.Magic.Bytes())) {
        MsgBox("'" + path + "' は " + kProgramTitle + " で作成したものではありません。",
               vb::vbOKOnly + vb::vbExclamation, kFileManageCaption);
        return false;
    }
    std::string prompt;
    if (!clsVersionUpBFile().CheckVersion(header.FileVersion.Text(), prompt)) {
        MsgBox(std::string("ファイルは旧バージョンの ") + kProgramTitle + " で作成したものですが、\r\n現在対応していません。\r\n\r\n" +
                   FileBlockText(fileName, title) + "\r\nﾊﾞｰｼﾞｮﾝ:\t" + header.FileVersion.Text(),
               vb::vbOKOnly + vb::vbExclamation, kFileManageCaption);
        return false;
    }
    // A prompt means the file can be converted. Without askConversion it passes silently;
    // otherwise only Yes accepts, and No is the default button.
    if (!prompt.empty() && askConversion &&
        MsgBox(prompt, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kFileManageCaption) != vb::vbYes)
        return false;
    return true;
}

// ---- the folder listing ---------------------------------------------------

std::string FileEntry::Column(int column) const
{
    switch (column) {
    case 0: return Text;
    case 1: return Title;
    case 2: return CreateDate;
    case 3: return FileDate;
    case 4: return Editing ? "編集中" : "";
    default: return {};
    }
}

std::string FormatHeaderDate(std::string_view date)
{
    const std::string text = Trim(date);
    int y = 0, m = 0, d = 0;
    char s1 = 0, s2 = 0;
    int used = 0;
    // The count does not include %n, so used is compared with the length to refuse trailing text.
    // 2024-1-5 becomes 2024/01/05; a two-digit year or mixed separators leave the trimmed text as
    // it was. The zero padding lets the date column sort correctly as text.
    if (std::sscanf(text.c_str(), "%d%c%d%c%d%n", &y, &s1, &m, &s2, &d, &used) == 5 &&
        used == static_cast<int>(text.size()) && s1 == s2 && (s1 == '/' || s1 == '-') && y >= 100 && y <= 9999 &&
        m >= 1 && m <= 12 && d >= 1 && d <= 31) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", y, m, d);
        return buf;
    }
    return text;
}

std::string FileDateText(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return FormatDate(LocalTime(st.st_mtime));
}

void SetEntryHeader(FileEntry& entry, const BukkenHeaderRecord& header, bool editing)
{
    if (CheckBFileHeader(header.Magic.Bytes())) {
        entry.Kind = FileEntryKind::Xol;
        entry.Title = RTrim(LeftB(header.BukkenName.Text(), 40));
        entry.CreateDate = FormatHeaderDate(header.CreateDate.Text());
    } else {
        // Title and CreateDate are left untouched for a file without the project magic.
        entry.Kind = FileEntryKind::Other;
    }
    entry.FileDate = FileDateText(App().BukkenDir + entry.Name);
    entry.Editing = editing;
}

std::vector<std::string> ListSubFolders(const std::string& folder)
{
    return ListFolder(folder, [](const std::string&, const struct stat& st) { return S_ISDIR(st.st_mode); });
}

std::vector<std::string> ListProjectFiles(const std::string& folder)
{
    auto names = ListFolder(folder, [](const std::string& name, const struct stat& st) {
        return S_ISREG(st.st_mode) && (EndsWithUpper(name, ".VRK") || EndsWithUpper(name, ".XOW"));
    });
    // The folder gives its entries in no set order, so they are sorted without regard to case.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return UpperCaseName(a) < UpperCaseName(b); });
    return names;
}

FileEntry ReadFileEntry(const std::string& name)
{
    FileEntry entry;
    entry.Name = name;
    entry.Text = GetDisplayFileName(name);
    const std::string path = App().BukkenDir + name;
    const bool editing = IsOpenProject(path);
    BukkenHeaderRecord header;
    // While a project is open its current header is in the work files, and the packed file may lag
    // behind. A read error is not caught here and goes to the caller.
    ReadHeaderFile(editing ? App().WorkDir + kHeaderWorkFile : path, header);
    SetEntryHeader(entry, header, editing);
    return entry;
}

void SortFileEntries(std::vector<FileEntry>& entries, int sortKey, int sortOrder)
{
    // Every column is compared as upper-cased text; a column number outside 0 to 4 gives equal
    // keys and leaves the order unchanged.
    auto key = [sortKey](const FileEntry& e) { return UpperCaseName(e.Column(sortKey)); };
    // Descending order swaps the operands instead of reversing the list, so equal entries keep
    // their order both ways.
    if (sortOrder == 0)
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const FileEntry& a, const FileEntry& b) { return key(a) < key(b); });
    else
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const FileEntry& a, const FileEntry& b) { return key(b) < key(a); });
    // Done last and stably, so folders lead in either direction and both parts stay sorted.
    MoveFolderItemsTop(entries);
}

void MoveFolderItemsTop(std::vector<FileEntry>& entries)
{
    std::stable_partition(entries.begin(), entries.end(),
                          [](const FileEntry& e) { return e.Kind == FileEntryKind::Folder; });
}

int FindListItem(const std::vector<FileEntry>& entries, const std::string& path)
{
    // An exact match anywhere wins over one that differs in case. Both passes run from the end, so
    // the last of several matches is returned.
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i)
        if (App().BukkenDir + entries[i].Name == path) return i;
    const std::string upper = UpperCaseName(path);
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i)
        if (UpperCaseName(App().BukkenDir + entries[i].Name) == upper) return i;
    return -1;
}
