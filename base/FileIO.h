#pragma once
// Plain file access shared by the record store, the project packer and the
// file manager: descriptors closed by their owner, reads and writes that
// survive interrupted system calls, flush and rename. Every failure raises
// WorkFileError with the runtime's error number and text.
#include "base/VrkError.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A failed file operation: the runtime's error number and its text.
class WorkFileError : public VrkError {
public:
    WorkFileError(int number, const std::string& text) : VrkError(text), number_(number) {}
    int Number() const { return number_; }

private:
    int number_;
};

// The runtime's numbers of the file errors raised here.
namespace FileErrorNumber {
inline constexpr int BadFileNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int DeviceIoError = 57;
inline constexpr int DiskFull = 61;
inline constexpr int BadRecordNumber = 63;
inline constexpr int TooManyFiles = 67;
inline constexpr int PermissionDenied = 70;  // also: the file is held by another opener
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace FileErrorNumber

// Raises the runtime's error of that number with its text.
[[noreturn]] void RaiseFileErrorNumber(int number);
// Raises the runtime's file error for a system error number (errno).
[[noreturn]] void RaiseFileError(int err);

namespace fileio {

// An open descriptor, closed when its owner goes.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) {
            Reset();
            fd_ = other.Release();
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes quietly (for paths that already fail).
    void Reset();
    // Closes and raises when the system reports that the data did not reach the file.
    void Close();

private:
    int fd_;
};

// open(2), retried when interrupted; raises on failure. O_CLOEXEC is added.
UniqueFd Open(const std::string& path, int flags, mode_t mode = 0666);
// The same without raising: an unopened descriptor, errno set.
UniqueFd TryOpen(const std::string& path, int flags, mode_t mode = 0666);

// Writes all bytes (at the position, or at the offset).
void WriteAll(int fd, const char* data, std::size_t length);
void WriteAllAt(int fd, const char* data, std::size_t length, int64_t offset);
// Reads up to length bytes; fewer only at the end of the file.
std::size_t ReadFull(int fd, char* data, std::size_t length);
std::size_t ReadFullAt(int fd, char* data, std::size_t length, int64_t offset);

// Opens a file to read it. Anything but a regular file (a link to one is
// followed) is refused before it is opened, and the open itself never
// waits, so a FIFO swapped in meanwhile blocks nothing either: raises
// WorkFileError 75 naming the file and its folder.
UniqueFd OpenToRead(const std::string& path);
// Whether the path names a regular file or nothing at all (a link to a
// regular file is followed).
bool IsRegularOrMissing(const std::string& path);

// The whole file (read to its end, also when it grew meanwhile), opened as
// OpenToRead opens it.
std::string ReadAll(const std::string& path);

// The size of an open file.
int64_t Size(int fd);
// The size of a file, or nothing when it does not exist.
std::optional<int64_t> FileSize(const std::string& path);
bool Exists(const std::string& path);

// Flushes the file's data to the disk.
void Sync(int fd);
// Flushes a folder's entries (after a rename); quiet on failure.
void SyncFolder(const std::string& folder);
// rename(2); raises on failure.
void Rename(const std::string& from, const std::string& to);
// unlink(2); a missing file is no error.
void Remove(const std::string& path);

// Writes bytes into a temporary file beside path, flushes it and renames it
// over path, so a failed write leaves the earlier file whole; the temporary
// is gone afterwards whatever happened. A new file gets the usual mode, a
// replaced one keeps its own.
void ReplaceFile(const std::string& path, std::string_view bytes);

// The part after the last "/" and the folder with its "/" ("./" when none).
std::string NameOf(const std::string& path);
std::string FolderOf(const std::string& path);

}  // namespace fileio
