/*
 * Reads a kind and its models from the master, words them for the user and works out how far a
 * model's figure may stand from its neighbours. ReadModels puts a model at position KikakuID - 1,
 * and the naming and the bounds rely on that position. IsModelFigure decides what counts as a
 * figure in the specification texts; in the numeric columns 0 stands for none. Nothing is kept
 * between calls, so a caller reads again after the master changes. ModelNameOf turns a dao::Error
 * into an empty name, while the other readers let it through.
 */
#include "core/KindCatalogueNames.h"

#include "base/NumberText.h"
#include "platform/MasterValue.h"

#include <algorithm>
#include <cmath>

namespace {

std::string TrimBlanks(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t");
    // An all-blank text has to leave here: substr from npos would throw.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

std::vector<std::string> ModelNames(const KindLabels& kind, const std::vector<std::array<std::string, 5>>& texts)
{
    // The columns the kind fills; a column no model carries tells no model apart.
    // The rating always leads, blank or not, so that a model is never told by a lesser figure alone.
    std::vector<std::size_t> columns{0};
    // Column 0 is in the list already, so the search starts at 1. The break adds a column once, at
    // its first filled model, and the list stays in column order.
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
        // The fallback counts columns from 1: k = 1 without a caption reads "規格の 2 列目".
        const std::string caption =
            kind.Captions[k].empty() ? "規格の " + std::to_string(k + 1) + " 列目" : kind.Captions[k];
        return "(" + caption + " 空欄)";
    };
    std::vector<std::string> names;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string name = kind.Name;
        std::vector<std::size_t> shown;
        // Columns are added until the name is unique. With models 125/80, 125/100 and 180/80, the
        // first two need both columns, while the third stops after 180. Two models alike in all
        // the columns never become alone and end with the same full name.
        for (std::size_t k : columns) {
            shown.push_back(k);
            name += (name.empty() ? "" : " ") + figure(texts[i], k);
            // Told apart once no other model carries the same figures so far.
            bool alone = true;
            for (std::size_t j = 0; j < texts.size() && alone; ++j) {
                if (j == i) continue;
                bool same = true;
                // Compared as trimmed text, not as numbers: "180" and "180.0" tell two models
                // apart here.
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
    // On false, x may still hold a refused number such as a negative one, so the callers in this
    // file set their slot back to 0.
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
    // The index is unsigned, so the test comes before the decrement: the scan starts at i - 1,
    // ends after 0 and does not run at all for i = 0.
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


std::vector<FigureBound> ColumnBounds(const std::vector<double>& figures)
{
    const std::size_t n = figures.size();
    // The nearest figure before and after each place.
    std::vector<int> before(n, -1), after(n, -1);
    for (int i = 0, last = -1; i < int(n); ++i) {
        // Stored before `last` moves on, so a place is never its own neighbour. A blank place gets
        // neighbours too, and with them bounds.
        before[std::size_t(i)] = last;
        if (figures[std::size_t(i)] > 0) last = i;
    }
    for (int i = int(n) - 1, next = -1; i >= 0; --i) {
        after[std::size_t(i)] = next;
        if (figures[std::size_t(i)] > 0) next = i;
    }
    // How far a figure `places` models away may stand: a step of the
    // catalogue for each, so a model left blank between widens it.
    const auto reach = [](int places) { return std::pow(kFarBeyondItsKind, std::max(1, places)); };
    std::vector<FigureBound> bounds(n);
    for (std::size_t i = 0; i < n; ++i) {
        FigureBound& b = bounds[i];
        int p = before[i], q = after[i];
        // Taken before p or q can be swapped below: Before and After stay the nearest figures even
        // where the bounds come from one further off.
        b.Before = p >= 0 ? figures[std::size_t(p)] : 0;
        b.After = q >= 0 ? figures[std::size_t(q)] : 0;
        // A figure with one neighbour, the first or the last: where that
        // neighbour stands out of line with both this figure and the one
        // beyond it, the neighbour is the slip (176 beside a 264 typed
        // 2,640), and the figure beyond judges this one.
        if ((p >= 0) != (q >= 0) && figures[i] > 0) {
            const int j = p >= 0 ? p : q;
            const int k = p >= 0 ? before[std::size_t(j)] : after[std::size_t(j)];
            const auto apart = [&](int a, int b) {
                const double x = figures[std::size_t(a)], y = figures[std::size_t(b)];
                const double far = reach(std::abs(a - b)) * (1 - 1e-9);
                return x >= y * far || y >= x * far;
            };
            // For 176, 2640, 352 the first place has only 2640 beside it. That is over five times
            // both 176 and 352, so q moves to 352, two places away, and 176 is judged by 352 / 25
            // to 352 * 25, about 14 to 8,800.
            if (k >= 0 && apart(j, int(i)) && apart(j, k)) (p >= 0 ? p : q) = k;
        }
        double largest = 0, smallest = kUnboundedFigure;
        // Between neighbours 100 and 200 the larger sets the top, 200 * 5 = 1000, and the smaller
        // the bottom, 100 / 5 = 20. With no neighbour `largest` stays 0 and the bound keeps its
        // unbounded defaults.
        for (const int j : {p, q}) {
            if (j < 0) continue;
            const double far = reach(std::abs(j - int(i)));
            largest = std::max(largest, figures[std::size_t(j)] * far);
            smallest = std::min(smallest, figures[std::size_t(j)] / far);
        }
        // Five times off is out of line already (a slip of ten beside a step
        // of two), whatever the last binary digit of the product.
        if (largest > 0) {
            b.Largest = largest * (1 - 1e-9);
            b.Smallest = smallest * (1 + 1e-9);
        }
    }
    return bounds;
}

std::vector<std::array<FigureBound, 5>> FigureBounds(const std::vector<std::array<std::string, 5>>& texts)
{
    std::vector<std::array<FigureBound, 5>> bounds(texts.size());
    std::vector<double> figures(texts.size(), 0.0);
    for (std::size_t k = 0; k < 5; ++k) {
        // The buffer serves all five columns, so a text that is no figure must write 0 over what
        // the column before left.
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (!IsModelFigure(texts[i][k], figures[i])) figures[i] = 0;
        const std::vector<FigureBound> column = ColumnBounds(figures);
        for (std::size_t i = 0; i < texts.size(); ++i) bounds[i][k] = column[i];
    }
    return bounds;
}

const ModelFigureColumn* ModelFigureColumnOf(const std::string& field)
{
    // Iterated by reference because the address is returned: it points into the constant table and
    // stays valid.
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
    // 12.5 is padded to 12.50 here, while 1234.5678 goes on below as "1,234" joined to ".5678". A
    // text with an exponent cannot be split at its point that way, so it takes the two-decimal
    // format.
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
    // Seek searches the current index, so SetIndex has to come first.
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
            // A null or 0 id means the column has no caption or unit; the empty text makes
            // ModelNames fall back to the column's number.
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
    // Seeks by the kind alone, the leading part of the key, and so lands on the first of its
    // models; the loop then walks on until BuzaiIDL changes.
    kikaku.Seek("=", {dao::Value(buzaiIDL)});
    for (; !kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == buzaiIDL; kikaku.MoveNext()) {
        const int id = int(kikaku.Get("KikakuID").ToLong());
        // The id becomes an index and a size: below 1 it would index before the start, and the
        // upper limit caps how far a stray id can grow the vectors.
        if (id < 1 || id > 32767) continue;
        // Sized by id, not by count: ids 1 and 3 give three entries, the second left blank.
        if (int(texts.size()) < id) texts.resize(std::size_t(id));
        for (int k = 0; k < 5; ++k)
            texts[std::size_t(id - 1)][std::size_t(k)] = kikaku.Get("Kikaku" + std::to_string(k + 1)).ToString();
        if (!figures) continue;
        if (int(figures->size()) < id) figures->resize(std::size_t(id));
        for (int c = 0; c < kModelFigureCount; ++c) {
            const dao::Value v = kikaku.Get(kModelFigureColumns[c].Field);
            // Stays 0 for a null. A text is trimmed and has to read as a number; negative and
            // non-finite values also end as 0.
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
        // All the names are built for one, since a model's name depends on the figures of the
        // others.
        return ModelNames(kind, texts)[std::size_t(kikakuID - 1)];
    } catch (const dao::Error&) {
        return {};
    }
}
