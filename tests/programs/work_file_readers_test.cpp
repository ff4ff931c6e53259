// Every result file of the list, and the project's own copies (coefficients,
// tariffs, cost conditions), in the shapes a kill, a full disk, a hand
// edit or a stray entry leave it, through every window, run, page and export
// that reads it: each names the file within a second and writes nothing;
// no window shows blanks or writes totals from what it could not read; a
// folder or FIFO in a file's place is never opened. The shared office
// through every run, the running cost by the annual-load method.
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/capacity/frmSystemHeiyouKeitai.h"
#include "calc/heatload/frmNetuFukaKakunin.h"
#include "base/ByteLength.h"
#include "base/FileErrorText.h"
#include "core/ScriptedProgress.h"
#include "core/CalcKeisuuPages.h"
#include "core/StageSteps.h"
#include "core/WorkFiles.h"
#include "core/clsCalcKeisuu.h"
#include "core/records/BukkenHeaderRecord.h"
#include "core/records/CostResultRecords.h"
#include "core/records/SystemRecords.h"
#include "core/records/TatemonoRecords.h"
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
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/initial/frmInitialCost.h"
#include "cost/running/RunningCostRun.h"
#include "cost/running/frmCalcRunningCost.h"
#include "design/plans/clsHeimenzuDrawObject.h"
#include "platform/MessageService.h"
#include "platform/ScriptedMessages.h"
#include "reports/pages/PageKinds.h"
#include "reports/text/ReportTextOut.h"
#include "tests/reports/engine/EngineFixture.h"
#include "tests/support/DamagedRows.h"
#include "tests/support/OfficeChain.h"
#include "tests/support/ProgramSources.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <regex>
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
    case WholeInput::CalcKeis: return 270 + 10 * 9 + 8;  // the pump efficiency
    case WholeInput::EnergyRy: return 100 + 18 + 5;      // the first contract's base charge
    case WholeInput::CostJyo: return 41;                 // the running cost's method
    case WholeInput::Sentei: return 14;                  // the first row's position
    case WholeInput::Nenfuka: return 7 + 8 * 6;          // July's cooling load of the main
    default: break;
    }
    return 0;  // the design's: FirstFigureAt
}

// The last byte of a number field in the first record in use of a design
// file (its first floor row, layer, room use, room, line, system, setting,
// cell; the comparison headings' flag).
std::size_t FirstFigureAt(WholeInput file, const std::string& whole)
{
    struct Layout {
        std::size_t length, at;
    };
    const std::map<WholeInput, Layout> layouts = {
        {WholeInput::Header, {256, 193}},   // the heat load's stage
        {WholeInput::Tatemono, {260, 9}},   // a floor row's storey height
        {WholeInput::Hekitaik, {100, 52}},  // a layer's thickness
        {WholeInput::Shituyou, {60, 28}},   // a use's cooling temperature
        {WholeInput::Heimenz1, {130, 44}},  // a room's area
        {WholeInput::Heimenz2, {70, 12}},   // a line's end
        {WholeInput::System, {50, 27}},     // the main's combination
        {WholeInput::Keitou, {50, 1}},      // a system's number
        {WholeInput::Heimenz3, {20, 3}},    // a room's system
        {WholeInput::Heimenz4, {642, 2}},   // a cell
        {WholeInput::Sougou, {210, 200}},   // the headings' flag
    };
    const Layout l = layouts.at(file);
    // The building record is no floor row: the first row is record 2.
    for (std::size_t at = file == WholeInput::Tatemono ? l.length : 0; at + l.length <= whole.size(); at += l.length)
        if (whole.find_first_not_of(' ', at) < at + l.length) return at + l.at;
    return l.at;
}

// A shape given in the file's place; special 3: the file missing.
constexpr int kMissing = 3;

// The file as the office holds it. A plan without machine rooms or shafts
// set has no cells file: its cells cleared, blank records of the roof and
// the three floors, stand in for it.
std::string WholeOf(WholeInput file, const std::map<std::string, std::string>& project)
{
    const std::string name = fs::path(WholeInputPath(file, 1)).filename().string();
    if (file == WholeInput::Heimenz4 && !project.count(name)) return std::string(4 * 642, ' ');
    return project.at(name);
}

// The header and the design: the files the design's gate judges.
bool IsDesign(WholeInput file)
{
    return file == WholeInput::Header || (file >= WholeInput::Tatemono && file <= WholeInput::Sougou);
}

// The bytes with record n (from 1, of `length` bytes) put in, blanks before it where the file ends.
std::string WithRecord(std::string bytes, std::size_t length, std::size_t n, const std::string& record)
{
    if (bytes.size() < n * length) bytes.resize(n * length, ' ');
    bytes.replace((n - 1) * length, length, record);
    return bytes;
}

// The start of a shape's name that blanks a figure no writer leaves blank.
constexpr const char* kNotSet = "its 「";

// The shapes of a design file beside the common ones: what a hand edit,
// a kill or a stray copy leaves that still reads as records, each a file
// its window never writes.
std::vector<DamagedShape> DesignShapes(WholeInput file, const std::string& whole,
                                       const std::map<std::string, std::string>& project)
{
    std::vector<DamagedShape> shapes;
    // Every field one place on: records shifted, the length kept.
    if (whole.size() > 3) shapes.push_back({"its records shifted", whole.substr(3) + whole.substr(0, 3)});
    auto firstUsed = [&](std::size_t length, std::size_t from = 0) {
        for (std::size_t at = from; at + length <= whole.size(); at += length)
            if (whole.find_first_not_of(' ', at) < at + length) return whole.substr(at, length);
        return std::string(length, ' ');
    };
    switch (file) {
    case WholeInput::Tatemono: {
        // Its last floor row gone: the storeys it held are not the building's any more.
        std::size_t last = 0;
        // (The floor rows are records 2 to 21; the climate region's record follows them.)
        for (std::size_t at = 260; at + 260 <= whole.size() && at < 21 * 260; at += 260)
            if (whole.compare(at, 2, std::string(2, ' ')) != 0 && whole.compare(at, 2, " 0") != 0) last = at;
        std::string dropped = whole;
        dropped.replace(last, 260, std::string(260, ' '));
        shapes.push_back({"its last floor row dropped", dropped});
        break;
    }
    case WholeInput::Shituyou: {
        // A room's use with its number blank: no writer leaves it so (a
        // blank figure reads 0, as the table's writer leaves a 0).
        const std::string& rooms = project.at("HEIMENZ1.WK$");
        int used = 0;
        for (std::size_t at = 0; at + 130 <= rooms.size() && used == 0; at += 130)
            if (rooms.compare(at + 3, 2, " 0") == 0) used = std::atoi(rooms.substr(at + 45, 2).c_str());
        std::string blank = whole;
        for (std::size_t at = 0; at + 60 <= whole.size(); at += 60)
            if (std::atoi(whole.substr(at, 3).c_str()) == used) blank.replace(at, 3, "   ");
        shapes.push_back({"a room's use with its number blank", blank});
        std::string name = whole;
        name[3] = char(0xFF);
        shapes.push_back({"a use's name that does not decode", name});
        break;
    }
    case WholeInput::Heimenz1:
        shapes.push_back({"a room on a floor the building lacks", WithRecord(whole, 130, 19 * 500 + 1, firstUsed(130))});
        break;
    case WholeInput::Heimenz2:
        shapes.push_back({"a line on a floor the building lacks", WithRecord(whole, 70, 19 * 1300 + 1, firstUsed(70))});
        break;
    case WholeInput::Keitou:
        shapes.push_back({"a system on a floor the building lacks", WithRecord(whole, 50, 19 * 10 + 1, firstUsed(50))});
        break;
    case WholeInput::Heimenz3:
        shapes.push_back({"a room's settings where no room is", WithRecord(whole, 20, 19 * 500 + 1, firstUsed(20))});
        break;
    case WholeInput::Heimenz4: {
        std::string cells(642, ' ');
        cells.replace(0, 3, "  1");
        shapes.push_back({"cells of a floor the building lacks", WithRecord(whole, 642, 20, cells)});
        break;
    }
    case WholeInput::Sougou: {
        std::string name = whole;
        name[0] = char(0xFF);
        shapes.push_back({"a heading that does not decode", name});
        break;
    }
    default: break;
    }
    // Each figure no writer leaves blank, blank in the first record that
    // needs it: a value not set, named in its window's words.
    std::set<std::pair<std::string, std::string>> blanked;
    for (int32_t n = 1;; ++n) {
        const RecordValues* layout = LayoutOfRecord(file, n);
        if (!layout || std::size_t(n) * layout->Length > whole.size()) break;
        const bool row = file == WholeInput::Tatemono && layout == &ValuesOf<TatemonoFloorRecord>();
        if (row) layout = &CompleteFloorRowValues();  // the office's overview is complete
        const std::size_t at = std::size_t(n - 1) * layout->Length;
        const std::string record = whole.substr(at, layout->Length);
        if (record.find_first_not_of(' ') == std::string::npos || (row && std::atoi(record.substr(0, 2).c_str()) == 0))
            continue;
        for (const FieldValues& f : layout->Fields) {
            if (!f.Caption || !IsNeeded(record.data(), f) || record.compare(f.At, f.Width, std::string(f.Width, ' ')) == 0 ||
                !blanked.insert({layout->Layout, f.Caption}).second)
                continue;
            std::string blank = whole;
            blank.replace(at + f.At, f.Width, std::string(f.Width, ' '));
            shapes.push_back({std::string(kNotSet) + f.Caption + "」 blank", blank});
        }
    }
    return shapes;
}

