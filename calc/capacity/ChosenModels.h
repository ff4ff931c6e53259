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
#include "core/KindCatalogueNames.h"
#include "core/modFileBukken.h"
#include "core/records/RecordField.h"
#include "platform/dao.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kChosenModelsFile = "SENTEI.WK";
// A kept room's unit names its room by FloorID × this + ShituNo (a row holds at most 500 rooms).
inline constexpr int kKeptRoomBase = 1000;

// The file's bytes; "" when there is none.
std::string ReadWorkFileIfThere(const std::string& path);

// A model of the master as the record compares it.
struct CatalogueModel {
    std::array<std::string, 5> Kikaku;  // Kikaku1 to 5, trimmed
    std::string Spec;                   // the specification text as a record keeps it
    // Kikaku1 and the specification could be read: a blank or broken value
    // tells nothing of which model this is (the runs name such values).
    bool Readable = true;
    // Readable but for a figure out of line with the kind's other models
    // (the runs refuse it): its column (0 to 4; -1 none) and its bounds. A
    // figure all the same, which tells this model from another.
    int OutOfLine = -1;
    FigureBound Bound;
    bool Figured() const { return Readable || OutOfLine >= 0; }
};

struct CatalogueKind {
    bool Listed = false;     // the category is in the master
    int64_t BuzaiIDL = 0;    // its kind; 0 none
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
    // The model field blank: nothing chosen (the capacity run chooses from
    // the loads); "0" is "(なし)", a unit the user left out.
    bool Blank = false;
    int Kubun = 0;     // ReiDanKubunID: the seasons the unit serves (1 cooling, 2 heating, 3 both)
    double Suuryou = 0;
};

// The rows of both files (their bytes), in file order.
std::vector<StoredChoice> ReadStoredChoices(const std::string& netuyou, const std::string& kuuyou);
std::vector<StoredChoice> ReadStoredChoices(int plan);

// How much a record knows of the model.
enum class Evidence {
    Whole,         // all five figures, recorded when the model was chosen
    Estimate,      // the last initial cost's line for the row's position: the rating's last bytes and its specification
    Remaining,     // the one line of its category's last initial cost no other row accounts for
    Unidentified,  // the row names a model the last initial cost did not print, and its lines do not tell which was the row's
};

// Whose a row's model and count are: the run's, or the user's in F15/F16
// (a count typed, or a model picked and counted there). Later capacity
// runs keep the user's while they meet the loads.
enum class UserMark { None = 0, Typed = 1, Picked = 2 };

struct ChosenModel {
    YouryouKind File = YouryouKind::Netuyou;
    int32_t Record = 0;
    int Netugen = 1;
    std::string Code;
    int KikakuNo = 0;
    std::array<std::string, 5> Kikaku;
    Evidence Known = Evidence::Whole;
    std::string Unit;
    std::string Format;
    // The specification text; for an unidentified row, the models its
    // category's last initial cost printed that no row accounts for ("50kW・75kW").
    std::string Spec;
    // Remaining: the units the estimate priced for the row, where its
    // holder in the estimate's list of energy users tells them; a row the
    // page left out: the units it had then (LeftOutRecordOf); 0 unknown.
    int EstimateUnits = 0;
    UserMark Mark = UserMark::None;
    // A room's own unit left out (なし) kept for its room while the room
    // stands on a system that gives it no such unit: no row stands for it
    // (Record 0); a capacity run that meets the unit again keeps it out.
    int RoomFloorID = 0, RoomShituNo = 0;
    bool Kept() const { return RoomShituNo > 0; }
    bool Users() const { return Mark != UserMark::None; }
    bool Whole() const { return Known == Evidence::Whole; }
    // A figure to compare (an unidentified row, or a row of which nothing is known, has none).
    bool HasFigures() const { return Known != Evidence::Unidentified && !Kikaku[0].empty(); }
};

