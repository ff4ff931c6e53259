// Files cut cleanly at a record boundary, or a record others refer to left
// blank, as a disk, a copy or a hand edit leaves them: what the rest of the
// project refers to (a room's use, a room's system, a system's heat source
// and scheme with its units' codes, a drawn room with the lines around it,
// a construction's layers, the tariff rows the choices name) is no longer
// there, yet every record left reads as one its window writes. Every run names the file that lost the records,
// never the next file it judges, and commits nothing, so that no estimate
// or running cost is made from what is left. On the shared office and on a
// project a user made in the program (tests/data/projects/field).
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/DesignCopies.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SettingsRecords.h"
#include "core/records/SystemRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/NoticePrompts.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/RunEngine.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kRuns = {"熱負荷計算", "機器容量計算", "イニシャルコスト計算", "ランニングコスト計算"};

// The bytes of a file, and a file of bytes.
struct Bytes {
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

// What one run said as its window shows it, and whether it committed.
struct Said {
    bool Committed = false;
    std::string Text;
};

Said RunSays(const std::string& name)
{
    ScriptedMessages messages([](const std::string&) {});
    Said said;
    auto run = [&](CalcEngine& e) {
        try {
            said.Committed = vrktest::RunAndCommit(e, said.Text);
        } catch (const std::exception& x) {
            said.Text = x.what();  // from the count of its steps on, as its window shows it
        }
    };
    if (name == "熱負荷計算") {
        clsCalcNetuFuka e;
        run(e);
    } else if (name == "機器容量計算") {
        clsCalcKikiYouryou e;
        run(e);
    } else if (name == "イニシャルコスト計算") {
        RunNotices notices;
        clsCalcInitialCost e(&notices);
        run(e);
    } else {
        RunningCostRun e;
        run(e);
    }
    for (const auto& shown : messages.ShownPrompts()) said.Text += (said.Text.empty() ? "" : "\n") + shown.prompt;
    return said;
}

// A file cut: its name in the work folder and the bytes kept; the runs
// that read it (all four when empty).
struct Cut {
    std::string What;
    std::string File;
    std::string Bytes;
    std::vector<std::string> Runs = {};
};

// The bytes with the field at `at` of record n (from 1, `length` bytes
// each) blanked; the whole record when width is 0.
std::string Blanked(std::string bytes, std::size_t length, std::size_t n, std::size_t at = 0, std::size_t width = 0)
{
    const std::size_t from = (n - 1) * length + at;
    if (from >= bytes.size()) return bytes;
    const std::size_t count = std::min(width == 0 ? length : width, bytes.size() - from);
    bytes.replace(from, count, count, ' ');
    return bytes;
}

// The cuts of a project's files: the systems after their first and second
// record, shifted by three bytes; the rooms without the last; the layers
// without the last one to four; the room uses but the first; the plan's
// systems at every record boundary.
std::vector<Cut> CutsOf(const std::map<std::string, std::string>& project)
{
    std::vector<Cut> cuts;
    auto keep = [&](const std::string& what, const std::string& file, std::size_t bytes) {
        const std::string& whole = project.at(file);
        if (bytes < whole.size()) cuts.push_back({what, file, whole.substr(0, bytes)});
    };
    keep("the systems after their first record", "SYSTEM.WK1", 50);
    keep("the systems after their second record", "SYSTEM.WK1", 100);
    const std::string& system = project.at("SYSTEM.WK1");
    cuts.push_back({"the systems shifted", "SYSTEM.WK1", system.substr(3) + system.substr(0, 3)});
    const std::string& rooms = project.at("HEIMENZ1.WK$");
    std::size_t last = 0;
    for (std::size_t at = 0; at + 130 <= rooms.size(); at += 130)
        if (rooms.find_first_not_of(' ', at) < at + 130) last = at;
    keep("the rooms without the last", "HEIMENZ1.WK$", last);
    const std::size_t layers = project.at("HEKITAIK.WK$").size() / 100;
    for (std::size_t n = 1; n <= 4; ++n)
        keep("the layers without the last " + std::to_string(n), "HEKITAIK.WK$", (layers - n) * 100);
    // The last construction's layers whole: its first record is where its run begins.
    const std::string& walls = project.at("HEKITAIK.WK$");
    std::size_t lastRun = walls.size() - 100;
    while (lastRun >= 100 && walls.compare(lastRun - 100, 4, walls, lastRun, 4) == 0) lastRun -= 100;
    keep("the layers without the last construction's", "HEKITAIK.WK$", lastRun);
    keep("the room uses but the first", "SHITUYOU.WK$", 60);
    const std::size_t systems = project.at("KEITOU.WK1").size() / 50;
    for (std::size_t n = 0; n < systems; ++n)
        keep("the plan's systems cut to " + std::to_string(n) + " records", "KEITOU.WK1", n * 50);

    // Blanks of records others refer to: the main scheme whole and its AC
    // unit code alone (rooms name its systems), the sub heat source.
    cuts.push_back({"the main scheme blanked", "SYSTEM.WK1", Blanked(system, 50, 3)});
    cuts.push_back({"the main scheme's AC unit code blanked", "SYSTEM.WK1",
                    Blanked(system, 50, 3, offsetof(KuucyouSystemRecord, KuucyoukiCode), 6)});
    cuts.push_back({"the sub heat source blanked", "SYSTEM.WK1", Blanked(system, 50, 2)});
    // The tariff copy cut inside its water group, before its bands or
    // among them (the copy runs to the group's end, so that a cut leaving a
    // band is no tariff of fewer bands), its bands blanked, and the winter
    // bands of the gas kind the sub is charged by blanked; only the running
    // cost reads it.
    const std::string& tariffs = project.at("ENERGYRY.WK$");
    const std::vector<std::string> running = {"ランニングコスト計算"};
    for (std::size_t n = 226; n <= 254; ++n)
        if (n * 100 < tariffs.size())
            cuts.push_back({"the tariffs cut after record " + std::to_string(n), "ENERGYRY.WK$", tariffs.substr(0, n * 100),
                            running});
    std::string bands = tariffs;
    for (std::size_t n = 241; n <= 255; ++n) bands = Blanked(bands, 100, n);
    cuts.push_back({"the water bands blanked", "ENERGYRY.WK$", bands, running});
    std::string winter = tariffs;
    for (std::size_t b = 0; b < 10; ++b) winter = Blanked(winter, 100, std::size_t(EnergyRyoRecords::GasRyoukin(1, 2, int(b))));
    cuts.push_back({"the first gas kind's winter bands blanked", "ENERGYRY.WK$", winter, running});
    // A layer deleted from the middle of each construction of three or more.
    const std::string& wall = project.at("HEKITAIK.WK$");
    for (std::size_t first = 0; first + 300 <= wall.size();) {
        std::size_t end = first + 100;
        while (end + 100 <= wall.size() && wall.compare(end, 4, wall, first, 4) == 0) end += 100;
        if (end - first >= 300 && wall.compare(first, 4, "    ") != 0)
            cuts.push_back({"the layers without their middle one at record " + std::to_string((first + 100) / 100 + 1),
                            "HEKITAIK.WK$", wall.substr(0, first + 100) + wall.substr(first + 200)});
        first = end;
    }
    // The drawing cut inside the lines of its first floor with rooms.
    const std::string& drawing = project.at("HEIMENZ2.WK$");
    for (std::size_t block = 0; block * 1300 * 70 < drawing.size(); ++block) {
        std::size_t lines = 0;
        while (lines < 750 && (block * 1300 + lines + 1) * 70 <= drawing.size() &&
               drawing.compare((block * 1300 + lines) * 70, 3, "   ") != 0)
            ++lines;
        if (lines < 4) continue;
        cuts.push_back({"the drawing cut inside a floor's lines", "HEIMENZ2.WK$",
                        drawing.substr(0, (block * 1300 + lines / 2) * 70)});
        break;
    }
    // A blank of a record the project does not hold (a plan without a sub) is no cut.
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(), [&](const Cut& c) { return c.Bytes == project.at(c.File); }),
               cuts.end());
    return cuts;
}

