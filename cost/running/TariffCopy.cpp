/*
 * Copies the master's electricity, gas, oil and water tariffs into the project's tariff file, and
 * tells where the file and the master differ. For each energy a builder reads the master tables,
 * turns the rows into fixed records, sorts some of them and collects them by record number in an
 * Images object. The Copy functions write those images, CompareTariffCopy asks only whether the
 * file's bytes differ, and TariffMasterChanges puts the differences into words for
 * TakeMasterQuestion. Since a builder finishes before the file is opened, a master value that is
 * refused stops the copy with the old tariffs still in place.
 */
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
#include <map>
#include <utility>
#include <optional>

namespace R = EnergyRyoRecords;

namespace {

// A master tariff row as a refusal names it: its table, and its supplier,
// contract and band as the user knows them.
struct TariffRow {
    // The name of the master table, a string literal at each use here, so the row does not own it.
    const char* Table;
    // The key is put together before the row's figures are read, so that a refusal can name the
    // supplier, contract and band as well as the column.
    std::string Key;
    std::string Where(const char* column) const { return MasterRow(Table, Key) + " " + column; }
};

// The number of a master tariff value; Null stays blank in the copy (the
// running cost refuses a blank it needs), a text that is no number or a
// negative figure fails naming it.
std::optional<double> TariffNumber(const dao::Recordset& rs, const TariffRow& row, const char* column)
{
    const dao::Value v = rs.Get(column);
    // No value is kept apart from 0: a Null or a text of blanks gives nullopt and ends as a blank
    // field, while a stored 0 is copied as the figure 0.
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
    // A missing figure clears the field instead of leaving it as it was, so the record's bytes
    // depend on the master alone and can be compared later.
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
    // The range is tested before the figure is formatted, and both limits are themselves accepted.
    // A missing rate skips the test and becomes a blank field. With the format "0.000", a rate of
    // 0.25 is held as 0.250.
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
    // The text is fitted to the field's own width N and set as text, which puts it at the left;
    // PutNumber leaves the placing to FitNumber.
    const auto text = recordfield::FitNumberText(value, N);
    // The next line reads the optional, so this call must not return when the figure does not fit.
    if (!text) FailMasterValue(row.Where(column), NumberText(value));
    field.SetText(*text);
}

// The trimmed text of a name column, for the keys above.
std::string Name(const dao::Recordset& rs, const char* column)
{
    return Trim(rs.Get(column).ToString());
}

// The text goes in as the master holds it, without the trimming that Name does for the keys.
template <std::size_t N>
void PutText(Field<N>& field, const dao::Recordset& rs, const char* column)
{
    field.SetText(rs.Get(column).ToString());
}

// Each record through its typed writer.
bool Put(int16_t f, int32_t n, const DenkiGaisyaRecord& r) { return PutEnergyRyoRec1(f, n, r); }
// The overloads let the templates in Images write a record by its type alone. A new record type
// needs its own overload here before it can be given to Images::Add. The result tells whether the
// file's bytes changed, which Images::Write gathers.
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
    // The lambda holds its own copy of the record, so the caller's variable may go out of scope
    // and the Images object may be returned from its builder. The record is kept in two forms: as
    // an action for Write and Differ, and as bytes for the lists of changes.
    template <class Record>
    void Add(int32_t recordNo, const Record& record)
    {
        // Blank records count too, so last_ reaches the end of the group even when the master has
        // few rows.
        last_ = std::max(last_, recordNo);
        records_[recordNo] = std::string(RecordImage(record));
        writes_.push_back([recordNo, record](int16_t f, bool write) {
            if (write) return Put(f, recordNo, record);
            // The comparing branch reads the file's record into the same type and compares whole
            // images, so a difference in a name or in the placing of a figure counts as well as
            // one in its value.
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
        // When first is past last the loop does not run; List relies on this when its rows fill
        // the range exactly.
        for (int32_t n = first; n <= last; ++n) Add(n, blank);
    }
    // Rows packed from `first`, the rest of `count` records blank; rows beyond
    // the range are left out and told once.
    template <class Record>
    void List(int32_t first, int count, const std::vector<Record>& rows, const char* table,
              std::vector<std::string>& leftOut, bool& toldOnce)
    {
        // With 12 rows and a count of 10, kept is 10: the first 10 rows are added, the blank range
        // is empty and one message reports 12 and 10. With 3 rows, kept is 3 and the other 7
        // records are blanked.
        const int kept = int(rows.size()) < count ? int(rows.size()) : count;
        for (int i = 0; i < kept; ++i) Add(first + i, rows[std::size_t(i)]);
        // Without the blanks, rows of the supplier chosen before would stay behind the new ones
        // and be read as part of the new tariff.
        Blank<Record>(first + kept, first + count - 1);
        // The flag belongs to the caller, so several lists that share it give one message between
        // them, with the row count of the first list that overflowed.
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
        // The write stands on the left of the || on purpose: the other way round, the first
        // changed record would keep the later ones from being written.
        for (const auto& write : writes_) changed = write(f, true) || changed;
        // The group's blank rows too, so that the file ends where a group
        // ends: a shorter one has lost records. Blanks read the same.
        ExtendWithBlankRecords(f, last_, 100);
        // Blank records added at the end do not set this flag; it speaks only for the records
        // written in the loop.
        return changed;
    }
    // Each record's bytes by its number, as a copy would write it.
    const std::map<int32_t, std::string>& Records() const { return records_; }
    // Whether the tariff set holds other bytes than these records; nothing is written.
    bool Differ() const
    {
        WorkFileHandle f(EnergyRyoPath(), true, 100);
        // The comparison stops at the first record that differs, since callers need no more than a
        // yes or no.
        for (const auto& differs : writes_)
            if (differs(f, false)) return true;
        return false;
    }

private:
    // Writes the record (true: its bytes changed), or tells whether the file's differ.
    std::vector<std::function<bool(int16_t, bool)>> writes_;
    // The map is ordered by record number, so the lists of changes come out in the order of the
    // file.
    std::map<int32_t, std::string> records_;
    int32_t last_ = 0;  // the last record of the groups written
};

// Seek works on the current index, so it has to be set before a builder searches. The same index
// sets the order in which MoveNext walks the rows, and with it the position of the records that
// are not sorted afterwards.
dao::Recordset Table(dao::Database& db, const char* table)
{
    dao::Recordset rs = db.OpenTable(table);
    rs.SetIndex("MainKey");
    return rs;
}

// Covers both ways a search loop can end: Seek found no row, or MoveNext went past the last one.
// The loops test this before they read a key column, because there is no current row to read
// otherwise.
bool Found(const dao::Recordset& rs)
{
    return !rs.NoMatch() && !rs.Eof();
}

}  // namespace

// The folder and the name are joined as they are, so WorkDir must already end in a separator.
std::string EnergyRyoPath()
{
    return App().WorkDir + "ENERGYRY.WK$";
}

// Raises VrkError when the tariff file does not exist and tells the user how to have it made
// again; it does not create the file itself.
void RequireTariffSet()
{
    if (fileio::Exists(EnergyRyoPath())) return;
    throw VrkError("料金単価のファイルがありません。\r\n" + EnergyRyoPath() +
                   "\r\n\r\n「ランニングコスト計算」を閉じて開き直すと、選ばれている供給会社と地区の料金単価がマスターから"
                   "写されます。料金単価を「料金単価...」で変えていた場合は、その後で入れ直してください。");
}

namespace {

// Builds the supplier's header record and its contract list. Rows that did not fit are reported in
// result.leftOut; result.changed is left for the caller to set after writing.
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
        // Starts at the supplier's first contract with a second key of 1 or more and walks on
        // until the supplier's ID changes. If the supplier has no contract, the search lands on
        // another supplier or on nothing, the loop does not run and the whole list is blanked.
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
        // Sorting comes before List, so when there are too many contracts it is the sorted order
        // that decides which ones are kept.
        SortContracts(contracts);
        bool told = false;
        images.List(R::DenkiKeiyakuFirst, R::DenkiKeiyakuCount, contracts, "DenkiRyoukin", result.leftOut, told);
        db.Close();
    }
    return images;
}

