// A count the user types in F15 or F16, then the capacity run (D14) again
// through its window, as a user does after a change elsewhere:
// - a count above the run's (a spare unit) stays, with no word, and the
//   estimate prices it;
// - a count below what the loads need is raised and the run names the row
//   with both counts; the next run, with nothing typed, says nothing;
// - a model picked and a count typed that meet the loads stay, listed
//   against the run's own choice;
// - a unit chosen as none stays out, listed with what the loads would
//   choose; given back to the run (「(負荷から選ぶ)」), it is chosen again.
#include "base/ByteLength.h"
#include "calc/capacity/ReplacedModels.h"
#include "calc/capacity/clsCalcKikiYouryou.h"
#include "calc/capacity/frmCalcKikiYouryou.h"
#include "calc/heatload/clsCalcNetuFuka.h"
#include "core/records/CostResultRecords.h"
#include "core/records/BukkenHeaderRecord.h"
#include "cost/initial/frmCalcInitialCost.h"
#include "platform/qt/vaSpread.h"
#include "shell/modMenuRule.h"
#include "tests/support/CapacityPages.h"
#include "tests/support/ProjectFixture.h"
#include "tests/support/RunEngine.h"
#include "tests/support/SampleTariffs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"

#include <QLabel>

#include <functional>
#include <string>
#include <vector>

