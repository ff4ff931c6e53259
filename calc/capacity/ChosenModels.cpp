#include "calc/capacity/ChosenModels.h"

#include "base/ByteLength.h"
#include "base/FileErrorText.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/capacity/PlanLayout.h"
#include "calc/capacity/UnitPlace.h"
#include "core/DesignCopies.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/SteadyReads.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkUtilities.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/NumberFields.h"
#include "platform/MasterValue.h"
#include "platform/dao_reads.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

namespace {

namespace cr = CostResultRecords;

std::string Text(const dao::Value& v) { return v.IsNull() ? std::string() : v.ToString(); }

// A code of the catalogue as a whole number; 0 where none can be read. What
// is recorded here gives no verdict on a value: the run that needs it names it.
int64_t CodeOrZero(const dao::Value& v)
{
    double x = 0;
    if (v.IsNumber()) return v.ToLong();
    return IsWholeNumber(v.ToString(), x) && x == std::trunc(x) ? int64_t(x) : 0;
}

std::string PlanPath(const char* base, int plan) { return App().WorkDir + GetPlanFileName(base, plan); }

// A text as a record's field of N bytes gives it back, trimmed. A line end
// typed into the master's text is kept as blanks: a project file cannot
// carry CR LF inside a record.
template <std::size_t N>
std::string AsField(std::string text)
{
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.replace(at, 2, "  ");
    Field<N> f;
    f.SetText(text);
    return Trim(f.Text());
}

// FNV-1a: the format only needs to be told apart from an edited one.
std::string Signature(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    char out[9];
    std::snprintf(out, sizeof out, "%08X", h);
    return out;
}

template <class Record>
void ReadRows(YouryouKind kind, const std::string& bytes, int32_t first, std::vector<StoredChoice>& out)
{
    for (int32_t n = first; std::size_t(n) * sizeof(Record) <= bytes.size(); ++n) {
        const Record r = WorkRecordAt<Record>(bytes, n);
        StoredChoice c;
        c.File = kind;
        c.Record = n;
        c.Netugen = r.NetugenSystemNo.Int();
        c.Code = Trim(r.BunruiCode.Text());
        c.FloorID = r.FloorID.Int();
        c.KeitouID = r.KeitouID.Int();
        if constexpr (requires { r.ShituNo; }) c.ShituNo = r.ShituNo.Int();
        c.KikakuNo = r.KikakuNo.IsBlank() ? 0 : r.KikakuNo.Int();
        c.Blank = r.KikakuNo.IsBlank();
        c.Kubun = r.ReiDanKubunID.Int();
        c.Suuryou = r.Suuryou.Value();
        out.push_back(std::move(c));
    }
}

// Figures are compared as numbers where both are ("180" is "180.0": the
// maintenance program stores what is typed); a figure the record lacks
// tells no difference.
bool SameFigure(const std::string& recorded, const std::string& now)
{
    if (recorded.empty() || recorded == now) return true;
    double a = 0, b = 0;
    return IsWholeNumber(recorded, a) && IsWholeNumber(now, b) && a == b;
}

// The initial cost's line keeps the rating's last 10 bytes, right-aligned.
bool SameRating(const std::string& kikaku1, const std::string& rating)
{
    return SameFigure(rating, kikaku1) ||
           (GetByteLength(kikaku1) > 10 && kikaku1.size() >= rating.size() &&
            kikaku1.compare(kikaku1.size() - rating.size(), rating.size(), rating) == 0);
}

// The numbers a specification text prints, in order.
std::vector<double> FiguresOf(const std::string& text)
{
    std::vector<double> out;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
        double value = 0;
        if (IsWholeNumber(text.substr(i, end - i), value)) out.push_back(value);
        i = end;
    }
    return out;
}

// What a specification prints around its figures: its headings and units.
std::string Layout(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
        if (!std::isdigit(c) && c != '.' && c != ' ') out += char(c);
    return out;
}

