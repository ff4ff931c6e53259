#pragma once
// Choosing equipment from the master catalogue: the models of one equipment
// kind as the calculations hold them, the capacity correction of a
// capacity characteristic, and the rules that pick a model and a number of
// units for a load or for thresholds. The capacity engine, the capacity
// review windows and the cost engines share them.
#include <array>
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

// One model of a kind (a BuzaiKikaku row). Its price and inputs are read
// as stored, a blank or unusable one as 0, so that the models nobody chose
// never stop a run; a run that sizes, prices or charges the model asks for
// them through CheckFigures or Input, which refuse what is blank where due
// or unusable.
struct BuzaiKikakuRow {
    std::array<std::string, 5> Kikaku;  // Kikaku1..5 as stored; (1) at index 0
    std::array<bool, 5> KikakuNull{};   // Kikaku(n) was Null (the text is then empty)
    int32_t Tanka1 = 0;
    int32_t Tanka2 = 0;  // 0 when Null
    double TeikakuSyuturyoku = 0;
    // [e][s]: e 0 electricity, 1 gas, 2 oil; s 0 cooling, 1 heating.
    std::array<std::array<double, 2>, 3> EnergySyouhiryou{};
    double EnergySyouhiryou13 = 0;  // the third electricity figure; 0 when Null
    std::string Where;  // table and key, for a value that is no number
    // The fields of the price and inputs that are blank where due or
    // unusable, each with the value as found ("Null", or the text in quotes).
    std::vector<std::pair<std::string, std::string>> Unusable;

    // Kikaku(column), column 1 to 5, read as a number; another column fails.
    // A blank, a negative figure or a text that is no number (words,
    // full-width digits, separators) fails as an unusable master value, never
    // read as 0 or as its leading digits.
    double Value(int column) const;
    // The same for a figure the model is chosen by (a capacity, a size): above 0.
    double Capacity(int column) const;
    // Whether the model carries a figure in the column at all (a kind without
    // heating ratings leaves the heating capacity blank).
    bool Rated(int column) const;
    // Fails naming the first field of the price and inputs that is blank
    // where due or unusable: for a model a run sizes, prices or charges.
    void CheckFigures() const;
    // The input kInputFields[field] (0..6), failing as CheckFigures does
    // when that field is blank where due or unusable.
    double Input(int field) const;
    // The input kInputFields[field] as read, 0 where blank or unusable.
    double Figure(int field) const;
    void SetFigure(int field, double x);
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
    int16_t KubunID = 0;  // 1 outdoor temperature, 2 and 3 cooling-water temperature
    std::array<double, 3> Reibou{};  // a, b, c of a x^2 + b x + c, cooling
    std::array<double, 3> Danbou{};  // the same, heating
    // The running cost's curves: input ratio by mode (0 cooling, 1 heating)
    // and the part-load factor, a x^2 + b x + c each.
    std::array<std::array<double, 3>, 2> Nyuuryokuhi{};
    std::array<double, 3> BubunFuka{};
};

namespace modCalc {

// Whether season s (0 cooling, 1 heating) sizes a category of ReiDanKubunID r:
// its own season, and cooling for a cooling-and-heating category.
inline bool IsSelectionPass(int r, int s) { return r == s + 1 || (r == 3 && s == 0); }

// All models of kind buzaiIDL from the "BuzaiKikaku" table recordset, in
// KikakuID order; True when the kind has at least one. The models must be
// numbered 1..n: a gap fails naming `what` (the category's key, as
// "BunruiCode 000100"); the models' figures are named, when a run asks for
// them, with the kind's `name` (as the maintenance program lists it) when
// given. Null texts read as empty.
bool ReadBuzaiKikaku(dao::Recordset& kikaku, int32_t buzaiIDL, BuzaiKikakuTable& table, const std::string& what = {},
                     const std::string& name = {});

// Which energy inputs (kInputFields) a kind uses: those where one of its
// models carries a figure above 0. A blank input reads as 0 only where the
// kind uses no such energy; where it does, it is due.
std::array<bool, 7> KindInputs(const std::vector<BuzaiKikakuRow>& rows);
// The same read from the master's models of kind buzaiIDL; the recordset's
// position is lost.
std::array<bool, 7> KindInputs(dao::Recordset& kikaku, int64_t buzaiIDL);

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
// 1 (cooling) or 2 (heating) at condition x is above 0: a unit of no or
// negative capacity meets no load and would be charged a negative input.
void CheckCapacityRatio(int id, int mode, double f, double x);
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
