#pragma once
// Every work file of a project, described once: its records' layouts with
// the values each field holds as this program's windows and runs write
// them (and as earlier releases left them: a "not applicable" 0, a blank),
// how far the file runs as its writers leave it, and which records of one
// file refer to records of another. The gate every reader passes
// (core/DesignCopies for the design, cost/initial/WholeInputs for all) is
// derived from it: a file is whole when every record in use holds its
// values and every record another file refers to is there. A record
// referred to and not there is the loss of the file that should hold it,
// never of the file that refers to it.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

enum class WorkFile {
    // The project's header: its title, the report texts and the stages done.
    Header,
    // The design.
    Tatemono, Hekitaik, Shituyou, Heimenz1, Heimenz2, System, Keitou, Heimenz3, Heimenz4, Sougou,
    // The runs' results, and the models the capacity run chose.
    Maxfuka1, Maxfuka2, Netuyou, Kuuyou, Sentei, Initial, RccbList, CostJyoP, SougouP, Energy, Nenfuka,
    // The project's copies the runs read: the coefficients, the tariffs, the cost conditions.
    CalcKeis, EnergyRy, CostJyo
};

// How far a file runs, as its writers leave it.
enum class Extent {
    Open,      // whole records, as many as written
    UpTo,      // whole records, at most Records
    Exactly,   // Records records
    Groups,    // whole records ending where one of its groups ends (Ends)
};

struct WorkFileKind {
    WorkFile File;
    const char* Name;    // as GetPlanFileName takes it ("KEITOU.WK", "TATEMONO.WK$")
    bool Common;         // one file of the project rather than one of each plan
    int Length;          // its record length
    Extent Runs;
    int Records;         // for UpTo and Exactly
    std::vector<int> Ends;  // for Groups: the record each group ends with
    int MadeBy;          // the stage whose run writes it; -1 a window's
    unsigned ReadBy;     // the stages whose runs read it, a bit each (1 << 3 the heat loads ...)
    const char* Holds;   // what the user keeps in it, in the windows' words ("" a run's result)
    const char* Step;    // the window that holds it and what to do there ("" the run that makes it)
    int RedoFrom;        // the stage to run again from after the step; -1 none
};

// The stages whose runs read a file, as bits: the heat loads (3), the
// capacities (4), the estimate (5), the running cost (6).
constexpr unsigned Runs(std::initializer_list<int> stages)
{
    unsigned bits = 0;
    for (int s : stages) bits |= 1u << s;
    return bits;
}

// Whether the run of the stage stands on the file: its own run reads it,
// or a run before it whose results it reads does.
bool RunStandsOn(int stage, WorkFile file);

// How many records a file holding `records` runs to as its writers leave
// it: for a file written a group at a time, the end of the group its last
// record lies in; `records` for every other file. A file of the first kind
// whose length is no group's end is shorter than written.
int32_t WrittenExtent(WorkFile file, int32_t records);

// Every work file, in the order readers judge them: a file is judged with
// those before it whole, so that the first named is the one to mend.
const std::vector<WorkFile>& AllWorkFiles();
const WorkFileKind& KindOf(WorkFile file);
bool IsDesignFile(WorkFile file);
// Its path for the plan (the project's file for a project-wide one).
std::string WorkFilePath(WorkFile file, int plan);
// The file and plan a path of the work folder is of; false for none.
bool WorkFileOfPath(const std::string& path, WorkFile& file, int& plan);

// ---- the values of the fields

// A text as the windows write it: printable Shift-JIS, no byte that does
// not decode.
bool IsWrittenText(const char* b, std::size_t n);

// What a field may hold.
enum class Holds {
    Blank,   // spaces only: a filler no writer fills
    Text,    // printable text that decodes
    Number,  // blank, or a number from Min to Max
    Figure,  // a number from Min to Max, never blank where it is needed
    Cell,    // blank, "-", or a number from Min to Max
    Code,    // printable text that decodes, never blank where it is needed
};

