// Solar position and radiation of the design days against the NOAA solar
// calculator (Meeus' algorithms), coded here from its published formulas,
// and against Bouguer's law and Nagata's sky formula computed with that sun.
#include "calc/loads/SekkeiKishou.h"

#include "base/VrkError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace modCalcFuka;

// The reference sun converts angles with its own π and not with SinD and CosD of the tested code,
// so an error there cannot cancel out of the comparison.
constexpr double kPi = 3.14159265358979323846;
double Rad(double d) { return d * kPi / 180; }
double Deg(double r) { return r * 180 / kPi; }

// decl, eotMin and R follow from the date and hour alone; alt and az also need the latitude and
// longitude.
struct NoaaSun {
    double decl;   // degrees
    double eotMin; // equation of time, minutes
    double R;      // earth-sun distance, AU
    double alt;    // geometric altitude, degrees
    double az;     // azimuth from south, west positive, degrees
};

// The sun at local standard time `hour` (UTC+9) of the given date.
NoaaSun Noaa(int year, int month, int day, double hour, double lat, double lon)
{
    // Counts the year from March, so that the leap day comes last: March gives m = 0, July m = 4,
    // and January, with a = 1, m = 10 of the year before.
    int a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
    // The integer divisions must truncate. For July (153 × 4 + 2) / 5 = 122, the days of March to
    // June.
    double jdn = day + (153 * m + 2) / 5 + 365.0 * y + y / 4 - y / 100 + y / 400 - 32045;
    // A Julian day begins at noon UT, hence the half day; the 9 hours turn Japanese standard time
    // into UT. At hour 12 the sum is jdn - 0.375.
    double jd = jdn - 0.5 + (hour - 9) / 24;
    double T = (jd - 2451545) / 36525;
    double L0 = std::fmod(280.46646 + T * (36000.76983 + T * 0.0003032), 360);
    double M = 357.52911 + T * (35999.05029 - 0.0001537 * T);
    double e = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
    double C = std::sin(Rad(M)) * (1.914602 - T * (0.004817 + 0.000014 * T)) +
               std::sin(Rad(2 * M)) * (0.019993 - 0.000101 * T) + std::sin(Rad(3 * M)) * 0.000289;
    double trueLong = L0 + C, v = M + C;
    double R = 1.000001018 * (1 - e * e) / (1 + e * std::cos(Rad(v)));
    double omega = 125.04 - 1934.136 * T;
    // Apparent longitude: the true one corrected for aberration and for nutation, which omega
    // drives.
    double lambda = trueLong - 0.00569 - 0.00478 * std::sin(Rad(omega));
    double eps0 = 23 + (26 + (21.448 - T * (46.815 + T * (0.00059 - T * 0.001813))) / 60) / 60;
    double eps = eps0 + 0.00256 * std::cos(Rad(omega));
    double decl = Deg(std::asin(std::sin(Rad(eps)) * std::sin(Rad(lambda))));
    double yy = std::tan(Rad(eps / 2)) * std::tan(Rad(eps / 2));
    double eot = 4 * Deg(yy * std::sin(2 * Rad(L0)) - 2 * e * std::sin(Rad(M)) +
                         4 * e * yy * std::sin(Rad(M)) * std::cos(2 * Rad(L0)) -
                         0.5 * yy * yy * std::sin(4 * Rad(L0)) - 1.25 * e * e * std::sin(2 * Rad(M)));
    // True solar time in minutes, at 4 minutes per degree of longitude. At 135° east 4 × 135
    // equals 60 × 9, so only the equation of time separates it from clock time.
    double tst = hour * 60 + eot + 4 * lon - 60 * 9;
    // Zero at true noon and negative before it. There is no wrap into ±180°, which the sign test
    // on the last line relies on; hours 0 to 23 at the longitudes used here stay inside.
    double ha = tst / 4 - 180;
    double cz = std::sin(Rad(lat)) * std::sin(Rad(decl)) + std::cos(Rad(lat)) * std::cos(Rad(decl)) * std::cos(Rad(ha));
    double alt = 90 - Deg(std::acos(cz));
    double cosAz = (std::sin(Rad(alt)) * std::sin(Rad(lat)) - std::sin(Rad(decl))) /
                   (std::cos(Rad(alt)) * std::cos(Rad(lat)));
    // Rounding can push the cosine slightly past 1 when the sun is near the meridian, and acos
    // would then return NaN. acos also loses the side, which the sign of the hour angle restores.
    double az = Deg(std::acos(std::max(-1.0, std::min(1.0, cosAz))));
    return {decl, eot, R, alt, ha < 0 ? -az : az};
}

