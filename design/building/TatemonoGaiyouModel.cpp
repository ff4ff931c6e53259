#include "design/building/TatemonoGaiyouModel.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "core/DesignCopies.h"
#include "core/modFileBukken.h"
#include "core/modFileMaster.h"
#include "core/modGlobal.h"
#include "core/records/TatemonoRecords.h"
#include "design/building/FloorDeletion.h"
#include "core/FloorList.h"
#include "design/building/FloorRange.h"
#include "design/building/HekitaiKousei.h"
#include "design/building/TatemonoDefaults.h"
#include "core/modFileBukken.h"
#include "platform/dao.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool IsBlank(const std::string& text)
{
    return Trim(text).empty();
}

std::string WorkPath(const char* name)
{
    return App().WorkDir + name;
}

// The first entry whose item value is the stored number, -1 when none.
int IndexOfItem(const std::vector<MasterListEntry>& list, int32_t item)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].ItemData == item) return static_cast<int>(i);
    return -1;
}

int32_t ItemOfIndex(const std::vector<MasterListEntry>& list, int index)
{
    if (index < 0) return 0;
    if (static_cast<size_t>(index) >= list.size()) throw VrkError(RuntimeError::OutOfRange);
    return list[index].ItemData;
}

// At most max entries of a master table in key order: text trimmed, item value the ID.
std::vector<MasterListEntry> ReadMasterList(dao::Database& db, const char* table, const char* idField,
                                            const char* nameField, size_t max)
{
    std::vector<MasterListEntry> list;
    dao::Recordset rs = db.OpenTable(table);
    rs.SetIndex("MainKey");
    if (rs.Eof()) return list;
    for (rs.MoveFirst(); !rs.Eof() && list.size() < max; rs.MoveNext())
        list.push_back({Trim(rs[nameField].ToString()), static_cast<int32_t>(rs[idField].ToLong())});
    return list;
}

// The floor area as typed or shown ("1,234"): digit grouping is not a decimal point.
double AreaValue(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    return Val(digits);
}

// A change mark follows the value, not its spelling ("2.5" and "2.500").
bool ValueDiffers(const std::string& cell, double stored)
{
    return Val(cell) != stored;
}

HekitaiData LayersFromPick(int16_t currentId, const PickedHekitai& picked)
{
    HekitaiData e;
    // ID 0: the construction handed to the picker was kept, and so is its ID.
    e.ID = picked.ID != 0 ? picked.ID : currentId;
    e.KouseiZairyouCount = static_cast<int16_t>(picked.KouseiZairyou.size());
    e.KouseiZairyou = picked.KouseiZairyou;
    return e;
}

// A new row typed over storeys a saved row stood for when the table was
// last stored was split from that row, as a copy of it is (the first such
// row in record order; 0: none). `saved`: the table's saved rows before the
// save gives the new rows their IDs.
int16_t SplitSource(int16_t tatemono, const std::vector<int32_t>& saved, int first, int last)
{
    for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
        TatemonoFloorRecord f;
        GetRecord(tatemono, TatemonoFloorRecord::FirstRecord + i, f);
        const int32_t id = f.FloorID.Int();
        if (id == 0 || f.FloorFrom.Int() == 0) break;
        if (std::find(saved.begin(), saved.end(), id) == saved.end()) continue;
        const int from = std::min(f.FloorFrom.Int(), f.FloorTo.Int()),
                  to = std::max(f.FloorFrom.Int(), f.FloorTo.Int());
        if (std::max(from, std::min(first, last)) <= std::min(to, std::max(first, last)))
            return static_cast<int16_t>(id);
    }
    return 0;
}

}  // namespace

const std::vector<std::string>& HouiEntries()
{
    static const std::vector<std::string> entries = {"Ｎ　", "ＮＥ", "Ｅ　", "ＳＥ",
                                                     "Ｓ　", "ＳＷ", "Ｗ　", "ＮＷ"};
    return entries;
}

std::array<std::string, 4> OrientationCaptions(int houiIndex)
{
    static const std::string kCaptions = "N NEE SES SWW NW";
    std::array<std::string, 4> out;
    int diagonal = ((houiIndex % 2) + 2) % 2;
    for (int i = 0; i < 4; ++i) out[i] = Trim(kCaptions.substr(2 * diagonal + 4 * i, 2));
    return out;
}

int16_t HekitaiKindOfRow(int row)
{
    static const int16_t kinds[kHekitaiRows] = {4, 5, 6, 7, 8, 2};
    if (row < 1 || row > kHekitaiRows) throw VrkError(RuntimeError::OutOfRange);
    return kinds[row - 1];
}

int FirstStorey(const FloorTableRow& row)
{
    return FloorRangeFirst(row.Text[colFloor]);
}

int LastStorey(const FloorTableRow& row)
{
    return FloorRangeLast(row.Text[colFloor]);
}

FloorTableRow& TatemonoGaiyouModel::Floor(int row)
{
    if (row < 1 || row > kFloorRows) throw VrkError(RuntimeError::OutOfRange);
    return FloorRows[row - 1];
}

const FloorTableRow& TatemonoGaiyouModel::Floor(int row) const
{
    if (row < 1 || row > kFloorRows) throw VrkError(RuntimeError::OutOfRange);
    return FloorRows[row - 1];
}

HekitaiTableRow& TatemonoGaiyouModel::Hekitai(int row)
{
    if (row < 1 || row > kHekitaiRows) throw VrkError(RuntimeError::OutOfRange);
    return HekitaiRows[row - 1];
}

const HekitaiTableRow& TatemonoGaiyouModel::Hekitai(int row) const
{
    if (row < 1 || row > kHekitaiRows) throw VrkError(RuntimeError::OutOfRange);
    return HekitaiRows[row - 1];
}

int16_t TatemonoGaiyouModel::EntryOKFlg()
{
    BukkenHeaderRecord header;
    ReadHeaderFile(App().WorkDir + kHeaderWorkFile, header);
    return CInt(header.StageFlag0.Value());
}

