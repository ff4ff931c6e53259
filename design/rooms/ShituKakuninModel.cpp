/*
 * Keeps the rooms of all floor groups as table rows and lets the user change their use, holiday
 * and hours and, for one plan at a time, their system, mounting type and outdoor-air system. Open
 * reads the lists, then the rooms, then a plan, because each step looks things up in what the one
 * before it read. A row holds mostly positions in those lists, and shown_ holds the values as
 * loaded, which is how an edit is recognised. Edits stay in memory: a plan's settings are written
 * when SelectPlan leaves it or on Close, the rooms' own by SaveRooms, which Close calls.
 */
#include "design/rooms/ShituKakuninModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Gives SystemItems something to refer to while no system lists exist, as before a plan is loaded.
const std::vector<KeitouListEntry> kNoEntries;

// A position of -1 stands for nothing chosen and is out of range for every list, as every position
// is for an empty one.
bool InRange(int index, size_t size)
{
    return index >= 0 && static_cast<size_t>(index) < size;
}

std::string HeimenzuPlanFile(int plan)
{
    return App().WorkDir + GetPlanFileName("HEIMENZ3.WK", plan);
}

// Stricter than SameFigures: a blank field and one holding "0" give the same figure but differ
// here.
template <class Record>
bool SameBytes(const Record& a, const Record& b)
{
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// The save methods call this only after a put answered true, so a save that finds nothing to
// change leaves the flag alone.
void MarkHeatLoadStale()
{
    UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag3.SetText("0"); });
}

// The figures of a room's settings differ (a blank reads as 0, as the runs read it).
bool SameFigures(const KuucyouShituPlan& a, const KuucyouShituPlan& b)
{
    return a.KuucyoukiKeitouFloorID.Int() == b.KuucyoukiKeitouFloorID.Int() &&
           a.KuucyoukiKeitouID.Int() == b.KuucyoukiKeitouID.Int() &&
           a.BunsankiKeishikiID.Int() == b.BunsankiKeishikiID.Int() &&
           a.GaicyoukiKeitouFloorID.Int() == b.GaicyoukiKeitouFloorID.Int() &&
           a.GaicyoukiKeitouID.Int() == b.GaicyoukiKeitouID.Int();
}

}  // namespace

// Reads what does not depend on the chosen plan.
void ShituKakuninModel::LoadListsAndPlans()
{
    uses_ = ReadShituYoutoItems();
    holidays_ = ReadKyuujituItems();
    floors_ = ReadFloorGroups();
    // plans_ holds only the plans that exist, so a position is not a plan number: with plans 1 and
    // 3 present, position 1 is plan 3.
    plans_.clear();
    for (int p = 1; p <= 3; ++p)
        if (ExistsPlan(p)) plans_.push_back(p);
    // With no current plan, the next SelectPlan loads without first saving rows that belong to no
    // plan.
    current_ = -1;
    // Any text here makes Mends propose nothing.
    loadNotice_ = NotWholeDesignText({DesignCopy::Shituyou, DesignCopy::Heimenz1, DesignCopy::System,
                                      DesignCopy::Keitou, DesignCopy::Heimenz3});
}

