#!/usr/bin/env python3
"""Hand-worked loads of the one-room project (ProjectBuilder::OneRoomProject).

Independent of the C++ code: the sun, the glass gain and the design-day air
are coded from their textbook formulas (Bouguer's direct and Berlage-Nagata's
sky radiation, the glass transmittance polynomial of the clear float glass
table); the equivalent temperature differences of the outer wall and the
roof are the periodic steady-state response of the layered construction to
the hourly sol-air excess, computed in the frequency domain with the
four-pole (transmission matrix) method on the piecewise-linear sol-air
curve. Inputs are the sample master's Tokyo rows, room use 1 and the
constructions W-2, R-1, IW-1, D-1, S-1, G-1 as the project stores them.

Run: python3 one_room.py   (prints the components of the hours the test holds)
"""
import cmath
import math

PI5 = 3.14159  # the climate formulas' own value of pi


def away(x, digits=0):
    """Round half away from zero (the display formats "0" and "0.0")."""
    f = 10 ** digits
    v = abs(x) * f
    r = math.floor(v + 0.5 + 1e-9)
    return math.copysign(r / f, x) if r else 0.0


def half_up(x):
    return math.trunc(x + 0.5)


def sind(x):
    return math.sin(x * PI5 / 180)


def cosd(x):
    return math.cos(x * PI5 / 180)


def asind(x):
    if abs(x) >= 1:
        return math.copysign(90, x)
    return math.atan(x / math.sqrt(1 - x * x)) * 180 / PI5


def acosd(x):
    if x >= 1:
        return 0.0
    if x <= -1:
        return 180.0
    return (math.atan(-x / math.sqrt(1 - x * x)) + 2 * math.atan(1)) * 180 / PI5


# ---- the sample master: Tokyo, constants ----
LAT, LON = 35.69, 139.75
JO = 1367
DONTEN = 0.5
ALPHA_O = 23.0
GLASS_SKY = 0.808  # clear glass
TRANS = {7: (0.66, -0.0010), 1: (0.76, -0.0005)}  # design Po, A
COOL_PROFILE = [0.13, 0.08, 0.04, 0.01, 0.00, 0.02, 0.07, 0.16, 0.29, 0.44, 0.61, 0.77,
                0.89, 0.97, 1.00, 0.97, 0.90, 0.79, 0.66, 0.53, 0.42, 0.32, 0.24, 0.18]
HEAT_PROFILE = [0.20, 0.15, 0.10, 0.06, 0.03, 0.01, 0.00, 0.04, 0.15, 0.32, 0.52, 0.70,
                0.85, 0.96, 1.00, 0.95, 0.84, 0.70, 0.56, 0.45, 0.37, 0.31, 0.27, 0.23]
COOL = dict(month=7, day=23, dbmin=26.5, dbmax=34.8, x=20.4, sun=100, profile=COOL_PROFILE, monthmin=22.4)
HEAT = dict(month=1, day=23, dbmin=-2.0, dbmax=6.5, x=1.6, sun=0, profile=HEAT_PROFILE, monthmin=1.2)
SCHEDULE = [0, 0, 0, 0, 0, 0, 0, 0, 5, 10, 10, 10, 5, 10, 10, 10, 10, 10, 5, 3, 1, 0, 0, 0]
SH, LH = (70, 85), (60, 45)  # activity 3 (事務作業), W per person, cooling/heating
SAFETY = 1.10

# ---- the room ----
AREA, KAIDAKA, TENJOU = 100.0, 3.5, 2.6
WALLS = {4: 10.0, 6: 10.0}  # surface (S 4, W 6) : exterior wall length, m
GLASS_PCT = {4: 40, 6: 0}
PARTITION = 10.0
K_GLASS, SC = 5.9, 0.95
K_WALL, K_ROOF, K_INNER, K_SLAB, SOIL = 0.827, 0.623, 2.057, 2.487, 1.0
PERSONS_PER_M2, LIGHT, EQUIP, OA_PER_PERSON = 0.15, 20, 25, 25

# layers outside inwards: (d mm, c·rho kJ/m3K, R m2K/W)
W2 = [(8, 2017, 0.006), (20, 1595, 0.013), (150, 2013, 0.094), (25, 47, 0.735), (0, 0, 0.150), (12.5, 854, 0.057)]
R1 = [(60, 2013, 0.038), (25, 45, 0.893), (10, 920, 0.091), (20, 1595, 0.013), (150, 2013, 0.094),
      (0, 0, 0.090), (12, 251, 0.188), (9.5, 854, 0.043)]


def sat_mmhg(t):
    """Goff-Gratch saturation pressure over water, mmHg."""
    T, Ts = t + 273.15, 373.16
    log10p = (-7.90298 * (Ts / T - 1) + 5.02808 * math.log10(Ts / T)
              - 1.3816e-7 * (10 ** (11.344 * (1 - T / Ts)) - 1)
              + 8.1328e-3 * (10 ** (-3.49149 * (Ts / T - 1)) - 1) + math.log10(1013.246))
    return 10 ** log10p * 760 / 1013.25