void TatemonoGaiyouModel::SetEntryOKFlg(int16_t value)
{
    UpdateHeader([&](BukkenHeaderRecord& header) { header.StageFlag0.SetRightText(std::to_string(value)); });
}

NumberLimits FloorColumnLimits(int col)
{
    switch (col) {
    case colKaidaka:
    case colTenjouDaka: return {"##.#", 99.9, 4};
    case colGaihekiK:
    case colGlassK:
    case colGlassSC: return {"###.###", 999.999, 7};
    default: break;
    }
    if (col >= colMadoRitu && col <= kFloorCols) return {"###", 100, 3};
    return {nullptr, 0, 0};
}

bool WithinLimits(const std::string& text, const NumberLimits& limits)
{
    const std::string t = Trim(text);
    if (t.empty()) return false;
    bool point = false, digit = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else if (c != ',') return false;
    }
    if (!digit) return false;
    const double v = AreaValue(t);
    return v >= 0 && v <= limits.Maximum;
}

// Whether any of the row's window ratios is above 0: the row has windows.
static bool HasWindows(const FloorTableRow& r)
{
    for (int col = colMadoRitu; col <= kFloorCols; ++col)
        if (Val(r.Text[col]) > 0) return true;
    return false;
}

int TatemonoGaiyouModel::FirstIncompleteFloorCol(int row) const
{
    const FloorTableRow& r = Floor(row);
    if (IsBlank(r.Text[colFloor])) return colFloor;
    for (int col = colKaidaka; col <= kFloorCols; ++col) {
        if (col == colKyuujitu) {
            // A pattern kept as stored counts as entered.
            if (r.Kyuujitu == -1 && r.KeptKyuujitu == 0) return col;
            continue;
        }
        // The heat load takes the outer wall's time lag from its layers, whatever K is typed:
        // a wall with a K and without layers is one not chosen yet (a K of 0 is no wall).
        if (col == colGaihekiKigou && r.Gaiheki.KouseiZairyou.empty() &&
            (IsBlank(r.Text[colGaihekiK]) || Val(r.Text[colGaihekiK]) != 0))
            return col;
        // Windows need a glass of a known kind (clear or reflective) and its K; a row
        // without windows may leave the glass open.
        if (col == colGlassKigou && HasWindows(r) && r.Glass.TypeID != 1 && r.Glass.TypeID != 2) return col;
        if (col == colGlassK && HasWindows(r) && IsBlank(r.Text[col])) return col;
        const NumberLimits limits = FloorColumnLimits(col);
        if (!limits.Format) continue;
        // Heights and the outer wall's K are needed; the glass of a row without windows may be left open.
        const bool needed = col == colKaidaka || col == colTenjouDaka || col == colGaihekiK;
        if (!needed && IsBlank(r.Text[col])) continue;
        if (!WithinLimits(r.Text[col], limits)) return col;
        if ((col == colKaidaka || col == colTenjouDaka) && Val(r.Text[col]) == 0) return col;
    }
    return 0;
}

bool TatemonoGaiyouModel::IsFloorRowComplete(int row) const
{
    return FirstIncompleteFloorCol(row) == 0;
}

bool TatemonoGaiyouModel::IsProjectsRegionEntry(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= KisyouChikuList.size()) return false;
    const MasterListEntry& e = KisyouChikuList[size_t(index)];
    if (StoredChikuID != 0 && MissingKisyouChiku.ChikuID == 0 && e.ItemData == StoredChikuID) return true;
    return std::find(ProjectsPlaceIDs.begin(), ProjectsPlaceIDs.end(), e.ItemData) != ProjectsPlaceIDs.end();
}

std::string TatemonoGaiyouModel::SyozaichiAfterChoice(const std::string& address, int from, int to) const
{
    const auto name = [this](int index) {
        return index >= 0 && static_cast<size_t>(index) < KisyouChikuList.size()
                   ? Trim(KisyouChikuList[size_t(index)].Name)
                   : std::string();
    };
    const std::string chosen = name(to);
    if (chosen.empty()) return address;
    const std::string typed = Trim(address), left = name(from);
    const bool regionsName =
        !left.empty() &&
        (typed == left || typed == Trim(CutByteLength(left, decltype(TatemonoGaiyouRecord::Syozaichi)::Width)));
    return typed.empty() || regionsName ? chosen : address;
}

bool TatemonoGaiyouModel::SameEntries(const TatemonoGaiyouModel& o) const
{
    return KisyouChiku == o.KisyouChiku && MissingKisyouChiku.ChikuID == o.MissingKisyouChiku.ChikuID &&
           Syozaichi == o.Syozaichi && TatemonoYouto == o.TatemonoYouto && TatemonoYoutoName == o.TatemonoYoutoName &&
           Kaisuu == o.Kaisuu && AreaValue(NobeMenseki) == AreaValue(o.NobeMenseki) &&
           TatemonoKouzou == o.TatemonoKouzou && TatemonoKouzouName == o.TatemonoKouzouName && Houi == o.Houi &&
           HekitaiRows == o.HekitaiRows && FloorRows == o.FloorRows && UsedFloorIDs == o.UsedFloorIDs;
}

bool TatemonoGaiyouModel::CheckTatemonoEntry() const
{
    return FirstIncompleteField().Field == IncompleteField::None;
}

