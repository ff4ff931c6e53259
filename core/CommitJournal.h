#pragma once
// The journal of a result commit. Before its first rename a commit writes,
// beside the results, which files it will replace and the stage flags it will
// change; when it has reached its final step the journal is renamed to its
// "done" name, and it is deleted last. A commit cut short by a kill is thus
// finished the next time the work folder is used: before the final step every
// result goes back to its backup and the old flags come back (all old); after
// it the backups are deleted (all new).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Names in WorkDir: the journal while it is written, while the commit moves
// files, and once the commit has reached its final step.
inline constexpr const char* kCommitJournalTemporary = "COMMIT.JT$";
inline constexpr const char* kCommitJournal = "COMMIT.JN$";
inline constexpr const char* kCommitJournalDone = "COMMIT.JD$";

// The folder in WorkDir (the name, then the journal's time) that keeps the
// backups, temporaries and journal of a commit whose journal could not be read.
inline constexpr const char* kDamagedCommitFolder = "中断された計算結果_";

// The message for a file of a result's temporary or backup name (or a folder
// of that name) that cannot be deleted: the path, the runtime's text and what
// to do about it.
std::string LeftoverNotRemovedText(const std::string& path, const std::string& error);

// ".WK$" → ".TM$", ".WK" & n → ".TM" & n, ".txt" → ".tmp"; VrkError for another name.
std::string TemporaryName(const std::string& resultName);
// ".WK$" → ".BK$", ".WK" & n → ".BK" & n, ".txt" → ".bak"; VrkError for another name.
std::string BackupName(const std::string& resultName);

struct CommitJournal {
    struct File {
        std::string Name;
        bool Derived = false;  // computed from the old results: moved to its backup, never replaced
        bool HadOld = false;   // the file existed before the commit
    };
    int Flag = -1;      // the stage flag the commit sets (0 to 6)
    int NextFlag = -1;  // the flag it clears (-1: none)
    char OldFlag = ' ';
    char OldNextFlag = ' ';
    std::vector<File> Files;

    // The journal's bytes, ending with a check line over everything before it.
    std::string Text() const;
    // Nothing for a journal that is cut short, altered, or names a file that is
    // not a plain result name of WorkDir.
    static std::optional<CommitJournal> Parse(std::string_view text);
};

enum class CommitRecovery {
    None,       // no commit was interrupted
    Undone,     // all old results and flags are back
    Completed,  // the new results stand
    Damaged,    // the journal could not be read: every file stays where it is
};

// Finishes a commit a kill interrupted; the user is told once when it was
// undone or its journal is damaged. A damaged journal moves nothing back:
// the backups and temporaries are kept, with the journal, in a folder of
// their own (kDamagedCommitFolder) that the message names. Otherwise the
// temporaries and backups of the project's results a killed run left are
// deleted. In every case the hidden temporaries of an interrupted replacement
// of a project's file go. Called whenever the work folder is next used: at
// start-up, when a project is opened and at a run's start. A file that cannot
// be moved or deleted leaves the journal in place for the next use and raises
// VrkError naming it.
CommitRecovery RecoverWorkFolder();
