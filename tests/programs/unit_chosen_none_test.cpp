// A unit chosen as "(なし)" in F15 or F16, as a user chooses it, for every
// kind of unit (a chiller beside an ice tank or not, gas and oil boilers, an
// absorption chiller-heater, a heat-pump chiller, a multi-split outdoor
// unit, an air handler and an outdoor-air unit), then the estimate (D21),
// the running cost (D23) and every view, page and export of the plan's
// totals:
// - the page marks the row and says, before any run, that the costs go
//   without it; its total row shows that no capacity meets the load;
// - D21 names the unit with the window that mends it and leaves out with it
//   exactly what only it needed: the lines priced before and not after,
//   worked out here from the two estimates, are the ones it names, and
//   nothing else leaves the estimate (a plant left out keeps its air side);
//   no internal code and no phase error in any box;
// - D23 names the same, and charges the plan's fans and air handlers;
// - F22, F24, F26, the printed pages (one PDF) and the text exports mark
//   the plan "(不完全)", and only that plan.
#include "base/ByteLength.h"
#include "base/cp932.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/capacity/frmKuuchoukiNouryokuSettei.h"
#include "calc/capacity/frmNetugenYouryouSettei.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/ScriptedProgress.h"
#include "core/modGlobal.h"
#include "core/records/CostResultRecords.h"
#include "core/records/LoadResultRecords.h"
#include "core/records/SystemRecords.h"
#include "cost/compare/frmEnergyHi.h"
#include "cost/compare/frmHikakuhyou.h"
#include "cost/initial/IncompletePlans.h"
#include "cost/initial/clsCalcInitialCost.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "cost/initial/frmInitialCost.h"
#include "cost/running/frmCalcRunningCost.h"
#include "platform/qt/vaSpread.h"
#include "reports/menu/ReportPrinterQt.h"
#include "reports/menu/frmPrintMenu.h"
#include "reports/text/ReportTextOut.h"
#include "core/MainWindowServices.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/LeftOutRecount.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct NoneCase {
    const char* name;
    std::function<void(vrktest::ProjectBuilder&)> build;
    int plans, plan;
    bool airSide;       // the unit is F16's, else F15's
    const char* group;  // a word of the group list entry whose page holds the unit
    int row;            // its row on that page
    const char* unit;   // the unit as D21 and D23 name it, after "プランn ﾒｲﾝ "
    const char* kind;   // its category's name
    bool storage = false;
    bool stores = false;  // the tank stores while the unit is there
    bool alone = true;    // the plan's only unit of its kind
};

class NoMain : public MainWindowServices {
public:
    void SetDoingMenuEnabled(bool) override {}
    bool SaveBukkenFile() override { return true; }
    void RefreshMenu() override {}
};

std::string Joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts) all += t + "\n";
    return all;
}

class UnitChosenNoneTest : public vrktest::ProjectFixture, public ::testing::WithParamInterface<NoneCase> {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        GetParam().build(Build());
        Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        Build().BukkenName("テスト物件");
        // The comparison's headings, as F26 saves them.
        Build().ComparisonItems({});
        App().BukkenDir = Root().string() + "/";
        App().CurrentBukkenFile = App().BukkenDir + "テスト.vrk";
        SetMainServices(&main_);
        vrktest::AnnualMethodOnSampleContracts(Build(), GetParam().plans);
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
    void TearDown() override
    {
        SetMainServices(nullptr);
        ProjectFixture::TearDown();
    }

