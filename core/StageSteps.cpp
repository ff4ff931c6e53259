#include "core/StageSteps.h"

#include "base/FileErrorText.h"

#include "core/DesignCopies.h"
#include "core/MainWindowServices.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"

#include <iterator>

#include <sys/stat.h>

std::string StageStepName(int stage)
{
    static constexpr const char* kSteps[] = {
        "建物概要",     "熱源システム",         "空調システム",        "熱負荷計算",
        "機器容量計算", "イニシャルコスト計算", "ランニングコスト計算"};
    return stage >= 0 && stage < static_cast<int>(std::size(kSteps)) ? kSteps[stage] : "";
}

bool IsStageDone(char flag)
{
    return flag >= '1' && flag <= '9';
}

bool IsStageComplete(int stage)
{
    if (stage < 0 || stage >= BukkenHeaderRecord::StageCount || !IsBukkenOpen()) return false;
    BukkenHeaderRecord header;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    return IsStageDone(header.StageFlag(stage).Bytes()[0]);
}

void LeaveStageUndone(int stage)
{
    if (StageStepName(stage).empty() || !NotWholeDesignCopy(DesignCopy::Header, 0).empty() || !IsStageComplete(stage))
        return;
    const auto mark = [stage] { UpdateHeader([stage](BukkenHeaderRecord& h) { h.StageFlag(stage).SetText("0"); }); };
    if (MainWindowServices* main = MainServices())
        main->WriteKeepingSaved(mark);
    else
        mark();
}

int ResultFileStage(const std::string& name)
{
    static const struct {
        const char* Name;
        int Stage;
    } kResults[] = {
        {"MAXFUKA1.WK$", 3}, {"MAXFUKA2.WK", 3}, {"NETUYOU.WK", 4},  {"KUUYOU.WK", 4},  {"INITIAL.WK", 5},
        {"RCCBLIST.WK", 5},  {"COSTJYOP.WK", 5}, {"SOUGOUP.WK", 5}, {"ENERGY.WK", 6}, {"NENFUKA.WK", 6},
        {"SENTEI.WK", 4},  // the models chosen, recorded by the capacity run beside its rows
    };
    for (const auto& r : kResults)
        if (name == r.Name) return r.Stage;
    return -1;
}

std::string MissingResultFileText(const std::string& path, int stage)
{
    return path + "\r\n\r\nファイルが見つかりません。「" + StageStepName(stage) + "」から計算をやり直してください。";
}

std::string NotWholeResultFileText(const std::string& path, int stage)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return MissingResultFileText(path, stage);
    if (!fileio::IsRegularOrMissing(path))
        return NotRegularFileText(path) + "そのあと「" + StageStepName(stage) + "」から計算をやり直してください。";
    return path + "\r\n\r\nファイルが壊れているため読み込めません。「" + StageStepName(stage) +
           "」から計算をやり直してください。";
}
