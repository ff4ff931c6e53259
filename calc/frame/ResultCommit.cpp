#include "calc/frame/ResultCommit.h"

#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/MasterReads.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "platform/MasterValue.h"
#include "platform/MessageService.h"

#include "base/FileErrorText.h"
#include "base/FileIO.h"

#include <fcntl.h>

#include <exception>

namespace {

std::string WorkPath(const std::string& name) { return App().WorkDir + name; }

std::string HeaderPath() { return WorkPath(kHeaderWorkFile); }

// The failed file and the runtime's text, as the system names a file in use.
std::string FailureText(const std::string& path, const std::exception& error)
{
    return path + " にアクセスできません。\r\n\r\n" + MasterErrorWords(error.what());
}

ResultFileOps& DefaultOps()
{
    static ResultFileOps ops;
    return ops;
}

}  // namespace

// ---- ResultFileOps ------------------------------------------------------------

bool ResultFileOps::Exists(const std::string& path) { return fileio::Exists(path); }

void ResultFileOps::Remove(const std::string& path) { fileio::Remove(path); }

void ResultFileOps::Rename(const std::string& from, const std::string& to) { fileio::Rename(from, to); }

void ResultFileOps::Flush(const std::string& path) { fileio::Sync(fileio::Open(path, O_RDONLY | O_NONBLOCK).Get()); }

void ResultFileOps::ReadHeader(BukkenHeaderRecord& header) { ReadHeaderFile(HeaderPath(), header); }

void ResultFileOps::WriteHeader(const BukkenHeaderRecord& header)
{
    WriteHeaderFile(HeaderPath(), header);
    Flush(HeaderPath());
}

void ResultFileOps::WriteFile(const std::string& path, const std::string& bytes)
{
    fileio::UniqueFd file = fileio::Open(path, O_WRONLY | O_CREAT | O_TRUNC);
    fileio::WriteAll(file.Get(), bytes.data(), bytes.size());
    fileio::Sync(file.Get());
    file.Close();
}

// ---- ResultCommit -------------------------------------------------------------

ResultCommit::ResultCommit(std::string title, CalcStage stage, ResultFileOps* ops)
    : title_(std::move(title)), stage_(stage), ops_(ops ? ops : &DefaultOps()),
      reads_(RunMasterReads::ForStage(stage.Flag))
{
    if (reads_) AddResult(MasterReadsFile(stage.Flag));
}

ResultCommit::~ResultCommit() = default;

void ResultCommit::AddResult(const std::string& name, bool commit)
{
    TemporaryName(name);  // refuses a name that has no temporary
    results_.push_back({name, commit});
}

void ResultCommit::AddPlanResults(const std::string& baseName, const bool (&planExists)[3])
{
    for (int plan = 1; plan <= 3; ++plan) AddResult(GetPlanFileName(baseName, plan), planExists[plan - 1]);
}

void ResultCommit::SetCommit(const std::string& name, bool commit)
{
    for (Entry& e : results_)
        if (e.Name == name) e.Commit = commit;
}

void ResultCommit::AddDerived(const std::string& name)
{
    BackupName(name);
    derived_.push_back(name);
}

std::string ResultCommit::TemporaryPath(const std::string& resultName) { return WorkPath(TemporaryName(resultName)); }

void ResultCommit::DeleteLeftovers()
{
    RecoverWorkFolder();
    // A folder or FIFO in a result's place is no result a run made: the run
    // would read it, or put it aside and fail to delete it. It is named
    // before anything is opened or written.
    // The step after the move is the run that makes the file, which another
    // run's result may be read from ("NETUYOU.WK1" is the capacity run's).
    const auto refuse = [](const std::string& name) {
        int stage = ResultFileStage(name);
        if (stage < 0 && !name.empty()) stage = ResultFileStage(name.substr(0, name.size() - 1));
        if (stage >= 0) throw VrkError(NotWholeResultFileText(WorkPath(name), stage));
        throw VrkError(NotRegularFileText(WorkPath(name)) + "そのあと計算をやり直してください。");
    };
    for (const Entry& e : results_)
        if (!fileio::IsRegularOrMissing(WorkPath(e.Name))) refuse(e.Name);
    for (const std::string& name : derived_)
        if (!fileio::IsRegularOrMissing(WorkPath(name))) refuse(name);
    std::vector<std::string> names;
    for (const Entry& e : results_) {
        names.push_back(TemporaryName(e.Name));
        names.push_back(BackupName(e.Name));
    }
    for (const std::string& name : derived_) names.push_back(BackupName(name));
    for (const std::string& name : names) {
        const std::string path = WorkPath(name);
        if (!ops_->Exists(path)) continue;
        try {
            ops_->Remove(path);
        } catch (const std::exception& e) {
            // An old temporary would mix into the new run's records.
            throw VrkError(LeftoverNotRemovedText(path, e.what()));
        }
    }
}

bool ResultCommit::FixResultFiles(bool ok)
{
    if (ok) return Commit();
    Discard();
    return false;
}

