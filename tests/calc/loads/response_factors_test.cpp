// Response factors of the sample's constructions and of slabs on soil
// against a Crank–Nicolson finite-difference model of the same layers
// (2.5 mm cells, 5 s steps; a step, a triangular pulse of one hour and a
// repeating design day as inputs), and the room factors against the steady
// heat-transfer coefficients they must add up to.
#include "calc/loads/OutouKeisuu.h"
#include "calc/loads/SekkeiKishou.h"

#include "base/VrkError.h"
#include "platform/dao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace modCalcFuka;

// A construction of the sample master, layers in stored order.
HekitaiKeisuu SampleHekitai(int type, int id)
{
    dao::Database db(VRK_BINARY_DIR "/bin/Vrk33.mdb", false, true);
    HekitaiKeisuu w;
    dao::Recordset h = db.OpenTable("Hekitai");
    h.SetIndex("MainKey");
    h.Seek("=", {type, id});
    EXPECT_FALSE(h.NoMatch()) << type << " " << id;
    if (h.NoMatch()) return w;
    w.K = h.Get("K").ToDouble();
    dao::Recordset k = db.OpenRecordset(
        "SELECT \"d\", \"cρ\", \"R\" FROM HekitaiKousei WHERE HekitaiTypeID = ? AND HekitaiID = ? ORDER BY \"Order\"",
        {type, id});
    while (!k.Eof()) {
        HekitaiLayer l;
        l.D = k.Get(0).ToDouble();
        l.CRho = k.Get(1).ToDouble();
        l.R = k.Get(2).ToDouble();
        w.Layers.push_back(l);
        k.MoveNext();
    }
    h.Close();
    k.Close();
    db.Close();
    return w;
}

// The wall as the finite-difference model sees it, from the room side:
// (resistance m²K/W, heat capacity J/m²K, thickness mm) per piece.
struct Piece {
    double R, C, D;
};

std::vector<Piece> FromRoom(int kind, const HekitaiKeisuu& w)
{
    std::vector<Piece> p;
    auto layer = [&](const HekitaiLayer& l) { p.push_back({l.R == 0 ? 0.001 : l.R, l.CRho * l.D, l.D}); };
    const double inner = 1 / 9.0;
    p.push_back({inner, 0, 0});
    if (kind == 3 || kind == 4) {  // layers stored from outside
        for (auto it = w.Layers.rbegin(); it != w.Layers.rend(); ++it) layer(*it);
        p.push_back({1 / 23.0, 0, 0});
    } else {  // stored from the room side
        for (const auto& l : w.Layers) layer(l);
        if (kind == 5 || kind == 6) p.push_back({inner, 0, 0});
        if (kind == 7) p.push_back({1 / 23.0, 0, 0});
    }
    return p;
}

double TotalR(const std::vector<Piece>& p)
{
    double r = 0;
    for (auto& x : p) r += x.R;
    return r;
}

