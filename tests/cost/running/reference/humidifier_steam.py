#!/usr/bin/env python3
"""The energy of a plan's humidifiers and of what heats their systems, month
by month, worked by hand from the rules.

The humidifiers: in each hour their systems run they take the steam their
systems' outdoor-air latent heating load needs (W x 3.6 / latent heat of
steam, kg/h), never more than each system's design steam; by full-load
hours, their design steam over the month's heating hours. They are charged
on every day their systems run, whatever the plant does that day, to what
makes the steam:

- electrode units draw their rated input in the proportion of the hour's
  steam a storey to their rated output, never more than it;
- a generator of the humidifiers' own burns as a heating unit meets its
  load: each hour the steam's heat (with what the hour before left) is met
  by as many of its units as it needs at their part-load curve, below the
  start limit by the smallest running that share of the hour; on the days
  only some of the systems run, their steam alone. It makes no more than
  its rating. By full-load hours it burns its rated input per kg of its
  rated steam;
- the plant's steam boiler makes it within its heating load.

The heating loads already hold that latent heating, so it is counted once:
the heat of the steam an electrode unit or the generator makes is taken off
the plant's heating load of that hour (never more than the system brings to
it); where the plant's own boiler makes it and the system brings less
heating than the steam's heat (a mild hour), the boiler still makes all of
it. By full-load hours the plant gives up the heating hours the heat of the
steam made apart from it takes at its rated capacity.

The plant is staged here from the system listing: its load is the sum of
its systems' positive loads by their storeys; it runs the mode of the
larger day sum of those loads (cooling on a tie), unless its heating unit
heats on its own (a boiler beside a chiller); on a day it cools it leaves
its own heating (what the steam made apart from it leaves) uncharged. The
heat-source listing is checked against what is worked here.

Never calls the program. Its inputs, in a JSON file named on the command line:

  c102       latent heat of steam, kJ/kg
  c401       the load ratio below which a unit does not start, %
  c106       the cooling-tower outlet water, °C
  listing    the annual method's room listing (Shift-JIS), whose heating
             block of each room holds the hour's outdoor-air latent load (W);
             the system and heat-source listings stand beside it
  months     the months worked (1..12), every calculation day of each
  chiku      the climate region (data/master/10_climate.sql): the day's
             outdoor air, for units whose characteristic follows it
  hours      the heating full-load hours of each month, January first
  systems    each humidifying system: the room headings it serves
             ("［室: 1F - 事務室］"), its row's storeys, its design steam a
             storey (kg/h), "heading", its label in the system listing
             ("101"), "days", the days it runs in each month, "hours"
             [from, to) the hours it runs (all day where equal); with
             electrode units "electrode": the rated output (kg/h) and
             input (kW) of one storey's units
  maker      "electrode", "generator" or "plant"; "generator": its rated
             steam (kg/h, all units), rated input of each energy [kW, m3/h,
             L/h] (all units) and its models as the plant's "units" below
  plant      optional, what heats the systems (their heat source): "plan",
             "block" ("［メイン］" or "［サブ］"), "systems": the label and
             storeys of each of its systems, "days" in each month (the
             most of its systems'), "units": each model of its heating
             entry, in order: "count", "steam_tph" (a steam boiler's rated
             t/h) or "kw" (heating kW), "input" [kW, m3/h, L/h] a unit in
             heating, "main" (1 electricity, 2 gas, 3 oil), its
             characteristic "kubun" (0 none, 1 on the outdoor air, 2 or 3 on
             the tower water), "heat_cap", "heat_in" and "part_load" [a, b,
             c] of a x^2 + b x + c; "heating_only" (it heats whatever the
             day's loads lean to); "aux_kw", the electricity of what runs
             the machine's hours with it (an oil pump), kW; "heat_pump_kw",
             the electricity of the secondary side's heating-only pumps,
             which beside a cooling source run the hours a heating unit
             ran while the hot water carries heating (the rooms' heating
             less the heat of the humidifiers' steam, which goes by steam
             pipe), at most "hours_a_day", the plant's
  base       optional, by method ("annual", "full") and month: the group's
             month without the humidifiers, [kWh of the heat sources' kind,
             kWh of the secondary side's kind, m3, L]; then the month's
             charges with the humidifiers and the plant's change are priced
             on the sample's tariffs (energy_reference.py), the gas and oil
             turned into the tariffs' units at the calorific values
             "gas_mj" (MJ/m3) and "oil_mj" (MJ/L)

Prints one line per method ("annual", "full") and month: the month, the kg
of steam; its kWh, m3, L; the plant's heating kWh, m3, L with the steam and
without; the charges of gas, electricity of the heat sources' kind and of
the secondary side's kind, oil (0 where not asked); the plant's heating load
of the month as NENFUKA holds it (kWh); the change of the secondary side's
electricity with the steam (kWh). Then one line "modes": for the plan
with the humidifiers, by mode (cooling, heating), the load its plant can
serve over the year (kWh), the part the day's mode leaves uncharged (kWh)
and the days it leaves some; and one line "listing", the hours of the
heat-source listing that differ from the plant's load worked here.
"""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import annual_one_room as climate  # noqa: E402
import energy_reference as ref  # noqa: E402

