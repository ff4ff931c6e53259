#pragma once
// What each run read of the master, kept beside its results, and the values
// among them that the master no longer holds.
//
// A run's commit (calc/frame/ResultCommit) keeps, from the run's start, what
// the run reads of the master (platform/dao_reads.h): each field of each row
// it read, by the row's key, with the value it read; and each move of a
// walk whose outcome it used (the model a walk up a kind's models stopped
// at, the row a seek found or missed), so that a row added or taken away
// where the walk went counts as a change too, and a row beyond where it
// stopped does not. Reads that only judge (the checks that name a blank or
// a missing row, the figures the project keeps copies of: the coefficients'
// store, the tariff copy, room uses and wall types) are not kept: an edit
// to what no result was computed on names nothing.
//
// Where it is kept: one work file a stage, "MREAD3.WK$" (the heat loads) to
// "MREAD6.WK$" (the running cost), in WorkDir beside the results and in the
// project file as a section of its own after the sections of the Parts'
// list. It is a result of the run: written as a temporary and committed
// with the run's other results, all or nothing. An earlier release reading
// the project file passes over a section it does not list and does not
// write it back: a project saved there has no ledger, and a project without
// one (an earlier release's, or this one's before ledgers were kept) is
// taken as it is until its next run writes one; meanwhile each stage that
// keeps none is judged by the tables its run reads (TablesTheRunReads): a
// value there that a later run's record shows changed names that stage.
//
// The records are results, never the project: the project file's header
// says which it holds and where the first begins (BukkenHeaderRecord's
// RecordsHeld and RecordsAt, blank where it holds none, carried as they are
// by the Parts' readers). The open keeps a record only where it reads whole
// (its lines, their count and checksum); from where they begin, what does
// not read whole costs no section before it, and the runs whose record is
// lost are named once, with the run that makes it again.
//
// Its lines end in CR LF and hold no byte below 0x21 but the spaces between
// their words, so no line of it is the section terminator an earlier reader
// looks for:
//
//     VRKMREAD 2 <stage>
//     T <table>                 a table the run read; then its key and fields
//     K <field>...              the fields its rows are known by: its key "MainKey";
//                               a model (BuzaiKikaku) by its kind and figures
//                               (BuzaiIDL, Kikaku1 to 5), not by its place in
//                               the kind's list, which the maintenance program
//                               renumbers (its place when read is among its fields)
//     F <field>...              the fields the rows after it read
//     V <key value>... <value>...   a row: its key, each field of the F line before it
//     W <move> <step>...        a walk: its first move (see dao::ObservedMove: <index>
//                               <move> <comparison> <n> <keys>... <rowid> <n> <key left>...
//                               <found> <shared> <n> <key reached>...), then each
//                               step forward from the row before, by the count of
//                               key fields the row reached shares with it and the
//                               others, or "-" where it met none
//     E <lines> <checksum>      the end: the lines before it, this one excluded, and
//                               the FNV-1a checksum of their bytes (16 hex digits)
//
// where each value is N (blank), I<whole number>, R<number> (the shortest
// text that reads back as the same figure) or T<text>, a text's bytes below
// 0x21, 0x7F and % written %XX. A seek of a row by its whole key that found
// a row the run read is not written (the row tells it), nor what a standing
// earlier run's record holds as it is (a model's rows excepted). The first
// release's ledgers (format 1: R lines of numbered fields, one M line a
// move, no checksum) are read as they are. A ledger that does not read whole
// is taken as none.
//
// A list a run takes whole (the categories of a heat-source set, a class's
// linked materials, a kind's models) is a walk: the rows its steps went on
// from are the list, the row it stopped at is outside it. A row taken out of
// any place of the list, or added to it, is named; any row outside it, or
// none, where the walk stopped is the same stop. The models a choice
// compared, from the kind's first up to the one it stopped at, are such a
// list too, kept by their places when read. A choice that compared the
// kind's whole list (fewest units on both ratings, then the smallest) also
// marks its end: the kind's last model carries "Listed", the models the kind
// listed then, a field no master table has (as "Place" is). A model added
// after it is named unless a model compared holds at least its figure in
// every rating compared (it could take no choice). A record without it (an
// earlier build's) names no model added after the last one compared.
//
// Which model each of the project's rows has is the record of the model a
// project chose (calc/capacity/ChosenModels.h): for the kinds the capacity
// run chose among, a model renumbered is that record's question and step;
// the ledger names the values read of the models found by their figures
// (prices, inputs), and a model gone from, or now standing among, those the
// choice compared up to the one it stopped at (a run from the start could
// choose another). A model past where it stopped names nothing.
//
// The design climate's record in TATEMONO.WK$ (record 22, marked by the
// heat loads) stands for the heat loads' ledger where a project has none:
// its figures are what those loads read of the region's row, judged by the
// same rule.
#include "platform/dao.h"
#include "platform/dao_reads.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// "MREAD3.WK$" to "MREAD6.WK$"; empty for a stage that keeps none.
std::string MasterReadsFile(int stage);

