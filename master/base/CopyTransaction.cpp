#include "master/base/CopyTransaction.h"

#include "platform/dao.h"

namespace vrkm {

void RunInTransaction(const std::string& path, bool readOnly, const std::function<void(dao::Database&)>& step)
{
    dao::BeginTrans();
    try {
        dao::Database db(path, true, readOnly);
        step(db);
        db.Close();
        dao::CommitTrans();
    } catch (...) {
        try {
            dao::Rollback();
        } catch (const dao::Error&) {
        }
        throw;
    }
}

double FieldNumber(const dao::Recordset& rs, const char* field)
{
    const dao::Value v = rs.Get(field);
    return v.IsNull() ? 0.0 : v.ToDouble();
}

}  // namespace vrkm
