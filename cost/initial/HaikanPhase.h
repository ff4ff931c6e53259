#pragma once
// Phase 配管 of the initial-cost run: the pipe runs of the current
// heat-source system derived from the building model, recorded in metres per
// pipe size (and pieces of the connection item) in the system's bill of
// materials, with the friction losses that the pump phase turns into heads:
// per air-conditioning system in its Fuka, and the largest per piping group.
//
// Water pipes are sized by the flow of the loads they carry (a row's Kikaku2
// the largest flow in L/min, Kikaku3 the loss in kPa/m); "040004" by the
// capacity in kW (Kikaku3). Runs of supply and return count twice. Errors
// reach the caller, which ends the phase with what was added.
#include "cost/initial/InitialWorkData.h"
#include "cost/initial/KeiroNetwork.h"

#include <string>
#include <vector>

class clsInitialBuzai;

namespace initialcost {

class PhaseSources;

class HaikanPhase {
public:
    using Haikan = InitialWorkData::HaikanKeitouData;

    HaikanPhase(InitialWorkData& data, clsInitialBuzai& buzai, PhaseSources& sources)
        : data_(data), buzai_(buzai), src_(sources)
    {
    }

    // The whole phase for system type `type`; `entry` receives the group maxima.
    void CalcHaikan(int type, Haikan& entry);

    // Modes: 1 cooling, 2 heating, 3 both (the larger load, cooling's loss slot).
    // The main on the heat-source floor from the source's machine room to the
    // farthest shaft, per piping group.
    void CalcNetugenHaikan(const std::string& code, int mode, Haikan& entry);
    // The risers above and below the storey of floor index hf, per piping group.
    void CalcTateHaikan(int hf, const std::string& code, int mode, Haikan& entry);
    // The branch from the shaft to each system's machine room on floor index f.
    void CalcKikaishituHaikan(int f, const std::string& code, int mode);
    // The piping of the rooms with distributed units of floor index f along
    // the floor's route network, their in-room piping and the floor's drains;
    // where the row's storeys load differently, each storey on its own loads.
    void CalcBunsankiHaikan(int f, const std::string& code);
    // The solved network's branches and trunk sections, with their losses,
    // on the storeys of `storeyGroup` (all of the row's by default).
    void CalcKeiroHaikan(int f, KeiroList& list, std::vector<double>& teikou, const StoreyGroup& storeyGroup = {});
    // The pipes inside room g of floor f for its load q (W) on the storeys of
    // `group`; for "040002" `teikou` becomes the loss on the way to the
    // farthest unit.
    void CalcShitunaiHaikan(int f, int g, double q, const std::string& code, double& teikou,
                            const StoreyGroup& group = {});
    // The horizontal drains and risers of the units on floor index f.
    void CalcDrainHaikan(int f);

private:
    // The rooms with distributed units of floor index f on the storeys of
    // `group`: their routes, in-room pipes and the network's pipes.
    void CalcBunsankiKeiro(int f, const std::string& code, const StoreyGroup& group, KeiroList& network,
                           std::vector<double>& teikou);
    // The storeys of floor index f a group stands for: all of them for Every.
    int GroupStoreys(int f, const StoreyGroup& group) const;
    void CalcKobetuTate(int type);
    void CalcReikyakusuiTate();
    void CalcNenryouHaikan(const std::string& code, int energy);
    double ConnectionSize(const std::string& unitCode, const std::string& code, int floor);

    double MeanRise(int hf, int f) const;
    double Load(int f, const InitialWorkData::KeitouData& k, int mode);
    static double ModeLoad(const InitialWorkData::FukaPair& p, int mode);
    // A system's load for the mode on the storey of its row that needs the
    // most, and on each of the row's other storeys (together the record's
    // mean storey times the storeys).
    struct RowLoad {
        double Most = 0, Rest = 0;
    };
    RowLoad StoreyLoads(int f, const InitialWorkData::KeitouData& k, int mode);
    double GroupLoad(int g, int mode);
    int32_t Flow(double load, const std::string& what);
    // The cooling water that carries what the tower rejects while the
    // cooling source meets `load`.
    int32_t CoolingWaterFlow(double load);
    int WaterRow(const std::string& code, double load);
    double Loss(const std::string& code, int row);
    void Add(const std::string& code, int k1, int k2, int k3, int k4, int k5, int row, double quantity);
    void AddConnection(int f, const std::string& code, int row, double share = 1);
    std::string UnitCode(int f, int g) const;
    std::string RoomName(int f, int g) const;
    // The units of category `unit` in the room of floor index f.
    double RoomUnits(const std::string& unit, int f, int shituNo);

    InitialWorkData& data_;
    clsInitialBuzai& buzai_;
    PhaseSources& src_;
};

// A floor row as a notice names it ("RF", "B1F", "2～3F").
std::string FloorLabel(const InitialWorkData::FloorData& f);
// Room g of a floor row as a notice names it ("2～3F 事務室A").
std::string RoomLabel(const InitialWorkData::FloorData& f, int g);

}  // namespace initialcost
