#pragma once
// The program sources of the tree (.cpp and .h under the folders the
// programs are built from), line by line, for tables that follow the code.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace vrktest {

// Calls `each` with every line of every program source under `root`, the
// source named by its path from `root` ("core/ClimateRegion.cpp").
inline void ForEachSourceLine(const std::filesystem::path& root,
                              const std::function<void(const std::string& source, std::string& line)>& each)
{
    namespace fs = std::filesystem;
    for (const char* top : {"base", "platform", "core", "design", "calc", "cost", "reports", "master", "shell",
                            "programs", "tools"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string source = fs::relative(e.path(), root).generic_string();
            std::ifstream in(e.path());
            for (std::string line; std::getline(in, line);) each(source, line);
        }
    }
}

}  // namespace vrktest
