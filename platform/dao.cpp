/*
 * Gives the program DAO-style access to SQLite files. A registry keeps one Connection per
 * canonical path, shared by the Database objects this process opens on it and covered by a flock
 * on a ".lck" file beside the database. A connection sits in an open transaction from Connect
 * onwards, which is committed when its last user lets go; workspace transactions are savepoints
 * laid over all live connections. Values and column types are converted between SQLite's forms and
 * the field types here, and failures leave as numbered errors. Table descriptions are cached by
 * schema text and shared between connections.
 */
#include "platform/dao_internal.h"

#include "base/FileLock.h"
#include "base/NumberText.h"
#include "base/cp932.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dao {

// ------------------------------------------------------------------ errors

void Raise(int number, const std::string& description)
{
    throw Error(number, description);
}

void RaiseSqlite(sqlite3* db, int rc, const std::string& context)
{
    // The extended code tells a duplicate key from a Null in a required column; both share one
    // primary code. Without a handle only rc is known.
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        Raise(errDuplicateKey, "インデックスまたは主キーに重複する値があるため、テーブル '" + context +
                                   "' にレコードを保存できません。");
    case SQLITE_CONSTRAINT_NOTNULL:
        Raise(errNullKey, "インデックスまたは主キーのフィールドに Null 値は格納できません。(" + context + ")");
    default:
        break;
    }
    // The low byte is the primary code, so variants fall together: SQLITE_BUSY_SNAPSHOT, 517,
    // gives 5, which is SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        Raise(errTableLocked, "'" + context + "' は他の接続がロックしているため使用できません。");
    case SQLITE_READONLY:
        Raise(errReadOnly, "データベースは読み取り専用のため、更新できません。");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        Raise(errNotDatabase, "'" + context + "' はデータベースとして認識できない形式か、壊れています。");
    case SQLITE_CANTOPEN:
        Raise(errCannotOpen, "ファイル '" + context + "' を開けません。");
    case SQLITE_FULL: {
        // The user frees space on that disk: say which file and folder.
        std::string text = "ディスクがいっぱいのため、データベースに書き込めません。";
        const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
        // SQLite gives an empty name for a database that is not backed by a file, and then the
        // message names no path.
        if (file && *file) {
            const std::string path = file;
            const std::size_t slash = path.rfind('/');
            text += "\r\n\r\nファイル: " + path;
            if (slash != std::string::npos) text += "\r\nフォルダー: " + path.substr(0, slash + 1);
        }
        Raise(errEngine, text);
    }
    default:
        Raise(errEngine, "データベース エンジンのエラーです。(" + detail + ")");
    }
}

// ------------------------------------------------------------------- names

std::string QuoteName(const std::string& name)
{
    std::string q = "\"";
    for (char c : name) {
        // A quote inside a name is doubled, so a"b becomes "a""b" and stays one identifier in the
        // SQL.
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

bool SameName(const std::string& a, const std::string& b)
{
    // Only ASCII letters are folded, as SQLite's NOCASE does, so equal names have equal byte
    // lengths and other characters must match byte for byte.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x < 0x80 && y < 0x80) {
            // ASCII only: std::tolower goes through the locale on every call.
            if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + ('a' - 'A'));
            if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + ('a' - 'A'));
            if (x != y)
                return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

// ------------------------------------------------------------------ values

namespace {

std::string TrimBlanks(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A whole number text to a double; false when the text is not a number.
bool ParseNumber(const std::string& text, double& out)
{
    const std::string t = TrimBlanks(text);
    if (t.empty())
        return false;
    // strtod would also take hexadecimal, "inf" and "nan": only decimal here.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(t.c_str(), &end);
    // The whole text must be used up, which refuses "1e" and "1-2"; ERANGE refuses values a double
    // cannot hold, such as "1e999".
    return end == t.c_str() + t.size() && errno != ERANGE;
}

}  // namespace

double Value::ToDouble() const
{
    // The variant's index is the value's kind: 0 Null, 1 integer, 2 real, 3 text. ToString and
    // Bind rely on the same order.
    switch (v_.index()) {
    case 0:
        Raise(errInvalidUseOfNull, "Null の使い方が不正です。");
    case 1:
        return double(std::get<1>(v_));
    case 2:
        return std::get<2>(v_);
    default: {
        double d;
        if (!ParseNumber(std::get<3>(v_), d))
            Raise(errTypeMismatch, "型が一致しません。");
        return d;
    }
    }
}

int64_t Value::ToLong() const
{
    // Integers are returned directly, because a detour through double would lose digits above
    // 2^53.
    if (IsInteger())
        return std::get<1>(v_);
    const double d = std::nearbyint(ToDouble());  // halves to even
    // The upper bound is 2^63 and excluded, since the largest int64_t has no exact double. The
    // negated test also catches NaN, for which both comparisons are false.
    if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18))
        Raise(6, RuntimeError::Overflow);
    return int64_t(d);
}