namespace {

class TypedCountTest : public vrktest::ProjectFixture {
protected:
    void Prepare(const std::function<void(vrktest::ProjectBuilder&)>& build)
    {
        UseSampleMaster();
        build(Build());
        Build().KoujiKakeritu({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
        ScriptedMessages anyPrompt([](const std::string&) {});
        clsCalcNetuFuka loads;
        ASSERT_TRUE(vrktest::RunAndCommit(loads));
        Rerun();
    }

    // D14 through its window; the boxes it showed after the run.
    std::vector<std::string> Rerun()
    {
        ScriptedMessages anyBox([](const std::string&) {});
        for (int i = 0; i < 4; ++i) anyBox.AnswerMsgBox("", vb::vbOK);
        frmCalcKikiYouryou w;
        ShowWindow(&w);
        EXPECT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
        std::vector<std::string> said;
        for (const auto& p : anyBox.ShownPrompts()) said.push_back(p.prompt);
        EXPECT_FALSE(anyBox.StatusMessages().empty());
        if (!anyBox.StatusMessages().empty()) {
            EXPECT_NE(anyBox.StatusMessages().back().text.find("機器容量計算が完了しました"), std::string::npos);
        }
        return said;
    }

    // On plan's page of the group whose name holds `group` in F15 (or F16
    // with airSide), `act` on the grid and the window; saved on close.
    void OnPage(bool airSide, int plan, const char* group,
                const std::function<void(frmKikiYouryou&, vaSpread*)>& act)
    {
        EXPECT_TRUE(vrktest::OnCapacityPage(airSide, plan, group, [&](frmKikiYouryou& w) { act(w, w.Grid()); }))
            << group;
    }
    // The count shown on row r of that page.
    std::string Count(bool airSide, int plan, const char* group, int r)
    {
        std::string count;
        ScriptedPrompts none;
        OnPage(airSide, plan, group, [&](frmKikiYouryou&, vaSpread* g) { count = g->GetText(5, r); });
        return count;
    }
    // Types `count` into row r's count cell as a user does, then Enter.
    void Type(bool airSide, int plan, const char* group, int r, const char* count)
    {
        ScriptedPrompts none;
        OnPage(airSide, plan, group, [&](frmKikiYouryou&, vaSpread* g) {
            TypeIntoCell(g, 5, r, QString::fromUtf8(count));
            PressKey(g, Qt::Key_Return);
            EXPECT_EQ(g->GetText(5, r), count);
        });
    }

    // The units plan's estimate prices of the category named `name`.
    double Priced(int plan, const std::string& name) const
    {
        double units = 0;
        for (int type = 1; type <= CostResultRecords::KoujiTypes; ++type)
            for (int line = 0; line < CostResultRecords::UchiwakeLines; ++line) {
                const auto r = Read<InitialUchiwakeRecord>("INITIAL.WK" + std::to_string(plan),
                                                           CostResultRecords::InitialUchiwake(type, 1, line));
                if (Trim(r.BunruiName.Text()) == name) units += r.Suuryou.Value();
            }
        return units;
    }

    static std::string Said(const std::vector<std::string>& said, const char* heading)
    {
        for (const std::string& s : said)
            if (s.find(heading) != std::string::npos) return s;
        return {};
    }
};

// The Naha clinic's water chiller: the run's one unit, a spare typed beside it.
TEST_F(TypedCountTest, ASpareUnitTypedIsKeptByTheNextRunAndPriced)
{
    Prepare([](vrktest::ProjectBuilder& b) { b.NahaClinicProject(); });
    ASSERT_EQ(Count(false, 1, "チラー", 1), "1");
    Type(false, 1, "チラー", 1, "2");

    const std::vector<std::string> said = Rerun();
    EXPECT_EQ(Said(said, kRaisedCounts), "");
    EXPECT_EQ(Said(said, kReplacedModels), "");
    EXPECT_EQ(Count(false, 1, "チラー", 1), "2") << "the spare unit stays";
    // And again: the count stays the user's.
    Rerun();
    EXPECT_EQ(Count(false, 1, "チラー", 1), "2");
    {
        ScriptedMessages anyBox([](const std::string&) {});
        frmCalcInitialCost w;
        ShowWindow(&w);
        ASSERT_TRUE(w.cmdKeisanDo_Click());
        EXPECT_TRUE(CloseWindow(&w));
    }
    EXPECT_EQ(Priced(1, "水冷チラー"), 2);
}

// The five-storey office in Sapporo: plan 2's fan coils need three of the
// largest cassette for the heating load; two typed are raised and named.
TEST_F(TypedCountTest, ACountBelowTheLoadsIsRaisedAndNamedWithBothCounts)
{
    Prepare([](vrktest::ProjectBuilder& b) { b.FiveStoreyOfficeProject().Site(1, 1); });
    const std::string run = Count(true, 2, "ファンコイル", 1);
    ASSERT_FALSE(run.empty());
    const int need = std::stoi(run);
    ASSERT_GE(need, 2);
    const std::string fewer = std::to_string(need - 1), more = std::to_string(need + 1);
    Type(true, 2, "ファンコイル", 1, fewer.c_str());

    std::vector<std::string> said = Rerun();
    const std::string raised = Said(said, kRaisedCounts);
    EXPECT_NE(raised.find("プラン2 ﾒｲﾝ ファンコイルユニット"), std::string::npos) << raised;
    EXPECT_NE(raised.find(" × " + fewer + " → "), std::string::npos) << raised;
    EXPECT_NE(raised.find(" × " + run), std::string::npos) << raised;
    EXPECT_EQ(Count(true, 2, "ファンコイル", 1), run);
    // Raised, the count is the run's again: the next run says nothing of it.
    EXPECT_EQ(Said(Rerun(), kRaisedCounts), "");

    // One above is a spare, kept.
    Type(true, 2, "ファンコイル", 1, more.c_str());
    said = Rerun();
    EXPECT_EQ(Said(said, kRaisedCounts), "");
    EXPECT_EQ(Count(true, 2, "ファンコイル", 1), more);
}

// Typed in F16 as a user types it, a count short of the loads (0 counts
// one unit a room) is marked on the page, which says that the capacity run
// raises it: that run's stage waits for it, and no estimate is made on the
// count. The run repeated raises it and names both counts, and the project
// saved and opened again holds what the run gives once more. A count that
// meets the loads stands, with only the estimate to make again.
TEST_F(TypedCountTest, ACountShortOfTheLoadsWaitsForTheCapacityRun)
{
    Prepare([](vrktest::ProjectBuilder& b) { b.FiveStoreyOfficeProject().Site(1, 1); });
    const std::string run = Count(true, 2, "ファンコイル", 1);
    ASSERT_FALSE(run.empty());
    const int need = std::stoi(run);
    ASSERT_GE(need, 2);
    const auto stage = [&](int s) { return Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag(s).Text(); };
    for (const std::string& typed : {std::string("0"), std::to_string(need - 1), std::to_string(need + 1)}) {
        SCOPED_TRACE(testing::Message() << "typed " << typed);
        int shown = 0;
        bool noted = false, marked = false;
        {
            ScriptedPrompts none;
            OnPage(true, 2, "ファンコイル", [&](frmKikiYouryou& w, vaSpread* g) {
                TypeIntoCell(g, 5, 1, QString::fromStdString(typed));
                PressKey(g, Qt::Key_Return);
                shown = std::stoi(g->GetText(5, 1));
                noted = w.LeftOutNote()->isVisible() && w.LeftOutNote()->text().contains(QString::fromUtf8(kCountShortNote));
                marked = w.Page().Rows.at(0).CountShort;
            });
        }
        if (typed == "0") {
            EXPECT_GE(shown, 1) << "one unit a room";
        }
        const bool shortOfLoads = shown < need;
        EXPECT_EQ(noted, shortOfLoads);
        EXPECT_EQ(marked, shortOfLoads);
        EXPECT_EQ(stage(4), shortOfLoads ? "0" : "1");
        EXPECT_EQ(stage(5), "0");
        EXPECT_EQ(UnavailableReason(FindWorkItem("D21"), true, ReadMenuRuleInputs().StageFlags, true).empty(),
                  !shortOfLoads);

        const std::string raised = Said(Rerun(), kRaisedCounts);
        EXPECT_EQ(raised.find(" × " + std::to_string(shown) + " → " ) != std::string::npos, shortOfLoads) << raised;
        EXPECT_EQ(Count(true, 2, "ファンコイル", 1), shortOfLoads ? run : std::to_string(shown));
        EXPECT_EQ(stage(4), "1");
        const std::string kept = ReadFile(App().WorkDir + "KUUYOU.WK2");
        ASSERT_TRUE(SaveAndReopen("typed.vrk"));
        EXPECT_EQ(Said(Rerun(), kRaisedCounts), "");
        EXPECT_EQ(ReadFile(App().WorkDir + "KUUYOU.WK2"), kept) << "the run repeated gives what the project holds";
    }
}

// The Naha office's heat-pump chiller: another model picked and a count
// typed; the run keeps both while they meet the loads and lists the row
// against its own choice.
TEST_F(TypedCountTest, AModelPickedIsKeptAndListedAndANoneStaysUntilGivenBack)
{
    Prepare([](vrktest::ProjectBuilder& b) { b.FiveStoreyOfficeProject().Site(7, 1); });
    std::string runCount;
    {
        ScriptedPrompts none;
        OnPage(false, 1, "ヒートポンプ", [&](frmKikiYouryou& w, vaSpread* g) {
            runCount = g->GetText(5, 1);
            PickComboEntry(g, 3, 1, w.Page().Rows[0].Model - 1);
            TypeIntoCell(g, 5, 1, QStringLiteral("9"));
            PressKey(g, Qt::Key_Return);
        });
    }
    ASSERT_FALSE(runCount.empty());
    std::vector<std::string> said = Rerun();
    const std::string kept = Said(said, kKeptChoices);
    const std::size_t line = kept.find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: ");
    ASSERT_NE(line, std::string::npos) << kept;
    const std::string named = kept.substr(line, kept.find("\r\n", line) - line);
    EXPECT_NE(named.find("kW × 9 (負荷から選ぶと "), std::string::npos) << named;
    EXPECT_EQ(named.substr(named.size() - (" × " + runCount + ")").size()), " × " + runCount + ")") << named;
    EXPECT_EQ(Said(said, kReplacedModels), "");
    EXPECT_EQ(Said(said, kRaisedCounts), "");
    EXPECT_EQ(Count(false, 1, "ヒートポンプ", 1), "9");

    // Chosen as none, the unit stays out, with what the loads would choose.
    {
        ScriptedPrompts none;
        OnPage(false, 1, "ヒートポンプ", [&](frmKikiYouryou&, vaSpread* g) { PickComboEntry(g, 3, 1, 0); });
    }
    said = Rerun();
    EXPECT_NE(Said(said, kKeptNone).find("プラン1 ﾒｲﾝ 空冷ヒートポンプチラー: (なし) (負荷から選ぶと "), std::string::npos)
        << Said(said, kKeptNone);
    EXPECT_EQ(Said(said, kReplacedModels), "");
    EXPECT_EQ(Count(false, 1, "ヒートポンプ", 1), "");
    // Given back to the run, it is chosen from the loads again.
    {
        ScriptedPrompts none;
        OnPage(false, 1, "ヒートポンプ", [&](frmKikiYouryou& w, vaSpread* g) {
            PickComboEntry(g, 3, 1, w.Page().Rows[0].FromLoadsEntry());
        });
    }
    said = Rerun();
    EXPECT_EQ(Said(said, kKeptNone), "");
    EXPECT_EQ(Said(said, kReplacedModels), "");
    EXPECT_EQ(Count(false, 1, "ヒートポンプ", 1), runCount);
}

}  // namespace
