#pragma once
// The project's design: the building overview TATEMONO and its wall layers
// HEKITAIK, the room uses SHITUYOU, the floor plans HEIMENZ1 (rooms) and
// HEIMENZ2 (lines and texts), each plan's systems SYSTEM and KEITOU with its
// room settings HEIMENZ3 and machine-room and shaft cells HEIMENZ4, and the
// comparison headings SOUGOU. The windows of the design write them; every
// run, window, page and export reads them. Each is listed once here with
// its whole-reader: read as blanks where damaged, a file cut, shifted or
// written twice over would lose a storey, a room use or a system without a
// word, or give another one. A reader passes the files it reads before it
// reads them and names the first that is not whole, by its path and the
// window that holds it, with the step that mends it: a run stops before it
// writes, a window or page shows nothing from it. A folder, a FIFO or a
// device in a file's place is refused before it is opened.
#include <initializer_list>
#include <string>
#include <vector>

// The bytes of a work file when it is a regular file, read while no one
// writes it; false for a folder, a FIFO or a link in its place, which is no
// file a window or run wrote.
bool ReadRegularWorkFile(const std::string& path, std::string& bytes);

enum class DesignCopy { Tatemono, Hekitaik, Shituyou, Heimenz1, Heimenz2, System, Keitou, Heimenz3, Heimenz4, Sougou };

// Every design file, in the order readers check them: a file is judged
// with the files before it whole, so the first one named is the one to mend.
const std::vector<DesignCopy>& DesignCopyList();
// The file's name as GetPlanFileName takes it ("TATEMONO.WK$", "KEITOU.WK").
std::string DesignCopyName(DesignCopy file);
// Whether it is one file of the project rather than one of each plan.
bool IsProjectDesignCopy(DesignCopy file);
// Its path for the plan (the project's file for a project-wide one).
std::string DesignCopyPath(DesignCopy file, int plan);

// The path of the plan's file when it is not whole: missing where the
// project has made it, not whole records, a figure or a text its window
// never writes, records out of their order or repeated, records for a
// floor, room or system the project lacks, a value the runs need left
// blank (a room use's design temperature), a folder or FIFO in its place.
// "" for a whole file, or a missing one not made yet.
std::string NotWholeDesignCopy(DesignCopy file, int plan);

// What a reader says of it: the path, why, the window that holds it and the
// step that mends it there.
std::string NotWholeDesignCopyText(DesignCopy file, const std::string& path);

// Raises VrkError with that text when the plan's file is not whole.
void RequireWholeDesignCopy(DesignCopy file, int plan);

// The same for every file listed, the project's first, then those of each
// existing plan. Reads only.
void RequireWholeDesignCopies(std::initializer_list<DesignCopy> files);
// The same for the project's files and those of one plan.
void RequireWholePlanDesign(std::initializer_list<DesignCopy> files, int plan);

// The text of the first design file listed that is not whole; "" when all
// are. For a window that shows what it could read with a word.
std::string NotWholeDesignText(std::initializer_list<DesignCopy> files);

// A plan is there while its systems file is: one lost while the plan's
// other files are there would leave the plan out of every list without a
// word. The text naming the first such file; empty when none. For the
// readers that list the plans.
std::string LostPlanSystemsText();

// A design window's save: the file cut to its whole records, and to the
// records its layout holds (0: open-ended), so that a file a kill or a
// stray write left longer than its window writes it reads whole again.
void TrimDesignCopy(const std::string& path, int recordLength, int maxRecords);
