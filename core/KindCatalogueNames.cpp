#include "core/KindCatalogueNames.h"

#include "base/NumberText.h"
#include "platform/MasterValue.h"

#include <algorithm>
#include <cmath>

namespace {

std::string TrimBlanks(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

std::vector<std::string> ModelNames(const KindLabels& kind, const std::vector<std::array<std::string, 5>>& texts)
{
    // The columns the kind fills; a column no model carries tells no model apart.
    // The rating always leads, blank or not, so that a model is never told by a lesser figure alone.
    std::vector<std::size_t> columns{0};
    for (std::size_t k = 1; k < 5; ++k)
        for (const auto& t : texts)
            if (!TrimBlanks(t[k]).empty()) {
                columns.push_back(k);
                break;
            }
    const auto figure = [&](const std::array<std::string, 5>& t, std::size_t k) {
        const std::string text = TrimBlanks(t[k]);
        double x = 0;
        if (!text.empty()) return IsWholeNumber(text, x) ? text + kind.Units[k] : text;
        const std::string caption =
            kind.Captions[k].empty() ? "規格の " + std::to_string(k + 1) + " 列目" : kind.Captions[k];
        return "(" + caption + " 空欄)";
    };
    std::vector<std::string> names;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string name = kind.Name;
        std::vector<std::size_t> shown;
        for (std::size_t k : columns) {
            shown.push_back(k);
            name += (name.empty() ? "" : " ") + figure(texts[i], k);
            // Told apart once no other model carries the same figures so far.
            bool alone = true;
            for (std::size_t j = 0; j < texts.size() && alone; ++j) {
                if (j == i) continue;
                bool same = true;
                for (std::size_t c : shown) same = same && TrimBlanks(texts[j][c]) == TrimBlanks(texts[i][c]);
                alone = !same;
            }
            if (alone) break;
        }
        names.push_back(name);
    }
    return names;
}

bool IsModelFigure(const std::string& text, double& x)
{
    x = 0;
    return IsWholeNumber(text, x) && x > 0;
}

std::pair<int, int> FigureNeighbours(const std::vector<std::array<std::string, 5>>& texts, std::size_t i,
                                     std::size_t k)
{
    if (k >= 5 || i >= texts.size()) return {-1, -1};
    std::vector<double> figures(texts.size(), 0.0);
    for (std::size_t j = 0; j < texts.size(); ++j)
        if (!IsModelFigure(texts[j][k], figures[j])) figures[j] = 0;
    return FigureNeighbours(figures, i);
}

std::pair<int, int> FigureNeighbours(const std::vector<double>& figures, std::size_t i)
{
    std::pair<int, int> at{-1, -1};
    if (i >= figures.size()) return at;
    for (std::size_t j = i; j-- > 0;)
        if (figures[j] > 0) {
            at.first = int(j);
            break;
        }
    for (std::size_t j = i + 1; j < figures.size(); ++j)
        if (figures[j] > 0) {
            at.second = int(j);
            break;
        }
    return at;
}

namespace {

// Each model's bounds against the nearest figure before and after it that
// `counts` lets count, in one pass each way.
std::vector<FigureBound> BoundsBeside(const std::vector<double>& figures, const std::vector<bool>& counts)
{
    std::vector<FigureBound> bounds(figures.size());
    std::vector<double> before(figures.size(), 0.0);
    double last = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        before[i] = last;
        if (figures[i] > 0 && counts[i]) last = figures[i];
    }
    double after = 0;
    for (std::size_t i = figures.size(); i-- > 0;) {
        const double larger = std::max(before[i], after);
        const double smaller = before[i] > 0 && after > 0 ? std::min(before[i], after) : larger;
        bounds[i].Before = before[i];
        bounds[i].After = after;
        // Five times off is out of line already (a slip of ten beside a step
        // of two), whatever the last binary digit of the product.
        if (larger > 0) {
            bounds[i].Largest = larger * kFarBeyondItsKind * (1 - 1e-9);
            bounds[i].Smallest = smaller / kFarBeyondItsKind * (1 + 1e-9);
        }
        if (figures[i] > 0 && counts[i]) after = figures[i];
    }
    return bounds;
}

}  // namespace

std::vector<FigureBound> ColumnBounds(const std::vector<double>& figures)
{
    // A slip puts its neighbours out of line with it too (176 beside a 264
    // typed 2,640): each figure out of line with the ones beside it is judged
    // again by the nearest figures that stand in line with theirs, so that
    // only the slip stays out of line. One with none such keeps its verdict.
    std::vector<bool> counts(figures.size(), true);
    std::vector<FigureBound> bounds = BoundsBeside(figures, counts);
    bool any = false;
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (bounds[i].OutOf(figures[i])) counts[i] = false, any = true;
    if (!any) return bounds;
    const std::vector<FigureBound> again = BoundsBeside(figures, counts);
    // The figures named beside one stay those listed beside it.
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (!counts[i] && (again[i].Before > 0 || again[i].After > 0)) {
            bounds[i].Smallest = again[i].Smallest;
            bounds[i].Largest = again[i].Largest;
        }
    return bounds;
}

