#pragma once
// While a run checks its inputs, before it writes anything, neither the work
// folder nor the master moves: a read the checks repeat (whether a file is
// whole, a plan's layout, a kind's catalogue rows) gives what the first gave.
// A SteadyReads in scope keeps those answers, and the master open, for the
// checks that follow on this thread; out of scope every read goes to the
// files again. A read that raises keeps nothing: the next asks again.
#include <any>
#include <map>
#include <string>
#include <utility>

#include "platform/dao.h"

class SteadyReads {
public:
    // The first in scope on this thread keeps; one inside it adds nothing.
    SteadyReads();
    ~SteadyReads();
    SteadyReads(const SteadyReads&) = delete;
    SteadyReads& operator=(const SteadyReads&) = delete;

    // What read() gives, kept under key while a SteadyReads is in scope.
    template <class T, class Read>
    static T Kept(const std::string& key, Read&& read)
    {
        SteadyReads* s = Current();
        if (!s) return read();
        const auto found = s->kept_.find(key);
        if (found != s->kept_.end()) return std::any_cast<const T&>(found->second);
        T value = read();
        s->kept_.emplace(key, value);
        return value;
    }

private:
    static SteadyReads*& Current();
    bool keeps_ = false;
    std::map<std::string, std::any> kept_;
    // Held open so that each check's own open shares one connection and the
    // tables' columns read once.
    dao::Database master_;
};