// An old cost line's specification against the model's today: each figure
// both print (the heating capacity after the rating) must agree. A format
// edited since lays the figures out otherwise: they cannot be paired, and
// only the rating tells the model.
bool SameFigures(const std::string& recorded, const std::string& now)
{
    if (Layout(recorded) != Layout(now)) return true;
    const std::vector<double> a = FiguresOf(recorded), b = FiguresOf(now);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A row with a model of which nothing is known: its record lacks every
// figure, so no model at its position differs from it.
ChosenModel Unknown(const StoredChoice& row)
{
    ChosenModel m;
    m.File = row.File;
    m.Record = row.Record;
    m.Netugen = row.Netugen;
    m.Code = row.Code;
    m.KikakuNo = row.KikakuNo;
    m.Known = Evidence::Estimate;
    return m;
}

// What a row with a model is recorded as: the model its position names, or
// nothing known where the kind's list does not reach it.
ChosenModel RecordFor(const StoredChoice& row, CatalogueKinds& kinds)
{
    const CatalogueKind& kind = kinds.Of(row.Code);
    return row.KikakuNo <= kind.Count() ? ChoiceOf(row, kind) : Unknown(row);
}

bool HasRecord(const std::vector<ChosenModel>& models, const StoredChoice& row)
{
    return std::any_of(models.begin(), models.end(),
                       [&](const ChosenModel& m) { return m.File == row.File && m.Record == row.Record; });
}

// Every row with a model has a record: those `models` lacks are added as nothing known.
void AddUnknownRows(std::vector<ChosenModel>& models, const std::vector<StoredChoice>& rows)
{
    for (const StoredChoice& row : rows)
        if (row.KikakuNo > 0 && !HasRecord(models, row)) models.push_back(Unknown(row));
}

// The last initial cost's evidence of one category of one heat-source
// system: the models its lines printed, one line a position in ascending
// order, and, where the estimate's list of energy users gives as many
// positions, the position each line had.
struct CategoryEvidence {
    std::vector<ChosenModel> Lines;  // Known = Estimate: rating, unit and specification
    std::vector<double> Quantities;  // the units each line priced, every storey counted
    std::vector<int> Positions;      // empty: not known
    bool Readable = false;           // the lines could be told apart from the others
};
using CategoryKey = std::pair<int, std::string>;  // heat-source system, category

// The positions the estimate's list of energy users (RCCBLIST) gives each
// of its holders (a unit's heat-source system, category, floor group, system
// and room), and so each category; none for a list that cannot be read.
using HolderKey = std::tuple<int, std::string, int, int, int>;
struct EstimatePositions {
    std::map<HolderKey, std::map<int, int>> Holders;  // position: units
    std::map<CategoryKey, std::set<int>> Categories;
    // Per category and model position, the units its holders list and the
    // floor positions they stand on, as the lines multiply them by storeys.
    std::map<CategoryKey, std::map<int, std::vector<std::pair<int, int>>>> Units;  // position: (floor, units)
};

// The holder the estimate listed a row's unit under. The list keeps the
// floor group the estimate totals the row's floor row under, which is not
// its stored FloorID once rows are stored out of the building's order.
HolderKey HolderOf(const PlanLayout& layout, const StoredChoice& row)
{
    return {row.Netugen, row.Code, layout.GroupOf(row.FloorID), row.KeitouID, row.ShituNo};
}

EstimatePositions ReadEstimatePositions(int plan)
{
    EstimatePositions out;
    const std::string bytes = ReadWorkFileIfThere(PlanPath("RCCBLIST.WK", plan));
    if (bytes.size() % sizeof(RccbListRecord) != 0) return {};
    for (int32_t n = 1; std::size_t(n) * sizeof(RccbListRecord) <= bytes.size(); ++n) {
        const RccbListRecord r = WorkRecordAt<RccbListRecord>(bytes, n);
        if (!AreFilledNumbers(r.NetugenSystemNo, r.FloorID, r.KeitouID, r.ShituNo) || r.BunruiCode.IsBlank()) return {};
        const std::string code = Trim(r.BunruiCode.Text());
        std::map<int, int>& holder =
            out.Holders[{r.NetugenSystemNo.Int(), code, r.FloorID.Int(), r.KeitouID.Int(), r.ShituNo.Int()}];
        std::set<int>& category = out.Categories[{r.NetugenSystemNo.Int(), code}];
        for (const RccbKikaku& k : r.Kikaku) {
            if (k.KikakuID.IsBlank() || !AreFilledNumbers(k.KikakuID) || k.KikakuID.Int() < 1) break;
            const int units = AreFilledNumbers(k.Suuryou) ? k.Suuryou.Int() : 0;
            holder[k.KikakuID.Int()] = units;
            category.insert(k.KikakuID.Int());
            out.Units[{r.NetugenSystemNo.Int(), code}][k.KikakuID.Int()].emplace_back(r.FloorID.Int(), units);
        }
    }
    return out;
}

// The evidence the plan's last initial cost (current or not: it is the only
// evidence there is) gives each category of its priced rows; a category
// whose lines cannot be told apart from another's is not readable.
std::map<CategoryKey, CategoryEvidence> EstimateEvidence(int plan, const std::vector<StoredChoice>& rows,
                                                         CatalogueKinds& kinds, const EstimatePositions& estimate,
                                                         bool& estimated)
{
    std::map<CategoryKey, CategoryEvidence> out;
    const std::string initial = ReadWorkFileIfThere(PlanPath("INITIAL.WK", plan));
    estimated = false;
    if (initial.empty()) return out;
    const std::map<CategoryKey, std::set<int>>& positions = estimate.Categories;
    std::set<CategoryKey> priced;
    for (const StoredChoice& c : rows)
        if ((c.Netugen == 1 || c.Netugen == 2) && c.Suuryou > 0 && c.KikakuNo > 0) priced.insert({c.Netugen, c.Code});
    for (const CategoryKey& key : priced) {
        const auto& [netugen, code] = key;
        const CatalogueKind& kind = kinds.Of(code);
        if (!kind.Listed || kind.Name.empty() || kind.KoujiID < 1 || kind.KoujiID > cr::KoujiTypes) continue;
        CategoryEvidence& e = out[key];
        int runs = 0;
        bool inRun = false;
        for (int l = 0; l < cr::UchiwakeLines; ++l) {
            const InitialUchiwakeRecord line =
                WorkRecordAt<InitialUchiwakeRecord>(initial, cr::InitialUchiwake(kind.KoujiID, netugen, l));
            if (!RTrim(line.BunruiName.Text()).empty()) estimated = true;
            const bool ours = RTrim(line.BunruiName.Text()) == kind.Name;
            if (ours && !inRun) ++runs;
            inRun = ours;
            if (!ours) continue;
            ChosenModel m;
            m.Netugen = netugen;
            m.Code = code;
            m.Kikaku[0] = Trim(line.Kikaku1.Text());
            m.Known = Evidence::Estimate;
            m.Unit = Trim(line.KikakuTani.Text());
            // Its figures (the heating capacity too) are compared one by one.
            m.Spec = Trim(line.BuzaiShiyou.Text());
            e.Lines.push_back(std::move(m));
            e.Quantities.push_back(AreFilledNumbers(line.Suuryou) ? line.Suuryou.Value() : -1);
        }
        e.Readable = runs == 1;
        const auto at = positions.find(key);
        if (e.Readable && at != positions.end() && at->second.size() == e.Lines.size())
            e.Positions.assign(at->second.begin(), at->second.end());
    }
    // Lines of categories no row prices tell that there was an estimate too.
    for (int t = 1; t <= cr::KoujiTypes && !estimated; ++t)
        for (int sys = 1; sys <= 2 && !estimated; ++sys)
            estimated = !RTrim(WorkRecordAt<InitialUchiwakeRecord>(initial, cr::InitialUchiwake(t, sys, 0))
                                   .BunruiName.Text())
                             .empty();
    return out;
}

// Whether the estimate's floor positions still name the floor rows they
// named when it was written. The list of energy users keeps each unit's
// floor row by its position among the rows, not by the row itself, so it
// reads through the rows as they stand only where they stand as the
// estimate found them: every holder's position a row now holding its
// system and room, and every line's units those its holders list times the
// storeys their rows stand for now. A row split, merged, deleted or put
// in since breaks it, and the positions then name other rows' units.
bool PositionsStand(const PlanLayout& layout, const EstimatePositions& estimate,
                    const std::map<CategoryKey, CategoryEvidence>& evidence)
{
    const int rows = static_cast<int>(layout.Floors.size());
    for (const auto& holder : estimate.Holders) {
        const auto& [netugen, code, floor, keitou, shitu] = holder.first;
        if (floor >= rows) return false;
        if (floor < 0) continue;
        if (keitou > 0 && !layout.FindSystem(floor, keitou)) return false;
        if (shitu > 0 && !layout.FindRoom(floor, shitu)) return false;
    }
    for (const auto& [key, e] : evidence) {
        if (!e.Readable || e.Positions.size() != e.Quantities.size()) continue;
        const auto units = estimate.Units.find(key);
        if (units == estimate.Units.end()) continue;
        for (std::size_t i = 0; i < e.Positions.size(); ++i) {
            const auto listed = units->second.find(e.Positions[i]);
            if (listed == units->second.end()) continue;
            double sum = 0;
            for (const auto& [floor, count] : listed->second) {
                const PlanLayout::Floor* f = floor >= 1 ? &layout.Floors[std::size_t(floor)] : nullptr;
                sum += double(count) * (f ? std::abs(f->FloorTo - f->FloorFrom) + 1 : 1);
            }
            if (std::llround(sum) != std::llround(e.Quantities[i])) return false;
        }
    }
    return true;
}

// The model the kind lists at `position` is the one `line` printed.
bool Names(const CatalogueKind& kind, int position, const ChosenModel& line)
{
    if (position < 1 || position > kind.Count()) return false;
    const CatalogueModel& model = kind.Models[std::size_t(position - 1)];
    return model.Readable && IsChosenModel(line, kind, model);
}

// "50kW・75kW": models of the estimate as the user knows them.
std::string LinesText(const std::vector<const ChosenModel*>& lines)
{
    std::string text;
    for (const ChosenModel* m : lines) text += (text.empty() ? "" : "・") + ChosenModelText(*m);
    return text;
}

// The records of a plan recorded before records were kept, from its last
// initial cost (see RecordOldChoices); `unchecked` receives the rows no
// evidence tells anything of.
std::vector<ChosenModel> FromEstimate(int plan, const std::vector<StoredChoice>& rows, CatalogueKinds& kinds,
                                      std::vector<const StoredChoice*>& unchecked)
{
    bool estimated = false;
    const EstimatePositions estimate = ReadEstimatePositions(plan);
    const PlanLayout layout = ReadPlanLayout(plan);
    const std::map<CategoryKey, CategoryEvidence> evidence = EstimateEvidence(plan, rows, kinds, estimate, estimated);
    // Rows changed since the estimate: no line is read through the rows as
    // they stand now. The roof's and the central plant's units stand on no
    // floor row, and their lines are read as ever.
    const bool standing = PositionsStand(layout, estimate, evidence);
    auto onNoFloorRow = [&](const StoredChoice& row) { return layout.GroupOf(row.FloorID) <= 0; };
    auto priced = [](const StoredChoice& row) {
        return (row.Netugen == 1 || row.Netugen == 2) && row.Suuryou > 0 && row.KikakuNo > 0;
    };
    auto recordAs = [](const ChosenModel& line, const StoredChoice& row, Evidence known) {
        ChosenModel m = line;
        m.File = row.File;
        m.Record = row.Record;
        m.KikakuNo = row.KikakuNo;
        m.Known = known;
        return m;
    };
    std::vector<ChosenModel> out;
    // Per category, the rows the evidence gives no model yet.
    std::map<CategoryKey, std::vector<const StoredChoice*>> open;
    for (const StoredChoice& row : rows) {
        if (row.KikakuNo <= 0) continue;
        const CatalogueKind& kind = kinds.Of(row.Code);
        const auto at = evidence.find({row.Netugen, row.Code});
        if (!kind.Listed || !priced(row) || (estimated && at == evidence.end())) {
            // Never priced, or of a kind no estimate prices: nothing to check it by.
            out.push_back(RecordFor(row, kinds));
            continue;
        }
        if (at == evidence.end() || !at->second.Readable || at->second.Lines.empty()) {
            unchecked.push_back(&row);
            out.push_back(RecordFor(row, kinds));
            continue;
        }
        const CategoryEvidence& e = at->second;
        auto lineAt = [&](int position) -> const ChosenModel* {
            const auto p = std::find(e.Positions.begin(), e.Positions.end(), position);
            return p == e.Positions.end() ? nullptr : &e.Lines[std::size_t(p - e.Positions.begin())];
        };
        // A position the estimate priced: the model its line printed.
        if (const ChosenModel* line = lineAt(row.KikakuNo)) {
            out.push_back(Names(kind, row.KikakuNo, *line) ? ChoiceOf(row, kind) : recordAs(*line, row, Evidence::Estimate));
            continue;
        }
        // A model one of the lines printed, on a list whose priced positions
        // still name their lines' models, is as chosen.
        bool moved = false;
        for (std::size_t i = 0; i < e.Positions.size(); ++i)
            moved = moved || !Names(kind, e.Positions[i], e.Lines[i]);
        const bool printed = std::any_of(e.Lines.begin(), e.Lines.end(),
                                         [&](const ChosenModel& line) { return Names(kind, row.KikakuNo, line); });
        if (printed && !moved) {
            out.push_back(ChoiceOf(row, kind));
            continue;
        }
        // Picked since: the estimate's model for the row's own unit, where
        // its holder in the list of energy users leaves one position.
        if (const auto holder = estimate.Holders.find(HolderOf(layout, row));
            (standing || onNoFloorRow(row)) && holder != estimate.Holders.end()) {
            std::map<int, int> own = holder->second;
            for (const StoredChoice& other : rows)
                if (&other != &row && priced(other) && HolderOf(layout, other) == HolderOf(layout, row))
                    own.erase(other.KikakuNo);
            if (own.size() == 1)
                if (const ChosenModel* line = lineAt(own.begin()->first)) {
                    out.push_back(recordAs(*line, row, Evidence::Remaining));
                    out.back().EstimateUnits = own.begin()->second;
                    continue;
                }
        }
        open[{row.Netugen, row.Code}].push_back(&row);
    }
    // The rows left: each is the one line of its category no row accounts
    // for, where there is exactly one; otherwise its model is not known. A
    // line no row accounts for after the rows changed may be a changed
    // row's: it is named as one of those the row may be, never as its own.
    for (const auto& [key, left] : open) {
        const CategoryEvidence& e = evidence.at(key);
        const CatalogueKind& kind = kinds.Of(key.second);
        std::vector<const ChosenModel*> free;
        bool freeOnNoFloorRow = true;  // every unit the free lines priced stands on no floor row
        const auto units = estimate.Units.find(key);
        for (std::size_t i = 0; i < e.Lines.size(); ++i) {
            bool accounted = false;
            for (const StoredChoice& row : rows) {
                if (row.Netugen != key.first || row.Code != key.second || !priced(row)) continue;
                accounted = accounted || (e.Positions.empty() ? Names(kind, row.KikakuNo, e.Lines[i])
                                                              : row.KikakuNo == e.Positions[i]);
            }
            if (accounted) continue;
            free.push_back(&e.Lines[i]);
            if (e.Positions.empty() || units == estimate.Units.end() || !units->second.count(e.Positions[i])) {
                freeOnNoFloorRow = false;
                continue;
            }
            for (const auto& [floor, count] : units->second.at(e.Positions[i])) freeOnNoFloorRow = freeOnNoFloorRow && floor <= 0;
        }
        for (const StoredChoice* row : left) {
            if (free.size() == 1 && (standing || (freeOnNoFloorRow && onNoFloorRow(*row)))) {
                out.push_back(recordAs(*free[0], *row, Evidence::Remaining));
                continue;
            }
            ChosenModel m = Unknown(*row);
            m.Known = Evidence::Unidentified;
            m.Spec = AsField<80>(LinesText(free));
            out.push_back(std::move(m));
        }
    }
    return out;
}

std::optional<EstimateHeldRow> EstimateHeldOf(int plan, const StoredChoice& row, const std::vector<StoredChoice>& rows,
                                              CatalogueKinds& kinds)
{
    const EstimatePositions estimate = ReadEstimatePositions(plan);
    if (estimate.Holders.empty()) return std::nullopt;
    const PlanLayout layout = ReadPlanLayout(plan);
    bool estimated = false;
    const std::map<CategoryKey, CategoryEvidence> evidence = EstimateEvidence(plan, rows, kinds, estimate, estimated);
    const auto at = evidence.find({row.Netugen, row.Code});
    if (at == evidence.end() || !at->second.Readable || at->second.Positions.empty()) return std::nullopt;
    // Rows changed since: no holder is read through the rows as they stand,
    // but for the units on no floor row (the roof's, the central plant's).
    if (!PositionsStand(layout, estimate, evidence) && layout.GroupOf(row.FloorID) > 0) return std::nullopt;
    const auto holder = estimate.Holders.find(HolderOf(layout, row));
    if (holder == estimate.Holders.end()) return std::nullopt;
    std::map<int, int> own = holder->second;
    for (const StoredChoice& other : rows)
        if (!(other.File == row.File && other.Record == row.Record) && other.KikakuNo > 0 && other.Suuryou > 0 &&
            HolderOf(layout, other) == HolderOf(layout, row))
            own.erase(other.KikakuNo);
    if (own.size() != 1 || own.begin()->second <= 0) return std::nullopt;
    const int position = own.begin()->first;
    const CategoryEvidence& e = at->second;
    const auto p = std::find(e.Positions.begin(), e.Positions.end(), position);
    if (p == e.Positions.end()) return std::nullopt;
    const ChosenModel& line = e.Lines[std::size_t(p - e.Positions.begin())];
    StoredChoice then = row;
    then.KikakuNo = position;
    const CatalogueKind& kind = kinds.Of(row.Code);
    EstimateHeldRow held;
    if (Names(kind, position, line)) {
        held.Model = ChoiceOf(then, kind);
    } else {
        held.Model = line;
        held.Model.File = row.File;
        held.Model.Record = row.Record;
        held.Model.KikakuNo = position;
    }
    held.Position = position;
    held.Units = own.begin()->second;
    return held;
}

// The record is required once the capacity run that writes it is complete
// and a row names a model.
bool RecordRequired(const std::vector<StoredChoice>& rows)
{
    if (std::none_of(rows.begin(), rows.end(), [](const StoredChoice& c) { return c.KikakuNo > 0; })) return false;
    const std::string headerPath = App().WorkDir + kHeaderWorkFile;
    if (!fileio::Exists(headerPath)) return false;
    BukkenHeaderRecord header;
    ReadHeaderFile(headerPath, header);
    return header.StageFlag(4).Text() == "1";
}

// How much a record knows, as its field keeps it: 1 whole, 0 the estimate's
// line for its position (what records made before the others existed hold),
// 3 the estimate's remaining line, 2 unidentified.
int KnownCode(Evidence known)
{
    switch (known) {
    case Evidence::Whole: return 1;
    case Evidence::Remaining: return 3;
    case Evidence::Unidentified: return 2;
    default: return 0;
    }
}
Evidence KnownOf(int code)
{
    return code == 1 ? Evidence::Whole : code == 2 ? Evidence::Unidentified : code == 3 ? Evidence::Remaining : Evidence::Estimate;
}

// A record as the writer makes it: every key figure a number in range.
bool IsWholeRecord(const ChosenModelRecord& r)
{
    if (!AreFilledNumbers(r.File, r.RecordNo, r.NetugenSystemNo, r.KikakuNo, r.Whole) || r.BunruiCode.IsBlank())
        return false;
    const int file = r.File.Int(), netugen = r.NetugenSystemNo.Int(), whole = r.Whole.Int();
    // A room's unit kept out names its room: a floor row and a room of it.
    if (file == 3)
        return r.RecordNo.Int() / kKeptRoomBase >= 1 && r.RecordNo.Int() % kKeptRoomBase >= 1 && netugen >= 1 &&
               netugen <= 2 && r.KikakuNo.Int() >= 1 && whole >= 0 && whole <= 3;
    return (file == 1 || file == 2) && r.RecordNo.Int() >= 1 && netugen >= 0 && netugen <= 2 &&
           r.KikakuNo.Int() >= 1 && whole >= 0 && whole <= 3;
}

[[noreturn]] void MasterFailed(const dao::Error& e)
{
    throw VrkError(MasterFilePath() + " にアクセスできません。\r\n\r\n" + MasterErrorWords(e.what()));
}

}  // namespace

