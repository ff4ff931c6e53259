#pragma once
// What the air-conditioning window keeps for each plan (1 to 3) and system
// (main, sub) beside its grid: the heat sources the options were built for
// and what the catalogue gave for them.
#include "core/HeatSourceCatalogue.h"
#include "design/systems/SecchiPosition.h"

#include <array>
#include <cstdint>
#include <string>

struct KuucyouSystemWork {
    // Cooling and heating source type and energy; a sub combined with the
    // main keeps 0 and 0, so it is not present in this window.
    int16_t NetugenSystemID[2] = {0, 0};
    int16_t NetugenEnergyID[2] = {0, 0};
    bool OnnetuKashituKanou = false;  // the heating source is a steam boiler (class "0051…")
    EquipmentGroups BuzaiBunruiCode;  // class of each equipment group, empty when none
    // By humidifier method (KashitukiHoushiki): the pair's set holds its
    // humidifiers' class, so they can be priced.
    std::array<bool, 4> KashitukiKanou{};
    SecchiPosition Secchi[2];         // 0 the AC unit, 1 the outdoor-air equipment
    int16_t SecchiIchiBit[2] = {0, 0};

    // Either source type set.
    bool Present() const { return NetugenSystemID[0] != 0 || NetugenSystemID[1] != 0; }
};

using KuucyouSystemWorkTable = std::array<std::array<KuucyouSystemWork, 2>, 3>;
