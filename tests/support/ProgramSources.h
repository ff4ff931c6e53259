#pragma once
// The program sources of the tree (.cpp and .h under the folders the
// programs are built from), for tables that follow the code.
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace vrktest {

// Calls `each` with every source under the folders of `root` whose extension
// is one of `extensions`, named by its path from `root` ("core/ClimateRegion.cpp").
inline void ForEachProgramSource(const std::filesystem::path& root, std::initializer_list<const char*> folders,
                                 std::initializer_list<const char*> extensions,
                                 const std::function<void(const std::string& name, const std::filesystem::path& path)>& each)
{
    namespace fs = std::filesystem;
    for (const char* folder : folders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            bool wanted = false;
            for (const char* x : extensions) wanted = wanted || ext == x;
            if (wanted) each(fs::relative(e.path(), root).generic_string(), e.path());
        }
    }
}

// Calls `each` with every line of every program source under `root`, the
// source named by its path from `root`.
inline void ForEachSourceLine(const std::filesystem::path& root,
                              const std::function<void(const std::string& source, std::string& line)>& each)
{
    ForEachProgramSource(root,
                         {"base", "platform", "core", "design", "calc", "cost", "reports", "master", "shell", "programs",
                          "tools"},
                         {".cpp", ".h"}, [&](const std::string& source, const std::filesystem::path& path) {
                             std::ifstream in(path);
                             for (std::string line; std::getline(in, line);) each(source, line);
                         });
}

// The .cpp files under the program folders whose text matches a pattern,
// less the ones named: how the window tables of the sweeps are held to the code.
inline std::set<std::string> ProgramSourcesMatching(const std::filesystem::path& root, const std::regex& pattern,
                                                    const std::set<std::string>& except)
{
    std::set<std::string> files;
    ForEachProgramSource(root, {"base", "calc", "core", "cost", "design", "master", "platform", "programs", "reports", "shell"},
                         {".cpp"}, [&](const std::string& name, const std::filesystem::path& path) {
                             std::ifstream in(path, std::ios::binary);
                             const std::string text{std::istreambuf_iterator<char>(in), {}};
                             if (std::regex_search(text, pattern) && !except.count(name)) files.insert(name);
                         });
    return files;
}

}  // namespace vrktest