IncompleteField TatemonoGaiyouModel::FirstIncompleteField() const
{
    using F = IncompleteField;
    // A region kept as stored counts as entered: the runs name it, not this window.
    if (KisyouChiku < 0 && MissingKisyouChiku.ChikuID == 0) return {F::KisyouChiku};
    if (TatemonoYouto < 0 && KeptTatemonoYouto.ID == 0) return {F::TatemonoYouto};
    for (int i = 0; i < 2; ++i)
        if (!IsBlank(Kaisuu[i]) && !WithinLimits(Kaisuu[i], kKaisuuLimits[i])) return {i == 0 ? F::Kaisuu0 : F::Kaisuu1};
    if (!WithinLimits(NobeMenseki, kNobeMensekiLimits) || !(AreaValue(NobeMenseki) > 0)) return {F::NobeMenseki};
    if (TatemonoKouzou < 0 && KeptTatemonoKouzou.ID == 0) return {F::TatemonoKouzou};
    if (Houi < 0) return {F::Houi};
    for (int row = 1; row <= kHekitaiRows; ++row) {
        // The roof to the slab need their layers (the soil's figure is its own): a K typed
        // without a construction chosen leaves the heat load nothing to take their time lag
        // from. A K of 0 is a kind the building lacks.
        const HekitaiTableRow& h = Hekitai(row);
        if (row < kHekitaiRows && h.Hekitai.KouseiZairyou.empty() && (IsBlank(h.K) || Val(h.K) != 0))
            return {F::HekitaiCell, row, 1};
        if (!WithinLimits(Hekitai(row).K, kHekitaiKLimits)) return {F::HekitaiCell, row, 2};
    }

    // The row holding each storey from -9 to 60, 0 where none does.
    int holder[kHighestStorey - kLowestStorey + 1] = {};
    int count = 0;
    for (int row = 1; row <= kFloorRows; ++row) {
        const FloorTableRow& r = Floor(row);
        if (r.Value == 0) continue;
        int first = FirstStorey(r);
        int last = LastStorey(r);
        // A damaged file may hold storeys the range dialog never gives.
        if (first < kLowestStorey || first > kHighestStorey || last < kLowestStorey || last > kHighestStorey)
            return {F::FloorCell, row, colFloor};
        int step = last < first ? -1 : 1;
        for (int s = first;; s += step) {
            int& h = holder[s - kLowestStorey];
            if (h != 0) return {F::FloorCell, row, colFloor, h};
            h = row;
            if (s == last) break;
        }
        ++count;
        if (int col = FirstIncompleteFloorCol(row)) return {F::FloorCell, row, col};
    }
    if (count == 0) return {F::FloorCell, 1, colFloor};
    return {};
}

namespace {

// What the close says of an outer wall, or of a row's glass, the runs would lack, with the step.
constexpr const char* kOuterWallWanting =
    "外壁 (構成材料がありません。外壁の記号をダブルクリックして外壁を選んでください)";

std::string GlassWanting(const std::string& kigou)
{
    return (kigou.empty() ? std::string("ガラス (窓面積率が入っていますが、ガラスが選ばれていません。")
                          : "ガラス " + kigou + " (ガラスの種類 (透明ｶﾞﾗｽ・反射ｶﾞﾗｽ) がありません。") +
           "ガラスの記号をダブルクリックして" + (kigou.empty() ? "" : "種類のある") +
           "ガラスを選ぶか、窓面積率をすべて 0 にしてください)";
}

}  // namespace

std::string TatemonoGaiyouModel::IncompleteFieldName(const IncompleteField& field) const
{
    using F = IncompleteField;
    switch (field.Field) {
    case F::None: return {};
    case F::KisyouChiku: return "気象地区";
    case F::TatemonoYouto: return "建物用途";
    case F::Kaisuu0: return "地上階数";
    case F::Kaisuu1: return "地下階数";
    case F::NobeMenseki: return "延床面積";
    case F::TatemonoKouzou: return "建物構造";
    case F::Houi: return "作図上の上方位";
    case F::HekitaiCell: {
        static const char* const kRows[kHekitaiRows] = {"屋根", "内壁", "天井･床", "ﾋﾟﾛﾃｨｰ天井", "土間床", "土壌"};
        const bool row = field.Row >= 1 && field.Row <= kHekitaiRows;
        const std::string kigou = row ? Trim(Hekitai(field.Row).Kigou) : "";
        if (field.Col == 1 && row)
            return std::string("壁体設定 ") + kRows[field.Row - 1] + (kigou.empty() ? "" : " " + kigou) +
                   " (構成材料がありません。記号をダブルクリックして" + kRows[field.Row - 1] + "を選んでください)";
        return "壁体設定 " + (kigou.empty() ? std::to_string(field.Row) + "行目" : kigou) + " Ｋ";
    }
    case F::FloorCell: break;
    }
    std::string name = "フロア " + std::to_string(field.Row) + "行目";
    if (field.Row >= 1 && field.Row <= kFloorRows) {
        const std::string range = Trim(Floor(field.Row).Text[colFloor]);
        if (!range.empty()) name += " (" + range + ")";
    }
    const int col = field.Col;
    const std::string glassKigou =
        field.Row >= 1 && field.Row <= kFloorRows ? Trim(Floor(field.Row).Text[colGlassKigou]) : "";
    std::string column;
    if (col == colFloor) column = "フロア";
    else if (col == colKaidaka) column = "階高";
    else if (col == colTenjouDaka) column = "天井高";
    else if (col == colKyuujitu) column = "休日";
    else if (col == colGaihekiKigou) column = kOuterWallWanting;
    else if (col == colGaihekiK) column = "外壁 Ｋ";
    else if (col == colGlassKigou) column = GlassWanting(glassKigou);
    else if (col == colGlassK) column = "ガラス Ｋ";
    else if (col == colGlassSC) column = "ガラス SC";
    else if (col >= colMadoRitu && col <= kFloorCols) {
        const int houi = Houi >= 0 && Houi < int(HouiEntries().size()) ? Houi : 0;
        column = "窓面積率 " + OrientationCaptions(houi)[std::size_t(col - colMadoRitu)];
    }
    if (field.Over != 0) column += " (" + std::to_string(field.Over) + "行目と重なっています)";
    return column.empty() ? name : name + " " + column;
}

EditCommands TatemonoGaiyouModel::RefreshEditCommands(int row) const
{
    EditCommands c;
    c.Delete = true;
    c.Insert = FloorRows[kFloorRows - 1].Value == 0;
    bool someEmpty = false;
    for (const FloorTableRow& r : FloorRows)
        if (r.Value == 0) someEmpty = true;
    c.Copy = someEmpty && row >= 1 && row <= kFloorRows && Floor(row).Value != 0;
    return c;
}