// Whether `bytes` are a record of `stage` as its run wrote it, whole: its
// lines ended, the count of its lines and (this release's) its checksum.
bool MasterReadsWhole(const std::string& bytes, int stage);

// What the open says of the runs whose record the project file held and
// that could not be read whole (`stages`, earliest first, each standing):
// the runs, that their results cannot be judged against the master, and
// the earliest as the run that makes its record again.
std::string LostMasterReadsText(const std::vector<int>& stages);

// The master tables the run of `stage` (3 to 6) reads values of, each
// whole ("FukaPattern") or by the fields it takes ("Buzai.MainEnergyID"):
// how a stage without a record of its own is judged.
const std::set<std::string>& TablesTheRunReads(int stage);
// Whether it reads `field` of `table` (empty: any of its rows).
bool ReadByTheRun(int stage, const std::string& table, const std::string& field);

// What the run of a stage (3 to 6) reads of the master, from its commit's
// making to its end. The parts of one run that each make a commit of the
// stage (the running cost and its totals) share one.
class RunMasterReads {
public:
    static std::shared_ptr<RunMasterReads> ForStage(int stage);
    ~RunMasterReads();
    RunMasterReads(const RunMasterReads&) = delete;
    RunMasterReads& operator=(const RunMasterReads&) = delete;

    int Stage() const { return stage_; }
    // The ledger's bytes.
    std::string Text() const;

private:
    RunMasterReads(int stage);
    int stage_;
    std::unique_ptr<dao::ReadRecorder> recorder_;
};

// A ledger's bytes for the reads `tables` of the run of `stage`; without
// the rows and walks `earlier` holds (each as "T <table>\n" then its "F"
// line and "\n" and its "V" line, or its "W" line): those the standing
// records of the runs before it hold.
std::string MasterReadsText(int stage, const std::map<std::string, dao::ObservedTable>& tables);
std::string MasterReadsText(int stage, const std::map<std::string, dao::ObservedTable>& tables,
                            const std::set<std::string>& earlier);

// A value a run read that the master no longer holds.
struct MasterReadChange {
    enum Kind {
        Value,    // the row holds another value in the field
        RowGone,  // the row read is no longer there
        RowAdded, // a row now stands where a walk went
        Order,    // a walk would now reach another row
    };
    int Stage = 0;  // the earliest run that read it: the step
    Kind What = Value;
    std::string Table;
    std::vector<dao::Value> Key;  // the row's key
    std::string Field;            // Value: the field
    dao::Value Then, Now;         // Value: as the run read it, as the master holds it
    bool NowThere = true;         // Value: false where the master has no such field
    // RowGone: the fields the run read of the row, as it read them (to name the row by).
    std::vector<std::pair<std::string, dao::Value>> Read;
    // The run whose record holds it: a later one where the earliest keeps no record of its own.
    int ReadBy = 0;
};

// The values the standing results of the runs before `stage` (3 to 7: 7
// all) read and the master no longer holds, each once, with the earliest
// run that read it; none for a stage whose results do not stand or that
// keeps no ledger. Each table is read once.
std::vector<MasterReadChange> ChangedMasterReads(dao::Database& master, int stage);

// What the open and a run say of them: the runs whose results stand on the
// values, each value in the maintenance program's words (window, row,
// caption, then and now), and the earliest run as the step. Empty for none.
std::string MasterReadsChangedText(dao::Database& master, const std::vector<MasterReadChange>& changes);

// Refuses (VrkError) the run of `stage` (4 to 6) standing on results
// computed on master values since changed; judged once a run.
void RequireMasterReadsHeld(int stage);
