#include "cost/running/TariffCopy.h"

#include "base/ByteLength.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/MasterRanges.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "cost/running/TariffOrder.h"
#include "platform/MasterValue.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace R = EnergyRyoRecords;

namespace {

// A master tariff row as a refusal names it: its table, and its supplier,
// contract and band as the user knows them.
struct TariffRow {
    const char* Table;
    std::string Key;
    std::string Where(const char* column) const { return MasterRow(Table, Key) + " " + column; }
};

// The number of a master tariff value; Null stays blank in the copy (the
// running cost refuses a blank it needs), a text that is no number or a
// negative figure fails naming it.
std::optional<double> TariffNumber(const dao::Recordset& rs, const TariffRow& row, const char* column)
{
    const dao::Value v = rs.Get(column);
    if (v.IsNull()) return std::nullopt;
    if (v.IsText() && Trim(v.ToString()).empty()) return std::nullopt;
    return MasterNumber(v, row.Where(column));
}

// A master value in a field in the display format (empty: general), right-aligned.
template <std::size_t N>
void PutNumber(Field<N>& field, const dao::Recordset& rs, const TariffRow& row, const char* column,
               std::string_view format = {})
{
    const std::optional<double> number = TariffNumber(rs, row, column);
    if (!number) return field.Clear();
    const double value = *number;
    // A figure the project's copy cannot hold is past what the tariff's window takes.
    if (!field.FitNumber(value, format)) FailMasterValue(row.Where(column), NumberText(value));
}

// A share (a discount rate) as the project's copy holds it: 0 to 1; a
// master figure past it is no share, named as the master's row.
template <std::size_t N>
void PutShare(Field<N>& field, const dao::Recordset& rs, const TariffRow& row, const char* column)
{
    const std::optional<double> number = TariffNumber(rs, row, column);
    if (number && (*number < kLowestShare || *number > kHighestShare)) FailMasterValue(row.Where(column), NumberText(*number));
    PutNumber(field, rs, row, column, "0.000");
}

// The same, left-aligned.
template <std::size_t N>
void PutLeftNumber(Field<N>& field, const dao::Recordset& rs, const TariffRow& row, const char* column)
{
    const std::optional<double> number = TariffNumber(rs, row, column);
    if (!number) return field.Clear();
    const double value = *number;
    const auto text = recordfield::FitNumberText(value, N);
    if (!text) FailMasterValue(row.Where(column), NumberText(value));
    field.SetText(*text);
}

// The trimmed text of a name column, for the keys above.
std::string Name(const dao::Recordset& rs, const char* column)
{
    return Trim(rs.Get(column).ToString());
}

template <std::size_t N>
void PutText(Field<N>& field, const dao::Recordset& rs, const char* column)
{
    field.SetText(rs.Get(column).ToString());
}

// Each record through its typed writer.
bool Put(int16_t f, int32_t n, const DenkiGaisyaRecord& r) { return PutEnergyRyoRec1(f, n, r); }
bool Put(int16_t f, int32_t n, const DenkiKeiyakuRecord& r) { return PutEnergyRyoRec2(f, n, r); }
bool Put(int16_t f, int32_t n, const GasGaisyaRecord& r) { return PutEnergyRyoRec3(f, n, r); }
bool Put(int16_t f, int32_t n, const GasKeiyakuRecord& r) { return PutEnergyRyoRec4(f, n, r); }
bool Put(int16_t f, int32_t n, const GasRyoukinRecord& r) { return PutEnergyRyoRec5(f, n, r); }
bool Put(int16_t f, int32_t n, const AburaRyoukinRecord& r) { return PutEnergyRyoRec6(f, n, r); }
bool Put(int16_t f, int32_t n, const MizuKihonRecord& r) { return PutEnergyRyoRec7(f, n, r); }
bool Put(int16_t f, int32_t n, const MizuJyuuryouRecord& r) { return PutEnergyRyoRec8(f, n, r); }

// The records a copy writes, built whole before the file is opened.
class Images {
public:
    template <class Record>
    void Add(int32_t recordNo, const Record& record)
    {
        last_ = std::max(last_, recordNo);
        writes_.push_back([recordNo, record](int16_t f, bool write) {
            if (write) return Put(f, recordNo, record);
            Record held;
            GetRecord(f, recordNo, held);
            return RecordImage(held) != RecordImage(record);
        });
    }
    template <class Record>
    void Blank(int32_t first, int32_t last)
    {
        Record blank;
        ClearRecord(blank);
        for (int32_t n = first; n <= last; ++n) Add(n, blank);
    }
    // Rows packed from `first`, the rest of `count` records blank; rows beyond
    // the range are left out and told once.
    template <class Record>
    void List(int32_t first, int count, const std::vector<Record>& rows, const char* table,
              std::vector<std::string>& leftOut, bool& toldOnce)
    {
        const int kept = int(rows.size()) < count ? int(rows.size()) : count;
        for (int i = 0; i < kept; ++i) Add(first + i, rows[std::size_t(i)]);
        Blank<Record>(first + kept, first + count - 1);
        if (int(rows.size()) > count && !toldOnce) {
            toldOnce = true;
            leftOut.push_back("マスタ " + std::string(table) + " の " + std::to_string(rows.size()) + " 件のうち、先頭の " +
                              std::to_string(count) + " 件だけを料金単価に写しました。");
        }
    }
    // True when some record's bytes changed.
    bool Write() const
    {
        WorkFileHandle f(EnergyRyoPath(), false, 100);
        bool changed = false;
        for (const auto& write : writes_) changed = write(f, true) || changed;
        // The group's blank rows too, so that the file ends where a group
        // ends: a shorter one has lost records. Blanks read the same.
        ExtendWithBlankRecords(f, last_, 100);
        return changed;
    }
    // Whether the tariff set holds other bytes than these records; nothing is written.
    bool Differ() const
    {
        WorkFileHandle f(EnergyRyoPath(), true, 100);
        for (const auto& differs : writes_)
            if (differs(f, false)) return true;
        return false;
    }

private:
    // Writes the record (true: its bytes changed), or tells whether the file's differ.
    std::vector<std::function<bool(int16_t, bool)>> writes_;
    int32_t last_ = 0;  // the last record of the groups written
};

dao::Recordset Table(dao::Database& db, const char* table)
{
    dao::Recordset rs = db.OpenTable(table);
    rs.SetIndex("MainKey");
    return rs;
}

bool Found(const dao::Recordset& rs)
{
    return !rs.NoMatch() && !rs.Eof();
}

}  // namespace

