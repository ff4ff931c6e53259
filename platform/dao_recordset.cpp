/*
 * Gives a caller a cursor over database rows, either on one table, with indexes, seeks and edits,
 * or on the result of a SELECT, which is read whole into memory. The table kind holds no statement
 * open: each move builds a condition from the key of the row it leaves, and LoadFirst fetches the
 * nearest row in index order, sometimes with the rows that follow it. Public methods reach the
 * shared state through S(), which raises once the recordset is closed. Along the way a table
 * recordset tells the thread's ReadRecorder what was used: a move stays pending until a field,
 * NoMatch, Eof, Bof or Mark asks for its outcome. Hence the steps of a move are ordered: describe
 * the row left, load, then report the move.
 */
#include "platform/dao_internal.h"
#include "platform/dao_reads.h"

#include <algorithm>
#include <unordered_map>

namespace dao {

// The state behind a Recordset, for both kinds; isTable decides which half of the members counts.
// A table recordset works with index, row, rowid and the flags, a SQL recordset with rows and
// cursor.
struct RecordsetState {
    std::shared_ptr<DatabaseState> db;
    bool isTable = true;
    std::string name;   // stored table name, or the SQL text
    std::string quoted; // quoted table name
    std::vector<FieldInfo> fields;
    std::vector<std::string> quotedFields;  // each field's name as SQL takes it
    mutable std::string orderBy[2];         // OrderBy's text for orderByIndex, ascending and descending
    // No index has the number -2 (-1 is the stored order), so the first request in each direction
    // builds the text.
    mutable int orderByIndex[2] = {-2, -2};

    // Table recordsets: the current index and the position. The position is
    // the last record reached (row and rowid); after a Delete it stays as the
    // key from which the next move goes on.
    std::vector<IndexInfo> indexes;
    // Position in `indexes`; -1 means no index, when keyColumns is empty and the rows go by rowid
    // alone.
    int index = -1;
    std::vector<int> keyColumns;  // field positions of the current index
    std::vector<Value> row;
    int64_t rowid = 0;
    // hasCurrent and hasKey are both true on a row and both false before the first or past the
    // last one. Only hasKey is true after a Delete: row and rowid still hold the old key, and
    // reading a field raises errRecordDeleted instead of errNoCurrentRecord.
    bool hasCurrent = false;
    bool hasKey = false;
    bool bof = true;
    bool eof = true;
    bool noMatch = false;

    // Table recordsets: the rows that follow the current one in the current
    // index's order, read with it, so that a walk forward does not ask the
    // file row by row. They stand while nothing is written through the
    // connection and its transaction goes on (no other writer can commit
    // while it holds the file), and only for the row they were read after.
    std::vector<std::pair<int64_t, std::vector<Value>>> ahead;
    size_t aheadNext = 0;
    bool aheadToEnd = false;  // no row follows the last of them
    int aheadIndex = -1;
    int64_t aheadAfter = 0;   // the rowid they follow now
    // A negative aheadChanges means that no read-ahead stands, whatever the other ahead members
    // hold. Otherwise both numbers must still match the connection's before a kept row may be
    // used.
    long long aheadChanges = -1, aheadEpoch = -1;
    int aheadRead = 1;        // how many rows the last forward read asked for

    // SQL recordsets: every row, and the cursor (-1 before the first).
    std::vector<std::vector<Value>> rows;
    long cursor = -1;

    // While an edit is pending, Get answers from the buffer. Update writes only the fields marked
    // in `assigned`, so the others keep their stored value or, in a new row, take the table's
    // default.
    int editMode = dbEditNone;
    std::vector<Value> buffer;
    std::vector<bool> assigned;

    // Where each name asked for stands: the fields never change, and a run
    // asks the same few names of every row.
    mutable std::unordered_map<std::string, int> positions;

    // What the thread's ReadRecorder keeps of this recordset (dao_reads.h):
    // the table it reads into, looked up once per recorder; the row last
    // read into; the last move, until its outcome is used.
    mutable uint64_t recorderSerial = 0;
    mutable ObservedTable* observed = nullptr;
    // Points into the Rows map of the observed table. Elements of an unordered_map stay where they
    // are when it grows, so the pointer holds while other rows are added.
    mutable ObservedRow* observedRow = nullptr;
    mutable int64_t observedRowid = 0;
    mutable bool movePending = false;
    mutable ObservedMove pending;
    // The table the recorder keeps this recordset's reads in; nullptr none.
    ObservedTable* Observed() const;
    // A move made: kept until its outcome is used.
    void Moved(int move, const std::string& comparison = {}, std::vector<Value> keys = {}, int64_t fromRowid = 0,
               std::vector<Value> fromKey = {});
    // Where a Next or Previous leaves from: the index fields and the key of the current row.
    bool LeavingFrom(std::vector<Value>& keys, int64_t& fromRowid, std::vector<Value>& fromKey) const;
    // The last move's outcome used (a read of its row, NoMatch, Eof, Bof).
    void UseMove() const;
    void FieldRead(int position) const;
    ObservedRow* ObservedCurrentRow(ObservedTable& t) const;

