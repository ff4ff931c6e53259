// A project whose climate region its user added to their own master (盛岡,
// region 8), built and run on that master, saved, then opened on the sample
// master, which lacks the region: the open names it, every run that reads
// the region refuses whole by that name and writes nothing (the estimate
// reads it for the storeys of a multi-storey row priced apart), the building
// overview shows it and its unedited close changes nothing. The region
// registered again, the runs give what they gave before.
#include "tests/programs/MissingRegionFixture.h"

#include <algorithm>
#include <cstddef>

namespace {

using namespace regiontest;

TEST_F(MissingRegionTest, TheRegionIsNamedAtOpenByEveryRunAndByTheOverviewAndNothingChanges)
{
    const std::string notice =
        "気象地区 盛岡 (8) がマスターにありません。\r\n\r\n"
        "気象地区を使う計算 (熱負荷計算・機器容量計算・ランニングコスト計算など) は実行できません。\r\n"
        "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で 盛岡 を番号 8 で登録してください。";
    std::vector<ScriptedMessages::Shown> shown = Open(true);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].prompt, notice);
    EXPECT_EQ(shown[0].style, vb::vbExclamation);

    // The overview shows the stored region and closes without a word,
    // writing nothing; the project is closed as it was opened.
    const std::string saved = ReadFile(path);
    const auto files = vrktest::WorkFolderBytes();
    {
        ScriptedPrompts prompts;
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        EXPECT_EQ(f01.cmbKisyouChiku->currentIndex(), -1);
        EXPECT_EQ(f01.cmbKisyouChiku->placeholderText().toStdString(), "盛岡 (8) がマスターにありません");
        EXPECT_EQ(f01.cmbKisyouChiku->findText(QString::fromUtf8("盛岡")), -1) << "offered by no entry";
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "盛岡");
        EXPECT_TRUE(CloseWindow(&f01));
        EXPECT_TRUE(prompts.ShownPrompts().empty());
    }
    EXPECT_EQ(Changed(files), "") << "stage flags included";
    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_TRUE(ReadFile(path) == saved);

    // Each run, from its window: refused by the region's name, no result written, no phase left out.
    shown = Open(true);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].prompt, notice) << "named at every open";
    const std::string refusal = MissingClimateRegionRefusal(kMorioka);
    EXPECT_EQ(refusal, "気象地区 盛岡 (8) がマスターにありません。\r\n\r\n"
                       "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で 盛岡 を番号 8 で登録してください。");
    const RunWindow runs[] = {
        {"D11", [] { return new frmCalcNetuFuka; }},
        {"D14", [] { return new frmCalcKikiYouryou; }},
        {"D21", [] { return new frmCalcInitialCost; }},
        {"D23", [] { return new frmCalcRunningCost; }},
    };
    for (const RunWindow& r : runs) {
        SCOPED_TRACE(r.item);
        std::unique_ptr<frmCalcWindow> w(r.make());
        ShowWindow(w.get());
        auto files = vrktest::WorkFolderBytes();
        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox(refusal, vb::vbOK);
            EXPECT_FALSE(w->cmdKeisanDo_Click());
            ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
            EXPECT_EQ(prompts.ShownPrompts()[0].prompt, refusal);
        }
        // Nothing written but its stage, left undone; what D23's window
        // stored for the run (the settings it shows) put back.
        LeaveUndone(files, w->Config().Stage.Flag);
        EXPECT_EQ(Changed(files), "") << "nothing run, nothing written";
        ScriptedMessages anyPrompt([](const std::string&) {});
        EXPECT_TRUE(CloseWindow(w.get()));
    }
    // The heat-source capacities are corrected at the region's design temperatures: F15 names it too.
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(refusal, vb::vbOK);
        frmNetugenYouryouSettei f15;
        ShowWindow(&f15);
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
        ScriptedMessages anyPrompt([](const std::string&) {});
        EXPECT_TRUE(CloseWindow(&f15));
    }
    ScriptedMessages anyPrompt([](const std::string&) {});
    ASSERT_TRUE(main->CloseBukkenFile());

    // The step, as the notice says it: 盛岡 registered under number 8. Nothing is said
    // of it at open, and every run gives what it gave on the earlier master.
    Sql(kMoriokaSql);
    EXPECT_EQ(Open(false).size(), 1u) << "the class question alone";
    ASSERT_TRUE(vrktest::RunToTheEstimate());
    ASSERT_TRUE(RunRunning());
    const auto after = Results();
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name;
}

// Each page of a capacity window as the user steps through its list: the
// first column (the unit's storey and number, or its room's storeys) and
// the corrected capacity, and whether the model cell can be picked.
struct ShownPages {
    std::vector<std::string> Places, Capacities;
    bool Pickable = false;
};

