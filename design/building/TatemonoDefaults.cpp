/*
 * Copies per-month defaults from master tables into project data: operating hours go straight to
 * the cost work file, air-conditioning flags into a record the caller holds. Both readers seek to
 * the first row of a key in index order and walk on until the key changes. SaveTatemono calls the
 * two setters when the use or region changes.
 */
#include "design/building/TatemonoDefaults.h"

#include "base/NumberText.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/records/SettingsRecords.h"
#include "core/modFileBukken.h"
#include "platform/dao.h"

namespace {

constexpr int kMonths = 12;

bool IsMonth(const dao::Value& tuki)
{
    if (tuki.IsNull()) return false;
    int64_t m = tuki.ToLong();
    return m >= 1 && m <= kMonths;
}

double NumberOrZero(const dao::Value& v)
{
    return v.IsNull() ? 0 : v.ToDouble();
}

}  // namespace

void SetDefaultZenfukaUntenJikan(int16_t use)
{
    dao::Database db = OpenMaster();
    dao::Recordset rs = db.OpenTable("ZenfukaSoutouUntenJikan");
    rs.SetIndex("MainKey");

    WorkFileHandle file(App().WorkDir + "COSTJYO.WK$", false);
    CostJyoukenRecord r;
    GetRecord(file, 1, r);

    rs.Seek(">=", {use, 1});
    bool found = !rs.NoMatch();
    // k counts accepted rows, not months: rows for months 1 and 3 alone fill slots 0 and 1, and
    // the later slots keep what the file held.
    for (int k = 0; found && k < kMonths && !rs.Eof();) {
        // Seek with ">=" can land on another use's row, so the key is checked before anything is
        // taken.
        if (rs["TatemonoYoutoID"].ToLong() != use) break;
        // A row that names no month is not one of the use's months.
        if (IsMonth(rs["Tuki"])) {
            r.ZenfukaUntenJikan[0][k].SetRightText(FormatNumber(NumberOrZero(rs["UntenJikan1"]), "0.0").substr(0, 5));
            r.ZenfukaUntenJikan[1][k].SetRightText(FormatNumber(NumberOrZero(rs["UntenJikan2"]), "0.0").substr(0, 5));
            ++k;
        }
        rs.MoveNext();
    }
    PutRecord(file, 1, r);
    rs.Close();
    db.Close();
}

std::array<std::optional<bool>, 12> RegionKuucyouFLG(int16_t region)
{
    std::array<std::optional<bool>, 12> months;
    dao::Database db = OpenMaster();
    dao::Recordset rs = db.OpenTable("KisyouChikuMeisai");
    rs.SetIndex("MainKey");
    rs.Seek(">=", {region, 0});
    if (!rs.NoMatch()) {
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs["ChikuID"].ToLong() != region) break;
            dao::Value tuki = rs["Tuki"];
            if (!IsMonth(tuki)) continue;
            dao::Value flg = rs["KuucyouFLG"];
            // A row with a Null flag gives false, which still differs from a month left empty.
            months[std::size_t(tuki.ToLong() - 1)] = !flg.IsNull() && flg.ToDouble() != 0;
        }
    }
    rs.Close();
    db.Close();
    return months;
}

void SetKuucyouFLG(int16_t region, TatemonoGaiyouRecord& record)
{
    const std::array<std::optional<bool>, 12> months = RegionKuucyouFLG(region);
    // Changes only the record in memory; the caller has to write it.
    for (int m = 0; m < kMonths; ++m)
        if (months[std::size_t(m)]) record.KuucyouFLG[m].SetText(*months[std::size_t(m)] ? "1" : "0");
}
