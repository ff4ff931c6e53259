#include "core/MasterReads.h"

#include "base/ByteLength.h"
#include "base/Checksum.h"
#include "base/FileIO.h"
#include "base/VrkError.h"
#include "core/ClimateRegion.h"
#include "core/KindCatalogueNames.h"
#include "core/HeatSourceSetRow.h"
#include "core/MasterRowNames.h"
#include "core/SteadyReads.h"
#include "core/StageSteps.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/ProjectFile.h"
#include "core/records/BukkenHeaderRecord.h"
#include "platform/MasterValue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFirstStage = 3;
constexpr int kLastStage = 6;
constexpr const char* kMagic = "VRKMREAD";
// 1: a row's reads as numbered pairs, each move on a line of its own, no
// checksum (the first release that kept ledgers); 2: this release's.
constexpr int kFormat = 2;

// ------------------------------------------------------------------ tokens

std::string Escaped(const std::string& bytes)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const unsigned char c : bytes) {
        // Bytes of the texts' own code (0x80 and above) as they are: no line
        // of the record can then be read as the section's end, a space, a
        // control character or the escape.
        if ((c > 0x20 && c < 0x7F && c != '%') || c >= 0x80) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> Unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        const int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string Token(const dao::Value& v)
{
    if (v.IsNull()) return "N";
    if (v.IsInteger()) return "I" + std::to_string(std::get<int64_t>(v.Raw()));
    if (v.IsReal()) {
        // The shortest text that reads back as the same figure.
        const double x = std::get<double>(v.Raw());
        char text[40];
        for (int digits = 15; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "R%.*g", digits, x);
            if (std::strtod(text + 1, nullptr) == x) break;
        }
        return text;
    }
    return "T" + Escaped(std::get<std::string>(v.Raw()));
}

std::string Token(const std::string& name) { return Token(dao::Value(name)); }

std::optional<dao::Value> ValueOf(std::string_view token)
{
    if (token.empty()) return std::nullopt;
    const std::string rest(token.substr(1));
    switch (token[0]) {
    case 'N':
        if (!rest.empty()) return std::nullopt;
        return dao::Value();
    case 'I': {
        if (rest.empty()) return std::nullopt;
        char* end = nullptr;
        const long long v = std::strtoll(rest.c_str(), &end, 10);
        if (end != rest.c_str() + rest.size()) return std::nullopt;
        return dao::Value(v);
    }
    case 'R': {
        if (rest.empty()) return std::nullopt;
        char* end = nullptr;
        const double v = std::strtod(rest.c_str(), &end);
        if (end != rest.c_str() + rest.size()) return std::nullopt;
        return dao::Value(v);
    }
    case 'T': {
        std::optional<std::string> text = Unescaped(rest);
        if (!text) return std::nullopt;
        return dao::Value(std::move(*text));
    }
    default:
        return std::nullopt;
    }
}

// A row's key as one text: a whole figure written as a whole number
// whatever its kind, so that a key reads the same from the ledger and the file.
std::string KeyText(const std::vector<dao::Value>& key)
{
    std::string text;
    for (const dao::Value& v : key) {
        if (v.IsReal()) {
            const double x = std::get<double>(v.Raw());
            if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9e15) {
                text += "I" + std::to_string(static_cast<long long>(x)) + " ";
                continue;
            }
        }
        text += Token(v) + " ";
    }
    return text;
}

// The same value, as a result computed on it would take it: a figure of the
// same size whatever its kind, a text of the same bytes.
bool SameValue(const dao::Value& a, const dao::Value& b)
{
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    if (a.IsNumber() != b.IsNumber()) return false;
    if (a.IsNumber()) return dao::CompareValues(a, b) == 0;
    return a == b;
}

// A model's figures as the runs take them: the catalogue reader takes a
// blank, a text that is no figure, a negative or an endless number as 0
// (the run that cannot do with 0 names the value itself), so a change
// among those is no change to what a result was computed on.
bool ModelFigure(const std::string& table, const std::string& field)
{
    if (table != "BuzaiKikaku") return false;
    for (const char* f : {"Tanka1", "Tanka2", "HoonTosouHi", "TekkyoHi", "SyuuzenHi", "SecchiMenseki",
                          "TeikakuSyuturyoku"})
        if (field == f) return true;
    return field.rfind("EnergySyouhiryou", 0) == 0;
}

dao::Value ModelFigureTaken(const dao::Value& v)
{
    double x = 0;
    if (v.IsNumber()) {
        x = v.ToDouble();
    } else if (!v.IsNull()) {
        char* end = nullptr;
        const std::string text = Trim(v.ToString());
        x = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size()) x = 0;
    }
    return dao::Value(std::isfinite(x) && x > 0 ? x : 0.0);
}

bool SameValueRead(const std::string& table, const std::string& field, const dao::Value& a, const dao::Value& b)
{
    if (ModelFigure(table, field)) return SameValue(ModelFigureTaken(a), ModelFigureTaken(b));
    return SameValue(a, b);
}

// A model of the catalogue is its kind and its figures, not its place in
// the kind's list: the maintenance program renumbers the models after one
// it inserts or deletes. A ledger keeps the models a run read by these
// fields, so that a model renumbered is the same model and its values are
// judged where it now stands.
constexpr const char* kModelTable = "BuzaiKikaku";
const std::vector<std::string>& ModelIdentityFields()
{
    static const std::vector<std::string> fields = {"BuzaiIDL", "Kikaku1", "Kikaku2", "Kikaku3", "Kikaku4", "Kikaku5"};
    return fields;
}

// A model's place in its kind's list when a run read it: "KikakuID" where
// the run took it (a choice stopped there), "Place" where the record keeps it.
bool IsPlace(const std::string& field) { return field == "KikakuID" || field == "Place"; }
// What a model's row says of its kind's list beside its own fields: the
// models the kind listed when a choice compared the list to its end, on
// the last of them (no field of the master; earlier builds never wrote it).
constexpr const char* kListedField = "Listed";
constexpr int kListedColumn = std::numeric_limits<int>::min();
bool IsListed(const std::string& field) { return field == kListedField; }
// The figure a model is named by, among the fields read of it.
bool IsRating(const std::pair<std::string, dao::Value>& read) { return read.first == "Kikaku1"; }

// A figure of a model's identity as the record of a chosen model compares
// it: trimmed, and a number whatever its text ("180" is "180.0").
std::string IdentityToken(const dao::Value& v)
{
    if (v.IsText()) {
        const std::string text = Trim(v.ToString());
        if (!text.empty()) {
            char* end = nullptr;
            const double x = std::strtod(text.c_str(), &end);
            if (end == text.c_str() + text.size() && std::isfinite(x)) return KeyText({dao::Value(x)});
        }
        return Token(dao::Value(text));
    }
    return KeyText({v});
}

std::string IdentityText(const std::vector<dao::Value>& key)
{
    std::string text;
    for (const dao::Value& v : key) text += IdentityToken(v) + "|";
    return text;
}

std::vector<std::string> Split(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at <= line.size()) {
        std::size_t end = line.find(' ', at);
        if (end == std::string_view::npos) end = line.size();
        words.emplace_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::string Tokens(const std::vector<dao::Value>& values)
{
    std::string text;
    for (const dao::Value& v : values) text += " " + Token(v);
    return text;
}

// A move's own terms, its row reached by the table's key: "<index> <move>
// <comparison> <n> <keys>... <rowid> <n> <key of the row left>... <found>
// <shared> <n> <key reached>...".
std::string MoveText(const dao::ObservedMove& m)
{
    return Token(m.Index) + " " + std::to_string(m.Move) + " " + Token(m.Comparison) + " " +
           std::to_string(m.Keys.size()) + Tokens(m.Keys) + " " + std::to_string(m.FromRowid) + " " +
           std::to_string(m.FromKey.size()) + Tokens(m.FromKey) + (m.Found ? " 1 " : " 0 ") + std::to_string(m.Shared) +
           " " + std::to_string(m.Reached.size()) + Tokens(m.Reached);
}

// A step forward from the row a move reached, in an index of the table's
// own key: what a walk down a list does from row to row.
bool StepsOnFrom(const dao::ObservedMove& next)
{
    if (next.Move != dao::ObservedMove::Next || next.FromRowid != 0 || next.Keys.size() != next.FromKey.size())
        return false;
    for (std::size_t i = 0; i < next.Keys.size(); ++i)
        if (Token(next.Keys[i]) != Token(next.FromKey[i])) return false;
    return true;
}

// ------------------------------------------------------------------ ledger

struct LedgerRow {
    std::vector<dao::Value> Key;
    std::vector<std::pair<std::string, dao::Value>> Reads;  // field, value
};

struct LedgerTable {
    std::vector<std::string> KeyFields;
    std::vector<LedgerRow> Rows;
    std::vector<dao::ObservedMove> Moves;
    // The walks: the moves of each, in the order the run made them (by
    // their places in Moves).
    std::vector<std::vector<std::size_t>> Walks;
};

struct Ledger {
    int Stage = 0;
    std::map<std::string, LedgerTable> Tables;
};

// The lines of a ledger's bytes, each without its CR LF; none where a line is not ended.
std::optional<std::vector<std::string_view>> LedgerLines(std::string_view rest)
{
    std::vector<std::string_view> lines;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        if (end == std::string_view::npos) return std::nullopt;
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 2);
    }
    return lines;
}

// Whether the last line ends the ledger: the count of the lines before it,
// and in this release's format the checksum of their bytes.
bool LedgerEnds(std::string_view bytes, const std::vector<std::string_view>& lines, int format)
{
    const std::vector<std::string> end = Split(lines.back());
    if (end.size() != std::size_t(format == 1 ? 2 : 3) || end[0] != "E" || end[1] != std::to_string(lines.size() - 1))
        return false;
    if (format == 1) return true;
    char check[17];
    const std::string_view body = bytes.substr(0, bytes.size() - lines.back().size() - 2);
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(Checksum(body)));
    return end[2] == check;
}

// Each walk's moves, where the ledger kept its moves one by one (the first
// format): a step forward from the row another move reached follows it.
void LinkWalks(LedgerTable& table)
{
    std::map<std::string, std::size_t> stepFrom;
    for (std::size_t i = 0; i < table.Moves.size(); ++i)
        if (StepsOnFrom(table.Moves[i])) stepFrom.emplace(table.Moves[i].Index + "|" + Tokens(table.Moves[i].FromKey), i);
    std::vector<std::optional<std::size_t>> after(table.Moves.size());
    std::vector<bool> isStep(table.Moves.size(), false);
    // A walk's first move before a step that stopped at the same row (as written).
    std::vector<std::size_t> order(table.Moves.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_partition(order.begin(), order.end(), [&](std::size_t i) {
        return table.Moves[i].Move != dao::ObservedMove::Next && table.Moves[i].Move != dao::ObservedMove::Previous;
    });
    for (const std::size_t i : order) {
        const dao::ObservedMove& m = table.Moves[i];
        if (!m.Found) continue;
        const auto found = stepFrom.find(m.Index + "|" + Tokens(m.Reached));
        if (found == stepFrom.end() || found->second == i || isStep[found->second]) continue;
        after[i] = found->second;
        isStep[found->second] = true;
    }
    std::vector<bool> taken(table.Moves.size(), false);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < table.Moves.size(); ++i) {
            if (taken[i] || (pass == 0 && isStep[i])) continue;
            std::vector<std::size_t> walk;
            for (std::optional<std::size_t> at = i; at && !taken[*at]; at = after[*at]) {
                taken[*at] = true;
                walk.push_back(*at);
            }
            table.Walks.push_back(std::move(walk));
        }
}