TEST(Solar, DeclinationAndEquationOfTimeOnEveryDayOfAYear)
{
    const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};  // 2024, a leap year
    double worstDecl = 0, worstEot = 0;
    int n = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= days[m - 1]; ++d) {
            // The running count is the expected day number, 1 to 366. The assertion stops the test
            // at a wrong number, since everything after it would compare different days.
            ++n;
            ASSERT_EQ(TukiHiToNissuu(m, d), n);
            NoaaSun ref = Noaa(2024, m, d, 12, 35, 135);
            TaiyouIchi sun = CalcTaiyouIchi(n);
            worstDecl = std::max(worstDecl, std::fabs(sun.Sekii - ref.decl));
            // Jisa is in hours, the reference in minutes.
            worstEot = std::max(worstEot, std::fabs(sun.Jisa * 60 - ref.eotMin));
            EXPECT_NEAR(sun.Kyori, ref.R, 0.001) << m << "/" << d;
        }
    EXPECT_LT(worstDecl, 0.5);
    EXPECT_LT(worstEot, 0.6);
    // std::max(a, NaN) keeps a, so if every difference were NaN both maxima would stay 0 and pass
    // the upper bounds; this lower bound would fail.
    EXPECT_GT(worstDecl + worstEot, 0.01);  // a real comparison
}

TEST(Solar, DesignDays)
{
    // 31 + 29 + 31 + 30 + 31 + 30 = 182 days before July, plus 23.
    EXPECT_EQ(TukiHiToNissuu(7, 23), 205);
    EXPECT_EQ(TukiHiToNissuu(1, 23), 23);
    EXPECT_EQ(TukiHiToNissuu(3, 1), 61);  // February counts 29 days
    for (auto [m, d] : {std::pair{7, 23}, std::pair{1, 23}}) {
        NoaaSun ref = Noaa(2024, m, d, 12, 35, 135);
        TaiyouIchi sun = CalcTaiyouIchi(TukiHiToNissuu(m, d));
        EXPECT_NEAR(sun.Sekii, ref.decl, 0.25) << m;
        EXPECT_NEAR(sun.Jisa * 60, ref.eotMin, 0.5) << m;
    }
    EXPECT_THROW(TukiHiToNissuu(13, 1), VrkError);
}

// Sample region 3 (東京) with the sample's coefficients 701 to 707 and the
// design transmittance of the month.
KisyouData Tokyo()
{
    KisyouData k;
    k.Ido = 35.69;
    k.Keido = 139.75;
    k.TaiyouTeisuu = 1367;
    k.DontenTenkuNissyaRitu = 0.5;
    k.GaiNetuDentatuRitu = 23;
    k.GlassTenkuNissyaRitu = {0.808, 0.7};
    k.ChokutatuNissyaHosei = 100;
    k.TenkuNissyaHosei = 100;
    // Transmittance at noon and its change per squared hour from noon, indexed by month - 1. In
    // July at 9:00: 0.66 - 0.001 × 9 = 0.651.
    k.Taikitoukaritu[0] = {0.76, -0.0005};
    k.Taikitoukaritu[6] = {0.66, -0.001};
    k.NissyouRitu[6] = 100;  // as the engine sets it for the cooling day
    k.NissyouRitu[0] = 0;    // and for the heating day
    return k;
}

