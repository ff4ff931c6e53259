#!/usr/bin/env python3
"""Expected ENERGY.WK1 to .WK3 of the hand-worked running-cost project run by
the annual heat-load method with three plans (annual_run_test.cpp). Never
calls the program: its loads are the run's heat-source listing, kept beside
it as annual_netugen.txt; the day's outdoor air comes from the climate of
annual_one_room.py; staging, part load, storage, auxiliaries and water are
worked out here from the method's rules, the charges by energy_reference.py.

Plan 1: an air-cooled heat-pump chiller (2 x model 90: 150/160 kW, 40/38 kW)
with a gas absorption chiller-heater (model 90: 300/250 kW) combined all
day; plan 2: a water tank on the chiller (500 kWh cooling, 200,000 kcal
heating), the absorption unit on its own (it has no load); plan 3: combined
from 10 to 15 h with the sample's smallest absorption unit (176/144 kW).

    python3 annual_energy.py

Prints each plan's 26 records as C++ string literals (trailing blanks cut)
and its annual kWh and yen per m2 and night share.
"""
import math
import os
import sys

import annual_one_room as climate
import energy_reference as ref

R = climate.R  # the one-room script: profiles, rounding

# Coefficients of the sample master.
C101, C102, C103, C105, C106, C401, C402, C403 = 5, 2257.0, 0.8, 5.0, 32, 20.0, 1.5, 30.0
C108, C110 = 6.5, 2.00              # an absorption unit's tower: water range, heat rejected per kW
NIGHT = (22, 8)                     # the sample supplier's discount hours
SEASONS = [4, 4, 4, 1, 1, 2, 2, 2, 2, 3, 3, 4]   # Tokyo
PATTERN = [19, 18, 21, 21, 18, 22, 21, 21, 20, 21, 19, 20]  # holiday pattern 1
STOREYS = {1: 1, 2: 3}
AREA = 2000.0
KWH_PER_KCAL = 1.163

# Characteristics: (kind, capacity cooling, heating, input ratio cooling,
# heating, part load[, heating's own part load]), each (a, b, c) of
# a x^2 + b x + c. The direct-fired chiller-heater heats on a curve of its own.
AIR = (1, (0, -0.01, 1.35), (0, 0.02, 0.86), (0, 0.01, 0.65), (0, -0.01, 1.07), (-0.2, 1.1, 0.1))
ABSORPTION = (2, (0, -0.02, 1.64), (0, 0, 1), (0, 0.01, 0.68), (0, 0, 1), (-0.1, 0.9, 0.2), (0, 0.97, 0.03))


def part_load(ch, mode):
    """The part-load curve of mode 0 (cooling) or 1 (heating)."""
    return ch[6] if mode == 1 and len(ch) > 6 else ch[5]


def days():
    """(month 1-12, day, season) of every calculation day."""
    out = []
    for m in range(1, 13):
        n = climate.DAYS[m - 1]
        s = SEASONS[m - 1]
        if s in (1, 3):
            out.append((m, round(n / 4), s))
            out.append((m, round(n / 4 * 3), s))
        else:
            out.append((m, round(n / 2), s))
    return out


def weather(m, d, s):
    t = sum(climate.DAYS[:m - 1]) + d
    mx, mn, _ = climate.day_climate(t)
    mx, mn = R.away(mx, 1), R.away(mn, 1)
    prof = R.COOL_PROFILE if s == 2 else R.HEAT_PROFILE if s == 4 else \
        [(a + b) / 2 for a, b in zip(R.COOL_PROFILE, R.HEAT_PROFILE)]
    return [mn + (mx - mn) * r for r in prof]


def loads():
    """Per calculation day and plan: main [mode][hour], sub [mode][hour]."""
    path = os.path.join(os.path.dirname(__file__), "annual_netugen.txt")
    lines = open(path, "rb").read().decode("cp932").split("\r\n")
    out, i = [], 0
    while i < len(lines):
        if lines[i].startswith("【"):
            day = {}
            i += 1
            while i < len(lines) and lines[i].startswith("［プラン:"):
                plan = int(lines[i][len("［プラン:"):-1])
                i += 1
                blocks = {}
                while i < len(lines) and lines[i] in ("［メイン］", "［サブ］"):
                    name = lines[i]
                    rows = [lines[i + 2 + h].split("\t") for h in range(24)]
                    blocks[name] = [[int(r[1]) for r in rows], [int(r[4]) for r in rows]]
                    i += 27
                zero = [[0] * 24, [0] * 24]
                day[plan] = (blocks.get("［メイン］", zero), blocks.get("［サブ］", zero))
            out.append(day)
        else:
            i += 1
    return out


def quad(c, x):
    return (x * c[1] + x * x * c[0]) + c[2]


def fcap(ch, mode, db):
    x = db if ch[0] == 1 else C106
    c = ch[1] if mode == 0 else ch[2]
    return c[0] * x * x + c[1] * x + c[2]


