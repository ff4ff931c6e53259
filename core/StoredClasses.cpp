#include "core/DesignCopies.h"
#include "core/StoredClasses.h"

#include "core/HeatSourceCatalogue.h"
#include "core/ProjectFile.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "platform/dao_reads.h"

#include <optional>

namespace {

std::string PairName(const HeatSourceCatalogue& catalogue, int16_t cooling, int16_t heating)
{
    std::string name = cooling != 0 ? catalogue.TypeName(cooling) : std::string();
    if (heating != 0 && heating != cooling) name += (name.empty() ? "" : "＋") + catalogue.TypeName(heating);
    return name;
}

}  // namespace

std::vector<StoredClassDifference> FindStoredClassDifferences()
{
    // The runs compute on the class the project stores: the master's is compared, not read.
    const dao::UnrecordedReads comparing;
    std::vector<StoredClassDifference> found;
    const HeatSourceCatalogue catalogue;
    for (int p = 1; p <= 3; ++p) {
        // Systems not whole are compared with nothing: their readers name the file.
        if (!ExistsPlan(p) || !NotWholeDesignCopy(DesignCopy::System, p).empty()) continue;
        NetugenSystemRecord records[2];
        {
            WorkFileHandle f(App().WorkDir + GetPlanFileName("SYSTEM.WK", p), true, NetugenSystemRecord::Length);
            for (int s = 1; s <= 2; ++s) GetNetugenSystemRec(f, s, records[s - 1]);
        }
        for (int s = 1; s <= 2; ++s) {
            const NetugenSystemRecord& r = records[s - 1];
            const int stored = r.NetugenSystemKubunID.Int();
            if (stored == 0) continue;
            const auto cooling = static_cast<int16_t>(r.Source[0].NetugenSystemID.Int());
            const auto heating = static_cast<int16_t>(r.Source[1].NetugenSystemID.Int());
            const std::optional<int16_t> today = catalogue.PairClass(cooling, heating);
            if (!today || *today == stored) continue;
            found.push_back({p, s, PairName(catalogue, cooling, heating), static_cast<int16_t>(stored), *today});
        }
    }
    return found;
}

std::string StoredClassLines(const std::vector<StoredClassDifference>& differences)
{
    std::string text;
    for (const StoredClassDifference& d : differences)
        text += "\r\n　プラン" + std::to_string(d.Plan) + (d.System == 1 ? " メインシステム" : " サブシステム") + " (" +
                d.PairName + "): 物件 " + std::to_string(d.Stored) + "、マスター " + std::to_string(d.Catalogue);
    return text;
}

std::string StoredClassRunRemark(const std::vector<StoredClassDifference>& differences)
{
    if (differences.empty()) return {};
    return "次のシステムは物件の組合せ区分で計算しました (マスターの区分と異なります)。" + StoredClassLines(differences);
}
