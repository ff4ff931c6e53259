// The print and text-output runs on a scripted progress dialog and a host
// that logs what it is asked: the kinds in order, the stop before and after
// each kind, and the menus given back on every path.
#include "reports/menu/PrintRun.h"

#include "core/ScriptedProgress.h"
#include "core/modFileBukken.h"
#include "core/modGlobal.h"
#include "platform/ScriptedMessages.h"
#include "reports/menu/PrintMenuModel.h"
#include "reports/text/ReportTextOut.h"
#include "tests/reports/engine/EngineFixture.h"
#include "tests/reports/menu/MenuFixture.h"
#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Runs the print and text-output loops against a host that records calls instead of touching
// windows. The fake pages write into the same list as the host, so one log holds both; Calls() and
// Frame() split it by prefix into the kinds that ran and the menu and dialog steps around them.
// The print tests use fake kinds and collect finished pages from a recording device, while the
// text tests run the registered exports on a sample project and look at the files in a folder.
// Stops are scripted by the number of the poll at which the progress dialog reports them.
class LogHost : public PrintRunHost {
public:
    // The fake kinds are handed the address of this list, so the host has to outlive every page
    // made for it.
    std::vector<std::string> log;
    ScriptedProgress progress;
    // Makes SaveHeaderTexts report failure; the attempt is still logged.
    bool saveFails = false;

    void SetDoingMenuEnabled(bool enabled) override { log.push_back(enabled ? "menus on" : "menus off"); }
    CalcProgress& LoadProgress(const std::string& caption) override
    {
        log.push_back("load " + caption);
        // The dialog is a member, so its recorded titles can still be read after the run has
        // unloaded it.
        return progress;
    }
    void UnloadProgress() override { log.push_back("unload"); }
    void SetCallerEnabled(bool enabled) override { log.push_back(enabled ? "menu on" : "menu off"); }
    void DoEvents() override {}
    bool SaveHeaderTexts() override
    {
        log.push_back("save texts");
        return !saveFails;
    }

    // The log without the page calls.
    std::vector<std::string> Frame() const
    {
        std::vector<std::string> out;
        // rfind with position 0 can match at the start only, which makes it a starts-with test.
        for (const std::string& s : log)
            if (s.rfind("print", 0) != 0 && s.rfind("text", 0) != 0) out.push_back(s);
        return out;
    }
    // The complement of Frame(): each entry lands in exactly one of the two lists, so order is
    // kept within a list but not between them.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> out;
        for (const std::string& s : log)
            if (s.rfind("print", 0) == 0 || s.rfind("text", 0) == 0) out.push_back(s);
        return out;
    }
};

// Sets flags, so the order of the arguments is lost: {9, 0, 3, 5} ticks the same as {0, 3, 5, 9}.
// Each number must be a valid index into Kinds.
PrintChoices Ticked(std::initializer_list<int> kinds)
{
    PrintChoices c;
    for (int k : kinds) c.Kinds[std::size_t(k)] = true;
    return c;
}

class PrintRunTest : public ::testing::Test, public enginetest::EngineOutput {
protected:
    // The factory keeps a reference to the host. Each fake kind makes two pages, so three kinds
    // that run through give six.
    ReportKinds Fakes(LogHost& host)
    {
        ReportKinds kinds;
        kinds.Page = [&host](int kind) -> std::unique_ptr<ReportPage> {
            if (kind == 3) return nullptr;  // a kind not built
            return std::make_unique<menutest::FakeKind>(kind, std::vector<int>{1, 1}, &host.log);
        };
        return kinds;
    }
    // Declared ahead of device_, which is built from it; members are initialised in the order of
    // declaration.
    enginetest::FixedMetrics metrics_;
    std::vector<PageRecording> printed_;
    RecordingDevice device_{enginetest::WorkedExamplePage(), metrics_,
                            [this](PageRecording&& p) { printed_.push_back(std::move(p)); }};
};

// The closing half undoes the opening half in reverse: menu on, unload, menus on. Only the saving
// of the texts has no counterpart.
const std::vector<std::string> kFrame = {"save texts", "menus off", "load 印刷", "menu off",
                                         "menu on",    "unload",    "menus on"};

