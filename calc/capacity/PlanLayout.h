#pragma once
// What a plan has that its capacity and cost result files name: the floor
// groups as the runs list them (the roof group first, then the floor rows of
// the building overview), on each the air-conditioning systems and the
// air-conditioned rooms with their settings in the plan, and the plan's two
// heat-source systems with their air-conditioning schemes. The files' rows
// are checked against it: none may name what the plan lacks.
#include "core/records/HeimenzuRecords.h"
#include "core/records/SystemRecords.h"

#include <array>
#include <vector>

struct PlanLayout {
    struct System {
        int KeitouID = 0;
        int Netugen = 0;    // 1 main, 2 sub
        int KikiKubun = 0;  // 1 AC unit, 2 distributed units, 3 outdoor-air unit, 4 heat exchanger
        int GaikiFloorID = 0, GaikiKeitouID = 0;  // the system treating its outdoor air
    };
    struct Room {
        int ShituNo = 0;
        int ShituCount = 1;  // the identical rooms it stands for
        KuucyouShituPlan Assigned;
    };
    struct Floor {
        int FloorID = 0, FloorFrom = 0, FloorTo = 0;
        std::vector<System> Systems;  // in slot order
        std::vector<Room> Rooms;      // air-conditioned, in slot order
    };
    std::vector<Floor> Floors;
    std::array<NetugenSystemRecord, 2> Netugen{};
    std::array<KuucyouSystemRecord, 2> Scheme{};

    // Whether heat-source system 1 (main) or 2 (sub) is defined.
    bool Defined(int netugen) const;
    // The position of the floor group with that FloorID; -1 when none has it.
    int FloorAt(int floorId) const;
    // The floor group the runs total a FloorID's loads and list its units
    // under: the last floor row with that FloorID, the roof (0) when none has it.
    int GroupOf(int floorId) const;
    // The system of the floor group at a position, of the heat-source system
    // when one is given; null when there is none.
    const System* FindSystem(int floor, int keitouId, int netugen = 0) const;
    const Room* FindRoom(int floor, int shituNo) const;
};

// The plan's layout from the work files as they stand (blank where a file
// is missing). A design file of it that is not whole raises VrkError naming
// it: the results are then judged on their own figures, never blamed for it.
PlanLayout ReadPlanLayout(int plan);

// The path of the heat loads (MAXFUKA1 for plan 0, else the plan's MAXFUKA2)
// when they are not whole: missing once the heat-load run has made them, a
// folder in their place, cut, a figure that is no number, or a record the
// run writes missing (MAXFUKA1: each air-conditioned room's; MAXFUKA2: each
// heat source's with systems, and each system's that a room is served by).
// Read as blanks, such loads size no unit and price nothing. "" for whole
// loads, or missing ones not made yet.
std::string NotWholeLoadFile(int plan);
