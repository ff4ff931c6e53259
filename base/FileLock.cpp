#include "base/FileLock.h"

#include <sys/file.h>
#include <unistd.h>

namespace fileio {

int CloseLocked(int fd)
{
    ::flock(fd, LOCK_UN);
    return ::close(fd);
}

}  // namespace fileio