// The ledger of `bytes`; none where it does not read whole.
std::optional<Ledger> ParseLedger(const std::string& bytes, int stage)
{
    Ledger ledger;
    ledger.Stage = stage;
    const std::optional<std::vector<std::string_view>> read = LedgerLines(bytes);
    if (!read || read->size() < 2) return std::nullopt;
    const std::vector<std::string_view>& lines = *read;
    int format = 0;
    {
        const std::vector<std::string> head = Split(lines[0]);
        if (head.size() != 3 || head[0] != kMagic || head[2] != std::to_string(stage)) return std::nullopt;
        if (head[1] == "1" || head[1] == "2") format = head[1][0] - '0';
        if (format == 0 || !LedgerEnds(bytes, lines, format)) return std::nullopt;
    }
    LedgerTable* table = nullptr;
    std::string tableName;
    std::vector<std::string> fields;
    // A model's place as each row read of it held it, to know the models a walk reached by their figures.
    std::map<std::string, const LedgerRow*> modelAt;
    const auto values = [](const std::vector<std::string>& words, std::size_t from, std::size_t count,
                           std::vector<dao::Value>& out) {
        if (from + count > words.size()) return false;
        for (std::size_t i = 0; i < count; ++i) {
            std::optional<dao::Value> v = ValueOf(words[from + i]);
            if (!v) return false;
            out.push_back(std::move(*v));
        }
        return true;
    };
    const auto name = [](const std::string& word) -> std::optional<std::string> {
        std::optional<dao::Value> v = ValueOf(word);
        if (!v || !v->IsText()) return std::nullopt;
        return v->ToString();
    };
    const auto number = [](const std::string& word, long lowest, long highest) -> std::optional<long> {
        if (word.empty()) return std::nullopt;
        char* end = nullptr;
        const long n = std::strtol(word.c_str(), &end, 10);
        if (*end || n < lowest || n > highest) return std::nullopt;
        return n;
    };
    // A model reached, known by its figures where a row read of it holds its place.
    const auto byFigures = [&](std::vector<dao::Value>& reached) {
        if (tableName != kModelTable || table->KeyFields != ModelIdentityFields() || reached.size() != 2) return;
        const auto at = modelAt.find(KeyText(reached));
        if (at != modelAt.end()) reached = at->second->Key;
    };
    // A move in its own terms (MoveText) from words[at]; at is left past it.
    const auto move = [&](const std::vector<std::string>& w, std::size_t& at, bool counted) -> std::optional<dao::ObservedMove> {
        if (at + 4 > w.size()) return std::nullopt;
        dao::ObservedMove m;
        const std::optional<std::string> index = name(w[at]);
        const std::optional<long> kind = number(w[at + 1], dao::ObservedMove::First, dao::ObservedMove::Seek);
        const std::optional<std::string> comparison = name(w[at + 2]);
        if (!index || !kind || !comparison) return std::nullopt;
        m.Index = *index;
        m.Move = int(*kind);
        m.Comparison = *comparison;
        at += 3;
        std::optional<long> count = number(w[at], 0, 64);
        if (!count || !values(w, at + 1, std::size_t(*count), m.Keys)) return std::nullopt;
        at += 1 + std::size_t(*count);
        if (at >= w.size()) return std::nullopt;
        char* end = nullptr;
        m.FromRowid = std::strtoll(w[at].c_str(), &end, 10);
        if (*end || w[at].empty()) return std::nullopt;
        ++at;
        count = at < w.size() ? number(w[at], 0, 64) : std::nullopt;
        if (!count || !values(w, at + 1, std::size_t(*count), m.FromKey)) return std::nullopt;
        at += 1 + std::size_t(*count);
        if (at >= w.size() || (w[at] != "0" && w[at] != "1")) return std::nullopt;
        m.Found = w[at] == "1";
        ++at;
        const std::optional<long> shared = at < w.size() ? number(w[at], 0, 64) : std::nullopt;
        if (!shared) return std::nullopt;
        m.Shared = int(*shared);
        ++at;
        // The row reached by the table's own key (a model's too: a walk goes by its place).
        std::size_t reached = w.size() - at;
        if (counted) {
            count = at < w.size() ? number(w[at], 0, 64) : std::nullopt;
            if (!count) return std::nullopt;
            reached = std::size_t(*count);
            ++at;
        }
        if (m.Found != (reached > 0) || !values(w, at, reached, m.Reached)) return std::nullopt;
        at += reached;
        return m;
    };
    for (std::size_t n = 1; n + 1 < lines.size(); ++n) {
        const std::vector<std::string> w = Split(lines[n]);
        if (w.empty()) return std::nullopt;
        if (w[0] == "T") {
            if (w.size() != 2) return std::nullopt;
            const std::optional<std::string> t = name(w[1]);
            if (!t || t->empty() || ledger.Tables.count(*t)) return std::nullopt;
            table = &ledger.Tables[*t];
            tableName = *t;
            fields.clear();
            modelAt.clear();
        } else if (w[0] == "K" || w[0] == "F") {
            if (!table) return std::nullopt;
            std::vector<std::string>& into = w[0] == "K" ? table->KeyFields : fields;
            into.clear();
            for (std::size_t i = 1; i < w.size(); ++i) {
                const std::optional<std::string> f = name(w[i]);
                if (!f || f->empty()) return std::nullopt;
                into.push_back(*f);
            }
        } else if (w[0] == "R" && format == 1) {
            if (!table || table->KeyFields.empty()) return std::nullopt;
            LedgerRow row;
            if (!values(w, 1, table->KeyFields.size(), row.Key)) return std::nullopt;
            for (std::size_t i = 1 + table->KeyFields.size(); i < w.size(); ++i) {
                const std::size_t eq = w[i].find('=');
                if (eq == std::string::npos || eq == 0) return std::nullopt;
                const std::optional<long> f = number(w[i].substr(0, eq), 0, long(fields.size()) - 1);
                if (!f) return std::nullopt;
                std::optional<dao::Value> v = ValueOf(std::string_view(w[i]).substr(eq + 1));
                if (!v) return std::nullopt;
                row.Reads.emplace_back(fields[std::size_t(*f)], std::move(*v));
            }
            table->Rows.push_back(std::move(row));
        } else if (w[0] == "V" && format == 2) {
            // A row: its key, then a value of each field of the F line before it.
            if (!table || table->KeyFields.empty() || w.size() != 1 + table->KeyFields.size() + fields.size())
                return std::nullopt;
            LedgerRow row;
            std::vector<dao::Value> read;
            if (!values(w, 1, table->KeyFields.size(), row.Key) ||
                !values(w, 1 + table->KeyFields.size(), fields.size(), read))
                return std::nullopt;
            for (std::size_t f = 0; f < fields.size(); ++f) row.Reads.emplace_back(fields[f], std::move(read[f]));
            table->Rows.push_back(std::move(row));
        } else if (w[0] == "M" && format == 1) {
            if (!table || table->KeyFields.empty()) return std::nullopt;
            std::size_t at = 1;
            std::optional<dao::ObservedMove> m = move(w, at, false);
            if (!m || at != w.size()) return std::nullopt;
            table->Moves.push_back(std::move(*m));
        } else if (w[0] == "W" && format == 2) {
            // A walk: its first move, then each row the steps forward reached,
            // by the key fields it does not share with the row before ("-": none).
            if (!table || table->KeyFields.empty()) return std::nullopt;
            if (modelAt.empty() && tableName == kModelTable)
                for (const LedgerRow& row : table->Rows)
                    for (const auto& [field, value] : row.Reads)
                        if (IsPlace(field) && !row.Key.empty())
                            modelAt.emplace(KeyText({row.Key.front(), value}), &row);
            std::size_t at = 1;
            std::optional<dao::ObservedMove> m = move(w, at, true);
            if (!m) return std::nullopt;
            std::vector<std::size_t> walk;
            std::vector<dao::Value> last = m->Reached;
            const std::string index = m->Index;
            byFigures(m->Reached);
            walk.push_back(table->Moves.size());
            table->Moves.push_back(std::move(*m));
            bool ended = !table->Moves.back().Found;
            while (at < w.size()) {
                if (ended) return std::nullopt;
                dao::ObservedMove step;
                step.Index = index;
                step.Move = dao::ObservedMove::Next;
                step.Keys = last;
                step.FromKey = last;
                if (w[at] == "-") {
                    ++at;
                    ended = true;
                } else {
                    const std::optional<long> shared = number(w[at], 0, long(last.size()));
                    if (!shared) return std::nullopt;
                    std::vector<dao::Value> key(last.begin(), last.begin() + *shared);
                    if (!values(w, at + 1, last.size() - std::size_t(*shared), key)) return std::nullopt;
                    at += 1 + last.size() - std::size_t(*shared);
                    step.Found = true;
                    while (std::size_t(step.Shared) < key.size() &&
                           dao::CompareValues(key[std::size_t(step.Shared)], last[std::size_t(step.Shared)]) == 0)
                        ++step.Shared;
                    step.Reached = key;
                    last = std::move(key);
                    byFigures(step.Reached);
                }
                walk.push_back(table->Moves.size());
                table->Moves.push_back(std::move(step));
            }
            table->Walks.push_back(std::move(walk));
        } else {
            return std::nullopt;
        }
    }
    if (format == 1)
        for (auto& [tableName1, t] : ledger.Tables) LinkWalks(t);
    return ledger;
}

// What the heat loads read of the region's row, where a project keeps no
// ledger of them: the figures its design-climate record was marked with.
std::optional<Ledger> ClimateRecordLedger()
{
    const RecordedClimateRegion recorded = ReadRecordedClimateRegion();
    if (recorded.ChikuID == 0 || !recorded.HeatLoads || !recorded.HasClimate) return std::nullopt;
    Ledger ledger;
    ledger.Stage = kFirstStage;
    LedgerTable& t = ledger.Tables["KisyouChiku"];
    t.KeyFields = {"ChikuID"};
    LedgerRow row;
    row.Key = {dao::Value(recorded.ChikuID)};
    for (int i = 0; i < TatemonoChikuRecord::FigureCount; ++i) {
        const std::string& figure = recorded.Climate[std::size_t(i)];
        dao::Value v;
        if (!figure.empty()) {
            char* end = nullptr;
            const double x = std::strtod(figure.c_str(), &end);
            v = end == figure.c_str() + figure.size() && std::isfinite(x) ? dao::Value(x) : dao::Value(figure);
        }
        row.Reads.emplace_back(ClimateFigureField(i), std::move(v));
    }
    t.Rows.push_back(std::move(row));
    return ledger;
}

// ------------------------------------------------------ the master as it is

struct MasterTable {
    bool There = false;
    std::string Name;
    std::vector<std::string> Fields;  // without the rowid
    // Read when a walk is replayed: most tables are only sought by their key.
    mutable std::vector<dao::IndexInfo> Indexes;
    mutable bool IndexesRead = false;
    dao::Database* Master = nullptr;
    std::vector<int64_t> Rowids;
    std::vector<std::vector<dao::Value>> Rows;
    std::map<std::string, std::size_t> ByKey;  // KeyText of the MainKey → row
    std::vector<int> KeyColumns;
    std::map<std::string, std::vector<std::size_t>> Orders;  // by index name ("" stored order)

