#pragma once
// Closing descriptors that hold a flock(2) lock.

namespace fileio {

// close(2), dropping the descriptor's lock first: a close alone keeps the
// lock for as long as anything else still refers to the open file (a forked
// child not yet at its exec, a reader of /proc/<pid>/fd), and this program's
// next open of the file would find it held. Returns close's result.
int CloseLocked(int fd);

// An exclusive flock(2) taken without waiting, retried when interrupted:
// 0 when taken, else the error number (EWOULDBLOCK: another opener holds it).
int TryLockExclusive(int fd);

}  // namespace fileio