TEST(Solar, RadiationOfTheCoolingDayAgainstBouguerAndNagata)
{
    KisyouData k = Tokyo();
    std::array<NissyaJikoku, 24> hours;
    CalcNissya(7, 23, k, hours);
    int sunUp = 0;
    for (int i = 0; i < 24; ++i) {
        const NissyaJikoku& h = hours[i];
        NoaaSun ref = Noaa(2024, 7, 23, i, k.Ido, k.Keido);
        // The two altitudes may differ by some tenths of a degree around sunrise and sunset, so
        // exact zeros are required only where the tested code itself puts the sun at 0.
        if (ref.alt <= 0.3) {
            EXPECT_LT(h.Koudo, 0.6) << i;
            if (h.Koudo == 0) {
                EXPECT_EQ(h.Chokutatu, 0);
                EXPECT_EQ(h.TenkuSuihei, 0);
                for (double m : h.Men) EXPECT_EQ(m, 0);
            }
            continue;
        }
        ++sunUp;
        EXPECT_NEAR(h.Koudo, ref.alt, 0.3) << i;
        // Near the zenith a small shift of the sun swings the azimuth widely, so high suns are
        // left out along with very low ones.
        if (ref.alt > 10 && ref.alt < 80) {
            EXPECT_NEAR(h.Houi, ref.az, 1.0) << i;
        }
        const double P = 0.66 - 0.001 * (i - 12) * (i - 12);
        const double sh = std::sin(Rad(ref.alt));
        // The solar constant holds at 1 AU and is scaled by the inverse square of the distance; in
        // late July R is about 1.016, which gives about 1324.
        const double J = 1367 / (ref.R * ref.R);
        const double bouguer = J * std::pow(P, 1 / sh);
        const double nagata =
            J * sh * (1 - std::pow(P, 1 / sh)) * (0.66 - 0.32 * sh) * (0.5 + (0.4 - 0.3 * P) * sh);
        // The exponent 1 / sh grows quickly at low sun, 3.9 at 15°, and would magnify a small
        // altitude difference beyond the 1.5 % allowed.
        if (ref.alt > 15) {
            EXPECT_NEAR(h.Chokutatu / bouguer, 1, 0.015) << i;
            EXPECT_NEAR(h.TenkuSuihei / nagata, 1, 0.015) << i;
        }
        // A vertical surface sees half of the sky. Column 9 is the shaded surface without direct
        // sun, column 8 the horizontal one.
        EXPECT_DOUBLE_EQ(h.TenkuEnchoku, h.TenkuSuihei / 2);
        EXPECT_EQ(h.Men[9], 0);
        EXPECT_NEAR(h.Men[8], h.Chokutatu * SinD(h.Koudo), 1e-9);
    }
    // Guards against a loop that took nearly every hour for night and compared nothing.
    EXPECT_GE(sunUp, 13);

    // Noon, from an independent calculation of the same site and day.
    EXPECT_NEAR(hours[12].Koudo, 74.2, 0.1);
    // Bouguer at 74.2°: 1324 × 0.66^(1 / 0.962) = 1324 × 0.649, about 860.
    EXPECT_NEAR(hours[12].Chokutatu, 860, 8);
    EXPECT_NEAR(hours[12].TenkuSuihei, 109, 2);
    // At noon in July the sun stands south: the north face gets no direct.
    EXPECT_EQ(hours[12].Men[0], 0);
    EXPECT_GT(hours[12].Men[4], 0);
}

TEST(Solar, NoSunshineLeavesTheOvercastShareOfTheSky)
{
    KisyouData k = Tokyo();
    std::array<NissyaJikoku, 24> clear, overcast, halved;
    k.NissyouRitu[0] = 100;
    CalcNissya(1, 23, k, clear);
    k.NissyouRitu[0] = 0;
    CalcNissya(1, 23, k, overcast);
    // The sunshine rate is still 0 here, so the two halvings multiply: 0.5 × 0.5 = 0.25 of the
    // clear sky.
    k.TenkuNissyaHosei = 50;
    CalcNissya(1, 23, k, halved);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(overcast[i].Chokutatu, 0);
        for (double m : overcast[i].Men) EXPECT_EQ(m, 0);
        EXPECT_NEAR(overcast[i].TenkuSuihei, 0.5 * clear[i].TenkuSuihei, 1e-9) << i;
        EXPECT_NEAR(halved[i].TenkuSuihei, 0.25 * clear[i].TenkuSuihei, 1e-9) << i;
    }
    // With a clear sky of 0 the ratios above would hold trivially.
    EXPECT_GT(clear[12].TenkuSuihei, 50);
}

TEST(Solar, AngleRoutinesAtTheirLimits)
{
    EXPECT_NEAR(ArcSinD(1), 90, 1e-3);
    EXPECT_NEAR(ArcSinD(-1), -90, 1e-3);
    EXPECT_NEAR(ArcCosD(1), 0, 1e-12);
    EXPECT_NEAR(ArcCosD(-1), 180, 1e-3);
    EXPECT_NEAR(ArcSinD(0.5), 30, 1e-3);
    EXPECT_NEAR(ArcCosD(0.5), 60, 1e-3);
    EXPECT_NEAR(SinD(30), 0.5, 1e-5);
    EXPECT_NE(CosD(90), 0);  // π is 3.14159 here
    // The north face lies at both -180 and 180 and takes the side the sun is on, with 0 counted as
    // east. The other faces step by 45° from south: (7 - 4) × 45 = 135.
    EXPECT_EQ(MenHoui(0, -10), -180);
    EXPECT_EQ(MenHoui(0, 0), -180);
    EXPECT_EQ(MenHoui(0, 10), 180);
    EXPECT_EQ(MenHoui(4, 10), 0);
    EXPECT_EQ(MenHoui(7, 10), 135);
}

