#pragma once
// Golden files, with one switch for the whole suite: run the tests with
// VRK_UPDATE_GOLDEN=1 and every golden file read through here is first
// rewritten with what the code now produces (review the change in git).
// Golden files made independently of the code (by a script beside the test)
// are not read through here: they are never regenerated from the code.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vrktest {

inline bool UpdatingGolden()
{
    const char* value = std::getenv("VRK_UPDATE_GOLDEN");
    return value && *value && std::string(value) != "0";
}

// The golden file's bytes; with the switch on, actual is written into it first.
inline std::string GoldenBytes(const std::string& path, const std::string& actual)
{
    if (UpdatingGolden()) std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace vrktest
