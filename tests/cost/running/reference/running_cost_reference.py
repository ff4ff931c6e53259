#!/usr/bin/env python3
"""Expected ENERGY.WK1 records and SOUGOUP EnergyHi of the hand-worked
running-cost project (ProjectBuilder::RunningCostProject with the models of
RunningCostFixture), by the full-load-equivalent-hours method: each month's
energy is worked out here from the project's equipment list and the rules of
the method, then priced by energy_reference.py's tariff rules. It never calls
the program.

    python3 running_cost_reference.py

Prints the 26 records as C++ string literals (trailing blanks cut), the
annual energy cost, and the annual kWh and yen per m².
"""
import math

import energy_reference as ref

# The master's 事務所 full-load hours [cooling, heating], January first.
HOURS = [(0.0, 112.5), (0.0, 99.0), (7.0, 63.0), (21.0, 18.0), (56.0, 0.0), (105.0, 0.0),
         (154.0, 0.0), (168.0, 0.0), (119.0, 0.0), (56.0, 4.5), (14.0, 40.5), (0.0, 112.5)]
# Holiday pattern 1 (土日祝日休): air-conditioned days of each month.
DAYS = [19, 18, 21, 21, 18, 22, 21, 21, 20, 21, 19, 20]
OPEN_HOURS = 10          # offices 8 to 18
STOREYS = {1: 1, 2: 3}   # 1F and 2～4F
AREA = 2000.0            # m²
C108, C402, C403 = 6.5, 1.5, 30.0   # sample coefficients


def vb_round(x):
    """Nearest integer, halves to even."""
    return round(x)


def water_flow(q_watts, dt):
    """Circulating water, L/min, rounded up."""
    f = q_watts / 1000.0 * 14.3 / dt
    return f if f == math.floor(f) else math.floor(f) + 1


# Main and sub run together, each taking half of the main heat source's
# design load (360 kW cooling, 320 kW heating): each runs the month's hours
# for its half at the rated capacity of its units (main 2 x 150 / 160 kW,
# sub 300 / 250 kW), so that together they carry the design load x hours.
DESIGN = (360000, 320000)
CAPACITY = [(2 * 150.0, 2 * 160.0), (300.0, 250.0)]


def share(g, k):
    part = int(50 * DESIGN[k] / 100 + 0.5)
    if g == 1:
        part = DESIGN[k] - part
    return part / 1000 / CAPACITY[g][k]


def month(g, m):
    hc0, hh0 = HOURS[m]
    hc, hh = hc0 * share(g, 0), hh0 * share(g, 1)
    d = DAYS[m]
    denki = [0.0, 0.0, 0.0]
    gas = 0.0
    water = [0.0, 0.0]
    hours = [0.0, 0.0, 0.0, 0.0, 0.0]  # (0,0), (1,0), (0,1), (1,1), secondary
    if g == 0:
        # Chillers: 2 units, 40 kW cooling and 38 kW heating.
        denki[0] += 2 * 40.0 * hc + 2 * 38.0 * hh
        # Secondary side, every air-conditioned day in the offices' hours:
        # primary pumps (2 x 3.7 kW), the air handlers (3.7 kW on 1F, 5.5 kW
        # standing for three storeys), ten 0.05 kW fan-coil units per office B.
        kw = 2 * 3.7 + 3.7 * STOREYS[1] + 5.5 * STOREYS[2] + 10 * 0.05 * (STOREYS[1] + STOREYS[2])
        denki[2] += kw * OPEN_HOURS * d
        hours[4] = OPEN_HOURS * d
    else:
        # Absorption unit: 4 kW and 25 / 28 m³/h; the open tower 7.5 kW in cooling.
        denki[0] += 4.0 * hc + 4.0 * hh + 7.5 * hc
        gas += 25.0 * hc + 28.0 * hh
        if hc0 > 0:
            # The tower serves the absorption unit: its water range, 6.5 K,
            # as the annual method and the cooling-water pump take it.
            flow = water_flow(500 * 1000, C108) * 60 / 1000  # m³/h
            makeup = C402 * (flow * hc) / 100
            water = [makeup, C403 * makeup / 100]
            # The cooling-only pump in the combined hours.
            denki[2] += 7.5 * OPEN_HOURS * d
            hours[4] = OPEN_HOURS * d
    if hc:
        hours[0] = hc
    if hh:
        hours[2] = hh
    return denki + [gas, 0.0] + water, hours


def main():
    ref.FLAGS = [(1, 0, 0, 0), (1, 1, 0, 1)]
    ref.KEIYAKU_BASE, ref.SHARE = 150.0, 100.0
    ref.GAS_FLOW = [0.0, 28.0]
    ref.GAS_KIND = [1, 1]
    ref.accumulator = month
    main_n, main_m, main_year = ref.price_group(0)
    sub_n, sub_m, sub_year = ref.price_group(1)
    for rec in [main_n, sub_n] + main_m + sub_m:
        print('    "%s",' % rec.text())
    year = main_year + sub_year
    print('EnergyHi:', ref.general(year))
    kwh = sum(sum(month(g, m)[0][0:3]) for g in (0, 1) for m in range(12))
    print('kWh/m2: %.1f  yen/m2: %.0f' % (kwh / AREA, year / AREA))


if __name__ == '__main__':
    main()
