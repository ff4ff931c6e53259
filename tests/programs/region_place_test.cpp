// The Morioka office on its user's master (盛岡 at 8), saved with its region's
// record as the overview now keeps it, or as an earlier release left it (the
// number alone); then the master tidied under it in the maintenance program,
// in one sitting or two, and the project opened again as its user opens it.
// A region is the same place while it stands at the coordinates the project
// recorded: each master edit × each project, what the open says, what the
// overview (F01) shows, what each run and the overview's text export say, and
// whether the figures are those of the unedited master (where the place and
// its climate are the same), of the corrected climate, or of another place.
// Heat loads this release computed on a climate corrected since are named
// at the open with the heat loads as the step, which the runs then take.
#include "tests/programs/MissingRegionFixture.h"

#include "core/ScriptedProgress.h"

#include <algorithm>
#include "reports/data/ReportChoices.h"
#include "reports/text/clsTextOutTatemonoGaiyou.h"

namespace {

using namespace regiontest;

// 新潟 as a keeper enters it in VrkM: position and design conditions after
// the national building-services design standard's table for Niigata, months
// after the Japan Meteorological Agency's 1991-2020 normals for the station.
constexpr const char* kNiigataAt8 = R"(
UPDATE KisyouChiku SET ChikuName = '新潟県新潟市', Ido = 37.91, Keido = 139.05, SekkeiOndoMinDB1 = 23.5,
  SekkeiOndoMaxDB1 = 32.6, SekkeiOndoX1 = 18.0, SekkeiOndoMinDB2 = -2.2, SekkeiOndoMaxDB2 = 4.2, SekkeiOndoX2 = 2.6
  WHERE ChikuID = 8;
DELETE FROM KisyouChikuMeisai WHERE ChikuID = 8;
INSERT INTO KisyouChikuMeisai (ChikuID, Tuki, TukiHeikinMinDB, TukiHeikinMaxDB, TukiHeikinRH, KisetuID, KuucyouFLG,
  NissyouRitu) VALUES
  (8,  1,  0.2,  5.4, 73.0, 4, 1, 20), (8,  2,  0.0,  6.1, 71.0, 4, 1, 27), (8,  3,  2.1, 10.1, 68.0, 4, 1, 38),
  (8,  4,  6.7, 16.0, 66.0, 1, 1, 48), (8,  5, 12.0, 21.4, 70.0, 1, 0, 48), (8,  6, 17.0, 25.1, 76.0, 2, 1, 43),
  (8,  7, 21.5, 28.9, 79.0, 2, 1, 42), (8,  8, 22.8, 31.1, 75.0, 2, 1, 55), (8,  9, 18.8, 27.0, 75.0, 2, 1, 44),
  (8, 10, 12.6, 21.0, 72.0, 3, 0, 43), (8, 11,  6.6, 14.3, 72.0, 3, 1, 30), (8, 12,  2.3,  8.2, 74.0, 4, 1, 20);
)";

// The runs a user starts: the heat load, the capacities, the estimate, the running cost.
const char* const kRuns[] = {"D11", "D14", "D21", "D23"};

// What the project's figures are after the edit.
enum class Figures {
    Unedited,   // those of the unedited master: the same place and climate
    Corrected,  // those of the corrected climate under the old name
    Other,      // another place's
};

const char* const kColderSql = "UPDATE KisyouChiku SET SekkeiOndoMinDB2 = -11.0 WHERE ChikuID = 8;";

struct Sitting {
    std::string sql;    // the keeper's edit, as VrkM's 気象地区 editor stores it
    bool savedBetween;  // the project opened and saved on the master as it then was
};

struct Case {
    const char* name;
    bool recorded;  // saved with its region's record
    std::vector<Sitting> sittings;
    std::string open;     // the notice the open shows (its beginning); empty: none
    std::string f01;      // the region F01 shows: an entry's name, or the words standing for a kept one
    std::string refused;  // the refusal of the runs that refuse (its beginning); empty: none
    std::vector<bool> runs;  // D11, D14, D21, D23: whether each completes
    bool exported;           // whether the overview's text export completes
    Figures figures;
    // The step F01 offers where the region is named: the entry chosen (none: no step), and the
    // figures the runs then give. 所在地 stays as typed; the stages stay where the climate does.
    std::string step = {};
    Figures afterStep = Figures::Unedited;
    // The master edit whose climate the figures are of, made on the unedited 盛岡 (Corrected).
    std::string correction = kColderSql;
};

