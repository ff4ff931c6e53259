#include "core/ProjectFile.h"

#include "core/WorkFiles.h"

#include "base/ByteLength.h"
#include "base/FileErrorText.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/CommitJournal.h"
#include "core/CostConditionBytes.h"
#include "core/DesignCopies.h"
#include "core/MasterReads.h"
#include "core/StageSteps.h"
#include "core/clsCalcKeisuu.h"
#include "core/clsVersionUpBFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "platform/MessageService.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Raw files are moved in blocks of this size.
constexpr std::size_t kBlockSize = 1024000;
constexpr std::size_t kHeaderLength = BukkenHeaderRecord::Length;
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kSeparator = "\r\n\x0C\r\n";
constexpr std::string_view kTerminatorLine = "\x0C";
constexpr int kRecordDigits = 6;
// Files whose records grow with the project's content.
constexpr int32_t kOpenEnded = 99999;
// Every listed file may hold at least this many records, so that files of
// earlier releases with a few more records still read.
constexpr int32_t kMinRecordLimit = 1000;

struct BaseEntry {
    const char* name;
    int recLen;
    int32_t lastRecord;  // the largest record number its layout uses
};

const BaseEntry kCommonFiles[] = {
    {"TATEMONO.WK$", 260, 22},        // building record, 20 floor rows and the climate region's record
    {"HEKITAIK.WK$", 100, kOpenEnded},
    {"SHITUYOU.WK$", 60, kOpenEnded},
    {"HEIMENZ1.WK$", 130, 21 * 500},  // 500 room slots per floor block
    {"HEIMENZ2.WK$", 70, 21 * 1300},  // 1300 line and text records per floor block
    {"MAXFUKA1.WK$", 110, 21 * 500},
    {"CALCKEIS.WK$", 270, 7},
    {"COSTJYO.WK$", 180, 1},
    {"ENERGYRY.WK$", 100, 255},
    {"SOUGOU.WK$", 210, 1},
};

const BaseEntry kPlanFiles[] = {
    {"SYSTEM.WK", 50, 4},
    {"KEITOU.WK", 50, 21 * 10},       // ten systems per floor block
    {"HEIMENZ3.WK", 20, 21 * 500},
    {"HEIMENZ4.WK", 642, 21},
    {"MAXFUKA2.WK", 2548, 21 * 10 * 2 + 2},  // systems, then their storeys that need most
    {"NETUYOU.WK", 40, kOpenEnded},
    {"KUUYOU.WK", 40, kOpenEnded},
    {"COSTJYOP.WK", 40, 1},
    {"INITIAL.WK", 200, 1010},
    {"RCCBLIST.WK", 816, kOpenEnded},
    // The months, then what the day's mode left uncharged.
    {"ENERGY.WK", 240, CostResultRecords::EnergyMikeijou(CostResultRecords::EnergyMikeijouMost - 1)},
    {"NENFUKA.WK", 192, 2},
    {"SOUGOUP.WK", 460, 1},
    {"SYUKIKIC.WK", 0, 0},
    {"SYUKIKI.WK", 0, 0},
    {"TOKUCYOU.WK", 0, 0},
    {"SYSTEMZU.WK", 0, 0},
    {"SENTEI.WK", 220, kOpenEnded},
};

// A project file that cannot be what packing writes.
[[noreturn]] void RaiseDamaged(const std::string& detail)
{
    throw VrkError("ファイルが壊れています。\r\n" + detail);
}

// A part of the project as the user knows it ("プラン1 の空調系統"): what the
// windows call what it holds, never the name of the file that holds it.
std::string PartWords(std::string_view name)
{
    static const std::pair<const char*, const char*> kParts[] = {
        {"TATEMONO", "建物概要"},       {"HEKITAIK", "建物概要の壁体"},       {"SHITUYOU", "室用途"},
        {"HEIMENZ", "各階平面図"},       {"MAXFUKA", "熱負荷計算の結果"},      {"CALCKEIS", "計算係数"},
        {"COSTJYOP", "ランニングコストの計算条件"}, {"COSTJYO", "ランニングコストの計算条件"},
        {"ENERGYRY", "エネルギー料金単価"}, {"SOUGOUP", "総合比較"},            {"SOUGOU", "総合比較表の比較項目"},
        {"SYSTEMZU", "システム図"},      {"SYSTEM", "熱源システムと空調システム"}, {"KEITOU", "空調系統"},
        {"NETUYOU", "熱源機器容量"},     {"KUUYOU", "空調機能力"},            {"INITIAL", "イニシャルコスト"},
        {"RCCBLIST", "イニシャルコストの機器"}, {"ENERGY", "ランニングコスト"}, {"NENFUKA", "年間熱負荷"},
        {"SENTEI", "機器の選定"},        {"SYUKIKI", "主要機器"},             {"TOKUCYOU", "特徴"},
        {"MREAD", "計算に使ったマスターの値の記録"},
        {"HEADER", "プロジェクトの情報"},
    };
    std::string words = "プロジェクトの一部";
    for (const auto& [prefix, what] : kParts)
        if (name.rfind(prefix, 0) == 0) {
            words = what;
            break;
        }
    // A plan's own part ends in its plan's digit.
    const char last = name.empty() ? ' ' : name.back();
    if (last >= '1' && last <= '3') words = std::string("プラン") + last + " の" + words;
    return "「" + words + "」";
}

// The stage whose record of the master's values a section holds; 0 none.
int RecordStage(std::string_view name)
{
    for (int stage = 3; stage <= 6; ++stage)
        if (name == MasterReadsFile(stage)) return stage;
    return 0;
}

using fileio::UniqueFd;

// Besides the listed work files: the load listings, which are derived from
// them, and what a killed run may have left beside the results.
std::vector<std::string> DerivedWorkFileNames(const WorkFileList& list)
{
    std::vector<std::string> names(kLoadListingFiles.begin(), kLoadListingFiles.end());
    auto addLeftovers = [&](const std::string& name) {
        names.push_back(TemporaryName(name));
        names.push_back(BackupName(name));
    };
    for (const char* listing : kLoadListingFiles) addLeftovers(listing);
    for (const auto& entry : list) addLeftovers(entry.FileName);
    for (const char* journal : {kCommitJournalTemporary, kCommitJournal, kCommitJournalDone}) names.push_back(journal);
    return names;
}

void RemoveWorkFilesQuietly(const WorkFileList& list)
{
    ::unlink((App().WorkDir + kHeaderWorkFile).c_str());
    for (const auto& entry : list) ::unlink((App().WorkDir + entry.FileName).c_str());
}

[[noreturn]] void RaiseRecordOutOfRange(const WorkFileEntry& entry, int64_t recordNo)
{
    RaiseDamaged(PartWords(entry.FileName) + " の記録が、この版の記録の数を超えています。");
}

// ---- packing ---------------------------------------------------------------

bool IsTemporaryOf(const std::string& fileName, const std::string& projectName);

