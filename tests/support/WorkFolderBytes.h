#pragma once
// The work folder read whole, to show that an action left it byte-identical
// or which files it wrote.
#include "core/modGlobal.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace vrktest {

// Every regular file of the work folder by name, with its bytes.
inline std::map<std::string, std::string> WorkFolderBytes()
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(App().WorkDir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

// The work folder put back as a reading found it: files since made removed,
// every file read written back.
inline void RestoreWorkFolder(const std::map<std::string, std::string>& files)
{
    for (const auto& e : std::filesystem::directory_iterator(App().WorkDir))
        if (!files.count(e.path().filename().string())) std::filesystem::remove(e.path());
    for (const auto& [name, bytes] : files) std::ofstream(App().WorkDir + name, std::ios::binary) << bytes;
}

// The names of the files that differ between two readings: changed or new,
// and those gone marked " (gone)".
inline std::vector<std::string> ChangedWorkFiles(const std::map<std::string, std::string>& before,
                                                 const std::map<std::string, std::string>& after)
{
    std::vector<std::string> names;
    for (const auto& entry : after)
        if (!before.count(entry.first) || before.at(entry.first) != entry.second) names.push_back(entry.first);
    for (const auto& entry : before)
        if (!after.count(entry.first)) names.push_back(entry.first + " (gone)");
    return names;
}

// The same, leaving out the records of what each run read of the master
// ("MREAD3.WK$" to "MREAD6.WK$"): they keep the models a run read by their
// figures as it found them, so a spoilt figure no result took changes them.
inline std::vector<std::string> ChangedResultFiles(const std::map<std::string, std::string>& before,
                                                   const std::map<std::string, std::string>& after)
{
    std::vector<std::string> names = ChangedWorkFiles(before, after);
    std::erase_if(names, [](const std::string& name) { return name.rfind("MREAD", 0) == 0; });
    return names;
}

}  // namespace vrktest