// A sun from the south at altitude a with direct normal radiation I.
std::array<NissyaJikoku, 24> SunAt(double altitude, double I, double sky)
{
    // Hours other than 12 stay zero, which stands for night.
    std::array<NissyaJikoku, 24> hours{};
    hours[12].Koudo = altitude;
    hours[12].Chokutatu = I;
    hours[12].TenkuSuihei = sky;
    hours[12].TenkuEnchoku = sky / 2;
    const double sh = SinD(altitude), ch = CosD(altitude);
    hours[12].Men[8] = I * sh;
    // With the sun due south only faces 2 (east) to 6 (west) can receive direct sun; 0, 1 and 7
    // look away and keep 0.
    for (int s = 2; s <= 6; ++s) hours[12].Men[s] = I * ch * CosD(MenHoui(s, 0));
    return hours;
}

TEST(Glass, TransmittanceAtNormalIncidenceAndOverTheHemisphere)
{
    std::array<std::array<std::array<double, 10>, 24>, 2> table;
    // Normal incidence on the roof surface: 3 mm clear glass transmits about 0.88.
    CalcGlassNissyaTable(SunAt(90, 1000, 0), {0.808, 0.7}, table);
    EXPECT_NEAR(table[0][12][8] / 1000, 0.88, 0.015);
    EXPECT_NEAR(table[0][12][8] / 1000, 0.890, 0.0005);
    EXPECT_EQ(table[1][12][8], table[0][12][8]);  // one polynomial for both kinds
    // Diffuse transmittance 2 ∫ τ(c) c dc, against coefficient 704 (0.808).
    double sum = 0;
    // Midpoint rule over the cosine of incidence c, which never reaches 0, so the division by c
    // below is defined.
    const int steps = 400;
    for (int k = 0; k < steps; ++k) {
        double c = (k + 0.5) / steps;
        // The intensity 1e6 / c makes the direct radiation on the horizontal 1e6 at every angle,
        // and sky and sky coefficients are 0, so the table value over 1e6 is the transmittance
        // alone.
        CalcGlassNissyaTable(SunAt(ArcSinD(c), 1e6 / c, 0), {0, 0}, table);
        double tau = table[0][12][8] / 1e6;
        sum += 2 * tau * c / steps;
    }
    EXPECT_NEAR(sum, 0.811, 0.0015);
    EXPECT_NEAR(sum, 0.808, 0.005);
}

TEST(Glass, SkyOnlyFacingAwayNothingAtNight)
{
    std::array<std::array<std::array<double, 10>, 24>, 2> table;
    CalcGlassNissyaTable(SunAt(60, 800, 100), {0.808, 0.7}, table);
    EXPECT_DOUBLE_EQ(table[0][12][0], 40.4);  // north: sky 50 × 0.808, no direct
    EXPECT_DOUBLE_EQ(table[1][12][0], 35.0);
    EXPECT_DOUBLE_EQ(table[0][12][9], 40.4);  // shaded: sky only
    EXPECT_GT(table[0][12][4], 40.4);
    for (int i = 0; i < 24; ++i) {
        if (i == 12) continue;
        for (int s = 0; s < 10; ++s) EXPECT_EQ(table[0][i][s], 0);
    }
}

TEST(Etd, GroundTemperatureDifference)
{
    // The expected values lie on two lines, 17.6 - t from 1.7 °C upwards and 21.7 - t below, so
    // the result jumps by about 4 K between 1.69 and 1.7.
    EXPECT_DOUBLE_EQ(modCalc::CalcChichuuOndoSa(1.7), 15.9);
    EXPECT_DOUBLE_EQ(modCalc::CalcChichuuOndoSa(1.69), 20.01);
    EXPECT_DOUBLE_EQ(modCalc::CalcChichuuOndoSa(-2), 23.7);
    EXPECT_DOUBLE_EQ(modCalc::CalcChichuuOndoSa(22.4), -4.8);
}