    // The categories priced on the plan's estimate, by line name, with
    // their quantities summed over the lines.
    std::map<std::string, double> PricedQuantities() const
    {
        std::map<std::string, double> quantities;
        const std::string file = "INITIAL.WK" + std::to_string(GetParam().plan);
        for (int type = 1; type <= CostResultRecords::KoujiTypes; ++type)
            for (int system = 1; system <= 2; ++system)
                for (int line = 0; line < CostResultRecords::UchiwakeLines; ++line) {
                    const auto r = Read<InitialUchiwakeRecord>(file, CostResultRecords::InitialUchiwake(type, system, line));
                    // Lump sums (式) are the totals' own lines, not a category's.
                    if (r.Suuryou.Value() > 0 && Trim(r.SuuryouTani.Text()) != "式")
                        quantities[Trim(r.BunruiName.Text())] += r.Suuryou.Value();
                }
        return quantities;
    }
    std::set<std::string> PricedLines() const
    {
        std::set<std::string> names;
        for (const auto& [name, q] : PricedQuantities()) names.insert(name);
        return names;
    }

    // "(なし)" picked on the unit's row of its capacity page, `before` and
    // `after` called on the page around the pick; the page closed, saved.
    void LeaveTheUnitOut(const std::function<void(frmKikiYouryou&)>& before = {},
                         const std::function<void(frmKikiYouryou&)>& after = {})
    {
        const NoneCase& c = GetParam();
        ScriptedPrompts none;
        ASSERT_TRUE(vrktest::OnCapacityPage(c.airSide, c.plan, c.group, [&](frmKikiYouryou& window) {
            if (before) before(window);
            PickComboEntry(window.Grid(), 3, c.row, 0);
            if (after) after(window);
        })) << c.group;
    }

    // D21 through its window; what it showed, and its status line.
    std::pair<std::string, std::string> Estimate()
    {
        ScriptedMessages anyBox([](const std::string&) {});
        for (int i = 0; i < 4; ++i) anyBox.AnswerMsgBox("", vb::vbOK);
        frmCalcInitialCost w;
        ShowWindow(&w);
        EXPECT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
        std::vector<std::string> shown;
        for (const auto& p : anyBox.ShownPrompts()) shown.push_back(p.prompt);
        return {Joined(shown), StatusLines(anyBox)};
    }
    // D23 likewise.
    std::pair<std::string, std::string> RunningCost()
    {
        ScriptedMessages anyBox([](const std::string&) {});
        for (int i = 0; i < 4; ++i) anyBox.AnswerMsgBox("", vb::vbOK);
        frmCalcRunningCost w;
        ShowWindow(&w);
        EXPECT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
        std::vector<std::string> shown;
        for (const auto& p : anyBox.ShownPrompts()) shown.push_back(p.prompt);
        return {Joined(shown), StatusLines(anyBox)};
    }
    static std::string StatusLines(const ScriptedMessages& messages)
    {
        std::vector<std::string> lines;
        for (const auto& m : messages.StatusMessages()) lines.push_back(m.text);
        return Joined(lines);
    }

    // The notice line that begins "<kind>が計上されていないため、".
    static std::string LeftOutWithLine(const std::string& said, const std::string& kind)
    {
        const std::string head = kind + "が計上されていないため、";
        const std::size_t at = said.find(head);
        if (at == std::string::npos) return {};
        const std::size_t from = at + head.size();
        return said.substr(from, said.find('\n', from) - from);
    }
    // The names of its items ("開放式冷却塔 1台 (1,200,000円)" is 開放式冷却塔)
    // before `end`: those gone ("も計上されていません") or those fewer
    // ("に減っています").
    static std::set<std::string> ItemNames(const std::string& line, const std::string& end)
    {
        const std::size_t to = line.find(end);
        if (to == std::string::npos) return {};
        std::string part = line.substr(0, to);
        if (const std::size_t stop = part.rfind("。"); stop != std::string::npos) part.erase(0, stop + 3);
        std::set<std::string> names;
        std::size_t from = 0;
        while (from < part.size()) {
            std::size_t dot = part.find("・", from);
            if (dot == std::string::npos) dot = part.size();
            const std::string item = part.substr(from, dot - from);
            names.insert(item.substr(0, item.find(' ')));
            from = dot + 3;
        }
        return names;
    }
    static std::set<std::string> NamedWith(const std::string& said, const std::string& kind)
    {
        return ItemNames(LeftOutWithLine(said, kind), "も計上されていません");
    }
    static std::set<std::string> NamedFewer(const std::string& said, const std::string& kind)
    {
        return ItemNames(LeftOutWithLine(said, kind), "に減っています");
    }

