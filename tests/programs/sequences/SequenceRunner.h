#pragma once
// A sequence's steps taken as the users take them, in the programs' own
// windows, and checked after each: no run or window calls a file the
// program wrote damaged or shows a path; a refusal names a window or run,
// and its step taken commits or gives another cause, never the same
// refusal; after an open, what changed under the results is named and its
// step gives what a run from the start on today's master gives, or nothing
// is named and the results already are that; a look writes nothing; a
// damaged file is refused at its open, never saved smaller; a figure a
// keeper typed ten or a hundred times over reaches no result silently; what
// 資材設定 deletes it offers to add back.
#include "tests/programs/sequences/Steps.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class frmMain;

namespace sequences {

// A rule a step broke: its key (the kept findings are listed by it) and what shows it.
struct Finding {
    std::string rule;
    std::string detail;
    // The rule with where it broke and the work file it names: a long run
    // goes past a finding of the same key to look for others.
    std::string Key() const;
};

class SequenceRunner {
public:
    // Over the main program's window of a fixture whose folders are under `root`.
    SequenceRunner(frmMain& main, std::filesystem::path root);

    // The project opened afresh as the file manager opens it, on a fresh
    // copy of the sample master, and every run taken once: a users' project
    // (its file name under tests/data/projects/field) or "office", the
    // fixture's office (a sub run together with the main).
    void Start(const std::string& project);
    std::optional<Finding> Take(const Step& step);
    // Runs and opens taken so far, for the output.
    long Runs() const { return runs_; }
    long Opens() const { return opens_; }

private:
    struct RunOutcome {
        bool offered = false;  // the menu offered the run
        bool committed = false;
        bool asked = false;    // a question was asked
        std::string said;
        std::vector<std::string> changed;
    };
    std::optional<Finding> TakeStep(const Step& step);
    RunOutcome Run(const std::string& item, bool yes);
    std::optional<Finding> RunChecked(const std::string& item, bool yes);
    std::optional<Finding> Reopen();
    std::optional<Finding> Look(const std::string& item);
    std::optional<Finding> Pair(const Step& s);
    std::optional<Finding> Share(const Step& s);
    std::optional<Finding> Row(const Step& s);
    std::optional<Finding> Cell(const Step& s);
    std::optional<Finding> Figure(const Step& s);
    std::optional<Finding> Master(const Step& s);
    std::optional<Finding> OwnMachineOut(const Step& s);
    std::optional<Finding> Damage(const Step& s);

    bool Open(std::string& said);
    bool Close(std::string& said);
    // A run's or window's words: no path, no file called damaged the program wrote.
    std::optional<Finding> Words(const std::string& where, const std::string& said) const;
    // After an open: named and cured, or nothing named and equal to a run from the start.
    std::optional<Finding> Verify(const std::string& openSaid);
    // A committed run while a keeper's extra zeros stand: the same results as without them.
    std::optional<Finding> SlipsLeftOut(const std::string& item, const RunOutcome& committed,
                                        const std::map<std::string, std::string>& before);
    // The master as it would be without the keeper's extra zeros: every master step taken on it too.
    void OnBothMasters(const std::function<void()>& edit);
    // The keeper's step a refusal names, taken where the runner can take it: each set's own machine put back
    // in 「熱源システム部材」 where the words name that window, else the extra zeros typed back. False: none.
    bool TakeKeepersStep(const std::string& said);

    frmMain& main_;
    std::filesystem::path root_;
    std::string path_;               // the project file
    std::string masterPath_;
    std::string unslipped_;          // the master file kept beside it without the extra zeros ("" none stand)
    // A set's own machine the keeper took out: the set's key and the category, to put back as a keeper would.
    struct TakenOut {
        std::array<int, 4> set;
        std::string code;
    };
    std::vector<TakenOut> takenOut_;
    bool damaged_ = false;           // a damaged file was opened; its words may say so
    std::map<std::string, std::string> verified_;  // the work folder last found equal to a run from the start
    std::string verifiedMaster_;
    long runs_ = 0, opens_ = 0;
};

}  // namespace sequences