// Builds the supplier's header, its contract kinds and, for each place in the kind list, two
// periods of price brackets. The place of a kind in the list fixes where its brackets are stored,
// so the two must be built in the same order.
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
            // Without the supplier the whole header is blanked, including the district's figure
            // that may have been put in just above.
            ClearRecord(header);
        }
        images.Add(R::GasGaisya, header);

        std::vector<GasKeiyakuRecord> kinds;
        // These two vectors run beside kinds: entry j of each belongs to the same contract.
        // Sorting or filtering kinds alone would give contracts the brackets of others.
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
        // Goes over the places in the file, not the contracts found. Kinds past the last place get
        // no brackets, just as List leaves out their names.
        for (int j = 0; j < R::GasKeiyakuCount; ++j) {
            for (int p = 1; p <= 2; ++p) {
                std::vector<GasRyoukinRecord> brackets;
                // A place without a contract keeps its bracket list empty, and List then blanks
                // both of its periods.
                if (std::size_t(j) < kindIds.size()) {
                    const int64_t k = kindIds[std::size_t(j)];
                    // The search fixes supplier, district, contract and period. The loop has to
                    // test all four again, because ">=" and MoveNext run on into the next period
                    // or contract when this one ends.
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
                // The group's first record comes from the contract's place counted from 1, the
                // period and bracket 0. toldBrackets is shared by all the groups, so a supplier
                // with many long lists still gives one message.
                images.List(R::GasRyoukin(j + 1, p, 0), R::GasRyoukinBrackets, brackets, "GasRyoukin",
                            result.leftOut, toldBrackets);
            }
        }
        db.Close();
    }
    return images;
}

