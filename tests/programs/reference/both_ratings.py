#!/usr/bin/env python3
"""The units of the rows sized on both ratings in both_ratings_test.cpp,
worked from the rows' loads and the sample master (data/master/*.sql), never
calling the program.

Input: the rows the test writes with VRK_BOTH_RATINGS_ROWS set, one a line,
tab-separated: the row's key (building, plan, window, heat-source system,
category, floor row, system, room), the climate region, the plan's heating
source, the row's kind (ReiDanKubunID), the model and units the capacity run
wrote, and its cooling and heating loads in W.

For each row it prints, after the key and " | ":
  run M N     the model and units a run must choose: the fewest units of one
              model whose capacities, corrected by the kind's characteristic
              at the region's design temperatures (or the tower water of
              coefficient 106), meet the cooling and the heating load, then
              the smallest model at that count (a model without a heating
              rating meets no heating load);
  picks m:n   for every model m, the units a pick counts: the fewest whose
              capacities as the page shows them (the corrected capacity cut
              to hundredths) meet both loads as the page shows them (kW).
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


def work(db, fields):
    key, region, heater, kubun, _, _, cooling, heating = fields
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
    assert kubun == 3 and room == '0' and (not central or heater[:4] == group), key

    def rating(model):
        text = model[column]
        return float(text) if text not in (None, '') else 0.0

    best = None
    for i, model in enumerate(models, 1):
        c, h = float(model[0]) * f_cool, rating(model) * f_heat
        if heating > 0 and h <= 0:
            continue
        n = fewest(cooling, c) if heating <= 0 else max(fewest(cooling, c), fewest(heating, h))
        if best is None or n < best[1]:
            best = (i, n)
    picks = []
    for i, model in enumerate(models, 1):
        c, h = shown(float(model[0]), f_cool), shown(rating(model), f_heat)
        n = fewest(cooling, c)
        if h > 0:
            n = max(n, fewest(heating, h))
        picks.append('%d:%d' % (i, n))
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
