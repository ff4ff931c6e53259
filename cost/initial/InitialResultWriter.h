#pragma once
// Pricing a heat-source system's bill of materials into the plan's result
// files, and the plan's construction-type totals with their lump-sum lines.
//
// Detail lines: INITIAL records 11 + (type - 1) × 100 + (system - 1) × 50 +
// line, at most 50 per construction type and system; a block ends at the
// first line with a blank name. RCCBLIST gets the energy-consuming models of
// every spec, COSTJYOP record 1 the system's energy flags and contract
// figures, SYUKIKIC the text of the main equipment.
//
// What is left out without failing (a line beyond a block's 50, a category
// without a construction type, a "0501" category without a spec) is named in
// the run notices. A figure wider than its field fails with a message naming
// plan, system, construction type and value; nothing is ever cut.
#include "core/modVrkUtilities.h"
#include "core/records/CostResultRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class CalcProgress;
class clsCalcKeisuu;
class clsInitialBuzai;
class InitialWorkData;
class RunNotices;
struct InitialMasterTables;

// The last `width` bytes of the text behind blanks, a character the cut
// would split left out: a model's rating as a detail line shows it.
std::string RightAligned(const std::string& text, long width);

// The refusal of a construction type the master names blank, of which the
// estimate prices the line named: the master's row in the windows' words,
// and which master to go back to.
std::string BlankKoujiNameText(int type, const std::string& line, bool missing = false);

// One detail line the estimate prices, as its breakdown shows it: the
// line's name, its quantity with its unit and its amount (unit price ×
// quantity), yen.
struct PricedLine {
    std::string Name;
    std::string Unit;
    double Quantity = 0;
    double Amount = 0;
    int Type = 0;        // its construction type (1 to 10)
    bool Lump = false;   // a lump-sum line (式) the plan's totals add
};

// One lump-sum line a construction type's block takes after its detail
// lines, as the plan's totals add it: its name, its amount (yen, to the
// thousand) and its life.
struct LumpSum {
    std::string Name;
    double Amount = 0;
    const char* Life = "-1";
};
// The coefficients the lump sums take (501 to 507 at 1 to 7).
std::array<double, 8> LumpSumRates(const clsCalcKeisuu& keisuu);
// The lump sums type t adds after its detail lines: `at` the lines of its
// block used and `sum` their amount (unit price × quantity), each raised by
// the lines kept (a line goes in only where the block has room, and never
// at 0 but the insulation's); `hoon` and `haikan` the system's insulation
// and piping amounts of the type. The amounts to the thousand, in the
// order the block takes them.
std::vector<LumpSum> TypeLumpSums(int t, int& at, double& sum, double hoon, double haikan,
                                  const std::array<double, 8>& rates);
// Those that follow the system's total over its types (`total`): the
// automatic control's (type 4) and the electrical work's (type 5).
std::vector<LumpSum> TotalLumpSums(int t, int& at, double& sum, double total, const std::array<double, 8>& rates);
// The lump-sum lines of one system priced by `lines` (its detail lines,
// as the writer collected them), appended to them as the estimate adds
// them: `hoon` and `haikan` the system's amounts by type, `named(t)`
// whether the master names construction type t.
void AddLumpSumLines(std::vector<PricedLine>& lines, const double* hoon, const double* haikan,
                     const std::array<double, 8>& rates, const std::function<bool(int)>& named);

class InitialResultWriter {
public:
    // The open temporaries of the plan; 0 for a file that is not open.
    struct Files {
        int16_t Initial = 0;
        int16_t RccbList = 0;
        int16_t CostJyoP = 0;
        int16_t Syukikic = 0;
    };

    InitialResultWriter(InitialWorkData& data, InitialMasterTables& tables, const clsCalcKeisuu& keisuu,
                        const Files& files, RunNotices* notices);

    // Prices the current system's bill of materials (read only; its current
    // positions move). A stop ends the walk before the next category; the
    // COSTJYOP figures and the installation area are still written. A file
    // not open is not written.
    void WriteInitial(CalcProgress& dialog, clsInitialBuzai& buzai);
    // The RCCBLIST records go here, in order, instead of into the file.
    void ListInto(std::vector<RccbListRecord>* records) { listed_ = records; }
    // Each detail line priced is added here too, written or not.
    void CollectLines(std::vector<PricedLine>* lines) { lines_ = lines; }
    // Before a plan's systems: the COSTJYOP fields the run owns (energy flags,
    // gas and contract figures) start from nothing, so that a system skipped
    // or removed since an earlier run keeps none of that run's figures.
    void ResetCostJyoP();
    // The main-equipment text of one detail line, for a category beginning
    // "00" or "02"; the catalogue's model recordset stands on the line's model.
    void AddSyukikiText(const std::string& code, const InitialUchiwakeRecord& line);
    // The plan's lump-sum lines and summary records 1-10, after its systems.
    void CalcKoujiGoukei();

    // The name of construction type t in the master, "" when it has none.
    std::string KoujiName(int type);

private:
    // "プランn ﾒｲﾝ" (or ｻﾌﾞ) and the result file, for messages.
    std::string At(const char* result) const;
    // The refusal of a model whose specification the estimate's line cannot
    // print whole (a figure past its format, or a text past the field's
    // `width`): the plan, the line and the model, the format's line as the
    // maintenance program shows it, and the step.
    std::string SpecTooWideText(const std::string& lineName, const std::string& modelName, int64_t idl,
                                const std::string& kindName, const SpecTooWide& tooWide, const std::string& spec,
                                long width) const;
    std::string Where(int type);
    template <class F>
    void Put(F& field, double value, int type, const char* what, const std::string& item = std::string());

    InitialWorkData& data_;
    InitialMasterTables& tables_;
    const clsCalcKeisuu& keisuu_;
    Files files_;
    RunNotices* notices_;
    std::vector<RccbListRecord>* listed_ = nullptr;
    std::vector<PricedLine>* lines_ = nullptr;
    std::map<int, std::string> names_;
    std::set<int> missing_;  // types the master has no row of
};
