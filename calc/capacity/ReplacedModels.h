#pragma once
// A capacity run chooses every unit again from the loads, so the model a
// master edit moved, or one the run chose before, may be replaced. The run
// compares what it chose with the choices recorded before it, and its
// notice names every row whose model it replaced, with the counts. A model
// and count the user left in F15/F16 are kept while they meet both loads;
// a row whose count the run had to raise is named with both counts, and the
// rows kept against the run's own choice are listed.
#include "calc/capacity/ChosenModels.h"
#include "calc/capacity/UnitPlace.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

inline const char* const kReplacedModels = "負荷から機種を選び直したため、次の機器は前回と異なる機種になりました。";
inline const char* const kReplacedModelsRemedy =
    "前回の機種に戻すには「熱源機器容量」または「空調機能力」の画面で機種を選んでください。";
// Said of a plan whose record of its choices could not be read before the run.
inline const char* const kRecordUnreadable = "前回選んだ機種の記録を読めないため、選び直した機種と比べていません。";
inline const char* const kRaisedCounts = "入力された機種と台数では負荷を満たせないため、次の機器の台数を増やしました。";
inline const char* const kRaisedCountsRemedy =
    "入力した台数は、負荷を満たす限り機器容量計算で変わりません。台数は「熱源機器容量」または「空調機能力」の画面で変えられます。";

// One line per row of the plan whose model differs from the one recorded for
// its unit before the run ("プラン1 ﾒｲﾝ ユニット形空調機 1F 系統1: 50kW × 2 → 35kW × 3"):
// `before` the rows and records as the run found them, `after` the rows it
// wrote. A unit is the same row when its file, heat-source system, category,
// floor row, system and room are (the n-th of equal rows the n-th); a row
// without a record before says nothing, except a unit the user chose as
// none, which the run chose again ("(なし) → 527kW × 1"), where `before`
// was read whole (a model garbled in a damaged file is no choice of none).
// Master failures raise VrkError.
std::vector<std::string> ReplacedModelLines(int plan, const std::vector<StoredChoice>& before,
                                            const std::vector<ChosenModel>& recorded,
                                            const std::vector<StoredChoice>& after, CatalogueKinds& kinds,
                                            bool beforeWhole = true);

// What the units left out had when the page left them out (their records
// LeftOutRecordOf keeps), carried to the rows the run wrote for the same
// units while those stay left out: the estimate goes on counting what goes
// with them against the estimate as it stood before they were left out.
std::vector<ChosenModel> CarriedLeftOutRecords(const std::vector<StoredChoice>& before,
                                               const std::vector<ChosenModel>& recorded,
                                               const std::vector<StoredChoice>& after);

// The rooms' own units the user left out (なし) that the run wrote no row
// for, their rooms standing on systems without such a unit (another kind,
// or another heat source), kept for their rooms as records of their own
// (ChosenModel::Kept): a move back brings each back (なし), and the units a
// room no longer has never mark the plan incomplete. Those recorded before
// and met again, and those whose room is gone, are not kept.
std::vector<ChosenModel> KeptRoomUnits(int plan, const std::vector<StoredChoice>& before,
                                       const std::vector<ChosenModel>& recorded, const std::vector<StoredChoice>& after);

// What the user left of one unit in F15/F16 before a run: each row of the
// unit as stored, with the position its recorded model has in the master
// today (0: no model).
struct UserRow {
    int Position = 0;
    double Count = 0;
    UserMark Mark = UserMark::None;
    // The unit's own row stored as "(なし)": the user left the unit out, and
    // every run keeps it so (a blank model is nothing chosen: the run chooses).
    bool None = false;
    ChosenModel Record;  // what was recorded for the row (no figures: none)
};

// Whether `row` is a unit the user left out as "(なし)": the model "0" on
// the unit's own row (`nth` the row's place among the rows of its key),
// never blank (nothing chosen) and never the spare row the capacity run
// writes "0" under a central unit's row.
bool IsUsersNone(const StoredChoice& row, std::size_t nth);

