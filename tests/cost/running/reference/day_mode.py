#!/usr/bin/env python3
"""What the day's mode leaves uncharged, worked from a run's annual loads for
the plans of day_mode_test.cpp. Never calls the program: it reads the run's
listings 年間熱負荷(系統).txt and 年間熱負荷(熱源).txt and its NENFUKA.WKn
files, the sample master's holiday patterns (data/master/*.sql), and what
each case says of its project below: for each plan, where its units stand
(one plant on the heat-source system's load, or units of its own per
air-conditioning system with the storeys of its row) and which modes they
serve.

The rule: each room is carried on its own days. A calculation day stands
for each holiday pattern's days of its month (a month with two calculation
days halves them, the first taking the lower half); a room with fewer days
is open on some of the days of one with more, so a holder whose rooms keep
patterns of t1 > t2 > ... days stands for ti - t(i+1) days in the class of
ti days, carrying the rooms of ti or more days, as the listings show it
(a holder of more than one class a block for each, after the line of its
days). In each class every holder of units (the plant, or one system's
own outdoor units) runs the mode of its larger day sum (cooling on a tie);
the other mode's load that day is left uncharged, by the holder's storeys,
weighted by the class's days. The plan's days of a class are the most
of its holders' that left some, in the building's classes. A plant
whose cooling and heating sources differ runs both side by side and leaves
nothing; so do units of one mode with none of the other beside them (a
chiller alone). A mode a holder's units cannot serve is no load of its to
count.

    VRK_DAY_MODE_RUNS=/tmp/day_mode build/tests/cost_running_tests --gtest_filter='DayMode*'
    VRK_DAY_MODE_RUNS=/tmp/day_mode build/tests/programs_tests --gtest_filter='DayModeMarks*'
    python3 day_mode.py /tmp/day_mode > day_mode.txt

Prints, per case and plan, for cooling and heating: the load the units can
serve over the year, the part left uncharged (kWh to the Wh) and the days
on which some of it was left; the same holder by holder ("holder" lines,
the plant as メイン, a system's own units by their listing label); and checks that the heat-source listing,
weighted as NENFUKA is, gives the run's NENFUKA figures month by month.
"""
import os
import re
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MASTER = os.path.join(HERE, '..', '..', '..', '..', 'data', 'master')


def plant(serves=(True, True), separate=False):
    """The plant of the main heat-source system, on its whole load."""
    return {'kind': 'plant', 'serves': serves, 'separate': separate}


def units(systems, serves=(True, True)):
    """Units of each system's own: {listing label: (storeys, holiday patterns of its rooms)}."""
    return {'kind': 'units', 'systems': systems, 'serves': serves}


# The cases of day_mode_test.cpp as the shared project builder builds them:
# per plan, the holiday patterns of the main heat source's rooms and its
# holders of units.
CASES = [
    # The five-storey office in Osaka: an air-cooled heat-pump chiller, a gas
    # absorber, and multi-split outdoor units of each system (2～4F's row
    # stands for three storeys; the outdoor-air units of 1F and 5F have
    # their own).
    ('osaka', {1: ([1], [plant()]), 2: ([1], [plant()]),
               3: ([1], [units({'101': (1, [1]), '102': (1, [1]), '201': (3, [1]), '501': (1, [1]),
                                '502': (1, [1])})])}),
    # The same office with plan 2 on a water chiller alone: nothing heats.
    ('osaka_chiller', {1: ([1], [plant()]), 2: ([1], [plant(serves=(True, False))]),
                       3: ([1], [units({'101': (1, [1]), '102': (1, [1]), '201': (3, [1]), '501': (1, [1]),
                                        '502': (1, [1])})])}),
    # Nagoya: an office and a round-the-clock computer room (pattern 3) on
    # one central plant, a gas absorber and an air-cooled heat pump; plan 3
    # with the computer room on multi-split units of its own, a sub beside
    # the office's gas absorber.
    ('nagoya', {1: ([1, 3], [plant()]), 2: ([1, 3], [plant()]),
                3: ([1], [plant(), units({'102': (1, [3])})])}),
    # Sapporo's clinic: a water chiller and a gas steam boiler.
    ('sapporo', {1: ([1], [plant(separate=True)])}),
    # Sendai's school: the same pair, plan 2 with an ice tank.
    ('sendai', {1: ([1], [plant(separate=True)]), 2: ([1], [plant(separate=True)])}),
    # The three-storey office: a heat-pump chiller main and a gas absorber
    # sub run together on the main's load.
    ('office', {1: ([1], [plant()])}),
    # An office and a computer room on each row's own multi-split units,
    # rows 1F and 2～4F.
    ('clock', {1: ([1, 3], [units({'101': (1, [1, 3]), '201': (3, [1, 3])})])}),
    # The users' Niigata office (day_mode_marks_test.cpp): offices on pattern
    # 1, the shop and lobby on 2, no room round the clock; plans 1 and 3 on
    # a central plant (an air-cooled heat-pump chiller, a gas absorber).
    # Plan 2 (a water-source heat pump) is left to its own references.
    ('niigata', {1: ([1, 2], [plant()]), 3: ([1, 2], [plant()])}),
]


