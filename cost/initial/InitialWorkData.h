#pragma once
// What the initial-cost phases share without re-reading the drawings: the run
// conditions, the floor model with its rooms (once per run), the rooms'
// assignments (once per plan), the air-conditioning systems of the heat-source
// system being estimated and its loads, and the look-ups over them.
//
// Positions are 0-based; Floors[0] is the roof entry. The look-ups answer -1
// (0 for GetFloorIndex and GetShituKyori) for something absent or a negative
// position instead of failing.
#include "calc/loads/ShituReader.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class clsCalcKeisuu;

class InitialWorkData {
public:
    // One air-conditioning system of a floor (a KEITOU record).
    struct KeitouData {
        int16_t KeitouID = 0;
        int16_t NetugenSystemNo = 0;  // 1 main, 2 sub
        int16_t Kubun1 = 0;           // unit kind: 1 AC unit, 2 distributed, 3 outdoor-air unit, 4 heat exchanger
        int16_t Kubun2 = 0;           // group of the linked outdoor-air system
        int16_t Kubun3 = 0;           // its KeitouID; with Kubun2 0: -1 built-in heat exchanger, 0 none
        int16_t ReidanKubun = 0;      // 1 cooling, 2 heating, 3 both
        bool Umu1 = false;            // humidifies
        bool Umu2 = false;
        int16_t Kanshiki = 0;         // 0 two-pipe, 1 four-pipe
        int16_t KikaishituNo = 0;
        int16_t ShaftNo = 0;
        int16_t HaikanKeitou = 0;     // the piping code as read; the group index after MakeKeitouList
        int16_t KikaishituIndex = -1; // position of the machine room in the floor's Shitu
        std::array<double, 2> Fuka{};
    };

    struct FloorData {
        int16_t Index = 0;
        int16_t FloorID = 0;  // 0 the roof entry
        int16_t FloorFrom = 0;
        int16_t FloorTo = 0;
        int16_t FloorCount = 1;
        double Kaidaka = 0;
        std::vector<KeitouData> Keitou;            // of the current heat-source system
        std::vector<ShituData> Shitu;              // rooms of type 0, 1 and 2 in slot order
        std::vector<ShituKeitouData> ShituKeitou;  // parallel to Shitu, the current plan's
    };

    // The loads of one design day, W (KashituRyou kg/h).
    struct FukaData {
        int32_t ShitunaiKennetu = 0;
        int32_t ShitunaiGoukei = 0;
        int32_t GaikiKennetu = 0;
        int32_t GaikiGoukei = 0;
        int32_t Goukei = 0;
        double KashituRyou = 0;
        int16_t SaidaiJikoku = 0;
    };
    using FukaPair = std::array<FukaData, 2>;  // 0 cooling, 1 heating

    // The piping groups of one heat-source system, filled by the piping phase.
    struct HaikanKeitouData {
        std::vector<std::array<double, 2>> Item;
        int Count() const { return int(Item.size()); }
    };

    // ---- run conditions (ReadCostJouken, once per run) ----
    int16_t ChikuID = 0;
    int32_t NobeMenseki = 0;
    std::array<double, 100> YoutoGaikiRyou{};     // by room use - 1: outdoor air per m² of floor
    std::array<double, 100> YoutoZettaiSitudo{};  // by room use - 1: winter indoor absolute humidity g/kg'
    std::array<int16_t, 2> FloorRange{};          // lowest, highest storey
    std::vector<FloorData> Floors;
    int16_t KeisanNensuu = 0;
    double Kinri = 0;
    std::array<int16_t, 10> KoujiKakeritu{};  // % by KoujiID - 1
    std::array<double, 2> ZennetuKouritu{};

    // ---- the plan and system being estimated ----
    int16_t CurrentPlan = 0;
    int16_t CurrentSystem = 0;
    std::array<std::string, 2> NetugenKikiCode;  // main cooling (0) and heating (1) unit categories
    std::array<NetugenSystemRecord, 2> NetugenSystem{};
    std::array<KuucyouSystemRecord, 2> KuucyouSystem{};
    std::array<FukaPair, 2> NetugenFuka{};     // peak loads; both entries alike
    std::array<FukaPair, 2> NetugenFukaAve{};  // 24-hour means; both entries alike
    std::string ReikyakutouCode;
    // The system's storage tank came out at 0 m³ (its smallest units already
    // meet the peak): no tank and no storage pumps are priced.
    bool TankStoresNothing = false;
    // The system's cooling units are left out (chosen as none, no units, or
    // a model no longer listed): nothing sized on them is priced, the
    // towers, their water and the tank they would charge included.
    bool CoolingUnitsLeftOut = false;
    // The system's plant has a heating-only unit (a boiler beside a chiller),
    // counted or left out: the tank's pumps then carry chilled water only,
    // whether or not the heating unit is priced.
    bool HeatingOnlyUnits = false;
    // Beside a tank that stores, the level the system's cooling units cut
    // the peak at (W): what they carry at the peak hour, the tank meeting
    // the rest. 0 otherwise; set by the heat-source phase.
    double StoragePeakCut = 0;
    // The tank's volume (m³) the heat-source phase wrote to NETUYOU record 1,
    // which the tank works are priced on.
    int32_t TankVolume = 0;
    // Room units of the system left unpriced because the master no longer
    // lists their stored model, by (category, floor index, ShituNo): their
    // count still places the pipes and drains, which follow it and the loads.
    std::map<std::tuple<std::string, int, int>, double> UnlistedRoomUnits;
    // Systems (FloorID, KeitouID) whose own heat-source units (a multi-split
    // system's outdoor units) are all left out: the room units they serve,
    // their refrigerant pipes and drains go with them. Set by the
    // heat-source phase.
    std::set<std::pair<int, int>> SourcelessSystems;
    // Rooms (floor index, ShituNo) whose units of the system are left out
    // (chosen as none, no units, or their system's outdoor units left out):
    // no pipe is routed to them. Set by the air-conditioner phase.
    std::set<std::pair<int, int>> RoomsLeftOut;
    std::array<std::array<double, 10>, 2> HoonTosouKingaku{};  // by system - 1, KoujiID - 1
    std::array<std::array<double, 10>, 2> HaikanKingaku{};
    double SecchiMensekiSum = 0;

