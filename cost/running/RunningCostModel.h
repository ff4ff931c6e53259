#pragma once
// What a running-cost run knows of the building and its plans once it has
// read them: the calendar of calculation days with their day weights, the
// floor table with its rooms and each plan's systems, piping groups and
// heat-source systems with their operating patterns, and each plan's
// equipment from the initial-cost list. The operations here work on this
// data alone; clsCalcRunningCost reads it from the work files and the master.
#include "calc/capacity/KikakuSelection.h"
#include "calc/heatload/NetuFukaInput.h"
#include "calc/loads/ShituReader.h"
#include "cost/running/EnergyCost.h"
#include "platform/dao_reads.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The hours a holder runs and, per calculation day, the days of the year
// that the day stands for.
struct UntenPattern {
    std::array<bool, 24> UntenFLG{};
    std::array<double, 24> UntenNissuu{};
    // While a calculation day is worked class by class (DayClasses.h): the
    // holder serves rooms, and none of them is open in the class.
    bool Shut = false;
};

// Every hour of `from` marks `into`; a day count of `from` rounded to the
// nearest integer (halves to even) raises the one of `into`.
void MergeUntenPattern(const UntenPattern& from, UntenPattern& into);

// One calculation day of the calendar.
struct KeisanBi {
    int Tuki = 0;      // month index 0..11
    int Hi = 0;        // day of the month
    int KisetuID = 0;  // 1 spring, 2 summer, 3 autumn, 4 winter; 0 when the region has none
    bool KuucyouFLG = false;
};

// Days of a month (no leap years; any month outside 1..12 has 31).
int GetTukiNissuu(int month);
// Day of the year, 1 January = 1.
int GetTuusanbi(int month, int day);
// The calculation days: one in the middle of each month, or, with the annual
// heat-load method (calcHouhou 1), two in a month of season 1 or 3.
// seasons[m] 0 when the region has no row for month m + 1.
std::vector<KeisanBi> MakeKeisanBi(int calcHouhou, const std::array<int, 12>& seasons,
                                   const std::array<bool, 12>& kuucyou);

// A holiday pattern's weights: the air-conditioned days that calculation day
// k stands for, and the pattern's days per year. A month of two calculation
// days splits its count between them, the second taking the odd day.
struct CalcKyuujitu {
    std::array<double, 24> KuucyouNissuu{};
    int NenkanKuucyouNissuu = 0;
    // A pattern with a value the run cannot use: where it lives and the
    // value as found, named when a room of the project asks for the pattern.
    std::string Unusable;
};
// monthDays: the pattern's air-conditioned days of months 1..12.
CalcKyuujitu MakeCalcKyuujitu(const std::array<double, 12>& monthDays, int nenkan, int calcHouhou,
                              const std::vector<KeisanBi>& days);

// An air-conditioning system of a floor in a plan (its KEITOU slot).
struct CalcKeitou {
    int KeitouID = 0;
    std::string Name;  // as the user named it, blanks cut
    int NetugenSystemNo = 0;  // 1 main, 2 sub
    int KikiKubun = 0;        // 1 AC unit, 2 distributed unit, 3 outdoor-air unit, 4 total heat exchanger
    int SetuzokuFloorID = 0;
    int SetuzokuKeitouID = 0;  // -1 a built-in total heat exchanger
    bool GaikiReibouFLG = false;
    int KikaishituNo = 0;
    int ShaftNo = 0;
    int HaikanIndex = 0;  // position of its piping group under its heat-source system
    UntenPattern Pattern;
    int32_t Fuuryou = 0;  // supply air, m³/h; only with GaikiReibouFLG
    bool Kashituki = false;  // holds a humidifier (its flag, and humidifying water at its heating peak)
    double KashituRyou = 0;  // with one: its design steam, the humidifying water at its heating peak, kg/h a storey
    std::array<int, 2> NetugenKikiIndex{-1, -1};  // its cooling and heating source in the equipment list
};

struct CalcHaikanKeitou {
    UntenPattern Pattern;
};

struct CalcNetugenSystem {
    UntenPattern Pattern;
    std::array<int, 2> NetugenKikiIndex{-1, -1};
};

// One model of an equipment entry.
struct RccbKikakuData {
    std::array<double, 5> Kikaku{};
    double EnergySyouhiryou[3][2] = {};  // [e 0 electricity kW, 1 gas m³/h, 2 oil L/h][m 0 cooling, 1 heating]
    double EnergySyouhiryou13 = 0;       // transport electricity, kW
    int32_t Suuryou = 0;
    int KikakuID = 0;  // the model's number among its kind's
};

