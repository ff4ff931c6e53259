// A look at a window writes nothing: each window of the project opened from
// the menu window and closed without an edit leaves every work file, stage
// flags included, byte for byte as it was, on the projects users made. The
// room review, looked at after a change in the system windows that took
// systems from its rooms, shows them as they are and writes nothing; where
// its lists show a room other than stored (a unit type the changed system
// no longer has) it names the rooms and asks, and No writes nothing. Over a
// systems file the runs refuse, it names the file and writes nothing.
#include "base/ByteLength.h"
#include "core/records/SystemRecords.h"
#include "cost/compare/HikakuKoumokuModel.h"
#include "cost/running/frmCalcRunningCost.h"
#include "reports/menu/ReportPrinterQt.h"
#include "cost/running/frmEnergyRyoukin.h"
#include "design/plans/frmKakukaiHeimenzu.h"
#include "design/rooms/frmHaikanKeitou.h"
#include "design/rooms/frmShituKakunin.h"
#include "design/systems/KuuchouHoushikiModel.h"
#include "design/systems/frmKuuchouHoushikiSettei.h"
#include "platform/qt/vaSpread.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellState.h"
#include "shell/frmProject.h"
#include "tests/support/MainProgramFixture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WorkFolderBytes.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string FieldPath(const std::string& name)
{
    return std::string(VRK_SOURCE_DIR) + "/tests/data/projects/" +
           (name.find("earlier-release") == std::string::npos ? "field/" : "") + name;
}

std::string Changed(const std::map<std::string, std::string>& before)
{
    std::string names;
    for (const std::string& n : vrktest::ChangedWorkFiles(before, vrktest::WorkFolderBytes())) names += n + " ";
    return names;
}

class LookWritesNothingTest : public vrktest::MainProgramFixture {
protected:
    // Opens a copy of the field project as the file manager does; the
    // open's notices answered with their defaults.
    void Open(const std::string& file)
    {
        const std::string path = (Root() / "projects" / file).string();
        std::filesystem::create_directories(Root() / "projects");
        std::filesystem::copy_file(FieldPath(file), path, std::filesystem::copy_options::overwrite_existing);
        SetFileManagerDialog([path](QWidget*, const std::string&) { return FileManagerAnswer{2, path}; });
        ScriptedMessages quiet([](const std::string&) {});
        main->FileManage();
        ASSERT_EQ(App().CurrentBukkenFile, path);
    }
    frmProject& Project() { return *main->ProjectWindow(); }
    // The item's window opened from the menu window.
    QWidget* Opened(const char* item)
    {
        Project().ShowWorkForm(item);
        QApplication::processEvents();
        EXPECT_EQ(Project().CurrentFormIDS().toStdString(), item);
        return CurrentWorkForm().data();
    }
    // The open window closed by its 閉じる button, as a user closes it.
    void CloseByItsButton()
    {
        QWidget* form = CurrentWorkForm().data();
        ASSERT_NE(form, nullptr);
        ClickButton(form, "閉じる");
        QApplication::processEvents();
        EXPECT_TRUE(CurrentWorkForm().isNull());
    }
};

