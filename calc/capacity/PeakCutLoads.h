#pragma once
// The loads F15 shows for the cooling units of a system with a storage
// tank. While the units on the page leave the tank something to store, the
// loads are the peak-cut values they were sized against and the note says
// so; units that meet the peak by themselves leave it nothing, and the
// estimate and the running cost then treat the plan as one without a tank:
// the page shows the full peaks without the note, as after a capacity run
// that sizes the tank 0 m³. Plain C++.
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"

#include <array>
#include <memory>

class clsCalcKeisuu;

struct PeakCutLoads {
    // The page's units cool beside a tank and the day's loads could be read:
    // what they show follows what the tank stores.
    bool Tank = false;
    std::array<double, 2> Cut{};   // W, cooling and heating, beside a tank that stores
    std::array<double, 2> Full{};  // W, the same without a tank
    Maxfuka2Record Day{};          // the heat source's hourly totals, what the tank stores is worked from
    std::shared_ptr<const clsCalcKeisuu> Keisuu;
};

// The loads of the cooling units of heat-source system `system` beside its
// tank, `day` its MAXFUKA2 totals (the record the estimate sizes the tank
// from) and `stored` the loads the capacity run wrote on the units' row:
// its cut values where the run left the tank something to store, else the
// ones a run would write then; the full peaks likewise. A heating load is
// cut only where the tank serves heating and the heating source is not
// sized on the day's heat. Totals that are no numbers leave Tank false.
PeakCutLoads MakePeakCutLoads(const NetugenSystemRecord& system, const Maxfuka2Record& day,
                              const std::array<double, 2>& stored, std::shared_ptr<const clsCalcKeisuu> keisuu);

// Whether cooling units of `capacityKw` rated kW, at the cooling factor
// `factor`, leave the tank anything to store, as the estimate judges it.
// True when it cannot be worked out (the note stays, as before a pick).
bool TankStores(const PeakCutLoads& loads, double capacityKw, double factor);