    Connection& C() const { return db->C(); }
    int FieldIndex(const std::string& fieldName) const;
    // With no index set there is no column to check and the answer is true, which fits: the key is
    // then the rowid alone, and that is never Null.
    bool KeyRequired() const  // no field of the current index holds Null
    {
        for (int col : keyColumns)
            if (!fields[size_t(col)].Required)
                return false;
        return true;
    }
    std::string OrderBy(bool descending) const;
    // Loads the first row of a SELECT over the table with the condition
    // (may be empty) in index order; false when there is none. `rows` more
    // than 1 keeps the rows after it (as many as `rows` in all) for a walk
    // forward: only for a condition every later row in the order meets.
    bool LoadFirst(const std::string& condition, const std::vector<Value>& params, bool descending, int rows = 1);
    // Takes the row after the current one from those read with it: true
    // with `found` set when they tell (the row, or that none follows).
    bool TakeAhead(bool& found);
    void Leave();  // no current record, no key
    void Discard() { editMode = dbEditNone; }
    void RequireWritable() const;
};

namespace {

// KeyCondition uses these values as positions in its table of operator texts, so the two must keep
// the same order.
enum class Cmp { Eq, Gt, Ge, Lt, Le };

// The condition "(columns) <cmp> (values)" in the order of the index, where
// Null sorts before every value (SQLite's order). Row values let SQLite walk
// the index; they leave out rows with Nulls, which is exact for a forward
// comparison (Nulls sort first) and for columns that hold no Null (required).
// Otherwise the comparison is spelled out term by term.
std::string KeyCondition(const std::vector<std::string>& columns, const std::vector<Value>& values, Cmp cmp,
                         bool required, std::vector<Value>& params)
{
    const size_t n = values.size();
    std::string sql;
    // In SQL a comparison with NULL by = is never true, so a Null key needs IS NULL. It takes no
    // parameter, and `params` may end up shorter than `values`.
    if (cmp == Cmp::Eq) {
        for (size_t i = 0; i < n; ++i) {
            if (i)
                sql += " AND ";
            if (values[i].IsNull()) {
                sql += columns[i] + " IS NULL";
            } else {
                sql += columns[i] + " = ?";
                params.push_back(values[i]);
            }
        }
        return sql;
    }
    bool anyNull = false;
    for (const auto& v : values)
        anyNull = anyNull || v.IsNull();
    // Example: columns a and rowid, values 5 and 12, Gt give (a, rowid) > (?, ?). For Lt or Le on
    // a column that may hold Null this form would lose the Null rows, which sort before 5 and
    // belong in the result, hence the test of `required`.
    if (!anyNull && (required || cmp == Cmp::Gt || cmp == Cmp::Ge)) {
        static const char* const ops[] = {" = ", " > ", " >= ", " < ", " <= "};
        std::string lhs, rhs;
        for (size_t i = 0; i < n; ++i) {
            lhs += (i ? ", " : "") + columns[i];
            rhs += i ? ", ?" : "?";
            params.push_back(values[i]);
        }
        if (n > 1) {
            lhs = "(" + lhs + ")";
            rhs = "(" + rhs + ")";
        }
        return lhs + ops[int(cmp)] + rhs;
    }
    const bool forward = cmp == Cmp::Gt || cmp == Cmp::Ge;
    std::vector<std::string> terms;
    // Term i says that the first i columns are equal and column i lies beyond its value; the terms
    // are joined by OR. Example: columns a and rowid, values Null and 7, Gt give ((a IS NOT NULL)
    // OR (a IS NULL AND rowid > ?)), with 7 as the only parameter.
    for (size_t i = 0; i <= n; ++i) {
        std::string term;
        std::vector<Value> termParams;
        for (size_t j = 0; j < i && j < n; ++j) {
            if (!term.empty())
                term += " AND ";
            if (values[j].IsNull()) {
                term += columns[j] + " IS NULL";
            } else {
                term += columns[j] + " = ?";
                termParams.push_back(values[j]);
            }
        }
        if (i == n) {
            // every value equal: only for >= and <=
            if (cmp == Cmp::Gt || cmp == Cmp::Lt)
                continue;
            if (term.empty())
                term = "1";
        } else {
            std::string step;
            if (forward) {
                if (values[i].IsNull()) {
                    step = columns[i] + " IS NOT NULL";
                } else {
                    step = columns[i] + " > ?";
                    termParams.push_back(values[i]);
                }
            } else {
                if (values[i].IsNull())
                    continue;  // nothing sorts before Null
                step = "(" + columns[i] + " IS NULL OR " + columns[i] + " < ?)";
                termParams.push_back(values[i]);
            }
            term += (term.empty() ? "" : " AND ") + step;
        }
        terms.push_back("(" + term + ")");
        // The parameters join the list only together with their term. A term skipped by `continue`
        // leaves neither text nor values behind, so the question marks and `params` stay in step.
        params.insert(params.end(), termParams.begin(), termParams.end());
    }
    // This happens when every value is Null and the comparison is Lt: nothing sorts before Null,
    // so the condition must match no row.
    if (terms.empty())
        return "0";
    std::string joined;
    for (size_t i = 0; i < terms.size(); ++i)
        joined += (i ? " OR " : "") + terms[i];
    return "(" + joined + ")";
}

// Any other text raises. Seek calls this before it changes anything, so a mistaken operator leaves
// the position and a pending edit as they were.
Cmp ParseComparison(const std::string& c)
{
    if (c == "=")
        return Cmp::Eq;
    if (c == ">")
        return Cmp::Gt;
    if (c == ">=")
        return Cmp::Ge;
    if (c == "<")
        return Cmp::Lt;
    if (c == "<=")
        return Cmp::Le;
    Raise(errInvalidOperation, "Seek の比較演算子 '" + c + "' は使用できません。");
}

[[noreturn]] void NoCurrent()
{
    Raise(errNoCurrentRecord, "カレント レコードがありません。");
}

}  // namespace

int RecordsetState::FieldIndex(const std::string& fieldName) const
{
    // The cache is keyed by the name as the caller spelled it, so each spelling that SameName
    // accepts gets an entry of its own. A name that matches no field raises and is not remembered.
    if (const auto known = positions.find(fieldName); known != positions.end())
        return known->second;
    for (size_t i = 0; i < fields.size(); ++i)
        if (SameName(fields[i].Name, fieldName))
            return positions[fieldName] = int(i);
    Raise(errNotInCollection, "フィールド '" + fieldName + "' はこのコレクションにありません。");
}

// The rowid comes last so that rows with equal index fields still have one fixed order, the one
// KeyNames and KeyValues rely on. Every column takes the same direction, which makes the
// descending order the exact reverse: for an index on a and b it is a DESC, b DESC, rowid DESC.
std::string RecordsetState::OrderBy(bool descending) const
{
    // Asked at every move: made once for each index.
    std::string& sql = orderBy[descending ? 1 : 0];
    int& madeFor = orderByIndex[descending ? 1 : 0];
    if (madeFor == index && !sql.empty())
        return sql;
    const char* dir = descending ? " DESC" : "";
    sql = " ORDER BY ";
    for (int col : keyColumns)
        sql += quotedFields[size_t(col)] + dir + ", ";
    sql += std::string("rowid") + dir;
    madeFor = index;
    return sql;
}

bool RecordsetState::LoadFirst(const std::string& condition, const std::vector<Value>& params, bool descending, int rows)
{
    // Any load moves the position or may do so, so the rows read ahead for the old one are given
    // up first, even if nothing is found.
    ahead.clear();
    aheadNext = 0;
    aheadToEnd = false;
    aheadChanges = -1;
    std::string sql = "SELECT rowid, * FROM " + quoted;
    if (!condition.empty())
        sql += " WHERE " + condition;
    sql += OrderBy(descending) + (rows > 1 ? " LIMIT ?" : " LIMIT 1");
    Connection& c = C();
    sqlite3_stmt* stmt = c.Prepare(sql);
    for (size_t i = 0; i < params.size(); ++i)
        Bind(c.db, stmt, int(i + 1), params[i]);
    // The limit is a parameter placed after those of the condition, so walks that ask for
    // different numbers of rows share one statement text.
    if (rows > 1)
        Bind(c.db, stmt, int(params.size() + 1), Value(static_cast<long long>(rows)));
    StatementRun run(c, stmt);
    // On failure row, rowid and the flags are left untouched. The caller decides what that means:
    // most call Leave and set bof or eof, while SetBookmark raises.
    if (!run.Step(name))
        return false;
    // Column 0 of the result is the rowid and field i is column i + 1, so `fields` must be in the
    // table's own column order.
    rowid = sqlite3_column_int64(stmt, 0);
    row.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
        row[i] = Column(stmt, int(i + 1));
    hasCurrent = hasKey = true;
    bof = eof = false;
    if (rows > 1) {
        while (int(ahead.size()) + 1 < rows && run.Step(name)) {
            std::vector<Value> next(fields.size());
            for (size_t i = 0; i < fields.size(); ++i)
                next[i] = Column(stmt, int(i + 1));
            ahead.emplace_back(sqlite3_column_int64(stmt, 0), std::move(next));
        }
        // Fewer rows than asked for means that the table ended. With 8 asked for and 5 found,
        // ahead holds 4 and 4 + 1 < 8 is true; with all 8 found nothing is known about a ninth.
        aheadToEnd = int(ahead.size()) + 1 < rows;
        aheadIndex = index;
        aheadAfter = rowid;
        // SQLite's total counts the rows changed through this connection by any statement, so a
        // write made through another recordset also puts the kept rows out of use.
        aheadChanges = sqlite3_total_changes64(c.db);
        aheadEpoch = c.epoch;
    }
    return true;
}

// A false result means only that the kept rows cannot tell, and the caller must ask the file;
// `found` is then unchanged. A true result with `found` false means that the end is known without
// a query.
bool RecordsetState::TakeAhead(bool& found)
{
    // The kept rows serve only the index they were read in and the row they follow. After SetIndex
    // the index differs, and the next move has to query.
    if (aheadChanges < 0 || !hasKey || aheadIndex != index || aheadAfter != rowid)
        return false;
    const Connection& c = C();
    if (aheadEpoch != c.epoch || aheadChanges != sqlite3_total_changes64(c.db))
        return false;
    if (aheadNext < ahead.size()) {
        rowid = ahead[aheadNext].first;
        row = std::move(ahead[aheadNext].second);
        ++aheadNext;
        // The row just taken becomes the one the rest follow, so the next call passes the test
        // above.
        aheadAfter = rowid;
        hasCurrent = hasKey = true;
        bof = eof = false;
        found = true;
        return true;
    }
    if (!aheadToEnd)
        return false;
    found = false;
    return true;
}

void RecordsetState::Leave()
{
    hasCurrent = hasKey = false;
    // Without a current row there is nothing the kept rows could follow. Callers set bof or eof
    // themselves, since only they know on which side the position was lost.
    aheadChanges = -1;
}

ObservedTable* RecordsetState::Observed() const
{
    ReadRecorder* recorder = ReadRecorder::Current();
    if (!recorder || !isTable) return nullptr;
    // Recorders are told apart by serial and not by address, as a new one may be made where an
    // ended one stood. The pointers kept from the earlier recorder lead into its tables and must
    // not be used again.
    if (recorderSerial != recorder->Serial()) {
        recorderSerial = recorder->Serial();
        observed = recorder->TableOf(C().path, name, fields, indexes);
        observedRow = nullptr;
        movePending = false;
    }
    return observed;
}

namespace {

// The values come in the order of the key's fields, not of the table's columns; a table without
// key columns gives an empty key.
std::vector<Value> MainKeyOf(const ObservedTable& t, const std::vector<Value>& row)
{
    std::vector<Value> key;
    key.reserve(t.KeyColumns.size());
    for (int col : t.KeyColumns) key.push_back(row[size_t(col)]);
    return key;
}

// A value as a move's key text gives it: its kind, then its bytes.
void AppendKeyText(std::string& text, const Value& v)
{
    // The kind letter keeps the integer 1 apart from the text 1, and the length keeps a text that
    // contains a semicolon from passing for two values: the text a;b is written T3:a;b; while two
    // texts a and b are T1:a;T1:b;.
    if (v.IsNull()) text += "N";
    else if (v.IsInteger()) text += "I" + std::to_string(std::get<int64_t>(v.Raw()));
    else if (v.IsReal()) text += "R" + v.ToString();
    else text += "T" + std::to_string(std::get<std::string>(v.Raw()).size()) + ":" + std::get<std::string>(v.Raw());
    text += ";";
}

}  // namespace

void RecordsetState::Moved(int move, const std::string& comparison, std::vector<Value> keys, int64_t fromRowid,
                           std::vector<Value> fromKey)
{
    // A move replaces the one before it. If nobody asked for the earlier outcome, it is dropped
    // here and never reaches the recorder.
    movePending = false;
    const ObservedTable* t = Observed();
    if (!t || ReadRecorder::DropsMoves()) return;
    ObservedMove m;
    m.Index = index < 0 ? std::string() : indexes[size_t(index)].Name;
    m.Move = move;
    m.Comparison = comparison;
    m.Keys = std::move(keys);
    m.FromRowid = fromRowid;
    m.FromKey = std::move(fromKey);
    pending = std::move(m);
    movePending = true;
}

// Must run before the load, which overwrites row and rowid. It returns false when there is no row
// to leave, and the caller then reports the move as a First or Last.
bool RecordsetState::LeavingFrom(std::vector<Value>& keys, int64_t& fromRowid, std::vector<Value>& fromKey) const
{
    const ObservedTable* t = Observed();
    if (!t || !hasKey || ReadRecorder::DropsMoves()) return false;
    for (int col : keyColumns) keys.push_back(row[size_t(col)]);
    fromRowid = rowid;
    fromKey = MainKeyOf(*t, row);
    return true;
}

void RecordsetState::UseMove() const
{
    if (!movePending) return;
    // Cleared at once, so that several reads of the same row report its move a single time.
    movePending = false;
    ObservedTable* t = Observed();
    if (!t || ReadRecorder::DropsMoves()) return;
    ObservedMove& m = pending;
    // The row left is told by its key in a unique index; its rowid, which a
    // rewrite of the table changes, only orders rows that share their keys.
    if (index >= 0 && indexes[size_t(index)].Unique) m.FromRowid = 0;
    m.Found = hasCurrent;
    m.Reached = hasCurrent ? MainKeyOf(*t, row) : std::vector<Value>{};
    // Counts the leading index fields that did not change. In an index on a and b, a step from (3,
    // 1) to (3, 2) gives 1, and a step from (3, 9) to (4, 1) gives 0.
    m.Shared = 0;
    if (hasCurrent && (m.Move == ObservedMove::Next || m.Move == ObservedMove::Previous))
        while (size_t(m.Shared) < m.Keys.size() && size_t(m.Shared) < keyColumns.size() &&
               CompareValues(row[size_t(keyColumns[size_t(m.Shared)])], m.Keys[size_t(m.Shared)]) == 0)
            ++m.Shared;
    // The text identifies the question asked and leaves out the answer, so the same move made
    // twice has the same key. A Next from 5 in a unique index named MainKey gives
    // MainKey|2||I5;|0, and a Seek for = 5 gives MainKey|4|=|I5;|0.
    std::string key = m.Index + "|" + std::to_string(m.Move) + "|" + m.Comparison + "|";
    for (const Value& v : m.Keys) AppendKeyText(key, v);
    key += "|" + std::to_string(m.FromRowid);
    ReadRecorder::Current()->KeepMove(*t, std::move(key), std::move(m));
}

void RecordsetState::FieldRead(int position) const
{
    ObservedTable* t = Observed();
    if (!t) return;
    // Reading a field uses the move that led to the row, even where the field belongs to the key
    // and is itself not marked below.
    UseMove();
    ObservedRow* r = ObservedCurrentRow(*t);
    for (int col : t->KeyColumns)
        if (col == position) return;
    // A provisional read is marked in Seen alone, which keeps it apart from the fields that
    // already count as read.
    if (ReadRecorder::Provisional()) {
        r->Seen[size_t(position)] = true;
        return;
    }
    r->Read[size_t(position)] = true;
}

ObservedRow* RecordsetState::ObservedCurrentRow(ObservedTable& t) const
{
    if (!observedRow || observedRowid != rowid) {
        // A row met again keeps the entry from its first reading. Values therefore stay as they
        // were then, even if this run has changed the row since.
        auto [it, added] = t.Rows.try_emplace(rowid);
        if (added) {
            it->second.Key = MainKeyOf(t, row);
            it->second.Values = row;
            it->second.Read.assign(row.size(), false);
            it->second.Seen.assign(row.size(), false);
        }
        observedRow = &it->second;
        observedRowid = rowid;
    }
    return observedRow;
}

void RecordsetState::RequireWritable() const
{
    if (!isTable)
        Raise(errNotUpdatable, "この Recordset は更新できません。");
    C();
    if (db->readOnly)
        Raise(errReadOnly, "データベースは読み取り専用のため、更新できません。");
}

// ----------------------------------------------------------------- basics

Recordset::Recordset() = default;
// These members are defined here, where RecordsetState is a complete type, because a unique_ptr
// needs the whole type to delete what it holds. A recordset that was moved from has no state and
// behaves as a closed one.
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetState> state) : s_(std::move(state)) {}

