#pragma once
// The transactional rule of every calculation engine's result files: a run
// writes only temporaries beside its results, and they take the results'
// places all together or not at all, also across a kill.
//
// A commit writes its journal (core/CommitJournal.h) and flushes it and the
// temporaries, writes the run's own stage flag "0", moves each old result to
// its backup and each temporary to its result, then marks the stage done and
// the next one not done, and marks the journal done; only then are the
// backups and the files derived from the old results deleted, and the journal
// last. A failure on the way undoes the moves in reverse, deletes the
// temporaries, puts the old flags back and names the file in one message. A
// run killed half way is finished by the next use of the work folder: all old
// before the journal was marked done, all new after.
#include "core/CommitJournal.h"
#include "core/records/BukkenHeaderRecord.h"

#include <memory>
#include <string>
#include <vector>

class RunMasterReads;

// The stage flags of the project header a successful run sets: its own (index
// 0 to 6) to "1" and the next one to "0" (-1: none).
struct CalcStage {
    int Flag = 3;
    int NextFlag = 4;
};

// File operations of a commit, so that a test can fail any one of them.
// Every failure raises WorkFileError with the runtime's text.
class ResultFileOps {
public:
    virtual ~ResultFileOps() = default;
    virtual bool Exists(const std::string& path);
    virtual void Remove(const std::string& path);
    virtual void Rename(const std::string& from, const std::string& to);
    // Forces a file's bytes, or a folder's entries, to the disk.
    virtual void Flush(const std::string& path);
    virtual void ReadHeader(BukkenHeaderRecord& header);
    virtual void WriteHeader(const BukkenHeaderRecord& header);
    // Writes a new file (the journal) and forces it to the disk.
    virtual void WriteFile(const std::string& path, const std::string& bytes);
};

// TemporaryName and BackupName (core/CommitJournal.h) name a result's
// temporary and backup.

class ResultCommit {
public:
    // title: the message title of a failed commit (the run's bracketed title).
    // Without ops the files of WorkDir are used as they are. From here on
    // the run of a stage from the heat loads on keeps what it reads of the
    // master (core/MasterReads.h), which its commit writes as one more result.
    ResultCommit(std::string title, CalcStage stage, ResultFileOps* ops = nullptr);
    ~ResultCommit();
    ResultCommit(const ResultCommit&) = delete;
    ResultCommit& operator=(const ResultCommit&) = delete;

    // A result file of WorkDir, in commit order. With commit False (a plan
    // that does not exist) only its left-overs are deleted; it is never touched.
    void AddResult(const std::string& name, bool commit = true);
    // Each plan's file: base & n for n = 1 to 3, committed where the plan exists.
    void AddPlanResults(const std::string& baseName, const bool (&planExists)[3]);
    // Whether a result added before is committed, decided once the work
    // folder is recovered (DeleteLeftovers): an interrupted commit may have
    // left a result in place that its recovery takes away.
    void SetCommit(const std::string& name, bool commit);
    // A file computed from the old results: deleted by a successful commit.
    void AddDerived(const std::string& name);

    // The temporary of a result, as a path in WorkDir.
    static std::string TemporaryPath(const std::string& resultName);

    // At the start of a run, before it reads any input: finishes a commit a
    // kill interrupted (RecoverWorkFolder), refuses a folder or FIFO in a
    // result's place, then deletes every temporary and backup the run can
    // leave. Read before, a result the interrupted commit had moved to its
    // backup would look missing. A file that cannot be deleted fails the run
    // (VrkError).
    void DeleteLeftovers();
    // ok True commits, False discards the temporaries. True only when the new
    // results are in place; a failed commit has shown its message.
    bool FixResultFiles(bool ok);

private:
    struct Entry {
        std::string Name;
        bool Commit = true;
    };
    // One completed step of a commit, undone in reverse on a failure.
    struct Move {
        std::string From;
        std::string To;
    };
    bool Commit();
    void Discard();
    // True when every step was undone; the journal then goes too.
    bool Rollback(const std::vector<Move>& moves, const BukkenHeaderRecord* oldHeader);
    CommitJournal Journal(const BukkenHeaderRecord& oldHeader);

    std::string title_;
    CalcStage stage_;
    ResultFileOps* ops_;
    std::vector<Entry> results_;
    std::vector<std::string> derived_;
    std::shared_ptr<RunMasterReads> reads_;
};