// One entry of a plan's equipment list.
struct RccbBuzai {
    int NetugenSystemNo = 0;
    std::string BunruiCode;
    int ReiDanKubunID = 0;  // 1 cooling, 2 heating, 3 both
    int MainEnergyID = 0;
    int NouryokuTokuseiID = 0;
    int FloorIndex = 0;
    int Kaisuu = 1;
    int ShozokuKubun = 0;  // 4 room, 3 AC system, 2 piping group, 1 heat-source system
    int ShozokuIndex = -1;
    std::array<int, 2> NouryokuKikakuNo{};
    std::vector<RccbKikakuData> KikakuList;
    UntenPattern Pattern;
    double UntenJikansuu = 0;
    bool NetugenKikiFLG = false;
    bool KuucyouKikiFLG = false;
    // The steam generator the estimate gives the plan's steam humidifiers
    // (never a heat-source unit), and an electrode humidifier of a system.
    bool OwnSteamSource = false;
    bool ElectrodeHumidifier = false;
};

// Whether an entry is charged its transport input (EnergySyouhiryou13) by
// either method: the AC units, fans and pumps. The heat sources and the
// other plant are charged their inputs of each mode.
bool ChargedByTransport(const RccbBuzai& e);

// The capacity positions of a category: cooling, heating.
std::array<int, 2> NouryokuKikakuNo(const std::string& bunruiCode, int reiDanKubunID);

// One floor row (index 0 the roof) with its rooms and each plan's systems.
struct CalcFloorPlans {
    std::vector<ShituData> Shitu;                                    // its air-conditioned rooms
    std::array<std::vector<CalcKeitou>, kPlanCount> Keitou;          // by plan
    std::array<std::vector<ShituKeitouData>, kPlanCount> ShituKeitou;  // by plan, one per room
};

struct RunningCostModel {
    // Conditions of "COSTJYO.WK$".
    int DenkiGaisyaIndex = 0, GasGaisyaIndex = 0, GasChikuIndex = 0, AburaIndex = 0, MizuKihonIndex = 0;
    int CalcHouhou = 0;
    double ZenfukaUntenJikan[12][2] = {};  // [month][0 cooling, 1 heating]

    std::vector<KeisanBi> Days;
    std::vector<CalcKyuujitu> Kyuujitu;             // pattern ID n at n - 1
    std::vector<NouryokuTokusei> CalcNouryokuTokusei;  // characteristic ID n at n - 1
    // Every pattern and characteristic is read into its slot; what the run
    // read of the master counts those a room or unit takes (TakeKyuujitu,
    // TakeTokusei), once a run.
    std::vector<dao::RowMark> KyuujituRow, NouryokuTokuseiRow;
    mutable std::vector<uint64_t> KyuujituTaken, NouryokuTokuseiTaken;
    void TakeKyuujitu(int id) const { Take(KyuujituRow, KyuujituTaken, id); }
    void TakeTokusei(int id) const { Take(NouryokuTokuseiRow, NouryokuTokuseiTaken, id); }
    static void Take(const std::vector<dao::RowMark>& rows, std::vector<uint64_t>& taken, int id)
    {
        if (id < 1 || std::size_t(id) > rows.size()) return;
        const dao::RowMark& row = rows[std::size_t(id - 1)];
        if (taken.size() < rows.size()) taken.resize(rows.size());
        if (row.Serial == 0 || taken[std::size_t(id - 1)] == row.Serial || dao::ReadRecorder::Provisional()) return;
        dao::ConfirmSeen(row);
        taken[std::size_t(id - 1)] = row.Serial;
    }
    // The characteristics with a value the run cannot use, by ID: named when
    // a unit of the project has the characteristic, never otherwise.
    std::map<int, std::string> UnusableTokusei;
    std::array<int, 2> YakanWaribikiJikan{};
    double ChikunetuData[3][2] = {};  // [plan][0 cooling, 1 heating]: the storage tank's heat, Wh
    double ChikunetusouYouryou[3] = {};  // [plan]: the tank's volume as the estimate sized it, m³
    int ReikyakutouDeguchiSuion = 0;
    std::array<double, 2> ZennetuKoukanKouritu{};
    KisyouData Kisyou;
    FukaCalcJouken Jouken;
    std::vector<HekitaiSet> Hekitai;  // floor row i at i - 1

    // The floor table (its system lists serve the look-ups FindFloorIndex
    // and FindKeitou) and, at the same positions, the run's own entries.
    std::vector<FloorData> Floor;
    std::vector<CalcFloorPlans> Plans;