std::string Value::ToString() const
{
    switch (v_.index()) {
    case 0:
        return {};
    case 1:
        return std::to_string(std::get<1>(v_));
    case 2:
        return NumberText(std::get<2>(v_));
    default:
        return std::get<3>(v_);
    }
}

FieldInfo ParseFieldType(const std::string& name, const std::string& declared, bool notNull)
{
    FieldInfo f;
    f.Name = name;
    f.Required = notNull;
    std::string t;
    for (char c : declared)
        t += char(std::toupper(static_cast<unsigned char>(c)));
    const size_t paren = t.find('(');
    const std::string base = TrimBlanks(t.substr(0, paren));
    // Tested before the search for "INT", which "SMALLINT" also contains; in the other order a
    // 2-byte field would be taken for a 4-byte one.
    if (base == "SMALLINT" || base == "SHORT") {
        f.Type = dbInteger;
        f.Size = 2;
    } else if (base.find("INT") != std::string::npos || base == "LONG") {
        f.Type = dbLong;
        f.Size = 4;
    } else if (base.find("DOUB") != std::string::npos || base.find("REAL") != std::string::npos ||
               base.find("FLOA") != std::string::npos || base == "NUMERIC") {
        f.Type = dbDouble;
        // Any other type with a parenthesis is text of that length: "VARCHAR(50)" gives dbText
        // with Size 50, while plain "TEXT" falls through to dbMemo. "NUMERIC(10,2)" was already
        // taken as a double above, because base stops at the parenthesis.
        f.Size = 8;
    } else if (paren != std::string::npos) {
        f.Type = dbText;
        f.Size = std::atoi(t.c_str() + paren + 1);
    } else {
        f.Type = dbMemo;
        f.Size = 0;
    }
    return f;
}

Value ConvertForField(const FieldInfo& field, const Value& value)
{
    // Null passes for any field, even a required one; a NOT NULL column refuses it later, when
    // SQLite stores the row.
    if (value.IsNull())
        return value;
    switch (field.Type) {
    case dbInteger:
    case dbLong: {
        double d;
        if (value.IsText()) {
            if (!ParseNumber(value.ToString(), d))
                Raise(errConversion, "フィールド '" + field.Name + "' へのデータ型の変換エラーです。");
        } else {
            d = value.IsInteger() ? double(std::get<1>(value.Raw())) : std::get<2>(value.Raw());
        }
        // Rounded before the range check, with halves going to even: for dbInteger 32767.4 becomes
        // 32767 and fits, while 32767.5 becomes 32768 and overflows. NaN fails the negated test as
        // well.
        const double r = std::nearbyint(d);
        const double lo = field.Type == dbInteger ? -32768.0 : -2147483648.0;
        const double hi = field.Type == dbInteger ? 32767.0 : 2147483647.0;
        if (!(r >= lo && r <= hi))
            Raise(errNumericOverflow, "フィールド '" + field.Name + "' の数値がオーバーフローしました。");
        return Value(static_cast<long long>(r));
    }
    case dbDouble: {
        if (value.IsReal())
            return value;
        if (value.IsInteger())
            return Value(double(std::get<1>(value.Raw())));
        double d;
        if (!ParseNumber(value.ToString(), d))
            Raise(errConversion, "フィールド '" + field.Name + "' へのデータ型の変換エラーです。");
        return Value(d);
    }
    default: {
        std::string text = value.ToString();
        // Size counts Shift-JIS bytes, not UTF-8 bytes or characters: two kanji take 4 bytes here
        // although they take 6 in UTF-8, so they fit a field of size 4. A size of 0 sets no limit.
        if (field.Type == dbText && field.Size > 0 && long(cp932::ToSjis(text).size()) > field.Size)
            Raise(errFieldTooSmall, "フィールド '" + field.Name + "' が小さすぎて、データを格納できません。");
        return Value(std::move(text));
    }
    }
}

