#include "core/ProjectFile.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/clsVersionUpBFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "platform/MessageService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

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
    {"TATEMONO.WK$", 260, 21},        // building record and 20 floor rows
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
    {"MAXFUKA2.WK", 2548, 21 * 10 + 2},
    {"NETUYOU.WK", 40, kOpenEnded},
    {"KUUYOU.WK", 40, kOpenEnded},
    {"COSTJYOP.WK", 40, 1},
    {"INITIAL.WK", 200, 1010},
    {"RCCBLIST.WK", 816, kOpenEnded},
    {"ENERGY.WK", 240, 2 + 2 * 12},
    {"NENFUKA.WK", 192, 2},
    {"SOUGOUP.WK", 460, 1},
    {"SYUKIKIC.WK", 0, 0},
    {"SYUKIKI.WK", 0, 0},
    {"TOKUCYOU.WK", 0, 0},
    {"SYSTEMZU.WK", 0, 0},
};

// A project file that cannot be what packing writes.
[[noreturn]] void RaiseDamaged(const std::string& detail)
{
    throw VrkError("ファイルが壊れています。\r\n" + detail);
}

using fileio::UniqueFd;

void RemoveWorkFilesQuietly(const WorkFileList& list)
{
    ::unlink((App().WorkDir + kHeaderWorkFile).c_str());
    for (const auto& entry : list) ::unlink((App().WorkDir + entry.FileName).c_str());
}

std::string RecordNumberText(int32_t recordNo)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*d", kRecordDigits, static_cast<int>(recordNo));
    return digits;
}

[[noreturn]] void RaiseRecordOutOfRange(const WorkFileEntry& entry, int64_t recordNo)
{
    RaiseDamaged(entry.FileName + " のレコード番号 " + std::to_string(recordNo) + " が範囲を超えています。");
}

// ---- packing ---------------------------------------------------------------

// Collects the project file's bytes and writes them in large pieces.
class PackWriter {
public:
    explicit PackWriter(int fd) : fd_(fd) { buffer_.reserve(kFlushAt + kBlockSize); }
    void Append(std::string_view bytes)
    {
        buffer_.append(bytes);
        if (buffer_.size() >= kFlushAt) Flush();
    }
    void Flush()
    {
        fileio::WriteAll(fd_, buffer_.data(), buffer_.size());
        buffer_.clear();
    }

private:
    static constexpr std::size_t kFlushAt = 4 << 20;
    int fd_;
    std::string buffer_;
};

void PackRecordFile(PackWriter& out, const WorkFileEntry& entry, const std::string& path)
{
    std::string data = fileio::ReadAll(path);
    // A line break inside a record would end its line early.
    std::replace_if(data.begin(), data.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    const std::size_t length = static_cast<std::size_t>(entry.RecLen);
    const std::size_t count = data.size() / length;  // a partial last record is dropped
    const int32_t limit = MaxWorkFileRecord(entry);
    std::string line;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view record(data.data() + i * length, length);
        const auto last = record.find_last_not_of(' ');
        if (last == std::string_view::npos) continue;
        const int64_t recordNo = static_cast<int64_t>(i) + 1;
        if (recordNo > limit) RaiseRecordOutOfRange(entry, recordNo);
        line = RecordNumberText(static_cast<int32_t>(recordNo));
        line.append(record.substr(0, last + 1));
        line.append(kCrLf);
        out.Append(line);
    }
}

void PackRawFile(PackWriter& out, const std::string& path)
{
    UniqueFd file(fileio::Open(path, O_RDONLY));
    const std::size_t size = static_cast<std::size_t>(fileio::Size(file.Get()));
    out.Append(std::to_string(size));
    out.Append(kCrLf);
    out.Flush();
    std::string block(std::min(size, kBlockSize), '\0');
    std::size_t left = size;
    while (left > 0) {
        const std::size_t want = std::min(left, kBlockSize);
        if (fileio::ReadFull(file.Get(), block.data(), want) != want) RaiseFileError(EIO);  // shortened meanwhile
        out.Append(std::string_view(block.data(), want));
        left -= want;
    }
    out.Append(kCrLf);
    file.Close();
}

// The header work file's first 256 bytes, always with this system's magic.
std::string PackedHeader()
{
    const std::string path = App().WorkDir + kHeaderWorkFile;
    if (!fileio::Exists(path)) RaiseFileError(ENOENT);
    BukkenHeaderRecord header;
    ReadHeaderFile(path, header);
    if (Trim(header.Magic.Text()) != kBukkenMagic) header.Magic.SetText(kBukkenMagic);
    return std::string(RecordImage(header));
}

