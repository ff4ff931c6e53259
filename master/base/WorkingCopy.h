#pragma once
// The working copy "Vrk33.~db" of the master "Vrk33.mdb": made when the
// maintenance program's main window is first activated, compared with the
// master and written back when the program ends. The program holds the
// copy's lock for its whole life, so a second maintenance program on the same
// folder cannot take it; the master is replaced by one rename under the
// master's own lock, so a reader always finds a whole master or none in use.
// Plain C++: the questions go through the message service.
#include "master/base/WorkingCopyFiles.h"
#include "master/base/modVrkMasterUtility.h"
#include "platform/dao.h"

#include <optional>
#include <string>

namespace vrkm {

inline const char* const kWorkingCopyName = "Vrk33.~db";

class WorkingCopy {
public:
    // The files of MasterDir (ending with "/").
    explicit WorkingCopy(std::string masterDir, WorkingCopyFiles& files = RealWorkingCopyFiles());
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    std::string MasterPath() const { return dir_ + "Vrk33.mdb"; }
    std::string CopyPath() const { return dir_ + kWorkingCopyName; }

    // Makes the working copy: takes the copy's lock, checks the master, keeps
    // a copy left by an earlier run that differs from the master under a
    // dated name (telling the user), and copies the master with its time.
    // False with the message to show, nothing made, when any step fails.
    bool Open(std::string& message);
    // The working-copy flag: true from a successful Open to the end of a
    // write-back that finished.
    bool IsOpen() const { return open_; }

    // The write-back at exit: a copy with no edit since it was made, or one
    // equal to the master, is deleted and the master stays as it is now;
    // another replaces the master, after asking (default No, naming the
    // tables) when another program changed the master meanwhile. A failed
    // step asks Abort/Retry/Ignore. False when the user chose Abort: the exit
    // is cancelled and the copy stays open.
    bool WriteBack();

    // The name a copy is kept under: "Vrk33.<yyyymmdd-hhnnss>.~db" in MasterDir.
    std::string KeptCopyName() const;

private:
    enum class Step { Retry, Ignore, Abort };
    Step AskAccess(const std::string& path, const std::string& error);
    // Keeps the copy under a dated name and tells the user whose edits it
    // holds (thisSession: the ones just made, else an earlier session's);
    // false when it could not be renamed (the message says why).
    bool KeepCopy(std::string& message, bool thisSession);
    void Finish();
    // Deletes the copy at the end (Abort/Retry/Ignore); false on Abort.
    bool RemoveCopy();
    // Whether the copy holds an edit since it was made (true when unknown).
    bool CopyEdited();

    std::string dir_;
    WorkingCopyFiles& files_;
    dao::FileHold copyHold_;
    std::optional<FileStamp> masterStamp_;  // the master as it was copied
    std::optional<FileStamp> copyStamp_;    // the copy as it was made
    std::optional<TableDigests> copied_;    // the tables' contents as copied
    bool open_ = false;
};

}  // namespace vrkm
