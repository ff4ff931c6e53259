// The run frame and the result commit, driven with a stub engine.
#include "core/MasterReads.h"
#include "tests/calc/frame/CalcFrameFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <cerrno>

using namespace calcframe;

namespace {

// With four steps the gauge count is 6: one opening call, four steps and one closing call. The
// same four steps give the result text "1;2;3;4;" that the tests look for.
constexpr int kSteps = 4;

// record: what the run's engine did, read after the run has deleted it.
CalcRunOptions Options(StubRecord* record, int throwAt = 0, ResultFileOps* ops = nullptr)
{
    // The engine is made inside the run, so the lambda copies the pointers and throwAt. What
    // record and ops point to must outlive the run. Steps count from 1, so a throwAt of 0 fails
    // none.
    CalcRunOptions options;
    options.Caption = "テスト計算";
    options.MakeEngine = [record, throwAt, ops] {
        auto engine = std::make_unique<StubEngine>(kSteps, ops, record);
        engine->throwAt = throwAt;
        return engine;
    };
    return options;
}

// The last four host calls of a run that got past the coefficient store, in this order, whether it
// was committed, stopped, refused or failed.
const std::vector<std::string> kRestored = {"caller on", "unload", "menus on", "refresh"};

std::vector<std::string> Tail(const std::vector<std::string>& calls, std::size_t n)
{
    // min keeps the start inside the vector. With 2 calls and n = 4 both come back, and the
    // comparison fails cleanly instead of reading before the beginning.
    return {calls.end() - static_cast<std::ptrdiff_t>(std::min(n, calls.size())), calls.end()};
}

// Fails one chosen file operation (counted from 1) with "permission denied",
// or, with kill set, stops the "process" there: that operation and every later
// one do nothing and the commit is abandoned.
struct Killed {};
// Each override passes the real operation to Step, so removals, renames, flushes and writes share
// one running number and a test can pick any of them by its position in the commit.
class FailingOps : public ResultFileOps {
public:
    // 0 fails nothing, because count is raised to 1 before the first comparison.
    int failAt = 0;
    bool kill = false;
    int count = 0;
    int lastHeaderWrite = 0;  // the commit point, in a run that fails nothing
    std::string failedPath;

    void Remove(const std::string& path) override { Step(path, [&] { ResultFileOps::Remove(path); }); }
    void Rename(const std::string& from, const std::string& to) override
    {
        Step(from, [&] { ResultFileOps::Rename(from, to); });
    }
    void Flush(const std::string& path) override { Step(path, [&] { ResultFileOps::Flush(path); }); }
    void WriteHeader(const BukkenHeaderRecord& header) override
    {
        // The header record carries no path, so the work file's path is built here for failedPath.
        Step(App().WorkDir + kHeaderWorkFile, [&] { ResultFileOps::WriteHeader(header); });
        // Reached only when the write went through. A later header write overwrites the number, so
        // the last one stands.
        lastHeaderWrite = count;
    }
    void WriteFile(const std::string& path, const std::string& bytes) override
    {
        Step(path, [&] { ResultFileOps::WriteFile(path, bytes); });
    }

private:
    template <class Op>
    void Step(const std::string& path, Op op)
    {
        ++count;
        // The test is >= so that clean-up tried after the stop is blocked too, as in a dead
        // process. Without failAt > 0 the first operation would already be stopped. Killed has no
        // base class, so a handler for std::exception lets it pass.
        if (kill && failAt > 0 && count >= failAt) throw Killed{};
        // Only the one operation fails. The count moves on, so the operations that bring the old
        // files back afterwards succeed.
        if (count == failAt) {
            failedPath = path;
            RaiseFileError(EACCES);
        }
        op();
    }
};

// The stub's run into its temporaries, ready for a commit through ops.
void CalcToTemporaries(StubEngine& engine, FailingOps& ops)
{
    ScriptedProgress progress;
    int16_t position = 1;
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(engine.Calc(progress, engine.GetGaugeCount(), position));
    // Operations counted during the calculation are dropped, so failAt = 1 means the first
    // operation of the commit.
    ops.count = 0;
}

}  // namespace