TEST_F(PrintRunTest, TickedKindsPrintInKindOrderInsideTheRunFrame)
{
    LogHost host;
    const RunOutcome out = RunPrintPages(host, Ticked({9, 0, 3, 5}), device_, Fakes(host));
    EXPECT_EQ(host.Calls(), (std::vector<std::string>{"print 0 -1", "print 5 -1", "print 9 -1"}));
    EXPECT_EQ(host.Frame(), kFrame);
    // Four kinds are ticked, but kind 3 has no page object and does not count as started.
    EXPECT_EQ(out.KindsStarted, 3);
    EXPECT_FALSE(out.Stopped);
    EXPECT_EQ(printed_.size(), 6u);
    // Each kind showed its title in the dialog.
    EXPECT_EQ(host.progress.Texts(ScriptedProgress::Kind::Title),
              (std::vector<std::string>{"kind0", "kind5", "kind9"}));
    EXPECT_FALSE(modPrinterUtility::HasDevice());
}

TEST_F(PrintRunTest, AStopEndsTheRunAtTheNextLookAndDropsThePageBeingDrawn)
{
    // The stop polls: two before kind 0 and its pages, then inside kind 5.
    struct Case {
        // 0 stands for a run that is never stopped.
        int stopAtPoll;
        std::vector<std::string> calls;
        std::size_t pages;
    };
    const Case cases[] = {
        {1, {}, 0},
        {4, {"print 0 -1"}, 1},                 // during kind 0's second page
        {8, {"print 0 -1", "print 5 -1"}, 2},   // in kind 5
        {0, {"print 0 -1", "print 5 -1", "print 9 -1"}, 6},
    };
    for (const Case& c : cases) {
        LogHost host;
        host.progress.StopAtPoll(c.stopAtPoll);
        // The host is new for each case, but the page list belongs to the fixture and would carry
        // over.
        printed_.clear();
        const RunOutcome out = RunPrintPages(host, Ticked({0, 5, 9}), device_, Fakes(host));
        EXPECT_EQ(host.Calls(), c.calls) << c.stopAtPoll;
        EXPECT_EQ(printed_.size(), c.pages) << c.stopAtPoll;
        EXPECT_EQ(out.Stopped, c.stopAtPoll != 0) << c.stopAtPoll;
        // Even a stop at the first poll, before any kind, goes through the whole frame.
        EXPECT_EQ(host.Frame(), kFrame) << c.stopAtPoll;
    }
}

TEST_F(PrintRunTest, EveryPathGivesTheMenusBack)
{
    LogHost host;
    ReportKinds throwing;
    // Throws once the dialog is up, so the closing half of the frame has to happen while the
    // exception passes through.
    throwing.Page = [](int) -> std::unique_ptr<ReportPage> { throw std::runtime_error("no memory"); };
    EXPECT_THROW(RunPrintPages(host, Ticked({1}), device_, throwing), std::runtime_error);
    EXPECT_EQ(host.Frame(), kFrame);

    LogHost refused;
    refused.saveFails = true;
    EXPECT_EQ(RunPrintPages(refused, Ticked({1}), device_, Fakes(refused)).KindsStarted, 0);
    // A refused save ends the run before the menus are switched off, so there is nothing to give
    // back.
    EXPECT_EQ(refused.log, (std::vector<std::string>{"save texts"}));
}

