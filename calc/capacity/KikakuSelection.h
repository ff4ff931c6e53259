#pragma once
// Choosing equipment from the master catalogue: the models of one equipment
// kind as the calculations hold them, the capacity correction of a
// capacity characteristic, and the rules that pick a model and a number of
// units for a load or for thresholds. The capacity engine, the capacity
// review windows and the cost engines share them.
#include "core/KindCatalogueNames.h"
#include "platform/MasterValue.h"
#include "platform/dao_reads.h"

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dao {
class Database;
class Recordset;
}  // namespace dao

// The energy inputs of a model, in the order the charges index them:
// electricity for cooling, heating and transport, gas and oil for cooling
// and heating.
inline constexpr const char* kInputFields[7] = {"EnergySyouhiryou11", "EnergySyouhiryou12", "EnergySyouhiryou13",
                                                "EnergySyouhiryou21", "EnergySyouhiryou22", "EnergySyouhiryou31",
                                                "EnergySyouhiryou32"};


// What the maintenance program lets a price and a rate hold (部材規格):
// a value past them was never typed there.
inline constexpr double kLargestPrice = 999999999;
inline constexpr double kLargestRate = 999.99;

// One model of a kind (a BuzaiKikaku row). Its price and inputs are read
// as stored, a blank or unusable one as 0, so that the models nobody chose
// never stop a run; a run that sizes, prices or charges the model asks for
// the values it uses (Capacity, Value, Input), which refuse what is blank
// where due, 0 where the kind uses that energy, negative, no number or far
// beyond the kind. An energy the kind does not run on is never asked.
struct BuzaiKikakuRow {
    std::array<std::string, 5> Kikaku;  // Kikaku1..5 as stored; (1) at index 0
    std::array<bool, 5> KikakuNull{};   // Kikaku(n) was Null (the text is then empty)
    // The figures Kikaku(n) may hold (FigureBounds: out of line with the
    // models listed beside it outside them); unbounded unless the row was
    // read with its kind.
    std::array<FigureBound, 5> Bounds{};
    // The same for each input (kInputFields).
    std::array<FigureBound, 7> InputBounds{};
    int32_t Tanka1 = 0;
    int32_t Tanka2 = 0;  // 0 when Null
    double TeikakuSyuturyoku = 0;
    // [e][s]: e 0 electricity, 1 gas, 2 oil; s 0 cooling, 1 heating.
    std::array<std::array<double, 2>, 3> EnergySyouhiryou{};
    double EnergySyouhiryou13 = 0;  // the third electricity figure; 0 when Null
    std::string Where;  // table and key, for a value that is no number
    std::array<std::string, 5> Captions;  // the kind's captions of Kikaku1..5 (KindLabels)
    std::array<std::string, 5> Units;     // and their units
    // The fields of the price and inputs that are blank where due or
    // unusable, each with the value as found ("Null", or the text in quotes).
    std::vector<std::pair<std::string, std::string>> Unusable;
    // Read with its kind: which inputs (kInputFields) the kind uses, an
    // energy it runs on that one of its models carries a figure of. Rows
    // made otherwise read every input as set.
    bool KindRead = false;
    std::array<bool, 7> InputUsed{};
    std::array<std::string, 7> InputFound;  // each input as found, for a refusal
    // The project's last results name other models of the kind and not
    // this one: a choice passes over it where a figure it compares cannot be
    // used, as over a model nobody chose. Otherwise such a model that could
    // be the one chosen is named, never passed over without a word.
    bool Passable = false;
    // The master row as the run's record of its master reads keeps it: a
    // kind's models are read whole, and each figure counts as read when the
    // run takes it through the accessors below.
    dao::RowMark Mark;
    dao::RowMark KindEnergy;  // the kind's row, for its main energy
    // Which of the fields below already count as read by the run that read
    // the row: a choice walks the same models again and again.
    mutable uint16_t Confirmed = 0;

    static constexpr double kUnbounded = kUnboundedFigure;

