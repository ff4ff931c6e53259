#pragma once
// Cursor-style access to the master database, a file in SQLite format.
//
// Database: opened by path, exclusively and/or read-only. An exclusive open
// takes a non-blocking lock on the sidecar file "<path>.lck", so a second
// opener in another process fails at once with the engine's error; within one
// process the opens of one file share one connection and are counted.
// Every connection works inside a transaction of its own that is committed
// when the last handle on the file closes; Close reports a failure to store.
//
// Recordset: a table opened directly ("table recordset"), ordered by its
// current index and positioned with Seek and the Move operations, or the rows
// of an SQL SELECT whose values are bound as parameters (read-only).
// Keyed moves start from the key of the current record, so MoveNext after a
// Delete reaches the record that followed the deleted one, and a move after a
// key change goes on from the record's new place.
//
// Index names: SQLite's index names are global to a file, so the schema names
// each index "<table>.<name>" and this layer shows it as <name> ("MainKey").
// Table and field names come from the program, never from outside; values
// reach SQL only as bound parameters.
//
// Every failure raises dao::Error, a VrkError carrying the engine's error
// number and a Japanese text that callers may show as it stands.
#include "base/VrkError.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace dao {

// Error numbers, as the engine numbers them.
enum ErrorNumber : int {
    errInvalidUseOfNull = 94,
    errTypeMismatch = 13,
    errIndexNotFound = 3015,
    errNoCurrentIndex = 3019,
    errUpdateWithoutEdit = 3020,
    errNoCurrentRecord = 3021,
    errDuplicateKey = 3022,
    errFileNotFound = 3024,
    errReadOnly = 3027,
    errNoTransaction = 3034,
    errFileInUse = 3045,
    errCannotOpen = 3051,
    errNullKey = 3058,
    errTableNotFound = 3078,
    errFieldTooSmall = 3163,
    errRecordDeleted = 3167,
    errInvalidOperation = 3219,
    errNotInCollection = 3265,
    errTableLocked = 3262,
    errNotUpdatable = 3326,
    errNotDatabase = 3343,
    errNumericOverflow = 3349,
    errObjectClosed = 3420,
    errConversion = 3421,
    errEngine = 3000,
};

class Error : public VrkError {
public:
    Error(int number, const std::string& description) : VrkError(description), number_(number) {}
    int Number() const { return number_; }
    const char* Description() const { return what(); }

private:
    int number_;
};

// A field value: Null, a whole number, a real number or a text (UTF-8).
class Value {
public:
    Value() = default;  // Null
    Value(int v) : v_(int64_t(v)) {}
    Value(long v) : v_(int64_t(v)) {}
    Value(long long v) : v_(int64_t(v)) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}

    bool IsNull() const { return v_.index() == 0; }
    bool IsInteger() const { return v_.index() == 1; }
    bool IsReal() const { return v_.index() == 2; }
    bool IsNumber() const { return IsInteger() || IsReal(); }
    bool IsText() const { return v_.index() == 3; }

    // The number; a text must hold a whole number text (blanks around it
    // allowed) or raises errTypeMismatch; Null raises errInvalidUseOfNull.
    double ToDouble() const;
    // The number rounded to the nearest whole number, halves to even.
    int64_t ToLong() const;
    // The text; a number in general form (up to 15 significant digits, no
    // trailing zeros); Null gives an empty text.
    std::string ToString() const;

    bool operator==(const Value& other) const { return v_ == other.v_; }

    const std::variant<std::monostate, int64_t, double, std::string>& Raw() const { return v_; }

private:
    std::variant<std::monostate, int64_t, double, std::string> v_;
};

// Field types, numbered as the engine numbers them.
enum FieldType : int {
    dbInteger = 3,  // 16-bit
    dbLong = 4,     // 32-bit
    dbDouble = 7,
    dbText = 10,    // Size: most Shift-JIS bytes
    dbMemo = 12,    // text without a size
};

struct FieldInfo {
    std::string Name;
    int Type = dbText;
    int Size = 0;          // defined size of a text field; bytes of a number
    bool Required = false;  // Null not allowed (key fields)
};

struct IndexInfo {
    std::string Name;                 // "MainKey", "Order", ...
    std::vector<std::string> Fields;  // in key order
    bool Unique = false;
    bool Primary = false;  // the index named "MainKey"
};

enum EditModeType : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

