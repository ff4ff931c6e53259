#pragma once
// The tariff periods of electricity and gas suppliers as the maintenance
// editors and the main program's tariff dialog both read them: a period runs
// from its first to its last month and past December when the first is the
// larger (10 to 6 is October to June); a supplier with a second period
// splits the year in two.
#include "core/records/SettingsRecords.h"

#include <array>
#include <string>
#include <string_view>

// The number of a tariff text: its leading decimal number, digit-grouping
// commas skipped ("1,234" is 1234); 0 when the text has none.
double TariffNumber(std::string_view text);

// Whether months first to last cover the whole year: 1 to 12, or a month to
// the month before it (4 to 3).
bool IsWholeYear(int first, int last);

// The tariff period (0 or 1) of each calendar month, index 0 January, as
// the running cost prices them: the second period holds the months from
// first to last inclusive, past December when first is the larger; every
// other month is in period 0. A first month of 0 means one period all year;
// a last month never reached (0) puts all twelve months in the second.
// A first month outside 1 to 12 raises VrkError naming `what` and the value.
std::array<int, 12> MonthPeriods(double first, double last, const std::string& what);
// The electricity season of each month from the tariff set's supplier
// record (record 1): 0 summer, 1 the other season.
std::array<int, 12> DenkiSeasons(const DenkiGaisyaRecord& supplier);
// The gas period of each month from the gas supplier record (record 12):
// 0 the other period, 1 winter.
std::array<int, 12> GasPeriods(const GasGaisyaRecord& supplier);

// The other period as the rest of the year, given the period just edited
// (its month texts): "1" and "12" when the edited one has no first month,
// empty when it covers all twelve months, else the month after its last to
// the month before its first.
std::array<std::string, 2> SetTakiKikan(std::string_view first, std::string_view last);

// The four month boxes of a supplier's periods: 0 and 1 the first (summer,
// other or whole-year) period, 2 and 3 the second; wholeYear is set while the
// second has no first month.
struct PeriodBoxes {
    std::array<std::string, 4> text;
    bool wholeYear = false;
};

// What leaving month box k did besides its texts.
struct PeriodBoxLeave {
    bool modeChanged = false;  // the whole-year flag changed: show or hide the second period
    bool focusSecond = false;  // the focus goes on to box 2
};

// The user leaves month box k (0 to 3); atFocus is the text it had when it
// got the focus. A first-period box left empty gets its old text back; an
// emptied second-period box gives the second period up (" 1" to "12" all
// year); otherwise the other period becomes the rest of the year.
PeriodBoxLeave LeavePeriodBox(PeriodBoxes& boxes, int k, const std::string& atFocus);

// The dialog's month boxes as they are typed: the other row is shown as it
// will be written as soon as the row typed changes, and the row being typed
// is never reset under the user's hands.
// Box k (0 to 3) now holds `typed`; atFocus is what it held when the focus
// came. The other row becomes the rest of the year of the row typed (a box
// of it emptied counts as atFocus for the first row; for the second, it
// gives that period up and the first row becomes the whole year, " 1" to
// "12"); a row that covers the whole year makes wholeYear, the first row
// then holding those months as typed, the second none. The row typed keeps
// its texts: the second row's are cleared only as it is left.
void TypePeriodBox(PeriodBoxes& boxes, int k, const std::string& typed, const std::string& atFocus);
// Box k left; rowLeft: the focus went out of its row, not on to the row's
// other box. A first-row box left empty gets atFocus back; a number is
// shown plain ("07" as "7"); a second row left empty or whole-year gives
// its period up (its boxes cleared). The other row follows as TypePeriodBox
// has it.
PeriodBoxLeave SettlePeriodBox(PeriodBoxes& boxes, int k, const std::string& atFocus, bool rowLeft);