void TatemonoGaiyouModel::SetFloorRange(int row, int first, int last)
{
    FloorTableRow& r = Floor(row);
    r.Text[colFloor] = FloorRangeText(first, last);
    r.CopyPending = false;
    if (r.Value != 0) return;
    r.Value = -1;
    // Heights are never negative, so in practice the row directly above gives
    // them, even when its cell is empty.
    for (int col : {colKaidaka, colTenjouDaka}) {
        for (int k = row - 1; k >= 1; --k) {
            if (Val(Floor(k).Text[col]) >= 0) {
                r.Text[col] = Floor(k).Text[col];
                break;
            }
        }
    }
    for (int k = row - 1; k >= 1; --k) {
        if (Floor(k).Kyuujitu != -1 || Floor(k).KeptKyuujitu != 0) {
            r.Kyuujitu = Floor(k).Kyuujitu;
            r.KeptKyuujitu = Floor(k).KeptKyuujitu;
            break;
        }
    }
}

namespace {

// A storey range as the floor-range dialog takes it: "9～9階", "-2～-1階".
std::string RangeWords(int first, int last)
{
    return std::to_string(first) + "～" + std::to_string(last) + "階";
}

// Storeys first..last of `row` refused because row k holds some of them,
// with the way to give them to it: row k narrowed first.
std::string OverlapWords(int row, int k, const FloorTableRow& other, int first, int last)
{
    const std::string at = std::to_string(k) + "行目";
    return RangeWords(first, last) + " は " + at + "のフロア " + RangeWords(FirstStorey(other), LastStorey(other)) +
           " と重なっています。\r\n\r\n1 つの階は 1 行にだけ入力してください。" + at + "の階を使うときは、先に " + at +
           "のフロアをダブルクリックして " + at + "の階を狭めてから、" + std::to_string(row) +
           "行目の階を入力してください。";
}

bool Overlap(const FloorTableRow& a, int first, int last)
{
    return std::max(std::min(FirstStorey(a), LastStorey(a)), std::min(first, last)) <=
           std::min(std::max(FirstStorey(a), LastStorey(a)), std::max(first, last));
}

}  // namespace

std::string TatemonoGaiyouModel::FloorRangeRefusal(int row, int first, int last) const
{
    Floor(row);
    const int low = std::min(first, last), high = std::max(first, last);
    // A blank count is a building without such storeys, as the save stores it.
    const int above = CInt(Val(Kaisuu[0])), below = CInt(Val(Kaisuu[1]));
    if (!StoreysInBuilding(first, last, above, below))
        return RangeWords(first, last) + " はこの建物の階ではありません (地上階数 " + std::to_string(above) +
               " 階、地下階数 " + std::to_string(below) +
               " 階)。\r\n\r\n建物の階の範囲で入力するか、先に地上階数・地下階数を直してください。";
    for (int k = 1; k <= kFloorRows; ++k) {
        const FloorTableRow& other = Floor(k);
        // A copy not given its storeys yet holds back none: it is the row to move.
        if (k == row || other.Value == 0 || other.CopyPending) continue;
        if (Overlap(other, low, high)) return OverlapWords(row, k, other, first, last);
    }
    return {};
}

std::pair<int, std::string> TatemonoGaiyouModel::FloorRowRefusal() const
{
    const int above = CInt(Val(Kaisuu[0])), below = CInt(Val(Kaisuu[1]));
    for (int row = 1; row <= kFloorRows; ++row) {
        const FloorTableRow& r = Floor(row);
        if (r.Value == 0) continue;
        const int first = FirstStorey(r), last = LastStorey(r);
        // A row past the counts, or over another row: of two rows, a copy not given its own
        // storeys yet is the one refused, wherever it stands; otherwise the later in the table.
        if (!StoreysInBuilding(first, last, above, below)) return {row, FloorRangeRefusal(row, first, last)};
        for (int k = 1; k <= kFloorRows; ++k) {
            const FloorTableRow& other = Floor(k);
            if (k == row || other.Value == 0 || (other.CopyPending == r.CopyPending ? k > row : other.CopyPending))
                continue;
            if (Overlap(other, first, last)) return {row, OverlapWords(row, k, other, first, last)};
        }
    }
    return {0, {}};
}

std::vector<std::string> TatemonoGaiyouModel::RowsPastStoreyCounts() const
{
    std::vector<std::string> rows;
    const int above = CInt(Val(Kaisuu[0])), below = CInt(Val(Kaisuu[1]));
    for (int row = 1; row <= kFloorRows; ++row) {
        const FloorTableRow& r = Floor(row);
        if (r.Value == 0 || StoreysInBuilding(FirstStorey(r), LastStorey(r), above, below)) continue;
        rows.push_back("フロア " + std::to_string(row) + "行目 (" + RangeWords(FirstStorey(r), LastStorey(r)) + ")");
    }
    return rows;
}

std::vector<std::string> TatemonoGaiyouModel::RowsWithUnlistedHoliday() const
{
    std::vector<std::string> rows;
    for (int row = 1; row <= kFloorRows; ++row) {
        const FloorTableRow& r = Floor(row);
        if (r.Value == 0 || r.Kyuujitu >= 0 || r.KeptKyuujitu == 0) continue;
        rows.push_back("フロア " + std::to_string(row) + "行目 (" + RangeWords(FirstStorey(r), LastStorey(r)) +
                       "): 休日 (" + std::to_string(r.KeptKyuujitu) + ")");
    }
    return rows;
}

void TatemonoGaiyouModel::ChangeFloorCell(int row, int col, const std::string& lastCellText)
{
    FloorTableRow& r = Floor(row);
    if (col < 1 || col > kFloorCols) throw VrkError(RuntimeError::OutOfRange);
    std::string& t = r.Text[col];
    switch (col) {
    case colKaidaka:
    case colTenjouDaka:
        t = FormatNumber(Val(t), "0.0");
        break;
    case colKyuujitu:
        // An entry picked replaces a kept pattern; nothing picked leaves it.
        if (r.Kyuujitu >= 0) r.KeptKyuujitu = 0;
        else if (r.KeptKyuujitu == 0 && !KyuujituList.empty()) r.Kyuujitu = 0;
        break;
    case colGaihekiK:
    case colGlassK:
        // A K value of 0 is refused: the cell gets back what it had.
        t = Val(t) == 0 ? lastCellText : FormatNumber(Val(t), "0.000");
        break;
    case colGlassSC:
        t = FormatNumber(Val(t), "0.000");
        break;
    case colFloor:
    case colGaihekiKigou:
    case colGlassKigou:
        break;
    default:
        t = FormatNumber(Val(t), "0");
        break;
    }
}

