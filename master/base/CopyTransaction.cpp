/*
 * Opens the file, runs the step, then closes and commits; if the step throws, Commit is not
 * reached and the destructors end the transaction.
 */
#include "master/base/CopyTransaction.h"

#include "platform/dao.h"

namespace vrkm {

void RunInTransaction(const std::string& path, bool readOnly, const std::function<void(dao::Database&)>& step)
{
    dao::Transaction transaction;
    dao::Database db(path, true, readOnly);
    step(db);
    db.Close();
    transaction.Commit();
}

double FieldNumber(const dao::Recordset& rs, const char* field)
{
    const dao::Value v = rs.Get(field);
    return v.IsNull() ? 0.0 : v.ToDouble();
}

}  // namespace vrkm
