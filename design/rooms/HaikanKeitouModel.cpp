/*
 * Holds, for each plan, which numbered piping system every storey's systems are connected to, and
 * lets a user split or join them. Load reads the work files into items and comes first; BuildGrid
 * then makes the rows for the shown plan and heat source, drops connections that cannot stand and
 * numbers loose systems. BunkiNetu and BunkiPS change one system on command, the latter through a
 * waiting mode that ends in Choose. Entries and HaikanKeitouCount count the use of piping numbers
 * and must follow each change to an item. Save writes the items back, including what BuildGrid
 * altered.
 */
#include "design/rooms/HaikanKeitouModel.h"

#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/SystemRecords.h"
#include "design/plans/PlanUnits.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string KeitouPath(int plan) { return App().WorkDir + "KEITOU.WK" + std::to_string(plan); }

// Piping and member numbers start at 1; 0 means not connected.
bool InRange(int v) { return v >= 1 && v <= kMaxHaikanKeitou; }

// "RF" for the roof, else the first storey ("B" and no sign below ground), then the slot as two digits.
std::string RowNo(const FloorGroup& g, bool roof, int k)
{
    // Roof slot 1 gives "RF01", FloorFrom 3 with slot 5 gives "305", and FloorFrom -2 with slot 3
    // gives "B203".
    char slot[16];
    std::snprintf(slot, sizeof slot, "%02d", k);
    if (roof) return std::string("RF") + slot;
    const std::string storey = g.FloorFrom < 0 ? "B" + std::to_string(-g.FloorFrom) : std::to_string(g.FloorFrom);
    return storey + slot;
}

}  // namespace

// Maps a plan and a storey, both counted from 1, to one flat index: plan 1 storey 1 is 0, plan 2
// storey 1 is kMaxFloorID + 1. Here f is a position in Floors, not a FloorID. Values out of range
// throw instead of landing in another plan's storeys.
size_t HaikanKeitouModel::FloorIndexOf(int plan, int f)
{
    if (plan < 1 || plan > kMaxPlans || f < 1 || f > kMaxFloorID + 1) throw VrkError(RuntimeError::OutOfRange);
    return static_cast<size_t>((plan - 1) * (kMaxFloorID + 1) + f - 1);
}

size_t HaikanKeitouModel::Index(int plan, int f, int k)
{
    if (k < 1 || k > SystemRecords::KeitouPerFloor) throw VrkError(RuntimeError::OutOfRange);
    return FloorIndexOf(plan, f) * SystemRecords::KeitouPerFloor + static_cast<size_t>(k - 1);
}

// Rows are numbered from 1. Any number outside the grid yields one shared default row, so callers
// need no range check of their own.
const HaikanRow& HaikanKeitouModel::Row(int r) const
{
    static const HaikanRow none;
    if (r < 1 || r > RowCount()) return none;
    return Rows[static_cast<size_t>(r - 1)];
}

// CurrentNetugen counts from 0 while the stored number is 1 or 2, hence the + 1. Systems of unit
// kind 4 are listed in the grid but cannot be connected.
bool HaikanKeitouModel::Connectable(const HaikanKeitouItem& it) const
{
    return it.Valid && it.NetugenSystemNo == CurrentNetugen + 1 && it.KuucyoukiKubun != 4;
}

