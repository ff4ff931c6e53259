// Answers kept while a run reads, and only then: a repeated read gives the
// first answer inside the scope (shared, never copied), a read that raised
// is read again, and once the scope ends (or on another thread) every read
// goes to its source. A run keeps its reads from its count of steps to the
// end of its calculation; a stop during its checks ends it at once.
#include "core/SteadyReads.h"

#include "core/CalcProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(SteadyReadsTest, KeepsEachAnswerOnlyWhileInScopeAndOnItsThread)
{
    int reads = 0;
    std::string source = "first";
    const auto read = [&](const std::string& key) {
        return SteadyReads::Kept<std::string>(key, [&] {
            ++reads;
            return source + " " + key;
        });
    };
    EXPECT_EQ(read("a"), "first a");
    EXPECT_EQ(read("a"), "first a");
    EXPECT_EQ(reads, 2);  // nothing kept without a scope
    {
        SteadyReads steady;
        EXPECT_EQ(read("a"), "first a");
        source = "second";
        EXPECT_EQ(read("a"), "first a");
        EXPECT_EQ(read("b"), "second b");  // each key read on its own
        EXPECT_EQ(reads, 4);
        {
            SteadyReads inner;  // adds nothing, and its end ends nothing
            EXPECT_EQ(read("a"), "first a");
        }
        EXPECT_EQ(read("a"), "first a");
        EXPECT_EQ(reads, 4);
        std::string other;
        std::thread([&] { other = read("a"); }).join();
        EXPECT_EQ(other, "second a");  // another thread reads for itself
        EXPECT_EQ(reads, 5);
    }
    EXPECT_EQ(read("a"), "second a");
    EXPECT_EQ(reads, 6);
}

TEST(SteadyReadsTest, AReadThatRaisesKeepsNothing)
{
    SteadyReads steady;
    int reads = 0;
    bool fail = true;
    const auto read = [&] {
        return SteadyReads::Kept<int>("x", [&] {
            ++reads;
            if (fail) throw std::runtime_error("unreadable");
            return 7;
        });
    };
    EXPECT_THROW(read(), std::runtime_error);
    fail = false;
    EXPECT_EQ(read(), 7);
    fail = true;
    EXPECT_EQ(read(), 7);
    EXPECT_EQ(reads, 2);
}

TEST(SteadyReadsTest, ASharedReadIsTheSameObjectForEveryCheckOfTheScope)
{
    int reads = 0;
    const auto read = [&] {
        return SteadyReads::Shared<std::vector<int>>("rooms", [&] {
            ++reads;
            return std::vector<int>(1000, 7);
        });
    };
    {
        const SteadyReads call{SteadyReads::Call{}};
        EXPECT_TRUE(SteadyReads::Keeping());
        const auto first = read();
        EXPECT_EQ(read().get(), first.get());  // no copy
        EXPECT_EQ(reads, 1);
        SteadyReads::Forget();
        const auto again = read();
        EXPECT_EQ(reads, 2);
        EXPECT_EQ((*first)[999], 7);  // what a check holds outlives a forget
    }
    EXPECT_FALSE(SteadyReads::Keeping());
    EXPECT_NE(read().get(), read().get());
    EXPECT_EQ(reads, 4);
}

class StopAfter : public CalcProgress {
public:
    explicit StopAfter(int looks) : looks_(looks) {}
    std::string MessageTitle() const override { return {}; }
    void SetMessageTitle(const std::string&) override {}
    std::string Message() const override { return {}; }
    void SetMessage(const std::string&) override {}
    void DrawGauge(int16_t, int16_t&) override {}
    bool StopStatus() override
    {
        ++asked;
        return asked > looks_;
    }
    int asked = 0;

private:
    int looks_;
};

// What a run's count and checks read is kept to the end of its calculation
// (the checks it makes as it goes read the same), then dropped; the stop is
// looked at while the checks read, and not after them.
TEST(SteadyReadsTest, ARunKeepsItsReadsFromItsCountToItsEnd)
{
    int reads = 0;
    const auto read = [&] { return SteadyReads::Kept<int>("file", [&] { return ++reads; }); };
    std::optional<SteadyReads> steady;
    StopAfter progress(100);
    {
        const SteadyRun run{steady};
        EXPECT_EQ(CountSteadily(steady, read), 1);
        EXPECT_TRUE(CheckSteadily(steady, progress, [&] { EXPECT_EQ(read(), 1); }));
        ASSERT_TRUE(steady);
        const int asked = progress.asked;
        EXPECT_EQ(read(), 1);  // a check the run makes later
        EXPECT_EQ(SteadyReads::Kept<int>("another", [] { return 5; }), 5);
        EXPECT_EQ(progress.asked, asked);  // the run answers its stop itself now
    }
    EXPECT_FALSE(steady);
    EXPECT_EQ(read(), 2);
}

TEST(SteadyReadsTest, AStopDuringTheChecksEndsTheRunAndDropsItsReads)
{
    std::optional<SteadyReads> steady;
    StopAfter progress(2);
    int reached = 0;
    EXPECT_FALSE(CheckSteadily(steady, progress, [&] {
        for (int file = 0; file < 10; ++file) {
            SteadyReads::Kept<int>("file " + std::to_string(file), [&] { return file; });
            ++reached;
        }
    }));
    EXPECT_EQ(reached, 2);
    EXPECT_FALSE(steady);
    EXPECT_FALSE(SteadyReads::Keeping());
    // Checks that raise drop them too.
    EXPECT_THROW(CheckSteadily(steady, progress, [] { throw std::runtime_error("refused"); }), std::runtime_error);
    EXPECT_FALSE(steady);
}

// A run made inside another's scope (a check that runs another's phases)
// leaves the outer run's stop watched.
TEST(SteadyReadsTest, ChecksInsideAnotherRunGiveItsStopBack)
{
    std::optional<SteadyReads> outer, inner;
    StopAfter outerProgress(0), innerProgress(100);
    outer.emplace();
    EXPECT_TRUE(CheckSteadily(inner, innerProgress, [] {}));
    outer->Watch(&outerProgress);
    EXPECT_TRUE(CheckSteadily(inner, innerProgress, [] {}));
    EXPECT_THROW(SteadyReads::LookAtStop(), RunStopped);
}

}  // namespace
