#pragma once
// The holders of a plan's list of energy users (RCCBLIST) that the estimate
// gives what it sizes itself, where the plan decides them: the fans and
// total heat exchangers of the systems and rooms that take in outdoor air
// themselves, the rooms' ceiling fans, each humidifying system's humidifier
// and the humidifiers' own steam generator. Found by the phases' own rules
// (DuctPhase::IntakeHolders, HumidifiersOf) on the plan's files as the
// estimate reads them, and kept where the catalogue makes every model the
// phase may choose an energy user the estimate lists. How many units each
// holds is the phases' sizing, not the plan's: it is not given.
#include <string>
#include <vector>

namespace initialcost {

struct SizedHolder {
    // The phase that adds it and when: the duct phase adds the rooms' own
    // intakes in its walk over the rooms, the systems' after every room;
    // the humidifier phase adds its own whenever it runs.
    enum class Phase { DuctRooms, DuctSystems, Humidifiers };
    Phase From = Phase::DuctRooms;
    int Netugen = 0;                      // 1 main, 2 sub
    std::vector<std::string> Codes;       // the categories, one of which holds it
    int Floor = 0, Keitou = 0, Room = 0;  // floor index (-1 the whole system), system, room
};

// A system of a humidifying plan whose rooms need humidity and that no
// system can hold a humidifier for, as the humidifier phase names it: its
// heat-source system, floor row and system ID.
struct HeldByNone {
    int Netugen = 0, FloorID = 0, KeitouID = 0;
};

// Those of the plan, each heat-source system's in the order its phases add
// them; with `heldByNone`, the systems the humidifier phase names so too.
// Reads only; a file or master table that cannot be read raises.
std::vector<SizedHolder> SizedHolders(int plan, std::vector<HeldByNone>* heldByNone = nullptr);

}  // namespace initialcost