template <class Window>
ShownPages ShowPagesOf(const char* listName, const char* grid, const std::string& refusal)
{
    ShownPages out;
    ScriptedPrompts prompts;
    if (!refusal.empty()) prompts.AnswerMsgBox(refusal, vb::vbOK);
    Window w;
    ShowWindow(&w);
    EXPECT_EQ(prompts.ShownPrompts().size(), refusal.empty() ? 0u : 1u);
    auto* list = w.template findChild<QComboBox*>(QString::fromLatin1(listName));
    auto* g = w.template findChild<vaSpread*>(QString::fromLatin1(grid));
    EXPECT_TRUE(list && g);
    if (!list || !g) return out;
    for (int entry = 0; entry < list->count(); ++entry) {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
        ProcessEvents();
        for (int row = 1; row < g->MaxRows(); ++row) {
            out.Places.push_back(g->GetText(0, row));
            out.Capacities.push_back(g->GetText(4, row));
            out.Pickable = out.Pickable || !g->LockedAt(3, row);
        }
    }
    ScriptedMessages anyPrompt([](const std::string&) {});
    EXPECT_TRUE(CloseWindow(&w));
    return out;
}

// While the region is refused, F15 and F16 show every unit where it stands
// (its storeys and number, never the roof's) and no capacity corrected for
// a climate the project does not have, and take no pick; the region
// registered again, they show the same places with the corrected capacities.
TEST_F(MissingRegionTest, TheCapacityWindowsShowNoFigureOfAnotherClimateWhileTheRegionIsRefused)
{
    Open(true);
    const std::string refusal = MissingClimateRegionRefusal(kMorioka);
    const auto files = vrktest::WorkFolderBytes();
    const ShownPages f15 = ShowPagesOf<frmNetugenYouryouSettei>("cmbNetugen", "ssNetugen", refusal);
    const ShownPages f16 = ShowPagesOf<frmKuuchoukiNouryokuSettei>("cmbKuuchouki", "ssKuuchouki", refusal);
    EXPECT_EQ(Changed(files), "");
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }
    Sql(kMoriokaSql);
    Open(false);
    const ShownPages found15 = ShowPagesOf<frmNetugenYouryouSettei>("cmbNetugen", "ssNetugen", "");
    const ShownPages found16 = ShowPagesOf<frmKuuchoukiNouryokuSettei>("cmbKuuchouki", "ssKuuchouki", "");
    for (const auto& [refused, found] : {std::pair{&f15, &found15}, std::pair{&f16, &found16}}) {
        ASSERT_FALSE(found->Places.empty());
        EXPECT_EQ(refused->Places, found->Places);
        EXPECT_FALSE(refused->Pickable);
        EXPECT_TRUE(found->Pickable);
        int corrected = 0;
        for (std::size_t i = 0; i < found->Capacities.size(); ++i) {
            EXPECT_EQ(refused->Capacities[i], "") << found->Places[i];
            if (!found->Capacities[i].empty()) ++corrected;
        }
        EXPECT_GT(corrected, 0);
    }
    // F16 lists the air handlers by their storeys: 1F's, 2～3F's and 4～5F's.
    for (const std::string& place : f16.Places) EXPECT_NE(place.rfind("RF", 0), 0u) << place;
}

// The other step: another region chosen in the overview. 所在地 stays as the
// user typed it (the region was named: the address is theirs, whichever
// region they now choose). The heat load is to be run again, and it runs.
TEST_F(MissingRegionTest, AnotherRegionChosenInTheOverviewLetsTheRunsGoOn)
{
    Open(true);
    {
        // Asked about the months 仙台's row would change, the user takes them.
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("\r\n    5月: 空調する → しない\r\n    10月: 空調する → しない\r\n", vb::vbYes);
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        f01.cmbKisyouChiku->setCurrentIndex(1);  // 仙台
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "盛岡");
        EXPECT_TRUE(CloseWindow(&f01));
    }
    EXPECT_EQ(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).ChikuID.Int(), 2);
    std::string months;
    for (const auto& m : Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).KuucyouFLG) months += m.Text();
    EXPECT_EQ(months, "111101111011");
    ScriptedMessages anyPrompt([](const std::string&) {});
    EXPECT_TRUE(vrktest::RunToTheEstimate());
}

// Entered as 1F, 2～4F and 5F, the office has no storey priced apart and no
// tank: its estimate reads no climate and is made without the region, as on
// the master that had it; every other run is refused by the region's name.
class RegionFreeEstimateTest : public MissingRegionTest {
protected:
    bool SplitStoreys() const override { return false; }
};

TEST_F(RegionFreeEstimateTest, TheEstimateThatReadsNoClimateIsMadeAsBefore)
{
    Open(true);
    {
        std::unique_ptr<frmCalcWindow> d11(new frmCalcNetuFuka);
        ShowWindow(d11.get());
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(MissingClimateRegionRefusal(kMorioka), vb::vbOK);
        EXPECT_FALSE(d11->cmdKeisanDo_Click());
        ScriptedMessages anyPrompt([](const std::string&) {});
        EXPECT_TRUE(CloseWindow(d11.get()));
    }
    ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
    RunNotices notices;
    clsCalcInitialCost initial(&notices);
    ASSERT_TRUE(vrktest::RunAndCommit(initial));
    for (int plan = 1; plan <= 3; ++plan) {
        const std::string name = "INITIAL.WK" + std::to_string(plan);
        EXPECT_TRUE(ReadFile(WorkPath(name)) == before.at(name)) << name;
    }
}

}  // namespace