std::string EnergyRyoPath()
{
    return App().WorkDir + "ENERGYRY.WK$";
}

void RequireTariffSet()
{
    if (fileio::Exists(EnergyRyoPath())) return;
    throw VrkError("料金単価のファイルがありません。\r\n" + EnergyRyoPath() +
                   "\r\n\r\n「ランニングコスト計算」を閉じて開き直すと、選ばれている供給会社と地区の料金単価がマスターから"
                   "写されます。料金単価を「料金単価...」で変えていた場合は、その後で入れ直してください。");
}

namespace {

Images DenkiImages(int id, TariffCopyResult& result)
{
    Images images;
    {
        dao::Database db = OpenMaster();
        DenkiGaisyaRecord header;
        dao::Recordset rs = Table(db, "DenkiGaisya");
        rs.Seek("=", {id});
        if (Found(rs)) {
            const TariffRow row{"DenkiGaisya",
                                "DenkiGaisyaID " + std::to_string(id) + ", " + Name(rs, "DenkiGaisyaName")};
            PutText(header.DenkiGaisyaName, rs, "DenkiGaisyaName");
            PutNumber(header.Kikan11, rs, row, "Kikan11");
            PutNumber(header.Kikan12, rs, row, "Kikan12");
            PutNumber(header.Kikan21, rs, row, "Kikan21");
            PutNumber(header.Kikan22, rs, row, "Kikan22");
            PutNumber(header.YakanWaribikiJikan1, rs, row, "YakanWaribikiJikan1");
            PutNumber(header.YakanWaribikiJikan2, rs, row, "YakanWaribikiJikan2");
            PutShare(header.YakanWaribikiRitu1, rs, row, "YakanWaribikiRitu1");
            PutShare(header.YakanWaribikiRitu2, rs, row, "YakanWaribikiRitu2");
        }
        images.Add(R::DenkiGaisya, header);

        std::vector<DenkiKeiyakuRecord> contracts;
        rs = Table(db, "DenkiRyoukin");
        rs.Seek(">=", {id, 1});
        for (; Found(rs) && rs.Get("DenkiGaisyaID").ToLong() == id; rs.MoveNext()) {
            DenkiKeiyakuRecord c;
            // The contract by its name, its band by the demand it applies from.
            const TariffRow row{"DenkiRyoukin", "DenkiGaisyaID " + std::to_string(id) + ", 契約 " +
                                                    Name(rs, "DenkiKeiyakuName") + ", 適用 " +
                                                    rs.Get("TekiyouKeiyakuDenryoku").ToString() + " kW"};
            PutText(c.DenkiKeiyakuName, rs, "DenkiKeiyakuName");
            PutNumber(c.TekiyouKeiyakuDenryoku, rs, row, "TekiyouKeiyakuDenryoku");
            PutNumber(c.KihonRyoukin, rs, row, "KihonRyoukin");
            PutNumber(c.DenkiRyoukin1, rs, row, "DenkiRyoukin1", "0.00");
            PutNumber(c.DenkiRyoukin2, rs, row, "DenkiRyoukin2", "0.00");
            contracts.push_back(c);
        }
        SortContracts(contracts);
        bool told = false;
        images.List(R::DenkiKeiyakuFirst, R::DenkiKeiyakuCount, contracts, "DenkiRyoukin", result.leftOut, told);
        db.Close();
    }
    return images;
}

Images GasImages(int sup, int dist, TariffCopyResult& result)
{
    Images images;
    {
        dao::Database db = OpenMaster();
        GasGaisyaRecord header;
        dao::Recordset rs = Table(db, "GasChiku");
        rs.Seek("=", {sup, dist});
        if (Found(rs))
            PutNumber(
                header.GasChiku, rs,
                TariffRow{"GasChiku", "GasGaisyaID " + std::to_string(sup) + ", GasChikuID " + std::to_string(dist)},
                "GasChiku");
        rs = Table(db, "GasGaisya");
        rs.Seek("=", {sup});
        if (Found(rs)) {
            const TariffRow row{"GasGaisya", "GasGaisyaID " + std::to_string(sup) + ", " + Name(rs, "GasGaisyaName")};
            PutText(header.GasGaisyaName, rs, "GasGaisyaName");
            PutNumber(header.Kikan11, rs, row, "Kikan11");
            PutNumber(header.Kikan12, rs, row, "Kikan12");
            PutNumber(header.Kikan21, rs, row, "Kikan21");
            PutNumber(header.Kikan22, rs, row, "Kikan22");
        } else {
            ClearRecord(header);
        }
        images.Add(R::GasGaisya, header);

        std::vector<GasKeiyakuRecord> kinds;
        std::vector<int64_t> kindIds;
        std::vector<std::string> kindNames;
        rs = Table(db, "GasKeiyaku");
        rs.Seek(">=", {sup, 1});
        for (; Found(rs) && rs.Get("GasGaisyaID").ToLong() == sup; rs.MoveNext()) {
            GasKeiyakuRecord k;
            const TariffRow row{"GasKeiyaku",
                                "GasGaisyaID " + std::to_string(sup) + ", 契約 " + Name(rs, "GasKeiyakuName")};
            PutText(k.GasKeiyakuName, rs, "GasKeiyakuName");
            PutNumber(k.ShiyouryouTaniID1, rs, row, "ShiyouryouTaniID1");
            PutNumber(k.ShiyouryouTaniID2, rs, row, "ShiyouryouTaniID2");
            PutText(k.TekiyouJyouken, rs, "TekiyouJyouken");
            kinds.push_back(k);
            kindIds.push_back(rs.Get("GasKeiyakuID").ToLong());
            kindNames.push_back(Name(rs, "GasKeiyakuName"));
        }
        bool toldKinds = false, toldBrackets = false;
        images.List(R::GasKeiyakuFirst, R::GasKeiyakuCount, kinds, "GasKeiyaku", result.leftOut, toldKinds);

        rs = Table(db, "GasRyoukin");
        for (int j = 0; j < R::GasKeiyakuCount; ++j) {
            for (int p = 1; p <= 2; ++p) {
                std::vector<GasRyoukinRecord> brackets;
                if (std::size_t(j) < kindIds.size()) {
                    const int64_t k = kindIds[std::size_t(j)];
                    rs.Seek(">=", {sup, dist, k, p});
                    for (; Found(rs) && rs.Get("GasGaisyaID").ToLong() == sup &&
                           rs.Get("GasChikuID").ToLong() == dist && rs.Get("GasKeiyakuID").ToLong() == k &&
                           rs.Get("RyoukinKikanID").ToLong() == p;
                         rs.MoveNext()) {
                        GasRyoukinRecord b;
                        // The contract by its name, the band by its period and block.
                        const TariffRow row{"GasRyoukin", "GasGaisyaID " + std::to_string(sup) + ", GasChikuID " +
                                                              std::to_string(dist) + ", 契約 " +
                                                              kindNames[std::size_t(j)] + ", 期間" + std::to_string(p) +
                                                              ", 区分 " + Name(rs, "KubunName")};
                        PutText(b.KubunName, rs, "KubunName");
                        PutNumber(b.ShiyouryouKukaku, rs, row, "ShiyouryouKukaku");
                        PutNumber(b.TeigakuKihonRyoukin, rs, row, "TeigakuKihonRyoukin", "0");
                        PutNumber(b.RyuuryouKihonRyoukin, rs, row, "RyuuryouKihonRyoukin", "0");
                        PutNumber(b.JyuuryouRyoukin, rs, row, "JyuuryouRyoukin", "0.00");
                        brackets.push_back(b);
                    }
                }
                SortGasBrackets(brackets);
                images.List(R::GasRyoukin(j + 1, p, 0), R::GasRyoukinBrackets, brackets, "GasRyoukin",
                            result.leftOut, toldBrackets);
            }
        }
        db.Close();
    }
    return images;
}

Images AburaImages(TariffCopyResult& result)
{
    Images images;
    dao::Database db = OpenMaster();
    std::vector<AburaRyoukinRecord> oils;
    dao::Recordset rs = Table(db, "AburaRyoukin");
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        AburaRyoukinRecord a;
        const TariffRow row{"AburaRyoukin", "AburaTypeID " + rs.Get("AburaTypeID").ToString() + ", " + Name(rs, "AburaName")};
        PutText(a.AburaName, rs, "AburaName");
        PutNumber(a.Hatuneturyou, rs, row, "Hatuneturyou");
        PutNumber(a.Tanka, rs, row, "Tanka");
        oils.push_back(a);
    }
    bool told = false;
    images.List(R::AburaFirst, R::AburaCount, oils, "AburaRyoukin", result.leftOut, told);
    db.Close();
    return images;
}