std::string ReadWorkFileIfThere(const std::string& path)
{
    // A folder or FIFO in its place is named with the run that makes the file once it is moved away.
    if (!fileio::IsRegularOrMissing(path)) {
        std::string name = fileio::NameOf(path);
        while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
        const int stage = ResultFileStage(name);
        throw WorkFileError(FileErrorNumber::PathFileAccessError,
                            stage < 0 ? NotRegularFileText(path) : NotWholeResultFileText(path, stage));
    }
    // While a run or a gate keeps its reads, the bytes its judges read: a
    // check per plan or unit reads nothing again. A link, or a file that
    // cannot be read now, is read here as it always was.
    if (SteadyReads::Keeping()) {
        try {
            const std::shared_ptr<const SteadyFile> read = ReadSteadyWorkFile(path);
            if (read->Regular) return read->Bytes;
            if (!read->There) return {};
        } catch (const std::exception&) {
        }
    }
    return fileio::Exists(path) ? fileio::ReadAll(path) : std::string();
}

CatalogueKinds::CatalogueKinds(dao::Database& master)
{
    try {
        bunrui_ = master.OpenTable("BuzaiBunrui");
        buzai_ = master.OpenTable("Buzai");
        kikaku_ = master.OpenTable("BuzaiKikaku");
        shiyou_ = master.OpenTable("BuzaiShiyou");
        tani_ = master.OpenTable("KikakuTani");
        for (dao::Recordset* t : {&bunrui_, &buzai_, &kikaku_, &shiyou_, &tani_}) t->SetIndex("MainKey");
    } catch (const dao::Error& e) {
        MasterFailed(e);
    }
}

