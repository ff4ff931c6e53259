/*
 * Takes and drops whole-file flock(2) locks, reporting failure through return values instead of
 * raising WorkFileError.
 */
#include "base/FileLock.h"

#include <cerrno>

#include <sys/file.h>
#include <unistd.h>

namespace fileio {

int CloseLocked(int fd)
{
    ::flock(fd, LOCK_UN);
    return ::close(fd);
}

int TryLockExclusive(int fd)
{
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

}  // namespace fileio