// Temporaries of earlier saves of this project that were killed before their
// rename: a complete project file is never among them. A running save, here
// or in another copy of the program on a shared folder, holds a lock on its
// temporary; only a temporary whose lock can be taken is stale.
void RemoveStaleTemporaries(const std::string& path)
{
    const std::string name = fileio::NameOf(path);
    DIR* dir = ::opendir(fileio::FolderOf(path).c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (!IsTemporaryOf(entryName, name)) continue;
        const std::string stale = fileio::FolderOf(path) + entryName;
        UniqueFd file = fileio::TryOpen(stale, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        struct stat held {};
        if (!file.IsOpen() || ::fstat(file.Get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) continue;
        // Still the file that was locked, not one a new save made under the same name.
        struct stat now {};
        if (::lstat(stale.c_str(), &now) == 0 && now.st_ino == held.st_ino && now.st_dev == held.st_dev)
            ::unlink(stale.c_str());
    }
    ::closedir(dir);
}

// Collects the project file's bytes and writes them in large pieces.
class PackWriter {
public:
    explicit PackWriter(int fd) : fd_(fd) { buffer_.reserve(kFlushAt + 64 * 1024); }
    void Append(std::string_view bytes)
    {
        buffer_.append(bytes);
        if (buffer_.size() >= kFlushAt) Flush();
    }
    // A record's line: its number in six digits, its bytes, CR LF.
    void AppendRecord(int32_t recordNo, std::string_view bytes)
    {
        char digits[kRecordDigits];
        for (int i = kRecordDigits - 1; i >= 0; --i, recordNo /= 10) digits[i] = static_cast<char>('0' + recordNo % 10);
        buffer_.append(digits, kRecordDigits);
        buffer_.append(bytes);
        buffer_.append(kCrLf);
        if (buffer_.size() >= kFlushAt) Flush();
    }
    // Large pieces go straight to the file.
    void AppendLarge(const char* data, std::size_t n)
    {
        Flush();
        fileio::WriteAll(fd_, data, n);
        flushed_ += int64_t(n);
    }
    void Flush()
    {
        fileio::WriteAll(fd_, buffer_.data(), buffer_.size());
        flushed_ += int64_t(buffer_.size());
        buffer_.clear();
    }
    // The bytes appended so far.
    int64_t Written() const { return flushed_ + int64_t(buffer_.size()); }

private:
    static constexpr std::size_t kFlushAt = 1 << 20;
    int fd_;
    std::string buffer_;
    int64_t flushed_ = 0;
};

// Runs op, which reads the work file at path: a failure names the file and its
// folder (the runtime's text alone would not say which of the files failed).
template <class Op>
decltype(auto) ReadingWorkFile(const std::string& path, Op&& op)
{
    try {
        return op();
    } catch (const WorkFileError& error) {
        RaiseNamingFile(error, path);
    }
}

void PackRecordFile(PackWriter& out, const WorkFileEntry& entry, const std::string& path)
{
    UniqueFd file = ReadingWorkFile(path, [&] { return fileio::OpenToRead(path); });
    const std::size_t length = static_cast<std::size_t>(entry.RecLen);
    const int32_t limit = MaxWorkFileRecord(entry);
    // Whole records at a time; a partial last record is dropped.
    std::vector<char> block(std::max<std::size_t>(1, kBlockSize / length) * length);
    int64_t recordNo = 0;
    for (;;) {
        const std::size_t got =
            ReadingWorkFile(path, [&] { return fileio::ReadFull(file.Get(), block.data(), block.size()); });
        const std::size_t count = got / length;
        for (std::size_t i = 0; i < count; ++i) {
            ++recordNo;
            const std::string_view record(block.data() + i * length, length);
            const auto last = record.find_last_not_of(' ');
            if (last == std::string_view::npos) continue;
            if (recordNo > limit) RaiseRecordOutOfRange(entry, recordNo);
            const std::string_view bytes = record.substr(0, last + 1);
            // A lone CR or LF comes back as it was; CR LF would end the line early.
            if (bytes.find(kCrLf) != std::string_view::npos)
                RaiseDamaged(PartWords(entry.FileName) + " の記録に、保存できない改行があります。");
            out.AppendRecord(static_cast<int32_t>(recordNo), bytes);
        }
        if (got < block.size()) break;
    }
    file.Close();
}

void PackRawFile(PackWriter& out, const std::string& path)
{
    UniqueFd file = ReadingWorkFile(path, [&] { return fileio::OpenToRead(path); });
    const std::size_t size = static_cast<std::size_t>(ReadingWorkFile(path, [&] { return fileio::Size(file.Get()); }));
    out.Append(std::to_string(size));
    out.Append(kCrLf);
    std::vector<char> block(std::min(size, kBlockSize));
    std::size_t left = size;
    while (left > 0) {
        const std::size_t want = std::min(left, kBlockSize);
        ReadingWorkFile(path, [&] {
            if (fileio::ReadFull(file.Get(), block.data(), want) != want) RaiseFileError(EIO);  // shortened meanwhile
        });
        out.AppendLarge(block.data(), want);
        left -= want;
    }
    out.Append(kCrLf);
    file.Close();
}

// The first 256 bytes of a regular file at path; "" when there is none or
// it cannot be read (a project file not saved yet, a recovery's new file).
std::string SavedHeaderBytes(const std::string& path)
{
    try {
        if (!fileio::Exists(path) || !fileio::IsRegularOrMissing(path)) return {};
        UniqueFd file = fileio::Open(path, O_RDONLY | O_NONBLOCK);
        std::string bytes(std::size_t(BukkenHeaderRecord::Length), ' ');
        bytes.resize(fileio::ReadFull(file.Get(), bytes.data(), bytes.size()));
        return bytes;
    } catch (const std::exception&) {
        return {};
    }
}

// The header the project file at target gets, always with this system's
// magic. The header work file when it is whole; one the checks refuse
// (damaged, garbled, an earlier release's version over current files,
// missing) is never saved: the project file keeps the header it last saved
// whole, so that closing and opening the project again cures it, and a
// stage the work folder still reads as not done is not claimed done. Where
// no whole header was saved (a project converted at its open, a recovery),
// each field that holds what no writer writes takes what a new project's
// header holds.
std::string PackedHeader(const std::string& target, const WorkFileList& list)
{
    const std::string path = App().WorkDir + kHeaderWorkFile;
    // A work folder without the header and every file of the project holds
    // nothing to save: the project file is never replaced by an empty one.
    if (!fileio::Exists(path) && std::none_of(list.begin(), list.end(), [](const WorkFileEntry& e) {
            return fileio::Exists(App().WorkDir + e.FileName);
        }))
        RaiseFileError(ENOENT);
    std::string bytes;
    try {
        if (fileio::Exists(path) && fileio::IsRegularOrMissing(path)) bytes = fileio::ReadAll(path);
    } catch (const WorkFileError&) {
        bytes.clear();
    }
    BukkenHeaderRecord header;
    if (HeaderNotAsWritten(bytes).empty()) {
        SetRecordImage(header, bytes);
    } else {
        BukkenHeaderRecord work;
        SetRecordImage(work, bytes);  // a short or missing file reads blank
        const std::string saved = SavedHeaderBytes(target);
        if (HeaderNotAsWritten(saved).empty()) {
            SetRecordImage(header, saved);
            for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i)
                if (work.StageFlag(i).Bytes()[0] == '0') header.StageFlag(i).SetText("0");
        } else {
            header = work;
            KeepWrittenHeaderValues(header);
        }
    }
    if (Trim(header.Magic.Text()) != kBukkenMagic) header.Magic.SetText(kBukkenMagic);
    // Which records of the runs' reads the file holds, so that one cut off
    // with the file's end is known to be lost.
    // Bytes another writer left there are carried as they are where there are none.
    std::string held = "MREAD";
    for (int stage = 3; stage <= 6; ++stage) {
        struct stat st {};
        const std::string record = App().WorkDir + MasterReadsFile(stage);
        held += ::stat(record.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? "1" : "0";
    }
    const std::string before = header.RecordsHeld.Text();
    const bool ours = before.find_first_not_of(' ') == std::string::npos || before.rfind("MREAD", 0) == 0;
    if (ours) {
        header.RecordsHeld.SetText(held == "MREAD0000" ? std::string() : held);
        header.RecordsAt.SetText("");  // where they begin, once they are written
    }
    return std::string(RecordImage(header));
}

void PackInto(int fd, const std::string& target, const WorkFileList& list)
{
    PackWriter out(fd);
    const std::string header = PackedHeader(target, list);
    out.Append(header);
    out.Append(kSeparator);
    const bool marked = header.compare(offsetof(BukkenHeaderRecord, RecordsHeld), 5, "MREAD") == 0;
    int64_t recordsAt = 0;
    for (const auto& entry : list) {
        const std::string path = App().WorkDir + entry.FileName;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) continue;
            const int err = errno;
            ReadingWorkFile(path, [&] { RaiseFileError(err); });
        }
        // A folder or a FIFO in a work file's place holds nothing of the
        // project: the rest is saved, and the reader of that file names it.
        if (!S_ISREG(st.st_mode)) continue;
        if (recordsAt == 0 && RecordStage(entry.FileName) != 0) recordsAt = out.Written();
        // An empty file gets a section too, a record file its name and
        // terminator, a raw one the length 0: it is there again after the
        // project is opened, so that a result a run wrote empty is not read
        // as one that was never made.
        out.Append(entry.FileName);
        out.Append(kCrLf);
        if (entry.RecLen > 0)
            PackRecordFile(out, entry, path);
        else
            PackRawFile(out, path);
        out.Append(kTerminatorLine);
        out.Append(kCrLf);
    }
    out.Flush();
    // Where the records begin: what does not read whole from there costs no section before it.
    if (marked && recordsAt > 0 && recordsAt < 10000000000LL) {
        std::string at = std::to_string(recordsAt);
        at.insert(0, 10 - at.size(), '0');
        if (::pwrite(fd, at.data(), 10, off_t(offsetof(BukkenHeaderRecord, RecordsAt))) != 10) RaiseFileError(errno);
    }
}