const CatalogueKind& CatalogueKinds::Of(const std::string& code)
{
    auto at = kinds_.find(code);
    if (at == kinds_.end()) at = kinds_.emplace(code, Read(code)).first;
    return at->second;
}

CatalogueKind CatalogueKinds::Read(const std::string& code)
{
    CatalogueKind kind;
    try {
        bunrui_.Seek("=", {dao::Value(code)});
        if (bunrui_.NoMatch()) return kind;
        kind.Listed = true;
        kind.Name = RTrim(Text(bunrui_.Get("BunruiName")));
        kind.KoujiID = int(CodeOrZero(bunrui_.Get("KoujiID")));
        const dao::Value idlValue = bunrui_.Get("BuzaiIDL");
        if (idlValue.IsNull()) return kind;
        const int64_t idl = idlValue.ToLong();
        kind.BuzaiIDL = idl;
        buzai_.Seek("=", {dao::Value(idl)});
        if (!buzai_.NoMatch() && CodeOrZero(buzai_.Get("KikakuTaniID1")) != 0) {
            tani_.Seek("=", {dao::Value(CodeOrZero(buzai_.Get("KikakuTaniID1")))});
            if (!tani_.NoMatch()) kind.Unit = Trim(Text(tani_.Get("KikakuTani")));
        }
        std::string format;
        for (int line = 1; line <= 5; ++line) {
            shiyou_.Seek("=", {dao::Value(idl), dao::Value(line)});
            if (shiyou_.NoMatch()) continue;
            format += std::to_string(line) + "\t" + Text(shiyou_.Get("ItemID")) + "\t" + Text(shiyou_.Get("Header")) +
                      "\t" + Text(shiyou_.Get("Format")) + "\t" + Text(shiyou_.Get("Futter")) + "\t" +
                      Text(shiyou_.Get("Space")) + "\n";
        }
        kind.Format = format.empty() ? std::string() : Signature(format);
        // Every model's figures, to tell them apart: no value is used here.
        // The walk judges a stored choice: a model edited that no run took
        // names nothing (the chosen model's own figures are read where it is taken).
        const CatalogueDescription describing;
        const dao::UnrecordedReads judging;
        std::array<bool, 5> filled{};
        kikaku_.Seek("=", {dao::Value(idl), dao::Value(1)});
        for (; !kikaku_.NoMatch() && !kikaku_.Eof() && kikaku_.Get("BuzaiIDL").ToLong() == idl; kikaku_.MoveNext()) {
            CatalogueModel m;
            for (int k = 0; k < 5; ++k) {
                m.Kikaku[std::size_t(k)] = AsField<20>(Trim(Text(kikaku_.Get("Kikaku" + std::to_string(k + 1)))));
                filled[std::size_t(k)] = filled[std::size_t(k)] || !m.Kikaku[std::size_t(k)].empty();
            }
            // A figure the runs would refuse (blank, 0, text, negative) gives
            // no verdict here: the run then names the value itself.
            for (int k = 0; k < 5; ++k) {
                double x = 0.0;
                if (!m.Kikaku[std::size_t(k)].empty() && !(IsWholeNumber(m.Kikaku[std::size_t(k)], x) && x > 0.0))
                    m.Readable = false;
            }
            double capacity = 0.0;
            m.Readable = m.Readable && IsWholeNumber(m.Kikaku[0], capacity) && capacity > 0.0;
            try {
                m.Spec = AsField<80>(GetBuzaiSpecText(shiyou_, kikaku_));
            } catch (const VrkError&) {  // the master's own errors too
                m.Readable = false;
            }
            kind.Models.push_back(std::move(m));
        }
        // A column the kind fills left blank on one model is no figure either,
        // nor one out of line with the kind's other models: that one is a
        // figure all the same, which tells the model from the one chosen.
        std::vector<std::array<std::string, 5>> texts;
        for (const CatalogueModel& m : kind.Models) texts.push_back(m.Kikaku);
        const std::vector<std::array<FigureBound, 5>> bounds = FigureBounds(texts);
        for (std::size_t i = 0; i < kind.Models.size(); ++i) {
            CatalogueModel& m = kind.Models[i];
            for (std::size_t k = 0; k < 5; ++k)
                if (filled[k] && m.Kikaku[k].empty()) m.Readable = false;
            for (std::size_t k = 0; k < 5; ++k) {
                double x = 0.0;
                if (!IsWholeNumber(m.Kikaku[k], x) || !bounds[i][k].OutOf(x)) continue;
                if (m.Readable && m.OutOfLine < 0) {
                    m.OutOfLine = int(k);
                    m.Bound = bounds[i][k];
                }
                m.Readable = false;
            }
        }
    } catch (const dao::Error& e) {
        MasterFailed(e);
    }
    return kind;
}