bool HaikanKeitouModel::Load()
{
    // Cleared up front so that a second Load keeps nothing of the first; count_ is counted up
    // below.
    netugen_ = {};
    list_ = {};
    count_ = {};
    topRow_ = {};
    Rows.clear();
    Plans.clear();
    UnitNameError.clear();
    Floors = ReadFloorGroups();
    // FloorIndexOf throws for storeys past kMaxFloorID + 1, so surplus groups are cut off here.
    if (Floors.size() > static_cast<size_t>(kMaxFloorID + 1)) Floors.resize(kMaxFloorID + 1);
    for (int p = 1; p <= kMaxPlans; ++p)
        if (ExistsPlan(p)) Plans.push_back(p);

    for (int p : Plans) {
        WorkFileHandle file(App().WorkDir + "SYSTEM.WK" + std::to_string(p), true);
        for (int s = 0; s < 2; ++s) {
            HaikanNetugen& n = Netugen(p, s);
            NetugenSystemRecord sys;
            GetNetugenSystemRec(file, SystemRecords::NetugenMain + s, sys);
            n.Editable = sys.NetugenSystemKubunID.Int() == 1;
            const SecchiIchi* at = &sys.Source[0].Secchi;
            // The first source gives the place unless both of its IDs are 0; then the second one
            // does.
            if (at->SecchiIchiID1.Int() == 0 && at->SecchiIchiID2.Int() == 0) at = &sys.Source[1].Secchi;
            n.SecchiID1 = static_cast<int16_t>(at->SecchiIchiID1.Int());
            n.SecchiID2 = static_cast<int16_t>(at->SecchiIchiID2.Int());
            n.SecchiFloorID = static_cast<int16_t>(at->SecchiFloorID.Int());
            KuucyouSystemRecord ac;
            GetKuucyouSystemRec(file, SystemRecords::KuucyouMain + s, ac);
            const bool unitPlaced = ac.KuucyoukiSecchi.SecchiIchiID2.Int() != 0;
            const bool outdoorPlaced = ac.GaicyoukiSecchi.SecchiIchiID2.Int() != 0;
            const std::string codes[4] = {Trim(ac.KuucyoukiCode.Text()), Trim(ac.BunsankiCode.Text()),
                                          Trim(ac.GaicyoukiCode.Text()), Trim(ac.ZennetuKoukankiCode.Text())};
            // A code whose unit has no place is dropped and gets no name. The second code is kept
            // without a test, and the fourth depends on the outdoor unit's place.
            const bool present[4] = {unitPlaced, true, outdoorPlaced, outdoorPlaced};
            for (size_t u = 0; u < 4; ++u) n.KikiCode[u] = present[u] ? codes[u] : std::string();
        }
    }
    if (Plans.empty()) return false;

    ReadUnitNames();

    for (int p : Plans) {
        // Read only: a missing file reads as no systems and is not made by a look.
        WorkFileHandle file(KeitouPath(p), true);
        for (int f = 1; f <= FloorCount(); ++f) {
            const int floorId = Floors[static_cast<size_t>(f - 1)].FloorID;
            for (int k = 1; k <= SystemRecords::KeitouPerFloor; ++k) {
                KeitouRecord r;
                GetKeitouRec(file, SystemRecords::Keitou(floorId, k - 1), r);
                // The first empty record ends the storey, so the counted slots have no gaps.
                if (r.KeitouID.Int() == 0) break;
                HaikanKeitouItem& it = Item(p, f, k);
                it.NetugenSystemNo = static_cast<int16_t>(r.NetugenSystemNo.Int());
                it.KeitouName = RTrim(r.KeitouName.Text());
                it.KuucyoukiKubun = static_cast<int16_t>(r.KuucyoukiKubun.Int());
                it.HaikanKeitou1 = static_cast<int16_t>(r.HaikanKeitou1.Int());
                it.HaikanKeitou2 = static_cast<int16_t>(r.HaikanKeitou2.Int());
                it.Stored1 = it.HaikanKeitou1;
                it.Stored2 = it.HaikanKeitou2;
                // BuildGrid uses both numbers as array indexes, so only records with heat source 1
                // or 2 and unit kind 1 to 4 count as valid. The others stay in the grid, but Save
                // leaves them alone.
                it.Valid = (it.NetugenSystemNo == 1 || it.NetugenSystemNo == 2) && it.KuucyoukiKubun >= 1 &&
                           it.KuucyoukiKubun <= 4;
                ++count_[FloorIndexOf(p, f)];
            }
        }
    }
    CurrentPlan = Plans.front();
    CurrentNetugen = 0;
    return true;
}

void HaikanKeitouModel::ReadUnitNames()
{
    try {
        BunruiNames names;
        for (int p : Plans)
            for (int s = 0; s < 2; ++s)
                for (size_t u = 0; u < 4; ++u) {
                    HaikanNetugen& n = Netugen(p, s);
                    if (!n.KikiCode[u].empty()) n.KikiName[u] = names.Lookup(n.KikiCode[u], UnitNameLookup::AtOrAfter).Name;
                }
    } catch (const std::exception& e) {
        // A failed lookup does not stop Load. The message is kept and all names are emptied,
        // including those already found, so the grid shows no half-filled set.
        UnitNameError = e.what();
        for (int p : Plans)
            for (int s = 0; s < 2; ++s) Netugen(p, s).KikiName = {};
    }
}