void Bind(sqlite3* db, sqlite3_stmt* stmt, int index, const Value& value)
{
    int rc = SQLITE_OK;
    const auto& raw = value.Raw();
    switch (raw.index()) {
    case 0:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case 1:
        rc = sqlite3_bind_int64(stmt, index, std::get<1>(raw));
        break;
    case 2:
        rc = sqlite3_bind_double(stmt, index, std::get<2>(raw));
        break;
    default: {
        const std::string& s = std::get<3>(raw);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the Value may be a temporary that is
        // gone before the statement runs, as in FindTable.
        rc = sqlite3_bind_text(stmt, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc, "?");
}

Value Column(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return Value(static_cast<long long>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return Value();
    default: {
        // Text and blobs are read by pointer and byte count, so embedded zero bytes survive. The
        // pointer is null for an empty blob, hence the fallback to "".
        const char* p = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, column));
        return Value(std::string(p ? p : "", size_t(sqlite3_column_bytes(stmt, column))));
    }
    }
}

// -------------------------------------------------------------- connection

Connection::~Connection()
{
    if (pid != getpid())
        return;  // a copy left by fork belongs to the parent
    // Statements go first: sqlite3_close_v2 would otherwise keep the connection, and with it the
    // file, open until the last of them is finalized.
    for (auto& [sql, stmt] : statements)
        sqlite3_finalize(stmt);
    if (db) {
        // Inside a workspace transaction nobody ended, nothing of it is stored.
        if (inTransaction && (savepoints > 0 || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    // The lock goes with the last of its users, after the file is closed.
}

SidecarLock::~SidecarLock()
{
    // A forked child shares the open file that carries the flock, so it leaves the lock to the
    // process that took it. A negative fd belongs to a read-only open that went without a lock
    // file.
    if (fd >= 0 && pid == getpid())
        fileio::CloseLocked(fd);
}

void Connection::Exec(const std::string& sql)
{
    // Raised before the statement runs, so epoch moves even when the statement fails.
    ++epoch;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc, path);
}

sqlite3_stmt* Connection::Prepare(const std::string& sql)
{
    // Statements are cached by their exact SQL text and owned by this map until the connection
    // ends. Two runs of the same text share one statement, so a second Prepare restarts the first;
    // such runs must not be nested.
    auto it = statements.find(sql);
    if (it != statements.end()) {
        sqlite3_reset(it->second);
        // A reset alone keeps the old bindings, and a parameter the next caller leaves out would
        // still carry the previous value.
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc, path);
    statements.emplace(sql, stmt);
    return stmt;
}

void Connection::Finish()
{
    if (!inTransaction)
        return;
    // Cleared before the COMMIT, so that neither a second Finish nor the destructor tries to end
    // the same transaction again after a failure.
    inTransaction = false;
    ++epoch;
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        RaiseSqlite(db, rc, path);
    }
}

bool StatementRun::Step(const std::string& context)
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // RaiseSqlite throws on every path, so no value needs to be returned after it.
    RaiseSqlite(c_.db, rc, context);
}

Connection& DatabaseState::C() const
{
    if (!open || !conn)
        Raise(errObjectClosed, "データベースは閉じられています。");
    return *conn;
}

// ------------------------------------------------- registry and workspace