def rin(ch, mode, db):
    x = db if ch[0] == 1 else C106
    return quad(ch[3] if mode == 0 else ch[4], x)


class Unit:
    def __init__(self, group, cap, inputs, units, ch, main_energy):
        self.group, self.cap, self.inputs, self.units, self.ch = group, cap, inputs, units, ch
        self.main_energy = main_energy  # 1 electricity, 2 gas

    def n(self, mode, db):
        return math.floor(self.cap[mode] * 1000 * fcap(self.ch, mode, db) + 0.5)

    def serves(self, mode):
        return True


def stage(u, mode, r, db, wt, acc, month):
    """One hour of unit u; returns (rest, ran)."""
    n1 = u.n(mode, db)
    total = n1 * u.units
    ran = False
    if r < 1:
        return r, False
    if total < r:
        n, pf, r = u.units, quad(part_load(u.ch, mode), 1.0), r - total
    else:
        if C401 / 100 >= r / n1:
            return r, False
        n = (n1 + r - 1) // n1
        pf = quad(part_load(u.ch, mode), r / (n1 * n))
        r = 0
    if n > 0:
        ran = True
        e, g = u.inputs[mode]  # electricity kW, gas m3/h
        k = rin(u.ch, mode, db)
        acc[u.group][month][0] += pf * e * n * wt * (k if u.main_energy == 1 else 1)
        acc[u.group][month][3] += pf * g * n * wt * (k if u.main_energy == 2 else 1)
    return r, ran


def intermittent(units, mode, r, db, wt, acc, month):
    """No unit could start: the smallest model meets r running at the start
    limit for r / (C401 % of its capacity) of the hour. Returns the unit and
    that share of the hour, which is what its tower runs."""
    u = min(units, key=lambda v: v.n(mode, db))
    x = C401 / 100
    share = r / (x * u.n(mode, db))
    pf = quad(part_load(u.ch, mode), x)
    e, g = u.inputs[mode]
    k = rin(u.ch, mode, db)
    acc[u.group][month][0] += pf * e * share * wt * (k if u.main_energy == 1 else 1)
    acc[u.group][month][3] += pf * g * share * wt * (k if u.main_energy == 2 else 1)
    return u, min(share, 1.0)


