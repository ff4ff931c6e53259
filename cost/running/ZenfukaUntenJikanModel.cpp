#include "cost/running/ZenfukaUntenJikanModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/DesignCopies.h"
#include "core/StoredBuildingUse.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "core/records/SettingsRecords.h"
#include "core/records/TatemonoRecords.h"
#include "platform/dao.h"

namespace {

std::string CostJyoPath() { return App().WorkDir + "COSTJYO.WK$"; }
std::string TatemonoPath() { return App().WorkDir + "TATEMONO.WK$"; }

[[noreturn]] void NoAccess(const std::string& path) { throw VrkError(path + " にアクセスできません。"); }

}  // namespace

void ZenfukaUntenJikanModel::Load()
{
    // The building's use the hours default to: read whole, or named.
    RequireWholeDesignCopy(DesignCopy::Tatemono, 0);
    TatemonoGaiyouRecord t;
    try {
        WorkFileHandle f(TatemonoPath(), true);
        GetTatemonoGaiyouRec(f, 1, t);
    } catch (const VrkError&) {
        NoAccess(TatemonoPath());
    }
    youtoID = int(Val(t.TatemonoYoutoID.Text()));
    youtoName = Trim(LeftB(t.TatemonoYoutoName.Text(), 20));
    CostJyoukenRecord c;
    try {
        WorkFileHandle f(CostJyoPath(), true);
        GetCostJyoRec(f, 1, c);
    } catch (const VrkError&) {
        NoAccess(CostJyoPath());
    }
    for (int m = 0; m < kMonths; ++m)
        for (int b = 0; b < 2; ++b) cells_[size_t(m)][size_t(b)] = Trim(c.ZenfukaUntenJikan[b][m].Text());
    Totals();
}

const std::string& ZenfukaUntenJikanModel::Cell(int row, int col) const
{
    if (row < 0 || row > kTotalRow || col < 0 || col > 1) throw VrkError(RuntimeError::OutOfRange);
    return cells_[size_t(row)][size_t(col)];
}

void ZenfukaUntenJikanModel::SetCell(int row, int col, const std::string& text)
{
    if (row < 0 || row >= kMonths || col < 0 || col > 1) throw VrkError(RuntimeError::OutOfRange);
    cells_[size_t(row)][size_t(col)] = FormatNumber(Val(text), "0.0");
    Totals();
}

void ZenfukaUntenJikanModel::Totals()
{
    for (int b = 0; b < 2; ++b) {
        double sum = 0;
        for (int m = 0; m < kMonths; ++m) sum += Val(cells_[size_t(m)][size_t(b)]);
        cells_[kTotalRow][size_t(b)] = FormatNumber(sum, "0.0");
    }
}

bool ZenfukaUntenJikanModel::KeyAccepted(const TextEditState& edit, int key)
{
    NumericKeyPress(edit, key, "###.#", 999.9, 0);
    return key != 0;
}

void ZenfukaUntenJikanModel::ResetToMaster()
{
    auto next = cells_;
    dao::Database db = OpenMaster();
    // Never another use's hours: a use the master lacks or holds under another name is named.
    if (const StoredBuildingUse use = UnmatchedBuildingUse(db); use.ID != 0)
        throw VrkError(UnmatchedBuildingUseText(use));
    dao::Recordset rs = db.OpenTable("ZenfukaSoutouUntenJikan");
    rs.SetIndex("MainKey");
    rs.Seek(">=", {youtoID, 1});
    for (bool found = !rs.NoMatch(); found && !rs.Eof(); rs.MoveNext()) {
        if (rs["TatemonoYoutoID"].ToLong() != youtoID) break;
        const dao::Value tuki = rs["Tuki"];
        // A row naming no month of the year is no month of the use.
        if (tuki.IsNull() || tuki.ToLong() < 1 || tuki.ToLong() > kMonths) continue;
        for (int b = 0; b < 2; ++b) {
            const dao::Value v = rs[b == 0 ? "UntenJikan1" : "UntenJikan2"];
            next[size_t(tuki.ToLong() - 1)][size_t(b)] = FormatNumber(v.IsNull() ? 0 : v.ToDouble(), "0.0");
        }
    }
    rs.Close();
    db.Close();
    cells_ = next;
    Totals();
}

bool ZenfukaUntenJikanModel::Save()
{
    bool changed = false;
    try {
        WorkFileHandle f(CostJyoPath(), false);
        CostJyoukenRecord c;
        GetCostJyoRec(f, 1, c);
        for (int m = 0; m < kMonths; ++m)
            for (int b = 0; b < 2; ++b)
                c.ZenfukaUntenJikan[b][m].SetRightText(cells_[size_t(m)][size_t(b)].substr(0, 5));
        changed = PutCostJyoRec(f, 1, c);
    } catch (const VrkError&) {
        NoAccess(CostJyoPath());
    }
    // Results at the old hours must not look current.
    if (changed) UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag6.SetText("0"); });
    return changed;
}
