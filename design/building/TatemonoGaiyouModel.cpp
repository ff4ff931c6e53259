#include "design/building/TatemonoGaiyouModel.h"

#include "core/NumberText.h"
#include "core/VrkError.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "design/building/FloorRange.h"

#include <utility>

namespace {

bool IsBlank(const std::string& text)
{
    return Trim(text).empty();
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
    ReadHeaderFile(App().WorkDir + "HEADER.WK$", header);
    return CInt(header.StageFlag0.Value());
}

void TatemonoGaiyouModel::SetEntryOKFlg(int16_t value)
{
    std::string path = App().WorkDir + "HEADER.WK$";
    BukkenHeaderRecord header;
    ReadHeaderFile(path, header);
    header.StageFlag0.SetRightText(std::to_string(value));
    WriteHeaderFile(path, header);
}

bool TatemonoGaiyouModel::IsFloorRowComplete(int row) const
{
    const FloorTableRow& r = Floor(row);
    return !IsBlank(r.Text[colFloor]) && Val(r.Text[colKaidaka]) != 0 && Val(r.Text[colTenjouDaka]) != 0 &&
           r.Kyuujitu != -1 && !IsBlank(r.Text[colGaihekiK]);
}

bool TatemonoGaiyouModel::CheckTatemonoEntry() const
{
    if (KisyouChiku < 0 || TatemonoYouto < 0 || TatemonoKouzou < 0 || Houi < 0) return false;
    if (!(Val(NobeMenseki) > 0)) return false;
    for (const HekitaiTableRow& h : HekitaiRows)
        if (IsBlank(h.K)) return false;

    bool marked[kHighestStorey - kLowestStorey + 1] = {};
    int count = 0;
    for (int row = 1; row <= kFloorRows; ++row) {
        const FloorTableRow& r = Floor(row);
        if (r.Value == 0) continue;
        int first = FirstStorey(r);
        int last = LastStorey(r);
        // A damaged file may hold storeys the range dialog never gives.
        if (first < kLowestStorey || first > kHighestStorey || last < kLowestStorey || last > kHighestStorey)
            return false;
        int step = last < first ? -1 : 1;
        for (int s = first;; s += step) {
            bool& m = marked[s - kLowestStorey];
            if (m) return false;
            m = true;
            if (s == last) break;
        }
        ++count;
        if (!IsFloorRowComplete(row)) return false;
    }
    return count >= 1;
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
        if (Floor(k).Kyuujitu != -1) {
            r.Kyuujitu = Floor(k).Kyuujitu;
            break;
        }
    }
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
        if (r.Kyuujitu == -1 && !KyuujituList.empty()) r.Kyuujitu = 0;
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
    std::array<int, kFloorRows> order;
    for (int i = 0; i < kFloorRows; ++i) order[i] = i;
    auto key = [&](int i) { return rows[i].Value != 0 ? FirstStorey(rows[i]) : -100; };
    // The exchanges decide the order of rows with equal first storeys; stored
    // files depend on it, so it is kept as it is rather than a stable sort.
    for (int p = 0; p < kFloorRows; ++p)
        for (int q = p + 1; q < kFloorRows; ++q)
            if (key(order[p]) < key(order[q])) std::swap(order[p], order[q]);
    return order;
}