    int Column(const std::string& field) const
    {
        for (std::size_t i = 0; i < Fields.size(); ++i)
            if (SameName(Fields[i], field)) return int(i);
        return -1;
    }
    static bool SameName(const std::string& a, const std::string& b)
    {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
            if (x != y) return false;
        }
        return true;
    }
    std::vector<dao::Value> KeyOf(std::size_t row) const
    {
        std::vector<dao::Value> key;
        for (int c : KeyColumns) key.push_back(Rows[row][std::size_t(c)]);
        return key;
    }
    std::optional<std::size_t> Find(const std::vector<dao::Value>& key) const
    {
        const auto found = ByKey.find(KeyText(key));
        if (found == ByKey.end()) return std::nullopt;
        return found->second;
    }
    // The row a ledger names by its key `fields` (the table's key, or a
    // model's identity); figures of an identity compared as numbers.
    std::map<std::string, std::multimap<std::string, std::size_t>> ByFields;
    // Of models that share every figure, the one at `place` (where the run read it) where one is.
    std::optional<std::size_t> FindBy(const std::vector<std::string>& fields, const std::vector<dao::Value>& key,
                                      const dao::Value* place = nullptr)
    {
        bool mainKey = fields.size() == KeyColumns.size();
        for (std::size_t i = 0; mainKey && i < fields.size(); ++i)
            mainKey = SameName(fields[i], Fields[std::size_t(KeyColumns[i])]);
        if (mainKey) return Find(key);
        std::vector<int> columns;
        std::string id;
        for (const std::string& f : fields) {
            const int c = Column(f);
            if (c < 0) return std::nullopt;
            columns.push_back(c);
            id += f + "|";
        }
        auto found = ByFields.find(id);
        if (found == ByFields.end()) {
            std::multimap<std::string, std::size_t> rows;
            for (std::size_t r = 0; r < Rows.size(); ++r) {
                std::vector<dao::Value> values;
                for (int c : columns) values.push_back(Rows[r][std::size_t(c)]);
                rows.emplace(IdentityText(values), r);
            }
            found = ByFields.emplace(id, std::move(rows)).first;
        }
        const auto [first, last] = found->second.equal_range(IdentityText(key));
        if (first != last) {
            const int at = place && place->IsNumber() ? Column("KikakuID") : -1;
            for (auto it = first; at >= 0 && it != last; ++it)
                if (SameValue(Rows[it->second][std::size_t(at)], *place)) return it->second;
            return first->second;
        }
        // A figure the run found blank tells no difference, as the record of
        // a chosen model compares: the first row agreeing in every other.
        std::vector<std::size_t> told;
        for (std::size_t i = 0; i < key.size(); ++i)
            if (!(key[i].IsNull() || (key[i].IsText() && Trim(key[i].ToString()).empty()))) told.push_back(i);
        if (told.size() == key.size()) return std::nullopt;
        for (std::size_t r = 0; r < Rows.size(); ++r) {
            bool same = true;
            for (std::size_t i : told)
                if (IdentityToken(Rows[r][std::size_t(columns[i])]) != IdentityToken(key[i])) {
                    same = false;
                    break;
                }
            if (same) return r;
        }
        return std::nullopt;
    }
    // The row's values of `fields`.
    std::vector<dao::Value> ValuesOf(std::size_t row, const std::vector<std::string>& fields) const
    {
        std::vector<dao::Value> values;
        for (const std::string& f : fields) {
            const int c = Column(f);
            values.push_back(c < 0 ? dao::Value() : Rows[row][std::size_t(c)]);
        }
        return values;
    }
    // The columns of `index`; none where the table has no such index.
    std::optional<std::vector<int>> IndexColumns(const std::string& index) const
    {
        if (index.empty()) return std::vector<int>{};
        if (!IndexesRead && Master) {
            Indexes = Master->Indexes(Name);
            IndexesRead = true;
        }
        for (const dao::IndexInfo& i : Indexes)
            if (SameName(i.Name, index)) {
                std::vector<int> columns;
                for (const std::string& f : i.Fields) {
                    const int c = Column(f);
                    if (c < 0) return std::nullopt;
                    columns.push_back(c);
                }
                return columns;
            }
        return std::nullopt;
    }
    // The rows in the order of `index` (the file's: its fields, then the rowid).
    const std::vector<std::size_t>& Order(const std::string& index, const std::vector<int>& columns)
    {
        auto found = Orders.find(index);
        if (found != Orders.end()) return found->second;
        std::vector<std::size_t> order(Rows.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            for (int c : columns) {
                const int d = dao::CompareValues(Rows[a][std::size_t(c)], Rows[b][std::size_t(c)]);
                if (d != 0) return d < 0;
            }
            return Rowids[a] < Rowids[b];
        });
        return Orders.emplace(index, std::move(order)).first->second;
    }
};

// The table `name` as the master holds it; of the models, only the kinds
// `kinds` names where it names any (the models of other kinds are no
// model a run read, nor where its walks went).
MasterTable LoadTable(dao::Database& master, const std::vector<std::string>& names, const std::string& name,
                      const std::set<int64_t>& kinds, const std::vector<std::string>& keyFields)
{
    MasterTable t;
    t.Name = name;
    t.Master = &master;
    // Only a table the master has is read: the name comes from a file.
    if (std::find(names.begin(), names.end(), name) == names.end()) return t;
    t.There = true;
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    std::string where;
    if (name == kModelTable && !kinds.empty()) {
        for (const int64_t kind : kinds) where += (where.empty() ? " WHERE BuzaiIDL IN (" : ", ") + std::to_string(kind);
        where += ")";
    }
    dao::Recordset rs = master.OpenRecordset("SELECT rowid, * FROM " + quoted + where);
    for (int i = 1; i < rs.FieldCount(); ++i) t.Fields.push_back(rs.Field(i).Name);
    // Its rows are known by the key the ledger kept them by; the master's
    // own key is read where the ledger kept none (or a model's identity).
    if (name != kModelTable)
        for (const std::string& f : keyFields) {
            const int c = t.Column(f);
            if (c < 0) {
                t.KeyColumns.clear();
                break;
            }
            t.KeyColumns.push_back(c);
        }
    if (t.KeyColumns.empty()) {
        t.Indexes = master.Indexes(name);
        t.IndexesRead = true;
    }
    for (const dao::IndexInfo& index : t.Indexes)
        if (t.KeyColumns.empty() && MasterTable::SameName(index.Name, "MainKey")) {
            for (const std::string& f : index.Fields)
                if (const int c = t.Column(f); c >= 0) t.KeyColumns.push_back(c);
            break;
        }
    if (t.KeyColumns.empty())
        for (std::size_t i = 0; i < t.Fields.size(); ++i) t.KeyColumns.push_back(int(i));
    std::vector<std::vector<dao::Value>> rows = rs.TakeRows();
    t.Rowids.reserve(rows.size());
    t.Rows.reserve(rows.size());
    for (std::vector<dao::Value>& row : rows) {
        t.Rowids.push_back(row.front().ToLong());
        row.erase(row.begin());
        t.Rows.push_back(std::move(row));
        t.ByKey.emplace(KeyText(t.KeyOf(t.Rows.size() - 1)), t.Rows.size() - 1);
    }
    return t;
}

