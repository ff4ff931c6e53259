#!/usr/bin/env python3
"""The fuel a plan's steam humidifiers burn in one month, worked by hand from
the rule: in each hour they run they take the steam their systems' outdoor-air
latent heating load needs (W x 3.6 / latent heat of steam, kg/h), never more
than each system's design steam; by full-load hours, their design steam over
the month's heating hours. The steam burns the fuel of the boiler that makes
it at that boiler's rated input per kg of its rated steam; a generator of the
humidifiers' own makes no more than its rating.

Never calls the program. Its inputs, in a JSON file named on the command line:

  c102       latent heat of steam, kJ/kg
  listing    the annual method's room listing (Shift-JIS), whose heating
             block of each room holds the hour's outdoor-air latent load (W)
  month      the month worked (one calculation day in the listing)
  days       the days that calculation day stands for
  hours      the month's heating full-load hours
  systems    each humidifying system: the room headings it serves
             ("［室: 1F - 事務室］"), its row's storeys, its design steam a
             storey (kg/h)
  maker      the boiler: rated steam (kg/h, all units), rated input of each
             energy [kW, m3/h, L/h] (all units), whether it is capped;
             absent for electrode humidifiers, whose systems each name
             "electrode": the rated output (kg/h) and input (kW) of one
             storey's units, which draw their input in the proportion of
             the hour's steam a storey to that output
  year_days  optional: the days of each month (January first); then every
             calculation day of the listing is worked too, a month of two
             splitting its days, the second taking the odd one
  gas        optional, by method ("annual", "full"): the month's gas (m3)
             without the humidifiers, whose gas charge with them is priced
             on the sample's 一般契約 of district 1 (energy_reference.py)
  base       optional, by method ("annual", "full"): the making group's
             month without the humidifiers, [kWh of the tariff kind their
             electricity is charged on, m3, L]; then the month's charges of
             the three with the humidifiers' energy are priced on the
             sample's tariffs (energy_reference.py), the gas and oil
             turned into the tariffs' units at the calorific values
             "gas_mj" (MJ/m3) and "oil_mj" (MJ/L) the base comes with

Prints one line per method ("annual", "full", and "year" for the year by the
annual method): the kg of steam, kWh, m3, L, the month's gas charge with the
humidifiers' gas (0 without a "gas" or "base" input), and with a "base" input
the month's electricity charge of the kind and oil charge (else 0 0).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import energy_reference as ref  # noqa: E402

LATENT_COLUMN = 12  # 外気潜熱 among the fifteen load columns


def listed_days(listing):
    """Every calculation day of the listing: (month, {room heading: the 24
    hourly outdoor-air latent heating loads, W})."""
    with open(listing, encoding="cp932") as f:
        lines = f.read().replace("\r\n", "\n").split("\n")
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


def day_kg(steam, maker, days):
    kg = 0.0
    for h in range(24):
        hour = sum(s[h] for s in steam)
        share = maker["steam"] / hour if maker["capped"] and hour > maker["steam"] else 1.0
        kg += hour * share * days
    return kg


def day_electrode_kwh(systems, steam, days):
    """Electrode units: each draws its rated input in the proportion of the
    hour's steam a storey to its rated output, never more than its input."""
    kwh = 0.0
    for s, hours in zip(systems, steam):
        e = s["electrode"]
        for hour in hours:
            share = min(1.0, hour / s["storeys"] / e["output"]) if e["output"] > 0 else 0.0
            kwh += e["input"] * share * s["storeys"] * days
    return kwh


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        job = json.load(f)
    c102 = job["c102"]
    maker = job.get("maker")
    per_kg = [x / maker["steam"] for x in maker["input"]] if maker else None

    days = listed_days(job["listing"])
    month = [rooms for m, rooms in days if m == job["month"]]
    if len(month) != 1:
        raise SystemExit("expected one calculation day in month %d, found %d" % (job["month"], len(month)))
    steam = day_steam(job["systems"], month[0], c102)
    if maker:
        kg = day_kg(steam, maker, job["days"])
    else:
        kg = sum(sum(s) for s in steam) * job["days"]
        kwh = day_electrode_kwh(job["systems"], steam, job["days"])

    # Every calculation day of the year: a month of two splits its days, the
    # second taking the odd one.
    year = 0.0
    if "year_days" in job:
        for m in range(1, 13):
            blocks = [rooms for n, rooms in days if n == m]
            total = job["year_days"][m - 1]
            weights = [total] if len(blocks) == 1 else [total // 2, total - total // 2]
            if len(blocks) not in (0, 1, 2):
                raise SystemExit("month %d has %d calculation days" % (m, len(blocks)))
            for rooms, w in zip(blocks, weights):
                steam = day_steam(job["systems"], rooms, c102)
                year += day_kg(steam, maker, w) if maker else sum(sum(s) for s in steam) * w

    design = sum(s["design"] * s["storeys"] for s in job["systems"])
    if maker and maker["capped"]:
        design = min(design, maker["steam"])
    full = design * job["hours"]

    for method, steam_kg in (("annual", kg), ("full", full), ("year", year)):
        if maker:
            energy = [steam_kg * x for x in per_kg]
        elif method == "annual":
            energy = [kwh, 0.0, 0.0]
        elif method == "full":
            energy = [sum(s["electrode"]["input"] * min(1.0, s["design"] / s["electrode"]["output"]) * s["storeys"]
                          for s in job["systems"]) * job["hours"], 0.0, 0.0]
        else:
            energy = [0.0, 0.0, 0.0]
        yen = [0, 0, 0]
        if method in job.get("gas", {}):
            yen[0] = gas_charge(job["gas"][method] + energy[1])
        if method in job.get("base", {}):
            base = job["base"][method]
            yen = [gas_charge(base[1] + energy[1], job["gas_mj"]),
                   electricity_charge(base[0] + energy[0], job["month"]),
                   oil_charge(base[2] + energy[2], job["oil_mj"])]
        print(method, " ".join(repr(float(x)) for x in [steam_kg] + energy + yen))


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
