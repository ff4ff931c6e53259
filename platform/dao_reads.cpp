/*
 * Keeps, for each thread, a record of what a reader took from one database file: tables, row
 * fields and moves. Recorders on a thread form a chain through their outer pointers, and the
 * innermost one is current unless an UnrecordedReads scope is open. Inside a ProvisionalReads
 * scope moves are parked in a numbered walk instead of being entered in their table. Once no such
 * scope is open, confirming a RowMark flags its row and enters the moves of the walk it names.
 * CompareValues stands apart and orders two field values.
 */
#include "platform/dao_reads.h"

#include "platform/dao_internal.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace dao {

namespace {

thread_local ReadRecorder* g_current = nullptr;
thread_local int g_unrecorded = 0;
thread_local int g_provisional = 0;
// The provisional walk under way: its number, kNoWalk none, kDropped one whose moves never count.
constexpr int kNoWalk = -1;
constexpr int kDropped = -2;
thread_local int g_walk = kNoWalk;
// Atomic because recorders on different threads draw their serials from this one counter.
std::atomic<uint64_t> g_serial{0};

}  // namespace

ReadRecorder::ReadRecorder(const std::string& path) : serial_(++g_serial), outer_(g_current)
{
    // Where the path can't be resolved path_ stays empty, and TableOf then returns nullptr for
    // every table.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        path_ = real;
        std::free(real);
    }
    g_current = this;
}

ReadRecorder::~ReadRecorder()
{
    // Taken out of the thread's chain wherever it stands in it.
    if (g_current == this) {
        g_current = outer_;
        return;
    }
    for (ReadRecorder* r = g_current; r; r = r->outer_)
        if (r->outer_ == this) {
            r->outer_ = outer_;
            return;
        }
}

ReadRecorder* ReadRecorder::Current()
{
    // The recorder stays in the chain while reads are unrecorded, so it is current again when the
    // last UnrecordedReads scope ends.
    return g_unrecorded == 0 ? g_current : nullptr;
}

ObservedTable* ReadRecorder::TableOf(const std::string& canonicalPath, const std::string& table,
                                     const std::vector<FieldInfo>& fields, const std::vector<IndexInfo>& indexes)
{
    if (path_.empty() || canonicalPath != path_) return nullptr;
    auto found = tables_.find(table);
    if (found != tables_.end()) return &found->second;
    ObservedTable t;
    t.Name = table;
    t.Fields = fields;
    // Key columns follow the index's order, not the table's: fields Code, Line with a MainKey on
    // Line, Code give 1, 0.
    for (const IndexInfo& index : indexes)
        if (SameName(index.Name, "MainKey")) {
            for (const std::string& f : index.Fields)
                for (std::size_t i = 0; i < fields.size(); ++i)
                    if (SameName(fields[i].Name, f)) t.KeyColumns.push_back(int(i));
            break;
        }
    // A table without its key is told apart by every field.
    if (t.KeyColumns.empty())
        for (std::size_t i = 0; i < fields.size(); ++i) t.KeyColumns.push_back(int(i));
    return &tables_.emplace(table, std::move(t)).first->second;
}

bool ReadRecorder::Provisional() { return g_provisional > 0; }

bool ReadRecorder::DropsMoves() { return g_provisional > 0 && g_walk < 0; }

UnrecordedReads::UnrecordedReads() { ++g_unrecorded; }
UnrecordedReads::~UnrecordedReads() { --g_unrecorded; }

void ReadRecorder::KeepMove(ObservedTable& table, std::string key, ObservedMove move)
{
    if (g_provisional > 0) {
        // A dropped walk has a negative number, so its move is discarded here.
        if (g_walk >= 0 && std::size_t(g_walk) < walks_.size())
            walks_[std::size_t(g_walk)].Moves.emplace_back(&table, std::move(key), std::move(move));
        return;
    }
    // The first move kept under a key stands; a later one with the same key changes nothing.
    table.Moves.try_emplace(std::move(key), std::move(move));
}

