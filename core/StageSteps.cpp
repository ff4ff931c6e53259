#include "core/StageSteps.h"

#include "base/FileErrorText.h"

#include "core/DesignCopies.h"
#include "core/MasterReads.h"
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
    return flag == '1';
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
    // The project file too, whatever else it keeps unsaved: opened again, the
    // stage is still undone and no later run commits on what was refused.
    MarkStageUndoneInProjectFile(App().CurrentBukkenFile, stage);
}

namespace {

// The first stage a stage's results stand on: the runs from the heat loads
// (3) on stand on each other; a design window's stage on itself.
int FirstRunOf(int stage) { return stage >= 3 ? 3 : stage; }

}  // namespace

bool IsStageStanding(int stage)
{
    if (stage < 0 || stage >= BukkenHeaderRecord::StageCount || !IsBukkenOpen()) return false;
    BukkenHeaderRecord header;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    for (int s = FirstRunOf(stage); s <= stage; ++s)
        if (!IsStageDone(header.StageFlag(s).Bytes()[0])) return false;
    return true;
}

namespace {

// Whether the stage stands; a header that cannot be read tells nothing
// (it is named by the reader that reads it).
bool StandsOrUnknown(int stage)
{
    if (stage < 0 || stage >= BukkenHeaderRecord::StageCount || !IsBukkenOpen()) return true;
    try {
        return IsStageStanding(stage);
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace

std::string NotDoneStageText(int stage)
{
    int first = stage;
    try {
        if (IsBukkenOpen()) {
            BukkenHeaderRecord header;
            ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
            for (int s = FirstRunOf(stage); s <= stage; ++s)
                if (!IsStageDone(header.StageFlag(s).Bytes()[0])) {
                    first = s;
                    break;
                }
        }
    } catch (const std::exception&) {
        // A header that cannot be read is named by the reader that reads it.
    }
    const std::string head = "「" + StageStepName(stage) + "」がされていません。";
    if (first == stage) return head + "「" + StageStepName(stage) + "」を行ってください。";
    return head + "「" + StageStepName(first) + "」から計算を行ってください。";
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
    // What each run read of the master, kept beside its results.
    for (int stage = 3; stage <= 6; ++stage)
        if (name == MasterReadsFile(stage)) return stage;
    return -1;
}

std::string MissingResultFileText(const std::string& path, int stage)
{
    if (!StandsOrUnknown(stage)) return NotDoneStageText(stage);
    return path + "\r\n\r\nファイルが見つかりません。「" + StageStepName(stage) + "」から計算をやり直してください。";
}

std::string NotWholeResultFileText(const std::string& path, int stage)
{
    struct stat st {};
    const bool missing = ::lstat(path.c_str(), &st) != 0;
    // A folder or FIFO in its place is named whatever the stage: no run remakes it.
    if (!missing && !fileio::IsRegularOrMissing(path))
        return NotRegularFileText(path) + "そのあと「" + StageStepName(stage) + "」から計算をやり直してください。";
    if (!StandsOrUnknown(stage)) return NotDoneStageText(stage);
    if (missing) return MissingResultFileText(path, stage);
    return path + "\r\n\r\nファイルが壊れているため読み込めません。「" + StageStepName(stage) +
           "」から計算をやり直してください。";
}