bool HaikanKeitouModel::Save()
{
    bool changed = false;
    for (int p : Plans) {
        {
            WorkFileHandle file(KeitouPath(p), false);
            for (int f = 1; f <= FloorCount(); ++f) {
                const int floorId = Floors[static_cast<size_t>(f - 1)].FloorID;
                for (int k = 1; k <= KeitouCount(p, f); ++k) {
                    const HaikanKeitouItem& it = Item(p, f, k);
                    if (!it.Valid) continue;
                    KeitouRecord r;
                    const int32_t n = SystemRecords::Keitou(floorId, k - 1);
                    // The record is read again first, so that only the two piping fields change
                    // and the rest of it survives.
                    GetKeitouRec(file, n, r);
                    r.HaikanKeitou1.SetInt(it.HaikanKeitou1);
                    r.HaikanKeitou2.SetInt(it.HaikanKeitou2);
                    if (PutKeitouRec(file, n, r)) changed = true;
                }
            }
        }
        // The block above has closed the file by now. Opening it for writing can leave an empty
        // file for a plan without systems; that file is removed, since a missing one reads the
        // same.
        std::error_code ec;
        if (std::filesystem::exists(KeitouPath(p), ec) && std::filesystem::file_size(KeitouPath(p), ec) == 0 && !ec)
            std::filesystem::remove(KeitouPath(p), ec);
    }
    if (changed) SetHeaderFlag5(0);
    return changed;
}

// Lists the connections that BuildGrid altered on its own, by comparing each item with the values
// Load stored. Systems moved by command are left out.
std::vector<std::string> HaikanKeitouModel::Mends() const
{
    std::vector<std::string> mends;
    static const char* const digits[] = {"１", "２", "３"};
    for (int p : Plans)
        for (int f = 1; f <= FloorCount(); ++f) {
            const FloorGroup& g = Floors[static_cast<size_t>(f - 1)];
            for (int k = 1; k <= KeitouCount(p, f); ++k) {
                const HaikanKeitouItem& it = Item(p, f, k);
                if (!it.Valid || it.Commanded || (it.HaikanKeitou1 == it.Stored1 && it.HaikanKeitou2 == it.Stored2))
                    continue;
                const std::string name = it.KeitouName.empty() ? std::string() : "「" + Trim(it.KeitouName) + "」";
                // Stored 3 and now 0 reads as disconnected, stored 0 and now 2 as connected,
                // stored 3 and now 1 as reconnected.
                const std::string what = it.HaikanKeitou1 == 0  ? "接続を外します"
                                         : it.Stored1 == 0      ? "熱源に接続します"
                                                                : "熱源に接続し直します";
                mends.push_back("プラン" + std::string(digits[p - 1]) + " " + GetMainSubText(it.NetugenSystemNo) + " " +
                                RowNo(g, f == 1, k) + " " + name + ": " + what);
            }
        }
    return mends;
}

bool HaikanKeitouModel::Commanded() const
{
    for (int p : Plans)
        for (int f = 1; f <= FloorCount(); ++f)
            for (int k = 1; k <= KeitouCount(p, f); ++k)
                if (Item(p, f, k).Commanded) return true;
    return false;
}

// Returns 0 when every number is taken, which is unambiguous because piping numbers start at 1.
int HaikanKeitouModel::LowestFree() const
{
    for (int i = 1; i <= kMaxHaikanKeitou; ++i)
        if (Entries[static_cast<size_t>(i)].KeitouSuu == 0) return i;
    return 0;
}

