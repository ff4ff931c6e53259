#include "core/modFileBukken.h"

#include "base/ByteLength.h"
#include "base/FileErrorText.h"
#include "base/FileLock.h"
#include "core/modGlobal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace {

using namespace FileErrorNumber;

constexpr int16_t kMaxFileNumber = 511;

[[noreturn]] void RaiseNumber(int number)
{
    RaiseFileErrorNumber(number);
}

struct WorkFile {
    int fd = -1;            // -1: a missing file opened read-only
    bool readOnly = true;
    bool eof = false;
    int64_t position = 0;   // byte offset of the next sequential read or write
    std::string path;
    // A read-only file's bytes as read so far, in blocks: nobody writes it
    // while it is open (its shared lock keeps writers out, and a result
    // replaced by renaming leaves this open file as it was), so they are
    // what each record read would find, without a system call per record.
    // Its size, asked once; a writable file's then as its own writes leave
    // it (its exclusive lock keeps every other writer out), so that a record
    // added past the end asks the system for neither the size nor the
    // record that is not there. -1: not asked yet, or a write failed.
    int64_t size = -1;
    std::map<int64_t, std::string> blocks;
};

std::map<int16_t, WorkFile>& OpenFiles()
{
    static std::map<int16_t, WorkFile> files;
    return files;
}

WorkFile& Lookup(int16_t fileNo)
{
    auto it = OpenFiles().find(fileNo);
    if (it == OpenFiles().end()) RaiseNumber(BadFileNumber);
    return it->second;
}

int16_t FreeFileNumber()
{
    const auto& files = OpenFiles();
    for (int16_t n = 1; n <= kMaxFileNumber; ++n)
        if (files.find(n) == files.end()) return n;
    RaiseNumber(TooManyFiles);
}

int64_t RecordOffset(int32_t recordNo, std::size_t length)
{
    if (recordNo < 1) RaiseNumber(BadRecordNumber);
    return static_cast<int64_t>(recordNo - 1) * static_cast<int64_t>(length);
}

int64_t FileLength(WorkFile& file)
{
    if (file.fd < 0) return 0;
    if (file.size < 0) file.size = fileio::Size(file.fd);
    return file.size;
}

constexpr int64_t kBlock = 64 * 1024;

// Reads up to length bytes at offset; returns how many were read.
std::size_t ReadAt(WorkFile& file, int64_t offset, char* buffer, std::size_t length)
{
    if (file.fd < 0) return 0;
    if (!file.readOnly) {
        if (offset >= FileLength(file)) return 0;
        return fileio::ReadFullAt(file.fd, buffer, length, offset);
    }
    const int64_t size = FileLength(file);
    std::size_t done = 0;
    while (done < length && offset + int64_t(done) < size) {
        const int64_t at = offset + int64_t(done);
        const int64_t first = at / kBlock * kBlock;
        std::string& block = file.blocks[first];
        if (block.empty()) {
            block.resize(std::size_t(std::min(kBlock, size - first)));
            block.resize(fileio::ReadFullAt(file.fd, block.data(), block.size(), first));
            if (block.empty()) break;
        }
        if (at - first >= int64_t(block.size())) break;
        const std::size_t n = std::min(length - done, block.size() - std::size_t(at - first));
        std::memcpy(buffer + done, block.data() + (at - first), n);
        done += n;
    }
    return done;
}

void WriteAt(WorkFile& file, int64_t offset, const char* buffer, std::size_t length)
{
    if (file.readOnly || file.fd < 0) RaiseNumber(BadFileMode);
    const int64_t known = file.size;
    file.size = -1;  // a write cut short leaves the size to be asked
    NamingFileWhenFull(file.path, [&] { fileio::WriteAllAt(file.fd, buffer, length, offset); });
    if (known >= 0) file.size = std::max(known, offset + static_cast<int64_t>(length));
}

void WriteSpaces(WorkFile& file, int64_t from, int64_t to)
{
    static const std::string spaces(64 * 1024, ' ');
    while (from < to) {
        auto n = static_cast<std::size_t>(std::min<int64_t>(to - from, spaces.size()));
        WriteAt(file, from, spaces.data(), n);
        from += static_cast<int64_t>(n);
    }
}

