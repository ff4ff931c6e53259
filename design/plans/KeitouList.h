#pragma once
// The air-conditioning systems of a plan as the room dialog and the room
// review offer them to a room: each system a 59-byte list entry whose codes
// stand at fixed byte positions behind a 50-byte label, the systems a room
// of a floor may be served by, and the outdoor-air systems it may take.
#include "design/plans/FloorGroups.h"
#include "design/plans/PlanUnits.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KeitouRecord;

// A system record that indexes something only within these ranges; one
// outside is left out of every list and its cells are never written.
inline constexpr int kMaxKeitouID = 10;
bool IsValidKeitou(const KeitouRecord& r);

// One entry (Shift-JIS byte columns from 0): label 0-49, heat-source system
// 50, floor group's list position 51-52, FloorID 53-54, KeitouID 55-56, unit
// kind 57, "1" at 58 when the system has an outdoor-air provider. A fixed
// item of the outdoor-air list has blank codes but its KeitouID.
struct KeitouListEntry {
    static constexpr int Length = 59, LabelLength = 50;
    std::string Label;
    int16_t NetugenSystemNo = 0;
    int16_t FloorIndex = 0;
    int16_t FloorID = 0;
    int16_t KeitouID = 0;
    int16_t KuucyoukiKubun = 0;
    bool GaikiSyori = false;
    bool Fixed = false;

    // The 59-byte text (UTF-8 whose Shift-JIS form is 59 bytes).
    std::string Text() const;
    // Any text, blank-padded to 59 bytes; a blank field reads as 0.
    static KeitouListEntry Parse(std::string_view text);
    // (FloorID, KeitouID) as one list key, FloorID in the high 16 bits.
    int32_t Key() const;
};

// The two label forms: the room dialog's (the name padded to 20 bytes) and
// the room review's (the name trimmed); both end in the whole unit name, the
// label cut to its 50 bytes on a whole character.
enum class KeitouLabelForm { RoomDialog, RoomReview };
std::string KeitouLabel(KeitouLabelForm form, int16_t floorFrom, int slot, const KeitouRecord& r,
                        const std::string& unitName);

struct PlanKeitouList {
    std::vector<KeitouListEntry> Systems;    // every valid system, floor group by group
    std::vector<KeitouListEntry> Kuucyouki;  // those of unit kind 1 or 2
    std::vector<KeitouListEntry> Gaicyouki;  // kinds 3 and 4 no system names as its outdoor-air provider
};

// KEITOU.WK<plan> read over the floor groups (slots 1 to 10, ended by the
// first KeitouID 0).
PlanKeitouList ReadPlanKeitouList(int plan, const std::vector<FloorGroup>& floors,
                                  const std::array<PlanUnitScheme, 2>& units, KeitouLabelForm form);

// The systems offered to a room of the floor: its own floor's of kinds 1 and
// 2, and when none of those is an AC unit (kind 1) also the AC units of
// every other single-storey group (the roof included).
std::vector<KeitouListEntry> KuucyoukiChoices(const PlanKeitouList& list, const std::vector<FloorGroup>& floors,
                                              int floorId);

struct GaicyoukiChoices {
    std::vector<KeitouListEntry> Items;  // fixed items first
    bool Locked = false;                 // the system brings its own outdoor-air treatment
};
// The outdoor-air systems offered to a room of the floor served by `system`:
// "(空調系統に含む)" (0, 0) for an AC unit, else "(天井扇)" (0, 0) and
// "(全熱交換器)" (0, -1); then, unless the system has a provider, the floor's
// own candidates, and for a kind (outdoor-air unit, or heat exchanger) the
// floor lacks, that kind's candidates of every other single-storey group.
GaicyoukiChoices GaicyoukiChoicesFor(const PlanKeitouList& list, const std::vector<FloorGroup>& floors, int floorId,
                                     const KeitouListEntry& system);

// What a room moved to another system keeps, where the new system offers
// it: its unit type, the entry of the type's name or else its position as
// stored (`number`, 0 the first type); its outdoor-air system, the entry of
// its codes in a list the system leaves open. -1 where the list holds
// neither (the default, or the first entry, then stands).
int KeptTypePosition(const std::vector<std::string>& types, const std::string& name, int number);
int KeptOutdoorPosition(const GaicyoukiChoices& choices, int32_t key);

// The words naming what rooms moved to another system of a plan
// ("プラン１") could not keep there, a line each with before and after
// ("1～9F: 客室 外調機系統 [RF01] … → (天井扇)"); "" where nothing was lost.
std::string MovedRoomsNotKeptText(const std::string& plan, const std::vector<std::string>& lines);
