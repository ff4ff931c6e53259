#pragma once
// The file steps of the maintenance program's working copy: a seam, so that
// tests can make a step fail or stop the process at it. Each step raises
// VrkError with the system's description of the failure.
#include <cstdint>
#include <optional>
#include <string>

namespace vrkm {

// What tells one state of a database file from another: its last-write time
// to the nanosecond, its size and the database header, whose change counter
// moves with every stored transaction even when the clock does not.
struct FileStamp {
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
    int64_t size = 0;
    std::string header;

    bool operator==(const FileStamp&) const = default;
};

class WorkingCopyFiles {
public:
    virtual ~WorkingCopyFiles() = default;
    // The file's stamp; nothing when it does not exist.
    virtual std::optional<FileStamp> Stamp(const std::string& path);
    // Writes a byte copy of from to to (replacing it), with from's last-write
    // time, flushed to the disk.
    virtual void CopyFile(const std::string& from, const std::string& to);
    // Flushes the file's contents to the disk.
    virtual void SyncFile(const std::string& path);
    // Renames from to to in one step, replacing to.
    virtual void Rename(const std::string& from, const std::string& to);
    // Renames from to to; fails when to exists.
    virtual void RenameNoReplace(const std::string& from, const std::string& to);
    // Deletes the file; a missing file is no failure.
    virtual void Remove(const std::string& path);
    // Flushes the folder, so that a rename or deletion in it is on the disk.
    virtual void SyncFolder(const std::string& folder);
};

// The real file system.
WorkingCopyFiles& RealWorkingCopyFiles();

}  // namespace vrkm
