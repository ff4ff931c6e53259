/*
 * Edits the system records of a plan's KEITOU.WK file, which holds a fixed run of slots for each
 * floor group. A group's records stand together from its first slot, and the first slot with ID 0
 * ends it; reading, adding and numbering all rely on this. IDs are unique only within their group,
 * so a system is named by floor and ID together. Deleting systems and giving humidifiers first
 * collect their targets through a read-only handle, then open the file for writing only if there
 * are some.
 */
#include "design/systems/KeitouSync.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modUtilities.h"
#include "core/ProjectFile.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"
#include "platform/MessageLists.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kFloorGroups = 21;
constexpr int16_t kMaxPiping = 210;

std::string PlanFile(const char* name, int plan)
{
    return App().WorkDir + GetPlanFileName(name, plan);
}

// A floor ID is used both as an index into arrays of 21 and to work out record numbers, so
// anything outside 0 to 20 must be skipped before either use.
bool ValidGroup(int g)
{
    return g >= 0 && g < kFloorGroups;
}

// The group's systems in record order, up to the first without an ID.
std::vector<KeitouRecord> ReadGroup(int16_t keitou, int g)
{
    std::vector<KeitouRecord> group;
    for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
        KeitouRecord r;
        GetRecord(keitou, SystemRecords::Keitou(g, k), r);
        // Stopping here keeps the position in the vector equal to the slot in the group, which
        // GiveKeitouHumidifiers needs to write records back.
        if (r.KeitouID.Int() == 0) break;
        group.push_back(r);
    }
    return group;
}

}  // namespace

void NoteRoomsOfKeitou(const FloorTable& table, int16_t rooms, int16_t assignments, int plan, int16_t floorId,
                       int16_t id, std::vector<std::string>& out)
{
    for (const FloorTableEntry& f : table) {
        if (!ValidGroup(f.FloorID)) continue;
        for (int n = 0; n < HeimenzuRecords::RoomsPerFloor; ++n) {
            ShituRecord r;
            GetHeimenzu1Rec(rooms, HeimenzuRecords::Shitu(f.FloorID, n), r);
            // The first record without a room number ends the floor's rooms.
            if (r.ShituNo.Int() == 0) break;
            // Only rooms of type 0 are air-conditioned and can have an assignment worth naming.
            if (r.ShituType.Int() != 0) continue;
            KuucyouShituPlan a;
            // The plan's assignments use the same record number as the room itself.
            GetHeimenzu3Rec(assignments, HeimenzuRecords::Shitu(f.FloorID, n), a);
            // Floor and ID must both match, as ID 2 exists on many floors. Either the AC-unit or
            // the outdoor-air system is enough.
            if ((a.KuucyoukiKeitouFloorID.Int() == floorId && a.KuucyoukiKeitouID.Int() == id) ||
                (a.GaicyoukiKeitouFloorID.Int() == floorId && a.GaicyoukiKeitouID.Int() == id)) {
                const std::string room = "プラン" + std::to_string(plan) + " " + GetFloorRangeText(f.First, f.Last) +
                                         ": " + RTrim(r.ShituName.Text());
                // A room losing two systems is named once; two rooms with the same name on one
                // floor also share one entry.
                if (std::find(out.begin(), out.end(), room) == out.end()) out.push_back(room);
            }
        }
    }
}

std::string UnsetRoomsText(const std::string& cause, const std::vector<std::string>& rooms)
{
    // "ため" follows the cause directly, so the cause must end in a plain verb form, such as
    // "熱源システムが変わった".
    return cause + "ため、次の空調室の空調系統の設定が外れ、「熱負荷計算」が未完了に戻りました。" +
           ListedLines(rooms, "    ") +
           "\r\n\r\n「室設定内容確認」で空調室の空調系統を設定し直し、「熱負荷計算」から計算をやり直してください。";
}

void SyncHeimenzuSystem(const FloorTable& table, int16_t systemFile, int plan, int16_t system, int16_t kind,
                        std::vector<std::string>* unset)
{
    // The systems to delete, found first: with none, no file is opened for
    // writing, so that none is made that was not there.
    const std::string keitouPath = PlanFile("KEITOU.WK", plan);
    if (!fileio::Exists(keitouPath)) return;
    std::vector<std::pair<int, int16_t>> doomed;
    {
        // The block closes this read-only handle before the same file is opened for writing below.
        WorkFileHandle keitou(keitouPath, true, KeitouRecord::Length);
        for (const FloorTableEntry& e : table) {
            if (!ValidGroup(e.FloorID)) continue;
            for (const KeitouRecord& r : ReadGroup(keitou, e.FloorID)) {
                const int id = r.KeitouID.Int();
                // An ID outside 1 to 10 names no system: leave it alone.
                if (id < 1 || id > SystemRecords::KeitouPerFloor) continue;
                if (r.NetugenSystemNo.Int() == system && r.KuucyoukiKubun.Int() == kind)
                    doomed.emplace_back(e.FloorID, static_cast<int16_t>(id));
            }
        }
    }
    if (doomed.empty()) return;
    WorkFileHandle keitou(keitouPath, false, KeitouRecord::Length);
    WorkFileHandle rooms(App().WorkDir + "HEIMENZ1.WK$", false, ShituRecord::Length);
    WorkFileHandle assignments(PlanFile("HEIMENZ3.WK", plan), false, KuucyouShituPlan::Length);
    WorkFileHandle cells(PlanFile("HEIMENZ4.WK", plan), false, HeimenzuFloorRecord::Length);
    // The targets are kept by ID, not by slot, because a deletion moves later records up. With IDs
    // 1, 2, 3 in slots 0 to 2, deleting 1 puts 2 in slot 0, and its ID still finds it. The rooms
    // must be noted before DeleteKeitou, which clears the assignments that show them.
    for (const auto& [floorId, id] : doomed) {
        if (unset) NoteRoomsOfKeitou(table, rooms, assignments, plan, floorId, id, *unset);
        DeleteKeitou(systemFile, keitou, rooms, assignments, cells, floorId, id);
    }
}

