#pragma once
// One step on a database file opened exclusively, inside one workspace
// transaction: committed when the step returns, rolled back when it throws
// (the exception then passes on), so a failed step leaves the file as it was.
#include <functional>
#include <string>

namespace dao {
class Database;
class Recordset;
}

namespace vrkm {

void RunInTransaction(const std::string& path, bool readOnly, const std::function<void(dao::Database&)>& step);

// A number field of the current record; Null reads as 0, as an empty cell.
double FieldNumber(const dao::Recordset& rs, const char* field);

}  // namespace vrkm