namespace {

// The maps hold weak pointers: the registry finds connections and locks but does not keep them
// open. Only held owns connections, and only while a workspace transaction runs.
struct Registry {
    std::map<std::string, std::weak_ptr<Connection>> connections;
    std::map<std::string, std::weak_ptr<SidecarLock>> locks;
    int level = 0;                                   // workspace transaction depth
    std::vector<std::shared_ptr<Connection>> held;   // kept open until the transaction ends
};

Registry& Reg()
{
    static Registry r;
    return r;
}

std::shared_ptr<Connection> FindLive(const std::string& path)
{
    auto it = Reg().connections.find(path);
    if (it == Reg().connections.end())
        return nullptr;
    auto conn = it->second.lock();
    // A connection inherited through fork counts as absent, so the child opens its own, and
    // OpenFile then replaces the entry.
    if (!conn || conn->pid != getpid())
        return nullptr;
    return conn;
}

std::vector<std::shared_ptr<Connection>> LiveConnections()
{
    std::vector<std::shared_ptr<Connection>> live;
    for (auto& [path, weak] : Reg().connections)
        if (auto c = weak.lock(); c && c->pid == getpid())
            live.push_back(c);
    return live;
}

void Hold(const std::shared_ptr<Connection>& conn)
{
    // Nested BeginTrans calls pass the same connection once per level, and it is listed once.
    for (auto& h : Reg().held)
        if (h == conn)
            return;
    Reg().held.push_back(conn);
}

std::string Savepoint(int level)
{
    // One name per level, "vrk_ws2" for level 2, so that ending a level addresses exactly its own
    // savepoint.
    return "vrk_ws" + std::to_string(level);
}

// Ends the workspace transaction: files closed during it are stored and
// released now; the first failure is reported after all are released.
void ReleaseHeld()
{
    // The list is moved out first, so the registry is already empty if an error is thrown below.
    auto held = std::move(Reg().held);
    Reg().held.clear();
    std::unique_ptr<Error> first;
    for (auto& conn : held) {
        // A count of 1 means that no Database uses the connection any more, so its changes are
        // stored now. A connection still open elsewhere keeps its own transaction and is stored at
        // its last Close.
        if (conn.use_count() == 1) {
            try {
                conn->Finish();
            } catch (const Error& e) {
                if (!first)
                    first = std::make_unique<Error>(e);
            }
        }
        conn.reset();
    }
    if (first)
        throw *first;
}

std::shared_ptr<SidecarLock> FindLiveLock(const std::string& path)
{
    auto it = Reg().locks.find(path);
    if (it == Reg().locks.end())
        return nullptr;
    auto lock = it->second.lock();
    if (!lock || lock->pid != getpid())
        return nullptr;
    return lock;
}

}  // namespace

std::shared_ptr<SidecarLock> AcquireLock(const std::string& canonical, const std::string& shownName,
                                         bool exclusive, bool readOnly)
{
    // flock treats two descriptors as rivals even within one process, so a second open of the lock
    // file would shut this process out of its own file. Exclusive use therefore holds against
    // other processes, not against other opens in this one.
    if (auto lock = FindLiveLock(canonical)) {
        // Taken before by this process: its opens and holds share it.
        if (exclusive && lock->fd >= 0 && lock->mode != LOCK_EX) {
            if (::flock(lock->fd, LOCK_EX | LOCK_NB) != 0) {
                // A refused upgrade may drop the shared lock: the earlier users still need it.
                if (::flock(lock->fd, LOCK_SH | LOCK_NB) != 0)
                    lock->mode = 0;
                Raise(errFileInUse, "ファイル '" + shownName + "' は他のプログラムが使用中のため開けません。");
            }
            // The lock is not lowered again: it stays exclusive until the last connection or hold
            // that shares it is gone.
            lock->mode = LOCK_EX;
        }
        return lock;
    }
    auto lock = std::make_shared<SidecarLock>();
    lock->path = canonical;
    lock->pid = getpid();
    const std::string lockPath = canonical + ".lck";
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor, which would hold
    // the lock beyond our own close.
    lock->fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // flock also works on a read-only descriptor, so an existing lock file that we may not write
    // still serves.
    if (lock->fd < 0)
        lock->fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock->fd < 0 && !readOnly)
        Raise(errCannotOpen, "ファイル '" + shownName + "' を開けません。(ロック ファイルを作成できません)");
    // A read-only open in a folder that takes no lock file goes without one.
    if (lock->fd >= 0) {
        const int mode = exclusive ? LOCK_EX : LOCK_SH;
        // LOCK_NB refuses at once instead of waiting for the other program to finish.
        if (::flock(lock->fd, mode | LOCK_NB) != 0)
            Raise(errFileInUse, "ファイル '" + shownName + "' は他のプログラムが使用中のため開けません。");
        lock->mode = mode;
    }
    // Entered only after the flock succeeded, so a refused attempt leaves nothing behind for
    // FindLiveLock.
    Reg().locks[canonical] = lock;
    return lock;
}

