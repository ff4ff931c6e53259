#pragma once
// Shared by the files of the database layer only.
#include "platform/dao.h"

#include <sqlite3.h>
#include <sys/types.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace dao {

[[noreturn]] void Raise(int number, const std::string& description);
// Raises the engine error of an SQLite result code; context names the object.
[[noreturn]] void RaiseSqlite(sqlite3* db, int rc, const std::string& context);

std::string QuoteName(const std::string& name);
bool SameName(const std::string& a, const std::string& b);  // ASCII case ignored
FieldInfo ParseFieldType(const std::string& name, const std::string& declared, bool notNull);
// The value converted to the field's type, or the engine's error.
Value ConvertForField(const FieldInfo& field, const Value& value);
void Bind(sqlite3* db, sqlite3_stmt* stmt, int index, const Value& value);
Value Column(sqlite3_stmt* stmt, int column);

// The sidecar lock "<path>.lck" of one file, taken once per process and
// shared by the file's connection and the holds on it (two descriptors of one
// lock file would lock each other out). Released when the last user drops it.
struct SidecarLock {
    std::string path;  // canonical path of the database file
    int fd = -1;
    int mode = 0;      // 0, LOCK_SH or LOCK_EX
    pid_t pid = 0;

    ~SidecarLock();
};

// The file's lock of this process, taken or upgraded to exclusive as asked;
// errFileInUse when another process holds it against us. readOnly lets a
// folder where no lock file can be made go without one (fd stays -1).
std::shared_ptr<SidecarLock> AcquireLock(const std::string& canonical, const std::string& shownName,
                                         bool exclusive, bool readOnly);

// One SQLite connection per file and process, shared by every handle that
// opens the file; it holds the sidecar lock and an open transaction that is
// committed when the connection is finished.
struct Connection {
    std::string path;      // canonical path
    sqlite3* db = nullptr;
    std::shared_ptr<SidecarLock> lock;
    bool writable = false;
    pid_t pid = 0;
    int savepoints = 0;    // workspace levels this connection takes part in
    bool inTransaction = false;
    // Rows changed when the connection's own transaction began, and whether
    // it changed any before the outermost workspace transaction began.
    long long changesAtBegin = 0;
    bool changedBeforeWorkspace = false;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    // Each table's columns and indexes as read, valid while the file's
    // schema version stays the one they were read at: a table opened again
    // and again (a model's kind per line) reads its schema once.
    struct TableSchema {
        std::string name;  // as stored
        std::vector<FieldInfo> fields;
        std::vector<IndexInfo> indexes;
    };
    // The tables of one schema (the file's sqlite_master, word for word),
    // shared by every connection, now or later, to a file that has it: a
    // run opens the master afresh and would otherwise read every table's
    // columns and indexes again.
    struct SchemaTables {
        std::mutex lock;
        std::map<std::string, std::shared_ptr<const TableSchema>> byName;  // by the name asked for
    };
    long long schemaVersion = -1;
    std::shared_ptr<SchemaTables> schema;
    // Moves on every statement run through Exec and every end of the
    // connection's transaction: rows read before may since have changed.
    long long epoch = 0;

    ~Connection();
    void Exec(const std::string& sql);
    // A cached prepared statement, reset and with its bindings cleared.
    sqlite3_stmt* Prepare(const std::string& sql);
    // Commits the connection's own transaction; an error when that fails.
    void Finish();
};

// The columns and indexes of `table` (any case) as the file holds them now;
// nullptr where it has no such table.
std::shared_ptr<const Connection::TableSchema> KnownTable(Connection& c, const std::string& table);

struct DatabaseState {
    std::shared_ptr<Connection> conn;
    std::string name;
    bool readOnly = false;
    bool open = false;

    Connection& C() const;  // errObjectClosed once closed
};

// The provisional walk under way on this thread (dao_reads.h); negative none.
int CurrentWalk();

// Runs a statement to its end, resetting it whatever happens.
class StatementRun {
public:
    StatementRun(Connection& c, sqlite3_stmt* stmt) : c_(c), stmt_(stmt) {}
    ~StatementRun() { sqlite3_reset(stmt_); }
    bool Step(const std::string& context);  // true on a row
private:
    Connection& c_;
    sqlite3_stmt* stmt_;
};

std::vector<FieldInfo> ReadFields(Connection& c, const std::string& table);
std::vector<IndexInfo> ReadIndexes(Connection& c, const std::string& table);
// The table's name as stored, or empty when there is no such table.
std::string FindTable(Connection& c, const std::string& table);

}  // namespace dao