// Works in two passes: the first counts the stored connections that can stay, the second numbers
// the loose systems. They cannot be merged, because LowestFree would hand out a number that a
// later row still holds. Items are changed in place, so a later Save writes the result.
void HaikanKeitouModel::BuildGrid()
{
    CancelBunki();
    Entries = {};
    HaikanKeitouCount = 0;
    Rows.clear();
    const int p = CurrentPlan;
    const HaikanNetugen& n = Shown();
    // With SecchiID2 at 2 the connections are dropped and none are given. A heat source that is
    // not editable loses its stored ones too, but the second pass then gives each connectable
    // system a number of its own.
    const bool keep = n.SecchiID2 != 2 && n.Editable;
    for (int f = 1; f <= FloorCount(); ++f) {
        const FloorGroup& g = Floors[static_cast<size_t>(f - 1)];
        // Taken before the storey's rows are added, so it is the 1-based number of its first row.
        // A storey without systems still gets one row.
        topRow_[FloorIndexOf(p, f)] = RowCount() + 1;
        if (KeitouCount(p, f) == 0) {
            HaikanRow row;
            row.Floor = f;
            Rows.push_back(row);
            continue;
        }
        for (int k = 1; k <= KeitouCount(p, f); ++k) {
            HaikanKeitouItem& it = Item(p, f, k);
            HaikanRow row;
            row.Floor = f;
            row.Slot = k;
            row.No = RowNo(g, f == 1, k);
            row.Name = Trim(it.KeitouName);
            row.Netugen = GetMainSubText(it.NetugenSystemNo);
            if (it.Valid) row.Kiki = Netugen(p, it.NetugenSystemNo - 1).KikiName[static_cast<size_t>(it.KuucyoukiKubun - 1)];
            row.Locked = !Connectable(it);
            if (!row.Locked) {
                if (keep && InRange(it.HaikanKeitou1) && InRange(it.HaikanKeitou2)) {
                    ++Entries[static_cast<size_t>(it.HaikanKeitou1)].KeitouSuu;
                } else {
                    it.HaikanKeitou1 = 0;
                    it.HaikanKeitou2 = 0;
                }
            }
            Rows.push_back(row);
        }
    }
    if (n.SecchiID2 != 2) {
        for (int f = 1; f <= FloorCount(); ++f)
            for (int k = 1; k <= KeitouCount(p, f); ++k) {
                HaikanKeitouItem& it = Item(p, f, k);
                if (!Connectable(it) || it.HaikanKeitou1 != 0) continue;
                // With numbers 1 and 3 kept, the next loose system gets 2, as member 1. Running
                // out of numbers throws.
                const int i = LowestFree();
                if (i == 0) throw VrkError(RuntimeError::OutOfRange);
                it.HaikanKeitou1 = static_cast<int16_t>(i);
                it.HaikanKeitou2 = 1;
                Entries[static_cast<size_t>(i)].KeitouSuu = 1;
            }
    }
    // Counts piping numbers in use, not systems: three systems on 1 and one on 2 give 2.
    for (int i = 1; i <= kMaxHaikanKeitou; ++i)
        if (Entries[static_cast<size_t>(i)].KeitouSuu > 0) ++HaikanKeitouCount;
}

// A split needs an editable heat source whose SecchiID2 is neither 0 nor 2, and is blocked while
// BunkiPS waits for a second row.
bool HaikanKeitouModel::CanBunkiNetu(int row) const
{
    if (CurrentPlan == 0) return false;
    const HaikanNetugen& n = Shown();
    return !Row(row).Locked && n.SecchiID2 != 0 && n.SecchiID2 != 2 && BunkiMode == 0 && n.Editable;
}

bool HaikanKeitouModel::CanBunkiPS(int row) const { return CanBunkiNetu(row) && HaikanKeitouCount > 0; }

void HaikanKeitouModel::CancelBunki()
{
    BunkiMode = 0;
    BunkiRow = 0;
    BunkiHighlight = false;
}

// Moves a system to a piping number of its own. With systems on 1, 1 and 2, splitting the second
// leaves one user on 1 and gives the moved system number 3, member 1. A system already alone on
// its number is left as it is and {true, false} comes back.
HaikanKeitouModel::Outcome HaikanKeitouModel::BunkiNetu(int row)
{
    if (CurrentPlan == 0 || Shown().SecchiID2 == 0) return {};
    const HaikanRow& r = Row(row);
    if (r.Locked) return {};
    HaikanKeitouItem& s = Item(CurrentPlan, r.Floor, r.Slot);
    const int n = s.HaikanKeitou1;
    if (n > 0) {
        if (!InRange(n) || Entries[static_cast<size_t>(n)].KeitouSuu <= 1) return {true, false};
        --Entries[static_cast<size_t>(n)].KeitouSuu;
    }
    const int i = LowestFree();
    if (i == 0) return {true, false};
    s.HaikanKeitou1 = static_cast<int16_t>(i);
    s.HaikanKeitou2 = 1;
    s.Commanded = true;
    Entries[static_cast<size_t>(i)].KeitouSuu = 1;
    ++HaikanKeitouCount;
    return {false, true};
}

