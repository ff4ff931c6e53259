#!/usr/bin/env python3
"""The units of the rows sized on both ratings in both_ratings_test.cpp,
worked from the rows' loads and the sample master (data/master/*.sql), never
calling the program.

Input: the rows the test writes with VRK_BOTH_RATINGS_ROWS set, one a line,
tab-separated: the row's key (building, plan, window, heat-source system,
category, floor row, system, room), the climate region, the plan's heating
source, the row's kind (ReiDanKubunID), the model and units the capacity run
wrote, and its cooling and heating loads in W; a room's row (fan coils,
multi-split indoor units) then its divided rooms, the long and short side of
one (m) and 1 when its units stand on the floor.

For each row it prints, after the key and " | ":
  run M N     the model and units a run must choose. A system's or the
              plant's unit: the fewest units of one model whose capacities,
              corrected by the kind's characteristic at the region's design
              temperatures (or the tower water of coefficient 106), meet the
              cooling and the heating load, then the smallest model at that
              count (a model without a heating rating meets no heating
              load). A room's units: the model the layout asks for (units
              spaced by coefficient 114, or 115 standing, over one divided
              room, the first model carrying a unit's share of the cooling
              load), then the fewest units of it in each divided room that
              meet the room's cooling and heating loads, capacities in whole
              W; where no model carries a unit's share, the fewest units of
              one model meeting both loads of a divided room, then the
              smallest model at that count; times the divided rooms;
  picks m:n   for every model m, the units a pick counts: the fewest whose
              capacities as the page shows them (the corrected capacity cut
              to hundredths) meet both loads as the page shows them (kW), in
              each divided room of a room's row.
"""
import glob
import math
import os
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MASTER = os.path.join(HERE, '..', '..', '..', 'data', 'master')


def master():
    db = sqlite3.connect(':memory:')
    names = sorted(os.path.basename(p) for p in glob.glob(os.path.join(MASTER, '*.sql')))
    names.remove('schema.sql')
    for name in ['schema.sql'] + names:
        with open(os.path.join(MASTER, name), encoding='utf-8') as f:
            db.executescript(f.read())
    return db


def whole_half_even(x):
    return int(round(x))  # Python rounds halves to even, as the program's CInt


def factor(db, kind, mode, region):
    """The capacity factor of the kind's characteristic: mode 1 cooling, 2 heating."""
    (tokusei,) = db.execute('SELECT NouryokuTokuseiID FROM Buzai WHERE BuzaiIDL = ?', (kind,)).fetchone()
    if not tokusei:
        return 1.0
    row = db.execute('SELECT KubunID, ReibouNouryoku1, ReibouNouryoku2, ReibouNouryoku3, '
                     'DanbouNouryoku1, DanbouNouryoku2, DanbouNouryoku3 FROM NouryokuTokusei '
                     'WHERE NouryokuTokuseiID = ?', (tokusei,)).fetchone()
    kubun = row[0]
    a, b, c = row[1:4] if mode == 1 else row[4:7]
    hot, cold = db.execute('SELECT SekkeiOndoMaxDB1, SekkeiOndoMinDB2 FROM KisyouChiku WHERE ChikuID = ?',
                           (region,)).fetchone()
    (water,) = db.execute('SELECT Value FROM CalcKeisuu WHERE ID = 106').fetchone()
    if kubun == 1:
        x = float(hot if mode == 1 else cold)
    elif kubun in (2, 3):
        x = float(whole_half_even(float(water)))
    else:
        x = 0.0
    return a * x * x + b * x + c


def fewest(load, capacity):
    """The fewest units, at least one, of `capacity` each that together reach `load`."""
    n = max(1, math.ceil(load / capacity))
    while n > 1 and (n - 1) * capacity >= load:
        n -= 1
    while n * capacity < load:
        n += 1
    return n


def shown(capacity, f):
    """A capacity as the page shows it: corrected and cut to hundredths."""
    return capacity if f == 1 else math.floor((f * capacity) * 100) / 100


def coefficient(db, n):
    (value,) = db.execute('SELECT Value FROM CalcKeisuu WHERE ID = ?', (n,)).fetchone()
    return float(value)