mode_t NewFileMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A project file is a regular file (a link to one is followed): a FIFO, a
// device or a folder in its place is neither read nor replaced.
[[noreturn]] void RaiseNotRegular(const std::string& path, const char* what)
{
    throw VrkError(path + "\r\n\r\n通常のファイルではないため" + what + "できません。");
}

// Opened without waiting (a FIFO would block until written to) and checked on
// the open file itself, so that nothing swapped in after a check is read.
UniqueFd OpenProjectToRead(const std::string& path)
{
    UniqueFd file = fileio::Open(path, O_RDONLY | O_NONBLOCK);
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) RaiseNotRegular(path, "開くことが");
    return file;
}

// The file a save replaces: a symbolic link's target, so that the link stays
// a link. A link to a file not made yet names the file to make; a chain of
// links whose last one points nowhere, or a loop of links, is refused: the
// save would replace a link inside it with a plain file.
std::string SaveTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string target(real);
        std::free(real);
        return target;
    }
    const std::string refused = path + "\r\n\r\nリンク先が見つからないか、リンクが循環しているため保存できません。";
    if (errno == ELOOP) throw VrkError(refused);
    std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0) RaiseFileError(errno);
    target.resize(static_cast<std::size_t>(n));
    if (target.front() != '/') target = fileio::FolderOf(path) + target;
    if (::lstat(target.c_str(), &st) == 0) throw VrkError(refused);  // itself a link that leads nowhere
    return target;
}

// The temporary name of a save of path is "." + name + ".~" + six characters.
bool IsTemporaryOf(const std::string& fileName, const std::string& projectName)
{
    const std::string prefix = "." + projectName + ".~";
    return fileName.size() == prefix.size() + 6 && fileName.compare(0, prefix.size(), prefix) == 0;
}

// Called while a save holds its finished temporary, before the rename.
std::function<void()>& SaveHeldHook()
{
    static std::function<void()> hook;
    return hook;
}

// A new temporary beside path, locked for as long as the save runs.
UniqueFd CreateHeldTemporary(const std::string& path, std::string& temp)
{
    for (int attempt = 0;; ++attempt) {
        temp = fileio::FolderOf(path) + "." + fileio::NameOf(path) + ".~XXXXXX";
        UniqueFd file(::mkstemp(temp.data()));
        if (!file.IsOpen()) RaiseFileError(errno == ENOENT ? ENOTDIR : errno);  // the folder is missing
        // Another opener's clean-up may take the new file before its lock:
        // then the file under that name is no longer this one.
        struct stat mine {}, named {};
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(file.Get(), &mine) == 0 &&
            ::lstat(temp.c_str(), &named) == 0 && mine.st_ino == named.st_ino && mine.st_dev == named.st_dev)
            return file;
        if (attempt == 10) RaiseFileError(EWOULDBLOCK);
    }
}

// Runs op on the project file at path or its folder: a failure other than a
// full disk (which the save names itself) names the file and its folder, so
// that a folder that may not be written is said to be that folder.
template <class Op>
decltype(auto) OnProjectFile(const std::string& path, Op&& op)
{
    try {
        return op();
    } catch (const WorkFileError& error) {
        if (error.Number() == FileErrorNumber::DiskFull) throw;
        RaiseNamingFile(error, path);
    }
}