std::vector<StoredChoice> ReadStoredChoices(const std::string& netuyou, const std::string& kuuyou)
{
    std::vector<StoredChoice> out;
    ReadRows<NetuyouKikiRecord>(YouryouKind::Netuyou, netuyou, LoadResultRecords::NetuyouKikiFirst, out);
    ReadRows<KuuyouRecord>(YouryouKind::Kuuyou, kuuyou, LoadResultRecords::KuuyouFirst, out);
    return out;
}

std::vector<StoredChoice> ReadStoredChoices(int plan)
{
    return ReadStoredChoices(ReadWorkFileIfThere(PlanPath("NETUYOU.WK", plan)), ReadWorkFileIfThere(PlanPath("KUUYOU.WK", plan)));
}

ChosenModel ChoiceOf(const StoredChoice& row, const CatalogueKind& kind)
{
    ChosenModel m = Unknown(row);
    m.Known = Evidence::Whole;
    const CatalogueModel& model = kind.Models.at(std::size_t(row.KikakuNo - 1));
    m.Kikaku = model.Kikaku;
    m.Unit = kind.Unit;
    m.Format = kind.Format;
    m.Spec = model.Spec;
    return m;
}

bool IsChosenModel(const ChosenModel& chosen, const CatalogueKind& kind, const CatalogueModel& model)
{
    if (chosen.Known == Evidence::Unidentified) return false;
    if (!chosen.Whole()) return SameRating(model.Kikaku[0], chosen.Kikaku[0]) && SameFigures(chosen.Spec, model.Spec);
    for (std::size_t k = 0; k < chosen.Kikaku.size(); ++k)
        if (!SameFigure(chosen.Kikaku[k], model.Kikaku[k])) return false;
    // A text the format wrote differently says nothing about the model.
    return chosen.Spec.empty() || chosen.Format.empty() || chosen.Format != kind.Format || chosen.Spec == model.Spec;
}

std::string ChosenModelText(const ChosenModel& chosen)
{
    return chosen.Known == Evidence::Unidentified ? chosen.Spec : chosen.Kikaku[0] + chosen.Unit;
}

std::pair<std::string, std::string> ModelTexts(const ChosenModel& chosen, const CatalogueKind& kind, int position)
{
    const std::string unit = chosen.Unit.empty() ? kind.Unit : chosen.Unit;
    const std::string recorded = chosen.HasFigures() ? chosen.Kikaku[0] + unit : chosen.Spec;
    if (position < 1 || position > kind.Count()) return {recorded, std::string()};
    const CatalogueModel& now = kind.Models[std::size_t(position - 1)];
    std::pair<std::string, std::string> texts{recorded, now.Kikaku[0] + kind.Unit};
    if (!chosen.HasFigures() || !SameRating(now.Kikaku[0], chosen.Kikaku[0])) return texts;
    if (!chosen.Whole()) {
        // An old cost line's figures: as its specification printed them.
        if (!chosen.Spec.empty()) {
            texts.first += " (" + chosen.Spec + ")";
            texts.second += " (" + now.Spec + ")";
        }
        return texts;
    }
    auto figures = [](const std::array<std::string, 5>& k) {
        std::string text;
        for (std::size_t i = 1; i < k.size(); ++i)
            if (!k[i].empty()) text += (text.empty() ? "" : "・") + k[i];
        return text.empty() ? text : " (" + text + ")";
    };
    texts.first += figures(chosen.Kikaku);
    texts.second += figures(now.Kikaku);
    return texts;
}

std::string ChosenModelsPath(int plan) { return PlanPath(kChosenModelsFile, plan); }

std::string ChosenModelsNotWholeText(const std::string& path) { return NotWholeResultFileText(path, 4); }