// Reads one whole record at offset, or spaces and the end-of-file flag.
void ReadRecord(WorkFile& file, int64_t offset, char* buffer, std::size_t length)
{
    std::size_t got = ReadAt(file, offset, buffer, length);
    file.eof = got < length;
    if (file.eof) std::memset(buffer, ' ', length);
    file.position = offset + static_cast<int64_t>(length);
}

bool IsBlank(const char* buffer, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (buffer[i] != ' ') return false;
    return true;
}

}  // namespace

int16_t OpenWorkFile(const std::string& path, bool readOnly, long /*recordLength*/)
{
    int16_t fileNo = FreeFileNumber();
    WorkFile file;
    file.readOnly = readOnly;
    file.path = path;
    // A failed open is said with the file and its folder, which the
    // runtime's text alone lacks (a folder or FIFO in a work file's place).
    auto fail = [&](auto raise) {
        try {
            raise();
        } catch (const WorkFileError& error) {
            RaiseNamingFile(error, path);
        }
    };
    // Anything but a regular file is refused before it is opened; the open
    // itself never waits, so a FIFO swapped in meanwhile blocks nothing.
    if (!fileio::IsRegularOrMissing(path)) fail([] { RaiseNumber(PathFileAccessError); });
    if (readOnly) {
        file.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (file.fd < 0 && errno != ENOENT && errno != ENOTDIR) {
            const int err = errno;
            fail([&] { RaiseFileError(err); });
        }
    } else {
        file.fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
        // The file itself is created, so a missing entry is a missing folder.
        if (file.fd < 0) {
            const int err = errno == ENOENT ? ENOTDIR : errno;
            fail([&] { RaiseFileError(err); });
        }
    }
    if (file.fd >= 0) {
        struct stat st{};
        if (fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(file.fd);
            fail([] { RaiseNumber(PathFileAccessError); });
        }
        // Others may read the file while it is open but never write it.
        int rc;
        do rc = flock(file.fd, (readOnly ? LOCK_SH : LOCK_EX) | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            int err = errno;
            close(file.fd);
            fail([&] { RaiseFileError(err); });
        }
    }
    OpenFiles().emplace(fileNo, file);
    return fileNo;
}

void CloseWorkFile(int16_t fileNo)
{
    WorkFile& file = Lookup(fileNo);
    int fd = file.fd;
    OpenFiles().erase(fileNo);
    if (fd >= 0 && fileio::CloseLocked(fd) != 0 && errno != EINTR) RaiseFileError(errno);
}

void CloseAllWorkFiles()
{
    for (auto& [number, file] : OpenFiles())
        if (file.fd >= 0) fileio::CloseLocked(file.fd);
    OpenFiles().clear();
}

void GetRecordBytes(int16_t fileNo, int32_t recordNo, char* buffer, std::size_t length)
{
    WorkFile& file = Lookup(fileNo);
    ReadRecord(file, RecordOffset(recordNo, length), buffer, length);
}

void GetRecordBytes(int16_t fileNo, int32_t recordNo, std::string& buffer)
{
    GetRecordBytes(fileNo, recordNo, buffer.data(), buffer.size());
}

bool PutRecordBytes(int16_t fileNo, int32_t recordNo, const char* buffer, std::size_t length)
{
    WorkFile& file = Lookup(fileNo);
    int64_t offset = RecordOffset(recordNo, length);
    std::string stored(length, ' ');
    ReadRecord(file, offset, stored.data(), length);
    if (file.eof) {
        if (IsBlank(buffer, length)) return false;
        // Records between the last whole one and this one become spaces,
        // a partly present last record included.
        int64_t whole = FileLength(file) / static_cast<int64_t>(length);
        WriteSpaces(file, whole * static_cast<int64_t>(length), offset);
    } else if (std::memcmp(stored.data(), buffer, length) == 0) {
        return false;
    }
    WriteAt(file, offset, buffer, length);
    return true;
}