const std::string kRename = "UPDATE KisyouChiku SET ChikuName = '岩手県盛岡市' WHERE ChikuID = 8;";
const std::string kColder = kColderSql;
const std::string kNameBack = "UPDATE KisyouChiku SET ChikuName = '盛岡' WHERE ChikuID = 8;";
const std::string kAomori =
    "UPDATE KisyouChiku SET ChikuName = '青森', Ido = 40.82, Keido = 140.77, SekkeiOndoMinDB1 = 20.6, "
    "SekkeiOndoMaxDB1 = 31.2, SekkeiOndoX1 = 16.9, SekkeiOndoMinDB2 = -8.6, SekkeiOndoMaxDB2 = -0.4, "
    "SekkeiOndoX2 = 1.4 WHERE ChikuID = 8;";
// The longitude 141.17 typed again to the tenth (within the rounding of the figures shown); a
// slip of its last digit, and the slip mended.
const std::string kRetyped = "UPDATE KisyouChiku SET Keido = 141.2 WHERE ChikuID = 8;";
const std::string kSlip = "UPDATE KisyouChiku SET Keido = 141.19 WHERE ChikuID = 8;";
const std::string kSlipMended = "UPDATE KisyouChiku SET Keido = 141.17 WHERE ChikuID = 8;";
// A typo of the latitude (37.90 for 39.70) under the same name, and mended.
const std::string kTypo = "UPDATE KisyouChiku SET Ido = 37.90 WHERE ChikuID = 8;";
const std::string kTypoMended = "UPDATE KisyouChiku SET Ido = 39.70 WHERE ChikuID = 8;";
// Region `from` given number `to`, its months with it.
std::string Renumbered(int from, int to)
{
    const std::string f = std::to_string(from), t = std::to_string(to);
    return "UPDATE KisyouChiku SET ChikuID = " + t + " WHERE ChikuID = " + f + ";" +
           "UPDATE KisyouChikuMeisai SET ChikuID = " + t + " WHERE ChikuID = " + f + ";";
}
// 盛岡 moved to 9, its months with it; 8 given to Niigata.
std::string MovedAndReused()
{
    std::string moved = kMoriokaSql;
    for (std::size_t at = moved.find("(8,"); at != std::string::npos; at = moved.find("(8,", at)) moved[at + 1] = '9';
    return moved + kNiigataAt8;
}
// 青森 added at 9 as a keeper enters it in VrkM: position and design conditions after the
// national building-services design standard's table for Aomori, months after the Japan
// Meteorological Agency's 1991-2020 normals for the station; then 盛岡 and 青森 swapped.
const std::string kAomoriAt9 = R"(
INSERT INTO KisyouChiku VALUES (9, '青森', 40.82, 140.77, 20.6, 31.2, 16.9, -8.6, -0.4, 1.4, 1, 1);
INSERT INTO KisyouChikuMeisai (ChikuID, Tuki, TukiHeikinMinDB, TukiHeikinMaxDB, TukiHeikinRH, KisetuID, KuucyouFLG,
  NissyouRitu) VALUES
  (9,  1, -3.9,  1.6, 79.0, 4, 1, 20), (9,  2, -3.6,  2.4, 77.0, 4, 1, 28), (9,  3, -1.1,  6.2, 71.0, 4, 1, 40),
  (9,  4,  3.8, 13.2, 67.0, 1, 1, 47), (9,  5,  9.1, 18.6, 71.0, 1, 0, 47), (9,  6, 13.7, 22.0, 78.0, 2, 1, 40),
  (9,  7, 18.2, 25.9, 81.0, 2, 1, 33), (9,  8, 19.6, 27.9, 79.0, 2, 1, 40), (9,  9, 15.6, 24.4, 77.0, 2, 1, 42),
  (9, 10,  8.9, 18.2, 74.0, 3, 0, 44), (9, 11,  3.1, 10.4, 74.0, 3, 1, 30), (9, 12, -1.6,  4.1, 77.0, 4, 1, 20);
)";
std::string Swapped()
{
    return kAomoriAt9 + Renumbered(8, 0) + Renumbered(9, 8) + Renumbered(0, 9);
}
// Months as a row added in VrkM holds them until they are entered.
const std::string kMonthsUnentered =
    "UPDATE KisyouChikuMeisai SET TukiHeikinMinDB = 0, TukiHeikinMaxDB = 0, TukiHeikinRH = 0, KisetuID = 0, "
    "KuucyouFLG = 1, NissyouRitu = 0 WHERE ChikuID = 8;";

