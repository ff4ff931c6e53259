// Every result file of the list in the shapes a kill, a full disk, a hand
// edit or a stray entry leave it, through every window, run, page and export
// that reads it: each names the file within a second and writes nothing;
// no window shows blanks or writes totals from what it could not read; a
// folder or FIFO in a file's place is never opened. The shared office
// through every run, the running cost by the annual-load method.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "base/FileErrorText.h"
#include "core/ScriptedProgress.h"
#include "core/StageSteps.h"
#include "core/records/CostResultRecords.h"
#include "cost/compare/EnergyCostCells.h"
#include "cost/compare/IjiSyuuriHiModel.h"
#include "cost/compare/MonthlyEnergyCells.h"
#include "cost/compare/frmEnergyHi.h"
#include "cost/compare/frmEnergyMonthly.h"
#include "cost/compare/frmHikakuGraph.h"
#include "cost/compare/frmHikakuhyou.h"
#include "cost/compare/frmIjiSyuuriHi.h"
#include "cost/initial/RunNotices.h"
#include "cost/initial/clsCalcTotalCost.h"
#include "cost/initial/WholeInputs.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/initial/frmInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "platform/MessageService.h"
#include "platform/ScriptedMessages.h"
#include "reports/pages/PageKinds.h"
#include "reports/text/ReportTextOut.h"
#include "tests/reports/engine/EngineFixture.h"
#include "tests/support/DamagedRows.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using vrktest::DamagedShape;

// A reader as the user meets it: a run started, a window opened and closed,
// a page printed or a text written. What it said is recorded.
struct ReaderRow {
    std::string name;
    std::vector<WholeInput> files;  // the listed files it reads
    std::function<void()> run;
    // Files it makes again itself: damaged, they are no refusal of it (the
    // run completes and they read whole after); only a folder or FIFO is.
    std::vector<WholeInput> remakes = {};
    // Files it opens only to look up the models chosen, never to show or
    // write: only a folder or FIFO there is its concern.
    std::vector<WholeInput> looks = {};
};

// Where a figure of each file lies (the last byte of a right-aligned number
// field of its first record or row).
std::size_t FigureAt(WholeInput file, std::size_t size)
{
    switch (file) {
    case WholeInput::Maxfuka1: return size - sizeof(Maxfuka1Record) + 17;
    case WholeInput::Maxfuka2: return size - sizeof(Maxfuka2Record) + 17;
    case WholeInput::Netuyou: return 40 + 13;    // the first unit's model
    case WholeInput::Kuuyou: return 15;          // the first unit's model
    case WholeInput::Initial: return 75;         // construction type 1's total
    case WholeInput::RccbList: return 18;        // the first holder's first model
    case WholeInput::CostJyoP: return 29;        // the contract demand's base
    case WholeInput::SougouP: return 324;        // the annual total
    case WholeInput::Energy: return 229;         // the main's annual charge
    case WholeInput::Nenfuka: break;
    }
    return 7 + 8 * 6;  // July's cooling load of the main
}

// A shape given in the file's place; special 3: the file missing.
constexpr int kMissing = 3;

// The shapes every listed file is tried in, from its bytes as the runs wrote them.
std::vector<DamagedShape> Shapes(WholeInput file, const std::string& whole)
{
    std::string garbled = whole;
    garbled[FigureAt(file, whole.size())] = 'x';
    std::vector<DamagedShape> shapes = {
        {"missing", "", kMissing},
        {"empty", ""},
        {"blanks", std::string(whole.size(), ' ')},
        {"cut inside its last record", whole.substr(0, whole.size() - 7)},
        {"a figure garbled", garbled},
        {"a folder in its place", "", 1},
        {"a FIFO in its place", "", 2},
    };
    // Records for what the plan lacks (the heat loads' are judged by their own reader).
    if (file != WholeInput::Maxfuka1 && file != WholeInput::Maxfuka2) shapes.push_back({"its records doubled", whole + whole});
    if (file == WholeInput::Netuyou || file == WholeInput::Kuuyou) {
        const std::size_t first = file == WholeInput::Netuyou ? 40 : 0;
        for (DamagedShape& s : vrktest::DamagedRowShapes(whole, first, 40, 12, 8, 10))
            if (s.what.rfind("a row for a", 0) == 0) shapes.push_back(std::move(s));
    }
    if (file == WholeInput::RccbList) {
        std::string holder = whole.substr(whole.size() - sizeof(RccbListRecord));
        holder.replace(7, 2, "19");
        shapes.push_back({"a holder on a floor the plan lacks", whole + holder});
    }
    return shapes;
}