void ResultCommit::Discard()
{
    // A temporary that cannot be deleted now is deleted at the next run's start.
    for (const Entry& e : results_) {
        const std::string path = TemporaryPath(e.Name);
        try {
            if (ops_->Exists(path)) ops_->Remove(path);
        } catch (const std::exception&) {
        }
    }
}

CommitJournal ResultCommit::Journal(const BukkenHeaderRecord& oldHeader)
{
    CommitJournal journal;
    journal.Flag = stage_.Flag;
    journal.NextFlag = stage_.NextFlag;
    journal.OldFlag = oldHeader.StageFlag(stage_.Flag).Bytes()[0];
    if (stage_.NextFlag >= 0) journal.OldNextFlag = oldHeader.StageFlag(stage_.NextFlag).Bytes()[0];
    for (const Entry& e : results_)
        if (e.Commit) journal.Files.push_back({e.Name, false, ops_->Exists(WorkPath(e.Name))});
    for (const std::string& name : derived_) journal.Files.push_back({name, true, ops_->Exists(WorkPath(name))});
    return journal;
}

bool ResultCommit::Commit()
{
    const std::string journalTemporary = WorkPath(kCommitJournalTemporary);
    const std::string journal = WorkPath(kCommitJournal);
    std::vector<Move> moves;
    std::vector<std::string> backups;
    BukkenHeaderRecord oldHeader;
    bool headerTouched = false;
    std::string current;  // the file the step at hand works on
    try {
        // What the run read of the master goes with what it computed.
        if (reads_) {
            current = TemporaryPath(MasterReadsFile(stage_.Flag));
            ops_->WriteFile(current, reads_->Text());
        }
        current = HeaderPath();
        ops_->ReadHeader(oldHeader);
        // The journal is whole under its own name before anything moves.
        current = journalTemporary;
        ops_->WriteFile(journalTemporary, Journal(oldHeader).Text());
        ops_->Rename(journalTemporary, journal);
        for (const Entry& e : results_)
            if (e.Commit) ops_->Flush(current = TemporaryPath(e.Name));
        current = App().WorkDir;
        ops_->Flush(current);

        current = HeaderPath();
        BukkenHeaderRecord header = oldHeader;
        header.StageFlag(stage_.Flag).SetText("0");
        headerTouched = true;
        ops_->WriteHeader(header);

        auto move = [&](const std::string& from, const std::string& to) {
            current = from;
            ops_->Rename(from, to);
            moves.push_back({from, to});
        };
        for (const Entry& e : results_) {
            if (!e.Commit) continue;
            const std::string result = WorkPath(e.Name);
            if (ops_->Exists(result)) {
                move(result, WorkPath(BackupName(e.Name)));
                backups.push_back(moves.back().To);
            }
            move(TemporaryPath(e.Name), result);
        }
        for (const std::string& name : derived_) {
            const std::string path = WorkPath(name);
            if (ops_->Exists(path)) {
                move(path, WorkPath(BackupName(name)));
                backups.push_back(moves.back().To);
            }
        }
        current = App().WorkDir;
        ops_->Flush(current);

        current = HeaderPath();
        header.StageFlag(stage_.Flag).SetText("1");
        if (stage_.NextFlag >= 0) header.StageFlag(stage_.NextFlag).SetText("0");
        ops_->WriteHeader(header);

        // The final step: from here on a kill leaves the new set.
        current = journal;
        ops_->Rename(journal, WorkPath(kCommitJournalDone));
    } catch (const std::exception& e) {
        const bool undone = Rollback(moves, headerTouched ? &oldHeader : nullptr);
        try {
            if (ops_->Exists(journalTemporary)) ops_->Remove(journalTemporary);
            // A step that could not be undone is undone by the next use of the work folder.
            if (undone && ops_->Exists(journal)) ops_->Remove(journal);
        } catch (const std::exception&) {
        }
        MsgBox(FailureText(current, e), vb::vbCritical, title_);
        return false;
    }

    // The new results stand; what cannot be deleted here goes at the next use
    // of the work folder.
    try {
        ops_->Flush(App().WorkDir);
        for (const std::string& backup : backups) ops_->Remove(backup);
        ops_->Remove(WorkPath(kCommitJournalDone));
    } catch (const std::exception&) {
    }
    return true;
}

bool ResultCommit::Rollback(const std::vector<Move>& moves, const BukkenHeaderRecord* oldHeader)
{
    // Each step is tried even when an earlier one failed: as much of the old
    // set as can be brought back comes back.
    bool whole = true;
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        try {
            ops_->Rename(it->To, it->From);
        } catch (const std::exception&) {
            whole = false;
        }
    }
    Discard();
    try {
        ops_->Flush(App().WorkDir);
    } catch (const std::exception&) {
    }
    if (oldHeader) {
        try {
            ops_->WriteHeader(*oldHeader);
        } catch (const std::exception&) {
            whole = false;
        }
    }
    return whole;
}