// Each window a user can open on each of the projects, closed unedited.
TEST_F(LookWritesNothingTest, EveryWindowOpenedAndClosedOnTheUsersProjectsLeavesEveryFile)
{
    for (const char* file : {"sendai-school-5f.vrk", "sendai-school-3f.vrk", "fukuoka-hotel.vrk"}) {
        SCOPED_TRACE(file);
        Open(file);
        const std::string saved = ReadFile(App().CurrentBukkenFile);
        const auto files = vrktest::WorkFolderBytes();
        for (const char* item : {"F01", "F02", "F03", "F04", "F05", "F06", "D11", "F12", "F13", "D14", "F15", "F16",
                                 "D21", "F22", "D23", "F24", "F25", "F26"}) {
            SCOPED_TRACE(item);
            // What a window says of the project as it opens (a stored choice
            // today's lists cannot price) is no question: nothing is answered.
            ScriptedMessages notices([](const std::string&) {});
            // A stored humidifier method the plan cannot hold leaves
            // 空調システム undone until the user chooses: its close asks
            // whether to leave it so, and leaving it writes nothing.
            const char* const undone = "確定できないデータがあります。";
            if (std::string(item) == "F03") notices.AnswerMsgBox(undone, vb::vbYes);
            Opened(item);
            EXPECT_TRUE(Project().UnloadWorkForm());
            QApplication::processEvents();
            for (const auto& p : notices.ShownPrompts()) {
                if (std::string(item) == "F03" && p.prompt.find(undone) != std::string::npos) continue;
                EXPECT_EQ(p.style & 0xF, vb::vbOKOnly) << p.prompt;
                EXPECT_EQ(p.prompt.find("壊れている"), std::string::npos) << p.prompt;
            }
            EXPECT_EQ(Changed(files), "");
        }
        ASSERT_TRUE(main->CloseBukkenFile());
        EXPECT_TRUE(ReadFile(App().CurrentBukkenFile.empty() ? (Root() / "projects" / file).string()
                                                             : App().CurrentBukkenFile) == saved)
            << "the close saved a project nobody changed";
    }
}

// The outdoor-air units taken out in the air-conditioning window (F03): the
// rooms they served lose that setting, the heat loads go stale. The room
// review then looked at and closed writes nothing more.
TEST_F(LookWritesNothingTest, TheRoomReviewAfterAChangeInTheSystemWindowsWritesNothing)
{
    Open("sendai-school-5f.vrk");
    auto files = vrktest::WorkFolderBytes();
    {
        ScriptedMessages quiet([](const std::string&) {});
        auto* f03 = static_cast<frmKuuchouHoushikiSettei*>(Opened("F03"));
        ASSERT_NE(f03, nullptr);
        // Plan 2's outdoor-air equipment: なし; a humidifier method a plan
        // stores and cannot hold chosen again (なし), as the window asks.
        ShowWindow(f03);
        PickComboEntry(f03->ssKuuchouHoushiki, 2, 8, 0);
        for (int n = 0; n < 3; ++n)
            if (const auto at = f03->Model().FindIncomplete(); at && at->second == 1)
                PickComboEntry(f03->ssKuuchouHoushiki, at->first, KuuchouHoushikiModel::kHumidifierRow, 0);
        ASSERT_FALSE(f03->Model().FindIncomplete().has_value());
        CloseByItsButton();
    }
    EXPECT_NE(Changed(files).find("HEIMENZ3.WK2"), std::string::npos) << "rooms lost their outdoor-air systems";
    files = vrktest::WorkFolderBytes();
    {
        ScriptedPrompts prompts;
        auto* f05 = static_cast<frmShituKakunin*>(Opened("F05"));
        ASSERT_NE(f05, nullptr);
        f05->cmbPlan->setCurrentIndex(1);  // plan 2, as the user looks at it
        QApplication::processEvents();
        CloseByItsButton();
        EXPECT_TRUE(prompts.ShownPrompts().empty());
    }
    EXPECT_EQ(Changed(files), "") << "stage flags included";
}

// The systems file shifted by a stray write: the review names it at once and,
// opened and closed, writes none of the rooms' settings it could not read.
TEST_F(LookWritesNothingTest, TheRoomReviewOverAShiftedSystemsFileNamesItAndWritesNothing)
{
    Open("sendai-school-3f.vrk");
    const std::string system = WorkPath("SYSTEM.WK1");
    WriteFile(system, "    " + ReadFile(system).substr(0, ReadFile(system).size() - 4));
    const auto files = vrktest::WorkFolderBytes();
    std::vector<ScriptedMessages::Shown> shown;
    {
        ScriptedPrompts quiet;
        quiet.AnswerMsgBox("SYSTEM.WK1", vb::vbOK);
        Opened("F05");
        if (!CurrentWorkForm().isNull()) CloseByItsButton();
        shown = quiet.ShownPrompts();
    }
    ASSERT_EQ(shown.size(), 1u) << "named at the open; nothing asked at the close";
    EXPECT_NE(shown[0].prompt.find("SYSTEM.WK1"), std::string::npos) << shown[0].prompt;
    EXPECT_NE(shown[0].prompt.find("壊れている"), std::string::npos) << shown[0].prompt;
    EXPECT_EQ(Changed(files), "");
}

