// The design files damaged as a user meets them on the office with every
// result: each run that reads one names that file and the window that holds
// it, never a result made from it nor a master table, and commits nothing;
// the step it names, taken in that window as the user takes it, cures it:
// the chain run again gives the figures of the intact project to the yen.
#include "base/ByteLength.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/DesignCopies.h"
#include "core/records/CostResultRecords.h"
#include "core/records/TatemonoRecords.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "design/building/TatemonoGaiyouModel.h"
#include "design/rooms/ShituYoutoTableModel.h"
#include "platform/ScriptedMessages.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The figures the plans are compared by: plan 1's initial cost and its
// energy cost a year, as the comparison table shows them.
struct Figures {
    double initial = 0, energy = 0;
    bool operator==(const Figures&) const = default;
};

// What a run said.
struct Said {
    std::string name;
    std::string text;
};

class DesignFilesTest : public vrktest::OfficeChainFixture {
protected:
    void SetUp() override
    {
        OfficeChainFixture::SetUp();
        RunTheRunningCostByAnnualLoads();
        if (HasFatalFailure()) return;
        intact_ = Shown();
        project_ = vrktest::WorkFolderBytes();
    }

    Figures Shown() const
    {
        const SougouPRecord r = Read<SougouPRecord>("SOUGOUP.WK1", 1);
        return {r.ShokiHiyou.Value(), r.EnergyHi.Value()};
    }

    // What each run says, in the order a user runs them; nothing is written.
    std::vector<Said> RunsSay(const std::vector<std::string>& runs)
    {
        std::vector<Said> said;
        for (const std::string& name : runs) {
            const auto before = vrktest::WorkFolderBytes();
            ScriptedMessages messages([](const std::string&) {});
            std::string error;
            bool ok = false;
            // As the run's window starts it: whatever ends it, from the count of its steps on.
            auto run = [&](CalcEngine& e) {
                try {
                    ok = vrktest::RunAndCommit(e, error);
                } catch (const std::exception& x) {
                    error = x.what();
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
            EXPECT_FALSE(ok) << name << " completed";
            EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{}) << name;
            // What ended it, as its window shows it, and whatever it showed on the way.
            for (const auto& shown : messages.ShownPrompts()) error += (error.empty() ? "" : "\n") + shown.prompt;
            said.push_back({name, error});
        }
        return said;
    }

    // The chain from the heat loads on, as the step says.
    Figures RunTheChain()
    {
        ScriptedMessages said([](const std::string&) {});
        EXPECT_TRUE(RunEngine<clsCalcNetuFuka>());
        EXPECT_TRUE(RunEngine<clsCalcKikiYouryou>());
        {
            RunNotices notices;
            clsCalcInitialCost initial(&notices);
            EXPECT_TRUE(Run(initial));
        }
        RunningCostRun running;
        EXPECT_TRUE(Run(running));
        return Shown();
    }

    Figures intact_;
    std::map<std::string, std::string> project_;
};

// The office's overview leaves the building use and the floor area open (no
// run prices by them): entered as the overview asks before it closes complete.
void ChooseWhatTheOverviewAsksFor(TatemonoGaiyouModel& model)
{
    if (model.TatemonoYouto < 0 && model.KeptTatemonoYouto.ID == 0 && !model.TatemonoYoutoList.empty())
        model.TatemonoYouto = 0;
    if (model.TatemonoKouzou < 0 && model.KeptTatemonoKouzou.ID == 0 && !model.TatemonoKouzouList.empty())
        model.TatemonoKouzou = 0;
    if (Trim(model.NobeMenseki).empty() || Trim(model.NobeMenseki) == "0") model.NobeMenseki = "1,500";
    // A coefficient left open reads as 0: typed so.
    for (int row = 1; row <= kHekitaiRows; ++row)
        if (Trim(model.Hekitai(row).K).empty()) model.Hekitai(row).K = "0.000";
}

// Each names the file and its window, and nothing made from it nor a master table.
void ExpectNamed(const std::vector<std::string>& said, const std::string& path, const std::string& window)
{
    for (const std::string& text : said) {
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find("「" + window + "」"), std::string::npos) << text;
        for (const char* other : {"MAXFUKA", "NETUYOU", "KUUYOU", "INITIAL", "RCCBLIST", "SagyouJyoutai", "マスター"})
            EXPECT_EQ(text.find(other), std::string::npos) << text;
    }
}