// The model at the row's position, as the record keeps it (the row's
// position must be on the kind's list).
ChosenModel ChoiceOf(const StoredChoice& row, const CatalogueKind& kind);
bool IsChosenModel(const ChosenModel& chosen, const CatalogueKind& kind, const CatalogueModel& model);
// The chosen model as the user knows it: Kikaku1 and its unit ("180kW").
std::string ChosenModelText(const ChosenModel& chosen);
// The chosen model and the one at `position` of the kind as the user tells
// them apart: their ratings, and the other figures where the ratings agree.
// A position past the kind's list names no model: "" for it.
std::pair<std::string, std::string> ModelTexts(const ChosenModel& chosen, const CatalogueKind& kind, int position);
// The model cell of a row whose stored position the kind's list does not
// reach: the model by its recorded figures where the record has them
// ("(マスターにない機種 7.1kW)"), else by the stored number. The marker a
// gone model is stored under (kGoneModel) is never shown.
std::string NotListedText(int kikakuNo, const ChosenModel* record = nullptr);
// The same for a row of a plan's file by its record number, reading the
// plan's record; a record that cannot be read gives the number alone.
std::string NotListedRowText(int plan, YouryouKind file, int32_t record, int kikakuNo);
// What a row whose model is gone from the master is stored as: past every
// kind's list, so that it is never priced.
inline constexpr int kGoneModel = 99;
// Whether a stored number is that marker on a list of `listSize` models: a
// number no user chose, never to be shown (the model is named by its figures).
inline bool IsGoneMarker(int kikakuNo, int listSize) { return kikakuNo >= kGoneModel && kikakuNo > listSize; }

std::string ChosenModelsPath(int plan);
// The plan's records, one for each row with a model. A plan recorded before
// such records existed has its choices from the evidence of its last
// initial cost (RecordOldChoices). A record that is not whole raises
// VrkError naming the file and the run that remakes it, as master failures
// do: no position it guards is then sized, priced or charged.
std::vector<ChosenModel> ReadChosenModels(int plan, CatalogueKinds& kinds);
// The path of the file to name when the plan's record cannot be read with
// its rows; "" when it can. The record's own path when it is not whole
// (cut, garbled, blank, a record repeated, a folder in its place, or none
// where the capacity run is complete and a row names a model, or a row
// with a model and no record: the record cut short); the path of NETUYOU
// or KUUYOU when a record names a row that is not there or holds another
// category or position: the rows changed behind the record. Reads only.
std::string UnreadableChosenModels(int plan);
// What is said of either: the path, then why, and the run to do again (the
// capacity run, which writes the rows and the record together).
std::string ChosenModelsNotWholeText(const std::string& path);
// Before a save: a plan's record holding a line end (CR LF), which no
// record of a project file can carry, becomes blanks of its length, so that
// the project is saved and the record, then not whole, is named when the
// project is opened again. True when one did.
bool BlankUncarriableChosenModels();

// A project saved before such records were kept, just opened: each plan
// with models and no record gets one, made before anything of the open
// changes a stage or a row. Its last initial cost's lines are evidence of
// the models it priced (the rating and the figures of their specification,
// current or not), and the estimate's list of energy users of the positions
// they had: a row at a position the estimate priced is recorded as that
// line's model; a row whose position names a model one of its category's
// lines printed, on a list none of whose priced positions moved, as
// chosen; any other row as the one line of its category no row accounts
// for, or as unidentified when its lines do not tell. Rows as chosen are
// recorded with the figures the master gives them now.
struct OldChoices {
    bool Made = false;               // a record was written
    // Rows of which nothing can be checked (no initial cost, or none of
    // their category's lines), as "プラン1 ﾒｲﾝ 空冷ヒートポンプチラー No.3 118kW".
    std::vector<std::string> Unchecked;
};
// Master failures raise VrkError.
OldChoices RecordOldChoices();
// What the open says once of the rows no record could be checked for.
std::string UncheckedModelsText(const std::vector<std::string>& rows);
void WriteChosenModels(const std::string& path, const std::vector<ChosenModel>& models);
// The record of the row, when it was made for the row as it stands.
const ChosenModel* RecordOf(const std::vector<ChosenModel>& models, const StoredChoice& row);
// What a row left out (no model, or a model with no units) had when the
// page left it out: the record of its model then, with its units
// (EstimateUnits); null where the record does not keep them (a row left out
// before such records were kept, or chosen so by no page).
const ChosenModel* LeftOutRecordOf(const std::vector<ChosenModel>& models, const StoredChoice& row);