// The piping window on the users' projects whose systems were never
// connected (the 3-storey school's 3F): every plan and heat source looked at,
// the window names each system it would connect and asks; No writes
// nothing, stage flags included; Yes writes them and undoes the estimate.
TEST_F(LookWritesNothingTest, ThePipingWindowNamesWhatItWouldConnectAndWritesOnlyOnYes)
{
    Open("sendai-school-3f.vrk");
    const auto files = vrktest::WorkFolderBytes();
    for (int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer == vb::vbYes ? "yes" : "no");
        ScriptedPrompts prompts;
        auto* f06 = static_cast<frmHaikanKeitou*>(Opened("F06"));
        ASSERT_NE(f06, nullptr);
        ShowWindow(f06);
        for (int i = 0; i < f06->cmbPlan->count(); ++i) {
            f06->cmbPlan->setCurrentIndex(i);
            for (int s : {1, 0}) f06->optNetugen[std::size_t(s)]->click();
        }
        prompts.AnswerMsgBox("配管系統が設定されていないか", answer);
        CloseByItsButton();
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        const std::string& asked = prompts.ShownPrompts()[0].prompt;
        EXPECT_NE(asked.find("プラン１ ﾒｲﾝ 301"), std::string::npos) << asked;
        EXPECT_NE(asked.find("熱源に接続します"), std::string::npos) << asked;
        EXPECT_NE(asked.find("「イニシャルコスト計算」"), std::string::npos) << asked;
        EXPECT_EQ(asked.find("ID"), std::string::npos) << asked;
        if (answer == vb::vbNo) {
            EXPECT_EQ(Changed(files), "");
        } else {
            EXPECT_EQ(Changed(files), "HEADER.WK$ KEITOU.WK1 ");
            // Looked at again: nothing more to connect, nothing asked, nothing written.
            const auto after = vrktest::WorkFolderBytes();
            ScriptedPrompts quiet;
            auto* again = static_cast<frmHaikanKeitou*>(Opened("F06"));
            ShowWindow(again);
            for (int i = 0; i < again->cmbPlan->count(); ++i) {
                again->cmbPlan->setCurrentIndex(i);
                for (int s : {1, 0}) again->optNetugen[std::size_t(s)]->click();
            }
            CloseByItsButton();
            EXPECT_EQ(Changed(after), "");
        }
    }
}

// The running-cost window opened on a project that has no tariff copy yet,
// its tariff dialog opened and cancelled (or closed by OK unchanged), the
// window closed: no tariff copy is left behind, nothing else written.
TEST_F(LookWritesNothingTest, TheTariffDialogCancelledLeavesNoTariffCopy)
{
    Open("fukuoka-hotel.vrk");
    std::filesystem::remove(WorkPath("ENERGYRY.WK$"));
    const auto files = vrktest::WorkFolderBytes();
    for (const char* button : {"ｷｬﾝｾﾙ", "OK"}) {
        SCOPED_TRACE(button);
        ScriptedMessages quiet([](const std::string&) {});
        auto* d23 = static_cast<frmCalcRunningCost*>(Opened("D23"));
        ASSERT_NE(d23, nullptr);
        ShowWindow(d23);
        WhenModalShown([&](QWidget* dialog) { ClickButton(dialog, button); });
        d23->cmdEnergyRyoukin->click();
        CloseByItsButton();
        EXPECT_EQ(Changed(files), "");
        EXPECT_FALSE(std::filesystem::exists(WorkPath("ENERGYRY.WK$")));
    }
}

