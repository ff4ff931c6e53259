#!/usr/bin/env python3
"""Expected ENERGY.TM1 records and SOUGOUP EnergyHi of the hand-filled
accumulator of energy_cost_test.cpp (EnergyCostTest.PricesHandFilledPlanAsTheReferenceScript),
worked out from the tariff rules alone; it never calls the program.

Tariffs: the sample master's サンプル電力 with its 高圧小口 contract, サンプルガス
district 1 with 一般契約 (main) and 大口契約 (sub), 灯油 and the 口径20mm water
base charge. Prints the 26 records as C++ string literals (trailing blanks
cut) and the annual energy cost; paste them into the test.

    python3 energy_reference.py
"""
import math

# Coefficients 406, 407, 602.
GAS_MJ, OIL_MJ, RATIO = 45.0, 39.0, 70.0

# Electricity: other season October to June, summer July to September.
SEASON = [1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1]
BASE, RATE, DISCOUNT = 1800.0, [18.50, 17.40], [0.250, 0.200]
# Gas: winter December to March; district 45 MJ/m3.
PERIOD = [1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1]
DISTRICT = 45.0
IPPAN = [(20, 759, 0, 145.31), (80, 1056, 0, 130.46), (200, 1232, 0, 128.26),
         (500, 1892, 0, 124.96), (800, 6292, 0, 116.16), (99999999, 12452, 0, 108.46)]
KINDS = {  # kind: (units per period, brackets per period)
    1: ((1, 1), (IPPAN, IPPAN)),
    3: ((2, 2), ([(300000, 25000, 850, 85.40), (99999999, 25000, 780, 80.20)],
                 [(300000, 25000, 850, 95.60), (99999999, 25000, 780, 89.90)])),
}
OIL_HEAT, OIL_PRICE = 37.0, 110.0
WATER_BASE = (2300.0, 960.0)
WATER = [(100, 250, 150), (1000, 330, 220), (999999, 400, 280)]

# COSTJYOP.WK1: main electricity and gas, sub all four.
FLAGS = [(1, 1, 0, 0), (1, 1, 1, 1)]
KEIYAKU_BASE, SHARE = 123.0, 100.0
GAS_FLOW = [35.6, 12.5]
GAS_KIND = [1, 3]


def accumulator(g, m):
    """The test's accumulator entry: 12 slots (see TukiEnergy)."""
    if g == 0:
        denki = [8000.25 + 250.5 * m, 1500.5 + 10 * m, 2000.0 + 100.25 * m]
        gas = 300.4 + 55.5 * m
        slots = denki + [gas, 0.0, 0.0, 0.0]
        hours = [200.0 + m, 80.5, 150.25, 60.0, 240.0 + 2 * m]
    else:
        denki = [1200.0 + 30.5 * m, 0.0, 400.5 + 5 * m]
        slots = denki + [9000.5 + 1500 * m, 500.25 + 20 * m, 50.5 + 40 * m, 40.4 + 32 * m]
        hours = [100.0, 0.0, 120.0 + m, 0.0, 310.0]
    if g == 0 and m == 6:  # July: the independent electricity anchor
        slots[0:3] = [10000.4, 2000.5, 3000.0]
    if g == 0 and m == 0:  # January: the independent gas anchor
        slots[3] = 1234.4
    if g == 1 and m == 7:
        hours[4] = 744.0
    return slots, hours


def whole(x):
    return math.floor(x + 0.5)


def general(x):
    if x == int(x):
        return str(int(x))
    return ('%.15g' % x)


def fixed1(x):
    return '%.1f' % (math.floor(x * 10 + 0.5) / 10)


def find(brackets, basis):
    last = -1
    for i, b in enumerate(brackets):
        last = i
        if b[0] >= basis:
            return i
    return last


class Record:
    def __init__(self):
        self.b = [' '] * 240

    def put(self, offset, width, text):
        assert len(text) <= width, text
        self.b[offset:offset + width] = list(text.rjust(width))

    def text(self):
        return ''.join(self.b).rstrip()


def demand():
    a = math.floor(RATIO * KEIYAKU_BASE / 100 + 0.5)
    return math.floor(a * 100 / SHARE + 0.5)


