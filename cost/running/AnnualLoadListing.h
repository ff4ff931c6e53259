#pragma once
// The three listings of the annual heat-load method (rooms, systems, heat
// sources): each calculation day's hourly loads under its date line, written
// as the heat-load run writes its own listings (Shift-JIS, CR LF, print-to-file
// numbers).
#include "calc/heatload/LoadListing.h"
#include "cost/running/AnnualLoadDay.h"

#include <array>
#include <memory>
#include <string>

class AnnualLoadListing {
public:
    // Creates (or empties) the three files, in the order rooms, systems,
    // heat sources, each with its title line and an empty line.
    explicit AnnualLoadListing(const std::array<std::string, 3>& paths);
    ~AnnualLoadListing();

    // "【m月d日】" in each listing.
    void Day(int month, int day);
    // A room's own loads, before any heat-recovery reduction.
    void Shitu(const FloorData& floor, const ShituData& room, const std::array<ShituFukaBlock, 2>& work);
    // The plan's systems (kind 4 left out) and its defined heat sources.
    void Plan(const RunningCostModel& model, int plan, const PlanDayLoad& day);
    // The same where the day was worked in classes (DayClasses.h): each
    // holder's loads of every class it stands for days in, each block after
    // a line of its days where there are more than one; a holder that stands
    // for no day shows the first class's.
    struct DayClass {
        std::vector<std::vector<std::array<ShituFukaBlock, 2>>> Keitou;  // [floor row][system]
        std::vector<std::vector<double>> KeitouDays;
        std::array<HourlySum, 2> Netugen{};
        std::array<double, 2> NetugenDays{};
    };
    // The class of calculation day l as `day` holds it, with the days the
    // model's patterns give each holder.
    static DayClass ClassOf(const RunningCostModel& model, int plan, int l, const PlanDayLoad& day);
    void Plan(const RunningCostModel& model, int plan, const std::vector<DayClass>& classes);
    // The empty line closing the day in each listing.
    void EndDay();
    // Writes out and closes the files; errors raise VrkError.
    void Close();

private:
    std::array<std::unique_ptr<LoadListing>, 3> files_;
};