    std::array<bool, kPlanCount> PlanExists{};
    std::array<std::array<NetugenSystemRecord, 2>, kPlanCount> NetugenSystem{};
    std::array<std::array<KuucyouSystemRecord, 2>, kPlanCount> KuucyouSystem{};
    std::array<std::array<std::vector<CalcHaikanKeitou>, 2>, kPlanCount> Haikan;
    std::array<std::array<CalcNetugenSystem, 2>, kPlanCount> Netugen;
    std::array<std::vector<RccbBuzai>, kPlanCount> Rccb;
    // A plan whose sub runs together with the main: the part of the design
    // load that the main/sub combination gives each system, W [plan][0 main,
    // 1 sub][0 cooling, 1 heating].
    double HeiyouFuka[kPlanCount][2][2] = {};

    // The weight of a holiday pattern on calculation day k; 0 for pattern 0.
    // A pattern beyond the master's table fails naming `room`.
    double KuucyouNissuu(int kyuujituID, int k, const std::string& room) const;
};

// The room of a floor by its number, from the last; -1 when absent.
int FindShituIndex(const RunningCostModel& model, int floorIndex, int shituNo);

// Gives every AC system, piping group and heat-source system of the plan its
// operating pattern from the rooms it serves.
void SetUntenPattern(RunningCostModel& model, int plan);

// Whether AC system `i` of floor row `f` of `plan` has heat-source units of
// its own (a water loop's heat pumps, multi-split outdoor units), which
// stage its load; else its heat source's central units do.
bool OwnUnits(const RunningCostModel& model, int plan, std::size_t f, std::size_t i);

// Whether heat-source system `group` (1 main, 2 sub) of `plan` has cooling
// and heating sources of different types, which run side by side.
bool SeparateSources(const RunningCostModel& model, int plan, int group);

// The accumulator's two updates. plan 1..3, group 1 main, 2 sub, month 0..11.
// kind 1 electricity (index 0..2), 2 gas, 3 oil, 4 water (index 0, 1); any
// other kind changes nothing.
void AddEnergy(int kind, int plan, int group, int month, int index, double amount, TukiEnergyTable& energy);
// d 2 the secondary side; d 0 or 1 with e 0 or 1 the heat-source side. Keeps
// the larger value.
void SetMaxUntenJikan(int plan, int group, int month, int d, int e, double hours, TukiEnergyTable& energy);

// A heat-source unit's rated heating capacity, W, all its units and
// storeys; steam units are rated in t/h.
double HeatingCapacity(const RccbBuzai& e, double c102);

// Whether heat-source system `group` (1 main, 2 sub) of `plan` stores heat
// in a tank: a tank kind is chosen and the estimate gave the tank a volume.
// A tank the units' capacity leaves at 0 m³ stores nothing: it is no tank.
bool HasChikunetusou(const RunningCostModel& model, int plan, int group);

// Whether the cooling towers of heat-source system `group` (1 main, 2 sub)
// of a plan serve absorption machines (its first cooling unit is of family
// "0000"), which reject more heat per kW of cooling and cool their water
// over a wider range.
bool TowerServesAbsorption(const std::vector<RccbBuzai>& plan, int group);

// Coefficients the annual heat-load method's energy reads.
struct AnnualEnergyKeisuu {
    int c101 = 0;        // chilled-water temperature difference, ℃ (nearest integer)
    double c102 = 0;     // latent heat of saturated steam, kJ/kg
    double c103 = 0;     // storage efficiency, share of the output stored
    double c105 = 0;     // hot-water temperature difference of storage built into a unit, ℃
    double c401 = 0;     // load ratio below which a unit does not start, %
    double c107 = 0;     // cooling-tower water temperature difference, compression, ℃
    double c108 = 0;     // the same, absorption
    double c109 = 0;     // heat a tower rejects per unit of cooling, compression
    double c110 = 0;     // the same, absorption
    double c402 = 0;     // make-up water of an open cooling tower, % of its circulating water
    double c403 = 0;     // share of the make-up water discharged to the sewer, %
    double c404 = 0;     // lowest running share of an inverter pump, %
    double c405 = 0;     // lowest load ratio of an inverter fan, %
};

// Coefficients the full-load-hours method reads.
struct ZenfukaKeisuu {
    double c107 = 0, c108 = 0;  // cooling-tower temperature difference, compression and absorption, ℃
    double c402 = 0, c403 = 0;  // make-up water % of the circulating water; sewage % of the make-up
    double c102 = 0;            // latent heat of saturated steam, kJ/kg (units rated in t/h)
};
