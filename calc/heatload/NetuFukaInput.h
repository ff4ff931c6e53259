#pragma once
// What the heat-load engine gathers before its room loop: the floor rows with
// their constructions, the climate region and both design days, the room uses
// and fixed conditions, every plan's SYSTEM records, the total heat
// exchanger's efficiencies; and the air-conditioning systems of every floor
// with the lookups over them. The lookups take the system lists as an
// argument so that other engines can use them on lists of their own.
#include "calc/loads/KisyouData.h"
#include "calc/loads/LoadRecords.h"
#include "calc/loads/OutouKeisuu.h"
#include "calc/loads/SekkeiKishou.h"
#include "core/records/SystemRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dao {
class Database;
}

inline constexpr int kPlanCount = 3;

// One air-conditioning system of a floor in a plan.
struct KeitouData {
    int16_t KeitouID = 0;
    int16_t NetugenSystemNo = 0;  // 1 main, 2 sub heat-source system
    int16_t KikiKubun = 0;        // 1 AC unit, 2 distributed unit, 3 outdoor-air unit, 4 total heat exchanger
    int16_t GaicyouFloorID = 0;   // group of the system treating this system's outdoor air
    int16_t GaicyouKeitouID = 0;  // that system; -1 its own total heat exchanger; 0 none
    int16_t ReidanKubun = 0;      // 1 cooling, 2 heating, 3 both
    bool KashitukiFLG = false;
    bool GaikiReibouFLG = false;
};

// One floor row; index 0 of the list is the roof.
struct FloorData {
    int16_t FloorID = 0;
    int16_t FloorFrom = 0;
    int16_t FloorTo = 0;
    int16_t FloorCount = 1;
    double Kaidaka = 0;
    double TenjouDaka = 0;
    std::string Label;  // the floor as messages name it ("1F", "3～5F", "RF")
    std::array<std::vector<KeitouData>, kPlanCount> KeitouList;  // by plan 1..3 at 0..2
};

// Flags of GetGaikiKeiro: how a room's outdoor air reaches its treatment.
enum GaikiKeiroFlag : int32_t {
    kKeiroKuucyouki = 0x001,          // the room's system is an AC unit
    kKeiroSonota = 0x002,             // the room's system is of another kind
    kKeiroGaicyouki = 0x004,          // outdoor air treated by an outdoor-air unit
    kKeiroZennetu = 0x008,            // outdoor air treated by a total-heat-exchanger system
    kKeiroGaicyoukiGaicyou = 0x010,   // the AC unit or its outdoor-air unit passes to an outdoor-air unit
    kKeiroKuucyoukiJizen = 0x020,     // the AC unit has its own total heat exchanger
    kKeiroKuucyoukiZennetu = 0x040,   // the AC unit passes to a total-heat-exchanger system
    kKeiroGaicyoukiJizen = 0x080,     // the outdoor-air unit has its own total heat exchanger
    kKeiroGaicyoukiZennetu = 0x100,   // the outdoor-air unit passes to a total-heat-exchanger system
    kKeiroShituZennetu = 0x200,       // the room has its own total heat exchanger
};

// The largest index from the end down to 1 whose FloorID matches; 0 (the
// roof's index) when none does.
int16_t FindFloorIndex(const std::vector<FloorData>& floors, int floorId);
// The 0-based position of the system in the floor's list of plan 1..3,
// searching from the end; -1 for a floor index outside the list or no match.
int16_t FindKeitou(const std::vector<FloorData>& floors, int plan, int floorIndex, int keitouId);
// The outdoor-air path flags of a room's system (sF, sK) and outdoor-air
// system (oF, oK) in plan 1..3.
int32_t GetGaikiKeiro(const std::vector<FloorData>& floors, int plan, int sF, int sK, int oF, int oK);

// The run's inputs that do not depend on the room.
struct NetuFukaInput {
    std::vector<FloorData> Floor;      // 0 the roof, 1.. the floor rows in file order
    std::vector<HekitaiSet> Hekitai;   // floor row i at i - 1 (FukaShitu::FloorIndex)
    KisyouData Kisyou;
    std::array<SekkeiKishou, 2> Sekkei{};  // 0 the cooling, 1 the heating design day
    FukaCalcJouken Jouken;
    std::array<bool, kPlanCount> PlanExists{};
    std::array<std::array<NetugenSystemRecord, 2>, kPlanCount> NetugenSystem{};
    std::array<std::array<KuucyouSystemRecord, 2>, kPlanCount> KuucyouSystem{};
    std::array<double, 2> ZennetuKoukanKouritu{};  // 0 cooling, 1 heating
};

// The reading routines are members of the engine, clsCalcNetuFuka.h.
