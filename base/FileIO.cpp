/*
 * Turns POSIX file calls into whole-buffer reads and writes, owned descriptors and errors that
 * carry the runtime's number and text. A failed call's errno goes through RaiseFileError to
 * RaiseFileErrorNumber, which throws WorkFileError, and the naming functions rebuild such an error
 * with the path added. ReadAll reads through OpenToRead, which refuses anything but a regular
 * file. ReplaceFile writes, syncs and closes a temporary before renaming it over the target, an
 * order that keeps the old file until the new one is complete.
 */
#include "base/FileIO.h"

#include "base/FileErrorText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

using namespace FileErrorNumber;

void RaiseFileErrorNumber(int number)
{
    const char* text = "デバイス I/O エラーです。";
    switch (number) {
    case BadFileNumber: text = "ファイル名または番号が不正です。"; break;
    case FileNotFound: text = "ファイルが見つかりません。"; break;
    case BadFileMode: text = "ファイル モードが不正です。"; break;
    case DiskFull: text = "ディスクの空き容量が不足しています。"; break;
    case BadRecordNumber: text = "レコード番号が不正です。"; break;
    case TooManyFiles: text = "ファイルの数が多すぎます。"; break;
    case PermissionDenied: text = "書き込みできません。"; break;
    case PathFileAccessError: text = "パス名が無効です。"; break;
    case PathNotFound: text = "パスが見つかりません。"; break;
    // An unlisted number is reported as error 57, whose text is already set above.
    default: number = DeviceIoError; break;
    }
    throw WorkFileError(number, text);
}