// Heat flows at the whole hours 0..n-1 with the room air at room(t) and the
// far air at far(t) (t in s), starting from rest at t = start: `absorb` into
// the room surface, `trans` out of the far surface.
void Simulate(const std::vector<Piece>& pieces, const std::function<double(double)>& room,
              const std::function<double(double)>& far, double start, int n, std::vector<double>& absorb,
              std::vector<double>& trans)
{
    // Nodes at the centres of cells of 2.5 mm or less; massless pieces are resistances.
    std::vector<double> C;   // node capacities
    std::vector<double> Rl;  // resistance from the previous node (or the room air) to each node
    double pending = 0;      // resistance since the last node
    for (const Piece& pc : pieces) {
        if (pc.C == 0) {
            pending += pc.R;
            continue;
        }
        // Ten cells at least in a board at the surface, whose first hours
        // carry the large absorption terms.
        int cells = std::max(1, int(std::ceil(pc.D / 2.5 - 1e-9)));
        if (pc.D >= 10) cells = std::max(cells, 10);
        for (int i = 0; i < cells; ++i) {
            Rl.push_back(pending + pc.R / cells / 2);
            C.push_back(pc.C / cells);
            pending = pc.R / cells / 2;
        }
    }
    const double Rlast = pending;
    const int N = int(C.size());
    const double dt = 5, hour = 3600;
    std::vector<double> T(N, 0);
    auto Rright = [&](int i) { return i + 1 < N ? Rl[i + 1] : Rlast; };
    // (C/dt + L/2) T' = (C/dt - L/2) T + (b + b')/2, solved by the Thomas algorithm.
    std::vector<double> a(N), b(N), c(N), d(N), cp(N), dp(N);
    absorb.assign(n, 0);
    trans.assign(n, 0);
    const int perHour = int(hour / dt);
    const int first = int(std::lround(start / dt));
    for (int step = first; step < (n - 1) * perHour; ++step) {
        const double t0 = step * dt, t1 = t0 + dt;
        for (int i = 0; i < N; ++i) {
            const double gl = 1 / Rl[i], gr = 1 / Rright(i);
            const double left = i > 0 ? T[i - 1] : room(t0), right = i + 1 < N ? T[i + 1] : far(t0);
            a[i] = i > 0 ? -gl / 2 : 0;
            c[i] = i + 1 < N ? -gr / 2 : 0;
            b[i] = C[i] / dt + (gl + gr) / 2;
            d[i] = C[i] / dt * T[i] + (gl * (left - T[i]) + gr * (right - T[i])) / 2;
            if (i == 0) d[i] += gl * room(t1) / 2;
            if (i == N - 1) d[i] += gr * far(t1) / 2;
        }
        cp[0] = c[0] / b[0];
        dp[0] = d[0] / b[0];
        for (int i = 1; i < N; ++i) {
            double m = b[i] - a[i] * cp[i - 1];
            cp[i] = c[i] / m;
            dp[i] = (d[i] - a[i] * dp[i - 1]) / m;
        }
        T[N - 1] = dp[N - 1];
        for (int i = N - 2; i >= 0; --i) T[i] = dp[i] - cp[i] * T[i + 1];
        const int k = step + 1;
        if (k >= 0 && k % perHour == 0 && k / perHour < n) {
            absorb[k / perHour] = (room(t1) - T[0]) / Rl[0];
            trans[k / perHour] = (T[N - 1] - far(t1)) / Rlast;
        }
    }
}

// The response to a triangular pulse of 1 K in the room air peaking at hour 0.
void FiniteDifference(const std::vector<Piece>& pieces, int n, std::vector<double>& absorb, std::vector<double>& trans)
{
    auto pulse = [](double t) { return std::max(0.0, 1 - std::fabs(t) / 3600); };
    Simulate(pieces, pulse, [](double) { return 0.0; }, -3600, n, absorb, trans);
}

// The response to a step of 1 K in the room air, reached over the hour
// before hour 0 (a train of the triangular pulses), gives the pulse response
// as the step response's change over each hour. What the step response still
// lacks of the steady flow at the last hour, the heat the wall gives off
// later, goes to the last day's terms as it does in the series.
std::vector<double> TermsFromStep(const std::vector<double>& step, double U)
{
    std::vector<double> x(step.size());
    for (size_t j = 0; j < step.size(); ++j) x[j] = step[j] - (j > 0 ? step[j - 1] : 0);
    for (size_t j = step.size() - 24; j < step.size(); ++j) x[j] += (U - step.back()) / 24;
    return x;
}

void StepResponse(const std::vector<Piece>& pieces, int n, std::vector<double>& absorb, std::vector<double>& trans)
{
    auto step = [](double t) { return std::clamp(t / 3600 + 1, 0.0, 1.0); };
    Simulate(pieces, step, [](double) { return 0.0; }, -3600, n, absorb, trans);
}

struct Construction {
    std::string name;
    int kind;
    HekitaiKeisuu wall;
    bool sample;  // a master row, whose stored K the series must meet
};

