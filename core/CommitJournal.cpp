#include "core/CommitJournal.h"

#include "core/SteadyReads.h"

#include "base/Checksum.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "platform/MessageService.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <set>

namespace {

constexpr std::string_view kFirstLine = "Vrk commit journal 1";

bool EndsWith(const std::string& name, std::string_view tail)
{
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// The name with its result extension replaced; VrkError for a name that has none.
std::string ReplaceExtension(const std::string& name, const char* common, const char* perPlan, const char* listing)
{
    if (EndsWith(name, ".WK$")) return name.substr(0, name.size() - 4) + common;
    if (name.size() >= 4 && name.back() >= '1' && name.back() <= '9' && EndsWith(name, std::string(".WK") + name.back()))
        return name.substr(0, name.size() - 4) + perPlan + name.back();
    if (EndsWith(name, ".txt")) return name.substr(0, name.size() - 4) + listing;
    throw VrkError(std::string(RuntimeError::InvalidArgument) + "\r\n" + name);
}

std::string Hex(uint64_t value, int digits)
{
    char text[17];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
    return text;
}

// A journal comes from a file: only a plain result name of WorkDir is moved.
bool IsResultName(const std::string& name)
{
    if (name.empty() || name.find("..") != std::string::npos) return false;
    if (std::any_of(name.begin(), name.end(), [](char c) {
            return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        }))
        return false;
    try {
        TemporaryName(name);
        return true;
    } catch (const VrkError&) {
        return false;
    }
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    // A file name may hold spaces: the third word of a file line runs to the line's end.
    for (int i = 0; i < 2 && !line.empty(); ++i) {
        const auto space = line.find(' ');
        words.push_back(line.substr(0, space));
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    }
    if (!line.empty()) words.push_back(line);
    return words;
}

bool ParseInt(std::string_view text, int low, int high, int& value)
{
    if (text.empty() || text.size() > 2) return false;
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = std::stoi(std::string(text)) * (negative ? -1 : 1);
    return value >= low && value <= high;
}

bool ParseByte(std::string_view text, char& value)
{
    if (text.size() != 2 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    value = static_cast<char>(std::stoi(std::string(text), nullptr, 16));
    return true;
}

std::string WorkPath(const std::string& name) { return App().WorkDir + name; }

// A failed step names its file, as the commit does.
template <class Op>
void Step(const std::string& path, Op op)
{
    try {
        op();
    } catch (const WorkFileError& error) {
        throw VrkError(path + " にアクセスできません。\r\n\r\n" + error.what());
    }
}

void Remove(const std::string& path)
{
    try {
        fileio::Remove(path);
    } catch (const WorkFileError& error) {
        throw VrkError(LeftoverNotRemovedText(path, error.what()));
    }
}

void Rename(const std::string& from, const std::string& to)
{
    Step(from, [&] { fileio::Rename(from, to); });
}

// Every result back from its backup, every new file and temporary gone, the
// old flags back. Each step can be repeated: a kill meanwhile is finished by
// the next use the same way.
void Undo(const CommitJournal& journal)
{
    for (const CommitJournal::File& file : journal.Files) {
        const std::string result = WorkPath(file.Name);
        const std::string backup = WorkPath(BackupName(file.Name));
        if (fileio::Exists(backup)) {
            // The old file was moved aside: what stands in its place is new.
            Remove(result);
            Rename(backup, result);
        } else if (!file.HadOld && !file.Derived) {
            Remove(result);
        }
        if (!file.Derived) Remove(WorkPath(TemporaryName(file.Name)));
    }
    fileio::SyncFolder(App().WorkDir);
    const std::string headerPath = WorkPath(kHeaderWorkFile);
    if (!fileio::Exists(headerPath)) return;
    Step(headerPath, [&] {
        BukkenHeaderRecord header;
        ReadHeaderFile(headerPath, header);
        header.StageFlag(journal.Flag).SetBytes(std::string(1, journal.OldFlag));
        if (journal.NextFlag >= 0) header.StageFlag(journal.NextFlag).SetBytes(std::string(1, journal.OldNextFlag));
        WriteHeaderFile(headerPath, header);
        fileio::Sync(fileio::Open(headerPath, O_RDONLY).Get());
    });
}

void Complete(const CommitJournal& journal)
{
    for (const CommitJournal::File& file : journal.Files) {
        Remove(WorkPath(BackupName(file.Name)));
        if (!file.Derived) Remove(WorkPath(TemporaryName(file.Name)));
    }
}

// The project's result names: every work file and load listing.
std::vector<std::string> ResultNames()
{
    WorkFileList list;
    InitWorkFileList(list, 0);
    std::vector<std::string> names;
    for (const WorkFileEntry& entry : list) names.push_back(entry.FileName);
    names.insert(names.end(), kLoadListingFiles.begin(), kLoadListingFiles.end());
    return names;
}

// Temporaries and backups a run killed before its journal was whole, or an
// earlier release, left beside the project's results.
void RemoveResultLeftovers()
{
    for (const std::string& name : ResultNames()) {
        Remove(WorkPath(TemporaryName(name)));
        Remove(WorkPath(BackupName(name)));
    }
}

// The hidden file a replacement of one of the project's files writes before
// its rename ("." + name + ".~" + six letters or digits, fileio::ReplaceFile),
// left by a kill. Only those names: a user's file that looks alike stays.
void RemoveReplaceTemporaries()
{
    std::set<std::string> names;
    for (const std::string& name : ResultNames()) {
        names.insert(name);
        names.insert(TemporaryName(name));
        names.insert(BackupName(name));
    }
    constexpr std::size_t kTail = 8;  // ".~" and six characters
    std::error_code error;
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(App().WorkDir, error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() <= 1 + kTail || file.front() != '.') continue;
        const std::string tail = file.substr(file.size() - kTail);
        if (tail.compare(0, 2, ".~") != 0 ||
            !std::all_of(tail.begin() + 2, tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        if (!names.count(file.substr(1, file.size() - 1 - kTail))) continue;
        std::error_code typeError;
        if (entry.symlink_status(typeError).type() == std::filesystem::file_type::regular) found.push_back(file);
    }
    for (const std::string& file : found) Remove(WorkPath(file));
}

// A journal that cannot be read says neither which files moved nor where the
// old results went: the backups and temporaries go, with the journal, into a
// folder of their own in WorkDir, where no later run, open or close deletes
// them. The folder is named after the journal's time, so that a use cut short
// here is finished into the same folder. Returns the folder and the names of
// the backups and temporaries it holds.
std::string KeepDamagedCommit(const std::string& journalPath, std::vector<std::string>& kept)
{
    struct stat st {};
    const std::time_t when = ::stat(journalPath.c_str(), &st) == 0 ? st.st_mtime : std::time(nullptr);
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string folder = WorkPath(std::string(kDamagedCommitFolder) + stamp) + "/";
    Step(folder, [&] {
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) RaiseFileError(errno);
    });
    for (const std::string& name : ResultNames()) {
        for (const std::string& left : {BackupName(name), TemporaryName(name)}) {
            if (fileio::Exists(WorkPath(left))) Rename(WorkPath(left), folder + left);
            // Also what a use cut short before had moved there.
            if (fileio::Exists(folder + left)) kept.push_back(left);
        }
    }
    fileio::SyncFolder(folder);
    fileio::SyncFolder(App().WorkDir);
    return folder;
}

}  // namespace

std::string LeftoverNotRemovedText(const std::string& path, const std::string& error)
{
    return path + " を削除できません。\r\n\r\n" + error +
           "\r\n\r\nこの名前は計算処理が作業用に使います。このファイルまたはフォルダーを別の場所へ移すか削除してから、"
           "もう一度操作してください。";
}

std::string TemporaryName(const std::string& resultName) { return ReplaceExtension(resultName, ".TM$", ".TM", ".tmp"); }

std::string BackupName(const std::string& resultName) { return ReplaceExtension(resultName, ".BK$", ".BK", ".bak"); }

std::string CommitJournal::Text() const
{
    std::string text(kFirstLine);
    text += "\n";
    text += "stage " + std::to_string(Flag) + " " + Hex(static_cast<unsigned char>(OldFlag), 2) + " " +
            std::to_string(NextFlag) + " " + Hex(static_cast<unsigned char>(OldNextFlag), 2) + "\n";
    for (const File& file : Files)
        text += std::string(file.Derived ? "derived " : "result ") + (file.HadOld ? "1 " : "0 ") + file.Name + "\n";
    text += "check " + Hex(Checksum(text), 16) + "\n";
    return text;
}

std::optional<CommitJournal> CommitJournal::Parse(std::string_view text)
{
    if (text.empty() || text.back() != '\n') return std::nullopt;
    const auto checkAt = text.rfind("check ", text.size() - 1);
    if (checkAt == std::string_view::npos || (checkAt > 0 && text[checkAt - 1] != '\n')) return std::nullopt;
    const std::string_view body = text.substr(0, checkAt);
    if (text.substr(checkAt) != "check " + Hex(Checksum(body), 16) + "\n") return std::nullopt;

    CommitJournal journal;
    bool haveStage = false;
    std::size_t at = 0;
    for (int lineNo = 0; at < body.size(); ++lineNo) {
        const auto end = body.find('\n', at);
        const std::string_view line = body.substr(at, end - at);
        at = end + 1;
        if (lineNo == 0) {
            if (line != kFirstLine) return std::nullopt;
            continue;
        }
        if (line.rfind("stage ", 0) == 0) {
            std::vector<std::string_view> parts;
            std::string_view rest = line.substr(6);
            for (std::size_t space; (space = rest.find(' ')) != std::string_view::npos; rest.remove_prefix(space + 1))
                parts.push_back(rest.substr(0, space));
            parts.push_back(rest);
            if (haveStage || parts.size() != 4 || !ParseInt(parts[0], 0, 6, journal.Flag) ||
                !ParseByte(parts[1], journal.OldFlag) || !ParseInt(parts[2], -1, 6, journal.NextFlag) ||
                !ParseByte(parts[3], journal.OldNextFlag))
                return std::nullopt;
            haveStage = true;
            continue;
        }
        const auto words = Words(line);
        if (words.size() != 3 || (words[0] != "result" && words[0] != "derived") || (words[1] != "0" && words[1] != "1"))
            return std::nullopt;
        File file{std::string(words[2]), words[0] == "derived", words[1] == "1"};
        if (!IsResultName(file.Name)) return std::nullopt;
        journal.Files.push_back(std::move(file));
    }
    if (!haveStage) return std::nullopt;
    return journal;
}

CommitRecovery RecoverWorkFolder()
{
    // A journal not yet whole: the commit had moved nothing.
    Remove(WorkPath(kCommitJournalTemporary));
    const bool done = fileio::Exists(WorkPath(kCommitJournalDone));
    if (!done && !fileio::Exists(WorkPath(kCommitJournal))) {
        RemoveResultLeftovers();
        RemoveReplaceTemporaries();
        return CommitRecovery::None;
    }
    // Files move back or on: what a run's checks kept of them is read again.
    SteadyReads::Forget();
    const std::string journalPath = WorkPath(done ? kCommitJournalDone : kCommitJournal);
    std::optional<CommitJournal> journal;
    try {
        journal = CommitJournal::Parse(fileio::ReadAll(journalPath));
    } catch (const std::exception&) {
    }
    if (!journal) {
        // Which files moved is unknown: no result is touched and the header
        // keeps the stage flag the commit wrote ("not done" once it had begun
        // to replace the set). The journal goes last, after the message, so
        // that a kill before the user has seen it tells it again.
        std::vector<std::string> kept;
        const std::string folder = KeepDamagedCommit(journalPath, kept);
        std::string text = journalPath +
                           "\r\n\r\n計算結果の入替えの記録が壊れているため、中断された計算処理を元に戻せませんでした。"
                           "\r\n作業データの計算結果は計算前と計算後が混じっているおそれがあります。"
                           "計算をやり直してください。\r\n\r\n";
        if (kept.empty()) {
            text += "計算前の結果のファイルは残っていませんでした。入替えの記録は次のフォルダーに残してあります。\r\n\r\n" + folder;
        } else {
            // The folder, where the user finds them; the work files' own names are no words of theirs.
            text += "計算前の結果と計算途中のファイル (" + std::to_string(kept.size()) +
                    " 個) を、入替えの記録とともに次のフォルダーに移して残してあります。\r\n\r\n" + folder;
        }
        MsgBox(text, vb::vbExclamation);
        Rename(journalPath, folder + fileio::NameOf(journalPath));
        fileio::SyncFolder(App().WorkDir);
        RemoveReplaceTemporaries();
        return CommitRecovery::Damaged;
    }
    if (done)
        Complete(*journal);
    else
        Undo(*journal);
    fileio::SyncFolder(App().WorkDir);
    Remove(WorkPath(kCommitJournal));
    Remove(WorkPath(kCommitJournalDone));
    fileio::SyncFolder(App().WorkDir);
    RemoveResultLeftovers();
    RemoveReplaceTemporaries();
    if (done) return CommitRecovery::Completed;
    MsgBox("前回の計算処理が途中で中断されていたため、計算結果を計算前の状態に戻しました。", vb::vbInformation);
    return CommitRecovery::Undone;
}