namespace {

enum class RecordFault {
    None,
    Record,  // the record itself is not whole
    Rows,    // a whole record and the rows of `faultFile` disagree
};

// The plan's records into `out`, and what keeps them from being read with
// the rows. `there`: whether the file is there at all (the caller then has
// no records).
RecordFault ReadRecords(int plan, const std::vector<StoredChoice>& rows, std::vector<ChosenModel>& out, bool& there,
                        YouryouKind* faultFile = nullptr)
{
    out.clear();
    const std::string path = ChosenModelsPath(plan);
    struct stat st {};
    there = ::lstat(path.c_str(), &st) == 0;
    if (!there) return RecordRequired(rows) ? RecordFault::Record : RecordFault::None;
    // A folder, a FIFO or a link in its place is no record a run wrote.
    if (!S_ISREG(st.st_mode)) return RecordFault::Record;
    std::string bytes;
    try {
        bytes = fileio::ReadAll(path);
    } catch (const std::exception&) {
        return RecordFault::Record;
    }
    if (bytes.size() % sizeof(ChosenModelRecord) != 0) return RecordFault::Record;
    std::set<std::pair<int, int32_t>> keys;
    for (int32_t n = 1; std::size_t(n) * sizeof(ChosenModelRecord) <= bytes.size(); ++n) {
        const ChosenModelRecord r = WorkRecordAt<ChosenModelRecord>(bytes, n);
        if (!IsWholeRecord(r) || !keys.insert({r.File.Int(), r.RecordNo.Int()}).second) return RecordFault::Record;
        ChosenModel m;
        m.File = r.File.Int() == 1 ? YouryouKind::Netuyou : YouryouKind::Kuuyou;
        m.Record = r.RecordNo.Int();
        if (r.File.Int() == 3) {
            m.Record = 0;
            m.RoomFloorID = r.RecordNo.Int() / kKeptRoomBase;
            m.RoomShituNo = r.RecordNo.Int() % kKeptRoomBase;
        }
        m.Netugen = r.NetugenSystemNo.Int();
        m.Code = Trim(r.BunruiCode.Text());
        m.KikakuNo = r.KikakuNo.Int();
        for (int k = 0; k < 5; ++k) m.Kikaku[std::size_t(k)] = Trim(r.Kikaku[k].Text());
        m.Known = KnownOf(r.Whole.Int());
        m.Unit = Trim(r.Tani.Text());
        m.Format = Trim(r.Format.Text());
        m.Spec = Trim(r.Spec.Text());
        m.EstimateUnits = AreFilledNumbers(r.EstimateUnits) ? r.EstimateUnits.Int() : 0;
        m.Mark = r.Typed.Text() == "1" ? UserMark::Typed : r.Typed.Text() == "2" ? UserMark::Picked : UserMark::None;
        out.push_back(std::move(m));
    }
    // Rows of a capacity file not whole are that file's reader's to name.
    for (const YouryouKind kind : {YouryouKind::Netuyou, YouryouKind::Kuuyou})
        if (!UnreadableYouryouFile(kind, plan).empty()) return RecordFault::None;
    // The capacity run and the pages write the rows and the record together:
    // a row with a model and no record, or a record for a row that is not
    // there or is another, means the rows were changed behind the record
    // (a row dropped, moved or added), and any position could then name a
    // model unchecked.
    // A record missing among recorded rows, or none left at all, is the
    // record's own loss.
    auto disagree = [&](YouryouKind kind) {
        if (faultFile) *faultFile = kind;
        return RecordFault::Rows;
    };
    if (out.empty() && std::any_of(rows.begin(), rows.end(), [](const StoredChoice& r) { return r.KikakuNo > 0; }))
        return RecordFault::Record;
    for (const ChosenModel& m : out) {
        if (m.Kept()) continue;  // its row is gone by its nature
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const StoredChoice& r) {
            return r.File == m.File && r.Record == m.Record;
        });
        if (row == rows.end() || (!RecordOf(out, *row) && !LeftOutRecordOf(out, *row))) return disagree(m.File);
    }
    // A row with a model and no record lost its record: the record is
    // written with the rows, in their order, so a record cut short loses
    // the last rows' (a row added behind the record is told by the rows'
    // own reader, which holds them to the plan).
    for (const StoredChoice& row : rows)
        if (row.KikakuNo > 0 && !HasRecord(out, row)) return RecordFault::Record;
    return RecordFault::None;
}

std::string FaultPath(int plan, RecordFault fault, YouryouKind file)
{
    if (fault == RecordFault::None) return {};
    if (fault == RecordFault::Record) return ChosenModelsPath(plan);
    return PlanPath(file == YouryouKind::Netuyou ? "NETUYOU.WK" : "KUUYOU.WK", plan);
}

}  // namespace

std::string UnreadableChosenModels(int plan)
{
    std::vector<ChosenModel> models;
    bool there = false;
    YouryouKind file = YouryouKind::Netuyou;
    const RecordFault fault = ReadRecords(plan, ReadStoredChoices(plan), models, there, &file);
    return FaultPath(plan, fault, file);
}

std::vector<ChosenModel> ReadChosenModels(int plan, CatalogueKinds& kinds)
{
    const std::vector<StoredChoice> rows = ReadStoredChoices(plan);
    std::vector<ChosenModel> out;
    bool there = false;
    YouryouKind file = YouryouKind::Netuyou;
    if (const RecordFault fault = ReadRecords(plan, rows, out, there, &file); fault != RecordFault::None)
        throw VrkError(ChosenModelsNotWholeText(FaultPath(plan, fault, file)));
    if (!there) {
        std::vector<const StoredChoice*> unchecked;
        out = FromEstimate(plan, rows, kinds, unchecked);
        AddUnknownRows(out, rows);
    }
    return out;
}

bool BlankUncarriableChosenModels()
{
    bool blanked = false;
    for (int plan = 1; plan <= 3; ++plan) {
        const std::string path = ChosenModelsPath(plan);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const std::string bytes = fileio::ReadAll(path);
        // The writer never puts one in a record: a record holding one was
        // changed outside, and what is blanked is named at the next open.
        if (bytes.find("\r\n") == std::string::npos) continue;
        fileio::ReplaceFile(path, std::string(bytes.size(), ' '));
        blanked = true;
    }
    return blanked;
}

OldChoices RecordOldChoices()
{
    OldChoices made;
    std::optional<dao::Database> master;
    std::optional<CatalogueKinds> kinds;
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const std::string path = ChosenModelsPath(plan);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) continue;
        const std::vector<StoredChoice> rows = ReadStoredChoices(plan);
        if (std::none_of(rows.begin(), rows.end(), [](const StoredChoice& c) { return c.KikakuNo > 0; })) continue;
        // A plan whose design is not whole is recorded at an open after it is mended; the open names it.
        if (!NotWholeDesignText({DesignCopy::Tatemono, DesignCopy::Heimenz1, DesignCopy::System, DesignCopy::Keitou,
                                 DesignCopy::Heimenz3})
                 .empty())
            continue;
        if (!kinds) {
            master.emplace(OpenChosenModelsMaster());
            kinds.emplace(*master);
        }
        std::vector<const StoredChoice*> unchecked;
        std::vector<ChosenModel> models = FromEstimate(plan, rows, *kinds, unchecked);
        AddUnknownRows(models, rows);
        WriteChosenModels(path, models);
        made.Made = true;
        const UnitPlaces places(plan);
        for (const StoredChoice* row : unchecked) {
            const CatalogueKind& kind = kinds->Of(row->Code);
            // The model as the windows show it, never its place in the list.
            std::string now = " " + NotListedText(row->KikakuNo);
            if (row->KikakuNo <= kind.Count()) now = " " + kind.Models[std::size_t(row->KikakuNo - 1)].Kikaku[0] + kind.Unit;
            made.Unchecked.push_back(
                UnitLine(plan, row->Netugen, kind.Name.empty() ? row->Code : kind.Name,
                         places.Of(row->Netugen, row->FloorID, row->KeitouID, row->ShituNo)) +
                now);
        }
    }
    return made;
}

