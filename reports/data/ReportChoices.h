#pragma once
// What every report reads besides its own figures, shared by the printed
// pages and the text exports: the print menu's choices, the report date, the
// project header and the plans' result files.
#include "core/records/BukkenHeaderRecord.h"

#include <array>
#include <ctime>
#include <string>

// What the pages read of the print menu, built for each run.
struct PrintChoices {
    // The ticked page kinds, by their place in the menu (0 to 9).
    std::array<bool, 10> Kinds{};
    // The plan boxes of the initial-cost breakdown, the energy-cost breakdown
    // and the air-conditioning load graph, per plan: 1 ticked.
    std::array<std::array<int, 3>, 3> Plans{};
    // The comparison table in percentages instead of amounts.
    bool Percent = false;
    // 0 today's date, 1 the date typed below, any other: no date.
    int DateMode = 0;
    std::array<std::string, 3> DateTexts;  // year, month, day as typed
    std::tm Today{};
    std::string Author;     // the report's author
    std::string Addressee;  // to whom the report goes
    // The caption of the window driving the run ("印刷", "印刷プレビュー"),
    // the title of the engine's own messages.
    std::string Caption = "印刷";
};

// Today's date in a PrintChoices.
std::tm ReportToday();

// Days of month 1-12 in the year of the Gregorian calendar.
int DaysInMonth(int year, int month);

// The report date of the page header: today as "yyyy/mm/dd", the typed date
// as "###0/#0/#0", or nothing.
std::string ReportDateText(const PrintChoices& choices);

// The project header in the work folder; a header that cannot be read fails.
BukkenHeaderRecord ReportHeader();

// WorkDir's result file `name` & plan. The reports open it read-only and
// create nothing, so a missing file fails here with error 53 naming its path,
// and an estimate not whole with the path and the run that remakes it.
std::string PlanResultFile(const std::string& name, int plan);
