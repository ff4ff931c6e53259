#pragma once
// Reading a master value a run needs. A blank, a text that is not a number
// as a whole (full-width digits, thousands separators, words) or a negative
// figure is never read as 0 or as its leading digits: the run fails with one
// message naming where the value lives and the value as found. Every column
// a run reads goes through these readers; a column the master may leave
// blank says so at the read (MasterBlank).
#include "base/VrkError.h"
#include "platform/dao.h"

#include <cstdint>
#include <set>
#include <string>

// What the user sees of a value a run cannot use: whose value it is (the
// master's, or a copy the project holds), the window where it is mended, the
// row there as that window shows it, the field's caption there, and the step
// that mends it. A refusal leads with these; the table, key and field follow
// for whoever maintains the master.
struct ValueWords {
    std::string whose = "マスター";
    std::string window;
    std::string row;
    std::string caption;
    std::string step;
    // The refusal's first line where the value is no blank or unusable one
    // but a sound figure something else cannot take; empty: "<whose>の値が
    // 空欄か不正です。".
    std::string lead;
    // The earliest run that reads the value (its stage: 3 the heat loads to
    // 6 the running cost); -1 where only the run that refuses it does.
    int readFrom = -1;
    // The value as the window shows it, where the refusal writes it so (a
    // model's figure with its separators and unit); empty: as found.
    std::string shown;
};

// A value a run needs that is blank or unusable; the run commits nothing.
// Its text is the user's words, then the details (plan and system, where the
// value lives, the value as found).
class MasterValueError : public VrkError {
public:
    MasterValueError(const ValueWords& words, std::string details);
    const ValueWords& Words() const { return words_; }
    const std::string& Details() const { return details_; }

private:
    ValueWords words_;
    std::string details_;
};

inline constexpr const char* kBadMasterValue = "マスターの値が空欄か不正です。";

// The refusal's text: "<whose>の値が空欄か不正です。" (or the lead), the
// window, row and caption, the step, then the details.
std::string ValueRefusalText(const ValueWords& words, const std::string& details);

// "マスターメンテナンス (VrkM) の「マスターメンテナンス」メニュー": where a
// step to a maintenance program window begins.
std::string MaintenanceMenu();
// The step to such a window: the menu, "の" + path + "で直してから、この計算をやり直してください。".
std::string MaintenanceStep(const std::string& path);

// The earliest run that reads the master's `field` of `table` in the row
// `key` ("ChikuID 2, Tuki 1"), as the runs read the master (its stage, 3 to
// 6); -1 where none is known. A result of that run and of every run after
// it may be computed on the value.
int EarliestRunReading(const std::string& table, const std::string& key, const std::string& field);

// The run a refusal is made in. While one lives (the run frame makes one for
// each run), a step that ends by redoing this calculation ("この計算をやり直し
// てください。") of a value an earlier run read ends instead with that run
// ("「熱負荷計算」から計算をやり直してください。"): its results, and those made
// from them, were computed on the value, and taken as written the step makes
// them all again.
class RunReadingMaster {
public:
    // stage: the run's (3 to 6); runName: a run's name as the menus give it.
    RunReadingMaster(int stage, std::string (*runName)(int stage));
    ~RunReadingMaster();
    RunReadingMaster(const RunReadingMaster&) = delete;
    RunReadingMaster& operator=(const RunReadingMaster&) = delete;

private:
    int outerStage_;
    std::string (*outerName_)(int);
};

// While one lives (the runs after the capacity run make one), the kinds
// whose models the capacity run chooses are the project's units' kinds
// (BuzaiIDL): a figure of another kind's model (a grille's, a fan's) is
// first read by the estimate, which chooses it.
class CapacityRunKinds {
public:
    explicit CapacityRunKinds(std::set<int64_t> kinds);
    ~CapacityRunKinds();
    CapacityRunKinds(const CapacityRunKinds&) = delete;
    CapacityRunKinds& operator=(const CapacityRunKinds&) = delete;

private:
    std::set<int64_t> kinds_;
    const std::set<int64_t>* outer_;
};

// `step` as the run under way gives it for a value `readFrom` first reads.
std::string StepFromEarliestRun(const std::string& step, int readFrom);

// The words of the master value `where` names ("マスター <table> (<key>)",
// the row's name in 「」 when given, then the field): the maintenance
// program's window and caption for it, or the step for a value it does not
// edit.
ValueWords MasterValueWords(const std::string& where);

