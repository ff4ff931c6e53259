#include "master/equipment/BuzaiKikakuModel.h"

#include "core/NumberKeys.h"
#include "platform/KeyRefusal.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/KindCatalogueNames.h"
#include "platform/MasterValue.h"
#include "core/modUtilitiesSettings.h"
#include "master/equipment/BuzaiKikakuRenumber.h"

#include <algorithm>
#include <vector>

namespace vrkm {

namespace {

const char* const kFields[BuzaiKikakuModel::kCols + 1] = {
    "",
    "Kikaku1",
    "Kikaku2",
    "Kikaku3",
    "Kikaku4",
    "Kikaku5",
    "Tanka1",
    "Tanka2",
    "HoonTosouHi",
    "TekkyoHi",
    "SyuuzenHi",
    "SecchiMenseki",
    "TeikakuSyuturyoku",
    "EnergySyouhiryou11",
    "EnergySyouhiryou12",
    "EnergySyouhiryou13",
    "EnergySyouhiryou21",
    "EnergySyouhiryou22",
    "EnergySyouhiryou31",
    "EnergySyouhiryou32",
};

const char* const kFixedHeaders[BuzaiKikakuModel::kCols + 1] = {
    "", "", "", "", "", "", "", "",
    "保温塗装費 [円]",
    "撤去費 [円]",
    "修繕費 [円]",
    "設置面積 [㎡]",
    "定格出力 [kW]",
    "電気消費量 (冷房熱源) [kW/h]",
    "電気消費量 (暖房熱源) [kW/h]",
    "電気消費量 (搬送) [kW/h]",
    "ガス消費量 (冷房) [m3/h]",
    "ガス消費量 (暖房) [m3/h]",
    "油消費量 (冷房) [L/h]",
    "油消費量 (暖房) [L/h]",
};

const char* const kPriceFormat = "###,###,##0";
const char* const kRateFormat = "##0.00";

const char* Format(int col)
{
    return BuzaiKikakuModel::IsPrice(col) ? kPriceFormat : kRateFormat;
}

double Maximum(int col)
{
    return BuzaiKikakuModel::IsPrice(col) ? BuzaiKikakuModel::kMaxPrice : BuzaiKikakuModel::kMaxRate;
}

// The number of a cell's text: its leading number, grouping commas ignored.
std::string WithoutCommas(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ',') out += c;
    return out;
}

// A number the user ended an edit with, held as shown: prices in whole yen
// (their text has grouping commas), rates with two decimals.
void Take(GridNumber& cell, double v, int col)
{
    cell.Take(v, Format(col));
    if (BuzaiKikakuModel::IsPrice(col)) cell.value = dao::Value(double(WholeUnits(v)));
}

// The 16-bit ID field n of the kind's record.
int IdField(const dao::Recordset& rs, const std::string& field)
{
    const dao::Value v = rs.Get(field);
    return v.IsNull() ? 0 : int(v.ToLong());
}

}  // namespace

const char* BuzaiKikakuModel::Field(int col)
{
    CheckCol(col);
    return kFields[col];
}

void BuzaiKikakuModel::CheckCol(int col)
{
    if (col < 1 || col > kCols) throw VrkError(RuntimeError::OutOfRange);
}

const std::string& BuzaiKikakuModel::Header(int col) const
{
    CheckCol(col);
    return headers_[size_t(col)];
}

bool BuzaiKikakuModel::Locked(int col) const
{
    CheckCol(col);
    return locked_[size_t(col)];
}

int BuzaiKikakuModel::MaxEditLen(int col) const
{
    if (!IsText(col)) throw VrkError(RuntimeError::OutOfRange);
    return maxLen_[size_t(col)];
}

BuzaiKikakuModel::Row& BuzaiKikakuModel::At(int row)
{
    return const_cast<Row&>(static_cast<const BuzaiKikakuModel*>(this)->At(row));
}

const BuzaiKikakuModel::Row& BuzaiKikakuModel::At(int row) const
{
    if (row < 1 || row > kRows) throw VrkError(RuntimeError::OutOfRange);
    return rows_[size_t(row - 1)];
}

int BuzaiKikakuModel::Tag(int row) const
{
    return At(row).tag;
}

