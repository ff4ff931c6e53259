/*
 * Turns the stored system records of a plan into list entries and narrows them to what one room
 * may choose. ReadPlanKeitouList reads the plan's work file and splits the valid systems into
 * air-conditioning and outdoor-air lists; KuucyoukiChoices and GaicyoukiChoicesFor then filter
 * those lists by floor. An entry can also travel as fixed-column text, so Text and Parse must
 * agree on each column. The two Kept functions find a room's former choices again in the lists of
 * its new system.
 */
#include "design/plans/KeitouList.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/SystemRecords.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// Pads with blanks on the left and keeps only the last digits of a longer number, so the columns
// behind it do not shift: Right(7, 2) gives " 7" and Right(123, 2) gives "23".
std::string Right(int value, long width)
{
    std::string s = std::to_string(value);
    if (static_cast<long>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s.substr(s.size() - static_cast<size_t>(width));
}

int16_t Number(std::string_view bytes)
{
    return static_cast<int16_t>(CLng(Val(bytes)));
}

KeitouListEntry FixedItem(const char* label, int16_t keitouId)
{
    KeitouListEntry e;
    e.Label = label;
    e.KeitouID = keitouId;
    e.Fixed = true;
    return e;
}

bool SingleStorey(const std::vector<FloorGroup>& floors, const KeitouListEntry& e)
{
    // The range test comes before the lookup because an entry made by Parse carries whatever
    // position its text held.
    return e.FloorIndex >= 0 && static_cast<size_t>(e.FloorIndex) < floors.size() &&
           floors[static_cast<size_t>(e.FloorIndex)].StoreyCount == 1;
}

}  // namespace

bool IsValidKeitou(const KeitouRecord& r)
{
    // ReadPlanKeitouList uses NetugenSystemNo - 1 as an index into two unit schemes and
    // KuucyoukiKubun to pick the unit it names, so these ranges and that code must change
    // together.
    const int id = r.KeitouID.Int(), system = r.NetugenSystemNo.Int(), kind = r.KuucyoukiKubun.Int();
    return id >= 1 && id <= kMaxKeitouID && (system == 1 || system == 2) && kind >= 1 && kind <= 4;
}

std::string KeitouListEntry::Text() const
{
    std::string text = PadByteLength(Label, LabelLength);
    if (Fixed) {
        // Five blanks stand for the system, floor position and FloorID (columns 50-54), then come
        // two columns of KeitouID and two blanks for kind and provider: 50 + 5 + 2 + 2 = 59. An ID
        // of -1 is written "-1", an ID of 0 stays blank.
        text += "     ";
        text += KeitouID ? Right(KeitouID, 2) : "  ";
        text += "  ";
        return text;
    }
    text += Right(NetugenSystemNo, 1) + Right(FloorIndex, 2) + Right(FloorID, 2) + Right(KeitouID, 2) +
            Right(KuucyoukiKubun, 1) + (GaikiSyori ? "1" : "0");
    return text;
}

KeitouListEntry KeitouListEntry::Parse(std::string_view text)
{
    // Padding first gives a short text blanks in its missing columns. MidB counts from 1, so
    // column 50 of the layout is read at 51.
    const std::string t = PadByteLength(text, Length);
    KeitouListEntry e;
    e.Label = RTrim(LeftB(t, LabelLength));
    const std::string system = MidB(t, 51, 1);
    // Text writes a digit here for a real system and a blank for a fixed item, so this one column
    // tells the two apart.
    e.Fixed = Trim(system).empty();
    e.NetugenSystemNo = Number(system);
    e.FloorIndex = Number(MidB(t, 52, 2));
    e.FloorID = Number(MidB(t, 54, 2));
    e.KeitouID = Number(MidB(t, 56, 2));
    e.KuucyoukiKubun = Number(MidB(t, 58, 1));
    e.GaikiSyori = MidB(t, 59, 1) == "1";
    return e;
}

int32_t KeitouListEntry::Key() const
{
    return MakeLong(FloorID, KeitouID);
}

std::string KeitouLabel(KeitouLabelForm form, int16_t floorFrom, int slot, const KeitouRecord& r,
                        const std::string& unitName)
{
    // Names whole: a unit cut to "ﾌｧﾝｺ" leaves the user guessing. The dialog's
    // list is in a fixed-pitch face, where the padded name lines the rest up.
    const bool dialog = form == KeitouLabelForm::RoomDialog;
    const std::string name = PadByteLength(r.KeitouName.Text(), 20);
    std::string label = GetShituNoText(floorFrom, static_cast<int16_t>(slot));
    label += " " + (dialog ? name : RTrim(name));
    label += " " + GetMainSubText(static_cast<int16_t>(r.NetugenSystemNo.Int()));
    label += " " + RTrim(unitName);
    return PadByteLength(label, KeitouListEntry::LabelLength);
}