// A floor whose rooms and lines contradict each other (its lines cut, as a
// refusal of the rooms' file names with the floor plans as the step): the
// floor plans name the floor as the list shows it and ask before clearing;
// No writes nothing; Yes clears that floor's rooms and lines at the close.
TEST_F(LookWritesNothingTest, AFloorThatContradictsItselfIsClearedOnlyOnYes)
{
    Open("sendai-school-3f.vrk");
    // The top floor's rooms without the lines of its last room.
    const std::string drawing = ReadFile(WorkPath("HEIMENZ2.WK$"));
    const std::size_t top = drawing.size() / 70 / 1300;
    std::size_t lines = 0;
    while ((top * 1300 + lines + 1) * 70 <= drawing.size() && drawing.compare((top * 1300 + lines) * 70, 3, "   ") != 0)
        ++lines;
    ASSERT_GT(lines, 4u);
    std::string cut = drawing;
    cut.replace((top * 1300 + lines - 2) * 70, 2 * 70, std::string(2 * 70, ' '));
    WriteFile(WorkPath("HEIMENZ2.WK$"), cut);
    const auto files = vrktest::WorkFolderBytes();
    for (int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer == vb::vbYes ? "yes" : "no");
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("この階の平面図をクリアして描き直しますか?", answer);
        ShowWindow(main.get());  // the editor reads its first floor when it shows
        auto* f04 = static_cast<frmKakukaiHeimenzu*>(Opened("F04"));
        ASSERT_NE(f04, nullptr);
        ShowWindow(f04);
        // The floor chosen in the list, as the user goes to it.
        const auto& floors = f04->Model().Floors;
        const auto at = std::find_if(floors.begin(), floors.end(), [&](const PlanFloorEntry& f) { return f.FloorID == int(top); });
        ASSERT_NE(at, floors.end());
        if (f04->cmbFloor->currentIndex() != int(at - floors.begin())) f04->cmbFloor->setCurrentIndex(int(at - floors.begin()));
        QApplication::processEvents();
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        const std::string& asked = prompts.ShownPrompts()[0].prompt;
        EXPECT_EQ(asked.find("フロアID"), std::string::npos) << asked;
        EXPECT_NE(asked.find("各階平面図の[3F]"), std::string::npos) << asked;
        EXPECT_EQ(prompts.ShownPrompts()[0].style & 0xF, vb::vbYesNo);
        ScriptedMessages closing([](const std::string&) {});
        CloseByItsButton();
        if (answer == vb::vbNo) {
            EXPECT_EQ(Changed(files), "");
        } else {
            const std::string changed = Changed(files);
            EXPECT_NE(changed.find("HEIMENZ1.WK$"), std::string::npos) << changed;
            EXPECT_NE(changed.find("HEIMENZ2.WK$"), std::string::npos) << changed;
        }
    }
}