std::vector<std::string> Texts(const std::vector<Said>& said)
{
    std::vector<std::string> texts;
    for (const auto& s : said) texts.push_back(s.text);
    return texts;
}

// The building without its last floor row (1F), or cut inside it: every
// run names the building file and the building overview, never the heat
// loads made from it. The overview shows what it read and says so; the
// user types the row in again as it stood and saves: the chain gives the
// intact figures.
TEST_F(DesignFilesTest, ABuildingFileWithoutItsLastRowIsNamedAndTypingTheRowAgainCuresIt)
{
    const std::string path = DesignCopyPath(DesignCopy::Tatemono, 0);
    TatemonoGaiyouModel intact;
    intact.LoadTatemono();
    ASSERT_EQ(intact.LoadNotice, "");
    int rows = 0;
    for (int r = 1; r <= kFloorRows; ++r)
        if (intact.Floor(r).Value != 0) rows = r;
    ASSERT_GE(rows, 2);
    const std::string whole = project_.at("TATEMONO.WK$");
    const std::size_t last = std::size_t(rows) * TatemonoFloorRecord::Length;  // record rows + 1
    const std::vector<std::pair<std::string, std::string>> shapes = {
        {"its last floor row dropped", whole.substr(0, last) + std::string(TatemonoFloorRecord::Length, ' ')},
        {"cut inside its last floor row", whole.substr(0, last + 100)},
    };
    for (const auto& [what, bytes] : shapes) {
        SCOPED_TRACE(what);
        WriteFile(path, bytes);
        ExpectNamed(Texts(RunsSay({"熱負荷計算", "機器容量計算", "イニシャルコスト計算", "ランニングコスト計算"})), path,
                    "建物概要");
        // The step: the overview says what it read, and the user types the row in again.
        TatemonoGaiyouModel model;
        model.LoadTatemono();
        EXPECT_NE(model.LoadNotice.find(path), std::string::npos) << model.LoadNotice;
        EXPECT_EQ(model.Floor(rows).Value, 0);
        FloorTableRow typed = intact.Floor(rows);
        typed.Value = -1;  // a new row, as typed
        model.Floor(rows) = typed;
        ChooseWhatTheOverviewAsksFor(model);
        model.EntryComplete = model.CheckTatemonoEntry();
        ASSERT_TRUE(model.EntryComplete) << model.IncompleteFieldName(model.FirstIncompleteField());
        model.SaveTatemono();
        EXPECT_EQ(NotWholeDesignCopy(DesignCopy::Tatemono, 0), "");
        EXPECT_EQ(RunTheChain(), intact_);
        for (const auto& [name, data] : project_) WriteFile(WorkPath(name), data);
    }
}

