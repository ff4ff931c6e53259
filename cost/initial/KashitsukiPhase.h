#pragma once
// Phase 加湿器 of the initial-cost run: a humidifier per humidifying
// air-conditioning system of the current heat-source system, sized by its
// humidifying water, and, when the plan humidifies with steam from a
// generator of its own, that generator (once per plan, sized in t/h) with
// the horizontal steam pipes of every storey and the vertical steam main.
// The plan's method is always the main scheme's. Its errors end the run.
#include "cost/initial/InitialWorkData.h"

#include <string>
#include <utility>
#include <vector>

class clsInitialBuzai;

namespace initialcost {

class PhaseSources;

void CalcKashitsuki(const InitialWorkData& data, clsInitialBuzai& buzai, PhaseSources& sources);

// The steam generator of the plan's own (蒸気式, 単独設置), sized once per
// plan with the main system whatever the heat source: its category
// ("005100" gas, "005101" oil: the first fired source's fuel; gas where
// none is fired), the humidifiers' design steam (kg/h: the humidifying
// water the heat-load run gives every system with a humidifier, each
// storey of its row) and the floor index of that source's machine room (0
// for none). No category where the plan humidifies otherwise, in the sub
// system's pass, or where no system takes steam.
struct OwnSteamGenerator {
    std::string Code;
    double Water = 0;
    int Floor = 0;
};

// What the phase sizes for the current heat-source system: the method's
// category (none where the plan does not humidify or the system's equipment
// lacks it, and then nothing else), each system of a floor row that
// humidifies and whose heating loads carry water, with the humidity (kg/h)
// its humidifier gives, in the order the phase adds them, and the
// generator.
struct Humidifiers {
    struct At {
        int Floor = 0;  // floor index
        int KeitouID = 0;
        double Need = 0;
    };
    std::string Code;
    std::vector<At> Systems;
    OwnSteamGenerator Generator;
    // The systems (floor ID, system ID) of the current heat-source system
    // whose rooms need humidity and that no system can hold a humidifier
    // for: the phase names them.
    std::vector<std::pair<int, int>> HeldByNone;
};
Humidifiers HumidifiersOf(const InitialWorkData& data, const clsInitialBuzai& buzai, PhaseSources& sources);

// Whether a bill entry of a category is the humidifiers' own steam
// generator: the phase adds it, of the family "0051", for the whole system
// (floor -1, position 0), where a plant boiler stands on its floor.
bool IsOwnSteamGeneratorEntry(const std::string& code, int floor, int position);
// The name of the generator's estimate lines, the category's own name
// (BunruiName) marked for the humidifiers, so that a plant boiler of the
// same category is told from it: "加湿用蒸気ボイラ(油)".
std::string OwnSteamGeneratorLineName(const std::string& bunruiName);

}  // namespace initialcost

// The refusal of a run over a plan stored with 蒸気式 humidifiers on a steam
// source the air-conditioning window cannot offer it (its heat source
// changed since the source was chosen): nothing is priced or charged from
// it until the user chooses in that window. Empty when every existing
// plan's source can be offered. Reads the plans' SYSTEM files.
std::string SteamSourceRefusal();
