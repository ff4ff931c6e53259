#include "tests/programs/sequences/SequenceRunner.h"

#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/frmKikiYouryou.h"
#include "calc/capacity/frmSystemHeiyouKeitai.h"
#include "calc/frame/frmCalcWindow.h"
#include "core/ProjectFile.h"
#include "core/StageSteps.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
#include "design/building/frmTatemonoGaiyou.h"
#include "design/rooms/frmShituKakunin.h"
#include "design/systems/SecchiChooser.h"
#include "design/systems/frmSystemSentei.h"
#include "master/base/MasterEditorRegistryQt.h"
#include "master/base/frmMain.h"
#include "master/equipment/frmMasterBuzai.h"
#include "master/equipment/frmMasterBuzaiKikaku.h"
#include "master/equipment/frmMasterBuzaiRendou.h"
#include "master/equipment/frmMasterHideOptBuzaiBunruiAdd.h"
#include "master/equipment/frmMasterHideOptNetugenSystemBuzai.h"
#include "platform/MessageService.h"
#include "platform/profile.h"
#include "platform/qt/vaSpread.h"
#include "programs/VrkM/Editors.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/frmMain.h"
#include "shell/frmProject.h"
#include "shell/modMenuRule.h"
#include "tests/support/AnsweredPrompts.h"
#include "tests/support/ProjectBuilder.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/SqlRows.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"
#include "tests/support/WorkFolderState.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <stdexcept>