class TextRunTest : public vrktest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        UseSampleMaster();
        Build().CostProject();
        App().BukkenDir = Root().string() + "/bukken/";
        App().CurrentBukkenFile = App().BukkenDir + "本社.vrk";
        // Two levels above the last folder are missing too, so the run has to create the whole
        // chain. The closing slash matters: file names are simply appended.
        folder_ = App().BukkenDir + "deep/er/本社/";
    }

    PrintChoices Choices(std::initializer_list<int> kinds)
    {
        PrintChoices c = Ticked(kinds);
        c.DateMode = 1;
        c.DateTexts = {"2006", "4", "1"};
        // Ticks the first and third plan in each group and leaves out the second.
        c.Plans = {{{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}};
        return c;
    }

    // A file that cannot be opened reads as an empty string.
    std::string Read(const std::string& name)
    {
        std::ifstream in(folder_ + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Sorted because a directory iterator promises no order. A missing folder also gives an empty
    // list, so its existence needs a check of its own.
    std::vector<std::string> Files()
    {
        std::vector<std::string> names;
        if (!std::filesystem::exists(folder_)) return names;
        for (const auto& e : std::filesystem::directory_iterator(folder_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder_;
};

TEST_F(TextRunTest, KindsWithoutATextExportWriteNothingButTheFolderIsMade)
{
    LogHost host;
    RunOutcome out;
    ASSERT_TRUE(RunTextOut(host, Choices({0, 2, 3, 9}), folder_, ReportKinds::Registered(), &out));
    EXPECT_TRUE(FolderExists(folder_));
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(out.KindsStarted, 0);
    EXPECT_EQ(host.Frame(), (std::vector<std::string>{"save texts", "menus off", "load テキスト出力", "menu off",
                                                      "menu on", "unload", "menus on"}));
}

TEST_F(TextRunTest, ASecondRunReplacesTheTickedKindsFilesAndKeepsTheOthers)
{
    LogHost host;
    ASSERT_TRUE(RunTextOut(host, Choices({4, 8}), folder_, ReportKinds::Registered()));
    // In the byte order Files() sorts by: in UTF-8 the katakana name begins with E3 and the kanji
    // name with E5.
    const std::vector<std::string> written = {"イニシャルコスト合計表本社.TXT", "年間経常費本社.TXT"};
    ASSERT_EQ(Files(), written);
    const std::string total = Read(written[0]);
    std::ofstream(folder_ + written[0]) << "old";
    // Kind 8 is not ticked in the second run, so this text must survive while the one above is
    // replaced.
    std::ofstream(folder_ + written[1]) << "old";
    std::ofstream(folder_ + "memo.txt") << "mine";

    LogHost again;
    ASSERT_TRUE(RunTextOut(again, Choices({4}), folder_, ReportKinds::Registered()));
    EXPECT_EQ(Read(written[0]), total);
    EXPECT_EQ(Read(written[1]), "old");
    EXPECT_EQ(Read("memo.txt"), "mine");
    EXPECT_EQ(Files().size(), 3u);
}

TEST_F(TextRunTest, AFolderThatCannotBeMadeIsReportedAndNothingRuns)
{
    std::filesystem::create_directories(App().BukkenDir);
    // A plain file where the path needs a folder makes the creation fail.
    std::ofstream(App().BukkenDir + "deep") << "a file in the way";
    ScriptedMessages prompts([](const std::string& what) { ADD_FAILURE() << what; });
    prompts.AnswerMsgBox("テキストの出力先フォルダを作成できませんでした。", vb::vbOK);
    LogHost host;
    EXPECT_FALSE(RunTextOut(host, Choices({4}), folder_, ReportKinds::Registered()));
    // Not even the header texts are saved: the folder comes before the run frame.
    EXPECT_TRUE(host.log.empty());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbExclamation);
}

TEST_F(TextRunTest, AStopConfirmedDuringAnExportStartsNoFurtherKind)
{
    LogHost host;
    ReportKinds kinds = ReportKinds::Registered();
    // Only the text factory is wrapped; it logs the kind and then makes the real export.
    kinds.Text = [&host](int kind) {
        host.log.push_back("text " + std::to_string(kind));
        return CreateTextOutKind(kind);
    };
    // Polls: one before kind 4, one after it.
    host.progress.StopAtPoll(2);
    RunOutcome out;
    ASSERT_TRUE(RunTextOut(host, Choices({4, 8}), folder_, kinds, &out));
    EXPECT_EQ(host.Calls(), (std::vector<std::string>{"text 4"}));
    EXPECT_TRUE(out.Stopped);
    // The export that was already done keeps its file.
    EXPECT_EQ(Files(), (std::vector<std::string>{"イニシャルコスト合計表本社.TXT"}));
}

}  // namespace
