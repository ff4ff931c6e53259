#include "core/HeatSourceSetRow.h"

#include "base/ByteLength.h"
#include "core/MasterRowNames.h"
#include "platform/MasterValue.h"
#include "platform/dao_reads.h"

#include <vector>

namespace {

std::string Text(const dao::Value& v) { return v.IsNull() ? std::string() : Trim(v.ToString()); }

}  // namespace

std::string SetRowText(dao::Database& master, const SetCombination& combination, const std::string& code)
{
    const dao::UnrecordedReads naming;
    std::vector<dao::Value> key;
    for (int64_t id : combination) key.emplace_back(id);
    key.emplace_back(code);
    try {
        MasterRowNames names(master);
        const std::string row = MasterValueWords(names.Where("NetugenSystemBuzai", key) + " -").row;
        if (!row.empty()) return row;
    } catch (const std::exception&) {
        // Named by its category alone.
    }
    return SetCategoryName(master, code);
}

bool IsSourceMachineOf(dao::Database& master, const SetCombination& combination, const std::string& code)
{
    const dao::UnrecordedReads judging;
    try {
        dao::Recordset systems = master.OpenTable("NetugenSystem");
        systems.SetIndex("MainKey");
        for (int64_t id : {combination[0], combination[2]}) {
            if (id == 0) continue;
            systems.Seek("=", {dao::Value(id)});
            if (systems.NoMatch()) continue;
            const std::string family = Text(systems.Get("BunruiCode"));
            if (!family.empty() && code.size() > family.size() && code.compare(0, family.size(), family) == 0) return true;
        }
    } catch (const std::exception&) {
        // A table that cannot be read tells nothing of the row.
    }
    return false;
}

std::string SetRowStep(const std::string& category)
{
    return "マスターメンテナンスを /V を付けて起動し、「熱源システム部材」でこの組合せに " + category +
           " を加え直すか、この行のあるマスターに入れ替えてください。";
}

std::string SetCategoryName(dao::Database& master, const std::string& code)
{
    const dao::UnrecordedReads naming;
    try {
        dao::Recordset bunrui = master.OpenTable("BuzaiBunrui");
        bunrui.SetIndex("MainKey");
        bunrui.Seek("=", {dao::Value(code)});
        if (!bunrui.NoMatch() && !Text(bunrui.Get("BunruiName")).empty()) return Text(bunrui.Get("BunruiName"));
    } catch (const std::exception&) {
        // Named by its code.
    }
    return code;
}
