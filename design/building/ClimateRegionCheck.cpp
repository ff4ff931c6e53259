#include "design/building/ClimateRegionCheck.h"

#include "core/ClimateRegion.h"
#include "core/modFileMaster.h"
#include "platform/MessageService.h"
#include "platform/dao.h"

#include <exception>

bool TellMissingClimateRegion()
{
    StoredClimateRegion missing;
    try {
        dao::Database master = OpenMaster();
        missing = MissingClimateRegion(master);
    } catch (const std::exception&) {
        // A master that cannot be read is named by whatever reads it next.
        return false;
    }
    if (missing.ChikuID != 0) MsgBox(MissingClimateRegionNotice(missing), vb::vbExclamation);
    return false;
}