const std::string kTaken = "気象地区は番号 8 の ";
const std::string kMonthsRefusal = "気象地区 盛岡 の月別平年値";
const std::string kAtNine = "気象地区 盛岡 (8) は、マスターでは番号 9 ";

std::vector<Case> Cases()
{
    const std::vector<bool> all = {true, true, true, true}, none = {false, false, false, false};
    // Every run reads the region: none goes on until its months are entered.
    const std::vector<bool> noMonths = none;
    std::vector<Case> cases;
    for (bool recorded : {true, false}) {
        const auto taken = [&](const std::string& name) { return recorded ? std::string() : kTaken + name; };
        cases.push_back({"Renamed", recorded, {{kRename, false}}, taken("岩手県盛岡市"), "岩手県盛岡市", "", all, true,
                         Figures::Unedited});
        cases.push_back({"ClimateCorrected", recorded, {{kColder, false}}, taken("盛岡"), "盛岡", "", all, true,
                         Figures::Corrected});
        cases.push_back({"RenamedThenCorrected", recorded, {{kRename, false}, {kColder, false}}, taken("岩手県盛岡市"),
                         "岩手県盛岡市", "", all, true, Figures::Corrected});
        // Renamed, the project saved (its record follows), then corrected and the name put back.
        cases.push_back({"RenamedSavedThenCorrectedNameBack", recorded, {{kRename, true}, {kColder + kNameBack, false}},
                         "", "盛岡", "", all, true, Figures::Corrected});
        // Renamed, then a coordinate typed again as shown, to the tenth: the same place.
        Case retyped{"RenamedThenACoordinateRetyped", recorded, {{kRename, false}, {kRetyped, false}},
                     taken("岩手県盛岡市"), "岩手県盛岡市", "", all, true, Figures::Corrected};
        retyped.correction = kRetyped;
        cases.push_back(retyped);
        // A slip of the last digit followed (the project saved on it), then mended with a rename.
        cases.push_back({"ASlipFollowedThenMendedWithARename", recorded, {{kSlip, true}, {kSlipMended + kRename, false}},
                         "", "岩手県盛岡市", "", all, true, Figures::Unedited});
        // A typo of the latitude followed under the same name (saved on it), then mended.
        cases.push_back({"ATypoMendedUnderTheSameName", recorded, {{kTypo, true}, {kTypoMended, false}}, "", "盛岡", "",
                         all, true, Figures::Unedited});
        if (recorded) {
            cases.push_back({"AnotherPlaceAtTheNumber", recorded, {{kAomori, false}},
                             "気象地区 盛岡 (8) がマスターにありません。マスターの番号 8 は 青森 です。",
                             "盛岡 (8) がマスターにありません (マスターの 8 は 青森)",
                             "気象地区 盛岡 (8) がマスターにありません。マスターの番号 8 は 青森 です。", none, false,
                             Figures::Unedited, "青森", Figures::Other});
            // Moved: named at its new number, the one step choosing it there.
            cases.push_back({"Moved", recorded, {{Renumbered(8, 9), false}},
                             kAtNine + "にあります。マスターの番号 8 には地区がありません。", "盛岡 (8) はマスターの 9 にあります",
                             kAtNine + "にあります。", none, false, Figures::Unedited, "盛岡", Figures::Unedited});
            cases.push_back({"Swapped", recorded, {{Swapped(), false}},
                             kAtNine + "にあります。マスターの番号 8 は 青森 です。",
                             "盛岡 (8) はマスターの 9 にあります (マスターの 8 は 青森)", kAtNine + "にあります。", none,
                             false, Figures::Unedited, "盛岡", Figures::Unedited});
            cases.push_back({"NumberReusedThePlaceMoved", recorded, {{MovedAndReused(), false}},
                             kAtNine + "にあります。マスターの番号 8 は 新潟県新潟市 です。",
                             "盛岡 (8) はマスターの 9 にあります (マスターの 8 は 新潟県新潟市)", kAtNine + "にあります。",
                             none, false, Figures::Unedited, "盛岡", Figures::Unedited});
            // Moved, renamed and a coordinate typed again to the tenth: found there by its coordinates.
            cases.push_back(
                {"MovedRenamedAndRetypedAnotherPlaceAtTheNumber", recorded,
                 {{MovedAndReused() + "UPDATE KisyouChiku SET ChikuName = '岩手県盛岡市', Keido = 141.2 WHERE ChikuID = 9;",
                   false}},
                 kAtNine + "の 岩手県盛岡市 です。マスターの番号 8 は 新潟県新潟市 です。",
                 "盛岡 (8) はマスターの 9 にあります (マスターの 8 は 新潟県新潟市)", kAtNine + "の 岩手県盛岡市 です。",
                 none, false, Figures::Unedited, "岩手県盛岡市", Figures::Corrected});
        } else {
            // Nothing recorded but the number: taken by it, with the notice, whose step is to choose again.
            cases.push_back({"AnotherPlaceAtTheNumber", recorded, {{kAomori, false}}, kTaken + "青森", "青森", "", all,
                             true, Figures::Other});
            cases.push_back({"Moved", recorded, {{Renumbered(8, 9), false}}, "気象地区 (8) がマスターにありません。",
                             "(8) がマスターにありません", "気象地区 (8) がマスターにありません。", none, false,
                             Figures::Unedited, "盛岡", Figures::Unedited});
            cases.push_back({"Swapped", recorded, {{Swapped(), false}}, kTaken + "青森", "青森", "", all, true,
                             Figures::Other, "盛岡", Figures::Unedited});
            cases.push_back({"NumberReusedThePlaceMoved", recorded, {{MovedAndReused(), false}},
                             kTaken + "新潟県新潟市", "新潟県新潟市", "", all, true, Figures::Other, "盛岡",
                             Figures::Unedited});
        }
        cases.push_back({"MonthsNeverEntered", recorded, {{kMonthsUnentered, false}}, taken("盛岡"), "盛岡",
                         kMonthsRefusal, noMonths, false, Figures::Unedited});
    }
    return cases;
}