def price_group(g):
    d = demand()
    flow = round(GAS_FLOW[g])  # halves to even, as Python's round
    units, blocks = KINDS[GAS_KIND[g]]
    months = []
    gas_total = [0, 0]
    for m in range(12):
        slots, hours = accumulator(g, m)
        slots = list(slots)
        slots[3] = GAS_MJ * slots[3] / DISTRICT
        slots[4] = OIL_MJ * slots[4] / OIL_HEAT
        slots = [whole(x) for x in slots[:7]]
        gas_total[PERIOD[m]] += slots[3]
        months.append((slots, hours))
    dq = [[0] * 3 for _ in range(2)]
    dc = [[0.0] * 3 for _ in range(2)]
    gc = [0.0, 0.0]
    oq = oc = 0.0
    wq, wc = [0, 0], [0.0, 0.0]
    records = []
    for m, (x, hours) in enumerate(months):
        s, p = SEASON[m], PERIOD[m]
        r = Record()
        total = 0.0
        if FLAGS[g][0]:
            e = 0.0
            if g == 0:
                e += d * BASE
                dc[s][0] += d * BASE
            for k in range(3):
                r.put(10 + 8 * k, 8, general(x[k]))
                dq[s][k] += x[k]
                c = RATE[s] * x[k] * ((1 - DISCOUNT[s]) if k == 1 else 1)
                c = whole(c)
                r.put(42 + 10 * k, 10, general(c))
                e += c
                dc[s][k] += c
            r.put(34, 8, general(x[0] + x[1] + x[2]))
            r.put(72, 10, general(e))
            total += e
        if FLAGS[g][1]:
            r.put(82, 8, general(x[3]))
            unit = units[p]
            basis = x[3] if unit == 1 else (sum(gas_total) if unit == 2 else gas_total[p])
            bound, teigaku, ryuuryou, jyuuryou = blocks[p][find(blocks[p], basis)]
            ryuuryou = flow * ryuuryou
            jyuuryou = whole(jyuuryou * x[3])
            for off, v in ((90, teigaku), (100, ryuuryou), (110, jyuuryou)):
                r.put(off, 10, general(v))
            gsum = teigaku + ryuuryou + jyuuryou
            r.put(120, 10, general(gsum))
            gc[p] += gsum
            total += gsum
        if FLAGS[g][2]:
            r.put(130, 8, general(x[4]))
            oq += x[4]
            c = whole(OIL_PRICE * x[4])
            r.put(138, 10, general(c))
            oc += c
            total += c
        if FLAGS[g][3]:
            w = 0.0
            for v in range(2):
                q = x[5 + v]
                r.put(148 + 8 * v, 8, general(q))
                wq[v] += q
                wc[v] += WATER_BASE[v]
                w += WATER_BASE[v]
                c = whole(WATER[find(WATER, q)][1 + v] * q)
                r.put(164 + 10 * v, 10, general(c))
                wc[v] += c
                w += c
            r.put(184, 10, general(w))
            total += w
        r.put(0, 10, general(total))
        for i, h in enumerate(hours):
            r.put(194 + 5 * i, 5, fixed1(h))
        records.append(r)
    n = Record()
    n.put(0, 6, general(d))
    for s in range(2):
        n.put(6 + 16 * s, 8, general(dq[s][0] + dq[s][2]))
        n.put(14 + 16 * s, 8, general(dq[s][1]))
        n.put(46 + 20 * s, 10, general(dc[s][0] + dc[s][2]))
        n.put(56 + 20 * s, 10, general(dc[s][1]))
    n.put(38, 8, general(sum(map(sum, dq))))
    dsum = sum(map(sum, dc))
    n.put(86, 10, general(dsum))
    n.put(96, 6, general(flow))
    n.put(102, 8, general(gas_total[0]))
    n.put(110, 8, general(gas_total[1]))
    n.put(118, 8, general(sum(gas_total)))
    n.put(126, 10, general(gc[0]))
    n.put(136, 10, general(gc[1]))
    n.put(146, 10, general(sum(gc)))
    n.put(156, 8, general(oq))
    n.put(164, 10, general(oc))
    n.put(174, 8, general(wq[0]))
    n.put(182, 8, general(wq[1]))
    n.put(190, 10, general(wc[0]))
    n.put(200, 10, general(wc[1]))
    n.put(210, 10, general(sum(wc)))
    year = dsum + sum(gc) + oc + sum(wc)
    n.put(220, 10, general(year))
    return n, records, year


def main():
    main_n, main_m, main_year = price_group(0)
    sub_n, sub_m, sub_year = price_group(1)
    for rec in [main_n, sub_n] + main_m + sub_m:
        print('    "%s",' % rec.text())
    print('EnergyHi:', general(main_year + sub_year))


if __name__ == '__main__':
    main()