Images MizuImages(TariffCopyResult& result)
{
    Images images;
    dao::Database db = OpenMaster();
    std::vector<MizuKihonRecord> kinds;
    dao::Recordset rs = Table(db, "MizuKihonRyoukin");
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        MizuKihonRecord k;
        const TariffRow row{"MizuKihonRyoukin", "KihonRyoukinID " + rs.Get("KihonRyoukinID").ToString() + ", 契約 " +
                                                    Name(rs, "KihonRyoukinName")};
        PutText(k.KihonRyoukinName, rs, "KihonRyoukinName");
        PutNumber(k.KihonRyoukin[0], rs, row, "KihonRyoukin1");
        PutNumber(k.KihonRyoukin[1], rs, row, "KihonRyoukin2");
        kinds.push_back(k);
    }
    bool toldKinds = false, toldBrackets = false;
    images.List(R::MizuKihonFirst, R::MizuKihonCount, kinds, "MizuKihonRyoukin", result.leftOut, toldKinds);

    std::vector<MizuJyuuryouRecord> brackets;
    rs = Table(db, "MizuJyuuryouRyoukin");
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        MizuJyuuryouRecord b;
        const TariffRow row{"MizuJyuuryouRyoukin", "区分 " + rs.Get("ShiyouryouKukaku").ToString()};
        PutLeftNumber(b.ShiyouryouKukaku, rs, row, "ShiyouryouKukaku");
        PutNumber(b.JyuuryouRyoukin[0], rs, row, "JyuuryouRyoukin1");
        PutNumber(b.JyuuryouRyoukin[1], rs, row, "JyuuryouRyoukin2");
        brackets.push_back(b);
    }
    SortMizuBrackets(brackets);
    images.List(R::MizuJyuuryouFirst, R::MizuJyuuryouCount, brackets, "MizuJyuuryouRyoukin", result.leftOut,
                toldBrackets);
    db.Close();
    return images;
}

}  // namespace

