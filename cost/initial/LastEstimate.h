#pragma once
// What a plan's last estimate priced, as evidence of the models the project
// uses: the models of its list of energy users (RCCBLIST, by position) and
// the ratings its breakdown lines printed (INITIAL, by the category's name).
// An estimate run again passes over a model whose figure it cannot use only
// where this evidence shows the project chose others of its kind; without
// it (no estimate yet, or one not read whole) such a model that could be
// the one chosen is named.
#include "calc/capacity/KikakuSelection.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace dao {
class Database;
}

// The estimate also reads models it prices no line of: a pump is sized on
// the pipe of its size, an oil pump on the oil pipe at its own position.
// Those pipes count as chosen: a pipe of a listed pump's size, and the oil
// pipe at a listed oil pump's position.
struct LastEstimate {
    bool Known = false;
    std::map<int64_t, std::set<int>> Listed;            // kind → positions of its energy users
    std::map<int64_t, std::set<std::string>> Printed;  // kind → ratings printed (trimmed Kikaku1)
    std::map<int64_t, std::set<int>> Consulted;         // kind → positions read for other units
    std::set<int64_t> PipeKinds;                        // the kinds of the pipe categories
    std::set<std::string> PumpSizes;                    // the listed pumps' sizes (trimmed Kikaku1)
};

// The plan's last estimate as the committed INITIAL and RCCBLIST give it;
// not Known where either is missing or not whole.
LastEstimate ReadLastEstimate(dao::Database& master, int plan);

// Marks the models of kind `idl` the evidence shows the project did not
// choose as Passable.
void MarkPassable(const LastEstimate& last, int64_t idl, BuzaiKikakuTable& table);