def abs_humidity(t, rh):
    pw = rh / 100 * sat_mmhg(t)
    return math.trunc(622 * pw / (760 - pw) * 10 + 0.5) / 10


def day_number(month, day):
    lengths = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    return day + sum(lengths[:month - 1])


def surface_azimuth(s, sun_az):
    if s == 0:
        return -180 if sun_az <= 0 else 180
    return (s - 4) * 45


def sun_hours(d):
    n = day_number(d["month"], d["day"])
    w = n * 6.28318 / 366
    e = 0.122772 * math.cos(w + 1.49831) - 0.000279 - 0.165458 * math.cos(2 * w - 1.26155) \
        - 0.005354 * math.cos(3 * w - 1.1571)
    dec = 0.3622 - 23.2476 * math.cos(w + 0.153231) - 0.3369 * math.cos(2 * w + 0.207099) \
        - 0.1853 * math.cos(3 * w + 0.620129)
    rho = 1.000104 - 0.016754 * math.cos(w - 0.05596) - 0.000115 * math.cos(2 * w - 0.16369) \
        + 0.000006 * math.cos(3 * w - 0.19937)
    jr = JO / rho ** 2
    po, a = TRANS[d["month"]]
    hours = []
    for i in range(24):
        t = ((i - 12) + e) * 15 + LON - 135
        p = a * (i - 12) ** 2 + po
        sinh = sind(LAT) * sind(dec) + cosd(LAT) * cosd(dec) * cosd(t)
        alt = asind(sinh)
        hr = dict(alt=0.0, az=0.0, direct=0.0, men=[0.0] * 10, sky_h=0.0, sky_v=0.0)
        if alt > 0:
            az = acosd((sinh * sind(LAT) - sind(dec)) / (cosd(alt) * cosd(LAT)))
            if t < 0:
                az = -az
            direct = p ** (1 / sinh) * jr * d["sun"] / 100
            men = [0.0] * 10
            men[8] = direct * sinh
            for s in range(8):
                diff = az - surface_azimuth(s, az)
                if abs(diff) <= 90:
                    men[s] = direct * cosd(alt) * cosd(diff)
            sky = (1 - p ** (1 / sinh)) * (0.66 - 0.32 * sinh) * (sinh * jr) * ((0.4 - 0.3 * p) * sinh + 0.5)
            sky *= DONTEN + (1 - DONTEN) * d["sun"] / 100
            hr = dict(alt=alt, az=az, direct=direct, men=men, sky_h=sky, sky_v=sky / 2)
        hours.append(hr)
    return hours


def glass_gain(hr, s):
    """W/m2 through clear glass on surface s, tenths."""
    c = 0.0
    if hr["alt"] > 0:
        if s == 8:
            c = sind(hr["alt"])
        elif s < 8:
            diff = hr["az"] - surface_azimuth(s, hr["az"])
            if abs(diff) <= 90:
                c = sind(hr["alt"]) * cosd(90) + cosd(hr["alt"]) * sind(90) * cosd(diff)
    tau = (2.63899 * c + 1.00185 * c ** 2 - 19.9934 * c ** 3 + 53.6021 * c ** 4 - 79.2915 * c ** 5
           + 70.6736 * c ** 6 - 35.3006 * c ** 7 + 7.55907 * c ** 8)
    sky = hr["sky_h"] if s == 8 else hr["sky_v"]
    return away(sky * GLASS_SKY + tau * hr["men"][s], 1)


def four_pole_b(layers, omega):
    """B of the transmission matrix outside film + layers + inside film."""
    m = [[1, 1 / ALPHA_O], [0, 1]]
    for d, crho, r in layers:
        c = crho * d / 1000 * 1000  # J/m2K
        if c == 0:
            lm = [[1, r], [0, 1]]
        else:
            g = cmath.sqrt(1j * omega * r * c)
            lm = [[cmath.cosh(g), r * cmath.sinh(g) / g], [g * cmath.sinh(g) / r, cmath.cosh(g)]]
        m = [[m[0][0] * lm[0][0] + m[0][1] * lm[1][0], m[0][0] * lm[0][1] + m[0][1] * lm[1][1]],
             [m[1][0] * lm[0][0] + m[1][1] * lm[1][0], m[1][0] * lm[0][1] + m[1][1] * lm[1][1]]]
    bi = 1 / 9
    return m[0][0] * bi + m[0][1]


def etd(layers, k, te):
    """Periodic ETD of hourly sol-air excess te[0..23]: the daily mean passes
    whole, each harmonic of the piecewise-linear curve through 1/(B K)."""
    n = 24
    out = []
    coeff = {}
    for h in range(-n * 40, n * 40 + 1):
        if h == 0:
            continue
        xk = sum(te[j] * cmath.exp(-2j * math.pi * h * j / n) for j in range(n)) / n
        x = math.pi * h / n
        coeff[h] = xk * (math.sin(x) / x) ** 2 / (four_pole_b(layers, 2 * math.pi * abs(h) / 86400) if h > 0
                                                   else four_pole_b(layers, 2 * math.pi * -h / 86400).conjugate()) / k
    mean = sum(te) / n
    for i in range(n):
        v = mean + sum(c * cmath.exp(2j * math.pi * h * i / n) for h, c in coeff.items())
        out.append(away(v.real, 1))
    return out