class PlaceTest : public MissingRegionTest, public ::testing::WithParamInterface<Case> {
protected:
    std::string Location() const override { return "岩手県盛岡市"; }
    bool Recorded() const override { return GetParam().recorded; }

    // The open as the user makes it: the boxes it shows, the class question answered as before.
    std::vector<ScriptedMessages::Shown> OpenProject()
    {
        ScriptedMessages prompts([](const std::string&) {});
        prompts.AnswerMsgBox("", vb::vbOK);
        main->FileManage();
        EXPECT_EQ(App().CurrentBukkenFile, path);
        std::vector<ScriptedMessages::Shown> shown;
        for (const auto& s : prompts.ShownPrompts())
            if (s.prompt.find("マスターの区分に合わせますか?") == std::string::npos) shown.push_back(s);
        return shown;
    }
    void SaveAndClose()
    {
        ScriptedMessages any([](const std::string&) {});
        ASSERT_TRUE(main->SaveBukkenFile());
        ASSERT_TRUE(main->CloseBukkenFile());
    }
    // Each run as its engine makes it: "" when it completes, its refusal otherwise.
    std::string Run(const std::string& item)
    {
        ScriptedMessages any([](const std::string&) {});
        std::string error;
        bool ok = false;
        if (item == "D11") {
            clsCalcNetuFuka e;
            ok = vrktest::RunAndCommit(e, error);
        } else if (item == "D14") {
            clsCalcKikiYouryou e;
            ok = vrktest::RunAndCommit(e, error);
        } else if (item == "D21") {
            RunNotices notices;
            clsCalcInitialCost e(&notices);
            ok = vrktest::RunAndCommit(e, error);
        } else {
            clsCalcRunningCost e;
            ok = vrktest::RunAndCommit(e, error);
        }
        if (ok) return {};
        // A refusal the run shows in its own box rather than hands back.
        if (error.empty() && !any.ShownPrompts().empty()) return any.ShownPrompts()[0].prompt;
        return error.empty() ? std::string("(refused without words)") : error;
    }
    // The overview's text export as the print menu makes it: "" when it completes, the box otherwise.
    std::string Export()
    {
        ScriptedMessages said([](const std::string&) {});
        ScriptedProgress progress;
        clsTextOutTatemonoGaiyou text;
        const std::string folder = (Root() / "export").string() + "/";
        std::filesystem::create_directories(folder);
        PrintChoices choices;
        choices.DateMode = 1;
        choices.DateTexts = {"2026", "12", "15"};
        if (text.OutputText(progress, folder, choices)) return {};
        return said.ShownPrompts().empty() ? std::string("(refused without words)") : said.ShownPrompts()[0].prompt;
    }
};

