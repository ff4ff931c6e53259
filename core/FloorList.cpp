#include "core/DesignCopies.h"
#include "core/FloorList.h"

#include "base/VrkError.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/HeimenzuRecords.h"

#include <algorithm>
#include <filesystem>
#include "core/modFileBukken.h"

std::vector<FloorListEntry> ReadFloorList(int16_t fileNo)
{
    std::vector<FloorListEntry> floors;
    for (int i = 0; i < TatemonoFloorRecord::MaxRows; ++i) {
        FloorListEntry e;
        e.RecordNo = TatemonoFloorRecord::FirstRecord + i;
        GetRecord(fileNo, e.RecordNo, e.Record);
        if (e.Record.FloorID.Int() == 0) break;
        if (e.Record.FloorFrom.Int() == 0) continue;
        floors.push_back(e);
    }
    return floors;
}

std::vector<FloorListEntry> ReadFloorList()
{
    WorkFileHandle file(App().WorkDir + "TATEMONO.WK$", true);
    return ReadFloorList(file);
}

bool FloorHoldsRooms(int16_t rooms, int floorId)
{
    // Room blocks exist for FloorIDs 1 to 20 only.
    if (floorId < 1 || floorId > TatemonoFloorRecord::MaxRows) return false;
    ShituRecord first;
    GetRecord(rooms, HeimenzuRecords::Shitu(floorId, 0), first);
    return first.ShituNo.Int() != 0;
}

bool StoreysInBuilding(int first, int last, int above, int below)
{
    const int low = std::min(first, last), high = std::max(first, last);
    if (low > 0) return high <= above;
    return low >= -below && high <= above && low != 0 && high != 0;
}

std::vector<FloorRowPastBuilding> FindFloorRowsPastBuilding(const TatemonoGaiyouRecord& building,
                                                            const std::vector<FloorListEntry>& rows)
{
    std::vector<FloorRowPastBuilding> found;
    const int above = building.ChijouKaisuu.Int(), below = building.ChikaKaisuu.Int();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TatemonoFloorRecord& r = rows[i].Record;
        const int from = r.FloorFrom.Int(), to = r.FloorTo.Int();
        const std::string range = GetFloorRangeText(int16_t(from), int16_t(to));
        std::string words;
        if (!StoreysInBuilding(from, to, above, below)) {
            words = range + " (地上階数 " + std::to_string(above) + " 階、地下階数 " + std::to_string(below) +
                    " 階の建物にない階)";
        } else {
            for (std::size_t k = 0; k < i && words.empty(); ++k) {
                const TatemonoFloorRecord& o = rows[k].Record;
                const int a = std::min(o.FloorFrom.Int(), o.FloorTo.Int()), b = std::max(o.FloorFrom.Int(), o.FloorTo.Int());
                if (std::max(a, std::min(from, to)) <= std::min(b, std::max(from, to)))
                    words = range + " (" + GetFloorRangeText(int16_t(o.FloorFrom.Int()), int16_t(o.FloorTo.Int())) +
                            " と重なっています)";
            }
        }
        if (!words.empty()) found.push_back({rows[i].RecordNo, from, to, words});
    }
    return found;
}

std::vector<FloorRowPastBuilding> FindFloorRowsPastBuilding()
{
    const std::string path = App().WorkDir + "TATEMONO.WK$";
    // A file not whole is named as such by its readers, not as rows past the building.
    if (!std::filesystem::is_regular_file(path) || !NotWholeDesignCopy(DesignCopy::Tatemono, 0).empty()) return {};
    WorkFileHandle file(path, true);
    TatemonoGaiyouRecord building;
    GetRecord(file, 1, building);
    return FindFloorRowsPastBuilding(building, ReadFloorList(file));
}

std::string FloorRowsPastBuildingText(const std::vector<FloorRowPastBuilding>& rows)
{
    std::string text = "建物概要のフロアに、この建物にない階または他の行と重なる階の行があります。\r\n";
    for (const FloorRowPastBuilding& r : rows) text += "\r\n    " + r.Words;
    return text + "\r\n\r\nこれらの行を直すまで、熱負荷・機器容量・コストの計算はできません。"
                  "「建物概要」で行の階を直すか行を削除するか、地上階数・地下階数を直してください。";
}

std::string FloorRowsPastBuildingNotice()
{
    const std::vector<FloorRowPastBuilding> rows = FindFloorRowsPastBuilding();
    return rows.empty() ? std::string() : FloorRowsPastBuildingText(rows);
}

void RefuseFloorRowsPastBuilding()
{
    const std::vector<FloorRowPastBuilding> rows = FindFloorRowsPastBuilding();
    if (!rows.empty()) throw VrkError(FloorRowsPastBuildingText(rows));
}