// The floor plans on every project an earlier release saved and on the
// users' projects: every floor gone to with the floor arrows, up to the
// roof and down again, and the window closed. A floor whose stored rooms
// hold other areas or walls than their outlines give names each room and
// the change and asks; No everywhere leaves every work file and stage, and
// the project file at its close, byte for byte as they were. On the
// Sapporo office Yes on its first floor stores that floor alone, brought up
// to its drawing, and leaves the heat loads undone.
TEST_F(LookWritesNothingTest, TheFloorPlansSteppedThroughWriteNothingUnlessTheUserSaysYes)
{
    const char* const asked = "平面図から求めた値と違います。";
    std::vector<std::string> projects;
    for (const auto& e : std::filesystem::directory_iterator(std::string(VRK_SOURCE_DIR) + "/tests/data/projects"))
        if (e.path().extension() == ".vrk") projects.push_back(e.path().filename().string());
    std::sort(projects.begin(), projects.end());
    for (const char* file : {"fukuoka-hotel.vrk", "morioka-care-home.vrk", "niigata-office.vrk", "sendai-school-3f.vrk",
                             "sendai-school-5f.vrk"})
        projects.push_back(file);
    // The floor plans opened from the menu window and stepped through; the
    // questions asked, each answered by `answer` for the floor of that index.
    const auto stepThrough = [&](const std::function<int(int)>& answer) {
        std::vector<std::string> questions;
        // Each step with its own prompts: a No is the question's default button.
        const auto step = [&](int index, const std::function<void()>& act) {
            ScriptedMessages prompts([](const std::string&) {});
            if (answer(index) == vb::vbYes) prompts.AnswerMsgBox(asked, vb::vbYes);
            act();
            QApplication::processEvents();
            for (const auto& p : prompts.ShownPrompts()) {
                questions.push_back(p.prompt);
                EXPECT_NE(p.prompt.find(asked), std::string::npos) << p.prompt;
                EXPECT_EQ(p.style & 0xF, vb::vbYesNo) << p.prompt;
                EXPECT_EQ(p.style & vb::vbDefaultButton2, vb::vbDefaultButton2) << p.prompt;
            }
        };
        frmKakukaiHeimenzu* f04 = nullptr;
        step(-1, [&] {
            ShowWindow(main.get());
            f04 = static_cast<frmKakukaiHeimenzu*>(Opened("F04"));
        });
        EXPECT_NE(f04, nullptr);
        if (!f04) return questions;
        const int last = f04->cmbFloor->count() - 1;
        step(last, [&] { ShowWindow(f04); });  // the editor reads its first floor when it shows
        std::vector<int> path;
        for (int i = last - 1; i >= 0; --i) path.push_back(i);
        for (int i = 1; i <= last; ++i) path.push_back(i);
        for (int index : path) {
            step(index, [&] { (index < f04->cmbFloor->currentIndex() ? f04->updnFloorUp : f04->updnFloorDown)->click(); });
            EXPECT_EQ(f04->cmbFloor->currentIndex(), index);
        }
        step(-1, [&] { CloseByItsButton(); });
        return questions;
    };
    for (const std::string& file : projects) {
        SCOPED_TRACE(file);
        // The project file as an open and a close leave it, the open's own
        // questions answered as they are by default.
        Open(file);
        {
            ScriptedMessages quiet([](const std::string&) {});
            ASSERT_TRUE(main->CloseBukkenFile());
        }
        const std::string original = ReadFile((Root() / "projects" / file).string());
        EXPECT_TRUE(original == ReadFile(FieldPath(file))) << "an open and a close changed it";
        Open(file);
        const auto files = vrktest::WorkFolderBytes();
        const std::vector<std::string> questions = stepThrough([](int) { return vb::vbNo; });
        std::cout << file << ": " << questions.size() << " floors asked about\n";
        for (const std::string& q : questions) std::cout << q << "\n";
        EXPECT_EQ(Changed(files), "");
        {
            ScriptedMessages quiet([](const std::string&) {});
            ASSERT_TRUE(main->CloseBukkenFile());
        }
        EXPECT_TRUE(ReadFile((Root() / "projects" / file).string()) == original) << "the project file changed";
    }
    // Yes on the Sapporo office's 1F: that floor's rooms take their outlines' walls.
    Open("sapporo-five-storey-earlier-release.vrk");
    const auto files = vrktest::WorkFolderBytes();
    const std::vector<std::string> questions = stepThrough([](int index) { return index == 1 ? vb::vbYes : vb::vbNo; });
    ASSERT_FALSE(questions.empty());
    // The earlier release drew each room with lines of its own: 事務室's east wall runs along
    // 会議室 (10 m, air-conditioned: no wall counted), 機械室 (8 m) and PS (2 m), and 会議室's
    // south wall along 機械室 (10 m). Only the partitions this release counts are offered;
    // the outer walls stand as stored (60 m and 20 m by the drawing).
    EXPECT_NE(questions[0].find("事務室: 間仕切 20.0 m → 10.0 m\r\n"), std::string::npos) << questions[0];
    EXPECT_NE(questions[0].find("会議室: 間仕切 20.0 m → 10.0 m\r\n"), std::string::npos) << questions[0];
    EXPECT_EQ(questions[0].find("外壁"), std::string::npos) << questions[0];
    EXPECT_EQ(Changed(files), "HEADER.WK$ HEIMENZ1.WK$ ");
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    EXPECT_EQ(header.substr(190, 7), "1110111");
    const std::string rooms = ReadFile(WorkPath("HEIMENZ1.WK$"));
    const std::string before = files.at("HEIMENZ1.WK$");
    for (std::size_t at = 0; at < rooms.size(); at += 130)
        if (rooms.compare(at, 130, before, at, 130) != 0) {
            EXPECT_EQ(at / 130 / 500, 1u) << "record " << at / 130 + 1;
        }
}

}  // namespace

