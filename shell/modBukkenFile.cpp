#include "shell/modBukkenFile.h"

#include "base/FileIO.h"
#include "core/CommitJournal.h"
#include "core/ProjectFile.h"
#include "core/WorkFolderLock.h"
#include "core/modFileBukkenInit.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "platform/profile.h"
#include "shell/ProjectOpenChecks.h"
#include "shell/modFileManage.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>

namespace modBukkenFile {

namespace {

constexpr const char* kMain = "Main";
constexpr std::size_t kBuffer = 256;

struct FileStamp {
    bool exists = false;
    int64_t seconds = 0;
    long nanoseconds = 0;
    int64_t size = 0;
};

FileStamp Stamp(const std::string& path)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
    stamp.exists = true;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    stamp.size = st.st_size;
    return stamp;
}

bool Newer(const FileStamp& a, const FileStamp& b)
{
    return a.seconds != b.seconds ? a.seconds > b.seconds : a.nanoseconds > b.nanoseconds;
}

std::string TimeText(const FileStamp& stamp)
{
    if (!stamp.exists) return "----/--/-- --:--:--.---------";
    std::tm local{};
    const std::time_t t = static_cast<std::time_t>(stamp.seconds);
    localtime_r(&t, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d.%09ld", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, stamp.nanoseconds);
    return text;
}

std::string ReadMain(const char* key)
{
    return GetPrivateProfileString(kMain, key, "", kBuffer, App().IniFile);
}

}  // namespace

std::string GetWorkFileDateTime(const WorkFileList& list)
{
    struct Group {
        FileStamp newest;
        int count = 0;
        int64_t size = 0;
    } groups[4];
    groups[0].newest = Stamp(App().WorkDir + kHeaderWorkFile);  // not counted
    for (const WorkFileEntry& entry : list) {
        if (entry.Group < 0 || entry.Group > 3) continue;
        const FileStamp stamp = Stamp(App().WorkDir + entry.FileName);
        if (!stamp.exists || stamp.size == 0) continue;
        Group& group = groups[entry.Group];
        ++group.count;
        group.size += stamp.size;
        if (!group.newest.exists || Newer(stamp, group.newest)) group.newest = stamp;
    }
    std::string signature;
    for (const Group& group : groups) {
        char count[16];
        std::snprintf(count, sizeof count, "%02d", group.count);
        if (!signature.empty()) signature += ", ";
        signature += TimeText(group.newest) + ", " + count + ", " + std::to_string(group.size);
    }
    return signature;
}

bool IsWorkFileChanged(const WorkFileList& list)
{
    if (!IsBukkenOpen()) return false;
    return ReadMain("WorkBukkenFileDateTime") != GetWorkFileDateTime(list);
}

void ReadLastBukkenKeys(std::string& lastFile, std::string& signature)
{
    lastFile = ReadMain("LastBukkenFile");
    signature = ReadMain("WorkBukkenFileDateTime");
}

void WriteWorkBukkenFileDateTime(const std::string& signature)
{
    WritePrivateProfileString(kMain, "WorkBukkenFileDateTime", signature, App().IniFile);
}

void WriteLastBukkenFile(const std::string& path)
{
    WritePrivateProfileString(kMain, "LastBukkenFile", path, App().IniFile);
}

namespace {

// The work files an earlier copy left in WorkDir: a calculation killed while
// it replaced its results is finished first, so that what is kept holds one
// whole set of results; work that was never packed goes into a new project
// file in BukkenDir, named to the user; then they are deleted. False, after
// telling the user, when they had to stay (recovered then stays "").
bool PackLeftWorkFiles(const WorkFileList& list, std::string& recovered)
{
    recovered.clear();
    try {
        RecoverWorkFolder();
    } catch (const std::exception& error) {
        MsgBox(std::string(error.what()) + "\r\n" + LeftWorkFilesText(), vb::vbExclamation);
        return false;
    }
    if (!IsBukkenOpen()) return true;
    if (IsWorkFileChanged(list)) {
        std::string lastFile, signature;
        ReadLastBukkenKeys(lastFile, signature);
        const std::string name = GetNewFileName(lastFile);
        if (!name.empty()) RunProjectSaveSteps();
        if (name.empty() || !WriteBukkenFile(App().BukkenDir + name, list)) {
            // The work files are the only copy of that work: they stay, and the
            // next start tries again.
            MsgBox("前回の終了時に保存されていない作業データを保存できませんでした。\r\n" + LeftWorkFilesText(),
                   vb::vbExclamation);
            return false;
        }
        recovered = App().BukkenDir + name;
        MsgBox("前回の終了時に保存されていない作業データがありました。\r\n次のファイルに保存しました。\r\n\r\n" +
                   recovered,
               vb::vbInformation);
    }
    return DeleteWorkFiles(list);
}

// Work files in WorkDir while this copy has no project open are another
// run's leftovers: a work folder that appeared after start-up (a late
// mount) or was set since holds what start-up never saw. They get start-up's
// treatment before anything uses the folder; there is no project file of this
// copy's to save them into. False when they had to stay.
bool RecoverLeftovers(const WorkFileList& list)
{
    if (!App().CurrentBukkenFile.empty() || !IsBukkenOpen()) return true;
    std::string recovered;
    return PackLeftWorkFiles(list, recovered);
}

}  // namespace

bool SaveBukkenFile(const WorkFileList& list, bool asked)
{
    // A save the user asks for records what the steps make (an earlier
    // project's region, as its open said a save would) even in a project not
    // edited since; a close saves edits alone.
    if (!asked && !IsWorkFileChanged(list)) return true;
    RunProjectSaveSteps();
    if (!IsWorkFileChanged(list)) return true;
    if (WriteBukkenFile(App().CurrentBukkenFile, list)) {
        WriteWorkBukkenFileDateTime(GetWorkFileDateTime(list));
        return true;
    }
    MsgBox(App().CurrentBukkenFile + "\r\n\r\nファイルが保存できませんでした。", vb::vbExclamation);
    return false;
}

bool CloseBukkenFile(const WorkFileList& list)
{
    // A work folder this copy never used may since be another copy's: what
    // is there is not this copy's to pack or delete.
    if (!ProgramWorkFolderLock().Hold(App().WorkDir)) return true;
    if (!RecoverLeftovers(list)) return false;
    if (!SaveBukkenFile(list, false)) return false;
    if (!DeleteWorkFiles(list)) return false;
    if (!App().CurrentBukkenFile.empty()) {
        WriteLastBukkenFile(App().CurrentBukkenFile);
        App().CurrentBukkenFile.clear();
    }
    return true;
}

bool HoldWorkFolder()
{
    if (ProgramWorkFolderLock().Hold(App().WorkDir)) return true;
    MsgBox(WorkFolderInUseText(App().WorkDir), vb::vbExclamation);
    return false;
}

bool OpenBukkenFile(const std::string& path, int returnValue, const WorkFileList& list, std::string& notice)
{
    notice.clear();
    if (!HoldWorkFolder()) return false;
    if (!RecoverLeftovers(list)) return false;
    // A refusal the unpack answered with its cause is not said again.
    bool causeShown = false;
    if (!ReadBukkenFile(path, list, notice, &causeShown)) {
        if (!causeShown) MsgBox(path + "\r\n\r\nファイルが読み込めませんでした。", vb::vbExclamation);
        return false;
    }
    App().CurrentBukkenFile = path;
    WriteLastBukkenFile(path);
    // A converted project counts as changed, so that it is packed in the
    // current format at the next save.
    WriteWorkBukkenFileDateTime(notice.empty() ? GetWorkFileDateTime(list) : std::string());
    // A new project takes its room uses and comparison headings from the
    // master; written after the signature, they make it count as changed.
    if (returnValue == 1) {
        try {
            InitNewBukken();
        } catch (const std::exception& error) {
            // The project stays open with what was written; the user can retry in the windows.
            Messages().SetStatusMessage("", 0, false);
            MsgBox(error.what(), vb::vbCritical);
        }
    }
    return true;
}

std::string DeleteLeftWorkFiles(const WorkFileList& list)
{
    if (!HoldWorkFolder()) return {};
    std::string recovered;
    PackLeftWorkFiles(list, recovered);
    return recovered;
}

std::string LeftWorkFilesText()
{
    return "作業データは次のフォルダーに残してあります。次回の起動時に改めて保存します。\r\n\r\n" + App().WorkDir;
}

bool IsSameBukkenFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty()) return false;
    if (a == b) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace modBukkenFile
