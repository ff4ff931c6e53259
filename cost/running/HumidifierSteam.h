#pragma once
// The energy of a plan's steam humidifiers, charged to what makes the steam:
// electrode humidifiers their electricity, a generator of the humidifiers'
// own (蒸気式 単独設置) its fuel, the plan's steam boiler (メイン/サブ温熱源を
// 利用) its fuel. In each hour their systems run the humidifiers take the
// steam their systems' outdoor-air latent heating load needs (kg/h at the
// latent heat of steam), never more than their design steam; by full-load
// hours, their design steam. They are charged whatever mode the plant runs
// that day, and whether or not anything of the plant heats.
//
// The heating loads already hold that latent heating, so it is counted once:
// the heat of the steam an electrode unit or the generator makes is taken
// off every heating load that holds the system's (its own units', its heat
// source's), never more than the system brings to it. A plant boiler that
// makes the steam makes all of it: in mild hours, where the system brings
// less heating than the steam's heat, the rest is added to the boiler's
// load. A generator burns by a boiler's part-load rule at its own load
// ratio, as the plant's boilers do; an electrode unit draws its rated input
// in the proportion of its steam to its rated output. Vaporizing
// humidifiers make no steam and draw nothing here.
#include "calc/loads/SekkeiKishou.h"
#include "cost/running/AnnualLoadDay.h"
#include "cost/running/RunningCostModel.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

// The humidifiers' own generator of a 蒸気式 単独設置 plan: its entry, the
// heat-source system it is listed with (1 main, 2 sub), each energy's rated
// input per kg of its rated steam [0 kWh, 1 m³, 2 L] and its rated steam
// (kg/h). Group 0: the plan has none listed (another method, or the
// estimate left the humidifiers out).
struct SteamMaker {
    const RccbBuzai* Entry = nullptr;
    int Group = 0;
    std::array<double, 3> PerKg{};
    double Rating = 0;
};
SteamMaker SteamMakerOf(const RunningCostModel& model, int plan);

// What makes a plan's humidifying steam: nothing (no steam, or none
// listed), electrode units, the humidifiers' own generator, or the plant's
// steam boiler of heat-source system PlantGroup (1 main, 2 sub).
struct SteamSource {
    enum Kind { None, Electrode, Generator, Plant } Kind = None;
    int PlantGroup = 0;
};
SteamSource SteamSourceOf(const RunningCostModel& model, int plan);

// The plant's steam boiler that makes the humidifiers' steam of a plan
// (メイン/サブ温熱源を利用): its heat-source entry; none for any other source.
const RccbBuzai* PlantSteamBoilerOf(const RunningCostModel& model, int plan);

// One humidifying system whose steam is made for it: where it stands, the
// storeys of its row, its electrode unit (none for a boiler), the days the
// calculation day stands for, and the steam made in each hour (kg/h, all
// its storeys).
struct MadeSteam {
    std::size_t Floor = 0, Index = 0;
    int Storeys = 1;
    const RccbBuzai* Electrode = nullptr;
    double Days = 0;
    std::array<double, 24> Kg{};
};

// By the annual method, before the heat-source units of calculation day l
// are staged: the steam each humidifying system takes, its heat taken off
// the heating loads of the holders of the system's load where an electrode
// unit or the generator makes it (day.Keitou[..].SteamOff, and the heat
// source's day.Netugen), or put on the load of the plant boiler that makes
// it where the system brings less. In a plan whose sub runs together with
// the main, the plant's boiler meets the steam apart from the plan's
// shared load, whatever the day's mode: its heat is taken off that load as
// an own maker's is and goes to day.BoilerSteam. The day's sums of the heat
// sources' loads as the rooms gave them, which choose the day's mode, are
// kept first (day.RoomDaySum). Empty where the plan's humidifiers make no
// steam.
std::vector<MadeSteam> TakeOffHumidifierSteam(const RunningCostModel& model, int plan, int l, double c102,
                                              PlanDayLoad& day);

// After the units staged the day: the electrode units and the generator of
// `made` charged into `energy` (month index `month`) on every day their
// systems run, whatever the day's mode. The generator meets the hour's
// steam of the systems open as a heating unit meets its load, by its
// part-load curve, on the days its entry stands for (the humidifiers'
// rooms', DayClasses.h).
void ChargeHumidifiers(const RunningCostModel& model, int plan, int l, int month, const std::vector<MadeSteam>& made,
                       const SekkeiKishou& weather, const AnnualEnergyKeisuu& keisuu, TukiEnergyTable& energy);

// By full-load hours in month `month`: the makers charged their systems'
// design steam over the month's heating full-load hours, into `energy`;
// returned, the heat (Wh) of that steam each holder of the systems' loads
// gives up: by heat-source system (index 0 main, 1 sub), whose central units
// give it up, and by AC system with units of its own (floor row, position
// in its list). Where the plant's steam boiler makes it, the systems with
// units of their own give it up as well and Plant holds it by the boiler's
// heat-source system: the steam no central heating the boiler meets holds
// (every system's of a water loop, whose boiler meets the loop's).
struct ZenfukaSteamHeat {
    std::array<double, 2> Group{};
    std::map<std::pair<int, int>, double> Keitou;
    std::array<double, 2> Plant{};
};
ZenfukaSteamHeat ChargeHumidifiersZenfuka(const RunningCostModel& model, int plan, int month, double c102,
                                          TukiEnergyTable& energy);
