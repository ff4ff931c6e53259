/*
 * Reads the two choice lists into plain items, one from a project work file and one from a master
 * table, and turns a typed hour into a whole number.
 */
#include "design/plans/RoomChoiceLists.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "platform/dao.h"

#include <algorithm>

std::vector<ShituYoutoItem> ReadShituYoutoItems()
{
    std::vector<ShituYoutoItem> items;
    WorkFileHandle file(App().WorkDir + "SHITUYOU.WK$", true, ShituYoutoRecord::Length);
    for (int n = 1; n <= 100; ++n) {
        ShituYoutoRecord r;
        GetShituyouRec(file, n, r);
        const int id = CLng(Val(r.ShituYoutoID.Bytes()));
        if (id == 0) break;
        // Passed over rather than ending the list: after ID 100, a later record with ID 5 is still
        // offered.
        if (id < 1 || id > kLastRoomUseID) continue;
        ShituYoutoItem item;
        item.ID = static_cast<int16_t>(id);
        item.Name = RTrim(r.ShituYoutoName.Text());
        item.Hours[0] = static_cast<int16_t>(CLng(Val(r.UntenJikan1.Bytes())));
        item.Hours[1] = static_cast<int16_t>(CLng(Val(r.UntenJikan2.Bytes())));
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<KyuujituItem> ReadKyuujituItems()
{
    std::vector<KyuujituItem> items;
    dao::Database db = OpenMaster();
    dao::Recordset rs = db.OpenTable("Kyuujitu");
    if (!rs.Eof()) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        const dao::Value id = rs["KyuujituID"], name = rs["KyuujituName"];
        // A row with null fields stays in the list, with ID 0 or an empty name.
        items.push_back({static_cast<int16_t>(id.IsNull() ? 0 : id.ToLong()), name.IsNull() ? "" : name.ToString()});
    }
    rs.Close();
    db.Close();
    return items;
}

std::string NormaliseHour(std::string_view text)
{
    const double v = Val(text);
    // The limits are tested before rounding, so 24.3 gives "24", -0.2 gives "0", and a huge number
    // never reaches CLng.
    if (v < 0) return "0";
    if (v > 24) return "24";
    return std::to_string(CLng(v));
}
