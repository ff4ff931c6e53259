#pragma once
// The .cpp files under the tree's program folders whose text matches a
// pattern, by their paths from the tree's root, less the ones named: how the
// window tables of the sweeps are held to the code.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace vrktest {

inline std::set<std::string> ProgramSourcesMatching(const std::filesystem::path& root, const std::regex& pattern,
                                                    const std::set<std::string>& except)
{
    std::set<std::string> files;
    for (const char* folder : {"base", "calc", "core", "cost", "design", "master", "platform", "programs", "reports",
                               "shell"}) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            if (!std::regex_search(text, pattern)) continue;
            const std::string name = std::filesystem::relative(e.path(), root).generic_string();
            if (!except.count(name)) files.insert(name);
        }
    }
    return files;
}

}  // namespace vrktest
