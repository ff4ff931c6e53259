// What the day's mode left uncharged and the water loops charged by
// full-load hours, as ENERGY keeps them after the months: what the run
// writes reads back line by line, an earlier release's file (the months
// alone) holds none, and records no run writes are refused.
#include "core/UnchargedModeLoads.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace C = CostResultRecords;

// Copies the record's memory as it lies, so the bytes have the field order and widths of the
// record itself, with nothing between them.
template <class Record>
std::string Bytes(const Record& r)
{
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// The months of a file as the run writes them (their figures are another reader's).
const std::string kMonths(std::size_t(C::EnergyMikeijouHead - 1) * 240, ' ');

EnergyMikeijouRecord Line(const char* kubun, const char* netugen, const char* holder, const char* left,
                          const char* total, const char* days)
{
    EnergyMikeijouRecord r;
    // Numbers are set against the right edge of their fields and the holder's name against the
    // left. The reader insists on this: a figure with a blank after it is refused.
    r.ReiDanKubun.SetRightText(kubun);
    r.NetugenSystemNo.SetRightText(netugen);
    r.Holder.SetText(holder);
    r.MikeijouFuka.SetRightText(left);
    r.NenkanFuka.SetRightText(total);
    r.Nissuu.SetRightText(days);
    return r;
}

// `loops`: the full-load loop marks of the main and the sub system; `method`
// the method's mark; `water`: the loop marks by either method; `heaters`:
// the marks of a loop whose boiler the estimate left out.
std::string File(const char* count, const std::vector<EnergyMikeijouRecord>& lines, const char* loops = "  ",
                 char method = ' ', const char* water = "  ", const char* heaters = "  ")
{
    EnergyMikeijouHeadRecord head;
    head.Kensuu.SetRightText(count);
    // Each mark is a single byte, the main system first, so the mark strings must hold two
    // characters.
    head.ZenfukaLoop[0].SetBytes(std::string(1, loops[0]));
    head.ZenfukaLoop[1].SetBytes(std::string(1, loops[1]));
    head.CalcHouhou.SetBytes(std::string(1, method));
    head.WaterLoop[0].SetBytes(std::string(1, water[0]));
    head.WaterLoop[1].SetBytes(std::string(1, water[1]));
    head.LoopHeaterLeftOut[0].SetBytes(std::string(1, heaters[0]));
    head.LoopHeaterLeftOut[1].SetBytes(std::string(1, heaters[1]));
    // The order is fixed: the months, one head record, then the lines the head counts.
    std::string bytes = kMonths + Bytes(head);
    for (const auto& l : lines) bytes += Bytes(l);
    return bytes;
}

// The marks have to agree with one another as well as being readable. A full-load loop needs
// method 2 and the same system marked as a water loop, a boiler can be left out only of a marked
// loop, and lines are refused together with method 2. A mark is either a blank or a 1, so even "0"
// is refused.
TEST(UnchargedModeRecords, WhatTheRunWritesReadsBackAndNothingElse)
{
    const EnergyMikeijouRecord plant = Line("2", "1", "メインシステム (1～6F)", "20756.400", "27238.000", "171.0");
    // Nothing left over is still a valid line: a figure may be 0 and may not exceed the year's
    // total, but it must not be blank or negative.
    const EnergyMikeijouRecord units = Line("1", "2", "3～5F 系統2 事務室", "0.000", "900.000", "0.0");
    const struct {
        const char* what;
        std::string bytes;
        // What the reader returns. The months alone count as whole, with no lines and no marks,
        // while a file cut short within the months does not.
        bool whole;
        // The count in the head must match the lines that follow exactly; one more or one fewer
        // refuses the file.
        std::size_t lines;
        std::array<bool, 2> loops = {false, false};
        // 0 when the file names no method. A file with a full-load loop but a blank method is read
        // as method 2, since only that method makes such a loop.
        int method = 0;
        // Also filled in for a file without its own loop marks: a full-load mark on the sub system
        // alone gives false, true here.
        std::array<bool, 2> water = {false, false};
        std::array<bool, 2> heaters = {false, false};
    } cases[] = {
        {"an earlier release's months alone", kMonths, true, 0},
        {"nothing left", File("0", {}), true, 0},
        {"two lines", File("2", {plant, units}), true, 2},
        {"a sub loop by full-load hours, before the method was kept", File("0", {}, " 1"), true, 0, {false, true}, 2,
         {false, true}},
        {"a sub loop by full-load hours", File("0", {}, " 1", '2', " 1"), true, 0, {false, true}, 2, {false, true}},
        {"the annual loads with lines and a main loop", File("2", {plant, units}, "  ", '1', "1 "), true, 2,
         {false, false}, 1, {true, false}},
        {"the full-load hours, no loop", File("0", {}, "  ", '2'), true, 0, {false, false}, 2},
        {"a main loop without its boiler", File("0", {}, "  ", '1', "1 ", "1 "), true, 0, {false, false}, 1,
         {true, false}, {true, false}},
        {"a full-load sub loop without its boiler", File("0", {}, " 1", '2', " 1", " 1"), true, 0, {false, true}, 2,
         {false, true}, {false, true}},
        {"a boiler left out of a system that is no loop", File("0", {}, "  ", '1', "1 ", " 1"), false, 0},
        {"a boiler mark no run writes", File("0", {}, "  ", '1', "1 ", "2 "), false, 0},
        {"lines by the full-load hours", File("2", {plant, units}, "  ", '2'), false, 0},
        {"a full-load loop by the annual loads", File("0", {}, "1 ", '1', "1 "), false, 0},
        {"a full-load loop the loop marks leave out", File("0", {}, "1 ", '2', "  "), false, 0},
        {"a method no run writes", File("0", {}, "  ", '3'), false, 0},
        {"a loop mark of 2", File("0", {}, "  ", '1', "2 "), false, 0},
        {"a loop mark no run writes", File("0", {}, "2 "), false, 0},
        {"a loop mark of 0", File("0", {}, "0 "), false, 0},
        {"cut inside the months", kMonths.substr(240), false, 0},
        {"a count beyond its lines", File("3", {plant, units}), false, 0},
        {"a line beyond its count", File("1", {plant, units}), false, 0},
        {"a count not whole", File("1.5", {plant}), false, 0},
        {"a blank count", File("", {}), false, 0},
        {"a count beyond the most a run writes", File("425", {}), false, 0},
        {"a third mode", File("1", {Line("3", "1", "メインシステム", "1", "2", "1")}), false, 0},
        {"a third heat-source system", File("1", {Line("2", "3", "メインシステム", "1", "2", "1")}), false, 0},
        {"no holder", File("1", {Line("2", "1", "", "1", "2", "1")}), false, 0},
        {"a blank figure", File("1", {Line("2", "1", "メインシステム", "", "2", "1")}), false, 0},
        {"a figure below 0", File("1", {Line("2", "1", "メインシステム", "-1", "2", "1")}), false, 0},
        {"more left than the year", File("1", {Line("2", "1", "メインシステム", "3", "2", "1")}), false, 0},
        {"a figure left-aligned", File("1", {Line("2", "1", "メインシステム", "1 ", "2", "1")}), false, 0},
    };
    for (const auto& c : cases) {
        RunningCostRemarks r;
        EXPECT_EQ(ReadRunningCostRecords(c.bytes, r), c.whole) << c.what;
        // For refused bytes only the return value is checked, so nothing is promised about what
        // the remarks then hold.
        if (!c.whole) continue;
        EXPECT_EQ(r.Lines.size(), c.lines) << c.what;
        EXPECT_EQ(r.FullLoadLoop, c.loops) << c.what;
        EXPECT_EQ(r.Method, c.method) << c.what;
        EXPECT_EQ(r.Loop, c.water) << c.what;
        EXPECT_EQ(r.LoopHeaterLeftOut, c.heaters) << c.what;
    }
    RunningCostRemarks read;
    // Stops the test if reading fails, because the lines are indexed below.
    ASSERT_TRUE(ReadRunningCostRecords(File("2", {plant, units}), read));
    const std::vector<UnchargedModeLoad>& lines = read.Lines;
    // The share is what was left over the year's load: 20756.4 / 27238 = 0.762, shown as 76.2 %.
    // The load and the days are shown as whole numbers, the load with grouping commas.
    EXPECT_EQ(UnchargedModeText(lines[0]), "メインシステム (1～6F) 暖房負荷 20,756 kWh (年間の暖房負荷の 76.2 %、171 日)");
    // The mode counts from 0, so the file's 1 for cooling becomes 0, while the heat-source system
    // keeps the number it has in the file.
    EXPECT_EQ(lines[1].Mode, 0);
    EXPECT_EQ(lines[1].Netugen, 2);
    EXPECT_EQ(UnchargedModeText(lines[1]), "3～5F 系統2 事務室 冷房負荷 0 kWh (年間の冷房負荷の 0.0 %、0 日)");
}

}  // namespace