namespace sequences {

namespace fs = std::filesystem;
using vrktest::AnsweredPrompts;

namespace {

const char* const kRuns[] = {"D11", "D14", "D21", "D23"};
constexpr int kFirstRunStage = 3;  // the stage flag D11 sets; the later runs the next ones

int RunIndex(const std::string& item)
{
    for (int i = 0; i < 4; ++i)
        if (item == kRuns[i]) return i;
    return -1;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The header's bytes saying which records the file holds and where they begin
// ("" where a cut left the file shorter).
std::string HeldAndWhere(const std::string& file) { return file.size() > 197 ? file.substr(197, 19) : std::string(); }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// VRK_SEQUENCE_TRACE set: what each step met, on standard error, for finding why a step does what it does.
void Trace(const std::string& what)
{
    static const bool on = std::getenv("VRK_SEQUENCE_TRACE") != nullptr;
    if (on) std::cerr << "  | " << what << "\n";
}

// Where two versions of a file part, traced.
void TraceDifference(const std::string& name, const std::string& a, const std::string& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    Trace(name + " differs from byte " + std::to_string(at) + " of " + std::to_string(a.size()) + "/" +
          std::to_string(b.size()) + ": \"" + a.substr(at, 24) + "\" → \"" + b.substr(at, 24) + "\"");
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// The windows of both programs a refusal may send a user to, as their menus name them.
bool NamesAKeepersWindow(const std::string& said)
{
    static const char* const keeper[] = {"気象地区", "地区明細", "壁体", "室用途", "室内発熱負荷パターン",
                                         "全負荷相当運転時間", "部材", "部材規格", "資材設定", "電気", "ガス",
                                         "油", "水", "各種計算係数", "システム比較項目", "部材分類",
                                         "熱源システム部材"};
    for (const char* name : keeper)
        if (Has(said, std::string("「") + name + "」")) return true;
    return false;
}
bool NamesAWindow(const std::string& said)
{
    for (const WorkItem& item : kWorkItems)
        if (Has(said, std::string("「") + item.TreeCaption + "」")) return true;
    return NamesAKeepersWindow(said);
}

// The earliest run the words name ("" none).
std::string NamedRun(const std::string& said)
{
    for (const char* run : kRuns)
        if (Has(said, std::string("「") + kWorkItems[std::size_t(FindWorkItem(run))].TreeCaption + "」")) return run;
    return {};
}

// Whether run i's results stand: its stage and those of the runs before it done.
bool Standing(const std::string& flags, int run)
{
    for (int i = 0; i <= run; ++i)
        if (!IsStageDone(flags[std::size_t(kFirstRunStage + i)])) return false;
    return true;
}

// A stretch of a result file's bytes and the run that writes it.
struct FilePart {
    std::size_t from = 0;
    std::size_t to = std::string::npos;
    int run = 0;
};

// The parts of a result file, each with the run whose stage it stands with
// (`writer` the last run of those from the start that changed it). A
// capacity file's first record holds the tank the estimate sizes on the
// chosen units: the capacity run clears it, the estimate writes it, so it
// stands with the estimate and the rows under it with the capacity run.
std::vector<FilePart> PartsOf(const std::string& name, int writer)
{
    if (name.rfind("NETUYOU.WK", 0) == 0) {
        constexpr std::size_t tank = sizeof(NetuyouChikunetuRecord);
        return {{0, tank, RunIndex("D21")}, {tank, std::string::npos, RunIndex("D14")}};
    }
    return {{0, std::string::npos, writer}};
}

// Whether the parts of a result file whose runs stand differ between two
// versions of it (a file there in one only differs where any part stands).
bool StandingPartsDiffer(const std::string& flags, const std::string& name, int writer, const std::string* a,
                         const std::string* b)
{
    for (const FilePart& p : PartsOf(name, writer)) {
        if (!Standing(flags, p.run)) continue;
        if (!a != !b) return true;
        if (!a) continue;
        const auto part = [&](const std::string& bytes) {
            return p.from >= bytes.size() ? std::string() : bytes.substr(p.from, p.to - p.from);
        };
        if (part(*a) != part(*b)) return true;
    }
    return false;
}

// The run an open names for what changed under the results ("" nothing
// named): the run its box names, or, where the box asks and its yes undoes
// stages, the earliest stage it left undone. The words of a project without
// its region's record name the heat loads for another cause and count not.
std::string ChangeNamedAtOpen(const std::string& said)
{
    std::string named;
    for (const char* marker : {"マスターで変更される前の値", "プロジェクトで選んだ機種", "マスターにない", "マスターで変更"}) {
        const std::size_t at = said.find(marker);
        if (at == std::string::npos) continue;
        const std::string run = NamedRun(said.substr(at));
        if (!run.empty() && (named.empty() || RunIndex(run) < RunIndex(named))) named = run;
        if (run.empty()) {
            const std::string flags = vrktest::StageFlags();
            for (int i = 0; i < 4 && named.empty(); ++i)
                if (!Standing(flags, i)) named = kRuns[i];
            if (named.empty()) named = "-";  // named, every stage left done
        }
    }
    return named;
}

// Whether the words send the user first to pick again a model entered in a
// capacity window, before any run: a step the runner does not take.
bool PickComesFirst(const std::string& said)
{
    const std::size_t pick = said.find("で、入力した機器の機種を選び直してください");
    const std::size_t run = said.find("から計算をやり直してください");
    return pick != std::string::npos && (run == std::string::npos || pick < run);
}

// The first box of what a run said: a refusal's own words.
std::string FirstBox(const std::string& said) { return said.substr(0, said.find('\n')); }

// The work folder without the load listings, which repeat the loads.
std::map<std::string, std::string> Results()
{
    std::map<std::string, std::string> files = vrktest::WorkFolderBytes();
    std::erase_if(files, [](const auto& f) { return Has(f.first, ".txt"); });
    return files;
}

// The work folder put back as it was: every file's bytes, none besides.
void Restore(const std::map<std::string, std::string>& files)
{
    CloseAllWorkFiles();
    for (const auto& entry : fs::directory_iterator(App().WorkDir))
        if (entry.is_regular_file() && !files.count(entry.path().filename().string())) fs::remove(entry.path());
    for (const auto& [name, bytes] : files) Write(App().WorkDir + name, bytes);
}

// A design file: the building, the floor plans, the systems and their rooms.
bool IsDesignFile(const std::string& name)
{
    for (const char* prefix : {"TATEMONO", "HEKITAIK", "SHITUYOU", "HEIMENZ", "SYSTEM.", "KEITOU."})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// The item chosen in the menu window's tree as a user chooses it (only while
// the menu offers it), its window shown as a user sees it (active, in view).
void ShownWorkForm(frmProject& project, const std::string& item)
{
    project.ChooseNode(QString::fromStdString(item));
    QApplication::processEvents();
    if (QWidget* form = CurrentWorkForm().data()) ShowWindow(form);
}

// The item's window opened from the menu window, `act` on it while every
// question gets `yes`, then closed by the user (a close it stops is taken
// with はい); what the window said. Nothing where no project is open.
std::string InWorkForm(frmMain& main, const std::string& item, bool yes, const std::function<void(QWidget*)>& act,
                       bool* leftWithYes = nullptr)
{
    frmProject* project = main.ProjectWindow();
    if (!project || !IsBukkenOpen()) return {};
    AnsweredPrompts answers(yes);
    ShownWorkForm(*project, item);
    if (QWidget* form = CurrentWorkForm().data()) act(form);
    const bool closed = project->UnloadWorkForm();
    if (!closed) {
        AnsweredPrompts leave(true);
        project->UnloadWorkForm();
    }
    if (leftWithYes) *leftWithYes = !closed;
    QApplication::processEvents();
    return answers.Said();
}

// How many boxes the message service in use has shown.
std::size_t ShownSoFar()
{
    const auto* said = dynamic_cast<const ScriptedMessages*>(&Messages());
    return said ? said->ShownPrompts().size() : 0;
}

// A position asked in F02 is left as it is.
class KeptPosition : public SecchiChooser {
public:
    bool Choose(int16_t, SecchiPosition&) override { return false; }
};

// The maintenance program opened on the project's master with every editor
// and its hidden items, `act` on the editor of `menuItem` while its
// questions get `yes`; closed with its own questions answered yes. What it said.
std::string InMaintenance(const char* menuItem, bool yes, const std::function<void(QWidget*)>& act)
{
    WritePrivateProfileString("Main", "MasterDir", App().MasterDir, App().IniFile);
    vrkm::ClearMasterEditors();
    RegisterMasterEditors();
    std::string said;
    {
        AnsweredPrompts closing(true);
        vrkm::frmMain keeper("/V");
        keeper.resize(1200, 800);
        ShowWindow(&keeper);
        keeper.FirstActivation();
        {
            AnsweredPrompts asked(yes);
            keeper.ShowEditor(menuItem);
            if (QMdiSubWindow* sub = keeper.EditorWindow(menuItem)) act(sub->widget());
            said = asked.Said();
        }
        CloseWindow(&keeper);
        said += closing.Said();
    }
    vrkm::ClearMasterEditors();
    return said;
}

// 「部材」's kind row of `kind` → 「規格設定...」: the specification editor; null where the kind is not listed.
vrkm::frmMasterBuzaiKikaku* SpecificationsOf(QWidget* editor, int32_t kind)
{
    auto* kinds = qobject_cast<vrkm::frmMasterBuzai*>(editor);
    if (!kinds) return nullptr;
    int kindRow = 0;
    for (int row = 1; row <= kinds->Session()->KindCount() && !kindRow; ++row)
        if (kinds->Session()->Kind(row).BuzaiIDL == kind) kindRow = row;
    if (!kindRow) return nullptr;
    ClickCell(kinds->Grid(), 1, kindRow);
    ClickButton(kinds, QStringLiteral("規格設定..."));
    return kinds->KikakuEditor();
}

double CellNumber(std::string text)
{
    std::erase(text, ',');
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return 0;
    try {
        return std::stod(text.substr(begin));
    } catch (const std::exception&) {
        return 0;
    }
}

// A figure as a keeper types it: no separators, no trailing zeros.
std::string Typed(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", v);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string Finding::Key() const
{
    std::string key = rule + " | " + detail.substr(0, detail.find(':'));
    static const std::regex file("[A-Z0-9]+\\.WK[0-9$]");
    std::smatch m;
    if (std::regex_search(detail, m, file)) key += " | " + m.str();
    return key;
}

SequenceRunner::SequenceRunner(frmMain& main, fs::path root)
    : main_(main), root_(std::move(root)), masterPath_(App().MasterDir + "Vrk33.mdb")
{
}

void SequenceRunner::Start(const std::string& project)
{
    {
        AnsweredPrompts quiet(false);
        // A project left open under a window that would not close would be
        // the next sequence's start: the folders below are its work folder.
        if (IsBukkenOpen() && !main_.CloseBukkenFile())
            throw std::runtime_error("the last sequence's project did not close: " + quiet.Said());
    }
    CloseAllWorkFiles();
    for (const auto& entry : fs::directory_iterator(App().WorkDir)) fs::remove_all(entry.path());
    fs::copy_file(std::string(VRK_BINARY_DIR) + "/bin/Vrk33.mdb", masterPath_, fs::copy_options::overwrite_existing);
    if (!unslipped_.empty()) fs::remove(unslipped_);
    unslipped_.clear();
    takenOut_.clear();
    damaged_ = false;
    verified_.clear();
    verifiedMaster_.clear();
    fs::create_directories(root_ / "projects");
    path_ = (root_ / "projects" / (project == "office" ? "office.vrk" : project)).string();
    if (project == "office") {
        // Its overview and design windows completed, as a user leaves them before the runs.
        vrktest::ProjectBuilder build;
        build.OfficeProject();
        build.SampleComparisonItems();
        OfficeRunningCostChoices(build);
        build.CompleteOverview(1, "事務所", 1800).Header("1110000");
        WorkFileList list;
        InitWorkFileList(list, 0);
        WriteBukkenFile(path_, list);
        DeleteWorkFiles(list);
    } else {
        fs::copy_file(std::string(VRK_SOURCE_DIR) + "/tests/data/projects/field/" + project, path_,
                      fs::copy_options::overwrite_existing);
    }
    std::string said;
    Open(said);
    // Every run taken once from the start, as a user does on opening a project
    // of an earlier release: the results compared later are this program's own.
    for (const char* run : kRuns) Run(run, true);
    CloseAllWorkFiles();
    verified_ = vrktest::WorkFolderBytes();
    verifiedMaster_ = Bytes(masterPath_);
}

bool SequenceRunner::Open(std::string& said)
{
    const std::string path = path_;
    SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
    AnsweredPrompts answers(true);
    main_.FileManage();
    SetFileManagerDialog({});
    ++opens_;
    said = answers.Said();
    Trace("open: " + said);
    return IsBukkenOpen() && App().CurrentBukkenFile == path_;
}

bool SequenceRunner::Close(std::string& said)
{
    AnsweredPrompts answers(true);
    const bool closed = main_.CloseBukkenFile();
    said = answers.Said();
    return closed;
}

std::optional<Finding> SequenceRunner::Words(const std::string& where, const std::string& said) const
{
    // The user's own project file may be named by its path; the work folder, the master and the temporary folder never.
    std::string rest = said;
    for (std::size_t at; (at = rest.find(path_)) != std::string::npos;) rest.erase(at, path_.size());
    for (const std::string& path : {root_.string(), App().WorkDir, App().MasterDir, std::string("/tmp/")})
        if (!path.empty() && Has(rest, path)) return Finding{"path-shown", where + ": " + said};
    if (!damaged_ && Has(said, "壊れている")) return Finding{"damaged-word", where + ": " + said};
    return std::nullopt;
}

SequenceRunner::RunOutcome SequenceRunner::Run(const std::string& item, bool yes)
{
    RunOutcome o;
    frmProject* project = main_.ProjectWindow();
    if (!project || !IsBukkenOpen()) return o;
    AnsweredPrompts answers(yes);
    const auto before = vrktest::WorkFolderBytes();
    ShownWorkForm(*project, item);
    auto* w = dynamic_cast<frmCalcWindow*>(CurrentWorkForm().data());
    if (w && project->CurrentFormIDS().toStdString() == item) {
        o.offered = true;
        ++runs_;
        o.committed = w->cmdKeisanDo_Click();
    }
    if (!project->UnloadWorkForm()) {
        AnsweredPrompts leave(true);
        project->UnloadWorkForm();
    }
    QApplication::processEvents();
    o.asked = answers.Asked();
    o.said = answers.Said();
    o.changed = vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes());
    Trace(item + (o.offered ? "" : " not offered") + (o.committed ? " committed" : "") + ", flags " +
          vrktest::StageFlags() + ": " + o.said);
    return o;
}

std::optional<Finding> SequenceRunner::RunChecked(const std::string& item, bool yes)
{
    CloseAllWorkFiles();
    const auto before = vrktest::WorkFolderBytes();
    const RunOutcome o = Run(item, yes);
    if (!o.offered) return std::nullopt;
    if (auto f = Words(item, o.said)) return f;
    if (o.committed) return unslipped_.empty() ? std::nullopt : SlipsLeftOut(item, o, before);
    // The user's いいえ to the run's question stops it: no refusal.
    if (!yes && o.asked) return std::nullopt;
    if (!NamesAWindow(o.said)) return Finding{"refusal-names-nothing", item + ": " + o.said};
    // The step it names, taken: the named run and each after it up to this one, then this one again.
    const std::string step = NamedRun(o.said);
    if (step.empty() || RunIndex(step) > RunIndex(item) || PickComesFirst(o.said)) return std::nullopt;
    // The keeper's part of the step first, where the runner can take it.
    if (NamesAKeepersWindow(o.said) && !TakeKeepersStep(o.said)) return std::nullopt;
    for (int i = RunIndex(step); i <= RunIndex(item); ++i) {
        const RunOutcome again = Run(kRuns[i], true);
        if (auto f = Words(kRuns[i], again.said)) return f;
        if (again.committed) continue;
        if (FirstBox(again.said) == FirstBox(o.said))
            return Finding{"same-refusal", item + " refused, its step " + step + " taken, " + kRuns[i] +
                                               " refused the same: " + FirstBox(o.said)};
        return std::nullopt;  // another cause
    }
    return std::nullopt;
}

bool SequenceRunner::TakeKeepersStep(const std::string& said)
{
    if (Has(said, "「熱源システム部材」") && !takenOut_.empty()) {
        // Each row put back through the window's 追加, on both masters as the keeper's edits are.
        for (const TakenOut& t : takenOut_)
            OnBothMasters([&] {
                InMaintenance("mnuMasterHideOptNSB", true, [&](QWidget* editor) {
                    auto* sets = qobject_cast<vrkm::frmMasterHideOptNetugenSystemBuzai*>(editor);
                    if (!sets) return;
                    QComboBox* lists[4] = {sets->SystemList(0), sets->EnergyList(0), sets->SystemList(1),
                                           sets->EnergyList(1)};
                    for (int i = 0; i < 4; ++i) {
                        const int at = lists[i]->findData(t.set[std::size_t(i)]);
                        if (at < 0) return;
                        lists[i]->setCurrentIndex(at);
                        emit lists[i]->activated(at);
                        QApplication::processEvents();
                    }
                    bool ticked = false;
                    WhenModalShown([&](QWidget* d) {
                        auto* add = static_cast<vrkm::frmMasterHideOptBuzaiBunruiAdd*>(d);
                        for (int i = 0; i < add->List()->count(); ++i)
                            if (add->List()->item(i)->text().startsWith(QString::fromStdString(t.code + " "))) {
                                add->List()->item(i)->setCheckState(Qt::Checked);
                                ticked = true;
                            }
                        ClickButton(add, QStringLiteral("OK"));
                    });
                    sets->AddCommand();
                    Trace("the set's own machine " + t.code + (ticked ? " put back" : " not offered back"));
                    sets->SaveNetugenSystemBuzai();
                });
            });
        takenOut_.clear();
        return true;
    }
    // The extra zeros typed back, where they are what it names.
    if (unslipped_.empty()) return false;
    fs::remove(masterPath_);
    fs::rename(unslipped_, masterPath_);
    unslipped_.clear();
    return true;
}

std::optional<Finding> SequenceRunner::SlipsLeftOut(const std::string& item, const RunOutcome& committed,
                                                    const std::map<std::string, std::string>& before)
{
    CloseAllWorkFiles();
    const auto after = vrktest::WorkFolderBytes();
    // The same run from the same folder on the master the extra zeros never reached.
    Restore(before);
    main_.ProjectWindow()->RefreshMenu();
    const std::string slipped = masterPath_ + ".slipped";
    fs::rename(masterPath_, slipped);
    fs::copy_file(unslipped_, masterPath_);
    const RunOutcome clean = Run(item, true);
    const auto without = Results();
    fs::remove(masterPath_);
    fs::rename(slipped, masterPath_);
    Restore(after);
    main_.ProjectWindow()->RefreshMenu();
    if (!clean.committed) return std::nullopt;
    // The record of what the run read names the figure either way: the results alone count.
    std::vector<std::string> differ;
    for (const std::string& name : committed.changed) {
        if (Has(name, ".txt") || name.rfind("MREAD", 0) == 0 || name == kHeaderWorkFile) continue;
        const auto a = after.find(name);
        const auto b = without.find(name);
        if ((a == after.end()) != (b == without.end()) || (a != after.end() && a->second != b->second))
            differ.push_back(name);
    }
    if (differ.empty()) return std::nullopt;
    return Finding{"slip-taken", item + " committed on a figure typed ten or a hundred times over: " + Joined(differ) +
                                     " differ from the run without it" +
                                     (committed.said.empty() ? "" : "; it said: " + committed.said)};
}

std::optional<Finding> SequenceRunner::Verify(const std::string& openSaid)
{
    if (!IsBukkenOpen()) return std::nullopt;
    CloseAllWorkFiles();
    const auto all = vrktest::WorkFolderBytes();
    const std::string master = Bytes(masterPath_);
    if (all == verified_ && master == verifiedMaster_) return std::nullopt;
    const bool masterChanged = master != verifiedMaster_;
    // A run from the start on today's master, each run from its window.
    std::map<std::string, int> writer;  // a result file → the run that wrote it
    for (int i = 0; i < 4; ++i) {
        const RunOutcome o = Run(kRuns[i], true);
        if (auto f = Words(std::string("from the start, ") + kRuns[i], o.said)) {
            Restore(all);
            return f;
        }
        if (!o.committed) break;
        for (const std::string& name : o.changed) writer[name] = i;
    }
    const auto reference = Results();
    Restore(all);
    main_.ProjectWindow()->RefreshMenu();
    // The step the open named, taken as worded: that run and every later one the project had done.
    const std::string named = ChangeNamedAtOpen(openSaid);
    if (RunIndex(named) >= 0) {
        const std::string flags = vrktest::StageFlags();
        for (int i = RunIndex(named); i < 4; ++i) {
            if (i > RunIndex(named) && !IsStageDone(flags[std::size_t(kFirstRunStage + i)])) break;  // never done
            const RunOutcome o = Run(kRuns[i], true);
            if (auto f = Words(std::string("the open's step, ") + kRuns[i], o.said)) return f;
            if (!o.committed) return std::nullopt;  // another cause, said by that run
        }
    }
    // A keeper's window named as the only step (a set's own machine put back
    // in 熱源システム部材): no run of the user's cures it, and the runner
    // keeps no row to put back; its cases take that step.
    if (named == "-" && NamesAKeepersWindow(openSaid) && NamedRun(openSaid).empty()) return std::nullopt;
    const std::string flags = vrktest::StageFlags();
    const auto now = Results();
    std::vector<std::string> differ;
    for (const auto& [name, run] : writer) {
        // The results: not the records of what a run read, nor the building's record of the design
        // climate; the record of chosen models only where the master changed (the capacity pages write it
        // in their own way, but it alone shows a kept model whose figures the master changed).
        if (Has(name, ".txt") || name == kHeaderWorkFile || name.rfind("MREAD", 0) == 0 || IsDesignFile(name) ||
            (name.rfind(kChosenModelsFile, 0) == 0 && !masterChanged))
            continue;
        const auto a = now.find(name);
        const auto b = reference.find(name);
        if (StandingPartsDiffer(flags, name, run, a == now.end() ? nullptr : &a->second,
                                b == reference.end() ? nullptr : &b->second)) {
            differ.push_back(name);
            TraceDifference(name, a == now.end() ? std::string() : a->second,
                            b == reference.end() ? std::string() : b->second);
        }
    }
    if (!differ.empty()) {
        if (named.empty())
            return Finding{"unnamed-change", "the open named nothing, yet " + Joined(differ) +
                                                 " differ from a run from the start on today's master; it said: " +
                                                 openSaid};
        return Finding{"step-not-cured", (named == "-" ? "the open named a change and left every stage done; " +
                                                             Joined(differ)
                                                       : "the open named " + named + "; taken, " + Joined(differ)) +
                                             " still differ from a run from the start; it said: " + openSaid};
    }
    CloseAllWorkFiles();
    verified_ = vrktest::WorkFolderBytes();
    verifiedMaster_ = master;
    return std::nullopt;
}

std::optional<Finding> SequenceRunner::Reopen()
{
    std::string said;
    if (IsBukkenOpen()) {
        if (!Close(said)) return std::nullopt;  // the user's close stopped by a window: another step's
        if (auto f = Words("close", said)) return f;
    }
    std::string opened;
    if (!Open(opened)) return Finding{"own-file-refused", "the project the program saved did not open: " + opened};
    if (auto f = Words("open", opened)) return f;
    return Verify(opened);
}

std::optional<Finding> SequenceRunner::Look(const std::string& item)
{
    CloseAllWorkFiles();
    const auto before = vrktest::WorkFolderBytes();
    // A look answers いいえ: where a window must mend what it finds, it writes only on yes.
    bool leftWithYes = false;
    const std::string said = InWorkForm(main_, item, false, [](QWidget*) {}, &leftWithYes);
    Trace("look " + item + ": " + said);
    if (auto f = Words("look " + item, said)) return f;
    // The window asked and the user left it with はい: what it writes then is the answer's.
    if (leftWithYes) return std::nullopt;
    CloseAllWorkFiles();
    const auto after = vrktest::WorkFolderBytes();
    const auto changed = vrktest::ChangedWorkFiles(before, after);
    for (const std::string& name : changed) {
        const std::string& a = before.count(name) ? before.at(name) : std::string();
        const std::string& b = after.count(name) ? after.at(name) : std::string();
        TraceDifference(name, a, b);
    }
    if (!changed.empty()) return Finding{"look-wrote", item + " opened and closed wrote " + Joined(changed)};
    return std::nullopt;
}

std::optional<Finding> SequenceRunner::Pair(const Step& s)
{
    const std::string said = InWorkForm(main_, "F02", true, [&](QWidget* form) {
        auto* w = dynamic_cast<frmSystemSentei*>(form);
        if (!w) return;
        w->SetSecchiChooser(std::make_unique<KeptPosition>());
        const int plan = 1 + (s.plan - 1) % 3;
        const int row = 1 + (s.row - 1) % SystemSenteiModel::kRows;
        const SenteiCell& cell = w->Model().Cell(plan, row);
        if (cell.kind != SenteiCell::Combo || cell.locked || cell.entries.empty()) return;
        const int at = s.value % int(cell.entries.size());
        if (at != cell.selection) TryPickComboEntry(w->ssSystem, plan, row, at);
        Trace("F02 plan " + std::to_string(plan) + " row " + std::to_string(row) + ": " + w->Model().Cell(plan, row).Text());
    });
    return Words("F02", said);
}

std::optional<Finding> SequenceRunner::Share(const Step& s)
{
    const std::string said = InWorkForm(main_, "F13", true, [&](QWidget* form) {
        auto* w = dynamic_cast<frmSystemHeiyouKeitai*>(form);
        if (!w) return;
        const int at = w->cmbPlan->findData(s.plan);
        if (at < 0) return;
        if (at != w->cmbPlan->currentIndex()) {
            w->cmbPlan->setCurrentIndex(at);
            emit w->cmbPlan->activated(at);
            QApplication::processEvents();
        }
        QLineEdit* box = w->txtTekiyouHani[0];
        Trace("F13 plan " + std::to_string(s.plan) + (box->isEnabled() ? " share typed" : " share not offered"));
        if (!box->isEnabled()) return;
        TypeAndLeave(box, s.value >= 0 ? QString::number(s.value) : QString());
    });
    return Words("F13", said);
}

namespace {

// The capacity window (F15, F16) shown on the step's plan and group; its row
// (from 1) or 0 where the page has none.
int ShowRowOf(frmKikiYouryou& w, const Step& s)
{
    if (w.cmbPlan->count() == 0) return 0;
    const int p = (s.plan - 1) % w.cmbPlan->count();
    w.cmbPlan->setCurrentIndex(p);
    emit w.cmbPlan->activated(p);
    QApplication::processEvents();
    if (w.cmbList->count() == 0) return 0;
    const int e = s.group % w.cmbList->count();
    w.cmbList->setCurrentIndex(e);
    emit w.cmbList->activated(e);
    QApplication::processEvents();
    if (w.Page().RowCount() == 0) return 0;
    return 1 + (s.row - 1) % w.Page().RowCount();
}

}  // namespace

std::optional<Finding> SequenceRunner::Row(const Step& s)
{
    const std::string said = InWorkForm(main_, s.item, true, [&](QWidget* form) {
        auto* w = dynamic_cast<frmKikiYouryou*>(form);
        if (!w) return;
        const int r = ShowRowOf(*w, s);
        if (r > 0 && s.act == Act::Pick && w->Page().Unlocked(r, 3)) {
            const int n = int(w->Grid()->ComboItems(3, r).size());
            if (n > 0) TryPickComboEntry(w->Grid(), 3, r, s.value % n);
        } else if (r > 0 && s.act == Act::Count && w->Page().Unlocked(r, 5)) {
            TypeIntoCell(w->Grid(), 5, r, QString::number(s.value));
            PressKey(w->Grid(), Qt::Key_Return);
        }
    });
    return Words(s.item, said);
}

std::optional<Finding> SequenceRunner::Cell(const Step& s)
{
    const std::string said = InWorkForm(main_, s.item, true, [&](QWidget* form) {
        vaSpread* grid = nullptr;
        if (auto* f05 = dynamic_cast<frmShituKakunin*>(form)) {
            if (f05->cmbPlan->count() > 0) {
                const int p = (s.plan - 1) % f05->cmbPlan->count();
                f05->cmbPlan->setCurrentIndex(p);
                emit f05->cmbPlan->activated(p);
                QApplication::processEvents();
            }
            grid = f05->ssShituList;
        } else if (auto* f01 = dynamic_cast<frmTatemonoGaiyou*>(form)) {
            grid = f01->ssUnionFloor;
        }
        if (!grid || grid->MaxRows() == 0 || grid->MaxCols() == 0) return;
        const int row = 1 + (s.row - 1) % grid->MaxRows();
        const int col = 1 + (s.col - 1) % grid->MaxCols();
        const auto items = grid->ComboItems(col, row);
        if (grid->CellTypeAt(col, row) == spread::CellType::ComboBox && !grid->LockedAt(col, row) && !items.empty())
            TryPickComboEntry(grid, col, row, s.value % int(items.size()));
    });
    return Words(s.item, said);
}

std::optional<Finding> SequenceRunner::Figure(const Step& s)
{
    QString before;
    int boxAt = -1;
    const auto box = [&](QWidget* form) -> QLineEdit* {
        auto* f01 = dynamic_cast<frmTatemonoGaiyou*>(form);
        if (!f01) return nullptr;
        // The storeys above and below ground and the floor area.
        QLineEdit* boxes[] = {f01->txtKaisuu[0], f01->txtKaisuu[1], f01->txtNobeMenseki};
        QLineEdit* b = boxes[std::size_t(s.col) % 3];
        return b->isEnabled() && !b->isReadOnly() ? b : nullptr;
    };
    std::string said = InWorkForm(main_, "F01", true, [&](QWidget* form) {
        QLineEdit* b = box(form);
        if (!b) return;
        before = b->text();
        boxAt = s.col % 3;
        TypeAndLeave(b, QString::number(s.value));
    });
    // A figure the window will not close on (storeys fewer than its floor
    // rows hold): the user, told so, types the figure back, as its words say.
    if (boxAt >= 0 && CurrentWorkForm()) {
        if (QLineEdit* b = box(CurrentWorkForm().data())) {
            AnsweredPrompts answers(true);
            TypeAndLeave(b, before);
            main_.ProjectWindow()->UnloadWorkForm();
            QApplication::processEvents();
            said += answers.Said();
            Trace("F01 figure typed back: " + before.toStdString());
        }
    }
    if (CurrentWorkForm()) return Finding{"window-stuck", "F01 stays open after its figure was typed back: " + said};
    return Words("F01", said);
}

void SequenceRunner::OnBothMasters(const std::function<void()>& edit)
{
    edit();
    if (unslipped_.empty()) return;
    const std::string tmp = masterPath_ + ".slipped";
    fs::rename(masterPath_, tmp);
    fs::rename(unslipped_, masterPath_);
    edit();
    fs::rename(masterPath_, unslipped_);
    fs::rename(tmp, masterPath_);
}

std::optional<Finding> SequenceRunner::Master(const Step& s)
{
    if (!IsBukkenOpen()) return std::nullopt;
    // The row's model as the project holds it: its page shown (a look) to find its record.
    int plan = 0, record = 0;
    InWorkForm(main_, s.item, false, [&](QWidget* form) {
        auto* w = dynamic_cast<frmKikiYouryou*>(form);
        if (!w) return;
        const int r = ShowRowOf(*w, s);
        if (r <= 0) return;
        std::vector<int> plans;
        for (int p = 1; p <= 3; ++p)
            if (ExistsPlan(p)) plans.push_back(p);
        const int p = w->cmbPlan->currentIndex();
        if (p >= 0 && p < int(plans.size())) plan = plans[std::size_t(p)];
        record = w->Entries().at(std::size_t(w->cmbList->currentIndex())).ItemData + r - 1;
    });
    if (!plan) return std::nullopt;
    const YouryouKind file = s.item == "F15" ? YouryouKind::Netuyou : YouryouKind::Kuuyou;
    std::optional<StoredChoice> chosen;
    try {
        for (const StoredChoice& c : ReadStoredChoices(plan))
            if (c.File == file && c.Record == record && c.KikakuNo > 0) chosen = c;
    } catch (const std::exception&) {
        return std::nullopt;  // a file the runs name
    }
    Trace("row's record " + std::to_string(record) + " of plan " + std::to_string(plan) +
          (chosen ? " model " + chosen->Code + " No." + std::to_string(chosen->KikakuNo) : " no model"));
    if (!chosen) return std::nullopt;
    const auto ids = SqlRows(masterPath_, "SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = '" + chosen->Code + "'");
    if (ids.empty() || ids[0] == "NULL") return std::nullopt;
    const int32_t kind = std::stoi(ids[0]);
    const int model = chosen->KikakuNo;
    std::optional<Finding> finding;
    std::string said;

    if (s.keeper == Keeper::Times10 || s.keeper == Keeper::Times100) {
        // Kept beside it: the master as it stands, which the figure never reached.
        if (unslipped_.empty()) {
            unslipped_ = masterPath_ + ".unslipped";
            fs::copy_file(masterPath_, unslipped_, fs::copy_options::overwrite_existing);
        }
        said = InMaintenance("mnuMasterBuzai", s.yes, [&](QWidget* editor) {
            vrkm::frmMasterBuzaiKikaku* specs = SpecificationsOf(editor, kind);
            if (!specs) return;
            vaSpread* g = specs->Grid();
            std::vector<int> columns;  // the columns of figures the model holds
            for (int c = 1; c < 40; ++c)
                if (!g->GetText(c, 0).empty() && CellNumber(g->GetText(c, model)) > 0) columns.push_back(c);
            if (columns.empty()) return;
            std::string heads;
            for (int c : columns) heads += "[" + g->GetText(c, 0) + "]";
            Trace("部材規格 columns of figures: " + heads);
            const int col = columns[std::size_t(s.value) % columns.size()];
            const double figure = CellNumber(g->GetText(col, model));
            const std::string typed = Typed(figure * (s.keeper == Keeper::Times10 ? 10 : 100));
            const auto before = ShownSoFar();
            TypeIntoCell(g, col, model, QString::fromStdString(typed));
            PressKey(g, Qt::Key_Return);
            const bool entered = CellNumber(g->GetText(col, model)) != figure;
            std::string head = g->GetText(col, 0);
            for (std::size_t at; (at = head.find("\r\n")) != std::string::npos;) head.replace(at, 2, " ");
            Trace("部材規格 row " + std::to_string(model) + " (" + g->GetText(1, model) + ") column " + head + ": " +
                  Typed(figure) + " typed " + typed + ", shows " + g->GetText(col, model));
            // A figure ten times what it held is asked about where it is typed.
            if (entered && ShownSoFar() == before && !finding)
                finding = Finding{"slip-unasked", "部材規格 " + g->GetText(1, model) + " 「" + head + "」 " + Typed(figure) +
                                                      " → " + typed + " was entered without a question"};
        });
    } else {
        OnBothMasters([&] {
            said = InMaintenance("mnuMasterBuzai", s.yes, [&](QWidget* editor) {
                vrkm::frmMasterBuzaiKikaku* specs = SpecificationsOf(editor, kind);
                if (!specs) return;
                if (s.keeper == Keeper::Delete) {
                    ClickCell(specs->Grid(), 1, model);
                    specs->DeleteButton()->click();
                    return;
                }
                if (s.keeper == Keeper::Insert || s.keeper == Keeper::Append) {
                    // A neighbouring model typed in a row added before the chosen one, which moves
                    // down, or after the kind's last: the chosen model's figures, or the last's.
                    vaSpread* g = specs->Grid();
                    int from = model, to = model;
                    if (s.keeper == Keeper::Append) {
                        from = 0;
                        while (from < g->MaxRows() && !g->GetText(1, from + 1).empty()) ++from;
                        to = from + 1;
                        if (from == 0 || to > g->MaxRows()) return;
                    }
                    std::vector<std::pair<int, std::string>> cells;
                    for (int c = 1; c < 40; ++c)
                        if (!g->GetText(c, 0).empty() && !g->GetText(c, from).empty() &&
                            g->CellTypeAt(c, from) == spread::CellType::Edit && !g->LockedAt(c, from))
                            cells.emplace_back(c, g->GetText(c, from));
                    if (cells.empty()) return;
                    if (s.keeper == Keeper::Insert) {
                        if (!specs->InsertButton()->isEnabled()) return;
                        ClickCell(g, 1, model);
                        specs->InsertButton()->click();
                    } else {
                        ClickCell(g, 1, to);
                    }
                    // Added after the last, the next size up: its ratings (the first two figures) half as large again.
                    const std::size_t scaled = s.keeper == Keeper::Append ? 2 : 1;
                    const double by = s.keeper == Keeper::Append ? 1.5 : 1.1;
                    for (std::size_t i = 0; i < cells.size(); ++i) {
                        const double figure = CellNumber(cells[i].second);
                        const std::string text = i < scaled && figure > 0 ? Typed(figure * by) : cells[i].second;
                        TypeIntoCell(g, cells[i].first, to, QString::fromStdString(text));
                        PressKey(g, Qt::Key_Return);
                    }
                    Trace("部材規格 row " + std::to_string(to) + " typed: " + g->GetText(1, to) + " " + g->GetText(2, to));
                    return;
                }
                // 資材設定: the class the model's row is of, a linked material deleted, then the add list looked at.
                WhenModalShown([&](QWidget* dialog) {
                    auto* links = qobject_cast<vrkm::frmMasterBuzaiRendou*>(dialog);
                    if (!links) return;
                    const int cls = std::max(0, links->cmbCalcBunrui->findText(QString::fromStdString(chosen->Code),
                                                                               Qt::MatchStartsWith));
                    if (cls != links->cmbCalcBunrui->currentIndex()) {
                        links->cmbCalcBunrui->setCurrentIndex(cls);
                        emit links->cmbCalcBunrui->activated(cls);
                        QApplication::processEvents();
                    }
                    const int count = links->lstRendouShizai->count();
                    Trace("資材設定 class " + links->cmbCalcBunrui->currentText().toStdString() + ": " +
                          std::to_string(count) + " links");
                    if (count > 0) {
                        const int at = s.value % count;
                        links->lstRendouShizai->setCurrentRow(at);
                        const QString text = links->lstRendouShizai->item(at)->text();
                        const QVariant code = links->lstRendouShizai->item(at)->data(Qt::UserRole);
                        links->cmdRendouShizaiDel->click();
                        QApplication::processEvents();
                        if (links->lstRendouShizai->count() < count) {
                            bool offered = false, shown = false;
                            WhenModalShown([&](QWidget* pickDialog) {
                                shown = true;
                                if (auto* pick = qobject_cast<vrkm::frmMasterBuzaiBunruiList*>(pickDialog)) {
                                    for (int i = 0; i < pick->lstBuzaiBunrui->count(); ++i) {
                                        const QListWidgetItem* item = pick->lstBuzaiBunrui->item(i);
                                        if (item->text() == text || item->text().contains(text) ||
                                            (code.isValid() && item->data(Qt::UserRole) == code))
                                            offered = true;
                                    }
                                    pick->cmdCancel->click();
                                } else {
                                    pickDialog->close();
                                }
                            });
                            links->cmdRendouShizaiAdd->click();
                            QApplication::processEvents();
                            if (shown && !offered && !finding)
                                finding = Finding{"link-not-put-back", "資材設定 deleted " + text.toStdString() +
                                                                           " and its add list does not offer it"};
                        }
                    }
                    links->cmdClose->click();
                });
                specs->ShizaiButton()->click();
            });
        });
    }
    Trace("VrkM: " + said);
    if (finding) return finding;
    return Words("VrkM", said);
}

std::optional<Finding> SequenceRunner::OwnMachineOut(const Step& s)
{
    if (!IsBukkenOpen() || !ExistsPlan(s.plan)) return std::nullopt;
    NetugenSystemRecord main;
    try {
        main = vrktest::ProjectBuilder::Read<NetugenSystemRecord>("SYSTEM.WK" + std::to_string(s.plan), 1);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const int ids[4] = {main.Source[0].NetugenSystemID.Int(), main.Source[0].NetugenEnergyID.Int(),
                        main.Source[1].NetugenSystemID.Int(), main.Source[1].NetugenEnergyID.Int()};
    if (ids[0] <= 0) return std::nullopt;
    std::string own = main.Source[0].BunruiCode.Text();
    own.erase(own.find_last_not_of(' ') + 1);
    std::string said;
    bool taken = false;
    OnBothMasters([&] {
        said = InMaintenance("mnuMasterHideOptNSB", true, [&](QWidget* editor) {
            auto* sets = qobject_cast<vrkm::frmMasterHideOptNetugenSystemBuzai*>(editor);
            if (!sets) return;
            QComboBox* lists[4] = {sets->SystemList(0), sets->EnergyList(0), sets->SystemList(1), sets->EnergyList(1)};
            for (int i = 0; i < 4; ++i) {
                const int at = lists[i]->findData(ids[i]);
                if (at < 0) return;
                lists[i]->setCurrentIndex(at);
                emit lists[i]->activated(at);
                QApplication::processEvents();
            }
            int at = -1;
            for (std::size_t i = 0; i < sets->Classes().Entries().size(); ++i)
                if (!own.empty() && sets->Classes().Entries()[i].code.rfind(own, 0) == 0) at = int(i);
            Trace("the set of " + std::to_string(ids[0]) + "/" + std::to_string(ids[2]) + ": its own machine " + own +
                  (at < 0 ? " not listed" : " taken out"));
            if (at < 0) return;
            sets->ClassList()->setCurrentRow(at);
            sets->DeleteCommand();
            sets->SaveNetugenSystemBuzai();
            taken = true;
        });
    });
    // Once, though both masters lost it: the keeper puts it back once.
    if (taken) takenOut_.push_back({{ids[0], ids[1], ids[2], ids[3]}, own});
    return Words("VrkM", said);
}

std::optional<Finding> SequenceRunner::Damage(const Step& s)
{
    std::string said;
    if (IsBukkenOpen() && !Close(said)) return std::nullopt;
    if (auto f = Words("close", said)) return f;
    const std::string whole = Bytes(path_);
    if (whole.size() <= 256) return std::nullopt;
    // The work folder as the undamaged file opens.
    std::string opened;
    if (!Open(opened)) return Finding{"own-file-refused", "the project the program saved did not open: " + opened};
    CloseAllWorkFiles();
    const auto undamaged = vrktest::WorkFolderBytes();
    if (!Close(said)) return std::nullopt;

    std::string damaged = whole;
    const std::size_t size = whole.size();
    const std::size_t at = std::min(size - 1, size * std::size_t(s.value % 1000) / 1000);
    switch (s.harm) {
    case Harm::Cut: damaged.resize(std::max<std::size_t>(1, at)); break;
    case Harm::Flip:
        damaged[at] = char(~damaged[at]);
        Trace("byte " + std::to_string(at) + " inverted in \"" + whole.substr(at >= 120 ? at - 120 : 0, 160) + "\"");
        break;
    case Harm::HeaderField: {
        const HeaderField& field = DamagedHeaderFields()[std::size_t(s.value) % DamagedHeaderFields().size()];
        for (int i = 0; i < field.length; ++i) damaged[std::size_t(field.at + i)] = char(damaged[std::size_t(field.at + i)] ^ 0x11);
        break;
    }
    case Harm::PointerAndFlip: {
        // The pointer to where the records start made to point before them,
        // and a byte of a section before the records inverted.
        const HeaderField& pointer = DamagedHeaderFields().back();
        std::size_t recordsAt = size;
        try {
            recordsAt = std::min(size, std::size_t(std::stoul(whole.substr(std::size_t(pointer.at), std::size_t(pointer.length)))));
        } catch (const std::exception&) {
        }
        // The value carries both places: the pointer at (value % 32) 32nds of the file past the header
        // (before the records or after them), the byte inverted at (value / 32 % 32) 32nds of the
        // sections before the records.
        const std::size_t v = std::size_t(s.value % 1024);
        const std::size_t to = 256 + (size - 256) * (v % 32) / 32;
        char text[32];
        std::snprintf(text, sizeof text, "%010zu", to);  // as the save writes it
        damaged.replace(std::size_t(pointer.at), std::size_t(pointer.length), text, 10);
        const std::size_t flip = 256 + (recordsAt - 256) * (v / 32 % 32) / 32;
        if (flip < size) damaged[flip] = char(~damaged[flip]);
        break;
    }
    }
    Write(path_, damaged);
    const bool accepted = Open(opened);
    Trace(std::string("damaged ") + std::to_string(whole.size()) + " → " + std::to_string(damaged.size()) +
          " bytes, " + (accepted ? "opened" : "refused") + "; records held and where: \"" + HeldAndWhere(whole) +
          "\" → \"" + HeldAndWhere(damaged) + "\"");
    // The open of a damaged file may call it damaged, never by a path of the work folder; what it lost counts first.
    const bool before = damaged_;
    damaged_ = true;
    const std::optional<Finding> words = Words("open of a damaged file", opened);
    if (!accepted) {
        damaged_ = before;
        if (words) return words;
        if (Bytes(path_) != damaged) return Finding{"refused-file-changed", "the open refused a damaged file and changed it"};
        // The user puts the saved copy back.
        Write(path_, whole);
        if (!Open(opened)) return Finding{"own-file-refused", "the project the program saved did not open: " + opened};
        return std::nullopt;
    }
    CloseAllWorkFiles();
    const auto read = vrktest::WorkFolderBytes();
    std::vector<std::string> lost;
    for (const auto& [name, bytes] : undamaged) {
        if (!IsDesignFile(name)) continue;
        const auto it = read.find(name);
        if (it == read.end() || it->second.size() < bytes.size()) lost.push_back(name);
    }
    if (!Close(said)) return std::nullopt;
    // The sections lost at the open are lost for good once the close saves: the open was to refuse the file.
    const std::string saved = Bytes(path_);
    if (!lost.empty() && saved.size() < whole.size())
        return Finding{"saved-smaller", "a damaged file (" + std::to_string(damaged.size()) + " of " +
                                            std::to_string(whole.size()) + " bytes) opened without " + Joined(lost) +
                                            " and was saved as " + std::to_string(saved.size()) +
                                            " bytes; the open said: " + opened};
    if (words) return words;
    if (!Open(opened)) return Finding{"own-file-refused", "the project the program saved did not open: " + opened};
    return std::nullopt;
}

std::optional<Finding> SequenceRunner::Take(const Step& s)
{
    std::optional<Finding> f = TakeStep(s);
    // Every step ends as the user leaves it, its windows closed: a window
    // still open would stand over every later step, and over the next project.
    if (!f && CurrentWorkForm())
        f = Finding{"window-left-open", "after " + Text(s) + " the window of " +
                                            main_.ProjectWindow()->CurrentFormIDS().toStdString() +
                                            " stays open, its close refused"};
    return f;
}

std::optional<Finding> SequenceRunner::TakeStep(const Step& s)
{
    if (!IsBukkenOpen() && s.act != Act::Reopen && s.act != Act::Damage) return std::nullopt;
    switch (s.act) {
    case Act::Run: return RunChecked(s.item, s.yes);
    case Act::Reopen: return Reopen();
    case Act::Look: return Look(s.item);
    case Act::Pair: return Pair(s);
    case Act::Share: return Share(s);
    case Act::Pick:
    case Act::Count: return Row(s);
    case Act::Master: return Master(s);
    case Act::Cell: return Cell(s);
    case Act::Figure: return Figure(s);
    case Act::OwnMachineOut: return OwnMachineOut(s);
    case Act::Damage: return Damage(s);
    }
    return std::nullopt;
}

}  // namespace sequences