// Builds the rows group by group in the order of floors_, sorted by name within a group. uses_,
// holidays_ and floors_ must be filled already.
void ShituKakuninModel::LoadRooms()
{
    rows_.clear();
    WorkFileHandle file(App().WorkDir + "HEIMENZ1.WK$", true, ShituRecord::Length);
    for (size_t m = 0; m < floors_.size(); ++m) {
        const int floorId = floors_[m].FloorID;
        const size_t first = rows_.size();
        std::vector<std::string> keys;
        for (int d = 0; d < HeimenzuRecords::RoomsPerFloor; ++d) {
            ShituRecord rec;
            GetHeimenzu1Rec(file, HeimenzuRecords::Shitu(floorId, d), rec);
            // The first slot with room number 0 ends the floor; slots behind it are not looked at.
            if (rec.ShituNo.Int() == 0) break;
            // A skipped room still counts in d, so Data keeps naming the right record for the
            // rooms after it.
            if (rec.ShituType.Int() != 0) continue;
            const KuucyouShituCommon& c = rec.KuucyouShitu;
            Row r;
            // Zero-based position over all floors; the plan file and the saves use Data + 1 as the
            // record number. It survives the sorting below, which the row's own position does not.
            r.Data = floorId * HeimenzuRecords::RoomsPerFloor + d;
            r.FloorIndex = static_cast<int16_t>(m);
            r.Name = RTrim(rec.ShituName.Text());
            const int use = c.ShituYoutoID.Int(), holiday = c.KyuujituID.Int();
            // The numbers as stored are kept beside the positions, so that KeptNumber can still
            // answer one that the list lacks.
            r.StoredUse = use;
            r.StoredHoliday = holiday;
            // The first entry with the ID wins. If there is none, Use stays negative and SaveRooms
            // leaves the stored ID as it is.
            for (size_t i = 0; i < uses_.size() && r.Use < 0; ++i)
                if (uses_[i].ID == use) r.Use = static_cast<int>(i);
            for (size_t i = 0; i < holidays_.size() && r.Holiday < 0; ++i)
                if (holidays_[i].ID == holiday) r.Holiday = static_cast<int>(i);
            for (int h = 0; h < 2; ++h) r.Hours[static_cast<size_t>(h)] = Trim(c.UntenJikan[h].Text());
            rows_.push_back(std::move(r));
            keys.push_back(RTrim(std::string(rec.ShituName.Bytes())));
        }
        // Without this a group with no rooms would set GroupEnd on the last row of an earlier
        // group, or call back() on an empty vector.
        if (rows_.size() == first) continue;
        // Names ascend by their stored (Shift-JIS) bytes within the group.
        std::vector<size_t> order(keys.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Sorts positions instead of rows, so that keys and rows stay matched. Keys B, A, A give
        // the order 1, 2, 0: equal names keep their slot order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        std::vector<Row> sorted;
        sorted.reserve(order.size());
        for (size_t i : order) sorted.push_back(std::move(rows_[first + i]));
        std::move(sorted.begin(), sorted.end(), rows_.begin() + static_cast<long>(first));
        rows_.back().GroupEnd = true;
    }
    // Only the room columns are remembered here; LoadPlan fills in the plan columns of the same
    // entries.
    shown_.assign(rows_.size(), Shown{});
    for (size_t i = 0; i < rows_.size(); ++i) {
        shown_[i].Use = rows_[i].Use;
        shown_[i].Holiday = rows_[i].Holiday;
        shown_[i].Hours = rows_[i].Hours;
    }
}

// With no plan at all, SelectPlan returns at once and current_ stays -1; the rooms' own columns
// can still be edited and saved.
void ShituKakuninModel::Open()
{
    LoadListsAndPlans();
    LoadRooms();
    SelectPlan(0);
}

std::string ShituKakuninModel::PlanText(int plan)
{
    static const char* const digits[] = {"１", "２", "３"};
    if (plan < 1 || plan > 3) throw VrkError(RuntimeError::OutOfRange);
    return std::string("プラン") + digits[plan - 1];
}

// The index is a position in plans_. Choosing the current plan again does nothing, so pending
// edits are neither written nor lost.
void ShituKakuninModel::SelectPlan(int index, bool mend)
{
    if (index == current_ || !InRange(index, plans_.size())) return;
    // Must come before LoadPlan, which overwrites the selections that the save reads from the
    // rows.
    if (current_ >= 0) SavePlan(plans_[static_cast<size_t>(current_)], mend);
    LoadPlan(plans_[static_cast<size_t>(index)]);
    current_ = index;
}

// Builds the plan's lists, then turns each room's stored numbers into positions in them. The rooms
// must be loaded first.
void ShituKakuninModel::LoadPlan(int plan)
{
    units_ = ReadPlanUnits(plan);
    keitou_ = ReadPlanKeitouList(plan, floors_, units_, KeitouLabelForm::RoomReview);
    systemLists_.assign(floors_.size(), {});
    for (size_t m = 0; m < floors_.size(); ++m) systemLists_[m] = KuucyoukiChoices(keitou_, floors_, floors_[m].FloorID);
    // The cache is keyed by floor group and system position, and a position means another system
    // once the lists are rebuilt.
    gaicyoukiCache_.clear();

    WorkFileHandle file(HeimenzuPlanFile(plan), true, KuucyouShituPlan::Length);
    for (Row& r : rows_) {
        KuucyouShituPlan rec;
        GetHeimenzu3Rec(file, r.Data + 1, rec);
        const std::vector<KeitouListEntry>& systems = systemLists_[static_cast<size_t>(r.FloorIndex)];
        // The system has to be found before the two fills below, since both take their lists from
        // it. A stored system that the list lacks leaves -1.
        r.System = -1;
        const int f = rec.KuucyoukiKeitouFloorID.Int(), i = rec.KuucyoukiKeitouID.Int();
        for (size_t k = 0; k < systems.size() && r.System < 0; ++k)
            if (systems[k].FloorID == f && systems[k].KeitouID == i) r.System = static_cast<int>(k);
        FillKeishiki(r, rec.BunsankiKeishikiID.Int());
        // The number exactly as stored, even 0 or one beyond the list, so that PlanRecord can
        // write it back unchanged.
        r.WantKeishikiN = rec.BunsankiKeishikiID.Int();
        r.WantKeishiki.clear();
        if (r.Keishiki && !Distributed(r)) {
            // The room's type kept under a system of another kind: its own
            // list shows, the room's number stays.
            if (r.KeishikiSel < 0) r.KeishikiSel = 0;
        } else if (r.Keishiki && InRange(r.KeishikiSel, r.Keishiki->size())) {
            r.WantKeishiki = (*r.Keishiki)[static_cast<size_t>(r.KeishikiSel)];
        }
        FillGaicyouki(r);
        // FillGaicyouki has just selected the first entry. Taking that back lets a stored system
        // missing from the list show as nothing chosen, and PlanRecord then leaves its fields
        // alone.
        r.GaicyoukiSel = -1;
        const int gf = rec.GaicyoukiKeitouFloorID.Int(), gi = rec.GaicyoukiKeitouID.Int();
        // Floor and system packed into one number, which can be compared with an entry's Key().
        r.WantGaicyouki = MakeLong(static_cast<int16_t>(gf), static_cast<int16_t>(gi));
        if (r.Gaicyouki) {
            const std::vector<KeitouListEntry>& items = r.Gaicyouki->Items;
            for (size_t k = 0; k < items.size() && r.GaicyoukiSel < 0; ++k)
                if (items[k].FloorID == gf && items[k].KeitouID == gi) r.GaicyoukiSel = static_cast<int>(k);
        }
    }
    // Taken once all rows are filled: from here on any difference from these values counts as the
    // user's edit.
    for (size_t i = 0; i < rows_.size() && i < shown_.size(); ++i) {
        Shown& s = shown_[i];
        s.System = rows_[i].System;
        s.Keishiki = rows_[i].KeishikiSel;
        s.Gaicyouki = rows_[i].GaicyoukiSel;
        s.KeishikiText = Text(static_cast<int>(i), ColKeishiki);
        s.KeishikiDistributed = Distributed(rows_[i]);
        s.GaicyoukiText = Text(static_cast<int>(i), ColGaicyouki);
        s.GaicyoukiKey = rows_[i].WantGaicyouki;
    }
}

// Compares positions with those loaded, so a cell changed and then changed back counts as not
// edited.
bool ShituKakuninModel::PlanEdited(int row) const
{
    const Row& r = RowAt(row);
    const Shown& s = shown_.at(static_cast<size_t>(row));
    return r.System != s.System || r.KeishikiSel != s.Keishiki || r.GaicyoukiSel != s.Gaicyouki;
}

bool ShituKakuninModel::RoomEdited(int row) const
{
    const Row& r = RowAt(row);
    const Shown& s = shown_.at(static_cast<size_t>(row));
    return r.Use != s.Use || r.Holiday != s.Holiday || r.Hours != s.Hours;
}

// Lays the row's selections over the stored record; fields whose cell has nothing selected keep
// their stored value.
KuucyouShituPlan ShituKakuninModel::PlanRecord(int row, const KuucyouShituPlan& stored) const
{
    KuucyouShituPlan out = stored;
    // Type numbers start at 1, positions at 0: the third type is written as 3. A stored 0 with the
    // first type showing stays 0, because StoredKeishikiAt gives position 0 for it. A row set to
    // no system has position -1, so 0 is written.
    if (const KeitouListEntry* e = SelectedEntry(row, ColSystem)) {
        // The entry for no system has KeitouID 0; its floor is written as 0 too, whatever floor
        // the entry carries.
        out.KuucyoukiKeitouFloorID.SetInt(e->KeitouID == 0 ? 0 : e->FloorID);
        out.KuucyoukiKeitouID.SetInt(e->KeitouID);
        // A stored type the row shows as stored stays as written: none
        // chosen (0) is the list's first type, as the runs and the room
        // dialog read it, and the floor plans write it for rooms drawn.
        const Row& r = RowAt(row);
        // A system of another kind than a distributed unit leaves the
        // room's type as the room had it: the runs read it only for a
        // distributed unit, and a move back finds it.
        if (e->KeitouID != 0 && !Distributed(r))
            out.BunsankiKeishikiID.SetInt(r.WantKeishikiN);
        else if (!(r.Keishiki && r.KeishikiSel == StoredKeishikiAt(stored.BunsankiKeishikiID.Int(), *r.Keishiki)))
            out.BunsankiKeishikiID.SetInt(r.KeishikiSel + 1);
    }
    // Null when nothing is selected, which keeps an outdoor-air system that the list does not
    // offer.
    if (const KeitouListEntry* e = SelectedEntry(row, ColGaicyouki)) {
        out.GaicyoukiKeitouFloorID.SetInt(e->FloorID);
        out.GaicyoukiKeitouID.SetInt(e->KeitouID);
    }
    return out;
}

// Names the rooms, and their columns, whose stored settings a save with mend would change although
// the user did not touch them. Nothing is written here.
std::vector<std::string> ShituKakuninModel::Mends() const
{
    std::vector<std::string> mends;
    // Lists made from a file the runs refuse mend nothing: only the user's edits are written.
    if (rows_.empty() || !InRange(current_, plans_.size()) || !loadNotice_.empty()) return mends;
    WorkFileHandle file(HeimenzuPlanFile(plans_[static_cast<size_t>(current_)]), true, KuucyouShituPlan::Length);
    for (size_t row = 0; row < rows_.size(); ++row) {
        // Edited rows are saved with or without mend, so they are not part of the question.
        if (PlanEdited(static_cast<int>(row))) continue;
        KuucyouShituPlan rec;
        GetHeimenzu3Rec(file, rows_[row].Data + 1, rec);
        const KuucyouShituPlan out = PlanRecord(static_cast<int>(row), rec);
        if (SameFigures(rec, out)) continue;
        std::string what;
        const auto add = [&what](const char* column) { what += (what.empty() ? "" : "、") + std::string(column); };
        if (rec.KuucyoukiKeitouFloorID.Int() != out.KuucyoukiKeitouFloorID.Int() ||
            rec.KuucyoukiKeitouID.Int() != out.KuucyoukiKeitouID.Int())
            add("系統");
        if (rec.BunsankiKeishikiID.Int() != out.BunsankiKeishikiID.Int()) add("取付型式");
        if (rec.GaicyoukiKeitouFloorID.Int() != out.GaicyoukiKeitouFloorID.Int() ||
            rec.GaicyoukiKeitouID.Int() != out.GaicyoukiKeitouID.Int())
            add("外調機系統");
        mends.push_back(FloorText(static_cast<int>(row)) + ": " + rows_[row].Name + " (" + what + ")");
    }
    return mends;
}

// Turns a stored type number into a list position, -1 if it names none. With four types, 3 gives
// 2, 0 gives 0 and 5 gives -1.
int ShituKakuninModel::StoredKeishikiAt(int n, const std::vector<std::string>& types)
{
    // The runs read none chosen as the family's first type ("00").
    if (n == 0) return types.empty() ? -1 : 0;
    return n >= 1 && n <= static_cast<int>(types.size()) ? n - 1 : -1;
}

// Sets the type list of the row's system and picks an entry. With stored set, n is the number from
// the file and 0 means the first type; otherwise 0 means that no type was chosen before.
void ShituKakuninModel::FillKeishiki(Row& r, int n, bool stored)
{
    // The early returns below leave this state: no list, nothing selected, locked.
    r.Keishiki = nullptr;
    r.KeishikiSel = -1;
    r.KeishikiLocked = true;
    const std::vector<KeitouListEntry>& systems = systemLists_[static_cast<size_t>(r.FloorIndex)];
    if (!InRange(r.System, systems.size())) return;
    const KeitouListEntry& e = systems[static_cast<size_t>(r.System)];
    // NetugenSystemNo counts from 1 and is used less 1 as an index into the two unit sets, so
    // other values must stop here.
    if (e.KeitouID == 0 || e.NetugenSystemNo < 1 || e.NetugenSystemNo > 2) return;
    const PlanUnit* unit = units_[static_cast<size_t>(e.NetugenSystemNo - 1)].Unit(e.KuucyoukiKubun);
    if (!unit || unit->Types.empty()) return;
    // Points into units_, so every row has to be filled again after units_ is replaced, as
    // LoadPlan does.
    r.Keishiki = &unit->Types;
    r.KeishikiLocked = false;
    const int size = static_cast<int>(unit->Types.size());
    const int def = units_[static_cast<size_t>(e.NetugenSystemNo - 1)].DefaultKeishikiID;
    // With three types and default 2, a stored 0 selects position 0 and a stored 5 falls to the
    // default, position 1. Not stored, n = 0 also takes position 1, but with default 0 it selects
    // nothing.
    if (const int at = stored ? StoredKeishikiAt(n, unit->Types) : n >= 1 && n <= size ? n - 1 : -1; at >= 0)
        r.KeishikiSel = at;
    // A new system with no type chosen before shows its default, if any.
    else if (!stored && n == 0 && def == 0) r.KeishikiSel = -1;
    // A position the new list lacks takes the default, else the first entry.
    else r.KeishikiSel = def >= 1 && def <= size ? def - 1 : 0;
}

// Sets the outdoor-air list that goes with the row's system; without a system the row has none.
void ShituKakuninModel::FillGaicyouki(Row& r)
{
    r.Gaicyouki.reset();
    r.GaicyoukiSel = -1;
    const std::vector<KeitouListEntry>& systems = systemLists_[static_cast<size_t>(r.FloorIndex)];
    if (!InRange(r.System, systems.size())) return;
    // The first lookup inserts an empty pointer, filled just below; further rooms of the same
    // group and system then share that one list.
    std::shared_ptr<const GaicyoukiChoices>& cached = gaicyoukiCache_[{r.FloorIndex, r.System}];
    if (!cached)
        cached = std::make_shared<const GaicyoukiChoices>(
            GaicyoukiChoicesFor(keitou_, floors_, FloorIdOf(r), systems[static_cast<size_t>(r.System)]));
    r.Gaicyouki = cached;
    // Only a starting choice: LoadPlan and FillKept replace it with the room's own system where
    // the list has it.
    r.GaicyoukiSel = 0;
    r.GaicyoukiLocked = cached->Locked;
}

// A row with no system chosen counts as not distributed. The answer decides whether the type shown
// is the room's own or merely that of the system's list.
bool ShituKakuninModel::Distributed(const Row& r) const
{
    const KeitouListEntry* e = InRange(r.FloorIndex, systemLists_.size()) &&
                                       InRange(r.System, systemLists_[static_cast<size_t>(r.FloorIndex)].size())
                                   ? &systemLists_[static_cast<size_t>(r.FloorIndex)][static_cast<size_t>(r.System)]
                                   : nullptr;
    return e && e->KuucyoukiKubun == 2;
}

// Refills both lists after a change of system and selects again what the room had, as far as the
// new lists offer it.
void ShituKakuninModel::FillKept(Row& r)
{
    const std::string want = r.WantKeishiki;
    const int wantN = r.WantKeishikiN;
    // Selects the new system's default first, which stands if the type wanted is not found.
    FillKeishiki(r, 0, false);
    if (r.Keishiki) {
        const std::vector<std::string>& types = *r.Keishiki;
        if (const int at = KeptTypePosition(types, want, wantN); at >= 0) r.KeishikiSel = at;
        // FillKeishiki may leave -1 when there is no default; the list position used below must be
        // valid.
        if (r.KeishikiSel < 0) r.KeishikiSel = 0;
        // Only a distributed unit's type is the room's: another kind's list
        // shows its own while the room's stays as it had it.
        if (Distributed(r)) {
            // The type now showing becomes the one to look for at the next change. If the stored
            // number was 2 and the type now sits at position 3, the number becomes 4.
            r.WantKeishiki = types[static_cast<size_t>(r.KeishikiSel)];
            // The number as stored where it still names the type (0: the first).
            if (StoredKeishikiAt(wantN, types) != r.KeishikiSel) r.WantKeishikiN = r.KeishikiSel + 1;
        }
    }
    FillGaicyouki(r);
    // WantGaicyouki itself is not changed, so moving back to the earlier system can find the
    // room's outdoor-air system again.
    if (r.Gaicyouki)
        if (const int at = KeptOutdoorPosition(*r.Gaicyouki, r.WantGaicyouki); at >= 0) r.GaicyoukiSel = at;
}

// Tells which shown settings were lost through changes of system, one line per room. Rows whose
// system is unchanged, or that had or have none selected, are left out.
std::vector<std::string> ShituKakuninModel::NotKept() const
{
    std::vector<std::string> lines;
    for (size_t row = 0; row < rows_.size() && row < shown_.size(); ++row) {
        const Row& r = rows_[row];
        const Shown& s = shown_[row];
        if (r.System == s.System || r.System < 0 || s.System < 0) continue;
        std::string what;
        const auto add = [&what](const std::string& text) { what += (what.empty() ? "" : "、") + text; };
        // A type is lost only between distributed units' lists: a system
        // of another kind keeps the room's as stored.
        const std::string type = Text(static_cast<int>(row), ColKeishiki);
        if (!s.KeishikiText.empty() && s.KeishikiDistributed && Distributed(r) && type != s.KeishikiText)
            add("取付型式 " + s.KeishikiText + " → " + (type.empty() ? std::string("(なし)") : type));
        const KeitouListEntry* air = SelectedEntry(static_cast<int>(row), ColGaicyouki);
        const int32_t key = air ? air->Key() : 0;
        // An empty text means that no outdoor-air system was showing after loading, so there is
        // nothing to report as lost. Keys are compared because they identify the system, not its
        // label.
        if (!s.GaicyoukiText.empty() && s.GaicyoukiKey != 0 && key != s.GaicyoukiKey)
            add("外調機系統 " + s.GaicyoukiText + " → " + Text(static_cast<int>(row), ColGaicyouki));
        if (!what.empty()) lines.push_back(FloorText(static_cast<int>(row)) + ": " + r.Name + " " + what);
    }
    return lines;
}

std::string ShituKakuninModel::NotKeptText(int plan, const std::vector<std::string>& lines)
{
    return MovedRoomsNotKeptText(PlanText(plan), lines);
}

// Works in two passes: all changed records are collected while reading, and the file is opened for
// writing only if there are some. An error while reading thus leaves the file untouched. Answers
// whether anything was written.
bool ShituKakuninModel::SavePlan(int plan, bool mend)
{
    if (rows_.empty()) return false;
    std::vector<std::pair<int32_t, KuucyouShituPlan>> changed;
    {
        WorkFileHandle file(HeimenzuPlanFile(plan), true, KuucyouShituPlan::Length);
        for (size_t row = 0; row < rows_.size(); ++row) {
            // A look writes nothing: a row the user left alone only on the user's yes.
            if (!mend && !PlanEdited(static_cast<int>(row))) continue;
            const Row& r = rows_[row];
            KuucyouShituPlan rec;
            GetHeimenzu3Rec(file, r.Data + 1, rec);
            const KuucyouShituPlan out = PlanRecord(static_cast<int>(row), rec);
            // Compares figures, not bytes, so a record that differs only in blank against 0 is not
            // rewritten.
            if (!SameFigures(rec, out)) changed.emplace_back(r.Data + 1, out);
        }
    }
    if (changed.empty()) return false;
    bool wrote = false;
    {
        WorkFileHandle file(HeimenzuPlanFile(plan), false, KuucyouShituPlan::Length);
        // The put stands to the left of || so that it runs for every record; the other way round,
        // the first success would skip the rest.
        for (const auto& [n, rec] : changed) wrote = PutHeimenzu3Rec(file, n, rec) || wrote;
    }
    if (wrote) MarkHeatLoadStale();
    return wrote;
}

// Same two passes as SavePlan, but for the rooms' own settings, which do not depend on a plan.
bool ShituKakuninModel::SaveRooms()
{
    if (rows_.empty()) return false;
    std::vector<std::pair<int32_t, ShituRecord>> changed;
    const std::string path = App().WorkDir + "HEIMENZ1.WK$";
    {
        WorkFileHandle file(path, true, ShituRecord::Length);
        for (size_t row = 0; row < rows_.size(); ++row) {
            if (!RoomEdited(static_cast<int>(row))) continue;
            const Row& r = rows_[row];
            ShituRecord rec;
            // The record is read afresh and only the fields below are replaced, so the rest of the
            // room's data is carried over.
            GetHeimenzu1Rec(file, r.Data + 1, rec);
            ShituRecord out = rec;
            KuucyouShituCommon& c = out.KuucyouShitu;
            if (InRange(r.Use, uses_.size())) c.ShituYoutoID.SetInt(uses_[static_cast<size_t>(r.Use)].ID);
            // A room count of 0 or blank becomes 1, but only in rooms the user edited.
            if (c.ShituCount.Int() == 0) c.ShituCount.SetInt(1);
            if (InRange(r.Holiday, holidays_.size())) c.KyuujituID.SetInt(holidays_[static_cast<size_t>(r.Holiday)].ID);
            for (int h = 0; h < 2; ++h) c.UntenJikan[h].SetRightText(r.Hours[static_cast<size_t>(h)]);
            if (!SameBytes(rec, out)) changed.emplace_back(r.Data + 1, out);
        }
    }
    if (changed.empty()) return false;
    bool wrote = false;
    {
        WorkFileHandle file(path, false, ShituRecord::Length);
        for (const auto& [n, rec] : changed) wrote = PutHeimenzu1Rec(file, n, rec) || wrote;
    }
    if (wrote) MarkHeatLoadStale();
    return wrote;
}

// A failed plan save does not stop the rooms from being saved. The first error's text is raised at
// the end, after both were tried.
void ShituKakuninModel::Close(bool mend)
{
    std::string failure;
    try {
        if (InRange(current_, plans_.size())) SavePlan(plans_[static_cast<size_t>(current_)], mend);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    try {
        SaveRooms();
    } catch (const std::exception& e) {
        if (failure.empty()) failure = e.what();
    }
    if (!failure.empty()) throw VrkError(failure);
}

// Raises OutOfRange for a bad row number, so callers need not check it. The reference does not
// outlive a new LoadRooms.
const ShituKakuninModel::Row& ShituKakuninModel::RowAt(int row) const
{
    if (!InRange(row, rows_.size())) throw VrkError(RuntimeError::OutOfRange);
    return rows_[static_cast<size_t>(row)];
}

ShituKakuninModel::Row& ShituKakuninModel::At(int row)
{
    if (!InRange(row, rows_.size())) throw VrkError(RuntimeError::OutOfRange);
    return rows_[static_cast<size_t>(row)];
}

std::string ShituKakuninModel::FloorText(int row) const
{
    const FloorGroup& g = floors_[static_cast<size_t>(RowAt(row).FloorIndex)];
    return GetFloorRangeText(g.FloorFrom, g.FloorTo);
}

// The list belongs to the floor group and is shared by its rows; the reference holds until the
// next plan is loaded.
const std::vector<KeitouListEntry>& ShituKakuninModel::SystemItems(int row) const
{
    const Row& r = RowAt(row);
    if (!InRange(r.FloorIndex, systemLists_.size())) return kNoEntries;
    return systemLists_[static_cast<size_t>(r.FloorIndex)];
}

// Null when the column has no valid selection, and for the columns other than the two system ones.
// The pointer leads into the current plan's lists and must not be kept across LoadPlan.
const KeitouListEntry* ShituKakuninModel::SelectedEntry(int row, int col) const
{
    const Row& r = RowAt(row);
    if (col == ColSystem) {
        const std::vector<KeitouListEntry>& items = SystemItems(row);
        return InRange(r.System, items.size()) ? &items[static_cast<size_t>(r.System)] : nullptr;
    }
    if (col == ColGaicyouki && r.Gaicyouki && InRange(r.GaicyoukiSel, r.Gaicyouki->Items.size()))
        return &r.Gaicyouki->Items[static_cast<size_t>(r.GaicyoukiSel)];
    return nullptr;
}

// The order must match the positions that Selected answers, since Text picks its entry by them.
std::vector<std::string> ShituKakuninModel::Items(int row, int col) const
{
    const Row& r = RowAt(row);
    std::vector<std::string> items;
    switch (col) {
    case ColUse:
        for (const ShituYoutoItem& u : uses_) items.push_back(u.Name);
        break;
    case ColHoliday:
        for (const KyuujituItem& h : holidays_) items.push_back(h.Name);
        break;
    case ColSystem:
        for (const KeitouListEntry& e : SystemItems(row)) items.push_back(RTrim(e.Label));
        break;
    case ColKeishiki:
        if (r.Keishiki) items = *r.Keishiki;
        break;
    case ColGaicyouki:
        if (r.Gaicyouki)
            for (const KeitouListEntry& e : r.Gaicyouki->Items) items.push_back(RTrim(e.Label));
        break;
    default:
        break;
    }
    return items;
}

int ShituKakuninModel::Selected(int row, int col) const
{
    const Row& r = RowAt(row);
    switch (col) {
    case ColUse: return r.Use;
    case ColHoliday: return r.Holiday;
    case ColSystem: return r.System;
    case ColKeishiki: return r.KeishikiSel;
    case ColGaicyouki: return r.GaicyoukiSel;
    default: return -1;
    }
}

// The stored number of a use or holiday that its list lacks. It is 0 when an entry is selected,
// for other columns, and also when 0 was stored.
int ShituKakuninModel::KeptNumber(int row, int col) const
{
    const Row& r = RowAt(row);
    if (col == ColUse && r.Use < 0) return r.StoredUse;
    if (col == ColHoliday && r.Holiday < 0) return r.StoredHoliday;
    return 0;
}

std::string ShituKakuninModel::Text(int row, int col) const
{
    const Row& r = RowAt(row);
    switch (col) {
    case ColFloor: return FloorText(row);
    case ColName: return r.Name;
    case ColStart: return r.Hours[0];
    case ColTilde: return "～";
    case ColEnd: return r.Hours[1];
    default: {
        const int sel = Selected(row, col);
        // Nothing selected, or a column without a list, shows as empty text.
        if (sel < 0) return {};
        const std::vector<std::string> items = Items(row, col);
        return InRange(sel, items.size()) ? items[static_cast<size_t>(sel)] : std::string();
    }
    }
}

// The locks of the type and outdoor-air cells differ by row and are set when their lists are
// filled.
bool ShituKakuninModel::Locked(int row, int col) const
{
    const Row& r = RowAt(row);
    if (col == ColKeishiki) return r.KeishikiLocked;
    if (col == ColGaicyouki) return r.GaicyoukiLocked;
    return col == ColName || col == ColTilde;
}

void ShituKakuninModel::Choose(int row, int col, int index)
{
    Row& r = At(row);
    if (Locked(row, col)) return;
    // A position outside the list falls to the first entry, and only an empty list gives -1: with
    // three entries 1 stays 1, while 7 and -1 become 0.
    const auto pick = [index](size_t size) { return size == 0 ? -1 : InRange(index, size) ? index : 0; };
    switch (col) {
    case ColUse:
        r.Use = pick(uses_.size());
        if (r.Use >= 0) {
            const ShituYoutoItem& u = uses_[static_cast<size_t>(r.Use)];
            // Choosing a use replaces both hours with that use's, including hours the user typed
            // before.
            for (size_t h = 0; h < 2; ++h) r.Hours[h] = std::to_string(u.Hours[h]);
        }
        break;
    case ColHoliday: r.Holiday = pick(holidays_.size()); break;
    case ColSystem:
        r.System = pick(SystemItems(row).size());
        // Needs the new System, as both dependent lists are derived from it.
        FillKept(r);
        break;
    case ColKeishiki:
        if (r.Keishiki) {
            r.KeishikiSel = pick(r.Keishiki->size());
            // Under another kind of system the choice is only shown: the room's remembered type
            // stays, and PlanRecord writes that one.
            if (r.KeishikiSel >= 0 && Distributed(r)) {
                r.WantKeishiki = (*r.Keishiki)[static_cast<size_t>(r.KeishikiSel)];
                r.WantKeishikiN = r.KeishikiSel + 1;
            }
        }
        break;
    case ColGaicyouki:
        if (r.Gaicyouki) {
            r.GaicyoukiSel = pick(r.Gaicyouki->Items.size());
            // Remembered so that a later change of system looks for the user's choice and not for
            // the one loaded.
            if (r.GaicyoukiSel >= 0) r.WantGaicyouki = r.Gaicyouki->Items[static_cast<size_t>(r.GaicyoukiSel)].Key();
        }
        break;
    default: break;
    }
}

// Columns other than the two hours are ignored, but a bad row number raises an error even then.
void ShituKakuninModel::SetHour(int row, int col, std::string_view text)
{
    Row& r = At(row);
    if (col != ColStart && col != ColEnd) return;
    r.Hours[col == ColStart ? 0 : 1] = NormaliseHour(text);
}

void ShituKakuninModel::FilterHourKey(const TextEditState& edit, int& key)
{
    NumericKeyPress(edit, key, "##", 24, 0);
}

// Redirects a move onto a column that takes no input. The name leads to the use; the tilde is
// stepped over, to the end hour when coming from a lower column and otherwise to the start hour.
int ShituKakuninModel::EnterColumn(int from, int to)
{
    if (to == ColName) return ColUse;
    if (to == ColTilde) return from < ColTilde ? ColEnd : ColStart;
    return to;
}