R = climate.R
LATENT_COLUMN = 12  # 外気潜熱 among the fifteen load columns
MASTER = os.path.join(HERE, '..', '..', '..', '..', 'data', 'master')
ROOM_LISTING, SYSTEM_LISTING, PLANT_LISTING = "年間熱負荷(室).txt", "年間熱負荷(系統).txt", "年間熱負荷(熱源).txt"


def read_lines(path):
    with open(path, encoding="cp932") as f:
        return f.read().replace("\r\n", "\n").split("\n")


def day_heading(line):
    m = re.match(r"【(\d+)月(\d+)日】", line)
    return (int(m.group(1)), int(m.group(2))) if m else None


def listed_days(listing):
    """Every calculation day of the room listing: (month, day, {room heading:
    the 24 hourly outdoor-air latent heating loads, W})."""
    lines = read_lines(listing)
    days = []
    i = 0
    while i < len(lines):
        line = lines[i].strip()
        if day_heading(line):
            days.append(day_heading(line) + ({},))
        elif line.startswith("［室: ") and days:
            j = i + 1
            while lines[j].strip() != "［暖房］":
                j += 1
            j += 2  # the heading and the column line
            loads = []
            for h in range(24):
                cells = lines[j + h].split("\t")
                if not cells[0].strip().startswith(str(h)):
                    raise SystemExit("hour %d out of place: %r" % (h, lines[j + h]))
                loads.append(float(cells[1 + LATENT_COLUMN]))
            days[-1][2][line] = loads
            i = j + 24
            continue
        i += 1
    return days


def listed_blocks(path, plan, heading, read, classes=False):
    """Every calculation day of a listing of the plans' blocks: (month, day,
    {key: read(the block's 24 hour rows, split at tabs)}) for each block of
    the plan whose heading line `heading` gives a key (None: not one). With
    `classes`, each key's blocks of the day in order, each with the days the
    line before it gives (［日数: n］; None where the holder has one block)."""
    lines = read_lines(path)
    days = []
    i, current, class_days = 0, None, None
    while i < len(lines):
        line = lines[i].strip()
        if day_heading(line):
            days.append(day_heading(line) + ({},))
        elif line.startswith("［プラン:"):
            current = int(line[len("［プラン:"):-1])
        elif line.startswith("［日数: "):
            class_days = float(line[len("［日数: "):-1])
        elif current == plan and days and heading(line) is not None:
            block = read([lines[i + 2 + h].split("\t") for h in range(24)])
            if classes:
                days[-1][2].setdefault(heading(line), []).append((class_days, block))
            else:
                days[-1][2][heading(line)] = block
            class_days = None
            i += 26
            continue
        i += 1
    return days


def listed_plant(path, plan, block):
    """The heat-source listing's blocks of the plan of each calculation day:
    (days, [cooling, heating] 24 hourly loads, W) of each class it lists,
    None where not listed."""
    return [(m, d, blocks.get(block)) for m, d, blocks in
            listed_blocks(path, plan, lambda line: line if line == block else None,
                          lambda rows: [[int(r[1]) for r in rows], [int(r[4]) for r in rows]], True)]


def listed_systems(path, plan):
    """The system listing of the plan: {label: [cooling, heating] 24 hourly
    totals a storey, W} of each calculation day."""
    prefix = "［系統番号: "
    return listed_blocks(path, plan, lambda line: line[len(prefix):-1] if line.startswith(prefix) else None,
                         lambda rows: [[int(r[3]) for r in rows], [int(r[8]) for r in rows]])


# ---- the climate of the master's regions ----