    // Kikaku(column), column 1 to 5, read as a number; another column fails.
    // A blank, a negative figure, a text that is no number (words,
    // full-width digits, separators) or a figure far beyond the kind fails
    // as an unusable master value, never read as 0 or as its leading digits.
    double Value(int column) const;
    // The same for a figure the model is chosen by (a capacity, a size): above 0.
    double Capacity(int column) const;
    // Whether Capacity(column), or Value(column), can be read; x the figure.
    bool Countable(int column, double& x) const;
    bool Readable(int column, double& x) const;
    // Whether Kikaku(column) reads as a number that stands out of line with
    // the kind (a keeper's 1,234,567 m3/h grille, a 180 kW chiller typed 18):
    // a figure typed so, which a choice that reaches it names, never passes
    // over for another model.
    bool OutOfLine(int column) const;
    // Whether a choice may pass over the model for its figure in `column`:
    // Passable, and the figure is not OutOfLine.
    bool PassedOver(int column) const { return Passable && !OutOfLine(column); }
    // Tells the master's listener that Kikaku(column) was read.
    void NoteUse(int column) const;
    // The figure taken, of the model a choice stopped at: its place counts too.
    void NoteTaken(int column) const;
    // The model is the kind's last, and a choice compared the kind's whole
    // list: a model added after it is a list the choice did not take.
    void NoteListEnd() const;
    // Fails as Value does for the figure Kikaku(column) holds.
    [[noreturn]] void FailColumn(int column) const;
    // Whether the model carries a figure in the column at all (a kind without
    // heating ratings leaves the heating capacity blank).
    bool Rated(int column) const;
    // The input kInputFields[field] (0..6): 0 for an energy the kind does
    // not use, unread; where it does, a figure above 0, failing as Value
    // does for a blank, 0, negative, unreadable or impossibly large one (0
    // read as none where the model may go without it: MayRunWithout).
    double Input(int field, bool mayBeNone = false) const;
    // The input kInputFields[field] as read, 0 where blank or unusable.
    double Figure(int field) const;
    void SetFigure(int field, double x);

private:
    // Bits of Confirmed: Kikaku1..5, KikakuID, the inputs, the kind's main energy.
    static constexpr int kKikakuIdBit = 5;
    static constexpr int kInputBit = 6;
    static constexpr int kKindEnergyBit = 13;
    void ConfirmOnce(const dao::RowMark& mark, const char* field, int bit) const;
};

// The models of one kind: model n (from 1) is Rows[n - 1], KikakuID n.
struct BuzaiKikakuTable {
    std::vector<BuzaiKikakuRow> Rows;
    int Count() const { return int(Rows.size()); }
};

// One threshold of SelectKikakuByJouken: Kikaku(Column) must reach Threshold.
struct KikakuJouken {
    int Column = 1;
    double Threshold = 0;
};

// A capacity characteristic (a NouryokuTokusei row).
struct NouryokuTokusei {
    std::string Name;     // as the 部材 window's 能力特性 list shows it
    int16_t KubunID = 0;  // 1 outdoor temperature, 2 and 3 cooling-water temperature
    std::array<double, 3> Reibou{};  // a, b, c of a x^2 + b x + c, cooling
    std::array<double, 3> Danbou{};  // the same, heating
    // The running cost's curves: input ratio by mode (0 cooling, 1 heating)
    // and the part-load factor, a x^2 + b x + c each.
    std::array<std::array<double, 3>, 2> Nyuuryokuhi{};
    std::array<double, 3> BubunFuka{};
    // Heating's own part-load curve where the master holds one (a fired
    // chiller-heater heats nearly as efficiently at low load as at full);
    // otherwise heating runs on BubunFuka too.
    std::optional<std::array<double, 3>> DanbouBubunFuka;
    // The part-load curve of mode 0 (cooling) or 1 (heating).
    const std::array<double, 3>& BubunFukaOf(int mode) const
    {
        return mode == 1 && DanbouBubunFuka ? *DanbouBubunFuka : BubunFuka;
    }
};