// Every layered construction of the sample master, and four slabs on soil.
std::vector<Construction> Constructions()
{
    std::vector<std::pair<int, int>> rows;
    std::vector<std::string> names;
    {
        dao::Database db(VRK_BINARY_DIR "/bin/Vrk33.mdb", false, true);
        dao::Recordset r = db.OpenRecordset(
            "SELECT HekitaiTypeID, HekitaiID, HekitaiKigou FROM Hekitai WHERE HekitaiTypeID >= 3 "
            "ORDER BY HekitaiTypeID, HekitaiID");
        for (; !r.Eof(); r.MoveNext()) {
            rows.emplace_back(int(r.Get(0).ToLong()), int(r.Get(1).ToLong()));
            names.push_back(r.Get(2).ToString());
        }
        r.Close();
        db.Close();
    }
    std::vector<Construction> list;
    for (size_t i = 0; i < rows.size(); ++i)
        list.push_back({names[i], rows[i].first, SampleHekitai(rows[i].first, rows[i].second), true});
    auto onSoil = [](HekitaiKeisuu w, double metres) {
        w.Layers.push_back({metres * 1000, 1.0, 2500, metres});  // soil: λ 1.0 W/mK, cρ 2500 kJ/m³K
        return w;
    };
    HekitaiKeisuu rc200;
    rc200.Layers = {{200, 1.6, 2013, 0.125}};
    list.push_back({"D-1 on 0.5 m of soil", kHekitaiDomaYuka, onSoil(SampleHekitai(8, 1), 0.5), false});
    list.push_back({"RC 200 on 1 m of soil", kHekitaiDomaYuka, onSoil(rc200, 1.0), false});
    list.push_back({"D-2 on 3 m of soil", kHekitaiDomaYuka, onSoil(SampleHekitai(8, 2), 3.0), false});
    // Past the 128 roots a shallower build-up needs.
    list.push_back({"D-2 on 5 m of soil", kHekitaiDomaYuka, onSoil(SampleHekitai(8, 2), 5.0), false});
    return list;
}

TEST(ResponseFactors, EveryConstructionSettlesToUAndFollowsTheFiniteDifferenceModel)
{
    const std::vector<Construction> list = Constructions();
    ASSERT_GE(list.size(), 25u);
    for (const Construction& c : list) {
        SCOPED_TRACE(c.name);
        std::vector<HekitaiSet> sets(1);
        sets[0].Hekitai[c.kind] = c.wall;
        CalcHekitaiOutouKeisuu(sets);
        const HekitaiKeisuu& w = sets[0].Hekitai[c.kind];
        ASSERT_EQ(w.OutouKeisuu.size(), c.kind == kHekitaiTenjouYuka ? 2u : 1u);
        for (size_t e = 0; e < w.OutouKeisuu.size(); ++e) {
            SCOPED_TRACE("element " + std::to_string(e));
            // Kind 6 is seen from the room above (element 1: its layers in
            // stored order) and from the room below (element 0).
            std::vector<Piece> pieces = FromRoom(c.kind, w);
            if (c.kind == kHekitaiTenjouYuka && e == 0) std::reverse(pieces.begin(), pieces.end());
            const double U = 1 / TotalR(pieces);
            std::vector<double> absorb, trans;
            StepResponse(pieces, 96, absorb, trans);
            const std::vector<double> fd[2] = {TermsFromStep(trans, U), TermsFromStep(absorb, U)};
            for (int part = 0; part < 2; ++part) {
                const double* series = w.OutouKeisuu[e].data() + 96 * part;
                double sum = 0, worst = 0;
                int at = 0;
                for (int j = 0; j < 96; ++j) {
                    sum += series[j];
                    if (std::fabs(series[j] - fd[part][j]) > worst) {
                        worst = std::fabs(series[j] - fd[part][j]);
                        at = j;
                    }
                }
                const char* what = part == 0 ? "transmission" : "absorption";
                EXPECT_NEAR(sum, U, 0.001 * U) << what;
                EXPECT_LE(worst, 0.005 * U) << what << " term " << at << ": " << series[at] << " against "
                                            << fd[part][at];
                // K is stored to three decimals; a steel sheet's R of 0 counts as 0.001.
                if (c.sample && part == 0) {
                    EXPECT_NEAR(sum, w.K, 0.0005 + 0.002 * w.K);
                }
            }
        }
    }
}