def master_rows(table, key):
    """The value rows of `table`'s INSERTs in data/master/*.sql whose first
    value is `key`, as lists of texts."""
    rows = []
    for name in sorted(os.listdir(MASTER)):
        if not name.endswith(".sql"):
            continue
        text = open(os.path.join(MASTER, name), encoding="utf-8").read()
        for block in re.findall(r'INSERT INTO "%s"[^;]*?VALUES(.*?);' % table, text, re.S):
            for row in re.findall(r"\(([^()]*)\)", block):
                cells = [c.strip().strip("'") for c in row.split(",")]
                if cells[0] == str(key):
                    rows.append(cells)
    return rows


def region(chiku):
    """The region's months: (min DB, max DB, season) of each month."""
    hendou = master_rows("KisyouChiku", chiku)[0][-2:]
    if hendou != ["1", "1"]:
        raise SystemExit("only the standard daily profiles are worked here")
    rows = sorted(master_rows("KisyouChikuMeisai", chiku), key=lambda r: int(r[1]))
    return [(float(r[2]), float(r[3]), int(r[5])) for r in rows]


def day_air(months, m, d):
    """The 24 hourly dry bulbs of day d of month m: the daily maximum and
    minimum on a periodic spline through the monthly normals (knots at
    mid-month), one decimal, on the season's daily profile."""
    knots, start = [], 0
    for n in climate.DAYS:
        knots.append(int(n / 2 + 0.5) + start)
        start += n
    knots.append(knots[0] + 365)
    t = sum(climate.DAYS[:m - 1]) + d
    mx = climate.periodic_spline_value(knots, [r[1] for r in months] + [months[0][1]], t)
    mn = climate.periodic_spline_value(knots, [r[0] for r in months] + [months[0][0]], t)
    mx, mn = R.away(mx, 1), R.away(mn, 1)
    s = months[m - 1][2]
    prof = R.COOL_PROFILE if s == 2 else R.HEAT_PROFILE if s == 4 else \
        [(a + b) / 2 for a, b in zip(R.COOL_PROFILE, R.HEAT_PROFILE)]
    return [mn + (mx - mn) * r for r in prof]


# ---- the humidifiers' steam ----

def runs(s, h):
    """Whether a system runs in hour h: its rooms' hours [from, to), round
    midnight where from is past to, all day where they are equal."""
    a, b = s.get("hours", (0, 0))
    return True if a == b else a <= h < b if a < b else h >= a or h < b


def day_steam(systems, rooms, c102):
    """Each system's steam in each hour it runs of a day, all its storeys."""
    steam = []
    for s in systems:
        latent = [0.0] * 24
        for heading in s["rooms"]:
            if heading not in rooms:
                raise SystemExit("room not listed: " + heading)
            for h, w in enumerate(rooms[heading]):
                latent[h] += w * s["storeys"]
        cap = s["design"] * s["storeys"]
        steam.append([min(max(0.0, w) * 3.6 / c102, cap) if runs(s, h) else 0.0 for h, w in enumerate(latent)])
    return steam


def made_steam(systems, steam, maker):
    """What the makers make of it: the generator no more than its rating,
    shared by the systems; an electrode unit no more than its output."""
    if maker["kind"] == "electrode":
        return [[min(x / s["storeys"], s["electrode"]["output"]) * s["storeys"] for x in hours]
                for s, hours in zip(systems, steam)]
    made = [list(s) for s in steam]
    if maker["kind"] == "generator":
        for h in range(24):
            hour = sum(s[h] for s in steam)
            if hour > maker["steam"]:
                for x in made:
                    x[h] *= maker["steam"] / hour
    return made


def electrode_kwh(s, hours, days):
    e = s["electrode"]
    kwh = 0.0
    for x in hours:
        share = min(1.0, x / s["storeys"] / e["output"]) if e["output"] > 0 else 0.0
        kwh += e["input"] * share * s["storeys"] * days
    return kwh


# ---- heating units on their curves ----

def quad(c, x):
    return (x * c[1] + x * x * c[0]) + c[2]


def corrected(u, db, c106):
    """A model's heating capacity factor and input ratio in an hour: the
    curves at the outdoor air or the tower water, their constants for none
    (whose input ratio is 1)."""
    if u["kubun"] == 0:
        return quad(u["heat_cap"], 0), 1.0
    x = db if u["kubun"] == 1 else c106
    return quad(u["heat_cap"], x), quad(u["heat_in"], x)


def capacity(u, fcap, c102):
    """A model's corrected capacity a unit, W: a steam boiler's t/h as kg/h
    whole, then its heat whole (halves to even)."""
    if "steam_tph" in u:
        kg = math.floor(u["steam_tph"] * 1000 * fcap + 0.5)
        return round(kg * c102 / 3.6)
    return math.floor(u["kw"] * 1000 * fcap + 0.5)


