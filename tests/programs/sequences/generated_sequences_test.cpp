// Generated sequences over the users' projects and the fixture's office: a
// user's edits in the windows, a keeper's edits in VrkM, damage to the saved
// file and the runs in any order, each question answered either way, with
// saves, closes, opens and looks between; every rule of SequenceRunner.h
// checked after each step. A failing sequence is shrunk to the shortest
// that fails and printed as a case to keep (found_sequences_test.cpp).
//
// CI runs a fixed seed and a few sequences per project. A longer run:
//   VRK_SEQUENCE_MINUTES=60 build/tests/sequence_tests --gtest_filter='Generated*'
// takes new seeds for that many minutes per project (each printed), shrinking
// every finding; VRK_SEQUENCE_SEED=<seed> repeats one seed, VRK_SEQUENCE_TRACE=1
// prints what each step met, and VRK_SEQUENCE_KNOWN=1 runs the kept cases of
// this branch's findings too (found_sequences_test.cpp).
#include "tests/programs/sequences/KnownFindings.h"
#include "tests/programs/sequences/SequenceRunner.h"
#include "tests/programs/sequences/Steps.h"
#include "tests/support/MainProgramFixture.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using sequences::Act;
using sequences::Finding;
using sequences::Harm;
using sequences::Keeper;
using sequences::SequenceRunner;
using sequences::Step;

// The CI's seed and sequences per project; sequences up to kLongest steps.
constexpr uint64_t kSeed = 167016;
constexpr int kSequences = 8;
constexpr int kLongest = 10;

rc::Gen<Step> AnyStep()
{
    using namespace rc;
    const auto plan = gen::inRange(1, 4);
    const auto run = gen::map(gen::tuple(gen::element<std::string>("D11", "D14", "D21", "D23"),
                                         gen::weightedElement<bool>({{4, true}, {1, false}})),
                              [](const std::tuple<std::string, bool>& t) {
                                  Step s;
                                  s.act = Act::Run;
                                  s.item = std::get<0>(t);
                                  s.yes = std::get<1>(t);
                                  return s;
                              });
    const auto reopen = gen::just([] {
        Step s;
        s.act = Act::Reopen;
        return s;
    }());
    const auto look = gen::map(gen::element<std::string>("F01", "F02", "F03", "F04", "F05", "F06", "D11", "F12", "F13",
                                                         "D14", "F15", "F16", "D21", "F22", "D23", "F24", "F25", "F26"),
                               [](const std::string& item) {
                                   Step s;
                                   s.act = Act::Look;
                                   s.item = item;
                                   return s;
                               });
    const auto pair = gen::map(gen::tuple(plan, gen::inRange(1, 26), gen::inRange(0, 10)),
                               [](const std::tuple<int, int, int>& t) {
                                   Step s;
                                   s.act = Act::Pair;
                                   std::tie(s.plan, s.row, s.value) = t;
                                   return s;
                               });
    const auto share = gen::map(gen::tuple(plan, gen::element(-1, 0, 0, 30, 50, 100)),
                                [](const std::tuple<int, int>& t) {
                                    Step s;
                                    s.act = Act::Share;
                                    std::tie(s.plan, s.value) = t;
                                    return s;
                                });
    const auto row = gen::tuple(gen::element<std::string>("F15", "F15", "F16"), plan, gen::inRange(0, 6), gen::inRange(1, 7));
    const auto pick = gen::map(gen::tuple(row, gen::inRange(0, 14), gen::weightedElement<int>({{2, 0}, {1, 1}})),
                               [](const auto& t) {
                                   Step s;
                                   std::tie(s.item, s.plan, s.group, s.row) = std::get<0>(t);
                                   s.act = std::get<2>(t) == 0 ? Act::Pick : Act::Count;
                                   s.value = s.act == Act::Pick ? std::get<1>(t) : std::get<1>(t) % 7;
                                   return s;
                               });
    const auto master = gen::map(
        gen::tuple(row,
                   gen::weightedElement<Keeper>(
                       {{4, Keeper::Delete}, {3, Keeper::Times10}, {2, Keeper::Times100}, {3, Keeper::LinkOut},
                        {2, Keeper::Insert}, {1, Keeper::Append}}),
                   gen::inRange(0, 10), gen::weightedElement<bool>({{3, true}, {1, false}})),
        [](const auto& t) {
            Step s;
            s.act = Act::Master;
            std::tie(s.item, s.plan, s.group, s.row) = std::get<0>(t);
            s.keeper = std::get<1>(t);
            s.value = std::get<2>(t);
            s.yes = std::get<3>(t);
            return s;
        });
    const auto cell = gen::map(gen::tuple(gen::element<std::string>("F01", "F05", "F05"), plan, gen::inRange(1, 30),
                                          gen::inRange(1, 12), gen::inRange(0, 8)),
                               [](const std::tuple<std::string, int, int, int, int>& t) {
                                   Step s;
                                   s.act = Act::Cell;
                                   std::tie(s.item, s.plan, s.row, s.col, s.value) = t;
                                   return s;
                               });
    const auto figure = gen::map(gen::tuple(gen::inRange(0, 3), gen::element(0, 1, 2, 3, 6, 20, 99, 2000)),
                                 [](const std::tuple<int, int>& t) {
                                     Step s;
                                     s.act = Act::Figure;
                                     s.item = "F01";
                                     std::tie(s.col, s.value) = t;
                                     return s;
                                 });
    const auto ownMachine = gen::map(plan, [](int p) {
        Step s;
        s.act = Act::OwnMachineOut;
        s.plan = p;
        return s;
    });
    const auto damage = gen::map(
        gen::tuple(gen::element(Harm::Cut, Harm::Flip, Harm::HeaderField, Harm::PointerAndFlip), gen::inRange(0, 1000)),
        [](const std::tuple<Harm, int>& t) {
            Step s;
            s.act = Act::Damage;
            s.harm = std::get<0>(t);
            s.value = s.harm == Harm::HeaderField ? std::get<1>(t) % int(sequences::DamagedHeaderFields().size())
                                                  : std::get<1>(t);
            return s;
        });
    return gen::weightedOneOf<Step>({{30, run},
                                     {8, reopen},
                                     {6, look},
                                     {5, pair},
                                     {6, share},
                                     {8, pick},
                                     {5, cell},
                                     {2, figure},
                                     {14, master},
                                     {6, ownMachine},
                                     {5, damage}});
}