int ReadRecorder::NewWalk()
{
    walks_.emplace_back();
    return int(walks_.size() - 1);
}

void ReadRecorder::ConfirmWalk(int walk)
{
    // Moves are entered once per walk. The confirming functions refuse while a provisional scope
    // is open, so the walk has ended by now.
    if (walk < 0 || std::size_t(walk) >= walks_.size() || walks_[std::size_t(walk)].Confirmed) return;
    Walk& w = walks_[std::size_t(walk)];
    w.Confirmed = true;
    for (auto& [table, key, move] : w.Moves) table->Moves.try_emplace(key, move);
}

ProvisionalReads::ProvisionalReads(Walk walk) : outer_(g_walk)
{
    ++g_provisional;
    ReadRecorder* recorder = ReadRecorder::Current();
    // A nested scope gets a walk of its own; the destructor puts the outer one back.
    g_walk = walk == Walk::Never || !recorder ? kDropped : recorder->NewWalk();
}

ProvisionalReads::~ProvisionalReads()
{
    --g_provisional;
    g_walk = outer_;
}

int CurrentWalk() { return g_walk; }

bool Confirm(const RowMark& mark, const char* field)
{
    if (!mark.Row || g_provisional > 0) return false;
    ReadRecorder* recorder = ReadRecorder::Current();
    // A mark made under another recorder is refused by its serial before its pointers are
    // followed.
    if (!recorder || recorder->Serial() != mark.Serial) return false;
    // The callers name fields by names they keep: each looked up once.
    auto at = mark.Table->FieldAt.find(field);
    if (at == mark.Table->FieldAt.end()) {
        int position = -1;
        const std::vector<FieldInfo>& fields = mark.Table->Fields;
        for (std::size_t i = 0; i < fields.size() && position < 0; ++i)
            if (SameName(fields[i].Name, field)) position = int(i);
        // An unknown name is cached as -1: no field is flagged, yet the walk is still confirmed.
        at = mark.Table->FieldAt.emplace(field, position).first;
    }
    if (at->second >= 0) mark.Row->Read[std::size_t(at->second)] = true;
    recorder->ConfirmWalk(mark.Walk);
    return true;
}

void ConfirmSeen(const RowMark& mark)
{
    if (!mark.Row || g_provisional > 0) return;
    ReadRecorder* recorder = ReadRecorder::Current();
    if (!recorder || recorder->Serial() != mark.Serial) return;
    ObservedRow& row = *mark.Row;
    // Turns every field noted as seen into one that counts as read.
    for (std::size_t i = 0; i < row.Seen.size() && i < row.Read.size(); ++i)
        if (row.Seen[i]) row.Read[i] = true;
    recorder->ConfirmWalk(mark.Walk);
}

void ConfirmListEnd(const RowMark& mark)
{
    if (!mark.Row || g_provisional > 0) return;
    ReadRecorder* recorder = ReadRecorder::Current();
    if (!recorder || recorder->Serial() != mark.Serial) return;
    mark.Row->ListEnd = true;
    recorder->ConfirmWalk(mark.Walk);
}

int CompareValues(const Value& a, const Value& b)
{
    // Null sorts before numbers and numbers before texts.
    const auto rank = [](const Value& v) { return v.IsNull() ? 0 : v.IsNumber() ? 1 : 2; };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 0) return 0;
    if (ra == 1) {
        // Whole numbers are compared as such, since a double can't tell 9007199254740993 from
        // 9007199254740992.
        if (a.IsInteger() && b.IsInteger()) {
            const int64_t x = std::get<int64_t>(a.Raw()), y = std::get<int64_t>(b.Raw());
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.ToDouble(), y = b.ToDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const std::string& x = std::get<std::string>(a.Raw());
    const std::string& y = std::get<std::string>(b.Raw());
    const int c = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
    if (c != 0) return c < 0 ? -1 : 1;
    // With equal leading bytes the shorter text comes first: "ab" before "abc".
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}

}  // namespace dao
