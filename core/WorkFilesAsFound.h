#pragma once
// The project's work files as a run found them, so that a run that does not
// commit leaves them so: what the run's window stored for the run to take
// (its coefficients, its settings, a stage flag they reset) is put back,
// bytes and times, when the run's checks refuse it or the user stops it.
// With the times put back the project counts as changed no more than
// before, and the window still shows what the user typed, which its close
// stores as any edit.
#include <ctime>
#include <map>
#include <string>
#include <vector>

class WorkFilesAsFound {
public:
    // Reads the header and every file of the project's work-file list.
    WorkFilesAsFound();

    // Puts back each file that differs from what was found, or takes away
    // one that was not there; the names put back, in list order. A failure
    // raises WorkFileError naming the file.
    std::vector<std::string> PutBack() const;

private:
    struct Found {
        std::string Name;
        bool Exists = false;
        std::string Bytes;
        timespec Times[2]{};  // access and modification
    };
    std::vector<Found> files_;
};