def loads(mode, d):
    hours = sun_hours(d)
    air = [d["dbmin"] + (d["dbmax"] - d["dbmin"]) * r for r in d["profile"]]
    xo = d["x"]
    dbi, xi = (26, abs_humidity(26, 50)) if mode == 0 else (22, abs_humidity(22, 40))
    sign = 1 if mode == 0 else -1
    te = {s: [0.7 * ((hours[b]["sky_h"] if s == 8 else hours[b]["sky_v"]) + hours[b]["men"][s]) / ALPHA_O
              + air[b] - 26 for b in range(24)] for s in (4, 6, 8)}
    etd_wall = {s: etd(W2, K_WALL, te[s]) for s in (4, 6)}
    etd_roof = etd(R1, K_ROOF, te[8])
    t = d["monthmin"]
    ground = (1.7 - t + 20) if t < 1.7 else (1.7 - t + 15.9)

    q_oa = PERSONS_PER_M2 * AREA * OA_PER_PERSON
    rate = 1.0 if mode == 0 else 0.0  # usage of internal gains: 100 % cooling, 0 % heating
    rows = []
    for h in range(24):
        c = dict(GlassNissya=0, GlassKantuu=0, Gaiheki=0, Naiheki=0, ChikaDoma=0, Syoumei=0,
                 JintaiKennetu=0, JintaiSennetu=0, Kiki=0, GaikiKennetu=0, GaikiSennetu=0, KashituRyou=0.0)
        dt = (air[h] - dbi) * sign
        for s, length in WALLS.items():
            gross = length * KAIDAKA
            glass = away(gross * GLASS_PCT[s] / 100, 1)
            if glass > 0:
                g = glass_gain(hours[h], s)
                if g > 0:
                    c["GlassNissya"] += sign * away(half_up(g) * away(SC * glass, 1))
                c["GlassKantuu"] += away(away(K_GLASS * glass, 1) * dt)
            net = away(gross - glass, 1)
            if net > 0:
                dd = sign * (etd_wall[s][h] + (26 - dbi))
                c["Gaiheki"] += away(away(K_WALL * net, 1) * dd)
        c["Naiheki"] = away(away(K_INNER * away(PARTITION * TENJOU, 1), 1) * dt / 2)
        c["Gaiheki"] += away(away(K_ROOF * AREA, 1) * sign * (etd_roof[h] + (26 - dbi)))
        if mode == 1:
            perimeter = sum(WALLS.values())
            c["ChikaDoma"] = away(away((0.41 * SOIL + 0.72) * perimeter / 0.86, 1) * ground)
        if 8 <= h < 18:
            f = SCHEDULE[h] / 10
            sh, lh = (SH[0], LH[0]) if mode == 0 else (SH[1], LH[1])
            persons = PERSONS_PER_M2 * AREA
            c["Syoumei"] = away(sign * half_up(LIGHT * AREA * 1.16) * rate * f)
            c["JintaiKennetu"] = away(sign * half_up(sh * persons) * rate * f)
            c["JintaiSennetu"] = away(sign * half_up(lh * persons) * rate * f)
            c["Kiki"] = away(sign * half_up(EQUIP * AREA) * rate * f)
            dx = (xo - xi) * sign
            c["GaikiKennetu"] = away(dt * q_oa * 0.33)
            c["GaikiSennetu"] = away(q_oa * 0.83 * dx)
            c["KashituRyou"] = away((xi - xo) * q_oa * 1.2 / 1000, 1)
        sens = sum(c[k] for k in ("GlassNissya", "GlassKantuu", "Gaiheki", "Naiheki", "ChikaDoma", "Syoumei",
                                  "JintaiKennetu", "Kiki"))
        c["ShitunaiKennetu"] = away(sens * SAFETY)
        c["ShitunaiGoukei"] = c["ShitunaiKennetu"] + c["JintaiSennetu"]
        c["GaikiGoukei"] = c["GaikiKennetu"] + c["GaikiSennetu"]
        c["Goukei"] = c["ShitunaiGoukei"] + c["GaikiGoukei"]
        if not 8 <= h < 18:
            c = {k: 0 for k in c}
        rows.append(c)
    peak = 8
    for h in range(8, 18):
        if rows[h]["Goukei"] > rows[peak]["Goukei"]:
            peak = h
    return rows, peak, [glass_gain(hr, 4) for hr in hours]


if __name__ == "__main__":
    for mode, d, hrs in ((0, COOL, (10, 12, 14)), (1, HEAT, (8,))):
        rows, peak, south = loads(mode, d)
        print("mode", mode, "peak", peak, "south glass W/m2 at 12:", south[12])
        for h in sorted(set(hrs) | {peak}):
            print(h, {k: (int(v) if k != "KashituRyou" else v) for k, v in rows[h].items()})