// A .WK name keeps its last character and changes the two before it, while a .txt name changes its
// whole extension. A name of neither kind, such as TATEMONO.DAT, is refused with an error.
TEST(ResultNames, TemporariesAndBackupsBesideTheirResults)
{
    const struct {
        const char* result;
        const char* temporary;
        const char* backup;
    } cases[] = {
        {"MAXFUKA1.WK$", "MAXFUKA1.TM$", "MAXFUKA1.BK$"},
        {"MAXFUKA2.WK3", "MAXFUKA2.TM3", "MAXFUKA2.BK3"},
        {"最大熱負荷(系統).txt", "最大熱負荷(系統).tmp", "最大熱負荷(系統).bak"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TemporaryName(c.result), c.temporary);
        EXPECT_EQ(BackupName(c.result), c.backup);
    }
    EXPECT_THROW(TemporaryName("TATEMONO.DAT"), VrkError);
}

TEST_F(CalcFolderTest, SuccessReplacesEveryResultAndDeletesTheDerivedFile)
{
    ScriptedPrompts prompts;
    RecordingHost host;
    StubRecord record;
    CalcRunOptions options = Options(&record);
    options.SaveFirst = true;
    ASSERT_TRUE(RunCalculation(host, options));
    EXPECT_TRUE(record.calculated);
    EXPECT_TRUE(record.fixedWithOk);
    EXPECT_TRUE(record.committed);

    const auto files = Snapshot();
    // The folder is compared whole, so a temporary, a backup or a derived file still there fails
    // the test just as wrong bytes do. The header work file is entered with its own content, which
    // only proves that it exists; its flags are checked separately.
    const std::map<std::string, std::string> expected = {
        {kHeaderWorkFile, files.at(kHeaderWorkFile)},
        {kCommon, "new-common;"},
        {"MAXFUKA2.WK1", "1;2;3;4;"},
        {"MAXFUKA2.WK2", "old MAXFUKA2.WK2"},  // plan 2 does not exist: never touched
        {"MAXFUKA2.WK3", "1;2;3;4;"},
        // What the run read of the master, committed with its results: this run reads none.
        {"MREAD3.WK$", MasterReadsText(3, {})},
        {kListing, "new-listing;"},
    };
    EXPECT_EQ(files, expected);
    EXPECT_EQ(Flags(), kNewFlags);

    // The order matters: the coefficients are stored before the menus go off, and the project is
    // saved after the events are served and before the caller is enabled again.
    const std::vector<std::string> calls = {"store", "menus off", "load テスト計算", "caller off", "events", "save",
                                            "caller on", "unload", "menus on", "refresh"};
    EXPECT_EQ(host.calls, calls);
    // Position starts at 1 and the last of the maximum's calls shows 100 %.
    const auto& gauge = host.progress.Calls().back();
    EXPECT_EQ(host.progress.GaugeCalls(), kSteps + 2);
    EXPECT_EQ(gauge.maximum, kSteps + 2);
    EXPECT_EQ(gauge.position, kSteps + 2);
    EXPECT_EQ(prompts.BusyDepth(), 0);
}

TEST_F(CalcFolderTest, AStopAtAnyGaugeCallLeavesTheOldResults)
{
    // Call 1 is the start, 2 to 5 the steps; a stop after the closing call
    // (6) is not acted upon.
    for (int k = 1; k <= kSteps + 2; ++k) {
        SCOPED_TRACE("stop at gauge call " + std::to_string(k));
        ScriptedPrompts prompts;
        RecordingHost host;
        host.progress.StopAtGauge(k);
        StubRecord record;
        const bool ok = RunCalculation(host, Options(&record));
        EXPECT_EQ(Tail(host.calls, 4), kRestored);
        // The engine's result files are settled after a stop as well, but with false, which drops
        // the temporaries.
        EXPECT_TRUE(record.fixed);
        // The committing case has to come last. The earlier rounds share one folder and rely on
        // each stop having left it as it was.
        if (k == kSteps + 2) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(record.committed);
            return;
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(record.fixedWithOk) << "a stopped run discards its temporaries";
        EXPECT_FALSE(record.committed);
        // No further gauge call follows the one that reported the stop.
        EXPECT_EQ(host.progress.GaugeCalls(), k);
        ExpectUnchanged();
    }
}