TariffCopyResult CopyDenkiRyoukin(int id)
{
    TariffCopyResult result;
    const Images images = DenkiImages(id, result);
    result.changed = images.Write();
    return result;
}

TariffCopyResult CopyGasRyoukin(int sup, int dist)
{
    TariffCopyResult result;
    const Images images = GasImages(sup, dist, result);
    result.changed = images.Write();
    return result;
}

TariffCopyResult CopyAburaRyoukin()
{
    TariffCopyResult result;
    const Images images = AburaImages(result);
    result.changed = images.Write();
    return result;
}

TariffCopyResult CopyMizuRyoukin()
{
    TariffCopyResult result;
    const Images images = MizuImages(result);
    result.changed = images.Write();
    return result;
}

TariffCopyDifference CompareTariffCopy(int denkiGaisyaID, int gasGaisyaID, int gasChikuID, TariffEnergies used)
{
    TariffCopyDifference d;
    if (!std::filesystem::exists(EnergyRyoPath())) return d;
    TariffCopyResult unused;
    d.denki = DenkiImages(denkiGaisyaID, unused).Differ();
    d.gas = used.gas && GasImages(gasGaisyaID, gasChikuID, unused).Differ();
    d.abura = used.abura && AburaImages(unused).Differ();
    d.mizu = used.mizu && MizuImages(unused).Differ();
    return d;
}

std::string TariffDifferenceWord(const TariffCopyDifference& d)
{
    // The energies by the tariff dialog's pages.
    std::string energies;
    for (const auto& [differs, name] : {std::pair{d.denki, "電気"}, std::pair{d.gas, "ガス"}, std::pair{d.abura, "油"},
                                        std::pair{d.mizu, "水"}})
        if (differs) energies += (energies.empty() ? "" : "・") + std::string(name);
    if (energies.empty()) return {};
    return "料金単価 (" + energies + ") がマスターと異なります。";
}