// What a sequence tells the runner: nothing is modelled beyond the program itself.
struct Model {};

// The last sequence that failed and what it broke: after shrinking, the shortest.
struct Failure {
    std::vector<Step> steps;
    Finding finding;
};

struct Taken {
    std::vector<Step>* steps = nullptr;
    std::optional<Failure>* failure = nullptr;
    std::vector<Finding>* known = nullptr;
    const std::set<std::string>* passed = nullptr;  // rules found before in this run: the search goes past them
    long count = 0;  // steps taken
};
Taken& Log()
{
    static Taken log;
    return log;
}

struct Do : rc::state::Command<Model, SequenceRunner> {
    Step step = *AnyStep();
    void run(const Model&, SequenceRunner& runner) const override
    {
        Log().steps->push_back(step);
        ++Log().count;
        const std::optional<Finding> f = runner.Take(step);
        if (!f) return;
        if (Log().passed->count(f->rule) || Log().passed->count(f->Key())) {
            // Listed as this branch's, or found already: told, and the sequence ends here.
            Log().known->push_back({f->rule, f->detail.substr(0, f->detail.find(':')) + ": " +
                                                 sequences::Text(*Log().steps) + " → " + f->detail});
            RC_DISCARD("a known finding");
        }
        *Log().failure = Failure{*Log().steps, *f};
        RC_FAIL(f->rule + ": " + f->detail);
    }
    void show(std::ostream& os) const override { os << sequences::Text(step); }
};

// A number of the project's own for its seed, the same on every machine.
uint64_t ProjectNumber(const std::string& name)
{
    uint64_t n = 0;
    for (unsigned char c : name) n = n * 31 + c;
    return n % 1000;
}