// Where the move would go in the master as it is: the row it reaches, or
// none. Unanswerable (the index is gone) gives nullopt.
std::optional<std::optional<std::size_t>> Replay(MasterTable& t, const dao::ObservedMove& m)
{
    const std::optional<std::vector<int>> columns = t.IndexColumns(m.Index);
    if (!columns) return std::nullopt;
    const std::vector<std::size_t>& order = t.Order(m.Index, *columns);
    using Found = std::optional<std::size_t>;
    if (order.empty()) return Found{};
    // A row against a position: its index fields (the first `count`), then its rowid.
    const auto compare = [&](std::size_t row, const std::vector<dao::Value>& keys, std::size_t count,
                             std::optional<int64_t> rowid) {
        for (std::size_t i = 0; i < count && i < columns->size(); ++i) {
            const int d = dao::CompareValues(t.Rows[row][std::size_t((*columns)[i])], keys[i]);
            if (d != 0) return d;
        }
        if (!rowid) return 0;
        return t.Rowids[row] < *rowid ? -1 : t.Rowids[row] > *rowid ? 1 : 0;
    };
    const auto first = [&](auto&& pred) -> Found {
        for (std::size_t r : order)
            if (pred(r)) return r;
        return std::nullopt;
    };
    const auto last = [&](auto&& pred) -> Found {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (pred(*it)) return *it;
        return std::nullopt;
    };
    switch (m.Move) {
    case dao::ObservedMove::First:
        return Found{order.front()};
    case dao::ObservedMove::Last:
        return Found{order.back()};
    case dao::ObservedMove::Next:
    case dao::ObservedMove::Previous: {
        if (m.Keys.size() != columns->size()) return std::nullopt;
        // The row left stands where it stands now; gone, where it stood.
        int64_t rowid = m.FromRowid;
        if (const std::optional<std::size_t> from = t.Find(m.FromKey)) rowid = t.Rowids[*from];
        if (m.Move == dao::ObservedMove::Next)
            return first([&](std::size_t r) { return compare(r, m.Keys, m.Keys.size(), rowid) > 0; });
        return last([&](std::size_t r) { return compare(r, m.Keys, m.Keys.size(), rowid) < 0; });
    }
    case dao::ObservedMove::Seek: {
        const std::size_t n = m.Keys.size();
        if (n == 0 || n > columns->size()) return std::nullopt;
        const auto cmp = [&](std::size_t r) { return compare(r, m.Keys, n, std::nullopt); };
        if (m.Comparison == "=") return first([&](std::size_t r) { return cmp(r) == 0; });
        if (m.Comparison == ">=") return first([&](std::size_t r) { return cmp(r) >= 0; });
        if (m.Comparison == ">") return first([&](std::size_t r) { return cmp(r) > 0; });
        if (m.Comparison == "<=") return last([&](std::size_t r) { return cmp(r) <= 0; });
        if (m.Comparison == "<") return last([&](std::size_t r) { return cmp(r) < 0; });
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// How many leading fields of the move's index the row shares with the row the move left.
int SharedFields(MasterTable& t, const dao::ObservedMove& m, std::size_t row)
{
    const std::optional<std::vector<int>> columns = t.IndexColumns(m.Index);
    if (!columns) return 0;
    int shared = 0;
    while (std::size_t(shared) < m.Keys.size() && std::size_t(shared) < columns->size() &&
           dao::CompareValues(t.Rows[row][std::size_t((*columns)[std::size_t(shared)])], m.Keys[std::size_t(shared)]) == 0)
        ++shared;
    return shared;
}

// The key whose first value is the kind a move over the models walked in:
// the row it reached, else the row it left, else what it sought.
const std::vector<dao::Value>& MoveKindKey(const dao::ObservedMove& m)
{
    if (m.Found && !m.Reached.empty()) return m.Reached;
    if (!m.FromKey.empty()) return m.FromKey;
    return m.Keys;
}

// What a move's row was to the walk it belongs to, where the walk shows
// its list: the rows sharing the leading `Width` fields of the index that
// it went on from, and the row it stopped at, outside them (or none: Stop).
struct WalkRole {
    std::optional<int> Width;
    bool Stop = false;
};

// The list a walk took whole is the rows its steps went on from: they share
// as many leading fields of the index with the row before as the walk walks
// in, the row it stopped at shares fewer. A walk that seeks the first row
// of a group (a key shorter than its index) walks in that group, however
// few rows it met.
std::vector<WalkRole> WalkRoles(MasterTable& now, const LedgerTable& read)
{
    std::vector<WalkRole> roles(read.Moves.size());
    for (const std::vector<std::size_t>& walk : read.Walks) {
        if (walk.empty()) continue;
        std::optional<int> width;
        for (std::size_t i = 1; i + 1 < walk.size(); ++i) {
            const int shared = read.Moves[walk[i]].Shared;
            width = width ? std::min(*width, shared) : shared;
        }
        const dao::ObservedMove& head = read.Moves[walk.front()];
        bool group = false;
        if (head.Move == dao::ObservedMove::Seek && (head.Comparison == ">=" || head.Comparison == ">"))
            if (const std::optional<std::vector<int>> columns = now.IndexColumns(head.Index))
                group = !head.Keys.empty() && head.Keys.size() < columns->size();
        if (group) width = width ? std::min(*width, int(head.Keys.size())) : int(head.Keys.size());
        // Where its rows do not show it, a walk in a table of lists walks the
        // list: a class's materials for a model, a kind's models.
        if (!width && read.KeyFields.size() > 1 && walk.size() > 1)
            for (const auto& [table, fields] : {std::pair<const char*, int>{"BuzaiBunruiRendouShizai", 2},
                                                std::pair<const char*, int>{kModelTable, 1}})
                if (now.Name == table) width = fields;
        if (!width) continue;
        for (std::size_t i = 0; i < walk.size(); ++i) {
            const dao::ObservedMove& m = read.Moves[walk[i]];
            WalkRole& role = roles[walk[i]];
            role.Width = width;
            if (!m.Found) {
                role.Stop = true;
            } else if (i + 1 < walk.size()) {
                role.Stop = false;  // the walk went on from its row
            } else if (i > 0) {
                role.Stop = m.Shared < *width;
            } else if (group) {
                int shared = 0;
                while (std::size_t(shared) < head.Keys.size() && std::size_t(shared) < head.Reached.size() &&
                       dao::CompareValues(head.Reached[std::size_t(shared)], head.Keys[std::size_t(shared)]) == 0)
                    ++shared;
                role.Stop = shared < *width;
            }
        }
    }
    return roles;
}

// Each kind's models read by their places, where the places run from the
// first without a gap: the models a walk up the kind's list compared, up
// to the one it stopped at.
std::map<int64_t, std::vector<const LedgerRow*>> WalkedModels(const LedgerTable& read)
{
    std::map<int64_t, std::map<int64_t, const LedgerRow*>> byPlace;
    for (const LedgerRow& row : read.Rows) {
        if (row.Key.empty() || !row.Key.front().IsNumber()) continue;
        for (const auto& [field, value] : row.Reads)
            if (IsPlace(field) && value.IsNumber()) byPlace[row.Key.front().ToLong()].emplace(value.ToLong(), &row);
    }
    std::map<int64_t, std::vector<const LedgerRow*>> walked;
    for (const auto& [kind, places] : byPlace) {
        // From the first, as far as no place is missing (a largest model read
        // for the count it decides stands apart).
        std::vector<const LedgerRow*> rows;
        for (const auto& [place, row] : places) {
            if (place != int64_t(rows.size()) + 1) break;
            rows.push_back(row);
        }
        if (!rows.empty()) walked[kind] = std::move(rows);
    }
    return walked;
}

// The kind's list as the master holds it now against the models `walked`
// (by place when read), by the figures the choice compared: each model it
// passed over that no model before the one it stopped at still matches,
// and each model standing there now that matches none of them. Other
// figures of those models are no figure it took. The model it stopped at,
// gone or retyped, is the record of the chosen model's question with its
// own step (the choice brought back, or made again): nothing is said here
// of its place, nor of the list where it is not found.
template <class Add>
void JudgeWalkedModels(MasterTable& now, int stage, int64_t kind, std::vector<const LedgerRow*> walked, Add&& add)
{
    const int kindColumn = now.Column("BuzaiIDL"), placeColumn = now.Column("KikakuID");
    // The figures a model was compared by (the model's own key fields it read).
    const auto compared = [](const LedgerRow& row) {
        std::vector<std::pair<std::string, dao::Value>> figures;
        for (const auto& [field, value] : row.Reads)
            if (field != "KikakuID" && field != "BuzaiIDL" &&
                std::find(ModelIdentityFields().begin(), ModelIdentityFields().end(), field) != ModelIdentityFields().end())
                figures.emplace_back(field, value);
        return figures;
    };
    const auto taken = [](const LedgerRow* row) {
        return std::any_of(row->Reads.begin(), row->Reads.end(), [](const auto& r) { return r.first == "KikakuID"; });
    };
    // The walk ends at the last model a choice stopped at or compared;
    // models past it read by their places alone (a unit's model priced or
    // charged) are no list a choice took.
    while (!walked.empty() && !taken(walked.back()) && compared(*walked.back()).empty()) walked.pop_back();
    if (kindColumn < 0 || placeColumn < 0 || walked.empty()) return;
    // The capacity run's choices are kept by the project's record of the
    // model it chose, with its own question; a choice another run makes
    // (a pipe's size, a pump's) is kept by nothing but this list, the
    // models it stopped at among it.
    const bool recorded = stage == 4;
    // A choice that compared every model (fewest units on both ratings)
    // went on past the one it took: the last it compared is in its list.
    const bool through = recorded && !taken(walked.back());
    const dao::Value* stopPlace = nullptr;
    for (const auto& [field, value] : walked.back()->Reads)
        if (IsPlace(field)) stopPlace = &value;
    const std::optional<std::size_t> stop = now.FindBy(ModelIdentityFields(), walked.back()->Key, stopPlace);
    int64_t end = 0;
    if (stop && now.Rows[*stop][std::size_t(placeColumn)].IsNumber())
        end = now.Rows[*stop][std::size_t(placeColumn)].ToLong() + (recorded && !through ? 0 : 1);
    else if (!recorded && stopPlace && stopPlace->IsNumber())
        end = stopPlace->ToLong() + 1;
    else
        return;
    const std::size_t judged = recorded && !through ? walked.size() - 1 : walked.size();
    std::vector<std::size_t> before;  // the models now before where it stopped, in place order
    for (std::size_t r = 0; r < now.Rows.size(); ++r) {
        const std::vector<dao::Value>& model = now.Rows[r];
        if (model[std::size_t(kindColumn)].IsNumber() && model[std::size_t(kindColumn)].ToLong() == kind &&
            model[std::size_t(placeColumn)].IsNumber() && model[std::size_t(placeColumn)].ToLong() < end)
            before.push_back(r);
    }
    const auto matches = [&](std::size_t r, const std::vector<std::pair<std::string, dao::Value>>& figures) {
        for (const auto& [field, value] : figures) {
            const int c = now.Column(field);
            if (c < 0 || IdentityToken(now.Rows[r][std::size_t(c)]) != IdentityToken(value)) return false;
        }
        return true;
    };
    std::vector<bool> matched(before.size(), false);
    std::vector<std::size_t> unfound;  // models of the walk no model now matches by its figures
    for (std::size_t i = 0; i < judged; ++i) {
        const std::vector<std::pair<std::string, dao::Value>> figures = compared(*walked[i]);
        if (figures.empty()) {
            // Read by its place only, no figure compared: the model standing there now stands for it.
            const dao::Value* place = nullptr;
            for (const auto& [field, value] : walked[i]->Reads)
                if (IsPlace(field)) place = &value;
            for (std::size_t b = 0; place && b < before.size(); ++b)
                if (SameValue(now.Rows[before[b]][std::size_t(placeColumn)], *place)) matched[b] = true;
            continue;
        }
        bool found = false;
        for (std::size_t b = 0; b < before.size() && !found; ++b)
            if (!matched[b] && matches(before[b], figures)) found = matched[b] = true;
        // A model another capacity choice stopped at is the record of the
        // chosen model's question: the model at its place stands for it.
        if (!found && recorded && taken(walked[i])) {
            const dao::Value* place = nullptr;
            for (const auto& [field, value] : walked[i]->Reads)
                if (IsPlace(field)) place = &value;
            for (std::size_t b = 0; place && b < before.size() && !found; ++b)
                if (!matched[b] && SameValue(now.Rows[before[b]][std::size_t(placeColumn)], *place))
                    found = matched[b] = true;
        }
        if (found || (recorded && taken(walked[i]))) continue;
        unfound.push_back(i);
    }
    // A model passed over whose compared figures are now blank is passed
    // over still (a blank is no figure a choice stops at): a model standing
    // before the stop with them blank stands for it.
    for (std::size_t i : unfound) {
        bool found = false;
        if ((i + 1 < walked.size() || through) && !taken(walked[i])) {
            const std::vector<std::pair<std::string, dao::Value>> figures = compared(*walked[i]);
            for (std::size_t b = 0; b < before.size() && !found; ++b) {
                if (matched[b]) continue;
                bool passed = true;
                for (const auto& [field, value] : figures) {
                    const int c = now.Column(field);
                    // Blank, 0 or no number: no figure a choice counts on.
                    double x = 0;
                    passed = passed && c >= 0 &&
                             (now.Rows[before[b]][std::size_t(c)].IsNull() ||
                              !IsModelFigure(now.Rows[before[b]][std::size_t(c)].ToString(), x) ||
                              IdentityToken(now.Rows[before[b]][std::size_t(c)]) == IdentityToken(value));
                }
                if (passed) found = matched[b] = true;
            }
        }
        if (found) continue;
        std::vector<std::pair<std::string, dao::Value>> reads = walked[i]->Reads;
        if (walked[i]->Key.size() > 1 && std::none_of(reads.begin(), reads.end(), IsRating))
            reads.emplace_back("Kikaku1", walked[i]->Key[1]);
        add({stage, MasterReadChange::RowGone, kModelTable, {walked[i]->Key.front(), dao::Value()}, {}, {}, {}, false,
             std::move(reads)});
    }
    // A walk that compared no figure took no list a model added to it changes.
    if (std::all_of(walked.begin(), walked.end(), [&](const LedgerRow* row) { return compared(*row).empty(); })) return;
    for (std::size_t b = 0; b < before.size(); ++b)
        if (!matched[b]) add({stage, MasterReadChange::RowAdded, kModelTable, now.KeyOf(before[b]), {}, {}, {}, true, {}});
}

// The models a kind now lists past the end of its list as a choice compared
// it whole (the record's "Listed" model, or its place where that model is
// gone), and the record holds no model of: a run from the start compares
// each. One is named unless a model the choice compared holds at least its
// figure in every rating compared: it then needs at least as many units as
// that one, and at a tie the earlier model stays taken, so no choice moves.
// A record without "Listed" (an earlier build's) names none of them.
template <class Add>
void JudgeListEnd(MasterTable& now, int stage, const LedgerTable& read, int64_t kind, Add&& add)
{
    const int kindColumn = now.Column("BuzaiIDL"), placeColumn = now.Column("KikakuID");
    if (kindColumn < 0 || placeColumn < 0) return;
    const LedgerRow* end = nullptr;
    int64_t listed = 0;
    std::set<std::string> held;                 // the kind's models the record holds, by their figures
    std::set<std::string> ratings;              // the ratings a choice compared
    std::vector<const LedgerRow*> compared;     // the models whose ratings it compared
    const auto isRating = [](const std::string& field) {
        return field.size() == 7 && field.rfind("Kikaku", 0) == 0 && field[6] >= '1' && field[6] <= '5';
    };
    for (const LedgerRow& row : read.Rows) {
        if (row.Key.empty() || !row.Key.front().IsNumber() || row.Key.front().ToLong() != kind) continue;
        held.insert(IdentityText(row.Key));
        bool rated = false;
        for (const auto& [field, value] : row.Reads) {
            if (IsListed(field) && value.IsNumber()) {
                end = &row;
                listed = value.ToLong();
            }
            if (isRating(field)) {
                ratings.insert(field);
                rated = true;
            }
        }
        if (rated) compared.push_back(&row);
    }
    if (!end) return;
    const auto figure = [](const dao::Value& v, double& x) {
        if (v.IsNull()) return false;
        if (v.IsNumber()) {
            x = v.ToDouble();
            return std::isfinite(x);
        }
        return IsModelFigure(Trim(v.ToString()), x);
    };
    const dao::Value* endPlace = nullptr;
    for (const auto& [field, value] : end->Reads)
        if (IsPlace(field)) endPlace = &value;
    int64_t after = listed;
    if (const std::optional<std::size_t> at = now.FindBy(ModelIdentityFields(), end->Key, endPlace);
        at && now.Rows[*at][std::size_t(placeColumn)].IsNumber())
        after = now.Rows[*at][std::size_t(placeColumn)].ToLong();
    for (std::size_t r = 0; r < now.Rows.size(); ++r) {
        const std::vector<dao::Value>& model = now.Rows[r];
        if (!model[std::size_t(kindColumn)].IsNumber() || model[std::size_t(kindColumn)].ToLong() != kind ||
            !model[std::size_t(placeColumn)].IsNumber() || model[std::size_t(placeColumn)].ToLong() <= after)
            continue;
        if (held.count(IdentityText(now.ValuesOf(r, ModelIdentityFields())))) continue;
        const bool outdone = !ratings.empty() && std::any_of(compared.begin(), compared.end(), [&](const LedgerRow* row) {
            for (const std::string& field : ratings) {
                const int c = now.Column(field);
                const auto then = std::find_if(row->Reads.begin(), row->Reads.end(),
                                               [&](const auto& read) { return read.first == field; });
                double mine = 0, theirs = 0;
                if (c < 0 || then == row->Reads.end() || !figure(model[std::size_t(c)], mine) ||
                    !figure(then->second, theirs) || mine > theirs)
                    return false;
            }
            return true;
        });
        if (!outdone) add({stage, MasterReadChange::RowAdded, kModelTable, now.KeyOf(r), {}, {}, {}, true, {}});
    }
}

// ------------------------------------------------------------------- stages

bool StageStandingIn(const BukkenHeaderRecord& header, int stage)
{
    for (int s = kFirstStage; s <= stage; ++s)
        if (!IsStageDone(header.StageFlag(s).Bytes()[0])) return false;
    return true;
}

// The records of the standing stages, earliest first, each as read (none
// where its file is missing or cannot be read); none at all where no
// project is open or its header cannot be read.
struct StandingRecord {
    int Stage = 0;
    std::optional<std::string> Text;
};
std::vector<StandingRecord> StandingRecords()
{
    std::vector<StandingRecord> records;
    if (!IsBukkenOpen()) return records;
    BukkenHeaderRecord header;
    try {
        ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    } catch (const std::exception&) {
        return records;  // a header that cannot be read is named by whatever reads it
    }
    for (int s = kFirstStage; s <= kLastStage && StageStandingIn(header, s); ++s) {
        StandingRecord record{s, std::nullopt};
        const std::string path = App().WorkDir + MasterReadsFile(s);
        try {
            if (fileio::Exists(path) && fileio::IsRegularOrMissing(path)) record.Text = fileio::ReadAll(path);
        } catch (const std::exception&) {
            record.Text.reset();
        }
        records.push_back(std::move(record));
    }
    return records;
}

// The records' bytes as read, each with its stage: what the judgement of
// them is kept by.
std::string RecordsKey(const std::vector<StandingRecord>& records)
{
    std::string key;
    for (const StandingRecord& r : records)
        key += std::to_string(r.Stage) + ":" + (r.Text ? std::to_string(r.Text->size()) + ":" + *r.Text : "none:");
    return key;
}

// The ledgers of the standing stages before `stage`, earliest first, from
// their records as read; `allRead` is false where one was not read from its
// record (an earlier release's climate record stands in).
std::vector<Ledger> StandingLedgers(int stage, const std::vector<StandingRecord>& records, bool& allRead,
                                    std::vector<int>& withoutRecord)
{
    withoutRecord.clear();
    allRead = true;
    std::vector<Ledger> ledgers;
    // A stage without a record of its own is judged by what the standing
    // records of the runs after it show (its results stand under theirs).
    for (const StandingRecord& record : records) {
        const int s = record.Stage;
        if (s >= stage && withoutRecord.empty()) break;
        std::optional<Ledger> ledger;
        if (record.Text) ledger = ParseLedger(*record.Text, s);
        if (!ledger) withoutRecord.push_back(s);
        if (!ledger && s == kFirstStage) {
            try {
                ledger = ClimateRecordLedger();
                allRead = false;
            } catch (const std::exception&) {
                ledger.reset();
            }
        }
        if (ledger) ledgers.push_back(std::move(*ledger));
    }
    return ledgers;
}

// The master file as it stands, told apart from any other state of it: its
// place, its identity and times on disk, and the change counter SQLite moves
// at every commit. Empty where that cannot be told (no such file, or a
// journal beside it: a commit under way or cut short).
std::string MasterFileState(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    struct stat beside {};
    if (::stat((path + "-journal").c_str(), &beside) == 0 || ::stat((path + "-wal").c_str(), &beside) == 0) return {};
    unsigned char counter[4] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const bool read = ::pread(fd, counter, sizeof counter, 24) == ssize_t(sizeof counter);
    struct stat after {};
    const bool same = ::fstat(fd, &after) == 0 && after.st_ino == st.st_ino && after.st_dev == st.st_dev;
    ::close(fd);
    if (!read || !same) return {};
    std::ostringstream text;
    text << path << '|' << st.st_dev << '|' << st.st_ino << '|' << st.st_size << '|' << st.st_mtim.tv_sec << '.'
         << st.st_mtim.tv_nsec << '|' << st.st_ctim.tv_sec << '.' << st.st_ctim.tv_nsec << '|' << int(counter[0]) << '.'
         << int(counter[1]) << '.' << int(counter[2]) << '.' << int(counter[3]);
    return text.str();
}

// The judgements of the last few ledgers and master states, by both in
// full: a run asked again on the same ledgers and the same master (a
// running cost rerun over a changed tariff) is not judged again. Any
// change to the master's file, or to a ledger's bytes, asks afresh.
class Judgements {
public:
    static std::optional<std::vector<MasterReadChange>> Find(const std::string& key)
    {
        const std::lock_guard<std::mutex> held(Lock());
        for (const auto& [k, changes] : Kept())
            if (k == key) return changes;
        return std::nullopt;
    }
    static void Keep(std::string key, const std::vector<MasterReadChange>& changes)
    {
        const std::lock_guard<std::mutex> held(Lock());
        auto& kept = Kept();
        if (kept.size() >= 4) kept.erase(kept.begin());
        kept.emplace_back(std::move(key), changes);
    }

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::vector<std::pair<std::string, std::vector<MasterReadChange>>>& Kept()
    {
        static std::vector<std::pair<std::string, std::vector<MasterReadChange>>> kept;
        return kept;
    }
};

}  // namespace

std::string MasterReadsFile(int stage)
{
    if (stage < kFirstStage || stage > kLastStage) return {};
    return "MREAD" + std::to_string(stage) + ".WK$";
}

bool MasterReadsWhole(const std::string& bytes, int stage)
{
    const std::optional<std::vector<std::string_view>> lines = LedgerLines(bytes);
    if (!lines || lines->size() < 2) return false;
    const std::vector<std::string> head = Split(lines->front());
    if (head.size() != 3 || head[0] != kMagic || head[2] != std::to_string(stage) || (head[1] != "1" && head[1] != "2"))
        return false;
    return LedgerEnds(bytes, *lines, head[1][0] - '0');
}

std::string LostMasterReadsText(const std::vector<int>& stages)
{
    if (stages.empty()) return {};
    std::string runs;
    for (const int s : stages) runs += "\r\n    " + StageStepName(s);
    return "計算に使ったマスターの値の記録のうち、次の計算の分が、ファイルが途中で切れているか壊れているため"
           "読み込めませんでした。" + runs +
           "\r\n\r\nプロジェクトのほかの内容はすべて読み込みました。これらの計算の結果は、いまのマスターの値で"
           "計算されたものかどうかを確かめられません。確かめるには「" + StageStepName(stages.front()) +
           "」から計算をやり直してください。";
}

const std::set<std::string>& TablesTheRunReads(int stage)
{
    // The heat loads: the climate, the sun and the rooms' heat; the
    // capacities: those again (each unit's conditions) and what the choice
    // of a model takes; the estimate: the catalogue whole, with its sets,
    // links and sizes; the running cost: all of them, with the climate's
    // months, the curves and the days the rooms work. A table whole, or
    // "table.field" where a run takes a few of its fields.
    static const std::array<std::set<std::string>, 4> kTables = [] {
        std::array<std::set<std::string>, 4> t;
        t[0] = {"CalcKeisuu", "FukaPattern", "KisyouChiku", "MujigenNichiHendouritu", "SagyouJyoutai",
                "KisyouChikuMeisai.TukiHeikinMinDB", "KisyouChikuMeisai.TukiHeikinMaxDB", "TaikitoukarituKeisuu.A",
                "TaikitoukarituKeisuu.SekkeiPo"};
        t[1] = t[0];
        t[1].insert({"BuzaiBunrui", "BuzaiShiyou", "KikakuTani", "Buzai.MainEnergyID", "Buzai.NouryokuTokuseiID",
                     "Buzai.SecchiIchi"});
        for (int i = 1; i <= 5; ++i) {
            t[1].insert("Buzai.KikakuNameID" + std::to_string(i));
            t[1].insert("Buzai.KikakuTaniID" + std::to_string(i));
            t[1].insert("BuzaiKikaku.Kikaku" + std::to_string(i));
        }
        t[1].insert({"BuzaiKikaku.KikakuID", "BuzaiKikaku.EnergySyouhiryou11", "BuzaiKikaku.EnergySyouhiryou12",
                     "BuzaiKikaku.TeikakuSyuturyoku", "NouryokuTokusei.KubunID"});
        for (int i = 1; i <= 3; ++i) {
            t[1].insert("NouryokuTokusei.ReibouNouryoku" + std::to_string(i));
            t[1].insert("NouryokuTokusei.DanbouNouryoku" + std::to_string(i));
        }
        t[2] = t[1];
        t[2].insert({"Buzai", "BuzaiKikaku", "BuzaiBunruiRendouShizai", "DuctSize", "HeaderHaikanSize", "KoujiType",
                     "NetugenSystemBuzai", "SeihyouNetuKoukankiData"});
        t[3] = t[2];
        t[3].insert({"NouryokuTokusei", "KisyouChikuMeisai", "TaikitoukarituKeisuu", "Kyuujitu"});
        return t;
    }();
    static const std::set<std::string> kNone;
    if (stage < kFirstStage || stage > kLastStage) return kNone;
    return kTables[std::size_t(stage - kFirstStage)];
}

bool ReadByTheRun(int stage, const std::string& table, const std::string& field)
{
    const std::set<std::string>& read = TablesTheRunReads(stage);
    if (read.count(table)) return true;
    if (!field.empty()) return read.count(table + "." + field) > 0;
    const auto at = read.lower_bound(table + ".");
    return at != read.end() && at->rfind(table + ".", 0) == 0;
}

// ------------------------------------------------------------ the recording

namespace {

std::map<int, std::weak_ptr<RunMasterReads>>& RunsUnderWay()
{
    thread_local std::map<int, std::weak_ptr<RunMasterReads>> runs;
    return runs;
}

}  // namespace

RunMasterReads::RunMasterReads(int stage) : stage_(stage)
{
    std::string path;
    try {
        path = MasterFilePath();
    } catch (const std::exception&) {
        path.clear();  // no master is set: nothing is read from one
    }
    recorder_ = std::make_unique<dao::ReadRecorder>(path);
}

RunMasterReads::~RunMasterReads() = default;

std::shared_ptr<RunMasterReads> RunMasterReads::ForStage(int stage)
{
    if (MasterReadsFile(stage).empty()) return nullptr;
    std::weak_ptr<RunMasterReads>& slot = RunsUnderWay()[stage];
    if (std::shared_ptr<RunMasterReads> shared = slot.lock()) return shared;
    std::shared_ptr<RunMasterReads> made(new RunMasterReads(stage));
    slot = made;
    return made;
}

std::string RunMasterReads::Text() const
{
    // The lines the standing records of the runs before this one hold.
    std::set<std::string> earlier;
    try {
        BukkenHeaderRecord header;
        ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
        for (int s = kFirstStage; s < stage_ && StageStandingIn(header, s); ++s) {
            const std::string path = App().WorkDir + MasterReadsFile(s);
            if (!fileio::Exists(path) || !fileio::IsRegularOrMissing(path)) continue;
            const std::string bytes = fileio::ReadAll(path);
            if (!MasterReadsWhole(bytes, s) || bytes.rfind(std::string(kMagic) + " 2 ", 0) != 0) continue;
            std::string table, fields;
            const std::vector<std::string_view> lines = *LedgerLines(bytes);
            for (const std::string_view line : lines) {
                if (line.rfind("T ", 0) == 0) {
                    table = std::string(line) + "\n";
                } else if (line.rfind("F", 0) == 0) {
                    fields = std::string(line) + "\n";
                } else if (line.rfind("V ", 0) == 0) {
                    earlier.insert(table + fields + std::string(line));
                } else if (line.rfind("W ", 0) == 0) {
                    earlier.insert(table + std::string(line));
                }
            }
        }
    } catch (const std::exception&) {
        earlier.clear();  // each line kept where the earlier records cannot be read
    }
    return MasterReadsText(stage_, recorder_->Tables(), earlier);
}

namespace {

// The moves as walks: each move followed by the step forward from the row
// it reached, as far as the run went. A walk is one line, each row after
// the first by the key fields it does not share with the row before.
std::vector<std::string> WalkLines(const dao::ObservedTable& t)
{
    std::map<std::string, const dao::ObservedMove*> stepFrom;
    for (const auto& [key, m] : t.Moves)
        if (StepsOnFrom(m)) stepFrom.emplace(m.Index + "|" + Tokens(m.FromKey), &m);
    const auto stepAfter = [&](const dao::ObservedMove& m) -> const dao::ObservedMove* {
        if (!m.Found) return nullptr;
        const auto found = stepFrom.find(m.Index + "|" + Tokens(m.Reached));
        return found == stepFrom.end() || found->second == &m ? nullptr : found->second;
    };
    // A step goes with one move before it: a walk's first move (a seek)
    // before a step that reached the same row from another walk, where
    // that walk stopped.
    std::map<const dao::ObservedMove*, const dao::ObservedMove*> after;
    std::set<const dao::ObservedMove*> steps;
    for (const bool first : {true, false})
        for (const auto& [key, m] : t.Moves)
            if ((m.Move != dao::ObservedMove::Next && m.Move != dao::ObservedMove::Previous) == first)
                if (const dao::ObservedMove* next = stepAfter(m); next && steps.insert(next).second) after[&m] = next;
    std::set<const dao::ObservedMove*> written;
    std::vector<std::string> lines;
    const auto walkFrom = [&](const dao::ObservedMove& head) {
        std::string line = "W " + MoveText(head);
        written.insert(&head);
        const dao::ObservedMove* at = &head;
        for (auto next_ = after.find(at); next_ != after.end(); next_ = after.find(at)) {
            const dao::ObservedMove* next = next_->second;
            if (written.count(next) || (next->Found && next->Reached.size() != at->Reached.size())) break;
            written.insert(next);
            if (!next->Found) {
                line += " -";
            } else {
                std::size_t shared = 0;
                while (shared < next->Reached.size() && shared < at->Reached.size() &&
                       Token(next->Reached[shared]) == Token(at->Reached[shared]))
                    ++shared;
                line += " " + std::to_string(shared);
                for (std::size_t i = shared; i < next->Reached.size(); ++i) line += " " + Token(next->Reached[i]);
            }
            at = next;
        }
        lines.push_back(std::move(line));
    };
    // A seek of a row by its whole key that found a row the run read tells
    // nothing the row does not (it is there, or named gone); a model's
    // tells that the model was sought at its stored place.
    std::set<std::string> readKeys;
    for (const auto& [rowid, row] : t.Rows)
        if (std::find(row.Read.begin(), row.Read.end(), true) != row.Read.end()) readKeys.insert(Tokens(row.Key));
    const auto rowRead = [&](const std::vector<dao::Value>& key) { return readKeys.count(Tokens(key)) > 0; };
    for (const auto& [key, m] : t.Moves)
        if (!steps.count(&m) && !after.count(&m) && m.Move == dao::ObservedMove::Seek && m.Comparison == "=" &&
            m.Found && t.Name != kModelTable && MasterTable::SameName(m.Index, "MainKey") &&
            m.Keys.size() == t.KeyColumns.size() && Tokens(m.Keys) == Tokens(m.Reached) && rowRead(m.Reached))
            written.insert(&m);
    for (const auto& [key, m] : t.Moves)
        if (!steps.count(&m) && !written.count(&m)) walkFrom(m);
    // A step left over (a walk whose first move was kept elsewhere) starts one of its own.
    for (const auto& [key, m] : t.Moves)
        if (!written.count(&m)) walkFrom(m);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

}  // namespace

std::string MasterReadsText(int stage, const std::map<std::string, dao::ObservedTable>& tables)
{
    return MasterReadsText(stage, tables, {});
}

std::string MasterReadsText(int stage, const std::map<std::string, dao::ObservedTable>& tables,
                            const std::set<std::string>& earlier)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(kMagic) + " " + std::to_string(kFormat) + " " + std::to_string(stage));
    for (const auto& [name, t] : tables) {
        const bool read = std::any_of(t.Rows.begin(), t.Rows.end(), [](const auto& r) {
            return std::find(r.second.Read.begin(), r.second.Read.end(), true) != r.second.Read.end();
        });
        if (!read && t.Moves.empty()) continue;
        lines.push_back("T " + Token(name));
        // A model by its identity where the table has every field of it.
        std::vector<int> keyColumns = t.KeyColumns;
        if (name == kModelTable) {
            std::vector<int> identity;
            for (const std::string& f : ModelIdentityFields())
                for (std::size_t i = 0; i < t.Fields.size(); ++i)
                    if (MasterTable::SameName(t.Fields[i].Name, f)) identity.push_back(int(i));
            if (identity.size() == ModelIdentityFields().size()) keyColumns = identity;
        }
        const bool byIdentity = keyColumns != t.KeyColumns;
        std::string keys = "K";
        for (int c : keyColumns) keys += " " + Token(t.Fields[std::size_t(c)].Name);
        lines.push_back(keys);
        // A model's place in its kind's list when it was read, so that the
        // rows kept by that place (its linked materials) follow the model,
        // and its walks' rows are known by its figures. The figures that
        // tell the model are its key, not again among its reads.
        int place = -1;
        if (byIdentity)
            for (std::size_t i = 0; i < t.Fields.size(); ++i)
                if (MasterTable::SameName(t.Fields[i].Name, "KikakuID")) place = int(i);
        // The rows by the fields read of them: each set of fields once, then
        // its rows' values in that order.
        // A model's place the run did not take is written as "Place": a
        // model whose place a choice took (the one it stopped at) is told
        // from those it passed over.
        // The last model of a kind's list a choice compared whole carries
        // "Listed": the models the kind listed then (its place).
        const bool listEnds = place >= 0;
        std::map<std::vector<int>, std::vector<std::string>> groups;
        for (const auto& [rowid, row] : t.Rows) {
            const bool listed = listEnds && row.ListEnd;
            // A row marked but none of whose fields the run took is no row it read.
            if (std::find(row.Read.begin(), row.Read.end(), true) == row.Read.end() && !listed) continue;
            std::vector<int> fields;
            for (std::size_t f = 0; f < row.Read.size(); ++f) {
                // A model's figure a run compared is among its reads too, though its key holds it.
                if (row.Read[f]) fields.push_back(int(f));
                else if (int(f) == place) fields.push_back(-1 - int(f));
            }
            if (listed) fields.push_back(kListedColumn);
            std::string line = "V";
            for (int c : keyColumns) line += " " + Token(row.Values[std::size_t(c)]);
            for (int f : fields)
                line += " " + Token(row.Values[std::size_t(f == kListedColumn ? place : f < 0 ? -1 - f : f)]);
            groups[fields].push_back(std::move(line));
        }
        // What a standing earlier run's record holds as it is here is judged
        // there, by that run: a model's rows stay, a choice's list is its run's own.
        const std::string table = "T " + Token(name) + "\n";
        for (auto& [fields, rows] : groups) {
            std::string line = "F";
            for (int f : fields)
                line += " " + (f == kListedColumn ? Token(std::string(kListedField))
                               : f < 0            ? Token(std::string("Place"))
                                                  : Token(t.Fields[std::size_t(f)].Name));
            if (!byIdentity)
                std::erase_if(rows, [&](const std::string& row) { return earlier.count(table + line + "\n" + row) > 0; });
            if (rows.empty()) continue;
            lines.push_back(line);
            std::sort(rows.begin(), rows.end());
            lines.insert(lines.end(), rows.begin(), rows.end());
        }
        std::vector<std::string> walks = WalkLines(t);
        std::erase_if(walks, [&](const std::string& walk) { return earlier.count(table + walk) > 0; });
        lines.insert(lines.end(), walks.begin(), walks.end());
        // A table of which nothing is left: its heading goes too.
        if (lines.back() == keys) lines.resize(lines.size() - 2);
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(Checksum(text)));
    return text + "E " + std::to_string(lines.size()) + " " + check + "\r\n";
}

// --------------------------------------------------------------- the judge

namespace {

// The judgement of `ledgers` against the master as it is; `regionNotHeld`
// the project's region where the master's row at its number no longer holds it.
std::vector<MasterReadChange> Judge(dao::Database& master, const std::vector<Ledger>& ledgers,
                                    std::optional<int64_t> regionNotHeld)
{
    std::vector<MasterReadChange> changes;
    // What judges is not what a run computes on.
    const dao::UnrecordedReads judging;
    // The kinds of the models the runs read or walked in; none (every kind)
    // where a walk went in another order than the kinds'.
    std::set<int64_t> modelKinds;
    bool everyKind = false;
    for (const Ledger& ledger : ledgers) {
        const auto models = ledger.Tables.find(kModelTable);
        if (models == ledger.Tables.end()) continue;
        const auto kindOf = [&](const std::vector<dao::Value>& key) {
            if (key.empty()) return;
            if (key.front().IsNumber())
                modelKinds.insert(key.front().ToLong());
            else
                everyKind = true;
        };
        for (const LedgerRow& row : models->second.Rows) kindOf(row.Key);
        for (const dao::ObservedMove& m : models->second.Moves) {
            if (!MasterTable::SameName(m.Index, "MainKey")) everyKind = true;
            kindOf(m.Keys);
            kindOf(m.FromKey);
            kindOf(m.Reached);
        }
    }
    if (everyKind) modelKinds.clear();
    const std::vector<std::string> tableNames = master.TableNames();
    std::map<std::string, MasterTable> tables;
    const auto table = [&](const std::string& name) -> MasterTable& {
        auto found = tables.find(name);
        if (found == tables.end()) {
            std::vector<std::string> keyFields;
            for (const Ledger& ledger : ledgers)
                if (const auto read = ledger.Tables.find(name); read != ledger.Tables.end() && keyFields.empty())
                    keyFields = read->second.KeyFields;
            found = tables.emplace(name, LoadTable(master, tableNames, name, modelKinds, keyFields)).first;
        }
        return found->second;
    };
    // Each value, row and walk once, by the earliest run that read it.
    std::set<std::string> named;
    const auto add = [&](MasterReadChange c) {
        std::string id = std::to_string(int(c.What)) + "|" + c.Table + "|" + KeyText(c.Key) + "|" + c.Field;
        // A model no longer listed is known by the figure that names it.
        const auto figure = std::find_if(c.Read.begin(), c.Read.end(), IsRating);
        if (figure != c.Read.end()) id += "|" + Token(figure->second);
        if (named.insert(std::move(id)).second) changes.push_back(std::move(c));
    };
    // The kinds the capacity run chose models among: which model each of the
    // project's rows has is the record of the model a project chose
    // (SENTEI.WK), which every reader checks and the open asks about with its
    // own step. A model of such a kind inserted, deleted, renumbered or
    // retyped is its question, not the ledger's; the ledger names the values
    // the runs read of the models they have (prices, inputs, figures of the
    // model found by its identity). One rule, not two that disagree.
    std::set<int64_t> chosenKinds;
    // The kinds the capacity run chose among: a later run that walks their
    // lists prices or charges the models the project's rows have, which the
    // record judges; the list is no choice of that run's.
    std::set<int64_t> capacityKinds;
    for (const Ledger& ledger : ledgers) {
        const auto models = ledger.Tables.find(kModelTable);
        if (models == ledger.Tables.end()) continue;
        // A kind sought at a row's stored place: its models are the project's choices.
        for (const dao::ObservedMove& m : models->second.Moves)
            if (m.Move == dao::ObservedMove::Seek && m.Comparison == "=" && m.Keys.size() > 1 && m.Keys.front().IsNumber())
                chosenKinds.insert(m.Keys.front().ToLong());
        if (ledger.Stage != 4) continue;
        for (const LedgerRow& row : models->second.Rows)
            if (!row.Key.empty() && row.Key.front().IsNumber()) capacityKinds.insert(row.Key.front().ToLong());
        for (const dao::ObservedMove& m : models->second.Moves)
            if (const std::vector<dao::Value>& k = MoveKindKey(m); !k.empty() && k.front().IsNumber())
                capacityKinds.insert(k.front().ToLong());
    }
    chosenKinds.insert(capacityKinds.begin(), capacityKinds.end());
    // Each model's figures by its kind and its place when a run read it.
    // Each run's own: places are as that run found them.
    std::map<std::tuple<int, int64_t, int64_t>, std::vector<dao::Value>> modelAt;
    for (const Ledger& ledger : ledgers) {
        const auto models = ledger.Tables.find(kModelTable);
        if (models == ledger.Tables.end() || models->second.KeyFields != ModelIdentityFields()) continue;
        for (const LedgerRow& row : models->second.Rows)
            for (const auto& [field, value] : row.Reads)
                if (IsPlace(field) && value.IsNumber() && !row.Key.empty() && row.Key.front().IsNumber())
                    modelAt.emplace(std::make_tuple(ledger.Stage, row.Key.front().ToLong(), value.ToLong()), row.Key);
    }
    // A row kept by a model's place (BunruiCode, KikakuID, ...: the linked
    // materials) as the master keeps it now: at the place the same model
    // now has. Nullopt: the model is no longer listed.
    const auto followModel = [&](int stage, const std::string& name,
                                 std::vector<dao::Value> key) -> std::optional<std::vector<dao::Value>> {
        if (name != "BuzaiBunruiRendouShizai" || key.size() < 2 || !key[1].IsNumber() || key[1].ToLong() == 0 ||
            !key[0].IsText())
            return key;
        MasterTable& classes = table("BuzaiBunrui");
        const std::optional<std::size_t> cls = classes.There ? classes.Find({key[0]}) : std::nullopt;
        if (!cls) return key;
        const int c = classes.Column("BuzaiIDL");
        if (c < 0 || !classes.Rows[*cls][std::size_t(c)].IsNumber()) return key;
        const int64_t kind = classes.Rows[*cls][std::size_t(c)].ToLong();
        auto identity = modelAt.find({stage, kind, key[1].ToLong()});
        // Else as an earlier run found the place (a run that read the linked rows only).
        for (auto at = modelAt.begin(); identity == modelAt.end() && at != modelAt.end(); ++at)
            if (std::get<1>(at->first) == kind && std::get<2>(at->first) == key[1].ToLong()) identity = at;
        if (identity == modelAt.end()) return key;
        MasterTable& models = table(kModelTable);
        const std::optional<std::size_t> model = models.There ? models.FindBy(ModelIdentityFields(), identity->second)
                                                              : std::nullopt;
        if (!model) return std::nullopt;
        const int place = models.Column("KikakuID");
        if (place < 0) return key;
        key[1] = models.Rows[*model][std::size_t(place)];
        return key;
    };
    const auto regionElsewhere = [&](const std::string& name, const std::vector<dao::Value>& key) {
        return regionNotHeld && (name == "KisyouChiku" || name == "KisyouChikuMeisai") && !key.empty() &&
               key.front().IsNumber() && key.front().ToLong() == *regionNotHeld;
    };
    // A month of a region not entered (a row added in the maintenance
    // program, or cleared) is named by the region's months check, with its
    // step: not again here.
    std::map<int64_t, std::set<int64_t>> unentered;
    const auto monthUnentered = [&](const std::string& name, const std::vector<dao::Value>& key) {
        if (name != "KisyouChikuMeisai" || key.size() < 2 || !key[0].IsNumber() || !key[1].IsNumber()) return false;
        const int64_t id = key[0].ToLong();
        auto found = unentered.find(id);
        if (found == unentered.end()) {
            std::set<int64_t> months;
            try {
                for (const UnenteredMonth& m : UnenteredClimateMonths(master, int(id))) months.insert(m.Month);
            } catch (const std::exception&) {
                // The months' check names what it cannot read.
            }
            found = unentered.emplace(id, std::move(months)).first;
        }
        return found->second.count(key[1].ToLong()) > 0;
    };
    const auto chosenKind = [&](const std::string& name, const std::vector<dao::Value>& key) {
        return name == kModelTable && !key.empty() && key.front().IsNumber() && chosenKinds.count(key.front().ToLong());
    };
    for (const Ledger& ledger : ledgers) {
        for (const auto& [name, read] : ledger.Tables) {
            MasterTable& now = table(name);
            const bool byIdentity = name == kModelTable && read.KeyFields == ModelIdentityFields();
            // Rows read: each field against the row as it stands.
            std::set<std::string> readRows;
            for (const LedgerRow& row : read.Rows) {
                if (regionElsewhere(name, row.Key) || monthUnentered(name, row.Key)) continue;
                const std::optional<std::vector<dao::Value>> followed = followModel(ledger.Stage, name, row.Key);
                // The model its place named is gone: the record of the chosen model's question.
                if (!followed) continue;
                readRows.insert(byIdentity ? IdentityText(row.Key) : KeyText(*followed));
                const dao::Value* place = nullptr;
                if (byIdentity)
                    for (const auto& [field, value] : row.Reads)
                        if (IsPlace(field)) place = &value;
                const std::optional<std::size_t> at = now.There ? now.FindBy(read.KeyFields, *followed, place) : std::nullopt;
                if (!at) {
                    if (chosenKind(name, row.Key)) continue;
                    std::vector<std::pair<std::string, dao::Value>> reads = row.Reads;
                    std::vector<dao::Value> key = row.Key;
                    if (byIdentity) {
                        // Named by its figures: its place in the list is not kept.
                        if (row.Key.size() > 1 && std::none_of(reads.begin(), reads.end(), IsRating))
                            reads.emplace_back("Kikaku1", row.Key[1]);
                        key = {row.Key.front(), dao::Value()};
                    }
                    add({ledger.Stage, MasterReadChange::RowGone, name, key, {}, {}, {}, false, std::move(reads)});
                    continue;
                }
                // The row named as the master holds it now.
                const std::vector<dao::Value> key = now.KeyOf(*at);
                for (const auto& [field, then] : row.Reads) {
                    // A model's identity found it: its figures are the same model's.
                    if (byIdentity && (IsPlace(field) || IsListed(field) ||
                                       std::find(read.KeyFields.begin(), read.KeyFields.end(), field) != read.KeyFields.end()))
                        continue;
                    const int c = now.Column(field);
                    if (c < 0) {
                        add({ledger.Stage, MasterReadChange::Value, name, key, field, then, {}, false, {}});
                        continue;
                    }
                    const dao::Value& value = now.Rows[*at][std::size_t(c)];
                    if (!SameValueRead(name, field, then, value))
                        add({ledger.Stage, MasterReadChange::Value, name, key, field, then, value, true, {}});
                }
            }
            if (!now.There) continue;
            // The models a choice stopped among, where it walked a chosen
            // kind's list from its first model: a model of it gone, or one
            // now standing among them, changes the list the choice took.
            if (byIdentity)
                for (const auto& [kind, places] : WalkedModels(read))
                    if (chosenKinds.count(kind) && (ledger.Stage == 4 || !capacityKinds.count(kind)))
                        JudgeWalkedModels(now, ledger.Stage, kind, places, add);
            if (byIdentity) {
                std::set<int64_t> ended;
                for (const LedgerRow& row : read.Rows)
                    if (!row.Key.empty() && row.Key.front().IsNumber() &&
                        std::any_of(row.Reads.begin(), row.Reads.end(), [](const auto& r) { return IsListed(r.first); }))
                        ended.insert(row.Key.front().ToLong());
                for (int64_t kind : ended)
                    if (chosenKinds.count(kind) && (ledger.Stage == 4 || !capacityKinds.count(kind)))
                        JudgeListEnd(now, ledger.Stage, read, kind, add);
            }
            const std::vector<WalkRole> roles = WalkRoles(now, read);
            // Walks: each move as it would go now.
            for (std::size_t move = 0; move < read.Moves.size(); ++move) {
                const WalkRole& role = roles[move];
                dao::ObservedMove m = read.Moves[move];
                if (name == "BuzaiBunruiRendouShizai") {
                    const auto keys = followModel(ledger.Stage, name, m.Keys);
                    const auto from = followModel(ledger.Stage, name, m.FromKey);
                    const auto reachedKey = followModel(ledger.Stage, name, m.Reached);
                    if (!keys || !from || !reachedKey) continue;
                    m.Keys = *keys;
                    m.FromKey = *from;
                    m.Reached = *reachedKey;
                }
                if (regionElsewhere(name, MoveKindKey(m))) continue;
                // A chosen kind's models walked, or sought at a row's stored
                // place: the record of the model a project chose judges them.
                // A seek for the end of the kind (its largest model) counts.
                // A step leaving a chosen kind's last model walked that kind too.
                const bool step = m.Move == dao::ObservedMove::Next || m.Move == dao::ObservedMove::Previous;
                if ((chosenKind(name, MoveKindKey(m)) || (step && chosenKind(name, m.Keys))) &&
                    (m.Move != dao::ObservedMove::Seek || (m.Comparison == "=" && m.Keys.size() > 1)))
                    continue;
                const std::optional<std::optional<std::size_t>> reached = Replay(now, m);
                if (!reached) {
                    add({ledger.Stage, MasterReadChange::Order, name, {}, {}, {}, {}, true, {}});
                    continue;
                }
                // A model reached is known by its figures where the ledger kept them.
                const bool reachedByIdentity = byIdentity && m.Reached.size() == read.KeyFields.size();
                const std::vector<std::string>& keyFields = read.KeyFields;
                const auto reachedText = [&](std::size_t row) {
                    return reachedByIdentity ? IdentityText(now.ValuesOf(row, keyFields)) : KeyText(now.KeyOf(row));
                };
                const std::string recordedText = reachedByIdentity ? IdentityText(m.Reached) : KeyText(m.Reached);
                bool same = m.Found ? *reached && (reachedText(**reached) == recordedText ||
                                                   (reachedByIdentity && now.FindBy(read.KeyFields, m.Reached) == *reached))
                                    : !*reached;
                // A walk up an index of several fields stops at the first row
                // that leaves the leading field it walks in: any such row, or
                // none, is the same stop (another kind's rows beyond a kind's last).
                // So does a walk in a leading field's rows that stops at the
                // first row leaving them (a model's linked materials): a row
                // it did not read, sharing no more of the fields with the row
                // left than the row it stopped at did.
                const bool stopUnread = !m.Found || !readRows.count(recordedText);
                if (!same && !role.Width && (m.Move == dao::ObservedMove::Next || m.Move == dao::ObservedMove::Previous) &&
                    m.Keys.size() > 1 && (m.Shared == 0 || stopUnread) &&
                    (!*reached || SharedFields(now, m, **reached) <= m.Shared))
                    same = true;
                // Where the walk's list is known, a row of it is the same row,
                // and where the walk left the list (or met none) any row
                // outside it, or none, is the same stop; a row now in the list
                // there was added to it.
                if (role.Width && role.Stop)
                    same = !*reached || SharedFields(now, m, **reached) < *role.Width;
                if (same) continue;
                if (role.Stop) {
                    // A row now stands in the list where the walk stopped.
                } else if (m.Found && reachedByIdentity && !now.FindBy(read.KeyFields, m.Reached)) {
                    // The model the walk reached is gone: named by its figures.
                    add({ledger.Stage, MasterReadChange::RowGone, name, {m.Reached.front(), dao::Value()}, {}, {}, {}, false,
                         {{"Kikaku1", m.Reached[1]}}});
                    continue;
                } else if (m.Found && !reachedByIdentity && !now.Find(m.Reached)) {
                    // The row the walk reached is gone: that is the change, not the row now next.
                    add({ledger.Stage, MasterReadChange::RowGone, name, m.Reached, {}, {}, {}, false, {}});
                    continue;
                }
                if (*reached && !readRows.count(byIdentity ? IdentityText(now.ValuesOf(**reached, read.KeyFields))
                                                                  : KeyText(now.KeyOf(**reached)))) {
                    // A row the run never saw stands where the walk went: added there.
                    add({ledger.Stage, MasterReadChange::RowAdded, name, now.KeyOf(**reached), {}, {}, {}, true, {}});
                } else {
                    add({ledger.Stage, MasterReadChange::Order, name, {}, {}, {}, {}, true, {}});
                }
            }
        }
    }
    // A walk that goes another way for a change already named says nothing more.
    std::erase_if(changes, [&](const MasterReadChange& c) {
        return c.What == MasterReadChange::Order && std::any_of(changes.begin(), changes.end(), [&](const auto& o) {
                   return o.Table == c.Table && o.What != MasterReadChange::Order;
               });
    });
    std::stable_sort(changes.begin(), changes.end(),
                     [](const MasterReadChange& a, const MasterReadChange& b) { return a.Stage < b.Stage; });
    return changes;
}

}  // namespace

std::vector<MasterReadChange> ChangedMasterReads(dao::Database& master, int stage)
{
    const std::vector<StandingRecord> records = StandingRecords();
    if (records.empty()) return {};
    // The project's region is a place, not a number: where the master's row
    // at its number no longer holds it (another place there, or none), the
    // region's own check names it with its step (choosing the region where
    // the master holds it), and its rows read by that number say nothing here.
    std::optional<int64_t> regionNotHeld;
    try {
        const dao::UnrecordedReads judging;
        const RecordedClimateRegion recorded = ReadRecordedClimateRegion();
        if (recorded.ChikuID != 0 &&
            MatchClimateRegion(recorded.ChikuID, recorded, ReadMasterClimateRegion(master, recorded.ChikuID)) !=
                RegionMatch::Same)
            regionNotHeld = recorded.ChikuID;
    } catch (const std::exception&) {
        // A record or master that cannot be read is named by the region's check.
    }
    // The same records over the same master were judged before: nothing is parsed again.
    const std::string file = MasterFileState(master.Name());
    std::string key;
    if (!file.empty()) {
        key = file + "\n" + std::to_string(stage) + "\n" + (regionNotHeld ? std::to_string(*regionNotHeld) : "-") +
              "\n" + RecordsKey(records);
        if (std::optional<std::vector<MasterReadChange>> judged = Judgements::Find(key)) return *judged;
    }
    bool allRead = true;
    std::vector<int> withoutRecord;
    const std::vector<Ledger> ledgers = StandingLedgers(stage, records, allRead, withoutRecord);
    if (ledgers.empty()) return {};
    const auto judge = [&] {
        std::vector<MasterReadChange> changes = Judge(master, ledgers, regionNotHeld);
        for (MasterReadChange& c : changes) c.ReadBy = c.Stage;
        // A stage with no record of its own (an earlier release's results, a
        // record lost) is judged by the tables its run reads: a value there
        // that a later run's record shows changed names the earliest such stage.
        for (MasterReadChange& c : changes)
            for (const int s : withoutRecord)
                if (s < c.Stage && ReadByTheRun(s, c.Table, c.What == MasterReadChange::Value ? c.Field : std::string())) {
                    c.Stage = s;
                    break;
                }
        // A later run's own record speaks of it only through such a stage.
        std::erase_if(changes, [&](const MasterReadChange& c) { return c.Stage >= stage; });
        std::stable_sort(changes.begin(), changes.end(),
                         [](const MasterReadChange& a, const MasterReadChange& b) { return a.Stage < b.Stage; });
        return changes;
    };
    if (key.empty() || !allRead) return judge();
    std::vector<MasterReadChange> changes = judge();
    // Kept only where the master stood still while it was judged.
    if (MasterFileState(master.Name()) == file) Judgements::Keep(std::move(key), changes);
    return changes;
}

// ----------------------------------------------------------------- the words

namespace {

std::string Shown(const dao::Value& v)
{
    if (v.IsNull()) return "空欄";
    const std::string text = v.ToString();
    return Trim(text).empty() ? std::string("空欄") : text;
}

}  // namespace

std::string MasterReadsChangedText(dao::Database& master, const std::vector<MasterReadChange>& changes)
{
    if (changes.empty()) return {};
    const dao::UnrecordedReads naming;
    int earliest = kLastStage;
    for (const MasterReadChange& c : changes) earliest = std::min(earliest, c.Stage);
    // The earliest run's results, and so every result made from them.
    std::string text = StageStepName(earliest) + "の結果は、マスターで変更される前の値で計算されています。";
    MasterRowNames names(master);
    // A set's own machine gone is cured only by the keeper: no run prices
    // its system until the row is back. The other changes keep their run.
    std::string machines;
    int others = kLastStage + 1;
    for (const MasterReadChange& c : changes) {
        const std::string run = StageStepName(c.ReadBy ? c.ReadBy : c.Stage);
        if (c.What == MasterReadChange::RowGone && c.Table == "NetugenSystemBuzai" && c.Key.size() == 5 &&
            IsSourceMachineOf(master, {c.Key[0].ToLong(), c.Key[1].ToLong(), c.Key[2].ToLong(), c.Key[3].ToLong()},
                              Trim(c.Key[4].ToString())))
            machines += (machines.empty() ? "" : "・") + SetCategoryName(master, Trim(c.Key[4].ToString()));
        else
            others = std::min(others, c.Stage);
        text += "\r\n";
        switch (c.What) {
        case MasterReadChange::Value: {
            ValueWords words = MasterValueWords(names.Where(c.Table, c.Key) + " " + c.Field);
            std::string then = Shown(c.Then), now = c.NowThere ? Shown(c.Now) : std::string("ありません");
            // A model's figure by its kind's caption, as 部材規格 heads the
            // column, and written as it shows it, with its unit.
            if (c.Table == "BuzaiKikaku" && !c.Key.empty()) {
                std::string unit;
                if (c.Field.rfind("Kikaku", 0) == 0 && c.Field.size() == 7) {
                    const int column = c.Field[6] - '0';
                    if (column >= 1 && column <= 5) {
                        try {
                            const KindLabels kind = ReadKindNameAndUnits(master, c.Key.front().ToLong());
                            if (!kind.Captions[std::size_t(column - 1)].empty())
                                words.caption = kind.Captions[std::size_t(column - 1)];
                            unit = kind.Units[std::size_t(column - 1)];
                        } catch (const dao::Error&) {
                            // The column's place names it.
                        }
                    }
                }
                const ModelFigureColumn* figure = ModelFigureColumnOf(c.Field);
                const auto written = [&](const dao::Value& v, const std::string& shown) {
                    if (v.IsNull() || shown == "空欄") return shown;
                    if (!figure) return ModelTextFigure(shown, unit);
                    double x = 0;
                    return v.IsNumber() ? ModelFigureText(v.ToDouble(), *figure)
                           : IsWholeNumber(Trim(shown), x) ? ModelFigureText(x, *figure)
                                                           : shown;
                };
                const std::string writtenThen = written(c.Then, then);
                const std::string writtenNow = c.NowThere ? written(c.Now, now) : now;
                if (writtenThen != writtenNow) then = writtenThen, now = writtenNow;
            }
            // Figures that differ beyond the digits shown are shown to every digit that tells them apart.
            if (then == now && c.Then.IsNumber() && c.Now.IsNumber()) {
                then = Token(dao::Value(c.Then.ToDouble())).substr(1);
                now = Token(dao::Value(c.Now.ToDouble())).substr(1);
            }
            text += "「" + words.window + "」" + (words.row.empty() ? "" : " " + words.row) + " の「" + words.caption +
                    "」: " + run + "では " + then + "、いまのマスターでは " + now;
            break;
        }
        case MasterReadChange::RowGone: {
            ValueWords words = MasterValueWords(names.Where(c.Table, c.Key) + " -");
            // A model no longer there is named by the figure the run read of it.
            if (c.Table == "BuzaiKikaku" && !c.Key.empty())
                for (const auto& [field, value] : c.Read)
                    if (field == "Kikaku1" && !value.IsNull()) {
                        try {
                            const KindLabels kind = ReadKindNameAndUnits(master, c.Key.front().ToLong());
                            words.row = kind.Name + (kind.Name.empty() ? "" : " ") + Trim(value.ToString()) + kind.Units[0];
                        } catch (const dao::Error&) {
                            // The window and its words name it.
                        }
                    }
            text += "「" + words.window + "」" + (words.row.empty() ? "" : " " + words.row) + ": " + run +
                    "で使った行が、いまのマスターにありません";
            break;
        }
        case MasterReadChange::RowAdded: {
            const ValueWords words = MasterValueWords(names.Where(c.Table, c.Key) + " -");
            text += "「" + words.window + "」" + (words.row.empty() ? "" : " " + words.row) + ": " + run +
                    "のあとでマスターに加わった行です";
            break;
        }
        case MasterReadChange::Order: {
            text += MasterTableWords(c.Table) + ": " + run + "で選んだ行の並びが、いまのマスターでは変わっています";
            break;
        }
        }
    }
    if (machines.empty()) return text + "\r\n\r\n「" + StageStepName(earliest) + "」から計算をやり直してください。";
    text += "\r\n\r\nこの熱源機器が「熱源システム部材」にないと、イニシャルコスト計算はその熱源システムの機器・配管・ダクトを計上できません。" +
            SetRowStep(machines);
    if (others <= kLastStage) text += "そのあと「" + StageStepName(others) + "」から計算をやり直してください。";
    return text;
}

void RequireMasterReadsHeld(int stage)
{
    if (stage <= kFirstStage) return;
    const std::string refusal = SteadyReads::Kept<std::string>("MasterReadsHeld" + std::to_string(stage), [stage] {
        const dao::UnrecordedReads judging;
        dao::Database master = OpenMaster();
        return MasterReadsChangedText(master, ChangedMasterReads(master, stage));
    });
    if (!refusal.empty()) throw VrkError(refusal);
}
