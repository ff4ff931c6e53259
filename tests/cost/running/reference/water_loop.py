#!/usr/bin/env python3
"""The energy of a water-source heat pump plan (heat pumps of each
air-conditioning system on a water loop, a boiler keeping the loop warm, a
cooling tower taking its heat away), month by month, worked by hand from
what an engineer takes such a plant to be.

By the annual loads, on each calculation day:

- every system's heat pumps run the mode of the larger of its rooms' day
  sums (cooling on a tie) and meet that mode's hourly load a storey (the
  heating less the heat of the humidifiers' steam, which goes to the
  humidifiers by its own pipe), their models in order, as many units as
  the load needs at their part-load curve, all of them where it exceeds
  them; what an hour cannot take (below the start limit) waits for the
  next; a load below every model's start limit is met by the smallest
  running that share of the hour at the limit. They draw their cooling or
  heating input (kW at that part load);
- the systems keep days of their own: a system with fewer days runs on some
  of the days of one with more, so the day falls into classes, the class
  of T days (T one of the systems' day counts) being the days on which the
  systems of T or more days run, T less the next smaller count of them;
- in heating a heat pump takes from the loop its heating less its input, in
  cooling it gives the loop the rooms' heat and its input (W x storeys);
  in each class the loop holds what the systems running then give and take;
- in each hour what the loop lacks (W, whole), with the humidifiers' steam
  of the systems running where the plant's boiler makes it, is the
  boiler's load: staged as a heating unit meets its load (its curve, its
  start limit), over the days of the class;
- what the loop has left over in a class is the tower's: its fan cycles on the
  loop's temperature, so in each hour it has some the fan draws its rated
  input for the share of the hour that heat takes of the tower's rated
  capacity (the whole hour at most), and make-up water of coefficient 402 % of the water
  circulating it at the range of coefficient 107 (L/min raised to the next
  whole), sewage coefficient 403 % of that.

By full-load hours, which cannot tell the hours of a month that cool from
those that heat, mode by mode: the heat pumps draw their rated input over
the month's hours of each mode, in heating less the hours the heat of the
humidifiers' steam takes at their rating; the boiler makes what they take
from the loop at their rating (heating less input) over those hours, with
the steam where it makes it, at its rated input per unit of rated output;
the tower runs the cooling hours at its rating, its water that of its rated
capacity.

The humidifiers' steam (electrode units, a generator of their own, the
plant's boiler) as humidifier_steam.py works it.

Never calls the program. Input, a JSON file named on the command line:

  c102, c401, c107, c402, c403   coefficients
  listing    the annual method's room listing (the system listing beside it)
  plan       the plan
  months     the months worked
  hours      [cooling, heating] full-load hours of each month
  systems    each loop system: "heading" (its label in the system listing),
             "storeys", "days" of each month, "hours" [from, to), "rooms"
             (its room headings), "design" steam a storey (kg/h, 0 without
             humidifiers), "electrode" {output, input} with electrode
             units, "units": its heat pump's models, each "count", "cool",
             "heat" (kW), "input" [cooling, heating] kW, "part_load" [a, b, c]
  maker      "kind": "none", "electrode", "generator" (then "steam",
             "input", "units" as humidifier_steam.py) or "plant"
  boiler     "days" of each month (the plant's), "units" (as the plant units
             of humidifier_steam.py)
  tower      "units": each "count", "kw" (its input), "cap" (kW)
  secondary  optional, by method and month the run's kWh of the secondary
             side (to price the month's electricity of that kind is not
             asked: only the heat sources' kind is priced here)
  gas_mj, oil_mj   calorific values to price with
  gas_contract   the sample's gas contract kind: "ippan" (一般契約, the
             default) or "kuuchou" (空調用契約)

Prints, per method ("annual", "full") and month: the month, the heat pumps'
kWh, the boiler's [kWh, m3, L], the tower's kWh, make-up and sewage water
(m3), the steam maker's [kWh, m3, L], then the charges of the month: gas,
electricity of the heat sources' kind, oil, water and sewage volume.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import energy_reference as ref  # noqa: E402
import humidifier_steam as hs  # noqa: E402


def quad(c, x):
    return (x * c[1] + x * x * c[0]) + c[2]


def round_up(x):
    """L/min raised to the next whole where it has a fraction."""
    n = math.floor(x)
    return n if x == n else n + 1


def stage_heat_pump(units, load, mode, job):
    """A heat pump's day on its mode's load (W a storey each hour): for each
    hour the heat it met and its input (kW), None where it did not run."""
    c401 = job["c401"]
    carry = 0
    hours = [None] * 24
    for h in range(24):
        q = load[h]
        if q <= 0:
            continue
        due = q + carry
        r = due
        kw = 0.0
        ran = False
        for u in units:
            if r < 1:
                break
            if u["count"] <= 0:
                continue
            n1 = math.floor((u["cool"] if mode == 0 else u["heat"]) * 1000 + 0.5)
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
            kw += pf * u["input"][mode] * n
            ran = True
        if not ran and r > 0:
            u = min((v for v in units if v["count"] > 0),
                    key=lambda v: math.floor((v["cool"] if mode == 0 else v["heat"]) * 1000 + 0.5))
            n1 = math.floor((u["cool"] if mode == 0 else u["heat"]) * 1000 + 0.5)
            x = c401 / 100
            share = r / (x * n1)
            kw += quad(u["part_load"], x) * u["input"][mode] * share
            r = 0
            ran = True
        carry = r
        if ran:
            hours[h] = (due - carry, kw)
    return hours


def annual(job):
    c102, c107 = job["c102"], job["c107"]
    systems, maker = job["systems"], job["maker"]
    folder = os.path.dirname(job["listing"])
    rooms_of = hs.listed_days(job["listing"])
    listed = hs.listed_systems(os.path.join(folder, hs.SYSTEM_LISTING), job["plan"])
    count = {}
    for m, _, _ in rooms_of:
        count[m] = count.get(m, 0) + 1
    acc = {m: dict(hp=0.0, boiler=[0.0] * 3, tower=0.0, water=0.0, sewage=0.0, maker=[0.0] * 3)
           for m in range(1, 13)}
    seen = set()
    for index, (m, d, rooms) in enumerate(rooms_of):
        first = m not in seen
        seen.add(m)
        if m not in job["months"]:
            continue
        two = count[m] == 2
        heads = listed[index]
        if (heads[0], heads[1]) != (m, d):
            raise SystemExit("the listings' days differ")
        a = acc[m]
        sdays = [hs.split_days(s["days"][m - 1], first, two) for s in systems]
        made = [[0.0] * 24 for _ in systems]
        if maker["kind"] != "none":
            steam = hs.day_steam(systems, rooms, c102)
            made = hs.made_steam(systems, steam, maker)
        # Each system's heat pump on its own days; the loop's heat of a day
        # it runs, a storey's times its storeys.
        heat_of = []
        for s, wt, kg in zip(systems, sdays, made):
            if not s["units"]:
                raise SystemExit("a system without a heat pump is not worked here: " + s["heading"])
            heat = [0.0] * 24
            heat_of.append(heat)
            if wt <= 0:
                continue
            loads = heads[2][s["heading"]]
            sums = [sum(max(0, x) for x in loads[k]) for k in (0, 1)]
            mode = 0 if sums[0] >= sums[1] else 1
            load = list(loads[mode])
            if mode == 1 and maker["kind"] != "none":
                for h in range(24):
                    off = hs.whole(min(kg[h] * c102 / 3.6 / s["storeys"], max(0, loads[1][h])))
                    load[h] -= off
            for h, ran in enumerate(stage_heat_pump(s["units"], load, mode, job)):
                if ran is None:
                    continue
                met, kw = ran
                a["hp"] += kw * s["storeys"] * wt
                heat[h] = (met - kw * 1000 if mode == 1 else -(met + kw * 1000)) * s["storeys"]
        # The classes of the day: the systems of T or more days run, over T
        # less the next smaller count.
        counts = sorted(set(w for w in sdays if w > 0))
        for i, t in enumerate(counts):
            days = t - (counts[i - 1] if i > 0 else 0)
            running = [w >= t for w in sdays]
            loop = [sum(heat[h] for heat, on in zip(heat_of, running) if on) for h in range(24)]
            # The boiler: what the loop lacks, with the steam it makes.
            load = [hs.whole(max(0.0, loop[h])) for h in range(24)]
            if maker["kind"] == "plant":
                for kg, on in zip(made, running):
                    if not on:
                        continue
                    for h in range(24):
                        load[h] += hs.whole(kg[h] * c102 / 3.6)
            e, _, _ = hs.stage(job["boiler"]["units"], load, None, job, days)
            a["boiler"] = [x + y for x, y in zip(a["boiler"], e)]
            # The tower: what the loop has left over.
            towers = job["tower"]["units"]
            capacity = sum(u["count"] * u["cap"] * 1000 for u in towers)
            fan = sum(u["count"] * u["kw"] for u in towers)
            for h in range(24):
                rejected = max(0.0, -loop[h])
                if rejected <= 0:
                    continue
                a["tower"] += fan * min(1.0, rejected / capacity) * days
                flow = round_up(rejected / 1000 * 14.3 / c107)
                water = job["c402"] / 100 * flow * 60 / 1000 * days
                a["water"] += water
                a["sewage"] += job["c403"] * water / 100
            # A generator of the humidifiers' own: the steam of the systems running.
            if maker["kind"] == "generator":
                load = [hs.whole(sum(x[h] * c102 / 3.6 for x, on in zip(made, running) if on)) for h in range(24)]
                e, _, _ = hs.stage(maker["units"], load, None, job, days)
                a["maker"] = [x + y for x, y in zip(a["maker"], e)]
    return acc


def full(job):
    c102, c107 = job["c102"], job["c107"]
    systems, maker = job["systems"], job["maker"]
    acc = {}
    design = [s["design"] * s["storeys"] for s in systems]
    if maker["kind"] == "generator":
        total = sum(design)
        gshare = maker["steam"] / total if total > maker["steam"] else 1.0
        design = [x * gshare for x in design]
    elif maker["kind"] == "electrode":
        design = [min(x, s["electrode"]["output"] * s["storeys"]) for x, s in zip(design, systems)]
    elif maker["kind"] == "none":
        design = [0.0 for _ in systems]
    for m in job["months"]:
        cool, heat = job["hours"][m - 1]
        a = dict(hp=0.0, boiler=[0.0] * 3, tower=0.0, water=0.0, sewage=0.0, maker=[0.0] * 3)
        drawn = 0.0
        for s, kg in zip(systems, design):
            rating = sum(u["count"] * u["heat"] * 1000 for u in s["units"]) * s["storeys"]
            off = kg * c102 / 3.6 * heat / rating if heat > 0 and rating > 0 else 0.0
            hours = max(0.0, heat - off)
            for u in s["units"]:
                a["hp"] += u["count"] * s["storeys"] * (u["input"][0] * cool + u["input"][1] * hours)
                drawn += (u["heat"] - u["input"][1]) * 1000 * u["count"] * s["storeys"] * hours
        if maker["kind"] == "plant":
            drawn += sum(kg * c102 / 3.6 for kg in design) * heat
        units = job["boiler"]["units"]
        rated = sum(u["count"] * (u["steam_tph"] * 1000 * c102 / 3.6) for u in units)
        if drawn > 0 and rated > 0:
            eq = drawn / rated
            a["boiler"] = [sum(u["count"] * u["input"][k] * eq for u in units) for k in range(3)]
        if cool > 0:
            for u in job["tower"]["units"]:
                a["tower"] += u["count"] * u["kw"] * cool
                flow = round_up(u["cap"] * 1000 / 1000 * 14.3 / c107) * 60.0 / 1000.0
                a["water"] += job["c402"] / 100 * u["count"] * flow * cool
            a["sewage"] = job["c403"] * a["water"] / 100
        if maker["kind"] == "generator" and heat > 0:
            a["maker"] = [sum(design) * heat * x / maker["steam"] for x in maker["input"]]
        acc[m] = a
    return acc


def water_charge(q, v):
    """A month's volume charge of supply water (v 0) or sewage (v 1), whole m3."""
    q = ref.whole(q)
    return ref.whole(ref.WATER[ref.find(ref.WATER, q)][1 + v] * q)