std::string UncheckedModelsText(const std::vector<std::string>& rows)
{
    constexpr std::size_t shown = 20;
    std::string text = "次の機器は前回のイニシャルコストに計上されていないため、いまの機種の番号が選んだときの機種を"
                       "指しているかどうか、マスターと照合できません。";
    for (std::size_t i = 0; i < rows.size() && i < shown; ++i) text += "\r\n" + rows[i];
    if (rows.size() > shown) text += "\r\nほか" + std::to_string(rows.size() - shown) + "件";
    text += "\r\n\r\n「熱源機器容量」と「空調機能力」で、機種が負荷に合っているかを確かめてください。";
    return text;
}

void WriteChosenModels(const std::string& path, const std::vector<ChosenModel>& models)
{
    // In the rows' order, whoever writes it (the run, or a page that appends
    // the row it edited): the same choices are the same bytes. A room's own
    // unit kept goes after the rows, in the order it was given.
    std::vector<const ChosenModel*> ordered;
    ordered.reserve(models.size());
    for (const ChosenModel& m : models) ordered.push_back(&m);
    const auto rank = [](const ChosenModel& m) {
        return m.Kept() ? std::pair<int, int32_t>(3, 0)
                        : std::pair<int, int32_t>(m.File == YouryouKind::Netuyou ? 1 : 2, m.Record);
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const ChosenModel* a, const ChosenModel* b) { return rank(*a) < rank(*b); });
    std::string bytes;
    for (const ChosenModel* each : ordered) {
        const ChosenModel& m = *each;
        ChosenModelRecord r;
        ClearRecord(r);
        r.File.SetInt(m.Kept() ? 3 : m.File == YouryouKind::Netuyou ? 1 : 2);
        r.RecordNo.SetInt(m.Kept() ? m.RoomFloorID * kKeptRoomBase + m.RoomShituNo : m.Record);
        r.NetugenSystemNo.SetInt(m.Netugen);
        r.BunruiCode.SetText(m.Code);
        r.KikakuNo.SetInt(m.KikakuNo);
        for (int k = 0; k < 5; ++k) r.Kikaku[k].SetText(m.Kikaku[std::size_t(k)]);
        r.Whole.SetInt(KnownCode(m.Known));
        r.Tani.SetText(m.Unit);
        r.Format.SetText(m.Format);
        r.Spec.SetText(m.Spec);
        if (m.EstimateUnits > 0) r.EstimateUnits.SetInt(m.EstimateUnits);
        if (m.Users()) r.Typed.SetInt(int(m.Mark));
        bytes.append(RecordImage(r));
    }
    fileio::ReplaceFile(path, bytes);
}

std::optional<EstimateHeldRow> EstimateHeld(int plan, const StoredChoice& row, const std::vector<StoredChoice>& rows,
                                            CatalogueKinds& kinds)
{
    return EstimateHeldOf(plan, row, rows, kinds);
}

const ChosenModel* RecordOf(const std::vector<ChosenModel>& models, const StoredChoice& row)
{
    for (const ChosenModel& m : models)
        if (m.File == row.File && m.Record == row.Record)
            return m.Netugen == row.Netugen && m.Code == row.Code && m.KikakuNo == row.KikakuNo ? &m : nullptr;
    return nullptr;
}

const ChosenModel* LeftOutRecordOf(const std::vector<ChosenModel>& models, const StoredChoice& row)
{
    if (row.KikakuNo > 0 && row.Suuryou > 0) return nullptr;
    for (const ChosenModel& m : models)
        if (m.File == row.File && m.Record == row.Record)
            return m.Netugen == row.Netugen && m.Code == row.Code && m.EstimateUnits > 0 && m.HasFigures() &&
                           (row.KikakuNo <= 0 || row.KikakuNo == m.KikakuNo)
                       ? &m
                       : nullptr;
    return nullptr;
}

ChoiceCheck CheckChoice(const StoredChoice& row, const std::vector<ChosenModel>& models, CatalogueKinds& kinds)
{
    ChoiceCheck check;
    if (row.KikakuNo <= 0) return check;
    const CatalogueKind& kind = kinds.Of(row.Code);
    if (!kind.Listed) return check;
    check.Record = RecordOf(models, row);
    if (check.Record && check.Record->Known == Evidence::Unidentified) {
        check.State = ChoiceState::Unidentified;
        return check;
    }
    const bool listed = row.KikakuNo <= kind.Count();
    // A model whose figure stands out of line is a figure still: it is not
    // the model chosen where it differs from the one recorded.
    if (listed && (!check.Record || !kind.Models[std::size_t(row.KikakuNo - 1)].Figured())) return check;
    // A row picked since the estimate whose line it is recorded by names a
    // model no one can vouch for, even one equal to that line's: asked until
    // the user says which.
    if (listed && check.Record->Known != Evidence::Remaining &&
        IsChosenModel(*check.Record, kind, kind.Models[std::size_t(row.KikakuNo - 1)])) {
        check.State = ChoiceState::AsChosen;
        return check;
    }
    // The recorded model where the master lists it now.
    if (check.Record && check.Record->HasFigures())
        for (int j = 0; j < kind.Count() && check.Found == 0; ++j)
            if (kind.Models[std::size_t(j)].Readable && IsChosenModel(*check.Record, kind, kind.Models[std::size_t(j)]))
                check.Found = j + 1;
    check.State = listed || check.Found > 0 ? ChoiceState::Repointed : ChoiceState::PastTheList;
    return check;
}

std::string NotListedText(int kikakuNo, const ChosenModel* record)
{
    if (record && record->HasFigures()) return "(マスターにない機種 " + ChosenModelText(*record) + ")";
    if (kikakuNo >= kGoneModel) return "(マスターにない機種)";
    return "(一覧にない機種)";
}

std::string NotListedRowText(int plan, YouryouKind file, int32_t record, int kikakuNo)
{
    std::vector<ChosenModel> models;
    bool there = false;
    try {
        ReadRecords(plan, ReadStoredChoices(plan), models, there);
    } catch (const std::exception&) {
        models.clear();
    }
    for (const ChosenModel& m : models)
        if (m.File == file && m.Record == record && m.KikakuNo == kikakuNo) return NotListedText(kikakuNo, &m);
    return NotListedText(kikakuNo);
}

