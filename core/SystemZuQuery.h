#pragma once
// The standard system diagram of a plan: which row of the master table
// NetugenSystemZu fits the plan's main heat-source and air-conditioning
// records, and which standard pictures that row names. The diagram window,
// the comparison table and the comparison report page share it; the pictures
// are laid over one another by DrawSystemZu (platform/qt).
#include "core/FloorList.h"
#include "core/records/SystemRecords.h"

#include <functional>
#include <string>
#include <vector>

// The query text ("?" for every value taken from the plan, rows in rowid
// order) and its parameters in order.
struct SystemZuQuery {
    std::string Sql;
    std::vector<int> Parameters;
};

// A picture column of the chosen NetugenSystemZu row by name, trimmed.
using SystemZuColumn = std::function<std::string(const char* column)>;

// The query for the plan's record 1 and record 3. A position's floor counts
// by its storey in the floor rows: below ground -1, above ground 1, the roof
// or no floor 0.
SystemZuQuery BuildSystemZuQuery(const NetugenSystemRecord& netugen, const KuucyouSystemRecord& kuucyou,
                                 const std::vector<FloorListEntry>& floors);

// The picture names of the row for the plan, bottom first; empty names left
// out. Only the columns the plan's equipment needs are read.
std::vector<std::string> ChooseSystemZuPictures(const SystemZuColumn& column, const NetugenSystemRecord& netugen,
                                                const KuucyouSystemRecord& kuucyou);

// Runs the query on the master (opened exclusively and read-only for the
// call) and chooses from the first row. Empty when no row fits or the row
// names nothing. The engine's failures (a held or missing master, a missing
// column, a picture column the plan needs holding no value) raise dao::Error.
std::vector<std::string> FindSystemZuPictures(const NetugenSystemRecord& netugen, const KuucyouSystemRecord& kuucyou,
                                              const std::vector<FloorListEntry>& floors);

// The file of a picture name in the folder: folder + name + ".Bmp", matched
// whatever the case of the file's name. Empty when there is no such file or
// the name could reach outside the folder ("/", "\", "..", control characters).
std::string SystemZuPictureFile(const std::string& folder, const std::string& name);

// The plan's standard diagram as picture files, bottom first (an entry is
// empty when its picture is missing): the floor rows from WorkDir, the
// pictures from PictureDir. Empty when no row fits; raises as above.
std::vector<std::string> SystemZuPictureFiles(const NetugenSystemRecord& netugen, const KuucyouSystemRecord& kuucyou);

// The file of the plan's own diagram, WorkDir & "SYSTEMZU.WK" & plan: a
// bitmap that takes the place of the standard diagram when it exists. Empty
// for a plan outside 1 to 3.
std::string PlanSystemZuFile(int plan);

// The plan's standard diagram as picture files (as SystemZuPictureFiles) for
// the main system, records 1 and 3 of its SYSTEM.WK; a missing or short work
// file raises like the query.
std::vector<std::string> PlanSystemZuPictureFiles(int plan);
