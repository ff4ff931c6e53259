// Writes the five-storey office as a project file saved while the sample
// master gave its multi-split pair class 3 (today 5), for a run of the real
// program under an X server:
//   build/tests/old_class_project <folder>   →   <folder>/五階建事務所.vrk
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "tests/support/ProjectBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: old_class_project <folder>\n");
        return 2;
    }
    char work[] = "/tmp/vrk-oldclass-XXXXXX";
    if (!mkdtemp(work)) return 1;
    App().WorkDir = std::string(work) + "/";
    vrktest::ProjectBuilder build;
    build.FiveStoreyOfficeProject().Header("1111111");
    const std::string path = (std::filesystem::path(argv[1]) / "五階建事務所.vrk").string();
    WorkFileList list;
    InitWorkFileList(list, 0);
    const bool ok = WriteBukkenFile(path, list) && DeleteWorkFiles(list);
    std::filesystem::remove_all(work);
    if (!ok) return 1;
    std::printf("%s\n", path.c_str());
    return 0;
}