std::string ChoiceCellText(const ChoiceCheck& check, const StoredChoice& row, const CatalogueKind& kind)
{
    // The models by what the windows show of them, never by their places in the list.
    switch (check.State) {
    case ChoiceState::Unidentified:
        return "(前回のイニシャルコストと照合できない機種)";
    case ChoiceState::PastTheList:
        return NotListedText(row.KikakuNo, check.Record);
    case ChoiceState::Repointed: {
        const std::string recorded = ModelTexts(*check.Record, kind, row.KikakuNo).first;
        const std::string whose = check.Record->Whole() ? "選んだ " : "前回のイニシャルコストの ";
        if (row.KikakuNo > kind.Count()) return "(" + whose + recorded + " はマスターにあります)";
        if (check.Found == row.KikakuNo) return "(前回のイニシャルコストの後に選んだ機種)";
        return "(" + whose + recorded + " と異なる機種)";
    }
    default:
        return {};
    }
}

void RecordChoices(const std::string& netuyouPath, const std::string& kuuyouPath, const std::string& to,
                   CatalogueKinds& kinds, const UserMarks& marks, const std::vector<ChosenModel>& leftOut,
                   const std::vector<ChosenModel>& kept)
{
    std::vector<ChosenModel> models;
    for (const StoredChoice& row : ReadStoredChoices(ReadWorkFileIfThere(netuyouPath), ReadWorkFileIfThere(kuuyouPath))) {
        const auto kept = std::find_if(leftOut.begin(), leftOut.end(), [&](const ChosenModel& m) {
            return m.File == row.File && m.Record == row.Record;
        });
        if (kept != leftOut.end()) {
            models.push_back(*kept);
            continue;
        }
        if (row.KikakuNo <= 0) continue;
        models.push_back(RecordFor(row, kinds));
        const auto at = marks.find({row.File, row.Record});
        if (at != marks.end()) models.back().Mark = at->second;
    }
    models.insert(models.end(), kept.begin(), kept.end());
    WriteChosenModels(to, models);
}

bool RecordEditedChoices(int plan, YouryouKind file, const std::vector<int32_t>& records,
                         std::vector<ChosenModel> before, CatalogueKinds& kinds,
                         const std::map<int32_t, UserMark>& marks, const std::map<int32_t, LeftOutRow>& leftOut)
{
    // Only a count typed or a mark cleared: the record keeps its model as it was.
    bool changed = false;
    for (ChosenModel& m : before) {
        if (m.File != file) continue;
        const auto at = marks.find(m.Record);
        if (at != marks.end() && m.Mark != at->second) m.Mark = at->second, changed = true;
    }
    const std::vector<StoredChoice> rows = ReadStoredChoices(plan);
    const auto rowAt = [&](int32_t n) -> const StoredChoice* {
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [&](const StoredChoice& r) { return r.File == file && r.Record == n; });
        return at == rows.end() ? nullptr : &*at;
    };
    const std::set<int32_t> edited(records.begin(), records.end());
    const std::vector<ChosenModel> was = before;
    // The rows picked again take new records; a row picked as none again
    // keeps what it had before it was left out.
    std::erase_if(before, [&](const ChosenModel& m) {
        if (m.File != file || edited.count(m.Record) == 0) return false;
        const StoredChoice* row = rowAt(m.Record);
        // A row given back to the run (nothing chosen) keeps nothing.
        return !(row && row->KikakuNo <= 0 && !row->Blank && LeftOutRecordOf(was, *row) && leftOut.count(m.Record) == 0);
    });
    bool another = false;
    for (const StoredChoice& row : rows) {
        if (row.File != file || edited.count(row.Record) == 0 || row.KikakuNo <= 0) continue;
        const CatalogueKind& kind = kinds.Of(row.Code);
        if (row.KikakuNo <= kind.Count())
            if (const ChosenModel* old = RecordOf(was, row))
                another = another || !IsChosenModel(*old, kind, kind.Models[std::size_t(row.KikakuNo - 1)]);
        before.push_back(RecordFor(row, kinds));
        const auto at = marks.find(row.Record);
        if (at != marks.end()) before.back().Mark = at->second;
    }
    changed = changed || !records.empty();
    // A row left out keeps the model and units it had, so that the estimate
    // names what went with it as it priced it.
    for (const auto& [n, had] : leftOut) {
        const StoredChoice* row = rowAt(n);
        if (!row || (row->KikakuNo > 0 && row->Suuryou > 0) || had.KikakuNo <= 0 || had.Units <= 0) continue;
        StoredChoice then = *row;
        if (then.KikakuNo <= 0) then.KikakuNo = had.KikakuNo;
        const ChosenModel* old = RecordOf(was, then);
        ChosenModel m = old && old->Known != Evidence::Unidentified ? *old : RecordFor(then, kinds);
        // As the last estimate priced it, where the row's position then is its own.
        if (had.Held && then.KikakuNo == had.KikakuNo) {
            m = *had.Held;
            m.File = file;
            m.Record = row->Record;
            m.Netugen = row->Netugen;
            m.Code = row->Code;
            m.KikakuNo = had.KikakuNo;
        }
        // A model of which nothing is known tells no estimate's lines.
        if (!m.HasFigures()) continue;
        if (row->KikakuNo <= 0) m.Mark = UserMark::None;
        m.EstimateUnits = int(std::llround(had.Units));
        std::erase_if(before, [&, record = n](const ChosenModel& c) { return c.File == file && c.Record == record; });
        before.push_back(std::move(m));
        changed = true;
    }
    // A row counted again no longer keeps what it had when it was left out.
    for (ChosenModel& m : before) {
        if (m.File != file || m.Known != Evidence::Whole || m.EstimateUnits <= 0) continue;
        const StoredChoice* row = rowAt(m.Record);
        if (row && row->KikakuNo > 0 && row->Suuryou > 0) m.EstimateUnits = 0, changed = true;
    }
    if (changed) WriteChosenModels(ChosenModelsPath(plan), before);
    return another;
}

std::map<int32_t, UserMark> UserMarkedRows(YouryouKind file, const std::vector<StoredChoice>& rows,
                                           const std::vector<ChosenModel>& models)
{
    std::map<int32_t, UserMark> out;
    for (const StoredChoice& row : rows)
        if (row.File == file)
            if (const ChosenModel* m = RecordOf(models, row); m && m->Users()) out[row.Record] = m->Mark;
    return out;
}

std::map<int32_t, RowMark> RepointedRows(YouryouKind file, int plan, dao::Database& master)
{
    std::map<int32_t, RowMark> out;
    CatalogueKinds kinds(master);
    const std::vector<ChosenModel> models = ReadChosenModels(plan, kinds);
    for (const StoredChoice& row : ReadStoredChoices(plan)) {
        if (row.File != file) continue;
        const ChoiceCheck check = CheckChoice(row, models, kinds);
        const std::string text = ChoiceCellText(check, row, kinds.Of(row.Code));
        if (!text.empty()) out[row.Record] = {check.State != ChoiceState::PastTheList, text};
    }
    return out;
}

dao::Database OpenChosenModelsMaster()
{
    try {
        return OpenMaster();
    } catch (const dao::Error& e) {
        MasterFailed(e);
    }
}