RecordsetState& Recordset::S() const
{
    if (!s_)
        Raise(errObjectClosed, "Recordset は閉じられています。");
    s_->C();  // the database must still be open
    return *s_;
}

bool Recordset::IsOpen() const
{
    // Goes round S() on purpose: it answers false for a closed recordset or database where S()
    // would raise.
    return s_ && s_->db->open;
}

void Recordset::Close()
{
    s_.reset();
}

std::string Recordset::Name() const
{
    return S().name;
}

bool Recordset::Eof() const
{
    const auto& s = S();
    // Learning whether a walk has ended is a use of the move, so it is reported even if no field
    // is read afterwards.
    s.UseMove();
    return s.isTable ? s.eof : s.cursor >= long(s.rows.size());
}

bool Recordset::Bof() const
{
    const auto& s = S();
    s.UseMove();
    // An empty result has its cursor at 0, not -1, so emptiness needs its own test; Bof and Eof
    // are then both true.
    return s.isTable ? s.bof : (s.cursor < 0 || s.rows.empty());
}

// ------------------------------------------------------------------ moves

void Recordset::MoveFirst()
{
    auto& s = S();
    s.Discard();
    if (!s.isTable) {
        s.cursor = 0;
        if (s.rows.empty())
            NoCurrent();
        return;
    }
    const bool found = s.LoadFirst({}, {}, false);
    // Reported before the check below, so that a later question to Eof or Bof can still record
    // that the table was empty.
    s.Moved(ObservedMove::First);
    if (!found) {
        s.Leave();
        s.bof = s.eof = true;
        NoCurrent();
    }
}

