/*
 * Supplies the date, project header and file paths that reports share. ReportDateText works from
 * the choices it is given and reads no clock. ReportHeader and PlanResultFile check their input
 * before handing it on, so a report stops with an error instead of printing from an incomplete
 * file.
 */
#include "reports/data/ReportChoices.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/StageSteps.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modPrinter.h"
#include "cost/initial/WholeInputs.h"

std::tm ReportToday()
{
    return LocalTime(std::time(nullptr));
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 has 28 days in February, 2000 has 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string ReportDateText(const PrintChoices& choices)
{
    switch (choices.DateMode) {
    case 0:
        return FormatDate(choices.Today);
    case 1:
        // Going through a number drops typed leading zeros: "2024", "07", "05" gives 2024/7/5.
        return FormatFixed(Val(choices.DateTexts[0]), "###0") + "/" + FormatFixed(Val(choices.DateTexts[1]), "#0") +
               "/" + FormatFixed(Val(choices.DateTexts[2]), "#0");
    default:
        return {};
    }
}

BukkenHeaderRecord ReportHeader()
{
    // Covers and headings print what the project's header holds, or nothing.
    RequireWholeInput(WholeInput::Header, 0);
    BukkenHeaderRecord header;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    return header;
}

std::string PlanResultFile(const std::string& name, int plan)
{
    const std::string path = App().WorkDir + GetPlanFileName(name, plan);
    // Existence is tested before wholeness, so an absent file is reported as missing; names that
    // belong to no stage get the plain file error.
    if (!fileio::Exists(path)) {
        // A run's result is missing, or not made yet where its run does not stand.
        if (const int stage = ResultFileStage(name); stage >= 0) throw VrkError(MissingResultFileText(path, stage));
        throw WorkFileError(FileErrorNumber::FileNotFound, "ファイルが見つかりません。\r\n" + path);
    }
    RequireWholeInputNamed(name, plan);
    return path;
}
