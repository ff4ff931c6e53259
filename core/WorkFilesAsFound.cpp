/*
 * Takes a copy in memory of the project's header and work files, and later restores those that
 * have changed. The constructor reads bytes and times into files_, and PutBack compares the files
 * on disk with that copy, then rewrites or removes those that differ. Each builds its paths from
 * App().WorkDir when it runs, so the work folder must be the same for both.
 */
#include "core/WorkFilesAsFound.h"

#include "base/FileErrorText.h"
#include "base/FileIO.h"
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "core/records/BukkenHeaderRecord.h"

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

WorkFilesAsFound::WorkFilesAsFound()
{
    WorkFileList list;
    InitWorkFileList(list, 0);
    std::vector<std::string> names{kHeaderWorkFile};
    for (const WorkFileEntry& e : list) names.push_back(e.FileName);
    for (const std::string& name : names) {
        const std::string path = App().WorkDir + name;
        struct stat st {};
        Found f;
        f.Name = name;
        if (::lstat(path.c_str(), &st) == 0) {
            // A folder, a FIFO or a link in a file's place is none a window
            // writes: it is left alone.
            if (!S_ISREG(st.st_mode)) continue;
            f.Exists = true;
            f.Bytes = fileio::ReadAll(path);
            // These times come from the lstat made before ReadAll, so the access time is not that
            // of this read.
            f.Times[0] = st.st_atim;
            f.Times[1] = st.st_mtim;
        }
        // A missing file is kept too, with Exists false, which is how PutBack knows to remove one
        // created since.
        files_.push_back(std::move(f));
    }
}

std::vector<std::string> WorkFilesAsFound::PutBack() const
{
    std::vector<std::string> put;
    for (const Found& f : files_) {
        const std::string path = App().WorkDir + f.Name;
        struct stat st {};
        const bool exists = ::lstat(path.c_str(), &st) == 0;
        if (!f.Exists) {
            if (!exists) continue;
            fileio::Remove(path);
            put.push_back(f.Name);
            continue;
        }
        // A file rewritten with the same bytes still fails the time test and gets its old times
        // back.
        if (exists && S_ISREG(st.st_mode) && SameTime(st.st_mtim, f.Times[1]) && fileio::ReadAll(path) == f.Bytes)
            continue;
        // Written beside and renamed, so that a kill leaves the one or the other whole.
        const std::string temporary = path + ".~put";
        try {
            fileio::UniqueFd file = fileio::Open(temporary, O_WRONLY | O_CREAT | O_TRUNC);
            fileio::WriteAll(file.Get(), f.Bytes.data(), f.Bytes.size());
            fileio::Sync(file.Get());
            // Set after the last write, which would itself move the modification time; the rename
            // keeps them.
            if (::futimens(file.Get(), f.Times) != 0) RaiseFileError(errno);
            file.Close();
            fileio::Rename(temporary, path);
        } catch (const WorkFileError& error) {
            ::unlink(temporary.c_str());
            RaiseNamingFile(error, path);
        }
        put.push_back(f.Name);
    }
    return put;
}
