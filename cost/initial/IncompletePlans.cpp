/*
 * Judges whether a plan's totals are short and words the note about it. The verdict rests first on
 * a flag stored with the last estimate, then on units the current input files leave uncounted. The
 * name tag, the search for a complete plan, the note and the summary share that one verdict. For
 * the note, notices become lines plan by plan, and the lines become items whose rows stay
 * together.
 */
#include "cost/initial/IncompletePlans.h"

#include "calc/capacity/UnitPlace.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "core/SteadyReads.h"

#include <cstring>
#include <exception>
#include <memory>

namespace {

// What the plan's last estimate recorded with its totals.
bool EstimateLeftOut(int plan)
{
    if (!NotWholeInput(WholeInput::SougouP, plan).empty()) return false;
    // The bytes its judge read, where it kept them.
    const std::shared_ptr<const std::string> bytes = SteadyWorkFileBytes(WholeInputPath(WholeInput::SougouP, plan));
    // The size test keeps the copy below inside the buffer; absent bytes or a file shorter than
    // one record count as no flag.
    if (!bytes || bytes->size() < sizeof(SougouPRecord)) return false;
    SougouPRecord r;
    std::memcpy(&r, bytes->data(), sizeof r);
    return r.FukanzenFLG.Text() == "1";
}

}  // namespace

bool IsPlanIncomplete(int plan)
{
    try {
        // A recorded flag decides alone, so it holds even when the unit files below are not whole.
        if (EstimateLeftOut(plan)) return true;
        // Read whole or not at all, as every reader of the files.
        if (!NotWholeInput(WholeInput::Netuyou, plan).empty() || !NotWholeInput(WholeInput::Kuuyou, plan).empty())
            return false;
        return !UncountedUnits(plan).empty();
    } catch (const std::exception&) {
        return false;
    }
}

std::string WithIncompleteTag(const std::string& name, int plan)
{
    return IsPlanIncomplete(plan) ? name + kIncompleteTag : name;
}

int FirstCompletePlan()
{
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p) && !IsPlanIncomplete(p)) return p;
    return 0;
}

namespace {

const char* SystemWords(int netugen) { return netugen == 2 ? "サブシステム" : "メインシステム"; }

// What the plan's estimate leaves out, by its run's words; a plan whose run
// names nothing now, though marked, points to the run.
std::vector<RunNotices::Notice> LeftOutOf(int plan)
{
    return SteadyReads::Kept<std::vector<RunNotices::Notice>>("incomplete-note:" + std::to_string(plan), [plan] {
        std::vector<RunNotices::Notice> said = clsCalcInitialCost::LeftOutNotices(plan);
        // A marked plan thus yields at least one line. With System 0 and an empty Where, that line
        // is just the plan name and this sentence.
        if (said.empty())
            said.push_back({plan, 0, "",
                            "計上されていない項目があります。「イニシャルコスト計算」を実行し、お知らせで確かめてください。"});
        return said;
    });
}

// The lines of `plan`, each after `name` and its heat-source system.
std::vector<std::string> LinesOf(int plan, const std::string& name)
{
    std::vector<std::string> lines;
    for (const RunNotices::Notice& n : LeftOutOf(plan)) {
        // For plan 2 with names, System 2 and Where "2F", the line reads "プラン2 サブシステム 2F " and
        // then What.
        std::string line = name;
        if (n.System != 0) line += std::string(SystemWords(n.System)) + " ";
        if (!n.Where.empty()) line += n.Where + " ";
        lines.push_back(line + n.What);
    }
    return lines;
}

NoteItems Compose(const std::vector<std::string>& lines)
{
    NoteItems items;
    for (const std::string& line : lines) {
        // The heading shares an item with the first line, so the two cannot be parted: three lines
        // give three items and four rows. Without lines there is no heading either.
        if (items.empty())
            items.push_back({kIncompleteHeading, line});
        else
            items.push_back({line});
    }
    return items;
}

}  // namespace

NoteItems IncompleteNoteItems(const std::vector<int>& plans, bool planNames)
{
    std::vector<std::string> lines;
    for (int plan : plans) {
        if (!ExistsPlan(plan) || !IsPlanIncomplete(plan)) continue;
        // The returned vector lives until the loop ends, so its strings can be moved out.
        for (std::string& l : LinesOf(plan, planNames ? "プラン" + std::to_string(plan) + " " : std::string()))
            lines.push_back(std::move(l));
    }
    return Compose(lines);
}

std::vector<std::string> IncompleteNote(const std::vector<int>& plans, bool planNames)
{
    std::vector<std::string> rows;
    for (const auto& item : IncompleteNoteItems(plans, planNames)) rows.insert(rows.end(), item.begin(), item.end());
    return rows;
}

std::string IncompleteSummary(const std::vector<int>& plans, const std::string& where)
{
    std::string names;
    // Plans 1 and 3 give "プラン1、プラン3"; the separator waits until a name is there.
    for (int plan : plans)
        if (ExistsPlan(plan) && IsPlanIncomplete(plan)) names += (names.empty() ? "" : "、") + std::string("プラン") + std::to_string(plan);
    if (names.empty()) return {};
    return std::string(kIncompleteTag) + " " + names + "で計上されていない機器と、それとともに計上されていないものは" +
           where + "に記載しています。";
}