void Recordset::MoveLast()
{
    auto& s = S();
    s.Discard();
    if (!s.isTable) {
        s.cursor = long(s.rows.size()) - 1;
        if (s.rows.empty()) {
            // Puts the cursor where opening an empty result leaves it, rather than at -1.
            s.cursor = 0;
            NoCurrent();
        }
        return;
    }
    const bool found = s.LoadFirst({}, {}, true);
    s.Moved(ObservedMove::Last);
    if (!found) {
        s.Leave();
        s.bof = s.eof = true;
        NoCurrent();
    }
}

// The column list that pairs with KeyValues, entry by entry; a change in the order of one needs
// the same change in the other.
static std::vector<std::string> KeyNames(const RecordsetState& s)
{
    std::vector<std::string> names;
    for (int col : s.keyColumns)
        names.push_back(s.quotedFields[size_t(col)]);
    names.push_back("rowid");
    return names;
}

static std::vector<Value> KeyValues(const RecordsetState& s)
{
    std::vector<Value> values;
    for (int col : s.keyColumns)
        values.push_back(s.row[size_t(col)]);
    // The rowid makes the key unique. With two rows of index value 5 and rowids 3 and 8, a step on
    // from (5, 3) finds (5, 8); a condition on the index value alone would pass over it.
    values.push_back(Value(static_cast<long long>(s.rowid)));
    return values;
}

