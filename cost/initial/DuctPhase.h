#pragma once
// Phase ダクト of the initial-cost run: everything that moves air for the
// air-conditioning systems of the current heat-source system. Supply and
// return routes of the air handlers and outdoor-air routes along each
// floor's route network, the outlets and grilles in the rooms with their
// ducts, vertical ducts to the other storeys a system serves, intake and
// exhaust ducts, fans and total heat exchangers of the systems and rooms
// that take in outdoor air themselves, ceiling fans of rooms without any
// outdoor-air provision, and the connections between an outdoor-air system
// and the systems linked to it. Rectangular ducts are counted as sheet
// surface (m²) by size class, the ceiling fans' circular duct in metres.
// On a row whose rooms load differently from storey to storey (a roof on
// its top storey, a slab or pilotis on its lowest) the rooms, their routes
// and what they send up the risers are laid out for each storey's own loads.
//
// The categories of the routes and vertical ducts are selected without a
// test: a missing one ends the phase (with what was added) like any error.
#include "cost/initial/InitialWorkData.h"
#include "cost/initial/KeiroNetwork.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class clsInitialBuzai;
struct BuzaiKikakuRow;
struct BuzaiKikakuTable;

namespace initialcost {

class PhaseSources;

// The storeys of a row a room's terminals are laid out for: their group, its
// share of the row's storeys (the bill counts a floor's entries on every
// storey of its row) and whether it is the row's first group, with which
// what the room has alike on every storey is added. By default all of them.
struct RoomStoreys {
    StoreyGroup Group;
    double Share = 1;
    bool First = true;
};

class DuctPhase {
public:
    DuctPhase(InitialWorkData& data, clsInitialBuzai& buzai, PhaseSources& sources)
        : data_(data), buzai_(buzai), src_(sources)
    {
    }

    // The whole phase; `stop` is asked before every air-conditioned room and
    // after each floor's rooms, and True ends the phase quietly.
    void CalcDuct(const std::function<bool()>& stop = {});

    // ---- sizing ----
    struct KakuDuct {
        int32_t Width = 0, Height = 0;  // mm
        int16_t Count = 1;              // parallel ducts
    };
    struct DuctSuuryou {
        int Row = 1;          // size class of the duct category
        double Quantity = 0;  // m² of sheet
        int16_t Count = 1;
    };
    // The circular duct (mm) for an air volume (m³/h).
    int32_t GetMaruDuctSize(int32_t volume);
    // The rectangular equivalent of the circular duct, flattened to the
    // ceiling's allowable height and split into parallel ducts while the
    // aspect ratio exceeds its limit and a smaller circular duct exists.
    KakuDuct GetKakuDuctSize(int32_t volume);
    // The size class and sheet surface of a duct run of `length` m.
    DuctSuuryou CalcDuctSuuryou(int32_t volume, double length, const BuzaiKikakuTable& table);

    // ---- rooms ----
    // What serves a room: bit 1 an air handler of this heat-source system,
    // 2 another unit of it, 4/8 an outdoor-air unit / heat-exchanger system
    // as its outdoor-air system, 16 a linked outdoor-air unit, 32/64 the air
    // handler's built-in exchanger / linked exchanger system, 128/256 the
    // outdoor-air unit's, 512 the room's own built-in exchanger.
    int32_t GetShituKuuchouFlags(int a, int b, int c, int d) const;
    // The outlets and grilles of room r of floor index f for volume q with
    // their in-room ducts, on the storeys given. `feedless` leaves out the
    // outlets' room feed, `shortSide` lays the collecting duct along the
    // short side only.
    void AddShituDuct(int f, int r, double q, const std::string& supply, const std::string& outlet,
                      const std::string& collect, const std::string& grille, bool feedless, bool shortSide,
                      const RoomStoreys& storeys = {});