bool Place(const std::string& path, const DamagedShape& shape)
{
    if (shape.special != kMissing) return vrktest::PlaceShape(path, shape);
    fs::remove_all(path);
    return true;
}

// Runs `action` while a watchdog stands by: should it open the FIFO at
// `path` and wait for a writer, the watchdog opens the other end so that it
// goes on, and tells. The time it took, in seconds.
double Timed(const std::string& path, bool fifo, bool& blocked, const std::function<void()>& action)
{
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
    std::atomic<bool> hung{false};
    std::thread watchdog;
    if (fifo)
        watchdog = std::thread([&] {
            std::unique_lock<std::mutex> lock(m);
            if (done.wait_for(lock, std::chrono::seconds(5), [&] { return finished; })) return;
            hung = true;
            while (!done.wait_for(lock, std::chrono::milliseconds(20), [&] { return finished; })) {
                const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        });
    const auto start = std::chrono::steady_clock::now();
    action();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    {
        std::lock_guard<std::mutex> lock(m);
        finished = true;
    }
    done.notify_all();
    if (watchdog.joinable()) watchdog.join();
    blocked = hung;
    return seconds;
}

class WorkFileReadersTest : public vrktest::OfficeChainFixture, public enginetest::EngineOutput {
protected:
    void SetUp() override
    {
        OfficeChainFixture::SetUp();
        Build().CostHouhou(1);
        RunningCostRun running;
        ASSERT_TRUE(Run(running));
        UseDevice();
        frmInitialCost::SetUchiwakeFactory({});
    }

    // The work folder as it was: files written back, anything new removed.
    void Restore(const std::map<std::string, std::string>& files)
    {
        for (const auto& e : fs::directory_iterator(App().WorkDir))
            if (!e.is_regular_file() || !files.count(e.path().filename().string())) fs::remove_all(e.path());
        const auto now = vrktest::WorkFolderBytes();
        for (const auto& [name, bytes] : files)
            if (!now.count(name) || now.at(name) != bytes) WriteFile(WorkPath(name), bytes);
    }

    std::string OutFolder() const { return (Root() / "out").string() + "/"; }

    // Every kind of the print menu and of its text output, plan 1 ticked.
    static PrintChoices Choices()
    {
        PrintChoices c;
        c.Kinds.fill(true);
        for (auto& plans : c.Plans) plans = {1, 0, 0};
        c.DateMode = 2;
        return c;
    }

    std::vector<ReaderRow> Readers()
    {
        using W = WholeInput;
        auto engine = [](auto make) {
            return [make] {
                auto e = make();
                std::string error;
                vrktest::RunAndCommit(*e, error);
                if (!error.empty()) MsgBox(error, vb::vbCritical, "run");
            };
        };
        auto window = [](auto make) {
            return [make] {
                auto w = make();
                ShowWindow(w.get());
                CloseWindow(w.get());
            };
        };
        std::vector<ReaderRow> rows = {
            {"機器容量計算", {W::Maxfuka1, W::Maxfuka2, W::Netuyou, W::Kuuyou},
             engine([] { return std::make_unique<clsCalcKikiYouryou>(); }), {W::Netuyou, W::Kuuyou}},
            {"イニシャルコスト計算", {W::Maxfuka1, W::Maxfuka2, W::Netuyou, W::Kuuyou, W::SougouP, W::CostJyoP},
             engine([] { return std::make_unique<clsCalcInitialCost>(); }), {W::SougouP, W::CostJyoP}},
            {"ランニングコスト計算", {W::Maxfuka2, W::Netuyou, W::Kuuyou, W::Initial, W::RccbList, W::CostJyoP, W::SougouP},
             engine([] { return std::make_unique<RunningCostRun>(); }), {}, {W::Kuuyou}},
            {"F15 熱源機器", {W::Netuyou, W::Kuuyou}, window([] { return std::make_unique<frmNetugenYouryouSettei>(); }),
             {}, {W::Kuuyou}},
            {"F16 空調機器", {W::Netuyou, W::Kuuyou},
             window([] { return std::make_unique<frmKuuchoukiNouryokuSettei>(); }), {}, {W::Netuyou}},
            {"F22 イニシャルコスト", {W::Initial, W::SougouP}, window([] { return std::make_unique<frmInitialCost>(); })},
            {"F23 総合比較表", {W::SougouP}, window([] { return std::make_unique<frmHikakuhyou>(); })},
            {"F24 エネルギーコスト", {W::Energy, W::CostJyoP}, window([] { return std::make_unique<frmEnergyHi>(); })},
            {"月別エネルギー消費量", {W::Energy},
             [] {
                 frmEnergyMonthly d;
                 d.Prepare({{ResultPlanText(1), 1}}, 0);
                 ShowWindow(&d);
                 d.close();
             }},
            {"F25 維持管理費", {W::SougouP, W::Initial}, window([] { return std::make_unique<frmIjiSyuuriHi>(); })},
            {"F26 コスト比較グラフ", {W::Initial, W::SougouP}, window([] { return std::make_unique<frmHikakuGraph>(); })},
        };
        // The pages and the text exports: the listed files each kind reads.
        const std::vector<std::pair<int, std::vector<W>>> pages = {
            {2, {W::SougouP}},          {3, {W::Initial, W::SougouP}},
            {4, {W::Initial}},          {5, {W::Initial}},
            {6, {W::Energy, W::SougouP}}, {7, {W::CostJyoP, W::Energy}},
            {8, {W::Energy, W::Initial, W::SougouP}}, {9, {W::Maxfuka2, W::Nenfuka}},
        };
        for (const auto& [kind, files] : pages) {
            rows.push_back({"page " + PageKindTitle(kind), files, [kind] {
                                ScriptedProgress progress;
                                CreatePageKind(kind)->PrintOut(Choices(), progress, -1);
                            }});
            if (CreateTextOutKind(kind))
                rows.push_back({"text " + PageKindTitle(kind), files, [this, kind] {
                                    ScriptedProgress progress;
                                    CreateTextOutKind(kind)->OutputText(progress, OutFolder(), Choices());
                                }});
        }
        return rows;
    }
};

// The table: each reader over each listed file it reads, in each shape.
TEST_F(WorkFileReadersTest, EveryReaderNamesEveryShapeOfEveryFileItReadsAndWritesNothing)
{
    const auto project = vrktest::WorkFolderBytes();
    std::size_t size = 0;
    for (const auto& [name, bytes] : project) size += bytes.size();
    std::cout << project.size() << " files, " << size << " bytes\n";
    fs::create_directories(OutFolder());
    // The project reads whole: no reader says a word of its files.
    for (WholeInput file : WholeInputList()) EXPECT_EQ(NotWholeInput(file, 1), "") << WholeInputName(file);
    std::set<WholeInput> read;
    double slowest = 0;
    for (const ReaderRow& reader : Readers()) {
        for (WholeInput file : reader.files) {
            read.insert(file);
            const std::string path = WholeInputPath(file, 1);
            const std::string whole = project.at(fs::path(path).filename().string());
            const bool remakes = std::count(reader.remakes.begin(), reader.remakes.end(), file) > 0;
            const bool looks = std::count(reader.looks.begin(), reader.looks.end(), file) > 0;
            for (const DamagedShape& shape : Shapes(file, whole)) {
                SCOPED_TRACE(reader.name + ", " + fs::path(path).filename().string() + ": " + shape.what);
                const bool special = shape.special == 1 || shape.special == 2;
                if (looks && !special) continue;
                ASSERT_TRUE(Place(path, shape));
                if (remakes && !special) {
                    // The run that makes the file again: it completes, and the file reads whole.
                    ScriptedMessages said([](const std::string&) {});
                    reader.run();
                    for (const auto& s : said.ShownPrompts()) ADD_FAILURE() << s.prompt;
                    EXPECT_EQ(NotWholeInput(file, 1), "");
                    Restore(project);
                    continue;
                }
                const auto before = vrktest::WorkFolderBytes();
                ScriptedMessages said([](const std::string&) {});
                bool blocked = false;
                const double seconds = Timed(path, shape.special == 2, blocked, reader.run);
                slowest = std::max(slowest, seconds);
                EXPECT_FALSE(blocked) << "waited on the FIFO";
                EXPECT_LT(seconds, 3.0);
                // Named: a folder or FIFO with its folder, anything else by its path.
                const std::string named = special ? NotRegularFileText(path) : path;
                const auto& shown = said.ShownPrompts();
                EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                        [&](const auto& s) { return s.prompt.find(named) != std::string::npos; }))
                    << (shown.empty() ? std::string("nothing said") : shown.front().prompt);
                EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
                const fs::file_type type = fs::symlink_status(path).type();
                if (shape.special == kMissing) EXPECT_EQ(type, fs::file_type::not_found);
                else if (shape.special == 1) EXPECT_EQ(type, fs::file_type::directory);
                else if (shape.special == 2) EXPECT_EQ(type, fs::file_type::fifo);
                else EXPECT_EQ(ReadFile(path), shape.bytes);
                Restore(project);
            }
        }
    }
    // Every file of the list has its readers here.
    EXPECT_EQ(read.size(), WholeInputList().size());
    EXPECT_EQ(vrktest::ChangedWorkFiles(project, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    std::cout << "slowest refusal: " << slowest << " s\n";
}

// A folder in a file's place, named by the first reader of the file: the
// step the refusal names, taken (the folder moved away, the chain run again
// from the stage it names), cures it; every reader of the file is quiet after.
TEST_F(WorkFileReadersTest, AFolderInAFilesPlaceIsCuredByTheStepItsRefusalNames)
{
    const auto project = vrktest::WorkFolderBytes();
    fs::create_directories(OutFolder());
    const std::vector<ReaderRow> readers = Readers();
    const char* stages[] = {"「熱負荷計算」", "「機器容量計算」", "「イニシャルコスト計算」", "「ランニングコスト計算」"};
    for (WholeInput file : WholeInputList()) {
        const std::string path = WholeInputPath(file, 1);
        SCOPED_TRACE(fs::path(path).filename().string());
        fs::remove(path);
        fs::create_directory(path);
        std::string refusal;
        for (const ReaderRow& reader : readers) {
            if (std::count(reader.files.begin(), reader.files.end(), file) == 0) continue;
            ScriptedMessages said([](const std::string&) {});
            reader.run();
            for (const auto& s : said.ShownPrompts())
                if (s.prompt.find(path) != std::string::npos) refusal = s.prompt;
            break;
        }
        ASSERT_NE(refusal, "");
        EXPECT_NE(refusal.find("別の場所へ移動してください。"), std::string::npos) << refusal;
        int from = -1;
        for (int i = 0; i < 4; ++i)
            if (refusal.find(stages[i]) != std::string::npos) from = i;
        ASSERT_GE(from, 0) << refusal;
        // Moved away, and the chain run from the stage named.
        fs::remove(path);
        {
            ScriptedMessages said([](const std::string&) {});
            if (from <= 0) {
                EXPECT_TRUE(RunEngine<clsCalcNetuFuka>());
            }
            if (from <= 1) {
                EXPECT_TRUE(RunEngine<clsCalcKikiYouryou>());
            }
            if (from <= 2) {
                RunNotices notices;
                clsCalcInitialCost initial(&notices);
                EXPECT_TRUE(Run(initial));
            }
            // The contracts lived in the file moved away: chosen again in the window.
            if (file == WholeInput::CostJyoP) {
                vrktest::OfficeRunningCostChoices(Build());
                Build().CostHouhou(1);
            }
            RunningCostRun running;
            EXPECT_TRUE(Run(running));
        }
        EXPECT_EQ(NotWholeInput(file, 1), "");
        for (const ReaderRow& reader : readers) {
            if (std::count(reader.files.begin(), reader.files.end(), file) == 0) continue;
            ScriptedMessages said([](const std::string&) {});
            reader.run();
            for (const auto& s : said.ShownPrompts()) ADD_FAILURE() << reader.name << ": " << s.prompt;
        }
        Restore(project);
    }
}

// What one reader shows of a plan's figures, or that it named the file.
struct Shown {
    bool Named = false;
    std::string Figures;  // a table's cells each followed by "|"
};

// Whether a cell that held something holds nothing now.
bool BlankWhereAFigureWas(const std::string& before, const std::string& after)
{
    auto cells = [](const std::string& s) {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t at; (at = s.find('|', from)) != std::string::npos; from = at + 1)
            out.push_back(s.substr(from, at - from));
        return out;
    };
    const auto a = cells(before), b = cells(after);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].find_first_not_of(' ') != std::string::npos && b[i].find_first_not_of(' ') == std::string::npos)
            return true;
    return false;
}

