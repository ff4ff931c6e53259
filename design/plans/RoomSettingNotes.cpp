#include "design/plans/RoomSettingNotes.h"

#include "base/NumberText.h"
#include "core/ShituDetail.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

const char* const kDeleteQuestion = "選択されているオブジェクトを削除します。";

SetRoom Of(const Shitu& s)
{
    return {s.Type, s.TypeID, s.Name, s.Menseki, s.Detail};
}

bool SameRoom(const SetRoom& a, const SetRoom& b)
{
    return a.Type == b.Type && a.TypeID == b.TypeID;
}

std::string Area(double m2)
{
    return FormatNumber(m2, "0.0") + "㎡";
}

std::string UseOf(const SetRoom& room, const std::vector<ShituYoutoItem>& uses)
{
    static const char* const kKinds[] = {"空調室", "機械室", "シャフト", "吹抜", "中庭"};
    if (room.Type != 0) return room.Type >= 1 && room.Type <= 4 ? kKinds[room.Type] : "";
    const int id = modKakukaiHeimenzu::UnpackShituData(room.Detail).Common.ShituYoutoID.Int();
    for (const ShituYoutoItem& u : uses)
        if (u.ID == id) return u.Name;
    return kKinds[0];
}

}  // namespace

std::vector<SetRoom> SetRoomsOf(const clsHeimenzuDrawObject& plan)
{
    std::vector<SetRoom> rooms;
    for (int16_t s = 0; s <= plan.gloShituUBound(); ++s)
        if (plan.IsLiveShitu(s) && plan.ShituAt(s).Type >= 0) rooms.push_back(Of(plan.ShituAt(s)));
    return rooms;
}

std::vector<SetRoom> RoomsBesideSelectedLines(const clsHeimenzuDrawObject& plan)
{
    std::set<int16_t> slots;
    for (int16_t l = 0; l <= plan.gloShituLineUBound(); ++l) {
        if (!plan.IsLiveShituLine(l) || !plan.ShituLineAt(l).Selected) continue;
        for (int16_t side : plan.ShituLineAt(l).Shitu)
            if (plan.IsLiveShitu(side) && plan.ShituAt(side).Type >= 0) slots.insert(side);
    }
    std::vector<SetRoom> rooms;
    for (int16_t s : slots) rooms.push_back(Of(plan.ShituAt(s)));
    // By kind and number, as the user counts them.
    std::sort(rooms.begin(), rooms.end(), [](const SetRoom& a, const SetRoom& b) {
        return std::pair(a.Type, a.TypeID) < std::pair(b.Type, b.TypeID);
    });
    return rooms;
}

std::string SetRoomText(const SetRoom& room, const std::vector<ShituYoutoItem>& uses)
{
    std::string text = "[" + std::to_string(room.TypeID) + "] " + room.Name;
    const std::string use = UseOf(room, uses);
    if (!use.empty() && use != room.Name) text += " (" + use + ")";
    return text;
}

std::string DeleteSelectionQuestion(const std::vector<SetRoom>& cleared, const std::vector<ShituYoutoItem>& uses)
{
    std::string text = kDeleteQuestion;
    if (cleared.empty()) return text;
    text += "\r\n\r\n次の室の設定が解除されます。";
    for (const SetRoom& r : cleared) text += "\r\n    " + SetRoomText(r, uses);
    return text;
}

std::string MovedSettingsNote(const std::vector<SetRoom>& before, const std::vector<SetRoom>& after,
                              const std::vector<ShituYoutoItem>& uses)
{
    std::string note;
    auto add = [&note](const std::string& sentence) { note += (note.empty() ? "" : " ") + sentence; };
    for (const SetRoom& old : before) {
        const auto now = std::find_if(after.begin(), after.end(), [&](const SetRoom& r) { return SameRoom(r, old); });
        if (now == after.end())
            add(SetRoomText(old, uses) + " の設定が解除されました。");
        else if (now->Menseki < old.Menseki / 2)
            add(SetRoomText(old, uses) + " の設定は " + Area(old.Menseki) + " の室から " + Area(now->Menseki) +
                " の室に移りました。");
    }
    return note;
}