void RaiseFileError(int err)
{
    // No case needs a break, because RaiseFileErrorNumber never returns.
    switch (err) {
    case ENOENT: RaiseFileErrorNumber(FileNotFound);
    case ENOTDIR: RaiseFileErrorNumber(PathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENAMETOOLONG: RaiseFileErrorNumber(PathFileAccessError);
    // A lock held by another opener shows up as EWOULDBLOCK and so becomes error 70.
    case EWOULDBLOCK:
    case ETXTBSY: RaiseFileErrorNumber(PermissionDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: RaiseFileErrorNumber(DiskFull);
    case EMFILE:
    case ENFILE: RaiseFileErrorNumber(TooManyFiles);
    default: RaiseFileErrorNumber(DeviceIoError);
    }
}

std::string FileAndFolderText(const std::string& path)
{
    return "\r\n\r\nファイル: " + path + "\r\nフォルダー: " + fileio::FolderOf(path);
}

std::string TextNamingFile(const WorkFileError& error, const std::string& path)
{
    std::string text = error.what();
    const std::string named = FileAndFolderText(path);
    // The search makes naming repeatable: an error that passes two layers with the same path gets
    // these lines once.
    if (text.find(named) == std::string::npos) text += named;
    return text;
}

void RaiseNamingFile(const WorkFileError& error, const std::string& path)
{
    throw WorkFileError(error.Number(), TextNamingFile(error, path));
}

std::string NotRegularFileText(const std::string& path)
{
    return std::string("パス名が無効です。") + FileAndFolderText(path) +
           "\r\n\r\nこの名前のフォルダーなど、ファイルでないものを別の場所へ移動してください。";
}

namespace fileio {

void UniqueFd::Reset()
{
    const int fd = Release();
    if (fd >= 0) ::close(fd);
}

void UniqueFd::Close()
{
    // Giving up ownership first keeps the destructor from closing the same number again when the
    // next line raises.
    const int fd = Release();
    // After EINTR the descriptor is gone on Linux; retrying could close another one.
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) RaiseFileError(errno);
}

UniqueFd TryOpen(const std::string& path, int flags, mode_t mode)
{
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return UniqueFd(fd);
}

UniqueFd Open(const std::string& path, int flags, mode_t mode)
{
    UniqueFd fd = TryOpen(path, flags, mode);
    if (!fd.IsOpen()) RaiseFileError(errno);
    return fd;
}

void WriteAll(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseFileError(errno);
        }
        // A short write is carried on from where it stopped: if 6 of 10 bytes were taken, the next
        // call gets the other 4.
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

void WriteAllAt(int fd, const char* data, std::size_t length, int64_t offset)
{
    while (length > 0) {
        // The offset is advanced by hand because pwrite leaves the descriptor's own position where
        // it was.
        const ssize_t n = ::pwrite(fd, data, length, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseFileError(errno);
        }
        data += n;
        offset += n;
        length -= static_cast<std::size_t>(n);
    }
}

std::size_t ReadFull(int fd, char* data, std::size_t length)
{
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::read(fd, data + done, length - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseFileError(errno);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t ReadFullAt(int fd, char* data, std::size_t length, int64_t offset)
{
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, data + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseFileError(errno);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool IsRegularOrMissing(const std::string& path)
{
    struct stat st {};
    // A stat that fails for any reason passes here, not just a missing file; in OpenToRead the
    // Open that follows then raises the real error.
    return ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

UniqueFd OpenToRead(const std::string& path)
{
    auto refuse = [&] { throw WorkFileError(FileErrorNumber::PathFileAccessError, NotRegularFileText(path)); };
    if (!IsRegularOrMissing(path)) refuse();
    UniqueFd file = Open(path, O_RDONLY | O_NONBLOCK);
    struct stat st {};
    // The path may have been swapped since the first check, so the object actually opened is
    // checked again. O_NONBLOCK is what lets the open of a FIFO return at once to get here.
    if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) refuse();
    return file;
}

std::string ReadAll(const std::string& path)
{
    UniqueFd file = OpenToRead(path);
    // The size is only a first guess: the resize trims a file that shrank meanwhile, and the loop
    // below appends what lies beyond it, as with /proc files that report size 0.
    std::string data(static_cast<std::size_t>(Size(file.Get())), '\0');
    data.resize(ReadFull(file.Get(), data.data(), data.size()));
    char more[65536];
    while (std::size_t n = ReadFull(file.Get(), more, sizeof more)) data.append(more, n);
    file.Close();
    return data;
}

int64_t Size(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) RaiseFileError(errno);
    return st.st_size;
}

std::optional<int64_t> FileSize(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Only absence gives nullopt; a folder that may not be searched, for one, raises.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        RaiseFileError(errno);
    }
    return st.st_size;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

void Sync(int fd)
{
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) RaiseFileError(errno);
}

void SyncFolder(const std::string& folder)
{
    UniqueFd dir = TryOpen(folder, O_RDONLY | O_DIRECTORY);
    if (dir.IsOpen()) ::fsync(dir.Get());
}

void Rename(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0) RaiseFileError(errno);
}

void Remove(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) RaiseFileError(errno);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

void ReplaceFile(const std::string& path, std::string_view bytes)
{
    mode_t mode = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back on the next line. With mask
        // 022 a new file gets mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // The temporary sits in the target's folder because rename cannot cross file systems:
    // "/d/a.txt" gives "/d/.a.txt.~XXXXXX". mkstemp overwrites the X's in this string, so later
    // steps see the real name.
    std::string temp = FolderOf(path) + "." + NameOf(path) + ".~XXXXXX";
    // A full disk is reported under the target's name, as the temporary's would mean nothing to
    // the user.
    NamingFileWhenFull(path, [&] {
        UniqueFd file(::mkstemp(temp.data()));
        if (!file.IsOpen()) RaiseFileError(errno);
        try {
            // mkstemp creates the file for its owner alone, so the mode has to be set explicitly.
            if (::fchmod(file.Get(), mode) != 0) RaiseFileError(errno);
            WriteAll(file.Get(), bytes.data(), bytes.size());
            // Data must reach the disk before the rename, or a crash could leave the target's name
            // on an incomplete file. Close also comes first, so an error it reports still finds
            // the old file in place.
            Sync(file.Get());
            file.Close();
            Rename(temp, path);
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
    });
    SyncFolder(FolderOf(path));
}

}  // namespace fileio