std::string BuzaiKikakuModel::Text(int row, int col) const
{
    CheckCol(col);
    const Row& r = At(row);
    return IsText(col) ? r.texts[size_t(col - 1)] : r.numbers[size_t(col - 1 - kTextCols)].text;
}

EquipmentSession::RowTexts BuzaiKikakuModel::RowTexts(int row) const
{
    EquipmentSession::RowTexts texts;
    for (int col = 1; col <= kCols; ++col) texts[size_t(col - 1)] = Text(row, col);
    return texts;
}

int BuzaiKikakuModel::EnterColumn(int row, int col) const
{
    return Tag(row) == 0 ? 1 : col;
}

void BuzaiKikakuModel::FilterKey(int col, const TextEditState& edit, int& key)
{
    if (!IsPrice(col) && !IsRate(col)) return;
    // A price is shown with grouping commas and takes them in their places.
    NumericKeyPress(edit, key, IsPrice(col) ? "###,###,###" : "###.##", Maximum(col), 0);
}

double BuzaiKikakuModel::FigureOf(int col, const std::string& text) const
{
    double x = 0;
    if (IsText(col)) return IsModelFigure(Trim(text), x) ? x : 0;
    const std::string number = Trim(WithoutCommas(text));
    if (number.empty() || !IsWholeNumber(number, x) || !(x > 0)) return 0;
    return x;
}

std::string BuzaiKikakuModel::FigureText(int col, double x, const std::string& text) const
{
    if (IsText(col)) return ModelTextFigure(text, units_[size_t(col)]);
    return ModelFigureText(x, kModelFigureColumns[col - ColTanka1]);
}

std::string BuzaiKikakuModel::Caption(int col) const
{
    if (IsText(col)) return captions_[size_t(col)];
    // The header's lines but its unit's: "複合単価 (屋外)".
    std::string caption;
    std::string header = headers_[size_t(col)];
    for (std::size_t from = 0; from <= header.size();) {
        std::size_t end = header.find("\r\n", from);
        if (end == std::string::npos) end = header.size();
        std::string line = Trim(header.substr(from, end - from));
        if (const std::size_t unit = line.find(" ["); unit != std::string::npos) line = line.substr(0, unit);
        if (!line.empty() && line.front() != '[') caption += (caption.empty() ? "" : " ") + line;
        from = end + 2;
    }
    return caption;
}

std::string BuzaiKikakuModel::OutOfLineQuestion(int row, int col, const std::string& text) const
{
    CheckCol(col);
    if (Locked(col)) return {};
    const double x = FigureOf(col, text);
    if (!(x > 0)) return {};
    // The column's figures of the rows the kind lists, this one as typed.
    std::vector<double> figures;
    std::size_t at = 0;
    for (int r = 1; r <= kRows; ++r) {
        if (r != row && At(r).tag == 0) continue;
        if (r == row) at = figures.size();
        figures.push_back(r == row ? x : FigureOf(col, Text(r, col)));
    }
    const FigureBound bound = ColumnBounds(figures)[at];
    const double held = FigureOf(col, Text(row, col));
    const bool outOfLine = bound.OutOf(x);
    // A figure that stood out of line brought back in line is a mend, not a
    // slip; nor is the figure a model listed beside it holds (one of the
    // catalogue's own steps, a series of sizes starting again).
    figures[at] = held;
    const bool mend = held > 0 && !outOfLine && ColumnBounds(figures)[at].OutOf(held);
    const bool step = x == bound.Before || x == bound.After;
    const bool slip = !mend && !step && held > 0 &&
                      (x >= held * kSlipFactor * (1 - 1e-9) || held >= x * kSlipFactor * (1 - 1e-9));
    if (!slip && !outOfLine) return {};
    const std::string typed = FigureText(col, x, text);
    std::string question = Caption(col) + "の " + typed + " は、";
    if (slip)
        question += "入力前の " + FigureText(col, held, Text(row, col)) + " の " + NumberText(kSlipFactor) +
                    (x > held ? " 倍以上" : " 分の 1 以下") + (outOfLine ? "で、" : "です。");
    if (outOfLine) {
        const bool both = bound.Before > 0 && bound.After > 0;
        std::string beside;
        for (const double y : {bound.Before, bound.After})
            if (y > 0) beside += (beside.empty() ? "" : "、") + FigureText(col, y, NumberText(y));
        const char* where = both ? "前後に並ぶ規格" : bound.Before > 0 ? "前に並ぶ規格" : "後に並ぶ規格";
        question += std::string(where) + " (" + beside + ") の" + (both ? (x > bound.Largest ? "大きいほうの " : "小さいほうの ") : " ") +
                    NumberText(kFarBeyondItsKind) + (x > bound.Largest ? " 倍以上" : " 分の 1 以下") +
                    "で、この部材のほかの規格から大きく外れています。";
    }
    question += "桁の打ち間違いではありませんか。\r\n\r\n";
    // What entering it anyway does, so that no later run is a surprise.
    question += outOfLine ? "このまま入力すると、この規格を選んだり使ったりする計算 (機器容量計算、イニシャルコスト計算、"
                            "ランニングコスト計算) は、この値を直すまで計算を行いません。"
                          : "このまま入力すると、入力前の値で計算したプロジェクトは、開いたときにこの変更と計算のやり直しを示します。";
    return question + "\r\n\r\nこのまま入力しますか？ (「いいえ」で元の値に戻します)";
}

