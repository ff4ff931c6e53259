// The annual-cost totals: the finance functions against the textbook, the
// plan's figures on the hand-worked project's estimate, the staff, tax and
// type-factor rules, figures that do not fit, and the two modes.
#include "InitialCostFixture.h"

#include "base/VrkError.h"
#include "core/modFileBukken.h"
#include "core/ProjectFile.h"
#include "core/records/CostResultRecords.h"
#include "cost/initial/CostFinance.h"
#include "cost/initial/clsCalcTotalCost.h"
#include "tests/support/DamagedInitial.h"

#include <cmath>

namespace initialtest {
namespace {

using Line = ProjectBuilder::UchiwakeLine;

// The capital recovery factor i(1 + i)^n / ((1 + i)^n - 1), i as a fraction.
double Crf(int n, double i)
{
    const double g = std::pow(1 + i, n);
    return i * g / (g - 1);
}

// The renewals as the explicit present value of k payments at years L, 2L
// … kL, spread over n years.
double RenewalBySum(int n, double i, int k, int L, double amount)
{
    if (i == 0) return k * amount / n;
    double pv = 0;
    for (int j = 1; j <= k; ++j) pv += std::pow(1 + i, -j * L);
    return std::floor(pv * Crf(n, i) * amount);
}

TEST(CostFinanceTest, CapitalRecoveryMatchesTheTabulatedFactors)
{
    struct Case {
        double i;
        int n;
        double tabulated;
    };
    for (const Case c : {Case{2, 15, 0.07783}, Case{3, 30, 0.05102}, Case{5, 10, 0.12950}}) {
        const double amount = 100000000;
        const double a = modCalc::CalcNenkinGaku(int16_t(c.n), c.i, amount);
        EXPECT_NEAR(a / amount, c.tabulated, 0.000005) << c.i << " % " << c.n;
        EXPECT_EQ(a, std::floor(Crf(c.n, c.i / 100) * amount)) << "whole yen, rounded down";
    }
    // Interest 0 keeps the fraction; the cap holds a huge amount.
    EXPECT_DOUBLE_EQ(modCalc::CalcNenkinGaku(3, 0, 1000), 1000.0 / 3);
    EXPECT_EQ(modCalc::CalcNenkinGaku(15, 2, 1e12), 9999999999.0);
}

TEST(CostFinanceTest, RenewalTermMatchesTheExplicitSum)
{
    struct Case {
        int n;
        double i;
        int L;
        double amount;
    };
    const Case cases[] = {
        {30, 2, 15, 8400000}, {30, 2, 10, 1000000},  {30, 2, 7, 126000},   {30, 3, 0, 250000},
        {15, 5, 4, 999999},   {20, 1.5, 6, 3333333}, {30, 2, 40, 5000000}, {20, 2, 0, 5000000},
        {30, 0, 10, 1000},    {20, 0, 7, 999},       {30, 2, 10, 5e13},
    };
    for (const Case& c : cases) {
        const int life = c.L == 0 ? 15 : std::min(c.L, c.n);
        const int k = c.n / life - 1;
        const double expected = std::min(RenewalBySum(c.n, c.i / 100, k, c.L == 0 ? 15 : c.L, c.amount), 9999999999.0);
        const double got = modCalc::CalcKoushinNenkinGaku(int16_t(c.n), c.i, 0, int16_t(c.L), c.amount);
        EXPECT_NEAR(got, expected, c.i == 0 ? 1e-9 : 1.0) << c.n << " years, " << c.i << " %, life " << c.L;
    }
    // Interest 0 keeps decimals: 2 renewals of 1000 over 30 years, 1 of 999 over 20.
    EXPECT_DOUBLE_EQ(modCalc::CalcKoushinNenkinGaku(30, 0, 0, 10, 1000), 2 * 1000.0 / 30);
    EXPECT_DOUBLE_EQ(modCalc::CalcKoushinNenkinGaku(20, 0, 0, 7, 999), 999.0 / 20);
    EXPECT_EQ(modCalc::CalcKoushinNenkinGaku(30, 2, 0, 10, 5e13), 9999999999.0);
}

TEST(CostFinanceTest, RenewalsFallStrictlyInsideThePeriod)
{
    struct Case {
        int n, L, renewals;
    };
    for (const Case c : {Case{30, 15, 1}, Case{30, 10, 2}, Case{30, 40, 0}, Case{30, 0, 1}, Case{20, 0, 0},
                         Case{10, 0, 0}, Case{30, 7, 3}, Case{30, 30, 0}})
        EXPECT_EQ(modCalc::GetKoushinKaisuu(int16_t(c.n), int16_t(c.L)), c.renewals) << c.n << "/" << c.L;
}

TEST(CostFinanceTest, ZeroYearsFailAsADivisionByZero)
{
    EXPECT_THROW(modCalc::CalcNenkinGaku(0, 2, 1000), VrkError);
    EXPECT_THROW(modCalc::CalcNenkinGaku(0, 0, 1000), VrkError);
    EXPECT_THROW(modCalc::CalcKoushinNenkinGaku(0, 0, 0, 10, 1000), VrkError);
}

class TotalCostTest : public InitialCostFixture {
protected:
    // The project's coefficients, the rest as the sample master has them.
    static void Coefficients(std::initializer_list<std::pair<int, double>> values)
    {
        clsCalcKeisuu keisuu;
        for (const auto& [id, value] : values) keisuu.SetValue(id, value);
        keisuu.Save();
    }
    // A plan with its system file only (the plan exists).
    void Plan(int plan)
    {
        NetugenSystemRecord r;
        r.NetugenSystemKubunID.SetInt(1);
        Build().NetugenSystem(plan, 1, r);
    }
    bool Direct()
    {
        int16_t position = 0;
        return clsCalcTotalCost().CalcTotalCost(nullptr, 0, position);
    }
    SougouPRecord SougouP(int plan, const char* base = "SOUGOUP.WK")
    {
        return Read<SougouPRecord>(GetPlanFileName(base, plan), 1);
    }
    // Plan `plan` with one construction type of the given total (main system) and lines.
    void OneType(int plan, int type, int64_t total, const std::vector<Line>& lines = {}, int system = 1)
    {
        Build().InitialKouji(plan, type, "工事", system == 1 ? total : 0, system == 2 ? total : 0);
        // Without lines of its own, the total as one lump sum (no capital,
        // no repair), so that the estimate reads whole.
        Build().InitialLines(plan, type, system, lines.empty() ? std::vector<Line>{{"工事一式", 1, total, 0, 0, 0, -1}} : lines);
        Areas(plan);
    }
    // The floor areas the estimate writes into the plan's totals (none in
    // these projects), where it has not written them yet.
    void Areas(int plan)
    {
        Build().EditSougouP(plan, [](SougouPRecord& r) {
            if (r.NobeYukaMenseki.IsBlank()) r.NobeYukaMenseki.SetInt(0);
            if (r.SecchiMenseki.IsBlank()) r.SecchiMenseki.SetInt(0);
        });
    }
};

TEST_F(TotalCostTest, HandWorkedEstimateGivesThePlanFigures)
{
    Build().InitialCostProject().InitialCostResults(1);
    Coefficients({{601, 30}});  // 30 years at the sample's 2 %, staff 6000, taxes 1.4 + 0.3 + 4.4 %, insurance 0.1 %
    Build().EditSougouP(1, [](SougouPRecord& r) {
        r.Seinou[1][3].Text.SetText("比較の項目");
        r.SougouHyouka.SetInt(2);
        r.EnergyHi.SetInt(3000000);
        r.Yobi.SetText("kept");
    });
    const std::string before = RecordOf(WorkPath("SOUGOUP.WK1"), 1, SougouPRecord::Length);

    ASSERT_TRUE(Direct());
    // By hand at n = 30, i = 2 %: CRF 0.0446499; P = factor x unit price + insulation;
    // a = Int(CRF x P) + Int(CRF x (removal + P) x sum of 1.02^(-jL), j = 1..k).
    //   chiller     P = 1.05 x 8 000 000 = 8 400 000, k 1: 375 059 + 285 309 = 660 368 x 1
    //   air handler P = 1 575 000, k 1:                     70 323 + 53 910 = 124 233 x 2
    //   fan coil    P = 126 000, life 7, k 3:               5 625 + 13 384 = 19 009 x 16
    //   pipe        P = 1.17 x 8 000 + 2 000 = 11 360, life 30, k 0:  507 x 120
    //   duct        P = 1.10 x 6 000 + 1 500 = 8 100, life 0 = 15, k 1: 361 + 278 = 639 x 300
    // Lump sums (life -1) add nothing; lm is the five types' totals.
    const double A = 660368 + 2 * 124233 + 16 * 19009 + 120 * 507 + 300 * 639.0;
    const double R = 80000 + 2 * 15000 + 16 * 1000 + 120 * 50 + 300 * 30.0;
    const double lm = 13566000 + 1075000 + 1980000 + 1330000 + 831000.0;
    // 1200 m²: 1200 / 2560 = 0.47 persons, stored 0.
    const double sozei = std::round(6.1 / 100 * lm * 0.7), hoken = std::round(0.1 / 100 * lm * 0.8);
    const SougouPRecord r = SougouP(1);
    EXPECT_EQ(r.ShihonHi.Value(), A);
    EXPECT_EQ(r.ShokiHiyou.Value(), lm);
    EXPECT_EQ(r.SyuuriHi.Value(), R);
    EXPECT_EQ(r.Jinin.Text(), "   0");
    EXPECT_EQ(r.JinkenHi.Value(), 0);
    EXPECT_EQ(r.IjiHi.Value(), R);
    EXPECT_EQ(r.SozeiKouka.Value(), sozei);
    EXPECT_EQ(r.Hokenryou.Value(), hoken);
    EXPECT_EQ(r.SozeiHokenGoukei.Value(), sozei + hoken);
    EXPECT_EQ(r.IjiKanriHi.Value(), sozei + hoken + R);
    EXPECT_EQ(r.NenkanGoukei.Value(), 3000000 + A + sozei + hoken + R);
    EXPECT_EQ(r.ShihonHi.Text(), "     1465518") << "right-aligned whole yen";

    const std::string after = RecordOf(WorkPath("SOUGOUP.WK1"), 1, SougouPRecord::Length);
    EXPECT_EQ(after.substr(0, 313), before.substr(0, 313)) << "comparison texts and rating kept";
    EXPECT_EQ(after.substr(337, 12), before.substr(337, 12)) << "energy cost read only";
    EXPECT_EQ(after.substr(373, 13), before.substr(373, 13)) << "areas and staff mode kept";
    EXPECT_EQ(after.substr(450), before.substr(450)) << "Yobi kept";
}

TEST_F(TotalCostTest, TaxesAndInsuranceOnAHundredMillionAreWholeNumbers)
{
    Plan(1);
    OneType(1, 9, 100000000);
    Coefficients({{605, 1.4}, {606, 0.3}, {607, 0}, {608, 0.1}});
    ASSERT_TRUE(Direct());
    const SougouPRecord r = SougouP(1);
    EXPECT_EQ(r.SozeiKouka.Text(), "   1190000");
    EXPECT_EQ(r.Hokenryou.Text(), "     80000");
    EXPECT_EQ(r.SozeiHokenGoukei.Text(), "   1270000");
    EXPECT_EQ(r.ShihonHi.Value(), 0) << "a type without lines has no capital cost";
}

TEST_F(TotalCostTest, StaffByFloorAreaOrAsEntered)
{
    struct Case {
        const char* mode;
        const char* jinin;
        const char* jinkenHi;
        const char* wantJinin;
        double wantJinkenHi;
    };
    // At 10 000 m²: 10 000 / (500 + 2500) = 3.33 persons.
    const Case cases[] = {
        {" ", "", "", "   3", 3 * 6000 * 1000.0},
        {"0", "9", "1", "   3", 3 * 6000 * 1000.0},
        {"1", "2", "", "   2", 2 * 6000 * 1000.0},
        {"2", "5", "777", "   5", 777},
    };
    for (const Case& c : cases) {
        if (&c != cases) {  // each case on a project of its own
            TearDown();
            SetUp();
        }
        Plan(1);
        OneType(1, 1, 1000, {{"機器", 1, 1000, 0, 0, 500, 10}});
        Build().EditSougouP(1, [&](SougouPRecord& r) {
            r.NobeYukaMenseki.SetInt(10000);
            r.JininMode.SetText(c.mode);
            r.Jinin.SetRightText(c.jinin);
            r.JinkenHi.SetRightText(c.jinkenHi);
        });
        ASSERT_TRUE(Direct()) << c.mode;
        const SougouPRecord r = SougouP(1);
        EXPECT_EQ(r.Jinin.Text(), c.wantJinin) << "mode " << c.mode;
        EXPECT_EQ(r.JinkenHi.Value(), c.wantJinkenHi) << "mode " << c.mode;
        EXPECT_EQ(r.IjiHi.Value(), c.wantJinkenHi + 500) << "mode " << c.mode;
    }
}

// The same line of 1 000 000 yen in each type, at 10 years and 0 %: the
// annual figure is factor x 1 000 000 / 10 (life 0 is 15 years, beyond 10:
// no renewal).
TEST_F(TotalCostTest, TypeFactorsKeptAsSpecifiedTypes6And7TakeFactor1)
{
    Coefficients({{601, 10}, {604, 0}});
    const double factor[] = {0, 1.05, 1.17, 1.10, 1, 1, 1, 1, 1, 1, 1};
    for (int type = 1; type <= 10; ++type) {
        OneType(1, type, 1000000, {{"機器", 1, 1000000, 0, 0, 0, 0}});
        clsCalcTotalCost::Keisuu k = clsCalcTotalCost::ReadKeisuu(clsCalcKeisuu());
        WorkFileHandle initial(WorkPath("INITIAL.WK1"), true);
        EXPECT_NEAR(clsCalcTotalCost::SumInitial(k, initial).Shihon, factor[type] * 100000, 1e-6) << "type " << type;
        CloseAllWorkFiles();
        std::filesystem::remove(WorkPath("INITIAL.WK1"));
    }
}

TEST_F(TotalCostTest, WhichLinesCount)
{
    Coefficients({{601, 10}, {604, 0}});
    // Type 4 (factor 1): main block lines with zero quantity or life -1 are
    // passed over; the sub block counts because its amount is not 0.
    Build().InitialKouji(1, 4, "自動制御設備工事", 5000, 7000);
    Build().InitialLines(
        1, 4, 1,
        {{"数量なし", 0, 1000, 0, 0, 100, 10}, {"一式", 1, 1000, 0, 0, 100, -1}, {"計上", 3, 1000, 100, 0, 10, 0}});
    Build().InitialLines(1, 4, 2, {{"サブ", 2, 2000, 0, 0, 20, 5}});
    // Type 5: main amount 0, so its lines are not read; type 6: total 0, not read at all.
    Build().InitialKouji(1, 5, "電気設備工事", 0, 9000);
    Build().InitialLines(1, 5, 1, {{"読まない", 1, 50000, 0, 0, 0, 10}});
    Build().InitialKouji(1, 6, "工事", 0, 0);
    Build().InitialLines(1, 6, 1, {{"読まない", 1, 50000, 0, 0, 0, 10}});

    WorkFileHandle initial(WorkPath("INITIAL.WK1"), true);
    const auto s = clsCalcTotalCost::SumInitial(clsCalcTotalCost::ReadKeisuu(clsCalcKeisuu()), initial);
    EXPECT_EQ(s.Shoki, 12000 + 9000);
    // 3 x 1100 / 10; sub: life 5 in 10 years renews once: 2 x (2000 / 10 + 2000 / 10).
    EXPECT_DOUBLE_EQ(s.Shihon, 3 * 110.0 + 2 * 400.0);
    EXPECT_EQ(s.Syuuri, 3 * 10 + 2 * 20);
}

TEST_F(TotalCostTest, FiguresFitTheirFieldsOrFailNamingPlanFieldAndValue)
{
    // Decimals of a figure give way: 1000 / 3 a year.
    Coefficients({{601, 3}, {604, 0}});
    Plan(1);
    OneType(1, 4, 1000, {{"機器", 1, 1000, 0, 0, 0, 5}});
    ASSERT_TRUE(Direct());
    EXPECT_EQ(SougouP(1).ShihonHi.Text(), "333.33333333");

    // A whole part wider than its field: plan 2's initial cost has 13 digits.
    Plan(2);
    for (int type = 1; type <= 10; ++type) {
        Build().InitialKouji(2, type, "工事", 999999999999, 0);
        Build().InitialLines(2, type, 1, {{"工事一式", 999, 1001001001, 0, 0, 0, -1}});  // 999 999 999 999
    }
    Areas(2);
    const std::string plan1 = ReadFile(WorkPath("SOUGOUP.WK1"));
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("", vb::vbOK);
    EXPECT_FALSE(Direct());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    const auto& shown = prompts.ShownPrompts()[0];
    EXPECT_EQ(shown.title, "合計計算");
    EXPECT_EQ(shown.style & vb::vbCritical, vb::vbCritical);
    EXPECT_NE(shown.prompt.find("プラン2 のイニシャルコスト: 9999999999990"), std::string::npos) << shown.prompt;
    EXPECT_EQ(ReadFile(WorkPath("SOUGOUP.WK1")), plan1) << "the plan before stays written";
    EXPECT_TRUE(SougouP(2).ShokiHiyou.IsBlank()) << "nothing of the failed plan is cut into its field";
}

TEST_F(TotalCostTest, DirectModeRewritesInPlaceAndSkipsPlansWithoutAnEstimate)
{
    Plan(1);
    Plan(2);
    Plan(3);
    OneType(1, 1, 5000);
    OneType(3, 1, 7000);
    ASSERT_TRUE(Direct());
    EXPECT_EQ(SougouP(1).ShokiHiyou.Value(), 5000);
    EXPECT_EQ(SougouP(3).ShokiHiyou.Value(), 7000);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.WK2")));
    EXPECT_FALSE(std::filesystem::exists(WorkPath("INITIAL.WK2")));
    for (const char* temporary : {"SOUGOUP.TM1", "SOUGOUP.TM3"})
        EXPECT_FALSE(std::filesystem::exists(WorkPath(temporary))) << temporary;

    // Nothing changed: the record is not written again.
    const auto time = std::filesystem::last_write_time(WorkPath("SOUGOUP.WK1"));
    ASSERT_TRUE(Direct());
    EXPECT_EQ(std::filesystem::last_write_time(WorkPath("SOUGOUP.WK1")), time);
}

TEST_F(TotalCostTest, ProgressModeWritesOnlyTemporariesUntilTheCommit)
{
    Build().Header("1111110");
    Plan(1);
    Plan(3);
    OneType(1, 1, 5000);
    OneType(3, 1, 7000);
    Build().EditSougouP(1, [](SougouPRecord& r) { r.EnergyHi.SetInt(100); });
    Build().EditSougouP(3, [](SougouPRecord& r) { r.EnergyHi.SetInt(300); });
    // The running-cost run has put plan 1's energy cost into its temporary.
    std::filesystem::copy_file(WorkPath("SOUGOUP.WK1"), WorkPath("SOUGOUP.TM1"));
    Build().EditSougouP(1, [](SougouPRecord&) {});
    {
        WorkFileHandle f(WorkPath("SOUGOUP.TM1"), false);
        SougouPRecord r;
        GetSougouPRec(f, 1, r);
        r.EnergyHi.SetInt(1000);
        PutSougouPRec(f, 1, r);
    }
    const auto before = Snapshot();

    clsCalcTotalCost engine;
    EXPECT_EQ(engine.GetGaugeCount(), 3);
    ScriptedProgress progress;
    int16_t position = 5;
    ASSERT_TRUE(engine.CalcTotalCost(&progress, 7, position));
    EXPECT_EQ(position, 8) << "one step, then one per plan";
    EXPECT_EQ(progress.Texts(ScriptedProgress::Kind::Title), std::vector<std::string>{"【合計計算】"});
    for (const auto& [name, bytes] : before) {
        if (name.find(".WK") == std::string::npos) continue;
        EXPECT_EQ(ReadFile(WorkPath(name)), bytes) << name;
    }
    EXPECT_EQ(SougouP(1, "SOUGOUP.TM").NenkanGoukei.Value(), 1000 + 0 + SougouP(1, "SOUGOUP.TM").IjiKanriHi.Value());
    EXPECT_EQ(SougouP(3, "SOUGOUP.TM").EnergyHi.Value(), 300) << "a missing temporary starts from the result";

    ASSERT_TRUE(engine.FixResultFiles(true));
    EXPECT_EQ(SougouP(1).ShokiHiyou.Value(), 5000);
    EXPECT_EQ(SougouP(3).ShokiHiyou.Value(), 7000);
    EXPECT_FALSE(std::filesystem::exists(WorkPath("SOUGOUP.TM1")));
}

TEST_F(TotalCostTest, AStopLeavesEveryResultAsItWas)
{
    Plan(1);
    Plan(2);
    OneType(1, 1, 5000);
    OneType(2, 1, 6000);
    const auto before = Snapshot();
    for (int stopAt : {1, 2}) {
        clsCalcTotalCost engine;
        ScriptedProgress progress;
        progress.StopAtGauge(stopAt);
        int16_t position = 1;
        EXPECT_FALSE(engine.CalcTotalCost(&progress, engine.GetGaugeCount(), position)) << stopAt;
        engine.FixResultFiles(false);
        EXPECT_EQ(Snapshot(), before) << "stop after gauge call " << stopAt;
    }
}

TEST_F(TotalCostTest, ProgressModeFailsOnAPlanWithoutAnEstimate)
{
    Plan(1);
    ScriptedPrompts prompts;
    prompts.AnswerMsgBox("INITIAL.WK1", vb::vbOK);
    clsCalcTotalCost engine;
    ScriptedProgress progress;
    int16_t position = 1;
    EXPECT_FALSE(engine.CalcTotalCost(&progress, engine.GetGaugeCount(), position));
    EXPECT_EQ(prompts.ShownPrompts().at(0).title, "合計計算");
    EXPECT_FALSE(std::filesystem::exists(WorkPath("INITIAL.WK1")));
}

TEST_F(TotalCostTest, NoPlanTakesOneGaugeStepAndWritesNothing)
{
    Build().Header();
    const auto before = Snapshot();
    clsCalcTotalCost engine;
    EXPECT_EQ(engine.GetGaugeCount(), 1);
    ScriptedProgress progress;
    int16_t position = 1;
    EXPECT_FALSE(engine.CalcTotalCost(&progress, engine.GetGaugeCount(), position));
    EXPECT_EQ(progress.GaugeCalls(), 1);
    EXPECT_FALSE(Direct());
    EXPECT_EQ(Snapshot(), before);
}

// What a run writes reads whole: the hand-worked project's estimate, and the
// estimate of that project priced by the run itself.
TEST_F(TotalCostTest, EstimatesTheRunAndTheFixtureWriteReadWhole)
{
    Build().InitialCostResults(1);
    EXPECT_TRUE(clsCalcTotalCost::IsInitialWhole(ReadFile(WorkPath("INITIAL.WK1"))));
    // A plan without a sub system leaves the sub amounts blank.
    Build().InitialKouji(2, 1, "機器設備工事", 1000, 0).InitialUchiwake(2, 1, 1, 0, "機器", 2, 500, 0, 15);
    std::string noSub = ReadFile(WorkPath("INITIAL.WK2"));
    noSub.replace(52, 12, std::string(12, ' '));
    EXPECT_TRUE(clsCalcTotalCost::IsInitialWhole(noSub));

    SetUp();
    Build().InitialCostProject();
    ASSERT_TRUE(Run()) << error;
    EXPECT_TRUE(clsCalcTotalCost::IsInitialWhole(ReadFile(WorkPath("INITIAL.WK1"))));
}

// Every shape of an estimate that is not whole, a cut at each record
// boundary included, is named with its file and nothing is written from it:
// the plan's annual totals and the project header stay byte for byte.
TEST_F(TotalCostTest, AnEstimateThatIsNotWholeIsNamedAndNothingIsWrittenFromIt)
{
    Plan(1);
    Build().InitialCostResults(1);
    ASSERT_TRUE(Direct());
    // The estimate done, as its run leaves it: its file not whole is damaged, not stale.
    UpdateHeader([](BukkenHeaderRecord& h) {
        for (int s : {3, 4, 5}) h.StageFlag(s).SetText("1");
    });
    const std::string whole = ReadFile(WorkPath("INITIAL.WK1"));
    const std::string totals = ReadFile(WorkPath("SOUGOUP.WK1"));
    const std::string header = ReadFile(WorkPath("HEADER.WK$"));
    ASSERT_EQ(SougouP(1).ShokiHiyou.Value(), 18782000);
    const auto shapes = vrktest::DamagedInitialShapes(whole);
    ASSERT_GT(shapes.size(), 400u);
    for (const auto& [what, damaged] : shapes) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(clsCalcTotalCost::IsInitialWhole(damaged));
        WriteFile(WorkPath("INITIAL.WK1"), damaged);
        ScriptedPrompts prompts;
        prompts.AnswerMsgBox(WorkPath("INITIAL.WK1") + "\r\n\r\n" + clsCalcTotalCost::kInitialDamagedText, vb::vbOK);
        EXPECT_FALSE(Direct());
        EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
        EXPECT_EQ(ReadFile(WorkPath("SOUGOUP.WK1")), totals);
        EXPECT_EQ(ReadFile(WorkPath("HEADER.WK$")), header);
        EXPECT_EQ(ReadFile(WorkPath("INITIAL.WK1")), damaged);
    }
}

}  // namespace
}  // namespace initialtest