namespace {

// The earlier user's master with another place since put into region 8 in
// VrkM's 気象地区: 青森, its name and design conditions after the national
// building-services design standard's table for Aomori, in the row the
// Morioka project stores (its months left as they were).
std::string ReplacedByAomori()
{
    std::string sql = kMoriokaSql;
    const std::string from = "(8, '盛岡', 39.70, 141.17, 21.0, 31.6, 17.0, -10.5, -1.5, 1.0, 1, 1)";
    sql.replace(sql.find(from), from.size(), "(8, '青森', 40.82, 140.77, 20.6, 31.2, 16.9, -8.6, -0.4, 1.4, 1, 1)");
    return sql;
}

// The row made 盛岡 again, name and climate, as its user entered it.
const char* const kMoriokaRemoved = "DELETE FROM KisyouChiku WHERE ChikuID = 8; DELETE FROM KisyouChikuMeisai WHERE ChikuID = 8;";

// 所在地 as the user completed it after choosing 盛岡.
class ReplacedRegionTest : public MissingRegionTest {
protected:
    std::string Location() const override { return "岩手県盛岡市"; }
};

// Name and climate both changed: another place, named by both names, never by
// the user's address; nothing is computed with it.
TEST_F(ReplacedRegionTest, ARowHoldingAnotherPlaceIsNamedWithBothNamesAndNothingIsComputedWithIt)
{
    Sql(ReplacedByAomori());
    const StoredClimateRegion renamed{8, "盛岡", "青森", 0, {}};
    const std::string notice =
        "気象地区 盛岡 (8) がマスターにありません。マスターの番号 8 は 青森 です。\r\n\r\n"
        "気象地区を使う計算 (熱負荷計算・機器容量計算・ランニングコスト計算など) は実行できません。\r\n"
        "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で 盛岡 を空いている番号に登録してから、"
        "「建物概要」でその地区を選んでください。";
    std::vector<ScriptedMessages::Shown> shown;
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("マスターの番号 8 は 青森", vb::vbOK);
        prompts.AnswerMsgBox("マスターの区分に合わせますか?", vb::vbNo);
        main->FileManage();
        shown = prompts.ShownPrompts();
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].prompt, notice);

    // The overview shows the project's region by its stored name, the master's beside it; the lists
    // closed without a choice leave it so, and it closes writing nothing.
    const std::string saved = ReadFile(path);
    auto files = vrktest::WorkFolderBytes();
    {
        ScriptedPrompts prompts;
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        for (CloseList how : kEveryCloseList) {
            SCOPED_TRACE(CloseListName(how));
            ASSERT_TRUE(DropDownAndClose(f01.cmbKisyouChiku, how));
            EXPECT_EQ(f01.cmbKisyouChiku->currentIndex(), -1);
            EXPECT_EQ(f01.cmbKisyouChiku->placeholderText().toStdString(),
                      "盛岡 (8) がマスターにありません (マスターの 8 は 青森)");
            EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "岩手県盛岡市");
        }
        EXPECT_TRUE(CloseWindow(&f01));
        EXPECT_TRUE(prompts.ShownPrompts().empty());
    }
    EXPECT_EQ(Changed(files), "");

    // No run computes with 青森's climate: each names both and writes nothing.
    const std::string refusal = MissingClimateRegionRefusal(renamed);
    for (const RunWindow& r : {RunWindow{"D11", [] { return new frmCalcNetuFuka; }},
                               RunWindow{"D14", [] { return new frmCalcKikiYouryou; }},
                               RunWindow{"D21", [] { return new frmCalcInitialCost; }}}) {
        SCOPED_TRACE(r.item);
        std::unique_ptr<frmCalcWindow> w(r.make());
        ShowWindow(w.get());
        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox(refusal, vb::vbOK);
            EXPECT_FALSE(w->cmdKeisanDo_Click());
        }
        LeaveUndone(files, w->Config().Stage.Flag);
        EXPECT_EQ(Changed(files), "") << "nothing run, nothing written";
        ScriptedMessages anyPrompt([](const std::string&) {});
        EXPECT_TRUE(CloseWindow(w.get()));
    }
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }
    // The project file takes the refused runs' stages alone, undone.
    std::string undone = saved;
    for (int stage : {3, 4, 5}) undone[offsetof(BukkenHeaderRecord, StageFlag0) + std::size_t(stage)] = '0';
    EXPECT_TRUE(ReadFile(path) == undone);

    // The step the notice names, 青森's row left to 青森: 盛岡 registered at a free number (9),
    // then chosen in the overview, where the open now names it; the months asked about are
    // kept, and the runs give what they gave.
    std::string at9 = kMoriokaSql;
    for (std::size_t at = at9.find("(8,"); at != std::string::npos; at = at9.find("(8,", at)) at9[at + 1] = '9';
    Sql(at9);
    shown = OpenNaming("気象地区 盛岡 (8) は、マスターでは番号 9 にあります。マスターの番号 8 は 青森 です。");
    ASSERT_EQ(shown.size(), 2u);
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("「空調期間」", vb::vbNo);
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        f01.cmbKisyouChiku->setCurrentIndex(f01.cmbKisyouChiku->findText(QString::fromUtf8("盛岡")));
        EXPECT_TRUE(CloseWindow(&f01));
    }
    EXPECT_EQ(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).ChikuID.Int(), 9);
    ASSERT_TRUE(vrktest::RunToTheEstimate());
    ASSERT_TRUE(RunRunning());
    const auto after = Results();
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name;
}

