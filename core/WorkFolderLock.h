#pragma once
// One running copy per work folder. The copy that works in a folder holds an
// exclusive advisory lock on the folder itself from before its start-up
// deletes anything there until it ends or moves to another folder; a copy
// that finds the folder held must neither delete nor pack anything in it.
// The lock goes with the process, however it ends.
#include <string>

class WorkFolderLock {
public:
    WorkFolderLock() = default;
    ~WorkFolderLock();
    WorkFolderLock(const WorkFolderLock&) = delete;
    WorkFolderLock& operator=(const WorkFolderLock&) = delete;

    // Holds folder for this copy and lets go of the folder held before.
    // False when another copy holds it; the earlier folder then stays held.
    // A folder that cannot be opened (missing) holds nothing to lose: true,
    // unguarded.
    bool Hold(const std::string& folder);
    void Release();
    // The folder last held ("" when none).
    const std::string& Folder() const { return folder_; }

private:
    int fd_ = -1;
    std::string folder_;
};

// The lock of this program's work folder.
WorkFolderLock& ProgramWorkFolderLock();

// What a copy says when it finds its work folder held by another copy.
std::string WorkFolderInUseText(const std::string& folder);