// Random damage to the totals, the charges and the monthly loads, through
// every window, page and export that shows them: each names the file or
// shows the same figures; none shows blanks in place of figures, and no
// window writes totals made from what it could not read. A figure turned
// into another where nothing else in the project repeats it (a digit for a
// digit, leading digits blanked) leaves a file as a run writes one: such
// are counted apart, and shown as the figure they now are, never blank.
TEST_F(WorkFileReadersTest, RandomDamageToTotalsChargesAndLoadsIsNamedOrShowsTheSameFigures)
{
    using W = WholeInput;
    const auto project = vrktest::WorkFolderBytes();
    fs::create_directories(OutFolder());
    const std::string sougoup = WholeInputPath(W::SougouP, 1);
    // Each reader's figures of plan 1, with what it said.
    auto said = [](const ScriptedMessages& m, const std::string& path) {
        for (const auto& s : m.ShownPrompts())
            if (s.prompt.find(path) != std::string::npos) return true;
        return false;
    };
    auto catching = [](const std::string& path, const std::function<std::string()>& figures) {
        try {
            return Shown{false, figures()};
        } catch (const VrkError& e) {
            return Shown{std::string(e.what()).find(path) != std::string::npos, {}};
        }
    };
    auto joined = [](const auto& table, int rows, int cols) {
        std::string all;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) all += table.At(r, c) + "|";
        return all;
    };
    const std::vector<std::pair<std::string, std::function<Shown(const std::string& path)>>> energy = {
        {"F24", [&](const std::string& path) {
             return catching(path, [&] { return joined(EnergyCostCells(1), EnergyCostTable::Rows, EnergyCostTable::Cols); });
         }},
        {"月別", [&](const std::string& path) {
             return catching(path, [&] {
                 return joined(MonthlyEnergyCells(1, 0), MonthlyEnergyTable::Rows, MonthlyEnergyTable::Cols) +
                        joined(MonthlyEnergyCells(1, 1), MonthlyEnergyTable::Rows, MonthlyEnergyTable::Cols);
             });
         }},
    };
    const std::vector<std::pair<std::string, std::function<Shown(const std::string& path)>>> totals = {
        {"F25", [&](const std::string& path) {
             IjiSyuuriHiModel model;
             const std::string warning = model.Load();
             if (!warning.empty()) return Shown{warning.find(path) != std::string::npos, {}};
             std::string all;
             for (int r = 1; r <= IjiSyuuriHiModel::Rows; ++r) all += model.Text(r, 1) + "|";
             return Shown{false, all};
         }},
        {"F22 closing", [&](const std::string& path) {
             ScriptedMessages m([](const std::string&) {});
             int16_t position = 0;
             clsCalcTotalCost().CalcTotalCost(nullptr, 0, position);
             // The totals it leaves: the figures every page prints.
             const std::string bytes = ReadFile(sougoup);
             return Shown{said(m, path), bytes.size() >= 460 ? bytes.substr(312, 148) : bytes};
         }},
    };
    auto page = [&](int kind) {
        return std::pair<std::string, std::function<Shown(const std::string&)>>{
            "page " + std::to_string(kind), [this, kind, said](const std::string& path) {
                ScriptedMessages m([](const std::string&) {});
                ScriptedProgress progress;
                pages.clear();
                const bool printed = CreatePageKind(kind)->PrintOut(Choices(), progress, -1);
                std::string all;
                for (const PageRecording& p : pages) all += DumpRecording(p);
                return Shown{said(m, path), printed ? all : std::string()};
            }};
    };
    auto text = [&](int kind) {
        return std::pair<std::string, std::function<Shown(const std::string&)>>{
            "text " + std::to_string(kind), [this, kind, said](const std::string& path) {
                ScriptedMessages m([](const std::string&) {});
                ScriptedProgress progress;
                auto out = CreateTextOutKind(kind);
                const std::string file = out->FileName(OutFolder());
                fs::remove(file);
                const bool written = out->OutputText(progress, OutFolder(), Choices());
                return Shown{said(m, path), written ? ReadFile(file) : std::string()};
            }};
    };
    struct Target {
        W file;
        std::vector<std::pair<std::string, std::function<Shown(const std::string&)>>> readers;
    };
    std::vector<Target> targets = {
        {W::SougouP, totals},
        {W::Energy, energy},
        {W::Nenfuka, {page(9)}},
    };
    for (int kind : {2, 3, 6, 8}) targets[0].readers.push_back(page(kind));
    for (int kind : {6, 8}) targets[0].readers.push_back(text(kind));
    for (int kind : {6, 7, 8}) targets[1].readers.push_back(page(kind)), targets[1].readers.push_back(text(kind));

    std::mt19937 random(20240611);
    int named = 0, same = 0, other = 0, digits = 0;
    for (const Target& target : targets) {
        const std::string path = WholeInputPath(target.file, 1);
        const std::string whole = project.at(fs::path(path).filename().string());
        // The figures of the project as the runs left it.
        std::vector<Shown> before;
        for (const auto& [name, reader] : target.readers) {
            before.push_back(reader(path));
            ASSERT_FALSE(before.back().Named) << name;
            ASSERT_FALSE(before.back().Figures.empty()) << name;
            Restore(project);
        }
        for (int n = 0; n < 60; ++n) {
            std::string bytes = whole;
            std::string what;
            bool digitForDigit = false;
            // The comparison entries of SOUGOUP are the user's own text, not figures.
            std::size_t at = random() % whole.size();
            while (target.file == W::SougouP && at < 312 && at % 39 != 38) at = random() % whole.size();
            switch (random() % 5) {
            case 0: {
                char c;
                do c = char(random() % 256);
                while (c == whole[at]);
                digitForDigit = std::isdigit((unsigned char)c) && std::isdigit((unsigned char)whole[at]);
                bytes[at] = c;
                what = "byte " + std::to_string(at) + " replaced";
                break;
            }
            case 1:
                bytes.replace(at, std::min<std::size_t>(1 + random() % 20, whole.size() - at),
                              std::min<std::size_t>(1 + random() % 20, whole.size() - at), ' ');
                bytes.resize(whole.size(), ' ');
                what = "blanks from byte " + std::to_string(at);
                break;
            case 2:
                bytes.resize(at);
                what = "cut at byte " + std::to_string(at);
                break;
            case 3:
                for (std::size_t i = 1 + random() % 300; i > 0; --i) bytes += char(0x20 + random() % 95);
                what = "bytes appended";
                break;
            default:
                for (std::size_t i = at; i < std::min(whole.size(), at + 1 + random() % 12); ++i)
                    bytes[i] = char(0x20 + random() % 95);
                what = "text over byte " + std::to_string(at);
                break;
            }
            if (bytes == whole) continue;
            SCOPED_TRACE(fs::path(path).filename().string() + ": " + what);
            WriteFile(path, bytes);
            const bool takenWhole = NotWholeInput(target.file, 1).empty();
            for (std::size_t r = 0; r < target.readers.size(); ++r) {
                SCOPED_TRACE(target.readers[r].first);
                WriteFile(path, bytes);
                const Shown shown = target.readers[r].second(path);
                if (shown.Named) {
                    ++named;
                    EXPECT_FALSE(takenWhole) << "named, yet its reader takes it whole";
                } else if (shown.Figures == before[r].Figures) {
                    ++same;
                } else {
                    // Another figure where nothing else in the project repeats
                    // it (an hour, a month's load, a floor area): the file is as
                    // a run writes one, shown as it now reads, never blank.
                    EXPECT_TRUE(takenWhole) << "not whole, yet shown unnamed";
                    EXPECT_FALSE(BlankWhereAFigureWas(before[r].Figures, shown.Figures)) << shown.Figures;
                    ++other;
                    digits += digitForDigit;
                }
                Restore(project);
            }
        }
    }
    std::cout << "named " << named << ", same figures " << same << ", another figure " << other << " (" << digits
              << " a digit for a digit)\n";
}

}  // namespace