def stage(units, load, air, job, days):
    """A heating entry meeting `load` (W each hour) on a day of `days` days:
    its models in order meet each hour's load with what the last hour left
    over, as many units as the load needs at their part load, all of them at
    full load where it exceeds them; a load below every model's start limit
    is met by the smallest running that share of the hour at the limit.
    Returns its energy [kWh, m3, L] and machine hours (a share of an hour
    where it ran so), both weighted by the days, and the hours of the day in
    which it ran."""
    c102, c401 = job["c102"], job["c401"]
    energy = [0.0, 0.0, 0.0]
    hours = 0.0

    def charge(u, rin, pf, n):
        for k in range(3):
            amount = pf * u["input"][k] * n * days
            if k + 1 == u["main"]:
                amount *= rin
            energy[k] += amount

    carry = 0
    ran_hours = []
    for h in range(24):
        q = load[h]
        if q <= 0:
            continue
        r = q + carry
        ran = False
        cor = [corrected(u, air[h] if air else None, job["c106"]) for u in units]
        for u, (fcap, rin) in zip(units, cor):
            if r < 1 or u["count"] <= 0:
                continue
            n1 = capacity(u, fcap, c102)
            total = n1 * u["count"]
            if total < r:
                n, pf = u["count"], quad(u["part_load"], 1.0)
                r -= total
            else:
                if c401 / 100 >= r / n1:
                    continue
                n = (n1 + r - 1) // n1
                pf = quad(u["part_load"], r / (n1 * n))
                r = 0
            charge(u, rin, pf, n)
            ran = True
        if ran:
            hours += days
            ran_hours.append(h)
        elif r > 0:
            u, (fcap, rin) = min(((v, c) for v, c in zip(units, cor) if v["count"] > 0),
                                 key=lambda vc: capacity(vc[0], vc[1][0], c102))
            x = c401 / 100
            share = r / (x * capacity(u, fcap, c102))
            charge(u, rin, quad(u["part_load"], x), share)
            hours += min(share, 1.0) * days
            ran_hours.append(h)
            r = 0
        carry = r
    return energy, hours, ran_hours


def whole(x):
    """To the nearest whole, halves away from zero (C's llround)."""
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


def split_days(n, first, two):
    """The days of a month's calculation day: the month's own where it has
    one, else whole halves, the second taking the odd one."""
    if not two:
        return n
    return n // 2 if first else n - n // 2


# ---- the year ----

