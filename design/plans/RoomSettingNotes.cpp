/*
 * Takes snapshots of a plan's rooms and words the messages about settings that a deletion or an
 * edit affects. SetRoomsOf lists the whole plan and RoomsBesideSelectedLines the rooms next to
 * selected lines, both in the same order. DeleteSelectionQuestion words a list of rooms about to
 * lose their settings, while MovedSettingsNote compares a list from before an edit with one from
 * after it.
 */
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
    return {s.Type, s.TypeID, s.Name, s.Menseki, s.Detail, s.Setting};
}

bool SameRoom(const SetRoom& a, const SetRoom& b)
{
    // Only Setting identifies a room across an edit. Number, name and area are left out, so a room
    // that shrank is still found.
    return a.Setting == b.Setting;
}

bool Numbered(int16_t type)
{
    // Machine rooms and shafts.
    return type == 1 || type == 2;
}

std::string Area(double m2)
{
    return FormatNumber(m2, "0.0") + "㎡";
}

std::string UseOf(const SetRoom& room, const std::vector<ShituYoutoItem>& uses)
{
    static const char* const kKinds[] = {"空調室", "機械室", "シャフト", "吹抜", "中庭"};
    // A type outside 0 to 4 gives an empty text, which also keeps the array index in range.
    if (room.Type != 0) return room.Type >= 1 && room.Type <= 4 ? kKinds[room.Type] : "";
    const int id = modKakukaiHeimenzu::UnpackShituData(room.Detail).Common.ShituYoutoID.Int();
    // An air-conditioned room whose use is not in the list falls back to the general word for its
    // kind.
    for (const ShituYoutoItem& u : uses)
        if (u.ID == id) return u.Name;
    return kKinds[0];
}

// By kind and number, as the user counts them; rooms without a number as they lie.
void SortByKindAndNumber(std::vector<SetRoom>& rooms)
{
    std::stable_sort(rooms.begin(), rooms.end(), [](const SetRoom& a, const SetRoom& b) {
        return std::pair(a.Type, a.TypeID) < std::pair(b.Type, b.TypeID);
    });
}

}  // namespace

std::vector<SetRoom> SetRoomsOf(const clsHeimenzuDrawObject& plan)
{
    std::vector<SetRoom> rooms;
    // Both bounds are inclusive. Dead slots and rooms with a negative type are left out.
    for (int16_t s = 0; s <= plan.gloShituUBound(); ++s)
        if (plan.IsLiveShitu(s) && plan.ShituAt(s).Type >= 0) rooms.push_back(Of(plan.ShituAt(s)));
    SortByKindAndNumber(rooms);
    return rooms;
}

std::vector<SetRoom> RoomsBesideSelectedLines(const clsHeimenzuDrawObject& plan)
{
    // A set, because a room can border several selected lines and must be listed once. It also
    // yields the rooms in slot order, which the stable sort keeps among equals.
    std::set<int16_t> slots;
    for (int16_t l = 0; l <= plan.gloShituLineUBound(); ++l) {
        if (!plan.IsLiveShituLine(l) || !plan.ShituLineAt(l).Selected) continue;
        for (int16_t side : plan.ShituLineAt(l).Shitu)
            if (plan.IsLiveShitu(side) && plan.ShituAt(side).Type >= 0) slots.insert(side);
    }
    std::vector<SetRoom> rooms;
    for (int16_t s : slots) rooms.push_back(Of(plan.ShituAt(s)));
    SortByKindAndNumber(rooms);
    return rooms;
}

std::string RoomLabel(int16_t type, int16_t typeId, const std::string& name)
{
    return Numbered(type) ? "[" + std::to_string(typeId) + "] " + name : name;
}

std::string SetRoomText(const SetRoom& room, const std::vector<ShituYoutoItem>& uses)
{
    if (Numbered(room.Type)) return RoomLabel(room.Type, room.TypeID, room.Name);
    const std::string use = UseOf(room, uses);
    const std::string name = room.Name.empty() ? use : room.Name;
    // A room named A with use B and 20 m2 reads "A (B, 20.0㎡)". Without a name the use takes its
    // place and is not repeated: "B (20.0㎡)".
    return name + " (" + (use.empty() || use == name ? "" : use + ", ") + Area(room.Menseki) + ")";
}

std::string DeleteSelectionQuestion(const std::vector<SetRoom>& cleared, const std::vector<ShituYoutoItem>& uses)
{
    std::string text = kDeleteQuestion;
    // With no settings at stake the question stands alone, without the list's heading.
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
        // The first room in the later list with the same setting counts as its new place.
        const auto now = std::find_if(after.begin(), after.end(), [&](const SetRoom& r) { return SameRoom(r, old); });
        if (now == after.end())
            add(SetRoomText(old, uses) + " の設定が解除されました。");
        else if (now->Menseki < old.Menseki / 2)
            add(RoomLabel(old.Type, old.TypeID, old.Name) + " の設定は " + Area(old.Menseki) + " の室から " +
                Area(now->Menseki) + " の室に移りました。");
    }
    return note;
}