// Replaces the project file at path through a held temporary beside it
// that `fill` writes: renamed over path once its bytes are on the disk, and
// gone whatever else happens, so a kill leaves the old file or the new one.
template <class Fill>
void ReplaceThroughTemporary(const std::string& requested, const std::string& path, Fill fill)
{
    RemoveStaleTemporaries(path);
    std::string temp;
    UniqueFd file = OnProjectFile(path, [&] { return CreateHeldTemporary(path, temp); });
    try {
        OnProjectFile(path, [&] {
            if (::fchmod(file.Get(), NewFileMode(path)) != 0) RaiseFileError(errno);
        });
        fill(file.Get());
        fileio::Sync(file.Get());
        if (SaveHeldHook()) SaveHeldHook()();
        // Checked again at the last moment: the rename would replace whatever stands there.
        if (!fileio::IsRegularOrMissing(path)) RaiseNotRegular(requested, "保存");
        OnProjectFile(path, [&] { fileio::Rename(temp, path); });
        // The lock goes with the descriptor once the file has its name; its
        // bytes are on the disk already.
        file.Reset();
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    OnProjectFile(path, [&] { fileio::SyncFolder(fileio::FolderOf(path)); });
}

// Writes the project into a temporary file beside path and renames it over
// path; the temporary is gone afterwards whatever happened.
void PackProject(const std::string& requested, const WorkFileList& list)
{
    const std::string path = SaveTarget(requested);
    if (!fileio::IsRegularOrMissing(path)) RaiseNotRegular(requested, "保存");
    // A project file that may not be written is not replaced either.
    OnProjectFile(path, [&] {
        if (fileio::Exists(path) && ::access(path.c_str(), W_OK) != 0) RaiseFileError(errno);
    });
    ReplaceThroughTemporary(requested, path, [&](int fd) { PackInto(fd, path, list); });
}

// ---- unpacking -------------------------------------------------------------

// The longest section name kept for a message; the rest of such a line is skipped.
constexpr std::size_t kShownNameLength = 64;
// Any line the format writes is shorter: the longest record and its number.
constexpr std::size_t kLongestLine = 6 + 4096;

// A section name as messages show it: a damaged file may hold megabytes in one line.
std::string ShownName(std::string_view name)
{
    if (name.size() <= kShownNameLength) return std::string(name);
    return std::string(name.substr(0, kShownNameLength)) + "...";
}

// The project file read front to back through a bounded buffer, so that a
// file of any size is unpacked in little memory. Lines end with CR LF.
class ProjectReader {
public:
    explicit ProjectReader(const std::string& path) : file_(OpenProjectToRead(path)), size_(fileio::Size(file_.Get())) {}

    int64_t Position() const { return position_ - static_cast<int64_t>(end_ - begin_); }
    int64_t Left() const { return size_ - Position(); }
    bool AtEnd() { return !Fill() ; }

    // The next line without its CR LF (the last one may lack it). At most
    // keep bytes are returned; *longer tells whether the line held more.
    std::string Next(std::size_t keep, bool* longer = nullptr)
    {
        std::string line;
        bool cut = false;
        while (Fill()) {
            const char* from = buffer_.data() + begin_;
            const std::size_t n = end_ - begin_;
            const void* cr = std::memchr(from, '\r', n);
            std::size_t take = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - from) : n;
            Append(line, from, take, keep, cut);
            begin_ += take;
            if (!cr) continue;
            // A CR: the end of the line when an LF follows it.
            if (!Fill(2)) {  // a CR as the file's last byte
                Append(line, "\r", 1, keep, cut);
                ++begin_;
                break;
            }
            if (buffer_[begin_ + 1] == '\n') {
                begin_ += 2;
                if (longer) *longer = cut;
                return line;
            }
            Append(line, "\r", 1, keep, cut);
            ++begin_;
        }
        if (longer) *longer = cut;
        return line;
    }

    // Hands the next n bytes to sink in pieces; false when the file ends first.
    template <class Sink>
    bool Copy(int64_t n, Sink&& sink)
    {
        while (n > 0) {
            if (!Fill()) return false;
            const std::size_t take = static_cast<std::size_t>(std::min<int64_t>(n, end_ - begin_));
            sink(buffer_.data() + begin_, take);
            begin_ += take;
            n -= static_cast<int64_t>(take);
        }
        return true;
    }

    void Skip(int64_t n)
    {
        const int64_t inBuffer = static_cast<int64_t>(end_ - begin_);
        if (n <= inBuffer) {
            begin_ += static_cast<std::size_t>(n);
            return;
        }
        position_ = std::min(size_, Position() + n);
        begin_ = end_ = 0;
    }

private:
    static void Append(std::string& line, const char* data, std::size_t n, std::size_t keep, bool& cut)
    {
        const std::size_t room = keep > line.size() ? keep - line.size() : 0;
        if (n > room) cut = true;
        line.append(data, std::min(n, room));
    }

    // At least `want` bytes in the buffer unless the file ends first.
    bool Fill(std::size_t want = 1)
    {
        if (end_ - begin_ >= want) return true;
        if (buffer_.empty()) buffer_.resize(kBufferSize);
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        while (end_ < want && position_ < size_) {
            const std::size_t n = fileio::ReadFullAt(file_.Get(), buffer_.data() + end_, buffer_.size() - end_, position_);
            if (n == 0) break;  // shortened meanwhile
            end_ += n;
            position_ += static_cast<int64_t>(n);
        }
        return end_ - begin_ >= want;
    }

    static constexpr std::size_t kBufferSize = 1 << 20;
    fileio::UniqueFd file_;
    int64_t size_;
    int64_t position_ = 0;  // file offset of buffer_[end_]
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name that no release writes and that must not be taken for a path.
// Every release names its sections in ASCII: a byte above it is a damaged
// name, and passing it over would lose the section it names.
bool IsBadSectionName(std::string_view name)
{
    if (name.empty() || name.find("..") != std::string_view::npos) return true;
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u >= 0x7F;
    });
}

// Where the sections go: nowhere while the file is checked, into WorkDir after.
class SectionWriter {
public:
    virtual ~SectionWriter() = default;
    virtual void BeginRecords(const WorkFileEntry&) {}
    virtual void Record(int32_t /*recordNo*/, std::string_view /*text*/) {}
    virtual void EndRecords() {}
    virtual void BeginRaw(const WorkFileEntry&) {}
    virtual void RawBytes(const char* /*data*/, std::size_t /*n*/) {}
    virtual void EndRaw() {}
    // A file whose bytes were read whole before any is written.
    virtual void WholeFile(const WorkFileEntry&, const std::string& /*bytes*/) {}
};

// The file of the description and the plan a section's name is of; false for none.
bool WorkFileOfName(const std::string& name, WorkFile& file, int& plan)
{
    static const std::map<std::string, std::pair<WorkFile, int>> kNames = [] {
        std::map<std::string, std::pair<WorkFile, int>> names;
        for (WorkFile f : AllWorkFiles())
            for (int p = 0; p <= 3; ++p)
                if (KindOf(f).Common == (p == 0)) names.emplace(GetPlanFileName(KindOf(f).Name, p), std::make_pair(f, p));
        return names;
    }();
    const auto found = kNames.find(name);
    if (found == kNames.end()) return false;
    std::tie(file, plan) = found->second;
    return true;
}

