#pragma once
// What a calculation reads of one database file, kept as it reads it, so
// that its results can later be judged against the file as it stands then.
//
// While a ReadRecorder lives on a thread (the latest one made, until it
// ends), every table recordset on its file tells it:
// - each field of a row that the program reads (Get), with the row's key
//   (the fields of the table's unique index "MainKey") and its value; the
//   key's own fields tell nothing a move does not (a walk reads the key of
//   the row past its end to see that it is past it);
// - each move whose outcome the program uses (a Seek, MoveFirst, MoveNext
//   ... followed by a read of the row, or by NoMatch, Eof or Bof): the index
//   it moved in, from where, and the row it reached, or none. A row added or
//   taken away where a walk went (between two rows it passed, before the
//   first it found, in place of the one a seek missed) changes such a move;
//   a row beyond where the walk stopped does not.
// A move made and left unused (the first row a table opens on, before a
// seek) is no read. Recordsets over SQL statements are not kept: the
// calculations read table recordsets only.
//
// An UnrecordedReads in scope keeps nothing on its thread: reads that judge
// (a check that names what it finds, the figures the project keeps a copy
// of, a comparison) rather than feed a result. A ProvisionalReads in scope
// keeps the moves, but the fields it reads only as read provisionally: a
// reader that takes a whole kind of rows at once (every figure of every
// model, of which a run uses a few) marks each row (Recordset::Mark), and a
// field counts as read once the run takes it (Confirm).
#include "platform/dao.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dao {

// A move whose outcome was used, in the terms the file can be asked again.
struct ObservedMove {
    enum Kind : int { First = 0, Last = 1, Next = 2, Previous = 3, Seek = 4 };
    std::string Index;             // the index moved in; empty: the stored order
    int Move = First;
    std::string Comparison;        // Seek: "=", ">=", ">", "<=", "<"
    std::vector<Value> Keys;       // Seek: the key values; Next/Previous: the index fields of the row left
    int64_t FromRowid = 0;         // Next/Previous: the row left
    std::vector<Value> FromKey;    // Next/Previous: its MainKey values
    bool Found = false;
    std::vector<Value> Reached;    // the MainKey values of the row reached
    // Next/Previous: how many leading fields of the index the row reached
    // shares with the row left (0 where none was reached).
    int Shared = 0;
};

// A row some field of which was read.
struct ObservedRow {
    std::vector<Value> Key;       // MainKey values
    std::vector<Value> Values;    // every field as it stood when first read
    std::vector<bool> Read;       // which fields were read
    std::vector<bool> Seen;       // which fields were read provisionally (ConfirmSeen)
    // The last row of a list its reader took whole, where what the run made
    // of the list counts on its ending there (ConfirmListEnd).
    bool ListEnd = false;
};

// A row read provisionally, for Confirm: empty where no recorder kept it.
struct RowMark {
    uint64_t Serial = 0;
    struct ObservedTable* Table = nullptr;
    ObservedRow* Row = nullptr;
    int Walk = -1;  // the walk that found it, whose moves count with it; -1 none
};

struct ObservedTable {
    std::string Name;                  // as stored
    std::vector<FieldInfo> Fields;
    std::vector<int> KeyColumns;       // the MainKey's fields, in key order
    std::unordered_map<int64_t, ObservedRow> Rows;  // by rowid
    std::map<std::string, ObservedMove> Moves;      // one of each
    // Confirm's look-up of a field by the name its caller keeps; -1 none.
    std::unordered_map<const char*, int> FieldAt;
};

class ReadRecorder {
public:
    // Keeps the reads of the database file at `path` (none when it cannot be found).
    explicit ReadRecorder(const std::string& path);
    ~ReadRecorder();
    ReadRecorder(const ReadRecorder&) = delete;
    ReadRecorder& operator=(const ReadRecorder&) = delete;

    // The tables read, by stored name.
    const std::map<std::string, ObservedTable>& Tables() const { return tables_; }

    // For the database layer: the table a recordset on `canonicalPath` reads
    // into, or nullptr when this recorder does not keep that file.
    ObservedTable* TableOf(const std::string& canonicalPath, const std::string& table,
                           const std::vector<FieldInfo>& fields, const std::vector<IndexInfo>& indexes);
    uint64_t Serial() const { return serial_; }

    // The recorder that keeps this thread's reads now; nullptr none (or
    // while an UnrecordedReads is in scope).
    static ReadRecorder* Current();
    // Whether the reads now are provisional (a ProvisionalReads in scope).
    static bool Provisional();
    // Whether a move made now counts for nothing (a provisional walk that
    // never counts), so that the database layer need not describe it.
    static bool DropsMoves();

    // For the database layer: a move whose outcome was used, kept in its
    // table, or with the provisional walk under way.
    void KeepMove(ObservedTable& table, std::string key, ObservedMove move);
    // A provisional walk begun; its moves count once ConfirmWalk names it.
    int NewWalk();
    void ConfirmWalk(int walk);

private:
    struct Walk {
        bool Confirmed = false;
        std::vector<std::tuple<ObservedTable*, std::string, ObservedMove>> Moves;
    };
    std::string path_;
    uint64_t serial_;
    ReadRecorder* outer_;
    std::map<std::string, ObservedTable> tables_;
    std::vector<Walk> walks_;
};

class UnrecordedReads {
public:
    UnrecordedReads();
    ~UnrecordedReads();
    UnrecordedReads(const UnrecordedReads&) = delete;
    UnrecordedReads& operator=(const UnrecordedReads&) = delete;
};

class ProvisionalReads {
public:
    // How the moves made while it is in scope count: with the rows (a walk
    // that finds the rows a run chooses from counts once one of them does),
    // or never (a walk that fills slots a run then takes by their keys).
    enum class Walk { WithRows, Never };
    explicit ProvisionalReads(Walk walk = Walk::WithRows);
    ~ProvisionalReads();
    ProvisionalReads(const ProvisionalReads&) = delete;
    ProvisionalReads& operator=(const ProvisionalReads&) = delete;

private:
    int outer_;
};

// Field `field` (a name that lives as long as the program: a literal) of
// the row `mark` names counts as read, with the value it
// held when the row was read, and so does the walk that found the row;
// nothing where the mark's recorder no longer keeps this thread's reads, or
// while the reads are provisional (the reader that marked the rows judging
// them among themselves). True where it now counts as read: asking again
// for the same mark and field changes nothing.
bool Confirm(const RowMark& mark, const char* field);

// Every field of the row `mark` names that its reader read provisionally
// counts as read, as Confirm does for one: a row read whole into a slot,
// taken whole once the run uses the slot.
void ConfirmSeen(const RowMark& mark);

// The row `mark` names was the last of the list its reader took whole, and
// the run's outcome counts on the list ending there (a choice that compared
// every row of it): a row added after it is a list the run did not take.
// Nothing where the mark's recorder no longer keeps this thread's reads.
void ConfirmListEnd(const RowMark& mark);

// Whether `a` sorts before (<0), with (0) or after (>0) `b` as the file's
// indexes order values: Null first, then numbers by value, then texts byte
// by byte.
int CompareValues(const Value& a, const Value& b);

}  // namespace dao
