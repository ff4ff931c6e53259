#pragma once
// Phases 冷却塔, その他機器, 連動資材 and 付帯工事 of the initial-cost run on
// the current system's bill of materials: the towers for the heat the units
// reject, the water heat exchanger and oil tanks, the materials that go with
// each model, and the storage-tank works and foundations. Capacities of the
// catalogue are kW (oil tanks L), so peak loads (W) are turned into kW
// before a model is chosen. Errors reach the caller, which ends the phase.
#include <cstdint>

namespace dao {
class Recordset;
}
class clsCalcKeisuu;
class clsInitialBuzai;
class InitialWorkData;

namespace initialcost {

// The towers of the system's tower type, sized per unit model or once for
// all units (kinds 4 and 6), or from the peak cooling load when no cooling
// unit was recorded.
void CalcReikyakutou(InitialWorkData& data, clsInitialBuzai& buzai, const clsCalcKeisuu& keisuu, int systemType);
// The water heat exchanger (row-8 option) and the oil tanks of an oil-fired source.
void CalcSonotaKiki(const InitialWorkData& data, clsInitialBuzai& buzai, const clsCalcKeisuu& keisuu);
// The linked materials of every model counted so far, from the open
// BuzaiBunruiRendouShizai table.
void CalcRendouShizai(clsInitialBuzai& buzai, dao::Recordset& links);
// The tank works of a storage tank (the volume the heat-source phase wrote)
// and the foundations.
void CalcFutaiKouji(const InitialWorkData& data, clsInitialBuzai& buzai);

}  // namespace initialcost
