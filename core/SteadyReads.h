#pragma once
// While a run reads its inputs, before its commit, neither the work folder
// nor the master moves: the run writes only its own temporaries, so a read
// repeated (whether a file is whole, a plan's layout, a kind's catalogue
// rows) gives what the first gave. A SteadyReads in scope keeps those
// answers, and the master open, for what follows on this thread; out of
// scope every read goes to the files again. A read that raises keeps
// nothing: the next asks again. Every run keeps one from the count of its
// steps to the end of its calculation (its checks, and the checks it makes
// as it goes: the classes stored, the user's choices, what a unit left out
// takes with it), so that each file is read and judged once a run; a gate
// asked outside a run keeps one for the call (SteadyReads::Call), so that
// the files its judges lead to are read and judged once in it.
//
// A run's checks look at its stop as they go (LookAtStop, between the files
// and in their long walks): a stop the user confirms there ends the run at
// once, before anything is written.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/dao.h"

class CalcProgress;

// What LookAtStop raises when the user has stopped the run: no error, so it
// derives from nothing a handler of errors would take for one. The run
// that watches returns as stopped.
struct RunStopped {};

class SteadyReads {
public:
    // The first in scope on this thread keeps; one inside it adds nothing.
    SteadyReads();
    // A gate's own call: keeps as the first in scope does, without holding
    // the master (a call that judges the work files alone opens none).
    struct Call {};
    explicit SteadyReads(Call);
    ~SteadyReads();
    SteadyReads(const SteadyReads&) = delete;
    SteadyReads& operator=(const SteadyReads&) = delete;

    // The progress whose stop the checks look at while this one keeps
    // (nullptr: none); set on the one that keeps. Returns the one watched
    // before.
    CalcProgress* Watch(CalcProgress* progress);

    // Raises RunStopped when the watched progress says the user stopped.
    static void LookAtStop();

    // Drops what is kept: the files moved (a commit a kill cut short finished).
    static void Forget();

    // Whether answers are kept on this thread now.
    static bool Keeping() { return Current() != nullptr; }

    // What read() gives, kept under key while a SteadyReads is in scope and
    // shared, never copied, by every check that asks for it: a file's bytes,
    // a building, a plan's layout. Out of scope, read afresh.
    template <class T, class Read>
    static std::shared_ptr<const T> Shared(const std::string& key, Read&& read)
    {
        SteadyReads* s = Current();
        if (!s) return std::make_shared<const T>(read());
        const auto found = s->kept_.find(key);
        if (found != s->kept_.end()) return std::any_cast<const std::shared_ptr<const T>&>(found->second);
        LookAtStop();
        std::shared_ptr<const T> value = std::make_shared<const T>(read());
        s->kept_.emplace(key, value);
        return value;
    }

    // The same, as a copy: for small answers (a verdict's text, a flag).
    template <class T, class Read>
    static T Kept(const std::string& key, Read&& read)
    {
        return *Shared<T>(key, std::forward<Read>(read));
    }

private:
    static SteadyReads*& Current();
    bool keeps_ = false;
    CalcProgress* watched_ = nullptr;
    std::map<std::string, std::any> kept_;
    // Held open so that each check's own open shares one connection and the
    // tables' columns read once.
    dao::Database master_;
};

// A run's count of its steps, `count`, under a new `steady`, kept for the
// checks and the run that follow; dropped if the count raises.
template <class Count>
auto CountSteadily(std::optional<SteadyReads>& steady, Count&& count)
{
    steady.emplace();
    try {
        return count();
    } catch (...) {
        steady.reset();
        throw;
    }
}

// A run's checks, `checks`, under `steady` (the one its count of steps made,
// or a new one) watching `progress`. False when the user stopped the run
// during them; `steady` is then dropped, as it is when they raise. After
// checks that pass it stays, no longer watching (the run answers its stop
// itself), for the rest of the run: the run holds a SteadyRun, which drops
// it when the run's calculation ends.
template <class Checks>
bool CheckSteadily(std::optional<SteadyReads>& steady, CalcProgress& progress, Checks&& checks)
{
    if (!steady) steady.emplace();
    CalcProgress* const before = steady->Watch(&progress);
    try {
        checks();
    } catch (const RunStopped&) {
        steady->Watch(before);
        steady.reset();
        return false;
    } catch (...) {
        steady->Watch(before);
        steady.reset();
        throw;
    }
    steady->Watch(before);
    return true;
}

// Held by a run's calculation from its start: drops the run's `steady`
// however the calculation ends, so that its commit, and everything after
// it, reads the files afresh.
class SteadyRun {
public:
    explicit SteadyRun(std::optional<SteadyReads>& steady) : steady_(steady) {}
    ~SteadyRun() { steady_.reset(); }
    SteadyRun(const SteadyRun&) = delete;
    SteadyRun& operator=(const SteadyRun&) = delete;

private:
    std::optional<SteadyReads>& steady_;
};