TEST(ResponseFactors, ASeriesThatDoesNotSettleIsRefusedWhereItIsUsed)
{
    // Under a slab on 100 m of soil more roots lie below the stopping rate
    // than the search takes: the early terms would be wrong.
    std::vector<HekitaiSet> sets(2);
    HekitaiKeisuu& w = sets[0].Hekitai[kHekitaiDomaYuka];
    w.Layers = {{200, 1.6, 2013, 0.125}, {100000, 1.0, 2500, 100.0}};
    w.Kigou = "D-9";
    sets[1].Hekitai[kHekitaiDomaYuka] = w;
    for (HekitaiSet& set : sets)
        for (int kind : {kHekitaiNaiheki, kHekitaiTenjouYuka}) set.Hekitai[kind].Layers = {{150, 1.6, 2013, 0.094}};
    CalcHekitaiOutouKeisuu(sets);  // what does not use the slab goes on
    const char* message = "応答係数が定常値に収束しない壁体があります。\n土間床 D-9 (階 1, 壁体種別 8)";
    for (const HekitaiSet& set : sets) {
        EXPECT_TRUE(set.Hekitai[kHekitaiDomaYuka].OutouKeisuu.empty());
        EXPECT_EQ(set.Hekitai[kHekitaiNaiheki].OutouKeisuu.size(), 1u);
    }

    // A room on the slab uses its series and fails naming it; a room above
    // it never reads it.
    FukaCalcJouken jouken;
    jouken.HouiID = 1;
    FukaShitu room;
    room.Menseki = 100;
    room.ShuuChou = 40;
    room.Kaidaka = 4;
    room.TenjouDaka = 3;
    room.DomayukaFLG = true;
    try {
        CalcShituOutouKeisuu(jouken, sets[0], room);
        FAIL();
    } catch (const VrkError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    room.DomayukaFLG = false;
    EXPECT_NO_THROW(CalcShituOutouKeisuu(jouken, sets[1], room));
}

TEST(ResponseFactors, FilmCoefficients)
{
    struct {
        int kind, side;
        double value;
        const char* label;
    } cases[] = {
        {3, 0, 23, "αo"}, {3, 1, 9, "αi"}, {4, 0, 23, "αo"}, {4, 1, 9, "αi"}, {7, 0, 9, "αi"}, {7, 1, 23, "αo"},
        {5, 0, 9, "αi1"}, {5, 1, 9, "αi2"}, {6, 0, 9, "αi1"}, {6, 1, 9, "αi2"}, {8, 0, 9, "αi1"}, {8, 1, 0, "αi2"},
        {1, 0, 0, ""},    {2, 1, 0, ""},    {9, 0, 0, ""},
    };
    for (auto c : cases) {
        std::string label = "x";
        EXPECT_EQ(modCalc::GetNetuDentatuRitu(c.kind, c.side, label), c.value) << c.kind << " " << c.side;
        EXPECT_EQ(label, c.label) << c.kind << " " << c.side;
    }
}

TEST(ResponseFactors, MatrixRoutines)
{
    Matrix2 a{{{1, 2}, {3, 4}}}, b{{{5, 6}, {7, 8}}}, t;
    MulMatrix(t, a, b);
    EXPECT_EQ(t, (Matrix2{{{19, 22}, {43, 50}}}));
    MulMatrix(a, a, b);  // the target may be an operand
    EXPECT_EQ(a, t);
    AddMatrix(t, b, b);
    EXPECT_EQ(t, (Matrix2{{{10, 12}, {14, 16}}}));
    FillMatrix(t, 0.5);
    EXPECT_EQ(t, (Matrix2{{{0.5, 0.5}, {0.5, 0.5}}}));
    CopyMatrix(t, b);
    EXPECT_EQ(t, b);
}

TEST(ResponseFactors, ChainWithoutHeatCapacityFails)
{
    std::array<double, 96> t, a;
    try {
        CalcOutouKeisuu({0.11, 0.15, 0.04}, {0, 0, 0}, t, a);
        FAIL();
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("0 で除算しました。"), std::string::npos) << e.what();
    }
    // A layer with R 0 counts as 0.001: a steel sheet alone still has a root.
    CalcOutouKeisuu({1 / 9.0, 0.001, 1 / 23.0}, {0, 3590 * 0.6 / 1000, 0}, t, a);
    double sum = 0;
    for (double x : t) sum += x;
    EXPECT_NEAR(sum, 1 / (1 / 9.0 + 0.001 + 1 / 23.0), 0.01);

    std::vector<HekitaiSet> sets(1);
    sets[0].Hekitai[kHekitaiGaiheki].Layers = {{0, 0, 0, 0.15}};  // an air layer only
    CalcHekitaiOutouKeisuu(sets);
    try {
        HekitaiSeries(sets[0].Hekitai[kHekitaiGaiheki], 0, 0, kHekitaiGaiheki);
        FAIL();
    } catch (const VrkError& e) {
        EXPECT_NE(std::string(e.what()).find("(階 1, 壁体種別 3)"), std::string::npos) << e.what();
    }
}

