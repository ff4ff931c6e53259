/*
 * Turns finished result files into what the load review shows: a list of systems, a page of loads
 * with scale labels, and graph bars. The item data that MakeKeitouList packs into an entry is what
 * ShowMaxFuka unpacks to find the record. The page it returns holds the hourly totals and the
 * common maximum in the form FukaGraphBars takes.
 */
#include "calc/heatload/NetuFukaKakunin.h"

#include "base/ByteLength.h"
#include "base/NumberText.h"
#include "base/VrkError.h"
#include "calc/frame/ResultFrame.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/modVrkBukkenUtilities.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"

#include <algorithm>
#include <cstdio>

std::vector<NetuFukaKeitouEntry> MakeKeitouList(int plan, int netugen)
{
    std::vector<NetuFukaKeitouEntry> list;
    list.push_back({std::string("システム合計(") + (netugen == 0 ? "メイン" : "サブ") + ")", -1});
    const std::vector<ResultFloor> floors = ReadResultFloors();
    WorkFileHandle keitou(App().WorkDir + GetPlanFileName("KEITOU.WK", plan), true);
    for (const ResultFloor& floor : floors) {
        // k counts from 1 for the label, while the record is addressed by slot k - 1. A blank slot
        // is passed over, not taken as the end.
        for (int k = 1; k <= SystemRecords::KeitouPerFloor; ++k) {
            KeitouRecord r;
            GetKeitouRec(keitou, SystemRecords::Keitou(floor.FloorID, k - 1), r);
            const int id = r.KeitouID.Int();
            // The record numbers heat sources from 1 and netugen from 0: netugen 1 keeps systems
            // whose number is 2. A number of 0 becomes -1 and appears in neither list.
            if (id == 0 || r.NetugenSystemNo.Int() - 1 != netugen || r.KuucyoukiKubun.Int() == 4) continue;
            char floorDigits[8];
            std::snprintf(floorDigits, sizeof floorDigits, "%02d", floor.FloorID);
            const std::string label = GetShituNoText(static_cast<int16_t>(floor.FloorFrom), static_cast<int16_t>(k));
            // The name is cut and padded to exactly 20 bytes, because KeitouListName cuts the text
            // at a fixed byte position. Changing a width here means changing the 26 there.
            list.push_back({label + PadByteLength(LeftB(r.KeitouName.Text(), 20), 20) + std::string(10, ' ') + floorDigits,
                            MakeLong(static_cast<int16_t>(floor.FloorID), static_cast<int16_t>(id))});
        }
    }
    return list;
}

std::string KeitouListName(const NetuFukaKeitouEntry& entry)
{
    // The label (6 bytes) and the 20-byte name; the floor code stands behind them.
    return RTrim(LeftB(entry.Text, 26));
}

const std::array<const char*, 5>& MaxFukaRowLabels()
{
    static const std::array<const char*, 5> labels = {"室内顕熱", "室内合計", "外気顕熱", "外気合計", "合  計"};
    return labels;
}

std::string KilowattScaleLabel(double watts)
{
    // Example: 52400 W is 52.4 kW and gives "52-".
    return std::to_string(WholeUnits(watts / 1000)) + "-";
}

MaxFukaPage ShowMaxFuka(int plan, int netugen, int32_t itemData)
{
    // Records 1 and 2 hold the totals of the main and sub heat source; a system's record number is
    // worked out from its floor and system IDs instead.
    int32_t recordNo = netugen + 1;
    if (itemData != -1) {
        int16_t floorId = 0, keitouId = 0;
        SplitLong(itemData, floorId, keitouId);
        recordNo = LoadResultRecords::Maxfuka2Keitou(floorId, keitouId);
    }
    const std::string name = GetPlanFileName("MAXFUKA2.WK", plan);
    Maxfuka2Record record;
    {
        WorkFileHandle file(App().WorkDir + name, true);
        GetMaxfuka2Rec1(file, recordNo, record);
    }
    MaxFukaPage page;
    static const char* const titles[] = {"冷房負荷", "暖房負荷"};
    for (int d = 0; d < 2; ++d) {
        const Maxfuka2Day& day = record.ReiDan[d];
        for (int h = 0; h < 24; ++h) page.Hourly[d][h] = day.Jikoku[h].Goukei.Value();
        // Must be range-checked before it indexes the 24 hours below. A blank record gives 0,
        // which passes.
        const int peak = day.SaidaiJikoku.Int();
        // A peak hour no run writes: the file is not whole, and the heat load makes it again.
        if (peak < 0 || peak > 23) throw VrkError(NotWholeResultFileText(App().WorkDir + name, 3));
        page.Heading[d] = std::string(titles[d]) + "\r\n(" + std::to_string(peak) + "時)";
        const FukaValues& v = day.Jikoku[peak];
        page.Values[d] = {v.ShitunaiKennetu.Value(), v.ShitunaiGoukei.Value(), v.GaikiKennetu.Value(),
                          v.GaikiGoukei.Value(), v.Goukei.Value()};
        // One maximum runs over both days, so the cooling and heating graphs share a scale. It
        // starts at 0, so negative totals do not lower it.
        for (double x : page.Hourly[d]) page.Maximum = std::max(page.Maximum, x);
    }
    page.MaxLabel = KilowattScaleLabel(page.Maximum);
    page.HalfLabel = KilowattScaleLabel(page.Maximum / 2);
    return page;
}

std::vector<FukaBar> FukaGraphBars(const std::array<double, 24>& hourly, double maximum, double width, double height)
{
    std::vector<FukaBar> bars;
    // Also keeps the division below from meeting a maximum of 0.
    if (maximum <= 0) return bars;
    const double w = width / 24;
    for (int h = 0; h < 24; ++h) {
        // y grows downward: a value of 30 on a maximum of 60 in a height of 100 gives a top of 50.
        // Values above the maximum are held at 0 and negative ones at the full height.
        const double top = std::max(0.0, (1 - hourly[std::size_t(h)] / maximum) * height);
        // The inset leaves a gap between bars: at width 240 a slot is 10 wide, and the first bar
        // runs from 1 to 8, the second from 11 to 18.
        bars.push_back({h * w + 1, (h + 1) * w - 2, std::min(top, height), height});
    }
    return bars;
}
