#include "shell/modMenuRule.h"

#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/StageSteps.h"
#include "core/ProjectFile.h"
#include "platform/MessageService.h"

const std::array<WorkItem, kWorkItemCount> kWorkItems = {{
    {"F01", 'A', "建物概要", "mnuSekkeiTatemono", 1},
    {"F02", 'A', "熱源システム", "mnuSekkeiNetugenSystem", 2},
    {"F03", 'A', "空調システム", "mnuSekkeiKuucyouSystem", 3},
    {"F04", 'A', "各階平面図", "mnuSekkeiHeimenzu", 4},
    {"F05", 'A', "室設定内容確認", "mnuSekkeiShituKakunin", 4},
    {"F06", 'A', "配管系統", "mnuSekkeiHaikanKeitou", 4},
    {"D11", 'B', "熱負荷計算", "mnuSysKenNetuFukaCalc", 4},
    {"F12", 'B', "熱負荷確認", "mnuSysKenNetuFukaKakunin", 5},
    {"F13", 'B', "システム併用形態", "mnuSysKenSystemHeiyouKeitai", 5},
    {"D14", 'B', "機器容量計算", "mnuSysKenKikiYouryouCalc", 5},
    {"F15", 'B', "熱源機器容量", "mnuSysKenNetugenYouryou", 6},
    {"F16", 'B', "空調機能力", "mnuSysKenKuucyoukiNouryoku", 6},
    {"D21", 'C', "イニシャルコスト計算", "mnuCostInitialCalc", 6},
    {"F22", 'C', "イニシャルコスト", "mnuCostInitial", 7},
    {"D23", 'C', "ランニングコスト計算", "mnuCostRunningCalc", 7},
    {"F24", 'C', "エネルギーコスト", "mnuCostEnergy", 8},
    {"F25", 'C', "維持管理費", "mnuCostIjikanruHi", 8},
    {"F26", 'C', "総合比較表", "mnuCostSougouHikaku", 8},
    {"D31", 'P', "印刷", "mnuFilePrint", 8},
}};

const std::array<WorkGroup, 4> kWorkGroups = {{
    {'A', "設計条件"},
    {'B', "システム検討"},
    {'C', "コスト確認"},
    {'P', "印刷"},
}};

int FindWorkItem(std::string_view formIDS)
{
    for (int i = 0; i < kWorkItemCount; ++i)
        if (formIDS == kWorkItems[i].FormIDS) return i;
    return -1;
}

std::array<bool, kWorkItemCount> EvaluateMenuRule(bool bukkenOpen, std::string_view stageFlags, bool planExists)
{
    auto done = [&](std::size_t n) { return n < stageFlags.size() && IsStageDone(stageFlags[n]); };
    const bool rows[8] = {
        bukkenOpen,
        done(0),
        done(1) && planExists,
        done(2) && planExists,
        done(3),
        done(4),
        done(4) && done(5),
        done(6),
    };
    bool available[9] = {};
    bool above = true;
    for (int row = 1; row <= 8; ++row) {
        above = above && rows[row - 1];
        available[row] = above;
    }
    std::array<bool, kWorkItemCount> result{};
    for (int i = 0; i < kWorkItemCount; ++i) result[i] = available[kWorkItems[i].Row];
    return result;
}

std::string UnavailableReason(int item, bool bukkenOpen, std::string_view stageFlags, bool planExists)
{
    if (item < 0 || item >= kWorkItemCount) return {};
    if (EvaluateMenuRule(bukkenOpen, stageFlags, planExists)[item]) return {};
    const std::string head = std::string("「") + kWorkItems[item].TreeCaption + "」は開けません。";
    if (!bukkenOpen) return head + "物件ファイルが開かれていません。";
    auto done = [&](std::size_t n) { return n < stageFlags.size() && IsStageDone(stageFlags[n]); };
    auto notDone = [&](std::size_t n) { return head + "「" + StageStepName(static_cast<int>(n)) + "」が完了していません。"; };
    // The rows' conditions in order; the first one that fails is the reason.
    for (int row = 2; row <= kWorkItems[item].Row; ++row) {
        switch (row) {
        case 2: if (!done(0)) return notDone(0); break;
        case 3:
        case 4:
            if (!done(row - 2)) return notDone(row - 2);
            if (!planExists) return head + "プランが設定されていません。";
            break;
        case 5: if (!done(3)) return notDone(3); break;
        case 6: if (!done(4)) return notDone(4); break;
        case 7: if (!done(5)) return notDone(5); break;
        case 8: if (!done(6)) return notDone(6); break;
        default: break;
        }
    }
    return head;
}

MenuRuleInputs ReadMenuRuleInputs()
{
    MenuRuleInputs inputs;
    inputs.BukkenOpen = IsBukkenOpen();
    if (!inputs.BukkenOpen) return inputs;
    try {
        BukkenHeaderRecord header;
        ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
        for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i) inputs.StageFlags += header.StageFlag(i).b[0];
    } catch (const VrkError& error) {
        inputs.StageFlags.clear();
        Messages().SetStatusMessage(error.what(), vb::vbExclamation, false);
    }
    inputs.PlanExists = ExistsPlan(3) || ExistsPlan(2) || ExistsPlan(1);
    return inputs;
}
