#include "calc/capacity/ReplacedModels.h"

#include "calc/capacity/UnitPlace.h"

#include <map>
#include <tuple>

namespace {

using UnitKey = std::tuple<int, int, std::string, int, int, int>;

UnitKey KeyOf(const StoredChoice& c)
{
    return {c.File == YouryouKind::Netuyou ? 1 : 2, c.Netugen, c.Code, c.FloorID, c.KeitouID, c.ShituNo};
}

}  // namespace

std::vector<std::string> ReplacedModelLines(int plan, const std::vector<StoredChoice>& before,
                                            const std::vector<ChosenModel>& recorded,
                                            const std::vector<StoredChoice>& after, CatalogueKinds& kinds)
{
    std::map<UnitKey, std::vector<const StoredChoice*>> was;
    for (const StoredChoice& c : before) was[KeyOf(c)].push_back(&c);
    std::map<UnitKey, std::size_t> seen;
    std::vector<std::string> lines;
    const UnitPlaces places(plan);
    for (const StoredChoice& now : after) {
        const UnitKey key = KeyOf(now);
        const std::size_t n = seen[key]++;
        const auto at = was.find(key);
        if (at == was.end() || n >= at->second.size()) continue;
        const ChosenModel* chosen = RecordOf(recorded, *at->second[n]);
        if (!chosen) continue;
        const CatalogueKind& kind = kinds.Of(now.Code);
        // The run takes its models from the list; a figure it cannot read gives no verdict (the run names it).
        if (now.KikakuNo <= 0 || now.KikakuNo > kind.Count()) continue;
        const CatalogueModel& model = kind.Models[std::size_t(now.KikakuNo - 1)];
        if (!model.Readable || IsChosenModel(*chosen, kind, model)) continue;
        const auto [from, to] = ModelTexts(*chosen, kind, now.KikakuNo);
        lines.push_back(UnitLine(plan, now.Netugen, kind.Name.empty() ? now.Code : kind.Name,
                                 places.Of(now.Netugen, now.FloorID, now.KeitouID, now.ShituNo)) +
                        ": " + from + " → " + to);
    }
    return lines;
}
