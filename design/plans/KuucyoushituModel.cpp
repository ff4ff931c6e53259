/*
 * Keeps the lists and per-plan choices behind the room dialog and converts between stored IDs and
 * list positions. Load must run first, because ReadPlan builds on the floor groups it reads.
 * ReadPlan then fills the units and systems for one plan and floor, and the later calls work on
 * these until the next ReadPlan. ShowPlanKeitou and StorePlanKeitou therefore belong to the plan
 * read last, although the choices of three plans are held side by side.
 */
#include "design/plans/KuucyoushituModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "platform/dao.h"

namespace {

int FindKey(const std::vector<KeitouListEntry>& entries, int32_t key)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Key() == key) return static_cast<int>(i);
    return -1;
}

}  // namespace

void KuucyoushituModel::Load()
{
    std::vector<NamedID> uses;
    std::array<std::array<int16_t, 2>, 100> hours{};
    {
        WorkFileHandle file(App().WorkDir + "SHITUYOU.WK$", true, ShituYoutoRecord::Length);
        for (int n = 1; n <= 100; ++n) {
            ShituYoutoRecord r;
            GetShituyouRec(file, n, r);
            const int id = r.ShituYoutoID.Int();
            // The first ID of 0 ends the uses; an ID out of range only drops its own record.
            if (id == 0) break;
            // An ID the room's two-character field cannot hold is not offered.
            if (id < 1 || id > kLastRoomUseID) continue;
            uses.push_back({static_cast<int16_t>(id), RTrim(r.ShituYoutoName.Text())});
            // Hours are stored by ID, not by list position: use 7 has its hours at index 6,
            // wherever it stands in uses_.
            hours[static_cast<size_t>(id - 1)] = {static_cast<int16_t>(r.UntenJikan1.Int()),
                                                  static_cast<int16_t>(r.UntenJikan2.Int())};
        }
    }
    std::vector<NamedID> holidays;
    {
        dao::Database db = OpenMaster();
        dao::Recordset rs = db.OpenTable("Kyuujitu");
        rs.SetIndex("MainKey");
        // DAO's MoveFirst fails on a recordset without records, so an empty table must skip the
        // loop.
        if (!rs.Eof())
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                holidays.push_back({static_cast<int16_t>(rs["KyuujituID"].ToLong()), Trim(rs["KyuujituName"].ToString())});
        rs.Close();
        db.Close();
    }
    // The last read that can raise an error. Uses, hours and holidays wait in locals until it has
    // succeeded, so a failed Load leaves the earlier lists in place.
    floors_ = ReadFloorGroups();
    uses_ = std::move(uses);
    hours_ = hours;
    holidays_ = std::move(holidays);
    // Forgets the last use, so that choosing it again after loading delivers its defaults once
    // more.
    applied_ = 0;
}

std::optional<KuucyoushituModel::UseDefaults> KuucyoushituModel::ChooseShituYouto(int16_t id)
{
    // Choosing the same use again returns nothing, which keeps hours the user has typed over the
    // defaults.
    if (id == applied_) return std::nullopt;
    // Remembered even when the ID is not in the list: going from use 3 to an unknown ID and back
    // to 3 gives the defaults of 3 again.
    applied_ = id;
    for (const NamedID& u : uses_) {
        if (u.ID != id) continue;
        const auto& h = hours_[static_cast<size_t>(id - 1)];
        return UseDefaults{u.Name, std::to_string(h[0]), std::to_string(h[1])};
    }
    return std::nullopt;
}

KuucyouPlanKeitou& KuucyoushituModel::PlanKeitou(int plan)
{
    if (plan < 1 || plan > 3) throw VrkError(RuntimeError::OutOfRange);
    return plans_[static_cast<size_t>(plan - 1)];
}

void KuucyoushituModel::ReadPlan(int plan, int16_t floorId)
{
    // Units come first because the system labels contain their names. Both reads go into locals,
    // so an error in either keeps the previous plan's data.
    auto units = ReadPlanUnits(plan);
    PlanKeitouList list = ReadPlanKeitouList(plan, floors_, units, KeitouLabelForm::RoomDialog);
    // Must run before list is moved into list_ below.
    systems_ = KuucyoukiChoices(list, floors_, floorId);
    units_ = std::move(units);
    list_ = std::move(list);
    floorId_ = floorId;
}