bool BuzaiKikakuModel::EndEdit(int row, int col, const std::string& text)
{
    CheckCol(col);
    Row& r = At(row);
    if (IsText(col)) {
        r.texts[size_t(col - 1)] = text;
        r.textEdited[size_t(col - 1)] = true;
        if (col != 1 || text.empty() || r.tag != 0) return false;
        r.tag = -1;
        for (int c = ColTanka1; c <= kCols; ++c)
            if (!locked_[size_t(c)]) Take(r.numbers[size_t(c - 1 - kTextCols)], 0, c);
        return true;
    }
    GridNumber& cell = r.numbers[size_t(col - 1 - kTextCols)];
    // A cleared price or figure stays blank: the estimate refuses it by name
    // rather than price the model as free or run it on no energy.
    if (TakeClearedPrice(cell, text)) return false;
    // A figure past the column's range is refused with its word, never brought to its end.
    const double value = Val(WithoutCommas(text));
    if (value < 0 || value > Maximum(col)) {
        TellInputRefused(NumberRangeWord(0, Maximum(col)));
        return false;
    }
    Take(cell, value, col);
    return false;
}

bool BuzaiKikakuModel::CanInsert() const
{
    return rows_[kRows - 1].tag == 0;
}

void BuzaiKikakuModel::Insert(int row)
{
    At(row);
    if (!CanInsert()) throw VrkError(RuntimeError::OutOfRange);
    std::move_backward(rows_.begin() + (row - 1), rows_.end() - 1, rows_.end());
    rows_[size_t(row - 1)] = Row{};
}

void BuzaiKikakuModel::Remove(int row, bool lowered)
{
    const int tag = At(row).tag;
    std::move(rows_.begin() + row, rows_.end(), rows_.begin() + (row - 1));
    rows_[kRows - 1] = Row{};
    if (!lowered || tag <= 0) return;
    for (Row& r : rows_)
        if (r.tag > tag) --r.tag;
}

