// The blanks of the one description of the work files, on the office with
// every result. Every figure no writer leaves blank (the description's
// Figure and Code fields, where their record needs them) is refused blank
// by the design's gate, named with its file, its name in the window that
// sets it and the step, in words of a value not set; a list's key blank is
// the file's damage. Every other field blanked reads as its writers leave
// it. The table is printed, one row a field.
#include "core/DesignCopies.h"
#include "core/WorkFiles.h"
#include "core/records/HeimenzuRecords.h"
#include "core/records/TatemonoRecords.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class BlankFiguresTest : public vrktest::OfficeChainFixture {};

// Whether record n of the file stands in use as its readers take it: not
// blank, and a floor row or a list entry with its key.
bool InUse(WorkFile file, const std::string& bytes, int32_t n, const RecordValues& layout)
{
    const std::string r = bytes.substr(std::size_t(n - 1) * layout.Length, layout.Length);
    if (r.find_first_not_of(' ') == std::string::npos) return false;
    if (file == WorkFile::Tatemono && n >= TatemonoFloorRecord::FirstRecord &&
        n < TatemonoFloorRecord::FirstRecord + TatemonoFloorRecord::MaxRows)
        return std::atoi(r.substr(0, 2).c_str()) != 0;
    return true;
}

std::string Where(const FieldValues& f)
{
    if (f.Where.Width == 0) return "always";
    return "where the field at " + std::to_string(f.Where.At) +
           (f.Where.Any ? " is set" : " reads " + std::to_string(int(f.Where.Value)));
}