TEST(ResponseFactors, BuildingWideKindsAreComputedOnceOuterWallsPerFloor)
{
    std::vector<HekitaiSet> sets(2);
    for (HekitaiSet& s : sets)
        for (int k = 3; k <= 8; ++k) s.Hekitai[k] = SampleHekitai(k, 1);
    sets[1].Hekitai[kHekitaiGaiheki] = SampleHekitai(3, 2);
    sets[1].Hekitai[kHekitaiYane] = SampleHekitai(4, 2);  // a roof differing per row is not read
    CalcHekitaiOutouKeisuu(sets);
    for (int k = 4; k <= 8; ++k) EXPECT_EQ(sets[1].Hekitai[k].OutouKeisuu, sets[0].Hekitai[k].OutouKeisuu) << k;
    EXPECT_NE(sets[1].Hekitai[3].OutouKeisuu, sets[0].Hekitai[3].OutouKeisuu);
    ASSERT_EQ(sets[0].Hekitai[kHekitaiTenjouYuka].OutouKeisuu.size(), 2u);
    EXPECT_TRUE(sets[0].Hekitai[kHekitaiGlass].OutouKeisuu.empty());

    // Ceiling (element 0) and floor (element 1) of kind 6: each seen from
    // its room, against the finite-difference model.
    const HekitaiKeisuu& f = sets[0].Hekitai[kHekitaiTenjouYuka];
    std::vector<Piece> floorSide = FromRoom(5, f);  // film, layers from the top, film
    std::vector<Piece> ceilingSide(floorSide.rbegin(), floorSide.rend());
    const double U = 1 / TotalR(floorSide);
    std::vector<double> aF, tF, aC, tC;
    FiniteDifference(floorSide, 6, aF, tF);
    FiniteDifference(ceilingSide, 6, aC, tC);
    for (int j = 0; j < 6; ++j) {
        EXPECT_NEAR(f.OutouKeisuu[1][96 + j], aF[j], 0.005 * U) << j;
        EXPECT_NEAR(f.OutouKeisuu[0][96 + j], aC[j], 0.005 * U) << j;
        EXPECT_NEAR(f.OutouKeisuu[0][j], f.OutouKeisuu[1][j], 0.005 * U) << j;  // reciprocity
    }
}

// Sample constructions of every kind in one floor row.
HekitaiSet SampleSet()
{
    HekitaiSet s;
    s.Hekitai[kHekitaiGlass].K = 5.9;  // G-1
    // The concrete roof R-1 is still giving off heat after 96 hours; its
    // series holds that remainder, so the sums below hold all the same.
    for (int k = 3; k <= 8; ++k) s.Hekitai[k] = SampleHekitai(k, 1);
    s.GlassMensekiRitu = {0, 20, 40, 0};
    std::vector<HekitaiSet> sets{s};
    CalcHekitaiOutouKeisuu(sets);
    return sets[0];
}

// A 10 × 10 m room with two outer walls of 10 m.
FukaShitu SampleRoom()
{
    FukaShitu r;
    r.Menseki = 100;
    r.Kaidaka = 3.5;
    r.TenjouDaka = 2.6;
    r.HekiNagasa[0] = {10, 10, 0, 0};
    r.ShuuChou = 40;
    return r;
}