// The shapes every listed file is tried in, from its bytes as the runs wrote them.
std::vector<DamagedShape> Shapes(WholeInput file, const std::string& whole,
                                 const std::map<std::string, std::string>& project)
{
    std::string garbled = whole;
    garbled[IsDesign(file) ? FirstFigureAt(file, whole) : FigureAt(file, whole.size())] = 'x';
    std::vector<DamagedShape> shapes = {
        {"missing", "", kMissing},
        {"empty", ""},
        {"blanks", std::string(whole.size(), ' ')},
        {"cut inside its last record", whole.substr(0, whole.size() - 7)},
        {"a figure garbled", garbled},
        {"a folder in its place", "", 1},
        {"a FIFO in its place", "", 2},
    };
    // The coefficients missing are made again from the master's values as
    // the project's first read makes them; a plan without machine rooms or
    // shafts set has no cells: no refusal.
    if (file == WholeInput::CalcKeis) shapes.erase(shapes.begin());
    // A project is open while its header is there: none missing.
    if (file == WholeInput::Header) shapes.erase(shapes.begin());
    // The tariff copy with a blank record dropped: every later record one place up.
    if (file == WholeInput::EnergyRy)
        for (std::size_t at = 100; at + 100 <= whole.size(); at += 100)
            if (whole.find_first_not_of(' ', at) >= at + 100 && whole.find_first_not_of(' ', at - 100) < at) {
                shapes.push_back({"a blank record dropped", whole.substr(0, at) + whole.substr(at + 100)});
                break;
            }
    if (IsDesign(file))
        for (DamagedShape& d : DesignShapes(file, whole, project)) shapes.push_back(std::move(d));
    // A copy's records repeated are as many records more (the wall layers
    // are read by their keys, the first run of each: repeated, the same).
    if (IsDesign(file) && file != WholeInput::Heimenz4 && file != WholeInput::Hekitaik)
        shapes.push_back({"its records doubled", whole + whole});
    // Cells cleared, or none, or more floors of blank cells, are a plan without them.
    if (file == WholeInput::Heimenz4)
        shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                                    [&](const DamagedShape& d) {
                                        return d.special == kMissing || d.what == "empty" || d.what == "blanks" ||
                                               (d.special == 0 && d.bytes.size() % 642 == 0 &&
                                                d.bytes.find_first_not_of(' ') == std::string::npos);
                                    }),
                     shapes.end());
    // The models chosen, cut short after a whole record: the last rows' are lost.
    if (file == WholeInput::Sentei && whole.size() >= 2 * 220)
        shapes.push_back({"its last record dropped", whole.substr(0, whole.size() - 220)});
    // Records for what the plan lacks (the heat loads' are judged by their own reader).
    if (file != WholeInput::Maxfuka1 && file != WholeInput::Maxfuka2 && !IsDesign(file))
        shapes.push_back({"its records doubled", whole + whole});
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

// A run as its window starts it: what ended it is shown.
bool RunShowing(CalcEngine& engine)
{
    std::string error;
    const bool ok = vrktest::RunAndCommit(engine, error);
    if (!error.empty()) MsgBox(error, vb::vbCritical, "run");
    return ok;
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
    // Plan 1's main beside a water tank for cooling and heating, which the
    // pair offers: F15's page of it shows the tank's cut of the plan's loads.
    void ChangePlant() override
    {
        NetugenSystemRecord main = Read<NetugenSystemRecord>("SYSTEM.WK1", SystemRecords::NetugenMain);
        main.ChikunetusouTypeID.SetInt(1);
        main.ChikunetuReiDanKubun.SetInt(3);
        Build().NetugenSystem(1, SystemRecords::NetugenMain, main);
    }

    void SetUp() override
    {
        OfficeChainFixture::SetUp();
        RunTheRunningCostByAnnualLoads();
        if (HasFatalFailure()) return;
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
        // A run as its window starts it: whatever ends it, from the count
        // of its steps on, is shown.
        auto engine = [](auto make) {
            return [make] {
                std::string error;
                try {
                    auto e = make();
                    vrktest::RunAndCommit(*e, error);
                } catch (const std::exception& e) {
                    error = e.what();
                }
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
        // The design each reads, checked before the results made from it.
        const std::vector<W> layout = {W::Tatemono, W::Heimenz1, W::System, W::Keitou, W::Heimenz3};
        auto with = [](std::vector<W> design, std::initializer_list<W> results) {
            design.insert(design.end(), results.begin(), results.end());
            return design;
        };
        std::vector<ReaderRow> rows = {
            {"熱負荷計算",
             {W::Tatemono, W::Hekitaik, W::Shituyou, W::Heimenz1, W::Heimenz2, W::System, W::Keitou, W::Heimenz3},
             engine([] { return std::make_unique<clsCalcNetuFuka>(); })},
            {"機器容量計算",
             {W::Tatemono, W::Heimenz1, W::Heimenz2, W::System, W::Keitou, W::Heimenz3, W::CalcKeis, W::Maxfuka1,
              W::Maxfuka2, W::Netuyou, W::Kuuyou, W::Sentei},
             engine([] { return std::make_unique<clsCalcKikiYouryou>(); }), {W::Netuyou, W::Kuuyou, W::Sentei}},
            {"イニシャルコスト計算",
             {W::Tatemono, W::Shituyou, W::Heimenz1, W::Heimenz2, W::System, W::Keitou, W::Heimenz3, W::Heimenz4,
              W::CalcKeis, W::CostJyo, W::Maxfuka1, W::Maxfuka2, W::Netuyou, W::Kuuyou, W::Sentei, W::SougouP,
              W::CostJyoP},
             engine([] { return std::make_unique<clsCalcInitialCost>(); }), {W::SougouP, W::CostJyoP}},
            {"ランニングコスト計算",
             {W::Tatemono, W::Hekitaik, W::Shituyou, W::Heimenz1, W::Heimenz2, W::System, W::Keitou, W::Heimenz3,
              W::Heimenz4, W::CalcKeis, W::CostJyo, W::EnergyRy, W::Maxfuka2, W::Netuyou, W::Kuuyou, W::Sentei,
              W::Initial, W::RccbList, W::CostJyoP, W::SougouP},
             engine([] { return std::make_unique<RunningCostRun>(); }), {}, {W::Kuuyou}},
            {"ランニングコスト計算の画面", {W::Tatemono, W::System},
             window([] { return std::make_unique<frmCalcRunningCost>(); })},
            {"F12 熱負荷確認", with(layout, {W::Maxfuka2}), window([] { return std::make_unique<frmNetuFukaKakunin>(); })},
            {"F13 システム併用形態", with(layout, {W::Maxfuka2}),
             window([] { return std::make_unique<frmSystemHeiyouKeitai>(); })},
            {"F15 熱源機器", with(layout, {W::Maxfuka2, W::Netuyou, W::Kuuyou, W::Sentei}),
             window([] { return std::make_unique<frmNetugenYouryouSettei>(); }), {}, {W::Kuuyou}},
            {"F16 空調機器", with(layout, {W::Netuyou, W::Kuuyou, W::Sentei}),
             window([] { return std::make_unique<frmKuuchoukiNouryokuSettei>(); }), {}, {W::Netuyou}},
            {"F22 イニシャルコスト", {W::Initial, W::SougouP}, window([] { return std::make_unique<frmInitialCost>(); })},
            {"F23 総合比較表", {W::System, W::Sougou, W::SougouP}, window([] { return std::make_unique<frmHikakuhyou>(); })},
            {"F24 エネルギーコスト", {W::Energy, W::CostJyoP, W::CostJyo, W::EnergyRy}, window([] { return std::make_unique<frmEnergyHi>(); })},
            {"月別エネルギー消費量", {W::Energy, W::EnergyRy},
             [] {
                 frmEnergyMonthly d;
                 d.Prepare({{ResultPlanText(1), 1}}, 0);
                 ShowWindow(&d);
                 d.close();
             }},
            {"F25 維持管理費", {W::SougouP, W::Initial, W::CalcKeis}, window([] { return std::make_unique<frmIjiSyuuriHi>(); })},
            {"F26 コスト比較グラフ", {W::Initial, W::SougouP, W::CalcKeis}, window([] { return std::make_unique<frmHikakuGraph>(); })},
        };
        // The pages and the text exports: the listed files each kind reads.
        // (The header comes first for every reader: the stages done, and the
        // texts of the covers and headings.)
        const std::vector<std::pair<int, std::vector<W>>> pages = {
            {1, {W::Tatemono, W::Shituyou, W::Heimenz1}},
            {2, {W::Sougou, W::System, W::SougouP}},
            {3, {W::Initial, W::SougouP, W::CalcKeis}},
            {4, {W::Initial}},
            {5, {W::Initial}},
            {6, {W::Energy, W::SougouP}},
            {7, {W::System, W::CostJyoP, W::Energy, W::CostJyo, W::EnergyRy}},
            {8, {W::Energy, W::Initial, W::SougouP}},
            {9, with(layout, {W::Maxfuka2, W::Nenfuka})},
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
        for (ReaderRow& row : rows) row.files.insert(row.files.begin(), W::Header);
        return rows;
    }
};

// The table: each reader over each listed file it reads, in each shape.
// The cases run as parts side by side, every part taking every 24th case,
// each part well within a test's time on a loaded machine.
constexpr int kTableParts = 24;

class WorkFileReadersTable : public WorkFileReadersTest, public ::testing::WithParamInterface<int> {};

TEST_P(WorkFileReadersTable, EveryReaderNamesEveryShapeOfEveryFileItReadsAndWritesNothing)
{
    const auto project = vrktest::WorkFolderBytes();
    std::size_t size = 0;
    for (const auto& [name, bytes] : project) size += bytes.size();
    std::cout << project.size() << " files, " << size << " bytes\n";
    fs::create_directories(OutFolder());
    // The project reads whole: no reader says a word of its files.
    for (WholeInput file : WholeInputList()) EXPECT_EQ(NotWholeInput(file, 1), "") << WholeInputName(file);
    double slowest = 0;
    int index = 0, ran = 0;
    for (const ReaderRow& reader : Readers()) {
        for (WholeInput file : reader.files) {
            const std::string path = WholeInputPath(file, 1);
            const std::string whole = WholeOf(file, project);
            const bool remakes = std::count(reader.remakes.begin(), reader.remakes.end(), file) > 0;
            const bool looks = std::count(reader.looks.begin(), reader.looks.end(), file) > 0;
            for (const DamagedShape& shape : Shapes(file, whole, project)) {
                if (index++ % kTableParts != GetParam()) continue;
                ++ran;
                SCOPED_TRACE(reader.name + ", " + fs::path(path).filename().string() + ": " + shape.what);
                const bool special = shape.special == 1 || shape.special == 2;
                if (looks && !special) continue;
                // The estimate reads the cost conditions' construction rates
                // only, a blank rate being 100 %: none there, no record, or all
                // blank, is that; the running cost and its pages refuse them.
                if (reader.name == "イニシャルコスト計算" && file == WholeInput::CostJyo &&
                    (shape.special == kMissing || shape.what == "empty" || shape.what == "blanks"))
                    continue;
                ASSERT_TRUE(Place(path, shape));
                if (remakes && !special) {
                    // The run that makes the file again: it completes, and the file reads whole.
                    ScriptedMessages said([](const std::string&) {});
                    reader.run();
                    // The capacity run says once that it could not compare the models with a record it could not read.
                    for (const auto& s : said.ShownPrompts())
                        if (file != WholeInput::Sentei || s.prompt.find("記録を読めない") == std::string::npos)
                            ADD_FAILURE() << s.prompt;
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
                // Named: a folder or FIFO with its folder, anything else by its
                // path; a tariff value the running cost cannot use, by the tariff
                // dialog's page, tariff and field, as it names every such value.
                // Comparison headings missing are what an earlier release never made: said so.
                const bool notMade = file == WholeInput::Sougou && shape.special == kMissing;
                const std::string named = special ? NotRegularFileText(path)
                                          : notMade ? std::string("総合比較表の比較項目がまだ作られていません。")
                                                    : path;
                const bool byField = file == WholeInput::EnergyRy && reader.name == "ランニングコスト計算";
                const auto& shown = said.ShownPrompts();
                EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& s) {
                    return s.prompt.find(named) != std::string::npos ||
                           (byField && s.prompt.find("「料金単価...」") != std::string::npos);
                }))
                    << (shown.empty() ? std::string("nothing said") : shown.front().prompt);
                // A figure no writer leaves blank: a value not set, by its name.
                if (shape.what.rfind(kNotSet, 0) == 0) {
                    const std::string caption = shape.what.substr(0, shape.what.find(" blank"));
                    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& s) {
                        return s.prompt.find(caption.substr(4) + "が入っていません。") != std::string::npos &&
                               s.prompt.find("入っていない値があります。") != std::string::npos;
                    })) << (shown.empty() ? std::string("nothing said") : shown.front().prompt);
                }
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
    EXPECT_EQ(vrktest::ChangedWorkFiles(project, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    std::cout << ran << " of " << index << " cases; slowest refusal: " << slowest << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Parts, WorkFileReadersTable, ::testing::Range(0, kTableParts));

// The same table, each run's result read over a stage that does not stand
// (its flag cleared, as a change of the design or a refused run leaves it):
// not reading whole, every reader calls it not done with the run to take,
// never damaged, and writes nothing; missing, it is a result not made yet,
// never called missing.
constexpr int kStaleParts = 4;

class StaleResultsTable : public WorkFileReadersTest, public ::testing::WithParamInterface<int> {};

TEST_P(StaleResultsTable, EveryReaderCallsAResultOfAStageNotDoneNotDone)
{
    const auto project = vrktest::WorkFolderBytes();
    fs::create_directories(OutFolder());
    int index = 0, ran = 0;
    for (const ReaderRow& reader : Readers()) {
        for (WholeInput file : reader.files) {
            const int stage = KindOf(file).MadeBy;
            if (stage < 3 || std::count(reader.remakes.begin(), reader.remakes.end(), file) > 0 ||
                std::count(reader.looks.begin(), reader.looks.end(), file) > 0)
                continue;
            const std::string path = WholeInputPath(file, 1);
            const std::string whole = WholeOf(file, project);
            std::string garbled = whole;
            garbled[FigureAt(file, whole.size())] = 'x';
            for (const DamagedShape& shape : {DamagedShape{"missing", "", kMissing}, DamagedShape{"a figure garbled", garbled}}) {
                if (index++ % kStaleParts != GetParam()) continue;
                ++ran;
                SCOPED_TRACE(reader.name + ", " + fs::path(path).filename().string() + ": " + shape.what);
                ASSERT_TRUE(Place(path, shape));
                UpdateHeader([&](BukkenHeaderRecord& h) { h.StageFlag(stage).SetText("0"); });
                const auto before = vrktest::WorkFolderBytes();
                ScriptedMessages said([](const std::string&) {});
                reader.run();
                const auto& shown = said.ShownPrompts();
                for (const auto& p : shown)
                    EXPECT_TRUE(p.prompt.find("壊れている") == std::string::npos &&
                                p.prompt.find("見つかりません") == std::string::npos &&
                                p.prompt.find("見つからない") == std::string::npos)
                        << p.prompt;
                if (shape.special != kMissing) {
                    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& p) {
                        return p.prompt.find("「" + StageStepName(stage) + "」がされていません。") != std::string::npos ||
                               p.prompt.find("計算処理がされていません。") != std::string::npos;
                    })) << (shown.empty() ? std::string("nothing said") : shown.front().prompt);
                    EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
                }
                Restore(project);
            }
        }
    }
    std::cout << ran << " of " << index << " cases\n";
}