void BuzaiKikakuModel::Load(dao::Database& copy, int32_t buzaiIDL, int secchiIchi)
{
    rows_ = {};
    headers_ = {};
    captions_ = {};
    units_ = {};
    locked_ = {};
    maxLen_ = {};
    for (int col = 8; col <= kCols; ++col) headers_[size_t(col)] = kFixedHeaders[col];

    dao::Recordset kind = copy.OpenTable("Buzai");
    kind.SetIndex("MainKey");
    kind.Seek("=", {buzaiIDL});
    if (kind.NoMatch()) throw dao::Error(dao::errNoCurrentRecord, "カレント レコードがありません。");
    dao::Recordset names = copy.OpenTable("KikakuName");
    names.SetIndex("MainKey");
    for (int n = 1; n <= kTextCols; ++n) {
        int id = IdField(kind, "KikakuNameID" + std::to_string(n));
        if (id != 0) {
            names.Seek("=", {id});
            if (names.NoMatch()) id = 0;
        }
        headers_[size_t(n)] = id == 0 ? std::string() : names.Get("KikakuName").ToString();
        captions_[size_t(n)] = Trim(headers_[size_t(n)]);
        locked_[size_t(n)] = id == 0;
    }
    names.Close();
    dao::Recordset units = copy.OpenTable("KikakuTani");
    units.SetIndex("MainKey");
    for (int n = 1; n <= kTextCols; ++n) {
        const int id = IdField(kind, "KikakuTaniID" + std::to_string(n));
        if (locked_[size_t(n)] || id == 0) continue;
        units.Seek("=", {id});
        if (units.NoMatch()) continue;
        const std::string unit = Trim(units.Get("KikakuTani").ToString());
        if (!unit.empty()) headers_[size_t(n)] += "\r\n[" + unit + "]";
        units_[size_t(n)] = unit;
    }
    units.Close();
    kind.Close();
    const bool twoPrices = HasTwoPrices(secchiIchi);
    headers_[ColTanka1] = twoPrices ? "複合単価\r\n(屋外)\r\n[円]" : "複合単価\r\n[円]";
    headers_[ColTanka2] = twoPrices ? "複合単価\r\n(屋内)\r\n[円]" : "";
    locked_[ColTanka2] = !twoPrices;

    dao::Recordset rs = copy.OpenTable("BuzaiKikaku");
    rs.SetIndex("MainKey");
    for (int n = 1; n <= kTextCols; ++n) maxLen_[size_t(n)] = rs.Field(kFields[n]).Size;
    rs.Seek(">=", {buzaiIDL, 1});
    if (!rs.NoMatch())
        for (; !rs.Eof() && rs.Get("BuzaiIDL").ToLong() == buzaiIDL; rs.MoveNext()) {
            const int64_t id = rs.Get("KikakuID").ToLong();
            if (id > kRows) break;
            Row& r = rows_[size_t(id - 1)];
            r.tag = int(id);
            r.stored = true;
            for (int col = 1; col <= kTextCols; ++col) {
                r.storedTexts[size_t(col - 1)] = rs.Get(kFields[col]);
                r.texts[size_t(col - 1)] = r.storedTexts[size_t(col - 1)].ToString();
            }
            for (int col = ColTanka1; col <= kCols; ++col) {
                GridNumber& cell = r.numbers[size_t(col - 1 - kTextCols)];
                cell.Show(rs.Get(kFields[col]), Format(col));
                // A one-price kind keeps its stored second price out of sight;
                // a blank shows blank, as the estimate takes it.
                if (col == ColTanka2 && !twoPrices) cell.text.clear();
            }
        }
    rs.Close();
}

void BuzaiKikakuModel::Save(dao::Database& copy, int32_t buzaiIDL)
{
    std::vector<RenumberRow> numbering(kRows);
    dao::Recordset rs = copy.OpenTable("BuzaiKikaku");
    rs.SetIndex("MainKey");
    int number = 1;
    for (int row = 1; row <= kRows; ++row) {
        Row& r = rows_[size_t(row - 1)];
        numbering[size_t(row - 1)] = {r.tag, r.tag == 0 ? 0 : number};
        if (r.tag == 0) continue;
        rs.Seek("=", {buzaiIDL, number});
        if (rs.NoMatch()) {
            rs.AddNew();
            rs.Set("BuzaiIDL", buzaiIDL);
            rs.Set("KikakuID", number);
        } else {
            rs.Edit();
        }
        // Every cell of the row, as loaded unless the user changed it: the
        // record may have held another specification before. A row begun here
        // writes 0 in the hidden second price; a cell the user cleared stays
        // blank.
        for (int col = 1; col <= kTextCols; ++col) {
            dao::Value& stored = r.storedTexts[size_t(col - 1)];
            if (!r.stored || r.textEdited[size_t(col - 1)]) stored = Trim(r.texts[size_t(col - 1)]);
            rs.Set(kFields[col], stored);
        }
        for (int col = ColTanka1; col <= kCols; ++col) {
            GridNumber& cell = r.numbers[size_t(col - 1 - kTextCols)];
            if (!r.stored && col == ColTanka2 && locked_[ColTanka2]) cell.value = cell.ToWrite();
            rs.Set(kFields[col], cell.value);
        }
        rs.Update();
        // Written: later saves write the same values again.
        r.stored = true;
        r.textEdited.fill(false);
        for (GridNumber& cell : r.numbers) cell.changed = false;
        ++number;
    }
    rs.Close();
    RenumberRendouShizai(copy, buzaiIDL, numbering);
    for (int row = 1; row <= kRows; ++row) rows_[size_t(row - 1)].tag = numbering[size_t(row - 1)].tag;
}

}  // namespace vrkm