def both(models, f_cool, f_heat, cooling, heating, rating):
    """The fewest units of one model meeting both loads (kW), then the smallest model."""
    best = None
    for i, model in enumerate(models, 1):
        c, h = float(model[0]) * f_cool, rating(model) * f_heat
        if heating > 0 and h <= 0:
            continue
        n = fewest(cooling, c) if heating <= 0 else max(fewest(cooling, c), fewest(heating, h))
        if best is None or n < best[1]:
            best = (i, n)
    return best


def room_units(db, models, f_cool, f_heat, cooling_w, heating_w, divided, long_side, short_side, standing):
    """A room's model and units as the layout and both loads ask (loads in W)."""
    d = max(1, divided)
    spacing = whole_half_even(coefficient(db, 115 if standing else 114))
    per = whole_half_even(long_side) // spacing
    rows = 1 if standing else whole_half_even(short_side) // spacing
    n = max(1, rows * per)
    capacities = [float(m[0]) for m in models]
    share = cooling_w / 1000 / d / n
    model = len(models)  # the last, untested
    for i in range(len(models) - 1):
        if capacities[i] * f_cool >= share:
            model = i + 1
            break
    cap = whole_half_even(capacities[model - 1] * 1000 * f_cool)
    if cooling_w / d / n > cap:
        model, count = both(models, f_cool, f_heat, cooling_w / 1000 / d, heating_w / 1000 / d,
                            lambda m: float(m[1]) if m[1] not in (None, '') else 0.0)
    else:
        count = whole_half_even(cooling_w / d + cap - 1) // cap
        if heating_w >= 1:
            heat = whole_half_even(float(models[model - 1][1]) * 1000 * f_heat)
            count = max(count, whole_half_even(heating_w / d + heat - 1) // heat)
    return model, count * d


def work(db, fields):
    key, region, heater, kubun, _, _, cooling, heating = fields[:8]
    _, _, window, _, code, floor, keitou, room = key.split()
    region, kubun = int(region), int(kubun)
    cooling, heating = float(cooling) / 1000, float(heating) / 1000
    kind, = db.execute('SELECT BuzaiIDL FROM BuzaiBunrui WHERE BunruiCode = ?', (code,)).fetchone()
    models = db.execute('SELECT Kikaku1, Kikaku2, Kikaku3 FROM BuzaiKikaku WHERE BuzaiIDL = ? ORDER BY KikakuID',
                        (kind,)).fetchall()
    group = code[:4]
    # The factors the page and the run correct by; a water-loop unit's
    # cooling is not corrected and its heating rating is its third value.
    f_cool, f_heat = factor(db, kind, 1, region), factor(db, kind, 2, region)
    if window == 'F15' and group == '0007':
        f_cool, f_heat = 1.0, 1.0
    elif window == 'F15' and group == '0010':
        f_cool = 1.0
    column = 2 if window == 'F15' and group == '0010' else 1
    central = window == 'F15' and floor == '0' and keitou == '0'
    assert kubun == 3 and (not central or heater[:4] == group), key

    def rating(model):
        text = model[column]
        return float(text) if text not in (None, '') else 0.0

    divided = 1
    if room != '0':
        divided, long_side, short_side, standing = fields[8:12]
        divided = max(1, int(divided))
        best = room_units(db, models, f_cool, f_heat, cooling * 1000, heating * 1000, divided, float(long_side),
                          float(short_side), standing == '1')
    else:
        best = both(models, f_cool, f_heat, cooling, heating, rating)
    picks = []
    for i, model in enumerate(models, 1):
        c, h = shown(float(model[0]), f_cool), shown(rating(model), f_heat)
        n = fewest(cooling / divided, c)
        if h > 0:
            n = max(n, fewest(heating / divided, h))
        picks.append('%d:%d' % (i, n * divided))
    return '%s | run %d %d picks %s' % (key, best[0], best[1], ' '.join(picks))


def main(path):
    db = master()
    print('# written by both_ratings.py from the rows of both_ratings_test.cpp')
    seen = set()
    with open(path, encoding='utf-8') as f:
        for line in f:
            fields = line.rstrip('\n').split('\t')
            if fields[0] in seen:
                continue
            seen.add(fields[0])
            print(work(db, fields))


if __name__ == '__main__':
    main(sys.argv[1])
