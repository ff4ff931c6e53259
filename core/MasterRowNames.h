#pragma once
// A master row as the maintenance program's windows show it, for the words
// that name a value a run read: a region by its name, a month of it by the
// region's name (the month follows from its key), a kind by its name, a
// model by its kind's name and the figures that tell it from the kind's
// other models, a coefficient by its caption.
#include "platform/dao.h"

#include <map>
#include <string>
#include <vector>

class MasterRowNames {
public:
    explicit MasterRowNames(dao::Database& master) : master_(master) {}

    // "マスター <table> (<key>) 「<name>」" (MasterRow) for the row of `table`
    // whose key ("MainKey") holds `key`.
    std::string Where(const std::string& table, const std::vector<dao::Value>& key);

private:
    std::string NameOf(const std::string& table, const std::vector<std::string>& fields,
                       const std::vector<dao::Value>& key);
    // The text of `field` of the row of `table` with key `key`; empty where none.
    std::string Text(const std::string& table, const std::vector<dao::Value>& key, const std::string& field);
    std::vector<std::string> KeyFields(const std::string& table);

    dao::Database& master_;
    std::map<std::string, std::vector<std::string>> keyFields_;
};
