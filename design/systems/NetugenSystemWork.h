#pragma once
// What the heat-source window keeps for each plan (1 to 3) and system (main,
// sub) beside its grid: the choice the options were last built for, and what
// the catalogue gave for it.
#include "design/systems/SecchiPosition.h"

#include <array>
#include <cstdint>
#include <string>

struct NetugenSystemWork {
    // Codes the options were last built for (cooling, heating); -1 forces a rebuild.
    int16_t NetugenSystemID[2] = {0, 0};
    int16_t NetugenEnergyID[2] = {0, 0};
    std::string BunruiCode[2];           // each source's class, empty when none
    int16_t SecchiIchiBit[2] = {0, 0};   // each source's allowed positions
    SecchiPosition Secchi[2];            // each source's position
    int16_t NetugenSystemKubunID = 0;    // the pair's combination class
    int16_t ReikyakuSecchiIchiBit = 0;   // the cooling tower's allowed positions
    SecchiPosition ReikyakuSecchi;       // (0, 0, 0) without a cooling tower
    std::string ReikyakuCode;            // the cooling tower's class; empty without one
    std::string BuzaiBunruiCode[2];      // AC unit and distributed unit classes
    int16_t HeiyouKanou = 0;             // main only: -1 when a sub may be combined with it
    int16_t ChikunetuSouType = 0;        // main only: 0 none, 1 water tank, 2 ice tank
    int16_t KoriChikunetu = 0;           // main only: nonzero with an ice-storage unit
    int16_t TwoPumpKanou = 0;            // -1 when the pump rows apply
    // The pair and class the plan's record held when the window loaded it
    // (class 0: nothing stored). While the grid names that pair the stored
    // class stands, whatever today's catalogue gives the pair: only the
    // engineer's choice of another pair takes the catalogue's class.
    int16_t LoadedSystemID[2] = {0, 0};
    int16_t LoadedEnergyID[2] = {0, 0};
    int16_t LoadedKubunID = 0;

    // The next choice always rebuilds.
    void ForceRebuild()
    {
        for (int i = 0; i < 2; ++i) NetugenSystemID[i] = NetugenEnergyID[i] = -1;
    }
    bool operator==(const NetugenSystemWork&) const = default;
};

// One per plan and system, zeroed when the window opens.
using NetugenSystemWorkTable = std::array<std::array<NetugenSystemWork, 2>, 3>;

// A SYSTEM record 1 or 2 describes a system when its combination class reads other than 0.
inline bool DescribesSystem(const NetugenSystemRecord& record)
{
    return record.NetugenSystemKubunID.Int() != 0;
}