PlanKeitouList ReadPlanKeitouList(int plan, const std::vector<FloorGroup>& floors,
                                  const std::array<PlanUnitScheme, 2>& units, KeitouLabelForm form)
{
    PlanKeitouList list;
    std::set<std::pair<int, int>> providers;
    WorkFileHandle file(App().WorkDir + "KEITOU.WK" + std::to_string(plan), true);
    for (size_t m = 0; m < floors.size(); ++m) {
        const FloorGroup& g = floors[m];
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            KeitouRecord r;
            GetRecord(file, SystemRecords::Keitou(g.FloorID, k), r);
            // An ID of 0 ends the floor's slots, while an invalid record is only skipped; the next
            // system's label still shows its true slot number, k + 1.
            if (r.KeitouID.Int() == 0) break;
            if (!IsValidKeitou(r)) continue;
            KeitouListEntry e;
            e.NetugenSystemNo = static_cast<int16_t>(r.NetugenSystemNo.Int());
            e.KuucyoukiKubun = static_cast<int16_t>(r.KuucyoukiKubun.Int());
            const PlanUnit* unit = units[static_cast<size_t>(e.NetugenSystemNo - 1)].Unit(e.KuucyoukiKubun);
            e.Label = KeitouLabel(form, g.FloorFrom, k + 1, r, unit->Name);
            e.FloorIndex = static_cast<int16_t>(m);
            e.FloorID = g.FloorID;
            e.KeitouID = static_cast<int16_t>(r.KeitouID.Int());
            e.GaikiSyori = r.GaikiSyoriKeitouID.Int() != 0;
            // Taken from each valid system, even one without a provider: its KeitouID of 0 matches
            // nothing later, because listed systems have IDs from 1.
            providers.emplace(r.GaikiSyoriFloorID.Int(), r.GaikiSyoriKeitouID.Int());
            list.Systems.push_back(std::move(e));
        }
    }
    // The split needs a second pass, since a system may name a provider on a floor group read
    // after it or before it; only now is the provider set complete.
    for (const KeitouListEntry& e : list.Systems) {
        if (e.KuucyoukiKubun <= 2) list.Kuucyouki.push_back(e);
        else if (!providers.count({e.FloorID, e.KeitouID})) list.Gaicyouki.push_back(e);
    }
    return list;
}

std::vector<KeitouListEntry> KuucyoukiChoices(const PlanKeitouList& list, const std::vector<FloorGroup>& floors,
                                              int floorId)
{
    std::vector<KeitouListEntry> choices;
    bool acUnit = false;
    for (const KeitouListEntry& e : list.Kuucyouki) {
        if (e.FloorID != floorId) continue;
        choices.push_back(e);
        acUnit = acUnit || e.KuucyoukiKubun == 1;
    }
    // A floor with only distributed units (kind 2) does not stop here: its own units stay first
    // and the other floors' AC units follow.
    if (acUnit) return choices;
    for (const KeitouListEntry& e : list.Kuucyouki)
        if (e.FloorID != floorId && e.KuucyoukiKubun == 1 && SingleStorey(floors, e)) choices.push_back(e);
    return choices;
}

GaicyoukiChoices GaicyoukiChoicesFor(const PlanKeitouList& list, const std::vector<FloorGroup>& floors, int floorId,
                                     const KeitouListEntry& system)
{
    GaicyoukiChoices c;
    if (system.KuucyoukiKubun == 1) {
        c.Items.push_back(FixedItem("(空調系統に含む)", 0));
    } else {
        c.Items.push_back(FixedItem("(天井扇)", 0));
        c.Items.push_back(FixedItem("(全熱交換器)", -1));
    }
    // A locked list still holds its fixed items, but none of the candidates below.
    if (system.GaikiSyori) {
        c.Locked = true;
        return c;
    }
    // Only the floor's own candidates set these flags. With a kind 3 unit and no kind 4 they are
    // {true, false}, and the second loop then adds the kind 4 systems of each qualifying group,
    // not just the first one found.
    bool own[2] = {false, false};  // an outdoor-air unit, another kind
    for (const KeitouListEntry& e : list.Gaicyouki) {
        if (e.FloorID != floorId) continue;
        c.Items.push_back(e);
        own[e.KuucyoukiKubun == 3 ? 0 : 1] = true;
    }
    if (own[0] && own[1]) return c;
    for (const KeitouListEntry& e : list.Gaicyouki)
        if (e.FloorID != floorId && SingleStorey(floors, e) && !own[e.KuucyoukiKubun == 3 ? 0 : 1])
            c.Items.push_back(e);
    return c;
}

// The name wins over the number. With types A, B, C: name "C" and number 1 give 2; an unknown name
// and number 2 give 1; an unknown name and number 4 give -1. An empty list gives -1 even for
// number 0.
int KeptTypePosition(const std::vector<std::string>& types, const std::string& name, int number)
{
    if (!name.empty())
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i] == name) return static_cast<int>(i);
    // None chosen reads as the family's first type.
    const int at = number == 0 ? 0 : number - 1;
    return at >= 0 && static_cast<size_t>(at) < types.size() ? at : -1;
}

int KeptOutdoorPosition(const GaicyoukiChoices& choices, int32_t key)
{
    // Without this test a key of (0, 0) would match the first fixed item of a locked list.
    if (choices.Locked) return -1;
    for (size_t i = 0; i < choices.Items.size(); ++i)
        if (choices.Items[i].Key() == key) return static_cast<int>(i);
    return -1;
}

std::string MovedRoomsNotKeptText(const std::string& plan, const std::vector<std::string>& lines)
{
    if (lines.empty()) return {};
    std::string text = plan + " で別の空調系統に移した次の室は、移した先の系統にない設定を変えました。";
    // The break goes before each line, so the text does not end in one.
    for (const std::string& line : lines) text += "\r\n    " + line;
    return text;
}