class GeneratedSequencesTest : public vrktest::MainProgramFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // One check of `count` sequences from `seed`; shrinking what fails.
    bool Check(uint64_t seed, int count, const std::set<std::string>& passed, std::optional<Failure>& failure,
               std::vector<Finding>& known, long& steps)
    {
        SequenceRunner runner(*main, Root());
        std::vector<Step> taken;
        Log() = {&taken, &failure, &known, &passed, 0};
        rc::detail::TestParams params;
        params.seed = seed;
        params.maxSuccess = count;
        params.maxSize = std::getenv("VRK_SEQUENCE_MINUTES") ? 2 * kLongest : kLongest;
        params.maxDiscardRatio = 2;
        rc::detail::TestMetadata metadata;
        metadata.id = std::string("generated/") + GetParam();
        const std::string project = GetParam();
        const auto result = rc::detail::checkProperty(
            rc::detail::toProperty([&] {
                taken.clear();
                runner.Start(project);
                rc::state::check(Model{}, runner, rc::state::gen::execOneOfWithArgs<Do>());
            }),
            metadata, params);
        steps += Log().count;
        std::cout << "seed " << seed << ": " << runner.Runs() << " runs, " << runner.Opens() << " opens" << std::endl;
        // A sequence that failed without breaking a rule (a step threw): told, never passed over unseen.
        rc::detail::FailureResult thrown;
        if (!failure && result.match(thrown))
            failure = Failure{taken, Finding{"step-threw", thrown.description}};
        return result.template is<rc::detail::SuccessResult>();
    }
};

TEST_P(GeneratedSequencesTest, EveryStepKeepsTheRules)
{
    const char* minutes = std::getenv("VRK_SEQUENCE_MINUTES");
    const char* seedText = std::getenv("VRK_SEQUENCE_SEED");
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::minutes(minutes ? std::atoi(minutes) : 0);
    std::mt19937_64 seeds(std::random_device{}());
    // Each project its own seed in CI: the same steps would meet each project alike.
    uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10)
                    : minutes ? seeds()
                              : kSeed + ProjectNumber(GetParam());
    // In CI a rule listed in KnownFindings.h may be broken without failing
    // (none is listed); a long run shrinks each rule's first finding and goes
    // on past it.
    std::set<std::string> passed;
    if (!minutes)
        for (const char* rule : sequences::kKnownFindings) passed.insert(rule);
    std::vector<Failure> failures;
    std::vector<Finding> known;
    long steps = 0;
    int checks = 0;
    do {
        ++checks;
        std::optional<Failure> failure;
        Check(seed, minutes ? 10 : kSequences, passed, failure, known, steps);
        if (failure) {
            failures.push_back(*failure);
            passed.insert(failure->finding.Key());
            std::cout << "found with seed " << seed << ": " << failure->finding.Key() << "\n  \"" << GetParam() << ": "
                      << sequences::Text(failure->steps) << "\"" << std::endl;
        }
        seed = seeds();
    } while (minutes && !seedText && std::chrono::steady_clock::now() < until);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << GetParam() << ": " << checks << " seed(s), " << steps << " steps in " << seconds
              << " s (a longer run: VRK_SEQUENCE_MINUTES=<minutes>, a seed again: VRK_SEQUENCE_SEED=<seed>)\n";
    std::set<std::string> told;
    for (const Finding& f : known)
        if (told.insert(f.Key()).second) std::cout << "known on this branch: " << f.rule << ": " << f.detail << "\n";
    for (const Failure& failure : failures)
        ADD_FAILURE() << failure.finding.rule << ": " << failure.finding.detail << "\nthe shortest sequence: \""
                      << GetParam() << ": " << sequences::Text(failure.steps) << "\"";
}

INSTANTIATE_TEST_SUITE_P(Generated, GeneratedSequencesTest,
                         ::testing::Values("sendai-school-5f.vrk", "sendai-school-3f.vrk", "fukuoka-hotel.vrk",
                                           "niigata-office.vrk", "morioka-care-home.vrk", "office"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c && *c != '.'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