bool ExtendWithBlankRecords(int16_t fileNo, int32_t records, std::size_t length)
{
    WorkFile& file = Lookup(fileNo);
    const int64_t end = RecordOffset(records + 1, length);
    const int64_t whole = FileLength(file) / static_cast<int64_t>(length) * static_cast<int64_t>(length);
    if (whole >= end) return false;
    WriteSpaces(file, whole, end);
    return true;
}

bool PutRecordBytes(int16_t fileNo, int32_t recordNo, std::string_view buffer)
{
    return PutRecordBytes(fileNo, recordNo, buffer.data(), buffer.size());
}

bool WorkFileEOF(int16_t fileNo)
{
    return Lookup(fileNo).eof;
}

int32_t RecordPosition(int16_t fileNo, long recordLength)
{
    WorkFile& file = Lookup(fileNo);
    if (recordLength <= 0) throw VrkError(RuntimeError::InvalidArgument);
    int64_t record = (file.position + 1) / recordLength + 1;
    if (record > INT32_MAX) throw VrkError(RuntimeError::Overflow);
    return static_cast<int32_t>(record);
}

int32_t RecordPosition(int16_t fileNo, long recordLength, int32_t recordNo)
{
    WorkFile& file = Lookup(fileNo);
    if (recordLength <= 0) throw VrkError(RuntimeError::InvalidArgument);
    file.position = RecordOffset(recordNo, static_cast<std::size_t>(recordLength));
    return recordNo;
}

void GetNextRecordBytes(int16_t fileNo, char* buffer, std::size_t length)
{
    WorkFile& file = Lookup(fileNo);
    ReadRecord(file, file.position, buffer, length);
}

void PutNextRecordBytes(int16_t fileNo, const char* buffer, std::size_t length)
{
    WorkFile& file = Lookup(fileNo);
    WriteAt(file, file.position, buffer, length);
    file.position += static_cast<int64_t>(length);
}

void PutNextRccbListRec(int16_t fileNo, const RccbListRecord& record)
{
    RccbListRecord image = record;
    recordfield::ScrubControlBytes(reinterpret_cast<char*>(&image), sizeof image);
    PutNextRecordBytes(fileNo, reinterpret_cast<const char*>(&image), sizeof image);
}

// ---- project header ----

Field<1>& BukkenHeaderRecord::StageFlag(int i)
{
    Field<1>* flags[StageCount] = {&StageFlag0, &StageFlag1, &StageFlag2, &StageFlag3,
                                   &StageFlag4, &StageFlag5, &StageFlag6};
    if (i < 0 || i >= StageCount) throw VrkError(RuntimeError::OutOfRange);
    return *flags[i];
}

const Field<1>& BukkenHeaderRecord::StageFlag(int i) const
{
    return const_cast<BukkenHeaderRecord*>(this)->StageFlag(i);
}

void ReadHeaderFile(const std::string& path, BukkenHeaderRecord& header)
{
    int16_t fileNo = OpenWorkFile(path, true, BukkenHeaderRecord::Length);
    try {
        GetRecord(fileNo, 1, header);
    } catch (...) {
        try { CloseWorkFile(fileNo); } catch (...) {}
        throw;
    }
    CloseWorkFile(fileNo);
}

bool WriteHeaderFile(const std::string& path, const BukkenHeaderRecord& header)
{
    int16_t fileNo = OpenWorkFile(path, false, BukkenHeaderRecord::Length);
    bool wrote = false;
    try {
        wrote = PutRecord(fileNo, 1, header);
    } catch (...) {
        try { CloseWorkFile(fileNo); } catch (...) {}
        throw;
    }
    CloseWorkFile(fileNo);
    return wrote;
}

bool UpdateHeader(const std::function<void(BukkenHeaderRecord&)>& edit)
{
    const std::string path = App().WorkDir + kHeaderWorkFile;
    BukkenHeaderRecord header;
    ReadHeaderFile(path, header);
    edit(header);
    return WriteHeaderFile(path, header);
}

bool CheckBFileHeader(std::string_view magic)
{
    std::string trimmed = Trim(magic);
    return trimmed == kBukkenMagic || trimmed == kXolwinMagic;
}