TEST(ResponseFactors, RoomFactorsSumToTheSteadyLossOfTheEnvelope)
{
    const HekitaiSet set = SampleSet();
    auto U = [&](int kind) { return 1 / TotalR(FromRoom(kind, set.Hekitai[kind])); };
    FukaCalcJouken jouken;
    jouken.HouiID = 3;  // east up: quadrant E on wall 0, S on wall 1
    struct Case {
        bool roof, pilotis, slab, underground;
    } cases[] = {{true, false, true, false}, {false, true, false, false}, {false, false, false, true}};
    for (Case c : cases) {
        FukaShitu r = SampleRoom();
        r.YaneFLG = c.roof;
        r.PirotyFLG = c.pilotis;
        r.DomayukaFLG = c.slab;
        r.ChikahekiFLG = c.underground;
        CalcShituOutouKeisuu(jouken, set, r);

        // Areas worked by hand: east and south walls 35 m² gross each.
        double glass = c.underground ? 0 : 7.0 + 14.0;
        double wall = c.underground ? 0 : 70 - glass;
        double ground = (c.slab ? 100 : 0) + (c.underground ? 20 * 3.5 : 0);
        double expected = glass * 5.9 + wall * U(3) + (c.roof ? 100 * U(4) : 0) + (c.pilotis ? 100 * U(7) : 0) +
                          ground * U(8);
        double sum = 0;
        for (double x : r.OutouKeisuu) sum += x;
        EXPECT_NEAR(sum / expected, 1, 0.001) << c.roof << c.pilotis << c.slab << c.underground;
    }
}

TEST(ResponseFactors, RoomWithoutASeriesItNeedsFails)
{
    HekitaiSet set = SampleSet();
    set.Hekitai[kHekitaiPiroty].OutouKeisuu.clear();
    FukaCalcJouken jouken;
    FukaShitu r;
    r.Menseki = 50;
    r.Kaidaka = 3;
    r.TenjouDaka = 2.5;
    r.ShuuChou = 30;
    EXPECT_NO_THROW(CalcShituOutouKeisuu(jouken, set, r));  // no pilotis: not needed
    r.PirotyFLG = true;
    EXPECT_THROW(CalcShituOutouKeisuu(jouken, set, r), VrkError);
}

TEST(ResponseFactors, ASlabRoomCountsItsFloorOnceAsTheGround)
{
    HekitaiSet set = SampleSet();
    FukaCalcJouken jouken;
    FukaShitu r = SampleRoom();
    r.YaneFLG = true;
    r.DomayukaFLG = true;
    CalcShituOutouKeisuu(jouken, set, r);
    const auto withFloor = r.OutouKeisuu;
    // A one-storey building has no ceiling/floor construction at all.
    set.Hekitai[kHekitaiTenjouYuka].OutouKeisuu.clear();
    ASSERT_NO_THROW(CalcShituOutouKeisuu(jouken, set, r));
    EXPECT_EQ(r.OutouKeisuu, withFloor);
    // Without the slab the floor is the ceiling/floor kind's element 1 again.
    r.DomayukaFLG = false;
    EXPECT_THROW(CalcShituOutouKeisuu(jouken, set, r), VrkError);
}

