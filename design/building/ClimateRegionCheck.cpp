#include "design/building/ClimateRegionCheck.h"

#include "core/ClimateRegion.h"
#include "core/MasterReads.h"
#include "core/StoredBuildingUse.h"
#include "core/modFileMaster.h"
#include "design/building/TatemonoGaiyouModel.h"
#include "platform/MessageLists.h"
#include "platform/MessageService.h"
#include "platform/dao.h"

#include <exception>

bool TellMissingClimateRegion()
{
    StoredClimateRegion missing, taken;
    std::string changed;
    StoredBuildingUse use;
    try {
        dao::Database master = OpenMaster();
        missing = MissingClimateRegion(master);
        // An earlier project's region, taken by its number, is said until the project is saved with its record.
        if (missing.ChikuID == 0) taken = ClimateRegionTakenByNumber(master);
        // Results computed on master values since changed (a region the master
        // lacks is named as such, not by each of its figures).
        if (missing.ChikuID == 0) changed = MasterReadsChangedText(master, ChangedMasterReads(master, 7));
        use = UnmatchedBuildingUse(master);
    } catch (const std::exception&) {
        // A master that cannot be read is named by whatever reads it next.
        return false;
    }
    if (missing.ChikuID != 0) MsgBox(MissingClimateRegionNotice(missing), vb::vbExclamation);
    if (taken.ChikuID != 0) MsgBox(ClimateRegionTakenText(taken), vb::vbInformation);
    if (!changed.empty()) MsgBox(changed, vb::vbExclamation);
    if (use.ID != 0) MsgBox(UnmatchedBuildingUseText(use), vb::vbExclamation);
    std::vector<std::string> holidays;
    try {
        TatemonoGaiyouModel overview;
        overview.LoadTatemono();
        holidays = overview.RowsWithUnlistedHoliday();
    } catch (const std::exception&) {
        // The overview names what it cannot read when it opens.
    }
    if (!holidays.empty()) MsgBox(UnlistedHolidayText(holidays), vb::vbExclamation);
    return false;
}

std::string UnlistedHolidayText(const std::vector<std::string>& rows)
{
    return "建物概要のフロアに、マスターにない休日の行があります。" + ListedLines(rows, "    ") +
           "\r\n\r\n休日はそのまま残し、その行に描く室の休日の初期値にします。"
           "変えるときは「建物概要」で休日を選んでください。";
}

void RecordProjectsClimateRegion()
{
    try {
        dao::Database master = OpenMaster();
        RecordTakenClimateRegion(master);
    } catch (const std::exception&) {
        // Nothing is lost: the record is made at a later save.
    }
}