std::vector<std::array<FigureBound, 5>> FigureBounds(const std::vector<std::array<std::string, 5>>& texts)
{
    std::vector<std::array<FigureBound, 5>> bounds(texts.size());
    std::vector<double> figures(texts.size(), 0.0);
    for (std::size_t k = 0; k < 5; ++k) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (!IsModelFigure(texts[i][k], figures[i])) figures[i] = 0;
        const std::vector<FigureBound> column = ColumnBounds(figures);
        for (std::size_t i = 0; i < texts.size(); ++i) bounds[i][k] = column[i];
    }
    return bounds;
}

const ModelFigureColumn* ModelFigureColumnOf(const std::string& field)
{
    for (const ModelFigureColumn& c : kModelFigureColumns)
        if (field == c.Field) return &c;
    return nullptr;
}

std::string ModelFigureText(double x, const ModelFigureColumn& column)
{
    if (column.Price) return FormatNumber(x, "#,##0") + column.Unit;
    // Two decimals, as the window shows them, or every decimal the figure has.
    const std::string general = NumberText(x);
    const std::size_t point = general.find('.');
    if (point == std::string::npos || general.size() - point - 1 <= 2 || general.find('E') != std::string::npos)
        return FormatNumber(x, "#,##0.00") + column.Unit;
    return FormatNumber(std::trunc(x), "#,##0") + general.substr(point) + column.Unit;
}

std::string ModelTextFigure(const std::string& text, const std::string& unit)
{
    const std::string figure = TrimBlanks(text);
    double x = 0;
    return IsWholeNumber(figure, x) ? figure + unit : figure;
}

KindLabels ReadKindNameAndUnits(dao::Database& db, int64_t buzaiIDL)
{
    KindLabels kind;
    dao::Recordset buzai = db.OpenTable("Buzai");
    buzai.SetIndex("MainKey");
    buzai.Seek("=", {dao::Value(buzaiIDL)});
    if (buzai.NoMatch()) return kind;
    kind.Name = TrimBlanks(buzai.Get("BuzaiName").ToString());
    dao::Recordset names = db.OpenTable("KikakuName");
    dao::Recordset units = db.OpenTable("KikakuTani");
    names.SetIndex("MainKey");
    units.SetIndex("MainKey");
    for (int n = 1; n <= 5; ++n) {
        const auto look = [&](dao::Recordset& rs, const std::string& field, const char* text) {
            const dao::Value id = buzai.Get(field + std::to_string(n));
            if (id.IsNull() || id.ToLong() == 0) return std::string();
            rs.Seek("=", {dao::Value(id.ToLong())});
            return rs.NoMatch() ? std::string() : TrimBlanks(rs.Get(text).ToString());
        };
        kind.Captions[std::size_t(n - 1)] = look(names, "KikakuNameID", "KikakuName");
        kind.Units[std::size_t(n - 1)] = look(units, "KikakuTaniID", "KikakuTani");
    }
    return kind;
}

std::vector<std::array<std::string, 5>> ReadModelTexts(dao::Database& db, int64_t buzaiIDL)
{
    std::vector<std::array<std::string, 5>> texts;
    ReadModels(db, buzaiIDL, texts, nullptr);
    return texts;
}

void ReadModels(dao::Database& db, int64_t buzaiIDL, std::vector<std::array<std::string, 5>>& texts,
                std::vector<std::array<double, kModelFigureCount>>* figures)
{
    texts.clear();
    if (figures) figures->clear();
    dao::Recordset kikaku = db.OpenTable("BuzaiKikaku");
    kikaku.SetIndex("MainKey");
    kikaku.Seek("=", {dao::Value(buzaiIDL)});
    for (; !kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == buzaiIDL; kikaku.MoveNext()) {
        const int id = int(kikaku.Get("KikakuID").ToLong());
        if (id < 1 || id > 32767) continue;
        if (int(texts.size()) < id) texts.resize(std::size_t(id));
        for (int k = 0; k < 5; ++k)
            texts[std::size_t(id - 1)][std::size_t(k)] = kikaku.Get("Kikaku" + std::to_string(k + 1)).ToString();
        if (!figures) continue;
        if (int(figures->size()) < id) figures->resize(std::size_t(id));
        for (int c = 0; c < kModelFigureCount; ++c) {
            const dao::Value v = kikaku.Get(kModelFigureColumns[c].Field);
            double x = 0;
            if (v.IsNumber())
                x = v.ToDouble();
            else if (!v.IsNull() && !IsWholeNumber(TrimBlanks(v.ToString()), x))
                x = 0;
            (*figures)[std::size_t(id - 1)][std::size_t(c)] = std::isfinite(x) && x > 0 ? x : 0;
        }
    }
    if (figures) figures->resize(texts.size());
}

std::string ModelNameOf(dao::Database& db, int64_t buzaiIDL, int kikakuID)
{
    try {
        const KindLabels kind = ReadKindNameAndUnits(db, buzaiIDL);
        const std::vector<std::array<std::string, 5>> texts = ReadModelTexts(db, buzaiIDL);
        if (kikakuID < 1 || std::size_t(kikakuID) > texts.size()) return kind.Name;
        return ModelNames(kind, texts)[std::size_t(kikakuID - 1)];
    } catch (const dao::Error&) {
        return {};
    }
}
