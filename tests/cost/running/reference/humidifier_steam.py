#!/usr/bin/env python3
"""The energy of a plan's humidifiers and of what heats their systems in one
month, worked by hand from the rules.

The humidifiers: in each hour they run they take the steam their systems'
outdoor-air latent heating load needs (W x 3.6 / latent heat of steam,
kg/h), never more than each system's design steam; by full-load hours, their
design steam over the month's heating hours. The steam burns the fuel of the
boiler that makes it at that boiler's rated input per kg of its rated steam;
a generator of the humidifiers' own makes no more than its rating. Electrode
units draw their rated input in the proportion of the hour's steam a storey
to their rated output, never more than it.

The heating loads already hold that latent heating, so it is counted once:
the heat of the steam a maker of the humidifiers' own makes is taken off
the heating load the plant stages in that hour (never more than the system
brings to it), and by full-load hours the plant gives up the heating hours
that heat takes at its rated capacity. With a "plant" input the plant's
heating is staged here from the heat-source listing, with and without that
steam taken off.

Never calls the program. Its inputs, in a JSON file named on the command line:

  c102       latent heat of steam, kJ/kg
  listing    the annual method's room listing (Shift-JIS), whose heating
             block of each room holds the hour's outdoor-air latent load (W)
  month      the month worked (one calculation day in the listing)
  days       the days that calculation day stands for
  hours      the month's heating full-load hours
  systems    each humidifying system: the room headings it serves
             ("［室: 1F - 事務室］"), its row's storeys, its design steam a
             storey (kg/h), optionally the days it runs ("days", else the
             job's); with a plant, "heading", its label in the system
             listing ("101")
  maker      the generator: rated steam (kg/h, all units), rated input of
             each energy [kW, m3/h, L/h] (all units), whether it is capped;
             absent for electrode humidifiers, whose systems each name
             "electrode": the rated output (kg/h) and input (kW) of one
             storey's units
  plant      optional, what heats the systems (their heat source):
             "netugen" the heat-source listing, "keitou" the system
             listing, "plan", "block" ("［メイン］" or "［サブ］"), "c401" (%,
             the load ratio below which a unit does not start), "days"
             (the days it carries the calculation day's loads: the most of
             its systems'; the steam's heat it gives up on a system's days
             is shared over them), "c106"
             (the cooling-tower outlet water, ℃), and "units": each model
             of its heating entry, in order: "count", "steam_tph" (a steam
             boiler's rated t/h) or "kw" (heating kW), "input" [kW, m3/h,
             L/h] a unit in heating, "main" (1 electricity, 2 gas, 3 oil),
             its characteristic: "kubun" (0 none, 2 or 3 on the tower
             water; one on the outdoor air is not worked here), the heating
             capacity and input-ratio curves "heat_cap" and "heat_in" and
             the part-load curve "part_load", each [a, b, c] of
             a x^2 + b x + c; and "heating_only" (its entry meets heating
             whatever the day's loads lean to); "aux_kw", the electricity of
             what runs the machine's hours with it (an oil pump), kW
  year_days  optional: the days of each month (January first); then every
             calculation day of the listing is worked too, a month of two
             splitting its days, the second taking the odd one
  gas        optional, by method ("annual", "full"): the month's gas (m3)
             without the humidifiers, whose gas charge with them is priced
             on the sample's 一般契約 of district 1 (energy_reference.py)
  base       optional, by method ("annual", "full"): the group's month
             without the humidifiers, [kWh of the heat sources' kind, kWh
             of the secondary side's kind, m3, L]; then the month's charges
             with the humidifiers and the plant's change are priced on the
             sample's tariffs (energy_reference.py), the gas and oil turned
             into the tariffs' units at the calorific values "gas_mj"
             (MJ/m3) and "oil_mj" (MJ/L) the base comes with

Prints one line per method ("annual", "full", and "year" for the year's
steam and its energy by the annual method): the kg of steam; its kWh, m3, L; the plant's
heating kWh, m3, L with the steam taken off and without (0 without a
plant); the month's gas charge; the electricity charges of the heat
sources' kind and of the secondary side's kind; the oil charge (0 where not
asked).
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import energy_reference as ref  # noqa: E402

LATENT_COLUMN = 12  # 外気潜熱 among the fifteen load columns


def read_lines(path):
    with open(path, encoding="cp932") as f:
        return f.read().replace("\r\n", "\n").split("\n")


def listed_days(listing):
    """Every calculation day of the listing: (month, {room heading: the 24
    hourly outdoor-air latent heating loads, W})."""
    lines = read_lines(listing)
    days = []
    i = 0
    while i < len(lines):
        line = lines[i].strip()
        if line.startswith("【") and "月" in line:
            days.append((int(line[1:line.index("月")]), {}))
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
            days[-1][1][line] = loads
            i = j + 24
            continue
        i += 1
    return days


def listed_blocks(path, plan, heading, read):
    """Every calculation day of a listing of the plans' blocks: (month, {key:
    read(the block's 24 hour rows, split at tabs)}) for each block of the
    plan whose heading line `heading` gives a key (None: not one)."""
    lines = read_lines(path)
    days = []
    i, current = 0, None
    while i < len(lines):
        line = lines[i].strip()
        if line.startswith("【") and "月" in line:
            days.append((int(line[1:line.index("月")]), {}))
        elif line.startswith("［プラン:"):
            current = int(line[len("［プラン:"):-1])
        elif current == plan and days and heading(line) is not None:
            days[-1][1][heading(line)] = read([lines[i + 2 + h].split("\t") for h in range(24)])
            i += 26
            continue
        i += 1
    return days


def listed_plant(path, plan, block):
    """Every calculation day of the heat-source listing: (month, [cooling,
    heating] 24 hourly loads of the plan's block, W; None where not listed)."""
    return [(m, blocks.get(block)) for m, blocks in
            listed_blocks(path, plan, lambda line: line if line == block else None,
                          lambda rows: [[int(r[1]) for r in rows], [int(r[4]) for r in rows]])]


def listed_systems(path, plan):
    """Every calculation day of the system listing: (month, {label: the 24
    hourly heating loads a storey, W}) of the plan."""
    prefix = "［系統番号: "
    return listed_blocks(path, plan, lambda line: line[len(prefix):-1] if line.startswith(prefix) else None,
                         lambda rows: [int(r[8]) for r in rows])


def day_steam(systems, rooms, c102):
    """Each system's steam in each hour of a day, all its storeys."""
    steam = []
    for s in systems:
        latent = [0.0] * 24
        for heading in s["rooms"]:
            if heading not in rooms:
                raise SystemExit("room not listed: " + heading)
            for h, w in enumerate(rooms[heading]):
                latent[h] += w * s["storeys"]
        cap = s["design"] * s["storeys"]
        steam.append([min(max(0.0, w) * 3.6 / c102, cap) for w in latent])
    return steam


def made_steam(systems, steam, maker):
    """What the makers make of it: the generator no more than its rating,
    shared by the systems; an electrode unit no more than its output."""
    if maker:
        made = [list(s) for s in steam]
        for h in range(24):
            hour = sum(s[h] for s in steam)
            if maker["capped"] and hour > maker["steam"]:
                for m in made:
                    m[h] *= maker["steam"] / hour
        return made
    return [[min(x / s["storeys"], s["electrode"]["output"]) * s["storeys"] for x in hours]
            for s, hours in zip(systems, steam)]


def day_electrode_kwh(systems, made, days):
    kwh = 0.0
    for s, hours in zip(systems, made):
        e = s["electrode"]
        for x in hours:
            share = min(1.0, x / s["storeys"] / e["output"]) if e["output"] > 0 else 0.0
            kwh += e["input"] * share * s["storeys"] * days
    return kwh


def quad(c, x):
    return (x * c[1] + x * x * c[0]) + c[2]


def corrections(units, c106):
    """Each model's heating capacity factor and input ratio: the curves at
    the tower water for a characteristic on it, their constants for none
    (whose input ratio is 1)."""
    for u in units:
        if u["kubun"] not in (0, 2, 3):
            raise SystemExit("a characteristic on the outdoor air is not worked here")
        x = 0 if u["kubun"] == 0 else c106
        u["fcap"] = quad(u["heat_cap"], x)
        u["rin"] = 1.0 if u["kubun"] == 0 else quad(u["heat_in"], x)


def capacity(u, c102):
    """A model's corrected capacity a unit, W: a steam boiler's t/h as kg/h
    whole, then its heat whole (halves to even)."""
    if "steam_tph" in u:
        kg = math.floor(u["steam_tph"] * 1000 * u["fcap"] + 0.5)
        return round(kg * c102 / 3.6)
    return math.floor(u["kw"] * 1000 * u["fcap"] + 0.5)


def stage_day(units, loads, off, c102, c401, days, aux_kw):
    """The heating entry's energy [kWh, m3, L] on one calculation day: its
    models in order meet each hour's load (what the steam leaves of it) with
    what the last hour left over, as many units as the load needs at their
    part load, all of them at full load where it exceeds them; a load below
    every model's start limit is met by the smallest running that share of
    the hour at the limit. What runs with the machine draws aux_kw over the
    machine's hours (a share of an hour where it ran so)."""
    cooling, heating = loads
    if not units[0]["heating_only"] and sum(max(0, q) for q in cooling) >= sum(max(0, q) for q in heating):
        return [0.0, 0.0, 0.0]
    energy = [0.0, 0.0, 0.0]
    hours = 0.0

    def charge(u, pf, n, extra_share=1.0):
        for k in range(3):
            amount = pf * u["input"][k] * n * extra_share * days
            if k + 1 == u["main"]:
                amount *= u["rin"]
            energy[k] += amount

    carry = 0
    for h in range(24):
        q = heating[h] - off[h]
        if q <= 0:
            continue
        r = q + carry
        ran = False
        for u in units:
            if r < 1 or u["count"] <= 0:
                continue
            n1 = capacity(u, c102)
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
            charge(u, pf, n)
            ran = True
        if ran:
            hours += 1
        elif r > 0:
            u = min((v for v in units if v["count"] > 0), key=lambda v: capacity(v, c102))
            x = c401 / 100
            share = r / (x * capacity(u, c102))
            charge(u, quad(u["part_load"], x), 1, share)
            hours += min(share, 1.0)
            r = 0
        carry = r
    energy[0] += aux_kw * hours * days
    return energy


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        job = json.load(f)
    c102 = job["c102"]
    maker = job.get("maker")
    plant = job.get("plant")
    per_kg = [x / maker["steam"] for x in maker["input"]] if maker else None

    days = listed_days(job["listing"])
    month = [rooms for m, rooms in days if m == job["month"]]
    if len(month) != 1:
        raise SystemExit("expected one calculation day in month %d, found %d" % (job["month"], len(month)))
    steam = day_steam(job["systems"], month[0], c102)
    made = made_steam(job["systems"], steam, maker)
    def days_of(s):
        return s.get("days", job["days"])

    kg = sum(sum(m) * days_of(s) for s, m in zip(job["systems"], made))
    kwh = 0.0 if maker else sum(day_electrode_kwh([s], [m], days_of(s)) for s, m in zip(job["systems"], made))

    # The plant's heating of the month's day, with and without the steam's heat off.
    plant_annual = ([0.0] * 3, [0.0] * 3)
    if plant:
        corrections(plant["units"], plant["c106"])
        loads = [d for m, d in listed_plant(plant["netugen"], plant["plan"], plant["block"]) if m == job["month"]]
        heads = [d for m, d in listed_systems(plant["keitou"], plant["plan"]) if m == job["month"]]
        if len(loads) != 1 or loads[0] is None or len(heads) != 1:
            raise SystemExit("the plant's day of month %d is not listed once" % job["month"])
        carried = plant.get("days", job["days"])
        off = [0] * 24
        for s, hours in zip(job["systems"], made):
            storey = heads[0][s["heading"]]
            share = days_of(s) / carried if carried > days_of(s) else 1.0
            for h in range(24):
                off[h] += math.floor(min(hours[h] * c102 / 3.6 * share, max(0, storey[h]) * s["storeys"]) + 0.5)
        aux = plant.get("aux_kw", 0.0)
        plant_annual = (stage_day(plant["units"], loads[0], off, c102, plant["c401"], carried, aux),
                        stage_day(plant["units"], loads[0], [0] * 24, c102, plant["c401"], carried, aux))

    # Every calculation day of the year: a month of two splits its days, the
    # second taking the odd one.
    year, year_kwh = 0.0, 0.0
    if "year_days" in job:
        for m in range(1, 13):
            blocks = [rooms for n, rooms in days if n == m]
            total = job["year_days"][m - 1]
            weights = [total] if len(blocks) == 1 else [total // 2, total - total // 2]
            if len(blocks) not in (0, 1, 2):
                raise SystemExit("month %d has %d calculation days" % (m, len(blocks)))
            for rooms, w in zip(blocks, weights):
                made_day = made_steam(job["systems"], day_steam(job["systems"], rooms, c102), maker)
                year += sum(sum(s) for s in made_day) * w
                if not maker:
                    year_kwh += day_electrode_kwh(job["systems"], made_day, w)

    # By full-load hours: the design steam; the plant gives up the hours its
    # heat takes at the plant's rated heating capacity.
    design = [s["design"] * s["storeys"] for s in job["systems"]]
    if maker:
        total = sum(design)
        share = maker["steam"] / total if maker["capped"] and total > maker["steam"] else 1.0
        design = [d * share for d in design]
    else:
        design = [min(d, s["electrode"]["output"] * s["storeys"]) for d, s in zip(design, job["systems"])]
    full = sum(design) * job["hours"]
    plant_full = ([0.0] * 3, [0.0] * 3)
    if plant:
        rated = sum((u["steam_tph"] * 1000 * c102 / 3.6 if "steam_tph" in u else u["kw"] * 1000) * u["count"]
                    for u in plant["units"])
        hours = max(0.0, job["hours"] - full * c102 / 3.6 / rated)
        plant_full = tuple([sum(u["count"] * u["input"][k] * h for u in plant["units"]) for k in range(3)]
                           for h in (hours, job["hours"]))

    for method, steam_kg, (with_steam, without) in (("annual", kg, plant_annual), ("full", full, plant_full),
                                                    ("year", year, ([0.0] * 3, [0.0] * 3))):
        if maker:
            energy = [steam_kg * x for x in per_kg]
        elif method == "annual":
            energy = [kwh, 0.0, 0.0]
        elif method == "full":
            energy = [sum(s["electrode"]["input"] * min(1.0, s["design"] / s["electrode"]["output"]) * s["storeys"]
                          for s in job["systems"]) * job["hours"], 0.0, 0.0]
        else:
            energy = [year_kwh, 0.0, 0.0]
        change = [a - b for a, b in zip(with_steam, without)]
        yen = [0, 0, 0, 0]
        if method in job.get("gas", {}):
            yen[0] = gas_charge(job["gas"][method] + energy[1] + change[1])
        if method in job.get("base", {}):
            base = job["base"][method]
            # A generator's electricity is the heat sources' kind, an electrode unit's the secondary side's.
            kinds = [energy[0] if maker else 0.0, 0.0 if maker else energy[0]]
            yen = [gas_charge(base[2] + energy[1] + change[1], job["gas_mj"]),
                   electricity_charge(base[0] + kinds[0] + change[0], job["month"]),
                   electricity_charge(base[1] + kinds[1], job["month"]),
                   oil_charge(base[3] + energy[2] + change[2], job["oil_mj"])]
        print(method, " ".join(repr(float(x)) for x in [steam_kg] + energy + with_steam + without + yen))


def gas_charge(m3, mj=ref.GAS_MJ):
    """A month's charge of 一般契約: its heat converted to the district's m3,
    whole, priced on the bracket that volume falls in."""
    x = ref.whole(mj * m3 / ref.DISTRICT)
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
