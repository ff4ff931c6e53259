#!/usr/bin/env python3
"""Hand-worked loads of the one-room project on 8 April by the annual method.

Never calls the C++ code. The day's climate is a periodic cubic spline
through Tokyo's monthly normals (knots at mid-month, solved here as a dense
cyclic system), the hourly air follows the mean of the cooling and heating
daily profiles (a spring day), the sun uses April's mean transmittance and
sunshine ratio; the room's glass, lighting, people and outdoor air then
follow the textbook formulas of ../../../calc/heatload/reference/one_room.py
with the annual method's settings: indoor condition the mean of the cooling
and heating design conditions, internal gains at the mean usage rate, no
allowance, outdoor air uncut.

Run: python3 annual_one_room.py   (prints the components the test holds)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "calc", "heatload", "reference"))
import one_room as R  # noqa: E402

# Tokyo's monthly rows of the sample master: min DB, max DB, RH, sunshine %.
TOKYO = [(1.2, 9.8, 51.0, 62), (2.1, 10.9, 52.0, 56), (5.0, 14.2, 57.0, 47), (9.8, 19.4, 62.0, 46),
         (14.6, 23.6, 68.0, 41), (18.5, 26.1, 75.0, 28), (22.4, 29.9, 76.0, 34), (23.5, 31.3, 74.0, 42),
         (20.3, 27.5, 75.0, 34), (14.8, 22.0, 71.0, 37), (8.8, 16.7, 64.0, 49), (3.8, 12.0, 56.0, 58)]
DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
APRIL_PO, APRIL_A = 0.610, -0.0008


def periodic_spline_value(x, y, t):
    """Periodic cubic spline through (x[i], y[i]), i = 0..n-1, period
    x[n-1] + (x[0] + P) ... given with the closing knot x[n] = x[0] + P.
    Solves for the second derivatives M with a dense Gaussian elimination."""
    n = len(x) - 1
    h = [x[i + 1] - x[i] for i in range(n)]
    a = [[0.0] * n for _ in range(n)]
    b = [0.0] * n
    for i in range(n):
        hp, hn = h[i - 1], h[i]  # interval before knot i (cyclic) and after it
        yp, yn = y[i - 1] if i > 0 else y[n - 1], y[i + 1]
        a[i][(i - 1) % n] += hp / 6
        a[i][i] += (hp + hn) / 3
        a[i][(i + 1) % n] += hn / 6
        b[i] = (yn - y[i]) / hn - (y[i] - yp) / hp
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(a[r][c]))
        a[c], a[p], b[c], b[p] = a[p], a[c], b[p], b[c]
        for r in range(c + 1, n):
            f = a[r][c] / a[c][c]
            for k in range(c, n):
                a[r][k] -= f * a[c][k]
            b[r] -= f * b[c]
    m = [0.0] * n
    for r in range(n - 1, -1, -1):
        m[r] = (b[r] - sum(a[r][k] * m[k] for k in range(r + 1, n))) / a[r][r]
    m.append(m[0])
    i = max(k for k in range(n) if x[k] <= t)
    u, w = x[i + 1] - t, t - x[i]
    return (m[i] * u ** 3 + m[i + 1] * w ** 3) / (6 * h[i]) + (y[i] / h[i] - m[i] * h[i] / 6) * u \
        + (y[i + 1] / h[i] - m[i + 1] * h[i] / 6) * w


def day_climate(t):
    knots, start = [], 0
    for d in DAYS:
        knots.append(int(d / 2 + 0.5) + start)
        start += d
    knots.append(knots[0] + 365)
    mx = [r[1] for r in TOKYO]
    mn = [r[0] for r in TOKYO]
    xs = [R.abs_humidity((r[0] + r[1]) / 2, r[2]) for r in TOKYO]
    return tuple(periodic_spline_value(knots, s + s[:1], t) for s in (mx, mn, xs))


def main():
    t = 31 + 28 + 31 + 8
    mx, mn, xo = day_climate(t)
    mx, mn, xo = R.away(mx, 1), R.away(mn, 1), R.away(xo, 3)
    print("climate max %.1f min %.1f x %.3f" % (mx, mn, xo))
    R.TRANS[4] = (APRIL_PO, APRIL_A)
    profile = [(c + h) / 2 for c, h in zip(R.COOL_PROFILE, R.HEAT_PROFILE)]
    day = dict(month=4, day=8, sun=TOKYO[3][3])
    hours = R.sun_hours(day)
    air = [mn + (mx - mn) * r for r in profile]
    dbi = (26 + 22) / 2
    xi = (R.abs_humidity(26, 50) + R.abs_humidity(22, 40)) / 2
    q_oa = R.PERSONS_PER_M2 * R.AREA * R.OA_PER_PERSON
    persons = R.PERSONS_PER_M2 * R.AREA
    glass = R.away(10.0 * R.KAIDAKA * R.GLASS_PCT[4] / 100, 1)
    for mode in (0, 1):
        sign = 1 if mode == 0 else -1
        # people: a spring day cools with the mean of both activities' heat
        # and heats with the heating one
        sh = (R.SH[0] + R.SH[1]) / 2 if mode == 0 else R.SH[1]
        lh = (R.LH[0] + R.LH[1]) / 2 if mode == 0 else R.LH[1]
        for h in range(8, 18):
            f = R.SCHEDULE[h] / 10
            g = R.glass_gain(hours[h], 4)
            nissya = sign * R.away(R.half_up(g) * R.away(R.SC * glass, 1)) if g > 0 else 0
            light = R.away(sign * R.half_up(R.LIGHT * R.AREA * 1.16) * f)
            js = R.away(sign * R.half_up(sh * persons) * f)
            jl = R.away(sign * R.half_up(lh * persons) * f)
            dt = (air[h] - dbi) * sign
            dx = (xo - xi) * sign
            oas = R.away(dt * q_oa * 0.33)
            oal = R.away(q_oa * 0.83 * dx)
            print(mode, h, int(nissya), int(light), int(js), int(jl), int(oas), int(oal))


if __name__ == "__main__":
    main()