// Where a field no writer leaves blank (Figure, Code) needs its value:
// always, or only where another field of its record holds a value (a heat
// source's class where its type is set) or one value (an air-conditioned
// room's walls). Elsewhere it holds what a Number or a Text holds.
struct Needed {
    std::size_t At = 0, Width = 0;  // the field it depends on; Width 0: always
    bool Any = true;                // that field reads other than blank or 0; else it reads Value
    double Value = 0;
};

struct FieldValues {
    std::size_t At;       // its offset in the record
    std::size_t Width;
    Holds What;
    double Min = -1e300, Max = 1e300;
    // A field no writer leaves blank: its name in the window that sets it,
    // where it is needed, and the step that sets it again where the step
    // its file names would not (nullptr: the file's).
    const char* Caption = nullptr;
    Needed Where = {};
    const char* Step = nullptr;
};

// A field of Record, by its member (the element of an array member too).
#define VRK_FIELD(Record, Member) offsetof(Record, Member), sizeof(Record{}.Member)

// The fields of one record layout that the checks look at, in their order.
struct RecordValues {
    const char* Layout;  // the layout's name, for the tests
    std::size_t Length;
    std::vector<FieldValues> Fields;
};

// The values of a layout, one table each.
template <class Record>
const RecordValues& ValuesOf();

// The first field of the record at `record` (Length bytes) that holds what
// no writer writes there; nullptr when every field holds its values.
const FieldValues* FieldNotAsWritten(const char* record, const RecordValues& values);

template <class Record>
bool HoldsItsValues(const Record& record)
{
    return FieldNotAsWritten(reinterpret_cast<const char*>(&record), ValuesOf<Record>()) == nullptr;
}

// Whether the field is one no writer leaves blank and the record needs it.
bool IsNeeded(const char* record, const FieldValues& field);

// The first field no writer leaves blank that the record holds blank where
// it needs it, while every other field holds its values: a value not set,
// where nothing was lost or garbled. nullptr for none.
const FieldValues* FieldNotSet(const char* record, const RecordValues& values);

template <class Record>
const FieldValues* FieldNotSetIn(const Record& record)
{
    return FieldNotSet(reinterpret_cast<const char*>(&record), ValuesOf<Record>());
}

// A floor row of a building whose overview is complete: its storeys and
// heights are set as well (the overview saves an incomplete one as typed).
const RecordValues& CompleteFloorRowValues();

// The layout of record n (from 1) of a design file or the header, by where
// it stands in its file; nullptr for the runs' results and the copies.
const RecordValues* LayoutOfRecord(WorkFile file, int32_t n);

struct BukkenHeaderRecord;

// The header as its writers write it: each field that holds what none
// writes there takes what a new project's header holds (this program's
// magic and version, the date mode and frequency of a new project, stages
// not done), a text that does not decode taken as not entered. For the
// project file's save, so that a damaged header is never saved as it reads.
void KeepWrittenHeaderValues(BukkenHeaderRecord& header);
// Whether a header's version is the one the open leaves in the work folder.
bool IsOpenedHeaderVersion(const std::string& version);
// Why the bytes (the header work file's, or a project file's first 256) are
// not a header as this program opens and writes it: its length, its magic
// and version, its fields; "" for a whole one.
std::string HeaderNotAsWritten(const std::string& bytes);

// ---- what one file's records refer to in another's

// A reference from records of one file to records of another: the records
// referred to must be there while the referring records are. `Lost` says,
// of the plan's files, what the referring records lack ("" nothing), in the
// windows' words; it reads only files that hold their own values.
struct WorkFileReference {
    WorkFile From, To;
    const char* What;  // what is referred to, for the tests
    std::string (*Lost)(int plan);
};

// Every reference between the design's files.
const std::vector<WorkFileReference>& WorkFileReferences();