    // The plan's note, on the plan shown: whole within its label (every line
    // of it as the label lays it out fits its width and height), the label
    // inside the window and over nothing else of it. Shown once under an X
    // server: VRK_SHOTS=<folder>.
    void ShowsWholeNote(QWidget* w, QLabel* note, int plan, const char* name)
    {
        // At the size the main window's area gives it (the work windows open maximized).
        w->resize(1000, 720);
        ProcessEvents();
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("cmbPlan"));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(plan - 1);
        emit combo->activated(plan - 1);
        ProcessEvents();
        ASSERT_TRUE(note->isVisible());
        const QFontMetrics metrics(note->font());
        const QRect room = note->contentsRect();
        const QRect needed =
            metrics.boundingRect(room, int(note->alignment()) | (note->wordWrap() ? int(Qt::TextWordWrap) : 0),
                                 note->text());
        EXPECT_LE(needed.width(), room.width()) << name;
        EXPECT_LE(needed.height(), room.height()) << name;
        const QRect area = note->geometry();
        EXPECT_TRUE(note->parentWidget()->rect().contains(area)) << name;
        for (QWidget* other : note->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != note && other->isVisible() && other->geometry().intersects(area))
                ADD_FAILURE() << name << " over " << other->objectName().toStdString();
        if (const char* shots = std::getenv("VRK_SHOTS")) {
            const QPixmap shot = w->grab();
            EXPECT_TRUE(shot.save(QString::fromUtf8(shots) + "/" + name + "-" + QString::fromUtf8(GetParam().name) +
                                      ".png",
                                  "PNG"));
        }
    }

    NoMain main_;
};

