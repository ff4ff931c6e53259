/*
 * Wraps the system's file calls that stamp, copy, flush and swap the database files in virtual
 * methods. CopyFile carries the source's last-write time over, so that Stamp can find a fresh copy
 * equal to its source. The other methods pass on to fileio, except the rename that must not
 * replace, which is built from a link and a removal.
 */
#include "master/base/WorkingCopyFiles.h"

#include "base/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vrkm {

std::optional<FileStamp> WorkingCopyFiles::Stamp(const std::string& path)
{
    struct stat st;
    // Any failure of stat, not just a missing file, gives no stamp.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    stamp.size = st.st_size;
    fileio::UniqueFd fd = fileio::TryOpen(path, O_RDONLY);
    // A file that cannot be opened still gets a stamp, with an empty header; one under 100 bytes
    // gives a shorter header.
    if (fd.IsOpen()) {
        char header[100];
        const std::size_t n = fileio::ReadFullAt(fd.Get(), header, sizeof header, 0);
        stamp.header.assign(header, n);
    }
    return stamp;
}

void WorkingCopyFiles::CopyFile(const std::string& from, const std::string& to)
{
    fileio::UniqueFd in = fileio::Open(from, O_RDONLY);
    struct stat st;
    if (::fstat(in.Get(), &st) != 0) RaiseFileError(errno);
    fileio::UniqueFd out = fileio::Open(to, O_WRONLY | O_CREAT | O_TRUNC);
    char buffer[1 << 16];
    for (std::size_t n; (n = fileio::ReadFull(in.Get(), buffer, sizeof buffer)) > 0;)
        fileio::WriteAll(out.Get(), buffer, n);
    // The copy carries the master's time to the nanosecond: the comparison's
    // shortcut relies on it.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // Set after the last write, since a write moves the time again.
    if (::futimens(out.Get(), times) != 0) RaiseFileError(errno);
    fileio::Sync(out.Get());
    out.Close();
}

void WorkingCopyFiles::SyncFile(const std::string& path)
{
    fileio::Sync(fileio::Open(path, O_RDONLY).Get());
}

void WorkingCopyFiles::Rename(const std::string& from, const std::string& to)
{
    fileio::Rename(from, to);
}

void WorkingCopyFiles::RenameNoReplace(const std::string& from, const std::string& to)
{
    // A hard link fails on an existing name; the old name goes afterwards.
    if (::link(from.c_str(), to.c_str()) != 0) RaiseFileError(errno);
    // Until this removal the file has both names, so a stop in between loses nothing.
    fileio::Remove(from);
}

void WorkingCopyFiles::Remove(const std::string& path)
{
    fileio::Remove(path);
}

void WorkingCopyFiles::SyncFolder(const std::string& folder)
{
    fileio::SyncFolder(folder);
}

WorkingCopyFiles& RealWorkingCopyFiles()
{
    static WorkingCopyFiles files;
    return files;
}

}  // namespace vrkm