void SyncKeitouSystem(const FloorTable& table, int plan, int16_t system, int16_t kind, int16_t positionKind,
                      int16_t floorId, int16_t piping, int16_t sequence, bool humidifier)
{
    WorkFileHandle keitou(PlanFile("KEITOU.WK", plan), false, KeitouRecord::Length);

    // The IDs in use are gathered for each group, the piping numbers across all of the table's
    // floors, as one heat-source system's piping can run through several.
    CodeList usedIds[kFloorGroups];
    CodeList usedPiping;
    for (const FloorTableEntry& e : table) {
        if (!ValidGroup(e.FloorID)) continue;
        for (const KeitouRecord& r : ReadGroup(keitou, e.FloorID)) {
            AddIdToList(usedIds[e.FloorID], static_cast<int16_t>(r.KeitouID.Int()));
            if (piping == -1 && r.NetugenSystemNo.Int() == system)
                AddIdToList(usedPiping, static_cast<int16_t>(r.HaikanKeitou1.Int()));
        }
    }
    if (piping == -1) piping = NewIdInList(usedPiping, kMaxPiping);
    if (sequence == -1) sequence = 1;

    // Writes one system into the group's first free slot. Slot and ID need not agree: with IDs 1
    // and 3 present the record goes to slot 2 but gets ID 2.
    auto add = [&](int g) {
        if (!ValidGroup(g)) return;
        for (int k = 0; k < SystemRecords::KeitouPerFloor; ++k) {
            const int32_t recordNo = SystemRecords::Keitou(g, k);
            KeitouRecord r;
            GetRecord(keitou, recordNo, r);
            if (r.KeitouID.Int() != 0) continue;
            const int16_t id = NewIdInList(usedIds[g], SystemRecords::KeitouPerFloor);
            if (id == 0) return;
            // A free slot may still hold old contents besides its zero ID, so it is emptied before
            // the fields are set.
            ClearRecord(r);
            r.KeitouID.SetInt(id);
            r.NetugenSystemNo.SetInt(system);
            r.KuucyoukiKubun.SetInt(kind);
            r.GaikiSyoriFloorID.SetInt(0);
            r.GaikiSyoriKeitouID.SetInt(0);
            r.ReidanKubun.SetInt(3);
            r.Kashituki.SetInt(humidifier && (kind == 1 || kind == 3) ? 1 : 0);
            r.GaikiReibou.SetInt(0);
            r.HaikanHoushiki.SetInt(0);
            r.KikaishituNo.SetInt(0);
            r.ShaftNo.SetInt(0);
            r.HaikanKeitou1.SetInt(piping);
            r.HaikanKeitou2.SetInt(sequence);
            PutRecord(keitou, recordNo, r);
            // Starting at 1, three floors get 1, 2 and 3. A sequence of 0 stays 0 for every
            // system, and a full group leaves this lambda earlier or by the loop's end, without
            // counting.
            if (sequence != 0) ++sequence;
            return;
        }
    };
    // A single floor is taken as given, even the roof's group 0, which the loop over all floors
    // leaves out.
    if (positionKind == 1) {
        add(floorId);
    } else {
        for (const FloorTableEntry& e : table)
            if (e.FloorID != 0) add(e.FloorID);
    }
}

void GiveKeitouHumidifiers(const FloorTable& table, int plan)
{
    const std::string path = PlanFile("KEITOU.WK", plan);
    if (!fileio::Exists(path)) return;
    std::vector<std::pair<int32_t, KeitouRecord>> dry;
    {
        WorkFileHandle keitou(path, true, KeitouRecord::Length);
        for (const FloorTableEntry& e : table) {
            if (!ValidGroup(e.FloorID)) continue;
            const std::vector<KeitouRecord> group = ReadGroup(keitou, e.FloorID);
            for (std::size_t k = 0; k < group.size(); ++k) {
                const int kind = group[k].KuucyoukiKubun.Int();
                // The slot number is kept with a copy of the record, so the whole record can be
                // written back to its place after the reading handle is closed.
                if ((kind == 1 || kind == 3) && group[k].Kashituki.Int() == 0)
                    dry.emplace_back(SystemRecords::Keitou(e.FloorID, static_cast<int>(k)), group[k]);
            }
        }
    }
    if (dry.empty()) return;
    WorkFileHandle keitou(path, false, KeitouRecord::Length);
    for (auto& [recordNo, r] : dry) {
        r.Kashituki.SetInt(1);
        PutRecord(keitou, recordNo, r);
    }
}

void NewHaikanKeitouNo(int plan, int16_t system, int16_t& number, int16_t& sequence)
{
    WorkFileHandle keitou(PlanFile("KEITOU.WK", plan), true, KeitouRecord::Length);
    CodeList used;
    // Goes through all 21 groups and not just a table's floors, so numbers on floors outside the
    // table count as used too. With 1, 2 and 4 in use the result is 3.
    for (int g = 0; g < kFloorGroups; ++g)
        for (const KeitouRecord& r : ReadGroup(keitou, g))
            if (r.NetugenSystemNo.Int() == system) AddIdToList(used, static_cast<int16_t>(r.HaikanKeitou1.Int()));
    number = NewIdInList(used, kMaxPiping);
    sequence = 1;
}