TEST_P(PlaceTest, AMasterTidiedUnderTheProjectIsFollowedByWhereItsRegionIs)
{
    const Case& c = GetParam();
    // The user's master again, then the keeper's sittings.
    Sql(kMoriokaSql);
    for (const Sitting& s : c.sittings) {
        Sql(s.sql);
        if (!s.savedBetween) continue;
        OpenProject();
        SaveAndClose();
    }

    // The open: one notice at most, the region's, and the same at every open until saved; and,
    // where the heat loads were computed on a climate the keeper has corrected since (a project
    // whose loads this release computed, so that their climate is recorded), that.
    std::vector<ScriptedMessages::Shown> shown = OpenProject();
    const std::string since = "熱負荷計算の結果は、マスターで変更される前の値で計算されています。\r\n「気象地区」 ";
    const auto named = std::find_if(shown.begin(), shown.end(),
                                    [&](const ScriptedMessages::Shown& s) { return s.prompt.rfind(since, 0) == 0; });
    EXPECT_EQ(named != shown.end(), c.recorded && c.figures == Figures::Corrected);
    if (named != shown.end()) {
        EXPECT_NE(named->prompt.find("「熱負荷計算」から計算をやり直してください。"), std::string::npos) << named->prompt;
        shown.erase(named);
    }
    if (c.open.empty()) {
        EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0].prompt);
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].prompt.rfind(c.open, 0), 0u) << shown[0].prompt;
        for (const char* word : {"WK", "No.", "ChikuID"}) EXPECT_EQ(shown[0].prompt.find(word), std::string::npos);
    }

    // F01 shows the master's name of the project's place, or the kept region; 所在地 as the user typed it.
    {
        ScriptedPrompts prompts;
        frmTatemonoGaiyou f01;
        ShowWindow(&f01);
        const QComboBox* box = f01.cmbKisyouChiku;
        EXPECT_EQ(box->currentIndex() >= 0 ? box->currentText().trimmed().toStdString() : box->placeholderText().toStdString(),
                  c.f01);
        EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "岩手県盛岡市");
        EXPECT_TRUE(CloseWindow(&f01));
        EXPECT_TRUE(prompts.ShownPrompts().empty()) << "a look writes nothing and asks nothing";
    }

    // Each run, and the export.
    for (std::size_t i = 0; i < std::size(kRuns); ++i) {
        SCOPED_TRACE(kRuns[i]);
        const std::string said = Run(kRuns[i]);
        if (c.runs[i]) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said.rfind(c.refused, 0), 0u) << said;
            EXPECT_NE(said.find(c.refused == kMonthsRefusal ? "「地区明細...」" : "「建物概要」"), std::string::npos) << said;
        }
    }
    const std::string exported = Export();
    if (c.exported) {
        EXPECT_EQ(exported, "");
    } else {
        EXPECT_NE(exported.find(c.refused), std::string::npos) << exported;
    }

    // The figures.
    const auto after = Results();
    switch (c.figures) {
    case Figures::Unedited:
        for (const auto& [name, bytes] : before)
            if (c.runs[0] || name.rfind("MAXFUKA", 0) != 0) {
                EXPECT_TRUE(after.at(name) == bytes) << name;
            }
        break;
    case Figures::Corrected:  // the reference below
        break;
    case Figures::Other:
        EXPECT_FALSE(after.at("MAXFUKA1.WK$") == before.at("MAXFUKA1.WK$")) << "computed on the master's climate";
        break;
    }
    if (c.figures == Figures::Corrected) {
        // Those of the corrected climate under the unedited name, the record made afresh.
        const std::string saved = ReadFile(path);
        {
            ScriptedMessages any([](const std::string&) {});
            ASSERT_TRUE(main->CloseBukkenFile());
        }
        Sql("DELETE FROM KisyouChiku WHERE ChikuID = 8; DELETE FROM KisyouChikuMeisai WHERE ChikuID = 8;");
        Sql(kMoriokaSql);
        Sql(c.correction);
        OpenProject();
        for (const char* run : kRuns) EXPECT_EQ(Run(run), "") << run;
        const auto reference = Results();
        for (const auto& [name, bytes] : reference) EXPECT_TRUE(after.at(name) == bytes) << name;
    }

    // F01's step: the entry chosen keeps 所在地 and, asked and answered as Enter answers (No),
    // the project's air-conditioned months (every month; 盛岡's row has none in May and
    // October); every run then completes, on the place chosen. The months would change, so the
    // question comes whatever the project was saved as: also where a run that completed saved
    // an earlier project as the region it was taken as by its number, the user going back to
    // the project's own place keeps the months the project was computed with.
    if (!c.step.empty()) {
        const BukkenHeaderRecord header = Read<BukkenHeaderRecord>("HEADER.WK$", 1);
        {
            ScriptedPrompts prompts;
            prompts.AnswerMsgBox("「空調期間」", vb::vbNo);
            frmTatemonoGaiyou f01;
            ShowWindow(&f01);
            const int entry = f01.cmbKisyouChiku->findText(QString::fromStdString(c.step), Qt::MatchStartsWith);
            ASSERT_GE(entry, 0);
            f01.cmbKisyouChiku->setCurrentIndex(entry);
            EXPECT_EQ(f01.txtSyozaichi->text().toStdString(), "岩手県盛岡市");
            EXPECT_TRUE(CloseWindow(&f01));
            ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
            const std::string question = prompts.ShownPrompts()[0].prompt;
            EXPECT_NE(question.find("\r\n    5月: 空調する → しない\r\n    10月: 空調する → しない\r\n"),
                      std::string::npos)
                << question;
            EXPECT_EQ(prompts.ShownPrompts()[0].style & vb::vbDefaultButton2, vb::vbDefaultButton2)
                << "Enter keeps them";
        }
        const TatemonoGaiyouRecord site = Read<TatemonoGaiyouRecord>("TATEMONO.WK$", 1);
        EXPECT_EQ(Trim(site.Syozaichi.Text()), "岩手県盛岡市");
        for (const auto& month : site.KuucyouFLG) EXPECT_EQ(month.Text(), "1");
        // The loads stand where the climate recorded with them does: reset for another place,
        // or where nothing but the number was recorded.
        EXPECT_EQ(Read<BukkenHeaderRecord>("HEADER.WK$", 1).StageFlag(3).Text() == header.StageFlag(3).Text(),
                  c.recorded && c.afterStep == Figures::Unedited);
        for (const char* run : kRuns) EXPECT_EQ(Run(run), "") << run;
        EXPECT_EQ(Export(), "");
        const auto stepped = Results();
        if (c.afterStep == Figures::Unedited) {
            // The months kept, every figure is the unedited master's, the running cost's too.
            for (const auto& [name, bytes] : before) EXPECT_TRUE(stepped.at(name) == bytes) << name;
        }
        if (c.afterStep == Figures::Other) {
            EXPECT_FALSE(stepped.at("MAXFUKA1.WK$") == before.at("MAXFUKA1.WK$"));
        }
    }

    // An earlier project no run has saved (a run that completes saves the project with the
    // region it took): said again at each open; saved, its region is recorded and nothing is
    // said (the runs still refuse while its months are unentered).
    if (!c.recorded && c.step.empty() && !c.open.empty() &&
        std::find(c.runs.begin(), c.runs.end(), true) == c.runs.end()) {
        ScriptedMessages any([](const std::string&) {});
        any.AnswerMsgBox("", vb::vbNo);
        ASSERT_TRUE(main->CloseBukkenFile());
        EXPECT_EQ(OpenProject().size(), 1u) << "said again at the next open until saved with its record";
        SaveAndClose();
        EXPECT_TRUE(OpenProject().empty()) << "saved with its record: nothing said";
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, PlaceTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name) + (info.param.recorded ? "Recorded" : "Earlier");
                         });

}  // namespace
