/*
 * Runs one text export from start to finish and supplies what the report kinds share. OutputText
 * sizes the grid, lets the kind's SetData fill it and then saves it, so an exception while filling
 * means that nothing is written. CreateTextOutKind picks the kind, and the remaining functions
 * mark incomplete plans and place notes below a report's figures.
 */
#include "reports/text/ReportTextOut.h"

#include "base/ByteLength.h"
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "cost/initial/IncompletePlans.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "platform/RuntimeErrorNumber.h"
#include "reports/text/clsTextOutEnergyCost.h"
#include "reports/text/clsTextOutEnergyCostTotal.h"
#include "reports/text/clsTextOutInitialCost.h"
#include "reports/text/clsTextOutInitialCostTotal.h"
#include "reports/text/clsTextOutNenkanKeijyouhi.h"
#include "reports/text/clsTextOutTatemonoGaiyou.h"

#include <exception>

std::string ReportTextOut::FileName(const std::string& folder) const
{
    return folder + fileWord_ + GetFileTitle(App().CurrentBukkenFile) + ".TXT";
}

bool ReportTextOut::OutputText(CalcProgress& form, const std::string& folder, const PrintChoices& choices)
{
    try {
        form.SetMessageTitle(title_);
        // Init drops the cells of an earlier run, so the same object can export again.
        grid_.Init(rows_, cols_);
        SetData(choices);
        grid_.SaveFile(FileName(folder));
        return true;
    } catch (const std::exception& e) {
        MsgBox(title_ + "をテキストに出力できません。\r\n" + CauseText(e), vb::vbExclamation, kProgramTitle);
        return false;
    }
}

std::unique_ptr<ReportTextOut> CreateTextOutKind(int index)
{
    // Kinds 0, 2, 3 and 9 fall to the default.
    switch (index) {
    case 1:
        return std::make_unique<clsTextOutTatemonoGaiyou>();
    case 4:
        return std::make_unique<clsTextOutInitialCostTotal>();
    case 5:
        return std::make_unique<clsTextOutInitialCost>();
    case 6:
        return std::make_unique<clsTextOutEnergyCostTotal>();
    case 7:
        return std::make_unique<clsTextOutEnergyCost>();
    case 8:
        return std::make_unique<clsTextOutNenkanKeijyouhi>();
    default:
        return nullptr;
    }
}

std::string ExportPlanName(const std::string& stored, int plan)
{
    // An unmarked name is returned untouched, blanks included; a marked one is trimmed so that the
    // tag follows the name directly.
    if (!ExistsPlan(plan) || !IsPlanIncomplete(plan)) return stored;
    return Trim(stored) + kIncompleteTag;
}

std::vector<std::string> PlanTotalsNoteRows(const std::vector<int>& plans, bool planNames, bool runningCost)
{
    std::vector<std::string> rows = IncompleteNote(plans, planNames);
    if (runningCost)
        for (std::string& row : RunningCostNote(plans, planNames)) rows.push_back(std::move(row));
    return rows;
}

long PutNoteRows(clsTextOutObject& grid, long row, const std::vector<std::string>& note)
{
    // Nothing is written in row itself: from row 44, two lines fill 45 and 46 and 47 is returned,
    // while an empty note gives back 44.
    if (note.empty()) return row;
    ++row;
    for (const std::string& line : note) grid.SetCell(row++, 1, line);
    return row;
}