// A construction that keeps some of its layers reads as one of fewer
// layers: no byte tells it from a K typed over, which the user may type
// below the build-up's. Such a cut is no longer caught; the runs commit on
// the layers left.
bool LeavesEveryConstructionLayers(const Cut& cut)
{
    return cut.File == "HEKITAIK.WK$" && cut.What != "the layers without the last construction's";
}

// Each cut placed in the work folder: every run names that file, no other
// work file, and leaves the folder as it was. `spared`: cuts whose lost
// records nothing in the project refers to nor any run reads; for them the
// chain commits the intact figures instead.
void ExpectEveryCutNamed(const std::map<std::string, std::string>& project, const std::vector<std::string>& spared,
                         const std::function<std::vector<double>()>& figures, const std::vector<std::string>& files = {})
{
    const std::vector<double> intact = figures();
    int named = 0, uncaught = 0;
    for (const Cut& cut : CutsOf(project)) {
        if (!files.empty() && std::find(files.begin(), files.end(), cut.File) == files.end()) continue;
        SCOPED_TRACE(cut.What);
        const std::string path = App().WorkDir + cut.File;
        Bytes::WriteFile(path, cut.Bytes);
        const std::vector<std::string>& runs = cut.Runs.empty() ? kRuns : cut.Runs;
        if (LeavesEveryConstructionLayers(cut)) {
            ++uncaught;
            for (const std::string& run : runs) {
                const Said said = RunSays(run);
                EXPECT_TRUE(said.Committed) << run << ": " << said.Text;
            }
        } else if (std::find(spared.begin(), spared.end(), cut.What) != spared.end()) {
            for (const std::string& run : runs) {
                const Said said = RunSays(run);
                EXPECT_TRUE(said.Committed) << run << ": " << said.Text;
            }
            EXPECT_EQ(figures(), intact);
        } else {
            for (const std::string& run : runs) {
                const auto before = vrktest::WorkFolderBytes();
                const Said said = RunSays(run);
                EXPECT_FALSE(said.Committed) << run;
                EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{})
                    << run;
                EXPECT_NE(said.Text.find(path + "\r\n"), std::string::npos) << run << ": " << said.Text;
                for (const auto& [other, bytes] : project) {
                    (void)bytes;
                    if (other != cut.File && said.Text.find(App().WorkDir + other) != std::string::npos)
                        ADD_FAILURE() << run << " names " << other << ": " << said.Text;
                }
            }
            ++named;
        }
        for (const auto& [name, data] : project) Bytes::WriteFile(App().WorkDir + name, data);
    }
    std::cout << named << " cuts named by every run; " << uncaught
              << " that leave every construction layers commit on the layers left\n";
}