// The building-overview page of the Morioka project on that master is
// refused as the runs are, by both names: it prints neither 青森 nor 青森's
// climate, nor a blank region as if whole. Given back, 盛岡 and its climate
// print.
TEST_F(ReplacedRegionTest, TheOverviewPagePrintsNoOtherRegionsNameOrClimate)
{
    Sql(ReplacedByAomori());
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        main->FileManage();
    }
    PrintChoices date;
    date.DateMode = 1;
    date.DateTexts = {"2026", "12", "15"};
    // Refused as every run that reads the region is: never printed with 青森's
    // climate, nor blank as if whole.
    try {
        ReadBuildingOverviewData();
        ADD_FAILURE() << "the page printed over another place";
    } catch (const MissingClimateRegionError& e) {
        EXPECT_EQ(std::string(e.what()), MissingClimateRegionRefusal({8, "盛岡", "青森", 0, {}}));
    }
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }

    // 盛岡 again at 8: its name, design conditions and months (the table above) print.
    Sql(kMoriokaRemoved);
    Sql(kMoriokaSql);
    EXPECT_EQ(Open(false).size(), 1u);
    const BuildingOverviewData back = ReadBuildingOverviewData();
    ASSERT_TRUE(back.ChikuFound);
    const std::vector<std::string> rows = clsPrintTatemonoGaiyou::Template(date, back);
    EXPECT_EQ(MidB(rows[16], 73, 4), "盛岡");
    EXPECT_EQ(MidB(rows[17], 119, 50), "│    31.6  │    17.0  │   -10.5  │     1.0  │");
    EXPECT_EQ(MidB(rows[24], 119, 50), "│  1 │    -5.9    │     1.9    │    75.0    │");
}

// The other step: 青森 chosen in the overview as the project's region. The
// same number, but another place than the loads were run on: they are to
// be run again, and they run.
TEST_F(ReplacedRegionTest, ChoosingTheOtherPlaceInTheOverviewMakesItTheProjectsRegion)
{
    Sql(ReplacedByAomori());
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        main->FileManage();
    }
    {
        // The step: the project's air-conditioned months are asked about, and kept.
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("「空調期間」", vb::vbNo);
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        const int aomori = f01.cmbKisyouChiku->findText(QString::fromUtf8("青森"));
        ASSERT_GE(aomori, 0);
        f01.cmbKisyouChiku->setCurrentIndex(aomori);
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "岩手県盛岡市") << "the user's address, kept";
        // 所在地 typed over as the user likes: the region stays the one chosen.
        f01.txtSyozaichi->setText(QString::fromUtf8("弘前市"));
        EXPECT_TRUE(CloseWindow(&f01));
    }
    const TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
    EXPECT_EQ(g.ChikuID.Int(), 8);
    EXPECT_EQ(Trim(g.Syozaichi.Text()), "弘前市");
    EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag3.Text(), "0") << "the loads are to be run again";
    {
        ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
        EXPECT_TRUE(vrktest::RunToTheEstimate());
    }
    ScriptedMessages anyPrompt([](const std::string&) {});
    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_EQ(Open(false).size(), 1u) << "the class question alone: the region is the one chosen";
}

using vrktest::EditRegionInVrkM;
using vrktest::kCoolingDesignColumn;

// The region TATEMONO.WK$ records beside its number.
TatemonoChikuRecord RegionRecord()
{
    return vrktest::ProjectBuilder::Read<TatemonoChikuRecord>("TATEMONO.WK$", TatemonoChikuRecord::RecordNo);
}

class RenamedRegionTest : public MissingRegionTest {
protected:
    std::string Location() const override { return "岩手県盛岡市"; }
};