// Reads the whole oil table, as no supplier is involved. The rows stay in index order, and this
// order matters: the window stores the chosen oil as the n-th kind of the tariff set, not as a
// master ID.
Images AburaImages(TariffCopyResult& result)
{
    Images images;
    dao::Database db = OpenMaster();
    std::vector<AburaRyoukinRecord> oils;
    dao::Recordset rs = Table(db, "AburaRyoukin");
    // DAO raises an error on MoveFirst in an empty table, so the count is tested first; an empty
    // table then gives a list of blank records.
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

// Builds the basic charges and the usage brackets. The kinds keep the index order because the
// window stores the chosen one by its position; the brackets are chosen by usage and are sorted
// instead.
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
        // This field is held left-aligned in the record. Using PutNumber here would change its
        // bytes, and Differ would then report a difference where the figure is the same.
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

// The images are complete before Write opens the file. The result carries both whether the bytes
// changed and the messages about rows left out.
TariffCopyResult CopyDenkiRyoukin(int id)
{
    TariffCopyResult result;
    const Images images = DenkiImages(id, result);
    result.changed = images.Write();
    return result;
}

// Replaces the header, the kinds and the brackets together, since brackets belong to a kind by
// position only and would not match the kinds of another supplier.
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

// Tells for each energy whether a copy made now would change the file. Electricity is compared in
// any case, the other three only when the caller marks them as used. Messages about rows left out
// are dropped here.
TariffCopyDifference CompareTariffCopy(int denkiGaisyaID, int gasGaisyaID, int gasChikuID, TariffEnergies used)
{
    TariffCopyDifference d;
    // Without a tariff file there is nothing to compare, so each flag stays as it was constructed.
    if (!std::filesystem::exists(EnergyRyoPath())) return d;
    TariffCopyResult unused;
    d.denki = DenkiImages(denkiGaisyaID, unused).Differ();
    // The && keeps the master's gas tables from being read when gas is not used; oil and water
    // work the same way.
    d.gas = used.gas && GasImages(gasGaisyaID, gasChikuID, unused).Differ();
    d.abura = used.abura && AburaImages(unused).Differ();
    d.mizu = used.mizu && MizuImages(unused).Differ();
    return d;
}

// Gives an empty text when nothing differs. With electricity and water differing, the bracket
// reads 電気・水.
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

namespace {

// A figure as the tariff dialog shows it; a blank one as 空欄.
template <std::size_t N>
std::string Shown(const Field<N>& field, const char* format)
{
    if (field.IsBlank()) return "空欄";
    // An empty format stands for the field's own text, trimmed; the gas district's figure is shown
    // this way.
    return *format ? FormatNumber(field.Value(), format) : Trim(field.Text());
}

// A period's months as the dialog's two boxes show them; none is all year.
template <std::size_t N>
std::string Months(const Field<N>& first, const Field<N>& last)
{
    // The first month decides alone: when it is 0, the last month is not looked at.
    if (first.Value() == 0) return "なし (通年)";
    return Shown(first, "0") + "～" + Shown(last, "0") + " 月";
}

// The figures of one row that change: "基本料金 1,650 → 1,600".
class RowChanges {
public:
    template <std::size_t N>
    void Add(const char* caption, const Field<N>& now, const Field<N>& master, const char* format)
    {
        // The shown texts are compared, not the bytes. A difference that the format hides, such as
        // one behind the decimals it shows, gives no entry, so a record whose bytes differ may add
        // no line.
        const std::string a = Shown(now, format), b = Shown(master, format);
        if (a != b) parts_.push_back(std::string(caption) + " " + a + " → " + b);
    }
    void AddText(const char* caption, const std::string& now, const std::string& master)
    {
        if (now != master) parts_.push_back(std::string(caption) + " " + now + " → " + master);
    }
    // "電気 契約 業務用電力: 夏季 17.50 → 17.40、他季 16.90 → 16.80"; nothing when none changes.
    void Put(const std::string& row, std::vector<std::string>& lines) const
    {
        if (parts_.empty()) return;
        std::string line = row + ": ";
        // The separator goes before each part but the first, so a row with one change has none.
        for (std::size_t i = 0; i < parts_.size(); ++i) line += (i ? "、" : "") + parts_[i];
        lines.push_back(line);
    }

private:
    std::vector<std::string> parts_;
};

// A supplier's two periods (first and second by the dialog's names), the
// first called 通年 where there is no second.
template <class Supplier>
void PeriodChanges(RowChanges& c, const Supplier& a, const Supplier& b, const char* first, const char* second)
{
    // A second period that starts in month 0 does not exist. The caption follows the project's
    // record, not the master's, so the user reads the name that fits the present tariff.
    const bool wholeA = a.Kikan21.Value() == 0, wholeB = b.Kikan21.Value() == 0;
    c.AddText(wholeA ? "通年" : first, Months(a.Kikan11, a.Kikan12), Months(b.Kikan11, b.Kikan12));
    // The second period is left out only when neither side has one. If just one side has it, the
    // other is shown as なし (通年).
    if (!wholeA || !wholeB) c.AddText(second, Months(a.Kikan21, a.Kikan22), Months(b.Kikan21, b.Kikan22));
}

// Record `n` as it stands and as the master's image holds it.
template <class Record>
std::pair<Record, Record> Both(const std::string& shown, int32_t n, const std::string& master)
{
    // The order of the pair matters to the callers: the present record comes first and the
    // master's second, which puts the present value to the left of the arrow.
    Record b;
    SetRecordImage(b, master);
    return {WorkRecordAt<Record>(shown, n), b};
}

// The present name leads, and the master's is added only when the two differ after trimming, as in
// "A (マスターでは B)". Two blank names give (空欄の行).
std::string RowName(const std::string& now, const std::string& master)
{
    const std::string a = Trim(now), b = Trim(master);
    if (a == b) return a.empty() ? "(空欄の行)" : a;
    return (a.empty() ? std::string("(空欄の行)") : a) + " (マスターでは " + (b.empty() ? std::string("空欄") : b) + ")";
}

void DenkiChanges(const std::string& shown, const Images& master, std::vector<std::string>& lines)
{
    for (const auto& [n, bytes] : master.Records()) {
        // Records are 100 bytes and numbered from 1, so record 3 starts at byte 200. The min keeps
        // the start within the text, because substr throws when it begins past the end; a text
        // that is too short gives a short piece, which counts as different.
        const std::string now = shown.substr(std::min(shown.size(), std::size_t(n - 1) * 100), 100);
        if (now == bytes) continue;
        RowChanges c;
        if (n == R::DenkiGaisya) {
            const auto [a, b] = Both<DenkiGaisyaRecord>(shown, n, bytes);
            const bool wholeA = a.Kikan21.Value() == 0;
            c.AddText("供給会社", Trim(a.DenkiGaisyaName.Text()), Trim(b.DenkiGaisyaName.Text()));
            PeriodChanges(c, a, b, "夏季", "他季");
            c.AddText("蓄熱割引の適用時間",
                      Shown(a.YakanWaribikiJikan1, "0") + "～" + Shown(a.YakanWaribikiJikan2, "0") + " 時",
                      Shown(b.YakanWaribikiJikan1, "0") + "～" + Shown(b.YakanWaribikiJikan2, "0") + " 時");
            // The first rate takes its caption from the present record in the same way as the
            // first period in PeriodChanges.
            c.Add(wholeA ? "通年割引率" : "夏季割引率", a.YakanWaribikiRitu1, b.YakanWaribikiRitu1, "0.000");
            c.Add("他季割引率", a.YakanWaribikiRitu2, b.YakanWaribikiRitu2, "0.000");
            c.Put("電気", lines);
            continue;
        }
        const auto [a, b] = Both<DenkiKeiyakuRecord>(shown, n, bytes);
        c.Add("適用契約電力", a.TekiyouKeiyakuDenryoku, b.TekiyouKeiyakuDenryoku, "#,##0");
        c.Add("基本料金", a.KihonRyoukin, b.KihonRyoukin, "#,##0");
        c.Add("夏季", a.DenkiRyoukin1, b.DenkiRyoukin1, "#,##0.00");
        c.Add("他季", a.DenkiRyoukin2, b.DenkiRyoukin2, "#,##0.00");
        c.Put("電気 契約 " + RowName(a.DenkiKeiyakuName.Text(), b.DenkiKeiyakuName.Text()), lines);
    }
}

void GasChanges(const std::string& shown, const Images& master, std::vector<std::string>& lines)
{
    // The contract names are taken from the present tariffs beforehand, because a bracket record
    // holds only its own block's name and needs its contract's for the line.
    std::vector<std::string> kinds(R::GasKeiyakuCount);
    for (int k = 0; k < R::GasKeiyakuCount; ++k)
        kinds[std::size_t(k)] = Trim(WorkRecordAt<GasKeiyakuRecord>(shown, R::GasKeiyakuFirst + k).GasKeiyakuName.Text());
    for (const auto& [n, bytes] : master.Records()) {
        const std::string now = shown.substr(std::min(shown.size(), std::size_t(n - 1) * 100), 100);
        if (now == bytes) continue;
        RowChanges c;
        if (n == R::GasGaisya) {
            const auto [a, b] = Both<GasGaisyaRecord>(shown, n, bytes);
            c.AddText("供給会社", Trim(a.GasGaisyaName.Text()), Trim(b.GasGaisyaName.Text()));
            c.Add("地区", a.GasChiku, b.GasChiku, "");
            PeriodChanges(c, a, b, "他期", "冬期");
            c.Put("ガス", lines);
        } else if (n < R::GasRyoukinFirst) {
            const auto [a, b] = Both<GasKeiyakuRecord>(shown, n, bytes);
            c.Add("使用量単位 (他期)", a.ShiyouryouTaniID1, b.ShiyouryouTaniID1, "0");
            c.Add("使用量単位 (冬期)", a.ShiyouryouTaniID2, b.ShiyouryouTaniID2, "0");
            c.AddText("適用条件", Trim(a.TekiyouJyouken.Text()), Trim(b.TekiyouJyouken.Text()));
            c.Put("ガス 契約種類 " + RowName(a.GasKeiyakuName.Text(), b.GasKeiyakuName.Text()), lines);
        } else {
            // A contract takes 20 bracket records, 10 for each period. For i = 37, 37 / 20 = 1
            // gives the second contract, and 37 % 20 = 17 is not below 10, so the line says 冬期. A
            // contract with a blank name is called by its number, here 契約種類 2.
            const int i = n - R::GasRyoukinFirst;
            const auto [a, b] = Both<GasRyoukinRecord>(shown, n, bytes);
            c.Add("使用量", a.ShiyouryouKukaku, b.ShiyouryouKukaku, "#,##0");
            c.Add("定額基本料金", a.TeigakuKihonRyoukin, b.TeigakuKihonRyoukin, "#,##0");
            c.Add("流量基本料金", a.RyuuryouKihonRyoukin, b.RyuuryouKihonRyoukin, "#,##0");
            c.Add("従量料金", a.JyuuryouRyoukin, b.JyuuryouRyoukin, "#,##0.00");
            const std::string kind = kinds[std::size_t(i / 20)];
            c.Put("ガス " + (kind.empty() ? "契約種類 " + std::to_string(i / 20 + 1) : kind) +
                      (i % 20 < 10 ? " 他期 " : " 冬期 ") + RowName(a.KubunName.Text(), b.KubunName.Text()),
                  lines);
        }
    }
}

// The bytes are not compared first here: a record with equal figures collects no parts, and Put
// then adds no line.
void AburaChanges(const std::string& shown, const Images& master, std::vector<std::string>& lines)
{
    for (const auto& [n, bytes] : master.Records()) {
        const auto [a, b] = Both<AburaRyoukinRecord>(shown, n, bytes);
        RowChanges c;
        c.Add("発熱量", a.Hatuneturyou, b.Hatuneturyou, "#,##0");
        c.Add("単価", a.Tanka, b.Tanka, "#,##0");
        c.Put("油 " + RowName(a.AburaName.Text(), b.AburaName.Text()), lines);
    }
}

void MizuChanges(const std::string& shown, const Images& master, std::vector<std::string>& lines)
{
    for (const auto& [n, bytes] : master.Records()) {
        RowChanges c;
        // The two kinds of water record are told apart by number alone, so the basic charges must
        // lie before the first usage bracket.
        if (n < R::MizuJyuuryouFirst) {
            const auto [a, b] = Both<MizuKihonRecord>(shown, n, bytes);
            c.Add("上水道", a.KihonRyoukin[0], b.KihonRyoukin[0], "#,##0");
            c.Add("下水道", a.KihonRyoukin[1], b.KihonRyoukin[1], "#,##0");
            c.Put("水 基本料金 " + RowName(a.KihonRyoukinName.Text(), b.KihonRyoukinName.Text()), lines);
        } else {
            const auto [a, b] = Both<MizuJyuuryouRecord>(shown, n, bytes);
            c.Add("使用量", a.ShiyouryouKukaku, b.ShiyouryouKukaku, "#,##0");
            c.Add("上水道", a.JyuuryouRyoukin[0], b.JyuuryouRyoukin[0], "#,##0");
            c.Add("下水道", a.JyuuryouRyoukin[1], b.JyuuryouRyoukin[1], "#,##0");
            // Brackets have no name, so the line gives the row's place in the list, counted from
            // 1: the first bracket record is 1 行目.
            c.Put("水 従量料金 " + std::to_string(n - R::MizuJyuuryouFirst + 1) + " 行目", lines);
        }
    }
}

}  // namespace

// `shown` holds the present tariff records as one run of bytes, and the master is read again for
// each energy marked in `which`. The lines come in the order electricity, gas, oil, water, and the
// list may be empty even when a flag is set, because changes are judged by the shown text.
std::vector<std::string> TariffMasterChanges(const std::string& shown, int denkiGaisyaID, int gasGaisyaID,
                                             int gasChikuID, const TariffCopyDifference& which)
{
    std::vector<std::string> lines;
    TariffCopyResult unused;
    if (which.denki) DenkiChanges(shown, DenkiImages(denkiGaisyaID, unused), lines);
    if (which.gas) GasChanges(shown, GasImages(gasGaisyaID, gasChikuID, unused), lines);
    if (which.abura) AburaChanges(shown, AburaImages(unused), lines);
    if (which.mizu) MizuChanges(shown, MizuImages(unused), lines);
    return lines;
}

std::string TakeMasterQuestion(const std::vector<std::string>& changes)
{
    // Limits the length of the message: 15 changes give 12 lines and "ほか 3 行", while exactly 12
    // give no such last line.
    constexpr std::size_t kShown = 12;
    std::string text = std::string("「") + kTakeMasterTariffs +
                       "」で料金単価をマスターの値に戻すと、次の値はマスターの値になり、今の値は失われます。\r\n";
    for (std::size_t i = 0; i < changes.size() && i < kShown; ++i) text += "\r\n・" + changes[i];
    if (changes.size() > kShown) text += "\r\n ほか " + std::to_string(changes.size() - kShown) + " 行";
    // Can be reached although the bytes differ, when the difference does not show in the formatted
    // values.
    if (changes.empty()) text += "\r\n(値の違いはありません。)";
    return text + "\r\n\r\nマスターの料金にしますか?\r\n「いいえ」では、今の値をすべてそのまま残します。";
}
