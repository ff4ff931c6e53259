/*
 * Opens the database read-only and turns the chosen rows into one string, so that two dumps can be
 * compared with a plain string comparison. Failures to open or prepare are reported to the running
 * test and give an empty string.
 */
#pragma once
// The rows of a table as text, read with sqlite3 itself, for comparing a
// master file's contents before and after an operation.
#include "tests/support/SqlRows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

inline std::string DumpTable(const std::string& path, const std::string& table, const std::string& where = "")
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << path;
        // sqlite3 can hand back a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return out;
    }
    // The fixed order makes dumps comparable; the table needs at least three columns. The where
    // text goes in as raw SQL.
    const std::string sql = "SELECT * FROM \"" + table + "\"" + (where.empty() ? "" : " WHERE " + where) + " ORDER BY 1, 2, 3";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* text = sqlite3_column_text(st, c);
            // A row of 1, null and a becomes "1|NULL|a|".
            out += text ? reinterpret_cast<const char*>(text) : "NULL";
            out += '|';
        }
        out += '\n';
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

inline void ExecSql(const std::string& path, const std::string& sql)
{
    SqlExec(path, sql);
}
