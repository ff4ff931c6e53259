/*
 * Guards a work folder by keeping it open as a directory and holding an exclusive lock on that
 * descriptor. Hold opens and locks the new folder before it calls Release on the old one, so a
 * refused move changes nothing. fd_ is -1 while nothing is locked, even when folder_ names a
 * folder in use unguarded.
 */
#include "core/WorkFolderLock.h"

#include "base/FileLock.h"
#include "platform/MessageService.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WorkFolderLock::~WorkFolderLock() { Release(); }

bool WorkFolderLock::Hold(const std::string& folder)
{
    int fd;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        Release();
        folder_ = folder;
        return true;
    }
    if (fd_ >= 0) {
        // The folder held already (under this or another name) stays held.
        struct stat held {}, wanted {};
        // Device and inode identify the folder whatever path names it; the second descriptor is
        // then surplus.
        if (::fstat(fd_, &held) == 0 && ::fstat(fd, &wanted) == 0 && held.st_dev == wanted.st_dev &&
            held.st_ino == wanted.st_ino) {
            ::close(fd);
            folder_ = folder;
            return true;
        }
    }
    if (const int error = fileio::TryLockExclusive(fd); error != 0) {
        ::close(fd);
        // A file system without locks cannot tell: the copy runs unguarded.
        if (error != EWOULDBLOCK) {
            Release();
            folder_ = folder;
            return true;
        }
        return false;
    }
    Release();
    fd_ = fd;
    folder_ = folder;
    return true;
}

void WorkFolderLock::Release()
{
    // The -1 left below makes a repeated Release, as from the destructor, do nothing.
    if (fd_ >= 0) fileio::CloseLocked(fd_);
    fd_ = -1;
    folder_.clear();
}

WorkFolderLock& ProgramWorkFolderLock()
{
    static WorkFolderLock lock;
    return lock;
}

std::string WorkFolderInUseText(const std::string& folder)
{
    return folder + "\r\n\r\nこのワークデータのフォルダーは他の" + std::string(kProgramTitle) +
           "が使用しています。\r\n同じフォルダーを使用している" + kProgramTitle + "を先に終了してください。";
}