INSTANTIATE_TEST_SUITE_P(Parts, StaleResultsTable, ::testing::Range(0, kStaleParts));

// The stale results as users meet them: a floor's plan cleared in the
// floor plans and the heat loads made again (the capacities, made with its
// rooms, are undone), then the AC capacities looked at; the estimate undone (a refused estimate leaves it
// so), then the running cost run; the comparison graph with no estimate
// done. Each says the stage is not done and the run to take, never that
// an intact file is damaged or missing.
TEST_F(WorkFileReadersTest, AResultOfAStageNotDoneIsCalledNotDoneWithTheRunToTake)
{
    const auto project = vrktest::WorkFolderBytes();
    auto said = [](const std::function<void()>& look) {
        ScriptedMessages messages([](const std::string&) {});
        look();
        std::string text;
        for (const auto& p : messages.ShownPrompts()) text += p.prompt + "\n";
        return text;
    };
    {
        clsHeimenzuDrawObject cleared;
        cleared.WriteHeimenzu(1, false);  // the first floor row's plan cleared and saved
        {
            // The heat loads made again without its rooms; the capacities are not.
            ScriptedMessages quiet([](const std::string&) {});
            ASSERT_TRUE(RunEngine<clsCalcNetuFuka>());
        }
        // Every page looked at: an intact file is never called damaged or missing.
        const auto before = vrktest::WorkFolderBytes();
        const std::string text = said([] {
            auto w = std::make_unique<frmKuuchoukiNouryokuSettei>();
            ShowWindow(w.get());
            for (int i = 0; i < w->cmbList->count(); ++i) w->cmbList->setCurrentIndex(i);
            CloseWindow(w.get());
        });
        EXPECT_EQ(text.find("壊れている"), std::string::npos) << text;
        EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
        EXPECT_EQ(text.find("見つかりません"), std::string::npos) << text;
        Restore(project);
    }
    {
        UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(5).SetText("0"); });
        // The units of a system changed since: the list no longer holds what the estimate would give.
        const std::string kuuyou = project.at("KUUYOU.WK1");
        std::string changed = kuuyou;
        changed[15] = changed[15] == '1' ? '2' : '1';
        WriteFile(WorkPath("KUUYOU.WK1"), changed);
        const std::string text = said([] {
            std::string error;
            RunningCostRun run;
            try {
                vrktest::RunAndCommit(run, error);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!error.empty()) MsgBox(error, vb::vbCritical, "run");
        });
        EXPECT_NE(text.find("「イニシャルコスト計算」がされていません。"), std::string::npos) << text;
        EXPECT_EQ(text.find("壊れている"), std::string::npos) << text;
        Restore(project);
    }
    {
        UpdateHeader([](BukkenHeaderRecord& h) { h.StageFlag(5).SetText("0"); });
        for (const char* name : {"INITIAL.WK1", "SOUGOUP.WK1"}) fs::remove(WorkPath(name));
        const std::string text = said([] {
            frmHikakuGraph graph;
            ShowWindow(&graph);
            graph.close();
        });
        EXPECT_EQ(text, std::string(ResultFrame::NoResultText(ResultFrameKind::Cost)) + "\n");
        Restore(project);
    }
}

