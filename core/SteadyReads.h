#pragma once
// While a run checks its inputs, before it writes anything, neither the work
// folder nor the master moves: a read the checks repeat (whether a file is
// whole, a plan's layout, a kind's catalogue rows) gives what the first gave.
// A SteadyReads in scope keeps those answers, and the master open, for the
// checks that follow on this thread; out of scope every read goes to the
// files again. A read that raises keeps nothing: the next asks again. Every
// run keeps one from the count of its steps to the end of its checks, so
// that each file is read and judged once a run.
//
// A run's checks look at its stop as they go (LookAtStop, between the files
// and in their long walks): a stop the user confirms there ends the run at
// once, before anything is written.
#include <any>
#include <map>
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
    ~SteadyReads();
    SteadyReads(const SteadyReads&) = delete;
    SteadyReads& operator=(const SteadyReads&) = delete;

    // The progress whose stop the checks look at while this one keeps
    // (nullptr: none); set on the one that keeps.
    void Watch(CalcProgress* progress);

    // Raises RunStopped when the watched progress says the user stopped.
    static void LookAtStop();

    // Drops what is kept: the files moved (a commit a kill cut short finished).
    static void Forget();

    // What read() gives, kept under key while a SteadyReads is in scope.
    template <class T, class Read>
    static T Kept(const std::string& key, Read&& read)
    {
        SteadyReads* s = Current();
        if (!s) return read();
        const auto found = s->kept_.find(key);
        if (found != s->kept_.end()) return std::any_cast<const T&>(found->second);
        LookAtStop();
        T value = read();
        s->kept_.emplace(key, value);
        return value;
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
// checks that follow; dropped if the count raises.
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
// or a new one) watching `progress`; `steady` is dropped after them whatever
// they did, for the run then writes. False when the user stopped the run
// during them.
template <class Checks>
bool CheckSteadily(std::optional<SteadyReads>& steady, CalcProgress& progress, Checks&& checks)
{
    if (!steady) steady.emplace();
    steady->Watch(&progress);
    struct Drop {
        std::optional<SteadyReads>& kept;
        ~Drop() { kept.reset(); }
    } drop{steady};
    try {
        checks();
    } catch (const RunStopped&) {
        return false;
    }
    return true;
}