void TatemonoGaiyouModel::ChangeHekitaiCell(int row, const std::string& lastCellText)
{
    std::string& t = Hekitai(row).K;
    t = Val(t) == 0 ? lastCellText : FormatNumber(Val(t), "0.000");
}

int TatemonoGaiyouModel::CopyRow(int row)
{
    const FloorTableRow& from = Floor(row);
    if (from.Value == 0) return 0;
    for (int i = 1; i <= kFloorRows; ++i) {
        FloorTableRow& to = Floor(i);
        if (to.Value != 0) continue;
        to = from;
        to.Value = -1;
        to.CopyPending = true;
        if (from.Value > 0) to.CopiedFrom = static_cast<int16_t>(from.Value);
        return i;
    }
    return 0;
}

void TatemonoGaiyouModel::InsertRow(int row)
{
    Floor(row);
    // Only offered while the last row is empty, so no floor is pushed out.
    if (FloorRows[kFloorRows - 1].Value != 0) return;
    for (int k = kFloorRows; k > row; --k) FloorRows[k - 1] = std::move(FloorRows[k - 2]);
    FloorRows[row - 1] = FloorTableRow{};
}

void TatemonoGaiyouModel::PickFloorGaiheki(int row, const PickedHekitai& picked)
{
    FloorTableRow& r = Floor(row);
    r.Text[colGaihekiKigou] = picked.Kigou;
    r.Text[colGaihekiK] = FormatNumber(picked.K, "0.000");
    r.Gaiheki = LayersFromPick(r.Gaiheki.ID, picked);
}

void TatemonoGaiyouModel::PickFloorGlass(int row, const PickedHekitai& picked)
{
    FloorTableRow& r = Floor(row);
    r.Text[colGlassKigou] = picked.Kigou;
    r.Text[colGlassK] = FormatNumber(picked.K, "0.000");
    r.Text[colGlassSC] = FormatNumber(picked.SC, "0.000");
    for (int col = colMadoRitu; col <= kFloorCols; ++col)
        if (IsBlank(r.Text[col])) r.Text[col] = "0";
    HekitaiData g = LayersFromPick(r.Glass.ID, picked);
    g.HekitaiName = picked.HekitaiName;
    g.TypeID = picked.TypeID;
    g.KouseiZairyou.clear();  // glass layers are not kept
    r.Glass = std::move(g);
}

void TatemonoGaiyouModel::PickHekitai(int row, const PickedHekitai& picked)
{
    HekitaiTableRow& h = Hekitai(row);
    h.Kigou = picked.Kigou;
    h.K = FormatNumber(picked.K, "0.000");
    HekitaiData e = LayersFromPick(h.Hekitai.ID, picked);
    e.HekitaiName = picked.HekitaiName;
    h.Hekitai = std::move(e);
}

std::array<int, kFloorRows> FloorSaveOrder(const std::array<FloorTableRow, kFloorRows>& rows)
{
    // The rows are stored as the table shows them, so that the next opening
    // shows them where the user saw them and a table opened and closed
    // unedited writes what it read, whatever order an earlier save or
    // another program left them in.
    std::array<int, kFloorRows> order;
    int p = 0;
    for (int i = 0; i < kFloorRows; ++i)
        if (rows[i].Value != 0) order[p++] = i;
    for (int i = 0; i < kFloorRows; ++i)
        if (rows[i].Value == 0) order[p++] = i;
    return order;
}

void TatemonoGaiyouModel::LoadMasterLists()
{
    dao::Database db = OpenMaster();
    KisyouChikuList = ReadMasterList(db, "KisyouChiku", "ChikuID", "ChikuName", 30);
    TatemonoYoutoList = ReadMasterList(db, "TatemonoYouto", "TatemonoYoutoID", "TatemonoYoutoName", 10);
    TatemonoKouzouList = ReadMasterList(db, "TatemonoKouzou", "TatemonoKouzouID", "TatemonoKouzouName", 10);
    // In ID order, and a floor row stores the ID, so rooms and floor rows hold
    // the same kind of value.
    KyuujituList = ReadMasterList(db, "Kyuujitu", "KyuujituID", "KyuujituName", SIZE_MAX);
    db.Close();
}