// Joins a system to another piping system. One call names the system to move and a second call, in
// waiting mode, names the target. Where no choice is left, the method sets the mode and calls
// itself, so that Choose makes the move in both cases.
HaikanKeitouModel::Outcome HaikanKeitouModel::BunkiPS(int row)
{
    if (CurrentPlan == 0 || Shown().SecchiID2 == 0) return {};
    if (BunkiMode == 1) return Choose(row);
    const HaikanRow& r = Row(row);
    if (r.Locked) return {};
    const HaikanKeitouItem& s = Item(CurrentPlan, r.Floor, r.Slot);
    const int L = s.HaikanKeitou1, M = s.HaikanKeitou2;
    // The first system in grid order of another piping system than `other`.
    auto firstRow = [&](int other) {
        for (int f = 1; f <= FloorCount(); ++f)
            for (int k = 1; k <= KeitouCount(CurrentPlan, f); ++k) {
                const HaikanKeitouItem& t = Item(CurrentPlan, f, k);
                if (Connectable(t) && t.HaikanKeitou1 > 0 && t.HaikanKeitou1 != other) return RowOf(f, k);
            }
        return 0;
    };
    auto wait = [&](bool highlight) {
        BunkiMode = 1;
        BunkiRow = row;
        BunkiHighlight = highlight;
    };
    if (L < 1 || M < 1) {
        if (HaikanKeitouCount == 0) return {true, false};
        if (HaikanKeitouCount == 1) {
            wait(false);
            // -1 matches no piping number, so this finds the first connected system of the grid.
            return BunkiPS(firstRow(-1));
        }
        wait(true);
        return {};
    }
    if (HaikanKeitouCount == 1) {
        // With a single piping system the only move left is to a new member number inside it. That
        // needs another system on this storey with the same two numbers; otherwise nothing would
        // be separated.
        int c = 0;
        for (int k = 1; k <= KeitouCount(CurrentPlan, r.Floor); ++k) {
            const HaikanKeitouItem& t = Item(CurrentPlan, r.Floor, k);
            if (Connectable(t) && t.HaikanKeitou1 == L && t.HaikanKeitou2 == M) ++c;
        }
        if (c < 2) return {true, false};
        wait(false);
        return BunkiPS(row);
    }
    if (HaikanKeitouCount == 2) {
        wait(false);
        return BunkiPS(firstRow(L));
    }
    wait(true);
    return {};
}

// Makes the move that BunkiPS prepared. An unsuitable target returns with the waiting mode still
// on, so another row can be tried; a starting system that no longer fits cancels it.
HaikanKeitouModel::Outcome HaikanKeitouModel::Choose(int row)
{
    const HaikanRow& from = Row(BunkiRow);
    // The waiting system must still be a connectable system of the shown heat source.
    if (from.Locked || !Connectable(Item(CurrentPlan, from.Floor, from.Slot))) {
        CancelBunki();
        return {};
    }
    const HaikanRow& to = Row(row);
    if (to.Locked) return {};
    HaikanKeitouItem& s = Item(CurrentPlan, from.Floor, from.Slot);
    const HaikanKeitouItem& t = Item(CurrentPlan, to.Floor, to.Slot);
    const int L = s.HaikanKeitou1, M = s.HaikanKeitou2, LT = t.HaikanKeitou1, MT = t.HaikanKeitou2;
    int c = 0;
    for (int k = 1; k <= KeitouCount(CurrentPlan, from.Floor); ++k) {
        const HaikanKeitouItem& u = Item(CurrentPlan, from.Floor, k);
        if (Connectable(u) && u.HaikanKeitou1 == L && u.HaikanKeitou2 == M) ++c;
    }
    // The count c includes the moving system itself, so a move to another piping system needs 1
    // and a move inside its own needs 2.
    if (!InRange(LT) || MT < 1 || !((LT != L && c >= 1) || (LT == L && c >= 2))) return {};
    // When the last user leaves, the number becomes free for LowestFree; the other piping systems
    // keep theirs.
    if (L >= 1 && M >= 1 && InRange(L)) {
        HaikanKeitouEntry& e = Entries[static_cast<size_t>(L)];
        if (e.KeitouSuu > 1) {
            --e.KeitouSuu;
        } else {
            e.KeitouSuu = 0;
            --HaikanKeitouCount;
        }
    }
    // Cleared before the scan, so that the system's own old member number does not count as used.
    s.HaikanKeitou1 = 0;
    s.HaikanKeitou2 = 0;
    std::array<bool, kMaxHaikanKeitou + 1> used{};
    for (int f = 1; f <= FloorCount(); ++f)
        for (int k = 1; k <= KeitouCount(CurrentPlan, f); ++k) {
            const HaikanKeitouItem& u = Item(CurrentPlan, f, k);
            if (Connectable(u) && u.HaikanKeitou1 == LT && InRange(u.HaikanKeitou2))
                used[static_cast<size_t>(u.HaikanKeitou2)] = true;
        }
    // Takes the lowest member number unused in the target: with 1, 2 and 4 taken, it is 3.
    int member = 1;
    while (member <= kMaxHaikanKeitou && used[static_cast<size_t>(member)]) ++member;
    if (member > kMaxHaikanKeitou) throw VrkError(RuntimeError::OutOfRange);
    s.HaikanKeitou1 = static_cast<int16_t>(LT);
    s.HaikanKeitou2 = static_cast<int16_t>(member);
    s.Commanded = true;
    ++Entries[static_cast<size_t>(LT)].KeitouSuu;
    CancelBunki();
    return {false, true};
}