    // ---- building the data ----
    // COSTJYO.WK$, the coefficients, TATEMONO.WK$ (floor rows) and SHITUYOU.WK$.
    void ReadCostJouken(const clsCalcKeisuu& keisuu);
    // Every floor's rooms from the open HEIMENZ1.WK$ and HEIMENZ2.WK$.
    void ReadShituList(int16_t heimenz1, int16_t heimenz2);
    // Every room's assignment from the open HEIMENZ3.WK of the plan.
    void ReadShituKeitouList(int16_t heimenz3);
    // Every floor's systems of CurrentSystem from the open KEITOU.WK of the
    // plan, the piping groups numbered by first appearance. `file` names it.
    void MakeKeitouList(int16_t keitouFile, const std::string& file, HaikanKeitouData& work);
    // The current heat-source system's peak and mean loads from the open
    // MAXFUKA2.WK of the plan (`file` names it); a sub system combined with
    // the main one gets its share of the main totals.
    void ReadNetugenFuka(int16_t maxfuka2, const std::string& file, int system, FukaPair& peak, FukaPair& mean) const;

    // ---- look-ups ----
    // KEITOU record FloorID × 10 + slot + 1; False for an empty slot.
    bool ReadKeitouData(int16_t keitouFile, const std::string& file, int floorId, int slot, KeitouData& d) const;
    // A room's loads at its peak hours from the open MAXFUKA1.WK$.
    void ReadShituFuka(int16_t maxfuka1, int floorId, int shituNo, FukaPair& result) const;
    // Those of a room's peak record, record n of MAXFUKA1.WK$ or one like it.
    void ShituFukaOf(const Maxfuka1Record& r, int32_t n, FukaPair& result) const;
    // A system's loads at its peak hours from the open MAXFUKA2.WK of the plan.
    void ReadKeitouFuka(int16_t maxfuka2, const std::string& file, int floorId, int keitouId, FukaPair& result) const;
    // For a system on a row of several storeys, those of its storey that
    // needs the most; zeros where the heat-load run wrote none (its storeys
    // alike, or a row of one storey).
    void ReadKeitouStoreyFuka(int16_t maxfuka2, const std::string& file, int floorId, int keitouId,
                              FukaPair& result) const;
    int FindKeitou(int floorIndex, int keitouId) const;
    int FindShituByNo(int floorIndex, int shituNo) const;
    // The first room of the type whose TypeID is typeId (any for -1).
    int FindShitu(int floorIndex, int shituType, int typeId) const;
    double GetShituKyori(int floorIndex, int a, int b) const;
    int FindFarthestShitu(int floorIndex, int a, int shituType) const;
    // Heights of the storeys from the lower of a and b up to the upper - 1;
    // storey 0 stands for the one above the top.
    double SumKaidaka(int a, int b) const;
    int GetFloorIndex(int floorId) const;
    int GetFloorIndexByStorey(int storey) const;
    // The storeys floor index f stands for (at least 1; the roof entry 1).
    int Storeys(int floorIndex) const;
    // The cooling load the current system's cooling source carries at its
    // peak hour (W), on which its cooling water is sized as its tower is:
    // the cooling peak, or beside a tank that stores the level its units
    // cut the peak at.
    double CoolingSourcePeak() const;
    // Where storey `storey` stands in the row of floor index f: its top, its
    // lowest or one between.
    modCalcFuka::RowStorey StoreyOfRow(int floorIndex, int storey) const;

    // Each room's peak loads as ReadShituFuka read them, by record: the
    // ducts, pipes and humidifiers of every plan ask for the same rooms,
    // and MAXFUKA1.WK$ does not move while the run reads it.
    mutable std::map<int32_t, FukaPair> ShituFukaRead;
};

// Storeys of a floor row whose rooms are laid out alike: `Count` storeys at
// `At` of the row.
struct StoreyGroup {
    modCalcFuka::RowStorey At = modCalcFuka::RowStorey::Every;
    int Count = 1;
};
// A row of `storeys` storeys as its rooms are laid out: one group of them all
// unless `differ`; else its top storey, those between it and the lowest
// (rows of three or more) and its lowest.
std::vector<StoreyGroup> StoreyGroups(int storeys, bool differ);
// The part of a floor's entries a group stands for: the bill counts each
// entry of floor index f on every storey of its row. Exactly 1 for a group
// of all of them.
inline double StoreyGroupShare(const StoreyGroup& g, int storeys) { return double(g.Count) / storeys; }

// What a system of s storeys carries of q, which a room stands for on r
// storeys: q × r / s, as the loads count a room served from another row;
// exactly q when r equals s, so rooms of a system's own row, and every
// single-storey project, keep their sums bit for bit.
inline double StoreyShare(double q, int r, int s) { return r == s ? q : q * r / s; }