TEST(StorageLoad, ClosedFormOfATwoTermRoom)
{
    // ψ = (1, -0.5, 0, ...): θ(n) = q(n) + 0.5 θ(n-1) outside the window and
    // the storage load is -ψ(1) θ of the hour before. With a constant load q
    // outside the window (8, 18), θ after k hours off is 2q (1 - 0.5^k), so
    // at 8:00, after 14 hours off, the load is q (1 - 0.5^14).
    FukaShitu r;
    r.UntenJikan = {8, 18};
    r.OutouKeisuu[0] = 1;
    r.OutouKeisuu[1] = -0.5;
    std::array<JikokuFuka, 24> rec{};
    for (auto& x : rec) x.Goukei = 1000;
    CalcChikunetuFuka(r, rec);
    EXPECT_EQ(rec[8].Chikunetu, 1000);  // 999.94
    EXPECT_EQ(rec[9].Chikunetu, 0);     // θ(8:00) = 0 in the window
    EXPECT_EQ(rec[18].Chikunetu, 0);
    EXPECT_EQ(rec[19].Chikunetu, 500);  // one hour off
    EXPECT_EQ(rec[21].Chikunetu, int32_t(std::lround(1000 * (1 - std::pow(0.5, 3)))));

    // A window of the whole day: only day 0's floating history remains.
    r.UntenJikan = {0, 0};
    for (auto& x : rec) {
        x.ShitunaiGoukei = 300;
        x.Syoumei = 100;
    }
    CalcChikunetuFuka(r, rec);
    for (auto& x : rec) EXPECT_EQ(x.Chikunetu, 0);  // ψ(m) is 0 beyond 1, so day 0 is long gone

    r.OutouKeisuu[0] = 0;
    EXPECT_THROW(CalcChikunetuFuka(r, rec), VrkError);
}

TEST(Etd, HeavyConstructionsAgainstAPeriodicFiniteDifferenceRun)
{
    // 東京 on 23 July with the sample's coefficients; the design day repeated
    // for two weeks outside the externally insulated roof R-1 and the wall
    // W-3, the room held at 0: the heat reaching the room over K is the ETD.
    KisyouData k;
    k.Ido = 35.69;
    k.Keido = 139.75;
    k.TaiyouTeisuu = 1367;
    k.DontenTenkuNissyaRitu = 0.5;
    k.GaiNetuDentatuRitu = 23;
    k.ChokutatuNissyaHosei = 100;
    k.TenkuNissyaHosei = 100;
    k.Taikitoukaritu[6] = {0.66, -0.001};
    k.NissyouRitu[6] = 100;
    std::array<NissyaJikoku, 24> hours;
    CalcNissya(7, 23, k, hours);
    const double profile[24] = {0.13, 0.08, 0.04, 0.01, 0.00, 0.02, 0.07, 0.16, 0.29, 0.44, 0.61, 0.77,
                                0.89, 0.97, 1.00, 0.97, 0.90, 0.79, 0.66, 0.53, 0.42, 0.32, 0.24, 0.18};
    std::array<KisyouTen, 24> air{};
    for (int h = 0; h < 24; ++h) air[h].DB = 26.5 + 8.3 * profile[h];

    std::vector<HekitaiSet> sets(1);
    sets[0].Hekitai[kHekitaiGaiheki] = SampleHekitai(3, 3);
    sets[0].Hekitai[kHekitaiYane] = SampleHekitai(4, 1);
    CalcHekitaiOutouKeisuu(sets);
    SekkeiKishou day;
    CalcETD(hours, k, air, {22.4, 0}, 26, sets, day);

    struct {
        int kind, etdKind, surface;
    } cases[] = {{kHekitaiYane, 1, 8}, {kHekitaiGaiheki, 0, 4}, {kHekitaiGaiheki, 0, 6}};
    for (auto c : cases) {
        double te[24];
        for (int h = 0; h < 24; ++h) {
            double sky = c.surface == 8 ? hours[h].TenkuSuihei : hours[h].TenkuEnchoku;
            te[h] = 0.7 * (sky + hours[h].Men[c.surface]) / 23 + air[h].DB - 26;
        }
        auto outside = [&](double t) {
            double x = std::fmod(t / 3600, 24);
            if (x < 0) x += 24;
            int h0 = int(x);
            double f = x - h0;
            return te[h0 % 24] * (1 - f) + te[(h0 + 1) % 24] * f;
        };
        const HekitaiKeisuu& w = sets[0].Hekitai[c.kind];
        std::vector<double> absorb, trans;
        Simulate(FromRoom(c.kind, w), [](double) { return 0.0; }, outside, -14 * 86400.0, 24, absorb, trans);
        for (int h = 0; h < 24; ++h)
            EXPECT_NEAR(day.ETD[0][c.etdKind][h * 10 + c.surface], -absorb[h] / w.K, 0.2) << c.kind << " " << h;
    }
}

}  // namespace