// The room uses missing, and a use's activity left blank (the table writes
// the entry picked whenever it has one; a figure it left blank is a 0 and
// reads 0): the heat loads, the estimate and the running cost name the
// room-use file and its editor, never the master's activity table, never
// the energy list, and the estimate no longer completes with the storeys'
// fans left out. The editor shows what it read and says so; the uses typed
// in again (or the one value), closed: the chain gives the intact figures.
TEST_F(DesignFilesTest, RoomUsesMissingOrLeftBlankAreNamedAndTypingThemAgainCuresThem)
{
    const std::string path = DesignCopyPath(DesignCopy::Shituyou, 0);
    ShituYoutoTableModel intact;
    intact.Load();
    ASSERT_EQ(intact.LoadNotice(), "");
    int uses = 0;
    while (uses < ShituYoutoTableModel::kRows && intact.Tag(uses + 1) != 0) ++uses;
    ASSERT_GE(uses, 1);
    const std::string whole = project_.at("SHITUYOU.WK$");
    std::string blank = whole;
    for (std::size_t at = 0; at + 60 <= blank.size(); at += 60) blank.replace(at + 39, 2, "  ");
    struct Case {
        std::string what;
        std::function<void()> place;
        std::string said;  // a word of the refusal besides the path
    };
    const std::vector<Case> cases = {
        {"missing", [&] { fs::remove(path); }, "見つかりません"},
        {"every use's activity blank", [&] { WriteFile(path, blank); }, "「作業状態」が入っていません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.place();
        const std::vector<std::string> said =
            Texts(RunsSay({"熱負荷計算", "イニシャルコスト計算", "ランニングコスト計算"}));
        ExpectNamed(said, path, "室用途の編集");
        for (const std::string& text : said) EXPECT_NE(text.find(c.said), std::string::npos) << text;
        // The step: every value the editor lacks typed in again as it stood.
        ShituYoutoTableModel model;
        model.Load();
        EXPECT_NE(model.LoadNotice().find(path), std::string::npos);
        for (int row = 1; row <= uses; ++row)
            for (int col = 1; col <= ShituYoutoTableModel::kCols; ++col) {
                if (model.Text(row, col) == intact.Text(row, col) && model.Tag(row) != 0) continue;
                if (col == ShituYoutoTableModel::ColName && model.Tag(row) == 0) {
                    const std::string name = intact.Text(row, col).empty() ? "用途" + std::to_string(row) : intact.Text(row, col);
                    ASSERT_EQ(model.CellChanged(row, col, name), ShituYoutoTableModel::Edit::NewUse);
                    continue;
                }
                if (ShituYoutoTableModel::IsList(col))
                    model.ChooseEntry(row, col, intact.Selected(row, col));
                else
                    model.CellChanged(row, col, intact.Text(row, col));
            }
        EXPECT_TRUE(model.Edited());
        model.Save();
        EXPECT_EQ(NotWholeDesignCopy(DesignCopy::Shituyou, 0), "");
        EXPECT_EQ(RunTheChain(), intact_);
        for (const auto& [name, data] : project_) WriteFile(WorkPath(name), data);
    }
}

// The models chosen cut short by a record (the last unit's): the estimate
// and the running cost name that record, never the capacity rows it lost;
// the capacity run again cures it.
TEST_F(DesignFilesTest, AChosenModelsRecordCutShortIsNamedAndTheCapacityRunCuresIt)
{
    const std::string path = WholeInputPath(WholeInput::Sentei, 1);
    const std::string whole = project_.at(fs::path(path).filename().string());
    ASSERT_GE(whole.size(), 2 * 220u);
    WriteFile(path, whole.substr(0, whole.size() - 220));
    for (const std::string& text : Texts(RunsSay({"イニシャルコスト計算", "ランニングコスト計算"}))) {
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_EQ(text.find("KUUYOU"), std::string::npos) << text;
        EXPECT_NE(text.find("「機器容量計算」"), std::string::npos) << text;
    }
    {
        // The run says it could not compare the models it chose with the record lost.
        ScriptedMessages said([](const std::string&) {});
        EXPECT_TRUE(RunEngine<clsCalcKikiYouryou>());
    }
    {
        RunNotices notices;
        clsCalcInitialCost initial(&notices);
        EXPECT_TRUE(Run(initial));
    }
    RunningCostRun running;
    EXPECT_TRUE(Run(running));
    EXPECT_EQ(Shown(), intact_);
}

// The layers of a construction lost from the wall layers' file (the outer
// wall of the first floor row): the heat loads and the running cost name
// that file and the overview with its step, never a wall without response
// factors by an internal position; the wall chosen again there cures it.
TEST_F(DesignFilesTest, AConstructionsLayersLostAreNamedAndChoosingTheWallAgainCuresThem)
{
    TatemonoGaiyouModel intact;
    intact.LoadTatemono();
    ASSERT_GT(intact.Floor(1).Gaiheki.KouseiZairyouCount, 0);
    const std::string path = DesignCopyPath(DesignCopy::Hekitaik, 0);
    const std::string whole = project_.at("HEKITAIK.WK$");
    std::string lost;
    for (std::size_t at = 0; at + 100 <= whole.size(); at += 100)
        if (std::atoi(whole.substr(at, 2).c_str()) != intact.Floor(1).Value || whole.compare(at + 2, 2, " 3") != 0)
            lost += whole.substr(at, 100);
    ASSERT_LT(lost.size(), whole.size());
    WriteFile(path, lost);
    const std::vector<std::string> said = Texts(RunsSay({"熱負荷計算", "ランニングコスト計算"}));
    ExpectNamed(said, path, "建物概要");
    for (const std::string& text : said) EXPECT_EQ(text.find("応答係数"), std::string::npos) << text;
    // The step: the wall chosen again in the overview (its layers come with it).
    TatemonoGaiyouModel model;
    model.LoadTatemono();
    EXPECT_NE(model.LoadNotice.find(path), std::string::npos) << model.LoadNotice;
    model.Floor(1).Gaiheki = intact.Floor(1).Gaiheki;
    ChooseWhatTheOverviewAsksFor(model);
    model.EntryComplete = model.CheckTatemonoEntry();
    ASSERT_TRUE(model.EntryComplete) << model.IncompleteFieldName(model.FirstIncompleteField());
    model.SaveTatemono();
    EXPECT_EQ(NotWholeDesignCopy(DesignCopy::Hekitaik, 0), "");
    EXPECT_EQ(RunTheChain(), intact_);
}

// A room's settings that name what the rooms or systems never held (a
// system on a floor the building lacks, a system number its floor's list
// ends before, a setting where the rooms hold no room): every run names the
// settings file and the floor plans' step, never the rooms or the systems,
// nor a floor by its internal number.
TEST_F(DesignFilesTest, ASettingThatNamesWhatNoOtherFileHeldIsNamedAsTheSettings)
{
    const std::string path = DesignCopyPath(DesignCopy::Heimenz3, 1);
    const std::string whole = project_.at("HEIMENZ3.WK1");
    const std::string& rooms = project_.at("HEIMENZ1.WK$");
    // The first air-conditioned room set to a system, and the record after its floor's last room.
    std::size_t room = 0, free = 0;
    for (std::size_t at = 0; at + 130 <= rooms.size(); at += 130) {
        const bool used = rooms.compare(at, 3, "   ") != 0;
        if (used && room == 0 && rooms.compare(at + 3, 2, " 0") == 0 && whole.compare(at / 130 * 20 + 2, 2, "  ") != 0)
            room = at / 130 + 1;
        if (!used && free == 0 && room != 0) free = at / 130 + 1;
    }
    ASSERT_GT(room, 0u);
    ASSERT_GT(free, room);
    const std::string setting = whole.substr((room - 1) * 20, 20);
    auto with = [&](std::size_t n, const std::string& record) {
        std::string bytes = whole;
        if (bytes.size() < n * 20) bytes.resize(n * 20, ' ');
        bytes.replace((n - 1) * 20, 20, record);
        return bytes;
    };
    std::string elsewhere = setting, beyond = setting;
    elsewhere.replace(0, 2, " 5");  // the building has no FloorID 5
    beyond.replace(2, 2, " 9");     // no floor holds nine systems
    const std::vector<std::pair<std::string, std::string>> shapes = {
        {"a system on a floor the building lacks", with(room, elsewhere)},
        {"a system past its floor's list", with(room, beyond)},
        {"a setting where no room is", with(free, setting)},
    };
    for (const auto& [what, bytes] : shapes) {
        SCOPED_TRACE(what);
        WriteFile(path, bytes);
        const std::vector<std::string> said =
            Texts(RunsSay({"熱負荷計算", "機器容量計算", "イニシャルコスト計算", "ランニングコスト計算"}));
        ExpectNamed(said, path, "各階平面図");
        for (const std::string& text : said)
            for (const char* other : {"KEITOU", "HEIMENZ1", "フロア 5", "フロアID"})
                EXPECT_EQ(text.find(other), std::string::npos) << text;
        for (const auto& [name, data] : project_) WriteFile(WorkPath(name), data);
    }
}

// Random damage to the building, the room uses and the wall layers, as a
// bad sector, a kill or a hand edit leaves it: the heat loads either name
// the file, or give the same loads, or the file reads whole as its window
// writes one (a figure turned into another, which no reader can tell from
// one typed). Never other loads from a file its reader takes as damaged.
TEST_F(DesignFilesTest, RandomDamageToTheBuildingRoomUsesAndLayersIsNamedOrGivesTheSameLoads)
{
    const std::string loads = project_.at("MAXFUKA1.WK$") + project_.at("MAXFUKA2.WK1");
    std::mt19937 random(20250317);
    int named = 0, same = 0, other = 0;
    for (DesignCopy file : {DesignCopy::Tatemono, DesignCopy::Shituyou, DesignCopy::Hekitaik}) {
        const std::string path = DesignCopyPath(file, 0);
        const std::string whole = project_.at(fs::path(path).filename().string());
        for (int n = 0; n < 28; ++n) {
            std::string bytes = whole;
            std::size_t at = random() % whole.size();
            std::string what;
            switch (random() % 5) {
            case 0: {
                char c;
                do c = char(0x20 + random() % 95);
                while (c == whole[at]);
                bytes[at] = c;
                what = "byte " + std::to_string(at) + " replaced";
                break;
            }
            case 1:
                bytes.replace(at, std::min<std::size_t>(1 + random() % 12, whole.size() - at),
                              std::min<std::size_t>(1 + random() % 12, whole.size() - at), ' ');
                bytes.resize(whole.size(), ' ');
                what = "blanks from byte " + std::to_string(at);
                break;
            case 2:
                bytes.resize(at);
                what = "cut at byte " + std::to_string(at);
                break;
            case 3:
                bytes.insert(at, std::string(1 + random() % 5, ' '));
                what = "blanks inserted at byte " + std::to_string(at);
                break;
            default:
                bytes.erase(at, std::min<std::size_t>(1 + random() % 5, whole.size() - at));
                what = "bytes dropped at byte " + std::to_string(at);
                break;
            }
            if (bytes == whole) continue;
            SCOPED_TRACE(fs::path(path).filename().string() + ": " + what);
            WriteFile(path, bytes);
            const bool takenWhole = NotWholeDesignCopy(file, 0).empty();
            ScriptedMessages said([](const std::string&) {});
            std::string error;
            bool ok = false;
            try {
                clsCalcNetuFuka run;
                ok = vrktest::RunAndCommit(run, error);
            } catch (const std::exception& e) {
                error = e.what();  // from the count of its steps, as its window shows it
            }
            for (const auto& shown : said.ShownPrompts()) error += shown.prompt;
            if (error.find(path) != std::string::npos) {
                ++named;
                EXPECT_FALSE(ok);
                EXPECT_FALSE(takenWhole) << "named, yet its reader takes it whole";
            } else if (ok && ReadFile(WorkPath("MAXFUKA1.WK$")) + ReadFile(WorkPath("MAXFUKA2.WK1")) == loads) {
                ++same;
            } else {
                ++other;
                EXPECT_TRUE(takenWhole) << "not whole, yet other loads or another refusal: " << error;
            }
            for (const auto& [name, data] : project_) WriteFile(WorkPath(name), data);
        }
    }
    std::cout << "named " << named << ", same loads " << same << ", another building " << other << "\n";
}

}  // namespace