// 盛岡 renamed in VrkM, the same row with the same climate: the project
// follows it without a word. The overview shows the master's name beside
// 所在地 as the user typed it, choosing the region again keeps 所在地, and
// the runs give what they gave. The record follows the rename when the
// project is next saved, so that a climate changed later is followed
// too: the open names the heat loads computed on the figure changed, and
// the runs from the heat loads use the new one. Renamed back: nothing is said.
TEST_F(RenamedRegionTest, ARenameAloneIsFollowedSilentlyAndSoIsAClimateChangedAfterIt)
{
    Sql(kMoriokaSql);
    EditRegionInVrkM(8, vrkm::KisyouchikuModel::ColName, "岩手盛岡");
    EXPECT_EQ(Open(false).size(), 1u) << "the class question alone";
    const auto files = vrktest::WorkFolderBytes();
    {
        ScriptedPrompts prompts;
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        EXPECT_EQ(f01.cmbKisyouChiku->currentText().toStdString(), "岩手盛岡");
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "岩手県盛岡市");
        // Another region on the way (所在地 as typed stays), then the project's own again.
        f01.cmbKisyouChiku->setCurrentIndex(0);
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "岩手県盛岡市");
        f01.cmbKisyouChiku->setCurrentIndex(f01.cmbKisyouChiku->findText(QString::fromUtf8("岩手盛岡")));
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "岩手県盛岡市") << "as the user typed it";
        EXPECT_TRUE(CloseWindow(&f01));
        EXPECT_TRUE(prompts.ShownPrompts().empty());
    }
    EXPECT_EQ(Changed(files), "") << "stage flags included";
    ASSERT_TRUE(vrktest::RunToTheEstimate());
    ASSERT_TRUE(RunRunning());
    for (const auto& [name, bytes] : before) EXPECT_TRUE(ReadFile(WorkPath(name)) == bytes) << name;
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }

    EditRegionInVrkM(8, kCoolingDesignColumn, "31.9");
    const auto opened = OpenNaming("熱負荷計算の結果は");
    ASSERT_EQ(opened.size(), 2u) << "a climate changed after the rename is the same place, its loads named";
    const auto named = std::find_if(opened.begin(), opened.end(), [](const ScriptedMessages::Shown& s) {
        return s.prompt.rfind("熱負荷計算の結果は", 0) == 0;
    });
    ASSERT_NE(named, opened.end());
    EXPECT_EQ(named->prompt,
              "熱負荷計算の結果は、マスターで変更される前の値で計算されています。\r\n"
              "「気象地区」 岩手盛岡 の「夏期設計温度 日最高」: 熱負荷計算では 31.6、いまのマスターでは 31.9\r\n\r\n"
              "「熱負荷計算」から計算をやり直してください。");
    EXPECT_EQ(Trim(RegionRecord().ChikuName.Text()), "岩手盛岡") << "recorded at the save";
    ASSERT_TRUE(vrktest::RunToTheEstimate());
    EXPECT_FALSE(ReadFile(WorkPath("MAXFUKA1.WK$")) == before.at("MAXFUKA1.WK$")) << "run on the changed climate";
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        ASSERT_TRUE(main->CloseBukkenFile());
    }
    EditRegionInVrkM(8, vrkm::KisyouchikuModel::ColName, "盛岡");
    EXPECT_EQ(Open(false).size(), 1u) << "renamed back";
}

// 盛岡's row moved: the user's master has it at 9 and lacks 8.
class MovedRegionTest : public MissingRegionTest {
protected:
    std::string Location() const override { return "岩手県盛岡市"; }
};

// The open names where the region now is as well as the number to register
// it under; 盛岡 (9) chosen in the overview is the region the project
// already has: 所在地 stays as typed, no stage is reset, and the runs give
// what they gave.
TEST_F(MovedRegionTest, TheStepNamesWhereTheRegionIsAndTakingItKeepsTheAddressAndEveryStage)
{
    std::string moved = kMoriokaSql;
    for (std::size_t at = moved.find("(8,"); at != std::string::npos; at = moved.find("(8,", at)) moved[at + 1] = '9';
    Sql(moved);
    const std::string notice =
        "気象地区 盛岡 (8) は、マスターでは番号 9 にあります。マスターの番号 8 には地区がありません。\r\n\r\n"
        "気象地区を使う計算 (熱負荷計算・機器容量計算・ランニングコスト計算など) は実行できません。\r\n"
        "「建物概要」で気象地区を 盛岡 (9) に選び直してください。";
    const auto shown = OpenNaming(notice);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].prompt, notice);
    const BukkenHeaderRecord header = Read<BukkenHeaderRecord>("HEADER.WK$", 1);
    {
        // Asked whether its air-conditioned months are to be 盛岡's row's; the default keeps them.
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("「空調期間」", vb::vbNo);
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        f01.cmbKisyouChiku->setCurrentIndex(f01.cmbKisyouChiku->findText(QString::fromUtf8("盛岡")));
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "岩手県盛岡市");
        EXPECT_TRUE(CloseWindow(&f01));
    }
    EXPECT_EQ(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).ChikuID.Int(), 9);
    EXPECT_EQ(Trim(Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1).Syozaichi.Text()), "岩手県盛岡市");
    for (int i = 0; i < BukkenHeaderRecord::StageCount; ++i)
        EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag(i).Text(), header.StageFlag(i).Text()) << i;
    {
        ScriptedMessages anyPrompt([](const std::string& what) { ADD_FAILURE() << what; });
        ASSERT_TRUE(vrktest::RunToTheEstimate());
    }
    ASSERT_TRUE(RunRunning());
    for (const auto& [name, bytes] : before) EXPECT_TRUE(ReadFile(WorkPath(name)) == bytes) << name;
    ScriptedMessages anyPrompt([](const std::string&) {});
    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_EQ(Open(false).size(), 1u) << "the class question alone";
}

// A project of an earlier release records nothing of its region beside its
// number (its 所在地 is the user's address).
class EarlierRegionTest : public MissingRegionTest {
protected:
    std::string Location() const override { return "岩手県盛岡市"; }
    bool Recorded() const override { return false; }
};