void TatemonoGaiyouModel::LoadTatemono()
{
    *this = TatemonoGaiyouModel{};
    LoadMasterLists();
    LoadNotice = NotWholeDesignText({DesignCopy::Tatemono, DesignCopy::Hekitaik});

    WorkFileHandle tatemono(WorkPath("TATEMONO.WK$"), true);
    WorkFileHandle hekitaik(WorkPath("HEKITAIK.WK$"), true);
    TatemonoGaiyouRecord r;
    GetRecord(tatemono, 1, r);

    Syozaichi = RTrim(r.Syozaichi.Text());
    // The region by what the project recorded of it, never by 所在地: the user's address there names no region.
    StoredChikuID = r.ChikuID.Int();
    RecordedRegion = ReadRecordedClimateRegion();
    KisyouChiku = IndexOfItem(KisyouChikuList, StoredChikuID);
    if (StoredChikuID != 0) {
        dao::Database db = OpenMaster();
        MissingKisyouChiku = MissingClimateRegion(db);
        ProjectsPlaceIDs = RowsOfRecordedPlace(db, RecordedRegion);
        RegionTakenByNumber = ClimateRegionTakenByNumber(db).ChikuID != 0;
        db.Close();
        if (MissingKisyouChiku.ChikuID != 0) KisyouChiku = -1;
        // A number past the entries the list holds is kept as a missing one is.
        else if (KisyouChiku < 0) MissingKisyouChiku = {StoredChikuID, RecordedRegion.Name, {}, 0, {}};
    }
    for (int m = 0; m < 12; ++m) ProjectMonths[std::size_t(m)] = Trim(r.KuucyouFLG[m].Text());
    TatemonoYoutoName = RTrim(r.TatemonoYoutoName.Text());
    // Its text is the user's own (the window lets it be typed over): a number the master lacks is kept.
    TatemonoYouto = IndexOfItem(TatemonoYoutoList, r.TatemonoYoutoID.Int());
    if (TatemonoYouto < 0 && r.TatemonoYoutoID.Int() != 0)
        KeptTatemonoYouto = {r.TatemonoYoutoID.Int(), Trim(TatemonoYoutoName), {}};
    Kaisuu[0] = Trim(r.ChijouKaisuu.Text());
    Kaisuu[1] = Trim(r.ChikaKaisuu.Text());
    NobeMenseki = FormatNumber(AreaValue(Trim(r.NobeMenseki.Text())), "#,###");
    TatemonoKouzouName = RTrim(r.TatemonoKouzouName.Text());
    // Nothing is computed with the structure: a number the master lacks is kept, its text not compared.
    TatemonoKouzou = IndexOfItem(TatemonoKouzouList, r.TatemonoKouzouID.Int());
    if (TatemonoKouzou < 0 && r.TatemonoKouzouID.Int() != 0)
        KeptTatemonoKouzou = {r.TatemonoKouzouID.Int(), Trim(TatemonoKouzouName), {}};
    int houi = r.HouiID.Int();
    // Blank, 0 and a damaged value beyond the eight directions read as north.
    Houi = houi >= 1 && houi <= static_cast<int>(HouiEntries().size()) ? houi - 1 : 0;

    for (int n = 1; n <= kHekitaiRows; ++n) {
        const HekitaiEntry& e = r.Hekitai[n - 1];
        HekitaiTableRow& h = Hekitai(n);
        h.Hekitai.ID = static_cast<int16_t>(e.HekitaiID.Int());
        h.Kigou = RTrim(e.HekitaiKigou.Text());
        // The symbol is only a label (earlier releases stored none): the runs read the layers whatever
        // it holds, so they and the soil's name are kept as stored.
        if (n == kHekitaiRows) h.Hekitai.HekitaiName = RTrim(r.DojouName.Text());
        h.Hekitai.KouseiZairyouCount = ReadHekitaiKousei(hekitaik, 0, HekitaiKindOfRow(n), h.Hekitai.KouseiZairyou);
        h.K = Trim(e.K.Text());
    }

    int row = 0;
    for (const FloorListEntry& e : ReadFloorList(tatemono)) {
        const TatemonoFloorRecord& f = e.Record;
        FloorTableRow& t = Floor(++row);
        int16_t id = static_cast<int16_t>(f.FloorID.Int());
        t.Value = id;
        AddIdToList(UsedFloorIDs, id);
        t.Text[colFloor] = FloorRangeText(f.FloorFrom.Int(), f.FloorTo.Int());
        t.Text[colKaidaka] = Trim(f.Kaidaka.Text());
        t.Text[colTenjouDaka] = Trim(f.TenjouDaka.Text());
        t.Kyuujitu = f.KyuujituID.Int() == 0 ? -1 : IndexOfItem(KyuujituList, f.KyuujituID.Int());
        if (t.Kyuujitu < 0) t.KeptKyuujitu = f.KyuujituID.Int();
        t.Text[colGaihekiKigou] = RTrim(f.Gaiheki.HekitaiKigou.Text());
        t.Text[colGaihekiK] = Trim(f.Gaiheki.K.Text());
        t.Text[colGlassKigou] = RTrim(f.Glass.HekitaiKigou.Text());
        t.Text[colGlassK] = Trim(f.Glass.K.Text());
        t.Text[colGlassSC] = Trim(f.GlassSC.Text());
        for (int k = 0; k < 4; ++k) t.Text[colMadoRitu + k] = Trim(f.GlassMensekiRitu[k].Text());
        t.Gaiheki.ID = static_cast<int16_t>(f.Gaiheki.HekitaiID.Int());
        t.Gaiheki.KouseiZairyouCount = ReadHekitaiKousei(hekitaik, id, 3, t.Gaiheki.KouseiZairyou);
        t.Glass.ID = static_cast<int16_t>(f.Glass.HekitaiID.Int());
        t.Glass.HekitaiName = RTrim(f.GlassName.Text());
        t.Glass.TypeID = static_cast<int16_t>(f.GlassTypeID.Int());
    }
}

std::string RegionMonthsQuestion(const RegionMonths& months)
{
    std::string text = "気象地区を " + months.Region + " にします。\r\n\r\nランニングコスト計算の「空調期間」を、" +
                       months.Region + " のマスターの空調期間に変えますか?\r\n";
    for (const std::string& change : months.Changes) text += "\r\n    " + change;
    return text + "\r\n\r\n「いいえ」のときは、このプロジェクトの空調期間のままにします。";
}

std::string RegionMonthsLaterText(const RegionMonths& months)
{
    const std::string now = months.What == RegionMonths::Take
                                ? "ランニングコスト計算の「空調期間」は、いまマスターにある値にしました。"
                                : "ランニングコスト計算の「空調期間」は、このプロジェクトのままです。";
    return "気象地区 " + months.Region + " の月別平年値には、入力されていない月があります。" + now +
           "\r\n\r\nマスターメンテナンス (VrkM) の「気象地区」で " + months.Region +
           " を選び「地区明細...」で入力したあと、「ランニングコスト計算」の「初期値」でその空調期間にしてください。";
}

