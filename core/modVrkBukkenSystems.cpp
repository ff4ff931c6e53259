/*
 * Removes a system from the open work files. DeleteKeitou finds it among the ten records of its
 * group, has ClearShituKeitou drop the references to it, then closes the gap in the group. Both
 * check group and number before they touch a file.
 */
#include "core/modVrkBukkenUtilities.h"

#include "base/VrkError.h"
#include "core/modFileBukken.h"


// ---- Systems ---------------------------------------------------------------

namespace {

constexpr int kFloorCount = 21;
constexpr int kRoomsPerFloor = 500;
constexpr int kSystemsPerGroup = 10;

void RequireSystem(int16_t group, int16_t number)
{
    // Also keeps the ShaftNo index [group][number - 1] in bounds.
    if (group < 0 || group >= kFloorCount || number < 1 || number > kSystemsPerGroup)
        throw VrkError(RuntimeError::OutOfRange);
}

}  // namespace

bool ClearShituKeitou(int16_t rooms, int16_t assignments, int16_t cells, int16_t group, int16_t number)
{
    RequireSystem(group, number);
    bool changed = false;
    for (int f = 0; f < kFloorCount; ++f) {
        for (int s = 0; s < kRoomsPerFloor; ++s) {
            // Record numbers start at 1: f = 2 and s = 3 give 2 * 500 + 3 + 1 = 1004.
            const int32_t recordNo = f * kRoomsPerFloor + s + 1;
            ShituRecord room;
            GetRecord(rooms, recordNo, room);
            // A room number of 0 ends the floor's list; its later slots are not read.
            if (room.ShituNo.Value() == 0) break;
            if (room.ShituType.Value() != 0) continue;
            KuucyouShituPlan plan;
            GetRecord(assignments, recordNo, plan);
            if (plan.KuucyoukiKeitouFloorID.Value() == group && plan.KuucyoukiKeitouID.Value() == number) {
                plan.KuucyoukiKeitouFloorID.Clear();
                plan.KuucyoukiKeitouID.Clear();
                plan.BunsankiKeishikiID.Clear();
                changed = true;
            }
            if (plan.GaicyoukiKeitouFloorID.Value() == group && plan.GaicyoukiKeitouID.Value() == number) {
                plan.GaicyoukiKeitouFloorID.Clear();
                plan.GaicyoukiKeitouID.Clear();
                changed = true;
            }
            PutRecord(assignments, recordNo, plan);
        }
        HeimenzuFloorRecord floor;
        GetRecord(cells, f + 1, floor);
        floor.ShaftNo[group][number - 1].Clear();
        PutRecord(cells, f + 1, floor);
    }
    return changed;
}

void DeleteKeitou(int16_t system, int16_t keitou, int16_t rooms, int16_t assignments, int16_t cells,
                  int16_t group, int16_t number)
{
    RequireSystem(group, number);
    // Group 2 starts at record 21.
    const int32_t first = group * kSystemsPerGroup + 1;
    for (int k = 0; k < kSystemsPerGroup; ++k) {
        KeitouRecord record;
        GetRecord(keitou, first + k, record);
        if (record.KeitouID.Value() == 0) return;
        if (record.KeitouID.Value() != number) continue;

        // Done before the records move: if it throws, the system is still in its group and can be
        // deleted again.
        ClearShituKeitou(rooms, assignments, cells, group, number);
        std::string image(KeitouRecord::Length, ' ');
        for (int j = k; j < kSystemsPerGroup - 1; ++j) {
            GetRecordBytes(keitou, first + j + 1, image);
            PutRecordBytes(keitou, first + j, image);
        }
        // Without this the last slot would repeat the record just moved up from it. For a system
        // in the last slot the loop does nothing and this alone removes it.
        PutRecordBytes(keitou, first + kSystemsPerGroup - 1, std::string(KeitouRecord::Length, ' '));
        return;
    }
}
