#include "cost/initial/NetugenSystemBuzai.h"

#include "platform/dao_reads.h"
#include "base/ByteLength.h"
#include "base/VrkError.h"
#include "calc/capacity/KikakuSelection.h"
#include "calc/loads/LoadRecords.h"
#include "core/CalcProgress.h"
#include "core/HumidifierMethods.h"
#include "core/SteadyReads.h"
#include "core/records/SystemRecords.h"
#include "cost/initial/clsInitialBuzai.h"

#include <utility>

namespace {

using modCalcFuka::Fail;

// A stored category code without trailing blanks.
std::string Code(const dao::Value& v)
{
    std::string s = v.IsNull() ? std::string() : v.ToString();
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

int64_t Number(const dao::Value& v) { return v.IsNull() ? 0 : v.ToLong(); }

void OpenKeyed(dao::Database& db, const char* table, dao::Recordset& rs)
{
    try {
        rs = db.OpenTable(table);
        rs.SetIndex("MainKey");
    } catch (const dao::Error& e) {
        Fail(e.what(), std::string("マスター ") + table);
    }
}

// Adds the category with the models of its material; the recordsets stand
// where SeekBuzai left them.
void AddCategory(const std::string& code, InitialMasterTables& m, clsInitialBuzai& buzai)
{
    const int64_t idl = m.BuzaiBunrui.Get("BuzaiIDL").ToLong();
    // The same kind's rows, read again for each system, each check and the
    // estimate the running cost makes, are read once while nothing moves.
    struct Read {
        KindLabels Labels;
        BuzaiKikakuTable Table;
    };
    Read read = SteadyReads::Kept<Read>("AddCategory " + code + " " + std::to_string(idl) + (m.Master ? "" : " bare"), [&] {
        Read r;
        auto kind = m.Labels.find(idl);
        if (kind == m.Labels.end()) {
            if (m.Master) r.Labels = modCalc::ReadKindLabels(*m.Master, idl);
            const dao::UnrecordedReads naming;  // for words: a kind renamed is the same kind
            r.Labels.Name = Trim(m.Buzai.Get("BuzaiName").ToString());
        } else {
            r.Labels = kind->second;
        }
        modCalc::ReadBuzaiKikaku(m.BuzaiKikaku, int32_t(idl), r.Table, "BunruiCode " + code, r.Labels);
        return r;
    });
    m.Labels.emplace(idl, read.Labels);
    MarkPassable(m.Last, idl, read.Table);
    buzai.AddBuzai(code, std::move(read.Table));
}

}  // namespace

void InitialMasterTables::Open(dao::Database& master)
{
    Master = &master;
    OpenKeyed(master, "NetugenSystemBuzai", NetugenSystemBuzai);
    OpenKeyed(master, "BuzaiBunrui", BuzaiBunrui);
    OpenKeyed(master, "Buzai", Buzai);
    OpenKeyed(master, "BuzaiKikaku", BuzaiKikaku);
    OpenKeyed(master, "BuzaiBunruiRendouShizai", BuzaiBunruiRendouShizai);
    OpenKeyed(master, "BuzaiShiyou", BuzaiShiyou);
    OpenKeyed(master, "DuctSize", DuctSize);
    OpenKeyed(master, "KikakuTani", KikakuTani);
    OpenKeyed(master, "KoujiType", KoujiType);
}

const modCalc::KindCatalogue& InitialMasterTables::Kind(int64_t idl)
{
    auto kind = Kinds.find(idl);
    if (kind == Kinds.end())
        kind = Kinds
                   .emplace(idl, !Master ? modCalc::KindCatalogue{}
                                         : SteadyReads::Kept<modCalc::KindCatalogue>(
                                               "KindCatalogue " + std::to_string(idl),
                                               [&] { return modCalc::ReadKindCatalogue(*Master, idl); }))
                   .first;
    return kind->second;
}

std::string InitialMasterTables::ModelName(int64_t idl, int id)
{
    const modCalc::KindCatalogue& kind = Kind(idl);
    if (id >= 1 && id <= int(kind.Names.size())) return kind.Names[std::size_t(id - 1)];
    return {};
}

bool SeekBuzai(const std::string& code, dao::Recordset& bunrui, dao::Recordset& buzai, dao::Recordset& kikaku)
{
    try {
        bunrui.SetIndex("MainKey");
        bunrui.Seek("=", {dao::Value(code)});
        if (bunrui.NoMatch()) return false;
        const dao::Value idl = bunrui.Get("BuzaiIDL");
        if (idl.IsNull()) return false;
        buzai.SetIndex("MainKey");
        buzai.Seek("=", {dao::Value(idl.ToLong())});
        if (buzai.NoMatch()) return false;
        kikaku.SetIndex("MainKey");
        kikaku.Seek("=", {dao::Value(idl.ToLong()), dao::Value(1)});
        return !kikaku.NoMatch();
    } catch (const dao::Error& e) {
        Fail(e.what(), "マスター BuzaiBunrui (BunruiCode " + code + ")");
    }
}

namespace {

// Walks the categories of the system's source combination (each, then the
// categories linked to it for every model), handing each one the catalogue
// has to `take` once; the recordsets stand on its rows when handed over.
template <typename Take>
void WalkNetugenSystemCategories(CalcProgress& progress, const NetugenSystemRecord& system, InitialMasterTables& m,
                                 Take take)
{
    const int64_t key[4] = {int64_t(system.Source[0].NetugenSystemID.Value()),
                            int64_t(system.Source[0].NetugenEnergyID.Value()),
                            int64_t(system.Source[1].NetugenSystemID.Value()),
                            int64_t(system.Source[1].NetugenEnergyID.Value())};
    static const char* const kFields[4] = {"NetugenSystemID1", "NetugenEnergyID1", "NetugenSystemID2",
                                           "NetugenEnergyID2"};
    try {
        dao::Recordset& set = m.NetugenSystemBuzai;
        dao::Recordset& links = m.BuzaiBunruiRendouShizai;
        set.SetIndex("MainKey");
        links.SetIndex("MainKey");
        set.Seek(">=", {dao::Value(key[0]), dao::Value(key[1]), dao::Value(key[2]), dao::Value(key[3])});
        for (; !set.NoMatch() && !set.Eof(); set.MoveNext()) {
            if (progress.StopStatus()) return;
            bool same = true;
            for (int i = 0; i < 4; ++i) same = same && Number(set.Get(kFields[i])) == key[i];
            if (!same) return;  // the rows of one combination stand together
            const std::string parent = Code(set.Get("BunruiCode"));
            if (!SeekBuzai(parent, m.BuzaiBunrui, m.Buzai, m.BuzaiKikaku)) continue;
            take(parent);

            links.Seek(">=", {dao::Value(parent), dao::Value(0)});
            for (; !links.NoMatch() && !links.Eof(); links.MoveNext()) {
                if (Code(links.Get("BunruiCode")) != parent || Number(links.Get("KikakuID")) != 0) break;
                const std::string linked = Code(links.Get("RendouBunruiCode"));
                if (SeekBuzai(linked, m.BuzaiBunrui, m.Buzai, m.BuzaiKikaku)) take(linked);
            }
        }
    } catch (const dao::Error& e) {
        Fail(e.what(), "マスター NetugenSystemBuzai");
    }
}

}  // namespace

void ReadNetugenSystemBuzai(CalcProgress& progress, const NetugenSystemRecord& system, InitialMasterTables& m,
                            clsInitialBuzai& buzai)
{
    WalkNetugenSystemCategories(progress, system, m, [&](const std::string& code) {
        if (!buzai.ExistsBuzai(code)) AddCategory(code, m, buzai);
    });
}

void ReadCategoryModels(const std::string& code, InitialMasterTables& m)
{
    clsInitialBuzai read;
    AddCategory(code, m, read);
}

void ListNetugenSystemCategories(CalcProgress& progress, const NetugenSystemRecord& system, InitialMasterTables& m,
                                 clsInitialBuzai& buzai)
{
    WalkNetugenSystemCategories(progress, system, m,
                                [&](const std::string& code) { buzai.AddBuzai(code, BuzaiKikakuTable{}); });
}

void AddOwnSteamCategories(const KuucyouSystemRecord& scheme, InitialMasterTables& m, clsInitialBuzai& buzai)
{
    if (scheme.KashitukiHoushiki.Int() != kashituki::kJouki || scheme.KashitukiNetugen.Int() != kashituki::kOwnSteam)
        return;
    for (const char* code : {kashituki::BunruiCode(kashituki::kJouki), "005100", "005101", "040009"})
        if (!buzai.ExistsBuzai(code) && SeekBuzai(code, m.BuzaiBunrui, m.Buzai, m.BuzaiKikaku))
            AddCategory(code, m, buzai);
}

bool SystemIsPriced(const NetugenSystemRecord& system, bool)
{
    // A plant left out (its units none or 0) leaves out what only it needs,
    // as every unit left out does; the system's air side is still built.
    return system.NetugenSystemKubunID.Int() != 0;
}
