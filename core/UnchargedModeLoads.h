#pragma once
// What the day's mode leaves uncharged. The running cost runs each holder of
// units (a plan's plant, or a system's own units) in one mode a day, that of
// its larger day sum, and the other mode's load of that day is charged to
// nothing. The run keeps, after the plan's energy figures in "ENERGY.WK" &
// plan, a line for each holder and mode of which it left more than
// kUnchargedModeShare of the year, so that every view, page and export of the
// plan's running cost says the same figures from the same record. Beside
// them it marks each heat-source system that is a water loop charged by
// full-load hours, whose limits the same places say.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A share of a holder's year in a mode above which what it leaves is said,
// where it is also no less than kUnchargedPlanShare of the plan's year of
// that mode (less moves none of the plan's figures).
inline constexpr double kUnchargedModeShare = 0.05;
inline constexpr double kUnchargedPlanShare = 0.001;

struct UnchargedModeLoad {
    int Mode = 1;          // 0 cooling, 1 heating
    int Netugen = 1;       // the heat-source system it is of: 1 main, 2 sub
    std::string Holder;    // "メインシステム (1～6F)", "3～5F 系統2 事務室"
    double Kwh = 0;        // left uncharged over the year
    double TotalKwh = 0;   // the holder's load of that mode over the year
    double Days = 0;       // the days on which it left some
};

// What the full-load method's words say of its hours, wherever its limits
// are said: they are the building use's, the same in every region, and
// where the user sets the building's own.
inline constexpr const char* kFullLoadHoursWords =
    "全負荷相当運転時間は建物用途ごとの値 (マスターの「全負荷相当運転時間」が初期値) で、地区や気候によらず同じです。";
inline constexpr const char* kFullLoadHoursStep =
    "建物の地区や使い方に合わせた時間は、ランニングコスト計算の「全負荷相当運転時間...」で設定します。";

// What a view, page or export says above the lines.
inline constexpr const char* kUnchargedModeHeading =
    "熱源は1日ごとに冷房か暖房の一方で運転するため、次の負荷はエネルギーに計上していません。";

// "メインシステム (1～6F) 暖房負荷 20,756 kWh (年間の暖房負荷の 76.2 %、171 日)".
std::string UnchargedModeText(const UnchargedModeLoad& line);
// Whether a note's item is one line of UnchargedModeText alone (a line
// after the heading's).
bool IsUnchargedModeLineItem(const std::vector<std::string>& item);

// What the plan's running cost leaves to be said beside its figures, as the
// run keeps it: the day's mode's lines, the method it was charged by, and
// [0 main, 1 sub] whether that heat-source system is a water loop (and one
// charged by full-load hours).
struct RunningCostRemarks {
    std::vector<UnchargedModeLoad> Lines;
    std::array<bool, 2> FullLoadLoop{};
    int Method = 0;              // 1 annual loads, 2 full-load hours; 0 a file that kept none
    std::array<bool, 2> Loop{};  // by either method
    // A loop whose boiler the estimate left out: nothing heats it.
    std::array<bool, 2> LoopHeaterLeftOut{};
    // Of a loop with its boiler: 1 the boiler was charged fuel for the
    // loop's heat, 0 none; -1 not known (a file written before it was kept).
    std::array<int, 2> LoopBoilerFuel{-1, -1};
};

// What a loop's notes say of its boiler: a boiler charged fuel (or not
// known), one charged none, or none at all (left out of the estimate).
enum class LoopBoiler { Fuel, NoFuel, LeftOut };
// The rows that say the full-load method's limits on a water loop, `who`
// ("プラン2 メインシステム") naming the loop; the boiler's fuel is spoken of
// only where it was charged some.
std::vector<std::string> FullLoadLoopNote(const std::string& who, LoopBoiler boiler = LoopBoiler::Fuel);
// The rows that say the full-load method's limits on any plan, `who`
// ("プラン1、プラン2" or "このプラン") naming the plans.
std::vector<std::string> FullLoadNote(const std::string& who);
// The rows that say the annual method's limits on a water loop: its heat
// balanced hour by hour, none kept in the loop for the next hour.
std::vector<std::string> AnnualLoopNote(const std::string& who, LoopBoiler boiler = LoopBoiler::Fuel);

// What a view, page or export of the running cost of `plans` (each 1-3)
// says, item by item (an item's rows are never parted): kUnchargedModeHeading
// with each plan's lines (after "プランn " where `planNames`), then the
// limits of the method each plan's figures come from: by full-load hours
// that method's, with a water loop's own; by the annual loads a water
// loop's hour-by-hour balance. Nothing where no plan has any. A view that
// has not the room scrolls it, a page carries whole items on to the next
// page.
using NoteItems = std::vector<std::vector<std::string>>;
NoteItems RunningCostNoteItems(const std::vector<int>& plans, bool planNames);
// The same, row after row.
std::vector<std::string> RunningCostNote(const std::vector<int>& plans, bool planNames);
// The same for one heat-source system (1 main, 2 sub) of `plan`.
NoteItems RunningCostNoteItemsOfSystem(int plan, int netugen);
std::vector<std::string> RunningCostNoteOfSystem(int plan, int netugen);
// Whether plan `plan`'s figures have limits that its note says (the day's
// mode's lines, or the full-load method's limits, or a loop's): the mark
// beside its energy cost where the plans are ranked.
bool HasRunningCostLimits(int plan);
// One row for the top of a page that ranks the plans: the plans' lines
// summed by plan and mode, and where their figures come from full-load
// hours, that; in at most `width` bytes, else a row that says where the
// whole note stands (`where`); empty where no plan has anything to say.
std::string RunningCostSummary(const std::vector<int>& plans, std::size_t width, const std::string& where);
// The mark beside a plan's energy cost where its lines say something is left.
inline constexpr const char* kUnchargedModeMark = "※";

// What plan `plan` (1-3) has to say as its "ENERGY.WK" in WorkDir holds it,
// read once and only read: nothing where the file is missing or was written
// by an earlier release, which kept no such records.
RunningCostRemarks ReadRunningCostRemarks(int plan);
// Its day's-mode lines alone.
std::vector<UnchargedModeLoad> ReadUnchargedModeLoads(int plan);

// The remarks in the bytes of an ENERGY file; false where the records after
// the months are not what the run writes (a count beyond its lines or the
// most it writes, a loop mark other than "1" or blank, a boiler left out of
// a system that is no loop, a mode other than
// cooling or heating, a blank holder, a figure not written or below 0, more
// left than the year holds). An earlier release's file, ending with the
// months, holds none and is whole.
bool ReadRunningCostRecords(const std::string& bytes, RunningCostRemarks& remarks);

// Writes the count, the loop marks and the lines after the months of an
// ENERGY file opened for writing; a figure that cannot fit its field fails
// naming `fileName` and the record.
void PutRunningCostRemarks(int16_t fileNo, const std::string& fileName, const RunningCostRemarks& remarks);