RegionMonths TatemonoGaiyouModel::MonthsOfChosenRegion() const
{
    RegionMonths out;
    if (KisyouChiku < 0) return out;
    const int32_t id = ItemOfIndex(KisyouChikuList, KisyouChiku);
    if (id == StoredChikuID && MissingKisyouChiku.ChikuID == 0) return out;
    out.Region = Trim(KisyouChikuList[std::size_t(KisyouChiku)].Name) + " (" + std::to_string(id) + ")";
    {
        dao::Database db = OpenMaster();
        out.NotEntered = !UnenteredClimateMonths(db, id).empty();
        db.Close();
    }
    const bool own = std::any_of(ProjectMonths.begin(), ProjectMonths.end(), [](const std::string& m) { return !m.empty(); });
    // A new project has no months of its own: it takes the region's, as they are.
    if (!own) {
        out.What = RegionMonths::Take;
        return out;
    }
    // A row whose months are still being entered holds no months to take.
    if (out.NotEntered) return out;
    const std::array<std::optional<bool>, 12> region = RegionKuucyouFLG(static_cast<int16_t>(id));
    for (int m = 0; m < 12; ++m) {
        const std::optional<bool>& to = region[std::size_t(m)];
        const bool from = Val(ProjectMonths[std::size_t(m)]) != 0;
        if (to && *to != from)
            out.Changes.push_back(std::to_string(m + 1) + "月: " + (from ? "空調する" : "しない") + " → " +
                                  (*to ? "空調する" : "しない"));
    }
    if (out.Changes.empty()) return out;
    // Whoever set them (a region chosen before, or the user in the running cost), the
    // months are the project's until the user says otherwise, on every choice: a region
    // tried and left again gives back what the project held.
    out.What = RegionMonths::Ask;
    return out;
}

// What the save would refuse halfway is refused before anything is written:
// a list index beyond its list, or more new rows than free floor IDs.
static void CheckBeforeSave(const TatemonoGaiyouModel& m)
{
    ItemOfIndex(m.KisyouChikuList, m.KisyouChiku);
    ItemOfIndex(m.TatemonoYoutoList, m.TatemonoYouto);
    ItemOfIndex(m.TatemonoKouzouList, m.TatemonoKouzou);
    int newRows = 0;
    for (const FloorTableRow& t : m.FloorRows) {
        ItemOfIndex(m.KyuujituList, t.Kyuujitu);
        if (t.Value < 0) ++newRows;
    }
    int freeIds = 0;
    for (int id = 1; id <= kFloorRows; ++id)
        if (FindIdInList(0, m.UsedFloorIDs, IdToChar(static_cast<int16_t>(id))) < 0) ++freeIds;
    if (newRows > freeIds) throw VrkError(RuntimeError::Overflow);
}

