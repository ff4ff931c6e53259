#include "design/building/ClimateRegionCheck.h"

#include "core/ClimateRegion.h"
#include "core/StoredBuildingUse.h"
#include "core/modFileMaster.h"
#include "platform/MessageService.h"
#include "platform/dao.h"

#include <exception>

bool TellMissingClimateRegion()
{
    StoredClimateRegion missing;
    StoredBuildingUse use;
    try {
        dao::Database master = OpenMaster();
        missing = MissingClimateRegion(master);
        use = UnmatchedBuildingUse(master);
    } catch (const std::exception&) {
        // A master that cannot be read is named by whatever reads it next.
        return false;
    }
    if (missing.ChikuID != 0) MsgBox(MissingClimateRegionNotice(missing), vb::vbExclamation);
    if (use.ID != 0) MsgBox(UnmatchedBuildingUseText(use), vb::vbExclamation);
    return false;
}