// kept is a position from 0, DefaultKeishikiID a number from 1. With three types, kept 3 lies
// beyond the list, so a default of 2 selects position 1 and a default of 5 selects position 0.
KuucyoushituModel::Keishiki KuucyoushituModel::KeishikiFor(const KeitouListEntry& system, int kept) const
{
    Keishiki k;
    if (system.NetugenSystemNo < 1 || system.NetugenSystemNo > 2) return k;
    const PlanUnitScheme& scheme = units_[static_cast<size_t>(system.NetugenSystemNo - 1)];
    const PlanUnit* unit = scheme.Unit(system.KuucyoukiKubun);
    if (!unit) return k;
    for (const std::string& t : unit->Types) k.Items.push_back(RTrim(t));
    const int n = static_cast<int>(k.Items.size());
    if (n == 0) return k;
    // A kept position or a default beyond a shorter list falls back to the first entry.
    if (kept >= 0 && kept < n) k.Selected = kept;
    else if (scheme.DefaultKeishikiID >= 1 && scheme.DefaultKeishikiID <= n) k.Selected = scheme.DefaultKeishikiID - 1;
    else k.Selected = 0;
    return k;
}

GaicyoukiChoices KuucyoushituModel::GaicyoukiFor(const KeitouListEntry& system) const
{
    return GaicyoukiChoicesFor(list_, floors_, floorId_, system);
}

KuucyoushituModel::Selection KuucyoushituModel::ShowPlanKeitou(int plan) const
{
    const KuucyouPlanKeitou& p = plans_.at(static_cast<size_t>(plan - 1));
    Selection s;
    if (systems_.empty()) return s;
    s.System = FindKey(systems_, MakeLong(p.KuucyoukiKeitouFloorID, p.KuucyoukiKeitouID));
    // A room whose system was taken away (or never chosen) shows none: the
    // first entry would be a value the user never chose.
    if (s.System < 0) return s;
    const KeitouListEntry& system = systems_[static_cast<size_t>(s.System)];
    // Only the items are used here; the selection comes from the stored type, so the scheme's
    // default plays no part.
    const Keishiki k = KeishikiFor(system, -1);
    // Stored types count from 1: type 3 of four shows position 2, while type 0 or 5 shows position
    // 0.
    if (!k.Items.empty())
        s.Keishiki = p.BunsankiKeishikiID >= 1 && p.BunsankiKeishikiID <= static_cast<int>(k.Items.size())
                         ? p.BunsankiKeishikiID - 1
                         : 0;
    const GaicyoukiChoices g = GaicyoukiFor(system);
    // The fixed items are found by key too: a stored (0, 0) matches the first of them.
    s.Gaicyouki = FindKey(g.Items, MakeLong(p.GaicyoukiKeitouFloorID, p.GaicyoukiKeitouID));
    if (s.Gaicyouki < 0) s.Gaicyouki = g.Locked ? -1 : 0;
    return s;
}

void KuucyoushituModel::StorePlanKeitou(int plan, const Selection& s)
{
    KuucyouPlanKeitou& p = PlanKeitou(plan);
    // Nothing chosen from a list that offers systems: the room stays as it was
    // until the user chooses.
    if (s.System < 0 && !systems_.empty()) return;
    // Must be read before the reset below, which would wipe the plan's stored type.
    const int16_t type = s.TypeNumber >= 0 ? static_cast<int16_t>(s.TypeNumber) : p.BunsankiKeishikiID;
    // Whatever is not set after this point stays 0, so no code of the former system survives.
    p = {};
    if (s.System < 0 || static_cast<size_t>(s.System) >= systems_.size()) return;
    const KeitouListEntry& system = systems_[static_cast<size_t>(s.System)];
    p.KuucyoukiKeitouFloorID = system.FloorID;
    p.KuucyoukiKeitouID = system.KeitouID;
    const Keishiki k = KeishikiFor(system, -1);
    // Only a distributed unit's type is the room's: under another kind of
    // system the room's stays for a move back (the runs read it only there).
    if (system.KuucyoukiKubun != 2) p.BunsankiKeishikiID = type;
    else if (s.Keishiki >= 0 && s.Keishiki < static_cast<int>(k.Items.size()))
        p.BunsankiKeishikiID = static_cast<int16_t>(s.Keishiki + 1);
    const GaicyoukiChoices g = GaicyoukiFor(system);
    // A position of -1 leaves (0, 0). A fixed item stores its own codes, for example FloorID 0 and
    // KeitouID -1 for "(全熱交換器)".
    if (s.Gaicyouki >= 0 && static_cast<size_t>(s.Gaicyouki) < g.Items.size()) {
        p.GaicyoukiKeitouFloorID = g.Items[static_cast<size_t>(s.Gaicyouki)].FloorID;
        p.GaicyoukiKeitouID = g.Items[static_cast<size_t>(s.Gaicyouki)].KeitouID;
    }
}

// Clamps, then formats as a whole number: "-3" gives "0", "25" gives "24", "8.2" gives "8".
std::string KuucyoushituModel::NormaliseHour(const std::string& text)
{
    const double v = Val(text);
    if (v < 0) return "0";
    if (v > 24) return "24";
    return FormatNumber(v, "0");
}