def plan_energy(plan, every):
    chiller = Unit(0, (150, 160), [(40.0, 0.0), (38.0, 0.0)], 2, AIR, 1)
    if plan == 3:
        absorption = Unit(1, (176, 144), [(2.6, 10.83), (2.6, 13.55)], 1, ABSORPTION, 2)
    else:
        absorption = Unit(1, (300, 250), [(4.0, 25.0), (4.0, 28.0)], 1, ABSORPTION, 2)
    acc = [[[0.0] * 7 for _ in range(12)] for _ in range(2)]
    hrs = [[[0.0] * 5 for _ in range(12)] for _ in range(2)]
    halved = set()
    for (m, d, s), day in zip(days(), every):
        month = m - 1
        main, sub = day[plan]
        db = weather(m, d, s)
        two = s in (1, 3)
        room_wt = PATTERN[month]
        if two:
            # A month of two calculation days: whole halves adding up to the
            # month's count, the second day taking the odd one.
            first = m not in halved
            halved.add(m)
            room_wt = PATTERN[month] // 2 if first else PATTERN[month] - PATTERN[month] // 2
        wt = round(room_wt)  # systems and heat sources: halves to even
        run = [[[0.0, 0.0], [0.0, 0.0]], [[0.0, 0.0], [0.0, 0.0]]]  # [group][mode][0 day, 1 night]
        carried = [[0] * 24, [0] * 24]  # the sub's units' load by mode and hour, W
        flags = [[False, False], [False, False]]
        if plan in (1, 3):
            window = (0, 0) if plan == 1 else (10, 15)
            sums = [sum(max(0, q) for q in main[k]) for k in (0, 1)]
            dm = 0 if sums[0] >= sums[1] else 1
            flags[0][dm] = flags[1][dm] = True
            carry = 0
            for h in range(24):
                q = main[dm][h]
                if q <= 0:
                    continue
                r = q + carry
                inside = window[0] == window[1] or window[0] <= h < window[1]
                first = 1
                if inside:
                    first = 1 if absorption.n(dm, db[h]) * absorption.units >= r else 0
                tried = [chiller, absorption] if first == 0 else [absorption]
                any_ran = False
                for u in tried:
                    before = r
                    r, ran = stage(u, dm, r, db[h], wt, acc, month)
                    if u is absorption:
                        carried[dm][h] = before - r
                    if ran:
                        run[u.group][dm][0] += wt
                        any_ran = True
                if not any_ran and r > 0:
                    u, share = intermittent(tried, dm, r, db[h], wt, acc, month)
                    if u is absorption:
                        carried[dm][h] += r
                    run[u.group][dm][0] += share * wt
                    r = 0
                carry = r
        else:
            # The chiller with its tank; the absorption unit has no load.
            sums = [sum(max(0, q) for q in main[k]) for k in (0, 1)]
            dm = 0 if sums[0] >= sums[1] else 1
            flags[0][dm] = True
            flags[1][0] = True  # its own day: no load, a tie, cooling
            tank = [500000.0, 200000 * KWH_PER_KCAL][dm]
            q_store = min(tank, sums[dm])
            pf1 = quad(AIR[5], 1.0)
            stored = 0.0
            h = NIGHT[1] - 1
            for _ in range(24):
                if stored >= q_store:
                    break
                cap = 2 * chiller.cap[dm] * 1000 * fcap(AIR, dm, db[h]) * C103
                if cap + stored > q_store:
                    frac, stored = (q_store - stored) / cap, q_store
                else:
                    frac, stored = 1.0, stored + cap
                acc[0][month][1] += rin(AIR, dm, db[h]) * chiller.inputs[dm][0] * pf1 * 2 * frac * wt
                run[0][dm][1] += frac * wt
                if h == NIGHT[0] % 24:
                    break
                h = (h - 1) % 24
            rest = sums[dm] - stored
            h = NIGHT[0] - 1
            for _ in range(24):
                if rest <= 0:
                    break
                if main[dm][h] > 0:
                    cap = 2 * chiller.cap[dm] * 1000 * fcap(AIR, dm, db[h])
                    frac = rest / cap if cap >= rest else 1.0
                    acc[0][month][0] += rin(AIR, dm, db[h]) * chiller.inputs[dm][0] * pf1 * 2 * frac * wt
                    rest -= cap
                    run[0][dm][0] += frac * wt
                if h == NIGHT[1] % 24:
                    break
                h = (h - 1) % 24
        # Heat-source hours of the day, then the month's sum of them.
        for g in (0, 1):
            for e in (0, 1):
                hrs[g][month][0 if e == 0 else 2] += run[g][e][0]
                hrs[g][month][1 if e == 0 else 3] += run[g][e][1]
        # Auxiliaries. Primary pumps (2 x 3.7 kW) and the air handlers (3.7
        # kW on 1F, 5.5 kW for three storeys) run their 10 hours on the
        # systems' day count, the fan-coil units (10 x 0.05 kW per office B)
        # on the room's unrounded one.
        second = [0.0, 0.0]
        acc[0][month][2] += (2 * 3.7 + 3.7 * STOREYS[1] + 5.5 * STOREYS[2]) * 10 * wt
        acc[0][month][2] += 10 * 0.05 * (STOREYS[1] + STOREYS[2]) * 10 * room_wt
        second[0] = max(wt * 10, room_wt * 10)
        # The sub's open tower (7.5 kW, cooling) with the sub's direct hours;
        # its water follows the load the sub's units carried in each hour
        # (combined): 1.5 % of the water circulating the heat the absorption
        # unit rejects (2.00 x the load) at the tower's 6.5 K, 30 % of that
        # to the sewer.
        if flags[1][0] and run[1][0][0] > 0:
            acc[1][month][0] += 7.5 * run[1][0][0]
            for q in carried[0]:
                flow = q * C110 / 1000.0 * 14.3 / C108
                flow = flow if flow == math.floor(flow) else math.floor(flow) + 1
                water = C402 / 100 * flow * 60 / 1000 * wt
                acc[1][month][5] += water
                acc[1][month][6] += C403 * water / 100
        # The cooling-water pump (7.5 kW, cooling) in the sub's hours: the
        # main's when combined, none of its own in plan 2.
        if flags[1][0]:
            sub_wt, sub_hours = (wt, 10) if plan in (1, 3) else (0, 0)
            acc[1][month][2] += 7.5 * sub_hours * sub_wt
            second[1] = max(second[1], sub_wt * sub_hours)
        for g in (0, 1):
            hrs[g][month][4] += second[g]
    return acc, hrs


def main():
    every = loads()
    assert len(every) == len(days()), (len(every), len(days()))
    ref.FLAGS = [(1, 0, 0, 0), (1, 1, 0, 1)]
    ref.KEIYAKU_BASE, ref.SHARE = 150.0, 100.0
    ref.GAS_FLOW = [0.0, 28.0]
    ref.GAS_KIND = [1, 1]
    for plan in (1, 2, 3):
        acc, hrs = plan_energy(plan, every)
        ref.accumulator = lambda g, m: (acc[g][m], hrs[g][m])
        main_n, main_m, main_year = ref.price_group(0)
        sub_n, sub_m, sub_year = ref.price_group(1)
        print("// plan", plan)
        for rec in [main_n, sub_n] + main_m + sub_m:
            print('    "%s",' % rec.text())
        kwh = sum(sum(acc[g][m][0:3]) for g in (0, 1) for m in range(12))
        night = sum(acc[g][m][1] for g in (0, 1) for m in range(12))
        print("// kWh/m2 %.1f  yen/m2 %.0f  night share %.1f %%" %
              (kwh / AREA, (main_year + sub_year) / AREA, 100 * night / kwh))


if __name__ == "__main__":
    sys.exit(main())