TEST_P(UnitChosenNoneTest, IsNamedWithWhatGoesWithItAndThePlanIsMarkedIncompleteWhereverItsTotalsShow)
{
    const NoneCase& c = GetParam();
    const std::string plan = "プラン" + std::to_string(c.plan);
    Estimate();
    const std::set<std::string> before = PricedLines();
    const auto filesBefore = vrktest::WorkFolderBytes();
    ASSERT_EQ(before.count(c.kind), 1u) << c.kind << " priced with the unit";

    // The user chooses "(なし)" on the unit's row; the page says at once what it means.
    ASSERT_NO_FATAL_FAILURE(LeaveTheUnitOut(
        [&](frmKikiYouryou& window) {
            EXPECT_GT(window.Grid()->ComboCurSel(3, c.row), 0);
            EXPECT_FALSE(window.LeftOutNote()->isVisible());
            // The tank's note is the heat-source page's (a room's page has a note of its own).
            if (!c.airSide) {
                EXPECT_EQ(window.Note()->isVisible(), c.stores) << "the note says what the tank stores";
            }
        },
        [&](frmKikiYouryou& window) {
            EXPECT_TRUE(window.Page().Rows[std::size_t(c.row - 1)].LeftOut);
            EXPECT_TRUE(window.LeftOutNote()->isVisible()) << "said before any run";
            const int total = window.Page().RowCount() + 1;
            if (c.alone) {
                EXPECT_EQ(window.Grid()->GetText(5, total), "0") << "no unit, not a column that does not apply";
            }
            if (!c.airSide) {
                EXPECT_FALSE(window.Note()->isVisible()) << "nothing charges the tank";
            }
        }));
    EXPECT_TRUE(IsPlanIncomplete(c.plan));

    // D21: the unit named with the window to mend it, and what goes with it.
    const auto [estimateSaid, estimateStatus] = Estimate();
    const std::set<std::string> after = PricedLines();
    // The other plans' results byte-identical: only the plan's own files moved
    // (and the run's record of what it read of the master, one for all plans).
    for (const std::string& name : vrktest::ChangedWorkFiles(filesBefore, vrktest::WorkFolderBytes()))
        if (name.rfind("MREAD", 0) != 0) {
            EXPECT_EQ(name.back(), char('0' + c.plan)) << name;
        }
    SCOPED_TRACE(estimateSaid);
    // Kept in the XML report (--gtest_output=xml) for the reader of a run.
    RecordProperty("D21", estimateSaid);
    EXPECT_NE(estimateSaid.find(plan + " ﾒｲﾝ " + c.unit), std::string::npos);
    EXPECT_NE(estimateSaid.find(std::string(c.unit) + " 機種が (なし) のため計上していません。" +
                                (c.airSide ? "「空調機能力」" : "「熱源機器容量」") + "の画面で機種を選んでください。"),
              std::string::npos);
    for (const char* never : {"分類コード", "エラーのため", "BunruiCode", "レコード"})
        EXPECT_EQ(estimateSaid.find(never), std::string::npos) << never;
    EXPECT_NE(estimateStatus.find("見積は不完全です。"), std::string::npos) << estimateStatus;
    // Worked out here: the lines priced with the unit and not without it.
    std::set<std::string> lost;
    for (const std::string& name : before)
        if (after.count(name) == 0 && name != c.kind) lost.insert(name);
    EXPECT_EQ(after.count(c.kind), c.alone ? 0u : 1u);
    EXPECT_EQ(NamedWith(estimateSaid, c.kind), lost) << "named: what only the unit needed";
    // And what stays smaller without it: the categories priced both times,
    // fewer after or of a smaller size (a pump of the same count, cheaper).
    const std::string initial = "INITIAL.WK" + std::to_string(c.plan);
    const vrktest::RecountedLines linesBefore = vrktest::RecountLines(filesBefore.at(initial), 1);
    const vrktest::RecountedLines linesAfter = vrktest::RecountLines(ReadFile(WorkPath(initial)), 1);
    std::set<std::string> fewer;
    for (const auto& [name, a] : linesAfter)
        if (linesBefore.count(name) && name != c.kind &&
            (a.Quantity < linesBefore.at(name).Quantity || a.Amount < linesBefore.at(name).Amount))
            fewer.insert(name);
    EXPECT_EQ(NamedFewer(estimateSaid, c.kind), fewer) << "named: what stays, smaller";
    // Each with the quantities and yen the estimate's own lines lost, recounted by hand.
    const std::set<std::string> lostItems = vrktest::LostItems(linesBefore, linesAfter, c.kind);
    EXPECT_EQ(vrktest::NamedItems(estimateSaid, c.kind), lostItems);
    {
        std::string names;
        for (const std::string& n : lost) names += n + " ";
        RecordProperty("LeftOut", names);
    }
    // The plant left out keeps its air side: air handlers, their ducts and fans stay.
    for (const char* kept : {"空調機", "外調機", "送風機", "角ダクト"})
        if (before.count(kept) && std::string(kept) != c.kind) {
            EXPECT_EQ(after.count(kept), 1u) << kept;
        }
    if (c.storage && !c.airSide) {
        EXPECT_EQ(Read<NetuyouChikunetuRecord>("NETUYOU.WK" + std::to_string(c.plan), 1).ChikunetusouYouryou.Int(), 0);
    }
    // What D23 checks the energy list against: the estimate's listing is the list it wrote.
    {
        const auto files = vrktest::WorkFolderBytes();
        clsCalcInitialCost estimate;
        ScriptedProgress progress;
        int16_t position = 1;
        std::array<std::string, 3> lists;
        ASSERT_TRUE(estimate.ListEnergyUsers(progress, clsCalcInitialCost::ListingGaugeCount(), position, lists));
        EXPECT_EQ(lists[std::size_t(c.plan - 1)], ReadFile(WorkPath("RCCBLIST.WK" + std::to_string(c.plan))));
        EXPECT_EQ(vrktest::ChangedWorkFiles(files, vrktest::WorkFolderBytes()), std::vector<std::string>{});
    }

    // D23: the same words, and not called complete.
    const auto [runningSaid, runningStatus] = RunningCost();
    RecordProperty("D23", runningSaid);
    EXPECT_NE(runningSaid.find(plan + " ﾒｲﾝ " + c.unit + " 機種が (なし) のため計上していません。"), std::string::npos)
        << runningSaid;
    EXPECT_EQ(NamedWith(runningSaid, c.kind), lost) << runningSaid;
    EXPECT_EQ(vrktest::NamedItems(runningSaid, c.kind), lostItems);
    EXPECT_NE(runningStatus.find("は完了しましたが、ランニングコストは不完全です。"), std::string::npos)
        << runningStatus << "\n" << runningSaid;
    // The plan's fans and air handlers are charged: its energy cost is not nothing.
    EXPECT_GT(Read<SougouPRecord>("SOUGOUP.WK" + std::to_string(c.plan), 1).EnergyHi.Value(), 0);

    // F22: the plan's estimate marked; the others not.
    {
        ScriptedPrompts none;
        frmInitialCost w;
        ShowWindow(&w);
        for (int p = 1; p <= c.plans; ++p) {
            w.cmbPlan->setCurrentIndex(p - 1);
            emit w.cmbPlan->activated(p - 1);
            ProcessEvents();
            EXPECT_EQ(w.lblIncomplete->isVisible(), p == c.plan) << p;
            EXPECT_EQ(w.ssInitialCost->GetText(1, InitialCostView::TotalRow).find("不完全") != std::string::npos,
                      p == c.plan);
        }
        ShowsWholeNote(&w, w.lblIncomplete, c.plan, "f22");
        EXPECT_TRUE(CloseWindow(&w));
    }
    // F24.
    {
        ScriptedPrompts none;
        frmEnergyHi w;
        ShowWindow(&w);
        for (int p = 1; p <= c.plans; ++p) {
            w.cmbPlan->setCurrentIndex(p - 1);
            emit w.cmbPlan->activated(p - 1);
            ProcessEvents();
            EXPECT_EQ(w.lblIncomplete->isVisible(), p == c.plan) << p;
            // Its total row too.
            EXPECT_EQ(w.pnlTotal->text().contains(QString::fromUtf8(kIncompleteTag)), p == c.plan) << p;
        }
        ShowsWholeNote(&w, w.lblIncomplete, c.plan, "f24");
        EXPECT_TRUE(CloseWindow(&w));
    }
    // F26: over the plan's column and beside its three cost figures.
    {
        ScriptedPrompts none;
        frmHikakuhyou w;
        ShowWindow(&w);
        for (int p = 1; p <= c.plans; ++p) {
            EXPECT_EQ(w.ssSystem->GetText(p, 0).find(kIncompleteTag) != std::string::npos, p == c.plan) << p;
            // The three costs and the machine room.
            for (int r = 1; r <= 4; ++r)
                EXPECT_EQ(w.ssHyouka->GetText(p, r).find(kIncompleteTag) != std::string::npos, p == c.plan)
                    << p << " " << r;
        }
        // Shown once under an X server: VRK_SHOTS=<folder> xvfb-run -a build/tests/programs_tests --gtest_filter=...
        if (const char* shots = std::getenv("VRK_SHOTS")) {
            // At the size the main window's area gives it.
            w.resize(1000, 720);
            ProcessEvents();
            const QPixmap shot = w.grab();
            EXPECT_TRUE(shot.save(QString::fromUtf8(shots) + "/f26-" + QString::fromUtf8(c.name) + ".png", "PNG"))
                << shot.width() << "x" << shot.height();
        }
        EXPECT_TRUE(CloseWindow(&w));
    }
    // The text exports of the plans' totals.
    PrintChoices choices;
    choices.DateMode = 2;
    for (int k = 0; k < 3; ++k) choices.Plans[k][std::size_t(c.plan - 1)] = 1;
    const std::string mark = cp932::ToSjis(kIncompleteTag);
    for (int kind : {4, 5, 6, 7, 8}) {
        std::unique_ptr<ReportTextOut> out = CreateTextOutKind(kind);
        ScriptedProgress progress;
        ASSERT_TRUE(out->OutputText(progress, App().BukkenDir, choices)) << kind;
        std::ifstream in(out->FileName(App().BukkenDir), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NE(bytes.find(mark), std::string::npos) << out->Title();
    }
    // The printed pages, into one PDF: every page of the plan's totals marked.
    if (!reportprinter::HasPrinter()) {
        frmPrintMenu w;
        ShowWindow(&w);
        for (int kind = 2; kind <= 8; ++kind) ClickWidget(w.chkPrintItem[std::size_t(kind)]);
        for (auto* boxes : {&w.chkPlan1, &w.chkPlan2})
            for (int p = 1; p <= 3; ++p) {
                QCheckBox* box = (*boxes)[std::size_t(p - 1)];
                if (box->isEnabled() && box->isChecked() != (p == c.plan)) ClickWidget(box);
            }
        {
            ScriptedPrompts prompts;
            ClickButton(&w, QStringLiteral("印刷"));
        }
        CloseWindow(&w);
        const std::string pdf = App().BukkenDir + "テスト.pdf";
        ASSERT_TRUE(std::filesystem::exists(pdf));
        const std::string txt = (Root() / "out.txt").string();
        RunProgram("/usr/bin/pdftotext", {pdf, txt}, Root().string(), Root());
        std::ifstream in(txt);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        std::stringstream pages(text);
        std::string page;
        int marked = 0, shown = 0;
        while (std::getline(pages, page, '\f')) {
            // A page a note goes on to carries no totals.
            if (Trim(page).empty() || page.find("（続き）") != std::string::npos) continue;
            ++shown;
            std::string packed = page;
            packed.erase(std::remove_if(packed.begin(), packed.end(), [](char ch) { return ch == ' ' || ch == '\n'; }),
                         packed.end());
            if (packed.find(kIncompleteTag) != std::string::npos)
                ++marked;
            else
                ADD_FAILURE() << "a page without the mark:\n" << page.substr(0, 400);
        }
        EXPECT_GE(shown, 7);
        EXPECT_EQ(marked, shown);
    }
}

// The capacity run made again keeps the unit out and writes the plan's rows
// as the page saved them: beside a tank, with the loads of a tank nothing
// charges (the full peak), as the page shows them and the estimate prices it.
TEST_P(UnitChosenNoneTest, TheCapacityRunAgainWritesTheRowsAsThePageSavedThem)
{
    const NoneCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(LeaveTheUnitOut());
    const auto saved = vrktest::WorkFolderBytes();
    {
        ScriptedMessages anyBox([](const std::string&) {});
        for (int i = 0; i < 4; ++i) anyBox.AnswerMsgBox("", vb::vbOK);
        clsCalcKikiYouryou capacity;
        ASSERT_TRUE(vrktest::RunAndCommit(capacity));
    }
    const auto again = vrktest::WorkFolderBytes();
    for (const char* file : {"NETUYOU.WK", "KUUYOU.WK"}) {
        const std::string name = file + std::to_string(c.plan);
        const std::string& a = saved.at(name);
        const std::string& b = again.at(name);
        ASSERT_EQ(a.size(), b.size()) << name;
        for (std::size_t at = 0; at < a.size(); at += 40)
            EXPECT_EQ(b.substr(at, 40), a.substr(at, 40)) << name << " record " << at / 40 + 1;
    }
}

// Five storeys in Naha: plan 1 a heat-pump chiller, air handlers and a roof
// outdoor-air unit; plan 2 a gas absorber; plan 3 multi-split outdoor units
// (under the class the master gives them) with outdoor-air units.
void NahaOffice(vrktest::ProjectBuilder& b)
{
    b.FiveStoreyOfficeProject().Site(7, 1);
    NetugenSystemRecord multi = b.Read<NetugenSystemRecord>("SYSTEM.WK3", SystemRecords::NetugenMain);
    multi.NetugenSystemKubunID.SetInt(5);
    b.NetugenSystem(3, SystemRecords::NetugenMain, multi);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnitChosenNoneTest,
    ::testing::Values(
        // The Naha clinic's water chiller with its tower and their water.
        NoneCase{"Chiller", [](vrktest::ProjectBuilder& b) { b.NahaClinicProject(); }, 2, 1, false, "チラー", 1,
                 "水冷チラー", "水冷チラー"},
        // The same beside an ice tank it leaves nothing to store.
        NoneCase{"ChillerBesideIdleTank", [](vrktest::ProjectBuilder& b) { b.NahaClinicProject(); }, 2, 2, false,
                 "チラー", 1, "水冷チラー", "水冷チラー", true, false},
        // The Sendai school's chiller beside a tank that stores.
        NoneCase{"ChillerBesideStoringTank", [](vrktest::ProjectBuilder& b) { b.SendaiSchoolProject(); }, 2, 2,
                 false, "チラー", 1, "水冷チラー", "水冷チラー", true, true},
        // The Sapporo clinic's steam boilers: gas in plan 1, oil in plan 2.
        NoneCase{"GasBoiler", [](vrktest::ProjectBuilder& b) { b.SapporoClinicGasAndOilProject(); }, 2, 1, false,
                 "ボイラ", 1, "蒸気ボイラ(ガス)", "蒸気ボイラ(ガス)"},
        NoneCase{"OilBoiler", [](vrktest::ProjectBuilder& b) { b.SapporoClinicGasAndOilProject(); }, 2, 2, false,
                 "ボイラ", 1, "蒸気ボイラ(油)", "蒸気ボイラ(油)"},
        // The Naha office: its gas absorber, the plan's only heat source;
        // its heat-pump chiller; a multi-split outdoor unit; the roof's
        // outdoor-air unit.
        NoneCase{"Absorber", NahaOffice, 3, 2, false, "吸収", 1, "吸収式冷温水機(ガス)", "吸収式冷温水機(ガス)"},
        NoneCase{"HeatPumpChiller", NahaOffice, 3, 1, false, "ヒートポンプ", 1, "空冷ヒートポンプチラー",
                 "空冷ヒートポンプチラー"},
        // One of plan 3's outdoor units: its indoor units, their refrigerant
        // pipes and drains go with it; the other systems' stay.
        NoneCase{"MultiSplitOutdoorUnit", NahaOffice, 3, 3, false, "マルチ", 1, "ビル用マルチ室外機 1F 系統1",
                 "ビル用マルチ室外機", false, false, false},
        NoneCase{"OutdoorAirUnit", NahaOffice, 3, 1, true, "外調機", 1, "外調機 RF 系統1", "外調機"},
        // One room's fan coils: the room's pipes and drains go with them.
        NoneCase{"FanCoil", NahaOffice, 3, 1, true, "ファンコイルユニット", 1,
                 "ファンコイルユニット天井カセット形 1F 会議室", "ファンコイルユニット天井カセット形", false, false,
                 false},
        // The Naha clinic's air handler.
        NoneCase{"AirHandler", [](vrktest::ProjectBuilder& b) { b.NahaClinicProject(); }, 2, 1, true, "空調機", 1,
                 "空調機 1F 系統1", "空調機"}),
    [](const ::testing::TestParamInfo<NoneCase>& info) { return std::string(info.param.name); });

}  // namespace
