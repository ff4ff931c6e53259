#pragma once
// A NETUYOU or KUUYOU row names its model by the position in the kind's
// list, which VrkM renumbers when it inserts or deletes a model. What the
// position named when the model was chosen (the capacity run, an edit of
// the row's page) is recorded beside the rows ("SENTEI.WK" & plan), so that
// every reader can tell a position that still names the chosen model from
// one that now names another. A model is identified by its kind and its
// catalogue figures (as numbers: "180" is "180.0"; a figure the record
// lacks tells no difference), and by its specification text where one was
// recorded under the same specification format.
#include "calc/capacity/KikiYouryouPage.h"
#include "core/records/RecordField.h"
#include "platform/dao.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kChosenModelsFile = "SENTEI.WK";

// Record n (from 1) of a work file's bytes; blank where the file ends before it.
template <class Record>
Record WorkRecordAt(const std::string& bytes, int32_t n)
{
    Record r;
    ClearRecord(r);
    const std::size_t at = std::size_t(n - 1) * sizeof(Record);
    if (n >= 1 && at + sizeof r <= bytes.size()) std::memcpy(static_cast<void*>(&r), bytes.data() + at, sizeof r);
    return r;
}
// The file's bytes; "" when there is none.
std::string ReadWorkFileIfThere(const std::string& path);

// A model of the master as the record compares it.
struct CatalogueModel {
    std::array<std::string, 5> Kikaku;  // Kikaku1 to 5, trimmed
    std::string Spec;                   // the specification text as a record keeps it
    // Kikaku1 and the specification could be read: a blank or broken value
    // tells nothing of which model this is (the runs name such values).
    bool Readable = true;
};

struct CatalogueKind {
    bool Listed = false;     // the category is in the master
    std::string Name;        // BuzaiBunrui.BunruiName
    int KoujiID = 0;
    std::string Unit;        // the unit of Kikaku1
    std::string Format;      // the signature of the kind's specification format; "" none
    std::vector<CatalogueModel> Models;  // position 1 at index 0
    int Count() const { return static_cast<int>(Models.size()); }
};

// The kinds of the master by category code, each read once.
class CatalogueKinds {
public:
    // Master failures raise VrkError naming the master.
    explicit CatalogueKinds(dao::Database& master);
    const CatalogueKind& Of(const std::string& code);

private:
    CatalogueKind Read(const std::string& code);
    dao::Recordset bunrui_, buzai_, kikaku_, shiyou_, tani_;
    std::map<std::string, CatalogueKind> kinds_;
};

// One row of NETUYOU or KUUYOU.
struct StoredChoice {
    YouryouKind File = YouryouKind::Netuyou;
    int32_t Record = 0;
    int Netugen = 1;
    std::string Code;
    int FloorID = 0, KeitouID = 0, ShituNo = 0;
    int KikakuNo = 0;  // 0: none
    double Suuryou = 0;
};

// The rows of both files (their bytes), in file order.
std::vector<StoredChoice> ReadStoredChoices(const std::string& netuyou, const std::string& kuuyou);
std::vector<StoredChoice> ReadStoredChoices(int plan);

struct ChosenModel {
    YouryouKind File = YouryouKind::Netuyou;
    int32_t Record = 0;
    int Netugen = 1;
    std::string Code;
    int KikakuNo = 0;
    std::array<std::string, 5> Kikaku;
    bool Whole = true;  // false: only the last bytes of Kikaku1 are known
    std::string Unit;
    std::string Format;
    std::string Spec;
};

// The model at the row's position, as the record keeps it (the row's
// position must be on the kind's list).
ChosenModel ChoiceOf(const StoredChoice& row, const CatalogueKind& kind);
bool IsChosenModel(const ChosenModel& chosen, const CatalogueKind& kind, const CatalogueModel& model);
// The chosen model as the user knows it: Kikaku1 and its unit ("180kW").
std::string ChosenModelText(const ChosenModel& chosen);
// The chosen model and the one at `position` of the kind as the user tells
// them apart: their ratings, and the other figures where the ratings agree.
std::pair<std::string, std::string> ModelTexts(const ChosenModel& chosen, const CatalogueKind& kind, int position);

std::string ChosenModelsPath(int plan);
// The plan's records, one for each row with a model. A plan recorded before
// such records existed has its choices from the last initial cost's lines
// (the rating and the figures of its specification: those lines keep no
// more), and nothing known of a row they do not tell. A record that is not
// whole raises VrkError naming the file and the run that remakes it, as
// master failures do: no position it guards is then sized, priced or charged.
std::vector<ChosenModel> ReadChosenModels(int plan, CatalogueKinds& kinds);
// The path of the plan's record when it is not whole (cut, garbled, blank,
// a record repeated, a row with a model left without one, a folder in its
// place, or none where the capacity run is complete and a row names a
// model); "" otherwise. Reads only.
std::string UnreadableChosenModels(int plan);
// What is said of such a record: the path, then why, and the run to do again.
std::string ChosenModelsNotWholeText(const std::string& path);
// Before a save: a plan's record that is not whole and holds a line end (CR
// LF), which no record of a project file can carry, becomes blanks of its
// length, so that the project is saved and the record, still not whole, is
// named again when the project is opened. True when one did.
bool BlankUncarriableChosenModels();
// A project saved before such records were kept, just opened: each plan
// with models and no record gets one from the evidence of its last initial
// cost's lines, read before anything of the open changes a stage or a row.
// True when one was written. Master failures raise VrkError.
bool RecordOldChoices();
void WriteChosenModels(const std::string& path, const std::vector<ChosenModel>& models);
// The record of the row, when it was made for the row as it stands.
const ChosenModel* RecordOf(const std::vector<ChosenModel>& models, const StoredChoice& row);

enum class ChoiceState {
    Unrecorded,   // no model, or nothing recorded for the row
    AsChosen,     // the position names the recorded model
    PastTheList,  // the kind's list ends before the position
    Repointed,    // the position names another model
};
struct ChoiceCheck {
    ChoiceState State = ChoiceState::Unrecorded;
    const ChosenModel* Record = nullptr;
    int Found = 0;  // Repointed: the recorded model's position today, 0 when gone
};
ChoiceCheck CheckChoice(const StoredChoice& row, const std::vector<ChosenModel>& models, CatalogueKinds& kinds);

// The capacity run: records every row with a model of the files at the two
// paths into the file at `to`.
void RecordChoices(const std::string& netuyouPath, const std::string& kuuyouPath, const std::string& to,
                   CatalogueKinds& kinds);

// An edit of a page: the rows the user picked a model for, read before the
// edit (`before`: the plan's records as they were), recorded as they stand
// now. True when a row kept its position but now records another model.
bool RecordEditedChoices(int plan, YouryouKind file, const std::vector<int32_t>& records,
                         std::vector<ChosenModel> before, CatalogueKinds& kinds);

// The rows of one file of the plan whose position names another model than
// the one recorded, by record: the recorded model's text. Master failures
// raise VrkError.
std::map<int32_t, std::string> RepointedRows(YouryouKind file, int plan, dao::Database& master);

// Opens the master for the readers without a connection of their own;
// failures raise VrkError naming the master.
dao::Database OpenChosenModelsMaster();