def master():
    db = sqlite3.connect(':memory:')
    for name in ('schema.sql', '30_building.sql'):
        with open(os.path.join(MASTER, name), encoding='utf-8') as f:
            db.executescript(f.read())
    days = {}
    for row in db.execute('SELECT * FROM Kyuujitu'):
        days[row[0]] = list(row[2:14])
    return days


def number(text):
    return int(text.strip())


def listing(path):
    """[(month, {plan: {label: [(days or None, [[cooling 24], [heating 24]])]}})]
    by day: each holder's blocks of the day in order, with the days the line
    before a block gives where the holder has more than one."""
    with open(path, 'rb') as f:
        lines = f.read().decode('cp932').split('\r\n')
    out, plan, block, days = [], None, None, None
    for line in lines:
        m = re.match(r'【(\d+)月(\d+)日】', line)
        if m:
            out.append((int(m.group(1)), {}))
            continue
        m = re.match(r'［プラン: (\d+) ］', line)
        if m:
            plan = out[-1][1].setdefault(int(m.group(1)), {})
            continue
        m = re.match(r'［日数: (.+?)］', line)
        if m:
            days = float(m.group(1))
            continue
        m = re.match(r'［(?:系統番号: )?(.+?)］', line)
        if m and plan is not None:
            block = [[0] * 24, [0] * 24]
            plan.setdefault(m.group(1), []).append((days, block))
            days = None
            continue
        m = re.match(r' (\d+) 時\t', line)
        if m and block is not None:
            cooling, heating = line.split('\t\t')
            h = int(m.group(1))
            block[0][h] = number(cooling.split('\t')[-1])
            block[1][h] = number(heating.split('\t')[-1])
    return out


def counts(days, patterns, pattern_days, k):
    """The patterns' days of calculation day k, each once, ascending."""
    month = days[k][0]
    pair = [i for i, (m, _) in enumerate(days) if m == month]
    out = set()
    for p in patterns:
        v = pattern_days[p][month - 1]
        if len(pair) == 2:
            half = v // 2
            v = half if pair[0] == k else v - half
        out.add(v)
    return sorted(out)


def classes(own, t):
    """The days a holder of counts `own` stands for in the class of t."""
    if t not in own:
        return 0
    below = [c for c in own if c < t]
    return t - (max(below) if below else 0)


def blocks_of(listed, own, building):
    """A holder's listed blocks by the building's classes: {t: (days, block)}
    for each class it stands for days in (all its blocks in order)."""
    standing = [t for t in building if classes(own, t) > 0]
    if len(listed) != max(1, len(standing)):
        sys.exit('a holder lists %d blocks for classes %s' % (len(listed), standing))
    out = {}
    for t, (shown, block) in zip(standing, listed):
        w = classes(own, t)
        if shown is not None and shown != w:
            sys.exit('a block of %s days where the class has %s' % (shown, w))
        out[t] = (w, block)
    return out


def nenfuka(path):
    """Record 1 (main) and 2 (sub): [mode][month] in kWh, blank as 0."""
    with open(path, 'rb') as f:
        data = f.read()
    out = []
    for r in range(2):
        rec = data[192 * r:192 * (r + 1)].decode('ascii')
        out.append([[int(rec[96 * k + 8 * m:96 * k + 8 * m + 8].strip() or 0) for m in range(12)] for k in range(2)])
    return out


