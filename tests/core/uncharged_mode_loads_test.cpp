// What the day's mode left uncharged, as ENERGY keeps it after the months:
// what the run writes reads back line by line, an earlier release's file
// (the months alone) holds none, and records no run writes are refused; the
// lines a page has no room for are summed up in its last row.
#include "core/UnchargedModeLoads.h"
#include "core/modFileBukken.h"
#include "core/records/CostResultRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace C = CostResultRecords;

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
    r.ReiDanKubun.SetRightText(kubun);
    r.NetugenSystemNo.SetRightText(netugen);
    r.Holder.SetText(holder);
    r.MikeijouFuka.SetRightText(left);
    r.NenkanFuka.SetRightText(total);
    r.Nissuu.SetRightText(days);
    return r;
}

std::string File(const char* count, const std::vector<EnergyMikeijouRecord>& lines)
{
    EnergyMikeijouHeadRecord head;
    head.Kensuu.SetRightText(count);
    std::string bytes = kMonths + Bytes(head);
    for (const auto& l : lines) bytes += Bytes(l);
    return bytes;
}

TEST(UnchargedModeRecords, WhatTheRunWritesReadsBackAndNothingElse)
{
    const EnergyMikeijouRecord plant = Line("2", "1", "メインシステム (1～6F)", "20756.400", "27238.000", "171.0");
    const EnergyMikeijouRecord units = Line("1", "2", "3～5F 系統2 事務室", "0.000", "900.000", "0.0");
    const struct {
        const char* what;
        std::string bytes;
        bool whole;
        std::size_t lines;
    } cases[] = {
        {"an earlier release's months alone", kMonths, true, 0},
        {"nothing left", File("0", {}), true, 0},
        {"two lines", File("2", {plant, units}), true, 2},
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
        std::vector<UnchargedModeLoad> lines;
        EXPECT_EQ(ReadUnchargedModeRecords(c.bytes, lines), c.whole) << c.what;
        EXPECT_EQ(lines.size(), c.whole ? c.lines : lines.size()) << c.what;
    }
    std::vector<UnchargedModeLoad> lines;
    ASSERT_TRUE(ReadUnchargedModeRecords(File("2", {plant, units}), lines));
    EXPECT_EQ(UnchargedModeText(lines[0]), "メインシステム (1～6F) 暖房負荷 20,756 kWh (年間の暖房負荷の 76.2 %、171 日)");
    EXPECT_EQ(lines[1].Mode, 0);
    EXPECT_EQ(lines[1].Netugen, 2);
    EXPECT_EQ(UnchargedModeText(lines[1]), "3～5F 系統2 事務室 冷房負荷 0 kWh (年間の冷房負荷の 0.0 %、0 日)");
}

TEST(UnchargedModeRecords, RowsARowShortSumTheRestByMode)
{
    const UnchargedModeLoad heat{1, 1, "1F 系統1", 100.4, 1000, 10}, cool{0, 1, "2F 系統1", 50, 500, 5};
    const std::vector<std::pair<std::string, UnchargedModeLoad>> lines = {
        {"プラン1 ", heat}, {"プラン1 ", cool}, {"プラン2 ", heat}, {"プラン3 ", heat}};
    EXPECT_EQ(UnchargedModeRows(lines, 4).size(), 4u);
    EXPECT_EQ(UnchargedModeRows(lines, 3),
              (std::vector<std::string>{"プラン1 1F 系統1 暖房負荷 100 kWh (年間の暖房負荷の 10.0 %、10 日)",
                                        "プラン1 2F 系統1 冷房負荷 50 kWh (年間の冷房負荷の 10.0 %、5 日)",
                                        "ほか 2 件 暖房負荷 201 kWh"}));
    EXPECT_EQ(UnchargedModeRows(lines, 1), (std::vector<std::string>{"ほか 4 件 冷房負荷 50 kWh 暖房負荷 301 kWh"}));
}

}  // namespace
