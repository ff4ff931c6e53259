#pragma once
// The annual-cost totals of every plan: capital recovery of each breakdown
// line of "INITIAL.WK"n with its renewals over the evaluation years, repair,
// staff, taxes and insurance, written into record 1 of the plan's SOUGOUP
// file beside the energy cost the running-cost run put there.
//
// With a progress dialog (gauge maximum above 0) the run is the last step of
// the running-cost run: it writes only "SOUGOUP.TM"n, which FixResultFiles
// commits or discards. Without one (the initial-cost and maintenance-cost
// views closing) it rewrites "SOUGOUP.WK"n in place and skips a plan that has
// no "INITIAL.WK"n or no "SOUGOUP.WK"n (it makes none); a plan whose INITIAL
// or SOUGOUP cannot be read whole is left as it is and named in one message
// (with progress it fails the run). Errors are shown under "合計計算" and
// give False.
#include "calc/frame/ResultCommit.h"

#include <cstdint>
#include <string>

class CalcProgress;
class clsCalcKeisuu;

class clsCalcTotalCost {
public:
    static constexpr const char* kTitle = "合計計算";
    static constexpr const char* kProgressTitle = "【合計計算】";
    // Said after the path of an INITIAL file that cannot be read whole.
    static constexpr const char* kInitialDamagedText =
        "ファイルが壊れているため読み込めません。このプランの年間コストは更新していません。";

    // ops: the commit's file operations (tests).
    explicit clsCalcTotalCost(ResultFileOps* ops = nullptr);

    // The totals of every existing plan; dialog is used only when gaugeMax is
    // above 0, and gaugePos goes on from where the caller left it. True when
    // at least one plan was computed and nobody stopped.
    bool CalcTotalCost(CalcProgress* dialog, int16_t gaugeMax, int16_t& gaugePos);
    // 1 + the number of existing plans.
    int16_t GetGaugeCount() const;
    // True: each existing plan's "SOUGOUP.TM"n becomes its "SOUGOUP.WK"n
    // (the running-cost stage done); False: the temporaries go.
    bool FixResultFiles(bool ok);

    // The three sums of a plan's INITIAL file: the total initial cost, the
    // annualised capital cost and the yearly repair cost.
    struct InitialSums {
        double Shoki = 0;   // lm
        double Shihon = 0;  // A
        double Syuuri = 0;  // R
    };
    // The coefficients the figures take, read from the project's store.
    struct Keisuu {
        int16_t KeisanNensuu = 0;   // evaluation years n (601)
        double Kinri = 0;           // interest % (604)
        int32_t JinkenhiTanka = 0;  // thousand yen per person and year (603)
        double KoteiShisanZeiritu = 0, ToshiKeikakuZeiritu = 0, SyutokuZeiritu = 0, Hokenryouritu = 0;  // 605-608 %
        double RateFactor[11] = {};  // 1-10: the construction type's allowance factor
    };
    static Keisuu ReadKeisuu(const clsCalcKeisuu& keisuu);
    // Whether the bytes of an INITIAL file read whole: whole records only,
    // ending at the last record written, at least one construction type,
    // every figure due a number (a blank is none), and each type's amounts
    // the sums of its lines and its total their sum.
    static bool IsInitialWhole(const std::string& bytes);
    static InitialSums SumInitial(const Keisuu& k, int16_t initialFile);
    // Record 1 of the open SOUGOUP file from the open INITIAL file; a figure
    // whose whole part does not fit its field fails naming plan, field and value.
    static void CalcSougou(const Keisuu& k, int plan, int16_t initialFile, int16_t sougouFile);

private:
    ResultCommit commit_;
};