def day_sum(load):
    return [sum(max(0, v) for v in load[m]) for m in range(2)]


def holders(layout, main_patterns, systems_day, sources_day):
    """(label, storeys, patterns, serves, separate, its listed blocks) of a
    plan's holders: the plant as 'メイン', a system's own units by its label
    in the system listing."""
    if layout['kind'] == 'plant':
        return [('メイン', 1, main_patterns, layout['serves'], layout['separate'], sources_day['メイン'])]
    return [(label, st, pats, layout['serves'], False, systems_day[label])
            for label, (st, pats) in layout['systems'].items()]


def plan_figures(main_patterns, specs, systems, sources, pattern_days, building_patterns):
    """The plan's [cooling, heating] year: loads its units can serve, what
    the day's mode left and the days it left some; and the same holder by
    holder, {label: (total, left, days)}."""
    total, left, days = [0, 0], [0, 0], [0, 0]
    by_holder = {}
    for k in range(len(systems)):
        building = counts(systems, building_patterns, pattern_days, k)
        day_left = {t: [0, 0] for t in building}
        for s in specs:
            for label, storeys, pats, serves, separate, listed in holders(s, main_patterns, systems[k][1],
                                                                          sources[k][1]):
                h = by_holder.setdefault(label, ([0, 0], [0, 0], [0, 0]))
                own = counts(systems, pats, pattern_days, k)
                for t, (w, block) in blocks_of(listed, own, building).items():
                    sums = day_sum(block)
                    mode = 0 if sums[0] >= sums[1] else 1
                    for m in range(2):
                        if not serves[m] or sums[m] <= 0:
                            continue
                        load = sums[m] * storeys * w
                        total[m] += load
                        h[0][m] += load
                        # Units of one mode have no other to run.
                        if m != mode and not separate and serves[1 - m]:
                            left[m] += load
                            h[1][m] += load
                            h[2][m] += w
                            day_left[t][m] = max(day_left[t][m], w)
        for t in building:
            for m in range(2):
                days[m] += day_left[t][m]
    return total, left, days, by_holder


def check_nenfuka(folder, plan, sources, pattern_days, patterns, building_patterns):
    """The heat-source listing weighted by the plant's days of each class, as NENFUKA adds it."""
    file = nenfuka(os.path.join(folder, 'NENFUKA.WK%d' % plan))
    mine = [[0] * 12 for _ in range(2)]
    for k, (month, loads) in enumerate(sources):
        own = counts(sources, patterns, pattern_days, k)
        building = counts(sources, building_patterns, pattern_days, k)
        for w, block in blocks_of(loads['メイン'], own, building).values():
            sums = day_sum(block)
            for m in range(2):
                mine[m][month - 1] += int(sums[m] * w / 1000 + 0.5)
    if mine != file[0]:
        sys.exit('%s plan %d: NENFUKA %s, the listing gives %s' % (folder, plan, file[0], mine))
    return [sum(v) for v in mine]


def main(root):
    pattern_days = master()
    for name, plans in CASES:
        folder = os.path.join(root, name)
        systems = listing(os.path.join(folder, '年間熱負荷(系統).txt'))
        sources = listing(os.path.join(folder, '年間熱負荷(熱源).txt'))
        building = sorted(set(p for main_patterns, _ in plans.values() for p in main_patterns))
        for plan, (main_patterns, specs) in plans.items():
            sys_days = [(m, p[plan]) for m, p in systems]
            src_days = [(m, p[plan]) for m, p in sources]
            year = check_nenfuka(folder, plan, src_days, pattern_days, main_patterns, building)
            total, left, days, by_holder = plan_figures(main_patterns, specs, sys_days, src_days, pattern_days,
                                                        building)
            for m, mode in enumerate(('cooling', 'heating')):
                print('%s %d %s total %.3f uncharged %.3f days %d nenfuka %d' %
                      (name, plan, mode, total[m] / 1000, left[m] / 1000, days[m], year[m]))
            for label, (t, l, d) in by_holder.items():
                for m, mode in enumerate(('cooling', 'heating')):
                    print('holder %s %d %s %s total %.3f uncharged %.3f days %d' %
                          (name, plan, label, mode, t[m] / 1000, l[m] / 1000, d[m]))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else '/tmp/day_mode')
