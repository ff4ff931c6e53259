#include "cost/initial/KoujiKakerituModel.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

namespace KoujiKakerituModel {

namespace {

std::string CostJyoPath() { return App().WorkDir + "COSTJYO.WK$"; }

[[noreturn]] void NoAccess(const std::string& path, const char* error)
{
    // The database's words with its tables in the windows' words.
    throw VrkError(path + " にアクセスできません。" +
                   (*error ? std::string("\r\n\r\n") + MasterErrorWords(error) : std::string()));
}

// The record through `use`, on the open file; a missing file is never created.
template <class F>
void WithCostJyo(bool readOnly, F use)
{
    const std::string path = CostJyoPath();
    if (!fileio::Exists(path)) NoAccess(path, "");
    try {
        WorkFileHandle file(path, readOnly);
        use(int16_t(file));
    } catch (const WorkFileError& e) {
        NoAccess(path, e.what());
    }
}

}  // namespace

std::vector<std::string> ReadKoujiNames()
{
    std::vector<std::string> names;
    try {
        dao::Database master = OpenMaster();
        dao::Recordset types = master.OpenTable("KoujiType");
        types.SetIndex("MainKey");
        for (int id = 1; id <= CostResultRecords::KoujiTypes; ++id) {
            types.Seek("=", {dao::Value(id)});
            if (types.NoMatch()) break;
            const dao::Value name = types.Get("KoujiName");
            names.push_back(name.IsNull() ? std::string() : name.ToString());
        }
    } catch (const std::exception& e) {
        NoAccess(MasterFilePath(), e.what());
    }
    return names;
}

double StoredRate(const Field<3>& field)
{
    return field.IsBlank() ? 100 : Val(field.Text());
}

std::vector<std::string> ReadRates(int count)
{
    std::vector<std::string> rates;
    WithCostJyo(true, [&](int16_t file) {
        CostJyoukenRecord r;
        GetCostJyoRec(file, 1, r);
        for (int t = 0; t < count && t < CostResultRecords::KoujiTypes; ++t) {
            const std::string rate = Trim(r.KoujiKakeritu[t].Text());
            rates.push_back(rate.empty() ? "100" : rate);
        }
    });
    return rates;
}

bool StoreRates(const std::vector<std::string>& rates)
{
    bool changed = false;
    WithCostJyo(false, [&](int16_t file) {
        CostJyoukenRecord r;
        GetCostJyoRec(file, 1, r);
        for (std::size_t t = 0; t < rates.size() && t < std::size_t(CostResultRecords::KoujiTypes); ++t) {
            // The rate the field already reads as keeps its bytes: a blank, read and
            // shown as 100, is never rewritten as "100" by a window only looked at.
            if (Val(rates[t]) == StoredRate(r.KoujiKakeritu[t])) continue;
            r.KoujiKakeritu[t].SetRightText(Trim(rates[t]));
        }
        changed = PutCostJyoRec(file, 1, r);
    });
    return changed;
}

std::string RateText(std::string_view cell) { return NumberText(Val(cell)); }

}  // namespace KoujiKakerituModel
