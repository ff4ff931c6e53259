#pragma once
// A disk that refuses chosen operations on demand, for the failure paths of
// the database layer that a healthy disk never takes: a commit whose sync
// fails, a rollback that cannot read its journal back. While a FailingDisk
// lives it is SQLite's default file system, so every database opened after
// it was made goes through it; it passes everything on to the real one
// until Fail arms it. One at a time.
#include <sqlite3.h>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

namespace vrktest {

class FailingDisk {
public:
    // FullWrite: a write refused as by a full disk (SQLITE_FULL).
    enum Operation : unsigned { Write = 1, Sync = 2, Read = 4, Truncate = 8, Delete = 16, FullWrite = 32 };
    // Which files an armed operation fails on (SQLite's open flags).
    enum FileKind : unsigned {
        Database = SQLITE_OPEN_MAIN_DB,
        Journal = SQLITE_OPEN_MAIN_JOURNAL,
        AnyFile = 0xffffffffu,
    };

    FailingDisk()
    {
        real_ = sqlite3_vfs_find(nullptr);
        std::memset(&vfs_, 0, sizeof vfs_);
        vfs_.iVersion = 1;
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.mxPathname = real_->mxPathname;
        vfs_.zName = "vrk-failing-disk";
        vfs_.xOpen = &OpenFile;
        vfs_.xDelete = &DeleteFile;
        vfs_.xAccess = [](sqlite3_vfs*, const char* n, int f, int* out) { return Real()->xAccess(Real(), n, f, out); };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
            return Real()->xFullPathname(Real(), n, size, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs*, const char* n) { return Real()->xDlOpen(Real(), n); };
        vfs_.xDlError = [](sqlite3_vfs*, int n, char* out) { Real()->xDlError(Real(), n, out); };
        vfs_.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return Real()->xDlSym(Real(), h, s); };
        vfs_.xDlClose = [](sqlite3_vfs*, void* h) { Real()->xDlClose(Real(), h); };
        vfs_.xRandomness = [](sqlite3_vfs*, int n, char* out) { return Real()->xRandomness(Real(), n, out); };
        vfs_.xSleep = [](sqlite3_vfs*, int us) { return Real()->xSleep(Real(), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs*, double* t) { return Real()->xCurrentTime(Real(), t); };
        vfs_.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return Real()->xGetLastError(Real(), n, out); };
        Instance() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingDisk()
    {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        Instance() = nullptr;
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // From now on the operations fail on files of the kinds given.
    void Fail(unsigned operations, unsigned kinds = AnyFile)
    {
        operations_ = operations;
        kinds_ = kinds;
    }
    void Heal() { operations_ = 0; }
    // How many operations were refused since the disk was made.
    int Refused() const { return refused_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        unsigned kind;
    };

    static FailingDisk*& Instance()
    {
        static FailingDisk* instance = nullptr;
        return instance;
    }
    static sqlite3_vfs* Real() { return Instance()->real_; }
    static bool Refuses(unsigned operation, unsigned kind)
    {
        FailingDisk* d = Instance();
        if ((d->operations_ & operation) == 0 || (d->kinds_ & kind) == 0)
            return false;
        ++d->refused_;
        return true;
    }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static unsigned K(sqlite3_file* f) { return reinterpret_cast<File*>(f)->kind; }

    static int OpenFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        File* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->kind = unsigned(flags) & 0x0007ff00u;
        const int rc = Real()->xOpen(Real(), name, f->real, flags, outFlags);
        f->base.pMethods = f->real->pMethods ? &Methods() : nullptr;
        return rc;
    }
    static int DeleteFile(sqlite3_vfs*, const char* name, int syncDir)
    {
        if (Refuses(Delete, Journal))
            return SQLITE_IOERR_DELETE;
        return Real()->xDelete(Real(), name, syncDir);
    }

    static const sqlite3_io_methods& Methods()
    {
        static const sqlite3_io_methods methods = {
            1,
            [](sqlite3_file* f) {
                const int rc = R(f)->pMethods->xClose(R(f));
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
                if (Refuses(Read, K(f)))
                    return SQLITE_IOERR_READ;
                return R(f)->pMethods->xRead(R(f), out, n, at);
            },
            [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
                if (Refuses(Write, K(f)))
                    return SQLITE_IOERR_WRITE;
                if (Refuses(FullWrite, K(f)))
                    return SQLITE_FULL;
                return R(f)->pMethods->xWrite(R(f), in, n, at);
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                if (Refuses(Truncate, K(f)))
                    return SQLITE_IOERR_TRUNCATE;
                return R(f)->pMethods->xTruncate(R(f), size);
            },
            [](sqlite3_file* f, int flags) {
                if (Refuses(Sync, K(f)))
                    return SQLITE_IOERR_FSYNC;
                return R(f)->pMethods->xSync(R(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
            [](sqlite3_file* f, int lock) { return R(f)->pMethods->xLock(R(f), lock); },
            [](sqlite3_file* f, int lock) { return R(f)->pMethods->xUnlock(R(f), lock); },
            [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); },
            [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
            [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        };
        return methods;
    }

    sqlite3_vfs vfs_;
    sqlite3_vfs* real_ = nullptr;
    unsigned operations_ = 0;
    unsigned kinds_ = AnyFile;
    int refused_ = 0;
};

// A work-file disk that is full: while it lives, no file of this process
// grows (its writes fail as on a full disk); files keep what they hold.
class FullWorkDisk {
public:
    FullWorkDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = before_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullWorkDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FullWorkDisk(const FullWorkDisk&) = delete;
    FullWorkDisk& operator=(const FullWorkDisk&) = delete;

private:
    rlimit before_{};
    void (*previous_)(int) = SIG_DFL;
};

}  // namespace vrktest