// Each record of the files whose bytes the readers judge, judged as it
// passes on its way to its work file, against what their writers write
// (the design's windows, the coefficients' table, the heat loads' run), so
// that no file is read again once the unpack wrote it.
class SectionJudge : public SectionWriter {
public:
    void BeginRecords(const WorkFileEntry& entry) override
    {
        judged_ = Judged::None;
        listed_ = WorkFileOfName(entry.FileName, file_, plan_);
        if (!listed_) return;
        name_ = entry.FileName;
        if (file_ == WorkFile::System) plans_.insert(plan_);
        if (IsDesignFile(file_))
            judged_ = Judged::Design;
        else if (file_ == WorkFile::CalcKeis)
            judged_ = Judged::Coefficients;
        else if (file_ == WorkFile::Maxfuka1 || file_ == WorkFile::Maxfuka2)
            judged_ = Judged::Loads;
        else if (file_ == WorkFile::CostJyo || file_ == WorkFile::EnergyRy || file_ == WorkFile::CostJyoP)
            StartCopy(entry);
    }
    void Record(int32_t recordNo, std::string_view text) override
    {
        switch (judged_) {
        case Judged::None: break;
        case Judged::Design:
            if (IsDamagedDesignRecord(file_, recordNo, text)) design_.insert({file_, plan_});
            break;
        case Judged::Coefficients:
            if (!clsCalcKeisuu::IsWholeRecord(recordNo, text)) coefficients_ = name_;
            break;
        case Judged::Loads:
            // Figures and blanks in ASCII, nothing else (a byte of them inverted is none).
            if (loads_.empty() && !std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
                loads_ = name_;
            break;
        case Judged::Copy: {
            // Laid out as the work file takes it: the record at its place, blanks after its text.
            const std::size_t at = std::size_t(recordNo - 1) * copyLength_;
            if (copy_->size() < at + copyLength_) copy_->resize(at + copyLength_, ' ');
            const std::size_t take = std::min(text.size(), copyLength_);
            copy_->replace(at, take, text.substr(0, take));
            copy_->replace(at + take, copyLength_ - take, copyLength_ - take, ' ');
            last_ = std::max(last_, recordNo);
            break;
        }
        }
    }
    void EndRecords() override
    {
        // The blank records the writer ends a file written a group at a time with.
        if (judged_ == Judged::Copy && last_ > 0)
            copy_->resize(std::max(copy_->size(), std::size_t(WrittenExtent(file_, last_)) * copyLength_), ' ');
    }

    // The first design file, in the order the readers judge them, that holds
    // what no window writes, of the project or of a plan that is there; "".
    std::string DamagedDesign() const
    {
        for (DesignCopy file : DesignCopyList())
            for (int plan = 0; plan <= 3; ++plan)
                if (design_.count({file, plan}) && (plan == 0 || plans_.count(plan)))
                    return GetPlanFileName(DesignCopyName(file), plan);
        return {};
    }
    const std::string& DamagedCoefficients() const { return coefficients_; }
    const std::string& DamagedLoads() const { return loads_; }
    // The running cost's conditions and tariff copy as the unpack leaves them in the work folder.
    CostConditionFiles CostConditions() const
    {
        CostConditionFiles files;
        const auto found = [&](const std::string& name) {
            const auto it = copies_.find(name);
            return it == copies_.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        files.CostJyo = found(KindOf(WorkFile::CostJyo).Name);
        files.EnergyRy = found(KindOf(WorkFile::EnergyRy).Name);
        for (int plan = 1; plan <= 3; ++plan) {
            files.Plans[std::size_t(plan - 1)] = plans_.count(plan) > 0;
            files.CostJyoP[std::size_t(plan - 1)] = found(GetPlanFileName(KindOf(WorkFile::CostJyoP).Name, plan));
        }
        return files;
    }

protected:
    bool listed_ = false;  // a file of the description, as file_ and plan_
    WorkFile file_ = WorkFile::Header;
    int plan_ = 0;

private:
    // A section of the same name met again writes over the start of what the first wrote.
    void StartCopy(const WorkFileEntry& entry)
    {
        judged_ = Judged::Copy;
        copy_ = &copies_[entry.FileName];
        copyLength_ = std::size_t(entry.RecLen);
        last_ = 0;
    }

    enum class Judged { None, Design, Coefficients, Loads, Copy };
    Judged judged_ = Judged::None;
    std::string name_;
    std::map<std::string, std::string> copies_;  // by section name, as written
    std::string* copy_ = nullptr;
    std::size_t copyLength_ = 0;
    int32_t last_ = 0;
    std::set<std::pair<WorkFile, int>> design_;
    std::set<int> plans_;  // those whose systems' section was met
    std::string coefficients_, loads_;
};

// Writes each section over the start of its work file, which keeps any longer
// tail (a section of the same name met before); gaps become blank records.
// Records in ascending order, the usual case, are gathered into one window of
// consecutive records and written in large pieces; a record out of order ends
// the window and goes to its own place.
class WorkFileWriter : public SectionJudge {
public:
    void BeginRecords(const WorkFileEntry& entry) override
    {
        SectionJudge::BeginRecords(entry);
        fd_ = fileio::Open(App().WorkDir + entry.FileName, O_RDWR | O_CREAT);
        length_ = static_cast<std::size_t>(entry.RecLen);
        covered_.assign(1, false);
        window_.clear();
        windowFirst_ = 1;
    }
    void Record(int32_t recordNo, std::string_view text) override
    {
        SectionJudge::Record(recordNo, text);
        const std::size_t n = static_cast<std::size_t>(recordNo);
        if (covered_.size() <= n) covered_.resize(n + 1, false);
        const std::size_t windowEnd = windowFirst_ + window_.size() / length_;
        if (window_.empty() || n < windowFirst_ || (n > windowEnd && !GapIsFree(windowEnd, n))) {
            // Not next to the window: the window goes to the file first, so
            // that a later record of the same number wins, as in the file.
            FlushWindow();
            windowFirst_ = n;
        } else if (n > windowEnd) {
            for (std::size_t r = windowEnd; r < n; ++r) {
                covered_[r] = true;
                window_.append(length_, ' ');
                if (window_.size() >= kWindowBytes) FlushWindow(r + 1);
            }
        }
        const std::size_t at = (n - windowFirst_) * length_;
        if (at == window_.size()) window_.append(length_, ' ');
        const std::size_t take = std::min(text.size(), length_);
        std::memcpy(window_.data() + at, text.data(), take);
        std::memset(window_.data() + at + take, ' ', length_ - take);
        covered_[n] = true;
        if (window_.size() >= kWindowBytes) FlushWindow(n + 1);
    }
    void EndRecords() override
    {
        SectionJudge::EndRecords();
        FlushWindow();
        // Records no line gave: blank, in runs.
        for (std::size_t r = 1; r < covered_.size();) {
            if (covered_[r]) {
                ++r;
                continue;
            }
            std::size_t end = r;
            while (end < covered_.size() && !covered_[end] && (end - r + 1) * length_ <= kWindowBytes) ++end;
            window_.assign((end - r) * length_, ' ');
            windowFirst_ = r;
            FlushWindow();
            r = end;
        }
        // The blank records a file written a group at a time ends with: the
        // project file keeps none of them.
        const std::size_t last = covered_.size() - 1;
        if (last > 0 && listed_) {
            const std::size_t extent = std::size_t(WrittenExtent(file_, int32_t(last)));
            for (std::size_t r = last + 1; r <= extent; r += kWindowBytes / length_) {
                window_.assign(std::min(extent + 1 - r, kWindowBytes / length_) * length_, ' ');
                windowFirst_ = r;
                FlushWindow();
            }
        }
        fd_.Close();
    }
    void BeginRaw(const WorkFileEntry& entry) override
    {
        fd_ = fileio::Open(App().WorkDir + entry.FileName, O_RDWR | O_CREAT);
        offset_ = 0;
    }
    void RawBytes(const char* data, std::size_t n) override
    {
        fileio::WriteAllAt(fd_.Get(), data, n, offset_);
        offset_ += static_cast<int64_t>(n);
    }
    void EndRaw() override { fd_.Close(); }
    void WholeFile(const WorkFileEntry& entry, const std::string& bytes) override
    {
        // A new file, not the old one cut to nothing: ext4 writes a file cut
        // to nothing out to the disk at its close, which the open would wait for.
        const std::string path = App().WorkDir + entry.FileName;
        fileio::Remove(path);
        fileio::UniqueFd file = fileio::Open(path, O_WRONLY | O_CREAT | O_TRUNC);
        fileio::WriteAll(file.Get(), bytes.data(), bytes.size());
        file.Close();
    }

private:
    static constexpr std::size_t kWindowBytes = 1 << 20;

    bool GapIsFree(std::size_t from, std::size_t to) const
    {
        return std::none_of(covered_.begin() + static_cast<std::ptrdiff_t>(from),
                            covered_.begin() + static_cast<std::ptrdiff_t>(to), [](bool c) { return c; });
    }
    // Writes the window; the next one starts at record next.
    void FlushWindow(std::size_t next = 0)
    {
        if (!window_.empty())
            fileio::WriteAllAt(fd_.Get(), window_.data(), window_.size(),
                               static_cast<int64_t>(windowFirst_ - 1) * static_cast<int64_t>(length_));
        window_.clear();
        windowFirst_ = next;
    }

    fileio::UniqueFd fd_;
    std::size_t length_ = 0;
    std::vector<bool> covered_;  // by record number: written or blanked by this section
    std::string window_;         // consecutive records from windowFirst_
    std::size_t windowFirst_ = 1;
    int64_t offset_ = 0;
};

// The refusal of a project file whose header or design holds what none of
// the windows writes: every reader would name it by a path of the work folder.
[[noreturn]] void RaiseNotAsWritten(const std::string& name)
{
    RaiseDamaged(PartWords(name) + " が、ウィンドウの書く内容になっていません。");
}

void SkipToTerminator(ProjectReader& in, std::string_view name)
{
    while (!in.AtEnd())
        if (in.Next(kTerminatorLine.size() + 1) == kTerminatorLine) return;
    RaiseDamaged(PartWords(ShownName(name)) + " の途中でファイルが終わっています。");
}

void ReadRecordSection(ProjectReader& in, const WorkFileEntry& entry, SectionWriter& out)
{
    const int32_t limit = MaxWorkFileRecord(entry);
    out.BeginRecords(entry);
    for (;;) {
        if (in.AtEnd()) RaiseDamaged(PartWords(entry.FileName) + " の途中でファイルが終わっています。");
        bool longer = false;
        const std::string line = in.Next(kLongestLine, &longer);
        if (line == kTerminatorLine) break;
        const std::string_view number = std::string_view(line).substr(0, kRecordDigits);
        // No save writes more of a record than its length: a longer line is
        // two records whose line end was damaged.
        if (longer || number.size() < kRecordDigits || !IsDigits(number) ||
            line.size() - kRecordDigits > std::size_t(entry.RecLen))
            RaiseDamaged(PartWords(entry.FileName) + " に不正な行があります。");
        const int32_t recordNo = std::stoi(std::string(number));
        if (recordNo < 1 || recordNo > limit) RaiseRecordOutOfRange(entry, recordNo);
        out.Record(recordNo, std::string_view(line).substr(kRecordDigits));
    }
    out.EndRecords();
}

void ReadRawSection(ProjectReader& in, const WorkFileEntry& entry, SectionWriter& out)
{
    const std::string& name = entry.FileName;
    if (in.AtEnd()) RaiseDamaged(PartWords(name) + " の途中でファイルが終わっています。");
    bool longer = false;
    const std::string lengthLine = in.Next(13, &longer);
    if (longer || !IsDigits(lengthLine) || lengthLine.size() > 12) RaiseDamaged(PartWords(name) + " に不正な行があります。");
    const int64_t length = std::stoll(lengthLine);
    if (length > in.Left())
        RaiseDamaged(PartWords(name) + " の長さがファイルの終わりを超えています。");
    out.BeginRaw(entry);
    if (!in.Copy(length, [&](const char* data, std::size_t n) { out.RawBytes(data, n); }))
        RaiseDamaged(PartWords(name) + " の途中でファイルが終わっています。");
    out.EndRaw();
    in.Skip(static_cast<int64_t>(kCrLf.size()));
    SkipToTerminator(in, name);
}

// A record section's bytes, where it reads to its end; where it does not,
// none, and the reader stands after its terminator, or `lost` is set where
// it has none (no line of a record can be taken for one).
std::optional<std::string> ReadWholeRawSection(ProjectReader& in, const WorkFileEntry& entry, bool& lost)
{
    struct Keep : SectionWriter {
        std::string bytes;
        void RawBytes(const char* data, std::size_t n) override { bytes.append(data, n); }
    } keep;
    try {
        ReadRawSection(in, entry, keep);
        return std::move(keep.bytes);
    } catch (const VrkError&) {
        try {
            SkipToTerminator(in, entry.FileName);
        } catch (const VrkError&) {
            lost = true;
        }
        return std::nullopt;
    }
}

// Walks the sections after the header; the same walk checks the whole file
// (with a writer that keeps nothing) before anything is written. The
// records of what the runs read of the master come last and are results,
// never the project: a record is written only where it reads whole, and
// `records` gets the stages of those met, each whole or not. A section is a
// record only where its name says so; one of the project's own names is
// the project's wherever it lies, and it reads whole or the file is
// refused. `recordsAt` (where the header says the records begin; 0 not
// said) is a hint, carried unchanged by an earlier release's save after
// the sections grew: from there on, or after a record, a section whose
// name is damaged is taken for a damaged record, and a file that ends
// inside it ends the records; a section of the project's after it shows
// the damage was the project's.
void ReadSections(const std::string& path, const WorkFileList& list, SectionWriter& out,
                  std::map<int, bool>* records = nullptr, int64_t recordsAt = 0)
{
    ProjectReader in(path);
    if (in.Left() <= static_cast<int64_t>(kHeaderLength)) return;  // a new project: the header alone
    in.Skip(static_cast<int64_t>(kHeaderLength));
    std::string separator;
    in.Copy(static_cast<int64_t>(kSeparator.size()), [&](const char* data, std::size_t n) { separator.append(data, n); });
    if (separator != kSeparator) RaiseDamaged("ヘッダーの後の区切りがありません。");
    bool afterRecord = false;
    // Where a section with a damaged name was passed over as a record.
    bool passedDamaged = false;
    while (!in.AtEnd()) {
        const bool pastHint = recordsAt > 0 && in.Position() >= recordsAt;
        bool longer = false;
        const std::string name = in.Next(kShownNameLength + 1, &longer);
        const int stage = longer ? 0 : RecordStage(name);
        const auto found = longer ? list.end()
                                  : std::find_if(list.begin(), list.end(),
                                                 [&](const WorkFileEntry& e) { return e.FileName == name; });
        const bool mayBeRecord = afterRecord || pastHint;
        if (found != list.end() && stage == 0) {
            // The project's own section: whole, wherever it lies.
            if (passedDamaged) RaiseDamaged("不正なファイル名があります。");
            if (found->RecLen > 0)
                ReadRecordSection(in, *found, out);
            else
                ReadRawSection(in, *found, out);
            continue;
        }
        if (stage != 0 && found != list.end()) {
            afterRecord = true;
            bool lost = false;
            const std::optional<std::string> bytes = ReadWholeRawSection(in, *found, lost);
            // The walk that only checks the file leaves the records to the one that writes them.
            const bool whole = bytes && records && MasterReadsWhole(*bytes, stage);
            if (whole) out.WholeFile(*found, *bytes);
            if (records) (*records)[stage] = whole || (*records)[stage];
            if (lost) return;
            continue;
        }
        if (IsBadSectionName(name) && !mayBeRecord) RaiseDamaged("不正なファイル名があります。");
        // A name no release writes among the records, or one this release
        // does not list (another release's section): passed over.
        passedDamaged = passedDamaged || IsBadSectionName(name);
        try {
            SkipToTerminator(in, name);
        } catch (const VrkError&) {
            // A record cut off with the file's end costs nothing before it.
            if (mayBeRecord) return;
            throw;
        }
    }
}

// The results the header says stand are written by their runs for every
// plan, and every save packs them. The first part missing, or "". The cost
// files count only in this release's format: a conversion deletes or remakes
// them and leaves their stages undone.
std::string MissingResults(const BukkenHeaderRecord& header, bool currentFormat)
{
    static const std::vector<std::string> kOfStage[] = {
        {"MAXFUKA2.WK"}, {"NETUYOU.WK", "KUUYOU.WK"}, {"INITIAL.WK"}, {"ENERGY.WK", "SOUGOUP.WK"}};
    // The running cost's conditions, of the project, which its run reads.
    static const char* const kCostConditions[] = {"COSTJYO.WK$", "ENERGYRY.WK$"};
    const auto has = [](const std::string& name) { return fileio::Exists(App().WorkDir + name); };
    std::vector<int> plans;
    for (int plan = 1; plan <= 3; ++plan)
        if (has(GetPlanFileName("SYSTEM.WK", plan))) plans.push_back(plan);
    for (int stage = 3; stage <= 6; ++stage) {
        if (!IsStageDone(header.StageFlag(stage).Bytes()[0])) break;
        if (stage == 3) {
            if (!has("MAXFUKA1.WK$")) return "MAXFUKA1.WK$";
            if (plans.empty()) return GetPlanFileName("SYSTEM.WK", 1);
        }
        if (stage == 6 && currentFormat)
            for (const char* name : kCostConditions)
                if (!has(name)) return name;
        for (int plan : plans) {
            for (const std::string& kind : kOfStage[stage - 3])
                if (!has(GetPlanFileName(kind, plan))) return GetPlanFileName(kind, plan);
            // Each plan's contract record, which the estimate writes.
            if (stage == 5 && currentFormat && !has(GetPlanFileName("COSTJYOP.WK", plan)))
                return GetPlanFileName("COSTJYOP.WK", plan);
        }
    }
    return {};
}

// Every save ends the file with a section's terminator line, CR LF
// included: a file that ends without them was cut (a file that holds only
// the header is a new project's).
bool EndsAsSaved(const std::string& path)
{
    UniqueFd file = OpenProjectToRead(path);
    const int64_t size = fileio::Size(file.Get());
    if (size <= static_cast<int64_t>(kHeaderLength)) return true;
    std::string tail(3, ' ');
    tail.resize(fileio::ReadFullAt(file.Get(), tail.data(), 3, size - 3));
    return tail == "\x0C\r\n";
}

// The heat loads' results hold a byte their run never writes (`damaged`
// names their file, "" none): where they stand, their stage is left undone,
// so that every later run says so with the run that makes them again; the
// words for the open, or "".
std::string LeaveDamagedLoadsUndone(const BukkenHeaderRecord& header, const std::string& damaged)
{
    if (damaged.empty() || !IsStageDone(header.StageFlag(3).Bytes()[0])) return {};
    UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(3).SetText("0"); });
    return PartWords(damaged) + " がファイルの中で壊れています。「" + StageStepName(3) + "」から計算をやり直してください。";
}

