#include "cost/initial/SystemsLeftOut.h"

#include "base/ByteLength.h"
#include "core/DesignCopies.h"
#include "core/HeatSourceSetRow.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "platform/dao_reads.h"

#include <cstring>
#include <optional>
#include <vector>

namespace {

std::string SystemName(int plan, int system)
{
    return "プラン" + std::to_string(plan) + (system == 2 ? " ｻﾌﾞ" : " ﾒｲﾝ");
}

SetCombination CombinationOf(const NetugenSystemRecord& source)
{
    return {int64_t(source.Source[0].NetugenSystemID.Int()), int64_t(source.Source[0].NetugenEnergyID.Int()),
            int64_t(source.Source[1].NetugenSystemID.Int()), int64_t(source.Source[1].NetugenEnergyID.Int())};
}

// Whether the combination's set holds a row of the category.
bool SetHolds(dao::Database& master, const SetCombination& combination, const std::string& code)
{
    const dao::UnrecordedReads judging;
    dao::Recordset set = master.OpenTable("NetugenSystemBuzai");
    set.SetIndex("MainKey");
    set.Seek("=", {dao::Value(combination[0]), dao::Value(combination[1]), dao::Value(combination[2]),
                   dao::Value(combination[3]), dao::Value(code)});
    return !set.NoMatch();
}

constexpr const char* kLeftOutWhole = "このシステムの機器・配管・ダクトは計上されていません";

}  // namespace

void RaiseCategoryOutsideSet(dao::Database& master, int plan, int system, const NetugenSystemRecord& source,
                             const std::string& code)
{
    const SetCombination combination = CombinationOf(source);
    const std::string category = SetCategoryName(master, code);
    throw CategoryOutsideSetError(
        SystemName(plan, system) + ": 「熱源システム部材」 " + SetRowText(master, combination, code) +
            " がマスターにないため、この熱源システムの機器・配管・ダクトは計上されません。\n" + SetRowStep(category) +
            "そのあと「イニシャルコスト計算」をやり直してください。",
        "「熱源システム部材」のこの組合せに " + category + " がないため、" + kLeftOutWhole);
}

bool EstimateHasLinesOf(const std::string& initial, int system)
{
    namespace C = CostResultRecords;
    for (int type = 1; type <= C::KoujiTypes; ++type) {
        const std::size_t at = std::size_t(C::InitialUchiwake(type, system, 0) - 1) * sizeof(InitialUchiwakeRecord);
        if (at + sizeof(InitialUchiwakeRecord) > initial.size()) continue;
        InitialUchiwakeRecord line;
        std::memcpy(&line, initial.data() + at, sizeof line);
        if (!line.BunruiName.IsBlank()) return true;
    }
    return false;
}

std::string SystemsLeftOutRefusal()
{
    if (!IsStageComplete(5)) return {};
    std::optional<dao::Database> master;
    std::string said;
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        // The files the gate has read: only a system without a line of the
        // estimate asks for more.
        const auto system = SteadyWorkFileBytes(App().WorkDir + GetPlanFileName("SYSTEM.WK", plan));
        const auto initial = SteadyWorkFileBytes(App().WorkDir + GetPlanFileName("INITIAL.WK", plan));
        if (!system || !initial || initial->empty()) continue;
        for (int i = 1; i <= 2; ++i) {
            if (system->size() < std::size_t(i) * sizeof(NetugenSystemRecord)) continue;
            NetugenSystemRecord source;
            std::memcpy(&source, system->data() + std::size_t(i - 1) * sizeof source, sizeof source);
            if (source.NetugenSystemKubunID.Int() == 0 || EstimateHasLinesOf(*initial, i)) continue;
            // Left out whole: no line priced and no energy user listed.
            const auto listed = SteadyWorkFileBytes(App().WorkDir + GetPlanFileName("RCCBLIST.WK", plan));
            bool lists = false;
            for (std::size_t at = 0; listed && !lists && at + sizeof(RccbListRecord) <= listed->size();
                 at += sizeof(RccbListRecord))
                lists = (*listed)[at] == char('0' + i);
            const auto netuyou = SteadyWorkFileBytes(App().WorkDir + GetPlanFileName("NETUYOU.WK", plan));
            if (lists || !netuyou) continue;
            // Its units in the order the estimate adds them: the first outside the set stopped it.
            std::vector<std::string> units;
            for (std::size_t at = std::size_t(LoadResultRecords::NetuyouKikiFirst - 1) * sizeof(NetuyouKikiRecord);
                 at + sizeof(NetuyouKikiRecord) <= netuyou->size(); at += sizeof(NetuyouKikiRecord)) {
                NetuyouKikiRecord r;
                std::memcpy(&r, netuyou->data() + at, sizeof r);
                if (r.NetugenSystemNo.Int() == i && r.Suuryou.Value() > 0) units.push_back(Trim(r.BunruiCode.Text()));
            }
            if (units.empty()) continue;
            if (!master) master.emplace(OpenMaster());
            const SetCombination combination = CombinationOf(source);
            std::string cause;
            for (const std::string& code : units)
                if (!SetHolds(*master, combination, code)) {
                    cause = "「熱源システム部材」 " + SetRowText(*master, combination, code) + " がマスターにありません。\n" +
                            SetRowStep(SetCategoryName(*master, code)) + "そのあと「イニシャルコスト計算」からやり直してください。";
                    break;
                }
            if (cause.empty())
                cause = "イニシャルコスト計算で熱源機器を計上できなかったためです。「イニシャルコスト計算」をやり直し、"
                        "そのとき表示される内容を確かめてください。";
            said += (said.empty() ? "" : "\n\n") + SystemName(plan, i) +
                    " の熱源システムは、イニシャルコスト計算で機器・配管・ダクトが計上されていないため、"
                    "ランニングコストを計算できません。\n" + cause;
        }
    }
    return said;
}