void PackInto(int fd, const WorkFileList& list)
{
    PackWriter out(fd);
    out.Append(PackedHeader());
    out.Append(kSeparator);
    for (const auto& entry : list) {
        const std::string path = App().WorkDir + entry.FileName;
        const auto size = fileio::FileSize(path);
        if (!size || *size == 0) continue;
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
}

mode_t NewFileMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes the project into a temporary file beside path and renames it over
// path; the temporary is gone afterwards whatever happened.
void PackProject(const std::string& path, const WorkFileList& list)
{
    // A project file that may not be written is not replaced either.
    if (fileio::Exists(path) && ::access(path.c_str(), W_OK) != 0) RaiseFileError(errno);
    std::string temp = fileio::FolderOf(path) + "." + fileio::NameOf(path) + ".~XXXXXX";
    UniqueFd file(::mkstemp(temp.data()));
    if (!file.IsOpen()) RaiseFileError(errno == ENOENT ? ENOTDIR : errno);  // the folder is missing
    try {
        if (::fchmod(file.Get(), NewFileMode(path)) != 0) RaiseFileError(errno);
        PackInto(file.Get(), list);
        fileio::Sync(file.Get());
        file.Close();
        fileio::Rename(temp, path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    fileio::SyncFolder(fileio::FolderOf(path));
}

// ---- unpacking -------------------------------------------------------------

// Lines of a byte buffer, each ended by CR LF (the last one may lack it).
class LineReader {
public:
    explicit LineReader(std::string_view data, std::size_t position = 0) : data_(data), pos_(position) {}
    bool AtEnd() const { return pos_ >= data_.size(); }
    std::size_t Position() const { return pos_; }
    void Skip(std::size_t n) { pos_ = std::min(data_.size(), pos_ + n); }
    std::string_view Next()
    {
        const auto end = data_.find(kCrLf, pos_);
        std::string_view line;
        if (end == std::string_view::npos) {
            line = data_.substr(pos_);
            pos_ = data_.size();
        } else {
            line = data_.substr(pos_, end - pos_);
            pos_ = end + kCrLf.size();
        }
        return line;
    }

private:
    std::string_view data_;
    std::size_t pos_;
};

struct RecordLine {
    int32_t recordNo;
    std::string_view text;
};

// One section to write: a record file's lines or a raw file's bytes.
struct Section {
    const WorkFileEntry* entry = nullptr;
    std::vector<RecordLine> records;
    std::string_view raw;
};

bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name that no release writes and that must not be taken for a path.
bool IsBadSectionName(std::string_view name)
{
    if (name.empty() || name.find("..") != std::string_view::npos) return true;
    return std::any_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

void SkipToTerminator(LineReader& lines, std::string_view name)
{
    while (!lines.AtEnd())
        if (lines.Next() == kTerminatorLine) return;
    RaiseDamaged(std::string(name) + " の途中でファイルが終わっています。");
}

void ReadRecordSection(LineReader& lines, Section& section)
{
    const WorkFileEntry& entry = *section.entry;
    const int32_t limit = MaxWorkFileRecord(entry);
    for (;;) {
        if (lines.AtEnd()) RaiseDamaged(entry.FileName + " の途中でファイルが終わっています。");
        const std::string_view line = lines.Next();
        if (line == kTerminatorLine) return;
        const std::string_view number = line.substr(0, kRecordDigits);
        if (number.size() < kRecordDigits || !IsDigits(number))
            RaiseDamaged(entry.FileName + " に不正な行があります。");
        const int32_t recordNo = std::stoi(std::string(number));
        if (recordNo < 1 || recordNo > limit) RaiseRecordOutOfRange(entry, recordNo);
        section.records.push_back({recordNo, line.substr(kRecordDigits)});
    }
}

void ReadRawSection(std::string_view data, LineReader& lines, Section& section)
{
    const std::string& name = section.entry->FileName;
    if (lines.AtEnd()) RaiseDamaged(name + " の途中でファイルが終わっています。");
    const std::string_view lengthLine = lines.Next();
    if (!IsDigits(lengthLine) || lengthLine.size() > 12) RaiseDamaged(name + " に不正な行があります。");
    const std::size_t length = std::stoull(std::string(lengthLine));
    if (length > data.size() - lines.Position())
        RaiseDamaged(name + " の長さ " + std::string(lengthLine) + " がファイルの終わりを超えています。");
    section.raw = data.substr(lines.Position(), length);
    lines.Skip(length + kCrLf.size());
    SkipToTerminator(lines, name);
}

// Checks the whole project file before anything is written.
std::vector<Section> ParseSections(std::string_view data, const WorkFileList& list)
{
    std::vector<Section> sections;
    if (data.size() <= kHeaderLength) return sections;  // a new project: the header alone
    LineReader lines(data);
    if (data.substr(kHeaderLength, kSeparator.size()) != kSeparator)
        RaiseDamaged("ヘッダーの後の区切りがありません。");
    lines.Skip(kHeaderLength + kSeparator.size());
    while (!lines.AtEnd()) {
        const std::string_view name = lines.Next();
        if (IsBadSectionName(name)) RaiseDamaged("不正なファイル名があります。");
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const WorkFileEntry& e) { return e.FileName == name; });
        if (found == list.end()) {
            SkipToTerminator(lines, name);
            continue;
        }
        Section section;
        section.entry = &*found;
        if (found->RecLen > 0)
            ReadRecordSection(lines, section);
        else
            ReadRawSection(data, lines, section);
        sections.push_back(std::move(section));
    }
    return sections;
}

// Writes a record section over the start of its file, which keeps any longer
// tail (a section of the same name met before); gaps become blank records.
void WriteRecordSection(const Section& section)
{
    const std::size_t length = static_cast<std::size_t>(section.entry->RecLen);
    int32_t last = 0;
    for (const auto& record : section.records) last = std::max(last, record.recordNo);
    std::string image(static_cast<std::size_t>(last) * length, ' ');
    for (const auto& record : section.records) {
        const std::size_t n = std::min(record.text.size(), length);
        std::memcpy(image.data() + (record.recordNo - 1) * length, record.text.data(), n);
        std::memset(image.data() + (record.recordNo - 1) * length + n, ' ', length - n);
    }
    UniqueFd file(fileio::Open(App().WorkDir + section.entry->FileName, O_RDWR | O_CREAT));
    fileio::WriteAllAt(file.Get(), image.data(), image.size(), 0);
    file.Close();
}

void WriteRawSection(const Section& section)
{
    UniqueFd file(fileio::Open(App().WorkDir + section.entry->FileName, O_RDWR | O_CREAT));
    for (std::size_t done = 0; done < section.raw.size(); done += kBlockSize) {
        const std::size_t n = std::min(kBlockSize, section.raw.size() - done);
        fileio::WriteAllAt(file.Get(), section.raw.data() + done, n, static_cast<off_t>(done));
    }
    file.Close();
}

enum class UnpackResult { Done, NotAProject };

UnpackResult UnpackProject(const std::string& path, const WorkFileList& list, std::string& message,
                           std::optional<BusyCursor>& busy)
{
    // The header alone decides whether the file is read at all; a missing or
    // short file reads as a blank header.
    BukkenHeaderRecord header;
    ReadHeaderFile(path, header);
    if (!CheckBFileHeader(header.Magic.Bytes())) return UnpackResult::NotAProject;
    std::string notice;
    if (!clsVersionUpBFile().CheckVersion(header.FileVersion.Text(), notice)) return UnpackResult::NotAProject;

    busy.emplace();
    Messages().SetStatusMessage(fileio::NameOf(path) + " を開いています。", 0, false);
    const std::string data = fileio::ReadAll(path);
    const std::vector<Section> sections = ParseSections(data, list);
    WriteHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    for (const auto& section : sections) {
        if (section.entry->RecLen > 0)
            WriteRecordSection(section);
        else
            WriteRawSection(section);
    }
    clsVersionUpBFile().VersionUp(message);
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
        fileio::Remove(App().WorkDir + kHeaderWorkFile);
        for (const auto& entry : list) fileio::Remove(App().WorkDir + entry.FileName);
        return true;
    } catch (const std::exception& error) {
        MsgBox(error.what(), vb::vbOKOnly, "");
        return false;
    }
}

bool WriteBukkenFile(const std::string& path, const WorkFileList& list)
{
    const std::string fileName = fileio::NameOf(path);
    for (;;) {
        try {
            BusyCursor busy;
            Messages().SetStatusMessage(fileName + " を保存しています。", 0, false);
            CloseAllWorkFiles();
            PackProject(path, list);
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

bool ReadBukkenFile(const std::string& path, const WorkFileList& list, std::string& message)
{
    const std::string fileName = fileio::NameOf(path);
    message.clear();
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
            DeleteWorkFiles(list);
            Messages().SetStatusMessage("", 0, false);
            return false;
        }
    }
}