// Whether the header marks the stage and the runs before it from the heat loads on done.
bool ResultsStand(const BukkenHeaderRecord& header, int stage)
{
    for (int s = 3; s <= stage; ++s)
        if (!IsStageDone(header.StageFlag(s).Bytes()[0])) return false;
    return true;
}

// The running cost's conditions as an earlier release's project has them once converted.
CostConditionFiles CostConditionsInWorkFolder()
{
    const auto read = [](const std::string& name) -> std::optional<std::string> {
        const std::string path = App().WorkDir + name;
        if (!fileio::Exists(path)) return std::nullopt;
        return fileio::ReadAll(path);
    };
    CostConditionFiles files;
    files.CostJyo = read(KindOf(WorkFile::CostJyo).Name);
    files.EnergyRy = read(KindOf(WorkFile::EnergyRy).Name);
    for (int plan = 1; plan <= 3; ++plan) {
        files.Plans[std::size_t(plan - 1)] = ExistsPlan(plan);
        files.CostJyoP[std::size_t(plan - 1)] = read(GetPlanFileName(KindOf(WorkFile::CostJyoP).Name, plan));
    }
    return files;
}

// The running cost's conditions as the open judges them: a section there
// that a run would refuse. One missing is no file's loss the open can tell
// from a project its writers never finished (a header alone is a new
// project's); a cut that takes it is refused as cut (MissingResults).
std::string NotWholeCostSections(const CostConditionFiles& files, bool runningCostComplete, bool estimateStands)
{
    CostConditionFiles there = files;
    for (int plan = 1; plan <= 3; ++plan)
        if (!there.CostJyoP[std::size_t(plan - 1)]) there.Plans[std::size_t(plan - 1)] = false;
    return NotWholeCostConditions(there, runningCostComplete && files.CostJyo && files.EnergyRy, estimateStands);
}