TEST(Etd, SolAirTemperatureThroughTheTransmissionSeries)
{
    KisyouData k = Tokyo();
    std::array<NissyaJikoku, 24> hours;
    CalcNissya(7, 23, k, hours);
    std::array<KisyouTen, 24> air{};
    for (int h = 0; h < 24; ++h) air[h].DB = 25 + 0.3 * h;
    std::vector<HekitaiSet> sets(2);
    // Outer wall: all of K in the current hour; roof: delayed by two hours;
    // pilotis: K = 0; floor row 2 without any K.
    sets[0].Hekitai[kHekitaiGaiheki].K = 2;
    sets[0].Hekitai[kHekitaiGaiheki].OutouKeisuu.resize(1);
    // The second index is the delay in hours. The single coefficient equals K, so the expected ETD
    // is the undamped sol-air excess of that hour.
    sets[0].Hekitai[kHekitaiGaiheki].OutouKeisuu[0][0] = 2;
    sets[0].Hekitai[kHekitaiYane].K = 0.5;
    sets[0].Hekitai[kHekitaiYane].OutouKeisuu.resize(1);
    sets[0].Hekitai[kHekitaiYane].OutouKeisuu[0][2] = 0.5;
    SekkeiKishou day;
    CalcETD(hours, k, air, {22.4, 0}, 26, sets, day);
    ASSERT_EQ(day.ETD.size(), 2u);
    // Sol-air excess: 0.7 × (sky + direct on the surface) / αo + outdoor - 26.
    auto solAir = [&](int h, int s) {
        // The horizontal surface takes the whole sky radiation, the others the vertical half;
        // Men[9] is 0, so the shaded surface gets sky only.
        double sky = s == 8 ? hours[h].TenkuSuihei : hours[h].TenkuEnchoku;
        return 0.7 * (sky + hours[h].Men[s]) / 23 + air[h].DB - 26;
    };
    for (int h : {0, 1, 9, 12, 16}) {
        for (int s : {0, 2, 4, 6, 9}) EXPECT_NEAR(day.ETD[0][0][h * 10 + s], solAir(h, s), 0.05) << h << " " << s;
        // (h + 22) % 24 is two hours earlier on a day that repeats itself: hour 0 reads hour 22,
        // hour 1 reads 23.
        EXPECT_NEAR(day.ETD[0][1][h * 10 + 8], solAir((h + 22) % 24, 8), 0.05) << h;
        EXPECT_EQ(day.ETD[0][2][h * 10 + 8], 0);
        EXPECT_EQ(day.ETD[1][0][h * 10 + 4], 0);
    }
    EXPECT_DOUBLE_EQ(day.ChichuuOndoSa, -4.8);

    // A construction with K but no series cannot be used.
    sets[1].Hekitai[kHekitaiPiroty].K = 1;
    // The empty series was accepted above only because K was 0 there.
    EXPECT_THROW(CalcETD(hours, k, air, {22.4, 0}, 26, sets, day), VrkError);
}

TEST(DesignDay, HourlyAirFollowsTheProfileOfTheSeason)
{
    KisyouData k = Tokyo();
    for (int h = 0; h < 24; ++h) {
        // Opposite profiles, one rising from 0 to 1 and one falling, show at hour 23 which one was
        // used.
        k.Hendouritu[0][h] = h / 23.0;
        k.Hendouritu[1][h] = 1 - h / 23.0;
    }
    struct {
        double season;
        double r23;
    } cases[] = {{2, 1}, {4, 0}, {3, 0.5}, {1, 0.5}};
    for (auto c : cases) {
        SekkeiKishou day;
        MakeSekkeiKishou(7, 23, c.season, {26.5, 18.0}, {34.8, 18.0}, k, day, {});
        // Minimum plus range times rate, the range being 34.8 - 26.5 = 8.3. Season 2 reads profile
        // 0 and ends at 34.8, season 4 reads profile 1 and ends at 26.5; seasons 1 and 3 take the
        // mean, 30.65.
        EXPECT_NEAR(day.JikokuKisyou[23].DB, 26.5 + 8.3 * c.r23, 1e-9) << c.season;
        for (const KisyouTen& t : day.JikokuKisyou) EXPECT_EQ(t.X, 18.0);  // humidity held all day
        // The maximum is the design point as given, not the highest hour: between seasons the
        // hourly air stays at 30.65.
        EXPECT_EQ(day.MaxTen.DB, 34.8);
        // No wall constructions were passed, so there are no ETD rows.
        EXPECT_TRUE(day.ETD.empty());
    }
}

}  // namespace
