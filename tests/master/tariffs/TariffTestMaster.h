#pragma once
// The sample master in a folder of its own with the tariff tables as a test
// sets them, and the rows of a table read back with sqlite3 itself.
#include "tests/master/base/TableDump.h"
#include "tests/support/MasterFolder.h"

#include <string>

class TariffMaster : public ::testing::Test {
protected:
    std::string Path() const { return folder.Master(); }
    void Sql(const std::string& sql) { ExecSql(Path(), sql); }
    std::string Dump(const std::string& table, const std::string& where = "") const
    {
        return DumpTable(Path(), table, where);
    }
    template <typename Model>
    void Load(Model& model)
    {
        dao::Database db(Path(), true, true);
        model.Load(db);
    }
    template <typename Model>
    void Save(const Model& model)
    {
        dao::Database db(Path(), true, false);
        model.Save(db);
        db.Close();
    }
    MasterFolder folder;
};
