// Answers kept while a run's checks read, and only then: a repeated read
// gives the first answer inside the scope, a read that raised is read again,
// and once the scope ends (or on another thread) every read goes to its
// source.
#include "core/SteadyReads.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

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

}  // namespace