// Its region is taken by its number: named by the number alone where the
// master lacks it, never by the address; followed through a rename without a
// word. Opened and closed it stays as it was; its next save records the
// region as the master has it, so that a row later holding another place is
// named by both names.
TEST_F(EarlierRegionTest, ItIsTakenByItsNumberAndItsRegionIsRecordedAtItsNextSave)
{
    const auto shown = OpenNaming("気象地区 (8)");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].prompt,
              "気象地区 (8) がマスターにありません。\r\n\r\n"
              "気象地区を使う計算 (熱負荷計算・機器容量計算・ランニングコスト計算など) は実行できません。\r\n"
              "「建物概要」で気象地区を選び直すか、マスターメンテナンスの「気象地区」で番号 8 の地区を登録してください。");
    {
        ScriptedPrompts prompts;
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        EXPECT_EQ(f01.cmbKisyouChiku->placeholderText().toStdString(), "(8) がマスターにありません");
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "岩手県盛岡市");
        EXPECT_TRUE(CloseWindow(&f01));
    }
    ScriptedMessages anyPrompt([](const std::string&) {});
    ASSERT_TRUE(main->CloseBukkenFile());

    // Registered again and renamed in VrkM: its number holds, and each open
    // says once which region it took, until the project is saved with it.
    Sql(kMoriokaSql);
    EditRegionInVrkM(8, vrkm::KisyouchikuModel::ColName, "岩手盛岡");
    const std::string saved = ReadFile(path);
    const std::string taken = "気象地区は番号 8 の 岩手盛岡 として開きました。";
    auto shownTaken = OpenNaming(taken);
    ASSERT_EQ(shownTaken.size(), 2u) << "the region taken and the class question";
    EXPECT_EQ(shownTaken[0].style, vb::vbInformation);
    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_TRUE(ReadFile(path) == saved) << "opened and closed";
    EXPECT_EQ(OpenNaming(taken).size(), 2u) << "said again at the next open";
    EXPECT_TRUE(RegionRecord().ChikuID.IsBlank());
    ASSERT_TRUE(vrktest::RunToTheEstimate());
    for (const char* name : {"MAXFUKA1.WK$", "INITIAL.WK1"}) EXPECT_TRUE(ReadFile(WorkPath(name)) == before.at(name)) << name;
    ASSERT_TRUE(main->CloseBukkenFile());

    // Saved with the runs: the region recorded, its whole name and climate; nothing more is said.
    EXPECT_EQ(Open(false).size(), 1u) << "the class question alone";
    const TatemonoChikuRecord record = RegionRecord();
    EXPECT_EQ(record.ChikuID.Int(), 8);
    EXPECT_EQ(Trim(record.ChikuName.Text()), "岩手盛岡");
    EXPECT_EQ(Trim(record.Climate[0].Text()), "39.7");
    EXPECT_EQ(Trim(record.Climate[3].Text()), "31.6");
    ASSERT_TRUE(main->CloseBukkenFile());
    Sql(kMoriokaRemoved);
    Sql(ReplacedByAomori());
    EXPECT_EQ(OpenNaming("気象地区 岩手盛岡 (8) がマスターにありません。マスターの番号 8 は 青森 です。").size(), 2u);
}

// The Morioka project on the sample master, which lacks region 8, with a
// building use its user's master had (99) and this one lacks.
class DropDownTest : public MissingRegionTest {
protected:
    void StoreBeforeSave() override
    {
        TatemonoGaiyouRecord g = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        g.TatemonoYoutoID.SetInt(99);
        g.TatemonoYoutoName.SetText("研究所");
        vrktest::ProjectBuilder::Write("TATEMONO.WK$", 1, g);
        // The 1F row's holiday pattern, the user's own (99).
        TatemonoFloorRecord f = Read<TatemonoFloorRecord>("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord);
        f.KyuujituID.SetInt(99);
        vrktest::ProjectBuilder::Write("TATEMONO.WK$", TatemonoFloorRecord::FirstRecord, f);
    }
};

// F01's own walk, the first Enter opening a list and the next taking the
// choice, over the region, the use and a floor row's holiday pattern the
// master lacks: each list opens with nothing chosen and the next Enter, as
// Escape, stores nothing; so does a list opened with the mouse and closed
// by Enter. The holiday pattern shows by its number and counts as entered:
// the overview closes without a question, writing nothing.
TEST_F(DropDownTest, TheOverviewsEnterWalkOverValuesTheListsLackStoresNothing)
{
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        main->FileManage();
    }
    const auto files = vrktest::WorkFolderBytes();
    ScriptedPrompts prompts;
    frmTatemonoGaiyou f01;
    ShowWindow(&f01);
    for (QComboBox* box : {static_cast<QComboBox*>(f01.cmbKisyouChiku), static_cast<QComboBox*>(f01.cmbTatemonoYouto)}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString shown = box->placeholderText();
        box->setFocus(Qt::TabFocusReason);
        PressKey(box, Qt::Key_Return);
        ProcessEvents();
        ASSERT_TRUE(box->view()->isVisible()) << "the first Enter opens the list";
        EXPECT_FALSE(box->view()->currentIndex().isValid()) << "with nothing chosen";
        PressKey(box->view(), Qt::Key_Return);
        ProcessEvents();
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(box->placeholderText(), shown);
        ASSERT_TRUE(DropDownAndClose(box, CloseList::MouseOpenThenEnter));
        EXPECT_EQ(box->currentIndex(), -1);
    }
    EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "盛岡");
    EXPECT_EQ(f01.txtTatemonoYouto->text().toStdString(), "研究所");
    vaSpread* floors = f01.ssUnionFloor;
    EXPECT_EQ(floors->GetText(colKyuujitu, 1), "(99) 一覧にありません");
    floors->setFocus(Qt::TabFocusReason);
    floors->SetActiveCell(colKyuujitu, 1);
    PressKey(floors, Qt::Key_Return);
    ProcessEvents();
    QWidget* list = OpenComboPopup(floors);
    ASSERT_NE(list, nullptr) << "the first Enter opens the cell's list";
    PressKey(list, Qt::Key_Return);
    ProcessEvents();
    EXPECT_EQ(OpenComboPopup(floors), nullptr);
    EXPECT_EQ(floors->GetText(colKyuujitu, 1), "(99) 一覧にありません");
    EXPECT_EQ(floors->ComboCurSel(colKyuujitu, 1), -1);
    EXPECT_TRUE(CloseWindow(&f01));
    EXPECT_TRUE(prompts.ShownPrompts().empty()) << prompts.ShownPrompts().front().prompt;
    EXPECT_EQ(Changed(files), "") << "stage flags included";
}