void Recordset::MoveNext()
{
    auto& s = S();
    s.Discard();
    if (!s.isTable) {
        // The cursor may step from the last row to one past it, which is Eof; only a further step
        // raises.
        if (s.cursor >= long(s.rows.size()))
            NoCurrent();
        ++s.cursor;
        return;
    }
    if (s.eof)
        NoCurrent();
    std::vector<Value> fromIndex, fromKey;
    int64_t fromRowid = 0;
    // Taken now because both TakeAhead and LoadFirst replace the current row.
    const bool leaving = s.LeavingFrom(fromIndex, fromRowid, fromKey);
    bool found = false;
    if (!s.hasKey) {
        found = s.LoadFirst({}, {}, false);  // from before the first record
    } else if (!s.TakeAhead(found)) {
        // A walk that goes on asks for twice as many rows each time.
        const bool walking = s.aheadChanges >= 0 && s.aheadAfter == s.rowid && s.aheadIndex == s.index;
        // The first step asks for 2 rows; when those are used up the next queries ask for 4, 8 and
        // so on up to 64. A short look thus reads little and a long walk needs few queries. The
        // test for a walk has to come before LoadFirst, which resets aheadChanges.
        const int rows = walking ? std::min(2 * s.aheadRead, 64) : 2;
        std::vector<Value> params;
        const std::string cond = KeyCondition(KeyNames(s), KeyValues(s), Cmp::Gt, s.KeyRequired(), params);
        found = s.LoadFirst(cond, params, false, rows);
        s.aheadRead = rows;
    }
    if (!found) {
        s.Leave();
        s.eof = true;
    }
    // With no row left behind, the step began before the first record and its outcome is simply
    // the first row.
    if (leaving)
        s.Moved(ObservedMove::Next, {}, std::move(fromIndex), fromRowid, std::move(fromKey));
    else
        s.Moved(ObservedMove::First);
}

