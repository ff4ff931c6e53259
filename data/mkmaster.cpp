// Build tool: makes the sample master database from its SQL text sources.
//   mkmaster <output.mdb> <schema.sql> [<data.sql> ...]
// The schema runs first, then the data files in the order given, all in one
// transaction; the database is written to a temporary file and renamed over
// the output only when every statement succeeded.
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Line of the first statement character at or after offset (blanks and
// "--" comments skipped), for error messages.
int LineOf(const std::string& text, size_t offset)
{
    while (offset < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[offset])))
            ++offset;
        else if (text.compare(offset, 2, "--") == 0)
            offset = text.find('\n', offset) == std::string::npos ? text.size() : text.find('\n', offset);
        else
            break;
    }
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

// Runs every statement of one file; reports the file and line of a failure.
bool RunFile(sqlite3* db, const std::string& path)
{
    std::string text;
    if (!ReadFile(path, text)) {
        std::cerr << path << ": cannot read\n";
        return false;
    }
    const char* begin = text.c_str();
    const char* tail = begin;
    while (*tail) {
        sqlite3_stmt* stmt = nullptr;
        const char* start = tail;
        if (sqlite3_prepare_v2(db, start, -1, &stmt, &tail) != SQLITE_OK) {
            std::cerr << path << ":" << LineOf(text, size_t(start - begin)) << ": " << sqlite3_errmsg(db) << "\n";
            return false;
        }
        if (!stmt)
            continue;  // only blanks or comments were left
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            std::cerr << path << ":" << LineOf(text, size_t(start - begin)) << ": " << sqlite3_errmsg(db) << "\n";
            sqlite3_finalize(stmt);
            return false;
        }
        sqlite3_finalize(stmt);
    }
    return true;
}

bool Exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::cerr << sql << ": " << (err ? err : "error") << "\n";
        sqlite3_free(err);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: mkmaster <output.mdb> <schema.sql> [<data.sql> ...]\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::string temp = output + ".tmp";
    std::remove(temp.c_str());
    std::remove((temp + "-journal").c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::cerr << temp << ": " << (db ? sqlite3_errmsg(db) : "cannot create") << "\n";
        sqlite3_close(db);
        return 1;
    }
    bool ok = Exec(db, "PRAGMA journal_mode=DELETE") && Exec(db, "BEGIN");
    for (int i = 2; ok && i < argc; ++i)
        ok = RunFile(db, argv[i]);
    ok = ok && Exec(db, "COMMIT");
    sqlite3_close(db);
    if (!ok || std::rename(temp.c_str(), output.c_str()) != 0) {
        if (ok)
            std::cerr << output << ": cannot write\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