// Stored values the windows' lists lack, as a user's own tables or an
// earlier release may leave them: a room's use and holiday pattern, a room
// use's activity level, the electricity supplier, a gas contract's unit.
// Each window shows the stored value by its number where its list has no
// entry for it (as the building overview and the room dialog do), keeps it
// shown when its list is dropped and closed without a choice, and closes
// writing nothing.
TEST_F(DropDownTest, StoredValuesTheListsLackAreShownByTheirNumbersInEveryWindow)
{
    {
        ScriptedMessages anyPrompt([](const std::string&) {});
        main->FileManage();
    }
    for (int floorId = 1; floorId <= 3; ++floorId)
        for (int n = 0;; ++n) {
            ShituRecord r = Read<ShituRecord>("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, n));
            if (r.ShituNo.Int() == 0) break;
            if (r.ShituType.Int() != 0) continue;
            r.KuucyouShitu.ShituYoutoID.SetInt(99);
            r.KuucyouShitu.KyuujituID.SetInt(9);
            vrktest::ProjectBuilder::Write("HEIMENZ1.WK$", HeimenzuRecords::Shitu(floorId, n), r);
        }
    Build().EditShituYouto(1, [](ShituYoutoRecord& r) { r.JininSagyouJyoutaiID.SetInt(99); });
    Build().CostJyouken(9, 1, 1, 1, 2);
    {
        GasKeiyakuRecord kind = Read<GasKeiyakuRecord>("ENERGYRY.WK$", EnergyRyoRecords::GasKeiyakuFirst);
        kind.ShiyouryouTaniID1.SetText("5");
        kind.ShiyouryouTaniID2.SetText("5");
        vrktest::ProjectBuilder::Write("ENERGYRY.WK$", EnergyRyoRecords::GasKeiyakuFirst, kind);
    }
    const auto files = vrktest::WorkFolderBytes();

    struct Case {
        const char* window;   // a work item, or a dialog of VrkDropDownDialogs
        const char* control;  // the combo box or grid
        int col, row;         // a grid's cell; 0 for a combo box
        std::string shown;
    };
    const Case cases[] = {
        {"F01", "ssUnionFloor", colKyuujitu, 1, "(99) 一覧にありません"},
        {"F05", "ssShituList", ShituKakuninModel::ColUse, 1, "(99) 一覧にありません"},
        {"F05", "ssShituList", ShituKakuninModel::ColHoliday, 1, "(9) 一覧にありません"},
        {"frmEditShituYouto", "ssShituYouto", ShituYoutoTableModel::ColActivity, 1, "(99) 一覧にありません"},
        {"D23", "ssEnergy", 1, 1, "(9) 一覧にありません"},
        {"frmEnergyRyoukin", "cmbGasShiyouryouTani", 0, 0, "(5) 一覧にありません"},
    };
    ScriptedMessages anyPrompt([](const std::string&) {});
    frmProject* project = main->ProjectWindow();
    ASSERT_NE(project, nullptr);
    vrktest::FakePlanEditor editor;
    const std::map<std::string, std::function<QWidget*()>> dialogs = VrkDropDownDialogs(main.get(), editor);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        std::unique_ptr<QWidget> dialog;
        QWidget* window = nullptr;
        if (dialogs.count(c.window)) {
            dialog.reset(dialogs.at(c.window)());
            ShowWindow(dialog.get());
            window = dialog.get();
        } else {
            project->ShowWorkForm(c.window);
            ProcessEvents();
            window = CurrentWorkForm().data();
        }
        ASSERT_NE(window, nullptr);
        if (c.col == 0) {
            auto* box = window->findChild<QComboBox*>(QString::fromLatin1(c.control));
            ASSERT_NE(box, nullptr);
            for (CloseList how : kEveryCloseList) {
                SCOPED_TRACE(CloseListName(how));
                EXPECT_EQ(box->currentIndex(), -1);
                EXPECT_EQ(box->placeholderText().toStdString(), c.shown);
                if (box->isVisibleTo(window)) DropDownAndClose(box, how);
            }
        } else {
            auto* grid = window->findChild<vaSpread*>(QString::fromLatin1(c.control));
            ASSERT_NE(grid, nullptr);
            for (CloseList how : kEveryCloseList) {
                SCOPED_TRACE(CloseListName(how));
                EXPECT_EQ(grid->ComboCurSel(c.col, c.row), -1);
                EXPECT_EQ(grid->GetText(c.col, c.row), c.shown);
                DropDownCellAndClose(grid, c.col, c.row, how);
            }
        }
        if (dialog) {
            dialog->close();
            dialog.reset();
        } else {
            EXPECT_TRUE(project->UnloadWorkForm());
        }
        ProcessEvents();
        EXPECT_EQ(Changed(files), "") << "the value stays stored";
    }
}