namespace modCalc {

// Whether season s (0 cooling, 1 heating) sizes a category of ReiDanKubunID r:
// its own season, and cooling for a cooling-and-heating category.
inline bool IsSelectionPass(int r, int s) { return r == s + 1 || (r == 3 && s == 0); }

// All models of kind buzaiIDL from the "BuzaiKikaku" table recordset, in
// KikakuID order; True when the kind has at least one. The models must be
// numbered 1..n: a gap fails naming `what` (the category's key, as
// "BunruiCode 000100"); the models' figures are named, when a run asks for
// them, by the kind's name and the model's figures as the windows show them
// (ModelNames). Null texts read as empty.
bool ReadBuzaiKikaku(dao::Recordset& kikaku, int32_t buzaiIDL, BuzaiKikakuTable& table, const std::string& what = {},
                     const KindLabels& kind = {});
// The kind's labels from the master: its name, energy, captions and units.
KindLabels ReadKindLabels(dao::Database& db, int64_t buzaiIDL);
// A kind as a run that reads its models one by one names and bounds them:
// its labels, each model's name (ModelNames) and the figures it may hold in
// its specification texts (FigureBounds) and in each of the columns of
// kModelFigureColumns (ColumnBounds), position 1 at index 0.
struct KindCatalogue {
    KindLabels Labels;
    std::vector<std::string> Names;
    std::vector<std::array<FigureBound, 5>> Bounds;
    std::vector<std::array<FigureBound, kModelFigureCount>> FigureBounds;
    std::vector<std::array<double, kModelFigureCount>> Figures;  // as read; 0 where none
    // Fails where model `model`'s figure x of `field` (a specification text
    // "Kikaku<n>" or a column of kModelFigureColumns) stands out of line,
    // naming the model `where` names as FailOutOfLine does.
    void RequireInLine(int model, const std::string& field, double x, const std::string& where) const;
};
KindCatalogue ReadKindCatalogue(dao::Database& db, int64_t buzaiIDL);
// Fails naming the figure x of `field` of the model `where` names (its kind's
// captions and units in `kind`; `text` the specification text as stored),
// out of line with its kind (`bound`): the figure as 部材規格 shows it, and
// those of the models listed beside it.
[[noreturn]] void FailOutOfLine(const std::string& where, const std::string& field, double x, const FigureBound& bound,
                                const KindLabels& kind, const std::string& text = {});
// Fails naming the value `found` of column `column` (1..5) of the model
// `where` names, by the column's caption in 部材規格 where the kind has one.
// `lead`: the refusal's first line where the figure is a number that is
// no model of the kind (FarBeyondLead); empty: blank or unusable.
[[noreturn]] void FailKikaku(const std::string& where, int column, const std::string& found,
                             const std::string& caption, const std::string& lead = {});
// What a refusal of a figure out of line with its kind says first.
std::string FarBeyondLead();
// Fails again as `e` does, the column of a specification figure it names
// (Kikaku1..5) by its caption in 部材規格 where `captions` has one.
[[noreturn]] void FailWithCaptions(const MasterValueError& e, const std::array<std::string, 5>& captions);
// Whether a unit of category `bunruiCode` is charged its transport input
// (EnergySyouhiryou13) by either running-cost method: the air-side units
// (`airSideUnit`: of the families the plan's schemes name), the outdoor-air
// units, exchangers and humidifiers, and the pumps.
bool ChargedByTransport(const std::string& bunruiCode, bool airSideUnit);
// The inputs (kInputFields) a unit is charged by, whatever its kind's other
// models carry: its transport input where ChargedByTransport, and a heat
// source's input of its main energy (1..3) in each mode (0 cooling, 1
// heating) of `sourceModes` it meets. Each is above 0 on a model priced or
// charged, but where the model may go without it (MayRunWithout).
std::array<bool, 7> ChargedInputs(const std::string& bunruiCode, bool airSideUnit, int mainEnergy,
                                  const std::vector<int>& sourceModes);
// Whether a kind's models may go without the input of an energy the kind
// uses: a total heat exchanger (family "0301") may have no fans of its own.
// Elsewhere such an input is never 0.
bool MayRunWithout(const std::string& bunruiCode);
// Which energy inputs (kInputFields) a kind uses: those of an energy it
// runs on (electricity for every kind that runs on energy, gas or oil as
// its main energy; every energy where `mainEnergy` is -1, unknown) where
// one of its models carries a figure above 0. Where it does, every model
// priced or charged must carry one: blank, 0 or no number is refused.
// Another energy's input is never read.
std::array<bool, 7> KindInputs(const std::vector<BuzaiKikakuRow>& rows, int mainEnergy = -1);
// The same read from the master's models of kind buzaiIDL; the recordset's
// position is lost.
std::array<bool, 7> KindInputs(dao::Recordset& kikaku, int64_t buzaiIDL, int mainEnergy = -1);
// Whether a kind running on `mainEnergy` (0 none, 1 electricity, 2 gas,
// 3 oil; -1 unknown) can use input kInputFields[field].
bool EnergyRunsOn(int mainEnergy, int field);
// Whether the model on the current row of a BuzaiKikaku recordset runs on
// energy, as the estimate lists it among the energy users: an input of an
// energy its kind runs on that reads as a figure above 0.
bool RunsOnEnergy(const dao::Recordset& kikaku, int mainEnergy);
// The main energy of the kind on the current row of a Buzai recordset; -1
// where it cannot be read.
int MainEnergyOf(const dao::Recordset& buzai);

// The characteristic on the current row of a NouryokuTokusei recordset,
// `where` naming it: its kind and capacity curves, and with `inputCurves`
// the running cost's input and part-load curves (else left 0). A blank or
// a text fails as an unusable master value.
NouryokuTokusei ReadNouryokuTokuseiRow(const dao::Recordset& rs, const std::string& where, bool inputCurves);
// The characteristic `id` from the master, without the input curves; a
// missing one fails naming it.
NouryokuTokusei ReadNouryokuTokusei(dao::Database& db, int id);
// a x^2 + b x + c of the characteristic for mode 1 (cooling) or any other
// mode (heating), x being xReal for kind 1, xInteger for kinds 2 and 3 and
// 0 for any other kind.
double NouryokuHoseiKeisuu(const NouryokuTokusei& t, int mode, double xReal, int xInteger);
// Fails unless the capacity ratio f that characteristic `id` gives in mode
// 1 (cooling) or 2 (heating) at condition x is a positive figure within ten
// times the rating: a unit of no or negative capacity meets no load and would
// be charged a negative input; one of more than ten times its rating is no
// unit the catalogue lists. A characteristic sound at its rating condition
// (TokuseiRatingCondition) is not the cause: the condition is, and the
// failure is a TokuseiConditionError; otherwise the characteristic's row is
// named, with the kind editor's step of choosing another one.
void CheckCapacityRatio(const NouryokuTokusei& t, int id, int mode, double f, double x);
// The same for the input ratio (mode 0 cooling, 1 heating) the characteristic gives at x.
void CheckInputRatio(const NouryokuTokusei& t, int id, int mode, double f, double x);
// The same for the part-load factor of mode 0 or 1 (BubunFukaOf) at load
// ratio x, where the characteristic is always the cause.
void CheckPartLoadRatio(const NouryokuTokusei& t, int id, int mode, double f, double x);
// The condition a characteristic of this kind is rated at: the outdoor air
// of the standard ratings of packaged air conditioners (35 ℃ cooling, 7 ℃
// heating), or cooling water at 32 ℃; 0 for a kind read at no condition.
double TokuseiRatingCondition(int kubun, int mode);
// A condition beyond what a sound characteristic covers, as the check tells
// it (the outdoor temperature or the cooling water's, by its figure, with
// the step to where each is kept); the run that knows where its condition
// comes from puts the region, month or coefficient in (NameTokuseiCondition).
class TokuseiConditionError : public MasterValueError {
public:
    TokuseiConditionError(const ValueWords& words, std::string details, int kubun)
        : MasterValueError(words, std::move(details)), kubun_(kubun)
    {
    }
    // 1 outdoor air, 2 or 3 cooling water.
    int Kubun() const { return kubun_; }

private:
    int kubun_;
};
// The steps that change a condition: the climate-region editor's figures
// (what: which of them), or the capacity run's cooling-water temperature.
std::string ClimateStep(const std::string& what);
std::string WaterStep();
// Fails as `e` with the condition named where it is kept: the window, the
// row and caption there, the figure as kept, the step to change it, and the
// earliest run that reads it (ValueWords::readFrom).
[[noreturn]] void NameTokuseiCondition(const TokuseiConditionError& e, const std::string& window, const std::string& row,
                                       const std::string& caption, const std::string& found, const std::string& step,
                                       int readFrom);
// The correction factor of characteristic id; exactly 1 for id 0, without
// touching the database.
double GetNouryokuHoseiKeisuu(dao::Database& db, int mode, int id, double xReal, int xInteger);

// The number of units the largest model needs for load L (never fewer than
// `minimum`), then the smallest model that covers L with that many units.
// L 0 gives model 0 and count 0; a factor of 0 gives the last model and
// 99999 units. The capacities read are the models' Capacity(column).
void SelectKikakuDaisuu(const std::vector<BuzaiKikakuRow>& rows, int column, double f, double load, int32_t minimum,
                        int16_t& model, int32_t& count);
// The fewest units, never fewer than `minimum` nor than 1, of one model
// whose corrected capacity c (above 0) together meet `load`, counted by the
// same product the rules compare; a model chosen for a load, or picked by the
// user, is counted so.
double UnitsToMeet(double load, double c, int32_t minimum);
// A kind rated for cooling (column 1) and heating (`heatingColumn`, column
// 2 but for the kinds that state it in another): count and model together,
// the fewest units (never fewer than `minimum`) of one model whose corrected
// capacities cover both loads, and the smallest model at that count; a
// model without a heating rating is passed over. A heating load of 0, or a
// kind without heating ratings (its largest model's heating capacity blank
// or 0), is chosen on the cooling load alone (SelectKikakuDaisuu).
void SelectKikakuDaisuuBoth(const std::vector<BuzaiKikakuRow>& rows, double fCool, double cooling, double fHeat,
                            double heating, int32_t minimum, int16_t& model, int32_t& count, int heatingColumn = 2);
// The first model whose corrected capacity (Capacity(column)) covers L; the
// last one, untested, when none does; 1 for L 0 or a kind with fewer than two
// models.
int16_t SelectKikaku(const std::vector<BuzaiKikakuRow>& rows, int column, double f, double load);
// The first model that reaches every threshold; when none does, the last
// model h - 1 found before a later model h whose first value is not smaller
// than that of a model r reaching the first threshold (the last such r
// wins); else the last model. 0 for an empty kind.
int16_t SelectKikakuByJouken(const std::vector<BuzaiKikakuRow>& rows, const std::vector<KikakuJouken>& conditions);

}  // namespace modCalc
