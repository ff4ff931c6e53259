#pragma once
// The project file and its work files: the list of work files, packing them
// into the project file and unpacking (with the conversion of older formats),
// whether a project is open, and deleting its work files.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct WorkFileEntry {
    int16_t Group = 0;     // 0 common to the project, 1 to 3 the plan
    std::string FileName;  // name in WorkDir, e.g. "TATEMONO.WK$", "SYSTEM.WK2"
    int16_t RecLen = 0;    // record length; 0 for a raw file stored unchanged
};
using WorkFileList = std::vector<WorkFileEntry>;

// The load listings of the heat-load run: maximum loads of rooms, systems and
// heat sources, then the annual ones. They are derived from the project's
// results, live only in WorkDir and go with its work files.
inline constexpr std::array<const char*, 6> kLoadListingFiles = {
    "最大熱負荷(室).txt", "最大熱負荷(系統).txt", "最大熱負荷(熱源).txt",
    "年間熱負荷(室).txt", "年間熱負荷(系統).txt", "年間熱負荷(熱源).txt"};

// Plan 0: the ten common files, then the per-plan names for plans 1 to 3
// each, then the files of what each run read of the master (MREAD3.WK$ to
// MREAD6.WK$). Plan 1 to 3: that plan's files only.
void InitWorkFileList(WorkFileList& list, int plan);
// Appends name with Group 0, or for a per-plan file one entry per plan
// (only the given plan unless it is 0).
void AddWorkFileEntry(WorkFileList& list, bool perPlan, int plan, const std::string& name, int recLen);
// "SYSTEM.WK" and 2 give "SYSTEM.WK2"; a plan of 0 or less gives the name unchanged.
std::string GetPlanFileName(const std::string& name, int plan);

bool ExistsPlan(int plan);
bool IsBukkenOpen();

// Deletes the header work file and every listed work file in WorkDir. On a
// failure shows the error and returns false; files already deleted stay deleted.
bool DeleteWorkFiles(const WorkFileList& list);

// Packs WorkDir into the project file. The file is written beside the target
// under a temporary name and renamed over it, so a failure leaves the earlier
// project file as it was; the save holds a lock on its temporary meanwhile,
// and only temporaries nobody holds are removed as left by a killed save.
// A link whose target is missing is followed to make that file; a chain of
// links ending nowhere or a loop of links is refused. Failures offer Abort,
// Retry and Ignore.
bool WriteBukkenFile(const std::string& path, const WorkFileList& list);
// A stage a refused run leaves undone, marked in the project file at path
// too, so that it stays undone when the project is opened again: that flag
// alone changes, written as a save writes (a temporary renamed over the
// file). Nothing where the file is not there, its header is not this
// program's, or the stage is not done in it.
void MarkStageUndoneInProjectFile(const std::string& path, int stage);
// For tests: called while a save holds its finished temporary, before its rename.
void SetSaveHeldHook(std::function<void()> hook);

// Unpacks the project file into WorkDir and converts an older format; message
// receives the conversion's notice (empty when none was needed). A file of a
// foreign kind or an unsupported version gives false without a message; a
// damaged file, one whose header or design holds what none of the windows
// writes (the container carries any byte), or any other failure offers
// Retry and Cancel with its cause, and Cancel leaves no work files behind;
// `causeShown`, where given, tells that a false was so answered.
bool ReadBukkenFile(const std::string& path, const WorkFileList& list, std::string& message,
                    bool* causeShown = nullptr);

// The largest record number a work file of the list may hold (by its name
// without the plan digit); packing and unpacking refuse records beyond it.
int32_t MaxWorkFileRecord(const WorkFileEntry& entry);