TEST(DropDownWindows, EveryWindowsSourceWithADropDownHasItsRow)
{
    std::set<std::string> rows;
    for (const vrktest::DropDownWindow& w : vrktest::DropDownWindows()) rows.insert(w.source);
    EXPECT_EQ(vrktest::FilesBuildingDropDowns(VRK_SOURCE_DIR), rows);
}

// Every drop-down of every window of the main program, dropped down over
// the stored values the lists lack and closed without a choice: the work
// folder and the project file keep their bytes.
TEST_F(DropDownTest, ListsClosedWithoutAChoiceStoreNothingInAnyWindow)
{
    {
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(MissingClimateRegionText(kMorioka), vb::vbOK);
        prompts.AnswerMsgBox("建物用途 研究所 (99) がマスターにありません。", vb::vbOK);
        prompts.AnswerMsgBox("マスターにない休日の行があります。", vb::vbOK);
        prompts.AnswerMsgBox("マスターの区分に合わせますか?", vb::vbNo);
        main->FileManage();
        ASSERT_EQ(prompts.ShownPrompts().size(), 4u);
        EXPECT_EQ(prompts.ShownPrompts()[2].prompt,
                  "建物概要のフロアに、マスターにない休日の行があります。\r\n    フロア 1行目 (1～1階): 休日 (99)"
                  "\r\n\r\n休日はそのまま残し、その行に描く室の休日の初期値にします。変えるときは「建物概要」で休日を選んで"
                  "ください。");
        EXPECT_EQ(prompts.ShownPrompts()[1].prompt,
                  "建物用途 研究所 (99) がマスターにありません。\r\n\r\n"
                  "「建物概要」で建物用途を選び直すか、マスターメンテナンスの「全負荷相当運転時間」で 研究所 を番号 99 "
                  "で登録してください。");
    }
    ScriptedMessages anyPrompt([](const std::string&) {});
    const char* const items[] = {"F01", "F02", "F03", "F04", "F05", "F06", "D11", "D14", "D21", "D23",
                                 "F12", "F13", "F15", "F16", "F22", "F24", "F25", "D31", "F26"};
    frmProject* project = main->ProjectWindow();
    ASSERT_NE(project, nullptr);
    // The views that write the totals they show (F22's and F25's, into SOUGOUP) looked at once and the
    // project saved so: what follows is measured against what the windows themselves keep.
    for (const char* item : items) {
        project->ShowWorkForm(item);
        ProcessEvents();
        EXPECT_TRUE(project->UnloadWorkForm()) << item;
        ProcessEvents();
    }
    ASSERT_TRUE(main->SaveBukkenFile());
    const std::string saved = ReadFile(path);
    const auto files = vrktest::WorkFolderBytes();
    std::set<std::string> opened;

    // The work windows, from the project window.
    for (const char* item : items) {
        SCOPED_TRACE(item);
        project->ShowWorkForm(item);
        ProcessEvents();
        QWidget* form = CurrentWorkForm().data();
        if (!form || project->CurrentFormIDS().toStdString() != item) {
            ADD_FAILURE() << "did not open";
            continue;
        }
        opened.insert(item);
        const std::set<std::string> met = DropEveryListAndClose(form);
        if (std::string(item) == "F01") {
            auto* f01 = qobject_cast<frmTatemonoGaiyou*>(form);
            ASSERT_NE(f01, nullptr);
            EXPECT_TRUE(met.count("cmbKisyouChiku") && met.count("cmbTatemonoYouto"));
            EXPECT_EQ(f01->cmbKisyouChiku->placeholderText().toStdString(), "盛岡 (8) がマスターにありません");
            EXPECT_EQ(f01->cmbTatemonoYouto->placeholderText().toStdString(), "研究所 (99) がマスターにありません");
            EXPECT_EQ(f01->txtTatemonoYouto->text().toStdString(), "研究所");
        }
        EXPECT_TRUE(project->UnloadWorkForm());
        ProcessEvents();
        EXPECT_EQ(Changed(files), "");
    }

    // The dialogs the windows open, opened as their owners open them and closed.
    vrktest::FakePlanEditor editor;
    const std::map<std::string, std::function<QWidget*()>> dialogs = VrkDropDownDialogs(main.get(), editor);
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> dialog(make());
        ShowWindow(dialog.get());
        opened.insert(name);
        DropEveryListAndClose(dialog.get());
        dialog->close();
        ProcessEvents();
        EXPECT_EQ(Changed(files), "");
    }
    for (const vrktest::DropDownWindow& w : vrktest::DropDownWindows())
        if (std::string(w.program) == "Vrk" && std::string(w.opener) != "frmPrintPreview") {
            EXPECT_TRUE(opened.count(w.opener)) << w.source << " not opened";
        }

    ASSERT_TRUE(main->CloseBukkenFile());
    EXPECT_TRUE(ReadFile(path) == saved) << "the close saved a project nobody changed";
}

}  // namespace