namespace {

// The printed pages of the project's D31 with every page set (全設定), as a
// user prints them; what was said.
std::vector<std::string> PrintEverything(QWidget* d31)
{
    ScriptedMessages said([](const std::string&) {});
    ClickButton(d31, QStringLiteral("全設定"));
    ClickButton(d31, QStringLiteral("印刷"));
    QApplication::processEvents();
    std::vector<std::string> prompts;
    for (const auto& p : said.ShownPrompts()) prompts.push_back(p.prompt);
    return prompts;
}

}  // namespace

// The comparison headings an earlier release never made: D31's pages stop at
// the comparison table saying they are not made, with the step that makes
// them (never a file not found, nor headings to type); F26 offers a new
// project's headings, and, taken, every page prints.
TEST_F(LookWritesNothingTest, HeadingsAnEarlierReleaseNeverMadeAreSaidNotMadeAndTheStepMakesThem)
{
    if (reportprinter::HasPrinter()) GTEST_SKIP() << "prints to paper here";
    Open("sapporo-five-storey-earlier-release.vrk");
    ASSERT_FALSE(std::filesystem::exists(WorkPath("SOUGOU.WK$")));
    std::vector<std::string> said = PrintEverything(Opened("D31"));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("総合比較表の比較項目がまだ作られていません。"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("「総合比較表」を開き"), std::string::npos) << said[0];
    EXPECT_EQ(said[0].find("見つかりません"), std::string::npos) << said[0];
    EXPECT_TRUE(Project().UnloadWorkForm());
    {
        ScriptedMessages asked([](const std::string&) {});
        asked.AnswerMsgBox(HikakuKoumokuModel::kOfferHeadings, vb::vbYes);
        Opened("F26");
        ASSERT_EQ(asked.ShownPrompts().size(), 1u);
        CloseByItsButton();
    }
    ASSERT_TRUE(std::filesystem::exists(WorkPath("SOUGOU.WK$")));
    for (const auto& e : std::filesystem::directory_iterator(App().BukkenDir))
        if (e.path().extension() == ".pdf") std::filesystem::remove(e.path());
    said = PrintEverything(Opened("D31"));
    EXPECT_EQ(said, std::vector<std::string>{});
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(App().BukkenDir))
        if (e.path().extension() == ".pdf") pdf = e.path().string();
    ASSERT_FALSE(pdf.empty()) << "no pages";
    // Every page, the comparison table's among them.
    const std::string txt = (Root() / "pages.txt").string();
    RunProgram("/usr/bin/pdftotext", {pdf, txt}, Root().string(), Root());
    const std::string text = ReadFile(txt);
    EXPECT_NE(text.find("総合比較表"), std::string::npos);
    EXPECT_NE(text.find("経済性"), std::string::npos) << "the headings offered";
    std::cout << std::count(text.begin(), text.end(), '\f') << " pages\n";
    EXPECT_TRUE(Project().UnloadWorkForm());
}
