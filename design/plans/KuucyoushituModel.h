#pragma once
// What the air-conditioned room dialog "空調室の設定" offers and keeps: the
// room uses with their operating hours and the rule that applies a use's
// defaults, the holiday patterns, the floor groups, and per plan the systems
// offered to a room of the floor shown, their unit types and outdoor-air
// systems, and the choices (`PlanKeitou`) the caller sets and reads back.
// Plain C++: the dialog shows the lists and hands the user's choices over.
#include "design/plans/FloorGroups.h"
#include "design/plans/KeitouList.h"
#include "design/plans/PlanUnits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct KuucyouPlanKeitou {
    int16_t KuucyoukiKeitouFloorID = 0, KuucyoukiKeitouID = 0, BunsankiKeishikiID = 0;
    int16_t GaicyoukiKeitouFloorID = 0, GaicyoukiKeitouID = 0;
};

struct NamedID {
    int16_t ID = 0;
    std::string Name;
};

class KuucyoushituModel {
public:
    // A room keeps its use's ID in two characters.
    static constexpr int16_t kLastRoomUseID = 99;

    // At loading: room uses ("SHITUYOU.WK$"), holiday patterns (master
    // "Kyuujitu") and floor groups. Raises the file's or the master's error.
    void Load();
    const std::vector<NamedID>& RoomUses() const { return uses_; }
    const std::vector<NamedID>& Holidays() const { return holidays_; }
    const std::vector<FloorGroup>& Floors() const { return floors_; }

    // The use chosen (by the user or the caller). When it is not the use
    // applied last, its name and hours replace what the boxes hold.
    struct UseDefaults {
        std::string Name, From, To;
    };
    std::optional<UseDefaults> ChooseShituYouto(int16_t id);
    int16_t AppliedShituYoutoID() const { return applied_; }

    // The per-plan choices, plans 1 to 3 (others raise VrkError).
    KuucyouPlanKeitou& PlanKeitou(int plan);

    // The plan's units and systems for a room of the floor (raises the file's
    // or the master's error).
    void ReadPlan(int plan, int16_t floorId);
    const std::vector<KeitouListEntry>& Systems() const { return systems_; }

    // The unit types of the system and the position to select: the position
    // kept from before when the new list has it, else the scheme's default,
    // else the first; -1 for an empty list.
    struct Keishiki {
        std::vector<std::string> Items;
        int Selected = -1;
    };
    Keishiki KeishikiFor(const KeitouListEntry& system, int kept) const;
    GaicyoukiChoices GaicyoukiFor(const KeitouListEntry& system) const;

    // Where the plan's stored choices stand in the lists: system, unit type
    // and outdoor-air positions, -1 none. A system that is absent selects
    // nothing at all; a unit type or outdoor-air system that is absent falls
    // back to the first entry, except in a locked outdoor-air list.
    struct Selection {
        int System = -1, Keishiki = -1, Gaicyouki = -1;
        // The room's distributed unit's type as a number, stored where the
        // system is of another kind (the runs read it only for a distributed
        // unit, and a move back finds it); -1 keeps the plan's.
        int TypeNumber = -1;
    };
    Selection ShowPlanKeitou(int plan) const;
    // The choices at these positions become the plan's; no system offered
    // gives system (0, 0), type 0 and outdoor air (0, 0); no system chosen
    // from those offered keeps the plan's choices as they were set. A
    // system of another kind than distributed units keeps the room's type
    // (TypeNumber).
    void StorePlanKeitou(int plan, const Selection& s);

    // An hour box's text when it loses the focus: 0 to 24, "0" when empty.
    static std::string NormaliseHour(const std::string& text);

private:
    std::vector<NamedID> uses_, holidays_;
    std::array<std::array<int16_t, 2>, 100> hours_{};
    std::vector<FloorGroup> floors_;
    int16_t applied_ = 0;
    std::array<KuucyouPlanKeitou, 3> plans_{};
    int16_t floorId_ = 0;
    std::array<PlanUnitScheme, 2> units_{};
    PlanKeitouList list_;
    std::vector<KeitouListEntry> systems_;
};
