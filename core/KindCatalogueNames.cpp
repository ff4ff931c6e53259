#include "core/KindCatalogueNames.h"

#include "platform/MasterValue.h"

#include <algorithm>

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
    std::pair<int, int> at{-1, -1};
    if (k >= 5 || i >= texts.size()) return at;
    double x = 0;
    for (std::size_t j = i; j-- > 0;)
        if (IsModelFigure(texts[j][k], x)) {
            at.first = int(j);
            break;
        }
    for (std::size_t j = i + 1; j < texts.size(); ++j)
        if (IsModelFigure(texts[j][k], x)) {
            at.second = int(j);
            break;
        }
    return at;
}

std::vector<std::array<double, 5>> LargestFigures(const std::vector<std::array<std::string, 5>>& texts)
{
    std::vector<std::array<double, 5>> largest(texts.size());
    for (std::size_t k = 0; k < 5; ++k) {
        // Each column's figures once, then each model against the nearest
        // figure listed before and after it.
        std::vector<double> figures(texts.size(), 0.0);
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (!IsModelFigure(texts[i][k], figures[i])) figures[i] = 0;
        double before = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            largest[i][k] = before;
            if (figures[i] > 0) before = figures[i];
        }
        double after = 0;
        for (std::size_t i = texts.size(); i-- > 0;) {
            const double beside = std::max(largest[i][k], after);
            // Five times is out of line already (a slip of ten beside a step of
            // two), whatever the last binary digit of the product.
            largest[i][k] = beside > 0 ? beside * kFarBeyondItsKind * (1 - 1e-9) : kUnboundedFigure;
            if (figures[i] > 0) after = figures[i];
        }
    }
    return largest;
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
    dao::Recordset kikaku = db.OpenTable("BuzaiKikaku");
    kikaku.SetIndex("MainKey");
    kikaku.Seek("=", {dao::Value(buzaiIDL)});
    for (; !kikaku.NoMatch() && !kikaku.Eof() && kikaku.Get("BuzaiIDL").ToLong() == buzaiIDL; kikaku.MoveNext()) {
        const int id = int(kikaku.Get("KikakuID").ToLong());
        if (id < 1 || id > 32767) continue;
        if (int(texts.size()) < id) texts.resize(std::size_t(id));
        for (int k = 0; k < 5; ++k)
            texts[std::size_t(id - 1)][std::size_t(k)] = kikaku.Get("Kikaku" + std::to_string(k + 1)).ToString();
    }
    return texts;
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