TEST_F(CalcFolderTest, AnEngineErrorIsShownUnderTheRunsTitleAndChangesNothing)
{
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("テストの計算エラー", vb::vbOK);
    RecordingHost host;
    StubRecord record;
    // The stub throws at its second step, when the calculation has begun but nothing is committed.
    // The run turns the error into one message box and returns false.
    EXPECT_FALSE(RunCalculation(host, Options(&record, 2)));
    EXPECT_TRUE(record.fixed);
    EXPECT_FALSE(record.fixedWithOk);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].title, kTitle);
    EXPECT_EQ(prompts.ShownPrompts()[0].style, vb::vbCritical);
    EXPECT_EQ(Tail(host.calls, 4), kRestored);
    ExpectUnchanged();
}

TEST_F(CalcFolderTest, NothingToCalculateRunsAndCommitsNothing)
{
    ScriptedPrompts prompts;
    RecordingHost host;
    StubRecord record;
    CalcRunOptions options = Options(&record);
    int16_t seen = 0;
    options.CanCalculate = [&](int16_t maximum) {
        seen = maximum;
        return false;
    };
    EXPECT_FALSE(RunCalculation(host, options));
    EXPECT_EQ(seen, kSteps + 2);
    // The engine is made even here, because the maximum handed to CanCalculate comes from it. It
    // is neither run nor settled, yet the host is still restored.
    EXPECT_EQ(record.made, 1);
    EXPECT_FALSE(record.calculated);
    EXPECT_FALSE(record.fixed);
    EXPECT_EQ(Tail(host.calls, 4), kRestored);
    ExpectUnchanged();
}

TEST_F(CalcFolderTest, AFailedCoefficientStoreStartsNothing)
{
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("係数が保存できません。", vb::vbOK);
    RecordingHost host;
    host.storeFails = true;
    StubRecord record;
    EXPECT_FALSE(RunCalculation(host, Options(&record)));
    // The run returns before the menus go off, so there is nothing to restore and no engine is
    // made.
    EXPECT_EQ(host.calls, std::vector<std::string>{"store"});
    EXPECT_EQ(record.made, 0);
    EXPECT_EQ(prompts.BusyDepth(), 0);
    ExpectUnchanged();
}

TEST_F(CalcFolderTest, AFailureAtAnyCommitStepBringsTheOldSetBack)
{
    // The steps up to the commit point, counted in a run that fails nothing.
    int steps = 0;
    {
        // failAt stays 0, so this pass commits normally and only counts.
        FailingOps counting;
        StubEngine engine(kSteps, &counting);
        CalcToTemporaries(engine, counting);
        ASSERT_TRUE(engine.FixResultFiles(true));
        steps = counting.lastHeaderWrite;
        // The counting pass replaced the old results, so the folder is built afresh by hand. The
        // framework's own TearDown then matches this second SetUp.
        TearDown();
        SetUp();
    }
    // Without this a count of 0 would skip the loop and the test would pass without checking
    // anything.
    ASSERT_GE(steps, 10);
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("failure at commit step " + std::to_string(k));
        FailingOps ops;
        StubEngine engine(kSteps, &ops);
        CalcToTemporaries(engine, ops);
        // Set only after the calculation, which must succeed and which resets the count. The
        // folder is not rebuilt between rounds, so every round also depends on the previous
        // rollback being complete.
        ops.failAt = k;
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox("", vb::vbOK);
        EXPECT_FALSE(engine.FixResultFiles(true));
        ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
        const auto& shown = prompts.ShownPrompts()[0];
        // rfind from position 0 returning 0 means "starts with": the message must open with the
        // path of the very operation that failed.
        EXPECT_EQ(shown.prompt.rfind(ops.failedPath + " にアクセスできません。", 0), 0u) << shown.prompt;
        EXPECT_EQ(shown.title, kTitle);
        ExpectUnchanged();
    }
}