void Recordset::MovePrevious()
{
    auto& s = S();
    s.Discard();
    if (!s.isTable) {
        if (s.cursor < 0 || s.rows.empty())
            NoCurrent();
        --s.cursor;
        return;
    }
    // Mirrors MoveNext with the order reversed, but fetches one row at a time: the rows read ahead
    // serve forward walks only.
    if (s.bof)
        NoCurrent();
    std::vector<Value> fromIndex, fromKey;
    int64_t fromRowid = 0;
    const bool leaving = s.LeavingFrom(fromIndex, fromRowid, fromKey);
    bool found;
    if (!s.hasKey) {
        found = s.LoadFirst({}, {}, true);  // from past the last record
    } else {
        std::vector<Value> params;
        const std::string cond = KeyCondition(KeyNames(s), KeyValues(s), Cmp::Lt, s.KeyRequired(), params);
        found = s.LoadFirst(cond, params, true);
    }
    if (!found) {
        s.Leave();
        s.bof = true;
    }
    if (leaving)
        s.Moved(ObservedMove::Previous, {}, std::move(fromIndex), fromRowid, std::move(fromKey));
    else
        s.Moved(ObservedMove::Last);
}

std::vector<std::vector<Value>> Recordset::TakeRows()
{
    auto& s = S();
    if (s.isTable)
        Raise(errInvalidOperation, "この Recordset では行をまとめて取り出せません。");
    std::vector<std::vector<Value>> taken;
    // A cursor before the first row takes everything; a cursor at 3 of 5 rows takes the last 2.
    // The rows are moved out and the rest dropped, so afterwards the recordset is empty and at its
    // end.
    const long from = std::max(s.cursor, 0L);
    if (from < long(s.rows.size()))
        taken.assign(std::make_move_iterator(s.rows.begin() + from), std::make_move_iterator(s.rows.end()));
    s.rows.clear();
    s.cursor = 0;
    return taken;
}

long Recordset::RecordCount() const
{
    auto& s = S();
    if (!s.isTable)
        return long(s.rows.size());
    // A table is counted afresh at each call and regardless of the index. The count query always
    // yields one row, so the result of Step needs no test.
    Connection& c = s.C();
    sqlite3_stmt* stmt = c.Prepare("SELECT count(*) FROM " + s.quoted);
    StatementRun run(c, stmt);
    run.Step(s.name);
    return long(sqlite3_column_int64(stmt, 0));
}

// ------------------------------------------------------------ index, seek

void Recordset::SetIndex(const std::string& indexName)
{
    auto& s = S();
    if (!s.isTable)
        Raise(errInvalidOperation, "この Recordset ではインデックスを設定できません。");
    // The position is kept: the current row stays current, and the next move goes on from it in
    // the new order.
    s.Discard();
    if (indexName.empty()) {
        s.index = -1;
        s.keyColumns.clear();
        return;
    }
    for (size_t i = 0; i < s.indexes.size(); ++i) {
        if (SameName(s.indexes[i].Name, indexName)) {
            // Gathered aside and assigned only when complete, so an index that names an unknown
            // field raises with the former index still in force.
            std::vector<int> cols;
            for (const auto& f : s.indexes[i].Fields)
                cols.push_back(s.FieldIndex(f));
            s.index = int(i);
            s.keyColumns = std::move(cols);
            return;
        }
    }
    Raise(errIndexNotFound, "'" + indexName + "' はテーブル '" + s.name + "' のインデックスではありません。");
}

std::string Recordset::Index() const
{
    const auto& s = S();
    return s.index < 0 ? std::string() : s.indexes[size_t(s.index)].Name;
}

void Recordset::Seek(const std::string& comparison, const std::vector<Value>& keys)
{
    auto& s = S();
    if (!s.isTable)
        Raise(errInvalidOperation, "この Recordset では Seek を実行できません。");
    const Cmp cmp = ParseComparison(comparison);
    if (s.index < 0)
        Raise(errNoCurrentIndex, "インデックスが設定されていないため、Seek を実行できません。");
    // Fewer keys than index fields are allowed and compare the leading fields only. In an index on
    // a and b, a Seek for = 5 reaches the first row with a = 5, and > 5 passes over all of them.
    if (keys.empty() || keys.size() > s.keyColumns.size())
        Raise(errInvalidOperation, "Seek のキーの数がインデックスのフィールドの数と合いません。");
    s.Discard();
    std::vector<std::string> names;
    for (size_t i = 0; i < keys.size(); ++i)
        names.push_back(s.quotedFields[size_t(s.keyColumns[i])]);
    std::vector<Value> params;
    const std::string cond = KeyCondition(names, keys, cmp, s.KeyRequired(), params);
    // For < and <= the nearest match is the last one in index order, so the search runs in
    // descending order and takes the first row it meets.
    const bool backward = cmp == Cmp::Lt || cmp == Cmp::Le;
    s.noMatch = !s.LoadFirst(cond, params, backward);
    if (s.noMatch) {
        // A failed Seek gives up the earlier position. A forward one then stands past the end,
        // where MovePrevious leads to the last record, and a backward one before the start, where
        // MoveNext leads to the first.
        s.Leave();
        s.bof = backward;
        s.eof = !backward;
    }
    s.Moved(ObservedMove::Seek, comparison, keys);
}

bool Recordset::NoMatch() const
{
    const auto& s = S();
    s.UseMove();
    // Only Seek sets this flag, so it goes on telling the result of the last Seek after other
    // moves.
    return s.noMatch;
}

// -------------------------------------------------------------- bookmarks

int64_t Recordset::Bookmark() const
{
    const auto& s = S();
    // A SQL recordset's bookmark is the place in its rows, a table's is the rowid; neither means
    // anything to the other kind.
    if (!s.isTable) {
        if (s.cursor < 0 || s.cursor >= long(s.rows.size()))
            NoCurrent();
        return s.cursor;
    }
    if (!s.hasCurrent)
        NoCurrent();
    return s.rowid;
}