// Every file of the list has its readers in the table, in every shape the
// table gives it.
TEST_F(WorkFileReadersTest, EveryListedFileHasReadersInTheTable)
{
    const auto project = vrktest::WorkFolderBytes();
    std::set<WholeInput> read;
    for (const ReaderRow& reader : Readers())
        for (WholeInput file : reader.files) {
            read.insert(file);
            EXPECT_GE(Shapes(file, WholeOf(file, project), project).size(), 5u) << WholeInputName(file);
        }
    for (WholeInput file : WholeInputList()) EXPECT_TRUE(read.count(file)) << WholeInputName(file);
}

// A folder in a result's or a copy's place, named by the first reader of
// the file: the step the refusal names, taken (the folder moved away, the
// chain run again from the stage it names), cures it; every reader of the
// file is quiet after.
TEST_F(WorkFileReadersTest, AFolderInAFilesPlaceIsCuredByTheStepItsRefusalNames)
{
    const auto project = vrktest::WorkFolderBytes();
    fs::create_directories(OutFolder());
    const std::vector<ReaderRow> readers = Readers();
    const char* stages[] = {"「熱負荷計算」", "「機器容量計算」", "「イニシャルコスト計算」", "「ランニングコスト計算」"};
    for (WholeInput file : WholeInputList()) {
        // The design is no run's to make again: its window's step is tested with the design files.
        if (IsDesign(file)) continue;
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
        // The first stage the refusal names is the one to run again from.
        int from = -1;
        for (int i = 3; i >= 0; --i)
            if (refusal.find(stages[i]) != std::string::npos) from = i;
        ASSERT_GE(from, 0) << refusal;
        // Moved away, and the chain run from the stage named.
        fs::remove(path);
        {
            ScriptedMessages said([](const std::string&) {});
            // The cost conditions: chosen again in the running-cost window first.
            if (file == WholeInput::CostJyo) {
                vrktest::OfficeRunningCostChoices(Build());
                Build().CostHouhou(1);
            }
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
            // The tariffs: the running-cost window copies the chosen ones
            // from the master when it opens, and its run keeps them.
            if (file == WholeInput::EnergyRy) {
                EXPECT_FALSE(fs::exists(path));
                frmCalcRunningCost window;
                ShowWindow(&window);
                EXPECT_TRUE(window.cmdKeisanDo_Click());
                CloseWindow(&window);
                EXPECT_TRUE(fs::is_regular_file(path));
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

// A part of the random damage: one file's damages from the first to the
// last (excluded), of the one sequence drawn over all three files, so that
// the parts run side by side the damages one test would run.
struct DamagePart {
    int File;  // 0 the totals, 1 the charges, 2 the monthly loads
    int From, To;
};

void PrintTo(const DamagePart& part, std::ostream* os)
{
    *os << (part.File == 0 ? "totals" : part.File == 1 ? "charges" : "loads") << ", damages " << part.From + 1 << " to "
        << part.To;
}

class RandomDamageTest : public WorkFileReadersTest, public ::testing::WithParamInterface<DamagePart> {};

// Random damage to the totals, the charges and the monthly loads, through
// every window, page and export that shows them: each names the file or
// shows the same figures; none shows blanks in place of figures, and no
// window writes totals made from what it could not read. A figure turned
// into another where nothing else in the project repeats it (a digit for a
// digit, leading digits blanked) leaves a file as a run writes one: such
// are counted apart, and shown as the figure they now are, never blank.
TEST_P(RandomDamageTest, RandomDamageToTotalsChargesAndLoadsIsNamedOrShowsTheSameFigures)
{
    const DamagePart part = GetParam();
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
    for (std::size_t t = 0; t < targets.size(); ++t) {
        const Target& target = targets[t];
        const bool ours = int(t) == part.File;
        const std::string path = WholeInputPath(target.file, 1);
        const std::string whole = project.at(fs::path(path).filename().string());
        // The figures of the project as the runs left it.
        std::vector<Shown> before;
        for (const auto& [name, reader] : target.readers) {
            if (!ours) break;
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
            if (bytes == whole || !ours || n < part.From || n >= part.To) continue;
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

INSTANTIATE_TEST_SUITE_P(Parts, RandomDamageTest,
                         ::testing::Values(DamagePart{0, 0, 30}, DamagePart{0, 30, 60}, DamagePart{1, 0, 30},
                                           DamagePart{1, 30, 60}, DamagePart{2, 0, 60}),
                         [](const ::testing::TestParamInfo<DamagePart>& info) {
                             const DamagePart& p = info.param;
                             return std::string(p.File == 0 ? "Totals" : p.File == 1 ? "Charges" : "Loads") +
                                    std::to_string(p.From + 1) + "To" + std::to_string(p.To);
                         });

// A coefficient of the project's copy stored blank or past the limits the
// editors hold a typed value to: every run that needs it refuses it in the
// words of the run window that edits it (its caption, row and column) and
// writes nothing, never dividing by it nor taking another number. The step
// named, taken (that window opened: it shows the value brought to the limit
// with a word; its run stores it), cures it, and the runs after complete.
// A window that does not edit it leaves it as stored.
TEST_F(WorkFileReadersTest, ACoefficientStoredBlankOrPastItsLimitsIsRefusedAndCuredInTheWindowThatEditsIt)
{
    const auto project = vrktest::WorkFolderBytes();
    const std::string path = WholeInputPath(WholeInput::CalcKeis, 1);
    auto fieldAt = [](int id) { return std::size_t(id / 100) * 270 + std::size_t(id % 100 - 1) * 9; };
    struct Case {
        int id;
        std::string stored;  // right-aligned in its field; blank for none
        std::string held;    // what the window brings it to
        std::vector<std::string> runs;
    };
    const std::vector<Case> cases = {
        {111, "0.05", "0.10", {"イニシャルコスト計算"}},
        {111, "", "0.10", {"イニシャルコスト計算"}},
        {406, "", "1.00", {"ランニングコスト計算"}},
        {406, "0.10", "1.00", {"ランニングコスト計算"}},
        {406, "150", "99.99", {"ランニングコスト計算"}},
    };
    auto run = [](const std::string& name) {
        if (name == "機器容量計算") {
            clsCalcKikiYouryou engine;
            return RunShowing(engine);
        }
        if (name == "イニシャルコスト計算") {
            RunNotices notices;
            clsCalcInitialCost engine(&notices);
            return RunShowing(engine);
        }
        RunningCostRun engine;
        return RunShowing(engine);
    };
    for (const Case& c : cases) {
        const std::string word = CalcWindowCoefficientWord(c.id);
        SCOPED_TRACE(word + " stored \"" + c.stored + "\"");
        std::string bytes = project.at("CALCKEIS.WK$");
        std::string field(9, ' ');
        field.replace(9 - c.stored.size(), c.stored.size(), c.stored);
        bytes.replace(fieldAt(c.id), 9, field);
        WriteFile(path, bytes);
        for (const std::string& name : c.runs) {
            SCOPED_TRACE(name);
            const auto before = vrktest::WorkFolderBytes();
            ScriptedMessages said([](const std::string&) {});
            EXPECT_FALSE(run(name));
            const auto& shown = said.ShownPrompts();
            ASSERT_FALSE(shown.empty());
            EXPECT_NE(shown.front().prompt.find(word), std::string::npos) << shown.front().prompt;
            EXPECT_NE(shown.front().prompt.find("「" + CalcWindowOfCoefficient(c.id) + "」を開く"), std::string::npos);
            EXPECT_EQ(shown.front().prompt.find("0 で除算"), std::string::npos);
            EXPECT_EQ(vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes()), std::vector<std::string>{});
        }
        // A window that does not edit it stores the rest of its grid and leaves it as stored.
        {
            ScriptedMessages said([](const std::string&) {});
            auto other = c.id == 111 ? std::unique_ptr<frmCalcWindow>(new frmCalcInitialCost())
                                     : std::unique_ptr<frmCalcWindow>(new frmCalcKikiYouryou());
            ShowWindow(other.get());
            CloseWindow(other.get());
            for (const auto& s : said.ShownPrompts()) ADD_FAILURE() << s.prompt;
            EXPECT_EQ(ReadFile(path).substr(fieldAt(c.id), 9), field);
        }
        // The step: the window that edits it shows the limit with a word, and its run stores it.
        {
            ScriptedMessages said([](const std::string&) {});
            auto window = c.id == 111 ? std::unique_ptr<frmCalcWindow>(new frmCalcKikiYouryou())
                                      : std::unique_ptr<frmCalcWindow>(new frmCalcRunningCost());
            ShowWindow(window.get());
            const auto& shown = said.ShownPrompts();
            ASSERT_FALSE(shown.empty());
            EXPECT_NE(shown.front().prompt.find("に保存されていた値"), std::string::npos) << shown.front().prompt;
            EXPECT_NE(shown.front().prompt.find(c.held + " にしました。"), std::string::npos) << shown.front().prompt;
            EXPECT_TRUE(window->cmdKeisanDo_Click());
            CloseWindow(window.get());
        }
        EXPECT_EQ(Trim(ReadFile(path).substr(fieldAt(c.id), 9)), c.held);
        // The runs after it complete.
        {
            ScriptedMessages said([](const std::string&) {});
            for (const std::string& name : c.runs) EXPECT_TRUE(run(name)) << name;
            for (const auto& s : said.ShownPrompts())
                EXPECT_EQ(s.prompt.find("計算係数"), std::string::npos) << s.prompt;
        }
        Restore(project);
    }
}

// Every place in the program's sources that opens or names a listed file,
// by its name: each is the gate itself, a run that writes the file, a
// window that edits one of the project's copies (the step a refusal names),
// a place that only names it (the project's packing, the stages, an old
// release's conversion, an error text), or a reader of the table above with
// its row there reading that file. A new reader, or a reader's new file,
// fails here until its row is in the table.
TEST_F(WorkFileReadersTest, EveryPlaceThatOpensAListedFileIsAReaderOfTheTableOrNoReader)
{
    struct Place {
        std::string source;
        std::vector<std::string> names;
        std::vector<std::string> rows;  // the table's readers; empty: no reader, for `why`
        std::string why = {};
    };
    auto page = [](int kind) { return "page " + PageKindTitle(kind); };
    auto text = [](int kind) { return "text " + PageKindTitle(kind); };
    const std::string gate = "the whole-readers themselves";
    const std::string names = "names the file only";
    const std::string writes = "the run that writes it";
    const std::string edits = "the window that edits the copy: the step a refusal names";
    std::vector<Place> places = {
        {"core/WorkFiles.cpp",
         {"HEADER.WK$", "TATEMONO.WK$", "HEKITAIK.WK$", "SHITUYOU.WK$", "HEIMENZ1.WK$", "HEIMENZ2.WK$", "SYSTEM.WK",
          "KEITOU.WK", "HEIMENZ3.WK", "HEIMENZ4.WK", "SOUGOU.WK$", "MAXFUKA1.WK$", "MAXFUKA2.WK", "NETUYOU.WK",
          "KUUYOU.WK", "SENTEI.WK", "INITIAL.WK", "RCCBLIST.WK", "COSTJYOP.WK", "SOUGOUP.WK", "ENERGY.WK", "NENFUKA.WK",
          "CALCKEIS.WK$", "ENERGYRY.WK$", "COSTJYO.WK$"},
         {}, "the one description of every work file, from which the whole-readers are derived"},
        {"cost/initial/WholeInputs.cpp", {"COSTJYO.WK$"}, {}, gate},
        {"calc/capacity/PlanLayout.cpp", {"MAXFUKA1.WK$", "MAXFUKA2.WK"}, {}, gate},
        {"core/clsCalcKeisuu.cpp", {"CALCKEIS.WK$"}, {}, "the coefficients' one reader, with its whole-reader"},
        {"calc/capacity/KikiYouryouPage.cpp", {"NETUYOU.WK", "KUUYOU.WK"}, {"F15 熱源機器", "F16 空調機器"}},
        {"calc/capacity/KikiYouryouPage.cpp", {"MAXFUKA2.WK"}, {"F15 熱源機器"}},
        {"calc/capacity/KikiYouryouPage.cpp", {"MAXFUKA1.WK$"}, {},
         "the capacity files' whole-reader: the rooms whose loads call for a unit"},
        {"calc/capacity/frmNetugenYouryouSettei.cpp", {"NETUYOU.WK"}, {"F15 熱源機器"}},
        {"calc/capacity/frmKikiYouryou.cpp", {"MAXFUKA2.WK"}, {"F15 熱源機器"}},
        {"calc/capacity/frmKikiYouryou.cpp", {"NETUYOU.WK"}, {"F15 熱源機器", "F16 空調機器"}},
        {"calc/capacity/frmKuuchoukiNouryokuSettei.cpp", {"KUUYOU.WK"}, {"F16 空調機器"}},
        {"calc/capacity/SystemHeiyouModel.cpp", {"MAXFUKA2.WK"}, {"F13 システム併用形態"}},
        {"calc/heatload/NetuFukaKakunin.cpp", {"MAXFUKA2.WK"}, {"F12 熱負荷確認"}},
        {"calc/heatload/frmNetuFukaKakunin.cpp", {"MAXFUKA2.WK"}, {"F12 熱負荷確認"}},
        {"calc/heatload/clsCalcNetuFuka.h", {"MAXFUKA1.WK$", "MAXFUKA2.WK"}, {}, writes},
        {"calc/heatload/clsCalcNetuFuka.h", {"TATEMONO.WK$"}, {},
         "the heat loads' run, which commits the building's region record with the design climate it computed on"},
        {"calc/heatload/clsCalcNetuFuka.cpp", {"MAXFUKA1.WK$", "MAXFUKA2.WK"}, {}, writes},
        {"calc/heatload/ShituStoreyRecords.cpp", {"MAXFUKA1.WK$"}, {}, writes},
        {"calc/heatload/MaxFukaResult.cpp", {"MAXFUKA2.WK"}, {}, writes},
        {"calc/capacity/clsCalcKikiYouryou.cpp", {"MAXFUKA1.WK$", "MAXFUKA2.WK"}, {"機器容量計算"}},
        {"calc/capacity/clsCalcKikiYouryou.h", {"NETUYOU.WK", "KUUYOU.WK"}, {}, writes},
        {"calc/capacity/clsCalcKikiYouryou.cpp", {"NETUYOU.WK", "KUUYOU.WK", "SENTEI.WK"}, {}, writes},
        {"calc/capacity/UnitPlace.cpp", {"NETUYOU.WK", "KUUYOU.WK"}, {"イニシャルコスト計算", "ランニングコスト計算"}},
        {"calc/capacity/ChosenModels.cpp", {"INITIAL.WK", "KUUYOU.WK", "NETUYOU.WK", "RCCBLIST.WK"}, {},
         "the models chosen, as evidence: a regular file read when there; the runs' gates name what they price"},
        {"cost/initial/clsCalcInitialCost.cpp",
         {"COSTJYOP.WK", "KUUYOU.WK", "MAXFUKA1.WK$", "MAXFUKA2.WK", "NETUYOU.WK", "SOUGOUP.WK"},
         {"イニシャルコスト計算"}},
        {"cost/initial/clsCalcInitialCost.cpp", {"INITIAL.WK", "RCCBLIST.WK"}, {}, writes},
        {"cost/initial/clsCalcInitialCost.h", {"COSTJYOP.WK", "INITIAL.WK", "NETUYOU.WK", "RCCBLIST.WK", "SOUGOUP.WK"},
         {}, writes},
        {"cost/initial/InitialResultWriter.cpp", {"COSTJYOP.WK", "INITIAL.WK", "RCCBLIST.WK"}, {}, writes},
        {"cost/initial/InitialWorkData.cpp", {"COSTJYO.WK$", "MAXFUKA1.WK$"}, {"イニシャルコスト計算"}},
        {"cost/initial/EquipmentPhases.cpp", {"KUUYOU.WK", "NETUYOU.WK"}, {"イニシャルコスト計算"}},
        {"cost/initial/PlanSources.cpp", {"MAXFUKA2.WK"}, {"イニシャルコスト計算"}},
        {"cost/initial/SizedHolders.cpp", {"MAXFUKA1.WK$", "MAXFUKA2.WK"}, {}, gate},
        {"cost/initial/StoredModels.cpp", {"KUUYOU.WK", "NETUYOU.WK", "RCCBLIST.WK"}, {},
         "the stored models' positions moved with the catalogue, at open, files whole or left as they are"},
        {"cost/initial/SystemsLeftOut.cpp", {"INITIAL.WK", "NETUYOU.WK", "RCCBLIST.WK", "SYSTEM.WK"},
         {"ランニングコスト計算"}},
        {"cost/initial/KoujiKakerituModel.cpp", {"COSTJYO.WK$"}, {}, edits},
        {"cost/initial/InitialCostView.cpp", {"INITIAL.WK"}, {"F22 イニシャルコスト"}},
        {"cost/initial/InitialUchiwakeBlock.cpp", {"INITIAL.WK"}, {"F22 イニシャルコスト"}},
        {"cost/initial/frmInitialCostUchiwake.cpp", {"INITIAL.WK"}, {"F22 イニシャルコスト"}},
        {"cost/initial/clsCalcTotalCost.cpp", {"INITIAL.WK", "SOUGOUP.WK"}, {"F22 イニシャルコスト"}},
        {"cost/running/clsCalcRunningCost.cpp",
         {"COSTJYO.WK$", "ENERGYRY.WK$", "MAXFUKA2.WK", "NETUYOU.WK", "RCCBLIST.WK", "SOUGOUP.WK"},
         {"ランニングコスト計算"}},
        {"cost/running/clsCalcRunningCost.cpp", {"ENERGY.WK", "NENFUKA.WK"}, {}, writes},
        {"cost/running/clsCalcRunningCost.h", {"ENERGY.WK", "NENFUKA.WK", "SOUGOUP.WK"}, {}, writes},
        {"cost/running/EnergyCost.cpp", {"COSTJYOP.WK", "ENERGYRY.WK$"}, {"ランニングコスト計算"}},
        {"cost/running/AnnualLoadDay.cpp", {"NENFUKA.WK"}, {}, writes},
        {"cost/running/RunningCostSettei.cpp", {"COSTJYO.WK$", "COSTJYOP.WK"}, {}, edits},
        {"cost/running/ZenfukaUntenJikanModel.cpp", {"COSTJYO.WK$"}, {}, edits},
        {"cost/running/TariffCopy.cpp", {"ENERGYRY.WK$"}, {}, edits},
        {"cost/running/TariffCopy.h", {"ENERGYRY.WK$"}, {}, names},
        {"cost/running/EnergyRyoukinModel.cpp", {"ENERGYRY.WK$"}, {}, edits},
        {"cost/running/TariffLists.cpp", {"ENERGYRY.WK$"}, {},
         "the lists of the running-cost window, which copies the tariffs: the step a refusal names"},
        {"cost/running/frmCalcRunningCost.cpp", {"ENERGYRY.WK$"}, {}, edits},
        {"cost/compare/EnergyCostCells.cpp", {"COSTJYO.WK$", "COSTJYOP.WK", "ENERGY.WK", "ENERGYRY.WK$"},
         {"F24 エネルギーコスト"}},
        {"cost/compare/frmEnergyHi.cpp", {"ENERGY.WK"}, {"F24 エネルギーコスト"}},
        {"cost/compare/MonthlyEnergyCells.cpp", {"ENERGY.WK", "ENERGYRY.WK$"}, {"月別エネルギー消費量"}},
        {"core/UnchargedModeLoads.cpp", {"ENERGY.WK"}, {},
         "the day's-mode lines after the months, read for the views, pages and exports above once their reader has "
         "judged the file"},
        {"core/UnchargedModeLoads.cpp", {"COSTJYO.WK$"}, {},
         "the method of a running cost whose results kept none, read for the limits the same views, pages and "
         "exports say beside figures their readers have judged"},
        {"cost/compare/HikakuKoumokuModel.cpp", {"SOUGOUP.WK"}, {"F23 総合比較表"}},
        {"cost/compare/IjiSyuuriHiModel.cpp", {"SOUGOUP.WK"}, {"F25 維持管理費"}},
        {"cost/compare/frmHikakuGraph.cpp", {"INITIAL.WK", "SOUGOUP.WK"}, {"F26 コスト比較グラフ"}},
        {"reports/data/EnergyCostData.cpp", {"COSTJYO.WK$", "COSTJYOP.WK", "ENERGY.WK", "ENERGYRY.WK$"},
         {page(7), text(7)}},
        {"reports/pages/clsPrintSougouHikakuHyou.cpp", {"SOUGOUP.WK"}, {page(2)}},
        {"reports/pages/clsPrintCostHikakuGraph.cpp", {"INITIAL.WK", "SOUGOUP.WK"}, {page(3)}},
        {"reports/pages/clsPrintInitialCostTotal.cpp", {"INITIAL.WK"}, {page(4)}},
        {"reports/pages/clsPrintInitialCost.cpp", {"INITIAL.WK"}, {page(5)}},
        {"reports/pages/clsPrintEnergyCostTotal.cpp", {"ENERGY.WK", "SOUGOUP.WK"}, {page(6)}},
        {"reports/pages/clsPrintNenkanKeijyouhi.cpp", {"ENERGY.WK", "INITIAL.WK", "SOUGOUP.WK"}, {page(8)}},
        {"reports/pages/clsPrintKuucyouFukaGraph.cpp", {"MAXFUKA2.WK", "NENFUKA.WK"}, {page(9)}},
        {"reports/pages/clsPrintKuucyouFukaGraph.cpp", {"COSTJYO.WK$"}, {},
         "the method, read through the gate only for a plan without monthly loads"},
        {"reports/text/clsTextOutInitialCostTotal.cpp", {"INITIAL.WK"}, {text(4)}},
        {"reports/text/clsTextOutInitialCost.cpp", {"INITIAL.WK"}, {text(5)}},
        {"reports/text/clsTextOutEnergyCostTotal.cpp", {"ENERGY.WK", "SOUGOUP.WK"}, {text(6)}},
        {"reports/text/clsTextOutNenkanKeijyouhi.cpp", {"ENERGY.WK", "INITIAL.WK", "SOUGOUP.WK"}, {text(8)}},
        {"design/building/TatemonoDefaults.cpp", {"COSTJYO.WK$"}, {}, "the building overview's defaults, written"},
        {"core/ProjectFile.cpp",
         {"HEADER.WK$", "MAXFUKA1.WK$", "MAXFUKA2.WK", "NETUYOU.WK", "KUUYOU.WK", "INITIAL.WK", "RCCBLIST.WK", "COSTJYOP.WK",
          "SOUGOUP.WK", "ENERGY.WK", "NENFUKA.WK", "CALCKEIS.WK$", "ENERGYRY.WK$", "COSTJYO.WK$"},
         {}, "the project file's packing: bytes moved whole"},
        {"core/StageSteps.cpp",
         {"MAXFUKA1.WK$", "MAXFUKA2.WK", "NETUYOU.WK", "KUUYOU.WK", "INITIAL.WK", "RCCBLIST.WK", "COSTJYOP.WK",
          "SOUGOUP.WK", "ENERGY.WK", "NENFUKA.WK"},
         {}, names},
        {"core/clsVersionUpBFile.cpp",
         {"HEADER.WK$", "CALCKEIS.WK$", "COSTJYOP.WK", "ENERGYRY.WK$", "NETUYOU.WK", "RCCBLIST.WK", "SYSTEM.WK", "TATEMONO.WK$"},
         {}, "an earlier release's project converted at open, before any reader"},
        // The design.
        {"core/DesignCopies.cpp", {"HEIMENZ1.WK$", "MAXFUKA1.WK$", "MAXFUKA2.WK"}, {}, gate},
        {"calc/capacity/ChosenModels.h", {"SENTEI.WK"}, {}, gate},
        {"calc/capacity/ChosenModels.cpp", {"SENTEI.WK"}, {}, gate},
        {"cost/initial/StoredModels.cpp", {"SENTEI.WK"}, {},
         "the stored models' positions moved with the catalogue, at open, files whole or left as they are"},
        {"calc/capacity/PlanLayout.cpp", {"HEIMENZ1.WK$", "HEIMENZ3.WK", "KEITOU.WK", "SYSTEM.WK"}, {},
         "the plan as the results' whole-readers judge them, behind the gate of those files"},
        {"cost/initial/SizedHolders.cpp",
         {"HEIMENZ1.WK$", "HEIMENZ2.WK$", "HEIMENZ3.WK", "HEIMENZ4.WK", "KEITOU.WK", "SYSTEM.WK"}, {}, gate},
        {"cost/initial/WholeInputs.cpp", {"TATEMONO.WK$"}, {}, gate},
        {"calc/heatload/NetuFukaInput.cpp", {"HEKITAIK.WK$", "KEITOU.WK", "SHITUYOU.WK$", "SYSTEM.WK", "TATEMONO.WK$"},
         {"熱負荷計算"}},
        {"calc/heatload/clsCalcNetuFuka.cpp",
         {"HEIMENZ1.WK$", "HEIMENZ2.WK$", "HEIMENZ3.WK", "SHITUYOU.WK$", "TATEMONO.WK$"},
         {"熱負荷計算"}},
        {"calc/heatload/NetuFukaKakunin.cpp", {"KEITOU.WK"}, {"F12 熱負荷確認"}},
        {"calc/frame/ResultFrame.cpp", {"TATEMONO.WK$"}, {"F12 熱負荷確認", "F15 熱源機器", "F16 空調機器"}},
        {"calc/capacity/KikiYouryouPage.cpp", {"HEIMENZ1.WK$", "HEIMENZ3.WK", "KEITOU.WK", "SYSTEM.WK"},
         {"F15 熱源機器", "F16 空調機器"}},
        {"calc/capacity/SystemHeiyouModel.cpp", {"SYSTEM.WK"}, {"F13 システム併用形態"}},
        {"calc/capacity/ReplacedModels.cpp", {"SYSTEM.WK"}, {},
         "the pair the heat-source window has just stored, at its close, and the capacity run's, behind the gate of that file"},
        {"calc/capacity/UnitPlace.cpp", {"HEIMENZ1.WK$", "KEITOU.WK", "TATEMONO.WK$"},
         {"イニシャルコスト計算", "ランニングコスト計算"}},
        // The system of a room whose unit left out the capacity run names lost.
        {"calc/capacity/UnitPlace.cpp", {"HEIMENZ3.WK"}, {"機器容量計算"}},
        {"calc/capacity/clsCalcKikiYouryou.cpp",
         {"HEIMENZ1.WK$", "HEIMENZ2.WK$", "HEIMENZ3.WK", "KEITOU.WK", "SYSTEM.WK", "TATEMONO.WK$"}, {"機器容量計算"}},
        {"cost/initial/InitialWorkData.cpp", {"SHITUYOU.WK$", "TATEMONO.WK$"},
         {"イニシャルコスト計算", "ランニングコスト計算"}},
        {"cost/initial/PlanSources.cpp", {"KEITOU.WK"}, {"イニシャルコスト計算"}},
        {"core/StoredSteamSources.cpp", {"SYSTEM.WK"}, {"イニシャルコスト計算", "ランニングコスト計算"}},
        {"cost/initial/clsCalcInitialCost.cpp",
         {"HEIMENZ1.WK$", "HEIMENZ2.WK$", "HEIMENZ3.WK", "HEIMENZ4.WK", "KEITOU.WK", "SYSTEM.WK"},
         {"イニシャルコスト計算"}},
        {"cost/running/clsCalcRunningCost.cpp",
         {"HEIMENZ1.WK$", "HEIMENZ2.WK$", "HEIMENZ3.WK", "HEKITAIK.WK$", "KEITOU.WK", "SYSTEM.WK", "TATEMONO.WK$"},
         {"ランニングコスト計算"}},
        {"cost/running/RunningCostSettei.cpp", {"SYSTEM.WK", "TATEMONO.WK$"}, {"ランニングコスト計算の画面"}},
        {"cost/running/ZenfukaUntenJikanModel.cpp", {"TATEMONO.WK$"}, {},
         "the running-cost window's full-load hours dialog: it passes the building's gate itself before reading"},
        {"cost/compare/HikakuKoumokuModel.cpp", {"SOUGOU.WK$"}, {"F23 総合比較表"}},
        {"cost/compare/HikakuSystemNames.cpp", {"SYSTEM.WK"}, {"F23 総合比較表"}},
        {"core/SystemZuQuery.cpp", {"SYSTEM.WK"}, {"F23 総合比較表", page(2)}},
        {"reports/data/BuildingOverviewData.cpp", {"HEIMENZ1.WK$", "SHITUYOU.WK$", "TATEMONO.WK$"},
         {page(1), text(1)}},
        {"reports/data/EnergyCostData.cpp", {"SYSTEM.WK"}, {page(7), text(7)}},
        {"reports/pages/clsPrintKuucyouFukaGraph.cpp", {"SYSTEM.WK"}, {page(9)}},
        {"reports/pages/clsPrintSougouHikakuHyou.cpp", {"SOUGOU.WK$", "SYSTEM.WK"}, {page(2)}},
        {"core/ClimateRegion.cpp", {"TATEMONO.WK$"}, {},
         "the stored region, compared only in a building file that reads whole (the gate names any other)"},
        {"core/StoredBuildingUse.cpp", {"TATEMONO.WK$"}, {},
         "the stored building use, compared only in a building file that reads whole"},
        {"core/StoredClasses.cpp", {"SYSTEM.WK"}, {}, "the stored classes, compared only in systems that read whole"},
        {"core/FloorList.cpp", {"TATEMONO.WK$"}, {},
         "the floor rows for the readers above, each past the gate; rows past the building only of a whole file"},
        {"core/modFileBukkenInit.cpp", {"SHITUYOU.WK$", "SOUGOU.WK$"}, {}, "a new project's copies, written"},
        {"core/StageSteps.cpp", {"SENTEI.WK"}, {}, names},
        {"core/ProjectFile.cpp",
         {"TATEMONO.WK$", "HEKITAIK.WK$", "SHITUYOU.WK$", "HEIMENZ1.WK$", "HEIMENZ2.WK$", "SYSTEM.WK", "KEITOU.WK",
          "HEIMENZ3.WK", "HEIMENZ4.WK", "SOUGOU.WK$", "SENTEI.WK", "SYUKIKIC.WK", "SYUKIKI.WK", "TOKUCYOU.WK",
          "SYSTEMZU.WK"},
         {}, "the project file's packing: bytes moved whole"},
        {"core/SystemZuQuery.cpp", {"SYSTEMZU.WK"}, {}, "the plan's diagram picture, any bytes a picture"},
        // The header: the stages done, the plan editor's options, the project's
        // name and the report texts. The runs and pages judge it first.
        {"calc/capacity/ChosenModels.cpp", {"HEADER.WK$"}, {"機器容量計算", "イニシャルコスト計算", "ランニングコスト計算"}},
        {"calc/capacity/SystemHeiyouModel.cpp", {"HEADER.WK$"}, {}, "the stages reset by a change, written"},
        {"calc/frame/ResultCommit.cpp", {"HEADER.WK$"}, {}, "the stages written with a run's results"},
        {"core/CommitJournal.cpp", {"HEADER.WK$"}, {}, "a commit's journal: bytes moved whole"},
        {"core/WorkFilesAsFound.cpp", {"HEADER.WK$"}, {}, "a refused run's work files put back: bytes moved whole"},
        {"core/MasterReads.cpp", {"HEADER.WK$"}, {},
         "the stages done, through the header's own reader: a ledger counts only for results that stand"},
        {"core/StageSteps.cpp", {"HEADER.WK$"}, {}, "the stages done, for the menus and the runs' order; the runs judge the header"},
        {"core/modFileBukken.cpp", {"HEADER.WK$"}, {}, "the header's reader and writer, for the places listed here"},
        {"core/records/BukkenHeaderRecord.h", {"HEADER.WK$"}, {}, names},
        {"reports/data/BuildingOverviewData.cpp", {"HEADER.WK$"}, {page(1), text(1)}},
        {"reports/data/ReportChoices.cpp", {"HEADER.WK$"},
         {page(1), page(2), page(3), page(4), page(5), page(6), page(7), page(8), page(9)}},
        {"reports/menu/PrintMenuModel.cpp", {"HEADER.WK$"}, {}, "the print menu, where the report texts are entered"},
        {"shell/frmMain.cpp", {"HEADER.WK$"}, {}, "the project's name in the title; the open judges the header"},
        {"shell/clsFileManager.cpp", {"HEADER.WK$"}, {}, "the file manager, where the project's name is entered"},
        {"shell/modFileManage.cpp", {"HEADER.WK$"}, {}, "the file manager, where the project's name is entered"},
        {"shell/modBukkenFile.cpp", {"HEADER.WK$"}, {}, "its time only"},
        {"shell/modMenuRule.cpp", {"HEADER.WK$"}, {}, "the stages done, for the menus; the runs judge the header"},
        // The user's own remarks and notes: any bytes are their text.
        {"cost/compare/MemoTexts.cpp", {"SYUKIKI.WK", "SYUKIKIC.WK", "TOKUCYOU.WK"}, {}, "free text, any bytes its own"},
        {"cost/initial/clsCalcInitialCost.cpp", {"SYUKIKI.WK", "SYUKIKIC.WK"}, {}, writes},
        {"cost/initial/clsCalcInitialCost.h", {"SYUKIKIC.WK"}, {}, writes},
        {"reports/pages/clsPrintSougouHikakuHyou.cpp", {"TOKUCYOU.WK"}, {}, "free text, any bytes its own"},
        {"design/systems/StoredClassCheck.cpp", {"SYUKIKI.WK"}, {}, names},
        {"design/systems/SystemSenteiModel.cpp", {"SYUKIKI.WK"}, {}, names},
    };
    // The design's own windows: each holds the files it names, and is where
    // a refusal sends the user to mend them. The project's open names a
    // design file not whole before any of them opens.
    const std::string designWindows = "a window of the design, where the files it names are entered";
    for (const char* source :
         {"design/building/FloorDeletion.cpp", "design/building/TatemonoGaiyouModel.cpp",
          "design/building/frmTatemonoGaiyou.cpp", "design/plans/DrawnBuildingFile.cpp", "design/plans/FloorRowChanges.cpp",
          "design/plans/HeimenzuCopy.cpp", "design/plans/HeimenzuOption.cpp", "design/plans/KeitouList.cpp", "design/plans/KuucyoushituModel.cpp",
          "design/plans/PlanEditorModel.cpp", "design/plans/PlanUnits.cpp", "design/plans/RoomAssignModel.cpp",
          "design/plans/RoomChoiceLists.cpp", "design/plans/clsHeimenzuDrawObjectFile.cpp",
          "design/rooms/HaikanKeitouModel.cpp", "design/rooms/KeitouTableModel.cpp", "design/rooms/ShituKakuninModel.cpp",
          "design/rooms/ShituYoutoTableModel.cpp", "design/systems/KeitouSync.cpp", "design/systems/KuuchouHoushikiModel.cpp",
          "design/systems/StoredClassCheck.cpp", "design/systems/SystemSenteiModel.cpp"})
        places.push_back({source, {}, {}, designWindows});
    // Every name of the project's work files, the plans' without their digit.
    std::vector<std::string> listed;
    {
        WorkFileList list;
        InitWorkFileList(list, 0);
        for (const WorkFileEntry& e : list) {
            const std::string name = e.Group == 0 ? e.FileName : e.FileName.substr(0, e.FileName.size() - 1);
            if (std::find(listed.begin(), listed.end(), name) == listed.end()) listed.push_back(name);
        }
    }
    // And the header, which a project file carries at its head.
    listed.push_back(kHeaderWorkFile);
    for (WholeInput file : WholeInputList())
        if (std::find(listed.begin(), listed.end(), WholeInputName(file)) == listed.end())
            ADD_FAILURE() << WholeInputName(file) << " is no work file of the project";
    // Every source's lines, comments aside.
    std::map<std::string, std::vector<std::string>> sources;
    vrktest::ForEachSourceLine(VRK_SOURCE_DIR, [&](const std::string& source, std::string& line) {
        bool quoted = false;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
            if (!quoted && line[i] == '/' && line[i + 1] == '/') {
                line.resize(i);
                break;
            }
        }
        sources[source].push_back(line);
    });
    // The names a line of a source mentions: as a text ("ENERGY.WK" is not
    // "ENERGYRY.WK$"; a plan's file may follow its name at once), or by a
    // constant or helper that stands for one (a whole word), declared in a
    // header or in that source.
    struct StandsFor {
        std::string Name;
        std::string Source;  // "" declared in a header: every source's
    };
    std::map<std::string, std::vector<StandsFor>> standsFor;
    auto isWord = [](char c) { return std::isalnum((unsigned char)c) || c == '_'; };
    auto mentioned = [&](const std::string& source, const std::string& line) {
        std::set<std::string> names;
        for (const std::string& name : listed)
            for (std::size_t at = line.find('"' + name); at != std::string::npos; at = line.find('"' + name, at + 1)) {
                const char next = at + 1 + name.size() < line.size() ? line[at + 1 + name.size()] : '"';
                if (next == '"' || std::isdigit((unsigned char)next)) names.insert(name);
            }
        for (const auto& [word, meanings] : standsFor)
            for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
                if ((at > 0 && isWord(line[at - 1])) || (at + word.size() < line.size() && isWord(line[at + word.size()])))
                    continue;
                for (const StandsFor& m : meanings)
                    if (m.Source.empty() || m.Source == source) names.insert(m.Name);
            }
        return names;
    };
    // Whether a source is a header, and whether a header declares a
    // function of that name and parameters (so that any source may call it).
    auto isHeader = [](const std::string& source) {
        return source.size() > 2 && source.compare(source.size() - 2, 2, ".h") == 0;
    };
    auto declared = [&](const std::string& word, const std::string& params) {
        const std::string signature = word + "(" + params + ")";
        for (const auto& [source, lines] : sources)
            if (isHeader(source))
                for (const std::string& line : lines)
                    if (line.find("std::string " + signature) != std::string::npos) return true;
        return false;
    };
    // The constants and helpers that stand for a name, found from the code
    // until no more are: a constant given one ("kHeaderWorkFile = ..."), a
    // function whose short body gives the path of one ("EnergyRyoPath()").
    const std::regex constant(R"((\w+)\s*=\s*[^=;]*;)");
    const std::regex helper(R"(^(?:inline\s+)?std::string\s+(\w+)\(([^)]*)\)\s*(\{.*)?$)");
    for (bool more = true; more;) {
        more = false;
        for (const auto& [source, lines] : sources)
            for (std::size_t n = 0; n < lines.size(); ++n) {
                std::smatch m;
                std::string word, body;
                bool global = isHeader(source);
                if (std::regex_search(lines[n], m, constant) && lines[n].find("constexpr") != std::string::npos) {
                    word = m[1];
                    body = lines[n];
                } else if (std::regex_match(lines[n], m, helper)) {
                    word = m[1];
                    body = lines[n];
                    global = global || declared(word, m[2]);
                    // A body of a line or three ending with the function's brace.
                    for (std::size_t k = n + 1; k < lines.size() && k <= n + 4 && body.find('}') == std::string::npos; ++k)
                        body += lines[k];
                    if (body.find("return") == std::string::npos || body.find('}') == std::string::npos) continue;
                } else {
                    continue;
                }
                const std::set<std::string> names = mentioned(source, body);
                if (names.size() != 1) continue;
                const std::string scope = global ? std::string() : source;
                std::vector<StandsFor>& meanings = standsFor[word];
                if (std::any_of(meanings.begin(), meanings.end(), [&](const StandsFor& x) { return x.Source == scope; }))
                    continue;
                meanings.push_back({*names.begin(), scope});
                more = true;
            }
    }
    for (const auto& [word, meanings] : standsFor)
        for (const StandsFor& m : meanings)
            std::cout << word << " stands for " << m.Name << (m.Source.empty() ? "" : " in " + m.Source) << "\n";
    // Every mention in code of a listed name, by any of those.
    std::map<std::string, std::set<std::string>> found;
    for (const auto& [source, lines] : sources)
        for (const std::string& line : lines)
            for (const std::string& name : mentioned(source, line)) found[source].insert(name);
    const std::vector<ReaderRow> readers = Readers();
    std::set<std::pair<std::string, std::string>> known;
    for (Place place : places) {
        SCOPED_TRACE(place.source);
        EXPECT_TRUE(place.rows.empty() != place.why.empty()) << "a reader's rows, or why it is none";
        // A design window: every name it holds.
        if (place.names.empty()) {
            EXPECT_FALSE(found[place.source].empty()) << "names no work file: the list is out of date";
            place.names.assign(found[place.source].begin(), found[place.source].end());
        }
        for (const std::string& name : place.names) {
            known.insert({place.source, name});
            EXPECT_TRUE(found[place.source].count(name)) << name << ": no longer there; the list is out of date";
            for (const std::string& row : place.rows) {
                const auto r = std::find_if(readers.begin(), readers.end(), [&](const ReaderRow& x) { return x.name == row; });
                ASSERT_NE(r, readers.end()) << row << ": no such row in the table";
                EXPECT_TRUE(std::any_of(r->files.begin(), r->files.end(),
                                        [&](WholeInput f) { return WholeInputName(f) == name; }))
                    << row << " reads " << name << " without its row in the table";
            }
        }
    }
    for (const auto& [source, mentioned] : found)
        for (const std::string& name : mentioned)
            EXPECT_TRUE(known.count({source, name})) << source << " opens " << name
                                                     << ": a reader outside the table (give it its row) or no reader (say why)";
}

// The running-cost window's run clicked as the user clicks it: whether it
// ran, and its box asking to check the energy settings, if it showed one.
struct RunWindowClick {
    bool done = false;
    std::string refusal;
};

RunWindowClick ClickRunningCostRun()
{
    ScriptedMessages said([](const std::string&) {});
    frmCalcRunningCost window;
    ShowWindow(&window);
    RunWindowClick click;
    click.done = window.cmdKeisanDo_Click();
    for (const auto& shown : said.ShownPrompts())
        if (shown.prompt.find("エネルギーの設定を確認してください。") != std::string::npos) click.refusal = shown.prompt;
    CloseWindow(&window);
    return click;
}

// The estimate's energy flags and the running-cost window's contract choices
// share one record: emptied, the running cost names the estimate to run
// again and the choices to make after it; run again, the estimate writes the
// record without the choices, and the window names each one not made (the
// gas kind; the electricity contract it chooses again itself), in its own
// words. Both steps taken, the run completes.
TEST_F(WorkFileReadersTest, AnEmptiedContractRecordIsCuredByBothStepsItsRefusalsName)
{
    const std::string path = WholeInputPath(WholeInput::CostJyoP, 1);
    WriteFile(path, "");
    {
        ScriptedMessages said([](const std::string&) {});
        RunningCostRun running;
        EXPECT_FALSE(RunShowing(running));
        ASSERT_FALSE(said.ShownPrompts().empty());
        const std::string refusal = said.ShownPrompts().front().prompt;
        EXPECT_NE(refusal.find(path), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("「イニシャルコスト計算」から計算をやり直して"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("「契約電力」と「契約種類」を選び直して"), std::string::npos) << refusal;
    }
    {
        ScriptedMessages said([](const std::string&) {});
        RunNotices notices;
        clsCalcInitialCost initial(&notices);
        ASSERT_TRUE(RunShowing(initial));
    }
    {
        const RunWindowClick click = ClickRunningCostRun();
        EXPECT_FALSE(click.done);
        // The electricity contract the window chooses again from the contract power; the gas kind it cannot.
        EXPECT_NE(click.refusal.find("「ガス」の「契約種類」のプラン１ サブが選ばれていません。"), std::string::npos)
            << click.refusal;
    }
    // The choices made again, as the fixture's window makes them.
    vrktest::OfficeRunningCostChoices(Build());
    Build().CostHouhou(1);
    {
        const RunWindowClick click = ClickRunningCostRun();
        EXPECT_TRUE(click.done);
        EXPECT_EQ(click.refusal, "");
    }
    EXPECT_EQ(NotWholeInput(WholeInput::CostJyoP, 1), "");
    EXPECT_EQ(NotWholeInput(WholeInput::Energy, 1), "");
}

// The running-cost window opened over a systems file that does not read
// whole shows no choices: its run button says the file's cause again, never
// that a choice it could not show is not made.
TEST_F(WorkFileReadersTest, TheRunWindowOverADamagedDesignNamesTheFileNotAChoice)
{
    const std::string path = App().WorkDir + "SYSTEM.WK1";
    const std::string whole = ReadFile(path);
    WriteFile(path, whole.substr(3) + whole.substr(0, 3));
    ScriptedMessages said([](const std::string&) {});
    {
        frmCalcRunningCost window;
        ShowWindow(&window);
        EXPECT_FALSE(window.cmdKeisanDo_Click());
        CloseWindow(&window);
    }
    ASSERT_FALSE(said.ShownPrompts().empty());
    for (const auto& shown : said.ShownPrompts()) {
        EXPECT_EQ(shown.prompt.find("が選ばれていません"), std::string::npos) << shown.prompt;
        EXPECT_NE(shown.prompt.find(path + "\r\n"), std::string::npos) << shown.prompt;
    }
}

// The gas supplier and district not chosen: the run window names both
// choices as it shows them, never a blank calorific value; chosen, the run
// completes.
TEST_F(WorkFileReadersTest, GasSettingsNotChosenAreNamedByTheRunWindowAndCuredByChoosingThem)
{
    Build().CostJyouken(1, 0, 0, 1, 2);
    {
        const RunWindowClick click = ClickRunningCostRun();
        EXPECT_FALSE(click.done);
        EXPECT_NE(click.refusal.find("「供給区分」の「ガス (ガス会社)」"), std::string::npos) << click.refusal;
        EXPECT_NE(click.refusal.find("「供給区分」の「ガス (地区)」"), std::string::npos) << click.refusal;
        EXPECT_EQ(click.refusal.find("発熱量 ()"), std::string::npos) << click.refusal;
    }
    Build().CostJyouken(1, 1, 1, 1, 2);
    EXPECT_TRUE(ClickRunningCostRun().done);
    EXPECT_EQ(NotWholeInput(WholeInput::Energy, 1), "");
}

}  // namespace