TEST_F(BlankFiguresTest, EveryFigureNoWriterLeavesBlankIsRefusedAsNotSetWithItsWindowAndEveryOtherBlankReads)
{
    // A free text and a general line on 1F, as the floor plans write them,
    // so that the plan's every record kind is in the table.
    {
        HeimenzuTextRecord t;
        t.TextNo.SetInt(1);
        t.TextType.SetInt(1);
        t.X.SetInt(1000);
        t.Y.SetInt(2000);
        t.ShituNo.SetInt(0);
        t.Text.SetText("基準階");
        vrktest::ProjectBuilder::Write("HEIMENZ2.WK$", HeimenzuRecords::Text(1, 0), t);
        HeimenzuFreeLineRecord l;
        l.LineNo.SetInt(1);
        l.LineType.SetInt(2);
        l.X1.SetInt(0);
        l.Y1.SetInt(0);
        l.X2.SetInt(5000);
        l.Y2.SetInt(0);
        vrktest::ProjectBuilder::Write("HEIMENZ2.WK$", HeimenzuRecords::FreeLine(1, 0), l);
    }
    const auto project = vrktest::WorkFolderBytes();
    ASSERT_EQ(NotWholeDesignText({DesignCopy::Tatemono, DesignCopy::Hekitaik, DesignCopy::Shituyou, DesignCopy::Heimenz1,
                                  DesignCopy::Heimenz2, DesignCopy::System, DesignCopy::Keitou, DesignCopy::Heimenz3,
                                  DesignCopy::Heimenz4, DesignCopy::Sougou}),
              "");
    std::set<std::pair<std::string, std::size_t>> tried;  // (layout, field) blanked once each
    std::set<std::string> refused;                       // layouts with a field refused as not set
    int needed = 0, keys = 0, read = 0;
    std::cout << "file | layout | field (offset) | blank | where needed | step\n";
    for (DesignCopy file : DesignCopyList()) {
        if (file == DesignCopy::Header) continue;
        const int plan = IsProjectDesignCopy(file) ? 0 : 1;
        const std::string path = DesignCopyPath(file, plan);
        const std::string name = std::filesystem::path(path).filename().string();
        if (!project.count(name)) continue;
        const std::string whole = project.at(name);
        for (int32_t n = 1;; ++n) {
            const RecordValues* layout = LayoutOfRecord(file, n);
            if (!layout || std::size_t(n) * layout->Length > whole.size()) break;
            // The office's overview is complete: its rows hold their storeys and heights.
            if (file == DesignCopy::Tatemono && layout == &ValuesOf<TatemonoFloorRecord>()) layout = &CompleteFloorRowValues();
            if (!InUse(file, whole, n, *layout)) continue;
            const std::size_t at = std::size_t(n - 1) * layout->Length;
            for (const FieldValues& f : layout->Fields) {
                if (f.What == Holds::Blank || tried.count({layout->Layout, f.At})) continue;
                const std::string record = whole.substr(at, layout->Length);
                if (record.compare(f.At, f.Width, std::string(f.Width, ' ')) == 0) continue;
                const bool figure = f.What == Holds::Figure || f.What == Holds::Code;
                if (figure && !IsNeeded(record.data(), f)) continue;
                tried.insert({layout->Layout, f.At});
                std::string blank = whole;
                blank.replace(at + f.At, f.Width, std::string(f.Width, ' '));
                WriteFile(path, blank);
                const std::string said = NotWholeDesignText({file});
                SCOPED_TRACE(name + " " + layout->Layout + " at " + std::to_string(f.At));
                if (!figure) {
                    // What a writer leaves blank, the description reads: no word of the field's own.
                    EXPECT_EQ(said.find("入っていない値"), std::string::npos) << said;
                    EXPECT_EQ(said.find("値が読めません"), std::string::npos) << said;
                    ++read;
                } else if (f.Caption) {
                    const char* step = f.Step ? f.Step : KindOf(file).Step;
                    std::cout << name << " | " << layout->Layout << " | " << f.Caption << " (" << f.At
                              << ") | refused, not set | " << Where(f) << " | " << step << "\n";
                    EXPECT_NE(said.find(path), std::string::npos) << said;
                    EXPECT_NE(said.find("入っていない値があります。"), std::string::npos) << said;
                    EXPECT_NE(said.find(std::string("「") + f.Caption + "」が入っていません。"), std::string::npos) << said;
                    EXPECT_NE(said.find(step), std::string::npos) << said;
                    for (const char* lost : {"壊れている", "記録がなくなって", "読めません"})
                        EXPECT_EQ(said.find(lost), std::string::npos) << said;
                    refused.insert(layout->Layout);
                    ++needed;
                } else {
                    std::cout << name << " | " << layout->Layout << " | (a key no window shows, at " << f.At
                              << ") | refused, damaged | always | " << KindOf(file).Step << "\n";
                    EXPECT_NE(said.find(path), std::string::npos) << said;
                    EXPECT_NE(said.find("壊れている"), std::string::npos) << said;
                    ++keys;
                }
                WriteFile(path, whole);
            }
        }
    }
    std::cout << needed << " figures refused as not set, " << keys << " keys as damage, " << read
              << " other fields read blank\n";
    // Every layout of the design with a figure no writer leaves blank had one tried.
    for (const char* layout : {"TatemonoGaiyouRecord", "TatemonoFloorRecord (complete)", "HekitaiKouseiRecord",
                               "ShituYoutoRecord", "ShituRecord", "HeimenzuLineRecord", "HeimenzuTextRecord",
                               "HeimenzuFreeLineRecord", "NetugenSystemRecord", "KeitouRecord"})
        EXPECT_TRUE(refused.count(layout)) << layout;
    EXPECT_EQ(vrktest::ChangedWorkFiles(project, vrktest::WorkFolderBytes()), std::vector<std::string>{});
}

// What earlier releases left blank reads as they left it: the building's
// storeys never recorded (both blank), a room's label and enclosing room.
TEST_F(BlankFiguresTest, TheBlanksOfAnEarlierReleaseRead)
{
    const std::string path = DesignCopyPath(DesignCopy::Tatemono, 0);
    TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    g.MinFloor.Clear();
    g.MaxFloor.Clear();
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
    EXPECT_EQ(NotWholeDesignText({DesignCopy::Tatemono}), "");
    g.MinFloor.SetInt(1);
    vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
    const std::string said = NotWholeDesignText({DesignCopy::Tatemono});
    EXPECT_NE(said.find("「最上階」が入っていません。"), std::string::npos) << said;
    EXPECT_NE(said.find(path), std::string::npos) << said;
}

}  // namespace