void TatemonoGaiyouModel::SaveTatemono()
{
    CheckBeforeSave(*this);
    CopiedRows.clear();
    WorkFileHandle tatemono(WorkPath("TATEMONO.WK$"), false);
    WorkFileHandle hekitaik(WorkPath("HEKITAIK.WK$"), false);
    int32_t k = 1;
    TatemonoGaiyouRecord r;
    GetRecord(tatemono, 1, r);

    // An entry chosen over a kept region is a new region even at the same
    // number: the master's row there is another place than the loads used.
    int32_t id = KisyouChiku < 0 ? MissingKisyouChiku.ChikuID : ItemOfIndex(KisyouChikuList, KisyouChiku);
    std::optional<TatemonoChikuRecord> chosenRecord;
    if (id != r.ChikuID.Int() || (KisyouChiku >= 0 && MissingKisyouChiku.ChikuID != 0)) {
        dao::Database db = OpenMaster();
        TatemonoChikuRecord record;
        MakeClimateRegionRecord(db, id, record);
        db.Close();
        const RegionMonths months = MonthsOfChosenRegion();
        if (months.What == RegionMonths::Take || (months.What == RegionMonths::Ask && TakeRegionMonths))
            SetKuucyouFLG(static_cast<int16_t>(id), r);
        if (IsProjectsRegionEntry(KisyouChiku)) {
            // The project's own place at another number: its loads stand where the climate does.
            RecordedClimateRegion now;
            for (int i = 0; i < TatemonoChikuRecord::FigureCount; ++i)
                now.Climate[std::size_t(i)] = Trim(record.Climate[i].Text());
            if (!RecordedRegion.HasClimate || RecordedRegion.Climate != now.Climate) Marks.ResetNetuFuka = true;
        } else {
            Marks.ResetNetuFuka = true;
        }
        chosenRecord = record;
        // Kept cut as before for the releases that read it; the region's record holds the whole name.
        if (KisyouChiku >= 0)
            r.ChikuName.SetText(Trim(CutByteLength(KisyouChikuList[size_t(KisyouChiku)].Name,
                                                  decltype(TatemonoGaiyouRecord::ChikuName)::Width)));
    }
    r.ChikuID.SetInt(id);
    r.Syozaichi.SetText(Syozaichi);

    id = TatemonoYouto < 0 ? KeptTatemonoYouto.ID : ItemOfIndex(TatemonoYoutoList, TatemonoYouto);
    if (id != r.TatemonoYoutoID.Int() || (TatemonoYouto >= 0 && KeptTatemonoYouto.ID != 0))
        SetDefaultZenfukaUntenJikan(static_cast<int16_t>(id));
    r.TatemonoYoutoID.SetInt(id);
    r.TatemonoYoutoName.SetText(TatemonoYoutoName);

    r.ChijouKaisuu.SetRightText(Kaisuu[0]);
    r.ChikaKaisuu.SetRightText(Kaisuu[1]);

    std::string area = FormatNumber(AreaValue(NobeMenseki), "#");
    if (Val(area) != r.NobeMenseki.Value()) Marks.ResetInitialCost = true;
    r.NobeMenseki.SetRightText(area);

    r.TatemonoKouzouID.SetInt(TatemonoKouzou < 0 ? KeptTatemonoKouzou.ID
                                                 : ItemOfIndex(TatemonoKouzouList, TatemonoKouzou));
    r.TatemonoKouzouName.SetText(TatemonoKouzouName);

    int houi = Houi + 1;
    if (houi != r.HouiID.Int()) Marks.ResetNetuFuka = true;
    r.HouiID.SetInt(houi);

    int minFloor = 99, maxFloor = -9;
    for (const FloorTableRow& t : FloorRows) {
        if (t.Value == 0) continue;
        for (int s : {FirstStorey(t), LastStorey(t)}) {
            if (s < minFloor) minFloor = s;
            if (s > maxFloor) maxFloor = s;
        }
    }
    r.MinFloor.SetInt(minFloor);
    r.MaxFloor.SetInt(maxFloor);

    for (int n = 1; n <= kHekitaiRows; ++n) {
        HekitaiEntry& e = r.Hekitai[n - 1];
        const HekitaiTableRow& h = Hekitai(n);
        e.HekitaiID.SetInt(h.Hekitai.ID);
        e.HekitaiKigou.SetText(h.Kigou);
        if (ValueDiffers(h.K, e.K.Value())) Marks.ResetNetuFuka = true;
        e.K.SetRightText(h.K);
        if (n == kHekitaiRows) r.DojouName.SetText(h.Hekitai.HekitaiName);
        WriteHekitaiKousei(hekitaik, 0, HekitaiKindOfRow(n), h.Hekitai.KouseiZairyou, h.Hekitai.KouseiZairyouCount, k);
    }
    PutRecord(tatemono, 1, r);
    // The region as chosen, whole name and climate: what tells a rename from another place later.
    if (chosenRecord) PutRecord(tatemono, TatemonoChikuRecord::RecordNo, *chosenRecord);

    // What each new row was copied or split from, read while the stored rows still stand.
    std::vector<int32_t> saved;
    for (const FloorTableRow& t : FloorRows)
        if (t.Value > 0) saved.push_back(t.Value);
    std::array<int16_t, kFloorRows> source{};
    for (int i = 0; i < kFloorRows; ++i) {
        const FloorTableRow& t = FloorRows[static_cast<std::size_t>(i)];
        if (t.Value < 0)
            source[static_cast<std::size_t>(i)] =
                t.CopiedFrom > 0 ? t.CopiedFrom : SplitSource(tatemono, saved, FirstStorey(t), LastStorey(t));
    }

    std::array<int, kFloorRows> order = FloorSaveOrder(FloorRows);
    int p = 0;
    for (; p < kFloorRows; ++p) {
        FloorTableRow& t = FloorRows[order[p]];
        if (t.Value == 0) break;
        int32_t recordNo = TatemonoFloorRecord::FirstRecord + p;
        TatemonoFloorRecord f;
        GetRecord(tatemono, recordNo, f);
        if (t.Value < 0) {
            t.Value = NewIdInList(UsedFloorIDs, kFloorRows);
            const int16_t from = source[static_cast<std::size_t>(order[p])];
            if (from > 0) CopiedRows.emplace_back(static_cast<int16_t>(t.Value), from);
            t.CopiedFrom = 0;
        }
        f.FloorID.SetInt(t.Value);

        int first = FirstStorey(t), last = LastStorey(t);
        if (first != f.FloorFrom.Int() || last != f.FloorTo.Int()) Marks.ResetNetugen = true;
        f.FloorFrom.SetInt(first);
        f.FloorTo.SetInt(last);

        auto store = [&](int col, auto& field) {
            if (ValueDiffers(t.Text[col], field.Value())) Marks.ResetNetuFuka = true;
            field.SetRightText(t.Text[col]);
        };
        store(colKaidaka, f.Kaidaka);
        store(colTenjouDaka, f.TenjouDaka);
        store(colGaihekiK, f.Gaiheki.K);
        store(colGlassK, f.Glass.K);
        store(colGlassSC, f.GlassSC);
        for (int i = 0; i < 4; ++i) store(colMadoRitu + i, f.GlassMensekiRitu[i]);

        f.KyuujituID.SetInt(t.Kyuujitu >= 0 ? ItemOfIndex(KyuujituList, t.Kyuujitu) : t.KeptKyuujitu);
        f.Gaiheki.HekitaiID.SetInt(t.Gaiheki.ID);
        f.Gaiheki.HekitaiKigou.SetText(t.Text[colGaihekiKigou]);
        f.Glass.HekitaiID.SetInt(t.Glass.ID);
        f.Glass.HekitaiKigou.SetText(t.Text[colGlassKigou]);
        f.GlassName.SetText(t.Glass.HekitaiName);
        if (t.Glass.TypeID != f.GlassTypeID.Int()) Marks.ResetNetuFuka = true;
        f.GlassTypeID.SetInt(t.Glass.TypeID);

        WriteHekitaiKousei(hekitaik, static_cast<int16_t>(t.Value), 3, t.Gaiheki.KouseiZairyou,
                           t.Gaiheki.KouseiZairyouCount, k);
        PutRecord(tatemono, recordNo, f);
    }
    TatemonoFloorRecord blank;
    ClearRecord(blank);
    for (; p < kFloorRows; ++p) PutRecord(tatemono, TatemonoFloorRecord::FirstRecord + p, blank);
    WriteHekitaiKousei(hekitaik, 0, 0, {}, 0, k);
    // Whatever a kill or a stray write left past the records goes: the files read whole as saved.
    TrimDesignCopy(WorkPath("TATEMONO.WK$"), TatemonoGaiyouRecord::Length, TatemonoChikuRecord::RecordNo);
    TrimDesignCopy(WorkPath("HEKITAIK.WK$"), HekitaiKouseiRecord::Length, 0);
    LoadNotice.clear();

    UpdateHeader([&](BukkenHeaderRecord& header) {
        header.StageFlag0.SetText(EntryComplete ? "1" : "0");
        ResetStageFlags(header, Marks);
    });
}

void TatemonoGaiyouModel::DeleteRow(int row)
{
    FloorTableRow& r = Floor(row);
    if (r.Value >= 1) {
        int16_t id = static_cast<int16_t>(r.Value);
        StageMarks m = DeleteFloorInWorkFiles(id);
        Marks.ResetNetugen |= m.ResetNetugen;
        Marks.ResetKuucyou |= m.ResetKuucyou;
        RemoveIdFromList(UsedFloorIDs, id);
        Marks.ResetNetuFuka = true;
        // Its systems are gone: a copy of it gets none.
        for (FloorTableRow& t : FloorRows)
            if (t.CopiedFrom == id) t.CopiedFrom = 0;
    }
    for (int k = row; k < kFloorRows; ++k) FloorRows[k - 1] = std::move(FloorRows[k]);
    FloorRows[kFloorRows - 1] = FloorTableRow{};
}