# The sample's 空調用契約 (data/master/90_tariffs.sql): brackets of the other
# period and of winter, priced by the period's volume.
KUUCHOU = ([(4000, 12000, 0, 95.00), (99999999, 33000, 0, 89.75)],
           [(2000, 12000, 0, 118.50), (99999999, 33000, 0, 112.30)])


def gas_charges(volumes, contract, mj):
    """Each month's gas charge: the month's heat in the district's m3, whole,
    priced on the bracket its basis falls in: 一般契約 ("ippan") by the
    month's own volume, 空調用契約 ("kuuchou") by its period's, winter
    December to March; no flow charge in either."""
    whole = {m: ref.whole(mj * v / ref.DISTRICT) for m, v in volumes.items()}
    period = [0, 0]
    for m, x in whole.items():
        period[ref.PERIOD[m - 1]] += x
    charges = {}
    for m, x in whole.items():
        p = ref.PERIOD[m - 1]
        brackets = ref.IPPAN if contract == "ippan" else KUUCHOU[p]
        b = x if contract == "ippan" else period[p]
        _, teigaku, ryuuryou, jyuuryou = brackets[ref.find(brackets, b)]
        charges[m] = teigaku + ryuuryou + ref.whole(jyuuryou * x) if volumes[m] > 0 else 0
    return charges


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        job = json.load(f)
    for method, table in (("annual", annual(job)), ("full", full(job))):
        gas_yen = gas_charges({m: table[m]["boiler"][1] + table[m]["maker"][1] for m in job["months"]},
                              job.get("gas_contract", "ippan"), job["gas_mj"])
        for m in job["months"]:
            a = table[m]
            denki = a["hp"] + a["boiler"][0] + a["tower"] + a["maker"][0]
            gas = a["boiler"][1] + a["maker"][1]
            oil = a["boiler"][2] + a["maker"][2]
            yen = [gas_yen[m], hs.electricity_charge(denki, m),
                   hs.oil_charge(oil, job["oil_mj"]) if oil > 0 else 0,
                   water_charge(a["water"], 0), water_charge(a["sewage"], 1)]
            print(method, m, " ".join(repr(float(x)) for x in
                                      [a["hp"]] + a["boiler"] + [a["tower"], a["water"], a["sewage"]] + a["maker"] +
                                      yen))


if __name__ == "__main__":
    main()