def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        job = json.load(f)
    c102 = job["c102"]
    maker = job["maker"]
    plant = job.get("plant")
    systems = job["systems"]
    folder = os.path.dirname(job["listing"])
    rooms_of = listed_days(job["listing"])
    months_air = region(job["chiku"]) if job.get("chiku") else None
    plan_systems = listed_systems(os.path.join(folder, SYSTEM_LISTING), plant["plan"]) if plant else None
    plant_listing = listed_plant(os.path.join(folder, PLANT_LISTING), plant["plan"], plant["block"]) if plant else None
    if plant:
        for u in plant["units"]:
            if u["kubun"] == 1 and not months_air:
                raise SystemExit("a unit on the outdoor air needs the region")

    per_month = {m: dict(kg=0.0, energy=[0.0] * 3, plant=[0.0] * 3, without=[0.0] * 3, nenfuka=0.0, secondary=0.0)
                 for m in range(1, 13)}
    modes = dict(total=[0.0, 0.0], uncharged=[0.0, 0.0], days=[0.0, 0.0])
    mismatched = 0
    count = {}
    for m, _, _ in rooms_of:
        count[m] = count.get(m, 0) + 1
    seen = set()
    for index, (m, d, rooms) in enumerate(rooms_of):
        first = m not in seen
        seen.add(m)
        if m not in job["months"]:
            continue
        two = count[m] == 2
        air = day_air(months_air, m, d) if months_air else None
        sdays = [split_days(s["days"][m - 1], first, two) for s in systems]
        made = made_steam(systems, day_steam(systems, rooms, c102), maker)
        acc = per_month[m]
        acc["kg"] += sum(sum(x) * w for x, w in zip(made, sdays))
        if maker["kind"] == "electrode":
            acc["energy"][0] += sum(electrode_kwh(s, x, w) for s, x, w in zip(systems, made, sdays))
        elif maker["kind"] == "generator":
            # Each band of days on which the same systems run.
            bands = sorted(set(w for w in sdays if w > 0), reverse=True)
            for i, w in enumerate(bands):
                wt = w - (bands[i + 1] if i + 1 < len(bands) else 0)
                load = [whole(sum(x[h] * c102 / 3.6 for x, sw in zip(made, sdays) if sw >= w)) for h in range(24)]
                e, _, _ = stage(maker["units"], load, air, job, wt)
                acc["energy"] = [a + b for a, b in zip(acc["energy"], e)]
        if not plant:
            continue

        # The plant's load from its systems, and what the steam makes of it.
        heads = plan_systems[index]
        if (heads[0], heads[1]) != (m, d):
            raise SystemExit("the listings' days differ")
        listed = plant_listing[index]
        if (listed[0], listed[1]) != (m, d) or listed[2] is None:
            raise SystemExit("the heat-source listing lacks the plant's day %d/%d" % (m, d))
        # Each system runs on its own days: a system of fewer days on some of
        # those of one with more, so the plant's day falls into classes, the
        # class of T days (one of its systems' counts) holding the days its
        # systems of T or more days run, T less the next smaller count.
        by_heading = {s["heading"]: w for s, w in zip(systems, sdays)}
        pdays = [by_heading.get(s["heading"], split_days(s.get("days", plant["days"])[m - 1], first, two))
                 for s in plant["systems"]]
        counts = sorted(set(pdays))
        classes = [(t, t - (counts[i - 1] if i > 0 else 0)) for i, t in enumerate(counts)]
        shown = [c for c in classes if c[1] > 0] or classes[:1]
        if len(listed[2]) != len(shown):
            mismatched += 24
        for t, carried in classes:
            running = [w >= t for w in pdays]
            room = [[0] * 24, [0] * 24]
            for s, on in zip(plant["systems"], running):
                if not on:
                    continue
                loads = heads[2][s["heading"]]
                for k in (0, 1):
                    for h in range(24):
                        room[k][h] += max(0, loads[k][h]) * s["storeys"]
            heating = list(room[1])
            # The heating the hot water carries: the rooms' less the heat of
            # the steam they take, whoever makes it (the steam goes to the
            # humidifiers by its own pipe).
            water = list(room[1])
            for s, x, w in zip(systems, made, sdays):
                # Its steam comes off the loads of a class it runs in that
                # stands for days.
                if w < t or (w != t or w <= 0) and carried <= 0:
                    continue
                storey = heads[2][s["heading"]][1]
                for h in range(24):
                    watts = x[h] * c102 / 3.6
                    brought = max(0, storey[h]) * s["storeys"]
                    water[h] -= whole(min(watts, brought))
                    if maker["kind"] == "plant":
                        heating[h] += whole(max(0.0, watts - brought))
                    else:
                        heating[h] -= whole(min(watts, brought))
            heating = [max(0, q) for q in heating]
            water = [max(0, q) for q in water]
            if (t, carried) in shown:
                block = listed[2][shown.index((t, carried))] if shown.index((t, carried)) < len(listed[2]) else None
                if block is None or (len(shown) > 1) != (block[0] is not None) or \
                        (block[0] is not None and block[0] != carried):
                    mismatched += 24
                else:
                    mismatched += sum(1 for a, b in zip(block[1][0], room[0]) if a != b)
                    mismatched += sum(1 for a, b in zip(block[1][1], heating) if a != b)
            acc["nenfuka"] += math.floor(sum(heating) * carried / 1000 + 0.5)

            # The mode of the rooms' loads, whatever the steam; the plant's own
            # heating left on a day it cools, its cooling on a day it heats.
            heats = plant["heating_only"] or sum(room[0]) < sum(room[1])
            for k, load in ((0, room[0]), (1, heating)):
                total = sum(load) * carried
                if total <= 0:
                    continue
                modes["total"][k] += total
                if (k == 1 and not heats) or (k == 0 and heats and not plant["heating_only"]):
                    modes["uncharged"][k] += total
                    modes["days"][k] += carried
            if heats:
                without = [max(0, q) for q in room[1]]
                for load, carries, into, sign in ((heating, water, "plant", 1), (without, without, "without", -1)):
                    e, machine, ran = stage(plant["units"], load, air, job, carried)
                    e[0] += plant.get("aux_kw", 0.0) * machine
                    acc[into] = [a + b for a, b in zip(acc[into], e)]
                    # Beside a cooling source, the heating-only pumps of the
                    # secondary side run the hours a heating unit ran while the
                    # hot water carries heating: never an hour the boiler makes
                    # the humidifiers' steam alone.
                    if plant["heating_only"]:
                        pumped = sum(1 for h in ran if carries[h] > 0)
                        acc["secondary"] += sign * plant.get("heat_pump_kw", 0.0) * min(plant["hours_a_day"], pumped) * carried

    # By full-load hours: the design steam; the plant gives up the hours its
    # heat takes at the plant's rated heating capacity.
    design = [s["design"] * s["storeys"] for s in systems]
    if maker["kind"] == "generator":
        total = sum(design)
        share = maker["steam"] / total if total > maker["steam"] else 1.0
        design = [d * share for d in design]
    elif maker["kind"] == "electrode":
        design = [min(d, s["electrode"]["output"] * s["storeys"]) for d, s in zip(design, systems)]
    full = {}
    for m in job["months"]:
        hours = job["hours"][m - 1]
        kg = sum(design) * hours
        if maker["kind"] == "generator":
            energy = [kg * x / maker["steam"] for x in maker["input"]]
        elif maker["kind"] == "electrode":
            energy = [sum(s["electrode"]["input"] * min(1.0, s["design"] / s["electrode"]["output"]) * s["storeys"]
                          for s in systems) * hours, 0.0, 0.0]
        else:
            energy = [0.0, 0.0, 0.0]
        with_steam, without = [0.0] * 3, [0.0] * 3
        if plant and hours > 0:
            rated = sum((u["steam_tph"] * 1000 * c102 / 3.6 if "steam_tph" in u else u["kw"] * 1000) * u["count"]
                        for u in plant["units"])
            off = kg * c102 / 3.6 / rated if maker["kind"] != "plant" else 0.0
            h_with = max(0.0, hours - off)
            with_steam = [sum(u["count"] * u["input"][k] * h_with for u in plant["units"]) for k in range(3)]
            without = [sum(u["count"] * u["input"][k] * hours for u in plant["units"]) for k in range(3)]
        full[m] = dict(kg=kg, energy=energy, plant=with_steam, without=without, nenfuka=0.0, secondary=0.0)

    for method, table in (("annual", per_month), ("full", full)):
        for m in job["months"]:
            acc = table[m]
            energy = acc["energy"]
            change = [a - b for a, b in zip(acc["plant"], acc["without"])]
            yen = [0, 0, 0, 0]
            base = job.get("base", {}).get(method)
            if base:
                b = base[m - 1]
                # A generator's electricity is the heat sources' kind, an electrode unit's the secondary side's.
                kinds = [energy[0] if maker["kind"] != "electrode" else 0.0,
                         energy[0] if maker["kind"] == "electrode" else 0.0]
                yen = [gas_charge(b[2] + energy[1] + change[1], job["gas_mj"]),
                       electricity_charge(b[0] + kinds[0] + change[0], m),
                       electricity_charge(b[1] + kinds[1] + acc["secondary"], m),
                       oil_charge(b[3] + energy[2] + change[2], job["oil_mj"])]
            print(method, m, " ".join(repr(float(x)) for x in
                                      [acc["kg"]] + energy + acc["plant"] + acc["without"] + yen +
                                      [acc["nenfuka"], acc["secondary"]]))
    print("modes", " ".join(repr(float(x / 1000 if i < 4 else x)) for i, x in
                            enumerate(modes["total"] + modes["uncharged"] + modes["days"])))
    print("listing", mismatched)


def gas_charge(m3, mj=ref.GAS_MJ):
    """A month's charge of 一般契約: its heat converted to the district's m3,
    whole, priced on the bracket that volume falls in; none without gas."""
    x = ref.whole(mj * m3 / ref.DISTRICT)
    if m3 <= 0:
        return 0
    _, teigaku, ryuuryou, jyuuryou = ref.IPPAN[ref.find(ref.IPPAN, x)]
    return teigaku + ryuuryou + ref.whole(jyuuryou * x)


def electricity_charge(kwh, month):
    """A month's charge of one daytime tariff kind of the 高圧小口 contract:
    the whole kWh at the season's rate, to the yen."""
    return ref.whole(ref.RATE[ref.SEASON[month - 1]] * ref.whole(kwh))


def oil_charge(litres, mj):
    """A month's oil: its heat converted to litres of the chosen oil, whole,
    at its price."""
    return ref.whole(ref.OIL_PRICE * ref.whole(mj * litres / ref.OIL_HEAT))


if __name__ == "__main__":
    main()