void Recordset::SetBookmark(int64_t bookmark)
{
    auto& s = S();
    s.Discard();
    if (!s.isTable) {
        if (bookmark < 0 || bookmark >= int64_t(s.rows.size()))
            Raise(errInvalidOperation, "ブックマークが無効です。");
        s.cursor = long(bookmark);
        return;
    }
    // A jump to a row read before: its fields tell what it holds.
    s.movePending = false;
    // The index stays set, so the next move goes on from this row in its order. If the row is
    // gone, the former position stands.
    if (!s.LoadFirst("rowid = ?", {Value(static_cast<long long>(bookmark))}, false))
        Raise(errRecordDeleted, "ブックマークのレコードは削除されています。");
}

RowMark Recordset::Mark() const
{
    const auto& s = S();
    // During an edit Get answers from the buffer, not from the stored row, so no mark is given
    // then either.
    if (!s.isTable || !s.hasCurrent || s.editMode != dbEditNone) return {};
    ObservedTable* t = s.Observed();
    if (!t) return {};
    // The move that found the row must be kept before the mark is made, since the mark carries the
    // number of the walk it belongs to.
    s.UseMove();
    return {ReadRecorder::Current()->Serial(), t, s.ObservedCurrentRow(*t), CurrentWalk()};
}

// ----------------------------------------------------------------- fields

int Recordset::FieldCount() const
{
    return int(S().fields.size());
}

const FieldInfo& Recordset::Field(int position) const
{
    const auto& s = S();
    if (position < 0 || position >= int(s.fields.size()))
        Raise(errNotInCollection, "フィールド " + std::to_string(position) + " はこのコレクションにありません。");
    return s.fields[size_t(position)];
}

const FieldInfo& Recordset::Field(const std::string& fieldName) const
{
    const auto& s = S();
    return s.fields[size_t(s.FieldIndex(fieldName))];
}

Value Recordset::Get(const std::string& fieldName) const
{
    return Get(S().FieldIndex(fieldName));
}

Value Recordset::Get(int position) const
{
    const auto& s = S();
    // Called only for its range check, which raises on a position outside the fields.
    Field(position);
    if (s.editMode != dbEditNone)
        return s.buffer[size_t(position)];
    if (!s.isTable) {
        if (s.cursor < 0 || s.cursor >= long(s.rows.size()))
            NoCurrent();
        return s.rows[size_t(s.cursor)][size_t(position)];
    }
    if (!s.hasCurrent) {
        if (s.hasKey)
            Raise(errRecordDeleted, "レコードは削除されています。");
        NoCurrent();
    }
    // Reached only for a stored value of a table row: reads from the edit buffer, from SQL rows
    // and those that raise have left before this and record nothing.
    s.FieldRead(position);
    return s.row[size_t(position)];
}

void Recordset::Set(const std::string& fieldName, const Value& value)
{
    Set(S().FieldIndex(fieldName), value);
}

void Recordset::Set(int position, const Value& value)
{
    auto& s = S();
    const FieldInfo& field = Field(position);
    if (s.editMode == dbEditNone)
        Raise(errUpdateWithoutEdit, "AddNew または Edit を実行せずにフィールドの値を設定しようとしました。");
    // The value is converted to the field's type here rather than at Update, and the field is
    // marked as assigned only once that has succeeded.
    s.buffer[size_t(position)] = ConvertForField(field, value);
    s.assigned[size_t(position)] = true;
}

// ---------------------------------------------------------------- updates

void Recordset::AddNew()
{
    auto& s = S();
    s.RequireWritable();
    // The buffer starts with Nulls for Get to show, but as nothing is assigned yet, none of them
    // is written. The current record stays where it is.
    s.buffer.assign(s.fields.size(), Value());
    s.assigned.assign(s.fields.size(), false);
    s.editMode = dbEditAdd;
}

void Recordset::Edit()
{
    auto& s = S();
    s.RequireWritable();
    if (!s.hasCurrent) {
        if (s.hasKey)
            Raise(errRecordDeleted, "レコードは削除されています。");
        NoCurrent();
    }
    s.buffer = s.row;
    s.assigned.assign(s.fields.size(), false);
    s.editMode = dbEditInProgress;
}

void Recordset::Update()
{
    auto& s = S();
    if (s.editMode == dbEditNone)
        Raise(errUpdateWithoutEdit, "AddNew または Edit を実行せずに Update を実行しようとしました。");
    s.RequireWritable();
    Connection& c = s.C();
    std::string sql;
    std::vector<Value> params;
    if (s.editMode == dbEditAdd) {
        std::string cols, marks;
        for (size_t i = 0; i < s.fields.size(); ++i) {
            if (!s.assigned[i])
                continue;
            cols += (cols.empty() ? "" : ", ") + QuoteName(s.fields[i].Name);
            marks += marks.empty() ? "?" : ", ?";
            params.push_back(s.buffer[i]);
        }
        // An INSERT with an empty column list is not valid SQL, so a row with nothing assigned
        // needs the DEFAULT VALUES form.
        sql = cols.empty() ? "INSERT INTO " + s.quoted + " DEFAULT VALUES"
                           : "INSERT INTO " + s.quoted + " (" + cols + ") VALUES (" + marks + ")";
    } else {
        std::string sets;
        for (size_t i = 0; i < s.fields.size(); ++i) {
            if (!s.assigned[i])
                continue;
            sets += (sets.empty() ? "" : ", ") + QuoteName(s.fields[i].Name) + " = ?";
            params.push_back(s.buffer[i]);
        }
        // An edit that assigned nothing ends without touching the file, so the rows read ahead
        // remain usable too.
        if (sets.empty()) {
            s.Discard();
            return;
        }
        sql = "UPDATE " + s.quoted + " SET " + sets + " WHERE rowid = ?";
        params.push_back(Value(static_cast<long long>(s.rowid)));
    }
    sqlite3_stmt* stmt = c.Prepare(sql);
    for (size_t i = 0; i < params.size(); ++i)
        Bind(c.db, stmt, int(i + 1), params[i]);
    {
        // The block ends this run before LoadFirst below starts a statement of its own.
        StatementRun run(c, stmt);
        run.Step(s.name);  // an error keeps the edit pending, as it was
    }
    // Noted before Discard, which resets the mode.
    const bool edited = s.editMode == dbEditInProgress;
    s.Discard();
    // Reads the row back so that it holds what the file now stores. An added row is not made
    // current; the recordset stays on the record it was on.
    if (edited && !s.LoadFirst("rowid = ?", {Value(static_cast<long long>(s.rowid))}, false))
        s.Leave();
}