// The units of a plan whose model and count are the user's (a count typed,
// a model picked in F15/F16), as a capacity run meets them row by row. A
// run keeps them while they meet both loads, whatever its own choice.
class UserChoices {
public:
    UserChoices() = default;
    // `before` the rows and `recorded` their records as the run found them.
    UserChoices(int plan, const std::vector<StoredChoice>& before, const std::vector<ChosenModel>& recorded,
                CatalogueKinds& kinds);
    // The stored rows of the next unit the run writes under this key (the
    // n-th of equal keys the n-th), up to `rows` of them (a central unit's
    // row and its spare): each as stored where one of them is the user's
    // and every model among them is one the master lists, else none (the
    // run chooses; a model gone is named as replaced).
    std::vector<UserRow> Take(YouryouKind file, int netugen, const std::string& code, int floorId, int keitouId,
                              int shituNo, std::size_t rows = 1);
    // "プラン1 ﾒｲﾝ 水冷チラー", with the unit's place.
    std::string UnitText(int netugen, const std::string& code, int floorId, int keitouId, int shituNo) const;
    // The user's model (`record`) and the one at `position` of the kind, as
    // the user tells them apart ("527kW", "703kW").
    std::pair<std::string, std::string> ModelTexts(const std::string& code, const ChosenModel& record,
                                                   int position) const;
    // The model at `position` of the kind as the user knows it ("4.5kW").
    std::string ModelText(const std::string& code, int position) const;

private:
    int plan_ = 0;
    CatalogueKinds* kinds_ = nullptr;
    std::unique_ptr<UnitPlaces> places_;
    std::map<std::tuple<int, int, std::string, int, int, int>, std::vector<UserRow>> units_;
    std::map<std::tuple<int, int, std::string, int, int, int>, std::size_t> taken_;
    // The rooms' own units left out, by file, system, family, floor row and room.
    using RoomUnitKey = std::tuple<int, int, std::string, int, int>;
    std::multimap<RoomUnitKey, std::tuple<int, int, std::string, int, int, int>> leftOutRooms_;
};

// What a unit must meet, in the row's own units (kW, a steam boiler's t/h,
// a day's MJ): Cut beside a tank that the units leave something to store,
// Full otherwise (the same without a tank); 0 where a season is not met.
struct UnitNeed {
    std::array<double, 2> Cut{}, Full{};
    // Whether units of that rated cooling capacity leave the tank anything
    // to store; empty without a tank.
    std::function<bool(double)> Stores;
    // A model's corrected capacity a unit in each season (0: it meets none
    // there), and the rating the tank is judged on.
    std::function<std::array<double, 2>(int)> Capacity;
    std::function<double(int)> Rated;
    int Divided = 1;  // a room's units serve each of its divided rooms alike
};
// The user's rows kept while they meet `need`; where they fall short, the
// first of the user's rows with a model takes the fewest units that meet it
// with the others. Returns the count it had and has then (equal: kept), and
// whether the tank is left something to store.
struct KeptRows {
    std::size_t Raised = 0;  // the row raised, when From < To
    double From = 0, To = 0;
    bool Stores = true;
};
KeptRows KeepWhileMeeting(std::vector<UserRow>& rows, const UnitNeed& need);

inline const char* const kKeptChoices =
    "入力された機種と台数が負荷を満たすため、次の機器は負荷から選んだ機種に変えずに残しました。";
inline const char* const kKeptChoicesRemedy =
    "負荷から選び直させるには、「熱源機器容量」または「空調機能力」の画面でその機器の機種を「(負荷から選ぶ)」にしてから、"
    "機器容量計算をやり直してください。";
// The units the user left out as (なし), which every run keeps out.
inline const char* const kKeptNone =
    "次の機器は機種が (なし) に選ばれているため、選定していません (イニシャルコストにもランニングコストにも計上されません)。";
inline const char* const kKeptNoneRemedy =
    "負荷から選ばせるには、「熱源機器容量」または「空調機能力」の画面でその機器の機種を「(負荷から選ぶ)」にしてから、"
    "機器容量計算をやり直してください。";

// A model or count the user left in F15/F16 (a count typed, a model picked)
// whose unit a change of pair or of systems leaves the run nothing to keep
// it on: `before` the rows and `recorded` their records as the run found
// them, `after` the rows it wrote. One line per such row, with what now
// stands at its place ("プラン1 ﾒｲﾝ 水冷チラー: 527kW × 2 → 空冷ヒートポンプチラー
// 703kW × 1", or "→ (なし)"). Master failures raise VrkError.
std::vector<std::string> LostUserRowLines(int plan, const std::vector<StoredChoice>& before,
                                          const std::vector<ChosenModel>& recorded,
                                          const std::vector<StoredChoice>& after, CatalogueKinds& kinds);
inline const char* const kLostUserRows =
    "熱源の組み合わせか空調系統が変わったため、入力された次の機種と台数は使えなくなり、負荷から選び直しました。";
inline const char* const kLostUserRowsRemedy =
    "入力した機種と台数にするには、「熱源機器容量」または「空調機能力」の画面で選び直してください。";

// The plan's rows whose model or count the user left in F15/F16 and whose
// category the pair its heat-source system now has does not bring (none
// where the system is gone): "プラン1 ﾒｲﾝ 水冷チラー: 527kW × 2台 (入力した台数)".
// A record that cannot be read names nothing here: the runs name it.
std::vector<std::string> UserRowsThePairCannotHold(int plan);
// What the heat-source window says at its close of them, over the plans
// it saved (1 to 3); "" when every such row stands.
std::string UserRowsLostToPairText(const std::vector<int>& plans);