struct DatabaseState;
struct RecordsetState;
struct RowMark;  // dao_reads.h

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    bool IsOpen() const;
    void Close();  // discards a pending AddNew or Edit
    // Table name (table recordsets) or the SQL text.
    std::string Name() const;

    // Position. Eof/Bof are true past the last / before the first record;
    // both are true on an empty recordset.
    bool Eof() const;
    bool Bof() const;
    // Raise errNoCurrentRecord on an empty recordset, past the end (MoveNext)
    // or before the start (MovePrevious).
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    long RecordCount() const;
    // The rows of an SQL recordset from the current one on, handed over
    // whole (each row's fields in order); the recordset is then past its
    // end. For a reader that keeps every row: no copy of each value.
    std::vector<std::vector<Value>> TakeRows();

    // Current index of a table recordset by name; empty for the stored order.
    // The current record stays current.
    void SetIndex(const std::string& name);
    std::string Index() const;
    // Seeks in the current index with "=", ">=", ">", "<=" or "<" on the key
    // values given in the index's field order; fewer values than the index
    // has fields compare on the leading fields. "=", ">=" and ">" find the
    // first such record in index order, "<=" and "<" the last. On success the
    // record found is current and NoMatch is false; otherwise there is no
    // current record and NoMatch is true.
    void Seek(const std::string& comparison, const std::vector<Value>& keys);
    bool NoMatch() const;

    // The current record of a table recordset as the thread's ReadRecorder
    // keeps it, for a field to be confirmed read later (dao_reads.h); an
    // empty mark where none keeps it.
    RowMark Mark() const;

    // The current record's bookmark; making it current again.
    int64_t Bookmark() const;
    void SetBookmark(int64_t bookmark);

    // Fields of the current record (or of the record being added or edited).
    // Names match whatever their ASCII case; an unknown name raises
    // errNotInCollection, reading without a current record errNoCurrentRecord.
    int FieldCount() const;
    const FieldInfo& Field(int position) const;
    const FieldInfo& Field(const std::string& name) const;
    Value Get(const std::string& name) const;
    Value Get(int position) const;
    Value operator[](const std::string& name) const { return Get(name); }
    // Sets a field of the record being added or edited, converted to the
    // field's type: numbers round to whole numbers for Integer and Long
    // (halves to even) and raise errNumericOverflow beyond their range, a text
    // for a number must be a number text (errConversion), a text longer than
    // the field's size in Shift-JIS bytes raises errFieldTooSmall.
    void Set(const std::string& name, const Value& value);
    void Set(int position, const Value& value);

    // AddNew starts a new record with every field Null; Edit copies the
    // current record; Update stores either (after AddNew the record current
    // before it stays current; after Edit the edited record stays current, at
    // its new place in the index); CancelUpdate drops it. Delete removes the
    // current record and leaves no current record. Writes on a read-only
    // database raise errReadOnly.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const;

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<RecordsetState> state);
    RecordsetState& S() const;
    std::unique_ptr<RecordsetState> s_;
};

class Database {
public:
    Database();
    // Opens the file; see Open.
    Database(const std::string& path, bool exclusive, bool readOnly);
    ~Database();  // closes; a failure to store is lost, so call Close
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    // Opens an existing database file. A file held exclusively by another
    // process, or held at all when exclusive is asked, raises errFileInUse;
    // a missing file errFileNotFound; a file that is no database errNotDatabase.
    void Open(const std::string& path, bool exclusive, bool readOnly);
    // Opens a file from outside the program (an import source) exclusively
    // with the engine's read-only flag: nothing is ever written to it, not
    // even the recovery of a left-over journal, and its schema may call no
    // function of the program. A file this process has open for writing
    // raises errFileInUse.
    void OpenForeign(const std::string& path);
    // Closes this handle; the last handle on a file stores its changes (an
    // error when that fails) and releases the lock. Inside a workspace
    // transaction the file stays held until the transaction ends.
    void Close();
    bool IsOpen() const;
    const std::string& Name() const;  // the path as opened
    bool ReadOnly() const;
    bool Transactions() const { return true; }

    // A table recordset on the first record, in stored order (no index).
    Recordset OpenTable(const std::string& table);
    // The rows of one SELECT statement; each "?" takes the next parameter.
    // Only statements that read are accepted (errInvalidOperation otherwise).
    Recordset OpenRecordset(const std::string& sql, const std::vector<Value>& parameters = {});

    // Metadata. Tables in the order they were created, SQLite's own excluded.
    std::vector<std::string> TableNames() const;
    bool TableExists(const std::string& table) const;
    std::vector<FieldInfo> Fields(const std::string& table) const;
    std::vector<IndexInfo> Indexes(const std::string& table) const;

private:
    void OpenFile(const std::string& path, bool exclusive, bool readOnly, bool foreign);
    std::shared_ptr<DatabaseState> s_;
};

struct SidecarLock;

// A hold on a file's sidecar lock without opening the file, which need not
// exist yet: while it lasts, no other process can open the file (exclusive)
// or open it exclusively (shared). This process's own opens of the file share
// the hold, as they share each other's; the lock goes when the hold and the
// last open are gone.
class FileHold {
public:
    FileHold();
    // Takes the hold; see Take.
    FileHold(const std::string& path, bool exclusive);
    ~FileHold();
    FileHold(FileHold&&) noexcept;
    FileHold& operator=(FileHold&&) noexcept;

    // errFileInUse when another process holds the file against it,
    // errCannotOpen when no lock file can be made beside it.
    void Take(const std::string& path, bool exclusive);
    void Release();
    bool Held() const;

private:
    std::shared_ptr<SidecarLock> lock_;
};

// The engine's default workspace: transactions span every database open in
// the process, and those opened while one is pending. Nested up to any depth.
// A database closed inside a transaction stays held (lock included) until the
// outermost transaction ends, so a rollback also undoes its changes.
void BeginTrans();
void CommitTrans();  // errNoTransaction without BeginTrans
void Rollback();     // errNoTransaction without BeginTrans
int TransactionLevel();
// A file whose connection is dropped (the program ends) inside a workspace
// transaction that was never ended loses what was written in it: the engine
// rolls it back, it never stores half a save.

// A workspace transaction for the length of a scope, as every save that
// writes more than once uses it: Commit ends it; leaving the scope in any
// other way (an exception) rolls it back.
class Transaction {
public:
    Transaction() { BeginTrans(); }
    ~Transaction()
    {
        if (done_) return;
        try {
            Rollback();
        } catch (...) {
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit()
    {
        done_ = true;
        CommitTrans();
    }

private:
    bool done_ = false;
};

}  // namespace dao