enum class UnpackResult { Done, NotAProject };

UnpackResult UnpackProject(const std::string& path, const WorkFileList& list, std::string& message,
                           std::optional<BusyCursor>& busy)
{
    // The header alone decides whether the file is read at all; a missing or
    // short file reads as a blank header.
    if (!fileio::IsRegularOrMissing(path)) RaiseNotRegular(path, "開くことが");
    BukkenHeaderRecord header;
    ReadHeaderFile(path, header);
    if (!CheckBFileHeader(header.Magic.Bytes())) return UnpackResult::NotAProject;
    std::string notice;
    if (!clsVersionUpBFile().CheckVersion(header.FileVersion.Text(), notice)) return UnpackResult::NotAProject;

    busy.emplace();
    Messages().SetStatusMessage(fileio::NameOf(path) + " を開いています。", 0, false);
    // A commit a kill interrupted is finished before the folder is reused, and
    // no listing of another project is left for this one.
    RecoverWorkFolder();
    for (const char* listing : kLoadListingFiles) fileio::Remove(App().WorkDir + listing);
    RemoveStaleTemporaries(SaveTarget(path));
    const std::string held = header.RecordsHeld.Text();
    const bool recordsHeld = held.size() == 9 && held.rfind("MREAD", 0) == 0;
    int64_t recordsAt = 0;
    if (recordsHeld) {
        const std::string at = header.RecordsAt.Text();
        if (at.size() == 10 && IsDigits(at)) recordsAt = std::stoll(at);
    }
    // The header's bytes as they are: the container carries any byte. Which
    // records the file holds is the file's, not the project's: blank again,
    // as it was before the file was packed.
    BukkenHeaderRecord work = header;
    if (recordsHeld) {
        work.RecordsHeld.SetText("");
        work.RecordsAt.SetText("");
    }
    {
        WorkFileHandle file(App().WorkDir + kHeaderWorkFile, false);
        PutRecordBytes(file, 1, reinterpret_cast<const char*>(&work), sizeof work);
    }
    // One walk writes and judges every section; a refusal on the way or
    // after it leaves nothing (the caller removes what was written).
    WorkFileWriter write;
    std::map<int, bool> records;
    ReadSections(path, list, write, &records, recordsAt);
    // An earlier release's project is judged once converted: its files are rewritten then.
    const bool converts = !notice.empty();
    if (!converts) {
        if (!HeaderNotAsWritten(std::string(RecordImage(work))).empty()) RaiseNotAsWritten(kHeaderWorkFile);
        if (const std::string damaged = write.DamagedDesign(); !damaged.empty()) RaiseNotAsWritten(damaged);
        if (!write.DamagedCoefficients().empty()) RaiseNotAsWritten(write.DamagedCoefficients());
        if (const std::string cost = NotWholeCostSections(write.CostConditions(), IsStageDone(header.StageFlag(6).Bytes()[0]),
                                                            ResultsStand(header, 5));
            !cost.empty())
            RaiseNotAsWritten(cost);
    }
    // The file ends before where its records were written, without them.
    const bool endsBeforeRecords =
        records.empty() && recordsAt > 0 && fileio::Size(OpenProjectToRead(path).Get()) <= recordsAt;
    // Records cut off with the file's end are the records' loss alone.
    if (records.empty() && (recordsAt == 0 || endsBeforeRecords) && !EndsAsSaved(path))
        RaiseDamaged("ファイルの終わりが途中で切れています。");
    // Cut, or saved by a release that keeps no records: cut, where the
    // results the header says stand are missing too.
    if (endsBeforeRecords)
        if (const std::string missing = MissingResults(header, !converts); !missing.empty())
            RaiseDamaged(PartWords(missing) + " がありません。ファイルの終わりが途中で切れています。");
    clsVersionUpBFile().VersionUp(message);
    if (converts) {
        if (const std::string damaged = DamagedDesignCopy(); !damaged.empty()) RaiseNotAsWritten(damaged);
        if (const std::string coefficients = clsCalcKeisuu::NotWholeFile(); !coefficients.empty())
            RaiseNotAsWritten(fileio::NameOf(coefficients));
        if (const std::string cost = NotWholeCostSections(CostConditionsInWorkFolder(), IsStageComplete(6), IsStageStanding(5));
            !cost.empty())
            RaiseNotAsWritten(cost);
    }
    if (const std::string loads = LeaveDamagedLoadsUndone(header, write.DamagedLoads()); !loads.empty())
        message += (message.empty() ? "" : "\r\n\r\n") + loads;
    // The records the file held (or began) that did not read whole, of the
    // stages whose results stand: named once, here; the project is saved without them.
    std::vector<int> lost;
    for (int stage = 3; stage <= 6; ++stage) {
        bool standing = true;
        for (int s = 3; s <= stage; ++s) standing = standing && IsStageDone(header.StageFlag(s).Bytes()[0]);
        const auto met = records.find(stage);
        const bool held = recordsHeld && header.RecordsHeld.Text()[std::size_t(stage + 2)] == '1';
        if (standing && (held || met != records.end()) && (met == records.end() || !met->second)) lost.push_back(stage);
    }
    const std::string words = LostMasterReadsText(lost);
    if (!words.empty()) message += (message.empty() ? "" : "\r\n\r\n") + words;
    return UnpackResult::Done;
}

}  // namespace