enum class ChoiceState {
    Unrecorded,    // no model, or nothing recorded for the row
    AsChosen,      // the position names the recorded model
    PastTheList,   // the kind's list ends before the position, and the recorded model is not on it
    Repointed,     // the position names another model, or none while the recorded model is listed elsewhere
    Unidentified,  // the evidence does not tell the row's model: asked until the user picks one
};
struct ChoiceCheck {
    ChoiceState State = ChoiceState::Unrecorded;
    const ChosenModel* Record = nullptr;
    int Found = 0;  // Repointed: the recorded model's position today, 0 when gone
};
// The text a capacity page shows in the model cell of a row whose position
// no longer names its recorded model (Repointed, Unidentified, PastTheList);
// "" for any other.
std::string ChoiceCellText(const ChoiceCheck& check, const StoredChoice& row, const CatalogueKind& kind);
ChoiceCheck CheckChoice(const StoredChoice& row, const std::vector<ChosenModel>& models, CatalogueKinds& kinds);

// The capacity run: records every row with a model of the files at the two
// paths into the file at `to`; the rows in `marks` (file, record) stay the
// user's as marked.
using UserMarks = std::map<std::pair<YouryouKind, int32_t>, UserMark>;
// `leftOut`: the records of rows left out that keep what they had
// (LeftOutRecordOf), by their rows as the run wrote them; `kept`: the
// rooms' units left out that no row stands for now (ChosenModel::Kept).
void RecordChoices(const std::string& netuyouPath, const std::string& kuuyouPath, const std::string& to,
                   CatalogueKinds& kinds, const UserMarks& marks = {}, const std::vector<ChosenModel>& leftOut = {},
                   const std::vector<ChosenModel>& kept = {});

// An edit of a page: the rows the user picked a model for, read before the
// edit (`before`: the plan's records as they were), recorded as they stand
// now; `marks` the page's rows by record with whose their model and count
// are, set on their records. `leftOut`: the page's rows it left out that
// had a model and units before, by record, with that position and units,
// kept in their records (LeftOutRecordOf) until the row is counted again.
// True when a row kept its position but now records another model.
struct LeftOutRow {
    int KikakuNo = 0;
    double Units = 0;
    // The model as the last estimate priced it, where that is what the row
    // had (EstimateHeld); else the model at KikakuNo.
    std::optional<ChosenModel> Held;
};

// What the plan's last estimate priced for the unit of `row`: the model
// its line printed (recorded as chosen where the master lists it at the
// same position still), its position then and its units, where the
// estimate's list of energy users leaves the row one position of its
// holder once the other rows of `rows` priced there are set aside. None
// where the estimate tells nothing of it (none made or not whole, the rows
// changed since, the holder shared with another row of the same model).
struct EstimateHeldRow {
    ChosenModel Model;
    int Position = 0;
    double Units = 0;
};
std::optional<EstimateHeldRow> EstimateHeld(int plan, const StoredChoice& row, const std::vector<StoredChoice>& rows,
                                            CatalogueKinds& kinds);
bool RecordEditedChoices(int plan, YouryouKind file, const std::vector<int32_t>& records,
                         std::vector<ChosenModel> before, CatalogueKinds& kinds,
                         const std::map<int32_t, UserMark>& marks = {},
                         const std::map<int32_t, LeftOutRow>& leftOut = {});

// The rows of one file of the plan whose model and count are the user's, by
// record: those whose record, made for the row as it stands, says so.
std::map<int32_t, UserMark> UserMarkedRows(YouryouKind file, const std::vector<StoredChoice>& rows,
                                           const std::vector<ChosenModel>& models);

// The rows of one file of the plan whose position does not name the model
// recorded for them, by record: whether the page keeps the row as stored
// until a pick (Repointed, Unidentified) or shows it as not listed, and its
// cell's text. Master failures raise VrkError.
struct RowMark {
    bool Repointed = false;
    std::string Text;
};
std::map<int32_t, RowMark> RepointedRows(YouryouKind file, int plan, dao::Database& master);

// Opens the master for the readers without a connection of their own;
// failures raise VrkError naming the master.
dao::Database OpenChosenModelsMaster();
