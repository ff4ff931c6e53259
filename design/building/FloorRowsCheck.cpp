#include "design/building/FloorRowsCheck.h"

#include "core/FloorList.h"
#include "platform/MessageService.h"

#include <exception>

bool TellFloorRowsPastBuilding()
{
    std::string notice;
    try {
        notice = FloorRowsPastBuildingNotice();
    } catch (const std::exception&) {
        // A building file that cannot be read is named by whatever reads it next.
        return false;
    }
    if (!notice.empty()) MsgBox(notice, vb::vbExclamation, "建物概要");
    return false;
}
