#pragma once
// The units of a plan's two air-conditioning schemes as the room dialogs,
// the room review, the piping window and the system table name them: for
// each unit kind 1 to 4 (SYSTEM.WK<plan> records 3 main and 4 sub) the short
// name of its equipment class in half-width form and the unit types (the
// class's sub-classes) a room served by that kind can have.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PlanUnit {
    std::string Code;                // the scheme's 6-character class code, trimmed; empty none
    std::string Name;                // half-width short name; empty when none was found
    std::vector<std::string> Types;  // sub-classes' short names in key order, cut to 20 bytes, right-trimmed
};

struct PlanUnitScheme {
    int16_t DefaultKeishikiID = 0;  // the scheme's default unit type, 1-based, 0 none
    std::array<PlanUnit, 4> Units;  // unit kinds 1 to 4 at 0 to 3
    // The unit of kind 1 to 4; null for any other kind.
    const PlanUnit* Unit(int kind) const;
};

// How a class code finds its name.
enum class UnitNameLookup {
    // The family row (the first four characters) with its sub-classes as
    // types; without a family row the class family & "00", and no types.
    Family,
    // The first class whose key equals or follows the code, when it belongs
    // to the same family; no types.
    AtOrAfter,
};

// Class names from the master's "BuzaiBunrui", open (exclusively, read-only)
// while the object lives. Opening raises the master's error.
class BunruiNames {
public:
    BunruiNames();
    ~BunruiNames();
    BunruiNames(const BunruiNames&) = delete;
    BunruiNames& operator=(const BunruiNames&) = delete;
    // Nothing for a blank code.
    PlanUnit Lookup(const std::string& code, UnitNameLookup mode);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The plan's main [0] and sub [1] schemes; a missing SYSTEM file gives blank
// schemes. Raises the master's error when it cannot be opened.
std::array<PlanUnitScheme, 2> ReadPlanUnits(int plan, UnitNameLookup mode = UnitNameLookup::Family);