// ---- the work-file list ------------------------------------------------------

std::string GetPlanFileName(const std::string& name, int plan)
{
    return plan <= 0 ? name : name + std::to_string(plan);
}

void AddWorkFileEntry(WorkFileList& list, bool perPlan, int plan, const std::string& name, int recLen)
{
    if (!perPlan) {
        list.push_back({0, name, static_cast<int16_t>(recLen)});
        return;
    }
    for (int p = 1; p <= 3; ++p)
        if (plan == 0 || plan == p)
            list.push_back({static_cast<int16_t>(p), GetPlanFileName(name, p), static_cast<int16_t>(recLen)});
}

void InitWorkFileList(WorkFileList& list, int plan)
{
    list.clear();
    if (plan == 0)
        for (const auto& file : kCommonFiles) AddWorkFileEntry(list, false, 0, file.name, file.recLen);
    for (const auto& file : kPlanFiles) AddWorkFileEntry(list, true, plan, file.name, file.recLen);
    // What each run read of the master, one file a stage: raw files after
    // every file of the Parts' list, so that a project file keeps its
    // sections in the order earlier releases write them and an earlier
    // release passes over these.
    if (plan == 0)
        for (int stage = 3; stage <= 6; ++stage) AddWorkFileEntry(list, false, 0, MasterReadsFile(stage), 0);
}

int32_t MaxWorkFileRecord(const WorkFileEntry& entry)
{
    if (entry.Group == 0) {
        for (const auto& file : kCommonFiles)
            if (entry.FileName == file.name) return std::max(file.lastRecord, kMinRecordLimit);
    } else {
        for (const auto& file : kPlanFiles)
            if (entry.FileName == GetPlanFileName(file.name, entry.Group))
                return std::max(file.lastRecord, kMinRecordLimit);
    }
    return kMinRecordLimit;
}

bool ExistsPlan(int plan)
{
    return fileio::Exists(App().WorkDir + GetPlanFileName("SYSTEM.WK", plan));
}

bool IsBukkenOpen()
{
    return fileio::Exists(App().WorkDir + kHeaderWorkFile);
}

bool DeleteWorkFiles(const WorkFileList& list)
{
    try {
        BusyCursor busy;
        CloseAllWorkFiles();
        // What is not removed (a folder in a file's place) is named with the way out.
        auto remove = [](const std::string& path) {
            try {
                fileio::Remove(path);
            } catch (const WorkFileError& error) {
                throw VrkError(LeftoverNotRemovedText(path, error.what()));
            }
        };
        remove(App().WorkDir + kHeaderWorkFile);
        for (const auto& entry : list) remove(App().WorkDir + entry.FileName);
        for (const std::string& name : DerivedWorkFileNames(list)) remove(App().WorkDir + name);
        return true;
    } catch (const std::exception& error) {
        MsgBox(error.what(), vb::vbOKOnly, "");
        return false;
    }
}

void SetSaveHeldHook(std::function<void()> hook) { SaveHeldHook() = std::move(hook); }

bool WriteBukkenFile(const std::string& path, const WorkFileList& list)
{
    const std::string fileName = fileio::NameOf(path);
    for (;;) {
        try {
            BusyCursor busy;
            Messages().SetStatusMessage(fileName + " を保存しています。", 0, false);
            CloseAllWorkFiles();
            // The box's title names the file alone: a full disk says where to make room.
            NamingFileWhenFull(path, [&] { PackProject(path, list); });
            Messages().SetStatusMessage("", 0, false);
            return true;
        } catch (const std::exception& error) {
            // A retry packs the whole project afresh; the earlier file is still intact.
            const int answer = MsgBox(error.what(), vb::vbAbortRetryIgnore + vb::vbExclamation + vb::vbDefaultButton2,
                                      fileName + "の保存");
            if (answer == vb::vbRetry) continue;
            Messages().SetStatusMessage("", 0, false);
            return false;
        }
    }
}

void MarkStageUndoneInProjectFile(const std::string& requested, int stage)
{
    if (requested.empty() || stage < 0 || stage >= BukkenHeaderRecord::StageCount) return;
    const std::string path = SaveTarget(requested);
    if (!fileio::Exists(path) || !fileio::IsRegularOrMissing(path)) return;
    std::string bytes = OnProjectFile(path, [&] { return fileio::ReadAll(path); });
    if (bytes.size() < kHeaderLength) return;
    BukkenHeaderRecord header;
    SetRecordImage(header, std::string_view(bytes).substr(0, kHeaderLength));
    if (!CheckBFileHeader(header.Magic.Bytes()) || header.StageFlag(stage).Bytes()[0] == '0') return;
    const std::size_t at = offsetof(BukkenHeaderRecord, StageFlag0) + std::size_t(stage);
    bytes[at] = '0';
    OnProjectFile(path, [&] {
        if (::access(path.c_str(), W_OK) != 0) RaiseFileError(errno);
    });
    ReplaceThroughTemporary(requested, path, [&](int fd) {
        OnProjectFile(path, [&] { fileio::WriteAll(fd, bytes.data(), bytes.size()); });
    });
}

bool ReadBukkenFile(const std::string& path, const WorkFileList& list, std::string& message, bool* causeShown)
{
    const std::string fileName = fileio::NameOf(path);
    message.clear();
    if (causeShown) *causeShown = false;
    for (;;) {
        try {
            std::optional<BusyCursor> busy;
            CloseAllWorkFiles();
            if (UnpackProject(path, list, message, busy) == UnpackResult::NotAProject) return false;
            Messages().SetStatusMessage("", 0, false);
            return true;
        } catch (const std::exception& error) {
            // Nothing half-written or half-converted is kept: a retry starts
            // from the project file again.
            message.clear();
            CloseAllWorkFiles();
            RemoveWorkFilesQuietly(list);
            const int answer = MsgBox(error.what(), vb::vbRetryCancel + vb::vbExclamation + vb::vbDefaultButton2,
                                      fileName + "の読込");
            if (answer == vb::vbRetry) continue;
            if (causeShown) *causeShown = true;
            DeleteWorkFiles(list);
            Messages().SetStatusMessage("", 0, false);
            return false;
        }
    }
}
