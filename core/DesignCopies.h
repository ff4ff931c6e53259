#pragma once
// The project's design: the building overview TATEMONO and its wall layers
// HEKITAIK, the room uses SHITUYOU, the floor plans HEIMENZ1 (rooms) and
// HEIMENZ2 (lines and texts), each plan's systems SYSTEM and KEITOU with its
// room settings HEIMENZ3 and machine-room and shaft cells HEIMENZ4, and the
// comparison headings SOUGOU; and the header HEADER that says which stages
// are done and what the reports print. The windows of the design write them;
// every run, window, page and export reads them. Each is judged by the
// description of the work files (core/WorkFiles.h): its records hold the
// values their writers write, and the records other files refer to are
// there. A reader passes the files it reads before it reads them and names
// the first that is not whole, by its path and the window that holds it,
// with the step that mends it: a run stops before it writes, a window or
// page shows nothing from it. A record referred to and not there is named
// as the loss of the file that should hold it. A folder, a FIFO or a device
// in a file's place is refused before it is opened.
#include "core/WorkFiles.h"

#include <initializer_list>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a work file when it is a regular file, read while no one
// writes it; false for a folder, a FIFO or a link in its place, which is no
// file a window or run wrote.
bool ReadRegularWorkFile(const std::string& path, std::string& bytes);

// A work file as a run's checks find it at its path.
struct SteadyFile {
    bool There = false;    // something is at the path
    bool Regular = false;  // a regular file, whose bytes were read
    std::string Bytes;
};
// The work file at `path`, read (as ReadRegularWorkFile reads it) once while
// a SteadyReads keeps (core/SteadyReads.h) and shared by every check that
// asks for it, never copied; out of scope read afresh. Raises, keeping
// nothing, where it cannot be read. A check that looks at a file another
// check or the gate has read takes its bytes from here.
std::shared_ptr<const SteadyFile> ReadSteadyWorkFile(const std::string& path);
// Its bytes; null where no regular file is there.
std::shared_ptr<const std::string> SteadyWorkFileBytes(const std::string& path);

// The design's files are work files of the description.
using DesignCopy = WorkFile;

// The header, then every design file, in the order readers check them: a
// file is judged with the files before it whole, so the first one named is
// the one to mend.
const std::vector<DesignCopy>& DesignCopyList();
// The file's name as GetPlanFileName takes it ("TATEMONO.WK$", "KEITOU.WK").
std::string DesignCopyName(DesignCopy file);
// Whether it is one file of the project rather than one of each plan.
bool IsProjectDesignCopy(DesignCopy file);
// Its path for the plan (the project's file for a project-wide one).
std::string DesignCopyPath(DesignCopy file, int plan);

// The path of the file to name when the plan's file cannot be read whole:
// the file itself when it is missing where the project has made it, holds
// what its writers never write, or lacks records other files refer to (a
// room's use, a room's system, a system's scheme, a drawn room, a
// construction's layers); the header's when the header is not whole, as
// nothing of the project can be judged without it. "" for a whole file, or
// a missing one not made yet.
std::string NotWholeDesignCopy(DesignCopy file, int plan);

// What a reader says of the file at the path: the path, why, the window
// that holds it and the step that mends it there.
std::string NotWholeDesignCopyText(DesignCopy file, const std::string& path);

// Raises VrkError with that text when the plan's file is not whole.
void RequireWholeDesignCopy(DesignCopy file, int plan);

// The same for the header and every file listed, the project's first, then
// those of each existing plan. Reads only.
void RequireWholeDesignCopies(std::initializer_list<DesignCopy> files);
// The same for the header and every design file the run of the stage stands
// on: those its own run reads and those of the runs whose results it reads.
void RequireWholeDesignForRun(int stage);
// The same for the project's files and those of one plan.
void RequireWholePlanDesign(std::initializer_list<DesignCopy> files, int plan);

// The text of the header, or the first design file listed, that is not
// whole; "" when all are. For a window that shows what it could read with
// a word.
std::string NotWholeDesignText(std::initializer_list<DesignCopy> files);

// Whether record n (from 1) of a design file, its bytes as they stand (a
// short one reads blank to its length), holds in a field bytes none of its
// writers writes there, whatever the value: figures in printable ASCII,
// texts that decode with no control byte, fillers blank. For the open,
// which judges each record as the project file's section passes and
// refuses such a file whole (what the readers judge beyond it, they name
// with its step).
bool IsDamagedDesignRecord(DesignCopy file, int32_t n, std::string_view record);

// The name of the header or the first design file in the work folder
// ("HEIMENZ2.WK$", "KEITOU.WK1") that holds a record as above, or a header
// not as written; "" when none. For a project an earlier release saved,
// judged after the open converted it.
std::string DamagedDesignCopy();

// A plan is there while its systems file is: one lost while the plan's
// other files are there would leave the plan out of every list without a
// word. The text naming the first such file; empty when none. For the
// readers that list the plans.
std::string LostPlanSystemsText();

// A design window's save: the file cut to its whole records, and to the
// records its layout holds (0: open-ended), so that a file a kill or a
// stray write left longer than its window writes it reads whole again.
void TrimDesignCopy(const std::string& path, int recordLength, int maxRecords);
