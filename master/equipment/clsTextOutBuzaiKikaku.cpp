/*
 * Turns the equipment kinds of the working copy and their specifications into a text table. Main
 * prepares the grid, lets OutputBuzai fill it and saves it last. OutputBuzai walks the kinds in
 * index order, writes a name line for each and hands the kind to OutputBuzaiKikaku, which adds two
 * heading lines and the data lines. The methods share grid_.Row: between two kinds it stands on
 * the last line used, so each step must advance it before writing and the order of the calls fixes
 * the layout.
 */
#include "master/equipment/clsTextOutBuzaiKikaku.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "core/CalcProgress.h"
#include "core/modGlobal.h"
#include "master/base/WorkingCopy.h"
#include "master/base/modVrkMasterUtility.h"
#include "master/equipment/EquipmentSession.h"
#include "platform/RuntimeErrorNumber.h"
#include "platform/dao.h"

#include <string>
#include <vector>

namespace vrkm {

namespace {

constexpr int kMaxKikakuID = 100;

// Heading line 1 and 2 of columns 9 to 21; column 14 stays empty below its
// heading: no field of a specification holds a rated current.
struct FixedHeading {
    int col;
    const char* line1;
    const char* line2;
};
const FixedHeading kFixedHeadings[] = {
    {9, "保温塗装費", ""},           {10, "撤去費", ""},
    {11, "修繕費", ""},              {12, "設置面積", ""},
    {13, "定格出力[kw]", ""},        {14, "定格電流[A]", ""},
    {15, "電気消費量[kw/h]", "(冷房熱源)"}, {16, "", "(暖房熱源)"},
    {17, "", "(搬送)"},              {18, "ガス消費量[m3/h]", "(冷房)"},
    {19, "", "(暖房)"},              {20, "油消費量[L/h]", "(冷房)"},
    {21, "", "(暖房)"},
};

// The "##0.00" columns of a data line.
struct DecimalColumn {
    int col;
    const char* field;
};
// OutputBuzaiKikaku builds its list of field positions in the order of this table, so an entry
// added here is read and written without a change there. Its heading belongs in kFixedHeadings.
const DecimalColumn kDecimalColumns[] = {
    {12, "SecchiMenseki"},      {13, "TeikakuSyuturyoku"},  {15, "EnergySyouhiryou11"},
    {16, "EnergySyouhiryou12"}, {17, "EnergySyouhiryou13"}, {18, "EnergySyouhiryou21"},
    {19, "EnergySyouhiryou22"}, {20, "EnergySyouhiryou31"}, {21, "EnergySyouhiryou32"},
};

// A value in the general number format; a field left Null gives an empty
// cell rather than failing the whole list.
std::string General(const dao::Value& v)
{
    return v.IsNull() ? std::string() : NumberText(v.ToDouble());
}

// An empty cell keeps a missing value apart from a stored zero: Null gives nothing, 0 gives "0.00"
// and 0.5 gives "0.50".
std::string Decimal(const dao::Value& v)
{
    return v.IsNull() ? std::string() : FormatNumber(v.ToDouble(), "##0.00");
}

// The text of an ID field: 0 for Null.
long IdOf(const dao::Recordset& rs, const std::string& field)
{
    // Null becomes 0, which LookUp takes as no entry, so both leave the caption cell unset.
    const dao::Value v = rs.Get(field);
    return v.IsNull() ? 0 : long(v.ToLong());
}

// The trimmed name of an ID in a table keyed by it; nothing for 0 or no record.
bool LookUp(dao::Recordset& table, long id, const char* field, std::string& text)
{
    // Seek works on the table's current index, so the caller must have chosen MainKey beforehand.
    // When the result is false, text keeps what it held.
    if (id == 0) return false;
    table.Seek("=", {dao::Value(id)});
    if (table.NoMatch()) return false;
    text = Trim(table.Get(field).ToString());
    return true;
}

}  // namespace

// The folder and the file name are joined as they are, so MasterDir must end with a separator.
clsTextOutBuzaiKikaku::clsTextOutBuzaiKikaku() : copyPath_(App().MasterDir + kWorkingCopyName) {}

bool clsTextOutBuzaiKikaku::Main(CalcProgress& frmParentWindow, const std::string& DestDir)
{
    try {
        dialog_ = &frmParentWindow;
        dialog_->SetMessageTitle(kBuzaiKikakuTitle);
        grid_.Init(1, kCols);
        OutputBuzai();
        // Saving comes after the whole grid is built: an error while reading goes to the handler
        // below before the file is touched.
        grid_.SaveFile(DestDir + kBuzaiKikakuTitle + ".TXT");
        return true;
    } catch (const std::exception& e) {
        MasterMsgBox(std::string(kBuzaiKikakuTitle) + "のテキスト出力でエラーが発生しました。\r\n" +
                         std::to_string(ErrorNumber(e)) + ":" + ErrorText(e),
                     vb::vbExclamation | vb::vbOKOnly);
        return false;
    }
}

void clsTextOutBuzaiKikaku::OutputBuzai()
{
    dao::Database copy(copyPath_, true, true);
    dao::Recordset kinds = copy.OpenTable("Buzai");
    kinds.SetIndex("MainKey");
    grid_.Row = 0;
    // MoveFirst raises an error on an empty DAO recordset, so a copy without kinds skips the walk.
    if (kinds.RecordCount() > 0) {
        for (kinds.MoveFirst(); !kinds.Eof(); kinds.MoveNext()) {
            // dialog_ is null when this method is called without Main, and the walk then runs to
            // its end. A stop leaves the loop normally, so Main still saves the kinds listed so
            // far.
            if (dialog_ && dialog_->StopStatus()) break;
            ++grid_.Row;
            grid_.SetCell(grid_.Row, 1, Trim(kinds.Get("BuzaiName").ToString()));
            ++grid_.Row;
            OutputBuzaiKikaku(copy, int32_t(kinds.Get("BuzaiIDL").ToLong()), int32_t(IdOf(kinds, "SecchiIchi")));
        }
    }
    kinds.Close();
    copy.Close();
}

namespace {

// A field's position by name, matched as the recordset matches names.
int Position(const dao::Recordset& rs, const std::string& name)
{
    // The entries are compared by address, not by name, which works because Field returns a
    // reference to the same stored entry for a name and for its index.
    const dao::FieldInfo& wanted = rs.Field(name);
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (&rs.Field(i) == &wanted) return i;
    return -1;  // unreachable: Field(name) raises for an unknown name
}

}  // namespace

void clsTextOutBuzaiKikaku::OutputBuzaiKikaku(dao::Database& copy, int32_t BuzaiIDL, int32_t SecchiIchi)
{
    // A second recordset on Buzai, so that the Seek here does not move the one OutputBuzai is
    // walking.
    dao::Recordset kind = copy.OpenTable("Buzai");
    kind.SetIndex("MainKey");
    kind.Seek("=", {dao::Value(long(BuzaiIDL))});
    const bool found = !kind.NoMatch();
    const long heading = grid_.Row;
    grid_.SetCell(heading, 1, "行No");

    dao::Recordset names = copy.OpenTable("KikakuName");
    names.SetIndex("MainKey");
    dao::Recordset units = copy.OpenTable("KikakuTani");
    units.SetIndex("MainKey");
    // Value n goes to column n + 1, because column 1 holds the line number. Name and unit are
    // looked up separately, so a unit can stand under an empty caption. Without a record for the
    // kind the loop does not run.
    for (int n = 1; n <= 5 && found; ++n) {
        std::string text;
        if (LookUp(names, IdOf(kind, "KikakuNameID" + std::to_string(n)), "KikakuName", text))
            grid_.SetCell(heading, n + 1, text);
        if (LookUp(units, IdOf(kind, "KikakuTaniID" + std::to_string(n)), "KikakuTani", text))
            grid_.SetCell(heading + 1, n + 1, "[" + text + "]");
    }
    const bool twoPrices = HasTwoPrices(SecchiIchi);
    grid_.SetCell(heading, 7, "複合単価");
    if (twoPrices) {
        grid_.SetCell(heading + 1, 7, "(屋外)");
        grid_.SetCell(heading + 1, 8, "(屋内)");
    }
    for (const FixedHeading& h : kFixedHeadings) {
        if (*h.line1) grid_.SetCell(heading, h.col, h.line1);
        if (*h.line2) grid_.SetCell(heading + 1, h.col, h.line2);
    }
    ++grid_.Row;

    // One read of the kind's models in key order; a table walk queried the store again for every record.
    dao::Recordset specs = copy.OpenRecordset(
        "SELECT * FROM BuzaiKikaku WHERE BuzaiIDL = ? AND KikakuID >= 1 AND KikakuID <= ? ORDER BY KikakuID",
        {dao::Value(long(BuzaiIDL)), dao::Value(long(kMaxKikakuID))});
    long line = 0;
    if (!specs.Eof()) {
        // Field positions once per kind: looking each name up per record dominated a large export.
        const int idl = Position(specs, "BuzaiIDL"), id = Position(specs, "KikakuID");
        int kikaku[5];
        for (int n = 1; n <= 5; ++n) kikaku[n - 1] = Position(specs, "Kikaku" + std::to_string(n));
        const int tanka1 = Position(specs, "Tanka1"), tanka2 = Position(specs, "Tanka2");
        const int hoon = Position(specs, "HoonTosouHi"), tekkyo = Position(specs, "TekkyoHi");
        const int syuuzen = Position(specs, "SyuuzenHi");
        std::vector<int> decimals;
        for (const DecimalColumn& d : kDecimalColumns) decimals.push_back(Position(specs, d.field));
        for (; !specs.Eof(); specs.MoveNext()) {
            if (specs.Get(idl).ToLong() != BuzaiIDL || specs.Get(id).ToLong() > kMaxKikakuID) break;
            const long row = ++grid_.Row;
            // The number counts the lines listed and is not the KikakuID: IDs 1, 3 and 7 appear as
            // 1, 2 and 3.
            grid_.SetCell(row, 1, std::to_string(++line));
            for (int n = 1; n <= 5; ++n) grid_.SetCell(row, n + 1, Trim(specs.Get(kikaku[n - 1]).ToString()));
            grid_.SetCell(row, 7, General(specs.Get(tanka1)));
            // A kind with one price leaves column 8 unset in the data lines, as in the heading.
            if (twoPrices) grid_.SetCell(row, 8, General(specs.Get(tanka2)));
            grid_.SetCell(row, 9, General(specs.Get(hoon)));
            grid_.SetCell(row, 10, General(specs.Get(tekkyo)));
            grid_.SetCell(row, 11, General(specs.Get(syuuzen)));
            size_t k = 0;
            for (const DecimalColumn& d : kDecimalColumns) grid_.SetCell(row, d.col, Decimal(specs.Get(decimals[k++])));
        }
    }
    specs.Close();
    units.Close();
    names.Close();
    kind.Close();
}

}  // namespace vrkm
