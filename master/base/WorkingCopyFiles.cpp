#include "master/base/WorkingCopyFiles.h"

#include "core/modFileBukken.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vrkm {

namespace {

// The runtime's file error for the system's error, with its Japanese text.
[[noreturn]] void Fail(int error)
{
    RaiseFileError(error);
}

// A descriptor closed with its scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close is seen.
    void Close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) Fail(errno);
    }

private:
    int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

void SyncFd(int fd)
{
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) Fail(errno);
}

}  // namespace

std::optional<FileStamp> WorkingCopyFiles::Stamp(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    stamp.size = st.st_size;
    Fd fd(OpenRetrying(path.c_str(), O_RDONLY));
    if (fd.get() >= 0) {
        char header[100];
        ssize_t n;
        do n = ::pread(fd.get(), header, sizeof header, 0);
        while (n < 0 && errno == EINTR);
        if (n > 0) stamp.header.assign(header, size_t(n));
    }
    return stamp;
}

void WorkingCopyFiles::CopyFile(const std::string& from, const std::string& to)
{
    Fd in(OpenRetrying(from.c_str(), O_RDONLY));
    if (in.get() < 0) Fail(errno);
    struct stat st;
    if (::fstat(in.get(), &st) != 0) Fail(errno);
    Fd out(OpenRetrying(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (out.get() < 0) Fail(errno);
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out.get(), buffer + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                Fail(errno);
            }
            done += w;
        }
    }
    // The copy carries the master's time to the nanosecond: the comparison's
    // shortcut relies on it.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out.get(), times) != 0) Fail(errno);
    SyncFd(out.get());
    out.Close();
}

void WorkingCopyFiles::SyncFile(const std::string& path)
{
    Fd fd(OpenRetrying(path.c_str(), O_RDONLY));
    if (fd.get() < 0) Fail(errno);
    SyncFd(fd.get());
}

void WorkingCopyFiles::Rename(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0) Fail(errno);
}

void WorkingCopyFiles::RenameNoReplace(const std::string& from, const std::string& to)
{
    // A hard link fails on an existing name; the old name goes afterwards.
    if (::link(from.c_str(), to.c_str()) != 0) Fail(errno);
    if (::unlink(from.c_str()) != 0) Fail(errno);
}

void WorkingCopyFiles::Remove(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail(errno);
}

void WorkingCopyFiles::SyncFolder(const std::string& folder)
{
    Fd fd(OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.get() < 0) Fail(errno);
    SyncFd(fd.get());
}

WorkingCopyFiles& RealWorkingCopyFiles()
{
    static WorkingCopyFiles files;
    return files;
}

}  // namespace vrkm