// Fails naming `where` (plan, system, table, key and field) and the value as
// found (`found`, already written for the message).
[[noreturn]] void FailMasterValue(const std::string& where, const std::string& found);
[[noreturn]] void FailMasterValue(const std::string& where);

// The same failure with `place` (the plan and system a run was at) in front
// of where the value lives, unless the details name a plan already.
[[noreturn]] void FailMasterValueAt(const MasterValueError& e, const std::string& place);

// The value as the message shows it: Null, or the text or number in quotes.
std::string MasterValueText(const dao::Value& value);

// "マスター <table> (<key>)": a master row as the messages name it; with the
// row's name as the maintenance program shows it (a kind's name, a
// coefficient's caption), "マスター <table> (<key>) 「<name>」".
std::string MasterRow(const std::string& table, const std::string& key, const std::string& name = {});

// Whether a blank (Null or empty text) counts as 0 (a number) or as the empty
// text (a text), where the master may leave the value out.
enum class MasterBlank { Fails, IsZero, IsEmpty = IsZero };

// The number `value` holds: a number, or a text of a half-width number between
// blanks; not negative. `where` names the value for the message.
double MasterNumber(const dao::Value& value, const std::string& where, MasterBlank blank = MasterBlank::Fails);

// Field `field` of the current row; `where` names table and key, the field is added.
double MasterNumber(const dao::Recordset& rs, const std::string& field, const std::string& where,
                    MasterBlank blank = MasterBlank::Fails);

// The same for a figure that may be below 0 (a temperature, a curve's coefficient).
double MasterSignedNumber(const dao::Value& value, const std::string& where, MasterBlank blank = MasterBlank::Fails);
double MasterSignedNumber(const dao::Recordset& rs, const std::string& field, const std::string& where,
                          MasterBlank blank = MasterBlank::Fails);

// A figure that must lie from `low` to `high` (a percentage, a value within
// the range the master gives it).
double MasterNumberWithin(const dao::Value& value, const std::string& where, double low, double high,
                          MasterBlank blank = MasterBlank::Fails);
double MasterNumberWithin(const dao::Recordset& rs, const std::string& field, const std::string& where, double low,
                          double high, MasterBlank blank = MasterBlank::Fails);

// A code or a count: a whole number from `low` to `high` (a code outside the
// ones the master defines, a fraction or a text fails).
int MasterWhole(const dao::Recordset& rs, const std::string& field, const std::string& where, int low, int high,
                MasterBlank blank = MasterBlank::Fails);

// A text field; Null fails unless `blank` lets it read as the empty text.
std::string MasterText(const dao::Recordset& rs, const std::string& field, const std::string& where, MasterBlank blank);

// Whether `text` is a half-width decimal number between blanks (a sign,
// digits, at most one point; no exponent), and which.
bool IsWholeNumber(const std::string& text, double& value);

// A master value a run uses (sizes, prices or charges by, prints), as the
// readers here and the catalogue's read it: `where` names it as a refusal
// would (table, key, field). Told to the one listener a test may install,
// which learns so what every run reads; nothing listens otherwise.
void NoteMasterUse(const std::string& where);
// Whether a listener hears the uses now: a reader that must build the words
// first asks before it builds them.
bool MasterUseHeard();
using MasterUseListener = void (*)(const std::string& where);
// Installs `listener` (nullptr: none) and gives the one it replaces.
MasterUseListener SetMasterUseListener(MasterUseListener listener);
// While one lives, what the readers read describes the catalogue (every
// model's figures, to tell models apart) and is no use: nothing is told.
class CatalogueDescription {
public:
    CatalogueDescription();
    ~CatalogueDescription();
    CatalogueDescription(const CatalogueDescription&) = delete;
    CatalogueDescription& operator=(const CatalogueDescription&) = delete;
};

// A specification text read as a number (a unit's capacity): the same rules.
double MasterNumberText(const std::string& text, const std::string& where);

// A specification text a model is chosen by (a capacity, a size, a flow):
// a number above 0, since a model of 0 covers nothing.
double MasterCapacityText(const std::string& text, const std::string& where);

// A master table as the windows call what it holds: "「各種計算係数」".
std::string MasterTableWords(const std::string& table);
// The database's own words with the tables and fields they name put in the
// windows' words ("テーブル 'KoujiType' が見つかりません。" →
// "マスターの「工事区分」の表が見つかりません。").
std::string MasterErrorWords(const std::string& text);