TEST_F(CalcFolderTest, ARunKilledMidCommitLeavesItsStageNotDoneAndTheNextRunCleansUp)
{
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE("killed at commit step " + std::to_string(k));
        // Each round ends with a committed run, so the old results have to be set up again.
        TearDown();
        SetUp();
        FailingOps ops;
        StubEngine engine(kSteps, &ops);
        CalcToTemporaries(engine, ops);
        ops.failAt = k;
        ops.kill = true;
        bool finished = false;
        try {
            finished = engine.FixResultFiles(true);
        } catch (const Killed&) {
        }
        // finished stays false when Killed is thrown. With a commit of 15 operations, k = 16 stops
        // nothing and ends the loop.
        if (finished) break;  // k lies past the last step
        // Before the commit point the stage reads "not done" or nothing has
        // moved yet; after it the new set stands, marked done.
        if (Flags() == kNewFlags)
            EXPECT_EQ(ReadFile(Work(kCommon)), "new-common;");
        else if (Flags() != "1110100")
            ExpectOldResults();

        // The next run's start finishes the commit (telling that it was undone
        // when it had not reached its end) and removes every temporary and
        // backup left behind.
        ScriptedPrompts prompts;
        // Only a journal left in the folder makes the next run report an undone commit, so the
        // answer is scripted for that case alone.
        if (fs::exists(Work(kCommitJournal))) prompts.AnswerMsgBox("計算結果を計算前の状態に戻しました。", vb::vbOK);
        RecordingHost host;
        StubRecord next;
        ASSERT_TRUE(RunCalculation(host, Options(&next)));
        for (const auto& [name, bytes] : Snapshot()) {
            EXPECT_EQ(name.find(".TM"), std::string::npos) << name;
            EXPECT_EQ(name.find(".BK"), std::string::npos) << name;
            EXPECT_FALSE(name.ends_with(".tmp") || name.ends_with(".bak")) << name;
        }
        EXPECT_EQ(Flags(), kNewFlags);
    }
}

TEST_F(CalcFolderTest, LeftOversOfAnEarlierRunGoAtTheNextStart)
{
    for (const char* name : {"MAXFUKA1.TM$", "MAXFUKA2.TM2", "MAXFUKA2.BK1", "最大熱負荷(室).tmp", "年間熱負荷(室).bak"})
        WriteFile(Work(name), "left over");
    ScriptedPrompts prompts;
    RecordingHost host;
    host.progress.StopAtGauge(2);  // stopped after the start: nothing committed
    StubRecord record;
    EXPECT_FALSE(RunCalculation(host, Options(&record)));
    // The comparison is with the folder before the left-overs were written, so all five must be
    // gone although this run commits nothing.
    ExpectUnchanged();
}

// Percent and width are truncated separately: 2 of 300 at width 200 gives 0 % and 1 pixel. A
// position at or past the maximum is full, which also covers a maximum of 0. In the last case 377
// * 32766 is 12352782, far beyond 16 bits.
TEST(GaugeFill, PercentAndWidthOfThePartsCases)
{
    const struct {
        int16_t maximum, position;
        int width;
        GaugeFill fill;
    } cases[] = {
        {10, 1, 200, {10, 20}},   {10, 4, 200, {40, 80}},     {10, 9, 200, {90, 180}},
        {10, 10, 200, {100, 200}}, {10, 12, 200, {100, 200}}, {300, 1, 200, {0, 0}},
        {300, 2, 200, {0, 1}},    {300, 299, 200, {99, 199}}, {1, 0, 200, {0, 0}},
        {0, 0, 200, {100, 200}},  {3, 1, 100, {33, 33}},      {32767, 32766, 377, {99, 376}},
    };
    for (const auto& c : cases) EXPECT_EQ(GaugeFillFor(c.maximum, c.position, c.width), c.fill) << c.maximum << "/" << c.position;

    int16_t position = 32766;
    AdvanceGaugePosition(position);
    EXPECT_EQ(position, 32767);
    // Caught by hand because the text is checked as well as the type. The position must still be
    // 32767 afterwards, so the limit is tested before the value changes.
    try {
        AdvanceGaugePosition(position);
        ADD_FAILURE() << "no overflow";
    } catch (const VrkError& e) {
        EXPECT_STREQ(e.what(), RuntimeError::Overflow);
    }
    EXPECT_EQ(position, 32767);
}