namespace {

std::shared_ptr<Connection> Connect(const std::string& path, const std::string& shownName, bool exclusive,
                                    bool readOnly, bool foreign)
{
    auto conn = std::make_shared<Connection>();
    conn->path = path;
    conn->pid = getpid();

    // The lock comes before SQLite opens the file. If a later step throws, the destructor of conn
    // closes the database and lets go of the lock.
    conn->lock = AcquireLock(path, shownName, exclusive, readOnly);

    // Even a read-only request asks for write access first, so that a later writable open in this
    // process can share the connection. SQLITE_OPEN_CREATE is left out, so a missing file is an
    // error, not a new empty database.
    int rc = sqlite3_open_v2(path.c_str(), &conn->db, foreign ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                             nullptr);
    if (rc != SQLITE_OK && readOnly && !foreign) {
        // sqlite3_open_v2 usually hands out a handle even when it fails, and that handle has to be
        // closed before the retry overwrites it.
        sqlite3_close_v2(conn->db);
        conn->db = nullptr;
        rc = sqlite3_open_v2(path.c_str(), &conn->db, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK)
        RaiseSqlite(conn->db, rc, shownName);
    sqlite3_extended_result_codes(conn->db, 1);
    // No waiting on a locked database: the caller gets errTableLocked immediately.
    sqlite3_busy_timeout(conn->db, 0);
    if (foreign)
        sqlite3_db_config(conn->db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // SQLite may quietly open a write-protected file read-only although write access was asked
    // for, so the result is checked rather than the request.
    conn->writable = sqlite3_db_readonly(conn->db, "main") == 0;
    if (!readOnly && !conn->writable)
        Raise(errCannotOpen, "ファイル '" + shownName + "' は書き込みできないため開けません。");

    // Reading the schema tells a database from any other file.
    rc = sqlite3_exec(conn->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // sqlite3_open_v2 does not read the file's content, so a file of another kind is first noticed
    // here and reported as errNotDatabase.
    if (rc != SQLITE_OK)
        RaiseSqlite(conn->db, rc, shownName);
    conn->Exec("BEGIN");
    conn->inTransaction = true;
    // The baseline for BeginTrans, which compares it with the running count to see whether
    // anything was written since.
    conn->changesAtBegin = sqlite3_total_changes64(conn->db);
    // A file opened inside a workspace transaction gets the savepoints it missed: at level 2 both
    // vrk_ws1 and vrk_ws2, so that EndTrans can end either level on it.
    for (int level = 1; level <= Reg().level; ++level)
        conn->Exec("SAVEPOINT " + Savepoint(level));
    conn->savepoints = Reg().level;
    return conn;
}

}  // namespace

void BeginTrans()
{
    const int level = Reg().level + 1;
    for (auto& conn : LiveConnections()) {
        // Taken at the outermost level only; a nested BeginTrans would count changes made inside
        // the workspace transaction as earlier ones.
        if (level == 1) conn->changedBeforeWorkspace = sqlite3_total_changes64(conn->db) != conn->changesAtBegin;
        conn->Exec("SAVEPOINT " + Savepoint(level));
        conn->savepoints = level;
        // Holding keeps the file open even if its Database is closed before the transaction ends,
        // so that Rollback can still undo the changes in it.
        Hold(conn);
    }
    Reg().level = level;
}

static void EndTrans(bool commit)
{
    // Ends the innermost level on each held connection. Committing only merges the savepoint into
    // what encloses it; the file itself is written when the connection's own transaction commits,
    // in ReleaseHeld or at the last Close. An error on one connection does not stop the others,
    // and the first one is thrown at the end.
    const int level = Reg().level;
    if (level == 0)
        Raise(errNoTransaction, "BeginTrans を実行せずに CommitTrans または Rollback を実行しようとしました。");
    std::unique_ptr<Error> first;
    for (auto& conn : Reg().held) {
        if (conn->savepoints < level)
            continue;
        try {
            // ROLLBACK TO undoes the changes but leaves the savepoint in place, so the RELEASE
            // below is needed in both cases.
            if (!commit)
                conn->Exec("ROLLBACK TO " + Savepoint(level));
            conn->Exec("RELEASE " + Savepoint(level));
        } catch (const Error& e) {
            if (!first)
                first = std::make_unique<Error>(e);
        }
        conn->savepoints = level - 1;
    }
    Reg().level = level - 1;
    if (Reg().level == 0 && !commit) {
        // A file that changed only inside the rolled-back transaction is left
        // exactly as it was: its own transaction is dropped, not committed.
        for (auto& conn : Reg().held) {
            // Changes made before the outermost BeginTrans are still waiting in the connection's
            // own transaction, and a full ROLLBACK would lose them too.
            if (conn->changedBeforeWorkspace || !conn->inTransaction)
                continue;
            try {
                conn->Exec("ROLLBACK");
                conn->Exec("BEGIN");
                // SQLite's change counter does not go back with a rollback, so the baseline is
                // read afresh; with the old one the next BeginTrans would see changes that no
                // longer exist.
                conn->changesAtBegin = sqlite3_total_changes64(conn->db);
            } catch (const Error& e) {
                if (!first)
                    first = std::make_unique<Error>(e);
            }
        }
    }
    if (Reg().level == 0)
        ReleaseHeld();
    if (first)
        throw *first;
}

void CommitTrans()
{
    EndTrans(true);
}

void Rollback()
{
    EndTrans(false);
}

int TransactionLevel()
{
    return Reg().level;
}

// ---------------------------------------------------------------- database

Database::Database() = default;

Database::Database(const std::string& path, bool exclusive, bool readOnly)
{
    Open(path, exclusive, readOnly);
}

Database::~Database()
{
    // The final COMMIT in Close can throw, which a destructor must not let out. A caller that
    // needs to know whether the data was stored calls Close itself.
    try {
        Close();
    } catch (...) {
    }
}

Database::Database(Database&&) noexcept = default;

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        try {
            // The database held so far is stored and closed before the other one is taken over; as
            // in the destructor, a failure goes unreported.
            Close();
        } catch (...) {
        }
        s_ = std::move(other.s_);
    }
    return *this;
}

void Database::Open(const std::string& path, bool exclusive, bool readOnly)
{
    OpenFile(path, exclusive, readOnly, false);
}

void Database::OpenForeign(const std::string& path)
{
    OpenFile(path, true, true, true);
}

void Database::OpenFile(const std::string& path, bool exclusive, bool readOnly, bool foreign)
{
    // The previous database is closed first, so a failed open leaves this object closed and not on
    // the old file.
    Close();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        Raise(errFileNotFound, "ファイル '" + path + "' が見つかりません。");
    if (!S_ISREG(st.st_mode))
        Raise(errCannotOpen, "ファイル '" + path + "' を開けません。");
    // The resolved path is the registry key: relative paths and symbolic links to one file reach
    // the same connection and lock. realpath allocates the buffer, which is why it is freed.
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        Raise(errFileNotFound, "ファイル '" + path + "' が見つかりません。");
    const std::string canonical = real;
    std::free(real);

    std::shared_ptr<Connection> conn = FindLive(canonical);
    if (conn) {
        // Opened again by this process: the opens share the file.
        if (foreign && conn->writable)
            Raise(errFileInUse, "ファイル '" + path + "' は他のプログラムが使用中のため開けません。");
        // The returned lock is the one conn already holds, so the result can be dropped; the call
        // matters only for the change from shared to exclusive.
        if (exclusive && conn->lock)
            AcquireLock(canonical, path, true, readOnly);
        // The first open may have fallen back to read-only access, and such a connection cannot
        // serve a later open that wants to write.
        if (!readOnly && !conn->writable)
            Raise(errCannotOpen, "ファイル '" + path + "' は書き込みできないため開けません。");
    } else {
        conn = Connect(canonical, path, exclusive, readOnly, foreign);
        Reg().connections[canonical] = conn;
        // Held from the start when a workspace transaction is running, as BeginTrans does for
        // files that were already open.
        if (Reg().level > 0)
            Hold(conn);
    }
    auto state = std::make_shared<DatabaseState>();
    state->conn = std::move(conn);
    state->name = path;
    state->readOnly = readOnly;
    state->open = true;
    // Set last, so any error above leaves the object closed.
    s_ = std::move(state);
}

void Database::Close()
{
    if (!s_)
        return;
    // s_ is emptied before anything can throw, so the object counts as closed even if storing
    // fails. Clearing open makes C() refuse other holders of the same state.
    auto state = std::move(s_);
    if (!state->open)
        return;
    state->open = false;
    std::shared_ptr<Connection> conn = std::move(state->conn);
    // During a workspace transaction the registry's hold counts as a user too, so storing is left
    // to ReleaseHeld.
    if (conn.use_count() == 1)
        conn->Finish();  // the last handle: store, then release with conn
}

bool Database::IsOpen() const
{
    return s_ && s_->open;
}

const std::string& Database::Name() const
{
    static const std::string empty;
    return s_ ? s_->name : empty;
}

bool Database::ReadOnly() const
{
    return s_ && s_->readOnly;
}

static DatabaseState& Checked(const std::shared_ptr<DatabaseState>& s)
{
    if (!s || !s->open)
        Raise(errObjectClosed, "データベースは閉じられています。");
    return *s;
}

std::string FindTable(Connection& c, const std::string& table)
{
    // Returns the name as stored, whatever ASCII case was asked for, or empty text when there is
    // no such table. The underscore is escaped because LIKE takes it as any character, and a user
    // table like "sqliteX1" would be hidden.
    sqlite3_stmt* stmt = c.Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    Bind(c.db, stmt, 1, Value(table));
    StatementRun run(c, stmt);
    if (!run.Step(table))
        return {};
    return Column(stmt, 0).ToString();
}

std::vector<FieldInfo> ReadFields(Connection& c, const std::string& table)
{
    std::vector<FieldInfo> fields;
    sqlite3_stmt* stmt = c.Prepare("SELECT name, type, \"notnull\" FROM pragma_table_info(?1)");
    Bind(c.db, stmt, 1, Value(table));
    StatementRun run(c, stmt);
    while (run.Step(table))
        fields.push_back(ParseFieldType(Column(stmt, 0).ToString(), Column(stmt, 1).ToString(),
                                        Column(stmt, 2).ToLong() != 0));
    return fields;
}

std::vector<IndexInfo> ReadIndexes(Connection& c, const std::string& table)
{
    std::vector<std::pair<std::string, bool>> list;  // stored name, unique
    {
        sqlite3_stmt* stmt = c.Prepare(
            "SELECT i.name, i.\"unique\" FROM pragma_index_list(?1) AS i "
            "JOIN sqlite_master AS m ON m.type = 'index' AND m.name = i.name ORDER BY m.rowid");
        Bind(c.db, stmt, 1, Value(table));
        StatementRun run(c, stmt);
        while (run.Step(table))
            list.emplace_back(Column(stmt, 0).ToString(), Column(stmt, 1).ToLong() != 0);
    }
    std::vector<IndexInfo> indexes;
    for (const auto& [stored, unique] : list) {
        // SQLite makes these indexes itself for UNIQUE and PRIMARY KEY constraints; they are left
        // out of the list.
        if (stored.rfind("sqlite_autoindex_", 0) == 0)
            continue;
        IndexInfo info;
        info.Name = stored;
        const std::string prefix = table + ".";
        // Index names are unique across a whole SQLite database, so a table prefix keeps them
        // apart: "Orders.ByDate" on table "Orders" is shown as "ByDate". A name without the
        // prefix, or with nothing after it, is kept whole.
        if (stored.size() > prefix.size() && SameName(stored.substr(0, prefix.size()), prefix))
            info.Name = stored.substr(prefix.size());
        info.Unique = unique;
        // Primary rests on the name alone, in exactly this case.
        info.Primary = info.Name == "MainKey";
        sqlite3_stmt* stmt = c.Prepare("SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
        Bind(c.db, stmt, 1, Value(stored));
        StatementRun run(c, stmt);
        while (run.Step(table))
            info.Fields.push_back(Column(stmt, 0).ToString());
        indexes.push_back(std::move(info));
    }
    return indexes;
}

namespace {

// The schema's own words: every row of sqlite_master, in its order.
std::string SchemaText(Connection& c)
{
    sqlite3_stmt* stmt = c.Prepare("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid");
    StatementRun run(c, stmt);
    std::string text;
    while (run.Step(c.path)) {
        for (int i = 0; i < 4; ++i) {
            const unsigned char* p = sqlite3_column_text(stmt, i);
            if (p) text.append(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(stmt, i)));
            // A value ends in 0x1f, a Null in 0x1d and a row in 0x1e, so Null and empty text give
            // different keys and columns cannot run together.
            text += p ? '\x1f' : '\x1d';
        }
        text += '\x1e';
    }
    return text;
}

// The tables of the schema with those words, shared; the last few schemas
// seen are kept (a test suite makes many masters, a sitting one or two).
std::shared_ptr<Connection::SchemaTables> SharedSchema(const std::string& text)
{
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Connection::SchemaTables>> known;
    static std::vector<std::string> order;
    const std::lock_guard<std::mutex> held(lock);
    auto found = known.find(text);
    if (found != known.end()) return found->second;
    constexpr std::size_t kKept = 8;
    // The schema entered first goes first; a hit does not renew its place. Connections still using
    // a dropped entry keep it alive through their own pointer.
    if (order.size() >= kKept) {
        known.erase(order.front());
        order.erase(order.begin());
    }
    order.push_back(text);
    return known.emplace(text, std::make_shared<Connection::SchemaTables>()).first->second;
}

}  // namespace

std::shared_ptr<const Connection::TableSchema> KnownTable(Connection& c, const std::string& table)
{
    {
        // Any change of schema, by this connection or another, moves the version.
        sqlite3_stmt* version = c.Prepare("PRAGMA schema_version");
        StatementRun run(c, version);
        // A missing version gives -1, which forces the schema to be read again.
        const long long now = run.Step(table) ? Column(version, 0).ToLong() : -1;
        if (now != c.schemaVersion || now < 0 || !c.schema) {
            c.schema.reset();
            c.schemaVersion = now;
        }
    }
    // A second file with the same definitions finds the shared entry here and need not read its
    // fields and indexes again.
    if (!c.schema) c.schema = SharedSchema(SchemaText(c));
    const std::shared_ptr<Connection::SchemaTables> tables = c.schema;
    // Held while the description is read, so that two connections with the same schema do not fill
    // the table list at once. The local copy of the pointer keeps this mutex alive until it is
    // unlocked.
    const std::lock_guard<std::mutex> held(tables->lock);
    auto known = tables->byName.find(table);
    if (known != tables->byName.end()) return known->second;
    auto schema = std::make_shared<Connection::TableSchema>();
    schema->name = FindTable(c, table);
    // A missing table is not remembered; the next call looks for it again.
    if (schema->name.empty()) return nullptr;
    schema->fields = ReadFields(c, schema->name);
    schema->indexes = ReadIndexes(c, schema->name);
    // Keyed by the name as the caller wrote it, while schema->name has the stored spelling.
    return tables->byName.emplace(table, std::move(schema)).first->second;
}

// ------------------------------------------------------------------- holds

FileHold::FileHold() = default;

FileHold::FileHold(const std::string& path, bool exclusive)
{
    Take(path, exclusive);
}

FileHold::~FileHold() = default;
FileHold::FileHold(FileHold&&) noexcept = default;
FileHold& FileHold::operator=(FileHold&&) noexcept = default;

void FileHold::Take(const std::string& path, bool exclusive)
{
    Release();
    // The file may not exist yet: its folder names it as an open would.
    const size_t slash = path.rfind('/');
    // "a.db" gives ".", "/a.db" gives "/" and "/d/a.db" gives "/d".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char* real = ::realpath(folder.c_str(), nullptr);
    // A path ending in a slash has no file name and is refused, as is one whose folder does not
    // exist. free accepts the null pointer.
    if (!real || name.empty()) {
        std::free(real);
        Raise(errCannotOpen, "ファイル '" + path + "' を開けません。");
    }
    std::string canonical = real;
    std::free(real);
    // realpath leaves a trailing slash only on the root folder, where a second one would make a
    // different key.
    if (canonical.back() != '/')
        canonical += '/';
    canonical += name;
    // An existing file (a link, say) is named as Open names it.
    if (char* file = ::realpath(path.c_str(), nullptr)) {
        canonical = file;
        std::free(file);
    }
    // The key is built like the one in OpenFile, so a hold and an open of the same file in this
    // process share one lock. With readOnly false, a lock file that cannot be opened is an error.
    lock_ = AcquireLock(canonical, path, exclusive, false);
}

void FileHold::Release()
{
    // Gives up this share only; the flock stays while a connection or another hold still uses it.
    lock_.reset();
}

bool FileHold::Held() const
{
    return lock_ != nullptr;
}

std::vector<std::string> Database::TableNames() const
{
    Connection& c = Checked(s_).C();
    sqlite3_stmt* stmt = c.Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY rowid");
    StatementRun run(c, stmt);
    std::vector<std::string> names;
    while (run.Step(s_->name))
        names.push_back(Column(stmt, 0).ToString());
    return names;
}

bool Database::TableExists(const std::string& table) const
{
    // Asks sqlite_master directly and does not load the table's fields and indexes.
    return !FindTable(Checked(s_).C(), table).empty();
}

static std::shared_ptr<const Connection::TableSchema> ExistingTable(Connection& c, const std::string& table)
{
    std::shared_ptr<const Connection::TableSchema> known = KnownTable(c, table);
    if (!known)
        Raise(errTableNotFound, "テーブル '" + table + "' が見つかりません。");
    return known;
}

std::vector<FieldInfo> Database::Fields(const std::string& table) const
{
    // The caller gets a copy, so the shared description stays unchanged whatever is done with the
    // list.
    return ExistingTable(Checked(s_).C(), table)->fields;
}

std::vector<IndexInfo> Database::Indexes(const std::string& table) const
{
    return ExistingTable(Checked(s_).C(), table)->indexes;
}

}  // namespace dao