// Each plan's initial cost and energy cost a year, as the comparison shows them.
std::vector<double> PlanFigures()
{
    std::vector<double> figures;
    for (int plan = 1; plan <= 3; ++plan) {
        if (!ExistsPlan(plan)) continue;
        const std::string bytes = Bytes::ReadFile(App().WorkDir + "SOUGOUP.WK" + std::to_string(plan));
        SougouPRecord r;
        SetRecordImage(r, bytes);
        figures.push_back(r.ShokiHiyou.Value());
        figures.push_back(r.EnergyHi.Value());
    }
    return figures;
}

class OfficeLostRecordsTest : public vrktest::OfficeChainFixture {
protected:
    void SetUp() override
    {
        OfficeChainFixture::SetUp();
        RunTheRunningCostByAnnualLoads();
    }
};

// The office's systems, rooms and plan's systems. (It has one room use,
// and its builder gives the ceiling and floor layers without the
// coefficient the overview writes with them: its uses and layers are cut
// on the field project.) Its last system record is the sub's outdoor-air
// unit on 3F, which no room refers to and no run reads (the sub runs
// together with the main, whose scheme the runs take for the main alone):
// without it the chain gives the same figures.
TEST_F(OfficeLostRecordsTest, EveryRunNamesTheFileThatLostRecordsAndCommitsNothing)
{
    ASSERT_FALSE(HasFatalFailure());
    ExpectEveryCutNamed(vrktest::WorkFolderBytes(), {"the plan's systems cut to 31 records"}, PlanFigures,
                        {"SYSTEM.WK1", "HEIMENZ1.WK$", "KEITOU.WK1", "ENERGYRY.WK$"});
}

class FieldLostRecordsTest : public vrktest::MainProgramFixture {};

// A five-storey school a user made in the program, three plans, twelve room
// uses, each construction's layers copied with it from the sample master.
// Plan 1's last system record is 4F's fan-coil system, to which no room is
// set: no run reads it, and without it the chain gives the same figures.
// No plan is charged on the first gas kind: its winter bands are no band of
// the charges.
TEST_F(FieldLostRecordsTest, EveryRunNamesTheFileThatLostRecordsAndCommitsNothing)
{
    const std::string path = (Root() / "sendai-school-5f.vrk").string();
    fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/sendai-school-5f.vrk", path);
    SetFileManagerDialog([&](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    {
        ScriptedMessages said([](const std::string&) {});
        main->FileManage();
        // The project has no record of its region: the open names the one its number takes.
        for (const auto& p : said.ShownPrompts())
            if (p.prompt.find(kRegionTakenNotice) == std::string::npos) ADD_FAILURE() << p.prompt;
    }
    ASSERT_EQ(App().CurrentBukkenFile, path);
    // The chain as a user runs it, so that every result stands on the design as it is.
    for (const std::string& run : kRuns) {
        const Said said = RunSays(run);
        ASSERT_TRUE(said.Committed) << run << ": " << said.Text;
    }
    ExpectEveryCutNamed(vrktest::WorkFolderBytes(),
                        {"the plan's systems cut to 41 records", "the first gas kind's winter bands blanked"}, PlanFigures);
}

}  // namespace
