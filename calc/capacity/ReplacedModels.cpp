#include "calc/capacity/ReplacedModels.h"

#include "base/NumberText.h"
#include "calc/capacity/UnitPlace.h"

#include <map>
#include <tuple>

namespace {

using UnitKey = std::tuple<int, int, std::string, int, int, int>;

UnitKey KeyOf(const StoredChoice& c)
{
    return {c.File == YouryouKind::Netuyou ? 1 : 2, c.Netugen, c.Code, c.FloorID, c.KeitouID, c.ShituNo};
}

// Each row of `after` with the row of `before` that stood for the same unit
// (the n-th of equal keys the n-th), and which of its equal rows it is.
struct Match {
    const StoredChoice* Before;
    const StoredChoice* After;
    std::size_t Nth;
};
std::vector<Match> MatchRows(const std::vector<StoredChoice>& before, const std::vector<StoredChoice>& after)
{
    std::map<UnitKey, std::vector<const StoredChoice*>> was;
    for (const StoredChoice& c : before) was[KeyOf(c)].push_back(&c);
    std::map<UnitKey, std::size_t> seen;
    std::vector<Match> out;
    for (const StoredChoice& now : after) {
        const UnitKey key = KeyOf(now);
        const std::size_t n = seen[key]++;
        const auto at = was.find(key);
        if (at == was.end() || n >= at->second.size()) continue;
        out.push_back({at->second[n], &now, n});
    }
    return out;
}

std::string Units(double count) { return " × " + NumberText(count); }

std::string Line(int plan, const StoredChoice& row, const CatalogueKind& kind, const UnitPlaces& places)
{
    return UnitLine(plan, row.Netugen, kind.Name.empty() ? row.Code : kind.Name,
                    places.Of(row.Netugen, row.FloorID, row.KeitouID, row.ShituNo));
}

// The model now at the row's position, when the kind lists it and its figures can be read.
const CatalogueModel* ModelAt(const CatalogueKind& kind, int position)
{
    if (position <= 0 || position > kind.Count()) return nullptr;
    const CatalogueModel& model = kind.Models[std::size_t(position - 1)];
    return model.Readable ? &model : nullptr;
}

}  // namespace

std::vector<std::string> ReplacedModelLines(int plan, const std::vector<StoredChoice>& before,
                                            const std::vector<ChosenModel>& recorded,
                                            const std::vector<StoredChoice>& after, CatalogueKinds& kinds,
                                            bool beforeWhole)
{
    std::vector<std::string> lines;
    const UnitPlaces places(plan);
    for (const Match& m : MatchRows(before, after)) {
        const StoredChoice& was = *m.Before;
        const StoredChoice& now = *m.After;
        const CatalogueKind& kind = kinds.Of(now.Code);
        // A central unit's spare rows stand empty after a run: only the
        // first of its rows is a unit the user can have chosen as none.
        if (was.KikakuNo <= 0) {
            if (!beforeWhole) continue;
            const bool spareRow = m.Nth > 0;
            const CatalogueModel* model = ModelAt(kind, now.KikakuNo);
            if (spareRow || !model || now.Suuryou <= 0) continue;
            lines.push_back(Line(plan, now, kind, places) + ": (なし) → " + model->Kikaku[0] + kind.Unit +
                            Units(now.Suuryou));
            continue;
        }
        const ChosenModel* chosen = RecordOf(recorded, was);
        if (!chosen) continue;
        if (now.KikakuNo <= 0) {
            // A model the user picked on a spare row, which the run leaves empty.
            lines.push_back(Line(plan, now, kind, places) + ": " + ModelTexts(*chosen, kind, 0).first +
                            Units(was.Suuryou) + " → (なし)");
            continue;
        }
        // The run takes its models from the list; a figure it cannot read gives no verdict (the run names it).
        const CatalogueModel* model = ModelAt(kind, now.KikakuNo);
        if (!model || IsChosenModel(*chosen, kind, *model)) continue;
        const auto [from, to] = ModelTexts(*chosen, kind, now.KikakuNo);
        lines.push_back(Line(plan, now, kind, places) + ": " + from + Units(was.Suuryou) + " → " + to +
                        Units(now.Suuryou));
    }
    return lines;
}

std::set<std::pair<YouryouKind, int32_t>> TypedCounts::Typed() const
{
    std::set<std::pair<YouryouKind, int32_t>> out;
    for (const auto& [row, count] : Keep) out.insert({row.File, row.Record});
    return out;
}

TypedCounts KeepTypedCounts(int plan, const std::vector<StoredChoice>& before,
                            const std::vector<ChosenModel>& recorded, const std::vector<StoredChoice>& after,
                            CatalogueKinds& kinds)
{
    TypedCounts out;
    const UnitPlaces places(plan);
    for (const Match& m : MatchRows(before, after)) {
        const ChosenModel* chosen = RecordOf(recorded, *m.Before);
        if (!chosen || !chosen->Typed || m.Before->Suuryou <= 0) continue;
        const CatalogueKind& kind = kinds.Of(m.After->Code);
        const CatalogueModel* model = ModelAt(kind, m.After->KikakuNo);
        // Another model: the typed count was of the one replaced (named as such).
        if (!model || !IsChosenModel(*chosen, kind, *model)) continue;
        if (m.Before->Suuryou >= m.After->Suuryou) {
            out.Keep.emplace_back(*m.After, m.Before->Suuryou);
            continue;
        }
        // The same model on both sides: its rating tells it.
        const std::string text = ChosenModelText(*chosen);
        out.Raised.push_back(Line(plan, *m.After, kind, places) + ": " + text + Units(m.Before->Suuryou) + " → " +
                             text + Units(m.After->Suuryou));
    }
    return out;
}