    // ---- outdoor air taken in with fans of its own ----
    // How a system or a room takes in its outdoor air itself: not at all,
    // with a fan, with a total heat exchanger (a fan beside it when the
    // exchanger has none of its own), or with ceiling fans.
    enum class Intake { None, Fan, Exchanger, CeilingFans };
    // A system's own intake, once outdoor air reaches it: none for a
    // distributed unit's system or one linked on to an outdoor-air system.
    static Intake SystemIntake(const InitialWorkData::KeitouData& k);
    // A room's own intake from its flags (GetShituKuuchouFlags): none where
    // an air handler of this heat-source system serves it.
    static Intake RoomIntake(int32_t flags);
    // Whether an exchanger model ("030100") moves its air itself (an
    // electric input): else a fan is added beside it.
    static bool ExchangerHasFans(const BuzaiKikakuRow& row);
    // The outdoor air (m³/h) of room r of floor index f: its floor area at
    // its use's rate. A use outside the table fails naming the room.
    double RoomOutdoorAir(int f, int r) const;
    // Where the phase takes in outdoor air with fans of its own, in the
    // order it adds them (the rooms' in the walk, then the systems'), each
    // where its bill entry stands: floor index, system (0 for a room's) and
    // room (0 for a system's). Only where outdoor air reaches: the
    // catalogue decides whether a fan, an exchanger or both are priced.
    struct IntakeAt {
        int Floor = 0, KeitouID = 0, ShituNo = 0;
        Intake What = Intake::None;
    };
    std::vector<IntakeAt> IntakeHolders() const;

private:
    // What serves room r of floor index i: its flags and, where they name
    // them, its air handler's and its outdoor-air system's floor index and
    // slot.
    struct RoomSystems {
        int32_t Flags = 0;
        std::pair<int, int> Unit{-1, -1}, Outdoor{-1, -1};
    };
    RoomSystems ServedBy(int i, int r) const;
    // The systems linked on from system k0 of floor index f0 (each the
    // outdoor-air system of the one before), up to a link outside this
    // heat-source system's systems or back to one already passed.
    std::vector<std::pair<int, int>> LinkedSystems(int f0, int k0) const;

    struct KeitouFuuryou {
        std::vector<double> Kyuuki, Gaiki;  // by floor index delivered to, one storey of it
        // By floor index, what its top, a middle and its lowest storey
        // receive (StoreyIndex), and whether they received apart.
        std::vector<std::array<double, 3>> KyuukiStorey;
        std::vector<bool> Split;
        double KyuukiSum = 0, GaikiSum = 0;
    };
    static std::size_t StoreyIndex(modCalcFuka::RowStorey at)
    {
        return at == modCalcFuka::RowStorey::Top ? 0 : at == modCalcFuka::RowStorey::Middle ? 1 : 2;
    }

    // Room r of floor index i on the storeys given, its routes into `network`.
    void Shitu(int i, int r, KeiroList& network, const RoomStoreys& storeys);
    void Keitou(int v, int k);
    // The ducts and dampers of the floor's routes; `share` of the floor's storeys.
    void AddKeiroDuct(int i, const KeiroList& network, double share);
    void AddTateDuct(int v, const KeitouFuuryou& t, const std::string& code1, const std::string& code2);
    void AddGaikiHaikiDuct(int f, double volume);
    void AddFan(int f, int id, int no, double fanVolume, double outdoorVolume, bool exchanger);
    void AddFukidashiguchi(int f, int r, double q, const std::string& duct, const std::string& outlet, bool feedless,
                           double share);
    void AddSuikomiguchi(int f, int r, double q, const std::string& duct, const std::string& grille, bool shortSide,
                         double share);
    // Sizes a run of `code` and adds its surface × `times` under the
    // category's current spec.
    void AddRun(const std::string& code, double volume, double length, double times = 1);
    // The room a route or connection of system `id` on floor index `fs`
    // starts from on floor index i: its machine room on its own floor, else
    // the shaft the plan gives, else the shaft farthest from `reference`.
    int StartRoom(int fs, int id, int i, int reference) const;
    // Passes a room's volumes on the storeys of group g down the chain of linked systems.
    void Chain(int f0, int k0, int i, const StoreyGroup& g, double volume, double outdoor);
    // Adds the volumes of a room on the r storeys of group g of its row to
    // system k of floor index f, delivered to floor index i. The room counts
    // r / s times (s the storeys of the system's row), as the loads count
    // it, so that the system on each of its s storeys moves the air of all
    // the rooms' storeys it serves; each storey of the group receives its
    // share for the risers.
    void Record(int f, int k, int i, const StoreyGroup& g, double supply, double outdoor);
    int DuctHoushiki() const;
    double Keisuu(int id);

    InitialWorkData& data_;
    clsInitialBuzai& buzai_;
    PhaseSources& src_;
    std::vector<std::vector<KeitouFuuryou>> fuuryou_;  // by floor index and slot
};

}  // namespace initialcost