void Recordset::CancelUpdate()
{
    auto& s = S();
    if (s.editMode == dbEditNone)
        Raise(errUpdateWithoutEdit, "AddNew または Edit を実行せずに CancelUpdate を実行しようとしました。");
    s.Discard();
}

void Recordset::Delete()
{
    auto& s = S();
    s.RequireWritable();
    // A second Delete on the same position ends here with errRecordDeleted, because the key is
    // still kept.
    if (!s.hasCurrent) {
        if (s.hasKey)
            Raise(errRecordDeleted, "レコードは削除されています。");
        NoCurrent();
    }
    s.Discard();
    Connection& c = s.C();
    sqlite3_stmt* stmt = c.Prepare("DELETE FROM " + s.quoted + " WHERE rowid = ?");
    Bind(c.db, stmt, 1, Value(static_cast<long long>(s.rowid)));
    StatementRun run(c, stmt);
    run.Step(s.name);
    s.hasCurrent = false;  // the key stays: the next move goes on from here
}

int Recordset::EditMode() const
{
    return S().editMode;
}

// ------------------------------------------------------ opening recordsets

Recordset Database::OpenTable(const std::string& table)
{
    if (!s_ || !s_->open)
        Raise(errObjectClosed, "データベースは閉じられています。");
    Connection& c = s_->C();
    auto st = std::make_unique<RecordsetState>();
    st->db = s_;
    const std::shared_ptr<const Connection::TableSchema> known = KnownTable(c, table);
    if (!known)
        Raise(errTableNotFound, "テーブル '" + table + "' が見つかりません。");
    st->name = known->name;
    st->quoted = QuoteName(st->name);
    // The fields and indexes are copied, so the recordset does not depend on how long the
    // connection keeps its schema.
    st->fields = known->fields;
    for (const FieldInfo& f : st->fields)
        st->quotedFields.push_back(QuoteName(f.Name));
    st->indexes = known->indexes;
    st->isTable = true;
    // No index is set yet, so this is the row with the lowest rowid. The names and fields above
    // must be filled in before, as LoadFirst builds its SQL from them.
    if (!st->LoadFirst({}, {}, false)) {
        st->bof = st->eof = true;
        st->Leave();
    }
    st->Moved(ObservedMove::First);
    return Recordset(std::move(st));
}

Recordset Database::OpenRecordset(const std::string& sql, const std::vector<Value>& parameters)
{
    if (!s_ || !s_->open)
        Raise(errObjectClosed, "データベースは閉じられています。");
    Connection& c = s_->C();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(c.db, sql.c_str(), int(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK)
        RaiseSqlite(c.db, rc, "SQL");
    // Finalizes the statement on every way out, including the checks below that raise.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
    bool trailing = false;
    // SQLite compiles only the first statement and points at the rest. Blanks and semicolons may
    // follow; SELECT 1; SELECT 2 leaves a second statement and is refused.
    for (const char* p = tail; p && *p; ++p)
        trailing = trailing || !(*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ';');
    // The pointer is null when the text holds no statement at all, for example when it is empty.
    if (!stmt || trailing || !sqlite3_stmt_readonly(stmt))
        Raise(errInvalidOperation, "SELECT 以外の SQL ステートメントは実行できません。");
    if (int(parameters.size()) != sqlite3_bind_parameter_count(stmt))
        Raise(errInvalidOperation, "SQL のパラメータの数が合いません。");
    for (size_t i = 0; i < parameters.size(); ++i)
        Bind(c.db, stmt, int(i + 1), parameters[i]);

    auto st = std::make_unique<RecordsetState>();
    st->db = s_;
    st->isTable = false;
    st->name = sql;
    const int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < columns; ++i) {
        // An expression column such as count(*) has no declared type and gives a null pointer,
        // which is passed on as an empty text.
        const char* declared = sqlite3_column_decltype(stmt, i);
        st->fields.push_back(ParseFieldType(sqlite3_column_name(stmt, i), declared ? declared : "", false));
    }
    // All rows are fetched now, so the result is fixed at this moment: later writes do not show in
    // it, and no statement stays open while the caller walks it.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Value> r;
        r.reserve(size_t(columns));
        for (int i = 0; i < columns; ++i)
            r.push_back(Column(stmt, i));
        st->rows.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE)
        RaiseSqlite(c.db, rc, "SQL");
    // The recordset opens on its first row; with no rows, the same value already means Eof.
    st->cursor = 0;
    return Recordset(std::move(st));
}

}  // namespace dao
