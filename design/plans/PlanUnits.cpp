/*
 * Turns the equipment codes of a plan's two schemes into units with names and, in one lookup mode,
 * type lists. ReadPlanUnits reads both records from the plan's SYSTEM.WK file and releases it
 * before the master database is opened. One BunruiNames then serves every lookup through a single
 * open table, whose current record each Lookup moves.
 */
#include "design/plans/PlanUnits.h"

#include "base/ByteLength.h"
#include "core/NarrowText.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/modVrkUtilities.h"
#include "core/records/SystemRecords.h"
#include "platform/dao.h"

namespace {

std::string Text(const dao::Value& v)
{
    return v.IsNull() ? std::string() : v.ToString();
}

}  // namespace

const PlanUnit* PlanUnitScheme::Unit(int kind) const
{
    // Kinds count from 1, the array from 0; any other kind gives null.
    if (kind < 1 || kind > 4) return nullptr;
    return &Units[static_cast<size_t>(kind - 1)];
}

struct BunruiNames::Impl {
    dao::Database db;
    dao::Recordset table;
};

BunruiNames::BunruiNames() : d_(std::make_unique<Impl>())
{
    d_->db = OpenMaster();
    d_->table = d_->db.OpenTable("BuzaiBunrui");
    d_->table.SetIndex("MainKey");
}

BunruiNames::~BunruiNames()
{
    // An exception must not leave a destructor, so a failed close is dropped.
    try {
        d_->table.Close();
        d_->db.Close();
    } catch (...) {
    }
}

PlanUnit BunruiNames::Lookup(const std::string& code, UnitNameLookup mode)
{
    PlanUnit unit;
    unit.Code = Trim(code);
    if (unit.Code.empty()) return unit;
    dao::Recordset& t = d_->table;
    const std::string family = LeftWide(unit.Code, 2);
    if (mode == UnitNameLookup::AtOrAfter) {
        // The first record at or after the code counts only within the same two-character family:
        // "AB15" may take the name of "AB20", but landing on "AC00" leaves the name empty.
        t.Seek(">=", {unit.Code});
        if (!t.NoMatch() && LeftWide(Text(t["BunruiCode"]), 2) == family)
            unit.Name = NarrowText(Text(t["BunruiNameShort"]));
        return unit;
    }
    t.Seek("=", {family});
    if (!t.NoMatch()) {
        unit.Name = NarrowText(Text(t["BunruiNameShort"]));
        // Relies on index order: the family's types follow its own record, and the first other
        // prefix ends the list.
        for (t.MoveNext(); !t.Eof(); t.MoveNext()) {
            if (Text(t["BunruiCode"]).rfind(family, 0) != 0) break;
            unit.Types.push_back(RTrim(PadByteLength(Text(t["BunruiNameShort"]), 20)));
        }
        return unit;
    }
    // A family without its own record takes its name from the "00" entry and has no types.
    t.Seek("=", {family + "00"});
    if (!t.NoMatch()) unit.Name = NarrowText(Text(t["BunruiNameShort"]));
    return unit;
}

std::array<PlanUnitScheme, 2> ReadPlanUnits(int plan, UnitNameLookup mode)
{
    std::array<PlanUnitScheme, 2> schemes;
    std::array<KuucyouSystemRecord, 2> records;
    {
        WorkFileHandle file(App().WorkDir + "SYSTEM.WK" + std::to_string(plan), true);
        for (int s = 0; s < 2; ++s) GetRecord(file, SystemRecords::KuucyouMain + s, records[static_cast<size_t>(s)]);
    }
    BunruiNames names;
    for (size_t s = 0; s < 2; ++s) {
        const KuucyouSystemRecord& r = records[s];
        schemes[s].DefaultKeishikiID = static_cast<int16_t>(r.BunsankiToritukeKeishiki.Int());
        const std::string codes[4] = {r.KuucyoukiCode.Text(), r.BunsankiCode.Text(), r.GaicyoukiCode.Text(),
                                      r.ZennetuKoukankiCode.Text()};
        for (size_t k = 0; k < 4; ++k) schemes[s].Units[k] = names.Lookup(codes[k], mode);
    }
    return schemes;
}
